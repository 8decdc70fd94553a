/*
 * Converts a site's sexagesimal angles to decimal degrees on each call, with no cached result, and
 * feeds them to the zone check.
 */
#include "sito.h"

#include <cmath>

#include "numeri.h"

namespace almanacco {

double Sito::lat_decimale() const { return sessagesimale_a_decimale(sito_lat[0], sito_lat[1], sito_lat[2]); }

double Sito::longitudine() const { return sessagesimale_a_decimale(sito_long[0], sito_long[1], sito_long[2]); }

// Default site: (15 - 9.25) / 15 = 0.383 h, within the 0.55 limit.
double Sito::correzione_long() const { return (meridiano_fuso - longitudine()) / 15.0; }

bool fuso_discorde(const Sito& sito) { return std::fabs(sito.correzione_long()) > 0.55; }

LuogoPreciso luogo_preciso(const Sito& sito)
{
    return LuogoPreciso{sito.lat_decimale(), sito.longitudine(), sito.meridiano_fuso / 15.0};
}

}  // namespace almanacco
