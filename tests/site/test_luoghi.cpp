// The places of the world: the folding of names, the search as the user
// types, the reading of the list, and the built-in list itself.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "legale.h"
#include "luoghi.h"
#include "zona_suggerita.h"

using namespace almanacco;

namespace {

// A named case: what is typed, and what it should give.
template <typename Atteso>
struct Caso {
    const char* nome;
    std::string scritto;
    Atteso atteso;
};

template <typename Atteso>
void PrintTo(const Caso<Atteso>& c, std::ostream* os)
{
    *os << c.nome;
}

const auto nome_del_caso = [](const auto& caso) { return std::string(caso.param.nome); };

using CasoPiega = Caso<std::string>;

class PiegaPerCercare : public ::testing::TestWithParam<CasoPiega> {};

TEST_P(PiegaPerCercare, ComeSiCerca)
{
    EXPECT_EQ(piega_per_cercare(GetParam().scritto), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Nomi, PiegaPerCercare,
    ::testing::Values(
        CasoPiega{"Maiuscole", "PARIS", "paris"},
        CasoPiega{"AccentiLatin1", "S\u00E3o Paulo", "sao paulo"},
        CasoPiega{"MaiuscoleAccentate", "\u00C9VORA \u00D6STERSUND", "evora ostersund"},
        CasoPiega{"LatinoEstesoA", "\u0141\u00F3d\u017A \u0218tef\u0103ne\u0219ti", "lodz stefanesti"},
        CasoPiega{"VietnamitaComposto", "H\u1ED3 Ch\u00ED Minh", "ho chi minh"},
        CasoPiega{"AccentoScomposto", "Zu\u0308rich", "zurich"},
        CasoPiega{"SegnoSottoScomposto", "Bur\u0331", "bur"},
        CasoPiega{"LettereSenzaBase", "Stra\u00DFe \u00C6r\u00F8 \u00DEorl\u00E1ksh\u00F6fn \u0110akovo", "strasse aero thorlakshofn dakovo"},
        CasoPiega{"Schwa", "G\u0259nc\u0259", "gence"},
        CasoPiega{"ApostrofiTipografici", "\u2018Ajl\u016Bn N\u2019Djamena Ha\u02BBik\u016B `Ayn", "'ajlun n'djamena ha'iku 'ayn"},
        CasoPiega{"TrattiComeBlank", "Aix-en-Provence  \u2013 Sud", "aix en provence sud"},
        CasoPiega{"PuntiTolti", "St. Louis", "st louis"},
        CasoPiega{"BlankAllInizioTolti", "   \tsan", "san"},
        CasoPiega{"BlankInFondoUno", "San   ", "san "},
        CasoPiega{"TrattoInFondo", "Saint-", "saint "},
        CasoPiega{"Cirillico", "\u0421\u043E\u043F\u0438\u0448\u0442\u0435 \u0408", "\u0441\u043E\u043F\u0438\u0448\u0442\u0435 \u0458"},
        CasoPiega{"ByteLatin1", "Z\xFCrich", "zurich"},
        CasoPiega{"SoloBlank", "  ", ""}),
    nome_del_caso);

// A small list, its places in no useful order: the list sorts them.
const char* const testo_prova =
    "CA\tCanada\n"
    "FR\tFrancia\n"
    "US\tStati Uniti\n"
    "AE\tEmirati Arabi Uniti\n"
    "\n"
    "America/Chicago\n"
    "America/Toronto\n"
    "Europe/Paris\n"
    "Asia/Dubai\n"
    "\n"
    "Paris\tUS\t0\t33.6609\t-95.5555\t24782\n"
    "Parisot\tFR\t2\t44.26\t1.86\t600\n"
    "Villeparisis\tFR\t2\t48.94\t2.61\t26000\n"
    "Paris\tCA\t1\t43.2\t-80.3833\t11177\n"
    "Paris\tFR\t2\t48.8534\t2.3488\t2138551\n"
    "Cormeilles-en-Parisis\tFR\t2\t48.97\t2.2\t24000\n"
    "Saint-Paris\tFR\t2\t46.1\t2.1\t1500\n"
    "Kalimpong, Paris\tUS\t0\t27.06\t88.47\t0\n"
    "Dubai\tAE\t3\t25.0772\t55.3093\t3478300\n"
    "Sao Tome\tUS\t0\t1\t1\t5000\n"
    "S\u00E3o Tom\u00E9\tFR\t2\t2\t2\t5000\n"
    "S\u00E3o Tom\u00E9\tCA\t1\t3\t3\t5000\n"
    "Sao Tome\tCA\t1\t4\t4\t5000\n"
    "S\u00E3o Tom\u00E9\tCA\t1\t5\t5\t5000\n";

std::vector<std::string> nomi_trovati(const Luoghi& luoghi, std::string_view scritto,
                                      size_t massimo = std::numeric_limits<size_t>::max())
{
    std::vector<std::string> nomi;
    for (const Trovato& t : luoghi.cerca(scritto, massimo)) {
        const Luogo l = luoghi[t.indice];
        nomi.push_back(std::string(l.nome) + ", " + std::string(l.paese));
    }
    return nomi;
}

TEST(Luoghi, LetturaDelTesto)
{
    const Luoghi luoghi{testo_prova};
    ASSERT_EQ(luoghi.size(), 14u);
    const Luogo primo = luoghi[0];
    EXPECT_EQ(primo.nome, "Dubai");
    EXPECT_EQ(primo.paese, "AE");
    EXPECT_EQ(primo.nome_paese, "Emirati Arabi Uniti");
    EXPECT_EQ(primo.zona, "Asia/Dubai");
    EXPECT_DOUBLE_EQ(primo.lat, 25.0772);
    EXPECT_DOUBLE_EQ(primo.lon, 55.3093);
    EXPECT_EQ(primo.popolazione, 3478300);
    EXPECT_EQ(luoghi[1].zona, "Europe/Paris");
    EXPECT_DOUBLE_EQ(luoghi[1].lon, 2.3488);
    EXPECT_EQ(luoghi.nome_paese("US"), "Stati Uniti");
    EXPECT_EQ(luoghi.nome_paese("XX"), "");
    EXPECT_THROW((void)luoghi[14], std::out_of_range);
}

TEST(Luoghi, RigheMalFatteLasciateFuori)
{
    const std::string testo =
        "FR\tFrancia\n"
        "fr\tminuscolo\n"        // not a code
        "FRA\tTre lettere\n"     // not a code
        "FR\tFrancia di nuovo\n" // a country twice: the first holds
        "\n"
        "Europe/Paris\n"
        "\n"
        "Buono\tFR\t0\t48.8\t2.3\t10\n"
        "Paese ignoto\tXX\t0\t48.8\t2.3\t10\n"
        "Zona oltre\tFR\t1\t48.8\t2.3\t10\n"
        "Latitudine oltre\tFR\t0\t90.5\t2.3\t10\n"
        "Longitudine oltre\tFR\t0\t48.8\t-180.1\t10\n"
        "Numero storto\tFR\t0\t48,8\t2.3\t10\n"
        "Popolazione negativa\tFR\t0\t48.8\t2.3\t-1\n"
        "Campo in meno\tFR\t0\t48.8\t2.3\n"
        "Campo in piu\tFR\t0\t48.8\t2.3\t10\t11\n"
        "\tFR\t0\t48.8\t2.3\t10\n"
        "...\tFR\t0\t48.8\t2.3\t10\n"  // nothing to search by
        "Anche buono\tFR\t0\t-90\t180\t0";  // no LF at the end
    const Luoghi luoghi{testo};
    ASSERT_EQ(luoghi.size(), 2u);
    EXPECT_EQ(luoghi[0].nome, "Buono");
    EXPECT_EQ(luoghi[1].nome, "Anche buono");
    EXPECT_EQ(luoghi.nome_paese("FR"), "Francia");
    EXPECT_EQ(Luoghi{""}.size(), 0u);
    EXPECT_EQ(Luoghi{"FR\tFrancia\n"}.size(), 0u);
}

// The places found: name and country code of each, in order.
using CasoCerca = Caso<std::vector<std::string>>;

class CercaLuoghi : public ::testing::TestWithParam<CasoCerca> {};

TEST_P(CercaLuoghi, NellOrdineGiusto)
{
    const Luoghi luoghi{testo_prova};
    EXPECT_EQ(nomi_trovati(luoghi, GetParam().scritto), GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Ricerche, CercaLuoghi,
    ::testing::Values(
        // The whole name, then its start, then a later word's start; each
        // group most populous first. No match inside a word (Villeparisis).
        CasoCerca{"NomeInizioParola", "paris",
                  {"Paris, FR", "Paris, US", "Paris, CA", "Parisot, FR", "Cormeilles-en-Parisis, FR",
                   "Saint-Paris, FR", "Kalimpong, Paris, US"}},
        CasoCerca{"Iniziali", "PA", {"Paris, FR", "Paris, US", "Paris, CA", "Parisot, FR",
                                     "Cormeilles-en-Parisis, FR", "Saint-Paris, FR", "Kalimpong, Paris, US"}},
        CasoCerca{"ParolaFinita", "saint ", {"Saint-Paris, FR"}},
        CasoCerca{"TrattoComeBlank", "saint paris", {"Saint-Paris, FR"}},
        // Equal populations: by folded name, then by the name's bytes (the
        // plain letters before the accented), then by country code, then
        // as the text lists them.
        CasoCerca{"PariMeritoAccentiECaso", "S\u00C3O TOM",
                  {"Sao Tome, CA", "Sao Tome, US", "S\u00E3o Tom\u00E9, CA", "S\u00E3o Tom\u00E9, CA",
                   "S\u00E3o Tom\u00E9, FR"}},
        // A country after the last comma: its code in any case, the start of
        // a word of its Italian name, or one letter of its code.
        CasoCerca{"CodicePaese", "Paris, US", {"Paris, US", "Kalimpong, Paris, US"}},
        CasoCerca{"CodiceMinuscolo", "paris,fr", {"Paris, FR", "Parisot, FR", "Cormeilles-en-Parisis, FR",
                                                  "Saint-Paris, FR"}},
        CasoCerca{"NomeItalianoDelPaese", "paris, stati", {"Paris, US", "Kalimpong, Paris, US"}},
        CasoCerca{"ParolaDelNomeDelPaese", "paris, uniti", {"Paris, US", "Kalimpong, Paris, US"}},
        CasoCerca{"UnaLetteraDelCodice", "paris, c", {"Paris, CA"}},
        CasoCerca{"VirgolaSenzaPaese", "dubai,  ", {"Dubai, AE"}},
        // Text after the comma that names no country belongs to the name.
        CasoCerca{"VirgolaNelNome", "kalimpong, par", {"Kalimpong, Paris, US"}},
        CasoCerca{"PaeseIgnoto", "paris, xx", {}},
        CasoCerca{"NessunaLettera", " - . ", {}},
        CasoCerca{"Vuoto", "", {}}),
    nome_del_caso);

TEST(Luoghi, AlPiuMassimoPerGruppo)
{
    const Luoghi luoghi{testo_prova};
    // One of each group: the whole name, the start, a later word.
    EXPECT_EQ(nomi_trovati(luoghi, "paris", 1),
              (std::vector<std::string>{"Paris, FR", "Parisot, FR", "Cormeilles-en-Parisis, FR"}));
    const std::vector<Trovato> trovati = luoghi.cerca("paris", 2);
    ASSERT_EQ(trovati.size(), 5u);  // two Paris, one Parisot, two later words
    EXPECT_EQ(trovati[1].come, Corrispondenza::nome_intero);
    EXPECT_EQ(trovati[2].come, Corrispondenza::inizio);
    EXPECT_EQ(trovati[3].come, Corrispondenza::parola);
    EXPECT_TRUE(luoghi.cerca("paris", 0).empty());
}

// The list built into the program.
TEST(LuoghiDelMondo, OgniLuogoConPaeseEZona)
{
    const Luoghi& luoghi = luoghi_del_mondo();
    ASSERT_GT(luoghi.size(), 130000u);
    std::set<std::string_view> zone;
    size_t in_italia = 0;
    for (size_t k = 0; k < luoghi.size(); ++k) {
        const Luogo l = luoghi[k];
        ASSERT_FALSE(l.nome_paese.empty()) << l.nome;
        ASSERT_NE(l.zona.find('/'), std::string_view::npos) << l.nome << " " << l.zona;
        if (k > 0) {
            ASSERT_LE(l.popolazione, luoghi[k - 1].popolazione) << l.nome;
        }
        if (l.paese == "IT") {
            ++in_italia;
            ASSERT_EQ(l.zona, "Europe/Rome") << l.nome;
        }
        zone.insert(l.zona);
    }
    EXPECT_GT(in_italia, 9000u);
    EXPECT_GT(zone.size(), 350u);
    EXPECT_EQ(&luoghi, &luoghi_del_mondo());
}

// The first place found: name, code, country, zone.
using CasoMondo = Caso<std::string>;

class PrimoNelMondo : public ::testing::TestWithParam<CasoMondo> {};

TEST_P(PrimoNelMondo, IlPiuPopoloso)
{
    const Luoghi& luoghi = luoghi_del_mondo();
    const std::vector<Trovato> trovati = luoghi.cerca(GetParam().scritto, 1);
    ASSERT_FALSE(trovati.empty());
    const Luogo l = luoghi[trovati.front().indice];
    EXPECT_EQ(std::string(l.nome) + ", " + std::string(l.paese) + ", " + std::string(l.nome_paese) + ", " +
                  std::string(l.zona),
              GetParam().atteso);
}

INSTANTIATE_TEST_SUITE_P(
    Mondo, PrimoNelMondo,
    ::testing::Values(CasoMondo{"Sydney", "sydney", "Sydney, AU, Australia, Australia/Sydney"},
                      CasoMondo{"Kolkata", "Kolkata", "Kolkata, IN, India, Asia/Kolkata"},
                      CasoMondo{"Kathmandu", "kathm", "Kathmandu, NP, Nepal, Asia/Kathmandu"},
                      CasoMondo{"StJohns", "St. John\u2019s, CA", "St. John's, CA, Canada, America/St_Johns"},
                      CasoMondo{"SaoPaulo", "SAO PAULO", "S\u00E3o Paulo, BR, Brasile, America/Sao_Paulo"},
                      CasoMondo{"ParisUS", "Paris, US", "Paris, US, Stati Uniti, America/Chicago"},
                      CasoMondo{"RomaInItaliano", "roma", "Roma, IT, Italia, Europe/Rome"},
                      CasoMondo{"MilanoInItaliano", "Milano", "Milano, IT, Italia, Europe/Rome"},
                      CasoMondo{"Urumqi", "\u00DCr\u00FCmqi", "\u00DCr\u00FCmqi, CN, Cina, Asia/Shanghai"},
                      CasoMondo{"Hebron", "hebron, ps", "Hebron, PS, Territori Palestinesi, Asia/Hebron"}),
    nome_del_caso);

TEST(LuoghiDelMondo, San)
{
    // As the user types "san": the whole name first, then the starts of names,
    // most populous first.
    const Luoghi& luoghi = luoghi_del_mondo();
    const std::vector<Trovato> trovati = luoghi.cerca("san", 20);
    ASSERT_EQ(trovati.size(), 41u);  // one place named San, twenty of each other group
    for (size_t k = 1; k < trovati.size(); ++k) {
        ASSERT_LE(trovati[k - 1].come, trovati[k].come);
        if (trovati[k - 1].come == trovati[k].come) {
            ASSERT_GE(luoghi[trovati[k - 1].indice].popolazione, luoghi[trovati[k].indice].popolazione);
        }
    }
    EXPECT_EQ(luoghi[trovati[0].indice].nome, "San");
    EXPECT_EQ(trovati[0].come, Corrispondenza::nome_intero);
}

}  // namespace

namespace almanacco {
namespace {

// The zone at a point, from the places of the world around it: the nearest
// place's, unless most of the few nearest say another; none far from any place.
struct CasoZonaVicina {
    const char* dove;
    double lat, lon;
    const char* zona;  // empty: none
};

class ZonaVicinaNelMondo : public testing::TestWithParam<CasoZonaVicina> {};

TEST_P(ZonaVicinaNelMondo, DaiLuoghiIntorno)
{
    const CasoZonaVicina c = GetParam();
    const std::optional<ZonaVicina> z = zona_vicina(luoghi_del_mondo(), c.lat, c.lon);
    if (*c.zona == '\0') {
        EXPECT_FALSE(z) << z->zona;
        return;
    }
    ASSERT_TRUE(z);
    EXPECT_EQ(z->zona, c.zona);
    EXPECT_LE(z->distanza_km, 50.0);
    EXPECT_EQ(luoghi_del_mondo()[z->luogo].zona, z->zona);
}

INSTANTIATE_TEST_SUITE_P(
    Punti, ZonaVicinaNelMondo,
    testing::Values(CasoZonaVicina{"Roma", 41.9, 12.48, "Europe/Rome"},
                    CasoZonaVicina{"NewYork", 40.72, -74.0, "America/New_York"},
                    CasoZonaVicina{"Kolkata", 22.57, 88.37, "Asia/Kolkata"},
                    CasoZonaVicina{"Sydney", -33.87, 151.2, "Australia/Sydney"},
                    // across the date line: the nearest places on either side
                    CasoZonaVicina{"Suva", -18.14, 178.44, "Pacific/Fiji"},
                    CasoZonaVicina{"Atlantico", 30.0, -40.0, ""},
                    CasoZonaVicina{"Pacifico", 0.0, -140.0, ""}),
    [](const testing::TestParamInfo<CasoZonaVicina>& i) { return std::string(i.param.dove); });

// The consensus of the nearest: one place of another zone nearest of all does
// not outvote the four just beyond it.
TEST(ZonaVicina, ConsensoDeiPiuVicini)
{
    const Luoghi luoghi{std::string("IT\tItalia\nFR\tFrancia\n\nEurope/Rome\nEurope/Paris\n\n"
                                    "Vicino\tFR\t1\t45.000\t7.000\t10\n"
                                    "A\tIT\t0\t45.010\t7.000\t10\n"
                                    "B\tIT\t0\t45.000\t7.020\t10\n"
                                    "C\tIT\t0\t44.980\t7.000\t10\n"
                                    "D\tIT\t0\t45.000\t6.970\t10\n"
                                    "Lontano\tFR\t1\t46.000\t7.000\t10\n")};
    ASSERT_EQ(luoghi.size(), 6u);
    const auto z = zona_vicina(luoghi, 45.0, 7.0);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->zona, "Europe/Rome");
    // With one place counted, the nearest decides.
    EXPECT_EQ(zona_vicina(luoghi, 45.0, 7.0, 50.0, 1)->zona, "Europe/Paris");
    // Beyond the distance, nothing.
    EXPECT_FALSE(zona_vicina(luoghi, 50.0, 7.0));
}

// Whether a zone box's whole hours with Italy's summer time give a zone's
// clock on every day of a year: compared as offsets, day by day.
struct CasoOrologio {
    const char* zona;
    double ore;  // the box
    bool legale;
    bool uguale;
};

class StessoOrologio : public testing::TestWithParam<CasoOrologio> {};

TEST_P(StessoOrologio, GiornoPerGiorno)
{
    const CasoOrologio c = GetParam();
    const StoriaLegale& zona = storia_della_zona(c.zona);
    if (!zona.disponibile() || !storia_legale().disponibile())
        GTEST_SKIP() << "banca dati dei fusi orari non leggibile";
    EXPECT_EQ(stesso_orologio(zona, c.ore * 15.0, c.legale, storia_legale(), 2027), c.uguale);
}

INSTANTIATE_TEST_SUITE_P(
    Zone, StessoOrologio,
    testing::Values(CasoOrologio{"Europe/Rome", 1, true, true}, CasoOrologio{"Europe/Rome", 1, false, true},
                    CasoOrologio{"Europe/Rome", 0, true, false}, CasoOrologio{"Europe/London", 0, true, true},
                    CasoOrologio{"Europe/Berlin", 1, true, true}, CasoOrologio{"America/New_York", -5, true, false},
                    CasoOrologio{"America/New_York", -5, false, true}, CasoOrologio{"Asia/Kolkata", 5, false, false},
                    CasoOrologio{"Asia/Tokyo", 9, false, true}, CasoOrologio{"Asia/Tokyo", 9, true, false},
                    CasoOrologio{"Australia/Sydney", 10, true, false}, CasoOrologio{"Australia/Brisbane", 10, false, true}));

// The coordinates of a place to the nearest second, every part signed.
TEST(SitoDelLuogo, SecondiConSegno)
{
    EXPECT_EQ(sessagesimale_al_secondo(22.56263), (Sessagesimale{22, 33, 45}));
    EXPECT_EQ(sessagesimale_al_secondo(-33.86785), (Sessagesimale{-33, -52, -4}));
    EXPECT_EQ(sessagesimale_al_secondo(-0.0001), (Sessagesimale{0, 0, 0}));
    EXPECT_EQ(sessagesimale_al_secondo(9.99999), (Sessagesimale{10, 0, 0}));
}

}  // namespace
}  // namespace almanacco
