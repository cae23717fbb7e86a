// The dialogs of the homogeneous zones, control by control: the definition
// dialog's columns and their boxes, the class count asked for at its edges,
// cancel and undo; the group dialog's remembered choices; the legend
// dialog's refused input, remembered values and what the sheet then draws.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/geraet.h"
#include "graphics/zeichensatz.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/homogenber.h"
#include "sheet/homogenlegende.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattansicht.h"
#include "tests/sheet/homogenfall.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

/// The dialog id of that control; a failure when there is none.
int id(const QString& text, int n = 1)
{
    const int c = ctl(text, n);
    EXPECT_NE(c, 0) << "no control " << text.toStdString() << " #" << n;
    return c ? 100 + c : 0;
}

/// The first edit of a dialog.
int ersteseingabefeld(TemplateDialog& d)
{
    for (int i : d.ids())
        if (d.type(i) == platform::DialogControlType::Edit)
            return i;
    ADD_FAILURE() << "no edit in " << d.title().toStdString();
    return 0;
}

/// The control standing `n` places after the one whose caption reads `text`.
int hinter(TemplateDialog& d, const QString& text, int n = 1)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i)
        if (lesbar(d.text(ids[i])) == lesbar(text) && i + size_t(n) < ids.size())
            return ids[i + size_t(n)];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// Queues an answer for the class-count input: notes title and the edit's
/// text, types `eingabe` and presses OK (or Abbruch when `abbrechen`).
void anzahleingabe(Protokoll& p, const QString& eingabe, bool abbrechen = false)
{
    platform::queueResponder([&p, eingabe, abbrechen](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        Gezeigt g;
        g.art = r.kind;
        g.titel = d.title();
        for (int i : d.ids())
            g.texte << d.text(i);
        p.push_back(g);
        const int e = ersteseingabefeld(d);
        d.typeText(e, eingabe);
        d.click(antwort::steuerung(d, abbrechen ? QStringLiteral("&Abbruch") : QStringLiteral("&OK")));
        return 0;
    });
}

/// A message's text with CR or CR LF made LF.
QString zeilenende(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

/// Every GUID of the definitions, in order.
QStringList guids()
{
    QStringList r;
    for (int f = 1; f <= homogenber->anzahl_homo; ++f) {
        r << homogenber->homogen[size_t(f)].guid;
        for (int k = 1; k <= homogenber->homogen[size_t(f)].anzahl; ++k)
            r << homogenber->homogen[size_t(f)].guid_besch.value(k);
    }
    return r;
}

/// The typed texts of one scene object in a trace of the whole sheet.
QStringList legendentexte(const TextTraceDevice& trace)
{
    const QString marke = QStringLiteral("object %1 0").arg(int(Szenenobjekt::Homogenlegende));
    QStringList r;
    bool drin = false;
    for (const QString& z : trace.lines()) {
        if (z.startsWith(QStringLiteral("object ")))
            drin = z == marke;
        else if (drin && z.startsWith(QStringLiteral("text "))) {
            const int a = int(z.indexOf(u'"'));
            QString t = z.mid(a + 1, z.size() - a - 2);
            t.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            t.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            r << t;
        }
    }
    return r;
}

class HomogenDlgPruef : public Homogenfall
{
  protected:
    /// The sheet painted into a text trace with Windows fonts: the legend's texts.
    QStringList legendegemalt(const QString& schritt)
    {
        Wache wache(60);
        wache.schritt(schritt);
        TextTraceDevice trace;
        trace.setObjectMarks(true);
        setwindowsschriften(true);
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        const bool gezeichnet = allesplotten(QString(), true);
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        setwindowsschriften(false);
        EXPECT_TRUE(gezeichnet) << schritt.toStdString();
        return legendentexte(trace);
    }
};

} // namespace

// Every control of a column but its box follows the box, also the buttons
// and the class descriptions; a flag other than 5 shows unticked; a column
// switched off keeps its texts whatever was typed into it.
TEST_F(HomogenDlgPruef, ColumnsFollowTheirBoxes)
{
    thomogenber& h = *homogenber;
    h.homogen[4].aktiv = 0;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    const QStringList vorher = guids();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        auto spalte = [](int f) {
            const QStringList texte[] = {
                {},
                {QStringLiteral("Erdarbeiten"), QStringLiteral("E"), QStringLiteral("Anzahl 7"), QStringLiteral("Erd 1"),
                 QStringLiteral("Erd 7")},
                {QStringLiteral("Rammarbeiten"), QStringLiteral("R"), QStringLiteral("Anzahl 3"), QStringLiteral("RPR 1"),
                 QStringLiteral("RPR 3")}};
            std::vector<int> r;
            for (const QString& t : texte[f])
                r.push_back(id(t));
            r.push_back(id(QStringLiteral("Farbe 1"), f));
            r.push_back(id(QStringLiteral("Farbe 2"), f));
            return r;
        };
        const int box1 = id(QStringLiteral("aktiv"), 1), box2 = id(QStringLiteral("aktiv"), 2);
        EXPECT_TRUE(d.isChecked(box1));
        EXPECT_FALSE(d.isChecked(box2));
        EXPECT_FALSE(d.isChecked(id(QStringLiteral("aktiv"), 4))) << "a flag other than 5 is not in use";
        EXPECT_TRUE(d.isEnabled(box2)) << "the box itself is always enabled";
        for (int c : spalte(1))
            EXPECT_TRUE(d.isEnabled(c)) << d.text(c).toStdString();
        for (int c : spalte(2))
            EXPECT_FALSE(d.isEnabled(c)) << d.text(c).toStdString();
        EXPECT_FALSE(d.click(id(QStringLiteral("Anzahl 3")))) << "a disabled button takes no click";
        EXPECT_FALSE(d.isEnded());

        // The edits' limits: heading 50, abbreviation 10, descriptions 255
        // (which the builder caps at 253).
        for (auto [text, most, breite] : std::initializer_list<std::tuple<const char*, int, int>>{
                 {"Erdarbeiten", 50, 20}, {"E", 10, 5}, {"Erd 3", 253, 20}}) {
            const int c = ctl(QString::fromUtf8(text));
            ASSERT_NE(c, 0) << text;
            EXPECT_EQ(mydiajobu->control(c).laengestr, most) << text;
            EXPECT_EQ(mydiajobu->control(c).lang_kurz_laenge, breite) << text;
        }

        d.click(box2);
        for (int c : spalte(2))
            EXPECT_TRUE(d.isEnabled(c)) << "ticked: " << d.text(c).toStdString();
        d.click(box2);
        for (int c : spalte(2))
            EXPECT_FALSE(d.isEnabled(c)) << "cleared again: " << d.text(c).toStdString();

        // Typed into column 1, then switched off: the texts stay as they were.
        d.typeText(id(QStringLiteral("Erdarbeiten")), QStringLiteral("Neu"));
        d.typeText(id(QStringLiteral("Erd 1")), QStringLiteral("X"));
        d.click(box1);
        for (int c : spalte(1))
            EXPECT_FALSE(d.isEnabled(c));
        d.click(box2);
    });
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].aktiv, 6);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten")) << "a set not in use keeps its texts";
    EXPECT_EQ(h.homogen[1].beschreibung.value(1), QStringLiteral("Erd 1"));
    EXPECT_EQ(h.homogen[2].aktiv, 5);
    EXPECT_EQ(h.homogen[4].aktiv, 6);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_EQ(guids(), vorher) << "only flags changed";

    // The next opening shows the new state.
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(id(QStringLiteral("aktiv"), 1)));
        EXPECT_TRUE(d.isChecked(id(QStringLiteral("aktiv"), 2)));
        EXPECT_FALSE(d.isEnabled(id(QStringLiteral("Erd 1"))));
        EXPECT_TRUE(d.isEnabled(id(QStringLiteral("RPR 2"))));
    });
    befehlausfuehren(702);
}

// The class count is asked for between 0 and 15: 16 and -1 are refused
// with their messages and the old count shown again; 15 is taken. What was
// typed before stays in the dialog shown again; "Abbruch" then restores
// every set as it was when the dialog opened and leaves no undo step.
TEST_F(HomogenDlgPruef, ClassCountAtItsEdgesThenCancel)
{
    thomogenber& h = *homogenber;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    const QStringList vorher = guids();
    Protokoll p;
    antworten(nullptr, QStringLiteral("Anzahl 7"),
              [](TemplateDialog& d) { d.typeText(id(QStringLiteral("Erdarbeiten")), QStringLiteral("Erdbau")); });
    anzahleingabe(p, QStringLiteral("16"));
    antworten(&p, QString());
    anzahleingabe(p, QStringLiteral("-1"));
    antworten(&p, QString());
    anzahleingabe(p, QStringLiteral("15"));
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_NE(ctl(QStringLiteral("Erdbau")), 0) << "the typed heading is shown again";
        EXPECT_NE(ctl(QStringLiteral("Anzahl 15")), 0);
        EXPECT_NE(ctl(QStringLiteral("Erd 7")), 0);
        int e = 0;
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            e += mydiajobu->control(i).stri == QStringLiteral("E");
        EXPECT_EQ(e, 1 + 8) << "the abbreviation and the eight new classes";
        const int ok = ctl(QStringLiteral("&OK"));
        ASSERT_NE(ok, 0);
        EXPECT_EQ(mydiajobu->control(ok).y, 184 + 28 * 15);
        EXPECT_TRUE(d.isEnabled(id(QStringLiteral("Farbe 1"), 1)));
    });
    befehlausfuehren(702);
    ASSERT_EQ(p.size(), 5u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Erdbau")) << "the heading as just typed";
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("Anzahl"))) << p[0].alles();
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("  7"))) << p[0].alles();
    EXPECT_EQ(zeilenende(p[1].text), QStringLiteral("Zahl ist zu groß !\nmaximal = 15")) << p[1].alles();
    EXPECT_TRUE(p[2].texte.contains(QStringLiteral("  7"))) << "the old value again: " << p[2].alles();
    EXPECT_EQ(zeilenende(p[3].text), QStringLiteral("Zahl ist zu klein !\nminimal = 0")) << p[3].alles();

    EXPECT_EQ(h.homogen[1].anzahl, 7);
    EXPECT_EQ(h.homogen[1].beschreibung.size(), 8);
    EXPECT_EQ(h.homogen[1].guid_besch.size(), 8);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(guids(), vorher);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
}

// A set ticked in the dialog gets more classes: the dialog shown again
// keeps the tick, the new classes carry the abbreviation and new GUIDs,
// the old GUIDs stay. OK is one undo step, undone and redone whole. A
// cancelled number input or colour chooser changes nothing.
TEST_F(HomogenDlgPruef, CountRaisedIsOneUndoStep)
{
    thomogenber& h = *homogenber;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    const QStringList vorher = guids();
    Protokoll p;
    antworten(nullptr, QStringLiteral("Anzahl 3"), [](TemplateDialog& d) { d.click(id(QStringLiteral("aktiv"), 2)); });
    anzahleingabe(p, QStringLiteral("5"));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(id(QStringLiteral("aktiv"), 2))) << "the tick survives the count";
        EXPECT_NE(ctl(QStringLiteral("Anzahl 5")), 0);
        EXPECT_NE(ctl(QStringLiteral("RPR 3")), 0);
        EXPECT_TRUE(d.isEnabled(id(QStringLiteral("RPR 3"))));
    });
    befehlausfuehren(702);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Rammarbeiten"));
    ASSERT_EQ(h.homogen[2].anzahl, 5);
    EXPECT_EQ(h.homogen[2].aktiv, 5);
    EXPECT_EQ(h.homogen[2].beschreibung.value(3), QStringLiteral("RPR 3"));
    EXPECT_EQ(h.homogen[2].beschreibung.value(4), QStringLiteral("R"));
    EXPECT_EQ(h.homogen[2].beschreibung.value(5), QStringLiteral("R"));
    const QString g4 = h.homogen[2].guid_besch.value(4), g5 = h.homogen[2].guid_besch.value(5);
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    EXPECT_TRUE(form.match(g4).hasMatch()) << g4.toStdString();
    EXPECT_TRUE(form.match(g5).hasMatch()) << g5.toStdString();
    EXPECT_NE(g4, g5);
    EXPECT_FALSE(vorher.contains(g4));
    QStringList alt = guids();
    alt.removeAll(g4);
    alt.removeAll(g5);
    EXPECT_EQ(alt, vorher) << "the GUIDs that were there stay";
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1) << "one step, however often the dialog showed";
    const QString block = h.save();

    befehlausfuehren(201);
    EXPECT_EQ(h.homogen[2].anzahl, 3);
    EXPECT_EQ(h.homogen[2].aktiv, 6);
    EXPECT_EQ(guids(), vorher);
    befehlausfuehren(202);
    EXPECT_EQ(h.save().toStdString(), block.toStdString()) << "redo brings the whole step back";

    // A cancelled number input and a cancelled colour chooser.
    datengesichert = true;
    p.clear();
    antworten(nullptr, QStringLiteral("Anzahl 5"));
    anzahleingabe(p, QStringLiteral("9"), true);
    antworten(nullptr, QStringLiteral("Farbe 2"), [](TemplateDialog& d) {
        EXPECT_NE(ctl(QStringLiteral("Anzahl 5")), 0) << "the count is kept";
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind == platform::ModalKind::ColorDialog)
            static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x010203;
        return 0;
    });
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[2].anzahl, 5);
    EXPECT_EQ(h.homogen[1].r1, 255);
    EXPECT_EQ(h.homogen[1].g1, 0);
    EXPECT_EQ(h.homogen[1].b1, 0);
    EXPECT_TRUE(datengesichert) << "nothing changed";
}

// The group dialog remembers the last classes chosen; "Abbruch" leaves
// the memory and the layers alone, "löschen" remembers all the same. The
// single-layer dialog shows the layer's own classes, not the memory.
TEST_F(HomogenDlgPruef, GroupDialogMemoryAndCancel)
{
    bohrloch(1, 1, {2, 6});
    homogenber->homogen[3].aktiv = 5;
    datengesichert = true;
    zuordnungstarten();
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        d.selectItem(antwort::liste(d, 1), 3);
        d.selectItem(antwort::liste(d, 2), 2);
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(homogenber->comboid[1], 1) << "a cancel changes nothing";
    EXPECT_EQ(homogenber->comboid[3], 1);
    EXPECT_TRUE(datengesichert);

    antworten(nullptr, QStringLiteral("löschen"), [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 0);
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), 0);
        d.selectItem(antwort::liste(d, 1), 2);
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(homogenber->comboid[1], 3);

    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 2);
        EXPECT_EQ(d.itemText(antwort::liste(d, 1), 2), QStringLiteral("3) Erd 3"));
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 1);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    hclientfenster->sendKeyUp(platform::VK_ESCAPE);
    EXPECT_EQ(aktivereingabemodus(), nullptr);

    // Layer 2 has no class: both boxes clear, both lists at class 1 and
    // disabled, whatever the group dialog remembers; OK changes nothing.
    datengesichert = true;
    int px = 0, py = 0;
    ASSERT_TRUE(weltzupixel(1.5, 5, px, py));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("\"Homogenbereiche\" BK 1 / Schicht-Nr. 2"));
        for (int n = 1; n <= 2; ++n) {
            EXPECT_FALSE(d.isChecked(antwort::steuerung(d, QStringLiteral("verwenden"), n))) << n;
            EXPECT_EQ(d.currentIndex(antwort::liste(d, n)), 0) << n;
            EXPECT_FALSE(d.isEnabled(antwort::liste(d, n))) << n;
        }
    });
    platform::keyState().set(platform::VK_LSHIFT, true);
    hclientfenster->sendMouse(M::LeftDoubleClick, px, py);
    platform::keyState().set(platform::VK_LSHIFT, false);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[3], 0);
    EXPECT_TRUE(datengesichert);
}

// The legend dialog refuses an x that is no number and a line count too
// large for its edit, with the builder's messages, and stays open; a comma
// counts as a decimal point; a line count below 2 becomes 2. The next
// opening shows what was taken; a cancel after a refusal changes nothing.
TEST_F(HomogenDlgPruef, LegendDialogRefusedInputAndRememberedValues)
{
    thomogenlegende& l = *homogenlegende;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    antwort::imDialog([](TemplateDialog& d) {
        const int x = hinter(d, QStringLiteral("x [mm]:")), y = hinter(d, QStringLiteral("y [mm]:")),
                  gr = hinter(d, QStringLiteral("Schriftgröße [mm]:")),
                  zeilen = hinter(d, QStringLiteral("max. Anzahl Zeilen"));
        const int ok = antwort::steuerung(d, QStringLiteral("&OK"));
        const int kopf = ctl(QStringLiteral("\"Homogenbereiche\""), 1);
        if (kopf) {
            EXPECT_EQ(mydiajobu->control(kopf).laengestr, 120);
            EXPECT_EQ(mydiajobu->control(kopf).lang_kurz_laenge, 30);
        }
        d.typeText(x, QStringLiteral("abc"));
        d.click(ok);
        EXPECT_FALSE(d.isEnded()) << "refused: the dialog stays";
        d.typeText(x, QStringLiteral("12,5"));
        d.typeText(zeilen, QStringLiteral("70000"));
        d.click(ok);
        EXPECT_FALSE(d.isEnded());
        d.typeText(zeilen, QStringLiteral("-3"));
        d.typeText(y, QStringLiteral("-20"));
        d.typeText(gr, QStringLiteral("0,5"));
        d.click(ok);
        EXPECT_TRUE(d.isEnded());
    });
    antworten(&p, QString());
    antworten(&p, QString());
    befehlausfuehren(2002);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(zeilenende(p[0].text), QStringLiteral("Eingabefehler in Eingabebox Nr. 2 !\nReelle Zahl erwartet !"))
        << p[0].alles();
    EXPECT_EQ(p[1].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(zeilenende(p[1].text),
              QStringLiteral("Eingabefehler in Eingabebox Nr. 5!\nZahl ist zu groß (maximal  32767)"))
        << p[1].alles();
    EXPECT_DOUBLE_EQ(l.xleg, 12.5);
    EXPECT_DOUBLE_EQ(l.yleg, -20);
    EXPECT_DOUBLE_EQ(l.imag_leg, 5);
    EXPECT_EQ(l.anzzeilen, 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);

    // Shown again as taken; refused, then cancelled: nothing changes.
    datengesichert = true;
    p.clear();
    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    antwort::imDialog([](TemplateDialog& d) {
        EXPECT_EQ(d.text(hinter(d, QStringLiteral("x [mm]:"))).trimmed(), QStringLiteral("12.50"));
        EXPECT_EQ(d.text(hinter(d, QStringLiteral("y [mm]:"))).trimmed(), QStringLiteral("-20.00"));
        EXPECT_EQ(d.text(hinter(d, QStringLiteral("Schriftgröße [mm]:"))).trimmed(), QStringLiteral("0.5"));
        EXPECT_EQ(d.text(hinter(d, QStringLiteral("max. Anzahl Zeilen"))).trimmed(), QStringLiteral("2"));
        d.typeText(hinter(d, QStringLiteral("y [mm]:")), QStringLiteral("x1"));
        d.typeText(hinter(d, QStringLiteral("x [mm]:")), QStringLiteral("99"));
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded());
        d.click(antwort::steuerung(d, QStringLiteral("&Abbruch")));
        EXPECT_TRUE(d.isEnded());
    });
    antworten(&p, QString());
    befehlausfuehren(2002);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(zeilenende(p[0].text), QStringLiteral("Eingabefehler in Eingabebox Nr. 3 !\nReelle Zahl erwartet !"));
    EXPECT_DOUBLE_EQ(l.xleg, 12.5);
    EXPECT_DOUBLE_EQ(l.yleg, -20);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_TRUE(datengesichert);
}

// What the sheet draws after the dialog: used classes of sets in use by
// class number under the heading; with "Nur vorhandene Klassen" off every
// class of every set in use; an emptied heading gives no heading line.
// Edge sizes and places still let the paint end.
TEST_F(HomogenDlgPruef, LegendDrawnAfterTheDialogAndAtItsEdges)
{
    rks& b = bohrloch(1, 1, {2, 6});
    b.lage(1).homoklassennr[1] = 3;
    b.lage(2).homoklassennr[1] = 1;
    b.lage(2).homoklassennr[2] = 2;
    QStringList t = legendegemalt(QStringLiteral("defaults"));
    for (QString& s : t)
        s = s.trimmed();
    EXPECT_EQ(t, (QStringList{QStringLiteral("\"Homogenbereiche\""), QStringLiteral("E Erdarbeiten"),
                              QStringLiteral("E1) Erd 1"), QStringLiteral("E3) Erd 3")}));

    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.typeText(hinter(d, QStringLiteral("Überschrift:")), QString());
        d.click(antwort::steuerung(d, QStringLiteral("Nur vorhandene Klassen")));
    });
    befehlausfuehren(2002);
    t = legendegemalt(QStringLiteral("all classes"));
    QStringList erwartet{QStringLiteral("E Erdarbeiten")};
    for (int k = 1; k <= 7; ++k)
        erwartet << QStringLiteral("- Erd %1").arg(k);
    for (QString& s : t)
        s = s.trimmed();
    EXPECT_EQ(t, erwartet) << "no heading; set 2 is not in use";

    struct Fall {
        const char* name;
        const char* x;
        const char* y;
        const char* groesse;
        const char* zeilen;
    };
    for (const Fall& f : {Fall{"size 0", "100", "50", "0", "10"}, Fall{"negative size", "100", "50", "-3", "10"},
                          Fall{"far away", "1e30", "-1e30", "2", "10"}, Fall{"tiny", "0", "0", "0,01", "2"},
                          Fall{"many lines a column", "100", "50", "2", "32767"}}) {
        antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
        antworten(nullptr, QStringLiteral("OK"), [&f](TemplateDialog& d) {
            d.typeText(hinter(d, QStringLiteral("x [mm]:")), QString::fromUtf8(f.x));
            d.typeText(hinter(d, QStringLiteral("y [mm]:")), QString::fromUtf8(f.y));
            d.typeText(hinter(d, QStringLiteral("Schriftgröße [mm]:")), QString::fromUtf8(f.groesse));
            d.typeText(hinter(d, QStringLiteral("max. Anzahl Zeilen")), QString::fromUtf8(f.zeilen));
        });
        befehlausfuehren(2002);
        EXPECT_EQ(platform::pendingResponders(), 0) << f.name;
        legendegemalt(QString::fromUtf8(f.name));
        // The screen paint ends as well.
        Wache wache(60);
        wache.schritt(QStringLiteral("screen paint: ") + QString::fromUtf8(f.name));
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    EXPECT_EQ(homogenlegende->anzzeilen, 32767);
}
