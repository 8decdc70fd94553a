/*
 * Works out, for one site and date, when the Sun's centre crosses the twilight, blue hour and
 * golden hour limits, and turns the result into Italian words. The path starts from sunrise, noon
 * and sunset as eventi_sole gives them. Altitudes at the solar day's start, noon and end then show
 * which half holds a crossing, Newton's steps find its hour, and bands and light levels follow
 * from the crossings. A small Sole object carries date and site through these steps. The text
 * functions below work from the finished results and compute no astronomy.
 */
#include "crepuscoli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "radici.h"

namespace almanacco {

namespace {

constexpr double gradi = 3.14159265358979323846 / 180;
constexpr double limite_blu = -4;  // degrees: the blue hour below, the golden hour above
constexpr double limite_oro = 6;   // degrees: the golden hour's top

// The Sun of one date and site, at hours of the date.
class Sole {
public:
    Sole(const Data& data, const LuogoPreciso& luogo) : data_(data), luogo_(luogo) {}

    PosizioneSole a(double ore) const
    {
        // One hour goes through the batch function as spans of length one, over the argument and a
        // local.
        PosizioneSole p;
        posizioni_sole(data_, luogo_, std::span<const double>(&ore, 1), std::span<PosizioneSole>(&p, 1));
        return p;
    }

    // Rate of the altitude, degrees an hour, from the Earth's turning alone.
    double velocita(const PosizioneSole& p) const
    {
        // 15 is the Earth's turning in degrees an hour; the angles go in as radians. The daily
        // drift of the declination is left out, so this is an approximate slope for Newton's
        // steps, while the altitude they are matched against comes from the full position.
        return velocita_altezza(15, std::cos(luogo_.latitudine * gradi), p.declinazione * gradi,
                                p.angolo_orario * gradi, p.altezza * gradi);
    }

private:
    Data data_;
    LuogoPreciso luogo_;
};

// The hour in [a, b] at which the altitude crosses `soglia`, its differences
// from it at a and b of opposite signs: Newton's steps from the middle, the
// rate from the Earth's turning. Ends within a millisecond.
double passaggio_soglia(const Sole& sole, double soglia, double a, double fa, double b)
{
    // One millisecond written in hours, about 2.8e-7, because the root is sought in hours.
    constexpr double tolleranza = 1e-3 / 3600;
    const auto f = [&](double t) {
        const PosizioneSole p = sole.a(t);
        return ValoreEVelocita{p.altezza - soglia, sole.velocita(p)};
    };
    return radice_newton(f, a, fa, b, (a + b) / 2, tolleranza);
}

// The altitude at the solar day's start, true noon and end.
struct Tre {
    double prima, mezzodi, dopo;  // hours
    double h_prima, h_mezzodi, h_dopo;  // degrees
};

// The crossings of `soglia`: the altitude climbs from the day's start to true
// noon and falls after it, so each half holds at most one crossing; near the
// poles, where the change of declination in a day outweighs the turning of the
// Earth, a rising crossing may fall after noon or a setting one before. Which
// way a crossing goes is told by the side it leaves.
Passaggio passaggio(const Sole& sole, const Tre& t, double soglia)
{
    Passaggio p;
    // An altitude exactly on the limit counts as above, the same choice as the fa < 0 tests below,
    // so the flag and the crossings cannot disagree.
    p.sopra_a_mezzodi = t.h_mezzodi >= soglia;
    const auto meta = [&](double a, double ha, double b, double hb) {
        const double fa = ha - soglia, fb = hb - soglia;
        // Same side at both ends means no crossing in this half. With the limit at -6, a start at
        // -30 and a noon at 40 give -24 and 46: a rising crossing. Noon at 40 and an end at 5 give
        // 46 and 11: none.
        if ((fa < 0) == (fb < 0))
            return;
        const double ora = passaggio_soglia(sole, soglia, a, fa, b);
        if (fa < 0)
            p.salita = ora;
        else
            p.discesa = ora;
    };
    // Both halves share the noon altitude, so if each has a crossing the second leaves the side
    // the first arrived at and goes the other way. The second call therefore never overwrites what
    // the first stored.
    meta(t.prima, t.h_prima, t.mezzodi, t.h_mezzodi);
    meta(t.mezzodi, t.h_mezzodi, t.dopo, t.h_dopo);
    return p;
}

// The stretches of the solar day with the altitude between `basso` and `alto`,
// from the crossings of both limits.
std::vector<Fascia> fasce(const Sole& sole, const Tre& t, const Passaggio& pb, const Passaggio& pa, double basso,
                          double alto)
{
    // The day is cut at its ends, at noon and at the crossings of both limits. Between two
    // neighbouring cuts the altitude stays on one side of each limit, so a single sample in the
    // middle decides for the whole piece.
    std::vector<double> punti = {t.prima, t.mezzodi, t.dopo};
    std::vector<double> eventi;
    for (const Passaggio* p : {&pb, &pa})
        for (const auto& o : {p->salita, p->discesa})
            if (o)
                eventi.push_back(*o);
    punti.insert(punti.end(), eventi.begin(), eventi.end());
    std::sort(punti.begin(), punti.end());
    // A crossing that falls exactly on another cut would leave a piece of no length; equal hours
    // are merged first.
    punti.erase(std::unique(punti.begin(), punti.end()), punti.end());
    // Exact comparison of doubles works here because the cuts are unchanged copies of the values
    // in eventi.
    const auto evento = [&](double x) { return std::find(eventi.begin(), eventi.end(), x) != eventi.end(); };

    std::vector<Fascia> risultato;
    bool aperta = false;
    // For the blue hour with crossings at 6.0, 6.2, 17.8 and 18.0 and noon at 12, the cuts are 0,
    // 6.0, 6.2, 12, 17.8, 18.0 and 24. The pieces 6.0 to 6.2 and 17.8 to 18.0 are inside and give
    // two stretches. Adjoining pieces that are both inside stay one stretch, so the cut at noon
    // does not split it.
    for (std::size_t i = 0; i + 1 < punti.size(); ++i) {
        const double a = punti[i], b = punti[i + 1];
        const double h = sole.a((a + b) / 2).altezza;
        // The lower limit belongs to the band and the upper does not, so an altitude of exactly -4
        // is golden, not blue.
        const bool dentro = h >= basso && h < alto;
        if (dentro && !aperta) {
            Fascia f;
            f.inizio = a;
            f.inizio_evento = evento(a);
            risultato.push_back(f);
            aperta = true;
        }
        if (aperta && !dentro) {
            aperta = false;
            // The stretch ends where the first piece outside begins, hence a and not b.
            risultato.back().fine = a;
            risultato.back().fine_evento = evento(a);
        }
    }
    // No piece outside followed, so the band still holds when the solar day ends, and that end is
    // not a crossing.
    if (aperta) {
        risultato.back().fine = t.dopo;
        risultato.back().fine_evento = false;
    }
    // With noon at 12.2, a stretch from 6.5 to 7.0 is morning, one from 17.0 to 17.5 evening, and
    // one from 9.0 to 15.0 holds across noon.
    for (Fascia& f : risultato)
        f.parte = f.fine <= t.mezzodi ? Fascia::Parte::mattino
                  : f.inizio >= t.mezzodi ? Fascia::Parte::sera
                                          : Fascia::Parte::intera;
    return risultato;
}

// Fills the whole record of one day. The events in `e` must be those of the same date and site,
// since its noon fixes the solar day used for all the rest.
GiornoSole giorno(const Data& data, const LuogoPreciso& luogo, const EventiSole& e)
{
    const Sole sole(data, luogo);
    GiornoSole g;
    g.sole = e;
    // The bounds are not wrapped to 0 to 24: a noon at 11.8 gives a day from -0.2 to 23.8.
    g.inizio = e.mezzodi - 12;
    g.fine = e.mezzodi + 12;
    const PosizioneSole noon = sole.a(e.mezzodi);
    // The three altitudes are computed once here and serve all five limits.
    const Tre t{g.inizio, e.mezzodi, g.fine, sole.a(g.inizio).altezza, noon.altezza, sole.a(g.fine).altezza};

    for (Crepuscolo c : {Crepuscolo::civile, Crepuscolo::nautico, Crepuscolo::astronomico})
        g.crepuscoli[static_cast<std::size_t>(c)] = passaggio(sole, t, altezza_crepuscolo(c));
    const Passaggio blu = passaggio(sole, t, limite_blu);
    const Passaggio oro = passaggio(sole, t, limite_oro);
    // The civil crossings are reused as the blue hour's lower limit, and the -4 crossings serve
    // both bands, so where blue meets golden the two share the very same hour.
    g.ore_blu = fasce(sole, t, g.crepuscoli[0], blu, altezza_crepuscolo(Crepuscolo::civile), limite_blu);
    g.ore_doro = fasce(sole, t, blu, oro, limite_blu, limite_oro);

    if (e.alba)
        g.azimut_alba = sole.a(*e.alba).azimut;
    if (e.tramonto)
        g.azimut_tramonto = sole.a(*e.tramonto).azimut;
    g.altezza_mezzodi = noon.altezza;
    g.azimut_mezzodi = noon.azimut;
    // At or below the horizon there is no shadow, and an altitude of zero would divide by zero. At
    // 45 degrees the shadow is 1 m, at 30 about 1.73 m.
    if (noon.altezza > 0)
        g.ombra_mezzodi = 1 / std::tan(noon.altezza * gradi);
    g.altezza_minima = std::min(t.h_prima, t.h_dopo);

    using T = Passaggio::Tipo;
    const auto tipo = [&](Crepuscolo c) { return g.crepuscoli[static_cast<std::size_t>(c)].tipo(); };
    // The tests run from the lightest level down, and the order matters: a Sun that never goes
    // below -6 never goes below -12 either. With a lowest altitude of -10, the civil limit is
    // crossed and the nautical one is not, which gives Livello::nautico.
    if (e.tipo() == EventiSole::Tipo::giorno_polare)
        g.piu_buio = Livello::giorno;
    else if (tipo(Crepuscolo::civile) == T::sempre_sopra)
        g.piu_buio = Livello::civile;
    else if (tipo(Crepuscolo::nautico) == T::sempre_sopra)
        g.piu_buio = Livello::nautico;
    else if (tipo(Crepuscolo::astronomico) == T::sempre_sopra)
        g.piu_buio = Livello::astronomico;
    else
        g.piu_buio = Livello::notte;
    // The mirror of the chain above: the first limit that the Sun is not below all day names the
    // brightest band. In a polar night with noon at -8, civil is sempre_sotto and nautical is not,
    // so the level is nautico.
    if (e.tipo() != EventiSole::Tipo::notte_polare)
        g.piu_chiaro = Livello::giorno;
    else if (tipo(Crepuscolo::civile) != T::sempre_sotto)
        g.piu_chiaro = Livello::civile;
    else if (tipo(Crepuscolo::nautico) != T::sempre_sotto)
        g.piu_chiaro = Livello::nautico;
    else if (tipo(Crepuscolo::astronomico) != T::sempre_sotto)
        g.piu_chiaro = Livello::astronomico;
    else
        g.piu_chiaro = Livello::notte;
    return g;
}

// "-6°" and the like.
std::string gradi_testo(Crepuscolo c)
{
    // These figures repeat altezza_crepuscolo as text, and testo_luce has them inside its
    // sentences; a changed limit has to be changed in all three places.
    switch (c) {
    case Crepuscolo::civile:
        return "-6°";
    case Crepuscolo::nautico:
        return "-12°";
    case Crepuscolo::astronomico:
        return "-18°";
    }
    return {};
}

std::string nome_crepuscolo(Crepuscolo c)
{
    switch (c) {
    case Crepuscolo::civile:
        return "civile";
    case Crepuscolo::nautico:
        return "nautico";
    case Crepuscolo::astronomico:
        return "astronomico";
    }
    return {};
}

}  // namespace

double altezza_crepuscolo(Crepuscolo c)
{
    switch (c) {
    case Crepuscolo::civile:
        return -6;
    case Crepuscolo::nautico:
        return -12;
    case Crepuscolo::astronomico:
        return -18;
    }
    // Reached only by a value outside the enumerators, which is treated as civil.
    return -6;
}

Passaggio::Tipo Passaggio::tipo() const
{
    // Both crossings give normale whichever comes first in the day.
    if (salita && discesa)
        return Tipo::normale;
    if (salita)
        return Tipo::solo_salita;
    if (discesa)
        return Tipo::solo_discesa;
    // Without a crossing the Sun keeps to one side of the limit all day, so its side at noon
    // settles the kind.
    return sopra_a_mezzodi ? Tipo::sempre_sopra : Tipo::sempre_sotto;
}

std::vector<GiornoSole> giorni_sole(const Data& primo, int giorni, const LuogoPreciso& luogo)
{
    std::vector<GiornoSole> risultato;
    if (giorni <= 0)
        return risultato;
    // The events of all the days come from one call; the loop pairs entry i with the date i days
    // after `primo`, so it relies on one entry a day, in order.
    const std::vector<EventiSole> eventi = eventi_sole(primo, giorni, luogo);
    risultato.reserve(eventi.size());
    for (int i = 0; i < giorni; ++i)
        risultato.push_back(giorno(aggiungi_giorni(primo, i), luogo, eventi[static_cast<std::size_t>(i)]));
    return risultato;
}

GiornoSole giorno_sole(const Data& data, const LuogoPreciso& luogo)
{
    return giorno(data, luogo, eventi_sole(data, luogo));
}

PosizioneSole posizione_sole(const Data& data, double ore, const LuogoPreciso& luogo)
{
    return Sole(data, luogo).a(ore);
}

std::vector<PuntoCurva> curva_sole(const Data& data, const LuogoPreciso& luogo, int per_ora)
{
    // Zero or a negative number would give no usable step; it becomes 1, which yields 25 points.
    per_ora = std::max(per_ora, 1);
    // The extra point is 24:00 itself: 4 points an hour make 97.
    const std::size_t n = static_cast<std::size_t>(24 * per_ora + 1);
    std::vector<double> ore(n);
    for (std::size_t i = 0; i < n; ++i)
        ore[i] = static_cast<double>(i) / per_ora;
    std::vector<PosizioneSole> posti(n);
    posizioni_sole(data, luogo, ore, posti);
    std::vector<PuntoCurva> curva(n);
    for (std::size_t i = 0; i < n; ++i)
        curva[i] = PuntoCurva{ore[i], posti[i]};
    return curva;
}

std::string_view punto_cardinale(double azimut)
{
    static constexpr std::string_view punti[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                   "S", "SSO", "SO", "OSO", "O", "ONO", "NO", "NNO"};
    // NaN or infinity cannot be converted to an index, so north stands in for them.
    if (!std::isfinite(azimut))
        return punti[0];
    // fmod keeps the sign of its argument: -90 stays -90 and becomes 270 below, which is "O".
    double a = std::fmod(azimut, 360.0);
    if (a < 0)
        a += 360;
    // Half a sector is added so that each name is centred on its direction. 101.25 gives 5, "ESE";
    // 350 gives 16, which the remainder brings back to 0, "N".
    const int i = static_cast<int>(std::floor((a + 11.25) / 22.5)) % 16;
    return punti[i];
}

std::vector<Evento> eventi_ordinati(const GiornoSole& g)
{
    std::vector<Evento> v;
    const auto metti = [&](TipoEvento t, const std::optional<double>& o) {
        if (o)
            v.push_back(Evento{t, *o});
    };
    // The events go in following the order of TipoEvento, and the stable sort keeps that order
    // between equal hours. An ordinary sort would not promise it.
    metti(TipoEvento::inizio_astronomico, g.crepuscoli[2].salita);
    metti(TipoEvento::inizio_nautico, g.crepuscoli[1].salita);
    metti(TipoEvento::inizio_civile, g.crepuscoli[0].salita);
    metti(TipoEvento::alba, g.sole.alba);
    // Noon is a plain number, not an optional, so the list holds at least this event.
    metti(TipoEvento::mezzodi, g.sole.mezzodi);
    metti(TipoEvento::tramonto, g.sole.tramonto);
    metti(TipoEvento::fine_civile, g.crepuscoli[0].discesa);
    metti(TipoEvento::fine_nautico, g.crepuscoli[1].discesa);
    metti(TipoEvento::fine_astronomico, g.crepuscoli[2].discesa);
    std::stable_sort(v.begin(), v.end(), [](const Evento& a, const Evento& b) { return a.ore < b.ore; });
    return v;
}

std::string_view nome_parte(Fascia::Parte p)
{
    switch (p) {
    case Fascia::Parte::mattino:
        return "mattino";
    case Fascia::Parte::sera:
        return "sera";
    case Fascia::Parte::intera:
        return "tutto il giorno";
    }
    return "";
}

std::string_view nome_evento(TipoEvento t)
{
    switch (t) {
    case TipoEvento::inizio_astronomico:
        return "Inizio crepuscolo astronomico";
    case TipoEvento::inizio_nautico:
        return "Inizio crepuscolo nautico";
    case TipoEvento::inizio_civile:
        return "Inizio crepuscolo civile";
    case TipoEvento::alba:
        return "Alba";
    case TipoEvento::mezzodi:
        return "Mezzogiorno vero";
    case TipoEvento::tramonto:
        return "Tramonto";
    case TipoEvento::fine_civile:
        return "Fine crepuscolo civile";
    case TipoEvento::fine_nautico:
        return "Fine crepuscolo nautico";
    case TipoEvento::fine_astronomico:
        return "Fine crepuscolo astronomico";
    }
    return {};
}

std::string testo_luce(Livello piu_buio, Livello piu_chiaro)
{
    // The night and day sentences are chosen independently, and each stays empty in the ordinary
    // case.
    std::string notte;
    switch (piu_buio) {
    case Livello::notte:
        break;
    case Livello::astronomico:
        notte = "Notte senza buio astronomico: il Sole non scende sotto -18°.";
        break;
    case Livello::nautico:
        notte = "Crepuscolo nautico per tutta la notte: il Sole non scende sotto -12°.";
        break;
    case Livello::civile:
        notte = "Crepuscolo civile per tutta la notte (notte bianca): il Sole non scende sotto -6°.";
        break;
    case Livello::giorno:
        notte = "Giorno polare: il Sole non tramonta.";
        break;
    }
    std::string giorno;
    switch (piu_chiaro) {
    case Livello::giorno:
        break;
    case Livello::civile:
        giorno = "Notte polare: il Sole non sorge, ma sale sopra -6° (crepuscolo civile).";
        break;
    case Livello::nautico:
        giorno = "Notte polare: il Sole non sale sopra -6° (solo crepuscolo nautico).";
        break;
    case Livello::astronomico:
        giorno = "Notte polare: il Sole non sale sopra -12° (solo crepuscolo astronomico).";
        break;
    case Livello::notte:
        giorno = "Notte polare: il Sole non sale sopra -18°, buio per tutto il giorno.";
        break;
    }
    // With one sentence empty, joining gives the other alone, or nothing for an ordinary day. With
    // both, as in a polar night that reaches -6 at noon and stays above -12, the polar night comes
    // first.
    if (notte.empty() || giorno.empty())
        return notte + giorno;
    return giorno + " " + notte;
}

std::string testo_crepuscolo(Crepuscolo c, Passaggio::Tipo t)
{
    const std::string nome = "Il crepuscolo " + nome_crepuscolo(c);
    const std::string limite = gradi_testo(c);
    switch (t) {
    // A twilight with both dawn and dusk needs no explanation and falls through to the empty text.
    case Passaggio::Tipo::normale:
        break;
    case Passaggio::Tipo::solo_salita:
        return "Il Sole sale sopra " + limite + " e vi resta fino alla fine del giorno: nessuna fine del crepuscolo " +
               nome_crepuscolo(c) + ".";
    case Passaggio::Tipo::solo_discesa:
        return "Il Sole, sopra " + limite + " dall'inizio del giorno, scende sotto: nessun inizio del crepuscolo " +
               nome_crepuscolo(c) + ".";
    case Passaggio::Tipo::sempre_sopra:
        return nome + " dura tutta la notte: il Sole non scende sotto " + limite + ".";
    case Passaggio::Tipo::sempre_sotto:
        return nome + " non inizia: il Sole non sale sopra " + limite + ".";
    }
    return {};
}

std::string_view parola(Livello l)
{
    switch (l) {
    case Livello::notte:
        return "notte";
    case Livello::astronomico:
        return "astronomico";
    case Livello::nautico:
        return "nautico";
    case Livello::civile:
        return "civile";
    case Livello::giorno:
        return "giorno";
    }
    return {};
}

std::string_view parola(Passaggio::Tipo t)
{
    switch (t) {
    case Passaggio::Tipo::normale:
        return "normale";
    case Passaggio::Tipo::solo_salita:
        return "solo_salita";
    case Passaggio::Tipo::solo_discesa:
        return "solo_discesa";
    case Passaggio::Tipo::sempre_sopra:
        return "sempre_sopra";
    case Passaggio::Tipo::sempre_sotto:
        return "sempre_sotto";
    }
    return {};
}

// Differs from nome_parte in the last case: "intera" is a single word for scripts, "tutto il
// giorno" is for readers.
std::string_view parola(Fascia::Parte p)
{
    switch (p) {
    case Fascia::Parte::mattino:
        return "mattino";
    case Fascia::Parte::sera:
        return "sera";
    case Fascia::Parte::intera:
        return "intera";
    }
    return {};
}

}  // namespace almanacco
