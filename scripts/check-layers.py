#!/usr/bin/env python3
"""Fails on an include that reaches upward: from a library into one above it or beside it, or between
KelvoCAD's layers the wrong way. The table below is the layer graph docs/ARCHITECTURE.md shows.

Usage: check-layers.py <source root> [--graph] [--extra FILE=INCLUDE ...]
--extra adds an include line to a file before checking (the check's own test uses it);
--graph prints which targets each target includes."""

import pathlib
import re
import sys

# (folder, CMake target, layer): a target may include itself and anything on a lower layer, never a
# target beside or above it. Nested folders (KelvoCAD/model inside KelvoCAD) own their files; the
# longest matching folder wins.
LAYERS = [
    ("KelvoFoundation", "KelvoFoundation", 0),
    ("KelvoInteropKit/json", "KelvoJSON", 1),
    ("KelvoArchiveKit", "KelvoArchiveKit", 1),
    ("KelvoPlatform", "KelvoPlatform", 2),
    ("KelvoReactiveKit", "KelvoReactiveKit", 3),
    ("KelvoDiagnosticsKit", "KelvoDiagnosticsKit", 3),
    ("KelvoUpdateKit", "KelvoUpdateKit", 3),
    ("KelvoUI/core", "KelvoUICore", 4),
    ("KelvoPreferences", "KelvoPreferences", 5),
    ("KelvoInteropKit", "KelvoInteropKit", 5),
    ("KelvoAssetKit", "KelvoAssetKit", 5),
    ("KelvoUpdaterKit", "KelvoUpdaterKit", 5),
    # KelvoCAD's own layers, one library each (scripts and CMake agree).
    ("KelvoCAD/basis", "KelvoCADBasis", 6.0),
    ("KelvoCAD/model", "KelvoCADModel", 6.1),
    ("KelvoCAD/geometry", "KelvoCADGeometry", 6.2),
    ("KelvoCAD/store", "KelvoCADStore", 6.3),
    ("KelvoCAD/patterns", "KelvoCADPatterns", 6.35),
    ("KelvoCAD/controller", "KelvoCADEdit", 6.4),
    ("KelvoCAD/operations", "KelvoCADEdit", 6.4),
    ("KelvoCAD/commands", "KelvoCADEdit", 6.4),
    ("KelvoCAD/records", "KelvoCADEdit", 6.4),
    ("KelvoCAD/materials", "KelvoCADSubsystems", 6.5),
    ("KelvoCAD/plan", "KelvoCADSubsystems", 6.5),
    ("KelvoCAD/scene", "KelvoCADSubsystems", 6.5),
    ("KelvoCAD/mesh", "KelvoCADSubsystems", 6.5),
    ("KelvoCAD/exchange", "KelvoCADSubsystems", 6.5),
    ("KelvoCAD/blender", "KelvoCADSubsystems", 6.5),
    ("KelvoRender", "KelvoRender", 6.7),
    ("KelvoCAD/templates", "KelvoCADSubsystems", 6.5),
    ("kelvocad-cli", "KelvoCADCLI", 7),
    ("KelvoUI/qt", "KelvoUIQt", 7),
    ("KelvoPreferences/qt", "KelvoPreferencesQt", 8),
    ("KelvoCADAppLib", "KelvoCADAppLib", 9),
    ("KelvoCADApp", "kelvocad", 10),
]

# Folders on the compiler's include path: the library folders themselves (KelvoCAD's layers are
# reached as "model/…", "store/…" from the KelvoCAD folder).

# Tests, benchmarks and fuzz targets sit above what they exercise.
SKIPPED_PARTS = {"tests", "bench", "fuzz", "build"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def owner(path: str):
    best = None
    for folder, target, layer in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, target, layer)
    return best


def resolve(root: pathlib.Path, includer: str, name: str):
    # The repository root is the one include folder.
    candidates = [str(pathlib.PurePosixPath(includer).parent / name), name]
    for c in candidates:
        if (root / c).is_file():
            return c
    return None


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    extra = {}
    graph = {}
    show_graph = False
    rest = argv[2:]
    while rest:
        if rest[0] == "--graph":
            show_graph = True
            rest = rest[1:]
            continue
        if rest[0] != "--extra" or len(rest) < 2 or "=" not in rest[1]:
            print(f"unknown argument: {rest[0]}")
            return 2
        f, inc = rest[1].split("=", 1)
        extra.setdefault(f, []).append(inc)
        rest = rest[2:]

    faults = []
    checked = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        if SKIPPED_PARTS.intersection(rel.split("/")):
            continue
        own = owner(rel)
        if own is None:
            continue
        names = INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))
        names += extra.get(rel, [])
        for name in names:
            target = resolve(root, rel, name)
            if target is None:
                continue  # a system or third-party header
            theirs = owner(target)
            checked += 1
            if theirs is None or theirs[1] == own[1]:
                continue
            graph.setdefault(own[1], set()).add(theirs[1])
            if theirs[2] >= own[2]:
                faults.append(f"upward include: {rel} -> {name} ({own[1]} may not use {theirs[1]})")
    if show_graph:
        for target in sorted(graph):
            print(f"{target} -> {' '.join(sorted(graph[target]))}")
    for f in faults:
        print(f)
    print(f"{checked} includes checked, {len(faults)} upward")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
