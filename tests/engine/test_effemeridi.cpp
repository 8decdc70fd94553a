/*
 * Checks the yearly tables of declination and noon times and the calendar functions that go with
 * them. carica_tabella is first tried on small texts, where its handling of missing pieces shows.
 * The built-in texts are then checked for their format, and the loaded arrays for fixed rows and
 * limits. Rows are indexed by day of the year minus one, so the tests of day numbers at the end
 * cover the way into the tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "effemeridi.h"

using namespace almanacco;

TEST(CaricaTabella, LeggeIPezziEIgnoraIlTrailer)
{
    // Four distinct values for days 1 to 4; the loop adds 361 ones for days 5 to 365, so the last
    // row is known too.
    std::string testo = "-8|15|0.2|-23.01|";
    for (int k = 5; k <= 365; ++k)
        testo += "1|";
    // The length is passed because a string built from the bare literal would stop at the first
    // NUL.
    testo += std::string("\r\n\0\0", 4);
    std::array<float, giorni_tabella> t{};
    carica_tabella(testo, t);
    EXPECT_EQ(t[0], -8.0f);
    EXPECT_EQ(t[1], 15.0f);
    // The expected literals need their f: 0.2 in double precision differs from the float nearest
    // to it, and the equality would fail.
    EXPECT_EQ(t[2], 0.2f);
    EXPECT_EQ(t[3], -23.01f);  // the single-precision value nearest to -23.01
    EXPECT_EQ(t[364], 1.0f);
}

TEST(CaricaTabella, PezziMancantiOVuotiDannoZero)
{
    std::array<float, giorni_tabella> t;
    // A value that the text does not contain, so that a row left untouched by the loading would
    // show as 7 instead of 0.
    t.fill(7.0f);
    carica_tabella("3|x||4", t);
    EXPECT_EQ(t[0], 3.0f);
    EXPECT_EQ(t[1], 0.0f);
    EXPECT_EQ(t[2], 0.0f);
    EXPECT_EQ(t[3], 0.0f);  // "4" has no "|" after it: not a piece of the table
    EXPECT_EQ(t[364], 0.0f);
}

// The built-in files: their text format, and the rows that the generator fixes
// by hand (tools/effemeridi/righe_fisse.mjs): the turning points of the year
// and the first and last days. The report's tested results, and its turn from
// 31 December to 1 January, read exactly these values in single precision.
class TabelleIncorporate : public ::testing::Test {
protected:
    const Effemeridi& s = effemeridi();
};

TEST_F(TabelleIncorporate, FormatoDelTesto)
{
    // The patterns refuse a closing zero after the point: 12.05 matches, 12.050 does not.
    // Declinations may be whole numbers, while the other table always has decimals.
    const struct {
        std::string_view testo;
        std::string numero;
        std::string trailer;
    } tabelle[] = {
        {testo_decl(), "-?[0-9]{1,2}(\\.[0-9]?[1-9])?", std::string("\r\n\0\0", 4)},
        {testo_tm12(), "[0-9]{2}\\.[0-9]{0,2}[1-9]", std::string("\r\n\0", 3)},
    };
    for (const auto& t : tabelle) {
        const std::string testo(t.testo);
        ASSERT_GE(testo.size(), t.trailer.size());
        EXPECT_EQ(testo.substr(testo.size() - t.trailer.size()), t.trailer);
        const std::string corpo = testo.substr(0, testo.size() - t.trailer.size());
        ASSERT_EQ(corpo.back(), '|');
        const std::regex numero(t.numero);
        int pezzi = 0;
        // A piece counts only when a "|" closes it, the same rule that carica_tabella follows for
        // the 4 in the test above.
        for (size_t inizio = 0, fine; (fine = corpo.find('|', inizio)) != std::string::npos; inizio = fine + 1) {
            const std::string pezzo = corpo.substr(inizio, fine - inizio);
            EXPECT_TRUE(std::regex_match(pezzo, numero)) << "pezzo " << pezzi + 1 << ": \"" << pezzo << "\"";
            ++pezzi;
        }
        EXPECT_EQ(pezzi, giorni_tabella);
    }
}

TEST_F(TabelleIncorporate, RigheFissateELimiti)
{
    const struct {
        int giorno;
        float decl;  // NaN: not fixed
        float tm12;
    } righe[] = {
        {1, -23.01f, 12.058f}, {2, -22.92f, 12.066f}, {40, NAN, 12.238f}, {43, NAN, 12.238f},
        {59, -8.0f, 12.214f}, {60, -7.62f, 12.211f}, {79, -0.2f, 12.127f}, {80, 0.2f, 12.122f},
        {172, 23.44f, 12.027f}, {173, 23.44f, 12.031f}, {265, 0.36f, 11.881f}, {266, -0.03f, 11.875f},
        {305, NAN, 11.727f}, {309, NAN, 11.727f}, {355, -23.44f, 11.966f}, {356, -23.44f, 11.974f},
        {365, -23.08f, 12.05f},
    };
    for (const auto& r : righe) {
        // NaN is equal to nothing, not even itself, so a row without a fixed declination has to be
        // skipped rather than compared.
        if (!std::isnan(r.decl)) {
            EXPECT_EQ(s.tab_decl[static_cast<size_t>(r.giorno - 1)], r.decl) << "giorno " << r.giorno;
        }
        EXPECT_EQ(s.tab_tm12[static_cast<size_t>(r.giorno - 1)], r.tm12) << "giorno " << r.giorno;
    }
    // The limits are the extreme values among the fixed rows, so no other day may go beyond these
    // turning points.
    for (size_t k = 0; k < giorni_tabella; ++k) {
        EXPECT_TRUE(s.tab_decl[k] >= -23.44f && s.tab_decl[k] <= 23.44f) << "giorno " << k + 1;
        EXPECT_TRUE(s.tab_tm12[k] >= 11.727f && s.tab_tm12[k] <= 12.238f) << "giorno " << k + 1;
    }
}

// Julian counts from 0 on 1 January, and giorno_anno adds one but stops at 365, the tables' last
// row. In 2004 both 30 and 31 December therefore give 365, and days after 29 February stay one row
// later than in a common year. 1900 has no leap day, 2000 has one.
TEST(GiornoAnno, SenzaCorrezioneBisestile)
{
    const struct {
        Data data;
        double julian;
        int giorno;
    } casi[] = {
        {{2003, 1, 1}, 0, 1},      {{2003, 2, 28}, 58, 59},   {{2003, 3, 1}, 59, 60},
        {{2003, 12, 31}, 364, 365}, {{2004, 2, 29}, 59, 60},   {{2004, 3, 1}, 60, 61},
        {{2004, 12, 30}, 364, 365}, {{2004, 12, 31}, 365, 365}, {{1900, 12, 31}, 364, 365},
        {{2000, 12, 31}, 365, 365},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(Julian(c.data), c.julian) << data_breve(c.data);
        EXPECT_EQ(giorno_anno(c.data), c.giorno) << data_breve(c.data);
    }
}

// Weekdays run from 1 for Sunday to 7 for Saturday.
TEST(Date, GiorniSettimanaELetturaDelTesto)
{
    EXPECT_EQ(giorno_settimana({2003, 3, 30}), 1);  // Sunday
    EXPECT_EQ(giorno_settimana({2007, 3, 31}), 7);  // Saturday
    EXPECT_EQ(giorno_settimana({1970, 1, 1}), 5);   // Thursday
    // A date before 1970, where a count of days from that year is negative and a plain remainder
    // would be too.
    EXPECT_EQ(giorno_settimana({1969, 12, 28}), 1);
    EXPECT_EQ(data_breve({2003, 6, 21}), "21/06/2003");
    EXPECT_EQ(leggi_data_breve("1/2/2003"), (Data{2003, 2, 1}));
    // Refused are days and months that do not exist, a two-digit year, another separator,
    // characters after the date, and empty fields; missing leading zeros, as in the line above,
    // are accepted.
    for (const char* errato : {"29/02/2003", "31/04/2003", "00/01/2003", "1/13/2003", "01/01/03", "01-01-2003",
                               "01/01/2003x", "", "//"})
        EXPECT_FALSE(leggi_data_breve(errato)) << errato;
}
