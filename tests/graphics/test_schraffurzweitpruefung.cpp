// The hatching editor "Schraffuren" and the soil pattern editor "Bitmaps" as
// a user pages through them, cancels their file and colour dialogs, leaves
// them with "&Abbruch" and takes their steps back; hatching files that hold
// values beyond the editor's limits; a definition file with a missing picture
// loaded in the editor; and the named fonts' choice of their face among the
// installed fonts.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/boden.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"
#include "tests/graphics/tabelleneditor.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

using platform::TemplateDialog;
using tabelleneditor::an;
using tabelleneditor::bodenzeile;
using tabelleneditor::feldnach;
using tabelleneditor::s;
using tabelleneditor::schraffurzeile;
using tabelleneditor::zeilenknopf;

namespace
{

// Command numbers for befehlausfuehren(), which open the two editors.
constexpr int kBitmaps = 516;
constexpr int kSchraffuren = 517;

const QString kKachel = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");

/// The control in the column titled `titel` (by its x) in the row at `y`.
int spalte(const QString& titel, int y)
{
    // Searches the control list of the editor now open, counted from 1, so it can be used only
    // inside an answer, while the dialog is up. The title gives the x and the caller gives the y
    // of the row.
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).stri == titel)
            return an(mydiajobu->control(k).x, y);
    // ADD_FAILURE does not leave the test, so the caller goes on with id 0.
    ADD_FAILURE() << "no column " << s(titel);
    return 0;
}

/// The area codes a page shows, in their order (texts that are not edits).
std::vector<int> codes(TemplateDialog& d, int von, int bis)
{
    std::vector<int> c;
    // Edit fields are skipped because a number typed there could fall into the code range. Titles
    // and other texts fail toInt() or lie outside von to bis.
    for (int id : d.ids()) {
        if (d.type(id) == platform::DialogControlType::Edit)
            continue;
        bool ok = false;
        const int n = d.text(id).trimmed().toInt(&ok);
        if (ok && n >= von && n <= bis)
            c.push_back(n);
    }
    return c;
}

/// Answers the next colour dialog: notes its title and cancels it.
void farbeabbrechen(QString* titel, quint32* gezeigt)
{
    // The lambda keeps the two pointers, so the caller's variables must live until the command has
    // run.
    platform::queueResponder([titel, gezeigt](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " " << s(r.text);
        // EXPECT_EQ only records a mismatch. This check keeps the cast below from treating another
        // kind of request as a colour dialog.
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        *titel = q.caption;
        *gezeigt = q.rgb;
        q.rgb = 0x123456; // what the user clicked before cancelling
        return 0;
    });
}

/// The boxes among what was shown: neither file nor colour dialogs nor the
/// editors themselves.
std::vector<Gezeigt> boxen(const Protokoll& p)
{
    // What remains is warnings and questions, so an empty result means that the user was not
    // interrupted.
    std::vector<Gezeigt> b;
    for (const Gezeigt& g : p)
        if (g.art != platform::ModalKind::FileDialog && g.art != platform::ModalKind::ColorDialog &&
            g.titel != QStringLiteral("Schraffuren") && g.titel != QStringLiteral("Bitmaps"))
            b.push_back(g);
    return b;
}

/// The program started with a program folder of the test's own and a new,
/// empty document.
class SchraffurZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // With nullptr setlocale() only reports the current locale. The text is copied into a
        // std::string because a later setlocale() call may overwrite the returned buffer.
        alteslocale = std::setlocale(LC_ALL, nullptr);
        alterqtlocale = QLocale();
        programmordner = platform::newTestFolder();
        // Paths are built by plain joining, such as ordner + "weit.srf", so both folders must end
        // in exactly one slash.
        if (!programmordner.endsWith(QLatin1Char('/')))
            programmordner += QLatin1Char('/');
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        // Has to come before programmstarten(), so that the program starts with the test's folder
        // as its configuration folder.
        platform::setConfigFolderForTests(programmordner);
        // Up to four boxes shown during the start are answered. Answers left over are cleared
        // right after it, otherwise they would reply to the first dialogs of the test.
        for (int i = 0; i < 4; ++i)
            antworten(nullptr, QString());
        programmstarten({});
        platform::clearResponders();
        // Set before the assertion below, so that TearDown() also takes the program down when no
        // document was opened.
        laeuft = true;
        befehlohnedokument(kNeu);
        ASSERT_FALSE(keindokument);
        datengesichert = true;
    }
    void TearDown() override
    {
        // Checked before clearing: an answer left in the queue means that a dialog the test
        // expected did not appear.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        if (laeuft)
            programmabbauen();
        // Language and locales belong to the whole process and would otherwise carry over into the
        // tests that follow.
        platform::setUserInterfaceLanguage(QString());
        std::setlocale(LC_ALL, alteslocale.c_str());
        QLocale::setDefault(alterqtlocale);
    }
    /// The pattern folder with the 8 x 4 picture as `name` in it.
    void bildanlegen(const QString& name)
    {
        const QString muster = boden.musterordner();
        ASSERT_TRUE(QDir().mkpath(muster));
        // QFile::copy() does not overwrite, so a name can be used once per test.
        ASSERT_TRUE(QFile::copy(kKachel, muster + name));
    }
    /// The files of both folders of the test.
    QStringList dateien() const
    {
        // Compares names in the top level of both folders; contents and subfolders are not looked
        // at.
        return QDir(programmordner).entryList(QDir::Files) + QDir(ordner).entryList(QDir::Files);
    }

    QString programmordner, ordner;
    bool laeuft = false;

  private:
    std::string alteslocale;
    QLocale alterqtlocale;
};

// Adds nothing to the fixture. The two derived classes give each editor a suite of its own, so
// that both can have a test called PagesStayWithinTheTable.
class SchraffurZweitDialog : public SchraffurZweit
{
};
class SchraffurZweitBitmaps : public SchraffurZweit
{
};

} // namespace

// --- The hatching editor ---------------------------------------------------------

TEST_F(SchraffurZweitDialog, TheFirstPageShowsEachEntryAsItIs)
{
    // Written straight into the global table before the editor opens. The values all differ, so a
    // field that shows the wrong column is noticed.
    schraffur.neig[3] = -25;
    schraffur.dabstd[3] = 7;
    schraffur.laengestrichel[3] = 11;
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(codes(d, 801, 850), (std::vector<int>{801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812}));
        for (const char* titel : {"Nr.", "Code", "Wink", "Abstd", "Vers", "Läng", "Stbr", "Art", "[°]", "[mm]"})
            EXPECT_NE(steuerelement(d, QString::fromUtf8(titel)), 0) << "no column title " << titel;
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("&Gehe zu Nr.:"))).trimmed(), QStringLiteral("1"));
        // Entry 3 with what was set, entry 4 dotted and 0.5 mm wide.
        EXPECT_EQ(d.text(spalte(QStringLiteral("Wink"), schraffurzeile(3))).trimmed(), QStringLiteral("-25"));
        EXPECT_EQ(d.text(spalte(QStringLiteral("Abstd"), schraffurzeile(3))).trimmed(), QStringLiteral("4"));
        EXPECT_EQ(d.text(spalte(QStringLiteral("Vers"), schraffurzeile(3))).trimmed(), QStringLiteral("7"));
        EXPECT_EQ(d.text(spalte(QString::fromUtf8("Läng"), schraffurzeile(3))).trimmed(), QStringLiteral("11"));
        // Compared as a number, so the count of decimals shown in the field does not matter.
        EXPECT_EQ(d.text(spalte(QStringLiteral("Stbr"), schraffurzeile(4))).trimmed().toDouble(), 0.5);
        EXPECT_EQ(d.text(spalte(QStringLiteral("Stbr"), schraffurzeile(1))).trimmed().toDouble(), 0.2);
        // The line kinds in their order, each entry's own selected.
        const int liste1 = antwort::liste(d, 1);
        ASSERT_NE(liste1, 0);
        const QStringList arten{QStringLiteral("durchgezogen"), QStringLiteral("gestrichelt"),
                                QStringLiteral("strichpunktiert"), QStringLiteral("punktiert")};
        ASSERT_EQ(d.itemCount(liste1), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.itemText(liste1, i), arten[i]);
        // The default kinds repeat every four entries: entry 4 gives 3 % 4 = 3, dotted, and entry
        // 5 gives 4 % 4 = 0, solid again.
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(d.currentIndex(antwort::liste(d, k)), (k - 1) % 4) << "entry " << k;
    });
    // The command runs the whole dialog before it returns, so the answers have to be queued
    // beforehand and the checks inside them run during this call.
    befehlausfuehren(kSchraffuren);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Schraffuren"));
    for (const char* k : {"vor", "zurück", "Abbruch", "fertig", "laden", "speichern", "Gehe zu Nr.:", "Info"})
        EXPECT_TRUE(p[0].knoepfe.contains(QString::fromUtf8(k))) << k << " " << p[0].alles();
}

TEST_F(SchraffurZweitDialog, PagesStayWithinTheTable)
{
    struct Fall {
        const char* gehezu;
        const char* knopf; // pressed on the page reached, or none
        int erste;
    };
    // A page holds 12 of the 50 entries, so the last one starts at 50 - 12 + 1 = 39, code 839.
    // From 30, "&vor" would reach 42 and is held at 39. "&zurück" after 50 is expected at 50 - 12
    // = 38, so it counts from the number typed and not from the page start 39, which would give
    // 27.
    const Fall faelle[] = {
        {"0", nullptr, 801},        {"-7", nullptr, 801},        {"60", nullptr, 839},
        {"20", nullptr, 820},       {"1", "&zurück", 801},       {"30", "&vor", 839},
        {"30", "&zurück", 818},     {"50", "&zurück", 838},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.gehezu) + " " + (f.knopf ? f.knopf : ""));
        std::vector<int> gezeigt;
        QString feld;
        // The function runs first and then the named button is pressed, so the number is in the
        // field when the editor reads it.
        antworten(nullptr, QStringLiteral("&Gehe zu Nr.:"), [&f](TemplateDialog& d) {
            d.typeText(feldnach(d, QStringLiteral("&Gehe zu Nr.:")), QString::fromLatin1(f.gehezu));
        });
        if (f.knopf)
            antworten(nullptr, QString::fromUtf8(f.knopf));
        antworten(nullptr, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            gezeigt = codes(d, 801, 850);
            feld = d.text(feldnach(d, QStringLiteral("&Gehe zu Nr.:"))).trimmed();
        });
        befehlausfuehren(kSchraffuren);
        // Must stop the test here, since front() and back() are undefined on an empty vector.
        ASSERT_EQ(gezeigt.size(), 12u);
        EXPECT_EQ(gezeigt.front(), f.erste);
        EXPECT_EQ(gezeigt.back(), f.erste + 11);
        EXPECT_EQ(feld, QString::number(f.erste - 800)) << "the field holds the first shown number";
    }
}

// Three passes over two pages. Leaving a page by "&vor" or "&zurück" stores it, so 33 and 44 stay,
// while 55 and the distance 9 are typed on the page left with "&Abbruch" and are lost.
TEST_F(SchraffurZweitDialog, EachPageIsTakenWhenLeftAndCancelLosesOnlyTheShownOne)
{
    antworten(nullptr, QStringLiteral("&vor"), [](TemplateDialog& d) {
        d.typeText(spalte(QStringLiteral("Wink"), schraffurzeile(1)), QStringLiteral("33"));
    });
    antworten(nullptr, QString::fromUtf8("&zurück"), [](TemplateDialog& d) {
        EXPECT_EQ(codes(d, 801, 850).front(), 813);
        // The row counts within the page: row 1 of the page that starts at code 813 is entry 13,
        // and row 2 is entry 14.
        d.typeText(spalte(QStringLiteral("Wink"), schraffurzeile(1)), QStringLiteral("44"));
        EXPECT_TRUE(d.selectItem(antwort::liste(d, 2), 2)); // entry 14 dash-dot
    });
    antworten(nullptr, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(codes(d, 801, 850).front(), 801);
        EXPECT_EQ(d.text(spalte(QStringLiteral("Wink"), schraffurzeile(1))).trimmed(), QStringLiteral("33"))
            << "the page does not show what was taken from it";
        d.typeText(spalte(QStringLiteral("Wink"), schraffurzeile(1)), QStringLiteral("55"));
        d.typeText(spalte(QStringLiteral("Abstd"), schraffurzeile(2)), QStringLiteral("9"));
    });
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(schraffur.neig[1], 33);
    EXPECT_EQ(schraffur.abstd[2], 4);
    EXPECT_EQ(schraffur.neig[13], 44);
    EXPECT_EQ(schraffur.artstrichel[14], 2);
}

TEST_F(SchraffurZweitDialog, CancelledFileDialogsChangeNothingAndWriteNothing)
{
    // Not the default, which is 0 here, so a table that was reset on the way to the file dialog
    // would be noticed.
    schraffur.neig[7] = 75;
    const QStringList vorher = dateien();
    for (const char* knopf : {"&laden", "&speichern"}) {
        SCOPED_TRACE(knopf);
        Protokoll p;
        antworten(&p, QString::fromLatin1(knopf), [](TemplateDialog& d) {
            d.typeText(spalte(QStringLiteral("Vers"), schraffurzeile(2)), QStringLiteral("6"));
        });
        // An empty name stands for a cancelled file dialog.
        dateiwahl(&p, QString());
        antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
            EXPECT_EQ(d.text(spalte(QStringLiteral("Vers"), schraffurzeile(2))).trimmed(), QStringLiteral("6"));
        });
        befehlausfuehren(kSchraffuren);
        EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
        // Editor, file dialog and the editor again. With fewer than three the cancelled file
        // dialog would have closed the editor too.
        ASSERT_EQ(p.size(), 3u) << "the editor did not come back: " << verlauf(p);
        EXPECT_EQ(schraffur.neig[7], 75);
        EXPECT_EQ(schraffur.dabstd[2], 6) << "the page typed before the file dialog was not taken";
        EXPECT_EQ(schraffur.neig[50], 40);
        EXPECT_EQ(dateien(), vorher);
        // Back to the default, so that the 6 of the second round has to come from that round's own
        // typing.
        schraffur.dabstd[2] = 0;
    }
}

TEST_F(SchraffurZweitDialog, TheFileDialogsProposeTheLastFileChosen)
{
    // First the program's own file, then the one the user saved to.
    Protokoll p;
    // The five dialogs are editor, save, editor, load, editor, so the file dialogs stand at p[1]
    // and p[3].
    antworten(&p, QStringLiteral("&speichern"));
    dateiwahl(&p, ordner + QStringLiteral("eigene.srf"));
    antworten(&p, QStringLiteral("&laden"));
    dateiwahl(&p, QString());
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    ASSERT_EQ(p.size(), 5u) << verlauf(p);
    // The proposal for the program's own file is compared without regard to case. The second
    // proposal is the bare file name, without the folder it was saved to.
    EXPECT_EQ(p[1].vorschlag.toLower(), QStringLiteral("vrd-laminorviewer.srf"));
    EXPECT_EQ(p[3].vorschlag, QStringLiteral("eigene.srf"));
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("eigene.srf")));
}

TEST_F(SchraffurZweitDialog, AFileBeyondTheEditorsLimitsIsTakenAsWrittenUntilTheEditorReadsItsPage)
{
    const QString datei = ordner + QStringLiteral("weit.srf");
    // In the order of the headings: length 150, pen width 12.50, kind 1, angle 400, distance 150,
    // offset 120, colour 1 2 3. There is one entry line, so entry 2 must keep its distance of 4.
    schreibe(datei, "SCHRAFFUREN fuer QUOR\r\nL\xe4nge  Stbr  Art Winkel Abstd dAbstd r    g    b\r\n"
                    "150 12.50 1 400 150 120 1 2 3\r\n");
    Protokoll p;
    antworten(&p, QStringLiteral("&laden"));
    dateiwahl(&p, datei);
    // The fields show the values uncut, and "&Abbruch" does not read them back, so the table still
    // holds what the file gave.
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(spalte(QStringLiteral("Wink"), schraffurzeile(1))).trimmed(), QStringLiteral("400"));
        EXPECT_EQ(d.text(spalte(QStringLiteral("Abstd"), schraffurzeile(1))).trimmed(), QStringLiteral("150"));
        EXPECT_EQ(d.text(spalte(QStringLiteral("Vers"), schraffurzeile(1))).trimmed(), QStringLiteral("120"));
        EXPECT_EQ(d.text(spalte(QString::fromUtf8("Läng"), schraffurzeile(1))).trimmed(), QStringLiteral("150"));
    });
    befehlausfuehren(kSchraffuren);
    EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
    EXPECT_EQ(schraffur.neig[1], 400);
    EXPECT_EQ(schraffur.abstd[1], 150);
    EXPECT_EQ(schraffur.dabstd[1], 120);
    EXPECT_EQ(schraffur.laengestrichel[1], 150);
    EXPECT_FLOAT_EQ(schraffur.ipenw[1], 12.5f);
    EXPECT_EQ(schraffur.r[1], 1);
    EXPECT_EQ(schraffur.abstd[2], 4) << "an entry the file does not hold changed";

    // "&fertig" reads the page back within the limits.
    antworten(nullptr, QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(schraffur.neig[1], 400);
    EXPECT_EQ(schraffur.abstd[1], 99);
    EXPECT_EQ(schraffur.dabstd[1], 99);
    EXPECT_EQ(schraffur.laengestrichel[1], 99);
    EXPECT_FLOAT_EQ(schraffur.ipenw[1], 9.9f);
}

TEST_F(SchraffurZweitDialog, ACancelledColourKeepsTheEntrysColourAndTheFillTable)
{
    schraffur.r[2] = 40;
    schraffur.g[2] = 50;
    schraffur.b[2] = 60;
    // Kept for the comparison at the end, because a cancelled choice must not leave a trace in the
    // fill table either.
    const rcolor_ext eins = farbtabelle[1];
    QString titel;
    quint32 gezeigt = 0;
    // The order is editor, colour dialog, editor. The click on the row's button ends the first
    // pass, and the distance typed before it is taken even though the colour is then cancelled.
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.typeText(spalte(QStringLiteral("Abstd"), schraffurzeile(2)), QStringLiteral("12"));
        d.click(zeilenknopf(d, QString::fromUtf8("Füllfarbe"), schraffurzeile(2)));
    });
    farbeabbrechen(&titel, &gezeigt);
    antworten(nullptr, QStringLiteral("&fertig"));
    befehlausfuehren(kSchraffuren);
    // The colour is packed as red, green, blue from the high byte down: 40, 50, 60 are 28, 32, 3C
    // in hexadecimal.
    EXPECT_EQ(gezeigt, 0x28323Cu) << "the dialog does not start from the entry's colour";
    EXPECT_EQ(std::make_tuple(schraffur.r[2], schraffur.g[2], schraffur.b[2]),
              std::make_tuple(quint8(40), quint8(50), quint8(60)));
    EXPECT_EQ(schraffur.abstd[2], 12);
    EXPECT_EQ(farbtabelle[1], eins);
}

TEST_F(SchraffurZweitDialog, UndoTakesBackOnePassAtATimeAndCancelTakesNoStep)
{
    // Two passes: page 1 left with "&vor", page 2 with "&fertig".
    antworten(nullptr, QStringLiteral("&vor"), [](TemplateDialog& d) {
        d.typeText(spalte(QStringLiteral("Wink"), schraffurzeile(1)), QStringLiteral("33"));
    });
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.typeText(spalte(QStringLiteral("Wink"), schraffurzeile(1)), QStringLiteral("44"));
    });
    befehlausfuehren(kSchraffuren);
    ASSERT_EQ(schraffur.neig[1], 33);
    ASSERT_EQ(schraffur.neig[13], 44);

    // Opened and left with "&Abbruch" at once: no step of its own.
    antworten(nullptr, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.typeText(spalte(QStringLiteral("Wink"), schraffurzeile(1)), QStringLiteral("66"));
    });
    befehlausfuehren(kSchraffuren);
    EXPECT_EQ(schraffur.neig[1], 33);

    // Steps come back in reverse order: first page 2, where entry 13 goes from 44 to its default
    // 10, then page 1, where entry 1 goes from 33 to 0.
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(schraffur.neig[13], 10) << "the first undo does not take back the last page";
    EXPECT_EQ(schraffur.neig[1], 33);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(schraffur.neig[1], 0);
    EXPECT_EQ(schraffur.neig[13], 10);
}

TEST_F(SchraffurZweitDialog, ALoadedFileStaysAfterCancelAndUndoGivesTheTableBefore)
{
    const QString datei = ordner + QStringLiteral("geladen.srf");
    schreibe(datei, "SCHRAFFUREN fuer QUOR\r\nL\xe4nge  Stbr  Art Winkel Abstd dAbstd r    g    b\r\n"
                    "6 0.30 2 45 8 1 9 8 7\r\n");
    // Differs from both the default 0 and the file's 45, so the undo must bring back the table as
    // it stood before loading and not a fresh one.
    schraffur.neig[1] = 12;
    antworten(nullptr, QStringLiteral("&laden"));
    antwort::dateiwaehlen(datei);
    antworten(nullptr, QStringLiteral("&Abbruch"));
    befehlausfuehren(kSchraffuren);
    // "&Abbruch" drops what is typed on the page but not a load already carried out. The entry
    // prints just like its line in the file, which covers all nine fields at once.
    EXPECT_EQ(schraffur.eintragszeile(1), QStringLiteral("6 0.30 2 45 8 1 9 8 7"));
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(schraffur.neig[1], 12) << "undo does not give back the table before the file was loaded";
    EXPECT_EQ(schraffur.abstd[1], 4);
    EXPECT_EQ(schraffur.r[1], 225);
}

// --- The soil pattern editor -------------------------------------------------------

TEST_F(SchraffurZweitBitmaps, PagesStayWithinTheTable)
{
    struct Fall {
        const char* gehezu;
        const char* knopf;
        int erste;
    };
    // With 99 entries the last page starts at 99 - 12 + 1 = 88, code 988. Thus 95 and 150 both end
    // there, as does "&vor" from 80, which would reach 92.
    const Fall faelle[] = {
        {"0", nullptr, 901},   {"150", nullptr, 988},   {"50", nullptr, 950}, {"95", nullptr, 988},
        {"1", "&zurück", 901}, {"80", "&vor", 988},     {"30", "&zurück", 918},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.gehezu) + " " + (f.knopf ? f.knopf : ""));
        std::vector<int> gezeigt;
        QString feld;
        antworten(nullptr, QStringLiteral("&Gehe zu Nr.:"), [&f](TemplateDialog& d) {
            d.typeText(feldnach(d, QStringLiteral("&Gehe zu Nr.:")), QString::fromLatin1(f.gehezu));
        });
        if (f.knopf)
            antworten(nullptr, QString::fromUtf8(f.knopf));
        antworten(nullptr, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            gezeigt = codes(d, 901, 999);
            feld = d.text(feldnach(d, QStringLiteral("&Gehe zu Nr.:"))).trimmed();
        });
        befehlausfuehren(kBitmaps);
        ASSERT_EQ(gezeigt.size(), 12u);
        EXPECT_EQ(gezeigt.front(), f.erste);
        EXPECT_EQ(gezeigt.back(), f.erste + 11);
        EXPECT_EQ(feld, QString::number(f.erste - 900)) << "the field holds the first shown number";
    }
}

TEST_F(SchraffurZweitBitmaps, TheFirstPageShowsItsColumnsAndTicks)
{
    // One entry is switched off beforehand, so that ticked and unticked rows can be told apart on
    // the same page.
    boden.muster[2] = NEIN;
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        for (const char* titel : {"Nr.", "Code", "Muster", "Farbe", "Bitmapdatei"})
            EXPECT_NE(steuerelement(d, QString::fromUtf8(titel)), 0) << "no column title " << titel;
        EXPECT_EQ(codes(d, 901, 999).front(), 901);
        EXPECT_TRUE(d.isChecked(an(130, bodenzeile(1))));
        EXPECT_FALSE(d.isChecked(an(130, bodenzeile(2))));
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("&Gehe zu Nr.:"))).trimmed(), QStringLiteral("1"));
    });
    befehlausfuehren(kBitmaps);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bitmaps"));
    for (const char* k : {"vor", "zurück", "Abbruch", "fertig", "laden", "speichern", "Gehe zu Nr.:"})
        EXPECT_TRUE(p[0].knoepfe.contains(QString::fromUtf8(k))) << k << " " << p[0].alles();
}

TEST_F(SchraffurZweitBitmaps, EachPageIsTakenWhenLeftAndCancelLosesOnlyTheShownOne)
{
    // A click turns the tick over. Entries 1 and 13 go to NEIN and are stored when their page is
    // left; the click on entry 2 is lost with "&Abbruch".
    antworten(nullptr, QStringLiteral("&vor"), [](TemplateDialog& d) { d.click(an(130, bodenzeile(1))); });
    antworten(nullptr, QString::fromUtf8("&zurück"), [](TemplateDialog& d) {
        EXPECT_EQ(codes(d, 901, 999).front(), 913);
        d.click(an(130, bodenzeile(1))); // entry 13
    });
    antworten(nullptr, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(an(130, bodenzeile(1)))) << "the page does not show what was taken from it";
        d.click(an(130, bodenzeile(2)));
    });
    befehlausfuehren(kBitmaps);
    EXPECT_EQ(boden.muster[1], NEIN);
    EXPECT_EQ(boden.muster[13], NEIN);
    EXPECT_EQ(boden.muster[2], JA);
}

TEST_F(SchraffurZweitBitmaps, CancelledFileDialogsKeepTablePicturesAndFiles)
{
    bildanlegen(QStringLiteral("ton.png"));
    // Entry 5 gets a real picture, so the checks below can tell whether a cancelled dialog freed
    // it. The file name is set separately, as the table keeps it beside the picture.
    ASSERT_TRUE(boden.ladebitmap(false, 5, boden.musterordner() + QStringLiteral("ton.png")));
    boden.dateiname[5] = QStringLiteral("ton.png");
    boden.r[5] = 17;
    const QStringList vorher = dateien();
    for (const char* knopf : {"&laden", "&speichern"}) {
        SCOPED_TRACE(knopf);
        Protokoll p;
        antworten(&p, QString::fromLatin1(knopf));
        dateiwahl(&p, QString());
        antworten(&p, QStringLiteral("&fertig"));
        befehlausfuehren(kBitmaps);
        EXPECT_TRUE(boxen(p).empty()) << verlauf(p);
        ASSERT_EQ(p.size(), 3u) << "the editor did not come back: " << verlauf(p);
        EXPECT_EQ(boden.r[5], 17);
        EXPECT_EQ(boden.dateiname[5], QStringLiteral("ton.png"));
        EXPECT_EQ(boden.breite[5], 8) << "the picture was freed";
        EXPECT_TRUE(boden.cbitmap[5] != nullptr) << "the picture was freed";
        EXPECT_EQ(dateien(), vorher);
    }
}

TEST_F(SchraffurZweitBitmaps, TheFileDialogsProposeTheLastFileChosen)
{
    // Same course as for the hatchings: p[1] is the save dialog and p[3] the load dialog that
    // follows it.
    Protokoll p;
    antworten(&p, QStringLiteral("&speichern"));
    dateiwahl(&p, ordner + QStringLiteral("eigen.bit"));
    antworten(&p, QStringLiteral("&laden"));
    dateiwahl(&p, QString());
    antworten(&p, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    ASSERT_EQ(p.size(), 5u) << verlauf(p);
    EXPECT_EQ(p[1].vorschlag.toLower(), QStringLiteral("vrd-laminorviewer.bit"));
    EXPECT_EQ(p[3].vorschlag, QStringLiteral("eigen.bit"));
}

TEST_F(SchraffurZweitBitmaps, LoadingAFileWithAMissingPictureNamesItAndClearsOnlyThatEntry)
{
    bildanlegen(QStringLiteral("ton.png"));
    const QString datei = ordner + QStringLiteral("halb.bit");
    // An entry takes two lines: red, green, blue and a fourth number, then the picture's file
    // name, which may be empty. In this test 6 leaves the tick off and 5 sets it.
    schreibe(datei, "BITMAPS f\xfcr QUOR Version 4.0\r\n"
                    "1  2  3  6\r\nton.png\r\n"
                    "4  5  6  6\r\nfehlt.png\r\n"
                    "7  8  9  5\r\n\r\n");
    Protokoll p;
    antworten(&p, QStringLiteral("&laden"));
    dateiwahl(&p, datei);
    // The warning comes after the file dialog and before the editor returns, so its answer has to
    // be queued between the two.
    antworten(&p, QString()); // the warning
    antworten(&p, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        // Dialog ids lie 100 above the numbers in the control list, hence the subtraction. The
        // name is padded with blanks to 13 characters.
        EXPECT_EQ(mydiajobu->control(an(250, bodenzeile(1)) - 100).stri, QStringLiteral("ton.png      "));
        EXPECT_TRUE(d.isChecked(an(130, bodenzeile(3))));
        EXPECT_FALSE(d.isChecked(an(130, bodenzeile(2))));
    });
    befehlausfuehren(kBitmaps);
    const auto b = boxen(p);
    ASSERT_EQ(b.size(), 1u) << verlauf(p);
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    ASSERT_GE(b[0].texte.size(), 3) << b[0].alles();
    EXPECT_EQ(b[0].texte[0], QStringLiteral("Bitmap-Datei:"));
    EXPECT_TRUE(b[0].texte[1].endsWith(QStringLiteral("fehlt.png"))) << b[0].alles();
    EXPECT_EQ(b[0].texte[2], QStringLiteral("nicht vorhanden!"));
    EXPECT_EQ(boden.breite[1], 8);
    EXPECT_EQ(boden.muster[1], NEIN);
    // The missing picture costs entry 2 its file name and its width, while its colour 4 5 6 and
    // its tick state are still taken. Reading then goes on, as the 7 in entry 3 shows.
    EXPECT_TRUE(boden.dateiname[2].isEmpty()) << s(boden.dateiname[2]);
    EXPECT_EQ(boden.breite[2], 0);
    EXPECT_EQ(std::make_tuple(boden.r[2], boden.g[2], boden.b[2], boden.muster[2]),
              std::make_tuple(quint8(4), quint8(5), quint8(6), quint8(NEIN)));
    EXPECT_EQ(boden.r[3], 7);
}

TEST_F(SchraffurZweitBitmaps, ACancelledColourKeepsTheEntrysColourAndTheFillTable)
{
    boden.r[3] = 10;
    boden.g[3] = 20;
    boden.b[3] = 30;
    const rcolor_ext eins = farbtabelle[1];
    QString titel;
    quint32 gezeigt = 0;
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        d.click(an(130, bodenzeile(4))); // entry 4 stretched, taken with this pass
        d.click(zeilenknopf(d, QStringLiteral("Farbe"), bodenzeile(3)));
    });
    farbeabbrechen(&titel, &gezeigt);
    antworten(nullptr, QStringLiteral("&fertig"));
    befehlausfuehren(kBitmaps);
    // 10, 20, 30 are 0A, 14, 1E in hexadecimal, with red in the highest byte.
    EXPECT_EQ(gezeigt, 0x0A141Eu) << "the dialog does not start from the entry's colour";
    EXPECT_TRUE(titel.contains(QLatin1Char('3'))) << "the title does not name the entry: " << s(titel);
    EXPECT_EQ(std::make_tuple(boden.r[3], boden.g[3], boden.b[3]),
              std::make_tuple(quint8(10), quint8(20), quint8(30)));
    // The tick was changed in the pass that the colour button ended, so it stays although the
    // colour was cancelled.
    EXPECT_EQ(boden.muster[4], NEIN);
    EXPECT_EQ(farbtabelle[1], eins);
}

TEST_F(SchraffurZweitBitmaps, CancelTakesNoUndoStep)
{
    antworten(nullptr, QStringLiteral("&fertig"), [](TemplateDialog& d) { d.click(an(130, bodenzeile(1))); });
    befehlausfuehren(kBitmaps);
    ASSERT_EQ(boden.muster[1], NEIN);
    antworten(nullptr, QStringLiteral("&Abbruch"), [](TemplateDialog& d) { d.click(an(130, bodenzeile(2))); });
    befehlausfuehren(kBitmaps);
    // Entry 2 keeps its tick because the page was cancelled. The one undo that follows must
    // therefore reach the earlier change to entry 1.
    EXPECT_EQ(boden.muster[2], JA);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(boden.muster[1], JA) << "the undo did not take back the editor's change";
}

// --- The named fonts' face ----------------------------------------------------------

TEST(SchraffurZweitSchrift, TheFaceIsTheInstalledArialOrArialItself)
{
    // The font list is global, so it is put back at the end. The loop uses EXPECT and not ASSERT,
    // so a failed case cannot skip that.
    const QStringList vorher = schriftliste;
    struct Fall {
        const char* was;
        QStringList liste;
        const char* name;
        int nr;
    };
    // A full match, whatever its case, wins over a longer name found earlier: "Aarial Pro" also
    // holds the word, but "Arial" at place 2 is taken. Without a full match the first name that
    // holds it is used. nr counts from 1 and is also 1 when nothing fits.
    const std::vector<Fall> faelle = {
        {"no fonts at all", {}, "Arial", 1},
        {"no Arial among them", {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans")}, "Arial", 1},
        {"only longer names", {QStringLiteral("Arial Black"), QStringLiteral("Arial Narrow")}, "Arial Black", 1},
        {"Arial itself after a longer name",
         {QStringLiteral("Aarial Pro"), QStringLiteral("Arial"), QStringLiteral("Courier")},
         "Arial",
         2},
        {"Arial in lower case at the end",
         {QStringLiteral("Courier"), QStringLiteral("Helvetica"), QStringLiteral("arial")},
         "arial",
         3},
        {"a name that holds it inside", {QStringLiteral("Book"), QStringLiteral("Liberation Arial Sans")},
         "Liberation Arial Sans",
         2},
    };
    for (const Fall& f : faelle) {
        schriftliste = f.liste;
        // The constructor makes the choice, so the list has to be in place before the object is
        // created.
        tquorschrift t(QStringLiteral("Tiefen"));
        EXPECT_EQ(t.fontname, QString::fromLatin1(f.name)) << f.was;
        EXPECT_EQ(t.nr, f.nr) << f.was;
        // The size belongs to the font's own name, "Tiefen", and must not change with the face
        // that was found.
        EXPECT_EQ(t.rmag, 35.0) << f.was;
        EXPECT_EQ(t.name, QStringLiteral("Tiefen")) << f.was;
    }
    schriftliste = vorher;
}
