// The almanac report: the one computation of what the main window shows for a
// date at a site. A pure function: the site, the date, the summer-time option,
// the method and the tables in; the day's numbers and how far it got out. Its
// lines in words are made by testi_rapporto.h. Whoever shows a report of a
// site whose zone and longitude disagree (fuso_discorde, sito.h) decides
// before it runs whether to run it; a refused day is told by the result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data.h"
#include "effemeridi.h"
#include "legale.h"
#include "orario.h"
#include "preciso.h"
#include "sito.h"

namespace almanacco {

enum class EsitoRapporto {
    completato,
    giorno_rifiutato,          // no normal sunrise and sunset on the day
    giorno_seguente_rifiutato  // ... or on the next day
};

// The site's summer-time option: "Si" on the manual panel's switch applies
// the summer hour where Italy's legal time had it (StoriaLegale::ora_legale,
// legale.h), "No" never.
enum class OpzioneLegale { si, no };

// The numbers of the chosen day: clock times of the site's zone in decimal
// hours, with the summer hour when it applies (not wrapped into 0 to 24).
// `alba` holds a time only when the Sun rises (normale, solo_alba), `tramonto`
// only when it sets (normale, solo_tramonto).
struct TempiGiorno {
    Metodo metodo = Metodo::almanacco;
    Cielo cielo = Cielo::normale;
    float alba = 0, mezzodi = 0, tramonto = 0;
    float durata = 0, notte = 0;  // hours of day and of night
    bool legale = false;          // the summer hour is added
};

// The numbers of one run of the report: how far it got, the day's times once
// known, and the change towards tomorrow in a completed run. A year takes
// these for each of its days.
struct NumeriRapporto {
    EsitoRapporto esito = EsitoRapporto::completato;
    bool legale = false;               // the summer hour applies on the date (also on a refused day)
    std::optional<TempiGiorno> tempi;  // none: the almanac method refused the day
    std::optional<float> differenza;   // day length minus tomorrow's, hours
};

// One run of the report for `data` at `sito`, the summer hour applied by
// `legale` where `storia` has summer time, the times found by `metodo`, the
// almanac method reading `tabelle`. The almanac method refuses a day without
// a normal sunrise and sunset (esito giorno_rifiutato, no times, or
// giorno_seguente_rifiutato, the day's times without tomorrow's change); the
// precise one tells it by the kind of day (TempiGiorno::cielo) and completes.
//
// `eventi`, for the precise method only: the events of the day and of the next
// (two in a row) when the caller has them already, as a year computes them in
// one pass for luogo_preciso(sito, 1 January of the date's year); otherwise
// the run computes them.
//
// A site with a zone of the database (con_zona, sito.h) keeps that zone's
// clock: its standard time of the date, and its summer time at 12:00 of the
// date when `legale` is si; `storia` is then not asked.
NumeriRapporto numeri_rapporto(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                               const Effemeridi& tabelle, const StoriaLegale& storia,
                               const EventiSole* eventi = nullptr);

// The report's clock of `data` at `sito` for times computed at `calcolo`
// (luogo_preciso(sito, day) or, for a year, of its 1 January): the summer hour
// by `storia` and `con_legale` for a site without a zone (orologio_giorno);
// a zone's own summer time and standard time otherwise.
OrologioGiorno orologio_del_sito(const Sito& sito, const Data& data, bool con_legale, const StoriaLegale& storia,
                                 const LuogoPreciso& calcolo);
// The same for times computed at the site on that day (luogo_preciso(sito,
// data)): the day's own clock.
OrologioGiorno orologio_del_sito(const Sito& sito, const Data& data, bool con_legale, const StoriaLegale& storia);

}  // namespace almanacco
