/*
 * Computes the chart's layout: the heading, plotting area, legend and note, the range and step of
 * the hour axis, and the place of the chosen day's date. The function pianta does the main work,
 * fixing the heading from the top and the note and legend from the bottom, and leaving the rest to
 * the plotting area. The legend's entries and the note depend on the data, so the area's height
 * does too. The inner functions need a year to be present; the public ones that take a DatiGrafico
 * check for it first and return an empty result without one.
 */
#include "anno/pianta_anno.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "comune/bande.h"

namespace almanacco {

namespace disegno_anno {

QColor colore_luce() { return velo_banda(Banda::giorno); }

namespace {

QFont carattere(double pixel, bool grassetto = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Sizes are in pixels, not points, so that text keeps its proportion to the chart's logical
    // units whatever the resolution of the device. Fractions are cut off.
    f.setPixelSize(static_cast<int>(pixel));
    f.setBold(grassetto);
    return f;
}

}  // namespace

QFont carattere_titolo() { return carattere(17, true); }
QFont carattere_testo() { return carattere(12); }
QFont carattere_piccolo() { return carattere(10); }

QPen penna(const QColor& colore, double larghezza, Qt::PenStyle stile)
{
    QPen pen(colore, larghezza, stile);
    // Qt's default square cap adds half a pen's width to each end, which would lengthen the dashes
    // and carry a line past its last point.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

const std::pair<Curva, QPen>* curve_e_penne()
{
    // Built at the first call and kept until the program ends, so the pointer stays valid. It
    // carries no length: the caller must know that there are four entries.
    static const std::pair<Curva, QPen> curve[] = {
        {Curva::durata, penna(colore_durata, 2, Qt::DashLine)},
        {Curva::alba, penna(colore_alba, 2.2)},
        {Curva::mezzodi, penna(colore_mezzodi, 2.2)},
        {Curva::tramonto, penna(colore_tramonto, 2.2)},
    };
    return curve;
}

double larghezza_voce(const QFontMetricsF& fm, const VoceLegenda& v)
{
    // The sample, a gap of 5, the text, and 16 before the next entry. The count of legend rows in
    // pianta rests on this width.
    return lato_campione + 5 + fm.horizontalAdvance(v.testo) + 16;
}

namespace {

// The year must not be null. Entries appear only for what the data holds, so their number, and
// with it the legend's height, changes from year to year.
std::vector<VoceLegenda> voci_legenda(const DatiGrafico& d, bool con_buchi)
{
    std::vector<VoceLegenda> v = {
        {Campione::linea, colore_alba, QStringLiteral("Alba")},
        {Campione::linea, colore_mezzodi, QStringLiteral("Mezzodi")},
        {Campione::linea, colore_tramonto, QStringLiteral("Tramonto")},
        {Campione::tratteggio, colore_durata, QStringLiteral("Durata del giorno (ore)")},
        {Campione::riquadro, colore_luce(), QStringLiteral("Sole sopra l'orizzonte")},
    };
    if (d.giorno_scelto && d.giorno_scelto->anno == d.anno->anno)
        v.push_back({Campione::linea, colore_scelto, QStringLiteral("Giorno scelto")});
    if (d.oggi && d.oggi->anno == d.anno->anno)
        v.push_back({Campione::tratteggio, colore_oggi,
                     QStringLiteral("Oggi ") + QString::fromStdString(data_breve(*d.oggi))});
    v.push_back({Campione::puntini, colore_stagioni, QStringLiteral("Equinozi e solstizi")});
    if (!d.anno->cambi_ora.empty())
        v.push_back({Campione::tratto_punto, colore_legale, QStringLiteral("Cambio dell'ora legale")});
    if (con_buchi)
        v.push_back({Campione::buco, colore_buco, QStringLiteral("Senza alba o senza tramonto")});
    // From the band nearest the day to the darkest one; names and tints come from the same
    // functions as the bands' own.
    if (d.crepuscoli)
        for (const Banda b : {Banda::civile, Banda::nautico, Banda::astronomico, Banda::notte})
            v.push_back({Campione::fascia, velo_banda(b), nome_banda(b)});
    return v;
}

QString nota_discordanza()
{
    return QStringLiteral("Fuso orario e longitudine discordi: gli orari potrebbero essere errati.");
}

QString nota_crepuscoli()
{
    return QStringLiteral("Crepuscoli sempre dal calcolo preciso, qualunque sia il metodo degli orari: centro del "
                          "Sole a -6\u00b0 (civile), -12\u00b0 (nautico), -18\u00b0 (astronomico), senza rifrazione.");
}

}  // namespace

Pianta pianta(const DatiGrafico& d, QSizeF dim)
{
    Pianta p;
    const AnnoDelSole& a = *d.anno;
    // At least one day, because the column width is found by dividing by this number.
    p.giorni = std::max<int>(1, static_cast<int>(a.giorni.size()));
    const double larghezza = dim.width() - 2 * margine;

    const QFontMetricsF fm_titolo(carattere_titolo());
    const QFontMetricsF fm_testo(carattere_testo());
    const QFontMetricsF fm_piccolo(carattere_piccolo());
    double y = margine;
    p.titolo = QRectF(margine, y, larghezza, fm_titolo.height());
    y += p.titolo.height() + 2;
    p.sottotitolo = QRectF(margine, y, larghezza, fm_testo.height());
    y += p.sottotitolo.height() + 6;
    const double alto = y + fm_piccolo.height() + 4;  // the date labels of the seasons above the area

    // From the bottom up: the note, the legend, the month names.
    const std::vector<Buco>& b = a.buchi;
    p.voci = voci_legenda(d, !b.empty());
    p.testo_nota = nota_buchi(a);
    if (a.discordanza)
        p.testo_nota += (p.testo_nota.isEmpty() ? QString() : QStringLiteral(" ")) + nota_discordanza();
    if (d.crepuscoli)
        p.testo_nota += (p.testo_nota.isEmpty() ? QString() : QStringLiteral(" ")) + nota_crepuscoli();
    double basso = dim.height() - margine;
    if (!p.testo_nota.isEmpty()) {
        // The height of 1000 is only ample room for wrapping at the chart's width; the rectangle
        // returned has the height the text really takes.
        const QRectF r = fm_testo.boundingRect(QRectF(0, 0, larghezza, 1000), Qt::TextWordWrap, p.testo_nota);
        p.nota = QRectF(margine, basso - r.height(), larghezza, r.height());
        basso = p.nota.top() - 4;
    }
    int righe = 1;
    double x = 0;
    for (const VoceLegenda& v : p.voci) {
        const double w = larghezza_voce(fm_testo, v);
        // The test on x keeps an entry wider than the whole row from leaving an empty row before
        // it. With 500 units and three entries of 200, the third would reach 600 and starts row
        // two.
        if (x > 0 && x + w > larghezza) {
            ++righe;
            x = 0;
        }
        x += w;
    }
    const double riga_legenda = fm_testo.height() + 4;
    // The legend stands on the note, or on the bottom margin when there is no note.
    p.legenda = QRectF(margine, basso - righe * riga_legenda, larghezza, righe * riga_legenda);
    basso = p.legenda.top() - 6 - fm_piccolo.height() - 4;  // month names under the area

    // Whole hours around every value, with a little room.
    double minimo = 1e9, massimo = -1e9;
    // The day length shares the axis with the clock times, so it takes part in the range too.
    // Missing and non-finite values are passed over.
    for (int c = 0; c < numero_curve; ++c)
        for (const auto& v : punti_curva(a, static_cast<Curva>(c)))
            if (v && std::isfinite(*v)) {
                minimo = std::min<double>(minimo, *v);
                massimo = std::max<double>(massimo, *v);
            }
    // The bands may reach beyond the curves, even past midnight, and widen the range. The loop
    // stops at the shorter of the two lists.
    if (d.crepuscoli)
        for (size_t i = 0; i < d.crepuscoli->size() && i < a.giorni.size(); ++i)
            for (const TrattoBanda& t : bande_giorno((*d.crepuscoli)[i], a.giorni[i].legale))
                for (const double ore : {t.inizio, t.fine})
                    if (std::isfinite(ore)) {
                        minimo = std::min(minimo, ore);
                        massimo = std::max(massimo, ore);
                    }
    // No value was found, since the starting limits are still crossed: the axis shows a plain day.
    if (minimo > massimo) {
        minimo = 0;
        massimo = 24;
    }
    // Room on the left for the widest of the hours: a time of the evening
    // before is written with its minus sign.
    const double sinistra =
        margine + fm_testo.horizontalAdvance(minimo < 0 ? QStringLiteral("-00:00") : QStringLiteral("00:00")) + 8;
    // The area keeps a height of at least 40 even when heading, legend and note leave less, so
    // that the scale never divides by a zero or negative height.
    p.area = QRectF(sinistra, alto, dim.width() - margine - 6 - sinistra, std::max(40.0, basso - alto));
    // Not below midnight nor above the next midnight unless a value is.
    p.y_min = std::floor(minimo - 0.5);
    p.y_max = std::ceil(massimo + 0.5);
    // The half hour of room must not cross midnight by itself: a lowest value of 0.3 gives
    // floor(-0.2) = -1, brought back to 0. In the same way a highest value of 23.8 gives 25,
    // brought back to 24.
    if (minimo >= 0)
        p.y_min = std::max(p.y_min, 0.0);
    if (massimo <= 24)
        p.y_max = std::min(p.y_max, 24.0);
    // Takes the smallest step whose lines stand at least 2.2 text heights apart, else keeps 12.
    // With 280 units for 20 hours and text 14 high, 30.8 are needed: steps of 1 and 2 hours give
    // 14 and 28, 3 gives 42 and is taken.
    for (double passo : {1.0, 2.0, 3.0, 4.0, 6.0, 12.0}) {
        p.passo = passo;
        if (p.area.height() * passo / (p.y_max - p.y_min) >= 2.2 * fm_testo.height())
            break;
    }
    // Whole steps, but never more than a step beyond the day's hours (0 to
    // 24) or than the hour next to the values outside them: an evening past
    // midnight does not stretch the axis to a 28:00 of nothing.
    p.y_min = std::max(std::floor(p.y_min / p.passo) * p.passo, std::min(0.0, std::floor(minimo)));
    // With a highest value of 24.4 and a step of 4, the limit of 25 would round up to 28; the cap,
    // the larger of 24 and 25, holds it at 25. The top may thus fall between two steps.
    p.y_max = std::min(std::ceil(p.y_max / p.passo) * p.passo, std::max(24.0, std::ceil(massimo)));
    return p;
}

// The runs of consecutive days that a curve draws as one line: it breaks at
// days without a value and, for the clock times, where the summer hour comes
// or goes, so that the jump shows as a jump.
std::vector<std::pair<int, int>> tratti(const std::vector<std::optional<float>>& punti, const AnnoDelSole& a,
                                        bool orologio)
{
    std::vector<std::pair<int, int>> t;
    int inizio = -1;
    // Goes one past the last point, where there is no value, so that a run still open at the
    // year's end is closed.
    for (int i = 0; i <= static_cast<int>(punti.size()); ++i) {
        const bool c = i < static_cast<int>(punti.size()) && punti[static_cast<size_t>(i)];
        // The day of the change begins the new run. The binary search needs cambi_ora in ascending
        // order. The day length is passed without the clock flag, as a change of the clock does
        // not break it.
        const bool salto =
            c && inizio >= 0 && orologio && std::binary_search(a.cambi_ora.begin(), a.cambi_ora.end(), i);
        // With ten points, none on day 4 and a clock change on day 7, the runs are 0 to 3, 5 to 6
        // and 7 to 9, both ends included.
        if (inizio >= 0 && (!c || salto)) {
            t.emplace_back(inizio, i - 1);
            inizio = -1;
        }
        if (c && inizio < 0)
            inizio = i;
    }
    return t;
}

std::optional<int> indice_di(const AnnoDelSole& a, const std::optional<Data>& d)
{
    if (!d || d->anno != a.anno)
        return std::nullopt;
    // Counted from 1 January, which is day 0, so that 1 February is 31: the same index as in the
    // year's list of days.
    return static_cast<int>(giorni_fra(Data{a.anno, 1, 1}, *d));
}

// Looks first in the row above the plotting area, among the dates of the seasons; if no place
// there is free, it goes inside the area, beside the line, where the text hides the fewest points
// of the curves.
QRectF posto_data_scelta(const Pianta& pi, const AnnoDelSole& a, int giorno, const QString& testo)
{
    const QFontMetricsF fm(carattere_piccolo());
    const double w = fm.horizontalAdvance(testo) + 6;
    const double x = pi.x_di(giorno);
    const double riga = pi.area.top() - fm.height() - 2;
    // A text wider than the area would give the clamp below a lower bound above its upper one, so
    // this row is then skipped.
    if (pi.area.width() > w) {
        std::vector<QRectF> stagioni;
        for (const Data& d : a.stagioni)
            if (const auto i = indice_di(a, d)) {
                const QString data = QString::fromStdString(data_breve(d)).left(5);
                if (data == testo)
                    continue;  // the same date, written over
                const double ws = fm.horizontalAdvance(data) + 4;
                stagioni.emplace_back(pi.x_di(*i) - ws / 2, riga, ws, fm.height());
            }
        // Over the line, beside it, or just past a season's date: the free
        // place nearest to the line.
        std::vector<double> lati = {x - w / 2, x + 3, x - 3 - w};
        // Two units clear of each season's date, on either side, so that the text can sit close to
        // a label it would otherwise cover.
        for (const QRectF& s : stagioni) {
            lati.push_back(s.right() + 2);
            lati.push_back(s.left() - 2 - w);
        }
        std::vector<QRectF> posti;
        // Places that stick out are pushed back inside the area, so near the year's ends several
        // may coincide; the overlap test comes after the push.
        for (const double sx : lati)
            posti.emplace_back(std::clamp(sx, pi.area.left(), pi.area.right() - w), riga, w, fm.height());
        // Sorted by the distance of the text's centre from the line. The sort is stable, so ties
        // keep the order of the list: with a text 30 wide, the places to the right and left are
        // both 18 away and the right one wins.
        std::stable_sort(posti.begin(), posti.end(), [x](const QRectF& r1, const QRectF& r2) {
            return std::abs(r1.center().x() - x) < std::abs(r2.center().x() - x);
        });
        for (const QRectF& r : posti)
            if (std::none_of(stagioni.begin(), stagioni.end(), [&r](const QRectF& s) { return s.intersects(r); }))
                return r;
    }
    const double destra = x + 3, sinistra = x - 3 - w;
    // The side with more room is tried first: to the right in the first half of the year, to the
    // left in the second.
    const bool prima_a_destra = giorno < pi.giorni / 2;
    // From the top down to above the labels of the summer-time changes.
    std::vector<QRectF> posti;
    const double alto = pi.area.top() + 3, basso = pi.area.bottom() - 2 * fm.height() - 6;
    // Steps of half a line. The larger of the two limits ensures at least one row even in a very
    // low area, so the list is not empty when its first place is taken below.
    for (double y = alto; y <= std::max(alto, basso); y += fm.height() / 2)
        for (const double sx : {prima_a_destra ? destra : sinistra, prima_a_destra ? sinistra : destra})
            posti.emplace_back(sx, y, w, fm.height());
    std::vector<std::vector<std::optional<float>>> curve;
    for (int c = 0; c < numero_curve; ++c)
        curve.push_back(punti_curva(a, static_cast<Curva>(c)));
    const double colonna = pi.area.width() / pi.giorni;
    // Stays the answer if no place fits between the area's sides; the value -1 below means that
    // none has been judged yet.
    QRectF migliore = posti.front();
    int meno = -1;
    for (const QRectF& r : posti) {
        if (r.left() < pi.area.left() || r.right() > pi.area.right())
            continue;
        // The points under the text, and the lines a pen's width around it.
        const QRectF dentro = r.adjusted(-3, -3, 3, 3);
        int nascosti = 0;
        // Only the columns under the text are examined, with one more on each side, held within
        // the year. With columns 2 wide and the text's left edge 100 into the area, the count
        // starts at day 49.
        const int da = std::max(0, static_cast<int>((dentro.left() - pi.area.left()) / colonna) - 1);
        const int a_ = std::min(pi.giorni - 1, static_cast<int>((dentro.right() - pi.area.left()) / colonna) + 1);
        for (const auto& punti : curve)
            for (int k = da; k <= a_; ++k)
                if (const auto& v = punti[static_cast<size_t>(k)])
                    nascosti += dentro.contains(QPointF(pi.x_di(k), pi.y_di(*v)));
        // Strictly fewer, so that among equals the first stays: the highest place, and on the same
        // row the preferred side.
        if (meno < 0 || nascosti < meno) {
            meno = nascosti;
            migliore = r;
        }
        // Nothing can hide fewer than no points, so the places left need no look.
        if (meno == 0)
            break;
    }
    return migliore;
}

}  // namespace disegno_anno

using namespace disegno_anno;

QString nota_buchi(const AnnoDelSole& anno)
{
    const std::vector<Buco>& b = anno.buchi;
    if (b.empty())
        return {};
    // The wording follows the method, because with the almanac's the days in question have no
    // times, while otherwise noon and day length still exist for them.
    QString testo = anno.metodo == Metodo::almanacco
        ? QStringLiteral("Tratteggio: giorni senza alba o senza tramonto, in cui il sole resta sopra l'orizzonte "
                         "(giorno polare) o sotto (notte polare); il calcolo dell'almanacco non da' orari per "
                         "questi giorni:")
        : QStringLiteral("Tratteggio: giorni senza alba o senza tramonto, in cui il sole resta sopra l'orizzonte "
                         "(giorno polare) o sotto (notte polare); il mezzodi e la durata del giorno (24 o 0 ore) "
                         "ci sono:");
    // Each gap's first and last day are both included and index the year's days. A gap of one day
    // is written as a single date, a longer one as "dal ... al ...", with semicolons between gaps.
    for (size_t k = 0; k < b.size(); ++k) {
        const Data primo = anno.giorni[static_cast<size_t>(b[k].primo)].data;
        const Data ultimo = anno.giorni[static_cast<size_t>(b[k].ultimo)].data;
        const QString da = QString::fromStdString(data_breve(primo)).left(5);
        const QString a = QString::fromStdString(data_breve(ultimo)).left(5);
        testo += (k == 0 ? QStringLiteral(" ") : QStringLiteral("; "))
            + (b[k].primo == b[k].ultimo ? da : QStringLiteral("dal %1 al %2").arg(da, a))
            + (b[k].giorno_polare ? QStringLiteral(" giorno polare") : QStringLiteral(" notte polare"));
    }
    return testo + QLatin1Char('.');
}

QStringList voci_della_legenda(const DatiGrafico& d)
{
    QStringList testi;
    if (d.anno)
        for (const VoceLegenda& v : voci_legenda(d, !d.anno->buchi.empty()))
            testi << v.testo;
    return testi;
}

std::optional<int> Impaginazione::giorno_in(double x) const
{
    // The left edge belongs to the first day and the right edge to none. With the area starting at
    // 50, 730 wide for 365 days, x = 151 gives 101 / 730 * 365 = 50.5, so day 50. The clamp guards
    // against rounding at the last column.
    if (giorni <= 0 || x < area.left() || x >= area.right())
        return std::nullopt;
    return std::clamp(static_cast<int>((x - area.left()) / area.width() * giorni), 0, giorni - 1);
}

// The half puts the point in the column's middle, so giorno_in leads back to the same day: with an
// area from 50, 730 wide, day 50 of 365 stands at 50 + 50.5 * 2 = 151.
double Impaginazione::x_di(int giorno) const { return area.left() + (giorno + 0.5) * area.width() / giorni; }

Impaginazione impagina(const DatiGrafico& d, QSizeF dimensione)
{
    // The empty layout has zero days, which giorno_in answers with none; x_di would divide by that
    // zero, so it needs a year.
    if (!d.anno)
        return {};
    // The whole layout is worked out anew at each call and nothing is kept, so the result fits the
    // data and the size just given.
    const Pianta p = pianta(d, dimensione);
    return Impaginazione{p.area, p.giorni, p.y_min, p.y_max};
}

QRectF rettangolo_data_scelta(const DatiGrafico& d, QSizeF dimensione)
{
    if (!d.anno)
        return {};
    const auto i = indice_di(*d.anno, d.giorno_scelto);
    // A chosen day in another year has no column here, and so no label.
    if (!i)
        return {};
    const Pianta pi = pianta(d, dimensione);
    return posto_data_scelta(pi, *d.anno, *i, QString::fromStdString(data_breve(*d.giorno_scelto)).left(5));
}

}  // namespace almanacco
