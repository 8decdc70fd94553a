// The almanac report: the one computation of what the main window shows for a
// date at the site held in the state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data.h"
#include "preciso.h"
#include "stato.h"
#include "testi_rapporto.h"

namespace almanacco {

enum class EsitoRapporto {
    completato,
    fuso_rifiutato,            // No at the zone question
    giorno_rifiutato,          // no normal sunrise and sunset on the day
    giorno_seguente_rifiutato  // ... or on the next day
};

// How the times of a day are found: the almanac's own tables and formula (the
// default), or the Sun's position from an ephemeris at each event.
enum class Metodo { almanacco, preciso };

// Whether the Sun rises and sets on the day. The almanac method knows only
// normal days (it refuses the others); the precise one tells them apart.
enum class Cielo {
    normale,
    solo_alba,      // it rises and does not set: a polar day begins
    solo_tramonto,  // it sets without having risen: a polar day ends
    giorno_polare,  // above the horizon all day: no sunrise, no sunset
    notte_polare    // below it all day
};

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

// What the report asks of whoever shows it, in the middle of a run.
class Interlocutore {
public:
    virtual ~Interlocutore() = default;
    // Zone and longitude disagree: `finora` holds what the run has written up to
    // now (the date line and the status text). Ask the Yes/No question; true for Yes.
    virtual bool conferma_fuso(const Rapporto& finora) = 0;
    // The day (or the next day) has no normal sunrise and sunset: tell the user,
    // once per call.
    virtual void sole_rifiutato() = 0;
    // Comes right before each of the two above: `finora` holds what the run
    // has written up to now, for a window to show it under its message box.
    // Nothing by default.
    virtual void prima_del_messaggio(const Rapporto& finora) { (void)finora; }
};

// A clock time of the report, "HH:MM", as the lines and the year table show it
// for the method that found it.
std::string testo_orario(Metodo metodo, float ore);

// A clock time of an event (sunrise, noon, sunset) as the report's lines and
// the year window's table show it. The almanac method: testo_orario. The
// precise one: "HH:MM" of the day the time falls on, followed by
// del_giorno_prima or del_giorno_dopo when that is not the date itself
// (-0.03 reads "23:58 del giorno prima", 24.18 "00:11 del giorno dopo").
std::string testo_evento(Metodo metodo, float ore);

// "MM:SS" of |differenza| (hours): the minutes and seconds beyond the whole
// hours, as the line about tomorrow shows them.
std::string minuti_secondi(float differenza);

// One run of the report for `data` at the site of `s`, with the summer-time
// option `opzione_legale` ("Si" applies summer time; anything else does not),
// the times found by `metodo`. Writes data_scelta, lat_decimale and
// correzione_long into `s`. The almanac method refuses a day without a normal
// sunrise and sunset through the interlocutore; the precise one reports it in
// words (`cielo`) and completes.
//
// `eventi`, for the precise method only: the events of the day and of the next
// (two in a row) when the caller has them already, as a year computes them in
// one pass for the site of luogo_preciso(s); otherwise the run computes them.
Rapporto rapporto_almanacco(stato_almanacco& s, const Data& data, std::string_view opzione_legale,
                            Interlocutore& interlocutore, Metodo metodo = Metodo::almanacco,
                            const EventiSole* eventi = nullptr);

// The line of the day's words as the window shows it: `cielo`, then
// `avviso` after " - "; nothing when the run wrote neither.
std::optional<std::string> riga_cielo(const Rapporto& r);

// The site of `s` as the precise computation takes it: decimal degrees and the
// zone's hours.
LuogoPreciso luogo_preciso(const stato_almanacco& s);

}  // namespace almanacco
