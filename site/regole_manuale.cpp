#include "regole_manuale.h"

#include <array>
#include <cmath>

#include "numeri.h"

namespace almanacco {

namespace {

// The message of the two minute boxes.
const char* const primi_errati = "i primi sono errari  ( > 59 )";

// What a box shows for a text that is not a number of the box.
const char* const gradi_lat_non_numero = " la latitudine si scrive in gradi interi, con le sole cifre ( da 0 a 90 )";
const char* const primi_non_numero = " i primi si scrivono con le sole cifre ( da 0 a 59 )";
const char* const gradi_long_non_numero =
    " la longitudine si scrive in gradi interi, con le sole cifre ( da 0 a 180 )";
const char* const fuso_non_numero =
    " il fuso orario si scrive in ore intere, con le sole cifre e il segno + o - ( da -12 a +12 )";

// The check of one coordinate box: its flag, its limit and what an
// out-of-range value shows; what a text that is no number of the box shows.
struct RegolaCoordinata {
    bool stato_almanacco::*flag;
    double limite;
    Messaggio messaggio;
    const char* stato;  // nullptr: the status line is left alone
    Messaggio non_numero;
};

const RegolaCoordinata& regola_di(Casella c)
{
    static const RegolaCoordinata regole[] = {
        {&stato_almanacco::ok_gradi_lat, 90,
         {" il valore della latitudine non e' previsto ( UGUALE O SUPERIORE    AL circolo polare) al di sopra "
          "del quale il sole sorge e tramonta ogni sei mesi",
          "CONTROLLO SULLA LATITUDINE", IconaMessaggio::domanda},
         " ERRORE   latitudine > 90 gradi ......",
         {gradi_lat_non_numero, "CONTROLLO SULLA LATITUDINE", IconaMessaggio::domanda}},
        {&stato_almanacco::ok_primi_lat, 59, {primi_errati, " Errore", IconaMessaggio::domanda}, nullptr,
         {primi_non_numero, " Errore", IconaMessaggio::domanda}},
        {&stato_almanacco::ok_gradi_long, 180,
         {" la longittudine e' errata.......", "LOBGITUDINE", IconaMessaggio::critica},
         " ERRORE  la longitudine supera 180 gradi ........correggere prego ",
         {gradi_long_non_numero, "CONTROLLO SULLA LONGITUDINE", IconaMessaggio::critica}},
        {&stato_almanacco::ok_primi_long, 59, {primi_errati, " Errore", IconaMessaggio::domanda}, nullptr,
         {primi_non_numero, " Errore", IconaMessaggio::domanda}},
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

Messaggio senza_titolo(const char* testo)
{
    return {testo, "", IconaMessaggio::nessuna};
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

EsitoCambio cambia_testo(stato_almanacco& s, Casella c, std::string_view testo)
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
            if (r.stato)
                esito.stato = r.stato;
            esito.errore = true;
        }
        break;
    }
    case Casella::Text5:
        if (!come_digitato(c, testo)) {
            esito.messaggio = senza_titolo(fuso_non_numero);
            esito.fuoco = true;
            esito.errore = true;
        } else if (std::fabs(lettura_numerica(testo)) > 12.0) {
            esito.messaggio = senza_titolo("errore nel fuso oraririo");
            esito.fuoco = true;
            esito.errore = true;
        }
        s.meridiano_fuso = regola_fuso(testo);
        break;
    case Casella::Text6:
        if (testo.empty())
            esito.stato = " nessu nome di localita' e stato digitato";
        break;
    }
    return esito;
}

std::string commuta(Interruttore i, std::string_view didascalia)
{
    struct Coppia {
        const char* confrontata;
        const char* altra;
    };
    static constexpr Coppia coppie[] = {{"Sud", "Nord"}, {"Ovest", "Est"}, {"Si", "No"}};
    const Coppia& c = coppie[static_cast<int>(i)];
    return didascalia == c.confrontata ? c.altra : c.confrontata;
}

void apri_manuale(stato_almanacco& s)
{
    s.modo_manuale = true;
    s.modo_paese = false;
}

EsitoConferma conferma_manuale(stato_almanacco& s, const TestiPannello& t)
{
    using Tipo = EsitoConferma::Tipo;
    s.meridiano_fuso = regola_fuso(t.text5);
    s.modo_manuale = true;
    if (t.text1.empty() && t.text3.empty()) {
        s.coord_vuote = true;
        return {Tipo::coordinate_vuote,
                Messaggio{"Sei sicuro del valore delle coordinate ????", "CONTROLLO COORDINATE",
                          IconaMessaggio::critica},
                " Probabile ERRORE  controlla le coordinate  ", std::nullopt};
    }
    s.coord_vuote = false;

    const bool sud = t.label17 == "Sud";
    const bool ovest = t.label18 == "Ovest";
    s.sito_lat = {componente(t.text1, sud), componente(t.text2, sud), 0};
    s.sito_long = {componente(t.text3, ovest), componente(t.text4, ovest), 0};

    const struct {
        bool fallito;
        const char* testo;
        Casella casella;
    } prove[] = {
        {!s.ok_gradi_lat, " errore gradi della latitudine", Casella::Text1},
        {!s.ok_primi_lat, " errore primi latitudine", Casella::Text2},
        {!s.ok_gradi_long, " errore gradi longitudine", Casella::Text3},
        {!s.ok_primi_long, " errore primi longitudine", Casella::Text4},
        {s.meridiano_fuso == fuso_non_valido,
         " errore fuso (per L'italia digitare 1 ) o clicca sul bottone \"?\" ", Casella::Text5},
    };
    for (const auto& p : prove)
        if (p.fallito)
            return {Tipo::casella_errata, senza_titolo(p.testo), std::nullopt, p.casella};
    return {};
}

std::string didascalia_conferma(std::string_view nome, const Data& data)
{
    std::string d = "almanacco del sole  a ";
    d += nome;
    d += " nel giorno ";
    d += data_breve(data);
    return d;
}

std::string suggerimento_conferma(const stato_almanacco& s, std::string_view nome)
{
    if (!s.ok_gradi_lat || !s.ok_primi_lat || !s.ok_gradi_long)
        return " ERRORE nei dati digitati. Le effemridi non sono state calcolate ";
    if (!s.ok_primi_long)
        return " ERRORE nei dati digitati. L'almanacco non sono state calcolate ";
    if (s.coord_vuote)
        return "Sei sicuro delle coordinate ...controlla ";
    if (s.meridiano_fuso == fuso_non_valido)
        return " ERRORE nei dati digitati. L'almanacco non sono state calcolate ";
    std::string testo = " Clicca per calcolare l'almanacco nella localita' ";
    if (nome.empty())
        testo += " (non e' stato digitato la localita')";
    else
        testo += nome;
    return testo;
}

void annulla_manuale(stato_almanacco& s)
{
    imposta_sito_predefinito(s);  // site, then zone meridian 15
    s.modo_manuale = false;
}

std::optional<std::string_view> suggerimento(std::string_view nome_controllo)
{
    struct Suggerimento {
        std::string_view controllo;
        std::string_view testo;
    };
    static constexpr Suggerimento suggerimenti[] = {
        {"Fraseleziona", ""},
        {"Label16", " digita il nome della localita' "},
        {"Text6", " Digitare il nome della localita' prescelta"},
        {"Label13",
         "Latitudine = angolo al centro della terra fra l'equatore ed il parallelo passante per punto scelto "},
        {"Text1", "Latitudine in gradi sessagesimali "},
        {"Text2", " primi   valori da 0 a 59 )"},
        {"Label17", " clicca per cambiare  da Nord a Sud oppure da Sud a Nord"},
        {"Label14",
         "Longitudine = angolo formato fra il piano del meridiano di Greenweck ed il meridiano passante per il "
         "punto scelto "},
        {"Text3", " la longitudine deve essere riferita al meridiano di Greenweck "},
        {"Text4", " primi  da 0 a 59 "},
        {"Label18", " clicca per eseguire la corretta impostazione "},
        {"Label15",
         "Senza il corretto valore del fuso orario l'almanacco NON sono esatte,per conoscerlo clicca sul bottone  "
         "\"?\""},
        {"Text5",
         " digitare il corretto valore del fuso orario dalla localita scelta, per informazioni cliccare sul "
         "bottone  \"?\""},
        {"Label19", " Cliccare per cambiare l'opzione  Orario Legale  ( Si/No )"},
        {"Label20",
         " Cliccare per cambiare l'opzione  Orario  ( Si orario legale attivato,  No orario legale disattivato "
         "(orario invernale) )"},
        {"Command4", " Visualizza la mappa mondiale dei fusi orari"},
        {"Command2",
         "annullo inserimento dei dati e l'almanacco di riferiscono a Ver Oderud Avivovuv (localita' dell'autore)"},
    };
    for (const auto& s : suggerimenti)
        if (s.controllo == nome_controllo)
            return s.testo;
    return std::nullopt;
}

}  // namespace almanacco
