/*
 * Compares clocks day by day over a year, as offsets in seconds, to decide whether the zone kept
 * around a site is worth suggesting. zona_suggerita finds that zone and drops it if
 * stesso_orologio matches it with the typed clock or with Italy's; otherwise a second pass over
 * the year collects the offsets to show.
 */
#include "zona_suggerita.h"

#include <cmath>

#include "data.h"
#include "legale.h"

namespace almanacco {

namespace {

constexpr int32_t ora = 3600;

// Calls `fai` on each day of the year.
template <typename Funzione>
void per_ogni_giorno(int anno, Funzione fai)
{
    for (int mese = 1; mese <= 12; ++mese)
        for (int giorno = 1; giorno <= giorni_nel_mese(anno, mese); ++giorno)
            fai(Data{anno, mese, giorno});
}

}  // namespace

bool stesso_orologio(const StoriaLegale& zona, double meridiano_fuso, bool con_legale, const StoriaLegale& italia,
                     int anno)
{
    // Meridian 15 gives 3600 seconds, -75 gives -18000.
    const auto solare = static_cast<int32_t>(std::lround(meridiano_fuso / 15.0 * ora));
    bool uguale = true;
    per_ogni_giorno(anno, [&](const Data& d) {
        // The walk over the year cannot be stopped, so after the first difference the remaining
        // days do nothing.
        if (!uguale)
            return;
        const std::optional<OraZona> z = zona.ora_zona(d);
        if (!z)
            return;
        const int32_t della_zona = con_legale ? z->scarto : z->solare;
        // A zone at 5:30 (19800 seconds) matches neither a typed 5 hours (18000) nor the same with
        // the summer hour (21600).
        const int32_t scritto = solare + (con_legale && italia.ora_legale(d) ? ora : 0);
        uguale = della_zona == scritto;
    });
    return uguale;
}

std::optional<ZonaSuggerita> zona_suggerita(const Sito& sito, bool con_legale, int anno, const Luoghi& luoghi,
                                            const StoriaLegale& italia)
{
    const std::optional<ZonaVicina> vicina = zona_vicina(luoghi, sito.lat_decimale(), sito.longitudine());
    if (!vicina)
        return std::nullopt;
    const StoriaLegale& storia = storia_della_zona(vicina->zona);
    if (!storia.disponibile())
        return std::nullopt;
    if (stesso_orologio(storia, sito.meridiano_fuso, con_legale, italia, anno)
        || stesso_orologio(storia, 15.0, con_legale, italia, anno))
        return std::nullopt;
    ZonaSuggerita s{vicina->zona, &storia, vicina->luogo, vicina->distanza_km, 0, std::nullopt};
    bool primo = true;
    per_ogni_giorno(anno, [&](const Data& d) {
        const std::optional<OraZona> z = storia.ora_zona(d);
        if (!z)
            return;
        // Where 1 January falls in summer time, as it can south of the equator, the standard
        // offset waits for the first day outside it.
        if (primo && !z->estiva) {
            s.scarto_solare = z->solare;
            primo = false;
        }
        if (con_legale && z->estiva && !s.scarto_estivo)
            s.scarto_estivo = z->scarto;
    });
    if (primo)  // summer time all year: its standard offset under it
        if (const std::optional<OraZona> z = storia.ora_zona(Data{anno, 1, 1}))
            s.scarto_solare = z->solare;
    return s;
}

}  // namespace almanacco
