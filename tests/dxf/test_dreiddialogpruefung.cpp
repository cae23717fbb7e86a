// The dialogs of the 3-D picture and the iso-line picture control by
// control: the grid text output, the tile grid, the colour fill settings
// with their label settings, and the area and volume report. What each
// dialog shows when it opens, which fields follow which switch, what the
// next opening shows after OK and after a cancel, refused input, and what
// comes out in the file or on the picture.
#include "plottest.h"

#include "dxf/dreidee.h"
#include "dxf/plotisos.h"

#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace plottest;

namespace
{

using Dialog = platform::TemplateDialog;

// The square [0, 2]² in two counter-clockwise triangles with the value
// x + 10·y, and with `extra` a fifth point (9, -7) that no triangle uses.
Punktmenge quadrat(bool extra = false)
{
    // Points get the numbers 1 to 4 in the order they are added, and the triangles below name them
    // by these numbers. A different order here would give other triangles. The values lie on one
    // plane, so a linear interpolation inside either triangle gives x + 10·y exactly, e.g. 11 at
    // (1, 1).
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(2, 0, 2);
    p.punkt(2, 2, 22);
    p.punkt(0, 2, 20);
    // Point 5 moves the bounding box of the points to x = 9 and y = -7, and its value 100 is off
    // the plane, which would give -61 there.
    if (extra)
        p.punkt(9, -7, 100);
    // Both triangles share the diagonal from point 2 (2, 0) to point 4 (0, 2) and together cover
    // the square once.
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    return p;
}

// Every caption of the dialog.
QStringList texte(Dialog& w)
{
    // The order is that of `ids()`; controls without a caption add an empty string. The failure
    // messages below join this list to show what the dialog really held.
    QStringList r;
    for (int i : w.ids())
        r << w.text(i);
    return r;
}

// The caption of the first control whose caption starts with `anfang`.
QString zeile(Dialog& w, const QString& anfang)
{
    // A prefix is enough because the rest of such a line is the number under test. The caption
    // comes back uncut, so the caller also compares the blanks and the decimals.
    for (int i : w.ids())
        if (w.text(i).startsWith(anfang))
            return w.text(i);
    // The failure is not fatal: the caller goes on with an empty string, and its own comparison
    // then fails as well.
    ADD_FAILURE() << "no line " << anfang.toStdString() << " in " << texte(w).join(QLatin1Char('|')).toStdString();
    return QString();
}

// The text of the edit behind the label `beschriftung`, without blanks.
QString feld(Dialog& w, const char* beschriftung)
{
    // With `true` as third argument `control` gives the edit that belongs to the label, not the
    // control that carries the caption. UTF-8 matters for labels such as "Schriftgröße
    // Farbleiste". The trim drops the padding around numbers, so a test compares "15" and not the
    // field width.
    return w.text(control(w, QString::fromUtf8(beschriftung), true)).trimmed();
}

// Goes through the label like `feld`, so the tests hold no control numbers. The text reaches the
// dialog's variables when a button makes the dialog read its controls, not at this point.
void tippen(Dialog& w, const char* beschriftung, const QString& wert)
{
    w.setText(control(w, QString::fromUtf8(beschriftung), true), wert);
}

// Serves push buttons and check boxes alike; for a check box each call flips the state. The
// caption is given with its "&" marker.
void druecken(Dialog& w, const char* knopf)
{
    w.click(control(w, QString::fromUtf8(knopf)));
}

// Title "/" text of the next message box, answered with button 1.
void meldung(QStringList& ziel)
{
    // `ziel` is held by reference and filled later, when the box opens, so the list has to outlive
    // the call under test. A box shown as "Fehler" with the text "Zu enge Teilung !" arrives as
    // "Fehler/Zu enge Teilung !".
    platform::queueResponder([&ziel](platform::ModalRequest& r) {
        ziel << r.title + QLatin1Char('/') + r.text;
        return 1;
    });
}

// Answers the next file dialog with `pfad` (empty: cancelled) and keeps its mode.
void dateiwahl(const QString& pfad, platform::FileDialogMode* modus = nullptr)
{
    // The path is copied into the responder, but `modus` is a bare pointer: the variable behind it
    // must still exist when the file dialog opens.
    platform::queueResponder([pfad, modus](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        // The cast is valid only for a request of the file dialog kind. EXPECT_EQ reports a wrong
        // kind but does not leave the lambda, hence the separate return above.
        auto* d = static_cast<platform::FileDialogRequest*>(r.object);
        // Stored ahead of the cancel branch, so the mode is known for a cancelled dialog too.
        if (modus)
            *modus = d->mode;
        if (pfad.isEmpty())
            return 0;
        d->selectedFiles = {pfad};
        return 1;
    });
}

// Answers the next colour dialog: keeps the colour it shows at start and
// picks `neu` (negative: cancelled).
void farbwahl(quint32& gezeigt, qint64 neu)
{
    // `neu` is 64 bits wide and signed so that a negative "cancelled" can stand beside the whole
    // range of a 32-bit colour. `gezeigt` is written when the colour dialog opens and must live
    // until then.
    platform::queueResponder([&gezeigt, neu](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto* d = static_cast<platform::ColorDialogRequest*>(r.object);
        // Has to be read before `rgb` is overwritten below, since the same field carries the start
        // colour in and the choice out.
        gezeigt = d->rgb;
        if (neu < 0)
            return 0;
        d->rgb = quint32(neu);
        return 1;
    });
}

// Reads a written file as lines without their line ends. Blanks at the end of a line stay, and the
// expected lines below include them.
QStringList dateizeilen(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    // Carriage returns go first, so CR LF and LF files compare alike. "a\r\nb\r\n" becomes "a",
    // "b" and an empty last piece.
    QStringList z = QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // Drops just the one empty piece behind the final line end; further blank lines at the end
    // would stay and fail the comparison. A file that could not be opened ends up as an empty
    // list.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

// ---------------------------------------------------------------------------
// Grid text output

class DreidDlgPruefAscii : public ::testing::Test
{
  protected:
    // A responder still queued here means that an expected dialog did not open, which fails the
    // test. Clearing the queue afterwards keeps the leftover from answering a dialog of the next
    // test.
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    // Opens the settings dialog and, after an OK with usable divisions, the save dialog. True
    // means that the file was written; a cancel in either dialog gives false. Responders must be
    // queued before this call, in the order of the dialogs.
    bool ausgabe(t3d& t, Punktmenge& p)
    {
        return t.scigraph(p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    }
};

TEST_F(DreidDlgPruefAscii, OpensWithItsDefaultsAndTheBoxOfThePoints)
{
    // The box comes from all points, the fifth too, although no triangle
    // uses it.
    Punktmenge p = quadrat(true);
    t3d t;
    // The lambda is queued here and runs inside `ausgabe` below, at the moment the dialog opens.
    // Its expectations therefore see the dialog as it starts.
    imdialog([](Dialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("ASCII-Ausgabe"));
        const QStringList alle = texte(w);
        EXPECT_TRUE(alle.contains(QStringLiteral("ASCII-Datenausgabe in einem Rechteckraster")));
        EXPECT_TRUE(alle.contains(QStringLiteral("zur Weiterverarbeitung z.B. für EXCEL (c)")));
        // The 9 and the -7 in the next line can come only from the fifth point; the square alone
        // would show 0.000 / 2.000 twice.
        EXPECT_EQ(zeile(w, QStringLiteral("xmin / xmax")), QStringLiteral("xmin / xmax =  0.000 / 9.000"));
        EXPECT_EQ(zeile(w, QStringLiteral("ymin / ymax")), QStringLiteral("ymin / ymax =  -7.000 / 2.000"));
        EXPECT_EQ(feld(w, "Anzahl Unterteilungen x ="), QStringLiteral("15"));
        EXPECT_EQ(feld(w, "Anzahl Unterteilungen y ="), QStringLiteral("15"));
        EXPECT_EQ(feld(w, "Missing value ="), QStringLiteral("0.0000"));
        EXPECT_FALSE(w.isChecked(control(w, QStringLiteral("x/y Koordinaten ausgeben"))));
        EXPECT_FALSE(w.isChecked(control(w, QStringLiteral("Name ausgeben"))));
        // The name edit already holds "N" while its box is off, so a name is there as soon as the
        // box is switched on.
        EXPECT_EQ(feld(w, "Name ausgeben"), QStringLiteral("N"));
        EXPECT_GT(control(w, QStringLiteral("&OK")), 0);
        druecken(w, "&Abbruch");
    });
    // Cancelled: no save dialog, nothing written.
    EXPECT_FALSE(ausgabe(t, p));
}

// Walks through the states by clicks: both off, coordinates, coordinates with names, coordinates,
// both off. Returning by the same way shows that the fields are switched back on and not just off.
TEST_F(DreidDlgPruefAscii, MissingValueAndNameFollowTheCheckBoxes)
{
    Punktmenge p = quadrat();
    t3d t;
    imdialog([](Dialog& w) {
        const int xy = control(w, QStringLiteral("x/y Koordinaten ausgeben"));
        // Box and edit share the caption "Name ausgeben"; the flag `true` two lines below selects
        // the edit.
        const int name = control(w, QStringLiteral("Name ausgeben"));
        const int fehlwert = control(w, QStringLiteral("Missing value ="), true);
        const int zusatz = control(w, QStringLiteral("Name ausgeben"), true);
        // Both off: the matrix, which needs the missing value; no name.
        EXPECT_TRUE(w.isEnabled(fehlwert));
        EXPECT_FALSE(w.isEnabled(zusatz));
        w.click(xy); // list with coordinates: no missing value, no name
        EXPECT_FALSE(w.isEnabled(fehlwert));
        EXPECT_FALSE(w.isEnabled(zusatz));
        w.click(name); // list with coordinates and names
        EXPECT_FALSE(w.isEnabled(fehlwert));
        EXPECT_TRUE(w.isEnabled(zusatz));
        w.click(name); // back to coordinates only
        EXPECT_FALSE(w.isEnabled(zusatz));
        w.click(xy); // back to the matrix
        EXPECT_TRUE(w.isEnabled(fehlwert));
        EXPECT_FALSE(w.isEnabled(zusatz));
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(ausgabe(t, p));
}

// The settings live in `t`, so one and the same object has to serve all five openings. Each
// opening checks what the one before left behind.
TEST_F(DreidDlgPruefAscii, NextOpeningShowsWhatOkStoredNotWhatWasCancelled)
{
    Punktmenge p = quadrat();
    t3d t;
    // OK with new divisions and missing value; the save dialog is
    // cancelled, the values stay.
    imdialog([](Dialog& w) {
        // The values 3, 4 and -5.5 all differ from the start values 15, 15 and 0, so the next
        // opening can tell stored values from defaults.
        tippen(w, "Anzahl Unterteilungen x =", QStringLiteral("3"));
        tippen(w, "Anzahl Unterteilungen y =", QStringLiteral("4"));
        tippen(w, "Missing value =", QStringLiteral("-5.5"));
        druecken(w, "&OK");
    });
    // An empty path cancels the save dialog. The result is false although the settings dialog
    // ended with OK, so the result says nothing about whether the settings were taken.
    dateiwahl(QString());
    EXPECT_FALSE(ausgabe(t, p));
    // The exact comparison holds because -5.5 is exactly representable in binary.
    EXPECT_EQ(t.missingvalue, -5.5);
    // Shown again; now both boxes on and a name, OK.
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Anzahl Unterteilungen x ="), QStringLiteral("3"));
        EXPECT_EQ(feld(w, "Anzahl Unterteilungen y ="), QStringLiteral("4"));
        EXPECT_EQ(feld(w, "Missing value ="), QStringLiteral("-5.5000"));
        w.click(control(w, QStringLiteral("Name ausgeben")));
        // Typed after the click on its box, since the edit is disabled while the box is off.
        tippen(w, "Name ausgeben", QStringLiteral("BK"));
        w.click(control(w, QStringLiteral("x/y Koordinaten ausgeben")));
        druecken(w, "&OK");
    });
    dateiwahl(QString());
    EXPECT_FALSE(ausgabe(t, p));
    // Changed again and cancelled.
    imdialog([](Dialog& w) {
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("x/y Koordinaten ausgeben"))));
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("Name ausgeben"))));
        EXPECT_EQ(feld(w, "Name ausgeben"), QStringLiteral("BK"));
        EXPECT_TRUE(w.isEnabled(control(w, QStringLiteral("Name ausgeben"), true)));
        EXPECT_FALSE(w.isEnabled(control(w, QStringLiteral("Missing value ="), true)));
        // Neither 7 nor "XX" nor the switched-off box may turn up in the next opening, which
        // expects 3, "BK" and the box still on.
        tippen(w, "Anzahl Unterteilungen x =", QStringLiteral("7"));
        tippen(w, "Name ausgeben", QStringLiteral("XX"));
        w.click(control(w, QStringLiteral("Name ausgeben")));
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(ausgabe(t, p));
    // One division: OK stores it, but nothing is asked or written.
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Anzahl Unterteilungen x ="), QStringLiteral("3"));
        EXPECT_EQ(feld(w, "Name ausgeben"), QStringLiteral("BK"));
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("Name ausgeben"))));
        // A grid needs at least two divisions in each direction. No save dialog is queued for this
        // round, and the opening after it shows the 1, so OK stores the count before it is
        // refused.
        tippen(w, "Anzahl Unterteilungen y =", QStringLiteral("1"));
        druecken(w, "&OK");
    });
    EXPECT_FALSE(ausgabe(t, p));
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Anzahl Unterteilungen y ="), QStringLiteral("1"));
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(ausgabe(t, p));
}

// Runs one small grid through the four pairs of switches. Both off gives a matrix, any other pair
// a list with one point per line.
TEST_F(DreidDlgPruefAscii, ListAndMatrixLinesForEveryCheckBoxPair)
{
    // 2 x 2 divisions of [0, 2]²: x and y take 1e-6 and 1 + 1e-6; the
    // value is x + 10·y.
    struct Fall {
        // `zusatz` is the name to type, used only when `name` is set; `zeilen` holds the whole
        // file, line by line.
        bool xy, name;
        const char* zusatz;
        std::vector<const char*> zeilen;
    };
    // The value at (1e-6, 1 + 1e-6) is 0.000001 + 10.00001 = 10.000011. In the matrix a line holds
    // one x and runs over y, so 10.000011 stands beside 0.000011, not below it. The lists keep
    // this order, y running faster, and number the names from 1 through the whole grid: "P_2" is
    // the second y at the first x.
    const Fall faelle[] = {
        {false, false, "", {"0.000011 10.000011 ", "1.000011 11.000011 "}},
        {false, true, "Bohr", {"Bohr_1 0.000011 ", "Bohr_2 10.000011 ", "Bohr_3 1.000011 ", "Bohr_4 11.000011 "}},
        {true, false, "", {"0.000001 0.000001 0.000011 ", "0.000001 1.000001 10.000011 ",
                           "1.000001 0.000001 1.000011 ", "1.000001 1.000001 11.000011 "}},
        {true, true, "P", {"P_1 0.000001 0.000001 0.000011 ", "P_2 0.000001 1.000001 10.000011 ",
                           "P_3 1.000001 0.000001 1.000011 ", "P_4 1.000001 1.000001 11.000011 "}},
    };
    const QString ordner = platform::newTestFolder();
    Punktmenge p = quadrat();
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "xy " << f.xy << " name " << f.name);
        // A file of its own per case, so a case that writes nothing cannot pass on the lines of
        // the one before.
        const QString pfad = QDir(ordner).filePath(QStringLiteral("raster%1.txt").arg(++n));
        // A fresh object per case starts with both boxes off, so that one click means "on". With a
        // shared object the stored boxes of the previous case would be flipped instead.
        t3d t;
        imdialog([&f](Dialog& w) {
            tippen(w, "Anzahl Unterteilungen x =", QStringLiteral("2"));
            tippen(w, "Anzahl Unterteilungen y =", QStringLiteral("2"));
            // Clicked as the user does, so that the name edit follows.
            if (f.xy)
                w.click(control(w, QStringLiteral("x/y Koordinaten ausgeben")));
            if (f.name)
                w.click(control(w, QStringLiteral("Name ausgeben")));
            if (f.name)
                tippen(w, "Name ausgeben", QString::fromUtf8(f.zusatz));
            druecken(w, "&OK");
        });
        // Starts as Open, the wrong answer, so the check for Save below passes only if the
        // responder has really written the mode.
        platform::FileDialogMode modus = platform::FileDialogMode::Open;
        dateiwahl(pfad, &modus);
        // Fatal on purpose of order: without a written file the comparison of its lines would add
        // nothing but follow-up failures.
        ASSERT_TRUE(ausgabe(t, p));
        EXPECT_EQ(modus, platform::FileDialogMode::Save);
        QStringList erwartet;
        for (const char* z : f.zeilen)
            erwartet << QString::fromUtf8(z);
        EXPECT_EQ(dateizeilen(pfad), erwartet);
    }
}

TEST_F(DreidDlgPruefAscii, AnExistingLongerFileIsReplacedWhole)
{
    const QString pfad = QDir(platform::newTestFolder()).filePath(QStringLiteral("alt.txt"));
    {
        // The inner block closes the file before the output opens it again; the buffered lines are
        // on disk by then.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 200 lines of 48 bytes are 9600 bytes, against two short lines of new output. Were the
        // file overwritten without being truncated, the rest of the old lines would follow the new
        // ones and the list below would not match.
        for (int i = 0; i < 200; ++i)
            f.write("eine alte Zeile, die nicht stehen bleiben darf\r\n");
    }
    Punktmenge p = quadrat();
    t3d t;
    imdialog([](Dialog& w) {
        tippen(w, "Anzahl Unterteilungen x =", QStringLiteral("2"));
        tippen(w, "Anzahl Unterteilungen y =", QStringLiteral("2"));
        druecken(w, "&OK");
    });
    dateiwahl(pfad);
    ASSERT_TRUE(ausgabe(t, p));
    EXPECT_EQ(dateizeilen(pfad), (QStringList{QStringLiteral("0.000011 10.000011 "), QStringLiteral("1.000011 11.000011 ")}));
}

// ---------------------------------------------------------------------------
// Tile grid

class DreidDlgPruefPflaster : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    // Two dialogs follow each other in here: the tile counts and, if these are accepted, the eye
    // settings. Both responders are queued before the call. False means a cancel or refused
    // counts.
    bool raster(t3d& t, Punktmenge& p)
    {
        return t.initrechteck(false, QStringLiteral("Setzung"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                              p.w.data(), 0.1, 0.1, 0.9, 0.9);
    }
};

// One object goes through three openings: typed and cancelled, typed and confirmed, then shown
// again. The counts 3 and 5 differ from each other, so swapped directions would be noticed.
TEST_F(DreidDlgPruefPflaster, OpensWithFortyTilesAndTheWindowOfTheTriangles)
{
    // The grid window is the box of the triangles' corners: the unused
    // fifth point does not widen it.
    Punktmenge p = quadrat(true);
    t3d t;
    imdialog([](Dialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("3D-Grafik Rechteckraster für Setzung"));
        EXPECT_EQ(zeile(w, QStringLiteral("xmin / xmax")), QStringLiteral("xmin / xmax =  0.000 / 2.000"));
        EXPECT_EQ(zeile(w, QStringLiteral("ymin / ymax")), QStringLiteral("ymin / ymax =  0.000 / 2.000"));
        EXPECT_EQ(feld(w, "Anzahl Pflaster in x:"), QStringLiteral("40"));
        EXPECT_EQ(feld(w, "Anzahl Pflaster in y:"), QStringLiteral("40"));
        // Typed, then cancelled.
        tippen(w, "Anzahl Pflaster in x:", QStringLiteral("3"));
        tippen(w, "Anzahl Pflaster in y:", QStringLiteral("5"));
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(raster(t, p));
    // The members are checked besides the dialog, because a cancel must leave them alone and not
    // just the next display.
    EXPECT_EQ(t.anzux, 40);
    EXPECT_EQ(t.anzuy, 40);
    // The next opening shows the counts from before; OK takes new ones.
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Anzahl Pflaster in x:"), QStringLiteral("40"));
        EXPECT_EQ(feld(w, "Anzahl Pflaster in y:"), QStringLiteral("40"));
        tippen(w, "Anzahl Pflaster in x:", QStringLiteral("3"));
        tippen(w, "Anzahl Pflaster in y:", QStringLiteral("5"));
        druecken(w, "&OK");
    });
    // Queued second because it answers the second dialog; the queue is worked off in order.
    okdruecken(); // eye
    ASSERT_TRUE(raster(t, p));
    // 3 by 5 tiles have 4 by 6 corner points, that is 24, and two triangles per tile make 30.
    EXPECT_EQ(t.kknrect, 4 * 6);
    EXPECT_EQ(t.kelrect, 2 * 3 * 5);
    // These two hold the counts the present grid was built with.
    EXPECT_EQ(t.anzuxalt, 3);
    EXPECT_EQ(t.anzuyalt, 5);
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Anzahl Pflaster in x:"), QStringLiteral("3"));
        EXPECT_EQ(feld(w, "Anzahl Pflaster in y:"), QStringLiteral("5"));
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(raster(t, p));
}

TEST_F(DreidDlgPruefPflaster, EdgeFlagsAreDroppedOnlyWhenTheCountsChange)
{
    Punktmenge p = quadrat();
    t3d t;
    // The lambda copies the two pointers, not the characters. That is enough because the callers
    // pass string literals, which still exist when the dialog opens after `mit` has returned.
    const auto mit = [](const char* nx, const char* ny) {
        imdialog([=](Dialog& w) {
            tippen(w, "Anzahl Pflaster in x:", QString::fromLatin1(nx));
            tippen(w, "Anzahl Pflaster in y:", QString::fromLatin1(ny));
            druecken(w, "&OK");
        });
        okdruecken(); // eye
    };
    mit("4", "2");
    ASSERT_TRUE(raster(t, p));
    // Sets the flag that the following openings are to keep or drop; building the grid alone is
    // not relied on for it.
    t.polycheckrect();
    EXPECT_TRUE(t.flag_sbrarect);
    mit("4", "2"); // the same counts: the flags stay valid
    ASSERT_TRUE(raster(t, p));
    EXPECT_TRUE(t.flag_sbrarect);
    // A change in one direction is enough: 4 stays, 2 becomes 3, and the flags of the old grid no
    // longer fit.
    mit("4", "3");
    ASSERT_TRUE(raster(t, p));
    EXPECT_FALSE(t.flag_sbrarect);
    EXPECT_EQ(t.anzuyalt, 3);
}

TEST_F(DreidDlgPruefPflaster, CountsAtTheExactLimits)
{
    // Points (nx + 1)(ny + 1) must stay below 15001 and triangles 2·nx·ny
    // at most 15000: the counts that reach either limit exactly pass.
    struct Fall {
        const char* nx;
        const char* ny;
        const char* meldung; // empty: accepted
        // Expected sizes of the grid, compared for accepted counts; the refused cases carry zeros
        // that nobody reads.
        qint32 punkte, dreiecke;
    };
    // Each refused pair breaks one limit alone. 1 by 7500 has exactly 15000 triangles, which is
    // allowed, but 2·7501 = 15002 points. 76 by 99 has 77·100 = 7700 points, which is allowed, but
    // 15048 triangles. -1 by 4 would give 0 points and -8 triangles and so pass both limits; it
    // needs the separate check with its own message.
    const Fall faelle[] = {
        {"1", "1", "", 4, 2},
        {"7499", "1", "", 15000, 14998},   // exactly 15000 points
        {"1", "7499", "", 15000, 14998},
        {"75", "100", "", 7676, 15000},    // exactly 15000 triangles
        {"100", "75", "", 7676, 15000},
        {"1", "7500", "Zu enge Teilung !", 0, 0}, // 15002 points
        {"76", "99", "Zu enge Teilung !", 0, 0},  // 15048 triangles
        {"0", "0", "Fehlerhafte Eingabe !", 0, 0},
        {"-1", "4", "Fehlerhafte Eingabe !", 0, 0},
    };
    Punktmenge p = quadrat();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.nx << " x " << f.ny);
        t3d t;
        imdialog([&f](Dialog& w) {
            tippen(w, "Anzahl Pflaster in x:", QString::fromLatin1(f.nx));
            tippen(w, "Anzahl Pflaster in y:", QString::fromLatin1(f.ny));
            druecken(w, "&OK");
        });
        QStringList boxen;
        // An empty message marks an accepted case, and this decides which second dialog is queued:
        // the eye settings or the message box.
        const bool ok = *f.meldung == 0;
        if (ok)
            okdruecken(); // eye
        else
            meldung(boxen);
        // After the message box the call ends with false. Unlike the colour fill settings, the
        // dialog does not come back for a correction.
        EXPECT_EQ(raster(t, p), ok);
        if (ok) {
            EXPECT_TRUE(boxen.isEmpty());
            EXPECT_EQ(t.kknrect, f.punkte);
            EXPECT_EQ(t.kelrect, f.dreiecke);
            // The grid's last point is the window's upper right corner.
            EXPECT_NEAR(t.xrect[size_t(f.punkte)], 2, 1e-9);
            EXPECT_NEAR(t.yrect[size_t(f.punkte)], 2, 1e-9);
            // The points count from 1, so the last one sits at the index equal to their number.
            // The value there is 2 + 10·2 = 22.
            EXPECT_NEAR(t.zrect[size_t(f.punkte)], 22, 1e-9);
        } else {
            EXPECT_EQ(boxen, QStringList{QStringLiteral("Fehler/") + QString::fromUtf8(f.meldung)});
        }
        // Checked in each pass and not just in TearDown: a responder left by one case would
        // otherwise answer the dialog of the next and blur which case failed.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
}

// ---------------------------------------------------------------------------
// Colour fill settings

class DreidDlgPruefFarben : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    // The net of the square with the values 1 + x + 10·y (1 .. 23).
    void SetUp() override
    {
        p = quadrat();
        // Index 0 is skipped because the points count from 1. With the smallest value at 1 a range
        // determined from the net can be told from the default, which starts at 0.
        for (size_t i = 1; i < p.w.size(); ++i)
            p.w[i] += 1;
    }
    // `sicker` decides whether the dialog has the box for the unsaturated zone: 0 leaves it out, 1
    // shows it. The call stays inside until the settings are confirmed or cancelled, however many
    // messages, colour dialogs and repeated openings lie between, so the responders for all of
    // them are queued beforehand.
    bool einstellen(tiso& t, qint32 sicker = 0)
    {
        return t.initflaechenfarben(sicker, QStringLiteral("Tiefe"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                    p.y.data(), hoehe.data(), p.w.data(), p.boa.data());
    }
    // The controls of the dialog, and their states.
    struct Stand {
        // The numbers are kept as shown text, so the comparison covers the four decimals as well
        // as the value. Expected states are written as brace lists, which makes the order of these
        // members part of the tests: minimum, maximum, count, colour order, net, outline, lines.
        QString min, max, anzahl;
        bool folge, netz, umriss, linien;
    };
    static Stand lesen(Dialog& w)
    {
        // This list has to keep the order of the members of `Stand`; swapping two switches would
        // still compile.
        return {feld(w, "Minimaler Wert ="),
                feld(w, "Maximaler Wert ="),
                feld(w, "Anzahl Farben ="),
                w.isChecked(control(w, QStringLiteral("&Farbfolge wechseln"))),
                w.isChecked(control(w, QStringLiteral("&Netz"))),
                w.isChecked(control(w, QStringLiteral("&Umriss"))),
                w.isChecked(control(w, QStringLiteral("&Linien")))};
    }
    static void erwarte(Dialog& w, const Stand& s)
    {
        // Compared member by member, so a failure names the control, and one wrong control does
        // not hide the others.
        const Stand i = lesen(w);
        EXPECT_EQ(i.min, s.min);
        EXPECT_EQ(i.max, s.max);
        EXPECT_EQ(i.anzahl, s.anzahl);
        EXPECT_EQ(i.folge, s.folge);
        EXPECT_EQ(i.netz, s.netz);
        EXPECT_EQ(i.umriss, s.umriss);
        EXPECT_EQ(i.linien, s.linien);
    }
    Punktmenge p;
    // Handed over beside the values; the indices 1 to 4 belong to the points of the square.
    std::vector<double> hoehe = std::vector<double>(6, 0.0);
};

TEST_F(DreidDlgPruefFarben, OpensWithTheDefaultsAndItsGroups)
{
    tiso t;
    imdialog([](Dialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Tiefe in Farbe"));
        const QStringList alle = texte(w);
        QStringList bereinigt;
        // Captions may carry padding, and the comparison below is for whole captions, so the
        // blanks are trimmed off first.
        for (const QString& a : alle)
            bereinigt << a.trimmed();
        for (const char* s : {"Isolinienwerte", "Farbfüllungen", "weitere Einstellungen", "Zusätzlich eintragen:",
                              "Farbe &1", "Farbe &2"})
            EXPECT_TRUE(bereinigt.contains(QString::fromUtf8(s))) << s << "\n" << alle.join(QLatin1Char('|')).toStdString();
        EXPECT_GT(control(w, QStringLiteral("E&xtremwerte ermitteln ...")), 0);
        EXPECT_GT(control(w, QStringLiteral("Be&schriftung &einstellen ...")), 0);
        // The search runs over all captions joined together, so the words must not occur in any
        // control while `sicker` is 0.
        EXPECT_FALSE(alle.join(QLatin1Char('|')).contains(QStringLiteral("ungesättigter Zone")));
        // Range 0 .. 0, 16 colours, only the outline on.
        erwarte(w, {QStringLiteral("0.0000"), QStringLiteral("0.0000"), QStringLiteral("16"), false, false, true, false});
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(einstellen(t));
}

TEST_F(DreidDlgPruefFarben, AutomaticRangeIsShownAtOpening)
{
    tiso t;
    // The range is taken from the net before the dialog opens: 1 at point 1 and 1 + 2 + 20 = 23 at
    // point 3. Without this switch the fields would show 0.0000 twice.
    t.mitautominmax = true;
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Minimaler Wert ="), QStringLiteral("1.0000"));
        EXPECT_EQ(feld(w, "Maximaler Wert ="), QStringLiteral("23.0000"));
        druecken(w, "&OK");
    });
    EXPECT_TRUE(einstellen(t));
    EXPECT_EQ(t.hminfarb, 1);
    EXPECT_EQ(t.hmaxfarb, 23);
}

TEST_F(DreidDlgPruefFarben, NextOpeningShowsWhatOkStoredNotWhatWasCancelled)
{
    tiso t;
    imdialog([](Dialog& w) {
        tippen(w, "Minimaler Wert =", QStringLiteral("-2.5"));
        tippen(w, "Maximaler Wert =", QStringLiteral("12"));
        tippen(w, "Anzahl Farben =", QStringLiteral("5"));
        // Each box is flipped once from its default: colour order, net and lines go on, the
        // outline goes off. The two directions together show that the states are read and not just
        // set.
        for (const char* k : {"&Farbfolge wechseln", "&Netz", "&Umriss", "&Linien"})
            druecken(w, k);
        druecken(w, "&OK");
    });
    ASSERT_TRUE(einstellen(t));
    EXPECT_EQ(t.hminfarb, -2.5);
    EXPECT_EQ(t.hmaxfarb, 12);
    EXPECT_EQ(t.anzcolfla, 5);
    // The switches are stored as numbers: 5 is on, 6 is off. Testing them as a bool would take
    // both for true.
    EXPECT_EQ(t.startmitblau, 5);
    EXPECT_EQ(t.boolnetz, 5);
    EXPECT_EQ(t.boolumriss, 6);
    EXPECT_EQ(t.boollinien, 5);
    // Held by reference in the two lambdas below, which run before the test ends, so the object
    // outlives them.
    const Stand gespeichert{QStringLiteral("-2.5000"), QStringLiteral("12.0000"), QStringLiteral("5"), true, true,
                            false, true};
    imdialog([&gespeichert](Dialog& w) {
        erwarte(w, gespeichert);
        tippen(w, "Minimaler Wert =", QStringLiteral("3"));
        tippen(w, "Maximaler Wert =", QStringLiteral("4"));
        tippen(w, "Anzahl Farben =", QStringLiteral("30"));
        // Flips all four boxes again, so that a cancel which let even one of them through would
        // show in the next opening.
        for (const char* k : {"&Farbfolge wechseln", "&Netz", "&Umriss", "&Linien"})
            druecken(w, k);
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(einstellen(t));
    EXPECT_EQ(t.hminfarb, -2.5);
    EXPECT_EQ(t.anzcolfla, 5);
    EXPECT_EQ(t.boolnetz, 5);
    // A third opening after the cancel, since the members could be right while the dialog still
    // remembered what was typed.
    imdialog([&gespeichert](Dialog& w) {
        erwarte(w, gespeichert);
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(einstellen(t));
}

// Everything happens within one call of `einstellen`: dialog, message, dialog, message, dialog.
// The five responders must be queued in just this order.
TEST_F(DreidDlgPruefFarben, RefusedInputKeepsTheOtherTypedValuesAndCancelRestoresAll)
{
    tiso t;
    // A valid range to start with, so the first message is about the number of colours alone.
    t.hminfarb = 0;
    t.hmaxfarb = 10;
    QStringList boxen;
    // Too few colours, with other fields changed at the same time.
    imdialog([](Dialog& w) {
        tippen(w, "Anzahl Farben =", QStringLiteral("0"));
        tippen(w, "Minimaler Wert =", QStringLiteral("2"));
        tippen(w, "Maximaler Wert =", QStringLiteral("8"));
        druecken(w, "&Netz");
        druecken(w, "&Farbfolge wechseln");
        druecken(w, "&OK");
    });
    meldung(boxen);
    // Shown again with 2 colours and the rest as typed; now an empty range.
    imdialog([](Dialog& w) {
        // The refused 0 has been raised to 2, the smallest allowed count. The outline is on by
        // default and was not touched, the lines likewise stayed off.
        erwarte(w, {QStringLiteral("2.0000"), QStringLiteral("8.0000"), QStringLiteral("2"), true, true, true, false});
        // 1 lies below the minimum of 2 typed in the first round; the 7 colours are valid, so just
        // the range is refused.
        tippen(w, "Maximaler Wert =", QStringLiteral("1"));
        tippen(w, "Anzahl Farben =", QStringLiteral("7"));
        druecken(w, "&OK");
    });
    meldung(boxen);
    // Shown again as typed; a cancel brings back everything from before.
    imdialog([](Dialog& w) {
        // A bad range is shown again unchanged, 2 over 1, whereas a bad colour count is moved to
        // its limit.
        erwarte(w, {QStringLiteral("2.0000"), QStringLiteral("1.0000"), QStringLiteral("7"), true, true, true, false});
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(einstellen(t));
    EXPECT_EQ(boxen, (QStringList{QStringLiteral("Fehler/Anzahl Farben < 2 !"),
                                  QStringLiteral("Fehler/Maximalwert <= Minimalwert !")}));
    // The cancel goes back to the state before the first opening, not to the last round: 0 to 10
    // with 16 colours, net and colour order off (6).
    EXPECT_EQ(t.hminfarb, 0);
    EXPECT_EQ(t.hmaxfarb, 10);
    EXPECT_EQ(t.anzcolfla, 16);
    EXPECT_EQ(t.boolnetz, 6);
    EXPECT_EQ(t.startmitblau, 6);
}

TEST_F(DreidDlgPruefFarben, ColourCountsAtTheLimits)
{
    struct Fall {
        const char* getippt;
        qint32 ergebnis;
        const char* meldung; // empty: none
    };
    // Allowed are 2 to 99 colours. A value outside is set to the nearer end after the message: 100
    // becomes 99, 1 and -4 become 2.
    const Fall faelle[] = {
        {"2", 2, ""},
        {"99", 99, ""},
        {"100", 99, "Fehler/Anzahl Farben >= 100 !"},
        {"1", 2, "Fehler/Anzahl Farben < 2 !"},
        {"-4", 2, "Fehler/Anzahl Farben < 2 !"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        tiso t;
        // The default range 0 to 0 would be refused as well and bring a message these cases do not
        // expect.
        t.hminfarb = 0;
        t.hmaxfarb = 1;
        QStringList boxen;
        imdialog([&f](Dialog& w) {
            tippen(w, "Anzahl Farben =", QString::fromLatin1(f.getippt));
            druecken(w, "&OK");
        });
        // A refused count costs two more steps: the message and a second opening, which shows the
        // corrected count and takes it with OK. The call therefore returns true for all five
        // cases.
        if (*f.meldung) {
            meldung(boxen);
            imdialog([&f](Dialog& w) {
                EXPECT_EQ(feld(w, "Anzahl Farben ="), QString::number(f.ergebnis));
                druecken(w, "&OK");
            });
        }
        EXPECT_TRUE(einstellen(t));
        EXPECT_EQ(t.anzcolfla, f.ergebnis);
        EXPECT_EQ(boxen, *f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList{});
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
}

TEST_F(DreidDlgPruefFarben, ColourButtonsStartOnTheirColourAndCancelRestoresThem)
{
    tiso t;
    t.hminfarb = 0; // a range the check accepts, so that the buttons come back
    t.hmaxfarb = 10;
    quint32 gezeigt1 = 0, gezeigt2 = 0, gezeigt3 = 0;
    // No OK here: a colour button ends this showing of the dialog, opens the colour dialog and
    // then brings the settings back.
    imdialog([](Dialog& w) {
        tippen(w, "Anzahl Farben =", QStringLiteral("4"));
        druecken(w, "&Linien");
        druecken(w, "Farbe &1");
    });
    farbwahl(gezeigt1, 0x00FF00);
    // Back with what was typed before the colour button.
    imdialog([](Dialog& w) {
        EXPECT_EQ(feld(w, "Anzahl Farben ="), QStringLiteral("4"));
        EXPECT_TRUE(w.isChecked(control(w, QStringLiteral("&Linien"))));
        druecken(w, "Farbe &2");
    });
    farbwahl(gezeigt2, -1); // colour dialog cancelled
    // Confirms the settings when they come back from the second colour dialog; without it the
    // chosen colour would not be kept.
    okdruecken();
    ASSERT_TRUE(einstellen(t));
    // Red for colour 1 and blue for colour 2 are the defaults, written as 0xRRGGBB. Cancelling the
    // second colour dialog leaves the blue, as the components below show.
    EXPECT_EQ(gezeigt1, 0xFF0000u);
    EXPECT_EQ(gezeigt2, 0x0000FFu);
    EXPECT_EQ(t.anzcolfla, 4);
    // The chosen 0x00FF00 is kept split into its components 0, 255 and 0.
    EXPECT_EQ(t.rot1, 0);
    EXPECT_EQ(t.gruen1, 255);
    EXPECT_EQ(t.blau1, 0);
    EXPECT_EQ(t.rot2, 0);
    EXPECT_EQ(t.gruen2, 0);
    EXPECT_EQ(t.blau2, 255);
    // A colour chosen, then the settings cancelled: the colour from before.
    imdialog([](Dialog& w) { druecken(w, "Farbe &1"); });
    farbwahl(gezeigt3, 0x123456);
    imdialog([](Dialog& w) { druecken(w, "&Abbruch"); });
    EXPECT_FALSE(einstellen(t));
    // The button started on the green stored by the first OK, not on the default red.
    EXPECT_EQ(gezeigt3, 0x00FF00u);
    // 0x123456 would be 18, 52 and 86. It was confirmed in the colour dialog, but the cancel of
    // the settings around it takes it back.
    EXPECT_EQ(t.rot1, 0);
    EXPECT_EQ(t.gruen1, 255);
    EXPECT_EQ(t.blau1, 0);
}

TEST_F(DreidDlgPruefFarben, LabelSizeChangedFromTheDialogIsUndoneByCancel)
{
    tiso t;
    t.hminfarb = 0; // a range the check accepts, so that the buttons come back
    t.hmaxfarb = 10;
    imdialog([](Dialog& w) { druecken(w, "Be&schriftung &einstellen ..."); });
    imdialog([](Dialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Beschriftung"));
        // This would store 50, ten times the typed size. The OK closes just the label settings;
        // the cancel of the outer dialog still undoes it, back to 25.
        tippen(w, "Schriftgröße Farbleiste", QStringLiteral("5"));
        druecken(w, "&OK");
    });
    imdialog([](Dialog& w) { druecken(w, "&Abbruch"); });
    EXPECT_FALSE(einstellen(t));
    EXPECT_DOUBLE_EQ(t.imag_farbleiste, 25.0);
}

TEST_F(DreidDlgPruefFarben, TypedValuesSurviveTheExtremeValuesAndLabelButtons)
{
    // Every button reads the controls back before it acts, so what was
    // typed is shown again when the dialog comes back.
    tiso t;
    t.hminfarb = 0;
    t.hmaxfarb = 10;
    imdialog([](Dialog& w) {
        tippen(w, "Anzahl Farben =", QStringLiteral("5"));
        druecken(w, "&Netz");
        druecken(w, "E&xtremwerte ermitteln ...");
    });
    imdialog([](Dialog& w) {
        // The button has replaced the range 0 to 10 by the extremes of the net, 1 and 23, while
        // the 5 colours and the net typed before stay.
        erwarte(w, {QStringLiteral("1.0000"), QStringLiteral("23.0000"), QStringLiteral("5"), false, true, true, false});
        tippen(w, "Anzahl Farben =", QStringLiteral("6"));
        druecken(w, "&Linien");
        druecken(w, "Be&schriftung &einstellen ...");
    });
    okdruecken(); // label settings
    imdialog([](Dialog& w) {
        // Both rounds have added up: the 6 colours and the lines from the second, the net and the
        // extreme values from the first.
        erwarte(w, {QStringLiteral("1.0000"), QStringLiteral("23.0000"), QStringLiteral("6"), false, true, true, true});
        druecken(w, "&OK");
    });
    EXPECT_TRUE(einstellen(t));
    EXPECT_EQ(t.anzcolfla, 6);
    EXPECT_EQ(t.boolnetz, 5);
    EXPECT_EQ(t.boollinien, 5);
}

TEST_F(DreidDlgPruefFarben, UnsaturatedZoneBoxForGroundwaterPotentials)
{
    tiso t;
    t.hminfarb = 0; // a range the check accepts, so that the buttons come back
    t.hmaxfarb = 10;
    // 6 is "off", as with the other switches, so the box starts unchecked.
    EXPECT_EQ(t.ungesaettigt, 6);
    imdialog([](Dialog& w) {
        const int box = control(w, QStringLiteral("&Potentiale in ungesättigter Zone"));
        EXPECT_FALSE(w.isChecked(box));
        w.click(box);
        druecken(w, "&OK");
    });
    // The 1 for `sicker` brings the box into the dialog; with 0 the lookup in the lambda would
    // find nothing.
    ASSERT_TRUE(einstellen(t, 1));
    EXPECT_EQ(t.ungesaettigt, 5);
    imdialog([](Dialog& w) {
        const int box = control(w, QStringLiteral("&Potentiale in ungesättigter Zone"));
        EXPECT_TRUE(w.isChecked(box));
        w.click(box);
        druecken(w, "&Abbruch");
    });
    EXPECT_FALSE(einstellen(t, 1));
    EXPECT_EQ(t.ungesaettigt, 5);
}

// ---------------------------------------------------------------------------
// Label settings

class DreidDlgPruefBeschriftung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The net has to be filled before its pointers are handed over in the next call. That call
        // prepares `t` without opening a dialog, and its name "Tiefe" appears again in the caption
        // of the number format.
        p = quadrat();
        t.initflaechenfarbennachladen(0, QStringLiteral("Tiefe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                      nullptr, p.w.data(), p.boa.data());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    // Declared before `t` and so destroyed after it: the arrays handed over in SetUp exist as long
    // as `t` does.
    Punktmenge p;
    tiso t;
};

TEST_F(DreidDlgPruefBeschriftung, OpensWithTheDefaultsAndFieldsFollowTheBox)
{
    imdialog([](Dialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Beschriftung"));
        const QStringList alle = texte(w);
        // Labels are compared without their trailing blanks.
        QStringList bereinigt;
        for (const QString& a : alle)
            bereinigt << a.trimmed();
        for (const char* s : {"Angabe des Ausgabeformats Tiefe", "a = Anzahl Stellen nach dem Komma",
                              "(a > 0 ==> als reelle Zahl z.B 120.0)", "(a = 0 ==> als ganze Zahl (integer)",
                              "(a < 0 ==> als Zahl im F-Format z.B 1.2E2)"})
            EXPECT_TRUE(bereinigt.contains(QString::fromUtf8(s))) << s << "\n" << alle.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(zeile(w, QStringLiteral("Schriftgröße Farbleiste")), QStringLiteral("Schriftgröße Farbleiste [mm]"));
        const int box = control(w, QStringLiteral("Linien beschriften"));
        const int liste = control(w, QStringLiteral("a ="), true);
        const int groesse = control(w, QStringLiteral("Schriftgröße Farbleiste"), true);
        EXPECT_TRUE(w.isChecked(box));
        // Fatal because the loop below reads eleven entries. It leaves the lambda only; the test
        // itself goes on behind the dialog.
        ASSERT_EQ(w.itemCount(liste), 11);
        // Entry i stands for i - 5 decimals, so the list runs from -5 to 5 and the default 2 sits
        // at index 7.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(w.itemText(liste, i), QString::number(i - 5));
        EXPECT_EQ(w.itemText(liste, w.currentIndex(liste)), QStringLiteral("2"));
        EXPECT_EQ(w.text(groesse).trimmed(), QStringLiteral("2.5"));
        EXPECT_TRUE(w.isEnabled(liste));
        EXPECT_TRUE(w.isEnabled(groesse));
        // Switching the labels off disables format and size at once, without an OK, and the second
        // click brings both back.
        w.click(box);
        EXPECT_FALSE(w.isEnabled(liste));
        EXPECT_FALSE(w.isEnabled(groesse));
        w.click(box);
        EXPECT_TRUE(w.isEnabled(liste));
        EXPECT_TRUE(w.isEnabled(groesse));
        druecken(w, "&Abbruch");
    });
    // The dialog opens here, and the lambda queued above runs during this call.
    t.beschriftung(true);
}

TEST_F(DreidDlgPruefBeschriftung, CancelChangesNothingAndOkIsShownNextTime)
{
    imdialog([](Dialog& w) {
        // Entry 0 is "-5", far from the default 2, so a leak through the cancel would be seen.
        w.setCurrentIndex(control(w, QStringLiteral("a ="), true), 0);
        tippen(w, "Schriftgröße Farbleiste", QStringLiteral("4.5"));
        w.click(control(w, QStringLiteral("Linien beschriften")));
        druecken(w, "&Abbruch");
    });
    t.beschriftung(true);
    // 5 means that the lines are labelled, 6 that they are not.
    EXPECT_EQ(t.schr, 5);
    EXPECT_EQ(t.aaaaws, 2);
    // The size is stored as ten times the millimetres shown: 2.5 in the field is 25 here, and 4.5
    // below becomes 45.
    EXPECT_DOUBLE_EQ(t.imag_farbleiste, 25.0);
    imdialog([](Dialog& w) {
        const int liste = control(w, QStringLiteral("a ="), true);
        EXPECT_EQ(w.itemText(liste, w.currentIndex(liste)), QStringLiteral("2"));
        w.setCurrentIndex(liste, 5); // "0"
        tippen(w, "Schriftgröße Farbleiste", QStringLiteral("4.5"));
        druecken(w, "&OK");
    });
    t.beschriftung(true);
    EXPECT_EQ(t.aaaaws, 0);
    EXPECT_DOUBLE_EQ(t.imag_farbleiste, 45.0);
    imdialog([](Dialog& w) {
        const int liste = control(w, QStringLiteral("a ="), true);
        EXPECT_EQ(w.itemText(liste, w.currentIndex(liste)), QStringLiteral("0"));
        EXPECT_EQ(feld(w, "Schriftgröße Farbleiste"), QStringLiteral("4.5"));
        // Labels off: the box is stored, the format and size are not read.
        w.click(control(w, QStringLiteral("Linien beschriften")));
        druecken(w, "&OK");
    });
    t.beschriftung(true);
    EXPECT_EQ(t.schr, 6);
    // The format and size from the OK before are kept, so they are there again when the labels are
    // switched back on.
    EXPECT_EQ(t.aaaaws, 0);
    EXPECT_DOUBLE_EQ(t.imag_farbleiste, 45.0);
    imdialog([](Dialog& w) {
        EXPECT_FALSE(w.isChecked(control(w, QStringLiteral("Linien beschriften"))));
        // Both fields are disabled from the start, without a click: the dialog derives their state
        // from the stored box when it opens.
        EXPECT_FALSE(w.isEnabled(control(w, QStringLiteral("a ="), true)));
        EXPECT_FALSE(w.isEnabled(control(w, QStringLiteral("Schriftgröße Farbleiste"), true)));
        druecken(w, "&Abbruch");
    });
    t.beschriftung(true);
}

TEST_F(DreidDlgPruefBeschriftung, SizeAndDecimalsAtTheirLimits)
{
    struct Fall {
        const char* groesse;
        double gespeichert;
    };
    // Sizes are held between 0.1 and 6 mm, without a message. 6.01 and 25 end at 60, 0 and -3 at
    // 1, and 2.25 stays 22.5 without rounding.
    const Fall faelle[] = {{"6", 60}, {"6.01", 60}, {"25", 60}, {"0.1", 1}, {"0", 1}, {"-3", 1}, {"2.25", 22.5}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.groesse);
        imdialog([&f](Dialog& w) {
            tippen(w, "Schriftgröße Farbleiste", QString::fromLatin1(f.groesse));
            druecken(w, "&OK");
        });
        t.beschriftung(true);
        EXPECT_NEAR(t.imag_farbleiste, f.gespeichert, 1e-9);
    }
    // Decimals beyond -5..5 are shown at the nearest end of the list.
    for (const auto& [vorher, gezeigt] : {std::pair{-9, "-5"}, std::pair{-5, "-5"}, std::pair{7, "5"}}) {
        SCOPED_TRACE(vorher);
        // Set directly, because the list offers nothing beyond -5 to 5.
        t.aaaaws = vorher;
        // A plain copy for the lambda: a structured binding such as `gezeigt` cannot be captured
        // in C++17.
        const QString erwartet = QString::fromLatin1(gezeigt);
        imdialog([erwartet](Dialog& w) {
            const int liste = control(w, QStringLiteral("a ="), true);
            EXPECT_EQ(w.itemText(liste, w.currentIndex(liste)), erwartet);
            druecken(w, "&OK");
        });
        t.beschriftung(true);
        // OK writes back the entry shown, so an untouched dialog turns -9 into -5 and 7 into 5.
        EXPECT_EQ(t.aaaaws, erwartet.toInt());
    }
}

// ---------------------------------------------------------------------------
// Area and volume report

TEST(DreidDlgPruefVolumen, BalanceBelowTheThresholdInExponentForm)
{
    // The value -x over the square [0, 1]²: everything below zero, the
    // balance at -0.5, which is shown in exponent form.
    Punktmenge p;
    // The plane -x is inclined by 45 degrees, so the surface over the unit square is the root of
    // 2, 1.4142. The mean value -0.5 over an area of 1 gives the volume -0.5, and a reference
    // level of -0.5 leaves a difference of 0.
    p.punkt(0, 0, 0);
    p.punkt(1, 0, -1);
    p.punkt(1, 1, -1);
    p.punkt(0, 1, 0);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    QStringList zeilen;
    imdialog([&zeilen](Dialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Fläche und Volumen"));
        // Copied out while the dialog exists; the lines are examined after it has closed.
        zeilen = texte(w);
        druecken(w, "&OK");
    });
    tiso t;
    t.volumenflaeche(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    for (const char* z : {"Grundfläche  = 1.0000", "Oberfläche  = 1.4142", "Volumen (+)  = 0.0000",
                          "Volumen (-)  = -0.5000", "Summe Volumen  = -0.5000",
                          "Zugehöriges Differenz-Volumen  = 0.0000"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << z << "\n" << zeilen.join(QLatin1Char('|')).toStdString();
    const QString vorn = QStringLiteral("Volumenausgleich bei einem Wert von: ");
    QString ausgleich;
    // If no line starts with the label, `ausgleich` stays empty and the three checks below fail.
    for (const QString& z : zeilen)
        if (z.startsWith(vorn))
            ausgleich = z.mid(vorn.size()).trimmed();
    EXPECT_TRUE(ausgleich.contains(QLatin1Char('E'), Qt::CaseInsensitive)) << ausgleich.toStdString();
    bool zahl = false;
    EXPECT_NEAR(ausgleich.toDouble(&zahl), -0.5, 2e-4) << ausgleich.toStdString();
    EXPECT_TRUE(zahl);
    // This test has no fixture, so it does the check of the queue itself.
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// The picture after the settings

class DreidDlgPruefBild : public PlotTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // The base class comes last, after the checks of this fixture; leaving it out would skip
        // its own clean-up.
        PlotTest::TearDown();
    }
    // The colours ("r g b") of the fills in drawing order.
    QStringList fuellfarben() const
    {
        // A trace line starting "fill 0 255 0" gives "0 255 0": section 0 is the word itself, 1 to
        // 3 are the components.
        QStringList r;
        for (const QString& l : trace.lines())
            if (l.startsWith(QStringLiteral("fill ")))
                r << l.section(QLatin1Char(' '), 1, 3);
        return r;
    }
    int linien() const
    {
        int n = 0;
        for (const QString& l : trace.lines())
            n += l.startsWith(QStringLiteral("line "));
        return n;
    }
};

TEST_F(DreidDlgPruefBild, ColourBarFollowsTheChosenColoursCountAndOrder)
{
    Punktmenge p = quadrat();
    tiso t;
    quint32 gezeigt = 0;
    // Four colours from green to black over 0 .. 22, without the outline.
    imdialog([](Dialog& w) {
        // The range 0 to 22 is just that of the values in the square. The outline goes off here
        // and stays off in both pictures, so it does not affect the count of lines.
        tippen(w, "Minimaler Wert =", QStringLiteral("0"));
        tippen(w, "Maximaler Wert =", QStringLiteral("22"));
        tippen(w, "Anzahl Farben =", QStringLiteral("4"));
        druecken(w, "&Umriss");
        druecken(w, "Farbe &1");
    });
    // The order of the five steps is fixed: settings, colour 1, settings, colour 2, settings with
    // OK. The start colours land in `gezeigt` but are not looked at here.
    farbwahl(gezeigt, 0x00FF00);
    imdialog([](Dialog& w) { druecken(w, "Farbe &2"); });
    farbwahl(gezeigt, 0x000000);
    okdruecken();
    ASSERT_TRUE(t.initflaechenfarben(0, QStringLiteral("Tiefe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                     nullptr, p.w.data(), p.boa.data()));
    traceStart();
    ASSERT_TRUE(t.flaechenfarben(0.1, 0.1, 0.6, 0.6, 0, 0, 2, 2, 1, 1));
    const QStringList vorwaerts = fuellfarben();
    ASSERT_GE(vorwaerts.size(), 4);
    // The bar is drawn last, one fill per colour, so with 4 colours it is the last four fills;
    // those before them belong to the net.
    const QStringList leiste = vorwaerts.mid(vorwaerts.size() - 4);
    EXPECT_EQ(QSet<QString>(leiste.begin(), leiste.end()).size(), 4);
    // Compared as a set: the ends must be green and black, whichever of the two comes first.
    const QSet<QString> enden{leiste.first(), leiste.last()};
    EXPECT_EQ(enden, (QSet<QString>{QStringLiteral("0 255 0"), QStringLiteral("0 0 0")}));
    const int ohneNetz = linien();

    // The colour order switched and the net on: the bar runs the other way,
    // and the net adds lines.
    imdialog([](Dialog& w) {
        // `t` still holds the colours, the 4 steps, the range and the outline switched off, so
        // order and net are the only differences between the pictures.
        druecken(w, "&Farbfolge wechseln");
        druecken(w, "&Netz");
        druecken(w, "&OK");
    });
    ASSERT_TRUE(t.initflaechenfarben(0, QStringLiteral("Tiefe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                     nullptr, p.w.data(), p.boa.data()));
    traceStart();
    ASSERT_TRUE(t.flaechenfarben(0.1, 0.1, 0.6, 0.6, 0, 0, 2, 2, 1, 1));
    const QStringList rueckwaerts = fuellfarben();
    ASSERT_GE(rueckwaerts.size(), 4);
    QStringList gedreht = rueckwaerts.mid(rueckwaerts.size() - 4);
    // Turned round in place so that the whole bar, including the two mixed colours, can be
    // compared with the first picture and not just its ends.
    std::reverse(gedreht.begin(), gedreht.end());
    EXPECT_EQ(gedreht, leiste);
    EXPECT_GT(linien(), ohneNetz);
}

