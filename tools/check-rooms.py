#!/usr/bin/env python3
"""Includes point one way between the rooms of the source tree (tools/include-rooms.txt).

Fails, naming each include, where a file includes a file of a room above its own that no
"allow" line names, where two rooms include each other without a "pair" line, and where a
file lies in a room the list does not know."""
import fnmatch
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
APP_POINTER = "framework/app/KiteAppBase.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:platform|framework|game)/[^"]+)"', re.M)


def read_rules(path):
    rank, pairs, allows = {}, set(), []
    for number, line in enumerate(open(path), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        kind, args = words[0], words[1:]
        if kind == "layer":
            level = len(set(rank.values()))
            for room in args:
                rank[room] = level
        elif kind == "pair" and len(args) > 2:
            pairs.add(frozenset(args[:2]))
        elif kind == "allow" and len(args) > 2:
            allows.append((args[0], args[1]))
        else:
            sys.exit(f"{path}:{number}: cannot read this line (a reason is required)")
    return rank, pairs, allows


def room_of(path):
    return "platform" if path.startswith("platform/") else os.path.dirname(path)


def main():
    rules = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tools/include-rooms.txt")
    rank, pairs, allows = read_rules(rules)
    faults, crossings = [], {}
    for top in ("platform", "framework", "game"):
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp", ".hpp", ".inl")):
                    continue
                source = os.path.relpath(os.path.join(folder, name), ROOT)
                here = room_of(source)
                if here not in rank:
                    faults.append(f"{source}: room {here} is not in {os.path.basename(rules)}")
                    continue
                text = open(os.path.join(ROOT, source), encoding="latin-1").read()
                for target in INCLUDE.findall(text):
                    there = room_of(target)
                    if there == here or target == APP_POINTER:
                        continue
                    if there not in rank:
                        faults.append(f"{source}: includes {target}, whose room is not listed")
                        continue
                    if any(fnmatch.fnmatch(source, s) and fnmatch.fnmatch(target, t)
                           for s, t in allows):
                        continue
                    if rank[there] > rank[here]:
                        faults.append(f"{source}: includes {target}, a room above its own")
                    crossings.setdefault((here, there), f"{source} includes {target}")
    for (a, b), example in sorted(crossings.items()):
        if a < b and (b, a) in crossings and frozenset((a, b)) not in pairs:
            faults.append(f"{a} and {b} include each other ({example}; "
                          f"{crossings[(b, a)]}): name the pair with its reason, or remove one")
    if faults:
        print("check-includes: includes that the room order does not allow:", file=sys.stderr)
        print("\n".join(faults), file=sys.stderr)
        return 1
    print("check-includes: includes point one way between the rooms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
