#include "anno.h"

#include <algorithm>
#include <cmath>

#include "legale.h"
#include "orario.h"
#include "preciso.h"
#include "rapporto.h"

namespace almanacco {

int AnnoDelSole::giorni_incompleti() const
{
    return static_cast<int>(
        std::count_if(giorni.begin(), giorni.end(), [](const GiornoAnno& g) { return !g.differenza; }));
}

std::optional<float> GiornoAnno::alba() const
{
    if (!tempi || !sorge(tempi->cielo))
        return std::nullopt;
    return tempi->alba;
}

std::optional<float> GiornoAnno::tramonto() const
{
    if (!tempi || !tramonta(tempi->cielo))
        return std::nullopt;
    return tempi->tramonto;
}

namespace {

std::vector<Buco> buchi_di(const std::vector<GiornoAnno>& giorni)
{
    std::vector<Buco> b;
    const int n = static_cast<int>(giorni.size());
    for (int i = 0; i < n; ++i) {
        const GiornoAnno& g = giorni[static_cast<size_t>(i)];
        if (g.alba() && g.tramonto())
            continue;
        if (b.empty() || b.back().ultimo != i - 1)
            b.push_back(Buco{i, i, false});
        else
            b.back().ultimo = i;
    }
    for (Buco& buco : b) {
        // The precise method says which it is; for the almanac's refused days
        // the nearest day with times tells, the one before the run or else the
        // one after it.
        const GiornoAnno& primo = giorni[static_cast<size_t>(buco.primo)];
        const GiornoAnno* vicino = &primo;
        if (!primo.tempi) {
            vicino = nullptr;
            if (buco.primo > 0)
                vicino = &giorni[static_cast<size_t>(buco.primo - 1)];
            else if (buco.ultimo + 1 < n)
                vicino = &giorni[static_cast<size_t>(buco.ultimo + 1)];
        }
        buco.giorno_polare = vicino && vicino->tempi
            && (vicino->tempi->cielo == Cielo::normale ? vicino->tempi->durata > 12.0f
                                                       : vicino->tempi->cielo != Cielo::notte_polare);
    }
    return b;
}

std::vector<int> cambi_ora_di(const std::vector<GiornoAnno>& giorni)
{
    std::vector<int> v;
    for (size_t i = 1; i < giorni.size(); ++i)
        if (giorni[i].legale != giorni[i - 1].legale)
            v.push_back(static_cast<int>(i));
    return v;
}

}  // namespace

AnnoDelSole anno_del_sole(const Sito& sito, int anno, OpzioneLegale legale, Metodo metodo,
                          const Effemeridi& tabelle, const StoriaLegale& storia)
{
    AnnoDelSole a;
    a.anno = anno;
    a.legale = legale;
    a.metodo = metodo;
    a.discordanza = fuso_discorde(sito);
    const bool applica_legale = legale == OpzioneLegale::si;
    const Data primo{anno, 1, 1};
    const int giorni = anno_bisestile(anno) ? 366 : 365;
    // The precise events of the whole year, and of the day after it, in one pass.
    std::vector<EventiSole> eventi;
    if (metodo == Metodo::preciso)
        eventi = eventi_sole(primo, giorni + 1, luogo_preciso(sito, primo));
    // Summer time on a day: the zone's own for a site with one, else Italy's.
    const bool zona = con_zona(sito);
    const auto estiva = [&](const Data& d) {
        if (!zona)
            return storia.ora_legale(d);
        const std::optional<OraZona> z = sito.zona->ora_zona(d);
        return z && z->estiva;
    };
    a.giorni.reserve(static_cast<size_t>(giorni));
    // A summer time that runs on from the year before (1941, 1942) starts
    // nothing on 1 January.
    bool legale_ieri = anno > 1 && estiva(Data{anno - 1, 12, 31});
    for (Data d = primo; d.anno == anno; d = aggiungi_giorni(d, 1)) {
        const EventiSole* del_giorno = eventi.empty() ? nullptr : &eventi[a.giorni.size()];
        const NumeriRapporto n = numeri_rapporto(sito, d, legale, metodo, tabelle, storia, del_giorno);
        const bool legale_oggi = estiva(d);
        if (legale_oggi && !legale_ieri)
            a.inizio_legale = d;
        if (!legale_oggi && legale_ieri)
            a.fine_legale = d;
        legale_ieri = legale_oggi;
        a.giorni.push_back(GiornoAnno{d, applica_legale && legale_oggi, n.tempi, n.differenza});
    }
    a.buchi = buchi_di(a.giorni);
    a.cambi_ora = cambi_ora_di(a.giorni);

    const double ore_fuso = sito.meridiano_fuso / 15.0;
    for (int k = 0; k < 4; ++k) {
        const double jd = jde_stagione(anno, static_cast<Stagione>(k));
        if (zona) {
            // The zone's clock of the day the instant falls on by its standard time.
            const Data solare = data_giuliana(jd, fuso_del_giorno(sito, data_giuliana(jd, 0.0)));
            const OrologioGiorno o = orologio_del_sito(sito, solare, applica_legale, storia, luogo_preciso(sito, solare));
            a.stagioni[static_cast<size_t>(k)] =
                data_giuliana(jd, fuso_del_giorno(sito, solare) + (o.legale ? o.ora_estiva : 0.0));
            continue;
        }
        Data giorno = data_giuliana(jd, ore_fuso);
        // On the clock of the chart, which carries the summer hour.
        if (applica_legale && storia.ora_legale(giorno))
            giorno = data_giuliana(jd, ore_fuso + 1.0);
        a.stagioni[static_cast<size_t>(k)] = giorno;
    }
    return a;
}

double jde_stagione(int anno, Stagione stagione)
{
    // Mean instants, Y in millennia from 2000 (Meeus, table 27.B).
    static constexpr double termini[4][5] = {
        {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
        {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
        {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
        {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
    };
    // The rows must follow the order of Stagione, whose value is the index.
    const double* c = termini[static_cast<int>(stagione)];
    const double y = (anno - 2000) / 1000.0;
    return c[0] + y * (c[1] + y * (c[2] + y * (c[3] + y * c[4])));
}

Data data_giuliana(double jd, double ore_fuso)
{
    // JD 2440587.5 is 1 January 1970, 00:00.
    const double giorni = jd - 2440587.5 + ore_fuso / 24.0;
    // floor, not truncation, so that a fraction before 1970 falls on the earlier day: -0.5 gives
    // -1. The March equinox of 2000, 2451623.80984, gives 11036.3 at Greenwich and so 20 March.
    return data_da_giorni(static_cast<long>(std::floor(giorni)));
}

}  // namespace almanacco
