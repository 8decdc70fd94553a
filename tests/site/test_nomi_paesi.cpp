// Town names as people type and paste them, against the gazetteer's names.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "nomi_paesi.h"
#include "paesi.h"
#include "scelta_paese.h"

using namespace almanacco;

namespace {

// One pair of spellings that must mean the same town: scritto is the text as typed or pasted,
// listato the name as the gazetteer lists it, and nome only labels the test.
struct CasoNome {
    const char* nome;
    std::string scritto;
    std::string listato;
};

void PrintTo(const CasoNome& c, std::ostream* os)
{
    *os << c.nome;
}

const std::vector<std::string>& nomi()
{
    // Parsed on the first call and shared by later ones; the coordinates filled in alongside are
    // discarded when the lambda returns.
    static const std::vector<std::string> n = [] {
        auto coord = std::make_unique<std::array<CoordPaese, max_paesi + 1>>();
        return carica_paesi(testo_paesi(), *coord);
    }();
    return n;
}

class NomeComeSiScrive : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeComeSiScrive, TrovaIlPaeseEloSuggerisce)
{
    const CasoNome& c = GetParam();
    // The folded keys are compared before the lookup, so a folding failure shows up separately
    // from a search failure.
    EXPECT_EQ(piega_nome(c.scritto), piega_nome(c.listato));
    const auto k = trova_paese(nomi(), c.scritto);
    ASSERT_TRUE(k.has_value()) << c.scritto;
    // The index counts from 0 in the name list, while the coordinate table holds the same town at
    // k + 1.
    EXPECT_EQ(nomi()[static_cast<size_t>(*k)], c.listato);
    const auto vicini = nomi_vicini(nomi(), c.scritto);
    ASSERT_FALSE(vicini.empty());
    EXPECT_EQ(vicini.front(), c.listato);
}

// Such a name in the town panel's field, confirmed with no item chosen: the
// message box keeps its words; the status line names the town as the list
// has it and says how to choose it, instead of suggesting it as another.
TEST_P(NomeComeSiScrive, LaConfermaSenzaSceltaDiceComeSceglierlo)
{
    const CasoNome& c = GetParam();
    static const Paesi paesi(nomi(), std::vector<CoordPaese>(max_paesi + 1));
    StatoPaesi s;
    const EsitoConfermaPaese e = conferma_paese(s, paesi, -1, c.scritto);
    EXPECT_FALSE(e.calcola);
    EXPECT_FALSE(e.scelto);
    EXPECT_EQ(e.messaggio,
              (Messaggio{"Non e' stato selezionato nessun paese ", "DataBase Paesi italaini", Icona::domanda}));
    EXPECT_EQ(e.stato, "Non e' stato selezionato nessun paese (\"" + c.listato
                           + "\": sceglierlo con Invio o dall'elenco, poi Conferma)");
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, NomeComeSiScrive,
    ::testing::Values(
        CasoNome{"Maiuscole", "PALERMO", "PALERMO"},
        CasoNome{"Minuscole", "palermo", "PALERMO"},
        CasoNome{"BianchiIntorno", "  Palermo\t", "PALERMO"},
        CasoNome{"ApostrofoDritto", "l'aquila", "L'AQUILA"},
        CasoNome{"ApostrofoTipografico", "L\u2019Aquila", "L'AQUILA"},
        CasoNome{"ApostrofoAperto", "l\u2018aquila", "L'AQUILA"},
        CasoNome{"LetteraApostrofo", "L\u02BCAQUILA", "L'AQUILA"},
        CasoNome{"ApostrofoInMezzo", "Aci Sant\u2019Antonio", "ACI SANT'ANTONIO"},
        CasoNome{"AccentoGraveScomposto", "Cantu\u0300", "CANT\u00D9"},
        CasoNome{"MaiuscolaScomposta", "CANTU\u0300", "CANT\u00D9"},
        CasoNome{"AccentoAcutoScomposto", "male\u0301", "MAL\u00C9"},
        CasoNome{"CirconflessoScomposto", "cha\u0302tillon", "CH\u00C2TILLON"},
        CasoNome{"DieresiScomposta", "mu\u0308hlbach > rio di puster", "M\u00DCHLBACH > RIO DI PUSTER"},
        CasoNome{"ScompostoEApostrofo", "Ali\u0300 Terme", "AL\u00CC TERME"},
        CasoNome{"GiaComposto", "cant\u00F9", "CANT\u00D9"}),
    [](const ::testing::TestParamInfo<CasoNome>& caso) { return std::string(caso.param.nome); });

TEST(NomiPaesi, UnSegnoSenzaLetteraResta)
{
    // A combining mark after a letter it does not compose with, or at the
    // start, stays a code point of its own: no listed name matches.
    EXPECT_EQ(piega_nome("x\u0300"), (std::u32string{U'x', 0x300}));
    EXPECT_EQ(piega_nome("\u0301a"), (std::u32string{0x301, U'a'}));
    // The u already carries its grave accent, so the second mark finds no plain letter to join and
    // stays behind as an extra code point.
    EXPECT_FALSE(trova_paese(nomi(), "Cant\u00F9\u0300").has_value());
    EXPECT_EQ(forse({}), "");
    EXPECT_EQ(forse({"A"}), "forse \"A\"?");
    // Commas separate the names except for the last two, which are joined by "o".
    EXPECT_EQ(forse({"A", "B", "C"}), "forse \"A\", \"B\" o \"C\"?");
}

}  // namespace
