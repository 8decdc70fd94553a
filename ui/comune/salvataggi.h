// What the year and day windows share to write their files and print: the
// file and print dialogs (which the tests replace), the question before a
// file is replaced, the write through a temporary file with its failure in
// Italian, and the line of the window that says how it went.
#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "comune/dialogo_calendario.h"

class QFileDevice;
class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPushButton;
class QWidget;

namespace almanacco {

class PortaMessaggi;

// A window of its own (year, day, month) at the size `voluta`, never larger
// than the screen it opens on, and centred there.
void adatta_allo_schermo(QWidget& finestra, QSize voluta);

// A button of such a window: its object name, caption (with its access key)
// and tooltip; never pressed by Enter elsewhere in the window.
QPushButton* pulsante_finestra(const char* nome, const QString& testo, const QString& suggerimento);

// The window's line that says how the last copy, saving or printout went
// (Salvataggi writes it), named `nome` for a screen reader.
QLabel* riga_esito(const QString& nome);

// Escape closes the window, as its "Chiudi" does.
void chiudi_con_esc(QWidget& finestra);

// The file and print dialogs, which the tests replace.
class DialoghiFile {
public:
    virtual ~DialoghiFile() = default;
    // A file to write, or the empty text when the user gives up. `filtro`
    // receives the filter that was chosen.
    virtual QString file_da_salvare(QWidget* genitore, const QString& titolo, const QString& proposto,
                                    const QStringList& filtri, QString& filtro) = 0;
    // The printer's settings; false when the user gives up.
    virtual bool imposta_stampante(QWidget* genitore, QPrinter& stampante) = 0;
    // The events for a calendar file of `anno` at `luogo`; none when the user
    // gives up. By default the program's own dialog.
    virtual std::optional<EventiCalendario> eventi_calendario(QWidget* genitore, int anno, const QString& luogo,
                                                              const EventiCalendario& proposti);
};

// The toolkit's dialogs; the print dialog titled `titolo_stampa`.
std::unique_ptr<DialoghiFile> dialoghi_del_sistema(const QString& titolo_stampa);

// A window's saving: it asks for the file through the dialogs, writes, and
// says on the window's line `esito` (and in its tooltip, which a screen reader
// reads as its description) what was saved; a failure is also said in a
// message box, and the window comes back to the front with the focus where
// it was (the message box belongs to the main window).
class Salvataggi {
public:
    Salvataggi(QWidget& finestra, PortaMessaggi& porta, QLabel& esito, const QString& titolo_stampa);

    void imposta_dialoghi(std::unique_ptr<DialoghiFile> dialoghi) { dialoghi_ = std::move(dialoghi); }
    DialoghiFile& dialoghi() { return *dialoghi_; }

    // The file to write, extension added, replacing one only when the user
    // says so; empty when the user gives up.
    QString chiedi_file(const QString& titolo, const QString& proposto, const QStringList& filtri);
    // The same for a picture: PNG, SVG or PDF.
    QString chiedi_immagine(const QString& titolo, const QString& proposto);
    // The printer set up by the print dialog for the window's printout: the
    // page's orientation, `nome_pdf`'s base name for a PDF file, the program
    // as its creator; false when the user gives up.
    bool prepara_stampa(QPrinter& stampante, QPageLayout::Orientation orientamento, const QString& nome_pdf);

    // How a write ended: `errore` empty, "<fatto> <percorso>" on the line;
    // else the message box titled `titolo` and "<non_fatto> <percorso>".
    bool concludi(const QString& errore, const QString& titolo, const QString& fatto, const QString& non_fatto,
                  const QString& percorso, QWidget* fuoco);
    // The same for a printout, into a PDF file or to a printer.
    bool concludi_stampa(const QString& errore, const QPrinter& stampante, QWidget* fuoco);

    void annuncia(const QString& testo);

private:
    void fallito(const QString& esito, QWidget* fuoco);

    QWidget& finestra_;
    PortaMessaggi& porta_;
    QLabel& esito_;
    std::unique_ptr<DialoghiFile> dialoghi_;
};

// A place's name as part of a file name: lower case, a "-" for each run of
// blanks and signs ("cantù", "reggio-nell-emilia"), "luogo" for none.
QString nome_per_file(const QString& luogo);

// Each returns the empty text when the file is written, else what went wrong,
// in Italian. A file is replaced only once it has been written whole.

// What went wrong in a write, in words: the system's cause `errore` (an errno
// value) when it is known ("spazio esaurito sul dispositivo"), else Qt's.
QString causa_scrittura(int errore, const QFileDevice& file);

// Writes `contenuto` into the file through a temporary file that takes its
// name only once whole (a device is written directly); the empty text, else
// what went wrong, in Italian, with its cause.
QString scrivi_file(const QString& percorso, const QByteArray& contenuto);

enum class FormatoImmagine { png, svg, pdf };
// By the file's extension, in any case; none for another extension.
std::optional<FormatoImmagine> formato_immagine(const QString& percorso);

// A figure drawn into the rectangle (0, 0) to the size given, in logical units.
using Disegno = std::function<void(QPainter&, QSizeF)>;
// The figure of logical size `logica` as a PNG picture of twice that size, an
// SVG drawing of that size or a landscape A4 PDF page; saved as scrivi_file saves.
QString salva_disegno(const Disegno& disegna, QSizeF logica, const QString& titolo, const QString& descrizione,
                      const QString& percorso, FormatoImmagine formato);

// Pages painted on a paged device, the page's paint rectangle given in device pixels.
using Pagine = std::function<void(QPainter&, QPagedPaintDevice&, const QRectF&)>;
// Prints the pages; a printer that prints into a PDF file has the file saved
// as scrivi_file saves. The empty text, else what went wrong, in Italian.
QString stampa_su(QPrinter& stampante, const Pagine& pagine);

// The path as it will be written: as it is when it ends with one of the
// extensions of the dialog's filters ("Immagine PNG (*.png)"), else with the
// chosen filter's one added ("alba 21.06" with the PNG filter is "alba 21.06.png").
QString con_estensione(const QString& percorso, const QStringList& filtri, const QString& filtro);

// For the tests: every file written from now on fails with the system error
// `errore` (ENOSPC: as on a full device) after half its content has gone into
// the temporary file; 0 writes normally again.
void simula_errore_scrittura(int errore);

}  // namespace almanacco
