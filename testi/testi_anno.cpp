/*
 * Turns a year's solar days into table text, one cell at a time, and writes them as lines of
 * semicolon-separated fields. The row builders and the stream writers all reach campo_anno, which
 * picks the value of a column and leaves the field empty when the day has none, so the columns
 * stay aligned. The rows for the screen and for the spreadsheet differ only in the form passed
 * down to it; the stream writers use the spreadsheet's.
 */
#include "testi_anno.h"

#include <cmath>
#include <ostream>

#include "orario.h"
#include "testi_rapporto.h"

namespace almanacco {

std::string variazione(float differenza)
{
    const MinutiSecondi ms = minuti_secondi_di(differenza);
    const std::string testo = testo_orologio(ms.minuti, ms.secondi);
    // The test is on the minutes and seconds to be shown, not on the float, so a difference too
    // small to show gets no sign.
    if (ms.minuti == 0 && ms.secondi == 0)
        return testo;
    // The printed sign is the reverse of the number's: a negative difference stands for a longer
    // tomorrow.
    return (differenza < 0 ? "+" : "-") + testo;
}

namespace {

// An event's field: on screen as the report's lines show it; for a
// spreadsheet, a precise time of another day with that day's date.
std::string campo_evento(const GiornoAnno& g, float ore, FormaAnno forma)
{
    // Needs a day with times: campo_anno checks `tempi` before it calls evento.
    const Metodo m = g.tempi->metodo;
    if (forma == FormaAnno::schermo)
        return testo_evento(m, ore);
    // Written as a negation so that a NaN, which fails the comparison, leaves here too, with the
    // infinities and the huge values; none of them reaches the day arithmetic below.
    if (m == Metodo::almanacco || !(std::fabs(ore) < 1e6f))
        return testo_orario(m, ore);
    const int giorno = giorno_relativo(ore);
    if (giorno == 0)
        return orario_preciso(ore);
    return data_breve(aggiungi_giorni(g.data, giorno)) + " " + orario_preciso(ore);
}

std::string evento(const GiornoAnno& g, std::optional<float> ore, FormaAnno forma)
{
    return ore ? campo_evento(g, *ore, forma) : std::string();
}

}  // namespace

// The case numbers follow the order of intestazione_anno: a column moved or added must change in
// both.
std::string campo_anno(const GiornoAnno& g, int colonna, FormaAnno forma)
{
    switch (colonna) {
    case 0: return data_breve(g.data);
    case 1: return g.tempi ? evento(g, g.alba(), forma) : std::string();
    case 2: return g.tempi ? evento(g, g.tempi->mezzodi, forma) : std::string();
    case 3: return g.tempi ? evento(g, g.tramonto(), forma) : std::string();
    case 4: return g.tempi ? testo_orario(g.tempi->metodo, g.tempi->durata) : std::string();
    case 5: return g.tempi ? testo_orario(g.tempi->metodo, g.tempi->notte) : std::string();
    case 6: return g.legale ? "si" : "no";
    case 7: return g.differenza ? variazione(*g.differenza) : std::string();
    default: return std::string();
    }
}

namespace {

std::array<std::string, colonne_anno> campi(const GiornoAnno& g, FormaAnno forma)
{
    std::array<std::string, colonne_anno> c;
    for (int k = 0; k < colonne_anno; ++k)
        c[static_cast<size_t>(k)] = campo_anno(g, k, forma);
    return c;
}

}  // namespace

std::array<std::string, colonne_anno> campi_anno(const GiornoAnno& g) { return campi(g, FormaAnno::schermo); }

std::array<std::string, colonne_anno> campi_anno_foglio(const GiornoAnno& g) { return campi(g, FormaAnno::foglio); }

void scrivi_intestazione_anno(std::ostream& out)
{
    for (size_t k = 0; k < intestazione_anno.size(); ++k)
        out << (k > 0 ? ";" : "") << intestazione_anno[k];
    out << '\n';
}

void scrivi_campi_anno(const GiornoAnno& g, std::ostream& out)
{
    // The separator goes before each field but the first, so a caller can append fields of its own
    // to the line.
    for (int k = 0; k < colonne_anno; ++k) {
        if (k > 0)
            out << ';';
        out << campo_anno(g, k, FormaAnno::foglio);
    }
}

void scrivi_giorno_anno(const GiornoAnno& g, std::ostream& out)
{
    scrivi_campi_anno(g, out);
    out << '\n';
}

void scrivi_tabella_anno(const AnnoDelSole& a, std::ostream& out)
{
    scrivi_intestazione_anno(out);
    for (const GiornoAnno& g : a.giorni)
        scrivi_giorno_anno(g, out);
}

}  // namespace almanacco
