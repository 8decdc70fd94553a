#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "effemeridi.h"
#include "orario.h"
#include "preciso.h"
#include "rapporto.h"
#include "sole.h"
#include "testi_rapporto.h"

using namespace almanacco;

namespace {

// Records what a caller of the report asks and tells, as the main window
// does: the zone question, answered as told, before the run, with the date
// line and testo_discordanza on show; the message of a refused day after it.
struct ChiamanteFinto {
    bool risposta = true;
    std::vector<std::string> domande;  // the status text shown when asked
    int avvisi_sole = 0;
    // What was on show when each message came.
    std::vector<Rapporto> prima_dei_messaggi;
};

class UnaCorsa : public ::testing::Test {
protected:
    // One run as the window makes it: the zone question first, then the
    // report; none after a No (`r` then holds what was on show when asked).
    std::optional<EsitoRapporto> calcola(Data d, const char* legale = "Si", Metodo metodo = Metodo::almanacco)
    {
        data_scelta = d;
        if (fuso_discorde(s)) {
            Rapporto finora;
            finora.data = data_breve(d);
            finora.stato = testo_discordanza;
            chi.prima_dei_messaggi.push_back(finora);
            chi.domande.push_back(*finora.stato);
            if (!chi.risposta) {
                r = finora;
                return std::nullopt;
            }
        }
        // The switch's caption turns summer time on only as "Si", case included.
        const OpzioneLegale opzione = std::string(legale) == "Si" ? OpzioneLegale::si : OpzioneLegale::no;
        r = rapporto_almanacco(s, d, opzione, metodo, tabelle, storia_legale());
        if (r.esito == EsitoRapporto::giorno_rifiutato || r.esito == EsitoRapporto::giorno_seguente_rifiutato) {
            chi.prima_dei_messaggi.push_back(r);
            ++chi.avvisi_sole;
        }
        return r.esito;
    }
    void sito(Sessagesimale lat, Sessagesimale lon, double meridiano)
    {
        s.sito_lat = lat;
        s.sito_long = lon;
        s.meridiano_fuso = meridiano;
    }

    Sito s = sito_predefinito;
    Effemeridi tabelle = effemeridi();
    Data data_scelta{};
    ChiamanteFinto chi;
    Rapporto r;
};

// The lines of the day's almanac, by name, in the order of the window.
std::vector<std::pair<const char*, std::optional<std::string>>> righe_del_giorno(const Rapporto& r)
{
    return {{"alba", r.alba},         {"mezzodi", r.mezzodi},         {"tramonto", r.tramonto},
            {"durate", r.durate},     {"orario_legale", r.orario_legale}, {"variazione", r.variazione}};
}

std::string allunga(const char* ms) { return std::string("Domani il giorno si allunga di circa ") + ms + "     (m:s)"; }

}  // namespace

TEST_F(UnaCorsa, PrimoGennaioAlSitoPredefinito)
{
    ASSERT_EQ(calcola({2003, 1, 1}), EsitoRapporto::completato);
    EXPECT_NEAR(s.correzione_long(), 0.383333, 1e-6);
    EXPECT_NEAR(s.lat_decimale(), 45.4, 1e-12);
    EXPECT_NEAR(r.tempi->alba, 8.047238f, 2e-6);
    EXPECT_NEAR(r.tempi->mezzodi, 12.441333f, 2e-6);
    EXPECT_NEAR(r.tempi->tramonto, 16.835428f, 2e-6);
    EXPECT_NEAR(*r.differenza, -0.015590f, 2e-6);
    EXPECT_EQ(r.data, "01/01/2003");
    EXPECT_EQ(r.alba, "Alba            08:03");
    EXPECT_EQ(r.mezzodi, "Mezzodi     12:26");
    EXPECT_EQ(r.tramonto, "Tramonto    16:50");
    EXPECT_EQ(r.durate, "Durata :   giorno 08:47,  notte  15:13          (h:m)");
    EXPECT_EQ(r.orario_legale, "");
    EXPECT_EQ(r.variazione, allunga("00:56"));
    EXPECT_FALSE(r.stato);  // the status line is not touched
    EXPECT_TRUE(chi.domande.empty());
}

TEST_F(UnaCorsa, OraLegaleSecondoLOpzione)
{
    const struct {
        Data data;
        const char* opzione;
        const char *alba, *mezzodi, *tramonto;
        bool avviso;
    } casi[] = {
        {{2003, 3, 29}, "Si", "06:10", "12:28", "18:46", false},
        {{2003, 3, 30}, "Si", "07:08", "13:28", "19:48", true},
        {{2003, 3, 30}, "No", "06:08", "12:28", "18:48", false},
        {{2003, 3, 30}, "si", "06:08", "12:28", "18:48", false},  // the option is compared case-sensitively
    };
    for (const auto& c : casi) {
        ASSERT_EQ(calcola(c.data, c.opzione), EsitoRapporto::completato);
        const std::string quando = data_breve(c.data) + " " + c.opzione;
        EXPECT_EQ(r.alba, std::string("Alba            ") + c.alba) << quando;
        EXPECT_EQ(r.mezzodi, std::string("Mezzodi     ") + c.mezzodi) << quando;
        EXPECT_EQ(r.tramonto, std::string("Tramonto    ") + c.tramonto) << quando;
        EXPECT_EQ(r.orario_legale, c.avviso ? "Orario legale (estivo) in vigore" : "") << quando;
    }
}

TEST_F(UnaCorsa, FineAnnoPassaAllaPrimaRiga)
{
    ASSERT_EQ(calcola({2003, 12, 31}), EsitoRapporto::completato);
    EXPECT_EQ(r.variazione, allunga("00:43"));
    // A leap year's 30 and 31 December both take the last row, and the next day the first.
    ASSERT_EQ(calcola({2004, 12, 31}), EsitoRapporto::completato);
    const auto ultimo = righe_del_giorno(r);
    ASSERT_EQ(calcola({2004, 12, 30}), EsitoRapporto::completato);
    EXPECT_EQ(righe_del_giorno(r), ultimo);
    EXPECT_EQ(r.data, "30/12/2004");
}

TEST_F(UnaCorsa, DifferenzaSottoIlSecondo)
{
    // Rows 355 and 356 share the declination: the lengths differ only by the
    // rounding of the noon times, and a difference of zero or more "shortens".
    ASSERT_EQ(calcola({2003, 12, 21}), EsitoRapporto::completato);
    EXPECT_GE(*r.differenza, 0.0f);
    EXPECT_LT(*r.differenza, 1e-5f);
    EXPECT_EQ(r.variazione, "Domani il giorno si accorcia di circa 00:00    (m:s)");
    EXPECT_EQ(r.variazione->size(), allunga("00:00").size());
}

TEST_F(UnaCorsa, DomandaSulFusoSoloOltre055Ore)
{
    sito({45, 24, 0}, {6, 45, 0}, 15);  // exactly 0.55 h: no question
    ASSERT_EQ(calcola({2003, 6, 1}), EsitoRapporto::completato);
    EXPECT_TRUE(chi.domande.empty());
    EXPECT_FALSE(r.stato);

    sito({45, 24, 0}, {6, 42, 0}, 15);  // 0.553333 h
    ASSERT_EQ(calcola({2003, 6, 1}), EsitoRapporto::completato);
    EXPECT_NEAR(s.correzione_long(), 0.553333, 1e-6);
    ASSERT_EQ(chi.domande.size(), 1u);
    EXPECT_EQ(chi.domande[0], testo_discordanza);  // written before the question
    ASSERT_EQ(chi.prima_dei_messaggi.size(), 1u);
    EXPECT_EQ(chi.prima_dei_messaggi[0].stato, testo_discordanza);
    EXPECT_EQ(chi.prima_dei_messaggi[0].data, "01/06/2003");
    EXPECT_EQ(r.stato, testo_discordanza);        // and kept after Yes
    EXPECT_TRUE(r.variazione);
}

TEST_F(UnaCorsa, NoAllaDomandaFermaPrimaDelleRighe)
{
    sito({-33, -52, 0}, {-70, -40, 0}, 15);
    chi.risposta = false;
    ASSERT_EQ(calcola({2003, 6, 21}), std::nullopt);  // no report runs
    EXPECT_EQ(r.data, "21/06/2003");
    for (const auto& [nome, riga] : righe_del_giorno(r))
        EXPECT_FALSE(riga) << nome;
    EXPECT_FALSE(r.tempi);
    EXPECT_EQ(data_scelta, (Data{2003, 6, 21}));
    EXPECT_EQ(chi.avvisi_sole, 0);
}

TEST_F(UnaCorsa, SitoAustraleConIlSuoFuso)
{
    // 33 deg 52' S, 70 deg 40' W, zone -5: the winter solstice is short in the south.
    sito({-33, -52, 0}, {-70, -40, 0}, -75);
    ASSERT_EQ(calcola({2003, 6, 21}), EsitoRapporto::completato);
    EXPECT_TRUE(chi.domande.empty());
    EXPECT_NEAR(s.correzione_long(), (-75 + 70 + 40 / 60.0) / 15, 1e-12);
    EXPECT_LT(r.tempi->durata, 10.2f);
    EXPECT_GT(r.tempi->durata, 9.8f);
    EXPECT_EQ(r.orario_legale, "Orario legale (estivo) in vigore");  // the European rule, as the option says
}

TEST_F(UnaCorsa, GiornoRifiutatoLasciaLeRighe)
{
    sito({66, 0, 0}, {9, 15, 0}, 15);
    ASSERT_EQ(calcola({2003, 6, 21}), EsitoRapporto::giorno_rifiutato);
    EXPECT_EQ(chi.avvisi_sole, 1);
    EXPECT_EQ(r.data, "21/06/2003");
    for (const auto& [nome, riga] : righe_del_giorno(r))
        EXPECT_FALSE(riga) << nome;
    EXPECT_FALSE(r.tempi);
    ASSERT_EQ(chi.prima_dei_messaggi.size(), 1u);
    EXPECT_EQ(chi.prima_dei_messaggi[0].data, "21/06/2003");
}

TEST_F(UnaCorsa, GiornoSeguenteRifiutatoLasciaLaRigaDiDomani)
{
    sito({65, 18, 0}, {9, 15, 0}, 15);  // 65.3 deg N
    ASSERT_EQ(calcola({2003, 6, 19}), EsitoRapporto::giorno_seguente_rifiutato);
    EXPECT_EQ(chi.avvisi_sole, 1);
    EXPECT_EQ(r.data, "19/06/2003");
    for (const auto& [nome, riga] : righe_del_giorno(r))
        EXPECT_EQ(riga.has_value(), std::string(nome) != "variazione") << nome;
    EXPECT_TRUE(r.tempi);
    EXPECT_FALSE(r.differenza);
    // The day's lines were there before the message about the next day.
    ASSERT_EQ(chi.prima_dei_messaggi.size(), 1u);
    EXPECT_EQ(chi.prima_dei_messaggi[0].data, "19/06/2003");
    EXPECT_EQ(chi.prima_dei_messaggi[0].alba, r.alba);
    EXPECT_EQ(chi.prima_dei_messaggi[0].durate, r.durate);
}

// Found by fuzzing the table loader: a piece with more digits than single
// precision can hold loads as infinity, and the report on such a table made
// integers of an infinite day length. It completes now, and tomorrow's line
// shows no minutes or seconds.
TEST_F(UnaCorsa, TabellaConUnValoreInfinitoNonRompeIlRapporto)
{
    const std::string pezzo_enorme(48, '4');
    carica_tabella("12.1|" + pezzo_enorme + "17|12.2|", tabelle.tab_tm12);
    EXPECT_EQ(tabelle.tab_tm12[1], std::numeric_limits<float>::infinity());
    ASSERT_EQ(calcola({2003, 1, 2}), EsitoRapporto::completato);
    EXPECT_EQ(r.variazione, "Domani il giorno si accorcia di circa 00:00    (m:s)");
    ASSERT_EQ(calcola({2003, 1, 1}), EsitoRapporto::completato);
    EXPECT_EQ(r.variazione, "Domani il giorno si accorcia di circa 00:00    (m:s)");
    for (const float d : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(minuti_secondi(d), "00:00") << d;
}

// ---------------------------------------------------------------- precise method

TEST_F(UnaCorsa, MetodoPrecisoConGliOrariDelleEffemeridi)
{
    // The default site on a summer day: the times of the precise events plus
    // the summer hour, to the nearest minute; tomorrow's change from the two
    // precise day lengths.
    ASSERT_EQ(calcola({2026, 7, 15}, "Si", Metodo::preciso), EsitoRapporto::completato);
    const LuogoPreciso luogo{45.4, 9.25, 1.0};
    const auto eventi = eventi_sole(Data{2026, 7, 15}, 2, luogo);
    ASSERT_TRUE(eventi[0].alba && eventi[0].tramonto);
    EXPECT_EQ(r.data, "15/07/2026");
    EXPECT_EQ(r.alba, prefisso_alba + orario_preciso(*eventi[0].alba + 1));
    EXPECT_EQ(r.mezzodi, prefisso_mezzodi + orario_preciso(eventi[0].mezzodi + 1));
    EXPECT_EQ(r.tramonto, prefisso_tramonto + orario_preciso(*eventi[0].tramonto + 1));
    EXPECT_EQ(r.orario_legale, testo_orario_legale);
    ASSERT_TRUE(r.differenza);
    EXPECT_NEAR(*r.differenza, eventi[0].durata - eventi[1].durata, 1e-5);
    EXPECT_GT(*r.differenza, 0.0f);  // July: the days shorten
    EXPECT_EQ(r.variazione->rfind("Domani il giorno si accorcia di circa ", 0), 0u);
    EXPECT_FALSE(r.cielo);
    ASSERT_TRUE(r.tempi);
    EXPECT_EQ(r.tempi->metodo, Metodo::preciso);
    EXPECT_EQ(r.tempi->cielo, Cielo::normale);
    EXPECT_FALSE(r.avviso);
}

TEST_F(UnaCorsa, MetodoPrecisoAvvisaOltreIl3000)
{
    const struct {
        Data data;
        Metodo metodo;
        bool avviso;
    } casi[] = {
        {{3000, 12, 31}, Metodo::preciso, false},
        {{3001, 1, 1}, Metodo::preciso, true},
        {{9999, 6, 21}, Metodo::preciso, true},
        {{1, 6, 21}, Metodo::preciso, false},
        {{9999, 6, 21}, Metodo::almanacco, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(data_breve(c.data));
        ASSERT_EQ(calcola(c.data, "Si", c.metodo), EsitoRapporto::completato);
        EXPECT_EQ(r.avviso.has_value(), c.avviso);
        if (c.avviso) {
            EXPECT_EQ(*r.avviso, avviso_anno_preciso);
            EXPECT_EQ(riga_cielo(r), r.avviso);
        }
    }
    // After the words of a polar day, on the same line.
    sito({70, 0, 0}, {25, 0, 0}, 15.0);
    ASSERT_EQ(calcola({3500, 6, 21}, "Si", Metodo::preciso), EsitoRapporto::completato);
    EXPECT_EQ(riga_cielo(r), std::string("Il sole non tramonta (giorno polare) - ") + avviso_anno_preciso);
    ASSERT_EQ(calcola({2500, 6, 21}, "Si", Metodo::preciso), EsitoRapporto::completato);
    EXPECT_EQ(riga_cielo(r), "Il sole non tramonta (giorno polare)");
}

TEST_F(UnaCorsa, MetodoPrecisoDiceAParoleIGiorniPolari)
{
    const struct {
        const char* nome;
        Sessagesimale lat;
        Data data;
        Cielo cielo;
        const char *alba, *tramonto, *parole, *durate;
    } casi[] = {
        {"GiornoPolare", {70, 0, 0}, {2003, 6, 21}, Cielo::giorno_polare, "Alba            nessuna",
         "Tramonto    nessuno", "Il sole non tramonta (giorno polare)",
         "Durata :   giorno 24:00,  notte  00:00          (h:m)"},
        {"NottePolare", {70, 0, 0}, {2003, 12, 21}, Cielo::notte_polare, "Alba            nessuna",
         "Tramonto    nessuno", "Il sole non sorge (notte polare)",
         "Durata :   giorno 00:00,  notte  24:00          (h:m)"},
        {"NottePolareAustrale", {-70, 0, 0}, {2003, 6, 21}, Cielo::notte_polare, "Alba            nessuna",
         "Tramonto    nessuno", "Il sole non sorge (notte polare)",
         "Durata :   giorno 00:00,  notte  24:00          (h:m)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        sito(c.lat, {9, 15, 0}, 15);
        chi.avvisi_sole = 0;
        ASSERT_EQ(calcola(c.data, "Si", Metodo::preciso), EsitoRapporto::completato);
        EXPECT_EQ(chi.avvisi_sole, 0);  // no message box in this mode
        EXPECT_EQ(r.tempi->cielo, c.cielo);
        EXPECT_EQ(r.alba, c.alba);
        EXPECT_EQ(r.tramonto, c.tramonto);
        EXPECT_EQ(r.cielo, c.parole);
        EXPECT_EQ(r.durate, c.durate);
        EXPECT_TRUE(r.mezzodi && r.variazione);
    }
}

TEST_F(UnaCorsa, MetodoPrecisoChiedeDelFusoComeLAlmanacco)
{
    sito({-33, -52, 0}, {-70, -40, 0}, 15);
    chi.risposta = false;
    ASSERT_EQ(calcola({2003, 6, 21}, "Si", Metodo::preciso), std::nullopt);
    EXPECT_EQ(chi.domande.size(), 1u);
    EXPECT_FALSE(r.alba);
    EXPECT_FALSE(r.tempi);
}

TEST(TestoEvento, IlMetodoPrecisoDiceIlGiornoDiUnOrarioFuoriDallaData)
{
    const struct {
        float ore;
        const char* almanacco;
        const char* preciso;
    } casi[] = {
        {6.5f, "06:30", "06:30"},
        {-2.0f / 60.0f, "-01:58", "23:58 del giorno prima"},
        {-0.75f, "-01:15", "23:15 del giorno prima"},
        {24.0f + 11.0f / 60.0f, "24:11", "00:11 del giorno dopo"},
        {23.0f + 59.6f / 60.0f, "24:00", "00:00 del giorno dopo"},  // rounds to the next day
        {-0.2f / 60.0f, "00:00", "00:00"},                          // rounds to the date itself
        {0.0f, "00:00", "00:00"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(testo_evento(Metodo::almanacco, c.ore), c.almanacco) << c.ore;
        EXPECT_EQ(testo_evento(Metodo::preciso, c.ore), c.preciso) << c.ore;
    }
}
