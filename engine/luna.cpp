#include "luna.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "orario.h"
#include "posti.h"
#include "radici.h"

namespace almanacco {

namespace {

using posti::delta_t_giorni;
using posti::lunghezza;
using posti::scalare;
using posti::EquatoreDiData;
using posti::mezzanotte;

constexpr double rifrazione = 34.0 / 60.0 * ERFA_DD2R;  // standard refraction at the horizon, radians
constexpr double raggio_luna = 1737.4e3;                 // metres, the IAU mean lunar radius
constexpr double secondo = 1.0 / ERFA_DAYSEC;            // days
constexpr double precisione = 1e-3 * secondo;            // the searches end within a millisecond
constexpr double mese_sinodico = 29.530588861;           // days, mean
constexpr double moto_medio = 360 / mese_sinodico;       // degrees a day of the elongation, mean

// The Moon's place from eraMoon98 (some 4 us) is computed at fixed instants,
// the nodes, every 12 hours of TT with its velocity, and a cubic Hermite runs
// between two nodes. The Moon turns 6.6 degrees about the Earth in 12 hours:
// the cubic stays within 0.2 arcsecond of the theory's own place (a hundredth
// of a second in the times of moonrise and moonset), and a day of the Moon
// costs two calls of the theory, shared with the next day.
constexpr double passo_luna = 0.5;  // days

// The Moon from the Earth's centre, geometric: au and au a day, on the axes
// of the GCRS.
struct NodoLuna {
    double p[3];
    double v[3];
};

NodoLuna nodo_luna(double tt)
{
    double pv[2][3];
    eraMoon98(ERFA_DJ00, tt, pv);
    NodoLuna n;
    for (int i = 0; i < 3; ++i) {
        n.p[i] = pv[0][i];
        n.v[i] = pv[1][i];
    }
    return n;
}

// The geometric place and velocity at an instant of TT, from the nodes.
NodoLuna luna_geometrica(double tt)
{
    const double x = tt / passo_luna;
    const long k = static_cast<long>(std::floor(x));
    const double u = x - static_cast<double>(k);
    const NodoLuna a = posti::nodo<NodoLuna, nodo_luna>(k, passo_luna);
    const NodoLuna b = posti::nodo<NodoLuna, nodo_luna>(k + 1, passo_luna);
    const double h00 = (1 + 2 * u) * (1 - u) * (1 - u), h10 = u * (1 - u) * (1 - u) * passo_luna;
    const double h01 = u * u * (3 - 2 * u), h11 = u * u * (u - 1) * passo_luna;
    // The same weights' rates, per day.
    const double d00 = 6 * u * (u - 1) / passo_luna, d10 = (1 - u) * (1 - 3 * u);
    const double d01 = -d00, d11 = u * (3 * u - 2);
    NodoLuna n;
    for (int i = 0; i < 3; ++i) {
        n.p[i] = h00 * a.p[i] + h10 * a.v[i] + h01 * b.p[i] + h11 * b.v[i];
        n.v[i] = d00 * a.p[i] + d10 * a.v[i] + d01 * b.p[i] + d11 * b.v[i];
    }
    return n;
}

// The Moon's apparent place from the Earth's centre: where it was a light
// time ago (1.3 s, 0.7 arcsecond), on the true equator and equinox of date,
// au; the annual aberration does not enter, the Earth and the Moon sharing
// their motion about the Sun. With the equator of date that carries it.
struct PostoLuna {
    double p[3];
    EquatoreDiData equatore;
};

PostoLuna posto_luna(double tt)
{
    const NodoLuna g = luna_geometrica(tt);
    const double luce = lunghezza(g.p) * ERFA_AULT * secondo;  // days
    double q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = g.p[i] - g.v[i] * luce;
    PostoLuna posto{{0, 0, 0}, posti::equatore_di_data(tt)};
    eraRxp(posto.equatore.rbpn, q, posto.p);
    return posto;
}

// Longitude on the true ecliptic of date of a place on the true equator of
// date, radians.
double longitudine(const double p[3], double obliquita)
{
    return std::atan2(p[1] * std::cos(obliquita) + p[2] * std::sin(obliquita), p[0]);
}

// The Moon and the Sun from the Earth's centre at one instant of TT.
struct Coppia {
    PostoLuna luna;
    posti::PostoSole sole;

    explicit Coppia(double tt) : luna(posto_luna(tt)), sole(posti::posto_sole(tt)) {}

    // Degrees, 0 to 360.
    double elongazione() const
    {
        const double e = luna.equatore.obliquita;
        return eraAnp(longitudine(luna.p, e) - longitudine(sole.p, e)) / ERFA_DD2R;
    }

    double illuminata() const
    {
        const double verso_sole[3] = {sole.p[0] - luna.p[0], sole.p[1] - luna.p[1], sole.p[2] - luna.p[2]};
        const double verso_terra[3] = {-luna.p[0], -luna.p[1], -luna.p[2]};
        const double c = scalare(verso_sole, verso_terra) / (lunghezza(verso_sole) * lunghezza(verso_terra));
        return (1 + c) / 2;
    }
};

double elongazione(double tt) { return Coppia(tt).elongazione(); }

// The elongation's distance from `gradi`, -180 to 180 degrees: its zero is the
// instant the elongation passes `gradi`, the elongation always growing.
double oltre(double tt, double gradi)
{
    return std::remainder(elongazione(tt) - gradi, 360.0);
}

// The instant of TT nearest to `stima` when the elongation passes `gradi`
// (the nearest by a good margin: the stima within a week of it). Steps at the
// mean rate bring the elongation within 3 degrees (its rate stays between 10
// and 15.5 degrees a day), which brackets the instant within 0.3 days.
double passaggio(double stima, double gradi)
{
    double t = stima;
    double g = oltre(t, gradi);
    for (int n = 0; n < 20 && std::fabs(g) > 3; ++n) {
        t -= g / moto_medio;
        g = oltre(t, gradi);
    }
    const double a = t - 0.3, b = t + 0.3;
    const auto f = [gradi](double x) { return oltre(x, gradi); };
    return radice(f, a, f(a), b, f(b), precisione);
}

// The new moon of lunation k (0: the one of 6 January 2000), days of TT:
// searched from the mean new moon (J. Meeus, "Astronomical Algorithms", 49.1),
// which the true one follows within some 15 hours. The last few found are
// kept on the thread: the days of a month share them, and the same lunation
// always gives the same instant.
double luna_nuova(long k)
{
    thread_local std::array<std::optional<std::pair<long, double>>, 4> tenute{};
    thread_local std::size_t prossima = 0;
    for (const auto& t : tenute)
        if (t && t->first == k)
            return t->second;
    const double n = passaggio(5.09766 + mese_sinodico * static_cast<double>(k), 0);
    tenute[prossima] = std::pair{k, n};
    prossima = (prossima + 1) % tenute.size();
    return n;
}

// The last new moon at or before an instant of TT.
double ultima_luna_nuova(double tt)
{
    long k = static_cast<long>(std::floor((tt - 5.09766) / mese_sinodico));
    while (luna_nuova(k) > tt)
        --k;
    while (luna_nuova(k + 1) <= tt)
        ++k;
    return luna_nuova(k);
}

// Rate of the geometric distance between the centres, au a day.
double moto_radiale(double tt)
{
    const NodoLuna g = luna_geometrica(tt);
    return scalare(g.p, g.v) / lunghezza(g.p);
}

// The principal phase within [t0, t1) (TT), when there is one: the
// elongation crosses a multiple of 90 degrees (never two in a day).
std::optional<std::pair<FasePrincipale, double>> fase_fra(double t0, double t1)
{
    const int q0 = static_cast<int>(elongazione(t0) / 90) % 4;
    const int q1 = static_cast<int>(elongazione(t1) / 90) % 4;
    if (q0 == q1)
        return std::nullopt;
    const double gradi = 90.0 * q1;
    const auto f = [gradi](double x) { return oltre(x, gradi); };
    const double t = radice(f, t0, f(t0), t1, f(t1), precisione);
    if (t >= t1)
        return std::nullopt;
    return std::pair{static_cast<FasePrincipale>(q1), t};
}

// The perigee or apogee within [t0, t1) (TT): the distance's rate changes sign.
std::optional<IstanteApside> apside_fra(double t0, double t1)
{
    const double v0 = moto_radiale(t0), v1 = moto_radiale(t1);
    if ((v0 < 0) == (v1 < 0))
        return std::nullopt;
    const double t = radice(moto_radiale, t0, v0, t1, v1, precisione);
    if (t >= t1)
        return std::nullopt;
    IstanteApside a;
    a.apside = v0 < 0 ? Apside::perigeo : Apside::apogeo;
    a.ore = t;  // TT, for the caller to turn into hours
    a.distanza_km = lunghezza(luna_geometrica(t).p) * ERFA_DAU / 1e3;
    return a;
}

// What the searches need of the Moon seen from the site at one instant.
struct Stato {
    double f;  // altitude of the upper limb above the refracted horizon, radians
    double H;  // hour angle of the centre, radians, -pi to pi, west positive
    double h;  // airless altitude of the centre, radians
};

// The Moon seen from one site, at instants in days of UT from J2000.
class LunaDalLuogo {
public:
    explicit LunaDalLuogo(const LuogoPreciso& luogo) : oss_(luogo.latitudine, luogo.longitudine) {}

    // TT - UT is held for the day being computed: it changes by about a
    // second a year.
    void per_il_giorno(double ut) { dt_ = delta_t_giorni(ut); }
    double tt(double ut) const { return ut + dt_; }

    Stato a(double ut) const
    {
        double d[3];
        verso(ut, d);
        const double r = lunghezza(d);
        Stato st;
        st.h = oss_.altezza(d, r);
        st.f = st.h + std::asin(raggio_luna / r) + rifrazione;
        st.H = oss_.angolo_orario(d);
        return st;
    }

    PosizioneLuna posizione(double ut) const
    {
        double d[3];
        verso(ut, d);
        const double r = lunghezza(d);
        PosizioneLuna p;
        p.altezza = oss_.altezza(d, r) / ERFA_DD2R;
        p.azimut = oss_.azimut(d) / ERFA_DD2R;
        p.angolo_orario = oss_.angolo_orario(d) / ERFA_DD2R;
        p.declinazione = posti::Osservatore::declinazione(d, r) / ERFA_DD2R;
        p.distanza_km = r / 1e3;
        return p;
    }

private:
    void verso(double ut, double d[3]) const
    {
        const double t = ut + dt_;
        const PostoLuna posto = posto_luna(t);
        oss_.verso(posto.p, eraGmst00(ERFA_DJ00, ut, ERFA_DJ00, t) + posto.equatore.ee, d);
    }

    posti::Osservatore oss_;
    double dt_ = 0;
};

// A point of the day's search: an instant (UT) and the Moon then.
struct Punto {
    double t;
    Stato s;
};

// The extreme of the limb's altitude between a and b around a sampled
// extreme (the highest when `massimo`): a golden-section search to a second.
Punto estremo(const LunaDalLuogo& luna, double a, double b, bool massimo)
{
    constexpr double aureo = 0.6180339887498949;
    const auto valore = [&](const Stato& s) { return massimo ? -s.f : s.f; };
    Punto x1{b - aureo * (b - a), luna.a(b - aureo * (b - a))};
    Punto x2{a + aureo * (b - a), luna.a(a + aureo * (b - a))};
    while (b - a > secondo) {
        if (valore(x1.s) < valore(x2.s)) {
            b = x2.t;
            x2 = x1;
            x1.t = b - aureo * (b - a);
            x1.s = luna.a(x1.t);
        } else {
            a = x1.t;
            x1 = x2;
            x2.t = a + aureo * (b - a);
            x2.s = luna.a(x2.t);
        }
    }
    return valore(x1.s) < valore(x2.s) ? x1 : x2;
}

// The report's clock of a date: hours ahead of the zone's standard time.
double ore_estive(const Data& data, bool con_legale, const StoriaLegale& storia)
{
    return orologio_giorno(data, con_legale, storia).legale ? 1.0 : 0.0;
}

// The Moon of the days of one site, in order.
class GiorniLunari {
public:
    explicit GiorniLunari(const LuogoPreciso& luogo) : luna_(luogo), fuso_(luogo.fuso) {}

    // `estiva`, `estiva_domani`: hours the report's clock runs ahead of the
    // zone's standard time on the date and on the next date (its summer hour,
    // and for a zone of the database the change of its standard offset since
    // the standard time the times are given in).
    GiornoLuna di(const Data& data, double estiva, double estiva_domani);

private:
    LunaDalLuogo luna_;
    double fuso_;
};

GiornoLuna GiorniLunari::di(const Data& data, double estiva, double estiva_domani)
{
    const double zero = mezzanotte(data, fuso_);
    const double t0 = zero - estiva / 24 - 30 * secondo;
    const double t1 = zero + 1 - estiva_domani / 24 - 30 * secondo;
    luna_.per_il_giorno(zero + 0.5);
    const auto ore = [zero](double ut) { return (ut - zero) * 24; };

    // The day sampled every two hours or so, from a step before its start to
    // a step after its end. Between two samples the limb crosses the horizon
    // at most once, but near an extreme of its altitude: where a sampled
    // extreme lies within 3 degrees of the horizon (the altitude bends by at
    // most 2 degrees in the hour to the nearest sample, 4 degrees an hour
    // squared at most), the extreme itself is found and joins the points, so
    // that a dip below the horizon and back, or a rise above it and back, is
    // seen.
    // A date that the zone's clock skips (its clock the next date already
    // runs a day ahead) has no hours: no events, only its place at 00:00.
    const bool vuoto = !(t1 > t0);
    const int passi = vuoto ? 0 : static_cast<int>(std::ceil((t1 - t0) * 12));
    const double passo = vuoto ? 0.0 : (t1 - t0) / passi;
    std::vector<Punto> punti;
    punti.reserve(static_cast<std::size_t>(passi) + 8);
    for (int i = -1; i <= passi + 1; ++i) {
        const double t = t0 + i * passo;
        punti.push_back(Punto{t, luna_.a(t)});
    }
    if (vuoto)
        punti.resize(2);
    const std::size_t campioni = punti.size();
    const bool sopra_all_inizio = punti[1].s.f >= 0;
    for (std::size_t i = 1; i + 1 < campioni; ++i) {
        const double prima = punti[i].s.f - punti[i - 1].s.f, dopo = punti[i + 1].s.f - punti[i].s.f;
        if ((prima > 0) != (dopo > 0) && std::fabs(punti[i].s.f) < 3 * ERFA_DD2R)
            punti.push_back(estremo(luna_, punti[i - 1].t, punti[i + 1].t, prima > 0));
    }
    if (punti.size() > campioni)
        std::sort(punti.begin(), punti.end(), [](const Punto& a, const Punto& b) { return a.t < b.t; });

    GiornoLuna g;
    const auto limbo = [this](double t) { return luna_.a(t).f; };
    const auto orario = [this](double t) { return luna_.a(t).H; };
    for (std::size_t i = 0; i + 1 < punti.size(); ++i) {
        const Punto& a = punti[i];
        const Punto& b = punti[i + 1];
        if ((a.s.f < 0) != (b.s.f < 0)) {
            const double t = radice(limbo, a.t, a.s.f, b.t, b.s.f, precisione);
            if (t >= t0 && t < t1) {
                const bool sale = a.s.f < 0;
                std::optional<double>& primo = sale ? g.sorge : g.tramonta;
                std::optional<double>& secondo_evento = sale ? g.sorge_ancora : g.tramonta_ancora;
                if (!primo) {
                    primo = ore(t);
                    (sale ? g.azimut_sorge : g.azimut_tramonta) = luna_.posizione(t).azimut;
                } else if (!secondo_evento) {
                    secondo_evento = ore(t);
                }
            }
        }
        // The hour angle passes 0 going up (not the jump from +pi to -pi).
        if (a.s.H < 0 && b.s.H >= 0 && b.s.H - a.s.H < ERFA_DPI) {
            const double t = radice(orario, a.t, a.s.H, b.t, b.s.H, precisione);
            if (t >= t0 && t < t1) {
                g.culmina = ore(t);
                g.altezza_culmina = luna_.a(t).h / ERFA_DD2R;
            }
        }
    }
    g.sopra_all_inizio = sopra_all_inizio;

    // From the Earth's centre at 12:00 of the date's clock.
    const double mezzogiorno = luna_.tt(zero - estiva / 24 + 0.5);
    const Coppia c(mezzogiorno);
    g.illuminata = c.illuminata();
    g.elongazione = c.elongazione();
    g.crescente = g.elongazione < 180;
    g.eta = mezzogiorno - ultima_luna_nuova(mezzogiorno);

    const auto declinazione = [this](double ut) {
        const PostoLuna p = posto_luna(luna_.tt(ut));
        return std::asin(p.p[2] / lunghezza(p.p));
    };
    g.ascendente = declinazione(zero + 1 - estiva_domani / 24) > declinazione(zero - estiva / 24);

    const double dt = luna_.tt(zero) - zero;
    if (const auto f = vuoto ? std::nullopt : fase_fra(t0 + dt, t1 + dt)) {
        g.fase_principale = IstanteFase{f->first, ore(f->second - dt)};
        g.fase = static_cast<FaseLuna>(2 * static_cast<int>(f->first));
    } else {
        g.fase = static_cast<FaseLuna>(2 * static_cast<int>(g.elongazione / 90) % 8 + 1);
    }
    if (auto a = vuoto ? std::nullopt : apside_fra(t0 + dt, t1 + dt)) {
        a->ore = ore(a->ore - dt);
        g.apside = a;
    }
    return g;
}

}  // namespace

CieloLuna GiornoLuna::tipo() const
{
    if (sorge && tramonta)
        return CieloLuna::normale;
    if (tramonta)
        return CieloLuna::senza_sorgere;
    if (sorge)
        return CieloLuna::senza_tramonto;
    return sopra_all_inizio ? CieloLuna::sempre_sopra : CieloLuna::sempre_sotto;
}

GiornoLuna giorno_luna(const Data& data, const LuogoPreciso& luogo, bool con_legale, const StoriaLegale& storia)
{
    return giorni_luna(data, 1, luogo, con_legale, storia).front();
}

namespace {

// The days from `primo` on, each on the clock that `avanti(date)` gives:
// hours ahead of the standard time of `luogo`.
template <class Avanti>
std::vector<GiornoLuna> giorni_sull_orologio(const Data& primo, int giorni, const LuogoPreciso& luogo, Avanti&& avanti)
{
    std::vector<GiornoLuna> risultato;
    if (giorni <= 0)
        return risultato;
    risultato.reserve(static_cast<std::size_t>(giorni));
    GiorniLunari lunari(luogo);
    double estiva = avanti(primo);
    for (int i = 0; i < giorni; ++i) {
        const Data data = aggiungi_giorni(primo, i);
        const double estiva_domani = avanti(aggiungi_giorni(data, 1));
        risultato.push_back(lunari.di(data, estiva, estiva_domani));
        estiva = estiva_domani;
    }
    return risultato;
}

// Hours the report's clock of the site on `data` runs ahead of the standard
// time of `calcolo`.
double avanti_del_sito(const Sito& sito, const Data& data, bool con_legale, const StoriaLegale& storia,
                       const LuogoPreciso& calcolo)
{
    const OrologioGiorno o = orologio_del_sito(sito, data, con_legale, storia, calcolo);
    return (o.legale ? o.ora_estiva : 0.0) + o.spostamento;
}

}  // namespace

std::vector<GiornoLuna> giorni_luna(const Data& primo, int giorni, const LuogoPreciso& luogo, bool con_legale,
                                    const StoriaLegale& storia)
{
    return giorni_sull_orologio(primo, giorni, luogo,
                                [&](const Data& d) { return ore_estive(d, con_legale, storia); });
}

GiornoLuna giorno_luna(const Sito& sito, const Data& data, OpzioneLegale legale, const StoriaLegale& storia)
{
    return giorni_luna(sito, data, 1, legale, storia).front();
}

std::vector<GiornoLuna> giorni_luna(const Sito& sito, const Data& primo, int giorni, OpzioneLegale legale,
                                    const StoriaLegale& storia)
{
    const LuogoPreciso calcolo = luogo_preciso(sito, primo);
    const bool con_legale = legale == OpzioneLegale::si;
    return giorni_sull_orologio(primo, giorni, calcolo, [&](const Data& d) {
        return avanti_del_sito(sito, d, con_legale, storia, calcolo);
    });
}

LunaGeocentrica luna_geocentrica(const Data& data, double ore, double fuso)
{
    const double ut = mezzanotte(data, fuso) + ore / 24;
    const double tt = ut + delta_t_giorni(ut);
    const Coppia c(tt);
    LunaGeocentrica l;
    l.illuminata = c.illuminata();
    l.elongazione = c.elongazione();
    l.eta = tt - ultima_luna_nuova(tt);
    l.distanza_km = lunghezza(luna_geometrica(tt).p) * ERFA_DAU / 1e3;
    l.declinazione = std::asin(c.luna.p[2] / lunghezza(c.luna.p)) / ERFA_DD2R;
    return l;
}

namespace {

// Each day from 00:00 to 00:00 of the zone's standard time, for what
// `cerca(t0, t1)` (TT) finds in it, with the date and its TT - UT.
template <class Cerca>
void per_ogni_giorno(const Data& primo, int giorni, double fuso, Cerca&& cerca)
{
    for (int i = 0; i < giorni; ++i) {
        const Data data = aggiungi_giorni(primo, i);
        const double zero = mezzanotte(data, fuso);
        const double dt = delta_t_giorni(zero + 0.5);
        cerca(data, zero, dt, zero + dt, zero + 1 + dt);
    }
}

}  // namespace

std::vector<FaseDelCalendario> fasi_principali(const Data& primo, int giorni, double fuso)
{
    std::vector<FaseDelCalendario> fasi;
    per_ogni_giorno(primo, giorni, fuso, [&](const Data& data, double zero, double dt, double t0, double t1) {
        if (const auto f = fase_fra(t0, t1))
            fasi.push_back(FaseDelCalendario{f->first, data, (f->second - dt - zero) * 24});
    });
    return fasi;
}

std::vector<ApsideDelCalendario> apsidi(const Data& primo, int giorni, double fuso)
{
    std::vector<ApsideDelCalendario> risultato;
    per_ogni_giorno(primo, giorni, fuso, [&](const Data& data, double zero, double dt, double t0, double t1) {
        if (const auto a = apside_fra(t0, t1))
            risultato.push_back(ApsideDelCalendario{a->apside, data, (a->ore - dt - zero) * 24, a->distanza_km});
    });
    return risultato;
}

std::vector<FaseDelSito> fasi_principali(const Sito& sito, const Data& primo, int giorni, OpzioneLegale legale,
                                         const StoriaLegale& storia)
{
    const LuogoPreciso calcolo = luogo_preciso(sito, primo);
    const bool con_legale = legale == OpzioneLegale::si;
    std::vector<FaseDelSito> fasi;
    for (const FaseDelCalendario& f : fasi_principali(primo, giorni, calcolo.fuso))
        fasi.push_back(
            FaseDelSito{f.fase, orologio_del_sito(sito, f.data, con_legale, storia, calcolo).orario(f.ore)});
    return fasi;
}

void posizioni_luna(const Data& data, const LuogoPreciso& luogo, std::span<const double> ore,
                    std::span<PosizioneLuna> posti)
{
    if (ore.empty())
        return;
    LunaDalLuogo luna(luogo);
    const double zero = mezzanotte(data, luogo.fuso);
    luna.per_il_giorno(zero + 0.5);
    const std::size_t n = std::min(ore.size(), posti.size());
    for (std::size_t i = 0; i < n; ++i)
        posti[i] = luna.posizione(zero + ore[i] / 24);
}

PosizioneLuna posizione_luna(const Data& data, double ore, const LuogoPreciso& luogo)
{
    PosizioneLuna p;
    posizioni_luna(data, luogo, std::span<const double>(&ore, 1), std::span<PosizioneLuna>(&p, 1));
    return p;
}

std::vector<PuntoCurvaLuna> curva_luna(const Data& data, const LuogoPreciso& luogo, int per_ora)
{
    per_ora = std::max(per_ora, 1);
    const std::size_t n = static_cast<std::size_t>(24 * per_ora + 1);
    std::vector<double> ore(n);
    for (std::size_t i = 0; i < n; ++i)
        ore[i] = static_cast<double>(i) / per_ora;
    std::vector<PosizioneLuna> posti(n);
    posizioni_luna(data, luogo, ore, posti);
    std::vector<PuntoCurvaLuna> curva(n);
    for (std::size_t i = 0; i < n; ++i)
        curva[i] = PuntoCurvaLuna{ore[i], posti[i]};
    return curva;
}

void dimentica_posti_luna()
{
    posti::nodi_tenuti<NodoLuna>().clear();
    posti::dimentica_nodi_sole();
}

}  // namespace almanacco
