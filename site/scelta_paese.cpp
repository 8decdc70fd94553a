#include "scelta_paese.h"

#include <cmath>

#include "nomi_paesi.h"
#include "numeri.h"
#include "testi_paesi.h"

namespace almanacco {

Sessagesimale da_gradi_primi(float valore)
{
    const double v = valore;
    const double gradi = std::trunc(v);
    return Sessagesimale{a_intero16(gradi), a_intero16((v - gradi) * 100.0), 0};
}

bool scegli_paese(stato_almanacco& s, int indice)
{
    if (indice < 0 || indice + 1 > max_paesi)
        return false;
    const CoordPaese& e = s.coord_paesi[static_cast<size_t>(indice) + 1];
    s.sito_lat = da_gradi_primi(e.lat);
    s.sito_long = da_gradi_primi(e.lon);
    s.meridiano_fuso = 15.0;
    return true;
}

void apri_paesi(stato_almanacco& s)
{
    s.modo_paese = true;
    s.modo_manuale = false;
}

EsitoConfermaPaese conferma_paese(stato_almanacco& s, int indice)
{
    EsitoConfermaPaese esito;
    if (indice < 0) {
        esito.messaggio = testi::nessun_paese;
        esito.stato = std::string(testi::nessun_paese.testo);
        return esito;
    }
    esito.scelto = scegli_paese(s, indice);
    s.modo_paese = true;
    esito.calcola = true;
    return esito;
}

EsitoConfermaPaese conferma_paese(stato_almanacco& s, int indice, const std::vector<std::string>& nomi,
                                  std::string_view scritto)
{
    EsitoConfermaPaese esito = conferma_paese(s, indice);
    const std::string_view nome = senza_bordi(scritto);
    if (esito.stato && !nome.empty() && nome != senza_bordi(testi::campo_paesi_iniziale)) {
        const std::string vicini = forse(nomi_vicini(nomi, nome));
        if (!vicini.empty())
            *esito.stato += "(" + vicini + ")";
    }
    return esito;
}

void annulla_paesi(stato_almanacco& s)
{
    s.modo_paese = false;
    s.sito_lat = lat_predefinita;
    s.sito_long = long_predefinita;
}

}  // namespace almanacco
