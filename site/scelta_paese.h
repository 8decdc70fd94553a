// Picking a town of the gazetteer: its degrees.minutes pair becomes the site.
#pragma once

#include "stato.h"

namespace almanacco {

// Degrees.minutes notation to (gradi, primi, 0): the integer part, then the
// two decimals rounded to the nearest minute from the single-precision value
// (45.20 is stored a little above 45.2; the rounding absorbs that).
Sessagesimale da_gradi_primi(float valore);

// The site of the town at list position `indice` (coord_paesi entry indice + 1),
// zone +1 (meridian 15). A position outside the table leaves the state alone
// and returns false.
bool scegli_paese(stato_almanacco& s, int indice);

// Closing the town panel: town mode off, the default site (the zone meridian
// is already 15 while the panel is open).
void annulla_paesi(stato_almanacco& s);

}  // namespace almanacco
