#include "luna/disegno_luna.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace almanacco {

QPainterPath parte_illuminata(const QRectF& riquadro, const AspettoLuna& a)
{
    const double k = std::clamp(a.illuminata, 0.0, 1.0);
    const QPointF c = riquadro.center();
    const double r = std::min(riquadro.width(), riquadro.height()) / 2;
    const QRectF disco(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // The terminator: half an ellipse from the bottom to the top, as wide as
    // the disc at full or new moon, a straight line at the quarters.
    const double semiasse = r * std::fabs(1 - 2 * k);
    const QRectF ellisse(c.x() - semiasse, c.y() - r, 2 * semiasse, 2 * r);
    QPainterPath lit;
    lit.moveTo(c.x(), c.y() - r);
    // The lit limb: the right half of the disc, top to bottom.
    lit.arcTo(disco, 90, -180);
    // Back to the top along the terminator: bulging towards the lit limb for
    // a crescent, away from it for a gibbous moon.
    lit.arcTo(ellisse, 270, k < 0.5 ? 180 : -180);
    lit.closeSubpath();
    // Waning, or seen from the south: the other side lit. Both: this side again.
    if (a.crescente == a.emisfero_sud) {
        QTransform specchio;
        specchio.translate(2 * c.x(), 0);
        specchio.scale(-1, 1);
        lit = specchio.map(lit);
    }
    return lit;
}

void disegna_luna(QPainter& p, const QRectF& riquadro, const AspettoLuna& a, const QColor& luce, const QColor& buio)
{
    const QPointF c = riquadro.center();
    const double r = std::min(riquadro.width(), riquadro.height()) / 2;
    const QRectF disco(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(buio);
    p.drawEllipse(disco);
    if (a.illuminata > 0) {
        p.setBrush(luce);
        p.drawPath(parte_illuminata(disco, a));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(buio.darker(140), std::max(1.0, r / 24)));
    p.drawEllipse(disco);
    p.restore();
}

}  // namespace almanacco
