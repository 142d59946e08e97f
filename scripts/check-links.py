#!/usr/bin/env python3
"""Fails on an include of a library that the including target does not link. A target must name each
of our libraries whose headers it includes, and each outside library (Qt, ICU, pugixml, cairo, …)
whose headers it includes, in its own link list or through a public link of a library it names; a
private link of another library passes on nothing. Headers of a test program are shared without a
link (a program links no program), and a target that compiles a library's source itself may use
the headers beside it.

--unused lists our libraries a target names in its own link list but never includes (no failure).

The target table comes from the build (cmake/KelvoLinkTable.cmake writes it at configure time).

Usage: check-links.py <source root> <link table> [--extra FILE=INCLUDE ...]
--extra adds an include line to a file before checking (the check's own test uses it); an INCLUDE
with a dot and no slash that no target owns, or one written <…>, is taken as an outside header."""

import pathlib
import re
import sys

from include_scan import command_line

# Outside headers by the start of their name, and the link names that provide them.
OUTSIDE = [
    (re.compile(r"^Q[A-Za-z]*$|^Qt[A-Za-z]*/"), re.compile(r"^Qt6?::"), "Qt"),
    (re.compile(r"^(gtest|gmock)/"), re.compile(r"^GTest::"), "GoogleTest"),
    (re.compile(r"^benchmark/"), re.compile(r"^benchmark::"), "Google Benchmark"),
    (re.compile(r"^unicode/"), re.compile(r"^ICU::"), "ICU"),
    (re.compile(r"^pugixml\.hpp$"), re.compile(r"^pugixml"), "pugixml"),
    (re.compile(r"^expat\.h$"), re.compile(r"expat", re.IGNORECASE), "expat"),
    (re.compile(r"^(cairo|cairo-[a-z]+)\.h$|^cairo/"), re.compile(r"cairo", re.IGNORECASE), "cairo"),
    (re.compile(r"^fontconfig/"), re.compile(r"cairo|fontconfig", re.IGNORECASE), "fontconfig"),
    (re.compile(r"^ft2build\.h$|^freetype/"), re.compile(r"freetype", re.IGNORECASE), "FreeType"),
    (re.compile(r"^hb(-[a-z]+)?\.h$|^harfbuzz/"), re.compile(r"harfbuzz", re.IGNORECASE), "HarfBuzz"),
    (re.compile(r"^sqlite3\.h$"), re.compile(r"[Ss][Qq][Ll]ite"), "SQLite"),
    (re.compile(r"^polyclipping/"), re.compile(r"polyclipping", re.IGNORECASE), "Clipper"),
    (re.compile(r"^zlib\.h$"), re.compile(r"^ZLIB::|^z$"), "zlib"),
    (re.compile(r"^zstd\.h$"), re.compile(r"zstd", re.IGNORECASE), "Zstandard"),
    (re.compile(r"^curl/"), re.compile(r"^CURL::"), "libcurl"),
    (re.compile(r"^openssl/"), re.compile(r"^OpenSSL::"), "OpenSSL"),
    (re.compile(r"^png\.h$"), re.compile(r"^PNG::"), "libpng"),
    (re.compile(r"^(jpeglib|turbojpeg)\.h$"), re.compile(r"^JPEG::|jpeg"), "libjpeg"),
    (re.compile(r"^exiv2/"), re.compile(r"exiv2", re.IGNORECASE), "exiv2"),
    (re.compile(r"^poppler\.h$|^poppler/"), re.compile(r"poppler", re.IGNORECASE), "poppler"),
    (re.compile(r"^lib(avformat|avcodec|avutil|swscale)/"), re.compile(r"MEDIEN|libav", re.IGNORECASE), "FFmpeg"),
    (re.compile(r"^(EGL|GL|GLES[0-9]*)/"), re.compile(r"^OpenGL::|EGL|GL"), "OpenGL"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]', re.MULTILINE)
HEADER_SUFFIXES = (".hpp", ".h")


def read_table(path):
    targets = {}
    current = None
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        parts = line.split("\t")
        if parts[0] == "target":
            current = {"name": parts[1], "type": parts[2], "dir": parts[3], "SOURCES": [],
                       "LINK_LIBRARIES": [], "INTERFACE_LINK_LIBRARIES": [], "INCLUDE_DIRECTORIES": [],
                       "INTERFACE_INCLUDE_DIRECTORIES": []}
            targets[parts[1]] = current
        elif current is not None and len(parts) == 2 and parts[0] in current:
            current[parts[0]].append(parts[1])
    return targets


def linked(targets, name):
    """The names a target links: its own list and, through each of them, what they pass on publicly."""
    t = targets[name]
    seen = set()
    todo = list(t["LINK_LIBRARIES"]) + list(t["INTERFACE_LINK_LIBRARIES"])
    while todo:
        lib = todo.pop()
        if lib in seen:
            continue
        seen.add(lib)
        u = targets.get(lib)
        if u is not None:
            todo += u["INTERFACE_LINK_LIBRARIES"]
    return seen


def file_owners(targets, root):
    """Each source and header file of ours with the target that owns it: a target owns its sources
    and the headers beside them; a header-only library owns its include folder's headers."""
    owners = {}
    folders = {}
    for name, t in targets.items():
        for s in t["SOURCES"]:
            p = pathlib.Path(s)
            if root not in p.parents or "build" in p.relative_to(root).parts:
                continue
            owners.setdefault(p, name)
            folders.setdefault(p.parent, name)
    for folder, name in folders.items():
        for h in folder.iterdir():
            if h.suffix in HEADER_SUFFIXES:
                owners.setdefault(h, name)
    for name, t in targets.items():
        if t["type"] != "INTERFACE_LIBRARY":
            continue
        # Its own folder: every include folder is the repository root.
        for d in [t["dir"]]:
            p = pathlib.Path(d)
            if p.is_dir() and p != root and p not in folders:
                for h in p.iterdir():
                    if h.suffix in HEADER_SUFFIXES:
                        owners.setdefault(h, name)
    return owners


def main(argv):
    line = command_line(argv, __doc__, positional=2, flags=("--unused",))
    if line is None:
        return 2
    (root_arg, table), planted, flags = line
    root = pathlib.Path(root_arg).resolve()
    targets = read_table(table)
    show_unused = "--unused" in flags
    extra = {root / f: incs for f, incs in planted.items()}

    owners = file_owners(targets, root)
    include_roots = []
    for t in targets.values():
        for d in t["INCLUDE_DIRECTORIES"] + t["INTERFACE_INCLUDE_DIRECTORIES"]:
            p = pathlib.Path(d)
            if p not in include_roots and (p == root or root in p.parents):
                include_roots.append(p)

    def resolve(includer, name):
        for c in [includer.parent / name] + [r / name for r in include_roots]:
            if c.is_file():
                return c.resolve()
        return None

    # A file is checked once per target that owns it or compiles it.
    files = {}
    for path, name in owners.items():
        files.setdefault(path, set()).add(name)
    for name, t in targets.items():
        for s in t["SOURCES"]:
            p = pathlib.Path(s)
            if p in owners:
                files.setdefault(p, set()).add(name)

    compiled_folders = {name: {pathlib.Path(s).parent for s in t["SOURCES"]} for name, t in targets.items()}
    faults = []
    used = {name: set() for name in targets}
    checked = 0
    links = {name: linked(targets, name) for name in targets}
    for path in sorted(files):
        if not path.is_file():
            continue
        found = INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))
        found += [("<" if "/" not in i and resolve(path, i) is None else '"', i) for i in extra.get(path, [])]
        rel = path.relative_to(root).as_posix()
        for who in sorted(files[path]):
            for quote, name in found:
                need = None
                if quote == '"':
                    target = resolve(path, name)
                    theirs = owners.get(target) if target else None
                    if theirs is not None:
                        used[who].add(theirs)
                    if (theirs is not None and theirs != who and targets[theirs]["type"] != "EXECUTABLE"
                            and target.parent not in compiled_folders[who]):
                        need = (theirs, lambda lib, theirs=theirs: lib == theirs)
                    elif theirs is not None:
                        continue
                if need is None:
                    for header, lib_name, label in OUTSIDE:
                        if header.search(name):
                            need = (label, lambda lib, lib_name=lib_name: bool(lib_name.search(lib)))
                            break
                if need is None:
                    continue
                checked += 1
                if not any(need[1](lib) for lib in links[who]):
                    faults.append(f"{who}: {rel} -> {name} ({need[0]}, not linked)")
    if show_unused:
        for name in sorted(targets):
            own = [lib for lib in targets[name]["LINK_LIBRARIES"] + targets[name]["INTERFACE_LINK_LIBRARIES"]
                   if lib in targets and targets[lib]["SOURCES"] and lib not in used[name]]
            if own and targets[name]["SOURCES"]:
                print(f"unused link: {name} -> {' '.join(sorted(set(own)))}")
    for f in faults:
        print(f)
    print(f"{checked} includes checked, {len(faults)} not linked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
