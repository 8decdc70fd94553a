// Rules of the town panel: picking a town of the gazetteer (its
// degrees.minutes pair becomes the site), opening, confirming and closing the
// panel. No toolkit here: the functions write the panel's own record and
// return what the panel has to show; the panel applies it and hands the site
// it holds to the main window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messaggio.h"
#include "paesi.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

// Degrees.minutes notation to (gradi, primi, 0): the integer part, then the
// two decimals rounded to the nearest minute from the single-precision value
// (45.20 is stored a little above 45.2; the rounding absorbs that).
Sessagesimale da_gradi_primi(float valore);

// A town picked is computed with summer time where the date has it.
inline constexpr OpzioneLegale legale_dei_paesi = OpzioneLegale::si;

// The town panel's own record.
struct StatoPaesi {
    Sito sito = sito_predefinito;  // the site as the panel has set it: the town picked, or the default
    bool modo_paese = false;       // from the opening of the panel to its closing
};

// The site of the town at list position `indice` (coord_paesi entry indice + 1),
// zone +1 (meridian 15). A position outside the table leaves the site alone
// and returns false.
bool scegli_paese(StatoPaesi& s, const Paesi& paesi, int indice);

// Opening the panel: town mode on (the main window turns the manual panel's off).
void apri_paesi(StatoPaesi& s);

// What the confirmation decided. The panel applies it in this order:
//   1. when `scelto`, the town's name goes to the place-name box, summer time on;
//   2. show `messaggio`, if any;
//   3. write `stato` to the status line, if any;
//   4. when `calcola`, run the report for the town: twice, the caption and the
//      status line naming the town in between.
struct EsitoConfermaPaese {
    bool scelto = false;
    std::optional<Messaggio> messaggio;
    std::optional<std::string> stato;
    bool calcola = false;
};

// The confirmation of the town at list position `indice`, the one the list
// shows as selected (-1 for none): the town becomes the site as a pick makes
// it, and town mode stays on. With none selected nothing computes: a message
// and the same text on the status line.
EsitoConfermaPaese conferma_paese(StatoPaesi& s, const Paesi& paesi, int indice);

// The same, knowing the text of the list's field: with none selected, when
// that text is a name the user typed, the status line goes on after the usual
// words with the list's names close to it, as almanacco-cli suggests them:
// `Non e' stato selezionato nessun paese (forse "CANTÙ", "CANZO" o "CENTO"?)`;
// when that text is a town of the list, found as almanacco-cli's --paese finds
// it (case, accents written apart, typographic apostrophes), the status line
// names the town and says how to pick it (Enter in the field, or the list).
// The message box keeps its words.
EsitoConfermaPaese conferma_paese(StatoPaesi& s, const Paesi& paesi, int indice, std::string_view scritto);

// Closing the town panel: town mode off, the default site (the zone meridian
// is already 15 while the panel is open).
void annulla_paesi(StatoPaesi& s);

}  // namespace almanacco
