// The settings file's text of the site to open with: what the program writes
// it reads back equal, whatever the name holds; a text it did not write
// (another group, a comment, a list, a value of another kind, an escape it
// does not write, bytes that are not UTF-8, too long a file) holds no site.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "luogo_iniziale.h"
#include "nomi_paesi.h"

namespace almanacco {
namespace {

const PaeseEsiste solo_cantu = [](std::string_view n) { return n == "CANTÙ"; };

LuogoRicordato santiago()
{
    LuogoRicordato l;
    l.nome = "Santiago";
    l.lat_gradi = "33";
    l.lat_primi = "52";
    l.sud = true;
    l.long_gradi = "70";
    l.long_primi = "40";
    l.ovest = true;
    l.fuso = "-5";
    l.legale = false;
    return l;
}

TEST(LuogoIniziale, TestoScrittoComeQSettings)
{
    LuogoRicordato l = santiago();
    l.nome = "Capo Nord, \"isola\" = Magerøya";
    EXPECT_EQ(testo_luogo(l),
              "[luogo_iniziale]\ntipo=manuale\nnome=\"Capo Nord, \\\"isola\\\" = Magerøya\"\ncalcolo_preciso=No\n"
              "latitudine_gradi=33\nlatitudine_primi=52\nemisfero=Sud\nlongitudine_gradi=70\nlongitudine_primi=40\n"
              "verso=Ovest\nfuso=-5\nora_legale=No\n");
    LuogoRicordato paese;
    paese.tipo = LuogoRicordato::Tipo::paese;
    paese.nome = "CANTÙ";
    paese.preciso = true;
    EXPECT_EQ(testo_luogo(paese), "[luogo_iniziale]\ntipo=paese\nnome=CANTÙ\ncalcolo_preciso=Si\n");
    EXPECT_EQ(leggi_luogo(testo_luogo(paese), solo_cantu), paese);
    EXPECT_FALSE(leggi_luogo(testo_luogo(paese), {}));  // a town that no list holds
}

// Names with every kind of character the escapes deal with, read back equal.
TEST(LuogoIniziale, OgniNomeRilettoUguale)
{
    const std::string nomi[] = {"",
                                " davanti",
                                "dietro ",
                                "@chiocciola",
                                "@@due",
                                "a;b,c=d",
                                "tab\tnuova\nriga\\barra",
                                std::string("nul\0" "1", 5),
                                "\x01" "f",
                                "\x7f",
                                "😀 fuori dal piano di base",
                                "\"virgolette\"",
                                "[gruppo]",
                                "#non un commento",
                                ";neppure",
                                std::string(lunghezza_massima, 'x'),
                                "É" + std::string(lunghezza_massima - 1, 'e')};
    for (const std::string& nome : nomi) {
        LuogoRicordato l = santiago();
        l.nome = nome;
        ASSERT_TRUE(ricordabile(l, {})) << nome;
        EXPECT_EQ(leggi_luogo(testo_luogo(l), {}), l) << testo_luogo(l);
    }
    LuogoRicordato lungo = santiago();
    lungo.nome = std::string(lunghezza_massima + 1, 'x');
    EXPECT_FALSE(ricordabile(lungo, {}));
    lungo.nome = "\xff";  // not UTF-8
    EXPECT_FALSE(ricordabile(lungo, {}));
}

// Random names of characters from every range, a fixed seed.
TEST(LuogoIniziale, NomiACasoRilettiUguali)
{
    std::mt19937 caso(24);
    const uint32_t estremi[][2] = {{0, 0x1f}, {0x20, 0x7f}, {0x80, 0x7ff}, {0x800, 0xd7ff}, {0xe000, 0xfffd},
                                   {0x10000, 0x10ffff}};
    for (int prova = 0; prova < 2000; ++prova) {
        std::string nome;
        const int lunghezza = std::uniform_int_distribution<int>(0, 12)(caso);
        for (int k = 0; k < lunghezza; ++k) {
            const auto& e = estremi[std::uniform_int_distribution<size_t>(0, std::size(estremi) - 1)(caso)];
            const auto c = static_cast<char32_t>(std::uniform_int_distribution<uint32_t>(e[0], e[1])(caso));
            aggiungi_utf8(nome, c);  // as the program's QString gives it
        }
        LuogoRicordato l = santiago();
        l.nome = nome;
        const std::string t = testo_luogo(l);
        ASSERT_EQ(leggi_luogo(t, {}), l) << t;
        ASSERT_LE(t.size(), dimensione_massima_impostazioni);
    }
}

// A manual site given a zone of the database keeps it; a place of the world
// keeps its name, its coordinates to the last digit and its zone; a file of
// earlier versions, without the zone, reads as it always did.
TEST(LuogoIniziale, ZonaRilettaEFileSenzaZonaComePrima)
{
    LuogoRicordato manuale = santiago();
    const std::string senza = testo_luogo(manuale);
    EXPECT_EQ(senza.find("zona="), std::string::npos) << senza;
    EXPECT_EQ(leggi_luogo(senza, {}), manuale);  // zona empty

    manuale.zona = "America/Santiago";
    ASSERT_TRUE(ricordabile(manuale, {}));
    const std::string con = testo_luogo(manuale);
    EXPECT_EQ(con, senza + "zona=America/Santiago\n");
    EXPECT_EQ(leggi_luogo(con, {}), manuale);

    LuogoRicordato mondo;
    mondo.tipo = LuogoRicordato::Tipo::mondo;
    mondo.nome = "Kolkata, India";
    mondo.zona = "Asia/Kolkata";
    mondo.lat = 22.56263;
    mondo.lon = 88.36304;
    mondo.preciso = true;
    ASSERT_TRUE(ricordabile(mondo, {}));
    EXPECT_EQ(testo_luogo(mondo), "[luogo_iniziale]\ntipo=mondo\nnome=\"Kolkata, India\"\ncalcolo_preciso=Si\n"
                                  "zona=Asia/Kolkata\nlatitudine=22.56263\nlongitudine=88.36304\n");
    EXPECT_EQ(leggi_luogo(testo_luogo(mondo), {}), mondo);
    for (const auto& [lat, lon] : {std::pair{-33.86785, -0.1}, std::pair{0.00001, -179.99999}, std::pair{-90.0, 180.0}}) {
        mondo.lat = lat;
        mondo.lon = lon;
        EXPECT_EQ(leggi_luogo(testo_luogo(mondo), {}), mondo) << testo_luogo(mondo);
    }

    LuogoRicordato fuori = mondo;
    fuori.zona = "../etc/passwd";
    EXPECT_FALSE(ricordabile(fuori, {}));
    fuori = mondo;
    fuori.lat = 90.5;
    EXPECT_FALSE(ricordabile(fuori, {}));
}

struct CasoTesto {
    const char* nome;
    std::string testo;
};

class TestoNonNostro : public testing::TestWithParam<CasoTesto> {};

std::string con_riga(const std::string& riga)
{
    return testo_luogo(santiago()) + riga + "\n";
}

// Nothing of these is a site; the text of the group alone is.
TEST_P(TestoNonNostro, NessunLuogo)
{
    EXPECT_FALSE(leggi_luogo(GetParam().testo, solo_cantu)) << GetParam().testo;
}

INSTANTIATE_TEST_SUITE_P(
    Casi, TestoNonNostro,
    testing::Values(
        CasoTesto{"Vuoto", ""}, CasoTesto{"SoloIntestazione", "[luogo_iniziale]\n"},
        CasoTesto{"AltroGruppo", con_riga("[finestre]")}, CasoTesto{"Commento", con_riga("; nota")},
        CasoTesto{"ChiaveIgnota", con_riga("colore=rosso")},
        CasoTesto{"ChiaveDoppia", con_riga("fuso=-5")},
        CasoTesto{"ChiaveFuoriGruppo", "tipo=paese\n[luogo_iniziale]\nnome=CANTÙ\ncalcolo_preciso=No\n"},
        CasoTesto{"RigaSenzaUguale", con_riga("parola")},
        CasoTesto{"ChiaviManualiInUnPaese", "[luogo_iniziale]\ntipo=paese\nnome=CANTÙ\ncalcolo_preciso=No\nfuso=1\n"},
        CasoTesto{"Elenco", "[luogo_iniziale]\ntipo=paese\nnome=CANTÙ, ROMA\ncalcolo_preciso=No\n"},
        CasoTesto{"PuntoEVirgolaFuoriVirgolette", "[luogo_iniziale]\ntipo=paese\nnome=CANTÙ;x\ncalcolo_preciso=No\n"},
        CasoTesto{"VirgoletteAperte", "[luogo_iniziale]\ntipo=paese\nnome=\"CANTÙ\ncalcolo_preciso=No\n"},
        CasoTesto{"AltroTipoQt", "[luogo_iniziale]\ntipo=paese\nnome=@Variant(\\0\\0)\ncalcolo_preciso=No\n"},
        CasoTesto{"EscapeIgnoto", "[luogo_iniziale]\ntipo=paese\nnome=CANT\\q\ncalcolo_preciso=No\n"},
        CasoTesto{"EscapeInFondo", "[luogo_iniziale]\ntipo=paese\nnome=CANTÙ\\\ncalcolo_preciso=No\n"},
        CasoTesto{"CodiceSurrogato", "[luogo_iniziale]\ntipo=paese\nnome=\\xd800\ncalcolo_preciso=No\n"},
        CasoTesto{"CodiceOltre16Bit", "[luogo_iniziale]\ntipo=paese\nnome=\\x10000\ncalcolo_preciso=No\n"},
        CasoTesto{"CarattereDiControllo", "[luogo_iniziale]\ntipo=paese\nnome=CAN\x01TÙ\ncalcolo_preciso=No\n"},
        CasoTesto{"NonUtf8", "[luogo_iniziale]\ntipo=paese\nnome=CANT\xd9\ncalcolo_preciso=No\n"},
        CasoTesto{"FormaTroppoLunga", "[luogo_iniziale]\ntipo=paese\nnome=CANT\xc0\xaf\ncalcolo_preciso=No\n"},
        CasoTesto{"OltreIlLimite", testo_luogo(santiago()) + std::string(dimensione_massima_impostazioni, '\n')},
        CasoTesto{"RigaEnormeDopoIlGruppo", con_riga(std::string(1'000'000, 'x'))},
        CasoTesto{"ZonaFuoriDallaCartella", con_riga("zona=../../etc/passwd")},
        CasoTesto{"ZonaVuota", con_riga("zona=")},
        CasoTesto{"GradiInUnSitoManuale", con_riga("latitudine=45.4")},
        CasoTesto{"MondoSenzaZona", "[luogo_iniziale]\ntipo=mondo\nnome=X\ncalcolo_preciso=No\nlatitudine=1\n"
                                    "longitudine=2\n"},
        CasoTesto{"MondoFuoriScala", "[luogo_iniziale]\ntipo=mondo\nnome=X\ncalcolo_preciso=No\nzona=Asia/Kolkata\n"
                                     "latitudine=91\nlongitudine=2\n"},
        CasoTesto{"MondoGradiNonNumero", "[luogo_iniziale]\ntipo=mondo\nnome=X\ncalcolo_preciso=No\n"
                                         "zona=Asia/Kolkata\nlatitudine=1e1\nlongitudine=2\n"},
        CasoTesto{"MondoConUnaCasella", "[luogo_iniziale]\ntipo=mondo\nnome=X\ncalcolo_preciso=No\n"
                                        "zona=Asia/Kolkata\nlatitudine=1\nlongitudine=2\nfuso=1\n"}),
    [](const testing::TestParamInfo<CasoTesto>& i) { return std::string(i.param.nome); });

// Written by hand, as QSettings also reads it: blanks round keys and values,
// lines ended by CR LF, keys in any order, blank lines, quotes in the middle.
TEST(LuogoIniziale, ScrittoAManoComeQSettingsLoLegge)
{
    const std::string testo = "\r\n  [luogo_iniziale]  \r\n\r\n calcolo_preciso = Si \r\nnome = \"CAN\"TÙ\r\n"
                              "tipo=paese\r\n";
    LuogoRicordato atteso;
    atteso.tipo = LuogoRicordato::Tipo::paese;
    atteso.nome = "CANTÙ";
    atteso.preciso = true;
    EXPECT_EQ(leggi_luogo(testo, solo_cantu), atteso);
    // The escapes QSettings writes for control characters, octal and hexadecimal.
    const auto g = leggi_gruppo("[luogo_iniziale]\nnome=a\\0\\x31\\x1\\x66\\101\\a\\b\\f\\n\\r\\t\\v\\\"\\\\\n");
    ASSERT_TRUE(g);
    const char atteso_nome[] = "a\0" "1\x01" "fA\a\b\f\n\r\t\v\"\\";
    EXPECT_EQ(g->at("nome"), std::string(atteso_nome, sizeof atteso_nome - 1));
    EXPECT_EQ(leggi_gruppo("[luogo_iniziale]\nnome=@@x\n")->at("nome"), "@x");
}

}  // namespace
}  // namespace almanacco
