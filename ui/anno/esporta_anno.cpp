/*
 * Writes a year of the sun to a CSV file, a picture, a PDF or a printer. The CSV text is built
 * whole in memory and handed to scrivi_file; the chart is given to salva_disegno as a function of
 * painter and size, whatever the format. Printing works the same way through stampa_su: the
 * painter is scaled to a fixed logical width, the chart takes the first page, and each run of
 * table rows starts a new one. stampa_pagine counts the rows that fit and pagina_tabella draws
 * them, so the two must agree on font, row height and headings.
 */
#include "anno/esporta_anno.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <sstream>

#include "errore_scrittura.h"
#include "testi_anno.h"

namespace almanacco {

namespace {

// Logical size of the chart in the files: wide enough for the legend on two
// lines, the month names and the season dates apart.
constexpr double larghezza_logica = 1100;
// Used for the files; a printed page keeps the logical width and takes its height from its own
// proportions.
constexpr double altezza_logica = 700;

}  // namespace

namespace {

// One page of the table: a heading, the column names, the rows.
void pagina_tabella(QPainter& p, QSizeF dim, const DatiGrafico& dati, const QString& titolo, int primo, int ultimo,
                    int pagina, int pagine)
{
    QFont testo(QStringLiteral("Liberation Sans"));
    testo.setStyleHint(QFont::SansSerif);
    // Pixels are units of the scaled painter here, so the text grows with the page. stampa_pagine
    // measures the same family and size to count the rows.
    testo.setPixelSize(13);
    QFont grassetto = testo;
    grassetto.setBold(true);
    const QFontMetricsF fm(testo);
    const double margine = 10;
    const double riga = fm.height() + 6;
    const double colonna = (dim.width() - 2 * margine) / colonne_anno;

    p.fillRect(QRectF(QPointF(0, 0), dim), Qt::white);
    p.setPen(Qt::black);
    grassetto.setPixelSize(16);
    p.setFont(grassetto);
    double y = margine;
    p.drawText(QRectF(margine, y, dim.width() - 2 * margine, riga), Qt::AlignLeft | Qt::AlignVCenter, dati.titolo);
    y += riga;
    p.setFont(testo);
    p.drawText(QRectF(margine, y, dim.width() - 2 * margine, riga), Qt::AlignLeft | Qt::AlignVCenter,
               titolo + QStringLiteral(" (pagina %1 di %2)").arg(pagina).arg(pagine));
    // Title, subtitle and column names take three rows; with this gap of 4 and the two margins of
    // 10 they make the 20 + 3 * riga + 4 that stampa_pagine takes off the page.
    y += riga + 4;

    grassetto.setPixelSize(13);
    p.setFont(grassetto);
    for (int c = 0; c < colonne_anno; ++c)
        p.drawText(QRectF(margine + c * colonna, y, colonna, riga), Qt::AlignCenter,
                   QString::fromLatin1(intestazione_anno[static_cast<size_t>(c)]));
    y += riga;
    p.setPen(QColor(120, 120, 120));
    p.drawLine(QPointF(margine, y), QPointF(dim.width() - margine, y));
    p.setFont(testo);
    for (int i = primo; i <= ultimo; ++i) {
        // Counted from the page's first row, so each page begins with a white one.
        if ((i - primo) % 2 == 1)
            p.fillRect(QRectF(margine, y, dim.width() - 2 * margine, riga), QColor(242, 242, 242));
        p.setPen(Qt::black);
        const GiornoAnno& g = dati.anno->giorni[static_cast<size_t>(i)];
        for (int c = 0; c < colonne_anno; ++c)
            p.drawText(QRectF(margine + c * colonna, y, colonna, riga), Qt::AlignCenter,
                       QString::fromStdString(campo_anno(g, c)));
        y += riga;
    }
}

}  // namespace

QString nome_file_anno(const QString& luogo, int anno, const QString& estensione)
{
    // The year is padded with zeros to four digits: 987 gives 0987.
    return QStringLiteral("alba-tramonto-%1-%2.%3").arg(nome_per_file(luogo)).arg(anno, 4, 10, QLatin1Char('0')).arg(estensione);
}

QString scrivi_csv_anno(const AnnoDelSole& anno, const QString& percorso)
{
    std::ostringstream testo;
    scrivi_tabella_anno(anno, testo);
    const std::string s = testo.str();
    return scrivi_file(percorso, QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}


QString salva_grafico(const DatiGrafico& dati, const QString& percorso)
{
    const auto formato = formato_immagine(percorso);
    // An unknown extension ends here, before anything is drawn or written.
    if (!formato)
        return QStringLiteral("Formato del file \"%1\" sconosciuto: si puo' salvare in PNG (.png), SVG (.svg) o "
                              "PDF (.pdf).")
            .arg(percorso);
    return salva_grafico(dati, percorso, *formato);
}

QString salva_grafico(const DatiGrafico& dati, const QString& percorso, FormatoImmagine formato)
{
    return salva_disegno(
        [&dati](QPainter& p, QSizeF dimensione) { disegna_grafico(p, dimensione, dati); },
        QSizeF(larghezza_logica, altezza_logica), dati.titolo, dati.sottotitolo, percorso, formato);
}


namespace {

// The chart on the first page of `pagine`, then the table, a page at a time.
void stampa_pagine(QPainter& p, QPagedPaintDevice& pagine, const QRectF& pagina, const DatiGrafico& dati, int primo,
                   int ultimo, const QString& titolo_tabella)
{
    const double scala = pagina.width() / larghezza_logica;
    // A page of 2200 x 3112 gives a scale of 2 and a logical height of 1556, and the chart stops
    // at 825; turned on its side, the height is about 778 and the chart fills it.
    const QSizeF dim(larghezza_logica, pagina.height() / scala);
    p.scale(scala, scala);
    // The chart keeps the proportions of the files on a page in portrait.
    disegna_grafico(p, QSizeF(dim.width(), std::min(dim.height(), larghezza_logica * 0.75)), dati);

    QFont testo(QStringLiteral("Liberation Sans"));
    testo.setPixelSize(13);
    const double riga = QFontMetricsF(testo).height() + 6;
    // At least one row a page, however low the page: the count below divides by this.
    const int per_pagina = std::max(1, static_cast<int>((dim.height() - 20 - 3 * riga - 4) / riga));
    const int giorni = ultimo - primo + 1;
    // Rounded up: 365 days at 40 a page make 404 / 40 = 10 pages, the last with 5 rows. An empty
    // range makes none and leaves the chart alone.
    const int n = (giorni + per_pagina - 1) / per_pagina;
    for (int k = 0; k < n; ++k) {
        pagine.newPage();
        const int da = primo + k * per_pagina;
        pagina_tabella(p, dim, dati, titolo_tabella, da, std::min(ultimo, da + per_pagina - 1), k + 1, n);
    }
}

}  // namespace

QString stampa_anno(QPrinter& stampante, const DatiGrafico& dati, int primo, int ultimo, const QString& titolo_tabella)
{
    // Refused before the printing starts, since the table's pages read the year without a check.
    if (!dati.anno)
        return QStringLiteral("Non c'e' nessun anno da stampare.");
    return stampa_su(stampante, [&](QPainter& p, QPagedPaintDevice& pagine, const QRectF& pagina) {
        stampa_pagine(p, pagine, pagina, dati, primo, ultimo, titolo_tabella);
    });
}


}  // namespace almanacco
