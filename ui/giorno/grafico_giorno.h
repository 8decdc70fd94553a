// The picture of one day of the sun: the Sun's altitude over the 24 hours of
// the report's clock, the night, the three twilights and the day as bands
// behind it, the blue and golden hours as a strip, the day's events marked and
// labelled, and the Moon's altitude with its moonrise, transit and moonset;
// beside it a compass rose with the directions of sunrise, sunset, (today)
// the Sun now, moonrise and moonset. One paint function draws it on the screen, into
// PNG, SVG and PDF files and on a printer.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "grafici.h"
#include "luna.h"
#include "orario.h"

class QPainter;

namespace almanacco {

// The day's Moon as the window has it: giorno_luna's, and the report's clock
// its times are written on.
struct LunaScelta {
    GiornoLuna giorno;
    OrologioGiorno orologio;
};

// What the picture shows: the day's numbers (engine/grafici.h) and its heading.
struct DatiGiorno : GiornoDelSole {
    QString titolo;       // "Il giorno del sole a <luogo>"
    QString sottotitolo;  // date, site, zone, summer time
    std::optional<GiornoDellaLuna> luna;  // the Moon's curve and events, when the day has them
    OrologioGiorno orologio_luna;         // the clock of the Moon's times
};

// The day of `data` at `luogo` (giorno_del_sole), with the Sun now when the
// date is the computer's today, and the Moon `luna` of the same day when
// given; no heading.
DatiGiorno dati_giorno(const Data& data, const LuogoPreciso& luogo, bool con_legale,
                       const StoriaLegale& storia, const std::optional<LunaScelta>& luna = std::nullopt);
// The same at a site, on its own clock: a zone's standard time and summer
// time when it has one (orologio_del_sito), else Italy's rule by `storia`.
DatiGiorno dati_giorno(const Data& data, const Sito& sito, bool con_legale, const StoriaLegale& storia,
                       const std::optional<LunaScelta>& luna = std::nullopt);

// Where the curve stands in a picture of the size given: its plotting area
// and its scales.
struct PianoGiorno {
    QRectF area;
    double alt_min = -90, alt_max = 90;
    double x_di(double ore) const { return area.left() + area.width() * ore / 24.0; }
    double y_di(double altezza) const
    {
        return area.bottom() - area.height() * (altezza - alt_min) / (alt_max - alt_min);
    }
    // The clock hour under the abscissa x, or none outside the area.
    std::optional<double> ore_in(double x) const;
};
PianoGiorno piano_giorno(const DatiGiorno& d, QSizeF dimensione);

// Paints the picture into (0, 0) to `dimensione`; `indicato`, a clock hour,
// is drawn with a hairline (on the screen only).
void disegna_giorno(QPainter& p, QSizeF dimensione, const DatiGiorno& d,
                    std::optional<double> indicato = std::nullopt);

// The hairline and point of a clock hour, over a picture painted at the same size.
void disegna_indicato(QPainter& p, QSizeF dimensione, const DatiGiorno& d, double ore);

// The picture as a widget: it follows the pointer, and the arrow keys move the
// day (Left and Right a day, Up and Down a week, as on the calendar).
class GraficoGiorno : public QWidget {
    Q_OBJECT
public:
    explicit GraficoGiorno(QWidget* genitore = nullptr);

    void imposta(DatiGiorno d);
    const DatiGiorno& dati() const { return dati_; }
    std::optional<double> ore_in(QPointF punto) const;
    void indica(std::optional<double> ore);
    std::optional<double> indicato() const { return indicato_; }

    QSize sizeHint() const override { return {820, 380}; }
    QSize minimumSizeHint() const override { return {520, 260}; }

signals:
    void ora_indicata(double ore);  // the pointer is over this clock hour (-1: over none)
    void giorno_spostato(int giorni);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    DatiGiorno dati_;
    std::optional<double> indicato_;
    QPixmap fondo_;  // disegna_giorno at the widget's size
};

}  // namespace almanacco
