// The almanac report in words: the lines the main window shows for a date at
// a site and almanacco-cli prints, made from the numbers of one run
// (numeri_rapporto, rapporto.h); the beginnings and ends of those lines, the
// status texts and the message of a day without a normal sunrise and sunset.
// Kept exactly as the program has always shown them, blanks and spelling
// included; the year table and almanacco-cli print the same texts.
#pragma once

#include <optional>
#include <string>

#include "data.h"
#include "effemeridi.h"
#include "legale.h"
#include "preciso.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

// The status line when the zone and the longitude disagree (fuso_discorde):
// the report computed as after a Yes to the main window's zone question, and
// almanacco-cli's warning.
inline constexpr const char* testo_discordanza =
    " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati";

// The message shown when the almanac method refuses a day, and the title of its box.
inline constexpr const char* messaggio_sole_rifiutato =
    "Il sole o non tramonta o non sorge nel luogo scelto  e non e' un assurdo.......pensaci ! "
    "Per continuare si deve cambiare il valore della latitudine o la data   ";
inline constexpr const char* titolo_sole_rifiutato = " almanacco";

// The summer-time notice.
inline constexpr const char* testo_orario_legale = "Orario legale (estivo) in vigore";

// What the lines of the times begin with; the clock text follows, or the
// word for an event that does not happen.
inline constexpr const char* prefisso_alba = "Alba            ";
inline constexpr const char* prefisso_mezzodi = "Mezzodi     ";
inline constexpr const char* prefisso_tramonto = "Tramonto    ";
inline constexpr const char* nessuna_alba = "nessuna";
inline constexpr const char* nessun_tramonto = "nessuno";

// After a precise time that falls on the day before or after the date: the
// clock time of that day, then these words.
inline constexpr const char* del_giorno_prima = " del giorno prima";
inline constexpr const char* del_giorno_dopo = " del giorno dopo";

// The lengths line: durate_giorno, day length, durate_notte, night length, durate_fine.
inline constexpr const char* durate_giorno = "Durata :   giorno ";
inline constexpr const char* durate_notte = ",  notte  ";
inline constexpr const char* durate_fine = "          (h:m)";

// The line about tomorrow: the beginning for a longer or shorter day, the
// minutes and seconds, then the end that belongs to that beginning.
inline constexpr const char* domani_si_allunga = "Domani il giorno si allunga di circa ";
inline constexpr const char* domani_si_allunga_fine = "     (m:s)";
inline constexpr const char* domani_si_accorcia = "Domani il giorno si accorcia di circa ";
inline constexpr const char* domani_si_accorcia_fine = "    (m:s)";

// The same change in the words of a day's description (the year window):
// the beginning, the minutes and seconds, then descrizione_fine.
inline constexpr const char* descrizione_si_allunga = "domani il giorno si allunga di ";
inline constexpr const char* descrizione_si_accorcia = "domani il giorno si accorcia di ";
inline constexpr const char* descrizione_fine = " (m:s)";

// The precise method's words for a date beyond the years where its times hold
// to the minute (ultimo_anno_al_minuto).
inline constexpr const char* avviso_anno_preciso = "Anno oltre il 3000: orari precisi incerti di alcuni minuti";

// The precise method's words for a day on which the Sun does not both rise and set.
inline constexpr const char* cielo_solo_alba = "Il sole sorge e non tramonta (comincia il giorno polare)";
inline constexpr const char* cielo_solo_tramonto = "Il sole tramonta senza essere sorto (finisce il giorno polare)";
inline constexpr const char* cielo_giorno_polare = "Il sole non tramonta (giorno polare)";
inline constexpr const char* cielo_notte_polare = "Il sole non sorge (notte polare)";

// Words for a day on which the Sun does not both rise and set; empty for a
// normal day.
std::string testo_cielo(Cielo cielo);

// A clock time of an event (sunrise, noon, sunset) as the report's lines and
// the year window's table show it. The almanac method: testo_orario. The
// precise one: "HH:MM" of the day the time falls on, followed by
// del_giorno_prima or del_giorno_dopo when that is not the date itself
// (-0.03 reads "23:58 del giorno prima", 24.18 "00:11 del giorno dopo").
std::string testo_evento(Metodo metodo, float ore);

// The change towards tomorrow as a day's description says it:
// "domani il giorno si allunga di MM:SS (m:s)", or "si accorcia" for a
// difference of zero or more.
std::string descrizione_variazione(float differenza);

// The lines of one run, with the numbers they were made from. A text is
// present only when the run wrote it: a part left empty (nullopt) stays on
// screen as an earlier run left it.
struct Rapporto {
    EsitoRapporto esito = EsitoRapporto::completato;

    std::optional<std::string> data;           // "dd/mm/yyyy"
    std::optional<std::string> alba;           // "Alba            HH:MM"
    std::optional<std::string> mezzodi;        // "Mezzodi     HH:MM"
    std::optional<std::string> tramonto;       // "Tramonto    HH:MM"
    std::optional<std::string> durate;         // day and night lengths
    std::optional<std::string> orario_legale;  // the summer-time notice, or the empty text
    std::optional<std::string> variazione;     // how tomorrow's length changes
    std::optional<std::string> stato;          // the status line
    std::optional<std::string> cielo;          // precise method: the Sun does not both rise and set
    std::optional<std::string> avviso;         // precise method: a year beyond ultimo_anno_al_minuto

    std::optional<TempiGiorno> tempi;  // present once the day's times are known
    std::optional<float> differenza;   // day length minus tomorrow's, hours; only in a completed run
};

// The lines of the run `n` of `data` at `sito` by `metodo`: the date; when
// zone and longitude disagree (fuso_discorde) testo_discordanza on the status
// line, the report having been computed as after a Yes to the zone question;
// the times, lengths and summer-time notice once the day's times are known,
// tomorrow's change in a completed run. The almanac method refuses a day
// without a normal sunrise and sunset (esito giorno_rifiutato or
// giorno_seguente_rifiutato, with the lines written up to there; the caller
// shows messaggio_sole_rifiutato); the precise one says it in words (`cielo`).
Rapporto righe_rapporto(const NumeriRapporto& n, const Sito& sito, const Data& data, Metodo metodo);

// One run of the report (numeri_rapporto) and its lines (righe_rapporto).
Rapporto rapporto_almanacco(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                            const Effemeridi& tabelle, const StoriaLegale& storia,
                            const EventiSole* eventi = nullptr);

// The line of the day's words as the window shows it: `cielo`, then
// `avviso` after " - "; nothing when the run wrote neither.
std::optional<std::string> riga_cielo(const Rapporto& r);

}  // namespace almanacco
