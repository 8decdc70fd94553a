// Engine timings: the half-arc, one report run, a whole year.
#include <benchmark/benchmark.h>

#include "anno.h"
#include "effemeridi.h"
#include "legale.h"
#include "orario.h"
#include "rapporto.h"
#include "sole.h"
#include "testi_rapporto.h"

using namespace almanacco;

namespace {


void BM_TSole(benchmark::State& state)
{
    float delta = -23.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T_sole(45.4f, delta));
        delta = delta > 23.0f ? -23.0f : delta + 0.37f;
    }
}
BENCHMARK(BM_TSole);

void BM_CaricaTabelle(benchmark::State& state)
{
    for (auto _ : state) {
        const Effemeridi e = carica_tabelle(testo_decl(), testo_tm12());
        benchmark::DoNotOptimize(e.tab_tm12.data());
    }
}
BENCHMARK(BM_CaricaTabelle);

// Argument 0: the almanac method; 1: the precise computation.
Metodo metodo_di(const benchmark::State& state) { return state.range(0) == 0 ? Metodo::almanacco : Metodo::preciso; }

void BM_Rapporto(benchmark::State& state)
{
    const Effemeridi& tabelle = effemeridi();
    const Metodo metodo = metodo_di(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rapporto_almanacco(sito_predefinito, Data{2003, 6, 21}, OpzioneLegale::si, metodo,
                                                    tabelle, storia_legale()));
    }
}
BENCHMARK(BM_Rapporto)->ArgName("preciso")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole year as the year window and almanacco-cli --anno compute it: the
// numbers of each day's report, no texts.
void BM_AnnoIntero(benchmark::State& state)
{
    const Effemeridi& tabelle = effemeridi();
    const StoriaLegale& storia = storia_legale();
    const Metodo metodo = metodo_di(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(anno_del_sole(sito_predefinito, 2003, OpzioneLegale::si, metodo, tabelle, storia));
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(BM_AnnoIntero)->ArgName("preciso")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Italy's legal time of a day: a year already worked out, and a year seen for
// the first time (the zone file read again, then the year's days worked out).
void BM_OraLegale(benchmark::State& state)
{
    const StoriaLegale& storia = storia_legale();
    const Data d{1975, 6, 1};
    benchmark::DoNotOptimize(storia.ora_legale(d));
    for (auto _ : state)
        benchmark::DoNotOptimize(storia.ora_legale(d));
}
BENCHMARK(BM_OraLegale);

void BM_OraLegaleNuovoAnno(benchmark::State& state)
{
    const std::string percorso = percorso_fuso_italia();
    for (auto _ : state) {
        const StoriaLegale storia = StoriaLegale::da_file(percorso);
        benchmark::DoNotOptimize(storia.ora_legale(Data{1975, 6, 1}));
    }
}
BENCHMARK(BM_OraLegaleNuovoAnno)->Unit(benchmark::kMicrosecond);

}  // namespace
