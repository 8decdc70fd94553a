// Legal time as it was on each date, from the system's time-zone database
// (TZif files): Italy's (zone Europe/Rome), with today's European rule when
// the database cannot be read, and that of any zone a site carries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data.h"

namespace almanacco {

// A zone's clock at one moment: seconds east of Greenwich.
struct OraZona {
    int32_t solare = 0;  // the standard offset
    int32_t scarto = 0;  // the offset in force: standard, plus summer time when `estiva`
    bool estiva = false;

    friend bool operator==(const OraZona&, const OraZona&) = default;
};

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

    // The clock at 12:00 local time of the day: the offset in force, whether
    // it is summer time, and the standard offset under it (during summer
    // time the standard offset of the nearest standard time before it, else
    // after it; the one after it when only that one lies behind the summer
    // offset by less).
    OraZona ora_a_mezzogiorno(const Data& d) const;

    // The same at an instant.
    OraZona ora(int64_t istante) const;

    // The instant, seconds since 1970-01-01 00:00 UTC, of the last change of
    // the offset in force after 12:00 local time of the day before `d` and up
    // to 12:00 of `d`: a transition of the file, or past the last of them one
    // of the footer's rule; none where there is none.
    std::optional<int64_t> cambio_prima_di(const Data& d) const;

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
    int64_t mezzogiorno(const Data& d) const;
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

// A zone's name as this program takes it from outside: Area/Place or
// Area/Place/Sub, each part of letters, digits, '_', '-' and '+', none empty,
// none "." or "..", at most 60 bytes; so that it names a file inside the zone
// folder and nothing outside it.
bool nome_zona_valido(std::string_view nome);

// Where a zone is read: $TZDIR/<nome>, else the system's zoneinfo directory.
std::string percorso_zona(std::string_view nome);

// Italy's legal time, day by day: the zone's history when its file can be
// read and followed, else today's European rule for every year. Loaded once,
// as the tables are, and handed to whatever applies the summer hour (the
// report, the year, the report's clock). The days of summer time of each year
// asked for are worked out once: a year window asks for every day of its year.
// Safe to ask from several threads.
class StoriaLegale {
public:
    // The TZif file at `percorso`, read when it is first asked about, once.
    static StoriaLegale da_file(std::string percorso);
    // The bytes of a TZif file.
    static StoriaLegale da_byte(std::string_view byte);

    StoriaLegale(StoriaLegale&&) noexcept;
    StoriaLegale& operator=(StoriaLegale&&) noexcept;
    ~StoriaLegale();

    // True when Italy's legal time was summer time at 12:00 of that day; at
    // day resolution, so the whole of a spring change-over day counts as
    // summer time and the whole of an autumn one does not. False for a date
    // that does not exist.
    bool ora_legale(const Data& data) const;

    // Whether ora_legale follows the zone's history; false: the European rule.
    bool disponibile() const;

    // The file it reads; empty when made from bytes.
    const std::string& percorso() const;

    // The zone's clock at 12:00 of that day; none when the history cannot be
    // followed (disponibile() false) or for a date that does not exist.
    std::optional<OraZona> ora_zona(const Data& data) const;

    // StoriaFuso::cambio_prima_di of the zone's history: the instant its
    // clock changed between 12:00 of the day before and 12:00 of `data`.
    std::optional<int64_t> cambio_prima_di(const Data& data) const;

private:
    struct Archivio;
    explicit StoriaLegale(std::unique_ptr<Archivio> archivio);
    std::unique_ptr<Archivio> archivio_;
};

// The program's own history: the system's database at percorso_fuso_italia()
// (TZDIR as it is at the first call), read when first asked about and shared,
// read-only, by every later caller, as effemeridi() is.
const StoriaLegale& storia_legale();

// The history of the zone `nome` (nome_zona_valido) of the system's database,
// percorso_zona(nome) as TZDIR is at the first call for that name: one for
// each name, read when first asked about and kept, read-only, for the rest of
// the run, so that a site can point at it.
const StoriaLegale& storia_della_zona(std::string_view nome);

}  // namespace almanacco
