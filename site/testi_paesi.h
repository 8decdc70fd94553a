// What the town panel says to the user: the invitation on its background, the
// confirmation without a town, the closing and the coordinates of a town on
// the right button. Kept exactly as the program has always shown them, blanks
// and spelling included.
#pragma once

#include <string_view>

#include "messaggio.h"

namespace almanacco::testi {

// The panel's tooltip while no town has been picked since it was last reset.
inline constexpr std::string_view invito_paesi = "selezionare un Paese d' Italia (con abitanti > di 5000 )";

// What the list's field shows before any pick.
inline constexpr std::string_view campo_paesi_iniziale = "Selezione un paese";

// The confirmation with no town selected: this box, then the same text on the
// status line.
inline constexpr Messaggio nessun_paese{"Non e' stato selezionato nessun paese ", "DataBase Paesi italaini",
                                        Icona::domanda};

// After the confirmation without a town, when the field holds the name of a
// town of the list written in full: the status line goes on after the usual
// words with the town's name between these two parts, saying how to pick it.
inline constexpr std::string_view paese_scritto_prima = "(\"";
inline constexpr std::string_view paese_scritto_dopo =
    "\": sceglierlo con Invio o dall'elenco, poi Conferma)";

// The status line when the panel closes, or the pointer is on its close button.
inline constexpr std::string_view annullo_paesi = "Annullo selezione paesi italiani ";

// The right-button tooltip: the field's text, then these parts around the
// town's two numbers.
inline constexpr std::string_view coordinate_prima_lat = "   Latitudine  ";
inline constexpr std::string_view coordinate_prima_long = "  Longitudine  ";
inline constexpr std::string_view coordinate_fine = "  (gradi,primi)";

}  // namespace almanacco::testi
