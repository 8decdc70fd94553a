// A site of the almanac: latitude, longitude and zone meridian, and maybe a
// zone of the tz database, as a value.
// The window holds the current one, the command-line tool builds one per
// invocation; the report and the year take it by value or const reference
// and never write into it.
#pragma once

#include <array>
#include <cstdint>

#include "data.h"
#include "preciso.h"

namespace almanacco {

class StoriaLegale;

// Latitude or longitude as gradi, primi, secondi (signed 16-bit each). North and
// east positive; a southern or western angle has all its non-zero parts negative.
using Sessagesimale = std::array<int16_t, 3>;

// Zone meridian that marks a zone entry the manual panel refused: no multiple of 15.
inline constexpr double fuso_non_valido = 13.0;

struct Sito {
    Sessagesimale sito_lat{};     // north positive
    Sessagesimale sito_long{};    // east positive
    double meridiano_fuso = 0.0;  // degrees east: zone hours x 15, or fuso_non_valido
    // The zone of the tz database whose clock the site keeps (storia_della_zona,
    // legale.h); none: meridiano_fuso and Italy's summer time. While the zone's
    // file cannot be read the site keeps meridiano_fuso and Italy's rule, as
    // one without a zone.
    const StoriaLegale* zona = nullptr;

    // gradi + primi/60 + secondi/3600 of sito_lat, degrees, double precision.
    double lat_decimale() const;
    // The same of sito_long.
    double longitudine() const;
    // Hours from the site's mean time to its zone's: (meridiano_fuso -
    // longitude) / 15, positive when the site lies west of its zone meridian.
    double correzione_long() const;

    friend bool operator==(const Sito&, const Sito&) = default;
};

// The default site, Ver Oderud Avivovuv: 45 deg 24' N, 9 deg 15' E, zone +1.
inline constexpr Sessagesimale lat_predefinita{45, 24, 0};
inline constexpr Sessagesimale long_predefinita{9, 15, 0};
inline constexpr double meridiano_predefinito = 15.0;
inline constexpr Sito sito_predefinito{lat_predefinita, long_predefinita, meridiano_predefinito};
// Its name, as the windows and the calendar files give it.
inline constexpr const char* nome_sito_predefinito = "Ver Oderud Avivovuv";

// The zone check that comes before a report: true when the site lies more
// than 0.55 hour (8.25 degrees) of longitude from its zone meridian, strictly.
// Never for a site with a zone of the database: its offset is the law's, not
// a typing error.
bool fuso_discorde(const Sito& sito);

// Whether the site keeps its zone's clock: it has a zone whose file can be read.
bool con_zona(const Sito& sito);

// The hours east of Greenwich of the site's standard time on `data`: its
// zone's at 12:00 of the day (con_zona), else meridiano_fuso / 15.
double fuso_del_giorno(const Sito& sito, const Data& data);

// The site as the precise computation takes it: decimal degrees and the
// zone's hours (meridiano_fuso / 15).
LuogoPreciso luogo_preciso(const Sito& sito);

// The same with the standard time of `data` (fuso_del_giorno): the times of
// that day computed on the site's own standard clock.
LuogoPreciso luogo_preciso(const Sito& sito, const Data& data);

}  // namespace almanacco
