// The binary plot file and the drawing capture checked against bytes and
// lines worked out by hand for a small scene: a line, a dashed line, a
// filled polygon, a polygon reaching out of the plot space and texts with
// umlauts, a euro sign and a character outside Latin-1. Then the same files
// as the user gets them from the output command, and a capture read back
// into a drawing editor as the objects that were drawn.
#include "ausgabetest.h"
#include "kerneltest.h"

#include "base/dateien.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "graphics/ausgabe.h"
#include "graphics/dateigeraete.h"
#include "graphics/kerneltext.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/filedialog.h"
#include "platform/testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

using kerneltest::KernelTest;

namespace
{

// ---------------------------------------------------------------------------
// Little-endian bytes, built and read by hand.

struct Bytes {
    // The methods return the object itself, so a record can be written as one chain that ends in
    // .d; this copies the bytes out while the temporary object still exists.
    QByteArray d;
    Bytes& i(qint32 v)
    {
        // The value goes to unsigned first, so the shifts are well defined for negative numbers
        // too, which offset coordinates often are. 30 becomes 1e 00 00 00 and -32766 becomes 02 80
        // ff ff.
        for (int k = 0; k < 4; ++k)
            d.append(char((quint32(v) >> (8 * k)) & 0xff));
        return *this;
    }
    Bytes& f(float v)
    {
        quint32 u;
        // memcpy takes over the bit pattern without breaking the aliasing rules: 0.5f is
        // 0x3F000000 and is appended as 00 00 00 3f.
        std::memcpy(&u, &v, 4);
        return i(qint32(u));
    }
    Bytes& dbl(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            d.append(char((u >> (8 * k)) & 0xff));
        return *this;
    }
    Bytes& b(quint8 v)
    {
        d.append(char(v));
        return *this;
    }
    Bytes& roh(const QByteArray& r)
    {
        d.append(r);
        return *this;
    }
};

// Reads the same byte order back from a position that moves on with each successful read. A read
// past the end clears ok for good and returns 0 or an empty array without moving, so a caller can
// read a whole record and test ok once at the end.
struct Lesen {
    QByteArray d;
    qsizetype pos = 0;
    bool ok = true;
    bool da(qsizetype n)
    {
        // ok is only ever cleared here and da() returns the collected state, so after one failure
        // the smaller reads that would still fit are refused too.
        if (pos + n > d.size())
            ok = false;
        return ok;
    }
    qint32 i()
    {
        if (!da(4))
            return 0;
        quint32 v = 0;
        for (int k = 0; k < 4; ++k)
            v |= quint32(quint8(d[pos + k])) << (8 * k);
        pos += 4;
        return qint32(v);
    }
    quint8 b()
    {
        if (!da(1))
            return 0;
        return quint8(d[pos++]);
    }
    double dbl()
    {
        if (!da(8))
            return 0;
        quint64 v = 0;
        for (int k = 0; k < 8; ++k)
            v |= quint64(quint8(d[pos + k])) << (8 * k);
        pos += 8;
        double r;
        std::memcpy(&r, &v, 8);
        return r;
    }
    QByteArray roh(qsizetype n)
    {
        // A negative length, as a damaged count could give, yields an empty array and leaves pos
        // and ok untouched.
        if (n < 0 || !da(n))
            return {};
        const QByteArray r = d.mid(pos, n);
        pos += n;
        return r;
    }
};

// Coordinate 0 is stored as -32766 and 12768 as -19998; readers add V again.
constexpr qint32 V = 32766; // offset of line, fill and text records

/// A line record's bytes after its kind and 0.
QByteArray linie(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 art, float laenge, quint8 r, quint8 g, quint8 b,
                 float breite)
{
    // Five integers, a float, three colour bytes and a float make 20 + 4 + 3 + 4 = 31 bytes.
    // plotlesen passes over the same number for a line record, so both must change together.
    return Bytes{}.i(x1 - V).i(y1 - V).i(x2 - V).i(y2 - V).i(art).f(laenge).b(r).b(g).b(b).f(breite).d;
}

/// A fill record's bytes after its kind and 0.
QByteArray flaeche(quint8 r, quint8 g, quint8 b, const std::vector<std::pair<qint32, qint32>>& punkte)
{
    // The point count stands before the colour, so a reader has 4 + 3 bytes of head and then 8
    // bytes per point.
    Bytes x;
    x.i(qint32(punkte.size())).b(r).b(g).b(b);
    for (auto [px, py] : punkte)
        x.i(px - V).i(py - V);
    return x.d;
}

/// The head of a text record (everything before its length).
QByteArray textkopf(qint32 x, qint32 y, qint32 slot, float richtung, float groesse, quint8 r, quint8 g, quint8 b,
                    float breite)
{
    // 27 bytes: three integers, two floats, the colour and the width, 12 + 8 + 3 + 4. The text
    // length and the text follow, and the tests cut at 27 to compare the head alone.
    return Bytes{}.i(x - V).i(y - V).i(slot).f(richtung).f(groesse).b(r).b(g).b(b).f(breite).d;
}

struct Satz {
    qint32 art = 0;
    QByteArray inhalt; ///< the bytes after the kind and its 0
};

// Fields are counted as they stand in the file. The font entries come between field 25 and field
// 27, and welt holds the four doubles before the first record.
struct Kopf {
    std::vector<qint32> feste; ///< fields 1..4
    quint8 fuenf = 0;
    bool nullen = true; ///< fields 6..24 all 0
    qint32 anzahl = -1; ///< field 25
    struct Schrift {
        qint32 slot = -1;
        QString name;
        qint32 art = -1;
    };
    std::vector<Schrift> schriften;
    qint32 feld27 = 0;
    double welt[4] = {0, 0, 0, 0};
};

/// Reads the header with `eintraege` font entries, then every record up to
/// the end; `ok` false when the bytes do not fit that layout.
struct Plot {
    Kopf kopf;
    std::vector<Satz> saetze;
    bool ok = false;
    QString fehler;
};

// The number of font entries is given by the caller, as field 25 is only kept for the test to
// check: the tests accept the number of entries or one less. Every early return leaves p.ok false,
// since it is set only after the last record.
Plot plotlesen(const QByteArray& bytes, int eintraege)
{
    Plot p;
    Lesen l{bytes};
    for (int k = 0; k < 4; ++k)
        p.kopf.feste.push_back(l.i());
    p.kopf.fuenf = l.b();
    for (int k = 0; k < 19; ++k)
        if (l.i() != 0)
            p.kopf.nullen = false;
    p.kopf.anzahl = l.i();
    for (int e = 0; e < eintraege && l.ok; ++e) {
        Kopf::Schrift s;
        s.slot = l.i();
        const qint32 n = l.i();
        // A wrong position in the file would give a random length here. The limit of 1000 stops
        // the loop below from building a huge name out of it, and the message names the cause.
        if (n < 0 || n > 1000) {
            p.fehler = QStringLiteral("font name length %1").arg(n);
            return p;
        }
        // Each character takes a whole integer of 4 bytes in the file, so a name of 9 characters
        // fills 36 bytes.
        for (int k = 0; k < n; ++k)
            s.name += QChar(char16_t(l.i()));
        s.art = l.i();
        // Entries of kind 1, the Windows fonts, carry 28 more bytes, 5 * 4 + 8. They are not
        // checked but have to be passed over, or the next entry would start at the wrong place.
        if (s.art == 1) {
            for (int k = 0; k < 5; ++k)
                l.i();
            l.roh(8);
        }
        p.kopf.schriften.push_back(s);
    }
    p.kopf.feld27 = l.i();
    for (double& w : p.kopf.welt)
        w = l.dbl();
    // Records have no length of their own, so each kind must be known to find the next one; an
    // unknown kind ends the reading with a message.
    while (l.ok && l.pos < l.d.size()) {
        Satz s;
        s.art = l.i();
        if (l.i() != 0) {
            p.fehler = QStringLiteral("record of kind %1 without its 0").arg(s.art);
            return p;
        }
        const qsizetype anfang = l.pos;
        if (s.art == 2) {
            l.roh(31);
        } else if (s.art == 4) {
            const qint32 n = l.i();
            l.roh(3);
            l.roh(qsizetype(n) * 8);
        } else if (s.art == 7) {
            l.roh(27); // x, y, slot, direction, size, colour, width
            const qint32 n = l.i();
            // The sign of the length tells the encoding: 4 means four single bytes, -3 means three
            // UTF-16 units and so 6 bytes.
            l.roh(n >= 0 ? n : -2 * qsizetype(n));
        } else {
            p.fehler = QStringLiteral("unexpected record kind %1").arg(s.art);
            return p;
        }
        s.inhalt = l.d.mid(anfang, l.pos - anfang);
        p.saetze.push_back(s);
    }
    p.ok = l.ok;
    if (!l.ok)
        p.fehler = QStringLiteral("file cut short");
    return p;
}

/// The text of a text record as a reader takes it back: L bytes in
/// Windows-1252, or (L negative) -L UTF-16 code units.
QString satztext(const Satz& s)
{
    Lesen l{s.inhalt};
    l.roh(27);
    const qint32 n = l.i();
    QString t;
    if (n >= 0) {
        for (char c : l.roh(n)) {
            const quint8 u = quint8(c);
            // 0x80 is the euro sign in Windows-1252 but a control code in Latin-1, so it is
            // translated. Other bytes are taken as their own code, which is right for the umlauts:
            // 0xC4 is U+00C4.
            t += u == 0x80 ? QChar(char16_t(0x20AC)) : QChar(char16_t(u));
        }
    } else {
        const QByteArray r = l.roh(-2 * qsizetype(n));
        // Low byte first: 16 04 gives U+0416. The condition k + 1 < size keeps a single last byte
        // from being read as a pair.
        for (qsizetype k = 0; k + 1 < r.size(); k += 2)
            t += QChar(char16_t(quint8(r[k]) | (quint8(r[k + 1]) << 8)));
    }
    return t;
}

/// The points of a fill record, offset back to device units.
std::vector<std::pair<qint32, qint32>> satzpunkte(const Satz& s)
{
    Lesen l{s.inhalt};
    const qint32 n = l.i();
    l.roh(3);
    std::vector<std::pair<qint32, qint32>> p;
    for (int k = 0; k < n && l.ok; ++k) {
        // x is read in a statement of its own: the order in which function arguments are evaluated
        // is not fixed, and two reads in one call could swap x and y.
        const qint32 x = l.i();
        p.emplace_back(x + V, l.i() + V);
    }
    return p;
}

/// Whether two closed polygons are the same up to where they start.
bool zyklischgleich(const std::vector<std::pair<qint32, qint32>>& a, const std::vector<std::pair<qint32, qint32>>& b)
{
    // The clipped outline may begin at any corner, so each rotation s of a is compared with b. The
    // direction still counts: the same corners the other way round do not match.
    if (a.size() != b.size())
        return false;
    for (size_t s = 0; s < a.size(); ++s) {
        bool gleich = true;
        for (size_t k = 0; k < a.size() && gleich; ++k)
            gleich = a[(s + k) % a.size()] == b[k];
        if (gleich)
            return true;
    }
    return a.empty();
}

std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    // An unreadable file gives no bytes, which plotlesen reports as cut short because its first
    // read already fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---------------------------------------------------------------------------

class GeraetePruefungKernel : public KernelTest
{
  protected:
    void SetUp() override
    {
        // The header of a plot file has an entry per loaded font, and the tests read it with a
        // fixed number of them; the slots from 2 up are therefore emptied here. The switches set
        // below are global and could still hold what an earlier test left.
        KernelTest::SetUp();
        textausgabeanmelden();
        dateigeraeteanmelden();
        // The fonts are loaded only when slot 1 has none yet, so later tests can reuse them.
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        // Only slots 0 (a Windows font) and 1 (the standard stroke font).
        for (int slot = 2; slot < kZeichensatzAnzahl; ++slot)
            gibzeichensatzfrei(slot);
        cadstreamoffen = false;
        weltkoordinatengesetzt = false;
        weltkoordinatenausgeben = NEIN;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT does not reach its own clean-up. The capture then
        // still points to a QBuffer that went away with the test body, and a plot file may still
        // be open.
        plotdateischliessen();
        setzemincaddatei(nullptr);
        setzekerneltext(nullptr);
        weltkoordinatenausgeben = NEIN;
        setstrichelung(0, 5.0);
        ctrori(0);
        KernelTest::TearDown();
    }
    /// User units are device units on the whole sheet.
    void geraeteeinheiten()
    {
        // Has to follow each grinit, because geraetfaktor depends on the device: 12768 for the
        // plot file and 29700 for the capture on the same 297 mm sheet. One user unit is then one
        // device unit, so the expected coordinates are the ones passed in.
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
    }

    QString ordner;
};

TEST_F(GeraetePruefungKernel, PlotFileOfASmallSceneHoldsTheseBytes)
{
    const QString pfad = ordner + QStringLiteral("szene.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    ASSERT_TRUE(cadstreamoffen);
    ASSERT_EQ(geraetfaktor, 12768);
    geraeteeinheiten();

    setzestiftdirekt(255, 0, 0, 0.35f);
    positn(0, 0);
    join(12768, 12768);
    // Dashed: the unit is 12768 / 297 * 5 device units; a walk of 1000 units
    // leaves the pieces 0..279.4, 429.9..709.3 and 859.8..1000.
    setstrichelung(1, 5.0);
    setzestiftdirekt(0, 0, 255, 0.5f);
    positn(1000, 1000);
    join(2000, 1000);
    setstrichelung(0, 5.0);
    // The fill is chosen by its table number 7, but the file gets the colour itself; the record
    // has to show 0, 128, 255.
    farbtabelle[7] = {0, 128, 255};
    tfillpoly innen;
    initpoly(innen);
    for (auto [x, y] : {std::pair{100, 100}, {900, 100}, {900, 900}, {100, 900}})
        addpoly(innen, x, y);
    fuellepoly(innen, 7);
    setzestiftdirekt(0, 0, 0, 0.2f);
    ctrmag(20);
    positn(1000, 2000);
    // All three characters exist in Windows-1252, so the length is the positive 3 and the bytes
    // are C4 F6 31.
    typecsdirekt(QStringLiteral("Äö1"));
    ctrori(30);
    ctrmag(20);
    positn(3000, 4000);
    typecsdirekt(QStringLiteral("Maß 5€"));
    ctrori(0);
    ctrmag(20);
    positn(3000, 5000);
    // The Cyrillic letter has no byte in Windows-1252. satztext can return it only from a record
    // with a negative length, so the check below also settles the encoding.
    typecsdirekt(QStringLiteral("Ä Ж"));
    // Reaches 1232 units out of the plot space to the right.
    farbtabelle[8] = {9, 8, 7};
    tfillpoly aussen;
    initpoly(aussen);
    for (auto [x, y] : {std::pair{12000, 1000}, {14000, 1000}, {14000, 2000}, {12000, 2000}})
        addpoly(aussen, x, y);
    fuellepoly(aussen, 8);
    ASSERT_TRUE(plotdateischliessen());
    EXPECT_FALSE(cadstreamoffen);

    const QByteArray bytes = dateiinhalt(pfad);
    const Plot p = plotlesen(bytes, 2);
    ASSERT_TRUE(p.ok) << p.fehler.toStdString() << "\n" << hex(bytes.left(400));

    // Header: constants, 19 zeros, the font entries of slots 0 and 1, 1 and
    // the world rectangle that was never set.
    EXPECT_EQ(bytes.left(17), Bytes{}.i(30).i(4).i(2017).i(1).b(5).d) << hex(bytes.left(17));
    EXPECT_TRUE(p.kopf.nullen);
    EXPECT_TRUE(p.kopf.anzahl == 1 || p.kopf.anzahl == 2) << p.kopf.anzahl;
    ASSERT_EQ(p.kopf.schriften.size(), 2u);
    EXPECT_EQ(p.kopf.schriften[0].slot, 0);
    EXPECT_EQ(p.kopf.schriften[0].art, 1);
    EXPECT_FALSE(p.kopf.schriften[0].name.isEmpty());
    EXPECT_EQ(p.kopf.schriften[1].slot, 1);
    EXPECT_EQ(p.kopf.schriften[1].art, 0);
    const QString stz = p.kopf.schriften[1].name;
    EXPECT_TRUE(stz.endsWith(QStringLiteral(".stz"), Qt::CaseInsensitive)) << stz.toStdString();
    EXPECT_FALSE(stz.contains(u'/') || stz.contains(u'\\')) << "a font name with folders: " << stz.toStdString();
    EXPECT_EQ(p.kopf.feld27, 1);
    for (double w : p.kopf.welt)
        EXPECT_EQ(w, -1.0);

    // One solid line, three dashes, one fill, three texts and one clipped fill: 1 + 3 + 1 + 3 + 1.
    // A text makes a single record and no stroke records for its letters.
    ASSERT_EQ(p.saetze.size(), 9u);
    // The dashed pieces are rounded: 1000 + 279.4 ends at 1279, 1000 + 429.9 starts at 1430, and
    // the last piece ends at 2000 with the line. The solid line carries the dash length 5.0 as
    // well, only its kind is 0.
    const std::vector<std::pair<qint32, QByteArray>> genau = {
        {2, linie(0, 0, 12768, 12768, 0, 5.0f, 255, 0, 0, 0.35f)},
        {2, linie(1000, 1000, 1279, 1000, 1, 5.0f, 0, 0, 255, 0.5f)},
        {2, linie(1430, 1000, 1709, 1000, 1, 5.0f, 0, 0, 255, 0.5f)},
        {2, linie(1860, 1000, 2000, 1000, 1, 5.0f, 0, 0, 255, 0.5f)},
        {4, flaeche(0, 128, 255, {{100, 100}, {900, 100}, {900, 900}, {100, 900}})},
        {7, textkopf(1000, 2000, 1, 0.0f, 20.0f, 0, 0, 0, 0.2f) + Bytes{}.i(3).b(0xC4).b(0xF6).b(0x31).d},
    };
    for (size_t k = 0; k < genau.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p.saetze[k].art, genau[k].first);
        EXPECT_EQ(hex(p.saetze[k].inhalt), hex(genau[k].second));
    }
    // The turned text: its head exactly; its text comes back whole (the low
    // byte of the euro sign alone would read as another character).
    EXPECT_EQ(p.saetze[6].art, 7);
    EXPECT_EQ(hex(p.saetze[6].inhalt.left(27)), hex(textkopf(3000, 4000, 1, 30.0f, 20.0f, 0, 0, 0, 0.2f)));
    EXPECT_EQ(satztext(p.saetze[6]), QStringLiteral("Maß 5€")) << hex(p.saetze[6].inhalt.mid(27));
    EXPECT_EQ(p.saetze[7].art, 7);
    EXPECT_EQ(hex(p.saetze[7].inhalt.left(27)), hex(textkopf(3000, 5000, 1, 0.0f, 20.0f, 0, 0, 0, 0.2f)));
    EXPECT_EQ(satztext(p.saetze[7]), QStringLiteral("Ä Ж")) << hex(p.saetze[7].inhalt.mid(27));
    // The polygon cut at the right edge of the plot space.
    EXPECT_EQ(p.saetze[8].art, 4);
    EXPECT_EQ(hex(p.saetze[8].inhalt.mid(4, 3)), hex(Bytes{}.b(9).b(8).b(7).d));
    EXPECT_TRUE(zyklischgleich(satzpunkte(p.saetze[8]), {{12000, 1000}, {12768, 1000}, {12768, 2000}, {12000, 2000}}))
        << hex(p.saetze[8].inhalt);
}

TEST_F(GeraetePruefungKernel, PlotFileIsHeadedOncePerFile)
{
    // A second start of the picture while the file is open adds no header;
    // after closing, the next file starts with its own header and holds
    // nothing of the first.
    const QString a = ordner + QStringLiteral("a.cad"), b = ordner + QStringLiteral("b.cad");
    grinit(a, int(OutputDevice::PlotFile), false, 297, 1);
    geraeteeinheiten();
    setzestiftdirekt(1, 2, 3, 0.25f);
    positn(0, 0);
    join(100, 0);
    // The same path again while the file is open: this only starts a new picture, and its line
    // goes behind the first.
    grinit(a, int(OutputDevice::PlotFile), false, 297, 1);
    geraeteeinheiten();
    setzestiftdirekt(1, 2, 3, 0.25f);
    positn(0, 0);
    join(0, 100);
    ASSERT_TRUE(plotdateischliessen());
    // Set before grinit, so that the header of the second file can hold the rectangle.
    setzeweltkoordinaten(1000, 500, 3400000, 5600000);
    grinit(b, int(OutputDevice::PlotFile), false, 297, 1);
    geraeteeinheiten();
    setzestiftdirekt(1, 2, 3, 0.25f);
    positn(10, 10);
    join(20, 20);
    ASSERT_TRUE(plotdateischliessen());

    const Plot pa = plotlesen(dateiinhalt(a), 2);
    // A second header in the middle would stop plotlesen: its first fields 30 and 4 would be taken
    // as a record of kind 30 without its 0.
    ASSERT_TRUE(pa.ok) << pa.fehler.toStdString();
    ASSERT_EQ(pa.saetze.size(), 2u);
    EXPECT_EQ(hex(pa.saetze[0].inhalt), hex(linie(0, 0, 100, 0, 0, 5.0f, 1, 2, 3, 0.25f)));
    EXPECT_EQ(hex(pa.saetze[1].inhalt), hex(linie(0, 0, 0, 100, 0, 5.0f, 1, 2, 3, 0.25f)));
    const Plot pb = plotlesen(dateiinhalt(b), 2);
    ASSERT_TRUE(pb.ok) << pb.fehler.toStdString();
    EXPECT_EQ(pb.kopf.feste, (std::vector<qint32>{30, 4, 2017, 1}));
    EXPECT_EQ(pb.kopf.welt[0], 1000);
    EXPECT_EQ(pb.kopf.welt[1], 500);
    EXPECT_EQ(pb.kopf.welt[2], 3400000);
    EXPECT_EQ(pb.kopf.welt[3], 5600000);
    ASSERT_EQ(pb.saetze.size(), 1u);
    EXPECT_EQ(hex(pb.saetze[0].inhalt), hex(linie(10, 10, 20, 20, 0, 5.0f, 1, 2, 3, 0.25f)));
}

TEST_F(GeraetePruefungKernel, CaptureObjectLinesInSheetMillimetresAndInWorldCoordinates)
{
    struct Fall {
        int welt;
        QStringList zeilen;
    };
    const QString zwei = QStringLiteral(" 2.00000000000000E-0001");
    // Sheet millimetres are device units divided by 100. World values are origin + (millimetre -
    // reference) * scale / 1000: for x = 16.5 this is 3500000 + 6.5 * 500 / 1000 = 3500003.25, and
    // for y = 10 it is 5000 - 10 * 100 / 1000 = 4999.
    const std::vector<Fall> faelle = {
        {NEIN,
         {QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral(" 1.00000000000000E+0001  1.00000000000000E+0001  1.65000000000000E+0001 "
                         " 1.00000000000000E+0001 0.50000 10 20 30 0 5.00 1 0 20"),
          QStringLiteral(" 1"), QStringLiteral("4"), QStringLiteral("11"), QStringLiteral("0 128 255"),
          QStringLiteral("0 0 0") + QLatin1Char(' ') + zwei, QStringLiteral("0 0 0") + QLatin1Char(' ') + zwei,
          QStringLiteral("0  5.00000000000000E+0000"), QStringLiteral("5 0 6  2.00000000000000E+0001 a"),
          QStringLiteral("*"), QStringLiteral("3"), QStringLiteral(" 1.00000000000000E+0001  2.00000000000000E+0001"),
          QStringLiteral(" 3.00000000000000E+0001  2.00000000000000E+0001"),
          QStringLiteral(" 2.00000000000000E+0001  4.00000000000000E+0001"), QString(), QStringLiteral(" 1"),
          QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("50.0000 60.0000 0 2.00 30 10 20 30 1"),
          QStringLiteral("H\u00f6he"), QStringLiteral("1")}},
        {JA,
         {QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral(" 3.50000000000000E+0006  4.99900000000000E+0003  3.50000325000000E+0006 "
                         " 4.99900000000000E+0003 0.50000 10 20 30 0 5.00 1 0 20"),
          QStringLiteral(" 1"), QStringLiteral("4"), QStringLiteral("11"), QStringLiteral("0 128 255"),
          QStringLiteral("0 0 0") + QLatin1Char(' ') + zwei, QStringLiteral("0 0 0") + QLatin1Char(' ') + zwei,
          QStringLiteral("0  5.00000000000000E+0000"), QStringLiteral("5 0 6  2.00000000000000E+0001 a"),
          QStringLiteral("*"), QStringLiteral("3"), QStringLiteral(" 3.50000000000000E+0006  5.00000000000000E+0003"),
          QStringLiteral(" 3.50001000000000E+0006  5.00000000000000E+0003"),
          QStringLiteral(" 3.50000500000000E+0006  5.00200000000000E+0003"), QString(), QStringLiteral(" 1"),
          QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3500020.0000 5004.0000 0 2.00 30 10 20 30 1"),
          QStringLiteral("H\u00f6he"), QStringLiteral("1")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.welt == JA ? "world coordinates" : "sheet millimetres");
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        // The capture target is set before grinit and taken away again before the buffer is read
        // or leaves its scope.
        setzemincaddatei(&puffer);
        weltkoordinatenausgeben = f.welt;
        weltbezugx = 10;
        weltbezugy = 20;
        weltmassstabx = 500;
        weltmassstaby = 100;
        weltursprungx = 3500000;
        weltursprungy = 5000;
        grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
        ASSERT_EQ(geraetfaktor, 29700);
        geraeteeinheiten();
        // Dash unit 500 units (5 mm): of 1000 units one dash of 650 is drawn.
        setstrichelung(1, 5.0);
        setzestiftdirekt(10, 20, 30, 0.5f);
        positn(1000, 1000);
        // The next dash would begin two dash units on, at 2000, which is the end of the line, so
        // the object ends at 1650 or 16.5 mm.
        join(2000, 1000);
        setstrichelung(0, 5.0);
        farbtabelle[7] = {0, 128, 255};
        tfillpoly dreieck;
        initpoly(dreieck);
        for (auto [x, y] : {std::pair{1000, 2000}, {3000, 2000}, {2000, 4000}})
            addpoly(dreieck, x, y);
        fuellepoly(dreieck, 7);
        // A stroke-font text is one text object and no line objects.
        ctrori(30);
        ctrmag(20);
        positn(5000, 6000);
        typecsdirekt(QStringLiteral("H\u00f6he"));
        ctrori(0);
        setzemincaddatei(nullptr);

        const QByteArray roh = puffer.data();
        EXPECT_TRUE(roh.contains(QByteArray("\r\nH\xF6he\r\n"))) << "the umlaut is not one Windows-1252 byte";
        // Latin-1 turns every byte into one character, so reading cannot fail. A file whose last
        // line is ended leaves an empty piece after the last separator, and this is removed before
        // counting the lines.
        QStringList ist = QString::fromLatin1(roh).split(QStringLiteral("\r\n"));
        ASSERT_FALSE(ist.isEmpty());
        EXPECT_TRUE(ist.last().isEmpty()) << "the last line is not ended";
        ist.removeLast();
        ASSERT_EQ(ist.size(), f.zeilen.size()) << roh.toStdString();
        for (qsizetype k = 0; k < ist.size(); ++k) {
            SCOPED_TRACE(k + 1);
            // The star marks a line of which only the five values are checked, not the way they
            // are written.
            if (f.zeilen[k] == QStringLiteral("*")) {
                // 0, 0, 5.0, 2.0, 0.0
                const QStringList z = ist[k].split(u' ', Qt::SkipEmptyParts);
                ASSERT_EQ(z.size(), 5) << ist[k].toStdString();
                const double soll[5] = {0, 0, 5.0, 2.0, 0.0};
                for (int j = 0; j < 5; ++j)
                    EXPECT_EQ(z[j].toDouble(), soll[j]) << ist[k].toStdString();
            } else {
                EXPECT_EQ(ist[k], f.zeilen[k]);
            }
        }
    }
}

TEST_F(GeraetePruefungKernel, FileDevicesGetOneStrokeForAThickLineAndNoneWhileInvisible)
{
    // A width-0 table pen with three parallel strokes, the invisible switch
    // and a segment whose end cannot be rounded to 32 bits: each file gets
    // exactly one line, from where the invisible move ended.
    stifttabelle[5] = rstifttype_ext{0.0f, 40, 50, 60, 0};
    // Two of the three joins must leave nothing: the one to (500, 500) is drawn invisibly, and
    // 3.0e9 lies above 2147483647, the largest 32-bit integer. Pen 1 is selected at the end so
    // that pen 5 does not stay in use.
    auto zeichnen = [] {
        setzestift(5);
        newpene(3);
        positn(100, 100);
        join(300, 100);
        setzeunsichtbar(true);
        join(500, 500);
        setzeunsichtbar(false);
        positn(0, 0);
        join(3.0e9, 0);
        setzestift(1);
    };
    for (const OutputDevice g : {OutputDevice::PlotFile, OutputDevice::DrawingCapture}) {
        SCOPED_TRACE(int(g));
        const QString pfad = ordner + QStringLiteral("dick.cad");
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        if (g == OutputDevice::DrawingCapture)
            setzemincaddatei(&puffer);
        grinit(pfad, int(g), false, 297, 1);
        geraeteeinheiten();
        zeichnen();
        if (g == OutputDevice::PlotFile) {
            ASSERT_TRUE(plotdateischliessen());
            const Plot p = plotlesen(dateiinhalt(pfad), 2);
            ASSERT_TRUE(p.ok) << p.fehler.toStdString();
            ASSERT_EQ(p.saetze.size(), 1u);
            // Width 0 goes into the file unchanged, and the three strokes of newpene do not show
            // up as records of their own.
            EXPECT_EQ(hex(p.saetze[0].inhalt), hex(linie(100, 100, 300, 100, 0, 5.0f, 40, 50, 60, 0.0f)));
        } else {
            setzemincaddatei(nullptr);
            EXPECT_EQ(QString::fromLatin1(puffer.data()),
                      QStringLiteral("1\r\n1\r\n 1.00000000000000E+0000  1.00000000000000E+0000  3.00000000000000E+0000 "
                                     " 1.00000000000000E+0000 0.00000 40 50 60 0 5.00 0 0 20\r\n 1\r\n"));
        }
    }
}

TEST_F(GeraetePruefungKernel, ClipPolygonCutsTheStrokesOfBothFiles)
{
    // A U open at the top: a stroke across both arms reaches each file as
    // the two pieces inside the arms, and nothing of the notch.
    for (const OutputDevice g : {OutputDevice::PlotFile, OutputDevice::DrawingCapture}) {
        SCOPED_TRACE(int(g));
        const QString pfad = ordner + QStringLiteral("u.cad");
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        if (g == OutputDevice::DrawingCapture)
            setzemincaddatei(&puffer);
        grinit(pfad, int(g), false, 297, 1);
        geraeteeinheiten();
        tfillpoly u;
        initpoly(u);
        // The arms reach from x 1000 to 2000 and from 3000 to 4000; between them the notch is open
        // above y 2000. The stroke at y 3000 runs from 0 to 5000 and must lose its ends and the
        // middle.
        for (auto [x, y] : {std::pair{1000, 1000}, {4000, 1000}, {4000, 4000}, {3000, 4000}, {3000, 2000},
                            {2000, 2000}, {2000, 4000}, {1000, 4000}})
            addpoly(u, x, y);
        ASSERT_TRUE(clippoly(u, 2));
        setzestiftdirekt(1, 2, 3, 0.25f);
        positn(0, 3000);
        join(5000, 3000);
        // The clipping is a global setting and is put back before the next device draws.
        clipzuruecksetzen();
        rechteckclipping = true;
        // Each piece as "x1 x2" with x1 < x2, all at y 3000.
        QStringList stuecke;
        if (g == OutputDevice::PlotFile) {
            ASSERT_TRUE(plotdateischliessen());
            const Plot p = plotlesen(dateiinhalt(pfad), 2);
            ASSERT_TRUE(p.ok) << p.fehler.toStdString();
            for (const Satz& s : p.saetze) {
                ASSERT_EQ(s.art, 2);
                Lesen l{s.inhalt};
                const qint32 x1 = l.i() + V, y1 = l.i() + V, x2 = l.i() + V, y2 = l.i() + V;
                EXPECT_EQ(y1, 3000);
                EXPECT_EQ(y2, 3000);
                // Smaller x first, so the direction in which a piece was drawn makes no
                // difference; the later sort does the same for the order of the pieces.
                stuecke << QStringLiteral("%1 %2").arg(std::min(x1, x2)).arg(std::max(x1, x2));
            }
        } else {
            setzemincaddatei(nullptr);
            const QStringList z = QString::fromLatin1(puffer.data()).split(QStringLiteral("\r\n"));
            // A line object takes four lines of the capture, with the coordinates in the third.
            // The empty piece behind the last separator is left out by k + 3 < size.
            for (qsizetype k = 0; k + 3 < z.size(); k += 4) {
                ASSERT_EQ(z[k], QStringLiteral("1")) << puffer.data().toStdString();
                const QStringList f = z[k + 2].split(u' ', Qt::SkipEmptyParts);
                ASSERT_GE(f.size(), 4);
                EXPECT_EQ(f[1].toDouble(), 30.0);
                EXPECT_EQ(f[3].toDouble(), 30.0);
                const double a = f[0].toDouble() * 100, b = f[2].toDouble() * 100;
                stuecke << QStringLiteral("%1 %2").arg(std::min(a, b)).arg(std::max(a, b));
            }
        }
        stuecke.sort();
        EXPECT_EQ(stuecke, (QStringList{QStringLiteral("1000 2000"), QStringLiteral("3000 4000")}));
    }
}

TEST_F(GeraetePruefungKernel, PlotFileFontEntriesNameFontsWithoutTheirFolders)
{
    const QString voll = stzdateisuchen(QStringLiteral("Boden.stz"));
    ASSERT_TRUE(voll.contains(u'/')) << voll.toStdString();
    ASSERT_TRUE(ladezeichensatz(false, 2, voll));
    setzezeichensatzschrift(4, QStringLiteral("DejaVu Sans"));
    const QString pfad = ordner + QStringLiteral("schriften.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    ASSERT_TRUE(plotdateischliessen());
    // Slots 0, 1, 2 and 4 are filled, which makes four entries; the empty slot 3 leaves none, so
    // the entry at index 3 belongs to slot 4.
    const Plot p = plotlesen(dateiinhalt(pfad), 4);
    ASSERT_TRUE(p.ok) << p.fehler.toStdString();
    EXPECT_TRUE(p.kopf.anzahl == 3 || p.kopf.anzahl == 4) << p.kopf.anzahl;
    ASSERT_EQ(p.kopf.schriften.size(), 4u);
    EXPECT_EQ(p.kopf.schriften[2].slot, 2);
    EXPECT_EQ(p.kopf.schriften[2].name, QFileInfo(voll).fileName());
    EXPECT_EQ(p.kopf.schriften[2].art, 0);
    EXPECT_EQ(p.kopf.schriften[3].slot, 4);
    EXPECT_EQ(p.kopf.schriften[3].name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(p.kopf.schriften[3].art, 1);
    EXPECT_TRUE(p.saetze.empty());
    gibzeichensatzfrei(2);
    gibzeichensatzfrei(4);
}

TEST_F(GeraetePruefungKernel, CaptureRealsKeepTheirSignAndZero)
{
    // The line from (10, 20) to (30, 40) mm in world coordinates west and
    // south of the origin, and at the origin.
    struct Fall {
        double ursprungx, ursprungy;
        const char* zeile;
    };
    // A minus sign stands where a positive number has a blank, so the columns keep their width.
    // West and south: -3500000 + (30 - 10) * 500 / 1000 = -3499990 and -5000 + (40 - 20) * 100 /
    // 1000 = -4998.
    const Fall faelle[] = {
        {-3500000, -5000,
         "-3.50000000000000E+0006 -5.00000000000000E+0003 -3.49999000000000E+0006 -4.99800000000000E+0003"},
        {0, 0, " 0.00000000000000E+0000  0.00000000000000E+0000  1.00000000000000E+0001  2.00000000000000E+0000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        setzemincaddatei(&puffer);
        weltkoordinatenausgeben = JA;
        weltbezugx = 10;
        weltbezugy = 20;
        weltmassstabx = 500;
        weltmassstaby = 100;
        weltursprungx = f.ursprungx;
        weltursprungy = f.ursprungy;
        grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
        geraeteeinheiten();
        setzestiftdirekt(1, 2, 3, 0.25f);
        positn(1000, 2000);
        join(3000, 4000);
        setzemincaddatei(nullptr);
        EXPECT_EQ(QString::fromLatin1(puffer.data()), QStringLiteral("1\r\n1\r\n") + QLatin1String(f.zeile) +
                                                          QStringLiteral(" 0.25000 1 2 3 0 5.00 0 0 20\r\n 1\r\n"));
    }
}

// ---------------------------------------------------------------------------
// The output command writing these files.

/// The scene as a sheet's paint procedure draws it, 297 x 297 mm.
struct Kleineszene {
    void operator()(const QString& plotname, bool fett)
    {
        // The device comes from the global ausgabegeraet and not from a parameter, so the same
        // scene serves the plot file and the capture. The world rectangle is set before grinit.
        setzeweltkoordinaten(500, 250, 3500000.5, 5800000.25);
        grinit(plotname, ausgabegeraet, fett, 297, 1);
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        setstrichelung(1, 5.0);
        setzestiftdirekt(10, 20, 30, 0.5f);
        positn(1000, 1000);
        join(2000, 1000);
        setstrichelung(0, 5.0);
        farbtabelle[7] = {0, 128, 255};
        tfillpoly dreieck;
        initpoly(dreieck);
        for (auto [x, y] : {std::pair{1000, 2000}, {3000, 2000}, {2000, 4000}})
            addpoly(dreieck, x, y);
        fuellepoly(dreieck, 7);
        setzestiftdirekt(0, 0, 0, 0.2f);
        ctrori(30);
        ctrmag(20);
        positn(5000, 6000);
        typecsdirekt(text);
        ctrori(0);
        grende();
    }
    QString text = QStringLiteral("H\u00f6he");
};

class GeraetePruefungBefehl : public GeraetePruefungKernel
{
  protected:
    void SetUp() override
    {
        GeraetePruefungKernel::SetUp();
        muster = ordner + QStringLiteral("*.kzq");
        setzedxfausgabe({});
        setzemincadausgabe({});
    }
    void TearDown() override
    {
        // Checked before the clean-up: the output command must have used up all queued answers and
        // left both device variables at 0.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        setzedxfausgabe({});
        setzemincadausgabe({});
        EXPECT_EQ(geraet, 0);
        EXPECT_EQ(ausgabegeraet, 0);
        weltkoordinatengesetzt = false;
        GeraetePruefungKernel::TearDown();
    }
    /// The output command to the target `knopf`, saved as `datei`.
    void ausgeben(const QString& knopf, const QString& datei, const std::function<void()>& danach = {})
    {
        // The dialogs open inside graphikausgabe, so all answers are queued before it: first the
        // choice of the target, then the file name, then whatever danach adds for a later box.
        ausgabetest::antworten([knopf](platform::TemplateDialog& w) { ausgabetest::klicken(w, knopf); });
        platform::queueResponder([datei](platform::ModalRequest& m) {
            EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
            // EXPECT_EQ only records the failure and goes on, so the kind is tested again: casting
            // another request to FileDialogRequest would write into the wrong object.
            if (m.kind != platform::ModalKind::FileDialog)
                return 0;
            static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {datei};
            return 1;
        });
        if (danach)
            danach();
        graphikausgabe([this](const QString& n, bool f) { szene(n, f); }, geraet, muster,
                       QStringLiteral("bohrung.kzq"), name, 297, 297);
    }

    Kleineszene szene;
    int geraet = 0;
    QString muster, name;
};

TEST_F(GeraetePruefungBefehl, PlotFileFromTheOutputCommandHoldsTheSceneAndIsTheSameEachTime)
{
    const QString a = ordner + QStringLiteral("eins.cad"), b = ordner + QStringLiteral("zwei.cad");
    ausgeben(QStringLiteral("&VRD-CAD-Datei    "), a);
    ausgeben(QStringLiteral("&VRD-CAD-Datei    "), b);
    const QByteArray bytes = dateiinhalt(a);
    const Plot p = plotlesen(bytes, 2);
    ASSERT_TRUE(p.ok) << p.fehler.toStdString() << "\n" << hex(bytes.left(300));
    EXPECT_EQ(p.kopf.feste, (std::vector<qint32>{30, 4, 2017, 1}));
    EXPECT_EQ(p.kopf.welt[0], 500);
    EXPECT_EQ(p.kopf.welt[1], 250);
    // The fractions .5 and .25 are powers of two, so a double holds these values exactly and an
    // equal comparison is enough.
    EXPECT_EQ(p.kopf.welt[2], 3500000.5);
    EXPECT_EQ(p.kopf.welt[3], 5800000.25);
    ASSERT_EQ(p.saetze.size(), 5u);
    const std::vector<std::pair<qint32, QByteArray>> genau = {
        {2, linie(1000, 1000, 1279, 1000, 1, 5.0f, 10, 20, 30, 0.5f)},
        {2, linie(1430, 1000, 1709, 1000, 1, 5.0f, 10, 20, 30, 0.5f)},
        {2, linie(1860, 1000, 2000, 1000, 1, 5.0f, 10, 20, 30, 0.5f)},
        {4, flaeche(0, 128, 255, {{1000, 2000}, {3000, 2000}, {2000, 4000}})},
        {7, textkopf(5000, 6000, 1, 30.0f, 20.0f, 0, 0, 0, 0.2f) + Bytes{}.i(4).roh("H\xF6he").d},
    };
    for (size_t k = 0; k < genau.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(p.saetze[k].art, genau[k].first);
        EXPECT_EQ(hex(p.saetze[k].inhalt), hex(genau[k].second));
    }
    // Only the path differs between the two outputs, so neither the file name nor a time may get
    // into the bytes.
    EXPECT_EQ(hex(dateiinhalt(b)), hex(bytes)) << "a second output of the same sheet differs";
}

TEST_F(GeraetePruefungBefehl, CaptureReadBackIntoADrawingEditorGivesTheObjectsDrawn)
{
    const QString datei = ordner + QStringLiteral("blatt.mcd");
    ausgeben(QStringLiteral("Mini-&CAD         "), datei);
    ASSERT_TRUE(QFile::exists(datei));

    tmincad editor(QStringLiteral("Zweiter"), 3);
    TextFileReader f;
    ASSERT_TRUE(oeffnetextlesen(f, datei, 1));
    ASSERT_TRUE(editor.load(f, false, true, false, false, false, false)) << dateiinhalt(datei).toStdString();
    // One dash, the triangle and the text. The scene sets world coordinates, but SetUp has
    // switched weltkoordinatenausgeben to NEIN, so the objects are in sheet millimetres.
    ASSERT_EQ(editor.CObjektliste.count(), 3) << dateiinhalt(datei).toStdString();

    const tobjekt_mincad& l = *editor.CObjektliste.get(0);
    ASSERT_EQ(l.art, tcollecart::cl_linie_);
    ASSERT_TRUE(l.linie);
    EXPECT_DOUBLE_EQ(l.linie->x1, 10);
    EXPECT_DOUBLE_EQ(l.linie->y1, 10);
    EXPECT_DOUBLE_EQ(l.linie->x2, 16.5);
    EXPECT_DOUBLE_EQ(l.linie->y2, 10);
    EXPECT_FLOAT_EQ(l.linie->penw, 0.5f);
    EXPECT_EQ(l.linie->myrgb, (rcolor_ext{10, 20, 30}));
    EXPECT_EQ(l.linie->artstrichel, 1);
    EXPECT_FLOAT_EQ(l.linie->strichellaenge, 5.0f);

    const tobjekt_mincad& p = *editor.CObjektliste.get(1);
    ASSERT_EQ(p.art, tcollecart::cl_poly_);
    ASSERT_TRUE(p.polyg);
    EXPECT_EQ(p.polyg->fuellfarbe, (rcolor_ext{0, 128, 255}));
    ASSERT_GE(p.polyg->pyg.getanz(), 3);
    // The points are first read from index 0. Only if three points come out and differ from the
    // expected ones is the list read again from 1 to its count.
    std::vector<std::pair<double, double>> punkte;
    for (qint32 k = 0; k < p.polyg->pyg.getanz(); ++k)
        punkte.emplace_back(p.polyg->pyg.getxwert(k), p.polyg->pyg.getywert(k));
    const std::vector<std::pair<double, double>> soll = {{10, 20}, {30, 20}, {20, 40}};
    // The list may or may not repeat its first point at its end.
    if (punkte.size() == 4 && punkte.front() == punkte.back())
        punkte.pop_back();
    if (punkte.size() == 3 && punkte != soll) {
        // Some lists are 1-based; take the points as a set in their order.
        std::vector<std::pair<double, double>> eins;
        for (qint32 k = 1; k <= p.polyg->pyg.getanz(); ++k)
            eins.emplace_back(p.polyg->pyg.getxwert(k), p.polyg->pyg.getywert(k));
        if (eins == soll)
            punkte = eins;
    }
    EXPECT_EQ(punkte, soll);

    const tobjekt_mincad& t = *editor.CObjektliste.get(2);
    ASSERT_EQ(t.art, tcollecart::cl_text_);
    ASSERT_TRUE(t.texte);
    EXPECT_EQ(t.texte->s_s_t, QStringLiteral("H\u00f6he"));
    EXPECT_DOUBLE_EQ(t.texte->x1, 50);
    EXPECT_DOUBLE_EQ(t.texte->y1, 60);
    EXPECT_FLOAT_EQ(t.texte->wink, 30);
    EXPECT_FLOAT_EQ(t.texte->gross, 2.0f);
    EXPECT_EQ(t.texte->chsetnr, 1);
    EXPECT_EQ(std::tuple(t.texte->ro, t.texte->gr, t.texte->bl), std::tuple(0, 0, 0));
}

TEST_F(GeraetePruefungBefehl, CaptureOfATextItsFileCannotHoldTellsTheUser)
{
    // The capture file holds Windows-1252; a character outside it cannot be
    // written as it is, and the user must learn which one went missing.
    szene.text = QStringLiteral("\u0416 5");
    const QString datei = ordner + QStringLiteral("kyrillisch.mcd");
    QStringList boxen;
    ausgeben(QStringLiteral("Mini-&CAD         "), datei, [&boxen] {
        platform::queueResponder([&boxen](platform::ModalRequest& r) {
            boxen << r.title + QStringLiteral(": ") + r.text;
            return 1;
        });
    });
    // An empty queue means the box was opened and answered. The flag is taken before
    // clearResponders, which removes an unused answer so that TearDown does not report it a second
    // time.
    const bool gemeldet = platform::pendingResponders() == 0;
    platform::clearResponders();
    EXPECT_TRUE(gemeldet) << "no box after the capture";
    ASSERT_EQ(boxen.size(), gemeldet ? 1 : 0);
    if (gemeldet)
        EXPECT_TRUE(boxen[0].contains(QStringLiteral("\u0416"))) << boxen[0].toStdString();
    const QStringList zeilen = QString::fromLatin1(dateiinhalt(datei)).split(QStringLiteral("\r\n"));
    // The text follows directly after the line with its position, size, angle and colour; value()
    // returns an empty string if there is none.
    const qsizetype t = zeilen.indexOf(QStringLiteral("50.0000 60.0000 0 2.00 30 0 0 0 1"));
    ASSERT_GE(t, 0) << dateiinhalt(datei).toStdString();
    EXPECT_EQ(zeilen.value(t + 1), QStringLiteral("? 5"));
}

} // namespace
