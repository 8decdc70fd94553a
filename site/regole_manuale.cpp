#include "regole_manuale.h"

#include <array>
#include <cmath>

#include "numeri.h"
#include "testi_manuale.h"

namespace almanacco {

namespace {

// The check of one coordinate box: its flag, its limit and what an
// out-of-range value shows; what a text that is no number of the box shows.
struct RegolaCoordinata {
    bool StatoManuale::*flag;
    double limite;
    Messaggio messaggio;
    std::string_view stato;  // empty: the status line is left alone
    Messaggio non_numero;
};

const RegolaCoordinata& regola_di(Casella c)
{
    static const RegolaCoordinata regole[] = {
        {&StatoManuale::ok_gradi_lat, 90, testi::gradi_lat_oltre, testi::stato_gradi_lat_oltre,
         testi::gradi_lat_non_numero},
        {&StatoManuale::ok_primi_lat, 59, testi::primi_oltre, {}, testi::primi_non_numero},
        {&StatoManuale::ok_gradi_long, 180, testi::gradi_long_oltre, testi::stato_gradi_long_oltre,
         testi::gradi_long_non_numero},
        {&StatoManuale::ok_primi_long, 59, testi::primi_oltre, {}, testi::primi_non_numero},
    };
    return regole[static_cast<int>(c)];
}

// A box as a site field: the reading, negated for the south or west, to 16 bits.
// A reading of any size (even infinite) saturates rather than overflowing.
int16_t componente(std::string_view testo, bool negata)
{
    const double lettura = lettura_numerica(testo);
    return a_intero16(negata ? lettura * -1.0 : lettura);
}

Messaggio senza_titolo(std::string_view testo)
{
    return {testo, "", Icona::nessuna};
}

// Whether the text could have been typed into the box: every character one
// that the box's key filter lets through (backspace edits, it is no character
// of a text). Pasted text is held to the same rule, so that a box never holds
// a text whose reading is not what the box shows: "-95", "12abc", "5.5".
bool come_digitato(Casella c, std::string_view testo)
{
    for (const char carattere : testo) {
        const int codice = static_cast<unsigned char>(carattere);
        if (codice == 8 || !tasto_accettato(c, codice))
            return false;
    }
    return true;
}

}  // namespace

bool tasto_accettato(Casella c, int codice)
{
    const bool cifra = codice >= '0' && codice <= '9';
    switch (c) {
    case Casella::Text1:
    case Casella::Text2:
    case Casella::Text3:
    case Casella::Text4:
        return codice == 8 || cifra;
    case Casella::Text5:
        // 47 to 58: the digits together with "/" and ":"
        return codice == 8 || codice == '+' || codice == '-' || (codice >= 47 && codice <= 58);
    case Casella::Text6:
        break;
    }
    return true;
}

double regola_fuso(std::string_view testo)
{
    if (!come_digitato(Casella::Text5, testo))
        return fuso_non_valido;
    const double ore = lettura_numerica(testo);
    return std::fabs(ore) > 12.0 ? fuso_non_valido : ore * 15.0;
}

EsitoCambio cambia_testo(StatoManuale& s, Casella c, std::string_view testo)
{
    EsitoCambio esito;
    switch (c) {
    case Casella::Text1:
    case Casella::Text2:
    case Casella::Text3:
    case Casella::Text4: {
        const RegolaCoordinata& r = regola_di(c);
        // Digits alone never read below 0: a negative reading is no number of
        // the box either.
        const bool numero = come_digitato(c, testo) && lettura_numerica(testo) >= 0;
        const bool fuori = !numero || lettura_numerica(testo) > r.limite;
        s.*r.flag = !fuori;
        if (!numero) {
            esito.messaggio = r.non_numero;
            esito.errore = true;
        } else if (fuori) {
            esito.messaggio = r.messaggio;
            if (!r.stato.empty())
                esito.stato = std::string(r.stato);
            esito.errore = true;
        }
        break;
    }
    case Casella::Text5:
        if (!come_digitato(c, testo)) {
            esito.messaggio = testi::fuso_non_numero;
            esito.fuoco = true;
            esito.errore = true;
        } else if (std::fabs(lettura_numerica(testo)) > 12.0) {
            esito.messaggio = testi::fuso_oltre;
            esito.fuoco = true;
            esito.errore = true;
        }
        s.sito.meridiano_fuso = regola_fuso(testo);
        break;
    case Casella::Text6:
        if (testo.empty())
            esito.stato = std::string(testi::stato_nome_vuoto);
        break;
    }
    return esito;
}

void apri_manuale(StatoManuale& s) { s.modo_manuale = true; }

EsitoConferma conferma_manuale(StatoManuale& s, const TestiPannello& t)
{
    using Tipo = EsitoConferma::Tipo;
    s.sito.meridiano_fuso = regola_fuso(t.text5);
    s.modo_manuale = true;
    if (t.text1.empty() && t.text3.empty()) {
        s.coord_vuote = true;
        return {Tipo::coordinate_vuote, testi::coordinate_vuote, std::string(testi::stato_coordinate_vuote),
                std::nullopt};
    }
    s.coord_vuote = false;

    const bool sud = t.label17 == NordSud::sud;
    const bool ovest = t.label18 == EstOvest::ovest;
    s.sito.sito_lat = {componente(t.text1, sud), componente(t.text2, sud), 0};
    s.sito.sito_long = {componente(t.text3, ovest), componente(t.text4, ovest), 0};

    const struct {
        bool fallito;
        std::string_view testo;
        Casella casella;
    } prove[] = {
        {!s.ok_gradi_lat, testi::conferma_gradi_lat, Casella::Text1},
        {!s.ok_primi_lat, testi::conferma_primi_lat, Casella::Text2},
        {!s.ok_gradi_long, testi::conferma_gradi_long, Casella::Text3},
        {!s.ok_primi_long, testi::conferma_primi_long, Casella::Text4},
        {s.sito.meridiano_fuso == fuso_non_valido, testi::conferma_fuso, Casella::Text5},
    };
    for (const auto& p : prove)
        if (p.fallito)
            return {Tipo::casella_errata, senza_titolo(p.testo), std::nullopt, p.casella};
    return {};
}

std::string didascalia_conferma(std::string_view nome, const Data& data)
{
    std::string d(testi::didascalia_prima_del_nome);
    d += nome;
    d += testi::didascalia_prima_della_data;
    d += data_breve(data);
    return d;
}

std::string suggerimento_conferma(const StatoManuale& s, std::string_view nome)
{
    if (!s.ok_gradi_lat || !s.ok_primi_lat || !s.ok_gradi_long)
        return std::string(testi::conferma_errore_effemeridi);
    if (!s.ok_primi_long)
        return std::string(testi::conferma_errore_almanacco);
    if (s.coord_vuote)
        return std::string(testi::conferma_coordinate_vuote);
    if (s.sito.meridiano_fuso == fuso_non_valido)
        return std::string(testi::conferma_errore_almanacco);
    std::string testo(testi::conferma_calcola);
    testo += nome.empty() ? testi::nome_mancante : nome;
    return testo;
}

void annulla_manuale(StatoManuale& s)
{
    s.sito = sito_predefinito;  // site, then zone meridian 15
    s.modo_manuale = false;
}

std::optional<std::string_view> suggerimento(std::string_view nome_controllo)
{
    for (const auto& s : testi::suggerimenti_manuale)
        if (s.controllo == nome_controllo)
            return s.testo;
    return std::nullopt;
}

}  // namespace almanacco
