// Diagrams and tables of the free drawing once they are on the sheet: the
// undo and redo of their edits (snapshots of every value, moves, scaling,
// turning, the thirty-step depth), edits and pastes through the editor,
// x-y data lines at their edges (one point, equal points, points off the
// axes), degenerate value axes, the table's row heights and column widths,
// and the values form's one-column refusal and close box.
#include "cad/diagramm.h"
#include "cad/editor.h"
#include "cad/klemmform.h"
#include "cad/tabellecadwerte.h"
#include "cad/undoliste.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "tests/cad/cadtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <vector>

using namespace cadtest;

namespace
{

// --- Comparing whole diagrams and tables ------------------------------------------

void erwartestil(const tucollecdiagrammstyledaten& ist, const tucollecdiagrammstyledaten& soll)
{
    EXPECT_EQ(ist.idmy01, soll.idmy01);
    EXPECT_EQ(ist.idmy04, soll.idmy04);
    EXPECT_EQ(ist.artdesdiagramms, soll.artdesdiagramms);
    EXPECT_EQ(ist.logarithmisch, soll.logarithmisch);
    EXPECT_EQ(ist.mitmesswerten, soll.mitmesswerten);
    EXPECT_EQ(ist.rmag, soll.rmag);
    EXPECT_EQ(ist.booldianame, soll.booldianame);
    EXPECT_EQ(ist.booltiefe, soll.booltiefe);
    EXPECT_EQ(ist.balkenbreite, soll.balkenbreite);
    EXPECT_EQ(ist.hintergrundfarbe, soll.hintergrundfarbe);
    EXPECT_EQ(ist.balkenfarbe, soll.balkenfarbe);
    EXPECT_EQ(ist.linienstift.penwidth, soll.linienstift.penwidth);
    EXPECT_EQ(ist.linienstift.r, soll.linienstift.r);
    EXPECT_EQ(ist.linienstift.g, soll.linienstift.g);
    EXPECT_EQ(ist.linienstift.b, soll.linienstift.b);
}

/// Every value a user can set on a diagram, exactly.
void erwartediagramm(const tucollecmesswert& ist, const tucollecmesswert& soll, const char* wann)
{
    SCOPED_TRACE(wann);
    erwartestil(ist.a, soll.a);
    const double is[] = {ist.min_xmesswert, ist.max_xmesswert, ist.d_xmesswert, ist.min_xlogmesswert,
                         ist.min_ymesswert, ist.max_ymesswert, ist.d_ymesswert, ist.min_ylogmesswert,
                         ist.links,         ist.oben,          ist.breite,      ist.tiefe,
                         ist.dtiefe};
    const double so[] = {soll.min_xmesswert, soll.max_xmesswert, soll.d_xmesswert, soll.min_xlogmesswert,
                         soll.min_ymesswert, soll.max_ymesswert, soll.d_ymesswert, soll.min_ylogmesswert,
                         soll.links,         soll.oben,          soll.breite,      soll.tiefe,
                         soll.dtiefe};
    for (size_t i = 0; i < std::size(is); ++i)
        EXPECT_EQ(is[i], so[i]) << "value " << i;
    EXPECT_EQ(ist.anzwerte, soll.anzwerte);
    EXPECT_EQ(ist.myname, soll.myname);
    EXPECT_EQ(ist.xmessname, soll.xmessname);
    EXPECT_EQ(ist.ymessname, soll.ymessname);
    EXPECT_EQ(ist.mwx, soll.mwx);
    EXPECT_EQ(ist.mwy, soll.mwy);
}

/// Every value a user can set on a table, exactly, all 21 rows included.
void erwartetabelle(const tucollectabelle& ist, const tucollectabelle& soll, const char* wann)
{
    SCOPED_TRACE(wann);
    EXPECT_EQ(ist.a.zeiligkeit, soll.a.zeiligkeit);
    EXPECT_EQ(ist.a.tiefenorientiert, soll.a.tiefenorientiert);
    EXPECT_EQ(ist.a.stellen, soll.a.stellen);
    EXPECT_EQ(ist.a.mittiefen, soll.a.mittiefen);
    EXPECT_EQ(ist.a.rcbez, soll.a.rcbez);
    EXPECT_EQ(ist.a.rctie, soll.a.rctie);
    EXPECT_EQ(ist.a.rcueb, soll.a.rcueb);
    EXPECT_EQ(ist.a.rctab, soll.a.rctab);
    EXPECT_EQ(ist.myname, soll.myname);
    EXPECT_EQ(ist.anzspalten, soll.anzspalten);
    EXPECT_EQ(ist.anzzeilen, soll.anzzeilen);
    EXPECT_EQ(ist.xleg, soll.xleg);
    EXPECT_EQ(ist.yleg, soll.yleg);
    EXPECT_EQ(ist.rmagueb, soll.rmagueb);
    EXPECT_EQ(ist.rmagtab, soll.rmagtab);
    EXPECT_EQ(ist.tabuberschrift1, soll.tabuberschrift1);
    EXPECT_EQ(ist.tabuberschrift2, soll.tabuberschrift2);
    for (size_t r = 0; r < ist.tabzeile.size(); ++r)
        EXPECT_EQ(ist.tabzeile[r], soll.tabzeile[r]) << "row " << r;
}

/// A diagram of the first form with three values.
tucollecmesswert einfachesdiagramm()
{
    tucollecmesswert d;
    d.links = 20;
    d.oben = 80;
    d.breite = 30;
    d.tiefe = 40;
    d.anzwerte = 3;
    d.mwy[1] = 1.5, d.mwy[2] = 2.5, d.mwy[3] = 7;
    d.mwx[1] = 4, d.mwx[2] = 11, d.mwx[3] = 19.5;
    return d;
}

/// The diagram with every value changed.
tucollecmesswert geaendertesdiagramm()
{
    tucollecmesswert d;
    d.a.artdesdiagramms = 4;
    d.a.logarithmisch = 1;
    d.a.mitmesswerten = 5;
    d.a.rmag = 42;
    d.a.booldianame = 6;
    d.a.booltiefe = 6;
    d.a.balkenbreite = 0.75;
    d.a.hintergrundfarbe = {9, 8, 7};
    d.a.balkenfarbe = {6, 5, 4};
    d.a.linienstift = {1.5f, 3, 2, 1, 0};
    d.min_xmesswert = -2;
    d.max_xmesswert = 222;
    d.d_xmesswert = 0.5;
    d.min_xlogmesswert = 0.001;
    d.min_ymesswert = -9;
    d.max_ymesswert = 99;
    d.d_ymesswert = 11;
    d.min_ylogmesswert = 0.02;
    d.links = -5.25;
    d.oben = 123.5;
    d.breite = 17;
    d.tiefe = -3;
    d.dtiefe = 0.7;
    d.myname = QStringLiteral("Setzung ä");
    d.xmessname = QStringLiteral("t [d]");
    d.ymessname = QStringLiteral("s [cm]");
    d.anzwerte = 100;
    for (size_t i = 1; i <= 100; ++i) {
        d.mwx[i] = 1000 - 3.125 * double(i);
        d.mwy[i] = -0.125 * double(i);
    }
    return d;
}

/// A table with every value changed from the defaults.
tucollectabelle geaendertetabelle()
{
    tucollectabelle t;
    t.a.zeiligkeit = 4;
    t.a.tiefenorientiert = 5;
    t.a.stellen = 3;
    t.a.mittiefen = 6;
    t.a.rcbez = {1, 2, 3};
    t.a.rctie = {4, 5, 6};
    t.a.rcueb = {7, 8, 9};
    t.a.rctab = {10, 11, 12};
    t.myname = QStringLiteral("Proben B 7");
    t.anzspalten = 8;
    t.anzzeilen = 20;
    t.xleg = 44.5;
    t.yleg = -12.25;
    t.rmagueb = 50;
    t.rmagtab = 18;
    for (size_t c = 0; c < 8; ++c) {
        t.tabuberschrift1[c] = QStringLiteral("K%1").arg(c);
        t.tabuberschrift2[c] = QStringLiteral("[E%1]").arg(c);
    }
    for (size_t r = 0; r <= 20; ++r) {
        t.tabzeile[r].tiefe = 0.25 + 0.5 * double(r);
        for (size_t k = 0; k < 8; ++k)
            t.tabzeile[r].wert[k] = QStringLiteral("z%1s%2").arg(r).arg(k);
    }
    return t;
}

// --- The trace ------------------------------------------------------------------------

struct Strecke {
    double x1, y1, x2, y2;
};

/// The lines drawn while the pen starting with `stift` ("pen r g b") was set.
std::vector<Strecke> striche(const QStringList& zeilen, const QString& stift)
{
    std::vector<Strecke> v;
    bool an = false;
    for (const QString& z : zeilen) {
        if (z.startsWith(QStringLiteral("pen ")))
            an = z.startsWith(stift + QLatin1Char(' '));
        else if (an && z.startsWith(QStringLiteral("line "))) {
            const QStringList f = z.split(QLatin1Char(' '));
            v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
    }
    return v;
}

struct Box {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
};

/// The box of the first fill in colour (r, g, b); an empty box when none.
Box fuellbox(const QStringList& zeilen, int r, int g, int b)
{
    Box x;
    const QString kopf = QStringLiteral("fill %1 %2 %3 ").arg(r).arg(g).arg(b);
    for (const QString& z : zeilen)
        if (z.startsWith(kopf)) {
            const QStringList f = z.mid(kopf.size()).split(QLatin1Char(' '));
            for (int i = 1; i + 1 < f.size(); i += 2) {
                x.x1 = std::min(x.x1, f[i].toDouble());
                x.x2 = std::max(x.x2, f[i].toDouble());
                x.y1 = std::min(x.y1, f[i + 1].toDouble());
                x.y2 = std::max(x.y2, f[i + 1].toDouble());
            }
            break;
        }
    return x;
}

struct Text {
    double x = 0, y = 0;
    QString t;
};

std::vector<Text> texte(const QStringList& zeilen)
{
    static const QRegularExpression muster(QStringLiteral(R"x(^text (-?\d+) (-?\d+) \d+ \S+ \S+ "(.*)"$)x"));
    std::vector<Text> v;
    for (const QString& z : zeilen) {
        const auto m = muster.match(z);
        if (m.hasMatch())
            v.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return v;
}

const Text* textmit(const std::vector<Text>& v, const QString& t)
{
    for (const Text& x : v)
        if (x.t == t)
            return &x;
    return nullptr;
}

/// No number of the trace is no number, and none lies absurdly far out.
void erwartevernuenftig(const QStringList& zeilen)
{
    for (const QString& z : zeilen) {
        if (z.startsWith(QStringLiteral("text ")))
            continue;
        EXPECT_FALSE(z.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << z.toStdString();
        EXPECT_FALSE(z.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << z.toStdString();
        for (const QString& f : z.split(QLatin1Char(' '))) {
            bool zahl = false;
            const double v = f.toDouble(&zahl);
            if (zahl)
                EXPECT_LT(std::abs(v), 1e7) << z.toStdString();
        }
    }
    for (const Text& t : texte(zeilen))
        EXPECT_FALSE(t.t.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
                     t.t.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
            << t.t.toStdString();
}

class ZeichnenTest : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        platform::clearResponders();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        setwindowsschriften(true);
        trace.clear();
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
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
    /// Draws the table in place (its computed sizes stay with it).
    QStringList zeichne(tucollectabelle& t)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_tabelle_);
        *o.tabelle = t;
        trace.clear();
        o.zeichne(1, 1, 1);
        t = *o.tabelle;
        return trace.lines();
    }
};

class DiagrammTabellePruefungUndo : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        objekte.addline(linie(0, 0, 10, 5, 0));
        objekte.adddiagrammmit(einfachesdiagramm());
        objekte.addtabellemit(tucollectabelle{});
    }
    tucollecmesswert& dia() { return *objekte.get(1)->diagramm; }
    tucollectabelle& tab() { return *objekte.get(2)->tabelle; }
    bool undo() { return undoliste.undo(1, 1, objekte, redoliste); }
    bool redo() { return redoliste.redo(1, 1, objekte, undoliste); }

    TObjektliste objekte;
    TUndoliste undoliste{true};
    TUndoliste redoliste{false};
};

} // namespace

// --- Undo and redo ----------------------------------------------------------------------

// The property dialog's step holds a copy of every value of the diagram:
// undo brings back all of them, also the hundred pairs, redo the edit, and
// a further undo the old values again.
TEST_F(DiagrammTabellePruefungUndo, DiagramSnapshotBringsBackEveryValueBothWays)
{
    const tucollecmesswert vorher = dia();
    tobjekt_mincad kopie;
    undoliste.holeeditorwert(1, objekte, kopie);
    ASSERT_TRUE(kopie.diagramm);
    EXPECT_TRUE(objektesindgleich(kopie, *objekte.get(1)));
    ASSERT_GE(undoliste.addeditorwerte(false, 1, objekte, redoliste), 0);
    EXPECT_EQ(undoliste.gettext(), QStringLiteral("Rückgängig: Editor"));

    dia() = geaendertesdiagramm();
    const tucollecmesswert nachher = dia();
    EXPECT_FALSE(objektesindgleich(kopie, *objekte.get(1)));

    ASSERT_TRUE(undo());
    erwartediagramm(dia(), vorher, "after undo");
    EXPECT_EQ(undoliste.count(), 0);
    EXPECT_EQ(redoliste.gettext(), QStringLiteral("Wiederherstellen: Editor"));
    ASSERT_TRUE(redo());
    erwartediagramm(dia(), nachher, "after redo");
    ASSERT_TRUE(undo());
    erwartediagramm(dia(), vorher, "after the second undo");
    // The other objects are untouched.
    EXPECT_EQ(objekte.get(0)->linie->x2, 10);
    erwartetabelle(tab(), tucollectabelle{}, "the table beside it");
}

TEST_F(DiagrammTabellePruefungUndo, TableSnapshotBringsBackEveryCellHeadingAndStyleBothWays)
{
    tab().tabzeile[0].tiefe = 0.5;
    const tucollectabelle vorher = tab();
    tobjekt_mincad kopie;
    undoliste.holeeditorwert(2, objekte, kopie);
    ASSERT_TRUE(kopie.tabelle);
    EXPECT_TRUE(objektesindgleich(kopie, *objekte.get(2)));
    ASSERT_GE(undoliste.addeditorwerte(false, 2, objekte, redoliste), 0);

    tab() = geaendertetabelle();
    const tucollectabelle nachher = tab();
    EXPECT_FALSE(objektesindgleich(kopie, *objekte.get(2)));

    ASSERT_TRUE(undo());
    erwartetabelle(tab(), vorher, "after undo");
    ASSERT_TRUE(redo());
    erwartetabelle(tab(), nachher, "after redo");
    ASSERT_TRUE(undo());
    erwartetabelle(tab(), vorher, "after the second undo");
    erwartediagramm(dia(), einfachesdiagramm(), "the diagram beside it");
}

// Moving, scaling and turning a diagram and a table together: one step
// each, undone and redone exactly; the move's redo step holds the negated
// displacement.
TEST_F(DiagrammTabellePruefungUndo, MovesScalingAndTurnsOfBothWalkBackAndForth)
{
    struct Rahmen {
        double links, oben, breite, tiefe, xleg, yleg;
    };
    const auto rahmen = [&] {
        return Rahmen{dia().links, dia().oben, dia().breite, dia().tiefe, tab().xleg, tab().yleg};
    };
    const auto gleich = [](const Rahmen& a, const Rahmen& b, const char* wann) {
        EXPECT_NEAR(a.links, b.links, 1e-9) << wann;
        EXPECT_NEAR(a.oben, b.oben, 1e-9) << wann;
        EXPECT_NEAR(a.breite, b.breite, 1e-9) << wann;
        EXPECT_NEAR(a.tiefe, b.tiefe, 1e-9) << wann;
        EXPECT_NEAR(a.xleg, b.xleg, 1e-9) << wann;
        EXPECT_NEAR(a.yleg, b.yleg, 1e-9) << wann;
    };
    const struct Fall {
        const char* name;
        std::function<void()> bearbeite;
    } faelle[] = {
        {"move",
         [&] {
             undoliste.addbewegt(false, 1, objekte, redoliste);
             undoliste.addbewegt(true, 2, objekte, redoliste);
             objekte.get(1)->add_dx_dy(3, -2);
             objekte.get(2)->add_dx_dy(3, -2);
             undoliste.setzebewegtdxdy(3, -2);
         }},
        {"zoom",
         [&] {
             undoliste.addgezoomt(false, 1, 5, 2, 100, 0.5, objekte, redoliste);
             undoliste.addgezoomt(true, 2, 5, 2, 100, 0.5, objekte, redoliste);
             for (qint32 i : {1, 2}) {
                 objekte.get(i)->myzoomx(5, 2, 0);
                 objekte.get(i)->myzoomy(100, 0.5, 0);
             }
         }},
        {"turn",
         [&] {
             undoliste.addgedreht(false, 1, 10, 20, M_PI, objekte, redoliste);
             undoliste.addgedreht(true, 2, 10, 20, M_PI, objekte, redoliste);
             for (qint32 i : {1, 2})
                 objekte.get(i)->drehen(std::cos(M_PI), std::sin(M_PI), 10, 20, 180);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Rahmen vorher = rahmen();
        f.bearbeite();
        const Rahmen nachher = rahmen();
        ASSERT_EQ(undoliste.count(), 1);
        ASSERT_TRUE(undo());
        gleich(rahmen(), vorher, "after undo");
        ASSERT_EQ(redoliste.count(), 1) << "one step for both objects";
        EXPECT_NE(objekte.get(1)->redonr & objekte.get(2)->redonr, 0);
        if (std::string(f.name) == "move") {
            EXPECT_EQ(redoliste.last()->x1, -3);
            EXPECT_EQ(redoliste.last()->x2, 2);
        }
        ASSERT_TRUE(redo());
        gleich(rahmen(), nachher, "after redo");
        ASSERT_TRUE(undo());
        gleich(rahmen(), vorher, "after the second undo");
        redoliste.Clear();
        for (qint32 i = 0; i < objekte.count(); ++i)
            objekte.get(i)->redonr = 0;
    }
}

// Thirty-one edits of a table: the list keeps the last thirty, so thirty
// undos lead back to the table after the first edit, not before it; the
// thirty-first undo has nothing left. Redo walks all the way forward.
TEST_F(DiagrammTabellePruefungUndo, ThirtyOneTableEditsKeepTheLastThirty)
{
    for (int k = 1; k <= 31; ++k) {
        undoliste.addeditorwerte(false, 2, objekte, redoliste);
        tab().tabzeile[1].wert[0] = QString::number(k);
        tab().anzzeilen = 1 + k % 20;
    }
    EXPECT_EQ(undoliste.count(), kMaxUndoSchritte);
    EXPECT_EQ(quint32(objekte.get(2)->undonr), (1u << 30) - 1);
    for (qint32 i = 0; i < undoliste.count(); ++i)
        EXPECT_EQ(undoliste.get(i)->unredonr, 1 << i);
    for (int k = 30; k >= 1; --k) {
        ASSERT_TRUE(undo()) << k;
        EXPECT_EQ(tab().tabzeile[1].wert[0], QString::number(k)) << k;
        EXPECT_EQ(tab().anzzeilen, 1 + k % 20) << k;
    }
    EXPECT_FALSE(undo());
    EXPECT_EQ(tab().tabzeile[1].wert[0], QStringLiteral("1"));
    EXPECT_EQ(objekte.get(2)->undonr, 0);
    EXPECT_EQ(redoliste.count(), 30);
    for (int k = 2; k <= 31; ++k) {
        ASSERT_TRUE(redo()) << k;
        EXPECT_EQ(tab().tabzeile[1].wert[0], QString::number(k)) << k;
    }
    EXPECT_FALSE(redo());
    EXPECT_EQ(undoliste.count(), 30);
}

// A new diagram undone is hidden, not removed; redo shows it again; the
// cleaning-up of a save frees it once it is hidden.
TEST_F(DiagrammTabellePruefungUndo, NewDiagramUndoneIsHiddenUntilTheHistoryIsCleared)
{
    const qint32 nr = objekte.adddiagrammmit(geaendertesdiagramm());
    undoliste.addneuesobjekt(false, nr, objekte, redoliste);
    ASSERT_TRUE(undo());
    ASSERT_EQ(objekte.count(), 4);
    EXPECT_TRUE(objekte.get(nr)->geloescht);
    EXPECT_FALSE(objekte.get(nr)->istdiagramm());
    ASSERT_TRUE(redo());
    EXPECT_TRUE(objekte.get(nr)->istdiagramm());
    erwartediagramm(*objekte.get(nr)->diagramm, geaendertesdiagramm(), "after redo");
    ASSERT_TRUE(undo());
    undoliste.Clear();
    redoliste.Clear();
    objekte.Undo_Infos_aufraeumen();
    EXPECT_EQ(objekte.count(), 3);
    EXPECT_TRUE(objekte.get(1)->istdiagramm());
    EXPECT_TRUE(objekte.get(2)->isttabelle());
}

// --- Through the editor ------------------------------------------------------------------

namespace
{

using antwort::druecken;
using antwort::meldung;

class DiagrammTabellePruefungEditor : public editorprogramm::BearbeitenTest
{
  protected:
    static bool undo() { return mincad->undoausfuehren(); }
    static bool redo() { return mincad->redoausfuehren(); }
};

void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form);
        f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

} // namespace

// Pairs read from the clipboard in the values dialog of an existing diagram
// are one undo step of the editor; undo gives back the values the diagram
// had, redo the pasted ones. Cancelling the dialog after pasting again
// changes nothing and records nothing.
TEST_F(DiagrammTabellePruefungEditor, DiagramValuesPastedInItsDialogAreOneStep)
{
    const qint32 nr = mincad->CObjektliste.adddiagrammmit(einfachesdiagramm());
    tucollecmesswert& d = *objekt(nr).diagramm;
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1;10\r\n2;20\r\n3;30\r\n4;40\r\n")));
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Werte ändern"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(nullptr, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"));
    mincad->objektbearbeiten(nr + 1, false);
    ASSERT_EQ(d.anzwerte, 4);
    EXPECT_EQ(d.mwx[4], 4);
    EXPECT_EQ(d.mwy[4], 40);
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_EQ(mincad->CUndoliste.gettext(), QStringLiteral("Rückgängig: Editor"));
    EXPECT_FALSE(mincad->objektesave);

    ASSERT_TRUE(undo());
    erwartediagramm(d, einfachesdiagramm(), "after undo");
    ASSERT_TRUE(redo());
    EXPECT_EQ(d.anzwerte, 4);
    EXPECT_EQ(d.mwy[1], 10);
    EXPECT_EQ(d.mwx[3], 3);
    ASSERT_TRUE(undo());
    ASSERT_EQ(mincad->CRedoliste.count(), 1);

    // Pasted and cancelled: the values stay, the undo list too; the redo
    // list is gone.
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Werte ändern"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(nullptr, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Abbruch"));
    mincad->objektbearbeiten(nr + 1, false);
    erwartediagramm(d, einfachesdiagramm(), "after the cancel");
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    EXPECT_EQ(mincad->CRedoliste.count(), 0);
    EXPECT_FALSE(redo());
}

// Cells typed in the values form of an existing table are one undo step;
// undo brings back the cells and the row order the table had, redo the
// typed (and sorted) rows.
TEST_F(DiagrammTabellePruefungEditor, TableCellsTypedInTheValuesFormAreOneStep)
{
    const qint32 nr = mincad->CObjektliste.addtabellemit(tucollectabelle{});
    tucollectabelle& t = *objekt(nr).tabelle;
    const tucollectabelle vorher = t;
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Werte ändern"));
    werteform([](platform::GridForm& f) {
        f.typeCell(2, 2, QStringLiteral("Ton"));
        f.typeCell(2, 1, QStringLiteral("5"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    mincad->objektbearbeiten(nr + 1, false);
    // OK sorts: the typed row with depth 5 is now the last.
    EXPECT_EQ(t.tabzeile[3].tiefe, 5);
    EXPECT_EQ(t.tabzeile[3].wert[0], QStringLiteral("Ton"));
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("2/1"));
    ASSERT_EQ(mincad->CUndoliste.count(), 1);
    const tucollectabelle nachher = t;

    ASSERT_TRUE(undo());
    erwartetabelle(t, vorher, "after undo");
    ASSERT_TRUE(redo());
    erwartetabelle(t, nachher, "after redo");

    // The form closed by its close box: nothing changes, no step.
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Werte ändern"));
    werteform([](platform::GridForm& f) {
        f.typeCell(3, 3, QStringLiteral("weg"));
        f.pressCloseBox();
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    mincad->objektbearbeiten(nr + 1, false);
    erwartetabelle(t, nachher, "after the close box");
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
}

// A diagram and a table copied and pasted come back with every value; one
// undo takes both pasted objects away again.
TEST_F(DiagrammTabellePruefungEditor, CopiedDiagramAndTablePasteWithEveryValue)
{
    tucollecmesswert dq = geaendertesdiagramm();
    dq.links = 20, dq.oben = 80, dq.breite = 30, dq.tiefe = 40;
    tucollectabelle tq = geaendertetabelle();
    tq.xleg = 100, tq.yleg = 60;
    mincad->CObjektliste.adddiagrammmit(dq);
    mincad->CObjektliste.addtabellemit(tq);
    mincad->einfuegenundverschieben = 6;
    auswaehlen({0, 1});
    ASSERT_TRUE(mincad->klemmbrettspeichern(false));
    const qint32 schritte = mincad->CUndoliste.count();
    ASSERT_TRUE(mincad->klemmbrettladen());
    ASSERT_EQ(mincad->CObjektliste.count(), 4);
    ASSERT_TRUE(objekt(2).istdiagramm());
    ASSERT_TRUE(objekt(3).isttabelle());
    // The clipboard block has no place for the y name: the pasted diagram
    // gets the default one.
    tucollecmesswert soll = dq;
    soll.ymessname = QStringLiteral("Messwert y");
    erwartediagramm(*objekt(2).diagramm, soll, "pasted diagram");
    const tucollectabelle& t = *objekt(3).tabelle;
    EXPECT_EQ(t.myname, tq.myname);
    EXPECT_EQ(t.anzspalten, 8);
    EXPECT_EQ(t.anzzeilen, 20);
    EXPECT_EQ(t.xleg, 100);
    EXPECT_EQ(t.yleg, 60);
    EXPECT_EQ(t.tabuberschrift1, tq.tabuberschrift1);
    EXPECT_EQ(t.tabuberschrift2, tq.tabuberschrift2);
    for (size_t r = 1; r <= 20; ++r) {
        EXPECT_DOUBLE_EQ(t.tabzeile[r].tiefe, tq.tabzeile[r].tiefe) << r;
        for (size_t k = 0; k < 7; ++k)
            EXPECT_EQ(t.tabzeile[r].wert[k], tq.tabzeile[r].wert[k]) << r << "/" << k;
    }
    EXPECT_EQ(mincad->CUndoliste.count(), schritte + 1);
    ASSERT_TRUE(undo());
    EXPECT_TRUE(objekt(2).geloescht);
    EXPECT_TRUE(objekt(3).geloescht);
    EXPECT_FALSE(objekt(0).geloescht);
    EXPECT_FALSE(objekt(1).geloescht);
}

// Deleting a diagram or a table from its own dialog is one step that says
// so; undo shows the object again with every value.
TEST_F(DiagrammTabellePruefungEditor, DeletedFromItsDialogAndBroughtBackWhole)
{
    const qint32 d = mincad->CObjektliste.adddiagrammmit(geaendertesdiagramm());
    const qint32 t = mincad->CObjektliste.addtabellemit(geaendertetabelle());
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&löschen"));
    mincad->objektbearbeiten(d + 1, false);
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&löschen"));
    mincad->objektbearbeiten(t + 1, false);
    EXPECT_TRUE(objekt(d).geloescht);
    EXPECT_TRUE(objekt(t).geloescht);
    ASSERT_EQ(mincad->CUndoliste.count(), 2);
    EXPECT_EQ(mincad->CUndoliste.gettext(), QStringLiteral("Rückgängig: Objekt löschen"));
    ASSERT_TRUE(undo());
    EXPECT_TRUE(objekt(t).isttabelle());
    erwartetabelle(*objekt(t).tabelle, geaendertetabelle(), "the table brought back");
    ASSERT_TRUE(undo());
    EXPECT_TRUE(objekt(d).istdiagramm());
    erwartediagramm(*objekt(d).diagramm, geaendertesdiagramm(), "the diagram brought back");
    EXPECT_FALSE(undo());
}

// --- Drawing at the edges --------------------------------------------------------------

namespace
{

class DiagrammTabellePruefungZeichnen : public ZeichnenTest
{
};

/// An x-y diagram with its frame at (20, 150), 40 x 40, axes 0..10, and a
/// data pen of its own colour.
tucollecmesswert xydiagramm(qint32 form)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = form;
    d.a.linienstift = {0.7f, 1, 2, 3, 0};
    d.links = 20;
    d.oben = 150;
    d.breite = 40;
    d.tiefe = 40;
    d.max_xmesswert = 10;
    d.d_xmesswert = 2;
    d.max_ymesswert = 10;
    d.d_ymesswert = 2;
    return d;
}

const QString kDatenstift = QStringLiteral("pen 1 2 3");

} // namespace

// One point joins nothing; points off the axes are joined only inside the
// frame: a level line through x -5 .. 15 crosses the whole frame at its
// middle and ends at its edges.
TEST_F(DiagrammTabellePruefungZeichnen, XyDataLineOfOnePointAndOfPointsOffTheAxes)
{
    tucollecmesswert d = xydiagramm(3);
    d.anzwerte = 1;
    d.mwx[1] = 5;
    d.mwy[1] = 5;
    QStringList z = zeichne(d);
    EXPECT_TRUE(striche(z, kDatenstift).empty());
    erwartevernuenftig(z);

    d.anzwerte = 3;
    d.mwx[1] = -5, d.mwx[2] = 5, d.mwx[3] = 15;
    d.mwy[1] = 5, d.mwy[2] = 5, d.mwy[3] = 5;
    z = zeichne(d);
    const Box rahmen = fuellbox(z, 222, 222, 222);
    const auto s = striche(z, kDatenstift);
    ASSERT_FALSE(s.empty());
    double xmin = 1e300, xmax = -1e300;
    for (const Strecke& l : s) {
        for (double x : {l.x1, l.x2}) {
            EXPECT_GE(x, rahmen.x1 - 1.5);
            EXPECT_LE(x, rahmen.x2 + 1.5);
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
        }
        for (double y : {l.y1, l.y2})
            EXPECT_NEAR(y, (rahmen.y1 + rahmen.y2) / 2, 1.5);
    }
    EXPECT_NEAR(xmin, rahmen.x1, 1.5);
    EXPECT_NEAR(xmax, rahmen.x2, 1.5);

    // A line wholly outside the frame draws nothing of it.
    d.mwy[1] = d.mwy[2] = d.mwy[3] = 20;
    z = zeichne(d);
    EXPECT_TRUE(striche(z, kDatenstift).empty());
}

// Data a regression cannot take: every point the same, or every x the same.
// The diagram is drawn without numbers that are none and without an
// "r = " label; the points are still joined (to nothing visible).
TEST_F(DiagrammTabellePruefungZeichnen, XyRegressionOfPointsWithoutSpreadDrawsNoLabel)
{
    const struct {
        const char* name;
        double x[3], y[3];
    } faelle[] = {
        {"all equal", {3, 3, 3}, {3, 3, 3}},
        {"x equal", {3, 3, 3}, {1, 4, 8}},
        {"y equal", {1, 4, 8}, {6, 6, 6}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        tucollecmesswert d = xydiagramm(4);
        d.anzwerte = 3;
        for (size_t i = 0; i < 3; ++i) {
            d.mwx[i + 1] = f.x[i];
            d.mwy[i + 1] = f.y[i];
        }
        const QStringList z = zeichne(d);
        erwartevernuenftig(z);
        for (const Text& t : texte(z))
            EXPECT_FALSE(t.t.startsWith(QStringLiteral("r = "))) << t.t.toStdString();
        EXPECT_FALSE(d.regressionberechnen());
    }
}

// Depth diagrams whose values or axis leave nothing to take a logarithm of:
// zero and negative values, a start of 0, an axis that ends where it
// starts. Nothing is drawn from numbers that are none.
TEST_F(DiagrammTabellePruefungZeichnen, DegenerateLogarithmicAxesAndValuesDrawSafely)
{
    const struct {
        const char* name;
        double start, max;
        qint32 form;
    } faelle[] = {
        {"bars of zero and negative values", 0.1, 100, 1},
        {"line of zero and negative values", 0.1, 100, 2},
        {"start 0", 0, 100, 1},
        {"start 0, line", 0, 100, 2},
        {"axis ending at its start", 10, 10, 1},
        {"axis ending below its start", 10, 1, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        tucollecmesswert d;
        d.links = 20;
        d.oben = 150;
        d.breite = 40;
        d.tiefe = 10;
        d.a.artdesdiagramms = f.form;
        d.a.logarithmisch = 1;
        d.a.mitmesswerten = 5;
        d.min_xlogmesswert = f.start;
        d.max_xmesswert = f.max;
        d.anzwerte = 4;
        d.mwy[1] = 1, d.mwy[2] = 2, d.mwy[3] = 3, d.mwy[4] = 4;
        d.mwx[1] = 0, d.mwx[2] = -3, d.mwx[3] = 5, d.mwx[4] = -0.5;
        const QStringList z = zeichne(d);
        erwartevernuenftig(z);
        // The zero and negative values have no label.
        for (const Text& t : texte(z))
            EXPECT_FALSE(t.t == QStringLiteral("-3.0") || t.t == QStringLiteral("-0.5")) << t.t.toStdString();
    }
}

// Rows of equal height take 1, 1.5, 2, 2.5 or 3 lines of 1.2 character
// heights; the rows' texts stand one row height apart.
TEST_F(DiagrammTabellePruefungZeichnen, EqualRowsAreAsHighAsTheirLineCount)
{
    for (qint32 zeiligkeit = 1; zeiligkeit <= 5; ++zeiligkeit) {
        SCOPED_TRACE(zeiligkeit);
        tucollectabelle t;
        t.xleg = 50;
        t.yleg = 100;
        t.a.zeiligkeit = zeiligkeit;
        t.a.rctab = {1, 1, 1};
        const QStringList z = zeichne(t);
        ctrmag(t.rmagtab);
        const double h = getzeichenhoehe();
        EXPECT_NEAR(t.mygetzeilenhoehe, 1.2 * h * (zeiligkeit + 1) / 2, 1e-9);
        EXPECT_NEAR(t.tabgettiefe(), 3 * t.mygetzeilenhoehe, 1e-9);
        const Box werte = fuellbox(z, 1, 1, 1);
        const double zeile = (werte.y2 - werte.y1) / 3; // one row in device units
        const auto v = texte(z);
        const Text* a = textmit(v, QStringLiteral("1/1"));
        const Text* b = textmit(v, QStringLiteral("2/1"));
        const Text* c = textmit(v, QStringLiteral("3/1"));
        ASSERT_TRUE(a && b && c);
        EXPECT_NEAR(std::abs(a->y - b->y), zeile, 1.5);
        EXPECT_NEAR(std::abs(b->y - c->y), zeile, 1.5);
        EXPECT_NEAR(a->x, b->x, 0.5);
    }
}

// Each column is as wide as its widest text plus a "W": a long cell widens
// only its own column; texts of rows beyond the count and the eighth text
// of a row neither widen anything nor are drawn.
TEST_F(DiagrammTabellePruefungZeichnen, ColumnsGrowToTheirOwnWidestTextOnly)
{
    tucollectabelle t;
    t.xleg = 10;
    t.yleg = 100;
    zeichne(t);
    const auto schmal = t.breiten;
    const double breitevorher = t.mybreite;

    const QString lang = QStringLiteral("sehr langer Zelleninhalt");
    t.tabzeile[2].wert[1] = lang;                                   // column 3, row 2
    t.tabzeile[4].wert[0] = QStringLiteral("WWWWWWWWWWWWWWWWWWWW"); // row 4 of 3
    t.tabzeile[1].wert[7] = QStringLiteral("MMMMMMMMMMMMMMMMMMMM"); // never shown
    QStringList z = zeichne(t);
    ctrmag(t.rmagtab);
    double wlang = 0, ww = 0;
    holetextbreite(lang, wlang);
    holetextbreite(QStringLiteral("W"), ww);
    EXPECT_NEAR(t.breiten[2], wlang + ww, 1e-9);
    EXPECT_EQ(t.breiten[0], schmal[0]);
    EXPECT_EQ(t.breiten[1], schmal[1]);
    EXPECT_NEAR(t.mybreite, breitevorher - schmal[2] + t.breiten[2], 1e-9);
    EXPECT_NEAR(t.mybreite, t.breiten[0] + t.breiten[1] + t.breiten[2], 1e-9);
    QStringList gezeigt;
    for (const Text& x : texte(z))
        gezeigt << x.t;
    EXPECT_TRUE(gezeigt.contains(lang));
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("WWWWWWWWWWWWWWWWWWWW")));
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("MMMMMMMMMMMMMMMMMMMM")));

    // With all eight columns the seventh value text is the last one shown.
    t.anzspalten = 8;
    t.tabzeile[1].wert[6] = QStringLiteral("sieben");
    z = zeichne(t);
    gezeigt.clear();
    for (const Text& x : texte(z))
        gezeigt << x.t;
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("sieben")));
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("MMMMMMMMMMMMMMMMMMMM")));
    holetextbreite(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"), wlang);
    for (size_t c = 0; c < 8; ++c)
        EXPECT_LT(t.breiten[c], wlang) << c;
}

// --- The values form -------------------------------------------------------------------

namespace
{

class DiagrammTabellePruefungWerteform : public ZeichnenTest
{
};

} // namespace

// A table of one value column has nothing to exchange: the form says so
// and shows no exchange dialog; the cells stay where they are.
TEST_F(DiagrammTabellePruefungWerteform, OneValueColumnRefusesTheExchange)
{
    tucollectabelle t;
    t.anzspalten = 2;
    QString text;
    werteform([](platform::GridForm& f) {
        EXPECT_EQ(f.columnCount(), 3);
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        EXPECT_EQ(f.cell(2, 2), QStringLiteral("1/1"));
        EXPECT_EQ(f.cell(0, 2), QStringLiteral("Spalte 1"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    meldung(&text, 1);
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(text, QStringLiteral("Nichts zum tauschen! Nur eine Spalte vorhanden !"));
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1/1"));
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spalte 1"));
}

// The close box is a cancel: typed cells and depths are not taken; a table
// of twenty rows fills twenty-two grid rows and its last row is typed into
// like any other.
TEST_F(DiagrammTabellePruefungWerteform, CloseBoxKeepsTheTableAndTheLastRowIsEditable)
{
    tucollectabelle t;
    t.anzzeilen = 20;
    const tucollectabelle vorher = t;
    werteform([](platform::GridForm& f) {
        ASSERT_EQ(f.rowCount(), 22);
        EXPECT_EQ(f.cell(21, 0), QStringLiteral("20"));
        EXPECT_EQ(f.cell(21, 1), QStringLiteral("20.000"));
        EXPECT_EQ(f.cell(21, 2), QStringLiteral("20/1"));
        f.typeCell(21, 2, QStringLiteral("anders"));
        f.typeCell(2, 1, QStringLiteral("99"));
        f.pressCloseBox();
    });
    EXPECT_FALSE(t.wertedialogzeigen());
    erwartetabelle(t, vorher, "after the close box");

    werteform([](platform::GridForm& f) {
        f.typeCell(21, 2, QStringLiteral("anders"));
        f.typeCell(2, 1, QStringLiteral("0.5"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabzeile[20].wert[0], QStringLiteral("anders"));
    EXPECT_EQ(t.tabzeile[1].tiefe, 0.5);
    EXPECT_EQ(t.tabzeile[21 - 1].tiefe, 20);
}

namespace
{

/// The id of the edit holding `alt` (blanks aside), 0 when none.
int editmit(platform::TemplateDialog& d, const QString& alt)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit && d.text(id).trimmed() == alt)
            return id;
    return 0;
}

} // namespace

// Shrinking the count while the second page is shown brings the page back
// to the values that are left: rows 1 to 5, no paging either way.
TEST_F(DiagrammTabellePruefungWerteform, DiagramCountShrunkOnTheSecondPageShowsWhatIsLeft)
{
    tucollecmesswert d;
    d.anzwerte = 100;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&vor"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("100 Messwerte ändern"),
             [](platform::TemplateDialog& w) {
                 EXPECT_NE(editmit(w, QStringLiteral("41.0000")), 0);
                 EXPECT_EQ(editmit(w, QStringLiteral("5.0000")), 0);
             });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_TRUE(r.title.startsWith(QStringLiteral("Messwerte"))) << r.title.toStdString();
        auto& w = antwort::vorlage(r);
        const int id = editmit(w, QStringLiteral("100"));
        EXPECT_NE(id, 0);
        w.typeText(id, QStringLiteral("5"));
        w.click(antwort::knopf(w, QStringLiteral("&OK")));
        return 0;
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](platform::TemplateDialog& w) {
        EXPECT_NE(antwort::knopf(w, QStringLiteral("5 Messwerte ändern")), 0);
        for (int i = 1; i <= 5; ++i)
            EXPECT_NE(editmit(w, QStringLiteral("%1.0000").arg(i)), 0) << i;
        EXPECT_EQ(editmit(w, QStringLiteral("6.0000")), 0);
        EXPECT_EQ(editmit(w, QStringLiteral("41.0000")), 0);
        EXPECT_FALSE(w.isEnabled(antwort::knopf(w, QStringLiteral("&vor"))));
        EXPECT_FALSE(w.isEnabled(antwort::knopf(w, QStringLiteral("&zurück"))));
    });
    d.wertedialog();
    EXPECT_EQ(d.anzwerte, 5);
    EXPECT_EQ(d.mwy[5], 5);
    EXPECT_EQ(d.mwy[41], 41) << "values beyond the count keep what the arrays hold";
}
