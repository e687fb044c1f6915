#!/usr/bin/env python3
"""The page's copy of the game's data: res/ as the game reads it, with the
fonts cut down to the characters the game can show or a player can type,
every sound re-encoded as Ogg Vorbis (under the game's own file name, so the
game asks for the same names in every edition), and the PNG pictures as
lossless WebP under their own names (the page's picture reader knows a
picture by its first bytes): the same pixels, transparent ones included,
in about 40 % fewer bytes. Each picture is decoded again and compared with
the PNG it came from; one that differs, or would not be smaller, stays PNG.

    stage.py SOURCE_TREE STAGE_FOLDER
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

FONTS = ("mplus-1c-regular.ttf", "OsakaMono.ttf")
TEXT_SUFFIXES = (".csv", ".csb", ".json", ".cpp", ".h")


def typed_and_shown(source):
    """Every character of the game's own texts, and every one a player can
    type or a box can show: printable ASCII, the full-width forms, the kana
    and the Japanese marks."""
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for lo, hi in ((0x3000, 0x303F), (0x3041, 0x309F), (0x30A0, 0x30FF), (0xFF01, 0xFF9F),
                   (0x2010, 0x2027), (0x2190, 0x2199), (0x25A0, 0x25CF), (0x2600, 0x2606)):
        chars.update(chr(c) for c in range(lo, hi + 1))
    for folder in ("res", "Classes", "host", "engine"):
        for root, _, names in os.walk(os.path.join(source, folder)):
            for name in names:
                if not name.endswith(TEXT_SUFFIXES):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ch for ch in f.read() if ord(ch) >= 0x20)
    return "".join(sorted(chars))


def subset_font(src, dst, text):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(text)
        text_file = f.name
    try:
        subprocess.run([sys.executable, "-m", "fontTools.subset", src, "--text-file=" + text_file,
                        "--output-file=" + dst, "--layout-features=*", "--name-IDs=*",
                        "--notdef-outline", "--recalc-bounds"], check=True)
    finally:
        os.unlink(text_file)


def to_vorbis(src, dst):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", src, "-map_metadata", "-1",
                    "-c:a", "libvorbis", "-q:a", "3", "-f", "ogg", dst], check=True)


def same_pixels(png, webp):
    from PIL import Image
    with Image.open(png) as a, Image.open(webp) as b:
        if a.size != b.size:
            return False
        return a.convert("RGBA").tobytes() == b.convert("RGBA").tobytes()


def to_webp(path):
    """The picture at PATH as lossless WebP, in place, when that keeps every
    pixel and is smaller; True when it was replaced."""
    webp = path + ".webp"
    try:
        # -exact keeps the colour of fully transparent pixels, which a
        # scaled or smoothed copy can still show at an edge.
        subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "6", "-metadata", "none", path,
                        "-o", webp], check=True)
        if os.path.getsize(webp) < os.path.getsize(path) and same_pixels(path, webp):
            os.replace(webp, path)
            return True
        return False
    finally:
        if os.path.exists(webp):
            os.unlink(webp)


def recompress(paths):
    """Every picture to WebP, on up to six processors; how many were."""
    workers = max(1, min(6, os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return sum(pool.map(to_webp, paths))


def main():
    source, stage = sys.argv[1], sys.argv[2]
    out = os.path.join(stage, "res")
    if os.path.isdir(out):
        shutil.rmtree(out)
    text = typed_and_shown(source)
    pictures = []
    for root, _, names in os.walk(os.path.join(source, "res")):
        rel = os.path.relpath(root, os.path.join(source, "res"))
        os.makedirs(os.path.join(out, rel), exist_ok=True)
        for name in names:
            src = os.path.join(root, name)
            dst = os.path.join(out, rel, name)
            if rel == "Font" and name in FONTS:
                subset_font(src, dst, text)
            elif name.endswith(".m4a"):
                to_vorbis(src, dst)
            else:
                shutil.copyfile(src, dst)
                if name.endswith(".png"):
                    pictures.append(dst)
    webp = recompress(pictures)
    print("stage: %d characters in the fonts, %d of %d pictures as WebP" % (len(text), webp, len(pictures)))


if __name__ == "__main__":
    main()
