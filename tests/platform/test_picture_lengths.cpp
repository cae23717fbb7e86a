// Picture files whose length fields lie. An EMF whose header announced more
// bytes than the file held went to the metafile player unchecked, which
// then read past the end of its buffer; now every size, offset and count
// of the containers this program hands to a library or to ghostscript is
// checked against the file first, and a file that lies is refused with a
// message naming the part that does not fit. Files that only carry bytes
// behind what their header announces still load.
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/picture_p.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace
{

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

QByteArray bild(const char* name)
{
    return lesen(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/") + QLatin1String(name));
}

QString schreiben(const QTemporaryDir& dir, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = dir.filePath(name);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    return pfad;
}

void le16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void le32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
void be16(QByteArray& b, int at, quint16 v) { qToBigEndian(v, b.data() + at); }
void be32(QByteArray& b, int at, quint32 v) { qToBigEndian(v, b.data() + at); }

/// A little-endian 32-bit value as four bytes.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    le32(b, 0, v);
    return b;
}

/// One file made from a good one: what is changed, and the message it
/// gets (empty: it loads).
struct Fall {
    const char* was;
    std::function<void(QByteArray&)> aendern;
    QString meldung;
};

// rot.emf: the header record (108 bytes, announcing 188), a brush (108),
// its selection (132), a rectangle (144) and the end record (168).

/// rot.emf with `satz` put in front of its end record, the header's byte
/// and record counts following.
QByteArray emfMitSatz(const QByteArray& satz)
{
    QByteArray b = bild("rot.emf");
    b.insert(168, satz);
    le32(b, 48, quint32(b.size()));
    le32(b, 52, 6);
    return b;
}

/// A comment record carrying one EMF+ record of `groesse` bytes announcing
/// `daten` bytes of data (an end-of-file record of EMF+).
QByteArray emfPlusKommentar(quint32 groesse, quint32 daten)
{
    return le32(70) + le32(28) + le32(16) + le32(0x2B464D45) + le32(0x4002) + le32(groesse) + le32(daten);
}

const QString kEmf = QStringLiteral("keine gültige EMF-Datei: ");
const QString kWmf = QStringLiteral("keine gültige WMF-Datei: ");

} // namespace

TEST(PictureLengths, TheEmfWhoseHeaderAnnouncesMoreThanTheFileHoldsIsRefused)
{
    // The reproducer: 130 bytes, its header announcing 188.
    const platform::PictureLoad r = platform::loadMetafilePicture(
        QStringLiteral(QUOR_SOURCE_DIR "/tests/fuzz/regressions/bilder/emf-header-longer-than-file.emf"));
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_EQ(r.error, kEmf + QStringLiteral("Kopf nennt mehr Bytes, als die Datei hat (188 > 130)"));
}

TEST(PictureLengths, EnhancedMetafilesAreCheckedBeforeThePlayerSeesThem)
{
    const Fall faelle[] = {
        {"unchanged", [](QByteArray&) {}, {}},
        {"bytes behind the announced end", [](QByteArray& b) { b += QByteArray(12, '\x7F'); }, {}},
        {"announced bytes larger than the file", [](QByteArray& b) { le32(b, 48, 250); },
         kEmf + QStringLiteral("Kopf nennt mehr Bytes, als die Datei hat (250 > 188)")},
        {"announced bytes end inside the rectangle", [](QByteArray& b) { le32(b, 48, 160); },
         kEmf + QStringLiteral("Satz reicht über das Ende der Datei (144 + 24 > 160)")},
        {"announced bytes end inside a record's size", [](QByteArray& b) { le32(b, 48, 172); },
         kEmf + QStringLiteral("Satz reicht über das Ende der Datei (168 + 8 > 172)")},
        {"announced bytes end before the end record", [](QByteArray& b) { le32(b, 48, 168); },
         kEmf + QStringLiteral("Endsatz fehlt")},
        {"header record shorter than its fixed fields", [](QByteArray& b) { le32(b, 4, 40); },
         kEmf + QStringLiteral("Satz mit ungültiger Länge (0: 40)")},
        {"record size not a multiple of 4", [](QByteArray& b) { le32(b, 132 + 4, 10); },
         kEmf + QStringLiteral("Satz mit ungültiger Länge (132: 10)")},
        {"record smaller than its type and size", [](QByteArray& b) { le32(b, 132 + 4, 4); },
         kEmf + QStringLiteral("Satz mit ungültiger Länge (132: 4)")},
        {"record of size 0", [](QByteArray& b) { le32(b, 132 + 4, 0); },
         kEmf + QStringLiteral("Satz mit ungültiger Länge (132: 0)")},
        {"record larger than the file", [](QByteArray& b) { le32(b, 144 + 4, 0x1000); },
         kEmf + QStringLiteral("Satz reicht über das Ende der Datei (144 + 4096 > 188)")},
        {"record size near 4 GB", [](QByteArray& b) { le32(b, 144 + 4, 0xFFFFFFFC); },
         kEmf + QStringLiteral("Satz reicht über das Ende der Datei (144 + 4294967292 > 188)")},
        {"end record too short", [](QByteArray& b) { le32(b, 168 + 4, 8); },
         kEmf + QStringLiteral("Satz mit ungültiger Länge (168: 8)")},
        {"no end record", [](QByteArray& b) { le32(b, 168, 10); }, kEmf + QStringLiteral("Endsatz fehlt")},
        {"description beyond the header record", [](QByteArray& b) { le32(b, 60, 40), le32(b, 64, 108); },
         kEmf + QStringLiteral("Beschreibung liegt außerhalb des Kopfsatzes (108 + 80 > 108)")},
        {"description inside the fixed fields", [](QByteArray& b) { le32(b, 60, 2), le32(b, 64, 20); },
         kEmf + QStringLiteral("Beschreibung liegt außerhalb des Kopfsatzes (20 < 88)")},
        {"description offset without characters", [](QByteArray& b) { le32(b, 64, 0x10000); },
         kEmf + QStringLiteral("Beschreibung liegt außerhalb des Kopfsatzes (65536 + 0 > 108)")},
        {"comment whose data runs past its record",
         [](QByteArray& b) { b = emfMitSatz(le32(70) + le32(16) + le32(8) + le32(0)); },
         kEmf + QStringLiteral("Kommentar reicht über das Satzende (180 + 8 > 184)")},
        {"EMF+ record inside its comment",
         [](QByteArray& b) { b = emfMitSatz(emfPlusKommentar(12, 0)); },
         {}},
        {"EMF+ record running past its comment",
         [](QByteArray& b) { b = emfMitSatz(emfPlusKommentar(16, 0)); },
         kEmf + QStringLiteral("EMF+-Satz reicht über das Satzende (184 + 16 > 196)")},
        {"EMF+ record shorter than its header", [](QByteArray& b) { b = emfMitSatz(emfPlusKommentar(4, 0)); },
         kEmf + QStringLiteral("EMF+-Satz mit ungültiger Länge (184: 4, 0)")},
        {"EMF+ record announcing more data than it holds",
         [](QByteArray& b) { b = emfMitSatz(emfPlusKommentar(12, 4)); },
         kEmf + QStringLiteral("EMF+-Satz mit ungültiger Länge (184: 12, 4)")},
    };
    QTemporaryDir dir;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray b = bild("rot.emf");
        f.aendern(b);
        const platform::PictureLoad r =
            platform::loadMetafilePicture(schreiben(dir, QStringLiteral("bild.emf"), b));
        EXPECT_EQ(r.error.toStdString(), f.meldung.toStdString());
        EXPECT_EQ(r.picture.isNull(), !f.meldung.isEmpty());
        if (f.meldung.isEmpty()) {
            EXPECT_EQ(r.picture.width(), 38);
        }
    }
}

// A description is two texts. The player reads as many characters again
// behind the first text as the whole description holds and refuses the
// file where that runs past its end, though it never draws the description:
// a good EMF whose long description came right before a short end record
// was refused. The player no longer sees the description.
TEST(PictureLengths, AnEmfWithALongDescriptionBeforeItsEndIsPlayed)
{
    const QByteArray rot = bild("rot.emf");
    // "aaa...a" (60 characters), "b", and the two end marks: 64 characters.
    const QString beschreibung = QString(60, u'a') + QChar(0) + u'b' + QChar(0) + QChar(0);
    QByteArray utf16(2 * beschreibung.size(), '\0');
    for (qsizetype i = 0; i < beschreibung.size(); ++i)
        le16(utf16, int(2 * i), beschreibung[i].unicode());
    // The header record grows by the description, then come `saetze` and
    // the end record.
    const auto mitBeschreibung = [&](const QByteArray& saetze, quint32 anzahl) {
        const QByteArray kopf = rot.left(108) + utf16;
        QByteArray b = kopf + saetze + rot.mid(168);
        le32(b, 4, quint32(kopf.size()));
        le32(b, 48, quint32(b.size()));
        le32(b, 52, anzahl);
        le32(b, 60, quint32(beschreibung.size()));
        le32(b, 64, 108);
        return b;
    };
    QTemporaryDir dir;
    const platform::PictureLoad mit = platform::loadMetafilePicture(
        schreiben(dir, QStringLiteral("mit.emf"), mitBeschreibung(rot.mid(108, 168 - 108), 5)));
    ASSERT_FALSE(mit.picture.isNull()) << mit.error.toStdString();
    platform::Canvas c;
    c.resize(40, 20);
    {
        platform::Painter p(c);
        p.drawPicture(mit.picture, 0, 0, 40, 20, false, true);
    }
    EXPECT_EQ(c.pixel(20, 10), 0xFF0000u);
    // Only the header and the end record.
    const platform::PictureLoad leer =
        platform::loadMetafilePicture(schreiben(dir, QStringLiteral("leer.emf"), mitBeschreibung({}, 2)));
    EXPECT_FALSE(leer.picture.isNull()) << leer.error.toStdString();
}

// rot_blau.wmf: the placeable header (22 bytes), the header (18, announcing
// 74 words and a largest record of 8), records from 40 (one of 4 words at
// 76, a rectangle of 7 at 150) and the end record at 164.
TEST(PictureLengths, WindowsMetafilesAreCheckedBeforeThePlayerSeesThem)
{
    const Fall faelle[] = {
        {"unchanged", [](QByteArray&) {}, {}},
        {"bytes behind the announced end", [](QByteArray& b) { b += QByteArray(10, '\x7F'); }, {}},
        {"announced size larger than the file", [](QByteArray& b) { le32(b, 22 + 6, 100); },
         kWmf + QStringLiteral("Kopf nennt mehr Bytes, als die Datei hat (200 > 148)")},
        {"announced size ends inside a record", [](QByteArray& b) { le32(b, 22 + 6, 70); },
         kWmf + QStringLiteral("Satz reicht über das Ende der Datei (150 + 14 > 162)")},
        {"announced size ends before the end record", [](QByteArray& b) { le32(b, 22 + 6, 71); },
         kWmf + QStringLiteral("Endsatz fehlt")},
        {"header of another length", [](QByteArray& b) { le16(b, 22 + 2, 8); },
         kWmf + QStringLiteral("Kopf mit ungültiger Länge (8 ≠ 9)")},
        {"largest record beyond the file", [](QByteArray& b) { le32(b, 22 + 12, 0x2A000008); },
         kWmf + QStringLiteral("Kopf nennt einen Satz, länger als die Datei (1409286160 > 148)")},
        {"record shorter than its size and function", [](QByteArray& b) { le32(b, 76, 2); },
         kWmf + QStringLiteral("Satz mit ungültiger Länge (76: 4)")},
        {"record larger than the file", [](QByteArray& b) { le32(b, 76, 0x100); },
         kWmf + QStringLiteral("Satz reicht über das Ende der Datei (76 + 512 > 170)")},
        {"no end record", [](QByteArray& b) { le16(b, 164 + 4, 1); }, kWmf + QStringLiteral("Endsatz fehlt")},
        {"header cut short", [](QByteArray& b) { b.truncate(30); },
         kWmf + QStringLiteral("Kopf unvollständig (30 < 40)")},
    };
    QTemporaryDir dir;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray b = bild("rot_blau.wmf");
        f.aendern(b);
        const platform::PictureLoad r =
            platform::loadMetafilePicture(schreiben(dir, QStringLiteral("bild.wmf"), b));
        EXPECT_EQ(r.error.toStdString(), f.meldung.toStdString());
        EXPECT_EQ(r.picture.isNull(), !f.meldung.isEmpty());
    }
}

namespace
{

/// An EPS file with a DOS binary header: the header (30 bytes), then the
/// PostScript text, nothing else.
QByteArray dosEps()
{
    const QByteArray text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n0 0 40 20 rectfill\n";
    QByteArray b(30, '\0');
    le32(b, 0, 0xC6D3D0C5);
    le32(b, 4, 30);
    le32(b, 8, quint32(text.size()));
    le16(b, 28, 0xFFFF);
    return b + text;
}

} // namespace

TEST(PictureLengths, TheDosEpsHeaderMustPointInsideTheFile)
{
    const int ende = dosEps().size(); // 98
    const Fall faelle[] = {
        {"unchanged", [](QByteArray&) {}, {}},
        {"PostScript text longer than the file", [](QByteArray& b) { le32(b, 8, 200); },
         QStringLiteral("PostScript-Teil reicht über das Ende der Datei (30 + 200 > %1)").arg(ende)},
        {"PostScript text starting beyond the file", [](QByteArray& b) { le32(b, 4, 0xFFFFFF00); },
         QStringLiteral("PostScript-Teil reicht über das Ende der Datei (4294967040 + 68 > %1)").arg(ende)},
        {"PostScript text inside the header", [](QByteArray& b) { le32(b, 4, 10); },
         QStringLiteral("PostScript-Teil überlappt den Kopf (10 < 30)")},
        {"no PostScript text", [](QByteArray& b) { le32(b, 8, 0); }, QStringLiteral("PostScript-Teil fehlt")},
        {"WMF preview beyond the file", [](QByteArray& b) { le32(b, 12, 90), le32(b, 16, 50); },
         QStringLiteral("WMF-Vorschau reicht über das Ende der Datei (90 + 50 > %1)").arg(ende)},
        {"TIFF preview beyond the file", [](QByteArray& b) { le32(b, 20, 40), le32(b, 24, 60); },
         QStringLiteral("TIFF-Vorschau reicht über das Ende der Datei (40 + 60 > %1)").arg(ende)},
        {"TIFF preview inside the header", [](QByteArray& b) { le32(b, 20, 2), le32(b, 24, 6); },
         QStringLiteral("TIFF-Vorschau überlappt den Kopf (2 < 30)")},
        {"header cut short", [](QByteArray& b) { b.truncate(20); },
         QStringLiteral("Kopf unvollständig (20 < 30)")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QByteArray b = dosEps();
        f.aendern(b);
        platform::PostScriptPage seite;
        QString fehler;
        const bool gut = platform::postScriptPage(b, seite, fehler);
        EXPECT_EQ(fehler.toStdString(), f.meldung.toStdString());
        EXPECT_EQ(gut, f.meldung.isEmpty());
        if (gut) {
            EXPECT_TRUE(seite.eps);
            EXPECT_EQ(seite.width, 40);
        }
    }
    // Placed as a picture, the lying header is refused before ghostscript runs.
    QTemporaryDir dir;
    QByteArray b = dosEps();
    le32(b, 8, 200);
    const platform::PictureLoad r =
        platform::loadRasterPicture(schreiben(dir, QStringLiteral("bild.eps"), b));
    EXPECT_TRUE(r.picture.isNull());
    EXPECT_EQ(
        r.error,
        QStringLiteral("PostScript (EPS/PS): PostScript-Teil reicht über das Ende der Datei (30 + 200 > %1)")
            .arg(ende));
}

namespace
{

/// A Truevision header of a colour-mapped picture of 2 x 1 pixels with a
/// map of two 24-bit entries, its pixels and the footer of the newer files.
QByteArray tga()
{
    QByteArray b(18, '\0');
    b[1] = 1; // colour map
    b[2] = 1; // colour-mapped
    le16(b, 5, 2);
    b[7] = 24;
    le16(b, 12, 2);
    le16(b, 14, 1);
    b[16] = 8;
    b += QByteArray("\x00\x00\xFF\xFF\x00\x00", 6) + QByteArray("\x00\x01", 2);
    b += le32(0) + le32(0) + QByteArray("TRUEVISION-XFILE.\0", 18);
    return b;
}

/// A Photoshop header (26 bytes) and its three section lengths, all 0.
QByteArray psd()
{
    QByteArray b = QByteArray("8BPS") + QByteArray(22, '\0');
    be16(b, 4, 1);
    be16(b, 12, 3);
    be32(b, 14, 1);
    be32(b, 18, 2);
    be16(b, 22, 8);
    be16(b, 24, 3);
    return b + QByteArray(12, '\0') + QByteArray(2, '\0');
}

/// A run-length coded SGI header for 2 rows of 1 channel and its tables,
/// each row pointing to the two bytes behind the tables.
QByteArray sgi()
{
    QByteArray b(512, '\0');
    be16(b, 0, 474);
    b[2] = 1;
    b[3] = 1;
    be16(b, 4, 2);
    be16(b, 6, 1);
    be16(b, 8, 2);
    be16(b, 10, 1);
    QByteArray tabellen(16, '\0');
    be32(tabellen, 0, 528);
    be32(tabellen, 4, 528);
    be32(tabellen, 8, 2);
    be32(tabellen, 12, 2);
    return b + tabellen + QByteArray("\x81\x00", 2);
}

} // namespace

TEST(PictureLengths, RasterHeadersMustPointInsideTheFile)
{
    struct Raster {
        const char* was;
        const char* coder;
        std::function<QByteArray()> datei;
        QString meldung;
    };
    const Raster faelle[] = {
        {"TGA as made", "TGA", tga, {}},
        {"TGA colour map beyond the file", "TGA",
         [] {
             QByteArray b = tga();
             le16(b, 5, 256);
             return b;
         },
         QStringLiteral("Farbtabelle reicht über das Ende der Datei (18 + 768 > 52)")},
        {"TGA image id beyond the file", "TGA",
         [] {
             QByteArray b = tga();
             b[0] = char(200);
             return b;
         },
         QStringLiteral("Bildkennung reicht über das Ende der Datei (18 + 200 > 52)")},
        {"TGA without a colour map ignores its map fields",
         "TGA",
         [] {
             QByteArray b = tga();
             b[1] = 0;
             b[2] = 3;
             le16(b, 5, 0xFFFF);
             return b;
         },
         {}},
        {"TGA extension area beyond the footer", "TGA",
         [] {
             QByteArray b = tga();
             le32(b, b.size() - 26, 20);
             return b;
         },
         QStringLiteral("Erweiterungsbereich reicht über das Ende der Datei (20 + 495 > 26)")},
        {"TGA developer directory beyond the footer", "TGA",
         [] {
             QByteArray b = tga();
             le32(b, b.size() - 22, 0x7FFFFFFF);
             return b;
         },
         QStringLiteral("Entwicklerverzeichnis reicht über das Ende der Datei (2147483647 + 2 > 26)")},
        {"TGA header cut short", "TGA", [] { return tga().left(12); },
         QStringLiteral("Kopf unvollständig (12 < 18)")},
        {"PSD as made", "PSD", psd, {}},
        {"PSD colour mode data beyond the file", "PSD",
         [] {
             QByteArray b = psd();
             be32(b, 26, 1000);
             return b;
         },
         QStringLiteral("Farbmodusdaten reichen über das Ende der Datei (30 + 1000 > 40)")},
        {"PSD image resources beyond the file", "PSD",
         [] {
             QByteArray b = psd();
             be32(b, 30, 0xFFFFFFFF);
             return b;
         },
         QStringLiteral("Bildressourcen reichen über das Ende der Datei (34 + 4294967295 > 40)")},
        {"PSD layers beyond the file", "PSD",
         [] {
             QByteArray b = psd();
             be32(b, 34, 7);
             return b;
         },
         QStringLiteral("Ebenen und Masken reichen über das Ende der Datei (38 + 7 > 40)")},
        {"PSD without its section lengths", "PSD", [] { return psd().left(32); },
         QStringLiteral("Kopf unvollständig (32 < 34)")},
        {"large PSD counts its layers in 64 bits",
         "PSD",
         [] {
             QByteArray b = psd();
             be16(b, 4, 2);
             b.insert(34, QByteArray(4, '\0'));
             return b;
         },
         {}},
        {"large PSD layers beyond the file", "PSD",
         [] {
             QByteArray b = psd();
             be16(b, 4, 2);
             b.insert(34, QByteArray("\x00\x00\x00\x01", 4));
             return b;
         },
         QStringLiteral("Ebenen und Masken reichen über das Ende der Datei (42 + 4294967296 > 44)")},
        {"SGI as made", "SGI", sgi, {}},
        {"SGI row beyond the file", "SGI",
         [] {
             QByteArray b = sgi();
             be32(b, 512 + 12, 100);
             return b;
         },
         QStringLiteral("Bildzeile reicht über das Ende der Datei (528 + 100 > 530)")},
        {"SGI row starting beyond the file", "SGI",
         [] {
             QByteArray b = sgi();
             be32(b, 512, 0xFFFFFFF0);
             return b;
         },
         QStringLiteral("Bildzeile reicht über das Ende der Datei (4294967280 + 2 > 530)")},
        {"SGI tables beyond the file", "SGI",
         [] {
             QByteArray b = sgi();
             be16(b, 8, 3000);
             return b;
         },
         QStringLiteral("Lauflängentabelle reicht über das Ende der Datei (512 + 24000 > 530)")},
        {"SGI header cut short", "SGI", [] { return sgi().left(100); },
         QStringLiteral("Kopf unvollständig (100 < 512)")},
        {"PCX header cut short", "PCX", [] { return QByteArray("\x0A\x05\x01", 3) + QByteArray(97, '\0'); },
         QStringLiteral("Kopf unvollständig (100 < 128)")},
        {"CUT header cut short", "CUT", [] { return QByteArray(4, '\x01'); },
         QStringLiteral("Kopf unvollständig (4 < 6)")},
    };
    for (const Raster& f : faelle) {
        SCOPED_TRACE(f.was);
        QString fehler;
        EXPECT_EQ(platform::detail::checkRasterHeader(f.datei(), f.coder, fehler), f.meldung.isEmpty());
        EXPECT_EQ(fehler.toStdString(), f.meldung.toStdString());
    }
    // Placed as pictures, the checks come before the raster library (or
    // Qt's reader for a TGA) with the format's name in front.
    QTemporaryDir dir;
    struct Geladen {
        const char* name;
        QByteArray inhalt;
        QString meldung;
    };
    QByteArray tgaLuege = tga();
    le16(tgaLuege, 5, 256);
    QByteArray psdLuege = psd();
    be32(psdLuege, 26, 1000);
    const Geladen geladen[] = {
        {"bild.tga", tgaLuege,
         QStringLiteral("Truevision (TGA): Farbtabelle reicht über das Ende der Datei (18 + 768 > 52)")},
        {"bild.psd", psdLuege,
         QStringLiteral("Photoshop (PSD): Farbmodusdaten reichen über das Ende der Datei (30 + 1000 > 40)")},
        {"bild.pcx", QByteArray(100, '\0'), QStringLiteral("PCX: Kopf unvollständig (100 < 128)")},
        {"bild.cut", QByteArray(4, '\x01'), QStringLiteral("Dr. Halo (CUT): Kopf unvollständig (4 < 6)")},
    };
    for (const Geladen& g : geladen) {
        SCOPED_TRACE(g.name);
        const platform::PictureLoad r =
            platform::loadRasterPicture(schreiben(dir, QString::fromLatin1(g.name), g.inhalt));
        EXPECT_TRUE(r.picture.isNull());
        EXPECT_EQ(r.error.toStdString(), g.meldung.toStdString());
    }
}
