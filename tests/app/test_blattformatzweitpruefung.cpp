// The sheet format and the magnifier once more, from the user's side on a
// new document: a paper size chosen after a height was typed, fold marks at
// any position, undo and redo of margins and fold marks through the saved
// file, the plot edge on the screen after the margins changed, and the
// magnifier on a sheet that is not A4 high: the area size read in the status
// bar, zooms to flat and tall rectangles, and a view change that never
// touches the document.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/blattformat.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

constexpr int kNeu = 101;
constexpr int kSpeichernunter = 105;
constexpr int kRueckgaengig = 201;
constexpr int kWiederholen = 202;
constexpr int kBlattformat = 318;

std::string s(const QString& t) { return t.toStdString(); }

/// The lines in which two files differ, "line n: a | b", at most five.
std::string unterschied(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> za = a.split('\n'), zb = b.split('\n');
    std::string u;
    int n = 0;
    for (qsizetype i = 0; i < std::max(za.size(), zb.size()) && n < 5; ++i) {
        const QByteArray x = za.value(i).trimmed(), y = zb.value(i).trimmed();
        if (x != y) {
            u += "line " + std::to_string(i + 1) + ": " + x.toStdString() + " | " + y.toStdString() + "\n";
            ++n;
        }
    }
    return u;
}

/// The control that reads `text`; a failure when there is none.
int element(TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << s(text) << " in " << s(d.title());
    return id;
}

/// The first edit after the control that reads `text`.
int feldnach(TemplateDialog& d, const QString& text)
{
    bool gesehen = false;
    for (int id : d.ids()) {
        if (!gesehen && d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            gesehen = true;
        else if (gesehen && d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s(text) << " in " << s(d.title());
    return 0;
}

const QStringList kHoehen{QStringLiteral("selbstdefiniert [mm]:"), QStringLiteral("A4-Höhe"),
                          QStringLiteral("A3-Höhe"),               QStringLiteral("A2-Höhe"),
                          QStringLiteral("A1-Höhe"),               QStringLiteral("A0-Höhe")};

/// Everything of the sheet the dialog sets.
struct Blatt {
    double hoehe, faktor;
    int mku, mkr;
    double ku, kr, l, r, o, u;
    bool operator==(const Blatt&) const = default;
};
Blatt blatt()
{
    return {blatthoehe,  blattfaktor,    mitknickunten, mitknickrechts, knickunten,
            knickrechts, blattrandlinks, blattrandrechts, blattrandoben, blattrandunten};
}
std::string text(const Blatt& b)
{
    return QStringLiteral("h %1 f %2 knick %3/%4 %5/%6 raender %7 %8 %9 %10")
        .arg(b.hoehe)
        .arg(b.faktor)
        .arg(b.mku)
        .arg(b.mkr)
        .arg(b.ku)
        .arg(b.kr)
        .arg(b.l)
        .arg(b.r)
        .arg(b.o)
        .arg(b.u)
        .toStdString();
}

/// The program started in a fresh settings folder, in a folder of the
/// test's own (where area files go), with a new document that counts as
/// saved.
class BlattFormatZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        alteslocale = std::setlocale(LC_ALL, nullptr);
        alterqtlocale = QLocale();
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        // Whatever the start shows is closed.
        for (int i = 0; i < 4; ++i)
            antworten(nullptr, QString());
        programmstarten({});
        platform::clearResponders();
        befehlohnedokument(kNeu);
        platform::clearResponders();
        ASSERT_FALSE(keindokument);
        datengesichert = true;
        platform::processEvents();
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::keyState().clear();
        platform::clearResponders();
        programmabbauen();
        QDir::setCurrent(vorigerordner);
        platform::setUserInterfaceLanguage(QString());
        std::setlocale(LC_ALL, alteslocale.c_str());
        QLocale::setDefault(alterqtlocale);
    }

    /// The sheet dialog answered by `wie` and the button `schliessen`; the
    /// boxes after it are noted and closed.
    Protokoll blattformatdialog(const std::function<void(TemplateDialog&)>& wie, const QString& schliessen,
                                int boxen = 0)
    {
        Protokoll p;
        antworten(&p, schliessen, wie);
        for (int i = 0; i < boxen; ++i)
            antworten(&p, QString());
        befehlausfuehren(kBlattformat);
        platform::clearResponders();
        hclientfenster->paintPending();
        return p;
    }
    /// "Speichern unter" into `name`; the file's bytes.
    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(kSpeichernunter);
        EXPECT_TRUE(datengesichert) << "the save did not succeed";
        return lies(ordner + name);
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
    /// Area mode to the clipboard, its "Info" box answered with OK.
    static void bereichsmodus()
    {
        antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
            const int id = steuerelement(d, QStringLiteral("&Zwischenablage"));
            EXPECT_NE(id, 0);
            if (id)
                d.click(id);
        });
        hclientfenster->sendCommand(9999);
    }
    static QString status() { return hhauptfenster->statusText(1); }

    /// The pixel column where the sheet's x in millimetres shows.
    static double spalte(double mm)
    {
        return mm * 12768.0 / 297.0 / vergroesserung - hori + clientlinks;
    }
    /// The pixel columns of row `y` that are not white.
    static std::vector<int> tinte(int y)
    {
        std::vector<int> x;
        for (int i = 0; i < clientbreite; ++i)
            if (hclientfenster->canvas().pixel(i, y) != 0xFFFFFFu)
                x.push_back(i);
        return x;
    }
    /// The most ink of the columns within a pixel of x.
    static int strich(double x)
    {
        int meist = 0;
        for (int sx = int(std::lround(x)) - 1; sx <= int(std::lround(x)) + 1; ++sx) {
            int n = 0;
            for (int sy = 0; sy < clienthoehe; ++sy)
                n += hclientfenster->canvas().pixel(sx, sy) != 0xFFFFFFu ? 1 : 0;
            meist = std::max(meist, n);
        }
        return meist;
    }

    QString ordner, vorigerordner;
    std::string alteslocale;
    QLocale alterqtlocale;
};

using BlattFormatZweitDialog = BlattFormatZweit;
using BlattFormatZweitDatei = BlattFormatZweit;
using BlattFormatZweitBildschirm = BlattFormatZweit;
using BlattFormatZweitLupe = BlattFormatZweit;

} // namespace

// ---------------------------------------------------------------------------
// The dialog

TEST_F(BlattFormatZweitDialog, APaperSizeChosenAfterATypedHeightWinsAndOpensAgainAlone)
{
    const Protokoll p = blattformatdialog(
        [](TemplateDialog& d) {
            d.click(element(d, QStringLiteral("selbstdefiniert [mm]:")));
            d.typeText(feldnach(d, QStringLiteral("selbstdefiniert [mm]:")), QStringLiteral("1000"));
            d.click(element(d, QStringLiteral("A2-Höhe")));
            // One box of the six is checked at any time.
            int an = 0;
            for (const QString& h : kHoehen)
                an += d.isChecked(element(d, h)) ? 1 : 0;
            EXPECT_EQ(an, 1);
        },
        QStringLiteral("&OK"), 1);
    EXPECT_EQ(p.size(), 1u) << "a box came: " << verlauf(p);
    EXPECT_DOUBLE_EQ(blatthoehe, 420);
    EXPECT_DOUBLE_EQ(blattfaktor, 420.0 / 297.0);
    EXPECT_EQ(blattformat, 3);

    // The next opening: A2 alone is checked and the typed height is gone.
    blattformatdialog(
        [](TemplateDialog& d) {
            for (const QString& h : kHoehen)
                EXPECT_EQ(d.isChecked(element(d, h)), h == QStringLiteral("A2-Höhe")) << s(h);
            const int feld = feldnach(d, QStringLiteral("selbstdefiniert [mm]:"));
            EXPECT_EQ(d.text(feld).trimmed(), QStringLiteral("420.00"));
            EXPECT_FALSE(d.isEnabled(feld)) << "the own height takes input only with its box";
            // Fold mark right is off from the start: its edit takes nothing.
            EXPECT_FALSE(d.isChecked(element(d, QStringLiteral("rechts  [mm]:"))));
            EXPECT_FALSE(d.isEnabled(feldnach(d, QStringLiteral("rechts  [mm]:"))));
            EXPECT_TRUE(d.isEnabled(feldnach(d, QStringLiteral("unten  [mm]:"))));
        },
        QStringLiteral("&Abbruch"));
}

TEST_F(BlattFormatZweitDialog, FoldMarksStandAnywhereWithoutAWord)
{
    struct Fall {
        const char* unten;
        const char* rechts;
    };
    for (const Fall& f : {Fall{"0", "0"}, Fall{"-20", "-5.5"}, Fall{"5000.5", "3000"}}) {
        SCOPED_TRACE(f.unten);
        const Protokoll p = blattformatdialog(
            [&f](TemplateDialog& d) {
                const int rechts = element(d, QStringLiteral("rechts  [mm]:"));
                if (!d.isChecked(rechts))
                    d.click(rechts);
                d.typeText(feldnach(d, QStringLiteral("unten  [mm]:")), QString::fromLatin1(f.unten));
                d.typeText(feldnach(d, QStringLiteral("rechts  [mm]:")), QString::fromLatin1(f.rechts));
            },
            QStringLiteral("&OK"), 1);
        EXPECT_EQ(p.size(), 1u) << "a box came: " << verlauf(p);
        EXPECT_EQ(mitknickunten, JA);
        EXPECT_EQ(mitknickrechts, JA);
        EXPECT_DOUBLE_EQ(knickunten, QString::fromLatin1(f.unten).toDouble());
        EXPECT_DOUBLE_EQ(knickrechts, QString::fromLatin1(f.rechts).toDouble());
        // The sheet is painted with them.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        EXPECT_DOUBLE_EQ(blatthoehe, 297);
    }
}

TEST_F(BlattFormatZweitDialog, ARunWithEveryValueRefusedChangesNoValue)
{
    const Blatt vorher = blatt();
    const Protokoll p = blattformatdialog(
        [](TemplateDialog& d) {
            d.click(element(d, QStringLiteral("selbstdefiniert [mm]:")));
            d.typeText(feldnach(d, QStringLiteral("selbstdefiniert [mm]:")), QStringLiteral("2400.01"));
            d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("51"));
            d.typeText(feldnach(d, QStringLiteral("rechts =")), QStringLiteral("-1"));
            d.typeText(feldnach(d, QStringLiteral("oben =")), QStringLiteral("100"));
            d.typeText(feldnach(d, QStringLiteral("unten =")), QStringLiteral("50.001"));
        },
        QStringLiteral("&OK"), 6);
    // The dialog and five refusals, in the order height, left, right, top, lower.
    ASSERT_EQ(p.size(), 6u) << verlauf(p);
    const char* const woerter[] = {"Blatthöhe", "Blattrand links", "Blattrand rechts", "Blattrand oben",
                                   "Blattrand unten"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p[i + 1].titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(p[i + 1].texte.value(0).startsWith(QString::fromUtf8(woerter[i]) +
                                                       QStringLiteral(" zu klein oder zu groß !")))
            << p[i + 1].alles();
    }
    EXPECT_TRUE(blatt() == vorher) << text(blatt());
}

// ---------------------------------------------------------------------------
// Undo, redo and the saved file

TEST_F(BlattFormatZweitDatei, UndoAndRedoBringBackTheWholeSheetAndTheFileKeepsIt)
{
    const Blatt vorher = blatt();
    const QByteArray erst = speichern(QStringLiteral("erst.kzq"));
    ASSERT_FALSE(erst.isEmpty());
    const QByteArray stand = dokumentbytes();

    blattformatdialog(
        [](TemplateDialog& d) {
            d.click(element(d, QStringLiteral("A1-Höhe")));
            d.click(element(d, QStringLiteral("unten  [mm]:")));
            d.click(element(d, QStringLiteral("rechts  [mm]:")));
            d.typeText(feldnach(d, QStringLiteral("rechts  [mm]:")), QStringLiteral("199.5"));
            d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("40"));
            d.typeText(feldnach(d, QStringLiteral("rechts =")), QStringLiteral("3.25"));
            d.typeText(feldnach(d, QStringLiteral("oben =")), QStringLiteral("12"));
            d.typeText(feldnach(d, QStringLiteral("unten =")), QStringLiteral("0"));
        },
        QStringLiteral("&OK"));
    const Blatt neu = blatt();
    ASSERT_TRUE((neu == Blatt{594, 2, NEIN, JA, vorher.ku, 199.5, 40, 3.25, 12, 0})) << text(neu);
    EXPECT_FALSE(datengesichert);
    const QByteArray geaendertstand = dokumentbytes();

    befehlausfuehren(kRueckgaengig);
    hclientfenster->paintPending();
    EXPECT_TRUE(blatt() == vorher) << text(blatt());
    const QByteArray zurueck = dokumentbytes();
    EXPECT_TRUE(zurueck == stand) << "undo left something of the sheet behind:\n" << unterschied(stand, zurueck);

    befehlausfuehren(kWiederholen);
    hclientfenster->paintPending();
    EXPECT_TRUE(blatt() == neu) << text(blatt());
    const QByteArray wieder = dokumentbytes();
    EXPECT_TRUE(wieder == geaendertstand) << unterschied(geaendertstand, wieder);
    const QByteArray geaendert = speichern(QStringLiteral("geaendert.kzq"));
    ASSERT_FALSE(geaendert == erst);

    // Each file opens with its own sheet.
    for (const bool alt : {true, false}) {
        SCOPED_TRACE(alt);
        antwort::dateiwaehlen(ordner + (alt ? QStringLiteral("erst.kzq") : QStringLiteral("geaendert.kzq")));
        for (int i = 0; i < 3; ++i)
            antworten(nullptr, QString());
        befehlausfuehren(102);
        platform::clearResponders();
        EXPECT_TRUE(blatt() == (alt ? vorher : neu)) << text(blatt());
    }
}

// ---------------------------------------------------------------------------
// What the screen shows

TEST_F(BlattFormatZweitBildschirm, ThePlotEdgeMovesWithTheLeftMargin)
{
    ASSERT_EQ(mitplotkanten, JA);
    const double alt = spalte(blattrandlinks);
    ASSERT_GT(alt, 2);
    ASSERT_LT(spalte(50) + 2, clientbreite) << "the window is too narrow";
    // The plot edge is a line down most of the window.
    const int lang = clienthoehe / 3;
    ASSERT_GT(strich(alt), lang) << "no plot edge at the left margin before the change";

    blattformatdialog(
        [](TemplateDialog& d) { d.typeText(feldnach(d, QStringLiteral("links =")), QStringLiteral("50")); },
        QStringLiteral("&OK"));
    ASSERT_DOUBLE_EQ(blattrandlinks, 50);
    EXPECT_GT(strich(spalte(50)), lang) << "no plot edge at the new left margin";
    EXPECT_LT(strich(alt), lang) << "the plot edge stayed where it was";
}

// ---------------------------------------------------------------------------
// The magnifier on the sheet

// On an A0 sheet the size of a dragged area is given in the sheet's own
// millimetres: the stretch from the sheet's left edge to the plot edge is
// the left margin.
TEST_F(BlattFormatZweitLupe, TheAreaSizeOnAnA0SheetIsInItsOwnMillimetres)
{
    blattformatdialog([](TemplateDialog& d) { d.click(element(d, QStringLiteral("A0-Höhe"))); },
                      QStringLiteral("&OK"));
    ASSERT_DOUBLE_EQ(blatthoehe, 841);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const int y = clienthoehe / 2;
    // The plot edge as painted: the first ink right of the sheet's edge.
    const std::vector<int> x = tinte(y);
    const int null = int(std::lround(spalte(0)));
    int kante = -1;
    for (int i : x)
        if (i > null + 2) {
            kante = i;
            break;
        }
    ASSERT_GT(kante, 0) << "no plot edge on the screen";

    // The first output hands the sheet over; the second drag reads it.
    bereichsmodus();
    ziehen(100, 100, 200, 150);
    bereichsmodus();
    maus(M::Move, null, y);
    maus(M::LeftDown, null, y);
    maus(M::Move, kante, y + 40);
    const QRegularExpression masz(QStringLiteral("^Ausschnitt definieren  (\\d+\\.\\d) / (\\d+\\.\\d) mm$"));
    const auto m = masz.match(status());
    maus(M::LeftUp, kante, y + 40);
    hclientfenster->paintPending();
    ASSERT_TRUE(m.hasMatch()) << s(status());
    const double mmjepixel = vergroesserung * 297.0 / 12768.0;
    EXPECT_NEAR(m.captured(1).toDouble(), 25.0, 3 * mmjepixel + 0.1) << s(status());
}

TEST_F(BlattFormatZweitLupe, FlatAndTallRectanglesZoomSoThatTheWholeRectangleShows)
{
    const int cb = clientbreite, ch = clienthoehe;
    struct Fall {
        const char* name;
        int breite, hoehe;
    };
    // Flat: its height fills the window; tall: its width fills it.
    const Fall faelle[] = {{"flat", cb / 2, ch / 8}, {"tall", cb / 8, ch / 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        hclientfenster->sendKeyDown(platform::VK_ESCAPE); // back to the standard view
        hclientfenster->sendKeyUp(platform::VK_ESCAPE);
        hclientfenster->paintPending();
        ASSERT_NEAR(bildzoom, 1.0, 1e-9);
        const int l = cb / 5, o = ch / 5;
        const int piepser = platform::beepCount();
        strgziehen(l, o, l + f.breite, o + f.hoehe);
        EXPECT_NEAR(bildzoom, 8.0, 0.1);
        EXPECT_EQ(platform::beepCount(), piepser);
    }
}

TEST_F(BlattFormatZweitLupe, ZoomingAndAreaOutputLeaveTheDocumentAndItsUndoAlone)
{
    const int schritte = rueckgaengig->anzahlundo();
    const QByteArray vorher = dokumentbytes();
    strgziehen(100, 100, 100 + clientbreite / 4, 100 + clienthoehe / 4);
    ASSERT_GT(bildzoom, 1.5);
    hclientfenster->sendCommand(9997);
    ziehen(200, 200, 200, 200);
    bereichsmodus();
    ziehen(50, 50, 250, 150);
    EXPECT_FALSE(platform::clipboardPictureEmf().isEmpty());
    EXPECT_TRUE(datengesichert) << "a view change marked the document changed";
    EXPECT_EQ(rueckgaengig->anzahlundo(), schritte) << "a view change became an undo step";
    EXPECT_EQ(dokumentbytes(), vorher);
}
