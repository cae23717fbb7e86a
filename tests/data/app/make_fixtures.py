#!/usr/bin/env python3
"""Writes the document fixtures of tests/app from the file layout.

Each row below is one line of the document-wide settings with the first
dataset version that has it. A fixture of version v holds the rows whose
version is at most v (blocks of object kinds are absent: their kinds attach
them). The values differ from the start-up values, so that a test sees
whether a line was read. Run from this folder; the files are committed.
"""

KENNUNG = {
    14: "QUOR-Version 4.3", 16: "QUOR-Version 4.4", 17: "QUOR-Version 4.41",
    18: "QUOR-Version 4.42", 22: "QUOR-Version 4.45", 27: "QUOR-Version Dtsz 27",
    28: "QUOR-Version Dtsz 28", 35: "QUOR-Dtszv 35", 41: "QUOR-Dtszv 41",
    45: "QUOR-Dtszv 45", 51: "QUOR-Dtszv 51",
}

ROWS = [  # (first version, line)
    *[(17, "-9999")] * 4,
    (18, "5"),                                   # 6 rammsondierungfarbig
    (17, "2"),                                   # 12 grundwasserhoehenangabe
    (16, "1"),                                   # 13 title block present
    (14, "0"),                                   # 15 gauges
    (13, "10 20 30  3.50000000000000E-0001 5"),  # 16 groundwater
    (22, "Höhe ü. NN:"),                         # 17 textvorhoehen
    (7, "5"),                                    # 18 benennungauf
    (7, " 1.25000000000000E+0001"),              # 19
    (7, "5"),                                    # 20 hoehenangabeauf
    (7, " 2.50000000000000E+0000"),              # 21
    (7, "6"),                                    # 22 mitsepstandard
    (6, "6"),                                    # 23 farbfuellungprofile
    (6, "5  200 201  202"),                      # 24 background
    (6, "3"),                                    # 25 fuellungsgrad
    (4, "6"),                                    # 26 mitschneidkanten
    (0, " 7.00000000000000E+0001"),              # 27
    (0, " 4.50000000000000E+0001"),              # 28
    (0, " 3.50000000000000E+0001"),              # 29
    (3, " 1.00000000000000E+0000"),              # 30 reserved
    (3, " 2.20000000000000E+0001"),              # 31
    (11, " 1.80000000000000E+0001"),             # 32
    (11, " 1.60000000000000E+0001"),             # 33
    (11, " 5.00000000000000E-0001"),             # 34 width of pen 1
    (11, "1 2 3"),                               # 35 colour of pen 1
    (0, " 2.40000000000000E+0001"),              # 36
    (0, "1 STANDARD.STZ"),                       # 37
    (0, "5"),                                    # 38
    (0, "3"),                                    # 39 stiftbreitenstufe
    *[(0, "-999")] * 4,                          # 40-43
    (0, "3"),                                    # 44 fuellungsgrad
    (0, " 4.20000000000000E+0002"),              # 45 blatthoehe
    (0, " 1.00000000000000E+0001"),              # 46
    (0, " 1.20000000000000E+0001"),              # 47
    (0, " 3.00000000000000E+0001"),              # 48
    (0, " 9.00000000000000E+0000"),              # 49
    (0, " 2.00000000000000E+0002"),              # 50
    (0, "-5.00000000000000E+0000"),              # 51
    (0, " 1.20000000000000E+0002"),              # 52
    (0, " 2.00000000000000E+0002"),              # 53
    (0, " 1.00000000000000E+0002 # 3 #  2.80000000000000E+0001 # "),  # 54
    (0, "0 \t"),                                 # 56
    (0, "0\t"),                                  # 58
    (27, "6"),                                   # 60 mitschneidkanten
    (27, "5"),                                   # 61 mitplotkanten
    (27, "-1"),                                  # 63
    (28, "5"), (28, "5"), (28, "5"), (28, "7"),  # 64-67
    (28, "5"), (28, "6"), (28, "6"), (28, "5"),  # 68-71
    (28, "3"),                                   # 72 laengeneinheit
    (45, "5"),                                   # 73 tiefeneintragen
    (45, "3 Kennunghauptbodenmitundtrennen"),    # 74
    (45, "6 Kennungaltecodenummernvergabe"),     # 75
    (45, "5"), (45, "5"), (45, "3"), (45, "6"),  # 76-79
    (45, "6 # 5 # 6 # "),                        # 80
    *[(45, "-1")] * 24,                          # 81-104
    (40, "100"),                                 # 127 fill colours
    *[(40, f"{i} {255 - i} 7") for i in range(1, 101)],
    (41, "6"), (41, "5"),                        # 128, 129
    (41, " 2.10000000000000E+0002"),             # 130
    (41, "5"),                                   # 131
    (35, "0"),                                   # 133 tables
]


def lines(version):
    out = [KENNUNG[version]]
    for ab, text in ROWS:
        if version >= ab:
            out.append(text)
    return out


def write(name, rows):
    with open(name, "wb") as f:
        f.write("".join(r + "\r\n" for r in rows).encode("cp1252"))


for v in KENNUNG:
    write(f"gate_v{v:02d}.kzq", lines(v))
# "QUOR-Version 4.33" stands for the same version as "QUOR-Version 4.4".
write("gate_v16_433.kzq", ["QUOR-Version 4.33"] + lines(16)[1:])
# Older form of line 18 at version 22: the switch is appended to the text
# before heights and line 18 itself is absent.
old = lines(22)
i = old.index("Höhe ü. NN:")
old[i:i + 2] = ["Höhe ü. NN: 5  "]
write("gate_v22_altform.kzq", old)
# A foreign data set: "SV" in front of the identification line, followed by
# lines after the probings that are not read.
write("fremd_sv51.kzq", ["SV" + KENNUNG[51]] + lines(51)[1:])

# Malformed files: each gives a message naming the line.
good = lines(51)
def bad(name, index, text):
    rows = list(good)
    rows[index] = text
    write(f"malformed/{name}.kzq", rows)
bad("buchstaben_statt_zahl", good.index(" 4.20000000000000E+0002"), "vierhundertzwanzig")
bad("farbe_ausser_bereich", good.index("5  200 201  202"), "5  300 201  202")
bad("nan_als_zahl", good.index(" 1.00000000000000E+0001"), "NaN")
bad("anzahl_negativ", good.index("0 \t"), "-3 \t")
bad("profile_ohne_leser", good.index("0 \t"), "2 \t")
write("malformed/abgeschnitten.kzq", good[:good.index(" 4.20000000000000E+0002")])
with open("malformed/abgeschnitten_mitten_in_zeile.kzq", "wb") as f:
    data = "".join(r + "\r\n" for r in good).encode("cp1252")
    f.write(data[: data.index(b" 4.2000000") + 6])
write("malformed/zu_viele_tabellen.kzq", good[:-1] + ["21"])
# A fill-colour count above the table: the first 100 are taken, the rest
# skipped, and the lines after them are read in step.
i = good.index("100")
write("farbtabelle_150.kzq", good[:i] + ["150"] + good[i + 1:i + 101] + ["9 9 9"] * 50 + good[i + 101:])
