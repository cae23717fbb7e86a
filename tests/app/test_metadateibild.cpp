// The metafile output pinned over the demo and the generated corpus
// (tests/support/dokumentkorpus.h): every document is drawn into an .emf
// file as the output command does it, in four views of the client window
// (the top of the sheet at zoom 0.4, where all of it shows, and at zoom 1,
// and two places at zoom 4, where most of it lies outside the picture),
// the signatures' random sequence started the same way.
//
// Two goldens: what each file shows (the file played back by the program's
// own metafile player and drawn at twice its size onto a raster, whose
// pixels are hashed: tests/data/app/metadateiraster/dokument<k>.gz), and
// each file's bytes (tests/data/app/metadateibild/dokument<k>.gz). Work on
// the metafile path must leave what the files show as it is; the bytes
// change only where records are written otherwise. QUOR_METADATEIEN=<folder>
// keeps the files and their rasters for a look (printemf lists the records;
// tools/update_golden_traces.sh rewrites the goldens).
//
// The documents are shared out over several ctest entries that run side by
// side (QUOR_METADATEIBILD_TEIL=k/n takes every n-th document from the k-th).
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "graphics/bittmap.h"
#include "graphics/metadatei.h"
#include "graphics/schriften.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/picture.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/goldenkorpus.h"
#include "tests/support/korpusansicht.h"
#include "tests/support/metadateiabspielen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace
{

constexpr int kDokumente = 2 * int(korpus::Form::Anzahl);

class Metadateibild : public korpus::ProgrammTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        bildzoom = bildzoomstandard;
        vergroesserung = vergroesserungstandard / bildzoom;
        korpus::ProgrammTest::TearDown();
    }
};

/// A view of the window: the zoom and where the view stands (a share of
/// the largest offsets; a negative share: the top of the sheet).
struct Ansicht {
    const char* name;
    double zoom;
    double x, y;
};
const Ansicht kAnsichten[] = {{"top, zoom 0.4", 0.4, -1, -1},
                              {"top, zoom 1", 1.0, -1, -1},
                              {"middle, zoom 4", 4.0, 0.5, 0.5},
                              {"upper left, zoom 4", 4.0, 0.3, 0.8}};

/// Shows the document the program holds in the view: the window is painted
/// there, so that the scroll offsets and the window's size are its own.
void zeigen(const Ansicht& a)
{
    korpus::ansichtstellen(a.zoom, a.x, a.y);
    randomSeed = 0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

/// The share of the corpus this run takes (QUOR_METADATEIBILD_TEIL=k/n).
void anteil(int& teil, int& teile) { goldenkorpus::anteil("QUOR_METADATEIBILD_TEIL", teil, teile); }

/// The heading of document k in the goldens.
QByteArray ueberschrift(int k)
{
    return "### document " + QByteArray::number(k) + ": " + korpus::formname(k) +
           (k >= int(korpus::Form::Anzahl) ? " with edge values" : "") + '\n';
}

/// Writes the document the program holds as a metafile in every view, as
/// the output command does, and hands each file (its path and bytes) to
/// `pruefen` before it is removed.
void jedeansicht(int k, const QString& ordner,
                 const std::function<void(const Ansicht&, int v, const QString& datei, const QByteArray& emf)>& pruefen)
{
    int v = 0;
    for (const Ansicht& a : kAnsichten) {
        ++v;
        zeigen(a);
        const QString datei = ordner + QStringLiteral("/bild%1-%2.emf").arg(k).arg(v);
        randomSeed = 0;
        bool ok = false;
        metadateiausgeben(szenenausgabe, datei, MetadateiDatei, ok);
        ASSERT_TRUE(ok) << "document " << k << ", " << a.name;
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray emf = f.readAll();
        f.close();
        ASSERT_GE(emf.size(), 108);
        pruefen(a, v, datei, emf);
        QFile::remove(datei);
    }
}

/// The size at which the rasters are drawn: twice the metafile's pixels,
/// so that an object one pixel away from where it was moves whole pixels.
constexpr int kRasterfaktor = 2;

/// What the metafile shows: the file played back by the program's metafile
/// player onto a white raster of `breite` x `hoehe`; the hash of its pixels,
/// or why it could not be played back.
QByteArray rasterhash(const QString& datei, int breite, int hoehe, const QString& png = {})
{
    platform::Canvas c;
    QString fehler;
    if (!metadatei::abspielen(datei, breite, hoehe, c, &fehler))
        return "not played back: " + fehler.toUtf8();
    if (!png.isEmpty())
        c.savePng(png);
    return metadatei::pixelhash(c).toHex().left(16);
}

/// A drawing record of a metafile: where it starts, its type and the box of
/// pixels its ink can reach (the pen's half width and a pixel beyond a
/// stroke; for a text the sum of its advances and two cell heights around
/// its reference point, whichever way it is turned).
struct Zeichnung {
    qsizetype at = 0;
    quint32 art = 0;
    QRect kasten;
};

constexpr quint32 kPolygon = 3, kPolylinie = 4, kAuswahl = 37, kStift = 38, kZiehen = 27, kLinie = 54,
                  kBild = 81, kSchrift = 82, kText = 84;

quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<qint32>(b.constData() + at); }

/// The drawing records of an EMF (pens, fonts and the position followed on
/// the way); an empty list and a failure when the records do not chain.
std::vector<Zeichnung> zeichnungen(const QByteArray& emf)
{
    std::vector<Zeichnung> r;
    std::map<quint32, int> stifte, schriften; // handle -> pen width, font height
    int stift = 1, schrift = 0;
    QPoint ort;
    qsizetype at = 0;
    auto kasten = [](QPoint a, QPoint b, int rand) {
        return QRect(QPoint(std::min(a.x(), b.x()) - rand, std::min(a.y(), b.y()) - rand),
                     QPoint(std::max(a.x(), b.x()) + rand, std::max(a.y(), b.y()) + rand));
    };
    while (at + 8 <= emf.size()) {
        const quint32 art = u32(emf, at), groesse = u32(emf, at + 4);
        if (groesse < 8 || groesse % 4 != 0 || at + qsizetype(groesse) > emf.size())
            break;
        const int rand = std::max(1, stift) / 2 + 1;
        switch (art) {
        case kStift:
            stifte[u32(emf, at + 8)] = i32(emf, at + 16);
            break;
        case kSchrift:
            schriften[u32(emf, at + 8)] = std::abs(i32(emf, at + 12));
            break;
        case kAuswahl: {
            const quint32 h = u32(emf, at + 8);
            if (stifte.count(h))
                stift = stifte[h];
            if (schriften.count(h))
                schrift = schriften[h];
            break;
        }
        case kZiehen:
            ort = QPoint(i32(emf, at + 8), i32(emf, at + 12));
            break;
        case kLinie: {
            const QPoint ziel(i32(emf, at + 8), i32(emf, at + 12));
            r.push_back({at, art, kasten(ort, ziel, rand)});
            ort = ziel;
            break;
        }
        case kPolygon:
        case kPolylinie:
            r.push_back({at, art,
                         kasten(QPoint(i32(emf, at + 8), i32(emf, at + 12)),
                                QPoint(i32(emf, at + 16), i32(emf, at + 20)), rand)});
            break;
        case kText: {
            const QPoint bezug(i32(emf, at + 36), i32(emf, at + 40));
            const quint32 n = u32(emf, at + 44), offdx = u32(emf, at + 72);
            qint64 weite = 0;
            for (quint32 i = 0; i < n && at + offdx + 4 * (i + 1) <= at + groesse; ++i)
                weite += u32(emf, at + offdx + 4 * i);
            r.push_back({at, art, kasten(bezug, bezug, int(weite) + 2 * schrift + 1)});
            break;
        }
        case kBild: {
            const QPoint a(i32(emf, at + 24), i32(emf, at + 28));
            r.push_back({at, art, kasten(a, a + QPoint(i32(emf, at + 72), i32(emf, at + 76)), 1)});
            break;
        }
        default:
            break;
        }
        at += groesse;
    }
    if (at != emf.size()) {
        ADD_FAILURE() << "the records do not chain up to the end (at " << at << " of " << emf.size() << ")";
        return {};
    }
    return r;
}

/// The metafile without the record at `at` (header counts put right).
QByteArray ohnesatz(QByteArray emf, qsizetype at)
{
    emf.remove(at, u32(emf, at + 4));
    qToLittleEndian<quint32>(quint32(emf.size()), emf.data() + 48);
    qToLittleEndian<quint32>(u32(emf, 52) - 1, emf.data() + 52);
    return emf;
}

/// Writes bytes to a file; false on an error.
bool ablegen(const QString& datei, const QByteArray& bytes)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// Writes the view through the output command ("Metadatei", its note
/// confirmed, the file chosen), the signatures' random sequence started
/// the same way.
void metadateibefehl(const QString& datei)
{
    QString hinweis;
    builderknopf(QStringLiteral("&Metadatei"));
    antwort::meldung(&hinweis, 1);
    antwort::dateiwaehlen(datei);
    randomSeed = 0;
    befehlausfuehren(110);
    EXPECT_TRUE(hinweis.contains(QStringLiteral("Metadatei"))) << hinweis.toStdString();
}

/// The pixels of a metafile played back by the program's player at its
/// own size (breite x hoehe), row by row; empty when it cannot be played.
std::vector<quint32> abspielen(const QString& datei, int breite, int hoehe)
{
    platform::Canvas c;
    if (!metadatei::abspielen(datei, breite, hoehe, c))
        return {};
    if (const QString behalten = qEnvironmentVariable("QUOR_METADATEIEN"); !behalten.isEmpty())
        c.savePng(behalten + QLatin1Char('/') + QFileInfo(datei).completeBaseName() + QStringLiteral(".png"));
    return metadatei::pixel(c);
}

/// A small blue picture file in a folder of its own; empty when it could
/// not be written.
QString kleinesbild()
{
    const QString bild = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/bild.png");
    platform::Canvas c;
    c.resize(16, 8);
    c.clear(0x3070B0);
    return c.savePng(bild) ? bild : QString();
}

} // namespace

TEST_F(Metadateibild, EveryViewOfTheCorpusShowsAsPinned)
{
    int teil = 0, teile = 1;
    anteil(teil, teile);
    const QString behalten = qEnvironmentVariable("QUOR_METADATEIEN");
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (int k = teil; k < kDokumente; k += teile) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        QByteArray text = ueberschrift(k);
        jedeansicht(k, ordner, [&](const Ansicht& a, int v, const QString& datei, const QByteArray&) {
            const int breite = clientbreite * kRasterfaktor, hoehe = clienthoehe * kRasterfaktor;
            const QString png =
                behalten.isEmpty() ? QString() : behalten + QStringLiteral("/dokument%1-%2.png").arg(k).arg(v);
            text += "view " + QByteArray(a.name) + ": " + QByteArray::number(breite) + " x " +
                    QByteArray::number(hoehe) + " pixels, " + rasterhash(datei, breite, hoehe, png) + '\n';
        });
        goldenkorpus::vergleichen(QStringLiteral("app/metadateiraster"), QStringLiteral("dokument%1").arg(k),
                                  text, {"### ", "view "});
    }
}

TEST_F(Metadateibild, EveryViewOfTheCorpusRecordsAsPinned)
{
    int teil = 0, teile = 1;
    anteil(teil, teile);
    const QString behalten = qEnvironmentVariable("QUOR_METADATEIEN");
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    for (int k = teil; k < kDokumente; k += teile) {
        ASSERT_TRUE(korpus::dokument(k)) << "the demo document cannot be read";
        QByteArray text = ueberschrift(k);
        jedeansicht(k, ordner, [&](const Ansicht& a, int v, const QString& datei, const QByteArray& emf) {
            const quint32 saetze = qFromLittleEndian<quint32>(emf.constData() + 52);
            text += "view " + QByteArray(a.name) + ": " + QByteArray::number(clientbreite) + " x " +
                    QByteArray::number(clienthoehe) + ", " + QByteArray::number(emf.size()) + " bytes, " +
                    QByteArray::number(saetze) + " records, " +
                    QCryptographicHash::hash(emf, QCryptographicHash::Md5).toHex().left(16) + '\n';
            if (!behalten.isEmpty())
                QFile::copy(datei, behalten + QStringLiteral("/dokument%1-%2.emf").arg(k).arg(v));
        });
        goldenkorpus::vergleichen(QStringLiteral("app/metadateibild"), QStringLiteral("dokument%1").arg(k),
                                  text, {"### ", "view "});
    }
}

TEST_F(Metadateibild, TheRasterShowsAMissingOrMovedObject)
{
    // The raster golden stands for what the files show only if a record
    // left out or a text one pixel away changes its hash, and if the same
    // file gives the same pixels each time.
    ASSERT_TRUE(korpus::dokument(0));
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    jedeansicht(0, ordner, [&](const Ansicht& a, int, const QString& datei, const QByteArray& emf) {
        if (a.zoom != 1.0)
            return;
        const int breite = clientbreite * kRasterfaktor, hoehe = clienthoehe * kRasterfaktor;
        const QByteArray ganz = rasterhash(datei, breite, hoehe);
        ASSERT_FALSE(ganz.startsWith("not")) << ganz.toStdString();
        EXPECT_EQ(rasterhash(datei, breite, hoehe), ganz) << "the player is not deterministic";
        const QRect rahmen(0, 0, clientbreite, clienthoehe);
        const std::vector<Zeichnung> z = zeichnungen(emf);
        const QString anders = ordner + QStringLiteral("/anders.emf");
        // The last record of each kind that lies wholly in the frame: drawn
        // last, nothing covers it.
        for (const quint32 art : {kLinie, kPolygon, kText}) {
            auto it = std::find_if(z.rbegin(), z.rend(),
                                   [&](const Zeichnung& s) { return s.art == art && rahmen.contains(s.kasten); });
            ASSERT_NE(it, z.rend()) << "no record of type " << art << " in the frame";
            ASSERT_TRUE(ablegen(anders, ohnesatz(emf, it->at)));
            EXPECT_NE(rasterhash(anders, breite, hoehe), ganz) << "record of type " << art << " left out";
            if (art == kText) {
                QByteArray verschoben = emf;
                qToLittleEndian<qint32>(i32(emf, it->at + 36) + 1, verschoben.data() + it->at + 36);
                ASSERT_TRUE(ablegen(anders, verschoben));
                EXPECT_NE(rasterhash(anders, breite, hoehe), ganz) << "text moved by a pixel";
            }
        }
    });
}

TEST_F(Metadateibild, WhatStartsBeyondTheFrameShowsItsPartInside)
{
    // Texts, a wide pen's strokes and a picture that start a little left of
    // or above the view and reach into it. The metafile of the view shows
    // in it what the metafile of the view moved by a few pixels shows, where
    // all of them lie inside: the part that reaches in is not left out.
    // (Characters were written only when their cell started inside the
    // frame.)
    ASSERT_TRUE(korpus::dokument(0));
    ASSERT_TRUE(mincad);
    const Ansicht ansicht{"free drawing, zoom 4", 4.0, 0.5, 0.5};
    zeigen(ansicht);
    // The view stands with the free drawing's middle in the window's.
    const auto neuzeichnen = [] {
        randomSeed = 0;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    };
    const int mx = (mincad->realzupixx(mincad->xma) + mincad->realzupixx(mincad->xmb)) / 2;
    const int my = (mincad->realzupixy(mincad->yma) + mincad->realzupixy(mincad->ymb)) / 2;
    xlinksunten += mx - clientbreite / 2;
    ylinksunten -= my - clienthoehe / 2;
    neuzeichnen();
    const int w = clientbreite, h = clienthoehe;
    constexpr int kVersatz = 40;
    ASSERT_LT(mincad->realzupixx(std::min(mincad->xma, mincad->xmb)), -2 * kVersatz);
    ASSERT_GT(mincad->realzupixx(std::max(mincad->xma, mincad->xmb)), w + 2 * kVersatz);
    ASSERT_LT(mincad->realzupixy(std::max(mincad->yma, mincad->ymb)), -2 * kVersatz);
    ASSERT_GT(mincad->realzupixy(std::min(mincad->yma, mincad->ymb)), h + 2 * kVersatz);
    const auto x = [](int px) { return mincad->pixelzurealx(px); };
    const auto y = [](int py) { return mincad->pixelzurealy(py); };
    // A text whose first character starts 6 pixels left of the frame.
    ASSERT_TRUE(mincad->addText(x(-6), y(h / 2), 8.0f, 0, 0, 0, 0, 0, QStringLiteral("WIRKLICH")));
    // Strokes of a wide pen along the left and the top edge, just outside.
    ASSERT_TRUE(
        mincad->addLinie(x(-3), x(-3), y(h / 4), y(h / 2), 2.0f, 0, 0, 200, 5.0f, 0, 0, 0, tuep_linie));
    ASSERT_TRUE(
        mincad->addLinie(x(w / 2), x(w / 2 + 120), y(-3), y(-3), 2.0f, 200, 0, 0, 5.0f, 0, 0, 0, tuep_linie));
    // A picture whose corner lies outside.
    const QString bild = kleinesbild();
    ASSERT_FALSE(bild.isEmpty());
    const QString ordner = QFileInfo(bild).path();
    tbittmap b(QStringLiteral("*"));
    b.setzedateiname(bild);
    ASSERT_TRUE(b.ladedatei(bild, 1, 100));
    b.putrx(x(-20));
    b.putry(y(3 * h / 4));
    b.putrb(x(30) - x(-20));
    b.putrh(y(3 * h / 4) - y(3 * h / 4 + 25));
    mincad->CObjektliste.addbitmapmit(b);
    neuzeichnen();

    const QString rand = ordner + QStringLiteral("/rand.emf"), innen = ordner + QStringLiteral("/innen.emf");
    const int hori0 = hori, verti0 = verti;
    metadateibefehl(rand);
    // The view moved: what lay at (x, y) lies at (x + kVersatz, y + kVersatz).
    xlinksunten -= kVersatz;
    ylinksunten += kVersatz;
    neuzeichnen();
    ASSERT_EQ(hori, hori0 - kVersatz);
    ASSERT_EQ(verti, verti0 + kVersatz);
    metadateibefehl(innen);
    const std::vector<quint32> a = abspielen(rand, w, h), v = abspielen(innen, w, h);
    ASSERT_EQ(a.size(), size_t(w) * size_t(h));
    ASSERT_EQ(v.size(), a.size());
    if (const QString behalten = qEnvironmentVariable("QUOR_METADATEIEN"); !behalten.isEmpty()) {
        QFile::copy(rand, behalten + QStringLiteral("/rand.emf"));
        QFile::copy(innen, behalten + QStringLiteral("/innen.emf"));
    }
    // Ink against ink within a pixel where both views show the sheet: the
    // kernel cuts strokes at the frame in whole pixels, which may move a
    // cut line's pixels by one.
    const auto tinte = [&](const std::vector<quint32>& bild, int px, int py) {
        return metadatei::tintenahe(bild, w, h, px, py);
    };
    int fehlt = 0, zuviel = 0, randtinte = 0;
    QRect wo;
    for (int py = 0; py < h - kVersatz; ++py)
        for (int px = 0; px < w - kVersatz; ++px) {
            const bool p = a[size_t(py) * size_t(w) + size_t(px)] != 0xFFFFFFu;
            const bool q = v[size_t(py + kVersatz) * size_t(w) + size_t(px + kVersatz)] != 0xFFFFFFu;
            randtinte += q && (px < 10 || py < 10);
            const bool weg = q && !tinte(a, px, py), mehr = p && !tinte(v, px + kVersatz, py + kVersatz);
            fehlt += weg;
            zuviel += mehr;
            if (weg || mehr)
                wo = wo.united(QRect(px, py, 1, 1));
        }
    EXPECT_GT(randtinte, 200) << "nothing reaches in along the edges";
    EXPECT_EQ(fehlt, 0) << "pixels missing within " << wo.x() << "," << wo.y() << " " << wo.width() << " x "
                        << wo.height();
    EXPECT_EQ(zuviel, 0) << "pixels too many within " << wo.x() << "," << wo.y() << " " << wo.width() << " x "
                         << wo.height();
}

TEST_F(Metadateibild, OutputAtZoom4HoldsOnlyWhatReachesTheFrame)
{
    // At zoom 4 most of the sheet lies outside the view. The metafile the
    // output command writes holds no stroke, fill, text or picture that
    // cannot reach its frame, and still shows what the same view shows with
    // every record written. The demo gets pictures spread over its free
    // drawing, which the kernel does not cut to the frame itself.
    ASSERT_TRUE(korpus::dokument(0));
    ASSERT_TRUE(mincad);
    const QString bild = kleinesbild();
    ASSERT_FALSE(bild.isEmpty());
    const QString ordner = QFileInfo(bild).path();
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 3; ++j) {
            tbittmap b(QStringLiteral("*"));
            b.setzedateiname(bild);
            ASSERT_TRUE(b.ladedatei(bild, 1, 100));
            b.putrx(50.0 * i);
            b.putry(80.0 + 10.0 * j);
            b.putrb(12);
            b.putrh(6);
            mincad->CObjektliste.addbitmapmit(b);
        }
    int n = 0;
    for (const Ansicht& a : kAnsichten) {
        if (a.zoom != 4.0)
            continue;
        zeigen(a);
        const QString datei = ordner + QStringLiteral("/ausschnitt%1.emf").arg(++n);
        const QString alles = ordner + QStringLiteral("/alles%1.emf").arg(n);
        metadateibefehl(datei);
        const auto zufallnachher = randomSeed;
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << a.name;
        const QByteArray emf = f.readAll();
        const QRect rahmen(0, 0, clientbreite, clienthoehe);
        int draussen = 0;
        for (const Zeichnung& z : zeichnungen(emf))
            if (!z.kasten.intersects(rahmen) && ++draussen <= 5)
                ADD_FAILURE() << a.name << ": record of type " << z.art << " at byte " << z.at
                              << " lies wholly outside the frame";
        EXPECT_EQ(draussen, 0) << a.name;

        // The same view with everything recorded.
        platform::setLeaveOutHiddenStrokes(false);
        randomSeed = 0;
        bool ok = false;
        metadateiausgeben(szenenausgabe, alles, MetadateiDatei, ok);
        platform::setLeaveOutHiddenStrokes(true);
        ASSERT_TRUE(ok);
        // What is left out draws its random numbers all the same.
        EXPECT_EQ(zufallnachher, randomSeed) << a.name;
        QFile g(alles);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const std::vector<Zeichnung> allez = zeichnungen(g.readAll());
        EXPECT_TRUE(std::any_of(allez.begin(), allez.end(),
                                [&](const Zeichnung& z) { return !z.kasten.intersects(rahmen); }))
            << a.name << ": the view has nothing outside its frame to leave out";
        const int breite = clientbreite * kRasterfaktor, hoehe = clienthoehe * kRasterfaktor;
        EXPECT_EQ(rasterhash(datei, breite, hoehe), rasterhash(alles, breite, hoehe)) << a.name;
    }
}
