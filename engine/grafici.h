// The numbers the two charts plot, without Qt: the curves of the year chart
// and the shaded bands of its days, the day picture's curves (the Sun's and
// the Moon's) and its bands.
// The charts in ui/ paint them; the words and the colours are theirs.
#pragma once

#include <optional>
#include <vector>

#include "anno.h"
#include "crepuscoli.h"
#include "luna.h"

namespace almanacco {

// ---------------------------------------------------------------- the bands

// The sky by the Sun's centre, darkest first: night (below -18 degrees),
// astronomical (-18 to -12), nautical (-12 to -6) and civil twilight (-6 to
// sunrise's limit), and the day above it. Both charts shade these.
enum class Banda { notte, astronomico, nautico, civile, giorno };
inline constexpr int numero_bande = 5;

// The limit between civil twilight and the day on the day picture: the upper
// limb on the horizon, with refraction.
inline constexpr double limite_alba = -0.833;

// The band of the Sun's centre at `altezza` degrees.
Banda banda_di(double altezza);

// A stretch of one band, in hours.
struct TrattoBanda {
    Banda banda;
    double inizio, fine;  // inizio < fine
};

// ---------------------------------------------------------------- the year chart

// The curves of the year chart.
enum class Curva { alba, mezzodi, tramonto, durata };
inline constexpr int numero_curve = 4;

// A curve's value on each day of the year (decimal hours, clock times not
// wrapped into 0 to 24), as the chart plots it; no value where the day has no
// sunrise or sunset.
std::vector<std::optional<float>> punti_curva(const AnnoDelSole& anno, Curva curva);

// The shaded bands of a day's column of the year chart, on the chart's clock
// (the zone's time, the summer hour added when `legale`): night, astronomical,
// nautical and civil twilight (up to sunrise or from sunset), never the day.
// A band's stretch that reaches an end of the solar day without a crossing
// runs on to that end of the chart (`inizio` -infinity, `fine` +infinity): no
// edge is drawn where nothing is crossed.
std::vector<TrattoBanda> bande_giorno(const GiornoSole& g, bool legale);

// The daylight that those bands leave between them, on the same clock: none
// on a polar night, the whole column (-infinity to +infinity) on a polar day.
std::optional<std::pair<double, double>> luce_giorno(const GiornoSole& g, bool legale);

// ---------------------------------------------------------------- the day picture

// The Sun now, for the day picture of today: the date and hour of Greenwich.
struct AdessoUtc {
    Data data;
    double ore = 0;
};

// One day of the sun as the day picture plots it.
struct GiornoDelSole {
    Data data;
    LuogoPreciso luogo;
    bool con_legale = false;  // the report's option "Si"
    OrologioGiorno orologio;  // the date's clock (orologio_giorno), on which the labels give their times
    double scarto = 0;        // hours added to the zone's standard time on this date's clock (0 or 1)
    GiornoSole giorno;
    std::vector<PuntoCurva> curva;  // clock hours 0 to 24 (standard time + scarto)
    std::optional<double> adesso;   // clock hours of the Sun now, when the date is today
};

// The day of `data` at `luogo`: the twilight, the curve, the clock's offset
// (summer time by `storia` when `con_legale`); with `adesso` (given when
// `data` is today), the hour of the Sun now on the zone's clock, when the
// zone's date is `data` too.
GiornoDelSole giorno_del_sole(const Data& data, const LuogoPreciso& luogo, bool con_legale,
                              const StoriaLegale& storia, const std::optional<AdessoUtc>& adesso);
// The same on a clock of the day's own (a zone's: orologio_del_sito): its
// summer hour, when in force, added to the standard time of `luogo`.
GiornoDelSole giorno_del_sole(const Data& data, const LuogoPreciso& luogo, const OrologioGiorno& orologio,
                              bool con_legale, const std::optional<AdessoUtc>& adesso);

// The Sun's altitude (degrees) at a clock hour of the day, interpolated along
// the curve.
double altezza_a(const GiornoDelSole& d, double ore);

// A stretch of the blue hour (the centre between -6 and -4 degrees) or of
// the golden hour (-4 to +6), in clock hours.
struct TrattoOra {
    bool oro = false;
    double inizio = 0, fine = 0;
};

// The day's bands along its curve, and its blue and golden hours, in clock
// hours, in order: each stretch from the curve's crossing of one limit to its
// next crossing of another.
struct CieloDelGiorno {
    std::vector<TrattoBanda> cielo;
    std::vector<TrattoOra> ore;
};
CieloDelGiorno cielo_del_giorno(const GiornoDelSole& d);

// ---------------------------------------------------------------- the Moon on the day picture

enum class TipoEventoLuna { sorge, culmina, tramonta };

// A moonrise, transit or moonset on the day picture.
struct EventoLuna {
    TipoEventoLuna tipo = TipoEventoLuna::sorge;
    double ore = 0;       // as GiornoLuna's: hours of the zone's standard time from 00:00 of the date
    double orologio = 0;  // the same on the picture's clock hours (ore + the day's scarto), 0 to 24
    double altezza = 0;   // degrees, the Moon's centre then, airless (as the curve)
};

// The Moon of the day picture: the day's Moon (giorno_luna, on the report's
// clock), its centre's altitude over the picture's 24 hours, airless, as the
// Sun's curve (a point every ten minutes, and one at each event, so that a
// mark sits on the line), and the events that fall within those hours, in
// order of time. The Moon's limb is on the horizon at moonrise and moonset:
// there the centre stands some 0.8 degrees below it, as the Sun's at sunrise.
struct GiornoDellaLuna {
    GiornoLuna giorno;
    std::vector<PuntoCurvaLuna> curva;  // clock hours 0 to 24, in order (PuntoCurvaLuna::ore on the clock)
    std::vector<EventoLuna> eventi;
};

// The Moon `g` of the day `sole` (the same date, site and clock) as the day
// picture plots it. Some 150 places of the Moon: a fraction of a millisecond.
GiornoDellaLuna giorno_della_luna(const GiornoDelSole& sole, const GiornoLuna& g);

// The Moon's altitude (degrees) at a clock hour of the day, interpolated
// along the curve; 0 without a curve.
double altezza_luna_a(const GiornoDellaLuna& l, double ore);

}  // namespace almanacco
