// The magnifier and the area output as a user meets them on a loaded sheet:
// Ctrl and a dragged rectangle zoom the view to it, the zoom commands make
// the next click zoom by 2, Ctrl and the wheel zoom in steps, and in area
// mode the dragged rectangle goes to the clipboard, into a numbered
// metafile or to the printer, after which the view is as it was.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/grauseite.h"
#include "tests/support/metadateiabspielen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

namespace
{

using M = platform::ClientWindow::MouseEvent;

/// What a box or dialog showed: its title and every text in it.
struct Gezeigt {
    QString titel;
    QStringList texte;
    bool enthaelt(const QString& s) const
    {
        for (const QString& t : texte)
            if (t.contains(s))
                return true;
        return false;
    }
};

/// A caption as the user reads it: without mnemonic marks, separators and
/// surrounding blanks.
QString lesbar(QString s)
{
    s.remove(QLatin1Char('&'));
    s.remove(QLatin1Char('|'));
    return s.trimmed();
}

/// Queues a responder for the next box or dialog, whatever the program
/// builds it with: it notes what was shown, lets `vorher` act on a dialog
/// and presses the button whose caption reads `knopftext`; an empty
/// `knopftext` presses the last button (the refusing one).
void antworten(std::vector<Gezeigt>* protokoll, const QString& knopftext,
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
            if (knopftext.isEmpty())
                return int(knoepfe.size());
            const int i = int(knoepfe.indexOf(lesbar(knopftext)));
            EXPECT_GE(i, 0) << "no button " << knopftext.toStdString() << " in " << r.title.toStdString()
                            << ": " << knoepfe.join(QLatin1Char(',')).toStdString();
            return i + 1;
        }
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << r.title.toStdString();
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 0;
        platform::TemplateDialog& d = *static_cast<platform::TemplateDialog*>(r.object);
        int letzter = 0;
        for (int id : d.ids()) {
            g.texte << d.text(id);
            const auto t = d.type(id);
            if (t == platform::DialogControlType::PushButton ||
                t == platform::DialogControlType::DefaultButton)
                letzter = id;
        }
        if (protokoll)
            protokoll->push_back(g);
        if (vorher)
            vorher(d);
        int id = letzter;
        if (!knopftext.isEmpty()) {
            id = 0;
            for (int k : d.ids())
                if (lesbar(d.text(k)) == lesbar(knopftext))
                    id = k;
        }
        EXPECT_NE(id, 0) << "no button " << knopftext.toStdString() << " in " << r.title.toStdString() << ": "
                         << g.texte.join(QLatin1Char(',')).toStdString();
        if (id)
            d.click(id);
        return 0;
    });
}

/// The control whose caption reads `text` (0 when there is none).
int steuerelement(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            return id;
    return 0;
}

/// Where an area output goes, as the "Info" box of the area mode offers it.
enum class Ziel { Zwischenablage, Datei, Drucker };

QString zieltext(Ziel z)
{
    switch (z) {
    case Ziel::Zwischenablage:
        return QStringLiteral("&Zwischenablage");
    case Ziel::Datei:
        return QStringLiteral("&Datei  ");
    case Ziel::Drucker:
        return QStringLiteral("D&rucker  ");
    }
    return {};
}

class Bereichsausgabe : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        // The area output's files go to the folder the program starts in.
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
    /// A drag with the left button from (x1, y1) to (x2, y2), the window
    /// repainted afterwards as the invalidation asks.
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
    static void strg(bool an) { platform::keyState().set(platform::VK_CONTROL, an); }
    static void umschalt(bool an) { platform::keyState().set(platform::VK_LSHIFT, an); }
    /// Ctrl and a drag: the magnifier's rectangle zoom.
    static void strgziehen(int x1, int y1, int x2, int y2)
    {
        strg(true);
        ziehen(x1, y1, x2, y2);
        strg(false);
    }
    /// The zoom command (9998 in, 9997 out) and a click at (x, y).
    static void klickzoom(bool vergroessern, int x, int y)
    {
        hclientfenster->sendCommand(vergroessern ? 9998 : 9997);
        klick(x, y);
    }

    /// Sheet millimetres of a client pixel in the current view.
    static double mmx(double x) { return (x + hori - clientlinks) * vergroesserung * 297.0 / 12768.0; }
    static double mmy(double y)
    {
        return (clienthoehe - y + verti - clientoben) * vergroesserung * 297.0 / 12768.0;
    }
    /// Sheet millimetres of one pixel in the current view.
    static double mmjepixel() { return vergroesserung * 297.0 / 12768.0; }

    /// Everything that makes up the view.
    struct Ansicht {
        double zoom, verg;
        int h, v, xl, yl;
        bool operator==(const Ansicht&) const = default;
    };
    static Ansicht ansicht() { return {bildzoom, vergroesserung, hori, verti, xlinksunten, ylinksunten}; }

    /// Command 9999 with its "Info" box answered: the target chosen and OK.
    void bereichsmodus(Ziel ziel, std::vector<Gezeigt>* protokoll = nullptr, bool infoweiter = true)
    {
        antworten(protokoll, QStringLiteral("&OK          "),
                  [ziel, infoweiter](platform::TemplateDialog& d) {
                      const int id = steuerelement(d, zieltext(ziel));
                      EXPECT_NE(id, 0) << zieltext(ziel).toStdString();
                      d.click(id);
                      EXPECT_TRUE(d.isChecked(id));
                      const int info = steuerelement(d, QStringLiteral("Dieses &Info weiterhin anzeigen"));
                      EXPECT_NE(info, 0);
                      if (d.isChecked(info) != infoweiter)
                          d.click(info);
                  });
        hclientfenster->sendCommand(9999);
    }
    /// The folder's files named Image<i>.emf.
    QStringList bilddateien(const QString& in) const
    {
        return QDir(in).entryList({QStringLiteral("Image*.emf")}, QDir::Files, QDir::Name);
    }
    /// The status bar's first part.
    static QString status() { return hhauptfenster->statusText(1); }

    /// The print set-up answered with a PDF on upright paper of the given
    /// size (5 mm unprintable border, 150 pixels per inch).
    static void druckerwaehlen(const QString& pdf, double breite, double hoehe, bool nehmen = true)
    {
        platform::queueResponder([=](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            if (r.kind != platform::ModalKind::PrinterDialog)
                return 0;
            auto* s = static_cast<platform::PrinterSetup*>(r.object);
            s->printerName.clear();
            s->pdfFile = pdf;
            s->paperWidthMm = breite;
            s->paperHeightMm = hoehe;
            s->marginMm = 5;
            s->resolution = 150;
            s->orientation = 1;
            return nehmen ? 1 : 0;
        });
    }

    QString vorigerordner;
    QString ordner;
};

// ---------------------------------------------------------------------------
// Zooming

TEST_F(Bereichsausgabe, CtrlDragZoomsTheRectangleToTheWholeView)
{
    ASSERT_NEAR(bildzoom, 1.0, 1e-9);
    const int w = clientbreite / 4, h = clienthoehe / 4;
    const int l = clientbreite / 3, o = clienthoehe / 3;
    const double linksmm = mmx(l), untenmm = mmy(o + h);
    const int piepser = platform::beepCount();
    strgziehen(l, o, l + w, o + h);
    EXPECT_NEAR(bildzoom, double(clientbreite) / w, 1e-9);
    EXPECT_NEAR(bildzoom, 4.0, 0.05);
    EXPECT_NEAR(vergroesserung, vergroesserungstandard / bildzoom, 1e-9);
    EXPECT_EQ(platform::beepCount(), piepser);
    // The rectangle's lower left corner is now the window's.
    EXPECT_NEAR(mmx(0), linksmm, 2 * mmjepixel());
    EXPECT_NEAR(mmy(clienthoehe), untenmm, 2 * mmjepixel());

    // Twice more: the zoom stops at 16, with a beep.
    strgziehen(l, o, l + w, o + h);
    EXPECT_NEAR(bildzoom, 16.0, 1e-9);
    EXPECT_EQ(platform::beepCount(), piepser + 1);
    EXPECT_NEAR(vergroesserung, vergroesserungstandard / 16.0, 1e-9);
}

TEST_F(Bereichsausgabe, DragWithoutCtrlOrWithShiftLeavesTheViewAlone)
{
    const Ansicht vorher = ansicht();
    const int w = clientbreite / 4, h = clienthoehe / 4;
    ziehen(100, 100, 100 + w, 100 + h);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    strg(true);
    umschalt(true);
    ziehen(100, 100, 100 + w, 100 + h);
    umschalt(false);
    strg(false);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
}

TEST_F(Bereichsausgabe, ZoomCommandsMakeTheNextClickZoomByTwoAroundIt)
{
    const int x = clientbreite / 2 + 37, y = clienthoehe / 2 + 21;
    const double xmm = mmx(x), ymm = mmy(y);
    klickzoom(true, x, y);
    EXPECT_NEAR(bildzoom, 2.0, 0.01);
    // The clicked point is now the middle of the window.
    EXPECT_NEAR(mmx(clientbreite / 2.0), xmm, 2 * mmjepixel());
    EXPECT_NEAR(mmy(clienthoehe / 2.0), ymm, 2 * mmjepixel());

    // Only the one click zooms.
    Ansicht danach = ansicht();
    klick(x, y);
    EXPECT_TRUE(ansicht() == danach) << bildzoom;

    klickzoom(false, x, y);
    EXPECT_NEAR(bildzoom, 1.0, 0.01);
    klickzoom(false, x, y);
    EXPECT_NEAR(bildzoom, 0.5, 0.01);
    // Half of 0.5 is below the least zoom: 0.4, with a beep.
    int piepser = platform::beepCount();
    klickzoom(false, x, y);
    EXPECT_NEAR(bildzoom, 0.4, 1e-9);
    EXPECT_EQ(platform::beepCount(), piepser + 1);

    // At 0.4 the zoom-out command only beeps, and the click after it is an
    // ordinary click.
    danach = ansicht();
    hclientfenster->sendCommand(9997);
    EXPECT_EQ(platform::beepCount(), piepser + 2);
    klick(x, y);
    EXPECT_TRUE(ansicht() == danach) << bildzoom;
}

TEST_F(Bereichsausgabe, ZoomInCommandAtTheGreatestZoomOnlyBeeps)
{
    const int w = clientbreite / 4, h = clienthoehe / 4;
    strgziehen(200, 150, 200 + w, 150 + h);
    strgziehen(200, 150, 200 + w, 150 + h);
    ASSERT_NEAR(bildzoom, 16.0, 1e-9);
    const Ansicht danach = ansicht();
    const int piepser = platform::beepCount();
    hclientfenster->sendCommand(9998);
    EXPECT_EQ(platform::beepCount(), piepser + 1);
    klick(300, 200);
    EXPECT_TRUE(ansicht() == danach) << bildzoom;
}

TEST_F(Bereichsausgabe, MagnifierBoxSendsTheChosenZoomCommand)
{
    struct Fall {
        const char* wahl; // the box to check, or none: the box as it opens
        double zoom;      // the zoom after the click that follows
    };
    for (const Fall f : {Fall{nullptr, 2.0}, Fall{"ver&kleinern", 1.0}, Fall{"ver&größern", 2.0}}) {
        SCOPED_TRACE(f.wahl ? f.wahl : "as it opens");
        std::vector<Gezeigt> gezeigt;
        antworten(&gezeigt, QStringLiteral("&OK        "), [&f](platform::TemplateDialog& d) {
            const int gross = steuerelement(d, QStringLiteral("ver&größern"));
            const int klein = steuerelement(d, QStringLiteral("ver&kleinern"));
            ASSERT_NE(gross, 0);
            ASSERT_NE(klein, 0);
            if (!f.wahl) {
                EXPECT_TRUE(d.isChecked(gross));
                EXPECT_FALSE(d.isChecked(klein));
                return;
            }
            const int id = steuerelement(d, QString::fromUtf8(f.wahl));
            d.click(id);
            // Either the one or the other.
            EXPECT_TRUE(d.isChecked(id));
            EXPECT_NE(d.isChecked(gross), d.isChecked(klein));
        });
        hclientfenster->sendCommand(404);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Lupe"));
        for (const char* zeile :
             {"Eine Lupe in beliebiger Größe erzeugen Sie, indem Sie",
              "bei gedrückter [Strg]-Taste und gedrückter linker",
              "Maustaste den Lupenausschnitt kennzeichnen.", "Alternativ kann um den Faktor 2 vergrößert",
              "oder verkleinert werden. Diese beiden Funktionen",
              "erreichen Sie auch mit den entsprechenden Symbolen", "in der Symbolleiste."})
            EXPECT_TRUE(gezeigt[0].enthaelt(QString::fromUtf8(zeile))) << zeile;
        klick(clientbreite / 2, clienthoehe / 2);
        EXPECT_NEAR(bildzoom, f.zoom, 0.01);
    }
    // Cancelled by the close box: no zoom follows.
    const Ansicht vorher = ansicht();
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& d = antwort::fenster(r);
        d.pressEscape();
        return 0;
    });
    hclientfenster->sendCommand(404);
    klick(clientbreite / 2, clienthoehe / 2);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
}

TEST_F(Bereichsausgabe, PendingClickZoomEndsWithAnyKeyOrOtherCommand)
{
    const int x = clientbreite / 2, y = clienthoehe / 2;
    for (int taste : {int(platform::VK_ESCAPE), int(platform::VK_SPACE)}) {
        SCOPED_TRACE(taste);
        hclientfenster->sendCommand(9998);
        hclientfenster->sendKeyDown(taste);
        hclientfenster->sendKeyUp(taste);
        hclientfenster->paintPending();
        const Ansicht vorher = ansicht();
        klick(x, y);
        EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    }
    // Another command ends it too.
    hclientfenster->sendCommand(9998);
    antworten(nullptr, QStringLiteral("OK")); // the copyright box
    hclientfenster->sendCommand(801);
    const Ansicht vorher = ansicht();
    klick(x, y);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    // Zoom in, then zoom out: the later command is the one that counts.
    hclientfenster->sendCommand(9998);
    hclientfenster->sendCommand(9997);
    klick(x, y);
    EXPECT_NEAR(bildzoom, 0.5, 0.01);
}

TEST_F(Bereichsausgabe, CtrlWheelStopsAtTheZoomLimits)
{
    const auto rad = [](int delta) {
        strg(true);
        clientnachricht(2052, delta);
        strg(false);
        hclientfenster->paintPending();
    };
    // Up to 16 with the rectangle zoom: a notch away from the user changes nothing.
    const int w = clientbreite / 4, h = clienthoehe / 4;
    strgziehen(200, 150, 200 + w, 150 + h);
    strgziehen(200, 150, 200 + w, 150 + h);
    ASSERT_NEAR(bildzoom, 16.0, 1e-9);
    Ansicht vorher = ansicht();
    rad(120);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    // A notch towards the user zooms out by 5 %.
    rad(-120);
    EXPECT_NEAR(bildzoom, 16.0 * 0.95, 1e-9);

    // Down to 0.4 with the zoom-out clicks: a notch towards the user changes nothing.
    for (int i = 0; i < 6; ++i)
        klickzoom(false, clientbreite / 2, clienthoehe / 2);
    ASSERT_NEAR(bildzoom, 0.4, 1e-9);
    vorher = ansicht();
    rad(-120);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    rad(120);
    EXPECT_NEAR(bildzoom, 0.4 / 0.95, 1e-9);
}

// ---------------------------------------------------------------------------
// Area mode

TEST_F(Bereichsausgabe, AreaModeInfoBoxOffersTheTargetsAndCancelLeavesTheModeOff)
{
    const QString altstatus = status();
    std::vector<Gezeigt> gezeigt;
    antworten(&gezeigt, QStringLiteral("&Abbruch     "));
    hclientfenster->sendCommand(9999);
    ASSERT_EQ(gezeigt.size(), 1u);
    const Gezeigt& g = gezeigt[0];
    EXPECT_EQ(g.titel, QStringLiteral("Info"));
    for (const char* zeile :
         {"Wenn Sie bei gedrückter linker Maustaste einen", "Bildschirmausschnitt kennzeichnen, wird der",
          "markierte Bereich im Metafile-Format in die", "Zwischenablage kopiert. Alternativ kann der",
          "markierte Bereich auch in eine Datei ausgegeben werden.",
          "Weiterhin besteht auch die Möglichkeit,", "den Ausschnitt auf einem Drucker auszugeben.",
          "Mit dieser Funktion können Sie Bereiche der Grafik sehr",
          "einfach in eine Textverarbeitung übernehmen.", "&Zwischenablage", "&Datei", "D&rucker",
          "Dieses &Info weiterhin anzeigen", "Wohin ausgeben"})
        EXPECT_TRUE(g.enthaelt(QString::fromUtf8(zeile))) << zeile;

    // The mode stays off: the status bar is as it was and a drag outputs nothing.
    maus(M::Move, 100, 100);
    EXPECT_EQ(status(), altstatus);
    const Ansicht vorher = ansicht();
    ziehen(100, 100, 300, 200);
    EXPECT_TRUE(ansicht() == vorher);
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
    EXPECT_TRUE(bilddateien(ordner).isEmpty());
}

TEST_F(Bereichsausgabe, AreaToTheClipboardShowsTheAreaAndRestoresTheView)
{
    const QString altstatus = status();
    bereichsmodus(Ziel::Zwischenablage);
    maus(M::Move, 120, 110);
    EXPECT_EQ(status(), QStringLiteral("Ausschnitt definieren"));

    // An area with ink on the screen.
    const int l = clientbreite / 4, o = clienthoehe / 4, r = l + 240, u = o + 120;
    int tinte = 0;
    for (int y = o; y < u; ++y)
        for (int x = l; x < r; ++x)
            tinte += hclientfenster->canvas().pixel(x, y) != 0xFFFFFFu;
    ASSERT_GT(tinte, 0) << "the area should show part of the sheet's drawing";

    const Ansicht vorher = ansicht();
    ziehen(l, o, r, u);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    EXPECT_EQ(status(), altstatus) << "the area mode ends with the output";

    const QByteArray emf = platform::clipboardPictureEmf();
    ASSERT_GE(emf.size(), 88);
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData()), 1u) << "an enhanced metafile header";
    // The picture has the area's proportions (its frame in 0.01 mm).
    const auto feld = [&emf](int i) { return qFromLittleEndian<qint32>(emf.constData() + 24 + 4 * i); };
    const double rahmen = double(feld(2) - feld(0)) / double(feld(3) - feld(1));
    EXPECT_NEAR(rahmen, 2.0, 0.05);
    EXPECT_FALSE(platform::clipboardPicturePng().isEmpty());

    // It shows the drawing of the area.
    const QString datei = ordner + QStringLiteral("/ablage.emf");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(emf);
    f.close();
    platform::Canvas c;
    QString fehler;
    ASSERT_TRUE(metadatei::abspielen(datei, 240, 120, c, &fehler)) << fehler.toStdString();
    int abgespielt = 0;
    for (quint32 p : metadatei::pixel(c))
        abgespielt += p != 0xFFFFFFu;
    EXPECT_GT(abgespielt, 0);

    // The mode is over: the next drag is no output and no zoom.
    platform::clipboardSetText(QStringLiteral("danach"));
    ziehen(l, o, r, u);
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("danach"));
    EXPECT_TRUE(ansicht() == vorher);
}

TEST_F(Bereichsausgabe, AreaOutputRestoresAZoomedView)
{
    const int w = clientbreite / 2, h = clienthoehe / 2;
    strgziehen(100, 80, 100 + w, 80 + h);
    ASSERT_NEAR(bildzoom, 2.0, 0.02);
    const Ansicht vorher = ansicht();
    bereichsmodus(Ziel::Zwischenablage);
    ziehen(50, 40, 350, 140);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    EXPECT_FALSE(platform::clipboardPictureEmf().isEmpty());
}

TEST_F(Bereichsausgabe, ClickWithoutAreaKeyOrCommandEndAreaModeWithoutOutput)
{
    const QString altstatus = status();
    const auto nichtsausgegeben = [&] {
        EXPECT_EQ(status(), altstatus);
        EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
        EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
        EXPECT_TRUE(bilddateien(ordner).isEmpty());
        // And the mode is off: a drag now outputs nothing and zooms nothing.
        const Ansicht vorher = ansicht();
        ziehen(100, 100, 300, 200);
        EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
        EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    };
    {
        SCOPED_TRACE("a click");
        bereichsmodus(Ziel::Zwischenablage);
        maus(M::Move, 150, 150);
        EXPECT_EQ(status(), QStringLiteral("Ausschnitt definieren"));
        const Ansicht vorher = ansicht();
        klick(150, 150);
        EXPECT_TRUE(ansicht() == vorher) << bildzoom;
        nichtsausgegeben();
    }
    {
        SCOPED_TRACE("a drag along a line");
        bereichsmodus(Ziel::Datei);
        const Ansicht vorher = ansicht();
        ziehen(150, 150, 400, 150);
        EXPECT_TRUE(ansicht() == vorher) << bildzoom;
        nichtsausgegeben();
    }
    {
        SCOPED_TRACE("Escape");
        bereichsmodus(Ziel::Zwischenablage);
        maus(M::Move, 150, 150);
        hclientfenster->sendKeyDown(platform::VK_ESCAPE);
        hclientfenster->sendKeyUp(platform::VK_ESCAPE);
        hclientfenster->paintPending();
        nichtsausgegeben();
    }
    {
        SCOPED_TRACE("another command");
        bereichsmodus(Ziel::Zwischenablage);
        maus(M::Move, 150, 150);
        antworten(nullptr, QStringLiteral("OK")); // the copyright box
        hclientfenster->sendCommand(801);
        nichtsausgegeben();
    }
}

TEST_F(Bereichsausgabe, InfoBoxShowsOnlyWhileWantedOrWithShiftOrForAFile)
{
    // Switched off: the next command starts the mode at once.
    bereichsmodus(Ziel::Zwischenablage, nullptr, false);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    hclientfenster->sendKeyUp(platform::VK_ESCAPE);
    hclientfenster->sendCommand(9999);
    EXPECT_EQ(platform::pendingResponders(), 0);
    maus(M::Move, 100, 100);
    EXPECT_EQ(status(), QStringLiteral("Ausschnitt definieren"));
    ziehen(100, 100, 300, 200);
    EXPECT_FALSE(platform::clipboardPictureEmf().isEmpty());
    // With Shift it shows again.
    std::vector<Gezeigt> gezeigt;
    antworten(&gezeigt, QStringLiteral("&Abbruch     "));
    umschalt(true);
    hclientfenster->sendCommand(9999);
    umschalt(false);
    EXPECT_EQ(gezeigt.size(), 1u);
    // A file as the target shows it every time, even when switched off.
    umschalt(true);
    bereichsmodus(Ziel::Datei, nullptr, false);
    umschalt(false);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    hclientfenster->sendKeyUp(platform::VK_ESCAPE);
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&Abbruch     "));
    hclientfenster->sendCommand(9999);
    EXPECT_EQ(gezeigt.size(), 1u);
}

TEST_F(Bereichsausgabe, StatusBarGivesTheAreaSizeInMillimetresOnceTheSheetIsKnown)
{
    // The first output hands the sheet over; from then on a drag shows its size.
    bereichsmodus(Ziel::Zwischenablage);
    ziehen(100, 100, 200, 150);
    bereichsmodus(Ziel::Zwischenablage);
    maus(M::Move, 100, 100);
    maus(M::LeftDown, 100, 100);
    maus(M::Move, 340, 220);
    const QString erwartet = QStringLiteral("Ausschnitt definieren  %1 / %2 mm")
                                 .arg(240 * mmjepixel(), 0, 'f', 1)
                                 .arg(120 * mmjepixel(), 0, 'f', 1);
    EXPECT_EQ(status(), erwartet);
    maus(M::LeftUp, 340, 220);
}

// ---------------------------------------------------------------------------
// Area into a file

TEST_F(Bereichsausgabe, AreaFilesAreNumberedInTheStartFolderAndCanBeDeleted)
{
    std::vector<Gezeigt> gezeigt;
    // Image0 and Image1 exist: the output is Image2.
    for (const char* n : {"Image0.emf", "Image1.emf"}) {
        QFile f(ordner + QLatin1Char('/') + QLatin1String(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    bereichsmodus(Ziel::Datei);
    antworten(&gezeigt, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 200);
    const QString bild2 = ordner + QStringLiteral("/Image2.emf");
    ASSERT_TRUE(QFile::exists(bild2));
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Info"));
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("Datei:")));
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("Image2.emf")));
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("erzeugt !")));
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("&umbenennen")));
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("&löschen")));
    QFile f(bild2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray emf = f.readAll();
    ASSERT_GE(emf.size(), 88);
    EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData()), 1u);
    const auto feld = [&emf](int i) { return qFromLittleEndian<qint32>(emf.constData() + 24 + 4 * i); };
    EXPECT_NEAR(double(feld(2) - feld(0)) / double(feld(3) - feld(1)), 3.0, 0.06);
    // The files that were there are untouched, and no clipboard picture came.
    for (const char* n : {"Image0.emf", "Image1.emf"}) {
        QFile a(ordner + QLatin1Char('/') + QLatin1String(n));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), QByteArray("alt"));
    }
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());

    // Again, and "löschen": Image3 came and went.
    gezeigt.clear();
    bereichsmodus(Ziel::Datei);
    antworten(&gezeigt, QStringLiteral("&löschen   "));
    ziehen(100, 100, 300, 200);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("Image3.emf")));
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/Image3.emf")));
    EXPECT_EQ(bilddateien(ordner), (QStringList{QStringLiteral("Image0.emf"), QStringLiteral("Image1.emf"),
                                                QStringLiteral("Image2.emf")}));
}

TEST_F(Bereichsausgabe, RenamedAreaFileMovesAndTheNextGoesToItsFolder)
{
    const QString anderer = ordner + QStringLiteral("/anderer");
    ASSERT_TRUE(QDir().mkpath(anderer));
    const QString neuername = anderer + QStringLiteral("/Bohrung.emf");
    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(neuername);
    ziehen(100, 100, 400, 200);
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/Image0.emf")));
    ASSERT_TRUE(QFile::exists(neuername));
    QFile f(neuername);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(qFromLittleEndian<quint32>(f.read(4).constData()), 1u);

    // The next area goes to the renamed file's folder.
    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 200);
    EXPECT_TRUE(QFile::exists(anderer + QStringLiteral("/Image0.emf")));
    EXPECT_TRUE(bilddateien(ordner).isEmpty());

    // Renaming to the same name, differing only in case, changes nothing.
    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(anderer + QStringLiteral("/IMAGE1.EMF"));
    ziehen(100, 100, 400, 200);
    EXPECT_TRUE(QFile::exists(anderer + QStringLiteral("/Image1.emf")));
}

TEST_F(Bereichsausgabe, RenamingOntoAFileReplacesItAndAFailedRenameKeepsTheArea)
{
    const QString anderer = ordner + QStringLiteral("/anderer");
    ASSERT_TRUE(QDir().mkpath(anderer));
    const QString vorhanden = anderer + QStringLiteral("/Profil.emf");
    {
        QFile f(vorhanden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(vorhanden);
    ziehen(100, 100, 400, 200);
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/Image0.emf")));
    {
        QFile f(vorhanden);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(qFromLittleEndian<quint32>(f.read(4).constData()), 1u) << "the area replaced the old file";
    }

    // A name in a folder that does not exist: the area stays where it was written.
    std::vector<Gezeigt> gezeigt;
    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(ordner + QStringLiteral("/gibtesnicht/x.emf"));
    antworten(&gezeigt, QStringLiteral("OK"));
    ziehen(100, 100, 400, 200);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Info"));
    EXPECT_TRUE(gezeigt[0].enthaelt(QStringLiteral("Umbenennen nicht gelungen!")));
    EXPECT_TRUE(QFile::exists(anderer + QStringLiteral("/Image0.emf")));
    EXPECT_TRUE(QFile::exists(vorhanden));
}

TEST_F(Bereichsausgabe, RubberRectangleFollowsTheMouseAndLeavesNoTrace)
{
    const platform::Canvas& c = hclientfenster->canvas();
    const int b = c.width(), h = c.height();
    std::vector<quint32> vorher;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            vorher.push_back(c.pixel(x, y));
    const auto geaendert = [&](int x, int y) {
        return c.pixel(x, y) != vorher[size_t(y) * size_t(b) + size_t(x)];
    };

    bereichsmodus(Ziel::Zwischenablage);
    maus(M::LeftDown, 100, 100);
    maus(M::Move, 300, 250);
    maus(M::Move, 200, 180);
    // Only the edges of the rectangle to the last point show; the one before is gone.
    int anzahl = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            if (geaendert(x, y)) {
                ++anzahl;
                const bool aufkante =
                    ((std::abs(x - 100) <= 1 || std::abs(x - 200) <= 1) && y >= 99 && y <= 181) ||
                    ((std::abs(y - 100) <= 1 || std::abs(y - 180) <= 1) && x >= 99 && x <= 201);
                EXPECT_TRUE(aufkante) << x << ", " << y;
                if (!aufkante)
                    return;
            }
    EXPECT_GT(anzahl, 50) << "the rectangle is drawn";

    // Back to the start: the rectangle shrinks to the point, and nothing
    // else of what it drew is left.
    maus(M::Move, 100, 100);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            if (geaendert(x, y) && (std::abs(x - 100) > 1 || std::abs(y - 100) > 1)) {
                ADD_FAILURE() << "left over at " << x << ", " << y;
                return;
            }
    // Released there: no area.
    maus(M::LeftUp, 100, 100);
    hclientfenster->paintPending();
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
}

// A key pressed while the rectangle is dragged ends the drag: its dotted
// rectangle must not stay on the screen (no repaint follows a key), in area
// mode and in the Ctrl zoom alike, and the release afterwards does nothing.
TEST_F(Bereichsausgabe, KeyDuringTheDragTakesTheRectangleAway)
{
    const platform::Canvas& c = hclientfenster->canvas();
    std::vector<quint32> vorher;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            vorher.push_back(c.pixel(x, y));
    const auto geaendert = [&] {
        int n = 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                n += c.pixel(x, y) != vorher[size_t(y) * size_t(c.width()) + size_t(x)];
        return n;
    };
    for (const bool bereich : {true, false}) {
        SCOPED_TRACE(bereich ? "area mode" : "Ctrl zoom");
        if (bereich)
            bereichsmodus(Ziel::Zwischenablage);
        else
            strg(true);
        maus(M::LeftDown, 100, 100);
        maus(M::Move, 300, 250);
        ASSERT_GT(geaendert(), 0);
        hclientfenster->sendKeyDown(platform::VK_SPACE);
        hclientfenster->sendKeyUp(platform::VK_SPACE);
        EXPECT_EQ(geaendert(), 0);
        const Ansicht davor = ansicht();
        maus(M::LeftUp, 300, 250);
        strg(false);
        EXPECT_TRUE(ansicht() == davor);
        EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
        EXPECT_EQ(geaendert(), 0);
    }
}

TEST_F(Bereichsausgabe, UnwritableFolderAsksForAnotherThatTheNextOutputUses)
{
    // The output's folder vanishes after the rename made it the current one.
    const QString weg = ordner + QStringLiteral("/weg");
    ASSERT_TRUE(QDir().mkpath(weg));
    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&umbenennen"));
    antwort::dateiwaehlen(weg + QStringLiteral("/a.emf"));
    ziehen(100, 100, 400, 200);
    ASSERT_TRUE(QDir(weg).removeRecursively());

    const QString neu = ordner + QStringLiteral("/neu");
    ASSERT_TRUE(QDir().mkpath(neu));
    std::vector<Gezeigt> gezeigt;
    bereichsmodus(Ziel::Datei);
    antworten(&gezeigt, QString()); // the metafile writer's own report
    antworten(&gezeigt, QStringLiteral("ja"));
    antwort::dateiwaehlen(neu + QStringLiteral("/b.emf"));
    const Ansicht vorher = ansicht();
    ziehen(100, 100, 400, 200);
    EXPECT_TRUE(ansicht() == vorher);
    ASSERT_EQ(gezeigt.size(), 2u);
    const Gezeigt& frage = gezeigt.back();
    EXPECT_EQ(frage.titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(frage.enthaelt(QStringLiteral("Kann Datei")));
    EXPECT_TRUE(frage.enthaelt(QStringLiteral("Image0.emf")));
    EXPECT_TRUE(frage.enthaelt(QStringLiteral("nicht erzeugen !")));
    EXPECT_TRUE(frage.enthaelt(QStringLiteral("Neues Verzeichnis wählen ?")));
    EXPECT_FALSE(QDir(weg).exists());
    EXPECT_TRUE(bilddateien(neu).isEmpty()) << "the failed area is not written later";

    bereichsmodus(Ziel::Datei);
    antworten(nullptr, QStringLiteral("&OK        "));
    ziehen(100, 100, 400, 200);
    EXPECT_EQ(bilddateien(neu), QStringList{QStringLiteral("Image0.emf")});
}

TEST_F(Bereichsausgabe, AllThousandNamesTakenOverwritesNothing)
{
    for (int i = 0; i < 1000; ++i) {
        QFile f(ordner + QStringLiteral("/Image%1.emf").arg(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    std::vector<Gezeigt> gezeigt;
    bereichsmodus(Ziel::Datei);
    antworten(&gezeigt, QString()); // whatever it shows, refused
    const Ansicht vorher = ansicht();
    ziehen(100, 100, 400, 200);
    EXPECT_EQ(gezeigt.size(), 1u) << "the user hears why nothing was written";
    EXPECT_TRUE(ansicht() == vorher);
    for (int i : {0, 1, 999}) {
        QFile f(ordner + QStringLiteral("/Image%1.emf").arg(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("alt")) << i;
    }
    EXPECT_EQ(bilddateien(ordner).size(), 1000);
}

// ---------------------------------------------------------------------------
// Area on the printer

class Bereichsdruck : public Bereichsausgabe
{
  protected:
    /// One area print: the set-up answered with a PDF on paper 100 x 150 mm,
    /// the "Ausschnitt drucken" dialog shown in `dialog` and answered by
    /// `waehlen` and OK.
    void drucken(int l, int o, int r, int u, const QString& pdf,
                 std::function<void(platform::TemplateDialog&)> waehlen,
                 std::vector<Gezeigt>* dialog = nullptr)
    {
        bereichsmodus(Ziel::Drucker);
        druckerwaehlen(pdf, 100, 150);
        antworten(dialog, QStringLiteral("&OK          "), std::move(waehlen));
        ziehen(l, o, r, u);
    }
    static void setze(platform::TemplateDialog& d, const char* wahl, bool zentriert, bool rahmen)
    {
        const int id = steuerelement(d, QString::fromUtf8(wahl));
        ASSERT_NE(id, 0) << wahl;
        d.click(id);
        EXPECT_TRUE(d.isChecked(id)) << wahl;
        const int z = steuerelement(d, QStringLiteral("A&usdruck zentrieren"));
        const int f = steuerelement(d, QStringLiteral("&Rahmen drucken"));
        ASSERT_NE(z, 0);
        ASSERT_NE(f, 0);
        if (d.isChecked(z) != zentriert)
            d.click(z);
        if (d.isChecked(f) != rahmen)
            d.click(f);
    }
    /// The real edit of the zoom factor.
    static int zoomfeld(platform::TemplateDialog& d)
    {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit)
                return id;
        ADD_FAILURE() << "no edit for the zoom";
        return 0;
    }
};

TEST_F(Bereichsdruck, DialogNamesPrinterPaperAndAreaAndPrintsOnePageTitledAsThePart)
{
    const QString pdf = ordner + QStringLiteral("/teil.pdf");
    std::vector<Gezeigt> gezeigt;
    const int l = 100, o = 100, r = 340, u = 220;
    const double breitemm = (r - l) * mmjepixel(), hoehemm = (u - o) * mmjepixel();
    const Ansicht vorher = ansicht();
    bool zoomgesperrt = false, massstabfrei = false;
    drucken(
        l, o, r, u, pdf,
        [&](platform::TemplateDialog& d) {
            // The zoom edit takes input only with its choice.
            zoomgesperrt = !d.isEnabled(zoomfeld(d));
            massstabfrei = d.isEnabled(steuerelement(d, QStringLiteral("&Maßstäblich")));
            d.click(steuerelement(d, QStringLiteral("mit &Zoomfaktor")));
            EXPECT_TRUE(d.isEnabled(zoomfeld(d)));
            d.click(steuerelement(d, QStringLiteral("&Voll einpassen")));
        },
        &gezeigt);
    EXPECT_TRUE(ansicht() == vorher) << bildzoom;
    ASSERT_EQ(gezeigt.size(), 1u);
    const Gezeigt& g = gezeigt[0];
    EXPECT_EQ(g.titel, QStringLiteral("Ausschnitt drucken"));
    EXPECT_TRUE(zoomgesperrt);
    EXPECT_TRUE(massstabfrei) << "the sizes are known";
    EXPECT_TRUE(g.enthaelt(QStringLiteral("Hochformat")));
    EXPECT_FALSE(g.enthaelt(QStringLiteral("Querformat")));
    EXPECT_TRUE(g.enthaelt(QStringLiteral("Gewählte Auschnittsbreite / -höhe = %1 / %2 mm")
                               .arg(breitemm, 0, 'f', 1)
                               .arg(hoehemm, 0, 'f', 1)))
        << g.texte.join(QLatin1Char('\n')).toStdString();
    const QRegularExpression papier(QStringLiteral("^Druckbreite / -höhe = (\\d+\\.\\d) / (\\d+\\.\\d) mm$"));
    bool papiergenannt = false;
    for (const QString& t : g.texte) {
        const auto m = papier.match(t.trimmed());
        if (m.hasMatch()) {
            papiergenannt = true;
            // The paper or its printable part.
            EXPECT_NEAR(m.captured(1).toDouble(), 95, 5.1) << t.toStdString();
            EXPECT_NEAR(m.captured(2).toDouble(), 145, 5.1) << t.toStdString();
        }
    }
    EXPECT_TRUE(papiergenannt) << g.texte.join(QLatin1Char('\n')).toStdString();
    for (const char* t : {"&Voll einpassen", "mit &Zoomfaktor", "&Maßstäblich", "Wie drucken ?", "Drucker",
                          "A&usdruck zentrieren", "&Rahmen drucken", "&Abbruch"})
        EXPECT_TRUE(g.enthaelt(QString::fromUtf8(t))) << t;

    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") +
                                                 QRegularExpression::escape(programmname) +
                                                 QStringLiteral("_part\\n"))))
        << info.toStdString();
    EXPECT_TRUE(platform::clipboardPictureEmf().isEmpty());
}

TEST_F(Bereichsdruck, PictureSitsOnThePageAsChosen)
{
    // An area twice as wide as high on a printable part of 90 x 140 mm,
    // framed so that the frame shows where the picture went.
    const int l = 100, o = 100, r = 300, u = 200;
    const double breitemm = (r - l) * mmjepixel(), hoehemm = (u - o) * mmjepixel();
    ASSERT_LT(breitemm, 90.0) << "the area fits the paper to scale";
    struct Fall {
        const char* name;
        const char* wahl;
        const char* zoom; // the zoom typed, or none
        bool zentriert;
        Tintenkasten erwartet; // the frame, mm from the paper's top left corner
    };
    const double mitte = 5 + (140 - 45) / 2.0;
    const Fall faelle[] = {
        {"fitted", "&Voll einpassen", nullptr, false, {5, 5, 95, 50}},
        {"fitted, centred", "&Voll einpassen", nullptr, true, {5, mitte, 95, mitte + 45}},
        {"half", "mit &Zoomfaktor", "0.5", false, {5, 5, 50, 27.5}},
        {"half, centred",
         "mit &Zoomfaktor",
         "0.5",
         true,
         {27.5, 5 + (140 - 22.5) / 2, 72.5, 5 + (140 + 22.5) / 2}},
        {"to scale", "&Maßstäblich", nullptr, false, {5, 5, 5 + breitemm, 5 + hoehemm}},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pdf = ordner + QStringLiteral("/teil%1.pdf").arg(++n);
        drucken(l, o, r, u, pdf, [&f](platform::TemplateDialog& d) {
            setze(d, f.wahl, f.zentriert, true);
            if (f.zoom) {
                const int id = zoomfeld(d);
                d.setText(id, QString::fromUtf8(f.zoom));
            }
        });
        ASSERT_TRUE(QFile::exists(pdf));
        const auto seite = pdfgrauseite(pdf, 100);
        ASSERT_TRUE(seite.has_value());
        EXPECT_NEAR(seite->breite * 25.4 / 100, 100, 1);
        const auto k = tintenkasten(*seite, 100);
        ASSERT_TRUE(k.has_value());
        EXPECT_NEAR(k->links, f.erwartet.links, 1.0);
        EXPECT_NEAR(k->oben, f.erwartet.oben, 1.0);
        EXPECT_NEAR(k->rechts, f.erwartet.rechts, 1.0);
        EXPECT_NEAR(k->unten, f.erwartet.unten, 1.0);
    }
}

TEST_F(Bereichsdruck, WithoutFrameNothingIsDrawnOutsideThePicture)
{
    const QString pdf = ordner + QStringLiteral("/ohne.pdf");
    drucken(100, 100, 300, 200, pdf, [](platform::TemplateDialog& d) {
        setze(d, "mit &Zoomfaktor", false, false);
        d.setText(zoomfeld(d), QStringLiteral("0.5"));
    });
    const auto seite = pdfgrauseite(pdf, 100);
    ASSERT_TRUE(seite.has_value());
    const auto k = tintenkasten(*seite, 100);
    if (k) {
        EXPECT_GE(k->links, 5 - 0.5);
        EXPECT_GE(k->oben, 5 - 0.5);
        EXPECT_LE(k->rechts, 50 + 0.5);
        EXPECT_LE(k->unten, 27.5 + 0.5);
    }
}

TEST_F(Bereichsdruck, ZoomFactorIsKeptWithinATenthAndOne)
{
    struct Fall {
        const char* getippt;
        const char* danach; // what the edit shows at the next print
    };
    int n = 0;
    for (const Fall f : {Fall{"5", "1.00"}, Fall{"0.01", "0.10"}, Fall{"0.25", "0.25"}}) {
        SCOPED_TRACE(f.getippt);
        drucken(100, 100, 300, 200, ordner + QStringLiteral("/z%1.pdf").arg(++n),
                [&f](platform::TemplateDialog& d) {
                    setze(d, "mit &Zoomfaktor", false, true);
                    d.setText(zoomfeld(d), QString::fromUtf8(f.getippt));
                });
        QString gezeigt;
        bool zoomgewaehlt = false;
        bereichsmodus(Ziel::Drucker);
        druckerwaehlen(ordner + QStringLiteral("/nie.pdf"), 100, 150);
        antworten(nullptr, QStringLiteral("&Abbruch     "), [&](platform::TemplateDialog& d) {
            gezeigt = d.text(zoomfeld(d)).trimmed();
            zoomgewaehlt = d.isChecked(steuerelement(d, QStringLiteral("mit &Zoomfaktor")));
        });
        ziehen(100, 100, 300, 200);
        EXPECT_EQ(gezeigt, QString::fromUtf8(f.danach));
        EXPECT_TRUE(zoomgewaehlt) << "the choice is kept";
        EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/nie.pdf")));
    }
}

TEST_F(Bereichsdruck, ToScaleAreaLargerThanThePaperAsksToReduce)
{
    // An area wider than the paper's printable 90 mm: fitted it prints 90 mm
    // wide and half as high, so to scale it would have to shrink. The view
    // zoomed out gives more sheet to the pixel.
    klickzoom(false, clientbreite / 2, clienthoehe / 2);
    const int l = 20, o = 60;
    const int breite = int(std::ceil(120.0 / mmjepixel()));
    ASSERT_LT(l + breite, clientbreite) << "the window is too small for the area";
    const int r = l + breite, u = o + breite / 2;
    const double hoehemm = (u - o) * mmjepixel();
    const double gedruckt = 90.0 * (u - o) / double(r - l); // fitted to the width
    const double faktor = gedruckt / hoehemm;

    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        const QString pdf = ordner + (ok ? QStringLiteral("/ja.pdf") : QStringLiteral("/nein.pdf"));
        std::vector<Gezeigt> gezeigt;
        bereichsmodus(Ziel::Drucker);
        druckerwaehlen(pdf, 100, 150);
        antworten(nullptr, QStringLiteral("&OK          "),
                  [](platform::TemplateDialog& d) { setze(d, "&Maßstäblich", false, true); });
        antworten(&gezeigt, ok ? QStringLiteral("OK") : QStringLiteral("Abbruch"));
        const Ansicht vorher = ansicht();
        ziehen(l, o, r, u);
        EXPECT_TRUE(ansicht() == vorher);
        ASSERT_EQ(gezeigt.size(), 1u);
        const QString text = gezeigt[0].texte.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Ausschnitt zu groß für maßstäbliches Drucken!")))
            << text.toStdString();
        const QRegularExpression zahl(
            QStringLiteral("Um den Faktor (\\d+\\.\\d{4}) verkleinert ausdrucken \\?"));
        const auto m = zahl.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), faktor, 0.01);
        EXPECT_EQ(QFile::exists(pdf), ok);
        if (ok) {
            // Printed fitted.
            const auto seite = pdfgrauseite(pdf, 100);
            ASSERT_TRUE(seite.has_value());
            const auto k = tintenkasten(*seite, 100);
            ASSERT_TRUE(k.has_value());
            EXPECT_NEAR(k->rechts - k->links, 90, 1.0);
            EXPECT_NEAR(k->unten - k->oben, gedruckt, 1.0);
        }
    }
}

TEST_F(Bereichsdruck, CancelledSetUpOrDialogPrintsNothingAndEndsTheMode)
{
    const QString altstatus = status();
    const Ansicht vorher = ansicht();
    // The print set-up cancelled.
    const QString pdf = ordner + QStringLiteral("/nie.pdf");
    bereichsmodus(Ziel::Drucker);
    druckerwaehlen(pdf, 100, 150, false);
    ziehen(100, 100, 300, 200);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(ansicht() == vorher);
    EXPECT_EQ(status(), altstatus);
    // "Ausschnitt drucken" cancelled.
    bereichsmodus(Ziel::Drucker);
    druckerwaehlen(pdf, 100, 150);
    antworten(nullptr, QStringLiteral("&Abbruch     "));
    ziehen(100, 100, 300, 200);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(ansicht() == vorher);
    EXPECT_EQ(status(), altstatus);
    // The mode is over.
    ziehen(100, 100, 300, 200);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
}

} // namespace
