#!/usr/bin/env python3
"""Writes the entry points through which a program reaches shared libraries that are loaded only when
first called (x86-64, System V calling convention).

For every function the given static archives call and one of the given shared libraries exports, the
output defines a hidden function of the same name. Its first call loads the library by its soname,
looks the function up, keeps its address and jumps there with the caller's registers intact; later
calls jump straight through the kept address. Linked before the libraries with --as-needed, the
program then no longer names them as needed, and a run that calls none of them never loads them.

Only strong functions are taken, and none that the archives define themselves. A library whose
variables (or C++ type information) the archives use is left out and stays linked as before: the
output never changes what a program does, only when a library is loaded.

The resolver (kelvo_deferred_resolve) is the program's own code; the output holds the entry points,
the address table and the names.

Usage: deferred-libraries.py --out FILE --lib SHARED_LIBRARY ... -- ARCHIVE_OR_OBJECT ..."""

import argparse
import concurrent.futures
import re
import struct
import subprocess
import sys

NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def nm(args):
    """(name, type) pairs of one nm run, versions cut off."""
    out = subprocess.run(["nm", "-P", *args], check=True, capture_output=True, text=True).stdout
    pairs = []
    for line in out.splitlines():
        parts = line.split(None, 2)
        # Member headers of an archive end in ":" and carry no type.
        if len(parts) < 2 or line.endswith(":"):
            continue
        pairs.append((parts[0].split("@")[0], parts[1]))
    return pairs


def archive_symbols(path):
    """(name, type) pairs of the global symbols of a static archive's ELF64 members, "U" for an
    undefined one and "T" for any defined one: read from the members' symbol tables alone, since a
    debug build's archives are large and nm reads far more of them. Anything else goes to nm."""
    pairs = []
    with open(path, "rb") as f:
        if f.read(8) != b"!<arch>\n":
            return nm(["-g", path])
        while True:
            header = f.read(60)
            if len(header) < 60:
                return pairs
            size = int(header[48:58])
            start = f.tell()
            name = header[:16].rstrip()
            # "/", "//" and "/SYM64/" are the index and the long names; "/123" is a long-named member.
            if not name.startswith(b"/") or name[1:2].isdigit():
                elf = f.read(64)
                if elf[:4] != b"\x7fELF" or elf[4] != 2 or elf[5] != 1:
                    return nm(["-g", path])
                shoff, = struct.unpack_from("<Q", elf, 0x28)
                shnum, = struct.unpack_from("<H", elf, 0x3C)
                f.seek(start + shoff)
                sections = [struct.unpack_from("<IIQQQQIIQQ", f.read(64)) for _ in range(shnum)]
                for sh in sections:
                    if sh[1] != 2:  # SHT_SYMTAB
                        continue
                    f.seek(start + sh[4])
                    table = f.read(sh[5])
                    strtab = sections[sh[6]]
                    f.seek(start + strtab[4])
                    strings = f.read(strtab[5])
                    for name_at, info, _, shndx, _, _ in struct.iter_unpack("<IBBHQQ", table):
                        binding = info >> 4
                        if binding not in (1, 2, 10):  # global, weak, unique
                            continue
                        if shndx == 0 and binding == 2:
                            continue  # an undefined weak reference needs nothing
                        end = strings.index(b"\0", name_at)
                        pairs.append((strings[name_at:end].decode(), "U" if shndx == 0 else "T"))
            f.seek(start + size + (size & 1))


def soname(path):
    out = subprocess.run(["objdump", "-p", path], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "SONAME":
            return parts[1]
    sys.exit(f"{path}: no SONAME")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--lib", action="append", default=[])
    parser.add_argument("inputs", nargs="*")
    args = parser.parse_args()

    # Side by side: a debug build's archives are large.
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        symbols_of_archives = list(pool.map(archive_symbols, args.inputs))
        library_symbols = list(pool.map(lambda f: nm(["-D", "--defined-only", f]), args.lib))
    undefined, defined = set(), set()
    for pairs in symbols_of_archives:
        for name, kind in pairs:
            if kind == "U":
                undefined.add(name)
            elif kind not in ("w", "v"):
                defined.add(name)
    wanted = undefined - defined

    libraries = []
    entries = []  # (name, library index)
    taken = set()
    for path, symbols in zip(args.lib, library_symbols):
        functions = {n for n, k in symbols if k == "T"}
        variables = {n for n, k in symbols if k not in ("T", "W", "i", "A")}
        used = sorted(n for n in wanted & functions if n not in taken and NAME.match(n))
        if not used or wanted & variables:
            continue
        libraries.append(soname(path))
        for n in used:
            entries.append((n, len(libraries) - 1))
            taken.add(n)

    if len(libraries) > 255:
        sys.exit("more than 255 libraries to defer")
    lines = [
        "// Generated by scripts/deferred-libraries.py: entry points of libraries loaded at their first call.",
        "#include <cstdint>",
        "",
        'extern "C" {',
        f"extern const char* const kelvo_deferred_libraries[] = {{{', '.join(chr(34) + s + chr(34) for s in libraries) or 'nullptr'}}};",
        f"extern const char* const kelvo_deferred_names[] = {{{', '.join(chr(34) + n + chr(34) for n, _ in entries) or 'nullptr'}}};",
        f"extern const std::uint8_t kelvo_deferred_library_of[] = {{{', '.join(str(i) for _, i in entries) or '0'}}};",
        f"extern const std::uint32_t kelvo_deferred_count = {len(entries)};",
        f"void* kelvo_deferred_targets[{max(1, len(entries))}];",
        "}",
        "",
        "asm(R\"(",
        # pushsection: whatever the compiler emits after this block must land in its own section again
        # (a sanitizer's marker variable in .text faults at start-up).
        "    .pushsection .text",
        # Saves the argument registers (and %al, the vector count of a variadic call), asks the resolver
        # for the address of entry %r11d and jumps there as if called directly.
        "    .p2align 4",
        "    .type kelvo_deferred_first_call, @function",
        "kelvo_deferred_first_call:",
        "    .cfi_startproc",
        "    pushq %rbp",
        "    .cfi_def_cfa_offset 16",
        "    .cfi_offset %rbp, -16",
        "    movq %rsp, %rbp",
        "    .cfi_def_cfa_register %rbp",
        "    subq $192, %rsp",
        "    movq %rdi, 0(%rsp)",
        "    movq %rsi, 8(%rsp)",
        "    movq %rdx, 16(%rsp)",
        "    movq %rcx, 24(%rsp)",
        "    movq %r8, 32(%rsp)",
        "    movq %r9, 40(%rsp)",
        "    movq %rax, 48(%rsp)",
    ]
    for i in range(8):
        lines.append(f"    movdqa %xmm{i}, {64 + 16 * i}(%rsp)")
    lines += ["    movl %r11d, %edi", "    call kelvo_deferred_resolve", "    movq %rax, %r11"]
    for i in range(8):
        lines.append(f"    movdqa {64 + 16 * i}(%rsp), %xmm{i}")
    lines += [
        "    movq 0(%rsp), %rdi",
        "    movq 8(%rsp), %rsi",
        "    movq 16(%rsp), %rdx",
        "    movq 24(%rsp), %rcx",
        "    movq 32(%rsp), %r8",
        "    movq 40(%rsp), %r9",
        "    movq 48(%rsp), %rax",
        "    leave",
        "    .cfi_def_cfa %rsp, 8",
        "    jmpq *%r11",
        "    .cfi_endproc",
        "    .size kelvo_deferred_first_call, .-kelvo_deferred_first_call",
    ]
    for i, (n, _) in enumerate(entries):
        lines += [
            "    .p2align 4",
            f"    .globl {n}",
            f"    .hidden {n}",
            f"    .type {n}, @function",
            f"{n}:",
            "    .cfi_startproc",
            f"    movq kelvo_deferred_targets+{8 * i}(%rip), %r11",
            "    testq %r11, %r11",
            "    jz 1f",
            "    jmpq *%r11",
            f"1:  movl ${i}, %r11d",
            "    jmp kelvo_deferred_first_call",
            "    .cfi_endproc",
            f"    .size {n}, .-{n}",
        ]
    lines += ["    .popsection", ")\");", ""]
    text = "\n".join(lines)
    try:
        with open(args.out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
