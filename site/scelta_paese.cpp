/*
 * Turns a town picked from the gazetteer into the panel's site, and decides what a confirmation
 * shows and whether the report runs. Both confirmations set the site through scegli_paese; the
 * longer one only adds a hint to the status line.
 */
#include "scelta_paese.h"

#include <cmath>

#include "nomi_paesi.h"
#include "numeri.h"
#include "testi_paesi.h"

namespace almanacco {

Sessagesimale da_gradi_primi(float valore)
{
    const double v = valore;
    // Truncation toward zero gives degrees and minutes the same sign: -7.30 becomes -7 and -30.
    // For 45.20 the fraction times 100 is about 20.00008, hence 20.
    const double gradi = std::trunc(v);
    return Sessagesimale{a_intero16(gradi), a_intero16((v - gradi) * 100.0), 0};
}

bool scegli_paese(StatoPaesi& s, const Paesi& paesi, int indice)
{
    // Both refusals come before the first write, so the site is never half changed.
    if (indice < 0 || indice + 1 > max_paesi)
        return false;
    const std::optional<CoordPaese> e = paesi.coord_paesi(indice + 1);
    if (!e)
        return false;
    s.sito.sito_lat = da_gradi_primi(e->lat);
    s.sito.sito_long = da_gradi_primi(e->lon);
    s.sito.meridiano_fuso = 15.0;
    return true;
}

void apri_paesi(StatoPaesi& s) { s.modo_paese = true; }

EsitoConfermaPaese conferma_paese(StatoPaesi& s, const Paesi& paesi, int indice)
{
    EsitoConfermaPaese esito;
    if (indice < 0) {
        esito.messaggio = testi::nessun_paese;
        esito.stato = std::string(testi::nessun_paese.testo);
        return esito;
    }
    esito.scelto = scegli_paese(s, paesi, indice);
    s.modo_paese = true;
    esito.calcola = true;
    return esito;
}

EsitoConfermaPaese conferma_paese(StatoPaesi& s, const Paesi& paesi, int indice, std::string_view scritto)
{
    EsitoConfermaPaese esito = conferma_paese(s, paesi, indice);
    const std::string_view nome = senza_bordi(scritto);
    // A status text exists only when no town was selected, so it doubles as that test. The field's
    // initial invitation does not count as a typed name.
    if (!esito.stato || nome.empty() || nome == senza_bordi(testi::campo_paesi_iniziale))
        return esito;
    // A town's name written in full is no other town's: how to pick it.
    if (const std::optional<int> k = trova_paese(paesi.nomi(), nome)) {
        *esito.stato += std::string(testi::paese_scritto_prima) + paesi.nomi()[static_cast<size_t>(*k)]
                        + std::string(testi::paese_scritto_dopo);
        return esito;
    }
    const std::string vicini = forse(nomi_vicini(paesi.nomi(), nome));
    if (!vicini.empty())
        *esito.stato += "(" + vicini + ")";
    return esito;
}

void annulla_paesi(StatoPaesi& s)
{
    s.modo_paese = false;
    s.sito.sito_lat = lat_predefinita;
    s.sito.sito_long = long_predefinita;
}

}  // namespace almanacco
