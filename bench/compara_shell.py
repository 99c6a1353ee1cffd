#!/usr/bin/env python3
"""Whole process against whole process: the program's engines (bench_proceso corre)
against the hand-written statements of the same kinds run by the plain sqlite3 shell,
at the shell's defaults and at the program's settings, on the same generated files.
Runs interleave (the order turns each round); each figure is the median of --veces
runs: wall seconds, CPU seconds (user + system, getrusage of the child), minor page
faults and peak resident memory. The load average is printed with each line, since
the machine may be shared.

  compara_shell.py compara --proceso build/bench/bench_proceso --datos DIR
        [--tamanos 100000 1000000] [--catalogos chico grande (minimo)] [--tipos …] [--veces 5]
      prints for each company and kind the program, the shell at its defaults and the
      shell at the program's settings, and the program's CPU over the faster shell's;
      for the sales kinds also the shell at the program's settings with the lines
      grouped first by party, client and product, and the program's CPU over it;
      with --proceso-antes PATH also the program of that bench_proceso (one built
      before a change); with --antes 'PRAGMA a; PRAGMA b' also the program under those settings (as it
      was before a change of them)

  compara_shell.py barre … --ajustes NAME='PRAGMA a; PRAGMA b' …
      the program alone under each named set of settings (run after the program's
      own), for sweeping them; the first set is the one the others are divided by

Companies are generated once (bench_proceso genera) in DIR and reused."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

VENTAS = ["periodo", "comparativa", "anual"]
CXC = ["antiguedad", "concepto"]


def mide(args, entrada=None):
    """Runs a command (its input from `entrada`); answers its wall seconds, CPU seconds,
    minor page faults and peak MB, from os.wait4 on its pid."""
    ent = open(entrada, "rb") if entrada else subprocess.DEVNULL
    try:
        t0 = time.monotonic()
        pid = os.fork()
        if pid == 0:
            try:
                os.dup2(ent.fileno() if entrada else os.open(os.devnull, os.O_RDONLY), 0)
                fd = os.open(os.devnull, os.O_WRONLY)
                os.dup2(fd, 1)
                os.execvp(args[0], args)
            finally:
                os._exit(127)
        _, estado, uso = os.wait4(pid, 0)
        t1 = time.monotonic()
    finally:
        if entrada:
            ent.close()
    if os.waitstatus_to_exitcode(estado) != 0:
        raise RuntimeError("%s falló" % " ".join(args))
    return t1 - t0, uso.ru_utime + uso.ru_stime, uso.ru_minflt, uso.ru_maxrss / 1024.0


def carga():
    return os.getloadavg()[0]


def empresas(a):
    for cat in a.catalogos:
        for n in a.tamanos:
            for clase, tipos in (("ventas", VENTAS), ("cxc", CXC)):
                tipos = [t for t in tipos if t in a.tipos]
                if not tipos:
                    continue
                dir_ = subprocess.run([a.proceso, "genera", clase, str(n), cat, a.datos], check=True,
                                      capture_output=True, text=True).stdout.strip().splitlines()[-1]
                yield cat, n, dir_, tipos


def mediana(xs, i):
    return statistics.median(x[i] for x in xs)


def linea(nombre, xs):
    return "%-22s pared %7.3f s  cpu %7.3f s  fallos %8d  pico %7.1f MB" % (
        nombre, mediana(xs, 0), mediana(xs, 1), mediana(xs, 2), mediana(xs, 3))


def corrida(a, dir_, tipo, ajustes):
    """The program's run of `tipo`, with the settings `ajustes` after its own."""
    args = [a.proceso, "corre", dir_, tipo]
    for x in ajustes:
        args += ["--ajuste", x]
    return args, None


def alterna(lados, veces, titulo):
    """Each side (name: (command, input)) once unmeasured, so that none pays for reading
    from disk; then `veces` rounds, the first side turning each round. Prints the title
    with the load average before and after; answers the measures of each side."""
    for args, ent in lados.values():
        mide(args, ent)
    medidas = {k: [] for k in lados}
    c0 = carga()
    orden = list(lados)
    for vez in range(veces):
        k0 = vez % len(orden)
        for k in orden[k0:] + orden[:k0]:
            medidas[k].append(mide(*lados[k]))
    print("%s  (carga %.1f → %.1f)" % (titulo, c0, carga()))
    return medidas


def compara(a):
    tmp = tempfile.mkdtemp(prefix="compara_shell_")
    for cat, n, dir_, tipos in empresas(a):
        for tipo in tipos:
            sql_def = os.path.join(tmp, tipo + "_defecto.sql")
            sql_prog = os.path.join(tmp, tipo + "_programa.sql")
            subprocess.run([a.proceso, "sql", dir_, tipo, sql_def], check=True)
            subprocess.run([a.proceso, "sql", dir_, tipo, sql_prog, "--programa"], check=True)
            base = os.path.join(dir_, "DATOS", "VALTEMORA.MDB")
            lados = {"programa": corrida(a, dir_, tipo, [])}
            if a.proceso_antes:
                lados["programa anterior"] = ([a.proceso_antes, "corre", dir_, tipo], None)
            if a.antes:
                lados["programa antes"] = corrida(a, dir_, tipo, [x.strip() for x in a.antes.split(";") if x.strip()])
            lados["sqlite3 por omisión"] = ([a.sqlite3, base], sql_def)
            lados["sqlite3 con ajustes"] = ([a.sqlite3, base], sql_prog)
            if tipo in VENTAS:
                # The sales statement with its lines grouped first by party, client and
                # product, under the program's settings.
                sql_crudo = os.path.join(tmp, tipo + "_crudo.sql")
                subprocess.run([a.proceso, "sql", dir_, tipo, sql_crudo, "--programa", "--crudo"], check=True)
                lados["sqlite3 crudo ajustes"] = ([a.sqlite3, base], sql_crudo)
            medidas = alterna(lados, a.veces, "%s %d %s" % (cat, n, tipo))
            for k in lados:
                print("   " + linea(k, medidas[k]))
            p = mediana(medidas["programa"], 1)
            d = mediana(medidas["sqlite3 por omisión"], 1)
            s = mediana(medidas["sqlite3 con ajustes"], 1)
            pp = mediana(medidas["programa"], 0)
            dp = mediana(medidas["sqlite3 por omisión"], 0)
            sp = mediana(medidas["sqlite3 con ajustes"], 0)
            print("   razón cpu programa / sqlite3 más rápido: %.2f  (por omisión %.2f, con ajustes %.2f); "
                  "pared %.2f" % (p / min(d, s), p / d, p / s, pp / min(dp, sp)))
            if tipo in VENTAS:
                c = mediana(medidas["sqlite3 crudo ajustes"], 1)
                print("   razón cpu programa / sqlite3 crudo con ajustes: %.2f" % (p / c))
            if a.proceso_antes:
                q = mediana(medidas["programa anterior"], 1)
                print("   anterior: razón cpu %.2f; programa / anterior: cpu %.2f, pared %.2f" % (
                    q / min(d, s), p / q, pp / mediana(medidas["programa anterior"], 0)))
            if a.antes:
                q = mediana(medidas["programa antes"], 1)
                print("   antes: razón cpu %.2f; programa / antes: cpu %.2f, pared %.2f" % (
                    q / min(d, s), p / q, pp / mediana(medidas["programa antes"], 0)))
            sys.stdout.flush()


def barre(a):
    conjuntos = []
    for x in a.ajustes:
        nombre, _, texto = x.partition("=")
        conjuntos.append((nombre, [s.strip() for s in texto.split(";") if s.strip()]))
    for cat, n, dir_, tipos in empresas(a):
        for tipo in tipos:
            lados = {nombre: corrida(a, dir_, tipo, ajustes) for nombre, ajustes in conjuntos}
            medidas = alterna(lados, a.veces, "%s %d %s" % (cat, n, tipo))
            orden = list(lados)
            primero = orden[0]
            for k in orden:
                print("   %s  cpu %.2f× pared %.2f×" % (
                    linea(k, medidas[k]), mediana(medidas[k], 1) / mediana(medidas[primero], 1),
                    mediana(medidas[k], 0) / mediana(medidas[primero], 0)))
            sys.stdout.flush()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("modo", choices=["compara", "barre"])
    p.add_argument("--proceso", required=True)
    p.add_argument("--datos", required=True)
    p.add_argument("--sqlite3", default="sqlite3")
    p.add_argument("--tamanos", type=int, nargs="+", default=[100000, 1000000])
    p.add_argument("--catalogos", nargs="+", default=["chico", "grande"])
    p.add_argument("--tipos", nargs="+", default=VENTAS + CXC)
    p.add_argument("--veces", type=int, default=5)
    p.add_argument("--ajustes", nargs="+", default=[])
    p.add_argument("--proceso-antes", default="", help="compara: a bench_proceso built before a change, as one more side")
    p.add_argument("--antes", default="", help="compara: settings of a second program side ('PRAGMA a; PRAGMA b')")
    a = p.parse_args()
    os.makedirs(a.datos, exist_ok=True)
    compara(a) if a.modo == "compara" else barre(a)


if __name__ == "__main__":
    main()
