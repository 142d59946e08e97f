#!/usr/bin/env python3
"""Fails on a quoted include that does not name its file by the path from the repository root
(`#include "KelvoUI/core/L10n.hpp"`, never `"L10n.hpp"`): the root is the one include folder, so
a reader sees each header's library and folder in the include itself.

Usage: check-includes.py <source root> [--extra FILE=INCLUDE ...]
--extra adds an include line to a file before checking (the check's own test uses it)."""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SUFFIXES = {".hpp", ".cpp", ".h", ".c", ".cc"}
SKIPPED = {"build", ".git", "node_modules"}


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = pathlib.Path(argv[1])
    extra = {}
    rest = argv[2:]
    while rest:
        if rest[0] != "--extra" or len(rest) < 2 or "=" not in rest[1]:
            print(f"unknown argument: {rest[0]}")
            return 2
        f, inc = rest[1].split("=", 1)
        extra.setdefault(f, []).append(inc)
        rest = rest[2:]
    faults = []
    checked = 0
    for path in sorted(root.rglob("*")):
        rel_parts = path.relative_to(root).parts
        if path.suffix not in SUFFIXES or SKIPPED.intersection(rel_parts) or not path.is_file():
            continue
        rel = path.relative_to(root).as_posix()
        names = INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")) + extra.get(rel, [])
        for name in names:
            checked += 1
            if not (root / name).is_file():
                faults.append(f'{rel}: "{name}" names no file from the repository root')
    for f in faults:
        print(f)
    print(f"{checked} includes checked, {len(faults)} without its path")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
