// The property dialogs, the vertex dialog, the text form and the creation of
// objects on release, checked from the user's side: what a dialog shows,
// that OK without typing leaves every value exactly as it was, the last
// vertices and a polygon at its point limit, edge values through the text
// form, and tiny or reversed drags in the editor with the coordinates worked
// out by hand.
#include "base/globale.h"
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QTemporaryDir>
#include <cmath>

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

// Fixture for the dialog tests. The helpers put objects into liste and hand back references to
// them. oeffnen and knoten then run a dialog on such an object. The answers are prepared with
// imdialog beforehand, in the order in which the dialogs come up, because the call that opens a
// dialog returns after the dialog is closed.
class ObjektDialogPruefung : public DialogTest
{
  protected:
    // One test empties the global symbol list. The symbols are set up again here and not at the
    // end of that test, because TearDown also runs when an ASSERT has left a test early.
    void TearDown() override
    {
        testsymbole();
        DialogTest::TearDown();
    }
    // Lines, rectangles and circles share the record tlinie_mincad and differ in tuep. For a
    // circle (x1, y1) is the centre and (x2, y2) a point on the rim, so (1, 1) to (3, 1) has
    // radius 2.
    tobjekt_mincad& linienobjekt(qint32 tuep, double x1, double y1, double x2, double y2, qint32 bits = 0)
    {
        tlinie_mincad l = linie(x1, y1, x2, y2, bits);
        l.tuep = tuep;
        // The reference points into liste. Tests hold several of these at once, so adding a
        // further object must leave the earlier ones where they are.
        return *liste.get(liste.addline(l));
    }
    // The points go in as given and the first is not repeated at the end. In pyg they are numbered
    // from 1, in the vector from 0.
    tobjekt_mincad& polygon(const std::vector<std::pair<double, double>>& punkte)
    {
        tpolygon_mincad p;
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return *liste.get(liste.addpolygon(p));
    }
    // Runs the property dialog and returns what edit returns: true after OK, delete or convert,
    // false after cancel. The wishes that the caller has to carry out (delete, standard,
    // conversion, move) arrive in a, which a second call must set afresh.
    bool oeffnen(tobjekt_mincad& o, double my_mx = 1, const QString& ex = QStringLiteral("[m]"),
                 const QString& ey = QStringLiteral("[m]"))
    {
        return edit(o, nullptr, ex, ey, my_mx, a.loeschen, a.alsstandard, a.getstandard, a.inpolywand, a.hinvor, 6);
    }
    // Opens the dialog for one point. inr counts from 1 for polygons but from 0 for curves:
    // knoten(k, 3) on a curve brings up "Bezier-Nr. 4".
    qint32 knoten(tobjekt_mincad& o, qint32 inr)
    {
        return editknot(o, nullptr, inr, QStringLiteral("[m]"), QStringLiteral("[m]"), 6);
    }
    // Copies the vertices into pairs, so that a state before and after a dialog can be compared as
    // a whole and without tolerance.
    static std::vector<std::pair<double, double>> punkte(const tobjekt_mincad& o)
    {
        std::vector<std::pair<double, double>> v;
        // The bound is inclusive because pyg numbers its vertices 1 to getanz().
        for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
            v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
        return v;
    }
    // Holds the objects under test. References from the helpers must not be used after the fixture
    // is gone.
    TObjektliste liste;
    // Output flags of the latest oeffnen call. Tests read them right after that call, since the
    // next one overwrites them.
    Ausgaben a;
};

} // namespace

// Property dialogs -------------------------------------------------------------

TEST_F(ObjektDialogPruefung, OkWithoutTypingKeepsEveryValueExactly)
{
    // Every value below has more decimals than its edit shows; a user who
    // only looks and presses OK must not find the object rounded.
    tobjekt_mincad& strecke = linienobjekt(tuep_linie, 0.123456789, -7.000049, 3.14159265, 2.71828183, 2);
    strecke.linie->penw = 0.333f;
    strecke.linie->artstrichel = 1;
    strecke.linie->strichellaenge = 1.25f;
    strecke.linie->rmag = 12.34f; // shown as 1.2 mm
    tobjekt_mincad& rechteck = linienobjekt(tuep_rechteckgefuellt, 1.00001, 2.00002, 3.33333, 4.44444);
    // A negative width has to survive too: OK without typing must neither clamp it nor drop the
    // sign.
    rechteck.linie->penw = -2.5f;
    // x2 is written as a sum, and the check further down repeats the same sum. Both sides then go
    // through the same rounding and can be compared with EXPECT_EQ.
    tobjekt_mincad& kreis = linienobjekt(tuep_kreis, 0.1234567, 2.7182818, 0.1234567 + 1.23456, 2.7182818);
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("Bohrung B 1");
    t.chsetnr = 1; // slot 0 is offered as slot 1
    t.x1 = 1.0 / 3;
    t.y1 = -2.0 / 3;
    t.gross = 2.55f;
    t.wink = 12.345f;
    tobjekt_mincad& text = *liste.get(liste.addtext(t));
    tobjekt_mincad& vieleck = polygon({{0, 0}, {10.123456, 0}, {10, 10.987654}});
    tpolygon_mincad& p = *vieleck.polyg;
    p.schraffieren = 2;
    p.mychar = u'+';
    p.rmag = 1.234f;
    p.schraffstrichelung.abstd = 2.25;
    p.myschraffstift.penwidth = 0.35f;
    p.myumrisstift.penwidth = 0.35f;
    p.rahmartst = 2;
    p.rahmlstrich = 1.25f;
    tbezier_mincad b;
    // xy holds the four x values first and then the four y values, so point i is (xy[i], xy[i +
    // 4]). The first point here is (0.11111, 0.55555).
    b.xy = {0.11111, 5.22222, 15.33333, 20.44444, 0.55555, 10.66666, 10.77777, 0.88888};
    b.bezschraffieren = 1;
    b.schraffstrichelung.abstd = 2.25;
    b.schraffstrichelung.lstrich = 1.25f;
    b.schraffstrichelung.artst = 1;
    b.myumrisstift.penwidth = 0.35f;
    b.strichellaenge = 1.25f;
    b.artstrichel = 2;
    tobjekt_mincad& kurve = *liste.get(liste.addbezier(b));

    const struct Fall {
        tobjekt_mincad* o;
        const char* titel;
    } faelle[] = {{&strecke, "Linie"}, {&rechteck, "Rechteck"}, {&kreis, "Kreis"},
                  {&text, "Text"},     {&vieleck, "Polygon"},   {&kurve, "Bezierspline"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        // Snapshot of the whole object, taken before the dialog opens. It catches a change in a
        // field that the named checks at the end do not mention.
        const QStringList vorher = werte(*f.o);
        imdialog(QString::fromLatin1(f.titel), {}, QStringLiteral("&OK"));
        EXPECT_TRUE(oeffnen(*f.o));
        EXPECT_EQ(werte(*f.o), vorher);
    }
    // The fields that matter most, named.
    EXPECT_EQ(strecke.linie->x1, 0.123456789);
    EXPECT_EQ(strecke.linie->y1, -7.000049);
    // Coordinates are doubles and are compared exactly. Pen widths and lengths are floats, where
    // EXPECT_FLOAT_EQ absorbs the difference of a few last places but not a rounding to the
    // displayed decimals: 12.34 against 1.2 mm would fail.
    EXPECT_FLOAT_EQ(strecke.linie->penw, 0.333f);
    EXPECT_FLOAT_EQ(strecke.linie->strichellaenge, 1.25f);
    EXPECT_FLOAT_EQ(strecke.linie->rmag, 12.34f);
    EXPECT_EQ(kreis.linie->x1, 0.1234567);
    EXPECT_EQ(kreis.linie->x2, 0.1234567 + 1.23456);
    EXPECT_EQ(text.texte->x1, 1.0 / 3);
    EXPECT_FLOAT_EQ(text.texte->wink, 12.345f);
    EXPECT_FLOAT_EQ(p.rmag, 1.234f);
    EXPECT_FLOAT_EQ(p.myumrisstift.penwidth, 0.35f);
    EXPECT_EQ(kurve.bezier->xy[1], 5.22222);
}

TEST_F(ObjektDialogPruefung, LineAndRectangleTitlesGiveLengthDirectionAndSides)
{
    // Length and direction worked out by hand. (0, 0) to (1000, 1) has length sqrt(1000001) =
    // 1000.0005 and direction atan(0.001) = 0.057, shown as 0.06. A line of length zero reports
    // direction 0. The direction runs up to 180, with downward lines negative. The rectangle gives
    // sides without a sign: height 2.5 and width 0.5 although it is drawn backwards.
    const struct Fall {
        qint32 tuep;
        double x1, y1, x2, y2;
        const char* titel;
    } faelle[] = {
        {tuep_linie, 4, 4, 4, 4, "Linie (L = 0.0000 / W = 0.00 °)"},
        {tuep_linie, 0, 0, -1, -1, "Linie (L = 1.4142 / W = -135.00 °)"},
        {tuep_linie, 0, 0, -2, 0, "Linie (L = 2.0000 / W = 180.00 °)"},
        {tuep_linie, 5, 5, 5, 2, "Linie (L = 3.0000 / W = -90.00 °)"},
        {tuep_linie, 0, 0, 1000, 1, "Linie (L = 1000.0005 / W = 0.06 °)"},
        {tuep_rechteck, 10, 0, 9.5, -2.5, "Rechteck (H/B = 2.5000/0.5000) "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        tobjekt_mincad& o = linienobjekt(f.tuep, f.x1, f.y1, f.x2, f.y2);
        // The layer appears at the end of the title as "#2".
        o.ebene = 2;
        QString titel;
        imdialog(QString(), [&](TemplateDialog& d) { titel = d.title(); }, QStringLiteral("&OK"));
        // Two different units are passed so that exchanged axes would show up in the title.
        EXPECT_TRUE(oeffnen(o, 1, QStringLiteral("[m]"), QStringLiteral("[s]")));
        EXPECT_EQ(titel, QString::fromUtf8(f.titel) + QStringLiteral("[m]/[s]   #2"));
    }
}

TEST_F(ObjektDialogPruefung, TextDialogTakesTheStandardTheMoveAndEdgeValues)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("alt");
    t.gross = 2;
    tobjekt_mincad& o = *liste.get(liste.addtext(t));
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        // The text itself sits in the first control of the dialog, which is why it is reached by
        // position and not by a label. Six blanks are typed, and the object must end up with an
        // empty text.
        d.typeText(d.ids().front(), QStringLiteral("      "));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("-2.5"));
        eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("-720"));
        d.click(steuerung(d, QStringLiteral("&zentriert")));
        d.click(steuerung(d, QStringLiteral("&Hintergrund löschen")));
        d.click(steuerung(d, QStringLiteral("Stan&dard übernehmen")));
        // The index in the move list is handed on unchanged as a.hinvor; entry 0 means "nicht
        // bewegen".
        d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 2);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(o.texte->s_s_t, QString());
    EXPECT_FLOAT_EQ(o.texte->gross, -2.5f);
    // An angle of two full turns backwards is stored as typed and not brought into the range of
    // one turn.
    EXPECT_FLOAT_EQ(o.texte->wink, -720);
    EXPECT_EQ(gettextausrichtung(o.texte->mytbits1), 1);
    // The yes/no values are 5 and 6, not 1 and 0. The frame box was left alone and reads 6, the
    // background box was ticked and reads 5.
    EXPECT_EQ(gettextmitkasten(o.texte->mytbits1), 6);
    EXPECT_EQ(gettexthintergrundloeschen(o.texte->mytbits1), 5);
    // Taking over the standard and moving are wishes to the caller. The dialog reports them and
    // does not carry them out on the object.
    EXPECT_TRUE(a.getstandard);
    EXPECT_FALSE(a.alsstandard);
    EXPECT_EQ(a.hinvor, 2);
    EXPECT_FALSE(a.loeschen);

    // The dialog shows what it stored.
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("-2.5"));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&zentriert"))));
        // The stored properties come back in the second dialog, the one-time wishes do not: the
        // standard box is clear again and the move list stands on its first entry.
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("Stan&dard übernehmen"))));
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("nicht bewegen"))), 0);
    }, QStringLiteral("&Abbruch"));
    // Cancel returns false. The flags must still be reset, otherwise the caller would act on the
    // wishes of the previous dialog.
    EXPECT_FALSE(oeffnen(o));
    EXPECT_FALSE(a.getstandard);
    EXPECT_EQ(a.hinvor, 0);
}

TEST_F(ObjektDialogPruefung, PolygonDialogMovesToALayerAndDeleteKeepsTheRecord)
{
    // A right triangle with legs 4 and 3: area 4 * 3 / 2 = 6, perimeter 4 + 3 + 5 = 12, as the
    // dialog must show.
    tobjekt_mincad& o = polygon({{0, 0}, {4, 0}, {4, 3}});
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        EXPECT_EQ(rein(d.text(steuerung(d, QStringLiteral("A = 6.0000  /    U = 12.0000")))),
                  QStringLiteral("A = 6.0000  /    U = 12.0000"));
        d.click(steuerung(d, QStringLiteral("als Sta&ndard setzen")));
        // Layers follow the other choices in the list with an offset of 4: entry 5 is layer 1 and,
        // in the editor test, entry 7 is layer 3.
        d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 5); // layer 1
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_TRUE(a.alsstandard);
    EXPECT_EQ(a.hinvor, 5);
    // Setting the standard and asking for another layer must leave the polygon's own values alone.
    EXPECT_EQ(werte(o), vorher);

    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("3"), 2);
    }, QStringLiteral("&löschen"));
    // Delete returns true like OK, and the caller tells them apart by a.loeschen. The wishes from
    // the first dialog must be gone.
    ASSERT_TRUE(oeffnen(o));
    EXPECT_TRUE(a.loeschen);
    EXPECT_FALSE(a.alsstandard);
    EXPECT_EQ(a.hinvor, 0);
    // The fill and the pen width set before the click on delete are dropped. The record stays as
    // it was, so that an undo in the caller can bring back the true object.
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(ObjektDialogPruefung, CurveOutlineArrowsAndStepCountBounds)
{
    // The step count is held between 6 and 200. A value outside goes to the nearer bound and is
    // not refused: 5 and -4 become 6, 201 becomes 200. Both bounds themselves are accepted.
    const struct Fall {
        const char* schritte;
        qint32 erwartet;
    } faelle[] = {{"6", 6}, {"5", 6}, {"200", 200}, {"201", 200}, {"-4", 6}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schritte);
        tbezier_mincad b;
        b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
        // A new curve for each round, so a clamped value cannot carry over from the previous case.
        tobjekt_mincad& o = *liste.get(liste.addbezier(b));
        imdialog(QStringLiteral("Bezierspline"), [&](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QString::fromLatin1(f.schritte));
            const int umriss = auswahl(d, QStringLiteral("durchgezogen"), 2);
            // Seven entries, numbered 0 to 6. The last one is chosen and its index is stored
            // directly in artstrichel.
            EXPECT_EQ(d.itemCount(umriss), 7);
            d.selectItem(umriss, 6);
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_EQ(o.bezier->anzahlpunkte, f.erwartet);
        EXPECT_EQ(o.bezier->artstrichel, 6);
    }
}

TEST_F(ObjektDialogPruefung, ConvertButtonTakesTheTypedValuesFirst)
{
    // "in &Polygon umwandeln" reads the dialog as OK does, then asks for
    // the conversion.
    tobjekt_mincad& r = linienobjekt(tuep_rechteck, 0, 0, 4, 3);
    imdialog(QStringLiteral("Rechteck"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x1 [m] :"), QStringLiteral("-2"));
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("7.5"));
        // The box toggles the fill: it turns this plain rectangle into a filled one and, further
        // down, the filled circle into a plain one.
        d.click(steuerung(d, QStringLiteral("&füllen")));
    }, QStringLiteral("in &Polygon umwandeln"));
    ASSERT_TRUE(oeffnen(r));
    // edit just raises the flag and leaves the object a rectangle with the typed values. The
    // conversion is the caller's work and is checked in the editor test below.
    EXPECT_TRUE(a.inpolywand);
    EXPECT_FALSE(a.loeschen);
    EXPECT_EQ(r.linie->x1, -2);
    EXPECT_EQ(r.linie->y2, 7.5);
    EXPECT_EQ(r.linie->tuep, tuep_rechteckgefuellt);

    tobjekt_mincad& k = linienobjekt(tuep_kreisgefuellt, 1, 1, 3, 1);
    imdialog(QStringLiteral("Kreis"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Radius [m] :"), QStringLiteral("5"));
        d.click(steuerung(d, QStringLiteral("&füllen")));
    }, QStringLiteral("in &Polygon umwandeln"));
    ASSERT_TRUE(oeffnen(k));
    EXPECT_TRUE(a.inpolywand);
    // The radius is stored through the rim point. The centre (1, 1) stays and the typed radius 5
    // puts the rim at x = 1 + 5 = 6, with y unchanged.
    EXPECT_EQ(std::vector<double>({k.linie->x1, k.linie->y1, k.linie->x2, k.linie->y2}),
              std::vector<double>({1, 1, 6, 1}));
    EXPECT_EQ(k.linie->tuep, tuep_kreis);
}

TEST_F(ObjektDialogPruefung, CurveHatchingListFollowsSymbolsAndVersionAndCancelRestoresIt)
{
    tbezier_mincad b;
    b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
    b.bezschraffieren = 6;
    b.mychar = u'q';
    tobjekt_mincad& o = *liste.get(liste.addbezier(b));
    // With symbols present the list has seven entries for version 3 and six for version 1.
    const struct Fall {
        qint32 version;
        int eintraege;
    } faelle[] = {{3, 7}, {1, 6}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        mincadversion = f.version;
        imdialog(QStringLiteral("Bezierspline"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.itemCount(auswahl(d, QStringLiteral("ohne Schraffur"))), f.eintraege);
        }, QStringLiteral("&Abbruch"));
        EXPECT_FALSE(oeffnen(o));
    }
    // mincadversion is a global, so the value 3 is put back before the rest of the test and the
    // tests after it run.
    mincadversion = 3;

    // Without symbols a symbol hatching opens as "ohne Schraffur"; Cancel
    // brings it back, OK keeps "ohne Schraffur" and leaves the character.
    symbolliste().Clear();
    // Taken after the symbols are gone but before the dialog opens, so the comparison shows what
    // opening and cancelling do to the object.
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        const int art = auswahl(d, QStringLiteral("ohne Schraffur"));
        // Clearing the symbols leaves four entries. Hatching 6 no longer has an entry of its own,
        // and the list stands on entry 0.
        EXPECT_EQ(d.itemCount(art), 4);
        EXPECT_EQ(d.currentIndex(art), 0);
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);
    EXPECT_EQ(o.bezier->bezschraffieren, 6);
    imdialog(QStringLiteral("Bezierspline"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    // OK stores what the dialog showed, so the symbol hatching is lost here. The earlier cancel
    // had to keep the 6 although the same 0 was on display.
    EXPECT_EQ(o.bezier->bezschraffieren, 0);
    EXPECT_EQ(o.bezier->mychar, QChar(u'q'));

    // Characters: the first one after the blanks.
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 2);
        // The field holds two characters: a blank before the letter.
        eingeben(d, QStringLiteral("Buchstabe:"), QStringLiteral(" Z"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(o.bezier->bezschraffieren, 2);
    EXPECT_EQ(o.bezier->mychar, QChar(u'Z'));
}

TEST_F(ObjektDialogPruefung, ButtonsThatShowTheDialogAgainKeepUntouchedValuesExact)
{
    // Swapping the ends of a line whose values have more decimals than
    // shown: the ends change places, nothing is rounded.
    tobjekt_mincad& l = linienobjekt(tuep_linie, 0.123456789, 1.000001, 2.5, 3.987654321, 1);
    l.linie->penw = 0.333f;
    // One call of oeffnen meets two dialogs here: the button closes the first, the ends are
    // swapped, and the dialog comes up again. Both answers must be ready before the call.
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&umdrehen"));
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(l));
    EXPECT_EQ(std::vector<double>({l.linie->x1, l.linie->y1, l.linie->x2, l.linie->y2}),
              std::vector<double>({2.5, 3.987654321, 0.123456789, 1.000001}));
    EXPECT_FLOAT_EQ(l.linie->penw, 0.333f);

    // A colour chosen for a text: its position and size stay exact.
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("T");
    t.chsetnr = 1;
    t.x1 = 1.0 / 3;
    t.y1 = 2.0 / 3;
    t.gross = 2.55f;
    tobjekt_mincad& text = *liste.get(liste.addtext(t));
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("Far&be"));
    // The colour dialog lies between the two text dialogs, so its answer has to be prepared
    // between theirs. In 0x405060 the highest byte is red: ro = 0x40, gr = 0x50, bl = 0x60.
    farbewaehlen(QStringLiteral("Farbe: Text"), 0x405060);
    imdialog(QStringLiteral("Text"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(text));
    EXPECT_EQ(text.texte->x1, 1.0 / 3);
    EXPECT_EQ(text.texte->y1, 2.0 / 3);
    EXPECT_FLOAT_EQ(text.texte->gross, 2.55f);
    EXPECT_EQ(std::vector<int>({text.texte->ro, text.texte->gr, text.texte->bl}), std::vector<int>({0x40, 0x50, 0x60}));

    // The polygon's coordinate dialog confirmed without typing.
    tobjekt_mincad& p = polygon({{1.0 / 3, 0}, {10.123456789, 0.000001}, {5, 7.7777777}});
    p.polyg->myumrisstift.penwidth = 0.35f;
    const auto vorher = punkte(p);
    // The coordinate dialog opens from the polygon dialog and returns to it. Four steps of showing
    // and reading back values must not round a single vertex.
    imdialog(QStringLiteral("Polygon"), {}, QStringLiteral("&Koordinaten"));
    imdialog(QStringLiteral("Koordinaten Polygon"), {}, QStringLiteral("&OK"));
    imdialog(QStringLiteral("Polygon"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(p));
    EXPECT_EQ(punkte(p), vorher);
    EXPECT_FLOAT_EQ(p.polyg->myumrisstift.penwidth, 0.35f);
}

TEST_F(ObjektDialogPruefung, VertexDialogsWithDatesKeepUntouchedTimesExact)
{
    // x values are days with a time of day that has more than seconds.
    tobjekt_mincad& p = polygon({{44554.123456789, 1}, {44555.5, 2}, {44556, 0.5}});
    // The fraction 0.123456789 of a day is 10666.67 seconds, or 02:57:46.67. A field that shows
    // whole seconds cannot hold this, so the value must come from the object and not from the
    // text.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 1"), {}, QStringLiteral("&OK"));
    EXPECT_EQ(editknot(p, nullptr, 1, QStringLiteral("[d]"), QStringLiteral("[m]"), 5), knoten_unveraendert);
    EXPECT_EQ(p.polyg->pyg.getxwert(1), 44554.123456789);

    // A typed date and time is taken.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 2"), [](TemplateDialog& d) {
        // Day 44555 is 25.12.2021 and the fraction .5 is noon.
        EXPECT_EQ(feld(d, QStringLiteral("x [d]:")), QStringLiteral("25.12.2021 12:00:00"));
        eingeben(d, QStringLiteral("x [d]:"), QStringLiteral("26-12-2021 06:00:00"));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(editknot(p, nullptr, 2, QStringLiteral("[d]"), QStringLiteral("[m]"), 5), knoten_bewegt);
    // 26.12.2021 is day 44556 and six hours are 0.25 of a day. The typed hyphens are accepted like
    // the dots on display. The tolerance of 1e-9 days is less than a tenth of a millisecond.
    EXPECT_NEAR(p.polyg->pyg.getxwert(2), 44556.25, 1e-9);

    tbezier_mincad b;
    b.xy = {44554.987654321, 44555, 44556, 44557, 0, 1, 2, 3};
    tobjekt_mincad& k = *liste.get(liste.addbezier(b));
    imdialog(QStringLiteral("Bezier-Nr. 1"), {}, QStringLiteral("&OK"));
    // Index 0 of a curve belongs to the dialog "Bezier-Nr. 1". The result has to be unchanged,
    // because a reported move would let the caller record a step for nothing.
    EXPECT_EQ(editknot(k, nullptr, 0, QStringLiteral("[d]"), QStringLiteral("[m]"), 5), knoten_unveraendert);
    EXPECT_EQ(k.bezier->xy[0], 44554.987654321);

    // An unreadable date keeps x, takes y and says so.
    QString text;
    // Day 32 and month 13 do not exist, so x cannot be read, while y is valid. The two fields are
    // judged separately.
    imdialog(QStringLiteral("Bezier-Nr. 2"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [d]:"), QStringLiteral("32.13.2021"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("4.5"));
    }, QStringLiteral("&OK"));
    // The message follows the OK of the dialog, so its answer is prepared after it. The text is
    // filled in while editknot runs and can be checked afterwards.
    meldung(&text);
    // Taking y alone is enough for the result "moved": xy[5] goes from 1 to 4.5 while xy[1] stays.
    EXPECT_EQ(editknot(k, nullptr, 1, QStringLiteral("[d]"), QStringLiteral("[m]"), 5), knoten_bewegt);
    EXPECT_EQ(k.bezier->xy[1], 44555);
    EXPECT_EQ(k.bezier->xy[5], 4.5);
    EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft")));
}

TEST_F(ObjektDialogPruefung, OnATimeAxisUntouchedTextsAndCirclesKeepTheirX)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("Messung");
    t.chsetnr = 1;
    t.x1 = 44554.123456789;
    t.y1 = 3.3333333;
    tobjekt_mincad& text = *liste.get(liste.addtext(t));
    // The rim lies half a day to the right of the centre. Had the dialog rebuilt x1 from the date
    // on display or x2 from the radius, the fraction of a second would be lost.
    tobjekt_mincad& kreis = linienobjekt(tuep_kreis, 44554.123456789, 2, 44554.623456789, 2);
    for (tobjekt_mincad* o : {&text, &kreis}) {
        const QStringList vorher = werte(*o);
        imdialog(QString(), {}, QStringLiteral("&OK"));
        // Called directly because oeffnen passes 6 as the last argument and here it is 5, with a
        // time axis in x.
        EXPECT_TRUE(edit(*o, nullptr, QStringLiteral("[d]"), QStringLiteral("[m]"), 1, a.loeschen, a.alsstandard,
                         a.getstandard, a.inpolywand, a.hinvor, 5));
        EXPECT_EQ(werte(*o), vorher);
    }
    EXPECT_EQ(text.texte->x1, 44554.123456789);
    EXPECT_EQ(kreis.linie->x1, 44554.123456789);
    EXPECT_EQ(kreis.linie->x2, 44554.623456789);
}

TEST_F(ObjektDialogPruefung, PolygonMeasuresCountTheClosingSideAndKeepTheSign)
{
    // The triangle run through the other way round has area -6, while its centre stays at ((0 + 4
    // + 4) / 3, (0 + 3 + 0) / 3) = (2.6667, 1). The perimeter is 4 + 3 + 5 = 12 with schliessen 6
    // as well as 5, so the closing side counts in both. The last case is a 2 by 1 rectangle in the
    // negative quadrant.
    const struct Fall {
        std::vector<std::pair<double, double>> punkte;
        quint8 schliessen;
        const char* flaeche;
        const char* schwerpunkt;
    } faelle[] = {
        {{{0, 0}, {4, 0}, {4, 3}}, 6, "A = 6.0000  /    U = 12.0000", "xs = 2.6667  /    ys = 1.0000"},
        {{{0, 0}, {4, 3}, {4, 0}}, 5, "A = -6.0000  /    U = 12.0000", "xs = 2.6667  /    ys = 1.0000"},
        {{{-10, -10}, {-8, -10}, {-8, -9}, {-10, -9}}, 5, "A = 2.0000  /    U = 6.0000",
         "xs = -9.0000  /    ys = -9.5000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.flaeche);
        tobjekt_mincad& o = polygon(f.punkte);
        o.polyg->schliessen = f.schliessen;
        QStringList texte;
        imdialog(QStringLiteral("Polygon"), [&](TemplateDialog& d) {
            // Collects the texts of the controls, so that a miss prints what the dialog did show.
            for (int id : d.ids())
                texte << rein(d.text(id));
        }, QStringLiteral("&Abbruch"));
        EXPECT_FALSE(oeffnen(o));
        EXPECT_TRUE(texte.contains(QString::fromLatin1(f.flaeche))) << texte.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texte.contains(QString::fromLatin1(f.schwerpunkt))) << texte.join(QLatin1Char('|')).toStdString();
    }
}

// Vertex dialog ------------------------------------------------------------------

TEST_F(ObjektDialogPruefung, LastVerticesOfPolygonsAndCurves)
{
    // Insert before the last vertex: halfway between the two last ones.
    tobjekt_mincad& fuenf = polygon({{0, 0}, {10, 0}, {10, 10}, {5, 15}, {0, 10}});
    // The inserted vertex is ((5 + 0) / 2, (15 + 10) / 2) = (2.5, 12.5). It becomes number 5 and
    // the old last vertex moves on to number 6.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 5"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("0.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("y [m]:")), QStringLiteral("10.0000"));
    }, QStringLiteral("einfügen"));
    EXPECT_EQ(knoten(fuenf, 5), knoten_eingefuegt);
    EXPECT_EQ(punkte(fuenf), (std::vector<std::pair<double, double>>{
                                 {0, 0}, {10, 0}, {10, 10}, {5, 15}, {2.5, 12.5}, {0, 10}}));
    // The polygon has six vertices now. For number 7 no dialog answer is prepared: the call must
    // return without opening one.
    EXPECT_EQ(knoten(fuenf, 7), knoten_nichts);

    // Move the last vertex by typed coordinates; typing the value shown
    // changes nothing.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 6"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("-1.25"));
        // The exponent form is accepted as well and gives 1000.
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("1e3"));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(fuenf, 6), knoten_bewegt);
    EXPECT_EQ(punkte(fuenf).back(), std::make_pair(-1.25, 1000.0));
    imdialog(QStringLiteral("Polygonpunkt-Nr. 6"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("-1.25"));
    }, QStringLiteral("&OK"));
    // What counts is the value and not the fact that something was typed: -1.25 over -1.25 is no
    // move.
    EXPECT_EQ(knoten(fuenf, 6), knoten_unveraendert);

    // A vertex with more decimals than shown: OK without typing keeps it.
    fuenf.polyg->pyg.setzexwert(2, 10.123456789);
    imdialog(QStringLiteral("Polygonpunkt-Nr. 2"), {}, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(fuenf, 2), knoten_unveraendert);
    EXPECT_EQ(fuenf.polyg->pyg.getxwert(2), 10.123456789);

    // Cancel after typing: nothing moves, 1.
    const auto vorher = punkte(fuenf);
    imdialog(QStringLiteral("Polygonpunkt-Nr. 3"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("77"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_EQ(knoten(fuenf, 3), knoten_unveraendert);
    EXPECT_EQ(punkte(fuenf), vorher);

    // Deleting the last vertex of a square leaves the first three.
    tobjekt_mincad& vier = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    imdialog(QStringLiteral("Polygonpunkt-Nr. 4"), {}, QStringLiteral("löschen"));
    EXPECT_EQ(knoten(vier, 4), knoten_geloescht);
    EXPECT_EQ(punkte(vier), (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}}));
    // Three vertices are the minimum for a polygon, so a further deletion is refused.
    EXPECT_FALSE(deleteknot(vier, 3));
    // Numbers 0 and 5 lie outside the three remaining vertices. insertknot has to refuse them
    // itself, since it is called here without the dialog.
    EXPECT_FALSE(insertknot(vier, 5));
    EXPECT_FALSE(insertknot(vier, 0));

    // The first and the last point of a curve.
    tbezier_mincad b;
    b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
    tobjekt_mincad& k = *liste.get(liste.addbezier(b));
    imdialog(QStringLiteral("Bezier-Nr. 4"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("20.0000"));
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("21.5"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("-3"));
    }, QStringLiteral("&OK"));
    // Index 3 is the last point of the curve, so the typed values land in xy[3] and xy[7].
    EXPECT_EQ(knoten(k, 3), knoten_bewegt);
    EXPECT_EQ(k.bezier->xy, (std::array<double, 8>{0, 5, 15, 21.5, 0, 10, 10, -3}));
    imdialog(QStringLiteral("Bezier-Nr. 1"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("9"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_EQ(knoten(k, 0), knoten_unveraendert);
    EXPECT_EQ(k.bezier->xy[0], 0);
    // The lower bound for curves is index 0; -1 returns knoten_nichts without a dialog.
    EXPECT_EQ(knoten(k, -1), knoten_nichts);
}

TEST_F(ObjektDialogPruefung, PolygonAtItsPointLimit)
{
    // 5000 different points on a circle of radius 100, so a vertex that is shifted, lost or
    // doubled shows in the comparison.
    std::vector<std::pair<double, double>> viele;
    for (int i = 0; i < 5000; ++i)
        viele.emplace_back(std::cos(i * 2 * M_PI / 5000) * 100, std::sin(i * 2 * M_PI / 5000) * 100);
    tobjekt_mincad& o = polygon(viele);
    // Makes sure that the polygon took the 5000 points, without which the checks on the limit
    // would mean nothing.
    ASSERT_EQ(o.polyg->pyg.getanz(), 5000);
    const auto vorher = punkte(o);

    // A full polygon takes no further vertex: the dialog must not report an
    // insertion (the caller would record an undo step for a vertex that is
    // not there) and the points stay as they were.
    EXPECT_FALSE(insertknot(o, 10));
    imdialog(QStringLiteral("Polygonpunkt-Nr. 5000"), {}, QStringLiteral("einfügen"));
    // Leaves open which result is returned, as long as it is not an insertion.
    EXPECT_NE(knoten(o, 5000), knoten_eingefuegt);
    EXPECT_EQ(o.polyg->pyg.getanz(), 5000);
    EXPECT_EQ(punkte(o), vorher);

    // Deleting one makes room for one again.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 5000"), {}, QStringLiteral("löschen"));
    // The deletion leaves 4999 points and thus room for exactly one.
    EXPECT_EQ(knoten(o, 5000), knoten_geloescht);
    EXPECT_EQ(o.polyg->pyg.getanz(), 4999);
    imdialog(QStringLiteral("Polygonpunkt-Nr. 1"), {}, QStringLiteral("einfügen"));
    // Inserting before vertex 1 has no predecessor in the numbering, so the last vertex takes that
    // part across the closing side. The new vertex becomes number 1.
    EXPECT_EQ(knoten(o, 1), knoten_eingefuegt);
    ASSERT_EQ(o.polyg->pyg.getanz(), 5000);
    // Halfway between the last point (now 4999) and point 1.
    EXPECT_DOUBLE_EQ(o.polyg->pyg.getxwert(1), (vorher[4998].first + vorher[0].first) / 2);
    // vorher counts from 0, so vorher[4998] is vertex 4999, the last one after the deletion, and
    // vorher[0] is the old vertex 1.
    EXPECT_DOUBLE_EQ(o.polyg->pyg.getywert(1), (vorher[4998].second + vorher[0].second) / 2);
}

// Text form ---------------------------------------------------------------------

namespace
{

// Fixture for the round trip through the text form. schreibe turns an object into its lines by way
// of a file, and lies builds a new object from those lines without the head line. Tests can check
// the written lines, the object read back, or both.
class ObjektDialogPruefungTextform : public CadTest
{
  protected:
    // Writes to a file and reads it back line by line. The file name is the same for each call, so
    // a second call replaces the first result. commit has to come before the reader opens the
    // file.
    QStringList schreibe(const tobjekt_mincad& o)
    {
        const QString pfad = dir.filePath(QStringLiteral("o.txt"));
        TextFileWriter f;
        EXPECT_TRUE(f.open(pfad));
        o.mywrite(f);
        EXPECT_TRUE(f.commit());
        TextFileReader r;
        EXPECT_TRUE(r.open(pfad));
        QStringList z;
        while (!r.atEnd())
            z << r.readLine();
        return z;
    }
    /// Reads the block back (the head line left out) into a new object of the kind.
    std::unique_ptr<tobjekt_mincad> lies(tcollecart art, const QStringList& zeilen)
    {
        TextFileReader f;
        // The lines get CR LF, the last one included. toLatin1 makes one byte of each character,
        // so no UTF-8 sequences get into the reader.
        f.openBytes((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), QStringLiteral("t"));
        auto o = std::make_unique<tobjekt_mincad>();
        // The kind is set before reading, since the block without its head line no longer says
        // which object it describes.
        o->setzeart(art);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void and
        // this one returns the object.
        EXPECT_TRUE(o->myread(f));
        return o;
    }
    // The directory and the files in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ObjektDialogPruefungTextform, LineWithEdgeValuesIsWrittenInItsFormsAndReadBack)
{
    TObjektliste l;
    // The coordinates reach to exponents of three digits in both directions. 32768 is bit 15 on
    // its own, one more than a signed 16-bit number can hold.
    tlinie_mincad w = linie(-2.5, 1e-100, 123456.789, -1e300, 32768, 0);
    w.penw = 0.2f;
    w.myrgb = {255, 0, 7};
    w.strichellaenge = 5;
    w.artstrichel = 3;
    tobjekt_mincad& o = *l.get(l.addline(w));
    o.ebene = 20;
    const QStringList z = schreibe(o);
    ASSERT_EQ(z.size(), 3);
    // The head line carries the layer, here 20, behind the "&". The line after it gives the number
    // of lines that follow.
    EXPECT_EQ(z[0], "1 & 20");
    EXPECT_EQ(z[1], "1");
    // Coordinates are written with 14 decimals and a four-digit exponent: 123456.789 becomes
    // 1.23456789000000E+0005. A positive number has a blank in place of the sign, hence the two
    // blanks between some columns. The pen width has five decimals and the dash length two.
    EXPECT_EQ(z[2], "-2.50000000000000E+0000  1.00000000000000E-0100  1.23456789000000E+0005 "
                    "-1.00000000000000E+0300 0.20000 255 0 7 0 5.00 3 32768  0.00000000000000E+0000");
    // mid(1) drops the head line, because lies starts at the line count.
    auto r = lies(tcollecart::cl_linie_, z.mid(1));
    EXPECT_EQ(r->linie->x1, -2.5);
    EXPECT_EQ(r->linie->y1, 1e-100);
    EXPECT_EQ(r->linie->x2, 123456.789);
    EXPECT_EQ(r->linie->y2, -1e300);
    EXPECT_EQ(r->linie->mybits1, 32768);
    EXPECT_EQ(r->linie->artstrichel, 3);
    EXPECT_EQ(r->linie->myrgb, (rcolor_ext{255, 0, 7}));
}

TEST_F(ObjektDialogPruefungTextform, BlankCharactersLeadingBlanksAndAFullPolygonComeBack)
{
    TObjektliste l;
    // A polygon of 5000 points hatched with blanks, without a symbol.
    tpolygon_mincad p;
    for (int i = 0; i < 5000; ++i)
        p.pyg.add(i * 0.5, (i % 7) - 3.25);
    // A blank as hatching character is lost as soon as writing or reading trims its line.
    p.mychar = u' ';
    p.symbolnr = 0;
    p.schraffieren = 2;
    tobjekt_mincad& po = *l.get(l.addpolygon(p));
    QStringList z = schreibe(po);
    // The head line, the count line and the 5008 lines announced there: 5000 for the points and 8
    // for the rest.
    ASSERT_EQ(z.size(), 2 + 5008);
    EXPECT_EQ(z[1], "5008");
    EXPECT_EQ(z[8], "5000");
    EXPECT_EQ(z.back(), QString());
    auto rp = lies(tcollecart::cl_poly_, z.mid(1));
    ASSERT_EQ(rp->polyg->pyg.getanz(), 5000);
    // Vertex 5000 comes from i = 4999: x = 4999 * 0.5 = 2499.5 and y = 4999 % 7 - 3.25 = 1 - 3.25
    // = -2.25.
    EXPECT_EQ(rp->polyg->pyg.getxwert(5000), 2499.5);
    EXPECT_EQ(rp->polyg->pyg.getywert(5000), (4999 % 7) - 3.25);
    EXPECT_EQ(rp->polyg->mychar, QChar(u' '));
    EXPECT_EQ(rp->polyg->schraffieren, 2);

    // A curve hatched with blanks.
    tbezier_mincad b;
    // Small and large values side by side: the second point is (0, -100000) and the first has y =
    // 0.00001.
    b.xy = {-1, 0, 1, 2, 1e-5, -1e5, 3, 4};
    b.mychar = u' ';
    b.bezschraffieren = 3;
    b.artstrichel = 6;
    tobjekt_mincad& bo = *l.get(l.addbezier(b));
    z = schreibe(bo);
    ASSERT_EQ(z.size(), 14);
    auto rb = lies(tcollecart::cl_bezier_, z.mid(1));
    EXPECT_EQ(rb->bezier->xy, b.xy);
    EXPECT_EQ(rb->bezier->mychar, QChar(u' '));
    EXPECT_EQ(rb->bezier->artstrichel, 6);

    // A text with leading blanks and a single character.
    for (const QString& s : {QStringLiteral("  eingerückt"), QStringLiteral("x")}) {
        ttexte_mincad t;
        t.s_s_t = s;
        t.x1 = -12345.6789;
        t.gross = 33;
        t.wink = -90;
        tobjekt_mincad& to = *l.get(l.addtext(t));
        z = schreibe(to);
        ASSERT_EQ(z.size(), 4);
        auto rt = lies(tcollecart::cl_text_, z.mid(1));
        // The two leading blanks are part of the text and must not be taken for padding.
        EXPECT_EQ(rt->texte->s_s_t, s);
        EXPECT_EQ(rt->texte->x1, -12345.6789);
        EXPECT_FLOAT_EQ(rt->texte->wink, -90);
    }
}

// Creation on release in the editor ------------------------------------------------

namespace
{

using fenstermaus::M;

/// The editor with one drawing unit per window pixel: pixel (px, py) is the
/// drawing point (px, 256 - py).
class ObjektDialogPruefungEditor : public fenstermaus::FensterMausTest
{
  protected:
    // Runs once the editor exists. The base class comes first, then the scale is set, and the two
    // checks stop the test if the scale is not the one the expected coordinates are worked out
    // for: pixel row 200 is y = 256 - 200 = 56.
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ASSERT_EQ(e->pixelzurealx(10), 10.0);
        ASSERT_EQ(e->pixelzurealy(200), 56.0);
    }
    // Draws with the command that is active at the moment: press, one move straight to the end
    // point, release. The object is created by the release.
    static void ziehen(int x1, int y1, int x2, int y2)
    {
        maus(M::LeftDown, x1, y1);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    }
    // Counts deleted objects too, since these stay in the list with geloescht set.
    qint32 anzahl() const { return e->CObjektliste.count(); }
    tmincad* e = nullptr;
};

} // namespace

TEST_F(ObjektDialogPruefungEditor, TinyAndReversedDragsMakeTheirShapes)
{
    // These settings decide whether new rectangles and circles are filled; with 2 and 4 they come
    // out as tuep_rechteckgefuellt and tuep_kreisgefuellt.
    e->aktrechtecktuep = 2;
    e->aktkreistuep = 4;
    // The numbers of the drag come back as drawing coordinates, so y counts upwards here and 30 to
    // 29 is a line downwards. A horizontal line keeps the y of the press (90 is ignored), a
    // vertical one the x. Shapes drawn backwards keep their order: (80, 40) to (30, 90) is not
    // sorted.
    const struct Fall {
        int befehl;
        int x1, y1, x2, y2;
        double ex1, ey1, ex2, ey2;
        qint32 tuep;
        const char* was;
    } faelle[] = {
        {110, 20, 20, 21, 20, 20, 20, 21, 20, tuep_linie, "a line one pixel long"},
        {110, 30, 30, 30, 29, 30, 30, 30, 29, tuep_linie, "a line one pixel down"},
        {111, 10, 40, 11, 90, 10, 40, 11, 40, tuep_linie, "a horizontal line one pixel wide"},
        {112, 10, 40, 60, 41, 10, 40, 10, 41, tuep_linie, "a vertical line one pixel high"},
        {117, 50, 50, 51, 49, 50, 50, 51, 49, tuep_rechteckgefuellt, "a filled rectangle of one pixel"},
        {117, 80, 40, 30, 90, 80, 40, 30, 90, tuep_rechteckgefuellt, "a rectangle drawn backwards"},
        {118, 100, 100, 100, 101, 100, 100, 100, 101, tuep_kreisgefuellt, "a filled circle of radius 1"},
        {118, 120, 120, 90, 80, 120, 120, 90, 80, tuep_kreisgefuellt, "a circle drawn down to the left"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        knopf(f.befehl);
        // The list counts from 0, so the number of objects before the drag is also the index of
        // the new one.
        const qint32 vorher = anzahl(), schritte = e->CUndoliste.count();
        ziehen(f.x1, f.y1, f.x2, f.y2);
        ASSERT_EQ(anzahl(), vorher + 1);
        const tlinie_mincad& l = *e->CObjektliste.get(vorher)->linie;
        EXPECT_EQ(l.x1, f.ex1);
        EXPECT_EQ(l.y1, f.ey1);
        EXPECT_EQ(l.x2, f.ex2);
        EXPECT_EQ(l.y2, f.ey2);
        EXPECT_EQ(l.tuep, f.tuep);
        // A drag is one undo step, however small the shape is.
        EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    }
}

TEST_F(ObjektDialogPruefungEditor, DoubleClickOnANewRectangleShowsItAndOkUntouchedRecordsNothing)
{
    knopf(117);
    ziehen(20, 50, 70, 90);
    ASSERT_EQ(anzahl(), 1);
    const QStringList vorher = werte(*e->CObjektliste.get(0));
    const qint32 schritte = e->CUndoliste.count();
    Protokoll p;
    QStringList felder;
    // The answer also copies out the four coordinate fields while the dialog is open, as they
    // cannot be read once it has closed.
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        felder = {feld(d, QStringLiteral("x1 [m] :")), feld(d, QStringLiteral("y1 [m] :")),
                  feld(d, QStringLiteral("x2 [m] :")), feld(d, QStringLiteral("y2 [m] :"))};
    });
    // Inside the rectangle (its border does not count as a hit).
    maus(M::LeftDown, 45, 70);
    // The rectangle command is still active, so this first click could start a new shape. Pressed
    // and released at the same point it must not create one; the count at the end checks this.
    maus(M::LeftUp, 45, 70);
    maus(M::LeftDoubleClick, 45, 70);
    maus(M::LeftUp, 45, 70);
    ASSERT_EQ(p.size(), 1u);
    // The drag from (20, 50) to (70, 90) gives height 40 and width 50.
    EXPECT_TRUE(p[0].titel.startsWith(QStringLiteral("Rechteck (H/B = 40.0000/50.0000) "))) << p[0].titel.toStdString();
    EXPECT_EQ(felder, (QStringList{"20.0000", "50.0000", "70.0000", "90.0000"}));
    EXPECT_EQ(werte(*e->CObjektliste.get(0)), vorher);
    // OK on an untouched dialog must not record an undo step, otherwise the next undo would appear
    // to do nothing.
    EXPECT_EQ(e->CUndoliste.count(), schritte);
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(ObjektDialogPruefungEditor, DialogChoicesReachTheEditorStandardAndTheLayer)
{
    // Full sequence of a double click: the first click arrives as a normal press and release, the
    // second as a double click and a release.
    auto doppelklick = [](int x, int y) {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    };
    // A filled rectangle of width 0.7 made the standard: the next
    // rectangle is drawn like it.
    knopf(117);
    ziehen(20, 50, 70, 90);
    ASSERT_EQ(anzahl(), 1);
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("&füllen")));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.7"));
        d.click(steuerung(d, QStringLiteral("als Sta&ndard setzen")));
    });
    doppelklick(45, 70);
    EXPECT_EQ(e->CObjektliste.get(0)->linie->tuep, tuep_rechteckgefuellt);
    // The standard reaches the editor in two places: the shape setting for new rectangles and the
    // width of the active pen. The next drag must use both.
    EXPECT_EQ(e->aktrechtecktuep, 2);
    EXPECT_FLOAT_EQ(e->stifte[size_t(e->aktstift)].penwidth, 0.7f);
    ziehen(100, 100, 140, 130);
    ASSERT_EQ(anzahl(), 2);
    EXPECT_EQ(e->CObjektliste.get(1)->linie->tuep, tuep_rechteckgefuellt);
    EXPECT_FLOAT_EQ(e->CObjektliste.get(1)->linie->penw, 0.7f);

    // A line given the standard pen, then moved to layer 3.
    e->stifte[size_t(e->aktstift)].r = 200;
    e->stifte[size_t(e->aktstift)].penwidth = 1.5f;
    const qint32 n = linie(10, 200, 200, 200);
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Stan&dard übernehmen")));
    });
    doppelklick(150, 200);
    EXPECT_FLOAT_EQ(objekt(n).linie->penw, 1.5f);
    EXPECT_EQ(objekt(n).linie->myrgb.r, 200);
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // Entry 7 is layer 3, with the same offset of 4 as in the polygon dialog test.
        d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 7);
    });
    doppelklick(150, 200);
    // The line is looked up by its y of 200 and not by n, so the check does not depend on where
    // the list keeps it after the move.
    qint32 aufdrei = 0;
    for (qint32 i = 0; i < anzahl(); ++i)
        if (e->CObjektliste.get(i)->linie && e->CObjektliste.get(i)->linie->y1 == 200)
            aufdrei = e->CObjektliste.get(i)->ebene;
    EXPECT_EQ(aufdrei, 3);
}

TEST_F(ObjektDialogPruefungEditor, DialogDeletesAndConvertsTheObjectUnderTheDoubleClick)
{
    auto doppelklick = [](int x, int y) {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    };
    // A filled rectangle retyped and turned into a polygon in one go.
    e->aktrechtecktuep = 2;
    knopf(117);
    ziehen(20, 50, 70, 90);
    ASSERT_EQ(anzahl(), 1);
    // A colour of its own, different from the pen, so that it can be followed into the fill of the
    // polygon.
    e->CObjektliste.get(0)->linie->myrgb = {10, 20, 30};
    antworten(nullptr, QStringLiteral("in &Polygon umwandeln"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x2 [m] :"), QStringLiteral("80"));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.5"));
    });
    doppelklick(45, 70);
    const tobjekt_mincad* poly = nullptr;
    // The rectangle stays in the list marked as deleted, so the count alone says nothing. Exactly
    // one object without the mark may remain.
    for (qint32 i = 0; i < anzahl(); ++i)
        if (!e->CObjektliste.get(i)->geloescht) {
            EXPECT_EQ(poly, nullptr) << "only the polygon is left";
            poly = e->CObjektliste.get(i);
        }
    ASSERT_TRUE(poly && poly->polyg);
    const tpolygon_mincad& p = *poly->polyg;
    ASSERT_EQ(p.pyg.getanz(), 4);
    // The corners start at (x1, y1) and go round by way of (x2, y1). x is 80 and not the 70 of the
    // drag, which shows that the typed value was taken before the conversion.
    const double erwartet[4][2] = {{20, 50}, {80, 50}, {80, 90}, {20, 90}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.pyg.getxwert(i + 1), erwartet[i][0]) << i + 1;
        EXPECT_EQ(p.pyg.getywert(i + 1), erwartet[i][1]) << i + 1;
    }
    EXPECT_EQ(p.fuellen, 5);
    // The colour of the filled rectangle becomes the fill colour, while the outline is black with
    // the typed width 0.5.
    EXPECT_EQ(p.fuellfarbe, (rcolor_ext{10, 20, 30}));
    EXPECT_EQ(std::vector<int>({p.myumrisstift.r, p.myumrisstift.g, p.myumrisstift.b}), std::vector<int>({0, 0, 0}));
    EXPECT_FLOAT_EQ(p.myumrisstift.penwidth, 0.5f);
    EXPECT_EQ(p.schraffieren, 0);

    // "&löschen" deletes the line under the double click; one undo brings it back.
    const qint32 n = linie(10, 200, 200, 200);
    antworten(nullptr, QStringLiteral("&löschen"), [](TemplateDialog& d) {
        // The typed 99 must be dropped by the deletion. Otherwise the undo would bring back a line
        // that starts at 99 and not at 10.
        eingeben(d, QStringLiteral("x1 [m] :"), QStringLiteral("99"));
    });
    doppelklick(150, 200);
    EXPECT_TRUE(objekt(n).geloescht);
    EXPECT_FALSE(e->objektesave);
    // Command 108 takes back the deletion in one step.
    knopf(108);
    EXPECT_FALSE(objekt(n).geloescht);
    EXPECT_EQ(objekt(n).linie->x1, 10);
}

TEST_F(ObjektDialogPruefungTextform, CharactersOfTheCodePageComeBackInTextsAndHatchings)
{
    TObjektliste l;
    tpolygon_mincad p;
    p.pyg.add(0, 0);
    p.pyg.add(1, 0);
    p.pyg.add(0, 1);
    // µ lies above ASCII, where a wrong character set would give another character or two bytes.
    p.mychar = QChar(0xb5); // µ
    p.schraffieren = 3;
    auto rp = lies(tcollecart::cl_poly_, schreibe(*l.get(l.addpolygon(p))).mid(1));
    EXPECT_EQ(rp->polyg->mychar, QChar(0xb5));
    EXPECT_EQ(rp->polyg->schraffieren, 3);

    ttexte_mincad t;
    // The dash is not in Latin-1 but is in the Windows code page 1252, so this text tells the two
    // apart. The other special characters are in both.
    t.s_s_t = QStringLiteral("Äöü ß µ 5° m² – Ende");
    const QStringList z = schreibe(*l.get(l.addtext(t)));
    ASSERT_EQ(z.size(), 4);
    // Reading starts after the head line, and the text has to come back character for character.
    EXPECT_EQ(lies(tcollecart::cl_text_, z.mid(1))->texte->s_s_t, t.s_s_t);
}
