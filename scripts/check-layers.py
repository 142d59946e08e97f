#!/usr/bin/env python3
"""Fails on an include that reaches upward: from a library into one above it or beside it, or between
KelvoCAD's layers the wrong way. The table below is the layer graph docs/ARCHITECTURE.md shows.

Inside a target of several folders (KelvoCADEdit, KelvoCADSubsystems, the Qt layer's) the folders are layered the
same way (FOLDER_LAYERS). In every target, the folders (a layer's folder and each folder below it)
include each other in no cycle.

The controller's members are defined in the controller's own target; a library above it that
defines one is caught too. The application's views change the document only through controller members
and operations: a file of the application that stages a change itself is caught.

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
    ("kelvo_zstd", "KelvoZstd", 0.6),
    ("KelvoInteropKit/json", "KelvoJSON", 1),
    ("KelvoArchiveKit", "KelvoArchiveKit", 1),
    ("KelvoPlatform", "KelvoPlatform", 2),
    ("kelvo_document", "KelvoDocument", 2.5),
    # C++ wrappers over the native library's C headers; they link the shared library.
    ("KelvoCoreKit", "KelvoCoreKit", 2.7),
    ("KelvoReactiveKit", "KelvoReactiveKit", 3),
    ("KelvoDiagnosticsKit", "KelvoDiagnosticsKit", 3),
    ("KelvoUpdateKit", "KelvoUpdateKit", 3),
    # The UI's parts that draw nothing, below the one that does: the icons' names, the texts, the colour
    # value and colour models, styled-text records, the clipboard payload, the suite's programs (app
    # identities, content packs, templates) and the document lock.
    ("KelvoUI/glyphnames", "KelvoUIGlyphNames", 0.7),
    ("KelvoUI/localisation", "KelvoUILocalisation", 1.5),
    ("KelvoUI/colour", "KelvoUIColour", 2.1),
    ("KelvoUI/text", "KelvoUIStyledText", 2.2),
    ("KelvoUI/pasteboard", "KelvoUIPasteboard", 2.3),
    ("KelvoUI/suite", "KelvoUISuite", 3.2),
    ("KelvoUI/documentlock", "KelvoUIDocumentLock", 3.5),
    # What draws: design tokens, themes, platform colours, the glyphs' shapes and fonts.
    ("KelvoUI/design", "KelvoUIDesign", 3.6),
    ("KelvoPreferences", "KelvoPreferences", 5),
    ("KelvoAssetKit", "KelvoAssetKit", 5),
    # What of the asset kit draws (cairo, Pango, FreeType, the design tokens): element trees, previews,
    # fonts, the stock library and the asset browser's model. The kit proper never reaches it.
    ("KelvoAssetKit/rendering", "KelvoAssetKitDrawing", 5.2),
    ("KelvoAssetKit/thumbnails", "KelvoAssetKitDrawing", 5.2),
    ("KelvoAssetKit/fonts", "KelvoAssetKitDrawing", 5.2),
    ("KelvoAssetKit/grundbestand", "KelvoAssetKitDrawing", 5.2),
    ("KelvoAssetKit/AssetLibrary", "KelvoAssetKitDrawing", 5.2),
    # Keeps the version manifest of the asset kit in layered documents and carries its approval rounds.
    # It knows nothing of the UI all the same (a rule of its own below): who may write a document
    # reaches it through the check the program installs (formats/DocumentWriteCheck.hpp).
    ("KelvoInteropKit", "KelvoInteropKit", 5.5),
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
    # The Qt layer's own layers, one library each (KelvoUI/qt/CMakeLists.txt); files right in
    # KelvoUI/qt belong to its base.
    ("KelvoUI/qt", "KelvoUIQtBasis", 7.0),
    ("KelvoUI/qt/tokens", "KelvoUIQtBasis", 7.0),
    ("KelvoUI/qt/glyphs", "KelvoUIQtBasis", 7.0),
    ("KelvoUI/qt/clipboard", "KelvoUIQtBasis", 7.0),
    ("KelvoUI/qt/controls", "KelvoUIQtControls", 7.1),
    ("KelvoUI/qt/colour", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/keymaps", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/update", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/brand", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/windows", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/canvas", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/qr", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/start", "KelvoUIQtViews", 7.2),
    ("KelvoUI/qt/panels", "KelvoUIQtPanels", 7.3),
    ("KelvoUI/qt/text", "KelvoUIQtShell", 7.4),
    ("KelvoUI/qt/shell", "KelvoUIQtShell", 7.4),
    ("KelvoUI/qt/print", "KelvoUIQtShell", 7.4),
    ("KelvoUI/qt/palettes", "KelvoUIQtShell", 7.4),
    ("KelvoAssetKit/qt", "KelvoAssetKitQt", 7.5),
    ("KelvoPreferences/qt", "KelvoPreferencesQt", 8),
    ("KelvoCADAppLib", "KelvoCADAppLib", 9),
    ("KelvoCADApp", "kelvocad", 10),
]

# Pairs that stay apart although one lies above the other: the container knows nothing of the UI,
# its texts and lock included; the UI's parts that draw nothing never reach what draws, wherever their
# layers go.
UI_FREE = ("KelvoUIGlyphNames", "KelvoUILocalisation", "KelvoUIColour", "KelvoUIStyledText", "KelvoUIPasteboard",
           "KelvoUISuite", "KelvoUIDocumentLock")
APART = {(ui_free, "KelvoUIDesign") for ui_free in UI_FREE} | {
    ("KelvoInteropKit", "KelvoUIDesign"),
    ("KelvoInteropKit", "KelvoUILocalisation"),
    ("KelvoInteropKit", "KelvoUIDocumentLock"),
    ("KelvoInteropKit", "KelvoAssetKitDrawing"),
    ("KelvoAssetKit", "KelvoUIDesign"),
}

# The folders inside a target of several folders, each with its layer inside the target: a folder may
# include the folders of lower layers, never one beside or above it. The row order is the graph
# docs/ARCHITECTURE.md shows.
FOLDER_LAYERS = {
    "KelvoCADEdit": [
        ("KelvoCAD/operations", 0),
        ("KelvoCAD/records", 1),
        ("KelvoCAD/controller", 2),
        ("KelvoCAD/commands", 3),
    ],
    "KelvoUIQtBasis": [
        ("KelvoUI/qt/tokens", 0),
        ("KelvoUI/qt/clipboard", 0),
        ("KelvoUI/qt/glyphs", 1),
    ],
    "KelvoUIQtViews": [
        ("KelvoUI/qt/colour", 0),
        ("KelvoUI/qt/keymaps", 0),
        ("KelvoUI/qt/update", 0),
        ("KelvoUI/qt/brand", 1),
        ("KelvoUI/qt/windows", 1),
        ("KelvoUI/qt/canvas", 1),
        ("KelvoUI/qt/qr", 1),
        ("KelvoUI/qt/start", 2),
    ],
    "KelvoUIQtShell": [
        ("KelvoUI/qt/text", 0),
        ("KelvoUI/qt/shell", 0),
        ("KelvoUI/qt/print", 1),
        ("KelvoUI/qt/palettes", 1),
    ],
    # The application's subfolders, one above the other: a view folder includes only those before it.
    "KelvoCADAppLib": [
        (f"KelvoCADAppLib/{folder}", layer)
        for layer, folder in enumerate(
            ("text", "state", "tools", "materials", "start", "window", "canvas", "plan", "inspectors",
             "exchange", "sheets", "library", "docks", "view3d", "editor", "app"))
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

# The editing controller is one class declared in one header; its members are defined in its own
# target, so no library above it fills in part of the class (a subsystem above fills a hook instead).
CONTROLLER_MEMBER = re.compile(r"^(?=\S)[^\n/;{}]*?\bCADWerkzeugController::~?\w+\(", re.MULTILINE)
CONTROLLER_TARGET = "KelvoCADEdit"


def defines_controller_member(text: str) -> bool:
    """Whether the source defines a member of the controller: an unindented qualified name whose
    declaration runs into a body, not into a semicolon."""
    for m in CONTROLLER_MEMBER.finditer(text):
        rest = text[m.end():]
        ende = min((i for i in (rest.find(";"), rest.find("{")) if i >= 0), default=-1)
        if ende >= 0 and rest[ende] == "{":
            return True
    return False


# What a change of the document does is decided below the views: no application file stages one.
VIEW_TARGET = "KelvoCADAppLib"
DOCUMENT_WRITE = re.compile(r"\bCADAenderung\b|\bcad::aendere\s*\(")
LINE_COMMENT = re.compile(r"//[^\n]*")


def writes_document(text: str) -> bool:
    return DOCUMENT_WRITE.search(LINE_COMMENT.sub("", text)) is not None


# Elements join a document's lists only through their kinds' doors (the document operations) and the
# model's own helpers. Elsewhere an append into an element list fails: a push_back or emplace_back on a
# document's list, or a call of the append helpers. The list names are read from the kind table.
ELEMENT_DOORS = ("KelvoCAD/operations/", "KelvoCAD/model/")
ELEMENT_KINDS = "KelvoCAD/model/CADElementArten.hpp"
KIND_LIST = re.compile(r"Basis<CADAuswahl::Art::\w+,\s*&CADDocument::(\w+)>")
# A name the file holds a document in: declared as one, or taken from a `dokument()` call.
DOCUMENT_NAME = re.compile(r"\bCADDocument\s*&{0,2}\s*(\w+)\s*[=;,(){]|\b(\w+)\s*=\s*[\w.:>()-]*?\bdokument\(\)")


# A name for a kind's descriptor: a value or alias of CADElementArt<…>, or an alias of a decltype.
DESCRIPTOR_NAME = re.compile(r"\bCADElementArt\s*<[^;{}]*?>\s+(\w+)\s*[,)=;]|\busing\s+(\w+)\s*=\s*(?:CADElementArt\s*<|decltype\s*\()")


def element_lists(root: pathlib.Path):
    header = root / ELEMENT_KINDS
    if not header.is_file():
        return []
    return KIND_LIST.findall(header.read_text(encoding="utf-8", errors="replace"))


def element_writes(text: str, lists, patterns_for, descriptor_calls: str):
    """Line numbers and lines the patterns find in the text: patterns_for(liste) gives (pattern,
    by_name) pairs, where by_name patterns count only on a name that holds a document; a kind's
    descriptor by another name (K::x(…), art.x(…)) is searched for the calls descriptor_calls names."""
    if not lists:
        return []
    text = LINE_COMMENT.sub("", text)
    names = {a or b for a, b in DOCUMENT_NAME.findall(text)}
    patterns = patterns_for("|".join(lists))
    descriptors = {a or b for a, b in DESCRIPTOR_NAME.findall(text)}
    if descriptors:
        namen = "|".join(sorted(descriptors))
        patterns.append((re.compile(rf"\b(?:{namen})\s*(?:\.|::)\s*{descriptor_calls}\s*\("), False))
    found = {}
    for pattern, by_name in patterns:
        for m in pattern.finditer(text):
            if by_name and m.group(1) is not None and m.group(1) not in names:
                continue
            line = text.count("\n", 0, m.start()) + 1
            found.setdefault(line, text.splitlines()[line - 1].strip())
    return sorted(found.items())


def element_appends(text: str, lists):
    """Line numbers and lines of the appends into an element list the text makes."""
    return element_writes(text, lists, lambda liste: [
        # d.waende.push_back(…), dokument().linien.emplace_back(…)
        (re.compile(rf"(?:\b(\w+)|\bdokument\(\))\s*(?:\.|->)\s*(?:{liste})\s*\.\s*(?:push_back|emplace_back)\s*\("), True),
        # lz::haengeAn(d.waende, …)
        (re.compile(rf"\b(?:lz|listenzugriff)::haengeAn\s*\(\s*[\w.()>-]*?(?:\.|->)\s*(?:{liste})\b"), False),
        # CADElementArten::haengeAn(d, …), CADElementArt<…>::haengeAn(d, …)
        (re.compile(r"\bCADElementArten?\b[^;()]*?::haengeAn\s*\("), False),
        # the append of a document: x.haengeAn(d, …)
        (re.compile(r"\b\w+\s*(?:\.|::)\s*haengeAn\s*\(\s*(\w+)\s*,"), True),
    ], "haengeAn")


# Elements change only through the change door (the document operations) and the model's own helpers,
# as they join their lists only through the creation doors. Elsewhere an edit of an element record
# fails: a replacement (the list helpers' ersetze), a writable entry (bearbeiten, bearbeiteWenn on a
# document's list or a kind's descriptor) and an assignment of a whole element list.
# The store fills in what it read, as the model's decoding does: it re-embeds the mesh sources.
CHANGE_EXEMPT = {"KelvoCAD/store/CADDocumentStore.cpp"}


def element_changes(text: str, lists):
    """Line numbers and lines of the changes of element records the text makes."""
    return element_writes(text, lists, lambda liste: [
        # d.waende.bearbeiten(i), dokument().linien.bearbeiteWenn(…), d.daecher->bearbeiten(i)
        (re.compile(rf"(?:\b(\w+)|\bdokument\(\))\s*(?:\.|->)\s*(?:{liste})\s*(?:\.|->)\s*(?:bearbeiten|bearbeiteWenn)\s*\("), True),
        # d.meshReferenzen = …, not a comparison
        (re.compile(rf"(?:\b(\w+)|\bdokument\(\))\s*(?:\.|->)\s*(?:{liste})\s*=(?!=)"), True),
        # lz::ersetze(d.koerper, i, k)
        (re.compile(rf"\b(?:lz|listenzugriff)::ersetze\s*\(\s*[\w.()>-]*?(?:\.|->)\s*(?:{liste})\b"), False),
        # CADElementArt<…>::bearbeiten(d, i)
        (re.compile(r"\bCADElementArt\b[^;()]*?::(?:bearbeiten|bearbeiteWenn)\s*\("), False),
    ], "(?:bearbeiten|bearbeiteWenn)")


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


def subfolder(path: str, own):
    """The folder a file sits in inside its target: its layer's folder and the first folder below
    it (files right in the layer's folder form a folder of their own)."""
    rest = path[len(own[0]) + 1 :].split("/")
    return own[0] + "/" + rest[0] if len(rest) > 1 else own[0]


def folder_cycles(edges):
    """The strongly connected sets of more than one folder, each as one cycle through its smallest
    folder: a list of (folder, next folder) steps."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    groups = []
    counter = [0]

    def visit(v):
        # Iterative Tarjan: the graphs are small, but a deep recursion is not worth the risk.
        work = [(v, iter(sorted(edges.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        while work:
            node, children = work[-1]
            advanced = False
            for w in children:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = set()
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    group.add(w)
                    if w == node:
                        break
                if len(group) > 1:
                    groups.append(group)

    for v in sorted(edges):
        if v not in index:
            visit(v)
    cycles = []
    for group in groups:
        start = min(group)
        # The shortest way back to the start inside the group.
        came = {start: None}
        queue = [start]
        end = None
        while queue and end is None:
            nxt = []
            for v in queue:
                for w in sorted(edges.get(v, ())):
                    if w not in group:
                        continue
                    if w == start:
                        end = v
                        break
                    if w not in came:
                        came[w] = v
                        nxt.append(w)
                if end is not None:
                    break
            queue = nxt
        path = [end]
        while came[path[-1]] is not None:
            path.append(came[path[-1]])
        path.reverse()
        cycles.append(list(zip(path, path[1:] + [start])))
    return sorted(cycles)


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
    # By target: folder -> folder -> the first include that leads there.
    target_folders = {}
    checked = 0
    folder_checked = 0
    lists = element_lists(root)
    for path, rel in source_files(root, (".hpp", ".cpp", ".h"), SKIPPED_PARTS):
        own = owner(rel)
        if own is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        if not rel.startswith(ELEMENT_DOORS):
            for line, code in element_appends(text, lists):
                faults.append(f"element list append outside the doors: {rel}:{line}: {code}")
            if rel not in CHANGE_EXEMPT:
                for line, code in element_changes(text, lists):
                    faults.append(f"element change outside the change door: {rel}:{line}: {code}")
        names = quoted_includes(path, extra.get(rel, []))
        own_folder = folder_of(rel, own[1])
        if own[1] != CONTROLLER_TARGET and rel.endswith(".cpp") and defines_controller_member(text):
            faults.append(f"controller member defined outside {CONTROLLER_TARGET}: {rel}")
        if own[1] == VIEW_TARGET and writes_document(text):
            faults.append(f"view writes the document: {rel}")
        for name in names:
            target = resolve(root, rel, name)
            if target is None:
                continue  # a system or third-party header
            theirs = owner(target)
            checked += 1
            if theirs is not None and theirs[1] == own[1]:
                a, b = subfolder(rel, own), subfolder(target, theirs)
                if a != b:
                    target_folders.setdefault(own[1], {}).setdefault(a, {}).setdefault(b, f"{rel} -> {name}")
            if theirs is not None and theirs[1] == own[1] and own_folder is not None:
                their_folder = folder_of(target, own[1])
                if their_folder is None or their_folder[0] == own_folder[0]:
                    continue
                folder_checked += 1
                folder_graph.setdefault(own_folder[0], set()).add(their_folder[0])
                if their_folder[1] >= own_folder[1]:
                    folder_faults.append(
                        f"folder include against the order: {rel} -> {name} "
                        f"({own_folder[0]} may not use {their_folder[0]} inside {own[1]})"
                    )
                continue
            if theirs is None or theirs[1] == own[1]:
                continue
            graph.setdefault(own[1], set()).add(theirs[1])
            if theirs[2] >= own[2] or (own[1], theirs[1]) in APART:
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
    cycle_faults = []
    for target in sorted(target_folders):
        edges = target_folders[target]
        for cycle in folder_cycles(edges):
            steps = " -> ".join([a for a, _ in cycle] + [cycle[0][0]])
            via = "; ".join(edges[a][b] for a, b in cycle)
            cycle_faults.append(f"folder cycle inside {target}: {steps} ({via})")
    for f in cycle_faults:
        print(f)
    print(f"{sum(len(e) for e in target_folders.values())} folder pairs of {len(target_folders)} targets checked, "
          f"{len(cycle_faults)} cycles")
    return 1 if faults or folder_faults or cycle_faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
