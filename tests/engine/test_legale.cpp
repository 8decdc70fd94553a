#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "cambi_ora_legale.h"
#include "legale.h"
#include "orario.h"

using namespace almanacco;
using almanacco::prova::CambioOraLegale;
using almanacco::prova::cambi_ora_legale;

namespace {

// The machine's own zone must not matter: every case runs under a zone
// far from Italy's, with a quarter-hour offset and no summer time of its own.
class ZonaStrana {
public:
    ZonaStrana()
    {
        if (const char* tz = std::getenv("TZ"))
            prima_ = tz;
        setenv("TZ", "<+1345>-13:45", 1);
        tzset();
    }
    ~ZonaStrana()
    {
        if (prima_)
            setenv("TZ", prima_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZonaStrana(const ZonaStrana&) = delete;
    ZonaStrana& operator=(const ZonaStrana&) = delete;

private:
    std::optional<std::string> prima_;
};

// A TZif file of version 2 without transitions: one type, and the footer alone
// tells the local time (the shape of a zone in a "slim" database for the years
// after its last change).
std::string tzif_solo_piede(int32_t scarto, const std::string& piede)
{
    const auto be32 = [](std::string& s, uint32_t v) {
        for (int k = 3; k >= 0; --k)
            s += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    const auto testata = [&be32](std::string& s) {
        s += "TZif2";
        s += std::string(15, '\0');
        for (uint32_t conto : {0u, 0u, 0u, 0u, 1u, 4u})  // isut, isstd, leap, time, type, char
            be32(s, conto);
    };
    const auto blocco = [&be32, scarto](std::string& s) {
        be32(s, static_cast<uint32_t>(scarto));
        s += '\0';  // not summer time
        s += '\0';  // abbreviation at 0
        s += std::string("XXX\0", 4);
    };
    std::string s;
    testata(s);
    blocco(s);
    testata(s);
    blocco(s);
    s += "\n" + piede + "\n";
    return s;
}

// A folder of the test's own, removed with what the test put in it.
struct CartellaDiProva {
    std::string percorso;
    CartellaDiProva()
    {
        std::string modello = testing::TempDir() + "legale_XXXXXX";
        if (mkdtemp(modello.data()))
            percorso = modello;
    }
    ~CartellaDiProva()
    {
        if (!percorso.empty())
            std::filesystem::remove_all(percorso);
    }
    CartellaDiProva(const CartellaDiProva&) = delete;
    CartellaDiProva& operator=(const CartellaDiProva&) = delete;
};

class OraLegaleStorica : public testing::TestWithParam<CambioOraLegale> {};

}  // namespace

// Each change-over day of the years looked at, with the day before and after.
TEST_P(OraLegaleStorica, GiornoPrimaEDopo)
{
    const ZonaStrana zona;
    const StoriaLegale& storia = storia_legale();
    ASSERT_TRUE(storia.disponibile()) << storia.percorso();
    const CambioOraLegale& c = GetParam();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(storia.ora_legale(c.giorno_relativo(k)), c.legale[static_cast<size_t>(k)])
            << data_breve(c.giorno_relativo(k));
}

INSTANTIATE_TEST_SUITE_P(Italia, OraLegaleStorica, testing::ValuesIn(cambi_ora_legale),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(OraLegale, DallUltimaDomenicaDiMarzoAllUltimaDiOttobreDal1996)
{
    const StoriaLegale& storia = storia_legale();
    ASSERT_TRUE(storia.disponibile()) << storia.percorso();
    // From 1996 the database and today's European rule agree day by day, also
    // after the file's last transition, where its footer gives the rule.
    int diversi = 0;
    for (Data d{1996, 1, 1}; d.anno <= 2400; d = aggiungi_giorni(d, 1))
        if (storia.ora_legale(d) != regola_europea(d) && ++diversi <= 5)
            ADD_FAILURE() << data_breve(d);
    // Before it they do not: 1950 had no summer time at all.
    EXPECT_TRUE(regola_europea({1950, 6, 15}));
    EXPECT_FALSE(storia.ora_legale({1950, 6, 15}));
}

TEST(OraLegale, RegolaEuropea)
{
    const struct {
        Data data;
        bool legale;
    } casi[] = {
        {{2003, 3, 29}, false}, {{2003, 3, 30}, true},  {{2003, 10, 25}, true}, {{2003, 10, 26}, false},
        {{2003, 1, 1}, false},  {{2003, 7, 1}, true},   {{2003, 12, 31}, false},
        {{2002, 3, 30}, false}, {{2002, 3, 31}, true},  // 31 March 2002 is itself the Sunday
        {{2004, 10, 30}, true}, {{2004, 10, 31}, false}, // 31 October 2004 too
        {{2007, 3, 24}, false}, {{2007, 3, 25}, true},  // the search goes back six days
        {{2024, 3, 31}, true},  {{2024, 10, 27}, false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(regola_europea(c.data), c.legale) << data_breve(c.data);
}

// Without a readable database the European rule holds for every year, and
// the program's own history, read elsewhere, is not touched by it.
TEST(OraLegale, SenzaBancaDatiLaRegolaEuropea)
{
    const CartellaDiProva cartella;
    const std::string rovinato = cartella.percorso + "/rome_rovinato";
    std::ofstream(rovinato, std::ios::binary) << "TZif2 cut short";
    const auto giorni = {Data{1950, 6, 15}, Data{1941, 1, 15}, Data{2026, 3, 28}, Data{2026, 3, 29},
                         Data{2026, 10, 24}, Data{2026, 10, 25}};
    for (const std::string& percorso : {cartella.percorso + "/non_esiste/Europe/Rome", rovinato}) {
        const StoriaLegale storia = StoriaLegale::da_file(percorso);
        EXPECT_FALSE(storia.disponibile()) << percorso;
        EXPECT_EQ(storia.percorso(), percorso);
        for (const Data& d : giorni)
            EXPECT_EQ(storia.ora_legale(d), regola_europea(d)) << data_breve(d);
    }
    const StoriaLegale da_byte = StoriaLegale::da_byte("TZif2 cut short");
    EXPECT_FALSE(da_byte.disponibile());
    for (const Data& d : giorni)
        EXPECT_EQ(da_byte.ora_legale(d), regola_europea(d)) << data_breve(d);
    EXPECT_TRUE(storia_legale().disponibile());
    EXPECT_FALSE(storia_legale().ora_legale({1950, 6, 15}));
}

// A file is read at the first question asked of its history, and only then:
// what is there at that moment holds for the history's whole life.
TEST(OraLegale, IlFileSiLeggeAllaPrimaDomanda)
{
    const CartellaDiProva cartella;
    const std::string percorso = cartella.percorso + "/Rome";
    const StoriaLegale storia = StoriaLegale::da_file(percorso);
    std::ofstream(percorso, std::ios::binary) << tzif_solo_piede(3600, "CET-1");  // standard time alone
    EXPECT_FALSE(storia.ora_legale({2030, 7, 1}));
    EXPECT_TRUE(storia.disponibile());
    std::ofstream(percorso, std::ios::binary | std::ios::trunc) << tzif_solo_piede(3600, "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_FALSE(storia.ora_legale({2031, 7, 1}));  // a year not asked before: still the file first read

    // From bytes, the file's rule; a date that does not exist has no summer time.
    const StoriaLegale europa = StoriaLegale::da_byte(tzif_solo_piede(3600, "CET-1CEST,M3.5.0,M10.5.0/3"));
    EXPECT_TRUE(europa.disponibile());
    EXPECT_TRUE(europa.percorso().empty());
    EXPECT_TRUE(europa.ora_legale({2031, 7, 1}));
    EXPECT_FALSE(europa.ora_legale({2031, 6, 31}));
}

TEST(OraLegale, IlPercorsoSegueTZDIR)
{
    const char* prima = std::getenv("TZDIR");
    const std::string salvato = prima ? prima : "";
    setenv("TZDIR", "/cartella/dei/fusi", 1);
    EXPECT_EQ(percorso_fuso_italia(), "/cartella/dei/fusi/Europe/Rome");
    if (prima)
        setenv("TZDIR", salvato.c_str(), 1);
    else
        unsetenv("TZDIR");
}

// The footer's rule, for a file without transitions.
TEST(StoriaFuso, RegolaDelPiede)
{
    const auto europa = StoriaFuso::da_tzif(tzif_solo_piede(3600, "CET-1CEST,M3.5.0,M10.5.0/3"));
    ASSERT_TRUE(europa);
    for (Data d{1990, 1, 1}; d.anno <= 2030; d = aggiungi_giorni(d, 1))
        ASSERT_EQ(europa->estiva_a_mezzogiorno(d), regola_europea(d)) << data_breve(d);
    // The instants of the change: 29 March 2026 01:00 UTC, 25 October 2026 01:00 UTC.
    EXPECT_FALSE(europa->estiva(1774745999));
    EXPECT_TRUE(europa->estiva(1774746000));
    EXPECT_TRUE(europa->estiva(1792889999));
    EXPECT_FALSE(europa->estiva(1792890000));

    // Julian days without and with 29 February, and a southern summer that
    // runs across the new year (October to March).
    const auto giuliano = StoriaFuso::da_tzif(tzif_solo_piede(3600, "<+01>-1<+02>,J60/0,J300/0"));
    ASSERT_TRUE(giuliano);
    EXPECT_FALSE(giuliano->estiva_a_mezzogiorno({2024, 2, 29}));
    EXPECT_TRUE(giuliano->estiva_a_mezzogiorno({2024, 3, 1}));  // J60 is 1 March in every year
    const auto zero = StoriaFuso::da_tzif(tzif_solo_piede(3600, "AAA-1BBB,59/0,300/0"));
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->estiva_a_mezzogiorno({2024, 2, 29}));  // day 59 counted from 0, 29 February included
    EXPECT_FALSE(zero->estiva_a_mezzogiorno({2024, 2, 28}));
    const auto sud = StoriaFuso::da_tzif(tzif_solo_piede(-10800, "<-03>3<-02>,M10.1.0/0,M3.3.0/0"));
    ASSERT_TRUE(sud);
    EXPECT_TRUE(sud->estiva_a_mezzogiorno({2026, 1, 10}));
    EXPECT_FALSE(sud->estiva_a_mezzogiorno({2026, 7, 10}));
    EXPECT_TRUE(sud->estiva_a_mezzogiorno({2026, 12, 10}));

    // The instants of the changes, each on the clock before it: Europe's at
    // 01:00 UTC, Santiago's at 24:00 of Saturday, midnight of the Sunday.
    EXPECT_EQ(europa->cambio_prima_di({2026, 3, 29}), 1774746000);
    EXPECT_EQ(europa->cambio_prima_di({2026, 10, 25}), 1792890000);
    EXPECT_EQ(europa->cambio_prima_di({2026, 10, 26}), std::nullopt);
    const auto santiago = StoriaFuso::da_tzif(tzif_solo_piede(-14400, "<-04>4<-03>,M9.1.6/24,M4.1.6/24"));
    ASSERT_TRUE(santiago);
    EXPECT_EQ(santiago->cambio_prima_di({2027, 4, 4}), 1806807600);  // 2027-04-04 03:00 UTC
    EXPECT_EQ(santiago->cambio_prima_di({2027, 9, 4}), std::nullopt);
    EXPECT_EQ(santiago->cambio_prima_di({2027, 9, 5}), 1820116800);  // 2027-09-05 04:00 UTC

    // Standard time alone: no summer time ever.
    const auto solare = StoriaFuso::da_tzif(tzif_solo_piede(3600, "CET-1"));
    ASSERT_TRUE(solare);
    EXPECT_FALSE(solare->estiva_a_mezzogiorno({2030, 7, 1}));
}

TEST(StoriaFuso, FileCheNonSiSeguono)
{
    const std::string buono = tzif_solo_piede(3600, "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_TRUE(StoriaFuso::da_tzif(buono));
    EXPECT_FALSE(StoriaFuso::da_tzif(""));
    EXPECT_FALSE(StoriaFuso::da_tzif("TZif"));
    EXPECT_FALSE(StoriaFuso::da_tzif(buono.substr(0, 60)));                    // cut in the second block
    EXPECT_FALSE(StoriaFuso::da_tzif("XZif" + buono.substr(4)));              // not a TZif file
    EXPECT_FALSE(StoriaFuso::da_tzif(tzif_solo_piede(3600, "CET-1CEST")));     // summer time without its days
    EXPECT_FALSE(StoriaFuso::da_tzif(tzif_solo_piede(3600, "CET-1CEST,M13.5.0,M10.5.0")));
    EXPECT_FALSE(StoriaFuso::da_tzif(tzif_solo_piede(3600, "C-1")));           // a name too short
    EXPECT_FALSE(StoriaFuso::da_tzif(buono.substr(0, buono.size() - 1)));      // the footer's end missing
}

// Any zone's clock at 12:00 of each day, against the C library's own reading
// of the same database (mktime with TZ set to the zone): the offset in force
// and whether it is summer time on every day of a few years, and the
// standard offset under a summer time of one hour.
class OraZonaControLibreriaC : public testing::TestWithParam<const char*> {};

TEST_P(OraZonaControLibreriaC, OgniGiornoAMezzogiorno)
{
    const std::string zona = GetParam();
    const std::string percorso = "/usr/share/zoneinfo/" + zona;
    std::ifstream f(percorso, std::ios::binary);
    ASSERT_TRUE(f) << percorso;
    const std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::optional<StoriaFuso> storia = StoriaFuso::da_tzif(byte);
    ASSERT_TRUE(storia);
    const StoriaLegale legale = StoriaLegale::da_byte(byte);

    const std::optional<std::string> prima = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ"))
                                                               : std::nullopt;
    setenv("TZ", (":" + zona).c_str(), 1);
    tzset();
    for (int anno : {1975, 1990, 2010, 2026, 2036}) {
        for (Data d{anno, 1, 1}; d.anno == anno; d = aggiungi_giorni(d, 1)) {
            std::tm t{};
            t.tm_year = d.anno - 1900;
            t.tm_mon = d.mese - 1;
            t.tm_mday = d.giorno;
            t.tm_hour = 12;
            t.tm_isdst = -1;
            ASSERT_NE(std::mktime(&t), static_cast<std::time_t>(-1));
            const OraZona o = storia->ora_a_mezzogiorno(d);
            SCOPED_TRACE(zona + " " + data_breve(d));
            EXPECT_EQ(o.scarto, t.tm_gmtoff);
            EXPECT_EQ(o.estiva, t.tm_isdst > 0);
            EXPECT_EQ(o.solare, o.estiva ? o.scarto - 3600 : o.scarto);
            EXPECT_EQ(legale.ora_zona(d), o);
            EXPECT_EQ(legale.ora_legale(d), o.estiva);
        }
    }
    if (prima)
        setenv("TZ", prima->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

INSTANTIATE_TEST_SUITE_P(Zone, OraZonaControLibreriaC,
                         testing::Values("America/New_York", "Australia/Sydney", "Asia/Kolkata", "Asia/Kathmandu",
                                         "America/St_Johns", "Australia/Adelaide", "Europe/Madrid", "Asia/Tokyo",
                                         "America/Sao_Paulo", "Europe/Rome", "Pacific/Chatham", "America/Caracas"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             for (char& c : n)
                                 if (c == '/')
                                     c = '_';
                             return n;
                         });

// Zones that changed their standard offset: the clock of the days about each
// change, and the instant of the change between one noon and the next. Apia
// crossed the date line during its summer time: from -10 (summer time of -11)
// on 29 December 2011 straight to +14 (summer time of +13) on the 31st; the
// 30th, which its clock skipped, keeps the clock before the jump.
TEST(OraZona, CambiDelloScartoSolare)
{
    constexpr int32_t ora = 3600;
    const struct {
        const char* zona;
        Data giorno;
        OraZona atteso;
        std::optional<int64_t> cambio;  // since the noon before, seconds since 1970 UTC
    } casi[] = {
        {"Pacific/Apia", {2011, 12, 29}, {-11 * ora, -10 * ora, true}, {}},
        {"Pacific/Apia", {2011, 12, 30}, {-11 * ora, -10 * ora, true}, {}},
        {"Pacific/Apia", {2011, 12, 31}, {13 * ora, 14 * ora, true}, 1325239200},  // 2011-12-30 10:00 UTC
        {"Pacific/Apia", {2012, 3, 31}, {13 * ora, 14 * ora, true}, {}},
        {"Pacific/Apia", {2012, 4, 1}, {13 * ora, 13 * ora, false}, 1333202400},   // 2012-03-31 14:00 UTC
        {"Europe/Moscow", {2011, 3, 26}, {3 * ora, 3 * ora, false}, {}},
        {"Europe/Moscow", {2011, 3, 27}, {4 * ora, 4 * ora, false}, 1301180400},   // 2011-03-26 23:00 UTC
        {"Europe/Moscow", {2014, 10, 26}, {3 * ora, 3 * ora, false}, 1414274400},  // 2014-10-25 22:00 UTC
        {"America/Caracas", {2007, 12, 9}, {-16200, -16200, false}, 1197183600},  // 2007-12-09 07:00 UTC
        {"America/Caracas", {2016, 5, 1}, {-4 * ora, -4 * ora, false}, 1462086000},  // 2016-05-01 07:00 UTC
        {"Asia/Pyongyang", {2015, 8, 15}, {30600, 30600, false}, 1439564400},      // 2015-08-14 15:00 UTC
        {"Asia/Pyongyang", {2018, 5, 5}, {9 * ora, 9 * ora, false}, 1525446000},   // 2018-05-04 15:00 UTC
        {"Europe/Rome", {2026, 3, 29}, {ora, 2 * ora, true}, 1774746000},          // summer time alone
        {"Europe/Rome", {2026, 6, 15}, {ora, 2 * ora, true}, {}},
        // Past the file's last transition (2037), by its footer's rule.
        {"America/New_York", {2040, 3, 11}, {-5 * ora, -4 * ora, true}, 2215062000},  // 2040-03-11 07:00 UTC
        {"America/New_York", {2040, 11, 4}, {-5 * ora, -5 * ora, false}, 2235621600},  // 2040-11-04 06:00 UTC
        {"America/New_York", {2040, 11, 5}, {-5 * ora, -5 * ora, false}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.zona) + " " + data_breve(c.giorno));
        const std::string percorso = "/usr/share/zoneinfo/" + std::string(c.zona);
        std::ifstream f(percorso, std::ios::binary);
        ASSERT_TRUE(f) << percorso;
        const std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        const StoriaLegale storia = StoriaLegale::da_byte(byte);
        EXPECT_EQ(storia.ora_zona(c.giorno), c.atteso);
        EXPECT_EQ(storia.cambio_prima_di(c.giorno), c.cambio);
    }
}

// The names of zones taken from outside: only Area/Place[/Sub] of plain
// characters, so that none leads out of the zone folder.
TEST(NomeZona, SoloAreaELuogo)
{
    const struct {
        const char* nome;
        bool valido;
    } casi[] = {
        {"Europe/Rome", true},       {"America/Argentina/Buenos_Aires", true}, {"Etc/GMT+5", true},
        {"America/Port-au-Prince", true}, {"Europe", false},               {"", false},
        {"/etc/passwd", false},      {"../etc/passwd", false},             {"Europe/../../etc/passwd", false},
        {"Europe/./Rome", false},    {"Europe//Rome", false},              {"Europe/Rome/", false},
        {"Europe/Rome\n", false},    {"Europe/Ro me", false},              {"A/B/C/D", false},
        {"Europe\\Rome", false},     {"Europe/Rom\xc3\xa8", false},
    };
    for (const auto& c : casi)
        EXPECT_EQ(nome_zona_valido(c.nome), c.valido) << c.nome;
    EXPECT_FALSE(nome_zona_valido(std::string(30, 'A') + "/" + std::string(30, 'B')));
}
