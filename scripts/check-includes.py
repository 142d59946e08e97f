#!/usr/bin/env python3
"""Fails on a quoted include that does not name its file by the path from the repository root
(`#include "KelvoUI/localisation/L10n.hpp"`, never `"L10n.hpp"`): the root is the one include folder, so
a reader sees each header's library and folder in the include itself.

Usage: check-includes.py <source root> [--extra FILE=INCLUDE ...]
--extra adds an include line to a file before checking (the check's own test uses it)."""
import pathlib
import sys

from include_scan import command_line, quoted_includes, source_files

SUFFIXES = {".hpp", ".cpp", ".h", ".c", ".cc"}
SKIPPED = {"build", ".git", "node_modules"}


def main(argv):
    line = command_line(argv, __doc__)
    if line is None:
        return 2
    (root_arg,), extra, _ = line
    root = pathlib.Path(root_arg)
    faults = []
    checked = 0
    for path, rel in source_files(root, SUFFIXES, SKIPPED):
        names = quoted_includes(path, extra.get(rel, []))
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
