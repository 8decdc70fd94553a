#include "grafico_anno.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <limits>

#include "aspetto.h"
#include "etichette.h"
#include "rapporto.h"

namespace almanacco {

// Gives the zero-based indices of the days whose summer-time flag differs from the day before.
// With the flag set on days 88 to 297 the result is 88 and 298: the first day of summer time and
// the first day after it. Day 0 has no predecessor here and is not reported, even when the year
// opens in summer time.
std::vector<int> cambi_ora(const AnnoDelSole& a)
{
    std::vector<int> v;
    for (size_t i = 1; i < a.giorni.size(); ++i)
        if (a.giorni[i].legale != a.giorni[i - 1].legale)
            v.push_back(static_cast<int>(i));
    return v;
}

namespace {

// ---------------------------------------------------------------- look

const QColor colore_alba(224, 120, 20);
const QColor colore_mezzodi(170, 125, 0);
const QColor colore_tramonto(190, 40, 45);
const QColor colore_durata(30, 100, 190);
const QColor colore_luce(255, 244, 196);
const QColor colore_scelto(20, 40, 140);
const QColor colore_oggi(20, 140, 70);
const QColor colore_stagioni(110, 110, 110);
const QColor colore_legale(150, 60, 150);
const QColor colore_buco(200, 200, 200);
const QColor colore_griglia(225, 225, 225);
// Twilight, from the night's shade to the lightest next to the day; a little
// transparent, so that the grid and the hatching of the days without times
// show through.
const QColor colore_banda[numero_bande] = {QColor(28, 38, 92, 150), QColor(52, 72, 150, 125),
                                           QColor(95, 125, 200, 105), QColor(160, 190, 235, 100)};
// Indexed by band in the same order as colore_banda, which the painting indexes with the Banda
// value itself. The two tables and the enum must be kept in step, or the legend names the wrong
// shade.
const char* const nome_banda[numero_bande] = {"Notte", "Crepuscolo astronomico", "Crepuscolo nautico",
                                              "Crepuscolo civile"};

// The size is in pixels, not points, because the layout measures and places everything in pixels.
// A fraction of a pixel is cut off.
QFont carattere(double pixel, bool grassetto = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(static_cast<int>(pixel));
    f.setBold(grassetto);
    return f;
}

QFont carattere_titolo() { return carattere(17, true); }
QFont carattere_testo() { return carattere(12); }
QFont carattere_piccolo() { return carattere(10); }

// The blank border in pixels on all four sides; the hour texts also start from it.
constexpr double margine = 10;

// What a legend entry shows beside its text.
enum class Campione { linea, tratteggio, puntini, tratto_punto, riquadro, buco, fascia };

// One legend entry: the kind of sample, its colour and the text beside it.
struct VoceLegenda {
    Campione campione;
    QColor colore;
    QString testo;
};

// Builds the legend in the order it is painted. An entry appears only when the chart shows the
// thing: the chosen day and today must fall in the year drawn, the same test indice_di makes
// before their lines are painted. The year must be present, as d.anno is read without a check; the
// callers check it.
std::vector<VoceLegenda> voci_legenda(const DatiGrafico& d, bool con_buchi)
{
    std::vector<VoceLegenda> v = {
        {Campione::linea, colore_alba, QStringLiteral("Alba")},
        {Campione::linea, colore_mezzodi, QStringLiteral("Mezzodi")},
        {Campione::linea, colore_tramonto, QStringLiteral("Tramonto")},
        {Campione::tratteggio, colore_durata, QStringLiteral("Durata del giorno (ore)")},
        {Campione::riquadro, colore_luce, QStringLiteral("Sole sopra l'orizzonte")},
    };
    if (d.giorno_scelto && d.giorno_scelto->anno == d.anno->anno)
        v.push_back({Campione::linea, colore_scelto, QStringLiteral("Giorno scelto")});
    if (d.oggi && d.oggi->anno == d.anno->anno)
        v.push_back({Campione::tratteggio, colore_oggi,
                     QStringLiteral("Oggi ") + QString::fromStdString(data_breve(*d.oggi))});
    v.push_back({Campione::puntini, colore_stagioni, QStringLiteral("Equinozi e solstizi")});
    if (!cambi_ora(*d.anno).empty())
        v.push_back({Campione::tratto_punto, colore_legale, QStringLiteral("Cambio dell'ora legale")});
    if (con_buchi)
        v.push_back({Campione::buco, colore_buco, QStringLiteral("Senza alba o senza tramonto")});
    // Counts down, so the lightest band, next to the daylight, comes first and the night last.
    if (d.crepuscoli)
        for (int b = numero_bande - 1; b >= 0; --b)
            v.push_back({Campione::fascia, colore_banda[b], QString::fromLatin1(nome_banda[b])});
    return v;
}

constexpr double lato_campione = 26;

// Sample, 5 pixels of gap, text, then 16 pixels before the next entry. Both pianta, which counts
// the legend's rows, and disegna_fondo, which paints them, take the width from here; with
// different widths the entries would outgrow the space reserved.
double larghezza_voce(const QFontMetricsF& fm, const VoceLegenda& v)
{
    return lato_campione + 5 + fm.horizontalAdvance(v.testo) + 16;
}

// ---------------------------------------------------------------- layout

struct Pianta {
    // Rectangles in the coordinates of the picture, y growing downwards. The note's rectangle
    // stays empty when there is no note.
    QRectF titolo, sottotitolo, area, legenda, nota;
    double y_min = 0, y_max = 24, passo = 2;  // hours at the bottom and top of the area, between grid lines
    std::vector<VoceLegenda> voci;
    QString testo_nota;
    int giorni = 0;

    double y_di(double ore) const
    {
        return area.bottom() - (ore - y_min) / (y_max - y_min) * area.height();
    }
    double x_di(int giorno) const { return area.left() + (giorno + 0.5) * area.width() / giorni; }
    // The left edge of a day's column, on a whole pixel: every fill of a
    // column (bands, daylight, hatching) begins and ends on the same ones,
    // and no seam shows between them.
    double bordo(int giorno) const { return std::round(area.left() + giorno * area.width() / giorni); }
};

QString nota_discordanza()
{
    return QStringLiteral("Fuso orario e longitudine discordi: gli orari potrebbero essere errati.");
}

QString nota_crepuscoli()
{
    return QStringLiteral("Crepuscoli sempre dal calcolo preciso, qualunque sia il metodo degli orari: centro del "
                          "Sole a -6\u00b0 (civile), -12\u00b0 (nautico), -18\u00b0 (astronomico), senza rifrazione.");
}

Pianta pianta(const DatiGrafico& d, QSizeF dim)
{
    Pianta p;
    const AnnoDelSole& a = *d.anno;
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
    const std::vector<Buco> b = buchi(a);
    p.voci = voci_legenda(d, !b.empty());
    p.testo_nota = nota_buchi(a);
    if (a.discordanza)
        p.testo_nota += (p.testo_nota.isEmpty() ? QString() : QStringLiteral(" ")) + nota_discordanza();
    if (d.crepuscoli)
        p.testo_nota += (p.testo_nota.isEmpty() ? QString() : QStringLiteral(" ")) + nota_crepuscoli();
    double basso = dim.height() - margine;
    if (!p.testo_nota.isEmpty()) {
        const QRectF r = fm_testo.boundingRect(QRectF(0, 0, larghezza, 1000), Qt::TextWordWrap, p.testo_nota);
        p.nota = QRectF(margine, basso - r.height(), larghezza, r.height());
        basso = p.nota.top() - 4;
    }
    int righe = 1;
    double x = 0;
    for (const VoceLegenda& v : p.voci) {
        const double w = larghezza_voce(fm_testo, v);
        if (x > 0 && x + w > larghezza) {
            ++righe;
            x = 0;
        }
        x += w;
    }
    const double riga_legenda = fm_testo.height() + 4;
    p.legenda = QRectF(margine, basso - righe * riga_legenda, larghezza, righe * riga_legenda);
    basso = p.legenda.top() - 6 - fm_piccolo.height() - 4;  // month names under the area

    // Whole hours around every value, with a little room.
    double minimo = 1e9, massimo = -1e9;
    for (int c = 0; c < numero_curve; ++c)
        for (const auto& v : punti_curva(a, static_cast<Curva>(c)))
            if (v && std::isfinite(*v)) {
                minimo = std::min<double>(minimo, *v);
                massimo = std::max<double>(massimo, *v);
            }
    if (d.crepuscoli)
        for (size_t i = 0; i < d.crepuscoli->size() && i < a.giorni.size(); ++i)
            for (const TrattoBanda& t : bande_giorno((*d.crepuscoli)[i], a.giorni[i].legale))
                for (const double ore : {t.inizio, t.fine})
                    if (std::isfinite(ore)) {
                        minimo = std::min(minimo, ore);
                        massimo = std::max(massimo, ore);
                    }
    if (minimo > massimo) {
        minimo = 0;
        massimo = 24;
    }
    // Room on the left for the widest of the hours: a time of the evening
    // before is written with its minus sign.
    const double sinistra =
        margine + fm_testo.horizontalAdvance(minimo < 0 ? QStringLiteral("-00:00") : QStringLiteral("00:00")) + 8;
    p.area = QRectF(sinistra, alto, dim.width() - margine - 6 - sinistra, std::max(40.0, basso - alto));
    // Not below midnight nor above the next midnight unless a value is.
    p.y_min = std::floor(minimo - 0.5);
    p.y_max = std::ceil(massimo + 0.5);
    if (minimo >= 0)
        p.y_min = std::max(p.y_min, 0.0);
    if (massimo <= 24)
        p.y_max = std::min(p.y_max, 24.0);
    for (double passo : {1.0, 2.0, 3.0, 4.0, 6.0, 12.0}) {
        p.passo = passo;
        if (p.area.height() * passo / (p.y_max - p.y_min) >= 2.2 * fm_testo.height())
            break;
    }
    // Whole steps, but never more than a step beyond the day's hours (0 to
    // 24) or than the hour next to the values outside them: an evening past
    // midnight does not stretch the axis to a 28:00 of nothing.
    p.y_min = std::max(std::floor(p.y_min / p.passo) * p.passo, std::min(0.0, std::floor(minimo)));
    p.y_max = std::min(std::ceil(p.y_max / p.passo) * p.passo, std::max(24.0, std::ceil(massimo)));
    return p;
}

// ---------------------------------------------------------------- painting

QPen penna(const QColor& colore, double larghezza, Qt::PenStyle stile = Qt::SolidLine)
{
    QPen pen(colore, larghezza, stile);
    // Qt's default cap is square and would lengthen a line by half its width at both ends; with a
    // flat cap lines end exactly on their points.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The runs of consecutive days that a curve draws as one line: it breaks at
// days without a value and, for the clock times, where the summer hour comes
// or goes, so that the jump shows as a jump.
std::vector<std::pair<int, int>> tratti(const std::vector<std::optional<float>>& punti, const AnnoDelSole& a,
                                        bool orologio)
{
    // The pairs hold the first and last day of a run, both included. If days 0 to 4 have values
    // and the summer hour comes on day 3, a clock curve gives (0, 2) and (3, 4), the length curve
    // (0, 4). The points must have one entry for each day of the year given.
    std::vector<std::pair<int, int>> t;
    int inizio = -1;
    // Goes one step past the last day: there c is false, which closes a run that reaches the
    // year's end.
    for (int i = 0; i <= static_cast<int>(punti.size()); ++i) {
        const bool c = i < static_cast<int>(punti.size()) && punti[static_cast<size_t>(i)];
        // An open run means that the day before exists, so i - 1 is a valid index here.
        const bool salto = c && inizio >= 0 && orologio
            && a.giorni[static_cast<size_t>(i)].legale != a.giorni[static_cast<size_t>(i - 1)].legale;
        // At a summer-time change the run is closed the day before and, as the day itself has a
        // value, the test below opens a new one on the same turn of the loop.
        if (inizio >= 0 && (!c || salto)) {
            t.emplace_back(inizio, i - 1);
            inizio = -1;
        }
        if (c && inizio < 0)
            inizio = i;
    }
    return t;
}

// Zero-based position of a date in the year, 0 for 1 January and 31 for 1 February. A missing date
// or one of another year gives nothing, and the callers then draw no mark for it.
std::optional<int> indice_di(const AnnoDelSole& a, const std::optional<Data>& d)
{
    if (!d || d->anno != a.anno)
        return std::nullopt;
    return static_cast<int>(giorni_fra(Data{a.anno, 1, 1}, *d));
}

// Runs the full height of the area through the middle of the day's column. The pen stays set on
// the painter afterwards.
void linea_verticale(QPainter& p, const Pianta& pi, int giorno, const QPen& pen)
{
    p.setPen(pen);
    const double x = pi.x_di(giorno);
    p.drawLine(QPointF(x, pi.area.top()), QPointF(x, pi.area.bottom()));
}

// Draws the sample centred in its row; the boxes are 2 pixels lower than the row at the top and at
// the bottom, so that samples in adjoining rows do not touch. It leaves its own pen on the painter
// but takes the brush away again, so that later shapes are not filled by accident.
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
        // The band colours are partly transparent: white goes under them first, as under the
        // chart, so that the sample has the shade seen there.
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

}  // namespace

// One entry for each day, in the order of the year, so that an index here is also the day's index.
// Days without a value keep an empty entry; leaving them out would shift the days after them.
std::vector<std::optional<float>> punti_curva(const AnnoDelSole& anno, Curva curva)
{
    std::vector<std::optional<float>> v;
    v.reserve(anno.giorni.size());
    for (const GiornoAnno& g : anno.giorni) {
        switch (curva) {
        case Curva::alba:
            v.push_back(g.alba());
            break;
        case Curva::mezzodi:
            v.push_back(g.tempi ? std::optional<float>(g.tempi->mezzodi) : std::nullopt);
            break;
        case Curva::tramonto:
            v.push_back(g.tramonto());
            break;
        case Curva::durata:
            v.push_back(g.tempi ? std::optional<float>(g.tempi->durata) : std::nullopt);
            break;
        }
    }
    return v;
}

namespace {

// The stretch of the solar day with the Sun above a limit, from its rising
// through it to its setting; where the limit is not crossed the stretch runs
// to the solar day's end, or is empty at noon.
struct Sopra {
    double da, a;
};
Sopra sopra(double mezzodi, const std::optional<double>& salita, const std::optional<double>& discesa,
            bool sopra_a_mezzodi)
{
    constexpr double infinito = std::numeric_limits<double>::infinity();
    if (!salita && !discesa)
        return sopra_a_mezzodi ? Sopra{-infinito, infinito} : Sopra{mezzodi, mezzodi};
    return Sopra{salita ? *salita : -infinito, discesa ? *discesa : infinito};
}

// Sunrise's limit: the day's own sunrise and sunset.
Sopra sopra_orizzonte(const GiornoSole& g)
{
    const auto alba = g.sole.alba ? std::optional<double>(*g.sole.alba) : std::nullopt;
    const auto tramonto = g.sole.tramonto ? std::optional<double>(*g.sole.tramonto) : std::nullopt;
    return sopra(g.sole.mezzodi, alba, tramonto, g.piu_chiaro == Livello::giorno);
}

// The daylight that the bands of bande_giorno leave between them, on the
// chart's clock: none on a polar night, the whole column on a polar day.
std::optional<std::pair<double, double>> luce_giorno(const GiornoSole& g, bool legale)
{
    const Sopra s = sopra_orizzonte(g);
    const double ora = legale ? 1.0 : 0.0;
    if (s.a <= s.da)
        return std::nullopt;
    return std::pair{s.da + ora, s.a + ora};
}

}  // namespace

std::vector<TrattoBanda> bande_giorno(const GiornoSole& g, bool legale)
{
    constexpr double infinito = std::numeric_limits<double>::infinity();
    // The stretch of the solar day with the centre above each limit: sunrise
    // and sunset's, -6, -12, -18.
    std::array<Sopra, 4> s{};
    s[0] = sopra_orizzonte(g);
    for (int c = 0; c < 3; ++c) {
        const Passaggio& p = g.crepuscoli[static_cast<size_t>(c)];
        s[static_cast<size_t>(c + 1)] = sopra(g.sole.mezzodi, p.salita, p.discesa, p.sopra_a_mezzodi);
    }
    const double ora = legale ? 1.0 : 0.0;
    std::vector<TrattoBanda> v;
    const auto aggiungi = [&](Banda b, double da, double a) {
        if (a > da)
            v.push_back({b, da + ora, a + ora});
    };
    // Night: outside the stretch above -18.
    aggiungi(Banda::notte, -infinito, s[3].da);
    aggiungi(Banda::notte, s[3].a, infinito);
    // Each twilight: above its own limit, below the next one up.
    const Banda bande[3] = {Banda::civile, Banda::nautico, Banda::astronomico};
    for (int k = 1; k <= 3; ++k) {
        const Sopra& fuori = s[static_cast<size_t>(k)];
        const Sopra& dentro = s[static_cast<size_t>(k - 1)];
        if (dentro.a <= dentro.da) {
            aggiungi(bande[k - 1], fuori.da, fuori.a);  // never above the next limit up: one stretch
        } else {
            aggiungi(bande[k - 1], fuori.da, dentro.da);
            aggiungi(bande[k - 1], dentro.a, fuori.a);
        }
    }
    return v;
}

// Collects neighbouring days that lack sunrise, sunset or both into runs, ends included, then
// decides for each run whether it is polar day or polar night. Missing days 10, 11, 12 and 20 give
// the runs 10 to 12 and 20 to 20.
std::vector<Buco> buchi(const AnnoDelSole& anno)
{
    std::vector<Buco> b;
    const int n = static_cast<int>(anno.giorni.size());
    for (int i = 0; i < n; ++i) {
        const GiornoAnno& g = anno.giorni[static_cast<size_t>(i)];
        if (g.alba() && g.tramonto())
            continue;
        // The last run is extended only if it ended the day before; otherwise this day starts a
        // new one.
        if (b.empty() || b.back().ultimo != i - 1)
            b.push_back(Buco{i, i, false});
        else
            b.back().ultimo = i;
    }
    for (Buco& buco : b) {
        // The precise method says which it is; for the almanac's refused days
        // the nearest day with times tells, the one before the run or else the
        // one after it.
        const GiornoAnno& primo = anno.giorni[static_cast<size_t>(buco.primo)];
        // A first day that has times speaks for its own run.
        const GiornoAnno* vicino = &primo;
        if (!primo.tempi) {
            vicino = nullptr;
            if (buco.primo > 0)
                vicino = &anno.giorni[static_cast<size_t>(buco.primo - 1)];
            else if (buco.ultimo + 1 < n)
                vicino = &anno.giorni[static_cast<size_t>(buco.ultimo + 1)];
        }
        // A neighbour with an ordinary sky is judged by its length: after a day of 23.4 hours the
        // run is polar day, after one of 0.8 hours polar night. A sky that is not ordinary answers
        // directly. Without any times to go by the value is false.
        buco.giorno_polare = vicino && vicino->tempi
            && (vicino->tempi->cielo == Cielo::normale ? vicino->tempi->durata > 12.0f
                                                       : vicino->tempi->cielo != Cielo::notte_polare);
    }
    return b;
}

QString nota_buchi(const AnnoDelSole& anno)
{
    // An empty text means no runs, and pianta then reserves no space for this part of the note.
    const std::vector<Buco> b = buchi(anno);
    if (b.empty())
        return {};
    QString testo = anno.metodo == Metodo::almanacco
        ? QStringLiteral("Tratteggio: giorni senza alba o senza tramonto, in cui il sole resta sopra l'orizzonte "
                         "(giorno polare) o sotto (notte polare); il calcolo dell'almanacco non da' orari per "
                         "questi giorni:")
        : QStringLiteral("Tratteggio: giorni senza alba o senza tramonto, in cui il sole resta sopra l'orizzonte "
                         "(giorno polare) o sotto (notte polare); il mezzodi e la durata del giorno (24 o 0 ore) "
                         "ci sono:");
    for (size_t k = 0; k < b.size(); ++k) {
        const Data primo = anno.giorni[static_cast<size_t>(b[k].primo)].data;
        const Data ultimo = anno.giorni[static_cast<size_t>(b[k].ultimo)].data;
        const QString da = QString::fromStdString(data_breve(primo)).left(5);
        const QString a = QString::fromStdString(data_breve(ultimo)).left(5);
        // The runs are listed as a single date or as from and to, the first after a space and the
        // others after a semicolon.
        testo += (k == 0 ? QStringLiteral(" ") : QStringLiteral("; "))
            + (b[k].primo == b[k].ultimo ? da : QStringLiteral("dal %1 al %2").arg(da, a))
            + (b[k].giorno_polare ? QStringLiteral(" giorno polare") : QStringLiteral(" notte polare"));
    }
    return testo + QLatin1Char('.');
}

// Uses the same list as the painted legend, so these texts match it in content and order. Without
// a year the list is empty.
QStringList voci_della_legenda(const DatiGrafico& d)
{
    QStringList testi;
    if (d.anno)
        for (const VoceLegenda& v : voci_legenda(d, !buchi(*d.anno).empty()))
            testi << v.testo;
    return testi;
}

// Turns a horizontal position into a day index. The left edge belongs to the area and the right
// one does not: with 365 days on 730 pixels, 3.5 pixels from the left gives day 1. The clamp
// catches a rounding that would yield one day too many next to the right edge.
std::optional<int> Impaginazione::giorno_in(double x) const
{
    if (giorni <= 0 || x < area.left() || x >= area.right())
        return std::nullopt;
    return std::clamp(static_cast<int>((x - area.left()) / area.width() * giorni), 0, giorni - 1);
}

// The same formula as Pianta's, so that a position asked for here falls on the painted line;
// giorno_in takes it back to the same day.
double Impaginazione::x_di(int giorno) const { return area.left() + (giorno + 0.5) * area.width() / giorni; }

// Hands out only the part of the layout needed to match positions with days and hours. Without a
// year the result is a default one.
Impaginazione impagina(const DatiGrafico& d, QSizeF dimensione)
{
    if (!d.anno)
        return {};
    const Pianta p = pianta(d, dimensione);
    return Impaginazione{p.area, p.giorni, p.y_min, p.y_max};
}

namespace {

// The curves in the order they are drawn, each with its pen.
const std::pair<Curva, QPen>* curve_e_penne()
{
    // Built once, at the first call. The length comes first so that the three clock curves are
    // painted over it. The painting loops read numero_curve entries through the bare pointer, so
    // the table must have at least that many.
    static const std::pair<Curva, QPen> curve[] = {
        {Curva::durata, penna(colore_durata, 2, Qt::DashLine)},
        {Curva::alba, penna(colore_alba, 2.2)},
        {Curva::mezzodi, penna(colore_mezzodi, 2.2)},
        {Curva::tramonto, penna(colore_tramonto, 2.2)},
    };
    return curve;
}

// Where the chosen day's date goes: above the area, in the row of the
// seasons' dates, over its line or beside it where a season's date is near
// (a curve may reach the top of the area, as an evening past midnight does,
// and no curve is ever hidden there). Should that row have no room, inside
// the area beside the line, as high as it can be, on either side, wherever it
// hides fewest points of the curves.
QRectF posto_data_scelta(const Pianta& pi, const AnnoDelSole& a, int giorno, const QString& testo)
{
    const QFontMetricsF fm(carattere_piccolo());
    const double w = fm.horizontalAdvance(testo) + 6;
    const double x = pi.x_di(giorno);
    // The same height above the area at which disegna_fondo writes the season dates; the two must
    // move together for the overlap test to mean anything.
    const double riga = pi.area.top() - fm.height() - 2;
    // The clamp further down needs room for the text between its two limits; in an area narrower
    // than the text this row is skipped.
    if (pi.area.width() > w) {
        std::vector<QRectF> stagioni;
        for (const Data& d : a.stagioni)
            if (const auto i = indice_di(a, d)) {
                const QString data = QString::fromStdString(data_breve(d)).left(5);
                if (data == testo)
                    continue;  // the same date, written over
                // Width and centring as in the painting of the season dates, so that these
                // rectangles are the space those texts really take.
                const double ws = fm.horizontalAdvance(data) + 4;
                stagioni.emplace_back(pi.x_di(*i) - ws / 2, riga, ws, fm.height());
            }
        // Over the line, beside it, or just past a season's date: the free
        // place nearest to the line.
        std::vector<double> lati = {x - w / 2, x + 3, x - 3 - w};
        // Places just beside a season's date help when two of them stand close together and the
        // spots around the line are taken.
        for (const QRectF& s : stagioni) {
            lati.push_back(s.right() + 2);
            lati.push_back(s.left() - 2 - w);
        }
        std::vector<QRectF> posti;
        // The text is pushed back inside the area's width near the start and the end of the year.
        for (const double sx : lati)
            posti.emplace_back(std::clamp(sx, pi.area.left(), pi.area.right() - w), riga, w, fm.height());
        // The sort is stable, so places equally far from the line keep the order of the list:
        // right of the line is tried before left.
        std::stable_sort(posti.begin(), posti.end(), [x](const QRectF& r1, const QRectF& r2) {
            return std::abs(r1.center().x() - x) < std::abs(r2.center().x() - x);
        });
        for (const QRectF& r : posti)
            if (std::none_of(stagioni.begin(), stagioni.end(), [&r](const QRectF& s) { return s.intersects(r); }))
                return r;
    }
    const double destra = x + 3, sinistra = x - 3 - w;
    // In the first half of the year the right side is tried first, in the second half the left,
    // away from the nearer edge. On equal counts the side tried first wins.
    const bool prima_a_destra = giorno < pi.giorni / 2;
    // From the top down to above the labels of the summer-time changes.
    std::vector<QRectF> posti;
    const double alto = pi.area.top() + 3, basso = pi.area.bottom() - 2 * fm.height() - 6;
    // The upper bound is never less than the starting height, so even a very low area yields one
    // row of places and posti.front() below exists.
    for (double y = alto; y <= std::max(alto, basso); y += fm.height() / 2)
        for (const double sx : {prima_a_destra ? destra : sinistra, prima_a_destra ? sinistra : destra})
            posti.emplace_back(sx, y, w, fm.height());
    std::vector<std::vector<std::optional<float>>> curve;
    for (int c = 0; c < numero_curve; ++c)
        curve.push_back(punti_curva(a, static_cast<Curva>(c)));
    const double colonna = pi.area.width() / pi.giorni;
    QRectF migliore = posti.front();
    int meno = -1;
    for (const QRectF& r : posti) {
        // Places that stick out sideways are passed over; if all do, the first of the list is
        // returned.
        if (r.left() < pi.area.left() || r.right() > pi.area.right())
            continue;
        // The points under the text, and the lines a pen's width around it.
        const QRectF dentro = r.adjusted(-3, -3, 3, 3);
        int nascosti = 0;
        // Only the days under the text, and one more on either side against rounding, can be
        // hidden. Both ends are held within the year because they index the curves.
        const int da = std::max(0, static_cast<int>((dentro.left() - pi.area.left()) / colonna) - 1);
        const int a_ = std::min(pi.giorni - 1, static_cast<int>((dentro.right() - pi.area.left()) / colonna) + 1);
        for (const auto& punti : curve)
            for (int k = da; k <= a_; ++k)
                if (const auto& v = punti[static_cast<size_t>(k)])
                    nascosti += dentro.contains(QPointF(pi.x_di(k), pi.y_di(*v)));
        // Only a strictly smaller count replaces the place found, so of equal places the higher
        // one stays.
        if (meno < 0 || nascosti < meno) {
            meno = nascosti;
            migliore = r;
        }
        // No place can hide fewer than none, so the search stops.
        if (meno == 0)
            break;
    }
    return migliore;
}

// ---------------------------------------------------------------- labels inside the area

// A label inside the area: the names of the polar days and nights, the dates
// of the summer-time changes. Each keeps clear of the curves, of the days'
// lines and of the other labels; the grid's lines and the chosen day's line
// give way to it.
struct EtichettaArea {
    QString testo;
    QRectF riquadro;  // upright for a vertical label, which reads upwards
    bool verticale = false;
    QColor colore, fondo;
};

constexpr double margine_etichetta = 2.5;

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
    for (const int i : cambi_ora(a))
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
    for (const int i : cambi_ora(a)) {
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
    for (const Buco& b : buchi(a)) {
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

}  // namespace

// Tells where disegna_segni writes the chosen date for the same data and size, by the same steps.
// The rectangle is empty when there is no year or the day is not in it.
QRectF rettangolo_data_scelta(const DatiGrafico& d, QSizeF dimensione)
{
    if (!d.anno)
        return {};
    const auto i = indice_di(*d.anno, d.giorno_scelto);
    if (!i)
        return {};
    const Pianta pi = pianta(d, dimensione);
    return posto_data_scelta(pi, *d.anno, *i, QString::fromStdString(data_breve(*d.giorno_scelto)).left(5));
}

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
    const QFontMetricsF fm_piccolo(carattere_piccolo());

    // Heading, cut short with an ellipsis where the chart is too narrow.
    p.setPen(Qt::black);
    p.setFont(carattere_titolo());
    p.drawText(pi.titolo, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(carattere_titolo()).elidedText(d.titolo, Qt::ElideRight, pi.titolo.width()));
    p.setFont(carattere_testo());
    p.setPen(QColor(60, 60, 60));
    p.drawText(pi.sottotitolo, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(carattere_testo()).elidedText(d.sottotitolo, Qt::ElideRight, pi.sottotitolo.width()));

    // The labels inside the area find their places first: the grid gives way to them.
    const std::vector<EtichettaArea>& etichette = etichette_del_grafico(pi, d, dim);
    const std::vector<QRectF> buchi_etichette = buchi_di(etichette);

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

    p.save();
    p.setClipRect(pi.area);

    // Days without times, hatched from the edge of their first column to the
    // edge of the last.
    for (const Buco& b : buchi(a)) {
        const QRectF r(QPointF(pi.bordo(b.primo), pi.area.top()), QPointF(pi.bordo(b.ultimo + 1), pi.area.bottom()));
        p.fillRect(r, QColor(240, 240, 240));
        p.fillRect(r, QBrush(colore_buco.darker(130), Qt::BDiagPattern));
    }

    // Twilight and night, column by column, before the daylight over them;
    // and under that daylight, the precise computation's own, from which the
    // bands come, so that they meet it with no gap whatever the method of the
    // times (the hatched days keep their hatching).
    if (d.crepuscoli) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        std::vector<bool> senza_tempi(a.giorni.size());
        for (const Buco& b : buchi(a))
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
                riempi(static_cast<int>(i), t.inizio, t.fine, colore_banda[static_cast<int>(t.banda)]);
            if (!senza_tempi[i])
                if (const auto luce = luce_giorno(g, a.giorni[i].legale))
                    riempi(static_cast<int>(i), luce->first, luce->second, colore_luce);
        }
        p.restore();
    }

    // Daylight: between sunrise and sunset.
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
        p.setBrush(colore_luce);
        p.drawPolygon(poligono);
        p.setBrush(Qt::NoBrush);
    }

    // The days marked: summer-time changes, equinoxes and solstices.
    for (const int i : cambi_ora(a))
        linea_verticale(p, pi, i, penna(colore_legale, 1.2, Qt::DashDotLine));
    for (const Data& s : a.stagioni)
        if (const auto i = indice_di(a, s))
            linea_verticale(p, pi, *i, penna(colore_stagioni, 1.2, Qt::DotLine));

    // The curves.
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

    if (const auto i = indice_di(a, d.oggi))
        linea_verticale(p, pi, *i, penna(colore_oggi, 1.8, Qt::DashLine));
    p.restore();  // the clip

    // Labels of the marked days: seasons above the area; inside it the
    // summer-time changes and the polar days and nights.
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

    p.setPen(penna(QColor(150, 150, 150), 1));
    p.drawRect(pi.area);

    // Legend, then the note.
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

// Both layers in one pass, for drawing on any painter without the stored picture. The marks must
// come second, since the first layer fills the whole surface.
void disegna_grafico(QPainter& p, QSizeF dim, const DatiGrafico& d, std::optional<int> evidenziato)
{
    disegna_fondo(p, dim, d);
    disegna_segni(p, dim, d, evidenziato);
}

// ---------------------------------------------------------------- widget

namespace {
// A screen reader calls the chart a chart, not a blank panel.
class AccessoGrafico : public QAccessibleWidget {
public:
    explicit AccessoGrafico(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
};

// Qt calls this with a class name when it needs an accessible interface. A null answer for other
// classes lets Qt go on to its other factories. The object returned passes to Qt, which deletes
// it.
QAccessibleInterface* accesso_grafico(const QString& classe, QObject* oggetto)
{
    if (classe == QLatin1String(GraficoAnno::staticMetaObject.className()) && oggetto && oggetto->isWidgetType())
        return new AccessoGrafico(static_cast<QWidget*>(oggetto));
    return nullptr;
}
}  // namespace

GraficoAnno::GraficoAnno(QWidget* genitore) : QWidget(genitore)
{
    // The static variable makes the installation happen once, however many charts are built.
    static const bool fabbrica = (QAccessible::installFactory(accesso_grafico), true);
    (void)fabbrica;
    setObjectName(QStringLiteral("grafico"));
    // Without tracking, Qt sends move events only while a button is held, and giorno_indicato
    // would not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Tells Qt not to clear the background first; paintEvent must therefore cover the whole
    // widget, which the stored picture does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Grafico dell'anno del sole"));
}

// Takes new data and decides whether the stored picture can stay. The comparison must come before
// the old data are replaced, and must name everything disegna_fondo shows: a field left out there
// would leave an outdated picture on screen.
void GraficoAnno::imposta(DatiGrafico d)
{
    // Only the chosen day moved: the picture under the marks stays.
    const auto scelto_nell_anno = [](const DatiGrafico& x) {
        return x.anno && x.giorno_scelto && x.giorno_scelto->anno == x.anno->anno;
    };
    // Of the chosen day only its being in the year counts: that adds or removes its legend entry,
    // which can change the layout, while a move within the year touches only the marks.
    const bool stesso_fondo = d.anno == dati_.anno && d.titolo == dati_.titolo && d.sottotitolo == dati_.sottotitolo
        && d.oggi == dati_.oggi && d.crepuscoli == dati_.crepuscoli && scelto_nell_anno(d) == scelto_nell_anno(dati_);
    // A null pixmap is the sign for paintEvent to draw the first layer again.
    if (!stesso_fondo)
        fondo_ = QPixmap();
    dati_ = std::move(d);
    // What a screen reader says of the chart: what it shows, how to move on it.
    setAccessibleDescription(
        (dati_.titolo.isEmpty() ? QString() : dati_.titolo + QStringLiteral(". "))
        + QStringLiteral("Per ogni giorno dell'anno, le ore dell'alba, del mezzodi e del tramonto e la durata del "
                         "giorno in ore, con il giorno scelto, gli equinozi, i solstizi e i cambi dell'ora legale. "
                         "Le frecce sinistra e destra scelgono il giorno prima o dopo, su e giu' una settimana "
                         "prima o dopo; la riga sotto il grafico dice gli orari del giorno scelto.")
        + (dati_.crepuscoli ? QStringLiteral(" Fasce ombreggiate: la notte e i crepuscoli astronomico, nautico e "
                                             "civile prima dell'alba e dopo il tramonto, dal calcolo preciso.")
                            : QString()));
    update();
}

std::vector<std::optional<float>> GraficoAnno::punti(Curva c) const
{
    return dati_.anno ? punti_curva(*dati_.anno, c) : std::vector<std::optional<float>>{};
}

// Day under a point of the widget, or nothing outside the area, so heading, labels, legend and
// note do not react.
std::optional<int> GraficoAnno::giorno_in(QPointF punto) const
{
    const Impaginazione i = impagina(dati_, size());
    if (punto.y() < i.area.top() || punto.y() > i.area.bottom())
        return std::nullopt;
    return i.giorno_in(punto.x());
}

double GraficoAnno::x_di(int giorno) const { return impagina(dati_, size()).x_di(giorno); }

// Highlights a day, or none. Moves of the mouse within one day's column repeat the same value and
// cause no repaint; a new value leaves the stored picture alone.
void GraficoAnno::evidenzia(std::optional<int> giorno)
{
    if (giorno == evidenziato_)
        return;
    evidenziato_ = giorno;
    update();
}

void GraficoAnno::paintEvent(QPaintEvent*)
{
    // The curves cost some milliseconds to draw: they are drawn once for each
    // year and size, the marks that follow the user over them each time.
    const qreal dpr = devicePixelRatioF();
    // The pixmap is measured in device pixels: 800 by 600 at a ratio of 1.5 needs 1200 by 900. A
    // resize or a move to a screen with another ratio therefore makes the sizes differ and the
    // picture is drawn anew.
    if (fondo_.isNull() || fondo_.size() != size() * dpr) {
        fondo_ = QPixmap(size() * dpr);
        // With the ratio set, the painter works in the widget's own coordinates, so both layers
        // are laid out with the same size().
        fondo_.setDevicePixelRatio(dpr);
        // This painter ends with the block; it must be finished before the pixmap is drawn on the
        // widget.
        QPainter q(&fondo_);
        disegna_fondo(q, size(), dati_);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, fondo_);
    disegna_segni(p, size(), dati_, evidenziato_);
    if (hasFocus()) {
        // Where the keys act: a dotted frame around the chart.
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

// Turns keys into a step in days and asks for the new day by a signal; the chart's own data stay
// as they are until imposta or evidenzia is called.
void GraficoAnno::keyPressEvent(QKeyEvent* evento)
{
    const int giorni = dati_.anno ? static_cast<int>(dati_.anno->giorni.size()) : 0;
    int passo = 0;
    switch (evento->key()) {
    case Qt::Key_Left:
        passo = -1;
        break;
    case Qt::Key_Right:
        passo = 1;
        break;
    case Qt::Key_Up:
        passo = -7;
        break;
    case Qt::Key_Down:
        passo = 7;
        break;
    case Qt::Key_Home:
        // A whole year back or forward is always beyond the end, and the clamp below brings it to
        // the first or last day.
        passo = -giorni;
        break;
    case Qt::Key_End:
        passo = giorni;
        break;
    default:
        // Other keys go to the base class, which leaves them unaccepted, so that they reach the
        // parent widget.
        QWidget::keyPressEvent(evento);
        return;
    }
    if (giorni == 0)
        return;
    // From the day marked by a click or a key, else from the chosen day.
    const int da = evidenziato_.value_or(indice_di(*dati_.anno, dati_.giorno_scelto).value_or(0));
    // Steps over the ends stop there: Up from day 3 gives -4 and so day 0. The signal is sent even
    // if the day does not change.
    emit giorno_cliccato(std::clamp(da + passo, 0, giorni - 1));
}

// Gaining or losing the focus needs a repaint, as paintEvent draws the dotted frame only while the
// chart has it.
void GraficoAnno::focusInEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusInEvent(evento);
}

void GraficoAnno::focusOutEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusOutEvent(evento);
}

// Reports the day under the pointer, -1 outside the area. The signal goes out at each move, also
// when the day is the same.
void GraficoAnno::mouseMoveEvent(QMouseEvent* evento)
{
    emit giorno_indicato(giorno_in(evento->position()).value_or(-1));
    QWidget::mouseMoveEvent(evento);
}

// Only the left button chooses a day, and a click outside the area sends nothing rather than -1.
void GraficoAnno::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        if (const auto g = giorno_in(evento->position()))
            emit giorno_cliccato(*g);
    QWidget::mousePressEvent(evento);
}

// No move event follows once the pointer has left, so the last day indicated is withdrawn here.
void GraficoAnno::leaveEvent(QEvent*)
{
    emit giorno_indicato(-1);
}

}  // namespace almanacco
