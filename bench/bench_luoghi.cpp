// The places of the world: what their first use costs (inflating the built-in
// text, reading it into the list), and one search over the whole list for
// each keystroke as a user types a name, a country after it, or a name that
// nothing matches (every place looked at).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "luoghi.h"

using namespace almanacco;

namespace {

// At most this many places of each group: more than a list on screen shows.
constexpr std::size_t massimo = 100;

void BM_InflaTesto(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string testo = testo_luoghi();
        benchmark::DoNotOptimize(testo.data());
    }
}
BENCHMARK(BM_InflaTesto)->Unit(benchmark::kMillisecond);

void BM_LeggiTesto(benchmark::State& state)
{
    const std::string testo = testo_luoghi();
    for (auto _ : state) {
        const Luoghi elenco{testo};
        benchmark::DoNotOptimize(elenco.size());
    }
}
BENCHMARK(BM_LeggiTesto)->Unit(benchmark::kMillisecond);

// The first search of a run: inflating and reading, as luoghi_del_mondo does.
void BM_PrimoUso(benchmark::State& state)
{
    std::size_t luoghi = 0;
    for (auto _ : state) {
        const Luoghi elenco{testo_luoghi()};
        luoghi = elenco.size();
        benchmark::DoNotOptimize(luoghi);
    }
    state.counters["luoghi"] = static_cast<double>(luoghi);
}
BENCHMARK(BM_PrimoUso)->Unit(benchmark::kMillisecond);

void BM_Tasto(benchmark::State& state, const std::string& scritto)
{
    const Luoghi& elenco = luoghi_del_mondo();
    std::size_t trovati = 0;
    for (auto _ : state) {
        trovati = elenco.cerca(scritto, massimo).size();
        benchmark::DoNotOptimize(trovati);
    }
    state.counters["trovati"] = static_cast<double>(trovati);
}

// The zone at typed coordinates, as the manual panel's confirmation asks for
// it: the places near a city, and a point in the open sea (none near).
void BM_ZonaVicina(benchmark::State& state, double lat, double lon)
{
    const Luoghi& elenco = luoghi_del_mondo();
    for (auto _ : state)
        benchmark::DoNotOptimize(zona_vicina(elenco, lat, lon));
}
BENCHMARK_CAPTURE(BM_ZonaVicina, new_york, 40.72, -74.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZonaVicina, mare_aperto, 30.0, -40.0)->Unit(benchmark::kMillisecond);

// Every prefix of each text, one keystroke more each time.
const bool tasti_registrati = [] {
    for (const char* parole : {"san francisco, us", "new york", "ho chi minh", "xqzw"}) {
        std::string scritto;
        for (const char c : std::string_view(parole)) {
            scritto += c;
            benchmark::RegisterBenchmark(("BM_Tasto/" + scritto).c_str(), BM_Tasto, scritto)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
