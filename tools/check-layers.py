#!/usr/bin/env python3
"""Fails on an #include that the layer table of docs/architecture.md does not allow.

Each source file under src/ belongs to a folder of the table (platform/<x> or a game
folder); it may include its own folder's headers and those of the folders its row names.
Engine tests (tests/platform/) may include engine headers only. Prints every forbidden
include as file:line and exits 1 when there is one.
"""
import os
import re
import sys

# The tree to check: the repository, or the folder given as the first argument.
ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ROW = re.compile(r"^\| `([a-z0-9_/]+)` \|[^|]*\| (.*) \|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table():
    allowed = {}
    with open(os.path.join(ROOT, "docs", "architecture.md"), encoding="utf-8") as doc:
        for line in doc:
            m = ROW.match(line)
            if m:
                allowed[m.group(1)] = set(re.findall(r"`([a-z0-9_/*]+)`", m.group(2)))
    return allowed


def folder_of(path):
    """The table folder of a path relative to src/ (platform/core, rooms, ...)."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def permits(allowed, source, target):
    names = allowed.get(source, set())
    return target == source or target in names or (
        target.startswith("platform/") and "platform/*" in names)


def sources(top):
    for base, _, files in os.walk(os.path.join(ROOT, top)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(base, name)


def main():
    allowed = read_table()
    if not allowed:
        print("check-layers: no layer table found in docs/architecture.md")
        return 1
    faults = []
    src = os.path.join(ROOT, "src")
    for path in sources("src"):
        rel = os.path.relpath(path, src)
        folder = folder_of(rel)
        if folder is None:
            continue
        if folder not in allowed:
            faults.append(f"src/{rel}: folder {folder} is not in the layer table")
            continue
        for number, line in enumerate(open(path, encoding="utf-8"), 1):
            m = INCLUDE.match(line)
            if not m or not os.path.exists(os.path.join(src, m.group(1))):
                continue
            target = folder_of(m.group(1))
            if target and not permits(allowed, folder, target):
                faults.append(f"src/{rel}:{number}: {folder} may not include {m.group(1)}")
    for path in sources("tests/platform"):
        rel = os.path.relpath(path, ROOT)
        for number, line in enumerate(open(path, encoding="utf-8"), 1):
            m = INCLUDE.match(line)
            if m and os.path.exists(os.path.join(src, m.group(1))):
                if not m.group(1).startswith("platform/"):
                    faults.append(f"{rel}:{number}: an engine test may not include {m.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} include(s) break the table in docs/architecture.md")
        return 1
    print(f"check-layers: {len(allowed)} folders, every include allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
