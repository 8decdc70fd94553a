// Rules of the manual site-entry panel: which keys its boxes take, what each
// change of a box decides, the three switches, confirmation and cancel, and the
// panel's status-line hints. No toolkit here: the functions read texts, write
// the panel's own record and return what the panel has to show; the panel
// applies it and hands the site it holds to the main window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data.h"
#include "messaggio.h"
#include "sito.h"

namespace almanacco {

// The panel's entry boxes, by control name: latitude degrees and minutes,
// longitude degrees and minutes, time zone in hours, place name.
enum class Casella { Text1, Text2, Text3, Text4, Text5, Text6 };

// The hemisphere switches: the sign of the latitude and of the longitude.
enum class NordSud { nord, sud };
enum class EstOvest { est, ovest };

// The manual panel's own record, start-up values as given.
struct StatoManuale {
    // The site as the panel has set it: the zone box's meridian (the zone
    // rule) at every change of the box, latitude and longitude at each
    // confirmation; the default site after a cancel.
    Sito sito = sito_predefinito;
    bool modo_manuale = false;  // from the opening of the panel to its cancel
    // The coordinate boxes hold accepted values: Text1..Text4.
    bool ok_gradi_lat = true;
    bool ok_primi_lat = true;
    bool ok_gradi_long = true;
    bool ok_primi_long = true;
    bool coord_vuote = false;  // the last confirmation found both degree boxes empty
};

// Key filter of a box, on the character code of the key: false means the
// keystroke is discarded. Text1..Text4 take backspace (8) and the digits;
// Text5 also "+", "-", "/" and ":"; Text6 takes everything.
bool tasto_accettato(Casella c, int codice);

// What a change of a box's text decided. The panel applies it in this order:
//   1. Text1..Text5: paint the box in the normal colour (Text6 keeps its colour);
//   2. show `messaggio`, if any;
//   3. write `stato` to the status line Label8, if any;
//   4. give the focus to the box when `fuoco`;
//   5. paint the box in the error colour when `errore`.
struct EsitoCambio {
    std::optional<Messaggio> messaggio;
    std::optional<std::string> stato;
    bool fuoco = false;
    bool errore = false;
};

// The change check of a box, run after every change of its text (typed, pasted
// or set by the program). A text of Text1..Text5 with a character that the
// box's key filter would have discarded (pasted: "-95", "12abc", "4.5") is no
// number of the box: it is refused as a value beyond the limit is, with a
// message of its own. Writes into `s` what the box decides:
//   Text1..Text4: the box's flag (ok_gradi_lat, ok_primi_lat, ok_gradi_long,
//                 ok_primi_long), false for no number of the box or when the
//                 numeric reading of the text is greater than 90, 59, 180, 59
//                 respectively;
//   Text5:        sito.meridiano_fuso by the zone rule (see regola_fuso);
//   Text6:        nothing (an exactly empty name only writes the status line).
EsitoCambio cambia_testo(StatoManuale& s, Casella c, std::string_view testo);

// The zone rule: the zone meridian in degrees east for a zone box text, that is
// the numeric reading z x 15, or fuso_non_valido (13) when |z| > 12 or the text
// is no number of the box. Used by the change check, the lost focus of Text5
// (silently) and the confirmation.
double regola_fuso(std::string_view testo);

// Opening the panel: manual mode on (the main window turns the town panel's off).
void apri_manuale(StatoManuale& s);

// The panel's texts that the confirmation reads.
struct TestiPannello {
    std::string text1, text2, text3, text4, text5;  // the entry boxes
    NordSud label17 = NordSud::nord;                // the switches
    EstOvest label18 = EstOvest::est;
};

struct EsitoConferma {
    enum class Tipo {
        coordinate_vuote,  // Text1 and Text3 both empty: message and status line, nothing else
        casella_errata,    // a box failed its test: message, then focus to `fuoco`
        calcola,           // every test passed: run the report, then set didascalia_conferma
    };
    Tipo tipo = Tipo::calcola;
    std::optional<Messaggio> messaggio;  // shown first
    std::optional<std::string> stato;    // then written to Label8
    std::optional<Casella> fuoco;        // then this box takes the focus
};

// The confirmation of the panel, up to the decision to compute. Writes
// sito.meridiano_fuso (zone rule), modo_manuale, coord_vuote and, unless both
// degree boxes are empty, sito.sito_lat and sito.sito_long (secondi 0; degrees
// and minutes negated for the south or the west). Then checks the four
// flags and the zone, in the order latitude degrees, latitude minutes, longitude
// degrees, longitude minutes, zone; the first failure is the answer. A site value
// beyond 16 bits saturates; its box's flag is false then, so nothing computes
// with it.
EsitoConferma conferma_manuale(StatoManuale& s, const TestiPannello& t);

// The main window's caption after a computed confirmation:
// "almanacco del sole  a <nome> nel giorno dd/mm/yyyy".
std::string didascalia_conferma(std::string_view nome, const Data& data);

// The confirm button's hover hint (Command1), from the four flags, coord_vuote,
// the zone meridian and the place name (Text6); the boxes are not read again.
std::string suggerimento_conferma(const StatoManuale& s, std::string_view nome);

// Cancel: the default site and zone meridian, manual mode off. The panel's
// texts, switches, flags and coord_vuote are left as they are.
void annulla_manuale(StatoManuale& s);

// The fixed hover hint of a control of the panel, by control name: the panel's
// background "Fraseleziona" (the empty text), its labels, boxes, switches and the
// buttons Command4 and Command2. No value for any other name, Command1 included
// (its hint is suggerimento_conferma).
std::optional<std::string_view> suggerimento(std::string_view nome_controllo);

}  // namespace almanacco
