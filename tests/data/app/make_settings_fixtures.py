#!/usr/bin/env python3
"""Writes one settings file per settings version (einstellungen_v01.alg ..
einstellungen_v13.alg) for the settings tests.

Every item a version holds carries a value that differs from its value at
start-up, so a test can tell items that were read from items left alone. The
file holds every block of its version in its full layout, also the blocks
whose owners are not built yet (custom colours, soil-type legend form, the
legends and the soil identification chart): the reader steps over these and
keeps their lines. The probing legend (item 85) is read by the program's
own legend, which the tests attach. Run from this folder:
python3 make_settings_fixtures.py
"""

KENNUNGEN = ["Quoreinstellungen V 5.10"] + ["Einst QUOR %d" % n for n in range(1, 13)]


def real(x):
    """The 23-character exponent form of the program's files."""
    if x == 0:
        mant, exp = 0.0, 0
    else:
        exp = 0
        m = abs(x)
        while m >= 10:
            m /= 10
            exp += 1
        while m < 1:
            m *= 10
            exp -= 1
        mant = m
    text = "%.14f" % mant
    if text.startswith("10"):
        text = "%.14f" % (mant / 10)
        exp += 1
    sign = "-" if x < 0 else " "
    esign = "-" if exp < 0 else "+"
    return "%s%sE%s%04d" % (sign, text, esign, abs(exp))


def body(v):
    z = []
    if v >= 10:
        z.append("2 #4.0#1.5#")                       # 1
    if v >= 4:                                        # 2: custom colours
        z += ["15"] + [str(1000 * i + 7) for i in range(1, 17)]
    if v >= 8:
        for i in range(1, 12):                        # 3: the eleven pens
            z.append("%d %d %d %s" % (i, 2 * i, 3 * i, real(0.1 * i)))
    if v >= 5:
        z += ["3", "7"] + [str((r * 7 + p) % 8) for r in range(3) for p in range(7)]  # 4
    if v >= 6:                                        # 5: soil-type legend form
        z += ["2", "S (Sand)", "S", "2", "G (Kies)", "G", "3"]
    if v >= 11:
        z += [real(0.75), real(1.25)]                 # 6, 7
    if v >= 3:
        z += ["5", "2", "5", "120", "5", "3", "6"]    # 8..14
        z.append("6 # 5 # 6 # ")                      # 15
        if v >= 7:
            z.append("5")                             # 16
        z += ["6", "-1"]                              # 17, 18
    z += ["qc eigen", "Rf eigen", "Es eigen", "fs eigen", "6\tu eigen\t",  # 19: the CPT settings
          "6 # phi eigen # cu eigen # ", "1 2 3", "4 5 6"]
    z += cptlegende("qc im CPT-Block", 3) + cptlegende("Rf im CPT-Block", 2)
    z += ["SMI_IKONKENNUNG01", "4", "5"]              # 20: the toolbar
    z += ["RIVARUZ Vers. 3.11", "0 0 0 700 1 0 0 0 0 0 0 34", "Liberation Serif"]  # 21: font slot 0
    # 22: the SEP options (lines 9..15 from version 5, the sample lists from
    # 12, the groundwater additions from 13)
    z += ["QUORKURZ V 1 00", "55", "5", "5", "6", "6", "6", "6"]
    if v >= 5:
        z += ["5 # 5 # 5 # 5 # ", "5", "ss", "s", "m", "st", "sst"]
    if v >= 12:
        z += ["so1", "kp1", "bog1"]
    if v >= 13:
        z += ["gw1", "gws1", "gwr1", "gwa1", "gwf1", "gwg1"]
    z.append(real(0.35))                              # 23
    z.append("10 20 30")                              # 24
    z.append("5")                                     # 25
    for k in range(1, 6):                             # 26..35
        z.append("%d %d %d %d Klasse %d " % (10 * k, k, 2 * k, 3 * k, k))
        if v >= 7:
            z.append(str(10 * k + 5))
    z.append("5 # %s # " % real(0.4))                 # 36
    z += ["5", "2", "103", "60", "5", "6", "5", "6"]  # 37..44
    z += [real(x) for x in (6, 11, 16, 41, 51, 61, 71)]  # 45..51
    z.append("5")                                     # 52
    z += [real(x) for x in (4, 8, 12, 31, 33, 35, 37)]   # 53..59
    z.append("5")                                     # 60
    z += [real(x) for x in (61, 41, 31, 26, 27, 21)]  # 61..66
    z.append("%s\t%s\t" % (real(22), real(33)))       # 67
    z += ["3", "7", "8", "9", "10", "2"]              # 68..73
    z += ["5", real(4.5), real(5.5)]                  # 74..76
    z += ["6", "2", "6", "6"]                         # 77..80
    z.append("5\t")                                   # 81
    z.append("1 2 3")                                 # 82
    z.append("4 5 6 %s 5" % real(0.5))                # 83
    z += ["Legende f\u00fcr QUOR-Datei", "Bodenarten eigen", real(35), "2", "5 6 5 6", "5", "6"]  # 84
    if v >= 9:
        z += ["5", "6\t6\t6\t"]
    z += ["5"] + [real(x) for x in (10, 5, 8, 200, 30, 60, 80)] + ["5  6", "6", "250  240  230"]
    z += ["LRS-Legende f\u00fcr QUOR-Datei", "Legende DPL eigen", "5"]  # 85: the probing legend
    z += [real(x) for x in (84, 30, 45, 80)] + ["6  5", real(35), real(25), "250 240 230"]
    z += cptlegende("qc eigen", 4) + cptlegende("Rf eigen", 1)  # 86, 87
    z += ["Bodenindex eigen", "Rf [%]", "qc [MN/m\u00b2]", "5"]       # 88
    z += [real(x) for x in (210, 31, 101, 99, 30, 25, 20)] + ["250 250 250"]
    z += [real(x) for x in (0.1, 0, 100, 8)] + ["5"] + [real(x) for x in (0.1, 0.9, 0.1, 0.9)]
    z += ["2", "Kies", "255 255 0", "3\t6.00000\t"] + ["%s  %s" % (real(p), real(q)) for p, q in ((0, 8), (0.5, 17), (1, 100))]
    z += ["Sand", "254 138 10", "0\t4.00000\t"]
    z += [real(30), "5", real(60), real(70), "12", "2", "Allgemein eigen", "6", "3\t1\t2\t3\t"]  # 89
    for n in (1, 2):                                  # 90, 91: the measuring rods
        z += ["5", "6", real(0.2), "192 192 192", real(0), real(0), real(0), "2", "mNN",
              real(2 * n), real(10), real(0.2), real(2), real(1) + " schriftgroesse " + real(30)]
    z.append("50")                                    # 92: the hatching table
    for i in range(1, 51):
        z.append("4 0.%02d %d 45 %d 0 %d %d %d" % (i % 100, i % 4, 2 + i % 5, 200 - i, 100 + i, i))
    if v >= 2:                                        # 93: the text legend
        z += ["Textlegende eigen", real(31), real(26), "5", real(140), real(190), "40", "6", "5"]
        for i in range(1, 6):
            a = "5 %d" % i
            if i <= 3:
                a += " # 5 # %d # %s # " % (i, "sro"[i - 1])
            z += [a, "%d.00 m" % i, "0%d.01.2020" % i, "GW %d" % i, "abcde"[i - 1]]
        z += ["2", "erste freie Zeile", " zweite mit Leerzeichen"]
    return z


def cptlegende(ueberschrift, zeilen):
    """A qc or Rf legend's settings block in its newest layout."""
    z = ["CPT-Legende f\u00fcr DS-Datei", ueberschrift,
         "5\t6\t5\t255\t0\t0\t2\t0.00000\t1.60000\t1.00000\t6.00000\t6\t"]
    z += [real(x) for x in (45, 30, 45, 80)] + ["5  5", real(25), real(25), "255 255 255", "6", real(2), "6"]
    z.append(str(zeilen))
    for k in range(1, zeilen + 1):
        z += ["%s %d %d %d Klasse %d" % (real(k), k, k, k, k), real(k + 0.5), "%d %d %d Konsistenz %d" % (k, k, k, k)]
    return z


def main():
    for v in range(1, 14):
        lines = [KENNUNGEN[v - 1]] + body(v)
        with open("einstellungen_v%02d.alg" % v, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


if __name__ == "__main__":
    main()
