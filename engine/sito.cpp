/*
 * Turns a site's sexagesimal angles and its zone into decimal degrees and hours, preferring the
 * zone's own standard time to the fixed meridian.
 */
#include "sito.h"

#include <cmath>

#include "legale.h"
#include "numeri.h"

namespace almanacco {

double Sito::lat_decimale() const { return sessagesimale_a_decimale(sito_lat[0], sito_lat[1], sito_lat[2]); }

double Sito::longitudine() const { return sessagesimale_a_decimale(sito_long[0], sito_long[1], sito_long[2]); }

// At the default site (15 - 9.25) / 15 gives 0.383 hours, 23 minutes.
double Sito::correzione_long() const { return (meridiano_fuso - longitudine()) / 15.0; }

// Tests the pointer, not con_zona: a zone whose file cannot be read still exempts the site.
bool fuso_discorde(const Sito& sito) { return !sito.zona && std::fabs(sito.correzione_long()) > 0.55; }

bool con_zona(const Sito& sito) { return sito.zona && sito.zona->disponibile(); }

double fuso_del_giorno(const Sito& sito, const Data& data)
{
    // A date for which ora_zona gives nothing falls through to the meridian.
    if (con_zona(sito))
        if (const std::optional<OraZona> o = sito.zona->ora_zona(data))
            return o->solare / 3600.0;
    return sito.meridiano_fuso / 15.0;
}

LuogoPreciso luogo_preciso(const Sito& sito)
{
    return LuogoPreciso{sito.lat_decimale(), sito.longitudine(), sito.meridiano_fuso / 15.0};
}

LuogoPreciso luogo_preciso(const Sito& sito, const Data& data)
{
    LuogoPreciso l = luogo_preciso(sito);
    l.fuso = fuso_del_giorno(sito, data);
    return l;
}

}  // namespace almanacco
