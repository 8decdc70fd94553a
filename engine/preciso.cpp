#include "preciso.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <cstdio>

#include "posti.h"
#include "radici.h"

namespace almanacco {

namespace {

using posti::delta_t_giorni;
using posti::mezzanotte;
using posti::posto_sole;
using posti::PostoSole;

constexpr double giro = ERFA_D2PI;
constexpr double rifrazione = 34.0 / 60.0 * ERFA_DD2R;  // standard refraction at the horizon, radians
constexpr double raggio_sole = 695700e3;                 // metres, the IAU nominal solar radius
constexpr double mezzo_giorno = 0.5;                     // days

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
        : oss_(luogo.latitudine, luogo.longitudine), sin_fi_(oss_.sin_fi()), cos_fi_(oss_.cos_fi())
    {
    }

    // TT - UT is held for the day being computed: it changes by about a second
    // a year.
    void per_il_giorno(double ut) { dt_ = delta_t_giorni(ut); }

    Stato a(double ut)
    {
        double d[3];
        verso(ut, d);
        const double r = eraPm(d);
        Stato st;
        st.h = oss_.altezza(d, r);
        st.f = st.h + std::asin(raggio_sole / r) + rifrazione;
        st.H = oss_.angolo_orario(d);
        st.decl = posti::Osservatore::declinazione(d, r);
        return st;
    }

    // The centre's airless place at an instant, for the public posizioni_sole.
    PosizioneSole posizione(double ut)
    {
        double d[3];
        verso(ut, d);
        const double r = eraPm(d);
        PosizioneSole p;
        p.altezza = oss_.altezza(d, r) / ERFA_DD2R;
        p.azimut = oss_.azimut(d) / ERFA_DD2R;
        p.angolo_orario = oss_.angolo_orario(d) / ERFA_DD2R;
        p.declinazione = posti::Osservatore::declinazione(d, r) / ERFA_DD2R;
        return p;
    }

    // Rate of f, radians a day, from the Earth's turning alone.
    double velocita(const Stato& st) const { return velocita_altezza(giro, cos_fi_, st.decl, st.H, st.h); }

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
    // From the site to the Sun, metres, terrestrial axes: apparent sidereal
    // time turns the true equator of date into the terrestrial frame.
    void verso(double ut, double d[3]) const
    {
        const double tt = ut + dt_;
        const PostoSole posto = posto_sole(tt);
        oss_.verso(posto.p, eraGmst00(ERFA_DJ00, ut, ERFA_DJ00, tt) + posto.ee, d);
    }

    posti::Osservatore oss_;
    double sin_fi_, cos_fi_;
    double dt_ = 0;
};

// The instant in [a, b] where f changes sign, f(a) and f(b) of opposite signs:
// Newton's steps from `stima`, the rate from the Earth's turning. Ends within
// a millisecond.
double passaggio(SoleDalLuogo& sole, double a, double fa, double b, double stima)
{
    constexpr double tolleranza = 1e-3 / ERFA_DAYSEC;
    const auto f = [&sole](double t) {
        const Stato st = sole.a(t);
        return ValoreEVelocita{st.f, sole.velocita(st)};
    };
    return radice_newton(f, a, fa, b, stima, tolleranza);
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
        return passaggio(sole, a, sotto_a ? -1.0 : 1.0, b, stima);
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
    posti::dimentica_nodi_sole();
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

double velocita_altezza(double giro, double cos_latitudine, double declinazione, double angolo_orario,
                        double altezza)
{
    const double cos_h = std::cos(altezza);
    return cos_h > 0 ? -giro * cos_latitudine * std::cos(declinazione) * std::sin(angolo_orario) / cos_h : 0.0;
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

}  // namespace almanacco
