// A year of the sun written out: the year table as a CSV file, the chart as a
// PNG or SVG picture or a PDF page, chart and table on a printer. Each returns
// the empty text when the file is written, else what went wrong, in Italian; a
// file is replaced only once it has been written whole (salvataggi.h).
#pragma once

#include <QString>

#include "anno.h"
#include "comune/salvataggi.h"
#include "comune/testi_luogo.h"
#include "anno/grafico_anno.h"

class QPrinter;

namespace almanacco {

// "alba-tramonto-<luogo>-<anno>.<estensione>", the place in lower case with a
// "-" for each run of blanks and signs: "alba-tramonto-cantù-2027.csv".
QString nome_file_anno(const QString& luogo, int anno, const QString& estensione);

// The year table, as almanacco-cli --anno writes it: UTF-8, ";" between fields.
QString scrivi_csv_anno(const AnnoDelSole& anno, const QString& percorso);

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

}  // namespace almanacco
