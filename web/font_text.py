#!/usr/bin/env python3
"""Writes every character the game can show into one text file, for cutting
the fonts of the browser build down to what is used (the CJK collection alone
is 19 MB; the characters the game's texts use fit in a few hundred KB).

    font_text.py OUT ROOT...

Reads the text of every source, data and generator file under the ROOTs and
adds printable ASCII, Latin-1 and the CJK and full-width punctuation blocks,
so digits, prices and punctuation never fall back to missing glyphs.
"""
import os
import sys

SUFFIXES = {".cpp", ".h", ".inc", ".json", ".xml", ".py", ".txt"}


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: font_text.py OUT ROOT...")
    out, roots = sys.argv[1], sys.argv[2:]
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars |= set(chr(c) for c in range(0xA0, 0x100))
    chars |= set(chr(c) for c in range(0x2000, 0x2070))  # general punctuation
    chars |= set(chr(c) for c in range(0x3000, 0x3040))  # CJK symbols and punctuation
    chars |= set(chr(c) for c in range(0xFF00, 0xFFF0))  # full-width forms
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if os.path.splitext(name)[1] not in SUFFIXES:
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars |= {c for c in f.read() if c.isprintable()}
    text = "".join(sorted(chars))
    # Written only when it changes, so the fonts are cut again only then.
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
