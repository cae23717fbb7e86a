// Diagrams of the free drawing along the user's path, a second look: what
// the property dialog shows on opening and that an untouched "&fertig"
// keeps every value; what the dimensions dialog shows and the axes it
// repairs; the values dialog's sort of equal depths, values typed across
// its pages and its count, pairs taken from a spreadsheet's clipboard text
// and its "? " button; and in the running editor: the diagram tool placing
// a new diagram or opening an existing one (steps only for changes), the
// move list, the diagram style made the standard and taken over, and a
// diagram edited in its dialogs that the document keeps through save and
// open.
#include "cad/diagramm.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>

#include <functional>
#include <vector>

using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::steuerung;
using objektdialogtest::werte;
using platform::TemplateDialog;

namespace
{

using antwort::druecken;
using antwort::knopf;

struct Ausgang {
    bool loeschen = false, alsstandard = false, getstandard = false;
    qint32 hinvor = -1;
};

Ausgang oeffnen(tucollecmesswert& d, bool neu = false, qint32 ebene = 1)
{
    Ausgang a;
    EXPECT_TRUE(d.myedit(neu, QStringLiteral("[m]"), QStringLiteral("[mNHN]"), a.loeschen, a.alsstandard,
                         a.getstandard, a.hinvor, ebene, 6));
    return a;
}

/// The id of the edit holding `alt` (blanks aside), 0 when none.
int editmit(TemplateDialog& d, const QString& alt)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit && d.text(id).trimmed() == alt)
            return id;
    return 0;
}

/// The texts of every edit in the order the dialog holds them.
QStringList edittexte(TemplateDialog& d)
{
    QStringList v;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit)
            v << d.text(id).trimmed();
    return v;
}

/// A shown message box: its title and text.
struct Box {
    QString titel, text;
};

/// Queues an answer to one message box, recording it, pressing button `nr`.
void box(Box* b, int nr)
{
    platform::queueResponder([b, nr](platform::ModalRequest& r) {
        if (b)
            *b = {r.title, r.text};
        return nr;
    });
}

/// Every style value of a diagram.
QList<double> stilwerte(const tucollecdiagrammstyledaten& a)
{
    return {double(a.artdesdiagramms),
            double(a.logarithmisch),
            double(a.mitmesswerten),
            double(a.rmag),
            double(a.booldianame),
            double(a.booltiefe),
            a.balkenbreite,
            double(a.hintergrundfarbe.r),
            double(a.hintergrundfarbe.g),
            double(a.hintergrundfarbe.b),
            double(a.balkenfarbe.r),
            double(a.balkenfarbe.g),
            double(a.balkenfarbe.b),
            double(a.linienstift.penwidth),
            double(a.linienstift.r),
            double(a.linienstift.g),
            double(a.linienstift.b)};
}

/// Every value of a diagram, one a line.
QStringList diagrammwerte(const tucollecmesswert& d)
{
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_diagramm_);
    *o.diagramm = d;
    return werte(o);
}

class DiagObjZweitDialog : public objektdialogtest::DialogTest
{
};

} // namespace

// --- The property dialog ----------------------------------------------------------------

// On opening the dialog shows what the diagram holds, under its name and
// layer; "&fertig" without touching anything leaves every value as it was.
TEST_F(DiagObjZweitDialog, PropertyDialogShowsTheStoredValuesAndAnUntouchedDoneKeepsThem)
{
    tucollecmesswert d;
    d.myname = QStringLiteral("Setzung");
    d.xmessname = QStringLiteral("q [MN/m²]");
    d.a.artdesdiagramms = 2;
    d.a.logarithmisch = 1;
    d.a.booldianame = 6;
    d.a.booltiefe = 6;
    d.a.mitmesswerten = 5;
    d.a.rmag = 35;
    d.a.balkenbreite = 0.75;
    d.a.linienstift.penwidth = 0.7f;
    d.min_xlogmesswert = 0.1;
    d.max_xmesswert = 100;
    d.anzwerte = 3;
    d.mwx = {0, 2, 20, 50};
    const QStringList vorher = diagrammwerte(d);

    QString titel;
    druecken(QStringLiteral("Diagramm: Setzung"), QStringLiteral("&fertig"), [&](TemplateDialog& w) {
        titel = w.title();
        EXPECT_FALSE(w.isChecked(steuerung(w, QStringLiteral("Bezeichnung"))));
        EXPECT_EQ(feld(w, QStringLiteral("Bezeichnung")), QStringLiteral("Setzung"));
        EXPECT_EQ(feld(w, QStringLiteral("Bez. Messwert (x)")), QStringLiteral("q [MN/m²]"));
        EXPECT_DOUBLE_EQ(feld(w, QStringLiteral("Schriftgröße [mm]")).toDouble(), 3.5);
        EXPECT_DOUBLE_EQ(feld(w, QStringLiteral("Balkenbreite [m]")).toDouble(), 0.75);
        EXPECT_NEAR(feld(w, QStringLiteral("Linienbreite [mm]:")).toDouble(), 0.7, 1e-6);
        EXPECT_FALSE(w.isChecked(steuerung(w, QStringLiteral("&Tiefe beschriften"))));
        EXPECT_TRUE(w.isChecked(steuerung(w, QStringLiteral("&Messwerte beschriften"))));
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("Balkendiagramm"))), 1);
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("linear"))), 1);
        EXPECT_EQ(w.currentIndex(auswahl(w, QStringLiteral("nicht bewegen"))), 0);
    });
    const Ausgang a = oeffnen(d, false, 3);
    EXPECT_EQ(titel, QStringLiteral("Diagramm: Setzung   #3"));
    EXPECT_FALSE(a.loeschen);
    EXPECT_EQ(a.hinvor, 0);
    EXPECT_EQ(diagrammwerte(d), vorher);
}

// --- The dimensions dialog --------------------------------------------------------------

// The frame and the axes are shown with three decimals; the depth layout
// has the depth step and the value axis, the x-y layout its two axes and
// no depth step.
TEST_F(DiagObjZweitDialog, DimensionsDialogShowsFrameAndAxesForEachLayout)
{
    tucollecmesswert d;
    d.myname = QStringLiteral("B 7");
    d.links = 12.5;
    d.oben = -3;
    d.breite = 40;
    d.tiefe = 25;
    d.dtiefe = 2.5;
    d.min_xmesswert = -10;
    d.max_xmesswert = 30;
    d.d_xmesswert = 2.5;
    druecken(QStringLiteral("Messwertdiagramm: B 7"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(feld(w, QStringLiteral("x [m]:")), QStringLiteral("12.500"));
        EXPECT_EQ(feld(w, QStringLiteral("y [mNHN]:")), QStringLiteral("-3.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Breite [m]")), QStringLiteral("40.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Tiefe [m]")), QStringLiteral("25.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Delta Tiefe [m]")), QStringLiteral("2.500"));
        EXPECT_EQ(feld(w, QStringLiteral("minimaler Messwert")), QStringLiteral("-10.000"));
        EXPECT_EQ(feld(w, QStringLiteral("maximaler Messwert")), QStringLiteral("30.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Delta Messwert")), QStringLiteral("2.500"));
    });
    d.abmessungendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);

    d.a.artdesdiagramms = 4;
    d.min_ymesswert = 1;
    d.max_ymesswert = 8;
    d.d_ymesswert = 0.5;
    druecken(QStringLiteral("Messwertdiagramm: B 7"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(knopf(w, QStringLiteral("Delta Tiefe")), 0) << "no depth step for an x-y diagram";
        EXPECT_EQ(knopf(w, QStringLiteral("minimaler Messwert")), 0);
        EXPECT_EQ(feld(w, QStringLiteral("minimal")), QStringLiteral("-10.000"));
        EXPECT_EQ(feld(w, QStringLiteral("maximal")), QStringLiteral("30.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Delta")), QStringLiteral("2.500"));
        EXPECT_EQ(feld(w, QStringLiteral("minimal"), 2), QStringLiteral("1.000"));
        EXPECT_EQ(feld(w, QStringLiteral("maximal"), 2), QStringLiteral("8.000"));
        EXPECT_EQ(feld(w, QStringLiteral("Delta"), 2), QStringLiteral("0.500"));
    });
    d.abmessungendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(d.links, 12.5);
    EXPECT_EQ(d.max_ymesswert, 8);
}

// Axes typed so that they cannot be drawn are replaced on OK: a negative
// depth step, a maximum at or below zero, a logarithmic start at the
// smallest allowed value, a maximum not above its start or minimum.
TEST_F(DiagObjZweitDialog, DimensionsDialogRepairsFurtherAxes)
{
    struct Fall {
        const char* name;
        qint32 form, log;
        std::vector<std::pair<const char*, const char*>> eingaben; // "minimal#2": the second "minimal"
        std::function<void(const tucollecmesswert&)> pruefen;
    };
    const Fall faelle[] = {
        {"negative depth step", 2, 0, {{"Delta Tiefe [m]", "-1"}},
         [](const tucollecmesswert& d) { EXPECT_DOUBLE_EQ(d.dtiefe, 0.1); }},
        {"linear: maximum 0 above a negative minimum", 1, 0,
         {{"minimaler Messwert", "-10"}, {"maximaler Messwert", "0"}},
         [](const tucollecmesswert& d) {
             EXPECT_DOUBLE_EQ(d.min_xmesswert, -10);
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 0.001);
             EXPECT_DOUBLE_EQ(d.d_xmesswert, 5);
         }},
        {"linear: maximum equal to the minimum", 1, 0,
         {{"minimaler Messwert", "4"}, {"maximaler Messwert", "4"}, {"Delta Messwert", "2"}},
         [](const tucollecmesswert& d) { EXPECT_DOUBLE_EQ(d.max_xmesswert, 6); }},
        {"log: start at the smallest value", 1, 1, {{"minimaler Messwert", "0.000001"}},
         [](const tucollecmesswert& d) {
             EXPECT_DOUBLE_EQ(d.min_xlogmesswert, 0.00001);
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 20);
         }},
        {"log: maximum below the start", 2, 1, {{"minimaler Messwert", "2"}, {"maximaler Messwert", "1"}},
         [](const tucollecmesswert& d) {
             EXPECT_DOUBLE_EQ(d.min_xlogmesswert, 2);
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 20);
         }},
        {"x-y: x maximum equal to the minimum, y step 0, y maximum below zero", 4, 0,
         {{"minimal", "5"}, {"maximal", "5"}, {"Delta", "2"}, {"minimal#2", "-8"}, {"maximal#2", "-1"},
          {"Delta#2", "0"}},
         [](const tucollecmesswert& d) {
             EXPECT_DOUBLE_EQ(d.min_xmesswert, 5);
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 7);
             EXPECT_DOUBLE_EQ(d.min_ymesswert, -8);
             EXPECT_DOUBLE_EQ(d.max_ymesswert, 0.001);
             EXPECT_DOUBLE_EQ(d.d_ymesswert, 0.001);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tucollecmesswert d;
        d.a.artdesdiagramms = f.form;
        d.a.logarithmisch = f.log;
        druecken(QStringLiteral("Messwertdiagramm: Diagramm"), QStringLiteral("&OK"), [&](TemplateDialog& w) {
            for (const auto& [label, wert] : f.eingaben) {
                const QString l = QString::fromUtf8(label);
                const int n = l.contains(u'#') ? l.section(u'#', 1).toInt() : 1;
                eingeben(w, l.section(u'#', 0, 0), QString::fromLatin1(wert), n);
            }
        });
        d.abmessungendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
        f.pruefen(d);
    }
}

// --- The values dialog ------------------------------------------------------------------

// The sort exchanges a pair with each later, smaller one: of two pairs at
// the same depth the first ends up last. The dialog shown after the sort
// button holds the pairs in that order.
TEST_F(DiagObjZweitDialog, SortOfEqualDepthsFollowsThePlainExchange)
{
    tucollecmesswert d;
    d.anzwerte = 3;
    d.mwy = {0, 2, 2, 1};
    d.mwx = {0, 10, 20, 30};
    QStringList gezeigt;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("nach Tiefe &sortieren"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&Abbruch"),
             [&](TemplateDialog& w) { gezeigt = edittexte(w); });
    d.wertedialog();
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("1.0000"), QStringLiteral("30.0000"), QStringLiteral("2.0000"),
                                    QStringLiteral("20.0000"), QStringLiteral("2.0000"),
                                    QStringLiteral("10.0000")}));
    EXPECT_EQ(d.mwx[1], 30);
    EXPECT_EQ(d.mwx[2], 20);
    EXPECT_EQ(d.mwx[3], 10);
}

// Values typed on a page are kept when the user pages on or back and when
// the count is changed; the count grows by rows with the earlier contents.
TEST_F(DiagObjZweitDialog, TypedValuesSurvivePagingAndTheCount)
{
    tucollecmesswert d;
    d.anzwerte = 45;
    for (int i = 1; i <= 45; ++i)
        d.mwx[size_t(i)] = 100 + i;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&vor"), [](TemplateDialog& w) {
        const int tiefe = editmit(w, QStringLiteral("1.0000"));
        ASSERT_NE(tiefe, 0);
        EXPECT_EQ(w.text(tiefe + 1).trimmed(), QStringLiteral("101.0000"));
        w.typeText(tiefe + 1, QStringLiteral("7.5"));
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&zurück"), [](TemplateDialog& w) {
        EXPECT_EQ(editmit(w, QStringLiteral("5.0000")), 0) << "the last page shows rows 6 to 45";
        const int tiefe = editmit(w, QStringLiteral("45.0000"));
        ASSERT_NE(tiefe, 0);
        w.typeText(tiefe + 1, QStringLiteral("99"));
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("45 Messwerte ändern"), [](TemplateDialog& w) {
        const int tiefe = editmit(w, QStringLiteral("1.0000"));
        ASSERT_NE(tiefe, 0);
        EXPECT_EQ(w.text(tiefe + 1).trimmed(), QStringLiteral("7.5000")) << "typed before paging on";
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& w = antwort::fenster(r);
        const int id = editmit(w, QStringLiteral("45"));
        EXPECT_NE(id, 0);
        w.typeText(id, QStringLiteral("46"));
        w.click(knopf(w, QStringLiteral("&OK")));
        return 0;
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_NE(knopf(w, QStringLiteral("46 Messwerte ändern")), 0);
        EXPECT_TRUE(w.isEnabled(knopf(w, QStringLiteral("&vor"))));
    });
    d.wertedialog();
    ASSERT_EQ(d.anzwerte, 46);
    EXPECT_EQ(d.mwx[1], 7.5);
    EXPECT_EQ(d.mwx[2], 102);
    EXPECT_EQ(d.mwx[45], 99);
    EXPECT_EQ(d.mwy[46], 46);
    EXPECT_EQ(d.mwx[46], 0);
}

// Text copied from a spreadsheet: a heading line, tabs, runs of blanks and
// semicolons, a third column. Each line of two numbers is a pair (first the
// value, then the depth); the question names the count under "Bestätigen",
// and the dialog shown next holds the new pairs.
TEST_F(DiagObjZweitDialog, PairsFromASpreadsheetsClipboardText)
{
    tucollecmesswert d;
    d.anzwerte = 2;
    ASSERT_TRUE(platform::clipboardSetText(
        QStringLiteral("Messwert\tTiefe\r\n12\t0.5\r\n14\t\t1.5\r\n16   2.5\r\n18;3.5;99\r\n")));
    Box frage;
    QStringList gezeigt;
    QString knopftext;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    box(&frage, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [&](TemplateDialog& w) {
        gezeigt = edittexte(w);
        knopftext = w.text(knopf(w, QStringLiteral("4 Messwerte")));
    });
    d.wertedialog();
    EXPECT_EQ(frage.titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(frage.text, QStringLiteral("4 Wertepaare vorhanden.\nJetzt einlesen ?"));
    EXPECT_TRUE(knopftext.startsWith(QStringLiteral("4 Messwerte ändern"))) << knopftext.toStdString();
    EXPECT_EQ(gezeigt, (QStringList{"0.5000", "12.0000", "1.5000", "14.0000", "2.5000", "16.0000", "3.5000",
                                    "18.0000"}));
    ASSERT_EQ(d.anzwerte, 4);
    EXPECT_EQ(d.mwx[4], 18);
    EXPECT_EQ(d.mwy[4], 3.5);
}

// A single usable line is refused with the error box; nothing changes.
TEST_F(DiagObjZweitDialog, OneUsableLineIsRefused)
{
    tucollecmesswert d;
    d.anzwerte = 2;
    d.mwx = {0, 5, 6};
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Messwert;Tiefe\r\n12;0.5\r\nEnde\r\n")));
    Box fehler;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    box(&fehler, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_NE(knopf(w, QStringLiteral("2 Messwerte ändern")), 0);
    });
    d.wertedialog();
    EXPECT_EQ(fehler.titel, QStringLiteral("Fehler"));
    EXPECT_EQ(fehler.text, QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
    EXPECT_EQ(d.anzwerte, 2);
    EXPECT_EQ(d.mwx[1], 5);
    EXPECT_EQ(d.mwy[1], 1);
}

// The "? " button tells where the pairs come from and leaves the dialog open.
TEST_F(DiagObjZweitDialog, InformationButtonExplainsTheClipboard)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = 3;
    bool offen = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = antwort::vorlage(r);
        const int info = knopf(w, QStringLiteral("?"));
        EXPECT_NE(info, 0);
        w.click(info);
        offen = !w.isEnded();
        w.click(knopf(w, QStringLiteral("&fertig")));
        return 0;
    });
    Box info;
    box(&info, 1);
    d.wertedialog();
    EXPECT_TRUE(offen);
    EXPECT_TRUE(info.text.contains(
        QStringLiteral("Vorab in Excel oder einem Texteditor Wertepaare (x/y) markieren und kopieren.")))
        << info.text.toStdString();
}

// --- In the running editor --------------------------------------------------------------

namespace
{

using fenstermaus::M;

class DiagObjZweitEditor : public fenstermaus::Abgebildet
{
  protected:
    /// A diagram 40 wide and 30 deep whose top-left corner is (x, y); the
    /// point 5 right of and below it lies inside.
    qint32 diagramm(double x, double y, const QString& name = QStringLiteral("Diagramm"))
    {
        tucollecmesswert d;
        d.links = x;
        d.oben = y;
        d.breite = 40;
        d.tiefe = 30;
        d.myname = name;
        return e->CObjektliste.adddiagrammmit(d);
    }
    /// The diagrams not deleted, in list order.
    std::vector<tobjekt_mincad*> diagramme()
    {
        std::vector<tobjekt_mincad*> v;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            if (o(i).istdiagramm())
                v.push_back(&o(i));
        return v;
    }
};

} // namespace

// The diagram tool on an empty place offers a new diagram: its "&Abbruch"
// leaves nothing behind, its "&fertig" leaves the diagram at the point in
// one step. On the diagram the tool opens its dialog instead: untouched it
// records nothing, a change is one step that undo takes back.
TEST_F(DiagObjZweitEditor, DiagramToolPlacesOnlyConfirmedDiagramsAndRecordsOnlyChanges)
{
    knopf(125);
    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(antwort::knopf(w, QStringLiteral("&löschen")), 0) << "a new diagram";
    });
    klick(60, 100);
    EXPECT_TRUE(diagramme().empty());
    EXPECT_EQ(e->CUndoliste.count(), 0);

    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"));
    klick(60, 100);
    ASSERT_EQ(diagramme().size(), 1u);
    tucollecmesswert& d = *diagramme()[0]->diagramm;
    EXPECT_EQ(d.links, 60);
    EXPECT_EQ(d.oben, 100);
    EXPECT_EQ(e->CUndoliste.count(), 1);

    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_NE(antwort::knopf(w, QStringLiteral("&löschen")), 0) << "the diagram under the point";
    });
    klick(63, 98);
    EXPECT_EQ(diagramme().size(), 1u) << "no second diagram";
    EXPECT_EQ(e->CUndoliste.count(), 1) << "nothing changed";

    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung"), QStringLiteral("Sondierung 4"));
    });
    klick(63, 98);
    EXPECT_EQ(d.myname, QStringLiteral("Sondierung 4"));
    ASSERT_EQ(e->CUndoliste.count(), 2);

    ASSERT_TRUE(e->undoausfuehren());
    EXPECT_EQ(d.myname, QStringLiteral("Diagramm"));
    ASSERT_TRUE(e->undoausfuehren());
    EXPECT_TRUE(diagramme().empty()) << "the placing undone";
}

// The move list of the diagram's dialog: "nach hinten" puts the diagram
// first in the drawing order, a layer entry moves it to that layer.
TEST_F(DiagObjZweitEditor, MoveListOfTheDiagramDialog)
{
    editorprogramm::ProgrammTest::linie(10, 10, 60, 10);
    diagramm(30, 150);
    knopf(110);
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("nicht bewegen")), 1);
    });
    doppelklick(35, 145);
    ASSERT_EQ(e->CObjektliste.count(), 2);
    EXPECT_TRUE(o(0).istdiagramm()) << "the diagram is drawn first now";
    EXPECT_TRUE(o(1).istlinie());

    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.selectItem(auswahl(w, QStringLiteral("nicht bewegen")), 8); // layer 4
    });
    doppelklick(35, 145);
    ASSERT_EQ(diagramme().size(), 1u);
    EXPECT_EQ(diagramme()[0]->ebene, 4);
}

// A diagram's style made the standard reaches the editor; another diagram
// that takes the standard over gets that style and keeps its own name,
// frame and values; one undo gives it its old style back.
TEST_F(DiagObjZweitEditor, DiagramStyleMadeTheStandardIsTakenOverByAnotherDiagram)
{
    const qint32 da = diagramm(30, 150, QStringLiteral("A"));
    const qint32 db = diagramm(130, 150, QStringLiteral("B"));
    tucollecdiagrammstyledaten& sa = o(da).diagramm->a;
    sa.artdesdiagramms = 2;
    sa.logarithmisch = 1;
    sa.mitmesswerten = 5;
    sa.rmag = 40;
    sa.booldianame = 6;
    sa.booltiefe = 6;
    sa.balkenbreite = 1.5;
    sa.hintergrundfarbe = {1, 2, 3};
    sa.balkenfarbe = {4, 5, 6};
    sa.linienstift.penwidth = 1.25f;
    sa.linienstift.r = 7;
    sa.linienstift.g = 8;
    sa.linienstift.b = 9;
    o(da).diagramm->min_xlogmesswert = 0.1;
    o(da).diagramm->max_xmesswert = 100;
    tucollecmesswert& b = *o(db).diagramm;
    b.anzwerte = 2;
    b.mwx = {0, 3, 4};
    const tucollecdiagrammstyledaten altb = b.a;
    knopf(110);

    druecken(QStringLiteral("Diagramm: A"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.click(steuerung(w, QStringLiteral("als Sta&ndard setzen")));
    });
    doppelklick(35, 145);
    EXPECT_EQ(stilwerte(e->diastyledaten), stilwerte(sa));

    druecken(QStringLiteral("Diagramm: B"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        w.click(steuerung(w, QStringLiteral("Stan&dard übernehmen")));
    });
    doppelklick(135, 145);
    EXPECT_EQ(stilwerte(b.a), stilwerte(sa));
    EXPECT_EQ(b.myname, QStringLiteral("B"));
    EXPECT_EQ(b.links, 130);
    EXPECT_EQ(b.breite, 40);
    EXPECT_EQ(b.anzwerte, 2);
    EXPECT_EQ(b.mwx[2], 4);
    ASSERT_GE(e->CUndoliste.count(), 1);

    ASSERT_TRUE(e->undoausfuehren());
    EXPECT_EQ(stilwerte(o(db).diagramm->a), stilwerte(altb));
}

// A diagram edited in its dialogs on the sheet (form, names, sizes, axes,
// pairs from the clipboard) comes back value by value from the document
// written, emptied and opened again, with no undo history.
TEST_F(DiagObjZweitEditor, DiagramEditedInItsDialogsSurvivesTheDocumentsSaveAndOpen)
{
    const qint32 n = diagramm(30, 150);
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1;2\r\n2;4.5\r\n3;6\r\n")));
    knopf(110);
    druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("A&bmessungen"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Bezeichnung"), QStringLiteral("Setzung Pegel 3 (ü. NN)"));
        w.selectItem(auswahl(w, QStringLiteral("Balkendiagramm")), 3);
        eingeben(w, QStringLiteral("Bez. Messwert (x)"), QStringLiteral("t [d]"));
        eingeben(w, QStringLiteral("Bez. Messwert (y)"), QStringLiteral("s [cm]"));
        eingeben(w, QStringLiteral("Schriftgröße [mm]"), QStringLiteral("3.5"));
        eingeben(w, QStringLiteral("Linienbreite [mm]:"), QStringLiteral("0.75"));
    });
    druecken(QStringLiteral("Messwertdiagramm: Setzung"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("maximal"), QStringLiteral("4"));
        eingeben(w, QStringLiteral("Delta"), QStringLiteral("1"));
        eingeben(w, QStringLiteral("maximal"), QStringLiteral("8"), 2);
        eingeben(w, QStringLiteral("Delta"), QStringLiteral("2"), 2);
    });
    druecken(QStringLiteral("Diagramm: Setzung"), QStringLiteral("&Werte ändern"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    box(nullptr, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Diagramm: Setzung"), QStringLiteral("&fertig"));
    doppelklick(35, 145);

    const tucollecmesswert& d = *o(n).diagramm;
    ASSERT_EQ(d.a.artdesdiagramms, 4);
    EXPECT_EQ(d.myname, QStringLiteral("Setzung Pegel 3 (ü. NN)"));
    EXPECT_EQ(d.ymessname, QStringLiteral("s [cm]"));
    EXPECT_EQ(d.a.rmag, 35);
    EXPECT_EQ(d.max_xmesswert, 4);
    EXPECT_EQ(d.max_ymesswert, 8);
    ASSERT_EQ(d.anzwerte, 3);
    EXPECT_EQ(d.mwy[2], 4.5);

    const QStringList soll = werte(o(n));
    const QString dok = QDir(ordner).filePath(QStringLiteral("diagramm.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    platform::clearResponders();
    befehlbeantwortet(kNeu, QString(), 3);
    platform::clearResponders();
    ASSERT_EQ(mincad->CObjektliste.count(), 0) << verlauf(s);
    Protokoll op = befehlbeantwortet(kOeffnen, dok, 3);
    platform::clearResponders();
    e = mincad;
    ASSERT_EQ(diagramme().size(), 1u) << verlauf(op);
    const tobjekt_mincad& g = *diagramme()[0];
    EXPECT_EQ(werte(g), soll);
    EXPECT_EQ(g.diagramm->ymessname, QStringLiteral("s [cm]"));
    EXPECT_EQ(e->CUndoliste.count(), 0);
}
