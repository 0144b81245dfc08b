#!/usr/bin/env python3
"""Folder cycles in src/'s includes: prints every pair of folders that reach
each other through #include lines (directly or through other folders) and
exits 1 when there is one. A folder's files including each other is fine.
Run from the source tree: python3 tools/include-cycles.py"""
import os
import re
import sys

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
edges = {}
for root, _, files in os.walk(SRC):
    folder = os.path.relpath(root, SRC)
    for name in files:
        if not name.endswith(('.h', '.cpp')):
            continue
        with open(os.path.join(root, name), encoding='utf-8') as f:
            for target in include.findall(f.read()):
                to = os.path.dirname(target) or '.'
                if to != folder and os.path.isdir(os.path.join(SRC, to)):
                    edges.setdefault(folder, set()).add(to)


def reach(start):
    seen, todo = set(), [start]
    while todo:
        for nxt in edges.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


reached = {f: reach(f) for f in edges}
cycles = sorted({tuple(sorted((a, b))) for a in reached for b in reached[a] if a in reached.get(b, ())})
for a, b in cycles:
    print(f'{a} <-> {b}')
sys.exit(1 if cycles else 0)
