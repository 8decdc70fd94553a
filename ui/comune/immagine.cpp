/*
 * Paints a picture that fills the label's contents box, from a pixmap that disegno keeps between
 * paints. paintEvent asks disegno for it each time and greys a copy when the label is disabled, so
 * the kept pixmap stays in full colour.
 */
#include "comune/immagine.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace almanacco {

Immagine::Immagine(const QString& originale, const QString& ridotta, QWidget* genitore)
    : QLabel(genitore)
    , originale_(originale)
    , ridotta_(ridotta)
{
}

QPixmap Immagine::disegno()
{
    const qreal dpr = devicePixelRatio();
    const QSize pixel = contentsRect().size() * dpr;
    // The size in device pixels is the cache's only key: a box of 100 x 50 at ratio 1.5 needs 150
    // x 75. A change of box or screen ratio that alters it makes the pixmap anew.
    if (disegno_.isNull() || disegno_.size() != pixel) {
        QPixmap p(ridotta_);
        if (p.size() != pixel)
            p = QPixmap::fromImage(
                QPixmap(originale_).toImage().scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Without the ratio the pixmap would be drawn at its device size, 1.5 times too large in
        // that case.
        p.setDevicePixelRatio(dpr);
        disegno_ = p;
    }
    return disegno_;
}

void Immagine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPixmap p = disegno();
    if (!isEnabled()) {
        QStyleOption opzione;
        opzione.initFrom(this);
        p = style()->generatedIconPixmap(QIcon::Disabled, p, &opzione);
    }
    style()->drawItemPixmap(&painter, contentsRect(), static_cast<int>(alignment()), p);
}

}  // namespace almanacco
