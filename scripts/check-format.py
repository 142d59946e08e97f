#!/usr/bin/env python3
"""Fails when a tracked C++ file differs from what clang-format makes of it under the root .clang-format.

Usage: check-format.py <root> [file ...]
  Without files, every tracked *.cpp and *.hpp of the repository (git ls-files) is checked, but for the
  planted cases under scripts/fixtures/; with files, just those. `make format` mends what this reports."""

import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys

ZUGLEICH = 200  # files per clang-format call


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    wurzel = pathlib.Path(sys.argv[1]).resolve()
    clang_format = shutil.which("clang-format-14") or shutil.which("clang-format")
    if not clang_format:
        sys.exit("check-format: clang-format is missing (scripts/install-deps installs it)")
    if len(sys.argv) > 2:
        dateien = [str(pathlib.Path(d).resolve()) for d in sys.argv[2:]]
    else:
        gelistet = subprocess.run(["git", "-C", str(wurzel), "ls-files", "-z", "--", "*.cpp", "*.hpp"],
                                  check=True, capture_output=True, text=True).stdout
        dateien = [str(wurzel / d) for d in gelistet.split("\0")
                   if d and not d.startswith("scripts/fixtures/")]
    def pruefe(stapel):
        lauf = subprocess.run([clang_format, "--dry-run", "-Werror", "--style=file"] + stapel,
                              capture_output=True, text=True)
        # "<path>:<line>:<column>: error: code should be clang-formatted [-Wclang-format-violations]"
        pfade = [z.split(":", 1)[0] for z in lauf.stderr.splitlines() if "clang-format-violations" in z]
        if lauf.returncode != 0 and not pfade:
            sys.exit(f"check-format: clang-format failed:\n{lauf.stderr}")
        return pfade

    stapel = [dateien[i:i + ZUGLEICH] for i in range(0, len(dateien), ZUGLEICH)]
    falsch = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for pfade in pool.map(pruefe, stapel):
            falsch.extend(p for p in dict.fromkeys(pfade) if p not in falsch)
    for pfad in falsch:
        try:
            name = pathlib.Path(pfad).resolve().relative_to(wurzel)
        except ValueError:
            name = pfad
        print(f"not formatted: {name}")
    print(f"{len(dateien)} files checked, {len(falsch)} not formatted")
    return 1 if falsch else 0


if __name__ == "__main__":
    sys.exit(main())
