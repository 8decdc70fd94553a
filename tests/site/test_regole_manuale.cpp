/*
 * Checks the rules of the manual entry panel as plain functions working on one StatoManuale
 * record. A change of text goes through cambia_testo, which stores the verdict on a coordinate box
 * in its flag; conferma_manuale later reads the texts again, but judges the coordinates by those
 * flags and the zone by its text. A confirmation test must therefore set the flags itself or call
 * cambia_testo first, otherwise they keep their initial true. suggerimento_conferma words the same
 * state as a hint, and annulla_manuale brings back the default site. In the tables of cases, nome
 * becomes part of the test's name, so it has to be unique within its table and made of characters
 * that GoogleTest accepts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "regole_manuale.h"

using namespace almanacco;

namespace almanacco {

// Readable failures for the types under test.
void PrintTo(const Messaggio& m, std::ostream* os)
{
    *os << "{\"" << m.testo << "\", title \"" << m.titolo << "\", icon " << static_cast<int>(m.icona) << "}";
}

// Prints a box by its control name, counting the enumerators from 0: value 0 gives Text1, value 4
// gives Text5. It lives in the namespace of the type because GoogleTest finds PrintTo through
// argument-dependent lookup.
void PrintTo(Casella c, std::ostream* os)
{
    *os << "Text" << static_cast<int>(c) + 1;
}

}  // namespace almanacco

namespace {

const std::string enorme(400, '9');  // pasted: far beyond a double, let alone 16 bits

// The panel's record as start-up leaves it: default site, every flag true.
StatoManuale stato_iniziale() { return StatoManuale{}; }

// The four validity flags as a row of cases gives them.
template <class Caso>
void imposta_flag(StatoManuale& s, const Caso& c)
{
    // The template asks only for these four member names, which lets CasoRifiuto and
    // CasoSuggerimento share it without a common base.
    s.ok_gradi_lat = c.ok_gradi_lat;
    s.ok_primi_lat = c.ok_primi_lat;
    s.ok_gradi_long = c.ok_gradi_long;
    s.ok_primi_long = c.ok_primi_long;
}

// Gives access to the flag of a coordinate box so that tests can loop over the boxes. The pointer
// leads into s and is valid only while s lives. Text5 and Text6 have no flag and yield null, so
// the result may be dereferenced directly only for the boxes listed in coordinate.
bool* flag(StatoManuale& s, Casella c)
{
    switch (c) {
    case Casella::Text1: return &s.ok_gradi_lat;
    case Casella::Text2: return &s.ok_primi_lat;
    case Casella::Text3: return &s.ok_gradi_long;
    case Casella::Text4: return &s.ok_primi_long;
    default: return nullptr;
    }
}

const Casella coordinate[] = {Casella::Text1, Casella::Text2, Casella::Text3, Casella::Text4};

}  // namespace

// ---- Key filters -------------------------------------------------------------

struct CasoTasti {
    const char* nome;
    std::vector<Casella> caselle;
    // Character codes that every box in caselle must let through: 8 is backspace, 48 to 57 are the
    // digits.
    std::vector<int> passano;
    // Codes that every box in caselle must refuse; the name box has none, so its second loop does
    // nothing.
    std::vector<int> scartati;
};

class FiltroTasti : public ::testing::TestWithParam<CasoTasti> {};

// Crosses each box of a row with each code. The coordinate row thus makes 4 x 4 accepted and 4 x
// 16 refused combinations.
TEST_P(FiltroTasti, PassanoSoloICodiciPrevisti)
{
    const auto& c = GetParam();
    for (Casella casella : c.caselle) {
        for (int codice : c.passano)
            EXPECT_TRUE(tasto_accettato(casella, codice)) << ::testing::PrintToString(casella) << " code " << codice;
        // For the coordinate boxes the refused codes include 47 and 58, the two neighbours of the
        // digits, which catches a range that is one too wide. In the zone box these two, slash and
        // colon, are accepted, and the gaps are probed with 42, 44, 46 and 59.
        for (int codice : c.scartati)
            EXPECT_FALSE(tasto_accettato(casella, codice)) << ::testing::PrintToString(casella) << " code " << codice;
    }
}

// 3, 22, 24: the copy, paste and cut shortcuts; 46 ".", 32 blank, 65 "A".
INSTANTIATE_TEST_SUITE_P(
    Caselle, FiltroTasti,
    ::testing::Values(
        CasoTasti{"Coordinate",
                  {Casella::Text1, Casella::Text2, Casella::Text3, Casella::Text4},
                  {8, 48, 53, 57},
                  {0, 3, 22, 24, 32, 43, 45, 46, 47, 58, 65, 97, 127, 176, 224, 0x20AC}},
        CasoTasti{"Fuso", {Casella::Text5}, {8, 43, 45, 47, 48, 53, 57, 58}, {0, 3, 22, 24, 32, 42, 44, 46, 59, 65, 127}},
        CasoTasti{"Nome", {Casella::Text6}, {0, 3, 8, 22, 24, 32, 39, 45, 46, 65, 97, 236, 0x20AC}, {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---- Change checks of the coordinate boxes ------------------------------------

struct CasoCoordinata {
    const char* nome;
    Casella casella;
    std::string testo;
    // Expected value of the box's own flag after the change; the error colour is its opposite.
    bool valido;
    std::optional<Messaggio> messaggio;
    // Expected status line. No value means that the change leaves the line alone, which is not the
    // same as writing an empty text. Only degrees beyond their limit write one here; wrong minutes
    // and texts that are no number give a message alone.
    std::optional<std::string> stato;
};

// Messages are compared character by character, blanks and spelling included, so a change of
// wording in the rules has to be repeated here.
const Messaggio msg_lat{
    " il valore della latitudine non e' previsto ( UGUALE O SUPERIORE    AL circolo polare) al di sopra del quale il "
    "sole sorge e tramonta ogni sei mesi",
    "CONTROLLO SULLA LATITUDINE", Icona::domanda};
// Shared by Text2 and Text4, as both minute boxes have the same limit and the same wording.
const Messaggio msg_primi{"i primi sono errari  ( > 59 )", " Errore", Icona::domanda};
const Messaggio msg_long{" la longittudine e' errata.......", "LOBGITUDINE", Icona::critica};
// Texts that are no number of the box (pasted: the keys would not pass).
const Messaggio msg_lat_cifre{" la latitudine si scrive in gradi interi, con le sole cifre ( da 0 a 90 )",
                              "CONTROLLO SULLA LATITUDINE", Icona::domanda};
const Messaggio msg_primi_cifre{" i primi si scrivono con le sole cifre ( da 0 a 59 )", " Errore",
                                Icona::domanda};
const Messaggio msg_long_cifre{" la longitudine si scrive in gradi interi, con le sole cifre ( da 0 a 180 )",
                               "CONTROLLO SULLA LONGITUDINE", Icona::critica};
const std::string stato_lat = " ERRORE   latitudine > 90 gradi ......";
const std::string stato_long = " ERRORE  la longitudine supera 180 gradi ........correggere prego ";

class ControlloCoordinata : public ::testing::TestWithParam<CasoCoordinata> {};

TEST_P(ControlloCoordinata, DecideFlagMessaggioEColore)
{
    const auto& c = GetParam();
    // Every flag starts opposite to the expected outcome: only the box's own may change.
    StatoManuale s = stato_iniziale();
    // A valid text must raise its flag from false and a refused one must lower it from true, so a
    // check that never writes the flag cannot pass.
    for (Casella altra : coordinate)
        *flag(s, altra) = !c.valido;

    const EsitoCambio e = cambia_testo(s, c.casella, c.testo);

    // With "91" in Text1 all four flags start true; afterwards Text1 must be false and the other
    // three still true.
    for (Casella altra : coordinate)
        EXPECT_EQ(*flag(s, altra), altra == c.casella ? c.valido : !c.valido) << ::testing::PrintToString(altra);
    EXPECT_EQ(e.errore, !c.valido);
    EXPECT_EQ(e.messaggio, c.messaggio);
    EXPECT_EQ(e.stato, c.stato);
    // A coordinate box does not ask for the focus back, even when refused; the zone box does.
    EXPECT_FALSE(e.fuoco);
    EXPECT_EQ(s.sito.meridiano_fuso, meridiano_predefinito);
}

// The limits are inclusive: 90, 59 and 180 pass, 91, 60 and 181 do not. An empty box is valid
// here, because emptiness is judged only at confirmation. Any character other than 0 to 9 gives
// the digits message even where the leading number is too large, as in "95abc", and a sign, a
// blank, a line break or a digit of another script counts as such a character. The 400-digit text
// consists of digits alone, so it is reported as beyond the limit.
INSTANTIATE_TEST_SUITE_P(
    Caselle, ControlloCoordinata,
    ::testing::Values(
        CasoCoordinata{"GradiLatAlLimite", Casella::Text1, "90", true, {}, {}},
        CasoCoordinata{"GradiLatOltre", Casella::Text1, "91", false, msg_lat, stato_lat},
        CasoCoordinata{"GradiLatVuota", Casella::Text1, "", true, {}, {}},
        CasoCoordinata{"GradiLatIncollato95abc", Casella::Text1, "95abc", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollato12abc", Casella::Text1, "12abc", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollatoabc", Casella::Text1, "abc", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollataFrazione", Casella::Text1, "45.5", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollatoNegativo", Casella::Text1, "-95", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollatoMenoZero", Casella::Text1, "-0", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollatoConBlanco", Casella::Text1, " 45", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatIncollatoConCifraAraba", Casella::Text1, "\u0663", false, msg_lat_cifre, {}},
        CasoCoordinata{"GradiLatEnorme", Casella::Text1, enorme, false, msg_lat, stato_lat},
        CasoCoordinata{"PrimiLatAlLimite", Casella::Text2, "59", true, {}, {}},
        CasoCoordinata{"PrimiLatOltre", Casella::Text2, "60", false, msg_primi, {}},
        CasoCoordinata{"PrimiLatVuota", Casella::Text2, "", true, {}, {}},
        CasoCoordinata{"PrimiLatIncollatoPiu", Casella::Text2, "+5", false, msg_primi_cifre, {}},
        CasoCoordinata{"GradiLongAlLimite", Casella::Text3, "180", true, {}, {}},
        CasoCoordinata{"GradiLongOltre", Casella::Text3, "181", false, msg_long, stato_long},
        CasoCoordinata{"GradiLongEnorme", Casella::Text3, enorme, false, msg_long, stato_long},
        CasoCoordinata{"GradiLongIncollatoNegativo", Casella::Text3, "-95", false, msg_long_cifre, {}},
        CasoCoordinata{"PrimiLongAlLimite", Casella::Text4, "59", true, {}, {}},
        CasoCoordinata{"PrimiLongOltre", Casella::Text4, "60", false, msg_primi, {}},
        CasoCoordinata{"PrimiLongIncollato95abc", Casella::Text4, "95abc", false, msg_primi_cifre, {}},
        CasoCoordinata{"PrimiLongIncollatoACapo", Casella::Text4, "7\n", false, msg_primi_cifre, {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Plays typing 9, then 5, then deleting the 5. Each change is judged on the whole text as it
// stands, so an earlier refusal leaves no trace once the text is valid again.
TEST(ControlloCoordinata, CancellareLaCifraInPiuRendeValidaLaCasella)
{
    StatoManuale s = stato_iniziale();
    EXPECT_FALSE(cambia_testo(s, Casella::Text1, "9").errore);
    EXPECT_TRUE(s.ok_gradi_lat);
    EXPECT_TRUE(cambia_testo(s, Casella::Text1, "95").errore);
    EXPECT_FALSE(s.ok_gradi_lat);
    const EsitoCambio e = cambia_testo(s, Casella::Text1, "9");
    EXPECT_TRUE(s.ok_gradi_lat);
    EXPECT_FALSE(e.errore);
    EXPECT_EQ(e.messaggio, std::nullopt);
}

// The name box has no validity flag and no message. Only the exact empty text counts as missing: a
// single blank is already a name.
TEST(ControlloNome, SoloIlNomeVuotoScriveLaRigaDiStato)
{
    StatoManuale s = stato_iniziale();
    // Lowered beforehand so that a change of name which reset the flags to true would be noticed
    // below.
    s.ok_gradi_lat = false;
    const StatoManuale prima = s;
    EXPECT_EQ(cambia_testo(s, Casella::Text6, "").stato, " nessu nome di localita' e stato digitato");
    for (const char* nome : {" ", "Roma", "95"}) {
        const EsitoCambio e = cambia_testo(s, Casella::Text6, nome);
        EXPECT_EQ(e.stato, std::nullopt) << nome;
        EXPECT_EQ(e.messaggio, std::nullopt) << nome;
        EXPECT_FALSE(e.errore) << nome;
    }
    EXPECT_EQ(s.ok_gradi_lat, prima.ok_gradi_lat);
    EXPECT_EQ(s.sito.meridiano_fuso, prima.sito.meridiano_fuso);
}

// ---- The zone rule and the zone box -------------------------------------------

struct CasoFuso {
    const char* nome;
    std::string testo;
    // Meridian of the zone in degrees, 15 for each hour: "+1" gives 15 and "-12" gives -180. A
    // refused text gives fuso_non_valido instead.
    double meridiano;
    bool rifiutato;           // message, focus and error colour at the change
    bool non_numero = false;  // ... with the message of a text that is no zone
};

const char* const fuso_non_numero =
    " il fuso orario si scrive in ore intere, con le sole cifre e il segno + o - ( da -12 a +12 )";

class Fuso : public ::testing::TestWithParam<CasoFuso> {};

// Runs the same text through the bare rule and through the box's change check, which must agree on
// the meridian.
TEST_P(Fuso, RegolaEControlloDelCambio)
{
    const auto& c = GetParam();
    EXPECT_EQ(regola_fuso(c.testo), c.meridiano);

    StatoManuale s = stato_iniziale();
    // Not a multiple of 15, so for an accepted text the comparison below shows whether the change
    // really wrote the meridian, including the 0 of an empty box.
    s.sito.meridiano_fuso = -1;
    const EsitoCambio e = cambia_testo(s, Casella::Text5, c.testo);
    EXPECT_EQ(s.sito.meridiano_fuso, c.meridiano);
    EXPECT_EQ(e.errore, c.rifiutato);
    EXPECT_EQ(e.fuoco, c.rifiutato);
    // The explicit std::optional gives both branches of the conditional a common type; a bare
    // Messaggio and std::nullopt have none. Zone messages carry no title and no icon.
    EXPECT_EQ(e.messaggio, c.rifiutato ? std::optional(Messaggio{c.non_numero ? fuso_non_numero : "errore nel fuso oraririo",
                                                                 "", Icona::nessuna})
                                       : std::nullopt);
    EXPECT_EQ(e.stato, std::nullopt);
    // The zone has no flag of its own: a refusal is remembered only as fuso_non_valido in the
    // meridian, and the coordinate flags stay as they were.
    EXPECT_TRUE(s.ok_gradi_lat && s.ok_primi_lat && s.ok_gradi_long && s.ok_primi_long);
}

// Whole hours from -12 to +12 are accepted, and an empty text or a lone sign counts as 0. A colon
// or slash ends the number, so "5:30" is 5 x 15 = 75 and "3/4" is 3 x 15 = 45. Numbers out of
// range and texts that are no zone are both refused, but with different messages. The last row
// multiplies to 13, yet its decimal point makes it a text that is no zone.
INSTANTIATE_TEST_SUITE_P(
    Testi, Fuso,
    ::testing::Values(CasoFuso{"Vuoto", "", 0, false}, CasoFuso{"PiuUno", "+1", 15, false},
                      CasoFuso{"SoloSegno", "-", 0, false}, CasoFuso{"MenoCinque", "-5", -75, false},
                      CasoFuso{"Dodici", "12", 180, false}, CasoFuso{"MenoDodici", "-12", -180, false},
                      CasoFuso{"Tredici", "13", fuso_non_valido, true}, CasoFuso{"Venti", "20", fuso_non_valido, true},
                      CasoFuso{"MenoTredici", "-13", fuso_non_valido, true},
                      CasoFuso{"CinqueEMezzo", "5:30", 75, false}, CasoFuso{"Barra", "3/4", 45, false},
                      CasoFuso{"Enorme", enorme, fuso_non_valido, true},
                      CasoFuso{"EnormeNegativo", "-" + enorme, fuso_non_valido, true},
                      // Pasted texts that no keys of the box could type.
                      CasoFuso{"Lettere", "abc", fuso_non_valido, true, true},
                      CasoFuso{"CifraPoiLettere", "1abc", fuso_non_valido, true, true},
                      CasoFuso{"Blanco", " 1", fuso_non_valido, true, true},
                      CasoFuso{"FrazioneCheFaTredici", "0.8666666666666667", fuso_non_valido, true, true}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---- Opening, confirmation and cancel ----------------------------------------

TEST(Apertura, ModoManuale)
{
    // Opening the panel only switches the mode on. A flag left false by an earlier visit and the
    // current site both survive it.
    StatoManuale s = stato_iniziale();
    s.ok_primi_lat = false;
    apri_manuale(s);
    EXPECT_TRUE(s.modo_manuale);
    EXPECT_FALSE(s.ok_primi_lat);
    EXPECT_EQ(s.sito.sito_lat, lat_predefinita);
}

struct CasoSito {
    const char* nome;
    // In box order: degrees and minutes of latitude, degrees and minutes of longitude, zone, then
    // the two hemisphere choices.
    TestiPannello testi;
    // Degrees, minutes and seconds, each with its own sign: 33 52 south is {-33, -52, 0}. The sign
    // on the minutes is what keeps the hemisphere when the degrees are 0.
    Sessagesimale lat, lon;
    double meridiano;
};

class ConfermaValida : public ::testing::TestWithParam<CasoSito> {};

TEST_P(ConfermaValida, ScriveSitoEFuso)
{
    const auto& c = GetParam();
    StatoManuale s = stato_iniziale();
    // Raised as if an earlier confirmation had found the degrees empty; a valid confirmation has
    // to lower it again.
    s.coord_vuote = true;
    s.sito.meridiano_fuso = fuso_non_valido;  // a refused zone before: the confirmation re-reads Text5

    const EsitoConferma e = conferma_manuale(s, c.testi);

    // The outcome calcola comes without message, status line or focus, so the caller has nothing
    // to show before calculating.
    EXPECT_EQ(e.tipo, EsitoConferma::Tipo::calcola);
    EXPECT_EQ(e.messaggio, std::nullopt);
    EXPECT_EQ(e.stato, std::nullopt);
    EXPECT_EQ(e.fuoco, std::nullopt);
    EXPECT_EQ(s.sito.sito_lat, c.lat);
    EXPECT_EQ(s.sito.sito_long, c.lon);
    EXPECT_EQ(s.sito.meridiano_fuso, c.meridiano);
    EXPECT_TRUE(s.modo_manuale);
    EXPECT_FALSE(s.coord_vuote);
}

// One filled degree box is enough to go on, and the boxes left empty convert to 0. A blank is not
// empty, but converts to 0 as well. Minutes take the hemisphere's sign even without degrees: ""
// and "30" west give {0, -30, 0}. These texts never pass through cambia_testo, so the flags stay
// true and "2.5" is converted rather than refused: 2.5 becomes 2, 3.5 becomes 4, -2.5 becomes -2
// and -0.5 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Siti, ConfermaValida,
    ::testing::Values(
        CasoSito{"SantiagoSudOvest", {"33", "52", "70", "40", "-4", NordSud::sud, EstOvest::ovest}, {-33, -52, 0}, {-70, -40, 0}, -60},
        CasoSito{"NordEst", {"45", "24", "9", "15", "+1", NordSud::nord, EstOvest::est}, {45, 24, 0}, {9, 15, 0}, 15},
        CasoSito{"SoloLongitudine", {"", "", "12", "", "1", NordSud::nord, EstOvest::est}, {0, 0, 0}, {12, 0, 0}, 15},
        CasoSito{"SoloLatitudineOvest", {"10", "", "", "30", "", NordSud::nord, EstOvest::ovest}, {10, 0, 0}, {0, -30, 0}, 0},
        CasoSito{"BlancoNonEVuoto", {" ", "", "", "", "0", NordSud::nord, EstOvest::est}, {0, 0, 0}, {0, 0, 0}, 0},
        // Fractions come only from pasted text: halves go to the even neighbour,
        // and the south/west sign is applied before rounding.
        CasoSito{"MetaAlPari", {"2.5", "3.5", "2.5", "0.5", "1", NordSud::nord, EstOvest::ovest}, {2, 4, 0}, {-2, 0, 0}, 15}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Conferma, GradiVuotiFermanoPrimaDelleProve)
{
    StatoManuale s = stato_iniziale();
    s.ok_gradi_lat = s.ok_primi_lat = false;  // even invalid boxes: the empty test comes first
    // Recognisable values: any write of the site would at least turn the seconds, 3 and 6, into 0.
    s.sito.sito_lat = {1, 2, 3};
    s.sito.sito_long = {4, 5, 6};

    // The minutes are filled on purpose: only the two degree boxes decide whether the coordinates
    // count as empty.
    const EsitoConferma e = conferma_manuale(s, {"", "30", "", "20", "2", NordSud::sud, EstOvest::ovest});

    EXPECT_EQ(e.tipo, EsitoConferma::Tipo::coordinate_vuote);
    EXPECT_EQ(e.messaggio,
              (Messaggio{"Sei sicuro del valore delle coordinate ????", "CONTROLLO COORDINATE", Icona::critica}));
    EXPECT_EQ(e.stato, " Probabile ERRORE  controlla le coordinate  ");
    EXPECT_EQ(e.fuoco, std::nullopt);
    // Remembered in the state, because the hint of the confirm button reads it later.
    EXPECT_TRUE(s.coord_vuote);
    EXPECT_TRUE(s.modo_manuale);
    EXPECT_EQ(s.sito.meridiano_fuso, 30);  // the zone rule runs before the test
    // This outcome leaves the old site in place, unlike a refusal by a flag, which comes after the
    // site has been written.
    EXPECT_EQ(s.sito.sito_lat, (Sessagesimale{1, 2, 3}));
    EXPECT_EQ(s.sito.sito_long, (Sessagesimale{4, 5, 6}));
}

struct CasoRifiuto {
    const char* nome;
    bool ok_gradi_lat, ok_primi_lat, ok_gradi_long, ok_primi_long;
    // Zone text, kept as a plain pointer. enorme.c_str() can be stored here because that string is
    // a constant at namespace scope that outlives the tests.
    const char* fuso;
    const char* messaggio;
    // The box of the first test that fails, which receives the focus; later failures are not
    // reported.
    Casella fuoco;
};

class ConfermaRifiutata : public ::testing::TestWithParam<CasoRifiuto> {};

TEST_P(ConfermaRifiutata, PrimaProvaFallitaNellOrdine)
{
    const auto& c = GetParam();
    StatoManuale s = stato_iniziale();
    imposta_flag(s, c);

    // The coordinate texts are the same valid ones in every row, so the refusals in the first four
    // come from the flags alone. Only the zone is judged anew from its text.
    const EsitoConferma e = conferma_manuale(s, {"33", "52", "70", "40", c.fuso, NordSud::sud, EstOvest::est});

    EXPECT_EQ(e.tipo, EsitoConferma::Tipo::casella_errata);
    EXPECT_EQ(e.messaggio, (Messaggio{c.messaggio, "", Icona::nessuna}));
    EXPECT_EQ(e.stato, std::nullopt);
    EXPECT_EQ(e.fuoco, c.fuoco);
    // The site is written before the tests, refused or not.
    EXPECT_EQ(s.sito.sito_lat, (Sessagesimale{-33, -52, 0}));
    EXPECT_EQ(s.sito.sito_long, (Sessagesimale{70, 40, 0}));
    EXPECT_TRUE(s.modo_manuale);
    EXPECT_FALSE(s.coord_vuote);
}

const char* const msg_fuso = " errore fuso (per L'italia digitare 1 ) o clicca sul bottone \"?\" ";

// Each of the first five rows repairs one more box, which fixes the order of the tests: latitude
// degrees, latitude minutes, longitude degrees, longitude minutes, zone. The zone "20" is wrong in
// all five, but is reported only once the four flags are true. At confirmation every bad zone gets
// the same message, whether out of range or no number.
INSTANTIATE_TEST_SUITE_P(
    Prove, ConfermaRifiutata,
    ::testing::Values(
        CasoRifiuto{"TuttoErrato", false, false, false, false, "20", " errore gradi della latitudine", Casella::Text1},
        CasoRifiuto{"PrimiLat", true, false, false, false, "20", " errore primi latitudine", Casella::Text2},
        CasoRifiuto{"GradiLong", true, true, false, false, "20", " errore gradi longitudine", Casella::Text3},
        CasoRifiuto{"PrimiLong", true, true, true, false, "20", " errore primi longitudine", Casella::Text4},
        CasoRifiuto{"FusoVenti", true, true, true, true, "20", msg_fuso, Casella::Text5},
        CasoRifiuto{"FusoEnorme", true, true, true, true, enorme.c_str(), msg_fuso, Casella::Text5},
        CasoRifiuto{"FusoCheFaTredici", true, true, true, true, "0.8666666666666667", msg_fuso, Casella::Text5}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Conferma, NumeroEnormeSaturaERifiuta)
{
    // A pasted 400-digit number: the change check marks the box, the conversion
    // saturates (sign applied first), and the flag's test refuses.
    StatoManuale s = stato_iniziale();
    // The longitude degrees stay ordinary, so -70 next to the saturated minutes shows that each
    // box is converted on its own.
    const TestiPannello t{enorme, enorme, "70", enorme, "1", NordSud::sud, EstOvest::ovest};
    cambia_testo(s, Casella::Text1, t.text1);
    cambia_testo(s, Casella::Text2, t.text2);
    cambia_testo(s, Casella::Text4, t.text4);

    const EsitoConferma e = conferma_manuale(s, t);

    // With the sign applied first, the huge negative number stops at the lower 16-bit bound,
    // -32768. Saturating first and negating afterwards would give -32767.
    EXPECT_EQ(s.sito.sito_lat, (Sessagesimale{-32768, -32768, 0}));
    EXPECT_EQ(s.sito.sito_long, (Sessagesimale{-70, -32768, 0}));
    EXPECT_EQ(e.tipo, EsitoConferma::Tipo::casella_errata);
    EXPECT_EQ(e.fuoco, Casella::Text1);

    // The flags are still false from the changes above, so this call is refused too; what counts
    // is that the site is written anyway, with the upper bound for a northern latitude.
    conferma_manuale(s, {enorme, "0", "0", "0", "0", NordSud::nord, EstOvest::est});
    EXPECT_EQ(s.sito.sito_lat[0], 32767);
}

// Cancelling resets the stored meridian but not the text in the box. After reopening, the box
// still says "20", and the confirmation must refuse that text instead of accepting the default
// meridian left in the state.
TEST(Conferma, FusoRifiutatoResistaAdAnnullaERiapertura)
{
    StatoManuale s = stato_iniziale();
    apri_manuale(s);
    cambia_testo(s, Casella::Text5, "20");
    s.sito.meridiano_fuso = regola_fuso("20");  // the focus leaves the box
    annulla_manuale(s);
    EXPECT_EQ(s.sito.meridiano_fuso, meridiano_predefinito);
    apri_manuale(s);
    const EsitoConferma e = conferma_manuale(s, {"45", "24", "9", "15", "20", NordSud::nord, EstOvest::est});
    EXPECT_EQ(e.tipo, EsitoConferma::Tipo::casella_errata);
    EXPECT_EQ(e.fuoco, Casella::Text5);
}

// Cancelling restores the site and the zone and leaves manual mode, nothing else.
TEST(Annulla, SitoPredefinitoEModoManualeSpento)
{
    StatoManuale s = stato_iniziale();
    apri_manuale(s);
    conferma_manuale(s, {"33", "52", "70", "40", "20", NordSud::sud, EstOvest::ovest});
    s.ok_primi_long = false;
    // Raised after the confirmation, since that call writes coord_vuote itself.
    s.coord_vuote = true;

    annulla_manuale(s);

    EXPECT_EQ(s.sito.sito_lat, (Sessagesimale{45, 24, 0}));
    EXPECT_EQ(s.sito.sito_long, (Sessagesimale{9, 15, 0}));
    EXPECT_EQ(s.sito.meridiano_fuso, 15);
    EXPECT_FALSE(s.modo_manuale);
    // The flags and coord_vuote describe the texts still in the boxes, so they outlive the cancel.
    EXPECT_FALSE(s.ok_primi_long);
    EXPECT_TRUE(s.coord_vuote);
}

TEST(Didascalia, NomeEDataBreve)
{
    // An empty name leaves two blanks in a row. The date is written day/month/year with two-digit
    // day and month, so 2024, 1, 5 becomes 05/01/2024.
    EXPECT_EQ(didascalia_conferma("", Data{2003, 6, 21}), "almanacco del sole  a  nel giorno 21/06/2003");
    EXPECT_EQ(didascalia_conferma("Santiago", Data{2024, 1, 5}), "almanacco del sole  a Santiago nel giorno 05/01/2024");
}

// ---- Hints -------------------------------------------------------------------

struct CasoSuggerimento {
    const char* nome;
    bool ok_gradi_lat, ok_primi_lat, ok_gradi_long, ok_primi_long, coord_vuote;
    // 15 and 0 are usable meridians; 13 is the value for which a zone error is expected.
    double meridiano;
    const char* localita;
    const char* atteso;
};

class SuggerimentoConferma : public ::testing::TestWithParam<CasoSuggerimento> {};

TEST_P(SuggerimentoConferma, PrimaRigaCheSiApplica)
{
    const auto& c = GetParam();
    // The state is filled in directly, without a confirmation, so combinations can be tried that a
    // single sequence of calls would not easily reach.
    StatoManuale s = stato_iniziale();
    imposta_flag(s, c);
    s.coord_vuote = c.coord_vuote;
    s.sito.meridiano_fuso = c.meridiano;
    EXPECT_EQ(suggerimento_conferma(s, c.localita), c.atteso);
}

// There are two error wordings: this one for the latitude boxes and the longitude degrees, the
// next for the longitude minutes and the zone.
const char* const sugg_effemeridi = " ERRORE nei dati digitati. Le effemridi non sono state calcolate ";
const char* const sugg_almanacco = " ERRORE nei dati digitati. L'almanacco non sono state calcolate ";
const char* const sugg_vuote = "Sei sicuro delle coordinate ...controlla ";

// The flags come first, then coord_vuote, then the zone, and only then the ready text. The rows
// overlap to prove it: GradiLat also has bad longitude minutes, empty coordinates and a bad zone,
// yet gets the first wording, and CoordVuote hides its bad zone. A name of one blank is quoted as
// it is; only an empty one adds the remark in brackets.
INSTANTIATE_TEST_SUITE_P(
    Stati, SuggerimentoConferma,
    ::testing::Values(
        CasoSuggerimento{"GradiLat", false, true, true, false, true, 13, "Roma", sugg_effemeridi},
        CasoSuggerimento{"PrimiLat", true, false, true, true, false, 15, "Roma", sugg_effemeridi},
        CasoSuggerimento{"GradiLong", true, true, false, true, false, 15, "Roma", sugg_effemeridi},
        CasoSuggerimento{"PrimiLong", true, true, true, false, true, 13, "Roma", sugg_almanacco},
        CasoSuggerimento{"CoordVuote", true, true, true, true, true, 13, "Roma", sugg_vuote},
        CasoSuggerimento{"Fuso", true, true, true, true, false, 13, "Roma", sugg_almanacco},
        CasoSuggerimento{"Pronto", true, true, true, true, false, 15, "Roma",
                         " Clicca per calcolare l'almanacco nella localita' Roma"},
        CasoSuggerimento{"ProntoFusoZero", true, true, true, true, false, 0, " ",
                         " Clicca per calcolare l'almanacco nella localita'  "},
        CasoSuggerimento{"ProntoSenzaNome", true, true, true, true, false, 15, "",
                         " Clicca per calcolare l'almanacco nella localita'  (non e' stato digitato la localita')"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(SuggerimentoConferma, CoordinateVuoteFinoAllaProssimaConferma)
{
    StatoManuale s = stato_iniziale();
    conferma_manuale(s, {"", "", "", "", "1", NordSud::nord, EstOvest::est});
    // Filling all four boxes with valid numbers is not enough: cambia_testo does not touch
    // coord_vuote, so the warning stays until the next confirmation finds a degree box filled.
    for (Casella c : coordinate)
        cambia_testo(s, c, "10");
    EXPECT_EQ(suggerimento_conferma(s, "Roma"), sugg_vuote);
    conferma_manuale(s, {"10", "10", "10", "10", "1", NordSud::nord, EstOvest::est});
    EXPECT_EQ(suggerimento_conferma(s, "Roma"), " Clicca per calcolare l'almanacco nella localita' Roma");
}

// Fixed hints are looked up by control name. A hint can exist and be empty, as for Fraseleziona,
// which is different from having none.
TEST(Suggerimenti, TestiFissiDelPannello)
{
    struct {
        const char* controllo;
        const char* testo;
    } casi[] = {
        {"Fraseleziona", ""},
        {"Label16", " digita il nome della localita' "},
        {"Text6", " Digitare il nome della localita' prescelta"},
        {"Label13", "Latitudine = angolo al centro della terra fra l'equatore ed il parallelo passante per punto scelto "},
        {"Text1", "Latitudine in gradi sessagesimali "},
        {"Text2", " primi   valori da 0 a 59 )"},
        {"Label17", " clicca per cambiare  da Nord a Sud oppure da Sud a Nord"},
        {"Label14", "Longitudine = angolo formato fra il piano del meridiano di Greenweck ed il meridiano passante per "
                    "il punto scelto "},
        {"Text3", " la longitudine deve essere riferita al meridiano di Greenweck "},
        {"Text4", " primi  da 0 a 59 "},
        {"Label18", " clicca per eseguire la corretta impostazione "},
        {"Label15", "Senza il corretto valore del fuso orario l'almanacco NON sono esatte,per conoscerlo clicca sul "
                    "bottone  \"?\""},
        {"Text5", " digitare il corretto valore del fuso orario dalla localita scelta, per informazioni cliccare sul "
                  "bottone  \"?\""},
        {"Label19", " Cliccare per cambiare l'opzione  Orario Legale  ( Si/No )"},
        {"Label20", " Cliccare per cambiare l'opzione  Orario  ( Si orario legale attivato,  No orario legale "
                    "disattivato (orario invernale) )"},
        {"Command4", " Visualizza la mappa mondiale dei fusi orari"},
        {"Command2", "annullo inserimento dei dati e l'almanacco di riferiscono a Ver Oderud Avivovuv (localita' "
                     "dell'autore)"},
    };
    // The expected text is wrapped as an optional string_view, so contents are compared rather
    // than pointers and a missing hint differs from an empty one.
    for (const auto& c : casi)
        EXPECT_EQ(suggerimento(c.controllo), std::optional<std::string_view>(c.testo)) << c.controllo;
    // The lookup is exact, including case: "text1" finds nothing although "Text1" has a hint, and
    // an empty name finds nothing either.
    for (const char* senza : {"Command1", "Calendar1", "fra_paesi", "Command5", "Label8", "text1", ""})
        EXPECT_EQ(suggerimento(senza), std::nullopt) << senza;
}
