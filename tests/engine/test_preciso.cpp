#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "legale.h"
#include "orario.h"
#include "preciso.h"
#include "righe_di_riferimento.h"

namespace almanacco {
std::string_view testo_eventi_preciso();  // tests/dati/eventi_preciso.tsv, embedded
}

using namespace almanacco;

namespace {

using namespace almanacco::riferimento;

struct RigaRiferimento {
    std::string nome;
    Data data;
    LuogoPreciso luogo;
    bool legale = false;
    std::string tipo;
    std::optional<double> alba, mezzodi, tramonto, durata;
};

void PrintTo(const RigaRiferimento& r, std::ostream* os) { *os << r.nome; }

std::vector<RigaRiferimento> righe_di_riferimento()
{
    std::vector<RigaRiferimento> righe;
    for (const auto& c : righe_tabella(testo_eventi_preciso(), 11)) {
        const TestaRiga t = testa_riga(c);
        RigaRiferimento r;
        r.nome = t.nome;
        r.data = t.data;
        r.luogo = t.luogo;
        r.legale = c[5] == "1";
        r.tipo = c[6];
        r.alba = leggi_ore(c[7]);
        r.mezzodi = leggi_ore(c[8]);
        r.tramonto = leggi_ore(c[9]);
        r.durata = leggi_ore(c[10]);
        righe.push_back(r);
    }
    return righe;
}

class EventiDiRiferimento : public ::testing::TestWithParam<RigaRiferimento> {};

TEST_P(EventiDiRiferimento, ilMinutoDellEffemeride)
{
    const RigaRiferimento& r = GetParam();
    const EventiSole e = eventi_sole(r.data, r.luogo);
    EXPECT_EQ(nome_tipo(e.tipo()), r.tipo);
    const struct {
        const char* nome;
        std::optional<double> atteso, calcolato;
    } eventi[] = {{"alba", r.alba, e.alba}, {"mezzodi", r.mezzodi, e.mezzodi},
                  {"tramonto", r.tramonto, e.tramonto}, {"durata", r.durata, e.durata}};
    for (const auto& ev : eventi) {
        SCOPED_TRACE(std::string(ev.nome) + ": expected " + hms(ev.atteso) + ", computed " + hms(ev.calcolato));
        ASSERT_EQ(ev.calcolato.has_value(), ev.atteso.has_value());
        if (!ev.atteso)
            continue;
        EXPECT_LE(std::labs(minuti_arrotondati(*ev.calcolato) - minuto_esatto(*ev.atteso)), minuti_ammessi(*ev.atteso));
    }
    // The table's column is today's European rule on the date (Italy's legal
    // time of the past differs from it before 1996).
    EXPECT_EQ(regola_europea(r.data), r.legale);
}

INSTANTIATE_TEST_SUITE_P(Tabella, EventiDiRiferimento, ::testing::ValuesIn(righe_di_riferimento()),
                         [](const ::testing::TestParamInfo<RigaRiferimento>& caso) { return caso.param.nome; });

// A run of days shares the Sun's places between them; each day must come out
// as when computed alone, across a year's end, a leap day and the start of a
// polar day.
struct CasoSerie {
    const char* nome;
    Data primo;
    int giorni;
    LuogoPreciso luogo;
};
void PrintTo(const CasoSerie& c, std::ostream* os) { *os << c.nome; }

class SerieDiGiorni : public ::testing::TestWithParam<CasoSerie> {};

TEST_P(SerieDiGiorni, ComeIGiorniDaSoli)
{
    const CasoSerie& c = GetParam();
    const std::vector<EventiSole> serie = eventi_sole(c.primo, c.giorni, c.luogo);
    ASSERT_EQ(serie.size(), static_cast<std::size_t>(c.giorni));
    constexpr double un_centesimo = 0.01 / 3600;  // hours
    for (int i = 0; i < c.giorni; ++i) {
        const Data d = aggiungi_giorni(c.primo, i);
        SCOPED_TRACE(data_breve(d));
        const EventiSole& a = serie[static_cast<std::size_t>(i)];
        const EventiSole b = eventi_sole(d, c.luogo);
        ASSERT_EQ(a.tipo(), b.tipo());
        EXPECT_NEAR(a.mezzodi, b.mezzodi, un_centesimo);
        EXPECT_NEAR(a.durata, b.durata, un_centesimo);
        if (a.alba) {
            EXPECT_NEAR(*a.alba, *b.alba, un_centesimo);
        }
        if (a.tramonto) {
            EXPECT_NEAR(*a.tramonto, *b.tramonto, un_centesimo);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Serie, SerieDiGiorni,
                         ::testing::Values(CasoSerie{"fine_anno_bisestile", {2024, 2, 25}, 10, {45.4, 9.25, 1}},
                                           CasoSerie{"capodanno", {1999, 12, 27}, 10, {-33.87, 151.21, 10}},
                                           CasoSerie{"inizio_giorno_polare", {2024, 5, 8}, 10, {70.66, 23.68, 1}}),
                         [](const ::testing::TestParamInfo<CasoSerie>& caso) { return std::string(caso.param.nome); });

// Every day of a year, from pole to pole: the day's length is the time between
// its events, 0 to 24 hours, and away from the poles the Sun rises before its
// transit and sets after it.
class AnnoIntero : public ::testing::TestWithParam<int> {};

TEST_P(AnnoIntero, EventiInOrdineEDurata)
{
    const double lat = GetParam();
    const LuogoPreciso luogo{lat, 12.5, 1};
    const std::vector<EventiSole> anno = eventi_sole(Data{2025, 1, 1}, 365, luogo);
    int giorni_polari = 0, notti_polari = 0;
    for (std::size_t i = 0; i < anno.size(); ++i) {
        const EventiSole& e = anno[i];
        SCOPED_TRACE(data_breve(aggiungi_giorni(Data{2025, 1, 1}, static_cast<long>(i))));
        ASSERT_GE(e.durata, 0.0);
        ASSERT_LE(e.durata, 24.0);
        const double inizio = e.mezzodi - 12, fine = e.mezzodi + 12;  // the solar day
        switch (e.tipo()) {
        case EventiSole::Tipo::normale:
            if (std::fabs(lat) < 85) {
                EXPECT_LT(*e.alba, e.mezzodi);
                EXPECT_GT(*e.tramonto, e.mezzodi);
            }
            if (*e.tramonto > *e.alba) {
                EXPECT_NEAR(e.durata, *e.tramonto - *e.alba, 1e-9);
            }
            break;
        case EventiSole::Tipo::solo_alba:
            EXPECT_NEAR(e.durata, fine - *e.alba, 1e-6);
            break;
        case EventiSole::Tipo::solo_tramonto:
            EXPECT_NEAR(e.durata, *e.tramonto - inizio, 1e-6);
            break;
        case EventiSole::Tipo::giorno_polare:
            EXPECT_EQ(e.durata, 24.0);
            ++giorni_polari;
            break;
        case EventiSole::Tipo::notte_polare:
            EXPECT_EQ(e.durata, 0.0);
            ++notti_polari;
            break;
        }
    }
    // The refraction and the upper limb lift the Sun by some 50': the midnight
    // Sun is seen from 65.7 degrees on, the polar night from 67.4 degrees.
    EXPECT_EQ(giorni_polari > 0, std::fabs(lat) >= 66);
    EXPECT_EQ(notti_polari > 0, std::fabs(lat) >= 68);
}

INSTANTIATE_TEST_SUITE_P(Latitudini, AnnoIntero, ::testing::Values(-90, -80, -68, -67, -66, -65, -45, 0, 30, 60, 65, 66, 67, 68, 75, 89, 90),
                         [](const ::testing::TestParamInfo<int>& caso) {
                             return (caso.param < 0 ? "sud_" : "nord_") + std::to_string(std::abs(caso.param));
                         });

// Consecutive days tell one story: the Sun is above the horizon at the end of
// a day exactly when it is at the start of the next; so a day never begins
// with a sunrise after a day that ended with the Sun up. The sites lie where
// the limb's lowest point comes within arcseconds of the horizon on some
// nights of the years run through, the polar day's edges.
struct CasoStoria {
    const char* nome;
    LuogoPreciso luogo;
    Data primo;
    int giorni;
};
void PrintTo(const CasoStoria& c, std::ostream* os) { *os << c.nome; }

class StoriaDeiGiorni : public ::testing::TestWithParam<CasoStoria> {};

bool su_all_inizio(const EventiSole& e)
{
    using T = EventiSole::Tipo;
    return e.tipo() == T::giorno_polare || e.tipo() == T::solo_tramonto
        || (e.tipo() == T::normale && *e.tramonto < *e.alba);
}

bool su_alla_fine(const EventiSole& e)
{
    using T = EventiSole::Tipo;
    return e.tipo() == T::giorno_polare || e.tipo() == T::solo_alba || (e.tipo() == T::normale && *e.alba > *e.tramonto);
}

TEST_P(StoriaDeiGiorni, IlGiornoCominciaComeFiniscoIlPrecedente)
{
    const CasoStoria& c = GetParam();
    const std::vector<EventiSole> giorni = eventi_sole(c.primo, c.giorni, c.luogo);
    for (std::size_t i = 1; i < giorni.size(); ++i) {
        SCOPED_TRACE(data_breve(aggiungi_giorni(c.primo, static_cast<long>(i))));
        EXPECT_EQ(su_all_inizio(giorni[i]), su_alla_fine(giorni[i - 1]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Siti, StoriaDeiGiorni,
    ::testing::Values(
        // 68 43' S 27 50' W, January 2003: the limb's lowest point a fraction of
        // an arcsecond above the horizon between the 18th and the 19th.
        CasoStoria{"radente_sud_2003", {-(68 + 43 / 60.0), -(27 + 50 / 60.0), -2}, {2002, 11, 1}, 120},
        CasoStoria{"circolo_nord_1957", {66.2, -22.6, -2}, {1957, 5, 1}, 100},
        CasoStoria{"circolo_nord_2084", {65.75, -(93 + 44 / 60.0), -6}, {2084, 5, 15}, 60},
        CasoStoria{"tromso", {69.65, 18.95, 1}, {2024, 1, 1}, 366},
        CasoStoria{"sud_67", {-67.0, 100.0, 7}, {2030, 10, 1}, 200},
        CasoStoria{"nord_65_8", {65.8, 0.0, 0}, {2010, 5, 20}, 60}),
    [](const ::testing::TestParamInfo<CasoStoria>& caso) { return std::string(caso.param.nome); });

// Clock texts of precise times: the nearest minute, 30 seconds going up, on
// the clock of the day the time falls on.
TEST(OrarioPreciso, MinutoPiuVicinoNelSuoGiorno)
{
    const struct {
        double ore;
        const char* orario;
        int giorno;
    } casi[] = {
        {4 + 34 / 60.0 + 29.999 / 3600, "04:34", 0},
        {4 + 34 / 60.0 + 30.0 / 3600, "04:35", 0},   // 30 s carry, unlike Ore_min_sec
        {12.058, "12:03", 0},                        // 12:03:28.8
        {23 + 59 / 60.0 + 30.0 / 3600, "00:00", 1},  // rounds into the next day
        {24 + 3 / 60.0 + 48.0 / 3600, "00:04", 1},   // a sunset after midnight
        {-(18 / 60.0 + 29.722 / 3600), "23:42", -1},  // 23:41:30.278 the day before
        {-(10.0 / 3600), "00:00", 0},
        {0, "00:00", 0},
        {24, "00:00", 1},
        {48.5, "00:30", 2},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(hms(c.ore));
        EXPECT_EQ(orario_preciso(c.ore), c.orario);
        EXPECT_EQ(giorno_relativo(c.ore), c.giorno);
    }
}

}  // namespace
