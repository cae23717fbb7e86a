// Homogeneous zones as a user reaches them: the definitions' document block
// and zone file (round trips, damaged input), the definition dialog through
// command 702, and the assignment by four clicked points through command 703
// with synthetic mouse events, undo and the keys that end the mode.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "tests/sheet/blattansicht.h"
#include "sheet/homogenber.h"
#include "sheet/vierpunkte.h"
#include "tests/support/buildersteuerung.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

/// A borehole at x (width 1, top 10) with layers down to the given depths.
rks& profil(int nr, float x, std::initializer_list<float> tiefen, int brunnen = 0)
{
    if (!bohrprofile[nr])
        erzeugerks(nr);
    rks& p = *bohrprofile[nr];
    setzerksgrundwerte(p);
    p.xpos = x;
    p.bohrbreite = 1;
    p.myhoehe = 10;
    p.hoehetext = QStringLiteral("10");
    p.bohrung_brunnen = brunnen;
    reserviereschichten(p, int(tiefen.size()));
    p.schct = int(tiefen.size());
    int j = 0;
    for (float t : tiefen)
        p.lage(++j).tiefe = t;
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

/// Queues a responder for the next builder dialog.
void dialog(std::function<void(TemplateDialog&)> tun)
{
    platform::queueResponder([tun](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "a dialog was expected: " << r.title.toStdString() << " / " << r.text.toStdString();
            return 1;
        }
        tun(*static_cast<TemplateDialog*>(r.object));
        return 0;
    });
}
/// Clicks the control whose text is `text` (blanks aside).
void klick(TemplateDialog& w, const QString& text)
{
    const int nr = buildersteuerungohneblanks(text);
    ASSERT_NE(nr, 0) << text.toStdString();
    w.click(100 + nr);
}
/// Answers the next message box with its first button; records its text.
void meldung(QString* text = nullptr)
{
    platform::queueResponder([text](platform::ModalRequest& r) {
        if (text)
            *text = r.text;
        return 1;
    });
}

QByteArray inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Homogenbereiche : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlohnedokument(101);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        blattansichtsetzen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
    /// A move to the world point, then a left click there.
    void ecke(double x, double y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py));
        hclientfenster->sendMouse(M::Move, px, py);
        hclientfenster->sendMouse(M::LeftDown, px, py);
        hclientfenster->sendMouse(M::LeftUp, px, py);
    }
    QString ordner;
};

} // namespace

TEST_F(Homogenbereiche, DefaultsBlockAndZoneFileRoundTrip)
{
    ASSERT_NE(homogenber, nullptr);
    thomogenber& h = *homogenber;
    ASSERT_EQ(h.anzahl_homo, 5);
    EXPECT_EQ(h.homogen[1].aktiv, 5);
    EXPECT_EQ(h.homogen[3].uberschrift, QStringLiteral("Nassbaggerarbeiten"));
    EXPECT_EQ(h.homogen[1].beschreibung.value(7), QStringLiteral("Erd 7"));
    EXPECT_EQ(h.homogen[4].r0, 225);
    EXPECT_EQ(h.homogen[2].guid.size(), 38);
    EXPECT_NE(h.homogen[1].guid_besch.value(1), h.homogen[1].guid_besch.value(2));

    // The block: written after the profile count, read back identical.
    const QString block = h.save();
    EXPECT_TRUE(block.startsWith(QStringLiteral("5\t5\tErdarbeiten\tE\t7\tErd 1\t")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("255\t255\t0\t255\t255\t0\t")));
    thomogenber zweite;
    zweite.load(QStringLiteral("3 \t") + block);
    EXPECT_EQ(zweite.save(), block);

    // The zone file, written and read back by another object, written again.
    const QString a = ordner + QStringLiteral("a.vrd_homo"), b = ordner + QStringLiteral("b.vrd_homo");
    ASSERT_TRUE(h.dateischreiben(a));
    const QByteArray text = inhalt(a);
    EXPECT_TRUE(text.startsWith("Kennung Homogenbereich\r\n5\r\n5\r\nErdarbeiten\r\n{"));
    thomogenber dritte;
    dritte.homogen[2].r0 = 9; // existing sets keep their colours
    ASSERT_TRUE(dritte.dateilesen(a, true));
    ASSERT_TRUE(dritte.dateischreiben(b));
    EXPECT_EQ(inhalt(b), text);
    EXPECT_EQ(dritte.homogen[2].guid, h.homogen[2].guid);
    EXPECT_EQ(dritte.homogen[2].r0, 9);

    // Through the document: write, read, write gives the same file.
    h.homogen[2].aktiv = 5;
    h.homogen[2].beschreibung[2] = QStringLiteral("fest");
    profil(1, 2, {1, 3});
    QString d1 = ordner + QStringLiteral("a.kzq"), d2 = ordner + QStringLiteral("b.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, d1));
    h.null();
    QString name = d1;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    EXPECT_EQ(h.homogen[2].aktiv, 5);
    EXPECT_EQ(h.homogen[2].beschreibung.value(2), QStringLiteral("fest"));
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, d2));
    EXPECT_EQ(inhalt(d2), inhalt(d1));
}

TEST_F(Homogenbereiche, DamagedBlocksAndFilesChangeNothingOrKeepWhatIsMissing)
{
    thomogenber& h = *homogenber;
    const QString vorher = h.save();
    const QString guid = h.homogen[1].guid;

    // An old block without GUIDs and colours keeps the current ones.
    h.load(QStringLiteral("2 \t1\t5\tErd\tE\t2\tweich\tfest\t"));
    ASSERT_EQ(h.anzahl_homo, 1);
    EXPECT_EQ(h.homogen[1].guid, guid);
    EXPECT_EQ(h.homogen[1].r0, 255);
    EXPECT_EQ(h.homogen[1].beschreibung.value(2), QStringLiteral("fest"));
    EXPECT_EQ(h.homogen[1].guid_besch.size(), 3);

    // Counts far beyond the fields: no more sets or classes than fields.
    h.load(QStringLiteral("2 \t2000000000\t5\tA\tB\t2000000000\tx\t"));
    EXPECT_LE(h.anzahl_homo, 1);
    for (int f = 1; f <= h.anzahl_homo; ++f)
        EXPECT_LE(h.homogen[f].anzahl, 2);

    // Twenty sets: the first fifteen are kept (a layer holds fifteen classes).
    QString zwanzig = QStringLiteral("1 \t20\t");
    for (int f = 1; f <= 20; ++f)
        zwanzig += QStringLiteral("5\tS%1\tK\t1\tklasse\t").arg(f);
    h.load(zwanzig);
    EXPECT_EQ(h.anzahl_homo, kHomogensaetzeMax);
    EXPECT_EQ(h.homogen[15].uberschrift, QStringLiteral("S15"));
    EXPECT_EQ(h.comboid.size(), size_t(kHomogensaetzeMax + 1));

    // Zone files: a wrong first line, a count that is no number, a file cut
    // off: a message (not at start-up) and the definitions unchanged.
    h.null();
    const QString gut = h.save();
    struct Fall {
        const char* name;
        QByteArray text;
    } faelle[] = {
        {"fremd", "Kennung Anderes\r\n1\r\n"},
        {"keine Zahl", "Kennung Homogenbereich\r\nzwei\r\n"},
        {"abgeschnitten", "Kennung Homogenbereich\r\n1\r\n5\r\nErd\r\n{G}\r\nE\r\n3\r\nErd 1\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = ordner + QString::fromLatin1(f.name) + QStringLiteral(".vrd_homo");
        QFile q(datei);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write(f.text);
        q.close();
        QString text;
        meldung(&text);
        EXPECT_FALSE(h.dateilesen(datei, true));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Datei ungeeignet!"))) << text.toStdString();
        EXPECT_FALSE(h.dateilesen(datei, false)) << "silent at start-up";
        EXPECT_EQ(h.save(), gut);
    }
    EXPECT_FALSE(h.dateilesen(ordner + QStringLiteral("fehlt.vrd_homo"), false));
    // A file with a sixth set: it starts black.
    QByteArray sechs = "Kennung Homogenbereich\r\n6\r\n";
    for (int f = 1; f <= 6; ++f)
        sechs += "6\r\nS\r\n{G}\r\nK\r\n0\r\n";
    QFile q(ordner + QStringLiteral("sechs.vrd_homo"));
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(sechs);
    q.close();
    ASSERT_TRUE(h.dateilesen(ordner + QStringLiteral("sechs.vrd_homo"), true));
    EXPECT_EQ(h.anzahl_homo, 6);
    EXPECT_EQ(h.homogen[1].r0, 255);
    EXPECT_EQ(h.homogen[6].r0, 0);
    (void)vorher;
}

TEST_F(Homogenbereiche, FourClickedPointsAssignTheChosenClassesAndUndoRestores)
{
    // BK 1's layers have their reference points at (3, 9) and (3, 6); the
    // well's at (6, 9); BK 2's at (11, 9).
    profil(1, 2, {2, 6});
    profil(2, 10, {2, 6});
    profil(3, 5, {2, 6}, 1);
    bohrprofile[1]->lage(2).homoklassennr[1] = 4;
    bohrprofile[1]->homogenbereichnehmen = 6;

    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&OK")); }); // the explanation
    befehlausfuehren(703);
    ASSERT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier()));
    EXPECT_EQ(bohrprofile[1]->homogenbereichnehmen, 5) << "the zone classes are shown";

    // Clockwise corners (strict mode is off) around BK 1's upper layer and the well's.
    QString titel;
    dialog([&titel](TemplateDialog& w) {
        titel = mydiajobu->control(0).stri;
        const int verwenden = buildersteuerungohneblanks(QStringLiteral("verwenden"));
        ASSERT_NE(verwenden, 0);
        w.selectItem(100 + verwenden + 1, 2); // "3) Erd 3"
        klick(w, QStringLiteral("&OK"));
    });
    const int undos = rueckgaengig->anzahlundo();
    ecke(2.5, 7);
    ecke(2.5, 10);
    ecke(7, 10);
    ecke(7, 7);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 4) << "outside: unchanged";
    EXPECT_EQ(bohrprofile[3]->lage(1).homoklassennr[1], 0) << "wells are never collected";
    EXPECT_EQ(bohrprofile[2]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(homogenber->comboid[1], 3);

    // The mode stays for the next figure; a right click starts it again.
    ASSERT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier()));
    ecke(1, 5);
    ecke(1, 10);
    EXPECT_EQ(vier().anz, 2);
    int px = 0, py = 0;
    ASSERT_TRUE(weltzupixel(1, 1, px, py));
    hclientfenster->sendMouse(M::RightDown, px, py);
    EXPECT_EQ(vier().anz, 0);
    // "löschen" clears the classes of the layers inside (BK 1's lower layer).
    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&löschen")); });
    ecke(1, 5);
    ecke(4, 5);
    ecke(4, 7);
    ecke(1, 7);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);

    // Undo brings the class back; any key ends the mode.
    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 4);
    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&OK")); });
    befehlausfuehren(703);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    EXPECT_EQ(vier().anz, 0);

    // No set in use: a message and the mode does not start.
    for (int f = 1; f <= homogenber->anzahl_homo; ++f)
        homogenber->homogen[f].aktiv = 6;
    QString text;
    meldung(&text);
    befehlausfuehren(703);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Keine \"Homogenbereiche\" definiert."))) << text.toStdString();
    EXPECT_EQ(aktivereingabemodus(), nullptr);
}

TEST_F(Homogenbereiche, ShiftDoubleClickOnALayerAssignsThatLayersClasses)
{
    // BK 1 (x 2..3, top 10): layer 1 from 10 to 8, layer 2 from 8 to 4; a well at x 5.
    profil(1, 2, {2, 6}).bez = QStringLiteral("BK 1");
    profil(2, 5, {2, 6}, 1);
    bohrprofile[1]->lage(2).homoklassennr[1] = 4;
    homogenber->homogen[3].aktiv = 5; // sets 1 and 3 in use
    datengesichert = true;
    auto doppelklick = [](double x, double y, bool shift) {
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py));
        platform::keyState().set(platform::VK_LSHIFT, shift);
        hclientfenster->sendMouse(M::LeftDoubleClick, px, py);
        platform::keyState().set(platform::VK_LSHIFT, false);
    };
    const int undos = rueckgaengig->anzahlundo();

    // The dialog shows the layer's classes: set 1 ticked at class 4, set 3
    // not ticked, its list disabled; class 2 of set 1 and class 5 of set 3 taken.
    QString titel;
    dialog([&titel](TemplateDialog& w) {
        titel = w.title();
        const int verwenden = buildersteuerungohneblanks(QStringLiteral("verwenden"));
        ASSERT_NE(verwenden, 0);
        EXPECT_TRUE(w.isChecked(100 + verwenden));
        EXPECT_EQ(w.currentIndex(100 + verwenden + 1), 3);
        EXPECT_TRUE(w.isEnabled(100 + verwenden + 1));
        const int verwenden3 = verwenden + 4; // heading, abbreviation, box, list per column
        EXPECT_FALSE(w.isChecked(100 + verwenden3));
        EXPECT_FALSE(w.isEnabled(100 + verwenden3 + 1));
        w.selectItem(100 + verwenden + 1, 1);
        w.click(100 + verwenden3); // ticking it enables the list
        EXPECT_TRUE(w.isEnabled(100 + verwenden3 + 1));
        w.selectItem(100 + verwenden3 + 1, 4);
        klick(w, QStringLiteral("&OK"));
    });
    doppelklick(2.5, 5, true);
    EXPECT_EQ(titel, QStringLiteral("\"Homogenbereiche\" BK 1 / Schicht-Nr. 2"));
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 2);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[3], 5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0) << "only the layer clicked";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);

    // Cancel, or OK without a change: nothing changes and no undo step stays.
    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&Abbruch")); });
    doppelklick(2.5, 5, true);
    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&OK")); });
    doppelklick(2.5, 5, true);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);

    // Without Shift, beside the column or on a well: no dialog.
    doppelklick(2.5, 5, false);
    doppelklick(3.5, 5, true);
    doppelklick(5.5, 5, true);

    // Clearing a ticked box clears that set; "löschen" clears every set.
    dialog([](TemplateDialog& w) {
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("verwenden")));
        klick(w, QStringLiteral("&OK"));
    });
    doppelklick(2.5, 5, true);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[3], 5);
    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&löschen")); });
    doppelklick(2.5, 5, true);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[3], 0);

    // Undo steps back through the three changes.
    befehlausfuehren(201);
    befehlausfuehren(201);
    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 4);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[3], 0);
}

TEST_F(Homogenbereiche, PickerPointTestsAndOrientation)
{
    tfourknot k;
    // Counter-clockwise unit square.
    const double xs[] = {0, 0, 1, 1, 0}, ys[] = {0, 0, 0, 1, 1};
    for (int i = 1; i <= 4; ++i) {
        k.xxx[i] = xs[i];
        k.yyy[i] = ys[i];
    }
    EXPECT_TRUE(k.istimviereck(0.5, 0.5));
    EXPECT_TRUE(k.istxyimviereck(0.25, 0.5));
    EXPECT_FALSE(k.istxyimviereck(0.5, 0.5)) << "on the diagonal P1 P3";
    EXPECT_FALSE(k.istxyimviereck(1, 0.5)) << "on an edge";
    EXPECT_FALSE(k.istimviereck(1.5, 0.5));
    // Clockwise: only the polygon test answers.
    std::swap(k.xxx[2], k.xxx[4]);
    std::swap(k.yyy[2], k.yyy[4]);
    EXPECT_TRUE(k.istimviereck(0.25, 0.5));
    EXPECT_FALSE(k.istxyimviereck(0.25, 0.5));
}

TEST_F(Homogenbereiche, DefinitionDialogRenewsGuidsOnlyWhereTextsChanged)
{
    thomogenber& h = *homogenber;
    const QString satzguid = h.homogen[1].guid, klasse1 = h.homogen[1].guid_besch.value(1),
                  klasse2 = h.homogen[1].guid_besch.value(2);
    // Only the heading: changed, GUIDs kept.
    datengesichert = true;
    dialog([](TemplateDialog& w) {
        w.setText(100 + 2, QStringLiteral("Erdbau"));
        klick(w, QStringLiteral("&OK"));
    });
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdbau"));
    EXPECT_EQ(h.homogen[1].guid, satzguid);
    EXPECT_FALSE(datengesichert);

    // A description: that class and (its heading changed too) the set renew.
    dialog([](TemplateDialog& w) {
        w.setText(100 + 2, QStringLiteral("Erdarbeiten"));
        w.setText(100 + buildersteuerung(QStringLiteral("Erd 2")), QStringLiteral("Fels"));
        klick(w, QStringLiteral("&OK"));
    });
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].beschreibung.value(2), QStringLiteral("Fels"));
    EXPECT_NE(h.homogen[1].guid_besch.value(2), klasse2);
    EXPECT_EQ(h.homogen[1].guid_besch.value(1), klasse1);
    EXPECT_NE(h.homogen[1].guid, satzguid);

    // An emptied heading falls back; more classes take the abbreviation.
    dialog([](TemplateDialog& w) {
        w.setText(100 + 2, QString());
        klick(w, QStringLiteral("Anzahl 7"));
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto* w = static_cast<TemplateDialog*>(r.object);
        w->setText(100 + buildersteuerung(QStringLiteral("  7")) , QStringLiteral("9"));
        w->click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
        return 0;
    });
    dialog([](TemplateDialog& w) { klick(w, QStringLiteral("&OK")); });
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    ASSERT_EQ(h.homogen[1].anzahl, 9);
    EXPECT_EQ(h.homogen[1].beschreibung.value(9), QStringLiteral("E"));
    EXPECT_EQ(h.homogen[1].guid_besch.value(9).size(), 38);

    // Cancel restores the definitions and drops the snapshot.
    const int undos = rueckgaengig->anzahlundo();
    dialog([](TemplateDialog& w) {
        w.setText(100 + 2, QStringLiteral("anders"));
        klick(w, QStringLiteral("&Abbruch"));
    });
    befehlausfuehren(702);
    EXPECT_EQ(h.homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
}
