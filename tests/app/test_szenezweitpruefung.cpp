// The plausibility pass with its messages on, as the user reads them: the
// exact lines of each repair box, its button, the order of the boxes, the
// cases that stay silent; and what the paint shows: the background colour
// under everything, a stored random seed giving the same sheet again, the
// text background switch.
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "platform/modal.h"
#include "profiles/profildaten.h"
#include "tests/support/programmtest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// One box of the plausibility pass: its title, its lines and its button as
/// given (blanks and all).
struct Box {
    QString titel;
    QStringList zeilen;
    QStringList knoepfe;
};

/// The demo document open; its own data settled by one silent pass.
class SzeneZweitMeldung : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        programmabbauen();
        programmstarten({kDemo});
        ASSERT_FALSE(keindokument);
        ASSERT_GE(anzbohrprofile, 2) << "the demo document holds several profiles";
        profilepruefen(false);
        u = 0.25 * holemassstabx() / 1000.0;
        grenze = QString::number(320 * u, 'f', 3).rightJustified(5);
    }

    /// Profile nr as a plain log "BP 9": two layers 1.0 and 2.0 deep, each
    /// 1.0 wide, a readable height, no backfill and no casing shown.
    rks& grundprofil(int nr = 1, const QString& name = QStringLiteral("BP 9"))
    {
        rks& p = *bohrprofile[nr];
        EXPECT_TRUE(reserviereschichten(p, 3));
        if (!p.verfuell)
            p.verfuell = std::make_unique<tverfuellausbau>();
        if (!p.ausbau)
            p.ausbau = std::make_unique<tverfuellausbau>();
        p.bez = name;
        p.bohrung_brunnen = 0;
        p.bohrbreite = 1.0f;
        p.schct = 2;
        p.lage(1).tiefe = 1.0f;
        p.lage(1).sdm = 1.0f;
        p.lage(2).tiefe = 2.0f;
        p.lage(2).sdm = 1.0f;
        p.hoehetext = QStringLiteral("100.00");
        p.myhoehe = 100.0f;
        p.verfuelldarstellen = NEIN;
        p.anzverfuell = 0;
        p.verfuellbreite = 0.5f;
        p.ausbaudarstellen = NEIN;
        p.anzausbau = 0;
        p.ausbaubreite = 0.3f;
        p.okausbau = 0.0f;
        return p;
    }

    /// Runs the pass with its messages; every box shown, answered with its
    /// button.
    static std::vector<Box> pruefenmitmeldungen()
    {
        std::vector<Box> boxen;
        for (int i = 0; i < 30; ++i)
            platform::queueResponder([&boxen](platform::ModalRequest& r) {
                boxen.push_back(
                    {r.title, r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts),
                     r.buttons});
                return 1;
            });
        profilepruefen(true);
        platform::clearResponders();
        return boxen;
    }

    static std::string alle(const std::vector<Box>& boxen)
    {
        std::string s;
        for (const Box& b : boxen)
            s += "{" + b.titel.toStdString() + ": " + b.zeilen.join(u'|').toStdString() + " [" +
                 b.knoepfe.join(u'/').toStdString() + "]} ";
        return s;
    }

    double u = 0;   ///< world length of 0.25 mm on the paper
    QString grenze; ///< the width limit as the messages write it
};

/// The two buttons: the width messages have one blank before "weiter", the
/// others two.
const QString kBreitenknopf = QStringLiteral(" weiter ");
const QString kKnopf = QStringLiteral("  weiter ");

/// The blanks of a button's caption (the box may move them around it).
qsizetype blanks(const QString& s)
{
    return s.count(u' ');
}

} // namespace

// Each repair with its box: the lines the user reads, the button, and the
// repaired value; one box per repair.
TEST_F(SzeneZweitMeldung, EachRepairShowsItsOwnLinesAndButton)
{
    struct Fall {
        const char* name;
        std::function<void(rks&)> verderben;
        QStringList zeilen; ///< empty: no box at all
        bool breite;
        std::function<void(const rks&)> pruefen;
    };
    const double e = u;
    const QString g = grenze;
    const std::vector<Fall> faelle = {
        {"logzubreit",
         [e](rks& p) {
             p.bohrbreite = float(330 * e);
             p.lage(1).sdm = float(330 * e);
             p.lage(2).sdm = float(100 * e);
         },
         {QStringLiteral("Bohrprofil BP 9 ist zu breit !"), QStringLiteral("Maximale Breite = ") + g},
         true,
         [e](const rks& p) {
             EXPECT_NEAR(p.lage(1).sdm, 316.8 * e, 1e-4);
             EXPECT_NEAR(p.lage(2).sdm, 100 * e, 1e-4);
         }},
        {"logbreitegenaugrenze",
         [e](rks& p) {
             p.bohrbreite = float(320 * e);
             p.lage(1).sdm = float(320 * e);
         },
         {},
         false,
         [e](const rks& p) { EXPECT_NEAR(p.lage(1).sdm, 320 * e, 1e-4); }},
        {"profildicke",
         [](rks& p) {
             p.bohrbreite = 0.0f;
             p.lage(1).sdm = 0.0f;
             p.lage(2).sdm = 1.0f;
         },
         {QStringLiteral("Profildicke <= 0 bei BP 9")},
         false,
         [e](const rks& p) {
             EXPECT_NEAR(p.lage(1).sdm, 32 * e, 1e-5);
             EXPECT_FLOAT_EQ(p.lage(2).sdm, 1.0f) << "a layer with a width keeps it";
         }},
        {"keineschicht", [](rks& p) { p.schct = 0; }, {QStringLiteral("keine Schicht definiert bei BP 9")}, false,
         [](const rks& p) {
             ASSERT_EQ(p.schct, 1);
             EXPECT_NEAR(p.lage(1).tiefe, 0.01, 1e-6);
         }},
        {"letztetiefenull", [](rks& p) { p.lage(2).tiefe = 0.0f; },
         // The last depth becomes 0.01 and then lies above layer 1: the
         // order message follows.
         {QStringLiteral("keine Schicht definiert bei BP 9"), QStringLiteral("Schichttiefe der Schicht 1 und 2"),
          QStringLiteral("nicht aufsteigend bzw. gleich !"), QStringLiteral("Aufgetreten bei Bohrprofil"),
          QStringLiteral("BP 9")},
         false,
         [](const rks& p) {
             EXPECT_NEAR(p.lage(1).tiefe, 0.01, 1e-6);
             EXPECT_FLOAT_EQ(p.lage(2).tiefe, 1.0f);
         }},
        {"dreiabsteigend",
         [](rks& p) {
             p.schct = 3;
             p.lage(1).tiefe = 3.0f;
             p.lage(2).tiefe = 2.0f;
             p.lage(3).tiefe = 1.0f;
             p.lage(3).sdm = 1.0f;
         },
         // Sorted at the first pair found: the rest is in order then.
         {QStringLiteral("Schichttiefe der Schicht 1 und 2"), QStringLiteral("nicht aufsteigend bzw. gleich !"),
          QStringLiteral("Aufgetreten bei Bohrprofil"), QStringLiteral("BP 9")},
         false,
         [](const rks& p) {
             ASSERT_EQ(p.schct, 3);
             EXPECT_FLOAT_EQ(p.lage(1).tiefe, 1.0f);
             EXPECT_FLOAT_EQ(p.lage(2).tiefe, 2.0f);
             EXPECT_FLOAT_EQ(p.lage(3).tiefe, 3.0f);
         }},
        {"zweiteunddrittegleich",
         [](rks& p) {
             p.schct = 3;
             p.lage(2).tiefe = 3.0f;
             p.lage(3).tiefe = 3.0f;
             p.lage(3).sdm = 1.0f;
         },
         {QStringLiteral("Schichttiefe der Schicht 2 und 3"), QStringLiteral("nicht aufsteigend bzw. gleich !"),
          QStringLiteral("Aufgetreten bei Bohrprofil"), QStringLiteral("BP 9")},
         false,
         [](const rks& p) { EXPECT_EQ(p.schct, 3) << "equal depths are kept, not merged"; }},
        {"hoehe", [](rks& p) { p.hoehetext = QStringLiteral("abc"); },
         {QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil"), QStringLiteral("BP 9")}, false,
         [](const rks& p) {
             EXPECT_EQ(p.hoehetext, QStringLiteral("0.00"));
             EXPECT_EQ(p.myhoehe, 0.0f);
         }},
        {"verfuellungnull",
         [](rks& p) {
             p.verfuelldarstellen = JA;
             p.anzverfuell = 1;
             (*p.verfuell)[1].tiefe = 2.0f;
             p.verfuellbreite = 0.0f;
         },
         {QStringLiteral("Verfüllungsbreite <= 0 bei BP 9")}, false,
         [](const rks& p) { EXPECT_NEAR(p.verfuellbreite, 0.01, 1e-6); }},
        {"verfuellungzubreit",
         [e](rks& p) {
             p.verfuelldarstellen = JA;
             p.anzverfuell = 1;
             (*p.verfuell)[1].tiefe = 2.0f;
             p.verfuellbreite = float(400 * e);
         },
         {QStringLiteral("Verfüllungsbreite Brunnen BP 9 ist zu groß !"), QStringLiteral("Maximale Breite = ") + g},
         true, [e](const rks& p) { EXPECT_NEAR(p.verfuellbreite, 288 * e, 1e-4); }},
        {"ausbaunull",
         [](rks& p) {
             p.ausbaudarstellen = JA;
             p.anzausbau = 1;
             (*p.ausbau)[1].tiefe = 3.0f;
             p.ausbaubreite = 0.0f;
         },
         {QStringLiteral("Ausbaubreite <= 0 bei BP 9")}, false,
         [](const rks& p) { EXPECT_NEAR(p.ausbaubreite, 0.01, 1e-6); }},
        {"okausbaugleicherstertiefe",
         [](rks& p) {
             p.ausbaudarstellen = JA;
             p.anzausbau = 1;
             (*p.ausbau)[1].tiefe = 3.0f;
             p.okausbau = 3.0f;
         },
         {QStringLiteral("Schichttiefe (Ausbau) < OK Ausbau bei"), QStringLiteral("BP 9")}, false,
         [](const rks& p) { EXPECT_NEAR(p.okausbau, 2.99, 1e-5); }},
        {"ausbauzubreit",
         [e](rks& p) {
             p.ausbaudarstellen = JA;
             p.anzausbau = 1;
             (*p.ausbau)[1].tiefe = 3.0f;
             p.ausbaubreite = float(500 * e);
         },
         {QStringLiteral("Ausbaubreite Bohrprofil BP 9 ist zu groß !"), QStringLiteral("Maximale Breite = ") + g},
         true, [e](const rks& p) { EXPECT_NEAR(p.ausbaubreite, 288 * e, 1e-4); }},
        // Backfill and casing not shown, or shown without entries: their
        // widths are not looked at.
        {"verfuellungversteckt",
         [](rks& p) {
             p.verfuelldarstellen = NEIN;
             p.anzverfuell = 1;
             (*p.verfuell)[1].tiefe = 2.0f;
             p.verfuellbreite = 0.0f;
         },
         {}, false, [](const rks& p) { EXPECT_EQ(p.verfuellbreite, 0.0f); }},
        {"verfuellungohneschicht",
         [](rks& p) {
             p.verfuelldarstellen = JA;
             p.anzverfuell = 0;
             p.verfuellbreite = 0.0f;
         },
         {}, false, [](const rks& p) { EXPECT_EQ(p.verfuellbreite, 0.0f); }},
        {"ausbauversteckt",
         [](rks& p) {
             p.ausbaudarstellen = NEIN;
             p.anzausbau = 1;
             (*p.ausbau)[1].tiefe = 3.0f;
             p.okausbau = 5.0f;
             p.ausbaubreite = 0.0f;
         },
         {}, false,
         [](const rks& p) {
             EXPECT_EQ(p.ausbaubreite, 0.0f);
             EXPECT_EQ(p.okausbau, 5.0f);
         }},
        {"ausbauohneschicht",
         [](rks& p) {
             p.ausbaudarstellen = JA;
             p.anzausbau = 0;
             p.okausbau = 5.0f;
             p.ausbaubreite = -1.0f;
         },
         {}, false, [](const rks& p) { EXPECT_EQ(p.ausbaubreite, -1.0f); }},
    };

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rks& p = grundprofil();
        f.verderben(p);
        const std::vector<Box> boxen = pruefenmitmeldungen();
        if (f.zeilen.isEmpty()) {
            EXPECT_TRUE(boxen.empty()) << alle(boxen);
        } else {
            // Several boxes only where one repair leads to another.
            QStringList zeilen;
            for (const Box& b : boxen) {
                EXPECT_EQ(b.titel, QStringLiteral("Fehler"));
                ASSERT_EQ(b.knoepfe.size(), 1) << alle(boxen);
                EXPECT_EQ(b.knoepfe[0].trimmed(), QStringLiteral("weiter"));
                EXPECT_EQ(b.knoepfe[0].count(u' '), blanks(f.breite ? kBreitenknopf : kKnopf)) << alle(boxen);
                zeilen << b.zeilen;
            }
            EXPECT_EQ(zeilen, f.zeilen) << alle(boxen);
        }
        f.pruefen(p);
        // Repaired, the profile has nothing more to report (a log's own
        // width is not repaired, only its layers, and equal depths stay
        // equal: these are left out here).
        const std::string n = f.name;
        if (!f.zeilen.isEmpty() && n != "logzubreit" && n != "profildicke" && n != "zweiteunddrittegleich") {
            const std::vector<Box> nochmal = pruefenmitmeldungen();
            EXPECT_TRUE(nochmal.empty()) << alle(nochmal);
        }
    }
}

// A well takes its width from its widest layer and its backfill width from
// its widest backfill layer; a log hands its backfill width to every
// backfill layer. Neither is reported.
TEST_F(SzeneZweitMeldung, WellAndLogWidthsFollowTheirLayersSilently)
{
    rks& p = grundprofil();
    p.bohrung_brunnen = 1;
    p.lage(1).sdm = 0.6f;
    p.lage(2).sdm = 1.4f;
    p.bohrbreite = 5.0f;
    p.verfuelldarstellen = JA;
    p.anzverfuell = 2;
    (*p.verfuell)[1].tiefe = 1.0f;
    (*p.verfuell)[1].vdm = 0.5f;
    (*p.verfuell)[2].tiefe = 2.0f;
    (*p.verfuell)[2].vdm = 1.2f;
    p.verfuellbreite = 3.0f;
    std::vector<Box> boxen = pruefenmitmeldungen();
    EXPECT_TRUE(boxen.empty()) << alle(boxen);
    EXPECT_FLOAT_EQ(p.bohrbreite, 1.4f);
    EXPECT_FLOAT_EQ(p.verfuellbreite, 1.2f);
    EXPECT_FLOAT_EQ((*p.verfuell)[1].vdm, 0.5f) << "a well keeps each layer's own width";

    p.bohrung_brunnen = 0;
    p.verfuellbreite = 0.7f;
    boxen = pruefenmitmeldungen();
    EXPECT_TRUE(boxen.empty()) << alle(boxen);
    EXPECT_FLOAT_EQ((*p.verfuell)[1].vdm, 0.7f);
    EXPECT_FLOAT_EQ((*p.verfuell)[2].vdm, 0.7f);
    EXPECT_FLOAT_EQ(p.verfuellbreite, 0.7f);
}

// A profile with everything wrong reports in a fixed order, and the next
// profile follows only after it.
TEST_F(SzeneZweitMeldung, SeveralRepairsAreReportedInOrderProfileByProfile)
{
    rks& a = grundprofil(1, QStringLiteral("A 1"));
    a.bohrbreite = 0.0f;
    a.lage(1).sdm = 0.0f;
    a.lage(1).tiefe = 2.0f;
    a.lage(2).tiefe = 2.0f;
    a.verfuelldarstellen = JA;
    a.anzverfuell = 1;
    (*a.verfuell)[1].tiefe = 2.0f;
    a.verfuellbreite = 0.0f;
    a.ausbaudarstellen = JA;
    a.anzausbau = 1;
    (*a.ausbau)[1].tiefe = 3.0f;
    a.okausbau = 3.5f;
    a.ausbaubreite = 0.0f;
    a.hoehetext = QStringLiteral("x");
    rks& b = grundprofil(2, QStringLiteral("B 2"));
    b.hoehetext = QStringLiteral("hoch");

    const std::vector<Box> boxen = pruefenmitmeldungen();
    QStringList erste;
    for (const Box& box : boxen)
        erste << (box.zeilen.isEmpty() ? QString() : box.zeilen[0]);
    EXPECT_EQ(erste, (QStringList{QStringLiteral("Profildicke <= 0 bei A 1"),
                                  QStringLiteral("Verfüllungsbreite <= 0 bei A 1"),
                                  QStringLiteral("Ausbaubreite <= 0 bei A 1"),
                                  QStringLiteral("Schichttiefe (Ausbau) < OK Ausbau bei"),
                                  QStringLiteral("Schichttiefe der Schicht 1 und 2"),
                                  QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil"),
                                  QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil")}))
        << alle(boxen);
    if (boxen.size() == 7) {
        EXPECT_EQ(boxen[5].zeilen.value(1), QStringLiteral("A 1"));
        EXPECT_EQ(boxen[6].zeilen.value(1), QStringLiteral("B 2"));
    }
    EXPECT_EQ(b.hoehetext, QStringLiteral("0.00"));
    EXPECT_TRUE(datengesichert) << "the pass does not mark the document unsaved";
}

namespace
{

/// The program with the demo document, painting into a text trace.
class SzeneZweitBild : public ProgrammTest
{
  protected:
    void TearDown() override
    {
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        ProgrammTest::TearDown();
    }

    void demo()
    {
        programmabbauen();
        programmstarten({kDemo});
        ASSERT_FALSE(keindokument);
    }

    /// The lines of one paint of the sheet.
    static QStringList malen()
    {
        TextTraceDevice trace;
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        EXPECT_TRUE(allesplotten(QString(), true));
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        return trace.lines();
    }
};

} // namespace

// The background colour fills the drawing area before any object is drawn;
// switched off, that colour is not filled at all.
TEST_F(SzeneZweitBild, TheBackgroundColourLiesUnderEveryObject)
{
    demo();
    hintergrundfarbe = rcolor_ext{12, 34, 56};
    const QString fuellung = QStringLiteral("fill 12 34 56 ");

    hintergrundfarbeein = JA;
    const QStringList an = malen();
    int erstefuellung = -1, ersterhintergrund = -1, erstertext = -1;
    for (int i = 0; i < an.size(); ++i) {
        if (erstefuellung < 0 && an[i].startsWith(QStringLiteral("fill ")))
            erstefuellung = i;
        if (ersterhintergrund < 0 && an[i].startsWith(fuellung))
            ersterhintergrund = i;
        if (erstertext < 0 && an[i].startsWith(QStringLiteral("text ")))
            erstertext = i;
    }
    ASSERT_GE(ersterhintergrund, 0) << "no fill in the background colour";
    EXPECT_EQ(ersterhintergrund, erstefuellung) << "something was filled under the background";
    EXPECT_LT(ersterhintergrund, erstertext) << "a text lies under the background";

    hintergrundfarbeein = NEIN;
    EXPECT_TRUE(malen().filter(fuellung).isEmpty());
}

// A stored seed gives the same sheet on every paint, also after a paint
// with another seed; "immer neu" (0) scatters the signatures anew each time.
TEST_F(SzeneZweitBild, AStoredSeedGivesTheSameSheetAgain)
{
    demo();
    // The first paint after opening sets the legends' areas up (its trace
    // holds one clip rectangle more); the sheets are compared after it.
    malen();
    zufallsgenerator = 0;
    EXPECT_FALSE(malen() == malen()) << "immer neu gave the same signatures twice";
    zufallsgenerator = 7;
    const QStringList erst = malen();
    zufallsgenerator = 8;
    malen();
    zufallsgenerator = 7;
    const QStringList wieder = malen();
    ASSERT_FALSE(erst.isEmpty());
    EXPECT_TRUE(erst == wieder) << "the sheet changed between two paints with seed 7";
}

// Texts clear their background when the user asks for it or when a layer
// polygon lies on the sheet; otherwise not.
TEST_F(SzeneZweitBild, TextsClearTheirBackgroundWithTheSwitchOrWithLayerPolygons)
{
    demo();
    const auto vorher = szenendienste.schichtpolygonevorhanden;
    struct Fall {
        int schalter;
        bool polygone;
        int erwartet;
    };
    for (const Fall f : {Fall{NEIN, false, NEIN}, Fall{JA, false, JA}, Fall{NEIN, true, JA}, Fall{JA, true, JA}}) {
        SCOPED_TRACE(testing::Message() << f.schalter << " " << f.polygone);
        textuntergrundloeschen = f.schalter;
        szenendienste.schichtpolygonevorhanden = [f] { return f.polygone; };
        texthintergrundloeschen = f.erwartet == JA ? NEIN : JA;
        malen();
        EXPECT_EQ(texthintergrundloeschen, f.erwartet);
    }
    szenendienste.schichtpolygonevorhanden = vorher;
}
