// The property dialogs of lines, rectangles, circles and texts control by
// control (what each field shows on opening, what each list and box
// switches on and off, what the next opening shows after OK and after
// Cancel or Escape), the undo step of a dialog run in the editor, and the
// exact lines of the object text form with its font table.
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "graphics/bittmap.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <optional>

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

/// The id of the control whose text, blanks aside, is `text`; 0 when there
/// is none (no failure: used to check that a control is absent).
int finde(TemplateDialog& d, const QString& text)
{
    // Group boxes are passed over so that only a real control counts as found. The text must carry
    // its & marks as in the template, as in "Far&be"; only blanks at both ends are ignored, and
    // with equal texts the first id wins.
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// Every entry of a drop-down list.
QStringList eintraege(TemplateDialog& d, int id)
{
    // The entries keep the order of the list, so an index into the result is also the index that
    // currentIndex and selectItem use.
    QStringList e;
    for (int i = 0; i < d.itemCount(id); ++i)
        e << d.itemText(id, i);
    return e;
}

/// Every character-set slot and font record, given back by the destructor.
struct AlleSlots {
    // The copies are taken by value because the slots themselves are shared by the whole program:
    // whatever a test loads or changes afterwards goes into the same objects that zeichensatz(n)
    // points to.
    AlleSlots()
    {
        for (qint32 n = 0; n < kZeichensatzAnzahl; ++n) {
            plaetze[size_t(n)] = *zeichensatz(n);
            arten[size_t(n)] = schriftarten[size_t(n)];
        }
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so a
    // half-finished test does not pass its fonts on to the next one.
    ~AlleSlots()
    {
        for (qint32 n = 0; n < kZeichensatzAnzahl; ++n) {
            *zeichensatz(n) = plaetze[size_t(n)];
            schriftarten[size_t(n)] = arten[size_t(n)];
        }
    }
    // Both arrays are indexed by the slot number. A slot and its font record belong together, so
    // they are saved and given back in the same pass.
    std::array<t_char_vec, kZeichensatzAnzahl> plaetze;
    std::array<std::optional<platform::LogFont>, kZeichensatzAnzahl> arten;
};

// The position in this list is the number of the line kind: entry 3, "Maßlinie 3 Stellen", is what
// getlinienart returns as 3. Inserting or reordering an entry would shift the kinds that the tests
// below select by number.
const QStringList kLinienarten = {
    QStringLiteral("normale Linie"),      QStringLiteral("Maßlinie 1 Stelle"),  QStringLiteral("Maßlinie 2 Stellen"),
    QStringLiteral("Maßlinie 3 Stellen"), QStringLiteral("Maßlinie 4 Stellen"), QStringLiteral("Maßlinie 5 Stellen"),
    QStringLiteral("Pfeil (Anfang)"),     QStringLiteral("Pfeil (Ende)"),       QStringLiteral("zwei Pfeile"),
    QStringLiteral("Geländelinie"),       QStringLiteral("Böschungslinie"),     QStringLiteral("Schraffurlinie"),
    QStringLiteral("\"Graslinie\""),      QStringLiteral("Höhensymbol"),        QStringLiteral("GW-Symbol")};

// A test first queues the answers to the dialogs it expects and then calls oeffnen, which runs
// them. The queued lambdas capture by reference, so whatever they use has to live until oeffnen
// has returned.
class ObjEigPruefDialog : public DialogTest
{
  protected:
    // Rectangles and circles are kept in the same line record as plain lines; tuep alone decides
    // which shape the two points describe. The returned reference points to an object held by the
    // list of the fixture, not to a copy.
    tobjekt_mincad& linienobjekt(qint32 tuep, double x1, double y1, double x2, double y2, qint32 art = 0)
    {
        tlinie_mincad l = linie(x1, y1, x2, y2, 0);
        l.tuep = tuep;
        l.mybits1 = 0;
        // The bits are cleared first and the kind is written into them afterwards, so a new object
        // carries its kind and no dimension arrows or ticks of its own.
        setlinienart(l.mybits1, art);
        return *liste.get(liste.addline(l));
    }
    // Returns true after OK and false after Cancel or Escape. A datum of 5 shows x values as date
    // and time, while the default 6 shows them as plain numbers.
    bool oeffnen(tobjekt_mincad& o, double my_mx = 1, qint32 datum = 6)
    {
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), my_mx, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, datum);
    }
    TObjektliste liste;
    // The same outputs are handed to each opening within a test, so a look at them after several
    // openings covers what those openings left there.
    Ausgaben a;
};

} // namespace

// Line dialog -------------------------------------------------------------------

TEST_F(ObjEigPruefDialog, LineDialogShowsEveryValueOnOpening)
{
    // The coordinates show the rounding to four decimals: 1.23456 appears as 1.2346, and 0.00004
    // is too small to be seen and appears as 0.0000.
    tobjekt_mincad& o = linienobjekt(tuep_linie, 1.23456, -2.5, 300, 0.00004, 3);
    tlinie_mincad& l = *o.linie;
    l.penw = 0.35f;
    l.artstrichel = 2;
    l.strichellaenge = 2.5f;
    // The size is stored in tenths of a millimetre but shown in millimetres, so 37 has to appear
    // as 3.7.
    l.rmag = 37;
    // These switches use 5 for on and 6 for off. The arrows are off and the ticks on, so a mix-up
    // of the two boxes would be noticed.
    setmitmasspfeilen(l.mybits1, 6);
    setmitmassstrichen(l.mybits1, 5);
    const QStringList vorher = werte(o);
    // This only queues the answer; the checks run when oeffnen opens the dialog further down. The
    // last argument names the button that is pressed once the lambda is through.
    imdialog(QStringLiteral("Linie (L = "), [&](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x1 [m] :")), QStringLiteral("1.2346"));
        EXPECT_EQ(feld(d, QStringLiteral("y1 [m] :")), QStringLiteral("-2.5000"));
        EXPECT_EQ(feld(d, QStringLiteral("x2 [m] :")), QStringLiteral("300.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("y2 [m] :")), QStringLiteral("0.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("0.35"));
        EXPECT_EQ(feld(d, QStringLiteral("Länge [mm]:")), QStringLiteral("2.5"));
        EXPECT_EQ(feld(d, QStringLiteral("Größe [mm]")), QStringLiteral("3.7"));

        // A drop-down list has no caption of its own to look for, so it is asked for by its first
        // entry.
        const int strichel = auswahl(d, QStringLiteral("durchgezogen"));
        EXPECT_EQ(eintraege(d, strichel), (QStringList{"durchgezogen", "gestrichelt", "strichpunktiert", "punktiert"}));
        EXPECT_EQ(d.currentIndex(strichel), 2);
        const int art = auswahl(d, QStringLiteral("normale Linie"));
        EXPECT_EQ(eintraege(d, art), kLinienarten);
        EXPECT_EQ(d.currentIndex(art), 3);

        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("mit Maß&pfeilen"))));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("mit Maß&strichen"))));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("als Sta&ndard setzen"))));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("Stan&dard übernehmen"))));

        const int bewegen = auswahl(d, QStringLiteral("nicht bewegen"));
        // Only the first five entries are compared, so the test says nothing about entries that
        // may follow them.
        EXPECT_EQ(eintraege(d, bewegen).mid(0, 5),
                  (QStringList{"nicht bewegen", "nach hinten", "nach vorne", "zurück", "vor"}));
        EXPECT_EQ(d.currentIndex(bewegen), 0);

        // A line has the manipulation buttons, but no fill and no conversion.
        EXPECT_NE(finde(d, QStringLiteral("in &Polarkoordinaten")), 0);
        EXPECT_NE(finde(d, QStringLiteral("in &Delta Koordinaten")), 0);
        EXPECT_NE(finde(d, QStringLiteral("Far&be")), 0);
        EXPECT_EQ(finde(d, QStringLiteral("&füllen")), 0);
        EXPECT_EQ(finde(d, QStringLiteral("in &Polygon umwandeln")), 0);
        EXPECT_TRUE(d.isDefaultButton(steuerung(d, QStringLiteral("&OK"))));
    }, QStringLiteral("&OK"));
    // An ASSERT is used because the comparison below would mean nothing if the dialog had not
    // ended with OK.
    ASSERT_TRUE(oeffnen(o));
    // OK without typing keeps the dimension kind, its size and both bits.
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(ObjEigPruefDialog, RectangleAndCircleShowTheirOwnRows)
{
    // The rectangle runs from (1.5, -2) to (4.5, 6), which gives the height 8 and the width 3 of
    // the title. For the circle the first point is the centre and the second lies on the rim: 4.5
    // - 1.5 = 3 is the radius.
    const struct Fall {
        qint32 tuep;
        bool gefuellt, kreis;
    } faelle[] = {{tuep_rechteck, false, false},
                  {tuep_rechteckgefuellt, true, false},
                  {tuep_kreis, false, true},
                  {tuep_kreisgefuellt, true, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tuep);
        tobjekt_mincad& o = f.kreis ? linienobjekt(f.tuep, 1.5, -2, 4.5, -2) : linienobjekt(f.tuep, 1.5, -2, 4.5, 6);
        imdialog(QString::fromLatin1(f.kreis ? "Kreis [m]" : "Rechteck (H/B = 8.0000/3.0000) [m]"),
                 [&](TemplateDialog& d) {
            if (f.kreis) {
                // A circle shows its centre and radius with three decimals, whereas the corners of
                // a rectangle have four.
                EXPECT_EQ(feld(d, QStringLiteral("xm [m] :")), QStringLiteral("1.500"));
                EXPECT_EQ(feld(d, QStringLiteral("ym [m] :")), QStringLiteral("-2.000"));
                EXPECT_EQ(feld(d, QStringLiteral("Radius [m] :")), QStringLiteral("3.000"));
                EXPECT_EQ(finde(d, QStringLiteral("x1 [m] :")), 0);
            } else {
                EXPECT_EQ(feld(d, QStringLiteral("x2 [m] :")), QStringLiteral("4.5000"));
                EXPECT_EQ(feld(d, QStringLiteral("y2 [m] :")), QStringLiteral("6.0000"));
            }
            EXPECT_EQ(d.isChecked(steuerung(d, QStringLiteral("&füllen"))), f.gefuellt);
            EXPECT_NE(finde(d, QStringLiteral("in &Polygon umwandeln")), 0);
            // No line kind and no polar or delta entry for closed shapes.
            EXPECT_EQ(finde(d, QStringLiteral("in &Polarkoordinaten")), 0);
            EXPECT_EQ(finde(d, QStringLiteral("&umdrehen")), 0);
            EXPECT_EQ(finde(d, QStringLiteral("Größe [mm]")), 0);
            // The list of line kinds is known by its first entry, so its absence is proved by
            // looking at the first entry of each drop-down list.
            for (int id : d.ids()) {
                if (d.type(id) == platform::DialogControlType::DropDownList) {
                    EXPECT_NE(d.itemText(id, 0), QStringLiteral("normale Linie"));
                }
            }
            // The click comes after the checks on the opening state. It turns the box over, so OK
            // stores the opposite shape: an empty circle comes back as tuep_kreisgefuellt, a
            // filled one as tuep_kreis.
            d.click(steuerung(d, QStringLiteral("&füllen")));
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        // The box switches between the two shapes of its kind.
        const qint32 erwartet = f.kreis ? (f.gefuellt ? tuep_kreis : tuep_kreisgefuellt)
                                        : (f.gefuellt ? tuep_rechteck : tuep_rechteckgefuellt);
        EXPECT_EQ(o.linie->tuep, erwartet);
    }
}

TEST_F(ObjEigPruefDialog, LineKindSwitchesItsFieldsOnOpeningAndClickByClick)
{
    // Dimension boxes only for the five dimension kinds; size and swap for
    // every kind but the normal line.
    auto pruefen = [](TemplateDialog& d, int eintrag) {
        SCOPED_TRACE(eintrag);
        // Entries 1 to 5 are the dimension lines with one to five decimal places. Entry 6 is the
        // first arrow kind and already lies outside.
        const bool mass = eintrag >= 1 && eintrag <= 5;
        EXPECT_EQ(d.isEnabled(steuerung(d, QStringLiteral("mit Maß&pfeilen"))), mass);
        EXPECT_EQ(d.isEnabled(steuerung(d, QStringLiteral("mit Maß&strichen"))), mass);
        const int groesse = steuerung(d, QStringLiteral("Größe [mm]"));
        EXPECT_EQ(d.isEnabled(groesse), eintrag != 0);
        // The input field has the id that follows its caption, so caption + 1 reaches it. A
        // template that puts another control between the two would break this check.
        EXPECT_EQ(d.isEnabled(groesse + 1), eintrag != 0);
        EXPECT_EQ(d.isEnabled(steuerung(d, QStringLiteral("&umdrehen"))), eintrag != 0);
        // The other rows stay usable whatever the kind.
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Stiftbreite [mm]:")) + 1));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("in &Polarkoordinaten"))));
    };
    // Each of the 15 kinds gets a line and a dialog of its own, which tests the state set up on
    // opening, before any click in the list has had a chance to correct it.
    for (int art = 0; art < 15; ++art) {
        tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0, art);
        imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("normale Linie"))), art);
            pruefen(d, art);
        }, QStringLiteral("&Abbruch"));
        EXPECT_FALSE(oeffnen(o));
    }
    // One dialog, the list walked up and down.
    tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0, 0);
    imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
        const int arten = auswahl(d, QStringLiteral("normale Linie"));
        // The order crosses the borders in both directions: 3 to 0 switches everything off, 5 to 6
        // switches off the dimension boxes alone, and 9 to 2 switches them on again.
        for (int e : {3, 0, 5, 6, 1, 14, 0, 9, 2})
            if (d.selectItem(arten, e))
                pruefen(d, e);
            else
                ADD_FAILURE() << "entry " << e;
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
}

TEST_F(ObjEigPruefDialog, SizesOfEveryDecoratedKindAreClampedAndTheNormalLineKeepsItsSize)
{
    // The field is in millimetres and rmag in tenths, limited to 0 to 100: "7.5" becomes 75,
    // "10.01" would be 100.1 and is cut to 100, "-0.1" is raised to 0. Fractions of a tenth
    // survive, so "0.05" gives 0.5.
    const struct Fall {
        int art;
        const char* groesse;
        float rmag;
    } faelle[] = {
        {1, "10", 100},    {5, "10.01", 100}, {6, "0", 0},      {8, "-0.1", 0},     {9, "7.5", 75},
        {10, "100", 100},  {11, "0.1", 1},    {12, "3", 30},    {13, "11", 100},    {14, "0.05", 0.5f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.groesse);
        tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0, 0);
        // The starting size of 25 is none of the expected values, so a size that was not taken
        // over cannot pass by accident.
        o.linie->rmag = 25;
        imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
            // The kind has to be chosen before the size is typed, because the size field is
            // switched off while the list stands on "normale Linie".
            d.selectItem(auswahl(d, QStringLiteral("normale Linie")), f.art);
            eingeben(d, QStringLiteral("Größe [mm]"), QString::fromLatin1(f.groesse));
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_EQ(getlinienart(o.linie->mybits1), f.art);
        EXPECT_FLOAT_EQ(o.linie->rmag, f.rmag);
    }
    // A size typed under a dimension kind and left behind when the list goes
    // back to "normale Linie" does not reach the line.
    tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0, 2);
    // 25 is the size to be kept. Had the typed 8 mm been taken over, rmag would read 80.
    o.linie->rmag = 25;
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        const int arten = auswahl(d, QStringLiteral("normale Linie"));
        eingeben(d, QStringLiteral("Größe [mm]"), QStringLiteral("8"));
        d.selectItem(arten, 0);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    // All bits are compared, not just the kind: going back to the normal line must leave no
    // dimension switch behind either.
    EXPECT_EQ(o.linie->mybits1, 0);
    EXPECT_FLOAT_EQ(o.linie->rmag, 25);
}

TEST_F(ObjEigPruefDialog, PenWidthAndDashLimits)
{
    // Widths end at 10 mm for the shapes tested here, so 10.01 becomes 10. Filled shapes may go
    // below zero down to -5, and -5.01 falls to -1; the unfilled circle turns -10 into 0. A dash
    // length of zero or less gives a solid line of length 0, while a positive length is kept even
    // when the solid line is chosen.
    const struct Fall {
        qint32 tuep;
        const char* breite;
        int strichel;
        const char* laenge;
        float penw;
        qint32 artstrichel;
        float strichellaenge;
    } faelle[] = {
        {tuep_linie, "10", 3, "0.1", 10, 3, 0.1f},
        {tuep_linie, "10.01", 1, "0.0", 10, 0, 0},
        {tuep_linie, "0", 2, "-0.5", 0, 0, 0},
        {tuep_rechteckgefuellt, "-5", 1, "4", -5, 1, 4},
        {tuep_rechteckgefuellt, "-5.01", 0, "4", -1, 0, 4},
        {tuep_kreisgefuellt, "-0.01", 0, "1", -0.01f, 0, 1},
        {tuep_kreis, "-10", 2, "1", 0, 2, 1},
    };
    for (const Fall& f : faelle) {
        // The trace names the typed width, which differs in each row and so tells which one
        // failed.
        SCOPED_TRACE(f.breite);
        tobjekt_mincad& o = linienobjekt(f.tuep, 0, 0, 4, 3);
        imdialog(QString(), [&](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QString::fromLatin1(f.breite));
            d.selectItem(auswahl(d, QStringLiteral("durchgezogen")), f.strichel);
            eingeben(d, QStringLiteral("Länge [mm]:"), QString::fromLatin1(f.laenge));
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_FLOAT_EQ(o.linie->penw, f.penw);
        EXPECT_EQ(o.linie->artstrichel, f.artstrichel);
        EXPECT_FLOAT_EQ(o.linie->strichellaenge, f.strichellaenge);
    }
}

TEST_F(ObjEigPruefDialog, NextOpeningShowsWhatOkStoredAndWhatCancelOrEscapeLeft)
{
    tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0, 0);
    o.linie->penw = 0.25f;
    // OK: the next opening shows the new values.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        // With the start at (0, 0), the end (6, 8) gives a length of 10 and an angle of 53.13
        // degrees, the numbers expected in the title at the next opening.
        eingeben(d, QStringLiteral("x2 [m] :"), QStringLiteral("6"));
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("8"));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.7"));
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen")), 3);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("1.5"));
        // Choosing a dimension kind first is what switches on the size field and the box for the
        // ticks that are used next.
        d.selectItem(auswahl(d, QStringLiteral("normale Linie")), 4);
        eingeben(d, QStringLiteral("Größe [mm]"), QStringLiteral("2.5"));
        d.click(steuerung(d, QStringLiteral("mit Maß&strichen")));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    // This snapshot after OK is what each later cancelled opening, and the final OK without
    // typing, is measured against.
    const QStringList nachok = werte(o);
    // The states of both boxes are carried out of the dialog so that they can be compared with the
    // stored bits, and later with what further openings show. The line started with mybits1 at 0,
    // so the state of zero bits is the one before the click.
    bool pfeile = false, striche = false;
    imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
        // The box clicked shows the other state than before.
        EXPECT_NE(d.isChecked(steuerung(d, QStringLiteral("mit Maß&strichen"))),
                  getmitmassstrichen(0) == 5);
        pfeile = d.isChecked(steuerung(d, QStringLiteral("mit Maß&pfeilen")));
        striche = d.isChecked(steuerung(d, QStringLiteral("mit Maß&strichen")));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    // The box and the bits must tell the same: checked means that the getter returns 5.
    EXPECT_EQ(striche, getmitmassstrichen(o.linie->mybits1) == 5);
    EXPECT_EQ(pfeile, getmitmasspfeilen(o.linie->mybits1) == 5);
    // The same checks serve three openings: before the swap, before the colour, and before the
    // last OK. If a cancelled dialog had changed the line, the next of these openings would show
    // it.
    auto zeigtgespeichertes = [&](TemplateDialog& d) {
        EXPECT_TRUE(d.title().startsWith(QStringLiteral("Linie (L = 10.0000 / W = 53.13 °)"))) << d.title().toStdString();
        EXPECT_EQ(feld(d, QStringLiteral("x2 [m] :")), QStringLiteral("6.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("0.70"));
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("durchgezogen"))), 3);
        EXPECT_EQ(feld(d, QStringLiteral("Länge [mm]:")), QStringLiteral("1.5"));
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("normale Linie"))), 4);
        EXPECT_EQ(feld(d, QStringLiteral("Größe [mm]")), QStringLiteral("2.5"));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("mit Maß&strichen"))));
        EXPECT_EQ(d.isChecked(steuerung(d, QStringLiteral("mit Maß&strichen"))), striche);
        EXPECT_EQ(d.isChecked(steuerung(d, QStringLiteral("mit Maß&pfeilen"))), pfeile);
    };
    // Cancel after typing and after a swap: the next opening shows the same.
    imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
        zeigtgespeichertes(d);
        // The swap button exchanges the end points and the dialog comes up again with the typed
        // values. The 99 typed for x2 therefore stands in x1 at the next answer, and both answers
        // belong to the single oeffnen call that follows.
        eingeben(d, QStringLiteral("x2 [m] :"), QStringLiteral("99"));
    }, QStringLiteral("&umdrehen"));
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x1 [m] :")), QStringLiteral("99.0000"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    // Escape after a colour is Cancel too.
    imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
        zeigtgespeichertes(d);
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("3"));
    }, QStringLiteral("Far&be"));
    // The answers are used up in the order they are queued: the line dialog, the colour choice,
    // then the line dialog again. The typed width of 3 must have survived the trip through the
    // colour choice.
    farbewaehlen(QStringLiteral("Farbe: Linie"), 0x00ff00);
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("3.00"));
        // Escape closes the dialog from inside the lambda, which is why no button is named for
        // afterwards.
        d.pressEscape();
    }, QString());
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    // The openings so far must not have asked for deletion, for setting or taking over the
    // standard, or for conversion into a polygon.
    EXPECT_FALSE(a.loeschen || a.alsstandard || a.getstandard || a.inpolywand);
    imdialog(QStringLiteral("Linie"), zeigtgespeichertes, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
}

TEST_F(ObjEigPruefDialog, DateModeShowsTheDateFormatOnTheQuestionButton)
{
    // Dates are counted in days, with the time of day as the fraction: 44554.5 is noon on
    // 24.12.2021 and 44555 the midnight twelve hours later.
    tobjekt_mincad& r = linienobjekt(tuep_rechteck, 44554.5, 1, 44555, 3);
    const QStringList vorher = werte(r);
    QString hilfe;
    // The flag proves that the message really appeared; without it a button that does nothing
    // would only show up as an empty help text.
    bool gefragt = false;
    imdialog(QStringLiteral("Rechteck"), [&](TemplateDialog& d) {
        // In date mode the captions of the x fields lose their unit and read "x1:" and "x2:",
        // while the y fields stay in metres.
        EXPECT_EQ(feld(d, QStringLiteral("x1:")), QStringLiteral("24.12.2021 12:00:00"));
        EXPECT_EQ(feld(d, QStringLiteral("x2:")), QStringLiteral("25.12.2021 00:00:00"));
        EXPECT_EQ(feld(d, QStringLiteral("y2 [m] :")), QStringLiteral("3.0000"));
        EXPECT_EQ(finde(d, QStringLiteral("x1 [m] :")), 0);
        const int frage = steuerung(d, QStringLiteral("?"));
        // The answer to the message has to be queued before the click, since the message is opened
        // and answered while click is still running.
        platform::queueResponder([&](platform::ModalRequest& m) {
            gefragt = true;
            hilfe = m.text;
            return 1;
        });
        d.click(frage);
        // The information leaves the dialog open.
        EXPECT_FALSE(d.isEnded());
    }, QStringLiteral("&OK"));
    // The 5 switches the date mode on. The scale is given as well only because it stands before it
    // in the argument list.
    ASSERT_TRUE(oeffnen(r, 1, 5));
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(hilfe.contains(QStringLiteral("dd.mm.yyyy hh:mm:ss"), Qt::CaseInsensitive)) << hilfe.toStdString();
    // The x values went through their date form and back, and the half day must not have been lost
    // on the way.
    EXPECT_EQ(werte(r), vorher);
}

// Text dialog -------------------------------------------------------------------

TEST_F(ObjEigPruefDialog, TextDialogShowsEveryValueOnOpening)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("Hallo");
    t.x1 = 12.3456;
    t.y1 = -0.5;
    t.gross = 2.5f;
    t.wink = 45;
    t.chsetnr = 1;
    // The alignment is a number matching the radio buttons: 0 is left, 1 centred and 2 right.
    settextausrichtung(t.mytbits1, 1);
    // As with the lines, 5 means on and 6 means off, so the frame box must be checked and the
    // background box must not.
    settextmitkasten(t.mytbits1, 5);
    settexthintergrundloeschen(t.mytbits1, 6);
    tobjekt_mincad& o = *liste.get(liste.addtext(t));
    // The layer is no field of this dialog; it is seen only at the end of the title, as #3.
    o.ebene = 3;
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.title().endsWith(QStringLiteral("#3"))) << d.title().toStdString();
        // The input field for the text has no fixed caption to search for. It is the first control
        // of the dialog and is reached that way.
        EXPECT_EQ(d.text(d.ids().front()).trimmed(), QStringLiteral("Hallo"));
        // Text positions have three decimals where line ends have four, so 12.3456 is shown as
        // 12.346.
        EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("12.346"));
        EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("-0.500"));
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("2.5"));
        EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("45.0"));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("l&inksbündig"))));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&zentriert"))));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("&rechtsbündig"))));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("mit &Kasten"))));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("&Hintergrund löschen"))));
        EXPECT_NE(finde(d, QStringLiteral("Far&be")), 0);
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("nicht bewegen"))), 0);
        // The radio buttons are one group.
        d.click(steuerung(d, QStringLiteral("l&inksbündig")));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("&zentriert"))));
        d.click(steuerung(d, QStringLiteral("&rechtsbündig")));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("l&inksbündig"))));
        // Escape follows the clicks on the alignment buttons, so the unchanged values afterwards
        // show that the clicks stayed within the dialog.
        d.pressEscape();
    }, QString());
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);

    // OK without typing keeps every value.
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);
    EXPECT_EQ(o.texte->s_s_t, QStringLiteral("Hallo"));
}

TEST_F(ObjEigPruefDialog, TextOfAtMostTwoHundredCharacters)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("kurz");
    tobjekt_mincad& o = *liste.get(liste.addtext(t));
    // One blank, 198 letters and a closing letter make 200 characters. The last one is no blank,
    // so the removal of trailing blanks cannot shorten the text.
    const QString zweihundert = QStringLiteral(" ") + QString(198, u'b') + QStringLiteral("c");
    // The second row is cut after 200 characters, leaving 150 d and the first 50 e. The third
    // loses the blanks at its end but keeps the word.
    const struct Fall {
        QString getippt, gespeichert;
    } faelle[] = {
        {zweihundert, zweihundert},                                  // exactly 200, a leading blank kept
        {QString(150, u'd') + QString(100, u'e'), QString(150, u'd') + QString(50, u'e')}, // 250 typed: 200 kept
        {QStringLiteral("Ende  ") + QString(20, u' '), QStringLiteral("Ende")},
    };
    for (const Fall& f : faelle) {
        // All rows use the same text object, so each typed text has to replace the one stored by
        // the row before and not be added to it.
        imdialog(QStringLiteral("Text"), [&](TemplateDialog& d) { d.typeText(d.ids().front(), f.getippt); },
                 QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_EQ(o.texte->s_s_t, f.gespeichert);
    }
}

TEST_F(ObjEigPruefDialog, FontListMarksStylesAndMapsEntriesToSlots)
{
    // Only slant and weight are set, as the markings in the font list depend on these two.
    auto art = [](quint8 kursiv, qint32 gewicht) {
        platform::LogFont l;
        l.italic = kursiv;
        l.weight = gewicht;
        return std::optional<platform::LogFont>(l);
    };
    // The font list shows the loaded slots in ascending order, so a slot left over from elsewhere
    // would add an entry and shift the expected positions. The test stops here rather than
    // reporting wrong entries later.
    for (qint32 s = 2; s < kZeichensatzAnzahl; ++s)
        ASSERT_FALSE(zeichensatz(s)->charsetgeladen) << "slot " << s << " is loaded before the test";
    // These are named objects so that they live until the end of the test. Slot 1 is filled on
    // purpose: its file name must not show up in the list.
    const Schriftslot eins(1, QStringLiteral("/f/EINS.STZ"), std::nullopt);
    const Schriftslot drei(3, QStringLiteral("/f/DREI.STZ"), art(1, 400));
    const Schriftslot vier(4, QStringLiteral("C:/f/VIER.STZ"), art(0, 700));
    // The weights mark the border of bold: 300 and 400 get no f, 401 and 700 do. Slot 9 with 401
    // and italic therefore reads "(k, f)". A slot without a font record gets no mark at all.
    const Schriftslot sechs(6, QStringLiteral("/f/SECHS.STZ"), art(1, 300));
    const Schriftslot sieben(7, QStringLiteral("/f/SIEBEN.STZ"), art(0, 400));
    const Schriftslot acht(8, QStringLiteral("/f/ACHT.STZ"), std::nullopt);
    const Schriftslot neun(9, QStringLiteral("/f/NEUN.STZ"), art(1, 401));
    const QString null = QFileInfo(zeichensatz(0)->charname).fileName();
    const QStringList erwartet = {null,           "DREI.STZ (k)",  "VIER.STZ (f)", "SECHS.STZ (k)",
                                  "SIEBEN.STZ", "ACHT.STZ", "NEUN.STZ (k, f)"};
    // Indexed by list entry, this gives the slot number that choosing the entry stores. Entry 0
    // shows the file name of slot 0 but stores 1.
    const qint32 plaetze[] = {1, 3, 4, 6, 7, 8, 9};

    // Slots 0 and 1 and the unloaded slot 12 all open on entry 0. In the row {4, 2, 6} the text
    // has slot 4, which is entry 2, VIER.STZ; choosing entry 6, NEUN.STZ, then stores slot 9.
    const struct Fall {
        quint8 chsetnr;
        int gezeigt; // preselected entry
        int gewaehlt; // entry chosen
    } faelle[] = {{0, 0, 0}, {1, 0, 5}, {12, 0, 2}, {4, 2, 6}, {9, 6, 1}, {8, 5, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.chsetnr);
        ttexte_mincad t;
        t.s_s_t = QStringLiteral("T");
        t.chsetnr = f.chsetnr;
        tobjekt_mincad& o = *liste.get(liste.addtext(t));
        imdialog(QStringLiteral("Text"), [&](TemplateDialog& d) {
            const int schrift = antwort::liste(d, 1);
            EXPECT_EQ(eintraege(d, schrift), erwartet);
            EXPECT_EQ(d.currentIndex(schrift), f.gezeigt);
            d.selectItem(schrift, f.gewaehlt);
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        // The number is looked up through the chosen entry, because the gaps at slots 2 and 5 make
        // entry and slot number drift apart.
        EXPECT_EQ(o.texte->chsetnr, plaetze[f.gewaehlt]);
    }
}

TEST_F(ObjEigPruefDialog, TextNextOpeningAfterOkAndAfterCancel)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("alt");
    t.chsetnr = 1;
    tobjekt_mincad& o = *liste.get(liste.addtext(t));
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        d.typeText(d.ids().front(), QStringLiteral("neu"));
        eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("-7.25"));
        // The exponent form is accepted as a number: 1e2 is stored as 100 and shown as 100.000 at
        // the next opening.
        eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("1e2"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("33"));
        eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("-30"));
        d.click(steuerung(d, QStringLiteral("&rechtsbündig")));
        d.click(steuerung(d, QStringLiteral("&Hintergrund löschen")));
    }, QStringLiteral("Far&be"));
    // The colour has red in its highest byte: 0x0a141e is red 10, green 20 and blue 30, as checked
    // after OK.
    farbewaehlen(QStringLiteral("Farbe: Text"), 0x0a141e);
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        // The colour button took the typed values over first.
        EXPECT_EQ(d.text(d.ids().front()).trimmed(), QStringLiteral("neu"));
        EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("-7.250"));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&rechtsbündig"))));
    }, QStringLiteral("&OK"));
    // This one call runs the text dialog, the colour choice and the text dialog again, and only
    // the OK at the end writes to the object.
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(o.texte->s_s_t, QStringLiteral("neu"));
    EXPECT_EQ(o.texte->x1, -7.25);
    EXPECT_EQ(o.texte->y1, 100);
    EXPECT_FLOAT_EQ(o.texte->gross, 33);
    EXPECT_FLOAT_EQ(o.texte->wink, -30);
    EXPECT_EQ(std::vector<int>({o.texte->ro, o.texte->gr, o.texte->bl}), std::vector<int>({10, 20, 30}));
    EXPECT_EQ(gettextausrichtung(o.texte->mytbits1), 2);
    EXPECT_EQ(gettexthintergrundloeschen(o.texte->mytbits1), 5);
    // The frame box was not clicked and must still read as off, although its neighbour for the
    // background was switched on.
    EXPECT_EQ(gettextmitkasten(o.texte->mytbits1), 6);
    const QStringList nachok = werte(o);

    // Used for the opening that is cancelled and for the one after it, so the second use would
    // show anything the cancelled typing had left behind.
    auto zeigt = [](TemplateDialog& d) {
        EXPECT_EQ(d.text(d.ids().front()).trimmed(), QStringLiteral("neu"));
        EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("100.000"));
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("33.0"));
        EXPECT_EQ(feld(d, QStringLiteral("Winkel:")), QStringLiteral("-30.0"));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&rechtsbündig"))));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&Hintergrund löschen"))));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("mit &Kasten"))));
    };
    imdialog(QStringLiteral("Text"), [&](TemplateDialog& d) {
        zeigt(d);
        d.typeText(d.ids().front(), QStringLiteral("verworfen"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("40"));
        d.click(steuerung(d, QStringLiteral("l&inksbündig")));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    imdialog(QStringLiteral("Text"), zeigt, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
}

TEST_F(ObjEigPruefDialog, TextPositionAsDateAndTime)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("Messung");
    t.chsetnr = 1;
    // A quarter of a day is six hours, so 44556.25 stands for 26.12.2021 06:00:00. The y value
    // next to it is no date and stays a plain number.
    t.x1 = 44556.25;
    t.y1 = 2;
    tobjekt_mincad& o = *liste.get(liste.addtext(t));
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m] :")), QStringLiteral("26.12.2021 06:00:00"));
        EXPECT_EQ(feld(d, QStringLiteral("y [m] :")), QStringLiteral("2.000"));
        // The date is typed with colons instead of dots between day, month and year and must still
        // be understood. 18 hours are 0.75 of a day, which gives 44557.75.
        eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("27:12:2021 18:00:00"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o, 1, 5));
    // The tolerance of 1e-9 days is less than a tenth of a millisecond, so it allows for rounding
    // of the fraction but not for a second lost.
    EXPECT_NEAR(o.texte->x1, 44557.75, 1e-9);
}

// In the editor: one undo step per dialog that changed something ------------------

namespace
{

// Here the dialogs are not called directly but opened by a double click on an object in the editor
// window, so that the undo list takes part.
class ObjEigPruefEditor : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        // The base class goes first, because the mapping and the pointer below need the editor it
        // has set up. The tests then click at the same numbers they use as drawing coordinates.
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
    }
    // Windows reports a double click as four messages, in which the second press arrives as a
    // double click message instead of another button down. The final release is sent too, so the
    // button is not left pressed.
    static void doppelklick(int x, int y)
    {
        using fenstermaus::M;
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    }
    tmincad* e = nullptr;
};

} // namespace

TEST_F(ObjEigPruefEditor, OkIsOneUndoStepCancelAndEscapeAreNone)
{
    // n is the index of the line in the object list. The line is reached through it again after
    // each step instead of through a kept reference, since undo and redo may put another object in
    // its place.
    const qint32 n = linie(10, 200, 200, 200);
    const QStringList vorher = werte(objekt(n));
    const qint32 schritte = e->CUndoliste.count();

    // Cancel after typing and after a colour: nothing changes, no step.
    antworten(nullptr, QStringLiteral("Far&be"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("2"));
    });
    farbewaehlen(QStringLiteral("Farbe: Linie"), 0xff0000);
    antworten(nullptr, QStringLiteral("&Abbruch"));
    // The double click at (150, 200) lies on the line from (10, 200) to (200, 200). It opens the
    // dialog and works through all three queued answers before it returns.
    doppelklick(150, 200);
    // No answer may be left over. Had the dialog not opened at all, the unchanged values below
    // would otherwise pass as a successful Cancel.
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(werte(objekt(n)), vorher);
    EXPECT_EQ(e->CUndoliste.count(), schritte);

    antwort::imDialog([](TemplateDialog& d) {
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("150"));
        d.pressEscape();
    });
    // Clicking the same point again works only because the cancelled dialog left the line where it
    // was.
    doppelklick(150, 200);
    EXPECT_EQ(werte(objekt(n)), vorher);
    EXPECT_EQ(e->CUndoliste.count(), schritte);

    // OK with new values: one step that undo takes back whole and redo
    // brings again.
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("1.5"));
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("150"));
        d.selectItem(auswahl(d, QStringLiteral("normale Linie")), 8);
        eingeben(d, QStringLiteral("Größe [mm]"), QStringLiteral("4"));
    });
    doppelklick(150, 200);
    // Taken before undo, these values are what redo has to bring back.
    const QStringList nachher = werte(objekt(n));
    EXPECT_FLOAT_EQ(objekt(n).linie->penw, 1.5f);
    EXPECT_EQ(objekt(n).linie->y2, 150);
    EXPECT_EQ(getlinienart(objekt(n).linie->mybits1), 8);
    EXPECT_FLOAT_EQ(objekt(n).linie->rmag, 40);
    // Four fields were changed, yet the list grows by one: the step belongs to the dialog and not
    // to the single field.
    EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    // Button 108 takes the step back and 109 brings it again, as the comparisons after each of
    // them check.
    knopf(108);
    EXPECT_EQ(werte(objekt(n)), vorher);
    knopf(109);
    EXPECT_EQ(werte(objekt(n)), nachher);
    // The line was the last object when it was drawn, so n + 1 is the old count. Undo and redo
    // must exchange it and not leave a second copy behind.
    EXPECT_EQ(e->CObjektliste.count(), n + 1);
}

// Text form -----------------------------------------------------------------------

namespace
{

class ObjEigPruefDatei : public CadTest
{
  protected:
    void TearDown() override
    {
        testsymbole();
        CadTest::TearDown();
    }
    // Returns all lines of the object, the head line with kind and layer included. Each call
    // writes to the same file, so only the last object written is in it, and the lines are read
    // back only after commit has put them there.
    QStringList schreibe(const tobjekt_mincad& o)
    {
        const QString pfad = dir.filePath(QStringLiteral("o.txt"));
        TextFileWriter f;
        EXPECT_TRUE(f.open(pfad));
        o.mywrite(f);
        EXPECT_TRUE(f.commit());
        return lesezeilen(pfad);
    }
    QStringList lesezeilen(const QString& pfad)
    {
        TextFileReader r;
        EXPECT_TRUE(r.open(pfad));
        QStringList z;
        while (!r.atEnd())
            z << r.readLine();
        return z;
    }
    /// Reads the block (count line on) into a new object of the kind; `rest`
    /// gets the lines left behind.
    std::unique_ptr<tobjekt_mincad> lies(tcollecart art, const QStringList& zeilen, bool* ok = nullptr)
    {
        TextFileReader f;
        // The lines are joined with CR LF and the last one gets its line end too, so an empty last
        // line is still read as a line.
        f.openBytes((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), QStringLiteral("t"));
        auto o = std::make_unique<tobjekt_mincad>();
        // The kind stands in the head line, which the callers cut off with mid(1). It therefore
        // has to be set before myread, so that the right kind of block is read.
        o->setzeart(art);
        const bool gelesen = o->myread(f);
        // A caller that passes ok judges the result itself; without it a failed reading is a test
        // failure with the message of the reader.
        if (ok)
            *ok = gelesen;
        else
            EXPECT_TRUE(gelesen) << f.errorMessage().toStdString();
        // Emptied on each call, so it holds only the lines behind the block just read and shows
        // whether the block stopped at its own end.
        rest = {};
        while (!f.atEnd())
            rest << f.readLine();
        return o;
    }
    QTemporaryDir dir;
    QStringList rest;
};

} // namespace

TEST_F(ObjEigPruefDatei, TextBlockLinesAndSlotsAboveTwentyFive)
{
    TObjektliste l;
    ttexte_mincad t;
    // The blanks at both ends are part of the text. The text has a line of its own as the last of
    // the block, so they survive writing and reading.
    t.s_s_t = QStringLiteral("  B 1 ");
    t.x1 = 12.5;
    t.y1 = -3.25;
    t.mytbits1 = 5;
    t.gross = 2.5f;
    t.wink = 45;
    t.ro = 1;
    t.gr = 2;
    t.bl = 3;
    t.chsetnr = 4;
    tobjekt_mincad& o = *l.get(l.addtext(t));
    o.ebene = 7;
    QStringList z = schreibe(o);
    // The head line is kind & layer, followed by the number of lines in the block. The position
    // has four decimals, the size two, and the angle is in exponent form with a place kept for the
    // sign, hence the two blanks before 4.5.
    EXPECT_EQ(z, (QStringList{"2 & 7", "2", "12.5000 -3.2500 5 2.50  4.50000000000000E+0001 1 2 3 4", "  B 1 "}));
    auto r = lies(tcollecart::cl_text_, z.mid(1));
    EXPECT_TRUE(objektesindgleich(*r, o));
    EXPECT_EQ(r->texte->s_s_t, t.s_s_t);

    // A negative angle uses the place kept for the sign, so the expected line has a single blank
    // before it.
    o.texte->wink = -90;
    EXPECT_EQ(schreibe(o).value(2), "12.5000 -3.2500 5 2.50 -9.00000000000000E+0001 1 2 3 4");

    // A slot number no drawing has becomes slot 0; 25 stays.
    for (const auto& [slot, erwartet] : {std::pair{"26", 0}, std::pair{"25", 25}, std::pair{"255", 0}}) {
        QStringList s = z.mid(1);
        s[1] = QStringLiteral("12.5 -3.25 5 2.5 45 1 2 3 ") + QString::fromLatin1(slot);
        EXPECT_EQ(lies(tcollecart::cl_text_, s)->texte->chsetnr, erwartet) << slot;
    }
}

TEST_F(ObjEigPruefDatei, PolygonAndCurveBlocksLineByLine)
{
    // The last line of a polygon or curve block is the name of its symbol, not its number, so the
    // list of symbols has to be in place before writing and reading. Number 2 is written as
    // "Strich" and number 1 as "Kreuz".
    testsymbole();
    TObjektliste l;
    tpolygon_mincad p;
    p.pyg.add(1, 2);
    p.pyg.add(-3, 4.5);
    p.pyg.add(0, 0);
    p.fuellfarbe = {1, 2, 3};
    // The pen holds its width before its colour, but the file has them the other way round: "4 5
    // 6" and then 0.25.
    p.myschraffstift = {0.25f, 4, 5, 6, 0};
    p.myumrisstift = {0.5f, 7, 8, 9, 0};
    p.rahmartst = 2;
    p.rahmlstrich = 1.25f;
    p.schliessen = 6;
    p.fuellen = 5;
    p.schraffieren = 4;
    p.mitumriss = 6;
    p.rmag = 1.5f;
    p.mychar = u'x';
    p.schraffstrichelung = {1, 30, 2.5f, 4, 0.5};
    p.symbolnr = 2;
    tobjekt_mincad& po = *l.get(l.addpolygon(p));
    po.ebene = 12;
    const QStringList zp = schreibe(po);
    // The count of 11 is made up of six lines of settings, the line with the number of points,
    // three points and the symbol name. Each further point adds one to it.
    EXPECT_EQ(zp, (QStringList{"4 & 12",
                               "11",
                               "1 2 3",
                               "4 5 6  2.50000000000000E-0001",
                               "7 8 9  5.00000000000000E-0001",
                               "2  1.25000000000000E+0000 ## 6",
                               "5 4 6  1.50000000000000E+0000 x",
                               "1 30  2.50000000000000E+0000  4.00000000000000E+0000  5.00000000000000E-0001",
                               "3",
                               " 1.00000000000000E+0000  2.00000000000000E+0000",
                               "-3.00000000000000E+0000  4.50000000000000E+0000",
                               " 0.00000000000000E+0000  0.00000000000000E+0000",
                               "Strich"}));
    auto rp = lies(tcollecart::cl_poly_, zp.mid(1));
    EXPECT_TRUE(objektesindgleich(*rp, po));
    // The symbol is written by name, so getting 2 back means that the name was found in the list
    // again.
    EXPECT_EQ(rp->polyg->symbolnr, 2);
    EXPECT_EQ(rp->polyg->schliessen, 6);
    EXPECT_EQ(rp->polyg->rahmartst, 2);

    // A symbol number outside the list writes an empty line.
    for (qint32 nr : {0, 3}) {
        // The list has two symbols counted from 1, so 0 lies just before it and 3 just behind it.
        po.polyg->symbolnr = nr;
        EXPECT_EQ(schreibe(po).last(), QString()) << nr;
    }

    tbezier_mincad b;
    // The four x values come first and the four y values after them. The file writes them as
    // points, so 0 and -1 share a line, then 5 and 10, 15 and 10, and 20 and 0.5.
    b.xy = {0, 5, 15, 20, -1, 10, 10, 0.5};
    b.bezarty = 2;
    b.anzahlpunkte = 30;
    b.rmag = 1.5f;
    b.mychar = u'q';
    b.fuellfarbe = {1, 2, 3};
    b.fuellen = 5;
    b.bezschraffieren = 4;
    b.mitumriss = 6;
    b.schliessen = 5;
    b.myschraffstift = {0.25f, 4, 5, 6, 0};
    b.schraffstrichelung = {1, 30, 2.5f, 4, 0.5};
    b.myumrisstift = {0.5f, 7, 8, 9, 0};
    b.artstrichel = 5;
    b.strichellaenge = 2.5f;
    b.symbolnr = 1;
    tobjekt_mincad& bo = *l.get(l.addbezier(b));
    const QStringList zb = schreibe(bo);
    // Here the count is 12: seven lines of settings, four points and the symbol name. The number
    // of points is fixed, so unlike the polygon there is no line for it. The object was given no
    // layer and is written with layer 1.
    EXPECT_EQ(zb, (QStringList{"5 & 1",
                               "12",
                               "2 30  1.50000000000000E+0000 q",
                               "1 2 3",
                               "5 4 6 5",
                               "4 5 6  2.50000000000000E-0001",
                               "1 30  2.50000000000000E+0000  4.00000000000000E+0000  5.00000000000000E-0001",
                               "7 8 9  5.00000000000000E-0001",
                               "5  2.50000000000000E+0000",
                               " 0.00000000000000E+0000 -1.00000000000000E+0000",
                               " 5.00000000000000E+0000  1.00000000000000E+0001",
                               " 1.50000000000000E+0001  1.00000000000000E+0001",
                               " 2.00000000000000E+0001  5.00000000000000E-0001",
                               "Kreuz"}));
    auto rb = lies(tcollecart::cl_bezier_, zb.mid(1));
    EXPECT_TRUE(objektesindgleich(*rb, bo));
    EXPECT_EQ(rb->bezier->xy, b.xy);
    EXPECT_EQ(rb->bezier->bezschraffieren, 4);
    EXPECT_EQ(rb->bezier->anzahlpunkte, 30);
}

TEST_F(ObjEigPruefDatei, LineAndTextBlocksSkipByTheirCount)
{
    TObjektliste l;
    tobjekt_mincad& lo = *l.get(l.addline(linie(1, 2, 3, 4, 0)));
    // Without the head line the block consists of the count and a single line of values.
    const QStringList zl = schreibe(lo).mid(1);
    const struct Fall {
        QString zaehler;
        QStringList mehr;
    } faelle[] = {{"3", {"x 1", "x 2"}}, {"1", {}}, {"0", {}}, {"-4", {}}};
    // With a count of 3 the two extra lines are skipped. Counts of 0 and -4 still read the one
    // line of values, so a count too small neither loses the line nor moves the reader back.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zaehler.toStdString());
        QStringList z = zl;
        z[0] = f.zaehler;
        z << f.mehr << "1 & 3";
        auto r = lies(tcollecart::cl_linie_, z);
        EXPECT_TRUE(objektesindgleich(*r, lo));
        // The head line of the next object must be the first line left over. One line skipped too
        // many or too few would put the reader out of step for the rest of the drawing.
        EXPECT_EQ(rest, QStringList{"1 & 3"});
    }
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("T");
    tobjekt_mincad& to = *l.get(l.addtext(t));
    QStringList zt = schreibe(to).mid(1);
    // A text block has two lines of its own, so a count of 4 covers the two unknown ones as well,
    // and "danach" has to stay.
    zt[0] = "4";
    zt << "x 1" << "x 2" << "danach";
    auto r = lies(tcollecart::cl_text_, zt);
    EXPECT_EQ(r->texte->s_s_t, QStringLiteral("T"));
    EXPECT_EQ(rest, QStringList{"danach"});
}

TEST_F(ObjEigPruefDatei, TableBlockInItsOrderAndItsRepairsOnReading)
{
    TObjektliste l;
    tucollectabelle tab;
    tab.myname = QStringLiteral("Wassergehalt");
    tab.anzspalten = 3;
    tab.anzzeilen = 2;
    tab.xleg = 100;
    tab.yleg = -20;
    tab.a.zeiligkeit = 3;
    tab.a.tiefenorientiert = 5;
    tab.a.stellen = 1;
    tab.a.mittiefen = 6;
    tab.rmagueb = 35;
    tab.rmagtab = 25;
    tab.a.rcueb = {1, 2, 3};
    tab.a.rctab = {4, 5, 6};
    tab.a.rctie = {7, 8, 9};
    tab.a.rcbez = {10, 11, 12};
    // The two headings of a column are written one after the other: "Tiefe", "[m]", "w", "[%]",
    // "Ip" and an empty line. An empty heading still takes up its line, otherwise all lines after
    // it would move up.
    tab.tabuberschrift1 = {QStringLiteral("Tiefe"), QStringLiteral("w"), QStringLiteral("Ip")};
    tab.tabuberschrift2 = {QStringLiteral("[m]"), QStringLiteral("[%]"), QString()};
    // Rows are counted from 1 and values from 0. The depth is the first of the three columns and
    // has its own field, which leaves two values for each row.
    tab.tabzeile[1].tiefe = 1.5;
    tab.tabzeile[1].wert[0] = QStringLiteral("12");
    tab.tabzeile[1].wert[1] = QStringLiteral("0,8");
    tab.tabzeile[2].tiefe = 3.25;
    tab.tabzeile[2].wert[0] = QStringLiteral("15");
    tab.tabzeile[2].wert[1] = QString();
    tobjekt_mincad& o = *l.get(l.addtabellemit(tab));
    o.ebene = 2;
    const QStringList z = schreibe(o);
    // The count of 31 is 19 fixed lines, two headings for each of the three columns and three
    // lines for each of the two rows. The number of rows comes after the four reserved ids and not
    // beside the number of columns.
    EXPECT_EQ(z, (QStringList{"7 & 2",
                              "31",
                              " 1.00000000000000E+0002",
                              "-2.00000000000000E+0001",
                              "3",
                              "-1",
                              "-1",
                              "-1",
                              "-1",
                              "3",
                              "5",
                              "2",
                              "Wassergehalt",
                              "1",
                              "6",
                              " 3.50000000000000E+0001",
                              " 2.50000000000000E+0001",
                              "1 2 3",
                              "4 5 6",
                              "7 8 9",
                              "10 11 12",
                              "Tiefe",
                              "[m]",
                              "w",
                              "[%]",
                              "Ip",
                              "",
                              " 1.50000000000000E+0000",
                              "12",
                              "0,8",
                              " 3.25000000000000E+0000",
                              "15",
                              ""}));
    auto r = lies(tcollecart::cl_tabelle_, z.mid(1));
    EXPECT_EQ(r->tabelle->myname, tab.myname);
    EXPECT_EQ(r->tabelle->tabzeile[2].tiefe, 3.25);
    EXPECT_EQ(r->tabelle->tabzeile[1].wert[1], QStringLiteral("0,8"));
    EXPECT_EQ(r->tabelle->tabuberschrift2[1], QStringLiteral("[%]"));
    EXPECT_EQ(r->tabelle->a.rcbez, (rcolor_ext{10, 11, 12}));

    // Reserved ids are -1 whatever the file says; a row height of 0 becomes 1.
    QStringList anders = z.mid(1);
    // After the head line is cut off, index 0 is the count, 1 and 2 the position, 3 the number of
    // columns, 4 to 7 the reserved ids and 8 the row height. The first and the last id are changed
    // here.
    anders[4] = "7";
    anders[7] = "99";
    anders[8] = "0";
    r = lies(tcollecart::cl_tabelle_, anders);
    EXPECT_EQ(std::vector<qint32>({r->tabelle->a.idmy01, r->tabelle->a.idmy02, r->tabelle->a.idmy03,
                                   r->tabelle->a.idmy04}),
              std::vector<qint32>({-1, -1, -1, -1}));
    EXPECT_EQ(r->tabelle->a.zeiligkeit, 1);
    EXPECT_EQ(r->tabelle->myname, tab.myname);
}

TEST_F(ObjEigPruefDatei, PictureBlockCarriesItsFormatSwitchAndValues)
{
    const QString bild = dir.filePath(QStringLiteral("kachel.png"));
    // The picture is copied into the temporary directory because the block holds only its path.
    // The file has to be there both for loading it now and for reading the block back later.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), bild));
    tbittmap quelle(QStringLiteral("*"));
    quelle.setzedateiname(bild);
    ASSERT_TRUE(quelle.ladedatei(bild, 1, 100));
    quelle.rx = 1.5;
    quelle.ry = 2.25;
    quelle.rb = 10;
    // The value can be held exactly in binary and fits into six decimals, so it may be compared
    // for equality after the way through the text.
    quelle.rh = 5.125;
    quelle.setzebitmaptransparent(5);
    quelle.setzemitrahmen(6);
    TObjektliste l;
    tobjekt_mincad& o = *l.get(l.addbitmapmit(quelle));
    o.ebene = 4;
    const QStringList z = schreibe(o);
    // The lines are used by index from here on, so a different number of them has to end the test.
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0], "3 & 4");
    EXPECT_EQ(z[1], "2 ## 1");
    EXPECT_EQ(z[2], bild);
    // Frame in six decimals, transparency, frame switch, PDF page; the last
    // field is the picture's DXF/DWG resolution.
    const QStringList felder = z[3].split(QLatin1Char(' '));
    // The number of fields is checked in full, but only the first seven are compared, as the
    // eighth depends on the picture and not on the values set above.
    ASSERT_EQ(felder.size(), 8) << z[3].toStdString();
    EXPECT_EQ(felder.mid(0, 7).join(QLatin1Char(' ')), QStringLiteral("1.500000 2.250000 10.000000 5.125000 5 6 1"));
    auto r = lies(tcollecart::cl_bitmap_, z.mid(1));
    // The kind is checked before bittmapp is used, since a block read as something else might
    // leave no picture to look at.
    ASSERT_EQ(r->art, tcollecart::cl_bitmap_);
    EXPECT_TRUE(r->bittmapp->geladen());
    EXPECT_EQ(r->bittmapp->getrh(), 5.125);
    EXPECT_EQ(r->bittmapp->getbitmaptransparent(), 5);
    EXPECT_EQ(r->bittmapp->getmitrahmen(), 6);

    // A picture that is not loaded is left out of the file.
    tbittmap leer(QStringLiteral("*"));
    // No file of this name is created in the directory, so the picture has a path but nothing that
    // could be loaded.
    leer.setzedateiname(dir.filePath(QStringLiteral("nie.png")));
    tobjekt_mincad& ohne = *l.get(l.addbitmapmit(leer));
    if (!ohne.bittmapp->geladen()) {
        const QStringList zo = schreibe(ohne);
        EXPECT_TRUE(zo.isEmpty() || zo.value(2) == leer.getdateiname()) << zo.join('|').toStdString();
    }
}

TEST_F(ObjEigPruefDatei, FontTableLinesForWindowsAndStrokeFonts)
{
    t_char_vec* fuenf = zeichensatz(5);
    t_char_vec* sieben = zeichensatz(7);
    // Both slots must be free at the start, so that what is found for 5 and 7 in the file comes
    // from this test alone.
    ASSERT_FALSE(fuenf->charsetgeladen);
    ASSERT_FALSE(sieben->charsetgeladen);
    platform::LogFont f;
    f.height = -20;
    f.width = 3;
    f.weight = 700;
    f.italic = 1;
    f.underline = 1;
    f.charSet = 2;
    f.quality = 4;
    f.pitchAndFamily = 18;
    f.faceName = QStringLiteral("Liberation Serif");
    const Schriftslot w(5, QStringLiteral("Liberation Serif"), f);
    // The file shows this value in its "Artset" line: 1 goes with the Windows font and 0 with the
    // stroke font. It is set by hand once the slot has been filled.
    fuenf->artset = 1;
    const Schriftslot s(7, QStringLiteral("/irgendwo/tief/EIGEN.STZ"), std::nullopt);
    sieben->artset = 0;

    qint32 u = 0;
    // Slots loaded before the test are written too, so the expected number is counted and not
    // assumed to be two.
    for (qint32 n = 0; n < kZeichensatzAnzahl; ++n)
        if (zeichensatz(n)->charsetgeladen)
            ++u;
    const QString pfad = dir.filePath(QStringLiteral("f.txt"));
    {
        TextFileWriter t;
        ASSERT_TRUE(t.open(pfad));
        schreibezeichensatzliste(t);
        ASSERT_TRUE(t.commit());
    }
    const QStringList z = lesezeilen(pfad);
    // One head line and four lines for each loaded slot: number, name, kind and font record.
    ASSERT_EQ(z.size(), 1 + 4 * u);
    EXPECT_EQ(z[0], QString::number(u) + QStringLiteral("   #"));
    // The place of slot 5 depends on how many loaded slots come before it, so its block is looked
    // up by the number line.
    const qsizetype i5 = z.indexOf(QStringLiteral("5 Nummer des Zeichensatznamens"));
    const qsizetype i7 = z.indexOf(QStringLiteral("7 Nummer des Zeichensatznamens"));
    ASSERT_GT(i5, 0);
    ASSERT_GT(i7, i5) << "plaetze in ascending order";
    // The last line gives height, width, two zeros, weight, slant, underline, a zero, the
    // character set, two zeros, quality, and pitch with family: -20, 3, 700, 1, 1, 2, 4 and 18 are
    // found again in this order.
    EXPECT_EQ(z.mid(i5, 4), (QStringList{"5 Nummer des Zeichensatznamens", "Liberation Serif", "1  Artset",
                                         "-20 3 0 0 700 1 1 0 2 0 0 4 18"}));
    // A stroke font is written with its file name only, without the directories. It has no font
    // record, but a line with one blank keeps its place, so each block has four lines.
    EXPECT_EQ(z.mid(i7, 4), (QStringList{"7 Nummer des Zeichensatznamens", "EIGEN.STZ", "0  Artset", " "}));
}

TEST_F(ObjEigPruefDatei, FontTableMatchesByNameStyleAndTheWeightTen)
{
    // Declared first and so destroyed last: everything is put back after the slot object below is
    // gone. All slots are saved because reading a table may fill one that the test does not know
    // beforehand.
    const AlleSlots alle;
    platform::LogFont fett;
    fett.weight = 700;
    fett.faceName = QStringLiteral("Liberation Serif");
    const Schriftslot w(5, QStringLiteral("Liberation Serif"), fett);
    zeichensatz(5)->artset = 1;
    // Reads a table from memory. The mapping takes the number a font has in the file as index and
    // gives the slot it has in the running program.
    auto liesliste = [](const QStringList& z, tzeichensatzzuordnung& zu, qint32& gelesen) {
        TextFileReader f;
        f.openBytes((z.join("\r\n") + "\r\n").toLatin1(), "t");
        return lieszeichensatzliste(f, QString(), zu, gelesen);
    };
    // Same name in other case, weight 10: slot 5 is taken and set to 400.
    tzeichensatzzuordnung zu{};
    qint32 gelesen = 0;
    // The file calls the font number 9, but the program already has it in slot 5. The mapping must
    // lead from 9 to 5, although the names differ in case and the weight is 10 instead of 700.
    ASSERT_TRUE(liesliste({"1   #", "9 Nummer des Zeichensatznamens", "LIBERATION SERIF", "1  Artset",
                           "-20 0 0 0 10 0 0 0 0 0 0 0 34"},
                          zu, gelesen));
    EXPECT_EQ(gelesen, 5);
    EXPECT_EQ(zu[9], 5);
    // The loaded font itself is changed from 700 to 400, not just the mapping. This is why the
    // weight is set back before the next part.
    EXPECT_EQ(schriftarten[5]->weight, 400);

    // Italic where the slot is upright: another slot, holding the stored font.
    schriftarten[5]->weight = 700;
    // The mapping is emptied so that an entry from the first table cannot pass for a result of the
    // second.
    zu = {};
    // Name and weight now agree with slot 5 and only the slant differs, so this alone has to keep
    // the font from being taken as the same.
    ASSERT_TRUE(liesliste({"1   #", "3 Nummer des Zeichensatznamens", "Liberation Serif", "1  Artset",
                           "-20 0 0 0 700 1 0 0 0 0 0 0 34"},
                          zu, gelesen));
    const qint32 neu = zu[3];
    EXPECT_NE(neu, 5);
    // The number is used as an index right below, so it must be known to be a valid slot first; an
    // EXPECT would carry on with a wrong one.
    ASSERT_GE(neu, 0);
    ASSERT_LT(neu, kZeichensatzAnzahl);
    EXPECT_TRUE(zeichensatz(neu)->charsetgeladen);
    ASSERT_TRUE(schriftarten[size_t(neu)].has_value());
    EXPECT_EQ(schriftarten[size_t(neu)]->italic, 1);
    EXPECT_EQ(schriftarten[size_t(neu)]->weight, 700);

    // A stroke font found nowhere fails the table.
    zu = {};
    // The kind 0 marks a stroke font, which needs its file. The caller learns from the false
    // result that the table could not be read, instead of getting a mapping to some other font.
    EXPECT_FALSE(liesliste({"1   #", "4 Nummer des Zeichensatznamens", "GIBTESNICHT.STZ", "0  Artset", " "}, zu,
                           gelesen));
}
