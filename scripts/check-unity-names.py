#!/usr/bin/env python3
"""Fails when two files of one test program or library declare the same file-local name in the same namespace.

Test programs and libraries are compiled in unity batches: two anonymous-namespace helpers `lies` from
different files then meet in one translation unit, where they clash or, worse, silently overload each
other. A file keeps its helpers apart by naming them differently or by wrapping its content in a namespace
of its own; a library may also keep a file out of its batches (SKIP_UNITY_BUILD_INCLUSION, listed with the
library's sources).

Usage: check-unity-names.py <test folder | test folder/** | test:program=folder:file,... | library=folder:file,file,...> ...
  A folder's *.cpp files are one test program; with /** its subfolders' files too (but for probe/ and
  fixtures/); a test program of files from several folders lists them (relative to its folder). A
  library names the files (relative to its folder) it
  compiles in batches; in a
  library only file-local names count (anonymous namespace, static, types, variables, macros,
  using-declarations), since public functions of one name in two files are overloads that a batch keeps
  apart as well; a using-directive outside a function is reported on its own, as it reaches into every
  later file of a batch.
Needs universal-ctags."""

import collections
import json
import pathlib
import shutil
import subprocess
import sys

# Names every test file may repeat: gtest's macros and fixture hooks.
ERLAUBT = {"TEST", "TEST_F", "TEST_P", "INSTANTIATE_TEST_SUITE_P", "SetUp", "TearDown", "main"}
# Kinds that are not file-level declarations.
NICHT_DATEIWEIT = {"member", "namespace", "enumerator", "macro", "local", "parameter", "prototype",
                   "externvar", "header"}


def namen(dateien, bibliothek=False):
    """(name, namespace, path, kind): kind is "public" for a library's public function, "using" for a
    using-declaration, "directive" for a using-directive at namespace scope, otherwise "local"."""
    ctags = shutil.which("ctags-universal") or shutil.which("ctags")
    if not ctags:
        sys.exit("check-unity-names: universal-ctags is missing (scripts/install-deps installs it)")
    arten = ["--kinds-C++=+UN"] if bibliothek else []
    aus = subprocess.run([ctags, "--output-format=json", "--fields=+KsZf", "--language-force=C++", *arten, "-f", "-"]
                         + [str(d) for d in dateien], capture_output=True, text=True, check=True).stdout
    for zeile in aus.splitlines():
        t = json.loads(zeile)
        art = t.get("kind")
        if t.get("_type") != "tag" or t["name"] in ERLAUBT:
            continue
        if art in NICHT_DATEIWEIT and not (bibliothek and art == "macro"):
            continue
        if t.get("scopeKind") in ("class", "struct", "union", "enum", "function"):
            continue
        # Anonymous namespaces do not separate files once they share a translation unit.
        teile = [p for p in t.get("scope", "").split("::") if p]
        bereich = "::".join(p for p in teile if not p.startswith("__anon"))
        if art == "using":
            # A using-directive outside a function reaches every later file of the batch.
            if not t["name"].endswith("literals"):
                yield f"using namespace {t['name']}", bereich, t["path"], "directive"
            continue
        if art == "name":
            yield t["name"], bereich, t["path"], "using"
            continue
        # A public function of a library may share its name with another file's (an overload).
        oeffentlich = art == "function" and not t.get("file") and not any(p.startswith("__anon") for p in teile)
        yield t["name"], bereich, t["path"], "public" if oeffentlich else "local"


def programme(argumente):
    for a in argumente:
        if "=" in a:
            # "test:" names a test program whose files are listed rather than one folder's.
            test = a.startswith("test:")
            name, rest = a.removeprefix("test:").split("=", 1)
            wurzel, liste = rest.rsplit(":", 1)
            wurzel = pathlib.Path(wurzel)
            yield name, wurzel, sorted(wurzel / d for d in liste.split(",") if d), not test
        elif a.endswith("/**"):
            # A test program of subfolders; probe/ and fixtures/ hold programs and data of their own.
            wurzel = pathlib.Path(a[:-3])
            dateien = [d for d in wurzel.rglob("*.cpp")
                       if not {"probe", "fixtures"} & set(d.relative_to(wurzel).parts[:-1])]
            yield a[:-3], wurzel, sorted(dateien), False
        else:
            yield a, pathlib.Path(a), sorted(pathlib.Path(a).glob("*.cpp")), False


def main(argumente):
    zusammenstoesse = 0
    anzahl = 0
    tests = bibliotheken = 0
    for programm, wurzel, dateien, bibliothek in programme(argumente):
        if bibliothek:
            bibliotheken += 1
        else:
            tests += 1
        anzahl += len(dateien)
        if not dateien:
            continue
        wo = collections.defaultdict(set)
        arten = collections.defaultdict(set)
        for name, bereich, pfad, art in namen(dateien, bibliothek):
            datei = str(pathlib.Path(pfad).relative_to(wurzel))
            wo[(name, bereich)].add(datei)
            arten[(name, bereich)].add(art)
        for (name, bereich), in_dateien in sorted(wo.items()):
            # Overloads of public functions and repeated using-declarations may meet in a batch; a
            # using-directive may not, even in one file.
            harmlos = arten[(name, bereich)] in ({"public"}, {"using"})
            if "directive" in arten[(name, bereich)] or (len(in_dateien) > 1 and not harmlos):
                zusammenstoesse += 1
                if "directive" in arten[(name, bereich)]:
                    qualifiziert = f"{name} (in {bereich or 'the global namespace'})"
                else:
                    qualifiziert = f"{bereich}::{name}" if bereich else name
                print(f"{programm}: {qualifiziert} in {', '.join(sorted(in_dateien))}")
    bibliotheks_teil = f"{bibliotheken} libraries, " if bibliotheken else ""
    print(f"{tests} test programs, {bibliotheks_teil}{anzahl} files checked, {zusammenstoesse} clashing")
    return 1 if zusammenstoesse else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
