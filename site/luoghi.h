// The places of the world: the built-in list data/luoghi.txt, read when first
// needed, and the search that finds places as the user types their name.
//
// The list is UTF-8 text, lines ending in LF, fields separated by TAB, in three
// blocks separated by an empty line:
//   1. countries: "CC<TAB>Italian name" (CC the ISO 3166-1 alpha-2 code);
//   2. time zones: one name of the tz database a line; a place gives its zone
//      as the line's number in this block, from 0;
//   3. places: "name<TAB>CC<TAB>zone<TAB>lat<TAB>lon<TAB>population", latitude
//      and longitude in degrees, north and east positive; population 0 where
//      it is not known.
// A line that does not read as its block wants (a missing field, an unknown
// country or zone number, a number out of range) is left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sito.h"

namespace almanacco {

// The bytes of data/luoghi.txt as built into the program: gzip-compressed.
std::string_view testo_luoghi_compresso();

// The text of data/luoghi.txt, inflated from the built-in bytes; empty if they
// do not inflate (which a build's own bytes always do).
std::string testo_luoghi();

// A name folded for searching, as UTF-8: lower case; the accents and other
// marks of Latin letters left out, and the letters that have no base letter
// written as people type them without a foreign keyboard (ß ss, æ ae, ø o,
// ł l, đ d, þ th...); typographic apostrophes and the grave and acute signs
// read as ' (as the Italian towns' names are folded); hyphens read as blanks,
// full stops left out, blanks at the start left out and runs of blanks made
// one. A blank at the end stays: "san " is the word San and not the start of
// Sandakan. Bytes that are not UTF-8 are read as Latin-1.
std::string piega_per_cercare(std::string_view testo);

// A place of the list. The texts stay valid as long as the list does.
struct Luogo {
    std::string_view nome;       // as GeoNames gives it, UTF-8
    std::string_view paese;      // ISO 3166-1 alpha-2 code
    std::string_view nome_paese; // the country's Italian name
    std::string_view zona;       // name in the tz database
    double lat = 0.0;            // degrees, north positive
    double lon = 0.0;            // degrees, east positive
    std::int64_t popolazione = 0;
};

// How a place's name matches what was typed, best first.
enum class Corrispondenza {
    nome_intero,  // the whole name
    inizio,       // the start of the name
    parola,       // the start of a later word of the name ("York" in "New York City")
};

struct Trovato {
    std::size_t indice;  // position in the list
    Corrispondenza come;
};

// The places, most populous first; places of equal population in the order of
// their folded names, then of their names' bytes, then of their country codes,
// then as the text gives them. Read-only once made; not moved, as the places'
// texts are views of its own copy of the text.
class Luoghi {
public:
    explicit Luoghi(std::string testo);
    Luoghi(const Luoghi&) = delete;
    Luoghi& operator=(const Luoghi&) = delete;

    std::size_t size() const { return voci_.size(); }
    // The place at `indice`; std::out_of_range from size() on.
    Luogo operator[](std::size_t indice) const;

    // The zones of the list's second block, in its order.
    const std::vector<std::string_view>& zone() const { return zone_; }

    // The Italian name of the country `codice` (upper case), empty if unknown.
    std::string_view nome_paese(std::string_view codice) const;

    // The places whose folded name matches the folded `scritto`: first those
    // named exactly so, then those whose name begins with it, then those with a
    // later word that begins with it; each group most populous first, in list
    // order, and at most `massimo` of each group. After the last comma, a
    // country narrows the search ("Paris, US"): its code, or the beginning of
    // a word of its Italian name ("Paris, stati"); text after the comma that
    // names no country is part of the place's name, as some names hold commas.
    // Nothing is found for a text without letters or digits.
    std::vector<Trovato> cerca(std::string_view scritto,
                               std::size_t massimo = std::numeric_limits<std::size_t>::max()) const;

private:
    struct Paese {
        std::string_view codice;
        std::string_view nome;
        std::string piegato;  // folded Italian name
    };
    struct Voce {
        std::string_view nome;
        std::uint32_t inizio_piegato;  // the folded name in piegati_
        std::uint32_t fine_piegato;
        std::uint16_t paese;
        std::uint16_t zona;
        double lat;
        double lon;
        std::int64_t popolazione;
    };

    std::string_view piegato(const Voce& voce) const;
    // The countries that `filtro` (folded) names, one flag each; empty if none.
    std::vector<bool> paesi_nominati(std::string_view filtro) const;

    std::string testo_;
    std::vector<Paese> paesi_;
    std::vector<std::string_view> zone_;
    std::vector<Voce> voci_;
    std::string piegati_;
};

// Degrees as gradi, primi, secondi to the nearest second, every part signed.
Sessagesimale sessagesimale_al_secondo(double gradi);

// The site of a place: its coordinates to the second and its zone
// (storia_della_zona); the whole hours nearest its longitude as the zone
// meridian, the clock it keeps while the zone's file cannot be read.
Sito sito_del_luogo(const Luogo& luogo);

// The zone that holds at a point, as the places of the list around it say:
// the zone of the nearest place within `raggio_km`, unless the few nearest
// places within that distance (up to `quanti`) give another zone more often,
// which then wins; none when no place lies within `raggio_km` (open sea, a
// desert) or the list is empty. Near a border the nearest towns may lie on
// the other side: the answer is the list's, not a map's.
struct ZonaVicina {
    std::string_view zona;
    std::size_t luogo;     // the nearest place of that zone, position in the list
    double distanza_km;    // its distance
};
std::optional<ZonaVicina> zona_vicina(const Luoghi& luoghi, double lat, double lon, double raggio_km = 50.0,
                                      std::size_t quanti = 5);

// The built-in list, read from data/luoghi.txt on the first call (from any
// thread) and kept for the rest of the run.
const Luoghi& luoghi_del_mondo();

}  // namespace almanacco
