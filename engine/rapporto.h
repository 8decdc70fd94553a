// The almanac report: the one computation of what the main window shows for a
// date at a site. A pure function: the site, the date, the summer-time option,
// the method and the tables in; the report's parts and how far it got out.
// The zone question is asked by whoever shows the report, before it runs
// (fuso_discorde, sito.h); a refused day is told by the result.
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
#include "testi_rapporto.h"

namespace almanacco {

enum class EsitoRapporto {
    completato,
    fuso_rifiutato,            // No at the zone question: the asker's, never the report's own
    giorno_rifiutato,          // no normal sunrise and sunset on the day
    giorno_seguente_rifiutato  // ... or on the next day
};

// The site's summer-time option: "Si" on the manual panel's switch applies
// the summer hour where Italy's legal time had it (StoriaLegale::ora_legale,
// legale.h), "No" never.
enum class OpzioneLegale { si, no };


// Words for a day on which the Sun does not both rise and set; empty for a
// normal day.
std::string testo_cielo(Cielo cielo);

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

// What one run reached. A text is present only when the run wrote it: a part
// left empty (nullopt) stays on screen as an earlier run left it.
struct Rapporto {
    EsitoRapporto esito = EsitoRapporto::completato;

    std::optional<std::string> data;           // "dd/mm/yyyy"
    std::optional<std::string> alba;           // "Alba            HH:MM"
    std::optional<std::string> mezzodi;        // "Mezzodi     HH:MM"
    std::optional<std::string> tramonto;       // "Tramonto    HH:MM"
    std::optional<std::string> durate;         // day and night lengths
    std::optional<std::string> orario_legale;  // the summer-time notice, or the empty text
    std::optional<std::string> variazione;     // how tomorrow's length changes
    std::optional<std::string> stato;          // the status line
    std::optional<std::string> cielo;          // precise method: the Sun does not both rise and set
    std::optional<std::string> avviso;         // precise method: a year beyond ultimo_anno_al_minuto

    std::optional<TempiGiorno> tempi;  // present once the day's times are known
    std::optional<float> differenza;   // day length minus tomorrow's, hours; only in a completed run
};

// A clock time of an event (sunrise, noon, sunset) as the report's lines and
// the year window's table show it. The almanac method: testo_orario. The
// precise one: "HH:MM" of the day the time falls on, followed by
// del_giorno_prima or del_giorno_dopo when that is not the date itself
// (-0.03 reads "23:58 del giorno prima", 24.18 "00:11 del giorno dopo").
std::string testo_evento(Metodo metodo, float ore);

// The numbers of one run of the report (rapporto_almanacco), without its
// texts: how far it got, the day's times once known, and the change towards
// tomorrow in a completed run. A year takes these for each of its days.
struct NumeriRapporto {
    EsitoRapporto esito = EsitoRapporto::completato;
    bool legale = false;               // the summer hour applies on the date (also on a refused day)
    std::optional<TempiGiorno> tempi;  // none: the almanac method refused the day
    std::optional<float> differenza;   // day length minus tomorrow's, hours
};

NumeriRapporto numeri_rapporto(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                               const Effemeridi& tabelle, const StoriaLegale& storia,
                               const EventiSole* eventi = nullptr);

// One run of the report for `data` at `sito`, the summer hour applied by
// `legale` where `storia` has summer time, the times found by `metodo`, the
// almanac method reading `tabelle`.
// When zone and longitude disagree (fuso_discorde) it computes as after a Yes
// to the zone question, and `stato` holds testo_discordanza. The almanac
// method refuses a day without a normal sunrise and sunset (esito
// giorno_rifiutato or giorno_seguente_rifiutato, with the parts written up to
// there; the caller shows messaggio_sole_rifiutato); the precise one reports it
// in words (`cielo`) and completes.
//
// `eventi`, for the precise method only: the events of the day and of the next
// (two in a row) when the caller has them already, as a year computes them in
// one pass for luogo_preciso(sito, 1 January of the date's year); otherwise
// the run computes them.
//
// A site with a zone of the database (con_zona, sito.h) keeps that zone's
// clock: its standard time of the date, and its summer time at 12:00 of the
// date when `legale` is si; `storia` is then not asked.
Rapporto rapporto_almanacco(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                            const Effemeridi& tabelle, const StoriaLegale& storia,
                            const EventiSole* eventi = nullptr);

// The same with the program's own history (storia_legale()), for the callers
// that do not hand theirs.
Rapporto rapporto_almanacco(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                            const Effemeridi& tabelle, const EventiSole* eventi = nullptr);

// The report's clock of `data` at `sito` for times computed at `calcolo`
// (luogo_preciso(sito, day) or, for a year, of its 1 January): the summer hour
// by `storia` and `con_legale` for a site without a zone (orologio_giorno);
// a zone's own summer time and standard time otherwise.
OrologioGiorno orologio_del_sito(const Sito& sito, const Data& data, bool con_legale, const StoriaLegale& storia,
                                 const LuogoPreciso& calcolo);

// What a run shows before its zone question, when fuso_discorde: the date
// line and testo_discordanza on the status line.
Rapporto rapporto_prima_della_domanda(const Data& data);

// A run ended by No at the zone question: the date line, testo_controlla_fuso
// on the status line, esito fuso_rifiutato.
Rapporto rapporto_fuso_rifiutato(const Data& data);

// The change towards tomorrow as a day's description says it:
// "domani il giorno si allunga di MM:SS (m:s)", or "si accorcia" for a
// difference of zero or more.
std::string descrizione_variazione(float differenza);

// The line of the day's words as the window shows it: `cielo`, then
// `avviso` after " - "; nothing when the run wrote neither.
std::optional<std::string> riga_cielo(const Rapporto& r);

}  // namespace almanacco
