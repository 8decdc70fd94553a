// Timings of the Moon. Its places and the Sun's found by one call are kept
// for the next ones on the thread: "cold" benchmarks forget them before each
// iteration, as for the first call of a process.
#include <benchmark/benchmark.h>

#include "legale.h"
#include "luna.h"

using namespace almanacco;

namespace {

const LuogoPreciso sito_predefinito{45.4, 9.25, 1};

void a_freddo(benchmark::State& state)
{
    state.PauseTiming();
    dimentica_posti_luna();
    state.ResumeTiming();
}

// A year of the Moon: every day's moonrise, transit, moonset, illumination,
// age and phase, with the principal phases and apsides that fall in it, on
// Italy's legal time. The target is under 20 ms.
void BM_LunaAnnoAFreddo(benchmark::State& state, LuogoPreciso luogo)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(giorni_luna(Data{2026, 1, 1}, 365, luogo, true, storia_legale()));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK_CAPTURE(BM_LunaAnnoAFreddo, sito_predefinito, sito_predefinito)->Unit(benchmark::kMillisecond);
// Beyond the polar circle: days with the Moon up or down all day.
BENCHMARK_CAPTURE(BM_LunaAnnoAFreddo, tromso, LuogoPreciso{69.65, 18.96, 1})->Unit(benchmark::kMillisecond);

// The same year through a site's own entry, the report's clock of each day
// looked up: a site without a zone (Italy's clock), and Sydney on its zone's
// clock with its own summer time.
void BM_LunaAnnoDelSitoAFreddo(benchmark::State& state, Sito sito)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(giorni_luna(sito, Data{2026, 1, 1}, 365, OpzioneLegale::si, storia_legale()));
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK_CAPTURE(BM_LunaAnnoDelSitoAFreddo, sito_predefinito, almanacco::sito_predefinito)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LunaAnnoDelSitoAFreddo, sydney_zona,
                  Sito{{-33, -52, 0}, {151, 12, 0}, 150.0, &storia_della_zona("Australia/Sydney")})
    ->Unit(benchmark::kMillisecond);

// One day, as a report asks for it, the first of a process.
void BM_LunaGiornoAFreddo(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(giorno_luna(Data{2026, 6, 21}, sito_predefinito, true, storia_legale()));
    }
}
BENCHMARK(BM_LunaGiornoAFreddo)->Unit(benchmark::kMicrosecond);

// The principal phases and apsides of a month, as a month's calendar lists them.
void BM_LunaFasiDelMese(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(fasi_principali(Data{2027, 3, 1}, 31, 1));
        benchmark::DoNotOptimize(apsidi(Data{2027, 3, 1}, 31, 1));
    }
}
BENCHMARK(BM_LunaFasiDelMese)->Unit(benchmark::kMicrosecond);

// The Moon's curve of a day, a point a minute, for the day's picture.
void BM_LunaCurvaDelGiorno(benchmark::State& state)
{
    for (auto _ : state) {
        a_freddo(state);
        benchmark::DoNotOptimize(curva_luna(Data{2026, 6, 21}, sito_predefinito, 60));
    }
}
BENCHMARK(BM_LunaCurvaDelGiorno)->Unit(benchmark::kMicrosecond);

}  // namespace
