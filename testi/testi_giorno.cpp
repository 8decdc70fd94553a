/*
 * Puts one solar day into words: labelled rows for the terminal and for the window's table, plain
 * fields for a written table, and notes that explain what is missing. Times pass through
 * testo_ora, which puts them on the day's clock and marks those that fall on another date. Numbers
 * pass through decimale, whose rounding and separators depend on the reader. An event that did not
 * happen becomes a reason in the rows and an empty field in the written table.
 */
#include "testi_giorno.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "testi_rapporto.h"

namespace almanacco {

namespace {

// From the lowest limit to the highest, the order in which the rising Sun crosses them; the
// evening lists walk the same array backwards.
constexpr std::array<Crepuscolo, 3> tre = {Crepuscolo::astronomico, Crepuscolo::nautico, Crepuscolo::civile};

const char* limite(Crepuscolo c)
{
    switch (c) {
    case Crepuscolo::civile: return "-6\u00B0";
    case Crepuscolo::nautico: return "-12\u00B0";
    case Crepuscolo::astronomico: return "-18\u00B0";
    }
    // Only a value outside the enumeration gets here. The switch has no default, so a compiler can
    // warn when an enumerator is added.
    return "";
}

// The C library's fixed form: correctly rounded, halfway to the even digit.
std::string fissa(double v, int cifre)
{
    char spazio[400];  // the largest double has 309 digits before the point
    // With a sign, the point and the terminator, the buffer leaves room for 88 decimals after the
    // longest number; snprintf cuts a longer text instead of overrunning.
    std::snprintf(spazio, sizeof spazio, "%.*f", cifre, v);
    return spazio;
}

// Exactly halfway between two values of `cifre` decimals: v times 2 to the
// power cifre + 1 is an odd whole number (a decimal 5 after the last digit
// and nothing further is that).
bool a_meta(double v, int cifre)
{
    // 0.25 with one decimal gives 0.25 * 4 = 1, odd, so it is halfway; 0.5 gives 2, even, and is
    // not. The fmod of a negative value is negative, hence the fabs: -2.5 with no decimals gives
    // -5, then -1, then 1.
    return std::fabs(std::fmod(std::ldexp(v, cifre + 1), 2.0)) == 1.0;
}

// A halfway value rounded away from zero: its digits with one decimal more are
// exact and end in 5; the 5 goes and the last digit kept goes up, with its carry.
std::string via_da_zero(double v, int cifre)
{
    // Right only for a value that a_meta accepts: for others the digit dropped need not be a 5.
    // 0.25 with one decimal is written "0.25", cut to "0.2" and raised to "0.3".
    std::string r = fissa(v, cifre + 1);
    r.pop_back();
    if (cifre == 0)
        r.pop_back();  // the point
    size_t k = r.size();
    for (;;) {
        // The carry has run past the first digit, so a new 1 goes in front of the digits but after
        // any minus: 9.5 with no decimals goes "9", "0", "10", and -9.5 gives "-10".
        if (k == 0 || r[k - 1] == '-') {
            r.insert(k, 1, '1');
            return r;
        }
        --k;
        if (r[k] == '.')
            continue;
        if (r[k] != '9') {
            ++r[k];
            return r;
        }
        // A 9 becomes 0 and the loop goes on to carry into the digit on its left.
        r[k] = '0';
    }
}

std::string decimale_finestra(double v, int cifre)
{
    // Values that are not finite are settled first, since the rounding and grouping below work on
    // digits.
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    const double w = v == 0 ? 0.0 : v;  // no sign on a zero
    std::string r = a_meta(w, cifre) ? via_da_zero(w, cifre) : fissa(w, cifre);
    // The minus is kept out of the count of digits; otherwise -123456 would get a point right
    // after its sign.
    const size_t inizio = r.front() == '-' ? 1 : 0;
    size_t punto = r.find('.');
    if (punto == std::string::npos)
        punto = r.size();
    else
        r[punto] = ',';
    // Thousands are marked from the right, so an insertion does not move the places still to be
    // marked: 1234567 gets its first point at index 4, then one at index 1, and reads "1.234.567".
    for (size_t k = punto; k > inizio + 3; k -= 3)
        r.insert(k - 3, 1, '.');
    return r;
}

// Halfway values keep the even digit of fissa here, and thousands are not grouped.
std::string decimale_terminale(double v, int cifre)
{
    std::string r = fissa(v, cifre);
    for (char& c : r)
        if (c == '.')
            c = ',';
    // A negative value that rounds to nothing loses its minus: -0.04 with one decimal is "-0,0",
    // which holds only signs, zeros and commas, and becomes "0,0".
    if (r.front() == '-' && r.find_first_not_of("-0,") == std::string::npos)
        r.erase(0, 1);
    return r;
}

// Why a twilight limit has no dawn (`inizio`) or no dusk.
std::string senza_orario(Crepuscolo c, Passaggio::Tipo t, bool inizio)
{
    const std::string l = limite(c);
    // The gender agrees with the row's label: "inizio" is masculine, "fine" feminine.
    const std::string nessuno = inizio ? "nessuno: " : "nessuna: ";
    switch (t) {
    case Passaggio::Tipo::sempre_sopra: return nessuno + "il Sole non scende sotto " + l;
    case Passaggio::Tipo::sempre_sotto: return nessuno + "il Sole non sale sopra " + l;
    case Passaggio::Tipo::solo_salita: return nessuno + "il Sole resta sopra " + l + " fino alla fine del giorno";
    case Passaggio::Tipo::solo_discesa: return nessuno + "il Sole e' gia' sopra " + l + " all'inizio del giorno";
    case Passaggio::Tipo::normale: break;
    }
    // A normal passage has no reason to give, so the colon and the blank are cut off and the bare
    // word is left.
    return nessuno.substr(0, nessuno.size() - 2);
}

// A band's name with its part of the day: "Ora blu (mattino)".
std::string nome_fascia(const char* nome, const Fascia& f)
{
    // The parentheses build a std::string first; without them the code would add two char
    // pointers, which does not compile.
    return nome + (" (" + std::string(nome_parte(f.parte)) + ")");
}

// A band's start and end, `tra` between them; a band that had begun before
// the solar day, or goes on after it, says so.
std::string testo_fascia(const Fascia& f, const OrologioGiorno& orologio, AltroGiorno forma, const char* tra)
{
    // `inizio` and `fine` are shown as times only when their flags say that an event is there; at
    // a cut end the number is just where the day stops.
    return (f.inizio_evento ? testo_ora(orologio, f.inizio, forma) : std::string("gia' in corso")) + tra
           + (f.fine_evento ? testo_ora(orologio, f.fine, forma) : std::string("ancora in corso"));
}

// The directions of sunrise and sunset, in degrees and compass points, or why
// there is none; the same words in the lines and in the window's table.
void righe_direzioni(std::vector<RigaGiorno>& righe, const GiornoSole& g, Lettore lettore)
{
    // A missing direction has two readings: in the polar night the Sun does not come up at all,
    // otherwise it is already up or stays up.
    const bool notte_polare = g.sole.tipo() == EventiSole::Tipo::notte_polare;
    const auto direzione = [lettore](const std::optional<double>& a, const char* manca) {
        return a ? gradi(*a, lettore) + " (" + std::string(punto_cardinale(*a)) + ")" : std::string(manca);
    };
    righe.push_back({"Direzione dell'alba",
                     direzione(g.azimut_alba, notte_polare ? "nessuna: il Sole non sorge"
                                                           : "nessuna: il Sole e' gia' sopra l'orizzonte")});
    righe.push_back({"Direzione del tramonto",
                     direzione(g.azimut_tramonto,
                               notte_polare ? "nessuna: il Sole non sorge" : "nessuna: il Sole non tramonta")});
}

// The Sun's height at true noon, "(sotto l'orizzonte)" when it is below.
std::string altezza_mezzodi(const GiornoSole& g, Lettore lettore)
{
    return gradi(g.altezza_mezzodi, lettore) + (g.altezza_mezzodi < 0 ? " (sotto l'orizzonte)" : "");
}

// The band of each kind and part for the table: the morning's and the
// evening's; a band that holds across noon starts in the morning's columns
// and ends in the evening's.
struct Estremi {
    // A field stays empty when the band is missing or is cut at that end.
    std::optional<double> inizio_mattino, fine_mattino, inizio_sera, fine_sera;
};

Estremi estremi(const std::vector<Fascia>& fasce)
{
    Estremi e;
    // Each part has one place, so a later band of the same part replaces an earlier one.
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
        // The two inner columns are not filled by a band that holds across noon, since it neither
        // ends in the morning nor begins in the evening.
        case Fascia::Parte::intera:
            e.inizio_mattino = inizio;
            e.fine_sera = fine;
            break;
        }
    }
    return e;
}

}  // namespace

// The two readers differ in more than looks: 0.25 with one decimal is "0,3" in the window and
// "0,2" at the terminal, and 1234.5 is "1.234,5" against "1234,5".
std::string decimale(double valore, int cifre, Lettore lettore)
{
    return lettore == Lettore::finestra ? decimale_finestra(valore, cifre) : decimale_terminale(valore, cifre);
}

std::string gradi(double valore, Lettore lettore) { return decimale(valore, 1, lettore) + "\u00B0"; }

// The date compared is the one the clock gives after conversion, so an hour moved past midnight is
// marked too. For a day of 10 June 2024, an event at 23:58 on the 9th reads "23:58 del giorno
// prima" in words, "23:58 del 09/06/2024" with the date, and "09/06/2024 23:58" as date and time.
std::string testo_ora(const OrologioGiorno& orologio, double ore, AltroGiorno forma)
{
    const OrarioLocale o = orologio.orario(ore);
    const Data& data = orologio.data;
    if (o.giorno == data)
        return o.testo();
    switch (forma) {
    case AltroGiorno::in_parole:
        if (o.giorno == aggiungi_giorni(data, -1))
            return o.testo() + del_giorno_prima;
        if (o.giorno == aggiungi_giorni(data, 1))
            return o.testo() + del_giorno_dopo;
        // More than one day away there are no words for it, and the full date below is used.
        break;
    case AltroGiorno::con_la_data:
        break;
    case AltroGiorno::data_e_ora:
        return data_breve(o.giorno) + " " + o.testo();
    }
    return o.testo() + " del " + data_breve(o.giorno);
}

std::string_view nome_crepuscolo(Crepuscolo c)
{
    switch (c) {
    case Crepuscolo::civile: return "civile";
    case Crepuscolo::nautico: return "nautico";
    case Crepuscolo::astronomico: return "astronomico";
    }
    return "";
}

std::string_view nome_metodo(Metodo metodo)
{
    return metodo == Metodo::preciso ? "calcolo preciso" : "calcolo dell'almanacco";
}

// The six twilight rows are present on any day: a limit that is not crossed keeps its row, with
// the reason in place of the time.
std::vector<RigaGiorno> righe_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio)
{
    std::vector<RigaGiorno> righe;
    const auto ora = [&](double ore) { return testo_ora(orologio, ore, AltroGiorno::in_parole); };
    for (Crepuscolo c : tre) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
        righe.push_back({"Inizio crepuscolo " + std::string(nome_crepuscolo(c)),
                         p.salita ? ora(*p.salita) : senza_orario(c, p.tipo(), true)});
    }
    // Dusk meets the limits in the opposite order, civil first.
    for (auto it = tre.rbegin(); it != tre.rend(); ++it) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(*it)];
        righe.push_back({"Fine crepuscolo " + std::string(nome_crepuscolo(*it)),
                         p.discesa ? ora(*p.discesa) : senza_orario(*it, p.tipo(), false)});
    }
    // The blue and golden hours in the order of the day: morning blue, golden,
    // then evening golden, blue.
    std::vector<std::pair<const Fascia*, const char*>> fasce;
    // The list holds pointers into the vectors of `g`, which must stay as they are until the rows
    // are built.
    for (const Fascia& f : g.ore_blu)
        fasce.emplace_back(&f, nome_ora_blu);
    for (const Fascia& f : g.ore_doro)
        fasce.emplace_back(&f, nome_ora_doro);
    // The sort is stable, so of two bands with the same start the blue one, added first, stays
    // first.
    std::stable_sort(fasce.begin(), fasce.end(),
                     [](const auto& a, const auto& b) { return a.first->inizio < b.first->inizio; });
    // A kind with no band at all still gets a row, placed before the timed bands since it has no
    // start to sort by.
    if (g.ore_blu.empty())
        righe.push_back({nome_ora_blu, "nessuna"});
    if (g.ore_doro.empty())
        righe.push_back({nome_ora_doro, "nessuna"});
    for (const auto& [f, nome] : fasce)
        righe.push_back({nome_fascia(nome, *f), testo_fascia(*f, orologio, AltroGiorno::in_parole, " - ")});
    righe_direzioni(righe, g, Lettore::terminale);
    righe.push_back({"Altezza a mezzogiorno vero", altezza_mezzodi(g, Lettore::terminale)});
    righe.push_back({"Ombra di un palo di 1 m",
                     g.ombra_mezzodi ? decimale(*g.ombra_mezzodi, 2, Lettore::terminale) + " m a mezzogiorno vero"
                                     : std::string("nessuna: il Sole e' sotto l'orizzonte a mezzogiorno vero")});
    return righe;
}

std::vector<RigaGiorno> righe_tabella_giorno(const GiornoSole& g, const OrologioGiorno& orologio)
{
    std::vector<RigaGiorno> righe;
    // The events come already sorted, and c_e then asks which of them are in the list, so that a
    // missing sunrise or sunset gets its row of words below.
    const std::vector<Evento> eventi = eventi_ordinati(g);
    const auto c_e = [&eventi](TipoEvento t) {
        return std::any_of(eventi.begin(), eventi.end(), [t](const Evento& e) { return e.tipo == t; });
    };
    for (const Evento& e : eventi)
        righe.push_back({std::string(nome_evento(e.tipo)), testo_ora(orologio, e.ore, AltroGiorno::con_la_data)});
    // No time for what did not happen: the missing sunrise or sunset in words.
    const bool notte_polare = g.sole.tipo() == EventiSole::Tipo::notte_polare;
    if (!c_e(TipoEvento::alba))
        righe.push_back({"Alba", notte_polare ? "nessuna: il Sole non sorge (notte polare)"
                                              : "nessuna: il Sole e' gia' sopra l'orizzonte"});
    if (!c_e(TipoEvento::tramonto))
        righe.push_back({"Tramonto", notte_polare ? "nessuno: il Sole non sorge (notte polare)"
                                                  : "nessuno: il Sole resta sopra l'orizzonte"});
    const auto fascia = [&orologio](const Fascia& f) {
        return testo_fascia(f, orologio, AltroGiorno::con_la_data, " \u2013 ");
    };
    for (const Fascia& f : g.ore_blu)
        righe.push_back({nome_fascia(nome_ora_blu, f), fascia(f)});
    for (const Fascia& f : g.ore_doro)
        righe.push_back({nome_fascia(nome_ora_doro, f), fascia(f)});
    // The hours are rounded to whole minutes before they are split: 9.9999 hours make 600 minutes,
    // so 10 hours and 0 minutes, where rounding the minutes alone could give 9 and 60.
    const long minuti = std::lround(g.sole.durata * 60);
    righe.push_back({"Durata del giorno (ore:minuti)", testo_orologio(minuti / 60, minuti % 60)});
    righe_direzioni(righe, g, Lettore::finestra);
    righe.push_back({"Altezza del Sole a mezzogiorno vero", altezza_mezzodi(g, Lettore::finestra)});
    righe.push_back({"Ombra di un palo di 1 m a mezzogiorno vero",
                     g.ombra_mezzodi ? decimale(*g.ombra_mezzodi, 2, Lettore::finestra) + " m"
                                     : std::string("nessuna: il Sole e' sotto l'orizzonte")});
    return righe;
}

std::vector<std::string> note_crepuscoli(const GiornoSole& g)
{
    std::vector<std::string> n;
    // The sentence about the day's light comes first, because the loop below leaves out what it
    // already covers.
    const std::string luce = testo_luce(g.piu_buio, g.piu_chiaro);
    if (!luce.empty())
        n.push_back(luce);
    for (Crepuscolo c : {Crepuscolo::civile, Crepuscolo::nautico, Crepuscolo::astronomico}) {
        const Passaggio::Tipo tipo = g.crepuscoli[static_cast<size_t>(c)].tipo();
        // When that sentence exists, a limit the Sun stays above or below all day needs no note of
        // its own; one crossed in a single direction still gets it.
        const bool detto =
            !luce.empty() && (tipo == Passaggio::Tipo::sempre_sopra || tipo == Passaggio::Tipo::sempre_sotto);
        const std::string t = testo_crepuscolo(c, tipo);
        // The search keeps a text shared by two limits from appearing twice.
        if (!t.empty() && !detto && std::find(n.begin(), n.end(), t) == n.end())
            n.push_back(t);
    }
    return n;
}

// The twilight notes of the day come first, then two that are added whatever the day: where the
// figures come from, with the method now chosen, and which clock the times are on.
std::vector<std::string> note_giorno(const GiornoSole& g, Metodo metodo, const OrologioGiorno& orologio)
{
    std::vector<std::string> n = note_crepuscoli(g);
    n.push_back("I crepuscoli, le ore blu e d'oro, le direzioni e le altezze vengono sempre dal calcolo preciso, "
                "qualunque sia il metodo scelto nella finestra principale (ora: "
                + std::string(nome_metodo(metodo))
                + "); anche alba, mezzogiorno vero e tramonto qui sono quelli del calcolo preciso. Crepuscoli: il "
                  "centro del Sole a -6\u00B0, -12\u00B0 e -18\u00B0 di altezza, senza rifrazione.");
    n.push_back(orologio.legale ? "Orari del fuso con l'ora legale, arrotondati al minuto."
                                : "Orari del fuso in ora solare, arrotondati al minuto.");
    return n;
}

// The names must match, in number and order, the 22 fields that campi_crepuscoli pushes. The list
// is built at the first call and lasts as long as the program, so the reference stays valid.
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
    // A missing time still gives a field, an empty one; skipping it would shift the later values
    // under the wrong headings.
    const auto ora = [&](const std::optional<double>& ore) {
        return ore ? testo_ora(orologio, *ore, AltroGiorno::data_e_ora) : std::string();
    };
    for (Crepuscolo k : tre)
        c.push_back(ora(g.crepuscoli[static_cast<size_t>(k)].salita));
    for (auto it = tre.rbegin(); it != tre.rend(); ++it)
        c.push_back(ora(g.crepuscoli[static_cast<size_t>(*it)].discesa));
    const Estremi blu = estremi(g.ore_blu);
    const Estremi oro = estremi(g.ore_doro);
    // The order is that of the day, morning blue and golden, then evening golden and blue, as in
    // the header.
    for (const auto* o : {&blu.inizio_mattino, &blu.fine_mattino, &oro.inizio_mattino, &oro.fine_mattino,
                          &oro.inizio_sera, &oro.fine_sera, &blu.inizio_sera, &blu.fine_sera})
        c.push_back(ora(*o));
    // Each direction fills two columns, the degrees and the compass point, both empty when there
    // is no event.
    for (const auto* a : {&g.azimut_alba, &g.azimut_tramonto}) {
        c.push_back(*a ? decimale(**a, 1, Lettore::terminale) : std::string());
        c.push_back(*a ? std::string(punto_cardinale(**a)) : std::string());
    }
    c.push_back(decimale(g.altezza_mezzodi, 1, Lettore::terminale));
    c.push_back(g.ombra_mezzodi ? decimale(*g.ombra_mezzodi, 2, Lettore::terminale) : std::string());
    c.emplace_back(parola(g.piu_buio));
    c.emplace_back(parola(g.piu_chiaro));
    return c;
}

std::string lettura_sole(double ore, const PosizioneSole& p)
{
    // Held within 00:00 and 23:59: 23.995 hours round to 1440 minutes, which would read 24:00, and
    // are brought back to 1439. The bounds are long because lround returns a long and std::clamp
    // takes a single type.
    const long minuti = std::clamp(std::lround(ore * 60), 0L, 1439L);
    return "Alle " + testo_orologio(minuti / 60, minuti % 60) + " il Sole e' a " + gradi(p.altezza, Lettore::finestra)
           + " di altezza, azimut " + gradi(p.azimut, Lettore::finestra) + " (" + std::string(punto_cardinale(p.azimut))
           + ")";
}

}  // namespace almanacco
