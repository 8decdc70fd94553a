// Clock texts, the rounding of times to the minute and the report's clock of
// a time (the summer hour, the day a minute falls on). Every "HH:MM" and
// "MM:SS" of the program, on screen, in almanacco-cli and in its files, is
// made here by testo_orologio.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data.h"

namespace almanacco {

// Decimal hours as "HH:MM" followed by `ampm`. Only 31 or more leftover seconds
// carry into the next minute; the hour is never wrapped into the day (24:00,
// -01:45). Every step in single precision.
std::string Ore_min_sec(float tempo, std::string_view ampm);

// A whole number with at least two digits, the minus sign ahead of them.
std::string due_cifre(long valore);

// "AA:BB": `prima` and `dopo` with at least two digits each (a minus sign
// ahead of them), joined by ":". The one maker of clock texts: hours and
// minutes, or minutes and seconds.
std::string testo_orologio(long prima, long dopo);

// Precise times are shown to the nearest minute: 30 seconds and more go up
// (the almanac's own Ore_min_sec carries only from 31 whole seconds).

// Whole minutes from 00:00 of the date to the nearest minute of `ore` (decimal
// hours, not wrapped): the one rounding of precise times.
long minuti_arrotondati(double ore);

// The day on which the rounded time falls: -1 the day before the date, 0 the
// date, +1 the day after. 23:59:30 is 00:00 of the day after.
int giorno_relativo(double ore);

// "HH:MM" of the nearest minute on the 24-hour clock of the day it falls on,
// 00:00 to 23:59: a sunrise at -0.25 reads 23:45 (of the day before).
std::string orario_preciso(double ore);

// How the times of a day are found: the almanac's own tables and formula (the
// default), or the Sun's position from an ephemeris at each event.
enum class Metodo { almanacco, preciso };

// A clock time of the report, "HH:MM", as the lines and the year table show it
// for the method that found it: Ore_min_sec for the almanac; to the nearest
// minute, 30 seconds carrying, the hour not wrapped, for the precise method.
std::string testo_orario(Metodo metodo, float ore);

// The hour and minute that testo_orario writes, as numbers; none where it
// writes no hour of up to six digits (a value that is no finite number, or a
// million hours and more).
struct OreMinuti {
    long ore = 0;
    long minuti = 0;
};
std::optional<OreMinuti> orario_di(Metodo metodo, float ore);

// The minutes and seconds of |differenza| (hours) beyond its whole hours, as
// the line about tomorrow shows them; 0 and 0 for a value that is no finite
// number.
struct MinutiSecondi {
    long minuti = 0;
    long secondi = 0;
};
MinutiSecondi minuti_secondi_di(float differenza);

// "MM:SS" of minuti_secondi_di.
std::string minuti_secondi(float differenza);

class StoriaLegale;

// A time as the user reads it.
struct OrarioLocale {
    Data giorno;         // the day on which the rounded minute falls
    int minuti = 0;      // 0 to 1439, from 00:00 of `giorno`
    bool legale = false; // the summer hour was added

    std::string testo() const;  // "HH:MM"
};

// The report's clock on one date: the zone's standard time, an hour ahead
// when the summer hour is added on that date (ora_estiva hours for a zone of
// the database; spostamento where the zone's standard time of the date is not
// the one the times were computed in).
struct OrologioGiorno {
    Data data;
    bool legale = false;  // the summer hour is added
    double ora_estiva = 1.0;   // its length in hours (a zone may have another)
    double spostamento = 0.0;  // hours from the computation's standard time to the day's own

    // A time of the precise computation (decimal hours of the zone's standard
    // time from 00:00 of `data`, not wrapped) on this clock, rounded to the
    // nearest minute as precise times are (minuti_arrotondati), with the day
    // it falls on.
    OrarioLocale orario(double ore) const;
};

// The clock of `data`: the summer hour added when `con_legale` (the user's
// option) and Italy's legal time was summer time on `data` by `storia`
// (legale.h; the date of the report, as the report's own times).
OrologioGiorno orologio_giorno(const Data& data, bool con_legale, const StoriaLegale& storia);

}  // namespace almanacco
