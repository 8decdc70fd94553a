// The almanac state: the one record that the computation and the two site
// panels share. The desktop program keeps one for the whole run; the
// command-line tool builds one per invocation.
#pragma once

#include <array>
#include <cstdint>

#include "data.h"

namespace almanacco {

// Latitude or longitude as gradi, primi, secondi (signed 16-bit each). North and
// east positive; a southern or western angle has all its non-zero parts negative.
using Sessagesimale = std::array<int16_t, 3>;

// A gazetteer entry: latitude and longitude in degrees.minutes notation
// (45.20 is 45 deg 20'), single precision, longitude as an absolute value.
struct CoordPaese {
    float lat = 0.0f;
    float lon = 0.0f;
};

inline constexpr int giorni_tabella = 365;
inline constexpr int max_paesi = 4600;

// The default site: 45 deg 24' N, 9 deg 15' E, zone +1.
inline constexpr Sessagesimale lat_predefinita{45, 24, 0};
inline constexpr Sessagesimale long_predefinita{9, 15, 0};
inline constexpr double meridiano_predefinito = 15.0;

// Zone meridian that marks a zone entry the manual panel refused: no multiple of 15.
inline constexpr double fuso_non_valido = 13.0;

struct stato_almanacco {
    Data data_scelta{};
    bool modo_manuale = false;
    bool modo_paese = false;
    Sessagesimale sito_lat{};
    Sessagesimale sito_long{};
    double lat_decimale = 0.0;     // degrees, north positive
    double correzione_long = 0.0;  // hours, positive west of the zone meridian
    double meridiano_fuso = 0.0;   // degrees east: zone hours x 15, or 13
    std::array<float, giorni_tabella> tab_decl{};  // degrees, index 0 = 1 January
    std::array<float, giorni_tabella> tab_tm12{};  // decimal hours of true noon, local mean time
    std::array<CoordPaese, max_paesi + 1> coord_paesi{};  // entry 0 never filled
    bool ok_gradi_lat = false;
    bool ok_primi_lat = false;
    bool ok_gradi_long = false;
    bool ok_primi_long = false;
    bool coord_vuote = false;
};

// The default site and its zone meridian.
void imposta_sito_predefinito(stato_almanacco& s);

}  // namespace almanacco
