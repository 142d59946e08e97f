#!/usr/bin/env python3
"""Fails on an include that reaches upward: from a library into one above it or beside it, or between
KelvoCAD's layers the wrong way. The table below is the layer graph docs/ARCHITECTURE.md shows.

Inside a target of several folders (KelvoCADEdit, KelvoCADSubsystems) the folders are layered the
same way (FOLDER_LAYERS), so no two folders of one library include each other in a cycle.

Usage: check-layers.py <source root> [--graph] [--extra FILE=INCLUDE ...]
--extra adds an include line to a file before checking (the check's own test uses it);
--graph prints which targets each target includes, then which folders each folder includes."""

import pathlib
import re
import sys

from include_scan import command_line, quoted_includes, source_files

# (folder, CMake target, layer): a target may include itself and anything on a lower layer, never a
# target beside or above it. Nested folders (KelvoCAD/model inside KelvoCAD) own their files; the
# longest matching folder wins.
LAYERS = [
    ("KelvoFoundation", "KelvoFoundation", 0),
    # The native library's geometry: below everything, it includes nothing of ours.
    ("kelvo_geometry", "KelvoGeometry", 0.5),
    ("kelvo_layer", "KelvoLayer", 0.55),
    # C++ wrappers over the native library; they link only the shared library.
    ("KelvoCoreKit", "KelvoCoreKit", 0.7),
    ("KelvoInteropKit/json", "KelvoJSON", 1),
    ("KelvoArchiveKit", "KelvoArchiveKit", 1),
    ("KelvoPlatform", "KelvoPlatform", 2),
    ("kelvo_document", "KelvoDocument", 2.5),
    ("KelvoReactiveKit", "KelvoReactiveKit", 3),
    ("KelvoDiagnosticsKit", "KelvoDiagnosticsKit", 3),
    ("KelvoUpdateKit", "KelvoUpdateKit", 3),
    ("KelvoUI/core", "KelvoUICore", 4),
    # Beside the UI core, not above it: the container knows nothing of the UI; who may write a
    # document reaches it through the check the program installs (formats/DocumentWriteCheck.hpp).
    ("KelvoInteropKit", "KelvoInteropKit", 4),
    ("KelvoPreferences", "KelvoPreferences", 5),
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

# The folders inside a target of several folders, each with its layer inside the target: a folder may
# include the folders of lower layers, never one beside or above it. The row order is the graph
# docs/ARCHITECTURE.md shows.
FOLDER_LAYERS = {
    "KelvoCADEdit": [
        ("KelvoCAD/operations", 0),
        ("KelvoCAD/records", 0),
        ("KelvoCAD/controller", 1),
        ("KelvoCAD/commands", 2),
    ],
    "KelvoCADSubsystems": [
        ("KelvoCAD/materials", 0),
        ("KelvoCAD/mesh", 1),
        ("KelvoCAD/plan", 2),
        ("KelvoCAD/scene", 2),
        ("KelvoCAD/templates", 3),
        ("KelvoCAD/exchange", 4),
        ("KelvoCAD/blender", 5),
    ],
}

# The editing controller is one class declared in one header and defined by subsystem: a source file
# that defines its members may include that header from any folder of the target.
CONTROLLER_MEMBERS = re.compile(r"^[^\n/]*\bCADWerkzeugController::\w+\(", re.MULTILINE)
CONTROLLER_HEADER = "KelvoCAD/controller/CADWerkzeugController.hpp"

# Known folder includes against the order, each to be moved below its user; nothing else may join.
FOLDER_EXCEPTIONS = {
    ("KelvoCAD/materials/CADMaterial.cpp", "KelvoCAD/mesh/CADMesh.hpp"),
    ("KelvoCAD/materials/CADMusterVorschau.cpp", "KelvoCAD/plan/CairoPlanMaler.hpp"),
    ("KelvoCAD/materials/CADMusterVorschau.hpp", "KelvoCAD/plan/PlanMaler.hpp"),
    ("KelvoCAD/plan/CADAnsichtBlaetter.cpp", "KelvoCAD/templates/CADZeichnungsVorlagen.hpp"),
    ("KelvoCAD/plan/CADPlanBearbeitung.cpp", "KelvoCAD/templates/CADZeichnungsVorlagen.hpp"),
}

# Tests, benchmarks and fuzz targets sit above what they exercise.
SKIPPED_PARTS = {"tests", "bench", "fuzz", "build"}

def owner(path: str):
    best = None
    for folder, target, layer in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, target, layer)
    return best


def folder_of(path: str, target: str):
    """The folder row of a file inside a multi-folder target, or None."""
    rows = FOLDER_LAYERS.get(target)
    if rows is None:
        return None
    for folder, layer in rows:
        if path.startswith(folder + "/"):
            return folder, layer
    return None


def resolve(root: pathlib.Path, includer: str, name: str):
    # The repository root is the one include folder.
    candidates = [str(pathlib.PurePosixPath(includer).parent / name), name]
    for c in candidates:
        if (root / c).is_file():
            return c
    return None


def main(argv):
    line = command_line(argv, __doc__, flags=("--graph",))
    if line is None:
        return 2
    (root_arg,), extra, flags = line
    root = pathlib.Path(root_arg)
    show_graph = "--graph" in flags
    graph = {}

    faults = []
    folder_faults = []
    folder_graph = {}
    checked = 0
    folder_checked = 0
    for path, rel in source_files(root, (".hpp", ".cpp", ".h"), SKIPPED_PARTS):
        own = owner(rel)
        if own is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        names = quoted_includes(path, extra.get(rel, []))
        own_folder = folder_of(rel, own[1])
        defines_controller = rel.endswith(".cpp") and CONTROLLER_MEMBERS.search(text) is not None
        for name in names:
            target = resolve(root, rel, name)
            if target is None:
                continue  # a system or third-party header
            theirs = owner(target)
            checked += 1
            if theirs is not None and theirs[1] == own[1] and own_folder is not None:
                their_folder = folder_of(target, own[1])
                if their_folder is None or their_folder[0] == own_folder[0]:
                    continue
                if defines_controller and target == CONTROLLER_HEADER:
                    continue
                folder_checked += 1
                folder_graph.setdefault(own_folder[0], set()).add(their_folder[0])
                if their_folder[1] >= own_folder[1] and (rel, target) not in FOLDER_EXCEPTIONS:
                    folder_faults.append(
                        f"folder include against the order: {rel} -> {name} "
                        f"({own_folder[0]} may not use {their_folder[0]} inside {own[1]})"
                    )
                continue
            if theirs is None or theirs[1] == own[1]:
                continue
            graph.setdefault(own[1], set()).add(theirs[1])
            if theirs[2] >= own[2]:
                faults.append(f"upward include: {rel} -> {name} ({own[1]} may not use {theirs[1]})")
    if show_graph:
        for target in sorted(graph):
            print(f"{target} -> {' '.join(sorted(graph[target]))}")
        for folder in sorted(folder_graph):
            print(f"{folder} -> {' '.join(sorted(folder_graph[folder]))}")
    for f in faults:
        print(f)
    print(f"{checked} includes checked, {len(faults)} upward")
    for f in folder_faults:
        print(f)
    print(f"{folder_checked} includes between folders of one target checked, {len(folder_faults)} against the order")
    return 1 if faults or folder_faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
