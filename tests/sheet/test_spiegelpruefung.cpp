// Mirroring the sheet's objects, the height-offset report, the alignment
// form and the four-point picker as the user meets them: the commands go
// through the dispatcher, the dialogs are answered by responders, and the
// results are judged by the document's bytes, by undo and redo and by a
// save and a reopening of the file.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "legends/tabelle.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/ausrichten.h"
#include "sheet/schichtpolygone.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>
#include <gtest/gtest.h>

namespace
{

using platform::TemplateDialog;

// The mirror dialog's check boxes in their order.
const char* const kSpiegelboxen[13] = {
    "&Bohrprofile + Brunnen", "Te&xte auch spiegeln", "&Rammsondierungen", "&Tiefen auch spiegeln",
    "&Mehrfachpegel",         "&Schichtpolygone",     "&Drucksondierungen", "Mess&wertdiagramme",
    "Inklinometer",           "Penetrologger",        "Ta&bellen",          "Messlatte &1",
    "Messlatte &2",
};

int feld(TemplateDialog& d, const char* text)
{
    const int id = steuerelement(d, QString::fromUtf8(text));
    EXPECT_NE(id, 0) << "no control " << text;
    return id;
}

/// The edit that follows the control whose caption begins with `text`.
int edithinter(TemplateDialog& d, const QString& text)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)))
            return ids[i + 1];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// Ticks or clears a check box the way the user does: by clicking it.
void ankreuzen(TemplateDialog& d, const char* text, bool an)
{
    const int id = feld(d, text);
    if (id && d.isChecked(id) != an)
        d.click(id);
    EXPECT_EQ(d.isChecked(id), an) << text;
}

/// Every x the mirror may change, and the two text sides, in one row.
struct Lage {
    double profil, profil2, sonde, pegel, polygon, cpt, messwert, inclino, penetro, tabelle, latte1, latte2;
    int textseite, tiefenseite;
    bool operator==(const Lage&) const = default;
};

class SpiegelPruef : public Blattprogramm
{
  protected:
    static lrs& sonde(int nr, float x)
    {
        if (!rammsondierungen[nr])
            erzeugelrs(nr);
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        q.xpos = x;
        q.szb = 2;
        q.szt = 4;
        q.myhoehe = 10;
        q.hoehetext = QStringLiteral("10");
        q.bezz = QStringLiteral("DPH %1").arg(nr);
        q.sztab[2] = 7;
        anzrammsondierungen = std::max(anzrammsondierungen, nr);
        return q;
    }
    static void rechteckpolygon(int nr, double x1, double y1, double x2, double y2)
    {
        if (schichtpolygone->getanzschichtpolygone() < nr)
            schichtpolygone->setzeanzahl(nr);
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p = rschichtpolygon{};
        for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) {
            ++p.anzpkte;
            p.x[p.anzpkte] = x;
            p.y[p.anzpkte] = y;
        }
        p.txt1 = QStringLiteral("Lehm");
    }
    static void diagramm(tdiagrammrahmen& d, int& anzahl, double x)
    {
        anzahl = 1;
        Diagrammgeometrie& g = d.geometrie(1);
        g.links = x;
        g.oben = 10;
        g.doben = 0;
        g.breite = 3;
        g.hoehe = 5;
    }

    /// One object of every kind the mirror takes, at whole x values on the
    /// 40 wide sheet: each x and width is given in the comment of `lage`.
    void allearten()
    {
        blattprofil(1, 2).profilnachrechts = 5;
        blattprofil(2, 34);
        sonde(1, 5).tiefelireoh = 0;
        anzmehrfachpegel = 1;
        pegeltest::fuellen(*mehrfachpegel[1], 8.0f);
        rechteckpolygon(1, 20, 2, 24, 6);
        ASSERT_TRUE(drucksondierung->cptanlegen(1));
        cpt& c = *drucksondierung->slot(1);
        c.xpos = 6;
        c.szb = 4;
        c.hoehe = 10;
        c.hoehetext = QStringLiteral("10");
        c.szt = 6;
        c.bez = QStringLiteral("CPT 1");
        drucksondierung->cptct = 1;
        diagramm(*messwert, messwert->anzdiagramme, 18);
        diagramm(*inclino, inclino->anzinklinometer, 22);
        diagramm(*penetro, penetro->anzpenetrometer, 26);
        handletab->anztabellen = 1;
        ttabelle& t = handletab->tabelle(1);
        t.xleg = 12;
        t.yleg = 10;
        t.dyleg = 0;
        t.mybreite = 3;
        t.anzzeilen = 2;
        t.tabzeile[1].tiefe = 2;
        t.tabzeile[2].tiefe = 5;
        messlatte1->darstellen = 5;
        messlatte1->x = 30;
        messlatte2->darstellen = 6;
        messlatte2->x = 33;
    }
    static Lage lage()
    {
        return {bohrprofile[1]->xpos,          // 2, width 1
                bohrprofile[2]->xpos,          // 34, width 1
                rammsondierungen[1]->xpos,     // 5, width 2
                mehrfachpegel[1]->xpos,        // 8
                schichtpolygone->polygon(1).x[1], // 20
                drucksondierung->getxpos(1),   // 6, width 4
                messwert->getxpos(1),          // 18, width 3
                inclino->getxpos(1),           // 22, width 3
                penetro->getxpos(1),           // 26, width 3
                handletab->tabelle(1).getxpos(), // 12, width 3
                messlatte1->x,                 // 30
                messlatte2->x,                 // 33, hidden
                bohrprofile[1]->profilnachrechts,
                rammsondierungen[1]->tiefelireoh};
    }

    /// Queues the answer to the mirror dialog: the axis typed as `achse`
    /// (empty: left as shown) and the boxes as in `wahl` (5 ticked), then OK
    /// or "Abbruch".
    static void spiegeldialog(Protokoll* p, const QString& achse, std::array<int, 13> wahl,
                              const QString& knopf = QStringLiteral("OK"))
    {
        antworten(p, knopf, [achse, wahl](TemplateDialog& d) {
            if (!achse.isEmpty())
                d.setText(edithinter(d, QStringLiteral("Spiegelachse")), achse);
            // Masters first, so that the linked boxes are enabled when needed.
            for (int i : {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 3})
                if (d.isEnabled(feld(d, kSpiegelboxen[i])))
                    ankreuzen(d, kSpiegelboxen[i], wahl[size_t(i)] == 5);
        });
    }
    QString speichernunter(const QString& name)
    {
        const QString pfad = ordner + name;
        befehlbeantwortet(kSpeichernunter, pfad, 2);
        EXPECT_TRUE(QFile::exists(pfad)) << pfad.toStdString();
        return pfad;
    }
    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    Blattpunkt welt(double x, double y)
    {
        const QPoint q = pixel(x, y);
        Blattpunkt b;
        EXPECT_TRUE(pixelzuwelt(q.x(), q.y(), b));
        return b;
    }
    static double bildhoehe() { return holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000; }
};

/// Two rows alike up to the 15 digits the file keeps of a value.
::testing::AssertionResult nah(const Lage& a, const Lage& b)
{
    const double xa[] = {a.profil, a.profil2, a.sonde, a.pegel, a.polygon, a.cpt, a.messwert,
                         a.inclino, a.penetro, a.tabelle, a.latte1, a.latte2};
    const double xb[] = {b.profil, b.profil2, b.sonde, b.pegel, b.polygon, b.cpt, b.messwert,
                         b.inclino, b.penetro, b.tabelle, b.latte1, b.latte2};
    for (int i = 0; i < 12; ++i)
        if (std::abs(xa[i] - xb[i]) > 1e-9)
            return ::testing::AssertionFailure() << "x " << i << ": " << xa[i] << " where " << xb[i];
    if (a.textseite != b.textseite || a.tiefenseite != b.tiefenseite)
        return ::testing::AssertionFailure() << "sides " << a.textseite << "/" << a.tiefenseite << " where "
                                             << b.textseite << "/" << b.tiefenseite;
    return ::testing::AssertionSuccess();
}

constexpr std::array<int, 13> kAlles = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

} // namespace

// ---------------------------------------------------------------------------
// Mirror dialog

// Each kind's box alone mirrors that kind, every object of it, selected or
// not, and no other kind; the selection is gone after the command; one
// undo gives back the document's bytes.
TEST_F(SpiegelPruef, EachBoxMirrorsItsOwnKindAndNothingElse)
{
    allearten();
    const QByteArray vorher = dokumentstand();
    const Lage start = lage();
    // The paint sets the table's width from its texts.
    const double tb = handletab->tabelle(1).mybreite;
    struct Fall {
        int box;
        std::function<void(Lage&)> erwartet; // axis 15: x := 30 - (x + width)
    };
    const Fall faelle[] = {
        {0, [](Lage& l) { l.profil = 27, l.profil2 = -5; }},
        {2, [](Lage& l) { l.sonde = 23; }},
        {4, [](Lage& l) { l.pegel = 22; }},
        {5, [](Lage& l) { l.polygon = 10; }},
        {6, [](Lage& l) { l.cpt = 20; }},
        {7, [](Lage& l) { l.messwert = 9; }},
        {8, [](Lage& l) { l.inclino = 5; }},
        {9, [](Lage& l) { l.penetro = 1; }},
        {10, [tb](Lage& l) { l.tabelle = 30 - (12 + tb); }},
        {11, [](Lage& l) { l.latte1 = 0; }},
        {12, [](Lage& l) { l.latte2 = -3; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(kSpiegelboxen[f.box]);
        bohrprofile[1]->selek = true;
        datengesichert = true;
        const int undos = rueckgaengig->anzahlundo();
        std::array<int, 13> wahl;
        wahl.fill(6);
        wahl[size_t(f.box)] = 5;
        Protokoll p;
        spiegeldialog(&p, QStringLiteral("15"), wahl);
        befehlausfuehren(322);
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Objekte horizontal spiegeln"));
        Lage soll = start;
        f.erwartet(soll);
        const Lage ist = lage();
        EXPECT_NEAR(ist.profil, soll.profil, 1e-5);
        EXPECT_NEAR(ist.profil2, soll.profil2, 1e-5);
        EXPECT_NEAR(ist.sonde, soll.sonde, 1e-5);
        EXPECT_NEAR(ist.pegel, soll.pegel, 1e-5);
        EXPECT_NEAR(ist.polygon, soll.polygon, 1e-9);
        EXPECT_NEAR(ist.cpt, soll.cpt, 1e-5);
        EXPECT_NEAR(ist.messwert, soll.messwert, 1e-9);
        EXPECT_NEAR(ist.inclino, soll.inclino, 1e-9);
        EXPECT_NEAR(ist.penetro, soll.penetro, 1e-9);
        EXPECT_NEAR(ist.tabelle, soll.tabelle, 1e-6);
        EXPECT_NEAR(ist.latte1, soll.latte1, 1e-5);
        EXPECT_NEAR(ist.latte2, soll.latte2, 1e-5);
        EXPECT_EQ(ist.textseite, start.textseite) << "text sides are not turned";
        EXPECT_EQ(ist.tiefenseite, start.tiefenseite);
        EXPECT_FALSE(bohrprofile[1]->selek) << "the command ends the selection";
        EXPECT_FALSE(datengesichert);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
        EXPECT_EQ(spiegelwahl, wahl);

        befehlausfuehren(kRueckgaengig);
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
        EXPECT_TRUE(nah(lage(), start));
    }
}

// Everything mirrored twice about the same axis, texts and depth labels
// included, is the document it was; undo and redo step between the
// states byte for byte; the mirrored state survives a save and a reopening.
TEST_F(SpiegelPruef, TwiceAboutOneAxisGivesTheDocumentBackAndUndoRedoAndFileKeepIt)
{
    allearten();
    const QByteArray anfang = dokumentstand();
    const Lage start = lage();

    spiegeldialog(nullptr, QStringLiteral("12.5"), kAlles);
    befehlausfuehren(322);
    const QByteArray einmal = dokumentstand();
    EXPECT_FALSE(gleich(einmal, anfang)) << "the first mirror changed nothing";
    const Lage gespiegelt = lage();
    EXPECT_FLOAT_EQ(float(gespiegelt.profil), 22) << "25 - (2 + 1)";
    EXPECT_FLOAT_EQ(float(gespiegelt.pegel), 17) << "25 - 8";
    EXPECT_EQ(gespiegelt.textseite, 6);
    EXPECT_EQ(gespiegelt.tiefenseite, 1);

    spiegeldialog(nullptr, QStringLiteral("12.5"), kAlles);
    befehlausfuehren(322);
    EXPECT_TRUE(nah(lage(), start));
    EXPECT_TRUE(gleich(dokumentstand(), anfang)) << "mirrored twice";

    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), einmal));
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), anfang));
    befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), einmal));
    EXPECT_TRUE(nah(lage(), gespiegelt));

    const QString pfad = speichernunter(QStringLiteral("gespiegelt.kzq"));
    EXPECT_TRUE(gleich(lies(pfad), einmal));
    befehlbeantwortet(kNeu, QString(), 2);
    ASSERT_EQ(anzbohrprofile, 0);
    befehlbeantwortet(kOeffnen, pfad, 2);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_TRUE(nah(lage(), gespiegelt));
    EXPECT_TRUE(gleich(dokumentstand(), einmal));
}

// The axis at its edges: the right edge itself and a tiny positive axis
// are taken; 0, a negative axis and one beyond the right edge are refused
// with their beep box, and the dialog comes again with half the right
// edge. Cancelling the dialog that comes again leaves the document's bytes
// and its saved state, yet keeps the choices the refused OK read.
TEST_F(SpiegelPruef, TheAxisIsTakenUpToTheRightEdgeAndRefusedBeyondItsRange)
{
    blattprofil(1, 2);
    struct Fall {
        const char* achse;
        const char* meldung; // empty: taken
        double x;            // the profile's x after OK
    };
    const Fall faelle[] = {
        {"40", "", 77},
        {"0.001", "", 0.002 - 3},
        {"0", "Spiegelachse <= 0.0 !", 2},
        {"-5", "Spiegelachse <= 0.0 !", 2},
        {"40.01", "Spiegelachse > Blattrand (rechts) !", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.achse);
        spiegelwahl = kSpiegelwahlstart;
        blattprofil(1, 2);
        const QByteArray vorher = dokumentstand();
        datengesichert = true;
        std::array<int, 13> wahl = kSpiegelwahlstart;
        wahl[4] = 6; // gauges cleared
        Protokoll p;
        spiegeldialog(&p, QString::fromUtf8(f.achse), wahl);
        const bool abgelehnt = *f.meldung != 0;
        if (abgelehnt) {
            antworten(&p, QStringLiteral("OK"));
            antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
                EXPECT_EQ(d.text(edithinter(d, QStringLiteral("Spiegelachse"))).trimmed(), QStringLiteral("20.000"));
                EXPECT_FALSE(d.isChecked(feld(d, "&Mehrfachpegel"))) << "the choices just made are shown";
            });
        }
        befehlausfuehren(322);
        EXPECT_NEAR(bohrprofile[1]->xpos, f.x, 1e-5);
        if (abgelehnt) {
            ASSERT_EQ(p.size(), 3u) << verlauf(p);
            EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
            EXPECT_EQ(lesbar(p[1].text), QString::fromUtf8(f.meldung)) << p[1].alles();
            EXPECT_EQ(p[1].knoepfe, QStringList{QStringLiteral("OK")});
            EXPECT_TRUE(gleich(dokumentstand(), vorher));
            EXPECT_TRUE(datengesichert) << "nothing was mirrored";
            EXPECT_EQ(spiegelwahl, wahl) << "the refused OK read the boxes";
        } else {
            ASSERT_EQ(p.size(), 1u) << verlauf(p);
            EXPECT_FALSE(datengesichert);
        }
    }
}

// Each text box follows its master: cleared master, disabled box, and the
// box is remembered as cleared even when it was ticked; the side fields
// turn only while their boxes are ticked, both ways, and odd values of the
// depth side stay.
TEST_F(SpiegelPruef, TheTextAndDepthBoxesFollowTheirMastersAndTurnTheSides)
{
    const std::pair<int, int> textseiten[] = {{5, 6}, {6, 5}, {0, 5}, {7, 5}};
    const std::pair<int, int> tiefenseiten[] = {{0, 1}, {1, 0}, {2, 2}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        blattprofil(i + 1, float(2 * i)).profilnachrechts = textseiten[i].first;
        sonde(i + 1, float(2 * i)).tiefelireoh = tiefenseiten[i].first;
    }
    spiegelwahl = kAlles;

    // The links in the dialog: clicking a master enables or disables its box.
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        const int texte = feld(d, "Te&xte auch spiegeln"), tiefen = feld(d, "&Tiefen auch spiegeln");
        EXPECT_TRUE(d.isEnabled(texte));
        EXPECT_TRUE(d.isEnabled(tiefen));
        ankreuzen(d, "&Bohrprofile + Brunnen", false);
        EXPECT_FALSE(d.isEnabled(texte));
        EXPECT_TRUE(d.isEnabled(tiefen));
        ankreuzen(d, "&Rammsondierungen", false);
        EXPECT_FALSE(d.isEnabled(tiefen));
        ankreuzen(d, "&Rammsondierungen", true);
        EXPECT_TRUE(d.isEnabled(tiefen));
        EXPECT_TRUE(d.isChecked(texte)) << "a disabled box keeps its tick on the screen";
        d.setText(edithinter(d, QStringLiteral("Spiegelachse")), QStringLiteral("20"));
    });
    befehlausfuehren(322);
    EXPECT_EQ(spiegelwahl[0], 6);
    EXPECT_EQ(spiegelwahl[1], 6) << "a disabled box reads as cleared";
    EXPECT_EQ(spiegelwahl[2], 5);
    EXPECT_EQ(spiegelwahl[3], 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(bohrprofile[i + 1]->xpos, float(2 * i)) << "profiles were not chosen";
        EXPECT_EQ(bohrprofile[i + 1]->profilnachrechts, textseiten[i].first);
        EXPECT_FLOAT_EQ(rammsondierungen[i + 1]->xpos, float(40 - (2 * i + 2)));
        EXPECT_EQ(rammsondierungen[i + 1]->tiefelireoh, tiefenseiten[i].second);
    }

    // The next opening shows the text box cleared and disabled; profiles
    // with texts now, probings without depths.
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        const int texte = feld(d, "Te&xte auch spiegeln");
        EXPECT_FALSE(d.isChecked(feld(d, "&Bohrprofile + Brunnen")));
        EXPECT_FALSE(d.isChecked(texte));
        EXPECT_FALSE(d.isEnabled(texte));
        ankreuzen(d, "&Bohrprofile + Brunnen", true);
        EXPECT_TRUE(d.isEnabled(texte));
        ankreuzen(d, "Te&xte auch spiegeln", true);
        ankreuzen(d, "&Tiefen auch spiegeln", false);
        d.setText(edithinter(d, QStringLiteral("Spiegelachse")), QStringLiteral("20"));
    });
    befehlausfuehren(322);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(bohrprofile[i + 1]->xpos, float(40 - (2 * i + 1)));
        EXPECT_EQ(bohrprofile[i + 1]->profilnachrechts, textseiten[i].second);
        EXPECT_FLOAT_EQ(rammsondierungen[i + 1]->xpos, float(2 * i)) << "back where it was";
        EXPECT_EQ(rammsondierungen[i + 1]->tiefelireoh, tiefenseiten[i].second) << "depths were not chosen";
    }
}

// Cancel keeps the document's bytes, takes no undo step and keeps the
// remembered choices even when boxes were changed first.
TEST_F(SpiegelPruef, CancelChangesNothing)
{
    allearten();
    spiegelwahl = kSpiegelwahlstart;
    const QByteArray vorher = dokumentstand();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    std::array<int, 13> anders;
    anders.fill(6);
    spiegeldialog(nullptr, QStringLiteral("3"), anders, QStringLiteral("Abbruch"));
    befehlausfuehren(322);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(spiegelwahl, kSpiegelwahlstart);
}

// ---------------------------------------------------------------------------
// Height-offset report

// The report counts and changes nothing: no undo step, the saved state and
// the bytes stay.
TEST_F(SpiegelPruef, TheOffsetReportChangesNothing)
{
    allearten();
    bohrprofile[2]->hoeheversatz = -0.5f;
    messlatte2->hoeheversatz = 1; // hidden, counted all the same
    drucksondierung->slot(1)->dhoehe = 2;
    mehrfachpegel[1]->hoeheversatz = 0;
    const QByteArray vorher = dokumentstand();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(316);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Info"));
    EXPECT_EQ(lesbar(p[0].text), QStringLiteral("3 Objekte mit Höhenversatz !")) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
}

// ---------------------------------------------------------------------------
// Alignment form

// Each alignment is one undo step back to the document's bytes, redo
// brings the result back, and the result survives a save and reopening.
TEST_F(SpiegelPruef, EachAlignmentIsOneUndoStepAndSurvivesTheFile)
{
    auto aufbauen = [this] {
        befehlbeantwortet(kNeu, QString(), 2);
        blattansichtsetzen();
        rechterrand = 100;
        blattprofil(1, 0, 10, 5);
        blattprofil(2, 10, 12, 4);
        blattprofil(3, 11, 9, 6);
    };
    // The drawing area's height as the paint leaves the margins.
    auto H = [] { return SpiegelPruef::bildhoehe(); };
    struct Fall {
        const char* name;
        const char* horizontal;
        const char* vertikal;
        const char* abstand;
        const char* masstab;
        std::function<void()> pruefen;
    };
    const Fall faelle[] = {
        {"equal spacing", "horizontal &gleicher Abstand", "&nicht vertikal ausrichten", nullptr, nullptr,
         [] { EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5f); }},
        {"fit", "horizontal ein&passen", "&nicht vertikal ausrichten", nullptr, nullptr,
         [] { EXPECT_DOUBLE_EQ(rechterrand, 14) << "11 + 11 / 4 = 13.75"; }},
        {"upper edge", "nicht &horizontal ausrichten", "am &oberen Rand ausrichten", "0.5", nullptr,
         [H] { EXPECT_NEAR(unterebildrand + H(), 12.5, 1e-9); }},
        {"lower edge", "nicht &horizontal ausrichten", "am &unteren Rand ausrichten", "2", nullptr,
         [] { EXPECT_NEAR(unterebildrand, 1, 1e-9) << "lowest base 3"; }},
        {"centred", "nicht &horizontal ausrichten", "&mittig ausrichten", nullptr, nullptr,
         [H] { EXPECT_NEAR(unterebildrand, (3 + 12 - H()) / 2, 1e-9); }},
        {"centred with scale", "nicht &horizontal ausrichten", "&mittig ausrichten mit Maßstab", nullptr, "1",
         [] {
             // the smallest whole g at which the span 9 is below the area's height at 1:g
             const double je = (1 - relrandunten - relrandoben) * blatthoehe / 1000;
             double g = 1;
             while (!(9 < je * g))
                 g += 1;
             EXPECT_DOUBLE_EQ(massstaby, g);
             EXPECT_GT(g, 1);
             EXPECT_NEAR(unterebildrand, (3 + 12 - je * g) / 2, 1e-9);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        aufbauen();
        const QByteArray vorher = dokumentstand();
        datengesichert = true;
        const int undos = rueckgaengig->anzahlundo();
        Protokoll p;
        antworten(&p, QStringLiteral("OK"), [&f](TemplateDialog& d) {
            d.click(feld(d, f.horizontal));
            d.click(feld(d, f.vertikal));
            if (f.abstand)
                d.setText(edithinter(d, QStringLiteral("Abstand [m]")), QString::fromUtf8(f.abstand));
            if (f.masstab)
                d.setText(edithinter(d, QStringLiteral("Vielfaches Maßstab")), QString::fromUtf8(f.masstab));
        });
        befehlausfuehren(402);
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        f.pruefen();
        const QByteArray nachher = dokumentstand();
        EXPECT_FALSE(gleich(nachher, vorher)) << "nothing changed";
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
        EXPECT_FALSE(datengesichert);
        befehlausfuehren(kRueckgaengig);
        EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "one undo";
        befehlausfuehren(kWiederholen);
        EXPECT_TRUE(gleich(dokumentstand(), nachher)) << "redo";

        const QString pfad = speichernunter(QStringLiteral("ausgerichtet.kzq"));
        befehlbeantwortet(kNeu, QString(), 2);
        befehlbeantwortet(kOeffnen, pfad, 2);
        ASSERT_EQ(anzbohrprofile, 3);
        f.pruefen();
        EXPECT_TRUE(gleich(dokumentstand(), nachher)) << "after reopening";
    }
}

// The undo and redo of one alignment step, byte for byte.
TEST_F(SpiegelPruef, UndoAndRedoOfAnAlignmentStepAreExact)
{
    rechterrand = 100;
    blattprofil(1, 0, 10, 5);
    blattprofil(2, 10, 12, 4);
    blattprofil(3, 11, 9, 6);
    const QByteArray vorher = dokumentstand();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.click(feld(d, "horizontal &gleicher Abstand"));
        d.click(feld(d, "&mittig ausrichten"));
    });
    befehlausfuehren(402);
    const QByteArray beide = dokumentstand();
    befehlausfuehren(kRueckgaengig);
    const QByteArray nurhorizontal = dokumentstand();
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5f) << "the vertical step is taken back first";
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), nurhorizontal));
    befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), beide));
}

// Refused and idle alignments: a scale step below 1 is refused with its
// box and shown again at the next opening; cancel, equal spacing of a
// single object and vertical alignment of an empty sheet change nothing
// and take no undo step.
TEST_F(SpiegelPruef, RefusedAndIdleAlignmentsChangeNothing)
{
    blattprofil(1, 4, 10, 5);
    const QByteArray vorher = dokumentstand();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    Protokoll p;
    bool offen = false;
    platform::queueResponder([&offen](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        d.click(feld(d, "horizontal &gleicher Abstand"));
        d.click(feld(d, "&mittig ausrichten mit Maßstab"));
        d.setText(edithinter(d, QStringLiteral("Vielfaches Maßstab")), QStringLiteral("0.5"));
        d.click(feld(d, "&OK"));
        offen = !d.isEnded();
        if (offen)
            d.click(feld(d, "&Abbruch"));
        return 0;
    });
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(402);
    platform::clearResponders();
    EXPECT_TRUE(offen) << "the form stays open after the refused step";
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(lesbar(p[0].text), QStringLiteral("Fehlerhafte Eingabe \"Vielfaches Maßstab\"  < 1.0!!")) << p[0].alles();
    EXPECT_DOUBLE_EQ(massstaby, 100);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    // The refused step is shown at the next opening; equal spacing of one
    // object alone and no vertical alignment: nothing.
    Protokoll q;
    antworten(&q, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(edithinter(d, QStringLiteral("Vielfaches Maßstab"))).trimmed(), QStringLiteral("0.5"));
        d.click(feld(d, "horizontal &gleicher Abstand"));
        d.click(feld(d, "&nicht vertikal ausrichten"));
    });
    befehlausfuehren(402);
    ASSERT_EQ(q.size(), 1u) << verlauf(q);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 4);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    // An empty sheet: vertical alignment at the lower edge does nothing.
    befehlbeantwortet(kNeu, QString(), 2);
    const QByteArray leer = dokumentstand();
    datengesichert = true;
    const int leerundos = rueckgaengig->anzahlundo();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.click(feld(d, "horizontal ein&passen"));
        d.click(feld(d, "am &unteren Rand ausrichten"));
        d.setText(edithinter(d, QStringLiteral("Abstand [m]")), QStringLiteral("3"));
    });
    befehlausfuehren(402);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
    EXPECT_DOUBLE_EQ(rechterrand, 40);
    EXPECT_TRUE(gleich(dokumentstand(), leer));
    EXPECT_EQ(rueckgaengig->anzahlundo(), leerundos);
    EXPECT_TRUE(datengesichert);
}

// The form is closed by "Abbruch" with other choices than it opened with:
// the next showing has the choices left at that closing, and the edit
// enabled for them.
TEST_F(SpiegelPruef, TheFormShowsTheChoicesLeftAtItsCancel)
{
    blattprofil(1, 4, 10, 5);
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        d.click(feld(d, "am &unteren Rand ausrichten"));
        d.click(feld(d, "horizontal ein&passen"));
    });
    befehlausfuehren(402);
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(feld(d, "am &unteren Rand ausrichten")));
        EXPECT_TRUE(d.isChecked(feld(d, "horizontal ein&passen")));
        EXPECT_TRUE(d.isEnabled(edithinter(d, QStringLiteral("Abstand [m]"))));
    });
    befehlausfuehren(402);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 4);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
}

// The Info button explains equal spacing and is enabled only while that
// choice is made.
TEST_F(SpiegelPruef, TheInfoButtonIsEnabledOnlyForEqualSpacing)
{
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        const int info = feld(d, "&Info");
        EXPECT_TRUE(d.isEnabled(info)) << "at the start";
        const std::pair<const char*, bool> faelle[] = {{"horizontal ein&passen", false},
                                                       {"horizontal &gleicher Abstand", true},
                                                       {"nicht &horizontal ausrichten", false}};
        for (const auto& [knopf, an] : faelle) {
            d.click(feld(d, knopf));
            EXPECT_EQ(d.isEnabled(info), an) << knopf;
        }
    });
    befehlausfuehren(402);
}

// ---------------------------------------------------------------------------
// Four-point picker

namespace
{
/// A picker that notes each figure it hands over.
struct Sammler : tfourknot {
    std::vector<std::array<double, 8>> figuren;
    void tuewas() override
    {
        EXPECT_EQ(anz, 4);
        figuren.push_back({xxx[1], yyy[1], xxx[2], yyy[2], xxx[3], yyy[3], xxx[4], yyy[4]});
    }
};
} // namespace

// A right click after none, one, two or three corners drops them and
// keeps picking on; the next four counter-clockwise clicks make a whole
// figure of their own. Restarting the picker keeps a partly clicked
// figure. Several figures follow one another.
TEST_F(SpiegelPruef, ARightClickAtEachCornerStartsTheFigureAfresh)
{
    Sammler f;
    f.info();
    const std::array<std::pair<double, double>, 4> ecken = {{{10, 10}, {20, 10}, {20, 18}, {10, 18}}};
    auto ecke = [&](double x, double y) {
        const QPoint q = pixel(x, y);
        f.wmmousemove(q.x(), q.y());
        EXPECT_TRUE(f.wmlbuttondown(q.x(), q.y()));
    };
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        f.figuren.clear();
        for (int i = 0; i < k; ++i)
            ecke(ecken[size_t(i)].first + 3, ecken[size_t(i)].second + 1); // corners elsewhere
        EXPECT_EQ(f.anz, k);
        const QPoint r = pixel(30, 30);
        EXPECT_TRUE(f.wmrbuttondown(r.x(), r.y()));
        EXPECT_EQ(f.anz, 0);
        EXPECT_TRUE(f.aktiv);
        EXPECT_TRUE(f.figuren.empty());
        for (const auto& [x, y] : ecken)
            ecke(x, y);
        ASSERT_EQ(f.figuren.size(), 1u);
        for (int i = 0; i < 4; ++i) {
            const Blattpunkt w = welt(ecken[size_t(i)].first, ecken[size_t(i)].second);
            EXPECT_DOUBLE_EQ(f.figuren[0][size_t(2 * i)], w.x) << i;
            EXPECT_DOUBLE_EQ(f.figuren[0][size_t(2 * i + 1)], w.y) << i;
        }
        EXPECT_EQ(f.anz, 0);
    }

    // Starting again keeps the two corners clicked so far.
    f.figuren.clear();
    ecke(10, 10);
    ecke(20, 10);
    f.info();
    EXPECT_EQ(f.anz, 2);
    ecke(20, 18);
    ecke(10, 18);
    ASSERT_EQ(f.figuren.size(), 1u);

    // A second figure straight after: each click a corner again.
    for (const auto& [x, y] : ecken)
        ecke(x + 5, y + 5);
    ASSERT_EQ(f.figuren.size(), 2u);
    EXPECT_DOUBLE_EQ(f.figuren[1][0], welt(15, 15).x);
}

// A click where the pointer has not moved takes the corner from the last
// move; the status bar follows the pointer in world coordinates.
TEST_F(SpiegelPruef, TheCornerComesFromTheLastMoveAndTheStatusBarFollowsThePointer)
{
    Sammler f;
    f.info();
    const QPoint a = pixel(12, 8);
    EXPECT_TRUE(f.wmmousemove(a.x(), a.y()));
    const Blattpunkt w = welt(12, 8);
    EXPECT_EQ(hhauptfenster->statusText(1),
              QStringLiteral("x / y = ") + realzutext(10, 3, w.x) + QStringLiteral("  ") + realzutext(10, 3, w.y));
    const QPoint b = pixel(30, 30);
    EXPECT_TRUE(f.wmlbuttondown(b.x(), b.y()));
    EXPECT_EQ(f.anz, 1);
    EXPECT_DOUBLE_EQ(f.xxx[1], w.x);
    EXPECT_DOUBLE_EQ(f.yyy[1], w.y);
}

// The point tests: the strict test is false on an edge and on the
// diagonal P1 P3 and for every point of a clockwise figure; the crossing
// test answers for either order. A lax picker hands a clockwise figure
// over without a box.
TEST_F(SpiegelPruef, ThePointTestsOnEdgesDiagonalsAndClockwiseFigures)
{
    Sammler f;
    f.setzeseistreng(false);
    f.info();
    auto figur = [&](std::array<std::pair<double, double>, 4> ecken) {
        for (const auto& [x, y] : ecken) {
            const QPoint q = pixel(x, y);
            f.wmmousemove(q.x(), q.y());
            f.wmlbuttondown(q.x(), q.y());
        }
    };
    Protokoll p;
    figur({{{10, 10}, {10, 20}, {20, 20}, {20, 10}}}); // clockwise
    EXPECT_TRUE(p.empty());
    ASSERT_EQ(f.figuren.size(), 1u) << "a lax picker takes a clockwise figure";
    // Exact corners, so that the areas on an edge come out as 0.
    const double x1 = 10, y1 = 10, x3 = 20, y3 = 20, mx = 15, my = 16;
    const double ecken[] = {x1, y1, x1, y3, x3, y3, x3, y1}; // clockwise
    for (int i = 0; i < 4; ++i)
        f.xxx[i + 1] = ecken[2 * i], f.yyy[i + 1] = ecken[2 * i + 1];
    EXPECT_TRUE(f.istimviereck(mx, my));
    EXPECT_FALSE(f.istxyimviereck(mx, my)) << "clockwise corners contain nothing";
    EXPECT_FALSE(f.istxyimviereck(12, 18));

    // The same corners counter-clockwise.
    f.xxx[2] = x3, f.yyy[2] = y1;
    f.xxx[4] = x1, f.yyy[4] = y3;
    EXPECT_TRUE(f.istimviereck(mx, my));
    EXPECT_TRUE(f.istxyimviereck(mx, my));
    EXPECT_TRUE(f.istxyimviereck(12, 18)) << "in the second triangle";
    struct Fall {
        const char* name;
        double x, y;
    };
    const Fall raender[] = {
        {"on the lower edge", mx, y1},
        {"on the right edge", x3, my},
        {"on the diagonal", mx, mx},
        {"a corner", x1, y1},
        {"outside", x3 + 1, my},
    };
    for (const Fall& r : raender)
        EXPECT_FALSE(f.istxyimviereck(r.x, r.y)) << r.name;
    EXPECT_FALSE(f.istimviereck(x3 + 1, my));
}
