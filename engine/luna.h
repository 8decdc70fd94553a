// The Moon: moonrise, transit and moonset on the report's clock, the
// principal phases, the illuminated fraction and age, the phase of the day,
// crescente or calante, ascendente or discendente, perigee and apogee, and
// the Moon's place in the sky at any instant. Numbers and kinds only: the
// words are made where they are shown. No Qt.
//
// Conventions:
// - the Moon's place: ERFA's eraMoon98 (the lunar theory of J. Meeus,
//   "Astronomical Algorithms", 2nd ed., 1998, chapter 47, after ELP-2000/82),
//   geocentric, corrected for the light time, on the true equator and equinox
//   of date (IAU 2000B precession-nutation); the Sun's apparent place as for
//   the precise Sun (preciso.h);
// - moonrise and moonset: the Moon's upper limb on the sea horizon with the
//   standard refraction of 34' at the horizon, seen from the site
//   (topocentric: the parallax, up to a degree, is in the place), the
//   semidiameter that of the mean lunar radius, 1737.4 km, at the Moon's
//   distance from the site at that instant; the site on the WGS84 ellipsoid at
//   sea level, no elevation, no horizon dip;
// - the transit: the upper meridian passage of the Moon's centre (its hour
//   angle seen from the site turns 0), with the centre's altitude then,
//   airless;
// - the day: the events whose time, rounded to the minute as the precise
//   method rounds (minuti_arrotondati), falls on the date on the report's
//   clock; that is, from 00:00 minus 30 seconds of the date's clock to 00:00
//   minus 30 seconds of the next date's clock, where each date's clock is the
//   zone's standard time, plus an hour when the report adds the summer hour
//   on that date (StoriaLegale::ora_legale). The days follow each other without a
//   gap: the hour that the autumn change repeats belongs to the day before,
//   whose times then reach past its 24:00 (as "00:xx" of the next day). A
//   site with a zone of the database keeps that zone's clock instead, as
//   the Sun's report does (orologio_del_sito, rapporto.h): each date's clock
//   is the zone's standard offset of the date, of any size, plus its summer
//   time when the report adds it; a date that the zone's clock skips has a day
//   of no length, without events;
// - times: decimal hours of the zone's standard time, without any summer
//   hour, from 00:00 of the date, not wrapped, as in EventiSole
//   (OrologioGiorno, orario.h, turns them into the report's clock); for a
//   site, the standard time of luogo_preciso(sito, primo), the first date
//   asked for;
// - principal phases: the instants when the Moon's apparent geocentric
//   ecliptic longitude exceeds the Sun's by 0, 90, 180 and 270 degrees (true
//   ecliptic and equinox of date); the elongation below is that difference,
//   0 to 360 degrees;
// - the illuminated fraction: geocentric, (1 + cos i) / 2 with i the angle at
//   the Moon between the Sun and the Earth's centre; the age: days since the
//   last new moon;
// - ascendente: the Moon's geocentric declination at the end of the date's
//   day (00:00 of the next date's clock) higher than at its start (00:00 of
//   the date's clock); discendente: lower;
// - perigee and apogee: the least and greatest distance between the centres
//   of the Earth and the Moon, in km.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "data.h"
#include "legale.h"
#include "orario.h"
#include "preciso.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

// Whether the Moon rises and sets in a day.
enum class CieloLuna {
    normale,         // it rises and it sets
    senza_sorgere,   // it sets, but does not rise (once a month or so)
    senza_tramonto,  // it rises, but does not set
    sempre_sopra,    // neither: above the horizon all day (high latitudes)
    sempre_sotto     // neither: below the horizon all day
};

// The four principal phases.
enum class FasePrincipale { luna_nuova, primo_quarto, luna_piena, ultimo_quarto };

// The phase of a day: on the day of a principal phase, that phase; else the
// stretch between two principal phases the day lies in.
enum class FaseLuna {
    nuova,
    falce_crescente,    // from new moon to first quarter
    primo_quarto,
    gibbosa_crescente,  // from first quarter to full moon
    piena,
    gibbosa_calante,    // from full moon to last quarter
    ultimo_quarto,
    falce_calante       // from last quarter to new moon
};

enum class Apside { perigeo, apogeo };

// A principal phase, with its time (hours as above).
struct IstanteFase {
    FasePrincipale fase = FasePrincipale::luna_nuova;
    double ore = 0;
};

// A perigee or apogee, with its time and the distance between the centres.
struct IstanteApside {
    Apside apside = Apside::perigeo;
    double ore = 0;
    double distanza_km = 0;
};

// The Moon on one date at one site.
struct GiornoLuna {
    std::optional<double> sorge;     // hours: the first moonrise of the day
    std::optional<double> culmina;   // hours: the upper transit (at most one a day: the Moon's day is longer)
    std::optional<double> tramonta;  // hours: the first moonset of the day
    // A second moonrise or moonset in the same day: only where the Moon
    // barely rises and sets, beyond some 60 degrees of latitude.
    std::optional<double> sorge_ancora;
    std::optional<double> tramonta_ancora;
    std::optional<double> azimut_sorge;     // degrees from north, clockwise: the centre at the first moonrise
    std::optional<double> azimut_tramonta;  // the same at the first moonset
    double altezza_culmina = 0;  // degrees, the centre at the transit (airless); 0 without a transit

    // At 12:00 of the date's clock, geocentric:
    double illuminata = 0;    // illuminated fraction, 0 to 1
    double eta = 0;           // days since the last new moon
    double elongazione = 0;   // degrees, 0 to 360
    bool crescente = false;   // elongation below 180 degrees (else calante)

    bool ascendente = false;  // the declination higher at the day's end than at its start (else discendente)
    FaseLuna fase = FaseLuna::nuova;
    std::optional<IstanteFase> fase_principale;  // a principal phase within the day
    std::optional<IstanteApside> apside;         // a perigee or apogee within the day
    bool sopra_all_inizio = false;  // the limb above the horizon at the day's start

    CieloLuna tipo() const;
};

// The Moon of `data` at `luogo`; `con_legale`: the report adds the summer
// hour on the dates that have it in `storia` (legale.h).
GiornoLuna giorno_luna(const Data& data, const LuogoPreciso& luogo, bool con_legale, const StoriaLegale& storia);

// The same for `giorni` consecutive dates from `primo`, in order, in one pass
// (a month, a year).
std::vector<GiornoLuna> giorni_luna(const Data& primo, int giorni, const LuogoPreciso& luogo, bool con_legale,
                                    const StoriaLegale& storia);

// The Moon of `data` at `sito` on the report's clock of the site, as the
// Sun's report keeps it: for a site with a zone of the database (con_zona)
// the zone's standard offset of each date and its summer time when `legale`
// is si; for one without, meridiano_fuso and Italy's summer time by `storia`
// (the same as giorno_luna(data, luogo_preciso(sito), ...)). Times are hours
// of the standard time of luogo_preciso(sito, data): orologio_del_sito(sito,
// data, legale == si, storia, luogo_preciso(sito, data)) is their clock.
GiornoLuna giorno_luna(const Sito& sito, const Data& data, OpzioneLegale legale, const StoriaLegale& storia);

// The same for `giorni` consecutive dates from `primo`, in one pass; times in
// hours of the standard time of luogo_preciso(sito, primo) from 00:00 of each
// date, on the clock orologio_del_sito(sito, date, legale == si, storia,
// luogo_preciso(sito, primo)).
std::vector<GiornoLuna> giorni_luna(const Sito& sito, const Data& primo, int giorni, OpzioneLegale legale,
                                    const StoriaLegale& storia);

// The Moon from the Earth's centre at one instant: hours of the zone's
// standard time `fuso` from 00:00 of `data`, not wrapped.
struct LunaGeocentrica {
    double illuminata = 0;    // 0 to 1
    double eta = 0;           // days since the last new moon
    double elongazione = 0;   // degrees, 0 to 360
    double distanza_km = 0;   // between the centres
    double declinazione = 0;  // degrees, true equator of date
};
LunaGeocentrica luna_geocentrica(const Data& data, double ore, double fuso);

// An instant on a date: hours of the zone's standard time from 00:00 of `data`, 0 to 24.
struct FaseDelCalendario {
    FasePrincipale fase = FasePrincipale::luna_nuova;
    Data data;
    double ore = 0;
};
struct ApsideDelCalendario {
    Apside apside = Apside::perigeo;
    Data data;
    double ore = 0;
    double distanza_km = 0;
};

// The principal phases, and the perigees and apogees, from 00:00 of `primo`
// to 00:00 of the date `giorni` days later, zone standard time, in order.
std::vector<FaseDelCalendario> fasi_principali(const Data& primo, int giorni, double fuso);
std::vector<ApsideDelCalendario> apsidi(const Data& primo, int giorni, double fuso);

// A principal phase on the report's clock of a site.
struct FaseDelSito {
    FasePrincipale fase = FasePrincipale::luna_nuova;
    OrarioLocale quando;  // the day and minute it falls on
};

// The principal phases from 00:00 of `primo` to 00:00 of the date `giorni`
// days later, on the standard time of luogo_preciso(sito, primo), in order,
// each on the report's clock of its date there (orologio_del_sito), as
// giorno_luna(sito, ...) keeps the clock.
std::vector<FaseDelSito> fasi_principali(const Sito& sito, const Data& primo, int giorni, OpzioneLegale legale,
                                         const StoriaLegale& storia);

// The Moon's centre seen from the site at one instant, airless: no refraction.
struct PosizioneLuna {
    double altezza = 0;        // degrees above the horizon plane (the ellipsoid's), -90 to 90
    double azimut = 0;         // degrees from north through east, 0 to 360
    double angolo_orario = 0;  // degrees, -180 to 180, west of the meridian positive
    double declinazione = 0;   // degrees, true equator of date, seen from the site
    double distanza_km = 0;    // from the site
};

// The Moon's places at the instants `ore` (hours of the zone's standard time
// from 00:00 of `data`, not wrapped) into `posti`, of the same size. Cheap: a
// day's curve of some hundreds of points costs well under a millisecond.
void posizioni_luna(const Data& data, const LuogoPreciso& luogo, std::span<const double> ore,
                    std::span<PosizioneLuna> posti);
PosizioneLuna posizione_luna(const Data& data, double ore, const LuogoPreciso& luogo);

// A point of the Moon's day curve.
struct PuntoCurvaLuna {
    double ore = 0;
    PosizioneLuna posizione;
};

// The Moon's place from 00:00 to 24:00 of the date (zone standard time) at
// `per_ora` points an hour (at least 1): 24 * per_ora + 1 points.
std::vector<PuntoCurvaLuna> curva_luna(const Data& data, const LuogoPreciso& luogo, int per_ora);

// The years whose moonrise, transit and moonset hold to the minute: measured
// against an independent ephemeris (tools/luna/README.md), the printed minute
// stays within a minute of its time from 1000 to 3000, the principal phases
// within some 6 minutes; in the first century they part by 2 minutes (the
// phases by 25), by 5100 by 3.5 minutes (the phases by 47).
inline constexpr int primo_anno_luna_al_minuto = 1000;
inline constexpr int ultimo_anno_luna_al_minuto = 3000;

// Forgets the Moon's kept places (for benchmarks), as dimentica_posti_sole.
void dimentica_posti_luna();

}  // namespace almanacco
