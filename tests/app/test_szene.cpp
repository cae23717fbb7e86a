// The scene paint: the order of the object kinds seen on the text trace,
// the switches that reorder them, aborts, the random seed, the empty state,
// and the plausibility pass.
// The scene kinds are registered with designated initializers naming only
// the functions a test needs; GCC 12 warns about the others.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/stift.h"
#include "platform/abortpoll.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/goldentrace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{

// The position in the list is the link: alleeintragen() pairs entry i with Szenenobjekt(i). The
// assertion below compares only the lengths, so two swapped names would still compile and label
// the marks of the wrong kind.
const char* const kNamen[] = {
    "Blattrahmen",      "Klemmbrett",       "Mincad",         "Kopfcad",           "Messlatte1",
    "Messlatte2",       "Schichtpolygone",  "Messwerte",      "Inclino",           "Penetro",
    "Rammsondierungen", "Tabellen",         "Bohrprofile",    "Drucksondierungen", "Pegel",
    "Bodkonlegende",    "Allgemeinlegende", "Homogenlegende", "Lrslegende",        "Cptlegende",
    "Rflegende",        "Bodenindex",       "Textlegende"};
static_assert(std::size(kNamen) == size_t(Szenenobjekt::Anzahl));

/// Every routine of every row writes a mark into the trace (and a short
/// stroke, so the current plot space shows in the golden).
class Szene : public ::testing::Test
{
  protected:
    // The explicit values come after the start value calls so that they have the last word. The
    // sheet is 297 high with margins 25 on the left and 8 elsewhere; the world rectangle test
    // derives its numbers from these.
    void SetUp() override
    {
        kernelstartwerte();
        // The kernel gets a pointer to a member of the fixture, so TearDown() has to set it back
        // to nullptr before the fixture goes.
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        szenenregisterleeren();
        einstellungsstartwerte();
        keindokument = false;
        plotgeraet = int(OutputDevice::TextTrace);
        bezugsblatthoehe = blatthoehe = 297.0;
        blattfaktor = 1.0;
        blattrandlinks = 25.0;
        blattrandrechts = blattrandoben = blattrandunten = 8.0;
        rechterrand = 38.7;
        unterebildrand = 0;
        massstabx = 100.0;
        massstaby = 50.0;
        laengeneinheit = 0;
        mincadzuerst = NEIN;
        messlattenvorschichtpolygonen = NEIN;
        // A value below 1 stands for no stored seed, so the paints of the other tests leave the
        // random generator alone.
        zufallsgenerator = -1;
        hintergrundfarbeein = NEIN;
        alleeintragen();
    }
    void TearDown() override
    {
        // The registered functions capture the fixture, so the register is emptied before the
        // trace device is withdrawn and the object ends.
        szenenregisterleeren();
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        plotgeraet = 0;
        ausgabegeraet = 0;
        keindokument = true;
    }

    // The prefix lets marken() tell these lines from the drawing commands in the same trace.
    void mark(const QString& text) { trace.append(QStringLiteral("mark ") + text); }

    void alleeintragen()
    {
        for (int i = 0; i < int(Szenenobjekt::Anzahl); ++i) {
            // The name is captured by value below because the functions run long after this pass
            // of the loop has ended.
            const QString n = QLatin1String(kNamen[i]);
            Szenenfunktionen f;
            f.vorbereiten = [this, n](const Szenenkontext&) { mark(n + QStringLiteral(" vorbereiten")); };
            f.zeichnen = [this, n](const Szenenkontext&) {
                mark(n);
                // The stroke runs from one corner of the current world window to the opposite one,
                // so a kind drawn in a wrong plot space changes the golden trace even if its mark
                // is in the right place.
                positn(xweltmin, yweltmin);
                join(xweltmax, yweltmax);
                return true;
            };
            f.pruefen = [this, n](bool m) {
                mark(n + (m ? QStringLiteral(" pruefen meldungen") : QStringLiteral(" pruefen")));
            };
            const auto art = Szenenobjekt(i);
            // These three kinds are drawn record by record: two records each, whose number goes
            // into the mark, so that a test can see at which record a paint stopped.
            if (art == Szenenobjekt::Rammsondierungen || art == Szenenobjekt::Bohrprofile ||
                art == Szenenobjekt::Pegel) {
                f.anzahl = [] { return 2; };
                f.zeichnennr = [this, n](const Szenenkontext&, int nr) {
                    mark(n + QStringLiteral(" %1").arg(nr));
                    return true;
                };
            }
            if (art == Szenenobjekt::Mincad || art == Szenenobjekt::Kopfcad) {
                // The member is read at each call, so a test can switch the split between two
                // paints without registering the kinds again.
                f.geteilt = [this] { return geteilt; };
                f.zeichnenzuerst = [this, n](const Szenenkontext&) {
                    mark(n + QStringLiteral(" zuerst"));
                    return true;
                };
                f.zeichnenzuletzt = [this, n](const Szenenkontext&) {
                    mark(n + QStringLiteral(" zuletzt"));
                    return true;
                };
            }
            if (art == Szenenobjekt::Schichtpolygone)
                f.nachzeichnen = [this](const Szenenkontext&) {
                    mark(QStringLiteral("Schichtpolygone nachzeichnen"));
                };
            szenenobjekteintragen(art, f);
        }
    }

    /// The marks of the last paint, without their "mark " prefix.
    QStringList marken() const
    {
        // Only whole trace lines that begin with "mark " count, in paint order; mid(5) cuts off
        // exactly those five characters.
        QStringList m;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("mark ")))
                m << z.mid(5);
        return m;
    }

    TextTraceDevice trace;
    bool geteilt = false;
};

TEST_F(Szene, GoldenPaintOrder)
{
    // SetUp() turns the background off; here it is on, so the golden trace covers a paint with it.
    hintergrundfarbeein = JA;
    ASSERT_TRUE(allesplotten(QString(), true));
    expectgoldentrace(QStringLiteral("app"), QStringLiteral("szene_reihenfolge"), trace.text());
}

/// Positions of marks in the order list, for order checks.
int pos(const QStringList& m, const char* name) { return int(m.indexOf(QLatin1String(name))); }

TEST_F(Szene, SwitchesDecideWhatCoversWhat)
{
    struct Fall {
        int mincadzuerst;
        int latten;
        bool geteilt;
    };
    // The first four cases are every combination of the two switches without the split. The last
    // two set the split with both switches on and both off, enough to show that it outranks
    // mincadzuerst.
    for (const Fall f : {Fall{JA, JA, false}, Fall{JA, NEIN, false}, Fall{NEIN, JA, false},
                         Fall{NEIN, NEIN, false}, Fall{JA, JA, true}, Fall{NEIN, NEIN, true}}) {
        SCOPED_TRACE(testing::Message() << f.mincadzuerst << " " << f.latten << " " << f.geteilt);
        // Without this the marks of the previous case would stay in front, and indexOf() would
        // find those.
        trace.clear();
        mincadzuerst = f.mincadzuerst;
        messlattenvorschichtpolygonen = f.latten;
        geteilt = f.geteilt;
        ASSERT_TRUE(allesplotten(QString(), true));
        const QStringList m = marken();
        // Rods behind the polygons with 6, in front with 5.
        if (f.latten == JA) {
            // Provided rod 1 is drawn before rod 2, checking the first rod here and the second one
            // below places both on the same side of the polygons.
            EXPECT_GT(pos(m, "Messlatte1"), pos(m, "Schichtpolygone"));
        } else {
            EXPECT_LT(pos(m, "Messlatte2"), pos(m, "Schichtpolygone"));
        }
        // pos() gives -1 for a missing mark, which would pass as "before". The count proves that
        // the rod is drawn, and not at both places.
        EXPECT_EQ(m.count(QStringLiteral("Messlatte1")), 1);
        if (f.geteilt) {
            EXPECT_EQ(m.indexOf(QStringLiteral("Mincad")), -1) << "never whole with the split";
            // The split expects the same order whatever mincadzuerst says: the first parts lie
            // under the polygons, the last parts over the text legend, and Mincad comes before
            // Kopfcad in both.
            EXPECT_LT(pos(m, "Mincad zuerst"), pos(m, "Kopfcad zuerst"));
            EXPECT_LT(pos(m, "Kopfcad zuerst"), pos(m, "Schichtpolygone"));
            EXPECT_GT(pos(m, "Mincad zuletzt"), pos(m, "Textlegende"));
            EXPECT_EQ(m.last(), QStringLiteral("Kopfcad zuletzt"));
        } else if (f.mincadzuerst == JA) {
            EXPECT_LT(pos(m, "Mincad"), pos(m, "Schichtpolygone")) << "under every object";
            EXPECT_EQ(m.last(), QStringLiteral("Kopfcad"));
        } else {
            EXPECT_GT(pos(m, "Mincad"), pos(m, "Textlegende"));
            // Neighbouring marks: Mincad, directly after it Klemmbrett, and Kopfcad as the last
            // mark of the paint.
            EXPECT_EQ(pos(m, "Mincad") + 1, pos(m, "Klemmbrett")) << "over all but selection and title block";
            EXPECT_EQ(m.last(), QStringLiteral("Kopfcad"));
        }
    }
}

TEST_F(Szene, AFailingKindEndsThePicture)
{
    // Takes the registered functions, exchanges one and registers the kind again, so its other
    // functions stay as alleeintragen() made them.
    Szenenfunktionen p = szenenfunktionen(Szenenobjekt::Bohrprofile);
    p.zeichnennr = [this](const Szenenkontext&, int nr) {
        mark(QStringLiteral("Bohrprofile %1").arg(nr));
        // Profile 1 of 2 fails. Had the paint gone on, "Bohrprofile 2" would be the later mark.
        return nr != 1;
    };
    szenenobjekteintragen(Szenenobjekt::Bohrprofile, p);
    EXPECT_FALSE(allesplotten(QString(), true));
    const QStringList m = marken();
    EXPECT_EQ(m.last(), QStringLiteral("Bohrprofile 1")) << "nothing after the failing profile";
    EXPECT_EQ(m.indexOf(QStringLiteral("Kopfcad")), -1);

    trace.clear();
    // The failing profile is still registered, but the polygons come earlier in the paint, so
    // their failure ends it first. The last mark also shows that nachzeichnen is not run after a
    // failed zeichnen.
    Szenenfunktionen s = szenenfunktionen(Szenenobjekt::Schichtpolygone);
    s.zeichnen = [this](const Szenenkontext&) {
        mark(QStringLiteral("Schichtpolygone"));
        return false;
    };
    szenenobjekteintragen(Szenenobjekt::Schichtpolygone, s);
    EXPECT_FALSE(allesplotten(QString(), true));
    EXPECT_EQ(marken().last(), QStringLiteral("Schichtpolygone"));
}

TEST_F(Szene, OnlyAStoredSeedResetsTheRandomGenerator)
{
    std::vector<int> gesetzt;
    szenendienste.zufallsgeneratorsetzen = [&](int s) { gesetzt.push_back(s); };
    // Five paints give three calls: -1 and 0 set nothing, while 1, 7 and 40 are passed on
    // unchanged.
    for (int z : {-1, 0, 1, 7, 40}) {
        zufallsgenerator = z;
        allesplotten(QString(), true);
    }
    EXPECT_EQ(gesetzt, (std::vector<int>{1, 7, 40}));
}

TEST_F(Szene, TheWorldRectangleReachesTheOutputs)
{
    traum4 papier, welt;
    double hoehe = 0;
    int aufrufe = 0;
    szenendienste.dxfresetwerte = [&] { ++aufrufe; };
    szenendienste.dxfuebergebewerte = [&](const traum4& p, const traum4& w, double h, double, double) {
        // The counter is 1 only if the reset ran exactly once before the values arrive.
        EXPECT_EQ(aufrufe, 1) << "reset before the values";
        papier = p;
        welt = w;
        hoehe = h;
    };
    allesplotten(QString(), true);
    EXPECT_DOUBLE_EQ(welt.x2, 38.7);
    // The height left between the margins is 297 - 16 = 281 mm, which at a scale of 1:50 is 14.05
    // in the world.
    EXPECT_DOUBLE_EQ(welt.y2, 50.0 * (1 - 16.0 / 297) * 297 / 1000);
    EXPECT_DOUBLE_EQ(papier.x1, 25.0 / 297);
    // Paper positions are fractions of the sheet height: 38.7 at 1:100 is 387 mm, plus the left
    // margin of 25 gives 412 / 297, about 1.387.
    EXPECT_DOUBLE_EQ(papier.x2, 38.7 * 10 / 297 + 25.0 / 297);
    EXPECT_DOUBLE_EQ(hoehe, 297.0);
    EXPECT_DOUBLE_EQ(relblattbreite, papier.x2) << "left at the right end of the drawing area";
}

TEST_F(Szene, AWorldExportLeavesOutFrameAndLegends)
{
    szenendienste.mincadweltexport = [] { return true; };
    allesplotten(QString(), true);
    const QStringList m = marken();
    // indexOf() compares whole entries, so "Bodkonlegende vorbereiten" does not count as a drawn
    // "Bodkonlegende".
    EXPECT_EQ(m.indexOf(QStringLiteral("Blattrahmen")), -1);
    EXPECT_EQ(m.indexOf(QStringLiteral("Bodkonlegende")), -1);
    EXPECT_EQ(m.indexOf(QStringLiteral("Textlegende")), -1);
    EXPECT_GE(m.indexOf(QStringLiteral("Bodkonlegende vorbereiten")), 0) << "the mapping is still given";
}

TEST_F(Szene, TheEmptyStateDrawsTheStartPictureOnly)
{
    keindokument = true;
    ASSERT_TRUE(allesplotten(QString(), true));
    // Every registered routine writes a mark, so an empty list means that not even a vorbereiten
    // was called.
    EXPECT_TRUE(marken().isEmpty());
    // Two rectangles of four sides each give the eight lines.
    EXPECT_GE(trace.lines().filter(QStringLiteral("line ")).size(), 8) << "two framed rectangles";
}

TEST_F(Szene, PlausibilityPassChecksInOrderAndClampsScales)
{
    // Both scales lie below 1, one of them negative, and both are expected to come back as 1.
    massstabx = 0.5;
    massstaby = -3;
    profilepruefen(false);
    // All kinds have a pruefen function here, yet just three are called, in this order. Called
    // with false, none of them adds "meldungen" to its mark.
    EXPECT_EQ(marken(),
              (QStringList{QStringLiteral("Drucksondierungen pruefen"), QStringLiteral("Pegel pruefen"),
                           QStringLiteral("Bohrprofile pruefen")}));
    EXPECT_EQ(massstabx, 1.0);
    EXPECT_EQ(massstaby, 1.0);

    // Messages only with meldungen; the width messages have their own button.
    pruefmeldung(false, QStringLiteral("still|"), true);
    QStringList knoepfe;
    // Each box appends its buttons to the same list, so the size of 2 further down stands for one
    // button per box.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Fehler"));
        knoepfe << r.buttons;
        return 1;
    });
    pruefmeldung(true, QStringLiteral("Bohrprofile B1 ist zu breit !|"), true);
    platform::queueResponder([&](platform::ModalRequest& r) {
        knoepfe << r.buttons;
        return 1;
    });
    pruefmeldung(true, QStringLiteral("keine Schicht definiert bei B1|"), false);
    ASSERT_EQ(knoepfe.size(), 2);
    EXPECT_EQ(knoepfe[0].trimmed(), QStringLiteral("weiter"));
    // A responder left over would mean that one of the two messages opened no box.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

/// The shell paints the sheet outside the paint event into the back buffer.
class Schale : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder has to be set before the program starts, so that the start works with an
        // empty test folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        // Emptied after the start, so that only the kinds a test registers itself are drawn.
        szenenregisterleeren();
        befehlohnedokument(101);
    }
    void TearDown() override
    {
        // The functions refer to local variables of the finished test, so they must be gone before
        // the program is taken down.
        szenenregisterleeren();
        dokumentwirdgelesen = false;
        platform::clearResponders();
        programmabbauen();
    }
};

TEST_F(Schale, APaintDuringAReadDrawsNothingAndTheNextInvalidationPaints)
{
    int gemalt = 0;
    szenenobjekteintragen(Szenenobjekt::Tabellen, {.zeichnen = [&](const Szenenkontext& k) {
                              EXPECT_EQ(k.geraet, 0);
                              EXPECT_NE(ausgabedc, nullptr);
                              ++gemalt;
                              return true;
                          }});
    // Works off the paint still pending from SetUp(); the count starts at zero after it.
    hclientfenster->paintPending();
    gemalt = 0;
    dokumentwirdgelesen = true;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_EQ(gemalt, 0);
    dokumentwirdgelesen = false;
    // The paint refused during the read is used up and does not come back by itself, so the window
    // has to be invalidated again.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_EQ(gemalt, 1);

    dateidialogaktiv = true;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    dateidialogaktiv = false;
    // The count is not reset in between; staying at 1 means that this paint added nothing.
    EXPECT_EQ(gemalt, 1) << "no paint while a file dialog is open";

    ausgabegeraet = int(OutputDevice::Printer);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    ausgabegeraet = 0;
    EXPECT_EQ(gemalt, 1) << "no paint while output goes to another device";
}

TEST_F(Schale, ARightClickDuringTheProbingsEndsThePicture)
{
    QStringList gemalt;
    // The routine returns true for every record, so it is the scene paint itself that looks for
    // the click between two records and stops.
    szenenobjekteintragen(Szenenobjekt::Rammsondierungen,
                          {.anzahl = [] { return 3; },
                           .zeichnennr =
                               [&](const Szenenkontext&, int nr) {
                                   gemalt << QStringLiteral("Rammsondierung %1").arg(nr);
                                   // A record that takes as long as the poll's interval.
                                   if (nr == 2) {
                                       platform::postMousePress(*hclientfenster, platform::MouseButton::Right,
                                                                10, 10);
                                       // A look at the queue is due only after the interval has
                                       // passed. Without the wait the click could go unseen until
                                       // after record 3.
                                       std::this_thread::sleep_for(kAbbruchabfrageabstand);
                                   }
                                   return true;
                               }});
    szenenobjekteintragen(Szenenobjekt::Kopfcad, {.zeichnen = [&](const Szenenkontext&) {
                              gemalt << QStringLiteral("Kopfcad");
                              return true;
                          }});
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_EQ(gemalt, (QStringList{QStringLiteral("Rammsondierung 1"), QStringLiteral("Rammsondierung 2")}));
}

TEST_F(Schale, ALongPaintLooksForTheAbortClickSeldomAndARightClickStillEndsIt)
{
    // The log drawing asks for the abort click hundreds of thousands of times
    // in a paint, and every ask used to pass through the whole event loop.
    // Now the queue is looked at most once in kAbbruchabfrageabstand: here a
    // paint of 600 records, each drawn for about 50 microseconds with 100
    // asks, looks about every 100 records, and a right click queued while
    // record 150 is drawn still ends it soon after.
    constexpr int kSaetze = 600;
    // The loop below asks 99 times; the scene paint's own look after each record makes up the
    // hundred.
    constexpr int kFragen = 100;
    int gemalt = 0;
    bool kopf = false;
    // A queued call that queues itself again counts the passes through the
    // event loop.
    int durchlaeufe = 0;
    // The queued calls are addressed to this object, so the one still waiting at the end is
    // dropped with it and cannot touch the local variables later.
    QObject zaehler;
    std::function<void()> nochmal = [&] {
        ++durchlaeufe;
        QMetaObject::invokeMethod(&zaehler, nochmal, Qt::QueuedConnection);
    };
    // Like a log: the record asks between its parts and ends on a click.
    szenenobjekteintragen(Szenenobjekt::Bohrprofile,
                          {.anzahl = [] { return kSaetze; },
                           .zeichnennr =
                               [&](const Szenenkontext&, int nr) {
                                   ++gemalt;
                                   if (nr == 150)
                                       platform::postMousePress(*hclientfenster, platform::MouseButton::Right,
                                                                10, 10);
                                   const auto ende =
                                       std::chrono::steady_clock::now() + std::chrono::microseconds(50);
                                   for (int i = 1; i < kFragen; ++i)
                                       if (pruefeabbruchrechtsklick())
                                           return false;
                                   // Waits actively, because a sleep this short can last much
                                   // longer than asked and would distort the number of looks per
                                   // record.
                                   while (std::chrono::steady_clock::now() < ende) {
                                   }
                                   return true;
                               }});
    szenenobjekteintragen(Szenenobjekt::Kopfcad, {.zeichnen = [&](const Szenenkontext&) {
                              kopf = true;
                              return true;
                          }});
    // Starts the chain before the paint; from then on one call is always waiting in the queue.
    QMetaObject::invokeMethod(&zaehler, nochmal, Qt::QueuedConnection);
    hclientfenster->invalidate();
    const auto beginn = std::chrono::steady_clock::now();
    hclientfenster->paintPending();
    const auto dauer = std::chrono::steady_clock::now() - beginn;
    // The click is queued only in record 150, so an earlier end would have another cause.
    EXPECT_GE(gemalt, 150);
    EXPECT_LT(gemalt, kSaetze) << "the right click did not end the paint";
    EXPECT_FALSE(kopf);
    // The division gives whole intervals, and two more looks are allowed for the beginning and the
    // end: a paint lasting 2.5 intervals may look 4 times.
    EXPECT_LE(durchlaeufe, dauer / kAbbruchabfrageabstand + 2)
        << "the paint looked at the queue " << durchlaeufe << " times in "
        << std::chrono::duration_cast<std::chrono::milliseconds>(dauer).count() << " ms";
}

} // namespace
