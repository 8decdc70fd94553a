// The Moon drawn as it looks on a day: a disc, its lit part bounded by the
// terminator, the half-ellipse whose width follows the illuminated fraction.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace almanacco {

struct AspettoLuna {
    double illuminata = 0;   // illuminated fraction, 0 to 1
    bool crescente = true;   // waxing: lit on the right as seen from the north
    bool emisfero_sud = false;  // seen from the south, left and right swap
};

// The lit part of a disc inscribed in `riquadro` (a square).
QPainterPath parte_illuminata(const QRectF& riquadro, const AspettoLuna& a);

// The disc: its dark part in `buio`, the lit part in `luce`, a thin rim.
void disegna_luna(QPainter& p, const QRectF& riquadro, const AspettoLuna& a, const QColor& luce = QColor(0xf4, 0xf1, 0xe1),
                  const QColor& buio = QColor(0x3a, 0x3f, 0x4a));

}  // namespace almanacco
