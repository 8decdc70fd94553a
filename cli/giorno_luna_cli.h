// What almanacco-cli --luna adds: the day's Moon (luna.h) on the report's
// clock, as lines after a day's report and as JSON. The words and the year
// table's columns are those of testi_luna.h.
#pragma once

#include <iosfwd>

#include "json.h"
#include "luna.h"
#include "orario.h"

namespace almanacco {

// The lines after a day's report: an empty line, then righe_luna, the values
// lined up in a column.
void scrivi_luna(const GiornoLuna& g, const OrologioGiorno& orologio, std::ostream& out);

// The "luna" member of a day in JSON.
ValoreJson luna_json(const GiornoLuna& g, const OrologioGiorno& orologio);

}  // namespace almanacco
