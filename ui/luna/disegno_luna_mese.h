// The Moon of a month drawn: a cell a day (its number, the lit Moon as it
// looks from the site, the lit part, moonrise and moonset, ascendente or
// discendente), the weeks from Monday, and beside them the month's principal
// phases, perigee and apogee and its stretches of ascendente and discendente.
// The window paints its cells with it, and the files and the printed page
// the whole month.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

#include "luna/disegno_luna.h"
#include "testi_luna.h"

class QPainter;

namespace almanacco {

struct DatiLunaMese {
    LunaDelMese luna;
    std::vector<AspettoLuna> aspetti;  // a day each, as luna.giorni
    QString titolo;       // "La luna di marzo 2027 a Ver Oderud Avivovuv"
    QString sottotitolo;  // the site and the clock
    std::optional<int> scelto;  // the main window's day, 0 for the 1st, when it is in the month
};

// The weeks from Monday: the column of the month's first day (0 to 6) and
// how many rows of weeks the month takes (4 to 6).
int colonna_del_primo(const LunaDelMese& m);
int righe_del_mese(const LunaDelMese& m);

// The days' names from Monday, in full: "lunedi'" ... "domenica".
QString nome_colonna_giorno(int colonna);

// One day in `cella`: `segnato` draws its frame stronger (the main window's
// day); `testo` is the colour of its words.
void disegna_cella_luna(QPainter& p, const QRectF& cella, const GiornoDelMese& g, const AspettoLuna& a,
                        bool segnato, const QColor& testo, const QFont& carattere);

// The whole month, on white, in the rectangle (0, 0) to `dimensione`.
void disegna_luna_mese(QPainter& p, QSizeF dimensione, const DatiLunaMese& dati);

// The lines beside the grid: the phases, perigee and apogee, the stretches.
QStringList righe_eventi(const LunaDelMese& m);

}  // namespace almanacco
