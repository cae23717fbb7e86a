// The drawing editors' clipboard as the user reaches it: the tool window's
// cut, copy and paste buttons and their keys, the block on the system
// clipboard, the paste offset, fitting, text sizes, and the font mapping
// when pasting from the sheet's drawing into the title block.
#include "cad/kopfeditor.h"
#include "cad/klemmform.h"
#include "cad/zwischenablage.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <QThread>

using namespace editorprogramm;

namespace
{

class Zwischenablage : public BearbeitenTest
{
  protected:
    void TearDown() override
    {
        for (qint32 s : belegt)
            gibzeichensatzfrei(s);
        BearbeitenTest::TearDown();
    }
    /// The lines of the block on the clipboard.
    static QStringList block()
    {
        const auto b = platform::clipboardBlock();
        EXPECT_TRUE(b.has_value());
        return b ? klemmbrettzeilen(platform::fromCp1252(b->left(b->indexOf('\0')))) : QStringList();
    }
    /// Font slots a test used; freed afterwards.
    std::vector<qint32> belegt;
};

} // namespace

TEST_F(Zwischenablage, CopyPastesOverTheOriginalOrOffsetByTheSetting)
{
    linie(10, 10, 30, 20);
    text(50, 50, QStringLiteral("Bohrung"));
    auswaehlen({0, 1});
    EXPECT_FALSE(freigegeben(106));
    knopf(105);
    EXPECT_TRUE(mincadklemmbrett.checkklemmbrett());
    EXPECT_TRUE(freigegeben(106));

    const struct {
        qint32 einstellung;
        double dx, dy;
        int schritte; // undo steps of one paste
    } faelle[] = {{6, 0, 0, 1}, {5, 2, -1, 2}};
    for (const auto& f : faelle) {
        mincad->einfuegenundverschieben = f.einstellung;
        const qint32 vorher = mincad->CObjektliste.count(), schritte = mincad->CUndoliste.count();
        knopf(106);
        ASSERT_EQ(mincad->CObjektliste.count(), vorher + 2) << f.einstellung;
        const tobjekt_mincad& l = objekt(vorher);
        const tobjekt_mincad& t = objekt(vorher + 1);
        EXPECT_DOUBLE_EQ(l.linie->x1, 10 + f.dx);
        EXPECT_DOUBLE_EQ(l.linie->y2, 20 + f.dy);
        EXPECT_EQ(t.texte->s_s_t, QStringLiteral("Bohrung"));
        EXPECT_DOUBLE_EQ(t.texte->x1, 50 + f.dx);
        // The pasted objects are the selection, in the select tool.
        EXPECT_EQ(mincad->artcad, MCtartcad::MCbewegen_);
        EXPECT_TRUE(mincad->es_ist_was_selektiert);
        EXPECT_EQ(l.janein, 1);
        EXPECT_EQ(objekt(0).janein, 0);
        EXPECT_EQ(mincad->CUndoliste.count(), schritte + f.schritte);
        // Undo takes the paste back (with the offset: first the move).
        for (int k = 0; k < f.schritte; ++k)
            knopf(108);
        EXPECT_TRUE(l.geloescht && t.geloescht) << f.einstellung;
        EXPECT_DOUBLE_EQ(l.linie->x1, 10);
    }

    // Other text on the clipboard: the paste button goes grey, paste does nothing.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("MC-Klemmbrett 07")));
    mincadklemmbrett.aendereitems();
    EXPECT_FALSE(freigegeben(106));
    const qint32 anzahl = mincad->CObjektliste.count();
    EXPECT_FALSE(mincad->klemmbrettladen());
    EXPECT_EQ(mincad->CObjektliste.count(), anzahl);
}

TEST_F(Zwischenablage, TheBlockHoldsHeaderFontsFrameObjectsAndAClosingZero)
{
    // Nothing selected: the block without objects, and false.
    knopf(101);
    EXPECT_FALSE(mincad->klemmbrettspeichern(false));
    QStringList leer = block();
    ASSERT_GE(leer.size(), 7);
    EXPECT_EQ(leer.first(), QStringLiteral("MC-Klemmbrett 07"));
    EXPECT_EQ(leer.last().trimmed(), QStringLiteral("0"));
    qint32 geladene = 0;
    for (qint32 s = 0; s < kZeichensatzAnzahl; ++s)
        geladene += zeichensatz(s) && zeichensatz(s)->charsetgeladen;
    EXPECT_EQ(leer[1].trimmed().toInt(), geladene);

    // The buffer read back from the clipboard holds the lines written.
    linie(1, 2, 3, 4);
    auswaehlen({0});
    EXPECT_TRUE(mincad->klemmbrettspeichern(false));
    const QStringList geschrieben = mincadklemmbrett.zeichenketten;
    tMincadKlemmbrett gelesen;
    ASSERT_TRUE(gelesen.lesen());
    EXPECT_EQ(gelesen.zeichenketten, geschrieben);
    EXPECT_EQ(block(), geschrieben);
    tklemmbrett form;
    mywriteklemm(objekt(0), form);
    EXPECT_EQ(geschrieben.size(), leer.size() + form.zeichenketten.size());

    // Every cut of the block pastes nothing or whole objects, never junk.
    for (qsizetype n = 0; n < geschrieben.size(); ++n) {
        tklemmbrett ck;
        ck.zeichenketten = geschrieben.mid(0, n);
        ASSERT_TRUE(ck.schreiben(false));
        const qint32 vorher = mincad->CObjektliste.count();
        mincad->klemmbrettladen();
        for (qint32 i = vorher; i < mincad->CObjektliste.count(); ++i)
            EXPECT_DOUBLE_EQ(objekt(i).linie->x2, 3) << n;
    }
}

TEST_F(Zwischenablage, CutAndItsKeysDeleteInOneStep)
{
    linie(0, 0, 5, 5);
    linie(10, 0, 15, 5);
    auswaehlen({0, 1});
    knopf(104);
    EXPECT_TRUE(objekt(0).geloescht && objekt(1).geloescht);
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_FALSE(freigegeben(104));
    knopf(108);
    EXPECT_FALSE(objekt(0).geloescht || objekt(1).geloescht);

    // A clipboard that refuses the block: the message, and nothing is cut.
    auswaehlen({0, 1});
    platform::setClipboardWritesFailForTests(true);
    antwort::meldung(nullptr, 1);
    knopf(104);
    platform::setClipboardWritesFailForTests(false);
    EXPECT_FALSE(objekt(0).geloescht || objekt(1).geloescht);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);

    // Ctrl+Insert copies, Shift+Insert pastes, Shift+Delete and Ctrl+Delete
    // and Ctrl+X cut, Ctrl+C copies, Ctrl+V pastes.
    struct Fall {
        int modifikator, taste;
        qint32 neu;      // objects added
        bool geloescht;  // the selection is cut
    };
    const Fall faelle[] = {{platform::VK_CONTROL, platform::VK_INSERT, 0, false},
                           {platform::VK_LSHIFT, platform::VK_INSERT, 1, false},
                           {platform::VK_LSHIFT, platform::VK_DELETE, 0, true},
                           {platform::VK_CONTROL, platform::VK_DELETE, 0, true},
                           {platform::VK_CONTROL, 'X', 0, true},
                           {platform::VK_CONTROL, 'C', 0, false},
                           {platform::VK_CONTROL, 'V', 1, false}};
    for (const Fall& f : faelle) {
        auswaehlen({0});
        const qint32 vorher = mincad->CObjektliste.count();
        {
            const Taste halten(f.modifikator);
            EXPECT_TRUE(mincad->tastedrueck(f.taste)) << f.modifikator << " " << f.taste;
        }
        EXPECT_EQ(mincad->CObjektliste.count(), vorher + f.neu) << f.taste;
        EXPECT_EQ(objekt(0).geloescht, f.geloescht) << f.taste;
        if (f.geloescht)
            knopf(108);
    }
}

TEST_F(Zwischenablage, AWideSelectionIsFittedOnlyWhenTheUserWants)
{
    linie(0, 10, 190, 20);
    auswaehlen({0});
    knopf(105);
    rahmen(*mincad, 100, 50);
    // "nein": the size stays, the line is pushed into the frame.
    QString frage;
    antwort::meldung(&frage, 2);
    knopf(106);
    EXPECT_EQ(frage, zeilen(QStringLiteral("Einzufügende Objekte passen nicht in den aktuellen Rahmen!|Objekte einpassen ?|")));
    const tobjekt_mincad& nein = objekt(1);
    EXPECT_NEAR(nein.linie->x1, -90, 1e-9);
    EXPECT_NEAR(nein.linie->x2, 100, 1e-9);
    EXPECT_NEAR(nein.linie->y1, 10, 1e-9);
    // "ja": scaled to the frame's width and pushed into it, into its lower
    // left corner; the height, which fits, is kept.
    antwort::meldung(nullptr, 1);
    knopf(106);
    const tobjekt_mincad& ja = objekt(2);
    EXPECT_NEAR(ja.linie->x1, 0, 1e-9);
    EXPECT_NEAR(ja.linie->x2, 100, 1e-9);
    EXPECT_NEAR(ja.linie->y1, 0, 1e-9);
    EXPECT_NEAR(ja.linie->y2, 10, 1e-9);
}

TEST_F(Zwischenablage, TextSizesFollowTheRatioOfTheFrameHeights)
{
    text(10, 10, QStringLiteral("klein"));
    text(10, 30, QStringLiteral("gross"));
    objekt(0).texte->gross = 10;
    objekt(1).texte->gross = 20;
    auswaehlen({0, 1});
    knopf(105);
    // Copied from a frame twice as high as the one pasted into.
    rahmen(*mincad, 200, 50);
    knopf(106);
    EXPECT_FLOAT_EQ(objekt(2).texte->gross, 20);
    EXPECT_FLOAT_EQ(objekt(3).texte->gross, 33);
    // Without the setting the sizes stay.
    mincad->buchstabenzoomen = false;
    knopf(106);
    EXPECT_FLOAT_EQ(objekt(4).texte->gross, 10);
}

TEST_F(Zwischenablage, PasteIntoTheTitleBlockMapsTheFonts)
{
    // Two Windows fonts in slots 7 and 9, each used by a text of the sheet's
    // drawing, and a text in the standard stroke font.
    setzezeichensatzschrift(7, QStringLiteral("Schrift A"));
    setzezeichensatzschrift(9, QStringLiteral("Schrift B"));
    belegt = {3, 7, 9};
    ASSERT_TRUE(zeichensatz(7)->charsetgeladen && zeichensatz(9)->charsetgeladen);
    text(10, 10, QStringLiteral("Schrift A"), 7);
    text(10, 20, QStringLiteral("B"), 9);
    text(10, 30, QStringLiteral("Standard"), 1);
    auswaehlen({0, 1, 2});
    knopf(105);

    // Font A now lives in slot 3, font B nowhere.
    gibzeichensatzfrei(7);
    gibzeichensatzfrei(9);
    setzezeichensatzschrift(3, QStringLiteral("Schrift A"));
    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    rahmen(*kopfcad, 200, 100);
    EXPECT_TRUE(freigegeben(106, *kopfcad));
    knopf(106, *kopfcad);
    ASSERT_EQ(kopfcad->CObjektliste.count(), 3);
    EXPECT_EQ(objekt(0, *kopfcad).texte->chsetnr, 3);
    // Font B is installed in the first free slot from 2 on.
    const qint32 courier = objekt(1, *kopfcad).texte->chsetnr;
    belegt.push_back(courier);
    ASSERT_GE(courier, 2);
    EXPECT_EQ(zeichensatz(courier)->charname, QStringLiteral("Schrift B"));
    EXPECT_EQ(zeichensatz(courier)->artset, 1);
    EXPECT_EQ(objekt(2, *kopfcad).texte->chsetnr, 1);
    EXPECT_EQ(mincadklemmbrett.anzneuzuladenezeichensaetze, 1);
}

TEST_F(Zwischenablage, AStrokeFontThatIsNowhereEndsThePasteWithAMessage)
{
    // A block naming a stroke font file that does not exist.
    tMincadKlemmbrett ck;
    ck.plusstr(QStringLiteral("MC-Klemmbrett 07"));
    ck.plusint(1);
    ck.plusint(12);
    ck.plusstr(QStringLiteral("GIBTSNICHT.STZ"));
    ck.plusint(0);
    for (double v : {0.0, 0.0, 200.0, 100.0})
        ck.plusdoub(v);
    text(0, 0, QStringLiteral("Vorlage"), 12);
    mywriteklemm(objekt(0), ck);
    ck.plusint(0);
    ASSERT_TRUE(ck.schreiben(false));
    QString meldung;
    antwort::meldung(&meldung, 1);
    EXPECT_FALSE(mincad->klemmbrettladen());
    EXPECT_EQ(meldung, zeilen(QStringLiteral("Zeichensatz|GIBTSNICHT.STZ|nicht gefunden!|")));
    EXPECT_EQ(mincad->CObjektliste.count(), 1);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
}

// Run twice by tests/scripts/mincad_klemmbrett_xvfb.sh under one X display:
// the first program copies a line and a text with the copy button and
// serves the clipboard; the second pastes them with the paste button.
TEST_F(Zwischenablage, ZweiProgramme)
{
    const QString rolle = qEnvironmentVariable("QUOR_MINCAD_ROLLE");
    const QString ordner = qEnvironmentVariable("QUOR_MINCAD_ORDNER");
    if (rolle.isEmpty())
        GTEST_SKIP() << "only run by the two-program script";
    if (rolle == QStringLiteral("kopieren")) {
        linie(10, 10, 30, 20);
        text(50, 50, QStringLiteral("Zwei Programme"));
        auswaehlen({0, 1});
        knopf(105);
        QFile bereit(ordner + QStringLiteral("/bereit"));
        ASSERT_TRUE(bereit.open(QIODevice::WriteOnly));
        bereit.close();
        for (int i = 0; i < 600 && !QFile::exists(ordner + QStringLiteral("/fertig")); ++i) {
            platform::processEvents();
            QThread::msleep(50);
        }
        EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/fertig")));
        return;
    }
    EXPECT_TRUE(freigegeben(106));
    knopf(106);
    ASSERT_EQ(mincad->CObjektliste.count(), 2);
    EXPECT_DOUBLE_EQ(objekt(0).linie->x1, 10);
    EXPECT_DOUBLE_EQ(objekt(0).linie->y2, 20);
    EXPECT_EQ(objekt(1).texte->s_s_t, QStringLiteral("Zwei Programme"));
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
}
