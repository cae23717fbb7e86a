// The borehole profile editor and the basic-data dialogs as the user meets
// them: commands 305 and 306 with every dialog answered, the selection
// dialog of a mixed table of profiles and wells, the editor menu of each
// kind with its switches, deleting and duplicating with their questions and
// undo, re-interpreting, writing one profile as a document of its own, and
// the basic data of profiles, wells and further groundwater levels with
// their messages and the document round trip.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "dialogs/statusbar.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/profilgrunddaten.h"
#include "profiles/schichteneingabe.h"
#include "sep/sep.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using platform::TemplateDialog;

namespace
{

/// The program with a new document and the SEP catalogue.
/// Every box and dialog a command shows is answered by the queued steps
/// of Befehlsweg.
class ProfilEditorPruefung : public ::testing::Test, public Befehlsweg
{
  protected:
    void SetUp() override
    {
        kastentitel << QStringLiteral("Symbole für weitere GWs");
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        u = holeeinheitkurz();
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    // Looking into the open builder dialog --------------------------------------

    /// The command id of the field right after the label `label`.
    static int feld(const QString& label)
    {
        const int n = buildersteuerungohneblanks(label);
        EXPECT_NE(n, 0) << "no label " << label.toStdString();
        return n ? 100 + n + 1 : 0;
    }
    /// The "? " button that follows the control whose text is `text`.
    static int fragenach(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        for (int i = n + 1; n && i <= mydiajobu->getanza() && i <= n + 3; ++i)
            if (mydiajobu->control(i).stri.trimmed() == QStringLiteral("?"))
                return 100 + i;
        ADD_FAILURE() << "no \"? \" after " << text.toStdString();
        return 0;
    }
    /// The titles of the frames of the open builder dialog, blanks at both ends aside.
    static QStringList rahmentitel()
    {
        QStringList t;
        for (int k = 1; k <= mydiajobu->anzahlrahmen(); ++k)
            t << mydiajobu->rahmen(k).txt.trimmed();
        return t;
    }
    static double zahl(TemplateDialog& w, int id)
    {
        return w.text(id).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }

    // Fixtures ------------------------------------------------------------------

    /// Slot nr of the table as a profile (0) or well (1) named `bez`.
    static rks& anlegen(int nr, const QString& bez, int brunnen)
    {
        if (!bohrprofile[nr]) {
            EXPECT_TRUE(erzeugerks(nr));
        }
        rks& p = *bohrprofile[nr];
        setzerksgrundwerte(p);
        p.bez = bez;
        p.bohrung_brunnen = brunnen;
        if (nr > anzbohrprofile)
            anzbohrprofile = nr;
        return p;
    }
    /// Gives profile p the layers of `zeilen` as SEP short texts, each
    /// with the long text `text` as if typed over by hand.
    static void sepschichten(rks& p, const QStringList& zeilen, const QString& text)
    {
        ASSERT_TRUE(reserviereschichten(p, int(zeilen.size())));
        p.schct = int(zeilen.size());
        for (int l = 1; l <= p.schct; ++l) {
            p.sepdat->setzesep(zeilen[l - 1], l);
            p.sepdat->setzemitsepkurz(l, 5);
            p.lage(l).tiefe = float(l);
            p.lage(l).ftxt = text;
        }
    }

    QString ordner;
    QString u;
};

} // namespace

// ---------------------------------------------------------------------------
// Selection dialog and editor menu

// A table mixing profiles and wells: each kind's selection lists only its
// own, in table order, with 15-character captions in rows of three; the
// button chosen opens the menu of the profile it names, even where wells lie
// between the profiles in the table.
TEST_F(ProfilEditorPruefung, SelectionListsItsKindInRowsOfThreeAndOpensTheProfileNamed)
{
    anlegen(1, QStringLiteral("Alpha"), 0);
    anlegen(2, QStringLiteral("Brunnen Eins"), 1);
    anlegen(3, QStringLiteral("B 2"), 0);
    anlegen(4, QStringLiteral("Ein sehr langer Name 1234"), 0);
    anlegen(5, QStringLiteral("GWM 2"), 1);
    anlegen(6, QStringLiteral("P4"), 0);
    anlegen(7, QStringLiteral("P5"), 0);
    for (int i = 1; i <= 7; ++i)
        bohrprofile[i]->myguid = QStringLiteral("{G%1}").arg(i);
    datengesichert = true;

    dialog([](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Bohrprofil"));
        ASSERT_EQ(::dialog->anz, 4 + 5) << "the four fixed items and the five profiles";
        EXPECT_EQ(::dialog->a[1].stri, QStringLiteral("&Bohrprofil"));
        EXPECT_EQ(::dialog->a[2].stri, QStringLiteral("zur &Menüleiste"));
        EXPECT_EQ(::dialog->a[3].stri, QStringLiteral("&für alle"));
        EXPECT_EQ(::dialog->a[4].stri, QStringLiteral("&neues  "));
        EXPECT_EQ(::dialog->a[2].art, 8) << "the default button";
        const QStringList namen{QStringLiteral("Alpha          "), QStringLiteral("B 2            "),
                                QStringLiteral("Ein sehr langer"), QStringLiteral("P4             "),
                                QStringLiteral("P5             ")};
        for (int k = 1; k <= 5; ++k) {
            const rdialog& b = ::dialog->a[4 + k];
            EXPECT_EQ(b.stri, namen[k - 1]) << "button " << k;
            EXPECT_EQ(b.x, ((k - 1) % 3) * 150 + 20) << "button " << k;
            EXPECT_EQ(b.y, ((k - 1) / 3) * 28 + 35) << "button " << k;
        }
        EXPECT_EQ(::dialog->a[8].y, 63) << "the 4th profile opens the second row";
        d.click(108); // the 4th profile button: P4, slot 6 of the table
    });
    QString status;
    QStringList rahmen;
    knopf(QStringLiteral("&Grunddaten"), [&status, &rahmen](TemplateDialog& m) {
        EXPECT_EQ(m.title(), QStringLiteral("Bohrprofil"));
        status = statusbar ? statusbar->holetext(1) : QString();
        rahmen = rahmentitel();
    });
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
        EXPECT_EQ(w.text(feld(QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("P4"))
            << "the basic data of the profile whose button was chosen";
        w.click(steuerung(QStringLiteral("&Abbruch")));
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(1); // over to the wells
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Brunnen"));
        ASSERT_EQ(::dialog->anz, 4 + 2) << "the four fixed items and the two wells";
        EXPECT_EQ(::dialog->a[1].stri, QStringLiteral("&Brunnen   "));
        EXPECT_EQ(::dialog->a[2].stri, QStringLiteral("zur &Menüleiste"));
        EXPECT_NE(::dialog->a[3].art, 9) << "no \"für alle\" for wells";
        EXPECT_FALSE(::dialog->a[3].stri.contains(QStringLiteral("alle")));
        EXPECT_EQ(::dialog->a[4].stri, QStringLiteral("&neuer  "));
        EXPECT_EQ(::dialog->a[5].stri, QStringLiteral("Brunnen Eins   "));
        EXPECT_EQ(::dialog->a[6].stri, QStringLiteral("GWM 2          "));
        EXPECT_EQ(::dialog->a[6].x, 170);
        EXPECT_EQ(::dialog->a[6].y, 35);
        d.click(106); // GWM 2, slot 5
    });
    QString wellstatus;
    QStringList wellrahmen;
    dialog([&wellstatus, &wellrahmen](TemplateDialog& m) {
        EXPECT_EQ(m.title(), QStringLiteral("Brunnen"));
        wellstatus = statusbar ? statusbar->holetext(1) : QString();
        wellrahmen = rahmentitel();
        m.pressEscape();
    });
    ausfuehren(305);

    EXPECT_EQ(status, QStringLiteral("Bodenprofil: P4"));
    EXPECT_TRUE(rahmen.contains(QStringLiteral("Editor Bodenprofil: P4"))) << rahmen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(wellstatus, QStringLiteral("Brunnen: GWM 2"));
    EXPECT_TRUE(wellrahmen.contains(QStringLiteral("Editor Brunnen: GWM 2")))
        << wellrahmen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
    ASSERT_NE(statusbar, nullptr);
    EXPECT_FALSE(statusbar->holetext(1).startsWith(QStringLiteral("Brunnen:")))
        << "the editor's status text is gone when it ends: " << statusbar->holetext(1).toStdString();
    EXPECT_EQ(anzbohrprofile, 7);
    EXPECT_EQ(bohrprofile[6]->bez, QStringLiteral("P4"));
    EXPECT_EQ(bohrprofile[6]->myguid, QStringLiteral("{G6}")) << "a profile only looked at keeps its identifier";
    EXPECT_FALSE(datengesichert) << "\"fe&rtig\" marks the document unsaved";
}

// The menu offers the items of its kind; the backfill and casing buttons
// and the DVGW switch wait for their switches, as the user ticks them.
TEST_F(ProfilEditorPruefung, MenuOffersTheItemsOfItsKindAndEnablesThemByTheSwitches)
{
    anlegen(1, QStringLiteral("B 1"), 0);
    anlegen(2, QStringLiteral("BR 1"), 1);
    const QStringList nurprofil{QStringLiteral("&Schichten"),
                                QStringLiteral("Konsisten&zen"),
                                QStringLiteral("Einst. Be&zeichnung/Höhe"),
                                QStringLiteral("Aus&bau"),
                                QStringLiteral("Ausba&u darstellen"),
                                QStringLiteral("&laden"),
                                QStringLiteral("s&peichern"),
                                QStringLiteral("spe&ichern"),
                                QStringLiteral("B&odengruppe eintragen"),
                                QStringLiteral("\"Homogenbereiche\" eintragen"),
                                QStringLiteral("a&lle interpret.")};
    const QStringList nurbrunnen{QStringLiteral("&Brunnenausbau"), QStringLiteral("nach DVGW-Richtlinie"),
                                 QStringLiteral("&Höhen auf OK Verfüllung")};
    const QStringList beide{QStringLiteral("&Grunddaten"),    QStringLiteral("&Texte links 1"),
                            QStringLiteral("&Texte links 2"), QStringLiteral("Einst. Tie&fen"),
                            QStringLiteral("&Einst. Texte"),  QStringLiteral("&Einst. Texte links"),
                            QStringLiteral("Verf&üllung"),    QStringLiteral("&Verfüllung darstellen"),
                            QStringLiteral("&Kurztext eintragen"), QStringLiteral("fe&rtig"),
                            QStringLiteral("&löschen"),       QStringLiteral("&duplizieren")};

    eintrag(5);
    dialog([&](TemplateDialog& m) {
        for (const QString& t : beide + nurprofil)
            EXPECT_NE(steuerung(t), 0) << "a profile's menu lacks " << t.toStdString();
        for (const QString& t : nurbrunnen)
            EXPECT_EQ(buildersteuerungohneblanks(t), 0) << "a profile's menu offers " << t.toStdString();
        const QStringList r = rahmentitel();
        for (const char* t : {"Editor Ausbau + Verfüllung", "Text unter Profil", "SEP-Datei", "LAMINOR-Datei",
                              "Aktionen"})
            EXPECT_TRUE(r.contains(QString::fromUtf8(t))) << t << " in " << r.join(QStringLiteral(" / ")).toStdString();
        const int verf = steuerung(QStringLiteral("Verf&üllung")),
                  verfan = steuerung(QStringLiteral("&Verfüllung darstellen")),
                  aus = steuerung(QStringLiteral("Aus&bau")), ausan = steuerung(QStringLiteral("Ausba&u darstellen"));
        EXPECT_FALSE(m.isChecked(verfan));
        EXPECT_FALSE(m.isChecked(ausan));
        EXPECT_FALSE(m.isEnabled(verf)) << "the backfill editor waits for its switch";
        EXPECT_FALSE(m.isEnabled(aus)) << "the casing editor waits for its switch";
        m.click(verfan);
        EXPECT_TRUE(m.isEnabled(verf));
        EXPECT_FALSE(m.isEnabled(aus));
        m.click(ausan);
        EXPECT_TRUE(m.isEnabled(aus));
        m.click(verfan);
        EXPECT_FALSE(m.isEnabled(verf));
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    eintrag(1); // over to the wells
    eintrag(5);
    dialog([&](TemplateDialog& m) {
        for (const QString& t : beide + nurbrunnen)
            EXPECT_NE(steuerung(t), 0) << "a well's menu lacks " << t.toStdString();
        for (const QString& t : nurprofil)
            EXPECT_EQ(buildersteuerungohneblanks(t), 0) << "a well's menu offers " << t.toStdString();
        const QStringList r = rahmentitel();
        EXPECT_TRUE(r.contains(QStringLiteral("Editor Verfüllung"))) << r.join(QStringLiteral(" / ")).toStdString();
        const int verf = steuerung(QStringLiteral("Verf&üllung")),
                  verfan = steuerung(QStringLiteral("&Verfüllung darstellen")),
                  dvgw = steuerung(QStringLiteral("nach DVGW-Richtlinie"));
        EXPECT_FALSE(m.isEnabled(verf));
        EXPECT_FALSE(m.isEnabled(dvgw)) << "the DVGW switch waits for the backfill switch";
        m.click(verfan);
        EXPECT_TRUE(m.isEnabled(verf));
        EXPECT_TRUE(m.isEnabled(dvgw));
        m.click(dvgw);
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    escape();
    ausfuehren(305);
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.verfuelldarstellen, 6);
    EXPECT_EQ(p.ausbaudarstellen, 5);
    const rks& b = *bohrprofile[2];
    EXPECT_EQ(b.verfuelldarstellen, 5);
    EXPECT_EQ(b.DVGW_Richtlinie, 5);
    EXPECT_EQ(b.ausbaudarstellen, 6);
}

// Closing the menu stores its switches before the chosen action runs, and
// the menu comes back with them; a profile never keeps the well-only
// switch "heights on the backfill top", a well never the casing switch.
// Escape in the menu leaves the editor without storing anything.
TEST_F(ProfilEditorPruefung, ClosingTheMenuStoresItsSwitchesFirstAndEscapeStoresNone)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    rks& b = anlegen(2, QStringLiteral("BR 1"), 1);
    // As a document of another origin may hold them.
    p.hoehenaufokverf = 5;
    b.ausbaudarstellen = 5;

    eintrag(5);
    dialog([](TemplateDialog& m) {
        const int kurz = steuerung(QStringLiteral("&Kurztext eintragen"));
        EXPECT_FALSE(m.isChecked(kurz));
        m.click(kurz);
        m.click(steuerung(QStringLiteral("&Grunddaten")));
    });
    int schonda = 0;
    dialog([&schonda](TemplateDialog& w) {
        schonda = bohrprofile[1]->kurztextnehmen;
        w.click(steuerung(QStringLiteral("&Abbruch")));
    });
    dialog([](TemplateDialog& m) {
        EXPECT_TRUE(m.isChecked(steuerung(QStringLiteral("&Kurztext eintragen"))))
            << "the menu comes back with the switch as ticked";
        m.click(steuerung(QStringLiteral("fe&rtig")));
    });
    eintrag(1);
    eintrag(5);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(schonda, 5) << "the switch is stored before the basic data open";
    EXPECT_EQ(p.kurztextnehmen, 5);
    EXPECT_EQ(p.hoehenaufokverf, 6) << "a profile has no heights on the backfill top";
    EXPECT_EQ(b.ausbaudarstellen, 6) << "a well has no casing switch";

    // Escape: the ticked switch is not stored, and the editor ends at once.
    datengesichert = true;
    eintrag(5);
    dialog([](TemplateDialog& m) {
        m.click(steuerung(QStringLiteral("&Kurztext eintragen")));
        m.click(steuerung(QStringLiteral("&Verfüllung darstellen")));
        m.pressEscape();
    });
    ausfuehren(305);
    EXPECT_EQ(p.kurztextnehmen, 5);
    EXPECT_EQ(p.verfuelldarstellen, 6);
    EXPECT_TRUE(datengesichert) << "nothing was changed";
}

// The editor repaints the sheet when it ends only when a profile was
// chosen or the copy-to-all form was shown; called for one profile
// directly it edits that one and returns after "fe&rtig".
TEST_F(ProfilEditorPruefung, RepaintOnlyAfterAChoiceAndTheDirectCallReturnsAfterFertig)
{
    anlegen(1, QStringLiteral("B 1"), 0);
    anlegen(2, QStringLiteral("B 2"), 0);
    int neu = 0;
    const auto vorher = profileditordienste.neuzeichnen;
    profileditordienste.neuzeichnen = [&neu, vorher] {
        ++neu;
        if (vorher)
            vorher();
    };

    escape();
    ausfuehren(305);
    EXPECT_EQ(neu, 0) << "Escape at once repaints nothing";

    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(neu, 0) << "\"zur Menüleiste\" at once repaints nothing";

    eintrag(3);
    dialog([](TemplateDialog& f) {
        EXPECT_EQ(f.title(), QStringLiteral("Für alle Bodenprofile"));
        f.click(steuerung(QStringLiteral("&Schließen")));
    });
    escape();
    ausfuehren(305);
    EXPECT_GE(neu, 1) << "the copy-to-all form was shown";

    neu = 0;
    eintrag(6);
    knopf(QStringLiteral("fe&rtig"));
    escape();
    ausfuehren(305);
    EXPECT_GE(neu, 1);

    // Directly: the menu of profile 2, and back after "fe&rtig".
    neu = 0;
    datengesichert = true;
    QString status;
    knopf(QStringLiteral("fe&rtig"), [&status](TemplateDialog& m) {
        EXPECT_EQ(m.title(), QStringLiteral("Bohrprofil"));
        status = statusbar ? statusbar->holetext(1) : QString();
    });
    ablauf([] { editorbohrprofil(0, 2, true); });
    EXPECT_EQ(status, QStringLiteral("Bodenprofil: B 2"));
    EXPECT_FALSE(datengesichert);
    EXPECT_GE(neu, 1);
    EXPECT_EQ(anzbohrprofile, 2);

    // Directly, a confirmed deletion returns as "fe&rtig" does.
    knopf(QStringLiteral("&löschen"));
    antwort(1);
    ablauf([] { editorbohrprofil(0, 1, true); });
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 2"));
    profileditordienste.neuzeichnen = vorher;
}

// ---------------------------------------------------------------------------
// Deleting and duplicating

// Deleting asks first and "nein" keeps the entry; deleting a well that lies
// between two profiles moves the profile behind it up with its own data,
// and one undo brings the well back.
TEST_F(ProfilEditorPruefung, DeleteAsksAndMovesTheFollowingProfileUpAndUndoBringsItBack)
{
    anlegen(1, QStringLiteral("B 1"), 0);
    rks& w = anlegen(2, QStringLiteral("BR 1"), 1);
    rks& p2 = anlegen(3, QStringLiteral("B 2"), 0);
    w.myhoehe = 55.5f;
    w.hoehetext = QStringLiteral("55.50");
    p2.myhoehe = 101.25f;
    p2.hoehetext = QStringLiteral("101.25");
    sepschichten(p2, {QStringLiteral("2.00//S//"), QStringLiteral("4.00//G//")}, QStringLiteral("Sand"));
    p2.myguid = QStringLiteral("{B2}");
    p2.txtct1 = 1;
    p2.txtli1[1].txtli = QStringLiteral("KP 1");
    p2.konct = 1;
    p2.kon[1] = konsz{1.0f, 2.0f, 3};
    p2.anzverfuell = 1;
    (*p2.verfuell)[1].tiefe = 4.0f;
    (*p2.verfuell)[1].ftxt = QStringLiteral("Kies");
    p2.anzausbau = 1;
    (*p2.ausbau)[1].tiefe = 3.5f;
    (*p2.ausbau)[1].ftxt = QStringLiteral("Filterrohr");

    eintrag(5); // the wells' list: BR 1
    knopf(QStringLiteral("&löschen"));
    antwort(2); // "nein"
    QString status;
    knopf(QStringLiteral("&löschen"), [&status](TemplateDialog&) {
        status = statusbar ? statusbar->holetext(1) : QString();
    });
    antwort(1); // "ja"
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Brunnen"));
        EXPECT_EQ(::dialog->anz, 4) << "no well is left";
        d.click(101); // over to the profiles
    });
    dialog([](TemplateDialog& d) {
        ASSERT_EQ(::dialog->anz, 6);
        EXPECT_EQ(::dialog->a[5].stri, QStringLiteral("B 1            "));
        EXPECT_EQ(::dialog->a[6].stri, QStringLiteral("B 2            "));
        d.pressEscape();
    });
    ausfuehren(306);
    EXPECT_EQ(status, QStringLiteral("Brunnen: BR 1")) << "\"nein\" returns to the menu of the same well";
    ASSERT_EQ(meldungen.size(), 2) << meldungen.join(QStringLiteral(" / ")).toStdString();
    for (const QString& m : meldungen) {
        EXPECT_TRUE(m.startsWith(QStringLiteral("Bestätigen: "))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("BR 1 wirklich löschen ?"))) << m.toStdString();
    }
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 1"));
    const rks& n2 = *bohrprofile[2];
    EXPECT_EQ(n2.bez, QStringLiteral("B 2"));
    EXPECT_EQ(n2.bohrung_brunnen, 0);
    EXPECT_FLOAT_EQ(n2.myhoehe, 101.25f);
    ASSERT_EQ(n2.schct, 2);
    EXPECT_EQ(n2.lage(2).ftxt, QStringLiteral("Sand"));
    EXPECT_EQ(n2.sepdat->getsep(2), QStringLiteral("4.00//G//"));
    EXPECT_EQ(n2.myguid, QStringLiteral("{B2}")) << "the profile that moved up is still the same borehole";
    EXPECT_EQ(n2.txtct1, 1);
    EXPECT_EQ(n2.txtli1[1].txtli, QStringLiteral("KP 1"));
    EXPECT_EQ(n2.kon[1], (konsz{1.0f, 2.0f, 3}));
    ASSERT_EQ(n2.anzverfuell, 1);
    EXPECT_EQ((*n2.verfuell)[1].ftxt, QStringLiteral("Kies"));
    EXPECT_FLOAT_EQ((*n2.verfuell)[1].tiefe, 4.0f);
    ASSERT_EQ(n2.anzausbau, 1);
    EXPECT_EQ((*n2.ausbau)[1].ftxt, QStringLiteral("Filterrohr"));
    EXPECT_FALSE(datengesichert);

    // One undo: the well is back between the profiles.
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BR 1"));
    EXPECT_EQ(bohrprofile[2]->bohrung_brunnen, 1);
    EXPECT_FLOAT_EQ(bohrprofile[2]->myhoehe, 55.5f);
    EXPECT_EQ(bohrprofile[3]->bez, QStringLiteral("B 2"));
    EXPECT_EQ(bohrprofile[3]->schct, 2);
}

// A duplicate becomes the profile being edited: its basic data open with
// the original's values, the menu names the copy, and deleting from that
// menu deletes the copy, never the original. A well's duplicate is a well.
TEST_F(ProfilEditorPruefung, DuplicateIsEditedNextAndItsMenuWorksOnTheCopy)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    p.myhoehe = 88.0f;
    p.hoehetext = QStringLiteral("88.00");
    sepschichten(p, {QStringLiteral("1.00//U//"), QStringLiteral("3.00//S//")}, QStringLiteral("Schluff"));
    rks& br = anlegen(2, QStringLiteral("BR 1"), 1);
    br.anzverfuell = 1;
    (*br.verfuell)[1].tiefe = 3.0f;
    (*br.verfuell)[1].ftxt = QStringLiteral("Kies");
    br.anzausbau = 1;
    (*br.ausbau)[1].tiefe = 2.0f;
    (*br.ausbau)[1].ftxt = QStringLiteral("Filterrohr");

    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
        EXPECT_EQ(w.text(feld(QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("B 1"));
        EXPECT_NEAR(zahl(w, feld(QStringLiteral("Höhe:"))), 88.0, 1e-6);
        w.typeText(feld(QStringLiteral("Bezeichnung:")), QStringLiteral("B 1a"));
        w.click(steuerung(QStringLiteral("&OK")));
    });
    QString status;
    knopf(QStringLiteral("&Grunddaten"), [&status](TemplateDialog&) {
        status = statusbar ? statusbar->holetext(1) : QString();
    });
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(feld(QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("B 1a"));
        w.click(steuerung(QStringLiteral("&Abbruch")));
    });
    knopf(QStringLiteral("&löschen"));
    antwort(1);
    dialog([](TemplateDialog& d) {
        ASSERT_EQ(::dialog->anz, 5) << "the original is left";
        EXPECT_EQ(::dialog->a[5].stri, QStringLiteral("B 1            "));
        d.click(101); // over to the wells
    });
    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Brunnen")) << "a well's copy opens the well's basic data";
        w.click(steuerung(QStringLiteral("&Abbruch")));
    });
    knopf(QStringLiteral("fe&rtig"));
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(::dialog->anz, 6) << "two wells";
        d.pressEscape();
    });
    ausfuehren(305);

    EXPECT_EQ(status, QStringLiteral("Bodenprofil: B 1a"));
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Bohrprofil B 1a wirklich löschen ?"))) << meldungen[0].toStdString();
    ASSERT_EQ(anzbohrprofile, 3);
    const rks& o = *bohrprofile[1];
    EXPECT_EQ(o.bez, QStringLiteral("B 1"));
    EXPECT_FLOAT_EQ(o.myhoehe, 88.0f);
    ASSERT_EQ(o.schct, 2);
    EXPECT_EQ(o.lage(1).ftxt, QStringLiteral("Schluff"));
    EXPECT_EQ(o.sepdat->getsep(2), QStringLiteral("3.00//S//"));
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BR 1"));
    rks& kopie = *bohrprofile[3];
    EXPECT_EQ(kopie.bez, QStringLiteral("BR 1"));
    EXPECT_EQ(kopie.bohrung_brunnen, 1);
    ASSERT_EQ(kopie.anzverfuell, 1);
    ASSERT_EQ(kopie.anzausbau, 1);
    EXPECT_EQ((*kopie.verfuell)[1].ftxt, QStringLiteral("Kies"));
    EXPECT_EQ((*kopie.ausbau)[1].ftxt, QStringLiteral("Filterrohr"));
    // The copy's backfill and casing are its own.
    (*kopie.verfuell)[1].ftxt = QStringLiteral("Ton");
    (*kopie.ausbau)[1].ftxt = QStringLiteral("Vollrohr");
    EXPECT_EQ((*bohrprofile[2]->verfuell)[1].ftxt, QStringLiteral("Kies"));
    EXPECT_EQ((*bohrprofile[2]->ausbau)[1].ftxt, QStringLiteral("Filterrohr"));
}

// ---------------------------------------------------------------------------
// Re-interpreting

// "a&lle interpret." takes the SEP short texts of the current profile
// again; the check box extends it to every entry of the table, wells too.
// Layers without a SEP short text keep what was typed; "&Abbruch" changes
// nothing.
TEST_F(ProfilEditorPruefung, ReinterpretingReachesTheOthersOnlyWhenTicked)
{
    rks& p1 = anlegen(1, QStringLiteral("B 1"), 0);
    rks& p2 = anlegen(2, QStringLiteral("B 2"), 0);
    rks& w = anlegen(3, QStringLiteral("BR 1"), 1);
    const QString hand = QStringLiteral("von Hand");
    for (rks* p : {&p1, &p2, &w})
        sepschichten(*p, {QStringLiteral("1.20/qh/fS;u2/f/br"), QStringLiteral("3.50//S///kos5")}, hand);
    // Layer 2 of B 1 is a line of the program's own abbreviations.
    p1.sepdat->setzemitsepkurz(2, 6);

    const auto alle = [this](bool ankreuzen, bool abbrechen) {
        eintrag(5);
        knopf(QStringLiteral("a&lle interpret."));
        dialog([ankreuzen, abbrechen](TemplateDialog& a) {
            EXPECT_EQ(a.title(), QStringLiteral("Alle interpretieren"));
            EXPECT_NE(steuerung(QStringLiteral("Wirklich alle Schichten neu interpretieren ?")), 0);
            const int kasten = steuerung(QStringLiteral("Alle Bodenprofile neu interpretieren"));
            ASSERT_NE(kasten, 0);
            EXPECT_FALSE(a.isChecked(kasten));
            if (ankreuzen)
                a.click(kasten);
            a.click(steuerung(abbrechen ? QStringLiteral("&Abbruch") : QStringLiteral("&OK")));
        });
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    };

    alle(true, true);
    for (const rks* p : {&p1, &p2, &w})
        EXPECT_EQ(p->lage(1).ftxt, hand) << p->bez.toStdString() << ": \"Abbruch\" interprets nothing";

    alle(false, false);
    EXPECT_NE(p1.lage(1).ftxt, hand) << "the current profile is interpreted";
    EXPECT_FALSE(p1.lage(1).ftxt.isEmpty());
    EXPECT_FLOAT_EQ(p1.lage(1).tiefe, 1.2f);
    EXPECT_EQ(p1.lage(2).ftxt, hand) << "a layer without a SEP short text keeps its text";
    EXPECT_EQ(p2.lage(1).ftxt, hand) << "another profile stays without the check box";
    EXPECT_EQ(w.lage(1).ftxt, hand);

    alle(true, false);
    EXPECT_NE(p2.lage(1).ftxt, hand) << "with the check box every profile";
    EXPECT_NE(p2.lage(2).ftxt, hand);
    EXPECT_FLOAT_EQ(p2.lage(2).tiefe, 3.5f);
    EXPECT_NE(w.lage(1).ftxt, hand) << "wells are interpreted too";
    EXPECT_EQ(p1.lage(2).ftxt, hand);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
}

// ---------------------------------------------------------------------------
// One profile as a document of its own

// "spe&ichern" of "LAMINOR-Datei" writes a document holding only the
// current profile; the document being edited keeps its name and its
// profiles. A cancelled file choice writes nothing.
TEST_F(ProfilEditorPruefung, OneProfileIsWrittenAsADocumentOfItsOwn)
{
    anlegen(1, QStringLiteral("B 1"), 0);
    rks& p2 = anlegen(2, QStringLiteral("B 2"), 0);
    anlegen(3, QStringLiteral("BR 3"), 1);
    p2.myhoehe = 77.25f;
    p2.hoehetext = QStringLiteral("77.25");
    p2.xpos = 40.0f;
    sepschichten(p2, {QStringLiteral("1.00//U//"), QStringLiteral("2.50//T//")}, QStringLiteral("Ton"));
    const QString name = dokumentname;
    const QString pfad = ordner + QStringLiteral("einzeln.kzq");

    datengesichert = false;
    bool danach = true;
    eintrag(6);
    knopf(QStringLiteral("spe&ichern"));
    datei(QString()); // cancelled
    knopf(QStringLiteral("spe&ichern"));
    datei(pfad);
    knopf(QStringLiteral("fe&rtig"), [&danach](TemplateDialog&) { danach = datengesichert; });
    eintrag(2);
    ausfuehren(305);
    EXPECT_FALSE(danach) << "writing one profile does not save the document";
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(dokumentname, name) << "the document keeps its name";
    ASSERT_EQ(anzbohrprofile, 3);
    ASSERT_TRUE(QFile::exists(pfad));
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readLine().trimmed(), QByteArray("QUOR-Dtszv 51"));
    }
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 1) << "the cancelled choice wrote nothing";

    QString lesen = pfad;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, lesen));
    ASSERT_EQ(anzbohrprofile, 1) << "the file holds the one profile";
    const rks& g = *bohrprofile[1];
    EXPECT_EQ(g.bez.trimmed(), QStringLiteral("B 2"));
    EXPECT_FLOAT_EQ(g.myhoehe, 77.25f);
    EXPECT_FLOAT_EQ(g.xpos, 40.0f);
    ASSERT_EQ(g.schct, 2);
    EXPECT_EQ(g.lage(2).ftxt, QStringLiteral("Ton"));
    EXPECT_FLOAT_EQ(g.lage(2).tiefe, 2.0f);
}

// ---------------------------------------------------------------------------
// Basic data of a profile

// Every field of the profile's basic data reaches the profile and survives
// the document round trip: offset, position, width, text side, lower end,
// casing top and widths, coordinate system, easting, northing.
TEST_F(ProfilEditorPruefung, ProfileBasicDataReachTheProfileAndTheDocument)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    const int rechtsvorher = p.profilnachrechts;
    p.anzausbau = 2;
    (*p.ausbau)[1].tiefe = 0.5f;
    (*p.ausbau)[2].tiefe = 3.0f;

    eintrag(5);
    knopf(QStringLiteral("&Grunddaten"));
    QStringList listeneintraege;
    QStringList rahmen;
    dialog([&](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
        rahmen = rahmentitel();
        const int liste = antwort::liste(w);
        for (int i = 0; i < w.itemCount(liste); ++i)
            listeneintraege << w.itemText(liste, i);
        w.setCurrentIndex(liste, 10); // "DHDN GK 3"
        w.typeText(feld(QStringLiteral("Bezeichnung:")), QStringLiteral("Bohrung mit einem zu langen Namen"));
        w.typeText(feld(QStringLiteral("Höhenversatz:")), QStringLiteral("1.25"));
        w.typeText(feld(QStringLiteral("x:")), QStringLiteral("33.5"));
        w.typeText(feld(QStringLiteral("Breite:")), QStringLiteral("2.5"));
        w.click(steuerung(QStringLiteral("nach &rechts")));
        w.typeText(feld(QStringLiteral("Abstand:")), QStringLiteral("0.125"));
        w.typeText(feld(QStringLiteral("Oberkante des Ausbaus [") + holeeinheitkurz() + QStringLiteral(" u. OK Gelände]:")),
                   QStringLiteral("1.5"));
        w.typeText(feld(QStringLiteral("Breite des Ausbaus [") + holeeinheitkurz() + QStringLiteral("]:")),
                   QStringLiteral("0.4"));
        w.typeText(feld(QStringLiteral("Breite der Verfüllung [") + holeeinheitkurz() + QStringLiteral("]:")),
                   QStringLiteral("0.75"));
        w.click(steuerung(QStringLiteral("Profil unten nicht schließen")));
        w.typeText(feld(QStringLiteral("Rechtswert [") + holeeinheitkurz() + QStringLiteral("]:")),
                   QStringLiteral("3512345.67"));
        w.typeText(feld(QStringLiteral("Hochwert [") + holeeinheitkurz() + QStringLiteral("]:")),
                   QStringLiteral("5712345.89"));
        w.click(steuerung(QStringLiteral("&OK")));
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(listeneintraege,
              QStringLiteral("UTM 32N ZONE|UTM 33N ZONE|DB REF GK 2|DB REF GK 3|DB REF GK 4|DB REF GK 5|UTM 32N|UTM "
                             "33N|UTM 38N|DHDN GK 2|DHDN GK 3|DHDN GK 4|DHDN GK 5|WebMercator")
                  .split(QLatin1Char('|')));
    for (const QString& t : {QStringLiteral("Bezeichnung und Position"), QStringLiteral("Grundwasser [") + u + QStringLiteral("]"),
                             QStringLiteral("Ausbau + Verfüllung"), QStringLiteral("Profil unten"),
                             QStringLiteral("Geographische Position")})
        EXPECT_TRUE(rahmen.contains(t)) << t.toStdString() << " in " << rahmen.join(QStringLiteral(" / ")).toStdString();

    const auto pruefen = [rechtsvorher](const char* wo) {
        SCOPED_TRACE(wo);
        ASSERT_EQ(anzbohrprofile, 1);
        const rks& q = *bohrprofile[1];
        EXPECT_EQ(q.bez.trimmed(), QStringLiteral("Bohrung mit einem zu lang")) << "at most 25 characters";
        EXPECT_FLOAT_EQ(q.hoeheversatz, 1.25f);
        EXPECT_FLOAT_EQ(q.xpos, 33.5f);
        EXPECT_FLOAT_EQ(q.bohrbreite, 2.5f);
        EXPECT_EQ(q.profilnachrechts, rechtsvorher == 5 ? 6 : 5);
        EXPECT_FLOAT_EQ(q.gwabstdvomprofil, 0.125f) << "three decimals";
        EXPECT_FLOAT_EQ(q.okausbau, 1.5f);
        EXPECT_FLOAT_EQ(q.ausbaubreite, 0.4f);
        EXPECT_FLOAT_EQ(q.verfuellbreite, 0.75f);
        EXPECT_EQ(q.unten_auf, 5);
        EXPECT_EQ(koordinatensystem, 11) << "the 1-based number of \"DHDN GK 3\"";
        EXPECT_NEAR(q.bimrechtswert, 3512345.67, 1e-6);
        EXPECT_NEAR(q.bimhochwert, 5712345.89, 1e-6);
    };
    pruefen("in the profile");
    // The casing layers in use keep their depths; the unused ones start at the casing top.
    EXPECT_FLOAT_EQ((*p.ausbau)[1].tiefe, 0.5f);
    EXPECT_FLOAT_EQ((*p.ausbau)[2].tiefe, 3.0f);
    for (int i = 3; i <= 30; ++i)
        EXPECT_FLOAT_EQ((*p.ausbau)[i].tiefe, 1.5f) << "casing layer " << i;

    QString pfad = ordner + QStringLiteral("grunddaten.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));
    dokumentzuruecksetzen();
    koordinatensystem = 1;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, pfad));
    pruefen("after saving and loading");
}

// A profile width at or below 0.01 becomes 0.01, a backfill width at or
// below 0.01 becomes 0 (no backfill column); wider ones stay as typed.
TEST_F(ProfilEditorPruefung, WidthsAtOrBelowTheLeastAreRaisedOrCleared)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    struct Fall {
        const char* text;
        float profil, verfuellung;
    };
    const Fall faelle[] = {
        {"-2", 0.01f, 0.0f}, {"0", 0.01f, 0.0f}, {"0.01", 0.01f, 0.0f}, {"0.02", 0.02f, 0.02f}, {"1.5", 1.5f, 1.5f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        eintrag(5);
        knopf(QStringLiteral("&Grunddaten"));
        dialog([&f](TemplateDialog& w) {
            w.typeText(feld(QStringLiteral("Breite:")), QString::fromUtf8(f.text));
            w.typeText(feld(QStringLiteral("Breite der Verfüllung [") + holeeinheitkurz() + QStringLiteral("]:")),
                       QString::fromUtf8(f.text));
            w.click(steuerung(QStringLiteral("&OK")));
        });
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
        EXPECT_FLOAT_EQ(p.bohrbreite, f.profil);
        EXPECT_FLOAT_EQ(p.verfuellbreite, f.verfuellung);
    }
}

// The "? " buttons show their information while the dialog stays open with
// what was typed; "&weitere" opens the further levels only when no input
// error was reported; their "&Info" explains every letter that draws a
// symbol.
TEST_F(ProfilEditorPruefung, InformationAndFurtherLevelsWaitForValidInput)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);

    eintrag(5);
    knopf(QStringLiteral("&Grunddaten"));
    dialog([this](TemplateDialog& w) {
        w.typeText(feld(QStringLiteral("x:")), QStringLiteral("12"));
        w.click(fragenach(QStringLiteral("nach &rechts")));
        EXPECT_FALSE(w.isEnded()) << "the information leaves the dialog open";
        w.click(fragenach(QStringLiteral("Höhenversatz:")));
        EXPECT_FALSE(w.isEnded());
        w.click(fragenach(QStringLiteral("Profil unten nicht schließen")));
        EXPECT_FALSE(w.isEnded());
        w.click(fragenach(QStringLiteral("Koordinatensystem")));
        w.click(fragenach(QStringLiteral("Hochwert [") + holeeinheitkurz() + QStringLiteral("]:")));
        EXPECT_FALSE(w.isEnded());
        EXPECT_NEAR(zahl(w, feld(QStringLiteral("x:"))), 12.0, 1e-9) << "the typed value stays";
        EXPECT_EQ(meldungen.size(), 5) << meldungen.join(QStringLiteral(" / ")).toStdString();
        w.typeText(feld(QStringLiteral("Höhe:")), QStringLiteral("hoch"));
        w.click(steuerung(QStringLiteral("&weitere")));
    });
    // Message (a), then the basic data again, not the further levels.
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil")) << "no further levels after an input error";
        if (w.title() != QStringLiteral("Bohrprofil")) {
            w.pressEscape();
            return;
        }
        EXPECT_EQ(w.text(feld(QStringLiteral("Höhe:"))).trimmed(), QStringLiteral("hoch"));
        w.typeText(feld(QStringLiteral("Höhe:")), QStringLiteral("45.5"));
        w.click(steuerung(QStringLiteral("&weitere")));
    });
    dialog([](TemplateDialog& g) {
        EXPECT_EQ(g.title(), QStringLiteral("weitere Grundwasserstände"));
        g.click(steuerung(QStringLiteral("&Info")));
    });
    dialog([](TemplateDialog& g) {
        EXPECT_EQ(g.title(), QStringLiteral("weitere Grundwasserstände"));
        g.click(steuerung(QStringLiteral("&Abbruch")));
    });
    knopf(QStringLiteral("&OK"), [](TemplateDialog& w) { EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil")); });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);

    ASSERT_EQ(meldungen.size(), 7) << meldungen.join(QStringLiteral(" / ")).toStdString();
    const QString rechts = meldungen[0];
    for (const char* zeile : {"x = Position der Bohrung von linken Rand der Grafik",
                              "Breite = Breite der Bohrung in der grafischen Darstellung",
                              "rechts vom Profil dargestellt. Ansonsten links."})
        EXPECT_TRUE(rechts.contains(QString::fromUtf8(zeile))) << zeile << " in " << rechts.toStdString();
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("Die Bohrung wird um den Höhenversatz vertikal verschoben dargestellt")))
        << meldungen[1].toStdString();
    for (const char* zeile : {"Bei Aktivierung wird das Bodenprofil unten nicht geschlossen",
                              "und die Tiefe wird nicht geschrieben.",
                              "Damit kann angedeutet werden, dass die unterste Schicht tiefer reicht."})
        EXPECT_TRUE(meldungen[2].contains(QString::fromUtf8(zeile))) << zeile << " in " << meldungen[2].toStdString();
    EXPECT_TRUE(meldungen[5].startsWith(QStringLiteral("Fehler: "))) << meldungen[5].toStdString();
    EXPECT_TRUE(meldungen[5].contains(QStringLiteral("Eingabefehler bei Höhe !!"))) << meldungen[5].toStdString();
    for (int i : {3, 4})
        EXPECT_TRUE(meldungen[i].contains(QStringLiteral("Nur für BIM-Export"))) << meldungen[i].toStdString();
    // The symbols box: every letter with its meaning.
    EXPECT_TRUE(meldungen[6].startsWith(QStringLiteral("Symbole für weitere GWs: "))) << meldungen[6].toStdString();
    for (const char* zeile : {"Wenn Sie beim \"Text davor\" einen", "der nachfolgenden Buchstaben an-,",
                              "geben, werden Symbole gezeichnet.", "Q ==> GW versickert", "P ==> GW angestiegen",
                              "B ==> GW angebohrt", "R ==> Ruhe-GW", "W ==> GW nach Bohrende"})
        EXPECT_TRUE(meldungen[6].contains(QString::fromUtf8(zeile))) << zeile << " is not shown";

    EXPECT_FLOAT_EQ(p.myhoehe, 45.5f);
    EXPECT_FLOAT_EQ(p.xpos, 12.0f);
}

// "&Abbruch" after a pass whose "&OK" was refused for a text that is no
// number takes nothing of that pass: neither the refused level nor any
// other field typed with it. In the basic data of a profile, of a well and
// in the further groundwater levels.
TEST_F(ProfilEditorPruefung, CancelAfterARefusedPassKeepsEveryField)
{
    struct Fall {
        const char* name;
        int befehl;
        int brunnen;
        bool weitere; // through "&weitere"
        QString dialogtitel;
        QString meldung;
        std::function<void(TemplateDialog&)> tippen;
    };
    const QString u = holeeinheitkurz();
    const Fall faelle[] = {
        {"profile", 305, 0, false, QStringLiteral("Bohrprofil"), QStringLiteral("Eingabefehler bei Höhe !!"),
         [](TemplateDialog& w) {
             w.typeText(feld(QStringLiteral("x:")), QStringLiteral("99"));
             w.typeText(feld(QStringLiteral("Höhenversatz:")), QStringLiteral("4"));
             w.typeText(feld(QStringLiteral("Höhe:")), QStringLiteral("hoch"));
         }},
        {"well", 306, 1, false, QStringLiteral("Brunnen"), QStringLiteral("Eingabefehler bei Grundwasser (Ruhe) !!"),
         [u](TemplateDialog& w) {
             w.typeText(feld(QStringLiteral("x [") + u + QStringLiteral("]:")), QStringLiteral("99"));
             w.typeText(feld(QStringLiteral("Höhenversatz:")), QStringLiteral("4"));
             w.typeText(feld(QStringLiteral("Ruhe:")), QStringLiteral("trocken"));
         }},
        {"further levels", 305, 0, true, QStringLiteral("weitere Grundwasserstände"),
         QStringLiteral("Eingabefehler bei Grundwasser 1 !!"),
         [](TemplateDialog& g) {
             const int davor1 = 100 + buildersteuerungohneblanks(QStringLiteral("Text davor:")) + 1;
             g.typeText(davor1, QStringLiteral("R"));
             g.typeText(davor1 + 2, QStringLiteral("tief"));
             g.typeText(davor1 + 6, QStringLiteral("6.5"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rks& p = anlegen(1, QStringLiteral("P"), f.brunnen);
        p.xpos = 7.0f;
        p.hoeheversatz = 0.5f;
        p.hoehetext = QStringLiteral("50.25");
        p.myhoehe = 50.25f;
        p.gwpruhe_str = QStringLiteral("2.0");
        p.gwpruhe = 2.0f;
        p.gwartedavor_str = QStringLiteral("W");
        p.gwarte_str = QStringLiteral("3.5");
        p.gwarte = 3.5f;
        p.gwgefal_str.clear();
        p.gwgefal = -1.0f;
        const rkswerte vorher = p;
        meldungen.clear();

        eintrag(5);
        knopf(QStringLiteral("&Grunddaten"));
        if (f.weitere)
            knopf(QStringLiteral("&weitere"));
        dialog([&f](TemplateDialog& w) {
            EXPECT_EQ(w.title(), f.dialogtitel);
            f.tippen(w);
            w.click(steuerung(QStringLiteral("&OK")));
        });
        dialog([&f](TemplateDialog& w) {
            EXPECT_EQ(w.title(), f.dialogtitel) << "the dialog again after the message";
            w.click(steuerung(QStringLiteral("&Abbruch")));
        });
        if (f.weitere)
            knopf(QStringLiteral("&Abbruch"));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(f.befehl);

        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: "))) << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains(f.meldung)) << meldungen[0].toStdString();
        EXPECT_FLOAT_EQ(p.xpos, vorher.xpos);
        EXPECT_FLOAT_EQ(p.hoeheversatz, vorher.hoeheversatz);
        EXPECT_EQ(p.hoehetext, vorher.hoehetext);
        EXPECT_FLOAT_EQ(p.myhoehe, vorher.myhoehe);
        EXPECT_EQ(p.gwpruhe_str, vorher.gwpruhe_str);
        EXPECT_FLOAT_EQ(p.gwpruhe, vorher.gwpruhe);
        EXPECT_EQ(p.gwartedavor_str, vorher.gwartedavor_str);
        EXPECT_EQ(p.gwarte_str, vorher.gwarte_str);
        EXPECT_FLOAT_EQ(p.gwarte, vorher.gwarte);
        EXPECT_EQ(p.gwgefal_str, vorher.gwgefal_str);
        EXPECT_FLOAT_EQ(p.gwgefal, vorher.gwgefal);
    }
}

// A refused pass lost the fields below the height (read after its message
// had taken over the builder), and "&Abbruch" after it kept what the pass
// had taken. Now the dialog shows again every field as typed, and
// "&Abbruch" gives back also what lies beside the profile's own values: the
// depths of the unused casing layers (moved with the casing top), the
// sheet's coordinate system and the identifier that the new name dropped.
TEST_F(ProfilEditorPruefung, CancelAfterARefusedPassGivesBackCasingCoordinatesAndIdentifier)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    p.myguid = QStringLiteral("{B1}");
    p.okausbau = 0.5f;
    p.anzausbau = 1;
    for (int i = 1; i <= kAusbautenMax; ++i)
        (*p.ausbau)[i].tiefe = 0.25f * float(i);
    koordinatensystem = 3;
    const QString oberkante =
        QStringLiteral("Oberkante des Ausbaus [") + u + QStringLiteral(" u. OK Gelände]:");

    dialog([&oberkante](TemplateDialog& w) {
        w.setCurrentIndex(antwort::liste(w), 10); // "DHDN GK 3"
        w.typeText(feld(QStringLiteral("Bezeichnung:")), QStringLiteral("B 1 neu"));
        w.typeText(feld(oberkante), QStringLiteral("1.5"));
        w.typeText(feld(QStringLiteral("Höhe:")), QStringLiteral("hoch"));
        w.click(steuerung(QStringLiteral("&OK")));
    });
    dialog([&oberkante](TemplateDialog& w) {
        EXPECT_EQ(w.text(feld(QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("B 1 neu"))
            << "the dialog shows again what was typed";
        EXPECT_NEAR(zahl(w, feld(oberkante)), 1.5, 1e-9);
        w.click(steuerung(QStringLiteral("&Abbruch")));
    });
    ablauf([&p] { grunddatenbohrprofil(p); });

    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Eingabefehler bei Höhe !!")))
        << meldungen[0].toStdString();
    EXPECT_EQ(p.bez, QStringLiteral("B 1"));
    EXPECT_EQ(p.myguid, QStringLiteral("{B1}"));
    EXPECT_FLOAT_EQ(p.okausbau, 0.5f);
    for (int i = 1; i <= kAusbautenMax; ++i)
        EXPECT_FLOAT_EQ((*p.ausbau)[i].tiefe, 0.25f * float(i)) << "casing layer " << i;
    EXPECT_EQ(koordinatensystem, 3);
}

// ---------------------------------------------------------------------------
// Basic data of a well

// The well's groundwater frame names what the levels are measured from;
// "&Abbruch" keeps every field.
TEST_F(ProfilEditorPruefung, WellGroundwaterFrameNamesItsReference)
{
    rks& b = anlegen(1, QStringLiteral("BR 1"), 1);
    b.xpos = 7.0f;

    struct Fall {
        int okverf;
        QString titel;
    };
    const Fall faelle[] = {
        {5, QStringLiteral("Grundwasser [") + u + QStringLiteral(" u. OK Verfüllung]")},
        {6, QStringLiteral("Grundwasser [") + u + QStringLiteral(" u. OK Brunnen]")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.okverf);
        b.hoehenaufokverf = f.okverf;
        QStringList rahmen;
        eintrag(5);
        knopf(QStringLiteral("&Grunddaten"));
        dialog([&rahmen](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Brunnen"));
            rahmen = rahmentitel();
            w.typeText(feld(QStringLiteral("x [") + holeeinheitkurz() + QStringLiteral("]:")), QStringLiteral("99"));
            w.click(steuerung(QStringLiteral("&Abbruch")));
        });
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(306);
        EXPECT_TRUE(rahmen.contains(f.titel)) << rahmen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_FLOAT_EQ(b.xpos, 7.0f) << "\"Abbruch\" took nothing";
        EXPECT_EQ(b.hoehenaufokverf, f.okverf);
    }
}

// ---------------------------------------------------------------------------
// New entries

// A new profile starts as a new profile in a slot never used before: with
// a name of 25 blanks and its kind, and nothing of a profile that once lay
// in the same slot, whether that one went by loading a smaller document or
// by deleting it.
TEST_F(ProfilEditorPruefung, ANewProfileInAFormerlyUsedSlotStartsEmpty)
{
    const QString klein = ordner + QStringLiteral("klein.kzq");
    anlegen(1, QStringLiteral("B 1"), 0);
    QString pfad = klein;
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, pfad));

    /// What the tests compare of a new profile.
    const auto bild = [](const rks& n) {
        QStringList b;
        b << n.bez << QString::number(n.bohrung_brunnen) << QString::number(n.schct)
          << (n.schct >= 1 ? n.lage(1).ftxt : QString()) << n.sepdat->getsep(1) << QString::number(n.anzverfuell)
          << n.hoehetext << QString::number(n.myhoehe) << QString::number(n.xpos) << n.textunter.trimmed()
          << n.gwpruhe_str << QString::number(n.gwpruhe) << n.myguid << QString::number(n.kurztextnehmen);
        return b.join(QStringLiteral(" | "));
    };
    const auto neues = [this] {
        eintrag(4, [](TemplateDialog&) { EXPECT_EQ(::dialog->anz, 5); });
        knopf(QStringLiteral("fe&rtig"));
        dialog([](TemplateDialog& d) {
            ASSERT_EQ(::dialog->anz, 6);
            EXPECT_EQ(::dialog->a[6].stri, QString(15, u' ')) << "a new profile's name is blank";
            d.pressEscape();
        });
        ausfuehren(305);
    };
    const auto loeschen = [this] {
        eintrag(6);
        knopf(QStringLiteral("&löschen"));
        antwort(1);
        eintrag(2);
        ausfuehren(305);
    };
    // The reference: a new profile in slot 2 before it was ever used. A test
    // before this one in the same process may have left its profile there.
    ASSERT_EQ(anzbohrprofile, 1);
    bohrprofile[2].reset();
    neues();
    ASSERT_EQ(anzbohrprofile, 2);
    const QString soll = bild(*bohrprofile[2]);
    EXPECT_EQ(bohrprofile[2]->bez, QString(25, u' '));
    EXPECT_EQ(bohrprofile[2]->bohrung_brunnen, 0);
    loeschen();
    ASSERT_EQ(anzbohrprofile, 1);

    const auto altesprofil = [this] {
        rks& p = anlegen(2, QStringLiteral("ALT"), 0);
        p.myhoehe = 99.0f;
        p.hoehetext = QStringLiteral("99.00");
        p.xpos = 50.0f;
        p.textunter = QStringLiteral("alter Text");
        p.myguid = QStringLiteral("{ALT}");
        p.gwpruhe_str = QStringLiteral("4.0");
        p.gwpruhe = 4.0f;
        p.anzverfuell = 1;
        (*p.verfuell)[1].tiefe = 3.0f;
        (*p.verfuell)[1].ftxt = QStringLiteral("Kies");
        sepschichten(p, {QStringLiteral("1.00//U//"), QStringLiteral("2.00//T//")}, QStringLiteral("alt"));
        p.kurztextnehmen = kurztextnehmenstandard == 5 ? 6 : 5;
    };
    struct Weg {
        const char* name;
        std::function<void()> vorbereiten;
    };
    const Weg wege[] = {
        {"a smaller document loaded over the table",
         [&] {
             altesprofil();
             QString lesen = klein;
             ASSERT_TRUE(kzqdateiladen(true, true, true, false, lesen));
         }},
        {"deleted in the editor",
         [&] {
             altesprofil();
             loeschen();
         }},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        w.vorbereiten();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(anzbohrprofile, 1);
        meldungen.clear();
        neues();
        ASSERT_EQ(anzbohrprofile, 2);
        EXPECT_EQ(bild(*bohrprofile[2]).toStdString(), soll.toStdString());
        EXPECT_EQ(bohrprofile[2]->anzverfuell, 0) << "the old profile's backfill came back";
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
        loeschen();
    }
}

// ---------------------------------------------------------------------------
// The drilling date

// The drilling date is shown in the system's short date form and read back
// in the same form: a date shown and taken as it stands is the same day,
// and the text shown for one day, typed in, gives that day, in the last
// century as in this one.
TEST_F(ProfilEditorPruefung, DrillingDateShownAndTypedIsTheSameDay)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    const QDate basis(1899, 12, 30);
    const QDate tage[] = {QDate(1965, 6, 1), QDate(1999, 12, 31), QDate(2024, 3, 15), QDate(2031, 7, 4)};

    // What the dialog shows for each day; "&OK" as it stands keeps the day.
    QStringList gezeigt;
    for (const QDate& t : tage) {
        SCOPED_TRACE(t.toString(Qt::ISODate).toStdString());
        p.bohrdatum = double(basis.daysTo(t));
        eintrag(5);
        knopf(QStringLiteral("&Grunddaten"));
        dialog([&gezeigt](TemplateDialog& w) {
            gezeigt << w.text(feld(QStringLiteral("Bohrdatum:")));
            w.click(steuerung(QStringLiteral("&OK")));
        });
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_DOUBLE_EQ(p.bohrdatum, double(basis.daysTo(t)))
            << "shown as \"" << gezeigt.last().toStdString() << "\" and read back as day "
            << basis.addDays(qint64(p.bohrdatum)).toString(Qt::ISODate).toStdString();
    }
    ASSERT_EQ(gezeigt.size(), 4);
    EXPECT_EQ(gezeigt.size(), QSet<QString>(gezeigt.begin(), gezeigt.end()).size()) << "each day its own text";

    // Each text typed over another day gives its own day.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(gezeigt[i].toStdString());
        p.bohrdatum = double(basis.daysTo(QDate(2010, 1, 1)));
        meldungen.clear();
        eintrag(5);
        knopf(QStringLiteral("&Grunddaten"));
        const QString text = gezeigt[i];
        dialog([text](TemplateDialog& w) {
            w.typeText(feld(QStringLiteral("Bohrdatum:")), text);
            w.click(steuerung(QStringLiteral("&OK")));
        });
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(basis.addDays(qint64(p.bohrdatum)), tage[i])
            << "read back as " << basis.addDays(qint64(p.bohrdatum)).toString(Qt::ISODate).toStdString();
    }
}

// ---------------------------------------------------------------------------
// Side-text settings for all profiles

// "&für alle" in the side-text settings copies the settings of both columns
// to every entry of the table, wells too; the entries of the columns and
// the open lower end stay each profile's own.
TEST_F(ProfilEditorPruefung, SideTextSettingsForAllReachWellsButNotTheEntries)
{
    rks& p1 = anlegen(1, QStringLiteral("B 1"), 0);
    rks& p2 = anlegen(2, QStringLiteral("B 2"), 0);
    rks& w = anlegen(3, QStringLiteral("BR 1"), 1);
    // Column 2 of B 1 as another document may hold it.
    p1.txtabstd2 = 4.5;
    p1.txtlmr2 = 1;
    p1.txtmitrahmen2 = 5;
    p1.txtuntstrich2 = 5;
    p1.arttxtabshoehe2 = 2;
    p1.txtlifarbe2 = rcolor_ext{10, 20, 30};
    p1.textli_2_txtfarbe = rcolor_ext{40, 50, 60};
    p1.mitrahmenfarbe2 = 5;
    p1.txtmitrahmen1 = 5;
    p1.mitrahmenfarbe1 = 5;
    p1.txtuntstrich1 = 5;
    p1.arttxtabshoehe1 = 1;
    p1.txtlifarbe1 = rcolor_ext{70, 80, 90};
    p1.textli_1_txtfarbe = rcolor_ext{100, 110, 120};
    p1.unten_auf = 6;
    for (rks* p : {&p2, &w}) {
        p->unten_auf = 5;
        p->txtct1 = 1;
        p->txtli1[1].txtli = QStringLiteral("Probe ") + p->bez;
        p->txtct2 = 1;
        p->txtli2[1].txtli = QStringLiteral("Pegel ") + p->bez;
    }

    eintrag(5);
    knopf(QStringLiteral("&Einst. Texte links"));
    dialog([](TemplateDialog& d) {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.startsWith(QStringLiteral("Abstand vom linken Profilrand"))) {
                d.typeText(100 + i + 1, QStringLiteral("2.5"));
                break;
            }
        d.click(steuerung(QStringLiteral("&für alle")));
    });
    dialog([](TemplateDialog& d) { d.click(steuerung(QStringLiteral("&OK"))); });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Einstellungen für alle übernehmen ?"))) << meldungen[0].toStdString();
    ASSERT_DOUBLE_EQ(p1.txtabstd1, 2.5);

    for (const rks* p : {&p2, &w}) {
        SCOPED_TRACE(p->bez.toStdString());
        EXPECT_DOUBLE_EQ(p->txtabstd1, p1.txtabstd1);
        EXPECT_EQ(p->txtlmr1, p1.txtlmr1);
        EXPECT_EQ(p->txtmitrahmen1, p1.txtmitrahmen1);
        EXPECT_EQ(p->txtuntstrich1, p1.txtuntstrich1);
        EXPECT_EQ(p->arttxtabshoehe1, p1.arttxtabshoehe1);
        EXPECT_EQ(p->txtlifarbe1, p1.txtlifarbe1);
        EXPECT_EQ(p->textli_1_txtfarbe, p1.textli_1_txtfarbe);
        EXPECT_EQ(p->mitrahmenfarbe1, p1.mitrahmenfarbe1);
        EXPECT_DOUBLE_EQ(p->txtabstd2, 4.5);
        EXPECT_EQ(p->txtlmr2, 1);
        EXPECT_EQ(p->txtmitrahmen2, 5);
        EXPECT_EQ(p->txtuntstrich2, 5);
        EXPECT_EQ(p->arttxtabshoehe2, 2);
        EXPECT_EQ(p->txtlifarbe2, (rcolor_ext{10, 20, 30}));
        EXPECT_EQ(p->textli_2_txtfarbe, (rcolor_ext{40, 50, 60}));
        EXPECT_EQ(p->mitrahmenfarbe2, 5);
        EXPECT_EQ(p->unten_auf, 5) << "the open lower end is the profile's own";
        EXPECT_EQ(p->txtct1, 1);
        EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Probe ") + p->bez);
        EXPECT_EQ(p->txtct2, 1);
        EXPECT_EQ(p->txtli2[1].txtli, QStringLiteral("Pegel ") + p->bez);
    }
}

// ---------------------------------------------------------------------------
// Undo

// A profile made with "&neues  " can be undone back to the document
// without it, and redo brings it back with its basic data.
TEST_F(ProfilEditorPruefung, ANewProfileCanBeUndoneAndRedone)
{
    anlegen(1, QStringLiteral("B 1"), 0);
    eintrag(4);
    knopf(QStringLiteral("&Grunddaten"));
    dialog([](TemplateDialog& w) {
        w.typeText(feld(QStringLiteral("Bezeichnung:")), QStringLiteral("NEU"));
        w.typeText(feld(QStringLiteral("Höhe:")), QStringLiteral("12.5"));
        w.click(steuerung(QStringLiteral("&OK")));
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    ASSERT_EQ(bohrprofile[2]->bez, QStringLiteral("NEU"));

    QStringList schritte;
    for (int i = 0; i < 4 && anzbohrprofile == 2; ++i) {
        ausfuehren(201);
        schritte << QStringLiteral("%1:%2").arg(anzbohrprofile).arg(anzbohrprofile >= 2 ? bohrprofile[2]->bez.trimmed() : QString());
    }
    SCOPED_TRACE(schritte.join(QStringLiteral(", ")).toStdString());
    EXPECT_EQ(anzbohrprofile, 1) << "undo returns to the document without the new profile";
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 1"));
    for (int i = 0; i < 4 && !(anzbohrprofile == 2 && bohrprofile[2]->bez == QStringLiteral("NEU")); ++i)
        ausfuehren(202);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("NEU"));
    EXPECT_FLOAT_EQ(bohrprofile[2]->myhoehe, 12.5f);
}

// ---------------------------------------------------------------------------
// Identifiers

// A profile's identifier names one borehole: a duplicate never carries the
// original's identifier, whether its basic data are taken unchanged or
// cancelled, while the original keeps its own; a name that differs only by
// trailing blanks is no new name.
TEST_F(ProfilEditorPruefung, ADuplicateNeverSharesTheOriginalsIdentifier)
{
    rks& p = anlegen(1, QStringLiteral("B 1"), 0);
    p.myguid = QStringLiteral("{ORIGINAL}");
    for (const char* knopfname : {"&OK", "&Abbruch"}) {
        SCOPED_TRACE(knopfname);
        eintrag(5);
        knopf(QStringLiteral("&duplizieren"));
        knopf(QString::fromUtf8(knopfname));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }
    ASSERT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[1]->myguid, QStringLiteral("{ORIGINAL}"));
    for (int i = 2; i <= 3; ++i) {
        EXPECT_EQ(bohrprofile[i]->bez, QStringLiteral("B 1"));
        EXPECT_NE(bohrprofile[i]->myguid, QStringLiteral("{ORIGINAL}")) << "copy " << i << " claims the original's borehole";
    }

    // Trailing blanks typed after the same name.
    eintrag(5);
    knopf(QStringLiteral("&Grunddaten"));
    dialog([](TemplateDialog& w) {
        w.typeText(feld(QStringLiteral("Bezeichnung:")), QStringLiteral("B 1     "));
        w.click(steuerung(QStringLiteral("&OK")));
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 1"));
    EXPECT_EQ(bohrprofile[1]->myguid, QStringLiteral("{ORIGINAL}"));
}
