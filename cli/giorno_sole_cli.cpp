/*
 * Writes a day's twilight data as aligned text or as JSON, and supplies the helpers for rows,
 * dates and clock times that the Moon's output and the command line use too. Hours from the
 * precise computation pass through OrologioGiorno, which gives back both the minute and the date
 * it falls on; the JSON carries the two together. A missing hour becomes null at that one point,
 * so callers pass optionals on without testing them.
 */
#include "giorno_sole_cli.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

#include "testi_giorno.h"

namespace almanacco {

void scrivi_righe(const std::vector<RigaGiorno>& righe, std::ostream& out)
{
    // The first pass finds the longest name, the second pads to it plus two blanks. With names of
    // 5 and 9 bytes the short one gets 9 + 2 - 5 = 6 blanks. The unsigned subtraction cannot wrap,
    // since no name is longer than larghezza.
    size_t larghezza = 0;
    for (const RigaGiorno& r : righe)
        larghezza = std::max(larghezza, r.nome.size());
    out << '\n';
    for (const RigaGiorno& r : righe)
        out << r.nome << std::string(larghezza + 2 - r.nome.size(), ' ') << r.valore << '\n';
}

void scrivi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio, std::ostream& out)
{
    scrivi_righe(righe_crepuscoli(g, orologio), out);
    for (const std::string& n : note_crepuscoli(g))
        out << n << '\n';
}

std::string data_iso(const Data& d)
{
    char spazio[32];
    // The casts give %d the int it requires, whatever the width of the fields of Data. Zero
    // padding keeps the texts in date order when sorted.
    std::snprintf(spazio, sizeof spazio, "%04d-%02d-%02d", static_cast<int>(d.anno), static_cast<int>(d.mese),
                  static_cast<int>(d.giorno));
    return spazio;
}

ValoreJson orario_json(const Data& giorno, int minuti)
{
    // Minutes count from midnight of `giorno`: 1085 splits into 18 and 5. The caller must already
    // have moved a time past midnight to its own date.
    return ValoreJson::oggetto()
        .campo("ora", ValoreJson::testo(testo_orologio(minuti / 60, minuti % 60)))
        .campo("data", ValoreJson::testo(data_iso(giorno)));
}

ValoreJson orario_json(const OrologioGiorno& orologio, const std::optional<double>& ore)
{
    if (!ore)
        return ValoreJson();
    // The date comes from the clock and not from the day asked for, because an evening event can
    // fall after midnight.
    const OrarioLocale o = orologio.orario(*ore);
    return orario_json(o.giorno, o.minuti);
}

ValoreJson crepuscoli_json(const GiornoSole& g, const OrologioGiorno& orologio)
{
    const auto ora = [&](const std::optional<double>& ore) { return orario_json(orologio, ore); };
    ValoreJson r = ValoreJson::oggetto();
    for (Crepuscolo c : {Crepuscolo::civile, Crepuscolo::nautico, Crepuscolo::astronomico}) {
        // The enumerator is the index, so g.crepuscoli must stay in the order of Crepuscolo.
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
        r.campo(nome_crepuscolo(c), ValoreJson::oggetto()
                                        .campo("tipo", ValoreJson::testo(parola(p.tipo())))
                                        .campo("inizio", ora(p.salita))
                                        .campo("fine", ora(p.discesa)));
    }
    // A band's limits hold numbers even when nothing happens there; the flags tell, and a limit
    // that is no event is written as null.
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
    // The number and the compass word come from the same optional, so they are null together.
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
