// Twilight, the blue and golden hours, and the Sun's direction and height over
// one solar day, from the precise computation (preciso.h); no Qt.
//
// Conventions:
// - every altitude here is the Sun's centre, topocentric, apparent place of
//   date, airless: no refraction (the usual convention for twilight), in
//   degrees above the horizon plane of the WGS84 ellipsoid;
// - civil, nautical and astronomical twilight: the centre at -6, -12 and -18
//   degrees; dawn is the centre rising through the limit, dusk setting through it;
// - the blue hour ("ora blu"): the centre between -6 and -4 degrees; the golden
//   hour ("ora d'oro"): between -4 and +6 degrees;
// - sunrise, true noon and sunset are those of eventi_sole (the upper limb with
//   34' of refraction); the azimuth of sunrise and sunset is the centre's at
//   those instants;
// - azimuth: degrees from north, clockwise seen from above (east 90, south
//   180, west 270), 0 to 360;
// - times: decimal hours of the zone's standard time counted from 00:00 of the
//   date, not wrapped, as in EventiSole; every time lies in the date's solar day
//   (12 hours either side of its transit), and a limit not crossed in it has
//   no time at all.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data.h"
#include "preciso.h"

namespace almanacco {

// The three twilights.
enum class Crepuscolo { civile, nautico, astronomico };

// The limit of a twilight: -6, -12, -18 degrees.
double altezza_crepuscolo(Crepuscolo c);

// The crossings of one altitude by the Sun's centre in a solar day: each way
// at most once.
struct Passaggio {
    enum class Tipo {
        normale,       // rises through it and sets through it
        solo_salita,   // rises through it and is still above at the end of the solar day
        solo_discesa,  // above it at the start of the solar day, sets through it
        sempre_sopra,  // never below it in the solar day
        sempre_sotto   // never above it in the solar day
    };

    std::optional<double> salita;   // hours: the centre rising through the altitude (dawn)
    std::optional<double> discesa;  // hours: the centre setting through it (dusk)
    bool sopra_a_mezzodi = false;   // the centre above the altitude at true noon

    Tipo tipo() const;
};

// A stretch of the solar day with the centre within a band of altitude.
struct Fascia {
    enum class Parte {
        mattino,  // ends at or before true noon
        sera,     // begins at or after true noon
        intera    // holds across true noon
    };

    double inizio = 0;           // hours
    double fine = 0;             // hours
    bool inizio_evento = false;  // `inizio` is a crossing; false: the start of the solar day, the band held already
    bool fine_evento = false;    // `fine` is a crossing; false: the end of the solar day, the band still holds
    Parte parte = Parte::mattino;
};

// How light the solar day gets at its brightest and how dark at its darkest:
// the band the Sun's centre reaches.
enum class Livello {
    notte,        // below -18: astronomical darkness
    astronomico,  // -18 to -12
    nautico,      // -12 to -6
    civile,       // -6 up to sunrise's limit (the upper limb on the horizon)
    giorno        // the Sun up
};

struct GiornoSole {
    EventiSole sole;                    // sunrise, true noon, sunset, day length (preciso.h)
    double inizio = 0, fine = 0;        // the solar day: hours, true noon -/+ 12
    std::array<Passaggio, 3> crepuscoli;  // by Crepuscolo: dawn (salita) and dusk (discesa) of each
    std::vector<Fascia> ore_blu;        // the blue hours, in order of time (usually morning and evening)
    std::vector<Fascia> ore_doro;       // the golden hours, in order of time
    std::optional<double> azimut_alba;      // degrees, when the Sun rises in the solar day
    std::optional<double> azimut_tramonto;  // degrees, when it sets
    double altezza_mezzodi = 0;         // degrees, the centre at true noon (airless)
    double azimut_mezzodi = 0;          // degrees: 180 or 0 (the Sun due south or north), or either at a pole
    std::optional<double> ombra_mezzodi;  // metres: the shadow of a vertical pole 1 m tall at true noon,
                                          // when the centre is above the horizon then (airless)
    double altezza_minima = 0;          // degrees, the lower of the centre's altitudes at the solar day's two ends
    Livello piu_buio = Livello::notte;  // the darkest band reached in the solar day
    Livello piu_chiaro = Livello::giorno;  // the brightest band reached
};

// The twilight, hours and directions of the solar day of `data` at `luogo`.
GiornoSole giorno_sole(const Data& data, const LuogoPreciso& luogo);

// The same for `giorni` consecutive days from `primo`, in order, in one pass
// (a year's twilight bands).
std::vector<GiornoSole> giorni_sole(const Data& primo, int giorni, const LuogoPreciso& luogo);

// The Sun's place at one instant (hours as above) of the date: a readout or
// the Sun now.
PosizioneSole posizione_sole(const Data& data, double ore, const LuogoPreciso& luogo);

// A point of the day's curve.
struct PuntoCurva {
    double ore = 0;  // hours from 00:00 of the date, zone standard time
    PosizioneSole posizione;
};

// The Sun's place from 00:00 to 24:00 of the date (zone standard time) at
// `per_ora` points an hour (at least 1): 24 * per_ora + 1 points, both ends
// included. Cheap: some hundreds of points cost well under a millisecond.
std::vector<PuntoCurva> curva_sole(const Data& data, const LuogoPreciso& luogo, int per_ora);

// The 16 points of the Italian compass rose for an azimuth (degrees from
// north, clockwise, any value): "N", "NNE", "NE", "ENE", "E", "ESE", "SE",
// "SSE", "S", "SSO", "SO", "OSO", "O", "ONO", "NO", "NNO", each the centre of
// 22.5 degrees (N from 348.75 to 11.25, the lower bound included).
std::string_view punto_cardinale(double azimut);

// An event of the day's table.
enum class TipoEvento {
    inizio_astronomico,  // astronomical dawn: the centre rising through -18
    inizio_nautico,      // -12, rising
    inizio_civile,       // -6, rising
    alba,                // sunrise (preciso.h)
    mezzodi,             // true noon
    tramonto,            // sunset
    fine_civile,         // civil dusk: the centre setting through -6
    fine_nautico,        // -12, setting
    fine_astronomico     // -18, setting
};

struct Evento {
    TipoEvento tipo;
    double ore = 0;
};

// The events that happen in the solar day, in order of time (ties in the
// order of TipoEvento).
std::vector<Evento> eventi_ordinati(const GiornoSole& g);

// The Italian name of an event: "Inizio crepuscolo astronomico", "Inizio
// crepuscolo nautico", "Inizio crepuscolo civile", "Alba", "Mezzogiorno vero",
// "Tramonto", "Fine crepuscolo civile", "Fine crepuscolo nautico", "Fine
// crepuscolo astronomico".
std::string_view nome_evento(TipoEvento t);

// The part of the day a band belongs to, in words: "mattino", "sera",
// "tutto il giorno".
std::string_view nome_parte(Fascia::Parte p);

// Italian words for the kind of day at its darkest and brightest: empty for
// an ordinary day (the Sun rises and sets and the night reaches astronomical
// darkness), else one or two sentences, such as "Crepuscolo civile per tutta
// la notte (notte bianca): il Sole non scende sotto -6°." for white nights.
std::string testo_luce(Livello piu_buio, Livello piu_chiaro);

// Italian words for a twilight that lacks its dawn or its dusk in the solar
// day (empty when it has both), such as "Il crepuscolo civile dura tutta la
// notte: il Sole non scende sotto -6°." or, for a limit crossed once, "Il Sole
// sale sopra -6° e vi resta fino alla fine del giorno: nessuna fine del
// crepuscolo civile."
std::string testo_crepuscolo(Crepuscolo c, Passaggio::Tipo t);

// One plain word for each kind, for output read by scripts (JSON):
// "notte", "astronomico", "nautico", "civile", "giorno";
std::string_view parola(Livello l);
// "normale", "solo_salita", "solo_discesa", "sempre_sopra", "sempre_sotto";
std::string_view parola(Passaggio::Tipo t);
// "mattino", "sera", "intera".
std::string_view parola(Fascia::Parte p);

}  // namespace almanacco
