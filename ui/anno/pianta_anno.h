// The year chart's layout and the pieces its painting shares: where the
// heading, the plotting area, the legend and the note stand, the legend's
// entries, the curves' pens, and the labels inside the area (placed in
// etichette_anno.cpp). Used by the chart's files only (pianta_anno.cpp,
// etichette_anno.cpp, disegno_anno.cpp).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QRectF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "anno/grafico_anno.h"

namespace almanacco::disegno_anno {

// ---------------------------------------------------------------- look

inline const QColor colore_alba(224, 120, 20);
inline const QColor colore_mezzodi(170, 125, 0);
inline const QColor colore_tramonto(190, 40, 45);
inline const QColor colore_durata(30, 100, 190);
inline const QColor colore_scelto(20, 40, 140);
inline const QColor colore_oggi(20, 140, 70);
inline const QColor colore_stagioni(110, 110, 110);
inline const QColor colore_legale(150, 60, 150);
inline const QColor colore_buco(200, 200, 200);
inline const QColor colore_griglia(225, 225, 225);
// The daylight between sunrise and sunset: the day's band (bande.h).
QColor colore_luce();

QFont carattere_titolo();
QFont carattere_testo();
QFont carattere_piccolo();

inline constexpr double margine = 10;

QPen penna(const QColor& colore, double larghezza, Qt::PenStyle stile = Qt::SolidLine);

// The curves in the order they are drawn, each with its pen.
const std::pair<Curva, QPen>* curve_e_penne();

// ---------------------------------------------------------------- legend

// What a legend entry shows beside its text.
enum class Campione { linea, tratteggio, puntini, tratto_punto, riquadro, buco, fascia };

struct VoceLegenda {
    Campione campione;
    QColor colore;
    QString testo;
};

inline constexpr double lato_campione = 26;
double larghezza_voce(const QFontMetricsF& fm, const VoceLegenda& v);

// ---------------------------------------------------------------- layout

struct Pianta {
    QRectF titolo, sottotitolo, area, legenda, nota;
    double y_min = 0, y_max = 24, passo = 2;  // hours at the bottom and top of the area, between grid lines
    std::vector<VoceLegenda> voci;
    QString testo_nota;
    int giorni = 0;

    double y_di(double ore) const
    {
        return area.bottom() - (ore - y_min) / (y_max - y_min) * area.height();
    }
    double x_di(int giorno) const { return area.left() + (giorno + 0.5) * area.width() / giorni; }
    // The left edge of a day's column, on a whole pixel: every fill of a
    // column (bands, daylight, hatching) begins and ends on the same ones,
    // and no seam shows between them.
    double bordo(int giorno) const { return std::round(area.left() + giorno * area.width() / giorni); }
};

Pianta pianta(const DatiGrafico& d, QSizeF dim);

// The runs of consecutive days that a curve draws as one line: it breaks at
// days without a value and, for the clock times, where the summer hour comes
// or goes, so that the jump shows as a jump.
std::vector<std::pair<int, int>> tratti(const std::vector<std::optional<float>>& punti, const AnnoDelSole& a,
                                        bool orologio);

// The index of a date in the year, or none for another year's.
std::optional<int> indice_di(const AnnoDelSole& a, const std::optional<Data>& d);


// Where the chosen day's date goes: above the area, in the row of the
// seasons' dates, over its line or beside it where a season's date is near
// (a curve may reach the top of the area, as an evening past midnight does,
// and no curve is ever hidden there). Should that row have no room, inside
// the area beside the line, as high as it can be, on either side, wherever it
// hides fewest points of the curves.
QRectF posto_data_scelta(const Pianta& pi, const AnnoDelSole& a, int giorno, const QString& testo);

// ---------------------------------------------------------------- labels inside the area

// A label inside the area: the names of the polar days and nights, the dates
// of the summer-time changes. Each keeps clear of the curves, of the days'
// lines and of the other labels; the grid's lines and the chosen day's line
// give way to it.
struct EtichettaArea {
    QString testo;
    QRectF riquadro;  // upright for a vertical label, which reads upwards
    bool verticale = false;
    QColor colore, fondo;
};

constexpr double margine_etichetta = 2.5;

// The labels of the last chart painted, kept for the marks painted over it
// at every move of the pointer: the same year, twilight, today, legend and
// size place them in the same places.
const std::vector<EtichettaArea>& etichette_del_grafico(const Pianta& pi, const DatiGrafico& d, QSizeF dim);

}  // namespace almanacco::disegno_anno
