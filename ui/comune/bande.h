// The colours and names of the sky's bands (engine/grafici.h), for both
// charts: the day picture shades its whole ground with them, the year chart
// lays them over its grid and hatching.
#pragma once

#include <QColor>
#include <QString>

#include "grafici.h"

namespace almanacco {

// The band as the day picture's ground: opaque, from the night's shade to the
// day's light blue.
QColor colore_banda(Banda b);

// The band as the year chart's shading: the same order of shades, a little
// transparent, so that the grid and the hatching of the days without times
// show through; the day is the daylight's own colour, opaque.
QColor velo_banda(Banda b);

// The band's name in the legends: "Notte", "Crepuscolo astronomico", ...,
// "Giorno".
QString nome_banda(Banda b);

}  // namespace almanacco
