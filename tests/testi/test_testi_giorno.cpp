// The words of a day of the Sun that almanacco-cli and the day window share:
// numbers with the decimal comma in each reader's form, and a time of another
// day in each of its three forms.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "testi_giorno.h"

using namespace almanacco;

namespace {

// The two forms part where a value rounds to zero from below, lies exactly
// halfway, or has thousands.
TEST(TestiGiorno, DecimaliDeiDueLettori)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double valore;
        int cifre;
        const char* terminale;
        const char* finestra;
    } casi[] = {
        {12.34, 1, "12,3", "12,3"},
        {-0.04, 1, "0,0", "-0,0"},  // a height just below the horizon
        {-0.0, 1, "0,0", "0,0"},
        {0.04, 1, "0,0", "0,0"},
        {0.25, 1, "0,2", "0,3"},    // halfway: to the even digit, or away from zero
        {0.75, 1, "0,8", "0,8"},
        {0.125, 2, "0,12", "0,13"},
        {-0.125, 2, "-0,12", "-0,13"},
        {8.5, 0, "8", "9"},
        {999.5, 0, "1000", "1.000"},  // the carry makes a new digit and a new group
        {999.96, 1, "1000,0", "1.000,0"},
        {1909.864, 2, "1909,86", "1.909,86"},  // a long shadow
        {-1234567.125, 2, "-1234567,12", "-1.234.567,13"},
        {359.96, 1, "360,0", "360,0"},
        {nan, 1, "nan", "nan"},
        {inf, 2, "inf", "inf"},
        {-inf, 2, "-inf", "-inf"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(decimale(c.valore, c.cifre, Lettore::terminale), c.terminale) << c.valore;
        EXPECT_EQ(decimale(c.valore, c.cifre, Lettore::finestra), c.finestra) << c.valore;
    }
    EXPECT_EQ(gradi(-0.04, Lettore::terminale), "0,0\u00B0");
    EXPECT_EQ(gradi(-0.04, Lettore::finestra), "-0,0\u00B0");
}

// A time of the precise computation on the day's clock, in the three forms:
// the date itself, the days either side, a day further away; with the summer
// hour the clock runs an hour ahead and 23:30 is past midnight.
TEST(TestiGiorno, OraDiUnAltroGiorno)
{
    const struct {
        bool legale;
        double ore;
        const char* in_parole;
        const char* con_la_data;
        const char* data_e_ora;
    } casi[] = {
        {false, 12.0, "12:00", "12:00", "12:00"},
        {false, -0.5, "23:30 del giorno prima", "23:30 del 20/06/2026", "20/06/2026 23:30"},
        {false, 24.25, "00:15 del giorno dopo", "00:15 del 22/06/2026", "22/06/2026 00:15"},
        {false, 49.0, "01:00 del 23/06/2026", "01:00 del 23/06/2026", "23/06/2026 01:00"},
        {false, 23.99, "23:59", "23:59", "23:59"},
        {false, 23.995, "00:00 del giorno dopo", "00:00 del 22/06/2026", "22/06/2026 00:00"},  // 23:59:42 rounds up
        {true, 23.5, "00:30 del giorno dopo", "00:30 del 22/06/2026", "22/06/2026 00:30"},
        {true, -0.5, "00:30", "00:30", "00:30"},
    };
    for (const auto& c : casi) {
        const OrologioGiorno o{Data{2026, 6, 21}, c.legale};
        EXPECT_EQ(testo_ora(o, c.ore, AltroGiorno::in_parole), c.in_parole) << c.ore;
        EXPECT_EQ(testo_ora(o, c.ore, AltroGiorno::con_la_data), c.con_la_data) << c.ore;
        EXPECT_EQ(testo_ora(o, c.ore, AltroGiorno::data_e_ora), c.data_e_ora) << c.ore;
    }
}

}  // namespace
