#include <gtest/gtest.h>

#include <limits>

#include "sole.h"

using namespace almanacco;

// Reference half-arcs of the sunrise formula (Sun's centre 50' below the
// horizon), single precision; tolerance one unit in the sixth decimal.
TEST(TSole, SemiarcoAccettato)
{
    const struct {
        float fi, delta, ore;
    } casi[] = {
        {45.4f, -23.01f, 4.394095f},  // default site, 1 January
        {45.4f, 23.44f, 7.835452f},
        {0.0f, 0.0f, 6.055555f},      // 12 h 06 min 40 s of daylight at the equator
        {65.2f, 23.44f, 11.163537f},  // X = -0.976118, just inside the limit
        {-45.4f, 23.01f, 4.394095f},  // the southern hemisphere mirrors the northern
    };
    for (const auto& c : casi)
        EXPECT_NEAR(T_sole(c.fi, c.delta), c.ore, 1.5e-6) << "fi " << c.fi << " delta " << c.delta;
}

// A refused case is told by the value -1 exactly, which the report tests for;
// the caller then shows the message.
TEST(TSole, RifiutaOltreIlLimiteConMenoUno)
{
    const struct {
        float fi, delta;
    } casi[] = {{65.3f, 23.44f}, {66.0f, 23.44f}, {90.0f, 0.0f}, {-70.0f, 23.44f}, {89.9f, -23.44f},
                // a cosine that is no number: a latitude that is none
                {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : casi)
        EXPECT_EQ(T_sole(c.fi, c.delta), -1.0f) << "fi " << c.fi << " delta " << c.delta;
}

TEST(Arcos, SinglePrecision)
{
    EXPECT_EQ(arcos(0.0f), 1.5707964f);
    EXPECT_EQ(arcos(0.5f), 1.0471976f);
    EXPECT_NEAR(arcos(-0.98f), 2.9412578f, 1e-6);
}
