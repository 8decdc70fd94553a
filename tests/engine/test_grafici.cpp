#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "effemeridi.h"
#include "grafici.h"
#include "legale.h"
#include "luna.h"

using namespace almanacco;

namespace {

// ---------------------------------------------------------------- the year chart's bands

struct CasoBande {
    const char* nome;
    double lat, lon;
    Data data;
    bool legale;
    std::vector<Banda> presenti;  // the bands drawn, each once in the list
    int aperti;                   // edges without a crossing: stretches running to the chart's ends
};

class BandeDelGiorno : public ::testing::TestWithParam<CasoBande> {};

// Each band's edge is a crossing of one of its two limits (sunrise's, -6, -12,
// -18) or runs to the chart's end; the bands and the daylight never overlap
// and together fill the solar day.
TEST_P(BandeDelGiorno, BordiSoloDovePassaIlSole)
{
    const CasoBande& c = GetParam();
    const GiornoSole g = giorno_sole(c.data, LuogoPreciso{c.lat, c.lon, 1});
    const auto v = bande_giorno(g, c.legale);
    const double ora = c.legale ? 1 : 0;
    std::vector<double> passaggi;
    for (const auto& t : {g.sole.alba, g.sole.tramonto})
        if (t)
            passaggi.push_back(*t + ora);
    for (const Passaggio& p : g.crepuscoli)
        for (const auto& t : {p.salita, p.discesa})
            if (t)
                passaggi.push_back(*t + ora);
    int aperti = 0;
    std::set<Banda> presenti;
    std::vector<std::pair<double, double>> tratti;
    for (const TrattoBanda& t : v) {
        presenti.insert(t.banda);
        ASSERT_LT(t.inizio, t.fine);
        for (const double bordo : {t.inizio, t.fine}) {
            if (!std::isfinite(bordo))
                ++aperti;
            else
                EXPECT_NE(std::find(passaggi.begin(), passaggi.end(), bordo), passaggi.end()) << bordo;
        }
        tratti.emplace_back(t.inizio, t.fine);
    }
    if (g.sole.alba && g.sole.tramonto && *g.sole.alba < *g.sole.tramonto)
        tratti.emplace_back(*g.sole.alba + ora, *g.sole.tramonto + ora);
    std::sort(tratti.begin(), tratti.end());
    for (size_t k = 1; k < tratti.size(); ++k)
        EXPECT_EQ(tratti[k].first, tratti[k - 1].second) << "gap or overlap at " << k;
    EXPECT_EQ(std::set<Banda>(c.presenti.begin(), c.presenti.end()), presenti);
    EXPECT_EQ(aperti, c.aperti);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, BandeDelGiorno,
    ::testing::Values(
        CasoBande{"Roma", 41.9, 12.5, Data{2027, 3, 21}, false,
                  {Banda::notte, Banda::astronomico, Banda::nautico, Banda::civile}, 2},
        CasoBande{"RomaOraLegale", 41.9, 12.5, Data{2027, 7, 1}, true,
                  {Banda::notte, Banda::astronomico, Banda::nautico, Banda::civile}, 2},
        // No astronomical darkness: the nautical twilight lasts all night.
        CasoBande{"CopenaghenSenzaBuio", 55.7, 12.6, Data{2027, 6, 21}, true, {Banda::nautico, Banda::civile}, 2},
        // The Sun never sets: nothing but day.
        CasoBande{"TromsoSoleDiMezzanotte", 69.65, 18.95, Data{2027, 6, 21}, true, {}, 0},
        // Never above -6 at noon: civil twilight once, around noon.
        CasoBande{"TromsoNottePolare", 69.65, 18.95, Data{2027, 12, 21}, false,
                  {Banda::notte, Banda::astronomico, Banda::nautico, Banda::civile}, 2},
        CasoBande{"SudDelMondo", -33.9, 18.4, Data{2027, 6, 21}, false,
                  {Banda::notte, Banda::astronomico, Banda::nautico, Banda::civile}, 2}),
    [](const ::testing::TestParamInfo<CasoBande>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- the year's runs without times

struct CasoBuchi {
    const char* nome;
    Sessagesimale lat;
    Metodo metodo;
    std::vector<bool> polari;  // the runs, in order: polar day (true) or night
};
void PrintTo(const CasoBuchi& c, std::ostream* os) { *os << c.nome; }

class BuchiDellAnno : public ::testing::TestWithParam<CasoBuchi> {};

// The runs are the days without sunrise or sunset, whole, apart and in order;
// which one each is follows the season: the summer's polar day, the winter's
// night.
TEST_P(BuchiDellAnno, OgniGiornoSenzaTempiInUnaCorsa)
{
    const CasoBuchi& c = GetParam();
    const Sito s{c.lat, {18, 57, 0}, 15};
    const AnnoDelSole a = anno_del_sole(s, 2027, OpzioneLegale::si, c.metodo, effemeridi(), storia_legale());
    std::vector<bool> nella_corsa(a.giorni.size());
    int dopo = -2;
    for (const Buco& b : a.buchi) {
        ASSERT_LE(b.primo, b.ultimo);
        EXPECT_GT(b.primo, dopo + 1) << "runs that touch are one run";
        dopo = b.ultimo;
        for (int i = b.primo; i <= b.ultimo; ++i)
            nella_corsa[static_cast<size_t>(i)] = true;
    }
    for (size_t i = 0; i < a.giorni.size(); ++i)
        EXPECT_EQ(nella_corsa[i], !(a.giorni[i].alba() && a.giorni[i].tramonto())) << i;
    std::vector<bool> polari;
    for (const Buco& b : a.buchi)
        polari.push_back(b.giorno_polare);
    EXPECT_EQ(polari, c.polari);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, BuchiDellAnno,
    ::testing::Values(
        // The polar night across 1 January, then the midnight sun.
        CasoBuchi{"TromsoAlmanacco", {69, 39, 0}, Metodo::almanacco, {false, true, false}},
        CasoBuchi{"TromsoPreciso", {69, 39, 0}, Metodo::preciso, {false, true, false}},
        CasoBuchi{"Milano", {45, 24, 0}, Metodo::preciso, {}}),
    [](const ::testing::TestParamInfo<CasoBuchi>& i) { return std::string(i.param.nome); });

// The clock changes on the year's two change-over days with "Si", on none with
// "No", and on none where summer time runs across the year's end.
TEST(CambiOra, IGiorniDelCambio)
{
    for (const int anno : {2027, 1975, 1941, 1950})
        for (const OpzioneLegale legale : {OpzioneLegale::si, OpzioneLegale::no}) {
            const AnnoDelSole a =
                anno_del_sole(sito_predefinito, anno, legale, Metodo::almanacco, effemeridi(), storia_legale());
            std::vector<int> attesi;
            if (legale == OpzioneLegale::si)
                for (const Data& d : {a.inizio_legale, a.fine_legale})
                    if (d.anno == anno)
                        attesi.push_back(static_cast<int>(giorni_fra(Data{anno, 1, 1}, d)));
            std::sort(attesi.begin(), attesi.end());
            EXPECT_EQ(a.cambi_ora, attesi) << anno;
        }
}

// ---------------------------------------------------------------- the day picture

struct CasoGiorno {
    const char* nome;
    double lat, lon;
    Data data;
};
void PrintTo(const CasoGiorno& c, std::ostream* os) { *os << c.nome; }

class GiornoDelSolePiano : public ::testing::TestWithParam<CasoGiorno> {};

// The day's bands run from 00:00 to 24:00 without a gap, one after another,
// each where the curve is in it; the blue and golden hours lie within the
// curve's stretches between -6 and +6 degrees.
TEST_P(GiornoDelSolePiano, BandeSenzaBuchiLungoLaCurva)
{
    const CasoGiorno& c = GetParam();
    const GiornoDelSole d = giorno_del_sole(c.data, LuogoPreciso{c.lat, c.lon, 1}, true, storia_legale(), std::nullopt);
    const CieloDelGiorno b = cielo_del_giorno(d);
    ASSERT_FALSE(b.cielo.empty());
    EXPECT_EQ(b.cielo.front().inizio, 0);
    EXPECT_EQ(b.cielo.back().fine, 24);
    for (size_t k = 0; k < b.cielo.size(); ++k) {
        const TrattoBanda& t = b.cielo[k];
        ASSERT_LT(t.inizio, t.fine);
        if (k > 0) {
            EXPECT_EQ(t.inizio, b.cielo[k - 1].fine);
            EXPECT_NE(t.banda, b.cielo[k - 1].banda);
        }
        EXPECT_EQ(banda_di(altezza_a(d, (t.inizio + t.fine) / 2)), t.banda) << k;
    }
    for (const TrattoOra& t : b.ore) {
        ASSERT_LT(t.inizio, t.fine);
        const double h = altezza_a(d, (t.inizio + t.fine) / 2);
        if (t.oro) {
            EXPECT_GE(h, -4 - 1e-9);
            EXPECT_LT(h, 6 + 1e-9);
        } else {
            EXPECT_GT(h, -6 - 1e-9);
            EXPECT_LT(h, -4 + 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, GiornoDelSolePiano,
    ::testing::Values(CasoGiorno{"MilanoEstate", 45.4, 9.25, Data{2027, 6, 21}},
                      CasoGiorno{"MilanoInverno", 45.4, 9.25, Data{2027, 12, 21}},
                      CasoGiorno{"TromsoSoleDiMezzanotte", 69.65, 18.95, Data{2027, 6, 21}},
                      CasoGiorno{"TromsoNottePolare", 69.65, 18.95, Data{2027, 12, 21}}),
    [](const ::testing::TestParamInfo<CasoGiorno>& i) { return std::string(i.param.nome); });

// The Sun now is on the zone's clock, summer hour included, and only when the
// zone's date is the picture's: Greenwich's hour and date move it across
// midnight.
TEST(GiornoDelSole, IlSoleOraSullOrologioDelFuso)
{
    const LuogoPreciso milano{45.4, 9.25, 1};
    struct Caso {
        Data data;
        AdessoUtc adesso;
        std::optional<double> ore;
    };
    for (const Caso& c : {Caso{{2027, 7, 1}, {{2027, 7, 1}, 10.5}, 12.5},    // summer time: +2
                          Caso{{2027, 1, 15}, {{2027, 1, 15}, 10.5}, 11.5},  // +1
                          Caso{{2027, 1, 15}, {{2027, 1, 14}, 23.5}, 0.5},   // Greenwich still on the day before
                          Caso{{2027, 1, 15}, {{2027, 1, 15}, 23.5}, std::nullopt},  // the zone's next day
                          Caso{{2027, 1, 15}, {{2027, 1, 13}, 12.0}, std::nullopt}}) {
        const GiornoDelSole d = giorno_del_sole(c.data, milano, true, storia_legale(), c.adesso);
        EXPECT_EQ(d.adesso, c.ore) << c.adesso.ore;
    }
    EXPECT_FALSE(giorno_del_sole(Data{2027, 1, 15}, milano, true, storia_legale(), std::nullopt).adesso);
}

// ---------------------------------------------------------------- the Moon on the day picture

struct CasoLuna {
    const char* nome;
    double lat, lon;
    Data data;
    bool legale;
    CieloLuna cielo;  // the engine's kind of the day, as almanacco-cli --luna gives it
};
void PrintTo(const CasoLuna& c, std::ostream* os) { *os << c.nome; }

class LunaDelGiornoPiano : public ::testing::TestWithParam<CasoLuna> {
protected:
    GiornoLuna luna;
    GiornoDellaLuna l;
    double scarto = 0;
    void SetUp() override
    {
        const CasoLuna& c = GetParam();
        const LuogoPreciso luogo{c.lat, c.lon, 1};
        const GiornoDelSole sole = giorno_del_sole(c.data, luogo, c.legale, storia_legale(), std::nullopt);
        scarto = sole.scarto;
        luna = giorno_luna(c.data, luogo, c.legale, storia_legale());
        l = giorno_della_luna(sole, luna);
    }
};

// The Moon's limb over the horizon with the standard refraction, degrees:
// moonrise and moonset as the engine times them, from the curve's centre.
double bordo_sopra(const PuntoCurvaLuna& p)
{
    constexpr double gradi_rad = 180.0 / 3.14159265358979323846;
    return p.posizione.altezza + std::asin(1737.4 / p.posizione.distanza_km) * gradi_rad + 34.0 / 60.0;
}

// The curve runs over the picture's 24 hours, in order, a point at least
// every ten minutes; each of the engine's events within them is a point of
// it, at its own time, with the curve's altitude there; the kind of day is
// the engine's.
TEST_P(LunaDelGiornoPiano, EventiDelMotoreSullaCurva)
{
    const CasoLuna& c = GetParam();
    EXPECT_EQ(luna.tipo(), c.cielo);
    ASSERT_GE(l.curva.size(), 145u);
    EXPECT_EQ(l.curva.front().ore, 0);
    EXPECT_EQ(l.curva.back().ore, 24);
    for (size_t i = 1; i < l.curva.size(); ++i) {
        ASSERT_GT(l.curva[i].ore, l.curva[i - 1].ore) << i;
        ASSERT_LE(l.curva[i].ore - l.curva[i - 1].ore, 1.0 / 6 + 1e-12) << i;
    }
    std::vector<std::pair<TipoEventoLuna, double>> attesi;
    for (const auto& [tipo, ore] : {std::pair{TipoEventoLuna::sorge, luna.sorge},
                                    std::pair{TipoEventoLuna::sorge, luna.sorge_ancora},
                                    std::pair{TipoEventoLuna::culmina, luna.culmina},
                                    std::pair{TipoEventoLuna::tramonta, luna.tramonta},
                                    std::pair{TipoEventoLuna::tramonta, luna.tramonta_ancora}})
        if (ore && *ore + scarto >= 0 && *ore + scarto <= 24)
            attesi.emplace_back(tipo, *ore);
    std::sort(attesi.begin(), attesi.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_EQ(l.eventi.size(), attesi.size());
    for (size_t k = 0; k < attesi.size(); ++k) {
        const EventoLuna& e = l.eventi[k];
        EXPECT_EQ(e.tipo, attesi[k].first) << k;
        EXPECT_EQ(e.ore, attesi[k].second) << k;
        EXPECT_DOUBLE_EQ(e.orologio, e.ore + scarto) << k;
        const auto punto = std::find_if(l.curva.begin(), l.curva.end(),
                                        [&](const PuntoCurvaLuna& p) { return p.ore == e.orologio; });
        ASSERT_NE(punto, l.curva.end()) << "no point of the curve at event " << k;
        EXPECT_EQ(e.altezza, punto->posizione.altezza) << k;
        EXPECT_EQ(altezza_luna_a(l, e.orologio), e.altezza) << k;
        if (e.tipo == TipoEventoLuna::culmina)
            EXPECT_NEAR(e.altezza, luna.altezza_culmina, 0.01);
        else
            EXPECT_NEAR(bordo_sopra(*punto), 0, 0.01) << "the limb on the horizon at event " << k;
    }
}

// The curve's limb crosses the horizon where, and only where, the engine has
// a moonrise or moonset: rising at a moonrise, setting at a moonset, never
// on a day without them (the minute at each end of the picture's 24 hours
// belongs to the day before or after).
TEST_P(LunaDelGiornoPiano, IlBordoPassaLOrizzonteAgliEventiDelMotore)
{
    const CasoLuna& c = GetParam();
    const auto evento_in = [&](TipoEventoLuna tipo, double a, double b) {
        return std::any_of(l.eventi.begin(), l.eventi.end(),
                           [&](const EventoLuna& e) { return e.tipo == tipo && (e.orologio == a || e.orologio == b); });
    };
    int salite = 0, discese = 0;
    for (size_t i = 1; i < l.curva.size(); ++i) {
        const PuntoCurvaLuna &a = l.curva[i - 1], &b = l.curva[i];
        const double fa = bordo_sopra(a), fb = bordo_sopra(b);
        if (a.ore < 1.0 / 60 || b.ore > 24 - 1.0 / 60)
            continue;
        if (fa < 0 && fb > 0) {
            ++salite;
            EXPECT_TRUE(evento_in(TipoEventoLuna::sorge, a.ore, b.ore)) << "rising between " << a.ore << " and " << b.ore;
        } else if (fa > 0 && fb < 0) {
            ++discese;
            EXPECT_TRUE(evento_in(TipoEventoLuna::tramonta, a.ore, b.ore))
                << "setting between " << a.ore << " and " << b.ore;
        }
    }
    const auto quanti = [&](TipoEventoLuna tipo) {
        return std::count_if(l.eventi.begin(), l.eventi.end(), [&](const EventoLuna& e) { return e.tipo == tipo; });
    };
    EXPECT_EQ(salite, quanti(TipoEventoLuna::sorge));
    EXPECT_EQ(discese, quanti(TipoEventoLuna::tramonta));
    if (c.cielo == CieloLuna::sempre_sopra || c.cielo == CieloLuna::sempre_sotto) {
        for (const PuntoCurvaLuna& p : l.curva)
            EXPECT_EQ(bordo_sopra(p) > 0, c.cielo == CieloLuna::sempre_sopra) << p.ore;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, LunaDelGiornoPiano,
    ::testing::Values(CasoLuna{"MilanoSorgeDopoMezzanotte", 45.4, 9.25, Data{2027, 1, 29}, true, CieloLuna::normale},
                      CasoLuna{"MilanoSenzaSorgere", 45.4, 9.25, Data{2027, 1, 28}, true, CieloLuna::senza_sorgere},
                      CasoLuna{"MilanoSenzaTramonto", 45.4, 9.25, Data{2027, 1, 14}, true, CieloLuna::senza_tramonto},
                      CasoLuna{"MilanoLunaPiena", 45.4, 9.25, Data{2027, 1, 22}, true, CieloLuna::normale},
                      CasoLuna{"MilanoOraLegale", 45.4, 9.25, Data{2027, 7, 15}, true, CieloLuna::normale},
                      CasoLuna{"MilanoSenzaOraLegale", 45.4, 9.25, Data{2027, 7, 15}, false, CieloLuna::normale},
                      CasoLuna{"TromsoSempreSopra", 69.65, 18.95, Data{2027, 1, 17}, true, CieloLuna::sempre_sopra},
                      CasoLuna{"TromsoSempreSotto", 69.65, 18.95, Data{2027, 1, 5}, true, CieloLuna::sempre_sotto}),
    [](const ::testing::TestParamInfo<CasoLuna>& i) { return std::string(i.param.nome); });

}  // namespace
