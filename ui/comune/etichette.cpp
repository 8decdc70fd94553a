/*
 * Keeps a curve as the highest and lowest ordinate it reaches in each one-unit column, and cuts a
 * straight line where boxes cover it. Pieces go in through aggiungi before tra and tocca are
 * asked, since both read the columns as they then stand. The columns hold the bare curve; half the
 * line's width and the margin are added at each query.
 */
#include "comune/etichette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace almanacco {

// An empty column has top +infinity and bottom -infinity, so top > bottom marks it and min and max
// need no first case. From 10.4 to 12.2 there are 13 - 10 + 1 = 4 columns.
Inviluppo::Inviluppo(double sinistra, double destra, double spessore)
    : x0_(std::floor(sinistra)), mezzo_(spessore / 2),
      alto_(static_cast<size_t>(std::max(1.0, std::ceil(destra) - std::floor(sinistra) + 1)),
            std::numeric_limits<double>::infinity()),
      basso_(alto_.size(), -std::numeric_limits<double>::infinity())
{
}

void Inviluppo::aggiungi(QPointF a, QPointF b)
{
    if (a.x() > b.x())
        std::swap(a, b);
    const auto y_in = [&](double x) {
        return b.x() > a.x() ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()) : a.y();
    };
    // The clamps drop what lies outside the columns. With x0_ = 0, the piece (0.5, 10) to (2.5,
    // 30) gives column 0 the range 10 to 15, column 1 15 to 25 and column 2 25 to 30.
    for (long c = std::max(0L, colonna(a.x())); c <= std::min(colonna(b.x()), ultima()); ++c) {
        // The piece's ordinates within the column.
        const double ya = y_in(std::max(a.x(), x0_ + static_cast<double>(c)));
        const double yb = y_in(std::min(b.x(), x0_ + static_cast<double>(c + 1)));
        const auto i = static_cast<size_t>(c);
        alto_[i] = std::min({alto_[i], ya, yb});
        basso_[i] = std::max({basso_[i], ya, yb});
    }
}

std::optional<std::pair<double, double>> Inviluppo::tra(double da, double a, double margine) const
{
    double alto = std::numeric_limits<double>::infinity(), basso = -alto;
    const double largo = mezzo_ + margine;
    for (long c = std::max(0L, colonna(da - largo)); c <= std::min(colonna(a + largo), ultima()); ++c) {
        alto = std::min(alto, alto_[static_cast<size_t>(c)]);
        basso = std::max(basso, basso_[static_cast<size_t>(c)]);
    }
    if (alto > basso)
        return std::nullopt;
    return std::pair{alto - largo, basso + largo};
}

bool Inviluppo::tocca(const QRectF& r, double margine) const
{
    const double largo = mezzo_ + margine;
    for (long c = std::max(0L, colonna(r.left() - largo)); c <= std::min(colonna(r.right() + largo), ultima()); ++c) {
        const auto i = static_cast<size_t>(c);
        // Strict comparisons: a box that just meets the widened line's edge does not count as
        // touched.
        if (alto_[i] <= basso_[i] && alto_[i] - largo < r.bottom() && basso_[i] + largo > r.top())
            return true;
    }
    return false;
}

std::vector<QLineF> fuori_dai_buchi(QPointF da, QPointF a, double spessore, const std::vector<QRectF>& buchi)
{
    const bool orizzontale = std::abs(a.y() - da.y()) < std::abs(a.x() - da.x());
    const double fisso = orizzontale ? da.y() : da.x();
    const double mezzo = spessore / 2 + 0.5;
    double inizio = orizzontale ? std::min(da.x(), a.x()) : std::min(da.y(), a.y());
    const double fine = orizzontale ? std::max(da.x(), a.x()) : std::max(da.y(), a.y());
    std::vector<std::pair<double, double>> tolti;
    for (const QRectF& b : buchi) {
        const double b0 = orizzontale ? b.top() : b.left(), b1 = orizzontale ? b.bottom() : b.right();
        if (fisso + mezzo > b0 && fisso - mezzo < b1)
            tolti.emplace_back(orizzontale ? b.left() : b.top(), orizzontale ? b.right() : b.bottom());
    }
    std::sort(tolti.begin(), tolti.end());
    const auto punto = [&](double t) { return orizzontale ? QPointF(t, fisso) : QPointF(fisso, t); };
    std::vector<QLineF> v;
    for (const auto& [t0, t1] : tolti) {
        // Sorted by start, the gaps may overlap: on a line from 0 to 100, gaps 20-40 and 30-50
        // leave 0-20 and 50-100. The max below keeps a gap nested in an earlier one from moving
        // the start back.
        if (t0 > inizio)
            v.emplace_back(punto(inizio), punto(std::min(t0, fine)));
        inizio = std::max(inizio, t1);
        if (inizio >= fine)
            return v;
    }
    if (fine > inizio)
        v.emplace_back(punto(inizio), punto(fine));
    return v;
}

}  // namespace almanacco
