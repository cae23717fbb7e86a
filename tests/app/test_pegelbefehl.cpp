// Multi-level gauges as the user reaches them after the program's start-up:
// command 307 in the dispatcher and the context menu, undo of an edit, the
// gauge section of the document file written, read and written identical,
// and a file with more gauges than the table holds.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "tests/profiles/pegel_testhilfe.h"

#include <gtest/gtest.h>

namespace
{

// Every test gets a fresh config folder, a started program and a new document, so gauge counts and
// undo steps left by one test can't reach the next.
class Pegelbefehl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before programmstarten so that start-up already works with the test folder.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
    }
    void TearDown() override
    {
        // Counted before clearResponders empties the queue; a responder left over means an
        // expected dialog never opened.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
};

/// The record of a gauge as the document writes it.
QByteArray satz(const tpegel& g)
{
    Speicherziel z;
    g.save(z);
    return z.daten();
}

/// The first line where two files differ, empty when they are identical.
QString ersteabweichung(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> za = a.split('\n'), zb = b.split('\n');
    // Runs to the longer file's line count and reads a missing line as empty, so surplus text in
    // either file is reported with its line number, counted from 1.
    for (qsizetype i = 0; i < std::max(za.size(), zb.size()); ++i) {
        const QByteArray x = i < za.size() ? za[i] : QByteArray(), y = i < zb.size() ? zb[i] : QByteArray();
        if (x != y)
            return QStringLiteral("line %1: %2 | %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(x), QString::fromLatin1(y));
    }
    return {};
}

} // namespace

TEST_F(Pegelbefehl, StartUpAttachesTheGauges)
{
    EXPECT_EQ(anzpegelobjekte, kPegelMax);
    EXPECT_TRUE(szenenfunktionen(Szenenobjekt::Pegel).zeichnennr);
    EXPECT_TRUE(szenenfunktionen(Szenenobjekt::Pegel).pruefen);
    EXPECT_TRUE(pegeldienste.undospeichern && pegeldienste.geaendert && pegeldienste.neuzeichnen &&
                pegeldienste.statustext);
    bool imkontextmenue = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            imkontextmenue = imkontextmenue || id == 307;
    EXPECT_TRUE(imkontextmenue);
}

TEST_F(Pegelbefehl, DispatcherCreatesAGaugeAndUndoTakesItBack)
{
    // Choice: "neuer"; gauge menu: "fertig"; choice: "zur Menüleiste".
    for (int knopf : {3, 11, 1})
        platform::queueResponder([knopf](platform::ModalRequest& r) {
            // A control's id is 100 plus its button number, so the three dialogs receive 103, 111
            // and 101 in queue order. The responders must be queued before the command, which runs
            // its dialogs modally.
            static_cast<platform::TemplateDialog*>(r.object)->click(100 + knopf);
            return 0;
        });
    // Set to true first, so that false afterwards proves the command marked the document as
    // changed.
    datengesichert = true;
    befehlausfuehren(307);
    EXPECT_EQ(anzmehrfachpegel, 1);
    EXPECT_FALSE(datengesichert);
    befehlausfuehren(201);
    EXPECT_EQ(anzmehrfachpegel, 0) << "undo restores the document before the edit";
}

TEST_F(Pegelbefehl, GaugeSectionWritesReadsAndWritesIdentical)
{
    // The gauge objects exist since start-up; raising the count is enough to put places 1 and 2 in
    // use.
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("GWM 1"));
    pegeltest::fuellen(*mehrfachpegel[2], 9.0f, QStringLiteral("GWM 2"));
    mehrfachpegel[2]->ausbauwerte[3].darstellen = 5;
    const QByteArray erst = dokumentbytes();
    // Pins the section's layout: the count on its own line, then the records directly one after
    // another.
    ASSERT_TRUE(erst.contains("\r\n2\r\n" + satz(*mehrfachpegel[1]) + satz(*mehrfachpegel[2])));
    // Clears the gauges in memory, so what is compared below must come from the bytes read.
    pegelzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("p.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    EXPECT_EQ(anzmehrfachpegel, 2);
    EXPECT_EQ(ersteabweichung(dokumentbytes(), erst), QString());
}

TEST_F(Pegelbefehl, SurplusGaugesAreDroppedAndTheLastObjectKeepsItsOwn)
{
    // Twenty gauges written, then the section rewritten with twenty-five.
    anzmehrfachpegel = kPegelMax;
    QByteArray zwanzig, fuenfundzwanzig;
    // Gauges 21 to 25 have no place in the table; this one object is refilled for each of them.
    tpegel weg(99);
    for (int i = 1; i <= 25; ++i) {
        tpegel& g = i <= kPegelMax ? *mehrfachpegel[size_t(i)] : weg;
        pegeltest::fuellen(g, float(i), QStringLiteral("G%1").arg(i));
        (i <= kPegelMax ? zwanzig : fuenfundzwanzig) += satz(g);
    }
    // Up to here it holds just the records of 21 to 25; the first twenty go in front.
    fuenfundzwanzig = zwanzig + fuenfundzwanzig;
    QByteArray datei = dokumentbytes();
    const QByteArray alt = "\r\n20\r\n" + zwanzig;
    // Needed because replace changes nothing, without any error, when the pattern is absent.
    ASSERT_TRUE(datei.contains(alt));
    datei.replace(alt, "\r\n25\r\n" + fuenfundzwanzig);
    pegelzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(datei, QStringLiteral("p.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    // Five surplus gauges give one message, not five.
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].text,
              QStringLiteral("Mehrfachpegel können nicht vollständig geladen werden !|"));
    EXPECT_TRUE(e.gekuerzt);
    EXPECT_EQ(anzmehrfachpegel, kPegelMax);
    // Had the surplus records been read into the last place, the name here would be G25.
    EXPECT_EQ(mehrfachpegel[kPegelMax]->bez, QStringLiteral("G20")) << "gauge 20 keeps its own data";
    EXPECT_EQ(mehrfachpegel[kPegelMax]->nummerdespegels, kPegelMax);
}
