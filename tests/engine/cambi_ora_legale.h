// The days on which Italy's legal time changed in the years the tests look
// at, with whether summer time was in force (at 12:00) the day before, on the
// day and the day after, by the time-zone database's zone Europe/Rome.
#pragma once

#include <array>

#include "data.h"

namespace almanacco::prova {

struct CambioOraLegale {
    const char* nome;
    Data giorno;
    std::array<bool, 3> legale;  // the day before, the day, the day after

    Data giorno_relativo(int k) const { return aggiungi_giorni(giorno, k - 1); }
};

inline constexpr std::array<CambioOraLegale, 24> cambi_ora_legale = {{
    {"Inizio1916", {1916, 6, 4}, {false, true, true}},
    {"Fine1916", {1916, 10, 1}, {true, false, false}},
    {"Inizio1940", {1940, 6, 15}, {false, true, true}},
    {"Capodanno1941", {1941, 1, 1}, {true, true, true}},  // no break from 1940 to 1942
    {"Capodanno1942", {1942, 1, 1}, {true, true, true}},
    {"Fine1942", {1942, 11, 2}, {true, false, false}},
    {"Inizio1948", {1948, 2, 29}, {false, true, true}},
    {"Fine1948", {1948, 10, 3}, {true, false, false}},
    {"Inizio1966", {1966, 5, 22}, {false, true, true}},
    {"Fine1966", {1966, 9, 25}, {true, false, false}},  // the change at midnight: 24 September is summer time
    {"Inizio1975", {1975, 6, 1}, {false, true, true}},
    {"Fine1975", {1975, 9, 28}, {true, false, false}},
    {"Inizio1980", {1980, 4, 6}, {false, true, true}},
    {"Fine1980", {1980, 9, 28}, {true, false, false}},
    {"Inizio1990", {1990, 3, 25}, {false, true, true}},
    {"Fine1990", {1990, 9, 30}, {true, false, false}},
    {"Inizio1995", {1995, 3, 26}, {false, true, true}},
    {"Fine1995", {1995, 9, 24}, {true, false, false}},
    {"Inizio1996", {1996, 3, 31}, {false, true, true}},
    {"Fine1996", {1996, 10, 27}, {true, false, false}},
    {"Inizio2026", {2026, 3, 29}, {false, true, true}},
    {"Fine2026", {2026, 10, 25}, {true, false, false}},
    {"Estate1950", {1950, 6, 15}, {false, false, false}},  // no summer time in 1950
    {"Ottobre1990", {1990, 10, 15}, {false, false, false}},
}};

}  // namespace almanacco::prova
