// The result window, the pages of a line printout at their exact edges and
// the abort dialogs, driven as the user meets them: what the window offers
// and when, what its edit, save and print commands leave in the text, the
// file and the printed pages; pages that end exactly full on the window and
// on the printer; and the abort boxes with their question, their caption,
// their layout and what an aborted print leaves for the next one.
#include "ausgabetest.h"

#include "base/abbruchdialog.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using platform::TemplateDialog;
using namespace ausgabetest;

namespace
{

std::string s8(const QString& t) { return t.toStdString(); }

void rohschreiben(const QString& datei, const QByteArray& bytes)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray rohlesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<not readable>");
}

/// The lines of a text: CR LF or LF between them.
QStringList textzeilen(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

/// The lines of a text file, a line end after the last line aside.
QStringList dateizeilen(const QString& datei)
{
    QString t = QString::fromUtf8(rohlesen(datei));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

/// Page texts of a PDF, each as its non-empty lines trimmed.
std::vector<QStringList> pdfseitentexte(const QString& pdf)
{
    std::vector<QStringList> seiten;
    const auto out = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!out)
        return seiten;
    QStringList teile = QString::fromUtf8(*out).split(QLatin1Char('\f'));
    if (!teile.isEmpty() && teile.last().trimmed().isEmpty())
        teile.removeLast();
    for (const QString& t : teile) {
        QStringList z;
        for (const QString& zeile : t.split(QLatin1Char('\n')))
            if (!zeile.trimmed().isEmpty())
                z << zeile.trimmed();
        seiten.push_back(z);
    }
    return seiten;
}

/// The control of the window whose caption is exactly `text`; 0 when none.
int menupunkt(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::Edit && d.text(id) == text)
            return id;
    return 0;
}

/// Every caption the window shows, for failure messages.
QString allecaptions(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::Edit)
            t << d.text(id);
    return t.join(QStringLiteral(" | "));
}

/// The result window and a printout around it; every global the tests
/// touch is put back afterwards.
class ErgebnisPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        altspool = textdruckspooldatei;
        althoehe = ergebnisschrifthoehe;
        alterlaubt = ergebnisfenstererlaubt;
        altsuchtext = ergebnissuchtext;
        altdrucker = druckerdevnames();
        alt = {druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten,
               druckvonseite,       druckbisseite,  druckseitenoffset, druckschriftgroesse, textdruckziel};
        alttexte = kopffusstexte;
        althoch = druckerhochformat;

        pdf = ordner + QStringLiteral("liste.pdf");
        platform::PrinterSetup s;
        s.pdfFile = pdf;
        s.resolution = 300;
        druckerdevnames() = s;
        druckerhochformat = true;
        dateidialogaktiv = false;
        standarddialogaktiv = false;
        ergebnisfenstererlaubt = true;
        ergebnissuchtext.clear();
        // 20 lines a page, 2 empty lines above and below, 3 blanks to the
        // left, two header lines and the page number as footer: 13 text
        // lines a page.
        druckzeilenproseite = 20;
        druckrandlinks = 3;
        druckrandoben = 2;
        druckrandunten = 2;
        kopffusstexte = {QString(), QStringLiteral("Kopf A"), QStringLiteral("Kopf B"), QString(), QString(),
                         QString(), QStringLiteral("Seite #")};
        druckvonseite = 1;
        druckbisseite = 99;
        druckseitenoffset = 0;
        druckschriftgroesse = 8;
        textdruckziel = kTextdruckDrucker;
        muster = ordner + QStringLiteral("*.txt");
        name = ordner + QStringLiteral("liste.txt");
        spool = ordner + QStringLiteral("spool.txt");
    }

    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        platform::setModelessShowObserver({});
        if (!textdruckspooldatei.isEmpty())
            QFile::remove(textdruckspooldatei);
        textdruckspooldatei = altspool;
        ergebnisschrifthoehe = althoehe;
        ergebnisfenstererlaubt = alterlaubt;
        ergebnissuchtext = altsuchtext;
        druckerdevnames() = altdrucker;
        druckzeilenproseite = alt[0];
        druckrandlinks = alt[1];
        druckrandoben = alt[2];
        druckrandunten = alt[3];
        druckvonseite = alt[4];
        druckbisseite = alt[5];
        druckseitenoffset = alt[6];
        druckschriftgroesse = alt[7];
        textdruckziel = alt[8];
        kopffusstexte = alttexte;
        druckerhochformat = althoch;
        ausgabegeraet = 0;
    }

    /// Queues the answer for the result window: `tun` acts in it, then it is
    /// closed unless `tun` closed it. Answers to the dialogs `tun` opens are
    /// queued after this one.
    static void imfenster(std::function<void(TemplateDialog&)> tun)
    {
        platform::queueResponder([tun](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            tun(d);
            if (!d.isEnded())
                d.click(kErgebnisBeenden);
            return 0;
        });
    }

    /// Shows `inhalt` as a finished printout in the result window.
    bool anzeigen(const QByteArray& inhalt)
    {
        textdruckspooldatei = spool;
        rohschreiben(spool, inhalt);
        return uprintdateiladen();
    }

    /// The "Drucken" dialog: `knopf` pressed.
    static void drucken(const QString& knopf)
    {
        antwort::druecken(QStringLiteral("Drucken"), knopf);
    }

    /// Opens a printout to the printer (the PDF) through the dialog.
    bool aufdrucker()
    {
        drucken(QStringLiteral("D&rucker"));
        antwort::meldung(static_cast<QString*>(nullptr), 1); // "Drucker bereit ?": ja
        return textdruckstarten(muster, name);
    }

    /// The printer set-up of the window's print command: the PDF `datei`
    /// (empty: cancelled).
    static void druckerwahl(const QString& datei)
    {
        platform::queueResponder([datei](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::PrinterDialog);
            if (datei.isEmpty())
                return 0;
            auto* s = static_cast<platform::PrinterSetup*>(r.object);
            s->printerName.clear();
            s->pdfFile = datei;
            return 1;
        });
    }

    QString ordner, pdf, muster, name, spool;

  private:
    QString altspool, altsuchtext;
    int althoehe = 12;
    bool alterlaubt = true, althoch = true;
    std::optional<platform::PrinterSetup> altdrucker;
    std::array<int, 9> alt{};
    std::array<QString, 7> alttexte;
};

// --- What the window offers -------------------------------------------------------

using ErgebnisPruefMenue = ErgebnisPruef;

// The window is titled "Protokoll" and offers its file commands, the
// search and the font under the captions it is shown with (the edit
// commands are checked with their rules below).
TEST_F(ErgebnisPruefMenue, TheWindowShowsItsCommandsUnderTheirCaptions)
{
    QString titel, alle;
    QStringList fehlend;
    imfenster([&](TemplateDialog& d) {
        titel = d.title();
        alle = allecaptions(d);
        for (const char* c : {"&Laden", "&Speichern", "&Drucken", "&Beenden", "Su&chen", "&Weitersuchen", "Ä&ndern"})
            if (menupunkt(d, QString::fromUtf8(c)) == 0)
                fehlend << QString::fromUtf8(c);
    });
    EXPECT_TRUE(anzeigen("Zeile\r\n"));
    EXPECT_EQ(titel, QStringLiteral("Protokoll"));
    EXPECT_TRUE(fehlend.isEmpty()) << "missing: " << s8(fehlend.join(QStringLiteral(", "))) << "; shown: "
                                   << s8(alle);
}

// A printout of nothing but blank lines shows an empty text; the caret
// stands at the start of a shown printout.
TEST_F(ErgebnisPruefMenue, BlankLinesAloneShowAnEmptyTextAndTheCaretStartsAtTheTop)
{
    QString leer = QStringLiteral("<not shown>");
    int stelle = -1;
    imfenster([&](TemplateDialog& d) { leer = d.text(kErgebnisText); });
    EXPECT_TRUE(anzeigen("   \r\n\r\n \t \r\n"));
    imfenster([&](TemplateDialog& d) { stelle = d.cursorPosition(kErgebnisText); });
    EXPECT_TRUE(anzeigen("erste\r\nzweite\r\ndritte\r\n"));
    EXPECT_TRUE(leer.trimmed().isEmpty()) << s8(leer);
    EXPECT_FALSE(leer.contains(QLatin1Char('\n'))) << "trailing empty lines are removed, all of them";
    EXPECT_EQ(stelle, 0);
    EXPECT_FALSE(QFile::exists(spool));
}

// --- The edit commands ------------------------------------------------------------

using ErgebnisPruefBearbeiten = ErgebnisPruef;

struct Zustand {
    bool rueckgaengig, ausschneiden, kopieren, einfuegen, loeschen;
    bool operator==(const Zustand&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Zustand& z)
{
    return o << "undo " << z.rueckgaengig << " cut " << z.ausschneiden << " copy " << z.kopieren << " paste "
             << z.einfuegen << " delete " << z.loeschen;
}

Zustand zustand(TemplateDialog& d)
{
    auto an = [&d](const char* c) {
        const int id = menupunkt(d, QString::fromUtf8(c));
        return id != 0 && d.isEnabled(id);
    };
    return {an("&Rückgängig"), an("&Ausschneiden"), an("&Kopieren"), an("&Einfügen"), an("&Löschen")};
}

bool hatbearbeiten(TemplateDialog& d)
{
    for (const char* c : {"&Rückgängig", "&Ausschneiden", "&Kopieren", "&Einfügen", "&Löschen", "Alles &markieren"})
        if (menupunkt(d, QString::fromUtf8(c)) == 0)
            return false;
    return true;
}

// Command by command: cut, copy and delete are there only for a selection,
// paste only while the clipboard holds text, undo only once the text was
// changed; select all, copy, delete, undo and paste act on the text.
TEST_F(ErgebnisPruefBearbeiten, EditCommandsFollowTheSelectionTheClipboardAndTheChanges)
{
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Ablage")));
    std::vector<Zustand> zustaende;
    QStringList texte;
    QString ablage, alle;
    bool vorhanden = false;
    imfenster([&](TemplateDialog& d) {
        vorhanden = hatbearbeiten(d);
        alle = allecaptions(d);
        zustaende.push_back(zustand(d)); // as shown: nothing selected, nothing changed
        if (!vorhanden)
            return;
        d.click(menupunkt(d, QStringLiteral("Alles &markieren")));
        zustaende.push_back(zustand(d)); // all selected
        d.click(menupunkt(d, QStringLiteral("&Kopieren")));
        ablage = platform::clipboardText();
        d.click(menupunkt(d, QStringLiteral("&Löschen")));
        texte << d.text(kErgebnisText);
        zustaende.push_back(zustand(d)); // deleted: nothing selected, a change to undo
        d.click(menupunkt(d, QStringLiteral("&Rückgängig")));
        texte << d.text(kErgebnisText);
        d.setCursorPosition(kErgebnisText, 0);
        d.pressKey(kErgebnisText, platform::VK_RIGHT, true); // one character selected by the keyboard
        zustaende.push_back(zustand(d));
        d.pressKey(kErgebnisText, platform::VK_RIGHT, false); // and given up again
        zustaende.push_back(zustand(d));
        d.setCursorPosition(kErgebnisText, 0);
        d.click(menupunkt(d, QStringLiteral("&Einfügen")));
        texte << d.text(kErgebnisText);
    });
    EXPECT_TRUE(anzeigen("eins\r\nzwei\r\n"));
    ASSERT_TRUE(vorhanden) << "the window has no edit commands; it shows: " << s8(alle);
    ASSERT_EQ(zustaende.size(), 5u);
    EXPECT_EQ(zustaende[0], (Zustand{false, false, false, true, false}));
    EXPECT_EQ(zustaende[1], (Zustand{false, true, true, true, true}));
    EXPECT_EQ(zustaende[2], (Zustand{true, false, false, true, false}));
    EXPECT_EQ((std::array<bool, 3>{zustaende[3].ausschneiden, zustaende[3].kopieren, zustaende[3].loeschen}),
              (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ((std::array<bool, 3>{zustaende[4].ausschneiden, zustaende[4].kopieren, zustaende[4].loeschen}),
              (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(textzeilen(ablage), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    ASSERT_EQ(texte.size(), 3);
    EXPECT_EQ(texte[0], QString());
    EXPECT_EQ(textzeilen(texte[1]), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    // What was copied (both lines) is pasted before the first character.
    EXPECT_EQ(textzeilen(texte[2]), (QStringList{QStringLiteral("eins"), QStringLiteral("zweieins"), QStringLiteral("zwei")}))
        << s8(texte[2]);
}

// With an empty clipboard nothing can be pasted; once a line was cut, it
// can, and what was cut and pasted is what "Speichern" writes.
TEST_F(ErgebnisPruefBearbeiten, WhatWasCutAndPastedIsWhatGetsSaved)
{
    // Something that is not text on the clipboard.
    ASSERT_TRUE(platform::clipboardSetBlock(QByteArray("kein Text")));
    // Saved under the name the window proposes at first, which it keeps for
    // the next showing.
    const QString ziel = ordner + programmname + QStringLiteral(".txt");
    bool vorhanden = false, vorher = true, nachher = false;
    imfenster([&](TemplateDialog& d) {
        vorhanden = hatbearbeiten(d);
        if (!vorhanden)
            return;
        const int ausschneiden = menupunkt(d, QStringLiteral("&Ausschneiden"));
        const int einfuegen = menupunkt(d, QStringLiteral("&Einfügen"));
        vorher = d.isEnabled(einfuegen);
        // The first line with its line end selected by the keyboard and cut ...
        d.setCursorPosition(kErgebnisText, 0);
        d.pressKey(kErgebnisText, platform::VK_END, true);
        d.pressKey(kErgebnisText, platform::VK_RIGHT, true);
        d.click(ausschneiden);
        nachher = d.isEnabled(einfuegen);
        // ... and pasted at the end, after a new line end.
        d.setCursorPosition(kErgebnisText, int(d.text(kErgebnisText).size()));
        d.pressKey(kErgebnisText, platform::VK_RETURN, false);
        d.click(einfuegen);
        d.click(kErgebnisSpeichern);
    });
    antwort::dateiwaehlen(ziel);
    EXPECT_TRUE(anzeigen("erste\r\nzweite\r\ndritte\r\n"));
    platform::clearResponders();
    ASSERT_TRUE(vorhanden) << "the window has no edit commands";
    EXPECT_FALSE(vorher) << "paste offered with an empty clipboard";
    EXPECT_TRUE(nachher) << "paste not offered after a cut";
    QStringList z = dateizeilen(ziel);
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    EXPECT_EQ(z, (QStringList{QStringLiteral("zweite"), QStringLiteral("dritte"), QStringLiteral("erste")}));
}

// --- Files --------------------------------------------------------------------------

using ErgebnisPruefDatei = ErgebnisPruef;

// "Speichern" proposes the program's name with ".txt" and adds ".txt" to a
// name typed without it; "Laden" offers text files and all files. What is
// saved loads back as the same lines.
TEST_F(ErgebnisPruefDatei, SaveProposesTheProgramsNameAndLoadsBackTheSameLines)
{
    const QString ohneendung = ordner + QStringLiteral("protokoll");
    platform::FileDialogRequest speichern, laden;
    QString gezeigt, geladen;
    const QByteArray inhalt = QStringLiteral("Größe ≤ 5 m²\r\n\r\n  eingerückt  \r\nEnde\r\n").toUtf8();
    imfenster([&](TemplateDialog& d) {
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisSpeichern);
        d.typeText(kErgebnisText, QStringLiteral("überschrieben"));
        d.click(kErgebnisLaden);
        geladen = d.text(kErgebnisText);
    });
    platform::queueResponder([&](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        speichern = *r;
        r->selectedFiles = {ohneendung};
        return 1;
    });
    platform::queueResponder([&](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        laden = *r;
        r->selectedFiles = {ohneendung + QStringLiteral(".txt")};
        return 1;
    });
    EXPECT_TRUE(anzeigen(inhalt));
    EXPECT_EQ(speichern.mode, platform::FileDialogMode::Save);
    EXPECT_TRUE(speichern.fileText.endsWith(programmname + QStringLiteral(".txt"))) << s8(speichern.fileText);
    EXPECT_EQ(speichern.defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(QFile::exists(ohneendung + QStringLiteral(".txt"))) << "no \".txt\" added to the typed name";
    EXPECT_FALSE(QFile::exists(ohneendung));
    EXPECT_EQ(laden.mode, platform::FileDialogMode::Open);
    QStringList filter;
    for (const auto& f : laden.filters)
        filter << f.patterns;
    EXPECT_EQ(filter, (QStringList{QStringLiteral("*.txt"), QStringLiteral("*.*")}));
    EXPECT_EQ(textzeilen(geladen), textzeilen(gezeigt));
    EXPECT_EQ(textzeilen(gezeigt),
              (QStringList{QStringLiteral("Größe ≤ 5 m²"), QString(), QStringLiteral("  eingerückt  "),
                           QStringLiteral("Ende")}));
}

// A cancelled save writes nothing and leaves the window open on its text.
TEST_F(ErgebnisPruefDatei, ACancelledSaveWritesNothing)
{
    bool offen = false;
    QString danach;
    imfenster([&](TemplateDialog& d) {
        d.click(kErgebnisSpeichern);
        offen = !d.isEnded();
        danach = d.text(kErgebnisText);
    });
    antwort::dateiwaehlen(QString());
    EXPECT_TRUE(anzeigen("bleibt\r\n"));
    EXPECT_TRUE(offen);
    EXPECT_EQ(textzeilen(danach), QStringList{QStringLiteral("bleibt")});
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{}) << "the spool is gone and nothing was saved";
}

// --- Printing from the window ---------------------------------------------------------

using ErgebnisPruefDrucken = ErgebnisPruef;

// The window prints its text as edited, one printed line a line: 150 lines
// run over several pages, each line once and in order, none lost where a
// page breaks.
TEST_F(ErgebnisPruefDrucken, TheEditedTextIsPrintedLineByLineOverSeveralPages)
{
    QByteArray inhalt;
    QStringList erwartet;
    for (int i = 1; i <= 150; ++i)
        inhalt += QStringLiteral("Zeile %1\r\n").arg(i, 3, 10, QLatin1Char('0')).toUtf8();
    for (int i = 1; i <= 150; ++i)
        erwartet << (i == 75 ? QStringLiteral("geändert") : QStringLiteral("Zeile %1").arg(i, 3, 10, QLatin1Char('0')));
    const QString datei = ordner + QStringLiteral("fenster.pdf");
    imfenster([&](TemplateDialog& d) {
        d.typeText(kErgebnisText, erwartet.join(QStringLiteral("\r\n")));
        d.click(kErgebnisDrucken);
    });
    druckerwahl(datei);
    EXPECT_TRUE(anzeigen(inhalt));
    ASSERT_TRUE(QFile::exists(datei));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {datei});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_GT(pdfseiten(*info), 1);
    QStringList gedruckt;
    for (const QStringList& s : pdfseitentexte(datei))
        gedruckt << s;
    EXPECT_EQ(gedruckt, erwartet);
}

// A cancelled print set-up prints nothing; the window stays with its text.
TEST_F(ErgebnisPruefDrucken, ACancelledPrintSetUpPrintsNothing)
{
    bool offen = false;
    imfenster([&](TemplateDialog& d) {
        d.click(kErgebnisDrucken);
        offen = !d.isEnded();
    });
    druckerwahl(QString());
    EXPECT_TRUE(anzeigen("nicht gedruckt\r\n"));
    EXPECT_TRUE(offen);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{});
}

// --- Pages that end exactly -----------------------------------------------------------

using ErgebnisPruefSeiten = ErgebnisPruef;

/// One page of 20 lines as the window shows it: two empty lines, the two
/// header lines, the text lines (13 places), the footer, two empty lines.
QStringList seite(const QStringList& text, int nr)
{
    QStringList z{QString(), QString(), QStringLiteral("   Kopf A"), QStringLiteral("   Kopf B")};
    for (int i = 0; i < 13; ++i)
        z << (i < text.size() && !text[i].isEmpty() ? QStringLiteral("   ") + text[i] : QString());
    z << QStringLiteral("   Seite %1").arg(nr) << QString() << QString();
    return z;
}

// In the window: 13 lines fill page 1 exactly and open no page 2; the 14th
// line, text or empty, opens page 2 with its head and footer; 26 lines end
// on the footer of page 2. The empty lines at the very end are not shown.
TEST_F(ErgebnisPruefSeiten, PagesThatEndExactlyInTheWindow)
{
    struct Fall {
        const char* name;
        int zeilen;
        bool leerzeile; ///< one empty line after the text lines
        int seiten;
    };
    const Fall faelle[] = {
        {"13 lines", 13, false, 1},
        {"14 lines", 14, false, 2},
        {"13 lines and an empty one", 13, true, 2},
        {"26 lines", 26, false, 2},
        {"27 lines", 27, false, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList text;
        for (int i = 1; i <= f.zeilen; ++i)
            text << QStringLiteral("Zeile %1").arg(i);
        if (f.leerzeile)
            text << QString();
        drucken(QStringLiteral("&Fenster"));
        ASSERT_TRUE(textdruckstarten(muster, name));
        ASSERT_TRUE(textdruckinfenster());
        for (const QString& z : text) {
            if (z.isEmpty())
                textdruckleerzeile();
            else
                textdruckzeile(z, true);
        }
        textdruckbeenden(QStringLiteral("Liste"));
        QString gezeigt;
        imfenster([&gezeigt](TemplateDialog& d) { gezeigt = d.text(kErgebnisText); });
        EXPECT_TRUE(uprintdateiladen());
        QStringList erwartet;
        for (int p = 0; p < f.seiten; ++p)
            erwartet << seite(text.mid(13 * p, 13), p + 1);
        erwartet.removeLast();
        erwartet.removeLast();
        EXPECT_EQ(textzeilen(gezeigt), erwartet);
        ergebnisfenstererlaubt = true;
    }
}

// On the printer: 26 lines give exactly two printed pages, the 27th a
// third; an empty line after 26 lines also opens a third page with its
// head and footer.
TEST_F(ErgebnisPruefSeiten, PagesThatEndExactlyOnThePrinter)
{
    struct Fall {
        const char* name;
        int zeilen;
        bool leerzeile;
        int seiten;
    };
    const Fall faelle[] = {
        {"26 lines", 26, false, 2},
        {"27 lines", 27, false, 3},
        {"26 lines and an empty one", 26, true, 3},
    };
    if (!werkzeug(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}))
        GTEST_SKIP() << "pdfinfo is not installed";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(pdf);
        ASSERT_TRUE(aufdrucker());
        for (int i = 1; i <= f.zeilen; ++i)
            textdruckzeile(QStringLiteral("Zeile %1").arg(i), true);
        if (f.leerzeile)
            textdruckleerzeile();
        EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
        const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(pdfseiten(*info), f.seiten);
        const std::vector<QStringList> seiten = pdfseitentexte(pdf);
        ASSERT_EQ(int(seiten.size()), f.seiten);
        EXPECT_EQ(seiten[1].value(seiten[1].size() - 1), QStringLiteral("Seite 2"));
        EXPECT_EQ(seiten[1].value(seiten[1].size() - 2), QStringLiteral("Zeile 26"));
        if (f.seiten == 3) {
            EXPECT_EQ(seiten[2].value(0), QStringLiteral("Kopf A"));
            EXPECT_EQ(seiten[2].value(seiten[2].size() - 1), QStringLiteral("Seite 3"));
            EXPECT_EQ(seiten[2].size(), f.leerzeile ? 3 : 4) << s8(seiten[2].join(QLatin1Char('|')));
        }
    }
}

// --- Abort dialogs --------------------------------------------------------------------

/// An abort dialog needs the client window it disables.
class ErgebnisPruefAbbruch : public ErgebnisPruef
{
  protected:
    void SetUp() override
    {
        ErgebnisPruef::SetUp();
        altclient = hclientfenster;
        rahmenfenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Test"), &rahmen, &client);
        hclientfenster = &rahmenfenster->client();
    }
    void TearDown() override
    {
        hclientfenster = altclient;
        rahmenfenster.reset();
        ErgebnisPruef::TearDown();
    }

    /// Answers the next abort question with button k (1 "&ja", 2 "&nein")
    /// and records its title and text.
    void frage(int k)
    {
        platform::queueResponder([this, k](platform::ModalRequest& r) {
            fragen << r.title + QStringLiteral(": ") + r.text;
            return k;
        });
    }

    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> rahmenfenster;
    platform::ClientWindow* altclient = nullptr;
    QStringList fragen;
};

// Escape does not abort: the box stays open, nothing is requested, and the
// run goes on until the button itself is pressed.
TEST_F(ErgebnisPruefAbbruch, EscapeNeitherClosesTheBoxNorAborts)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(2);
    ASSERT_TRUE(d.binaktiv());
    d.gethwnd()->dialog().pressEscape();
    EXPECT_TRUE(d.binaktiv());
    EXPECT_TRUE(d.gethwnd()->isVisible());
    EXPECT_FALSE(d.abbrechenohnedia());
    EXPECT_FALSE(d.abbrechen());
    EXPECT_FALSE(hclientfenster->isEnabled()) << "the client stays disabled while the box is up";
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    EXPECT_TRUE(d.abbrechenohnedia());
    d.beenden();
    EXPECT_TRUE(hclientfenster->isEnabled());

    tabbruchdialog2 z(QStringLiteral("Drucken"), QStringLiteral("a"), QStringLiteral("b"));
    z.starten();
    z.gethwnd()->dialog().pressEscape();
    EXPECT_TRUE(z.binaktiv());
    EXPECT_FALSE(z.abbrechenohnedia());
    z.beenden();
}

// Caption, question and button per opening: a caption or question set
// while the box is closed is ignored; the question set while open is asked
// as given; the next opening asks "Berechnung wirklich abbrechen ?" again
// and labels its button "Abbrechen", whatever template it uses.
TEST_F(ErgebnisPruefAbbruch, CaptionQuestionAndButtonHoldForOneOpening)
{
    tabbruchdialog d(QStringLiteral("DXF-Import"), QString(), QString());
    d.setzefenstertext(QStringLiteral("vorher"), 1);
    d.setzefragetext(QStringLiteral("vorher ?"), 1);
    d.starten(2);
    EXPECT_EQ(d.gethwnd()->dialog().title(), QStringLiteral("DXF-Import"));
    d.setzefenstertext(QStringLiteral("Layer lesen"), 1);
    EXPECT_EQ(d.gethwnd()->dialog().title(), QStringLiteral("Layer lesen"));
    d.setzefragetext(QStringLiteral("Import wirklich abbrechen ?"), 1);
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    d.beenden();

    QStringList knoepfe;
    for (const int zeilen : {1, 3, 4}) {
        d.starten(zeilen);
        knoepfe << d.gethwnd()->dialog().text(kAbbruchKnopf);
        d.gethwnd()->dialog().click(kAbbruchKnopf);
        frage(1);
        EXPECT_TRUE(d.abbrechen());
        d.beenden();
    }
    EXPECT_EQ(fragen, (QStringList{QStringLiteral("Bestätigen: Import wirklich abbrechen ?"),
                                   QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?"),
                                   QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?"),
                                   QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?")}));
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen"),
                                    QStringLiteral("Abbrechen")}));
}

// One line in use on the two-line template: line 2 is hidden, the button
// moves up 20 pixels and the box loses 20 pixels of height. With all the
// template's lines in use nothing moves. A single control moves by the
// pixels given, keeping its size.
TEST_F(ErgebnisPruefAbbruch, UnusedLinesCloseTheirGap)
{
    struct Fall {
        int zeilen;
        int verschiebung;
    };
    for (const Fall f : {Fall{1, 20}, Fall{2, 0}, Fall{3, 0}, Fall{4, 0}}) {
        SCOPED_TRACE(f.zeilen);
        tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
        d.starten(f.zeilen);
        platform::ModelessDialog& w = *d.gethwnd();
        const platform::PixelRect knopf = w.dialog().rect(kAbbruchKnopf);
        const platform::PixelRect fenster = w.windowRect();
        d.dialog_elemente_neusetzen();
        EXPECT_EQ(w.dialog().rect(kAbbruchKnopf).y, knopf.y - f.verschiebung);
        EXPECT_EQ(w.dialog().rect(kAbbruchKnopf).x, knopf.x);
        EXPECT_EQ(w.windowRect().height, fenster.height - f.verschiebung);
        EXPECT_EQ(w.windowRect().width, fenster.width);
        EXPECT_EQ(w.windowRect().y, fenster.y);
        for (int nr = 1; nr <= d.maxanzahltextzeilen; ++nr)
            EXPECT_EQ(w.isControlVisible(nr), nr <= f.zeilen) << "line " << nr;

        const platform::PixelRect zeile = w.dialog().rect(kAbbruchZeile1);
        d.setzeneueposition_dia_element(kAbbruchZeile1, 7, -3);
        const platform::PixelRect danach = w.dialog().rect(kAbbruchZeile1);
        EXPECT_EQ(danach.x, zeile.x + 7);
        EXPECT_EQ(danach.y, zeile.y - 3);
        EXPECT_EQ(danach.width, zeile.width);
        EXPECT_EQ(danach.height, zeile.height);
        d.beenden();
    }
}

// An aborted printer job leaves no file; the next printout starts afresh
// and prints all its pages.
TEST_F(ErgebnisPruefAbbruch, AfterAnAbortedPrintTheNextPrintoutPrintsInFull)
{
    int boxen = 0;
    platform::setModelessShowObserver([&boxen](TemplateDialog& d) {
        if (++boxen > 1)
            return;
        for (int id : d.ids())
            if ((d.type(id) == platform::DialogControlType::PushButton ||
                 d.type(id) == platform::DialogControlType::DefaultButton) &&
                d.text(id).trimmed() == QStringLiteral("&abbrechen"))
                d.click(id);
    });
    ASSERT_TRUE(aufdrucker());
    for (int i = 1; i <= 40; ++i)
        textdruckzeile(QStringLiteral("Zeile %1").arg(i), true);
    EXPECT_FALSE(textdruckbeenden(QStringLiteral("Liste")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(pdf)) << "an aborted job left its file";
    EXPECT_EQ(abbruchfenster, nullptr);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());

    ASSERT_TRUE(aufdrucker());
    for (int i = 1; i <= 40; ++i)
        textdruckzeile(QStringLiteral("Zeile %1").arg(i), true);
    EXPECT_TRUE(textdruckbeenden(QStringLiteral("Liste")));
    EXPECT_EQ(boxen, 2);
    ASSERT_TRUE(QFile::exists(pdf));
    const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(pdfseiten(*info), 4);
    const std::vector<QStringList> seiten = pdfseitentexte(pdf);
    ASSERT_EQ(seiten.size(), 4u);
    EXPECT_EQ(seiten[3].value(2), QStringLiteral("Zeile 40"));
    EXPECT_EQ(seiten[3].value(seiten[3].size() - 1), QStringLiteral("Seite 4"));
}

} // namespace
