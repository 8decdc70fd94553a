/*
 * Compares a day's twilights with the rows of a reference table, then tests what goes with them:
 * blue and golden hours, events in time order, cardinal points, the noon shadow, the day's curve,
 * clock times and the words for polar cases. The table text goes through righe_tabella and
 * testa_riga into RigaCrepuscoli values, which googletest takes as parameters while it registers
 * the suites, before the tests run. The computed side comes mostly from giorno_sole, with
 * posizione_sole as a second route to the Sun's altitude. Times are decimal hours of the site's
 * standard time, counted from the midnight of the date, until orologio_giorno turns them into a
 * date and a clock reading. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crepuscoli.h"
#include "legale.h"
#include "orario.h"
#include "righe_di_riferimento.h"

namespace almanacco {
// Declared in almanacco itself: inside the unnamed namespace below, the name would get internal
// linkage and need a definition in this same translation unit.
std::string_view testo_crepuscoli();  // tests/dati/crepuscoli.tsv, embedded
}

using namespace almanacco;

namespace {

using namespace almanacco::riferimento;

// One row of the table, already parsed. It owns its strings, so it can be copied into the test
// parameters without depending on the table text. An empty optional stands for a "-" in the table,
// an event that does not happen that day.
struct RigaCrepuscoli {
    std::string nome;
    Data data;
    LuogoPreciso luogo;
    // The darkest and the brightest level of the day, kept as the table's words and compared with
    // what parola() returns, so a changed word in either place fails the test.
    std::string piu_buio, piu_chiaro;
    // Dawn and dusk by Crepuscolo: civile, nautico, astronomico.
    std::optional<double> inizio[3], fine[3];
    // Degrees. The two azimuths are empty on days without a sunrise or a sunset.
    std::optional<double> azimut_alba, azimut_tramonto, altezza_mezzodi;
};

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RigaCrepuscoli. Without it a failure would print the parameter as raw bytes instead of the row's
// name.
void PrintTo(const RigaCrepuscoli& r, std::ostream* os) { *os << r.nome; }

// Runs during test registration, so a row with a wrong field count or an unreadable date throws
// there, before a test starts, and does not show up as one failed case.
std::vector<RigaCrepuscoli> righe_crepuscoli()
{
    std::vector<RigaCrepuscoli> righe;
    // 16 fields: the 5 that testa_riga reads, 2 words, 6 twilight times and 3 angles. A new column
    // changes this count and the indices below together.
    for (const auto& c : righe_tabella(testo_crepuscoli(), 16)) {
        const TestaRiga t = testa_riga(c);
        RigaCrepuscoli r;
        r.nome = t.nome;
        r.data = t.data;
        r.luogo = t.luogo;
        r.piu_buio = c[5];
        r.piu_chiaro = c[6];
        // The columns follow the day from the astronomical dawn to the astronomical dusk, while
        // the arrays are indexed by Crepuscolo with civile at 0. So the dawns fill 2, 1, 0 and the
        // dusks 0, 1, 2; swapping two lines would compare one twilight with another.
        r.inizio[2] = leggi_ore(c[7]);
        r.inizio[1] = leggi_ore(c[8]);
        r.inizio[0] = leggi_ore(c[9]);
        r.fine[0] = leggi_ore(c[10]);
        r.fine[1] = leggi_ore(c[11]);
        r.fine[2] = leggi_ore(c[12]);
        r.azimut_alba = leggi_angolo(c[13]);
        r.azimut_tramonto = leggi_angolo(c[14]);
        r.altezza_mezzodi = leggi_angolo(c[15]);
        righe.push_back(r);
    }
    return righe;
}

// Degrees between two azimuths, 0 to 180.
double fra_azimut(double a, double b)
{
    // The plain difference is wrong across north: 359.95 and 0.05 differ by 359.9, which is over
    // 180, so the result is 360 - 359.9 = 0.1. The fmod first takes out whole turns.
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

class CrepuscoliDiRiferimento : public ::testing::TestWithParam<RigaCrepuscoli> {};

// Computes the row's day from its date and site alone and holds the result against the rest of the
// row.
TEST_P(CrepuscoliDiRiferimento, ilMinutoELaDirezioneDellEffemeride)
{
    const RigaCrepuscoli& r = GetParam();
    const GiornoSole g = giorno_sole(r.data, r.luogo);
    EXPECT_EQ(parola(g.piu_buio), r.piu_buio);
    EXPECT_EQ(parola(g.piu_chiaro), r.piu_chiaro);
    const char* nomi[3] = {"civile", "nautico", "astronomico"};
    for (std::size_t i = 0; i < 3; ++i) {
        // Pairs expected and computed values so that dawn and dusk pass through the same checks.
        const struct {
            const char* verso;
            std::optional<double> atteso, calcolato;
        } passaggi[] = {{"inizio", r.inizio[i], g.crepuscoli[i].salita}, {"fine", r.fine[i], g.crepuscoli[i].discesa}};
        // With the tolerance used below, a dusk at 18:30:29 has the exact minute 1110 and lies 1
        // second from the half minute, so 1109 to 1111 pass. At 18:30:10 it lies 20 seconds away
        // and 1110 alone passes.
        for (const auto& p : passaggi) {
            SCOPED_TRACE(std::string(p.verso) + " " + nomi[i] + ": expected " + hms(p.atteso) + ", computed " +
                         hms(p.calcolato));
            // An ASSERT, because the lines below dereference both values. The first mismatch
            // therefore ends the row, and its later twilights and angles go unchecked.
            ASSERT_EQ(p.calcolato.has_value(), p.atteso.has_value());
            if (!p.atteso)
                continue;
            // Never a time outside the solar day.
            EXPECT_GE(*p.calcolato, g.inizio);
            EXPECT_LE(*p.calcolato, g.fine);
            // As for the precise events: the minute of the exact time rounded,
            // or one either way within 2 seconds of a half minute.
            EXPECT_LE(std::labs(minuti_arrotondati(*p.calcolato) - minuto_esatto(*p.atteso)),
                      minuti_ammessi(*p.atteso));
        }
    }
    // These two must stop the test as well: the computed azimuths are dereferenced below whenever
    // the table has one.
    ASSERT_EQ(g.azimut_alba.has_value(), r.azimut_alba.has_value());
    ASSERT_EQ(g.azimut_tramonto.has_value(), r.azimut_tramonto.has_value());
    if (r.azimut_alba) {
        // fra_azimut and not EXPECT_NEAR, so that directions on either side of north count as
        // close.
        EXPECT_LE(fra_azimut(*g.azimut_alba, *r.azimut_alba), 0.1) << *g.azimut_alba;
    }
    if (r.azimut_tramonto) {
        EXPECT_LE(fra_azimut(*g.azimut_tramonto, *r.azimut_tramonto), 0.1) << *g.azimut_tramonto;
    }
    EXPECT_NEAR(g.altezza_mezzodi, *r.altezza_mezzodi, 0.01);
    // A shadow exists exactly when the noon Sun is above the horizon; at altitude 0 its length, 1
    // / tan(altitude), has no finite value.
    EXPECT_EQ(g.ombra_mezzodi.has_value(), g.altezza_mezzodi > 0);
}

// The row's name becomes part of the test's name, so names in the table must be unique and made of
// letters, digits and underscores; googletest aborts on others.
INSTANTIATE_TEST_SUITE_P(Tabella, CrepuscoliDiRiferimento, ::testing::ValuesIn(righe_crepuscoli()),
                         [](const ::testing::TestParamInfo<RigaCrepuscoli>& caso) { return caso.param.nome; });

// A run of days comes out as each day alone: across a year's end and through
// the weeks where Tromsø's nights turn white.
struct CasoSerie {
    const char* nome;
    Data primo;
    // Counts the first day too: 8 days from 28 December end on 4 January, 15 from 20 April end on
    // 4 May.
    int giorni;
    LuogoPreciso luogo;
};

class SerieCrepuscoli : public ::testing::TestWithParam<CasoSerie> {};

// Guards giorni_sole against carrying something over from one day to the next: its results must
// match those of giorno_sole, called afresh for the same date.
TEST_P(SerieCrepuscoli, comeOgniGiornoDaSolo)
{
    const CasoSerie& c = GetParam();
    const std::vector<GiornoSole> serie = giorni_sole(c.primo, c.giorni, c.luogo);
    // Stops here on a wrong size, since the loop indexes the series up to c.giorni - 1.
    ASSERT_EQ(serie.size(), static_cast<std::size_t>(c.giorni));
    for (int i = 0; i < c.giorni; ++i) {
        const Data d = aggiungi_giorni(c.primo, i);
        SCOPED_TRACE(data_breve(d));
        const GiornoSole solo = giorno_sole(d, c.luogo);
        const GiornoSole& s = serie[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.piu_buio, solo.piu_buio);
        EXPECT_EQ(s.piu_chiaro, solo.piu_chiaro);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(s.crepuscoli[k].salita.has_value(), solo.crepuscoli[k].salita.has_value());
            EXPECT_EQ(s.crepuscoli[k].discesa.has_value(), solo.crepuscoli[k].discesa.has_value());
            // The EXPECTs above do not stop the test, so both values are tested again before being
            // dereferenced.
            if (s.crepuscoli[k].salita && solo.crepuscoli[k].salita) {
                // 1e-6 hours is 3.6 milliseconds: the two routes may differ in the last digits,
                // but not by an amount that shows in a printed minute, except right at a rounding
                // edge.
                EXPECT_NEAR(*s.crepuscoli[k].salita, *solo.crepuscoli[k].salita, 1e-6);
            }
            if (s.crepuscoli[k].discesa && solo.crepuscoli[k].discesa) {
                EXPECT_NEAR(*s.crepuscoli[k].discesa, *solo.crepuscoli[k].discesa, 1e-6);
            }
        }
        // For the stretches the number alone is compared here, not their ends.
        EXPECT_EQ(s.ore_blu.size(), solo.ore_blu.size());
        EXPECT_EQ(s.ore_doro.size(), solo.ore_doro.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Serie, SerieCrepuscoli,
                         ::testing::Values(CasoSerie{"capodanno", {2025, 12, 28}, 8, {45.4, 9.25, 1}},
                                           CasoSerie{"notti_bianche_tromso", {2026, 4, 20}, 15, {69.65, 18.95, 1}}),
                         [](const ::testing::TestParamInfo<CasoSerie>& caso) { return std::string(caso.param.nome); });

// The blue and golden hours: each stretch lies in its band, and its ends that
// are crossings are where the altitude leaves the band.
struct CasoFasce {
    const char* nome;
    Data data;
    LuogoPreciso luogo;
    // An empty list means that the day has no such stretch.
    std::vector<Fascia::Parte> blu, oro;  // the parts of the stretches, in order
};

class FasceDelGiorno : public ::testing::TestWithParam<CasoFasce> {};

// Checks the stretches backwards: it takes the times found and asks posizione_sole for the
// altitude there, with `basso` and `alto` as the band's limits in degrees. An empty list passes
// without a check, so the caller must also compare the list of parts.
void verifica_fasce(const std::vector<Fascia>& fasce, const GiornoSole& g, const CasoFasce& c, double basso,
                    double alto)
{
    for (const Fascia& f : fasce) {
        SCOPED_TRACE(hms(f.inizio) + " - " + hms(f.fine));
        EXPECT_LT(f.inizio, f.fine);
        EXPECT_GE(f.inizio, g.inizio);
        EXPECT_LE(f.fine, g.fine);
        // Samples at 10, 50 and 90 percent of the stretch: 6.0 to 6.5 is read at 6.05, 6.25 and
        // 6.45. The ends are left out because there the altitude sits on the limit and rounding
        // may put it on either side.
        for (double u : {0.1, 0.5, 0.9}) {
            const double h = posizione_sole(c.data, f.inizio + u * (f.fine - f.inizio), c.luogo).altezza;
            EXPECT_GE(h, basso);
            EXPECT_LE(h, alto);
        }
        // A stretch not begun by a crossing holds from the solar day's start.
        EXPECT_EQ(f.inizio_evento, f.inizio != g.inizio);
        // The comparison is exact, so a stretch that runs to the end of the solar day must carry
        // g.fine itself, not a value close to it.
        EXPECT_EQ(f.fine_evento, f.fine != g.fine);
        constexpr double minuto = 1.0 / 60;
        // One minute outside a crossing the Sun must already have left the band, above or below;
        // otherwise the stretch was cut short. Ends set by the solar day are skipped, since the
        // altitude may still be in the band beyond them.
        if (f.inizio_evento) {
            const double h = posizione_sole(c.data, f.inizio - minuto, c.luogo).altezza;
            EXPECT_TRUE(h < basso || h > alto) << h;
        }
        if (f.fine_evento) {
            const double h = posizione_sole(c.data, f.fine + minuto, c.luogo).altezza;
            EXPECT_TRUE(h < basso || h > alto) << h;
        }
    }
}

// Keeps the order of the stretches, so comparing the result checks their number and their sequence
// at once.
std::vector<Fascia::Parte> parti(const std::vector<Fascia>& fasce)
{
    std::vector<Fascia::Parte> v;
    for (const Fascia& f : fasce)
        v.push_back(f.parte);
    return v;
}

// The two bands meet at -4 degrees: blue from -6 to -4, golden from -4 to 6.
TEST_P(FasceDelGiorno, nellaFasciaDAltezza)
{
    const CasoFasce& c = GetParam();
    const GiornoSole g = giorno_sole(c.data, c.luogo);
    {
        // The inner braces end the trace, so "ora blu" is not attached to failures of the golden
        // hours.
        SCOPED_TRACE("ora blu");
        verifica_fasce(g.ore_blu, g, c, -6, -4);
        EXPECT_EQ(parti(g.ore_blu), c.blu);
    }
    {
        SCOPED_TRACE("ora d'oro");
        verifica_fasce(g.ore_doro, g, c, -4, 6);
        EXPECT_EQ(parti(g.ore_doro), c.oro);
    }
}

using P = Fascia::Parte;
// P::intera covers two situations here: a golden stretch around noon with blue hours on both
// sides, and one that fills the whole solar day at the pole. The empty lists are cases of their
// own: the Sun stays above or below the band.
INSTANTIATE_TEST_SUITE_P(
    Fasce, FasceDelGiorno,
    ::testing::Values(CasoFasce{"roma_equinozio", {2024, 3, 20}, {41.9028, 12.4964, 1}, {P::mattino, P::sera}, {P::mattino, P::sera}},
                      CasoFasce{"sydney_inverno", {2026, 6, 21}, {-33.8688, 151.2093, 10}, {P::mattino, P::sera}, {P::mattino, P::sera}},
                      // The Sun climbs to -3 degrees: blue hours either side of a golden noon.
                      CasoFasce{"tromso_mezzo_inverno", {2026, 12, 21}, {69.65, 18.95, 1}, {P::mattino, P::sera}, {P::intera}},
                      // The Sun stays above +3 degrees: golden hours at both ends of the solar day.
                      CasoFasce{"tromso_mezza_estate", {2026, 6, 21}, {69.65, 18.95, 1}, {}, {P::mattino, P::sera}},
                      // About -3.3 degrees all day: one golden hour as long as the day.
                      CasoFasce{"polo_nord_ottobre", {2026, 10, 1}, {90, 0, 0}, {}, {P::intera}},
                      CasoFasce{"polo_sud_inverno", {2026, 6, 21}, {-90, 0, 0}, {}, {}}),
    [](const ::testing::TestParamInfo<CasoFasce>& caso) { return std::string(caso.param.nome); });

// Ties three results of the same day together: the twilights, the stretches and the precise
// sunrise and sunset.
TEST(Crepuscoli, leFasceDiUnGiornoQualunqueSeguonoICrepuscoli)
{
    const LuogoPreciso roma{41.9028, 12.4964, 1};
    const GiornoSole g = giorno_sole({2024, 3, 20}, roma);
    ASSERT_EQ(g.ore_blu.size(), 2u);
    ASSERT_EQ(g.ore_doro.size(), 2u);
    // The morning blue hour begins at civil dawn, the golden hour where it ends;
    // in the evening the other way round.
    EXPECT_DOUBLE_EQ(g.ore_blu[0].inizio, *g.crepuscoli[0].salita);
    // EXPECT_DOUBLE_EQ allows 4 units in the last place, so neighbouring stretches must share one
    // crossing of -4 degrees; two separate searches that merely come close would leave a gap or an
    // overlap.
    EXPECT_DOUBLE_EQ(g.ore_doro[0].inizio, g.ore_blu[0].fine);
    EXPECT_DOUBLE_EQ(g.ore_blu[1].fine, *g.crepuscoli[0].discesa);
    EXPECT_DOUBLE_EQ(g.ore_doro[1].fine, g.ore_blu[1].inizio);
    // Sunrise lies inside the morning golden hour, sunset inside the evening one.
    EXPECT_GT(*g.sole.alba, g.ore_doro[0].inizio);
    EXPECT_LT(*g.sole.alba, g.ore_doro[0].fine);
    EXPECT_GT(*g.sole.tramonto, g.ore_doro[1].inizio);
    EXPECT_LT(*g.sole.tramonto, g.ore_doro[1].fine);
}

TEST(Crepuscoli, gliEventiInOrdineDiTempo)
{
    const GiornoSole roma = giorno_sole({2024, 3, 20}, {41.9028, 12.4964, 1});
    std::vector<std::string_view> nomi;
    // Lower than any hour of a day, so the first event passes. Equal times are accepted after
    // that, since the check is "not earlier".
    double prima = -1e9;
    for (const Evento& e : eventi_ordinati(roma)) {
        nomi.push_back(nome_evento(e.tipo));
        EXPECT_GE(e.ore, prima);
        prima = e.ore;
    }
    EXPECT_EQ(nomi, (std::vector<std::string_view>{"Inizio crepuscolo astronomico", "Inizio crepuscolo nautico",
                                                   "Inizio crepuscolo civile", "Alba", "Mezzogiorno vero", "Tramonto",
                                                   "Fine crepuscolo civile", "Fine crepuscolo nautico",
                                                   "Fine crepuscolo astronomico"}));
    // Tromsø at midwinter: the twilights without sunrise and sunset.
    const GiornoSole tromso = giorno_sole({2026, 12, 21}, {69.65, 18.95, 1});
    // Compares the kinds and not the words, so this part does not depend on how the events are
    // named.
    std::vector<TipoEvento> tipi;
    for (const Evento& e : eventi_ordinati(tromso))
        tipi.push_back(e.tipo);
    EXPECT_EQ(tipi, (std::vector<TipoEvento>{TipoEvento::inizio_astronomico, TipoEvento::inizio_nautico,
                                             TipoEvento::inizio_civile, TipoEvento::mezzodi, TipoEvento::fine_civile,
                                             TipoEvento::fine_nautico, TipoEvento::fine_astronomico}));
    // White nights: only sunrise, noon and sunset.
    EXPECT_EQ(eventi_ordinati(giorno_sole({2026, 6, 21}, {63.4305, 10.3951, 1})).size(), 3u);
}

TEST(Crepuscoli, puntiCardinali)
{
    const struct {
        double azimut;
        const char* punto;
    } casi[] = {{0, "N"},       {11.2499, "N"},  {11.25, "NNE"}, {22.5, "NNE"}, {45, "NE"},    {67.5, "ENE"},
                {90, "E"},      {112.5, "ESE"},  {135, "SE"},    {157.5, "SSE"}, {180, "S"},   {202.5, "SSO"},
                {225, "SO"},    {247.5, "OSO"},  {270, "O"},     {292.5, "ONO"}, {315, "NO"},  {337.5, "NNO"},
                {348.75, "N"},  {348.7499, "NNO"}, {359.99, "N"}, {360, "N"},    {-90, "O"},   {450, "E"}};
    for (const auto& c : casi)
        EXPECT_EQ(punto_cardinale(c.azimut), c.punto) << c.azimut;
    // NaN needs an answer of its own: it compares false with everything, and converting it to an
    // integer index is undefined behaviour.
    EXPECT_EQ(punto_cardinale(std::nan("")), "N");
}

TEST(Crepuscoli, ombraAMezzogiorno)
{
    const GiornoSole roma = giorno_sole({2024, 3, 20}, {41.9028, 12.4964, 1});
    ASSERT_TRUE(roma.ombra_mezzodi);
    // The shadow is that of an object one unit high. This line ties it to the engine's own noon
    // altitude; the next one fixes the number independently, 1 / tan(48.23°) = 0.893.
    EXPECT_NEAR(*roma.ombra_mezzodi, 1 / std::tan(roma.altezza_mezzodi * 3.14159265358979323846 / 180), 1e-12);
    EXPECT_NEAR(*roma.ombra_mezzodi, 0.893, 0.001);  // the Sun at 48.23 degrees
    EXPECT_NEAR(roma.azimut_mezzodi, 180, 0.01);     // due south
    // South of the Sun the noon shadow falls south: the Sun due north.
    EXPECT_NEAR(giorno_sole({2026, 6, 21}, {-33.8688, 151.2093, 10}).azimut_mezzodi, 0, 0.01);
    // No shadow when the Sun is down at noon.
    EXPECT_FALSE(giorno_sole({2026, 12, 21}, {69.65, 18.95, 1}).ombra_mezzodi);
    // At the South Pole in June the Sun is down at noon as well, by far more than at Tromsø in
    // December.
    EXPECT_FALSE(giorno_sole({2026, 6, 21}, {-90, 0, 0}).ombra_mezzodi);
}

TEST(Crepuscoli, laCurvaDelGiornoPassaPerGliEventi)
{
    const Data d{2026, 6, 21};
    const LuogoPreciso milano{45.4642, 9.19, 1};
    // 12 points an hour, one every 5 minutes. Both midnights are included, hence 24 * 12 + 1 = 289
    // points and a last index of 288.
    const std::vector<PuntoCurva> curva = curva_sole(d, milano, 12);
    ASSERT_EQ(curva.size(), 24u * 12 + 1);
    EXPECT_DOUBLE_EQ(curva.front().ore, 0);
    EXPECT_DOUBLE_EQ(curva.back().ore, 24);
    const GiornoSole g = giorno_sole(d, milano);
    // The points are the Sun's places at their hours.
    for (std::size_t i : {0u, 100u, 288u}) {
        // Index 100 is 100 / 12 hours, that is 08:20; the other two are the ends of the curve.
        const PosizioneSole p = posizione_sole(d, curva[i].ore, milano);
        EXPECT_DOUBLE_EQ(curva[i].posizione.altezza, p.altezza);
        EXPECT_DOUBLE_EQ(curva[i].posizione.azimut, p.azimut);
    }
    // It crosses -6 degrees between the two points around civil dawn and dusk,
    // and peaks at the noon altitude within what 5 minutes change.
    const auto punto = [&](double ore) { return static_cast<std::size_t>(std::floor(ore * 12)); };
    // `punto` gives the last point not after a time: 4.9 hours * 12 = 58.8, so point 58 at 04:50,
    // and the next one at 04:55 lies past it. The time must be at least 0 and below 24, or the
    // index or its successor falls outside the curve.
    EXPECT_LT(curva[punto(*g.crepuscoli[0].salita)].posizione.altezza, -6);
    EXPECT_GT(curva[punto(*g.crepuscoli[0].salita) + 1].posizione.altezza, -6);
    EXPECT_GT(curva[punto(*g.crepuscoli[0].discesa)].posizione.altezza, -6);
    EXPECT_LT(curva[punto(*g.crepuscoli[0].discesa) + 1].posizione.altezza, -6);
    // No altitude is lower than -90, so the first point already replaces it.
    double massima = -90;
    for (const PuntoCurva& p : curva)
        massima = std::max(massima, p.posizione.altezza);
    EXPECT_LE(massima, g.altezza_mezzodi);
    // The nearest point is at most 2.5 minutes from noon, where the altitude changes slowly, so
    // 0.1 degrees is ample.
    EXPECT_GT(massima, g.altezza_mezzodi - 0.1);
    // Morning in the east, evening in the west.
    EXPECT_GT(curva[punto(8)].posizione.azimut, 0);
    // Azimuths run from north through east, so values between 0 and 180 are the eastern half of
    // the sky.
    EXPECT_LT(curva[punto(8)].posizione.azimut, 180);
    EXPECT_GT(curva[punto(18)].posizione.azimut, 180);
    EXPECT_LT(curva.at(0).posizione.altezza, 0);
}

struct CasoOrario {
    const char* nome;
    Data data;
    // Hours of standard time counted from the midnight of `data`. They may be negative or, once
    // summer time and rounding are added, pass 24; `giorno` is then the date expected on the
    // clock.
    double ore;
    // Whether summer time is asked for. `legale` below is whether it is in force in the result: in
    // January the answer is false even when asked for.
    bool con_legale;
    Data giorno;
    const char* testo;
    bool legale;
};

class OrarioSulQuadrante : public ::testing::TestWithParam<CasoOrario> {};

TEST_P(OrarioSulQuadrante, oraLegaleEArrotondamento)
{
    const CasoOrario& c = GetParam();
    // The clock is made for the date of the event, and orario() then applies the summer hour, the
    // rounding and the change of date.
    const OrarioLocale o = orologio_giorno(c.data, c.con_legale, storia_legale()).orario(c.ore);
    EXPECT_EQ(o.giorno, c.giorno);
    EXPECT_EQ(o.testo(), c.testo);
    EXPECT_EQ(o.legale, c.legale);
}

// Traced through: 23.5 with summer time is 24.5, so 00:30 of the next day. 24 hours less 15
// seconds is 23:59:45, which rounds up to 00:00 of 1 January 2027. -0.25 is a quarter of an hour
// before 1 March, so 23:45 of 28 February.
INSTANTIATE_TEST_SUITE_P(
    Orari, OrarioSulQuadrante,
    ::testing::Values(CasoOrario{"inverno", {2026, 1, 15}, 17.5, true, {2026, 1, 15}, "17:30", false},
                      CasoOrario{"estate_con_legale", {2026, 7, 15}, 21.25, true, {2026, 7, 15}, "22:15", true},
                      CasoOrario{"estate_senza_legale", {2026, 7, 15}, 21.25, false, {2026, 7, 15}, "21:15", false},
                      // 29.99 seconds stay, 30 go up, as the precise method rounds.
                      CasoOrario{"sotto_il_mezzo_minuto", {2026, 1, 15}, 6 + 29.99 / 3600, false, {2026, 1, 15}, "06:00", false},
                      CasoOrario{"mezzo_minuto", {2026, 1, 15}, 6 + 30.0 / 3600, false, {2026, 1, 15}, "06:01", false},
                      // The summer hour carries a dusk past midnight into the next day.
                      CasoOrario{"dopo_mezzanotte_con_legale", {2026, 6, 21}, 23.5, true, {2026, 6, 22}, "00:30", true},
                      CasoOrario{"fine_anno", {2026, 12, 31}, 24 - 15.0 / 3600, false, {2027, 1, 1}, "00:00", false},
                      CasoOrario{"giorno_prima", {2026, 3, 1}, -0.25, false, {2026, 2, 28}, "23:45", false}),
    [](const ::testing::TestParamInfo<CasoOrario>& caso) { return std::string(caso.param.nome); });

TEST(Crepuscoli, paroleDeiCasiPolari)
{
    // An ordinary day, from full night to full day, has no remark; callers get an empty string.
    EXPECT_EQ(testo_luce(Livello::notte, Livello::giorno), "");
    EXPECT_EQ(testo_luce(Livello::civile, Livello::giorno),
              "Crepuscolo civile per tutta la notte (notte bianca): il Sole non scende sotto -6°.");
    EXPECT_EQ(testo_luce(Livello::astronomico, Livello::giorno),
              "Notte senza buio astronomico: il Sole non scende sotto -18°.");
    EXPECT_EQ(testo_luce(Livello::notte, Livello::nautico),
              "Notte polare: il Sole non sale sopra -6° (solo crepuscolo nautico).");
    // Every other pair has its words.
    const Livello livelli[] = {Livello::notte, Livello::astronomico, Livello::nautico, Livello::civile, Livello::giorno};
    // The darkest level cannot be brighter than the brightest, so pairs with b > c are left out;
    // this relies on Livello comparing from dark to light. Of the 15 pairs with b <= c, 14 must
    // have words, the ordinary day being the exception.
    for (Livello b : livelli)
        for (Livello c : livelli)
            if (b <= c && !(b == Livello::notte && c == Livello::giorno)) {
                EXPECT_FALSE(testo_luce(b, c).empty()) << parola(b) << " " << parola(c);
            }

    // As with testo_luce, the normal case gives an empty string.
    EXPECT_EQ(testo_crepuscolo(Crepuscolo::civile, Passaggio::Tipo::normale), "");
    EXPECT_EQ(testo_crepuscolo(Crepuscolo::nautico, Passaggio::Tipo::sempre_sopra),
              "Il crepuscolo nautico dura tutta la notte: il Sole non scende sotto -12°.");
    EXPECT_EQ(testo_crepuscolo(Crepuscolo::civile, Passaggio::Tipo::solo_salita),
              "Il Sole sale sopra -6° e vi resta fino alla fine del giorno: nessuna fine del crepuscolo civile.");
    for (auto t : {Passaggio::Tipo::solo_discesa, Passaggio::Tipo::sempre_sotto})
        EXPECT_FALSE(testo_crepuscolo(Crepuscolo::astronomico, t).empty());

    // The kinds as a day at Tromsø gives them, with the words for it.
    const GiornoSole bianca = giorno_sole({2026, 5, 5}, {69.65, 18.95, 1});
    // When the Sun never sinks below -6 degrees it never sinks below -12 either, so the civil and
    // the nautical passage must both be sempre_sopra.
    EXPECT_EQ(bianca.piu_buio, Livello::civile);
    EXPECT_EQ(bianca.crepuscoli[0].tipo(), Passaggio::Tipo::sempre_sopra);
    EXPECT_EQ(bianca.crepuscoli[1].tipo(), Passaggio::Tipo::sempre_sopra);
}

}  // namespace
