// Start-up cost of the gazetteer: reading the built-in table of towns, and
// reading it and filling the town combo box as the main window does while the
// intro window is on screen. Runs its own offscreen QApplication.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <memory>

#include "principale/elenco_paesi.h"
#include "paesi.h"

using namespace almanacco;

namespace {

using TabellaCoord = std::array<CoordPaese, max_paesi + 1>;

void BM_CaricaPaesi(benchmark::State& state)
{
    auto coord = std::make_unique<TabellaCoord>();
    size_t paesi = 0;
    for (auto _ : state) {
        const std::vector<std::string> nomi = carica_paesi(testo_paesi(), *coord);
        paesi = nomi.size();
        benchmark::DoNotOptimize(nomi.data());
    }
    state.counters["paesi"] = static_cast<double>(paesi);
}
BENCHMARK(BM_CaricaPaesi)->Unit(benchmark::kMillisecond);

// The combo box as the town panel makes it: editable, not sorted, no insertion
// of typed text, filled by the same function as the main window's.
void BM_CaricaPaesiERiempiElenco(benchmark::State& state)
{
    auto coord = std::make_unique<TabellaCoord>();
    for (auto _ : state) {
        QComboBox elenco;
        elenco.setEditable(true);
        elenco.setInsertPolicy(QComboBox::NoInsert);
        riempi_elenco_paesi(&elenco, carica_paesi(testo_paesi(), *coord));
        benchmark::DoNotOptimize(elenco.count());
    }
}
BENCHMARK(BM_CaricaPaesiERiempiElenco)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
