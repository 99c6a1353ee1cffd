#!/usr/bin/env python3
"""Whole import runs under sets of settings, for choosing the import's own: each set is
run as a first import (into a new program folder) and as a re-import (over a folder
that already holds the same data), on companies of each size and catalogue. Runs
interleave (the order turns each round); each figure is the median of --veces runs:
wall seconds, CPU seconds (user + system, getrusage of the child), minor page faults
and peak resident memory, with the load average before and after, since the machine
may be shared. The first set is the one the others are divided by.

  barre_importacion.py --proceso build/bench/bench_importa_proceso --datos DIR
        [--tamanos 100000 1000000] [--catalogos chico grande] [--veces 3]
        [--clases primera re] --ajustes NAME='PRAGMA a; PRAGMA b[@PRAGMA c]' …

The part before "@" replaces the settings the import's steps give themselves ("" gives
none, "-" keeps the import's own); the part after it runs on the connection after its
opening, for the whole run. Company files are generated once (bench_importa_proceso
genera) in DIR and reused; the program folders are made in a temporary folder."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compara_shell import carga, linea, mediana, mide  # noqa: E402


def orden(a, fdb, carpeta, paso, ajuste):
    args = [a.proceso, "corre", fdb, carpeta]
    if paso != "-":
        args += ["--paso", paso]
    if ajuste:
        args += ["--ajuste", ajuste]
    return args


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--proceso", required=True)
    p.add_argument("--datos", required=True)
    p.add_argument("--tamanos", type=int, nargs="+", default=[100000, 1000000])
    p.add_argument("--catalogos", nargs="+", default=["chico", "grande"])
    p.add_argument("--clases", nargs="+", default=["primera", "re"])
    p.add_argument("--veces", type=int, default=3)
    p.add_argument("--ajustes", nargs="+", required=True)
    a = p.parse_args()
    os.makedirs(a.datos, exist_ok=True)
    conjuntos = []
    for x in a.ajustes:
        nombre, _, texto = x.partition("=")
        paso, _, ajuste = texto.partition("@")
        conjuntos.append((nombre, paso.strip(), ajuste.strip()))
    tmp = tempfile.mkdtemp(prefix="barre_importacion_")
    try:
        for cat in a.catalogos:
            for n in a.tamanos:
                fdb = subprocess.run([a.proceso, "genera", str(n), cat, a.datos], check=True, capture_output=True,
                                     text=True).stdout.strip().splitlines()[-1]
                # The folder every re-import runs over, prepared (not measured) by an import
                # that also brings the company file into the system's cache.
                hecha = os.path.join(tmp, "re_%s_%d" % (cat, n))
                mide(orden(a, fdb, hecha, "-", ""))
                nueva = os.path.join(tmp, "nueva")
                for clase in a.clases:
                    medidas = {c[0]: [] for c in conjuntos}
                    c0 = carga()
                    for vez in range(a.veces):
                        k0 = vez % len(conjuntos)
                        for nombre, paso, ajuste in conjuntos[k0:] + conjuntos[:k0]:
                            if clase == "primera":
                                shutil.rmtree(nueva, ignore_errors=True)
                            destino = nueva if clase == "primera" else hecha
                            medidas[nombre].append(mide(orden(a, fdb, destino, paso, ajuste)))
                    print("%s %d %s  (carga %.1f → %.1f)" % (cat, n, clase, c0, carga()))
                    primero = conjuntos[0][0]
                    for nombre, _, _ in conjuntos:
                        xs = medidas[nombre]
                        print("   %s  cpu %.2f× pared %.2f× pico %.2f×   cpu por vuelta %s" % (
                            linea(nombre, xs), mediana(xs, 1) / mediana(medidas[primero], 1),
                            mediana(xs, 0) / mediana(medidas[primero], 0),
                            mediana(xs, 3) / mediana(medidas[primero], 3),
                            " ".join("%.2f" % x[1] for x in xs)))
                    sys.stdout.flush()
                shutil.rmtree(hecha, ignore_errors=True)
                shutil.rmtree(nueva, ignore_errors=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
