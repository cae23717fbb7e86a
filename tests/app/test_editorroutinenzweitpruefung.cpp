// The helpers the object editors share, met in the running program: the
// abbreviation message, the code-number text and the DIN 4023 question in
// an English session; the DIN correction over several profiles with its
// undo step and the document; the pens of "Stifte ändern" pass by pass,
// with undo and the settings file; and the language settings when a
// Spanish or a Russian table lies next to the program.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// Answers the next builder dialog with `tun`, after checking its title.
void antwort(const QString& titel, std::function<void(Dialog&)> tun)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        EXPECT_EQ(s(d.title().isEmpty() ? r.title : d.title()), s(titel));
        tun(d);
        return 0;
    });
}

/// Answers the next colour dialog: `rgb` chosen, or cancelled when empty.
void farbwahl(std::optional<quint32> rgb)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog || !rgb)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = *rgb;
        return 1;
    });
}

/// The first drop-down list of a dialog (0 when there is none).
int ersteliste(Dialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::DropDownList ||
            d.type(id) == platform::DialogControlType::DropDownCombo)
            return id;
    return 0;
}

QStringList eintraege(Dialog& d, int liste)
{
    QStringList e;
    for (int i = 0; i < d.itemCount(liste); ++i)
        e << d.itemText(liste, i);
    return e;
}

/// The control whose text reads `text` (blanks at the ends aside); 0 when none.
int mittext(Dialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

// ---------------------------------------------------------------------------
// An English session: the program's data folder holds the stroke fonts and
// the translation tables the test writes.

class EditorRoutinenZweitSprache : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        daten = platform::newTestFolder();
        for (const char* name : {"STANDARD.STZ", "Boden.stz"})
            QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/") + QLatin1String(name), daten + QLatin1String(name));
        platform::setDataFolderForTests(daten);
        platform::setSystemLanguageIdForTests(1033); // the switches keep "translate"
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        if (gestartet) {
            anzkuerzel = altanzkuerzel;
            programmabbauen();
        }
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
        platform::setUserInterfaceLanguage(QString());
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
        gestartet = true;
        altanzkuerzel = anzkuerzel;
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
    }
    static QString menutitel() { return hhauptfenster->menuBar().at(0).title; }

    QString daten;
    bool gestartet = false;
    int altanzkuerzel = 0;
};

using EditorRoutinenZweitEnglisch = EditorRoutinenZweitSprache;

// The DIN question in English: each of its four lines has its own entry in
// the table and comes out translated on its own; the buttons are translated
// as one text. Answered "no", the codes stay and the hollow circle is on.
TEST_F(EditorRoutinenZweitEnglisch, TheDinQuestionShowsEachLineTranslatedAndNoKeepsTheCodes)
{
    schreibe(QStringLiteral("Units.vrd"),
             "D:DIN 4023 unterscheidet nicht zwischen den Lagerungsdichten\n"
             "F:DIN 4023 does not distinguish between the densities\n"
             "D:\"locker\" und \"sehr locker\". Definiert ist nur die Lagerungsdichte\n"
             "F:\"loose\" and \"very loose\". Only the density\n"
             "D:\"locker bis sehr locker\". Alternativ kann ein nicht DIN-konformer \"Hohlkreis\"\n"
             "F:\"loose to very loose\" is defined. A hollow circle (not DIN)\n"
             "D:für lockere Lagerung verwendet werden. Korrigieren?\n"
             "F:may be used for loose packing instead. Correct?\n"
             "D:ja      |nein    |\n"
             "F:yes     |no      |\n");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    p.konct = 3;
    p.kon[1] = {0.0f, 1.0f, 8};
    p.kon[2] = {1.0f, 2.0f, 9};
    p.kon[3] = {2.0f, 3.0f, 8};
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;

    Protokoll prot;
    antworten(&prot, QStringLiteral("no"));
    pruefelagerungdin4023();
    ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
    EXPECT_EQ(prot[0].texte.mid(0, 4),
              (QStringList{QStringLiteral("DIN 4023 does not distinguish between the densities"),
                           QStringLiteral("\"loose\" and \"very loose\". Only the density"),
                           QStringLiteral("\"loose to very loose\" is defined. A hollow circle (not DIN)"),
                           QStringLiteral("may be used for loose packing instead. Correct?")}))
        << prot[0].alles();
    EXPECT_EQ(prot[0].knoepfe, (QStringList{QStringLiteral("yes"), QStringLiteral("no")}));
    EXPECT_EQ(p.kon[1].konart, 8);
    EXPECT_EQ(p.kon[2].konart, 9);
    EXPECT_EQ(p.kon[3].konart, 8);
    EXPECT_EQ(lockerelagerunghohlkreis, JA);
}

// With an empty abbreviation table the profile editor's interpretation
// says so in the language of the dialogs, and the layer keeps its texts.
TEST_F(EditorRoutinenZweitEnglisch, TheEmptyTableMessageIsInEnglish)
{
    schreibe(QStringLiteral("Units.vrd"),
             "D:Fehler\nF:Error\n"
             "D:keine Kürzel vorhanden !\nF:no abbreviations defined !\n"
             "D:OK\nF:Okay\n");
    ASSERT_NO_FATAL_FAILURE(start());
    anzkuerzel = 0;
    Protokoll prot;
    antworten(&prot, QString());
    QString haupt = QStringLiteral("Sand"), dritt = QStringLiteral("d"), zweit = QStringLiteral("z"),
            zeile = QStringLiteral("S");
    qint32 c1 = 30, c2 = 0, c3 = 0, c4 = 5;
    interpretierekuerzel(QStringLiteral("S T"), haupt, dritt, zweit, zeile, c1, c2, c3, c4);
    ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
    EXPECT_EQ(s(prot[0].titel), "Error");
    EXPECT_TRUE(prot[0].texte.contains(QStringLiteral("no abbreviations defined !"))) << prot[0].alles();
    EXPECT_FALSE(prot[0].enthaelt(QStringLiteral("Kürzel"))) << prot[0].alles();
    EXPECT_EQ(s(haupt), "Sand");
    EXPECT_EQ(s(zeile), "S");
    EXPECT_EQ(c1, 30);
    EXPECT_EQ(c4, 5);
}

// The code-number text in English: the headings and the names come
// translated, the code numbers never, even when the table holds an entry
// for a number.
TEST_F(EditorRoutinenZweitEnglisch, TheCodeNumberTextTranslatesTheNamesButNotTheNumbers)
{
    schreibe(QStringLiteral("Units.vrd"),
             "D:Mit den Codenummern steuern Sie die Schraffur der Bodenarten.\n"
             "F:The code numbers control the hatching of the soil types.\n"
             "D:Folgende Codenummern werden im Programm verwendet:\n"
             "F:The program uses these code numbers:\n"
             "D:Ton\nF:Clay\n"
             "D:10\nF:ten\n"
             "D:Fels, verwittert\nF:Rock, weathered\n"
             "D:Außenstrich\nF:Outer stroke\n"
             "D:frei definierbar über Bitmap-Graphiken (z.B. mit Paint)\n"
             "F:freely definable by bitmaps (e.g. with Paint)\n");
    ASSERT_NO_FATAL_FAILURE(start());
    QString text;
    codenummerninfo(text);
    const QStringList z = text.split(QChar(13));
    ASSERT_GE(z.size(), 4);
    EXPECT_EQ(s(z[0]), "The code numbers control the hatching of the soil types.");
    EXPECT_EQ(s(z[1]), "The program uses these code numbers:");
    EXPECT_EQ(s(z[2]), "10\tClay");
    EXPECT_TRUE(z.contains(QStringLiteral("220\tRock, weathered"))) << s(text);
    EXPECT_TRUE(z.contains(QStringLiteral("560\tOuter stroke"))) << s(text);
    EXPECT_TRUE(z.contains(QStringLiteral("20\tSchluff"))) << "a name without an entry stays German";
    EXPECT_EQ(s(z.last()), "901 bis 999\tfreely definable by bitmaps (e.g. with Paint)");
    EXPECT_FALSE(text.contains(QStringLiteral("ten"))) << s(text);
}

// A Spanish table next to the program is read but never offered: the
// language settings show the two switches, and texts come in English.
// Turning the drawn texts off keeps the dialogs English and the sheet
// German.
TEST_F(EditorRoutinenZweitSprache, ASpanishTableIsNeverOfferedAndTheGraphicsSwitchKeepsTheSheetGerman)
{
    schreibe(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:Bohrprofil\nF:Borehole log\n");
    schreibe(QStringLiteral("Units_es.vrd"), "D:&Datei\nF:&Archivo\nD:Bohrprofil\nF:Perfil\n");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(s(menutitel()), "&File");
    EXPECT_EQ(s(uebersetzegraphiktext(QStringLiteral("Bohrprofil"))), "Borehole log");

    QStringList texte;
    antwort(QStringLiteral("Translation"), [&](Dialog& d) {
        for (int id : d.ids())
            texte << d.text(id);
        EXPECT_EQ(ersteliste(d), 0) << "no language list";
        const int grafik = mittext(d, QStringLiteral("Graphiktexte übersetzen (translate graphics)"));
        ASSERT_NE(grafik, 0) << s(texte.join(QLatin1Char('/')));
        EXPECT_TRUE(d.isChecked(grafik));
        d.click(grafik);
        d.click(mittext(d, QStringLiteral("&OK")));
    });
    hclientfenster->sendCommand(807);
    for (const QString& t : texte)
        EXPECT_FALSE(t.contains(QStringLiteral("Español")) || t.contains(QStringLiteral("Idioma"))) << s(t);
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(translate->schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(s(menutitel()), "&File");
    EXPECT_EQ(s(uebersetzegraphiktext(QStringLiteral("Bohrprofil"))), "Bohrprofil");
    EXPECT_EQ(s(uebersetzedialogtext(QStringLiteral("Bohrprofil"))), "Borehole log");
}

// Spanish and Russian tables: the list offers German, English and Russian
// only; the Russian item is stored as language 4; the list opens on the
// language chosen last, and Cancel keeps it.
TEST_F(EditorRoutinenZweitSprache, WithSpanishAndRussianTablesTheListOffersThreeLanguages)
{
    schreibe(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    schreibe(QStringLiteral("Units_es.vrd"), "D:&Datei\nF:&Archivo\n");
    schreibe(QStringLiteral("Units_ru.vrd"), "D:&Datei\nF:&Файл\n");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(s(menutitel()), "&File") << "no language chosen yet: English";

    // (index to pick or -1 for Cancel, index shown when it opens, language
    // afterwards, first menu afterwards)
    struct Schritt {
        int waehlen;
        int gezeigt;
        int sprache;
        const char* menu;
    };
    const Schritt schritte[] = {
        {0, 1, 1, "&Datei"},
        {2, 0, 4, "&Файл"},
        {-1, 2, 4, "&Файл"},
        {1, 2, 2, "&File"},
    };
    for (const Schritt& st : schritte) {
        SCOPED_TRACE(st.waehlen);
        antwort(QStringLiteral("?"), [&](Dialog& d) {
            EXPECT_NE(mittext(d, QString::fromUtf8("Sprache / Language / Язык:")), 0);
            const int liste = ersteliste(d);
            ASSERT_NE(liste, 0);
            EXPECT_EQ(eintraege(d, liste), (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"),
                                                        QString::fromUtf8("Русский")}));
            EXPECT_EQ(d.currentIndex(liste), st.gezeigt);
            if (st.waehlen < 0) {
                d.selectItem(liste, 0);
                d.click(mittext(d, QStringLiteral("&Cancel")));
                return;
            }
            d.selectItem(liste, st.waehlen);
            d.click(mittext(d, QStringLiteral("&OK")));
        });
        hclientfenster->sendCommand(807);
        EXPECT_EQ(translate->allesuebersetzen_de_uk_es_ru, st.sprache);
        EXPECT_EQ(s(menutitel()), st.menu);
    }
}

// ---------------------------------------------------------------------------
// A new document with undo snapshots.

class EditorRoutinenZweitDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    static int undoschritte() { return myrueckgaengig ? myrueckgaengig->anzahlundo() : -1; }

    /// A profile with one layer and the given consistency codes.
    static void profil(int i, std::vector<int> arten)
    {
        ASSERT_TRUE(erzeugerks(i));
        rks& p = *bohrprofile[i];
        ASSERT_TRUE(reserviereschichten(p, 1));
        p.schct = 1;
        p.lage(1).tiefe = float(arten.size());
        p.konct = int(arten.size());
        for (size_t k = 0; k < arten.size(); ++k)
            p.kon[int(k) + 1] = {float(k), float(k + 1), arten[k]};
        anzbohrprofile = std::max(anzbohrprofile, i);
    }
    static std::vector<int> arten(int i)
    {
        std::vector<int> a;
        for (int k = 1; k <= bohrprofile[i]->konct; ++k)
            a.push_back(bohrprofile[i]->kon[k].konart);
        return a;
    }
    void speichern(const QString& pfad)
    {
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(104);
        ASSERT_EQ(platform::pendingResponders(), 0) << "the save asks for no name";
        platform::clearResponders();
        ASSERT_TRUE(QFileInfo::exists(pfad));
    }
    void laden(const QString& pfad)
    {
        datengesichert = true;
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    QString ordner;
};

using EditorRoutinenZweitDin = EditorRoutinenZweitDokument;
using EditorRoutinenZweitStifte = EditorRoutinenZweitDokument;

// "sehr locker" in one profile and "locker" only in another: the question
// comes all the same. "ja" merges every "sehr locker" of every profile; the
// whole confirmation is one undo step that gives back the codes and the
// hollow circle, redo takes it again, and the merged codes come back
// with the document.
TEST_F(EditorRoutinenZweitDin, TheCorrectionSpansAllProfilesIsOneUndoStepAndIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {8, 2, 8}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {9}));
    ASSERT_NO_FATAL_FAILURE(profil(3, {3, 8}));
    konsistenzeneintragen = JA;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    const int schritte = undoschritte();

    antwort(QStringLiteral("Darstellungsform"),
            [](Dialog& d) { d.click(antwort::knopf(d, QStringLiteral("&OK"))); });
    Protokoll prot;
    antworten(&prot, QStringLiteral("ja"));
    befehlausfuehren(501);
    ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
    EXPECT_EQ(arten(1), (std::vector<int>{9, 2, 9}));
    EXPECT_EQ(arten(2), (std::vector<int>{9}));
    EXPECT_EQ(arten(3), (std::vector<int>{3, 9}));
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    EXPECT_EQ(undoschritte(), schritte + 1);

    befehlausfuehren(201);
    EXPECT_EQ(arten(1), (std::vector<int>{8, 2, 8}));
    EXPECT_EQ(arten(2), (std::vector<int>{9}));
    EXPECT_EQ(arten(3), (std::vector<int>{3, 8}));
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    befehlausfuehren(202);
    EXPECT_EQ(arten(1), (std::vector<int>{9, 2, 9}));
    EXPECT_EQ(arten(3), (std::vector<int>{3, 9}));

    const QString datei = ordner + QStringLiteral("din.kzq");
    ASSERT_NO_FATAL_FAILURE(speichern(datei));
    bohrprofile[1]->kon[1].konart = 8;
    bohrprofile[3]->kon[2].konart = 8;
    laden(datei);
    EXPECT_EQ(arten(1), (std::vector<int>{9, 2, 9}));
    EXPECT_EQ(arten(3), (std::vector<int>{3, 9}));
    EXPECT_EQ(lagerungsdichtedin, JA);
}

// A pass closed by a colour button stores the widths then shown and takes
// an undo step; Escape in a later pass drops only that pass's widths. Undo
// gives back the pens of before the dialog.
TEST_F(EditorRoutinenZweitStifte, EscapeDropsOnlyTheLastPassAndUndoGivesBackThePens)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {}));
    // The width edit of row k and the pen of that row: rows 4 ("&Bohrprofile"),
    // 11 ("&Gelände") and 12 ("&Legenden").
    const auto breitenfeld = [](Dialog& d, int zeile) {
        return antwort::knopf(d, QStringLiteral("&fertig")) + 1 + zeile - 1;
    };
    for (int i = 1; i <= kNamedPenCount; ++i)
        ASSERT_TRUE(stifte[i]) << i;
    const float vorher1 = stifte[1]->getbreite(), vorher11 = stifte[11]->getbreite();
    const rcolor_ext farbevorher = stifte[7]->getfarbe();
    const int schritte = undoschritte();

    antwort(QStringLiteral("Stifte ändern"), [&](Dialog& d) {
        d.typeText(breitenfeld(d, 4), QStringLiteral("0.9"));
        d.click(antwort::knopf(d, QStringLiteral("&Gelände")));
    });
    farbwahl(0x445566u);
    antwort(QStringLiteral("Stifte ändern"), [&](Dialog& d) {
        EXPECT_EQ(s(d.text(breitenfeld(d, 4)).trimmed()), "0.90") << "the stored width comes back";
        d.typeText(breitenfeld(d, 4), QStringLiteral("1.5"));
        d.typeText(breitenfeld(d, 12), QStringLiteral("2"));
        d.pressEscape();
    });
    befehlausfuehren(505);
    EXPECT_NEAR(stifte[1]->getbreite(), 0.9, 1e-6);
    EXPECT_FLOAT_EQ(stifte[11]->getbreite(), vorher11);
    EXPECT_EQ(stifte[7]->getfarbe(), (rcolor_ext{0x44, 0x55, 0x66}));
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(undoschritte(), schritte + 1);

    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), vorher1);
    EXPECT_EQ(stifte[7]->getfarbe(), farbevorher);
    befehlausfuehren(202);
    EXPECT_NEAR(stifte[1]->getbreite(), 0.9, 1e-6);
    EXPECT_EQ(stifte[7]->getfarbe(), (rcolor_ext{0x44, 0x55, 0x66}));
}

// Escape at once stores nothing, takes no undo step and leaves the
// document saved.
TEST_F(EditorRoutinenZweitStifte, EscapeAtOnceChangesNothing)
{
    const float vorher = stifte[6]->getbreite();
    const int schritte = undoschritte();
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        d.typeText(antwort::knopf(d, QStringLiteral("&fertig")) + 3, QStringLiteral("1.75"));
        d.pressEscape();
    });
    befehlausfuehren(505);
    EXPECT_FLOAT_EQ(stifte[6]->getbreite(), vorher);
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_TRUE(datengesichert);
}

// Pens set in the dialog go into the settings file and come back from it.
TEST_F(EditorRoutinenZweitStifte, PensComeBackFromTheSettingsFile)
{
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const int erste = antwort::knopf(d, QStringLiteral("&fertig")) + 1;
        d.typeText(erste + 1, QStringLiteral("0.15")); // "&Schneidkanten"
        d.typeText(erste + 9, QStringLiteral("1.1"));  // "&Mehrfachpegel"
        d.click(antwort::knopf(d, QStringLiteral("&Blattrand")));
    });
    farbwahl(0x0A0B0Cu);
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& d) { d.click(antwort::knopf(d, QStringLiteral("&fertig"))); });
    befehlausfuehren(505);
    ASSERT_NEAR(stifte[10]->getbreite(), 0.15, 1e-6);
    ASSERT_NEAR(stifte[5]->getbreite(), 1.1, 1e-6);
    ASSERT_EQ(stifte[6]->getfarbe(), (rcolor_ext{0x0A, 0x0B, 0x0C}));

    const QString datei = ordner + QStringLiteral("stifte.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(509);
    ASSERT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_TRUE(QFileInfo::exists(datei));

    stiftezuruecksetzen(0.4);
    antwort::dateiwaehlen(datei);
    befehlausfuehren(510);
    ASSERT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    EXPECT_NEAR(stifte[10]->getbreite(), 0.15, 1e-6);
    EXPECT_NEAR(stifte[5]->getbreite(), 1.1, 1e-6);
    EXPECT_EQ(stifte[6]->getfarbe(), (rcolor_ext{0x0A, 0x0B, 0x0C}));
    EXPECT_NEAR(stifte[1]->getbreite(), 0.4, 1e-6);
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const int erste = antwort::knopf(d, QStringLiteral("&fertig")) + 1;
        EXPECT_EQ(s(d.text(erste + 1).trimmed()), "0.15");
        EXPECT_EQ(s(d.text(erste + 9).trimmed()), "1.10");
        d.pressEscape();
    });
    befehlausfuehren(505);
}

} // namespace
