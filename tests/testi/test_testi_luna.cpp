// The words of a day of the Moon that almanacco-cli and the main window
// share: the lines of days without a moonrise, of polar days above and below
// the horizon, of a southern site and of a day of 1941 under summer time, and
// the main window's summary with a moonset after midnight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "legale.h"
#include "luna.h"
#include "orario.h"
#include "testi_luna.h"

using namespace almanacco;

namespace {

std::string valore(const std::vector<RigaGiorno>& righe, const std::string& nome)
{
    for (const RigaGiorno& r : righe)
        if (r.nome == nome)
            return r.valore;
    return "?";
}

bool ha_cifre(const std::string& t) { return t.find_first_of("0123456789") != std::string::npos; }

const LuogoPreciso milano{45.4, 9.25, 1};
const LuogoPreciso svalbard{78 + 13 / 60.0, 15 + 38 / 60.0, 1};
const LuogoPreciso sydney{-(33 + 52 / 60.0), 151 + 13 / 60.0, 10};

struct Caso {
    const char* nome;
    Data data;
    LuogoPreciso luogo;
    bool con_legale;
    CieloLuna cielo;
    // Whole values of lines, by the line's name.
    std::vector<RigaGiorno> attese;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class RigheLuna : public testing::TestWithParam<Caso> {};

// The times, heights, azimuths and lit parts of these days are those of
// astronomy-engine (tools/luna/eventi_luna.mjs) to the minute and the tenth;
// its full moon of 14/03/2025 falls at 07:55, a minute later.
TEST_P(RigheLuna, IlGiornoInParole)
{
    const Caso& c = GetParam();
    const GiornoLuna g = giorno_luna(c.data, c.luogo, c.con_legale, storia_legale());
    ASSERT_EQ(g.tipo(), c.cielo);
    const std::vector<RigaGiorno> righe = righe_luna(g, orologio_giorno(c.data, c.con_legale, storia_legale()));
    for (const RigaGiorno& a : c.attese)
        EXPECT_EQ(valore(righe, a.nome), a.valore) << a.nome;
    // What does not happen has no time.
    if (!g.sorge) {
        EXPECT_FALSE(ha_cifre(valore(righe, "Sorge la Luna")));
    }
    if (!g.tramonta) {
        EXPECT_FALSE(ha_cifre(valore(righe, "Tramonta la Luna")));
    }
    // Every day has its phase, lit part, age and motion in declination.
    for (const char* n : {"Fase della Luna", "Parte illuminata", "Eta' della Luna", "Declinazione della Luna",
                          "Fase principale"})
        EXPECT_NE(valore(righe, n), "?") << n;
}

INSTANTIATE_TEST_SUITE_P(
    Giorni, RigheLuna,
    testing::Values(
        Caso{"senza_sorgere", Data{2025, 1, 20}, milano, true, CieloLuna::senza_sorgere,
             {{"Sorge la Luna", "non sorge in questo giorno"},
              {"Culmina la Luna", "05:07, a 38,0\u00B0 di altezza"},
              {"Tramonta la Luna", "10:46, azimut 259,7\u00B0 (O)"},
              {"Fase della Luna", "gibbosa calante"},
              {"Parte illuminata", "63,1 % alle 12:00, calante"}}},
        Caso{"luna_piena", Data{2025, 3, 14}, milano, true, CieloLuna::normale,
             {{"Fase della Luna", "luna piena"}, {"Fase principale", "Luna piena alle 07:54"}}},
        Caso{"sempre_sopra", Data{2025, 1, 16}, svalbard, true, CieloLuna::sempre_sopra,
             {{"Sorge la Luna", "non sorge: sopra l'orizzonte tutto il giorno"},
              {"Tramonta la Luna", "non tramonta: sopra l'orizzonte tutto il giorno"},
              {"Culmina la Luna", "01:55, a 28,2\u00B0 di altezza"}}},
        Caso{"sempre_sotto", Data{2025, 1, 1}, svalbard, true, CieloLuna::sempre_sotto,
             {{"Sorge la Luna", "non sorge: sotto l'orizzonte tutto il giorno"},
              {"Tramonta la Luna", "non tramonta: sotto l'orizzonte tutto il giorno"},
              {"Culmina la Luna", "13:29, a -13,3\u00B0 di altezza (sotto l'orizzonte)"},
              {"Fase della Luna", "falce crescente"},
              {"Declinazione della Luna", "ascendente"}}},
        Caso{"sud", Data{2025, 6, 15}, sydney, false, CieloLuna::normale,
             {{"Sorge la Luna", "20:27, azimut 114,4\u00B0 (ESE)"},
              {"Culmina la Luna", "02:48, a 79,1\u00B0 di altezza"},
              {"Tramonta la Luna", "10:05, azimut 243,3\u00B0 (OSO)"},
              {"Parte illuminata", "86,1 % alle 12:00, calante"}}},
        // Italy kept summer time through the winter of 1941: an hour on the
        // zone's time, and 12:00 of that clock is 11:00 of the zone.
        Caso{"legale_1941", Data{1941, 1, 15}, milano, true, CieloLuna::normale,
             {{"Sorge la Luna", "20:46, azimut 75,5\u00B0 (ENE)"},
              {"Tramonta la Luna", "09:53, azimut 286,9\u00B0 (ONO)"},
              {"Parte illuminata", "95,3 % alle 12:00, calante"}}},
        Caso{"solare_1941", Data{1941, 1, 15}, milano, false, CieloLuna::normale,
             {{"Sorge la Luna", "19:46, azimut 75,5\u00B0 (ENE)"},
              {"Tramonta la Luna", "08:53, azimut 286,9\u00B0 (ONO)"},
              {"Parte illuminata", "95,1 % alle 12:00, calante"}}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(TestiLuna, NomiDelleFasi)
{
    EXPECT_EQ(nome_fase(FaseLuna::gibbosa_crescente), "gibbosa crescente");
    EXPECT_EQ(parola_fase(FaseLuna::gibbosa_crescente), "gibbosa_crescente");
    EXPECT_EQ(nome_fase_principale(FasePrincipale::ultimo_quarto), "Ultimo quarto");
    EXPECT_EQ(parola_fase_principale(FasePrincipale::luna_piena), "luna_piena");
    EXPECT_EQ(percentuale(0.41349, Lettore::terminale), "41,3 %");
}

// The window's moonset is the one after the day's moonrise: on 01/07/2025 in
// Milan the Moon rises before noon and sets after midnight, on the next
// date's clock.
TEST(TestiLuna, FinestraTramontoDelGiornoDopo)
{
    const Data oggi{2025, 7, 1};
    const std::vector<GiornoLuna> due = giorni_luna(oggi, 2, milano, true, storia_legale());
    const OrologioGiorno o1 = orologio_giorno(oggi, true, storia_legale());
    const OrologioGiorno o2 = orologio_giorno(aggiungi_giorni(oggi, 1), true, storia_legale());
    const LunaFinestra f = luna_finestra(due[0], o1, due[1], o2);
    ASSERT_TRUE(due[0].sorge && due[1].tramonta);
    EXPECT_EQ(f.fase, "Falce crescente");
    EXPECT_EQ(f.sorge, "sorge " + o1.orario(*due[0].sorge).testo());
    EXPECT_EQ(f.tramonta, "tramonta " + o2.orario(*due[1].tramonta).testo() + " del giorno dopo");
    EXPECT_EQ(f.descrizione, "Luna del giorno: falce crescente, " + f.luce + ", " + f.sorge + ", " + f.tramonta);
}

// Days without a moonrise, and polar days, in words.
TEST(TestiLuna, FinestraSenzaSorgere)
{
    const auto finestra = [](const Data& d, const LuogoPreciso& l) {
        const std::vector<GiornoLuna> due = giorni_luna(d, 2, l, true, storia_legale());
        return luna_finestra(due[0], orologio_giorno(d, true, storia_legale()), due[1],
                             orologio_giorno(aggiungi_giorni(d, 1), true, storia_legale()));
    };
    const LunaFinestra senza = finestra(Data{2025, 1, 20}, milano);
    EXPECT_EQ(senza.sorge, "non sorge in questo giorno");
    EXPECT_EQ(senza.tramonta, "tramonta 10:46");
    const LunaFinestra sopra = finestra(Data{2025, 1, 16}, svalbard);
    EXPECT_EQ(sopra.sorge, "sopra l'orizzonte tutto il giorno");
    EXPECT_EQ(sopra.tramonta, "");
    EXPECT_EQ(finestra(Data{2025, 1, 1}, svalbard).sorge, "sotto l'orizzonte tutto il giorno");
}

TEST(TestiLuna, AvvisoFuoriDegliAnniAlMinuto)
{
    EXPECT_FALSE(avviso_luna(1000, 3000));
    EXPECT_FALSE(avviso_luna(2025, 2025));
    EXPECT_TRUE(avviso_luna(999, 999));
    EXPECT_TRUE(avviso_luna(3001, 3001));
}

// ---------------------------------------------------------------- a month

TEST(TestiLuna, NomiDeiMesiEChilometri)
{
    EXPECT_EQ(nome_mese(1), "gennaio");
    EXPECT_EQ(nome_mese(8), "agosto");
    EXPECT_EQ(nome_mese(12), "dicembre");
    EXPECT_EQ(nome_mese(0), "");
    EXPECT_EQ(nome_mese(13), "");
    EXPECT_EQ(chilometri(357892.4), "357.892 km");
    EXPECT_EQ(chilometri(406603.6), "406.604 km");
    EXPECT_EQ(chilometri(999.4), "999 km");
    EXPECT_EQ(chilometri(1000), "1.000 km");
    EXPECT_EQ(chilometri(1234567), "1.234.567 km");
}

namespace {

LunaDelMese marzo_2027(const LuogoPreciso& luogo, bool con_legale, int giorni = 32)
{
    const Data primo{2027, 3, 1};
    const std::vector<GiornoLuna> lune = giorni_luna(primo, giorni, luogo, con_legale, storia_legale());
    std::vector<OrologioGiorno> orologi;
    for (int i = 0; i < giorni; ++i)
        orologi.push_back(orologio_giorno(aggiungi_giorni(primo, i), con_legale, storia_legale()));
    return luna_del_mese(2027, 3, lune, orologi);
}

}  // namespace

// March 2027 at Milan: its days read as the main window reads its own day
// (a moonset after midnight on the next day's clock, a day without moonrise
// in words), its phases and apsides with date and time, its stretches of
// ascendente and discendente one after the other.
TEST(TestiLuna, MeseDiMarzo)
{
    const LunaDelMese m = marzo_2027(milano, true);
    EXPECT_EQ(m.titolo, "Marzo 2027");
    ASSERT_EQ(m.giorni.size(), 31u);
    EXPECT_EQ(m.giorni[11].descrizione,
              "12 marzo: falce crescente, luna crescente al 17 %, sorge 07:59, tramonta 23:28, ascendente");
    EXPECT_EQ(m.giorni[12].tramonta, "tramonta 00:44 del giorno dopo");
    EXPECT_EQ(m.giorni[26].sorge, "non sorge in questo giorno");
    EXPECT_EQ(m.giorni[26].tramonta, "tramonta 08:17");
    EXPECT_EQ(m.giorni[21].eventi, std::vector<std::string>{"luna piena alle 11:44"});
    EXPECT_EQ(m.giorni[21].eventi_brevi, std::vector<std::string>{"luna piena 11:44"});
    // Each day's Moon is the main window's for that day.
    const std::vector<GiornoLuna> lune = giorni_luna(Data{2027, 3, 1}, 32, milano, true, storia_legale());
    for (size_t i = 0; i < 31; ++i) {
        const Data d = aggiungi_giorni(Data{2027, 3, 1}, static_cast<long>(i));
        const LunaFinestra f = luna_finestra(lune[i], orologio_giorno(d, true, storia_legale()), lune[i + 1],
                                             orologio_giorno(aggiungi_giorni(d, 1), true, storia_legale()));
        EXPECT_EQ(m.giorni[i].sorge, f.sorge) << i;
        EXPECT_EQ(m.giorni[i].tramonta, f.tramonta) << i;
        EXPECT_EQ(m.giorni[i].luce, f.luce.substr(f.luce.rfind(' ', f.luce.size() - 3) + 1)) << i;
    }
    ASSERT_EQ(m.fasi.size(), 4u);
    EXPECT_EQ(m.fasi[0].nome, "Luna nuova");
    EXPECT_EQ(m.fasi[0].quando, "08/03/2027 alle 10:29");
    EXPECT_EQ(m.fasi[3].nome, "Ultimo quarto");
    EXPECT_EQ(m.fasi[3].quando, "30/03/2027 alle 02:54");
    ASSERT_EQ(m.apsidi.size(), 3u);
    EXPECT_EQ(m.apsidi[1].nome, "Perigeo");
    EXPECT_EQ(m.apsidi[1].quando.substr(0, 19), "19/03/2027 alle 05:");
    EXPECT_EQ(m.tratti, (std::vector<std::string>{"ascendente dal 1 al 15 marzo", "discendente dal 16 al 28 marzo",
                                                  "ascendente dal 29 al 31 marzo"}));

    const std::string t = testo_luna_del_mese(m, {"Intestazione"});
    EXPECT_EQ(t.substr(0, 14), "Intestazione\n\n");
    EXPECT_NE(t.find("\n12/03/2027  falce crescente, luna crescente al 17 %"), std::string::npos);
    EXPECT_NE(t.find("\nFasi principali:\n  Luna nuova: 08/03/2027 alle 10:29\n"), std::string::npos);
    EXPECT_NE(t.find("\nDeclinazione:\n  ascendente dal 1 al 15 marzo\n"), std::string::npos);
}

// One date short of the next month's first: no days, rather than a moonset
// made up for the last one.
TEST(TestiLuna, MeseSenzaIlGiornoDopo)
{
    const LunaDelMese m = marzo_2027(milano, true, 31);
    EXPECT_TRUE(m.giorni.empty());
    EXPECT_TRUE(m.fasi.empty());
    EXPECT_EQ(m.titolo, "Marzo 2027");
}

}  // namespace
