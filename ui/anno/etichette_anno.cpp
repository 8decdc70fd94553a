// The labels inside the year chart's area: the dates of the summer-time
// changes at the foot of their lines, the names of the polar days and nights
// upright in their hatching; each clear of the curves, the days' lines and
// the other labels (the painting breaks the grid's lines around them).
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "comune/etichette.h"
#include "anno/pianta_anno.h"

namespace almanacco::disegno_anno {

namespace {


// What the labels keep clear of.
struct Ingombri {
    std::vector<Inviluppo> curve;
    std::vector<std::pair<double, double>> linee;  // the days' lines (seasons, summer time, today): x, half width
    std::vector<QRectF> fatte;  // the labels placed, with their margin
    std::vector<double> righe, colonne;  // the grid: the hours' ordinates, the months' abscissas
    const Pianta* pi = nullptr;

    bool libero(const QRectF& r) const
    {
        const QRectF dentro = pi->area.adjusted(3, 3, -3, -3);
        if (r.left() < dentro.left() || r.right() > dentro.right() || r.top() < dentro.top()
            || r.bottom() > dentro.bottom())
            return false;
        for (const auto& [x, mezzo] : linee)
            if (x + mezzo + margine_etichetta > r.left() && x - mezzo - margine_etichetta < r.right())
                return false;
        for (const QRectF& f : fatte)
            if (f.intersects(r))
                return false;
        for (const Inviluppo& c : curve)
            if (c.tocca(r, margine_etichetta))
                return false;
        return true;
    }
    // The grid's lines that a box would break.
    double griglia(const QRectF& r) const
    {
        double n = 0;
        for (const double y : righe)
            n += y > r.top() - margine_etichetta && y < r.bottom() + margine_etichetta;
        for (const double x : colonne)
            n += x > r.left() - margine_etichetta && x < r.right() + margine_etichetta;
        return n;
    }
};

std::vector<EtichettaArea> etichette_area(const Pianta& pi, const DatiGrafico& d)
{
    std::vector<EtichettaArea> v;
    const AnnoDelSole& a = *d.anno;
    const QFontMetricsF fm(carattere_piccolo());
    Ingombri ingombri;
    ingombri.pi = &pi;
    for (double ore = std::ceil(pi.y_min / pi.passo - 1e-9) * pi.passo; ore <= pi.y_max + 1e-9; ore += pi.passo)
        ingombri.righe.push_back(pi.y_di(ore));
    for (int m = 1; m <= 12; ++m)
        ingombri.colonne.push_back(pi.area.left() + static_cast<double>(giorni_fra(Data{a.anno, 1, 1}, Data{a.anno, m, 1}))
                                                         * pi.area.width() / pi.giorni);
    for (int c = 0; c < numero_curve; ++c) {
        const auto& [curva, pen] = curve_e_penne()[c];
        const auto punti = punti_curva(a, curva);
        Inviluppo inviluppo(pi.area.left(), pi.area.right(), pen.widthF());
        for (const auto& [i0, i1] : tratti(punti, a, curva != Curva::durata))
            for (int i = i0; i <= i1; ++i) {
                const QPointF q(pi.x_di(i), pi.y_di(*punti[static_cast<size_t>(i)]));
                inviluppo.aggiungi(q, i < i1 ? QPointF(pi.x_di(i + 1), pi.y_di(*punti[static_cast<size_t>(i + 1)])) : q);
            }
        ingombri.curve.push_back(std::move(inviluppo));
    }
    for (const int i : a.cambi_ora)
        ingombri.linee.emplace_back(pi.x_di(i), 0.6);
    for (const Data& s : a.stagioni)
        if (const auto i = indice_di(a, s))
            ingombri.linee.emplace_back(pi.x_di(*i), 0.6);
    if (const auto i = indice_di(a, d.oggi))
        ingombri.linee.emplace_back(pi.x_di(*i), 0.9);
    const auto posa = [&](const EtichettaArea& e) {
        ingombri.fatte.push_back(e.riquadro.adjusted(-margine_etichetta, -margine_etichetta, margine_etichetta,
                                                     margine_etichetta));
        v.push_back(e);
    };
    const double alto = std::ceil(fm.height());

    // The summer-time changes' dates, at the foot beside their line (after it
    // or before it), or as low as they find room.
    for (const int i : a.cambi_ora) {
        const QString testo = QString::fromStdString(data_breve(a.giorni[static_cast<size_t>(i)].data)).left(5);
        const double w = std::ceil(fm.horizontalAdvance(testo)) + 6;
        const double x = pi.x_di(i);
        std::optional<QRectF> scelto;
        double meglio = std::numeric_limits<double>::infinity();
        for (double su = 0; pi.area.bottom() - 4 - alto - su >= pi.area.top() + 3; su += 2) {
            if (su * 0.5 >= meglio)
                break;
            for (const bool dopo : {true, false}) {
                const QRectF r(dopo ? x + 3.5 : x - 3.5 - w, pi.area.bottom() - 4 - alto - su, w, alto);
                const double costo = su * 0.5 + (dopo ? 0 : 4) + 2 * ingombri.griglia(r);
                if (costo < meglio && ingombri.libero(r)) {
                    meglio = costo;
                    scelto = r;
                }
            }
        }
        if (scelto)
            posa({testo, *scelto, false, colore_legale, QColor(255, 255, 255, 210)});
    }

    // The polar days' and nights' names, upright in their hatching, as near
    // to its middle as they find room.
    const double colonna = pi.area.width() / pi.giorni;
    for (const Buco& b : a.buchi) {
        const QString testo = b.giorno_polare ? QStringLiteral("giorno polare") : QStringLiteral("notte polare");
        const double lungo = std::ceil(fm.horizontalAdvance(testo)) + 6;
        const double x0 = pi.area.left() + b.primo * colonna, x1 = pi.area.left() + (b.ultimo + 1) * colonna;
        if (x1 - x0 < alto + 4 || pi.area.height() < lungo + 8)
            continue;
        const QPointF centro((x0 + x1) / 2, pi.area.center().y());
        std::optional<QRectF> scelto;
        double meglio = std::numeric_limits<double>::infinity();
        for (double dx = 0; dx <= (x1 - x0 - alto) / 2; dx += 1) {
            if (2 * dx >= meglio)
                break;
            for (double dy = 0; dy <= (pi.area.height() - lungo) / 2; dy += 2) {
                if (2 * dx + 0.5 * dy >= meglio)
                    break;
                for (const double sx : {1.0, -1.0})
                    for (const double sy : {1.0, -1.0}) {
                        if ((dx == 0 && sx < 0) || (dy == 0 && sy < 0))
                            continue;
                        const QRectF r(centro.x() + sx * dx - alto / 2, centro.y() + sy * dy - lungo / 2, alto, lungo);
                        if (r.left() < x0 || r.right() > x1)
                            continue;
                        const double costo = 2 * dx + 0.5 * dy + 2 * ingombri.griglia(r);
                        if (costo < meglio && ingombri.libero(r)) {
                            meglio = costo;
                            scelto = r;
                        }
                    }
            }
        }
        if (scelto)
            posa({testo, *scelto, true, QColor(80, 80, 80), QColor(240, 240, 240)});
    }
    return v;
}

}  // namespace

// The labels of the last chart painted, kept for the marks painted over it
// at every move of the pointer: the same year, twilight, today, legend and
// size place them in the same places.
const std::vector<EtichettaArea>& etichette_del_grafico(const Pianta& pi, const DatiGrafico& d, QSizeF dim)
{
    struct Fatte {
        std::shared_ptr<const AnnoDelSole> anno;
        std::shared_ptr<const std::vector<GiornoSole>> crepuscoli;
        std::optional<Data> oggi;
        bool scelto_nell_anno = false;  // the legend has the chosen day's entry
        QSizeF dim;
        std::vector<EtichettaArea> etichette;
    };
    static Fatte fatte;
    const bool scelto = d.giorno_scelto && d.giorno_scelto->anno == d.anno->anno;
    if (fatte.anno != d.anno || fatte.crepuscoli != d.crepuscoli || fatte.oggi != d.oggi
        || fatte.scelto_nell_anno != scelto || fatte.dim != dim)
        fatte = Fatte{d.anno, d.crepuscoli, d.oggi, scelto, dim, etichette_area(pi, d)};
    return fatte.etichette;
}

}  // namespace almanacco::disegno_anno
