// A paint device that draws nothing and writes down what is painted on it:
// the box of every run of text, every stroke of a pen and every filled shape,
// in the device's coordinates, in the order painted. A picture painted on it
// through its own paint function is then checked as a reader sees it: each
// text whole inside the picture and inside its clip, no two texts on each
// other, no stroke across a text, no fill painted over one.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace almanacco::prova {

struct TestoDisegnato {
    QString testo;
    QRectF riquadro;               // the run's line box: its advance, from ascent to descent
    std::optional<QRectF> taglio;  // the clip it was painted in
    int ordine = 0;
};

struct TrattoDisegnato {
    QPolygonF punti;               // a polyline (closed shapes end where they begin)
    double mezzo_spessore = 0.5;   // half the pen's width
    std::optional<QRectF> taglio;
    int ordine = 0;
};

struct CampituraDisegnata {
    QPainterPath forma;
    double opacita = 1;  // of the brush's colour, times the painter's opacity
    std::optional<QRectF> taglio;
    int ordine = 0;
};

class MotoreRegistro : public QPaintEngine {
public:
    MotoreRegistro() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<TestoDisegnato> testi;
    std::vector<TrattoDisegnato> tratti;
    std::vector<CampituraDisegnata> campiture;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyTransform)
            matrice_ = s.transform();
        if (f & DirtyPen)
            penna_ = s.pen();
        if (f & DirtyBrush)
            pennello_ = s.brush();
        if (f & DirtyOpacity)
            opacita_ = s.opacity();
        if (f & DirtyClipEnabled)
            taglio_attivo_ = s.isClipEnabled();
        if (f & DirtyClipPath)
            taglia(s.clipOperation(), matrice_.map(s.clipPath()).boundingRect());
        if (f & DirtyClipRegion)
            taglia(s.clipOperation(), matrice_.mapRect(QRectF(s.clipRegion().boundingRect())));
    }

    void drawLines(const QLineF* linee, int quante) override
    {
        for (int i = 0; i < quante; ++i)
            tratto(QPolygonF({linee[i].p1(), linee[i].p2()}));
    }
    void drawRects(const QRectF* r, int quanti) override
    {
        for (int i = 0; i < quanti; ++i) {
            QPainterPath p;
            p.addRect(r[i]);
            forma(p);
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        QPainterPath p;
        p.addEllipse(r);
        forma(p);
    }
    void drawPath(const QPainterPath& p) override { forma(p); }
    void drawPolygon(const QPointF* punti, int quanti, PolygonDrawMode modo) override
    {
        QPolygonF poligono;
        for (int i = 0; i < quanti; ++i)
            poligono << punti[i];
        if (modo == PolylineMode) {
            tratto(poligono);
            return;
        }
        QPainterPath p;
        p.addPolygon(poligono);
        p.closeSubpath();
        forma(p);
    }
    void drawPoints(const QPointF* punti, int quanti) override
    {
        for (int i = 0; i < quanti; ++i)
            tratto(QPolygonF({punti[i], punti[i]}));
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        QPainterPath p;
        p.addRect(r);
        campiture.push_back({matrice_.map(p), opacita_, taglio(), ordine_++});
    }
    void drawTextItem(const QPointF& punto, const QTextItem& t) override
    {
        const QRectF locale(punto.x(), punto.y() - t.ascent(), t.width(), t.ascent() + t.descent());
        testi.push_back({t.text(), matrice_.mapRect(locale), taglio(), ordine_++});
    }

private:
    QTransform matrice_;
    QPen penna_;
    QBrush pennello_;
    double opacita_ = 1;
    bool taglio_attivo_ = false;
    std::optional<QRectF> rettangolo_taglio_;

    std::optional<QRectF> taglio() const
    {
        return taglio_attivo_ ? rettangolo_taglio_ : std::nullopt;
    }
    void taglia(Qt::ClipOperation operazione, const QRectF& r)
    {
        if (operazione == Qt::NoClip) {
            rettangolo_taglio_.reset();
            taglio_attivo_ = false;
            return;
        }
        taglio_attivo_ = true;
        if (operazione == Qt::IntersectClip && rettangolo_taglio_)
            rettangolo_taglio_ = rettangolo_taglio_->intersected(r);
        else
            rettangolo_taglio_ = r;
    }
    bool penna_visibile() const { return penna_.style() != Qt::NoPen && penna_.color().alpha() > 0; }
    void tratto(const QPolygonF& punti)
    {
        if (!penna_visibile())
            return;
        const double spessore = penna_.widthF() > 0 ? penna_.widthF() : 1.0;
        // The width scales with the painter's matrix unless the pen is cosmetic.
        const double scala = penna_.isCosmetic() ? 1.0 : std::sqrt(std::abs(matrice_.determinant()));
        tratti.push_back({matrice_.map(punti), spessore * scala / 2, taglio(), ordine_++});
    }
    void forma(const QPainterPath& p)
    {
        if (pennello_.style() != Qt::NoBrush && pennello_.color().alpha() > 0)
            campiture.push_back({matrice_.map(p), pennello_.color().alphaF() * opacita_, taglio(), ordine_++});
        if (penna_visibile())
            for (const QPolygonF& contorno : p.toSubpathPolygons())
                tratto(contorno);
    }

    int ordine_ = 0;
};

class DisegnoRegistrato : public QPaintDevice {
public:
    explicit DisegnoRegistrato(QSize dimensione) : dimensione_(dimensione) {}
    QPaintEngine* paintEngine() const override { return &motore_; }
    const MotoreRegistro& registro() const { return motore_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return dimensione_.width();
        case PdmHeight: return dimensione_.height();
        case PdmWidthMM: return dimensione_.width() * 254 / 960;
        case PdmHeightMM: return dimensione_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize dimensione_;
    mutable MotoreRegistro motore_;
};

// ---------------------------------------------------------------- the checks

// The distance from a segment to a rectangle (0 when they meet).
inline double distanza(const QLineF& s, const QRectF& r)
{
    if (r.contains(s.p1()) || r.contains(s.p2()))
        return 0;
    const QLineF lati[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                           {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& l : lati)
        if (s.intersects(l, nullptr) == QLineF::BoundedIntersection)
            return 0;
    const auto da_punto_a_segmento = [](QPointF p, const QLineF& l) {
        const QPointF d = l.p2() - l.p1();
        const double n = QPointF::dotProduct(d, d);
        const double t = n > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / n, 0.0, 1.0) : 0.0;
        return QLineF(p, l.p1() + t * d).length();
    };
    const auto da_punto_a_rettangolo = [&r](QPointF p) {
        const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
        const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
        return std::hypot(dx, dy);
    };
    double d = std::min(da_punto_a_rettangolo(s.p1()), da_punto_a_rettangolo(s.p2()));
    for (const QPointF& angolo : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        d = std::min(d, da_punto_a_segmento(angolo, s));
    return d;
}

inline QString descrivi(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1).arg(
        r.height(), 0, 'f', 1);
}

// Where a picture's texts cannot be read whole: each text outside the
// picture or cut by its clip, two texts on each other, a pen's stroke across
// a text's box (the part of it inside the stroke's clip), a fill more than a
// third opaque painted over a text after it. A text written again later in
// the same place is read as that later one. One line for each, empty when
// every text stands clear.
inline QStringList testi_coperti(const MotoreRegistro& r, QSizeF dimensione)
{
    QStringList v;
    const QRectF quadro(QPointF(0, 0), dimensione);
    const auto stesso_posto = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.left() - b.left()) < 0.5 && std::abs(a.top() - b.top()) < 0.5
            && std::abs(a.right() - b.right()) < 0.5 && std::abs(a.bottom() - b.bottom()) < 0.5;
    };
    const auto riscritto = [&](size_t i) {
        return std::any_of(r.testi.begin() + static_cast<std::ptrdiff_t>(i) + 1, r.testi.end(), [&](const TestoDisegnato& u) {
            return u.testo == r.testi[i].testo && stesso_posto(u.riquadro, r.testi[i].riquadro);
        });
    };
    const auto dentro = [](const QRectF& fuori, const QRectF& b) {
        return b.left() >= fuori.left() - 0.5 && b.top() >= fuori.top() - 0.5 && b.right() <= fuori.right() + 0.5
            && b.bottom() <= fuori.bottom() + 0.5;
    };
    for (size_t i = 0; i < r.testi.size(); ++i) {
        const TestoDisegnato& t = r.testi[i];
        if (t.testo.trimmed().isEmpty() || riscritto(i))
            continue;
        if (!dentro(quadro, t.riquadro))
            v << QStringLiteral("\"%1\" %2 outside the picture").arg(t.testo, descrivi(t.riquadro));
        if (t.taglio && !dentro(*t.taglio, t.riquadro))
            v << QStringLiteral("\"%1\" %2 cut by its clip %3").arg(t.testo, descrivi(t.riquadro), descrivi(*t.taglio));
        for (size_t k = i + 1; k < r.testi.size(); ++k) {
            const TestoDisegnato& u = r.testi[k];
            const QRectF comune = t.riquadro.intersected(u.riquadro);
            if (!u.testo.trimmed().isEmpty() && comune.width() > 0.01 && comune.height() > 0.01)
                v << QStringLiteral("\"%1\" %2 on \"%3\" %4").arg(t.testo, descrivi(t.riquadro), u.testo,
                                                                 descrivi(u.riquadro));
        }
        for (const TrattoDisegnato& s : r.tratti) {
            const QRectF zona = s.taglio ? t.riquadro.intersected(*s.taglio) : t.riquadro;
            if (zona.isEmpty())
                continue;
            for (qsizetype k = 0; k + 1 < s.punti.size() || (s.punti.size() == 1 && k == 0); ++k) {
                const QLineF segmento(s.punti[k], s.punti[std::min<qsizetype>(k + 1, s.punti.size() - 1)]);
                if (distanza(segmento, zona) < s.mezzo_spessore) {
                    v << QStringLiteral("\"%1\" %2 crossed by a line from (%3,%4) to (%5,%6)")
                             .arg(t.testo, descrivi(t.riquadro))
                             .arg(segmento.x1(), 0, 'f', 1)
                             .arg(segmento.y1(), 0, 'f', 1)
                             .arg(segmento.x2(), 0, 'f', 1)
                             .arg(segmento.y2(), 0, 'f', 1);
                    break;
                }
            }
        }
        for (const CampituraDisegnata& c : r.campiture) {
            if (c.ordine < t.ordine || c.opacita < 1.0 / 3)
                continue;
            const QRectF zona = c.taglio ? t.riquadro.intersected(*c.taglio) : t.riquadro;
            if (!zona.isEmpty() && c.forma.intersects(zona.adjusted(0.5, 0.5, -0.5, -0.5)))
                v << QStringLiteral("\"%1\" %2 painted over by a fill %3")
                         .arg(t.testo, descrivi(t.riquadro), descrivi(c.forma.boundingRect()));
        }
    }
    return v;
}

}  // namespace almanacco::prova
