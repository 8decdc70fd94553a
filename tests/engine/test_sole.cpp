#include <gtest/gtest.h>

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
    for (const auto& c : casi) {
        int avvisi = 0;
        EXPECT_NEAR(T_sole(c.fi, c.delta, [&] { ++avvisi; }), c.ore, 1.5e-6) << "fi " << c.fi << " delta " << c.delta;
        EXPECT_EQ(avvisi, 0);
    }
}

TEST(TSole, RifiutaOltreIlLimiteConUnSoloAvviso)
{
    const struct {
        float fi, delta;
    } casi[] = {{65.3f, 23.44f}, {66.0f, 23.44f}, {90.0f, 0.0f}, {-70.0f, 23.44f}, {89.9f, -23.44f}};
    for (const auto& c : casi) {
        int avvisi = 0;
        EXPECT_EQ(T_sole(c.fi, c.delta, [&] { ++avvisi; }), -1.0f) << "fi " << c.fi << " delta " << c.delta;
        EXPECT_EQ(avvisi, 1);
    }
    EXPECT_EQ(T_sole(90.0f, 0.0f), -1.0f);  // no one to tell: still refused
}

TEST(Arcos, SinglePrecision)
{
    EXPECT_EQ(arcos(0.0f), 1.5707964f);
    EXPECT_EQ(arcos(0.5f), 1.0471976f);
    EXPECT_NEAR(arcos(-0.98f), 2.9412578f, 1e-6);
}
