// A day of the Sun in words (crepuscoli.h): the lines almanacco-cli writes
// after a day's report and the columns it adds to the year's table, the rows
// and notes of the day window's table, a time of another day, numbers with the
// decimal comma. Made once for both: the window turns them into its widgets'
// texts (UTF-8), the tool writes them as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "crepuscoli.h"
#include "orario.h"

namespace almanacco {

// Who reads a number. The windows write numbers in the Italian form of Qt's
// locale, which they have always used: "." between thousands ("1.909,86"), a
// value exactly halfway rounded away from zero, a negative value that rounds
// to zero with its sign ("-0,0"). almanacco-cli writes them for scripts and
// spreadsheets too: no separator of thousands, halfway to the even digit (the
// C library's), no sign on a value that rounds to zero ("0,0").
enum class Lettore { terminale, finestra };

// `valore` with `cifre` decimals after a decimal comma; "nan", "inf", "-inf"
// for a value that is no finite number.
std::string decimale(double valore, int cifre, Lettore lettore);

// Degrees: one decimal, then "°".
std::string gradi(double valore, Lettore lettore);

// How a time of another day than the date is written. `in_parole`: "HH:MM del
// giorno prima", "HH:MM del giorno dopo", further away "HH:MM del dd/mm/yyyy"
// (almanacco-cli's lines, as the precise report's times); `con_la_data`:
// "HH:MM del dd/mm/yyyy" (the day window); `data_e_ora`: "dd/mm/yyyy HH:MM",
// which a spreadsheet reads as one instant (the year's table). A time of the
// date itself is "HH:MM" in all three.
enum class AltroGiorno { in_parole, con_la_data, data_e_ora };

// A time of the precise computation (crepuscoli.h) on the clock of the day.
std::string testo_ora(const OrologioGiorno& orologio, double ore, AltroGiorno forma);

// The names of the blue and the golden hour.
inline constexpr const char* nome_ora_blu = "Ora blu";
inline constexpr const char* nome_ora_doro = "Ora d'oro";

// A twilight's word: "civile", "nautico", "astronomico".
std::string_view nome_crepuscolo(Crepuscolo c);

// The method as the windows name it: "calcolo dell'almanacco", "calcolo preciso".
std::string_view nome_metodo(Metodo metodo);

// One row of a day's lines or table: what, and its time or words.
struct RigaGiorno {
    std::string nome;
    std::string valore;

    friend bool operator==(const RigaGiorno&, const RigaGiorno&) = default;
};

// almanacco-cli's lines after a day's report: the start of each twilight from
// the darkest, their ends back to the darkest, the blue and golden hours in
// the order of the day, the directions of sunrise and sunset, the Sun's height
// and a pole's shadow at true noon. A limit not crossed, a band that does not
// happen, in words; a time of another day in_parole.
std::vector<RigaGiorno> righe_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio);

// The day window's table: the day's events in order (eventi_ordinati), a
// sunrise or sunset that does not happen in words, the blue hours, the golden
// hours, the day's length, the directions, the noon height and the shadow; a
// time of another day con_la_data.
std::vector<RigaGiorno> righe_tabella_giorno(const GiornoSole& g, const OrologioGiorno& orologio);

// The day's kind in words, as the lines and the window's notes have it:
// testo_luce, then the twilights that lack their dawn or dusk unless the kind
// has said it already.
std::vector<std::string> note_crepuscoli(const GiornoSole& g);

// The day window's notes: note_crepuscoli, then where its times come from
// (the precise computation whatever the main window's `metodo`) and on which
// clock.
std::vector<std::string> note_giorno(const GiornoSole& g, Metodo metodo, const OrologioGiorno& orologio);

// The year table's extra columns of almanacco-cli --anno --crepuscoli: their
// names and one day's fields (empty where nothing happens; a time of another
// day data_e_ora).
const std::vector<std::string>& intestazione_crepuscoli();
std::vector<std::string> campi_crepuscoli(const GiornoSole& g, const OrologioGiorno& orologio);

// The day window's readout under the pointer: the clock time `ore` (hours of
// the day's clock, 0 to 24) and the Sun's place then.
std::string lettura_sole(double ore, const PosizioneSole& p);

}  // namespace almanacco
