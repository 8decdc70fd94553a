// What the manual site-entry panel says to the user: its message boxes, its
// status-line texts, its hover hints and the caption of a computed site. Kept
// exactly as the program has always shown them, blanks and spelling included.
#pragma once

#include <array>
#include <string_view>

#include "messaggio.h"

namespace almanacco::testi {

// The change check of a coordinate box: a value beyond its limit.
inline constexpr Messaggio gradi_lat_oltre{
    " il valore della latitudine non e' previsto ( UGUALE O SUPERIORE    AL circolo polare) al di sopra del quale "
    "il sole sorge e tramonta ogni sei mesi",
    "CONTROLLO SULLA LATITUDINE", Icona::domanda};
inline constexpr Messaggio primi_oltre{"i primi sono errari  ( > 59 )", " Errore", Icona::domanda};
inline constexpr Messaggio gradi_long_oltre{" la longittudine e' errata.......", "LOBGITUDINE", Icona::critica};
inline constexpr std::string_view stato_gradi_lat_oltre = " ERRORE   latitudine > 90 gradi ......";
inline constexpr std::string_view stato_gradi_long_oltre =
    " ERRORE  la longitudine supera 180 gradi ........correggere prego ";

// The change check of a box: a text that is no number of the box (pasted).
inline constexpr Messaggio gradi_lat_non_numero{
    " la latitudine si scrive in gradi interi, con le sole cifre ( da 0 a 90 )", "CONTROLLO SULLA LATITUDINE",
    Icona::domanda};
inline constexpr Messaggio primi_non_numero{" i primi si scrivono con le sole cifre ( da 0 a 59 )", " Errore",
                                            Icona::domanda};
inline constexpr Messaggio gradi_long_non_numero{
    " la longitudine si scrive in gradi interi, con le sole cifre ( da 0 a 180 )", "CONTROLLO SULLA LONGITUDINE",
    Icona::critica};
inline constexpr Messaggio fuso_non_numero{
    " il fuso orario si scrive in ore intere, con le sole cifre e il segno + o - ( da -12 a +12 )", "",
    Icona::nessuna};

// The change check of the zone box: beyond 12 hours.
inline constexpr Messaggio fuso_oltre{"errore nel fuso oraririo", "", Icona::nessuna};

// The change check of the name box: emptied.
inline constexpr std::string_view stato_nome_vuoto = " nessu nome di localita' e stato digitato";

// The confirmation with both degree boxes empty.
inline constexpr Messaggio coordinate_vuote{"Sei sicuro del valore delle coordinate ????", "CONTROLLO COORDINATE",
                                            Icona::critica};
inline constexpr std::string_view stato_coordinate_vuote = " Probabile ERRORE  controlla le coordinate  ";

// The confirmation refused by a box, in the order the boxes are tested; each
// shown without a title.
inline constexpr std::string_view conferma_gradi_lat = " errore gradi della latitudine";
inline constexpr std::string_view conferma_primi_lat = " errore primi latitudine";
inline constexpr std::string_view conferma_gradi_long = " errore gradi longitudine";
inline constexpr std::string_view conferma_primi_long = " errore primi longitudine";
inline constexpr std::string_view conferma_fuso =
    " errore fuso (per L'italia digitare 1 ) o clicca sul bottone \"?\" ";

// The caption of a computed site: prima_del_nome, the name, prima_della_data,
// the date.
inline constexpr std::string_view didascalia_prima_del_nome = "almanacco del sole  a ";
inline constexpr std::string_view didascalia_prima_della_data = " nel giorno ";

// Where a caption or a hint names the place and the name box is empty.
inline constexpr std::string_view nome_mancante = " (non e' stato digitato la localita')";

// The confirm button's hover hint.
inline constexpr std::string_view conferma_errore_effemeridi =
    " ERRORE nei dati digitati. Le effemridi non sono state calcolate ";
inline constexpr std::string_view conferma_errore_almanacco =
    " ERRORE nei dati digitati. L'almanacco non sono state calcolate ";
inline constexpr std::string_view conferma_coordinate_vuote = "Sei sicuro delle coordinate ...controlla ";
inline constexpr std::string_view conferma_calcola = " Clicca per calcolare l'almanacco nella localita' ";

// The fixed hover hints of the panel, by control name; the panel's own
// background clears the status line.
struct SuggerimentoControllo {
    std::string_view controllo;
    std::string_view testo;
};

inline constexpr std::array<SuggerimentoControllo, 17> suggerimenti_manuale{{
    {"Fraseleziona", ""},
    {"Label16", " digita il nome della localita' "},
    {"Text6", " Digitare il nome della localita' prescelta"},
    {"Label13", "Latitudine = angolo al centro della terra fra l'equatore ed il parallelo passante per punto scelto "},
    {"Text1", "Latitudine in gradi sessagesimali "},
    {"Text2", " primi   valori da 0 a 59 )"},
    {"Label17", " clicca per cambiare  da Nord a Sud oppure da Sud a Nord"},
    {"Label14",
     "Longitudine = angolo formato fra il piano del meridiano di Greenweck ed il meridiano passante per il punto "
     "scelto "},
    {"Text3", " la longitudine deve essere riferita al meridiano di Greenweck "},
    {"Text4", " primi  da 0 a 59 "},
    {"Label18", " clicca per eseguire la corretta impostazione "},
    {"Label15",
     "Senza il corretto valore del fuso orario l'almanacco NON sono esatte,per conoscerlo clicca sul bottone  "
     "\"?\""},
    {"Text5",
     " digitare il corretto valore del fuso orario dalla localita scelta, per informazioni cliccare sul bottone  "
     "\"?\""},
    {"Label19", " Cliccare per cambiare l'opzione  Orario Legale  ( Si/No )"},
    {"Label20",
     " Cliccare per cambiare l'opzione  Orario  ( Si orario legale attivato,  No orario legale disattivato "
     "(orario invernale) )"},
    {"Command4", " Visualizza la mappa mondiale dei fusi orari"},
    {"Command2",
     "annullo inserimento dei dati e l'almanacco di riferiscono a Ver Oderud Avivovuv (localita' dell'autore)"},
}};

}  // namespace almanacco::testi
