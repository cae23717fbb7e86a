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
    };
    for (const Strichfall& f : faelle) {
        SCOPED_TRACE(f.was);
        ansichtsetzen(start);
        strichpruefen(f);
    }
}

// A Ctrl click without moving the mouse zooms as a rectangle of 2 pixels
// does, to 16 with a beep, with the clicked point at the view's lower left
// corner.
TEST_F(LupeBereichPruefZoom, CtrlClickWithoutADragZoomsToSixteenWithABeep)
{
    const Ansicht start = ansicht();
    ASSERT_NEAR(start.zoom, 1.0, 1e-9);
    const int cw = clientbreite, ch = clienthoehe;
    const Strichfall faelle[] = {
        {"in the middle", cw / 2, ch / 2, cw / 2, ch / 2, cw / 2, ch / 2},
        {"in the lower left corner", 0, ch - 1, 0, ch - 1, 0, ch - 1},
    };
    for (const Strichfall& f : faelle) {
        SCOPED_TRACE(f.was);
        ansichtsetzen(start);
        strichpruefen(f);
    }
}

// ---------------------------------------------------------------------------
// Area output at the window's edges and the close box at every step

using LupeBereichPruefAusgabe = LupeBereichPruef;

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

// After an area print the next area that goes into a file lands beside the
// area files of before, not in the folder of the temporary metafile the
// print played: that metafile is no file of the user's.
TEST_F(LupeBereichPruefAusgabe, AfterAnAreaPrintTheNextAreaFileGoesWhereTheFilesWentBefore)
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

} // namespace
