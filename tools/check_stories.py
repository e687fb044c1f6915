#!/usr/bin/env python3
"""Checks the story table res/CSVData/Sentence.csv against the rules the
story screen needs (page text with size and colour tags, one picture per page).

Usage: python3 tools/check_stories.py [Sentence.csv] [picture folder]
Exits 0 when every rule holds, else 1 with one line per problem.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = "id,text,fileName,isIndicate"
FONT_SIZE = 24                 # size of the text until a tag changes it
MAX_LINE_POINTS = 22 * 24      # 22 full-width characters at size 24
MAX_LINES = 6                  # lines that fit under the picture
COLOURS = "Red|Blue|Yellow|Green|White"
TAG = re.compile(r"\$(size.(\d\d)|color.(%s)|both.(\d\d)(%s))\$" % (COLOURS, COLOURS))


def line_points(line, size):
    """Width in points of one line as the page lays it out, and the size in
    force after it. A well-formed tag adds half the size in force after it."""
    width = 0.0
    pos = 0
    for m in TAG.finditer(line):
        for ch in line[pos:m.start()]:
            width += size * (0.5 if ord(ch) < 0x80 else 1.0)
        if m.group(2):
            size = int(m.group(2))
        elif m.group(4):
            size = int(m.group(4))
        width += size * 0.5
        pos = m.end()
    for ch in line[pos:]:
        width += size * (0.5 if ord(ch) < 0x80 else 1.0)
    return width, size


def check_page(page):
    problems = []
    for ch in page:
        n = len(ch.encode("utf-8"))
        if n not in (1, 3):
            problems.append("character %r is %d bytes in UTF-8 (only 1 or 3)" % (ch, n))
        elif n == 1 and (ord(ch) < 0x20 and ch != "\n" or ord(ch) == 0x7f):
            problems.append("control character %r" % ch)
    for bad in ("|", "*"):
        if bad in page:
            problems.append("holds %r" % bad)
    lines = page.split("\n")
    if len(lines) > MAX_LINES:
        problems.append("%d lines (at most %d)" % (len(lines), MAX_LINES))
    size = FONT_SIZE
    for i, line in enumerate(lines):
        rest = TAG.sub("", line)
        if "$" in rest:
            problems.append("line %d: a tag is not well formed: %r" % (i + 1, line))
            continue
        width, size = line_points(line, size)
        if width > MAX_LINE_POINTS:
            problems.append("line %d is %.1f full-width characters wide (at most 22): %r"
                            % (i + 1, width / FONT_SIZE, rest))
        if rest.strip() == "":
            problems.append("line %d shows nothing" % (i + 1))
    shown = TAG.sub("", page)
    if not shown.endswith(("。", "」")):
        problems.append("does not end with 。 or 」 (characters after the last sentence)")
    return problems


def check(csv_path, picture_dir):
    errors = []
    with open(csv_path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["Sentence.csv: not UTF-8 (%s)" % e]
    if "\r" in text:
        errors.append("Sentence.csv: holds a carriage return")
    if text.endswith("\n"):
        errors.append("Sentence.csv: ends with a line feed")
    lines = text.split("\n")
    if lines[0] != HEADER:
        errors.append("Sentence.csv: header is %r, not %r" % (lines[0], HEADER))
    rows = lines[1:]
    if len(rows) != 3:
        errors.append("Sentence.csv: %d rows (want 3)" % len(rows))
    for n, line in enumerate(rows, start=1):
        where = "Sentence.csv: row %d" % n
        if line == "":
            errors.append(where + ": empty line")
            continue
        fields = line.split(",")
        if len(fields) != 4:
            errors.append(where + ": %d fields (want 4; is there a \",\" in a field?)" % len(fields))
            continue
        rid, body, files, shown = fields
        if rid != str(n):
            errors.append(where + ": id %r (want %r)" % (rid, str(n)))
        if shown != "0":
            errors.append(where + ": isIndicate %r (want \"0\")" % shown)
        pages = body.replace("\\n", "\n").split("*")
        pictures = files.split("*")
        if len(pages) != len(pictures):
            errors.append(where + ": %d pages but %d pictures" % (len(pages), len(pictures)))
        for k, picture in enumerate(pictures, start=1):
            if not picture or not os.path.isfile(os.path.join(picture_dir, picture)):
                errors.append(where + " page %d: picture %r not found in %s"
                              % (k, picture, os.path.relpath(picture_dir, ROOT)))
        for k, page in enumerate(pages, start=1):
            for p in check_page(page):
                errors.append(where + " page %d: %s" % (k, p))
    return errors


def main(argv):
    csv_path = argv[1] if len(argv) > 1 else os.path.join(ROOT, "res/CSVData/Sentence.csv")
    picture_dir = argv[2] if len(argv) > 2 else os.path.join(ROOT, "res/Images/Sentence")
    errors = check(csv_path, picture_dir)
    for e in errors:
        print(e)
    if errors:
        return 1
    print("Sentence.csv: 3 stories, every page and picture in order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
