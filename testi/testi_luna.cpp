/*
 * Turns the Moon's computed day into Italian text: labelled rows, fields of a table row, short
 * phrases for a window, and a whole month with its plain-text form. The functions keep no state
 * between calls; each takes the day's values with the clock of that day, and wording goes through
 * shared helpers for names, numbers and times. The month is built in two steps: luna_del_mese
 * collects days, events and runs of declination, calling luna_finestra for each day, and
 * testo_luna_del_mese then prints that structure without computing anything again. Days that need
 * a moonset after midnight also take the following day and its clock.
 */
#include "testi_luna.h"

#include <cmath>
#include <utility>

#include "crepuscoli.h"
#include "testi_rapporto.h"

namespace almanacco {

namespace {

// True when the Moon stays on one side of the horizon the whole day, so there is neither a rise
// nor a set to name.
bool sempre(CieloLuna c) { return c == CieloLuna::sempre_sopra || c == CieloLuna::sempre_sotto; }

// A moonrise or moonset that the day does not have, in words.
std::string mancante(CieloLuna c, const char* verbo)
{
    if (c == CieloLuna::sempre_sopra)
        return std::string("non ") + verbo + ": sopra l'orizzonte tutto il giorno";
    if (c == CieloLuna::sempre_sotto)
        return std::string("non ") + verbo + ": sotto l'orizzonte tutto il giorno";
    // Reached for the remaining kinds, where the Moon does cross the horizon that day but this one
    // crossing is absent.
    return std::string("non ") + verbo + " in questo giorno";
}

std::string maiuscola(std::string_view t)
{
    std::string r(t);
    // Only an ASCII a-z first letter is changed, so a UTF-8 sequence is never broken. The empty
    // test matters because nome_mese gives an empty name for a month outside 1 to 12.
    if (!r.empty() && r[0] >= 'a' && r[0] <= 'z')
        r[0] = static_cast<char>(r[0] - 'a' + 'A');
    return r;
}

// A time of the next date's clock said from the date: "HH:MM del giorno dopo".
std::string dal_giorno(const Data& data, const OrarioLocale& o)
{
    // The comparison is with `data`, the date being described, and not with the clock that
    // produced `o`. An event read on the clock of the 15th and described from the 14th therefore
    // gets the words for the next day, not a bare time.
    if (o.giorno == data)
        return o.testo();
    if (o.giorno == aggiungi_giorni(data, 1))
        return o.testo() + del_giorno_dopo;
    if (o.giorno == aggiungi_giorni(data, -1))
        return o.testo() + del_giorno_prima;
    return o.testo() + " del " + data_breve(o.giorno);
}

}  // namespace

std::string_view nome_fase(FaseLuna f)
{
    // Names are lower case because they also stand inside sentences; luna_finestra capitalises one
    // where it stands alone. The views point at string literals, so they stay valid after the
    // call.
    switch (f) {
    case FaseLuna::nuova: return "luna nuova";
    case FaseLuna::falce_crescente: return "falce crescente";
    case FaseLuna::primo_quarto: return "primo quarto";
    case FaseLuna::gibbosa_crescente: return "gibbosa crescente";
    case FaseLuna::piena: return "luna piena";
    case FaseLuna::gibbosa_calante: return "gibbosa calante";
    case FaseLuna::ultimo_quarto: return "ultimo quarto";
    case FaseLuna::falce_calante: return "falce calante";
    }
    return "";
}

std::string_view parola_fase(FaseLuna f)
{
    switch (f) {
    case FaseLuna::nuova: return "nuova";
    case FaseLuna::falce_crescente: return "falce_crescente";
    case FaseLuna::primo_quarto: return "primo_quarto";
    case FaseLuna::gibbosa_crescente: return "gibbosa_crescente";
    case FaseLuna::piena: return "piena";
    case FaseLuna::gibbosa_calante: return "gibbosa_calante";
    case FaseLuna::ultimo_quarto: return "ultimo_quarto";
    case FaseLuna::falce_calante: return "falce_calante";
    }
    return "";
}

std::string_view nome_fase_principale(FasePrincipale f)
{
    // Each name must begin with an ASCII capital: luna_del_mese lowers the first letter by plain
    // arithmetic.
    switch (f) {
    case FasePrincipale::luna_nuova: return "Luna nuova";
    case FasePrincipale::primo_quarto: return "Primo quarto";
    case FasePrincipale::luna_piena: return "Luna piena";
    case FasePrincipale::ultimo_quarto: return "Ultimo quarto";
    }
    return "";
}

std::string_view parola_fase_principale(FasePrincipale f)
{
    switch (f) {
    case FasePrincipale::luna_nuova: return "luna_nuova";
    case FasePrincipale::primo_quarto: return "primo_quarto";
    case FasePrincipale::luna_piena: return "luna_piena";
    case FasePrincipale::ultimo_quarto: return "ultimo_quarto";
    }
    return "";
}

std::string_view parola_cielo_luna(CieloLuna c)
{
    switch (c) {
    case CieloLuna::normale: return "normale";
    case CieloLuna::senza_sorgere: return "senza_sorgere";
    case CieloLuna::senza_tramonto: return "senza_tramonto";
    case CieloLuna::sempre_sopra: return "sempre_sopra";
    case CieloLuna::sempre_sotto: return "sempre_sotto";
    }
    return "";
}

std::string_view nome_evento_luna(TipoEventoLuna t)
{
    switch (t) {
    case TipoEventoLuna::sorge: return "sorge";
    case TipoEventoLuna::culmina: return "culmina";
    case TipoEventoLuna::tramonta: return "tramonta";
    }
    return "";
}

std::string_view parola_apside(Apside a) { return a == Apside::perigeo ? "perigeo" : "apogeo"; }

std::string_view parola_declinazione(const GiornoLuna& g) { return g.ascendente ? "ascendente" : "discendente"; }

// `frazione` runs on a scale where 1 is the full disc: 0.5 becomes "50,0 %".
std::string percentuale(double frazione, Lettore lettore) { return decimale(frazione * 100, 1, lettore) + " %"; }

std::vector<RigaGiorno> righe_eventi_luna(const GiornoLuna& g, const OrologioGiorno& orologio, Lettore lettore)
{
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    // Reads `primo` without testing it, so callers check it first, as the conditional expressions
    // below do. `ancora` is a second event of the same kind on the same day, joined with " e ".
    const auto due = [&](const std::optional<double>& primo, const std::optional<double>& ancora) {
        return ancora ? ora(*primo) + " e " + ora(*ancora) : ora(*primo);
    };
    // One azimuth closes the text even when it holds two times; if it is absent the text stays as
    // it was.
    const auto con_azimut = [&](std::string testo, const std::optional<double>& azimut) {
        if (azimut)
            testo += ", azimut " + gradi(*azimut, lettore) + " (" + std::string(punto_cardinale(*azimut)) + ")";
        return testo;
    };
    const CieloLuna cielo = g.tipo();
    std::vector<RigaGiorno> righe;
    righe.push_back({"Sorge la Luna", g.sorge ? con_azimut(due(g.sorge, g.sorge_ancora), g.azimut_sorge)
                                              : mancante(cielo, "sorge")});
    // The sign is tested on the unrounded height. A culmination at -3.2 degrees gets the words for
    // below the horizon, while exactly 0 does not.
    righe.push_back({"Culmina la Luna", g.culmina ? ora(*g.culmina) + ", a " + gradi(g.altezza_culmina, lettore)
                                                        + (g.altezza_culmina < 0 ? " di altezza (sotto l'orizzonte)"
                                                                                 : " di altezza")
                                                  : std::string("non culmina in questo giorno")});
    righe.push_back({"Tramonta la Luna", g.tramonta ? con_azimut(due(g.tramonta, g.tramonta_ancora), g.azimut_tramonta)
                                                    : mancante(cielo, "tramonta")});
    return righe;
}

std::vector<RigaGiorno> righe_luna(const GiornoLuna& g, const OrologioGiorno& orologio)
{
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    std::vector<RigaGiorno> righe = righe_eventi_luna(g, orologio, Lettore::terminale);
    righe.push_back({"Fase della Luna", std::string(nome_fase(g.fase))});
    righe.push_back({"Parte illuminata", percentuale(g.illuminata, Lettore::terminale) + " alle 12:00, "
                                             + (g.crescente ? "crescente" : "calante")});
    righe.push_back({"Eta' della Luna", decimale(g.eta, 1, Lettore::terminale) + " giorni alle 12:00"});
    righe.push_back({"Declinazione della Luna", std::string(parola_declinazione(g))});
    // This row is present every day, with words when there is no principal phase. The perigee or
    // apogee row below exists only on its own day, so the result has eight or nine rows.
    righe.push_back({"Fase principale", g.fase_principale ? std::string(nome_fase_principale(g.fase_principale->fase))
                                                                + " alle " + ora(g.fase_principale->ore)
                                                          : std::string("nessuna in questo giorno")});
    if (g.apside)
        righe.push_back({maiuscola(parola_apside(g.apside->apside)),
                         "alle " + ora(g.apside->ore) + ", "
                             + std::to_string(std::lround(g.apside->distanza_km)) + " km"});
    return righe;
}

const std::vector<std::string>& intestazione_luna()
{
    // The ten names must keep the number and order of the fields pushed by campi_luna, or the
    // columns shift under the wrong headings. The vector is built once, at the first call, and the
    // returned reference stays valid.
    static const std::vector<std::string> nomi = {
        "luna sorge", "luna culmina", "luna tramonta", "luna cielo", "fase luna", "luna illuminata",
        "eta luna", "luna declinazione", "fase principale", "ora fase principale"};
    return nomi;
}

std::vector<std::string> campi_luna(const GiornoLuna& g, const OrologioGiorno& orologio)
{
    // A missing event gives an empty field instead of no field, which keeps the columns aligned. A
    // plain double, as the principal phase passes below, converts to a full optional.
    const auto ora = [&](const std::optional<double>& ore) {
        return ore ? testo_ora(orologio, *ore, AltroGiorno::data_e_ora) : std::string();
    };
    std::vector<std::string> c;
    // The columns hold one time for each kind of event; a second rise or set of the day is not
    // written here.
    c.push_back(ora(g.sorge));
    c.push_back(ora(g.culmina));
    c.push_back(ora(g.tramonta));
    c.emplace_back(parola_cielo_luna(g.tipo()));
    c.emplace_back(parola_fase(g.fase));
    // The number goes without the percent sign, unlike percentuale, so the field remains purely
    // numeric.
    c.push_back(decimale(g.illuminata * 100, 1, Lettore::terminale));
    c.push_back(decimale(g.eta, 1, Lettore::terminale));
    c.emplace_back(parola_declinazione(g));
    c.push_back(g.fase_principale ? std::string(parola_fase_principale(g.fase_principale->fase)) : std::string());
    c.push_back(g.fase_principale ? ora(g.fase_principale->ore) : std::string());
    return c;
}

std::optional<std::string> avviso_luna(int primo, int ultimo)
{
    // Both limits are included, and the whole range must lie within them: a range that starts
    // inside and ends one year past the last limit still gets the notice.
    if (primo >= primo_anno_luna_al_minuto && ultimo <= ultimo_anno_luna_al_minuto)
        return std::nullopt;
    return "Anno prima del " + std::to_string(primo_anno_luna_al_minuto) + " o oltre il "
           + std::to_string(ultimo_anno_luna_al_minuto)
           + ": orari della Luna incerti di qualche minuto, fasi principali di parecchi minuti";
}

// `domani` must be the date right after `oggi`, and each day must come with its own clock. The
// next day serves only to find a moonset after midnight.
LunaFinestra luna_finestra(const GiornoLuna& oggi, const OrologioGiorno& orologio, const GiornoLuna& domani,
                           const OrologioGiorno& orologio_domani)
{
    LunaFinestra f;
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    f.fase = maiuscola(nome_fase(oggi.fase));
    f.luce = "illuminata al " + std::to_string(std::lround(oggi.illuminata * 100)) + " %";
    const CieloLuna cielo = oggi.tipo();
    // A single phrase says it for both events here, and `tramonta` stays empty; readers of the
    // result must expect that.
    if (sempre(cielo)) {
        f.sorge = cielo == CieloLuna::sempre_sopra ? "sopra l'orizzonte tutto il giorno"
                                                   : "sotto l'orizzonte tutto il giorno";
    } else if (oggi.sorge) {
        f.sorge = "sorge " + ora(*oggi.sorge);
        // The moonset that follows this moonrise, today or after midnight.
        std::optional<std::string> dopo;
        // The pointers lead to optionals, hence the double dereference. The first set later than
        // the rise wins: with a rise at 15.5 and a set at 4.2, that set belongs to the previous
        // passage and is skipped, so the search moves to the next day.
        for (const auto* t : {&oggi.tramonta, &oggi.tramonta_ancora})
            if (!dopo && *t && **t > *oggi.sorge)
                dopo = ora(**t);
        // The hour belongs to the next day's computation, so it is read on that day's clock and
        // only then worded from today's date.
        if (!dopo && domani.tramonta)
            dopo = dal_giorno(orologio.data, orologio_domani.orario(*domani.tramonta));
        f.tramonta = dopo ? "tramonta " + *dopo : std::string("non tramonta prima del giorno dopo");
    } else {
        f.sorge = "non sorge in questo giorno";
        // With no rise to follow, today's first set is shown whatever its hour; without one the
        // text stays empty.
        if (oggi.tramonta)
            f.tramonta = "tramonta " + ora(*oggi.tramonta);
    }
    f.descrizione = "Luna del giorno: " + std::string(nome_fase(oggi.fase)) + ", " + f.luce + ", " + f.sorge;
    // Skipping an empty text avoids a dangling comma at the end of the description.
    if (!f.tramonta.empty())
        f.descrizione += ", " + f.tramonta;
    return f;
}

// ---------------------------------------------------------------- a month

std::string_view nome_mese(int mese)
{
    static constexpr std::string_view nomi[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                                                "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    return mese >= 1 && mese <= 12 ? nomi[mese - 1] : std::string_view();
}

std::string chilometri(double km)
{
    std::string cifre = std::to_string(std::lround(std::fabs(km)));
    // Dots go in from the right, so earlier insertions do not move the later positions: 1234567
    // gets one at 4, then one at 1, giving "1.234.567". The index is signed because two digits
    // start it at -1, which must end the loop; three digits start at 0 and get no leading dot.
    for (auto i = static_cast<std::ptrdiff_t>(cifre.size()) - 3; i > 0; i -= 3)
        cifre.insert(static_cast<size_t>(i), ".");
    // The sign was removed before grouping and returns only if the rounded value is not zero: -0.5
    // gives "-1 km", -0.4 gives "0 km".
    return (km <= -0.5 ? "-" : "") + cifre + " km";
}

namespace {

// "HH:MM" of the date's clock, or with its date when it falls on another: "22/03/2027 alle 11:44".
std::string quando(const OrologioGiorno& orologio, double ore)
{
    // The date is written in every case, also for the clock's own day, because the month's lists
    // of events show no other date beside them.
    const OrarioLocale o = orologio.orario(ore);
    return data_breve(o.giorno) + " alle " + o.testo();
}

std::string tratto(bool ascendente, int dal, int al, int mese)
{
    const std::string nome = ascendente ? "ascendente" : "discendente";
    const std::string di = " " + std::string(nome_mese(mese));
    // `dal` and `al` are days of the month, both included; a run of one day reads "il 5 marzo"
    // instead of repeating the number.
    if (dal == al)
        return nome + " il " + std::to_string(dal) + di;
    return nome + " dal " + std::to_string(dal) + " al " + std::to_string(al) + di;
}

}  // namespace

LunaDelMese luna_del_mese(int anno, int mese, std::span<const GiornoLuna> giorni,
                          std::span<const OrologioGiorno> orologi)
{
    LunaDelMese m;
    m.anno = anno;
    m.mese = mese;
    m.titolo = maiuscola(nome_mese(mese)) + " " + std::to_string(anno);
    const int n = giorni_nel_mese(anno, mese);
    // One entry more than the days of the month is required, since the last day looks at the next
    // one for its moonset: 31 entries for a 30-day month. With fewer, the result carries the title
    // and no days. The dates themselves are not checked, so the caller must start both spans at
    // the 1st and keep them in step.
    if (giorni.size() < static_cast<size_t>(n) + 1 || orologi.size() < static_cast<size_t>(n) + 1)
        return m;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        const GiornoLuna& g = giorni[k];
        const OrologioGiorno& orologio = orologi[k];
        // Rise and set come from the same function as the window's texts, so the two views agree.
        const LunaFinestra f = luna_finestra(g, orologio, giorni[k + 1], orologi[k + 1]);
        const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
        GiornoDelMese d;
        d.data = Data{anno, mese, i + 1};
        d.fase = std::string(nome_fase(g.fase));
        d.percento = static_cast<int>(std::lround(g.illuminata * 100));
        d.luce = std::to_string(d.percento) + " %";
        d.sorge = f.sorge;
        d.tramonta = f.tramonta;
        d.crescente = g.crescente;
        d.ascendente = g.ascendente;
        if (g.fase_principale) {
            std::string nome(nome_fase_principale(g.fase_principale->fase));
            // The name follows other words in the day's events, so it starts in lower case; the
            // month's list below takes it again with its capital.
            nome[0] = static_cast<char>(nome[0] - 'A' + 'a');
            d.eventi.push_back(nome + " alle " + ora(g.fase_principale->ore));
            d.eventi_brevi.push_back(nome + " " + ora(g.fase_principale->ore));
            m.fasi.push_back({std::string(nome_fase_principale(g.fase_principale->fase)),
                              quando(orologio, g.fase_principale->ore)});
        }
        if (g.apside) {
            d.eventi.push_back(std::string(parola_apside(g.apside->apside)) + " alle " + ora(g.apside->ore) + ", "
                               + chilometri(g.apside->distanza_km));
            d.eventi_brevi.push_back(std::string(parola_apside(g.apside->apside)) + " " + ora(g.apside->ore));
            m.apsidi.push_back({maiuscola(parola_apside(g.apside->apside)),
                                quando(orologio, g.apside->ore) + ", " + chilometri(g.apside->distanza_km)});
        }
        // The first ": " must remain the one after day and month, because testo_luna_del_mese cuts
        // the description there.
        d.descrizione = std::to_string(i + 1) + " " + std::string(nome_mese(mese)) + ": " + d.fase + ", luna "
                        + (g.crescente ? "crescente" : "calante") + " al " + d.luce + ", " + d.sorge
                        + (d.tramonta.empty() ? std::string() : ", " + d.tramonta) + ", "
                        + std::string(parola_declinazione(g));
        for (const std::string& e : d.eventi)
            d.descrizione += "; " + e;
        m.giorni.push_back(std::move(d));
    }
    // Splits the month into the longest runs of days with the same direction. If days 1 to 9
    // ascend and day 10 descends, `al` stops at index 8, the text says 1 to 9, and the next run
    // starts at index 9. The step to al + 1 always advances, so the loop ends.
    for (int dal = 0; dal < n;) {
        int al = dal;
        while (al + 1 < n && m.giorni[static_cast<size_t>(al + 1)].ascendente == m.giorni[static_cast<size_t>(dal)].ascendente)
            ++al;
        m.tratti.push_back(tratto(m.giorni[static_cast<size_t>(dal)].ascendente, dal + 1, al + 1, mese));
        dal = al + 1;
    }
    return m;
}

std::string testo_luna_del_mese(const LunaDelMese& m, const std::vector<std::string>& intestazione)
{
    std::string t;
    for (const std::string& r : intestazione)
        t += r + "\n";
    t += "\n";
    // Drops the "5 marzo: " prefix, as the full date already opens the line. This relies on each
    // description containing that separator.
    for (const GiornoDelMese& g : m.giorni)
        t += data_breve(g.data) + "  " + g.descrizione.substr(g.descrizione.find(": ") + 2) + "\n";
    t += "\nFasi principali:\n";
    if (m.fasi.empty())
        t += "  nessuna in questo mese\n";
    for (const EventoDelMese& e : m.fasi)
        t += "  " + e.nome + ": " + e.quando + "\n";
    t += "\nPerigeo e apogeo:\n";
    if (m.apsidi.empty())
        t += "  nessuno in questo mese\n";
    for (const EventoDelMese& e : m.apsidi)
        t += "  " + e.nome + ": " + e.quando + "\n";
    // No words for an empty list are needed when the month has days, since they always form at
    // least one run.
    t += "\nDeclinazione:\n";
    for (const std::string& r : m.tratti)
        t += "  " + r + "\n";
    return t;
}

}  // namespace almanacco
