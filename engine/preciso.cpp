#include "preciso.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "orario.h"

namespace almanacco {

namespace {

constexpr double giro = ERFA_D2PI;
constexpr double rifrazione = 34.0 / 60.0 * ERFA_DD2R;  // standard refraction at the horizon, radians
constexpr double raggio_sole = 695700e3;                 // metres, the IAU nominal solar radius
constexpr double mezzo_giorno = 0.5;                     // days

// TT - UT in seconds, for a decimal year (2000.0 is the start of 2000): the
// polynomials of F. Espenak and J. Meeus (NASA, 2006), which fit the
// measured values from 1620 to now and extrapolate to 2150.
double delta_t(double y)
{
    if (y < -500 || y >= 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u;
    }
    if (y < 500) {
        const double u = y / 100;
        return 10583.6 + u * (-1014.41 + u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
    }
    if (y < 1600) {
        const double u = (y - 1000) / 100;
        return 1574.2 + u * (-556.01 + u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
    }
    if (y < 1700) {
        const double t = y - 1600;
        return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
    }
    if (y < 1800) {
        const double t = y - 1700;
        return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
    }
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 + t * (-0.332447 + t * (0.0068612 + t * (0.0041116 + t * (-0.00037436 + t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + t * (0.407 + t * (-1 / 233.0 + t / 2547));
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + t * (1.067 + t * (-1 / 260.0 - t / 718));
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + t * (0.32217 + t * 0.005589);
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// Days of TT - UT at an instant given in days of UT from J2000.
double delta_t_giorni(double ut)
{
    return delta_t(2000 + (ut - 14) / 365.24217) / ERFA_DAYSEC;
}

// The Sun's apparent place seen from the Earth's centre at an instant of TT
// (days from J2000): the vector to it in au, on the true equator and equinox
// of date, and the equation of the equinoxes (radians), which turns mean
// sidereal time into apparent.
struct PostoSole {
    double p[3];
    double ee;
};

// The place rests on two computations of ERFA of very different cost, each
// made at fixed instants, the nodes, and interpolated between them:
// - the Earth's orbit (eraEpv00, some 40 us, as much as a hundred instants of
//   the search): every 5 days, with the velocities that come with it, a cubic
//   Hermite between two nodes;
// - the equator and equinox of date (eraPn00b, a few us): every 2 days, a
//   cubic through four nodes, fine enough for the nutation's terms of 9 and
//   14 days.
// Over 1900-2100 the place stays within 0.07 arcsecond of the one computed
// at the instant itself: about a hundredth of a second in the times of the
// events at mid-latitudes.
constexpr double passo_orbita = 5.0;    // days
constexpr double passo_equatore = 2.0;  // days

// The Sun from the Earth's centre, geometric, au on the axes of the ICRS, and
// its rate in au a day; the Earth's velocity about the solar system's centre,
// in units of c, for the aberration.
struct NodoOrbita {
    double sole[3];
    double moto_sole[3];
    double v[3];
};

NodoOrbita nodo_orbita(double tt)
{
    double pvh[2][3], pvb[2][3];
    eraEpv00(ERFA_DJ00, tt, pvh, pvb);
    // During the 8 minutes of light time the Sun moves by a few kilometres
    // about the solar system's centre (0.01 arcsecond): its place now stands
    // for its place then.
    NodoOrbita n;
    for (int i = 0; i < 3; ++i) {
        n.sole[i] = -pvh[0][i];
        n.moto_sole[i] = -pvh[1][i];
        n.v[i] = pvb[1][i] / ERFA_DC;
    }
    return n;
}

// Bias, precession and nutation (IAU 2000B) from the ICRS to the true equator
// and equinox of date, and the equation of the equinoxes.
struct NodoEquatore {
    double rbpn[3][3];
    double ee;
};

NodoEquatore nodo_equatore(double tt)
{
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    NodoEquatore n;
    eraPn00b(ERFA_DJ00, tt, &dpsi, &deps, &epsa, rb, rp, rbp, rn, n.rbpn);
    n.ee = eraEe00(ERFA_DJ00, tt, epsa, dpsi);
    return n;
}

// Nodes once computed are kept for the thread's later computations: a report
// and its next day, the next days clicked, a year asked for a day at a time
// share most of them. A node is always the same computation, so keeping it
// changes no result.
template <class Nodo>
std::unordered_map<long, Nodo>& nodi_tenuti()
{
    thread_local std::unordered_map<long, Nodo> nodi;
    return nodi;
}

// Node k, at k * passo days of TT from J2000.
template <class Nodo, Nodo (*calcola)(double)>
Nodo nodo(long k, double passo)
{
    auto& nodi = nodi_tenuti<Nodo>();
    if (nodi.size() > 8192)  // decades of nodes
        nodi.clear();
    const auto [voce, nuovo] = nodi.try_emplace(k);
    if (nuovo)
        voce->second = calcola(static_cast<double>(k) * passo);
    return voce->second;
}

PostoSole posto_sole(double tt)
{
    // The Sun from the Earth's centre: a cubic Hermite between the two nodes
    // around tt, which holds the positions and rates at both.
    const double x = tt / passo_orbita;
    const long k = static_cast<long>(std::floor(x));
    const double u = x - static_cast<double>(k);
    const NodoOrbita a = nodo<NodoOrbita, nodo_orbita>(k, passo_orbita);
    const NodoOrbita b = nodo<NodoOrbita, nodo_orbita>(k + 1, passo_orbita);
    const double h00 = (1 + 2 * u) * (1 - u) * (1 - u), h10 = u * (1 - u) * (1 - u) * passo_orbita;
    const double h01 = u * u * (3 - 2 * u), h11 = u * u * (u - 1) * passo_orbita;
    double sole[3], v[3];
    for (int i = 0; i < 3; ++i) {
        sole[i] = h00 * a.sole[i] + h10 * a.moto_sole[i] + h01 * b.sole[i] + h11 * b.moto_sole[i];
        v[i] = (1 - u) * a.v[i] + u * b.v[i];  // within 0.03 km/s, 0.02 arcsecond of aberration
    }
    double distanza, direzione[3], apparente[3];
    eraPn(sole, &distanza, direzione);
    eraAb(direzione, v, distanza, std::sqrt(1 - eraPdp(v, v)), apparente);

    // The equator of date: Lagrange weights of the nodes j-1, j, j+1, j+2 at j + w.
    const double y = tt / passo_equatore;
    const long j = static_cast<long>(std::floor(y));
    const double w = y - static_cast<double>(j);
    const double pesi[4] = {-w * (w - 1) * (w - 2) / 6, (w + 1) * (w - 1) * (w - 2) / 2,
                            -(w + 1) * w * (w - 2) / 2, (w + 1) * w * (w - 1) / 6};
    double rbpn[3][3] = {};
    PostoSole posto{{0, 0, 0}, 0};
    for (int n = 0; n < 4; ++n) {
        const NodoEquatore e = nodo<NodoEquatore, nodo_equatore>(j - 1 + n, passo_equatore);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rbpn[r][c] += pesi[n] * e.rbpn[r][c];
        posto.ee += pesi[n] * e.ee;
    }
    eraRxp(rbpn, apparente, posto.p);
    eraSxp(distanza, posto.p, posto.p);
    return posto;
}

// What the search needs of the Sun at one instant.
struct Stato {
    double f;     // altitude of the upper limb above the refracted horizon, radians
    double H;     // hour angle of the centre, radians, -pi to pi, west positive
    double h;     // airless altitude of the centre, radians
    double decl;  // declination of the centre on the true equator, radians
};

// The Sun seen from one site, at instants in days of UT from J2000.
class SoleDalLuogo {
public:
    explicit SoleDalLuogo(const LuogoPreciso& luogo)
    {
        const double fi = luogo.latitudine * ERFA_DD2R;
        const double la = luogo.longitudine * ERFA_DD2R;
        eraGd2gc(ERFA_WGS84, la, fi, 0.0, luogo_);
        sin_fi_ = std::sin(fi);
        cos_fi_ = std::cos(fi);
        const double sin_la = std::sin(la), cos_la = std::cos(la);
        zenit_[0] = cos_fi_ * cos_la;
        zenit_[1] = cos_fi_ * sin_la;
        zenit_[2] = sin_fi_;
        meridiano_[0] = cos_la;
        meridiano_[1] = sin_la;
        est_[0] = -sin_la;
        est_[1] = cos_la;
    }

    // TT - UT is held for the day being computed: it changes by about a second
    // a year.
    void per_il_giorno(double ut) { dt_ = delta_t_giorni(ut); }

    Stato a(double ut)
    {
        const double tt = ut + dt_;
        const PostoSole posto = posto_sole(tt);
        // Apparent sidereal time turns the true equator of date into the
        // terrestrial frame (polar motion left out: a fraction of an arcsecond).
        const double gast = eraGmst00(ERFA_DJ00, ut, ERFA_DJ00, tt) + posto.ee;
        const double c = std::cos(gast), s = std::sin(gast);
        // From the site to the Sun, metres, terrestrial axes.
        double d[3] = {(c * posto.p[0] + s * posto.p[1]) * ERFA_DAU - luogo_[0],
                       (-s * posto.p[0] + c * posto.p[1]) * ERFA_DAU - luogo_[1],
                       posto.p[2] * ERFA_DAU - luogo_[2]};
        const double r = eraPm(d);
        Stato st;
        st.h = std::asin(eraPdp(d, zenit_) / r);
        st.f = st.h + std::asin(raggio_sole / r) + rifrazione;
        st.H = std::atan2(-(d[0] * est_[0] + d[1] * est_[1]), d[0] * meridiano_[0] + d[1] * meridiano_[1]);
        st.decl = std::asin(d[2] / r);
        return st;
    }

    // The centre's airless place at an instant, for the public posizioni_sole.
    PosizioneSole posizione(double ut)
    {
        const double tt = ut + dt_;
        const PostoSole posto = posto_sole(tt);
        const double gast = eraGmst00(ERFA_DJ00, ut, ERFA_DJ00, tt) + posto.ee;
        const double c = std::cos(gast), s = std::sin(gast);
        double d[3] = {(c * posto.p[0] + s * posto.p[1]) * ERFA_DAU - luogo_[0],
                       (-s * posto.p[0] + c * posto.p[1]) * ERFA_DAU - luogo_[1],
                       posto.p[2] * ERFA_DAU - luogo_[2]};
        // North on the horizon: the meridian's direction turned up to the pole.
        double nord[3] = {-sin_fi_ * meridiano_[0], -sin_fi_ * meridiano_[1], cos_fi_};
        const double r = eraPm(d);
        PosizioneSole p;
        p.altezza = std::asin(eraPdp(d, zenit_) / r) / ERFA_DD2R;
        p.azimut = eraAnp(std::atan2(eraPdp(d, est_), eraPdp(d, nord))) / ERFA_DD2R;
        p.angolo_orario = std::atan2(-eraPdp(d, est_), eraPdp(d, meridiano_)) / ERFA_DD2R;
        p.declinazione = std::asin(d[2] / r) / ERFA_DD2R;
        return p;
    }

    // Rate of f, radians a day, from the Earth's turning alone.
    double velocita(const Stato& st) const
    {
        const double cos_h = std::cos(st.h);
        return cos_h > 0 ? -giro * cos_fi_ * std::cos(st.decl) * std::sin(st.H) / cos_h : 0.0;
    }

    // Hour angle at which f is 0 for the declination and limb of `st`, or
    // nothing when the Sun stays on one side of the horizon at that declination.
    std::optional<double> semiarco(const Stato& st) const
    {
        const double h0 = st.h - st.f;
        const double den = cos_fi_ * std::cos(st.decl);
        if (den <= 0)
            return std::nullopt;
        const double x = (std::sin(h0) - sin_fi_ * std::sin(st.decl)) / den;
        if (!(std::fabs(x) <= 1))
            return std::nullopt;
        return std::acos(x);
    }

private:
    double dt_ = 0;
    double luogo_[3];
    double sin_fi_, cos_fi_;
    double zenit_[3];
    double meridiano_[3] = {0, 0, 0};
    double est_[3] = {0, 0, 0};
};

// The instant in [a, b] where f changes sign, f(a) and f(b) of opposite signs:
// Newton's steps from `stima`, a halving of the interval whenever a step would
// leave it. Ends within a millisecond.
double radice(SoleDalLuogo& sole, double a, double fa, double b, double stima)
{
    constexpr double tolleranza = 1e-3 / ERFA_DAYSEC;
    const bool sale = fa < 0;  // f goes from below to above 0
    double t = stima;
    for (int n = 0; n < 100 && b - a > tolleranza; ++n) {
        const Stato st = sole.a(t);
        if ((st.f < 0) == sale)
            a = t;
        else
            b = t;
        const double v = sole.velocita(st);
        double prossimo = (a + b) / 2;
        if (v != 0) {
            const double newton = t - st.f / v;
            if (newton > a && newton < b)
                prossimo = newton;
        }
        const double salto = std::fabs(prossimo - t);
        t = prossimo;
        if (salto < tolleranza)
            break;
    }
    return t;
}

// Days of UT from J2000 at 00:00 of the date, zone standard time.
double mezzanotte(const Data& data, double fuso)
{
    return static_cast<double>(giorni_dal_1970(data)) + (2440587.5 - ERFA_DJ00) - fuso / 24;
}

// The transit nearest to 12:00 of the zone on `data`, days of UT from J2000:
// start from the mean Sun's, and let the hour angle bring the instant on the
// meridian. A step of s leaves an error of about s / 3000 (the change of the
// equation of time). The same date always gives the same instant.
double transito(SoleDalLuogo& sole, const Data& data, const LuogoPreciso& luogo)
{
    const double zero = mezzanotte(data, luogo.fuso);
    sole.per_il_giorno(zero + mezzo_giorno);
    double scarto = luogo.fuso - luogo.longitudine / 15;  // hours from 12:00 of the zone to the mean Sun's noon
    scarto -= 24 * std::floor(scarto / 24 + 0.5);
    double T = zero + mezzo_giorno + scarto / 24;
    for (int i = 0; i < 10; ++i) {
        const double salto = -sole.a(T).H / giro;
        T += salto;
        if (std::fabs(salto) < 1e-5)
            break;
    }
    return T;
}

// A bound between two solar days, days of UT from J2000, and whether the limb
// counts as below the horizon there.
struct Confine {
    double t;
    bool sotto;
    bool radente;  // a graze: the limb's lowest point a hair below the horizon, counted as above
};

// A lowest point of the limb less than this below the horizon is a graze: the
// Sun touches the horizon and goes up again, neither sets nor rises. The two
// crossings of such a dip lie within a minute or two of each other at the
// polar circles, and whether they happen at all is below what the Sun's place
// is known to (ephemerides differ by tenths of an arcsecond there) and far
// below what the refraction of a real horizon does.
constexpr double radenza = 1.0 / 3600 * ERFA_DD2R;  // radians

// The bound between the solar day of the transit `prima` and that of the next
// transit `dopo`; a function of the two transits alone, so that the day before
// and the day after find the same instant. Away from the horizon (the limb
// more than 1.5 degrees from it halfway between the transits, as at every site
// below the polar circles at every hour) no event comes near the bound, and
// the instant halfway stands for it. Near the horizon the bound is the limb's
// lowest point within 45 minutes of that instant, to half a second, so that a
// dip below the horizon and the rise after it fall on one day, or a graze on
// none; near the poles, where the change of declination outweighs the Earth's
// turning, there may be no such lowest point: then the instant halfway again.
Confine confine(SoleDalLuogo& sole, double prima, double dopo)
{
    const double medio = (prima + dopo) / 2;
    sole.per_il_giorno(medio);
    const double f_medio = sole.a(medio).f;
    const Confine a_meta{medio, f_medio < 0, false};
    if (std::fabs(f_medio) > 1.5 * ERFA_DD2R)
        return a_meta;
    constexpr double finestra = 45.0 / 1440, precisione = 0.5 / ERFA_DAYSEC;
    constexpr double aureo = 0.6180339887498949;
    double a = medio - finestra, b = medio + finestra;
    double x1 = b - aureo * (b - a), x2 = a + aureo * (b - a);
    double f1 = sole.a(x1).f, f2 = sole.a(x2).f;
    while (b - a > precisione) {
        if (f1 < f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - aureo * (b - a);
            f1 = sole.a(x1).f;
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + aureo * (b - a);
            f2 = sole.a(x2).f;
        }
    }
    const double t = f1 < f2 ? x1 : x2;
    const double f = std::min(f1, f2);
    if (t - (medio - finestra) < 2 * precisione || (medio + finestra) - t < 2 * precisione)
        return a_meta;
    return Confine{t, f < -radenza, f < 0 && f >= -radenza};
}

// The transits of a run of days and the bounds between them, each computed
// once: a day's bound after it is the next day's bound before it.
class GiorniSolari {
public:
    GiorniSolari(SoleDalLuogo& sole, const LuogoPreciso& luogo) : sole_(sole), luogo_(luogo) {}

    // The transit of `data`, the bound before it and the bound after it.
    struct Giorno {
        double T;
        Confine prima, dopo;
    };
    Giorno di(const Data& data)
    {
        const Data ieri = aggiungi_giorni(data, -1), domani = aggiungi_giorni(data, 1);
        const double T_ieri = transito_di(ieri), T = transito_di(data), T_domani = transito_di(domani);
        if (!confine_ || confine_->first != data)
            confine_ = {data, confine(sole_, T_ieri, T)};
        const Confine prima = confine_->second;
        confine_ = {domani, confine(sole_, T, T_domani)};
        return Giorno{T, prima, confine_->second};
    }

private:
    double transito_di(const Data& d)
    {
        for (const auto& tenuto : transiti_)
            if (tenuto && tenuto->first == d)
                return tenuto->second;
        const double T = transito(sole_, d, luogo_);
        transiti_[prossimo_] = std::pair{d, T};
        prossimo_ = (prossimo_ + 1) % transiti_.size();
        return T;
    }

    SoleDalLuogo& sole_;
    LuogoPreciso luogo_;
    std::array<std::optional<std::pair<Data, double>>, 3> transiti_{};
    std::size_t prossimo_ = 0;
    std::optional<std::pair<Data, Confine>> confine_;  // the bound before a date
};

EventiSole eventi_del_giorno(SoleDalLuogo& sole, GiorniSolari& giorni, const Data& data, const LuogoPreciso& luogo)
{
    const double zero = mezzanotte(data, luogo.fuso);
    const GiorniSolari::Giorno g = giorni.di(data);
    const double T = g.T;
    sole.per_il_giorno(zero + mezzo_giorno);
    const Stato centro = sole.a(T);
    const bool sotto_centro = centro.f < 0;
    // A graze with the Sun below at the transit too leaves the whole day a
    // hair under the horizon: below.
    const bool sotto_prima = g.prima.sotto || (g.prima.radente && sotto_centro);
    const bool sotto_dopo = g.dopo.sotto || (g.dopo.radente && sotto_centro);

    // The altitude climbs from the lowest point to the transit and falls after
    // it, so each half of the day holds at most one crossing of the horizon.
    // Near the poles, where the change of declination in a day outweighs the
    // turning of the Earth, a crossing may rise after the transit or set before.
    const std::optional<double> semiarco = sole.semiarco(centro);
    auto evento = [&](double a, bool sotto_a, double b, bool sotto_b, bool mattino) -> std::optional<double> {
        if (sotto_a == sotto_b)
            return std::nullopt;
        double stima = (a + b) / 2;
        if (semiarco) {
            const double s = mattino ? T - *semiarco / giro : T + *semiarco / giro;
            if (s > a && s < b)
                stima = s;
        }
        return radice(sole, a, sotto_a ? -1.0 : 1.0, b, stima);
    };
    const std::optional<double> mattino = evento(g.prima.t, sotto_prima, T, sotto_centro, true);
    const std::optional<double> sera = evento(T, sotto_centro, g.dopo.t, sotto_dopo, false);

    EventiSole e;
    e.mezzodi = (T - zero) * 24;
    // Which crossing rises is told by the sign it leaves behind.
    const auto ore = [&](double t) { return (t - zero) * 24; };
    if (mattino) {
        if (sotto_prima)
            e.alba = ore(*mattino);
        else
            e.tramonto = ore(*mattino);
    }
    if (sera) {
        if (sotto_centro)
            e.alba = ore(*sera);
        else
            e.tramonto = ore(*sera);
    }
    // Hours above the horizon in the 24 hours from 12 before the transit to
    // 12 after it (an event a few seconds beyond them, near a bound, counts
    // as at their end).
    const double inizio = e.mezzodi - 12, fine = e.mezzodi + 12;
    if (e.alba && e.tramonto)
        e.durata = *e.tramonto > *e.alba ? *e.tramonto - *e.alba : (*e.tramonto - inizio) + (fine - *e.alba);
    else if (e.alba)
        e.durata = fine - *e.alba;
    else if (e.tramonto)
        e.durata = *e.tramonto - inizio;
    else
        e.durata = sotto_centro ? 0.0 : 24.0;
    e.durata = std::clamp(e.durata, 0.0, 24.0);
    return e;
}

}  // namespace

void dimentica_posti_sole()
{
    nodi_tenuti<NodoOrbita>().clear();
    nodi_tenuti<NodoEquatore>().clear();
}

bool sorge(Cielo c) { return c == Cielo::normale || c == Cielo::solo_alba; }

bool tramonta(Cielo c) { return c == Cielo::normale || c == Cielo::solo_tramonto; }

EventiSole::Tipo EventiSole::tipo() const
{
    if (alba && tramonto)
        return Tipo::normale;
    if (alba)
        return Tipo::solo_alba;
    if (tramonto)
        return Tipo::solo_tramonto;
    return durata > 12 ? Tipo::giorno_polare : Tipo::notte_polare;
}

std::vector<EventiSole> eventi_sole(const Data& primo, int giorni, const LuogoPreciso& luogo)
{
    std::vector<EventiSole> risultato;
    if (giorni <= 0)
        return risultato;
    risultato.reserve(static_cast<std::size_t>(giorni));
    SoleDalLuogo sole(luogo);
    GiorniSolari solari(sole, luogo);
    for (int i = 0; i < giorni; ++i)
        risultato.push_back(eventi_del_giorno(sole, solari, aggiungi_giorni(primo, i), luogo));
    return risultato;
}

EventiSole eventi_sole(const Data& data, const LuogoPreciso& luogo)
{
    return eventi_sole(data, 1, luogo).front();
}

void posizioni_sole(const Data& data, const LuogoPreciso& luogo, std::span<const double> ore,
                    std::span<PosizioneSole> posti)
{
    if (ore.empty())
        return;
    SoleDalLuogo sole(luogo);
    const double zero = mezzanotte(data, luogo.fuso);
    sole.per_il_giorno(zero + mezzo_giorno);
    const std::size_t n = std::min(ore.size(), posti.size());
    for (std::size_t i = 0; i < n; ++i)
        posti[i] = sole.posizione(zero + ore[i] / 24);
}

long minuti_arrotondati(double ore)
{
    return static_cast<long>(std::floor(ore * 60 + 0.5));
}

int giorno_relativo(double ore)
{
    const long m = minuti_arrotondati(ore);
    return static_cast<int>((m >= 0 ? m : m - 1439) / 1440);
}

std::string orario_preciso(double ore)
{
    const long m = minuti_arrotondati(ore) - 1440L * giorno_relativo(ore);
    return testo_orologio(m / 60, m % 60);
}

}  // namespace almanacco
