#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>

#include "anno.h"
#include "effemeridi.h"
#include "legale.h"

using namespace almanacco;

namespace {

// The summer-time option as the rows write it.
OpzioneLegale opzione(const char* legale) { return std::string(legale) == "Si" ? OpzioneLegale::si : OpzioneLegale::no; }

struct CasoAnno {
    const char* nome;
    Sessagesimale lat, lon;
    double meridiano;
    int anno;
    const char* legale;
    int giorni_incompleti;
    bool discordanza;
    Metodo metodo = Metodo::almanacco;
};

class UnAnno : public ::testing::TestWithParam<CasoAnno> {
protected:
    void SetUp() override { s = Sito{GetParam().lat, GetParam().lon, GetParam().meridiano}; }
    Sito s;
};

// Each row is the report of its day, run alone: the times, the change towards
// tomorrow, the summer hour; refused days keep no times.
TEST_P(UnAnno, OgniGiornoEIlRapportoDiQuelGiorno)
{
    const CasoAnno& c = GetParam();
    const AnnoDelSole a = anno_del_sole(s, c.anno, opzione(c.legale), c.metodo, effemeridi(), storia_legale());
    EXPECT_EQ(a.metodo, c.metodo);
    ASSERT_EQ(a.giorni.size(), anno_bisestile(c.anno) ? 366u : 365u);
    EXPECT_EQ(a.anno, c.anno);
    EXPECT_EQ(a.legale, opzione(c.legale));
    EXPECT_EQ(a.discordanza, c.discordanza);
    EXPECT_EQ(a.giorni_incompleti(), c.giorni_incompleti);

    Data d{c.anno, 1, 1};
    for (const GiornoAnno& g : a.giorni) {
        const NumeriRapporto r = numeri_rapporto(s, d, opzione(c.legale), c.metodo, effemeridi(), storia_legale());
        ASSERT_EQ(g.data, d);
        if (r.tempi) {
            EXPECT_EQ(g.legale, r.legale) << data_breve(d);
        }
        ASSERT_EQ(g.tempi.has_value(), r.tempi.has_value()) << data_breve(d);
        if (g.tempi) {
            EXPECT_EQ(g.tempi->alba, r.tempi->alba) << data_breve(d);
            EXPECT_EQ(g.tempi->mezzodi, r.tempi->mezzodi) << data_breve(d);
            EXPECT_EQ(g.tempi->tramonto, r.tempi->tramonto) << data_breve(d);
            EXPECT_EQ(g.tempi->durata, r.tempi->durata) << data_breve(d);
            EXPECT_EQ(g.tempi->cielo, r.tempi->cielo) << data_breve(d);
            EXPECT_EQ(g.tempi->metodo, c.metodo) << data_breve(d);
        }
        EXPECT_EQ(g.differenza, r.differenza) << data_breve(d);
        d = aggiungi_giorni(d, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Siti, UnAnno,
    ::testing::Values(
        CasoAnno{"SitoPredefinito2027", {45, 24, 0}, {9, 15, 0}, 15, 2027, "Si", 0, false},
        CasoAnno{"SenzaOraLegaleBisestile", {45, 24, 0}, {9, 15, 0}, 15, 2024, "No", 0, false},
        CasoAnno{"Palermo", {38, 7, 0}, {13, 22, 0}, 15, 2027, "Si", 0, false},
        // Beyond the polar circle: days around the solstices have no times,
        // and the day before the first of them has no change towards tomorrow.
        CasoAnno{"SessantaseiNord", {66, 0, 0}, {15, 0, 0}, 15, 2027, "Si", 30, false},
        CasoAnno{"SettantaNord", {70, 0, 0}, {9, 15, 0}, 15, 2004, "Si", 134, false},
        CasoAnno{"FusoDiscorde", {45, 24, 0}, {0, 0, 0}, 15, 2026, "Si", 0, true},
        CasoAnno{"PrimoAnno", {45, 24, 0}, {9, 15, 0}, 15, 1, "Si", 0, false},
        // The precise method refuses no day: a polar day or night has its noon
        // and its length, and words instead of the missing events.
        CasoAnno{"PrecisoSitoPredefinito", {45, 24, 0}, {9, 15, 0}, 15, 2027, "Si", 0, false, Metodo::preciso},
        CasoAnno{"PrecisoSettantaNord", {70, 0, 0}, {9, 15, 0}, 15, 2004, "Si", 0, false, Metodo::preciso}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(AnnoDelSole, CambiDellOraLegale)
{
    const Sito s = sito_predefinito;
    struct Caso {
        int anno;
        Data inizio, fine;
    };
    for (const Caso& c : {Caso{2027, {2027, 3, 28}, {2027, 10, 31}}, Caso{2024, {2024, 3, 31}, {2024, 10, 27}},
                          Caso{2003, {2003, 3, 30}, {2003, 10, 26}},
                          // Italy's summer times of the past: the war years run across 1 January,
                          // 1950 had none; year 0 stands for no change in the year.
                          Caso{1975, {1975, 6, 1}, {1975, 9, 28}}, Caso{1940, {1940, 6, 15}, {0, 1, 1}},
                          Caso{1941, {0, 1, 1}, {0, 1, 1}}, Caso{1942, {0, 1, 1}, {1942, 11, 2}},
                          Caso{1950, {0, 1, 1}, {0, 1, 1}}}) {
        for (const char* legale : {"Si", "No"}) {
            const AnnoDelSole a =
                anno_del_sole(s, c.anno, opzione(legale), Metodo::almanacco, effemeridi(), storia_legale());
            EXPECT_EQ(a.inizio_legale, c.inizio) << c.anno;
            EXPECT_EQ(a.fine_legale, c.fine) << c.anno;
        }
    }
}

// Equinoxes and solstices on the clock of zone +1 with summer time, against
// the instants of astronomy-engine 2.1.19 (Seasons(), UTC to the minute):
// 2003-03-21T01:00 2003-06-21T19:10 2003-09-23T10:46 2003-12-22T07:03;
// 2024-03-20T03:06 2024-06-20T20:50 2024-09-22T12:43 2024-12-21T09:20;
// 2027-03-20T20:24 2027-06-21T14:10 2027-09-23T06:01 2027-12-22T02:42;
// 2099-03-20T07:17 2099-06-20T23:41 2099-09-22T16:10 2099-12-21T14:04;
// 1901-03-21T07:23 1901-06-22T03:27 1901-09-23T18:08 1901-12-22T12:36.
// Each is at least 40 minutes from a midnight of the clock: the series is
// within 20 minutes of them.
TEST(AnnoDelSole, EquinoziESolstizi)
{
    const Sito s = sito_predefinito;
    struct Caso {
        int anno;
        const char* legale;
        std::array<Data, 4> date;
    };
    const Caso casi[] = {
        {2003, "Si", {{{2003, 3, 21}, {2003, 6, 21}, {2003, 9, 23}, {2003, 12, 22}}}},
        // 20:50 UTC is 22:50 on the clock of summer time.
        {2024, "Si", {{{2024, 3, 20}, {2024, 6, 20}, {2024, 9, 22}, {2024, 12, 21}}}},
        {2027, "Si", {{{2027, 3, 20}, {2027, 6, 21}, {2027, 9, 23}, {2027, 12, 22}}}},
        // 23:41 UTC is past midnight at +1 already.
        {2099, "No", {{{2099, 3, 20}, {2099, 6, 21}, {2099, 9, 22}, {2099, 12, 21}}}},
        {1901, "Si", {{{1901, 3, 21}, {1901, 6, 22}, {1901, 9, 23}, {1901, 12, 22}}}},
    };
    for (const Caso& c : casi) {
        const AnnoDelSole a =
            anno_del_sole(s, c.anno, opzione(c.legale), Metodo::almanacco, effemeridi(), storia_legale());
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(data_breve(a.stagioni[k]), data_breve(c.date[k])) << c.anno << " stagione " << k;
    }
}

}  // namespace

// A year on a zone of the database: summer time starts and ends on the zone's
// own days (in the south the end comes first, in April), a zone without it has
// neither, a solstice falls on the zone's date of its instant, the zone warning
// never applies, and each row is still the report of its day.
struct CasoZona {
    const char* zona;
    Sessagesimale lat, lon;
    Data inizio, fine;  // {0, 1, 1}: none
    Data solstizio_giugno, solstizio_dicembre;
};

class AnnoDiUnaZona : public ::testing::TestWithParam<std::tuple<CasoZona, Metodo>> {};

TEST_P(AnnoDiUnaZona, GiorniDellaZona)
{
    const auto& [c, metodo] = GetParam();
    Sito s{c.lat, c.lon, 0.0};
    s.zona = &storia_della_zona(c.zona);
    ASSERT_TRUE(con_zona(s)) << c.zona;
    const AnnoDelSole a = anno_del_sole(s, 2026, OpzioneLegale::si, metodo, effemeridi(), storia_legale());
    EXPECT_FALSE(a.discordanza);
    EXPECT_EQ(a.inizio_legale, c.inizio);
    EXPECT_EQ(a.fine_legale, c.fine);
    EXPECT_EQ(a.stagioni[static_cast<size_t>(Stagione::solstizio_giugno)], c.solstizio_giugno);
    EXPECT_EQ(a.stagioni[static_cast<size_t>(Stagione::solstizio_dicembre)], c.solstizio_dicembre);
    for (const GiornoAnno& g : a.giorni) {
        const NumeriRapporto r = numeri_rapporto(s, g.data, OpzioneLegale::si, metodo, effemeridi(), storia_legale());
        ASSERT_TRUE(g.tempi && r.tempi) << data_breve(g.data);
        EXPECT_EQ(g.tempi->alba, r.tempi->alba) << data_breve(g.data);
        EXPECT_EQ(g.tempi->tramonto, r.tempi->tramonto) << data_breve(g.data);
        EXPECT_EQ(g.legale, r.legale) << data_breve(g.data);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zone, AnnoDiUnaZona,
    ::testing::Combine(
        ::testing::Values(CasoZona{"Australia/Sydney", {-33, -52, 0}, {151, 12, 0}, {2026, 10, 4}, {2026, 4, 5},
                                   {2026, 6, 21}, {2026, 12, 22}},
                          CasoZona{"America/New_York", {40, 43, 0}, {-74, 0, 0}, {2026, 3, 8}, {2026, 11, 1},
                                   {2026, 6, 21}, {2026, 12, 21}},
                          CasoZona{"Asia/Tokyo", {35, 41, 0}, {139, 41, 0}, {0, 1, 1}, {0, 1, 1}, {2026, 6, 21},
                                   {2026, 12, 22}},
                          CasoZona{"Europe/Madrid", {40, 25, 0}, {-3, -42, 0}, {2026, 3, 29}, {2026, 10, 25},
                                   {2026, 6, 21}, {2026, 12, 21}}),
        ::testing::Values(Metodo::almanacco, Metodo::preciso)));
