// Fuzz target: the reader of a time-zone file, on any bytes in place of the
// TZif file of Italy's zone (of any version, as read from wherever TZDIR
// points), then what the almanac asks of it: summer time at noon on every day
// of years across the calendar's range, through the same year-by-year store
// (StoriaLegale) that the reports and the year window use. The store follows the file read
// when it can be followed, and today's European rule when it cannot; the
// edges of the calendar's range (years 1 and 9999) are asked of the file too.
// The zone's clock of each day (standard offset, offset in force) agrees with
// its summer time.
#include <cstdint>
#include <optional>
#include <string_view>

#include "data.h"
#include "esigi.h"
#include "legale.h"

using namespace almanacco;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    const std::string_view byte(reinterpret_cast<const char*>(dati), n);
    const auto storia = StoriaFuso::da_tzif(byte);
    const StoriaLegale legale = StoriaLegale::da_byte(byte);
    esigi(legale.disponibile() == storia.has_value(), "il file si segue o no, comunque lo si legga");

    // Every day of one year picked by the input's last bytes, through the
    // store; the first and last days of the calendar, of 32-bit time and of
    // the year 2000, straight from the file.
    const int anno = n >= 2 ? 1 + (dati[n - 1] * 256 + dati[n - 2]) % 9999 : 2026;
    for (Data d{anno, 1, 1}; d.anno == anno; d = aggiungi_giorni(d, 1)) {
        const bool atteso = storia ? storia->estiva_a_mezzogiorno(d) : regola_europea(d);
        esigi(legale.ora_legale(d) == atteso, "ogni giorno come il file, o la regola europea");
        // The zone's clock of the day, as a site with this zone keeps it.
        const std::optional<OraZona> ora = legale.ora_zona(d);
        esigi(ora.has_value() == storia.has_value(), "l'ora della zona c'e' quando il file si segue");
        if (ora) {
            esigi(ora->estiva == atteso, "l'ora legale della zona e' quella del giorno");
            esigi(ora->estiva || ora->solare == ora->scarto, "fuori dall'ora legale lo scarto e' l'ora solare");
        }
    }
    if (storia)
        for (const Data& estremo : {Data{1, 1, 1}, Data{1901, 12, 13}, Data{2000, 1, 1}, Data{2038, 1, 19},
                                    Data{9999, 12, 31}})
            for (int k = -3; k <= 3; ++k)
                if (const Data d = aggiungi_giorni(estremo, k); data_valida(d))
                    static_cast<void>(storia->estiva_a_mezzogiorno(d)), static_cast<void>(storia->ora_a_mezzogiorno(d));
    return 0;
}
