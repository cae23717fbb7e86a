// Homogeneous zones as the user meets them: the zone commands 701 to 704,
// the definition dialog with its colour, count, load and save buttons, the
// assignment by four clicked points (which layers a quadrilateral takes,
// the group dialog, cancelling, ending the mode), the zone file read at
// start-up, the zone block and the legend line in saved documents and in
// the settings file, and the homogeneous-zone legend's dialog and drawing.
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
#include "graphics/ghost.h"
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
#include "sheet/verschiebung.h"
#include "sheet/vierpunkte.h"
#include "tests/profiles/logtest.h"
#include "tests/sheet/blattansicht.h"
#include "tests/sheet/homogenfall.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

/// A profile at x with its top level `hoehetext` and layers down to the given depths.
rks& bohrung(int nr, float x, float breite, const QString& hoehetext, std::initializer_list<float> tiefen,
             int brunnen = 0, float versatz = 0)
{
    if (!bohrprofile[nr])
        erzeugerks(nr);
    rks& p = *bohrprofile[nr];
    setzerksgrundwerte(p);
    p.xpos = x;
    p.bohrbreite = breite;
    p.hoehetext = hoehetext;
    bool ok = false;
    const double h = hoehetext.toDouble(&ok);
    p.myhoehe = ok ? float(h) : 0.0f;
    p.hoeheversatz = versatz;
    p.bez = QStringLiteral("BK %1").arg(nr);
    p.bohrung_brunnen = brunnen;
    reserviereschichten(p, int(tiefen.size()));
    p.schct = int(tiefen.size());
    int j = 0;
    for (float t : tiefen)
        p.lage(++j).tiefe = t;
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

/// Every zone class of every layer of every profile cleared.
void klassenleeren()
{
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (bohrprofile[i])
            for (int j = 1; j <= bohrprofile[i]->schct; ++j)
                for (int f = 1; f <= kHomogenklassenMax; ++f)
                    bohrprofile[i]->lage(j).homoklassennr[f] = 0;
}

/// Queues an answer for one message box (or a builder box): notes it and
/// presses button `nr`.
void box(Protokoll& p, int nr)
{
    platform::queueResponder([&p, nr](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title().isEmpty() ? r.title : d.title();
            std::vector<int> knoepfe;
            for (int id : d.ids()) {
                g.texte << d.text(id);
                const auto t = d.type(id);
                if (t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton) {
                    knoepfe.push_back(id);
                    g.knoepfe << lesbar(d.text(id));
                }
            }
            p.push_back(g);
            EXPECT_LE(size_t(nr), knoepfe.size()) << g.alles();
            if (nr >= 1 && size_t(nr) <= knoepfe.size())
                d.click(knoepfe[size_t(nr - 1)]);
            return 0;
        }
        g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
        for (const QString& b : r.buttons)
            g.knoepfe << lesbar(b);
        p.push_back(g);
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox) << g.alles();
        return nr;
    });
}

/// The control that stands `n` places after the one whose caption reads `text`.
int nach(TemplateDialog& d, const QString& text, int n = 1)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i)
        if (lesbar(d.text(ids[i])) == lesbar(text) && i + size_t(n) < ids.size())
            return ids[i + size_t(n)];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// The main builder's control (1-based) whose text reads `text`, the n-th one.
int baustein(const QString& text, int n = 1)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (lesbar(mydiajobu->control(i).stri) == lesbar(text) && --n == 0)
            return i;
    return 0;
}

QByteArray inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool schreiben(const QString& name, const QByteArray& text)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(text) == text.size();
}

/// The lines of a text file, line ends aside.
QList<QByteArray> zeilen(const QByteArray& text)
{
    QList<QByteArray> z = text.split('\n');
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    return z;
}

/// Every GUID of the definitions, in order.
QStringList alleguids()
{
    QStringList r;
    for (int f = 1; f <= homogenber->anzahl_homo; ++f) {
        r << homogenber->homogen[size_t(f)].guid;
        for (int k = 1; k <= homogenber->homogen[size_t(f)].anzahl; ++k)
            r << homogenber->homogen[size_t(f)].guid_besch.value(k);
    }
    return r;
}

class HomogenPruefung : public Homogenfall
{
  protected:
    /// Saves the document under `name` (command 105).
    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(105);
        return inhalt(ordner + name);
    }
    /// Loads the document `name` (command 102).
    void laden(const QString& name)
    {
        datengesichert = true;
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(102);
    }
};

} // namespace

// 701 explains the zones' use; 704 explains the Shift double-click and,
// when a borehole does not show its zone classes, offers to switch the
// display on: for boreholes only, in place of the soil groups, undoably.
TEST_F(HomogenPruefung, InfoAndDisplayCommands)
{
    Protokoll p;
    box(p, 1);
    befehlausfuehren(701);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("BIM = Building Information Modeling"))) << p[0].alles();

    rks& b = bohrung(1, 2, 1, QStringLiteral("10"), {2, 6});
    b.homogenbereichnehmen = 6;
    b.bodengruppenehmen = 5;
    rks& w = bohrung(2, 5, 1, QStringLiteral("10"), {2}, 1);
    w.homogenbereichnehmen = 6;
    w.bodengruppenehmen = 5;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    // The question answered with its second button: nothing changes.
    p.clear();
    box(p, 1);
    box(p, 2);
    befehlausfuehren(704);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Doppelklick in die Schicht und dabei [Shift]-Taste gedrückt halten")))
        << p[0].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Darstellung \"Homogenbereiche\" aktivieren?"))) << p[1].alles();
    EXPECT_EQ(b.homogenbereichnehmen, 6);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    // OK: the borehole shows its zone classes in place of the soil groups; the well stays.
    p.clear();
    box(p, 1);
    box(p, 1);
    befehlausfuehren(704);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(b.homogenbereichnehmen, 5);
    EXPECT_EQ(b.bodengruppenehmen, 6);
    EXPECT_EQ(w.homogenbereichnehmen, 6) << "wells are never switched";
    EXPECT_EQ(w.bodengruppenehmen, 5);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);

    // Every borehole shows them (the well does not count): no question.
    p.clear();
    box(p, 1);
    befehlausfuehren(704);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);

    // Undo brings the old display back.
    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->homogenbereichnehmen, 6);
    EXPECT_EQ(bohrprofile[1]->bodengruppenehmen, 5);
}

// 703 explains itself first; cancelling it starts no mode (the display was
// switched on all the same). Without a set in use only the error shows.
TEST_F(HomogenPruefung, AssignmentExplanationAndItsCancel)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6}).homogenbereichnehmen = 6;
    bohrung(2, 5, 1, QStringLiteral("10"), {2}, 1).homogenbereichnehmen = 6;
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"));
    befehlausfuehren(703);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("\"Homogenbereiche\""));
    for (const char* zeile :
         {"Sie müssen vier Punkte anklicken.", "Allen Schichten, deren Schwerpunkt im Viereck liegt,",
          "können \"Homogenbereiche\" zu gewiesen werden.", "Rechte Maustaste setzt zurück.",
          "Taste {Esc] beendet die Definition."})
        EXPECT_TRUE(p[0].texte.contains(QString::fromUtf8(zeile))) << zeile << " in " << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")})) << p[0].alles();
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    EXPECT_EQ(bohrprofile[1]->homogenbereichnehmen, 5);
    EXPECT_EQ(bohrprofile[2]->homogenbereichnehmen, 6) << "wells are never switched";
    // Clicks do nothing: no assignment dialog.
    viereck(1.5, 8, 2.5, 10);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);

    for (int f = 1; f <= homogenber->anzahl_homo; ++f)
        homogenber->homogen[size_t(f)].aktiv = 6;
    p.clear();
    box(p, 1);
    befehlausfuehren(703);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Keine \"Homogenbereiche\" definiert."))) << p[0].alles();
    EXPECT_EQ(aktivereingabemodus(), nullptr);
}

// A layer is taken by its reference point alone: the right edge of its
// column at the middle of its depth interval, on the level read from the
// height text (0 when it is no number) plus the drawing offset. Wells are
// never taken; the corners may run either way.
TEST_F(HomogenPruefung, QuadrilateralTakesLayersByTheirReferencePoint)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});                // (2, 9) and (2, 6)
    bohrung(2, 4, 1, QStringLiteral("abc"), {2}, 0, 5);            // (5, 4)
    bohrung(3, 7, 1, QStringLiteral("8"), {2}, 0, -3);             // (8, 4)
    bohrung(4, 10, 1, QStringLiteral("10"), {2}, 1);               // a well: (11, 9)
    bohrung(5, 12, 2, QStringLiteral("10"), {4});                  // (14, 8)
    zuordnungstarten();

    struct Fall {
        const char* name;
        double x1, y1, x2, y2;
        bool linksherum;
        std::set<std::pair<int, int>> erwartet;
    } faelle[] = {
        {"upper layer of BK 1", 1.5, 8.5, 2.5, 9.5, true, {{1, 1}}},
        {"lower layer, clockwise", 1.5, 5.5, 2.5, 6.5, false, {{1, 2}}},
        {"both layers of BK 1", 1.7, 5, 2.3, 9.6, true, {{1, 1}, {1, 2}}},
        {"height text no number: level 0 plus offset 5", 4.5, 3.5, 5.5, 4.5, true, {{2, 1}}},
        {"not without the offset", 4.5, -1.5, 5.5, -0.5, true, {}},
        {"negative offset", 7.5, 3.5, 8.5, 4.5, true, {{3, 1}}},
        {"not without the negative offset", 7.5, 6.5, 8.5, 7.5, true, {}},
        {"a well's layer", 9.5, 7, 11.5, 10, true, {}},
        {"the column without its right edge", 11.5, 5, 13.9, 10.4, true, {}},
        {"the right edge at mid-depth", 13.6, 7.5, 14.4, 8.5, true, {{5, 1}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        klassenleeren();
        if (!f.erwartet.empty())
            antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
                d.setCurrentIndex(antwort::liste(d), 3); // "4) Erd 4"
            });
        viereck(f.x1, f.y1, f.x2, f.y2, f.linksherum);
        EXPECT_EQ(platform::pendingResponders(), 0) << "no assignment dialog came";
        platform::clearResponders();
        std::set<std::pair<int, int>> bekommen;
        for (int i = 1; i <= anzbohrprofile; ++i)
            for (int j = 1; j <= bohrprofile[i]->schct; ++j)
                if (bohrprofile[i]->lage(j).homoklassennr[1] != 0) {
                    EXPECT_EQ(bohrprofile[i]->lage(j).homoklassennr[1], 4) << i << "/" << j;
                    bekommen.insert({i, j});
                }
        EXPECT_EQ(bekommen, f.erwartet);
        EXPECT_EQ(vier().anz, 0);
    }
}

// The group dialog has one column per set in use; every box is ticked and
// every list shows the class chosen last. Only the ticked sets keep a
// class in the layers taken: all other entries are cleared, also those of
// sets not in use; an unticked set still remembers the class chosen.
TEST_F(HomogenPruefung, GroupDialogKeepsOnlyTheTickedSets)
{
    homogenber->homogen[3].aktiv = 5;
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    lag& oben = bohrprofile[1]->lage(1);
    oben.homoklassennr[1] = 2;
    oben.homoklassennr[2] = 1;
    oben.homoklassennr[3] = 4;
    oben.homoklassennr[15] = 3;
    bohrprofile[1]->lage(2).homoklassennr[1] = 7;
    bohrprofile[1]->lage(2).homoklassennr[3] = 2;
    zuordnungstarten();

    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("\"Homogenbereiche\" zuordnen"));
        const int box1 = antwort::steuerung(d, QStringLiteral("verwenden"), 1);
        const int box3 = antwort::steuerung(d, QStringLiteral("verwenden"), 2);
        const int liste1 = antwort::liste(d, 1), liste3 = antwort::liste(d, 2);
        EXPECT_TRUE(d.isChecked(box1));
        EXPECT_TRUE(d.isChecked(box3));
        ASSERT_EQ(d.itemCount(liste1), 7);
        EXPECT_EQ(d.itemText(liste1, 0), QStringLiteral("1) Erd 1"));
        EXPECT_EQ(d.itemText(liste1, 6), QStringLiteral("7) Erd 7"));
        ASSERT_EQ(d.itemCount(liste3), 6);
        EXPECT_EQ(d.itemText(liste3, 5), QStringLiteral("6) Nass 6"));
        EXPECT_EQ(d.currentIndex(liste1), 0);
        EXPECT_EQ(d.currentIndex(liste3), 0);
        int listen = 0;
        for (int id : d.ids())
            listen += d.type(id) == platform::DialogControlType::DropDownList;
        EXPECT_EQ(listen, 2) << "one list per set in use";
        // The builder's layout: columns 200 apart, buttons 36 below the lists.
        const int v2 = baustein(QStringLiteral("verwenden"), 2);
        ASSERT_NE(v2, 0);
        EXPECT_EQ(mydiajobu->control(v2).x, 200);
        EXPECT_EQ(mydiajobu->control(v2).y, 48);
        const int ok = baustein(QStringLiteral("&OK")), loe = baustein(QStringLiteral("&löschen")),
                  ab = baustein(QStringLiteral("&Abbruch"));
        ASSERT_TRUE(ok && loe && ab);
        EXPECT_EQ(mydiajobu->control(ok).y, 116);
        EXPECT_EQ(mydiajobu->control(loe).x, 150);
        EXPECT_EQ(mydiajobu->control(ab).x, 300);
        d.setCurrentIndex(liste1, 4);
        d.click(box3);
        d.setCurrentIndex(liste3, 5);
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Erdarbeiten")));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Nassbaggerarbeiten")));
    EXPECT_FALSE(p[0].enthaelt(QStringLiteral("Rammarbeiten"))) << "set 2 is not in use";
    EXPECT_EQ(oben.homoklassennr[1], 5);
    for (int f = 2; f <= 15; ++f)
        EXPECT_EQ(oben.homoklassennr[f], 0) << "set " << f;
    EXPECT_EQ(homogenber->comboid[1], 5);
    EXPECT_EQ(homogenber->comboid[3], 6) << "the unticked set remembers its choice";
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 7) << "outside";

    // The next dialog shows the choices again, with both boxes ticked;
    // "löschen" clears every set of the layer taken.
    antworten(nullptr, QStringLiteral("löschen"), [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 4);
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 2)), 5);
        EXPECT_TRUE(d.isChecked(antwort::steuerung(d, QStringLiteral("verwenden"), 2)));
    });
    viereck(1.5, 5.5, 2.5, 6.5);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[3], 0);
    EXPECT_EQ(oben.homoklassennr[1], 5);
}

// A cancelled dialog (which leaves its undo snapshot) and a quadrilateral
// without a layer change nothing; the document stays saved.
TEST_F(HomogenPruefung, CancelAndEmptyQuadrilateralChangeNothing)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 2;
    zuordnungstarten();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    antworten(nullptr, QStringLiteral("Abbruch"),
              [](TemplateDialog& d) { d.setCurrentIndex(antwort::liste(d), 6); });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 2);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);

    viereck(5, 1, 8, 4); // no dialog
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 2);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier())) << "the mode stays";
}

// Starting 703 again drops a half-drawn figure; the mode stays for one
// figure after another; another command or any key ends it.
TEST_F(HomogenPruefung, RestartingAndEndingTheMode)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    zuordnungstarten();
    ecke(8, 1);
    ecke(9, 1);
    EXPECT_EQ(vier().anz, 2);
    zuordnungstarten();
    EXPECT_EQ(vier().anz, 0);
    antworten(nullptr, QStringLiteral("OK"));
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 1);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_NEAR(vier().xx[1], 1.5, 0.1);
    EXPECT_NEAR(vier().yy[3], 9.5, 0.1);

    // The next figure without restarting.
    antworten(nullptr, QStringLiteral("OK"));
    viereck(1.5, 5.5, 2.5, 6.5);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 1);

    // Another command ends the mode: four clicks do nothing.
    klassenleeren();
    Protokoll p;
    box(p, 1);
    befehlausfuehren(701);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    viereck(1.5, 5, 2.5, 9.6);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);

    // Any key ends it, not only Escape.
    zuordnungstarten();
    ecke(8, 1);
    hclientfenster->sendKeyDown(platform::VK_SPACE);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    EXPECT_EQ(vier().anz, 0);
    viereck(1.5, 5, 2.5, 9.6);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
}

// The definition dialog's columns, its enabling by the "aktiv" boxes, and
// what marks the document changed: in-use flags do (keeping every GUID),
// a colour alone does not.
TEST_F(HomogenPruefung, DefinitionDialogLayoutFlagsAndColours)
{
    datengesichert = true;
    const QStringList guids = alleguids();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("\"Homogenbereiche\""));
        for (int f = 1; f <= 5; ++f) {
            const int a = baustein(QStringLiteral("aktiv"), f);
            ASSERT_NE(a, 0) << f;
            EXPECT_EQ(mydiajobu->control(a).x, 250 * (f - 1));
            EXPECT_EQ(mydiajobu->control(a).y, 0);
            EXPECT_EQ(d.isChecked(100 + a), f == 1);
            // heading and abbreviation edits follow the box
            EXPECT_EQ(mydiajobu->control(a + 1).y, 28);
            EXPECT_EQ(mydiajobu->control(a + 2).y, 56);
            EXPECT_EQ(d.isEnabled(100 + a + 1), f == 1) << f;
        }
        const int anzahl = baustein(QStringLiteral("Anzahl 7"));
        ASSERT_NE(anzahl, 0);
        EXPECT_EQ(mydiajobu->control(anzahl).y, 84);
        EXPECT_NE(baustein(QStringLiteral("Farbe 1")), 0);
        EXPECT_NE(baustein(QStringLiteral("Farbe 2")), 0);
        const int erd7 = baustein(QStringLiteral("Erd 7"));
        ASSERT_NE(erd7, 0);
        EXPECT_EQ(mydiajobu->control(erd7).y, 176 + 6 * 28);
        const int ok = baustein(QStringLiteral("&OK")), laden = baustein(QStringLiteral("&Laden")),
                  speichern = baustein(QStringLiteral("&Speichern"));
        ASSERT_TRUE(ok && laden && speichern);
        EXPECT_EQ(mydiajobu->control(ok).y, 184 + 28 * 7);
        EXPECT_EQ(mydiajobu->control(laden).x, 300);
        EXPECT_EQ(mydiajobu->control(speichern).x, 450);
        // Ticking set 2 enables its column.
        const int a2 = baustein(QStringLiteral("aktiv"), 2);
        d.click(100 + a2);
        EXPECT_TRUE(d.isEnabled(100 + a2 + 1));
    });
    befehlausfuehren(702);
    EXPECT_EQ(homogenber->homogen[2].aktiv, 5);
    EXPECT_EQ(homogenber->homogen[2].uberschrift, QStringLiteral("Rammarbeiten"));
    EXPECT_FALSE(datengesichert) << "an in-use flag changed";
    EXPECT_EQ(alleguids(), guids);
    befehlausfuehren(201);
    EXPECT_EQ(homogenber->homogen[2].aktiv, 6) << "undo restores the definitions";
    EXPECT_EQ(alleguids(), guids);

    // Only a colour: the document stays saved.
    datengesichert = true;
    antworten(nullptr, QStringLiteral("Farbe 1"));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x102030;
        return 1;
    });
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    EXPECT_EQ(homogenber->homogen[1].r0, 0x10);
    EXPECT_EQ(homogenber->homogen[1].g0, 0x20);
    EXPECT_EQ(homogenber->homogen[1].b0, 0x30);
    EXPECT_EQ(homogenber->homogen[1].r1, 255) << "colour 2 untouched";
    EXPECT_TRUE(datengesichert) << "a colour alone does not change the document";
    EXPECT_EQ(alleguids(), guids);
}

// Lowering a class count drops the last classes, layers keep their class
// numbers; a set of no classes shows no description edits and an empty
// list in the group dialog, which then gives the layer no class.
TEST_F(HomogenPruefung, ClassCountLoweredAndZero)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 6;
    auto anzahl = [](const QString& knopf, const QString& alt, const QString& neu) {
        antworten(nullptr, knopf);
        platform::queueResponder([alt, neu](platform::ModalRequest& r) {
            TemplateDialog& w = antwort::fenster(r);
            const int e = baustein(alt);
            EXPECT_NE(e, 0) << "the number edit showing " << alt.toStdString();
            w.setText(100 + e, neu);
            const int ok = baustein(QStringLiteral("&OK"));
            EXPECT_NE(ok, 0);
            w.click(100 + ok);
            return 0;
        });
    };
    anzahl(QStringLiteral("Anzahl 7"), QStringLiteral("7"), QStringLiteral("3"));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog&) {
        EXPECT_NE(baustein(QStringLiteral("Erd 3")), 0);
        EXPECT_EQ(baustein(QStringLiteral("Erd 4")), 0) << "dropped";
    });
    befehlausfuehren(702);
    ASSERT_EQ(homogenber->homogen[1].anzahl, 3);
    EXPECT_EQ(homogenber->homogen[1].beschreibung.size(), 4);
    EXPECT_EQ(homogenber->homogen[1].guid_besch.size(), 4);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 6) << "layers keep their class numbers";

    anzahl(QStringLiteral("Anzahl 3"), QStringLiteral("3"), QStringLiteral("0"));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog&) {
        EXPECT_EQ(baustein(QStringLiteral("Erd 1")), 0);
        EXPECT_NE(baustein(QStringLiteral("Anzahl 0")), 0);
    });
    befehlausfuehren(702);
    ASSERT_EQ(homogenber->homogen[1].anzahl, 0);

    zuordnungstarten();
    antworten(nullptr, QStringLiteral("OK"),
              [](TemplateDialog& d) { EXPECT_EQ(d.itemCount(antwort::liste(d)), 0); });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0) << "a set without classes gives no class";
}

// "Speichern" writes the zone file under the proposed name's pattern;
// "Laden" reads one back, and with OK the layers' classes are cleared as
// they no longer fit; "Abbruch" after a load restores the definitions,
// loses no class and drops the snapshot. An unsuitable file is refused
// with its message.
TEST_F(HomogenPruefung, DefinitionDialogSavesAndLoadsZoneFiles)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    const QString datei = ordner + QStringLiteral("zonen.vrd_homo");
    Protokoll p;
    antworten(nullptr, QStringLiteral("Speichern"));
    dateiwahl(&p, datei);
    antworten(nullptr, QStringLiteral("Abbruch"));
    befehlausfuehren(702);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].vorschlag, programmname + QStringLiteral(".vrd_homo"));
    const QList<QByteArray> z = zeilen(inhalt(datei));
    ASSERT_GE(z.size(), 9);
    EXPECT_EQ(z[0], "Kennung Homogenbereich");
    EXPECT_EQ(z[1], "5");
    EXPECT_EQ(z[2], "5");
    EXPECT_EQ(z[3], "Erdarbeiten");
    EXPECT_EQ(QString::fromLatin1(z[4]), homogenber->homogen[1].guid);
    EXPECT_EQ(z[5], "E");
    EXPECT_EQ(z[6], "7");
    EXPECT_EQ(z[7], "Erd 1");
    EXPECT_EQ(QString::fromLatin1(z[8]), homogenber->homogen[1].guid_besch.value(1));
    EXPECT_EQ(QDir::cleanPath(homogenber->homoname), QDir::cleanPath(datei)) << "the chosen file becomes the default";

    // Other definitions in memory, classes on the layers.
    homogenber->homogen[1].uberschrift = QStringLiteral("Vorher");
    homogenber->homogen[1].beschreibung[2] = QStringLiteral("zwei");
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    bohrprofile[1]->lage(2).homoklassennr[1] = 2;
    const int undos = rueckgaengig->anzahlundo();
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        const int a = baustein(QStringLiteral("aktiv"));
        EXPECT_EQ(d.text(100 + a + 1).trimmed(), QStringLiteral("Erdarbeiten")) << "the file's definitions shown";
    });
    befehlausfuehren(702);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Vorher"));
    EXPECT_EQ(homogenber->homogen[1].beschreibung.value(2), QStringLiteral("zwei"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3) << "cancelled: no class is lost";
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos) << "the dialog's snapshot is dropped";

    // The same with OK keeps the file's definitions.
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(homogenber->homogen[1].beschreibung.value(2), QStringLiteral("Erd 2"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0) << "the loaded definitions clear the classes";
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);

    // An unsuitable file: the message, nothing changes, classes stay.
    const QString fremd = ordner + QStringLiteral("fremd.vrd_homo");
    ASSERT_TRUE(schreiben(fremd, "Kennung Anderes\r\n1\r\n6\r\nX\r\n{G}\r\nX\r\n0\r\n"));
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    p.clear();
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(fremd);
    box(p, 1);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Datei ungeeignet!"))) << p[0].alles();
    EXPECT_EQ(homogenber->anzahl_homo, 5);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
}

// The zone file under the default name is read at every start, silently;
// a new document keeps the definitions; an unsuitable file at start-up is
// skipped without a message.
TEST_F(HomogenPruefung, ZoneFileReadAtStartUp)
{
    const QString name = homogenber->homoname;
    EXPECT_TRUE(name.endsWith(QLatin1Char('/') + programmname + QStringLiteral(".vrd_homo"))) << name.toStdString();
    if (QFile::exists(name))
        GTEST_SKIP() << "a zone file of the user stands at " << name.toStdString();
    struct Weg {
        QString n;
        ~Weg() { QFile::remove(n); }
    } weg{name};
    ASSERT_TRUE(schreiben(name, "Kennung Homogenbereich\r\n2\r\n"
                                "5\r\nStartbau\r\n{11111111-2222-3333-4444-555555555555}\r\nS\r\n2\r\n"
                                "eins\r\n{11111111-2222-3333-4444-555555555556}\r\n"
                                "zwei\r\n{11111111-2222-3333-4444-555555555557}\r\n"
                                "6\r\nZweiter\r\n{11111111-2222-3333-4444-555555555558}\r\nZ\r\n0\r\n"));
    programmabbauen();
    programmstarten({});
    befehlohnedokument(101);
    ASSERT_EQ(homogenber->anzahl_homo, 2);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Startbau"));
    EXPECT_EQ(homogenber->homogen[1].guid, QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_EQ(homogenber->homogen[1].beschreibung.value(2), QStringLiteral("zwei"));
    EXPECT_EQ(homogenber->homogen[2].aktiv, 6);

    // A new document keeps the definitions of the run.
    homogenber->homogen[1].uberschrift = QStringLiteral("geaendert");
    datengesichert = true;
    befehlausfuehren(101);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("geaendert"));

    ASSERT_TRUE(schreiben(name, "Kennung Fremd\r\n1\r\n5\r\nX\r\n{G}\r\nX\r\n0\r\n"));
    programmabbauen();
    programmstarten({}); // no message: a box here would fail the test
    befehlohnedokument(101);
    EXPECT_EQ(homogenber->anzahl_homo, 5);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
}

// Saving and loading a document brings back the definitions (with GUIDs
// and colours), the layers' classes and the legend's line; a document whose
// count lines hold no TAB leaves the definitions as they are and the
// legend at its defaults.
TEST_F(HomogenPruefung, DocumentRoundTripAndOlderCountLines)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    thomogenber& h = *homogenber;
    h.homogen[2].aktiv = 5;
    h.homogen[2].uberschrift = QStringLiteral("Ramm");
    h.homogen[1].beschreibung[3] = QStringLiteral("weich, nass");
    h.homogen[3].r1 = 7;
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    bohrprofile[1]->lage(1).homoklassennr[2] = 2;
    bohrprofile[1]->lage(2).homoklassennr[15] = 1;
    thomogenlegende& l = *homogenlegende;
    l.ueberschrift = QStringLiteral("Zonen");
    l.anzzeilen = 4;
    l.xleg = 120.5;
    l.yleg = 60.25;
    l.imag_leg = 35;
    l.nurvorhandene_nehmen = 6;
    l.mitfarben = 5;
    const QString block = h.save();
    const QStringList guids = alleguids();
    const QByteArray text = speichern(QStringLiteral("a.kzq"));
    ASSERT_FALSE(text.isEmpty());

    h.null();
    l.null();
    klassenleeren();
    laden(QStringLiteral("a.kzq"));
    EXPECT_EQ(h.save(), block);
    EXPECT_EQ(alleguids(), guids);
    EXPECT_EQ(h.homogen[2].uberschrift, QStringLiteral("Ramm"));
    EXPECT_EQ(h.homogen[3].r1, 7);
    ASSERT_TRUE(bohrprofile[1]);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[2], 2);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[15], 1);
    EXPECT_EQ(homogenlegende->ueberschrift, QStringLiteral("Zonen"));
    EXPECT_EQ(homogenlegende->anzzeilen, 4);
    EXPECT_DOUBLE_EQ(homogenlegende->xleg, 120.5);
    EXPECT_DOUBLE_EQ(homogenlegende->yleg, 60.25);
    EXPECT_DOUBLE_EQ(homogenlegende->imag_leg, 35);
    EXPECT_EQ(homogenlegende->nurvorhandene_nehmen, 6);
    EXPECT_EQ(homogenlegende->mitfarben, 5);

    // The same document with both count lines in their older form.
    QList<QByteArray> z = zeilen(text);
    int profilzeile = -1, sondierzeile = -1;
    for (int i = 0; i < z.size(); ++i) {
        if (profilzeile < 0 && z[i].startsWith("1 \t5\t5\tErdarbeiten\t"))
            profilzeile = i;
        if (sondierzeile < 0 && z[i].startsWith("0\t") && z[i].contains("\tZonen\t"))
            sondierzeile = i;
    }
    ASSERT_GE(profilzeile, 0) << "the profile-count line";
    ASSERT_GE(sondierzeile, 0) << "the probing-count line";
    z[profilzeile] = "1    :QUOR-Datum 05.12.2000 Anzahl Bohrungen";
    z[sondierzeile] = "0";
    ASSERT_TRUE(schreiben(ordner + QStringLiteral("alt.kzq"), z.join("\r\n")));
    h.homogen[1].uberschrift = QStringLiteral("bleibt");
    laden(QStringLiteral("alt.kzq"));
    ASSERT_TRUE(bohrprofile[1]);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("bleibt")) << "no zone block: the definitions stay";
    EXPECT_EQ(h.anzahl_homo, 5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(homogenlegende->ueberschrift, QStringLiteral("\"Homogenbereiche\"")) << "no legend part: defaults";
    EXPECT_EQ(homogenlegende->anzzeilen, 10);
    EXPECT_DOUBLE_EQ(homogenlegende->xleg, 100);
    EXPECT_EQ(homogenlegende->mitfarben, 6);
    EXPECT_EQ(homogenlegende->nurvorhandene_nehmen, 5);
}

// A heading with a TAB (a zone file can bring one) must not shift the rest
// of the zone block when the document is saved and read again.
TEST_F(HomogenPruefung, TabInAHeadingDoesNotCorruptTheSavedBlock)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    const QString datei = ordner + QStringLiteral("tab.vrd_homo");
    ASSERT_TRUE(schreiben(datei, "Kennung Homogenbereich\r\n2\r\n"
                                 "5\r\nErd\tbau\r\n{11111111-2222-3333-4444-555555555555}\r\nE\r\n2\r\n"
                                 "weich\r\n{11111111-2222-3333-4444-555555555556}\r\n"
                                 "fest\r\n{11111111-2222-3333-4444-555555555557}\r\n"
                                 "5\r\nRamm\r\n{11111111-2222-3333-4444-555555555558}\r\nR\r\n1\r\n"
                                 "leicht\r\n{11111111-2222-3333-4444-555555555559}\r\n"));
    ASSERT_TRUE(homogenber->dateilesen(datei, true));
    ASSERT_EQ(homogenber->anzahl_homo, 2);
    bohrprofile[1]->lage(1).homoklassennr[2] = 1;
    speichern(QStringLiteral("tab.kzq"));
    homogenber->null();
    laden(QStringLiteral("tab.kzq"));
    thomogenber& h = *homogenber;
    ASSERT_EQ(h.anzahl_homo, 2);
    const QString kopf = h.homogen[1].uberschrift;
    EXPECT_TRUE(kopf == QStringLiteral("Erd\tbau") || kopf == QStringLiteral("Erd bau")) << kopf.toStdString();
    EXPECT_EQ(h.homogen[1].kuerzel, QStringLiteral("E"));
    EXPECT_EQ(h.homogen[1].anzahl, 2);
    EXPECT_EQ(h.homogen[1].beschreibung.value(2), QStringLiteral("fest"));
    EXPECT_EQ(h.homogen[2].aktiv, 5);
    EXPECT_EQ(h.homogen[2].uberschrift, QStringLiteral("Ramm"));
    EXPECT_EQ(h.homogen[2].beschreibung.value(1), QStringLiteral("leicht"));
    EXPECT_EQ(h.homogen[2].guid_besch.value(1), QStringLiteral("{11111111-2222-3333-4444-555555555559}"));
}

// The legend's dialog through the legend chooser: its texts and starting
// values, its enabling, what OK takes over (size times 10, at least two
// lines a column) and what cancel and a hidden legend leave alone.
TEST_F(HomogenPruefung, LegendDialogThroughTheChooser)
{
    thomogenlegende& l = *homogenlegende;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("\"&Homogenbereiche\""));
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("\"Homogenbereiche\""));
        const int an = antwort::steuerung(d, QStringLiteral("Legende \"Homogenbereiche\" darstellen"));
        EXPECT_TRUE(d.isChecked(an));
        const int kopf = nach(d, QStringLiteral("Überschrift:"));
        EXPECT_EQ(d.text(kopf).trimmed(), QStringLiteral("\"Homogenbereiche\""));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("x [mm]:"))).trimmed(), QStringLiteral("100.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("y [mm]:"))).trimmed(), QStringLiteral("50.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Schriftgröße [mm]:"))).trimmed(), QStringLiteral("2.0"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("max. Anzahl Zeilen"))).trimmed(), QStringLiteral("10"));
        const int nur = antwort::steuerung(d, QStringLiteral("Nur vorhandene Klassen"));
        const int farben = antwort::steuerung(d, QStringLiteral("Farben verwenden"));
        EXPECT_TRUE(d.isChecked(nur));
        EXPECT_FALSE(d.isChecked(farben));
        // The layout rows.
        for (auto [text, y] : std::initializer_list<std::pair<const char*, int>>{
                 {"Überschrift:", 28}, {"x [mm]:", 80}, {"y [mm]:", 108}, {"Schriftgröße [mm]:", 136},
                 {"max. Anzahl Zeilen", 164}, {"Nur vorhandene Klassen", 192}, {"Farben verwenden", 220},
                 {"&OK", 256}}) {
            const int b = baustein(QString::fromUtf8(text));
            ASSERT_NE(b, 0) << text;
            EXPECT_EQ(mydiajobu->control(b).y, y) << text;
        }
        // Off: everything but the box and the buttons is disabled.
        d.click(an);
        EXPECT_FALSE(d.isEnabled(kopf));
        EXPECT_FALSE(d.isEnabled(nur));
        EXPECT_FALSE(d.isEnabled(farben));
        EXPECT_TRUE(d.isEnabled(antwort::steuerung(d, QStringLiteral("&OK"))));
        d.click(an);
        EXPECT_TRUE(d.isEnabled(kopf));
        d.setText(kopf, QStringLiteral("Zonen"));
        d.setText(nach(d, QStringLiteral("x [mm]:")), QStringLiteral("120.5"));
        d.setText(nach(d, QStringLiteral("y [mm]:")), QStringLiteral("60"));
        d.setText(nach(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("3.5"));
        d.setText(nach(d, QStringLiteral("max. Anzahl Zeilen")), QStringLiteral("1"));
        d.click(nur);
        d.click(farben);
    });
    befehlausfuehren(2002);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Welche Legende ?"))) << p[0].alles();
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Zonen"));
    EXPECT_DOUBLE_EQ(l.xleg, 120.5);
    EXPECT_DOUBLE_EQ(l.yleg, 60);
    EXPECT_DOUBLE_EQ(l.imag_leg, 35);
    EXPECT_EQ(l.anzzeilen, 2) << "fewer than two lines a column become two";
    EXPECT_EQ(l.nurvorhandene_nehmen, 6);
    EXPECT_EQ(l.mitfarben, 5);
    EXPECT_EQ(l.boollegende, 5);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);

    // Cancel takes nothing over.
    datengesichert = true;
    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("anders"));
        d.click(antwort::steuerung(d, QStringLiteral("Legende \"Homogenbereiche\" darstellen")));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Zonen"));
    EXPECT_EQ(l.boollegende, 5);
    EXPECT_TRUE(datengesichert);

    // Hidden: only the switch is taken over.
    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("anders"));
        d.click(antwort::steuerung(d, QStringLiteral("Legende \"Homogenbereiche\" darstellen")));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(homogenlegende->boollegende, 6);
    EXPECT_EQ(homogenlegende->ueberschrift, QStringLiteral("Zonen"));

    // Undo steps back through the legend's changes.
    befehlausfuehren(201);
    EXPECT_EQ(homogenlegende->boollegende, 5);
    EXPECT_EQ(homogenlegende->ueberschrift, QStringLiteral("Zonen"));
    befehlausfuehren(201);
    EXPECT_EQ(homogenlegende->ueberschrift, QStringLiteral("\"Homogenbereiche\""));
    EXPECT_EQ(homogenlegende->anzzeilen, 10);
}

// The legend's line travels through the settings file (509 and 510).
TEST_F(HomogenPruefung, LegendLineInTheSettingsFile)
{
    thomogenlegende& l = *homogenlegende;
    l.ueberschrift = QStringLiteral("Einstellung");
    l.anzzeilen = 7;
    l.xleg = 33.5;
    l.yleg = 44;
    l.imag_leg = 25;
    l.boollegende = 6;
    l.nurvorhandene_nehmen = 6;
    l.mitfarben = 5;
    const QString datei = ordner + QStringLiteral("quor.einst");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(509);
    ASSERT_TRUE(QFile::exists(datei));
    l.null();
    antwort::dateiwaehlen(datei);
    befehlausfuehren(510);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Einstellung"));
    EXPECT_EQ(l.anzzeilen, 7);
    EXPECT_DOUBLE_EQ(l.xleg, 33.5);
    EXPECT_DOUBLE_EQ(l.yleg, 44);
    EXPECT_DOUBLE_EQ(l.imag_leg, 25);
    EXPECT_EQ(l.boollegende, 6);
    EXPECT_EQ(l.nurvorhandene_nehmen, 6);
    EXPECT_EQ(l.mitfarben, 5);
}

// A zone file with more sets than a layer has room for: the sets beyond
// fifteen are left out, new sets start with class 1 chosen, and the group
// dialog assigns all fifteen.
TEST_F(HomogenPruefung, MoreSetsThanALayerHolds)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    QByteArray text = "Kennung Homogenbereich\r\n17\r\n";
    for (int f = 1; f <= 17; ++f)
        text += "5\r\nSatz " + QByteArray::number(f) + "\r\n{11111111-2222-3333-4444-5555555555" +
                QByteArray::number(10 + f) + "}\r\nK" + QByteArray::number(f) +
                "\r\n2\r\neins\r\n{11111111-2222-3333-4444-000000000001}\r\nzwei\r\n"
                "{11111111-2222-3333-4444-000000000002}\r\n";
    const QString datei = ordner + QStringLiteral("viele.vrd_homo");
    ASSERT_TRUE(schreiben(datei, text));
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    ASSERT_LE(homogenber->anzahl_homo, 15);
    ASSERT_GE(homogenber->anzahl_homo, 15);
    EXPECT_EQ(homogenber->homogen[15].uberschrift, QStringLiteral("Satz 15"));
    ASSERT_GE(homogenber->comboid.size(), size_t(16));
    EXPECT_EQ(homogenber->comboid[15], 1);

    zuordnungstarten();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        int listen = 0;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DropDownList) {
                ++listen;
                EXPECT_EQ(d.currentIndex(id), 0);
                d.setCurrentIndex(id, 1);
            }
        EXPECT_EQ(listen, 15);
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    for (int f = 1; f <= 15; ++f)
        EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[f], 2) << "set " << f;

    // The document keeps the fifteen.
    speichern(QStringLiteral("viele.kzq"));
    homogenber->null();
    laden(QStringLiteral("viele.kzq"));
    EXPECT_EQ(homogenber->anzahl_homo, 15);
    EXPECT_EQ(homogenber->homogen[15].kuerzel, QStringLiteral("K15"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[15], 2);
}

// The class chosen last may be beyond a set's count once the count was
// lowered: the group dialog then gives the layers no class the set does
// not have.
TEST_F(HomogenPruefung, RememberedClassBeyondALoweredCount)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    zuordnungstarten();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) { d.setCurrentIndex(antwort::liste(d), 6); });
    viereck(1.5, 8.5, 2.5, 9.5);
    ASSERT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 7);
    ASSERT_EQ(homogenber->comboid[1], 7);

    antworten(nullptr, QStringLiteral("Anzahl 7"));
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& w = antwort::fenster(r);
        const int e = baustein(QStringLiteral("7"));
        EXPECT_NE(e, 0);
        w.setText(100 + e, QStringLiteral("3"));
        w.click(100 + baustein(QStringLiteral("&OK")));
        return 0;
    });
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    ASSERT_EQ(homogenber->homogen[1].anzahl, 3);

    zuordnungstarten();
    int gewaehlt = -2;
    antworten(nullptr, QStringLiteral("OK"), [&gewaehlt](TemplateDialog& d) {
        const int l = antwort::liste(d);
        EXPECT_EQ(d.itemCount(l), 3);
        gewaehlt = d.currentIndex(l);
    });
    viereck(1.5, 5.5, 2.5, 6.5);
    EXPECT_LT(gewaehlt, 3);
    const int k = bohrprofile[1]->lage(2).homoklassennr[1];
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 3) << "a class the set does not have";
}

// The class count asked for is limited to 0..15.
TEST_F(HomogenPruefung, ClassCountAboveFifteenIsNotTaken)
{
    Protokoll p;
    antworten(nullptr, QStringLiteral("Anzahl 7"));
    platform::queueResponder([&p](platform::ModalRequest& r) {
        TemplateDialog& w = antwort::fenster(r);
        Gezeigt g;
        g.titel = w.title();
        p.push_back(g);
        const int e = baustein(QStringLiteral("7"));
        EXPECT_NE(e, 0);
        w.setText(100 + e, QStringLiteral("99"));
        w.click(100 + baustein(QStringLiteral("&OK")));
        return 0;
    });
    // Whatever the number input answers to 99, the dialog ends with cancel
    // once it shows again; every further box is answered by its first button.
    for (int i = 0; i < 3; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<TemplateDialog*>(r.object);
                g.titel = d.title();
                p.push_back(g);
                if (baustein(QStringLiteral("&Laden")) != 0) {
                    d.click(100 + baustein(QStringLiteral("&OK")));
                    return 0;
                }
                const int e = baustein(QStringLiteral("99"));
                if (e)
                    d.setText(100 + e, QStringLiteral("99"));
                d.click(100 + baustein(QStringLiteral("&OK")));
                return 0;
            }
            p.push_back(g);
            return 1;
        });
    befehlausfuehren(702);
    platform::clearResponders();
    EXPECT_GE(p.size(), 2u) << "the number input came: " << verlauf(p);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten")) << verlauf(p);
    EXPECT_LE(homogenber->homogen[1].anzahl, 15) << verlauf(p);
    EXPECT_LE(homogenber->homogen[1].beschreibung.size(), 16);
}

// Umlauts in headings and descriptions survive the zone file and the
// document; a zone file with bare line feeds is read like one with CR LF.
TEST_F(HomogenPruefung, UmlautsAndLineEndsInZoneFilesAndDocuments)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    thomogenber& h = *homogenber;
    h.homogen[1].uberschrift = QStringLiteral("Erdarbeiten für Brücken");
    h.homogen[1].kuerzel = QStringLiteral("Ä");
    h.homogen[1].beschreibung[2] = QStringLiteral("Geröll, weiß");
    const QString datei = ordner + QStringLiteral("umlaut.vrd_homo");
    antworten(nullptr, QStringLiteral("Speichern"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("Abbruch"));
    befehlausfuehren(702);
    h.null();
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten für Brücken"));
    EXPECT_EQ(h.homogen[1].kuerzel, QStringLiteral("Ä"));
    EXPECT_EQ(h.homogen[1].beschreibung.value(2), QStringLiteral("Geröll, weiß"));

    speichern(QStringLiteral("umlaut.kzq"));
    h.null();
    laden(QStringLiteral("umlaut.kzq"));
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten für Brücken"));
    EXPECT_EQ(h.homogen[1].beschreibung.value(2), QStringLiteral("Geröll, weiß"));

    // Bare line feeds.
    QByteArray lf = inhalt(datei);
    lf.replace("\r\n", "\n");
    ASSERT_FALSE(lf.contains('\r'));
    const QString unix = ordner + QStringLiteral("unix.vrd_homo");
    ASSERT_TRUE(schreiben(unix, lf));
    h.null();
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(unix);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten für Brücken"));
    EXPECT_EQ(h.homogen[1].guid_besch.value(7).size(), 38);
    EXPECT_EQ(h.homogen[5].beschreibung.value(5), QStringLiteral("Bohr 5"));
}

// A changed heading together with a raised class count renews the set's
// GUID; unchanged classes keep theirs, added classes get new ones.
TEST_F(HomogenPruefung, HeadingAndCountChangedRenewTheSetsGuid)
{
    thomogenber& h = *homogenber;
    const QString satz = h.homogen[1].guid, k1 = h.homogen[1].guid_besch.value(1),
                  k7 = h.homogen[1].guid_besch.value(7), satz2 = h.homogen[2].guid;
    antworten(nullptr, QStringLiteral("Anzahl 7"), [](TemplateDialog& d) {
        d.setText(100 + baustein(QStringLiteral("aktiv")) + 1, QStringLiteral("Erdbau"));
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& w = antwort::fenster(r);
        w.setText(100 + baustein(QStringLiteral("7")), QStringLiteral("8"));
        w.click(100 + baustein(QStringLiteral("&OK")));
        return 0;
    });
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(100 + baustein(QStringLiteral("aktiv")) + 1).trimmed(), QStringLiteral("Erdbau"));
        EXPECT_NE(baustein(QStringLiteral("Anzahl 8")), 0);
    });
    datengesichert = true;
    befehlausfuehren(702);
    ASSERT_EQ(h.homogen[1].anzahl, 8);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdbau"));
    EXPECT_EQ(h.homogen[1].beschreibung.value(8), QStringLiteral("E"));
    EXPECT_NE(h.homogen[1].guid, satz);
    EXPECT_EQ(h.homogen[1].guid.size(), 38);
    EXPECT_EQ(h.homogen[1].guid_besch.value(1), k1);
    EXPECT_EQ(h.homogen[1].guid_besch.value(7), k7);
    const QString k8 = h.homogen[1].guid_besch.value(8);
    EXPECT_EQ(k8.size(), 38);
    EXPECT_EQ(alleguids().count(k8), 1) << "a GUID of its own";
    EXPECT_EQ(h.homogen[2].guid, satz2);
    EXPECT_FALSE(datengesichert);
}

// In the painted sheet the legend appears only while a layer has a zone
// class and the legend is switched on.
TEST_F(HomogenPruefung, LegendInThePaintedSheet)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    auto legendenteil = []() {
        TextTraceDevice trace;
        trace.setObjectMarks(true);
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        const bool gezeichnet = allesplotten(QString(), true);
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        EXPECT_TRUE(gezeichnet);
        const QString marke = QStringLiteral("object %1 0").arg(int(Szenenobjekt::Homogenlegende));
        QStringList teil;
        bool drin = false;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("object ")))
                drin = z == marke;
            else if (drin)
                teil << z;
        }
        return teil;
    };
    EXPECT_LT(legendenteil().size(), 3) << "no layer has a class: no legend";
    bohrprofile[1]->lage(2).homoklassennr[1] = 4;
    const QStringList mit = legendenteil();
    EXPECT_GT(mit.size(), 10) << "a class: the legend is drawn";
    EXPECT_TRUE(mit.join(u'\n').contains(QStringLiteral("fill 255 255 255"))) << "on its white box";
    homogenlegende->boollegende = 6;
    EXPECT_LT(legendenteil().size(), 3) << "switched off";
}

// The move tool drags the legend while it is drawn, and leaves it alone
// while no layer has a class (it is not drawn then).
TEST_F(HomogenPruefung, MoveToolTakesTheLegendOnlyWhileItIsDrawn)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    thomogenlegende& k = *homogenlegende;
    // The pixel nearest to a sheet point in millimetres.
    auto pixel = [](double mx, double my, int& px, int& py) {
        double bestx = 1e9, besty = 1e9;
        for (int i = 0; i < 800; ++i) {
            Blattpunkt p;
            ASSERT_TRUE(pixelzumillimeter(i, 300, p));
            if (std::abs(p.x - mx) < bestx)
                bestx = std::abs(p.x - mx), px = i;
        }
        for (int j = 0; j < 600; ++j) {
            Blattpunkt p;
            ASSERT_TRUE(pixelzumillimeter(px, j, p));
            if (std::abs(p.y - my) < besty)
                besty = std::abs(p.y - my), py = j;
        }
    };
    auto kasten = [&k] {
        k.boollegende = 5;
        k.xllegende = k.yulegende = 20;
        k.xrlegende = k.yolegende = 60;
        k.xleg = 22;
        k.yleg = 58;
        k.legrandlinks = -2;
        k.legrandoben = 2;
    };
    auto ziehen = [&pixel] {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        pixel(40, 40, x1, y1);
        pixel(50, 45, x2, y2);
        verschiebewerkzeug().info(false, 1);
        hclientfenster->sendMouse(M::Move, x1, y1);
        hclientfenster->sendMouse(M::LeftDown, x1, y1);
        hclientfenster->sendMouse(M::Move, x2, y2);
        hclientfenster->sendMouse(M::LeftUp, x2, y2);
    };

    kasten();
    ziehen();
    EXPECT_DOUBLE_EQ(k.xleg, 22) << "no class: the legend is not drawn and not taken";
    EXPECT_DOUBLE_EQ(k.yleg, 58);

    bohrprofile[1]->lage(1).homoklassennr[1] = 2;
    kasten();
    ziehen();
    // The lower left corner the next drawing gives the box.
    EXPECT_NEAR(k.xleg + k.legrandlinks, 30, 1.0);
    EXPECT_NEAR(k.yleg + k.legrandoben - (k.yolegende - k.yulegende), 25, 1.0);
}

// A description may be emptied in the dialog (an emptied abbreviation
// falls back instead); the empty description keeps its place through the
// zone file and the document.
TEST_F(HomogenPruefung, EmptyDescriptionKeepsItsPlace)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    thomogenber& h = *homogenber;
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(100 + baustein(QStringLiteral("Erd 3")), QString());
        d.setText(100 + baustein(QStringLiteral("aktiv")) + 2, QString());
    });
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].kuerzel, QStringLiteral("E")) << "an emptied abbreviation falls back";
    ASSERT_EQ(h.homogen[1].anzahl, 7);
    EXPECT_EQ(h.homogen[1].beschreibung.value(3), QString()) << "an emptied description stays empty";
    EXPECT_EQ(h.homogen[1].beschreibung.value(4), QStringLiteral("Erd 4"));

    const QString datei = ordner + QStringLiteral("leer.vrd_homo");
    antworten(nullptr, QStringLiteral("Speichern"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("Abbruch"));
    befehlausfuehren(702);
    h.null();
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].beschreibung.value(3), QString());
    EXPECT_EQ(h.homogen[1].beschreibung.value(4), QStringLiteral("Erd 4"));
    EXPECT_EQ(h.homogen[1].beschreibung.size(), 8);
    EXPECT_EQ(h.homogen[2].uberschrift, QStringLiteral("Rammarbeiten"));

    const QString block = h.save();
    speichern(QStringLiteral("leer.kzq"));
    h.null();
    laden(QStringLiteral("leer.kzq"));
    EXPECT_EQ(h.save().toStdString(), block.toStdString());
    EXPECT_EQ(h.homogen[1].beschreibung.value(3), QString());
}

// A document whose zone block holds no set: the assignment reports that
// no zones are defined, the definition dialog shows no column.
TEST_F(HomogenPruefung, DocumentWithoutZoneSets)
{
    bohrung(1, 1, 1, QStringLiteral("10"), {2, 6});
    const QByteArray text = speichern(QStringLiteral("a.kzq"));
    QList<QByteArray> z = zeilen(text);
    int profilzeile = -1;
    for (int i = 0; i < z.size() && profilzeile < 0; ++i)
        if (z[i].startsWith("1 \t5\t5\tErdarbeiten\t"))
            profilzeile = i;
    ASSERT_GE(profilzeile, 0);
    z[profilzeile] = "1 \t0\t";
    ASSERT_TRUE(schreiben(ordner + QStringLiteral("null.kzq"), z.join("\r\n")));
    laden(QStringLiteral("null.kzq"));
    ASSERT_TRUE(bohrprofile[1]);
    EXPECT_EQ(homogenber->anzahl_homo, 0);

    Protokoll p;
    box(p, 1);
    befehlausfuehren(703);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].text.startsWith(QStringLiteral("Keine \"Homogenbereiche\" definiert."))) << p[0].alles();
    EXPECT_EQ(aktivereingabemodus(), nullptr);

    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog&) {
        EXPECT_EQ(baustein(QStringLiteral("aktiv")), 0);
        const int ok = baustein(QStringLiteral("&OK"));
        ASSERT_NE(ok, 0);
        EXPECT_EQ(mydiajobu->control(ok).y, 184);
    });
    befehlausfuehren(702);
    EXPECT_EQ(homogenber->anzahl_homo, 0);
}

namespace
{

/// One typed text of the trace: its place and what it says.
struct Textzeile {
    int x = 0, y = 0;
    QString text;
};

std::vector<Textzeile> textzeilen(const TextTraceDevice& trace)
{
    std::vector<Textzeile> r;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("text "))) {
            const QStringList f = z.split(QLatin1Char(' '));
            const int a = int(z.indexOf(u'"'));
            r.push_back({f.value(1).toInt(), f.value(2).toInt(), z.mid(a + 1, z.size() - a - 2)});
        }
    return r;
}

class HomogenPruefungLegende : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        homogenber = &zonen;
        for (int i = 1; i <= 3; ++i) {
            erzeugerks(i);
            setzerksgrundwerte(*bohrprofile[i]);
            reserviereschichten(*bohrprofile[i], 2);
            bohrprofile[i]->schct = 2;
        }
        anzbohrprofile = 3;
        legende.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        setwindowsschriften(true);
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        for (int i = 1; i <= kProfileMax; ++i)
            bohrprofile[i].reset();
        anzbohrprofile = 0;
        homogenber = nullptr;
        LogTest::TearDown();
    }
    lag& schicht(int i, int j) { return bohrprofile[i]->lage(j); }
    thomogenber zonen;
    thomogenlegende legende;
};

} // namespace

// Used classes only: per set in use its line, then its used classes by
// class number, each once; a set not in use is left out even when used;
// with colours each set's lines come in its colour 2.
TEST_F(HomogenPruefungLegende, UsedClassesPerSetOnceAndInTheSetsColour)
{
    zonen.homogen[3].aktiv = 5;
    zonen.homogen[1].r1 = 10;
    zonen.homogen[1].g1 = 20;
    zonen.homogen[1].b1 = 30;
    schicht(1, 1).homoklassennr[1] = 3;
    schicht(1, 2).homoklassennr[1] = 1;
    schicht(2, 1).homoklassennr[1] = 3;
    schicht(3, 1).homoklassennr[1] = 3;
    schicht(2, 2).homoklassennr[2] = 2; // set 2 is not in use
    schicht(3, 2).homoklassennr[3] = 2;
    schicht(1, 2).homoklassennr[3] = 5;
    legende.mitfarben = 5;
    legende.paint();
    QStringList texte;
    for (const Textzeile& t : textzeilen(trace))
        texte << t.text;
    EXPECT_EQ(texte, (QStringList{QStringLiteral("\\\"Homogenbereiche\\\""), QStringLiteral("E Erdarbeiten"),
                                  QStringLiteral(" E1) Erd 1"), QStringLiteral(" E3) Erd 3"),
                                  QStringLiteral("N Nassbaggerarbeiten"), QStringLiteral(" N2) Nass 2"),
                                  QStringLiteral(" N5) Nass 5")}));
    // The pen chosen last before each set's line.
    auto stiftvor = [this](const QString& text) {
        QString stift;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("pen ")))
                stift = z;
            if (z.startsWith(QStringLiteral("text ")) && z.contains(QLatin1Char('"') + text + QLatin1Char('"')))
                return stift;
        }
        return QStringLiteral("(no such line)");
    };
    EXPECT_EQ(stiftvor(QStringLiteral("E Erdarbeiten")), QStringLiteral("pen 10 20 30 0.200"));
    EXPECT_EQ(stiftvor(QStringLiteral(" E3) Erd 3")), QStringLiteral("pen 10 20 30 0.200"));
    EXPECT_EQ(stiftvor(QStringLiteral(" N2) Nass 2")), QStringLiteral("pen 0 0 255 0.200"));
}

// Three lines a column: seven lines stand in three columns of 3, 3 and 1,
// side by side from the same top.
TEST_F(HomogenPruefungLegende, LinesBreakIntoColumns)
{
    zonen.homogen[1].anzahl = 5;
    zonen.homogen[1].klassengroesse(5);
    for (int k = 1; k <= 5; ++k)
        zonen.homogen[1].beschreibung[k] = QStringLiteral("Erd %1").arg(k);
    schicht(1, 1).homoklassennr[1] = 1;
    legende.nurvorhandene_nehmen = 6;
    legende.anzzeilen = 3;
    legende.paint();
    const std::vector<Textzeile> t = textzeilen(trace);
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[1].text, QStringLiteral("E Erdarbeiten"));
    EXPECT_EQ(t[2].text, QStringLiteral(" - Erd 1"));
    EXPECT_EQ(t[6].text, QStringLiteral(" - Erd 5"));
    EXPECT_EQ(t[0].y, t[3].y);
    EXPECT_EQ(t[0].y, t[6].y);
    EXPECT_GT(t[0].y, t[1].y);
    EXPECT_GT(t[1].y, t[2].y);
    EXPECT_EQ(t[1].y, t[4].y);
    EXPECT_LT(t[0].x, t[3].x);
    EXPECT_LT(t[3].x, t[6].x);
}

// A layer may hold a class its set no longer has (the count was lowered):
// the legend draws the classes the set has and reads nothing beyond them.
TEST_F(HomogenPruefungLegende, ClassBeyondTheSetsCount)
{
    zonen.homogen[1].anzahl = 2;
    zonen.homogen[1].klassengroesse(2);
    schicht(1, 1).homoklassennr[1] = 2;
    schicht(1, 2).homoklassennr[1] = 6;
    schicht(2, 1).homoklassennr[1] = 1000000;
    legende.paint();
    QStringList texte;
    for (const Textzeile& t : textzeilen(trace))
        texte << t.text;
    ASSERT_GE(texte.size(), 3);
    EXPECT_EQ(texte[1], QStringLiteral("E Erdarbeiten"));
    EXPECT_EQ(texte[2], QStringLiteral(" E2) Erd 2"));
    for (const QString& s : texte)
        EXPECT_FALSE(s.contains(QStringLiteral("Erd 6"))) << s.toStdString();

    // An empty heading: no heading line.
    trace.clear();
    legende.ueberschrift.clear();
    legende.paint();
    const std::vector<Textzeile> t = textzeilen(trace);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].text, QStringLiteral("E Erdarbeiten"));
}
