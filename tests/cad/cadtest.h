#pragma once
// Shared fixtures of the drawing-object tests: a drawing that holds every
// object kind, Bezier form, hatch kind and line kind, its container for the
// text form, and golden-file comparison in tests/data/cad.
#include "base/dateien.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "graphics/bittmap.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "tests/graphics/kerneltest.h"
#include "tests/cad/zeichnunglesen.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace cadtest
{

inline QString datenpfad(const QString& name) { return QStringLiteral(QUOR_TEST_DATA_DIR "/cad/") + name; }

/// Loads the test symbols (two symbols, "Kreuz" and "Strich").
inline void testsymbole()
{
    ASSERT_TRUE(symbolliste().lesen(datenpfad(QStringLiteral("MiniCadSymbols.syb"))));
}

inline tlinie_mincad linie(double x1, double y1, double x2, double y2, qint32 bits, float rmag = 25)
{
    tlinie_mincad l;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.mybits1 = bits;
    l.rmag = rmag;
    return l;
}

/// The drawing with every kind. Its picture is loaded from `bild`.
inline void allearten(TObjektliste& liste, const QString& bild)
{
    // Line kinds 0..14, then the qualified dimension lines.
    const qint32 bits[] = {0, 1, 2, 4, 8, 16, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
    for (int k = 0; k < 15; ++k) {
        tlinie_mincad l = linie(10, 190 - 8 * k, 70, 195 - 8 * k, bits[k]);
        l.myrgb = {quint8(10 * k), 0, quint8(255 - 10 * k)};
        liste.addline(l);
    }
    liste.addline(linie(80, 190, 140, 190, 2 | kBitMassstriche));
    liste.addline(linie(80, 182, 140, 182, 3 | kBitOhneMasspfeile));
    for (int d = 1; d <= 3; ++d) {
        tlinie_mincad l = linie(80, 182 - 6 * d, 140, 182 - 6 * d, 0);
        l.artstrichel = d;
        l.strichellaenge = 2.5f;
        l.penw = 0.5f;
        liste.addline(l);
    }
    for (int s = 1; s <= 4; ++s) {
        tlinie_mincad l = linie(80 + 15 * (s - 1), 140, 90 + 15 * (s - 1), 150, 0);
        l.tuep = s;
        l.myrgb = {0, 128, 255};
        if (s == 2)
            l.penw = -3;
        liste.addline(l);
    }
    // Texts: left, centred with a box, right on a cleared background, a
    // character above 255, and an empty text.
    const struct {
        const char16_t* text;
        qint32 bits;
        quint8 slot;
    } texte[] = {{u"links", 0, 1},
                 {u"Mitte", 1 | 4, 1},
                 {u"rechts", 2 | 8, 0},
                 {u"\u03a9 = 5 \u00b0", 0, 0},
                 {u"", 0, 1}};
    int t = 0;
    for (const auto& x : texte) {
        ttexte_mincad tx;
        tx.x1 = 150;
        tx.y1 = 190 - 10 * t++;
        tx.s_s_t = QString::fromUtf16(x.text);
        tx.mytbits1 = x.bits;
        tx.chsetnr = x.slot;
        tx.wink = float(5 * t);
        tx.ro = 200;
        liste.addtext(tx);
    }
    // A picture.
    tbittmap quelle(QStringLiteral("*"));
    quelle.setzedateiname(bild);
    EXPECT_TRUE(quelle.ladedatei(bild, 1, 100));
    quelle.rx = 150;
    quelle.ry = 130;
    quelle.rb = 20;
    quelle.rh = 10;
    liste.addbitmapmit(quelle);
    // Polygons with each hatch kind, one open and one filled.
    for (int h = 0; h <= 6; ++h) {
        tpolygon_mincad p;
        const double x = 10 + 27 * h;
        p.pyg.add(x, 60);
        p.pyg.add(x + 25, 60);
        p.pyg.add(x + 25, 85);
        p.pyg.add(x, 80);
        p.schraffieren = quint8(h);
        p.symbolnr = h >= 4 ? 1 + h % 2 : 1;
        p.mychar = u'x';
        p.fuellen = h == 0 ? 5 : 6;
        p.schliessen = h == 1 ? 6 : 5;
        p.rahmartst = h == 2 ? 1 : 0;
        p.myschraffstift = {0.1f, 0, 0, 200, 0};
        p.myumrisstift = {0.3f, 200, 0, 0, 0};
        liste.addpolygon(p);
    }
    // Bezier curves: the three forms, each hatch kind, dashes and arrows.
    for (int k = 0; k <= 6; ++k) {
        tbezier_mincad b;
        const double x = 10 + 27 * k;
        b.xy = {x, x + 5, x + 20, x + 25, 10, 40, 40, 10};
        b.bezarty = quint8(k % 3);
        b.bezschraffieren = quint8(k);
        b.symbolnr = k >= 4 ? 2 : 1;
        b.schliessen = k < 4 ? 5 : 6;
        b.fuellen = k == 0 ? 5 : 6;
        b.artstrichel = k == 1 ? 2 : (k >= 4 ? k : 0);
        b.anzahlpunkte = 20 + k;
        liste.addbezier(b);
    }
    // A table and a diagram.
    tucollectabelle tab;
    tab.myname = QStringLiteral("Tabelle 1");
    tab.anzspalten = 3;
    tab.anzzeilen = 2;
    tab.xleg = 100;
    tab.yleg = 120;
    tab.mybreite = 40;
    tab.mysumhoehe = 10;
    tab.tabuberschrift1[1] = QStringLiteral("w");
    tab.tabuberschrift2[2] = QString();
    tab.tabzeile[1].tiefe = 1.5;
    tab.tabzeile[1].wert[0] = QStringLiteral("12");
    tab.tabzeile[1].wert[1] = QStringLiteral("0.8");
    tab.tabzeile[2].tiefe = 3.25;
    tab.tabzeile[2].wert[0] = QStringLiteral("15");
    liste.addtabellemit(tab);
    tucollecmesswert dia;
    dia.myname = QStringLiteral("Wassergehalt");
    dia.xmessname = QStringLiteral("w [%]");
    dia.links = 150;
    dia.oben = 100;
    dia.breite = 30;
    dia.tiefe = 40;
    dia.dtiefe = 1;
    dia.max_xmesswert = 40;
    dia.max_ymesswert = 10;
    dia.anzwerte = 3;
    dia.mwy = {0, 1, 2.5, 4};
    dia.mwx = {0, 12, 18.25, 30};
    liste.adddiagrammmit(dia);
    for (qint32 i = 0; i < liste.count(); ++i)
        liste.get(i)->ebene = 1 + i % 20;
}

/// Writes the drawing as a plain sequence: the font table block, the
/// object count, then each object's block.
inline void schreibezeichnung(TextFileWriter& f, const TObjektliste& liste)
{
    f.writeLine(QStringLiteral("6"));
    f.writeLine(QString::number(zeichensatzlistenzeilen()));
    schreibezeichensatzliste(f);
    f.writeLine(QString::number(liste.count()));
    for (qint32 i = 0; i < liste.count(); ++i)
        liste.get(i)->mywrite(f);
}

/// The bytes the drawing writes.
inline QByteArray zeichnungsbytes(const TObjektliste& liste, const QString& datei)
{
    TextFileWriter f;
    EXPECT_TRUE(f.open(datei));
    schreibezeichnung(f, liste);
    EXPECT_TRUE(f.commit());
    QFile g(datei);
    EXPECT_TRUE(g.open(QIODevice::ReadOnly));
    return g.readAll();
}

/// A kernel on the text trace with its character sets and the test symbols.
class CadTest : public kerneltest::KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        // Reading a drawing's font table loads its fonts into free slots,
        // and every drawing written afterwards lists all loaded slots: each
        // test starts from the slots as the program makes them, whatever an
        // earlier test read.
        for (auto& z : zeichensaetze)
            if (z)
                *z = t_char_vec{};
        initschriften();
        ASSERT_TRUE(zeichensaetzeanlegen());
        traceStart();
        testsymbole();
    }
};

/// Compares a text with tests/data/cad/<name>; QUOR_UPDATE_GOLDENS writes it.
inline void expectGolden(const QString& name, const QString& inhalt)
{
    const QString pfad = datenpfad(name);
    QFile f(pfad);
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden " << pfad.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), inhalt.toStdString()) << name.toStdString();
}

} // namespace cadtest
