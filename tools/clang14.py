#!/usr/bin/env python3
"""Checks that clang 14 accepts every source of the program, its tests and
its fuzz harnesses (tools/fuzz.sh builds with that clang; GCC accepts some
C++20 that clang 14 refuses, such as lambdas capturing structured bindings).

    tools/clang14.py <build folder> [source folder]

Runs `clang++-14 -fsyntax-only` over every source of the project named in
the build's compile_commands.json, with that source's own flags, several at
a time (QUOR_CLANG_JOBS, default: the processors). The sources that share
their flags share one precompiled header of the Qt, GoogleTest and standard
headers, which halves the time. Exits 77 (a skipped test) when clang++-14
is missing, 1 when a source is refused (its errors are printed), 0
otherwise. QUOR_CLANG names another compiler.
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

STANDARD = ["algorithm", "array", "cmath", "cstdint", "cstdio", "cstdlib", "cstring", "functional", "map",
            "memory", "optional", "set", "string", "utility", "vector"]


def flaggen(eintrag):
    """The compiler's arguments without the compiler, the output and the source."""
    teile = eintrag["arguments"] if "arguments" in eintrag else shlex.split(eintrag["command"])
    aus = []
    weg = False
    for t in teile[1:]:
        if weg:
            weg = False
        elif t == "-o":
            weg = True
        elif t == "-c" or os.path.abspath(os.path.join(eintrag["directory"], t)) == os.path.abspath(eintrag["file"]):
            pass
        else:
            aus.append(t)
    return aus


def gruppe(flags):
    """The flags that a precompiled header must share (include folders of the
    project's own and generated headers may differ)."""
    return tuple(t for t in flags if not t.startswith("-I"))


def kopfzeilen(flags):
    """The text of the precompiled header for sources with these flags."""
    koepfe = [f"<{k}>" for k in STANDARD] + ["<QtCore/QtCore>"]
    alle = " ".join(flags)
    if "/QtGui" in alle:
        koepfe.append("<QtGui/QtGui>")
    if "/QtWidgets" in alle:
        koepfe.append("<QtWidgets/QtWidgets>")
    if "-DGTEST_HAS_PTHREAD" in alle:
        koepfe.append("<gtest/gtest.h>")
    return "".join(f"#include {k}\n" for k in koepfe)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = os.path.abspath(sys.argv[1])
    quelle = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), ".."))
    clang = os.environ.get("QUOR_CLANG", "clang++-14")
    if shutil.which(clang) is None:
        print(f"{clang} is not installed: skipped")
        return 77
    with open(os.path.join(build, "compile_commands.json")) as f:
        eintraege = json.load(f)
    # The project's own sources, not the generated ones in a build folder.
    def eigen(datei):
        datei = os.path.abspath(datei)
        return (datei.startswith(quelle + os.sep) and not datei.startswith(build + os.sep)
                and not datei.startswith(os.path.join(quelle, "build") + os.sep))
    eigene = [e for e in eintraege if eigen(e["file"])]
    jobs = int(os.environ.get("QUOR_CLANG_JOBS", "0")) or os.cpu_count() or 2
    ordner = os.path.join(build, "clang14")
    os.makedirs(ordner, exist_ok=True)

    # One precompiled header per set of shared flags; a group whose header
    # does not build is checked without one.
    gruppen = {}
    for e in eigene:
        gruppen.setdefault(gruppe(flaggen(e)), e)
    def vorkompilieren(nr_und_gruppe):
        nr, (schluessel, e) = nr_und_gruppe
        kopf = os.path.join(ordner, f"kopf{nr}.h")
        with open(kopf, "w") as f:
            f.write(kopfzeilen(schluessel))
        r = subprocess.run([clang, "-x", "c++-header", *schluessel, kopf, "-o", kopf + ".pch"],
                           cwd=e["directory"], capture_output=True, text=True)
        return schluessel, (kopf + ".pch" if r.returncode == 0 else None)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        pch = dict(pool.map(vorkompilieren, enumerate(gruppen.items())))

    def pruefen(e):
        flags = flaggen(e)
        vorab = pch.get(gruppe(flags))
        befehl = [clang, "-fsyntax-only", *(["-include-pch", vorab] if vorab else []), *flags, e["file"]]
        r = subprocess.run(befehl, cwd=e["directory"], capture_output=True, text=True)
        return e["file"], r.returncode, r.stderr

    fehler = 0
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for datei, rc, ausgabe in pool.map(pruefen, eigene):
            if rc != 0:
                fehler += 1
                print(f"clang refuses {datei}:\n{ausgabe}")
    print(f"{len(eigene)} sources checked with {clang} ({sum(1 for p in pch.values() if p)} of {len(pch)} "
          f"precompiled headers), {fehler} refused")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
