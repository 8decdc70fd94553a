// What the pictures' labels keep clear of: where a curve's line runs, pixel
// column by pixel column, so that a box can be set beside it and never on it;
// and the pieces of a straight line of the grid that stay in sight when it
// gives way to the labels it would cross.
#pragma once

#include <QLineF>
#include <QRectF>
#include <optional>
#include <utility>
#include <vector>

namespace almanacco {

class Inviluppo {
public:
    // For abscissas from `sinistra` to `destra`; a line `spessore` wide.
    Inviluppo(double sinistra, double destra, double spessore);
    // A straight piece of the curve.
    void aggiungi(QPointF a, QPointF b);
    // The top and bottom of the line over the abscissas from `da` to `a`,
    // with `margine` around it; none where the curve does not pass there.
    std::optional<std::pair<double, double>> tra(double da, double a, double margine) const;
    // Whether the line, with `margine` around it, meets the box.
    bool tocca(const QRectF& r, double margine) const;

private:
    // The column of an abscissa; -1 left of the first.
    long colonna(double x) const
    {
        const double c = x - x0_;
        return c < 0 ? -1 : static_cast<long>(c);
    }
    long ultima() const { return static_cast<long>(alto_.size()) - 1; }
    double x0_, mezzo_;
    std::vector<double> alto_, basso_;
};

// The pieces of the line from `da` to `a`, across or down the picture,
// outside every box of `buchi` that a pen `spessore` wide along it would touch.
std::vector<QLineF> fuori_dai_buchi(QPointF da, QPointF a, double spessore, const std::vector<QRectF>& buchi);

}  // namespace almanacco
