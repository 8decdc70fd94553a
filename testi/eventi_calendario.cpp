#include "eventi_calendario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "anno.h"
#include "crepuscoli.h"
#include "effemeridi.h"
#include "luna.h"
#include "testi_luna.h"

namespace almanacco {

namespace {

bool scelto(const SceltaCalendario& s, TipoEventoCalendario t)
{
    return std::find(s.eventi.begin(), s.eventi.end(), t) != s.eventi.end();
}

// "yyyymmdd", as the UIDs name a day.
std::string compatta(const Data& d)
{
    return due_cifre(d.anno / 100) + due_cifre(d.anno % 100) + due_cifre(d.mese) + due_cifre(d.giorno);
}

std::string testo_minuti(int minuti)
{
    return testo_orologio(minuti / 60, minuti % 60);
}

long minuto_assoluto(const MomentoLocale& m)
{
    return giorni_dal_1970(m.giorno) * 1440 + m.minuti;
}

// A time of the report on the day's clock, as its text shows it: the minute,
// wrapped to the day it falls on (an almanac's "24:05" is 00:05 of the next day).
std::optional<MomentoLocale> momento_del_rapporto(Metodo metodo, float ore, const Data& data)
{
    const std::optional<OreMinuti> o = orario_di(metodo, ore);
    if (!o)
        return std::nullopt;
    const long minuti = o->ore * 60 + o->minuti;
    const long giorni = minuti >= 0 ? minuti / 1440 : -((1439 - minuti) / 1440);
    return MomentoLocale{aggiungi_giorni(data, giorni), static_cast<int>(minuti - giorni * 1440)};
}

// A precise time of `data` computed at `calcolo` (its standard time), on the
// report's clock of the site.
MomentoLocale momento_preciso(const Sito& sito, const Data& data, double ore, bool con_legale,
                              const StoriaLegale& storia, const LuogoPreciso& calcolo)
{
    const OrarioLocale o = orologio_del_sito(sito, data, con_legale, storia, calcolo).orario(ore);
    return MomentoLocale{o.giorno, o.minuti};
}

const char* parola_metodo(Metodo m)
{
    return m == Metodo::preciso ? "Calcolo preciso" : "Calcolo dell'almanacco";
}

const char* chiave_fase(FasePrincipale f)
{
    switch (f) {
    case FasePrincipale::luna_nuova: return "luna-nuova";
    case FasePrincipale::primo_quarto: return "primo-quarto";
    case FasePrincipale::luna_piena: return "luna-piena";
    case FasePrincipale::ultimo_quarto: return "ultimo-quarto";
    }
    return "";
}

std::vector<Data> giorni_saltati(const SceltaCalendario& s);

class Raccolta {
public:
    explicit Raccolta(const SceltaCalendario& s) : s_(s), saltati_(giorni_saltati(s)) {}

    void momento(const std::string& chiave, const char* nome, const MomentoLocale& m, const std::string& descrizione)
    {
        if (fuori(m))
            return;
        eventi_.push_back({chiave, m, 1, std::string(nome) + " a " + s_.luogo + " " + testo_minuti(m.minuti),
                           descrizione});
    }

    void tratto(const std::string& chiave, const std::string& nome, const MomentoLocale& da, const MomentoLocale& a,
                const std::string& descrizione)
    {
        const long durata = minuto_assoluto(a) - minuto_assoluto(da);
        if (fuori(da) || durata < 1)
            return;
        eventi_.push_back({chiave, da, static_cast<int>(durata),
                           nome + " a " + s_.luogo + " " + testo_minuti(da.minuti) + "-" + testo_minuti(a.minuti),
                           descrizione});
    }

    void fase(const std::string& chiave, std::string_view nome, const MomentoLocale& m)
    {
        if (fuori(m))
            return;
        eventi_.push_back({chiave, m, 1, std::string(nome) + " " + testo_minuti(m.minuti),
                           "Ora di " + s_.luogo});
    }

    std::vector<EventoCalendario> in_ordine()
    {
        std::stable_sort(eventi_.begin(), eventi_.end(), [](const EventoCalendario& a, const EventoCalendario& b) {
            return minuto_assoluto(a.inizio) < minuto_assoluto(b.inizio);
        });
        return std::move(eventi_);
    }

private:
    // An event that the clock puts on a day outside the span (a precise
    // sunrise of 23:58 the day before the first), or on a day the zone's
    // clock skips, is left out.
    bool fuori(const MomentoLocale& m) const
    {
        return giorni_fra(s_.dal, m.giorno) < 0 || giorni_fra(m.giorno, s_.al) < 0
               || std::find(saltati_.begin(), saltati_.end(), m.giorno) != saltati_.end();
    }

    const SceltaCalendario& s_;
    std::vector<Data> saltati_;
    std::vector<EventoCalendario> eventi_;
};

void eventi_del_sole(const SceltaCalendario& s, const StoriaLegale& storia, Raccolta& r)
{
    const std::string descrizione = parola_metodo(s.metodo);
    for (int anno = s.dal.anno; anno <= s.al.anno; ++anno) {
        const AnnoDelSole a = anno_del_sole(s.sito, anno, s.legale, s.metodo, effemeridi(), storia);
        for (const GiornoAnno& g : a.giorni) {
            if (giorni_fra(s.dal, g.data) < 0 || giorni_fra(g.data, s.al) < 0 || !g.tempi)
                continue;
            const std::string giorno = compatta(g.data);
            const auto evento = [&](TipoEventoCalendario t, const char* chiave, const char* nome,
                                    std::optional<float> ore) {
                if (!scelto(s, t) || !ore)
                    return;
                if (const auto m = momento_del_rapporto(g.tempi->metodo, *ore, g.data))
                    r.momento(std::string(chiave) + "-" + giorno, nome, *m, descrizione);
            };
            evento(TipoEventoCalendario::alba, "alba", "Alba", g.alba());
            evento(TipoEventoCalendario::mezzodi, "mezzodi", "Mezzodi", g.tempi->mezzodi);
            evento(TipoEventoCalendario::tramonto, "tramonto", "Tramonto", g.tramonto());
        }
    }
}

void eventi_della_luce(const SceltaCalendario& s, const StoriaLegale& storia, Raccolta& r)
{
    const bool crepuscoli = scelto(s, TipoEventoCalendario::crepuscoli);
    const bool ore_doro = scelto(s, TipoEventoCalendario::ora_doro);
    const bool ore_blu = scelto(s, TipoEventoCalendario::ora_blu);
    if (!crepuscoli && !ore_doro && !ore_blu)
        return;
    const bool con_legale = s.legale == OpzioneLegale::si;
    const int giorni = static_cast<int>(giorni_fra(s.dal, s.al)) + 1;
    const LuogoPreciso calcolo = luogo_preciso(s.sito, s.dal);
    const std::vector<GiornoSole> sole = giorni_sole(s.dal, giorni, calcolo);
    const std::string descrizione = "Dal calcolo preciso";
    for (int k = 0; k < giorni; ++k) {
        const Data d = aggiungi_giorni(s.dal, k);
        const GiornoSole& g = sole[static_cast<size_t>(k)];
        const std::string giorno = compatta(d);
        const auto tratto = [&](const std::string& chiave, const std::string& nome, std::optional<double> da,
                                std::optional<double> a) {
            if (da && a)
                r.tratto(chiave + "-" + giorno, nome, momento_preciso(s.sito, d, *da, con_legale, storia, calcolo),
                         momento_preciso(s.sito, d, *a, con_legale, storia, calcolo), descrizione);
        };
        if (crepuscoli) {
            // Each twilight from one limit to the next: dawn up to sunrise, dusk from sunset.
            static constexpr std::array<std::pair<Crepuscolo, const char*>, 3> tipi{{
                {Crepuscolo::civile, "civile"},
                {Crepuscolo::nautico, "nautico"},
                {Crepuscolo::astronomico, "astronomico"},
            }};
            std::optional<double> sopra_mattino = g.sole.alba;
            std::optional<double> sopra_sera = g.sole.tramonto;
            for (const auto& [c, nome] : tipi) {
                const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
                const std::string chiave = std::string("crepuscolo-") + nome;
                const std::string parola = std::string("Crepuscolo ") + nome;
                if (!sopra_mattino && !sopra_sera) {
                    // The Sun never gets above this twilight: one stretch, dawn to dusk.
                    tratto(chiave, parola, p.salita, p.discesa);
                } else {
                    tratto(chiave + "-mattino", parola + " del mattino", p.salita, sopra_mattino);
                    tratto(chiave + "-sera", parola + " della sera", sopra_sera, p.discesa);
                }
                sopra_mattino = p.salita;
                sopra_sera = p.discesa;
            }
        }
        const auto fasce = [&](const std::vector<Fascia>& v, const char* chiave, const char* nome) {
            for (const Fascia& f : v) {
                if (!f.inizio_evento || !f.fine_evento)
                    continue;  // a band cut by the solar day's end has no time of its own there
                const bool mattino = f.parte == Fascia::Parte::mattino;
                tratto(std::string(chiave) + (mattino ? "-mattino" : "-sera"),
                       std::string(nome) + (mattino ? " del mattino" : " della sera"), f.inizio, f.fine);
            }
        };
        if (ore_blu)
            fasce(g.ore_blu, "ora-blu", "Ora blu");
        if (ore_doro)
            fasce(g.ore_doro, "ora-doro", "Ora d'oro");
    }
}

void fasi_della_luna(const SceltaCalendario& s, const StoriaLegale& storia, Raccolta& r)
{
    if (!scelto(s, TipoEventoCalendario::fasi_lunari))
        return;
    // From the day before: a phase late on it may fall on the first day once
    // the summer hour is added.
    const Data primo = aggiungi_giorni(s.dal, -1);
    const int giorni = static_cast<int>(giorni_fra(primo, s.al)) + 1;
    for (const FaseDelSito& f : fasi_principali(s.sito, primo, giorni, s.legale, storia)) {
        const MomentoLocale m{f.quando.giorno, f.quando.minuti};
        r.fase(std::string(chiave_fase(f.fase)) + "-" + compatta(m.giorno), nome_fase_principale(f.fase), m);
    }
}

// A word of a place's name that stays in lower case inside it.
bool parola_minore(std::string_view p)
{
    static constexpr std::string_view minori[] = {
        "a",    "ad",    "al",    "all'",  "alla", "alle",  "ai",    "agli",  "allo",  "con",  "d'",    "da",
        "dal",  "dall'", "dalla", "dalle", "dai",  "dagli", "dallo", "de",    "dei",   "del",  "dell'", "della",
        "delle", "degli", "dello", "di",    "e",    "ed",    "in",    "nel",   "nell'", "nella", "nelle", "nei",
        "negli", "nello", "su",    "sul",   "sull'", "sulla", "sulle", "sui",   "sugli", "sullo"};
    return std::find(std::begin(minori), std::end(minori), p) != std::end(minori);
}

}  // namespace

std::string nome_in_minuscolo(const std::string& nome)
{
    // Lower case first: ASCII and the accented capitals of Latin-1 (two bytes
    // in UTF-8, 0xC3 0x80 to 0xC3 0x9E but the multiplication sign).
    std::string basso = nome;
    for (size_t i = 0; i < basso.size(); ++i) {
        const auto b = static_cast<unsigned char>(basso[i]);
        if (b >= 'A' && b <= 'Z')
            basso[i] = static_cast<char>(b + 32);
        else if (b == 0xC3 && i + 1 < basso.size()) {
            const auto c = static_cast<unsigned char>(basso[i + 1]);
            if (c >= 0x80 && c <= 0x9E && c != 0x97)
                basso[i + 1] = static_cast<char>(c + 0x20);
            ++i;
        }
    }
    // Then the first letter of each word in capitals, but the articles and
    // prepositions inside the name; a word ends at a blank, a hyphen or after
    // an apostrophe.
    std::string r;
    size_t i = 0;
    bool primo = true;
    while (i < basso.size()) {
        size_t fine = i;
        while (fine < basso.size() && basso[fine] != ' ' && basso[fine] != '-' && basso[fine] != '\'')
            ++fine;
        if (fine < basso.size() && basso[fine] == '\'')
            ++fine;  // the apostrophe belongs to the word before it
        std::string parola = basso.substr(i, fine - i);
        if (!parola.empty() && !(parola_minore(parola) && !primo)) {
            const auto b = static_cast<unsigned char>(parola[0]);
            if (b >= 'a' && b <= 'z')
                parola[0] = static_cast<char>(b - 32);
            else if (b == 0xC3 && parola.size() > 1) {
                const auto c = static_cast<unsigned char>(parola[1]);
                if (c >= 0xA0 && c <= 0xBE && c != 0xB7)
                    parola[1] = static_cast<char>(c - 0x20);
            }
        }
        if (!parola.empty())
            primo = false;
        r += parola;
        i = fine;
        while (i < basso.size() && (basso[i] == ' ' || basso[i] == '-'))
            r += basso[i++];
    }
    return r;
}

namespace {

// A zone's clock of one day as the reports keep it, minutes east of
// Greenwich: its standard offset, and its summer time when they apply it.
struct OrologioZona {
    int solare = 0;
    bool legale = false;
    int legali = 0;  // the summer time's length, when `legale`

    int minuti() const { return solare + (legale ? legali : 0); }
};

OrologioZona orologio_zona(const SceltaCalendario& s, const Data& d)
{
    const OraZona o = s.sito.zona->ora_zona(d).value_or(OraZona{});
    const bool legale = s.legale == OpzioneLegale::si && o.estiva;
    return OrologioZona{o.solare / 60, legale, legale ? static_cast<int>((int64_t{o.scarto} - o.solare) / 60) : 0};
}

// The local moment on a clock `minuti` east of Greenwich of an instant,
// seconds since 1970 UTC.
MomentoLocale momento_di(int64_t istante, int minuti)
{
    const int64_t m = istante / 60 - (istante % 60 < 0 ? 1 : 0) + minuti;
    const int64_t giorno = m >= 0 ? m / 1440 : -((1439 - m) / 1440);
    return MomentoLocale{data_da_giorni(static_cast<long>(giorno)), static_cast<int>(m - giorno * 1440)};
}

// The clock of a site with a zone of the database: the zone's name, its
// standard offset on the first day, and its clock day by day as the reports
// apply it, each change (of summer time, of the standard offset, of the
// summer time's length) at the instant the zone made it, on the clock before
// it: London's at 01:00 UTC, New York's at 02:00 of its clock, Santiago's at
// the end of Saturday. Should the zone's file not tell the instant, at 02:00
// of standard time (summer time forward, or back from the summer time's 02:00
// plus its length).
FusoCalendario fuso_della_zona(const SceltaCalendario& s)
{
    FusoCalendario f;
    f.tzid = s.zona;
    f.dal = s.dal;
    f.scarto_solare = orologio_zona(s, s.dal).solare;
    // Without the summer time the zone has in the span, the clock is no
    // longer the zone's: a name of the program's own, so that no calendar
    // takes the zone of its own database for it.
    if (s.legale != OpzioneLegale::si)
        for (long k = -1; k <= giorni_fra(s.dal, s.al) + 1; ++k)
            if (const auto o = s.sito.zona->ora_zona(aggiungi_giorni(s.dal, k)); o && o->estiva) {
                f.tzid = s.zona + "-ora-solare";
                break;
            }
    Data d = aggiungi_giorni(s.dal, -1);
    OrologioZona prima = orologio_zona(s, d);
    prima.solare = f.scarto_solare;
    f.legale_all_inizio = prima.legale;
    f.con_legale = prima.legale;
    if (prima.legale)
        f.minuti_legali = prima.legali;
    for (long k = 0; k <= giorni_fra(s.dal, s.al) + 1; ++k) {
        d = aggiungi_giorni(s.dal, k);
        OrologioZona o = orologio_zona(s, d);
        if (o.legale && !f.con_legale) {
            f.minuti_legali = o.legali;
            f.con_legale = true;
        }
        if (!o.legale)
            o.legali = prima.legali ? prima.legali : f.minuti_legali;
        const bool solare = o.solare != prima.solare;
        const bool durata = o.legale && prima.legale && o.legali != prima.legali;
        if (solare || durata) {
            const std::optional<int64_t> quando = s.sito.zona->cambio_prima_di(d);
            FusoCalendario::Cambio c{quando ? momento_di(*quando, prima.minuti())
                                            : MomentoLocale{d, 120 + (prima.legale ? prima.legali : 0)},
                                     o.legale, std::nullopt, std::nullopt};
            if (solare)
                c.scarto_solare = o.solare;
            if (o.legali != prima.legali)
                c.minuti_legali = o.legali;
            f.cambi.push_back(c);
        } else if (o.legale != prima.legale) {
            const std::optional<int64_t> quando = s.sito.zona->cambio_prima_di(d);
            FusoCalendario::Cambio c{quando ? momento_di(*quando, prima.minuti())
                                            : MomentoLocale{d, o.legale ? 120 : 120 + prima.legali},
                                     o.legale, std::nullopt, std::nullopt};
            if (o.legali != prima.legali)
                c.minuti_legali = o.legali;
            f.cambi.push_back(c);
        }
        prima = o;
    }
    return f;
}

// The dates of the span that the zone's clock skips: the next day's clock
// runs a whole day or more ahead of theirs, so that they last no time (Apia
// went from 29 December 2011 straight to the 31st). Their times would read
// again the hours of the days about them, and no clock shows them: they have
// no events, as they have no Moon (luna.h).
std::vector<Data> giorni_saltati(const SceltaCalendario& s)
{
    std::vector<Data> saltati;
    if (!con_zona(s.sito))
        return saltati;
    int oggi = orologio_zona(s, s.dal).minuti();
    for (Data d = s.dal; giorni_fra(d, s.al) >= 0; d = aggiungi_giorni(d, 1)) {
        const int domani = orologio_zona(s, aggiungi_giorni(d, 1)).minuti();
        if (domani - oggi >= 1440)
            saltati.push_back(d);
        oggi = domani;
    }
    return saltati;
}

}  // namespace

std::vector<EventoCalendario> eventi_calendario(const SceltaCalendario& s, const StoriaLegale& storia)
{
    Raccolta r(s);
    eventi_del_sole(s, storia, r);
    eventi_della_luce(s, storia, r);
    fasi_della_luna(s, storia, r);
    return r.in_ordine();
}

FusoCalendario fuso_calendario(const SceltaCalendario& s, const StoriaLegale& storia)
{
    FusoCalendario f;
    if (con_zona(s.sito))
        return fuso_della_zona(s);
    const long ore_fuso = std::lround(s.sito.meridiano_fuso / 15.0);
    f.scarto_solare = static_cast<int>(ore_fuso * 60);
    f.con_legale = s.legale == OpzioneLegale::si;
    f.dal = s.dal;
    const std::string nome_scarto = [&] {
        const long a = std::labs(ore_fuso);
        return std::string("UTC") + (ore_fuso < 0 ? "-" : "+") + (a < 10 ? "0" : "") + std::to_string(a) + "00";
    }();
    if (!f.con_legale) {
        f.tzid = nome_scarto;
        return f;
    }
    f.tzid = ore_fuso == 1 ? "Europe/Rome" : nome_scarto + "-ora-legale";
    // Summer time as the reports apply it, day by day: each change at the hour
    // Europe changes its clocks, 02:00 of standard time forward, 03:00 of
    // summer time back.
    Data d = aggiungi_giorni(s.dal, -1);
    bool legale = storia.ora_legale(d);
    f.legale_all_inizio = legale;
    for (long k = 0; k <= giorni_fra(s.dal, s.al) + 1; ++k) {
        d = aggiungi_giorni(s.dal, k);
        const bool oggi = storia.ora_legale(d);
        if (oggi != legale)
            f.cambi.push_back({MomentoLocale{d, oggi ? 120 : 180}, oggi, std::nullopt, std::nullopt});
        legale = oggi;
    }
    return f;
}

std::string file_calendario(const SceltaCalendario& s, const StoriaLegale& storia, std::optional<int> avviso_minuti,
                            const std::string& timbro)
{
    const LuogoPreciso l = luogo_preciso(s.sito);
    return calendario_ics(fuso_calendario(s, storia), LuogoCalendario{s.luogo, l.latitudine, l.longitudine},
                          eventi_calendario(s, storia), avviso_minuti, timbro);
}

}  // namespace almanacco
