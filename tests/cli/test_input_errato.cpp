// What almanacco-cli refuses as bad input, and the values at the edge of each
// bound that it still takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "riga_di_comando.h"
#include "uscita_cli.h"

using namespace almanacco;

namespace {

using namespace almanacco::prova;

// One command line that must be refused before anything reaches the standard output.
struct CasoErrato {
    const char* nome;
    std::vector<std::string> argomenti;
    // The first line of the message when it matters to the case; otherwise
    // only its head "almanacco-cli: " is checked.
    std::string messaggio = {};
};

void PrintTo(const CasoErrato& c, std::ostream* os)
{
    *os << c.nome;
}

class InputErrato : public ::testing::TestWithParam<CasoErrato> {};

// Every case must give the input-error status, an empty standard output and a message under the
// program's name. The exact wording is compared only where the table supplies it.
TEST_P(InputErrato, StatoDueEUnMessaggio)
{
    const CasoErrato& c = GetParam();
    const Uscita u = esegui(c.argomenti);
    EXPECT_EQ(u.stato, esito_input_errato);
    EXPECT_EQ(u.out, "");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the name further along the text does not pass.
    EXPECT_EQ(u.err.rfind("almanacco-cli: ", 0), 0u) << u.err;
    if (!c.messaggio.empty()) {
        // Only the text before the first newline is compared, which leaves the usage hint out. It
        // also catches unescaped input: in DataConTabEACapo a raw newline inside the quoted date
        // would cut the line short and the comparison would fail.
        EXPECT_EQ(u.err.substr(0, u.err.find('\n')), c.messaggio);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Opzioni, InputErrato,
    ::testing::Values(
        CasoErrato{"DataInesistente", {"--data", "29/02/2003"}},
        CasoErrato{"DataCorta", {"--data", "1/1/03"}},
        CasoErrato{"DataSenzaValore", {"--data"}},
        CasoErrato{"DataRipetuta", {"--data", "01/01/2003", "--data", "02/01/2003"}},
        CasoErrato{"AnnoEData", {"--anno", "2003", "--data", "01/01/2003"}},
        CasoErrato{"AnnoDiDueCifre", {"--anno", "03"}},
        CasoErrato{"OpzioneSconosciuta", {"--boh"}},
        CasoErrato{"ArgomentoSenzaOpzione", {"extra"}},
        CasoErrato{"AiutoConValore", {"--help=1"}},
        CasoErrato{"CrepuscoliConValore", {"--crepuscoli=si"}, "almanacco-cli: --crepuscoli non vuole un valore"},
        CasoErrato{"JsonConValore", {"--json=1"}, "almanacco-cli: --json non vuole un valore"},
        CasoErrato{"CrepuscoliRipetuta", {"--crepuscoli", "--data", "01/01/2003", "--crepuscoli"},
                   "almanacco-cli: --crepuscoli ripetuta"},
        CasoErrato{"JsonRipetuta", {"--json", "--json"}, "almanacco-cli: --json ripetuta"},
        CasoErrato{"DalSenzaIcs", {"--dal", "01/01/2027", "--al", "02/01/2027"}, "almanacco-cli: --dal va con --ics"},
        CasoErrato{"EventiSenzaIcs", {"--eventi", "alba"}, "almanacco-cli: --eventi va con --ics"},
        CasoErrato{"IcsConJson", {"--ics", "--json"},
                   "almanacco-cli: --ics non va con --json: gli eventi si scelgono con --eventi"},
        CasoErrato{"DalSenzaAl", {"--ics", "--dal", "01/01/2027"}, "almanacco-cli: --dal e --al vanno insieme"},
        CasoErrato{"DalConAnno", {"--ics", "--anno", "2027", "--dal", "01/01/2027", "--al", "02/01/2027"},
                   "almanacco-cli: --dal e --al non vanno con --anno"},
        CasoErrato{"AlPrimaDelDal", {"--ics", "--dal", "02/01/2027", "--al", "01/01/2027"},
                   "almanacco-cli: --al viene prima di --dal"},
        CasoErrato{"PiuDiDieciAnni", {"--ics", "--dal", "01/01/2027", "--al", "02/01/2037"},
                   "almanacco-cli: da --dal ad --al al piu' dieci anni (3653 giorni)"},
        CasoErrato{"EventoSconosciuto", {"--ics", "--eventi", "alba,luna"},
                   "almanacco-cli: eventi non validi: \"alba,luna\": \"luna\" non e' un evento (eventi: alba, "
                   "tramonto, mezzodi, crepuscoli, ora_doro, ora_blu, fasi_lunari)"},
        CasoErrato{"EventoRipetuto", {"--ics", "--eventi", "alba,alba"},
                   "almanacco-cli: eventi non validi: \"alba,alba\": \"alba\" ripetuto"},
        CasoErrato{"EventoVuoto", {"--ics", "--eventi", "alba,"}},
        CasoErrato{"AvvisoOltreUnGiorno", {"--ics", "--avviso", "1441"}},
        CasoErrato{"AvvisoNegativo", {"--ics", "--avviso", "-5"}},
        // The new switches change nothing of the checks on the others.
        CasoErrato{"JsonConAnnoEData", {"--json", "--anno", "2003", "--data", "01/01/2003"}},
        CasoErrato{"LegaleForse", {"--legale", "forse"}},
        CasoErrato{"LegaleRipetuta", {"--legale", "si", "--legale", "no"}, "almanacco-cli: --legale ripetuta"},
        CasoErrato{"LegaleRipetutaUguale", {"--legale=no", "--legale=no"}, "almanacco-cli: --legale ripetuta"},
        // Degrees and minutes, each on its own.
        CasoErrato{"GradiLatOltre90", {"--lat", "91:00N"}},
        CasoErrato{"PrimiLatOltre59", {"--lat", "45:60N"}},
        CasoErrato{"LatSenzaPrimi", {"--lat", "45N"}},
        CasoErrato{"LatConSegno", {"--lat", "-45:00"}},
        CasoErrato{"LatDiMilleCifre", {"--lat", std::string(1000, '9') + ":00"}},
        CasoErrato{"GradiLonOltre180", {"--lon", "181:00E"}},
        CasoErrato{"LonW", {"--lon", "9:15W"}},
        // The whole angle: degrees at their bound leave no room for minutes.
        CasoErrato{"LatOltreIlPolo", {"--lat", "90:59N"},
                   "almanacco-cli: latitudine non valida: \"90:59N\": l'angolo supera 90:00 "
                   "(attesa G:P seguita da N o S)"},
        CasoErrato{"LatOltreIlPoloSud", {"--lat", "90:01S"},
                   "almanacco-cli: latitudine non valida: \"90:01S\": l'angolo supera 90:00 "
                   "(attesa G:P seguita da N o S)"},
        CasoErrato{"LonOltreLAntimeridiano", {"--lon", "180:59E", "--fuso", "12"},
                   "almanacco-cli: longitudine non valida: \"180:59E\": l'angolo supera 180:00 "
                   "(attesa G:P seguita da E o O)"},
        CasoErrato{"LonOltreLAntimeridianoOvest", {"--lon=180:01O", "--fuso=-12"},
                   "almanacco-cli: longitudine non valida: \"180:01O\": l'angolo supera 180:00 "
                   "(attesa G:P seguita da E o O)"},
        // The zone: one sign at most, then digits only.
        CasoErrato{"FusoOltre12", {"--fuso", "13"}},
        CasoErrato{"FusoDecimale", {"--fuso", "1.5"}},
        CasoErrato{"FusoVuoto", {"--fuso", ""}},
        CasoErrato{"FusoPiuMeno", {"--fuso", "+-1"},
                   "almanacco-cli: fuso orario non valido: \"+-1\" (atteso un numero intero di ore da -12 a 12)"},
        CasoErrato{"FusoMenoPiu", {"--fuso", "-+1"},
                   "almanacco-cli: fuso orario non valido: \"-+1\" (atteso un numero intero di ore da -12 a 12)"},
        CasoErrato{"FusoDuePiu", {"--fuso", "++1"}},
        CasoErrato{"FusoSoloSegno", {"--fuso", "+"}},
        CasoErrato{"FusoConBlank", {"--fuso", " 1"}},
        CasoErrato{"FusoPiuMenoAttaccato", {"--fuso=+-12"}},
        // A town brings its own coordinates and zone.
        CasoErrato{"PaeseELat", {"--paese", "MILANO", "--lat", "45:28N"}},
        CasoErrato{"LonEPaese", {"--lon", "9:11E", "--paese", "MILANO"}},
        CasoErrato{"PaeseEFuso", {"--paese", "MILANO", "--fuso", "1"}},
        CasoErrato{"PaeseBianco", {"--paese", " \t "}},
        CasoErrato{"PaeseSenzaValore", {"--paese"}},
        CasoErrato{"PaeseRipetuto", {"--paese", "MILANO", "--paese", "ROMA"}},
        CasoErrato{"PaeseSconosciuto", {"--paese", "MILANO PIU' A SUD"}},
        // Broken UTF-8: a cut sequence, a lone continuation byte, beyond U+10FFFF.
        CasoErrato{"PaeseUtf8Tronco", {"--paese", "CANT\xC3"}},
        CasoErrato{"PaeseContinuazioneSola", {"--paese", "\x99"}},
        CasoErrato{"PaeseOltreUnicode", {"--paese", "\xF4\x90\x80\x80"}},
        // Control characters quoted back as visible escapes, never raw.
        CasoErrato{"PaeseColorato", {"--paese", "\x1b[31mROSSO"},
                   "almanacco-cli: paese sconosciuto: \"\\e[31mROSSO\" (nessun nome simile nell'elenco dei paesi)"},
        CasoErrato{"DataConTabEACapo", {"--data", "1\t2\n3\x7f\x01"},
                   "almanacco-cli: data non valida: \"1\\t2\\n3\\x7f\\x01\" (attesa GG/MM/AAAA, un giorno esistente)"},
        CasoErrato{"LatConC1", {"--lat", "\xC2\x9b" "31m\r"},
                   "almanacco-cli: latitudine non valida: \"\\u009b31m\\r\": manca \":\" fra gradi e primi (attesa G:P "
                   "seguita da N o S)"},
        CasoErrato{"LonConC1Solo", {"--lon", "\x9b" "31m"},
                   "almanacco-cli: longitudine non valida: \"\\x9b31m\": manca \":\" fra gradi e primi (attesa G:P "
                   "seguita da E o O)"},
        CasoErrato{"OpzioneColorata", {"--\x1b]0;titolo\x07"}, "almanacco-cli: opzione sconosciuta: \"--\\e]0;titolo\\x07\""},
        // Letters beyond ASCII are no control characters: "è" is C3 A8, "‘" E2 80 98.
        CasoErrato{"DataConLettere", {"--data", "\xC3\xA8\xE2\x80\x98"},
                   "almanacco-cli: data non valida: \"\xC3\xA8\xE2\x80\x98\" (attesa GG/MM/AAAA, un giorno esistente)"}),
    [](const ::testing::TestParamInfo<CasoErrato>& caso) { return std::string(caso.param.nome); });

// The bounds themselves are good input.
struct CasoAlLimite {
    const char* nome;
    std::vector<std::string> argomenti;
    // Taking the input does not mean the day can be computed, so the expected status may be
    // esito_giorno_rifiutato as well as esito_ok.
    int stato;
};

void PrintTo(const CasoAlLimite& c, std::ostream* os)
{
    *os << c.nome;
}

class InputAlLimite : public ::testing::TestWithParam<CasoAlLimite> {};

// Tells accepted input from refused input by the output: a refused command line writes nothing
// there, while these runs must print the day even when it is then rejected.
TEST_P(InputAlLimite, Accettato)
{
    const CasoAlLimite& c = GetParam();
    std::vector<std::string> argomenti = c.argomenti;
    // Added to each case, so the table must not give --data, which may not be repeated, nor
    // --anno, which excludes it. On 21 June the north pole has continuous day and the south pole
    // continuous night, so neither has a sunrise or sunset.
    argomenti.insert(argomenti.end(), {"--data", "21/06/2003"});
    const Uscita u = esegui(argomenti);
    EXPECT_EQ(u.stato, c.stato) << u.err;
    // Eleven characters are the ten of the date and its newline. On an empty output substr returns
    // an empty string, so the check fails without throwing.
    EXPECT_EQ(u.out.substr(0, 11), "21/06/2003\n");
}

// These are the accepted neighbours of the refusals above: 90:00N passes where 90:01S does not,
// and 180:00O where 180:01O does not. Longitudes at the antimeridian come with the zone 12 or -12
// that belongs to them, and those at 0:00E with zone 0. A sign before a zero is accepted too,
// since the rule asks for one sign at most and then digits.
INSTANTIATE_TEST_SUITE_P(
    Opzioni, InputAlLimite,
    ::testing::Values(
        // At a pole the Sun does not set in June: a refused day, not bad input.
        CasoAlLimite{"PoloNord", {"--lat", "90:00N"}, esito_giorno_rifiutato},
        CasoAlLimite{"PoloSud", {"--lat", "90:00S"}, esito_giorno_rifiutato},
        CasoAlLimite{"PrimiSenzaGradi", {"--lat", "0:59S"}, esito_ok},
        CasoAlLimite{"Antimeridiano", {"--lon", "180:00E", "--fuso", "12"}, esito_ok},
        CasoAlLimite{"AntimeridianoOvest", {"--lon", "180:00O", "--fuso", "-12"}, esito_ok},
        CasoAlLimite{"QuasiAntimeridiano", {"--lon", "179:59E", "--fuso", "+12"}, esito_ok},
        CasoAlLimite{"FusoMenoZero", {"--lon", "0:00E", "--fuso", "-0"}, esito_ok},
        CasoAlLimite{"FusoPiuZero", {"--lon", "0:00E", "--fuso=+0"}, esito_ok}),
    [](const ::testing::TestParamInfo<CasoAlLimite>& caso) {
        // The name becomes part of the test's full name, so it may hold only ASCII letters, digits
        // and underscores and must be unique within its table.
        return std::string(caso.param.nome);
    });

// An unknown name of any length is refused with the names close to it; a name
// far longer than any listed one (24 characters at most) has none.
struct CasoNomeLungo {
    const char* nome;
    // Must hold valid UTF-8 without control characters: the test expects it back unchanged,
    // whereas control characters are quoted as escapes.
    std::string scritto;
    std::string suggerimento;  // the message's tail after the quoted name
};

void PrintTo(const CasoNomeLungo& c, std::ostream* os)
{
    *os << c.nome;
}

class PaeseSconosciutoLungo : public ::testing::TestWithParam<CasoNomeLungo> {};

// Compares the whole of standard error, so the name must come back at full length, however long,
// followed by the suggestion and a single newline.
TEST_P(PaeseSconosciutoLungo, RifiutatoConINomiVicini)
{
    const CasoNomeLungo& c = GetParam();
    const Uscita u = esegui({"--paese", c.scritto});
    EXPECT_EQ(u.stato, esito_input_errato);
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err, "almanacco-cli: paese sconosciuto: \"" + c.scritto + "\"" + c.suggerimento + "\n");
}

// Repeats whole strings, which the std::string count constructor cannot do: it takes a single
// char, while an accented letter is two bytes in UTF-8 and "milano" is six letters. Zero
// repetitions give an empty string.
std::string ripeti(const std::string& pezzo, size_t volte)
{
    std::string s;
    for (size_t k = 0; k < volte; ++k)
        s += pezzo;
    return s;
}

// The tail expected when no listed name is close enough; it takes the place of the "forse"
// suggestion.
const std::string nessuno = " (nessun nome simile nell'elenco dei paesi)";

// "abbadia san salvatore" has 21 characters, so nine more make 30 and twelve make 33. The typed
// name is in lower case and the listed one in capitals, yet only the added letters count as
// errors. The accented case is 2000 letters but 4000 bytes. In the last case 131000 / 6 is integer
// division: 21833 repetitions, or 130998 letters, and "milano" inside the text must not bring up a
// suggestion.
INSTANTIATE_TEST_SUITE_P(
    Nomi, PaeseSconosciutoLungo,
    ::testing::Values(
        // Nine typing errors in thirty characters are within reach, twelve in
        // thirty-three are not.
        CasoNomeLungo{"NoveLettereInPiu", "abbadia san salvatore" + ripeti("x", 9), "; forse \"ABBADIA SAN SALVATORE\"?"},
        CasoNomeLungo{"DodiciLettereInPiu", "abbadia san salvatore" + ripeti("x", 12), nessuno},
        CasoNomeLungo{"DuemilaLettere", ripeti("x", 2000), nessuno},
        CasoNomeLungo{"DuemilaLettereAccentate", ripeti("\u00E0", 2000), nessuno},
        CasoNomeLungo{"CentotrentunomilaLettere", ripeti("milano", 131000 / 6), nessuno}),
    [](const ::testing::TestParamInfo<CasoNomeLungo>& caso) { return std::string(caso.param.nome); });

}  // namespace
