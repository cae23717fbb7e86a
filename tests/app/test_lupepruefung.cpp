// The magnifier checked from the user's side on the demonstration sheet:
// the zoom commands, Ctrl with the wheel and the area output with its
// numbered files; and PDF pages placed as pictures, rendered at the asked
// resolution (300 dots per inch when none is asked), with their page
// count, and what a missing or unsuitable file gives.
#include "app/shell.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/bittmap.h"
#include "graphics/drucken.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/picture.h"
#include "platform/printer.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/support/dialogantworten.h"
#include "tests/support/grauseite.h"
#include "tests/support/metadateiabspielen.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSizeF>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;

bool schreibedatei(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(inhalt) == inhalt.size();
}

QByteArray lies(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Whether the bytes begin as an enhanced metafile (record type 1, " EMF").
bool istemf(const QByteArray& b)
{
    return b.size() >= 88 && qFromLittleEndian<quint32>(b.constData()) == 1u && b.mid(40, 4) == " EMF";
}

class LupePruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
        platform::processEvents();
        hclientfenster->paintPending();
        platform::clipboardSetText(QStringLiteral("vorher"));
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box the test expected did not appear";
        platform::keyState().clear();
        platform::clearResponders();
        programmabbauen();
        QDir::setCurrent(vorigerordner);
    }

    static void maus(M e, int x, int y) { hclientfenster->sendMouse(e, x, y); }
    static void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(M::Move, x1, y1);
        maus(M::LeftDown, x1, y1);
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
        hclientfenster->paintPending();
    }
    static void klick(int x, int y) { ziehen(x, y, x, y); }
    static void taste(int vk, bool an) { platform::keyState().set(vk, an); }
    /// A wheel notch (delta 120 away from the user) with the cursor at x, y.
    static void rad(int delta, int x, int y, bool strg, bool umschalt = false)
    {
        maus(M::Move, x, y);
        taste(platform::VK_CONTROL, strg);
        taste(platform::VK_LSHIFT, umschalt);
        clientnachricht(2052, delta);
        taste(platform::VK_CONTROL, false);
        taste(platform::VK_LSHIFT, false);
        hclientfenster->paintPending();
    }
    /// Sheet millimetres of a client pixel in the current view.
    static double mmx(double x) { return (x + hori - clientlinks) * vergroesserung * 297.0 / 12768.0; }
    static double mmy(double y) { return (clienthoehe - y + verti - clientoben) * vergroesserung * 297.0 / 12768.0; }
    static double mmjepixel() { return vergroesserung * 297.0 / 12768.0; }

    struct Ansicht {
        double zoom, verg;
        int h, v, xl, yl;
        bool operator==(const Ansicht&) const = default;
    };
    static Ansicht ansicht() { return {bildzoom, vergroesserung, hori, verti, xlinksunten, ylinksunten}; }

    /// Command 9999 with its "Info" box: `ziel` chosen and OK.
    void bereichsmodus(const QString& ziel, Protokoll* p = nullptr)
    {
        antworten(p, QStringLiteral("&OK          "), [ziel](platform::TemplateDialog& d) {
            const int id = steuerelement(d, ziel);
            ASSERT_NE(id, 0) << ziel.toStdString();
            d.click(id);
        });
        hclientfenster->sendCommand(9999);
    }
    QStringList bilddateien() const
    {
        return QDir(ordner).entryList({QStringLiteral("Image*.emf")}, QDir::Files, QDir::Name);
    }

    QString vorigerordner;
    QString ordner;
};

const QString kDatei = QStringLiteral("&Datei  ");
const QString kAblage = QStringLiteral("&Zwischenablage");

} // namespace

// ---------------------------------------------------------------------------
// Zooming

TEST_F(LupePruefung, ClickZoomDoublesOrHalvesAndStopsAtTheLimitsWithABeep)
{
    // Each row: the view is first brought to `start` by rectangle zooms or
    // click zooms, then the command and a click in the middle.
    struct Fall {
        const char* was;
        int befehl;
        double vorher; // zoom before the click (reached with the commands themselves)
        double nachher;
        bool ton;
    };
    const int mx = clientbreite / 2, my = clienthoehe / 2;
    // From 1: in to 2, 4, 8, 16 (exact), then out again.
    const Fall faelle[] = {
        {"in from 1", 9998, 1.0, 2.0, false},   {"in from 2", 9998, 2.0, 4.0, false},
        {"in from 4", 9998, 4.0, 8.0, false},   {"in from 8", 9998, 8.0, 16.0, false},
        {"out from 16", 9997, 16.0, 8.0, false}, {"out from 8", 9997, 8.0, 4.0, false},
        {"out from 4", 9997, 4.0, 2.0, false},  {"out from 2", 9997, 2.0, 1.0, false},
        {"out from 1", 9997, 1.0, 0.5, false},  {"out from 0.5 stops at 0.4", 9997, 0.5, 0.4, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_NEAR(bildzoom, f.vorher, 1e-9);
        const int toene = platform::beepCount();
        hclientfenster->sendCommand(f.befehl);
        klick(mx, my);
        EXPECT_NEAR(bildzoom, f.nachher, 1e-9);
        EXPECT_NEAR(vergroesserung, vergroesserungstandard / f.nachher, 1e-9);
        EXPECT_EQ(platform::beepCount() > toene, f.ton);
        EXPECT_GE(hori, 0);
        EXPECT_GE(verti, 0);
        EXPECT_EQ(hori, xlinksunten);
        EXPECT_EQ(verti, ylinksunten);
    }
    // At 0.4 the command itself only beeps: the next click zooms nothing.
    const Ansicht vorher = ansicht();
    const int toene = platform::beepCount();
    hclientfenster->sendCommand(9997);
    EXPECT_EQ(platform::beepCount(), toene + 1);
    klick(mx, my);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
}

TEST_F(LupePruefung, ClickZoomInKeepsTheClickedPointInTheMiddle)
{
    // The rectangle of half the window's size is centred on the click: the
    // clicked sheet point comes to the window's middle.
    const int x = clientbreite / 2 + 60, y = clienthoehe / 2 + 40;
    const double sx = mmx(x), sy = mmy(y);
    hclientfenster->sendCommand(9998);
    klick(x, y);
    ASSERT_NEAR(bildzoom, 2.0, 1e-9);
    EXPECT_NEAR(mmx(clientbreite / 2.0), sx, 2 * mmjepixel());
    EXPECT_NEAR(mmy(clienthoehe / 2.0), sy, 2 * mmjepixel());
}

TEST_F(LupePruefung, RectangleZoomOfAZoomedAndScrolledViewShowsTheRectangle)
{
    // Zoomed by 2 off the middle, so the view is scrolled; Ctrl and a
    // rectangle of a quarter of the window's width (dragged from its lower
    // right corner) zoom to 8 with the rectangle's lower left corner at the
    // window's.
    hclientfenster->sendCommand(9998);
    klick(clientbreite / 2 + 80, clienthoehe / 2 - 50);
    ASSERT_NEAR(bildzoom, 2.0, 1e-9);
    ASSERT_GT(hori + verti, 0);
    const int w = clientbreite / 4, h = clienthoehe / 4;
    const int l = 150, o = 120;
    const double linksmm = mmx(l), untenmm = mmy(o + h);
    taste(platform::VK_CONTROL, true);
    ziehen(l + w, o + h, l, o);
    taste(platform::VK_CONTROL, false);
    EXPECT_NEAR(bildzoom, 2.0 * clientbreite / w, 1e-6);
    EXPECT_NEAR(mmx(0), linksmm, 2 * mmjepixel());
    EXPECT_NEAR(mmy(clienthoehe), untenmm, 2 * mmjepixel());
    EXPECT_EQ(hori, xlinksunten);
    EXPECT_EQ(verti, ylinksunten);
}

TEST_F(LupePruefung, CtrlWheelZoomsByFivePercentAboutTheCursor)
{
    // The wheel acts about the mouse pointer, wherever the desktop has it.
    int x = 0, y = 0;
    hclientfenster->cursorPos(x, y);
    ASSERT_TRUE(std::abs(x) < clientbreite && std::abs(y) < clienthoehe) << x << ", " << y;
    const double sx = mmx(x), sy = mmy(y);
    const double vorher = bildzoom;
    ASSERT_NEAR(vorher, 1.0, 1e-9);
    // A notch away from the user zooms in: 1 / 0.95.
    rad(120, x, y, true);
    EXPECT_NEAR(bildzoom, 1.0 / 0.95, 2e-3);
    EXPECT_NEAR(vergroesserung, vergroesserungstandard / bildzoom, 1e-9);
    // The sheet point under the cursor stays under it.
    EXPECT_NEAR(mmx(x), sx, 3 * mmjepixel());
    EXPECT_NEAR(mmy(y), sy, 3 * mmjepixel());
    // Twice more, then three notches back: the zoom is 1 again.
    rad(120, x, y, true);
    rad(120, x, y, true);
    EXPECT_NEAR(bildzoom, std::pow(1.0 / 0.95, 3), 5e-3);
    for (int i = 0; i < 3; ++i)
        rad(-120, x, y, true);
    EXPECT_NEAR(bildzoom, 1.0, 5e-3);
    // A notch towards the user at 1 zooms out to 0.95.
    rad(-120, x, y, true);
    EXPECT_NEAR(bildzoom, 0.95, 5e-3);
}

TEST_F(LupePruefung, WheelWithoutCtrlScrollsAndNeverZooms)
{
    // Zoomed in, so the sheet can scroll both ways.
    hclientfenster->sendCommand(9998);
    klick(clientbreite / 2, clienthoehe / 2);
    hclientfenster->sendCommand(9998);
    klick(clientbreite / 2, clienthoehe / 2);
    ASSERT_NEAR(bildzoom, 4.0, 1e-9);
    const Ansicht a = ansicht();

    // A plain notch towards the user scrolls down a line, away scrolls back up.
    rad(-120, 300, 200, false);
    EXPECT_DOUBLE_EQ(bildzoom, a.zoom);
    EXPECT_EQ(hori, a.h) << "the plain wheel scrolls vertically only";
    EXPECT_NE(verti, a.v) << "the plain wheel scrolls";
    rad(120, 300, 200, false);
    EXPECT_EQ(verti, a.v);
    EXPECT_DOUBLE_EQ(bildzoom, a.zoom);

    // With Shift it scrolls sideways.
    rad(-120, 300, 200, false, true);
    EXPECT_DOUBLE_EQ(bildzoom, a.zoom);
    EXPECT_EQ(verti, a.v) << "Shift and the wheel scroll sideways only";
    EXPECT_LT(hori, a.h) << "towards the user: a line left";
    const int links = hori;
    rad(120, 300, 200, false, true);
    EXPECT_GT(hori, links) << "away from the user: a line right";
    EXPECT_EQ(verti, a.v);

    // Shift and Ctrl together: scrolls sideways, no zoom.
    const int vorher = hori;
    rad(-120, 300, 200, true, true);
    EXPECT_DOUBLE_EQ(bildzoom, a.zoom);
    EXPECT_EQ(verti, a.v);
    EXPECT_LT(hori, vorher);
}

// ---------------------------------------------------------------------------
// Area output

TEST_F(LupePruefung, TinyAreaIsEnlargedToAtMostSixteenWithoutABeep)
{
    // A 12 x 12 pixel area would need a zoom of 50: the output takes 16,
    // quietly, and the view is as it was.
    const Ansicht vorher = ansicht();
    bereichsmodus(kAblage);
    const int toene = platform::beepCount();
    ziehen(200, 200, 212, 212);
    EXPECT_EQ(platform::beepCount(), toene) << "the area output limits its zoom without a beep";
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    const QByteArray emf = platform::clipboardPictureEmf();
    ASSERT_TRUE(istemf(emf));
    // The picture has the area's proportion (square).
    const auto feld = [&emf](int i) { return qFromLittleEndian<qint32>(emf.constData() + 24 + 4 * i); };
    ASSERT_GT(feld(3) - feld(1), 0);
    EXPECT_NEAR(double(feld(2) - feld(0)) / double(feld(3) - feld(1)), 1.0, 0.1);
}

TEST_F(LupePruefung, AreaFileTakesTheFirstFreeNumber)
{
    // Image0 and Image2 exist: the output is Image1, the others stay.
    for (const char* n : {"Image0.emf", "Image2.emf"})
        ASSERT_TRUE(schreibedatei(ordner + QLatin1Char('/') + QLatin1String(n), "alt"));
    Protokoll p;
    bereichsmodus(kDatei, &p);
    antworten(&p, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 250);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Info"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Image1.emf"))) << p[1].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("erzeugt !"))) << p[1].alles();
    EXPECT_TRUE(istemf(lies(ordner + QStringLiteral("/Image1.emf"))));
    EXPECT_EQ(lies(ordner + QStringLiteral("/Image0.emf")), QByteArray("alt"));
    EXPECT_EQ(lies(ordner + QStringLiteral("/Image2.emf")), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/Image3.emf")));

    // The next one goes to Image3, and the file's switch is kept: the box
    // offers "Datei" checked the next time.
    p.clear();
    bool dateigewaehlt = false;
    antworten(&p, QStringLiteral("&OK          "), [&dateigewaehlt](platform::TemplateDialog& d) {
        dateigewaehlt = d.isChecked(steuerelement(d, kDatei));
    });
    hclientfenster->sendCommand(9999);
    EXPECT_TRUE(dateigewaehlt);
    antworten(&p, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 250);
    EXPECT_TRUE(istemf(lies(ordner + QStringLiteral("/Image3.emf"))));
    EXPECT_EQ(bilddateien(), (QStringList{QStringLiteral("Image0.emf"), QStringLiteral("Image1.emf"),
                                          QStringLiteral("Image2.emf"), QStringLiteral("Image3.emf")}));
}

TEST_F(LupePruefung, RenamingToTheSameNameKeepsTheFile)
{
    // "umbenennen" and the save dialog answered with the file's own name:
    // nothing is to be renamed, and the area must not be lost.
    Protokoll p;
    bereichsmodus(kDatei, &p);
    antworten(&p, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(ordner + QStringLiteral("/Image0.emf"));
    ziehen(100, 100, 400, 250);
    EXPECT_TRUE(istemf(lies(ordner + QStringLiteral("/Image0.emf")))) << verlauf(p);
    for (const Gezeigt& g : p)
        EXPECT_FALSE(g.enthaelt(QStringLiteral("Umbenennen nicht gelungen!"))) << g.alles();
}

TEST_F(LupePruefung, RenameCancelledInTheSaveDialogKeepsTheFileAndItsName)
{
    Protokoll p;
    bereichsmodus(kDatei, &p);
    antworten(&p, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(QString()); // cancelled
    ziehen(100, 100, 400, 250);
    EXPECT_TRUE(istemf(lies(ordner + QStringLiteral("/Image0.emf"))));
    EXPECT_EQ(bilddateien(), QStringList{QStringLiteral("Image0.emf")});
    for (const Gezeigt& g : p)
        EXPECT_FALSE(g.enthaelt(QStringLiteral("Umbenennen nicht gelungen!"))) << g.alles();
    // The next goes beside it.
    bereichsmodus(kDatei, &p);
    antworten(&p, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 250);
    EXPECT_EQ(bilddateien(), (QStringList{QStringLiteral("Image0.emf"), QStringLiteral("Image1.emf")}));
}

TEST_F(LupePruefung, DeletingTheAreaFileFreesItsNumber)
{
    Protokoll p;
    bereichsmodus(kDatei, &p);
    antworten(&p, QStringLiteral("&löschen   "));
    ziehen(100, 100, 400, 250);
    EXPECT_TRUE(bilddateien().isEmpty());
    // The next output takes Image0 again.
    bereichsmodus(kDatei, &p);
    antworten(&p, QStringLiteral("&OK        "));
    ziehen(120, 120, 300, 250);
    EXPECT_EQ(bilddateien(), QStringList{QStringLiteral("Image0.emf")});
}

TEST_F(LupePruefung, AreaModeEndsWithTheOutputAndTheStatusBarComesBack)
{
    const QString alt = hhauptfenster->statusText(1);
    bereichsmodus(kAblage);
    maus(M::Move, 150, 150);
    EXPECT_EQ(hhauptfenster->statusText(1), QStringLiteral("Ausschnitt definieren"));
    ziehen(150, 150, 350, 300);
    EXPECT_EQ(hhauptfenster->statusText(1), alt);
    EXPECT_TRUE(istemf(platform::clipboardPictureEmf()));
    // A further Ctrl-less drag is neither an output nor a zoom.
    platform::clipboardSetText(QStringLiteral("danach"));
    const Ansicht vorher = ansicht();
    ziehen(150, 150, 350, 300);
    EXPECT_TRUE(ansicht() == vorher);
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("danach"));
}

namespace
{

/// Answers every box and dialog still to come by refusing it (a box: its
/// last button; a dialog: "Abbruch"; file and printer dialogs: cancelled),
/// noting each in `p`.
void allesablehnen(Protokoll& p, int wieviele = 6)
{
    for (int i = 0; i < wieviele; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            if (r.kind == platform::ModalKind::MessageBox) {
                g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
                p.push_back(g);
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                for (int id : d.ids())
                    g.texte << d.text(id);
                p.push_back(g);
                const int ab = steuerelement(d, QStringLiteral("&Abbruch"));
                if (ab)
                    d.click(ab);
                else
                    d.pressEscape();
                return 0;
            }
            p.push_back(g);
            return 0;
        });
}

} // namespace

TEST_F(LupePruefung, ClipboardPictureIsThreeTenthsOfAMillimetrePerPixelOfTheArea)
{
    // The area's height in pixels sets the picture's height: 0.3 mm each,
    // so 120 pixels make 36 mm; the width follows the area's proportion.
    bereichsmodus(kAblage);
    ziehen(100, 100, 340, 220);
    const QByteArray emf = platform::clipboardPictureEmf();
    ASSERT_TRUE(istemf(emf));
    const auto feld = [&emf](int i) { return qFromLittleEndian<qint32>(emf.constData() + 24 + 4 * i); };
    const double hoehe = feld(3) - feld(1), breite = feld(2) - feld(0); // 0.01 mm
    EXPECT_NEAR(hoehe, 120 * 30.0, 120 * 30.0 * 0.02) << "frame " << breite << " x " << hoehe;
    EXPECT_NEAR(breite, 240 * 30.0, 240 * 30.0 * 0.02) << "frame " << breite << " x " << hoehe;
}

TEST_F(LupePruefung, AreaFileThatCannotBeWrittenFullyIsReportedAndLeftNowhere)
{
    // The disk fills while the area is written: the user is told the file
    // could not be made, no cut-off Image0.emf stays behind, and the view is
    // as it was.
    hclientfenster->sendCommand(9998);
    klick(clientbreite / 2, clienthoehe / 2);
    ASSERT_NEAR(bildzoom, 2.0, 1e-9);
    const Ansicht vorher = ansicht();
    bereichsmodus(kDatei);
    Protokoll p;
    allesablehnen(p);
    {
        Dateigrenze grenze(400);
        ASSERT_TRUE(grenze.ok());
        ziehen(100, 100, 400, 250);
    }
    platform::clearResponders();
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    bool gemeldet = false;
    for (const Gezeigt& g : p) {
        EXPECT_FALSE(g.enthaelt(QStringLiteral("erzeugt !"))) << "reported as made: " << g.alles();
        if (g.titel == QStringLiteral("Fehler") && g.enthaelt(QStringLiteral("Kann Datei")) &&
            g.enthaelt(QStringLiteral("nicht erzeugen !")))
            gemeldet = true;
    }
    EXPECT_TRUE(gemeldet) << verlauf(p);
    EXPECT_TRUE(bilddateien().isEmpty()) << "a cut-off metafile stayed: " << bilddateien().join(u' ').toStdString()
                                         << " " << QFileInfo(ordner + QStringLiteral("/Image0.emf")).size();
    // With room again the next area is written whole under the same number.
    bereichsmodus(kDatei);
    antworten(nullptr, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 250);
    EXPECT_TRUE(istemf(lies(ordner + QStringLiteral("/Image0.emf"))));
}

TEST_F(LupePruefung, AreaPrintWhoseMetafileCannotBeWrittenSaysSoAndPrintsNothing)
{
    const QString pdf = ordner + QStringLiteral("/teil.pdf");
    const QStringList tempvorher = QDir(holetempverzeichnis()).entryList(QDir::Files);
    const Ansicht vorher = ansicht();
    bereichsmodus(QStringLiteral("D&rucker  "));
    Protokoll p;
    // Should the printer be asked for all the same, note the metafile the
    // print would play.
    QStringList zwischendateien;
    platform::queueResponder([&](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        p.push_back(g);
        if (r.kind == platform::ModalKind::PrinterDialog) {
            for (const QFileInfo& f : QDir(holetempverzeichnis()).entryInfoList({QStringLiteral("~tm*")}, QDir::Files))
                if (!tempvorher.contains(f.fileName()))
                    zwischendateien << f.fileName() + QStringLiteral(" of ") + QString::number(f.size()) +
                                           QStringLiteral(" bytes");
            return 0;
        }
        return r.kind == platform::ModalKind::MessageBox ? int(std::max<qsizetype>(r.buttons.size(), 1)) : 0;
    });
    allesablehnen(p);
    {
        Dateigrenze grenze(400);
        ASSERT_TRUE(grenze.ok());
        ziehen(100, 100, 400, 250);
    }
    platform::clearResponders();
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Drucken fehlgeschlagen !"))) << verlauf(p);
    for (const Gezeigt& g : p)
        EXPECT_NE(g.art, platform::ModalKind::PrinterDialog)
            << "no printer is asked for after the failure; metafiles then: " << zwischendateien.join(u',').toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QDir(holetempverzeichnis()).entryList(QDir::Files), tempvorher) << "the metafile in between is deleted";
    // The mode is over.
    platform::clipboardSetText(QStringLiteral("danach"));
    ziehen(100, 100, 400, 250);
    EXPECT_TRUE(ansicht() == vorher);
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("danach"));
}

TEST_F(LupePruefung, ToScalePrintOfAZoomedViewKeepsTheSheetsMillimetres)
{
    // Zoomed by 2, an area of 200 x 100 pixels is half as many sheet
    // millimetres as at the standard view; printed to scale it measures
    // them on the paper.
    if (!hatwerkzeug("pdftoppm"))
        GTEST_SKIP() << "pdftoppm is missing";
    hclientfenster->sendCommand(9998);
    klick(clientbreite / 2, clienthoehe / 2);
    ASSERT_NEAR(bildzoom, 2.0, 1e-9);
    const int l = 100, o = 100, r = 300, u = 200;
    const double breitemm = (r - l) * mmjepixel(), hoehemm = (u - o) * mmjepixel();
    const QString pdf = ordner + QStringLiteral("/massstab.pdf");
    bereichsmodus(QStringLiteral("D&rucker  "));
    platform::queueResponder([pdf](platform::ModalRequest& rq) {
        EXPECT_EQ(rq.kind, platform::ModalKind::PrinterDialog);
        if (rq.kind != platform::ModalKind::PrinterDialog)
            return 0;
        auto* s = static_cast<platform::PrinterSetup*>(rq.object);
        s->printerName.clear();
        s->pdfFile = pdf;
        s->paperWidthMm = 100;
        s->paperHeightMm = 150;
        s->marginMm = 5;
        s->resolution = 150;
        s->orientation = 1;
        return 1;
    });
    Protokoll p;
    antworten(&p, QStringLiteral("&OK          "), [](platform::TemplateDialog& d) {
        const int m = steuerelement(d, QStringLiteral("&Maßstäblich"));
        ASSERT_NE(m, 0);
        EXPECT_TRUE(d.isEnabled(m));
        d.click(m);
        const int z = steuerelement(d, QStringLiteral("A&usdruck zentrieren"));
        const int f = steuerelement(d, QStringLiteral("&Rahmen drucken"));
        ASSERT_NE(z, 0);
        ASSERT_NE(f, 0);
        if (d.isChecked(z))
            d.click(z);
        if (!d.isChecked(f))
            d.click(f);
    });
    const Ansicht vorher = ansicht();
    ziehen(l, o, r, u);
    EXPECT_TRUE(ansicht() == vorher);
    ASSERT_EQ(p.size(), 1u);
    const QString flaeche = QStringLiteral("Gewählte Auschnittsbreite / -höhe = %1 / %2 mm")
                                .arg(breitemm, 0, 'f', 1)
                                .arg(hoehemm, 0, 'f', 1);
    EXPECT_TRUE(p[0].enthaelt(flaeche)) << flaeche.toStdString() << " in " << p[0].alles();
    const auto seite = pdfgrauseite(pdf, 100);
    ASSERT_TRUE(seite.has_value());
    const auto k = tintenkasten(*seite, 100);
    ASSERT_TRUE(k.has_value());
    EXPECT_NEAR(k->links, 5, 1.0);
    EXPECT_NEAR(k->oben, 5, 1.0);
    EXPECT_NEAR(k->rechts - k->links, breitemm, 1.0);
    EXPECT_NEAR(k->unten - k->oben, hoehemm, 1.0);
    druckerdevnames().reset();
}

// ---------------------------------------------------------------------------
// PDF pages and CAD drawings as pictures

namespace
{

/// A PDF with one page per size (millimetres), each page filled grey.
QString pdfdatei(const QString& datei, const std::vector<QSizeF>& seiten)
{
    const int n = int(seiten.size());
    std::vector<QByteArray> obj;
    QByteArray kinder;
    for (int i = 0; i < n; ++i)
        kinder += QByteArray::number(3 + 2 * i) + " 0 R ";
    obj.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    obj.push_back("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(n) + " >>");
    for (int i = 0; i < n; ++i) {
        const QByteArray b = QByteArray::number(seiten[size_t(i)].width() * 72 / 25.4, 'f', 3);
        const QByteArray h = QByteArray::number(seiten[size_t(i)].height() * 72 / 25.4, 'f', 3);
        const QByteArray inhalt = "0.5 g 0 0 " + b + " " + h + " re f\n";
        obj.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + b + " " + h + "] /Contents " +
                      QByteArray::number(4 + 2 * i) + " 0 R /Resources << >> >>");
        obj.push_back("<< /Length " + QByteArray::number(inhalt.size()) + " >>\nstream\n" + inhalt + "endstream");
    }
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> lage;
    for (size_t i = 0; i < obj.size(); ++i) {
        lage.push_back(pdf.size());
        pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + obj[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qulonglong(obj.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype l : lage)
        pdf += QByteArray::number(qlonglong(l)).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qulonglong(obj.size() + 1)) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
    EXPECT_TRUE(schreibedatei(datei, pdf)) << datei.toStdString();
    return datei;
}

class PdfSeitePruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        platform::processEvents();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
        QDir::setCurrent(vorigerordner);
    }
    QString pfad(const QString& name) const { return ordner + QLatin1Char('/') + name; }

    QString vorigerordner;
    QString ordner;
};

} // namespace

TEST_F(PdfSeitePruefung, PagesAreRenderedAtTheAskedResolutionAndThreeHundredWithoutOne)
{
    const QString datei = pdfdatei(pfad("blatt.pdf"), {QSizeF(100, 50)});
    struct Fall {
        int dpi;
        int wirksam;
    };
    const Fall faelle[] = {{0, 300}, {-1, 300}, {-300, 300}, {72, 72}, {150, 150}, {254, 254}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dpi);
        int seiten = -1;
        const platform::PictureLoad l = platform::loadPdfPage(datei, 1, f.dpi, &seiten);
        ASSERT_FALSE(l.picture.isNull()) << l.error.toStdString();
        EXPECT_TRUE(l.error.isEmpty());
        EXPECT_EQ(seiten, 1);
        EXPECT_NEAR(l.picture.width(), 100.0 / 25.4 * f.wirksam, 1.0);
        EXPECT_NEAR(l.picture.height(), 50.0 / 25.4 * f.wirksam, 1.0);
    }
    EXPECT_EQ(platform::pdfPageCount(datei), 1);
}

TEST_F(PdfSeitePruefung, PageCountAndTheChosenPageOfALongerFile)
{
    const QString datei =
        pdfdatei(pfad("drei.pdf"), {QSizeF(100, 100), QSizeF(120, 30), QSizeF(40, 160)});
    EXPECT_EQ(platform::pdfPageCount(datei), 3);
    int seiten = 0;
    const platform::PictureLoad l = platform::loadPdfPage(datei, 3, 100, &seiten);
    ASSERT_FALSE(l.picture.isNull()) << l.error.toStdString();
    EXPECT_EQ(seiten, 3);
    EXPECT_NEAR(l.picture.width(), 40.0 / 25.4 * 100, 1.0);
    EXPECT_NEAR(l.picture.height(), 160.0 / 25.4 * 100, 1.0);
    // The grey of the page comes through.
    const quint32 mitte = l.picture.pixel(l.picture.width() / 2, l.picture.height() / 2);
    EXPECT_NE(mitte, 0xFFFFFFu);

    // The picture object takes the page and the count.
    ASSERT_TRUE(pictureFormats().pdf) << "PDF pages can be placed once the program runs";
    tbittmap b(QStringLiteral("b"));
    ASSERT_TRUE(b.ladedatei(datei, 2, 100)) << b.getfehler().toStdString();
    EXPECT_TRUE(b.geladen());
    EXPECT_EQ(b.getanzpdfpages(), 3);
    ASSERT_GT(b.geturhoehe(), 0);
    EXPECT_NEAR(double(b.geturbreite()) / b.geturhoehe(), 4.0, 0.05);
}

TEST_F(PdfSeitePruefung, MissingOrBrokenPdfGivesAnEmptyPictureAndNoPages)
{
    struct Fall {
        const char* name;
        const char* inhalt; // nullptr: the file does not exist
    };
    const Fall faelle[] = {
        {"fehlt.pdf", nullptr},
        {"leer.pdf", ""},
        {"text.pdf", "%PDF-1.4\nkein PDF\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = pfad(QString::fromLatin1(f.name));
        if (f.inhalt)
            ASSERT_TRUE(schreibedatei(datei, QByteArray(f.inhalt)));
        int seiten = -1;
        const platform::PictureLoad l = platform::loadPdfPage(datei, 1, 300, &seiten);
        EXPECT_TRUE(l.picture.isNull());
        EXPECT_EQ(l.picture.width(), 0);
        EXPECT_EQ(l.picture.height(), 0);
        EXPECT_FALSE(l.error.isEmpty()) << "the failure is named";
        EXPECT_EQ(seiten, 0);
        EXPECT_EQ(platform::pdfPageCount(datei), 0);

        tbittmap b(QStringLiteral("b"));
        EXPECT_FALSE(b.ladedatei(datei, 1, 300));
        EXPECT_FALSE(b.geladen());
        EXPECT_EQ(b.geturbreite(), 0);
        EXPECT_EQ(b.geturhoehe(), 0);
        EXPECT_FALSE(b.getfehler().isEmpty());
    }
}

TEST_F(PdfSeitePruefung, ResolutionTooLargeForMemoryIsRefusedNotAttempted)
{
    // 100 x 100 mm at 60000 dots per inch would be about 236000 pixels square.
    const QString datei = pdfdatei(pfad("gross.pdf"), {QSizeF(100, 100)});
    int seiten = -1;
    const platform::PictureLoad l = platform::loadPdfPage(datei, 1, 60000, &seiten);
    EXPECT_TRUE(l.picture.isNull());
    EXPECT_FALSE(l.error.isEmpty());
    // The same file at a sound resolution still loads.
    const platform::PictureLoad klein = platform::loadPdfPage(datei, 1, 50, &seiten);
    EXPECT_FALSE(klein.picture.isNull()) << klein.error.toStdString();
    EXPECT_EQ(seiten, 1);
}

TEST_F(PdfSeitePruefung, ThePictureObjectRendersPdfPagesAtTheStandardResolution)
{
    // The resolution handed to the picture's load is that of CAD drawings;
    // a PDF page comes at 300 dots per inch whatever it says.
    const QString datei = pdfdatei(pfad("blatt.pdf"), {QSizeF(100, 50)});
    for (int dpi : {0, 100, 60000}) {
        SCOPED_TRACE(dpi);
        tbittmap b(QStringLiteral("b"));
        ASSERT_TRUE(b.ladedatei(datei, 1, dpi)) << b.getfehler().toStdString();
        EXPECT_EQ(b.getanzpdfpages(), 1);
        EXPECT_NEAR(b.geturbreite(), 100.0 / 25.4 * 300, 1.0);
        EXPECT_NEAR(b.geturhoehe(), 50.0 / 25.4 * 300, 1.0);
    }
}

TEST_F(PdfSeitePruefung, CadDrawingsAreNeitherOfferedNorLoaded)
{
    EXPECT_TRUE(pdfmoeglich);
    EXPECT_FALSE(dxfdwgmoeglich);
    EXPECT_FALSE(pictureFormats().dxfDwg);

    // A DXF or DWG file given as a picture does not load; nothing crashes.
    const QByteArray dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n50.0\n0\nENDSEC\n0\nEOF\n";
    for (const char* name : {"zeichnung.dxf", "zeichnung.DWG"}) {
        SCOPED_TRACE(name);
        const QString datei = pfad(QString::fromLatin1(name));
        ASSERT_TRUE(schreibedatei(datei, dxf));
        tbittmap b(QStringLiteral("b"));
        EXPECT_FALSE(b.ladedatei(datei, 1, 254));
        EXPECT_FALSE(b.geladen());
        EXPECT_EQ(b.geturbreite(), 0);
        EXPECT_EQ(b.geturhoehe(), 0);
    }

    // The picture dialog offers PDF files but no drawings.
    std::vector<platform::FileFilter> filter;
    platform::queueResponder([&filter](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        if (r.kind == platform::ModalKind::FileDialog)
            filter = static_cast<platform::FileDialogRequest*>(r.object)->filters;
        return 0;
    });
    tbittmap b(QStringLiteral("b"));
    qint32 hinvor = 0;
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    ASSERT_FALSE(filter.empty());
    bool pdf = false;
    for (const platform::FileFilter& f : filter) {
        const QString m = f.patterns.toLower();
        pdf = pdf || m.contains(QStringLiteral("*.pdf"));
        EXPECT_FALSE(m.contains(QStringLiteral("*.dxf"))) << f.description.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("*.dwg"))) << f.description.toStdString();
    }
    EXPECT_TRUE(pdf);
}

TEST_F(PdfSeitePruefung, CadDrawingChosenInThePictureDialogEndsWithAMessage)
{
    // The drawing cannot be rendered; the user, having typed its name into
    // the open dialog, hears so and the dialog ends: the attempts at ever
    // smaller resolutions must not go on without end.
    const QString datei = pfad(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(schreibedatei(datei, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n10\n0\nENDSEC\n0\nEOF\n"));

    // A stuck loop would never return here: give up after half a minute.
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false;
    std::thread waechter([&] {
        std::unique_lock<std::mutex> l(m);
        if (!cv.wait_for(l, std::chrono::seconds(30), [&] { return fertig; })) {
            std::fprintf(stderr, "PdfSeitePruefung: the picture dialog did not end for a DXF file\n");
            std::_Exit(3);
        }
    });

    Protokoll p;
    int boxen = 0;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
        return 1;
    });
    const int kGrenze = 12;
    for (int i = 0; i < kGrenze; ++i)
        platform::queueResponder([&](platform::ModalRequest& r) {
            ++boxen;
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                const int ab = steuerelement(d, QStringLiteral("&Abbruch"));
                if (ab)
                    d.click(ab);
                else
                    d.pressEscape();
                return 0;
            }
            return 1;
        });
    tbittmap b(QStringLiteral("b"));
    qint32 hinvor = 0;
    const bool platziert = b.positioniere(hinvor, 1);
    {
        std::lock_guard<std::mutex> l(m);
        fertig = true;
    }
    cv.notify_one();
    waechter.join();
    platform::clearResponders();

    EXPECT_FALSE(platziert);
    EXPECT_FALSE(b.geladen());
    EXPECT_GE(boxen, 1) << "the user is told why nothing was placed";
    EXPECT_LE(boxen, 2) << "one message is enough; shown: " << verlauf(p);
    if (!p.empty()) {
        EXPECT_EQ(p[0].titel, QStringLiteral("Fehler")) << p[0].alles();
        EXPECT_TRUE(p[0].text.contains(datei)) << p[0].alles();
    }
}

// ---------------------------------------------------------------------------
// A PDF page on the sheet in the area output

namespace
{

/// The bounding box of the red pixels of a canvas (the PDF page of the
/// document below is red); empty when there are none.
struct Kasten {
    int l = 1 << 30, o = 1 << 30, r = -1, u = -1;
    bool leer() const { return r < 0; }
    int breite() const { return r - l + 1; }
    int hoehe() const { return u - o + 1; }
};

bool rot(quint32 p)
{
    return (p >> 16 & 0xff) > 200 && (p >> 8 & 0xff) < 90 && (p & 0xff) < 90;
}

Kasten rotkasten(const platform::Canvas& c)
{
    Kasten k;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (rot(c.pixel(x, y))) {
                k.l = std::min(k.l, x);
                k.r = std::max(k.r, x);
                k.o = std::min(k.o, y);
                k.u = std::max(k.u, y);
            }
    return k;
}

class LupePruefungBild : public LupePruefung
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        for (const QString& q : {QStringLiteral(QUOR_SOURCE_DIR "/tests/data/install/pdfbild.kzq"),
                                 QStringLiteral(QUOR_SOURCE_DIR "/tests/data/graphics/bilder/eine_seite.pdf")})
            ASSERT_TRUE(QFile::copy(q, ordner + QLatin1Char('/') + QFileInfo(q).fileName())) << q.toStdString();
        programmstarten({ordner + QStringLiteral("/pdfbild.kzq")});
        platform::processEvents();
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        platform::clipboardSetText(QStringLiteral("vorher"));
        seite = rotkasten(hclientfenster->canvas());
        ASSERT_FALSE(seite.leer()) << "the document's PDF page does not show on the screen";
        ASSERT_GT(seite.breite(), 20);
    }

    /// The area (l, o) - (r, u) to the clipboard, played back at twice its
    /// size: the red box in it, in pixels of the area.
    Kasten bereichrot(int l, int o, int r, int u)
    {
        bereichsmodus(kAblage);
        ziehen(l, o, r, u);
        const QByteArray emf = platform::clipboardPictureEmf();
        EXPECT_TRUE(istemf(emf));
        const QString datei = ordner + QStringLiteral("/ablage.emf");
        EXPECT_TRUE(schreibedatei(datei, emf));
        platform::Canvas c;
        QString fehler;
        EXPECT_TRUE(metadatei::abspielen(datei, 2 * (r - l), 2 * (u - o), c, &fehler)) << fehler.toStdString();
        Kasten k = rotkasten(c);
        if (!k.leer()) {
            k.l /= 2;
            k.r /= 2;
            k.o /= 2;
            k.u /= 2;
        }
        return k;
    }

    Kasten seite; ///< where the page shows on the screen
};

} // namespace

TEST_F(LupePruefungBild, PageInTheAreaComesOutWhereItStands)
{
    // The area around the page with a margin of 15 pixels.
    const int l = std::max(seite.l - 15, 0), o = std::max(seite.o - 15, 0);
    const int r = std::min(seite.r + 15, clientbreite - 1), u = std::min(seite.u + 15, clienthoehe - 1);
    const Ansicht vorher = ansicht();
    const Kasten k = bereichrot(l, o, r, u);
    EXPECT_TRUE(ansicht() == vorher);
    ASSERT_FALSE(k.leer()) << "the PDF page is missing from the area's picture";
    EXPECT_NEAR(k.l, seite.l - l, 3);
    EXPECT_NEAR(k.o, seite.o - o, 3);
    EXPECT_NEAR(k.r, seite.r - l, 3);
    EXPECT_NEAR(k.u, seite.u - o, 3);
}

TEST_F(LupePruefungBild, PagePartlyInTheAreaComesOutInPart)
{
    // The area holds the page's left half only.
    const int mitte = (seite.l + seite.r) / 2;
    const int l = std::max(seite.l - 30, 0), o = std::max(seite.o - 10, 0);
    const int u = std::min(seite.u + 10, clienthoehe - 1);
    const Kasten k = bereichrot(l, o, mitte, u);
    ASSERT_FALSE(k.leer()) << "a page reaching into the area is left out of it";
    EXPECT_NEAR(k.l, seite.l - l, 3);
    EXPECT_NEAR(k.r, mitte - l, 3);
}

TEST_F(LupePruefungBild, PageOutsideTheAreaStaysOut)
{
    // An area beside the page, where the window has the most room: left,
    // right, above or below it, 20 pixels off.
    const int links = seite.l - 20, rechts = clientbreite - 1 - (seite.r + 20);
    const int oben = seite.o - 20, unten = clienthoehe - 1 - (seite.u + 20);
    const int am = std::max({links, rechts, oben, unten});
    ASSERT_GT(am, 40) << "no room beside the page: " << seite.l << "," << seite.o << " - " << seite.r << ","
                      << seite.u << " in " << clientbreite << " x " << clienthoehe;
    int l = 0, o = 0, r = 0, u = 0;
    if (am == links || am == rechts) {
        l = am == links ? 0 : seite.r + 20;
        r = am == links ? links : clientbreite - 1;
        o = std::max(seite.o - 50, 0);
        u = std::min(seite.u + 50, clienthoehe - 1);
    } else {
        o = am == oben ? 0 : seite.u + 20;
        u = am == oben ? oben : clienthoehe - 1;
        l = std::max(seite.l - 50, 0);
        r = std::min(seite.r + 50, clientbreite - 1);
    }
    const Kasten k = bereichrot(l, o, r, u);
    EXPECT_TRUE(k.leer()) << "red at " << k.l << "," << k.o << " - " << k.r << "," << k.u;
}

TEST_F(LupePruefungBild, PageInTheAreaOfAZoomedAndScrolledView)
{
    // Zoomed by 2 about the page: the page shows larger; the area around it
    // carries it all the same.
    hclientfenster->sendCommand(9998);
    klick((seite.l + seite.r) / 2, (seite.o + seite.u) / 2);
    ASSERT_NEAR(bildzoom, 2.0, 1e-9);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    seite = rotkasten(hclientfenster->canvas());
    ASSERT_FALSE(seite.leer());
    const int l = std::max(seite.l - 15, 0), o = std::max(seite.o - 15, 0);
    const int r = std::min(seite.r + 15, clientbreite - 1), u = std::min(seite.u + 15, clienthoehe - 1);
    const Ansicht vorher = ansicht();
    const Kasten k = bereichrot(l, o, r, u);
    EXPECT_TRUE(ansicht() == vorher);
    ASSERT_FALSE(k.leer()) << "the PDF page is missing from the area's picture";
    EXPECT_NEAR(k.l, seite.l - l, 4);
    EXPECT_NEAR(k.o, seite.o - o, 4);
    EXPECT_NEAR(k.r, seite.r - l, 4);
    EXPECT_NEAR(k.u, seite.u - o, 4);
}

TEST_F(LupePruefungBild, PageInTheAreaFileAndOnThePrintedArea)
{
    const int l = std::max(seite.l - 15, 0), o = std::max(seite.o - 15, 0);
    const int r = std::min(seite.r + 15, clientbreite - 1), u = std::min(seite.u + 15, clienthoehe - 1);

    // Into a file.
    bereichsmodus(kDatei);
    antworten(nullptr, QStringLiteral("&OK        "));
    ziehen(l, o, r, u);
    const QString emf = ordner + QStringLiteral("/Image0.emf");
    ASSERT_TRUE(istemf(lies(emf)));
    platform::Canvas c;
    QString fehler;
    ASSERT_TRUE(metadatei::abspielen(emf, 2 * (r - l), 2 * (u - o), c, &fehler)) << fehler.toStdString();
    const Kasten k = rotkasten(c);
    ASSERT_FALSE(k.leer()) << "the PDF page is missing from the area's file";
    EXPECT_NEAR(k.l / 2, seite.l - l, 3);
    EXPECT_NEAR(k.r / 2, seite.r - l, 3);

    // On the printer (a PDF), fitted to the page.
    const QString pdf = ordner + QStringLiteral("/teil.pdf");
    bereichsmodus(QStringLiteral("D&rucker  "));
    platform::queueResponder([pdf](platform::ModalRequest& rq) {
        EXPECT_EQ(rq.kind, platform::ModalKind::PrinterDialog);
        if (rq.kind != platform::ModalKind::PrinterDialog)
            return 0;
        auto* s = static_cast<platform::PrinterSetup*>(rq.object);
        s->printerName.clear();
        s->pdfFile = pdf;
        s->paperWidthMm = 210;
        s->paperHeightMm = 297;
        s->marginMm = 5;
        s->resolution = 150;
        s->orientation = 1;
        return 1;
    });
    antworten(nullptr, QStringLiteral("&OK          "), [](platform::TemplateDialog& d) {
        const int v = steuerelement(d, QStringLiteral("&Voll einpassen"));
        ASSERT_NE(v, 0);
        d.click(v);
    });
    ziehen(l, o, r, u);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(platform::pdfPageCount(pdf), 1);
    const platform::PictureLoad gedruckt = platform::loadPdfPage(pdf, 1, 40);
    ASSERT_FALSE(gedruckt.picture.isNull()) << gedruckt.error.toStdString();
    int rote = 0;
    for (int y = 0; y < gedruckt.picture.height(); ++y)
        for (int x = 0; x < gedruckt.picture.width(); ++x)
            rote += rot(gedruckt.picture.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(rote, 100) << "the PDF page is missing from the printed area";
    druckerdevnames().reset();
}

TEST_F(PdfSeitePruefung, ThePictureShowsTheAskedPageAndPageOneForNoneOrNonsense)
{
    const QString datei = pdfdatei(pfad("drei.pdf"), {QSizeF(100, 100), QSizeF(120, 30), QSizeF(40, 160)});
    struct Fall {
        int seite;
        double verhaeltnis; // width / height of the page shown
    };
    const Fall faelle[] = {{1, 1.0}, {2, 4.0}, {3, 0.25}, {0, 1.0}, {-2, 1.0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        tbittmap b(QStringLiteral("b"));
        ASSERT_TRUE(b.ladedatei(datei, f.seite, 100)) << b.getfehler().toStdString();
        EXPECT_EQ(b.getanzpdfpages(), 3);
        ASSERT_GT(b.geturhoehe(), 0);
        EXPECT_NEAR(double(b.geturbreite()) / b.geturhoehe(), f.verhaeltnis, 0.02);
    }
}

TEST_F(PdfSeitePruefung, AHugePageIsRefusedWithAReasonNotRenderedWithoutBound)
{
    // A page 2 m square would be some 23600 pixels square at 300 dots per
    // inch: the picture refuses it with a reason, or takes it at a size
    // within bounds; it does not try to make the whole of it.
    const QString datei = pdfdatei(pfad("riesig.pdf"), {QSizeF(2000, 2000)});
    EXPECT_EQ(platform::pdfPageCount(datei), 1);
    tbittmap b(QStringLiteral("b"));
    const bool geladen = b.ladedatei(datei, 1, 0);
    if (geladen) {
        EXPECT_LE(qint64(b.geturbreite()) * b.geturhoehe(), platform::kMaxPicturePixels);
    } else {
        EXPECT_FALSE(b.geladen());
        EXPECT_FALSE(b.getfehler().isEmpty()) << "the user is told why";
    }
    // The picture dialog tells the user.
    Protokoll p;
    dateiwahl(&p, datei);
    antworten(&p, QStringLiteral("OK"));
    tbittmap c(QStringLiteral("c"));
    qint32 hinvor = 0;
    if (!c.positioniere(hinvor, 1)) {
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(p[1].text.contains(datei)) << p[1].alles();
    }
    platform::clearResponders();
}
