// The property dialogs of polygons and Bezier curves control by control:
// which hatching, fill and outline fields each choice enables, at opening
// and click by click; what the fields show when the dialog opens, again
// after OK, and unchanged after Cancel or Escape; the colour buttons; the
// dialog on the user's path through the editor as one undo step that the
// document keeps; and the polygon a curve is drawn as.
#include "cad/bezier.h"
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <vector>

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

/// The fields of the hatching block, found by their labels (the first of
/// each label: the hatching block comes before the outline block).
struct Schraffurfelder {
    // These are control ids of the open dialog, not values. The zeros are placeholders that the
    // constructor replaces, so an instance belongs to the dialog it was built from.
    int art = 0, farbe = 0, neigung = 0, abstand = 0, buchstabe = 0, symbol = 0, breite = 0, groesse = 0,
        strich = 0, laenge = 0;

    // Must run while the dialog is open, since the ids are looked up in it. Lists are found by the
    // text of one of their entries, the colour button by its own caption, and input fields through
    // the label in front of them.
    explicit Schraffurfelder(TemplateDialog& d)
    {
        art = auswahl(d, QStringLiteral("ohne Schraffur"));
        farbe = steuerung(d, QStringLiteral("S&tiftfarbe"));
        // The label itself is the control found; the input field has the next id, hence the + 1
        // here and for the other labelled fields.
        neigung = steuerung(d, QStringLiteral("Neigung [°]:")) + 1;
        abstand = steuerung(d, QStringLiteral("Abstand [mm]:")) + 1;
        buchstabe = steuerung(d, QStringLiteral("Buchstabe:")) + 1;
        symbol = auswahl(d, QStringLiteral("Kreuz"));
        breite = steuerung(d, QStringLiteral("Stiftbreite [mm]:")) + 1;
        groesse = steuerung(d, QStringLiteral("Größe [mm]:")) + 1;
        strich = auswahl(d, QStringLiteral("durchgezogen"));
        laenge = steuerung(d, QStringLiteral("Länge [mm]:")) + 1;
    }
};

/// Which hatching fields are enabled, in the order of Schraffurfelder.
using Freigaben = std::array<bool, 9>;

Freigaben freigaben(TemplateDialog& d, const Schraffurfelder& f)
{
    // The kind list `art` is left out, so ten ids give nine flags. The order has to match that of
    // `beimoeffnen`, `beiwahl` and the names in `zeigen`, because the arrays are compared position
    // by position.
    return {d.isEnabled(f.farbe),  d.isEnabled(f.neigung), d.isEnabled(f.abstand),
            d.isEnabled(f.buchstabe), d.isEnabled(f.symbol), d.isEnabled(f.breite),
            d.isEnabled(f.groesse), d.isEnabled(f.strich),  d.isEnabled(f.laenge)};
}

std::string zeigen(const Freigaben& f)
{
    // The names stand in the order of `Freigaben`. A name moved here would make a failure message
    // blame the wrong field without changing the result of the comparison.
    static const char* namen[] = {"Stiftfarbe", "Neigung", "Abstand", "Buchstabe", "Symbol",
                                  "Stiftbreite", "Groesse", "Strichart", "Laenge"};
    // Comparing this text instead of the arrays lets a failed EXPECT_EQ name the field that
    // differs, for example "Symbol=aus" against "Symbol=an".
    std::string s;
    for (size_t i = 0; i < f.size(); ++i)
        s += std::string(namen[i]) + (f[i] ? "=an " : "=aus ");
    return s;
}

/// The hatching fields enabled when the dialog opens with hatching kind k
/// at layer version v.
Freigaben beimoeffnen(int k, int v)
{
    // Example: kind 4 at version 3 enables colour, angle, spacing, symbol, width and size, but not
    // letter, line kind and length. At version 1 the same kind leaves the width disabled as well.
    // Kind 6 keeps the angle but drops the spacing, as k <= 5 no longer holds.
    return {k >= 1,
            k >= 1 && k <= 6,
            k >= 1 && k <= 5,
            k >= 2 && k <= 3,
            k >= 4,
            v > 1 ? (k == 1 || (k >= 4 && k <= 6)) : k == 1,
            k >= 2,
            k == 1,
            k == 1};
}

/// The hatching fields enabled while list entry e (1-based) is chosen.
Freigaben beiwahl(int e, int v)
{
    // Entry e stands for kind e - 1. This table is separate from `beimoeffnen` because the two
    // differ for the letter kinds at versions above 1: kind 2 opens with the pen width disabled,
    // while choosing its entry 3 by click enables it.
    const bool neu = v > 1;
    return {e >= 2 && e <= (neu ? 7 : 6),
            e >= 2 && e <= 7,
            e >= 2 && e <= 6,
            e >= 3 && e <= 4,
            e >= 5 && e <= (neu ? 7 : 6),
            neu ? (e >= 2 && e <= 7) : e == 2,
            e >= 3 && e <= (neu ? 7 : 6),
            e == 2,
            e == 2};
}

/// Answers the next colour dialog: checks that its caption ends with
/// `name` and that it starts at `start`, then chooses `rgb` (or cancels).
void farbe(const QString& name, quint32 start, quint32 rgb, bool ok = true)
{
    // The responder runs later, when the colour dialog is asked for, so it captures by value;
    // references to the parameters would be dangling by then. Calls must be queued in the order in
    // which the dialogs will appear.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_TRUE(q.caption.endsWith(name)) << q.caption.toStdString() << " for " << name.toStdString();
        // The start colour shows that the button handed over the colour of the right record field,
        // before the answer overwrites it.
        EXPECT_EQ(q.rgb, start) << name.toStdString();
        // The new colour is written even when the dialog is then cancelled, so a caller that
        // ignored the result 0 and took the colour anyway would be noticed.
        q.rgb = rgb;
        return ok ? 1 : 0;
    });
}

// Packs the channels as 0xRRGGBB, the layout in which `farbe` compares and sets colours: r = 1, g
// = 2, b = 3 gives 0x010203.
quint32 rgbvon(const rcolor_ext& c) { return (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b; }
quint32 rgbvon(const rstifttype_ext& s) { return (quint32(s.r) << 16) | (quint32(s.g) << 8) | s.b; }

// Opens the property dialogs directly on objects of a list of its own, without an editor window.
// Tests queue their answers with `imdialog` first and then call `oeffnen`, which runs the dialog
// and uses them up.
class PolyDlgPruefDialog : public DialogTest
{
  protected:
    void TearDown() override
    {
        testsymbole();
        DialogTest::TearDown();
    }
    tobjekt_mincad& quadrat()
    {
        // Adds a new 10 by 10 square to `liste` on each call and returns the object in the list,
        // so what the dialog writes can be read back through the returned reference.
        tpolygon_mincad p;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
            p.pyg.add(x, y);
        return *liste.get(liste.addpolygon(p));
    }
    tobjekt_mincad& kurve()
    {
        tbezier_mincad b;
        // The four x values come first, then the four y values: the points are (0,0), (5,10),
        // (15,10) and (20,0).
        b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
        return *liste.get(liste.addbezier(b));
    }
    bool oeffnen(tobjekt_mincad& o)
    {
        // The further outputs of `edit` are dropped here. What counts is its result, which the
        // tests expect to be true after OK and false after Cancel or Escape. An answer has to be
        // queued before this call.
        Ausgaben a;
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), 1, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, 6);
    }
    static QString titel(const tobjekt_mincad& o)
    {
        // An object carries either a polygon or a curve; a null `polyg` marks the curve. The text
        // has to match the caption of the dialog that `imdialog` waits for.
        return o.polyg ? QStringLiteral("Polygon") : QStringLiteral("Bezierspline");
    }
    static void setzeart(tobjekt_mincad& o, int k)
    {
        // Writes the kind straight into the record, past the dialog, so that a test can choose the
        // state the dialog opens in.
        if (o.polyg)
            o.polyg->schraffieren = quint8(k);
        else
            o.bezier->bezschraffieren = quint8(k);
    }
    static int artvon(const tobjekt_mincad& o) { return o.polyg ? o.polyg->schraffieren : o.bezier->bezschraffieren; }

    // Holds the objects that `quadrat` and `kurve` hand out by reference, so it has to live as
    // long as the test uses them.
    TObjektliste liste;
};

} // namespace

TEST_F(PolyDlgPruefDialog, HatchingFieldsEnabledAtOpeningFollowTheKindAndTheLayerVersion)
{
    for (bool istpolygon : {true, false}) {
        // The values lie on both sides of the v > 1 test in the expectation tables.
        for (int v : {3, 1}) {
            mincadversion = v;
            // Below version 2 the list has no "Symbole (füllen)", so kind 6 would have no entry to
            // select and the loop stops at 5.
            for (int k = 0; k <= (v > 1 ? 6 : 5); ++k) {
                SCOPED_TRACE(std::string(istpolygon ? "polygon" : "curve") + " v " + std::to_string(v) + " kind " +
                             std::to_string(k));
                tobjekt_mincad& o = istpolygon ? quadrat() : kurve();
                setzeart(o, k);
                // Taken after the kind is set, so the comparison at the end sees changes made by
                // the dialog and not those of the setup.
                const QStringList vorher = werte(o);
                // This queues the answer and does not open anything yet. The callback runs inside
                // `oeffnen` below, while the locals it captures by reference are still alive;
                // afterwards the named button is pressed.
                imdialog(titel(o), [&](TemplateDialog& d) {
                    Schraffurfelder f(d);
                    const QStringList soll =
                        v > 1 ? QStringList{"ohne Schraffur", "Striche", "Buchstaben", "Buchstaben (zufällig)",
                                            "Symbole", "Symbole (zufällig)", "Symbole (füllen)"}
                              : QStringList{"ohne Schraffur", "Striche", "Buchstaben", "Buchstaben (zufällig)",
                                            "Symbole", "Symbole (zufällig)"};
                    QStringList ist;
                    // The whole list is compared, not just its length, because the entry's
                    // position is the kind number stored in the record.
                    for (int i = 0; i < d.itemCount(f.art); ++i)
                        ist << d.itemText(f.art, i);
                    EXPECT_EQ(ist, soll);
                    EXPECT_EQ(d.currentIndex(f.art), k);
                    EXPECT_EQ(zeigen(freigaben(d, f)), zeigen(beimoeffnen(k, v)));
                }, QStringLiteral("&Abbruch"));
                // Opening and cancelling must leave the record as it was, even though the dialog
                // has filled and enabled its fields from it.
                EXPECT_FALSE(oeffnen(o));
                EXPECT_EQ(werte(o), vorher);
            }
        }
    }
}

TEST_F(PolyDlgPruefDialog, HatchingFieldsFollowTheKindListClickByClick)
{
    for (bool istpolygon : {true, false}) {
        for (int v : {3, 1}) {
            mincadversion = v;
            // Seven entries with "Symbole (füllen)", six without it.
            const int n = v > 1 ? 7 : 6;
            SCOPED_TRACE(std::string(istpolygon ? "polygon" : "curve") + " v " + std::to_string(v));
            tobjekt_mincad& o = istpolygon ? quadrat() : kurve();
            // Starting from "ohne Schraffur" means that the fields have to be enabled by the
            // choices themselves, not by the state at opening.
            setzeart(o, 0);
            const QStringList vorher = werte(o);
            imdialog(titel(o), [&](TemplateDialog& d) {
                Schraffurfelder f(d);
                // Up the list, then down again: each choice sets every field.
                std::vector<int> folge;
                // With n = 7 the sequence is 1 to 7, then 6 down to 1, then the seven jumps below:
                // 20 choices. With n = 6 it is 6 + 5 + 6 = 17.
                for (int e = 1; e <= n; ++e)
                    folge.push_back(e);
                for (int e = n - 1; e >= 1; --e)
                    folge.push_back(e);
                // Jumps between entries that are not neighbours catch a field that is merely left
                // over from the previous choice. Entry 7 is skipped when the list has six entries.
                for (int e : {5, 2, 7, 3, 1, 6, 4})
                    if (e <= n)
                        folge.push_back(e);
                for (int e : folge) {
                    SCOPED_TRACE("entry " + std::to_string(e));
                    // Entries count from 1 in `beiwahl` but from 0 in the dialog. A failed ASSERT
                    // leaves this callback, not the whole test.
                    ASSERT_TRUE(d.selectItem(f.art, e - 1));
                    EXPECT_EQ(zeigen(freigaben(d, f)), zeigen(beiwahl(e, v)));
                }
            }, QStringLiteral("&Abbruch"));
            EXPECT_FALSE(oeffnen(o));
            EXPECT_EQ(werte(o), vorher);
        }
    }
}

TEST_F(PolyDlgPruefDialog, PolygonFieldsShowTheRecordAndFillAndOutlineFollowTheirBoxes)
{
    tobjekt_mincad& o = quadrat();
    tpolygon_mincad& p = *o.polyg;
    p.schraffieren = 1;
    // Read in order: line kind 2, angle 45, dash length 1.5, spacing 2.5. The checks below find
    // each of them in its own field, so the values differ on purpose.
    p.schraffstrichelung = {2, 45, 1.5f, 2.5, 0};
    p.myschraffstift.penwidth = 0.3f;
    p.rmag = 2.5f;
    p.mychar = u'x';
    p.symbolnr = 7; // beyond the two symbols: the last is shown
    // In these records 5 stands for a ticked box and 6 for an unticked one; the same holds for
    // `mitumriss` and `schliessen`.
    p.fuellen = 5;
    p.mitumriss = 5;
    p.myumrisstift.penwidth = 0.7f;
    p.schliessen = 6;
    // The line kind is the list position counted from 0, so 3 is "punktiert".
    p.rahmartst = 3;
    p.rahmlstrich = 2.5f;
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        Schraffurfelder f(d);
        EXPECT_EQ(d.currentIndex(f.art), 1);
        EXPECT_EQ(rein(d.text(f.neigung)), QStringLiteral("45"));
        EXPECT_EQ(rein(d.text(f.abstand)), QStringLiteral("2.5"));
        EXPECT_EQ(rein(d.text(f.buchstabe)), QStringLiteral("x"));
        EXPECT_EQ(d.itemCount(f.symbol), 2);
        EXPECT_EQ(d.itemText(f.symbol, 1), QStringLiteral("Strich"));
        // `symbolnr` counts from 1 and the list from 0. Number 7 has no entry, so position 1, the
        // last, is shown; the comparison after Cancel makes sure that the record still says 7.
        EXPECT_EQ(d.currentIndex(f.symbol), 1);
        EXPECT_EQ(d.toolTip(f.symbol), QStringLiteral("Symbole"));
        EXPECT_EQ(rein(d.text(f.breite)), QStringLiteral("0.3"));
        // The polygon dialog shows the size with two decimals, the curve dialog with one, so the
        // same 2.5 is expected as "2.5" there.
        EXPECT_EQ(rein(d.text(f.groesse)), QStringLiteral("2.50"));
        const QStringList striche = {"durchgezogen", "gestrichelt", "strichpunktiert", "punktiert"};
        // The hatching and outline blocks both have such a list; the argument 2 picks the second
        // one in the dialog, which is the outline's.
        for (int liste : {f.strich, auswahl(d, QStringLiteral("durchgezogen"), 2)}) {
            QStringList ist;
            for (int i = 0; i < d.itemCount(liste); ++i)
                ist << d.itemText(liste, i);
            EXPECT_EQ(ist, striche);
        }
        EXPECT_EQ(d.currentIndex(f.strich), 2);
        EXPECT_EQ(rein(d.text(f.laenge)), QStringLiteral("1.5"));

        // Fill: the colour button follows the box both ways.
        const int fuellen = steuerung(d, QStringLiteral("Polygon &füllen"));
        const int fuellfarbe = steuerung(d, QStringLiteral("Fü&llfarbe"));
        EXPECT_TRUE(d.isChecked(fuellen));
        EXPECT_TRUE(d.isEnabled(fuellfarbe));
        // Two clicks bring the box back to ticked, so both directions are seen.
        d.click(fuellen);
        EXPECT_FALSE(d.isEnabled(fuellfarbe));
        d.click(fuellen);
        EXPECT_TRUE(d.isEnabled(fuellfarbe));

        // Outline: six controls follow "Polygon &umrahmen".
        const int umrahmen = steuerung(d, QStringLiteral("Polygon &umrahmen"));
        // The outline repeats captions of the hatching block. Without the 2 these lookups would
        // return the hatching controls, whose enabling follows different rules.
        const int farbe = steuerung(d, QStringLiteral("S&tiftfarbe"), 2);
        const int breite = steuerung(d, QStringLiteral("Stiftbreite [mm]:"), 2) + 1;
        const int schliessen = steuerung(d, QStringLiteral("schl&iessen"));
        const int strich = auswahl(d, QStringLiteral("durchgezogen"), 2);
        const int laenge = steuerung(d, QStringLiteral("Länge [mm]:"), 2) + 1;
        EXPECT_TRUE(d.isChecked(umrahmen));
        EXPECT_EQ(rein(d.text(breite)), QStringLiteral("0.7"));
        EXPECT_FALSE(d.isChecked(schliessen));
        EXPECT_EQ(d.currentIndex(strich), 3);
        EXPECT_EQ(rein(d.text(laenge)), QStringLiteral("2.5"));
        // The first round clicks nothing, as the box is already ticked; it checks the state at
        // opening. The next two rounds untick and tick it.
        for (bool an : {true, false, true}) {
            if (d.isChecked(umrahmen) != an)
                d.click(umrahmen);
            for (int id : {farbe, breite, schliessen, strich, laenge})
                EXPECT_EQ(d.isEnabled(id), an) << "control " << id << (an ? " ticked" : " unticked");
        }
        // The hatching block does not follow the outline box.
        d.click(umrahmen);
        // The outline box is unticked at this point. Hatching kind 1 enables its colour and width,
        // and these must stay enabled although the controls of the same name in the outline block
        // are now off.
        EXPECT_TRUE(d.isEnabled(f.farbe));
        EXPECT_TRUE(d.isEnabled(f.breite));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);

    // Opened with the outline and the fill off: their fields are disabled
    // from the start.
    p.mitumriss = 6;
    // The earlier Cancel left the record alone, so the same object can be opened again with just
    // these two flags changed.
    p.fuellen = 6;
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Fü&llfarbe"))));
        for (int id : {steuerung(d, QStringLiteral("S&tiftfarbe"), 2),
                       steuerung(d, QStringLiteral("Stiftbreite [mm]:"), 2) + 1,
                       steuerung(d, QStringLiteral("schl&iessen")), auswahl(d, QStringLiteral("durchgezogen"), 2),
                       steuerung(d, QStringLiteral("Länge [mm]:"), 2) + 1})
            EXPECT_FALSE(d.isEnabled(id)) << "control " << id;
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
}

TEST_F(PolyDlgPruefDialog, CurveFieldsShowTheRecordAndFillAndOutlineFollowTheirBoxes)
{
    tobjekt_mincad& o = kurve();
    tbezier_mincad& b = *o.bezier;
    // A plain curve of collinear points: no area, its polygon runs from
    // B(0.1) = 3 to 30 (and back when closed).
    b.xy = {0, 10, 20, 30, 0, 0, 0, 0};
    // Form 2 is the plain cubic, which is drawn from t = 1/n on. With 10 points that is t = 0.1,
    // which is why the polygon starts at 3 and not at 0.
    b.bezarty = 2;
    b.anzahlpunkte = 10;
    b.schliessen = 6;
    b.fuellen = 6;
    // Kind 4, "Symbole", is used because it shows the symbol list in use while line kind and
    // length are disabled.
    b.bezschraffieren = 4;
    b.symbolnr = 1;
    b.rmag = 2.5f;
    b.schraffstrichelung = {1, 30, 0.5f, 3.5, 0};
    b.myschraffstift.penwidth = 0.4f;
    b.mitumriss = 6;
    b.myumrisstift.penwidth = 0.5f;
    // The curve's outline list has three arrow entries after the four line kinds; 5 is "Pfeil
    // (Ende)".
    b.artstrichel = 5;
    b.strichellaenge = 3.5f;
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        // The first control of the dialog is the line with area and length. The open polygon runs
        // from x = 3 to x = 30, so U = 27.
        EXPECT_EQ(rein(d.text(d.ids()[0])), QStringLiteral("A = 0.0000  /    U = 27.0000"));
        const int form = auswahl(d, QStringLiteral("streng"));
        EXPECT_EQ(d.itemCount(form), 3);
        EXPECT_EQ(d.itemText(form, 1), QStringLiteral("locker"));
        EXPECT_EQ(d.itemText(form, 2), QStringLiteral("sehr locker"));
        // The form, too, is stored as the list position from 0.
        EXPECT_EQ(d.currentIndex(form), 2);
        EXPECT_EQ(feld(d, QStringLiteral("Anzahl Aufpunkte:")), QStringLiteral("10"));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("s&chließen"))));

        Schraffurfelder f(d);
        EXPECT_EQ(d.currentIndex(f.art), 4);
        // Symbol number 1 is list position 0.
        EXPECT_EQ(d.currentIndex(f.symbol), 0);
        EXPECT_EQ(rein(d.text(f.neigung)), QStringLiteral("30"));
        EXPECT_EQ(rein(d.text(f.abstand)), QStringLiteral("3.5"));
        EXPECT_EQ(rein(d.text(f.groesse)), QStringLiteral("2.5"));
        EXPECT_EQ(rein(d.text(f.breite)), QStringLiteral("0.4"));
        // Line kind and length show the record's values even though kind 4 leaves both fields
        // disabled.
        EXPECT_EQ(d.currentIndex(f.strich), 1);
        EXPECT_EQ(rein(d.text(f.laenge)), QStringLiteral("0.5"));

        const int fuellen = steuerung(d, QStringLiteral("&füllen"));
        const int fuellfarbe = steuerung(d, QStringLiteral("Fü&llfarbe"));
        // Here the box starts unticked, the opposite of the polygon's, so the first click enables
        // the colour button.
        EXPECT_FALSE(d.isChecked(fuellen));
        EXPECT_FALSE(d.isEnabled(fuellfarbe));
        d.click(fuellen);
        EXPECT_TRUE(d.isEnabled(fuellfarbe));
        d.click(fuellen);
        EXPECT_FALSE(d.isEnabled(fuellfarbe));

        const int umrahmen = steuerung(d, QStringLiteral("Spline &umrahmen"));
        const int farbe = steuerung(d, QStringLiteral("S&tiftfarbe"), 2);
        const int breite = steuerung(d, QStringLiteral("Stiftbreite [mm]:"), 2) + 1;
        const int art = auswahl(d, QStringLiteral("durchgezogen"), 2);
        const int laenge = steuerung(d, QStringLiteral("Länge [mm]:"), 2) + 1;
        QStringList ist;
        for (int i = 0; i < d.itemCount(art); ++i)
            ist << d.itemText(art, i);
        // The first four entries are those of the polygon's outline; the arrows have to follow
        // them, since the position is what the record stores.
        EXPECT_EQ(ist, (QStringList{"durchgezogen", "gestrichelt", "strichpunktiert", "punktiert", "Pfeil (Anfang)",
                                    "Pfeil (Ende)", "zwei Pfeile"}));
        EXPECT_EQ(d.currentIndex(art), 5);
        EXPECT_EQ(rein(d.text(breite)), QStringLiteral("0.5"));
        EXPECT_EQ(rein(d.text(laenge)), QStringLiteral("3.5"));
        EXPECT_FALSE(d.isChecked(umrahmen));
        // Starts with false, which matches the record, so the first round again checks the opening
        // state without a click.
        for (bool an : {false, true, false, true}) {
            if (d.isChecked(umrahmen) != an)
                d.click(umrahmen);
            for (int id : {farbe, breite, art, laenge})
                EXPECT_EQ(d.isEnabled(id), an) << "control " << id << (an ? " ticked" : " unticked");
        }
        // The curve's own fields follow neither box.
        EXPECT_TRUE(d.isEnabled(form));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Anzahl Aufpunkte:")) + 1));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("s&chließen"))));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);

    // Closed, the measures count the closing side.
    b.schliessen = 5;
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        // The closing side runs back from 30 to 3 and adds another 27, giving 54; the area of
        // collinear points stays 0.
        EXPECT_EQ(rein(d.text(d.ids()[0])), QStringLiteral("A = 0.0000  /    U = 54.0000"));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("s&chließen"))));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
}

TEST_F(PolyDlgPruefDialog, PolygonShowsItsNewValuesAfterOkAndItsOldOnesAfterCancelAndEscape)
{
    tobjekt_mincad& o = quadrat();
    tpolygon_mincad& p = *o.polyg;
    // The starting values are chosen so that the inputs below change them: the boxes for fill and
    // closing are flipped by one click each.
    p.schraffieren = 0;
    p.fuellen = 6;
    p.mitumriss = 5;
    p.schliessen = 5;
    p.myumrisstift.penwidth = 0.2f;
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        Schraffurfelder f(d);
        // The kind is chosen before the typing because it enables the letter, angle, spacing and
        // size fields.
        d.selectItem(f.art, 2);
        // The blank in front is typed on purpose: the record is expected to take the k and not the
        // space.
        d.typeText(f.buchstabe, QStringLiteral(" k"));
        d.typeText(f.neigung, QStringLiteral("-30"));
        d.typeText(f.abstand, QStringLiteral("3.5"));
        d.typeText(f.groesse, QStringLiteral("4"));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        // The 2 addresses the outline's width. Without it the text would go to the hatching width
        // of the same label.
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("1.5"), 2);
        d.click(steuerung(d, QStringLiteral("schl&iessen")));
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 1);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("2"), 2);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(p.schraffieren, 2);
    EXPECT_EQ(p.mychar, u'k');
    EXPECT_EQ(p.schraffstrichelung.neig, -30);
    EXPECT_DOUBLE_EQ(p.schraffstrichelung.abstd, 3.5);
    EXPECT_FLOAT_EQ(p.rmag, 4);
    EXPECT_EQ(p.fuellen, 5);
    EXPECT_FLOAT_EQ(p.myumrisstift.penwidth, 1.5f);
    EXPECT_EQ(p.schliessen, 6);
    EXPECT_EQ(p.rahmartst, 1);
    EXPECT_FLOAT_EQ(p.rahmlstrich, 2);
    // The reference for the rest of the test: the later rounds must end exactly here.
    const QStringList nachok = werte(o);

    // Shared by the three openings that follow. It is kept apart from the changes so that the last
    // opening can check the fields without touching them.
    auto zeigtneu = [](TemplateDialog& d) {
        Schraffurfelder f(d);
        EXPECT_EQ(d.currentIndex(f.art), 2);
        EXPECT_EQ(rein(d.text(f.buchstabe)), QStringLiteral("k"));
        EXPECT_EQ(rein(d.text(f.neigung)), QStringLiteral("-30"));
        EXPECT_EQ(rein(d.text(f.abstand)), QStringLiteral("3.5"));
        EXPECT_EQ(rein(d.text(f.groesse)), QStringLiteral("4.00"));
        EXPECT_TRUE(d.isEnabled(f.buchstabe));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Polygon &füllen"))));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Fü&llfarbe"))));
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:"), 2), QStringLiteral("1.5"));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("schl&iessen"))));
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("durchgezogen"), 2)), 1);
        EXPECT_EQ(feld(d, QStringLiteral("Länge [mm]:"), 2), QStringLiteral("2.0"));
    };
    auto aendern = [](TemplateDialog& d) {
        Schraffurfelder f(d);
        // Each input differs from the values of the last OK, and the two box clicks flip them, so
        // a value taken by mistake would show up in the comparison.
        d.selectItem(f.art, 1);
        d.typeText(f.neigung, QStringLiteral("10"));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        d.click(steuerung(d, QStringLiteral("schl&iessen")));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("9"), 2);
    };
    // Cancel, then Escape, after changing: nothing is taken, and the next
    // opening shows the values of the last OK.
    imdialog(QStringLiteral("Polygon"), [&](TemplateDialog& d) {
        // The check has to come before the changes, since it reads the same fields.
        zeigtneu(d);
        aendern(d);
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    imdialog(QStringLiteral("Polygon"), [&](TemplateDialog& d) {
        zeigtneu(d);
        aendern(d);
        // Escape closes the dialog here in the callback, so the button text passed to `imdialog`
        // is empty and no further button is pressed.
        d.pressEscape();
    }, QString());
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    // OK without any input must write back what was there, which shows that displaying the values
    // and reading them in again loses nothing.
    imdialog(QStringLiteral("Polygon"), zeigtneu, QStringLiteral("&OK"));
    EXPECT_TRUE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
}

TEST_F(PolyDlgPruefDialog, CurveShowsItsNewValuesAfterOkAndItsOldOnesAfterCancelAndEscape)
{
    tobjekt_mincad& o = kurve();
    tbezier_mincad& b = *o.bezier;
    // As with the polygon, each starting value differs from the one entered below, so an input
    // that is not taken fails its check.
    b.bezarty = 0;
    b.anzahlpunkte = 25;
    b.schliessen = 6;
    b.fuellen = 6;
    b.bezschraffieren = 0;
    b.mitumriss = 5;
    b.artstrichel = 0;
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("streng")), 1);
        eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QStringLiteral("33"));
        d.click(steuerung(d, QStringLiteral("s&chließen")));
        d.click(steuerung(d, QStringLiteral("&füllen")));
        Schraffurfelder f(d);
        // Kind 5, "Symbole (zufällig)", enables the symbol, size, spacing, width and angle fields
        // that are filled next.
        d.selectItem(f.art, 5);
        d.selectItem(f.symbol, 1);
        d.typeText(f.groesse, QStringLiteral("3"));
        d.typeText(f.abstand, QStringLiteral("7.5"));
        d.typeText(f.breite, QStringLiteral("0.6"));
        d.typeText(f.neigung, QStringLiteral("15"));
        // Position 6 is "zwei Pfeile", an entry that the polygon's outline list does not have.
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 6);
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.8"), 2);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("4"), 2);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(b.bezarty, 1);
    EXPECT_EQ(b.anzahlpunkte, 33);
    EXPECT_EQ(b.schliessen, 5);
    EXPECT_EQ(b.fuellen, 5);
    EXPECT_EQ(b.bezschraffieren, 5);
    // Position 1 in the list was chosen, and the record counts symbols from 1.
    EXPECT_EQ(b.symbolnr, 2);
    EXPECT_FLOAT_EQ(b.rmag, 3);
    EXPECT_DOUBLE_EQ(b.schraffstrichelung.abstd, 7.5);
    EXPECT_FLOAT_EQ(b.myschraffstift.penwidth, 0.6f);
    EXPECT_EQ(b.schraffstrichelung.neig, 15);
    EXPECT_EQ(b.artstrichel, 6);
    EXPECT_FLOAT_EQ(b.myumrisstift.penwidth, 0.8f);
    EXPECT_FLOAT_EQ(b.strichellaenge, 4);
    const QStringList nachok = werte(o);

    auto zeigtneu = [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("streng"))), 1);
        EXPECT_EQ(feld(d, QStringLiteral("Anzahl Aufpunkte:")), QStringLiteral("33"));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("s&chließen"))));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("&füllen"))));
        Schraffurfelder f(d);
        EXPECT_EQ(d.currentIndex(f.art), 5);
        EXPECT_EQ(d.currentIndex(f.symbol), 1);
        // One decimal here, unlike the polygon dialog, which would show "3.00".
        EXPECT_EQ(rein(d.text(f.groesse)), QStringLiteral("3.0"));
        EXPECT_EQ(rein(d.text(f.abstand)), QStringLiteral("7.5"));
        EXPECT_EQ(rein(d.text(f.breite)), QStringLiteral("0.6"));
        EXPECT_EQ(rein(d.text(f.neigung)), QStringLiteral("15"));
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("durchgezogen"), 2)), 6);
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:"), 2), QStringLiteral("0.8"));
        EXPECT_EQ(feld(d, QStringLiteral("Länge [mm]:"), 2), QStringLiteral("4.0"));
    };
    auto aendern = [](TemplateDialog& d) {
        // Position 2 against the 1 taken before; the two box clicks below likewise turn fill and
        // outline to the opposite of the record.
        d.selectItem(auswahl(d, QStringLiteral("streng")), 2);
        eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QStringLiteral("100"));
        d.click(steuerung(d, QStringLiteral("&füllen")));
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 0);
        d.click(steuerung(d, QStringLiteral("Spline &umrahmen")));
    };
    imdialog(QStringLiteral("Bezierspline"), [&](TemplateDialog& d) {
        zeigtneu(d);
        aendern(d);
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    imdialog(QStringLiteral("Bezierspline"), [&](TemplateDialog& d) {
        zeigtneu(d);
        aendern(d);
        d.pressEscape();
    }, QString());
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
    // Running the check alone and pressing OK tests both that Escape left the record unchanged and
    // that an untouched dialog writes the same values back.
    imdialog(QStringLiteral("Bezierspline"), zeigtneu, QStringLiteral("&OK"));
    EXPECT_TRUE(oeffnen(o));
    EXPECT_EQ(werte(o), nachok);
}

TEST_F(PolyDlgPruefDialog, ColourButtonsStartAtTheRecordsColoursAndCancelTakesThemBack)
{
    // Polygon and curve run through the same steps; they differ in the record type and in the
    // caption of the fill colour dialog.
    struct Fall {
        bool istpolygon;
        const char* fuellname;
    };
    for (const Fall& fall : {Fall{true, "Polygonfüllung"}, Fall{false, "Splinefüllung"}}) {
        SCOPED_TRACE(fall.fuellname);
        tobjekt_mincad& o = fall.istpolygon ? quadrat() : kurve();
        // Pointers into the record let the checks below read the colours the dialog wrote, without
        // distinguishing polygon and curve again.
        rcolor_ext* fuellfarbe = fall.istpolygon ? &o.polyg->fuellfarbe : &o.bezier->fuellfarbe;
        rstifttype_ext* schraff = fall.istpolygon ? &o.polyg->myschraffstift : &o.bezier->myschraffstift;
        rstifttype_ext* umriss = fall.istpolygon ? &o.polyg->myumrisstift : &o.bezier->myumrisstift;
        *fuellfarbe = {1, 2, 3};
        // The nine channels get nine different values, so swapped channels or a button wired to
        // the wrong colour cannot pass unnoticed.
        schraff->r = 4, schraff->g = 5, schraff->b = 6;
        umriss->r = 7, umriss->g = 8, umriss->b = 9;
        if (fall.istpolygon) {
            // Fill, hatching and outline are all switched on, because the colour buttons are
            // disabled otherwise.
            o.polyg->fuellen = 5, o.polyg->schraffieren = 1, o.polyg->mitumriss = 5;
        } else {
            o.bezier->fuellen = 5, o.bezier->bezschraffieren = 1, o.bezier->mitumriss = 5;
        }
        const QStringList vorher = werte(o);
        const QString t = titel(o);

        // Each button, then Cancel of the property dialog: all three back.
        imdialog(t, {}, QStringLiteral("Fü&llfarbe"));
        farbe(QString::fromUtf8(fall.fuellname), 0x010203, 0xA0B0C0);
        imdialog(t, {}, QStringLiteral("S&tiftfarbe"));
        farbe(QStringLiteral("Schraffur"), 0x040506, 0xD0E0F0);
        // The outline's button has the same caption as the hatching's. It is therefore clicked by
        // its position in the callback, and no closing button is named.
        imdialog(t, [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("S&tiftfarbe"), 2)); }, QString());
        farbe(QStringLiteral("Umriss"), 0x070809, 0x112233);
        imdialog(t, {}, QStringLiteral("&Abbruch"));
        EXPECT_FALSE(oeffnen(o));
        // All three colours were accepted in their own dialogs, yet the Cancel of the property
        // dialog has to discard them together.
        EXPECT_EQ(werte(o), vorher);

        // A colour dialog cancelled keeps the colour; the others land on OK.
        imdialog(t, {}, QStringLiteral("Fü&llfarbe"));
        // The false cancels this colour dialog after it has been given a new colour; the fill
        // colour must therefore still be 0x010203 after OK.
        farbe(QString::fromUtf8(fall.fuellname), 0x010203, 0xA0B0C0, false);
        imdialog(t, {}, QStringLiteral("S&tiftfarbe"));
        farbe(QStringLiteral("Schraffur"), 0x040506, 0xD0E0F0);
        imdialog(t, [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("S&tiftfarbe"), 2)); }, QString());
        farbe(QStringLiteral("Umriss"), 0x070809, 0x112233);
        imdialog(t, {}, QStringLiteral("&OK"));
        EXPECT_TRUE(oeffnen(o));
        EXPECT_EQ(rgbvon(*fuellfarbe), 0x010203u);
        EXPECT_EQ(rgbvon(*schraff), 0xD0E0F0u);
        EXPECT_EQ(rgbvon(*umriss), 0x112233u);

        // The next opening's buttons start at the colours taken.
        imdialog(t, {}, QStringLiteral("S&tiftfarbe"));
        // The start colour is the one accepted in the previous round. Choosing it again and
        // cancelling changes nothing.
        farbe(QStringLiteral("Schraffur"), 0xD0E0F0, 0xD0E0F0);
        imdialog(t, {}, QStringLiteral("&Abbruch"));
        EXPECT_FALSE(oeffnen(o));
    }
}

TEST_F(PolyDlgPruefDialog, DisabledFieldsAreNotReadWhateverTheyShow)
{
    // Hatching kind 0: none of the hatching values is read.
    tobjekt_mincad& o = quadrat();
    tpolygon_mincad& p = *o.polyg;
    // With kind 1 the fields below are enabled while they are filled; the change to kind 0 comes
    // last and disables them with the typed values still inside.
    p.schraffieren = 1;
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        Schraffurfelder f(d);
        d.typeText(f.neigung, QStringLiteral("77"));
        d.typeText(f.abstand, QStringLiteral("9"));
        d.typeText(f.breite, QStringLiteral("2"));
        d.selectItem(f.strich, 3);
        d.typeText(f.laenge, QStringLiteral("8"));
        d.selectItem(f.art, 0);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(p.schraffieren, 0);
    // These are the values the new polygon started with. None of 77, 9, 3, 8 and 2 may appear in
    // the record.
    EXPECT_EQ(p.schraffstrichelung.neig, 45);
    EXPECT_DOUBLE_EQ(p.schraffstrichelung.abstd, 5.0);
    EXPECT_EQ(p.schraffstrichelung.artst, 0);
    EXPECT_FLOAT_EQ(p.schraffstrichelung.lstrich, 5.0f);
    EXPECT_EQ(p.myschraffstift.penwidth, 0.2f);

    // A curve with its outline unticked keeps width, kind and length.
    tobjekt_mincad& k = kurve();
    // The outline is on at opening so that its fields can be filled before the box is unticked.
    k.bezier->mitumriss = 5;
    k.bezier->artstrichel = 4;
    k.bezier->strichellaenge = 2.5f;
    k.bezier->myumrisstift.penwidth = 0.35f;
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        // A width of -1 and a length of 0 lie outside the limits. As the box ends up unticked,
        // they must neither be stored nor corrected into the record.
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("-1"), 2);
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 0);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("0"), 2);
        d.click(steuerung(d, QStringLiteral("Spline &umrahmen")));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(k.bezier->mitumriss, 6);
    EXPECT_EQ(k.bezier->artstrichel, 4);
    EXPECT_FLOAT_EQ(k.bezier->strichellaenge, 2.5f);
    EXPECT_FLOAT_EQ(k.bezier->myumrisstift.penwidth, 0.35f);

    // Ticked again, the same edge values are held to their limits.
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        // The previous OK stored the box as unticked, so this click ticks it and enables the
        // fields before they are filled.
        d.click(steuerung(d, QStringLiteral("Spline &umrahmen")));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("-1"), 2);
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 0);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("0"), 2);
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(k));
    EXPECT_EQ(k.bezier->mitumriss, 5);
    EXPECT_EQ(k.bezier->artstrichel, 0);
    // With the outline on, the fields are read: length 0 is raised to 0.1 and width -1 to 0.
    EXPECT_FLOAT_EQ(k.bezier->strichellaenge, 0.1f);
    EXPECT_EQ(k.bezier->myumrisstift.penwidth, 0.0f);
}

TEST_F(PolyDlgPruefDialog, EscapeInThePolygonCoordinatesAfterPagingKeepsEveryPoint)
{
    tpolygon_mincad p;
    // Point i is (i, -i), so a lost, moved or overwritten point can be recognised from its number
    // alone.
    for (int i = 1; i <= 20; ++i)
        p.pyg.add(i, -i);
    tobjekt_mincad& o = *liste.get(liste.addpolygon(p));
    // The input on the first page is followed by paging forward, which must not yet write it into
    // the polygon.
    imdialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("2"), QStringLiteral("99"));
    }, QStringLiteral("&vor"));
    imdialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        // The second page is filled up from before: points 9 to 20.
        EXPECT_EQ(feld(d, QStringLiteral("9")), QStringLiteral("9.00000"));
        // A second change on the last point makes sure that Escape discards the edits of the
        // current page as well as those of the page left before.
        eingeben(d, QStringLiteral("20"), QStringLiteral("99"));
        d.pressEscape();
    }, QString());
    // Both pages' edits are gone: points 2 and 20 must still have their old coordinates.
    EXPECT_FALSE(polygonkoordinateneingeben(o, QStringLiteral("[m]"), QStringLiteral("[m]")));
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(o.polyg->pyg.getxwert(i), i);
        EXPECT_EQ(o.polyg->pyg.getywert(i), -i);
    }
}

// The polygon a curve is drawn as --------------------------------------------------------------

TEST(PolyDlgPruefKurve, PolygonOfEachFormHasItsPointCountAndStart)
{
    tbezier_mincad b;
    initbezier(b);
    b.xy = {0, 10, 30, 40, 0, 20, 20, 0};
    b.anzahlpunkte = 25;
    // Forms 0 and 1 take the first branch below; form 3 is expected to be drawn like form 2.
    for (quint8 form : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(form));
        b.bezarty = form;
        tschraff py;
        ASSERT_TRUE(bezierpolygon(b, py));
        if (form <= 1) {
            // t = 0 is taken as 1e-7 on the composite curve.
            ASSERT_EQ(py.getanz(), 26);
            EXPECT_NEAR(py.getxwert(1), 0, 1e-4);
            EXPECT_NEAR(py.getywert(1), 0, 1e-4);
        } else {
            // The plain cubic leaves out t = 0 and starts at t = 1/25, so the number of points
            // equals the number of steps.
            ASSERT_EQ(py.getanz(), 25);
            // B(0.04) of the plain cubic.
            const double t = 0.04, s = 1 - t;
            // The Bernstein form without its first term, since that control point is (0,0). The
            // numbers are x = 1.10592 + 0.13824 + 0.00256 = 1.24672 and y = 2.21184 + 0.09216 =
            // 2.304.
            EXPECT_NEAR(py.getxwert(1), 3 * t * s * s * 10 + 3 * t * t * s * 30 + t * t * t * 40, 1e-9);
            EXPECT_NEAR(py.getywert(1), 3 * t * s * s * 20 + 3 * t * t * s * 20, 1e-9);
        }
        // Whatever the form, the last point is the end of the curve at (40, 0).
        EXPECT_NEAR(py.getxwert(py.getanz()), 40, 1e-4);
        EXPECT_NEAR(py.getywert(py.getanz()), 0, 1e-4);
    }
}

TEST(PolyDlgPruefKurve, SmoothedCurveOfCollinearEquidistantPointsIsTheStraightSegment)
{
    tbezier_mincad b;
    initbezier(b);
    // The points are (2,1), (5,5), (8,9) and (11,13), each a step of (3,4) from the one before.
    b.xy = {2, 5, 8, 11, 1, 5, 9, 13}; // on y = 4/3 x - 5/3
    b.bezarty = 1;
    b.anzahlpunkte = 30;
    tschraff py;
    ASSERT_TRUE(bezierpolygon(b, py));
    // Form 1 includes its start, so 30 steps make 31 points.
    ASSERT_EQ(py.getanz(), 31);
    // Lies below any x of the curve, so the first comparison in the loop passes without a special
    // case.
    double vorher = -1e9;
    for (qint32 i = 1; i <= py.getanz(); ++i) {
        const double x = py.getxwert(i), y = py.getywert(i);
        EXPECT_NEAR(y, 4.0 / 3 * x - 5.0 / 3, 1e-9) << i;
        EXPECT_GE(x, 2 - 1e-5);
        EXPECT_LE(x, 11 + 1e-5);
        // Strictly increasing x rules out a curve that stays on the line but runs back over itself
        // or repeats a point.
        EXPECT_GT(x, vorher) << i;
        vorher = x;
    }
    // Equidistant points on a line: the curve runs at even pace, so the
    // polygon's steps are equal.
    for (qint32 i = 2; i <= py.getanz(); ++i)
        EXPECT_NEAR(py.getxwert(i) - py.getxwert(i - 1), 9.0 / 30, 1e-5) << i;
}

// The user's path through the editor -----------------------------------------------------------

namespace
{

using fenstermaus::M;

// Works through the editor with mouse and buttons, so the dialog is reached as a user reaches it
// and its effect on the undo list and the document can be checked.
class PolyDlgPruefEditor : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        // The base class goes first. The global `mincad` is read in this hook, once the editor is
        // there, and not in a constructor.
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ordner = platform::newTestFolder();
    }
    static void doppelklick(double x, double y)
    {
        // The order in which Windows reports a double click: the second press arrives as a
        // double-click message in place of another button-down.
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    }
    QString tipp(int id) const { return e->werkzeugfenster()->fenster().controlTooltip(id); }
    // Looks the object up by its list index on each call, so after undo and redo the tests read
    // what the list holds then. The index must be valid, as the result is dereferenced unchecked.
    tobjekt_mincad& o(qint32 i) { return *e->CObjektliste.get(i); }

    tmincad* e = nullptr;
    QString ordner;
};

} // namespace

TEST_F(PolyDlgPruefEditor, PolygonDialogIsOneUndoStepAndCancelOrEscapeRecordNone)
{
    tpolygon_mincad p;
    initpolygon(p);
    // The square spans 40 to 120 in both directions, so the double clicks at (80, 80) hit its
    // middle.
    for (auto [x, y] : {std::pair{40.0, 40.0}, {120.0, 40.0}, {120.0, 120.0}, {40.0, 120.0}})
        p.pyg.add(x, y);
    p.schraffieren = 0;
    p.fuellen = 6;
    const qint32 pg = e->CObjektliste.addpolygon(p);
    knopf(110);
    // Counted before the double clicks, so that an object drawn by them by accident would be
    // noticed.
    const qint32 anzahl = e->CObjektliste.count();
    const QStringList vorher = werte(o(pg));

    // Cancel and Escape after changes: no step, nothing changed.
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 1);
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
    }, QStringLiteral("&Abbruch"));
    // The answer is queued above because the double click opens the dialog and does not return
    // before it is closed.
    doppelklick(80, 80);
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 2);
        d.pressEscape();
    }, QString());
    doppelklick(80, 80);
    EXPECT_EQ(werte(o(pg)), vorher);
    // Checked after both rounds: neither Cancel nor Escape may leave an undo step, not even an
    // empty one.
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // OK with several changes: one step that takes all of them back. (The
    // editor's snapshot of a polygon leaves out its closed flag, so the
    // changes here keep away from "schl&iessen".)
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        Schraffurfelder f(d);
        d.selectItem(f.art, 1);
        d.typeText(f.neigung, QStringLiteral("60"));
        d.typeText(f.abstand, QStringLiteral("1.5"));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
    }, QStringLiteral("&OK"));
    doppelklick(80, 80);
    EXPECT_EQ(e->CObjektliste.count(), anzahl) << "the double click drew nothing";
    const tpolygon_mincad& q = *o(pg).polyg;
    EXPECT_EQ(q.schraffieren, 1);
    EXPECT_EQ(q.schraffstrichelung.neig, 60);
    EXPECT_EQ(q.fuellen, 5);
    // Kept as text, so it can still be compared after undo and redo have changed the object.
    const QStringList nachher = werte(o(pg));
    // An ASSERT, because the button presses below make sense only when there is exactly one step
    // to take back.
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Editor"));
    // Button 108 undoes the step and must restore all the changes at once; 109 then repeats it.
    knopf(108);
    EXPECT_EQ(werte(o(pg)), vorher);
    knopf(109);
    EXPECT_EQ(werte(o(pg)), nachher);
}

TEST_F(PolyDlgPruefEditor, CurveValuesTakenInTheDialogSurviveTheDocumentsSaveAndOpen)
{
    tbezier_mincad b;
    initbezier(b);
    // The points are (150,150), (170,220), (210,220) and (230,150), so the curve is an arch over a
    // level chord at y = 150.
    b.xy = {150, 170, 210, 230, 150, 220, 220, 150};
    const qint32 k = e->CObjektliste.addbezier(b);
    knopf(110);
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("streng")), 2);
        eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QStringLiteral("200"));
        d.click(steuerung(d, QStringLiteral("&füllen")));
        Schraffurfelder f(d);
        d.selectItem(f.art, 3);
        // A letter outside ASCII, so that its encoding is put to the test when the document is
        // saved and read.
        d.typeText(f.buchstabe, QStringLiteral("Ä"));
        // Size -1 and spacing 0.05 are below the limits and must both arrive as 0.1; the angle of
        // -90 must be kept as it is.
        d.typeText(f.groesse, QStringLiteral("-1"));
        d.typeText(f.abstand, QStringLiteral("0.05"));
        d.typeText(f.neigung, QStringLiteral("-90"));
        // The outline's state at opening is not set in this test, so the box is clicked just when
        // it is unticked. Its fields are read only while it is ticked.
        if (!d.isChecked(steuerung(d, QStringLiteral("Spline &umrahmen"))))
            d.click(steuerung(d, QStringLiteral("Spline &umrahmen")));
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 4);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("6.5"), 2);
    }, QStringLiteral("&OK"));
    // Inside the area between the curve and its chord.
    doppelklick(190, 185);
    ASSERT_EQ(e->CUndoliste.count(), 1) << "the dialog did not change the curve";
    const tbezier_mincad& c = *o(k).bezier;
    EXPECT_EQ(c.bezarty, 2);
    EXPECT_EQ(c.anzahlpunkte, 200);
    EXPECT_EQ(c.fuellen, 5);
    EXPECT_EQ(c.bezschraffieren, 3);
    EXPECT_EQ(c.mychar, QChar(u'Ä'));
    EXPECT_FLOAT_EQ(c.rmag, 0.1f);
    EXPECT_DOUBLE_EQ(c.schraffstrichelung.abstd, 0.1);
    EXPECT_EQ(c.schraffstrichelung.neig, -90);
    EXPECT_EQ(c.artstrichel, 4);
    EXPECT_FLOAT_EQ(c.strichellaenge, 6.5f);
    // A text copy of the values, which remains usable after the new document has removed the
    // original object.
    const QStringList soll = werte(o(k));

    const QString dok = QDir(ordner).filePath(QStringLiteral("kurve.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    befehlbeantwortet(kNeu, QString(), 3);
    // The list must be empty before opening, otherwise the curve found below might be the old one
    // and not the one read from the file.
    ASSERT_EQ(mincad->CObjektliste.count(), 0) << verlauf(s);
    Protokoll op = befehlbeantwortet(kOeffnen, dok, 3);
    const tobjekt_mincad* gelesen = nullptr;
    // Looks for a curve that is not marked as deleted instead of relying on the old index k, which
    // need not be the same after reading.
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        if (!mincad->CObjektliste.get(i)->geloescht && mincad->CObjektliste.get(i)->bezier)
            gelesen = mincad->CObjektliste.get(i);
    // Stops here when no curve was read, since the comparison below dereferences the pointer; the
    // message shows how the open command went.
    ASSERT_TRUE(gelesen) << verlauf(op);
    EXPECT_EQ(werte(*gelesen), soll);
}
