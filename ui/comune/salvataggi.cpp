/*
 * Carries a drawing or a printout from the user's choice of file or printer to the line that tells
 * the outcome. Drawings and PDF printouts are built whole in memory and handed to scrivi_file, so
 * a failure while drawing leaves the disk untouched. Errors travel as texts, empty for success,
 * which concludi and concludi_stampa turn into a message box and the window's line. Salvataggi
 * reaches the dialogs only through DialoghiFile, so they can be swapped without touching the rest.
 */
#include "comune/salvataggi.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSaveFile>
#include <QScreen>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cerrno>

#include "errore_scrittura.h"
#include "comune/porta_messaggi.h"

namespace almanacco {

namespace {

// An errno value, or 0 for normal writing. It is shared by the whole process and read only on
// scrivi_file's temporary-file path, so it stays in force until simula_errore_scrittura sets it
// back to 0.
int errore_simulato = 0;

QString non_aperto(const QString& percorso, const QString& perche)
{
    // Both values go in one arg call, which replaces them in a single pass: a path that itself
    // contains "%2" is left as it is.
    return QStringLiteral("Impossibile aprire il file \"%1\" per scriverlo: %2.").arg(percorso, perche);
}

// The promise about the old file holds only for a write through a temporary file, which is why the
// direct write to a device words its own failure.
QString non_scritto(const QString& percorso, const QString& perche)
{
    return QStringLiteral("Impossibile scrivere il file \"%1\": %2. Un file che c'era con questo nome e' rimasto "
                          "com'era.")
        .arg(percorso, perche);
}

}  // namespace

QString causa_scrittura(int errore, const QFileDevice& file)
{
    if (errore == 0 && file.error() == QFileDevice::ResourceError)
        errore = ENOSPC;  // Qt's sign of a full device
    // An empty answer means the errno value has no wording of its own; Qt's description is then
    // used, so the user still gets a cause.
    const std::string c = causa_errore_scrittura(errore);
    return c.empty() ? file.errorString() : QString::fromStdString(c);
}

// A file is written into a temporary file beside it, which takes its name
// only once it is whole. A device or a pipe (/dev/null, a FIFO) has no file
// to keep: it is written directly, never replaced by a file.
QString scrivi_file(const QString& percorso, const QByteArray& contenuto)
{
    const QFileInfo info(percorso);
    // Only something that exists and is neither file nor directory is written directly. A new name
    // goes on to QSaveFile, and so does a directory, which it refuses to open.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile file(percorso);
        // A successful call need not reset errno, so it is cleared before each step; otherwise a
        // value left by earlier work could be reported as this step's cause. Unbuffered makes the
        // write reach the system at once, while errno still belongs to it.
        errno = 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return non_aperto(percorso, causa_scrittura(errno, file));
        errno = 0;
        if (file.write(contenuto) != contenuto.size()) {
            // Saved at once, because building the message may itself change errno.
            const int errore = errno;
            return QStringLiteral("Impossibile scrivere su \"%1\": %2.").arg(percorso, causa_scrittura(errore, file));
        }
        return {};
    }
    QSaveFile file(percorso);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return non_aperto(percorso, causa_scrittura(errno, file));
    // Stands after the open and before the real write, so that a simulated failure takes the same
    // way out as a true one: the temporary file is dropped and the file of that name is not
    // touched.
    if (errore_simulato != 0) {
        // Half the content goes, then the device is full.
        file.write(contenuto.left(contenuto.size() / 2));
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
    // Only commit gives the temporary file its final name. Returning without it, as the failures
    // above do, leaves the earlier file in place.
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
    // One scale serves both directions, so the figure is never distorted; the logical height
    // follows the device's shape. On 3000 x 2000 pixels with a logical width of 1000 the scale is
    // 3 and the figure gets 1000 x 666.7, whatever height it was designed for.
    const double scala = larghezza / logica;
    p.save();
    p.scale(scala, scala);
    disegna(p, QSizeF(logica, altezza / scala));
    p.restore();
}

}  // namespace

std::optional<FormatoImmagine> formato_immagine(const QString& percorso)
{
    const QString estensione = QFileInfo(percorso).suffix().toLower();
    if (estensione == QStringLiteral("png"))
        return FormatoImmagine::png;
    if (estensione == QStringLiteral("svg"))
        return FormatoImmagine::svg;
    if (estensione == QStringLiteral("pdf"))
        return FormatoImmagine::pdf;
    return std::nullopt;
}

// Each format draws into the memory buffer, and the disk is reached only by the last line. In each
// case the painter is declared after its device, so it is destroyed first, also on an early
// return.
QString salva_disegno(const Disegno& disegna, QSizeF logica, const QString& titolo, const QString& descrizione,
                      const QString& percorso, FormatoImmagine formato)
{
    QByteArray contenuto;
    QBuffer buffer(&contenuto);
    buffer.open(QIODevice::WriteOnly);
    const QString non_disegnato = QStringLiteral("Impossibile disegnare il grafico per il file \"%1\".").arg(percorso);
    switch (formato) {
    case FormatoImmagine::png: {
        // A new QImage holds undefined pixels and this format has no transparency, so `disegna`
        // has to paint its whole rectangle, background included.
        QImage immagine(static_cast<int>(2 * logica.width()), static_cast<int>(2 * logica.height()),
                        QImage::Format_RGB32);
        // 192 / 0.0254 = 7559 dots per metre. Twice the pixels at twice 96 dots per inch keep the
        // figure at its logical size when it is placed on a page.
        immagine.setDotsPerMeterX(7559);  // 192 dots per inch
        immagine.setDotsPerMeterY(7559);
        {
            // The inner block ends the painter before the image is encoded. The image is null when
            // its size is empty or its memory cannot be had.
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
        // The view box spans the logical size, so the figure is drawn in its own units with no
        // scaling.
        svg.setViewBox(QRectF(QPointF(0, 0), logica));
        svg.setTitle(titolo);
        svg.setDescription(descrizione);
        QPainter p;
        if (!p.begin(&svg))
            return non_disegnato;
        disegna(p, logica);
        // The generator writes the finished drawing to the buffer when painting ends, so this must
        // come before the buffer is closed and its content used.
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
        // Must precede the drawing, since width() and height() below are in pixels at this
        // resolution: 297 mm less two margins of 12 gives 273 mm, about 3224 pixels.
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

QString stampa_su(QPrinter& stampante, const Pagine& pagine)
{
    const QString file = stampante.outputFileName();
    // The same test as in concludi_stampa, so that the outcome's wording matches where the pages
    // went.
    if (stampante.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        // Into a PDF file: made whole in memory, then saved as the exports are.
        QByteArray contenuto;
        QBuffer buffer(&contenuto);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(stampante.docName());
        pdf.setCreator(stampante.creator());
        // Layout and resolution are copied from the printer, so `pagine` receives the paint
        // rectangle the user's settings call for, as it would on paper.
        pdf.setPageLayout(stampante.pageLayout());
        pdf.setResolution(stampante.resolution());
        QPainter p;
        if (!p.begin(&pdf))
            return QStringLiteral("Impossibile preparare il documento PDF per \"%1\".").arg(file);
        pagine(p, pdf, pdf.pageLayout().paintRectPixels(pdf.resolution()));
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
    pagine(p, stampante, stampante.pageLayout().paintRectPixels(stampante.resolution()));
    // A job can fail after a good start; end() is the last point where that shows, so its result
    // decides the outcome.
    if (!p.end())
        return QStringLiteral("La stampa su \"%1\" non e' riuscita: il documento non e' arrivato alla stampante.")
            .arg(stampante.printerName());
    return {};
}

namespace {
// The extensions that the filters name ("Immagine PNG (*.png)"), in order.
QStringList estensioni_dei_filtri(const QStringList& filtri)
{
    // Captures the letters after "*.": "Immagini (*.png *.jpg)" gives png and jpg, while "*.*"
    // gives nothing.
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
    // An extension of any filter is accepted, not just the chosen one's: "alba.svg" stays so under
    // the PNG filter. In "alba 21.06" the suffix is "06", which no picture filter names, so an
    // extension is added.
    if (!suffisso.isEmpty() && estensioni_dei_filtri(filtri).contains(suffisso))
        return percorso;
    const QStringList del_filtro = estensioni_dei_filtri({filtro});
    // The chosen filter may name no extension, or be empty; the first one found in the whole list
    // then serves. value(0) gives an empty text when there is none, and the path stays as it is.
    const QString estensione = del_filtro.isEmpty() ? estensioni_dei_filtri(filtri).value(0) : del_filtro.front();
    if (estensione.isEmpty())
        return percorso;
    // A final dot is dropped first, so "alba." becomes "alba.png" and not "alba..png".
    return (percorso.endsWith(QLatin1Char('.')) ? percorso.chopped(1) : percorso) + QLatin1Char('.') + estensione;
}

void simula_errore_scrittura(int errore) { errore_simulato = errore; }

namespace {

class DialoghiQt : public DialoghiFile {
public:
    explicit DialoghiQt(QString titolo_stampa) : titolo_stampa_(std::move(titolo_stampa)) {}
    // `filtro` works both ways: it preselects a filter and receives the one chosen. filePath
    // returns an absolute path unchanged, so a bare name starts in the home directory, while the
    // full path that chiedi_file passes after a No stays where it was.
    QString file_da_salvare(QWidget* genitore, const QString& titolo, const QString& proposto,
                            const QStringList& filtri, QString& filtro) override
    {
        // The window adds the extension and then asks before replacing a file,
        // so that the question names the file that will be written.
        return QFileDialog::getSaveFileName(genitore, titolo, QDir::home().filePath(proposto),
                                            filtri.join(QStringLiteral(";;")), &filtro,
                                            QFileDialog::DontConfirmOverwrite);
    }
    bool imposta_stampante(QWidget* genitore, QPrinter& stampante) override
    {
        QPrintDialog dialogo(&stampante, genitore);
        dialogo.setWindowTitle(titolo_stampa_);
        return dialogo.exec() == QDialog::Accepted;
    }

private:
    QString titolo_stampa_;
};

}  // namespace

std::optional<EventiCalendario> DialoghiFile::eventi_calendario(QWidget* genitore, int anno, const QString& luogo,
                                                               const EventiCalendario& proposti)
{
    DialogoCalendario dialogo(anno, luogo, proposti, genitore);
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo.scelti();
}

std::unique_ptr<DialoghiFile> dialoghi_del_sistema(const QString& titolo_stampa)
{
    return std::make_unique<DialoghiQt>(titolo_stampa);
}

namespace {

// A window closed and opened again starts with an empty line: what was saved
// at an earlier opening is no news at the next one.
class RigaAzzerataAllaChiusura : public QObject {
public:
    // Being a child of the window, the object is destroyed with it. It keeps a plain reference, so
    // the Salvataggi must still exist whenever the window receives a close event.
    RigaAzzerataAllaChiusura(QWidget& finestra, Salvataggi& salvataggi) : QObject(&finestra), salvataggi_(salvataggi)
    {
        finestra.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // The filter only looks on: the base class returns false, so the event still reaches the
        // window and the close goes ahead.
        if (evento->type() == QEvent::Close)
            salvataggi_.annuncia(QString());
        return QObject::eventFilter(oggetto, evento);
    }

private:
    Salvataggi& salvataggi_;
};

}  // namespace

Salvataggi::Salvataggi(QWidget& finestra, PortaMessaggi& porta, QLabel& esito, const QString& titolo_stampa)
    : finestra_(finestra)
    , porta_(porta)
    , esito_(esito)
    , dialoghi_(dialoghi_del_sistema(titolo_stampa))
{
    // No pointer is kept, because the window owns the object.
    new RigaAzzerataAllaChiusura(finestra, *this);
}

QString Salvataggi::chiedi_immagine(const QString& titolo, const QString& proposto)
{
    // PNG comes first because chiedi_file starts with the first filter selected.
    return chiedi_file(titolo, proposto,
                       {QStringLiteral("Immagine PNG (*.png)"), QStringLiteral("Disegno SVG (*.svg)"),
                        QStringLiteral("Documento PDF (*.pdf)")});
}

bool Salvataggi::prepara_stampa(QPrinter& stampante, QPageLayout::Orientation orientamento, const QString& nome_pdf)
{
    // All this is set before the dialog opens, so that it starts from these values and the user
    // can still change the orientation. completeBaseName cuts only the last suffix: "alba
    // 21.06.pdf" gives "alba 21.06".
    stampante.setPageOrientation(orientamento);
    // The print dialog names a PDF file after the document.
    stampante.setDocName(QFileInfo(nome_pdf).completeBaseName());
    stampante.setCreator(QStringLiteral("Almanacco del sole"));
    return dialoghi_->imposta_stampante(&finestra_, stampante);
}

void adatta_allo_schermo(QWidget& finestra, QSize voluta)
{
    finestra.resize(voluta);
    if (const QScreen* schermo = finestra.screen()) {
        const QRect spazio = schermo->availableGeometry().marginsRemoved(QMargins(6, 32, 6, 6));
        // The minimum size hint is applied last and so wins over the screen: a window that cannot
        // shrink enough stays larger than the space.
        finestra.resize(finestra.size().boundedTo(spazio.size()).expandedTo(finestra.minimumSizeHint()));
        // The max keeps such a window at the space's top left corner instead of pushing it off the
        // screen. With 1000 free and a width of 800 the left edge is moved in by 100.
        finestra.move(spazio.left() + std::max(0, (spazio.width() - finestra.width()) / 2),
                      spazio.top() + std::max(0, (spazio.height() - finestra.height()) / 2));
    }
}

QPushButton* pulsante_finestra(const char* nome, const QString& testo, const QString& suggerimento)
{
    // Created without a parent: it belongs to the caller until a layout or a widget takes it.
    auto* b = new QPushButton(testo);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    b->setAutoDefault(false);
    return b;
}

QLabel* riga_esito(const QString& nome)
{
    auto* esito = new QLabel;
    esito->setObjectName(QStringLiteral("esito"));
    esito->setTextInteractionFlags(Qt::TextSelectableByMouse);
    esito->setAccessibleName(nome);
    // With an ignored width hint a long path in the line cannot widen the window. The label has no
    // parent yet, as with the buttons.
    esito->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return esito;
}

void chiudi_con_esc(QWidget& finestra)
{
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &finestra);
    // Goes through close(), so the close event is sent and the outcome line is cleared as with any
    // other closing.
    QObject::connect(esc, &QShortcut::activated, &finestra, &QWidget::close);
}

QString Salvataggi::chiedi_file(const QString& titolo, const QString& proposto, const QStringList& filtri)
{
    // `filtri` must not be empty. `filtro` lives outside the loop, so the user's choice of filter
    // is kept when the dialog opens again.
    QString filtro = filtri.front();
    QString nome = proposto;
    for (;;) {
        const QString scelto = dialoghi_->file_da_salvare(&finestra_, titolo, nome, filtri, filtro);
        if (scelto.isEmpty())
            return {};
        // The extension is added before the check for an existing file, so the question concerns
        // the very path that is returned: "alba" under PNG asks about "alba.png".
        const QString percorso = con_estensione(scelto, filtri, filtro);
        if (!QFileInfo::exists(percorso)
            || porta_.domanda(QStringLiteral("Il file \"%1\" esiste gia'. Sostituirlo?")
                                  .arg(QDir::toNativeSeparators(percorso)),
                              titolo, Icona::domanda))
            return percorso;
        nome = percorso;  // No: the dialog again, at that name
    }
}

bool Salvataggi::concludi(const QString& errore, const QString& titolo, const QString& fatto,
                          const QString& non_fatto, const QString& percorso, QWidget* fuoco)
{
    if (!errore.isEmpty()) {
        // The box is modal, so the window is raised only after the user has dismissed it; raised
        // earlier, it could lose the front again to the box's owner.
        porta_.messaggio(errore, titolo, Icona::critica);
        fallito(non_fatto + QDir::toNativeSeparators(percorso), fuoco);
        return false;
    }
    // The path follows directly, so `fatto` and `non_fatto` must end with their own blank.
    annuncia(fatto + QDir::toNativeSeparators(percorso));
    return true;
}

bool Salvataggi::concludi_stampa(const QString& errore, const QPrinter& stampante, QWidget* fuoco)
{
    const bool in_file = stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty();
    if (!errore.isEmpty()) {
        porta_.messaggio(errore, QStringLiteral("Stampa"), Icona::critica);
        fallito(in_file ? QStringLiteral("Stampa non salvata in ")
                              + QDir::toNativeSeparators(stampante.outputFileName())
                        : QStringLiteral("Stampa non riuscita"),
                fuoco);
        return false;
    }
    annuncia(in_file ? QStringLiteral("Stampa salvata in ") + QDir::toNativeSeparators(stampante.outputFileName())
                     : QStringLiteral("Stampa inviata a ") + stampante.printerName());
    return true;
}

// The line's text, and its tooltip, which a screen reader reads as its
// description: both go together, also when cleared.
void Salvataggi::annuncia(const QString& testo)
{
    esito_.setText(testo);
    esito_.setToolTip(testo);
}

void Salvataggi::fallito(const QString& esito, QWidget* fuoco)
{
    annuncia(esito);
    finestra_.raise();
    finestra_.activateWindow();
    // A null `fuoco` leaves the focus where the window has it.
    if (fuoco)
        fuoco->setFocus();
}

QString nome_per_file(const QString& luogo)
{
    static const QRegularExpression non_lettere(QStringLiteral("[^\\p{L}\\p{N}]+"));
    // A hyphen is neither letter nor digit, so it joins the runs being replaced and at most one is
    // left at either end: "L'Aquila (AQ)" gives "l-aquila-aq-", then "l-aquila-aq".
    QString nome = luogo.toLower().replace(non_lettere, QStringLiteral("-"));
    while (nome.startsWith(QLatin1Char('-')))
        nome.remove(0, 1);
    while (nome.endsWith(QLatin1Char('-')))
        nome.chop(1);
    // A name made only of signs ends up empty here, and the fallback keeps the file name from
    // having a blank part.
    return nome.isEmpty() ? QStringLiteral("luogo") : nome;
}

}  // namespace almanacco
