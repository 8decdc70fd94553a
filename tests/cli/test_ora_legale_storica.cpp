// almanacco-cli on the days Italy's legal time changed, with either method:
// the summer hour and its notice where summer time was in force, neither where
// it was not, for one day and in the year's table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../engine/cambi_ora_legale.h"
#include "legale.h"
#include "riga_di_comando.h"

using namespace almanacco;
using almanacco::prova::CambioOraLegale;
using almanacco::prova::cambi_ora_legale;

namespace {

std::vector<std::string> righe(const std::vector<std::string>& argomenti)
{
    std::ostringstream out, err;
    EXPECT_EQ(esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale()), 0) << err.str();
    std::vector<std::string> r;
    std::istringstream in(out.str());
    for (std::string riga; std::getline(in, riga);)
        r.push_back(riga);
    return r;
}

// Minutes of the "HH:MM" that ends a text.
int minuti(const std::string& testo)
{
    const std::string hm = testo.substr(testo.size() - 5);
    return std::stoi(hm.substr(0, 2)) * 60 + std::stoi(hm.substr(3, 2));
}

std::vector<std::string> campi(const std::string& riga)
{
    std::vector<std::string> c;
    std::istringstream in(riga);
    for (std::string campo; std::getline(in, campo, ';');)
        c.push_back(campo);
    return c;
}

class CliOraLegaleStorica : public testing::TestWithParam<std::tuple<CambioOraLegale, bool>> {};

}  // namespace

TEST_P(CliOraLegaleStorica, UnGiornoEDAnno)
{
    const auto& [c, preciso] = GetParam();
    std::vector<std::string> metodo;
    if (preciso)
        metodo.push_back("--preciso");
    const auto con = [&metodo](std::vector<std::string> a) {
        a.insert(a.end(), metodo.begin(), metodo.end());
        return a;
    };
    const std::string anno = std::to_string(c.giorno.anno);
    const std::vector<std::string> tabella_si = righe(con({"--anno", anno}));
    const std::vector<std::string> tabella_no = righe(con({"--anno", anno, "--legale", "no"}));
    for (int k = 0; k < 3; ++k) {
        const Data d = c.giorno_relativo(k);
        const bool legale = c.legale[static_cast<size_t>(k)];
        SCOPED_TRACE(data_breve(d) + (legale ? " summer time" : " standard time"));
        const auto si = righe(con({"--data", data_breve(d)}));
        const auto no = righe(con({"--data", data_breve(d), "--legale", "no"}));
        ASSERT_GE(si.size(), 5u);
        ASSERT_GE(no.size(), 5u);
        EXPECT_EQ(si[4], legale ? "Orario legale (estivo) in vigore" : "");
        EXPECT_EQ(no[4], "");
        for (size_t riga = 1; riga <= 3; ++riga)
            EXPECT_EQ(minuti(si[riga]) - minuti(no[riga]), legale ? 60 : 0) << si[riga];
        // The day's row in the year's table, when the day is in that year.
        if (d.anno != c.giorno.anno)
            continue;
        const size_t n = static_cast<size_t>(giorni_fra(Data{d.anno, 1, 1}, d)) + 1;
        ASSERT_LT(n, tabella_si.size());
        const auto riga_si = campi(tabella_si[n]);
        const auto riga_no = campi(tabella_no[n]);
        ASSERT_EQ(riga_si.size(), 8u);
        EXPECT_EQ(riga_si[0], data_breve(d));
        EXPECT_EQ(riga_si[6], legale ? "si" : "no");
        EXPECT_EQ(riga_no[6], "no");
        EXPECT_EQ(minuti(riga_si[2]) - minuti(riga_no[2]), legale ? 60 : 0);
        EXPECT_EQ(riga_si[1], si[1].substr(si[1].size() - 5));
    }
}

INSTANTIATE_TEST_SUITE_P(Italia, CliOraLegaleStorica,
                         testing::Combine(testing::ValuesIn(cambi_ora_legale), testing::Bool()),
                         [](const auto& caso) {
                             return std::string(std::get<0>(caso.param).nome)
                                 + (std::get<1>(caso.param) ? "_Preciso" : "_Almanacco");
                         });

// The four days a user reported: what the program now says for them.
TEST(CliOraLegaleStorica, GiorniSegnalati)
{
    const struct {
        const char* data;
        const char* alba;
        const char* legale;
    } casi[] = {
        {"15/06/1950", "Alba            04:34", ""},  // no summer time in 1950
        {"15/10/1990", "Alba            06:39", ""},  // it ended on 30/09/1990
        {"20/04/1975", "Alba            05:30", ""},  // it began on 01/06/1975
        {"15/01/1941", "Alba            08:59", "Orario legale (estivo) in vigore"},  // 1940 to 1942 without a break
    };
    for (const auto& c : casi) {
        const auto r = righe({"--data", c.data});
        ASSERT_GE(r.size(), 5u);
        EXPECT_EQ(r[1], c.alba) << c.data;
        EXPECT_EQ(r[4], c.legale) << c.data;
    }
}

// Without the zone database: the times by today's European rule, and a plain
// word on the error stream that names the file; nothing said with "--legale
// no". The system's history, handed to the next run, is as it was.
TEST(CliOraLegaleStorica, SenzaBancaDatiLoDice)
{
    const std::string percorso = testing::TempDir() + "non_esiste/Europe/Rome";
    const StoriaLegale senza = StoriaLegale::da_file(percorso);
    std::ostringstream out, err;
    EXPECT_EQ(esegui_cli({"--data", "15/06/1950"}, out, err, Data{2003, 1, 1}, senza), 0);
    EXPECT_NE(out.str().find("Alba            05:34"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("regola europea"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("(" + percorso + ")"), std::string::npos) << err.str();
    std::ostringstream out_no, err_no;
    EXPECT_EQ(esegui_cli({"--data", "15/06/1950", "--legale", "no"}, out_no, err_no, Data{2003, 1, 1}, senza), 0);
    EXPECT_EQ(err_no.str(), "");
    std::ostringstream out_sistema, err_sistema;
    EXPECT_EQ(esegui_cli({"--data", "15/06/1950"}, out_sistema, err_sistema, Data{2003, 1, 1}, storia_legale()), 0);
    EXPECT_NE(out_sistema.str().find("Alba            04:34"), std::string::npos);
    EXPECT_EQ(err_sistema.str(), "");
}
