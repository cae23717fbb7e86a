// Layer polygons as the user reaches them after the program's start-up:
// commands 601 to 608 in the dispatcher and the context menu, digitising
// through the client's input routing, undo of a stored polygon, and the
// polygon block of the document written, read and written identical.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/eingabewerkzeug.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sheet/schichtpolygone.h"
#include "tests/sheet/klicke.h"

#include <gtest/gtest.h>

namespace
{

// Every test works on the same globals: the layer polygons, the saved flag, the client window and
// the queue of dialog answers. An answer is queued with klicke before the command it belongs to,
// because the command does not return until its box is closed.
class Schichtpolygonbefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
    }
    void TearDown() override
    {
        // An answer left over means that a box a test counted on never came. EXPECT lets the
        // clean-up below run even then, so the next test does not inherit the answer.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
};

} // namespace

TEST_F(Schichtpolygonbefehle, StartUpAttachesCommandsSceneAndBlock)
{
    ASSERT_NE(schichtpolygone, nullptr);
    EXPECT_TRUE(szenenfunktionen(Szenenobjekt::Schichtpolygone).zeichnen);
    EXPECT_TRUE(eingabewerkzeug().linksunten);
    // 605 is not among the ids looked for.
    for (int id : {601, 602, 603, 604, 606, 607, 608}) {
        bool imkontextmenue = false;
        // The flag keeps a hit from an earlier group, so it does not matter in which group the
        // command stands.
        for (const KontextGruppe& g : kontextmenuedefinition())
            for (int b : g.befehle)
                imkontextmenue = imkontextmenue || b == id;
        EXPECT_TRUE(imkontextmenue) << id;
    }
}

TEST_F(Schichtpolygonbefehle, DigitisingThroughTheDispatcherAndUndo)
{
    klicke(QStringLiteral("OK"));
    befehlausfuehren(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    EXPECT_EQ(eingabemodus, 1);
    const Eingabewerkzeug& w = eingabewerkzeug();
    // Each corner is a move, a press and a release in the order the mouse delivers them; only the
    // move and the press have to report true.
    for (auto [x, y] : {std::pair{100, 100}, std::pair{200, 100}, std::pair{150, 200}}) {
        EXPECT_TRUE(w.bewegung(x, y));
        EXPECT_TRUE(w.linksunten(x, y));
        w.linksoben(x, y);
    }
    EXPECT_EQ(schichtpolygone->digitalisiert(), 3);
    // A move without a press: it must add no corner, which the count of 3 in the stored polygon
    // confirms further down.
    EXPECT_TRUE(w.bewegung(120, 150));
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Cross) << "digitising with snapping on";
    klicke(QStringLiteral("OK"));
    // Set by hand, so that the false expected after the Enter key can only come from storing the
    // polygon.
    datengesichert = true;
    // Key 13 is Enter. It closes the polygon from the three corners, and the OK queued above
    // answers the box that comes with it.
    hclientfenster->sendKeyDown(13);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 3);
    EXPECT_FALSE(datengesichert);
    hclientfenster->paintPending();

    // The next command ends the digitising; undo takes the polygon back.
    hclientfenster->sendCommand(201);
    EXPECT_FALSE(schichtpolygone->istaktiv());
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
}

TEST_F(Schichtpolygonbefehle, CommandsWithoutPolygonsSayThereAreNone)
{
    for (int id : {602, 603, 604, 606, 607, 608}) {
        // One answer for each command: a command that stays silent leaves its OK in the queue, and
        // TearDown reports it.
        klicke(QStringLiteral("OK"));
        befehlausfuehren(id);
        EXPECT_FALSE(schichtpolygone->istaktiv()) << id;
    }
}

TEST_F(Schichtpolygonbefehle, EditingCommandsStartTheirModes)
{
    // The count is set before the polygon is filled. Polygons and their points are numbered from
    // 1, so index 0 stays unused.
    schichtpolygone->setzeanzahl(1);
    rschichtpolygon& p = schichtpolygone->polygon(1);
    p.anzpkte = 3;
    p.x[1] = 1;
    p.y[1] = 1;
    p.x[2] = 5;
    p.y[2] = 1;
    p.x[3] = 3;
    p.y[3] = 4;
    const std::pair<int, Polygonmodus> faelle[] = {
        {602, Polygonmodus::profileditieren_},         {603, Polygonmodus::profilloeschen_},
        {606, Polygonmodus::punkteverschieben_},       {607, Polygonmodus::punkteeditieren_},
        {608, Polygonmodus::punkteeinfuegenloeschen_},
    };
    // No mode is ended between the rounds, so from the second one on each command also has to
    // replace the mode of the one before.
    for (const auto& [id, modus] : faelle) {
        klicke(QStringLiteral("OK"));
        hclientfenster->sendCommand(id);
        EXPECT_TRUE(schichtpolygone->istaktiv()) << id;
        EXPECT_EQ(schichtpolygone->modus(), modus) << id;
    }
    // The polygon was put straight into memory, not by a command. Undo can bring it back only from
    // a state taken after that, during the commands run here.
    klicke(QStringLiteral("OK"));
    befehlausfuehren(604);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    befehlausfuehren(201);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << "undo brings the polygons back";
}

TEST_F(Schichtpolygonbefehle, DocumentWritesReadsAndWritesIdentical)
{
    schichtpolygone->setzeanzahl(2);
    for (int nr = 1; nr <= 2; ++nr) {
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p.anzpkte = 3;
        for (int i = 1; i <= 3; ++i) {
            // Quarter and half steps are exact in binary and short in decimal, so rounding cannot
            // disturb the byte comparison: polygon 2, point 3 gets x = 20 + 3.75 = 23.75 and y =
            // 100 - 1.5 = 98.5.
            p.x[i] = nr * 10 + i * 1.25;
            p.y[i] = 100 - i * 0.5;
        }
        p.bodart[1] = nr == 1 ? 30 : 905;
        p.txt1 = QStringLiteral("Polygon %1").arg(nr);
    }
    const QByteArray erst = dokumentbytes();
    // Without this check, two documents that both lack the polygons would also compare equal at
    // the end.
    ASSERT_TRUE(erst.contains("Polygon 2\r\n\r\n3\r\n"));
    // Emptied first, so that the count of 2 afterwards can only come from the bytes read.
    schichtpolygone->nullen();
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("p.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(dokumentbytes(), erst);
}

TEST_F(Schichtpolygonbefehle, OlderDocumentsKeepOrEmptyThePolygons)
{
    // Files before version 28 have no polygon block: from version 21 on the
    // polygons stay as they are, older files empty them unless appended.
    const struct {
        int version;
        bool anhaengen;
        int bleiben;
    } faelle[] = {{27, false, 1}, {21, false, 1}, {20, false, 0}, {20, true, 1}};
    const Blockfunktionen& b = dokumentblockfunktionen(Dokumentblock::Schichtpolygone);
    ASSERT_TRUE(b.fehlt);
    for (const auto& f : faelle) {
        // The reader gets no bytes: the outcome has to follow from the version and the append flag
        // alone.
        KzqLeser leser(QByteArray(), QStringLiteral("alt.kzq"));
        Lesekontext k(leser);
        k.version = f.version;
        k.anhaengen = f.anhaengen;
        // Set anew in each round, because the case of version 20 without appending leaves 0
        // polygons and the last case must start with 1 again.
        schichtpolygone->setzeanzahl(1);
        b.fehlt(k);
        EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), f.bleiben) << f.version << " " << f.anhaengen;
    }
}
