"""What the include checks share: their command line (a source root, then flags and
--extra FILE=INCLUDE pairs that plant an include line in a file before checking, for the checks' own
tests) and reading the quoted includes of a file."""

import pathlib
import re

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def command_line(argv, usage, positional=1, flags=()):
    """(the positional arguments, the planted includes by file path from the root, the flags seen),
    or None after printing the usage or the fault."""
    if len(argv) < 1 + positional:
        print(usage)
        return None
    extra = {}
    seen = set()
    rest = argv[1 + positional :]
    while rest:
        if rest[0] in flags:
            seen.add(rest[0])
            rest = rest[1:]
            continue
        if rest[0] != "--extra" or len(rest) < 2 or "=" not in rest[1]:
            print(f"unknown argument: {rest[0]}")
            return None
        f, inc = rest[1].split("=", 1)
        extra.setdefault(f, []).append(inc)
        rest = rest[2:]
    return argv[1 : 1 + positional], extra, seen


def source_files(root: pathlib.Path, suffixes, skipped):
    """Each file below root with one of the suffixes and no skipped folder on its way, sorted, with
    its path from the root."""
    for path in sorted(root.rglob("*")):
        if path.suffix not in suffixes:
            continue
        rel = path.relative_to(root)
        if set(skipped).intersection(rel.parts) or not path.is_file():
            continue
        yield path, rel.as_posix()


def quoted_includes(path: pathlib.Path, planted=()):
    return QUOTED_INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")) + list(planted)
