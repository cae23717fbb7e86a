// Every dialog the commands show fits its texts and keeps its controls
// apart, and Tab goes through it in the order it is read: top to bottom,
// left to right in a row. Dialogs used to open with cut labels, fields and
// buttons (a frame described 440 characters wide squeezed the CPT base-data
// dialog to a third), labels running into their fields, and a tab order
// that followed the order of the description or skipped check boxes.
//
// With QUOR_DIALOGBILDER set to a folder, the walk leaves a picture of each
// dialog there.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/menu.h"
#include "base/translate.h"
#include "cpt/asciilesen.h"
#include "dxf/autocad.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogrundgang.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace
{

/// The language of a walk: the system's language id.
struct Sprache {
    const char* name;  ///< for the test's name and the pictures
    int systemsprache; ///< 1031 German, 1033 English
};

class Dialogmasse : public ::testing::TestWithParam<Sprache>
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setSystemLanguageIdForTests(GetParam().systemsprache);
        programmstarten({});
        if (GetParam().systemsprache == 1033) {
            ASSERT_TRUE(translate && translate->vorhanden());
            ASSERT_EQ(translate->welchespracheistaktiv(), 2) << "English on an English system";
        }
        ASSERT_TRUE(rundgang::demoladen());
        // Controls a dialog shows only in some states are walked too: the
        // DXF settings' world-coordinate box needs a world mapping.
        outdxf.habeweltkoordinaten = true;
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setSystemLanguageIdForTests(1031);
    }
};

/// A text as a part of a file name.
QString dateiname(QString text)
{
    static const QRegularExpression zeichen(QStringLiteral("[^A-Za-z0-9]+"));
    return text.replace(zeichen, QStringLiteral("_"));
}

} // namespace

TEST_P(Dialogmasse, EveryDialogFitsItsTextsAndTabFollowsTheVisualOrder)
{
    const QString bilder = qEnvironmentVariable("QUOR_DIALOGBILDER");
    if (!bilder.isEmpty())
        QDir().mkpath(bilder);
    QStringList passt, tab;
    QSet<QString> gemeldet;
    int dialoge = 0, steuerungen = 0;
    auto melden = [&](QStringList& liste, const rundgang::Station& s, const QStringList& fehler) {
        for (const QString& f : fehler)
            if (!gemeldet.contains(f)) {
                gemeldet.insert(f);
                liste << s.weg() + QStringLiteral(": ") + f;
            }
    };
    rundgang::rundgang([&](const rundgang::Station& s, platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return;
        const auto& d = *static_cast<const platform::TemplateDialog*>(r.object);
        ++dialoge;
        steuerungen += int(d.shownControls().size());
        melden(passt, s, rundgang::passtnicht(d));
        melden(tab, s, rundgang::tabfolgefehler(d));
        if (!bilder.isEmpty())
            d.savePicture(QStringLiteral("%1/%2_%3_%4_%5.png")
                              .arg(bilder, QLatin1String(GetParam().name))
                              .arg(dialoge, 4, 10, QLatin1Char('0'))
                              .arg(dateiname(s.weg()), dateiname(d.title())));
    });
    std::cout << "[          ] " << dialoge << " dialogs with " << steuerungen << " controls\n";
    EXPECT_GT(dialoge, 100) << "the walk reaches the dialogs behind the commands";
    EXPECT_TRUE(passt.isEmpty()) << passt.size() << " faults (command > button: dialog: fault):\n"
                                 << passt.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tab.isEmpty()) << tab.size() << " faults (command > button: dialog: fault):\n"
                               << tab.join(QLatin1Char('\n')).toStdString();
}

// The form "ASCII lesen" opens only on a file the user chose, which the walk
// does not choose: it is opened here on the lines of a file, and looked at
// again once it shows what it reads from the first valid line.
TEST_P(Dialogmasse, TheAsciiFormFitsItsTextsAndTabFollowsTheVisualOrder)
{
    const QStringList zeilen = {QStringLiteral("Tiefe qc fs u"), QStringLiteral("0.10 1.234 0.012 0.001"),
                                QStringLiteral("0.20 2.345 0.023 0.002")};
    Asciiwahl wahl;
    QStringList fehler;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        fehler << rundgang::passtnicht(d) << rundgang::tabfolgefehler(d);
        EXPECT_TRUE(d.click(idAsciiTest));
        EXPECT_EQ(d.text(idAsciiErgebnis), QStringLiteral("0.10")) << "the first valid line is read";
        fehler << rundgang::passtnicht(d);
        d.click(idAsciiAbbruch);
        return 0;
    });
    EXPECT_FALSE(TAscii_lesen::zeigen(QStringLiteral("/daten/messung.txt"), zeilen, wahl));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

// Alt with a letter opens what the letter stands for only where one item of
// the dialog or menu takes it. English texts gave a letter to two items
// whose German texts keep apart: Alt+B in the log editor only moved the
// focus between "&Base data", "&Backfill" and "Show &backfill", Alt+C in
// the CPT menu between "&Colours friction + Es, phi, cu" and "&Captions".
// Where the German texts share a letter they are the program's own.
TEST_P(Dialogmasse, NoLetterTakesTwoItemsOfADialogOrMenuWhereGermanKeepsThemApart)
{
    rundgang::Herkunft herkunft;
    QStringList gleich;
    QSet<QString> gemeldet;
    int gesehen = 0;
    auto pruefen = [&](const QString& wo, const QStringList& texte) {
        ++gesehen;
        for (const QString& f : rundgang::kuerzelgleich(texte, herkunft))
            if (!gemeldet.contains(f)) {
                gemeldet.insert(f);
                gleich << wo + QStringLiteral(": ") + f;
            }
    };
    auto menues = [&](const QString& wo, const std::vector<platform::MenuPopup>& leiste) {
        QStringList titel;
        for (const platform::MenuPopup& m : leiste) {
            titel << m.title;
            QStringList punkte;
            for (const platform::MenuItem& p : m.items)
                if (!p.separator)
                    punkte << p.text.section(QLatin1Char('\t'), 0, 0);
            pruefen(wo + QStringLiteral(" \"") + m.title.trimmed() + QLatin1Char('"'), punkte);
        }
        pruefen(wo, titel);
    };

    // The menu bars of the empty state and of a document, and the context menu.
    herkunft.weiter();
    leermenuaufbauen();
    erstellemenuleiste(hhauptfenster, *menudefinition);
    menues(QStringLiteral("menu bar without a document"), hhauptfenster->menuBar());
    herkunft.weiter();
    menuneuaufbauen();
    menues(QStringLiteral("menu bar"), hhauptfenster->menuBar());
    herkunft.weiter();
    bool kontext = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::PopupMenu);
        kontext = true;
        menues(QStringLiteral("context menu"), *static_cast<std::vector<platform::MenuPopup>*>(r.object));
        return 0;
    });
    kontextmenue(10, 10);
    EXPECT_TRUE(kontext);
    platform::clearResponders();

    // Every dialog, form and message box the commands show, and the context
    // menus shown on the way.
    rundgang::rundgang([&](const rundgang::Station& s, platform::ModalRequest& r) {
        // What was translated since the last dialog built this one.
        struct Weiter {
            rundgang::Herkunft& h;
            ~Weiter() { h.weiter(); }
        } weiter{herkunft};
        switch (r.kind) {
        case platform::ModalKind::TemplateDialog:
            if (r.object) {
                const auto& d = *static_cast<const platform::TemplateDialog*>(r.object);
                pruefen(s.weg() + QStringLiteral(" \"") + d.title() + QLatin1Char('"'),
                        rundgang::kuerzeltexte(d));
            }
            return;
        case platform::ModalKind::Form:
            if (r.object) {
                const auto& f = *static_cast<const platform::GridForm*>(r.object);
                QStringList knoepfe;
                for (int i = 0; i < f.buttonCount(); ++i)
                    if (f.isButtonVisible(i))
                        knoepfe << f.buttonText(i);
                pruefen(s.weg() + QStringLiteral(" \"") + f.title() + QLatin1Char('"'), knoepfe);
            }
            return;
        case platform::ModalKind::MessageBox:
            pruefen(s.weg() + QStringLiteral(" \"") + r.title + QLatin1Char('"'), r.buttons);
            return;
        case platform::ModalKind::PopupMenu:
            if (r.object)
                menues(s.weg(), *static_cast<std::vector<platform::MenuPopup>*>(r.object));
            return;
        case platform::ModalKind::FileDialog:
        case platform::ModalKind::ColorDialog:
        case platform::ModalKind::FontDialog:
        case platform::ModalKind::PrinterDialog:
            return;
        }
    });
    EXPECT_GT(gesehen, 100) << "the walk reaches the dialogs behind the commands";
    EXPECT_TRUE(gleich.isEmpty()) << gleich.size()
                                  << " letters taken twice (command > button \"dialog\": texts):\n"
                                  << gleich.join(QLatin1Char('\n')).toStdString();
}

// The check itself: the letter after the first single "&", and pairs that
// share one only in the shown language.
TEST(Kuerzel, ALetterSharedOnlyInTheShownLanguageIsFound)
{
    EXPECT_EQ(rundgang::kuerzel(QStringLiteral("&Base data")), QLatin1Char('b'));
    EXPECT_EQ(rundgang::kuerzel(QStringLiteral("Show &backfill")), QLatin1Char('b'));
    EXPECT_EQ(rundgang::kuerzel(QStringLiteral("Soil && &rock")), QLatin1Char('r'));
    EXPECT_EQ(rundgang::kuerzel(QStringLiteral("save as AS&CII f&ile")), QLatin1Char('c'));
    EXPECT_TRUE(rundgang::kuerzel(QStringLiteral("Es / phi / cu")).isNull());
    EXPECT_TRUE(rundgang::kuerzel(QStringLiteral("A && B")).isNull());
    EXPECT_TRUE(rundgang::kuerzel(QStringLiteral("Ende&")).isNull());

    const rundgang::Herkunft herkunft;
    // The translator's results are remembered with the German they came from.
    uebersetzungsbeobachter(QStringLiteral("&Grunddaten      "), QStringLiteral("&Base data       "),
                            kDialogtext);
    uebersetzungsbeobachter(QStringLiteral("Verf&üllung      "), QStringLiteral("&Backfill        "),
                            kDialogtext);
    uebersetzungsbeobachter(QStringLiteral("&Abbruch|&Auswahl|"), QStringLiteral("&Cancel|&Choice|"),
                            kDialogtext);
    uebersetzungsbeobachter(QStringLiteral("&Farbe"), QStringLiteral("&Colour"), kGraphiktext);
    EXPECT_EQ(herkunft.deutsch(QStringLiteral("&Base data")),
              QStringList{QStringLiteral("&Grunddaten      ")});
    EXPECT_EQ(herkunft.deutsch(QStringLiteral("&Choice")), QStringList{QStringLiteral("&Auswahl")});
    EXPECT_EQ(herkunft.deutsch(QStringLiteral("&Colour")), QStringList{QStringLiteral("&Colour")});
    // A translation with a number put after it.
    uebersetzungsbeobachter(QStringLiteral("Anzahl Kürzel ä&ndern"), QStringLiteral("Cha&nge number"),
                            kDialogtext);
    EXPECT_EQ(herkunft.deutsch(QStringLiteral("Cha&nge number (47)")),
              QStringList{QStringLiteral("Anzahl Kürzel ä&ndern (47)")});

    EXPECT_EQ(rundgang::kuerzelgleich(
                  {QStringLiteral("&Base data       "), QStringLiteral("&Backfill        ")}, herkunft)
                  .size(),
              1);
    // German shares the letter: the program's own.
    EXPECT_TRUE(
        rundgang::kuerzelgleich({QStringLiteral("&Cancel"), QStringLiteral("&Choice")}, herkunft).isEmpty());
    // Texts the translator never gave are their own German.
    EXPECT_TRUE(
        rundgang::kuerzelgleich({QStringLiteral("&Info"), QStringLiteral("&Import")}, herkunft).isEmpty());
    EXPECT_TRUE(
        rundgang::kuerzelgleich({QStringLiteral("&Base data"), QStringLiteral("Info")}, herkunft).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Dialogmasse,
                         ::testing::Values(Sprache{"Deutsch", 1031}, Sprache{"Englisch", 1033}),
                         [](const ::testing::TestParamInfo<Sprache>& info) { return info.param.name; });
