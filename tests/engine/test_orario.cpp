#include <gtest/gtest.h>

#include "orario.h"
#include "rapporto.h"

using namespace almanacco;

TEST(OreMinSec, SoloTrentunoSecondiPortanoAlMinutoSuccessivo)
{
    // For 8.0469 the fraction is 2 minutes and 48 seconds, so the minute becomes 03. A remainder
    // of 30.2 seconds counts as 30 and stays, 31.5 counts as 31 and carries.
    const struct {
        float tempo;
        const char* ampm;
        const char* atteso;
    } casi[] = {
        {12.058f, "", "12:03"},   // 28 leftover seconds do not carry
        {8.0469f, "", "08:03"},   // 48 do
        {5.999f, "", "06:00"},    // the carry reaches the hour
        {23.9999f, "", "24:00"},  // and never wraps into the day
        {24.5f, "", "24:30"},
        {0.0f, "", "00:00"},
        {0.05f, "", "00:03"},
        {-0.25f, "", "-01:45"},   // floor of the hour, minutes counted upward from it
        {0.05f, " minuti", "00:03 minuti"},
        {10.0f + 30.0f / 3600.0f + 0.2f / 3600.0f, "", "10:00"},  // 30 s keep the minute
        {10.0f + 31.5f / 3600.0f, "", "10:01"},
        {8.047238f, "", "08:03"},
        {16.835428f, "", "16:50"},
        {-13.5f, "", "-14:30"},
        {123.25f, "", "123:15"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Ore_min_sec(c.tempo, c.ampm), c.atteso) << "tempo " << c.tempo;
}

TEST(TestoOrario, IlMetodoPrecisoArrotondaAlMinutoPiuVicino)
{
    // 29.51 minutes leave 30.6 seconds, which only the precise text carries; 29.54 leave 32.4, and
    // both do.
    const struct {
        float ore;
        const char* almanacco;
        const char* preciso;
    } casi[] = {
        {6.0f + 29.49f / 60.0f, "06:29", "06:29"},
        {6.0f + 29.51f / 60.0f, "06:29", "06:30"},  // 30 seconds carry in the precise texts only
        {6.0f + 29.54f / 60.0f, "06:30", "06:30"},
        {23.0f + 59.6f / 60.0f, "24:00", "24:00"},
        {-0.75f, "-01:15", "-01:15"},
        {0.0f, "00:00", "00:00"},
        {24.0f, "24:00", "24:00"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(testo_orario(Metodo::almanacco, c.ore), c.almanacco) << c.ore;
        EXPECT_EQ(testo_orario(Metodo::preciso, c.ore), c.preciso) << c.ore;
    }
}

