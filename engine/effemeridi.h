// The two built-in tables (solar declination and local mean time of true noon,
// one entry a day of a common year) and the day of the year that indexes them.
#pragma once

#include <array>
#include <string_view>

#include "data.h"

namespace almanacco {

inline constexpr int giorni_tabella = 365;

// The two tables, single precision, index 0 = 1 January.
struct Effemeridi {
    std::array<float, giorni_tabella> tab_decl{};  // solar declination, degrees
    std::array<float, giorni_tabella> tab_tm12{};  // local mean time of true noon, decimal hours
};

// The built-in tables, read from the program's own texts on the first call and
// shared, read-only, by every later one.
const Effemeridi& effemeridi();

// The bytes of the built-in tables, embedded at build time.
std::string_view testo_decl();
std::string_view testo_tm12();

// Splits the text at every "|" and reads pieces 1 to 365 into the table,
// rounded to single precision. A missing piece, or one that holds no number,
// gives 0. The trailer after the last "|" is never read.
void carica_tabella(std::string_view testo, std::array<float, giorni_tabella>& tabella);

// Both tables from their texts, as carica_tabella reads each.
Effemeridi carica_tabelle(std::string_view decl, std::string_view tm12);

// Whole days from 1 January of the date's year to the date: 0 for 1 January.
double Julian(const Data& data);

// Julian + 1, limited to 365 (no leap-year correction: in a leap year every date
// from 29 February on takes the entry of the next calendar date of a common
// year, and 30 and 31 December both take entry 365).
int16_t giorno_anno(const Data& data);

}  // namespace almanacco
