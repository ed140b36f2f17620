#!/usr/bin/env python3
"""ringolo.exe's size and what each part of it adds, from the linker's map.

Every input section the link kept is counted for the part it comes from (our libraries, the
C++ and C runtimes, the import tables, the resources); what the sections do not account for
is the PE headers and the padding to the file alignment. Sections that take no room in the
file (.bss) are left out.
Usage: ExeSize.py ringolo.exe ringolo.map
"""
import os
import re
import sys

PARTS = [  # (pattern on the input file, part), first match wins
    (r"\.rc\.res$|\.res$", "resources (icon 16-256 px, manifest, version)"),
    (r"src/win32/", "the Win32 window (src/win32)"),
    (r"libringolo_rules\.a", "the rules (src/calc, src/colour)"),
    (r"libringolo_controls\.a", "the window's description (src/controls)"),
    (r"libringolo_edit\.a", "the edit rule (src/edit)"),
    (r"libringolo_utf8proc\.a", "utf8proc (its code, grapheme tables only)"),
    (r"libstdc\+\+\.a\(floating_to_chars", "libstdc++: std::to_chars for doubles (formatNumber)"),
    (r"libstdc\+\+\.a\(cp-demangle", "libstdc++: demangler of the terminate handler"),
    (r"libstdc\+\+\.a\((eh_|cow-stdexcept|stdexcept|functexcept|tinfo|class_type|si_class|bad_)",
     "libstdc++: exceptions and type information"),
    (r"libstdc\+\+", "libstdc++: strings, new and the rest"),
    (r"libgcc", "libgcc (helpers, unwinder)"),
    (r"libwinpthread", "winpthreads"),
    (r"lib(kernel32|user32|gdi32|comctl32|imm32|advapi32|shell32|ole32|oleacc|oleaut32|uuid)\.a|^dll stuff$",
     "import tables of Windows' DLLs"),
    (r"crt\w*\.o|libmingw|libmsvcrt|libmoldname", "mingw-w64 C runtime (msvcrt glue)"),
]
NO_FILE_ROOM = {".bss", ".tls$"}  # nothing stored in the file

def part_of(path):
    for pattern, part in PARTS:
        if re.search(pattern, path):
            return part
    return "other: " + os.path.basename(path)

def main(exe, map_path):
    lines = open(map_path, encoding="utf-8", errors="replace").read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("Linker script and memory map"))
    sizes = {}
    output = None
    pending = None  # an input section name on a line of its own
    entry = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")
    for line in lines[start + 1:]:
        if re.match(r"^\.\S+", line):  # an output section
            output = line.split()[0]
            pending = None
            continue
        if output is None or output in NO_FILE_ROOM or output.startswith(".debug"):
            continue
        m = re.match(r"^ (\.\S+|COMMON)\s*$", line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r"^ (\.\S+|COMMON)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m:
            size, path = int(m.group(2), 16), m.group(3)
        elif pending and (m := entry.match(line)):
            size, path = int(m.group(2), 16), m.group(3)
        else:
            pending = None
            continue
        pending = None
        if output == ".bss" or size == 0:
            continue
        part = part_of(path.strip())
        sizes[part] = sizes.get(part, 0) + size
    total = os.path.getsize(exe)
    sizes["PE headers and section alignment"] = total - sum(sizes.values())
    width = max(len(p) for p in sizes)
    print(f"ringolo.exe: {total:,} bytes ({total / 1024:.1f} KiB)")
    print(f"| {'part':<{width}} | bytes | share |")
    print(f"|{'-' * (width + 2)}|---|---|")
    for part, size in sorted(sizes.items(), key=lambda kv: -kv[1]):
        print(f"| {part:<{width}} | {size:,} | {100 * size / total:.1f} % |")

if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
