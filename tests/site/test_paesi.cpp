#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "numeri.h"
#include "paesi.h"
#include "scelta_paese.h"

using namespace almanacco;

namespace {

using Coordinate = std::array<CoordPaese, max_paesi + 1>;

const std::string trailer("\r\n\0\0", 4);

// The table filled with a value the loader never writes, so that the entries
// it leaves alone can be told apart from those it sets to 0.
std::unique_ptr<Coordinate> coordinate_segnate()
{
    auto c = std::make_unique<Coordinate>();
    c->fill(CoordPaese{-99.0f, -99.0f});
    return c;
}

// What the loader must store for a field: the text read as a double, then
// rounded to single precision.
float singola(double v)
{
    return static_cast<float>(v);
}

}  // namespace

TEST(Cp1252, OgniByteDiventaIlSuoCarattere)
{
    const struct {
        unsigned char byte;
        std::string utf8;
    } casi[] = {
        {'A', "A"},
        {' ', " "},
        {'\'', "'"},
        {0xC0, "\u00C0"},  // À
        {0xC8, "\u00C8"},  // È
        {0xC9, "\u00C9"},  // É
        {0xCC, "\u00CC"},  // Ì
        {0xD2, "\u00D2"},  // Ò
        {0xD9, "\u00D9"},  // Ù
        {0xD6, "\u00D6"},  // Ö
        {0xC2, "\u00C2"},  // Â
        {0xA0, "\u00A0"},
        {0xFF, "\u00FF"},
        {0x80, "\u20AC"},  // €
        {0x8A, "\u0160"},  // Š
        {0x92, "\u2019"},
        {0x9F, "\u0178"},  // Ÿ
        // The five undefined bytes keep their value as C1 control characters.
        {0x81, "\xC2\x81"},
        {0x8D, "\xC2\x8D"},
        {0x8F, "\xC2\x8F"},
        {0x90, "\xC2\x90"},
        {0x9D, "\xC2\x9D"},
    };
    for (const auto& c : casi) {
        const char b = static_cast<char>(c.byte);
        EXPECT_EQ(cp1252_a_utf8(std::string_view(&b, 1)), c.utf8) << "byte " << int(c.byte);
    }
}

TEST(Cp1252, TestiInteriENul)
{
    EXPECT_EQ(cp1252_a_utf8(""), "");
    EXPECT_EQ(cp1252_a_utf8("CANT\xD9"), "CANT\u00D9");
    EXPECT_EQ(cp1252_a_utf8("FORL\xCC, NARD\xD2"), "FORL\u00CC, NARD\u00D2");
    EXPECT_EQ(cp1252_a_utf8(trailer), trailer);  // NUL stays NUL, one to one
    // Every byte gives exactly one character: 256 bytes, 256 code points.
    std::string tutti;
    for (int b = 0; b < 256; ++b)
        tutti += static_cast<char>(b);
    const std::string u = cp1252_a_utf8(tutti);
    const auto caratteri = std::count_if(u.begin(), u.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    });
    EXPECT_EQ(caratteri, 256);
}

TEST(CaricaPaesi, RecordDellaTabella)
{
    const std::string testo = std::string(" ABANO TERME ,45.20,11.47|")
        + " ABBADIA SAN SALVATORE ,42.52, 11.40|"
        + " BARDONECCHIA ,45.04, 6.42|"
        + " CANT\xD9 ,45.44, 9.08|"
        + " FLORENCE > FIRENZE ,43.45, 11.14|"
        + " MOLITERNO ,40.13, 50.52|"
        + " SANKT MARTIN IN GSIES > ,46.49, 12.14|"
        + " LONGITUDINE OVEST ,45.00, -9.15|"
        + " SENZA NUMERI ,nord, est|"
        + "NOMENUDO,38.38,  16.05|"
        + trailer;
    const struct {
        std::string nome;
        double lat;
        double lon;
    } attesi[] = {
        {"ABANO TERME", 45.20, 11.47},  // no blank before the longitude
        {"ABBADIA SAN SALVATORE", 42.52, 11.40},
        {"BARDONECCHIA", 45.04, 6.42},
        {"CANT\u00D9", 45.44, 9.08},
        {"FLORENCE > FIRENZE", 43.45, 11.14},
        {"MOLITERNO", 40.13, 50.52},  // stored as written, however wrong
        {"SANKT MARTIN IN GSIES >", 46.49, 12.14},
        {"LONGITUDINE OVEST", 45.00, 9.15},  // the longitude's absolute value
        {"SENZA NUMERI", 0.0, 0.0},
        {"NOMENUDO", 38.38, 16.05},  // a name without blanks is listed as it is
    };
    auto c = coordinate_segnate();
    const auto nomi = carica_paesi(testo, *c);
    ASSERT_EQ(nomi.size(), std::size(attesi));
    for (size_t k = 0; k < nomi.size(); ++k) {
        SCOPED_TRACE(attesi[k].nome);
        EXPECT_EQ(nomi[k], attesi[k].nome);
        EXPECT_EQ((*c)[k + 1].lat, singola(attesi[k].lat));
        EXPECT_EQ((*c)[k + 1].lon, singola(attesi[k].lon));
    }
    // Entry 0 and everything past the last town are left alone.
    EXPECT_EQ((*c)[0].lat, -99.0f);
    EXPECT_EQ((*c)[0].lon, -99.0f);
    EXPECT_EQ((*c)[nomi.size() + 1].lat, -99.0f);
}

TEST(CaricaPaesi, LaVoceZeroResta0E0NelloStato)
{
    const Paesi s(" ABANO TERME ,45.20,11.47|" + trailer);
    const auto& nomi = s.nomi();
    ASSERT_EQ(nomi, std::vector<std::string>{"ABANO TERME"});
    EXPECT_EQ(s.coord_paesi(0)->lat, 0.0f);
    EXPECT_EQ(s.coord_paesi(0)->lon, 0.0f);
    EXPECT_EQ(s.coord_paesi(1)->lat, singola(45.20));
    EXPECT_EQ(s.coord_paesi(1)->lon, singola(11.47));
    // Past the last town, up to the table's end: 0, 0; beyond it, nothing.
    EXPECT_EQ(s.coord_paesi(max_paesi)->lat, 0.0f);
    EXPECT_FALSE(s.coord_paesi(max_paesi + 1));
    EXPECT_FALSE(s.coord_paesi(-1));
}

TEST(CaricaPaesi, QuelloCheSegueLUltimoSeparatoreNonEUnPaese)
{
    const struct {
        const char* caso;
        std::string testo;
        std::vector<std::string> nomi;
    } casi[] = {
        {"trailer", " A ,1.00, 2.00| B ,3.00, 4.00|" + trailer, {"A", "B"}},
        {"nothing after the last |", " A ,1.00, 2.00| B ,3.00, 4.00|", {"A", "B"}},
        {"a record without its |", " A ,1.00, 2.00| B ,3.00, 4.00", {"A"}},
        {"text without |", " A ,1.00, 2.00", {}},
        {"trailer alone", trailer, {}},
        {"empty text", "", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        auto coord = coordinate_segnate();
        EXPECT_EQ(carica_paesi(c.testo, *coord), c.nomi);
        EXPECT_EQ((*coord)[c.nomi.size() + 1].lat, -99.0f);
        EXPECT_EQ((*coord)[0].lat, -99.0f);
    }
}

TEST(CaricaPaesi, RecordConMenoDiTreCampiSonoSaltati)
{
    // Short records are neither listed nor stored, and the towns after them
    // keep list position + 1 = index into the table.
    const std::string testo = std::string(" PRIMO ,41.00, 12.00|")
        + " SOLO NOME|"
        + "|"
        + " NOME ,45.00|"
        + ",|"
        + " SECONDO ,42.00, 13.00|"
        + " TERZO ,43.00, 14.00, 99.99, altro|"  // fields after the third are ignored
        + " ,44.00, 15.00|"                      // three fields, empty name: still a record
        + trailer;
    auto c = coordinate_segnate();
    const auto nomi = carica_paesi(testo, *c);
    ASSERT_EQ(nomi, (std::vector<std::string>{"PRIMO", "SECONDO", "TERZO", ""}));
    const float lat[] = {41.0f, 42.0f, 43.0f, 44.0f};
    const float lon[] = {12.0f, 13.0f, 14.0f, 15.0f};
    for (size_t k = 0; k < nomi.size(); ++k) {
        EXPECT_EQ((*c)[k + 1].lat, lat[k]) << nomi[k];
        EXPECT_EQ((*c)[k + 1].lon, lon[k]) << nomi[k];
    }
    EXPECT_EQ((*c)[5].lat, -99.0f);
}

TEST(CaricaPaesi, ValoriFuoriDallaPrecisioneSingola)
{
    const std::string enorme = "1" + std::string(60, '0');      // beyond the float range
    const std::string enormissimo = "9" + std::string(400, '9');  // beyond the double range
    const std::string testo = " A ," + enorme + ", -" + enorme + "| B ,-" + enormissimo + ", "
        + enormissimo + "|" + trailer;
    auto c = coordinate_segnate();
    const auto nomi = carica_paesi(testo, *c);
    ASSERT_EQ(nomi.size(), 2u);
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ((*c)[1].lat, inf);
    EXPECT_EQ((*c)[1].lon, inf);
    EXPECT_EQ((*c)[2].lat, -inf);
    EXPECT_EQ((*c)[2].lon, inf);
}

TEST(CaricaPaesi, OltreIlLimiteDeiPaesiSiFerma)
{
    for (const int record : {max_paesi, max_paesi + 1, max_paesi + 400}) {
        SCOPED_TRACE(record);
        std::string testo;
        for (int i = 1; i <= record; ++i)
            testo += " P" + std::to_string(i) + " ,45.00, " + std::to_string(i % 90) + ".00|";
        testo += trailer;
        auto c = coordinate_segnate();
        const auto nomi = carica_paesi(testo, *c);
        ASSERT_EQ(nomi.size(), static_cast<size_t>(max_paesi));
        EXPECT_EQ(nomi.front(), "P1");
        EXPECT_EQ(nomi.back(), "P" + std::to_string(max_paesi));
        EXPECT_EQ((*c)[max_paesi].lon, static_cast<float>(max_paesi % 90));
        EXPECT_EQ((*c)[0].lat, -99.0f);
    }
}

// The built-in table: its layout, and the data it has to hold.
class TabellaPaesi : public ::testing::Test {
protected:
    void SetUp() override
    {
        testo = std::string(testo_paesi());
        coord = std::make_unique<Coordinate>();
        nomi = carica_paesi(testo, *coord);
        for (size_t k = 0; k < nomi.size(); ++k)
            indice[nomi[k]] = k + 1;
    }
    const CoordPaese& di(const std::string& nome) const { return (*coord)[indice.at(nome)]; }

    std::string testo;
    std::unique_ptr<Coordinate> coord;
    std::vector<std::string> nomi;
    std::map<std::string, size_t> indice;
};

TEST_F(TabellaPaesi, FormatoDeiRecord)
{
    ASSERT_GT(testo.size(), trailer.size());
    EXPECT_EQ(testo.substr(testo.size() - trailer.size()), trailer);
    EXPECT_EQ(testo.find('\0'), testo.size() - 2);  // the two NULs of the trailer only
    const std::string corpo = testo.substr(0, testo.size() - trailer.size());
    ASSERT_EQ(corpo.back(), '|');

    // Names: upper case, blanks, ' ( ) . - > and the accented capitals of cp1252.
    const std::string nome = "([A-Z'().>\\xC0-\\xDE-]|[A-Z'().>\\xC0-\\xDE-][A-Z '().>\\xC0-\\xDE-]*[A-Z'().>\\xC0-\\xDE-])";
    const std::regex primo(" " + nome + " ,[0-9]{2}\\.[0-5][0-9],[1-9]?[0-9]\\.[0-5][0-9]");
    const std::regex altri(" " + nome + " ,[0-9]{2}\\.[0-5][0-9], [1-9]?[0-9]\\.[0-5][0-9]");
    std::vector<std::string> record;
    for (size_t da = 0, a; (a = corpo.find('|', da)) != std::string::npos; da = a + 1)
        record.push_back(corpo.substr(da, a - da));
    ASSERT_EQ(record.size(), nomi.size());
    ASSERT_LE(record.size(), static_cast<size_t>(max_paesi));
    EXPECT_GT(record.size(), 4500u);
    std::set<std::string> visti;
    for (size_t k = 0; k < record.size(); ++k) {
        const std::string& r = record[k];
        EXPECT_TRUE(std::regex_match(r, k == 0 ? primo : altri)) << k << ": " << r;
        const std::string n = r.substr(1, r.find(',') - 2);
        EXPECT_LE(n.size(), 24u) << r;  // characters, one byte each
        EXPECT_TRUE(visti.insert(n).second) << "twice: " << r;
        EXPECT_EQ(cp1252_a_utf8(n), nomi[k]);
    }
}

TEST_F(TabellaPaesi, OrdineAlfabetico)
{
    // Accented capitals count as their base letter; equal keys by bytes.
    const auto chiave = [](std::string s) {
        for (char& ch : s) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0xC0 && b <= 0xC5) ch = 'A';
            else if (b == 0xC7) ch = 'C';
            else if (b >= 0xC8 && b <= 0xCB) ch = 'E';
            else if (b >= 0xCC && b <= 0xCF) ch = 'I';
            else if (b >= 0xD2 && b <= 0xD6) ch = 'O';
            else if (b >= 0xD9 && b <= 0xDC) ch = 'U';
        }
        return s;
    };
    std::vector<std::string> byte;
    for (size_t da = 0, a; (a = testo.find('|', da)) != std::string::npos; da = a + 1)
        byte.push_back(testo.substr(da + 1, testo.find(',', da) - da - 2));
    for (size_t k = 1; k < byte.size(); ++k) {
        const auto a = std::make_pair(chiave(byte[k - 1]), byte[k - 1]);
        const auto b = std::make_pair(chiave(byte[k]), byte[k]);
        EXPECT_LT(a, b) << byte[k - 1] << " / " << byte[k];
    }
}

TEST_F(TabellaPaesi, CoordinateNelPaese)
{
    // Italy lies between 35 and 48 degrees north and 6 and 19 east; every
    // value is a degrees.minutes pair that the town pick turns back into the
    // degrees and minutes written in the table.
    for (size_t k = 0; k < nomi.size(); ++k) {
        const CoordPaese& c = (*coord)[k + 1];
        SCOPED_TRACE(nomi[k]);
        EXPECT_GE(c.lat, 35.0f);
        EXPECT_LT(c.lat, 48.0f);
        EXPECT_GE(c.lon, 6.0f);
        EXPECT_LT(c.lon, 19.0f);
        for (const float v : {c.lat, c.lon}) {
            const Sessagesimale angolo = da_gradi_primi(v);
            EXPECT_GE(angolo[1], 0) << v;
            EXPECT_LE(angolo[1], 59) << v;
        }
    }
    EXPECT_EQ((*coord)[0].lat, 0.0f);
    EXPECT_EQ((*coord)[0].lon, 0.0f);
}

TEST_F(TabellaPaesi, PaesiNoti)
{
    // A few towns whose seats everyone can check on a map, to the minute.
    const struct {
        const char* nome;
        double lat;
        double lon;
    } paesi[] = {
        {"ABANO TERME", 45.21, 11.47},
        {"MILANO", 45.28, 9.11},
        {"NAPOLI", 40.51, 14.16},
        {"TORINO", 45.04, 7.41},
        {"VENEZIA", 45.26, 12.20},
        {"BARDONECCHIA", 45.04, 6.42},
        {"OTRANTO", 40.09, 18.29},
        {"MOLITERNO", 40.15, 15.52},
        {"CANT\u00D9", 45.44, 9.08},
        {"FORL\u00CC", 44.13, 12.02},
        {"SANT'ANTIOCO", 39.04, 8.27},
    };
    EXPECT_EQ(nomi.front(), "ABANO TERME");
    for (const auto& p : paesi) {
        SCOPED_TRACE(p.nome);
        ASSERT_TRUE(indice.count(p.nome));
        EXPECT_EQ(di(p.nome).lat, singola(p.lat));
        EXPECT_EQ(di(p.nome).lon, singola(p.lon));
    }
    // Big cities under their Italian names, not the English ones.
    for (const char* inglese : {"ROME", "MILAN", "NAPLES", "FLORENCE", "VENICE"})
        EXPECT_FALSE(indice.count(inglese)) << inglese;
}

TEST_F(TabellaPaesi, RimandiAlNomeItaliano)
{
    // "FOREIGN > ITALIAN" records carry the coordinates of the Italian town.
    int rimandi = 0;
    int verificati = 0;
    for (size_t k = 0; k < nomi.size(); ++k) {
        const auto segno = nomi[k].find(" >");
        if (segno == std::string::npos) {
            EXPECT_EQ(nomi[k].find('>'), std::string::npos) << nomi[k];
            continue;
        }
        ++rimandi;
        if (segno + 3 >= nomi[k].size())
            continue;  // the Italian name was cut off entirely
        const std::string italiano = nomi[k].substr(segno + 3);
        // A target cut at 24 characters is the start of exactly one town's name.
        std::vector<std::string> candidati;
        for (auto it = indice.lower_bound(italiano); it != indice.end() && it->first.rfind(italiano, 0) == 0; ++it)
            if (it->first.find('>') == std::string::npos)
                candidati.push_back(it->first);
        ASSERT_FALSE(candidati.empty()) << nomi[k];
        if (candidati.size() == 1) {
            ++verificati;
            EXPECT_EQ((*coord)[k + 1].lat, di(candidati[0]).lat) << nomi[k];
            EXPECT_EQ((*coord)[k + 1].lon, di(candidati[0]).lon) << nomi[k];
        }
    }
    EXPECT_GE(rimandi, 70);
    EXPECT_GE(verificati, 60);
    for (const auto& [straniero, italiano] : std::map<std::string, std::string>{
             {"ROME > ROMA", "ROMA"},
             {"FLORENCE > FIRENZE", "FIRENZE"},
             {"LEGHORN > LIVORNO", "LIVORNO"},
             {"BOZEN > BOLZANO", "BOLZANO"},
             {"AOSTE > AOSTA", "AOSTA"}}) {
        ASSERT_TRUE(indice.count(straniero)) << straniero;
        EXPECT_EQ(di(straniero).lat, di(italiano).lat);
        EXPECT_EQ(di(straniero).lon, di(italiano).lon);
    }
}
