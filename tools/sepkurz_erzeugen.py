#!/usr/bin/python3
"""Writes the SEP abbreviation catalogues data/SEPKURZ.TXT (German long texts)
and data/SEPKURZ-e.TXT (English long texts) from tools/sepkurz_quelle.txt.

The files are Windows-1252 text with CR LF line ends, in the layout the
program reads and writes: the line "SEP-Kuerzel", then eight blocks, each a
count line (the count, two blanks and the block's label; the last block has
no label) and five lines per entry: key, long text, output key, code, column.

Usage: sepkurz_erzeugen.py [output folder]   (default: the data folder)
"""
import os
import sys

BLOCKS = [
    ("strati", "Stratigraphie"),
    ("petroh", "Petrographie Hauptgemenge"),
    ("petron", "Petrographie Nebengemenge"),
    ("petroa", "Petrographie Gesteinsart"),
    ("genese", "Genese"),
    ("farben", "Farben"),
    ("zusaetze", "Zusätze"),
    ("proben", ""),
]
MAX_ENTRIES = 500


def read_source(path):
    blocks = {name: [] for name, _ in BLOCKS}
    current = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if stripped.startswith("[") and stripped.endswith("]"):
                current = stripped[1:-1]
                if current not in blocks:
                    sys.exit(f"{path}:{number}: unknown block {current}")
                continue
            if current is None:
                sys.exit(f"{path}:{number}: entry before the first block")
            fields = [x.strip() for x in line.split("|")]
            if len(fields) != 6:
                sys.exit(f"{path}:{number}: expected 6 fields, found {len(fields)}")
            key, out_key, code, column, german, english = fields
            if out_key == "~":
                out_key = key
            if not key or not code.lstrip("-").isdigit() or len(column) != 1:
                sys.exit(f"{path}:{number}: malformed entry")
            blocks[current].append((key, out_key, int(code), column, german, english))
    for name, entries in blocks.items():
        if len(entries) > MAX_ENTRIES:
            sys.exit(f"block {name} has more than {MAX_ENTRIES} entries")
    return blocks


def catalogue(blocks, language):
    lines = ["SEP-Kuerzel"]
    for name, label in BLOCKS:
        entries = blocks[name]
        lines.append(f"{len(entries)}  {label}" if label else str(len(entries)))
        for key, out_key, code, column, german, english in entries:
            long_text = german if language == "de" else english
            lines += [key, long_text, out_key, str(code), column]
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data")
    blocks = read_source(os.path.join(root, "tools", "sepkurz_quelle.txt"))
    os.makedirs(out, exist_ok=True)
    for name, language in (("SEPKURZ.TXT", "de"), ("SEPKURZ-e.TXT", "en")):
        with open(os.path.join(out, name), "wb") as f:
            f.write(catalogue(blocks, language))


if __name__ == "__main__":
    main()
