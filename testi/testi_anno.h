// The year's table in words: its columns and the text of each cell, made from
// the numbers of anno_del_sole (anno.h) when a cell is shown or written; the
// whole table as almanacco-cli --anno prints it and the year window exports it.
#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "anno.h"

namespace almanacco {

// "+MM:SS" when tomorrow is longer, "-MM:SS" when shorter, "00:00" when equal
// to the second: the minutes and seconds of the report's line about tomorrow.
std::string variazione(float differenza);

// The year table: its columns, the texts of one day's fields (clock texts of
// the day's method; empty where there is no time), and the whole table, fields
// separated by ";", a header line first.
//
// A precise event that falls on the day before or after the row's date: on
// screen (FormaAnno::schermo) its clock time and words, as the report's lines
// have them ("23:58 del giorno prima"); in the table that is written out
// (FormaAnno::foglio), the date and time of that day, "dd/mm/yyyy hh:mm",
// which a spreadsheet reads as one instant. Every other field is the same in
// both.
inline constexpr int colonne_anno = 8;
inline constexpr std::array<const char*, colonne_anno> intestazione_anno = {
    "data", "alba", "mezzodi", "tramonto", "durata giorno", "durata notte", "ora legale", "variazione domani"};

enum class FormaAnno { schermo, foglio };

// One cell: column `colonna` (0 to colonne_anno - 1) of the day's row.
std::string campo_anno(const GiornoAnno& g, int colonna, FormaAnno forma = FormaAnno::schermo);

// A whole row, as the screen and as the written table have it.
std::array<std::string, colonne_anno> campi_anno(const GiornoAnno& g);
std::array<std::string, colonne_anno> campi_anno_foglio(const GiornoAnno& g);

// The written table: the header line; a day's fields, ";" between them, with
// no line end (almanacco-cli adds the twilight's after them); a day's line;
// the whole table.
void scrivi_intestazione_anno(std::ostream& out);
void scrivi_campi_anno(const GiornoAnno& g, std::ostream& out);
void scrivi_giorno_anno(const GiornoAnno& g, std::ostream& out);
void scrivi_tabella_anno(const AnnoDelSole& a, std::ostream& out);

}  // namespace almanacco
