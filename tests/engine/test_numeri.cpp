/*
 * Checks two conversions: the number at the start of a text, and a double rounded to a 16-bit
 * integer. Reading stops at the first character that cannot continue a plain decimal, and gives 0
 * when no digits come first. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numeri.h"

using namespace almanacco;

struct CasoLettura {
    const char* testo;
    double atteso;
};

class LetturaNumerica : public ::testing::TestWithParam<CasoLettura> {};

TEST_P(LetturaNumerica, LeggeIlNumeroIniziale)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(lettura_numerica(c.testo), c.atteso) << "testo \"" << c.testo << "\"";
}

// Exponents and decimal commas end the number: "1e5" reads as 1 and "12,5" as 12. A second sign
// leaves no number at all, so "--5" is 0.
INSTANTIATE_TEST_SUITE_P(Testi, LetturaNumerica, ::testing::Values(
    CasoLettura{"", 0}, CasoLettura{"abc", 0}, CasoLettura{"-", 0}, CasoLettura{".", 0},
    CasoLettura{"-8", -8}, CasoLettura{"15", 15}, CasoLettura{"0.2", 0.2}, CasoLettura{"-23.01", -23.01},
    CasoLettura{"  45.24", 45.24}, CasoLettura{"+1", 1}, CasoLettura{"5:30", 5}, CasoLettura{"12/3", 12},
    CasoLettura{"1.2.3", 1.2}, CasoLettura{".5", 0.5}, CasoLettura{"7.", 7}, CasoLettura{"3 4", 3},
    CasoLettura{"1e5", 1}, CasoLettura{"12,5", 12}, CasoLettura{"--5", 0}, CasoLettura{"\r\n\0", 0}));

TEST(LetturaNumerica, CifreSenzaFineNonSonoUnErrore)
{
    const std::string enorme(400, '9');
    EXPECT_EQ(lettura_numerica(enorme), std::numeric_limits<double>::infinity());
    EXPECT_EQ(lettura_numerica("-" + enorme), -std::numeric_limits<double>::infinity());
    // The value is 1e-401, far below the smallest double, so it underflows to zero.
    EXPECT_EQ(lettura_numerica("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_DOUBLE_EQ(lettura_numerica("99999999999999999999"), 1e20);
}

TEST(Intero16, ArrotondaAlPariEDSatura)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Values out of range stop at the
    // limits, and NaN gives 0.
    struct {
        double valore;
        int atteso;
    } casi[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {0.5, 0},
                {1.5, 2}, {45, 45}, {-33, -33}, {32767.4, 32767}, {1e20, 32767}, {-1e20, -32768},
                {std::numeric_limits<double>::infinity(), 32767}, {-std::numeric_limits<double>::infinity(), -32768},
                {std::nan(""), 0}};
    for (const auto& c : casi)
        EXPECT_EQ(a_intero16(c.valore), c.atteso) << "valore " << c.valore;
}
