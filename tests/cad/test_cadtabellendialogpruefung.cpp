// The property dialogs of the free drawing's diagrams and tables control by
// control: what the chosen diagram form enables and which values it reads
// back, the sub-dialogs opened after a change, colour buttons, the limits
// of the count dialog, the values dialog's labels and cancel; the table's
// base-data boxes, the values form's column exchange and its grid texts;
// one undo step for a whole dialog in the editor; and paints of axes with
// absurd steps that still have to end.
#include "cad/diagramm.h"
#include "cad/editor.h"
#include "cad/tabellecadwerte.h"
#include "graphics/ghost.h"
#include "graphics/zeichensatz.h"
#include "platform/colordialog.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/wache.h"

#include <functional>

using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::steuerung;
using platform::TemplateDialog;

namespace
{

using antwort::druecken;
using antwort::knopf;
using antwort::meldung;

struct Ausgang {
    bool loeschen = false, alsstandard = false, getstandard = false;
    qint32 hinvor = -1;
};

template <class Objekt> Ausgang oeffnen(Objekt& o, bool neu = false)
{
    Ausgang a;
    EXPECT_TRUE(o.myedit(neu, QStringLiteral("[m]"), QStringLiteral("[mNHN]"), a.loeschen, a.alsstandard,
                         a.getstandard, a.hinvor, 1, 6));
    return a;
}

/// Queues the colour chooser: checks the colour it starts on, then takes
/// `neu` (or cancels when `ok` is false).
void farbe(quint32 erwartet, quint32 neu, bool ok = true)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_EQ(q.rgb, erwartet) << std::hex << q.rgb;
        if (!ok)
            return 0;
        q.rgb = neu;
        return 1;
    });
}

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form);
        f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

/// The id of the edit holding `alt` (blanks aside), 0 when none.
int editmit(TemplateDialog& d, const QString& alt)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit && d.text(id).trimmed() == alt)
            return id;
    return 0;
}

/// Answers the count dialog: types `zahl` and presses OK (or cancels when
/// `zahl` is empty).
void anzahl(const QString& alt, const QString& zahl)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_TRUE(r.title.startsWith(QStringLiteral("Messwerte"))) << r.title.toStdString();
        TemplateDialog& w = antwort::fenster(r);
        const int id = editmit(w, alt);
        EXPECT_NE(id, 0) << "no edit holding " << alt.toStdString();
        if (zahl.isEmpty()) {
            w.click(knopf(w, QStringLiteral("&Abbruch")));
            return 0;
        }
        w.typeText(id, zahl);
        w.click(knopf(w, QStringLiteral("&OK")));
        return 0;
    });
}

class CadTabDlgPruefDiagramm : public objektdialogtest::DialogTest
{
};

} // namespace

// --- The diagram's property dialog ---------------------------------------------------

// Each entry of the form list enables exactly what that form draws: bar
// colour and width for bars, line colour and width for the other three,
// the y name for the x-y forms, the two label boxes and the axis list for
// the depth forms.
TEST_F(CadTabDlgPruefDiagramm, EveryFormEntryEnablesItsOwnControls)
{
    struct Soll {
        bool balken, linie, yname, tiefenform;
    };
    const Soll soll[] = {
        {true, false, false, true},  // Balkendiagramm
        {false, true, false, true},  // Liniendiagramm
        {false, true, true, false},  // x-y-Diagramm
        {false, true, true, false},  // x-y-Diagramm (Ausgleich)
    };
    tucollecmesswert d;
    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"), [&](TemplateDialog& w) {
        const int form = auswahl(w, QStringLiteral("Balkendiagramm"));
        ASSERT_EQ(w.itemCount(form), 4);
        EXPECT_EQ(w.itemText(form, 1), QStringLiteral("Liniendiagramm"));
        EXPECT_EQ(w.itemText(form, 2), QStringLiteral("x-y-Diagramm"));
        const int balkenfarbe = steuerung(w, QStringLiteral("Balken&farbe"));
        const int balkenbreite = steuerung(w, QStringLiteral("Balkenbreite [m]")) + 1;
        const int linienfarbe = steuerung(w, QStringLiteral("Linien&farbe"));
        const int linienbreite = steuerung(w, QStringLiteral("Linienbreite [mm]:")) + 1;
        const int yname = steuerung(w, QStringLiteral("Bez. Messwert (y)")) + 1;
        const int tiefe = steuerung(w, QStringLiteral("&Tiefe beschriften"));
        const int werte = steuerung(w, QStringLiteral("&Messwerte beschriften"));
        const int achse = auswahl(w, QStringLiteral("linear"));
        EXPECT_EQ(w.itemText(achse, 1), QStringLiteral("logarithmisch"));
        // Round the list and back to the start: each state comes from the
        // entry, not from the way there.
        for (int i : {1, 2, 3, 0, 3, 1, 2, 0}) {
            SCOPED_TRACE(i);
            w.selectItem(form, i);
            const Soll& s = soll[i];
            EXPECT_EQ(w.isEnabled(balkenfarbe), s.balken);
            EXPECT_EQ(w.isEnabled(balkenbreite), s.balken);
            EXPECT_EQ(w.isEnabled(linienfarbe), s.linie);
            EXPECT_EQ(w.isEnabled(linienbreite), s.linie);
            EXPECT_EQ(w.isEnabled(yname), s.yname);
            EXPECT_EQ(w.isEnabled(tiefe), s.tiefenform);
            EXPECT_EQ(w.isEnabled(werte), s.tiefenform);
            EXPECT_EQ(w.isEnabled(achse), s.tiefenform);
        }
    });
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 1);

    // An x-y diagram opens with the x-y state.
    d.a.artdesdiagramms = 3;
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [&](TemplateDialog& w) {
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("Balkendiagramm"))), 2);
        EXPECT_TRUE(w.isEnabled(steuerung(w, QStringLiteral("Bez. Messwert (y)")) + 1));
        EXPECT_FALSE(w.isEnabled(auswahl(w, QStringLiteral("linear"))));
        EXPECT_FALSE(w.isEnabled(steuerung(w, QStringLiteral("Balken&farbe"))));
    });
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 3);
}

// Only the values the chosen form uses are read back: boxes changed for a
// depth diagram before switching to x-y keep their stored values, and a y
// name typed before switching back to bars is not taken.
TEST_F(CadTabDlgPruefDiagramm, ValuesOfTheOtherFormsAreNotReadBack)
{
    tucollecmesswert d;
    d.a.logarithmisch = 1;
    d.a.mitmesswerten = 5;
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        const int tiefe = steuerung(w, QStringLiteral("&Tiefe beschriften"));
        const int werte = steuerung(w, QStringLiteral("&Messwerte beschriften"));
        EXPECT_TRUE(w.isChecked(tiefe));
        EXPECT_TRUE(w.isChecked(werte));
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("linear"))), 1);
        w.click(tiefe);
        w.click(werte);
        w.selectItem(auswahl(w, QStringLiteral("linear")), 0);
        w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 2);
    });
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 3);
    EXPECT_EQ(d.a.booltiefe, 5);
    EXPECT_EQ(d.a.mitmesswerten, 5);
    EXPECT_EQ(d.a.logarithmisch, 1);

    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bez. Messwert (y)"), QStringLiteral("Setzung [cm]"));
        w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 0);
    });
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 1);
    EXPECT_EQ(d.ymessname, QStringLiteral("Messwert y"));

    // The same boxes with a depth form chosen are read.
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 1);
        w.click(steuerung(w, QStringLiteral("&Tiefe beschriften")));
        w.selectItem(auswahl(w, QStringLiteral("linear")), 0);
    });
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 2);
    EXPECT_EQ(d.a.booltiefe, 6);
    EXPECT_EQ(d.a.logarithmisch, 0);
}

// A form chosen and a name typed before "A&bmessungen" are taken before the
// sub-dialog: it shows the x-y layout under the new name, and the dialog
// comes back with the choices.
TEST_F(CadTabDlgPruefDiagramm, DimensionsDialogFollowsTheFormChosenJustBefore)
{
    tucollecmesswert d;
    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("A&bmessungen"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 2);
        eingeben(w, QStringLiteral("Bezeichnung"), QStringLiteral("Setzung"));
    });
    druecken(QStringLiteral("Messwertdiagramm: Setzung"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        EXPECT_EQ(knopf(w, QStringLiteral("Delta Tiefe")), 0) << "no depth step on an x-y diagram";
        EXPECT_NE(knopf(w, QStringLiteral("x-Achse")), 0);
        EXPECT_NE(knopf(w, QStringLiteral("y-Achse")), 0);
        EXPECT_EQ(feld(w, QStringLiteral("x [m]:")), QStringLiteral("0.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Breite [m]")), QStringLiteral("10.000"));
        EXPECT_EQ(feld(w, QStringLiteral("maximal")), QStringLiteral("20.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Delta"), 2), QStringLiteral("5.000"));
        eingeben(w, QStringLiteral("maximal"), QStringLiteral("8"));
        eingeben(w, QStringLiteral("maximal"), QStringLiteral("40"), 2);
        eingeben(w, QStringLiteral("y [mNHN]:"), QStringLiteral("-12.5"));
    });
    druecken(QStringLiteral("Diagramm: Setzung"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("Balkendiagramm"))), 2);
        EXPECT_TRUE(w.isEnabled(steuerung(w, QStringLiteral("Bez. Messwert (y)")) + 1));
        EXPECT_EQ(feld(w, QStringLiteral("Bezeichnung")), QStringLiteral("Setzung"));
    });
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 3);
    EXPECT_EQ(d.myname, QStringLiteral("Setzung"));
    EXPECT_EQ(d.max_xmesswert, 8);
    EXPECT_EQ(d.max_ymesswert, 40);
    EXPECT_EQ(d.oben, -12.5);
}

// The depth layout: a logarithmic axis shows its start in exponent form and
// has no value step; the linear one has it. The dimensions dialog's
// "&Abbruch" takes nothing typed.
TEST_F(CadTabDlgPruefDiagramm, DepthDimensionsDialogShowsTheAxisKindAndCancelTakesNothing)
{
    tucollecmesswert d;
    d.a.logarithmisch = 1;
    druecken(QStringLiteral("Messwertdiagramm: Diagramm"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        EXPECT_EQ(knopf(w, QStringLiteral("Delta Messwert")), 0);
        EXPECT_EQ(feld(w, QStringLiteral("Delta Tiefe [m]")), QStringLiteral("2.000"));
        EXPECT_EQ(feld(w, QStringLiteral("maximaler Messwert")), QStringLiteral("20.000"));
        const QString start = feld(w, QStringLiteral("minimaler Messwert"));
        EXPECT_TRUE(start.contains(u'E') || start.contains(u'e')) << start.toStdString();
        EXPECT_DOUBLE_EQ(start.toDouble(), 0.01) << start.toStdString();
        eingeben(w, QStringLiteral("minimaler Messwert"), QStringLiteral("0.5"));
    });
    d.abmessungendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_DOUBLE_EQ(d.min_xlogmesswert, 0.5);
    EXPECT_EQ(d.min_xmesswert, 0) << "the linear start stays";

    d.a.logarithmisch = 0;
    const tucollecmesswert vorher = d;
    druecken(QStringLiteral("Messwertdiagramm: "), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(feld(w, QStringLiteral("minimaler Messwert")), QStringLiteral("0.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Delta Messwert")), QStringLiteral("5.000"));
        eingeben(w, QStringLiteral("Breite [m]"), QStringLiteral("77"));
        eingeben(w, QStringLiteral("Delta Tiefe [m]"), QStringLiteral("0"));
        eingeben(w, QStringLiteral("Delta Messwert"), QStringLiteral("-1"));
    });
    d.abmessungendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(d.breite, vorher.breite);
    EXPECT_EQ(d.dtiefe, vorher.dtiefe);
    EXPECT_EQ(d.d_xmesswert, vorher.d_xmesswert);
}

// A colour button starts the chooser on the colour the diagram has, keeps
// what was typed before it, and a cancelled chooser keeps the colour.
TEST_F(CadTabDlgPruefDiagramm, ColourButtonsStartOnTheirColourAndKeepTypedValues)
{
    tucollecmesswert d;
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("Linien&farbe"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 1);
        eingeben(w, QStringLiteral("Bez. Messwert (x)"), QStringLiteral("q_c [MN/m²]"));
        eingeben(w, QStringLiteral("Linienbreite [mm]:"), QStringLiteral("1.25"));
    });
    farbe(0xFF0000, 0x102030);
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Hintergrundfarbe"), [](TemplateDialog& w) {
        EXPECT_EQ(feld(w, QStringLiteral("Bez. Messwert (x)")), QStringLiteral("q_c [MN/m²]"));
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("Balkendiagramm"))), 1);
    });
    farbe(0xDEDEDE, 0x000000, false);
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"));
    oeffnen(d);
    EXPECT_EQ(d.a.artdesdiagramms, 2);
    EXPECT_EQ(d.xmessname, QStringLiteral("q_c [MN/m²]"));
    EXPECT_FLOAT_EQ(d.a.linienstift.penwidth, 1.25f);
    EXPECT_EQ(d.a.linienstift.r, 16);
    EXPECT_EQ(d.a.linienstift.g, 32);
    EXPECT_EQ(d.a.linienstift.b, 48);
    EXPECT_EQ(d.a.hintergrundfarbe, (rcolor_ext{222, 222, 222}));
    EXPECT_EQ(d.a.balkenfarbe, (rcolor_ext{255, 0, 0}));
}

// The new diagram's dialog has a cancel in place of delete, no standard
// boxes and no layer list.
TEST_F(CadTabDlgPruefDiagramm, NewDiagramDialogHasOnlyCancelAndDone)
{
    tucollecmesswert d;
    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_EQ(knopf(w, QStringLiteral("&löschen")), 0);
        EXPECT_EQ(knopf(w, QStringLiteral("als Sta&ndard setzen")), 0);
        EXPECT_EQ(knopf(w, QStringLiteral("Stan&dard übernehmen")), 0);
        EXPECT_NE(knopf(w, QStringLiteral("&Abbruch")), 0);
        for (int id : w.ids()) {
            if (w.type(id) == platform::DialogControlType::DropDownList) {
                EXPECT_NE(w.itemText(id, 0), QStringLiteral("nicht bewegen"));
            }
        }
    });
    const Ausgang a = oeffnen(d, true);
    EXPECT_FALSE(a.loeschen);
    EXPECT_FALSE(a.alsstandard);
    EXPECT_FALSE(a.getstandard);
}

// --- The values dialog -----------------------------------------------------------------

// The count is asked for between 1 and 100: 101 and 0 are refused with the
// count dialog's own messages and asked again; a cancel keeps the count.
TEST_F(CadTabDlgPruefDiagramm, CountOutsideOneToAHundredIsAskedAgain)
{
    tucollecmesswert d;
    d.anzwerte = 3;
    QStringList meldungen;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("3 Messwerte ändern"));
    anzahl(QStringLiteral("3"), QStringLiteral("101"));
    meldung(meldungen, 1);
    // Asked again, the dialog shows the count the diagram still has.
    anzahl(QStringLiteral("3"), QStringLiteral("0"));
    meldung(meldungen, 1);
    anzahl(QStringLiteral("3"), QString());
    druecken(QStringLiteral("Diagramm"), QStringLiteral("3 Messwerte ändern"));
    anzahl(QStringLiteral("3"), QStringLiteral("100"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_NE(knopf(w, QStringLiteral("100 Messwerte ändern")), 0);
        EXPECT_TRUE(w.isEnabled(knopf(w, QStringLiteral("&vor"))));
    });
    d.wertedialog();
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zahl ist zu groß !"))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("Zahl ist zu klein !"))) << meldungen[1].toStdString();
    EXPECT_EQ(d.anzwerte, 100);
    EXPECT_EQ(d.mwy[100], 100) << "the array's own content beyond the old count";
}

// The rows are labelled for the form, the sort button too, and it needs
// two values; the cancel of the values dialog takes nothing typed on the
// page but still leaves the pairs sorted by depth.
TEST_F(CadTabDlgPruefDiagramm, ValuesDialogLabelsAndItsCancelStillSorts)
{
    struct Fall {
        qint32 form;
        const char *links, *rechts, *sortieren;
    };
    for (const Fall& f : {Fall{1, "Tiefe", "Messwert", "nach Tiefe &sortieren"},
                          Fall{3, "x-Wert", "y-Wert", "nach y &sortieren"}}) {
        SCOPED_TRACE(f.form);
        for (qint32 n : {1, 2}) {
            tucollecmesswert d;
            d.a.artdesdiagramms = f.form;
            d.anzwerte = n;
            druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [&](TemplateDialog& w) {
                EXPECT_NE(knopf(w, QString::fromUtf8(f.links)), 0);
                EXPECT_NE(knopf(w, QString::fromUtf8(f.rechts)), 0);
                EXPECT_NE(knopf(w, QStringLiteral("Nr")), 0);
                const int s = knopf(w, QString::fromUtf8(f.sortieren));
                ASSERT_NE(s, 0);
                EXPECT_EQ(w.isEnabled(s), n >= 2) << n << " values";
                EXPECT_FALSE(w.isEnabled(knopf(w, QStringLiteral("&vor"))));
                EXPECT_FALSE(w.isEnabled(knopf(w, QStringLiteral("&zurück"))));
            });
            d.wertedialog();
        }
    }

    tucollecmesswert d;
    d.anzwerte = 3;
    d.mwy[1] = 3, d.mwy[2] = 1, d.mwy[3] = 2;
    d.mwx[1] = 30, d.mwx[2] = 10, d.mwx[3] = 20;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        const int id = editmit(w, QStringLiteral("30.0000"));
        ASSERT_NE(id, 0);
        w.typeText(id, QStringLiteral("99"));
    });
    d.wertedialog();
    EXPECT_EQ(d.anzwerte, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(d.mwy[size_t(i)], i) << i;
        EXPECT_EQ(d.mwx[size_t(i)], 10 * i) << "the value moves with its depth, and 99 was not taken";
    }
}

// --- The table's dialogs -----------------------------------------------------------------

namespace
{

class CadTabDlgPruefTabelle : public objektdialogtest::DialogTest
{
};

} // namespace

// The row-height list follows "&Zeilenhöhe tiefenabhängig", the decimals
// list and the depth colour follow "Tiefens&palte darstellen": each box
// moves only its own controls, and a list is read only while it is enabled.
TEST_F(CadTabDlgPruefTabelle, BaseDataListsFollowTheirOwnBoxOnly)
{
    tucollectabelle t;
    druecken(QStringLiteral("Grunddaten: Tabelle"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int tief = steuerung(w, QStringLiteral("&Zeilenhöhe tiefenabhängig"));
        const int spalte = steuerung(w, QStringLiteral("Tiefens&palte darstellen"));
        const int zeiligkeit = auswahl(w, QStringLiteral("1-zeilig"));
        const int stellen = steuerung(w, QStringLiteral("Stellen (Tiefe):")) + 1;
        const int farbe = steuerung(w, QStringLiteral("Farbe T&iefen"));
        EXPECT_EQ(w.itemCount(zeiligkeit), 5);
        EXPECT_EQ(w.itemText(zeiligkeit, 4), QStringLiteral("3-zeilig"));
        EXPECT_EQ(w.currentIndex(zeiligkeit), 1);
        EXPECT_FALSE(w.isChecked(tief));
        EXPECT_TRUE(w.isChecked(spalte));
        w.selectItem(zeiligkeit, 4);
        w.selectItem(stellen, 4);
        w.click(tief);
        EXPECT_FALSE(w.isEnabled(zeiligkeit));
        EXPECT_TRUE(w.isEnabled(stellen)) << "the depth box is not the row box";
        EXPECT_TRUE(w.isEnabled(farbe));
        w.click(spalte);
        EXPECT_FALSE(w.isEnabled(stellen));
        EXPECT_FALSE(w.isEnabled(farbe));
        EXPECT_FALSE(w.isEnabled(zeiligkeit));
        w.click(spalte);
        EXPECT_TRUE(w.isEnabled(stellen));
        EXPECT_FALSE(w.isEnabled(zeiligkeit)) << "the row box is still ticked";
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(t.a.tiefenorientiert, 5);
    EXPECT_EQ(t.a.zeiligkeit, 2) << "the row height is not read for rows at their depths";
    EXPECT_EQ(t.a.mittiefen, 5);
    EXPECT_EQ(t.a.stellen, 4);

    // Opened again the dialog shows what was stored; clearing the box
    // gives the list back and it is read.
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int tief = steuerung(w, QStringLiteral("&Zeilenhöhe tiefenabhängig"));
        const int zeiligkeit = auswahl(w, QStringLiteral("1-zeilig"));
        EXPECT_TRUE(w.isChecked(tief));
        EXPECT_FALSE(w.isEnabled(zeiligkeit));
        EXPECT_EQ(w.currentIndex(steuerung(w, QStringLiteral("Stellen (Tiefe):")) + 1), 4);
        w.click(tief);
        EXPECT_TRUE(w.isEnabled(zeiligkeit));
        w.selectItem(zeiligkeit, 0);
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(t.a.tiefenorientiert, 6);
    EXPECT_EQ(t.a.zeiligkeit, 1);
}

// A colour button of the base data first takes what was typed; a later
// "&Abbruch" leaves the dialog without reading again, so the name and the
// colour chosen stay.
TEST_F(CadTabDlgPruefTabelle, BaseDataColourButtonStoresTheTypedValuesFirst)
{
    tucollectabelle t;
    druecken(QStringLiteral("Grunddaten: Tabelle"), QStringLiteral("&Farbe Überschrift"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("Wassergehalt"));
        eingeben(w, QStringLiteral("y [mNHN]:"), QStringLiteral("-3.25"));
    });
    farbe(0xF0F0F0, 0x204060);
    druecken(QStringLiteral("Grunddaten: Wassergehalt"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("nicht dies"));
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(t.myname, QStringLiteral("Wassergehalt"));
    EXPECT_EQ(t.yleg, -3.25);
    EXPECT_EQ(t.a.rcueb, (rcolor_ext{0x20, 0x40, 0x60}));
    EXPECT_EQ(t.a.rcbez, (rcolor_ext{240, 240, 240}));
}

// The heading dialog has one row per column, "Tiefe" then the value column
// numbers; its cancel takes nothing typed.
TEST_F(CadTabDlgPruefTabelle, HeadingDialogRowsAndCancel)
{
    tucollectabelle t;
    t.anzspalten = 4;
    const tucollectabelle vorher = t;
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_NE(knopf(w, QStringLiteral("Überschrift 1")), 0);
        EXPECT_NE(knopf(w, QStringLiteral("Überschrift 2")), 0);
        EXPECT_NE(editmit(w, QStringLiteral("Spalte 3")), 0);
        EXPECT_EQ(editmit(w, QStringLiteral("Spalte 4")), 0) << "three value columns only";
        const int id = editmit(w, QStringLiteral("Spalte 2"));
        ASSERT_NE(id, 0);
        w.typeText(id, QStringLiteral("w [%]"));
    });
    t.ueberschriftendialog();
    EXPECT_EQ(t.tabuberschrift1, vorher.tabuberschrift1);
    EXPECT_EQ(t.tabuberschrift2, vorher.tabuberschrift2);

    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        w.typeText(editmit(w, QStringLiteral("Spalte 2")), QStringLiteral("w [%]"));
    });
    t.ueberschriftendialog();
    EXPECT_EQ(t.tabuberschrift1[2].trimmed(), QStringLiteral("w [%]"));
    EXPECT_EQ(t.tabuberschrift1[1].trimmed(), QStringLiteral("Spalte 1"));
}

// --- The values form --------------------------------------------------------------------

namespace
{

class CadTabDlgPruefWerteform : public objektdialogtest::DialogTest
{
};

/// Answers the exchange dialog: checks what it shows, chooses, and
/// presses `taste`.
void tauschen(int zeigtA, int zeigtB, bool zeigtHaken, int a, int b, bool haken, const QString& taste,
              int eintraege)
{
    druecken(QStringLiteral("Spalten tauschen"), taste, [=](TemplateDialog& w) {
        const int la = antwort::liste(w, 1);
        const int lb = antwort::liste(w, 2);
        EXPECT_NE(knopf(w, QStringLiteral("Spalte A")), 0);
        EXPECT_NE(knopf(w, QStringLiteral("Spalte B")), 0);
        EXPECT_EQ(w.itemCount(la), eintraege);
        EXPECT_EQ(w.itemCount(lb), eintraege);
        EXPECT_EQ(w.itemText(la, 0), QStringLiteral(" 1"));
        EXPECT_EQ(w.itemText(lb, eintraege - 1), QStringLiteral("%1").arg(eintraege, 2));
        EXPECT_EQ(w.currentIndex(la), zeigtA - 1);
        EXPECT_EQ(w.currentIndex(lb), zeigtB - 1);
        const int box = steuerung(w, QStringLiteral("Ü&berschriften auch tauschen"));
        EXPECT_EQ(w.isChecked(box), zeigtHaken);
        w.selectItem(la, a - 1);
        w.selectItem(lb, b - 1);
        w.setChecked(box, haken);
    });
}

} // namespace

// The exchange dialog offers the value columns and remembers the last
// choice while the form is open; the next opening starts again at 1, 2
// with the headings.
TEST_F(CadTabDlgPruefWerteform, ExchangeChoicesLastForOneOpening)
{
    tucollectabelle t;
    t.anzspalten = 4;
    t.tabzeile[1].wert[2] = QStringLiteral("1/3");
    werteform([](platform::GridForm& f) {
        ASSERT_EQ(f.columnCount(), 5);
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        // Value columns 2 and 3 are grid columns 3 and 4; headings stay.
        EXPECT_EQ(f.cell(2, 3), QStringLiteral("1/3"));
        EXPECT_EQ(f.cell(2, 4), QStringLiteral("1/2"));
        EXPECT_EQ(f.cell(0, 3), QStringLiteral("Spalte 2"));
        EXPECT_EQ(f.cell(1, 4), QStringLiteral("[-]"));
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        f.click(TTUCollecabellenwerte::OKButton);
    });
    tauschen(1, 2, true, 2, 3, false, QStringLiteral("&OK"), 3);
    tauschen(2, 3, false, 1, 1, true, QStringLiteral("&Abbruch"), 3);
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("1/3"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("1/2"));
    EXPECT_EQ(t.tabzeile[3].wert[1], QStringLiteral("3/3"));
    EXPECT_EQ(t.tabuberschrift1[2], QStringLiteral("Spalte 2"));
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Spalte 3"));

    werteform([](platform::GridForm& f) {
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        f.click(TTUCollecabellenwerte::CanButton);
    });
    tauschen(1, 2, true, 1, 2, true, QStringLiteral("&Abbruch"), 3);
    EXPECT_FALSE(t.wertedialogzeigen());
}

// Depths are written with three decimals and at least six characters; a
// depth typed with a comma or with blanks around it is a number. The row
// sort exchanges a row with each later, smaller one, so rows of equal depth
// do not keep their order: 2 2 2 1 becomes 1 2 2 2 with the first row last.
TEST_F(CadTabDlgPruefWerteform, DepthTextsAndEqualDepthsInTheSort)
{
    tucollectabelle t;
    t.anzzeilen = 4;
    t.tabzeile[1].tiefe = 1234.5678;
    t.tabzeile[2].tiefe = -0.5;
    t.tabzeile[3].tiefe = 0;
    t.tabzeile[4].tiefe = 0.0005;
    werteform([](platform::GridForm& f) {
        EXPECT_EQ(f.cell(2, 1), QStringLiteral("1234.568"));
        EXPECT_EQ(f.cell(3, 1), QStringLiteral("-0.500"));
        EXPECT_EQ(f.cell(4, 1), QStringLiteral(" 0.000"));
        EXPECT_EQ(f.rowCount(), 6);
        f.typeCell(2, 1, QStringLiteral(" 2 "));
        f.typeCell(3, 1, QStringLiteral("2,0"));
        f.typeCell(4, 1, QStringLiteral("2"));
        f.typeCell(5, 1, QStringLiteral("1"));
        f.click(TTUCollecabellenwerte::SortButton);
        EXPECT_EQ(f.cell(2, 2), QStringLiteral("4/1"));
        EXPECT_EQ(f.cell(3, 2), QStringLiteral("2/1"));
        EXPECT_EQ(f.cell(4, 2), QStringLiteral("3/1"));
        EXPECT_EQ(f.cell(5, 2), QStringLiteral("1/1"));
        EXPECT_EQ(f.cell(5, 0), QStringLiteral("4"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabzeile[1].tiefe, 1);
    for (size_t r = 2; r <= 4; ++r)
        EXPECT_EQ(t.tabzeile[r].tiefe, 2) << r;
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("4/1"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("2/1"));
    EXPECT_EQ(t.tabzeile[4].wert[0], QStringLiteral("1/1"));
}

// --- In the editor: one step for a whole dialog ------------------------------------------

namespace
{

class CadTabDlgPruefEditor : public editorprogramm::BearbeitenTest
{
};

} // namespace

// Changes made in the main dialog and in its sub-dialogs are one undo step;
// undo gives back all of them, redo all of them; a cancelled dialog adds no
// step.
TEST_F(CadTabDlgPruefEditor, WholeDialogIsOneUndoStep)
{
    const qint32 nd = mincad->CObjektliste.adddiagrammmit(tucollecmesswert{});
    const qint32 nt = mincad->CObjektliste.addtabellemit(tucollectabelle{});
    tucollecmesswert& d = *objekt(nd).diagramm;
    tucollectabelle& t = *objekt(nt).tabelle;

    druecken(QStringLiteral("Diagramm: "), QStringLiteral("A&bmessungen"),
             [](TemplateDialog& w) { w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 1); });
    druecken(QStringLiteral("Messwertdiagramm: "), QStringLiteral("&OK"),
             [](TemplateDialog& w) { eingeben(w, QStringLiteral("Breite [m]"), QStringLiteral("33")); });
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"));
    mincad->objektbearbeiten(nd + 1, false);

    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Grunddaten"));
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung:"), QStringLiteral("Kornverteilung"));
    });
    druecken(QStringLiteral("Tabelle: Kornverteilung"), QStringLiteral("&Spaltenüberschriften"));
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        w.typeText(editmit(w, QStringLiteral("[m]")), QStringLiteral("[cm]"));
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    mincad->objektbearbeiten(nt + 1, false);

    ASSERT_EQ(mincad->CUndoliste.count(), 2);
    EXPECT_EQ(d.a.artdesdiagramms, 2);
    EXPECT_EQ(d.breite, 33);
    EXPECT_EQ(t.myname, QStringLiteral("Kornverteilung"));
    EXPECT_EQ(t.tabuberschrift2[0].trimmed(), QStringLiteral("[cm]"));

    // A cancelled dialog: nothing changes and no step is added.
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Abbruch"),
             [](TemplateDialog& w) { w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 3); });
    mincad->objektbearbeiten(nd + 1, false);
    EXPECT_EQ(d.a.artdesdiagramms, 2);
    EXPECT_EQ(mincad->CUndoliste.count(), 2);

    ASSERT_TRUE(mincad->undoausfuehren());
    EXPECT_EQ(t.myname, QStringLiteral("Tabelle"));
    EXPECT_EQ(t.tabuberschrift2[0], QStringLiteral("[m]"));
    EXPECT_EQ(d.breite, 33) << "the diagram's step is the earlier one";
    ASSERT_TRUE(mincad->undoausfuehren());
    EXPECT_EQ(d.a.artdesdiagramms, 1);
    EXPECT_EQ(d.breite, 10);
    EXPECT_FALSE(mincad->undoausfuehren());
    ASSERT_TRUE(mincad->redoausfuehren());
    EXPECT_EQ(d.a.artdesdiagramms, 2);
    EXPECT_EQ(d.breite, 33);
    EXPECT_EQ(t.myname, QStringLiteral("Tabelle"));
    ASSERT_TRUE(mincad->redoausfuehren());
    EXPECT_EQ(t.myname, QStringLiteral("Kornverteilung"));
}

// --- Paints of absurd axes end --------------------------------------------------------------

namespace
{

class CadTabDlgPruefZeichnen : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        setwindowsschriften(true);
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        CadTest::TearDown();
    }
    QStringList zeichne(const tucollecmesswert& d)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_diagramm_);
        *o.diagramm = d;
        trace.clear();
        o.zeichne(1, 1, 1);
        return trace.lines();
    }
};

} // namespace

// Steps far too small for their range, and ranges so far out that a step
// no longer changes the value: the paint ends, and the data and names are
// still drawn.
TEST_F(CadTabDlgPruefZeichnen, AxesWithStepsThatCannotBeCountedStillEnd)
{
    struct Fall {
        const char* name;
        double min, max, d;
        double dtiefe;
    };
    const Fall faelle[] = {
        {"tiny value step", 0, 1e6, 1e-12, 2},
        {"tiny depth step", 0, 20, 5, 1e-12},
        {"step lost at 1e20", 1e20, 2e20, 1, 2},
        {"step lost below zero", -1e20, -1e19, 1, 2},
    };
    Wache wache(60);
    for (const Fall& f : faelle)
        for (qint32 form = 1; form <= 4; ++form) {
            const QString was = QStringLiteral("%1, form %2").arg(QString::fromLatin1(f.name)).arg(form);
            SCOPED_TRACE(was.toStdString());
            wache.schritt(was);
            tucollecmesswert d;
            d.a.artdesdiagramms = form;
            d.links = 20;
            d.oben = 150;
            d.breite = 40;
            d.tiefe = 40;
            d.min_xmesswert = d.min_ymesswert = f.min;
            d.max_xmesswert = d.max_ymesswert = f.max;
            d.d_xmesswert = d.d_ymesswert = f.d;
            d.dtiefe = f.dtiefe;
            d.myname = QStringLiteral("Randfall");
            d.anzwerte = 3;
            d.mwy[1] = 1, d.mwy[2] = 2, d.mwy[3] = 3;
            d.mwx[1] = 1, d.mwx[2] = 2, d.mwx[3] = 3;
            const QStringList z = zeichne(d);
            EXPECT_TRUE(z.join(u'\n').contains(QStringLiteral("\"Randfall\""))) << "the name is drawn";
            EXPECT_LT(z.size(), 20000) << "a grid line for every step that is no step";
        }
}
