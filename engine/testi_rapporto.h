// What the almanac report writes and asks: the beginnings and ends of its
// lines, the status texts, the zone question and the message of a day without
// a normal sunrise and sunset. Kept exactly as the program has always shown
// them, blanks and spelling included; the year table and almanacco-cli print
// the same texts.
#pragma once

namespace almanacco {

// The status line when the zone and the longitude disagree; after a No to the
// zone question.
inline constexpr const char* testo_discordanza =
    " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati";
inline constexpr const char* testo_controlla_fuso = " controllare il valore del fuso oratio o della longitudine";

// The zone question (Yes/No) and its title.
inline constexpr const char* domanda_fuso = "Sei sicuro del valore del fuso orario o della longitudine ? ";
inline constexpr const char* titolo_domanda_fuso = "Fuso orario  & Longitudine ";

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

}  // namespace almanacco
