/*
 * Turns the numbers of one run into the report's lines of text. rapporto_almanacco computes the
 * numbers and hands them to righe_rapporto, which fills a Rapporto in stages: the date and the
 * warnings, then the day's times, then tomorrow's change. The last two stages depend on numbers
 * the run may lack, and their fields then stay nullopt. Nothing is kept between calls.
 */
#include "testi_rapporto.h"

#include <cmath>

#include "orario.h"

namespace almanacco {

namespace {

std::string riga_durate(Metodo m, float durata, float notte)
{
    return durate_giorno + testo_orario(m, durata) + durate_notte + testo_orario(m, notte) + durate_fine;
}

std::string riga_variazione(float differenza)
{
    const std::string ms = minuti_secondi(differenza);
    // The difference is today's length minus tomorrow's, so -0.05 hours means a longer day
    // tomorrow; exactly zero takes the "accorcia" words.
    if (differenza < 0)
        return domani_si_allunga + ms + domani_si_allunga_fine;
    return domani_si_accorcia + ms + domani_si_accorcia_fine;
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
    // Left nullopt on a normal day, so that riga_cielo shows the warning alone or nothing.
    if (t.cielo != Cielo::normale)
        r.cielo = testo_cielo(t.cielo);
}

}  // namespace

std::string descrizione_variazione(float differenza)
{
    return (differenza < 0 ? descrizione_si_allunga : descrizione_si_accorcia) + minuti_secondi(differenza)
           + descrizione_fine;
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
    // Written as a negated comparison so that NaN, which fails every comparison, also goes to
    // testo_orario, as do infinities and huge values; giorno_relativo gets only finite hours below
    // a million.
    if (metodo == Metodo::almanacco || !(std::fabs(ore) < 1e6f))
        return testo_orario(metodo, ore);
    const int giorno = giorno_relativo(ore);
    return orario_preciso(ore) + (giorno < 0 ? del_giorno_prima : giorno > 0 ? del_giorno_dopo : "");
}

Rapporto righe_rapporto(const NumeriRapporto& n, const Sito& sito, const Data& data, Metodo metodo)
{
    Rapporto r;
    r.esito = n.esito;
    r.data = data_breve(data);
    if (fuso_discorde(sito))  // computed as after a Yes
        r.stato = testo_discordanza;
    if (metodo == Metodo::preciso && data.anno > ultimo_anno_al_minuto)
        r.avviso = avviso_anno_preciso;
    // Without times the run ends here with the date and any warnings already set.
    if (!n.tempi)
        return r;
    // The empty text, unlike nullopt, counts as written and so replaces a notice left by an
    // earlier run.
    r.orario_legale = n.legale ? testo_orario_legale : "";
    scrivi_tempi(r, *n.tempi);
    if (n.differenza) {
        r.differenza = n.differenza;
        r.variazione = riga_variazione(*n.differenza);
    }
    return r;
}

Rapporto rapporto_almanacco(const Sito& sito, const Data& data, OpzioneLegale legale, Metodo metodo,
                            const Effemeridi& tabelle, const StoriaLegale& storia, const EventiSole* eventi)
{
    return righe_rapporto(numeri_rapporto(sito, data, legale, metodo, tabelle, storia, eventi), sito, data, metodo);
}

}  // namespace almanacco
