// The gazetteer of Italian towns: the built-in table data/paesi.txt and its loader.
//
// The table is cp1252 text, one byte a character: records " NAME ,LAT, LON",
// each followed by "|", then a trailer (CR LF NUL NUL) after the last "|".
// Latitude and longitude are in degrees.minutes notation (45.20 is 45 deg 20').
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace almanacco {

// A gazetteer entry: latitude and longitude in degrees.minutes notation
// (45.20 is 45 deg 20'), single precision, longitude as an absolute value.
struct CoordPaese {
    float lat = 0.0f;
    float lon = 0.0f;
};

inline constexpr int max_paesi = 4600;

// The bytes of data/paesi.txt, built into the program.
std::string_view testo_paesi();

// cp1252 bytes to UTF-8, one byte a character. The five bytes that cp1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control
// characters of the same value, as the Windows conversion does, so that no
// byte is lost. NUL stays NUL.
std::string cp1252_a_utf8(std::string_view byte);

// Loads the gazetteer text: the records from the first one to the last before
// the trailer (the text after the last "|", which is never read). For the k-th
// record loaded (k from 0) the name, without its leading and trailing blanks
// and converted to UTF-8, becomes element k of the result, and coord[k + 1]
// gets the latitude as read and the absolute value of the longitude, in
// single precision. coord[0] is never written, nor any entry past the last
// town. A record with fewer than three fields is skipped (neither listed nor
// stored); a field after the third is ignored; after max_paesi towns the
// loading stops. An empty text loads nothing.
std::vector<std::string> carica_paesi(std::string_view testo,
                                      std::array<CoordPaese, max_paesi + 1>& coord);

// The gazetteer as loaded: the towns' names in list order and their
// coordinates. Read-only once made; cheap to move.
class Paesi {
public:
    // Loads `testo` as carica_paesi does.
    explicit Paesi(std::string_view testo);
    // Names and coordinates as given; coord_paesi is as long as `coord`.
    Paesi(std::vector<std::string> nomi, std::vector<CoordPaese> coord);

    // The names, list position k for the town of coord_paesi entry k + 1.
    const std::vector<std::string>& nomi() const { return nomi_; }
    // Entry `indice` of coord_paesi, 0 to max_paesi: entry 0 and those past
    // the last town hold 0, 0. None outside the table.
    std::optional<CoordPaese> coord_paesi(int indice) const;

private:
    std::vector<std::string> nomi_;
    std::vector<CoordPaese> coord_;  // max_paesi + 1 entries
};

}  // namespace almanacco
