// Metafile output: the view drawn into an .emf file (its header checked by
// our own reader and its records listed by printemf) and onto the clipboard
// as EMF with a PNG of the same size beside it.
#include "ausgabetest.h"

#include "base/fenster.h"
#include "graphics/bittmap.h"
#include "graphics/kerneltext.h"
#include "graphics/metadatei.h"
#include "graphics/schraff.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "platform/testsupport.h"
#include "tests/support/metadateiabspielen.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QtEndian>

#include <functional>

using namespace ausgabetest;

namespace
{

class Metadatei : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        kernelstartwerte();
        platform::setScreenMetrics(platform::ScreenMetrics{}); // 1920 x 1080 pixels, 508 x 286 mm
        clientlinks = 0;
        clientoben = 0;
        clientbreite = 800;
        clienthoehe = 400;
        hori = 0;
        verti = 0;
        vergroesserung = 12768.0 / 400;
        ordner = QDir::cleanPath(platform::newTestFolder());
        platform::setClipboardWritesFailForTests(false);
        // Windows-font texts of the view become text records.
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
    }
    void TearDown() override
    {
        setzekerneltext(nullptr);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        platform::setClipboardWritesFailForTests(false);
        EXPECT_FALSE(metadateiausgabe);
        EXPECT_FALSE(dateidialogaktiv);
        EXPECT_EQ(ausgabedc, nullptr);
    }
    QString ordner;
};

/// A small view: a blue diagonal and a red rectangle.
void szene(const QString& name, bool fett)
{
    grinit(name, 0, fett, 297, 1);
    pspace(0.1, 1.9, 0.1, 0.9);
    cspace(0.1, 1.9, 0.1, 0.9);
    map(0, 100, 0, 50);
    setzestiftdirekt(0, 0, 255, 0.5f);
    positn(0, 0);
    join(100, 50);
    fuellerechteckrgb(255, 0, 0, 0, 10, 10, 40, 30);
    grende();
}

/// The same view with a Windows-font text.
void szenemittext(const QString& name, bool fett)
{
    szene(name, fett);
    setwindowsschriften(true);
    ctrmag(40);
    positn(60, 20);
    typecsdirekt(QStringLiteral("Äb"));
    setwindowsschriften(false);
}

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

/// The record types of an EMF in order; empty when the structure is broken.
std::vector<quint32> satzarten(const QByteArray& emf)
{
    std::vector<quint32> arten;
    int at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 art = u32(emf, at), groesse = u32(emf, at + 4);
        if (groesse < 8 || groesse % 4 != 0 || at + int(groesse) > emf.size())
            return {};
        arten.push_back(art);
        at += int(groesse);
    }
    return at == emf.size() ? arten : std::vector<quint32>{};
}

} // namespace

TEST_F(Metadatei, FileHoldsTheViewAsAValidEmf)
{
    const QString datei = ordner + QStringLiteral("/bild.emf");
    bool ok = false;
    metadateiausgeben(szene, datei, MetadateiDatei, ok);
    ASSERT_TRUE(ok);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();

    // Header: the bounds are the client area, the frame its size on the
    // screen in 1/100 mm, the reference device the screen, the description "VRD".
    ASSERT_GE(emf.size(), 108);
    EXPECT_EQ(u32(emf, 0), 1u);
    EXPECT_EQ(u32(emf, 40), 0x464D4520u) << "signature \" EMF\"";
    EXPECT_EQ(u32(emf, 48), quint32(emf.size())) << "nBytes";
    EXPECT_EQ(i32(emf, 8), 0);
    EXPECT_EQ(i32(emf, 16), 799);
    EXPECT_EQ(i32(emf, 20), 399);
    EXPECT_EQ(i32(emf, 32), 800 * 508 * 100 / 1920);
    EXPECT_EQ(i32(emf, 36), 400 * 286 * 100 / 1080);
    EXPECT_EQ(i32(emf, 72), 1920);
    EXPECT_EQ(i32(emf, 76), 1080);
    EXPECT_EQ(i32(emf, 80), 508);
    EXPECT_EQ(i32(emf, 84), 286);
    const quint32 ndesc = u32(emf, 60), offdesc = u32(emf, 64);
    ASSERT_GE(ndesc, 3u);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offdesc), 3),
              QStringLiteral("VRD"));

    const std::vector<quint32> arten = satzarten(emf);
    ASSERT_FALSE(arten.empty()) << "records are not 4-aligned or overrun the file";
    EXPECT_EQ(u32(emf, 52), quint32(arten.size())) << "nRecords";
    EXPECT_EQ(arten.back(), 14u) << "EOF last";
    auto hat = [&](quint32 art) { return std::find(arten.begin(), arten.end(), art) != arten.end(); };
    EXPECT_TRUE(hat(9)) << "SETWINDOWEXTEX";
    EXPECT_TRUE(hat(38)) << "CREATEPEN";
    EXPECT_TRUE(hat(39)) << "CREATEBRUSHINDIRECT";
    EXPECT_TRUE(hat(54)) << "LINETO";
    EXPECT_TRUE(hat(3)) << "POLYGON";

    const auto liste = werkzeug(QStringLiteral("printemf"), {datei});
    if (!liste)
        GTEST_SKIP() << "printemf is not installed";
    const QString text = QString::fromLatin1(*liste);
    for (const char* satz : {"*HEADER*", "*SETWINDOWEXTEX*", "*CREATEPEN*", "*MOVETOEX*", "*LINETO*",
                             "*CREATEBRUSHINDIRECT*", "*POLYGON*", "*EOF*"})
        EXPECT_TRUE(text.contains(QLatin1String(satz))) << satz << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("ERROR"), Qt::CaseInsensitive)) << text.toStdString();
    // LibreOffice and Inkscape would render it as well; they are not part of
    // the test machine's tools, so that check is left to a manual run.
}

TEST_F(Metadatei, WindowsFontTextsBecomeTextRecords)
{
    // Each character is one EXTTEXTOUTW at its baseline point, in UTF-16,
    // with its advance, after a font record that names the Windows face.
    const QString datei = ordner + QStringLiteral("/text.emf");
    bool ok = false;
    metadateiausgeben(szenemittext, datei, MetadateiDatei, ok);
    ASSERT_TRUE(ok);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();
    ASSERT_FALSE(satzarten(emf).empty());
    QString text, gesicht;
    int at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 art = u32(emf, at), groesse = u32(emf, at + 4);
        if (art == 82 && gesicht.isEmpty()) {
            gesicht = QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + at + 12 + 28));
            EXPECT_LT(i32(emf, at + 12), 0) << "lfHeight: the em height";
        }
        if (art == 84) {
            const quint32 n = u32(emf, at + 44), offstring = u32(emf, at + 48), offdx = u32(emf, at + 72);
            ASSERT_EQ(n, 1u);
            ASSERT_LE(offdx + 4 * n, groesse);
            text += QChar(qFromLittleEndian<quint16>(emf.constData() + at + offstring));
            EXPECT_GT(u32(emf, at + offdx), 0u) << "advance";
        }
        at += int(groesse);
    }
    EXPECT_EQ(text, QStringLiteral("Äb"));
    EXPECT_EQ(gesicht, QStringLiteral("Arial"));
}

TEST_F(Metadatei, AFontIsWrittenOnlyWhenItChanges)
{
    // Characters in the font selected last are written without a font
    // record of their own; a change of size or direction writes the new
    // font and deletes the old one.
    const auto schriftsaetze = [&](const std::function<void()>& texte) {
        const QString datei = ordner + QStringLiteral("/schriften.emf");
        bool ok = false;
        metadateiausgeben(
            [&](const QString& name, bool fett) {
                szene(name, fett);
                setwindowsschriften(true);
                texte();
                setwindowsschriften(false);
            },
            datei, MetadateiDatei, ok);
        EXPECT_TRUE(ok);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const std::vector<quint32> arten = satzarten(f.readAll());
        EXPECT_FALSE(arten.empty());
        struct Zahl {
            long schriften, texte;
        };
        return Zahl{std::count(arten.begin(), arten.end(), 82u), std::count(arten.begin(), arten.end(), 84u)};
    };
    const auto eine = schriftsaetze([] {
        ctrmag(40);
        positn(10, 20);
        typecsdirekt(QStringLiteral("Schluff"));
        positn(10, 30);
        typecsdirekt(QStringLiteral("Ton"));
    });
    EXPECT_EQ(eine.texte, 10);
    EXPECT_EQ(eine.schriften, 1);
    const auto drei = schriftsaetze([] {
        ctrmag(40);
        positn(10, 20);
        typecsdirekt(QStringLiteral("Kies"));
        ctrmag(60);
        typecsdirekt(QStringLiteral("Sand"));
        ctrori(90);
        typecsdirekt(QStringLiteral("Ton"));
        ctrori(0);
    });
    EXPECT_EQ(drei.texte, 11);
    EXPECT_EQ(drei.schriften, 3);
}

TEST_F(Metadatei, ClipboardGetsEmfAndPngOfTheSameSize)
{
    bool ok = false;
    metadateiausgeben(szene, QString(), MetadateiZwischenablage, ok);
    ASSERT_TRUE(ok);
    const QByteArray emf = platform::clipboardPictureEmf();
    ASSERT_FALSE(satzarten(emf).empty());
    // 800 x 400 pixels become a picture of 240 x 120 mm.
    EXPECT_EQ(i32(emf, 32), 24000);
    EXPECT_EQ(i32(emf, 36), 12000);
    int x = 0, y = 0;
    zwischenablageformat(800, 400, x, y);
    EXPECT_EQ(x, 24000);
    EXPECT_EQ(y, 12000);

    const QString pngdatei = ordner + QStringLiteral("/bild.png");
    QFile f(pngdatei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::clipboardPicturePng());
    f.close();
    platform::Canvas bild;
    ASSERT_TRUE(bild.load(pngdatei));
    EXPECT_EQ(bild.width(), 800);
    EXPECT_EQ(bild.height(), 400);
    // The red rectangle (user 10..40 x 10..30) lies at pixels 224..368 x 240..304.
    EXPECT_EQ(bild.pixel(300, 270), 0xff0000u);
    EXPECT_EQ(bild.pixel(700, 40), 0xffffffu);
}

TEST_F(Metadatei, FailuresAreReportedAndNotTakenAsDone)
{
    QStringList meldungen;
    platform::setClipboardWritesFailForTests(true);
    meldungerwarten(meldungen);
    bool ok = true;
    metadateiausgeben(szene, QString(), MetadateiZwischenablage, ok);
    EXPECT_FALSE(ok);

    meldungerwarten(meldungen);
    ok = true;
    metadateiausgeben(szene, ordner + QStringLiteral("/fehlt/bild.emf"), MetadateiDatei, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[0], QStringLiteral("Hinweis: Zwischenablage-Fehler !"));
    EXPECT_TRUE(meldungen[1].startsWith(QStringLiteral("Fehler: Fehler beim Schreiben von")))
        << meldungen[1].toStdString();
}

TEST_F(Metadatei, FileCutOffByAFullDiskIsReportedAndTheOldOneStays)
{
    // A disk that filled while the file was written gave ok and left the
    // cut-off file under its name. Now the failure is reported, the previous
    // file stays as it was and nothing is left beside it.
    const QString datei = ordner + QStringLiteral("/bild.emf");
    {
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    QStringList meldungen;
    meldungerwarten(meldungen);
    bool ok = true;
    {
        Dateigrenze grenze(64);
        ASSERT_TRUE(grenze.ok());
        metadateiausgeben(szene, datei, MetadateiDatei, ok);
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: Fehler beim Schreiben von")))
        << meldungen[0].toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    f.close();
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bild.emf")});

    // With room again the whole file replaces it.
    metadateiausgeben(szene, datei, MetadateiDatei, ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(satzarten(f.readAll()).empty());
}

namespace
{

/// A user point of the edge scenes below: pixels of the view as it stands
/// before it is moved (x right, y down from the window's top left).
struct Randabbildung {
    double x0 = 0, y0 = 0, sx = 1, sy = 1; // user units of pixel 0 and per pixel
    double x(double px) const { return x0 + px * sx; }
    double y(double py) const { return y0 + py * sy; }
};
Randabbildung g_rand;

/// The plot and character spaces reach well beyond the window on every
/// side: what the scenes leave out is what cannot reach the window, not
/// what lies beyond a space.
void randraum()
{
    pspace(-1, 3, -1, 2);
    cspace(-1, 3, -1, 2);
    map(0, 1000, 0, 1000);
}

/// Finds the user units of the window's pixels (hori = verti = 0).
void randabbildungmessen()
{
    grinit(QString(), 0, false, 297, 1);
    randraum();
    double a = 0, b = 1000;
    qint32 ax, ay, bx, by;
    ASSERT_TRUE(bildschirmpixel(geraetx(a), geraety(a), ax, ay));
    ASSERT_TRUE(bildschirmpixel(geraetx(b), geraety(b), bx, by));
    ASSERT_NE(ax, bx);
    ASSERT_NE(ay, by);
    g_rand.sx = 1000.0 / (bx - ax);
    g_rand.sy = 1000.0 / (by - ay);
    g_rand.x0 = -ax * g_rand.sx;
    g_rand.y0 = -ay * g_rand.sy;
}

/// An object that starts beyond the left or the top edge of the window
/// and reaches into it, drawn in a scene of its own.
struct Randobjekt {
    const char* name;
    std::function<void()> malen;
    bool breitstrich = false; ///< a stroke that reaches in only by its pen's width
};

void windowstext(double px, double py, double groesse, double richtung, const QString& t)
{
    setwindowsschriften(true);
    ctrmag(groesse);
    ctrori(richtung);
    positn(g_rand.x(px), g_rand.y(py));
    typecsdirekt(t);
    ctrori(0);
    setwindowsschriften(false);
}

QString g_randbild; // a small blue picture (PNG) for the picture case

const Randobjekt kRandobjekte[] = {
    {"a character whose cell starts left of the window",
     [] { windowstext(-6, 200, 120, 0, QStringLiteral("W")); }},
    {"a text whose cells start above the window",
     [] { windowstext(300, 10, 120, 0, QStringLiteral("Ton, Sand")); }},
    {"a text turned a quarter, from above the window",
     [] { windowstext(120, -30, 120, 270, QStringLiteral("Kies")); }},
    {"a stroke of a wide pen just above the window",
     [] {
         setzestiftdirekt(0, 0, 200, 12.0f);
         positn(g_rand.x(100), g_rand.y(-3));
         join(g_rand.x(400), g_rand.y(-3));
     },
     true},
    {"a stroke of a wide pen just left of the window",
     [] {
         setzestiftdirekt(200, 0, 0, 12.0f);
         positn(g_rand.x(-3), g_rand.y(50));
         join(g_rand.x(-3), g_rand.y(300));
     },
     true},
    {"a hatching of a polygon over the window's corner",
     [] {
         setzestiftdirekt(0, 120, 0, 1.0f);
         tschraff p;
         for (auto [px, py] : {std::pair{-60.0, -60.0}, {200.0, -60.0}, {200.0, 150.0}, {-60.0, 150.0}})
             p.add(g_rand.x(px), g_rand.y(py));
         p.schraffieren(30, 3, 0);
     }},
    {"a fill over the window's corner",
     [] { fuellerechteckrgb(240, 160, 0, 0, g_rand.x(-50), g_rand.y(120), g_rand.x(90), g_rand.y(-40)); }},
    {"a picture whose corner lies outside the window",
     [] {
         tbittmap b(QStringLiteral("x"));
         ASSERT_TRUE(b.ladedatei(g_randbild, 1, 100)) << b.getfehler().toStdString();
         b.putrx(g_rand.x(-20));
         b.putry(g_rand.y(-15));
         b.putrb(g_rand.x(60) - g_rand.x(-20));
         b.putrh(g_rand.y(-15) - g_rand.y(30));
         b.setzemitrahmen(NEIN);
         b.setzebitmaptransparent(NEIN);
         b.paint(1);
     }},
};

const Randobjekt* g_randobjekt = nullptr;

void randszene(const QString& name, bool fett)
{
    grinit(name, 0, fett, 297, 1);
    randraum();
    g_randobjekt->malen();
    grende();
}

/// The window's pixels as a device shows the scene: the screen's back
/// buffer, or the metafile written of it played back by the program's
/// player at its own size.
using Geraet = std::function<std::vector<quint32>(const QString& datei)>;

QByteArray g_letzteemf; // the metafile written last
QString g_bildname;     // the picture's name when QUOR_RANDBILDER=<folder> keeps them

std::vector<quint32> pixelvon(const platform::Canvas& c)
{
    if (const QString behalten = qEnvironmentVariable("QUOR_RANDBILDER"); !behalten.isEmpty())
        c.savePng(behalten + QLatin1Char('/') + g_bildname + QStringLiteral(".png"));
    return metadatei::pixel(c);
}

std::vector<quint32> bildschirmbild(const QString&)
{
    platform::Canvas c;
    c.resize(clientbreite, clienthoehe);
    c.clear(0xFFFFFF);
    {
        platform::Painter p(c);
        ausgabedc = &p;
        randszene(QString(), false);
        ausgabedc = nullptr;
    }
    return pixelvon(c);
}

std::vector<quint32> metadateibild(const QString& datei)
{
    bool ok = false;
    metadateiausgeben(randszene, datei, MetadateiDatei, ok);
    if (!ok)
        return {};
    if (const QString behalten = qEnvironmentVariable("QUOR_RANDBILDER"); !behalten.isEmpty())
        QFile::copy(datei, behalten + QLatin1Char('/') + g_bildname + QStringLiteral(".emf"));
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    g_letzteemf = f.readAll();
    platform::Canvas c;
    if (!metadatei::abspielen(datei, clientbreite, clienthoehe, c))
        return {};
    return pixelvon(c);
}

} // namespace

TEST_F(Metadatei, WhatReachesInFromBeyondTheWindowShowsOnEveryDevice)
{
    // Each object starts a little beyond the window's left or top edge and
    // reaches into it. Drawn with the window where it stands and again with
    // the window moved so that all of it lies inside, both pictures show the
    // same where they overlap: what reaches in is not left out. (A metafile
    // wrote a character only when its cell started inside its frame, and
    // cut strokes to the frame whatever their pen's width.)
    g_randbild = ordner + QStringLiteral("/blau.png");
    {
        platform::Canvas c;
        c.resize(16, 8);
        c.clear(0x3070B0);
        ASSERT_TRUE(c.savePng(g_randbild));
    }
    // Windows characters are drawn within the screen's size of the window.
    const int breitevorher = bildschirmbreite, hoehevorher = bildschirmhoehe;
    bildschirmbreite = 1920;
    bildschirmhoehe = 1080;
    randabbildungmessen();
    constexpr int kVersatz = 60;
    const std::pair<const char*, Geraet> geraete[] = {{"screen", bildschirmbild},
                                                      {"metafile", metadateibild}};
    for (const Randobjekt& o : kRandobjekte) {
        g_randobjekt = &o;
        for (const auto& [geraetname, geraet] : geraete) {
            SCOPED_TRACE(std::string(geraetname) + ": " + o.name);
            hori = 0;
            verti = 0;
            const QString stamm =
                QStringLiteral("%1-%2-").arg(int(&o - kRandobjekte)).arg(QLatin1String(geraetname));
            g_bildname = stamm + QStringLiteral("rand");
            const std::vector<quint32> rand = geraet(ordner + QStringLiteral("/rand.emf"));
            const std::vector<quint32> randarten = satzarten(g_letzteemf);
            // The window moved left and up: what lay at (x, y) lies at (x + kVersatz, y + kVersatz).
            hori = -kVersatz;
            verti = kVersatz;
            g_bildname = stamm + QStringLiteral("innen");
            const std::vector<quint32> innen = geraet(ordner + QStringLiteral("/innen.emf"));
            hori = 0;
            verti = 0;
            const int w = clientbreite, h = clienthoehe;
            if (o.breitstrich && std::string(geraetname) == "metafile") {
                // The program's player draws a metafile's pens a pixel
                // wide: the stroke is looked for among the records.
                EXPECT_NE(std::find(randarten.begin(), randarten.end(), 54u), randarten.end())
                    << "no LINETO in the metafile";
                continue;
            }
            ASSERT_EQ(rand.size(), size_t(w) * size_t(h));
            ASSERT_EQ(innen.size(), rand.size());
            // Ink against ink within a pixel: the kernel cuts a metafile's
            // strokes at its frame in whole pixels, which moves a cut line's
            // pixels by one. The window's first row and column are left
            // out: the screen's clip starts a pixel in.
            const auto tinte = [&](const std::vector<quint32>& bild, int x, int y) {
                return metadatei::tintenahe(bild, w, h, x, y);
            };
            int fehlt = 0, zuviel = 0, innentinte = 0, draussen = 0;
            QRect wo;
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) {
                    const bool q = innen[size_t(py) * size_t(w) + size_t(px)] != 0xFFFFFFu;
                    if (px <= kVersatz || py <= kVersatz) {
                        draussen += q && (px < kVersatz || py < kVersatz); // beyond the window where it stood
                        continue;
                    }
                    const int ax = px - kVersatz, ay = py - kVersatz;
                    const bool p = rand[size_t(ay) * size_t(w) + size_t(ax)] != 0xFFFFFFu;
                    innentinte += q;
                    const bool fehler = (q && !tinte(rand, ax, ay)) || (p && !tinte(innen, px, py));
                    fehlt += q && !tinte(rand, ax, ay);
                    zuviel += p && !tinte(innen, px, py);
                    if (fehler)
                        wo = wo.united(QRect(ax, ay, 1, 1));
                }
            EXPECT_GT(draussen, 0) << "the object does not start beyond the window";
            EXPECT_GT(innentinte, 20) << "the object does not reach into the window";
            EXPECT_EQ(fehlt, 0) << "pixels missing within " << wo.x() << "," << wo.y() << " " << wo.width()
                                << " x " << wo.height();
            EXPECT_EQ(zuviel, 0) << "pixels too many within " << wo.x() << "," << wo.y() << " " << wo.width()
                                 << " x " << wo.height();
        }
    }
    g_randobjekt = nullptr;
    bildschirmbreite = breitevorher;
    bildschirmhoehe = hoehevorher;
}
