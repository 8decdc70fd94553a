#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crepuscoli.h"
#include "legale.h"
#include "luna.h"
#include "orario.h"
#include "righe_di_riferimento.h"

namespace almanacco {
std::string_view testo_eventi_luna();  // tests/dati/eventi_luna.tsv, embedded
}

using namespace almanacco;

namespace {

using namespace almanacco::riferimento;

struct RigaLuna {
    std::string nome;
    Data data;
    LuogoPreciso luogo;
    bool legale = false;
    bool estiva = false, estiva_domani = false;
    std::string tipo;
    std::optional<double> sorge, culmina, tramonta, sorge_ancora, tramonta_ancora;
    std::optional<double> azimut_sorge, azimut_tramonta;
    double altezza_culmina = 0, illuminata = 0, eta = 0;
    std::string fase;
    bool ascendente = false;
    std::string fase_principale;
    std::optional<double> ora_fase;
    std::string apside;
    std::optional<double> ora_apside, distanza;
};

void PrintTo(const RigaLuna& r, std::ostream* os) { *os << r.nome; }

std::vector<RigaLuna> righe_luna()
{
    std::vector<RigaLuna> righe;
    for (const auto& c : righe_tabella(testo_eventi_luna(), 26)) {
        const TestaRiga t = testa_riga(c);
        RigaLuna r;
        r.nome = t.nome;
        r.data = t.data;
        r.luogo = t.luogo;
        r.legale = c[5] == "1";
        r.estiva = c[6] == "1";
        r.estiva_domani = c[7] == "1";
        r.tipo = c[8];
        r.sorge = leggi_ore(c[9]);
        r.culmina = leggi_ore(c[10]);
        r.tramonta = leggi_ore(c[11]);
        r.sorge_ancora = leggi_ore(c[12]);
        r.tramonta_ancora = leggi_ore(c[13]);
        r.azimut_sorge = leggi_angolo(c[14]);
        r.azimut_tramonta = leggi_angolo(c[15]);
        r.altezza_culmina = std::stod(c[16]);
        r.illuminata = std::stod(c[17]);
        r.eta = std::stod(c[18]);
        r.fase = c[19];
        r.ascendente = c[20] == "1";
        r.fase_principale = c[21];
        r.ora_fase = leggi_ore(c[22]);
        r.apside = c[23];
        r.ora_apside = leggi_ore(c[24]);
        r.distanza = leggi_angolo(c[25]);
        righe.push_back(r);
    }
    return righe;
}

class LunaDiRiferimento : public ::testing::TestWithParam<RigaLuna> {};

// Each day of the table, computed by the engine on its own, against
// astronomy-engine's Moon with the engine's conventions (tools/luna/).
TEST_P(LunaDiRiferimento, ilGiornoDellEffemeride)
{
    const RigaLuna& r = GetParam();
    // The report's clock: Italy's legal time as the program reads it, the
    // same as the table's zone Europe/Rome.
    if (r.legale) {
        EXPECT_EQ(storia_legale().ora_legale(r.data), r.estiva);
        EXPECT_EQ(storia_legale().ora_legale(aggiungi_giorni(r.data, 1)), r.estiva_domani);
    }
    const GiornoLuna g = giorno_luna(r.data, r.luogo, r.legale, storia_legale());
    EXPECT_EQ(nome_tipo(g.tipo()), r.tipo);

    const struct {
        const char* nome;
        std::optional<double> atteso, calcolato;
    } eventi[] = {{"sorge", r.sorge, g.sorge},
                  {"culmina", r.culmina, g.culmina},
                  {"tramonta", r.tramonta, g.tramonta},
                  {"sorge_ancora", r.sorge_ancora, g.sorge_ancora},
                  {"tramonta_ancora", r.tramonta_ancora, g.tramonta_ancora}};
    for (const auto& ev : eventi) {
        SCOPED_TRACE(std::string(ev.nome) + ": expected " + hms(ev.atteso) + ", computed " + hms(ev.calcolato));
        ASSERT_EQ(ev.calcolato.has_value(), ev.atteso.has_value());
        if (ev.atteso) {
            EXPECT_LE(std::labs(minuti_arrotondati(*ev.calcolato) - minuto_esatto(*ev.atteso)),
                      minuti_ammessi(*ev.atteso));
        }
    }
    // On the report's clock every time of the day falls on the date.
    for (const auto& o : {g.sorge, g.culmina, g.tramonta}) {
        if (o) {
            EXPECT_EQ(orologio_giorno(r.data, r.legale, storia_legale()).orario(*o).giorno, r.data);
        }
    }

    ASSERT_EQ(g.azimut_sorge.has_value(), r.azimut_sorge.has_value());
    if (r.azimut_sorge) {
        EXPECT_NEAR(*g.azimut_sorge, *r.azimut_sorge, 0.02);
    }
    ASSERT_EQ(g.azimut_tramonta.has_value(), r.azimut_tramonta.has_value());
    if (r.azimut_tramonta) {
        EXPECT_NEAR(*g.azimut_tramonta, *r.azimut_tramonta, 0.02);
    }
    EXPECT_NEAR(g.altezza_culmina, r.altezza_culmina, 0.005);

    EXPECT_NEAR(100 * g.illuminata, r.illuminata, 0.1);
    EXPECT_NEAR(g.eta, r.eta, 60.0 / 86400);
    EXPECT_EQ(nome_fase(g.fase), r.fase);
    EXPECT_EQ(g.crescente, g.elongazione < 180);
    EXPECT_EQ(g.ascendente, r.ascendente);

    ASSERT_EQ(g.fase_principale.has_value(), r.fase_principale != "-");
    if (g.fase_principale) {
        EXPECT_EQ(nome_fase(g.fase_principale->fase), r.fase_principale);
        EXPECT_NEAR(g.fase_principale->ore, *r.ora_fase, 30.0 / 3600) << hms(g.fase_principale->ore);
    }
    ASSERT_EQ(g.apside.has_value(), r.apside != "-");
    if (g.apside) {
        EXPECT_EQ(nome_apside(g.apside->apside), r.apside);
        // A flat extreme: the two lunar theories part by minutes on its
        // instant, and by some 20 km on the distance.
        EXPECT_NEAR(g.apside->ore, *r.ora_apside, 15.0 / 60) << hms(g.apside->ore);
        EXPECT_NEAR(g.apside->distanza_km, *r.distanza, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabella, LunaDiRiferimento, ::testing::ValuesIn(righe_luna()),
                         [](const ::testing::TestParamInfo<RigaLuna>& caso) { return caso.param.nome; });

const LuogoPreciso predefinito{45.4, 9.25, 1};

// Hours of a day's time as UT days, to set events of different days side by side.
double istante(const Data& data, double ore, double fuso)
{
    return static_cast<double>(giorni_fra(Data{2000, 1, 1}, data)) + (ore - fuso) / 24;
}

// The days of a year follow each other: every moonrise, transit and moonset
// belongs to exactly one day, so that the same events, set in time order,
// come about a lunar day apart (24 h 50 min on average), with none lost and
// none counted twice, across the
// summer-time changes too (a lost or doubled event leaves a gap of two lunar
// days or of none). A day computed alone is the same as in the run.
TEST(Luna, IGiorniDellAnnoSiSeguonoSenzaBuchiNeDoppioni)
{
    const Data primo{2026, 1, 1};
    const std::vector<GiornoLuna> anno = giorni_luna(primo, 365, predefinito, true, storia_legale());
    std::vector<double> sorge, culmina, tramonta;
    for (int i = 0; i < 365; ++i) {
        const Data d = aggiungi_giorni(primo, i);
        const GiornoLuna& g = anno[static_cast<std::size_t>(i)];
        EXPECT_FALSE(g.sorge_ancora || g.tramonta_ancora) << data_breve(d);
        if (g.sorge)
            sorge.push_back(istante(d, *g.sorge, 1));
        if (g.culmina)
            culmina.push_back(istante(d, *g.culmina, 1));
        if (g.tramonta)
            tramonta.push_back(istante(d, *g.tramonta, 1));
    }
    for (const auto* serie : {&sorge, &culmina, &tramonta}) {
        EXPECT_GE(serie->size(), 350u);
        for (std::size_t i = 1; i < serie->size(); ++i) {
            const double ore = ((*serie)[i] - (*serie)[i - 1]) * 24;
            EXPECT_GT(ore, 24.0) << i;
            EXPECT_LT(ore, 26.5) << i;
        }
    }
    for (const int i : {0, 87, 88, 297, 298, 364}) {
        const Data d = aggiungi_giorni(primo, i);
        const GiornoLuna g = giorno_luna(d, predefinito, true, storia_legale());
        const GiornoLuna& nella_serie = anno[static_cast<std::size_t>(i)];
        EXPECT_EQ(g.sorge, nella_serie.sorge) << data_breve(d);
        EXPECT_EQ(g.tramonta, nella_serie.tramonta) << data_breve(d);
        EXPECT_EQ(g.eta, nella_serie.eta) << data_breve(d);
    }
}

// The principal phases of a year in their cycle, a quarter of a lunation
// apart, each on the day whose Moon names it; perigee and apogee alternate,
// at their distances.
TEST(Luna, FasiEApsidiDellAnno)
{
    const Data primo{2027, 1, 1};
    const std::vector<FaseDelCalendario> fasi = fasi_principali(primo, 365, 1);
    ASSERT_GE(fasi.size(), 48u);
    ASSERT_LE(fasi.size(), 50u);
    const std::vector<GiornoLuna> giorni = giorni_luna(primo, 365, predefinito, false, storia_legale());
    for (std::size_t i = 0; i < fasi.size(); ++i) {
        const FaseDelCalendario& f = fasi[i];
        EXPECT_GE(f.ore, 0);
        EXPECT_LT(f.ore, 24);
        const GiornoLuna& g = giorni[static_cast<std::size_t>(giorni_fra(primo, f.data))];
        ASSERT_TRUE(g.fase_principale) << data_breve(f.data);
        EXPECT_EQ(g.fase_principale->fase, f.fase);
        EXPECT_NEAR(g.fase_principale->ore, f.ore, 1e-6);
        EXPECT_EQ(static_cast<int>(g.fase), 2 * static_cast<int>(f.fase));
        if (i > 0) {
            const FaseDelCalendario& p = fasi[i - 1];
            EXPECT_EQ(static_cast<int>(f.fase), (static_cast<int>(p.fase) + 1) % 4);
            const double giorni_fra_fasi = istante(f.data, f.ore, 1) - istante(p.data, p.ore, 1);
            EXPECT_GT(giorni_fra_fasi, 6.4);
            EXPECT_LT(giorni_fra_fasi, 8.4);
        }
    }
    const std::vector<ApsideDelCalendario> a = apsidi(primo, 365, 1);
    ASSERT_GE(a.size(), 26u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].apside == Apside::perigeo) {
            EXPECT_GT(a[i].distanza_km, 356000);
            EXPECT_LT(a[i].distanza_km, 371000);
        } else {
            EXPECT_GT(a[i].distanza_km, 404000);
            EXPECT_LT(a[i].distanza_km, 407000);
        }
        if (i > 0) {
            EXPECT_NE(a[i].apside, a[i - 1].apside);
        }
    }
}

// The Moon's place at an instant agrees with the events: at moonrise and
// moonset the centre lies 34' plus a semidiameter below the horizon
// (airless), and the day's curve peaks at the transit's altitude.
TEST(Luna, LaPosizioneDiAccordoConGliEventi)
{
    const Data d{2026, 3, 25};
    const LuogoPreciso sydney{-33.8688, 151.2093, 10};
    for (const LuogoPreciso& luogo : {predefinito, sydney}) {
        const GiornoLuna g = giorno_luna(d, luogo, false, storia_legale());
        ASSERT_TRUE(g.sorge && g.tramonta && g.culmina);
        for (double ore : {*g.sorge, *g.tramonta}) {
            const PosizioneLuna p = posizione_luna(d, ore, luogo);
            const double semidiametro = std::asin(1737.4 / p.distanza_km) * 180 / 3.14159265358979323846;
            EXPECT_NEAR(p.altezza, -(34.0 / 60 + semidiametro), 1e-4);
        }
        EXPECT_NEAR(posizione_luna(d, *g.sorge, luogo).azimut, *g.azimut_sorge, 1e-9);
        const PosizioneLuna c = posizione_luna(d, *g.culmina, luogo);
        EXPECT_NEAR(c.angolo_orario, 0, 1e-4);
        EXPECT_NEAR(c.altezza, g.altezza_culmina, 1e-9);
        const std::vector<PuntoCurvaLuna> curva = curva_luna(d, luogo, 60);
        ASSERT_EQ(curva.size(), 24u * 60 + 1);
        double massimo = -90;
        for (const PuntoCurvaLuna& p : curva)
            massimo = std::max(massimo, p.posizione.altezza);
        EXPECT_NEAR(massimo, g.altezza_culmina, 0.01);
    }
}

// The geocentric Moon at 12:00 of the report's clock is the day's (but for
// TT - UT, which the day holds at its own noon).
TEST(Luna, IlGiornoAMezzogiornoDellOrologio)
{
    const Data d{2026, 7, 10};
    const GiornoLuna g = giorno_luna(d, predefinito, true, storia_legale());
    ASSERT_TRUE(storia_legale().ora_legale(d));
    const LunaGeocentrica l = luna_geocentrica(d, 11, predefinito.fuso);  // 12:00 of summer time
    EXPECT_NEAR(l.illuminata, g.illuminata, 1e-9);
    EXPECT_NEAR(l.elongazione, g.elongazione, 1e-6);
    EXPECT_NEAR(l.eta, g.eta, 1e-6);
    EXPECT_GT(l.distanza_km, 356000);
    EXPECT_LT(l.distanza_km, 407000);
}

}  // namespace
