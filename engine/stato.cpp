/*
 * Writes the default site into the state, leaving lat_decimale and correzione_long as they were.
 */
#include "stato.h"

namespace almanacco {

void imposta_sito_predefinito(stato_almanacco& s)
{
    s.sito_lat = lat_predefinita;
    s.sito_long = long_predefinita;
    s.meridiano_fuso = meridiano_predefinito;
}

}  // namespace almanacco
