// A second look at the basic data of profiles and wells, their further
// groundwater levels and the label settings of one profile, driven through
// the profile editor (commands 305 and 306) as the user meets them: how
// long the typed texts may be, heights and levels with a unit or a comma
// behind the number, empty texts, the document's length unit in the
// labels, what "&weitere" and "&Info" leave in the dialogs, the date that
// is no date, the presets a confirmed side-text dialog leaves for new
// profiles, and the undo step, the unsaved mark and the document file after
// each settings dialog.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/bytevergleich.h"
#include "tests/profiles/befehlsweg.h"
#include "tests/profiles/profil_testhilfe.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

const QStringList kDialogtitel{QStringLiteral("Bohrprofil"),
                               QStringLiteral("Brunnen"),
                               QStringLiteral("weitere Grundwasserstände"),
                               QStringLiteral("Tiefenbeschriftung"),
                               QStringLiteral("Texteinstellungen"),
                               QStringLiteral("Bezeichnung / Höhe")};

const QString kOK = QStringLiteral("&OK");
const QString kAbbruch = QStringLiteral("&Abbruch");
const QString kTexte = QStringLiteral("&Einst. Texte");
const QString kTexteLinks = QStringLiteral("&Einst. Texte links");
const QString kBezHoehe = QStringLiteral("Einst. Be&zeichnung/Höhe");

/// The program with a new document whose profiles are filled in directly;
/// every box and dialog is answered by the queued steps, and every builder
/// dialog that is not one of the editor's own is a box.
class GrunddatenZweitDialog : public ::testing::Test, public Befehlsweg
{
  protected:
    void SetUp() override
    {
        istkasten = [](const QString& titel) { return !kDialogtitel.contains(titel); };
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ordner = platform::newTestFolder() + QLatin1Char('/');
        vorher_abstd1 = txtabstd1standard;
        vorher_abstd2 = txtabstd2standard;
        vorher_einheit = laengeneinheit;
        vorher_bez = schriftgroessebezeichnung;
        vorher_hoehe = schriftgroessehoehen;
    }
    void TearDown() override
    {
        platform::clearResponders();
        txtabstd1standard = vorher_abstd1;
        txtabstd2standard = vorher_abstd2;
        laengeneinheit = vorher_einheit;
        schriftgroessebezeichnung = vorher_bez;
        schriftgroessehoehen = vorher_hoehe;
        programmabbauen();
    }

    /// Profiles 1..n with values of their own (the numbers in `brunnen`
    /// are wells); heights and levels are plain numbers.
    static void profileanlegen(int n, std::initializer_list<int> brunnen = {})
    {
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            rks& p = *bohrprofile[i];
            profiltest::fuellen(p, i, 3, 2);
            p.myguid.clear();
            p.hoehetext = QStringLiteral("%1.40").arg(100 + i);
            p.myhoehe = float(100 + i) + 0.4f;
            p.gwpnb = 2.3f;
            p.gwpang = 2.8f;
            p.gwpruhe_str = QStringLiteral("2.10");
            p.gwpruhe = 2.1f;
            p.gwarte = -1.0f;
            p.gwgefal = 3.05f;
            p.gwgesp = -1.0f;
            p.verfuellhoehetext = QStringLiteral("101.25");
            p.verfuellhoehe = 101.25f;
            p.hoehenaufokverf = 6;
        }
        for (int b : brunnen) {
            bohrprofile[b]->bohrung_brunnen = 1;
            bohrprofile[b]->bohrbreite = 0.8f;
            bohrprofile[b]->ausbaudarstellen = 6;
        }
        anzbohrprofile = n;
        keindokument = false;
        datengesichert = true;
    }

    /// Opens entry k of the editor's selection (command 305, or 306 for
    /// wells), presses `button` in its menu and lets `schritte` answer what
    /// it opens; then "fe&rtig" and "zur &Menüleiste".
    void immenue(int k, const QString& button, std::function<void()> schritte, bool brunnen = false)
    {
        eintrag(4 + k);
        knopf(button);
        schritte();
        knopf(QStringLiteral("fe&rtig"));
        eintrag(2);
        ausfuehren(brunnen ? 306 : 305);
    }
    void grunddaten(int k, std::function<void()> schritte, bool brunnen = false)
    {
        immenue(k, QStringLiteral("&Grunddaten"), std::move(schritte), brunnen);
    }

    /// Saves the document, starts a new one and loads it back.
    void speichernundladen(const QString& name)
    {
        const QString pfad = ordner + name;
        dateien.push_back(pfad);
        ausfuehren(105);
        ASSERT_TRUE(QFile::exists(pfad));
        ausfuehren(101);
        ASSERT_EQ(anzbohrprofile, 0);
        dateien.push_back(pfad);
        ausfuehren(102);
    }

    /// Undoes until the document is `soll` again, at most two steps (the
    /// editor's leaving may be a step of its own); the steps taken.
    int zurueckbis(const QByteArray& soll)
    {
        int schritte = 0;
        while (schritte < 2 && dokumentbytes() != soll) {
            ausfuehren(201);
            ++schritte;
        }
        return schritte;
    }

    QStringList kastentexte() const
    {
        QStringList l;
        for (const Kasten& k : kaesten)
            l << k.text.trimmed();
        return l;
    }

    static int id(TemplateDialog& w, const QString& text, int n = 1) { return antwort::steuerung(w, text, n); }
    /// The first edit after the n-th control whose text starts with `anfang`.
    static int feld(TemplateDialog& w, const QString& anfang, int n = 1)
    {
        const std::vector<int> ids = w.ids();
        for (size_t i = 0; i < ids.size(); ++i)
            if (w.type(ids[i]) != DialogControlType::GroupBox && w.text(ids[i]).trimmed().startsWith(anfang) &&
                --n == 0) {
                for (size_t j = i + 1; j < ids.size(); ++j)
                    if (w.type(ids[j]) == DialogControlType::Edit)
                        return ids[j];
                break;
            }
        ADD_FAILURE() << "no edit after " << anfang.toStdString() << " in " << w.title().toStdString();
        return 0;
    }
    static double zahl(TemplateDialog& w, int c)
    {
        return w.text(c).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    /// Every text of the dialog, frames too, blanks at the ends left aside.
    static QStringList alletexte(TemplateDialog& w)
    {
        QStringList l;
        for (int c : w.ids())
            l << w.text(c).trimmed();
        return l;
    }

    QString ordner;
    double vorher_abstd1 = 0, vorher_abstd2 = 0, vorher_bez = 0, vorher_hoehe = 0;
    int vorher_einheit = 0;
};

class GrunddatenZweitBrunnen : public GrunddatenZweitDialog
{
};
class GrunddatenZweitEinstellungen : public GrunddatenZweitDialog
{
};
class GrunddatenZweitDatei : public GrunddatenZweitDialog
{
};

} // namespace

// ---------------------------------------------------------------------------
// Basic data: what may be typed

// The designation, the height and the groundwater texts hold at most 25
// characters; a longer text is kept as its first 25, and a height with a
// long unit behind it still reads as its number.
TEST_F(GrunddatenZweitDialog, TextsAreHeldToTwentyFiveCharacters)
{
    profileanlegen(1);
    const QString name = QStringLiteral("Kernbohrung Nordrampe Achse 7 West"); // 34
    const QString hoehe = QStringLiteral("87.5 m über NHN (Höhe DHHN2016)");
    const QString nb = QStringLiteral("3.25 m unter Gelände nach Bohrende");
    grunddaten(1, [&] {
        dialog([&](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Bezeichnung:")), name);
            w.typeText(feld(w, QStringLiteral("Höhe:")), hoehe);
            w.typeText(feld(w, QStringLiteral("Bohrende:")), nb);
            w.click(id(w, kOK));
        });
    });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.bez, name.left(25).trimmed());
    EXPECT_EQ(p.hoehetext, hoehe.left(25));
    EXPECT_FLOAT_EQ(p.myhoehe, 87.5f);
    EXPECT_EQ(p.gwpnb_str, nb.left(25));
    EXPECT_FLOAT_EQ(p.gwpnb, 3.25f);

    // The further levels' texts hold 25 characters too.
    const QString davor = QStringLiteral("W nach sieben Tagen Pumpversuch");
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) { w.click(id(w, QStringLiteral("&weitere"))); });
        dialog([&](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Text davor:"), 2), davor);
            w.typeText(feld(w, QStringLiteral("GW-Stand:"), 2), QStringLiteral("4.75 m u. GOK am 12.03.2024"));
            w.click(id(w, kOK));
        });
        dialog([](TemplateDialog& w) { w.click(id(w, kOK)); });
    });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
    EXPECT_EQ(p.gwgefaldavor_str, davor.left(25).trimmed());
    EXPECT_EQ(p.gwgefal_str, QStringLiteral("4.75 m u. GOK am 12.03.2024").left(25));
    EXPECT_FLOAT_EQ(p.gwgefal, 4.75f);
}

// Heights and levels are read up to the first blank after the number, with
// a comma for the point; the text is stored as typed. An emptied height or
// level is no number: its message comes and the dialog returns.
TEST_F(GrunddatenZweitDialog, NumbersWithAUnitOrACommaAndEmptyTexts)
{
    profileanlegen(1);
    struct Fall {
        const char* feld;
        const char* text;
        float soll;             ///< the number taken, when accepted
        const char* meldung;    ///< the message, when refused
    };
    const Fall faelle[] = {
        {"Höhe:", "87,5 mNHN", 87.5f, nullptr},
        {"Höhe:", "   93.25", 93.25f, nullptr},
        {"Bohrende:", " 2,5 m", 2.5f, nullptr},
        {"angebohrt:", "-1", -1.0f, nullptr},
        {"Ruhe:", "0 (trocken)", 0.0f, nullptr},
        {"Höhe:", "", 0, "Eingabefehler bei Höhe !!"},
        {"Bohrende:", "", 0, "Eingabefehler bei Grundwasser (Bohrende) !!"},
        {"angebohrt:", "   ", 0, "Eingabefehler bei Grundwasser (angebohrt) !!"},
        {"Ruhe:", "m 2.5", 0, "Eingabefehler bei Grundwasser (Ruhe) !!"},
    };
    const auto zahlfeld = [](const QString& f) -> float& {
        rks& p = *bohrprofile[1];
        if (f == QStringLiteral("Höhe:"))
            return p.myhoehe;
        if (f == QStringLiteral("Bohrende:"))
            return p.gwpnb;
        if (f == QStringLiteral("angebohrt:"))
            return p.gwpang;
        return p.gwpruhe;
    };
    const auto textfeld = [](const QString& f) -> QString& {
        rks& p = *bohrprofile[1];
        if (f == QStringLiteral("Höhe:"))
            return p.hoehetext;
        if (f == QStringLiteral("Bohrende:"))
            return p.gwpnb_str;
        if (f == QStringLiteral("angebohrt:"))
            return p.gwpang_str;
        return p.gwpruhe_str;
    };
    for (const Fall& f : faelle) {
        const QString name = QString::fromUtf8(f.feld), text = QString::fromUtf8(f.text);
        SCOPED_TRACE(testing::Message() << f.feld << " \"" << f.text << "\"");
        kaesten.clear();
        const QString vorhertext = textfeld(name);
        grunddaten(1, [&] {
            dialog([&](TemplateDialog& w) {
                w.typeText(feld(w, name), text);
                w.click(id(w, kOK));
            });
            if (f.meldung)
                dialog([&](TemplateDialog& w) {
                    EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil")) << "the dialog returns";
                    EXPECT_EQ(w.text(feld(w, name)).trimmed(), text.trimmed()) << "showing what was typed";
                    EXPECT_EQ(textfeld(name), vorhertext) << "the stored text stays meanwhile";
                    w.click(id(w, kAbbruch));
                });
        });
        if (f.meldung) {
            ASSERT_EQ(kaesten.size(), 1u);
            EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
            EXPECT_EQ(kaesten[0].text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(textfeld(name), vorhertext) << "cancel keeps the stored text";
        } else {
            EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
            EXPECT_EQ(textfeld(name).trimmed(), text.trimmed());
            EXPECT_FLOAT_EQ(zahlfeld(name), f.soll);
        }
    }
}

// A date that is no date gives the box "Fehlerhaftes Datum" and the dialog
// again with everything typed; the other fields are taken only with the
// valid date.
TEST_F(GrunddatenZweitDialog, DateThatIsNoDateReturnsWithEverythingTyped)
{
    profileanlegen(1);
    const double datum = bohrprofile[1]->bohrdatum;
    const QString neu = QLocale::system().toString(QDate(2023, 11, 30), QLocale::ShortFormat);
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("x:")), QStringLiteral("21.5"));
            w.typeText(feld(w, QStringLiteral("Bohrende:")), QStringLiteral("1.75"));
            w.typeText(feld(w, QStringLiteral("Bohrdatum:")), QStringLiteral("31.31.2023"));
            w.click(id(w, kOK));
        });
        dialog([&](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Bohrdatum:"))).trimmed(), QStringLiteral("31.31.2023"));
            EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("x:"))), 21.5, 1e-9);
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Bohrende:"))).trimmed(), QStringLiteral("1.75"));
            EXPECT_DOUBLE_EQ(bohrprofile[1]->bohrdatum, datum) << "the stored date stays meanwhile";
            w.typeText(feld(w, QStringLiteral("Bohrdatum:")), neu);
            w.click(id(w, kOK));
        });
    });
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(kaesten[0].text.trimmed(), QStringLiteral("Fehlerhaftes Datum"));
    const rks& p = *bohrprofile[1];
    EXPECT_FLOAT_EQ(p.xpos, 21.5f);
    EXPECT_FLOAT_EQ(p.gwpnb, 1.75f);
    EXPECT_DOUBLE_EQ(p.bohrdatum, double(QDate(1899, 12, 30).daysTo(QDate(2023, 11, 30))));
}

// With feet as the document's length unit every label that names the unit
// names feet: in the basic data of a profile and of a well and in the
// side-text settings.
TEST_F(GrunddatenZweitDialog, LabelsNameTheDocumentsLengthUnit)
{
    profileanlegen(2, {2});
    laengeneinheit = 3;
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) {
            const QStringList t = alletexte(w);
            for (const char* s : {"Grundwasser [ft]", "Oberkante des Ausbaus [ft u. OK Gelände]:",
                                  "Breite des Ausbaus [ft]:", "Breite der Verfüllung [ft]:", "Rechtswert [ft]:",
                                  "Hochwert [ft]:"})
                EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join('/').toStdString();
            EXPECT_FALSE(t.join('/').contains(QStringLiteral("[m"))) << t.join('/').toStdString();
            w.click(id(w, kAbbruch));
        });
    });
    grunddaten(
        1,
        [&] {
            dialog([](TemplateDialog& w) {
                const QStringList t = alletexte(w);
                for (const char* s : {"Höhe [ft]:", "x [ft]:", "Grundwasser [ft u. OK Brunnen]",
                                      "Höhe der Verfüllung [ft]:"})
                    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << " in " << t.join('/').toStdString();
                EXPECT_FALSE(t.join('/').contains(QStringLiteral("[m"))) << t.join('/').toStdString();
                w.click(id(w, kAbbruch));
            });
        },
        true);
    immenue(1, kTexteLinks, [&] {
        dialog([](TemplateDialog& w) {
            const QStringList t = alletexte(w);
            EXPECT_EQ(t.count(QStringLiteral("Abstand vom linken Profilrand [ft]:")), 2) << t.join('/').toStdString();
            w.click(id(w, kAbbruch));
        });
    });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
}

// ---------------------------------------------------------------------------
// Basic data and the further levels

// What was typed in the basic data before "&weitere" is shown again when
// the further levels are closed and is taken with "&OK"; the whole run is
// taken back by undo and kept by the file.
TEST_F(GrunddatenZweitDialog, BasicDataTypedBeforeFurtherLevelsAreKept)
{
    profileanlegen(1);
    const QByteArray vorher = dokumentbytes();
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Bezeichnung:")), QStringLiteral("BS 7"));
            w.typeText(feld(w, QStringLiteral("x:")), QStringLiteral("33.25"));
            w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("1.5"));
            w.click(id(w, QStringLiteral("&weitere")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("weitere Grundwasserstände"));
            w.typeText(feld(w, QStringLiteral("Text davor:"), 3), QStringLiteral("Q"));
            w.typeText(feld(w, QStringLiteral("GW-Stand:"), 3), QStringLiteral("6.5"));
            w.click(id(w, kOK));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Bezeichnung:"))).trimmed(), QStringLiteral("BS 7"));
            EXPECT_NEAR(zahl(w, feld(w, QStringLiteral("x:"))), 33.25, 1e-9);
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Ruhe:"))).trimmed(), QStringLiteral("1.5"));
            w.click(id(w, kOK));
        });
    });
    EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
    const auto pruefen = [] {
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(p.bez, QStringLiteral("BS 7"));
        EXPECT_FLOAT_EQ(p.xpos, 33.25f);
        EXPECT_FLOAT_EQ(p.gwpruhe, 1.5f);
        EXPECT_EQ(p.gwgespdavor_str, QStringLiteral("Q"));
        EXPECT_EQ(p.gwgesp_str, QStringLiteral("6.5"));
        EXPECT_FLOAT_EQ(p.gwgesp, 6.5f);
    };
    pruefen();
    EXPECT_FALSE(datengesichert);
    const QByteArray nachher = dokumentbytes();

    const int schritte = zurueckbis(vorher);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << "undo does not reach the document before the editor";
    for (int i = 0; i < schritte; ++i)
        ausfuehren(202);
    EXPECT_TRUE(gleich(dokumentbytes(), nachher));

    speichernundladen(QStringLiteral("weiterezweit.kzq"));
    ASSERT_EQ(anzbohrprofile, 1);
    pruefen();
}

// "&Info" of the further levels shows its box and brings the dialog back
// with what was typed before it.
TEST_F(GrunddatenZweitDialog, FurtherLevelsKeepWhatWasTypedAcrossInfo)
{
    profileanlegen(1);
    grunddaten(1, [&] {
        dialog([](TemplateDialog& w) { w.click(id(w, QStringLiteral("&weitere"))); });
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Text davor:"), 1), QStringLiteral("B"));
            w.typeText(feld(w, QStringLiteral("GW-Stand:"), 1), QStringLiteral("2.2"));
            w.click(id(w, QStringLiteral("&Info")));
        });
        dialog([](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("weitere Grundwasserstände"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("Text davor:"), 1)).trimmed(), QStringLiteral("B"));
            EXPECT_EQ(w.text(feld(w, QStringLiteral("GW-Stand:"), 1)).trimmed(), QStringLiteral("2.2"));
            w.click(id(w, kOK));
        });
        dialog([](TemplateDialog& w) { w.click(id(w, kOK)); });
    });
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].titel, QStringLiteral("Symbole für weitere GWs"));
    EXPECT_EQ(bohrprofile[1]->gwartedavor_str, QStringLiteral("B"));
    EXPECT_FLOAT_EQ(bohrprofile[1]->gwarte, 2.2f);
}

// ---------------------------------------------------------------------------
// Basic data of a well

// The well's backfill height is read like the well's own height: a unit
// behind the number is allowed, an emptied text is refused with the
// height's message and the dialog returns.
TEST_F(GrunddatenZweitBrunnen, BackfillHeightWithAUnitOrEmpty)
{
    profileanlegen(1, {1});
    grunddaten(
        1,
        [&] {
            dialog([&](TemplateDialog& w) {
                w.typeText(feld(w, QStringLiteral("Höhe der Verfüllung")), QStringLiteral(""));
                w.click(id(w, kOK));
            });
            dialog([](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Brunnen"));
                EXPECT_EQ(bohrprofile[1]->verfuellhoehetext, QStringLiteral("101.25"));
                w.typeText(feld(w, QStringLiteral("Höhe der Verfüllung")), QStringLiteral("99,75 mNHN"));
                w.click(id(w, kOK));
            });
        },
        true);
    EXPECT_EQ(kastentexte(), QStringList{QStringLiteral("Eingabefehler bei Höhe !!")});
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.verfuellhoehetext, QStringLiteral("99,75 mNHN"));
    EXPECT_FLOAT_EQ(p.verfuellhoehe, 99.75f);
    EXPECT_FALSE(datengesichert);
}

// A profile or well whose designation, height or level text is longer than
// the 15 characters of its box (up to the 25 allowed): "&OK" without a
// change, or after an input error, keeps the whole texts, and the unchanged
// name keeps its identifier.
TEST_F(GrunddatenZweitBrunnen, LongTextsSurviveOkUnchangedAndAnInputError)
{
    for (const bool brunnen : {false, true}) {
        SCOPED_TRACE(brunnen ? "well" : "profile");
        datengesichert = true;
        ausfuehren(101);
        if (brunnen)
            profileanlegen(1, {1});
        else
            profileanlegen(1);
        rks& p = *bohrprofile[1];
        p.bez = QStringLiteral("Kernbohrung KB 12 Nord");
        p.myguid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC96401}");
        p.hoehetext = QStringLiteral("101.40 m über NHN");
        p.gwpnb_str = QStringLiteral("2.30 m nach 24 h");
        grunddaten(
            1, [&] { dialog([](TemplateDialog& w) { w.click(id(w, kOK)); }); }, brunnen);
        EXPECT_EQ(p.bez, QStringLiteral("Kernbohrung KB 12 Nord"));
        EXPECT_FALSE(p.myguid.isEmpty()) << "saved unchanged";
        EXPECT_EQ(p.hoehetext, QStringLiteral("101.40 m über NHN"));
        EXPECT_EQ(p.gwpnb_str, QStringLiteral("2.30 m nach 24 h"));

        // A long name typed with a wrong level: the dialog returns, the
        // level is corrected and the name is left as it is shown.
        grunddaten(
            1,
            [&] {
                dialog([&](TemplateDialog& w) {
                    w.typeText(feld(w, QStringLiteral("Bezeichnung:")), QStringLiteral("Grundwassermessstelle B 12"));
                    w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("trocken"));
                    w.click(id(w, kOK));
                });
                dialog([](TemplateDialog& w) {
                    EXPECT_EQ(w.text(feld(w, QStringLiteral("Bezeichnung:"))).trimmed(),
                              QStringLiteral("Grundwassermessstelle B 1"));
                    w.typeText(feld(w, QStringLiteral("Ruhe:")), QStringLiteral("1.5"));
                    w.click(id(w, kOK));
                });
            },
            brunnen);
        EXPECT_EQ(p.bez, QStringLiteral("Grundwassermessstelle B 1"));
        EXPECT_EQ(p.hoehetext, QStringLiteral("101.40 m über NHN"));
    }
}

// ---------------------------------------------------------------------------
// Label settings

// The distances confirmed in the side-text dialog are the presets of the
// next new profile; a cancelled dialog leaves the presets.
TEST_F(GrunddatenZweitEinstellungen, SideTextDistancesBecomeThePresetsOfNewProfiles)
{
    profileanlegen(1);
    immenue(1, kTexteLinks, [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 1), QStringLiteral("2.5"));
            w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("3.75"));
            w.click(id(w, kOK));
        });
    });
    immenue(1, kTexteLinks, [&] {
        dialog([](TemplateDialog& w) {
            w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 1), QStringLiteral("9"));
            w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("8"));
            w.click(id(w, kAbbruch));
        });
    });
    EXPECT_DOUBLE_EQ(bohrprofile[1]->txtabstd1, 2.5);
    EXPECT_DOUBLE_EQ(bohrprofile[1]->txtabstd2, 3.75);

    // A new profile from the editor's selection.
    eintrag(4);
    knopf(QStringLiteral("fe&rtig"));
    eintrag(2);
    ausfuehren(305);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_DOUBLE_EQ(bohrprofile[2]->txtabstd1, 2.5);
    EXPECT_DOUBLE_EQ(bohrprofile[2]->txtabstd2, 3.75);
}

// A colour chosen in the side-text dialog and then "&Abbruch": the colour
// stays, so the document is unsaved and one undo takes the colour back.
TEST_F(GrunddatenZweitEinstellungen, ColourBeforeCancelIsAnUndoStepAndUnsaved)
{
    profileanlegen(1);
    const QByteArray vorher = dokumentbytes();
    immenue(1, kTexteLinks, [&] {
        dialog([this](TemplateDialog& w) {
            farben.push_back(0x4080c0u);
            w.click(id(w, QStringLiteral("Textfarbe"), 1));
        });
        dialog([](TemplateDialog& w) { w.click(id(w, kAbbruch)); });
    });
    ASSERT_EQ(bohrprofile[1]->textli_1_txtfarbe, (rcolor_ext{0x40, 0x80, 0xc0}));
    EXPECT_FALSE(datengesichert) << "a changed colour leaves the document unsaved";
    ASSERT_TRUE(myrueckgaengig->undogeht());
    zurueckbis(vorher);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
    EXPECT_EQ(bohrprofile[1]->textli_1_txtfarbe, (rcolor_ext{10, 20, 30}));
}

// Each of the settings dialogs confirmed with a change: the document is
// unsaved, undo returns to it byte for byte, redo and the file bring the
// change back.
TEST_F(GrunddatenZweitDatei, EachSettingsDialogThroughUndoRedoAndTheFile)
{
    schriftgroessebezeichnung = 35;
    schriftgroessehoehen = 25;
    struct Fall {
        QString knopf;
        std::function<void(TemplateDialog&)> aendern;
        std::function<void(const rks&)> pruefen;
    };
    const Fall faelle[] = {
        {kTexte,
         [](TemplateDialog& w) {
             w.click(id(w, QStringLiteral("mehrzeilig (Text A1 getrennt)")));
             w.typeText(feld(w, QStringLiteral("Anzahl Buchstaben =")), QStringLiteral("255"));
             w.click(id(w, QStringLiteral("eng ans Profil")));
         },
         [](const rks& p) {
             EXPECT_EQ(p.mehrzeilig, 104);
             EXPECT_EQ(p.maxanschlaege, 255);
             EXPECT_EQ(p.texteeng, 6);
         }},
        {kTexteLinks,
         [](TemplateDialog& w) {
             w.typeText(feld(w, QStringLiteral("Abstand vom linken Profilrand"), 2), QStringLiteral("0.05"));
             w.click(id(w, QStringLiteral("&linksbündig"), 1));
             w.click(id(w, QStringLiteral("+ a&bs. Höhe"), 2));
             w.click(id(w, QStringLiteral("Rahmen &füllen"), 2));
         },
         [](const rks& p) {
             EXPECT_DOUBLE_EQ(p.txtabstd2, 0.05);
             EXPECT_EQ(p.txtlmr1, 0);
             EXPECT_EQ(p.arttxtabshoehe2, 2);
             EXPECT_EQ(p.mitrahmenfarbe2, 5);
         }},
        {kBezHoehe,
         [](TemplateDialog& w) {
             w.selectItem(antwort::liste(w), 1);
             w.typeText(feld(w, QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("10.5"));
             w.typeText(feld(w, QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("1"));
         },
         [](const rks& p) { EXPECT_EQ(p.artbezeichnunghoehe, QStringLiteral("2 #3.000#0.400#")); }},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf.toStdString());
        datengesichert = true;
        ausfuehren(101);
        profileanlegen(1);
        ASSERT_FALSE(myrueckgaengig->undogeht());
        const QByteArray vorher = dokumentbytes();
        immenue(1, f.knopf, [&] {
            dialog([&](TemplateDialog& w) {
                f.aendern(w);
                w.click(id(w, kOK));
            });
        });
        EXPECT_TRUE(kaesten.empty()) << kastentexte().join('/').toStdString();
        f.pruefen(*bohrprofile[1]);
        EXPECT_FALSE(datengesichert);
        const QByteArray nachher = dokumentbytes();
        ASSERT_NE(nachher, vorher);
        const int schritte = zurueckbis(vorher);
        EXPECT_TRUE(gleich(dokumentbytes(), vorher)) << "undo does not reach the document before the dialog";
        for (int i = 0; i < schritte; ++i)
            ausfuehren(202);
        EXPECT_TRUE(gleich(dokumentbytes(), nachher)) << "redo does not bring the change back";
        speichernundladen(QStringLiteral("einstellungen%1.kzq").arg(++n));
        ASSERT_EQ(anzbohrprofile, 1);
        f.pruefen(*bohrprofile[1]);
    }
}

// A name and height format that an older document left empty or cut
// short opens the dialog all the same, and "&OK" writes all three fields.
TEST_F(GrunddatenZweitEinstellungen, NameHeightDialogOnAnEmptyOrShortFormat)
{
    schriftgroessebezeichnung = 35;
    schriftgroessehoehen = 25;
    for (const char* alt : {"", "3 #", "2 #1.5"}) {
        SCOPED_TRACE(alt);
        datengesichert = true;
        ausfuehren(101);
        profileanlegen(1);
        bohrprofile[1]->artbezeichnunghoehe = QString::fromUtf8(alt);
        immenue(1, kBezHoehe, [&] {
            dialog([](TemplateDialog& w) {
                EXPECT_EQ(w.title(), QStringLiteral("Bezeichnung / Höhe"));
                w.selectItem(antwort::liste(w), 2);
                w.typeText(feld(w, QStringLiteral("Bezeichnung [mm] über OK Profil:")), QStringLiteral("7"));
                w.typeText(feld(w, QStringLiteral("Höhe [mm] über OK Profil:")), QStringLiteral("5"));
                w.click(id(w, kOK));
            });
        });
        EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("3 #2.000#2.000#"));
    }
}
