#!/usr/bin/env python3
"""Checks every relative link and image in the README and docs/: the file must exist, and an
anchor must name a heading of that file as GitHub names it. Usage: check-links.py SOURCE-DIR"""
import pathlib
import re
import sys

LINK = re.compile(r'!?\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)(?:\s+"[^"]*")?\)')
FENCE = re.compile(r'^\s*(```|~~~)')


def prose(path):
    """The file's lines outside fenced code blocks."""
    inside = False
    for line in path.read_text(encoding='utf-8').splitlines():
        if FENCE.match(line):
            inside = not inside
            continue
        if not inside:
            yield line


def anchors(path):
    """GitHub's anchors for the file's headings: lower case, punctuation dropped, spaces to
    hyphens, a repeated one numbered."""
    seen = {}
    result = set()
    for line in prose(path):
        m = re.match(r'^(#{1,6})\s+(.*?)\s*#*\s*$', line)
        if not m:
            continue
        text = re.sub(r'[^\w\- ]', '', m.group(2).replace('`', '').lower()).replace(' ', '-')
        n = seen.get(text, 0)
        seen[text] = n + 1
        result.add(text if n == 0 else f'{text}-{n}')
    return result


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    pages = [root / 'README.md', *sorted((root / 'docs').glob('*.md'))]
    faults = []
    for page in pages:
        for line in prose(page):
            # A link written inside inline code is an example, not a link.
            for target in LINK.findall(re.sub(r'`[^`]*`', '', line)):
                if re.match(r'^[a-z][a-z0-9+.-]*:', target):
                    continue  # another site or a mail address: not ours to check here
                name, _, anchor = target.partition('#')
                file = (page.parent / name).resolve() if name else page
                where = f'{page.relative_to(root)}: {target}'
                if not file.exists():
                    faults.append(f'{where}: no such file')
                elif root not in file.parents and file != root:
                    faults.append(f'{where}: outside the source tree')
                elif anchor and (file.suffix != '.md' or anchor not in anchors(file)):
                    faults.append(f'{where}: no heading #{anchor} there')
    for fault in faults:
        print(fault)
    print(f'{len(pages)} pages checked, {len(faults)} broken links')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
