#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The house's rule: a room (a folder of src/) includes only rooms below it.

Rooms on one line are side by side: neither includes the other. Prints every
include that reaches a room at its own level or above, and exits 1 when
there is one; a folder of src/ missing from the list is a fault too, so
that a new room is placed on purpose."""
import pathlib
import re
import sys

# From the ground up.
LEVELS = [
    ["host"],
    ["console"],
    ["terminal", "net", "document"],
    ["formats"],
    ["editor", "vga"],
    ["window", "pen", "draw", "blocks"],
    ["fonts"],
    ["files"],
    ["ui"],
    ["cli"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.M)


def main(src):
    level = {room: n for n, rooms in enumerate(LEVELS) for room in rooms}
    faults = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in level:
            faults.append(f"{folder.name}: a room with no place in the house")
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or m.group(1) == folder.name:
                    continue
                other = m.group(1)
                if other not in level:
                    faults.append(f"{path.relative_to(src)}:{n}: includes {other}/, no room of the house")
                elif level[other] >= level[folder.name]:
                    where = "beside" if level[other] == level[folder.name] else "above"
                    faults.append(f"{path.relative_to(src)}:{n}: includes {other}/, a room {where} {folder.name}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
