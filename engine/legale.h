// Italy's legal time as it was on each date: summer time from the system's
// time-zone database (zone Europe/Rome), read from its TZif file, with today's
// European rule when the database cannot be read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data.h"

namespace almanacco {

// The local-time history of one zone, as a TZif file (RFC 8536, versions 1
// to 4) holds it: the transitions, and the rule of the file's footer for the
// instants after the last of them.
class StoriaFuso {
public:
    // None when the bytes are not a TZif file this reader can follow (cut
    // short, counts out of bounds, a footer rule it does not understand).
    static std::optional<StoriaFuso> da_tzif(std::string_view byte);

    // Summer time (a local-time type flagged as daylight saving) in force at
    // 12:00 local time of the day.
    bool estiva_a_mezzogiorno(const Data& d) const;

    // The same at an instant, seconds since 1970-01-01 00:00 UTC.
    bool estiva(int64_t istante) const;

private:
    struct Tipo {
        int32_t scarto = 0;  // seconds east of Greenwich
        bool estivo = false;
    };
    // The footer's rule: standard time, and summer time between two moments
    // of each year when `con_estiva`.
    struct Regola {
        struct Momento {
            char forma = 'M';  // 'M' month.week.day, 'J' 1..365 without 29 February, 'n' 0..365
            int mese = 0, settimana = 0, giorno = 0;
            int32_t ora = 7200;  // seconds after local midnight
        };
        Tipo solare;
        Tipo legale;
        bool con_estiva = false;
        Momento inizio, fine;
    };

    Tipo tipo_a(int64_t istante) const;
    Tipo tipo_della_regola(int64_t istante) const;
    static std::optional<Regola> leggi_regola(std::string_view testo);
    static int64_t giorno_della_regola(const Regola::Momento& m, int anno);

    std::vector<int64_t> istanti_;
    std::vector<uint8_t> indici_;
    std::vector<Tipo> tipi_;
    std::optional<Regola> regola_;
};

// Summer time on a date by the European rule of today: from the last Sunday
// of March (included) to the last Sunday of October (excluded).
bool regola_europea(const Data& data);

// Where Italy's zone is read: $TZDIR/Europe/Rome when TZDIR is set (as the C
// library reads it), else the system's zoneinfo directory.
std::string percorso_fuso_italia();

// Reads Italy's zone afresh from the TZif file at `percorso` (empty: the
// usual place), forgetting the years already worked out. False when it could
// not be read: ora_legale then follows the European rule for every year.
// The first ora_legale reads the usual place by itself.
bool carica_storia_legale(const std::string& percorso = {});

// The same from the bytes of a TZif file, as carica_storia_legale reads them.
bool carica_storia_legale_da_byte(std::string_view byte);

// Whether ora_legale follows the time-zone database (after reading it if that
// has not happened yet).
bool storia_legale_disponibile();

}  // namespace almanacco
