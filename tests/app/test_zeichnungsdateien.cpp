// Drawing blocks read by the editors' own load and written by their save:
// blocks of newer program versions with lines this version does not know,
// the old block versions with their drawing order and the defaults of what
// they do not store, and pictures read from a drawing.
#include "base/dateien.h"
#include "graphics/bittmap.h"
#include "tests/cad/cadtest.h"
#include "tests/support/editorprogramm.h"

#include <QFile>

using namespace editorprogramm;

namespace
{

/// The block the editor's save writes (the whole drawing).
QByteArray gespeichert(tmincad& e)
{
    TextFileWriter w;
    w.openMemory();
    e.save(w, false);
    return w.takeBytes();
}

/// The editor's load of a block in place of its drawing (`hinzu`: added to it).
bool gelesen(tmincad& e, const QByteArray& block, bool hinzu = false)
{
    TextFileReader f;
    f.openBytes(block, QStringLiteral("zeichnung.mcd"));
    const bool ok = e.load(f, hinzu, true, false, false, false, false);
    EXPECT_TRUE(ok) << e.meldung.toStdString();
    return ok;
}

QList<QByteArray> zeilenvon(const QByteArray& block)
{
    QList<QByteArray> z = block.split('\n');
    if (!z.isEmpty() && z.back().isEmpty())
        z.pop_back();
    for (QByteArray& l : z)
        if (l.endsWith('\r'))
            l.chop(1);
    return z;
}

QByteArray blockaus(const QList<QByteArray>& zeilen) { return zeilen.join("\r\n") + "\r\n"; }

/// The leading count of a count line ("2", "2\t5\t...", "2 ## 1").
qint32 anzahlvon(const QByteArray& zeile, qsizetype& ende)
{
    ende = 0;
    while (ende < zeile.size() && std::isdigit(static_cast<unsigned char>(zeile[ende])))
        ++ende;
    return zeile.left(ende).toInt();
}

/// The block as a newer version would write it: every block of the
/// drawing (the font table and each object) carries `mehr` lines more at its
/// end, its count raised by as many, and a block of a kind this version does
/// not know stands between the objects.
QByteArray neuereversion(const QByteArray& block, int mehr)
{
    const QList<QByteArray> ein = zeilenvon(block);
    QList<QByteArray> aus;
    qsizetype i = 0;
    auto uebernehmen = [&](qsizetype n) {
        for (qsizetype k = 0; k < n; ++k)
            aus << ein[i++];
    };
    auto erweitern = [&] { // the count line at i and its lines
        qsizetype ende = 0;
        const qint32 c = anzahlvon(ein[i], ende);
        aus << QByteArray::number(c + mehr) + ein[i].mid(ende);
        ++i;
        uebernehmen(c);
        for (int k = 1; k <= mehr; ++k)
            aus << "neu " + QByteArray::number(k);
    };
    uebernehmen(1 + 1 + 5 * kMincadStifte + 6); // identification and standard values
    const qint32 n = ein[i++].toInt();
    aus << QByteArray::number(n + 1);
    uebernehmen(1); // "6"
    erweitern();
    for (qint32 o = 1; o < n; ++o) {
        uebernehmen(1); // head line
        erweitern();
        if (o == 1)
            aus << "12 & 3"
                << "2"
                << "kommt"
                << "spaeter";
    }
    EXPECT_EQ(i, ein.size());
    return blockaus(aus);
}

class Zeichnungsdateien : public EditorTest
{
  protected:
    void vordemeditor() override
    {
        symbolevorher = symbolliste();
        cadtest::testsymbole();
    }
    void TearDown() override
    {
        symbolliste() = symbolevorher;
        EditorTest::TearDown();
    }

    TSymbolliste symbolevorher; ///< the program's symbols, given back at the end
};

/// The lines the old readers give a value, from a block's line objects.
struct Linienwerte {
    double y1;
    float rmag, strichellaenge;
    qint32 tuep, mybits1, artstrichel;
};

} // namespace

TEST_F(Zeichnungsdateien, NewerBlocksReadEveryObjectInStepAndSaveBackTheirOwnLines)
{
    // A polygon or Bezier block of a newer writer, whose count announces
    // more lines than this version reads, left its symbol line unread and
    // the reader one line out of step: the whole drawing was refused. Each
    // kind of block skips exactly the lines it does not know.
    const QString ordner = platform::newTestFolder();
    const QString bild = ordner + QStringLiteral("/kachel.png");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    cadtest::allearten(mincad->CObjektliste, bild);
    const qint32 anzahl = mincad->CObjektliste.count();
    const QByteArray aktuell = gespeichert(*mincad);
    ASSERT_TRUE(gelesen(*mincad, aktuell));
    ASSERT_EQ(mincad->CObjektliste.count(), anzahl);
    const QByteArray zurueck = gespeichert(*mincad);

    for (int mehr : {1, 3}) {
        mincad->CObjektliste.Clear();
        ASSERT_TRUE(gelesen(*mincad, neuereversion(aktuell, mehr))) << mehr;
        ASSERT_EQ(mincad->CObjektliste.count(), anzahl) << mehr;
        EXPECT_EQ(gespeichert(*mincad), zurueck) << mehr;
    }
    // The symbol lines came back with the symbols' names.
    EXPECT_TRUE(zurueck.contains("\r\nStrich\r\n"));
}

TEST_F(Zeichnungsdateien, OldBlocksPutFilledShapesAndWideLinesBehindTheObjectsRead)
{
    // Version 4: a text, a thin line A, a filled rectangle B, a thin line C
    // and a line D 3 mm wide. The reader handed the 1-based number to the
    // list's 0-based move, so that the object after each filled or wide one
    // went behind; and over objects kept from before it moved those too, so
    // that the new drawing lost objects when it replaced the old one. B and
    // D go behind the objects read, each in turn: D, B, text, A, C.
    const QByteArray alt = "1 MINCAD0004\r\n"
                           "10 20 0 3 0 0 0 0\r\nText\r\n"
                           "4\r\n"
                           "0 1 10 1 0.2 0 0 0 0\r\n"
                           "0 2 10 12 0.2 0 0 0 2\r\n"
                           "0 3 10 3 0.2 0 0 0 0\r\n"
                           "0 4 10 4 3 0 0 0 0\r\n"
                           "0 0 0\r\n0.2 0.35 0.5\r\n0\r\n";
    auto name = [](const tobjekt_mincad& o) -> QString {
        if (o.texte)
            return o.texte->s_s_t;
        return QString(QChar(u'A' + int(o.linie->y1) - 1));
    };
    const struct {
        bool hinzu;
        qint32 vorher; // objects of the drawing before
        const char* reihenfolge;
    } faelle[] = {{false, 0, "D B Text A C"}, {false, 2, "D B Text A C"}, {true, 2, "alt alt D B Text A C"}};
    for (const auto& f : faelle) {
        mincad->CObjektliste.Clear();
        for (qint32 i = 0; i < f.vorher; ++i)
            text(5, 5, QStringLiteral("alt"));
        ASSERT_TRUE(gelesen(*mincad, alt, f.hinzu));
        QStringList namen;
        for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
            namen << name(objekt(i));
        EXPECT_EQ(namen.join(u' ').toStdString(), f.reihenfolge) << f.hinzu << " " << f.vorher;
    }
}

TEST_F(Zeichnungsdateien, OldBlocksGiveTheirLinesTheDefaultsOfWhatTheyDoNotStore)
{
    // Lines of "KOPFDATEN" title blocks took the size and line-kind bits of
    // the editor's line template (size 0 at the start) instead of the
    // defaults, and were written back with them. Every old version gives a
    // plain solid line of size 20 where it stores nothing, whatever the
    // template holds.
    tkopcad& kopf = *static_cast<tkopcad*>(kopfcad);
    kopf.kopfbreiteinmm = 297;
    const struct {
        tmincad* editor;
        const char* block;
        Linienwerte erwartet;
    } faelle[] = {
        {kopfcad, "KOPFDATEN\r\n1\r\n-\r\n-\r\n10 5 20 5 2\r\n0\r\n-\r\n-\r\n", {5, 20, 5, 0, 0, 0}},
        {kopfcad, "KOPCAD0001\r\n0\r\n297\r\n1\r\n1 5 3 4 1 0 0 0\r\n0 0 0\r\n0\r\n", {5, 20, 5, 0, 0, 0}},
        {kopfcad, "KOPCAD0003\r\n0\r\n297\r\n1\r\n1 5 3 4 1 0 0 0 2\r\n0 0 0\r\n0\r\n", {5, 20, 5, 2, 0, 0}},
        {kopfcad,
         "KOPCAD0004\r\n0\r\n297\r\n1\r\n1 5 3 4 0.5 0 0 0 1\r\n0 0 0\r\n0.2 0.35 0.5\r\n0\r\n",
         {5, 20, 5, 1, 0, 0}},
        {kopfcad,
         "KOPCAD0004\r\n0.4\r\n297\r\n1\r\n1 5 3 4 0.5 0 0 0 1 7.5 2\r\n0 0 0\r\n0.2 0.35 0.5\r\n0\r\n",
         {5, 20, 7.5, 1, 0, 2}},
        {mincad, "0 MINCAD0001\r\n1\r\n1 5 3 4 1 0 0 0\r\n", {5, 20, 5, 0, 0, 0}},
        {mincad, "0 MINCAD0003\r\n1\r\n1 5 3 4 1 0 0 0 1\r\n0 0 0\r\n0\r\n", {5, 20, 5, 1, 0, 0}},
        {mincad,
         "0 MINCAD0004\r\n1\r\n1 5 3 4 0.5 0 0 0 1\r\n0 0 0\r\n0.2 0.35 0.5\r\n0\r\n",
         {5, 20, 5, 1, 0, 0}},
    };
    for (const auto& f : faelle) {
        tmincad& e = *f.editor;
        e.linie_mincad.rmag = 7;
        e.linie_mincad.mybits1 = 3;
        e.linie_mincad.artstrichel = 2;
        e.linie_mincad.strichellaenge = 9;
        e.linie_mincad.tuep = 4;
        ASSERT_TRUE(gelesen(e, QByteArray(f.block))) << f.block;
        ASSERT_EQ(e.CObjektliste.count(), 1) << f.block;
        const tlinie_mincad& l = *e.CObjektliste.get(0)->linie;
        EXPECT_EQ(l.y1, f.erwartet.y1) << f.block;
        EXPECT_EQ(l.rmag, f.erwartet.rmag) << f.block;
        EXPECT_EQ(l.strichellaenge, f.erwartet.strichellaenge) << f.block;
        EXPECT_EQ(l.tuep, f.erwartet.tuep) << f.block;
        EXPECT_EQ(l.mybits1, f.erwartet.mybits1) << f.block;
        EXPECT_EQ(l.artstrichel, f.erwartet.artstrichel) << f.block;
    }
}

TEST_F(Zeichnungsdateien, PicturesReadFromADrawingSelectAndScaleAsPlacedOnes)
{
    // A picture read from a drawing was made apart from the editor's own
    // pictures: not marked for the selection frame, so that selecting it
    // gave no frame to move or scale it by, and without the drawing's
    // aspect. It is appended as the editor places a picture now.
    const QString ordner = platform::newTestFolder();
    const QString bild = ordner + QStringLiteral("/kachel.png");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    for (tmincad* e : {mincad, kopfcad}) {
        const bool kopf = e == kopfcad;
        TextFileWriter w;
        w.openMemory();
        w.writeLine(kopf ? QStringLiteral("KOPCAD0005") : QStringLiteral("MINCAD0005"));
        e->savestandardwerte(w);
        if (kopf) {
            static_cast<tkopcad*>(e)->kopfbreiteinmm = 297;
            w.writeLine(QStringLiteral("297"));
        }
        for (const QString& z : {QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("1"),
                                 QStringLiteral("0   #"), QStringLiteral("3 & 1"), QStringLiteral("2 ## 1"),
                                 bild, QStringLiteral("150.000000 130.000000 20.000000 10.000000 5 6 1 100")})
            w.writeLine(z);
        e->mx_mx = 2;
        e->my_my = 1;
        ASSERT_TRUE(gelesen(*e, w.takeBytes())) << kopf;
        ASSERT_EQ(e->CObjektliste.count(), 1) << kopf;
        const tbittmap& b = *objekt(0, *e).bittmapp;
        ASSERT_TRUE(b.geladen()) << kopf;
        EXPECT_EQ(b.getmymx(), 0.5) << kopf << ": the drawing's aspect, as for a placed picture";
        EXPECT_TRUE(b.istselektiert()) << kopf;
    }
    // Selected, it has its frame (widened where it is too thin to grab).
    auswaehlen({0});
    EXPECT_DOUBLE_EQ(mincad->xsel1, 150);
    EXPECT_DOUBLE_EQ(mincad->xsel2, 170);
    EXPECT_LE(mincad->ysel1, 120);
    EXPECT_GT(mincad->ysel1, 100);
    EXPECT_GE(mincad->ysel2, 130);
    EXPECT_LT(mincad->ysel2, 150);
}
