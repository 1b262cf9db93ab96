#!/usr/bin/env python3
"""Includes and links point one way between the rooms of the source tree
(tools/include-rooms.txt).

Fails, naming each include, where a file includes a file of a room above its own that no
"allow" line names, where two rooms of one layer include each other, and where a file lies
in a room the list does not know.

With --links DIR (a tree CMake configured with the file API's codemodel query and
--graphviz=DIR/links.dot) it also fails, naming each pair, where a library links a library of
a room above its own, where libraries link in a cycle, and where one library holds rooms of
several layers. A library's rooms are the folders its sources lie in."""
import argparse
import fnmatch
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:platform|framework|game)/[^"]+)"', re.M)


def read_rules(path):
    rank, allows = {}, []
    for number, line in enumerate(open(path), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        kind, args = words[0], words[1:]
        if kind == "layer":
            level = len(set(rank.values()))
            for room in args:
                rank[room] = level
        elif kind == "allow" and len(args) > 2:
            allows.append((args[0], args[1]))
        else:
            sys.exit(f"{path}:{number}: cannot read this line (a reason is required)")
    return rank, allows


def room_of(path):
    return "platform" if path.startswith("platform/") else os.path.dirname(path)


def check_includes(rank, allows, rules):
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
                    if there == here:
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
        if a < b and (b, a) in crossings:
            faults.append(f"{a} and {b} include each other ({example}; "
                          f"{crossings[(b, a)]}): one of them must not")
    return faults


def read_targets(tree):
    """The configured tree's targets: name -> (type, set of rooms of its sources)."""
    reply = os.path.join(tree, ".cmake/api/v1/reply")
    indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
    if not indexes:
        sys.exit(f"check-includes: {tree} holds no CMake file-API reply (configure it with the "
                 "codemodel-v2 query)")
    index = json.load(open(indexes[-1]))
    model = json.load(open(os.path.join(reply, index["reply"]["codemodel-v2"]["jsonFile"])))
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        target = json.load(open(os.path.join(reply, entry["jsonFile"])))
        rooms = set()
        for source in target.get("sources", []):
            path = source["path"]
            if not os.path.isabs(path) and path.startswith(("platform/", "framework/", "game/")):
                rooms.add(room_of(path))
        targets[target["name"]] = (target["type"], rooms)
    return targets


def read_links(graph):
    """CMake's graph of the targets' link lines: name -> set of the names it links."""
    text = open(graph).read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
    links = {}
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        links.setdefault(names[a], set()).add(names[b])
    return links


def check_links(rank, tree):
    targets = read_targets(tree)
    links = read_links(os.path.join(tree, "links.dot"))
    faults = []
    libraries = {name: rooms for name, (kind, rooms) in targets.items()
                 if kind == "STATIC_LIBRARY" and rooms
                 and re.match(r"(kite_|dulcetta_|platform$)", name)}

    def linked(name, seen):
        # The room libraries a library links: directly, or through targets of no room (an
        # interface library such as kite_all, an imported one) and what they link.
        result = set()
        for other in links.get(name, ()):
            if other not in seen:
                seen.add(other)
                result |= {other} if other in libraries else linked(other, seen)
        return result

    for name, rooms in sorted(libraries.items()):
        unknown = sorted(room for room in rooms if room not in rank)
        if unknown:
            faults.append(f"{name}: holds sources of {', '.join(unknown)}, not a listed room")
        if len({rank[room] for room in rooms if room in rank}) > 1:
            faults.append(f"{name}: holds rooms of several layers ({', '.join(sorted(rooms))}): "
                          "one library per room, or the rooms on one layer")
    edges = {name: sorted(linked(name, set())) for name in libraries}

    levels = {name: [rank[room] for room in rooms if room in rank]
              for name, rooms in libraries.items()}
    for name in sorted(libraries):
        for other in edges[name]:
            if levels[name] and levels[other] and max(levels[other]) > min(levels[name]):
                faults.append(f"{name} ({', '.join(sorted(libraries[name]))}) links {other} "
                              f"({', '.join(sorted(libraries[other]))}), a room above its own")
    # Cycles: each group of libraries that reach each other (Tarjan's strongly connected
    # components) is named once, with one cycle through it.
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def connect(name):
        index[name] = low[name] = len(index)
        stack.append(name)
        on_stack.add(name)
        for other in edges[name]:
            if other not in index:
                connect(other)
                low[name] = min(low[name], low[other])
            elif other in on_stack:
                low[name] = min(low[name], index[other])
        if low[name] == index[name]:
            group = []
            while not group or group[-1] != name:
                group.append(stack.pop())
                on_stack.discard(group[-1])
            if len(group) > 1 or name in edges[name]:
                groups.append(sorted(group))

    def cycle_through(group):
        # The shortest way from the group's first library back to it, breadth first.
        start, members = group[0], set(group)
        came_from, frontier = {}, [start]
        while frontier:
            following = []
            for name in frontier:
                for other in edges[name]:
                    if other == start:
                        path = [name]
                        while path[-1] != start:
                            path.append(came_from[path[-1]])
                        return path[::-1] + [start]
                    if other in members and other != start and other not in came_from:
                        came_from[other] = name
                        following.append(other)
            frontier = following
        return group

    for name in sorted(libraries):
        if name not in index:
            connect(name)
    for group in sorted(groups):
        faults.append(f"libraries link in a cycle: {', '.join(group)} "
                      f"(for one, {' -> '.join(cycle_through(group))})")
    return faults


def report(faults, what, passed):
    if faults:
        print(f"check-includes: {what} that the room order does not allow:", file=sys.stderr)
        print("\n".join(faults), file=sys.stderr)
        return False
    print(f"check-includes: {passed}")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("rules", nargs="?", default=os.path.join(ROOT, "tools/include-rooms.txt"))
    parser.add_argument("--links", metavar="DIR", help="a configured tree whose links to check")
    options = parser.parse_args()
    rank, allows = read_rules(options.rules)
    passed = report(check_includes(rank, allows, options.rules), "includes",
                    "includes point one way between the rooms")
    if options.links is not None:
        passed &= report(check_links(rank, options.links), "links",
                         "libraries link one way between the rooms, without a cycle")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
