// Pictures in the formats Qt's readers lack: PCX, PSD, SGI, PCD and CUT
// (through the raster library), WMF (played as a vector drawing) and EPS/PS
// (rendered by ghostscript). Each picture is made in the test, left half red
// and right half blue (CUT with its palette file), placed on the sheet and probed on the screen canvas
// and in a PDF print; a damaged file of each format is refused with the
// picture dialog's message and adds nothing to the sheet.
#include "ausgabetest.h"
#include "bildtest.h"
#include "kerneltest.h"

#include "base/dateihaken.h"
#include "base/fenster.h"
#include "dialogs/diajobu.h"
#include "graphics/bittmap.h"
#include "graphics/drucken.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/templatedialog.h"
#include "platform/picture.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <functional>

using kerneltest::KernelTest;

namespace
{

/// A little-endian byte string of 16-bit words.
QByteArray worte(std::initializer_list<int> w)
{
    QByteArray b;
    for (const int x : w) {
        b.append(char(x & 0xFF));
        b.append(char((x >> 8) & 0xFF));
    }
    return b;
}

/// A placeable Windows metafile of 400 x 200 pixels: the left half a red
/// rectangle, the right half a blue one, no outline.
QByteArray wmfdatei()
{
    QByteArray datensaetze;
    const auto satz = [&datensaetze](int funktion, std::initializer_list<int> parameter) {
        const int laenge = 3 + int(parameter.size());
        datensaetze += worte({laenge & 0xFFFF, laenge >> 16, funktion});
        datensaetze += worte(parameter);
    };
    satz(0x020B, {0, 0});     // SetWindowOrg
    satz(0x020C, {200, 400}); // SetWindowExt
    satz(0x02FA, {5, 0, 0, 0, 0}); // CreatePenIndirect: no pen
    satz(0x012D, {0});        // SelectObject
    satz(0x02FC, {0, 0x00FF, 0x0000, 0}); // CreateBrushIndirect: solid red
    satz(0x012D, {1});
    satz(0x041B, {200, 200, 0, 0});       // Rectangle bottom, right, top, left
    satz(0x01F0, {1});                    // DeleteObject
    satz(0x02FC, {0, 0x0000, 0x00FF, 0}); // solid blue
    satz(0x012D, {1});
    satz(0x041B, {200, 400, 0, 200});
    satz(0x0000, {}); // end
    const int gesamt = (18 + datensaetze.size()) / 2;
    const QByteArray kopf = worte({1, 9, 0x0300, gesamt & 0xFFFF, gesamt >> 16, 2, 8, 0, 0});
    QByteArray platzierbar = worte({0xCDD7, 0x9AC6, 0, 0, 0, 400, 200, 96, 0, 0});
    int pruefsumme = 0;
    for (int i = 0; i < 10; ++i)
        pruefsumme ^= qFromLittleEndian<quint16>(platzierbar.constData() + 2 * i);
    platzierbar += worte({pruefsumme});
    return platzierbar + kopf + datensaetze;
}

/// A Dr. Halo CUT picture of 40 x 20 pixels, run-length coded: index 1
/// on the left, 2 on the right.
QByteArray cutdatei()
{
    QByteArray b = worte({40, 20, 0});
    for (int y = 0; y < 20; ++y) {
        const QByteArray zeile("\x94\x01\x94\x02\x00", 5); // 20 x 1, 20 x 2, end of row
        b += worte({int(zeile.size())});
        b += zeile;
    }
    return b;
}

/// Its palette file: "AH", version, size, file type, subtype, board,
/// graphics mode, highest index 2, colour ranges 255, a 20-byte name, then
/// the colours of indices 0..2 as 16-bit red, green, blue: black, red, blue.
QByteArray cutpalette()
{
    QByteArray b("AH", 2);
    b += worte({0, 0});
    b += QByteArray(2, '\0');
    b += worte({0, 0, 2, 255, 255, 255});
    b += QByteArray(20, '\0');
    b += worte({0, 0, 0, 255, 0, 0, 0, 0, 255});
    return b;
}

const char kEps[] = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 100 100 140 120\n%%EndComments\n"
                    "1 0 0 setrgbcolor 100 100 20 20 rectfill\n0 0 1 setrgbcolor 120 100 20 20 rectfill\n"
                    "showpage\n%%EOF\n";
const char kPs[] = "%!PS\n1 0 0 setrgbcolor 0 0 297.5 842 rectfill\n"
                   "0 0 1 setrgbcolor 297.5 0 297.5 842 rectfill\nshowpage\n";

bool rot(quint32 c) { return (c >> 16) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60; }
bool blau(quint32 c) { return (c >> 16) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) > 180; }

/// One format of the test: how its picture is made (by ImageMagick's
/// convert, skipped with a message when that is missing, or written here),
/// its proportions and the colours of its left and right half.
struct Format {
    const char* endung;
    bool mitconvert;
    int breite, hoehe; ///< proportions
    bool (*links)(quint32);
    bool (*rechts)(quint32);
};
const Format kFormate[] = {
    {"pcx", true, 2, 1, rot, blau},   {"psd", true, 2, 1, rot, blau},       {"sgi", true, 2, 1, rot, blau},
    {"pcd", true, 3, 2, rot, blau},   {"cut", false, 2, 1, rot, blau},  {"wmf", false, 2, 1, rot, blau},
    {"eps", false, 2, 1, rot, blau},  {"ps", false, 595, 842, rot, blau},
};

/// Makes the picture of format f in `ordner`; empty when its tool is missing.
QString bildmachen(const Format& f, const QString& ordner)
{
    const QString pfad = ordner + QStringLiteral("/bild.") + QLatin1String(f.endung);
    const QString e = QLatin1String(f.endung);
    if (f.mitconvert) {
        // Photo-CD pictures are 768 x 512 pixels; the others 40 x 20.
        const QString halb = e == QLatin1String("pcd") ? QStringLiteral("384x512") : QStringLiteral("20x20");
        const auto aus = ausgabetest::werkzeug(
            QStringLiteral("convert"), {QStringLiteral("-size"), halb, QStringLiteral("xc:red"), QStringLiteral("-size"),
                                        halb, QStringLiteral("xc:blue"), QStringLiteral("+append"), pfad});
        return aus && QFile::exists(pfad) ? pfad : QString();
    }
    QFile d(pfad);
    EXPECT_TRUE(d.open(QIODevice::WriteOnly));
    if (e == QLatin1String("cut")) {
        d.write(cutdatei());
        QFile p(ordner + QStringLiteral("/bild.pal"));
        EXPECT_TRUE(p.open(QIODevice::WriteOnly));
        p.write(cutpalette());
    } else if (e == QLatin1String("wmf"))
        d.write(wmfdatei());
    else if (e == QLatin1String("eps"))
        d.write(kEps);
    else
        d.write(kPs);
    return pfad;
}

/// The same file damaged: its header cut after 10 bytes, then garbage.
QString kaputtmachen(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray b = f.readAll().left(10);
    if (pfad.endsWith(QLatin1String("ps")))
        b = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 40 20\n/x undefiniert 7 div\n";
    b += QByteArray(6, '\xFF');
    const QString kaputt = QString(pfad).insert(pfad.lastIndexOf(QLatin1Char('.')), QLatin1String("_kaputt"));
    QFile k(kaputt);
    EXPECT_TRUE(k.open(QIODevice::WriteOnly));
    k.write(b);
    return kaputt;
}

class Bildformate : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        ordner = QDir::cleanPath(platform::newTestFolder());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        setPictureFormatSource({});
        druckerdevnames().reset();
        KernelTest::TearDown();
    }
    QString ordner;
};

} // namespace

TEST_F(Bildformate, EachFormatIsPlacedOnTheScreenAndPrinted)
{
    for (const Format& f : kFormate) {
        SCOPED_TRACE(f.endung);
        const QString pfad = bildmachen(f, ordner);
        if (pfad.isEmpty()) {
            std::cout << "[ SKIPPED  ] " << f.endung << ": ImageMagick's convert is not installed\n";
            continue;
        }
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(pfad, 1, 100)) << b.getfehler().toStdString();
        EXPECT_EQ(b.getbild().kind(),
                  QLatin1String(f.endung) == QLatin1String("wmf") ? platform::PictureKind::Metafile
                                                                  : platform::PictureKind::Raster);
        // The proportions, give or take a pixel of rounding.
        EXPECT_NEAR(double(b.getbild().width()) / b.getbild().height(), double(f.breite) / f.hoehe,
                    2.0 / b.getbild().height());
        bildplatzieren(b);

        // On the screen: red on the left, blue on the right, white around.
        ausgabedc = nullptr;
        painter.reset();
        screenStart();
        bildraum();
        b.paint(1);
        EXPECT_TRUE(f.links(canvas.pixel(72, 135))) << std::hex << canvas.pixel(72, 135);
        EXPECT_TRUE(f.rechts(canvas.pixel(108, 135))) << std::hex << canvas.pixel(108, 135);
        EXPECT_EQ(canvas.pixel(56, 135), 0xFFFFFFu);
        EXPECT_EQ(canvas.pixel(90, 154), 0xFFFFFFu);
        ausgabedc = nullptr;
        painter.reset();

        // In a PDF print: the sheet 110 x 80 mm, one user unit a millimetre,
        // its upper edge on the upper edge of the printable area (A4 with
        // 5 mm borders: 5 mm from the top of the page), its left edge 5 mm
        // from the page's; the picture lies 10..30 mm right of the sheet's
        // left edge and 30..40 mm below its top.
        const QString pdf = ordner + QStringLiteral("/druck_") + QLatin1String(f.endung) + QStringLiteral(".pdf");
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.resolution = 300;
        druckerdevnames() = s;
        druckzoom = 1.0;
        dateidialogaktiv = false;
        ausgabetest::antworten([](platform::TemplateDialog& w) { ausgabetest::klicken(w, QStringLiteral("&OK        ")); });
        int geraet = 0;
        const Ausgabeergebnis e = druckegraphik(
            [&b](const QString& name, bool fett) {
                grinit(name, ausgabegeraet, fett, 297, 80.0 / 297);
                pspace(0, 110.0 / 80, 0, 1);
                map(0, 110, 0, 80);
                b.paint(1);
                grende();
            },
            geraet, QString(), 110, 80, QStringLiteral("test.kzq"), true);
        ASSERT_EQ(e, Ausgabeergebnis::Fertig);
        druckerdevnames().reset();
        constexpr int dpi = 100;
        platform::Canvas seite;
        if (!ausgabetest::pdfseite(seite, pdf, 1, dpi, ordner)) {
            std::cout << "[ SKIPPED  ] PDF probe of " << f.endung << ": pdftoppm is not installed\n";
            continue;
        }
        // The 80 mm high sheet hangs from the printable area's top edge.
        const double oben = 5;
        EXPECT_TRUE(f.links(ausgabetest::pixelmm(seite, 5 + 13, oben + 35, dpi)))
            << std::hex << ausgabetest::pixelmm(seite, 5 + 13, oben + 35, dpi);
        EXPECT_TRUE(f.rechts(ausgabetest::pixelmm(seite, 5 + 27, oben + 35, dpi)))
            << std::hex << ausgabetest::pixelmm(seite, 5 + 27, oben + 35, dpi);
        EXPECT_EQ(ausgabetest::pixelmm(seite, 5 + 5, oben + 35, dpi), 0xFFFFFFu);
        EXPECT_EQ(ausgabetest::pixelmm(seite, 5 + 20, oben + 25, dpi), 0xFFFFFFu);
    }
}

// A damaged file of each format is refused with "hat kein gültiges
// Grafikformat !" and the format's reason; the picture stays unloaded, so
// the sheet gets nothing.
TEST_F(Bildformate, DamagedFilesAreRefusedWithTheDialogsMessage)
{
    for (const Format& f : kFormate) {
        SCOPED_TRACE(f.endung);
        const QString gut = bildmachen(f, ordner);
        if (gut.isEmpty()) {
            std::cout << "[ SKIPPED  ] " << f.endung << ": ImageMagick's convert is not installed\n";
            continue;
        }
        const QString kaputt = kaputtmachen(gut);
        tbittmap b(QStringLiteral("x"));
        platform::queueResponder([kaputt](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {kaputt};
            return 1;
        });
        QString meldung;
        platform::queueResponder([&meldung](platform::ModalRequest& r) {
            meldung = r.title + QLatin1Char(':') + r.text;
            return 1;
        });
        qint32 hinvor = 0;
        EXPECT_FALSE(b.positioniere(hinvor, 1));
        EXPECT_FALSE(b.geladen());
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler:") + kaputt)) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QStringLiteral("hat kein gültiges Grafikformat !"))) << meldung.toStdString();
    }
}

namespace
{

/// The picture of the TGA tests, 4 x 2 pixels as 0xRRGGBB, top row first.
constexpr quint32 kTgaBild[2][4] = {{0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF},
                                    {0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF}};
/// The palette of the colour-mapped kinds: the four colours of the picture.
constexpr quint32 kTgaPalette[4] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF};

/// One kind of Truevision file: its image type (1 colour-mapped, 2 true
/// colour, 3 grey; +8 run-length coded), bits a pixel, the footer of the
/// newer files, the origin at the top (else at the bottom) and an image id.
struct TgaArt {
    const char* name;
    int typ;
    int tiefe;
    bool fusszeile;
    bool obenlinks;
    bool kennung;
};

/// The grey value a grey TGA stores for a colour of the picture.
quint8 grau(quint32 rgb)
{
    return rgb == 0xFF0000 ? 0x00 : rgb == 0x0000FF ? 0xFF : rgb == 0x00FF00 ? 0x80 : 0x40;
}

/// A TGA of `breite` x `hoehe` pixels whose colour at (x, y) (y from the top)
/// is `farbe`(x, y); each row is two runs, the first written as a run
/// packet and the second as a raw packet when the file is run-length coded.
QByteArray tgadatei(const TgaArt& a, int breite, int hoehe, const std::function<quint32(int, int)>& farbe)
{
    const int art = a.typ & 7;
    QByteArray b;
    const QByteArray kennung = a.kennung ? QByteArray("quor") : QByteArray();
    b.append(char(kennung.size()));
    b.append(char(art == 1 ? 1 : 0));
    b.append(char(a.typ));
    b += worte({0, art == 1 ? 4 : 0});
    b.append(char(art == 1 ? 24 : 0));
    b += worte({0, 0, breite, hoehe});
    b.append(char(a.tiefe));
    b.append(char((a.tiefe == 32 ? 8 : 0) | (a.obenlinks ? 0x20 : 0)));
    b += kennung;
    if (art == 1)
        for (const quint32 f : kTgaPalette) {
            b.append(char(f & 0xFF));
            b.append(char((f >> 8) & 0xFF));
            b.append(char(f >> 16));
        }
    const auto pixel = [&](quint32 f) {
        QByteArray p;
        if (art == 1) {
            p.append(
                char(std::find(std::begin(kTgaPalette), std::end(kTgaPalette), f) - std::begin(kTgaPalette)));
        } else if (art == 3) {
            p.append(char(grau(f)));
        } else {
            p.append(char(f & 0xFF));
            p.append(char((f >> 8) & 0xFF));
            p.append(char(f >> 16));
            if (a.tiefe == 32)
                p.append(char(0xFF));
        }
        return p;
    };
    for (int r = 0; r < hoehe; ++r) {
        const int y = a.obenlinks ? r : hoehe - 1 - r;
        const int halb = breite / 2;
        if (a.typ & 8) {
            b.append(char(0x80 | (halb - 1)));
            b += pixel(farbe(0, y));
            b.append(char(breite - halb - 1));
            for (int x = halb; x < breite; ++x)
                b += pixel(farbe(x, y));
        } else {
            for (int x = 0; x < breite; ++x)
                b += pixel(farbe(x, y));
        }
    }
    if (a.fusszeile)
        b += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 17) + QByteArray(1, '\0');
    return b;
}

/// A file of the test folder with the given bytes.
QString schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return pfad;
}

} // namespace

// Every .tga was refused: the reader went by the content, and a TGA has no
// signature (Qt took some for cursors). The TGA reader is chosen by the
// extension now, and the kinds Qt's reader lacks (colour-mapped, run-length
// coded, without footer) go to the raster library. Each kind is read with
// its pixels in place.
TEST_F(Bildformate, EveryKindOfTruevisionFileIsRead)
{
    const TgaArt arten[] = {
        {"true colour, 24 bits", 2, 24, true, false, false},
        {"true colour without footer", 2, 24, false, false, false},
        {"true colour, 32 bits, top-left origin, image id", 2, 32, true, true, true},
        {"true colour, run-length coded", 10, 24, true, false, false},
        {"true colour, run-length coded, without footer", 10, 24, false, true, false},
        {"colour-mapped", 1, 8, true, false, false},
        {"colour-mapped, run-length coded, without footer", 9, 8, false, false, true},
        {"grey", 3, 8, true, false, false},
        {"grey, run-length coded, top-left origin, without footer", 11, 8, false, true, false},
    };
    int n = 0;
    for (const TgaArt& a : arten) {
        SCOPED_TRACE(a.name);
        const QString pfad = schreiben(ordner + QStringLiteral("/bild%1.tga").arg(++n),
                                       tgadatei(a, 4, 2, [](int x, int y) { return kTgaBild[y][x]; }));
        tbittmap b(QStringLiteral("x"));
        ASSERT_TRUE(b.ladedatei(pfad, 1, 100)) << b.getfehler().toStdString();
        EXPECT_EQ(b.getbild().kind(), platform::PictureKind::Raster);
        ASSERT_EQ(b.geturbreite(), 4);
        ASSERT_EQ(b.geturhoehe(), 2);
        QStringList gelesen, erwartet; // the rows from the top, each from the left
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const quint32 f = kTgaBild[y][x];
                gelesen << QString::number(b.getbild().pixel(x, y), 16);
                erwartet << QString::number((a.typ & 7) == 3 ? grau(f) * 0x010101u : f, 16);
            }
        EXPECT_EQ(gelesen.join(QLatin1Char(' ')).toStdString(),
                  erwartet.join(QLatin1Char(' ')).toStdString());
    }

    // A TGA under another name is known by its footer; without one, and a
    // damaged TGA, are refused with a reason.
    const TgaArt standard = arten[0];
    const QByteArray gut = tgadatei(standard, 4, 2, [](int x, int y) { return kTgaBild[y][x]; });
    tbittmap b(QStringLiteral("x"));
    EXPECT_TRUE(b.ladedatei(schreiben(ordner + QStringLiteral("/tga_mit_fuss.bild"), gut), 1, 100))
        << b.getfehler().toStdString();
    EXPECT_EQ(b.getbild().pixel(3, 1), 0xFFFFFFu);
    EXPECT_FALSE(b.ladedatei(schreiben(ordner + QStringLiteral("/abgeschnitten.tga"), gut.left(30)), 1, 100));
    EXPECT_FALSE(b.getfehler().isEmpty());
    EXPECT_FALSE(b.geladen());

    // A header that promises far more pixels than the file holds (2049 x
    // 8442 of 3 bytes, 24 bytes there), with the footer in place: refused
    // with a reason, not a picture made up of what was never in the file
    // (Qt's reader went on reading past the end for every promised pixel).
    QByteArray gross = gut;
    gross[12] = char(0x01);
    gross[13] = char(0x08);
    gross[14] = char(0xFA);
    gross[15] = char(0x20);
    tbittmap c(QStringLiteral("x"));
    EXPECT_FALSE(c.ladedatei(schreiben(ordner + QStringLiteral("/zu_wenig_pixel.tga"), gross), 1, 100));
    EXPECT_FALSE(c.getfehler().isEmpty());
    EXPECT_FALSE(c.geladen());
}

namespace
{

bool schwarz(quint32 c) { return (c >> 16) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60; }
bool weiss(quint32 c) { return (c >> 16) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200; }

/// How the sweep gets a sample of an extension: ImageMagick's convert with
/// its coder for the format (black and white halves for the bilevel and grey
/// ones), a picture written here, a file of the test data, or none: the
/// format is refused with a message naming it.
struct Muster {
    const char* endungen; ///< the extensions, separated by blanks
    const char* convert;  ///< convert's coder and options ("" when written here)
    const char* datei;    ///< file of the test data, or the kind written here ("tga", "wmf", "eps", "cut")
    bool (*links)(quint32);
    bool (*rechts)(quint32);
    const char* abgelehnt; ///< part of the refusal's reason, or null
};
const Muster kMuster[] = {
    {"jpg jpeg jfif jpe", "jpeg:", "", rot, blau, nullptr},
    {"bmp dib", "bmp:", "", rot, blau, nullptr},
    {"rle", "-type Palette -compress RLE bmp3:", "", rot, blau, nullptr},
    {"tif tiff", "tiff:", "", rot, blau, nullptr},
    {"fax", "-monochrome -compress Fax tiff:", "", schwarz, weiss, nullptr},
    {"wmf", "", "wmf", rot, blau, nullptr},
    {"emf", "", "rot.emf", rot, rot, nullptr},
    {"pcx pcc scr", "pcx:", "", rot, blau, nullptr},
    {"psp", "", "", nullptr, nullptr, "Paint Shop Pro"},
    {"pdd psd", "psd:", "", rot, blau, nullptr},
    {"tga icb vda vst win", "", "tga", rot, blau, nullptr},
    {"eps", "", "eps", rot, blau, nullptr},
    {"cut", "", "cut", rot, blau, nullptr},
    {"cel pic", "", "", nullptr, nullptr, "Autodesk"},
    {"rla rpf", "", "", nullptr, nullptr, "Wavefront"},
    {"pbm pgm", "", "", schwarz, weiss, nullptr},
    {"ppm png", "", "", rot, blau, nullptr},
    {"bw", "-colorspace Gray -depth 8 -type Grayscale sgi:", "", schwarz, weiss, nullptr},
    {"rgb rgba sgi", "sgi:", "", rot, blau, nullptr},
    {"pcd", "pcd:", "", rot, blau, nullptr},
    {"pdf", "", "eine_seite.pdf", rot, rot, nullptr},
};

const Muster* musterfuer(const QString& endung)
{
    for (const Muster& m : kMuster)
        if (QString::fromLatin1(m.endungen).split(QLatin1Char(' ')).contains(endung))
            return &m;
    return nullptr;
}

bool schwarzweiss(const Muster& m) { return m.links == schwarz; }

/// Makes the sample of `endung` in `ordner`; empty when convert is missing.
QString mustermachen(const Muster& m, const QString& endung, const QString& ordner)
{
    const QString pfad = ordner + QStringLiteral("/muster.") + endung;
    const QString art = QLatin1String(m.datei);
    if (art == QLatin1String("tga"))
        return schreiben(pfad, tgadatei({"", 2, 24, false, false, false}, 40, 20,
                                        [](int x, int) { return x < 20 ? 0xFF0000u : 0x0000FFu; }));
    if (art == QLatin1String("wmf"))
        return schreiben(pfad, wmfdatei());
    if (art == QLatin1String("eps"))
        return schreiben(pfad, kEps);
    if (art == QLatin1String("cut")) {
        schreiben(ordner + QStringLiteral("/muster.pal"), cutpalette());
        return schreiben(pfad, cutdatei());
    }
    if (!art.isEmpty())
        return QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/") + art;
    if (m.abgelehnt)
        return schreiben(pfad, QByteArray(64, '\x11'));
    // Photo-CD pictures are 768 x 512 pixels; the others 40 x 20.
    const QString halb = endung == QLatin1String("pcd") ? QStringLiteral("384x512") : QStringLiteral("20x20");
    const bool sw = schwarzweiss(m);
    QStringList argumente = {
        QStringLiteral("-size"),  halb, sw ? QStringLiteral("xc:black") : QStringLiteral("xc:red"),
        QStringLiteral("-size"),  halb, sw ? QStringLiteral("xc:white") : QStringLiteral("xc:blue"),
        QStringLiteral("+append")};
    QString coder = QLatin1String(m.convert);
    if (coder.isEmpty())
        coder = endung + QLatin1Char(':');
    QStringList teile = coder.split(QLatin1Char(' '));
    const QString ziel = teile.takeLast();
    argumente += teile;
    argumente << ziel + pfad;
    const auto aus = ausgabetest::werkzeug(QStringLiteral("convert"), argumente);
    if (!aus)
        return QString();
    EXPECT_TRUE(QFile::exists(pfad)) << aus->toStdString();
    return pfad;
}

} // namespace

// Every extension the picture dialog offers has a sample that the dialog
// places with its colours, or is one of the formats the program refuses with
// a message naming it. An extension the dialog offers without a sample here
// fails the test.
TEST_F(Bildformate, EveryFormatThePictureDialogOffersLoadsOrIsRefusedByName)
{
    setPictureFormatSource([] { return PictureFormats{true, false}; }); // as the program offers them
    QStringList endungen;
    {
        tbittmap b(QStringLiteral("x"));
        platform::queueResponder([&endungen](platform::ModalRequest& r) {
            const auto& filter = static_cast<platform::FileDialogRequest*>(r.object)->filters;
            for (const platform::FileFilter& f : filter)
                for (const QString& muster : f.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    if (!endungen.contains(muster.mid(2).toLower()))
                        endungen << muster.mid(2).toLower();
            return 0;
        });
        qint32 hinvor = 0;
        EXPECT_FALSE(b.positioniere(hinvor, 1));
    }
    ASSERT_TRUE(endungen.contains(QStringLiteral("tga"))) << endungen.join(QLatin1Char(' ')).toStdString();
    for (const QString& endung : std::as_const(endungen)) {
        SCOPED_TRACE(endung.toStdString());
        const Muster* m = musterfuer(endung);
        ASSERT_NE(m, nullptr) << "no sample for an extension the dialog offers";
        const QString pfad = mustermachen(*m, endung, ordner);
        if (pfad.isEmpty()) {
            std::cout << "[ SKIPPED  ] " << endung.toStdString()
                      << ": ImageMagick's convert is not installed\n";
            continue;
        }
        tbittmap b(QStringLiteral("x"));
        platform::queueResponder([pfad](platform::ModalRequest& r) {
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {pfad};
            return 1;
        });
        QString meldung;
        platform::queueResponder([&meldung](platform::ModalRequest& r) {
            if (r.title.startsWith(QStringLiteral("Grafik"))) {
                for (int k = 1; k <= mydiajobu->getanza(); ++k)
                    if (mydiajobu->control(k).stri == QStringLiteral("&OK      "))
                        static_cast<platform::TemplateDialog*>(r.object)->click(100 + k);
                return 0;
            }
            meldung = r.text;
            return 1;
        });
        qint32 hinvor = 0;
        const bool platziert = b.positioniere(hinvor, 1);
        if (m->abgelehnt) {
            EXPECT_FALSE(platziert);
            EXPECT_TRUE(meldung.contains(QString::fromLatin1(m->abgelehnt))) << meldung.toStdString();
            continue;
        }
        const platform::Picture& bild = b.getbild();
        if (!platziert || bild.isNull()) {
            ADD_FAILURE() << "not placed: " << meldung.toStdString();
            continue;
        }
        if (bild.kind() == platform::PictureKind::Metafile) {
            platform::Canvas c;
            c.resize(40, 20);
            {
                platform::Painter p(c);
                p.drawPicture(bild, 0, 0, 40, 20, false, true);
            }
            EXPECT_TRUE(m->links(c.pixel(10, 10))) << std::hex << c.pixel(10, 10);
            EXPECT_TRUE(m->rechts(c.pixel(30, 10))) << std::hex << c.pixel(30, 10);
            continue;
        }
        const int w = bild.width(), h = bild.height();
        EXPECT_TRUE(m->links(bild.pixel(w / 4, h / 2))) << std::hex << bild.pixel(w / 4, h / 2);
        EXPECT_TRUE(m->rechts(bild.pixel(3 * w / 4, h / 2))) << std::hex << bild.pixel(3 * w / 4, h / 2);
    }
}

// A Windows metafile whose header announces a record larger than the file
// is refused before libwmf takes a buffer of that size (under the
// sanitizers such a file of 64 bytes took 10 seconds).
TEST_F(Bildformate, MetafileAnnouncingARecordLargerThanTheFileIsRefused)
{
    for (const quint32 groesste : {8u, 0x2A000008u, 0xFFFFFFFFu}) {
        QByteArray d = wmfdatei();
        qToLittleEndian<quint32>(groesste, d.data() + 22 + 12);
        const QString name = ordner + QStringLiteral("/gross.wmf");
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(d);
        f.close();
        const platform::PictureLoad r = platform::loadMetafilePicture(name);
        EXPECT_EQ(r.picture.isNull(), groesste != 8u) << groesste;
        if (groesste != 8u) {
            EXPECT_FALSE(r.error.isEmpty()) << groesste;
        }
    }
}

// An EMF whose header announces more bytes (188) than the file holds (130)
// reached the metafile player, which read past its buffer. The picture
// dialog now refuses it with its message and the reason, and the picture
// stays unloaded.
TEST_F(Bildformate, AnEmfWhoseHeaderIsLongerThanTheFileIsRefusedByThePictureDialog)
{
    const QString datei =
        QStringLiteral(QUOR_SOURCE_DIR "/tests/fuzz/regressions/bilder/emf-header-longer-than-file.emf");
    tbittmap b(QStringLiteral("x"));
    platform::queueResponder([datei](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {datei};
        return 1;
    });
    QString meldung;
    platform::queueResponder([&meldung](platform::ModalRequest& r) {
        meldung = r.title + QLatin1Char(':') + r.text;
        return 1;
    });
    qint32 hinvor = 0;
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_FALSE(b.geladen());
    EXPECT_EQ(meldung.toStdString(),
              (QStringLiteral("Fehler:") + datei +
               QStringLiteral("\nhat kein gültiges Grafikformat !\nkeine gültige EMF-Datei: Kopf nennt mehr Bytes, "
                              "als die Datei hat (188 > 130)"))
                  .toStdString());
}
