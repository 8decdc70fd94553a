// A year of the sun written out: the year table as a CSV file, the chart as a
// PNG or SVG picture or a PDF page, chart and table on a printer.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "anno.h"
#include "sito.h"
#include "grafico_anno.h"

class QFileDevice;
class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace almanacco {

// "alba-tramonto-<luogo>-<anno>.<estensione>", the place in lower case with a
// "-" for each run of blanks and signs: "alba-tramonto-cantù-2027.csv".
QString nome_file_anno(const QString& luogo, int anno, const QString& estensione);

// Each returns the empty text when the file is written, else what went wrong,
// in Italian. A file is replaced only once it has been written whole.

// The year table, as almanacco-cli --anno writes it: UTF-8, ";" between fields.
QString scrivi_csv_anno(const AnnoDelSole& anno, const QString& percorso);

enum class FormatoImmagine { png, svg, pdf };
// By the file's extension, in any case; none for another extension.
std::optional<FormatoImmagine> formato_immagine(const QString& percorso);

// The chart alone, in the format of the file's extension: a PNG picture of
// 2200 x 1400 pixels, an SVG drawing, a landscape A4 PDF page.
QString salva_grafico(const DatiGrafico& dati, const QString& percorso);
// The same in the format given, whatever the name (a device such as /dev/null).
QString salva_grafico(const DatiGrafico& dati, const QString& percorso, FormatoImmagine formato);

// The chart on the first page, then the table of days `primo` to `ultimo`
// (indices in the year), as many pages as it takes, its header on each.
// `titolo_tabella` heads the table's pages. A printer that prints into a PDF
// file has the file saved as the exports save theirs. Returns the empty text
// when it is done, else what went wrong, in Italian.
QString stampa_anno(QPrinter& stampante, const DatiGrafico& dati, int primo, int ultimo, const QString& titolo_tabella);

// The pieces the year and day windows share.

// What went wrong in a write, in words: the system's cause `errore` (an errno
// value) when it is known ("spazio esaurito sul dispositivo"), else Qt's.
QString causa_scrittura(int errore, const QFileDevice& file);

// Writes `contenuto` into the file through a temporary file that takes its
// name only once whole (a device is written directly); the empty text, else
// what went wrong, in Italian, with its cause.
QString scrivi_file(const QString& percorso, const QByteArray& contenuto);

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

// A site's latitude or longitude as the two windows write it: "45°24' N",
// seconds only when there are some; `positivo` or `negativo` after it.
QString testo_angolo(const Sessagesimale& a, const char* positivo, const char* negativo);
// A zone meridian as its hours with their sign: "+1", "-4", "+5,5".
QString testo_fuso(double meridiano);
// The name a window gives a site: the place's name, or for a site without
// one its coordinates ("45°24' N, 9°15' E").
QString nome_del_luogo(const Sito& s, const QString& luogo);

// What the title of a window that follows the main window's reports ends
// with once its site is no longer the main window's.
extern const QString suffisso_non_attuale;

// Such a window told that the main window's site is now `luogo`: the notice
// says that the next report will show its `cosa` ("giorno", "anno"), and the
// title ends with suffisso_non_attuale (once).
void segna_non_attuale(QWidget& finestra, QLabel& avviso, const QString& luogo, const QString& cosa);

// For the tests: every file written from now on fails with the system error
// `errore` (ENOSPC: as on a full device) after half its content has gone into
// the temporary file; 0 writes normally again.
void simula_errore_scrittura(int errore);

}  // namespace almanacco
