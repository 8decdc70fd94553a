// Timings of the precise computation: one day, one day with the next (what a
// report needs), and a year of reports for one site.
#include <benchmark/benchmark.h>

#include "preciso.h"

using namespace almanacco;

namespace {

const LuogoPreciso sito_predefinito{45.4, 9.25, 1};

void BM_PrecisoGiorno(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(eventi_sole(Data{2026, 6, 21}, sito_predefinito));
}
BENCHMARK(BM_PrecisoGiorno)->Unit(benchmark::kMicrosecond);

void BM_PrecisoGiornoEDomani(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(eventi_sole(Data{2026, 6, 21}, 2, sito_predefinito));
}
BENCHMARK(BM_PrecisoGiornoEDomani)->Unit(benchmark::kMicrosecond);

// 365 reports: every day of the year and the next day of each, 366 days in one run.
void BM_PrecisoAnno(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(eventi_sole(Data{2026, 1, 1}, 366, sito_predefinito));
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrecisoAnno)->Unit(benchmark::kMillisecond);

// The same year computed a report at a time, each with its next day: what a
// caller pays that does not share the Sun's places between reports.
void BM_PrecisoAnnoGiornoPerGiorno(benchmark::State& state)
{
    for (auto _ : state) {
        for (Data d{2026, 1, 1}; d.anno == 2026; d = aggiungi_giorni(d, 1))
            benchmark::DoNotOptimize(eventi_sole(d, 2, sito_predefinito));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrecisoAnnoGiornoPerGiorno)->Unit(benchmark::kMillisecond);

// A site beyond the polar circle through the year: polar days and nights, and
// the days between them, where the search for the horizon works hardest.
void BM_PrecisoAnnoPolare(benchmark::State& state)
{
    const LuogoPreciso tromso{69.65, 18.96, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(eventi_sole(Data{2026, 1, 1}, 366, tromso));
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_PrecisoAnnoPolare)->Unit(benchmark::kMillisecond);

}  // namespace
