// Timings of the precise computation. The Sun's places found by one call are
// kept for the next ones on the thread: "cold" benchmarks forget them before
// each iteration, as for the first call of a process; "warm" ones go on from
// the day before, as when clicking along the calendar.
#include <benchmark/benchmark.h>

#include "preciso.h"

using namespace almanacco;

namespace {

const LuogoPreciso sito_predefinito{45.4, 9.25, 1};

void a_freddo(benchmark::State& state)
{
    state.PauseTiming();
    dimentica_posti_sole();
    state.ResumeTiming();
}

// A report needs the day and the next one.
void BM_PrecisoRapportoAFreddo(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(eventi_sole(Data{2026, 6, 21}, 2, sito_predefinito));
    }
}
BENCHMARK(BM_PrecisoRapportoAFreddo)->Unit(benchmark::kMicrosecond);

// The report of the day after the last one.
void BM_PrecisoRapportoSeguente(benchmark::State& state)
{
    Data d{2026, 1, 1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(eventi_sole(d, 2, sito_predefinito));
        d = aggiungi_giorni(d, 1);
    }
}
BENCHMARK(BM_PrecisoRapportoSeguente)->Unit(benchmark::kMicrosecond);

// 365 reports: every day of a year and the next day of each, 366 days in one call.
void BM_PrecisoAnnoAFreddo(benchmark::State& state, LuogoPreciso luogo)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(eventi_sole(Data{2026, 1, 1}, 366, luogo));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK_CAPTURE(BM_PrecisoAnnoAFreddo, sito_predefinito, sito_predefinito)->Unit(benchmark::kMillisecond);
// Beyond the polar circle: polar days and nights and the days between them.
BENCHMARK_CAPTURE(BM_PrecisoAnnoAFreddo, tromso, LuogoPreciso{69.65, 18.96, 1})->Unit(benchmark::kMillisecond);

// The same 365 reports asked for one at a time, each with its next day.
void BM_PrecisoAnnoRapportoPerRapportoAFreddo(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        for (Data d{2026, 1, 1}; d.anno == 2026; d = aggiungi_giorni(d, 1))
            benchmark::DoNotOptimize(eventi_sole(d, 2, sito_predefinito));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrecisoAnnoRapportoPerRapportoAFreddo)->Unit(benchmark::kMillisecond);

}  // namespace
