// Homogeneous zones, the paths a user takes less often: a zone file loaded
// in the definition dialog and taken with OK (undo, saved document), the
// file dialogs of "Laden" and "Speichern" cancelled, odd counts in a zone
// block or zone file, the legend's line read field by field, and a
// document whose zone block holds fewer sets than its layers use.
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

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

using platform::TemplateDialog;


bool dateischreiben(const QString& name, const QByteArray& text)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(text) == text.size();
}

/// Every GUID of the definitions, in order.
QStringList zonenguids()
{
    QStringList r;
    for (int f = 1; f <= homogenber->anzahl_homo; ++f) {
        r << homogenber->homogen[size_t(f)].guid;
        for (int k = 1; k <= homogenber->homogen[size_t(f)].anzahl; ++k)
            r << homogenber->homogen[size_t(f)].guid_besch.value(k);
    }
    return r;
}

/// The definitions hang together: no negative count, as many sets as the
/// count says (within the fifteen a layer holds), one remembered class per
/// set, class lists as long as each set's count.
void zusammenhaengend(const thomogenber& h)
{
    ASSERT_GE(h.anzahl_homo, 0);
    EXPECT_LE(h.anzahl_homo, kHomogensaetzeMax);
    ASSERT_GE(h.homogen.size(), size_t(h.anzahl_homo + 1));
    EXPECT_GE(h.comboid.size(), size_t(h.anzahl_homo + 1));
    for (int f = 1; f <= h.anzahl_homo; ++f) {
        const r_homogen& s = h.homogen[size_t(f)];
        EXPECT_GE(s.anzahl, 0) << "set " << f;
        EXPECT_GE(s.beschreibung.size(), qsizetype(std::max(s.anzahl, 0) + 1)) << "set " << f;
        EXPECT_GE(s.guid_besch.size(), qsizetype(std::max(s.anzahl, 0) + 1)) << "set " << f;
    }
}

class HomogenZweit : public Homogenfall
{
  protected:
    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(105);
        QFile f(ordner + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void laden(const QString& name)
    {
        datengesichert = true;
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(102);
    }
    /// The texts the legend writes when the whole sheet is painted.
    QStringList legendegemalt(const char* schritt)
    {
        Wache wache(60);
        wache.schritt(QString::fromLatin1(schritt));
        TextTraceDevice trace;
        trace.setObjectMarks(true);
        setwindowsschriften(true);
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        const bool gezeichnet = allesplotten(QString(), true);
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        setwindowsschriften(false);
        EXPECT_TRUE(gezeichnet) << schritt;
        const QString marke = QStringLiteral("object %1 0").arg(int(Szenenobjekt::Homogenlegende));
        QStringList r;
        bool drin = false;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("object ")))
                drin = z == marke;
            else if (drin && z.startsWith(QStringLiteral("text "))) {
                const int a = int(z.indexOf(u'"'));
                r << z.mid(a + 1, z.size() - a - 2);
            }
        }
        return r;
    }
    /// A zone file of two sets, other than the built-in ones.
    QString zweisaetze()
    {
        const QString datei = ordner + QStringLiteral("zwei.vrd_homo");
        EXPECT_TRUE(dateischreiben(datei, "Kennung Homogenbereich\r\n2\r\n"
                                          "5\r\nTiefbau\r\n{11111111-2222-3333-4444-000000000001}\r\nT\r\n2\r\n"
                                          "locker\r\n{11111111-2222-3333-4444-000000000002}\r\n"
                                          "fest\r\n{11111111-2222-3333-4444-000000000003}\r\n"
                                          "6\r\nSpezial\r\n{11111111-2222-3333-4444-000000000004}\r\nS\r\n1\r\n"
                                          "eins\r\n{11111111-2222-3333-4444-000000000005}\r\n"));
        return datei;
    }
};

} // namespace

// A zone file loaded in the definition dialog and taken with OK: the file's
// sets replace the definitions, the classes of the layers are cleared and
// the document is marked changed; the whole step is one undo, which brings
// the old definitions and the layers' classes back, and redo repeats it.
// The document saved afterwards reads back with the file's sets and no class.
TEST_F(HomogenZweit, LoadedZoneFileTakenWithOkIsOneUndoStepAndIsSaved)
{
    bohrloch(1, 1, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    bohrprofile[1]->lage(2).homoklassennr[4] = 2;
    const QString datei = zweisaetze();
    const QStringList altguids = zonenguids();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog&) {
        EXPECT_NE(ctl(QStringLiteral("Tiefbau")), 0) << "the file's sets shown";
    });
    befehlausfuehren(702);
    ASSERT_EQ(homogenber->anzahl_homo, 2);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Tiefbau"));
    EXPECT_EQ(homogenber->homogen[1].guid, QStringLiteral("{11111111-2222-3333-4444-000000000001}"))
        << "the set count changed: no GUID is renewed";
    EXPECT_EQ(homogenber->homogen[1].guid_besch.value(2), QStringLiteral("{11111111-2222-3333-4444-000000000003}"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[4], 0);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    const QString block = homogenber->save();

    befehlausfuehren(201);
    EXPECT_EQ(homogenber->anzahl_homo, 5) << "undo brings the old definitions";
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(zonenguids(), altguids);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3) << "undo brings the cleared classes back";
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[4], 2);
    befehlausfuehren(202);
    EXPECT_EQ(homogenber->save(), block);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);

    ASSERT_FALSE(speichern(QStringLiteral("neu.kzq")).isEmpty());
    homogenber->null();
    bohrprofile[1]->lage(1).homoklassennr[1] = 7;
    laden(QStringLiteral("neu.kzq"));
    EXPECT_EQ(homogenber->save(), block);
    ASSERT_TRUE(bohrprofile[1]);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[4], 0);
}

// "Laden" and "Speichern" with their file dialogs cancelled: the definition
// dialog shows again each time, no file is written, the layers keep their
// classes and the definitions stay; OK without a change keeps the document
// saved. "Abbruch" after a cancelled load leaves no undo step either.
TEST_F(HomogenZweit, CancelledFileDialogsInTheDefinitionDialog)
{
    bohrloch(1, 1, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    const QString block = homogenber->save();
    const QString vorname = homogenber->homoname;
    datengesichert = true;

    Protokoll p;
    antworten(&p, QStringLiteral("Laden"));
    antwort::dateiwaehlen(QString());
    antworten(&p, QStringLiteral("Speichern"));
    antwort::dateiwaehlen(QString());
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(702);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    for (const Gezeigt& g : p)
        EXPECT_EQ(g.titel, QStringLiteral("\"Homogenbereiche\"")) << g.alles();
    EXPECT_EQ(homogenber->save(), block);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3) << "no file loaded: no class cleared";
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(homogenber->homoname, vorname) << "a cancelled file dialog keeps the name";
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty()) << "nothing written";

    // A real edit before: four clicked points give BK 1's upper layer class 5.
    zuordnungstarten();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.selectItem(100 + ctl(QStringLiteral("verwenden")) + 1, 4); // "5) Erd 5"
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    ASSERT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 5);
    const int undos = rueckgaengig->anzahlundo();
    antworten(nullptr, QStringLiteral("Laden"));
    antwort::dateiwaehlen(QString());
    antworten(nullptr, QStringLiteral("Abbruch"));
    befehlausfuehren(702);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos) << "the cancelled dialog leaves no step and takes none";
    EXPECT_EQ(homogenber->save(), block);
    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3) << "undo still takes the assignment back";
}

// Counts that make no sense in a document's zone block or a zone file
// (negative sets or classes, more classes than the dialog allows) leave
// definitions that hang together, and the dialogs, the assignment and the
// legend work on them afterwards.
TEST_F(HomogenZweit, OddCountsInBlocksAndZoneFiles)
{
    bohrloch(1, 1, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 2;
    struct Fall {
        const char* name;
        bool datei;
        QByteArray text;
    } faelle[] = {
        {"block: negative set count", false, "1 \t-2\t5\tA\tB\t1\tx\t"},
        {"block: negative class count", false, "1 \t1\t5\tA\tB\t-5\tx\ty\t"},
        {"block: twenty classes", false,
         "1 \t1\t5\tA\tB\t20\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t17\t18\t19\t20\t"},
        {"file: negative set count", true, "Kennung Homogenbereich\r\n-3\r\n"},
        {"file: negative class count", true,
         "Kennung Homogenbereich\r\n1\r\n5\r\nA\r\n{G}\r\nB\r\n-4\r\nx\r\n{H}\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        homogenber->null();
        if (f.datei) {
            const QString name = ordner + QStringLiteral("odd.vrd_homo");
            ASSERT_TRUE(dateischreiben(name, f.text));
            homogenber->dateilesen(name, false);
        } else {
            homogenber->load(QString::fromLatin1(f.text));
        }
        zusammenhaengend(*homogenber);
        // The block written now reads back the same.
        const QString block = homogenber->save();
        homogenber->load(QStringLiteral("1 \t") + block);
        EXPECT_EQ(homogenber->save(), block);

        // The definition dialog opens and cancels; the legend paints.
        antworten(nullptr, QStringLiteral("Abbruch"));
        befehlausfuehren(702);
        EXPECT_EQ(homogenber->save(), block);
        homogenlegende->nurvorhandene_nehmen = 6;
        legendegemalt(f.name);
        homogenlegende->nurvorhandene_nehmen = 5;
        legendegemalt(f.name);
    }
}

// The legend's line is read field by field: a field that is no number keeps
// its default, the heading is taken as it stands (also empty), fields
// missing at the end keep their defaults (the colours off, whatever they
// were before), and the line written again has reals with "." and fixed
// decimals.
TEST_F(HomogenZweit, LegendLineReadFieldByField)
{
    struct Fall {
        const char* name;
        QString zeile;
        QString gespeichert;
    } faelle[] = {
        {"no numbers", QStringLiteral("0\tabc\tx\tx\ty\tz\tKopf\tq\tr\t"),
         QStringLiteral("20.000\t5\t100.0000\t50.0000\t10\tKopf\t5\t6\t")},
        {"empty heading", QStringLiteral("0\t25\t6\t12.5\t7\t3\t\t6\t5\t"),
         QStringLiteral("25.000\t6\t12.5000\t7.0000\t3\t\t6\t5\t")},
        {"cut after the heading", QStringLiteral("0\t30\t6\t1\t2\t4\tK\t"),
         QStringLiteral("30.000\t6\t1.0000\t2.0000\t4\tK\t5\t6\t")},
        {"decimals beyond the written ones", QStringLiteral("3\t17.25\t5\t1.23456\t-4\t12\tH\t6\t6\t"),
         QStringLiteral("17.250\t5\t1.2346\t-4.0000\t12\tH\t6\t6\t")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        homogenlegende->mitfarben = 5;
        homogenlegende->ueberschrift = QStringLiteral("vorher");
        homogenlegende->load(f.zeile);
        EXPECT_EQ(homogenlegende->save(), f.gespeichert);
    }

    // Through a saved document: a heading loaded empty stays empty.
    bohrloch(1, 1, {2, 6});
    homogenlegende->load(QStringLiteral("0\t25\t5\t12.5\t7\t3\t\t6\t5\t"));
    ASSERT_FALSE(speichern(QStringLiteral("leer.kzq")).isEmpty());
    homogenlegende->null();
    laden(QStringLiteral("leer.kzq"));
    EXPECT_EQ(homogenlegende->save(), QStringLiteral("25.000\t5\t12.5000\t7.0000\t3\t\t6\t5\t"));
}

// A line count below two that came with a document (the dialog never lets
// one through): the legend still paints every line and ends.
TEST_F(HomogenZweit, LegendWithTooFewLinesPerColumnFromADocument)
{
    bohrloch(1, 1, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 2;
    bohrprofile[1]->lage(2).homoklassennr[1] = 5;
    const QStringList erwartet{QStringLiteral("\\\"Homogenbereiche\\\""), QStringLiteral("E Erdarbeiten"),
                               QStringLiteral(" E2) Erd 2"), QStringLiteral(" E5) Erd 5")};
    for (const char* zahl : {"0", "1", "-3"}) {
        SCOPED_TRACE(zahl);
        homogenlegende->load(QStringLiteral("0\t20\t5\t100\t50\t%1\t\"Homogenbereiche\"\t5\t6\t")
                                 .arg(QString::fromLatin1(zahl)));
        EXPECT_EQ(legendegemalt(zahl), erwartet);
    }
}

// A document whose zone block holds two sets while a layer still holds a
// class of set 4: the legend lists only what the two sets describe; the
// group dialog shows the sets in use among the two; a quadrilateral with
// only set 1 ticked clears every other entry of the layers taken, also
// set 4's, which no set describes any more.
TEST_F(HomogenZweit, DocumentWithFewerSetsThanTheLayersUse)
{
    bohrloch(1, 1, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 1;
    bohrprofile[1]->lage(1).homoklassennr[4] = 3;
    bohrprofile[1]->lage(2).homoklassennr[4] = 6;
    homogenber->load(QStringLiteral("1 \t2\t5\tTiefbau\tT\t2\tlocker\tfest\t5\tSpezial\tS\t1\teins\t"));
    ASSERT_EQ(homogenber->anzahl_homo, 2);
    ASSERT_FALSE(speichern(QStringLiteral("zwei.kzq")).isEmpty());
    homogenber->null();
    laden(QStringLiteral("zwei.kzq"));
    ASSERT_EQ(homogenber->anzahl_homo, 2);
    ASSERT_TRUE(bohrprofile[1]);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[4], 6);

    EXPECT_EQ(legendegemalt("used classes"),
              (QStringList{QStringLiteral("\\\"Homogenbereiche\\\""), QStringLiteral("T Tiefbau"),
                           QStringLiteral(" T1) locker")}));
    homogenlegende->nurvorhandene_nehmen = 6;
    EXPECT_EQ(legendegemalt("all classes"),
              (QStringList{QStringLiteral("\\\"Homogenbereiche\\\""), QStringLiteral("T Tiefbau"),
                           QStringLiteral(" - locker"), QStringLiteral(" - fest"), QStringLiteral("S Spezial"),
                           QStringLiteral(" - eins")}));

    // Layer 1's reference point is (2, 9), layer 2's (2, 6).
    zuordnungstarten();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        const int verwenden = buildersteuerungohneblanks(QStringLiteral("verwenden"));
        ASSERT_NE(verwenden, 0);
        EXPECT_EQ(ctl(QStringLiteral("verwenden"), 3), 0) << "two columns, no more";
        d.click(100 + ctl(QStringLiteral("verwenden"), 2)); // set 2 off
        d.selectItem(100 + verwenden + 1, 1);                                       // "2) fest"
    });
    viereck(1.5, 5, 2.5, 10);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Tiefbau")));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Spezial")));
    for (int j = 1; j <= 2; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(bohrprofile[1]->lage(j).homoklassennr[1], 2);
        for (int f = 2; f <= kHomogenklassenMax; ++f)
            EXPECT_EQ(bohrprofile[1]->lage(j).homoklassennr[f], 0) << "set " << f;
    }
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
}

// A quadrilateral over a borehole without layers between two others: the
// layers of the others are taken as usual, and the legend lists their class.
TEST_F(HomogenZweit, ABoreholeWithoutLayersInsideTheQuadrilateral)
{
    bohrloch(1, 1, {2});
    rks& leer = bohrloch(2, 3, {});
    bohrloch(3, 5, {2});
    EXPECT_EQ(leer.schct, 0);
    zuordnungstarten();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.selectItem(100 + ctl(QStringLiteral("verwenden")) + 1, 5); // "6) Erd 6"
    });
    viereck(0, 0, 10, 11);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 6);
    EXPECT_EQ(bohrprofile[3]->lage(1).homoklassennr[1], 6);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(legendegemalt("after the assignment"),
              (QStringList{QStringLiteral("\\\"Homogenbereiche\\\""), QStringLiteral("E Erdarbeiten"),
                           QStringLiteral(" E6) Erd 6")}));
}
