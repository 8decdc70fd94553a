// The year chart's painting, layer by layer from the white ground up: the
// heading, the hours' and months' grid, the hatching of the days without
// times, the twilight bands, the daylight, the marked days' lines, the
// curves, the labels, the frame, the legend and its note; then, over them,
// the chosen day and the day under the pointer.
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "comune/bande.h"
#include "comune/etichette.h"
#include "orario.h"
#include "anno/pianta_anno.h"

namespace almanacco {

namespace {

using namespace disegno_anno;

void linea_verticale(QPainter& p, const Pianta& pi, int giorno, const QPen& pen)
{
    p.setPen(pen);
    const double x = pi.x_di(giorno);
    p.drawLine(QPointF(x, pi.area.top()), QPointF(x, pi.area.bottom()));
}

void disegna_campione(QPainter& p, const QRectF& r, const VoceLegenda& v)
{
    const double y = r.center().y();
    switch (v.campione) {
    case Campione::linea:
        p.setPen(penna(v.colore, 2.5));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    case Campione::tratteggio:
        p.setPen(penna(v.colore, 2, Qt::DashLine));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    case Campione::puntini:
        p.setPen(penna(v.colore, 1.5, Qt::DotLine));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    case Campione::tratto_punto:
        p.setPen(penna(v.colore, 1.5, Qt::DashDotLine));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    case Campione::riquadro:
        p.setPen(penna(v.colore.darker(115), 1));
        p.setBrush(v.colore);
        p.drawRect(r.adjusted(0, 2, 0, -2));
        break;
    case Campione::fascia:
        p.fillRect(r.adjusted(0, 2, 0, -2), Qt::white);
        p.fillRect(r.adjusted(0, 2, 0, -2), v.colore);
        break;
    case Campione::buco:
        p.setPen(penna(colore_buco.darker(130), 1));
        p.setBrush(QBrush(colore_buco.darker(130), Qt::BDiagPattern));
        p.drawRect(r.adjusted(0, 2, 0, -2));
        break;
    }
    p.setBrush(Qt::NoBrush);
}

std::vector<QRectF> buchi_di(const std::vector<EtichettaArea>& etichette)
{
    std::vector<QRectF> v;
    for (const EtichettaArea& e : etichette)
        v.push_back(e.riquadro.adjusted(-margine_etichetta, -margine_etichetta, margine_etichetta, margine_etichetta));
    return v;
}

// A line of the grid, or a day's line, broken where it would cross a label.
void linea_con_buchi(QPainter& p, QPointF da, QPointF a, const std::vector<QRectF>& buchi)
{
    for (const QLineF& pezzo : fuori_dai_buchi(da, a, p.pen().widthF(), buchi))
        p.drawLine(pezzo);
}

void disegna_etichetta(QPainter& p, const EtichettaArea& e)
{
    p.save();
    p.setFont(carattere_piccolo());
    p.fillRect(e.riquadro, e.fondo);
    p.setPen(e.colore);
    if (e.verticale) {
        p.translate(e.riquadro.left(), e.riquadro.bottom());
        p.rotate(-90);
        p.drawText(QRectF(0, 0, e.riquadro.height(), e.riquadro.width()), Qt::AlignCenter, e.testo);
    } else {
        p.drawText(e.riquadro, Qt::AlignCenter, e.testo);
    }
    p.restore();
}

// ---------------------------------------------------------------- the layers, from the bottom up

// The heading, cut short with an ellipsis where the chart is too narrow.
void strato_intestazione(QPainter& p, const Pianta& pi, const DatiGrafico& d)
{
    p.setPen(Qt::black);
    p.setFont(carattere_titolo());
    p.drawText(pi.titolo, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(carattere_titolo()).elidedText(d.titolo, Qt::ElideRight, pi.titolo.width()));
    p.setFont(carattere_testo());
    p.setPen(QColor(60, 60, 60));
    p.drawText(pi.sottotitolo, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(carattere_testo()).elidedText(d.sottotitolo, Qt::ElideRight, pi.sottotitolo.width()));
}

// The hours' and the months' grid, broken around the labels inside the area,
// and their texts outside it.
void strato_griglia(QPainter& p, const Pianta& pi, const AnnoDelSole& a, const std::vector<QRectF>& buchi_etichette)
{
    const QFontMetricsF fm_piccolo(carattere_piccolo());
    // Hours: grid lines and their clock texts.
    p.setFont(carattere_testo());
    for (double ore = std::ceil(pi.y_min / pi.passo - 1e-9) * pi.passo; ore <= pi.y_max + 1e-9; ore += pi.passo) {
        const double y = pi.y_di(ore);
        p.setPen(penna(colore_griglia, 1));
        linea_con_buchi(p, QPointF(pi.area.left(), y), QPointF(pi.area.right(), y), buchi_etichette);
        p.setPen(Qt::black);
        p.drawText(QRectF(margine, y - 10, pi.area.left() - margine - 5, 20), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(testo_orario(a.metodo, static_cast<float>(ore))));
    }

    // Months: a line where each begins, its name under the middle of it.
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    p.setFont(carattere_piccolo());
    for (int m = 1; m <= 12; ++m) {
        const int primo = static_cast<int>(giorni_fra(Data{a.anno, 1, 1}, Data{a.anno, m, 1}));
        const int giorni_mese = giorni_nel_mese(a.anno, m);
        const double x0 = pi.area.left() + primo * pi.area.width() / pi.giorni;
        const double x1 = pi.area.left() + (primo + giorni_mese) * pi.area.width() / pi.giorni;
        p.setPen(penna(colore_griglia, 1));
        linea_con_buchi(p, QPointF(x0, pi.area.top()), QPointF(x0, pi.area.bottom()), buchi_etichette);
        p.setPen(Qt::black);
        p.drawText(QRectF(x0, pi.area.bottom() + 3, x1 - x0, fm_piccolo.height()), Qt::AlignCenter,
                   italiano.monthName(m, QLocale::ShortFormat));
    }
}

// Days without times, hatched from the edge of their first column to the
// edge of the last.
void strato_buchi(QPainter& p, const Pianta& pi, const AnnoDelSole& a)
{
    for (const Buco& b : a.buchi) {
        const QRectF r(QPointF(pi.bordo(b.primo), pi.area.top()), QPointF(pi.bordo(b.ultimo + 1), pi.area.bottom()));
        p.fillRect(r, QColor(240, 240, 240));
        p.fillRect(r, QBrush(colore_buco.darker(130), Qt::BDiagPattern));
    }
}

// Twilight and night, column by column, before the daylight over them;
// and under that daylight, the precise computation's own, from which the
// bands come, so that they meet it with no gap whatever the method of the
// times (the hatched days keep their hatching).
void strato_crepuscoli(QPainter& p, const Pianta& pi, const DatiGrafico& d)
{
    const AnnoDelSole& a = *d.anno;
    if (!d.crepuscoli)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    std::vector<bool> senza_tempi(a.giorni.size());
    for (const Buco& b : a.buchi)
        for (int i = b.primo; i <= b.ultimo; ++i)
            senza_tempi[static_cast<size_t>(i)] = true;
    const auto riempi = [&](int i, double inizio, double fine, const QColor& colore) {
        const double y_alto = std::isfinite(fine) ? pi.y_di(fine) : pi.area.top();
        const double y_basso = std::isfinite(inizio) ? pi.y_di(inizio) : pi.area.bottom();
        const double ya = std::max(pi.area.top(), std::min(y_alto, y_basso));
        const double yb = std::min(pi.area.bottom(), std::max(y_alto, y_basso));
        if (yb > ya)
            p.fillRect(QRectF(QPointF(pi.bordo(i), ya), QPointF(pi.bordo(i + 1), yb)), colore);
    };
    for (size_t i = 0; i < d.crepuscoli->size() && i < a.giorni.size(); ++i) {
        const GiornoSole& g = (*d.crepuscoli)[i];
        for (const TrattoBanda& t : bande_giorno(g, a.giorni[i].legale))
            riempi(static_cast<int>(i), t.inizio, t.fine, velo_banda(t.banda));
        if (!senza_tempi[i])
            if (const auto luce = luce_giorno(g, a.giorni[i].legale))
                riempi(static_cast<int>(i), luce->first, luce->second, colore_luce());
    }
    p.restore();
}

// Daylight: between sunrise and sunset.
void strato_luce(QPainter& p, const Pianta& pi, const AnnoDelSole& a)
{
    const auto alba = punti_curva(a, Curva::alba);
    const auto tramonto = punti_curva(a, Curva::tramonto);
    for (const auto& [i0, i1] : tratti(alba, a, true)) {
        // From the edge of the first day's column to the edge of the last's,
        // where the hatching or the next stretch begins.
        const auto y_alba = [&](int i) { return pi.y_di(*alba[static_cast<size_t>(i)]); };
        const auto y_tramonto = [&](int i) { return pi.y_di(*tramonto[static_cast<size_t>(i)]); };
        QPolygonF poligono;
        poligono << QPointF(pi.bordo(i0), y_alba(i0));
        for (int i = i0; i <= i1; ++i)
            poligono << QPointF(pi.x_di(i), y_alba(i));
        poligono << QPointF(pi.bordo(i1 + 1), y_alba(i1)) << QPointF(pi.bordo(i1 + 1), y_tramonto(i1));
        for (int i = i1; i >= i0; --i)
            poligono << QPointF(pi.x_di(i), y_tramonto(i));
        poligono << QPointF(pi.bordo(i0), y_tramonto(i0));
        p.setPen(Qt::NoPen);
        p.setBrush(colore_luce());
        p.drawPolygon(poligono);
        p.setBrush(Qt::NoBrush);
    }
}

// The days marked: summer-time changes, equinoxes and solstices.
void strato_giorni_segnati(QPainter& p, const Pianta& pi, const AnnoDelSole& a)
{
    for (const int i : a.cambi_ora)
        linea_verticale(p, pi, i, penna(colore_legale, 1.2, Qt::DashDotLine));
    for (const Data& s : a.stagioni)
        if (const auto i = indice_di(a, s))
            linea_verticale(p, pi, *i, penna(colore_stagioni, 1.2, Qt::DotLine));
}

// The curves, each broken where it has no value or the clock changes.
void strato_curve(QPainter& p, const Pianta& pi, const AnnoDelSole& a)
{
    for (int c = 0; c < numero_curve; ++c) {
        const auto& [curva, pen] = curve_e_penne()[c];
        const auto punti = punti_curva(a, curva);
        p.setPen(pen);
        for (const auto& [i0, i1] : tratti(punti, a, curva != Curva::durata)) {
            QPolygonF linea;
            for (int i = i0; i <= i1; ++i)
                linea << QPointF(pi.x_di(i), pi.y_di(*punti[static_cast<size_t>(i)]));
            if (linea.size() == 1)
                p.drawPoint(linea.front());
            else
                p.drawPolyline(linea);
        }
    }
}

// Labels of the marked days: seasons above the area; inside it the
// summer-time changes and the polar days and nights.
void strato_etichette(QPainter& p, const Pianta& pi, const AnnoDelSole& a, const std::vector<EtichettaArea>& etichette)
{
    const QFontMetricsF fm_piccolo(carattere_piccolo());
    p.setFont(carattere_piccolo());
    for (const Data& s : a.stagioni)
        if (const auto i = indice_di(a, s)) {
            const QString testo = QString::fromStdString(data_breve(s)).left(5);
            const double w = fm_piccolo.horizontalAdvance(testo) + 4;
            p.setPen(colore_stagioni.darker(130));
            p.drawText(QRectF(pi.x_di(*i) - w / 2, pi.area.top() - fm_piccolo.height() - 2, w, fm_piccolo.height()),
                       Qt::AlignCenter, testo);
        }
    for (const EtichettaArea& e : etichette)
        disegna_etichetta(p, e);
}

// Legend, then the note.
void strato_legenda(QPainter& p, const Pianta& pi)
{
    const QFontMetricsF fm_testo(carattere_testo());
    p.setFont(carattere_testo());
    const double riga = fm_testo.height() + 4;
    double x = pi.legenda.left(), y = pi.legenda.top();
    for (const VoceLegenda& v : pi.voci) {
        const double w = larghezza_voce(fm_testo, v);
        if (x > pi.legenda.left() && x + w > pi.legenda.right() + 0.5) {
            x = pi.legenda.left();
            y += riga;
        }
        disegna_campione(p, QRectF(x, y, lato_campione, riga), v);
        p.setPen(Qt::black);
        p.drawText(QRectF(x + lato_campione + 5, y, w - lato_campione - 5, riga), Qt::AlignLeft | Qt::AlignVCenter,
                   v.testo);
        x += w;
    }
    if (!pi.testo_nota.isEmpty()) {
        p.setPen(QColor(60, 60, 60));
        p.drawText(pi.nota, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, pi.testo_nota);
    }
}

}  // namespace

void disegna_fondo(QPainter& p, QSizeF dim, const DatiGrafico& d)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(QPointF(0, 0), dim), Qt::white);
    if (!d.anno) {
        p.restore();
        return;
    }
    const AnnoDelSole& a = *d.anno;
    const Pianta pi = pianta(d, dim);
    strato_intestazione(p, pi, d);
    // The labels inside the area find their places first: the grid gives way to them.
    const std::vector<EtichettaArea>& etichette = etichette_del_grafico(pi, d, dim);
    strato_griglia(p, pi, a, buchi_di(etichette));
    // Inside the area, from the hatching up to the curves.
    p.save();
    p.setClipRect(pi.area);
    strato_buchi(p, pi, a);
    strato_crepuscoli(p, pi, d);
    strato_luce(p, pi, a);
    strato_giorni_segnati(p, pi, a);
    strato_curve(p, pi, a);
    if (const auto i = indice_di(a, d.oggi))
        linea_verticale(p, pi, *i, penna(colore_oggi, 1.8, Qt::DashLine));
    p.restore();  // the clip
    strato_etichette(p, pi, a, etichette);
    p.setPen(penna(QColor(150, 150, 150), 1));
    p.drawRect(pi.area);
    strato_legenda(p, pi);
    p.restore();
}

void disegna_segni(QPainter& p, QSizeF dim, const DatiGrafico& d, std::optional<int> evidenziato)
{
    if (!d.anno)
        return;
    const AnnoDelSole& a = *d.anno;
    const Pianta pi = pianta(d, dim);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (const auto i = indice_di(a, d.giorno_scelto)) {
        p.save();
        p.setClipRect(pi.area);
        // Broken where it runs across a label inside the area.
        std::vector<QRectF> sotto;
        for (const EtichettaArea& e : etichette_del_grafico(pi, d, dim))
            sotto.push_back(e.riquadro.adjusted(-1, -1, 1, 1));
        p.setPen(penna(colore_scelto, 1.8));
        const double x = pi.x_di(*i);
        linea_con_buchi(p, QPointF(x, pi.area.top()), QPointF(x, pi.area.bottom()), sotto);
        p.restore();
        const QRectF r = posto_data_scelta(pi, a, *i, QString::fromStdString(data_breve(*d.giorno_scelto)).left(5));
        p.fillRect(r, QColor(255, 255, 255, 220));
        p.setFont(carattere_piccolo());
        p.setPen(colore_scelto);
        p.drawText(r, Qt::AlignCenter, QString::fromStdString(data_breve(*d.giorno_scelto)).left(5));
    }
    p.setClipRect(pi.area);
    if (evidenziato && *evidenziato >= 0 && *evidenziato < pi.giorni) {
        linea_verticale(p, pi, *evidenziato, penna(QColor(0, 0, 0, 110), 1));
        for (int c = 0; c < numero_curve; ++c) {
            const auto& [curva, pen] = curve_e_penne()[c];
            const auto v = punti_curva(a, curva)[static_cast<size_t>(*evidenziato)];
            if (!v)
                continue;
            p.setPen(penna(Qt::white, 1.5));
            p.setBrush(pen.color());
            p.drawEllipse(QPointF(pi.x_di(*evidenziato), pi.y_di(*v)), 4, 4);
        }
    }
    p.restore();
}

void disegna_grafico(QPainter& p, QSizeF dim, const DatiGrafico& d, std::optional<int> evidenziato)
{
    disegna_fondo(p, dim, d);
    disegna_segni(p, dim, d, evidenziato);
}

}  // namespace almanacco
