// What almanacco-cli --crepuscoli adds: the twilight, the blue and golden
// hours, the directions of sunrise and sunset, the noon altitude and shadow of
// a day, always from the precise computation (crepuscoli.h), on the report's
// clock (OrologioGiorno); as lines after a day's report and as JSON. The words
// and the year table's columns are those of testi_giorno.h.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "crepuscoli.h"
#include "data.h"
#include "json.h"
#include "orario.h"
#include "testi_giorno.h"

namespace almanacco {

// Lines after a day's report: an empty line, then each row's name and its
// value, the values lined up in a column.
void scrivi_righe(const std::vector<RigaGiorno>& righe, std::ostream& out);

// The twilight's lines: scrivi_righe of righe_crepuscoli, then
// note_crepuscoli, one a line.
void scrivi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio, std::ostream& out);

// A date as JSON writes it: "yyyy-mm-dd".
std::string data_iso(const Data& d);

// A time of the report's clock as JSON: {"ora": "HH:MM", "data": "yyyy-mm-dd"}.
ValoreJson orario_json(const Data& giorno, int minuti);
// A time of the precise computation on `orologio`, as above; null without one.
ValoreJson orario_json(const OrologioGiorno& orologio, const std::optional<double>& ore);

// The "crepuscoli" member of a day in JSON.
ValoreJson crepuscoli_json(const GiornoSole& g, const OrologioGiorno& orologio);

}  // namespace almanacco
