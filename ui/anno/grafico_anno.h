// The chart of a year of the sun: sunrise, true noon and sunset as clock times
// and the day length, day by day, with the chosen day, today, the equinoxes and
// solstices and the summer-time changes marked. One paint function draws it on
// the screen, into PNG, SVG and PDF files and on a printer.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "anno.h"
#include "crepuscoli.h"
#include "grafici.h"

class QPainter;

namespace almanacco {

// What the chart shows: a year of the sun, its heading and the days it marks.
struct DatiGrafico {
    std::shared_ptr<const AnnoDelSole> anno;
    QString titolo;                     // "L'anno del sole a <luogo> nel <anno>"
    QString sottotitolo;                // site, zone, summer time, method
    std::optional<Data> giorno_scelto;  // the main window's date
    std::optional<Data> oggi;
    // The three twilights of each day of the year, from the precise
    // computation whatever the method of the times; none: the bands are not
    // drawn and the chart is as it is without them.
    std::shared_ptr<const std::vector<GiornoSole>> crepuscoli;
};

// The curves (punti_curva), the bands (bande_giorno), the days without
// sunrise or sunset (AnnoDelSole::buchi) and the summer-time changes
// (AnnoDelSole::cambi_ora) are numbers of engine/grafici.h and anno.h.

// The texts of the legend's entries, in order.
QStringList voci_della_legenda(const DatiGrafico& d);

// The note under the legend that explains the days without times; empty when
// there are none.
QString nota_buchi(const AnnoDelSole& anno);

// Where the days stand in a chart `larghezza` x `altezza` (logical units):
// the plotting area, so that a point can be turned into a day.
struct Impaginazione {
    QRectF area;     // the plotting area
    int giorni = 0;  // days along it
    double ore_min = 0, ore_max = 24;  // the hours at the foot and at the top of the area
    // The day under the abscissa x, or none outside the area.
    std::optional<int> giorno_in(double x) const;
    double x_di(int giorno) const;  // the middle of the day's column
};
Impaginazione impagina(const DatiGrafico& d, QSizeF dimensione);

// Where the chosen day's date is written beside its line (empty when the
// day is not in the year shown).
QRectF rettangolo_data_scelta(const DatiGrafico& d, QSizeF dimensione);

// Paints the chart into the rectangle (0, 0) to `dimensione` of the painter's
// logical coordinates; `evidenziato` is the day under the pointer, drawn with
// a hairline and its points (on the screen only). It paints the two layers
// below in turn.
void disegna_grafico(QPainter& p, QSizeF dimensione, const DatiGrafico& d,
                     std::optional<int> evidenziato = std::nullopt);
// Everything but the chosen day and the day under the pointer.
void disegna_fondo(QPainter& p, QSizeF dimensione, const DatiGrafico& d);
// The chosen day's line and date, and the day under the pointer.
void disegna_segni(QPainter& p, QSizeF dimensione, const DatiGrafico& d, std::optional<int> evidenziato);

// The chart as a widget: it follows the pointer and tells which day lies
// under it, and which day was clicked.
class GraficoAnno : public QWidget {
    Q_OBJECT
public:
    explicit GraficoAnno(QWidget* genitore = nullptr);

    void imposta(DatiGrafico d);
    const DatiGrafico& dati() const { return dati_; }
    // The points as this chart plots them.
    std::vector<std::optional<float>> punti(Curva c) const;
    // The day whose column holds the widget point, if any.
    std::optional<int> giorno_in(QPointF punto) const;
    double x_di(int giorno) const;
    // The day drawn with the hairline.
    void evidenzia(std::optional<int> giorno);
    std::optional<int> evidenziato() const { return evidenziato_; }

    QSize sizeHint() const override { return {900, 440}; }
    // Small enough for the year window on an 800 x 600 screen.
    QSize minimumSizeHint() const override { return {560, 300}; }

signals:
    void giorno_indicato(int giorno);  // the pointer is over the day (-1: over no day)
    // Clicked, or reached with the arrow keys (as on the calendar: a day with
    // Left and Right, a week with Up and Down, the year's ends with Home and End).
    void giorno_cliccato(int giorno);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    DatiGrafico dati_;
    std::optional<int> evidenziato_;
    QPixmap fondo_;  // disegna_fondo at the widget's size
};

}  // namespace almanacco
