// The site the program opens with, as the settings file holds it: a town of
// the list, a site typed into the manual panel (its name, coordinates, zone
// box, summer-time option and the zone of the database it was given, if
// any) or a place of the world list (its name, coordinates and zone), and the
// switch "Calcolo preciso". The file is an
// INI text of one group, [luogo_iniziale], one "chiave=valore" line for each
// value, written as QSettings writes and reads texts (quotes, backslash
// escapes, UTF-8). No toolkit and no file here: bytes in, bytes out; the
// windows find, read and write the file (ui/principale/luogo_ricordato.h).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace almanacco {

struct LuogoRicordato {
    enum class Tipo { paese, manuale, mondo };
    Tipo tipo = Tipo::manuale;
    std::string nome;  // the town, the place's name as typed (may be empty), or the world place's; UTF-8
    // The manual panel's boxes and switches, as typed.
    std::string lat_gradi, lat_primi, long_gradi, long_primi, fuso;
    bool sud = false, ovest = false;
    bool legale = true;    // "Si"
    // The zone of the database (nome_zona_valido): the one a manual site was
    // given (empty: none, as in the files of earlier versions), or a world
    // place's own.
    std::string zona;
    // A world place's latitude and longitude, decimal degrees, north and east
    // positive, as the list gives them.
    double lat = 0, lon = 0;
    bool preciso = false;  // the switch "Calcolo preciso"
    bool operator==(const LuogoRicordato&) const = default;
};

// The longest text kept for a name or a box, in characters: longer ones are
// not a site of ours.
inline constexpr size_t lunghezza_massima = 200;

// The largest settings file read: anything longer is not ours, and is not
// read at all. What the program writes stays far below it (see the .cpp).
inline constexpr size_t dimensione_massima_impostazioni = 16 * 1024;

// Whether a town of that name (exactly, as the list spells it) is in the list.
using PaeseEsiste = std::function<bool(std::string_view nome)>;

// Characters in a UTF-8 text; none when the bytes are not UTF-8.
std::optional<size_t> caratteri_utf8(std::string_view testo);

// True when the manual panel would take the boxes as they are, each on its own
// and all together at a confirmation, and the name is a text of at most
// lunghezza_massima characters.
bool campi_accettati(const LuogoRicordato& l);

// True when the site can be written and read back as it is: a town's name, or
// a manual site's boxes and name, that the checks of leggi_luogo take.
bool ricordabile(const LuogoRicordato& l, const PaeseEsiste& paese_esiste);

// The values of the text, by key, when the whole text is the group
// [luogo_iniziale] written as this program writes it: UTF-8, no longer than
// dimensione_massima_impostazioni, blank lines aside nothing but the group's
// heading and its known keys, each at most once, each value a single text
// (quoted or not, with QSettings' escapes). None for anything else: another
// group, a comment, a list, a value of another kind ("@Variant(...)"), a
// stray quote or escape.
std::optional<std::map<std::string, std::string>> leggi_gruppo(std::string_view testo);

// The site the text holds, when leggi_gruppo takes it and every value is of
// the right kind and within its limits: the keys of its kind and no other; a
// town only when `paese_esiste` knows it; a manual site only when
// campi_accettati. An empty text holds none.
std::optional<LuogoRicordato> leggi_luogo(std::string_view testo, const PaeseEsiste& paese_esiste);

// The text of the settings file that holds the site, for a site that is
// ricordabile; leggi_luogo reads it back equal.
std::string testo_luogo(const LuogoRicordato& l);

}  // namespace almanacco
