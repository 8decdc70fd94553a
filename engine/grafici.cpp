#include "grafici.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "orario.h"

namespace almanacco {

Banda banda_di(double altezza)
{
    if (altezza < -18)
        return Banda::notte;
    if (altezza < -12)
        return Banda::astronomico;
    if (altezza < -6)
        return Banda::nautico;
    if (altezza < limite_alba)
        return Banda::civile;
    return Banda::giorno;
}

// ---------------------------------------------------------------- the year chart

std::vector<std::optional<float>> punti_curva(const AnnoDelSole& anno, Curva curva)
{
    std::vector<std::optional<float>> v;
    v.reserve(anno.giorni.size());
    for (const GiornoAnno& g : anno.giorni) {
        switch (curva) {
        case Curva::alba:
            v.push_back(g.alba());
            break;
        case Curva::mezzodi:
            v.push_back(g.tempi ? std::optional<float>(g.tempi->mezzodi) : std::nullopt);
            break;
        case Curva::tramonto:
            v.push_back(g.tramonto());
            break;
        case Curva::durata:
            v.push_back(g.tempi ? std::optional<float>(g.tempi->durata) : std::nullopt);
            break;
        }
    }
    return v;
}

namespace {

// The stretch of the solar day with the Sun above a limit, from its rising
// through it to its setting; where the limit is not crossed the stretch runs
// to the solar day's end, or is empty at noon.
struct Sopra {
    double da, a;
};
Sopra sopra(double mezzodi, const std::optional<double>& salita, const std::optional<double>& discesa,
            bool sopra_a_mezzodi)
{
    constexpr double infinito = std::numeric_limits<double>::infinity();
    if (!salita && !discesa)
        return sopra_a_mezzodi ? Sopra{-infinito, infinito} : Sopra{mezzodi, mezzodi};
    return Sopra{salita ? *salita : -infinito, discesa ? *discesa : infinito};
}

// Sunrise's limit: the day's own sunrise and sunset.
Sopra sopra_orizzonte(const GiornoSole& g)
{
    const auto alba = g.sole.alba ? std::optional<double>(*g.sole.alba) : std::nullopt;
    const auto tramonto = g.sole.tramonto ? std::optional<double>(*g.sole.tramonto) : std::nullopt;
    return sopra(g.sole.mezzodi, alba, tramonto, g.piu_chiaro == Livello::giorno);
}

}  // namespace

std::optional<std::pair<double, double>> luce_giorno(const GiornoSole& g, bool legale)
{
    const Sopra s = sopra_orizzonte(g);
    const double ora = legale ? 1.0 : 0.0;
    if (s.a <= s.da)
        return std::nullopt;
    return std::pair{s.da + ora, s.a + ora};
}

std::vector<TrattoBanda> bande_giorno(const GiornoSole& g, bool legale)
{
    constexpr double infinito = std::numeric_limits<double>::infinity();
    // The stretch of the solar day with the centre above each limit: sunrise
    // and sunset's, -6, -12, -18.
    std::array<Sopra, 4> s{};
    s[0] = sopra_orizzonte(g);
    for (int c = 0; c < 3; ++c) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
        s[static_cast<size_t>(c + 1)] = sopra(g.sole.mezzodi, p.salita, p.discesa, p.sopra_a_mezzodi);
    }
    const double ora = legale ? 1.0 : 0.0;
    std::vector<TrattoBanda> v;
    const auto aggiungi = [&](Banda b, double da, double a) {
        if (a > da)
            v.push_back({b, da + ora, a + ora});
    };
    // Night: outside the stretch above -18.
    aggiungi(Banda::notte, -infinito, s[3].da);
    aggiungi(Banda::notte, s[3].a, infinito);
    // Each twilight: above its own limit, below the next one up.
    const Banda bande[3] = {Banda::civile, Banda::nautico, Banda::astronomico};
    for (int k = 1; k <= 3; ++k) {
        const Sopra& fuori = s[static_cast<size_t>(k)];
        const Sopra& dentro = s[static_cast<size_t>(k - 1)];
        if (dentro.a <= dentro.da) {
            aggiungi(bande[k - 1], fuori.da, fuori.a);  // never above the next limit up: one stretch
        } else {
            aggiungi(bande[k - 1], fuori.da, dentro.da);
            aggiungi(bande[k - 1], dentro.a, fuori.a);
        }
    }
    return v;
}

// ---------------------------------------------------------------- the day picture

namespace {

constexpr int punti_per_ora = 12;  // a point every five minutes

// The limits between the bands, and of the blue hour (-6 to -4) and the
// golden hour (-4 to +6).
constexpr std::array<double, 6> limiti{-18, -12, -6, -4, limite_alba, 6};

// The sub-intervals of the day between crossings of the limits, each with the
// altitude at its middle.
template <typename F>
void per_tratti(const GiornoDelSole& d, F&& tratto)
{
    for (size_t i = 0; i + 1 < d.curva.size(); ++i) {
        const double t0 = d.curva[i].ore, t1 = d.curva[i + 1].ore;
        const double a0 = d.curva[i].posizione.altezza, a1 = d.curva[i + 1].posizione.altezza;
        std::array<double, limiti.size() + 2> tagli{};
        size_t n = 0;
        tagli[n++] = t0;
        for (double l : limiti)
            if ((a0 - l) * (a1 - l) < 0)
                tagli[n++] = t0 + (t1 - t0) * (l - a0) / (a1 - a0);
        tagli[n++] = t1;
        // A handful of cuts: put in order by insertion.
        for (size_t a = 1; a < n; ++a)
            for (size_t b = a; b > 0 && tagli[b - 1] > tagli[b]; --b)
                std::swap(tagli[b - 1], tagli[b]);
        for (size_t k = 0; k + 1 < n; ++k) {
            const double m = (tagli[k] + tagli[k + 1]) / 2;
            tratto(tagli[k], tagli[k + 1], a0 + (a1 - a0) * (m - t0) / (t1 - t0));
        }
    }
}

}  // namespace

GiornoDelSole giorno_del_sole(const Data& data, const LuogoPreciso& luogo, bool con_legale,
                              const StoriaLegale& storia, const std::optional<AdessoUtc>& adesso)
{
    return giorno_del_sole(data, luogo, orologio_giorno(data, con_legale, storia), con_legale, adesso);
}

GiornoDelSole giorno_del_sole(const Data& data, const LuogoPreciso& luogo, const OrologioGiorno& orologio,
                              bool con_legale, const std::optional<AdessoUtc>& adesso)
{
    GiornoDelSole d;
    d.data = data;
    d.luogo = luogo;
    d.con_legale = con_legale;
    d.orologio = orologio;
    d.scarto = orologio.legale ? orologio.ora_estiva : 0.0;
    d.giorno = giorno_sole(data, luogo);
    // The curve on the clock's 24 hours: standard time runs an hour behind it
    // under summer time.
    std::vector<double> ore(24 * punti_per_ora + 1);
    for (size_t i = 0; i < ore.size(); ++i)
        ore[i] = static_cast<double>(i) / punti_per_ora - d.scarto;
    std::vector<PosizioneSole> posti(ore.size());
    posizioni_sole(data, luogo, ore, posti);
    d.curva.resize(ore.size());
    for (size_t i = 0; i < ore.size(); ++i)
        d.curva[i] = PuntoCurva{static_cast<double>(i) / punti_per_ora, posti[i]};
    if (adesso) {
        // The clock of the zone, not the computer's: the Sun now at the site.
        double ore_zona = adesso->ore + luogo.fuso + d.scarto;
        // A zone whose date is not the computer's: no Sun now.
        ore_zona += 24.0 * static_cast<double>(giorni_fra(data, adesso->data));
        if (ore_zona >= 0 && ore_zona <= 24)
            d.adesso = ore_zona;
    }
    return d;
}

double altezza_a(const GiornoDelSole& d, double ore)
{
    if (d.curva.empty())
        return 0;
    const double pos = std::clamp(ore, 0.0, 24.0) * punti_per_ora;
    const size_t i = std::min(static_cast<size_t>(pos), d.curva.size() - 2);
    const double f = pos - static_cast<double>(i);
    return d.curva[i].posizione.altezza * (1 - f) + d.curva[i + 1].posizione.altezza * f;
}

CieloDelGiorno cielo_del_giorno(const GiornoDelSole& d)
{
    CieloDelGiorno v;
    // A stretch of one band is made once, from its first cut to its last.
    struct Tratto {
        double da = 0, a = 0;
        int tipo = -1;
    };
    Tratto banda, ora;  // ora.tipo: 0 neither hour, 1 the blue, 2 the golden
    const auto chiudi_banda = [&] {
        if (banda.tipo >= 0)
            v.cielo.push_back({static_cast<Banda>(banda.tipo), banda.da, banda.a});
    };
    const auto chiudi_ora = [&] {
        if (ora.tipo > 0)
            v.ore.push_back({ora.tipo == 2, ora.da, ora.a});
    };
    per_tratti(d, [&](double t0, double t1, double altezza) {
        const int b = static_cast<int>(banda_di(altezza));
        if (b != banda.tipo) {
            chiudi_banda();
            banda = {t0, t1, b};
        }
        banda.a = t1;
        const int o = altezza > -6 && altezza < -4 ? 1 : (altezza >= -4 && altezza < 6 ? 2 : 0);
        if (o != ora.tipo) {
            chiudi_ora();
            ora = {t0, t1, o};
        }
        ora.a = t1;
    });
    chiudi_banda();
    chiudi_ora();
    return v;
}

// ---------------------------------------------------------------- the Moon on the day picture

namespace {

constexpr int punti_luna_per_ora = 6;  // a point every ten minutes, and the events'

}  // namespace

GiornoDellaLuna giorno_della_luna(const GiornoDelSole& sole, const GiornoLuna& g)
{
    GiornoDellaLuna l;
    l.giorno = g;
    // The events within the picture's 24 hours, in order of time.
    const auto aggiungi = [&](TipoEventoLuna tipo, const std::optional<double>& ore) {
        if (ore && *ore + sole.scarto >= 0 && *ore + sole.scarto <= 24)
            l.eventi.push_back({tipo, *ore, *ore + sole.scarto, 0});
    };
    aggiungi(TipoEventoLuna::sorge, g.sorge);
    aggiungi(TipoEventoLuna::sorge, g.sorge_ancora);
    aggiungi(TipoEventoLuna::culmina, g.culmina);
    aggiungi(TipoEventoLuna::tramonta, g.tramonta);
    aggiungi(TipoEventoLuna::tramonta, g.tramonta_ancora);
    std::sort(l.eventi.begin(), l.eventi.end(),
              [](const EventoLuna& a, const EventoLuna& b) { return a.orologio < b.orologio; });

    // The regular points and the events' merged in order, on the clock.
    std::vector<double> orologio;
    orologio.reserve(24 * punti_luna_per_ora + 1 + l.eventi.size());
    size_t e = 0;
    for (int i = 0; i <= 24 * punti_luna_per_ora; ++i) {
        const double t = static_cast<double>(i) / punti_luna_per_ora;
        for (; e < l.eventi.size() && l.eventi[e].orologio <= t; ++e)
            if (l.eventi[e].orologio < t && (orologio.empty() || l.eventi[e].orologio > orologio.back()))
                orologio.push_back(l.eventi[e].orologio);
        orologio.push_back(t);
    }
    std::vector<double> ore(orologio.size());
    for (size_t i = 0; i < ore.size(); ++i)
        ore[i] = orologio[i] - sole.scarto;
    std::vector<PosizioneLuna> posti(ore.size());
    posizioni_luna(sole.data, sole.luogo, ore, posti);
    l.curva.resize(ore.size());
    for (size_t i = 0; i < ore.size(); ++i)
        l.curva[i] = PuntoCurvaLuna{orologio[i], posti[i]};
    for (EventoLuna& ev : l.eventi)
        ev.altezza = altezza_luna_a(l, ev.orologio);
    return l;
}

double altezza_luna_a(const GiornoDellaLuna& l, double ore)
{
    if (l.curva.empty())
        return 0;
    if (l.curva.size() == 1 || ore <= l.curva.front().ore)
        return l.curva.front().posizione.altezza;
    if (ore >= l.curva.back().ore)
        return l.curva.back().posizione.altezza;
    // The points are not evenly spaced (the events are among them).
    const auto dopo = std::upper_bound(l.curva.begin(), l.curva.end(), ore,
                                       [](double t, const PuntoCurvaLuna& p) { return t < p.ore; });
    const PuntoCurvaLuna& b = *dopo;
    const PuntoCurvaLuna& a = *(dopo - 1);
    const double f = b.ore > a.ore ? (ore - a.ore) / (b.ore - a.ore) : 0;
    return a.posizione.altezza * (1 - f) + b.posizione.altezza * f;
}

}  // namespace almanacco
