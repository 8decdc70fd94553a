#include "rapporto.h"

#include <cmath>

#include "effemeridi.h"
#include "legale.h"
#include "numeri.h"
#include "orario.h"
#include "preciso.h"
#include "sole.h"

namespace almanacco {

namespace {

// Clock times of the almanac method in decimal hours, correction and summer hour included, not
// wrapped into 0 to 24.
struct Orari {
    float alba, mezzodi, tramonto;
};

// Sums in double, each time rounded to single at the end.
Orari orari(float mezzodi_medio, float semiarco, double correzione, double ora_estiva)
{
    const float mattino = mezzodi_medio - semiarco;
    const float sera = mezzodi_medio + semiarco;
    return Orari{
        static_cast<float>(static_cast<double>(mattino) + correzione + ora_estiva),
        static_cast<float>(static_cast<double>(mezzodi_medio) + correzione + ora_estiva),
        static_cast<float>(static_cast<double>(sera) + correzione + ora_estiva),
    };
}

// The precise method's numbers: the events of the day and of the next from
// the Sun's place at each, the same summer-time rule.
// `ora`: the hours added to the computed times (the summer hour, and for a
// zone the shift from the standard time they were computed in).
NumeriRapporto numeri_preciso(const Sito& sito, const Data& data, const EventiSole* eventi, bool estiva, double ora)
{
    std::vector<EventiSole> calcolati;
    if (!eventi) {
        calcolati = eventi_sole(data, 2, luogo_preciso(sito, data));
        eventi = calcolati.data();
    }
    const EventiSole& oggi = eventi[0];
    TempiGiorno t;
    t.metodo = Metodo::preciso;
    t.cielo = oggi.tipo();
    t.alba = static_cast<float>(oggi.alba.value_or(0.0) + ora);
    t.mezzodi = static_cast<float>(oggi.mezzodi + ora);
    t.tramonto = static_cast<float>(oggi.tramonto.value_or(0.0) + ora);
    t.durata = static_cast<float>(oggi.durata);
    t.notte = static_cast<float>(24.0 - oggi.durata);
    t.legale = estiva;
    return NumeriRapporto{EsitoRapporto::completato, estiva, t, static_cast<float>(oggi.durata - eventi[1].durata)};
}

// The almanac method's: the tables and the half-arc of the day and of the
// next; a day without a normal sunrise and sunset ends the run.
// `correzione`: hours from the site's mean time to its standard time;
// `ora_estiva`: the summer hour added, or 0.
NumeriRapporto numeri_almanacco(const Sito& sito, const Data& data, const Effemeridi& tabelle, bool estiva,
                                double correzione, double ora_estiva)
{
    NumeriRapporto n;
    n.legale = estiva;
    int16_t giorno = giorno_anno(data);
    if (giorno > giorni_tabella)
        giorno = giorni_tabella;
    const float lat = static_cast<float>(sito.lat_decimale());
    const float mezzodi_medio = tabelle.tab_tm12[static_cast<size_t>(giorno - 1)];
    const float semiarco = T_sole(lat, tabelle.tab_decl[static_cast<size_t>(giorno - 1)]);
    if (semiarco == -1.0f) {
        n.esito = EsitoRapporto::giorno_rifiutato;
        return n;
    }

    const Orari oggi = orari(mezzodi_medio, semiarco, correzione, ora_estiva);
    const float durata = static_cast<float>(static_cast<double>(oggi.tramonto) - oggi.alba);
    const float notte = static_cast<float>(24.0 - durata);
    n.tempi = TempiGiorno{Metodo::almanacco, Cielo::normale, oggi.alba, oggi.mezzodi, oggi.tramonto, durata, notte,
                          estiva};

    const int16_t domani = giorno < giorni_tabella ? static_cast<int16_t>(giorno + 1) : int16_t{1};
    const float semiarco_domani = T_sole(lat, tabelle.tab_decl[static_cast<size_t>(domani - 1)]);
    if (semiarco_domani == -1.0f) {
        n.esito = EsitoRapporto::giorno_seguente_rifiutato;
        return n;
    }
    const Orari poi = orari(tabelle.tab_tm12[static_cast<size_t>(domani - 1)], semiarco_domani, correzione, ora_estiva);
    n.differenza = static_cast<float>(static_cast<double>(durata) - (static_cast<double>(poi.tramonto) - poi.alba));
    return n;
}

}  // namespace

NumeriRapporto numeri_rapporto(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                               const Effemeridi& tabelle, const StoriaLegale& storia, const EventiSole* eventi)
{
    if (con_zona(sito)) {
        // The zone's own clock of the day.
        const OrologioGiorno o = orologio_del_sito(sito, data, legale == OpzioneLegale::si, storia,
                                                   eventi ? luogo_preciso(sito, Data{data.anno, 1, 1})
                                                          : luogo_preciso(sito, data));
        const double estiva = o.legale ? o.ora_estiva : 0.0;
        if (metodo == Metodo::preciso)
            return numeri_preciso(sito, data, eventi, o.legale, estiva + o.spostamento);
        double correzione = (fuso_del_giorno(sito, data) * 15.0 - sito.longitudine()) / 15.0;
        // A zone more than half a day from the site's mean time (Kiritimati at
        // +14 lies at 157 W) keeps the date of the mean time's day before or
        // after: the tables are read for that day.
        Data giorno = data;
        if (correzione > 12.0) {
            correzione -= 24.0;
            giorno = aggiungi_giorni(data, -1);
        } else if (correzione < -12.0) {
            correzione += 24.0;
            giorno = aggiungi_giorni(data, 1);
        }
        return numeri_almanacco(sito, giorno, tabelle, o.legale, correzione, estiva);
    }
    const bool estiva = legale == OpzioneLegale::si && storia.ora_legale(data);
    const int16_t ora_estiva = estiva ? 1 : 0;
    if (metodo == Metodo::preciso)
        return numeri_preciso(sito, data, eventi, estiva, estiva ? 1 : 0);
    return numeri_almanacco(sito, data, tabelle, estiva, sito.correzione_long(), ora_estiva);
}

OrologioGiorno orologio_del_sito(const Sito& sito, const Data& data, bool con_legale, const StoriaLegale& storia,
                                 const LuogoPreciso& calcolo)
{
    if (!con_zona(sito))
        return orologio_giorno(data, con_legale, storia);
    const std::optional<OraZona> z = sito.zona->ora_zona(data);
    if (!z)
        return OrologioGiorno{data, false};
    OrologioGiorno o{data, con_legale && z->estiva};
    o.ora_estiva = (static_cast<double>(z->scarto) - z->solare) / 3600.0;
    o.spostamento = z->solare / 3600.0 - calcolo.fuso;
    return o;
}

OrologioGiorno orologio_del_sito(const Sito& sito, const Data& data, bool con_legale, const StoriaLegale& storia)
{
    return orologio_del_sito(sito, data, con_legale, storia, luogo_preciso(sito, data));
}

}  // namespace almanacco
