// almanacco-cli timings: an unknown town refused with its suggestions, for
// names from a typo's length to far beyond any listed name; a known town.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "riga_di_comando.h"

using namespace almanacco;

namespace {

void esegui(benchmark::State& state, const std::vector<std::string>& argomenti)
{
    for (auto _ : state) {
        std::ostringstream out, err;
        benchmark::DoNotOptimize(esegui_cli(argomenti, out, err, Data{2003, 1, 1}, storia_legale()));
    }
}

// "milanomilano...", `state.range(0)` characters: it begins with a town's
// name, and no listed name begins with it.
void BM_PaeseSconosciuto(benchmark::State& state)
{
    std::string nome;
    while (nome.size() < static_cast<size_t>(state.range(0)))
        nome += "milano";
    nome.resize(static_cast<size_t>(state.range(0)));
    nome.back() = 'x';
    esegui(state, {"--paese", nome});
}
BENCHMARK(BM_PaeseSconosciuto)->Arg(5)->Arg(30)->Arg(2000)->Arg(131000)->Unit(benchmark::kMillisecond);

void BM_PaeseNoto(benchmark::State& state)
{
    esegui(state, {"--paese", "cantù", "--data", "21/06/2003"});
}
BENCHMARK(BM_PaeseNoto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
