#include "giorno_sole_cli.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <utility>

#include "orario.h"
#include "testi_rapporto.h"

namespace almanacco {

namespace {

constexpr std::array<Crepuscolo, 3> tre = {Crepuscolo::astronomico, Crepuscolo::nautico, Crepuscolo::civile};

const char* nome_crepuscolo(Crepuscolo c)
{
    switch (c) {
    case Crepuscolo::civile: return "civile";
    case Crepuscolo::nautico: return "nautico";
    case Crepuscolo::astronomico: return "astronomico";
    }
    return "";
}

const char* limite(Crepuscolo c)
{
    switch (c) {
    case Crepuscolo::civile: return "-6\u00B0";
    case Crepuscolo::nautico: return "-12\u00B0";
    case Crepuscolo::astronomico: return "-18\u00B0";
    }
    return "";
}

// A number with an Italian decimal comma.
std::string decimale(double v, int cifre)
{
    char spazio[64];
    std::snprintf(spazio, sizeof spazio, "%.*f", cifre, v);
    std::string r = spazio;
    for (char& c : r)
        if (c == '.')
            c = ',';
    if (r.front() == '-' && r.find_first_not_of("-0,") == std::string::npos)
        r.erase(0, 1);
    return r;
}

std::string gradi(double v) { return decimale(v, 1) + "\u00B0"; }

// A time of the solar day on the report's clock, for the lines: "HH:MM", then
// the words of another day.
std::string orario_riga(const OrologioGiorno& orologio, double ore)
{
    const Data& data = orologio.data;
    const OrarioLocale o = orologio.orario(ore);
    if (o.giorno == data)
        return o.testo();
    if (o.giorno == aggiungi_giorni(data, -1))
        return o.testo() + del_giorno_prima;
    if (o.giorno == aggiungi_giorni(data, 1))
        return o.testo() + del_giorno_dopo;
    return o.testo() + " del " + data_breve(o.giorno);
}

// The same for the table: "HH:MM", or "dd/mm/yyyy HH:MM" for another day.
std::string orario_campo(const OrologioGiorno& orologio, double ore)
{
    const OrarioLocale o = orologio.orario(ore);
    return o.giorno == orologio.data ? o.testo() : data_breve(o.giorno) + " " + o.testo();
}

// Why a twilight limit has no dawn (`inizio`) or no dusk.
std::string senza_orario(Crepuscolo c, Passaggio::Tipo t, bool inizio)
{
    const std::string l = limite(c);
    const std::string nessuno = inizio ? "nessuno: " : "nessuna: ";
    switch (t) {
    case Passaggio::Tipo::sempre_sopra: return nessuno + "il Sole non scende sotto " + l;
    case Passaggio::Tipo::sempre_sotto: return nessuno + "il Sole non sale sopra " + l;
    case Passaggio::Tipo::solo_salita: return nessuno + "il Sole resta sopra " + l + " fino alla fine del giorno";
    case Passaggio::Tipo::solo_discesa: return nessuno + "il Sole e' gia' sopra " + l + " all'inizio del giorno";
    case Passaggio::Tipo::normale: break;
    }
    return nessuno.substr(0, nessuno.size() - 2);
}

// The band of each kind and part for the table: the morning's and the
// evening's; a band that holds across noon starts in the morning's columns
// and ends in the evening's.
struct Estremi {
    std::optional<double> inizio_mattino, fine_mattino, inizio_sera, fine_sera;
};

Estremi estremi(const std::vector<Fascia>& fasce)
{
    Estremi e;
    for (const Fascia& f : fasce) {
        const std::optional<double> inizio = f.inizio_evento ? std::optional<double>(f.inizio) : std::nullopt;
        const std::optional<double> fine = f.fine_evento ? std::optional<double>(f.fine) : std::nullopt;
        switch (f.parte) {
        case Fascia::Parte::mattino:
            e.inizio_mattino = inizio;
            e.fine_mattino = fine;
            break;
        case Fascia::Parte::sera:
            e.inizio_sera = inizio;
            e.fine_sera = fine;
            break;
        case Fascia::Parte::intera:
            e.inizio_mattino = inizio;
            e.fine_sera = fine;
            break;
        }
    }
    return e;
}

}  // namespace

std::vector<std::string> note_crepuscoli(const GiornoSole& g)
{
    std::vector<std::string> n;
    const std::string luce = testo_luce(g.piu_buio, g.piu_chiaro);
    if (!luce.empty())
        n.push_back(luce);
    for (Crepuscolo c : {Crepuscolo::civile, Crepuscolo::nautico, Crepuscolo::astronomico}) {
        const Passaggio::Tipo tipo = g.crepuscoli[static_cast<size_t>(c)].tipo();
        const bool detto = !luce.empty() && (tipo == Passaggio::Tipo::sempre_sopra || tipo == Passaggio::Tipo::sempre_sotto);
        const std::string t = testo_crepuscolo(c, tipo);
        bool gia = false;
        for (const std::string& x : n)
            gia = gia || x == t;
        if (!t.empty() && !detto && !gia)
            n.push_back(t);
    }
    return n;
}

void scrivi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio, std::ostream& out)
{
    std::vector<std::pair<std::string, std::string>> righe;
    const auto ora = [&](double ore) { return orario_riga(orologio, ore); };
    for (Crepuscolo c : tre) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
        righe.emplace_back(std::string("Inizio crepuscolo ") + nome_crepuscolo(c),
                           p.salita ? ora(*p.salita) : senza_orario(c, p.tipo(), true));
    }
    for (auto it = tre.rbegin(); it != tre.rend(); ++it) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(*it)];
        righe.emplace_back(std::string("Fine crepuscolo ") + nome_crepuscolo(*it),
                           p.discesa ? ora(*p.discesa) : senza_orario(*it, p.tipo(), false));
    }
    // The blue and golden hours in the order of the day: morning blue, golden,
    // then evening golden, blue.
    std::vector<std::pair<const Fascia*, const char*>> fasce;
    for (const Fascia& f : g.ore_blu)
        fasce.emplace_back(&f, "Ora blu");
    for (const Fascia& f : g.ore_doro)
        fasce.emplace_back(&f, "Ora d'oro");
    std::stable_sort(fasce.begin(), fasce.end(),
                     [](const auto& a, const auto& b) { return a.first->inizio < b.first->inizio; });
    if (g.ore_blu.empty())
        righe.emplace_back("Ora blu", "nessuna");
    if (g.ore_doro.empty())
        righe.emplace_back("Ora d'oro", "nessuna");
    for (const auto& [f, nome] : fasce)
        righe.emplace_back(std::string(nome) + " (" + std::string(nome_parte(f->parte)) + ")",
                           (f->inizio_evento ? ora(f->inizio) : std::string("gia' in corso")) + " - "
                               + (f->fine_evento ? ora(f->fine) : std::string("ancora in corso")));
    const bool notte_polare = g.sole.tipo() == EventiSole::Tipo::notte_polare;
    const auto direzione = [](const std::optional<double>& a, const char* manca) {
        return a ? gradi(*a) + " (" + std::string(punto_cardinale(*a)) + ")" : std::string(manca);
    };
    righe.emplace_back("Direzione dell'alba",
                       direzione(g.azimut_alba, notte_polare ? "nessuna: il Sole non sorge"
                                                             : "nessuna: il Sole e' gia' sopra l'orizzonte"));
    righe.emplace_back("Direzione del tramonto",
                       direzione(g.azimut_tramonto,
                                 notte_polare ? "nessuna: il Sole non sorge" : "nessuna: il Sole non tramonta"));
    righe.emplace_back("Altezza a mezzogiorno vero",
                       gradi(g.altezza_mezzodi) + (g.altezza_mezzodi < 0 ? " (sotto l'orizzonte)" : ""));
    righe.emplace_back("Ombra di un palo di 1 m",
                       g.ombra_mezzodi ? decimale(*g.ombra_mezzodi, 2) + " m a mezzogiorno vero"
                                       : std::string("nessuna: il Sole e' sotto l'orizzonte a mezzogiorno vero"));
    size_t larghezza = 0;
    for (const auto& r : righe)
        larghezza = std::max(larghezza, r.first.size());
    out << '\n';
    for (const auto& [nome, valore] : righe)
        out << nome << std::string(larghezza + 2 - nome.size(), ' ') << valore << '\n';
    for (const std::string& n : note_crepuscoli(g))
        out << n << '\n';
}

const std::vector<std::string>& intestazione_crepuscoli()
{
    static const std::vector<std::string> nomi = {
        "inizio crepuscolo astronomico", "inizio crepuscolo nautico", "inizio crepuscolo civile",
        "fine crepuscolo civile", "fine crepuscolo nautico", "fine crepuscolo astronomico",
        "inizio ora blu mattino", "fine ora blu mattino", "inizio ora d'oro mattino", "fine ora d'oro mattino",
        "inizio ora d'oro sera", "fine ora d'oro sera", "inizio ora blu sera", "fine ora blu sera",
        "azimut alba", "direzione alba", "azimut tramonto", "direzione tramonto",
        "altezza mezzodi", "ombra mezzodi", "piu buio", "piu chiaro"};
    return nomi;
}

std::vector<std::string> campi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio)
{
    std::vector<std::string> c;
    const auto ora = [&](const std::optional<double>& ore) {
        return ore ? orario_campo(orologio, *ore) : std::string();
    };
    for (Crepuscolo k : tre)
        c.push_back(ora(g.crepuscoli[static_cast<size_t>(k)].salita));
    for (auto it = tre.rbegin(); it != tre.rend(); ++it)
        c.push_back(ora(g.crepuscoli[static_cast<size_t>(*it)].discesa));
    const Estremi blu = estremi(g.ore_blu);
    const Estremi oro = estremi(g.ore_doro);
    for (const auto* o : {&blu.inizio_mattino, &blu.fine_mattino, &oro.inizio_mattino, &oro.fine_mattino,
                          &oro.inizio_sera, &oro.fine_sera, &blu.inizio_sera, &blu.fine_sera})
        c.push_back(ora(*o));
    for (const auto* a : {&g.azimut_alba, &g.azimut_tramonto}) {
        c.push_back(*a ? decimale(**a, 1) : std::string());
        c.push_back(*a ? std::string(punto_cardinale(**a)) : std::string());
    }
    c.push_back(decimale(g.altezza_mezzodi, 1));
    c.push_back(g.ombra_mezzodi ? decimale(*g.ombra_mezzodi, 2) : std::string());
    c.emplace_back(parola(g.piu_buio));
    c.emplace_back(parola(g.piu_chiaro));
    return c;
}

std::string data_iso(const Data& d)
{
    char spazio[32];
    std::snprintf(spazio, sizeof spazio, "%04d-%02d-%02d", static_cast<int>(d.anno), static_cast<int>(d.mese),
                  static_cast<int>(d.giorno));
    return spazio;
}

ValoreJson orario_json(const Data& giorno, int minuti)
{
    return ValoreJson::oggetto()
        .campo("ora", ValoreJson::testo(testo_orologio(minuti / 60, minuti % 60)))
        .campo("data", ValoreJson::testo(data_iso(giorno)));
}

ValoreJson crepuscoli_json(const GiornoSole& g, const OrologioGiorno& orologio)
{
    const auto ora = [&](const std::optional<double>& ore) {
        if (!ore)
            return ValoreJson();
        const OrarioLocale o = orologio.orario(*ore);
        return orario_json(o.giorno, o.minuti);
    };
    ValoreJson r = ValoreJson::oggetto();
    for (Crepuscolo c : {Crepuscolo::civile, Crepuscolo::nautico, Crepuscolo::astronomico}) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
        r.campo(nome_crepuscolo(c), ValoreJson::oggetto()
                                        .campo("tipo", ValoreJson::testo(parola(p.tipo())))
                                        .campo("inizio", ora(p.salita))
                                        .campo("fine", ora(p.discesa)));
    }
    const auto fasce = [&](const std::vector<Fascia>& v) {
        ValoreJson l = ValoreJson::lista();
        for (const Fascia& f : v)
            l.aggiungi(ValoreJson::oggetto()
                           .campo("parte", ValoreJson::testo(parola(f.parte)))
                           .campo("inizio", ora(f.inizio_evento ? std::optional<double>(f.inizio) : std::nullopt))
                           .campo("fine", ora(f.fine_evento ? std::optional<double>(f.fine) : std::nullopt)));
        return l;
    };
    r.campo("ore_blu", fasce(g.ore_blu));
    r.campo("ore_doro", fasce(g.ore_doro));
    const auto azimut = [](const std::optional<double>& a) { return a ? ValoreJson::numero(*a, 1) : ValoreJson(); };
    const auto punto = [](const std::optional<double>& a) {
        return a ? ValoreJson::testo(punto_cardinale(*a)) : ValoreJson();
    };
    r.campo("azimut_alba", azimut(g.azimut_alba));
    r.campo("direzione_alba", punto(g.azimut_alba));
    r.campo("azimut_tramonto", azimut(g.azimut_tramonto));
    r.campo("direzione_tramonto", punto(g.azimut_tramonto));
    r.campo("altezza_mezzodi", ValoreJson::numero(g.altezza_mezzodi, 1));
    r.campo("ombra_mezzodi", g.ombra_mezzodi ? ValoreJson::numero(*g.ombra_mezzodi, 2) : ValoreJson());
    r.campo("piu_buio", ValoreJson::testo(parola(g.piu_buio)));
    r.campo("piu_chiaro", ValoreJson::testo(parola(g.piu_chiaro)));
    ValoreJson note = ValoreJson::lista();
    for (const std::string& n : note_crepuscoli(g))
        note.aggiungi(ValoreJson::testo(n));
    r.campo("note", std::move(note));
    return r;
}

}  // namespace almanacco
