// The almanac's events over a span of days, as a calendar file holds them:
// sunrise, true noon and sunset on the report's clock and by its method, the
// twilights and the blue and golden hours (always precise), the Moon's
// principal phases; and the clock's VTIMEZONE. No Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendario_ics.h"
#include "data.h"
#include "legale.h"
#include "orario.h"
#include "rapporto.h"
#include "sito.h"

namespace almanacco {

// Which events: the names of almanacco-cli --eventi, in this order.
enum class TipoEventoCalendario { alba, tramonto, mezzodi, crepuscoli, ora_doro, ora_blu, fasi_lunari };
inline constexpr const char* nomi_eventi_calendario[] = {"alba",    "tramonto", "mezzodi",    "crepuscoli",
                                                         "ora_doro", "ora_blu", "fasi_lunari"};

struct SceltaCalendario {
    Sito sito = sito_predefinito;
    std::string luogo;  // the place's name as the summaries and LOCATION give it
    std::string zona;   // the name of the site's zone of the database, when it has one
    Data dal;           // first day
    Data al;            // last day, included
    OpzioneLegale legale = OpzioneLegale::si;
    Metodo metodo = Metodo::almanacco;
    std::vector<TipoEventoCalendario> eventi{TipoEventoCalendario::alba, TipoEventoCalendario::tramonto};
};

// The most days one file may span: ten years.
inline constexpr long giorni_massimi_calendario = 3653;

// The events of the span in order of days, a day's in order of time; a day
// without an event has none (never a time that did not happen).
std::vector<EventoCalendario> eventi_calendario(const SceltaCalendario& s, const StoriaLegale& storia);

// The clock of the events: Europe/Rome where Italy's summer time is applied on
// zone +1 (an Italian town, the default site, a typed site of zone +1), a zone
// of the program's own with the same changes on another whole-hour zone, a
// fixed offset without summer time.
FusoCalendario fuso_calendario(const SceltaCalendario& s, const StoriaLegale& storia);

// The whole iCalendar file; `timbro` as calendario_ics takes it.
std::string file_calendario(const SceltaCalendario& s, const StoriaLegale& storia, std::optional<int> avviso_minuti,
                            const std::string& timbro);

// A town's name as a calendar shows it: the list's capitals in Italian title
// case ("SAN DONATO MILANESE" "San Donato Milanese", "REGGIO NELL'EMILIA"
// "Reggio nell'Emilia", "CANTÙ" "Cantù").
std::string nome_in_minuscolo(const std::string& nome);

}  // namespace almanacco
