#!/usr/bin/env python3
"""Checks layout files (*.csb, JSON; see docs/layout-format.md).

For every layout: the JSON parses and has version 1; every node has a known
kind; every picture a node names is found through the game's search paths
(read from Classes/Common/Constants.cpp) and decodes as PNG or JPEG; a node
with a picture, or a text, lies inside its parent (the layout's size for the
root's children, the picture or "size" of a parent node).

usage: tools/check_layouts.py [LAYOUT ...]   (default: every res/**/*.csb)
Prints one line per picture and per problem; exit status 1 on any problem.
"""
import json
import re
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
KINDS = {"node", "sprite", "image", "text", "button", "listView"}
PICTURE_FIELDS = ("picture", "normal", "pressed", "disabled")


def search_paths():
    source = (ROOT / "Classes/Common/Constants.cpp").read_text(encoding="utf-8")
    block = re.search(r"namespace SearchPath\s*\{.*?LIST\s*=\s*\{(.*?)\};", source, re.S)
    return [ROOT / p for p in re.findall(r'"([^"]+)"', block.group(1))] if block else [ROOT / "res"]


def picture_size(path):
    data = path.read_bytes()
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i + 9 < len(data):
            if data[i] != 0xFF:
                return None
            marker, length = data[i + 1], struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack(">HH", data[i + 5:i + 9])
                return w, h
            i += 2 + length
    return None


class Checker:
    def __init__(self):
        self.paths = search_paths()
        self.problems = 0

    def fail(self, where, what):
        self.problems += 1
        print(f"FAIL {where}: {what}")

    def find(self, name):
        for folder in self.paths:
            if (folder / name).is_file():
                return folder / name
        return None

    def check_file(self, layout):
        label = layout.relative_to(ROOT) if layout.is_relative_to(ROOT) else layout
        try:
            doc = json.loads(layout.read_text(encoding="utf-8"))
        except (OSError, ValueError) as err:
            self.fail(label, f"not readable JSON ({err})")
            return
        if doc.get("layout") != 1:
            self.fail(label, '"layout" must be 1')
        root = doc.get("root")
        if not isinstance(root, dict):
            self.fail(label, 'no "root" object')
            return
        size = doc.get("size", [0, 0])
        self.check_node(label, root, root.get("name", "root"), None)
        for child in root.get("children", []):
            self.check_tree(label, child, root.get("name", "root"), size)

    def check_tree(self, label, node, parent_path, parent_size):
        path = f"{parent_path}/{node.get('name') or '#'}"
        own_size = self.check_node(label, node, path, parent_size)
        for child in node.get("children", []):
            self.check_tree(label, child, path, own_size)

    def check_node(self, label, node, path, parent_size):
        """Checks one node; returns its content size (or None when unknown)."""
        kind = node.get("kind")
        if kind not in KINDS:
            self.fail(f"{label}: {path}", f"unknown kind {kind!r}")
            return None
        size = node.get("size")
        for field in PICTURE_FIELDS:
            name = node.get(field)
            if not name:
                continue
            found = self.find(name)
            dims = picture_size(found) if found else None
            if not found:
                self.fail(f"{label}: {path}", f'{field} "{name}" not found through the search paths')
            elif not dims:
                self.fail(f"{label}: {path}", f'{field} "{name}" is not a PNG or JPEG')
            else:
                print(f"ok   {label}: {path}: {field} {name} {dims[0]} x {dims[1]}")
                if size is None and field in ("picture", "normal"):
                    size = list(dims)
        if parent_size and kind != "node":
            x, y = node.get("position", [0, 0])
            ax, ay = node.get("anchor", [0.5, 0.5])
            w, h = size if (size and kind != "text") else (0, 0)
            left, bottom = x - ax * w, y - ay * h
            if left < 0 or bottom < 0 or left + w > parent_size[0] or bottom + h > parent_size[1]:
                self.fail(f"{label}: {path}",
                          f"({left:g}, {bottom:g}, {w:g} x {h:g}) leaves its parent of "
                          f"{parent_size[0]:g} x {parent_size[1]:g}")
        return size


def main(argv):
    checker = Checker()
    layouts = [Path(a).resolve() for a in argv] or sorted((ROOT / "res").rglob("*.csb"))
    for layout in layouts:
        checker.check_file(layout)
    print(f"{len(layouts)} layout(s), {checker.problems} problem(s)")
    return 1 if checker.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
