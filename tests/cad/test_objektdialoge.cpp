// The property dialogs of lines, rectangles, circles and texts and the
// coordinate entry dialogs, driven through responders as a user drives
// them: values read back, limits, the buttons that show the dialog again,
// and Cancel giving everything back.
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/objektliste.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/objektdialogtest.h"

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

// Each imdialog, farbewaehlen or meldung call only queues the answer to one window. They must be
// queued before oeffnen and in the order in which the windows will appear, because edit runs
// through all of them in a single call.
class ObjektDialog : public DialogTest
{
  protected:
    /// A line-kind object of the shape `tuep` from (x1, y1) to (x2, y2).
    tobjekt_mincad& linienobjekt(qint32 tuep, double x1, double y1, double x2, double y2, qint32 bits = 0)
    {
        // The shape is set on the record before it goes into the list. The reference returned is
        // the list's own object, so tests see in it directly what the dialog has changed.
        tlinie_mincad l = linie(x1, y1, x2, y2, bits);
        l.tuep = tuep;
        return *liste.get(liste.addline(l));
    }
    // my_mx is the ratio of the y scale to the x scale that circles need. datum 5 shows x as a
    // date and 6 as a plain number. The result is false after Cancel and true after OK or the
    // delete button; further wishes of the user arrive in a.
    bool oeffnen(tobjekt_mincad& o, double my_mx = 1, qint32 datum = 6)
    {
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), my_mx, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, datum);
    }
    TObjektliste liste;
    Ausgaben a;
};

} // namespace

TEST_F(ObjektDialog, LineValuesAreReadBackWithTheirLimits)
{
    // Pen width, dash and line kind of a straight line; each case types the
    // values and checks what the object keeps.
    struct Fall {
        const char* breite;
        int strichel; // entry of the dash list, from 0
        const char* laenge;
        int art; // entry of the line-kind list, from 0
        const char* groesse;
        // rmag keeps ten times the size typed: 0.25 gives 2.5 and 4 gives 40. It is held between 0
        // and 100, so 12.5 gives 100 instead of 125 and -1 gives 0.
        float penw, strichellaenge, rmag;
        qint32 artstrichel, linienart;
    };
    const Fall faelle[] = {
        {"0.35", 1, "2.5", 0, "", 0.35f, 2.5f, 25, 1, 0},    // normal line: rmag stays
        {"12", 2, "0", 2, "12.5", 10, 0, 100, 0, 2},         // width at most 10, dash length 0: solid
        {"-1", 3, "-2", 7, "0.25", 0, 0, 2.5f, 0, 7},        // negative width 0; arrow size 0.25 mm
        {"1", 1, "3", 3, "-1", 1, 3, 0, 1, 3},               // dimension size below 0 becomes 0
        {"1", 0, "5", 12, "4", 1, 5, 40, 0, 12},             // grass line
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        // A fresh line for each case, so that rmag starts from its default of 25 and the title
        // shows length 10 and angle 0.
        tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0);
        imdialog(QStringLiteral("Linie (L = 10.0000 / W = 0.00 °)[m]"), [&](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QString::fromLatin1(f.breite));
            // The list is found by the text of one of its entries, as it is not addressed by a
            // label here.
            d.selectItem(auswahl(d, QStringLiteral("durchgezogen")), f.strichel);
            eingeben(d, QStringLiteral("Länge [mm]:"), QString::fromLatin1(f.laenge));
            d.selectItem(auswahl(d, QStringLiteral("normale Linie")), f.art);
            // The edit has no text to search for, so it is reached as the control right after its
            // label. The line kind must be chosen first, since the field is enabled only for kinds
            // other than the normal line.
            const int groesse = steuerung(d, QStringLiteral("Größe [mm]")) + 1;
            EXPECT_EQ(d.isEnabled(groesse), f.art != 0);
            if (f.art != 0)
                d.typeText(groesse, QString::fromLatin1(f.groesse));
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        const tlinie_mincad& l = *o.linie;
        EXPECT_FLOAT_EQ(l.penw, f.penw);
        EXPECT_FLOAT_EQ(l.strichellaenge, f.strichellaenge);
        EXPECT_EQ(l.artstrichel, f.artstrichel);
        EXPECT_EQ(getlinienart(l.mybits1), f.linienart);
        EXPECT_FLOAT_EQ(l.rmag, f.rmag);
        // A plain OK raises none of the outputs, and hinvor 0 means that the object keeps its
        // place.
        EXPECT_FALSE(a.loeschen || a.alsstandard || a.getstandard || a.inpolywand);
        EXPECT_EQ(a.hinvor, 0);
    }
}

TEST_F(ObjektDialog, DimensionBitsExistOnlyOnDimensionLines)
{
    // The bits value 2 makes this a dimension line whose arrows are on and whose ticks are off at
    // the start. One click on each box turns both round, which the getters report as 6 for no and
    // 5 for yes.
    tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0, 2);
    imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
        const int pfeile = steuerung(d, QStringLiteral("mit Maß&pfeilen"));
        const int striche = steuerung(d, QStringLiteral("mit Maß&strichen"));
        EXPECT_TRUE(d.isEnabled(pfeile));
        d.click(pfeile);
        d.click(striche);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(getmitmasspfeilen(o.linie->mybits1), 6);
    EXPECT_EQ(getmitmassstrichen(o.linie->mybits1), 5);

    // "Pfeil (Ende)" clears both whatever the check boxes show; the boxes
    // follow the list.
    imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
        const int art = auswahl(d, QStringLiteral("normale Linie"));
        d.selectItem(art, 7);
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("mit Maß&pfeilen"))));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("&umdrehen"))));
        d.selectItem(art, 0);
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("&umdrehen"))));
        d.selectItem(art, 7);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    // The whole value is compared, not just the kind: a tick or arrow bit left over from the
    // dimension line would make it differ from 256.
    EXPECT_EQ(o.linie->mybits1, 256);
}

TEST_F(ObjektDialog, FilledShapesKeepNegativeWidthsOutlinesDoNot)
{
    struct Fall {
        qint32 tuep;
        const char* breite;
        float penw;
    };
    // For filled shapes -3 and -5 are kept as they are, while -7 is out of range and becomes -1.
    // For outlines a negative width becomes 0, as for a straight line.
    const Fall faelle[] = {{tuep_rechteckgefuellt, "-3", -3}, {tuep_rechteckgefuellt, "-7", -1},
                           {tuep_rechteck, "-3", 0},          {tuep_kreisgefuellt, "-5", -5},
                           {tuep_kreis, "-0.5", 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.breite);
        tobjekt_mincad& o = linienobjekt(f.tuep, 0, 0, 4, 3);
        imdialog(QString(), [&](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QString::fromLatin1(f.breite));
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_EQ(o.linie->tuep, f.tuep);
        EXPECT_FLOAT_EQ(o.linie->penw, f.penw);
    }
}

TEST_F(ObjektDialog, RectangleTitleFillSwitchAndPolygonButton)
{
    // The second corner lies below the first, yet the title gives the height as 3.0000: it shows
    // sizes without their sign.
    tobjekt_mincad& o = linienobjekt(tuep_rechteck, 0, 0, 4, -3);
    imdialog(QStringLiteral("Rechteck (H/B = 3.0000/4.0000) [m]   #1"),
             [&](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("&füllen"))); }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(o.linie->tuep, tuep_rechteckgefuellt);
    // The button ends the dialog with true and reports the wish through inpolywand.
    imdialog(QString(), {}, QStringLiteral("in &Polygon umwandeln"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_TRUE(a.inpolywand);
}

TEST_F(ObjektDialog, CircleRadiusFollowsTheAspectFactor)
{
    // The rim point lies straight above the centre. The radius counts in y units, so it reads 3
    // whatever the factor is.
    tobjekt_mincad& o = linienobjekt(tuep_kreis, 0, 0, 0, 3);
    imdialog(QStringLiteral("Kreis [m]"), [&](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Radius [m] :")), QStringLiteral("3.000"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o, 2));
    const tlinie_mincad& l = *o.linie;
    // Even an unchanged OK writes the rim point anew, to the right of the centre and at the radius
    // divided by the factor: 3 / 2 = 1.5.
    EXPECT_EQ(std::vector<double>({l.x1, l.y1, l.x2, l.y2}), std::vector<double>({0, 0, 1.5, 0}));
    imdialog(QStringLiteral("Kreis"), [&](TemplateDialog& d) {
        eingeben(d, QStringLiteral("xm [m] :"), QStringLiteral("5"));
        eingeben(d, QStringLiteral("Radius [m] :"), QStringLiteral("4"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o, 2));
    // Centre 5 and radius 4 at factor 2 give the rim point 5 + 4 / 2 = 7.
    EXPECT_EQ(std::vector<double>({l.x1, l.y1, l.x2, l.y2}), std::vector<double>({5, 0, 7, 0}));
}

TEST_F(ObjektDialog, CancelGivesBackWhatEarlierPassesChanged)
{
    tobjekt_mincad& o = linienobjekt(tuep_linie, 1, 2, 3, 4, 2);
    // Taken before the first pass, so the comparison at the end covers the whole record, colour
    // and width included.
    const QStringList vorher = werte(o);
    // Colour, swap, polar coordinates: each shows the dialog again.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("2"));
    }, QStringLiteral("Far&be"));
    farbewaehlen(QStringLiteral("Farbe: Linie"), 0x102030);
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&umdrehen"));
    // These checks show that the earlier passes did take effect: after the swap x1 holds the
    // former x2, and the width typed before the colour choice is still there. Otherwise Cancel
    // would have nothing to give back.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x1 [m] :")), QStringLiteral("3.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("2.00"));
    }, QStringLiteral("in &Polarkoordinaten"));
    imdialog(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Radius [m]"), QStringLiteral("10"));
    }, QStringLiteral("&OK"));
    // The length in the title comes from the radius entered in the polar dialog, so that change
    // too has reached the line by the time Cancel is pressed.
    imdialog(QStringLiteral("Linie (L = 10.0000"), {}, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(ObjektDialog, ActionBlockOutputs)
{
    tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0);
    const QStringList vorher = werte(o);
    // The two standard boxes exclude each other; the move list gives hinvor.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        // The last click decides: als goes on, von turns it off, and als turns von off again. So
        // alsstandard is true and getstandard false afterwards.
        const int als = steuerung(d, QStringLiteral("als Sta&ndard setzen"));
        const int von = steuerung(d, QStringLiteral("Stan&dard übernehmen"));
        d.click(als);
        d.click(von);
        EXPECT_FALSE(d.isChecked(als));
        d.click(als);
        EXPECT_FALSE(d.isChecked(von));
        const int bewegen = auswahl(d, QStringLiteral("nicht bewegen"));
        // Five fixed entries come before the twenty layers, so entry 5 is the first layer and 6
        // the second. hinvor returns the entry number unchanged.
        EXPECT_EQ(d.itemCount(bewegen), 5 + 20);
        d.selectItem(bewegen, 6); // the second layer
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_TRUE(a.alsstandard);
    EXPECT_FALSE(a.getstandard);
    EXPECT_EQ(a.hinvor, 6);
    // "&löschen" leaves the record as it was, whatever the edits show.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x1 [m] :"), QStringLiteral("99"));
    }, QStringLiteral("&löschen"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_TRUE(a.loeschen);
    EXPECT_EQ(werte(o), vorher);
    // Deleted objects and pictures show nothing.
    o.geloescht = true;
    // No answer is queued here, because edit has to return false without opening a window.
    EXPECT_FALSE(oeffnen(o));
    tobjekt_mincad& bild = *liste.get(liste.addbitmap());
    EXPECT_FALSE(oeffnen(bild));
}

TEST_F(ObjektDialog, PolarAndDeltaCoordinates)
{
    // The end point is straight above the start, hence radius 5 and angle 90. With angle 180 and x
    // moved to 1 the end becomes 1 - 5 = -4 and y 0; the tolerance absorbs the rounding of sine
    // and cosine.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 5;
    imdialog(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Radius [m]")), QStringLiteral("5.000"));
        EXPECT_EQ(feld(d, QStringLiteral("Winkel [°]:")), QStringLiteral("90.000"));
        eingeben(d, QStringLiteral("Winkel [°]:"), QStringLiteral("180"));
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("1"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(polarkoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    EXPECT_EQ(x1, 1);
    EXPECT_NEAR(x2, -4, 1e-12);
    EXPECT_NEAR(y2, 0, 1e-12);
    // The differences start from the values just computed: dx is -4 - 1 = -5. Since y1 is 0, a dy
    // of 2 puts y2 at 2.
    imdialog(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("dx [m]:")), QStringLiteral("-5.0000"));
        eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("2"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(deltakoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    EXPECT_NEAR(x2, -4, 1e-12);
    EXPECT_EQ(y2, 2);
    imdialog(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("7"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(deltakoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    EXPECT_EQ(y2, 2);
    // Equal units are written once, different ones are joined by a slash.
    EXPECT_EQ(koordtextverbinden(QStringLiteral("[m]"), QStringLiteral("[m]")), QStringLiteral("[m]"));
    EXPECT_EQ(koordtextverbinden(QStringLiteral("[m]"), QStringLiteral("[s]")), QStringLiteral("[m]/[s]"));
}

TEST_F(ObjektDialog, DatesOnTheXAxis)
{
    // The whole part of x is the day and the fraction the time of day, so 44554.5 is noon on
    // 24.12.2021.
    tobjekt_mincad& o = linienobjekt(tuep_linie, 44554.5, 0, 44555, 1);
    QString text;
    // An unreadable date: the message, then the dialog again with the values
    // from before.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x1:")), QStringLiteral("24.12.2021 12:00:00"));
        eingeben(d, QStringLiteral("x1:"), QStringLiteral("kein Datum"));
        eingeben(d, QStringLiteral("y1 [m] :"), QStringLiteral("7"));
    }, QStringLiteral("&OK"));
    meldung(&text);
    // y1 shows 0.0000 again although 7 was typed with the unreadable date: the failed pass is
    // dropped as a whole, not only its date.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("y1 [m] :")), QStringLiteral("0.0000"));
        // Dashes and commas are accepted as separators. 10:30 is 10.5 / 24 of a day, and a date
        // without a time means midnight, so x2 is exactly 44555.
        eingeben(d, QStringLiteral("x1:"), QStringLiteral("24-12-2021 10:30:00"));
        eingeben(d, QStringLiteral("x2:"), QStringLiteral("25,12,2021"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o, 1, 5));
    EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft")));
    EXPECT_NEAR(o.linie->x1, 44554 + 10.5 / 24, 1e-9);
    EXPECT_EQ(o.linie->x2, 44555);
    // Unchanged date texts keep the exact value.
    o.linie->x1 = 44554.123456789;
    // The text shows whole seconds only, and this value lies at about 02:57:46.67. Reading the
    // text back would lose the fraction, so x must be left alone when its text has not changed.
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o, 1, 5));
    EXPECT_EQ(o.linie->x1, 44554.123456789);
}

TEST_F(ObjektDialog, TextValuesFontsAndLimits)
{
    platform::LogFont kursivfett;
    kursivfett.italic = 1;
    kursivfett.weight = 700;
    // Both slots are named variables because they have to exist while the dialog builds its font
    // list; a temporary would be gone at the end of its line.
    const Schriftslot zwei(2, QStringLiteral("/fonts/ZWEI.STZ"), kursivfett);
    const Schriftslot fuenf(5, QStringLiteral("/fonts/FUENF.STZ"), platform::LogFont{});
    ttexte_mincad t;
    t.s_s_t = QString(250, u'a');
    t.chsetnr = 5;
    tobjekt_mincad& o = *liste.get(liste.addtext(t));
    imdialog(QStringLiteral("Text"), [&](TemplateDialog& d) {
        // The text edit is the first control and the font list the second; the test relies on this
        // order. Of the 250 characters the edit shows the first 200.
        const int text = d.ids().front();
        EXPECT_EQ(d.text(text), QString(200, u'a'));
        const int schrift = d.ids()[1];
        // One entry stands ahead of the two slots filled above, so the position in the list is not
        // the slot number: slot 5 is entry 2, and choosing entry 1 stores slot 2.
        ASSERT_EQ(d.itemCount(schrift), 3);
        EXPECT_EQ(d.itemText(schrift, 1), QStringLiteral("ZWEI.STZ (k, f)"));
        EXPECT_EQ(d.itemText(schrift, 2), QStringLiteral("FUENF.STZ"));
        EXPECT_EQ(d.currentIndex(schrift), 2);
        d.typeText(text, QStringLiteral("  Hallo   "));
        d.selectItem(schrift, 1);
        eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("12.5"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("40"));
        eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("400"));
        d.click(steuerung(d, QStringLiteral("&rechtsbündig")));
        d.click(steuerung(d, QStringLiteral("mit &Kasten")));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    // Blanks at the end are cut off, those at the start stay. The size is held at 33 although 40
    // was typed, while the angle of 400 is kept without being brought below 360.
    EXPECT_EQ(o.texte->s_s_t, QStringLiteral("  Hallo"));
    EXPECT_EQ(o.texte->chsetnr, 2);
    EXPECT_EQ(o.texte->x1, 12.5);
    EXPECT_EQ(o.texte->gross, 33);
    EXPECT_EQ(o.texte->wink, 400);
    EXPECT_EQ(gettextausrichtung(o.texte->mytbits1), 2);
    EXPECT_EQ(gettextmitkasten(o.texte->mytbits1), 5);
    EXPECT_EQ(gettexthintergrundloeschen(o.texte->mytbits1), 6);

    // Cancel after a colour: all back.
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("x")); },
             QStringLiteral("Far&be"));
    farbewaehlen(QStringLiteral("Farbe: Text"), 0xff0000);
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);

    // A date text that cannot be read keeps x and the rest is read.
    QString text;
    // 31 February does not exist. Unlike the line dialog, this one is not shown again after the
    // message: a single answer is queued, OK stands, x keeps 12.5 and y is taken over.
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m] :"), QStringLiteral("31.02.2021"));
        eingeben(d, QStringLiteral("y [m] :"), QStringLiteral("3"));
    }, QStringLiteral("&OK"));
    meldung(&text);
    ASSERT_TRUE(oeffnen(o, 1, 5));
    EXPECT_EQ(o.texte->x1, 12.5);
    EXPECT_EQ(o.texte->y1, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft")));
}

TEST_F(ObjektDialog, TablesAndDiagramsOpenTheirOwnDialog)
{
    // A double click on a table or diagram opens its own property dialog
    // (which always answers true); its cancel leaves the object as it was.
    tobjekt_mincad& tabelle = *liste.get(liste.addart(tcollecart::cl_tabelle_));
    tobjekt_mincad& diagramm = *liste.get(liste.addart(tcollecart::cl_diagramm_));
    const QString tabellenname = tabelle.tabelle->myname;
    // Inside this test the name werte means this number and hides the helper function that the
    // other tests use for snapshots.
    const qint32 werte = diagramm.diagramm->anzwerte;
    antwort::druecken(QStringLiteral("Tabelle"), QStringLiteral("&Abbruch"));
    // The result is true even after Cancel, so it cannot tell whether something was changed. The
    // name and the number of values are compared for that.
    EXPECT_TRUE(oeffnen(tabelle, 2, 5));
    antwort::druecken(QStringLiteral("Diagramm"), QStringLiteral("&Abbruch"));
    EXPECT_TRUE(oeffnen(diagramm, 2, 5));
    EXPECT_EQ(tabelle.tabelle->myname, tabellenname);
    EXPECT_EQ(diagramm.diagramm->anzwerte, werte);
    EXPECT_FALSE(a.loeschen);
}
