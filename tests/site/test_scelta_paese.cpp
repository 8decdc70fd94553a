#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "scelta_paese.h"

using namespace almanacco;

namespace {

// Degrees.minutes values as the gazetteer stores them, in single precision:
// most are a little above or below the decimal they were written as, and the
// pick must still give back the degrees and minutes of the table.
struct CasoGradiPrimi {
    const char* nome;
    float valore;
    Sessagesimale atteso;
};

void PrintTo(const CasoGradiPrimi& c, std::ostream* os) { *os << c.nome << " (" << c.valore << ")"; }

class DaGradiPrimi : public ::testing::TestWithParam<CasoGradiPrimi> {};

TEST_P(DaGradiPrimi, GradiEPrimiDellaTabella)
{
    const CasoGradiPrimi& c = GetParam();
    EXPECT_EQ(da_gradi_primi(c.valore), c.atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Valori, DaGradiPrimi,
    ::testing::Values(CasoGradiPrimi{"SitoPredefinitoLat", 45.24f, {45, 24, 0}},
                      CasoGradiPrimi{"SitoPredefinitoLon", 9.15f, {9, 15, 0}},
                      CasoGradiPrimi{"VentiPrimiSopraIlDecimale", 45.20f, {45, 20, 0}},
                      CasoGradiPrimi{"DieciPrimiSottoIlDecimale", 42.10f, {42, 10, 0}},
                      CasoGradiPrimi{"CinquantanovePrimi", 12.59f, {12, 59, 0}},
                      CasoGradiPrimi{"UnPrimo", 7.01f, {7, 1, 0}},
                      CasoGradiPrimi{"GradiInteri", 38.0f, {38, 0, 0}},
                      CasoGradiPrimi{"SottoUnGrado", 0.45f, {0, 45, 0}},
                      CasoGradiPrimi{"MezzoPrimoVaAlPariGiu", 10.125f, {10, 12, 0}},
                      CasoGradiPrimi{"MezzoPrimoVaAlPariSu", 10.375f, {10, 38, 0}},
                      CasoGradiPrimi{"NegativoTuttoConSegno", -33.52f, {-33, -52, 0}}),
    [](const ::testing::TestParamInfo<CasoGradiPrimi>& caso) { return std::string(caso.param.nome); });

// The panel's record and a gazetteer whose first and last entries are filled.
class SceltaPaese : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<CoordPaese> coord(max_paesi + 1);
        coord[1] = CoordPaese{46.05f, 6.41f};           // the first town of the list
        coord[max_paesi] = CoordPaese{36.43f, 15.05f};  // the last entry the table holds
        paesi = std::make_unique<Paesi>(std::vector<std::string>{}, std::move(coord));
        s = std::make_unique<StatoPaesi>();
    }
    std::unique_ptr<Paesi> paesi;
    std::unique_ptr<StatoPaesi> s;
};

TEST_F(SceltaPaese, IlPaeseDiventaIlSitoConFusoPiuUno)
{
    s->sito.meridiano_fuso = -75.0;
    ASSERT_TRUE(scegli_paese(*s, *paesi, 0));
    EXPECT_EQ(s->sito.sito_lat, (Sessagesimale{46, 5, 0}));
    EXPECT_EQ(s->sito.sito_long, (Sessagesimale{6, 41, 0}));
    EXPECT_EQ(s->sito.meridiano_fuso, 15.0);

    ASSERT_TRUE(scegli_paese(*s, *paesi, max_paesi - 1));
    EXPECT_EQ(s->sito.sito_lat, (Sessagesimale{36, 43, 0}));
    EXPECT_EQ(s->sito.sito_long, (Sessagesimale{15, 5, 0}));
}

TEST_F(SceltaPaese, FuoriDallaTabellaNonToccaIlSito)
{
    s->sito.meridiano_fuso = 30.0;
    for (const int indice : {-1, max_paesi, max_paesi + 1, -1000}) {
        EXPECT_FALSE(scegli_paese(*s, *paesi, indice)) << indice;
        EXPECT_EQ(s->sito.sito_lat, lat_predefinita) << indice;
        EXPECT_EQ(s->sito.sito_long, long_predefinita) << indice;
        EXPECT_EQ(s->sito.meridiano_fuso, 30.0) << indice;
    }
}

TEST_F(SceltaPaese, AnnullaTornaAlSitoPredefinito)
{
    s->modo_paese = true;
    ASSERT_TRUE(scegli_paese(*s, *paesi, 0));
    annulla_paesi(*s);
    EXPECT_FALSE(s->modo_paese);
    EXPECT_EQ(s->sito.sito_lat, lat_predefinita);
    EXPECT_EQ(s->sito.sito_long, long_predefinita);
    EXPECT_EQ(s->sito.meridiano_fuso, 15.0);
}

TEST_F(SceltaPaese, AprireIlPannelloMetteIlModoPaese)
{
    apri_paesi(*s);
    EXPECT_TRUE(s->modo_paese);
    EXPECT_EQ(s->sito.sito_lat, lat_predefinita);
}

// The confirmation, by the list position that the list shows as selected.
struct CasoConferma {
    const char* nome;
    int indice;
    bool scelto, calcola;
    Sessagesimale lat;  // the site afterwards
};

void PrintTo(const CasoConferma& c, std::ostream* os) { *os << c.nome; }

class ConfermaPaese : public SceltaPaese, public ::testing::WithParamInterface<CasoConferma> {};

TEST_P(ConfermaPaese, SceltaMessaggioECalcolo)
{
    const CasoConferma& c = GetParam();
    s->modo_paese = true;
    const EsitoConfermaPaese e = conferma_paese(*s, *paesi, c.indice);
    EXPECT_EQ(e.scelto, c.scelto);
    EXPECT_EQ(e.calcola, c.calcola);
    EXPECT_EQ(s->sito.sito_lat, c.lat);
    EXPECT_TRUE(s->modo_paese);
    if (c.calcola) {
        EXPECT_EQ(e.messaggio, std::nullopt);
        EXPECT_EQ(e.stato, std::nullopt);
    } else {
        // What the user reads when no town is selected.
        EXPECT_EQ(e.messaggio, (Messaggio{"Non e' stato selezionato nessun paese ", "DataBase Paesi italaini",
                                          Icona::domanda}));
        EXPECT_EQ(e.stato, "Non e' stato selezionato nessun paese ");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Posizioni, ConfermaPaese,
    ::testing::Values(CasoConferma{"NessunoSelezionato", -1, false, false, lat_predefinita},
                      CasoConferma{"PrimoPaese", 0, true, true, {46, 5, 0}},
                      // Beyond the table the site stays, and the report still runs.
                      CasoConferma{"OltreLaTabella", max_paesi, false, true, lat_predefinita}),
    [](const ::testing::TestParamInfo<CasoConferma>& caso) { return std::string(caso.param.nome); });

// With nothing selected, a name typed in the field gets on the status line
// the names close to it after the usual words; the message box keeps its own.
TEST_F(SceltaPaese, ConfermaSenzaPaeseSuggerisceINomiVicini)
{
    const Paesi nomi({"CANT\u00D9", "CANZO", "CENTO", "L'AQUILA", "MILANO"}, std::vector<CoordPaese>(max_paesi + 1));
    const struct {
        const char* scritto;
        std::string stato;
    } casi[] = {
        {"cantu", "Non e' stato selezionato nessun paese (forse \"CANT\u00D9\", \"CANZO\" o \"CENTO\"?)"},
        {"L\u2019Aquilla", "Non e' stato selezionato nessun paese (forse \"L'AQUILA\"?)"},
        {"xyzzyq", "Non e' stato selezionato nessun paese "},
        {"  ", "Non e' stato selezionato nessun paese "},
        {"Selezione un paese", "Non e' stato selezionato nessun paese "},  // the field's first words
    };
    for (const auto& c : casi) {
        const EsitoConfermaPaese e = conferma_paese(*s, nomi, -1, c.scritto);
        EXPECT_FALSE(e.calcola) << c.scritto;
        EXPECT_EQ(e.messaggio, (Messaggio{"Non e' stato selezionato nessun paese ", "DataBase Paesi italaini",
                                          Icona::domanda}));
        EXPECT_EQ(e.stato, c.stato);
    }
    // A selected town computes, whatever the field says.
    const EsitoConfermaPaese e = conferma_paese(*s, nomi, 0, "cantu");
    EXPECT_TRUE(e.calcola);
    EXPECT_EQ(e.stato, std::nullopt);
}

}  // namespace
