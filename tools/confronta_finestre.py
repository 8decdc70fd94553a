#!/usr/bin/env python3
"""Compares what two builds show in their windows.

    tools/confronta_finestre.py OLD/tests/fotografa_finestre build/tests/fotografa_finestre

Runs both programs (headless, QT_QPA_PLATFORM=offscreen) into folders of
their own, then compares every picture pixel by pixel (ImageMagick's
`compare -metric AE`), every accessibility tree and every list of message
boxes line by line. Prints each difference and exits 1 when there is any;
`--tieni CARTELLA` keeps both folders and the difference pictures there.
"""
import argparse
import difflib
import os
import subprocess
import sys
import tempfile


def fotografa(programma, cartella):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    r = subprocess.run([programma, cartella], env=env, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f"{programma}: uscito con {r.returncode}\n{r.stderr}")


def pixel_diversi(a, b, differenza):
    r = subprocess.run(["compare", "-metric", "AE", a, b, differenza], capture_output=True, text=True)
    # compare prints the count on stderr; exit 1 means "different", 2 an error
    if r.returncode == 2:
        return f"non confrontabili: {r.stderr.strip()}"
    numero = r.stderr.strip().split()[0] if r.stderr.strip() else "0"
    return None if numero == "0" else f"{numero} pixel diversi"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("vecchio")
    p.add_argument("nuovo")
    p.add_argument("--tieni", help="cartella dove lasciare le immagini e le differenze")
    a = p.parse_args()

    radice = a.tieni or tempfile.mkdtemp(prefix="confronta_finestre-")
    vecchio, nuovo, diff = (os.path.join(radice, n) for n in ("vecchio", "nuovo", "differenze"))
    for c in (vecchio, nuovo, diff):
        os.makedirs(c, exist_ok=True)
    fotografa(a.vecchio, vecchio)
    fotografa(a.nuovo, nuovo)

    nomi = sorted(set(os.listdir(vecchio)) | set(os.listdir(nuovo)))
    differenze = 0
    for nome in nomi:
        pv, pn = os.path.join(vecchio, nome), os.path.join(nuovo, nome)
        if not (os.path.exists(pv) and os.path.exists(pn)):
            print(f"{nome}: solo in {'vecchio' if os.path.exists(pv) else 'nuovo'}")
            differenze += 1
            continue
        if nome.endswith(".png"):
            esito = pixel_diversi(pv, pn, os.path.join(diff, nome))
            if esito:
                print(f"{nome}: {esito}")
                differenze += 1
        else:
            rv = open(pv, encoding="utf-8").read().splitlines()
            rn = open(pn, encoding="utf-8").read().splitlines()
            if rv != rn:
                differenze += 1
                print(f"{nome}:")
                for riga in list(difflib.unified_diff(rv, rn, "vecchio", "nuovo", lineterm=""))[:40]:
                    print("  " + riga)
    print(f"{len(nomi)} file confrontati, {differenze} con differenze ({radice})")
    sys.exit(1 if differenze else 0)


if __name__ == "__main__":
    main()
