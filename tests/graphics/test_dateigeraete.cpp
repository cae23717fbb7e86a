// The kernel's file devices: the binary plot file (read back by a reader
// written here from the file layout alone), the drawing capture's object
// lines and what the DXF writer is handed.
#include "kerneltest.h"

#include "graphics/bittmap.h"
#include "graphics/boden.h"
#include "graphics/dateigeraete.h"
#include "graphics/dxfgeraet.h"
#include "graphics/kerneltext.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"

#include <QBuffer>
#include <QFile>

#include <cstring>
#include <stdexcept>

using kerneltest::KernelTest;

namespace
{

// ---------------------------------------------------------------------------
// An independent reader of the plot file layout.

struct Leser {
    // Walks over the file's bytes from front to back; each read moves pos on by just the bytes it
    // used. Values are put together byte by byte with the lowest byte first, so the result depends
    // neither on the machine's byte order nor on alignment.
    QByteArray d;
    qsizetype pos = 0;
    bool ende() const { return pos >= d.size(); }
    // Called before each read of n bytes. It throws instead of returning zeros, so a record that
    // is too short ends the test instead of yielding plausible values.
    void brauche(qsizetype n) const
    {
        if (pos + n > d.size())
            throw std::runtime_error("file cut short");
    }
    qint32 i32()
    {
        brauche(4);
        quint32 v = 0;
        // The cast to quint8 comes first because a QByteArray element is a char, which may be
        // signed: 0xC4 would otherwise widen to 0xFFFFFFC4 and overwrite the higher bytes.
        for (int k = 0; k < 4; ++k)
            v |= quint32(quint8(d[pos + k])) << (8 * k);
        pos += 4;
        return qint32(v);
    }
    quint8 u8()
    {
        brauche(1);
        return quint8(d[pos++]);
    }
    float f32()
    {
        const quint32 v = quint32(i32());
        float f;
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0f, not
        // 1065353216.
        std::memcpy(&f, &v, 4);
        return f;
    }
    double f64()
    {
        brauche(8);
        quint64 v = 0;
        for (int k = 0; k < 8; ++k)
            v |= quint64(quint8(d[pos + k])) << (8 * k);
        pos += 8;
        double f;
        std::memcpy(&f, &v, 8);
        return f;
    }
};

// One font entry of the header. An entry with art 1 carries a height and further numbers after its
// name; for others hoehe stays 0.
struct Schriftteintrag {
    qint32 slot;
    QString name;
    qint32 art;
    qint32 hoehe = 0;
    QString face() const { return name; }
};

// The decoded file. Records are kept as text, one list per kind and in file order, so a test can
// compare a whole record in one line and a failure prints all its fields. The order between
// different kinds is lost.
struct Plotdatei {
    std::vector<qint32> kopf;       // fields 1..4
    qint32 zaehler = 0;             // field 25
    std::vector<Schriftteintrag> schriften;
    double welt[4];
    QStringList linien, flaechen, texte, bilder, muster;
};

// n UTF-16 code units of 2 bytes each.
QString utf16lesen(Leser& l, qint32 n)
{
    QString s;
    for (int k = 0; k < n; ++k) {
        // The low byte is read in a statement of its own: the two operands of | have no fixed
        // order, so two u8() calls in one expression could swap the bytes.
        const quint8 lo = l.u8();
        s += QChar(char16_t(lo | (l.u8() << 8)));
    }
    return s;
}

// Reads the header, then records up to the last byte, and throws at the first thing that does not
// fit the layout; googletest reports the exception as a failure. The chained arg() calls that read
// from l rely on C++17, which evaluates each call in a chain before the arguments of the next.
Plotdatei plotdateilesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open");
    Leser l{f.readAll()};
    Plotdatei p;
    for (int i = 0; i < 4; ++i)
        p.kopf.push_back(l.i32());
    // This field is a single byte between 32-bit fields, so the rest of the header lies at odd
    // offsets: four integers take 16 bytes, this one makes 17, and field 6 starts there.
    if (l.u8() != 5)
        throw std::runtime_error("field 5");
    for (int i = 0; i < 19; ++i)
        if (l.i32() != 0)
            throw std::runtime_error("fields 6..24");
    p.zaehler = l.i32();
    for (int i = 0; i < p.zaehler; ++i) {
        Schriftteintrag e;
        e.slot = l.i32();
        const qint32 n = l.i32();
        // Font names in the header take 32 bits per character, unlike the texts and picture names
        // in the records, which take one or two bytes.
        for (int k = 0; k < n; ++k)
            e.name += QChar(char16_t(l.i32()));
        e.art = l.i32();
        // Only these entries have the extra 28 bytes after art: the height, four integers and
        // eight single bytes. They must be consumed even though just the height is kept, or the
        // next entry would be read from the wrong place.
        if (e.art == 1) {
            e.hoehe = l.i32();
            for (int k = 0; k < 4; ++k)
                l.i32();
            for (int k = 0; k < 8; ++k)
                l.u8();
        }
        p.schriften.push_back(e);
    }
    if (l.i32() != 1)
        throw std::runtime_error("field 27");
    for (double& w : p.welt)
        w = l.f64();
    // The header gives no number of records, so the end of the data is the only end mark. Stray
    // bytes after the last record are taken for another one and make the reader throw.
    while (!l.ende()) {
        const qint32 art = l.i32();
        if (l.i32() != 0)
            throw std::runtime_error("record without 0");
        if (art == 2) {
            QString s = QStringLiteral("%1 %2 %3 %4").arg(l.i32()).arg(l.i32()).arg(l.i32()).arg(l.i32());
            // arg() prints a double with six significant digits, so a width stored as the float
            // 0.35 appears as 0.35 and not as 0.349999994.
            s += QStringLiteral(" art %1 %2").arg(l.i32()).arg(double(l.f32()));
            s += QStringLiteral(" rgb %1 %2 %3").arg(l.u8()).arg(l.u8()).arg(l.u8());
            s += QStringLiteral(" w %1").arg(double(l.f32()));
            p.linien << s;
        } else if (art == 4) {
            // The point count stands before the colour in the file but after it in the text, so it
            // has to be read first. It may be 0; no coordinates follow then.
            const qint32 n = l.i32();
            QString s = QStringLiteral("rgb %1 %2 %3 n %4").arg(l.u8()).arg(l.u8()).arg(l.u8()).arg(n);
            for (int k = 0; k < 2 * n; ++k)
                s += QStringLiteral(" %1").arg(l.i32());
            p.flaechen << s;
        } else if (art == 5) {
            QString s = QStringLiteral("%1 %2 %3 %4").arg(l.f64()).arg(l.f64()).arg(l.f64()).arg(l.f64());
            s += QStringLiteral(" t %1").arg(l.i32());
            // The length is an argument, so it is read before utf16lesen takes the characters that
            // follow it.
            const QString name = utf16lesen(l, l.i32());
            s += QStringLiteral(" \"") + name + QLatin1Char('"');
            // The name's extension says which numbers follow it.
            const QString endung = name.section(u'.', -1).toLower();
            if (endung == QStringLiteral("pdf"))
                s += QStringLiteral(" seite %1 von %2").arg(l.i32()).arg(l.i32());
            else if (endung == QStringLiteral("dxf") || endung == QStringLiteral("dwg"))
                s += QStringLiteral(" dpi %1").arg(l.i32());
            p.bilder << s;
        } else if (art == 6) {
            const qint32 n = l.i32();
            QString s = QStringLiteral("rgb %1 %2 %3 n %4").arg(l.u8()).arg(l.u8()).arg(l.u8()).arg(n);
            for (int k = 0; k < 2 * n; ++k)
                s += QStringLiteral(" %1").arg(l.i32());
            // This 0 sits between the points and the box. Checking it shows that the point count
            // matched the coordinates really written.
            if (l.i32() != 0)
                throw std::runtime_error("pattern area without 0 after its points");
            s += QStringLiteral(" | %1 %2 %3 %4").arg(l.f64()).arg(l.f64()).arg(l.f64()).arg(l.f64());
            s += QStringLiteral(" t %1").arg(l.i32());
            s += QStringLiteral(" \"") + utf16lesen(l, l.i32()) + QLatin1Char('"');
            p.muster << s;
        } else if (art == 7) {
            QString s = QStringLiteral("%1 %2 slot %3").arg(l.i32()).arg(l.i32()).arg(l.i32());
            s += QStringLiteral(" dir %1 mag %2").arg(double(l.f32())).arg(double(l.f32()));
            s += QStringLiteral(" rgb %1 %2 %3 w %4").arg(l.u8()).arg(l.u8()).arg(l.u8()).arg(double(l.f32()));
            const qint32 n = l.i32();
            QString t;
            // The sign of the length tells the encoding: "Ä1" has length 2 and one byte per
            // character, while "Жx" has -2 and two UTF-16 units, four bytes.
            if (n >= 0) {
                // Windows-1252; the test texts use only Latin-1 there.
                for (int k = 0; k < n; ++k)
                    t += QChar(char16_t(l.u8()));
            } else {
                t = utf16lesen(l, -n);
            }
            p.texte << s + QStringLiteral(" \"") + t + QLatin1Char('"');
        } else {
            // Records carry no overall length, so one of an unknown kind cannot be skipped;
            // reading on would take its contents for new records.
            throw std::runtime_error("unknown record");
        }
    }
    return p;
}

// Sets up text output and the file devices for each test. The kernel keeps its state in globals,
// so whatever a test switches on is taken back here or reset before the next one.
class FileDeviceTest : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        dateigeraeteanmelden();
        // The standard font in slot 1 is created only when it is not loaded yet, so fonts left by
        // an earlier test in the same process are used again.
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        // Start values for the plot file: none open, and no world rectangle set, so that one given
        // by another test does not get into this test's header.
        cadstreamoffen = false;
        weltkoordinatengesetzt = false;
    }
    void TearDown() override
    {
        // Also closes a file left open when an ASSERT ended the test early. After a normal end
        // this is a second call, which has to stay harmless.
        plotdateischliessen();
        // The buffer and the DXF probe are locals of the test bodies and already destroyed at this
        // point. The kernel's pointers to them must be cleared before anything draws again.
        setzemincaddatei(nullptr);
        setzedxfschreiber(nullptr);
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }
};

TEST_F(FileDeviceTest, PlotFileOfASmallSceneReadsBack)
{
    // Slot 2 holds the soil font, slot 3 a Windows font: the header lists
    // slots 0..3 and its count says so.
    for (int slot = 3; slot < kZeichensatzAnzahl; ++slot)
        gibzeichensatzfrei(slot);
    ASSERT_TRUE(ladezeichensatz(true, 2, QStringLiteral("Boden.stz")));
    setzezeichensatzschrift(3, QStringLiteral("Arial"));
    const QString pfad = platform::newTestFolder() + QStringLiteral("szene.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    ASSERT_TRUE(cadstreamoffen);
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    // With this mapping user units equal device units, so expected coordinates follow directly
    // from the drawn ones: line, area and text records subtract 32766, and 12768 becomes -19998.
    map(0, geraetfaktor, 0, geraetfaktor);
    setzestiftdirekt(255, 0, 0, 0.35f);
    positn(0, 0);
    join(12768, 12768);
    farbtabelle[7] = {0, 128, 255};
    tfillpoly aussen, innen;
    initpoly(aussen);
    // This triangle lies outside the drawing space to the right. Clipping leaves none of its
    // points, but the area record is still written, with n 0.
    for (auto [x, y] : {std::pair{20000, 100}, {21000, 100}, {21000, 900}})
        addpoly(aussen, x, y);
    fuellepoly(aussen, 7);
    initpoly(innen);
    // Lies wholly inside and keeps its four corners; 100 is stored as 100 - 32766 = -32666.
    for (auto [x, y] : {std::pair{100, 100}, {900, 100}, {900, 900}, {100, 900}})
        addpoly(innen, x, y);
    fuellepoly(innen, 7);
    setzestiftdirekt(0, 0, 0, 0.2f);
    ctrmag(20);
    positn(1000, 2000);
    typecsdirekt(QStringLiteral("Ä1"));
    positn(1000, 3000);
    typecsdirekt(QStringLiteral("Жx")); // outside Windows-1252
    choosecharset(3);
    positn(1000, 4000);
    typecsdirekt(QStringLiteral("Arial"));
    choosecharset(1);
    // A text starting left of the character space goes character by
    // character; those inside become single-character records.
    cspace(0.1, 1, 0, 1);
    positn(1200, 5000);
    typecsdirekt(QStringLiteral("abcd"));
    // Closed before reading, so that everything is in the file; the result tells whether writing
    // succeeded.
    ASSERT_TRUE(plotdateischliessen());

    const Plotdatei p = plotdateilesen(pfad);
    EXPECT_EQ(p.kopf, (std::vector<qint32>{30, 4, 2017, 1}));
    ASSERT_EQ(p.zaehler, 4); // the number of entries that follow
    EXPECT_EQ(p.schriften[0].slot, 0);
    EXPECT_EQ(p.schriften[0].art, 1);
    EXPECT_EQ(p.schriften[0].face(), QStringLiteral("Arial"));
    EXPECT_EQ(p.schriften[1].name, QStringLiteral("STANDARD.STZ"));
    EXPECT_EQ(p.schriften[1].art, 0);
    EXPECT_EQ(p.schriften[2].name, QStringLiteral("Boden.stz"));
    EXPECT_EQ(p.schriften[3].slot, 3);
    // Without a world rectangle the header holds -1 in all four places.
    for (double w : p.welt)
        EXPECT_EQ(w, -1.0);
    ASSERT_EQ(p.linien.size(), 1); // stroke text leaves no line records
    EXPECT_EQ(p.linien[0], QStringLiteral("-32766 -32766 -19998 -19998 art 0 5 rgb 255 0 0 w 0.35"));
    ASSERT_EQ(p.flaechen.size(), 2);
    EXPECT_EQ(p.flaechen[0], QStringLiteral("rgb 0 128 255 n 0"));
    EXPECT_TRUE(p.flaechen[1].startsWith(QStringLiteral("rgb 0 128 255 n 4 -32666 -32666")));
    ASSERT_GE(p.texte.size(), 3);
    EXPECT_EQ(p.texte[0], QStringLiteral("-31766 -30766 slot 1 dir 0 mag 20 rgb 0 0 0 w 0.2 \"Ä1\""));
    EXPECT_TRUE(p.texte[1].endsWith(QStringLiteral("\"Жx\"")));
    EXPECT_TRUE(p.texte[2].contains(QStringLiteral("slot 3")));
    EXPECT_TRUE(p.texte[2].endsWith(QStringLiteral("\"Arial\"")));
    // "abcd" from left of the character space: the letters inside it, one each.
    const QStringList einzeln = p.texte.mid(3);
    ASSERT_FALSE(einzeln.isEmpty());
    // Field 1 between quotation marks is the text itself, because field 0 is everything before the
    // first mark.
    for (const QString& t : einzeln)
        EXPECT_EQ(t.section(u'"', 1, 1).size(), 1) << t.toStdString();
    EXPECT_TRUE(einzeln.last().endsWith(QStringLiteral("\"d\"")));

    // The raw bytes of "Ä1" are C4 31 after their length 2.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(QByteArray("\x02\x00\x00\x00\xC4\x31", 6)));
}

TEST_F(FileDeviceTest, PlotFileWithPicturesReadsBackInStep)
{
    // Pictures used to leave no record, so a reader never saw them; now each
    // is one record, and the records after it are read in step.
    const QString bilder = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/");
    tbittmap jpg(QStringLiteral("a")), pdf(QStringLiteral("b"));
    ASSERT_TRUE(jpg.ladedatei(bilder + QStringLiteral("blau.jpg"), 1, 100));
    ASSERT_TRUE(pdf.ladedatei(bilder + QStringLiteral("seiten.pdf"), 2, 100));
    // The page is chosen here so that the record has to name page 2; a writer that always put page
    // 1 would be noticed.
    pdf.setzeaktpdfpage(2);
    for (tbittmap* b : {&jpg, &pdf}) {
        b->putrx(1000);
        b->putry(3000);
        b->putrb(2000);
        b->putrh(500);
    }
    // Changes the number after "t" in the record: the JPEG gets 6, while the PDF, left at its
    // default, gets 5.
    jpg.setzebitmaptransparent(NEIN);
    const QString pfad = platform::newTestFolder() + QStringLiteral("bilder.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    setzestiftdirekt(0, 0, 0, 0.2f);
    jpg.paint(1);
    pdf.paint(1);
    // A line after the pictures is the check for staying in step: one field too many or too few in
    // a picture record would make the reader take the wrong bytes for the line's kind.
    positn(0, 0);
    join(12768, 12768);
    ASSERT_TRUE(plotdateischliessen());

    const Plotdatei p = plotdateilesen(pfad);
    ASSERT_EQ(p.bilder.size(), 2);
    // The corner is offset by 32767, one more than in the other records.
    EXPECT_EQ(p.bilder[0],
              QStringLiteral("-31767 -29767 2000 500 t 6 \"") + bilder + QStringLiteral("blau.jpg\""));
    // The page total is asked from the loaded picture instead of being written out, so only the
    // chosen page is fixed here.
    EXPECT_EQ(p.bilder[1], QStringLiteral("-31767 -29767 2000 500 t 5 \"") + bilder +
                               QStringLiteral("seiten.pdf\" seite 2 von %1").arg(pdf.getanzpdfpages()));
    ASSERT_EQ(p.linien.size(), 1);
    EXPECT_TRUE(p.linien[0].startsWith(QStringLiteral("-32766 -32766 -19998 -19998 ")));
}

TEST_F(FileDeviceTest, PlotFileGetsOneRecordForEachSoilPatternArea)
{
    // A soil-pattern fill used to leave nothing in the plot file. Now each
    // area is one record with its outline (the clip polygon, or the box for
    // a rectangle), colour, box, tile height, transparency and picture name.
    const QString kachel = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"); // 8 x 4 pixels
    tboden tabelle;
    tabelle.bodencreate(QStringLiteral("QUOR"), QStringLiteral("BITMAPS"));
    ASSERT_TRUE(tabelle.ladebitmap(false, 4, kachel));
    ASSERT_TRUE(tabelle.ladebitmap(false, 5, kachel));
    // Only pattern 4 gets a colour; pattern 5 keeps its default, which shows as 255 255 255 in its
    // record.
    tabelle.r[4] = 10, tabelle.g[4] = 20, tabelle.b[4] = 30;
    tabelle.cbitmap[4]->setzebitmaptransparent(NEIN);
    tabelle.muster[5] = NEIN; // stretched: one tile as high as the box
    const QString pfad = platform::newTestFolder() + QStringLiteral("muster.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    setzestiftdirekt(0, 0, 0, 0.2f);

    // A triangle: its box is 2.5 tiles high, yet one record stands for it.
    tfillpoly dreieck;
    initpoly(dreieck);
    for (auto [x, y] : {std::pair{1000, 500}, {3000, 500}, {2000, 3000}})
        addpoly(dreieck, x, y);
    // The clip polygon becomes the outline in the record. It must be reset before the rectangle is
    // painted, whose outline is expected to be its own box.
    ASSERT_TRUE(clippoly(dreieck, 2));
    // The last four numbers are left, top, width and height, measured downwards from the top: 3000
    // - 2500 = 500 is the triangle's base. A tile of 8 x 4 pixels at a width of 2000 is 2000 * 4 /
    // 8 = 1000 high, hence the 1000 in the record.
    EXPECT_TRUE(tabelle.paint(false, true, false, false, 0, 4, 1000, 3000, 2000, 2500));
    clipzuruecksetzen();
    // A rectangle, stretched.
    EXPECT_TRUE(tabelle.paint(false, true, false, true, 0, 5, 4000, 3000, 1000, 1500));
    positn(0, 0);
    join(12768, 12768);
    ASSERT_TRUE(plotdateischliessen());

    const Plotdatei p = plotdateilesen(pfad);
    ASSERT_EQ(p.muster.size(), 2);
    // Points and corner are offset by 32767, as in the picture record.
    EXPECT_EQ(p.muster[0], QStringLiteral("rgb 10 20 30 n 3 -31767 -32267 -29767 -32267 -30767 -29767"
                                          " | -31767 -29767 2000 1000 t 6 \"") +
                               kachel + QLatin1Char('"'));
    // The corners of the box: x from 4000 to 5000 and y from 3000 down to 1500, each less 32767,
    // so 4000 gives -28767 and 1500 gives -31267. The tile height equals the box height of 1500.
    EXPECT_EQ(p.muster[1],
              QStringLiteral("rgb 255 255 255 n 4 -28767 -29767 -27767 -29767 -27767 -31267 -28767 -31267"
                             " | -28767 -29767 1000 1500 t 5 \"") +
                  kachel + QLatin1Char('"'));
    // Neither the tiles nor anything else of the areas reaches the file.
    EXPECT_TRUE(p.bilder.isEmpty());
    EXPECT_TRUE(p.flaechen.isEmpty());
    ASSERT_EQ(p.linien.size(), 1);
    EXPECT_TRUE(p.linien[0].startsWith(QStringLiteral("-32766 -32766 -19998 -19998 ")));
}

TEST_F(FileDeviceTest, PlotFileHeaderCarriesTheWorldRectangle)
{
    // The values are exact in binary (.5 and .25), so they can be compared with EXPECT_EQ after
    // the way through the file. Nothing is drawn; the header alone is under test.
    setzeweltkoordinaten(500, 250, 3500000.5, 5800000.25);
    const QString pfad = platform::newTestFolder() + QStringLiteral("welt.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    ASSERT_TRUE(plotdateischliessen());
    const Plotdatei p = plotdateilesen(pfad);
    EXPECT_EQ(p.welt[0], 500);
    EXPECT_EQ(p.welt[1], 250);
    EXPECT_EQ(p.welt[2], 3500000.5);
    EXPECT_EQ(p.welt[3], 5800000.25);
}

TEST_F(FileDeviceTest, PlotFileThatCannotBeCreatedIsReported)
{
    // The folder "fehlt" is never created, so opening the file for writing fails.
    const QString pfad = platform::newTestFolder() + QStringLiteral("fehlt/x.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    // grinit's result is not what tells of the failure here; the message is fetched separately
    // afterwards.
    EXPECT_EQ(plotdateifehler(), QStringLiteral("Datei ") + pfad + QStringLiteral("|kann nicht geöffnet werden !|"));
    positn(0, 0);
    join(1, 1); // writes nothing, no crash
    plotdateischliessen();
    EXPECT_FALSE(cadstreamoffen);
}

TEST_F(FileDeviceTest, CaptureObjectLinesInSheetMillimetresAndWorldCoordinates)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    setzemincaddatei(&puffer);
    weltkoordinatenausgeben = NEIN;
    grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
    // 297 mm in hundredths of a millimetre. A position of 1000 is therefore 10 mm on the sheet,
    // and the 5000 of the text below is written as 50.0000.
    EXPECT_EQ(geraetfaktor, 29700);
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    setzestiftdirekt(1, 2, 3, 0.25f);
    positn(1000, 2000);
    join(3000, 2000);
    ctrmag(20);
    positn(5000, 5000);
    typecsdirekt(QStringLiteral("Tiefe"));
    const QString a = QString::fromLatin1(puffer.data());
    EXPECT_TRUE(a.startsWith(QStringLiteral(
        "1\r\n1\r\n 1.00000000000000E+0001  2.00000000000000E+0001  3.00000000000000E+0001"
        "  2.00000000000000E+0001 0.25000 1 2 3 0 5.00 0 0 20\r\n 1\r\n")))
        << a.toStdString();
    EXPECT_TRUE(a.endsWith(QStringLiteral("2\r\n2\r\n50.0000 50.0000 0 2.00 0 1 2 3 1\r\nTiefe\r\n1\r\n")))
        << a.toStdString();

    puffer.buffer().clear();
    // Clearing the bytes does not move the write position, so without this the next output would
    // start at the old offset instead of at 0.
    puffer.seek(0);
    weltkoordinatenausgeben = JA;
    weltbezugx = 10;
    weltbezugy = 20;
    // World coordinates are the origin plus the distance from the reference point in sheet
    // millimetres, times the scale, in metres. For the text at 50 mm, 50 mm: x = 3500000 + (50 -
    // 10) * 500 / 1000 = 3500020 and y = 5000 + (50 - 20) * 100 / 1000 = 5003. The text height
    // stays in sheet measure, 2.00.
    weltmassstabx = 500;
    weltmassstaby = 100;
    weltursprungx = 3500000;
    weltursprungy = 5000;
    positn(5000, 5000);
    typecsdirekt(QStringLiteral("W"));
    EXPECT_TRUE(QString::fromLatin1(puffer.data()).contains(QStringLiteral("3500020.0000 5003.0000 0 2.00")));
    weltkoordinatenausgeben = JA;
}

// Stands in for the real DXF writer and notes what the kernel hands over: lines and areas are only
// counted, texts kept with font, height and angle. No file is written.
class DxfProbe : public DxfKernelWriter
{
  public:
    // Reports the writer as ready, although nothing was opened.
    bool getinit() override { return true; }
    void DxfLinie(double, double, double, double, quint8, quint8, quint8, float, qint32) override { ++linien; }
    void DxfTexte(double, double, const QString& txt, const QString& fontname, quint8, quint8, quint8,
                  double height, double angle) override
    {
        // The two-string arg() fills %1 and %2 in one pass, so a percent sign in the text cannot
        // take the font name's place; height and angle then fill %3 and %4.
        texte << QStringLiteral("%1|%2|%3|%4").arg(txt, fontname).arg(height).arg(angle);
    }
    void DxfSolid(const tfillpoly& py, rcolor_ext) override { ++flaechen; }
    int linien = 0, flaechen = 0;
    QStringList texte;
};

TEST_F(FileDeviceTest, DxfGetsWindowsTextsWholeAndStrokeTextsAsLines)
{
    DxfProbe dxf;
    setzedxfschreiber(&dxf);
    grinit(QString(), int(OutputDevice::Dxf), false, 297, 1);
    EXPECT_EQ(geraetfaktor, 14270);
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    ctrmag(20);
    positn(1000, 1000);
    typecsdirekt(QStringLiteral("H"));
    // The stroke font draws an H with three strokes, two uprights and the bar, and each arrives as
    // a line of its own.
    EXPECT_EQ(dxf.linien, 3);
    EXPECT_TRUE(dxf.texte.isEmpty());
    // From here on a text goes to the writer as one piece with its font name. A magnification of
    // 25 arrives as height 2.5, a tenth of it, and the angle is passed on in degrees.
    setwindowsschriften(true);
    ctrori(45);
    ctrmag(25);
    positn(1000, 3000);
    typecsdirekt(QStringLiteral("Höhe"));
    ASSERT_EQ(dxf.texte.size(), 1);
    EXPECT_EQ(dxf.texte[0], QStringLiteral("Höhe|Arial|2.5|45"));
}

} // namespace
