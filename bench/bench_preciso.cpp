// Timings of the precise computation. The Sun's places computed for one day
// are kept for the next ones, so each benchmark says whether it starts cold (a
// date or year whose places were never computed: every iteration moves to
// another) or warm (the day after the one before, as when clicking along the
// calendar).
#include <benchmark/benchmark.h>

#include "preciso.h"

using namespace almanacco;

namespace {

const LuogoPreciso sito_predefinito{45.4, 9.25, 1};

// A report needs the day and the next one. Each iteration leaps 1,000 days
// across 1901-2099, so none finds the Sun's places of another.
void BM_PrecisoRapportoNuovo(benchmark::State& state)
{
    const Data primo{1901, 1, 1};
    long giorno = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eventi_sole(aggiungi_giorni(primo, giorno), 2, sito_predefinito));
        giorno = (giorno + 1000) % 72683;  // days from 1901 to 2099
    }
}
BENCHMARK(BM_PrecisoRapportoNuovo)->Unit(benchmark::kMicrosecond);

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

// 365 reports: every day of a year and the next day of each, 366 days in one
// call; each iteration a year not computed before.
void BM_PrecisoAnno(benchmark::State& state, LuogoPreciso luogo)
{
    int anno = 1901;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eventi_sole(Data{anno, 1, 1}, 366, luogo));
        anno = anno == 2099 ? 1901 : anno + 1;
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK_CAPTURE(BM_PrecisoAnno, sito_predefinito, sito_predefinito)->Unit(benchmark::kMillisecond);
// Beyond the polar circle: polar days and nights and the days between them.
BENCHMARK_CAPTURE(BM_PrecisoAnno, tromso, LuogoPreciso{69.65, 18.96, 1})->Unit(benchmark::kMillisecond);

// The same 365 reports asked for one at a time, each with its next day.
void BM_PrecisoAnnoRapportoPerRapporto(benchmark::State& state)
{
    int anno = 1901;
    for (auto _ : state) {
        for (Data d{anno, 1, 1}; d.anno == anno; d = aggiungi_giorni(d, 1))
            benchmark::DoNotOptimize(eventi_sole(d, 2, sito_predefinito));
        anno = anno == 2099 ? 1901 : anno + 1;
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrecisoAnnoRapportoPerRapporto)->Unit(benchmark::kMillisecond);

}  // namespace
