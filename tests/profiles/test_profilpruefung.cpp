// Entering borehole logs as the user does: command 305 (and 306), the
// selection dialog and the editor menu answered, the layer input form
// driven through its buttons and fields, the copy-to-all form through its
// "für alle" buttons. What ends up in the profiles is checked, and that it
// survives saving, loading and undo; the limits of 250 layers and 100
// profiles, numbers typed wrongly and cancelled forms.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/schichteneingabe.h"
#include "sep/sep.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/support/buildersteuerung.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

using platform::TemplateDialog;

namespace
{

/// One layer as the tests compare it.
struct Schicht {
    double tiefe;
    QString a1;
};

/// The program with a new document and the SEP catalogue; every box and
/// dialog a command shows is answered by the queued steps of Befehlsweg.
class Profilpruefung : public ::testing::Test, public Befehlsweg
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        // The basic-data dialog names the profile it is opened for.
        profileditordienste.grunddaten = [this](rks& p, int) { p.bez = naechstername; };
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }

    // Editor walks ------------------------------------------------------------

    /// A new profile named `name` through "&neues  ", its layers entered by `form`.
    void neuesprofil(const QString& name, std::function<void(TemplateDialog&)> form)
    {
        naechstername = name;
        eintrag(4);
        knopf(QStringLiteral("&Grunddaten"));
        knopf(QStringLiteral("&Schichten"));
        dialog(std::move(form));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }
    /// The layer form of the k-th profile of the selection dialog.
    void schichtenvon(int k, std::function<void(TemplateDialog&)> form)
    {
        eintrag(4 + k);
        knopf(QStringLiteral("&Schichten"));
        dialog(std::move(form));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
    }

    /// Mutterboden to 1.5, Kies to 4.0, then Sand to 2.5 typed last.
    void dreischichten()
    {
        neuesprofil(QStringLiteral("B 1"), [](TemplateDialog& w) {
            w.typeText(idTiefe, QStringLiteral("1,5"));
            w.typeText(idTextA1, QStringLiteral("Mutterboden"));
            w.typeText(idCode1, QStringLiteral("12"));
            w.click(idNaechste);
            w.typeText(idTiefe, QStringLiteral("4.0"));
            w.typeText(idTextA1, QStringLiteral("Kies"));
            w.click(idNaechste);
            w.typeText(idTiefe, QStringLiteral("2.5"));
            w.typeText(idTextA1, QStringLiteral("Sand"));
            w.typeText(idTextA2, QStringLiteral("schluffig"));
            w.typeText(idTextB, QStringLiteral("braun"));
            w.typeText(idKurztext, QStringLiteral("S,u"));
            w.typeText(idBodengruppe, QStringLiteral("SU"));
            w.click(idOk);
        });
    }

    static std::vector<Schicht> schichten(int nr = 1)
    {
        std::vector<Schicht> s;
        const rks& p = *bohrprofile[nr];
        for (int i = 1; i <= p.schct; ++i)
            s.push_back({p.lage(i).tiefe, p.lage(i).ftxt});
        return s;
    }
    static void erwarte(const std::vector<Schicht>& soll, int nr = 1)
    {
        const auto ist = schichten(nr);
        ASSERT_EQ(ist.size(), soll.size());
        for (size_t i = 0; i < soll.size(); ++i) {
            EXPECT_NEAR(ist[i].tiefe, soll[i].tiefe, 1e-4) << "layer " << i + 1;
            EXPECT_EQ(ist[i].a1, soll[i].a1) << "layer " << i + 1;
        }
    }
    static double zahl(TemplateDialog& w, int id)
    {
        return w.text(id).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }

    /// Saves the document under `name` (command 104 asks for it), starts a
    /// new document and loads it back.
    void speichernundladen(const QString& name)
    {
        const QString pfad = ordner + name;
        datei(pfad);
        ausfuehren(104);
        ASSERT_TRUE(QFile::exists(pfad));
        ASSERT_TRUE(datengesichert);
        ausfuehren(101);
        ASSERT_EQ(anzbohrprofile, 0) << "the new document holds no profiles";
        datei(pfad);
        ausfuehren(102);
    }

    QString ordner;
    QString naechstername = QStringLiteral("P");
};

} // namespace

// Layers typed out of depth order are sorted as each one is taken; the
// empty layer that "&nächste" opened after the last one is dropped by "&OK".
TEST_F(Profilpruefung, LayersTypedOutOfOrderAreSortedAndTheEmptyLastLayerIsDropped)
{
    neuesprofil(QStringLiteral("B 1"), [](TemplateDialog& w) {
        EXPECT_TRUE(w.title().startsWith(QStringLiteral("Schichtdaten B 1"))) << w.title().toStdString();
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 1"))) << w.title().toStdString();
        EXPECT_FALSE(w.isVisible(idBreite)) << "a profile's layers have no width";
        w.typeText(idTiefe, QStringLiteral("1,5"));
        w.typeText(idTextA1, QStringLiteral("Mutterboden"));
        w.typeText(idCode1, QStringLiteral("12"));
        w.click(idNaechste);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 2"))) << w.title().toStdString();
        EXPECT_EQ(zahl(w, idTiefe), 0.0);
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty());
        w.typeText(idTiefe, QStringLiteral("4.0"));
        w.typeText(idTextA1, QStringLiteral("Kies"));
        w.click(idNaechste);
        w.typeText(idTiefe, QStringLiteral("2.5"));
        w.typeText(idTextA1, QStringLiteral("Sand"));
        w.typeText(idTextA2, QStringLiteral("schluffig"));
        w.typeText(idTextB, QStringLiteral("braun"));
        w.typeText(idKurztext, QStringLiteral("S,u"));
        w.typeText(idBodengruppe, QStringLiteral("SU"));
        w.click(idNaechste);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 4"))) << w.title().toStdString();
        // Back: layer 3 is now the deepest one, Kies; layer 2 is Sand.
        w.click(idVorherige);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 3"))) << w.title().toStdString();
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        EXPECT_DOUBLE_EQ(zahl(w, idTiefe), 4.0);
        w.click(idVorherige);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
        EXPECT_EQ(w.text(idBodengruppe).trimmed(), QStringLiteral("SU"));
        w.click(idVorherige);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Mutterboden"));
        // "&vorherige" on layer 1 stays there.
        w.click(idVorherige);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 1"))) << w.title().toStdString();
        // Forward past the last layer and close on the empty one.
        w.click(idNaechste);
        w.click(idNaechste);
        w.click(idNaechste);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 4"))) << w.title().toStdString();
        w.click(idOk);
        EXPECT_TRUE(w.isEnded());
    });
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(anzbohrprofile, 1);
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.5, QStringLiteral("Sand")}, {4.0, QStringLiteral("Kies")}});
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez, QStringLiteral("B 1"));
    EXPECT_EQ(p.lage(1).bodart[1], 12);
    EXPECT_EQ(p.lage(2).dtxt11, QStringLiteral("schluffig"));
    EXPECT_EQ(p.lage(2).dtxt2l, QStringLiteral("braun"));
    EXPECT_EQ(p.lage(2).sktxt1, QStringLiteral("S,u"));
    EXPECT_EQ(p.lage(2).gruppe, QStringLiteral("SU"));
    EXPECT_FALSE(datengesichert);
}

// What was entered survives saving and loading the document.
TEST_F(Profilpruefung, EnteredLayersSurviveSaveAndLoad)
{
    dreischichten();
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, 3);
    speichernundladen(QStringLiteral("drei.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez.trimmed(), QStringLiteral("B 1"));
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.5, QStringLiteral("Sand")}, {4.0, QStringLiteral("Kies")}});
    EXPECT_EQ(p.lage(1).bodart[1], 12);
    EXPECT_EQ(p.lage(2).dtxt11, QStringLiteral("schluffig"));
    EXPECT_EQ(p.lage(2).dtxt2l, QStringLiteral("braun"));
    EXPECT_EQ(p.lage(2).sktxt1, QStringLiteral("S,u"));
    EXPECT_EQ(p.lage(2).gruppe, QStringLiteral("SU"));

    // Editing the loaded profile goes on from its layers.
    schichtenvon(1, [](TemplateDialog& w) {
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Mutterboden"));
        w.click(idNaechste);
        w.click(idNaechste);
        w.click(idNaechste);
        w.typeText(idTiefe, QStringLiteral("6.0"));
        w.typeText(idTextA1, QStringLiteral("Ton"));
        w.click(idOk);
    });
    erwarte({{1.5, QStringLiteral("Mutterboden")},
             {2.5, QStringLiteral("Sand")},
             {4.0, QStringLiteral("Kies")},
             {6.0, QStringLiteral("Ton")}});
}

// A soil code the document cannot keep is taken as 0, as the document reader
// takes it: what the form stores is what comes back from the file.
TEST_F(Profilpruefung, SoilCodesOutOfRangeAreStoredAsTheFileKeepsThem)
{
    dreischichten();
    ASSERT_EQ(bohrprofile[1]->schct, 3);
    schichtenvon(1, [](TemplateDialog& w) {
        w.typeText(idCode1, QStringLiteral("-1"));
        w.typeText(idCode1 + 1, QStringLiteral("1000"));
        w.typeText(idCode1 + 2, QStringLiteral("999"));
        w.typeText(idCode1 + 3, QStringLiteral("-0"));
        w.click(idOk);
    });
    const std::array<qint32, 4> erwartet = {0, 0, 999, 0};
    EXPECT_EQ(bohrprofile[1]->lage(1).bodart.w, erwartet);
    speichernundladen(QStringLiteral("codes.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->lage(1).bodart.w, erwartet);
}

// "&einfügen" puts an empty layer in front of the one shown, "&löschen"
// takes the one shown out; both reach the profile.
TEST_F(Profilpruefung, InsertAndDeleteMoveTheFollowingLayers)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        ASSERT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
        w.click(idEinfuegen);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 2"))) << w.title().toStdString();
        EXPECT_EQ(zahl(w, idTiefe), 0.0);
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty());
        EXPECT_TRUE(w.text(idKurztext).trimmed().isEmpty());
        EXPECT_EQ(zahl(w, idCode1), 0.0);
        w.typeText(idTiefe, QStringLiteral("2,0"));
        w.typeText(idTextA1, QStringLiteral("Schluff"));
        w.click(idOk);
    });
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
    erwarte({{1.5, QStringLiteral("Mutterboden")},
             {2.0, QStringLiteral("Schluff")},
             {2.5, QStringLiteral("Sand")},
             {4.0, QStringLiteral("Kies")}});
    EXPECT_EQ(bohrprofile[1]->lage(3).dtxt11, QStringLiteral("schluffig")) << "the moved layer keeps its texts";
    EXPECT_EQ(bohrprofile[1]->lage(2).bodart[1], 0);

    // Delete Sand (layer 3): Kies is shown in its place.
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idNaechste);
        ASSERT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Sand"));
        w.click(idLoeschen);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 3"))) << w.title().toStdString();
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Kies"));
        w.click(idOk);
    });
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.0, QStringLiteral("Schluff")}, {4.0, QStringLiteral("Kies")}});

    // Delete the last layer: the one before it is shown.
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idNaechste);
        w.click(idLoeschen);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 2"))) << w.title().toStdString();
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Schluff"));
        w.click(idOk);
    });
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.0, QStringLiteral("Schluff")}});
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
}

// "&Abbruch" does not take the fields of the layer shown, and an empty
// layer opened by "&nächste" is not left behind.
TEST_F(Profilpruefung, CancelledFormKeepsTheTypedFieldsOut)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.typeText(idTiefe, QStringLiteral("9.0"));
        w.typeText(idTextA1, QStringLiteral("geändert"));
        w.typeText(idCode1, QStringLiteral("77"));
        w.typeText(idBodengruppe, QStringLiteral("GW"));
        w.click(idAbbruch);
        EXPECT_TRUE(w.isEnded());
    });
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.5, QStringLiteral("Sand")}, {4.0, QStringLiteral("Kies")}});
    EXPECT_EQ(bohrprofile[1]->lage(1).bodart[1], 12);
    EXPECT_TRUE(bohrprofile[1]->lage(1).gruppe.isEmpty());

    // Past the last layer, typed into, cancelled: still three layers.
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idNaechste);
        w.click(idNaechste);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 4"))) << w.title().toStdString();
        w.typeText(idTextA1, QStringLiteral("neu"));
        w.click(idAbbruch);
    });
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.5, QStringLiteral("Sand")}, {4.0, QStringLiteral("Kies")}});

    // A new profile whose form is cancelled at once has no layers.
    eintrag(4);
    knopf(QStringLiteral("&Schichten"));
    dialog([](TemplateDialog& w) {
        w.typeText(idTiefe, QStringLiteral("3.0"));
        w.typeText(idTextA1, QStringLiteral("nichts"));
        w.click(idAbbruch);
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    // The sheet's check gives a profile without layers a token layer of
    // 0.01 m; nothing typed reaches it.
    const rks& neu = *bohrprofile[2];
    EXPECT_LE(neu.schct, 1);
    if (neu.schct == 1) {
        EXPECT_NEAR(neu.lage(1).tiefe, 0.01, 1e-6);
        EXPECT_TRUE(neu.lage(1).ftxt.isEmpty()) << neu.lage(1).ftxt.toStdString();
    }
    EXPECT_TRUE(texte.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
}

// Numbers typed wrongly: the field checks say so while typing, "&nächste"
// refuses a depth that is no number or not below the top, decimal commas
// and blanks around a number are taken.
TEST_F(Profilpruefung, WronglyTypedNumbersAreReportedAndRefused)
{
    struct Fall {
        const char* feld;
        int id;
        const char* eingabe;
        const char* meldung; // empty: none
    };
    const Fall faelle[] = {
        {"depth", idTiefe, "abc", "Fehler bei Tiefenangabe !!"},
        {"depth", idTiefe, "1.2.3", "Fehler bei Tiefenangabe !!"},
        {"depth", idTiefe, "2,75", ""},
        {"depth", idTiefe, " 3.5 ", ""},
        {"code", idCode1, "1x", "Fehler bei Codenummer !!"},
        {"code", idCode1 + 2, "2,5", "Fehler bei Codenummer !!"},
        {"code", idCode1 + 3, "905", ""},
        // Codes the document cannot keep (it reads them back as 0).
        {"code", idCode1, "-1", "Fehler bei Codenummer !!"},
        {"code", idCode1 + 1, "1000", "Fehler bei Codenummer !!"},
        {"code", idCode1 + 2, "999", ""},
        {"code", idCode1 + 1, " 7 ", ""},
        {"empty depth", idTiefe, "", ""},
        {"empty code", idCode1, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.eingabe);
        texte.clear();
        eintrag(4);
        knopf(QStringLiteral("&Schichten"));
        dialog([&f](TemplateDialog& w) {
            w.typeText(f.id, QString::fromUtf8(f.eingabe));
            w.click(idAbbruch);
        });
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
        if (*f.meldung)
            EXPECT_EQ(texte, QStringList{QString::fromUtf8(f.meldung)});
        else
            EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
    }

    // "&nächste" with a depth that is no number, zero or negative stays on
    // layer 1 and stores nothing; a decimal comma is taken.
    texte.clear();
    const int vorher = anzbohrprofile;
    neuesprofil(QStringLiteral("F"), [this](TemplateDialog& w) {
        w.typeText(idTiefe, QStringLiteral("x1"));
        texte.clear(); // the typing check
        w.typeText(idTextA1, QStringLiteral("Sand"));
        w.click(idNaechste);
        EXPECT_EQ(texte, QStringList{QStringLiteral("Fehler bei Tiefenangabe !!")});
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 1"))) << w.title().toStdString();
        for (const char* t : {"0", "-1,5"}) {
            texte.clear();
            w.typeText(idTiefe, QString::fromUtf8(t));
            w.click(idNaechste);
            EXPECT_EQ(texte, QStringList{QStringLiteral("aktuelle Schichttiefe <= 0.0 !!")}) << t;
            EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 1"))) << w.title().toStdString();
        }
        // "&OK" on a new layer without a depth refuses as well.
        texte.clear();
        w.click(idOk);
        EXPECT_EQ(texte, QStringList{QStringLiteral("aktuelle Schichttiefe <= 0.0 !!")});
        EXPECT_FALSE(w.isEnded());
        texte.clear();
        w.typeText(idTiefe, QStringLiteral("1,25"));
        w.click(idOk);
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(w.isEnded());
    });
    ASSERT_EQ(anzbohrprofile, vorher + 1);
    erwarte({{1.25, QStringLiteral("Sand")}}, anzbohrprofile);
}

// A depth that is no number never reaches the profile as 0: "&OK" and
// "&vorherige" on a layer whose depth reads "x" must not move the layer to
// the top or drop it together with its texts.
TEST_F(Profilpruefung, DepthThatIsNoNumberNeitherMovesNorDropsALayer)
{
    for (int schicht : {2, 3}) {
        for (const int knopfid : {int(idOk), int(idVorherige)}) {
            SCOPED_TRACE("layer " + std::to_string(schicht) + (knopfid == idOk ? ", OK" : ", vorherige"));
            dreischichten();
            const int nr = anzbohrprofile;
            texte.clear();
            schichtenvon(nr, [schicht, knopfid](TemplateDialog& w) {
                for (int i = 1; i < schicht; ++i)
                    w.click(idNaechste);
                w.typeText(idTiefe, QStringLiteral("x"));
                w.click(knopfid);
                if (!w.isEnded())
                    w.click(idAbbruch);
            });
            erwarte({{1.5, QStringLiteral("Mutterboden")},
                     {2.5, QStringLiteral("Sand")},
                     {4.0, QStringLiteral("Kies")}},
                    nr);
            EXPECT_TRUE(texte.contains(QStringLiteral("Fehler bei Tiefenangabe !!")))
                << texte.join(QStringLiteral(" / ")).toStdString();
        }
    }
}

// 250 layers are the most a profile holds: "&nächste" past the 250th and
// "&einfügen" at 250 say "Zu viele Schichten !!" and change nothing; the
// full profile survives saving and loading.
TEST_F(Profilpruefung, TwoHundredFiftyLayersAreTheLimit)
{
    neuesprofil(QStringLiteral("Tief"), [this](TemplateDialog& w) {
        for (int i = 1; i <= kSchichtenMax; ++i) {
            w.typeText(idTiefe, QString::number(i * 0.1, 'f', 2));
            w.typeText(idTextA1, QStringLiteral("S%1").arg(i));
            w.click(idNaechste);
        }
        EXPECT_EQ(texte, QStringList{QStringLiteral("Zu viele Schichten !!")});
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 250"))) << w.title().toStdString();
        EXPECT_NEAR(zahl(w, idTiefe), 25.0, 1e-6);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("S250"));
        texte.clear();
        w.click(idEinfuegen);
        EXPECT_EQ(texte, QStringList{QStringLiteral("Zu viele Schichten !!")});
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 250"))) << w.title().toStdString();
        texte.clear();
        w.click(idOk);
        EXPECT_TRUE(w.isEnded());
    });
    ASSERT_EQ(anzbohrprofile, 1);
    const auto pruefen = [] {
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.schct, kSchichtenMax);
        for (int i = 1; i <= kSchichtenMax; ++i) {
            ASSERT_NEAR(p.lage(i).tiefe, i * 0.1, 1e-4) << i;
            ASSERT_EQ(p.lage(i).ftxt, QStringLiteral("S%1").arg(i)) << i;
        }
    };
    pruefen();
    EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();

    speichernundladen(QStringLiteral("voll.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    pruefen();

    // Full: one out, one in; a second one in is refused.
    texte.clear();
    schichtenvon(1, [this](TemplateDialog& w) {
        w.click(idLoeschen); // S1
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("S2"));
        EXPECT_TRUE(texte.isEmpty());
        w.click(idEinfuegen);
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        w.typeText(idTiefe, QStringLiteral("0.05"));
        w.typeText(idTextA1, QStringLiteral("oben"));
        w.click(idEinfuegen);
        EXPECT_EQ(texte, QStringList{QStringLiteral("Zu viele Schichten !!")});
        w.click(idOk);
    });
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, kSchichtenMax);
    EXPECT_NEAR(p.lage(1).tiefe, 0.05, 1e-4);
    EXPECT_EQ(p.lage(1).ftxt, QStringLiteral("oben"));
    EXPECT_EQ(p.lage(2).ftxt, QStringLiteral("S2"));
    EXPECT_EQ(p.lage(kSchichtenMax).ftxt, QStringLiteral("S250"));
}

// 100 profiles and wells together are the most a document holds: a new
// one and a duplicate are refused with their messages and nothing changes.
TEST_F(Profilpruefung, HundredProfilesAreTheLimit)
{
    for (int i = 1; i <= kProfileMax; ++i) {
        eintrag(4);
        knopf(QStringLiteral("fe&rtig"));
    }
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, kProfileMax);
    for (int i = 1; i <= kProfileMax; ++i)
        bohrprofile[i]->bez = QStringLiteral("P%1").arg(i);

    // The selection lists all of them; "&neues  " is refused and the editor ends.
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(::dialog->anz, kProfileMax + 4);
        EXPECT_EQ(::dialog->a[kProfileMax + 4].stri, QStringLiteral("P100           "));
        d.click(104);
    });
    ausfuehren(305);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler: "))) << meldungen[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Zu viele Bohrprofile bzw. Brunnen!!"))) << texte[0].toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);

    // A new well counts against the same table.
    meldungen.clear();
    texte.clear();
    eintrag(4);
    ausfuehren(306);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Zu viele Bohrprofile bzw. Brunnen!!"))) << texte[0].toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    for (int i = 1; i <= kProfileMax; ++i)
        EXPECT_EQ(bohrprofile[i]->bohrung_brunnen, 0) << i;

    // Duplicating profile 1 is refused.
    texte.clear();
    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    ausfuehren(305);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Zu viele Bohrprofile !!"))) << texte[0].toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("P1"));
    EXPECT_EQ(bohrprofile[kProfileMax]->bez, QStringLiteral("P100"));

    // One deleted, a new one fits again.
    texte.clear();
    eintrag(5);
    knopf(QStringLiteral("&löschen"));
    eintrag(4);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Bohrprofil P1 wirklich löschen ?"))) << texte[0].toStdString();
    EXPECT_EQ(anzbohrprofile, kProfileMax);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("P2"));
    EXPECT_EQ(bohrprofile[kProfileMax - 1]->bez, QStringLiteral("P100"));
    EXPECT_EQ(bohrprofile[kProfileMax]->bez, QString(25, u' '));
    EXPECT_LE(bohrprofile[kProfileMax]->schct, 1) << "a token layer at most";
}

// Undo after a layer edit brings the layers back as they were before it.
TEST_F(Profilpruefung, UndoBringsTheLayersBack)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idLoeschen);
        w.typeText(idTextA1, QStringLiteral("Kies, sandig"));
        w.click(idOk);
    });
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {4.0, QStringLiteral("Kies, sandig")}});
    // Undo step by step until the layers change: they come back as they
    // were before the edit, not as they were before an earlier one.
    const auto lagen = [] { return anzbohrprofile >= 1 ? bohrprofile[1]->schct : -1; };
    std::string schritte;
    for (int i = 0; i < 3 && lagen() == 2; ++i) {
        ausfuehren(201);
        schritte += std::to_string(lagen()) + " ";
    }
    SCOPED_TRACE("layers after each undo: " + schritte);
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.5, QStringLiteral("Sand")}, {4.0, QStringLiteral("Kies")}});
    if (lagen() == 3) {
        EXPECT_EQ(bohrprofile[1]->lage(2).gruppe, QStringLiteral("SU"));
    }
    // And redo brings the edit back.
    for (int i = 0; i < 3 && lagen() == 3; ++i)
        ausfuehren(202);
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {4.0, QStringLiteral("Kies, sandig")}});
}

// A duplicate has layers of its own: editing it leaves the original as it
// was. Deleting a profile moves the next one up with its layers, and a new
// profile in the freed slot starts without the old layers.
TEST_F(Profilpruefung, DuplicatedAndMovedProfilesKeepTheirOwnLayers)
{
    dreischichten();
    eintrag(5);
    knopf(QStringLiteral("&duplizieren"));
    // The copy's basic data are asked for; the copy is edited next.
    knopf(QStringLiteral("&Schichten"));
    dialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Mutterboden"));
        w.typeText(idTextA1, QStringLiteral("Auffüllung"));
        w.click(idNaechste);
        w.click(idLoeschen); // Sand
        w.click(idOk);
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    naechstername = QStringLiteral("B 2");
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("B 2"));
    erwarte({{1.5, QStringLiteral("Mutterboden")}, {2.5, QStringLiteral("Sand")}, {4.0, QStringLiteral("Kies")}}, 1);
    erwarte({{1.5, QStringLiteral("Auffüllung")}, {4.0, QStringLiteral("Kies")}}, 2);

    // A third profile; then the first is deleted.
    neuesprofil(QStringLiteral("B 3"), [](TemplateDialog& w) {
        w.typeText(idTiefe, QStringLiteral("7"));
        w.typeText(idTextA1, QStringLiteral("Fels"));
        w.click(idOk);
    });
    ASSERT_EQ(anzbohrprofile, 3);
    eintrag(5);
    knopf(QStringLiteral("&löschen"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("B 2"));
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("B 3"));
    erwarte({{1.5, QStringLiteral("Auffüllung")}, {4.0, QStringLiteral("Kies")}}, 1);
    erwarte({{7.0, QStringLiteral("Fels")}}, 2);

    // Editing the moved profiles changes only them.
    schichtenvon(2, [](TemplateDialog& w) {
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Fels"));
        w.typeText(idTextA1, QStringLiteral("Granit"));
        w.click(idOk);
    });
    erwarte({{1.5, QStringLiteral("Auffüllung")}, {4.0, QStringLiteral("Kies")}}, 1);
    erwarte({{7.0, QStringLiteral("Granit")}}, 2);

    // A new profile in the freed slot 3 shows no old layer.
    neuesprofil(QStringLiteral("B 4"), [](TemplateDialog& w) {
        EXPECT_TRUE(w.text(idTextA1).trimmed().isEmpty()) << w.text(idTextA1).toStdString();
        EXPECT_EQ(zahl(w, idTiefe), 0.0);
        w.typeText(idTiefe, QStringLiteral("1"));
        w.typeText(idTextA1, QStringLiteral("Lehm"));
        w.click(idOk);
    });
    ASSERT_EQ(anzbohrprofile, 3);
    erwarte({{1.0, QStringLiteral("Lehm")}}, 3);

    speichernundladen(QStringLiteral("drei_profile.kzq"));
    ASSERT_EQ(anzbohrprofile, 3);
    erwarte({{1.5, QStringLiteral("Auffüllung")}, {4.0, QStringLiteral("Kies")}}, 1);
    erwarte({{7.0, QStringLiteral("Granit")}}, 2);
    erwarte({{1.0, QStringLiteral("Lehm")}}, 3);
}

// "&Abbruch" after "Kürzel &interpretieren" keeps the interpreted layer.
TEST_F(Profilpruefung, InterpretedLayerStaysAfterCancel)
{
    dreischichten();
    schichtenvon(1, [](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idNaechste);
        w.click(idNaechste); // layer 4, empty
        w.click(idSepKuerzel);
        w.typeText(idKuerzelzeile, QStringLiteral("5.00/qh/fS;u2/f/br"));
        w.click(idInterpretieren);
        EXPECT_DOUBLE_EQ(zahl(w, idTiefe), 5.0);
        EXPECT_FALSE(w.text(idTextA1).trimmed().isEmpty());
        w.click(idAbbruch);
    });
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 4);
    EXPECT_FLOAT_EQ(p.lage(4).tiefe, 5.0f);
    EXPECT_FALSE(p.lage(4).ftxt.isEmpty());
    EXPECT_EQ(p.sepdat->getsep(4), QStringLiteral("5.00/qh/fS;u2/f/br"));
    EXPECT_EQ(p.lage(1).ftxt, QStringLiteral("Mutterboden")) << "the others stay";
}

// A SEP line whose depth cannot be read set the layer's depth to 0 over
// the depth typed in the form; now the typed depth stays and the depth
// error is shown in the layer's error dialog.
TEST_F(Profilpruefung, InterpretingALineWithoutReadableDepthKeepsTheTypedDepth)
{
    dreischichten();
    schichtenvon(1, [this](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idNaechste);
        w.click(idNaechste); // layer 4, empty
        w.typeText(idTiefe, QStringLiteral("5.5"));
        w.click(idSepKuerzel);
        w.typeText(idKuerzelzeile, QStringLiteral("x/qh/fS;u2/f/br"));
        w.click(idInterpretieren);
        EXPECT_DOUBLE_EQ(zahl(w, idTiefe), 5.5);
        EXPECT_EQ(meldungen.size(), 1) << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(meldungen.join(QString()).contains(QStringLiteral("B 1 Schicht: 4")))
            << meldungen.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(
            meldungen.join(QString()).contains(QStringLiteral("Tiefen: Fehlerhafte Schicht-Tiefenangabe !")))
            << meldungen.join(QStringLiteral(" / ")).toStdString();
        w.click(idOk);
    });
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 4);
    EXPECT_FLOAT_EQ(p.lage(4).tiefe, 5.5f);
    EXPECT_EQ(p.sepdat->getsep(4), QStringLiteral("x/qh/fS;u2/f/br"));
}

// On a new profile without layers "&löschen" changes nothing and
// "&einfügen" asks for a depth first.
TEST_F(Profilpruefung, DeleteAndInsertOnAnEmptyProfileAreHarmless)
{
    eintrag(4);
    knopf(QStringLiteral("&Schichten"));
    dialog([this](TemplateDialog& w) {
        w.click(idLoeschen);
        w.click(idLoeschen);
        EXPECT_TRUE(w.title().endsWith(QStringLiteral("/ Schicht-Nr. 1"))) << w.title().toStdString();
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        w.click(idEinfuegen);
        EXPECT_EQ(texte, QStringList{QStringLiteral("aktuelle Schichttiefe <= 0.0 !!")});
        // Now a layer, inserted in front of and deleted again.
        texte.clear();
        w.typeText(idTiefe, QStringLiteral("2"));
        w.typeText(idTextA1, QStringLiteral("Ton"));
        w.click(idEinfuegen);
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QStringLiteral(" / ")).toStdString();
        w.click(idLoeschen);
        EXPECT_EQ(w.text(idTextA1).trimmed(), QStringLiteral("Ton"));
        w.click(idOk);
        EXPECT_TRUE(w.isEnded());
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 1);
    erwarte({{2.0, QStringLiteral("Ton")}});
}

// A well's construction layers: depth and width, the width at least 0.01,
// a width that is no number reported while typing.
TEST_F(Profilpruefung, WellLayersTakeDepthAndWidth)
{
    profileditordienste.brunnengrunddaten = [](rks& p, int) { p.bez = QStringLiteral("BR 1"); };
    eintrag(4);
    knopf(QStringLiteral("&Grunddaten"));
    knopf(QStringLiteral("&Brunnenausbau"));
    dialog([this](TemplateDialog& w) {
        EXPECT_TRUE(w.title().startsWith(QStringLiteral("Ausbaudaten BR 1"))) << w.title().toStdString();
        EXPECT_TRUE(w.isVisible(idBreite));
        EXPECT_FALSE(w.isVisible(idTextB));
        EXPECT_FALSE(w.isVisible(idBodengruppe));
        w.typeText(idTiefe, QStringLiteral("2,0"));
        w.typeText(idBreite, QStringLiteral("breit"));
        EXPECT_EQ(texte, QStringList{QStringLiteral("Fehler bei Breitenangabe !!")});
        w.typeText(idBreite, QStringLiteral("0,3"));
        w.typeText(idTextA1, QStringLiteral("Rohr"));
        w.typeText(idTextA2, QStringLiteral("Filter"));
        w.click(idNaechste);
        w.typeText(idTiefe, QStringLiteral("5"));
        w.typeText(idBreite, QStringLiteral("0"));
        w.click(idOk);
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(306);
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& b = *bohrprofile[1];
    EXPECT_EQ(b.bohrung_brunnen, 1);
    ASSERT_EQ(b.schct, 2);
    EXPECT_FLOAT_EQ(b.lage(1).tiefe, 2.0f);
    EXPECT_NEAR(b.lage(1).sdm, 0.3, 1e-6);
    EXPECT_EQ(b.lage(1).ftxt, QStringLiteral("Rohr"));
    EXPECT_EQ(b.lage(1).dtxt2l, QStringLiteral("Filter"));
    EXPECT_NEAR(b.lage(2).sdm, 0.01, 1e-6);

    speichernundladen(QStringLiteral("brunnen.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& g = *bohrprofile[1];
    EXPECT_EQ(g.bohrung_brunnen, 1);
    ASSERT_EQ(g.schct, 2);
    EXPECT_NEAR(g.lage(1).sdm, 0.3, 1e-6);
    EXPECT_NEAR(g.lage(2).sdm, 0.01, 1e-6);
    EXPECT_EQ(g.lage(1).dtxt2l, QStringLiteral("Filter"));
}

// A layer only looked at keeps its depth and width as they are, though the
// form shows them with two decimals: paging through the layers and "&OK"
// without typing round nothing, in the profile and in the saved document.
TEST_F(Profilpruefung, LayersOnlyLookedAtKeepTheirExactDepthAndWidth)
{
    profileditordienste.brunnengrunddaten = [](rks& p, int) { p.bez = QStringLiteral("BR 1"); };
    eintrag(4);
    knopf(QStringLiteral("&Grunddaten"));
    knopf(QStringLiteral("&Brunnenausbau"));
    dialog([](TemplateDialog& w) {
        w.typeText(idTiefe, QStringLiteral("2.345"));
        w.typeText(idBreite, QStringLiteral("0.125"));
        w.typeText(idTextA1, QStringLiteral("Rohr"));
        w.click(idNaechste);
        w.typeText(idTiefe, QStringLiteral("4.1234"));
        w.typeText(idBreite, QStringLiteral("0.3"));
        w.click(idOk);
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(306);
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, 2);
    ASSERT_FLOAT_EQ(bohrprofile[1]->lage(1).tiefe, 2.345f);
    ASSERT_FLOAT_EQ(bohrprofile[1]->lage(1).sdm, 0.125f);

    // Looked at: forward, back, forward and OK.
    eintrag(5);
    knopf(QStringLiteral("&Brunnenausbau"));
    dialog([](TemplateDialog& w) {
        w.click(idNaechste);
        w.click(idVorherige);
        w.click(idNaechste);
        w.click(idOk);
    });
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(306);
    const rks& b = *bohrprofile[1];
    EXPECT_FLOAT_EQ(b.lage(1).tiefe, 2.345f);
    EXPECT_FLOAT_EQ(b.lage(1).sdm, 0.125f);
    EXPECT_FLOAT_EQ(b.lage(2).tiefe, 4.1234f);

    speichernundladen(QStringLiteral("genau.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_FLOAT_EQ(bohrprofile[1]->lage(1).tiefe, 2.345f);
    EXPECT_FLOAT_EQ(bohrprofile[1]->lage(2).tiefe, 4.1234f);
}

// The texts of a layer are kept to the lengths the form allows, in the
// profile and in the document: long texts and the short text 110
// characters, the soil group 45.
TEST_F(Profilpruefung, LayerTextsAreKeptToTheirLengths)
{
    const QString lang = QStringLiteral("abcdefghij").repeated(30); // 300 characters
    neuesprofil(QStringLiteral("L"), [&lang](TemplateDialog& w) {
        w.click(idVrdKuerzel);
        w.typeText(idKuerzelzeile, lang);
        w.typeText(idTiefe, QStringLiteral("2"));
        for (int id : {int(idTextA1), int(idTextA2), int(idTextB), int(idKurztext), int(idBodengruppe)})
            w.typeText(id, lang);
        w.click(idOk);
    });
    const auto pruefen = [&lang] {
        ASSERT_EQ(anzbohrprofile, 1);
        const rks& p = *bohrprofile[1];
        ASSERT_EQ(p.schct, 1);
        const lag& l = p.lage(1);
        EXPECT_EQ(l.ftxt, lang.left(110));
        EXPECT_EQ(l.dtxt11, lang.left(110));
        EXPECT_EQ(l.dtxt2l, lang.left(110));
        EXPECT_EQ(l.sktxt1, lang.left(110));
        EXPECT_EQ(l.gruppe, lang.left(45));
        EXPECT_FLOAT_EQ(l.tiefe, 2.0f);
    };
    pruefen();
    speichernundladen(QStringLiteral("lang.kzq"));
    pruefen();
}

// The editor menu's own check boxes and text reach the profile when the
// menu closes; "Bodengruppe" and "Homogenbereiche" exclude each other.
TEST_F(Profilpruefung, MenuCheckBoxesAndTextBelowReachTheProfile)
{
    dreischichten();
    const QString lang(130, u'x');
    eintrag(5);
    dialog([&lang](TemplateDialog& w) {
        const auto id = [](const char* t) { return 100 + buildersteuerungohneblanks(QString::fromUtf8(t)); };
        const int kurz = id("&Kurztext eintragen"), gruppe = id("B&odengruppe eintragen"),
                  homogen = id("\"Homogenbereiche\" eintragen");
        ASSERT_GT(kurz, 100);
        ASSERT_GT(gruppe, 100);
        ASSERT_GT(homogen, 100);
        if (!w.isChecked(kurz))
            w.click(kurz);
        if (!w.isChecked(homogen))
            w.click(homogen);
        if (!w.isChecked(gruppe))
            w.click(gruppe);
        EXPECT_FALSE(w.isChecked(homogen)) << "checking one unchecks the other";
        // The text field below the log: the one edit of the menu.
        int feld = 0;
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).laengestr == 110)
                feld = 100 + i;
        ASSERT_NE(feld, 0);
        w.typeText(feld, lang);
        w.click(id("fe&rtig"));
    });
    eintrag(2);
    ausfuehren(305);
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.kurztextnehmen, 5);
    EXPECT_EQ(p.bodengruppenehmen, 5);
    EXPECT_EQ(p.homogenbereichnehmen, 6);
    EXPECT_EQ(p.textunter.trimmed(), QString(110, u'x')) << "at most 110 characters";
    speichernundladen(QStringLiteral("menue.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->kurztextnehmen, 5);
    EXPECT_EQ(bohrprofile[1]->bodengruppenehmen, 5);
    EXPECT_EQ(bohrprofile[1]->textunter.trimmed(), QString(110, u'x'));
}

// ---------------------------------------------------------------------------
// The copy-to-all form

namespace
{

/// Two borehole profiles and a well, entered through the editor.
class Fueralle : public Profilpruefung
{
  protected:
    void SetUp() override
    {
        Profilpruefung::SetUp();
        if (HasFatalFailure())
            return;
        naechstername = QStringLiteral("B 1");
        eintrag(4);
        knopf(QStringLiteral("&Grunddaten"));
        knopf(QStringLiteral("fe&rtig"));
        dialog([this](TemplateDialog& d) {
            naechstername = QStringLiteral("B 2");
            d.click(104);
        });
        knopf(QStringLiteral("&Grunddaten"));
        knopf(QStringLiteral("fe&rtig"));
        eintrag(1); // over to the wells
        eintrag(4); // "&neuer  "
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(305);
        ASSERT_EQ(anzbohrprofile, 3);
        ASSERT_EQ(bohrprofile[3]->bohrung_brunnen, 1);
        datengesichert = true;
    }

    /// The form opened by "&für alle"; `schritte` acts in it. A "für alle"
    /// button ends the form and the form comes back, where "&Schließen"
    /// closes it; without `zurueck`, `schritte` closes the form itself.
    void form(std::function<void(TemplateDialog&)> schritte, bool zurueck = true)
    {
        eintrag(3);
        dialog([this, schritte, zurueck](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Für alle Bodenprofile"));
            schritte(w);
            if (!w.isEnded())
                w.click(steuerung(QStringLiteral("&Schließen")));
            else if (zurueck)
                dialoge.push_front([](TemplateDialog& v) {
                    EXPECT_EQ(v.title(), QStringLiteral("Für alle Bodenprofile"));
                    v.click(steuerung(QStringLiteral("&Schließen")));
                });
        });
        eintrag(2);
        ausfuehren(305);
    }
    /// The first "für alle" button after the control whose text is `text`.
    static int fuerallenach(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        for (int i = n + 1; n && i <= mydiajobu->getanza(); ++i) {
            QString s = mydiajobu->control(i).stri;
            if (s.remove(QLatin1Char('&')).trimmed() == QStringLiteral("für alle"))
                return 100 + i;
        }
        ADD_FAILURE() << "no button after " << text.toStdString();
        return 0;
    }
    /// The edit after the label `label`.
    static int feldnach(const QString& label) { return steuerung(label) + 1; }
    static void ankreuzen(TemplateDialog& w, const QString& text, bool an)
    {
        const int id = steuerung(text);
        if (w.isChecked(id) != an)
            w.click(id);
        EXPECT_EQ(w.isChecked(id), an) << text.toStdString();
    }
};

const QString kUebernommen = QStringLiteral("Aktuelle Werte für alle Bodenprofile übernommen !!");

} // namespace

// Each display switch of pages 1-3 goes to the borehole profiles, not to
// the well, and becomes the preset.
TEST_F(Fueralle, SwitchesReachEveryProfileButNotTheWell)
{
    struct Fall {
        const char* name;
        std::function<void(TemplateDialog&)> setzen; // sets the value, returns nothing
        const char* nach;                            // the "für alle" follows this control
        std::function<qint32(const rks&)> feld;
        qint32 soll;
    };
    const std::vector<Fall> faelle = {
        {"short texts", [](TemplateDialog& w) { ankreuzen(w, QStringLiteral("&Kurztexte eintragen"), true); },
         "&Kurztexte eintragen", [](const rks& p) { return p.kurztextnehmen; }, 5},
        {"texts to the right",
         [](TemplateDialog& w) { ankreuzen(w, QStringLiteral("&Profiltexte nach rechts"), false); },
         "&Profiltexte nach rechts", [](const rks& p) { return p.profilnachrechts; }, 6},
        {"absolute depths",
         [](TemplateDialog& w) {
             const int id = steuerung(QStringLiteral("n&ur absolute Tiefen"));
             w.click(id);
             EXPECT_TRUE(w.isChecked(id));
         },
         "ab&solute Tiefen zusätzlich", [](const rks& p) { return p.artabshoeherks; }, 1},
        {"depths left",
         [](TemplateDialog& w) { ankreuzen(w, QStringLiteral("Tiefenbeschriftung &links"), true); },
         "Tiefenbeschriftung &links", [](const rks& p) { return p.tiefelinks; }, 5},
        {"texts close", [](TemplateDialog& w) { ankreuzen(w, QStringLiteral("&Texte eng ans Profil"), true); },
         "&Texte eng ans Profil", [](const rks& p) { return qint32(p.texteeng); }, 5},
        {"multi-line",
         [](TemplateDialog& w) {
             w.click(steuerung(QStringLiteral("&mehrzeilig")));
             w.typeText(feldnach(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")), QStringLiteral("80"));
         },
         "Anzahl Anschläge bei mehrzeilig:", [](const rks& p) { return qint32(p.mehrzeilig) * 1000 + p.maxanschlaege; },
         103080},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint32 brunnenvorher = f.feld(*bohrprofile[3]);
        texte.clear();
        datengesichert = true;
        form([&f](TemplateDialog& w) {
            f.setzen(w);
            w.click(fuerallenach(QString::fromUtf8(f.nach)));
        });
        EXPECT_EQ(texte, QStringList{kUebernommen});
        EXPECT_EQ(f.feld(*bohrprofile[1]), f.soll);
        EXPECT_EQ(f.feld(*bohrprofile[2]), f.soll);
        EXPECT_EQ(f.feld(*bohrprofile[3]), brunnenvorher) << "the well keeps its own";
        EXPECT_FALSE(datengesichert);
    }
    EXPECT_EQ(kurztextnehmenstandard, 5);
    EXPECT_EQ(profilnachrechtsstandard, 6);
    EXPECT_EQ(artabshoeherksstandard, 1);
    EXPECT_EQ(tiefelinksstandard, 5);
    EXPECT_EQ(texteengstandard, 5);
    EXPECT_EQ(mehrzeiligstandard, 103);
    EXPECT_EQ(maxanschlaegestandard, 80);

    // The switches survive saving and loading.
    speichernundladen(QStringLiteral("fueralle.kzq"));
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(bohrprofile[i]->kurztextnehmen, 5) << i;
        EXPECT_EQ(bohrprofile[i]->artabshoeherks, 1) << i;
        EXPECT_EQ(bohrprofile[i]->mehrzeilig, 103) << i;
        EXPECT_EQ(bohrprofile[i]->maxanschlaege, 80) << i;
    }
}

// Soil group and homogeneous zones exclude each other in every profile.
TEST_F(Fueralle, SoilGroupAndHomogeneousZonesExcludeEachOther)
{
    form([](TemplateDialog& w) {
        ankreuzen(w, QStringLiteral("Homogenbereiche eintragen"), true);
        w.click(fuerallenach(QStringLiteral("Homogenbereiche eintragen")));
    });
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(bohrprofile[i]->homogenbereichnehmen, 5) << i;
        EXPECT_EQ(bohrprofile[i]->bodengruppenehmen, 6) << i;
    }
    form([](TemplateDialog& w) {
        ankreuzen(w, QStringLiteral("&Bodengruppe eintragen"), true);
        w.click(fuerallenach(QStringLiteral("&Bodengruppe eintragen")));
    });
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(bohrprofile[i]->bodengruppenehmen, 5) << i;
        EXPECT_EQ(bohrprofile[i]->homogenbereichnehmen, 6) << i;
    }
    EXPECT_EQ(texte, (QStringList{kUebernommen, kUebernommen}));
    // One undo takes the second "für alle" back, both fields of it.
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(bohrprofile[i]->homogenbereichnehmen, 5) << i;
        EXPECT_EQ(bohrprofile[i]->bodengruppenehmen, 6) << i;
    }
}

// The side-text depth switch reaches every entry of both columns of every
// profile and well, and is kept in the document.
TEST_F(Fueralle, SideTextDepthSwitchReachesEveryEntry)
{
    for (int i = 1; i <= 3; ++i) {
        rks& p = *bohrprofile[i];
        p.txtct1 = 2;
        p.txtct2 = 1;
        for (int k = 1; k <= 2; ++k) {
            p.txtli1[k].tiefe = float(k);
            p.txtli1[k].txtli = QStringLiteral("Probe %1").arg(k);
            p.txtli1[k].mittiefe = 5;
        }
        p.txtli2[1].tiefe = 1.5f;
        p.txtli2[1].txtli = QStringLiteral("GW");
        p.txtli2[1].mittiefe = 5;
    }
    form([](TemplateDialog& w) {
        const int id = steuerung(QStringLiteral("Tiefen &nicht eintragen"));
        w.click(id);
        EXPECT_TRUE(w.isChecked(id));
        w.click(fuerallenach(QStringLiteral("Tiefen &nicht eintragen")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen});
    EXPECT_EQ(mittiefestandard, 6);
    const auto pruefen = [] {
        for (int i = 1; i <= 3; ++i) {
            const rks& p = *bohrprofile[i];
            ASSERT_EQ(p.txtct1, 2) << i;
            EXPECT_EQ(p.txtli1[1].mittiefe, 6) << i;
            EXPECT_EQ(p.txtli1[2].mittiefe, 6) << i;
            EXPECT_EQ(p.txtli2[1].mittiefe, 6) << i;
            EXPECT_EQ(p.txtli1[2].txtli, QStringLiteral("Probe 2")) << i;
        }
    };
    pruefen();
    speichernundladen(QStringLiteral("seitentexte.kzq"));
    ASSERT_EQ(anzbohrprofile, 3);
    pruefen();
}

// The selection lists the entries of its kind only, each name cut or
// padded to 15 characters.
TEST_F(Fueralle, SelectionListsItsKindWithFifteenCharacterNames)
{
    bohrprofile[2]->bez = QStringLiteral("Bohrung Nummer 12345");
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(::dialog->anz, 6);
        EXPECT_EQ(::dialog->a[5].stri, QStringLiteral("B 1            "));
        EXPECT_EQ(::dialog->a[6].stri, QStringLiteral("Bohrung Nummer "));
        d.click(101); // over to the wells
    });
    dialog([](TemplateDialog& d) {
        EXPECT_EQ(::dialog->anz, 5);
        EXPECT_EQ(::dialog->a[5].stri, QString(15, u' '));
        d.click(102);
    });
    ausfuehren(305);
    EXPECT_EQ(anzbohrprofile, 3);
}

// Numbers of pages 4-6 reach every entry, wells included, decimal commas
// taken; one undo brings them back; they survive saving and loading.
TEST_F(Fueralle, HeightOffsetAndGroundwaterDistanceReachWellsTooAndUndo)
{
    form([](TemplateDialog& w) {
        w.typeText(feldnach(QStringLiteral("Höhenversatz [m]")), QStringLiteral("1,25"));
        w.click(fuerallenach(QStringLiteral("Höhenversatz [m]")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen});
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, 1.25, 1e-6) << i;
    EXPECT_NEAR(hoeheversatzstandard, 1.25, 1e-9);
    EXPECT_FALSE(datengesichert);

    form([](TemplateDialog& w) {
        w.typeText(feldnach(QStringLiteral("Abstand Grundwasser [m]:")), QStringLiteral(" 3,5 "));
        w.click(fuerallenach(QStringLiteral("Abstand Grundwasser [m]:")));
    });
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(bohrprofile[i]->gwabstdvomprofil, 3.5, 1e-6) << i;

    speichernundladen(QStringLiteral("versatz.kzq"));
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, 1.25, 1e-6) << i;
        EXPECT_NEAR(bohrprofile[i]->gwabstdvomprofil, 3.5, 1e-6) << i;
    }

    // One undo takes one "für alle" back.
    form([](TemplateDialog& w) {
        w.typeText(feldnach(QStringLiteral("Höhenversatz [m]")), QStringLiteral("-2"));
        w.click(fuerallenach(QStringLiteral("Höhenversatz [m]")));
    });
    for (int i = 1; i <= 3; ++i)
        ASSERT_NEAR(bohrprofile[i]->hoeheversatz, -2.0, 1e-6) << i;
    ausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(bohrprofile[i]->hoeheversatz, 1.25, 1e-6) << i;
        EXPECT_NEAR(bohrprofile[i]->gwabstdvomprofil, 3.5, 1e-6) << i;
    }
}

// Values that are no numbers apply nothing and say which field is wrong.
TEST_F(Fueralle, ValuesThatAreNoNumbersApplyNothing)
{
    struct Fall {
        const char* label;
        const char* eingabe;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Abstand Grundwasser [m]:", "zwei", "Fehlerhafte Angabe bei Abstand Grundwasser !!"},
        {"Höhenversatz [m]", "1.2.3", "Fehlerhafte Angabe bei Höhenversatz !!"},
        {"Bezeichnung [mm] über OK Profil:", "abc", "Fehlerhafte Angabe bei Bezeichnung !!"},
        {"Höhe [mm] über OK Profil:", "x", "Fehlerhafte Angabe bei Höhe !!"},
        {"Anzahl Anschläge bei mehrzeilig:", "7,5", "Fehlerhafte Angabe bei Anschlägen !!"},
    };
    std::vector<rkswerte> vorher;
    for (int i = 1; i <= 3; ++i)
        vorher.push_back(static_cast<const rkswerte&>(*bohrprofile[i]));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.label);
        texte.clear();
        datengesichert = true;
        form([&f](TemplateDialog& w) {
            const QString label = QString::fromUtf8(f.label);
            w.typeText(feldnach(label), QString::fromUtf8(f.eingabe));
            w.click(fuerallenach(label));
        });
        EXPECT_EQ(texte, QStringList{QString::fromUtf8(f.meldung)});
        for (int i = 1; i <= 3; ++i) {
            const rks& p = *bohrprofile[i];
            EXPECT_FLOAT_EQ(p.gwabstdvomprofil, vorher[size_t(i - 1)].gwabstdvomprofil) << i;
            EXPECT_FLOAT_EQ(p.hoeheversatz, vorher[size_t(i - 1)].hoeheversatz) << i;
            EXPECT_EQ(p.artbezeichnunghoehe, vorher[size_t(i - 1)].artbezeichnunghoehe) << i;
            EXPECT_EQ(p.maxanschlaege, vorher[size_t(i - 1)].maxanschlaege) << i;
            EXPECT_EQ(p.mehrzeilig, vorher[size_t(i - 1)].mehrzeilig) << i;
        }
        EXPECT_TRUE(datengesichert) << "nothing was applied";
    }
}

// The label distances are shown in millimetres as they were applied, and
// every entry gets the same format; "&Schließen" alone changes no profile.
TEST_F(Fueralle, LabelDistancesComeBackAsTypedAndClosingChangesNoProfile)
{
    form([](TemplateDialog& w) {
        const int liste = antwort::liste(w);
        ASSERT_NE(liste, 0);
        w.selectItem(liste, 1); // "rechtsbündig"
        w.typeText(feldnach(QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("4,0"));
        w.typeText(feldnach(QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("2.5"));
        w.click(fuerallenach(QStringLiteral("Höhe [mm] über OK Profil:")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen});
    EXPECT_TRUE(artbezeichnunghoehestandard.startsWith(QStringLiteral("2 #")))
        << artbezeichnunghoehestandard.toStdString();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bohrprofile[i]->artbezeichnunghoehe, artbezeichnunghoehestandard) << i;

    // Opened again: what was applied, in millimetres. Values typed and the
    // form closed without "für alle" change no profile.
    std::vector<rkswerte> vorher;
    for (int i = 1; i <= 3; ++i)
        vorher.push_back(static_cast<const rkswerte&>(*bohrprofile[i]));
    datengesichert = true;
    form([](TemplateDialog& w) {
        EXPECT_NEAR(zahl(w, feldnach(QStringLiteral("Bezeichnung [mm] über OK Profil:"))), 4.0, 0.05);
        EXPECT_NEAR(zahl(w, feldnach(QStringLiteral("Höhe [mm] über OK Profil:"))), 2.5, 0.05);
        EXPECT_EQ(w.currentIndex(antwort::liste(w)), 1);
        w.typeText(feldnach(QStringLiteral("Höhenversatz [m]")), QStringLiteral("7"));
        w.typeText(feldnach(QStringLiteral("Abstand Grundwasser [m]:")), QStringLiteral("9"));
        w.typeText(feldnach(QStringLiteral("Anzahl Anschläge bei mehrzeilig:")), QStringLiteral("99"));
        ankreuzen(w, QStringLiteral("Tiefenbeschriftung &links"), true);
        w.click(steuerung(QStringLiteral("&Schließen")));
    }, false);
    for (int i = 1; i <= 3; ++i) {
        const rks& p = *bohrprofile[i];
        const rkswerte& v = vorher[size_t(i - 1)];
        EXPECT_FLOAT_EQ(p.hoeheversatz, v.hoeheversatz) << i;
        EXPECT_FLOAT_EQ(p.gwabstdvomprofil, v.gwabstdvomprofil) << i;
        EXPECT_EQ(p.maxanschlaege, v.maxanschlaege) << i;
        EXPECT_EQ(p.tiefelinks, v.tiefelinks) << i;
        EXPECT_EQ(p.artbezeichnunghoehe, v.artbezeichnunghoehe) << i;
    }
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(texte, QStringList{kUebernommen}) << "closing says nothing";
}

// With only wells in the document the profile switches change nothing,
// take no undo step, and still report that they were taken over.
TEST_F(Fueralle, OnlyWellsKeepTheirSwitches)
{
    // Delete the two profiles.
    for (int i = 0; i < 2; ++i) {
        eintrag(5);
        knopf(QStringLiteral("&löschen"));
        boxantworten.push_back(1);
        eintrag(2);
        ausfuehren(305);
    }
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->bohrung_brunnen, 1);
    const qint32 kurz = bohrprofile[1]->kurztextnehmen;
    texte.clear();
    form([](TemplateDialog& w) {
        ankreuzen(w, QStringLiteral("&Kurztexte eintragen"), kurztextnehmenstandard != 5);
        w.click(fuerallenach(QStringLiteral("&Kurztexte eintragen")));
    });
    EXPECT_EQ(texte, QStringList{kUebernommen});
    EXPECT_EQ(bohrprofile[1]->kurztextnehmen, kurz);
    // No undo step: undo goes back to before the second deletion.
    ausfuehren(201);
    EXPECT_EQ(anzbohrprofile, 2);
}
