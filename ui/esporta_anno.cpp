/*
 * Builds CSV tables, pictures and PDF pages as bytes in memory and hands them to scrivi_file, so
 * that a failure while drawing leaves the file on disk untouched. Figures and pages come in as
 * callbacks that paint in logical units, and the code here picks the device and the scale. A
 * printer that does not print into a PDF file is painted on directly. Errors travel back as
 * Italian text, where an empty string means success. The one piece of changing shared state is the
 * simulated error that scrivi_file reads.
 */
#include "esporta_anno.h"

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
constexpr double altezza_logica = 700;

// An errno value, or 0 for normal writing. scrivi_file looks at it just on the temporary file
// path, so direct writes to a device ignore it.
int errore_simulato = 0;

QString non_aperto(const QString& percorso, const QString& perche)
{
    return QStringLiteral("Impossibile aprire il file \"%1\" per scriverlo: %2.").arg(percorso, perche);
}

QString non_scritto(const QString& percorso, const QString& perche)
{
    // The promise about the old file holds because this text is used just where a QSaveFile was
    // not committed. The direct write to a device has its own message.
    return QStringLiteral("Impossibile scrivere il file \"%1\": %2. Un file che c'era con questo nome e' rimasto "
                          "com'era.")
        .arg(percorso, perche);
}

}  // namespace

QString causa_scrittura(int errore, const QFileDevice& file)
{
    // Applies only when the system left no errno; a real errno wins over Qt's error class.
    if (errore == 0 && file.error() == QFileDevice::ResourceError)
        errore = ENOSPC;  // Qt's sign of a full device
    const std::string c = causa_errore_scrittura(errore);
    // An empty text from causa_errore_scrittura means that it has no words for this value, so Qt's
    // description is used.
    return c.empty() ? file.errorString() : QString::fromStdString(c);
}

// A file is written into a temporary file beside it, which takes its name
// only once it is whole. A device or a pipe (/dev/null, a FIFO) has no file
// to keep: it is written directly, never replaced by a file.
QString scrivi_file(const QString& percorso, const QByteArray& contenuto)
{
    const QFileInfo info(percorso);
    // A directory is kept out of this branch and falls to QSaveFile, whose open refuses it. A path
    // that does not exist yet goes there too.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile file(percorso);
        // Cleared before the call, since a successful call need not reset errno and a stale value
        // would be reported as the cause.
        errno = 0;
        // Unbuffered, so that the system's refusal shows in the result of write() and not later,
        // when the file closes and nobody checks.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return non_aperto(percorso, causa_scrittura(errno, file));
        errno = 0;
        if (file.write(contenuto) != contenuto.size()) {
            // Copied at once: building the message makes further calls that may change errno.
            const int errore = errno;
            return QStringLiteral("Impossibile scrivere su \"%1\": %2.").arg(percorso, causa_scrittura(errore, file));
        }
        return {};
    }
    QSaveFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return non_aperto(percorso, causa_scrittura(errno, file));
    if (errore_simulato != 0) {
        // Half the content goes, then the device is full.
        file.write(contenuto.left(contenuto.size() / 2));
        // Returning without commit() drops the temporary file, so the target keeps its old
        // content, as in a real failure.
        file.cancelWriting();
        return non_scritto(percorso, causa_scrittura(errore_simulato, file));
    }
    errno = 0;
    if (file.write(contenuto) != contenuto.size()) {
        const int errore = errno;
        file.cancelWriting();
        return non_scritto(percorso, causa_scrittura(errore, file));
    }
    errno = 0;
    // The rename to the final name happens here; until it succeeds the target still has its
    // previous content.
    if (!file.commit()) {
        const int errore = errno;
        return non_scritto(percorso, causa_scrittura(errore, file));
    }
    return {};
}

namespace {

// Draws a figure on a device of `larghezza` x `altezza` device pixels, scaled
// from its logical width.
void disegna_scalato(QPainter& p, double larghezza, double altezza, double logica, const Disegno& disegna)
{
    // One factor for both axes keeps the figure undistorted, and the logical height follows from
    // the device. A PNG of 2200 x 1400 at logical width 1100 gives scale 2 and height 700; the A4
    // PDF page gives a height of about 750.
    const double scala = larghezza / logica;
    p.save();
    p.scale(scala, scala);
    disegna(p, QSizeF(logica, altezza / scala));
    p.restore();
}

// One page of the table: a heading, the column names, the rows.
void pagina_tabella(QPainter& p, QSizeF dim, const DatiGrafico& dati, const QString& titolo, int primo, int ultimo,
                    int pagina, int pagine)
{
    QFont testo(QStringLiteral("Liberation Sans"));
    testo.setStyleHint(QFont::SansSerif);
    // Sizes are in pixels, meaning logical units here, so the text scales with the painter and not
    // with the device's resolution.
    testo.setPixelSize(13);
    QFont grassetto = testo;
    grassetto.setBold(true);
    const QFontMetricsF fm(testo);
    const double margine = 10;
    // stampa_pagine computes the same row height to decide how many rows fit. Change font, size or
    // padding in both places, or rows will run off the page.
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
    // The title, this line and the column names take three rows plus these 4 units, which
    // stampa_pagine subtracts together with two margins.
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
        // Counted from the page's first row, so each page starts on white. The band is painted
        // before the text, which it would otherwise cover.
        if ((i - primo) % 2 == 1)
            p.fillRect(QRectF(margine, y, dim.width() - 2 * margine, riga), QColor(242, 242, 242));
        p.setPen(Qt::black);
        // dati.anno must not be null, which stampa_anno checks before any page is painted, and
        // both `primo` and `ultimo` must be valid indices, as the range includes its end.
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
    static const QRegularExpression non_lettere(QStringLiteral("[^\\p{L}\\p{N}]+"));
    // Accented letters are kept, and a run of other characters becomes one dash: "L'Aquila" gives
    // "l-aquila", "(Cantù)" gives "-cantù-" before the ends are trimmed.
    QString nome = luogo.toLower().replace(non_lettere, QStringLiteral("-"));
    while (nome.startsWith(QLatin1Char('-')))
        nome.remove(0, 1);
    while (nome.endsWith(QLatin1Char('-')))
        nome.chop(1);
    // Reached for an empty place or one made of signs alone.
    if (nome.isEmpty())
        nome = QStringLiteral("luogo");
    // Chained arg() calls would read a "%2" inside the name as a placeholder, but the replacement
    // above has already removed any percent sign. The year is padded to four digits: 987 becomes
    // "0987".
    return QStringLiteral("alba-tramonto-%1-%2.%3").arg(nome).arg(anno, 4, 10, QLatin1Char('0')).arg(estensione);
}

QString scrivi_csv_anno(const AnnoDelSole& anno, const QString& percorso)
{
    std::ostringstream testo;
    scrivi_tabella_anno(anno, testo);
    const std::string s = testo.str();
    // The length is passed explicitly and the file is not opened in text mode, so the table's
    // bytes reach the disk unchanged.
    return scrivi_file(percorso, QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}

std::optional<FormatoImmagine> formato_immagine(const QString& percorso)
{
    // Just the part after the last dot counts: "alba.21.PNG" is a PNG, and a name without a dot
    // has no format.
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QStringLiteral("png"))
        return FormatoImmagine::png;
    if (estensione == QStringLiteral("svg"))
        return FormatoImmagine::svg;
    if (estensione == QStringLiteral("pdf"))
        return FormatoImmagine::pdf;
    return std::nullopt;
}

QString salva_grafico(const DatiGrafico& dati, const QString& percorso)
{
    const auto formato = formato_immagine(percorso);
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

QString salva_disegno(const Disegno& disegna, QSizeF logica, const QString& titolo, const QString& descrizione,
                      const QString& percorso, FormatoImmagine formato)
{
    QByteArray contenuto;
    QBuffer buffer(&contenuto);
    // The bytes are collected here first; each early return below happens before scrivi_file has
    // touched the path.
    buffer.open(QIODevice::WriteOnly);
    const QString non_disegnato = QStringLiteral("Impossibile disegnare il grafico per il file \"%1\".").arg(percorso);
    switch (formato) {
    case FormatoImmagine::png: {
        QImage immagine(static_cast<int>(2 * logica.width()), static_cast<int>(2 * logica.height()),
                        QImage::Format_RGB32);
        // At this density the 2200 pixels of the chart are about 29 cm wide when printed at
        // natural size.
        immagine.setDotsPerMeterX(7559);  // 192 dots per inch
        immagine.setDotsPerMeterY(7559);
        {
            // The inner block ends the painter before the image is saved. A null image, as when
            // its memory cannot be had, is refused before painting.
            QPainter p;
            if (immagine.isNull() || !p.begin(&immagine))
                return non_disegnato;
            disegna_scalato(p, immagine.width(), immagine.height(), logica.width(), disegna);
        }
        if (!immagine.save(&buffer, "PNG"))
            return QStringLiteral("Impossibile creare l'immagine PNG.");
        break;
    }
    case FormatoImmagine::svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(logica.toSize());
        // The view box equals the size, so one logical unit is one SVG unit and the figure is
        // drawn without disegna_scalato.
        svg.setViewBox(QRectF(QPointF(0, 0), logica));
        svg.setTitle(titolo);
        svg.setDescription(descrizione);
        // Declared after the generator so that an early return destroys the painter first, while
        // its device still exists.
        QPainter p;
        if (!p.begin(&svg))
            return non_disegnato;
        disegna(p, logica);
        // Ending the painter completes the document in the buffer, so it must come before the
        // buffer is closed and written.
        if (!p.end())
            return non_disegnato;
        break;
    }
    case FormatoImmagine::pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(titolo);
        pdf.setCreator(QStringLiteral("Almanacco del sole"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
        // Set before painting begins and before width() and height() are read below, since both
        // are counted in dots of this resolution.
        pdf.setResolution(300);
        QPainter p;
        if (!p.begin(&pdf))
            return non_disegnato;
        disegna_scalato(p, pdf.width(), pdf.height(), logica.width(), disegna);
        if (!p.end())
            return non_disegnato;
        break;
    }
    }
    buffer.close();
    return scrivi_file(percorso, contenuto);
}

namespace {

// The chart on the first page of `pagine`, then the table, a page at a time.
void stampa_pagine(QPainter& p, QPagedPaintDevice& pagine, const QRectF& pagina, const DatiGrafico& dati, int primo,
                   int ultimo, const QString& titolo_tabella)
{
    // The page width becomes 1100 units whatever the printer. A page of 2000 x 3000 pixels is 1650
    // units high, of which the chart takes at most 825. The scale is set once and stays in force
    // on the table pages.
    const double scala = pagina.width() / larghezza_logica;
    const QSizeF dim(larghezza_logica, pagina.height() / scala);
    p.scale(scala, scala);
    // The chart keeps the proportions of the files on a page in portrait.
    disegna_grafico(p, QSizeF(dim.width(), std::min(dim.height(), larghezza_logica * 0.75)), dati);

    QFont testo(QStringLiteral("Liberation Sans"));
    testo.setPixelSize(13);
    const double riga = QFontMetricsF(testo).height() + 6;
    // With rows of 21 units on a page 1650 high, (1650 - 20 - 63 - 4) / 21 gives 74 rows. The
    // minimum of 1 prevents a division by zero below on a very low page.
    const int per_pagina = std::max(1, static_cast<int>((dim.height() - 20 - 3 * riga - 4) / riga));
    const int giorni = ultimo - primo + 1;
    // Rounds up: 365 days at 74 a page make (365 + 73) / 74 = 5 pages, the last with 69 rows. An
    // empty range, with `ultimo` one below `primo`, gives no table page.
    const int n = (giorni + per_pagina - 1) / per_pagina;
    for (int k = 0; k < n; ++k) {
        // Comes before each table page, since the first page already holds the chart; placed
        // after, it would leave a blank page at the end.
        pagine.newPage();
        const int da = primo + k * per_pagina;
        pagina_tabella(p, dim, dati, titolo_tabella, da, std::min(ultimo, da + per_pagina - 1), k + 1, n);
    }
}

}  // namespace

QString stampa_anno(QPrinter& stampante, const DatiGrafico& dati, int primo, int ultimo, const QString& titolo_tabella)
{
    // pagina_tabella reads the days through this pointer without a check of its own.
    if (!dati.anno)
        return QStringLiteral("Non c'e' nessun anno da stampare.");
    return stampa_su(stampante, [&](QPainter& p, QPagedPaintDevice& pagine, const QRectF& pagina) {
        stampa_pagine(p, pagine, pagina, dati, primo, ultimo, titolo_tabella);
    });
}

QString stampa_su(QPrinter& stampante, const Pagine& pagine)
{
    const QString file = stampante.outputFileName();
    if (stampante.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        // Into a PDF file: made whole in memory, then saved as the exports are.
        QByteArray contenuto;
        QBuffer buffer(&contenuto);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(stampante.docName());
        pdf.setCreator(stampante.creator());
        // Layout and resolution are taken from the printer before painting starts, so the callback
        // gets the page size chosen in the print settings.
        pdf.setPageLayout(stampante.pageLayout());
        pdf.setResolution(stampante.resolution());
        QPainter p;
        if (!p.begin(&pdf))
            return QStringLiteral("Impossibile preparare il documento PDF per \"%1\".").arg(file);
        pagine(p, pdf, pdf.pageLayout().paintRectPixels(pdf.resolution()));
        // The result is checked before saving, so an incomplete document never reaches the file.
        if (!p.end())
            return QStringLiteral("Impossibile completare il documento PDF per \"%1\".").arg(file);
        buffer.close();
        return scrivi_file(file, contenuto);
    }
    QPainter p;
    if (!p.begin(&stampante))
        return QStringLiteral("Impossibile avviare la stampa su \"%1\": la stampante non risponde o non e' "
                              "pronta.")
            .arg(stampante.printerName());
    // The callback is the same as for the PDF file; it must take its measures from the rectangle,
    // as the resolution differs between devices.
    pagine(p, stampante, stampante.pageLayout().paintRectPixels(stampante.resolution()));
    if (!p.end())
        return QStringLiteral("La stampa su \"%1\" non e' riuscita: il documento non e' arrivato alla stampante.")
            .arg(stampante.printerName());
    return {};
}

namespace {
// The extensions that the filters name ("Immagine PNG (*.png)"), in order.
QStringList estensioni_dei_filtri(const QStringList& filtri)
{
    // One filter may name several: "(*.jpg *.jpeg)" gives both, while "*.*" gives none because a
    // letter or digit must follow the dot.
    static const QRegularExpression stella(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QStringList estensioni;
    for (const QString& filtro : filtri)
        for (const QRegularExpressionMatch& m : stella.globalMatch(filtro))
            estensioni << m.captured(1).toLower();
    return estensioni;
}
}  // namespace

QString con_estensione(const QString& percorso, const QStringList& filtri, const QString& filtro)
{
    const QString suffisso = QFileInfo(percorso).suffix().toLower();
    // Any filter's extension is accepted, not just the chosen one's: "alba.svg" stays as it is
    // with the PNG filter selected. In "alba 21.06" the suffix "06" matches none, so an extension
    // is added.
    if (!suffisso.isEmpty() && estensioni_dei_filtri(filtri).contains(suffisso))
        return percorso;
    const QStringList del_filtro = estensioni_dei_filtri({filtro});
    // A chosen filter without an extension falls back on the first one found in the whole list;
    // value(0) gives an empty string if there is none, and the path is then left alone.
    const QString estensione = del_filtro.isEmpty() ? estensioni_dei_filtri(filtri).value(0) : del_filtro.front();
    if (estensione.isEmpty())
        return percorso;
    // A final dot is reused: "alba." becomes "alba.png", not "alba..png".
    return (percorso.endsWith(QLatin1Char('.')) ? percorso.chopped(1) : percorso) + QLatin1Char('.') + estensione;
}

// The value stays in force for later writes until another call changes it, so a test has to set it
// back to 0.
void simula_errore_scrittura(int errore) { errore_simulato = errore; }

QString testo_angolo(const Sessagesimale& a, const char* positivo, const char* negativo)
{
    // Checking the degrees alone would lose the sign between 0 and -1 degree, where the minutes or
    // seconds carry it. The fields are then written without sign.
    const bool meno = a[0] < 0 || a[1] < 0 || a[2] < 0;
    QString t = QStringLiteral("%1\u00B0%2'").arg(std::abs(a[0])).arg(std::abs(a[1]), 2, 10, QLatin1Char('0'));
    if (a[2] != 0)
        t += QStringLiteral("%1\"").arg(std::abs(a[2]), 2, 10, QLatin1Char('0'));
    return t + QLatin1Char(' ') + QString::fromLatin1(meno ? negativo : positivo);
}

QString testo_fuso(double meridiano)
{
    const double ore = meridiano / 15.0;
    // Four significant digits keep quarter hours exact: 86.25 degrees gives 5.75 and the text
    // "+5,75".
    const QString numero = QLocale(QLocale::Italian, QLocale::Italy).toString(std::abs(ore), 'g', 4);
    return (ore < 0 ? QStringLiteral("-") : QStringLiteral("+")) + numero;
}

QString nome_del_luogo(const Sito& s, const QString& luogo)
{
    return luogo.isEmpty()
        ? testo_angolo(s.sito_lat, "N", "S") + QStringLiteral(", ") + testo_angolo(s.sito_long, "E", "O")
        : luogo;
}

const QString suffisso_non_attuale = QStringLiteral(" (non piu' attuale)");

void segna_non_attuale(QWidget& finestra, QLabel& avviso, const QString& luogo, const QString& cosa)
{
    // Both texts go into a single arg() call, so a percent sign followed by a digit in the place
    // name is not taken for a placeholder.
    avviso.setText(QStringLiteral("Non piu' attuale: il luogo della finestra principale ora e' %1. Il prossimo "
                                  "calcolo (un clic su un giorno del calendario) mostrera' il suo %2.")
                       .arg(luogo, cosa));
    avviso.show();
    // The test lets the notice be updated with a new place repeatedly while the title carries the
    // suffix once.
    if (!finestra.windowTitle().endsWith(suffisso_non_attuale))
        finestra.setWindowTitle(finestra.windowTitle() + suffisso_non_attuale);
}

}  // namespace almanacco
