// The day picture's layout and painting: the plotting area and its scales,
// the events' labels placed clear of the curves, the marks and each other,
// then the layers from the white ground up, and the compass rose.
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QHash>
#include <QStaticText>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <tuple>

#include "comune/bande.h"
#include "comune/etichette.h"
#include "giorno/grafico_giorno.h"
#include "orario.h"
#include "testi_luna.h"

namespace almanacco {

namespace {

const QColor colore_blu(40, 100, 225);
const QColor colore_oro(242, 178, 51);
const QColor colore_curva(170, 40, 0);
const QColor colore_alba(230, 120, 0);
const QColor colore_tramonto(190, 30, 60);
const QColor colore_sole(255, 210, 0);
// The Moon's curve and marks: a violet that neither the Sun's curve nor a
// band has, on the same light edge as the Sun's, which keeps it apart from
// the night's blue as from the day's.
const QColor colore_luna(110, 50, 190);

// The picture's fonts, made once for each size: a day's painting asks for
// the same few again and again.
QFont carattere(double pixel, bool grassetto = false)
{
    static std::map<int, QFont> fatti;
    const int dimensione = std::max(1, static_cast<int>(std::lround(pixel)));
    const int chiave = dimensione * 2 + (grassetto ? 1 : 0);
    if (const auto f = fatti.find(chiave); f != fatti.end())
        return f->second;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(dimensione);
    f.setBold(grassetto);
    return fatti.emplace(chiave, f).first->second;
}

// One line of text in `riquadro`, aligned as `allinea` says (left, right or
// centred across; centred down). A day's picture writes the same hours,
// degrees and names at every repaint: their layout is kept, not made again.
void scrivi(QPainter& p, const QRectF& riquadro, Qt::Alignment allinea, const QString& testo)
{
    static QHash<QString, QStaticText> fatti;
    const QString chiave = p.font().key() + QLatin1Char('\n') + testo;
    auto f = fatti.find(chiave);
    if (f == fatti.end()) {
        if (fatti.size() > 2000)
            fatti.clear();
        QStaticText nuovo(testo);
        nuovo.setTextFormat(Qt::PlainText);
        nuovo.prepare(QTransform(), p.font());
        f = fatti.insert(chiave, nuovo);
    }
    const QSizeF dim = f->size();
    double x = riquadro.left();
    if (allinea & Qt::AlignRight)
        x = riquadro.right() - dim.width();
    else if (allinea & Qt::AlignHCenter)
        x = riquadro.center().x() - dim.width() / 2;
    p.drawStaticText(QPointF(x, riquadro.center().y() - dim.height() / 2), *f);
}

// The width of a line of text in a font, measured once: the picture asks for
// the same few at every repaint.
double larghezza(const QFont& f, const QString& testo)
{
    static QHash<QString, double> fatte;
    const QString chiave = f.key() + QLatin1Char('\n') + testo;
    if (const auto w = fatte.constFind(chiave); w != fatte.constEnd())
        return *w;
    if (fatte.size() > 2000)
        fatte.clear();
    return *fatte.insert(chiave, QFontMetricsF(f).horizontalAdvance(testo));
}

// A long thin line of the picture, across or down it, drawn as pieces of 48
// pixels (a whole number of dash periods, so that a dashed line keeps its
// rhythm), each ending a pixel before the next begins, as a line's both ends
// are painted. Qt's raster engine hands a line of more than about a hundred
// pixels to its thread pool in parts and waits for them: for the picture's
// few dozen lines that costs more than drawing them, above all on a busy
// machine.
void linea_a_pezzi(QPainter& p, QPointF da, QPointF a)
{
    constexpr double pezzo = 48.0;
    const QLineF intera(da, a);
    const double lunghezza = intera.length();
    for (double fatto = 0; fatto < lunghezza; fatto += pezzo) {
        const double fine = fatto + pezzo >= lunghezza ? lunghezza : fatto + pezzo - 1;
        p.drawLine(intera.pointAt(fatto / lunghezza), intera.pointAt(fine / lunghezza));
    }
}

// The same line, broken where it would cross a label (`buchi`, the labels'
// boxes with their margin): the texts stand on their own, a line passes
// behind them unseen.
void linea_con_buchi(QPainter& p, QPointF da, QPointF a, const std::vector<QRectF>& buchi)
{
    for (const QLineF& pezzo : fuori_dai_buchi(da, a, p.pen().widthF(), buchi))
        linea_a_pezzi(p, pezzo.p1(), pezzo.p2());
}

QString gradi(double valore, int decimali = 0)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(valore, 'f', decimali) + QChar(0x00B0);
}

// The right-hand column that holds the compass rose.
double larghezza_rosa(QSizeF dim) { return std::clamp(dim.width() * 0.26, 140.0, 300.0); }

constexpr double alto_titolo = 46;
constexpr double alto_ore = 18;
constexpr double alto_striscia = 10;

// The legend under the picture: the bands, the two hours of the strip, and
// the curves (a line, not a box): the Sun's, and the Moon's when it is drawn.
struct Voce {
    QColor colore;
    QString testo;
    bool linea = false;
};
std::span<const Voce> voci_legenda(const DatiGiorno& d)
{
    static const std::array<Voce, 9> voci{{{colore_banda(Banda::notte), nome_banda(Banda::notte)},
                                           {colore_banda(Banda::astronomico), nome_banda(Banda::astronomico)},
                                           {colore_banda(Banda::nautico), nome_banda(Banda::nautico)},
                                           {colore_banda(Banda::civile), nome_banda(Banda::civile)},
                                           {colore_banda(Banda::giorno), nome_banda(Banda::giorno)},
                                           {colore_blu, QStringLiteral("Ora blu")},
                                           {colore_oro, QStringLiteral("Ora d'oro")},
                                           {colore_curva, QStringLiteral("Sole"), true},
                                           {colore_luna, QStringLiteral("Luna"), true}}};
    return std::span<const Voce>(voci).first(d.luna ? 9 : 8);
}
constexpr double riga_legenda = 18;
constexpr double sinistra_area = 46;

// The legend's entries row by row, from the area's left edge to the
// picture's right one: the index of the first entry of each row.
std::vector<size_t> righe_legenda(QSizeF dim, const DatiGiorno& d)
{
    std::vector<size_t> inizi{0};
    double x = sinistra_area;
    const std::span<const Voce> voci = voci_legenda(d);
    for (size_t k = 0; k < voci.size(); ++k) {
        const double w = 16 + larghezza(carattere(11), voci[k].testo) + 4;
        if (x > sinistra_area && x + w > dim.width() - 8) {
            inizi.push_back(k);
            x = sinistra_area;
        }
        x += w + 10;
    }
    return inizi;
}
double alto_legenda(QSizeF dim, const DatiGiorno& d)
{
    return static_cast<double>(righe_legenda(dim, d).size()) * riga_legenda + 6;
}

}  // namespace

std::optional<double> PianoGiorno::ore_in(double x) const
{
    if (x < area.left() || x > area.right() || area.width() <= 0)
        return std::nullopt;
    return 24.0 * (x - area.left()) / area.width();
}

PianoGiorno piano_giorno(const DatiGiorno& d, QSizeF dim)
{
    PianoGiorno p;
    const double sinistra = sinistra_area;
    const double destra = dim.width() - larghezza_rosa(dim) - 16;
    const double alto = alto_titolo + 8;
    const double basso = dim.height() - alto_legenda(dim, d) - alto_ore - alto_striscia - 8;
    p.area = QRectF(QPointF(sinistra, alto), QPointF(std::max(sinistra + 10, destra), std::max(alto + 10, basso)));
    double minimo = 90, massimo = -90;
    for (const PuntoCurva& c : d.curva) {
        minimo = std::min(minimo, c.posizione.altezza);
        massimo = std::max(massimo, c.posizione.altezza);
    }
    if (d.luna)
        for (const PuntoCurvaLuna& c : d.luna->curva) {
            minimo = std::min(minimo, c.posizione.altezza);
            massimo = std::max(massimo, c.posizione.altezza);
        }
    if (d.curva.empty())
        minimo = -30, massimo = 30;
    // Tens of degrees, the horizon and room above and below the curve.
    p.alt_min = std::max(-90.0, std::floor(std::min(minimo, -10.0) / 10.0 - 0.2) * 10.0);
    p.alt_max = std::min(90.0, std::ceil(std::max(massimo, 10.0) / 10.0 + 0.2) * 10.0);
    return p;
}

namespace {

// The compass rose in `riquadro`: the 16 points, the letters of the four
// outside the circle, where no direction's line reaches them; the directions
// of sunrise, sunset and the Sun now, solid, those of moonrise and moonset,
// dashed and ending in a ring, and their values in words under it, each in
// its direction's colour.
void disegna_rosa(QPainter& p, QRectF riquadro, const DatiGiorno& d)
{
    const GiornoSole& g = d.giorno;
    QStringList righe;
    if (g.azimut_alba)
        righe << QStringLiteral("Alba: %1 (%2)").arg(gradi(*g.azimut_alba),
                                                       QString::fromLatin1(punto_cardinale(*g.azimut_alba)));
    else
        righe << QStringLiteral("Alba: nessuna");
    if (g.azimut_tramonto)
        righe << QStringLiteral("Tramonto: %1 (%2)")
                     .arg(gradi(*g.azimut_tramonto), QString::fromLatin1(punto_cardinale(*g.azimut_tramonto)));
    else
        righe << QStringLiteral("Tramonto: nessuno");
    std::vector<QColor> colori{colore_alba, colore_tramonto};
    std::optional<PosizioneSole> ora;
    if (d.adesso) {
        ora = posizione_sole(d.data, *d.adesso - d.scarto, d.luogo);
        righe << QStringLiteral("Sole ora: %1 (%2), alto %3")
                     .arg(gradi(ora->azimut), QString::fromLatin1(punto_cardinale(ora->azimut)),
                          gradi(ora->altezza, 1));
        colori.emplace_back(150, 110, 0);
    }
    if (d.luna) {
        const GiornoLuna& l = d.luna->giorno;
        const auto direzione = [](const char* verbo, const std::optional<double>& azimut) {
            return azimut ? QStringLiteral("Luna %1: %2 (%3)")
                                .arg(QLatin1String(verbo), gradi(*azimut), QString::fromLatin1(punto_cardinale(*azimut)))
                          : QStringLiteral("Luna: non %1").arg(QLatin1String(verbo));
        };
        const CieloLuna cielo = l.tipo();
        if (cielo == CieloLuna::sempre_sopra || cielo == CieloLuna::sempre_sotto) {
            righe << (cielo == CieloLuna::sempre_sopra ? QStringLiteral("Luna: sempre sopra l'orizzonte")
                                                        : QStringLiteral("Luna: sempre sotto l'orizzonte"));
            colori.push_back(colore_luna);
        } else {
            righe << direzione("sorge", l.azimut_sorge) << direzione("tramonta", l.azimut_tramonta);
            colori.push_back(colore_luna);
            colori.push_back(colore_luna);
        }
    }
    const QFont lettere = carattere(std::clamp(std::min(riquadro.width(), riquadro.height()) / 14, 10.0, 16.0), true);
    const QFontMetricsF fm_lettere(lettere);
    const double alta = fm_lettere.height(), larga_lettera = larghezza(lettere, QStringLiteral("O"));
    const double giro = 4;  // from the circle to a letter's box
    // A line too long for the column goes on two, parted after its comma
    // or else after its colon; where the lines leave too little room for
    // the rose, they are written smaller.
    const double larga = riquadro.width() - 16;
    QFont testo;
    double riga = 0, spazio_righe = 0;
    std::vector<std::pair<QString, QColor>> scritte;
    for (const double pixel : {12.0, 11.0, 10.0}) {
        testo = carattere(pixel);
        scritte.clear();
        for (int k = 0; k < righe.size(); ++k) {
            const QString& r = righe[k];
            const qsizetype virgola = r.indexOf(QStringLiteral(", "));
            const qsizetype due_punti = r.indexOf(QStringLiteral(": "));
            if (larghezza(testo, r) > larga && (virgola > 0 || due_punti > 0)) {
                const qsizetype taglio = virgola > 0 ? virgola : due_punti;
                scritte.emplace_back(r.left(taglio + 1), colori[static_cast<size_t>(k)]);
                scritte.emplace_back(r.mid(taglio + 2), colori[static_cast<size_t>(k)]);
            } else {
                scritte.emplace_back(r, colori[static_cast<size_t>(k)]);
            }
        }
        riga = QFontMetricsF(testo).height() + 2;
        spazio_righe = riga * static_cast<double>(scritte.size()) + 6;
        if (riquadro.height() - spazio_righe - 2 * (alta + giro) - 10 >= 40)
            break;
    }
    const double lato = std::max(
        30.0, std::min(riquadro.width() - 2 * (larga_lettera + giro + 6), riquadro.height() - spazio_righe - 2 * (alta + giro) - 10));
    const double r = lato / 2;
    const QPointF centro(riquadro.center().x(), riquadro.top() + alta + giro + 4 + r);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(248, 248, 244));
    p.drawEllipse(centro, r, r);
    const auto punto = [&](double azimut, double raggio) {
        const double a = azimut * M_PI / 180.0;
        return QPointF(centro.x() + raggio * std::sin(a), centro.y() - raggio * std::cos(a));
    };
    for (int k = 0; k < 16; ++k) {
        const double lungo = k % 4 == 0 ? 0.82 : (k % 2 == 0 ? 0.88 : 0.93);
        p.drawLine(punto(k * 22.5, r * lungo), punto(k * 22.5, r));
    }
    p.setFont(lettere);
    p.setPen(Qt::black);
    const char* const cardinali[] = {"N", "E", "S", "O"};
    for (int k = 0; k < 4; ++k) {
        const QString t = QString::fromLatin1(cardinali[k]);
        const double w = larghezza(lettere, t);
        const double fuori = r + giro + (k % 2 == 0 ? alta : w) / 2;
        const QPointF c = punto(k * 90.0, fuori);
        scrivi(p, QRectF(c.x() - w / 2 - 2, c.y() - alta / 2, w + 4, alta), Qt::AlignCenter, t);
    }
    // The directions end inside the circle, their points within it; the
    // points smaller on a small rose.
    const double punta_r = std::min(4.0, r / 7);
    const auto freccia = [&](double azimut, const QColor& colore) {
        p.setPen(QPen(colore, 3, Qt::SolidLine, Qt::RoundCap));
        const QPointF punta = punto(azimut, std::max(0.0, r - punta_r - 3));
        p.drawLine(centro, punta);
        p.setBrush(colore);
        p.drawEllipse(punta, punta_r, punta_r);
    };
    if (g.azimut_alba)
        freccia(*g.azimut_alba, colore_alba);
    if (g.azimut_tramonto)
        freccia(*g.azimut_tramonto, colore_tramonto);
    // The Moon's shorter, over the Sun's: where the two nearly agree, both
    // points are seen, the Moon's ring on the Sun's line.
    if (d.luna) {
        const auto freccia_luna = [&](double azimut) {
            p.setPen(QPen(colore_luna, 2, Qt::DashLine, Qt::FlatCap));
            const QPointF punta = punto(azimut, r * 0.68);
            p.drawLine(centro, punta);
            p.setPen(QPen(colore_luna, 1.6));
            p.setBrush(Qt::white);
            p.drawEllipse(punta, punta_r + 0.5, punta_r + 0.5);
        };
        for (const auto& azimut : {d.luna->giorno.azimut_sorge, d.luna->giorno.azimut_tramonta})
            if (azimut)
                freccia_luna(*azimut);
    }
    if (ora) {
        const double sole_r = std::min(7.0, r / 4);
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(colore_sole);
        const QPointF s = punto(ora->azimut, std::min(r - sole_r - 2, r * (ora->altezza > 0 ? 0.75 : 0.5)));
        p.drawLine(centro, s);
        p.drawEllipse(s, sole_r, sole_r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(centro, 3, 3);

    p.setFont(testo);
    double y = centro.y() + r + giro + alta + 6;
    for (const auto& [t, colore] : scritte) {
        p.setPen(colore);
        scrivi(p, QRectF(riquadro.left(), y, riquadro.width(), riga), Qt::AlignHCenter | Qt::AlignVCenter, t);
        y += riga;
    }
    p.restore();
}

// ---------------------------------------------------------------- the events' labels

// An event's label: its text upright, reading upwards from the foot of its box.
struct Etichetta {
    QString testo;
    QRectF riquadro;
};

// What a label keeps clear of: the curves, the marks, the events' lines and
// the labels already placed (their boxes, each with the margin kept around a
// text); and what it would rather not cross: the straight lines of the grid,
// each with its weight (the horizon more than a twilight's limit, these more
// than the grid).
struct Ostacoli {
    std::vector<const Inviluppo*> curve;
    std::vector<QRectF> fermi;
    std::vector<std::pair<double, double>> righe;    // y, weight
    std::vector<std::pair<double, double>> colonne;  // x, weight
};

constexpr double margine_testo = 2.5;

// The box of a label `lungo` x `largo` (upright) whose columns run from
// `sinistra`, the nearest to `y_segno` above everything of its own curve
// under it (`sopra`) or below everything of it over it; past the other
// curves and the marks in the way; none where it does not fit in `area`.
std::optional<QRectF> posa(double sinistra, double largo, double lungo, bool sopra, double y_segno,
                           const QRectF& area, const Inviluppo& propria, const Ostacoli& o)
{
    const double destra = sinistra + largo;
    const double alto = area.top() + 3, basso = area.bottom() - 3;
    double y0 = sopra ? std::min(basso, y_segno) - lungo : std::max(alto, y_segno);
    if (const auto c = propria.tra(sinistra, destra, margine_testo)) {
        if (sopra)
            y0 = std::min(y0, c->first - lungo);
        else
            y0 = std::max(y0, c->second);
    }
    // Past every mark and other curve in the way, one after another.
    for (bool mosso = true; mosso;) {
        mosso = false;
        if (y0 < alto || y0 + lungo > basso)
            return std::nullopt;
        const QRectF r(sinistra, y0, largo, lungo);
        for (const QRectF& f : o.fermi) {
            if (f.left() < r.right() && f.right() > r.left() && f.top() < r.bottom() && f.bottom() > r.top()) {
                y0 = sopra ? f.top() - lungo : f.bottom();
                mosso = true;
            }
        }
        for (const Inviluppo* altra : o.curve) {
            if (altra == &propria)
                continue;
            const auto c = altra->tra(sinistra, destra, margine_testo);
            if (c && c->first < y0 + lungo && c->second > y0) {
                y0 = sopra ? c->first - lungo : c->second;
                mosso = true;
            }
        }
    }
    return QRectF(sinistra, y0, largo, lungo);
}

// A Sun event's mark on its curve.
struct Segno {
    Evento e;
    QPointF punto;
};

// A Moon event's mark on the Moon's curve.
struct SegnoLuna {
    EventoLuna e;
    QPointF punto;
};

// A label asked for beside a point of a curve: the whole text first, then
// shorter ones (empty: none) where it finds no place.
struct Richiesta {
    QPointF punto;
    int priorita = 0;  // the lower first
    QString intero, medio, breve;
    const Inviluppo* curva = nullptr;  // the curve the point is on
    double mezzo = 4.5;                // half the mark's size
};

// The labels, placed one by one by their priority: each where it meets
// nothing of the curves, the marks and the labels before it, as near to its
// point as it can be and crossing as few grid lines as it can; a shorter
// form where the whole label finds no place; nothing where none does.
std::vector<Etichetta> etichette_eventi(const PianoGiorno& piano, std::vector<Richiesta> richieste, Ostacoli& o)
{
    std::stable_sort(richieste.begin(), richieste.end(),
                     [](const Richiesta& a, const Richiesta& b) { return a.priorita < b.priorita; });

    const QFontMetricsF fm(carattere(11));
    const double largo = std::ceil(fm.height());
    const QRectF& area = piano.area;
    std::vector<Etichetta> v;
    for (const Richiesta& s : richieste) {
        double migliore = std::numeric_limits<double>::infinity();
        std::optional<Etichetta> scelta;
        // The whole label first, as far as the shortest would cost; each
        // place found bounds the search for the others.
        const struct {
            const QString& testo;
            double costo;
            double lontano;  // the farthest from the point it is looked for
        } forme[] = {{s.intero, 0, 70}, {s.medio, 30, 70}, {s.breve, 70, area.width()}};
        const QString* prima = nullptr;
        for (const auto& forma : forme) {
            if (forma.testo.isEmpty() || (prima && forma.testo == *prima))
                continue;
            prima = &forma.testo;
            const double lungo = std::ceil(larghezza(carattere(11), forma.testo)) + 4;
            // Pixel by pixel near the point, two by two farther away.
            for (int passo = 0; passo <= static_cast<int>(forma.lontano); passo += passo < 8 ? 1 : 2) {
                if (forma.costo + passo >= migliore)
                    break;
                for (const int verso : {1, -1}) {
                    if (passo == 0 && verso < 0)
                        continue;
                    const double sinistra = s.punto.x() + verso * passo - largo / 2;
                    if (sinistra < area.left() + 3 || sinistra + largo > area.right() - 3)
                        continue;
                    for (const bool sopra : {true, false}) {
                        const double y_segno = s.punto.y() + (sopra ? -1 : 1) * (s.mezzo + margine_testo);
                        const auto r = posa(sinistra, largo, lungo, sopra, y_segno, area, *s.curva, o);
                        if (!r)
                            continue;
                        double costo = forma.costo + passo
                            + 0.2 * (sopra ? y_segno - r->bottom() : r->top() - y_segno);
                        for (const auto& [y, peso] : o.righe)
                            if (y > r->top() - margine_testo && y < r->bottom() + margine_testo)
                                costo += peso;
                        for (const auto& [x, peso] : o.colonne)
                            if (x > r->left() - margine_testo && x < r->right() + margine_testo)
                                costo += peso;
                        if (costo < migliore) {
                            migliore = costo;
                            scelta = Etichetta{forma.testo, *r};
                        }
                    }
                }
            }
        }
        if (scelta) {
            o.fermi.push_back(scelta->riquadro.adjusted(-margine_testo, -margine_testo, margine_testo, margine_testo));
            v.push_back(*scelta);
        }
    }
    return v;
}

// The strip of the blue and golden hours, under the area.
QRectF striscia_di(const PianoGiorno& piano)
{
    return QRectF(piano.area.left(), piano.area.bottom() + 2, piano.area.width(), alto_striscia);
}

constexpr double mezzo_curva = 2.25;  // the curve's light edge
constexpr double raggio_segno_luna = 5.5;  // a Moon event's ring

// Where everything inside the area goes, before any of it is drawn: the
// labels find their places among the curves, the marks and the lines.
struct PosaGiorno {
    QPainterPath via;                        // the Sun's curve
    QPainterPath via_luna;                   // the Moon's
    std::vector<double> griglia;             // the altitudes of the grid's lines
    std::vector<double> limiti_crepuscolo;   // the twilight limits inside the area
    int ogni = 2;                            // hours between the hours' lines
    std::vector<Segno> segni;                // the Sun's events' marks
    std::vector<SegnoLuna> segni_luna;       // the Moon's
    std::optional<QPointF> sole;             // the Sun now
    std::vector<Etichetta> etichette;
    std::vector<QRectF> buchi;               // the labels' boxes with their margin: the lines break there
};

// A curve's path through its points, and its line pixel column by pixel column.
template <typename Punti, typename Punto>
void traccia(const Punti& punti, Punto&& punto, QPainterPath& via, Inviluppo& inviluppo)
{
    bool primo = true;
    for (const auto& c : punti) {
        const QPointF q = punto(c);
        if (primo) {
            via.moveTo(q);
            primo = false;
        } else {
            inviluppo.aggiungi(via.currentPosition(), q);
            via.lineTo(q);
        }
    }
}

// Where the Moon's curve is named: at a whole hour as far as can be from
// every mark and from the Sun's curve.
std::optional<QPointF> dove_il_nome(const DatiGiorno& d, const PianoGiorno& piano, const PosaGiorno& g)
{
    std::optional<QPointF> migliore;
    double lontano = -1;
    for (int h = 1; h < 24; ++h) {
        const QPointF q(piano.x_di(h), piano.y_di(altezza_luna_a(*d.luna, h)));
        double vicino = 2 * std::abs(q.y() - piano.y_di(altezza_a(d, h)));
        for (const Segno& s : g.segni)
            vicino = std::min(vicino, std::abs(s.punto.x() - q.x()));
        for (const SegnoLuna& s : g.segni_luna)
            vicino = std::min(vicino, std::abs(s.punto.x() - q.x()));
        if (vicino > lontano) {
            lontano = vicino;
            migliore = q;
        }
    }
    return migliore;
}

PosaGiorno posa_giorno(const DatiGiorno& d, const PianoGiorno& piano)
{
    PosaGiorno g;
    const QRectF& area = piano.area;
    std::vector<double>& griglia = g.griglia;
    std::vector<double>& limiti_crepuscolo = g.limiti_crepuscolo;
    std::vector<Segno>& segni = g.segni;
    std::optional<QPointF>& sole = g.sole;
    Inviluppo inviluppo(area.left(), area.right(), 2 * mezzo_curva);
    Inviluppo inviluppo_luna(area.left(), area.right(), 2 * mezzo_curva);
    traccia(d.curva, [&](const PuntoCurva& c) { return QPointF(piano.x_di(c.ore), piano.y_di(c.posizione.altezza)); },
            g.via, inviluppo);
    if (d.luna)
        traccia(d.luna->curva,
                [&](const PuntoCurvaLuna& c) { return QPointF(piano.x_di(c.ore), piano.y_di(c.posizione.altezza)); },
                g.via_luna, inviluppo_luna);
    const double passo = piano.alt_max - piano.alt_min > 100 ? 30 : (piano.alt_max - piano.alt_min > 50 ? 20 : 10);
    for (double a = std::ceil(piano.alt_min / passo) * passo; a <= piano.alt_max; a += passo)
        griglia.push_back(a);
    for (double limite : {-18.0, -12.0, -6.0})
        if (limite > piano.alt_min && limite < piano.alt_max)
            limiti_crepuscolo.push_back(limite);
    g.ogni = area.width() < 500 ? 3 : 2;
    const int ogni = g.ogni;

    for (const Evento& e : eventi_ordinati(d.giorno)) {
        const double ore = e.ore + d.scarto;
        if (ore >= 0 && ore <= 24)
            segni.push_back({e, QPointF(piano.x_di(ore), piano.y_di(altezza_a(d, ore)))});
    }
    if (d.luna)
        for (const EventoLuna& e : d.luna->eventi)
            g.segni_luna.push_back({e, QPointF(piano.x_di(e.orologio), piano.y_di(e.altezza))});
    if (d.adesso)
        sole = QPointF(piano.x_di(*d.adesso), piano.y_di(altezza_a(d, *d.adesso)));

    Ostacoli ostacoli;
    ostacoli.curve = {&inviluppo, &inviluppo_luna};
    const auto segno = [&](const QPointF& q, double mezzo) {
        ostacoli.fermi.push_back(QRectF(q.x() - mezzo, q.y() - mezzo, 2 * mezzo, 2 * mezzo)
                                     .adjusted(-margine_testo, -margine_testo, margine_testo, margine_testo));
    };
    for (const Segno& s : segni) {
        const QPointF& q = s.punto;
        segno(q, 4.5);
        // The mark's line down to the foot.
        ostacoli.fermi.push_back(QRectF(q.x() - 0.4 - margine_testo, q.y(), 0.8 + 2 * margine_testo, area.bottom() - q.y()));
    }
    for (const SegnoLuna& s : g.segni_luna)
        segno(s.punto, raggio_segno_luna + 2);
    if (sole)
        ostacoli.fermi.push_back(QRectF(sole->x() - 7.5, sole->y() - 7.5, 15, 15)
                                     .adjusted(-margine_testo, -margine_testo, margine_testo, margine_testo));
    ostacoli.righe.emplace_back(piano.y_di(0), 10.0);
    for (double limite : limiti_crepuscolo)
        ostacoli.righe.emplace_back(piano.y_di(limite), 4.0);
    for (double a : griglia)
        ostacoli.righe.emplace_back(piano.y_di(a), 1.0);
    for (int h = ogni; h < 24; h += ogni)
        ostacoli.colonne.emplace_back(piano.x_di(h), 1.0);

    // Sunrise and sunset first, then noon, the twilights from the lightest;
    // then moonrise and moonset, the Moon's transit and its name, which keep
    // clear of the Sun's labels (on a small picture they may find no place).
    const auto priorita = [](TipoEvento t) {
        switch (t) {
        case TipoEvento::alba:
        case TipoEvento::tramonto: return 0;
        case TipoEvento::mezzodi: return 1;
        case TipoEvento::inizio_civile:
        case TipoEvento::fine_civile: return 2;
        case TipoEvento::inizio_nautico:
        case TipoEvento::fine_nautico: return 3;
        default: return 4;
        }
    };
    std::vector<Richiesta> richieste;
    for (const Segno& s : segni) {
        const QString ora = QString::fromStdString(d.orologio.orario(s.e.ore).testo());
        const std::string_view nome = nome_evento(s.e.tipo);
        const QString intero =
            ora + QLatin1Char(' ') + QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
        // A twilight's label without the word the legend gives it
        // ("06:01 Inizio nautico"), where the whole one finds no place.
        QString medio = intero;
        medio.remove(QStringLiteral("crepuscolo "));
        richieste.push_back({s.punto, priorita(s.e.tipo), intero, medio, ora, &inviluppo});
    }
    for (const SegnoLuna& s : g.segni_luna) {
        const QString ora = QString::fromStdString(d.orologio_luna.orario(s.e.ore).testo());
        const std::string_view nome = nome_evento_luna(s.e.tipo);
        richieste.push_back({s.punto, s.e.tipo == TipoEventoLuna::culmina ? 6 : 5,
                             ora + QLatin1Char(' ') + QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size())),
                             QString(), ora, &inviluppo_luna, raggio_segno_luna + 2});
    }
    if (d.luna)
        if (const auto q = dove_il_nome(d, piano, g))
            richieste.push_back({*q, 6, QStringLiteral("Luna"), QString(), QString(), &inviluppo_luna});
    g.etichette = etichette_eventi(piano, std::move(richieste), ostacoli);
    for (const Etichetta& e : g.etichette)
        g.buchi.push_back(e.riquadro.adjusted(-margine_testo, -margine_testo, margine_testo, margine_testo));

    return g;
}

// ---------------------------------------------------------------- the layers, from the bottom up

// The heading, cut short with an ellipsis where the picture is too narrow.
void strato_intestazione(QPainter& p, QSizeF dim, const DatiGiorno& d)
{
    p.setPen(Qt::black);
    const auto intestazione = [&](const QFont& f, double y, double alto, const QString& testo) {
        p.setFont(f);
        const double largo = dim.width() - 20;
        const QString t = larghezza(f, testo) > largo ? QFontMetricsF(f).elidedText(testo, Qt::ElideRight, largo) : testo;
        scrivi(p, QRectF(8, y, dim.width() - 16, alto), Qt::AlignLeft | Qt::AlignVCenter, t);
    };
    intestazione(carattere(16, true), 4, 22, d.titolo);
    intestazione(carattere(12), 26, 18, d.sottotitolo);
}

// The bands behind the area, and the blue and golden hours in a strip under it.
void strato_cielo(QPainter& p, const PianoGiorno& piano, const DatiGiorno& d)
{
    const QRectF& area = piano.area;
    const QRectF striscia = striscia_di(piano);
    const CieloDelGiorno bande = cielo_del_giorno(d);
    p.setPen(Qt::NoPen);
    for (const TrattoBanda& t : bande.cielo)
        p.fillRect(QRectF(QPointF(piano.x_di(t.inizio), area.top()), QPointF(piano.x_di(t.fine) + 0.3, area.bottom())),
                   colore_banda(t.banda));
    for (const TrattoOra& t : bande.ore)
        p.fillRect(QRectF(QPointF(piano.x_di(t.inizio), striscia.top()),
                          QPointF(piano.x_di(t.fine) + 0.3, striscia.bottom())),
                   t.oro ? colore_oro : colore_blu);
    p.setPen(QPen(QColor(150, 150, 150), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(striscia);
}

// The altitudes' grid, the twilight limits and the horizon, broken around
// the labels.
void strato_altezze(QPainter& p, const PianoGiorno& piano, const PosaGiorno& g)
{
    const QRectF& area = piano.area;
    const std::vector<QRectF>& buchi = g.buchi;
    p.setFont(carattere(11));
    for (double a : g.griglia) {
        const double y = piano.y_di(a);
        p.setPen(QPen(QColor(255, 255, 255, 90), 0.6));
        linea_con_buchi(p, QPointF(area.left(), y), QPointF(area.right(), y), buchi);
        p.setPen(Qt::black);
        scrivi(p, QRectF(0, y - 8, area.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter, gradi(a));
    }
    for (double limite : g.limiti_crepuscolo) {
        const double y = piano.y_di(limite);
        p.setPen(QPen(QColor(230, 230, 255, 170), 0.8, Qt::DashLine));
        linea_con_buchi(p, QPointF(area.left(), y), QPointF(area.right(), y), buchi);
    }
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    linea_con_buchi(p, QPointF(area.left(), piano.y_di(0)), QPointF(area.right(), piano.y_di(0)), buchi);
}

// The hours of the clock: their lines, broken around the labels, and their
// texts under the strip.
void strato_ore(QPainter& p, const PianoGiorno& piano, const PosaGiorno& g)
{
    const QRectF& area = piano.area;
    const std::vector<QRectF>& buchi = g.buchi;
    const QRectF striscia = striscia_di(piano);
    for (int h = 0; h <= 24; h += g.ogni) {
        const double x = piano.x_di(h);
        if (h > 0 && h < 24) {
            p.setPen(QPen(QColor(255, 255, 255, 60), 0.6));
            linea_con_buchi(p, QPointF(x, area.top()), QPointF(x, area.bottom()), buchi);
        }
        p.setPen(Qt::black);
        scrivi(p, QRectF(x - 24, striscia.bottom() + 1, 48, alto_ore), Qt::AlignCenter,
               QString::fromStdString(testo_orologio(h, 0)));
    }
}

// The curves, the Moon's under the Sun's, each with a light edge that keeps
// it apart from every band and from the other; from here on the painting
// stays inside the area. The Moon's edge is opaque: a translucent stroke
// across the picture costs Qt's raster engine some three times an opaque
// one (it blends it in parts on its thread pool), a millisecond a day.
void strato_curva(QPainter& p, const PianoGiorno& piano, const PosaGiorno& g)
{
    const QRectF& area = piano.area;
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    p.setBrush(Qt::NoBrush);
    for (const auto& [via, colore, bordo] : {std::tuple{&g.via_luna, colore_luna, QColor(255, 255, 255)},
                                             std::tuple{&g.via, colore_curva, QColor(255, 255, 255, 200)}}) {
        if (via->isEmpty())
            continue;
        p.setPen(QPen(bordo, 2 * mezzo_curva, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(*via);
        p.setPen(QPen(colore, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(*via);
    }
}

// Events: a mark on the Sun's curve and a dashed line down from it; the
// Moon's, a ring on its own curve without a line, over the Sun's marks (at
// full moon moonrise and sunset nearly meet: the Sun's mark shows inside
// the ring); and the Sun now.
void strato_eventi(QPainter& p, const PianoGiorno& piano, const DatiGiorno& d, const PosaGiorno& g)
{
    const QRectF& area = piano.area;
    const std::vector<QRectF>& buchi = g.buchi;
    for (const Segno& s : g.segni) {
        const double x = s.punto.x(), y = s.punto.y();
        const bool chiara = altezza_a(d, s.e.ore + d.scarto) > limite_alba;
        p.setPen(QPen(chiara ? QColor(60, 60, 60, 160) : QColor(255, 255, 255, 150), 0.8, Qt::DashLine));
        linea_con_buchi(p, QPointF(x, y), QPointF(x, area.bottom()), buchi);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(s.e.tipo == TipoEvento::alba       ? colore_alba
                   : s.e.tipo == TipoEvento::tramonto ? colore_tramonto
                   : s.e.tipo == TipoEvento::mezzodi  ? colore_sole
                                                      : QColor(255, 255, 255));
        p.drawEllipse(s.punto, 4, 4);
    }

    for (const SegnoLuna& s : g.segni_luna) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3.6));
        p.drawEllipse(s.punto, raggio_segno_luna, raggio_segno_luna);
        p.setPen(QPen(colore_luna, 2));
        p.drawEllipse(s.punto, raggio_segno_luna, raggio_segno_luna);
    }

    // The Sun now.
    if (g.sole) {
        p.setPen(QPen(QColor(150, 110, 0), 1));
        p.setBrush(colore_sole);
        p.drawEllipse(*g.sole, 7, 7);
    }
}

// The labels, each on a ground of the band it stands on: dark text on the
// day's and the civil twilight's, light on the others.
void strato_etichette(QPainter& p, const PianoGiorno& piano, const DatiGiorno& d, const PosaGiorno& g)
{
    const QFont etichetta = carattere(11);
    p.setFont(etichetta);
    for (const Etichetta& e : g.etichette) {
        const double altezza = altezza_a(d, piano.ore_in(e.riquadro.center().x()).value_or(12));
        const Banda b = banda_di(altezza);
        // On whole pixels, and in pieces of 48 rows: a fill of more rows Qt's
        // raster engine shares out to its thread pool, as it does a long line.
        const QRect fondo = e.riquadro.adjusted(-1, -1, 1, 1).toAlignedRect();
        for (int y = fondo.top(); y <= fondo.bottom(); y += 48)
            p.fillRect(QRect(fondo.left(), y, fondo.width(), std::min(48, fondo.bottom() + 1 - y)), colore_banda(b));
        p.save();
        p.translate(e.riquadro.left(), e.riquadro.bottom());
        p.rotate(-90);
        p.setPen(b >= Banda::civile ? Qt::black : Qt::white);
        scrivi(p, QRectF(0, 0, e.riquadro.height(), e.riquadro.width()), Qt::AlignCenter, e.testo);
        p.restore();
    }
}

// The legend, on as many rows as the width asks for.
void strato_legenda(QPainter& p, QSizeF dim, const PianoGiorno& piano, const DatiGiorno& d)
{
    const QRectF& area = piano.area;
    p.setFont(carattere(11));
    const std::vector<size_t> inizi = righe_legenda(dim, d);
    const std::span<const Voce> voci = voci_legenda(d);
    double y = dim.height() - alto_legenda(dim, d) + 4;
    double x = area.left();
    for (size_t k = 0; k < voci.size(); ++k) {
        if (k > 0 && std::find(inizi.begin(), inizi.end(), k) != inizi.end()) {
            x = area.left();
            y += riga_legenda;
        }
        const Voce& v = voci[k];
        const QString& t = v.testo;
        if (v.linea) {
            p.setPen(QPen(v.colore, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + 1, y + 8), QPointF(x + 11, y + 8));
        } else {
            p.setPen(QPen(QColor(90, 90, 90), 0.6));
            p.setBrush(v.colore);
            p.drawRect(QRectF(x, y + 2, 12, 12));
        }
        p.setPen(Qt::black);
        scrivi(p, QRectF(x + 16, y, larghezza(p.font(), t) + 4, 16), Qt::AlignLeft | Qt::AlignVCenter, t);
        x += 16 + larghezza(p.font(), t) + 4 + 10;
    }
}

}  // namespace

void disegna_giorno(QPainter& p, QSizeF dim, const DatiGiorno& d, std::optional<double> indicato)
{
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), dim), Qt::white);
    const PianoGiorno piano = piano_giorno(d, dim);
    strato_intestazione(p, dim, d);
    strato_cielo(p, piano, d);
    const PosaGiorno posa = posa_giorno(d, piano);
    strato_altezze(p, piano, posa);
    strato_ore(p, piano, posa);
    strato_curva(p, piano, posa);
    strato_eventi(p, piano, d, posa);
    strato_etichette(p, piano, d, posa);
    p.setClipping(false);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(piano.area);
    strato_legenda(p, dim, piano, d);
    disegna_rosa(p, QRectF(dim.width() - larghezza_rosa(dim) - 4, alto_titolo, larghezza_rosa(dim),
                           dim.height() - alto_titolo - alto_legenda(dim, d)),
                 d);
    p.restore();
    if (indicato)
        disegna_indicato(p, dim, d, *indicato);
}

void disegna_indicato(QPainter& p, QSizeF dimensione, const DatiGiorno& d, double ore)
{
    const PianoGiorno piano = piano_giorno(d, dimensione);
    const double x = piano.x_di(ore);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 0, 120), 1));
    p.drawLine(QPointF(x, piano.area.top()), QPointF(x, piano.area.bottom()));
    p.setBrush(QColor(255, 0, 120));
    p.drawEllipse(QPointF(x, piano.y_di(altezza_a(d, ore))), 3.5, 3.5);
    p.restore();
}

}  // namespace almanacco
