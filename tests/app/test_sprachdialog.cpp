// The language settings (command 807): the two-switch dialog, the language
// list when a Russian table exists, the SEP abbreviation variant and the
// translator's reload.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "sep/sep.h"
#include "tests/support/gezeigterdialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

/// The program needs its stroke fonts at start; a test's own data folder
/// gets copies of the shipped ones (and no translation table).
void schriftenkopieren(const QString& ordner)
{
    for (const char* name : {"STANDARD.STZ", "Boden.stz"})
        QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/") + QLatin1String(name), ordner + QLatin1String(name));
}

using platform::TemplateDialog;

TemplateDialog& dlg(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<TemplateDialog*>(r.object);
}

/// The id of the control whose text is `text` (trimmed), 0 when none.
int idMitText(const TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

class Sprache : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        daten = platform::newTestFolder();
        schriftenkopieren(daten);
        platform::setDataFolderForTests(daten);
        platform::setSystemLanguageIdForTests(1033); // switches keep "translate"
        schreibe(QStringLiteral("Units.vrd"),
                 "D:&Datei\nF:&File\nD:Dialoge + Menüs übersetzen (translate dialogues, menus)\n"
                 "F:Translate dialogues and menus\n");
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
    }
    void schreibe(const QString& name, const QByteArray& inhalt)
    {
        QFile f(daten + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    void start()
    {
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
    }
    QString titel() { return hhauptfenster->menuBar().at(0).title; }
    QString daten;
};

TEST_F(Sprache, SwitchingDialogTranslationOffMakesTheMenusGerman)
{
    start();
    EXPECT_EQ(titel(), QStringLiteral("&File"));
    QStringList texte;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        EXPECT_EQ(d.title(), QStringLiteral("Translation"));
        for (int id : d.ids())
            texte << d.text(id);
        const int schalter = idMitText(d, QStringLiteral("Translate dialogues and menus"));
        EXPECT_TRUE(d.isChecked(schalter));
        d.click(schalter);
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(302); // "&Spracheinstellung"
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(translate->schalter_graphik_uebersetzen, 2);
    EXPECT_EQ(titel(), QStringLiteral("&Datei"));
    EXPECT_EQ(hhauptfenster->title(), QStringLiteral("Noname0.kzq"));
    EXPECT_TRUE(texte.contains(QStringLiteral("units.vrd")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Unicode")));
}

TEST_F(Sprache, CancelChangesNothing)
{
    start();
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.click(idMitText(d, QStringLiteral("Translate dialogues and menus")));
        d.click(idMitText(d, QStringLiteral("&Cancel")));
        return 0;
    });
    hclientfenster->sendCommand(807);
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(titel(), QStringLiteral("&File"));
}

TEST_F(Sprache, RussianTableOffersTheLanguageList)
{
    schreibe(QStringLiteral("Units_ru.vrd"), "D:&Datei\nF:&Файл\n");
    start();
    EXPECT_EQ(titel(), QStringLiteral("&File")); // language not chosen yet: English
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        EXPECT_EQ(d.title(), QStringLiteral("?"));
        EXPECT_NE(idMitText(d, QString::fromUtf8("Sprache / Language / Язык:")), 0);
        int liste = 0;
        for (int id : d.ids())
            if (d.itemCount(id) == 3)
                liste = id;
        EXPECT_EQ(d.currentIndex(liste), 1); // English preselected
        EXPECT_EQ(d.fontFamily(), QStringLiteral("Arial"));
        d.selectItem(liste, 2);
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(807);
    EXPECT_EQ(translate->allesuebersetzen_de_uk_es_ru, 4);
    EXPECT_EQ(titel(), QString::fromUtf8("&Файл"));
}

TEST_F(Sprache, ReloadInTranslatorMode)
{
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kProgrammname);
        store.writeInt(kUebersetzermodus, 1);
    }
    start();
    schreibe(QStringLiteral("Units.vrd"), "D:&Datei\nF:&Data\nD:a\nF:b\nD:c\nF:d\n");
    QString meldung;
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.click(idMitText(d, QStringLiteral("Wiedereinlesen (Reload)")));
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        meldung = r.text;
        return 1;
    });
    hclientfenster->sendCommand(807);
    EXPECT_EQ(meldung, QStringLiteral("3 Zeilen neu gelesen !"));
    EXPECT_EQ(titel(), QStringLiteral("&Data"));
}

TEST_F(Sprache, NoTableNoDialog)
{
    QFile::remove(daten + QStringLiteral("Units.vrd"));
    start();
    hclientfenster->sendCommand(807); // a dialog here would fail the test
    EXPECT_FALSE(translate->vorhanden());
}

TEST_F(Sprache, SepVariantChoosesTheAbbreviationLanguage)
{
    start();
    ASSERT_NE(sep, nullptr);
    sep->englischvorhanden = true;
    sep->sepkuerzelinenglisch = NEIN;
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        EXPECT_EQ(d.title(), QStringLiteral("Translation"));
        int liste = 0;
        for (int id : d.ids())
            if (d.itemCount(id) == 2)
                liste = id;
        EXPECT_EQ(d.currentIndex(liste), 0);
        d.selectItem(liste, 1);
        d.click(idMitText(d, QStringLiteral("translate graphics")));
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest&) { return 1; }); // a catalogue message, if any
    hclientfenster->sendCommand(807);
    platform::clearResponders();
    EXPECT_EQ(sep->sepkuerzelinenglisch, JA);
    EXPECT_EQ(translate->schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 1);
}

} // namespace

TEST_F(Sprache, QtsOwnDialogTextsFollowTheLanguage)
{
    // Qt's file dialog names its columns and the standard buttons itself: they
    // come in the program's language, not always in English.
    auto spalte = [] { return QCoreApplication::translate("QFileSystemModel", "Date Modified").toStdString(); };
    auto knopf = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
    start(); // an English system: dialogs are translated
    EXPECT_EQ(spalte(), "Date Modified");
    EXPECT_EQ(knopf(), "Cancel");
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        d.click(idMitText(d, QStringLiteral("Translate dialogues and menus")));
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(302);
    ASSERT_EQ(translate->welchespracheistaktiv(), 1);
    EXPECT_EQ(spalte(), "Änderungsdatum");
    EXPECT_EQ(knopf(), "Abbrechen");
}

TEST_F(Sprache, QtsOwnDialogTextsAreGermanOnAGermanSystem)
{
    platform::setSystemLanguageIdForTests(1031); // nothing stored: the program starts German
    start();
    ASSERT_EQ(translate->welchespracheistaktiv(), 1);
    auto spalte = [] { return QCoreApplication::translate("QFileSystemModel", "Date Modified").toStdString(); };
    EXPECT_EQ(spalte(), "Änderungsdatum");
    programmabbauen();
    platform::setSystemLanguageIdForTests(1033);
    start();
    ASSERT_EQ(translate->welchespracheistaktiv(), 2);
    EXPECT_EQ(spalte(), "Date Modified");
}

namespace
{

/// The language dialog, as a person uses it: the first box switches the
/// translation of dialogs and menus.
void dialogeuebersetzen(bool an)
{
    platform::queueResponder([an](platform::ModalRequest& r) {
        TemplateDialog& d = dlg(r);
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::CheckBox) {
                if (d.isChecked(id) != an)
                    d.click(id);
                break;
            }
        d.click(idMitText(d, QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(302); // "&Spracheinstellung"
}

/// What the file dialog of the load command shows, opened for real on
/// `ordner`; it is cancelled once looked at.
QStringList ladedialogtexte(const QString& ordner)
{
    kzqdateimuster = ordner + QStringLiteral("*.kzq");
    dokumentname = ordner + QStringLiteral("Noname0.kzq");
    return gezeigterdialog([] { hclientfenster->sendCommand(102); }); // "&Laden"
}

} // namespace

// Qt's file dialog names the types of the files (and its columns) itself.
// With the English UI on a German system it still named a document
// "Einfaches Textdokument": the file types come from the language of Qt's
// default locale, which did not follow the program's language. Started in
// one language, switched to the other and back through the language
// dialog, the dialog shows each time only the texts of the language chosen.
TEST_F(Sprache, TheFileDialogShowsItsTextsAndFileTypesInTheChosenLanguage)
{
    schreibe(QStringLiteral("Units.vrd"),
             "D:&Datei\nF:&File\nD:Dialoge + Menüs übersetzen (translate dialogues, menus)\n"
             "F:Translate dialogues and menus\nD:Öffnen\nF:Open\nD:Abbrechen\nF:Cancel\n"
             "D:Suchen in:\nF:Look in:\nD:Dateiname:\nF:File name:\nD:Dateityp:\nF:Files of type:\n");
    const QString ordner = platform::newTestFolder();
    QFile dokument(ordner + QStringLiteral("bohrung.kzq"));
    ASSERT_TRUE(dokument.open(QIODevice::WriteOnly));
    dokument.write("QUOR-Dtszv 51\r\n");
    dokument.close();

    const QStringList englisch = {"Open",   "Look in:", "File name:",    "Files of type:",
                                  "Cancel", "Type",     "Date Modified", "plain text document"};
    const QStringList deutsch = {"Öffnen",    "Suchen in:", "Dateiname:",     "Dateityp:",
                                 "Abbrechen", "Typ",        "Änderungsdatum", "Einfaches Textdokument"};
    auto pruefen = [&](const char* wann, bool inenglisch) {
        const QStringList texte = ladedialogtexte(ordner);
        for (const QString& t : inenglisch ? englisch : deutsch)
            EXPECT_TRUE(texte.contains(t)) << wann << ": \"" << t.toStdString() << "\" missing in\n"
                                           << texte.join(QLatin1Char('|')).toStdString();
        for (const QString& t : inenglisch ? deutsch : englisch)
            EXPECT_FALSE(texte.contains(t)) << wann << ": \"" << t.toStdString() << "\" shown";
    };

    // A German machine: Qt's default locale is German before the program
    // starts. Later tests get the C locale back.
    struct Zurueck {
        ~Zurueck() { QLocale::setDefault(QLocale::c()); }
    } zurueck;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::setSystemLanguageIdForTests(1031);
    start();
    ASSERT_EQ(translate->welchespracheistaktiv(), 1);
    pruefen("German system", false);
    dialogeuebersetzen(true);
    ASSERT_EQ(translate->welchespracheistaktiv(), 2);
    pruefen("switched to English", true);
    dialogeuebersetzen(false);
    ASSERT_EQ(translate->welchespracheistaktiv(), 1);
    pruefen("switched back to German", false);
    programmabbauen();

    // An English machine: the program starts English and is switched to German.
    QLocale::setDefault(QLocale::c());
    platform::setSystemLanguageIdForTests(1033);
    start();
    ASSERT_EQ(translate->welchespracheistaktiv(), 2);
    pruefen("English system", true);
    dialogeuebersetzen(false);
    pruefen("switched to German", false);
}
