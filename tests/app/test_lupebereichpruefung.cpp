// The magnifier and the area output at the edges of the window and of the
// sheet, and the tiles of a print on papers of odd sizes.
//
// Zoom: a Ctrl click without a drag, a rectangle dragged out of the window,
// zooming in twice and out twice. Area: a rectangle that reaches out of the
// window goes whole into its file; the close box at every step of the area
// output leaves nothing behind and ends the mode. Print: each page holds its
// own cut of the sheet, none is blank, and as many come as the dialog says.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/grauseite.h"
#include "tests/support/metadateiabspielen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;

std::string s(const QString& t) { return t.toStdString(); }

/// A caption as the user reads it: without mnemonic marks, separators and
/// surrounding blanks.
QString lesbar(QString t)
{
    t.remove(QLatin1Char('&'));
    t.remove(QLatin1Char('|'));
    return t.trimmed();
}

/// What a box or dialog showed.
struct Gezeigt {
    QString titel;
    QStringList texte;
    bool enthaelt(const QString& t) const
    {
        return std::any_of(texte.begin(), texte.end(), [&t](const QString& x) { return x.contains(t); });
    }
};

/// The answer to a box or dialog: press the button whose caption reads
/// `knopf`, or shut it with the close box when `knopf` is empty.
void antworten(std::vector<Gezeigt>* protokoll, const QString& knopf,
               std::function<void(platform::TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Gezeigt g;
        g.titel = r.title;
        if (r.kind == platform::ModalKind::MessageBox) {
            g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")));
            if (protokoll)
                protokoll->push_back(g);
            QStringList knoepfe;
            for (const QString& b : r.buttons)
                knoepfe << lesbar(b);
            if (knopf.isEmpty())
                return int(knoepfe.size()); // the refusing button
            const int i = int(knoepfe.indexOf(lesbar(knopf)));
            EXPECT_GE(i, 0) << "no button " << s(knopf) << " in " << s(r.title);
            return i + 1;
        }
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title);
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 0;
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        for (int id : d.ids())
            g.texte << d.text(id);
        if (protokoll)
            protokoll->push_back(g);
        if (vorher)
            vorher(d);
        if (knopf.isEmpty()) {
            d.pressEscape();
            return 0;
        }
        int id = 0;
        for (int k : d.ids())
            if (d.type(k) != platform::DialogControlType::GroupBox && lesbar(d.text(k)) == lesbar(knopf))
                id = k;
        EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << s(r.title) << ": "
                         << s(g.texte.join(QLatin1Char(',')));
        if (id)
            d.click(id);
        return 0;
    });
}

int steuerelement(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            return id;
    return 0;
}

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
qint32 i32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

/// The record types of an enhanced metafile, in order; empty when a record
/// is not 4-aligned or runs past the end.
std::vector<quint32> satzarten(const QByteArray& emf)
{
    std::vector<quint32> arten;
    qsizetype pos = 0;
    while (pos + 8 <= emf.size()) {
        const quint32 art = u32(emf, int(pos)), laenge = u32(emf, int(pos) + 4);
        if (laenge < 8 || laenge % 4 != 0 || pos + laenge > emf.size())
            return {};
        arten.push_back(art);
        pos += laenge;
        if (art == 14)
            break;
    }
    return pos == emf.size() ? arten : std::vector<quint32>{};
}

/// The program with the demo sheet, started in a folder of the test's own
/// (where the area files go).
class LupeBereichPruef : public ::testing::Test
{
  public:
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
        druckerdevnames().reset();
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
    static void strgziehen(int x1, int y1, int x2, int y2)
    {
        platform::keyState().set(platform::VK_CONTROL, true);
        ziehen(x1, y1, x2, y2);
        platform::keyState().set(platform::VK_CONTROL, false);
    }
    static void klickzoom(bool vergroessern, int x, int y)
    {
        hclientfenster->sendCommand(vergroessern ? 9998 : 9997);
        ziehen(x, y, x, y);
    }

    /// Sheet millimetres of a client pixel in the current view.
    static double mmx(double x) { return (x + hori - clientlinks) * vergroesserung * 297.0 / 12768.0; }
    static double mmy(double y)
    {
        return (clienthoehe - y + verti - clientoben) * vergroesserung * 297.0 / 12768.0;
    }
    static double mmjepixel() { return vergroesserung * 297.0 / 12768.0; }

    struct Ansicht {
        double zoom, verg;
        int h, v, xl, yl;
        bool operator==(const Ansicht&) const = default;
    };
    static Ansicht ansicht() { return {bildzoom, vergroesserung, hori, verti, xlinksunten, ylinksunten}; }
    static void ansichtsetzen(const Ansicht& a)
    {
        bildzoom = a.zoom;
        vergroesserung = a.verg;
        hori = a.h;
        verti = a.v;
        xlinksunten = a.xl;
        ylinksunten = a.yl;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    /// Command 9999 with its "Info" box answered: `ziel` checked and OK.
    static void bereichsmodus(const QString& ziel)
    {
        antworten(nullptr, QStringLiteral("&OK          "), [ziel](platform::TemplateDialog& d) {
            const int id = steuerelement(d, ziel);
            ASSERT_NE(id, 0) << s(ziel);
            d.click(id);
        });
        hclientfenster->sendCommand(9999);
    }
    static QString status() { return hhauptfenster->statusText(1); }
    QStringList bilddateien(const QString& in) const
    {
        return QDir(in).entryList({QStringLiteral("Image*.emf")}, QDir::Files, QDir::Name);
    }
    static QStringList tempdateien()
    {
        return QDir(holetempverzeichnis()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    /// Every pixel of the window as it shows now.
    static std::vector<quint32> fensterbild()
    {
        std::vector<quint32> p;
        p.reserve(size_t(clientbreite) * size_t(clienthoehe));
        for (int y = 0; y < clienthoehe; ++y)
            for (int x = 0; x < clientbreite; ++x)
                p.push_back(hclientfenster->canvas().pixel(x, y));
        return p;
    }

    QString vorigerordner;
    QString ordner;
};

const QString kDatei = QStringLiteral("&Datei  ");
const QString kDrucker = QStringLiteral("D&rucker  ");

// ---------------------------------------------------------------------------
// Zoom at the edges

using LupeBereichPruefZoom = LupeBereichPruef;

/// Ctrl and a drag from (x1, y1) to (x2, y2), each from the view `start`:
/// the zoom is cut to 16 with a beep, and the pixel (lx, ly) of the old
/// view becomes the new view's lower left corner.
struct Strichfall {
    const char* was;
    int x1, y1, x2, y2;
    int lx, ly;
};

void strichpruefen(const Strichfall& f)
{
    const double sx = LupeBereichPruef::mmx(f.lx), sy = LupeBereichPruef::mmy(f.ly);
    const double alt = LupeBereichPruef::mmjepixel();
    const int toene = platform::beepCount();
    LupeBereichPruef::strgziehen(f.x1, f.y1, f.x2, f.y2);
    EXPECT_NEAR(bildzoom, 16.0, 1e-9);
    EXPECT_NEAR(vergroesserung, vergroesserungstandard / 16.0, 1e-9);
    EXPECT_EQ(platform::beepCount(), toene + 1);
    EXPECT_GE(hori, 0);
    EXPECT_GE(verti, 0);
    EXPECT_EQ(hori, xlinksunten);
    EXPECT_EQ(verti, ylinksunten);
    EXPECT_NEAR(LupeBereichPruef::mmx(0), sx, 2 * alt);
    EXPECT_NEAR(LupeBereichPruef::mmy(clienthoehe), sy, 2 * alt);
}

TEST_F(LupeBereichPruefZoom, CtrlDragAlongALineZoomsToSixteenWithABeepAlsoInTheWindowsCorners)
{
    // A rectangle of no height or no width is taken 2 pixels high or wide,
    // inside the window: the zoom it asks for is cut to 16.
    const Ansicht start = ansicht();
    ASSERT_NEAR(start.zoom, 1.0, 1e-9);
    const int cw = clientbreite, ch = clienthoehe;
    const Strichfall faelle[] = {
        {"across, in the middle", cw / 2, ch / 2, cw / 2 + 100, ch / 2, cw / 2, ch / 2},
        {"across the lowest row from the left edge", 0, ch - 1, 100, ch - 1, 0, ch - 1},
        {"down the rightmost column from the top", cw - 1, 0, cw - 1, 100, cw - 2, 100},
        {"across the top row to the right edge", cw - 101, 0, cw - 1, 0, cw - 101, 2},
    };
    for (const Strichfall& f : faelle) {
        SCOPED_TRACE(f.was);
        ansichtsetzen(start);
        strichpruefen(f);
    }
}

// A Ctrl click without moving the mouse does nothing: the view stays as it
// was. It should zoom as a rectangle of 2 pixels does, to 16 with a beep,
// with the clicked point at the view's lower left corner.
TEST_F(LupeBereichPruefZoom, DISABLED_CtrlClickWithoutADragZoomsToSixteenWithABeep)
{
    const Ansicht start = ansicht();
    ASSERT_NEAR(start.zoom, 1.0, 1e-9);
    const int cw = clientbreite, ch = clienthoehe;
    const Strichfall faelle[] = {
        {"in the middle", cw / 2, ch / 2, cw / 2, ch / 2, cw / 2, ch / 2},
        {"in the lower left corner", 0, ch - 1, 0, ch - 1, 0, ch - 1},
        {"in the upper right corner", cw - 1, 0, cw - 1, 0, cw - 2, 2},
    };
    for (const Strichfall& f : faelle) {
        SCOPED_TRACE(f.was);
        ansichtsetzen(start);
        strichpruefen(f);
    }
}

TEST_F(LupeBereichPruefZoom, RectangleDraggedOutOfTheWindowZoomsToItAndStopsAtTheSheetsCorner)
{
    // The mouse is held while the rectangle leaves the window. Beyond the
    // lower left edge the view cannot start before the sheet: it stands at
    // the sheet's corner. Beyond the upper right edge the rectangle's lower
    // left corner becomes the window's.
    const Ansicht start = ansicht();
    ASSERT_EQ(start.h, 0);
    ASSERT_EQ(start.v, 0);
    const int w = clientbreite / 2, h = clienthoehe / 2;
    struct Fall {
        const char* was;
        int x1, y1, x2, y2;
        bool ecke; // the view stands at the sheet's lower left corner
        int links, unten; // else: the pixel of the old view that becomes the window's lower left corner
    };
    const Fall faelle[] = {
        {"out at the lower left", clientbreite / 4, clienthoehe - clienthoehe / 4, clientbreite / 4 - w,
         clienthoehe - clienthoehe / 4 + h, true, 0, 0},
        {"out at the upper right", clientbreite - clientbreite / 4, clienthoehe / 4,
         clientbreite - clientbreite / 4 + w, clienthoehe / 4 - h, false, clientbreite - clientbreite / 4,
         clienthoehe / 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ansichtsetzen(start);
        const double linksmm = mmx(f.links), untenmm = mmy(f.unten), alt = mmjepixel();
        const int toene = platform::beepCount();
        strgziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_NEAR(bildzoom, double(clientbreite) / w, 0.02);
        EXPECT_EQ(platform::beepCount(), toene);
        EXPECT_EQ(hori, xlinksunten);
        EXPECT_EQ(verti, ylinksunten);
        if (f.ecke) {
            EXPECT_EQ(xlinksunten, 0);
            EXPECT_EQ(ylinksunten, 0);
            EXPECT_NEAR(mmx(0), 0.0, 1e-9);
            EXPECT_NEAR(mmy(clienthoehe), 0.0, 1e-9);
        } else {
            EXPECT_NEAR(mmx(0), linksmm, 2 * alt);
            EXPECT_NEAR(mmy(clienthoehe), untenmm, 2 * alt);
        }
    }
}

TEST_F(LupeBereichPruefZoom, TwiceInAtTheSheetsCornerAndTwiceOutShowsTheSheetAsBefore)
{
    // The soil signatures start from one seed at every paint, so that the
    // same view paints the same pixels.
    const int seedvorher = zufallsgenerator;
    zufallsgenerator = 1;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const Ansicht start = ansicht();
    const std::vector<quint32> vorher = fensterbild();
    // The lower left quarter of the window, twice.
    for (int i = 0; i < 2; ++i)
        strgziehen(0, clienthoehe / 2, clientbreite / 2, clienthoehe);
    EXPECT_NEAR(bildzoom, 4.0 * start.zoom, 0.05);
    EXPECT_EQ(xlinksunten, 0);
    EXPECT_EQ(ylinksunten, 0);
    // Out again about the middle: the rectangles reach beyond the sheet's
    // corner, and the view stops there.
    klickzoom(false, clientbreite / 2, clienthoehe / 2);
    klickzoom(false, clientbreite / 2, clienthoehe / 2);
    EXPECT_NEAR(bildzoom, start.zoom, 0.01);
    if (std::fabs(double(clientbreite) / 2 - clientbreite / 2) < 1e-9) {
        EXPECT_TRUE(ansicht() == start) << bildzoom << " " << hori << " " << verti;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        const std::vector<quint32> nachher = fensterbild();
        size_t anders = 0;
        for (size_t i = 0; i < vorher.size() && i < nachher.size(); ++i)
            anders += vorher[i] != nachher[i];
        EXPECT_EQ(anders, 0u) << "pixels of the window differ from the view before";
    }
    zufallsgenerator = seedvorher;
}

// ---------------------------------------------------------------------------
// Area output at the window's edges and the close box at every step

using LupeBereichPruefAusgabe = LupeBereichPruef;

TEST_F(LupeBereichPruefAusgabe, AreaReachingOutOfTheWindowIsWrittenWholeIntoItsFile)
{
    // The picture is the whole dragged rectangle with its height filling the
    // window; its frame gives its pixels at the screen's millimetres.
    struct Fall {
        const char* was;
        int x1, y1, x2, y2;
        bool vergleichen; // the part inside the window is held against the window
    };
    const int cw = clientbreite, ch = clienthoehe;
    const Fall faelle[] = {
        {"out at the right", cw - 150, 100, cw + 150, 300, true},
        {"out at the top", 200, 150, 500, -50, true},
        {"out at the lower left", 150, ch - 150, -150, ch + 50, false},
    };
    const Ansicht start = ansicht();
    const QString altstatus = status();
    int nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::vector<quint32> fenster = fensterbild();
        bereichsmodus(kDatei);
        std::vector<Gezeigt> gezeigt;
        antworten(&gezeigt, QStringLiteral("&OK        "));
        ziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_TRUE(ansicht() == start) << bildzoom;
        EXPECT_EQ(status(), altstatus);
        const QString name = QStringLiteral("Image%1.emf").arg(nummer++);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_TRUE(gezeigt[0].enthaelt(name));
        EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("erzeugt !")));
        const QByteArray emf = lies(ordner + QLatin1Char('/') + name);
        ASSERT_GE(emf.size(), 108);
        EXPECT_EQ(u32(emf, 0), 1u);
        EXPECT_EQ(u32(emf, 40), 0x464D4520u);
        EXPECT_EQ(u32(emf, 48), quint32(emf.size())) << "nBytes";
        const std::vector<quint32> arten = satzarten(emf);
        ASSERT_FALSE(arten.empty()) << "a record overruns the file or it has no end";
        EXPECT_EQ(arten.back(), 14u) << "EOF last";
        EXPECT_EQ(u32(emf, 52), quint32(arten.size())) << "nRecords";
        // round(cw · (w / cw) / (h / ch)) x ch pixels.
        const double w = std::abs(f.x2 - f.x1), h = std::abs(f.y2 - f.y1);
        const int wpx = int(std::lround(cw * (w / cw) / (h / ch)));
        EXPECT_EQ(i32(emf, 8), 0);
        EXPECT_EQ(i32(emf, 12), 0);
        EXPECT_NEAR(i32(emf, 16), wpx - 1, 1);
        EXPECT_EQ(i32(emf, 20), ch - 1);
        const double pxx = i32(emf, 72), pxy = i32(emf, 76), mmx_ = i32(emf, 80), mmy_ = i32(emf, 84);
        ASSERT_GT(pxx, 0);
        ASSERT_GT(pxy, 0);
        EXPECT_NEAR(i32(emf, 32) - i32(emf, 24), wpx * mmx_ * 100 / pxx, mmx_ * 100 / pxx + 1);
        EXPECT_NEAR(i32(emf, 36) - i32(emf, 28), ch * mmy_ * 100 / pxy, mmy_ * 100 / pxy + 1);
        EXPECT_GT(std::count(arten.begin(), arten.end(), 54u), 0) << "no line drawn";
        if (!f.vergleichen)
            continue;
        // Played back at the area's size, the part of it inside the window
        // shows what the window showed there.
        platform::Canvas c;
        QString fehler;
        const int bw = int(w), bh = int(h);
        ASSERT_TRUE(metadatei::abspielen(ordner + QLatin1Char('/') + name, bw, bh, c, &fehler)) << s(fehler);
        const std::vector<quint32> bild = metadatei::pixel(c);
        const int links = std::min(f.x1, f.x2), oben = std::min(f.y1, f.y2);
        // Ink: darker than a light grey, so that the screen's faint hint of
        // the sheet's edge, which no output gets, does not count.
        const auto dunkel = [](quint32 p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 170; };
        const auto nahe = [&dunkel](const std::vector<quint32>& b, int breite, int hoehe, int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < breite && y + dy < hoehe &&
                        dunkel(b[size_t(y + dy) * size_t(breite) + size_t(x + dx)]))
                        return true;
            return false;
        };
        int tintefenster = 0, fehltimbild = 0, tintebild = 0, fehltimfenster = 0;
        for (int y = std::max(oben, 0) + 3; y < std::min(oben + bh, ch) - 3; ++y)
            for (int x = std::max(links, 0) + 3; x < std::min(links + bw, cw) - 3; ++x) {
                if (dunkel(fenster[size_t(y) * size_t(cw) + size_t(x)])) {
                    ++tintefenster;
                    fehltimbild += !nahe(bild, bw, bh, x - links, y - oben);
                }
                if (dunkel(bild[size_t(y - oben) * size_t(bw) + size_t(x - links)])) {
                    ++tintebild;
                    fehltimfenster += !nahe(fenster, cw, ch, x, y);
                }
            }
        ASSERT_GT(tintefenster, 50) << "the window shows too little in the area to compare";
        EXPECT_LE(fehltimbild, tintefenster / 10) << "of " << tintefenster << " ink pixels of the window";
        EXPECT_LE(fehltimfenster, tintebild / 10) << "of " << tintebild << " ink pixels of the picture";
    }
    EXPECT_EQ(bilddateien(ordner).size(), 3);
    EXPECT_TRUE(tempdateien().isEmpty());
}

TEST_F(LupeBereichPruefAusgabe, TheCloseBoxAtEveryStepLeavesNothingBehindAndEndsTheMode)
{
    const Ansicht start = ansicht();
    const QString altstatus = status();
    const QStringList tempvorher = tempdateien();
    const auto aus = [&] {
        EXPECT_TRUE(ansicht() == start) << bildzoom;
        EXPECT_EQ(status(), altstatus);
        EXPECT_EQ(tempdateien(), tempvorher);
        // The mode is off: a drag now is neither an output nor a zoom.
        platform::clipboardSetText(QStringLiteral("danach"));
        const QStringList dateien = bilddateien(ordner);
        ziehen(100, 100, 300, 200);
        EXPECT_EQ(platform::clipboardText(), QStringLiteral("danach"));
        EXPECT_EQ(bilddateien(ordner), dateien);
        EXPECT_TRUE(ansicht() == start) << bildzoom;
    };
    {
        SCOPED_TRACE("the area mode's box");
        std::vector<Gezeigt> gezeigt;
        antworten(&gezeigt, QString());
        hclientfenster->sendCommand(9999);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Info"));
        aus();
        EXPECT_TRUE(bilddateien(ordner).isEmpty());
    }
    {
        SCOPED_TRACE("the box that names the file written");
        bereichsmodus(kDatei);
        std::vector<Gezeigt> gezeigt;
        antworten(&gezeigt, QString());
        ziehen(100, 100, 400, 250);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("erzeugt !")));
        // Only "löschen" deletes it.
        EXPECT_EQ(bilddateien(ordner), QStringList{QStringLiteral("Image0.emf")});
        EXPECT_GT(lies(ordner + QStringLiteral("/Image0.emf")).size(), 100);
        aus();
    }
    {
        SCOPED_TRACE("the print set-up");
        const QString pdf = ordner + QStringLiteral("/einrichten.pdf");
        bereichsmodus(kDrucker);
        platform::queueResponder([](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            return 0;
        });
        ziehen(100, 100, 400, 250);
        EXPECT_FALSE(QFile::exists(pdf));
        aus();
    }
    const auto drucker = [](const QString& pdf) {
        platform::queueResponder([pdf](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            if (r.kind != platform::ModalKind::PrinterDialog)
                return 0;
            auto* p = static_cast<platform::PrinterSetup*>(r.object);
            p->printerName.clear();
            p->pdfFile = pdf;
            p->paperWidthMm = 100;
            p->paperHeightMm = 150;
            p->marginMm = 5;
            p->resolution = 150;
            p->orientation = 1;
            return 1;
        });
    };
    {
        SCOPED_TRACE("\"Ausschnitt drucken\"");
        const QString pdf = ordner + QStringLiteral("/ausschnitt.pdf");
        bereichsmodus(kDrucker);
        drucker(pdf);
        std::vector<Gezeigt> gezeigt;
        antworten(&gezeigt, QString());
        ziehen(100, 100, 400, 250);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Ausschnitt drucken"));
        EXPECT_FALSE(QFile::exists(pdf));
        aus();
    }
    {
        SCOPED_TRACE("the question whether to print reduced");
        // An area of some 200 mm of the sheet, zoomed out, to scale on a
        // paper whose printable part is 90 mm wide.
        klickzoom(false, clientbreite / 2, clienthoehe / 2);
        const Ansicht klein = ansicht();
        const int breite = std::min(clientbreite - 40, int(std::ceil(200.0 / mmjepixel())));
        ASSERT_GT(breite * mmjepixel(), 100.0) << "the window is too small for the area";
        const QString pdf = ordner + QStringLiteral("/massstab.pdf");
        bereichsmodus(kDrucker);
        drucker(pdf);
        antworten(nullptr, QStringLiteral("&OK          "), [](platform::TemplateDialog& d) {
            const int id = steuerelement(d, QStringLiteral("&Maßstäblich"));
            ASSERT_NE(id, 0);
            d.click(id);
            EXPECT_TRUE(d.isChecked(id));
        });
        std::vector<Gezeigt> gezeigt;
        antworten(&gezeigt, QString());
        ziehen(20, 60, 20 + breite, 60 + breite / 2);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("Ausschnitt zu groß für maßstäbliches Drucken!")));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(ansicht() == klein) << bildzoom;
        EXPECT_EQ(tempdateien(), tempvorher);
        ansichtsetzen(start);
        aus();
    }
}

TEST_F(LupeBereichPruefAusgabe, AFolderThatIsGoneRefusedWithNeinWritesNothingAndAsksAgainNextTime)
{
    // The files go to a folder that vanishes. "nein" (and the close box)
    // keep the name: nothing is written anywhere, no part of a file is left,
    // the view is as it was, and the next output asks again.
    const QString weg = ordner + QStringLiteral("/weg");
    ASSERT_TRUE(QDir().mkpath(weg));
    bereichsmodus(kDatei);
    antworten(nullptr, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(weg + QStringLiteral("/a.emf"));
    ziehen(100, 100, 400, 200);
    ASSERT_TRUE(QFile::exists(weg + QStringLiteral("/a.emf")));
    ASSERT_TRUE(QDir(weg).removeRecursively());

    const Ansicht start = ansicht();
    const QStringList tempvorher = tempdateien();
    for (const QString& antwort : {QStringLiteral("nein"), QString()}) {
        SCOPED_TRACE(antwort.isEmpty() ? "close box" : "nein");
        const QStringList hiervorher = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
        std::vector<Gezeigt> gezeigt;
        bereichsmodus(kDatei);
        // The question may come after a report of the metafile writer,
        // which is refused.
        const auto beantworten = [&gezeigt, antwort](platform::ModalRequest& r) {
            Gezeigt g;
            g.titel = r.title;
            g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")));
            platform::TemplateDialog* d = r.kind == platform::ModalKind::TemplateDialog
                                              ? static_cast<platform::TemplateDialog*>(r.object)
                                              : nullptr;
            if (d)
                for (int id : d->ids())
                    g.texte << d->text(id);
            gezeigt.push_back(g);
            const bool frage = g.enthaelt(QStringLiteral("Neues Verzeichnis wählen ?"));
            if (d) {
                const int nein = steuerelement(*d, QStringLiteral("nein"));
                if (frage && !antwort.isEmpty() && nein)
                    d->click(nein);
                else
                    d->pressEscape();
                return 0;
            }
            return int(r.buttons.size()); // "nein" is the last
        };
        platform::queueResponder(beantworten);
        platform::queueResponder(beantworten);
        ziehen(100, 100, 400, 200);
        // Whichever box came first, the question was asked.
        const auto frage = std::find_if(gezeigt.begin(), gezeigt.end(), [](const Gezeigt& g) {
            return g.enthaelt(QStringLiteral("Neues Verzeichnis wählen ?"));
        });
        ASSERT_NE(frage, gezeigt.end());
        EXPECT_EQ(frage->titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(frage->enthaelt(QStringLiteral("Kann Datei")));
        EXPECT_TRUE(frage->enthaelt(QStringLiteral("nicht erzeugen !")));
        platform::clearResponders();
        EXPECT_FALSE(QDir(weg).exists());
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), hiervorher);
        EXPECT_EQ(tempdateien(), tempvorher);
        EXPECT_TRUE(ansicht() == start) << bildzoom;
        EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
    }
}

// An area printed, the next area that goes into a file lands in the folder
// of the temporary metafile the print played, not in the folder the area
// files went to before. It should go beside them: the print's metafile is
// no file of the user's.
TEST_F(LupeBereichPruefAusgabe, DISABLED_AfterAnAreaPrintTheNextAreaFileGoesWhereTheFilesWentBefore)
{
    const QString temp = QDir::cleanPath(holetempverzeichnis());
    const QStringList tempbilder = bilddateien(temp);
    // A first area into a file: it goes to the folder the program started in.
    bereichsmodus(kDatei);
    antworten(nullptr, QStringLiteral("&OK        "));
    ziehen(100, 100, 300, 200);
    ASSERT_EQ(bilddateien(ordner), QStringList{QStringLiteral("Image0.emf")});

    // An area printed.
    const QString pdf = ordner + QStringLiteral("/bereich.pdf");
    bereichsmodus(kDrucker);
    platform::queueResponder([pdf](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
        if (r.kind != platform::ModalKind::PrinterDialog)
            return 0;
        auto* p = static_cast<platform::PrinterSetup*>(r.object);
        p->printerName.clear();
        p->pdfFile = pdf;
        p->paperWidthMm = 100;
        p->paperHeightMm = 150;
        p->marginMm = 5;
        p->resolution = 100;
        p->orientation = 1;
        return 1;
    });
    antworten(nullptr, QStringLiteral("&OK          "));
    ziehen(100, 100, 300, 200);
    ASSERT_TRUE(QFile::exists(pdf));

    // The next area into a file.
    std::vector<Gezeigt> gezeigt;
    bereichsmodus(kDatei);
    antworten(&gezeigt, QStringLiteral("&OK        "));
    ziehen(100, 100, 300, 200);
    ASSERT_EQ(gezeigt.size(), 1u);
    const QStringList neuintemp = [&] {
        QStringList n = bilddateien(temp);
        for (const QString& b : tempbilder)
            n.removeAll(b);
        return n;
    }();
    for (const QString& n : neuintemp)
        QFile::remove(temp + QLatin1Char('/') + n);
    EXPECT_TRUE(neuintemp.isEmpty()) << "written into " << s(temp) << ": " << s(neuintemp.join(QLatin1Char(',')));
    EXPECT_EQ(bilddateien(ordner), (QStringList{QStringLiteral("Image0.emf"), QStringLiteral("Image1.emf")}));
    EXPECT_TRUE(gezeigt[0].enthaelt(QDir::cleanPath(ordner + QStringLiteral("/Image1.emf"))))
        << s(gezeigt[0].texte.join(QLatin1Char('|')));
}

// ---------------------------------------------------------------------------
// Printing on papers of odd sizes

/// The demo document printed through the print command with a scene of its
/// own: the sheet's edges and both its diagonals, so that what each page
/// holds can be told from where its lines run.
class LupeBereichPruefDruck : public LupeBereichPruef
{
  protected:
    void SetUp() override
    {
        LupeBereichPruef::SetUp();
        for (int id : {109, 110, 199, 318})
            gesichert.emplace_back(id, befehlersetzen(id, {}));
        ausgabebefehleeintragen([](const QString& plotname, bool fett) {
            grinit(plotname, plotgeraet, fett, bezugsblatthoehe, blattfaktor);
            relblattbreite = ganzeblattbreite() / blatthoehe;
            pspace(0, relblattbreite, 0, 1);
            const double w = ganzeblattbreite(), h = blatthoehe;
            map(0, w, 0, h);
            setzestiftdirekt(0, 0, 0, 0.5f);
            positn(0, 0);
            join(w, 0);
            join(w, h);
            join(0, h);
            join(0, 0);
            join(w, h);
            positn(0, h);
            join(w, 0);
            grende();
        });
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
    }
    void TearDown() override
    {
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        LupeBereichPruef::TearDown();
    }
    std::vector<std::pair<int, std::function<void()>>> gesichert;
};

/// The first edit after the control whose text reads `text`.
int editnach(platform::TemplateDialog& d, const QString& text)
{
    bool gefunden = false;
    for (int id : d.ids()) {
        if (!gefunden && d.type(id) != platform::DialogControlType::GroupBox &&
            d.text(id).trimmed() == text.trimmed())
            gefunden = true;
        else if (gefunden && d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s(text);
    return 0;
}

/// The pages the print dialog announces.
int angekuendigt(platform::TemplateDialog& d, int* nebeneinander)
{
    static const QRegularExpression mehrere(
        QStringLiteral("^Ausgabe von (\\d+) Seiten \\((\\d+) nebeneinander\\)"));
    static const QRegularExpression eine(QStringLiteral("^Es wird (\\d+) Seite ausgegeben\\."));
    for (int id : d.ids()) {
        const QString t = d.text(id);
        if (const auto m = mehrere.match(t); m.hasMatch()) {
            *nebeneinander = m.captured(2).toInt();
            return m.captured(1).toInt();
        }
        if (const auto m = eine.match(t); m.hasMatch()) {
            *nebeneinander = 1;
            return m.captured(1).toInt();
        }
    }
    return 0;
}

TEST_F(LupeBereichPruefDruck, OddPapersGiveTheAnnouncedPagesEachHoldingItsOwnCutOfTheSheet)
{
    if (!hatwerkzeug("pdftoppm") || !hatwerkzeug("pdfinfo"))
        GTEST_SKIP() << "pdftoppm or pdfinfo is missing";
    const double w = ganzeblattbreite(), h = blatthoehe;
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    constexpr int kDpi = 127; // 5 pixels a millimetre
    constexpr double kPx = kDpi / 25.4;
    constexpr double kRand = 5.0;
    struct Fall {
        const char* was;
        double papierb, papierh; // upright
        int lage;                // 1 upright, 2 landscape
        double ox, oy;           // overlaps typed in
        int nx, ny;
    };
    const Fall faelle[] = {
        {"the printable part is the sheet", w + 2 * kRand, h + 2 * kRand, 1, 0, 0, 1, 1},
        {"half the sheet's width", w / 2 + 2 * kRand, h + 2 * kRand, 1, 0, 0, 2, 1},
        {"a small card", 150, 100, 1, 0, 0, int(std::ceil(w / 140 - 1e-6)), int(std::ceil(h / 90 - 1e-6))},
        {"a small card, overlapping", 150, 100, 1, 20, 10, int(std::ceil(w / 120 - 1e-6)),
         int(std::ceil(h / 80 - 1e-6))},
        {"A4 across", 210, 297, 2, 0, 0, int(std::ceil(w / 287 - 1e-6)), int(std::ceil(h / 200 - 1e-6))},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString pdf = ordner + QStringLiteral("/karte%1.pdf").arg(nr++);
        platform::PrinterSetup p;
        p.pdfFile = pdf;
        p.paperWidthMm = f.papierb;
        p.paperHeightMm = f.papierh;
        p.marginMm = kRand;
        p.resolution = kDpi;
        p.orientation = f.lage;
        druckerdevnames() = p;
        druckzoom = 1.0;
        ueberlappungx = ueberlappungy = 0;
        const double bw = (f.lage == 2 ? f.papierh : f.papierb) - 2 * kRand;
        const double bh = (f.lage == 2 ? f.papierb : f.papierh) - 2 * kRand;

        int seiten = 0, quer = 0;
        const auto ansehen = [&seiten, &quer](platform::TemplateDialog& d) { seiten = angekuendigt(d, &quer); };
        if (f.ox > 0 || f.oy > 0) {
            antworten(nullptr, QStringLiteral("&OK        "), [&f](platform::TemplateDialog& d) {
                EXPECT_TRUE(d.typeText(editnach(d, QStringLiteral("Überlappung x [mm]:")),
                                       QString::number(f.ox, 'f', 1)));
                EXPECT_TRUE(d.typeText(editnach(d, QStringLiteral("Überlappung y [mm]:")),
                                       QString::number(f.oy, 'f', 1)));
            });
        }
        antworten(nullptr, QStringLiteral("&OK        "), ansehen);
        befehlausfuehren(199);
        ASSERT_EQ(platform::pendingResponders(), 0);
        EXPECT_EQ(seiten, f.nx * f.ny);
        EXPECT_EQ(quer, f.nx);
        ASSERT_EQ(pdfseiten(pdf), f.nx * f.ny);

        // The sheet's lines in millimetres of the printable part of page
        // (c, r): the sheet's top left corner at the first page's.
        struct Strecke {
            double x1, y1, x2, y2;
        };
        const std::vector<Strecke> linien = {{0, 0, w, 0}, {w, 0, w, h}, {w, h, 0, h}, {0, h, 0, 0},
                                              {0, h, w, 0}, {0, 0, w, h}};
        for (int i = 0; i < f.nx * f.ny; ++i) {
            const int c = i % f.nx, r = i / f.nx;
            SCOPED_TRACE(testing::Message() << "page " << i + 1 << " (column " << c + 1 << ", row " << r + 1 << ")");
            const double dx = c * (bw - f.ox), dy = r * (bh - f.oy);
            const auto seite = pdfgrauseite(pdf, kDpi, i + 1);
            ASSERT_TRUE(seite.has_value());
            const auto abstand = [&](double x, double y) {
                double best = 1e9;
                for (const Strecke& l : linien) {
                    const double ax = l.x1 - dx, ay = l.y1 - dy, bx = l.x2 - dx, by = l.y2 - dy;
                    const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
                    double t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
                    t = std::clamp(t, 0.0, 1.0);
                    best = std::min(best, std::hypot(x - ax - t * vx, y - ay - t * vy));
                }
                return best;
            };
            // No ink away from the sheet's lines.
            int tinte = 0, fremd = 0;
            for (int y = 0; y < seite->hoehe; ++y)
                for (int x = 0; x < seite->breite; ++x)
                    if (seite->wert(x, y) < 128) {
                        ++tinte;
                        fremd += abstand((x + 0.5) / kPx - kRand, (y + 0.5) / kPx - kRand) > 1.5;
                    }
            EXPECT_GT(tinte, 0) << "a blank page";
            EXPECT_EQ(fremd, 0) << "ink where the sheet has no line";
            // Every line of the sheet that runs through the page's printable
            // part, 2 mm clear of its edges, shows there.
            const auto dunkelbei = [&](double x, double y) {
                const int px = int(std::lround((x + kRand) * kPx)), py = int(std::lround((y + kRand) * kPx));
                for (int yy = py - 7; yy <= py + 7; ++yy)
                    for (int xx = px - 7; xx <= px + 7; ++xx)
                        if (xx >= 0 && yy >= 0 && xx < seite->breite && yy < seite->hoehe &&
                            seite->wert(xx, yy) < 128)
                            return true;
                return false;
            };
            int proben = 0, fehlend = 0;
            for (const Strecke& l : linien) {
                const double laenge = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                for (double t = 0; t <= laenge; t += 2.0) {
                    const double x = l.x1 + (l.x2 - l.x1) * t / laenge - dx;
                    const double y = l.y1 + (l.y2 - l.y1) * t / laenge - dy;
                    if (x < 2 || y < 2 || x > bw - 2 || y > bh - 2)
                        continue;
                    ++proben;
                    fehlend += !dunkelbei(x, y);
                }
            }
            EXPECT_EQ(fehlend, 0) << "of " << proben << " points on the sheet's lines";
        }
    }
}

} // namespace
