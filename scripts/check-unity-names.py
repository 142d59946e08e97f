#!/usr/bin/env python3
"""Fails when two files of one test program declare the same file-local name in the same namespace.

Test programs are compiled in unity batches: two anonymous-namespace helpers `lies` from different files
then meet in one translation unit, where they clash or, worse, silently overload each other. A file
keeps its helpers apart by naming them differently or by wrapping its content in a namespace of its own.

Usage: check-unity-names.py <test folder> ...   (each folder's *.cpp files are one program)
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


def namen(dateien):
    ctags = shutil.which("ctags-universal") or shutil.which("ctags")
    if not ctags:
        sys.exit("check-unity-names: universal-ctags is missing (scripts/install-deps installs it)")
    aus = subprocess.run([ctags, "--output-format=json", "--fields=+KsZ", "--language-force=C++", "-f", "-"]
                         + [str(d) for d in dateien], capture_output=True, text=True, check=True).stdout
    for zeile in aus.splitlines():
        t = json.loads(zeile)
        if t.get("_type") != "tag" or t.get("kind") in NICHT_DATEIWEIT or t["name"] in ERLAUBT:
            continue
        if t.get("scopeKind") in ("class", "struct", "union", "enum", "function"):
            continue
        # Anonymous namespaces do not separate files once they share a translation unit.
        bereich = "::".join(p for p in t.get("scope", "").split("::") if p and not p.startswith("__anon"))
        yield t["name"], bereich, pathlib.Path(t["path"]).name


def main(ordner):
    zusammenstoesse = 0
    anzahl = 0
    for o in map(pathlib.Path, ordner):
        dateien = sorted(o.glob("*.cpp"))
        anzahl += len(dateien)
        wo = collections.defaultdict(set)
        for name, bereich, datei in namen(dateien):
            wo[(name, bereich)].add(datei)
        for (name, bereich), in_dateien in sorted(wo.items()):
            if len(in_dateien) > 1:
                zusammenstoesse += 1
                qualifiziert = f"{bereich}::{name}" if bereich else name
                print(f"{o}: {qualifiziert} in {', '.join(sorted(in_dateien))}")
    print(f"{len(ordner)} test programs, {anzahl} files checked, {zusammenstoesse} clashing")
    return 1 if zusammenstoesse else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
