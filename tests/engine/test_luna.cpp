#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "crepuscoli.h"
#include "legale.h"
#include "luna.h"
#include "orario.h"
#include "rapporto.h"
#include "righe_di_riferimento.h"
#include "sito.h"

namespace almanacco {
std::string_view testo_eventi_luna();  // tests/dati/eventi_luna.tsv, embedded
}

using namespace almanacco;

namespace {

using namespace almanacco::riferimento;

struct RigaLuna {
    std::string nome;
    Data data;
    LuogoPreciso luogo;
    bool legale = false;
    bool estiva = false, estiva_domani = false;
    std::string tipo;
    std::optional<double> sorge, culmina, tramonta, sorge_ancora, tramonta_ancora;
    std::optional<double> azimut_sorge, azimut_tramonta;
    double altezza_culmina = 0, illuminata = 0, eta = 0;
    std::string fase;
    bool ascendente = false;
    std::string fase_principale;
    std::optional<double> ora_fase;
    std::string apside;
    std::optional<double> ora_apside, distanza;
};

void PrintTo(const RigaLuna& r, std::ostream* os) { *os << r.nome; }

// The table's sites that keep a zone of the database (tools/luna/genera.mjs),
// by the start of their rows' names.
constexpr std::pair<std::string_view, std::string_view> zone_delle_righe[] = {
    {"kolkata_", "Asia/Kolkata"},
    {"kathmandu_", "Asia/Kathmandu"},
    {"sydney_zona_", "Australia/Sydney"},
    {"st_johns_", "America/St_Johns"},
};

std::optional<std::string_view> zona_della_riga(std::string_view nome)
{
    for (const auto& [inizio, zona] : zone_delle_righe)
        if (nome.substr(0, inizio.size()) == inizio)
            return zona;
    return std::nullopt;
}

// Decimal degrees of whole seconds of arc as a site holds them.
Sessagesimale sessagesimale(double gradi)
{
    const long secondi = std::lround(std::fabs(gradi) * 3600);
    const int segno = gradi < 0 ? -1 : 1;
    return {static_cast<int16_t>(segno * (secondi / 3600)), static_cast<int16_t>(segno * (secondi / 60 % 60)),
            static_cast<int16_t>(segno * (secondi % 60))};
}

// The site of a row with a zone: its coordinates, and the zone's clock.
Sito sito_della_riga(const LuogoPreciso& l, std::string_view zona)
{
    return Sito{sessagesimale(l.latitudine), sessagesimale(l.longitudine), std::round(l.fuso) * 15,
                &storia_della_zona(zona)};
}

std::vector<RigaLuna> righe_luna()
{
    std::vector<RigaLuna> righe;
    for (const auto& c : righe_tabella(testo_eventi_luna(), 26)) {
        const TestaRiga t = testa_riga(c);
        RigaLuna r;
        r.nome = t.nome;
        r.data = t.data;
        r.luogo = t.luogo;
        r.legale = c[5] == "1";
        r.estiva = c[6] == "1";
        r.estiva_domani = c[7] == "1";
        r.tipo = c[8];
        r.sorge = leggi_ore(c[9]);
        r.culmina = leggi_ore(c[10]);
        r.tramonta = leggi_ore(c[11]);
        r.sorge_ancora = leggi_ore(c[12]);
        r.tramonta_ancora = leggi_ore(c[13]);
        r.azimut_sorge = leggi_angolo(c[14]);
        r.azimut_tramonta = leggi_angolo(c[15]);
        r.altezza_culmina = std::stod(c[16]);
        r.illuminata = std::stod(c[17]);
        r.eta = std::stod(c[18]);
        r.fase = c[19];
        r.ascendente = c[20] == "1";
        r.fase_principale = c[21];
        r.ora_fase = leggi_ore(c[22]);
        r.apside = c[23];
        r.ora_apside = leggi_ore(c[24]);
        r.distanza = leggi_angolo(c[25]);
        righe.push_back(r);
    }
    return righe;
}

class LunaDiRiferimento : public ::testing::TestWithParam<RigaLuna> {};

// Each day of the table, computed by the engine on its own, against
// astronomy-engine's Moon with the engine's conventions (tools/luna/).
TEST_P(LunaDiRiferimento, ilGiornoDellEffemeride)
{
    const RigaLuna& r = GetParam();
    const std::optional<std::string_view> zona = zona_della_riga(r.nome);
    // The report's clock: Italy's legal time as the program reads it, the
    // same as the table's zone Europe/Rome; or a zone's own, its standard
    // offset and summer time the table's.
    const Sito sito = zona ? sito_della_riga(r.luogo, *zona) : Sito{};
    if (zona) {
        ASSERT_TRUE(con_zona(sito)) << *zona;
        EXPECT_NEAR(luogo_preciso(sito).latitudine, r.luogo.latitudine, 1e-9);
        EXPECT_NEAR(luogo_preciso(sito).longitudine, r.luogo.longitudine, 1e-9);
        for (const auto& [d, estiva] : {std::pair{r.data, r.estiva}, {aggiungi_giorni(r.data, 1), r.estiva_domani}}) {
            const std::optional<OraZona> o = sito.zona->ora_zona(d);
            ASSERT_TRUE(o);
            EXPECT_EQ(o->solare, std::lround(r.luogo.fuso * 3600)) << data_breve(d);
            if (r.legale) {
                EXPECT_EQ(o->estiva, estiva) << data_breve(d);
            }
        }
    } else if (r.legale) {
        EXPECT_EQ(storia_legale().ora_legale(r.data), r.estiva);
        EXPECT_EQ(storia_legale().ora_legale(aggiungi_giorni(r.data, 1)), r.estiva_domani);
    }
    const OpzioneLegale legale = r.legale ? OpzioneLegale::si : OpzioneLegale::no;
    const GiornoLuna g = zona ? giorno_luna(sito, r.data, legale, storia_legale())
                              : giorno_luna(r.data, r.luogo, r.legale, storia_legale());
    const OrologioGiorno orologio = zona ? orologio_del_sito(sito, r.data, r.legale, storia_legale(), luogo_preciso(sito, r.data))
                                         : orologio_giorno(r.data, r.legale, storia_legale());
    EXPECT_EQ(nome_tipo(g.tipo()), r.tipo);

    const struct {
        const char* nome;
        std::optional<double> atteso, calcolato;
    } eventi[] = {{"sorge", r.sorge, g.sorge},
                  {"culmina", r.culmina, g.culmina},
                  {"tramonta", r.tramonta, g.tramonta},
                  {"sorge_ancora", r.sorge_ancora, g.sorge_ancora},
                  {"tramonta_ancora", r.tramonta_ancora, g.tramonta_ancora}};
    for (const auto& ev : eventi) {
        SCOPED_TRACE(std::string(ev.nome) + ": expected " + hms(ev.atteso) + ", computed " + hms(ev.calcolato));
        ASSERT_EQ(ev.calcolato.has_value(), ev.atteso.has_value());
        if (ev.atteso) {
            EXPECT_LE(std::labs(minuti_arrotondati(*ev.calcolato) - minuto_esatto(*ev.atteso)),
                      minuti_ammessi(*ev.atteso));
        }
    }
    // On the report's clock every time of the day falls on the date.
    for (const auto& o : {g.sorge, g.culmina, g.tramonta}) {
        if (o) {
            EXPECT_EQ(orologio.orario(*o).giorno, r.data);
        }
    }

    ASSERT_EQ(g.azimut_sorge.has_value(), r.azimut_sorge.has_value());
    if (r.azimut_sorge) {
        EXPECT_NEAR(*g.azimut_sorge, *r.azimut_sorge, 0.02);
    }
    ASSERT_EQ(g.azimut_tramonta.has_value(), r.azimut_tramonta.has_value());
    if (r.azimut_tramonta) {
        EXPECT_NEAR(*g.azimut_tramonta, *r.azimut_tramonta, 0.02);
    }
    EXPECT_NEAR(g.altezza_culmina, r.altezza_culmina, 0.005);

    EXPECT_NEAR(100 * g.illuminata, r.illuminata, 0.1);
    EXPECT_NEAR(g.eta, r.eta, 60.0 / 86400);
    EXPECT_EQ(nome_fase(g.fase), r.fase);
    EXPECT_EQ(g.crescente, g.elongazione < 180);
    EXPECT_EQ(g.ascendente, r.ascendente);

    ASSERT_EQ(g.fase_principale.has_value(), r.fase_principale != "-");
    if (g.fase_principale) {
        EXPECT_EQ(nome_fase(g.fase_principale->fase), r.fase_principale);
        EXPECT_NEAR(g.fase_principale->ore, *r.ora_fase, 30.0 / 3600) << hms(g.fase_principale->ore);
    }
    ASSERT_EQ(g.apside.has_value(), r.apside != "-");
    if (g.apside) {
        EXPECT_EQ(nome_apside(g.apside->apside), r.apside);
        // A flat extreme: the two lunar theories part by minutes on its
        // instant, and by some 20 km on the distance.
        EXPECT_NEAR(g.apside->ore, *r.ora_apside, 15.0 / 60) << hms(g.apside->ore);
        EXPECT_NEAR(g.apside->distanza_km, *r.distanza, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabella, LunaDiRiferimento, ::testing::ValuesIn(righe_luna()),
                         [](const ::testing::TestParamInfo<RigaLuna>& caso) { return caso.param.nome; });

const LuogoPreciso predefinito{45.4, 9.25, 1};

// Hours of a day's time as UT days, to set events of different days side by side.
double istante(const Data& data, double ore, double fuso)
{
    return static_cast<double>(giorni_fra(Data{2000, 1, 1}, data)) + (ore - fuso) / 24;
}

// The days of a year follow each other: every moonrise, transit and moonset
// belongs to exactly one day, so that the same events, set in time order,
// come about a lunar day apart (24 h 50 min on average), with none lost and
// none counted twice, across the
// summer-time changes too (a lost or doubled event leaves a gap of two lunar
// days or of none). A day computed alone is the same as in the run.
TEST(Luna, IGiorniDellAnnoSiSeguonoSenzaBuchiNeDoppioni)
{
    const Data primo{2026, 1, 1};
    const std::vector<GiornoLuna> anno = giorni_luna(primo, 365, predefinito, true, storia_legale());
    std::vector<double> sorge, culmina, tramonta;
    for (int i = 0; i < 365; ++i) {
        const Data d = aggiungi_giorni(primo, i);
        const GiornoLuna& g = anno[static_cast<std::size_t>(i)];
        EXPECT_FALSE(g.sorge_ancora || g.tramonta_ancora) << data_breve(d);
        if (g.sorge)
            sorge.push_back(istante(d, *g.sorge, 1));
        if (g.culmina)
            culmina.push_back(istante(d, *g.culmina, 1));
        if (g.tramonta)
            tramonta.push_back(istante(d, *g.tramonta, 1));
    }
    for (const auto* serie : {&sorge, &culmina, &tramonta}) {
        EXPECT_GE(serie->size(), 350u);
        for (std::size_t i = 1; i < serie->size(); ++i) {
            const double ore = ((*serie)[i] - (*serie)[i - 1]) * 24;
            EXPECT_GT(ore, 24.0) << i;
            EXPECT_LT(ore, 26.5) << i;
        }
    }
    for (const int i : {0, 87, 88, 297, 298, 364}) {
        const Data d = aggiungi_giorni(primo, i);
        const GiornoLuna g = giorno_luna(d, predefinito, true, storia_legale());
        const GiornoLuna& nella_serie = anno[static_cast<std::size_t>(i)];
        EXPECT_EQ(g.sorge, nella_serie.sorge) << data_breve(d);
        EXPECT_EQ(g.tramonta, nella_serie.tramonta) << data_breve(d);
        EXPECT_EQ(g.eta, nella_serie.eta) << data_breve(d);
    }
}

// A site without a zone, through the site's entry, is the same Moon as
// through its place and Italy's clock: bit for bit, on every day of a year.
TEST(Luna, UnSitoSenzaZonaComeIlSuoLuogo)
{
    const Sito cremona{{45, 8, 0}, {10, 2, 0}, 15.0};
    const Sito quito{{0, -10, -48}, {-78, -28, -4}, -75.0};
    for (const auto& [sito, legale] : {std::pair{sito_predefinito, OpzioneLegale::si}, std::pair{cremona, OpzioneLegale::no},
                                       std::pair{quito, OpzioneLegale::si}}) {
        const Data primo{2026, 1, 1};
        const std::vector<GiornoLuna> dal_sito = giorni_luna(sito, primo, 365, legale, storia_legale());
        const std::vector<GiornoLuna> dal_luogo =
            giorni_luna(primo, 365, luogo_preciso(sito), legale == OpzioneLegale::si, storia_legale());
        ASSERT_EQ(dal_sito.size(), dal_luogo.size());
        for (std::size_t i = 0; i < dal_sito.size(); ++i) {
            const GiornoLuna &a = dal_sito[i], &b = dal_luogo[i];
            SCOPED_TRACE(data_breve(aggiungi_giorni(primo, static_cast<long>(i))));
            EXPECT_EQ(a.sorge, b.sorge);
            EXPECT_EQ(a.culmina, b.culmina);
            EXPECT_EQ(a.tramonta, b.tramonta);
            EXPECT_EQ(a.azimut_sorge, b.azimut_sorge);
            EXPECT_EQ(a.illuminata, b.illuminata);
            EXPECT_EQ(a.eta, b.eta);
            EXPECT_EQ(a.ascendente, b.ascendente);
            EXPECT_EQ(a.fase, b.fase);
            EXPECT_EQ(a.fase_principale.has_value(), b.fase_principale.has_value());
            if (a.fase_principale && b.fase_principale) {
                EXPECT_EQ(a.fase_principale->ore, b.fase_principale->ore);
            }
        }
        EXPECT_EQ(giorno_luna(sito, Data{2026, 3, 29}, legale, storia_legale()).sorge,
                  dal_luogo[static_cast<std::size_t>(giorni_fra(primo, Data{2026, 3, 29}))].sorge);
    }
}

// On a zone's own clock too the days follow each other: every moonrise,
// transit and moonset of a year belongs to one day and falls on its date by
// that day's clock, across the zone's summer-time changes (Sydney's in April
// and October, St John's in March and November), its changes of standard
// offset (Kathmandu from +5:30 to +5:45 on 1 January 1986, Moscow from +3 to
// +4 in March 2011, Caracas from -4 to -4:30 in December 2007), and across
// 30 December 2011 at Apia, which the zone's clock skipped (-10 to +14): that
// day lasts no time and has no Moon, and none of its neighbours' events is
// lost. A day computed alone gives the same instants as the run.
TEST(Luna, SullOrologioDiUnaZonaIGiorniSiSeguono)
{
    struct Caso {
        const char* zona;
        Sessagesimale lat, lon;
        Data primo;
        std::optional<Data> saltato;
    };
    for (const Caso& c : {Caso{"Australia/Sydney", {-33, -52, 0}, {151, 12, 0}, {2026, 1, 1}, {}},
                          Caso{"America/St_Johns", {47, 34, 0}, {-52, -43, 0}, {2026, 1, 1}, {}},
                          Caso{"Asia/Kathmandu", {27, 43, 0}, {85, 19, 0}, {1985, 7, 1}, {}},
                          Caso{"Europe/Moscow", {55, 45, 0}, {37, 37, 0}, {2010, 7, 1}, {}},
                          Caso{"America/Caracas", {10, 30, 0}, {-66, -55, 0}, {2007, 7, 1}, {}},
                          Caso{"Pacific/Apia", {-13, -50, 0}, {-171, -45, 0}, {2011, 7, 1}, Data{2011, 12, 30}}}) {
        SCOPED_TRACE(c.zona);
        const Sito sito{c.lat, c.lon, 0.0, &storia_della_zona(c.zona)};
        ASSERT_TRUE(con_zona(sito));
        const LuogoPreciso calcolo = luogo_preciso(sito, c.primo);
        const std::vector<GiornoLuna> anno = giorni_luna(sito, c.primo, 365, OpzioneLegale::si, storia_legale());
        std::vector<double> sorge, culmina, tramonta;
        for (int i = 0; i < 365; ++i) {
            const Data d = aggiungi_giorni(c.primo, i);
            const GiornoLuna& g = anno[static_cast<std::size_t>(i)];
            const auto orologio = [&](const Data& giorno) {
                return orologio_del_sito(sito, giorno, true, storia_legale(), calcolo);
            };
            const auto avanti = [&](const OrologioGiorno& o) { return (o.legale ? o.ora_estiva : 0.0) + o.spostamento; };
            // The hour an autumn change repeats belongs to the day before, past its 24:00.
            const long ripetuti = std::lround(
                60 * std::max(0.0, avanti(orologio(d)) - avanti(orologio(aggiungi_giorni(d, 1)))));
            for (const auto& [ore, serie] : {std::pair{g.sorge, &sorge}, {g.culmina, &culmina}, {g.tramonta, &tramonta}})
                if (ore) {
                    serie->push_back(istante(d, *ore, calcolo.fuso));
                    const OrarioLocale o = orologio(d).orario(*ore);
                    const long minuto = giorni_fra(d, o.giorno) * 1440 + o.minuti;
                    EXPECT_GE(minuto, 0) << data_breve(d);
                    EXPECT_LT(minuto, 1440 + ripetuti) << data_breve(d);
                }
            if (c.saltato && d == *c.saltato) {
                EXPECT_FALSE(g.sorge || g.culmina || g.tramonta || g.fase_principale || g.apside);
            }
        }
        for (const auto* serie : {&sorge, &culmina, &tramonta}) {
            EXPECT_GE(serie->size(), 350u);
            for (std::size_t i = 1; i < serie->size(); ++i) {
                const double ore = ((*serie)[i] - (*serie)[i - 1]) * 24;
                EXPECT_GT(ore, 24.0) << i;
                EXPECT_LT(ore, 26.5) << i;
            }
        }
        for (const int i : {0, 87, 88, 96, 97, 160, 161, 181, 182, 270, 271, 272, 273, 364}) {
            const Data d = aggiungi_giorni(c.primo, i);
            const GiornoLuna g = giorno_luna(sito, d, OpzioneLegale::si, storia_legale());
            const GiornoLuna& nella_serie = anno[static_cast<std::size_t>(i)];
            const double fuso = luogo_preciso(sito, d).fuso;
            for (const auto& [solo, serie] : {std::pair{g.sorge, nella_serie.sorge}, {g.tramonta, nella_serie.tramonta}}) {
                ASSERT_EQ(solo.has_value(), serie.has_value()) << data_breve(d);
                if (solo) {
                    // The searches end within a millisecond, which here they start from other instants.
                    EXPECT_NEAR(istante(d, *solo, fuso), istante(d, *serie, calcolo.fuso), 2e-3 / 86400) << data_breve(d);
                }
            }
            EXPECT_NEAR(g.eta, nella_serie.eta, 2e-3 / 86400) << data_breve(d);
        }
    }
}

// The principal phases on a zone's clock, as a calendar file lists them, are
// those of the days of the Moon on the same clock, at the same minute of the
// same day: Sydney with its summer time from October to April, Kathmandu at
// +5:45. Not about a change of the clock: there the calendar keeps each date's
// own clock up to its 24:00 (as the file's VTIMEZONE changes at 02:00), while
// the day of the Moon takes the summer hour from the midnight that starts it.
TEST(Luna, FasiSullOrologioDiUnaZona)
{
    for (const auto& [zona, sito] :
         {std::pair{"Australia/Sydney", Sito{{-33, -52, 0}, {151, 12, 0}, 150.0, &storia_della_zona("Australia/Sydney")}},
          std::pair{"Asia/Kathmandu", Sito{{27, 43, 0}, {85, 19, 0}, 90.0, &storia_della_zona("Asia/Kathmandu")}}}) {
        SCOPED_TRACE(zona);
        const Data primo{2026, 1, 1};
        const std::vector<FaseDelSito> fasi = fasi_principali(sito, primo, 365, OpzioneLegale::si, storia_legale());
        const std::vector<GiornoLuna> giorni = giorni_luna(sito, primo, 366, OpzioneLegale::si, storia_legale());
        ASSERT_GE(fasi.size(), 48u);
        const auto avanti = [&](const Data& d) {
            const OrologioGiorno o = orologio_del_sito(sito, d, true, storia_legale(), luogo_preciso(sito, primo));
            return (o.legale ? o.ora_estiva : 0.0) + o.spostamento;
        };
        std::size_t confrontate = 0;
        for (const FaseDelSito& f : fasi) {
            const long k = giorni_fra(primo, f.quando.giorno);
            ASSERT_GE(k, 0);
            const Data& d = f.quando.giorno;
            if (avanti(aggiungi_giorni(d, -1)) != avanti(d) || avanti(d) != avanti(aggiungi_giorni(d, 1)))
                continue;
            ++confrontate;
            const GiornoLuna& g = giorni[static_cast<std::size_t>(k)];
            ASSERT_TRUE(g.fase_principale) << data_breve(f.quando.giorno);
            EXPECT_EQ(g.fase_principale->fase, f.fase);
            const OrarioLocale o = orologio_del_sito(sito, f.quando.giorno, true, storia_legale(), luogo_preciso(sito, primo))
                                       .orario(g.fase_principale->ore);
            EXPECT_EQ(o.giorno, f.quando.giorno);
            EXPECT_EQ(o.minuti, f.quando.minuti) << data_breve(f.quando.giorno);
        }
        EXPECT_GE(confrontate + 2, fasi.size());
    }
}

// The principal phases of a year in their cycle, a quarter of a lunation
// apart, each on the day whose Moon names it; perigee and apogee alternate,
// at their distances.
TEST(Luna, FasiEApsidiDellAnno)
{
    const Data primo{2027, 1, 1};
    const std::vector<FaseDelCalendario> fasi = fasi_principali(primo, 365, 1);
    ASSERT_GE(fasi.size(), 48u);
    ASSERT_LE(fasi.size(), 50u);
    const std::vector<GiornoLuna> giorni = giorni_luna(primo, 365, predefinito, false, storia_legale());
    for (std::size_t i = 0; i < fasi.size(); ++i) {
        const FaseDelCalendario& f = fasi[i];
        EXPECT_GE(f.ore, 0);
        EXPECT_LT(f.ore, 24);
        const GiornoLuna& g = giorni[static_cast<std::size_t>(giorni_fra(primo, f.data))];
        ASSERT_TRUE(g.fase_principale) << data_breve(f.data);
        EXPECT_EQ(g.fase_principale->fase, f.fase);
        EXPECT_NEAR(g.fase_principale->ore, f.ore, 1e-6);
        EXPECT_EQ(static_cast<int>(g.fase), 2 * static_cast<int>(f.fase));
        if (i > 0) {
            const FaseDelCalendario& p = fasi[i - 1];
            EXPECT_EQ(static_cast<int>(f.fase), (static_cast<int>(p.fase) + 1) % 4);
            const double giorni_fra_fasi = istante(f.data, f.ore, 1) - istante(p.data, p.ore, 1);
            EXPECT_GT(giorni_fra_fasi, 6.4);
            EXPECT_LT(giorni_fra_fasi, 8.4);
        }
    }
    const std::vector<ApsideDelCalendario> a = apsidi(primo, 365, 1);
    ASSERT_GE(a.size(), 26u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].apside == Apside::perigeo) {
            EXPECT_GT(a[i].distanza_km, 356000);
            EXPECT_LT(a[i].distanza_km, 371000);
        } else {
            EXPECT_GT(a[i].distanza_km, 404000);
            EXPECT_LT(a[i].distanza_km, 407000);
        }
        if (i > 0) {
            EXPECT_NE(a[i].apside, a[i - 1].apside);
        }
    }
}

// The Moon's place at an instant agrees with the events: at moonrise and
// moonset the centre lies 34' plus a semidiameter below the horizon
// (airless), and the day's curve peaks at the transit's altitude.
TEST(Luna, LaPosizioneDiAccordoConGliEventi)
{
    const Data d{2026, 3, 25};
    const LuogoPreciso sydney{-33.8688, 151.2093, 10};
    for (const LuogoPreciso& luogo : {predefinito, sydney}) {
        const GiornoLuna g = giorno_luna(d, luogo, false, storia_legale());
        ASSERT_TRUE(g.sorge && g.tramonta && g.culmina);
        for (double ore : {*g.sorge, *g.tramonta}) {
            const PosizioneLuna p = posizione_luna(d, ore, luogo);
            const double semidiametro = std::asin(1737.4 / p.distanza_km) * 180 / 3.14159265358979323846;
            EXPECT_NEAR(p.altezza, -(34.0 / 60 + semidiametro), 1e-4);
        }
        EXPECT_NEAR(posizione_luna(d, *g.sorge, luogo).azimut, *g.azimut_sorge, 1e-9);
        const PosizioneLuna c = posizione_luna(d, *g.culmina, luogo);
        EXPECT_NEAR(c.angolo_orario, 0, 1e-4);
        EXPECT_NEAR(c.altezza, g.altezza_culmina, 1e-9);
        const std::vector<PuntoCurvaLuna> curva = curva_luna(d, luogo, 60);
        ASSERT_EQ(curva.size(), 24u * 60 + 1);
        double massimo = -90;
        for (const PuntoCurvaLuna& p : curva)
            massimo = std::max(massimo, p.posizione.altezza);
        EXPECT_NEAR(massimo, g.altezza_culmina, 0.01);
    }
}

// The geocentric Moon at 12:00 of the report's clock is the day's (but for
// TT - UT, which the day holds at its own noon).
TEST(Luna, IlGiornoAMezzogiornoDellOrologio)
{
    const Data d{2026, 7, 10};
    const GiornoLuna g = giorno_luna(d, predefinito, true, storia_legale());
    ASSERT_TRUE(storia_legale().ora_legale(d));
    const LunaGeocentrica l = luna_geocentrica(d, 11, predefinito.fuso);  // 12:00 of summer time
    EXPECT_NEAR(l.illuminata, g.illuminata, 1e-9);
    EXPECT_NEAR(l.elongazione, g.elongazione, 1e-6);
    EXPECT_NEAR(l.eta, g.eta, 1e-6);
    EXPECT_GT(l.distanza_km, 356000);
    EXPECT_LT(l.distanza_km, 407000);
}

}  // namespace
