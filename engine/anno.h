// A whole year of the almanac for one site, day by day, as numbers: the days
// of the year table that almanacco-cli prints and the year window shows (its
// cells are made by testi_anno.h), and the days that the year window marks on
// its chart.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

// One day of the year, as the report computes it.
struct GiornoAnno {
    Data data;
    bool legale = false;               // summer time in force and applied (OpzioneLegale::si)
    std::optional<TempiGiorno> tempi;  // none: the almanac method refused the day
    std::optional<float> differenza;   // day length minus the next day's, hours; none when either day is refused

    // The day's sunrise and sunset, when the Sun rises or sets: none on a
    // refused day, and none for the event that a polar day or night lacks.
    std::optional<float> alba() const;
    std::optional<float> tramonto() const;
};

// A run of days without sunrise or sunset, and which one it is: the Sun always
// above the horizon (polar day) or always below (polar night), judged by the
// length of the nearest day that has one.
struct Buco {
    int primo = 0, ultimo = 0;  // indices of days in the year
    bool giorno_polare = false;
};

// The day a season begins: the March equinox, the June solstice, the September
// equinox, the December solstice.
enum class Stagione { equinozio_marzo, solstizio_giugno, equinozio_settembre, solstizio_dicembre };

struct AnnoDelSole {
    int anno = 0;
    OpzioneLegale legale = OpzioneLegale::si;  // as the reports took it
    Metodo metodo = Metodo::almanacco;
    bool discordanza = false;        // zone and longitude disagree: computed as after a Yes
    std::vector<GiornoAnno> giorni;  // 1 January to 31 December
    std::array<Data, 4> stagioni{};  // by Stagione, dates on the site's clock
    // The change-over days of the year; year 0 where the year has none (no
    // summer time, or one that runs on across 1 January or 31 December).
    Data inizio_legale{0, 1, 1};     // first day of summer time
    Data fine_legale{0, 1, 1};       // first day after it
    // The runs of days without sunrise or sunset, in order.
    std::vector<Buco> buchi;
    // The days on which the clock of the year's times changes (summer time
    // begins or ends), as the year's days tell; none with the option "No".
    std::vector<int> cambi_ora;

    // Days on which a row of the table has empty fields: no sunrise and sunset
    // on the day, or none on the next day.
    int giorni_incompleti() const;
};

// Every day of `anno` (1 to 9999) at `sito`, with the summer-time option
// `legale` on Italy's legal time of `storia`, the times found by `metodo` from
// `tabelle`. The numbers of one report a day (numeri_rapporto: no texts, the
// precise events of the year in one pass); a zone that disagrees with the
// longitude is taken as the user's Yes would take it.
AnnoDelSole anno_del_sole(const Sito& sito, int anno, OpzioneLegale legale, Metodo metodo,
                          const Effemeridi& tabelle, const StoriaLegale& storia);

// The instant of a season's start in `anno`, Julian Ephemeris Day (days, TT):
// the mean-term series of J. Meeus, "Astronomical Algorithms" (2nd ed., ch. 27),
// for the years 1000 to 3000; within about 20 minutes of the true instant from
// 1900 to 2100.
double jde_stagione(int anno, Stagione stagione);

// The calendar date of a Julian Day (UT taken as TT) on a clock `ore_fuso`
// hours east of Greenwich.
Data data_giuliana(double jd, double ore_fuso);

}  // namespace almanacco
