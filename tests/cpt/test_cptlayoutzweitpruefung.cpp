// A second look at the CPT on the sheet: tick texts at the edges of their
// tolerances and values halfway between two whole numbers, the first label
// beside a narrow gap at scales other than 1:100, the white boxes the
// measuring rods ask for behind the diagrams, the move tool's grip at the
// edges of the qc box and with a drawing offset, and a click whose dialog
// is cancelled.
//
// The program runs with an empty document. The sheet is the log tests'
// one: 297 mm without margins, world y 75 at its lower edge; the CPT
// stands at x 10 (qc 10..14, fs 5..9, Rf 15..19), its top at 100, 6 m deep.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "diagrams/messlatte.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptlayouttest.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

using platform::TemplateDialog;
using D = Cptdiagramm;

using cptlayouttest::nahe;
using cptlayouttest::s;
using cptlayouttest::Spurtext;

class CptLayoutZweitZeichnen : public cptlayouttest::Zeichenbasis
{
  protected:
    void SetUp() override
    {
        Zeichenbasis::SetUp();
        if (HasFatalFailure())
            return;
        c->anzwerte = 1;
        c->tiefe[1] = 1;
        c->druck[1] = 10;
        c->reib[1] = 0.1f;
        c->pwdr[1] = 0;
        for (tmesslatte* m : {messlatte1, messlatte2})
            if (m)
                lattenalt.push_back({m, m->darstellen, m->mithorilinien});
    }
    void TearDown() override
    {
        for (const Latte& l : lattenalt) {
            l.m->darstellen = l.darstellen;
            l.m->mithorilinien = l.linien;
        }
        massstabx = massstaby = 100;
        Zeichenbasis::TearDown();
    }

    /// Device units of a world x (at the current horizontal scale) and height.
    static double gx(double x) { return x * 1000.0 / massstabx / 297.0 * 12768.0; }
    static double gy(double y) { return (y - 75.0) * 1000.0 / 100.0 / 297.0 * 12768.0; }

    /// The scale labels (numbers just above the top at 100) within world x a..b.
    QString skala(double a, double b) const
    {
        static const QRegularExpression zahl(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        QStringList r;
        for (const Spurtext& t : texte)
            if (t.x >= gx(a) && t.x <= gx(b) && t.y >= gy(99.95) && t.y <= gy(100.8) &&
                zahl.match(t.text.trimmed()).hasMatch())
                r << t.text.trimmed();
        return r.join(u'|');
    }

    /// True when a fill in colour (r, g, b) covers exactly the world rectangle.
    bool rechteckgefuellt(rcolor_ext farbe, double x1, double y1, double x2, double y2) const
    {
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z.split(u' ');
            if (f[1].toInt() != farbe.r || f[2].toInt() != farbe.g || f[3].toInt() != farbe.b)
                continue;
            const int n = f[4].toInt();
            double ax = 1e300, bx = -1e300, ay = 1e300, by = -1e300;
            for (int i = 0; i < n; ++i) {
                const double px = f[5 + 2 * i].toDouble(), py = f[6 + 2 * i].toDouble();
                ax = std::min(ax, px);
                bx = std::max(bx, px);
                ay = std::min(ay, py);
                by = std::max(by, py);
            }
            if (nahe(ax, gx(x1)) && nahe(bx, gx(x2)) && nahe(ay, gy(y1)) && nahe(by, gy(y2)))
                return true;
        }
        return false;
    }

    struct Latte {
        tmesslatte* m;
        int darstellen, linien;
    };
    std::vector<Latte> lattenalt;
};

class CptLayoutZweitSkala : public CptLayoutZweitZeichnen
{
};
class CptLayoutZweitHintergrund : public CptLayoutZweitZeichnen
{
};
class CptLayoutZweitTreffer : public CptLayoutZweitZeichnen
{
};

} // namespace

// ---------------------------------------------------------------------------
// Tick texts

// Each diagram alone (qc at 10..14; fs at 5..9 with qc hidden; Rf at
// 15..19 with qc hidden).
//   qc 2.5..20 by 5: values 2.5, 7.5, 12.5, 17.5 as whole numbers, halves
//     going to the even one: 2 8 12 18
//   qc 0..0.3 by 0.1000005: ten divisions are 5e-6 from a whole number,
//     beyond the qc axis's tolerance: two decimals; 0.3000015 is above
//     the maximum and not written
//   fs 0..0.3 by the same division: within the other axes' tolerance: one
//     decimal, and the fourth tick (nearest(2.99998) = 3) is written
//   qc 0..10 by 2.000009: a division within 1e-5 of a whole number gives
//     whole numbers; 10.000045 is above the maximum
//   Rf 0..3 by 1.5: one decimal
//   fs 0..1 by 0.4: 2.5 steps go to 2: 0.0 0.4 0.8
TEST_F(CptLayoutZweitSkala, TickTextsAtTheEdgesOfTheirTolerances)
{
    struct Fall {
        const char* name;
        D diagramm;
        float min, max, teilung;
        const char* soll;
    } faelle[] = {
        {"qc halves", D::Qc, 2.5f, 20, 5, "2|8|12|18"},
        {"qc tolerance", D::Qc, 0, 0.3f, 0.1000005f, "0.00|0.10|0.20"},
        {"fs tolerance", D::Fs, 0, 0.3f, 0.1000005f, "0.0|0.1|0.2|0.3"},
        {"qc nearly whole", D::Qc, 0, 10, 2.000009f, "0|2|4|6|8"},
        {"Rf one decimal", D::Rf, 0, 3, 1.5f, "0.0|1.5|3.0"},
        {"fs half step", D::Fs, 0, 1, 0.4f, "0.0|0.4|0.8"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        zeigen(*c, {f.diagramm});
        double a = 0, b = 0;
        switch (f.diagramm) {
        case D::Qc:
            c->sznull = f.min;
            c->szmax = f.max;
            c->dszb = f.teilung;
            a = 9.5;
            b = 14.5;
            break;
        case D::Fs:
            c->szmaxreib = f.max;
            c->dszbreib = f.teilung;
            a = 4.5;
            b = 9.5;
            break;
        default:
            c->szmaxverh = f.max;
            c->dszbverh = f.teilung;
            a = 14.5;
            b = 19.5;
            break;
        }
        zeichnen();
        EXPECT_EQ(s(skala(a, b)), f.soll);
    }
}

// The gap beside a diagram is measured on the sheet: 7 mm are 1.4 m at
// 1:200 and 0.35 m at 1:50. qc 0..20 by 5 beside fs, Rf 0..5 by 1 beside
// qc; the same gap of 1 m leaves the first label out at 1:200 and keeps it
// at 1:100.
TEST_F(CptLayoutZweitSkala, FirstLabelBesideANarrowGapAtOtherScales)
{
    zeigen(*c, {D::Qc, D::Fs, D::Rf});
    c->sznull = 0;
    c->szmax = 20;
    c->dszb = 5;
    c->szmaxverh = 5;
    c->dszbverh = 1;
    c->disverh = 1;
    struct Fall {
        double massstab;
        float abstand;
        const char* qc;
        const char* rf;
    } faelle[] = {
        {200, 1.0f, "5|10|15|20", "1|2|3|4|5"},
        {200, 1.6f, "0|5|10|15|20", "1|2|3|4|5"},
        {100, 1.0f, "0|5|10|15|20", "0|1|2|3|4|5"},
        {50, 0.3f, "5|10|15|20", "0|1|2|3|4|5"},
        {50, 0.4f, "0|5|10|15|20", "0|1|2|3|4|5"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "1:" << f.massstab << " gap " << f.abstand);
        massstabx = f.massstab;
        c->disreib = f.abstand;
        zeichnen();
        EXPECT_EQ(s(skala(9.8, 14.2)), f.qc);
        EXPECT_EQ(s(skala(14.8, 19.2)), f.rf);
    }
}

// ---------------------------------------------------------------------------
// White boxes for the measuring rods

// While a rod draws its horizontal lines, every shown diagram is cleared
// white before it is drawn, the qc area only while qc is shown; a rod
// shown without lines, or hidden with its lines switched on, asks for no
// box.
TEST_F(CptLayoutZweitHintergrund, RodLinesClearWhiteBoxesBehindTheDiagrams)
{
    ASSERT_NE(messlatte1, nullptr);
    ASSERT_NE(messlatte2, nullptr);
    const rcolor_ext weiss{255, 255, 255};
    zeigen(*c, {D::Qc, D::Fs, D::Rf});
    c->myrgb = weiss;

    struct Fall {
        const char* name;
        int darstellen, linien;
        bool kasten;
    } faelle[] = {
        {"no rod", 6, 6, false},
        {"rod without lines", 5, 6, false},
        {"lines of a hidden rod", 6, 5, false},
        {"rod with lines", 5, 5, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messlatte1->darstellen = f.darstellen;
        messlatte1->mithorilinien = f.linien;
        messlatte2->darstellen = messlatte2->mithorilinien = 6;
        zeichnen();
        EXPECT_EQ(rechteckgefuellt(weiss, 10, 94, 14, 100), f.kasten) << "qc";
        EXPECT_EQ(rechteckgefuellt(weiss, 5, 94, 9, 100), f.kasten) << "fs";
        EXPECT_EQ(rechteckgefuellt(weiss, 15, 94, 19, 100), f.kasten) << "Rf";
    }

    // The second rod asks as well; the hidden qc diagram gets no box.
    messlatte1->darstellen = messlatte1->mithorilinien = 6;
    messlatte2->darstellen = messlatte2->mithorilinien = 5;
    zeigen(*c, {D::Fs, D::Rf});
    zeichnen();
    EXPECT_FALSE(rechteckgefuellt(weiss, 10, 94, 14, 100)) << "hidden qc";
    EXPECT_TRUE(rechteckgefuellt(weiss, 5, 94, 9, 100));
    EXPECT_TRUE(rechteckgefuellt(weiss, 15, 94, 19, 100));
}

// ---------------------------------------------------------------------------
// The move tool's grip and a cancelled click

// The move tool takes a CPT only strictly inside its qc box, which follows
// the drawing offset (offset 2: top 102, foot 96). Without Shift the
// reference height is the record's height less its depth (94), not the
// drawn foot; with Shift it is the point, and the height delta is the
// drawn foot less the point.
TEST_F(CptLayoutZweitTreffer, MoveGripStrictlyInsideTheShiftedQcBox)
{
    c->dhoehe = 2;
    struct Fall {
        double x, y;
        bool treffer;
    } faelle[] = {
        {10, 99, false}, {14, 99, false}, {12, 102, false}, {12, 96, false}, {12, 95.5, false}, {12, 101.9, true}, {10.05, 96.05, true},
        {13.95, 101.95, true},
    };
    for (const Fall& f : faelle) {
        int nr = -1;
        double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = 0;
        EXPECT_EQ(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, f.x, f.y, false), f.treffer)
            << f.x << " " << f.y;
        EXPECT_EQ(nr, f.treffer ? 1 : 0) << f.x << " " << f.y;
    }

    int nr = 0;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = 7;
    ASSERT_TRUE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 11, 99, false));
    EXPECT_DOUBLE_EQ(x1, 11);
    EXPECT_DOUBLE_EQ(y1, 94) << "height less depth, without the offset";
    EXPECT_DOUBLE_EQ(dxd, -1);
    EXPECT_DOUBLE_EQ(dyd, 7) << "kept without Shift";
    EXPECT_DOUBLE_EQ(dx, 4);
    EXPECT_DOUBLE_EQ(dy, 6);
    ASSERT_TRUE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 11, 99, true));
    EXPECT_DOUBLE_EQ(y1, 99);
    EXPECT_DOUBLE_EQ(dyd, -3) << "drawn foot 96 less the point";
}

// A click into the Rf diagram whose dialog is cancelled after a new
// maximum was typed: the CPT keeps its values and the sheet draws the old
// scale. The click took its undo step before the dialog, and undoing it
// changes nothing.
TEST_F(CptLayoutZweitTreffer, CancelledDialogOfAClickKeepsTheCpt)
{
    zeigen(*c, {D::Qc, D::Rf});
    c->szmaxverh = 5;
    c->dszbverh = 1;
    c->disverh = 1;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        int label = 0;
        for (int id : d.ids())
            if (!label && d.text(id).contains(QStringLiteral("max. Verhältnis")))
                label = id;
        ASSERT_NE(label, 0);
        for (int id : d.ids())
            if (id > label && d.type(id) == platform::DialogControlType::Edit) {
                EXPECT_TRUE(d.typeText(id, QStringLiteral("2")));
                break;
            }
    });
    EXPECT_TRUE(findenfueredit(*drucksondierung, 17, 97));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Reibungsverhältnis: DS 1"));
    EXPECT_FLOAT_EQ(c->szmaxverh, 5);
    EXPECT_EQ(c->mitverhaeltnis, kCptJa);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1) << "the click's undo step";
    zeichnen();
    EXPECT_EQ(s(skala(14.8, 19.2)), "0|1|2|3|4|5");
    befehlausfuehren(201);
    ASSERT_NE(drucksondierung->slot(1), nullptr);
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szmaxverh, 5);
}

// ---------------------------------------------------------------------------
// What the drawing keeps in the document

// A phi axis whose minimum is not below its maximum is widened by the
// drawing, and the document saved after that drawing holds the widened
// axis: it opens with 45..46 and draws the single label 45 again.
TEST_F(CptLayoutZweitSkala, WidenedPhiAxisIsSavedAndOpened)
{
    zeigen(*c, {D::Qc, D::Phi});
    c->hoehetext = QStringLiteral("100");
    c->szmin_phi = 45;
    c->szmax_phi = 30;
    c->dszb_phi = 5;
    c->distanz_phi = 1;
    zeichnen();
    EXPECT_EQ(c->szmax_phi, 46.0f);
    EXPECT_EQ(s(skala(14.8, 19.2)), "45");

    QString name = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/phi.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    datengesichert = true;
    befehlausfuehren(101);
    datengesichert = true;
    antwort::dateiwaehlen(name);
    befehlausfuehren(102);
    platform::clearResponders();
    ASSERT_EQ(drucksondierung->cptct, 1);
    c = drucksondierung->slot(1);
    EXPECT_EQ(c->szmin_phi, 45.0f);
    EXPECT_EQ(c->szmax_phi, 46.0f);
    zeichnen();
    EXPECT_EQ(s(skala(14.8, 19.2)), "45");
}
