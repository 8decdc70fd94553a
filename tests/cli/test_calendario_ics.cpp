// almanacco-cli --ics: the file's form (lines, folding, escaping), the clock's
// zone, which events a day has, and the bounds of what it takes. That the
// events land at their instants is read back by an independent parser
// (verifica_ics.py, a test of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendario_ics.h"
#include "eventi_calendario.h"
#include "riga_di_comando.h"
#include "uscita_cli.h"

using namespace almanacco;
using namespace almanacco::prova;

namespace {

std::vector<std::string> righe_fisiche(const std::string& file)
{
    std::vector<std::string> r;
    size_t i = 0;
    while (i < file.size()) {
        const size_t fine = file.find("\r\n", i);
        if (fine == std::string::npos) {
            r.push_back(file.substr(i));  // a line without its CRLF: a fault the test shows
            break;
        }
        r.push_back(file.substr(i, fine - i));
        i = fine + 2;
    }
    return r;
}

// The logical lines: continuation lines (a leading blank) joined again.
std::vector<std::string> righe_logiche(const std::string& file)
{
    std::vector<std::string> r;
    for (const std::string& f : righe_fisiche(file)) {
        if (!f.empty() && f[0] == ' ' && !r.empty())
            r.back() += f.substr(1);
        else
            r.push_back(f);
    }
    return r;
}

bool utf8_intero(const std::string& t)
{
    for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || i + n > t.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

TEST(CalendarioIcs, RighePiegateA75OttettiSenzaSpezzareUnCarattere)
{
    const std::string corta = "SUMMARY:Alba";
    EXPECT_EQ(riga_piegata(corta), corta + "\r\n");
    const std::string giusta(75, 'x');
    EXPECT_EQ(riga_piegata(giusta), giusta + "\r\n");
    // Accented letters astride every possible cut.
    for (size_t prima = 60; prima < 80; ++prima) {
        std::string lunga = "SUMMARY:" + std::string(prima, 'a');
        for (int k = 0; k < 60; ++k)
            lunga += "à€";
        const std::string piegata = riga_piegata(lunga);
        std::string di_nuovo;
        for (const std::string& f : righe_fisiche(piegata)) {
            EXPECT_LE(f.size(), 75u) << f;
            EXPECT_TRUE(utf8_intero(f)) << f;
            di_nuovo += di_nuovo.empty() ? f : f.substr(1);
        }
        EXPECT_EQ(di_nuovo, lunga);
    }
}

TEST(CalendarioIcs, TestoSenzaSeparatori)
{
    EXPECT_EQ(testo_ics("a,b;c\\d\ne'f"), "a\\,b\\;c\\\\d\\ne'f");
}

struct CasoNome {
    const char* elenco;
    const char* calendario;
};

class NomeDelCalendario : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeDelCalendario, MaiuscoleDellElencoInMinuscolo)
{
    EXPECT_EQ(nome_in_minuscolo(GetParam().elenco), GetParam().calendario);
}

INSTANTIATE_TEST_SUITE_P(Paesi, NomeDelCalendario,
                         ::testing::Values(CasoNome{"CREMONA", "Cremona"},
                                           CasoNome{"SAN DONATO MILANESE", "San Donato Milanese"},
                                           CasoNome{"REGGIO NELL'EMILIA", "Reggio nell'Emilia"},
                                           CasoNome{"L'AQUILA", "L'Aquila"},
                                           CasoNome{"CANTÙ", "Cantù"},
                                           CasoNome{"TRINITÀ D'AGULTU E VIGNO", "Trinità d'Agultu e Vigno"},
                                           CasoNome{"SANT'ANGELO LODIGIANO", "Sant'Angelo Lodigiano"},
                                           CasoNome{"BELLARIA-IGEA MARINA", "Bellaria-Igea Marina"},
                                           CasoNome{"VO'", "Vo'"}, CasoNome{"ÈRBA", "Èrba"}));

std::vector<std::string> con(const std::string& prefisso, const std::vector<std::string>& righe)
{
    std::vector<std::string> r;
    for (const std::string& l : righe)
        if (l.rfind(prefisso, 0) == 0)
            r.push_back(l);
    return r;
}

TEST(CalendarioIcs, UnGiornoDiCremona)
{
    const Uscita u = esegui({"--ics", "--paese", "CREMONA", "--data", "04/01/2027", "--avviso", "15"});
    ASSERT_EQ(u.stato, esito_ok) << u.err;
    EXPECT_EQ(u.err, "");
    const std::vector<std::string> f = righe_fisiche(u.out);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back(), "END:VCALENDAR");
    EXPECT_EQ(u.out.substr(u.out.size() - 2), "\r\n");
    EXPECT_EQ(u.out.find('\n'), u.out.find("\r\n") + 1);  // no bare line feed anywhere
    const std::vector<std::string> l = righe_logiche(u.out);
    EXPECT_EQ(l[0], "BEGIN:VCALENDAR");
    EXPECT_EQ(con("VERSION:", l), std::vector<std::string>{"VERSION:2.0"});
    EXPECT_EQ(con("TZID:", l), std::vector<std::string>{"TZID:Europe/Rome"});
    // Sunrise and sunset by default, as the report gives them.
    EXPECT_EQ(con("SUMMARY:", l),
              (std::vector<std::string>{"SUMMARY:Alba a Cremona 07:59", "SUMMARY:Tramonto a Cremona 16:51"}));
    EXPECT_EQ(con("DTSTART;", l), (std::vector<std::string>{"DTSTART;TZID=Europe/Rome:20270104T075900",
                                                           "DTSTART;TZID=Europe/Rome:20270104T165100"}));
    EXPECT_EQ(con("TRIGGER:", l).size(), 2u);
    EXPECT_EQ(con("TRIGGER:", l)[0], "TRIGGER:-PT15M");
    EXPECT_EQ(con("LOCATION:", l)[0], "LOCATION:Cremona");
    EXPECT_EQ(con("UID:", l)[0], "UID:alba-20270104-45.1333N10.0167E@almanacco-del-sole");
}

TEST(CalendarioIcs, FusoDelleOreScritte)
{
    struct Caso {
        std::vector<std::string> argomenti;
        std::string tzid;
        size_t cambi;  // DAYLIGHT and STANDARD observances after the first
    };
    const Caso casi[] = {
        {{"--anno", "2027"}, "Europe/Rome", 2},
        {{"--anno", "2027", "--legale", "no"}, "UTC+0100", 0},
        {{"--anno", "2027", "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5", "--legale", "no"}, "UTC-0500", 0},
        {{"--anno", "2027", "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-4"}, "UTC-0400-ora-legale", 2},
        {{"--dal", "01/01/2020", "--al", "31/12/2029"}, "Europe/Rome", 20},
        // Zones of the database: their changes of standard offset too.
        {{"--zona", "Europe/Moscow", "--lat", "55:45N", "--lon", "37:37E", "--dal", "01/01/2010", "--al", "31/12/2015"},
         "Europe/Moscow", 4},
        {{"--zona", "Europe/Moscow", "--lat", "55:45N", "--lon", "37:37E", "--dal", "01/01/2010", "--al", "31/12/2015",
          "--legale", "no"},
         "Europe/Moscow-ora-solare", 2},
        {{"--zona", "Asia/Kolkata", "--lat", "22:34N", "--lon", "88:22E", "--anno", "2026", "--legale", "no"},
         "Asia/Kolkata", 0},
        {{"--zona", "America/Caracas", "--lat", "10:30N", "--lon", "66:55O", "--dal", "01/01/2007", "--al", "31/12/2016"},
         "America/Caracas", 2},
        {{"--zona", "Pacific/Apia", "--lat", "13:50S", "--lon", "171:45O", "--dal", "01/06/2011", "--al", "30/06/2012"},
         "Pacific/Apia", 3},
    };
    for (const Caso& c : casi) {
        std::vector<std::string> a{"--ics"};
        a.insert(a.end(), c.argomenti.begin(), c.argomenti.end());
        const Uscita u = esegui(a);
        ASSERT_EQ(u.stato, esito_ok) << u.err;
        const std::vector<std::string> l = righe_logiche(u.out);
        EXPECT_EQ(con("TZID:", l), std::vector<std::string>{"TZID:" + c.tzid});
        EXPECT_EQ(con("BEGIN:DAYLIGHT", l).size() + con("BEGIN:STANDARD", l).size(), c.cambi + 1) << c.tzid;
        EXPECT_EQ(con("DTSTART;", l)[0].rfind("DTSTART;TZID=" + c.tzid + ":", 0), 0u);
    }
}

// A change of a zone's standard offset at the instant the zone made it, on the
// clock before it: Caracas at 03:00 of -4 on 9 December 2007, Pyongyang at
// 00:00 of +9 on 15 August 2015, Apia from -10 of summer time to +14 of
// summer time at the end of 29 December 2011; and no event on the 30th, which
// Apia's clock skipped.
TEST(CalendarioIcs, CambiDelloScartoSolareDiUnaZona)
{
    struct Caso {
        std::vector<std::string> argomenti;
        std::vector<std::string> osservanza;
    };
    const Caso casi[] = {
        {{"--zona", "America/Caracas", "--lat", "10:30N", "--lon", "66:55O", "--anno", "2007"},
         {"BEGIN:STANDARD", "DTSTART:20071209T030000", "TZOFFSETFROM:-0400", "TZOFFSETTO:-0430", "TZNAME:UTC-0430",
          "END:STANDARD"}},
        {{"--zona", "Asia/Pyongyang", "--lat", "39:2N", "--lon", "125:45E", "--anno", "2015"},
         {"BEGIN:STANDARD", "DTSTART:20150815T000000", "TZOFFSETFROM:+0900", "TZOFFSETTO:+0830", "TZNAME:UTC+0830",
          "END:STANDARD"}},
        {{"--zona", "Pacific/Apia", "--lat", "13:50S", "--lon", "171:45O", "--dal", "28/12/2011", "--al", "01/01/2012"},
         {"BEGIN:DAYLIGHT", "DTSTART:20111230T000000", "TZOFFSETFROM:-1000", "TZOFFSETTO:+1400", "TZNAME:UTC+1400",
          "END:DAYLIGHT"}},
    };
    for (const Caso& c : casi) {
        std::vector<std::string> a{"--ics"};
        a.insert(a.end(), c.argomenti.begin(), c.argomenti.end());
        const Uscita u = esegui(a);
        ASSERT_EQ(u.stato, esito_ok) << u.err;
        const std::vector<std::string> l = righe_logiche(u.out);
        const auto inizio = std::search(l.begin(), l.end(), c.osservanza.begin(), c.osservanza.end());
        EXPECT_NE(inizio, l.end()) << c.argomenti[1] << "\n" << u.out;
    }
    const std::vector<std::string> apia = con(
        "DTSTART;", righe_logiche(esegui({"--ics", "--zona", "Pacific/Apia", "--lat", "13:50S", "--lon", "171:45O",
                                          "--dal", "28/12/2011", "--al", "01/01/2012"})
                                      .out));
    EXPECT_EQ(apia.size(), 8u);
    for (const std::string& riga : apia)
        EXPECT_EQ(riga.find("20111230T"), std::string::npos) << riga;
}

// A change of summer time alone at the instant the zone makes it, on the
// clock before it, not at Italy's hours: London at 01:00 UTC, New York at
// 02:00 of its clock both ways, Lord Howe by half an hour at 02:00 of each
// clock, Santiago at the end of Saturday and Beirut at the end of its
// Saturday of summer time (its standard clock's 23:00). Italy's zone named
// with --zona changes at 01:00 UTC: the same lines as for its towns.
TEST(CalendarioIcs, CambiDellOraLegaleDiUnaZona)
{
    struct Caso {
        std::vector<std::string> sito;
        std::vector<std::string> osservanze;  // the VTIMEZONE's two changes of 2027
    };
    const Caso casi[] = {
        {{"--zona", "Europe/London", "--lat", "51:30N", "--lon", "0:7O"},
         {"BEGIN:DAYLIGHT", "DTSTART:20270328T010000", "TZOFFSETFROM:+0000", "TZOFFSETTO:+0100", "TZNAME:UTC+0100",
          "END:DAYLIGHT", "BEGIN:STANDARD", "DTSTART:20271031T020000", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0000",
          "TZNAME:UTC+0000", "END:STANDARD"}},
        {{"--zona", "America/New_York", "--lat", "40:43N", "--lon", "74:0O"},
         {"BEGIN:DAYLIGHT", "DTSTART:20270314T020000", "TZOFFSETFROM:-0500", "TZOFFSETTO:-0400", "TZNAME:UTC-0400",
          "END:DAYLIGHT", "BEGIN:STANDARD", "DTSTART:20271107T020000", "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500",
          "TZNAME:UTC-0500", "END:STANDARD"}},
        {{"--zona", "Australia/Lord_Howe", "--lat", "31:33S", "--lon", "159:5E"},
         {"BEGIN:STANDARD", "DTSTART:20270404T020000", "TZOFFSETFROM:+1100", "TZOFFSETTO:+1030", "TZNAME:UTC+1030",
          "END:STANDARD", "BEGIN:DAYLIGHT", "DTSTART:20271003T020000", "TZOFFSETFROM:+1030", "TZOFFSETTO:+1100",
          "TZNAME:UTC+1100", "END:DAYLIGHT"}},
        {{"--zona", "America/Santiago", "--lat", "33:27S", "--lon", "70:40O"},
         {"BEGIN:STANDARD", "DTSTART:20270404T000000", "TZOFFSETFROM:-0300", "TZOFFSETTO:-0400", "TZNAME:UTC-0400",
          "END:STANDARD", "BEGIN:DAYLIGHT", "DTSTART:20270905T000000", "TZOFFSETFROM:-0400", "TZOFFSETTO:-0300",
          "TZNAME:UTC-0300", "END:DAYLIGHT"}},
        {{"--zona", "Asia/Beirut", "--lat", "33:54N", "--lon", "35:30E"},
         {"BEGIN:DAYLIGHT", "DTSTART:20270328T000000", "TZOFFSETFROM:+0200", "TZOFFSETTO:+0300", "TZNAME:UTC+0300",
          "END:DAYLIGHT", "BEGIN:STANDARD", "DTSTART:20271031T000000", "TZOFFSETFROM:+0300", "TZOFFSETTO:+0200",
          "TZNAME:UTC+0200", "END:STANDARD"}},
        {{"--zona", "Europe/Rome", "--lat", "45:8N", "--lon", "10:1E"},
         {"BEGIN:DAYLIGHT", "DTSTART:20270328T020000", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0200", "TZNAME:CEST",
          "END:DAYLIGHT", "BEGIN:STANDARD", "DTSTART:20271031T030000", "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100",
          "TZNAME:CET", "END:STANDARD"}},
    };
    const auto vtimezone = [](const std::string& file) {
        const std::vector<std::string> l = righe_logiche(file);
        const auto inizio = std::find(l.begin(), l.end(), "BEGIN:VTIMEZONE");
        const auto fine = std::find(inizio, l.end(), "END:VTIMEZONE");
        // After TZID and the first observance, the clock before the first day.
        return inizio + 8 < fine ? std::vector<std::string>(inizio + 8, fine) : std::vector<std::string>{};
    };
    for (const Caso& c : casi) {
        std::vector<std::string> a{"--ics", "--anno", "2027"};
        a.insert(a.end(), c.sito.begin(), c.sito.end());
        const Uscita u = esegui(a);
        ASSERT_EQ(u.stato, esito_ok) << u.err;
        EXPECT_EQ(vtimezone(u.out), c.osservanze) << c.sito[1];
    }
    // Italy's towns keep Italy's hours, the same lines as the zone's.
    const Uscita cremona = esegui({"--ics", "--anno", "2027", "--paese", "CREMONA"});
    ASSERT_EQ(cremona.stato, esito_ok) << cremona.err;
    EXPECT_EQ(vtimezone(cremona.out), casi[5].osservanze);
}

// A day without sunrise or sunset has no event for it, and never a time.
TEST(CalendarioIcs, GiorniSenzaAlbaOTramonto)
{
    // 78:13N: polar night in December; the almanac's method refuses the day.
    for (const char* metodo : {"", "--preciso"}) {
        std::vector<std::string> a{"--ics", "--lat", "78:13N", "--lon", "15:38E", "--data", "21/12/2027",
                                   "--eventi", "alba,tramonto,mezzodi,crepuscoli,ora_doro,ora_blu"};
        if (*metodo)
            a.push_back(metodo);
        const Uscita u = esegui(a);
        ASSERT_EQ(u.stato, esito_ok) << u.err;
        const std::vector<std::string> s = con("SUMMARY:", righe_logiche(u.out));
        for (const std::string& riga : s) {
            EXPECT_EQ(riga.find("Alba"), std::string::npos) << riga;
            EXPECT_EQ(riga.find("Tramonto"), std::string::npos) << riga;
        }
        // The precise method still has true noon, and the Sun reaches civil twilight there.
        if (*metodo) {
            EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const std::string& r) {
                return r.find("Mezzodi") != std::string::npos;
            }));
            EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const std::string& r) {
                return r.find("Crepuscolo nautico") != std::string::npos;
            }));
        } else {
            EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](const std::string& r) {
                return r.find("Mezzodi") != std::string::npos;
            }));
        }
    }
}

TEST(CalendarioIcs, LimitiAccettati)
{
    for (const std::vector<std::string>& a : {
             std::vector<std::string>{"--ics", "--dal", "01/01/2027", "--al", "31/12/2036"},
             std::vector<std::string>{"--ics", "--avviso", "1440", "--data", "01/01/2027"},
             std::vector<std::string>{"--ics", "--avviso", "0", "--data", "01/01/2027"},
             std::vector<std::string>{"--ics", "--eventi", "fasi_lunari", "--data", "01/01/2027"},
         }) {
        const Uscita u = esegui(a);
        EXPECT_EQ(u.stato, esito_ok) << u.err;
        EXPECT_EQ(u.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    }
}

// The principal phases of a year: four a lunation, each once, on the clock.
TEST(CalendarioIcs, FasiLunari)
{
    const Uscita u = esegui({"--ics", "--anno", "2027", "--eventi", "fasi_lunari"});
    ASSERT_EQ(u.stato, esito_ok) << u.err;
    const std::vector<std::string> s = con("SUMMARY:", righe_logiche(u.out));
    EXPECT_GE(s.size(), 48u);
    EXPECT_LE(s.size(), 52u);
    std::vector<std::string> uid = con("UID:", righe_logiche(u.out));
    std::sort(uid.begin(), uid.end());
    EXPECT_EQ(std::adjacent_find(uid.begin(), uid.end()), uid.end());
}

}  // namespace
