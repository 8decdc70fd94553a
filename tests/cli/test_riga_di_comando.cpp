#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "riga_di_comando.h"

using namespace almanacco;

namespace {

struct Uscita {
    int stato;
    std::string out, err;
};

Uscita esegui(std::vector<std::string> argomenti)
{
    std::ostringstream out, err;
    const int stato = esegui_cli(argomenti, out, err, Data{2003, 1, 1});
    return {stato, out.str(), err.str()};
}

std::vector<std::string> righe(const std::string& testo)
{
    std::vector<std::string> r;
    std::istringstream in(testo);
    for (std::string riga; std::getline(in, riga);)
        r.push_back(riga);
    return r;
}

}  // namespace

TEST(Cli, RapportoDelGiornoNellOrdineDellaFinestra)
{
    const Uscita u = esegui({});  // today is 1 January 2003 here
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.err, "");
    EXPECT_EQ(righe(u.out), (std::vector<std::string>{
                                "01/01/2003", "Alba            08:03", "Mezzodi     12:26", "Tramonto    16:50", "",
                                "Durata :   giorno 08:47,  notte  15:13          (h:m)",
                                "Domani il giorno si allunga di circa 00:56     (m:s)"}));
}

TEST(Cli, OpzioniDelSito)
{
    const Uscita estate = esegui({"--data", "30/03/2003"});
    EXPECT_EQ(righe(estate.out)[4], "Orario legale (estivo) in vigore");
    const Uscita senza = esegui({"--data=30/03/2003", "--legale", "no"});
    EXPECT_EQ(righe(senza.out)[1], "Alba            06:08");
    EXPECT_EQ(righe(senza.out)[4], "");

    // S and O negate degrees and minutes; the zone gives the meridian.
    const Uscita cile = esegui({"--data", "21/06/2003", "--lat", "33:52S", "--lon", "70:40O", "--fuso", "-5"});
    EXPECT_EQ(cile.stato, 0);
    EXPECT_EQ(cile.err, "");
    EXPECT_EQ(righe(cile.out).size(), 7u);
}

TEST(Cli, FusoDiscordanteAvvisaEProsegue)
{
    const Uscita u = esegui({"--lon", "6:42E"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.err, " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati\n");
    EXPECT_EQ(righe(u.out).size(), 7u);
}

TEST(Cli, GiorniRifiutati)
{
    const Uscita giorno = esegui({"--data", "21/06/2003", "--lat", "66:00N"});
    EXPECT_EQ(giorno.stato, 3);
    EXPECT_EQ(righe(giorno.out), std::vector<std::string>{"21/06/2003"});
    EXPECT_NE(giorno.err.find("Il sole o non tramonta o non sorge"), std::string::npos);

    const Uscita domani = esegui({"--data", "19/06/2003", "--lat", "65:18"});
    EXPECT_EQ(domani.stato, 3);
    EXPECT_EQ(righe(domani.out).size(), 6u);  // date, Alba, Mezzodi, Tramonto, summer time, lengths
    EXPECT_EQ(righe(domani.err).size(), 1u);
}

TEST(Cli, InputErrato)
{
    const std::vector<std::vector<std::string>> casi = {
        {"--data", "29/02/2003"}, {"--data", "1/1/03"}, {"--data"}, {"--lat", "91:00N"}, {"--lat", "45:60N"},
        {"--lat", "45N"}, {"--lat", "-45:00"}, {"--lon", "181:00E"}, {"--lon", "9:15W"}, {"--fuso", "13"},
        {"--fuso", "1.5"}, {"--fuso", ""}, {"--legale", "forse"}, {"--anno", "03"}, {"--boh"}, {"extra"},
        {"--anno", "2003", "--data", "01/01/2003"}, {"--data", "01/01/2003", "--data", "02/01/2003"},
        {"--help=1"}, {"--lat", std::string(1000, '9') + ":00"},
    };
    for (const auto& argomenti : casi) {
        const Uscita u = esegui(argomenti);
        std::string riga;
        for (const auto& a : argomenti)
            riga += a + " ";
        EXPECT_EQ(u.stato, 2) << riga;
        EXPECT_EQ(u.out, "") << riga;
        EXPECT_EQ(u.err.rfind("almanacco-cli: ", 0), 0u) << riga;
    }
}

TEST(Cli, TabellaDellAnno)
{
    const Uscita u = esegui({"--anno", "2003"});
    EXPECT_EQ(u.stato, 0);
    const auto r = righe(u.out);
    ASSERT_EQ(r.size(), 366u);
    EXPECT_EQ(r[0], "data;alba;mezzodi;tramonto;durata giorno;durata notte;ora legale;variazione domani");
    EXPECT_EQ(r[1], "01/01/2003;08:03;12:26;16:50;08:47;15:13;no;+00:56");
    EXPECT_EQ(r[89].substr(0, 11), "30/03/2003;");
    EXPECT_NE(r[89].find(";si;"), std::string::npos);

    // Beyond the polar circle the days without sunrise or sunset have empty times.
    const Uscita polo = esegui({"--anno", "2004", "--lat", "70:00N"});
    EXPECT_EQ(polo.stato, 0);
    const auto p = righe(polo.out);
    ASSERT_EQ(p.size(), 367u);
    EXPECT_EQ(p[173], "21/06/2004;;;;;;si;");
    EXPECT_NE(polo.err, "");
}

TEST(Cli, Aiuto)
{
    const Uscita u = esegui({"--help"});
    EXPECT_EQ(u.stato, 0);
    EXPECT_EQ(u.out.rfind("Uso: almanacco-cli", 0), 0u);
}
