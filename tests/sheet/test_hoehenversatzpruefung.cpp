// Height offsets and the whole-sheet rearrangements as the user meets them:
// the offset count of each kind of object, the vertical alignment reading
// every kind's top and base (negative levels, offsets, other scales and
// length units), equal spacing and fitting over mixed kinds at and beyond
// the sheet's edges, the alignment form's controls and what it remembers
// after OK, Abbruch and Escape, mirroring in feet and at the edges, and the
// zone legend riding on the probing-count line of the document.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "legends/tabelle.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sheet/ausrichten.h"
#include "sheet/homogenber.h"
#include "sheet/homogenlegende.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace
{

using platform::TemplateDialog;

int feld(TemplateDialog& d, const char* text)
{
    const int id = steuerelement(d, QString::fromUtf8(text));
    EXPECT_NE(id, 0) << "no control " << text;
    return id;
}

/// The control that follows the one whose caption begins with `text`.
int edithinter(TemplateDialog& d, const QString& text)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)))
            return ids[i + 1];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

const QString kAbstand = QStringLiteral("Abstand [m]");
const QString kMasstab = QStringLiteral("Vielfaches Maßstab");

class HoehenVersatzPruef : public Blattprogramm
{
  protected:
    void SetUp() override
    {
        Blattprogramm::SetUp();
        ausrichtung() = Ausrichtung{};
        spiegelwahl = kSpiegelwahlstart;
        laengeneinheit = 0;
        leeresblatt();
    }
    void TearDown() override
    {
        ausrichtung() = Ausrichtung{};
        spiegelwahl = kSpiegelwahlstart;
        laengeneinheit = 0;
        blattrandunten = blattrandoben = 8;
        Blattprogramm::TearDown();
    }

    /// A new document in the known view, both rods hidden, no undo steps
    /// held (so that a step never meets the limit of the undo list).
    static void leeresblatt()
    {
        befehlbeantwortet(kNeu, QString(), 2);
        rueckgaengig->init();
        blattansichtsetzen();
        laengeneinheit = 0;
        messlatte1->darstellen = 6;
        messlatte2->darstellen = 6;
    }
    static lrs& sonde(int nr, float x, float oben = 10)
    {
        if (!rammsondierungen[nr])
            erzeugelrs(nr);
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        q.xpos = x;
        q.szb = 2;
        q.szt = 4;
        q.myhoehe = oben;
        q.hoehetext = QString::number(double(oben));
        q.bezz = QStringLiteral("DPH %1").arg(nr);
        q.sztab[2] = 7;
        anzrammsondierungen = std::max(anzrammsondierungen, nr);
        return q;
    }
    static cpt& drucksonde(float x, float oben = 10, float tiefe = 6)
    {
        EXPECT_TRUE(drucksondierung->cptanlegen(1));
        cpt& c = *drucksondierung->slot(1);
        c.xpos = x;
        c.szb = 4;
        c.hoehe = oben;
        c.hoehetext = QString::number(double(oben));
        c.szt = tiefe;
        c.bez = QStringLiteral("CPT 1");
        drucksondierung->cptct = 1;
        return c;
    }
    static tpegel& pegel(float x, float oben = 100, float versatz = 0)
    {
        anzmehrfachpegel = 1;
        tpegel& g = *mehrfachpegel[1];
        pegeltest::fuellen(g, x);
        g.hoehe = oben;
        g.hoehetext = QStringLiteral("%1 mNHN").arg(double(oben), 0, 'f', 2);
        g.hoeheversatz = versatz;
        return g;
    }
    static Diagrammgeometrie& diagramm(tdiagrammrahmen& d, int& anzahl, double x, double oben = 10)
    {
        anzahl = 1;
        Diagrammgeometrie& g = d.geometrie(1);
        g.links = x;
        g.oben = oben;
        g.doben = 0;
        g.breite = 3;
        g.hoehe = 5;
        return g;
    }
    static ttabelle& tabelle(double x, double oben = 10)
    {
        handletab->anztabellen = 1;
        ttabelle& t = handletab->tabelle(1);
        t.xleg = x;
        t.yleg = oben;
        t.dyleg = 0;
        t.mybreite = 3;
        t.anzzeilen = 2;
        t.tabzeile[1].tiefe = 2;
        t.tabzeile[2].tiefe = 5;
        return t;
    }
    /// The height of the drawing area in world units, as the sheet has it now.
    static double bildhoehe() { return holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000; }

    /// Queues the alignment form answered with the two choices, an optional
    /// distance and scale step, closed by `knopf` ("OK", "Abbruch" or
    /// "Escape").
    static void ausrichten(Protokoll* p, const char* horizontal, const char* vertikal, const char* abstand = nullptr,
                           const char* masstab = nullptr, const QString& knopf = QStringLiteral("OK"))
    {
        auto handeln = [=](TemplateDialog& d) {
            d.click(feld(d, horizontal));
            d.click(feld(d, vertikal));
            if (abstand)
                d.setText(edithinter(d, kAbstand), QString::fromUtf8(abstand));
            if (masstab)
                d.setText(edithinter(d, kMasstab), QString::fromUtf8(masstab));
        };
        if (knopf == QStringLiteral("Escape")) {
            platform::queueResponder([handeln](platform::ModalRequest& r) {
                TemplateDialog& d = antwort::fenster(r);
                handeln(d);
                d.pressEscape();
                return 0;
            });
            return;
        }
        antworten(p, knopf, handeln);
    }
    QString speichernunter(const QString& name)
    {
        const QString pfad = ordner + name;
        befehlbeantwortet(kSpeichernunter, pfad, 2);
        EXPECT_TRUE(QFile::exists(pfad)) << pfad.toStdString();
        return pfad;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The height-offset report

// Each kind that carries an offset counts once, whether the offset is
// negative or positive, a rod whether shown or not; a negative level
// without an offset is no offset. The count with all of them and with
// none.
TEST_F(HoehenVersatzPruef, EachKindsOffsetCountsOnceAndNegativeLevelsDoNot)
{
    auto aufbauen = [] {
        leeresblatt();
        blattprofil(1, 2, -7, 3); // a negative level, no offset
        sonde(1, 5, -4);
        pegel(8, -20, 0);
        drucksonde(12, -3);
        diagramm(*messwert, messwert->anzdiagramme, 18);
        diagramm(*inclino, inclino->anzinklinometer, 22);
        diagramm(*penetro, penetro->anzpenetrometer, 26);
        tabelle(30);
        messlatte1->darstellen = 5;
        messlatte1->hoeheversatz = 0;
        messlatte2->hoeheversatz = 0;
    };
    struct Fall {
        const char* name;
        std::function<void()> versetzen;
    };
    const Fall faelle[] = {
        {"profile", [] { bohrprofile[1]->hoeheversatz = -0.25f; }},
        {"probing", [] { rammsondierungen[1]->hoeheversatz = 1.5f; }},
        {"gauge", [] { mehrfachpegel[1]->hoeheversatz = -2; }},
        {"CPT", [] { drucksondierung->slot(1)->dhoehe = -1; }},
        {"measured-value diagram", [] { messwert->geometrie(1).doben = 0.5; }},
        {"inclinometer", [] { inclino->geometrie(1).doben = -0.5; }},
        {"penetrologger", [] { penetro->geometrie(1).doben = 3; }},
        {"table", [] { handletab->tabelle(1).dyleg = -1.25; }},
        {"rod 1 shown", [] { messlatte1->hoeheversatz = 2; }},
        {"rod 2 hidden", [] { messlatte2->hoeheversatz = -2; }},
    };
    auto bericht = [](const QString& erwartet) {
        Protokoll p;
        antworten(&p, QStringLiteral("OK"));
        befehlausfuehren(316);
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Info"));
        EXPECT_EQ(lesbar(p[0].text), erwartet) << p[0].alles();
    };

    aufbauen();
    bericht(QStringLiteral("0 Objekte mit Höhenversatz !"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        aufbauen();
        f.versetzen();
        bericht(QStringLiteral("1 Objekte mit Höhenversatz !"));
    }
    aufbauen();
    for (const Fall& f : faelle)
        f.versetzen();
    blattprofil(2, 34).hoeheversatz = 4;
    const QByteArray vorher = dokumentstand();
    bericht(QStringLiteral("11 Objekte mit Höhenversatz !"));
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
}

// ---------------------------------------------------------------------------
// Vertical alignment: every kind's top and base

// Each kind alone on the sheet, at negative levels with offsets: the lower
// edge comes to its base and the upper edge to its top, as the alignment
// reads them (a CPT by its level alone, a table with its offset, a shown
// rod with its offset). Each alignment is one undo step back to the
// document's bytes. Kinds the alignment does not collect (inclinometer,
// a hidden rod) leave the sheet alone and take no step.
TEST_F(HoehenVersatzPruef, EachKindsTopAndBaseAtNegativeLevelsWithOffsets)
{
    struct Fall {
        const char* name;
        std::function<void()> aufbauen;
        double oben, unten; // the expected top and base; NAN: not collected
    };
    const Fall faelle[] = {
        {"profile", [] { blattprofil(1, 5, -3, 4).hoeheversatz = -2; }, -5, -9},
        {"probing",
         [] {
             lrs& q = sonde(1, 5, -3);
             q.hoeheversatz = 1.5f;
             q.szt = 6;
         },
         -1.5, -7.5},
        {"CPT without its offset", [] { drucksonde(5, -4, 5).dhoehe = 3; }, -4, -9},
        {"gauge down to its first casing", [] { pegel(5, -10, -0.5f); }, -10.5, -18},
        {"measured-value diagram", [] { diagramm(*messwert, messwert->anzdiagramme, 5, -2); }, -2, -7},
        {"table with its offset", [] { tabelle(5, -1).dyleg = -0.5; }, -1.5, -6.5},
        {"shown rod 1 with its offset",
         [] {
             messlatte1->darstellen = 5;
             messlatte1->oben = -1;
             messlatte1->unten = -11;
             messlatte1->hoeheversatz = 2;
         },
         1, -9},
        {"inclinometer", [] { diagramm(*inclino, inclino->anzinklinometer, 5, -2); }, NAN, NAN},
        {"hidden rod 2",
         [] {
             messlatte2->oben = -1;
             messlatte2->unten = -11;
             messlatte2->hoeheversatz = 2;
         },
         NAN, NAN},
    };
    // Each run starts from a lower edge of its own, so that no snapshot
    // equals the one before it (equal snapshots are kept once).
    double start = 3;
    for (const Fall& f : faelle)
        for (const char* rand : {"am &unteren Rand ausrichten", "am &oberen Rand ausrichten"}) {
            SCOPED_TRACE(std::string(f.name) + " / " + rand);
            leeresblatt();
            unterebildrand = start += 1;
            f.aufbauen();
            const QByteArray vorher = dokumentstand();
            datengesichert = true;
            const int undos = rueckgaengig->anzahlundo();
            Protokoll p;
            ausrichten(&p, "nicht &horizontal ausrichten", rand, "0");
            befehlausfuehren(402);
            ASSERT_EQ(p.size(), 1u) << verlauf(p);
            if (std::isnan(f.oben)) {
                EXPECT_DOUBLE_EQ(unterebildrand, start) << "nothing collected";
                EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
                EXPECT_TRUE(datengesichert);
                EXPECT_TRUE(gleich(dokumentstand(), vorher));
                continue;
            }
            if (std::strstr(rand, "unteren"))
                EXPECT_NEAR(unterebildrand, f.unten, 1e-9);
            else
                EXPECT_NEAR(unterebildrand + bildhoehe(), f.oben, 1e-9);
            EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
            EXPECT_FALSE(datengesichert);
            befehlausfuehren(kRueckgaengig);
            EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "one undo step";
        }
}

// Several kinds together: the lowest base and the highest top over all of
// them decide, here a probing's top and a gauge's base; centring puts the
// span's middle in the middle of the drawing area.
TEST_F(HoehenVersatzPruef, MixedKindsTheExtremesDecideAndCentringHalvesTheRest)
{
    blattprofil(1, 2, 0, 4);
    sonde(1, 6, 2).hoeheversatz = 1; // top 3
    pegel(10, -1, -1);               // top -2, base -9.5
    drucksonde(14, 20, 5).dhoehe = -30; // top 20 by its level alone
    Protokoll p;
    ausrichten(&p, "nicht &horizontal ausrichten", "&mittig ausrichten");
    befehlausfuehren(402);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_NEAR(unterebildrand, (-9.5 + 20 - bildhoehe()) / 2, 1e-9);
}

// The upper edge at other vertical scales and in other length units: the
// drawing area's height follows the scale divided by the metres per unit.
// Centring with a scale steps the scale itself in multiples of the step,
// without the unit's factor, and only while the span is not strictly
// smaller than the area: a span exactly as high as the area at 1:100 goes
// on to 1:200.
TEST_F(HoehenVersatzPruef, OtherScalesAndUnitsAndTheScaleSearchAtItsEdge)
{
    struct Fall {
        int einheit;
        double massstab;
    };
    for (const Fall& f : {Fall{0, 250}, Fall{3, 100}, Fall{1, 500}}) {
        SCOPED_TRACE(testing::Message() << "unit " << f.einheit << " scale " << f.massstab);
        leeresblatt();
        laengeneinheit = f.einheit;
        massstaby = f.massstab;
        blattprofil(1, 2, -40, 10).hoeheversatz = 5; // top -35
        dokumentstand();
        ausrichten(nullptr, "nicht &horizontal ausrichten", "am &oberen Rand ausrichten", "1.5");
        befehlausfuehren(402);
        const double H = f.massstab / holeeinheitfaktor() * (1 - relrandunten - relrandoben) * blatthoehe / 1000;
        EXPECT_NEAR(unterebildrand + H, -35 + 1.5, 1e-9);
        EXPECT_DOUBLE_EQ(massstaby, f.massstab);
    }

    // A drawing area of 10 units at 1:100 (half of a 200 mm sheet) and a
    // span of exactly 10, then of 9.5.
    struct Suche {
        float tiefe;
        double schritt, massstab;
    };
    for (const Suche& s : {Suche{10, 100, 200}, Suche{9.5f, 100, 100}, Suche{10, 30, 120}}) {
        for (int einheit : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "span " << s.tiefe << " step " << s.schritt << " unit " << einheit);
            leeresblatt();
            blatthoehe = bezugsblatthoehe = 200;
            blattrandunten = blattrandoben = 50;
            laengeneinheit = einheit;
            blattprofil(1, 2, 10, s.tiefe);
            dokumentstand();
            ASSERT_DOUBLE_EQ(relrandunten + relrandoben, 0.5) << "the paint changed the margins";
            ASSERT_DOUBLE_EQ(blatthoehe, 200);
            const int undos = rueckgaengig->anzahlundo();
            char schritt[16];
            snprintf(schritt, sizeof schritt, "%g", s.schritt);
            ausrichten(nullptr, "nicht &horizontal ausrichten", "&mittig ausrichten mit Maßstab", nullptr, schritt);
            befehlausfuehren(402);
            EXPECT_DOUBLE_EQ(massstaby, s.massstab);
            const double H = 0.5 * 200 * s.massstab / 1000;
            EXPECT_NEAR(unterebildrand, (10 - s.tiefe + 10 - H) / 2, 1e-9);
            EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
        }
    }
}

// ---------------------------------------------------------------------------
// Horizontal alignment over mixed kinds and the sheet's edges

// Equal spacing takes profiles, probings, CPTs, gauges, measured-value
// diagrams and tables in the order of their x; an x left of 0 counts as 0
// and one beyond 97 % of the right edge as that, and the outermost objects
// land there. Inclinometer diagrams and rods stay. One undo step.
TEST_F(HoehenVersatzPruef, EqualSpacingOverMixedKindsClampsAtBothEdges)
{
    rechterrand = 100;
    blattprofil(1, -5);
    drucksonde(30);
    sonde(1, 10);
    pegel(50);
    diagramm(*messwert, messwert->anzdiagramme, 60);
    tabelle(120);
    diagramm(*inclino, inclino->anzinklinometer, 40);
    messlatte1->darstellen = 5;
    messlatte1->x = 45;
    const QByteArray vorher = dokumentstand();
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    ausrichten(&p, "horizontal &gleicher Abstand", "&nicht vertikal ausrichten");
    befehlausfuehren(402);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    // 0 .. 97 in five steps of 19.4.
    EXPECT_NEAR(bohrprofile[1]->xpos, 0, 1e-5);
    EXPECT_NEAR(rammsondierungen[1]->xpos, 19.4, 1e-5);
    EXPECT_NEAR(drucksondierung->getxpos(1), 38.8, 1e-5);
    EXPECT_NEAR(mehrfachpegel[1]->xpos, 58.2, 1e-5);
    EXPECT_NEAR(messwert->getxpos(1), 77.6, 1e-9);
    EXPECT_NEAR(handletab->tabelle(1).getxpos(), 97, 1e-9);
    EXPECT_DOUBLE_EQ(inclino->getxpos(1), 40);
    EXPECT_FLOAT_EQ(messlatte1->x, 45);
    EXPECT_DOUBLE_EQ(rechterrand, 100);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
}

// Fitting the right edge reads the x unclamped: one object at 120 on a
// 100 wide sheet gives 181 (past 120 + 120 / 2); objects left of 0 count
// as 0 and give 1; four objects up to 10 give 13. Even a single object is
// a step of its own, and no object moves.
TEST_F(HoehenVersatzPruef, FittingReadsTheUnclampedXAndIsOneStepEvenForOneObject)
{
    struct Fall {
        const char* name;
        std::function<void()> aufbauen;
        double rand;
    };
    const Fall faelle[] = {
        {"one beyond the edge", [] { blattprofil(1, 120); }, 181},
        {"all left of 0",
         [] {
             blattprofil(1, -3);
             sonde(1, -7);
         },
         1},
        {"four up to 10",
         [] {
             blattprofil(1, 0);
             sonde(1, 4);
             drucksonde(7);
             tabelle(10);
         },
         13},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeresblatt();
        rechterrand = 100;
        f.aufbauen();
        const double x1 = bohrprofile[1]->xpos;
        const QByteArray vorher = dokumentstand();
        const int undos = rueckgaengig->anzahlundo();
        ausrichten(nullptr, "horizontal ein&passen", "&nicht vertikal ausrichten");
        befehlausfuehren(402);
        EXPECT_DOUBLE_EQ(rechterrand, f.rand);
        EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, float(x1));
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
        befehlausfuehren(kRueckgaengig);
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
    }
}

// ---------------------------------------------------------------------------
// The alignment form's controls and memory

// The first showing: no alignment chosen, both edits disabled and showing
// the starting values, Info enabled. Then each radio button's rule for the
// two edits and the Info button.
TEST_F(HoehenVersatzPruef, FirstShowingAndTheEnableRuleOfEachRadioButton)
{
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        const int abstand = edithinter(d, kAbstand), masstab = edithinter(d, kMasstab);
        const int info = feld(d, "&Info");
        EXPECT_TRUE(d.isChecked(feld(d, "&nicht vertikal ausrichten")));
        EXPECT_TRUE(d.isChecked(feld(d, "nicht &horizontal ausrichten")));
        EXPECT_EQ(d.text(abstand).trimmed(), QStringLiteral("0.00"));
        EXPECT_EQ(d.text(masstab).trimmed(), QStringLiteral("100.0"));
        EXPECT_FALSE(d.isEnabled(abstand));
        EXPECT_FALSE(d.isEnabled(masstab));
        EXPECT_TRUE(d.isEnabled(info));
        struct Regel {
            const char* knopf;
            bool abstand, masstab;
        };
        for (const Regel& r : {Regel{"am &oberen Rand ausrichten", true, false},
                               Regel{"&mittig ausrichten", false, false},
                               Regel{"am &unteren Rand ausrichten", true, false},
                               Regel{"&mittig ausrichten mit Maßstab", false, true},
                               Regel{"&nicht vertikal ausrichten", false, false}}) {
            d.click(feld(d, r.knopf));
            EXPECT_TRUE(d.isChecked(feld(d, r.knopf))) << r.knopf;
            EXPECT_EQ(d.isEnabled(abstand), r.abstand) << r.knopf;
            EXPECT_EQ(d.isEnabled(masstab), r.masstab) << r.knopf;
            EXPECT_TRUE(d.isEnabled(info)) << "the vertical choices leave Info alone";
        }
    });
    befehlausfuehren(402);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(lesbar(p[0].titel), QStringLiteral("Objekte ausrichten"));
}

// Escape closes the form like Abbruch: nothing changes and no undo step is
// taken; the choices left at the closing come back, but a distance typed
// and not confirmed does not: the edit shows the last distance taken.
TEST_F(HoehenVersatzPruef, EscapeKeepsTheChoicesButNotTheTypedDistance)
{
    rechterrand = 100;
    blattprofil(1, 0, 10, 5);
    blattprofil(2, 10, 12, 4);
    blattprofil(3, 11, 9, 6);
    const QByteArray vorher = dokumentstand();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    ausrichten(nullptr, "horizontal &gleicher Abstand", "am &oberen Rand ausrichten", "7.5", nullptr,
               QStringLiteral("Escape"));
    befehlausfuehren(402);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(feld(d, "horizontal &gleicher Abstand")));
        EXPECT_TRUE(d.isChecked(feld(d, "am &oberen Rand ausrichten")));
        EXPECT_TRUE(d.isEnabled(edithinter(d, kAbstand)));
        EXPECT_FALSE(d.isEnabled(edithinter(d, kMasstab)));
        EXPECT_TRUE(d.isEnabled(feld(d, "&Info")));
        EXPECT_EQ(d.text(edithinter(d, kAbstand)).trimmed(), QStringLiteral("0.00"));
    });
    befehlausfuehren(402);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
}

// The distance taken by OK is shown at the next opening and used again
// when the form is confirmed as shown.
TEST_F(HoehenVersatzPruef, TheDistanceTakenIsShownAndUsedAgain)
{
    blattprofil(1, 4, 10, 5); // base 5
    Protokoll p;
    ausrichten(&p, "nicht &horizontal ausrichten", "am &unteren Rand ausrichten", "2.5");
    befehlausfuehren(402);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_NEAR(unterebildrand, 2.5, 1e-9);

    blattprofil(1, 4, 10, 8); // base 2
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(feld(d, "am &unteren Rand ausrichten")));
        EXPECT_EQ(d.text(edithinter(d, kAbstand)).trimmed(), QStringLiteral("2.50"));
        EXPECT_TRUE(d.isEnabled(edithinter(d, kAbstand)));
    });
    befehlausfuehren(402);
    EXPECT_NEAR(unterebildrand, -0.5, 1e-9);
}

// A scale step that is no number is refused with its own message before
// anything is aligned, also the horizontal choice made with it; the form
// stays open. The refused 0 is shown at the next opening, and an OK with
// it is refused as below 1.
TEST_F(HoehenVersatzPruef, ScaleStepNoNumberIsRefusedBeforeAnyAlignment)
{
    rechterrand = 100;
    blattprofil(1, 0, 10, 5);
    blattprofil(2, 10, 12, 4);
    blattprofil(3, 11, 9, 6);
    const QByteArray vorher = dokumentstand();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    struct Fall {
        const char* eingabe; // nullptr: as shown
        const char* meldung;
    };
    const Fall faelle[] = {
        {"x1", "Fehlerhafte Eingabe \"Vielfaches Maßstab\" !!"},
        {nullptr, "Fehlerhafte Eingabe \"Vielfaches Maßstab\"  < 1.0!!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe ? f.eingabe : "as shown");
        Protokoll p;
        bool offen = false;
        const char* eingabe = f.eingabe;
        platform::queueResponder([&offen, eingabe](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            d.click(feld(d, "horizontal &gleicher Abstand"));
            d.click(feld(d, "&mittig ausrichten mit Maßstab"));
            if (eingabe)
                d.setText(edithinter(d, kMasstab), QString::fromUtf8(eingabe));
            else
                EXPECT_EQ(d.text(edithinter(d, kMasstab)).trimmed(), QStringLiteral("0.0"));
            d.click(feld(d, "&OK"));
            offen = !d.isEnded();
            if (offen)
                d.click(feld(d, "&Abbruch"));
            return 0;
        });
        antworten(&p, QStringLiteral("OK"));
        befehlausfuehren(402);
        platform::clearResponders();
        EXPECT_TRUE(offen) << "the form stays open";
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(lesbar(p[0].text), QString::fromUtf8(f.meldung)) << p[0].alles();
        EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 10) << "the horizontal choice was not carried out";
        EXPECT_DOUBLE_EQ(massstaby, 100);
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
        EXPECT_TRUE(datengesichert);
    }
}

// ---------------------------------------------------------------------------
// Mirroring in another unit and at the sheet's edges

// In feet the axis is labelled in feet and proposed at half the right
// edge; objects standing at either edge change sides, a hidden rod too;
// mirroring twice gives the document back, each mirror one undo step.
// Escape leaves the document and the choices as they were.
TEST_F(HoehenVersatzPruef, MirrorInFeetAtTheEdgesTwiceAndEscape)
{
    laengeneinheit = 3;
    rechterrand = 25;
    blattprofil(1, 0);
    blattprofil(2, 24);
    sonde(1, 23);
    pegel(25);
    messlatte1->x = 25;
    messlatte1->darstellen = 6;
    const QByteArray anfang = dokumentstand();
    const int undos = rueckgaengig->anzahlundo();

    auto spiegeln = [](Protokoll* p) {
        antworten(p, QStringLiteral("OK"), [](TemplateDialog& d) {
            EXPECT_NE(steuerelement(d, QStringLiteral("Spiegelachse [ft]:")), 0) << "the axis in feet";
            EXPECT_EQ(d.text(edithinter(d, QStringLiteral("Spiegelachse"))).trimmed(), QStringLiteral("12.500"));
        });
        befehlausfuehren(322);
    };
    Protokoll p;
    spiegeln(&p);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 24);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 0);
    EXPECT_FLOAT_EQ(mehrfachpegel[1]->xpos, 0);
    EXPECT_FLOAT_EQ(messlatte1->x, 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    const QByteArray einmal = dokumentstand();

    spiegeln(nullptr);
    EXPECT_TRUE(gleich(dokumentstand(), anfang)) << "mirrored twice";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 2);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), einmal));

    // Escape after clearing boxes and typing another axis.
    datengesichert = true;
    const int jetzt = rueckgaengig->anzahlundo();
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        d.setText(edithinter(d, QStringLiteral("Spiegelachse")), QStringLiteral("3"));
        d.click(feld(d, "&Bohrprofile + Brunnen"));
        d.click(feld(d, "Messlatte &1"));
        d.pressEscape();
        return 0;
    });
    befehlausfuehren(322);
    EXPECT_TRUE(gleich(dokumentstand(), einmal));
    EXPECT_EQ(rueckgaengig->anzahlundo(), jetzt);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(spiegelwahl, kSpiegelwahlstart);
}

// A refused axis, then an accepted one in the dialog that comes again: the
// command is one undo step back to the document before it (the snapshot of
// the refused OK and the equal one of the accepted OK are kept once), and
// redo brings the mirrored sheet back.
TEST_F(HoehenVersatzPruef, ARefusedAxisThenOKIsOneUndoStep)
{
    blattprofil(1, 2);
    const QByteArray vorher = dokumentstand();
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(edithinter(d, QStringLiteral("Spiegelachse")), QStringLiteral("40.5"));
    });
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(edithinter(d, QStringLiteral("Spiegelachse")), QStringLiteral("5"));
    });
    befehlausfuehren(322);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(lesbar(p[1].text), QStringLiteral("Spiegelachse > Blattrand (rechts) !"));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 7);
    const QByteArray nachher = dokumentstand();
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), nachher));
}

// ---------------------------------------------------------------------------
// The zone legend on the probing-count line

// With probings in the document the legend's fields share their line with
// the probing count: both come back from the file; a line cut short after
// the position keeps the fields it holds and the rest at their defaults.
// An Escape on the legend's dialog takes nothing and no undo step.
TEST_F(HoehenVersatzPruef, ZoneLegendBesideTheProbingCountInTheFile)
{
    blattprofil(1, 2).lage(1).homoklassennr[1] = 2;
    sonde(1, 6);
    sonde(2, 9);
    thomogenlegende& l = *homogenlegende;
    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(edithinter(d, QStringLiteral("Überschrift:")), QStringLiteral("Zonen"));
        d.setText(edithinter(d, QStringLiteral("x [mm]:")), QStringLiteral("70.25"));
        d.setText(edithinter(d, QStringLiteral("y [mm]:")), QStringLiteral("-12.5"));
        d.setText(edithinter(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("3.5"));
        d.setText(edithinter(d, QStringLiteral("max. Anzahl Zeilen")), QStringLiteral("6"));
        d.click(feld(d, "Farben verwenden"));
    });
    befehlausfuehren(2002);
    ASSERT_EQ(l.ueberschrift, QStringLiteral("Zonen"));

    const QString pfad = speichernunter(QStringLiteral("zonen.kzq"));
    const QByteArray text = lies(pfad);
    befehlbeantwortet(kNeu, QString(), 2);
    ASSERT_EQ(anzrammsondierungen, 0);
    befehlbeantwortet(kOeffnen, pfad, 2);
    EXPECT_EQ(anzrammsondierungen, 2);
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Zonen"));
    EXPECT_DOUBLE_EQ(l.xleg, 70.25);
    EXPECT_DOUBLE_EQ(l.yleg, -12.5);
    EXPECT_DOUBLE_EQ(l.imag_leg, 35);
    EXPECT_EQ(l.anzzeilen, 6);
    EXPECT_EQ(l.mitfarben, 5);
    EXPECT_EQ(l.nurvorhandene_nehmen, 5);

    // The same document, its probing-count line cut after the y position.
    QList<QByteArray> z = text.split('\n');
    int zeile = -1;
    for (int i = 0; i < z.size(); ++i)
        if (z[i].startsWith("2\t") && z[i].contains("\tZonen\t"))
            zeile = i;
    ASSERT_GE(zeile, 0) << "the probing-count line";
    const QList<QByteArray> f = z[zeile].split('\t');
    ASSERT_GE(f.size(), 5);
    z[zeile] = f.mid(0, 5).join('\t') + "\t\r";
    const QString kurz = ordner + QStringLiteral("kurz.kzq");
    schreibe(kurz, z.join('\n'));
    befehlbeantwortet(kNeu, QString(), 2);
    befehlbeantwortet(kOeffnen, kurz, 2);
    EXPECT_EQ(anzrammsondierungen, 2);
    EXPECT_DOUBLE_EQ(l.imag_leg, 35);
    EXPECT_DOUBLE_EQ(l.xleg, 70.25);
    EXPECT_DOUBLE_EQ(l.yleg, -12.5);
    EXPECT_EQ(l.anzzeilen, 10) << "missing: the default";
    EXPECT_EQ(l.mitfarben, 6);
    EXPECT_EQ(l.nurvorhandene_nehmen, 5);

    // Escape on the legend's dialog.
    const QByteArray stand = dokumentstand();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    antworten(nullptr, QStringLiteral("\"&Homogenbereiche\""));
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        d.setText(edithinter(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
        d.click(feld(d, "Legende \"Homogenbereiche\" darstellen"));
        d.pressEscape();
        return 0;
    });
    befehlausfuehren(2002);
    EXPECT_EQ(l.boollegende, 5);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(gleich(dokumentstand(), stand));
}
