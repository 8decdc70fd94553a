#!/usr/bin/env python3
"""Benchmarks of two builds, run alternately, set side by side.

    tools/confronta_bench.py RIFERIMENTO CANDIDATO [--giri 5] [--ripetizioni 1]
                             [--bench bench_engine,bench_ui,bench_crepuscoli]
                             [--filtro REGEX] [-- ARGOMENTI PER I BENCH...]

RIFERIMENTO and CANDIDATO are folders holding the bench programs (a build's
bench/ folder, or a folder they were copied to). Each round runs every bench
program once from each folder, one right after the other; the round's first
folder changes from round to round, so that a machine growing busier or quieter
weighs on both alike. Every run writes Google Benchmark's JSON to a temporary
file; the table gives for each benchmark, over all runs of each side, the
median and the minimum of its CPU time and the median of its real time, with
the ratio candidate / reference (below 1: faster), and the spread of the
reference's CPU times ((max - min) / median), which says how much of a ratio
is noise. On a shared machine the CPU time and its minimum are the figures to
read: the real time counts the waits for a core (the load average seen during
the runs is printed). Arguments
after `--` go to every bench program, e.g. `-- --benchmark_min_time=0.5`.

bench_ui runs with QT_QPA_PLATFORM=offscreen; every program has an empty
temporary HOME and XDG_RUNTIME_DIR. Exit status: 0, or 2 when a program is
missing or fails.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

UNITA = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}  # to microseconds


def esegui(programma, filtro, ripetizioni, altri, ambiente, uscita):
    argomenti = [programma, "--benchmark_out=" + uscita, "--benchmark_out_format=json",
                 "--benchmark_repetitions=%d" % ripetizioni]
    if filtro:
        argomenti.append("--benchmark_filter=" + filtro)
    argomenti += altri
    p = subprocess.run(argomenti, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       env=ambiente)
    if p.returncode != 0:
        sys.stderr.write("%s: stato di uscita %d\n%s" % (programma, p.returncode,
                                                         p.stderr.decode("utf-8", "replace")[-2000:]))
        sys.exit(2)
    with open(uscita, encoding="utf-8") as f:
        dati = json.load(f)
    tempi = {}
    for r in dati.get("benchmarks", []):
        if r.get("run_type") != "iteration" or r.get("error_occurred"):
            continue
        fattore = UNITA.get(r.get("time_unit", "ns"), 1e-3)
        voce = tempi.setdefault(r["run_name"], {"reale": [], "cpu": []})
        voce["reale"].append(r["real_time"] * fattore)
        voce["cpu"].append(r["cpu_time"] * fattore)
    carico = (dati.get("context", {}).get("load_avg") or [None])[0]
    return tempi, carico


def testo_tempo(us):
    if us >= 1e5:
        return "%.1f ms" % (us / 1e3)
    if us >= 1e3:
        return "%.2f ms" % (us / 1e3)
    if us >= 1:
        return "%.2f us" % us
    return "%.1f ns" % (us * 1e3)


def main():
    altri = []
    argv = sys.argv[1:]
    if "--" in argv:
        k = argv.index("--")
        argv, altri = argv[:k], argv[k + 1:]
    parser = argparse.ArgumentParser(description="Confronta i bench di due build, eseguiti a turno.")
    parser.add_argument("riferimento")
    parser.add_argument("candidato")
    parser.add_argument("--giri", type=int, default=5, help="giri, ciascuno con una esecuzione per parte")
    parser.add_argument("--ripetizioni", type=int, default=1, help="--benchmark_repetitions di ogni esecuzione")
    parser.add_argument("--bench", default="bench_engine,bench_ui,bench_crepuscoli",
                        help="programmi, separati da virgole")
    parser.add_argument("--filtro", default="", help="--benchmark_filter per ogni programma")
    o = parser.parse_args(argv)

    cartelle = {"riferimento": os.path.abspath(o.riferimento), "candidato": os.path.abspath(o.candidato)}
    programmi = [p for p in o.bench.split(",") if p]
    for parte, cartella in cartelle.items():
        for p in programmi:
            percorso = os.path.join(cartella, p)
            if not (os.path.isfile(percorso) and os.access(percorso, os.X_OK)):
                parser.error("%s: manca %s" % (parte, percorso))

    misure = {p: {"riferimento": {}, "candidato": {}} for p in programmi}
    carichi = []
    inizio = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="confronta_bench.") as temp:
        casa = os.path.join(temp, "casa")
        runtime = os.path.join(temp, "runtime")
        os.makedirs(casa)
        os.makedirs(runtime, mode=0o700)
        ambiente = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": casa, "XDG_RUNTIME_DIR": runtime,
                    "LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "offscreen"}
        uscita = os.path.join(temp, "uscita.json")
        for giro in range(o.giri):
            ordine = ["riferimento", "candidato"] if giro % 2 == 0 else ["candidato", "riferimento"]
            for p in programmi:
                for parte in ordine:
                    tempi, carico = esegui(os.path.join(cartelle[parte], p), o.filtro, o.ripetizioni, altri,
                                           ambiente, uscita)
                    if carico is not None:
                        carichi.append(carico)
                    for nome, voce in tempi.items():
                        dove = misure[p][parte].setdefault(nome, {"reale": [], "cpu": []})
                        dove["reale"] += voce["reale"]
                        dove["cpu"] += voce["cpu"]
            print("giro %d di %d fatto, %.0f s" % (giro + 1, o.giri, time.monotonic() - inizio), flush=True)

    print("\nriferimento: %s\ncandidato:   %s\n%d giri a turno, %d ripetizioni per esecuzione\n"
          "cpu: tempo di CPU del processo, mediana e minimo di tutte le esecuzioni; reale: tempo reale, mediana;\n"
          "rapp. = candidato / riferimento (sotto 1: piu' veloce); disp. = (max - min) / mediana del tempo di CPU\n"
          "del riferimento: quanto di un rapporto e' rumore"
          % (cartelle["riferimento"], cartelle["candidato"], o.giri, o.ripetizioni))
    if carichi:
        print("carico medio di un minuto durante le esecuzioni: da %.1f a %.1f (mediana %.1f)"
              % (min(carichi), max(carichi), statistics.median(carichi)))
    print()
    formato = "%-46s %10s %10s %6s  %10s %10s %6s  %10s %10s %6s %6s"
    for p in programmi:
        print(p)
        print(formato % ("benchmark", "cpu rif.", "cpu cand.", "rapp.", "min rif.", "min cand.", "rapp.",
                         "reale rif.", "reale cand.", "rapp.", "disp."))
        rif_tutti, cand_tutti = misure[p]["riferimento"], misure[p]["candidato"]
        for nome in list(rif_tutti) + [n for n in cand_tutti if n not in rif_tutti]:
            rif, cand = rif_tutti.get(nome), cand_tutti.get(nome)
            campi = []
            for chiave, misura in (("cpu", statistics.median), ("cpu", min), ("reale", statistics.median)):
                mr = misura(rif[chiave]) if rif else None
                mc = misura(cand[chiave]) if cand else None
                campi += [testo_tempo(mr) if mr is not None else "-", testo_tempo(mc) if mc is not None else "-",
                          "%.3f" % (mc / mr) if mr and mc is not None else "-"]
            mediana = statistics.median(rif["cpu"]) if rif else 0
            dispersione = "%.0f%%" % (100 * (max(rif["cpu"]) - min(rif["cpu"])) / mediana) if mediana else "-"
            print(formato % (nome, *campi, dispersione))
        print()
    print("totale %.0f s" % (time.monotonic() - inizio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
