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

struct Orari {
    float alba, mezzodi, tramonto;
};

// Sums in double, each time rounded to single at the end.
Orari orari(float mezzodi_medio, float semiarco, double correzione, int16_t ora_estiva)
{
    const float mattino = mezzodi_medio - semiarco;
    const float sera = mezzodi_medio + semiarco;
    return Orari{
        static_cast<float>(static_cast<double>(mattino) + correzione + ora_estiva),
        static_cast<float>(static_cast<double>(mezzodi_medio) + correzione + ora_estiva),
        static_cast<float>(static_cast<double>(sera) + correzione + ora_estiva),
    };
}

std::string riga_durate(Metodo m, float durata, float notte)
{
    return durate_giorno + testo_orario(m, durata) + durate_notte + testo_orario(m, notte) + durate_fine;
}

std::string riga_variazione(float differenza)
{
    const std::string ms = minuti_secondi(differenza);
    if (differenza < 0)
        return domani_si_allunga + ms + domani_si_allunga_fine;
    return domani_si_accorcia + ms + domani_si_accorcia_fine;
}

// The summer hour of the day, 0 or 1, and its notice line: the hour only when
// the option applies it and the date is in the summer-time period.
int16_t applica_ora_legale(Rapporto& r, const Data& data, OpzioneLegale legale, const StoriaLegale& storia)
{
    const bool estiva = legale == OpzioneLegale::si && storia.ora_legale(data);
    r.orario_legale = estiva ? testo_orario_legale : "";
    return estiva ? 1 : 0;
}

// The lines of the day's times, from its numbers.
void scrivi_tempi(Rapporto& r, const TempiGiorno& t)
{
    r.tempi = t;
    r.alba = prefisso_alba + (sorge(t.cielo) ? testo_evento(t.metodo, t.alba) : std::string(nessuna_alba));
    r.mezzodi = prefisso_mezzodi + testo_evento(t.metodo, t.mezzodi);
    r.tramonto =
        prefisso_tramonto + (tramonta(t.cielo) ? testo_evento(t.metodo, t.tramonto) : std::string(nessun_tramonto));
    r.durate = riga_durate(t.metodo, t.durata, t.notte);
    if (t.cielo != Cielo::normale)
        r.cielo = testo_cielo(t.cielo);
}

// The precise method from the zone check on: the events of the day and of the
// next from the Sun's place at each, the same summer-time rule and lines.
void rapporto_preciso(Rapporto& r, const Sito& sito, const Data& data, const EventiSole* eventi,
                      int16_t ora_estiva)
{
    std::vector<EventiSole> calcolati;
    if (!eventi) {
        calcolati = eventi_sole(data, 2, luogo_preciso(sito));
        eventi = calcolati.data();
    }
    const EventiSole& oggi = eventi[0];
    if (data.anno > ultimo_anno_al_minuto)
        r.avviso = avviso_anno_preciso;
    const double ora = ora_estiva;
    TempiGiorno t;
    t.metodo = Metodo::preciso;
    t.cielo = oggi.tipo();
    t.alba = static_cast<float>(oggi.alba.value_or(0.0) + ora);
    t.mezzodi = static_cast<float>(oggi.mezzodi + ora);
    t.tramonto = static_cast<float>(oggi.tramonto.value_or(0.0) + ora);
    t.durata = static_cast<float>(oggi.durata);
    t.notte = static_cast<float>(24.0 - oggi.durata);
    t.legale = ora_estiva == 1;
    scrivi_tempi(r, t);

    const float differenza = static_cast<float>(oggi.durata - eventi[1].durata);
    r.differenza = differenza;
    r.variazione = riga_variazione(differenza);
}

}  // namespace

std::string descrizione_variazione(float differenza)
{
    return (differenza < 0 ? descrizione_si_allunga : descrizione_si_accorcia) + minuti_secondi(differenza)
           + descrizione_fine;
}

Rapporto rapporto_prima_della_domanda(const Data& data)
{
    Rapporto r;
    r.data = data_breve(data);
    r.stato = testo_discordanza;
    return r;
}

Rapporto rapporto_fuso_rifiutato(const Data& data)
{
    Rapporto r;
    r.esito = EsitoRapporto::fuso_rifiutato;
    r.data = data_breve(data);
    r.stato = testo_controlla_fuso;
    return r;
}

std::optional<std::string> riga_cielo(const Rapporto& r)
{
    if (r.cielo && r.avviso)
        return *r.cielo + " - " + *r.avviso;
    return r.cielo ? r.cielo : r.avviso;
}

std::string testo_cielo(Cielo cielo)
{
    switch (cielo) {
    case Cielo::normale:
        break;
    case Cielo::solo_alba:
        return cielo_solo_alba;
    case Cielo::solo_tramonto:
        return cielo_solo_tramonto;
    case Cielo::giorno_polare:
        return cielo_giorno_polare;
    case Cielo::notte_polare:
        return cielo_notte_polare;
    }
    return std::string();
}

std::string testo_evento(Metodo metodo, float ore)
{
    if (metodo == Metodo::almanacco || !(std::fabs(ore) < 1e6f))
        return testo_orario(metodo, ore);
    const int giorno = giorno_relativo(ore);
    return orario_preciso(ore) + (giorno < 0 ? del_giorno_prima : giorno > 0 ? del_giorno_dopo : "");
}

Rapporto rapporto_almanacco(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                            const Effemeridi& tabelle, const EventiSole* eventi)
{
    return rapporto_almanacco(sito, data, legale, metodo, tabelle, storia_legale(), eventi);
}

Rapporto rapporto_almanacco(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                            const Effemeridi& tabelle, const StoriaLegale& storia, const EventiSole* eventi)
{
    Rapporto r;
    r.data = data_breve(data);
    int16_t giorno = giorno_anno(data);
    const double correzione = sito.correzione_long();
    if (fuso_discorde(sito))  // computed as after a Yes
        r.stato = testo_discordanza;
    if (metodo == Metodo::preciso) {
        rapporto_preciso(r, sito, data, eventi, applica_ora_legale(r, data, legale, storia));
        return r;
    }

    if (giorno > giorni_tabella)
        giorno = giorni_tabella;

    const float lat = static_cast<float>(sito.lat_decimale());
    const float mezzodi_medio = tabelle.tab_tm12[static_cast<size_t>(giorno - 1)];
    const float semiarco = T_sole(lat, tabelle.tab_decl[static_cast<size_t>(giorno - 1)]);
    if (semiarco == -1.0f) {
        r.esito = EsitoRapporto::giorno_rifiutato;
        return r;
    }

    const int16_t ora_estiva = applica_ora_legale(r, data, legale, storia);
    const Orari oggi = orari(mezzodi_medio, semiarco, correzione, ora_estiva);
    const float durata = static_cast<float>(static_cast<double>(oggi.tramonto) - oggi.alba);
    const float notte = static_cast<float>(24.0 - durata);
    scrivi_tempi(r, TempiGiorno{Metodo::almanacco, Cielo::normale, oggi.alba, oggi.mezzodi, oggi.tramonto, durata,
                                notte, ora_estiva == 1});

    const int16_t domani = giorno < giorni_tabella ? static_cast<int16_t>(giorno + 1) : int16_t{1};
    const float semiarco_domani = T_sole(lat, tabelle.tab_decl[static_cast<size_t>(domani - 1)]);
    if (semiarco_domani == -1.0f) {
        r.esito = EsitoRapporto::giorno_seguente_rifiutato;
        return r;
    }
    const Orari poi = orari(tabelle.tab_tm12[static_cast<size_t>(domani - 1)], semiarco_domani, correzione, ora_estiva);
    const float differenza = static_cast<float>(static_cast<double>(durata)
                                                - (static_cast<double>(poi.tramonto) - poi.alba));
    r.differenza = differenza;
    r.variazione = riga_variazione(differenza);
    return r;
}

}  // namespace almanacco
