// What the precise Sun and the Moon share of ERFA (the IAU's SOFA routines):
// TT - UT, the true equator and equinox of date, the Sun's apparent place
// seen from the Earth's centre, and the keeping of places computed at fixed
// instants (nodes) for a thread's later computations. Instants are days from
// J2000 (2000-01-01 12:00), of TT or UT as each function says; no Qt.
#pragma once

#include <cmath>
#include <unordered_map>

#include "data.h"

namespace almanacco::posti {

// TT - UT in seconds for a decimal year (2000.0 is the start of 2000): the
// polynomials of F. Espenak and J. Meeus (NASA, 2006), which fit the
// measured values from 1620 to now and extrapolate to 2150.
double delta_t(double anno);

// Days of TT - UT at an instant given in days of UT.
double delta_t_giorni(double ut);

// Bias, precession and nutation (IAU 2000B) from the ICRS to the true equator
// and equinox of date at an instant of TT, the equation of the equinoxes
// (radians, which turns mean sidereal time into apparent) and the true
// obliquity of the ecliptic (radians). Interpolated between nodes 2 days
// apart, a cubic through four of them: fine enough for the nutation's terms
// of 9 and 14 days (well under a milliarcsecond).
struct EquatoreDiData {
    double rbpn[3][3];
    double ee;
    double obliquita;
};
EquatoreDiData equatore_di_data(double tt);

// The Sun's apparent place seen from the Earth's centre at an instant of TT:
// the vector to it in au, on the true equator and equinox of date, and the
// equation of the equinoxes. Within 0.07 arcsecond of ERFA's place computed
// at the instant itself over 1900-2100 (see posti.cpp).
struct PostoSole {
    double p[3];
    double ee;
};
PostoSole posto_sole(double tt);

// The scalar product and the length of vectors, as ERFA's eraPdp and eraPm
// compute them (whose declarations in some releases take no const).
inline double scalare(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline double lunghezza(const double a[3])
{
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

// Days of UT from J2000 at 00:00 of the date, zone standard time (`fuso`
// hours east of Greenwich).
double mezzanotte(const Data& data, double fuso);

// A site on the WGS84 ellipsoid at sea level, and what it sees of a body
// whose place from the Earth's centre is known on the true equator of date.
class Osservatore {
public:
    Osservatore(double latitudine, double longitudine);  // degrees, north and east positive

    // From the site to the body at `p` (au from the Earth's centre, true
    // equator and equinox of date), at apparent sidereal time `gast`
    // (radians): metres, on the terrestrial axes (polar motion left out, a
    // fraction of an arcsecond).
    void verso(const double p[3], double gast, double d[3]) const;

    // Angles of a direction `d` from the site (of length r), radians,
    // airless: the altitude above the horizon plane; the hour angle, -pi to
    // pi, west positive; the azimuth from north through east, 0 to 2 pi; the
    // declination.
    double altezza(const double d[3], double r) const;
    double angolo_orario(const double d[3]) const;
    double azimut(const double d[3]) const;
    static double declinazione(const double d[3], double r);

    double sin_fi() const { return sin_fi_; }
    double cos_fi() const { return cos_fi_; }

private:
    double luogo_[3];
    double sin_fi_, cos_fi_;
    double zenit_[3];
    double meridiano_[3] = {0, 0, 0};
    double est_[3] = {0, 0, 0};
    double nord_[3];  // north on the horizon: the meridian's direction turned up to the pole
};

// Forgets the kept nodes of the Sun and of the equator (for benchmarks: the
// next computation costs what the first one of a process does).
void dimentica_nodi_sole();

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
    if (nodi.size() > 8192)  // years of nodes
        nodi.clear();
    const auto [voce, nuovo] = nodi.try_emplace(k);
    if (nuovo)
        voce->second = calcola(static_cast<double>(k) * passo);
    return voce->second;
}

}  // namespace almanacco::posti
