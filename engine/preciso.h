// The precise computation: sunrise, true noon and sunset from the Sun's
// apparent place at the instant of each event, beside the almanac's own
// method (which reads one table of a year at noon). The Sun's place comes from
// ERFA, the IAU's SOFA routines; no Qt.
//
// Conventions:
// - sunrise and sunset: the Sun's upper limb on the sea horizon, with the
//   standard refraction of 34' at the horizon; that is, the centre's airless
//   altitude at -(34' + the Sun's semidiameter), -0.833 degrees for the mean
//   semidiameter of 16'; the semidiameter is taken from the Sun's distance
//   (15.7' in July to 16.3' in January);
// - true noon: the transit, the Sun's centre on the site's meridian;
// - the Sun as seen from the site (topocentric), apparent place of date
//   (aberration, precession, nutation), the site on the WGS84 ellipsoid at sea
//   level, no elevation, no horizon dip;
// - the zone's clock is UT plus the zone hours (UT1 and UTC differ by less
//   than a second); TT - UT after Espenak and Meeus;
// - at the minute from the year 1 to 3000 (ultimo_anno_al_minuto), at every
//   latitude; within seconds of an independent ephemeris in 1901-2099.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "data.h"

namespace almanacco {

// A site at sea level and the standard time of its zone.
struct LuogoPreciso {
    double latitudine = 0;   // degrees (geodetic, WGS84), north positive, -90 to 90
    double longitudine = 0;  // degrees, east positive, -180 to 180
    double fuso = 0;         // hours of the zone east of Greenwich (Italy +1), standard time
};

// Whether the Sun rises and sets on a day: the kind of day of both methods.
// The almanac method knows only normal days (it refuses the others); the
// precise one tells them apart.
enum class Cielo {
    normale,        // the Sun rises and sets
    solo_alba,      // it rises and is still up 12 hours after the transit (a polar day begins)
    solo_tramonto,  // it was up 12 hours before the transit and sets (a polar day ends)
    giorno_polare,  // up the whole solar day: no sunrise, no sunset
    notte_polare    // down the whole solar day
};

// The day has a sunrise (normale, solo_alba); a sunset (normale, solo_tramonto).
bool sorge(Cielo c);
bool tramonta(Cielo c);

// The events of the solar day of a date: the day of the transit nearest to
// 12:00 of the date (zone standard time), from the Sun's lowest point before
// that transit to its lowest point after it, about 12 hours either side (away
// from the horizon, halfway between two transits); one day ends at the instant
// the next one begins, so every crossing of the horizon belongs to exactly one
// day. A lowest point of the limb less than an arcsecond below the horizon is a
// graze: no sunset and sunrise around it. The day's length counts the 24
// hours from 12 before the transit to 12 after it. Times are decimal
// hours of the zone's standard time, without any summer hour, counted from
// 00:00 of the date; they are not wrapped: an event of this solar day that
// falls on the day before is below 0, one on the day after is 24 or more
// (giorno_relativo, orario.h, tells which day a time falls on).
struct EventiSole {
    using Tipo = Cielo;

    std::optional<double> alba;      // the upper limb on the horizon, rising
    double mezzodi = 0;              // true noon, the transit; also on a polar day or night
    std::optional<double> tramonto;  // the upper limb on the horizon, setting
    double durata = 0;               // hours of the solar day with the upper limb above the horizon, 0 to 24

    Tipo tipo() const;
};

// The events of the solar day of `data` at `luogo`.
EventiSole eventi_sole(const Data& data, const LuogoPreciso& luogo);

// The same for `giorni` consecutive days from `primo`, in order: a report's
// date and its next day, or the 366 days of a year's reports.
std::vector<EventiSole> eventi_sole(const Data& primo, int giorni, const LuogoPreciso& luogo);

// The Sun's places found by a call are kept for the later calls of the same
// thread, which then cost less; this forgets them, so that the next call
// costs what the first one of a process does (for benchmarks).
void dimentica_posti_sole();

// The Sun's centre seen from the site at one instant, with the same place of
// the Sun (topocentric, apparent place of date) as the events, but airless:
// no refraction in any of these angles.
struct PosizioneSole {
    double altezza = 0;       // degrees above the horizon plane (the ellipsoid's), -90 to 90
    double azimut = 0;        // degrees from north through east (clockwise seen from above), 0 to 360
    double angolo_orario = 0; // degrees, -180 to 180, west of the meridian positive
    double declinazione = 0;  // degrees on the true equator of date, north positive
};

// The Sun's places at the instants `ore` (decimal hours of the zone's standard
// time from 00:00 of `data`, not wrapped, as in EventiSole) into `posti`, which
// has the same size; one pass for the site, with the kept places of the Sun.
void posizioni_sole(const Data& data, const LuogoPreciso& luogo, std::span<const double> ore,
                    std::span<PosizioneSole> posti);

// The rate of the Sun's altitude from the Earth's turning alone, the Sun's
// own motion left out (a part in a thousand of it away from the poles): the
// rate with which the searches of the events and of the twilight step towards
// a crossing. `giro` is one turn in the rate's units (2 pi for radians a day,
// 15 for degrees an hour); the site's latitude by its cosine; the centre's
// declination, hour angle and altitude in radians. 0 with the Sun at the
// zenith or the nadir.
double velocita_altezza(double giro, double cos_latitudine, double declinazione, double angolo_orario,
                        double altezza);

// The last year whose precise times hold to the minute: measured against an
// independent ephemeris (tools/preciso/README.md), the printed minute stays
// within a minute of its time from the year 1 to 3000; by 9999 it is off by
// some 6 minutes (95 % of events), up to a quarter of an hour.
inline constexpr int ultimo_anno_al_minuto = 3000;

}  // namespace almanacco
