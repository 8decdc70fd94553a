// The gazetteer of Italian towns: the built-in table data/paesi.txt and its loader.
//
// The table is cp1252 text, one byte a character: records " NAME ,LAT, LON",
// each followed by "|", then a trailer (CR LF NUL NUL) after the last "|".
// Latitude and longitude are in degrees.minutes notation (45.20 is 45 deg 20').
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "stato.h"

namespace almanacco {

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

}  // namespace almanacco
