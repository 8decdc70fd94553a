// Timings of the twilight and the day's curve: one day (the day window), a
// day after the last one (a click along the calendar), a year of twilight (the
// year window's bands) and the Sun's curve over a day. "Cold" benchmarks
// forget the Sun's places kept from before, as for the first call of a process.
#include <benchmark/benchmark.h>

#include "crepuscoli.h"

using namespace almanacco;

namespace {

const LuogoPreciso sito_predefinito{45.4, 9.25, 1};
const LuogoPreciso tromso{69.65, 18.95, 1};

void a_freddo(benchmark::State& state)
{
    state.PauseTiming();
    dimentica_posti_sole();
    state.ResumeTiming();
}

void BM_CrepuscoliGiornoAFreddo(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(giorno_sole(Data{2026, 6, 21}, sito_predefinito));
    }
}
BENCHMARK(BM_CrepuscoliGiornoAFreddo)->Unit(benchmark::kMicrosecond);

void BM_CrepuscoliGiornoSeguente(benchmark::State& state, LuogoPreciso luogo)
{
    Data d{2026, 1, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(giorno_sole(d, luogo));
        d = aggiungi_giorni(d, 1);
    }
}
BENCHMARK_CAPTURE(BM_CrepuscoliGiornoSeguente, sito_predefinito, sito_predefinito)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CrepuscoliGiornoSeguente, tromso, tromso)->Unit(benchmark::kMicrosecond);

// A year's twilight in one pass.
void BM_CrepuscoliAnnoAFreddo(benchmark::State& state, LuogoPreciso luogo)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(giorni_sole(Data{2026, 1, 1}, 365, luogo));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK_CAPTURE(BM_CrepuscoliAnnoAFreddo, sito_predefinito, sito_predefinito)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CrepuscoliAnnoAFreddo, tromso, tromso)->Unit(benchmark::kMillisecond);

// The day's curve, 24 x 12 + 1 points: with the Sun's places of the day kept
// (the day window has just computed its day), and cold.
void BM_CurvaDelGiorno(benchmark::State& state)
{
    benchmark::DoNotOptimize(giorno_sole(Data{2026, 6, 21}, sito_predefinito));
    for (auto _ : state)
        benchmark::DoNotOptimize(curva_sole(Data{2026, 6, 21}, sito_predefinito, 12));
    state.SetItemsProcessed(state.iterations() * (24 * 12 + 1));
}
BENCHMARK(BM_CurvaDelGiorno)->Unit(benchmark::kMicrosecond);

void BM_CurvaDelGiornoAFreddo(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(curva_sole(Data{2026, 6, 21}, sito_predefinito, 12));
    }
}
BENCHMARK(BM_CurvaDelGiornoAFreddo)->Unit(benchmark::kMicrosecond);

}  // namespace
