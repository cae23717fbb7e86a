// A second look at the CPT command (309) and the dialogs behind the CPT
// menu, at the paths the user meets less often: "neue" and "duplizieren"
// at twenty CPTs, a duplicate with its name, place and base data, deleting
// the last CPT, the menu opened straight from the sheet, the colour
// swatches of the base data and of the pore pressure with their cancel
// paths, the height that is no number, the repairs at the ends of the base
// data, the information texts of the Es and cu dialogs, the cu dialog's
// repairs and class colours, the Es(Rf) table's page limits and its files,
// and edits that must survive saving and opening the document.
#include "app/befehl.h"
#include "app/dokument.h"
#include "cpt/cpteditor.h"
#include "cpt/drucksondierung.h"
#include "dialogs/statusbar.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using namespace cpttest;
using platform::DialogControlType;

const QString kA = QStringLiteral("A");
const QString kCuAn = QStringLiteral("Undränierte Scherf. darstellen");
const QString kPoly = QStringLiteral("Polygon für Lagerungsdichte verwenden");
const QString kCuRf = QStringLiteral("Auswerten ab Reibungsverhältnis [-]");
const QString kFehler = QStringLiteral("Zu viele Drucksondierungen !!");

/// The chooser's CPT buttons as the user reads them.
QStringList cptnamen(TemplateDialog& d)
{
    QStringList n;
    for (int id : d.ids()) {
        const auto t = d.type(id);
        if (t != DialogControlType::PushButton && t != DialogControlType::DefaultButton)
            continue;
        const QString l = lesbar(d.text(id));
        if (l != QStringLiteral("zur Menüleiste") && l != QStringLiteral("neue"))
            n << l;
    }
    return n;
}

/// What the edit after `label` shows, without blanks around it.
QString zeigt(TemplateDialog& d, const QString& label)
{
    const int id = feld(d, label);
    return id ? d.text(id).trimmed() : QStringLiteral("<none>");
}

/// The row of the Es(Rf) table dialog numbered `nr`: its bound and factor
/// edits (0, 0 when the row is not shown).
std::pair<int, int> rfeszeile(TemplateDialog& d, int nr)
{
    const QString t = QString::number(nr);
    for (int id : d.ids()) {
        if (d.type(id) != DialogControlType::Text || lesbar(d.text(id)) != t)
            continue;
        std::vector<int> e;
        for (int j : d.ids())
            if (j > id && d.type(j) == DialogControlType::Edit && e.size() < 2)
                e.push_back(j);
        if (e.size() == 2)
            return {e[0], e[1]};
    }
    return {0, 0};
}

QList<int> rfesnummern(TemplateDialog& d)
{
    QList<int> n;
    for (int i = 1; i <= 14; ++i)
        if (rfeszeile(d, i).first)
            n << i;
    return n;
}

/// The edits of the consistency classes (name, cu) after the head "cu [kN/m²]".
std::vector<std::pair<int, int>> klassen(TemplateDialog& d)
{
    std::vector<std::pair<int, int>> k;
    const int kopf = steuerelement(d, QStringLiteral("cu [kN/m²]"));
    EXPECT_NE(kopf, 0);
    std::vector<int> edits;
    for (int id : d.ids())
        if (id > kopf && d.type(id) == DialogControlType::Edit)
            edits.push_back(id);
    for (size_t i = 0; i + 1 < edits.size(); i += 2)
        k.emplace_back(edits[i], edits[i + 1]);
    return k;
}

quint32 rgb(quint8 r, quint8 g, quint8 b) { return (quint32(r) << 16) | (quint32(g) << 8) | b; }

/// What a colour dialog was shown with.
struct Farbdialog {
    QString titel;
    quint32 start = 0;
    bool gekommen = false;
};

/// The next modal run is a colour dialog: records what it starts with and
/// chooses `neu` (a negative value cancels it).
void farbe(Farbdialog* f, qint64 neu)
{
    platform::queueResponder([f, neu](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog || !r.object) {
            if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                static_cast<TemplateDialog*>(r.object)->pressEscape();
            return 0;
        }
        auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
        f->gekommen = true;
        f->titel = c->caption.isEmpty() ? r.title : c->caption;
        f->start = c->rgb & 0xFFFFFFu;
        if (neu < 0)
            return 0;
        c->rgb = quint32(neu);
        return 1;
    });
}

class CptMenueZweitWahl : public CptFall
{
};
class CptMenueZweitGrunddaten : public CptFall
{
};
class CptMenueZweitAuswertung : public CptFall
{
};
class CptMenueZweitDokument : public CptFall
{
  protected:
    QByteArray speichern(const QString& name)
    {
        Allesannehmen a1;
        a1.starten(ordner + QLatin1Char('/') + name);
        befehlausfuehren(105);
        a1.ende();
        return lesen(ordner + QLatin1Char('/') + name);
    }
    QStringList oeffnen(const QString& name)
    {
        datengesichert = true;
        Allesannehmen a1;
        a1.starten(ordner + QLatin1Char('/') + name);
        befehlausfuehren(102);
        a1.ende();
        return a1.boxen;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Chooser, menu and the count of CPTs

// "neue" with twenty CPTs is refused with "Zu viele Drucksondierungen !!"
// and ends the editor at once: no menu, no chooser again; the twenty stay
// as they were and the document stays saved.
TEST_F(CptMenueZweitWahl, NewAtTwentyIsRefusedAndEndsTheEditor)
{
    for (int i = 1; i <= 20; ++i)
        messcpt(i, QStringLiteral("DS %1").arg(i), {{1, float(i), 0.01f}});
    a.dialog(kWahl, QStringLiteral("&neue"));
    a.box(QStringLiteral("OK"));
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, kFehler);
    EXPECT_EQ(b[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(drucksondierung->cptct, 20);
    for (int i = 1; i <= 20; ++i) {
        ASSERT_NE(drucksondierung->slot(i), nullptr) << i;
        EXPECT_EQ(drucksondierung->slot(i)->bez, QStringLiteral("DS %1").arg(i));
        EXPECT_EQ(drucksondierung->slot(i)->anzwerte, 1) << i;
    }
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

// "duplizieren" makes a copy named "NEU" one unit to the right of its
// source and opens the copy's base data at once; its menu follows, the
// chooser lists it after the others, and it counts when the editor ends.
// The source keeps its readings and place; undo takes the copy away.
TEST_F(CptMenueZweitWahl, DuplicateIsNamedNeuBesideItsSourceWithItsBaseData)
{
    cpt& quelle = messcpt(1, kA, {{1, 2, 0.04f}, {2.5f, 6, 0.09f}});
    quelle.xpos = 3.5f;
    quelle.szmax = 17;
    messcpt(2, QStringLiteral("B"), {{1, 1, 0.01f}});
    QString grundtitel, name, x, menuetitel;
    QStringList liste;
    a.dialog(kWahl, kA);
    a.dialog(kMenue + kA, QStringLiteral("&duplizieren"));
    a.dialog(kMenue, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        grundtitel = d.title();
        name = zeigt(d, QStringLiteral("Bezeichnung "));
        x = zeigt(d, QStringLiteral("x ["));
    });
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) { menuetitel = d.title(); });
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"), [&](TemplateDialog& d) { liste = cptnamen(d); });
    laufen();

    EXPECT_EQ(grundtitel, kMenue + QStringLiteral("NEU"));
    EXPECT_EQ(name, QStringLiteral("NEU"));
    EXPECT_EQ(x, QStringLiteral("4.50"));
    EXPECT_EQ(menuetitel.trimmed(), kMenue + QStringLiteral("NEU"));
    EXPECT_EQ(liste, (QStringList{kA, QStringLiteral("B"), QStringLiteral("NEU")}));
    ASSERT_EQ(drucksondierung->cptct, 3);
    const cpt& kopie = *drucksondierung->slot(3);
    EXPECT_EQ(kopie.bez.trimmed(), QStringLiteral("NEU"));
    EXPECT_FLOAT_EQ(kopie.xpos, 4.5f);
    EXPECT_FLOAT_EQ(kopie.szmax, 17.0f);
    ASSERT_EQ(kopie.anzwerte, 2);
    EXPECT_FLOAT_EQ(kopie.tiefe[2], 2.5f);
    EXPECT_FLOAT_EQ(kopie.druck[2], 6.0f);
    EXPECT_FLOAT_EQ(kopie.reib[2], 0.09f);
    EXPECT_EQ(quelle.bez, kA);
    EXPECT_FLOAT_EQ(quelle.xpos, 3.5f);
    EXPECT_EQ(drucksondierung->slot(2)->bez, QStringLiteral("B"));
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    EXPECT_EQ(drucksondierung->cptct, 2) << "undo takes the copy away";
    EXPECT_EQ(drucksondierung->slot(1)->bez, kA);
}

// "duplizieren" with twenty CPTs is refused with the same message; the menu
// of the CPT stays and nothing is added.
TEST_F(CptMenueZweitWahl, DuplicateAtTwentyIsRefusedAndTheMenuStays)
{
    for (int i = 1; i <= 20; ++i)
        messcpt(i, QStringLiteral("DS %1").arg(i), {{1, float(i), 0.01f}});
    a.dialog(kWahl, QStringLiteral("DS 5"));
    a.dialog(kMenue, QStringLiteral("&duplizieren"));
    a.box(QStringLiteral("OK"));
    QString titel;
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) { titel = d.title(); });
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].text, kFehler);
    EXPECT_EQ(titel.trimmed(), kMenue + QStringLiteral("DS 5"));
    EXPECT_EQ(drucksondierung->cptct, 20);
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("DS 20"));
}

// Deleting the CPT with the highest number leaves the others as they were;
// a CPT made with "neue" afterwards in the same run takes that slot without
// a reading or a name of the one deleted.
TEST_F(CptMenueZweitWahl, DeletingTheLastCptThenANewOneInItsSlot)
{
    messcpt(1, kA, {{1, 1, 0.01f}});
    messcpt(2, QStringLiteral("B"), {{1, 2, 0.02f}, {2, 3, 0.03f}});
    cpt& c3 = messcpt(3, QStringLiteral("C"), {{1, 3, 0.03f}, {2, 4, 0.04f}, {3, 5, 0.05f}});
    c3.xpos = 30;
    QStringList nachloeschen;
    a.dialog(kWahl, QStringLiteral("C"));
    a.dialog(kMenue + QStringLiteral("C"), QStringLiteral("&löschen"));
    a.box(QStringLiteral("ja"));
    a.dialog(kWahl, QStringLiteral("&neue"), [&](TemplateDialog& d) { nachloeschen = cptnamen(d); });
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();

    EXPECT_EQ(nachloeschen, (QStringList{kA, QStringLiteral("B")}));
    ASSERT_EQ(drucksondierung->cptct, 3);
    EXPECT_EQ(drucksondierung->slot(1)->bez, kA);
    EXPECT_EQ(drucksondierung->slot(1)->anzwerte, 1);
    const cpt& b = *drucksondierung->slot(2);
    EXPECT_EQ(b.bez, QStringLiteral("B"));
    ASSERT_EQ(b.anzwerte, 2);
    EXPECT_FLOAT_EQ(b.druck[2], 3.0f);
    const cpt& neu = *drucksondierung->slot(3);
    EXPECT_EQ(neu.bez, QString(15, QLatin1Char(' ')));
    EXPECT_EQ(neu.anzwerte, 0);
    EXPECT_NE(neu.xpos, 30.0f) << "the new CPT starts from the defaults, not from the deleted one";
}

// The consistency classes and the evaluation switches belong to all CPTs
// of the document: making, duplicating or deleting one CPT in the editor
// leaves them as the user set them.
TEST_F(CptMenueZweitWahl, AddingOrDeletingACptKeepsTheSharedClassesAndSwitches)
{
    struct Fall {
        const char* name;
        std::function<void(Lauf&)> antworten;
        int anzahl;
    };
    const std::vector<Fall> faelle = {
        {"neue",
         [](Lauf& l) {
             l.dialog(kWahl, QStringLiteral("&neue"));
             l.dialog(kMenue, QStringLiteral("&fertig"));
             l.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
         },
         3},
        {"duplizieren",
         [](Lauf& l) {
             l.dialog(kWahl, kA);
             l.dialog(kMenue + kA, QStringLiteral("&duplizieren"));
             l.dialog(kMenue, QStringLiteral("&OK"));
             l.dialog(kMenue, QStringLiteral("&fertig"));
             l.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
         },
         3},
        {"löschen",
         [](Lauf& l) {
             l.dialog(kWahl, QStringLiteral("B"));
             l.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&löschen"));
             l.box(QStringLiteral("ja"));
             l.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
         },
         1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        drucksondierung->nullen();
        messcpt(1, kA, {{1, 2, 0.04f}});
        messcpt(2, QStringLiteral("B"), {{1, 1, 0.01f}});
        tdrucksondierung& d = *drucksondierung;
        d.anz_cu_konsistenz = 8;
        d.cu_konsistenz.assign(9, tcu_konsistenz{});
        for (int k = 1; k <= 8; ++k)
            d.cu_konsistenz[size_t(k)] = {QStringLiteral("K%1").arg(k), 10.0 * k, {quint8(k), 0, 0}};
        d.cu_korr_konsistenz = kCptNein;
        d.cu_korr_konsistenz_darstellen = kCptNein;
        d.es_alpha_darstellen = kCptJa;
        d.phi_mitpolygon = kCptNein;
        d.cu_mitpolygon = kCptNein;
        f.antworten(a);
        laufen();
        EXPECT_EQ(d.cptct, f.anzahl);
        ASSERT_EQ(d.anz_cu_konsistenz, 8);
        ASSERT_GE(d.cu_konsistenz.size(), 9u);
        EXPECT_EQ(d.cu_konsistenz[8].txt, QStringLiteral("K8"));
        EXPECT_EQ(d.cu_konsistenz[8].cu, 80.0);
        EXPECT_EQ(d.cu_korr_konsistenz, kCptNein);
        EXPECT_EQ(d.cu_korr_konsistenz_darstellen, kCptNein);
        EXPECT_EQ(d.es_alpha_darstellen, kCptJa);
        EXPECT_EQ(d.phi_mitpolygon, kCptNein);
        EXPECT_EQ(d.cu_mitpolygon, kCptNein);
    }
}

// Opened straight for one CPT (as from its label on the sheet), the editor
// shows no chooser: "fertig", deleting and duplicating each end it without
// one; what was done counts when it ends.
TEST_F(CptMenueZweitWahl, OpenedForOneCptTheEditorShowsNoChooser)
{
    struct Fall {
        const char* name;
        std::function<void(Lauf&)> antworten;
        int anzahl;
        QString zweiter; ///< the name of CPT 2 afterwards
    };
    const std::vector<Fall> faelle = {
        {"fertig",
         [](Lauf& l) {
             l.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&fertig"), [](TemplateDialog& d) {
                 EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Text unter Sondierung:")), QStringLiteral("direkt")));
             });
         },
         3, QStringLiteral("B")},
        {"löschen",
         [](Lauf& l) {
             l.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&löschen"));
             l.box(QStringLiteral("ja"));
         },
         2, QStringLiteral("C")},
        {"duplizieren",
         [](Lauf& l) {
             l.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&duplizieren"));
             l.dialog(kMenue + QStringLiteral("NEU"), QStringLiteral("&OK"));
             l.dialog(kMenue + QStringLiteral("NEU"), QStringLiteral("&fertig"));
         },
         4, QStringLiteral("B")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        befehlausfuehren(101);
        a = Lauf{};
        messcpt(1, kA, {{1, 1, 0.01f}});
        messcpt(2, QStringLiteral("B"), {{1, 2, 0.02f}});
        messcpt(3, QStringLiteral("C"), {{1, 3, 0.03f}});
        drucksondierung->cptct = 3;
        f.antworten(a);
        welchencpt(*drucksondierung, 2, true);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        EXPECT_EQ(drucksondierung->cptct, f.anzahl);
        ASSERT_NE(drucksondierung->slot(2), nullptr);
        EXPECT_EQ(drucksondierung->slot(2)->bez, f.zweiter);
        EXPECT_FALSE(datengesichert);
        EXPECT_TRUE(statusbar->holetext(1).isEmpty());
        if (f.anzahl == 3) {
            EXPECT_EQ(drucksondierung->slot(2)->textunter.trimmed(), QStringLiteral("direkt"));
        }
        if (f.anzahl == 4) {
            EXPECT_EQ(drucksondierung->slot(4)->bez.trimmed(), QStringLiteral("NEU"));
        }
    }
}

// ---------------------------------------------------------------------------
// Base data and pore pressure

// The colour swatch "Farbe" opens the colour dialog on the CPT's pen colour,
// "Hintergrund" one titled "Hintergrund" on the background; after each the
// base data come again with what was typed before; a colour dialog
// cancelled keeps the colour. OK stores both colours and the typed values.
TEST_F(CptMenueZweitGrunddaten, ColourSwatchesOpenTheirDialogsAndTheDialogComesBack)
{
    cpt& c = messcpt(1, kA, {{1, 1, 0.01f}});
    c.ro = 10;
    c.ge = 20;
    c.bl = 30;
    c.myrgb = {255, 250, 240};
    Farbdialog stift, stiftabbruch, grund;
    QString x1, x2, x3;
    a.dialog(kWahl, kA);
    a.dialog(kMenue, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + kA, QStringLiteral("&Farbe"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("x ["), QStringLiteral("7.25")); });
    farbe(&stift, rgb(0x11, 0x22, 0x33));
    a.dialog(kMenue + kA, QStringLiteral("&Farbe"), [&](TemplateDialog& d) { x1 = zeigt(d, QStringLiteral("x [")); });
    farbe(&stiftabbruch, -1);
    a.dialog(kMenue + kA, QStringLiteral("Hintergrund"), [&](TemplateDialog& d) { x2 = zeigt(d, QStringLiteral("x [")); });
    farbe(&grund, rgb(0xC0, 0xFF, 0xEE));
    a.dialog(kMenue + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) { x3 = zeigt(d, QStringLiteral("x [")); });
    hinaus();
    laufen();

    EXPECT_TRUE(stift.gekommen);
    EXPECT_EQ(stift.start, rgb(10, 20, 30));
    EXPECT_EQ(stiftabbruch.start, rgb(0x11, 0x22, 0x33)) << "the second opening starts on the colour chosen";
    EXPECT_TRUE(grund.titel.contains(QStringLiteral("Hintergrund"))) << s(grund.titel);
    EXPECT_EQ(grund.start, rgb(255, 250, 240));
    EXPECT_EQ(x1, QStringLiteral("7.25"));
    EXPECT_EQ(x2, QStringLiteral("7.25"));
    EXPECT_EQ(x3, QStringLiteral("7.25"));
    EXPECT_EQ(c.ro, 0x11);
    EXPECT_EQ(c.ge, 0x22);
    EXPECT_EQ(c.bl, 0x33);
    EXPECT_EQ(c.myrgb, (rcolor_ext{0xC0, 0xFF, 0xEE}));
    EXPECT_FLOAT_EQ(c.xpos, 7.25f);
}

// A height that is no number gives "Eingabefehler bei y-Ordinate !!" under
// "Fehler" with the one button "OK"; the base data come again with the
// stored height, and a number typed then is taken with the other values.
TEST_F(CptMenueZweitGrunddaten, HeightThatIsNoNumberIsAskedAgain)
{
    cpt& c = messcpt(1, kA, {{1, 1, 0.01f}});
    c.hoehetext = QStringLiteral("101.5");
    c.hoehe = 101.5f;
    QString wieder;
    a.dialog(kWahl, kA);
    a.dialog(kMenue, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + kA, QStringLiteral("&OK"),
             [](TemplateDialog& d) { eingeben(d, QStringLiteral("Höhe ["), QStringLiteral("hoch")); });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        wieder = zeigt(d, QStringLiteral("Höhe ["));
        eingeben(d, QStringLiteral("Höhe ["), QStringLiteral("95.25"));
        eingeben(d, QStringLiteral("x ["), QStringLiteral("8"));
    });
    hinaus();
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Eingabefehler bei y-Ordinate !!"));
    EXPECT_EQ(b[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(wieder, QStringLiteral("101.5"));
    EXPECT_EQ(c.hoehetext.trimmed(), QStringLiteral("95.25"));
    EXPECT_FLOAT_EQ(c.hoehe, 95.25f);
    EXPECT_FLOAT_EQ(c.xpos, 8.0f);
}

// The base data's repairs at their ends: the axis text size 12 mm is cut
// to 3 mm, 1 mm raised to 1.5 mm; a qc maximum not above the minimum
// pulls the minimum to one below it; a depth division not below the depth
// becomes the whole number nearest the depth; a long name shows cut to 25.
TEST_F(CptMenueZweitGrunddaten, RepairsAtTheEnds)
{
    struct Fall {
        const char *schrift, *szmin, *szmax, *szt, *dszt;
        float eschrift, eszmin, eszmax, eszt;
        int edszt;
    } const faelle[] = {
        {"12", "12", "10", "2.6", "4", 30, 9, 10, 2.6f, 3},
        {"1", "0", "10", "6", "6", 15, 0, 10, 6, 6},
        {"1.5", "5", "5", "3.4", "3", 15, 4, 5, 3.4f, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.schrift) + " " + f.szmin + " " + f.szmax + " " + f.szt + " " + f.dszt);
        a = Lauf{};
        cpt& c = messcpt(1, QStringLiteral("Sondierung Nordost Baufeld 7"), {{1, 1, 0.01f}});
        QString name;
        a.dialog(kWahl, QStringLiteral("Sondierung Nord"));
        a.dialog(kMenue, QStringLiteral("&Grunddaten"));
        a.dialog(kMenue, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            name = d.text(feld(d, QStringLiteral("Bezeichnung ")));
            eingeben(d, QStringLiteral("Schriftgröße Achsen [mm]"), QString::fromUtf8(f.schrift));
            eingeben(d, QStringLiteral("min. Spitzenwiderstand [MN/m²]"), QString::fromUtf8(f.szmin));
            eingeben(d, QStringLiteral("max. Spitzenwiderstand [MN/m²]"), QString::fromUtf8(f.szmax));
            eingeben(d, QStringLiteral("Tiefe der DS ["), QString::fromUtf8(f.szt));
            eingeben(d, QStringLiteral("Teilung Tiefe ["), QString::fromUtf8(f.dszt));
        });
        a.dialog(kMenue, QStringLiteral("&fertig"));
        a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
        laufen();
        EXPECT_EQ(name.trimmed(), QStringLiteral("Sondierung Nordost Baufel"));
        EXPECT_FLOAT_EQ(c.rmag_achsen_cpt, f.eschrift);
        EXPECT_FLOAT_EQ(c.sznull, f.eszmin);
        EXPECT_FLOAT_EQ(c.szmax, f.eszmax);
        EXPECT_FLOAT_EQ(c.szt, f.eszt);
        EXPECT_EQ(c.dszt, f.edszt);
    }
}

// The pore-pressure dialog after its colour swatch: the colour dialog
// starts on the pen's colour, the dialog comes again with what was typed;
// OK then stores the colour with the values, while "Abbruch" puts back the
// switch, the five values and the pen as they were at the first opening.
TEST_F(CptMenueZweitGrunddaten, PorePressureColourThenOkOrCancel)
{
    for (const bool abbruch : {false, true}) {
        SCOPED_TRACE(abbruch ? "Abbruch" : "OK");
        a = Lauf{};
        cpt& c = messcpt(1, kA, {{1, 1, 0.01f}});
        c.mitporenwasserdruck = kCptNein;
        c.szminpwdr = -0.1f;
        c.szmaxpwdr = 0.5f;
        c.dszbpwdr = 0.1f;
        c.szbpwdr = 2;
        c.dispwdr = 0.25f;
        c.pwdr_stift = {0.5f, 0, 0, 255, 0};
        Farbdialog f;
        QString mn, stiftbreite;
        bool an = false;
        a.dialog(kWahl, kA);
        a.dialog(kMenue, QStringLiteral("&Porenwasserdruck"));
        a.dialog(QStringLiteral("Porenwasserdruck: "), QStringLiteral("Stiftfarbe"), [](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("&Porenwasserdruck darstellen"), true);
            eingeben(d, QStringLiteral("min. Porenwasserdruck [MN/m²]"), QStringLiteral("-1"));
            eingeben(d, QStringLiteral("max. Porenwasserdruck [MN/m²]"), QStringLiteral("2"));
            eingeben(d, QStringLiteral("Teilung des Diagramms [MN/m²]"), QStringLiteral("0.5"));
            eingeben(d, QStringLiteral("Breite des Diagramms ["), QStringLiteral("4"));
            eingeben(d, QStringLiteral("Abstand zum Nachbardiagr. ["), QStringLiteral("0.75"));
            eingeben(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("1.5"));
        });
        farbe(&f, rgb(255, 0, 0));
        a.dialog(QStringLiteral("Porenwasserdruck: "), abbruch ? QStringLiteral("&Abbruch") : QStringLiteral("&OK"),
                 [&](TemplateDialog& d) {
                     an = d.isChecked(knopfnr(d, QStringLiteral("&Porenwasserdruck darstellen")));
                     mn = zeigt(d, QStringLiteral("min. Porenwasserdruck [MN/m²]"));
                     stiftbreite = zeigt(d, QStringLiteral("Stiftbreite [mm]"));
                 });
        hinaus();
        laufen();

        EXPECT_TRUE(f.gekommen);
        EXPECT_TRUE(f.titel.contains(QStringLiteral("Farbe"))) << s(f.titel);
        EXPECT_EQ(f.start, rgb(0, 0, 255));
        EXPECT_TRUE(an);
        EXPECT_EQ(mn, QStringLiteral("-1.00"));
        EXPECT_EQ(stiftbreite, QStringLiteral("1.50"));
        if (abbruch) {
            EXPECT_EQ(c.mitporenwasserdruck, kCptNein);
            EXPECT_FLOAT_EQ(c.szminpwdr, -0.1f);
            EXPECT_FLOAT_EQ(c.szmaxpwdr, 0.5f);
            EXPECT_FLOAT_EQ(c.dszbpwdr, 0.1f);
            EXPECT_FLOAT_EQ(c.szbpwdr, 2.0f);
            EXPECT_FLOAT_EQ(c.dispwdr, 0.25f);
            EXPECT_FLOAT_EQ(c.pwdr_stift.penwidth, 0.5f);
            EXPECT_EQ(rgb(c.pwdr_stift.r, c.pwdr_stift.g, c.pwdr_stift.b), rgb(0, 0, 255));
        } else {
            EXPECT_EQ(c.mitporenwasserdruck, kCptJa);
            EXPECT_FLOAT_EQ(c.szminpwdr, -1.0f);
            EXPECT_FLOAT_EQ(c.szmaxpwdr, 2.0f);
            EXPECT_FLOAT_EQ(c.dszbpwdr, 0.5f);
            EXPECT_FLOAT_EQ(c.szbpwdr, 4.0f);
            EXPECT_FLOAT_EQ(c.dispwdr, 0.75f);
            EXPECT_FLOAT_EQ(c.pwdr_stift.penwidth, 1.5f);
            EXPECT_EQ(rgb(c.pwdr_stift.r, c.pwdr_stift.g, c.pwdr_stift.b), rgb(255, 0, 0));
        }
    }
}

// ---------------------------------------------------------------------------
// Evaluation dialogs

// The Es dialog's first "?" lists the CPT's own table, one line a row in
// use; the second shows the chart's explanation.
TEST_F(CptMenueZweitAuswertung, EsInformationFollowsTheTableAndTheChart)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.anzrfes = 3;
    c.bisfaktabrfes[1] = {0.5f, 4.0f};
    c.bisfaktabrfes[2] = {2.5f, 2.0f};
    c.bisfaktabrfes[3] = {10.0f, 1.5f};
    a.dialog(kWahl, kA);
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(QStringLiteral("Steifemodul: "), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Steifemodul darstellen"), true);
        d.click(nter(d, QStringLiteral("?"), 1));
        d.click(nter(d, QStringLiteral("?"), 2));
    });
    a.irgendeinebox();
    a.irgendeinebox();
    hinaus();
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 2u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("Es = alpha · qc|Rf ≤ 0.50: alpha = 4.00|Rf ≤ 2.50: alpha = 2.00|"
                                        "Rf ≤ 10.00: alpha = 1.50"));
    const QString chart = zeilen(bodenindexdienste().getcombodiatext());
    EXPECT_FALSE(chart.isEmpty());
    EXPECT_EQ(b[1].text, chart);
}

// The cu dialog's information buttons: the formula with its terms, the
// density polygon and the cone factor, each in its lines.
TEST_F(CptMenueZweitAuswertung, CuInformationTexts)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    c.mitcu = kCptJa;
    a.dialog(kWahl, kA);
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kA, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        ASSERT_NE(knopfnr(d, kPoly), 0) << "the chart's polygons are in use";
        for (int i = 1; i <= 3; ++i)
            d.click(nter(d, QStringLiteral("?"), i));
    });
    for (int i = 0; i < 3; ++i)
        a.irgendeinebox();
    hinaus();
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("cu = [qc - t · gam(m)] / Nk|qc = Spitzenwiderstand|t = Tiefe|"
                                        "gam(m) = mittlere Wichte|Nk = Konusfaktor (i.a. 10 - 20)"));
    EXPECT_EQ(b[1].text, QStringLiteral("Wertepaare von qc und Rf, die nicht im Polygon|"
                                        "der Lagerungsdichte liegen, werden ausgewertet."));
    EXPECT_EQ(b[2].text, QStringLiteral("Nk = 10-15 bei niedriger Plastizität|Nk = 15-20 bei hoher Plastizität"));
}

// The cu dialog's repairs on OK: a negative Rf limit, unit weight, cone
// factor and minimum become 0, a maximum below 1 becomes 1, a maximum not
// above the minimum becomes the minimum + 1, the division is cut to the
// range and raised to at least 1.
TEST_F(CptMenueZweitAuswertung, CuRepairsItsInput)
{
    struct Fall {
        const char *rf, *gam, *nk, *mn, *mx, *teil;
        float erf, egam, enk, emn, emx, eteil;
    } const faelle[] = {
        {"-1", "-5", "-2", "-10", "0.5", "5", 0, 0, 0, 0, 1, 1},
        {"1.5", "19", "15", "50", "20", "0", 1.5f, 19, 15, 50, 51, 1},
        {"2", "18", "12", "0", "100", "250", 2, 18, 12, 0, 100, 100},
        {"0", "20", "20", "10", "210", "40", 0, 20, 20, 10, 210, 40},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.rf) + " " + f.gam + " " + f.nk + " " + f.mn + " " + f.mx + " " + f.teil);
        a = Lauf{};
        cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
        c.mitcu = kCptNein;
        a.dialog(kWahl, kA);
        auswertung(QStringLiteral("Undränierte Scherf."));
        a.dialog(kCu + kA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ankreuzen(d, kCuAn, true);
            ankreuzen(d, kPoly, false);
            eingeben(d, kCuRf, QString::fromUtf8(f.rf));
            eingeben(d, QStringLiteral("gam(m) [kN/m³]"), QString::fromUtf8(f.gam));
            eingeben(d, QStringLiteral("Konusfaktor Nk [-]"), QString::fromUtf8(f.nk));
            eingeben(d, QStringLiteral("min. cu [kN/m²]"), QString::fromUtf8(f.mn));
            eingeben(d, QStringLiteral("max. cu [kN/m²]"), QString::fromUtf8(f.mx));
            eingeben(d, QStringLiteral("Teilung des Diagramms [kN/m²]"), QString::fromUtf8(f.teil));
        });
        hinaus();
        laufen();
        EXPECT_EQ(c.mitcu, kCptJa);
        EXPECT_EQ(drucksondierung->cu_mitpolygon, kCptNein);
        EXPECT_FLOAT_EQ(c.rf_grenz_cu, f.erf);
        EXPECT_FLOAT_EQ(c.gam_mittel_cu, f.egam);
        EXPECT_FLOAT_EQ(c.konus_fak_cu, f.enk);
        EXPECT_FLOAT_EQ(c.szmin_cu, f.emn);
        EXPECT_FLOAT_EQ(c.szmax_cu, f.emx);
        EXPECT_FLOAT_EQ(c.dszb_cu, f.eteil);
    }
}

// A class's swatch "änd." opens the colour dialog under the class's name on
// its colour; the dialog comes again and OK keeps the colour chosen, while
// "Abbruch" after a colour chosen puts the class's colour back.
TEST_F(CptMenueZweitAuswertung, CuClassColourThenOkOrCancel)
{
    for (const bool abbruch : {false, true}) {
        SCOPED_TRACE(abbruch ? "Abbruch" : "OK");
        a = Lauf{};
        cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
        c.mitcu = kCptJa;
        drucksondierung->null_cu_konsistenz();
        drucksondierung->cu_korr_konsistenz = kCptJa;
        const auto vorher = drucksondierung->cu_konsistenz;
        ASSERT_GE(vorher.size(), 7u);
        Farbdialog f;
        a.dialog(kWahl, kA);
        auswertung(QStringLiteral("Undränierte Scherf."));
        a.dialog(kCu + kA, QString(), [](TemplateDialog& d) { d.click(nter(d, QStringLiteral("änd."), 3)); });
        farbe(&f, rgb(1, 2, 3));
        a.dialog(kCu + kA, abbruch ? QStringLiteral("&Abbruch") : QStringLiteral("&OK"));
        hinaus();
        laufen();

        EXPECT_TRUE(f.gekommen);
        EXPECT_TRUE(f.titel.contains(vorher[3].txt)) << s(f.titel);
        EXPECT_EQ(f.start, rgb(vorher[3].myrgb.r, vorher[3].myrgb.g, vorher[3].myrgb.b));
        ASSERT_EQ(drucksondierung->anz_cu_konsistenz, 6);
        EXPECT_EQ(drucksondierung->cu_konsistenz[3].txt, vorher[3].txt);
        EXPECT_EQ(drucksondierung->cu_konsistenz[3].myrgb, abbruch ? vorher[3].myrgb : (rcolor_ext{1, 2, 3}));
        for (size_t i : {1u, 2u, 4u, 5u, 6u})
            EXPECT_EQ(drucksondierung->cu_konsistenz[i], vorher[i]) << i;
    }
}

// The Es(Rf) table at its page limits: with eight rows "vor" shows rows
// 1..8 again; the count raised to 14 on that page shows rows 7..14 at once,
// "vor" keeps showing them, "zurück" steps back eight rows from the last
// (6..13) and then stays at 1..8; a count of 15 is refused by the number
// input with its message.
TEST_F(CptMenueZweitAuswertung, EsTablePageLimitsAndCountAboveFourteen)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}});
    ASSERT_EQ(c.anzrfes, 8);
    std::vector<QList<int>> seiten;
    auto merken = [&](TemplateDialog& d) { seiten.push_back(rfesnummern(d)); };
    zummenue(kA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kA, QStringLiteral("&vor"), merken);
    a.dialog(kMenue + kA, QStringLiteral("Anzahl Werte &ändern"), merken);
    a.zahl(QStringLiteral("15"));
    a.irgendeinebox();
    a.zahl(QStringLiteral("14"));
    a.dialog(kMenue + kA, QStringLiteral("&vor"), merken);
    a.dialog(kMenue + kA, QStringLiteral("&vor"), merken);
    a.dialog(kMenue + kA, QStringLiteral("&zurück"), merken);
    a.dialog(kMenue + kA, QStringLiteral("&zurück"), merken);
    a.dialog(kMenue + kA, QStringLiteral("&zurück"), merken);
    a.dialog(kMenue + kA, QStringLiteral("&Abbruch"), merken);
    for (int i = 0; i < 6; ++i)
        a.box(QStringLiteral("OK"));
    hinaus();
    laufen();

    const QList<int> vorne = {1, 2, 3, 4, 5, 6, 7, 8}, hinten = {7, 8, 9, 10, 11, 12, 13, 14};
    ASSERT_EQ(seiten.size(), 8u) << a.alles();
    EXPECT_EQ(seiten[0], vorne);
    EXPECT_EQ(seiten[1], vorne) << "eight rows: \"vor\" shows the same rows";
    EXPECT_EQ(seiten[2], hinten) << "the page asked for before the count was raised";
    EXPECT_EQ(seiten[3], hinten);
    EXPECT_EQ(seiten[4], hinten);
    EXPECT_EQ(seiten[5], (QList<int>{6, 7, 8, 9, 10, 11, 12, 13})) << "eight rows back from the last";
    EXPECT_EQ(seiten[6], vorne);
    EXPECT_EQ(seiten[7], vorne);
    const auto b = a.boxen();
    ASSERT_GE(b.size(), 1u) << a.alles();
    EXPECT_TRUE(b[0].text.contains(QStringLiteral("maximal = 14"))) << s(b[0].text);
    EXPECT_EQ(c.anzrfes, 14);
}

// "Es(Rf) speichern" in one CPT and "Es(Rf) laden" in another: the second
// CPT's page shows the rows at once and keeps them.
TEST_F(CptMenueZweitAuswertung, EsTableSavedFromOneCptLoadedIntoAnother)
{
    cpt& eins = messcpt(1, kA, {{1, 10, 0.1f}});
    eins.anzrfes = 3;
    eins.bisfaktabrfes[1] = {0.7f, 5.5f};
    eins.bisfaktabrfes[2] = {1.9f, 2.75f};
    eins.bisfaktabrfes[3] = {12.0f, 1.25f};
    cpt& zwei = messcpt(2, QStringLiteral("B"), {{1, 10, 0.1f}});
    const QString pfad = ordner + QStringLiteral("/tabelle.RFE");
    QList<int> gezeigt;
    QString faktor2;
    zummenue(kA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kA, QStringLiteral("Es(Rf) &speichern"));
    a.datei(pfad);
    a.dialog(kMenue + kA, QStringLiteral("&fertig"));
    a.dialog(kMenue + kA, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("B"));
    a.dialog(kMenue + QStringLiteral("B"), QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + QStringLiteral("B"), QStringLiteral("Es(Rf) &laden"));
    a.datei(pfad);
    a.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        gezeigt = rfesnummern(d);
        faktor2 = d.text(rfeszeile(d, 2).second).trimmed();
    });
    a.dialog(kMenue + QStringLiteral("B"), QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();

    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_EQ(gezeigt, (QList<int>{1, 2, 3}));
    EXPECT_EQ(faktor2, QStringLiteral("2.750"));
    ASSERT_EQ(zwei.anzrfes, 3);
    for (size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(zwei.bisfaktabrfes[i], eins.bisfaktabrfes[i]) << i;
}

// ---------------------------------------------------------------------------
// Save and open after edits

// Edits made through the menu and its dialogs (the base data with its
// colours, the pore pressure with its pen, the text below, the Es(Rf)
// table, a duplicate, then eight consistency classes) are all in the document saved
// afterwards and come back when it is opened again.
TEST_F(CptMenueZweitDokument, EditsComeBackAfterSaveAndOpen)
{
    cpt& c = messcpt(1, kA, {{1, 10, 0.1f}, {2, 12, 0.2f}});
    c.xpos = 6;
    c.mitcu = kCptJa;
    drucksondierung->cu_korr_konsistenz = kCptJa;
    Farbdialog f1, f2, f3;
    a.dialog(kWahl, kA);
    a.dialog(kMenue + kA, QStringLiteral("&Grunddaten"));
    a.dialog(kMenue + kA, QStringLiteral("&Farbe"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Bezeichnung "), QStringLiteral("Süd 3"));
        eingeben(d, QStringLiteral("Höhe ["), QStringLiteral("48.75"));
        eingeben(d, QStringLiteral("x ["), QStringLiteral("12"));
    });
    farbe(&f1, rgb(0x12, 0x34, 0x56));
    a.dialog(kMenue, QStringLiteral("Hintergrund"));
    farbe(&f2, rgb(0xAB, 0xCD, 0xEF));
    a.dialog(kMenue, QStringLiteral("&OK"));
    a.dialog(kMenue + QStringLiteral("Süd 3"), QStringLiteral("&Porenwasserdruck"),
             [](TemplateDialog& d) {
                 EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Text unter Sondierung:")), QStringLiteral("unten 1")));
             });
    a.dialog(QStringLiteral("Porenwasserdruck: "), QStringLiteral("Stiftfarbe"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("&Porenwasserdruck darstellen"), true);
        eingeben(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("0.7"));
    });
    farbe(&f3, rgb(0, 0x80, 0));
    a.dialog(QStringLiteral("Porenwasserdruck: "), QStringLiteral("&OK"));
    a.dialog(kMenue, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(rfeszeile(d, 1).second, QStringLiteral("7.5")));
    });
    a.dialog(kMenue, QStringLiteral("&duplizieren"));
    a.dialog(kMenue + QStringLiteral("NEU"), QStringLiteral("&OK"));
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu, QStringLiteral("6 Werte"));
    a.zahl(QStringLiteral("8"));
    a.dialog(kCu, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const auto k = klassen(d);
        ASSERT_EQ(k.size(), 8u);
        EXPECT_TRUE(d.typeText(k[7].first, QStringLiteral("hart")));
        EXPECT_TRUE(d.typeText(k[7].second, QStringLiteral("3000")));
    });
    a.dialog(kMenue + QStringLiteral("NEU"), QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    ASSERT_EQ(drucksondierung->cptct, 2);

    const QByteArray erst = speichern(QStringLiteral("bearbeitet.kzq"));
    ASSERT_FALSE(erst.isEmpty());
    befehlausfuehren(101);
    ASSERT_EQ(drucksondierung->cptct, 0);
    const QStringList boxen = oeffnen(QStringLiteral("bearbeitet.kzq"));
    EXPECT_TRUE(boxen.isEmpty()) << s(boxen.join(u'/'));

    ASSERT_EQ(drucksondierung->cptct, 2);
    for (int nr : {1, 2}) {
        SCOPED_TRACE(nr);
        const cpt& o = *drucksondierung->slot(nr);
        EXPECT_EQ(o.bez.trimmed(), nr == 1 ? QStringLiteral("Süd 3") : QStringLiteral("NEU"));
        EXPECT_FLOAT_EQ(o.xpos, nr == 1 ? 12.0f : 13.0f);
        EXPECT_EQ(o.hoehetext.trimmed(), QStringLiteral("48.75"));
        EXPECT_FLOAT_EQ(o.hoehe, 48.75f);
        EXPECT_EQ(rgb(o.ro, o.ge, o.bl), rgb(0x12, 0x34, 0x56));
        EXPECT_EQ(o.myrgb, (rcolor_ext{0xAB, 0xCD, 0xEF}));
        EXPECT_EQ(o.textunter.trimmed(), QStringLiteral("unten 1"));
        EXPECT_EQ(o.mitporenwasserdruck, kCptJa);
        EXPECT_FLOAT_EQ(o.pwdr_stift.penwidth, 0.7f);
        EXPECT_EQ(rgb(o.pwdr_stift.r, o.pwdr_stift.g, o.pwdr_stift.b), rgb(0, 0x80, 0));
        EXPECT_EQ(o.bisfaktabrfes[1], (bisfak{0.5f, 7.5f}));
        ASSERT_EQ(o.anzwerte, 2);
        EXPECT_FLOAT_EQ(o.druck[2], 12.0f);
    }
    ASSERT_EQ(drucksondierung->anz_cu_konsistenz, 8);
    EXPECT_EQ(drucksondierung->cu_konsistenz[8].txt, QStringLiteral("hart"));
    EXPECT_EQ(drucksondierung->cu_konsistenz[8].cu, 3000.0);
    EXPECT_EQ(drucksondierung->cu_konsistenz[7].txt, QStringLiteral("fest"));
    EXPECT_TRUE(speichern(QStringLiteral("wieder.kzq")) == erst) << "saved again, the document differs";
}
