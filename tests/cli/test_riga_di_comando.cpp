#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effemeridi.h"
#include "paesi.h"
#include "rapporto.h"
#include "riga_di_comando.h"
#include "scelta_paese.h"
#include "testi_rapporto.h"
#include "uscita_cli.h"

using namespace almanacco;

namespace {

using namespace almanacco::prova;

// The report lines, in the tool's order, of the town listed as `nome`
// picked as the window picks it, with the summer-time option "Si".
std::vector<std::string> righe_della_scelta(const std::string& nome, const Data& data)
{
    const Paesi paesi(testo_paesi());
    const std::vector<std::string>& nomi = paesi.nomi();
    const auto k = std::find(nomi.begin(), nomi.end(), nome) - nomi.begin();
    EXPECT_LT(k, static_cast<long>(nomi.size())) << nome;
    StatoPaesi s;
    scegli_paese(s, paesi, static_cast<int>(k));
    const Rapporto r =
        rapporto_almanacco(s.sito, data, OpzioneLegale::si, Metodo::almanacco, effemeridi(), storia_legale());
    std::vector<std::string> righe;
    for (const auto* riga : {&r.data, &r.alba, &r.mezzodi, &r.tramonto, &r.orario_legale, &r.durate, &r.variazione})
        righe.push_back(riga->value_or("?"));
    return righe;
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

TEST(Cli, PaeseScrittoComeCapita)
{
    struct Caso {
        std::string scritto;  // what the user types
        std::string nome;     // the listed name
    };
    const Caso casi[] = {
        {"cantù", "CANTÙ"},
        {"  Cantù\t", "CANTÙ"},
        {"CANT\xD9", "CANTÙ"},  // a Latin-1 terminal
        {"alì terme", "ALÌ TERME"},
        {"barzanò", "BARZANÒ"},
        {"carrè", "CARRÈ"},
        {"arquà polesine", "ARQUÀ POLESINE"},
        {"châtillon", "CHÂTILLON"},
        {"malé", "MALÉ"},
        {"völs am schlern > fiè al", "VÖLS AM SCHLERN > FIÈ AL"},
        {"mühlbach > rio di puster", "MÜHLBACH > RIO DI PUSTER"},
        {"abbadia san salvatore", "ABBADIA SAN SALVATORE"},
        {"aci sant'antonio", "ACI SANT'ANTONIO"},
        // As pasted: typographic apostrophes, accents as a letter and a combining mark.
        {"L’Aquila", "L'AQUILA"},
        {"Cantu\xcc\x80", "CANTÙ"},
        {"male\xcc\x81", "MALÉ"},
    };
    for (const Caso& c : casi) {
        const Uscita u = esegui({"--paese", c.scritto, "--data", "21/06/2003"});
        EXPECT_EQ(u.stato, 0) << c.scritto << ": " << u.err;
        EXPECT_EQ(righe(u.out), righe_della_scelta(c.nome, Data{2003, 6, 21})) << c.scritto;
    }

    // Zone +1 and the town's own coordinates, as degrees and minutes.
    EXPECT_EQ(esegui({"--paese=cantù", "--data", "30/03/2003"}).out,
              esegui({"--lat", "45:44N", "--lon", "9:08E", "--data", "30/03/2003"}).out);
    // --legale still applies; --anno gives the town's year.
    const Uscita senza = esegui({"--paese", "cantù", "--data", "30/03/2003", "--legale", "no"});
    EXPECT_EQ(righe(senza.out)[4], "");
    const Uscita anno = esegui({"--paese", "cantù", "--anno", "2003"});
    EXPECT_EQ(anno.stato, 0);
    EXPECT_EQ(righe(anno.out).size(), 366u);
    // A town far from its zone's meridian warns, as in the window, and goes on.
    const Uscita bardonecchia = esegui({"--paese", "Bardonecchia"});
    EXPECT_EQ(bardonecchia.stato, 0);
    EXPECT_EQ(bardonecchia.err, " Discordanza fra fuso orario e longitudine !gli orari potrebbero essere errati\n");
}

TEST(Cli, PaeseSconosciutoConINomiPiuVicini)
{
    struct Caso {
        std::string scritto;
        std::string errore;
    };
    const Caso casi[] = {
        {"Milno", "almanacco-cli: paese sconosciuto: \"Milno\"; forse \"MILANO\", \"FIANO\" o \"MALEO\"?\n"},
        {" bard ",
         "almanacco-cli: paese sconosciuto: \"bard\"; forse \"BARDI\", \"BARDOLINO\" o \"BARDONECCHIA\"?\n"},
        // Without its accent the town is not the listed name, but it comes first.
        {"cantu", "almanacco-cli: paese sconosciuto: \"cantu\"; forse \"CANTÙ\", \"CANZO\" o \"CENTO\"?\n"},
        {"abbadia  san salvatore", "almanacco-cli: paese sconosciuto: \"abbadia  san salvatore\"; forse "
                                   "\"ABBADIA SAN SALVATORE\" o \"ALMENNO SAN SALVATORE\"?\n"},
        {"xyzzyq", "almanacco-cli: paese sconosciuto: \"xyzzyq\" (nessun nome simile nell'elenco dei paesi)\n"},
    };
    for (const Caso& c : casi) {
        const Uscita u = esegui({"--paese", c.scritto});
        EXPECT_EQ(u.stato, 2) << c.scritto;
        EXPECT_EQ(u.out, "") << c.scritto;
        EXPECT_EQ(u.err, c.errore);
    }
}

TEST(Cli, AiutoNominaIlPaese)
{
    const Uscita u = esegui({"--help"});
    EXPECT_NE(u.out.find("[--paese NOME]"), std::string::npos);
    EXPECT_NE(u.out.find("  --paese NOME  "), std::string::npos);
}

TEST(Cli, CalcoloPreciso)
{
    // The same lines as the almanac's, with the times of the precise method.
    const Uscita giorno = esegui({"--data", "30/03/2003", "--preciso"});
    EXPECT_EQ(giorno.stato, 0);
    EXPECT_EQ(giorno.err, "");
    const auto g = righe(giorno.out);
    ASSERT_EQ(g.size(), 7u);
    EXPECT_EQ(g[0], "30/03/2003");
    EXPECT_EQ(g[1].rfind("Alba            ", 0), 0u);
    EXPECT_EQ(g[4], "Orario legale (estivo) in vigore");
    EXPECT_EQ(g[6].rfind("Domani il giorno si allunga di circa ", 0), 0u);

    // Where the almanac refuses the day, the precise method says it in words.
    const Uscita polare = esegui({"--data", "21/06/2003", "--lat", "70:00N", "--preciso"});
    EXPECT_EQ(polare.stato, 0);
    EXPECT_EQ(polare.err, "");
    const auto p = righe(polare.out);
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[1], "Alba            nessuna");
    EXPECT_EQ(p[3], "Tramonto    nessuno");
    EXPECT_EQ(p[4], "Il sole non tramonta (giorno polare)");
    EXPECT_EQ(p[6], "Durata :   giorno 24:00,  notte  00:00          (h:m)");

    // In the year table a polar day has its true noon and lengths, no sunrise or sunset.
    const Uscita anno = esegui({"--anno", "2004", "--lat", "70:00N", "--preciso"});
    EXPECT_EQ(anno.stato, 0);
    EXPECT_EQ(anno.err, "");
    const auto a = righe(anno.out);
    ASSERT_EQ(a.size(), 367u);
    EXPECT_EQ(a[173].substr(0, 12), "21/06/2004;;");
    EXPECT_NE(a[173].find(";;24:00;00:00;si;"), std::string::npos) << a[173];
    EXPECT_NE(a[356].find(";;00:00;24:00;no;"), std::string::npos) << a[356];

    for (const auto& errato : std::vector<std::vector<std::string>>{{"--preciso=si"}, {"--preciso", "si"}})
        EXPECT_EQ(esegui(errato).stato, 2) << errato.back();
}

TEST(Cli, CalcoloPrecisoOltreLaMezzanotte)
{
    // A sunset after midnight: the clock time of the day after, said so.
    const Uscita sera = esegui({"--data", "21/06/2084", "--lat", "65:45N", "--lon", "93:44O", "--fuso", "-6",
                                "--legale", "no", "--preciso"});
    EXPECT_EQ(sera.stato, 0);
    const auto s = righe(sera.out);
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s[3], "Tramonto    00:11 del giorno dopo");

    // Sunrises of the evening before, in the table with the date they fall on.
    const Uscita anno = esegui({"--anno", "1957", "--lat", "66:12N", "--lon", "22:36O", "--fuso", "-2", "--legale",
                                "no", "--preciso"});
    EXPECT_EQ(anno.stato, 0);
    const auto a = righe(anno.out);
    ASSERT_EQ(a.size(), 366u);
    EXPECT_EQ(a[159].substr(0, 28), "08/06/1957;07/06/1957 23:58;");
    EXPECT_EQ(a[160].substr(0, 28), "09/06/1957;08/06/1957 23:49;");
    for (const std::string& riga : a)  // no negative hours among sunrise, noon and sunset
        EXPECT_EQ(riga.substr(0, riga.find(";no;")).find(";-"), std::string::npos) << riga;
    // The almanac method keeps its texts; the precise one names the day.
    const std::vector<std::string> lontano = {"--data", "21/06/2003", "--lat", "64:00N", "--lon",
                                              "60:00O",  "--fuso",     "-2",  "--legale", "no"};
    EXPECT_EQ(righe(esegui(lontano).out)[3], "Tramonto    24:32");
    auto preciso = lontano;
    preciso.push_back("--preciso");
    EXPECT_EQ(righe(esegui(preciso).out)[3], "Tramonto    00:32 del giorno dopo");
}

TEST(Cli, NonPrecisoSenzaValore)
{
    for (const auto& errato : std::vector<std::vector<std::string>>{{"--preciso=si"}, {"--preciso", "si"}})
        EXPECT_EQ(esegui(errato).stato, 2) << errato.back();
}

TEST(Cli, CalcoloPrecisoOltreIl3000)
{
    // Beyond the year 3000 the precise times are not held to the minute: a
    // line on stderr says so; the output is the same as without it.
    const std::string avviso = "Anno oltre il 3000: orari precisi incerti di alcuni minuti\n";
    const Uscita oltre = esegui({"--data", "21/06/3001", "--preciso"});
    EXPECT_EQ(oltre.stato, 0);
    EXPECT_EQ(oltre.err, avviso);
    EXPECT_EQ(righe(oltre.out).size(), 7u);
    EXPECT_EQ(esegui({"--anno", "9999", "--preciso"}).err, avviso);
    for (const auto& in_tempo : std::vector<std::vector<std::string>>{{"--data", "31/12/3000", "--preciso"},
                                                                      {"--anno", "3000", "--preciso"},
                                                                      {"--data", "21/06/3001"},
                                                                      {"--anno", "9999"}})
        EXPECT_EQ(esegui(in_tempo).err, "") << in_tempo[1];
}
