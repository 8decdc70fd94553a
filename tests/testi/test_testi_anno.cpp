// The cells of the year's table, from a day's numbers: the fields of a
// refused day, of a polar day of the precise method, of precise events of the
// day before and after, on screen and in the table written out.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "testi_anno.h"

using namespace almanacco;

namespace {

TEST(CampiAnno, CampiDellaTabella)
{
    GiornoAnno g{{2027, 6, 21}, true, std::nullopt, std::nullopt};
    std::ostringstream riga;
    scrivi_giorno_anno(g, riga);
    EXPECT_EQ(riga.str(), "21/06/2027;;;;;;si;\n");

    g.tempi = TempiGiorno{Metodo::almanacco, Cielo::normale, 4.25f, 13.5f, 22.75f, 18.5f, 5.5f, true};
    g.differenza = -0.0125f;  // 45 seconds longer
    EXPECT_EQ(campi_anno(g), (std::array<std::string, colonne_anno>{"21/06/2027", "04:15", "13:30", "22:45", "18:30",
                                                                     "05:30", "si", "+00:45"}));
    g.differenza = 0.0001f;  // under a second
    EXPECT_EQ(campi_anno(g)[7], "00:00");
    g.differenza = 1.03125f;  // whole hours are not shown
    EXPECT_EQ(campi_anno(g)[7], "-01:52");

    // A polar day of the precise method: no sunrise and no sunset, noon and
    // the lengths at the minute.
    g.tempi = TempiGiorno{Metodo::preciso, Cielo::giorno_polare, 0.0f, 12.5f, 0.0f, 24.0f, 0.0f, true};
    g.differenza = 0.0f;
    EXPECT_EQ(campi_anno(g), (std::array<std::string, colonne_anno>{"21/06/2027", "", "12:30", "", "24:00", "00:00",
                                                                     "si", "00:00"}));
    g.tempi->cielo = Cielo::solo_alba;  // rises, does not set
    g.tempi->alba = 1.9f;
    EXPECT_EQ(campi_anno(g)[1], "01:54");
    EXPECT_EQ(campi_anno(g)[3], "");
}

TEST(CampiAnno, EventiDelGiornoPrimaEDopo)
{
    // A precise sunrise of the evening before and a sunset after midnight: in
    // words on screen, with the date of their day in the table written out.
    GiornoAnno g{{2028, 1, 1}, false, std::nullopt, 0.01f};
    g.tempi = TempiGiorno{Metodo::preciso, Cielo::normale, -2.0f / 60.0f, 11.5f, 24.0f + 11.0f / 60.0f, 24.0f, 0.0f,
                          false};
    const auto schermo = campi_anno(g);
    const auto foglio = campi_anno_foglio(g);
    EXPECT_EQ(schermo[1], "23:58 del giorno prima");
    EXPECT_EQ(schermo[3], "00:11 del giorno dopo");
    EXPECT_EQ(foglio[1], "31/12/2027 23:58");
    EXPECT_EQ(foglio[3], "02/01/2028 00:11");
    for (size_t k : {0u, 2u, 4u, 5u, 6u, 7u})
        EXPECT_EQ(schermo[k], foglio[k]) << k;
    std::ostringstream riga;
    scrivi_giorno_anno(g, riga);
    EXPECT_EQ(riga.str(), "01/01/2028;31/12/2027 23:58;11:30;02/01/2028 00:11;24:00;00:00;no;-00:35\n");

    // Within the date both forms are the plain clock time; the almanac method
    // keeps its own texts whatever the hour.
    g.tempi->alba = 0.25f;
    EXPECT_EQ(campi_anno_foglio(g)[1], "00:15");
    g.tempi->metodo = Metodo::almanacco;
    g.tempi->alba = -0.25f;
    g.tempi->tramonto = 24.25f;
    EXPECT_EQ(campi_anno(g)[1], "-01:45");
    EXPECT_EQ(campi_anno_foglio(g)[1], "-01:45");
    EXPECT_EQ(campi_anno_foglio(g)[3], "24:15");
}

}  // namespace
