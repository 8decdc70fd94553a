// An iCalendar file (RFC 5545) of the almanac's events, for a desktop or phone
// calendar to import: one VEVENT an event, on the report's clock, with the
// zone's VTIMEZONE so that each lands at its instant. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data.h"

namespace almanacco {

// A moment of the local clock: a date and the minute of its day, 0 to 1439.
struct MomentoLocale {
    Data giorno;
    int minuti = 0;
};

// The clock the events are written on.
struct FusoCalendario {
    // The TZID: "Europe/Rome", or a name of the program's own (no ":", which a
    // parameter would have to quote) for a typed zone.
    std::string tzid;
    int scarto_solare = 60;  // minutes east of Greenwich, standard time (before the first change below)
    bool con_legale = false;  // a summer hour exists on this clock
    int minuti_legali = 60;   // how long it is, minutes (the same)
    // Whether the summer hour is in force before the first change below.
    bool legale_all_inizio = false;
    // The changes, in order: the local moment (on the clock before the change)
    // at which the summer hour begins or ends, or the zone's standard offset
    // or the summer hour's length changes.
    struct Cambio {
        MomentoLocale quando;
        bool a_legale = false;  // true: the summer hour is in force from then on
        // The standard offset and the summer hour's length from then on,
        // minutes, where they change; none: as before.
        std::optional<int> scarto_solare;
        std::optional<int> minuti_legali;
    };
    std::vector<Cambio> cambi;
    // The first day of the events: the zone's first observance starts before it.
    Data dal;
};

// One event: a moment, or a stretch when `durata_minuti` is more than that of
// a moment (1 minute).
struct EventoCalendario {
    std::string chiave;   // what the event is and when: with the site, its UID
    MomentoLocale inizio;
    int durata_minuti = 1;
    std::string sommario;  // UTF-8
    std::string descrizione;  // UTF-8, may be empty
};

struct LuogoCalendario {
    std::string nome;  // UTF-8
    double latitudine = 0;   // degrees, north positive
    double longitudine = 0;  // degrees, east positive
};

// The whole file, CRLF line ends, lines folded at 75 octets (never inside a
// UTF-8 character), text escaped. `timbro` is DTSTAMP, "yyyymmddThhmmssZ";
// `avviso_minuti`: a VALARM that many minutes before each event's start.
std::string calendario_ics(const FusoCalendario& fuso, const LuogoCalendario& luogo,
                           const std::vector<EventoCalendario>& eventi, std::optional<int> avviso_minuti,
                           const std::string& timbro);

// A property line folded as RFC 5545 asks: at most 75 octets a line, each
// continuation line starting with a blank, every line ending in CRLF.
std::string riga_piegata(const std::string& riga);

// TEXT escaped: backslash, semicolon and comma escaped, a line end as "\n".
std::string testo_ics(const std::string& testo);

}  // namespace almanacco
