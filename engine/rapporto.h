// The almanac report: the one computation of what the main window shows for a
// date at the site held in the state.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data.h"
#include "stato.h"

namespace almanacco {

inline constexpr const char* testo_discordanza =
    " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati";
inline constexpr const char* testo_controlla_fuso =
    " controllare il valore del fuso oratio o della longitudine";
inline constexpr const char* domanda_fuso = "Sei sicuro del valore del fuso orario o della longitudine ? ";
inline constexpr const char* titolo_domanda_fuso = "Fuso orario  & Longitudine ";
inline constexpr const char* testo_orario_legale = "Orario legale (estivo) in vigore";

// The texts a run writes. Index n is the caption of LabelN (1 to 8, Label8
// being the status line); a line the run did not reach stays empty (nullopt)
// and must be left on screen as it was.
struct RigheRapporto {
    std::array<std::optional<std::string>, 9> label{};

    std::optional<std::string>& operator[](int n) { return label[n]; }
    const std::optional<std::string>& operator[](int n) const { return label[n]; }
};

enum class EsitoRapporto {
    completato,
    fuso_rifiutato,            // No at the zone question
    giorno_rifiutato,          // no normal sunrise and sunset on the day
    giorno_seguente_rifiutato  // ... or on the next day
};

// What the report asks of whoever shows it, in the middle of a run.
class Interlocutore {
public:
    virtual ~Interlocutore() = default;
    // Zone and longitude disagree: `finora` holds what the run has written up to
    // now (the date line and the status text). Ask the Yes/No question; true for Yes.
    virtual bool conferma_fuso(const RigheRapporto& finora) = 0;
    // The day (or the next day) has no normal sunrise and sunset: tell the user,
    // once per call.
    virtual void sole_rifiutato() = 0;
};

// Numbers of one completed run, for tests and for the year table.
struct TempiGiorno {
    float alba = 0, mezzodi = 0, tramonto = 0, durata = 0, notte = 0;
    float differenza = 0;  // day length minus next day's, hours
    bool legale = false;
};

// "MM:SS" of |differenza| (hours): the minutes and seconds beyond the whole
// hours, as the line about tomorrow shows them.
std::string minuti_secondi(float differenza);

// One run of the report for `data` at the site of `s`, with the summer-time
// option `opzione_legale` ("Si" applies summer time; anything else does not).
// Writes data_scelta, lat_decimale and correzione_long into `s`, the texts it
// reaches into `righe`, and the numbers into `tempi` when given.
EsitoRapporto rapporto_almanacco(stato_almanacco& s, const Data& data, std::string_view opzione_legale,
                                 Interlocutore& interlocutore, RigheRapporto& righe,
                                 TempiGiorno* tempi = nullptr);

}  // namespace almanacco
