// A second look at the clipboard services and the message box: the text copy
// for other programs at its size limit and with English texts, date columns
// of number tables pasted from a spreadsheet, and the message box and number
// input as a user with an English translation table meets them.
#include "base/klemmbrett.h"
#include "base/sprachdienste.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "tests/dialogs/dialogtest.h"

#include <QFile>
#include <QLocale>
#include <vector>

using platform::DialogControlType;
using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

/// A small English table for the program's translator, installed for the
/// lifetime of the object together with the routines through which the
/// clipboard buffer reaches it (as the program installs them at start-up);
/// what was there before comes back afterwards.
class EnglischeTexte
{
  public:
    EnglischeTexte()
    {
        vorher = translate;
        const QString daten = platform::newTestFolder();
        platform::setDataFolderForTests(daten);
        QFile tabelle(daten + QStringLiteral("Units.vrd"));
        EXPECT_TRUE(tabelle.open(QIODevice::WriteOnly));
        tabelle.write(QStringLiteral("D:Frage\nF:Question\n"
                                     "D:Fehler\nF:Error\n"
                                     "D:Anzahl\nF:Number\n"
                                     "D:Wie viele ?\nF:How many ?\n"
                                     "D:Abbruch\nF:Cancel\n"
                                     "D:Zahl ist zu groß !\nF:Number too large !\n"
                                     "D:Zahl ist zu klein !\nF:Number too small !\n"
                                     "D:maximal\nF:maximum\n"
                                     "D:minimal\nF:minimum\n"
                                     "D:existiert nicht !\nF:does not exist !\n"
                                     "D:Datei\nF:File\n"
                                     "D:Neue Funktionen\nF:New features\n")
                          .toUtf8());
        tabelle.close();
        translate = new ttranslate(QStringLiteral("Units"));
        dienstevorher = sprachdienste();
        sprachdienste().dialogtext = [](const QString& text) { return uebersetzetext(text, 5, kDialogtext); };
        sprachdienste().ganzerdialogtext = uebersetzedialogtext;
    }
    ~EnglischeTexte()
    {
        sprachdienste() = dienstevorher;
        delete translate;
        translate = vorher;
        platform::setDataFolderForTests(QString());
    }
    EnglischeTexte(const EnglischeTexte&) = delete;
    EnglischeTexte& operator=(const EnglischeTexte&) = delete;

  private:
    ttranslate* vorher = nullptr;
    Sprachdienste dienstevorher;
};

/// Line breaks of the platform's box written as "\n" whatever form they had.
QString zeilen(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

/// What one dialog on the builder showed.
struct Gezeigt {
    QString titel;
    QStringList texte;   ///< static texts, top to bottom as added
    QStringList knoepfe; ///< button labels, left to right, trailing blanks dropped
};

Gezeigt ablesen(TemplateDialog& d)
{
    Gezeigt g;
    g.titel = d.title();
    for (int id : d.ids()) {
        const DialogControlType t = d.type(id);
        if (t == DialogControlType::Text)
            g.texte << d.text(id);
        else if (t == DialogControlType::PushButton || t == DialogControlType::DefaultButton)
            g.knoepfe << d.text(id).trimmed();
    }
    return g;
}

int knopf(TemplateDialog& d, const QString& anfang)
{
    for (int id : d.ids()) {
        const DialogControlType t = d.type(id);
        if ((t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) &&
            d.text(id).startsWith(anfang))
            return id;
    }
    ADD_FAILURE() << "no button " << anfang.toStdString();
    return -1;
}

int feld(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no edit";
    return -1;
}

} // namespace

// ============================================================== text copy

namespace
{

class KlemmZweitPuffer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        klemmbrettmelder().fehler = [this](const QString& t, const QString& x, const QString& k) {
            meldungen << t + u'/' + x + u'/' + k;
        };
        klemmbrettmelder().bestaetigung = [this](const QString& x) { meldungen << x; };
    }
    void TearDown() override { klemmbrettmelder() = Klemmbrettmelder{}; }
    QStringList meldungen;
};

} // namespace

// The text copy for other programs obeys the same limit as the object
// blocks: exactly 1,000,000 bytes go out with the confirmation, one byte
// more gives the overflow message, no confirmation, and leaves what the
// user had on the clipboard.
TEST_F(KlemmZweitPuffer, TextCopyAtTheSizeLimit)
{
    // 999 lines of 998 characters and one of 997 take 1,000,000 bytes with
    // their CR LF pairs and the closing zero.
    ttextklemmbrett t;
    ASSERT_TRUE(t.init());
    for (int i = 0; i < 999; ++i)
        t.add(QString(998, QLatin1Char('x')), 0);
    EXPECT_EQ(t.add(QString(997, QLatin1Char('y')), 0), 1000);
    ASSERT_TRUE(t.kopieren(true));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Ins Klemmbrett kopiert.")});
    const QString kopiert = platform::clipboardText();
    EXPECT_EQ(kopiert.size(), 999 * 999 + 998);
    EXPECT_TRUE(kopiert.endsWith(QString(997, QLatin1Char('y')) + u'\n'));

    meldungen.clear();
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("vorher")));
    ASSERT_TRUE(t.init());
    for (int i = 0; i < 999; ++i)
        t.add(QString(998, QLatin1Char('x')), 0);
    t.add(QString(998, QLatin1Char('y')), 0);
    EXPECT_FALSE(t.kopieren(true));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Fehler/Speicherüberlauf !|/OK      |")});
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));

    // After init the next small copy goes out alone.
    meldungen.clear();
    ASSERT_TRUE(t.init());
    EXPECT_EQ(t.add(QStringLiteral("kurz"), 0), 1);
    ASSERT_TRUE(t.kopieren(false));
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("kurz\n"));
    EXPECT_TRUE(meldungen.isEmpty());
}

// With an English table: add with its flag set translates a line only as a
// whole, add without it leaves the line German, and nadd also replaces
// known phrases inside a longer line.
TEST_F(KlemmZweitPuffer, TextCopyTranslatesWholeLinesOrKnownPhrases)
{
    EnglischeTexte englisch;
    ttextklemmbrett t;
    ASSERT_TRUE(t.init());
    t.add(QStringLiteral("Neue Funktionen"), 1);
    t.add(QStringLiteral("Neue Funktionen"), 0);
    t.add(QStringLiteral("Neue Funktionen in 12.00"), 1);
    EXPECT_EQ(t.nadd(QStringLiteral("Neue Funktionen in 12.00")), 4);
    ASSERT_TRUE(t.kopieren(false));
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("New features\n"
                                                        "Neue Funktionen\n"
                                                        "Neue Funktionen in 12.00\n"
                                                        "New features in 12.00\n"));
}

// ============================================================== date columns

namespace
{

class KlemmZweitTabelle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorher = formateinstellungen;
        setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { setzeformateinstellungen(vorher); }
    QLocale vorher;
};

} // namespace

// 15 March 2021 is day 44270 since 30 December 1899.
TEST_F(KlemmZweitTabelle, DateColumnsOfPastedRows)
{
    struct Fall {
        const char* name;
        bool datum; // a date column is allowed
        const char* text;
        int spalten;
        std::vector<std::vector<double>> zeilen;
        int datumspalte;
    };
    const Fall faelle[] = {
        {"a date where none is allowed makes the row text", false, "15.03.21 12:00\t3,5\n1\t2\n", 2, {{1, 2}}, 0},
        {"dates in the second column, header skipped",
         true,
         "Wert\tDatum\n1\t15.03.21\n2,5\t16.03.21 06:00\n",
         2,
         {{1, 44270}, {2.5, 44271.25}},
         2},
        {"a date alone is no row", true, "15.03.21 12:00\n", 1, {}, 0},
        {"a line of dates only is no row", true, "15.03.21\t16.03.21\n", 2, {}, 0},
        {"two dates where one number is missing", true, "15.03.21\t16.03.21\t5\n", 3, {}, -1},
        {"once the date moved, no row is taken, not even in the first column",
         true,
         "15.03.21\t1\n2\t16.03.21\n17.03.21\t3\n",
         2,
         {{44270, 1}},
         1},
    };
    for (const Fall& f : faelle) {
        tklemmbrett_auslesen t;
        if (f.datum)
            t.setdatumvorhanden();
        qint32 n = -1;
        ASSERT_TRUE(t.auswerten(QString::fromUtf8(f.text), n, 10, f.spalten)) << f.name;
        ASSERT_EQ(n, qint32(f.zeilen.size())) << f.name;
        for (int z = 0; z < n; ++z)
            for (int s = 0; s < f.spalten; ++s)
                EXPECT_DOUBLE_EQ(t.get_double(z + 1, s + 1), f.zeilen[size_t(z)][size_t(s)])
                    << f.name << " row " << z + 1 << " column " << s + 1;
        if (f.datumspalte >= 0) {
            EXPECT_EQ(t.get_datumistinspalte_nr(), f.datumspalte) << f.name;
        }
    }
}

// Every reading starts afresh: the date column and its move of the reading
// before are forgotten, and a row limit of 0 takes nothing yet succeeds.
TEST_F(KlemmZweitTabelle, ASecondReadingForgetsTheDateColumnAndItsMove)
{
    tklemmbrett_auslesen t;
    t.setdatumvorhanden();
    qint32 n = -1;
    ASSERT_TRUE(t.auswerten(QStringLiteral("15.03.21\t1\n2\t16.03.21\n"), n, 10, 2));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t.get_datumistinspalte_nr(), 2);

    ASSERT_TRUE(t.auswerten(QStringLiteral("17.03.21\t4\n"), n, 10, 2));
    EXPECT_EQ(n, 1) << "the move belonged to the reading before";
    EXPECT_DOUBLE_EQ(t.get_double(1, 1), 44272);
    EXPECT_EQ(t.get_datumistinspalte_nr(), 1);

    ASSERT_TRUE(t.auswerten(QStringLiteral("1\t2\n"), n, 10, 2));
    EXPECT_EQ(t.get_datumistinspalte_nr(), 0);

    n = -1;
    ASSERT_TRUE(t.auswerten(QStringLiteral("1\t2\n3\t4\n"), n, 0, 2));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(t.get_double(1, 1), 0);
}

// ============================================================== message box and number input

namespace
{

class KlemmZweitDialog : public dialogtest::DialogTest
{
};

} // namespace

// With an English table the box shows the title, the known phrases inside
// its lines and its button translated, and the file name as it is.
TEST_F(KlemmZweitDialog, MessageBoxReplacesKnownPhrasesInsideItsText)
{
    EnglischeTexte englisch;
    Gezeigt g;
    platform::queueResponder([&g](ModalRequest& r) {
        TemplateDialog& d = dialogtest::dlg(r);
        g = ablesen(d);
        d.pressEscape();
        return 0;
    });
    EXPECT_EQ(meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Datei|/home/bohr/plan.kzq|existiert nicht !|"),
                          QStringLiteral("OK      |Abbruch |"), 0, 1),
              2);
    EXPECT_EQ(g.titel, QStringLiteral("Error"));
    EXPECT_EQ(g.texte, (QStringList{QStringLiteral("File"), QStringLiteral("/home/bohr/plan.kzq"),
                                    QStringLiteral("does not exist !")}));
    EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("&OK"), QStringLiteral("&Cancel")}));
}

// A box shown untranslated must not leave the builder untranslated: the
// next dialog built on it speaks English again.
TEST_F(KlemmZweitDialog, AnUntranslatedBoxLeavesTheNextDialogTranslated)
{
    EnglischeTexte englisch;
    Gezeigt box, danach;
    platform::queueResponder([&box](ModalRequest& r) {
        box = ablesen(dialogtest::dlg(r));
        return 1;
    });
    meldungsbox(QStringLiteral("Frage"), QStringLiteral("Datei|"), QStringLiteral("Abbruch|"), kMeldungUnuebersetzt,
                1);
    EXPECT_EQ(box.titel, QStringLiteral("Frage"));
    EXPECT_EQ(box.texte, QStringList{QStringLiteral("Datei")});
    EXPECT_EQ(box.knoepfe, QStringList{QStringLiteral("&Abbruch")});

    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Frage"));
    d.add(0, 0, QStringLiteral("Abbruch"), 1);
    const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
    platform::queueResponder([&danach, ok](ModalRequest& r) {
        TemplateDialog& w = dialogtest::dlg(r);
        danach = ablesen(w);
        w.click(knopf(w, QStringLiteral("OK")));
        return 0;
    });
    EXPECT_EQ(d.doit(), ok);
    EXPECT_EQ(danach.titel, QStringLiteral("Question"));
    EXPECT_EQ(danach.texte, QStringList{QStringLiteral("Cancel")});
}

// The beeping box beeps once when it is shown and gives the pressed button.
TEST_F(KlemmZweitDialog, BeepingBoxBeepsOnceAndAnswers)
{
    const int vorher = platform::beepCount();
    platform::queueResponder([](ModalRequest& r) {
        TemplateDialog& d = dialogtest::dlg(r);
        d.click(knopf(d, QStringLiteral("&nein")));
        return 0;
    });
    EXPECT_EQ(meldungsboxmitton(QStringLiteral("Bestätigen"), QStringLiteral("Daten verwerfen ?|"),
                                QStringLiteral("ja      |nein    |"), 0, 1),
              2);
    EXPECT_EQ(platform::beepCount(), vorher + 1);
}

// The number input's flag keeps the caller's title and prompt as they are,
// but its two buttons and its range messages are always translated.
TEST_F(KlemmZweitDialog, NumberInputTranslatesButtonsAndMessagesWhateverItsFlag)
{
    EnglischeTexte englisch;
    for (int sc : {0, 1}) {
        std::vector<Gezeigt> dialoge;
        QStringList meldungen;
        auto tippen = [&dialoge](const QString& getippt) {
            platform::queueResponder([&dialoge, getippt](ModalRequest& r) {
                TemplateDialog& d = dialogtest::dlg(r);
                dialoge.push_back(ablesen(d));
                EXPECT_TRUE(d.typeText(feld(d), getippt));
                d.click(knopf(d, QStringLiteral("&OK")));
                return 0;
            });
        };
        auto melden = [&meldungen] {
            platform::queueResponder([&meldungen](ModalRequest& r) {
                EXPECT_EQ(r.kind, ModalKind::MessageBox);
                meldungen << zeilen(r.text);
                return 1;
            });
        };
        tippen(QStringLiteral("12"));
        melden();
        tippen(QStringLiteral("0"));
        melden();
        tippen(QStringLiteral("4"));
        int wert = 3;
        EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wie viele ?"), sc, 10, 1, 0, wert))
            << sc;
        EXPECT_EQ(wert, 4);
        ASSERT_EQ(dialoge.size(), 3u) << sc;
        for (const Gezeigt& g : dialoge) {
            EXPECT_EQ(g.titel, sc ? QStringLiteral("Anzahl") : QStringLiteral("Number")) << sc;
            EXPECT_EQ(g.texte, QStringList{sc ? QStringLiteral("Wie viele ?") : QStringLiteral("How many ?")}) << sc;
            EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("&OK"), QStringLiteral("&Cancel")})) << sc;
        }
        EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Number too large !\nmaximum = 10"),
                                          QStringLiteral("Number too small !\nminimum = 1")}))
            << sc;
    }
}

// A number input whose range holds no number at all can only be cancelled;
// the cancel leaves the value, after as many refusals as the user made.
TEST_F(KlemmZweitDialog, NumberInputWithAnEmptyRangeEndsOnlyByCancel)
{
    QStringList meldungen;
    for (const char* getippt : {"5", "2", "4"}) {
        platform::queueResponder([getippt](ModalRequest& r) {
            TemplateDialog& d = dialogtest::dlg(r);
            EXPECT_EQ(d.text(feld(d)).trimmed(), QStringLiteral("9")) << "the old value again";
            d.typeText(feld(d), QString::fromLatin1(getippt));
            d.click(knopf(d, QStringLiteral("&OK")));
            return 0;
        });
        platform::queueResponder([&meldungen](ModalRequest& r) {
            meldungen << zeilen(r.text);
            return 1;
        });
    }
    platform::queueResponder([](ModalRequest& r) {
        TemplateDialog& d = dialogtest::dlg(r);
        d.click(knopf(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    int wert = 9;
    EXPECT_FALSE(zahleingabe(nullptr, QStringLiteral("A"), QStringLiteral("B:"), 0, 3, 4, 0, wert));
    EXPECT_EQ(wert, 9);
    // 5 is above the maximum 3, 2 below the minimum 4, and 4 above 3.
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Zahl ist zu groß !\nmaximal = 3"),
                                      QStringLiteral("Zahl ist zu klein !\nminimal = 4"),
                                      QStringLiteral("Zahl ist zu groß !\nmaximal = 3")}));
}

// A question that must reach the user from inside an open dialog comes up on
// top of it in the same language rules as alone: translated, or as the
// caller wrote it when the flag says so; Escape gives its cancel button.
TEST_F(KlemmZweitDialog, AQuestionOnTopOfADialogKeepsItsLanguageAndItsCancel)
{
    EnglischeTexte englisch;
    struct Fall {
        int flags;
        QString titel, zeile, abbruch;
    };
    const Fall faelle[] = {
        {kMeldungImmerFragen, QStringLiteral("Question"), QStringLiteral("File"), QStringLiteral("Cancel")},
        {kMeldungImmerFragen | kMeldungUnuebersetzt, QStringLiteral("Frage"), QStringLiteral("Datei"),
         QStringLiteral("Abbruch")},
    };
    for (const Fall& f : faelle) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Außen"));
        d.add(0, 0, QStringLiteral("Text"), 1);
        const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
        int antwort = 0;
        QString titel, text;
        QStringList knoepfe;
        platform::queueResponder([&](ModalRequest&) {
            antwort = meldungsbox(QStringLiteral("Frage"), QStringLiteral("Datei|"),
                                  QStringLiteral("ja      |Abbruch |"), f.flags, 1);
            return 1;
        });
        platform::queueResponder([&](ModalRequest& r) {
            titel = r.title;
            text = zeilen(r.text).trimmed();
            for (const QString& k : r.buttons)
                knoepfe << QString(k).remove(QLatin1Char('&')).trimmed();
            if (r.kind == ModalKind::TemplateDialog) {
                dialogtest::dlg(r).pressEscape();
                return 0;
            }
            return 2;
        });
        EXPECT_EQ(d.doit(), ok);
        EXPECT_EQ(antwort, 2) << f.flags;
        EXPECT_EQ(titel, f.titel) << f.flags;
        EXPECT_EQ(text, f.zeile) << f.flags;
        ASSERT_EQ(knoepfe.size(), 2) << f.flags;
        EXPECT_EQ(knoepfe[1], f.abbruch) << f.flags;
    }
}
