// The zone to suggest for coordinates typed into the manual panel: the zone
// that the world list's places around them keep, when its clock is one that
// the panel's whole-hour zone box with Italy's summer time cannot give on
// some day of the year. No toolkit here; the window asks the question.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "luoghi.h"
#include "sito.h"

namespace almanacco {

class StoriaLegale;

struct ZonaSuggerita {
    std::string_view zona;         // its name in the tz database
    const StoriaLegale* storia;    // storia_della_zona(zona)
    std::size_t luogo;             // the nearest place of that zone, position in the list
    double distanza_km = 0;
    int32_t scarto_solare = 0;     // seconds east of Greenwich on the year's first standard day
    std::optional<int32_t> scarto_estivo;  // its summer time's, when it has one that year and the option is on
};

// Whether a site without a zone of the database (its box's whole hours,
// Italy's summer time from `italia` when `con_legale`) keeps the clock of
// `zona` (its summer time when `con_legale`, else its standard time) on every
// day of `anno`, compared as offsets in seconds at 12:00 of each day. A day
// the zone cannot tell is not counted against it.
bool stesso_orologio(const StoriaLegale& zona, double meridiano_fuso, bool con_legale, const StoriaLegale& italia,
                     int anno);

// The zone of the places near the site (zona_vicina) when its clock differs
// from the typed one on some day of `anno` and is not Italy's own clock
// either (zone +1 and Italy's summer time: the panel's rules hold there as
// they always have). None as well where no place lies near, or the zone's
// file cannot be read.
std::optional<ZonaSuggerita> zona_suggerita(const Sito& sito, bool con_legale, int anno, const Luoghi& luoghi,
                                            const StoriaLegale& italia);

}  // namespace almanacco
