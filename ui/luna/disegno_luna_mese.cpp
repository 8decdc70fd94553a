/*
 * Lays out and paints a month of Moon data on one page: title and subtitle at the top, a grid of
 * days from Monday to Sunday on the left, a list of events on the right. disegna_luna_mese works
 * downwards with a running y, then gives the grid the height that remains. Small functions turn
 * the month into a first column, a row count and lines of text; the page painter uses these for
 * the layout and hands the days to disegna_cella_luna. Day records and Moon aspects are parallel
 * lists sharing one zero-based index, day of the month minus one.
 */
#include "luna/disegno_luna_mese.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "comune/testi.h"

namespace almanacco {

// Shifts the Sunday-first number to a Monday-first column from 0 to 6: Monday 2 gives 7 % 7 = 0,
// Sunday 1 gives 6.
int colonna_del_primo(const LunaDelMese& m)
{
    // giorno_settimana: Sunday 1, Monday 2 ... Saturday 7.
    return (giorno_settimana(Data{m.anno, m.mese, 1}) + 5) % 7;
}

int righe_del_mese(const LunaDelMese& m)
{
    // A month outside 1 to 12 counts as zero days. Adding 6 before dividing rounds up: 31 days
    // starting in column 6 give 43 / 7 = 6 rows, 28 days starting in column 0 give 34 / 7 = 4.
    const int giorni = m.mese >= 1 && m.mese <= 12 ? giorni_nel_mese(m.anno, m.mese) : 0;
    return (colonna_del_primo(m) + giorni + 6) / 7;
}

QString nome_colonna_giorno(int colonna)
{
    // Qt counts from Monday = 1.
    return QLocale(QLocale::Italian, QLocale::Italy).dayName(colonna % 7 + 1);
}

// An empty string separates the sections, and disegna_luna_mese takes the line after it as a bold
// heading. An empty line elsewhere in the list would turn the next entry into a heading.
QStringList righe_eventi(const LunaDelMese& m)
{
    QStringList r;
    r << QStringLiteral("Fasi principali");
    if (m.fasi.empty())
        r << QStringLiteral("nessuna in questo mese");
    for (const EventoDelMese& e : m.fasi)
        r << almanacco::testo(e.nome) + QStringLiteral(": ") + almanacco::testo(e.quando);
    r << QString() << QStringLiteral("Perigeo e apogeo");
    if (m.apsidi.empty())
        r << QStringLiteral("nessuno in questo mese");
    for (const EventoDelMese& e : m.apsidi)
        r << almanacco::testo(e.nome) + QStringLiteral(": ") + almanacco::testo(e.quando);
    r << QString() << QStringLiteral("Declinazione");
    for (const std::string& t : m.tratti)
        r << almanacco::testo(t);
    return r;
}

void disegna_cella_luna(QPainter& p, const QRectF& cella, const GiornoDelMese& g, const AspettoLuna& a,
                        bool segnato, const QColor& testo, const QFont& carattere)
{
    p.save();
    // Words that outgrow the cell are cut at its edge; the restore at the end lifts the clip for
    // the next cell.
    p.setClipRect(cella);
    const QRectF r = cella.adjusted(3, 2, -3, -2);
    // The words as large as the cell allows, within the font given.
    QFont f = carattere;
    // Qt reports -1 as the pixel size of a font set in points, so a pixel size is fixed before it
    // is used as a limit.
    if (f.pixelSize() <= 0)
        f.setPixelSize(12);
    // A cell 100 high leaves r 96 high, and 96 / 9 gives 10 pixels. std::clamp needs its lower
    // bound not above the upper one, so the font given must be at least 8 pixels.
    f.setPixelSize(std::clamp(static_cast<int>(r.height() / 9), 8, std::min(11, f.pixelSize())));
    const QFontMetricsF fm(f);
    const double riga = fm.height();
    // The first row: the day's number, and ascendente or discendente.
    QFont grassetto = f;
    grassetto.setBold(true);
    p.setPen(testo);
    p.setFont(grassetto);
    p.drawText(QRectF(r.left(), r.top(), r.width() / 2, riga), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(g.data.giorno));
    p.setFont(f);
    p.drawText(QRectF(r.center().x(), r.top(), r.width() / 2, riga), Qt::AlignRight | Qt::AlignVCenter,
               g.ascendente ? QStringLiteral("\u25B2 asc.") : QStringLiteral("\u25BC disc."));
    // Under it moonrise, moonset (its day on a line of its own when the cell
    // is narrow) and the day's events, a line each; the Moon takes the room
    // they leave, its lit part beside it.
    QStringList righe{almanacco::testo(g.sorge)};
    if (!g.tramonta.empty())
        righe << almanacco::testo(g.tramonta);
    for (const std::string& e : g.eventi_brevi)
        righe << almanacco::testo(e);
    // The breaks go in before the lines are joined and measured, so that the extra rows count in
    // the height taken from the Moon.
    for (QString& t : righe)
        if (fm.horizontalAdvance(t) > r.width() && t.contains(QStringLiteral(" del ")))
            t.replace(QStringLiteral(" del "), QStringLiteral("\ndel "));
    const QString parole = righe.join(QLatin1Char('\n'));
    const double alto_parole =
        fm.boundingRect(QRectF(0, 0, r.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, parole).height();
    // With r 100 by 96, a row of 12 and words 36 high, the side is min(42, 46) = 42. When the
    // words leave less than 12, the disc stays at 12 and the words run on into the clip.
    const double lato = std::clamp(std::min(r.width() * 0.42, r.height() - riga - alto_parole - 2), 12.0, 44.0);
    // Centred in the left 62% of the width: a side of 42 in 100 starts 10 from the left, and the
    // text beside it starts at 55.
    const QRectF disco(r.left() + (r.width() * 0.62 - lato) / 2, r.top() + riga + 1, lato, lato);
    disegna_luna(p, disco, a);
    p.setPen(testo);
    p.drawText(QRectF(disco.right() + 3, disco.top(), r.right() - disco.right() - 3, lato),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(g.luce));
    p.drawText(QRectF(r.left(), disco.bottom() + 1, r.width(), r.bottom() - disco.bottom() - 1),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, parole);
    if (segnato) {
        // Drawn last, over the cell's contents. A 2 pixel pen on a rectangle inset by 1 stays just
        // inside the clip.
        p.setPen(QPen(QColor(0x20, 0x4a, 0x87), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cella.adjusted(1, 1, -1, -1));
    }
    p.restore();
}

void disegna_luna_mese(QPainter& p, QSizeF dim, const DatiLunaMese& d)
{
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), dim), Qt::white);
    QFont testo(QStringLiteral("Liberation Sans"));
    testo.setStyleHint(QFont::SansSerif);
    testo.setPixelSize(11);
    QFont titolo = testo;
    titolo.setPixelSize(18);
    titolo.setBold(true);
    QFont sottotitolo = testo;
    sottotitolo.setPixelSize(12);
    const double margine = 12;
    double y = margine;
    p.setPen(Qt::black);
    p.setFont(titolo);
    const double riga_titolo = QFontMetricsF(titolo).height();
    p.drawText(QRectF(margine, y, dim.width() - 2 * margine, riga_titolo), Qt::AlignLeft | Qt::AlignVCenter, d.titolo);
    y += riga_titolo + 2;
    p.setFont(sottotitolo);
    // The site and the clock, on two lines when they take them.
    const QRectF sotto = QFontMetricsF(sottotitolo).boundingRect(
        QRectF(margine, y, dim.width() - 2 * margine, 1e6), Qt::AlignLeft | Qt::TextWordWrap, d.sottotitolo);
    p.drawText(QRectF(margine, y, dim.width() - 2 * margine, sotto.height() + 2), Qt::AlignLeft | Qt::TextWordWrap,
               d.sottotitolo);
    y += sotto.height() + 8;

    // The grid on the left, the month's events on the right.
    const double larghezza_eventi = std::min(260.0, dim.width() * 0.26);
    // Three margins: left, between grid and events, right. A page 1000 wide gives 260 to the
    // events and 704 to the grid; the events then run from 728 to 988.
    const QRectF griglia(margine, y, dim.width() - 3 * margine - larghezza_eventi, dim.height() - y - margine);
    const double colonna = griglia.width() / 7;
    const double intestazione = QFontMetricsF(sottotitolo).height() + 4;
    // At least one row, since the row height is divided by this count.
    const int righe = std::max(1, righe_del_mese(d.luna));
    const double riga = (griglia.height() - intestazione) / righe;
    QFont grassetto = sottotitolo;
    grassetto.setBold(true);
    p.setFont(grassetto);
    for (int c = 0; c < 7; ++c)
        p.drawText(QRectF(griglia.left() + c * colonna, griglia.top(), colonna, intestazione), Qt::AlignCenter,
                   nome_colonna_giorno(c));
    const int primo = colonna_del_primo(d.luna);
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < 7; ++c) {
            const QRectF cella(griglia.left() + c * colonna, griglia.top() + intestazione + r * riga, colonna, riga);
            // Zero-based day index, negative before the 1st. With the 1st in column 2, the first
            // cell gives -2 and the first cell of the second row gives 5, the 6th.
            const int i = r * 7 + c - primo;
            const bool nel_mese = i >= 0 && i < static_cast<int>(d.luna.giorni.size());
            p.fillRect(cella, nel_mese ? QColor(0xf7, 0xf7, 0xfa) : QColor(0xe6, 0xe6, 0xea));
            p.setPen(QColor(0xb0, 0xb0, 0xb8));
            p.drawRect(cella);
            // A day without an aspect keeps its background and border but gets no contents.
            if (nel_mese && static_cast<size_t>(i) < d.aspetti.size())
                disegna_cella_luna(p, cella, d.luna.giorni[static_cast<size_t>(i)], d.aspetti[static_cast<size_t>(i)],
                                   d.scelto == i, Qt::black, testo);
        }

    // The events, a line each, their headings in bold.
    const QRectF eventi(griglia.right() + margine, griglia.top(), larghezza_eventi, griglia.height());
    QFont corpo = sottotitolo;
    const double riga_eventi = QFontMetricsF(corpo).height() + 2;
    double ye = eventi.top();
    bool intestazione_eventi = true;
    for (const QString& r : righe_eventi(d.luna)) {
        if (r.isEmpty()) {
            ye += riga_eventi / 2;
            intestazione_eventi = true;
            continue;
        }
        p.setFont(intestazione_eventi ? grassetto : corpo);
        p.setPen(Qt::black);
        // Measured with the painter's current font, so the choice between bold and plain has to
        // come first.
        const QRectF posto = QFontMetricsF(p.font()).boundingRect(QRectF(eventi.left(), ye, eventi.width(), 1e6),
                                                                   Qt::TextWordWrap, r);
        p.drawText(QRectF(eventi.left(), ye, eventi.width(), posto.height() + 2), Qt::AlignLeft | Qt::TextWordWrap,
                   r);
        // A wrapped entry pushes the following ones down by its full height.
        ye += std::max(riga_eventi, posto.height() + 2);
        intestazione_eventi = false;
    }
    p.restore();
}

}  // namespace almanacco
