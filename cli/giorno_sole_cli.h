// What almanacco-cli --crepuscoli adds: the twilight, the blue and golden
// hours, the directions of sunrise and sunset, the noon altitude and shadow of
// a day, always from the precise computation (crepuscoli.h), on the report's
// clock (OrologioGiorno); as lines after a day's report, as columns of the year
// table, and as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "crepuscoli.h"
#include "data.h"
#include "json.h"
#include "orario.h"

namespace almanacco {

// The lines after a day's report: an empty line, then one line a twilight
// limit, band, direction and height, then the day's kind in words when it is
// not an ordinary one. A time of another day carries del_giorno_prima or
// del_giorno_dopo, as the precise report's times do.
void scrivi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio, std::ostream& out);

// The year table's extra columns, after its own: names and one day's fields
// (empty where nothing happens; a time of another day as "dd/mm/yyyy hh:mm").
const std::vector<std::string>& intestazione_crepuscoli();
std::vector<std::string> campi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio);

// A date as JSON writes it: "yyyy-mm-dd".
std::string data_iso(const Data& d);

// A time of the report's clock as JSON: {"ora": "HH:MM", "data": "yyyy-mm-dd"}.
ValoreJson orario_json(const Data& giorno, int minuti);

// The "crepuscoli" member of a day in JSON.
ValoreJson crepuscoli_json(const GiornoSole& g, const OrologioGiorno& orologio);

// The day's kind in words, as the lines end: testo_luce, then the twilights
// that lack their dawn or dusk unless the kind has said it already.
std::vector<std::string> note_crepuscoli(const GiornoSole& g);

}  // namespace almanacco
