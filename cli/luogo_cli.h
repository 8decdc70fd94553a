// The sites of almanacco-cli's --zona and --luogo: a zone of the tz database
// for typed coordinates, or a place of the world list with its own zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sito.h"

namespace almanacco {

// What went wrong, as the message of bad input says it.
struct ZonaErrata {
    std::string messaggio;
};

// Gives `sito` the zone `nome`: a name of the form nome_zona_valido (legale.h)
// that the system's database holds or the world list names (so that an
// unreadable database still takes a listed zone, with the whole-hour clock).
// The whole hours nearest the site's longitude become its zone meridian, the
// clock it keeps while the zone's file cannot be read. An error for a name of
// another form, or one neither knows, with up to three listed zones close to it.
std::optional<ZonaErrata> assegna_zona(Sito& sito, std::string_view nome);

// A place of the world list picked by name.
struct LuogoDellaRiga {
    Sito sito;                       // its coordinates (to the second) and zone
    std::string nome;                // as the list gives it
    std::string paese;               // ISO 3166-1 alpha-2 code
    std::string zona;                // its zone's name
    std::vector<std::string> altri;  // other places of that name: "Name, CC (country, zone, inhabitants)"
    std::size_t altri_non_mostrati = 0;
};

// The most populous place named `cercato` (folded as the world list's search
// folds it; "Name, CC" or "Name, country" narrows it to one country), or an
// error with up to three names close to it. `altri` lists at most ten others.
std::variant<LuogoDellaRiga, ZonaErrata> scegli_luogo(std::string_view cercato);

// "+05:30": an offset east of Greenwich in seconds, to the minute.
std::string testo_scarto(int secondi);

}  // namespace almanacco
