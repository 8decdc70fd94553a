/*
 * Maps each band of the sky to an opaque ground colour, a veil to lay over a drawing, and an
 * Italian name.
 */
#include "comune/bande.h"

namespace almanacco {

QColor colore_banda(Banda b)
{
    switch (b) {
    case Banda::notte: return QColor(14, 24, 52);
    case Banda::astronomico: return QColor(33, 55, 104);
    case Banda::nautico: return QColor(62, 98, 156);
    case Banda::civile: return QColor(128, 166, 214);
    case Banda::giorno: return QColor(216, 234, 250);
    }
    // Reached only by a value that matches none of the cases above.
    return Qt::white;
}

QColor velo_banda(Banda b)
{
    switch (b) {
    // The fourth number is the opacity out of 255: the night's 150 covers about 59% of what lies
    // beneath, the civil twilight's 100 about 39%. The day gives none and so gets the full 255.
    case Banda::notte: return QColor(28, 38, 92, 150);
    case Banda::astronomico: return QColor(52, 72, 150, 125);
    case Banda::nautico: return QColor(95, 125, 200, 105);
    case Banda::civile: return QColor(160, 190, 235, 100);
    case Banda::giorno: return QColor(255, 244, 196);
    }
    return Qt::white;
}

QString nome_banda(Banda b)
{
    switch (b) {
    case Banda::notte: return QStringLiteral("Notte");
    case Banda::astronomico: return QStringLiteral("Crepuscolo astronomico");
    case Banda::nautico: return QStringLiteral("Crepuscolo nautico");
    case Banda::civile: return QStringLiteral("Crepuscolo civile");
    case Banda::giorno: return QStringLiteral("Giorno");
    }
    return {};
}

}  // namespace almanacco
