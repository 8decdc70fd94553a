#include "posti.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace almanacco::posti {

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

double delta_t_giorni(double ut)
{
    return delta_t(2000 + (ut - 14) / 365.24217) / ERFA_DAYSEC;
}

namespace {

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
// and equinox of date, the equation of the equinoxes and the true obliquity.
struct NodoEquatore {
    double rbpn[3][3];
    double ee;
    double obliquita;
};

NodoEquatore nodo_equatore(double tt)
{
    double dpsi, deps, epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
    NodoEquatore n;
    eraPn00b(ERFA_DJ00, tt, &dpsi, &deps, &epsa, rb, rp, rbp, rn, n.rbpn);
    n.ee = eraEe00(ERFA_DJ00, tt, epsa, dpsi);
    n.obliquita = epsa + deps;
    return n;
}

}  // namespace

EquatoreDiData equatore_di_data(double tt)
{
    // Lagrange weights of the nodes j-1, j, j+1, j+2 at j + w.
    const double y = tt / passo_equatore;
    const long j = static_cast<long>(std::floor(y));
    const double w = y - static_cast<double>(j);
    const double pesi[4] = {-w * (w - 1) * (w - 2) / 6, (w + 1) * (w - 1) * (w - 2) / 2,
                            -(w + 1) * w * (w - 2) / 2, (w + 1) * w * (w - 1) / 6};
    EquatoreDiData e{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0, 0};
    for (int n = 0; n < 4; ++n) {
        const NodoEquatore q = nodo<NodoEquatore, nodo_equatore>(j - 1 + n, passo_equatore);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                e.rbpn[r][c] += pesi[n] * q.rbpn[r][c];
        e.ee += pesi[n] * q.ee;
        e.obliquita += pesi[n] * q.obliquita;
    }
    return e;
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
    eraAb(direzione, v, distanza, std::sqrt(1 - scalare(v, v)), apparente);

    EquatoreDiData e = equatore_di_data(tt);
    PostoSole posto{{0, 0, 0}, e.ee};
    eraRxp(e.rbpn, apparente, posto.p);
    eraSxp(distanza, posto.p, posto.p);
    return posto;
}

double mezzanotte(const Data& data, double fuso)
{
    return static_cast<double>(giorni_dal_1970(data)) + (2440587.5 - ERFA_DJ00) - fuso / 24;
}

Osservatore::Osservatore(double latitudine, double longitudine)
{
    const double fi = latitudine * ERFA_DD2R;
    const double la = longitudine * ERFA_DD2R;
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
    nord_[0] = -sin_fi_ * meridiano_[0];
    nord_[1] = -sin_fi_ * meridiano_[1];
    nord_[2] = cos_fi_;
}

void Osservatore::verso(const double p[3], double gast, double d[3]) const
{
    const double c = std::cos(gast), s = std::sin(gast);
    d[0] = (c * p[0] + s * p[1]) * ERFA_DAU - luogo_[0];
    d[1] = (-s * p[0] + c * p[1]) * ERFA_DAU - luogo_[1];
    d[2] = p[2] * ERFA_DAU - luogo_[2];
}

double Osservatore::altezza(const double d[3], double r) const
{
    return std::asin(scalare(d, zenit_) / r);
}

double Osservatore::angolo_orario(const double d[3]) const
{
    return std::atan2(-scalare(d, est_), scalare(d, meridiano_));
}

double Osservatore::azimut(const double d[3]) const
{
    return eraAnp(std::atan2(scalare(d, est_), scalare(d, nord_)));
}

double Osservatore::declinazione(const double d[3], double r)
{
    return std::asin(d[2] / r);
}

void dimentica_nodi_sole()
{
    nodi_tenuti<NodoOrbita>().clear();
    nodi_tenuti<NodoEquatore>().clear();
}

}  // namespace almanacco::posti
