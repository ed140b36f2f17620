#!/usr/bin/env python3
"""Where two programs' resident memory lies, mapping by mapping, once each is up and idle.

Starts PROGRAM-A and PROGRAM-B in turn under the current X display, RUNS times each, lets each
run WAIT seconds (past its first frame and what follows it, such as the window icon), reads its
/proc/PID/smaps and status, and ends it. Prints a Markdown table of each part's median resident
KiB in A and in B and their difference, largest first, and the medians of VmHWM and VmRSS.

File-backed parts are counted as the kernel maps them: a fault maps the pages around it that
are already cached (64 KiB), so they move in steps of 16 pages and with what else the machine
has read.

Usage: memory-by-mapping.py RUNS PROGRAM-A PROGRAM-B [WAIT]
"""
import collections
import os
import re
import statistics
import subprocess
import sys
import time

MAPPING = re.compile(r'^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$')


def part(path, programs):
    """The part of the process a mapping belongs to."""
    name = os.path.basename(path)
    if path in programs:
        return 'the program file'
    if path == '[heap]':
        return 'heap (malloc)'
    if not path.startswith('/'):
        return 'other anonymous memory'
    if '/fonts/' in path:
        return 'font files'
    if path.endswith('.qm'):
        return 'Qt translations'
    if name.startswith(('libQt6Widgets', 'libQt6Gui')):
        return 'Qt Widgets and Gui code'
    for lib in ('libstdc++', 'libutf8proc', 'libfreetype', 'libharfbuzz', 'libfontconfig'):
        if name.startswith(lib):
            return lib
    return 'other libraries and files'


def measure(program, wait, programs):
    child = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(wait)
        parts = collections.Counter()
        current = None
        with open(f'/proc/{child.pid}/smaps') as smaps:
            for line in smaps:
                mapped = MAPPING.match(line)
                if mapped:
                    current = part(mapped.group(1).strip(), programs)
                elif line.startswith('Rss:'):
                    parts[current] += int(line.split()[1])
        with open(f'/proc/{child.pid}/status') as status:
            for line in status:
                if line.startswith(('VmHWM:', 'VmRSS:')):
                    parts[line.split(':')[0]] = int(line.split()[1])
        return parts
    finally:
        child.terminate()
        child.wait()


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__.split('\n\n')[-1].strip())
    runs, a, b = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    wait = float(sys.argv[4]) if len(sys.argv) == 5 else 1.5
    programs = {os.path.realpath(a), os.path.realpath(b)}
    seen = {a: [], b: []}
    for _ in range(runs):
        for program in (a, b):
            seen[program].append(measure(program, wait, programs))

    def median(program, key):
        return statistics.median(run[key] for run in seen[program])

    keys = {k for runs_of in seen.values() for run in runs_of for k in run} - {'VmHWM', 'VmRSS'}
    rows = sorted(((median(a, k), median(b, k), k) for k in keys), key=lambda r: r[1] - r[0])
    print(f'| part (median of {runs} runs, KiB) | {os.path.basename(a)} | {os.path.basename(b)} '
          '| difference |')
    print('|---|---|---|---|')
    for in_a, in_b, key in rows:
        print(f'| {key} | {in_a:,.0f} | {in_b:,.0f} | {in_a - in_b:+,.0f} |')
    for key in ('VmRSS', 'VmHWM'):
        print(f'| {key} | {median(a, key):,.0f} | {median(b, key):,.0f} | '
              f'{median(a, key) - median(b, key):+,.0f} |')


if __name__ == '__main__':
    main()
