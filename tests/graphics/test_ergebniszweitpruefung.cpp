// A second look at the result window and the menu builder, from the user's
// side: searching over empty lines and umlauts, the search box remembering
// its text, a search that finds nothing, closing by the close box, the font
// height carried to the next showing, a cancelled load, the window in
// another language; and menu bars with padded shortcut items, separators
// written with blanks, recent files that are or are not shown, the largest
// bar, and greying and check marks across a rebuild.
#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/menu.h"
#include "base/translate.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

std::string s8(const QString& t) { return t.toStdString(); }

void rohschreiben(const QString& datei, const QByteArray& bytes)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList textzeilen(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

/// A message box or a dialog shown as one: its title and texts.
QString meldungstext(ModalRequest& r)
{
    if (r.kind == ModalKind::TemplateDialog && r.object) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        QStringList t{d.title()};
        for (int id : d.ids())
            t << d.text(id);
        return t.join(QLatin1Char('|'));
    }
    return r.title + QLatin1Char('|') + r.text;
}

/// Answers a message box (as a box or as a dialog) with its first button
/// and records what it said.
void meldungbestaetigen(QStringList& protokoll)
{
    platform::queueResponder([&protokoll](ModalRequest& r) {
        protokoll << meldungstext(r);
        if (r.kind == ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::PushButton ||
                    d.type(id) == platform::DialogControlType::DefaultButton) {
                    d.click(id);
                    break;
                }
        }
        return 1;
    });
}

/// The text field of the search box.
int suchfeld(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit)
            return id;
    return 0;
}

// --- The result window -----------------------------------------------------------

class ErgebnisZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        altspool = textdruckspooldatei;
        althoehe = ergebnisschrifthoehe;
        alterlaubt = ergebnisfenstererlaubt;
        altsuchtext = ergebnissuchtext;
        ergebnissuchtext.clear();
        ergebnisfenstererlaubt = true;
        spool = ordner + QStringLiteral("spool.txt");
    }

    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        if (!textdruckspooldatei.isEmpty())
            QFile::remove(textdruckspooldatei);
        textdruckspooldatei = altspool;
        ergebnisschrifthoehe = althoehe;
        ergebnisfenstererlaubt = alterlaubt;
        ergebnissuchtext = altsuchtext;
        delete translate;
        translate = nullptr;
        platform::setDataFolderForTests(QString());
    }

    /// Queues the window: `tun` acts in it, then it is closed unless `tun`
    /// closed it.
    static void imfenster(std::function<void(TemplateDialog&)> tun)
    {
        platform::queueResponder([tun](ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            tun(d);
            if (!d.isEnded())
                d.click(kErgebnisBeenden);
            return 0;
        });
    }

    /// Answers the search box with `text` and OK; `vorher` gets the text it
    /// offered.
    static void suche(const QString& text, QString* vorher = nullptr)
    {
        platform::queueResponder([text, vorher](ModalRequest& r) {
            auto& d = antwort::vorlage(r);
            const int feld = suchfeld(d);
            EXPECT_NE(feld, 0);
            if (vorher)
                *vorher = d.text(feld);
            d.setText(feld, text);
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            return 0;
        });
    }

    bool anzeigen(const QByteArray& inhalt)
    {
        textdruckspooldatei = spool;
        rohschreiben(spool, inhalt);
        return uprintdateiladen();
    }

    QString ordner, spool;

  private:
    QString altspool, altsuchtext;
    int althoehe = 12;
    bool alterlaubt = true;
};

using ErgebnisZweitSuche = ErgebnisZweit;

// Where the search lands: empty lines in front still count their line
// ends, umlauts match in either case, and only whole text of the line is
// compared (a search text longer than every line is not found).
TEST_F(ErgebnisZweitSuche, FindsOverEmptyLinesAndUmlautsInAnyCase)
{
    struct Fall {
        const char* spool;
        const char* gesucht;
        const char* erwartet; // the selected text; empty: not found
        int zeilenvor;        // lines in front of the hit's line
        int spalte;           // column of the hit in its line
    };
    const Fall faelle[] = {
        {"\r\n\r\nSchicht Ton\r\n", "ton", "Ton", 2, 8},
        {"kopf\r\n\r\nÄRGER mit Öl\r\n", "öl", "Öl", 2, 10},
        {"kopf\r\n\r\nÄRGER mit Öl\r\n", "ärger", "ÄRGER", 2, 0},
        {"ab\r\ncd\r\n", "abcd", "", 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gesucht);
        QString text;
        int start = -1, laenge = -1;
        QStringList hinweise;
        imfenster([&](TemplateDialog& d) {
            text = d.text(kErgebnisText);
            d.click(kErgebnisSuchen);
            start = d.selectionStart(kErgebnisText);
            laenge = d.selectionLength(kErgebnisText);
        });
        suche(QString::fromUtf8(f.gesucht));
        if (!*f.erwartet)
            meldungbestaetigen(hinweise);
        EXPECT_TRUE(anzeigen(QByteArray(f.spool)));
        const QStringList z = textzeilen(text);
        if (!*f.erwartet) {
            EXPECT_EQ(hinweise.size(), 1);
            continue;
        }
        EXPECT_TRUE(hinweise.isEmpty());
        int erwartet = f.spalte;
        for (int i = 0; i < f.zeilenvor; ++i)
            erwartet += int(z[i].size()) + 1; // one character per line end in the text field
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(start, erwartet);
        EXPECT_EQ(text.mid(start, laenge), QString::fromUtf8(f.erwartet));
    }
}

// A first search that finds nothing says so with the searched text in
// quotes, and leaves nothing to search on.
TEST_F(ErgebnisZweitSuche, NothingFoundSaysSoAndOffersNoSearchOn)
{
    bool weiter = true;
    QStringList hinweise;
    imfenster([&](TemplateDialog& d) {
        d.click(kErgebnisSuchen);
        weiter = d.isEnabled(kErgebnisWeitersuchen);
    });
    suche(QStringLiteral("Kies"));
    meldungbestaetigen(hinweise);
    EXPECT_TRUE(anzeigen("Ton\r\nSand\r\n"));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("Hinweis"))) << s8(hinweise[0]);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("\"Kies\""))) << s8(hinweise[0]);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("nicht gefunden !"))) << s8(hinweise[0]);
    EXPECT_FALSE(weiter);
}

// The search box offers the text searched for last, in the next showing of
// the window too; a search finds what the user typed into the text.
TEST_F(ErgebnisZweitSuche, TheBoxOffersTheLastTextAndSearchesTheEditedText)
{
    QString angeboten1 = QStringLiteral("<none>"), angeboten2 = QStringLiteral("<none>");
    imfenster([&](TemplateDialog& d) { d.click(kErgebnisSuchen); });
    suche(QStringLiteral("Sand"), &angeboten1);
    EXPECT_TRUE(anzeigen("Ton\r\nSand\r\n"));

    int start = -1, laenge = -1;
    QString text;
    imfenster([&](TemplateDialog& d) {
        d.typeText(kErgebnisText, QStringLiteral("Ton\r\nKies und Mergel"));
        d.click(kErgebnisSuchen);
        start = d.selectionStart(kErgebnisText);
        laenge = d.selectionLength(kErgebnisText);
        text = d.text(kErgebnisText);
    });
    suche(QStringLiteral("MERGEL"), &angeboten2);
    EXPECT_TRUE(anzeigen("Ton\r\nKies\r\n"));
    EXPECT_TRUE(angeboten1.isEmpty()) << s8(angeboten1);
    EXPECT_EQ(angeboten2, QStringLiteral("Sand"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(start, 13);
    EXPECT_EQ(text.mid(start, laenge), QStringLiteral("Mergel"));
}

// Search on from a hit in the last line finds nothing further and says so;
// the hit stays selected.
TEST_F(ErgebnisZweitSuche, SearchOnPastTheLastLineKeepsTheHit)
{
    int vorher = -1, nachher = -2;
    QStringList hinweise;
    imfenster([&](TemplateDialog& d) {
        d.click(kErgebnisSuchen);
        vorher = d.selectionStart(kErgebnisText);
        d.click(kErgebnisWeitersuchen);
        nachher = d.selectionStart(kErgebnisText);
    });
    suche(QStringLiteral("ende"));
    meldungbestaetigen(hinweise);
    EXPECT_TRUE(anzeigen("eins\r\nzwei\r\nEnde\r\n"));
    EXPECT_EQ(vorher, 10);
    EXPECT_EQ(nachher, vorher);
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("\"ende\""))) << s8(hinweise[0]);
}

using ErgebnisZweitFenster = ErgebnisZweit;

// What the window shows of a printout: only the empty lines at the end go,
// lines of blanks and tabs included; blank lines inside and the blanks at
// the end of the last text line stay.
TEST_F(ErgebnisZweitFenster, OnlyTheEmptyLinesAtTheEndAreDropped)
{
    struct Fall {
        const char* spool;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"a\r\n\r\n   \r\nb   \r\n\t\r\n  \r\n\r\n", {"a", "", "   ", "b   "}},
        {"\r\nkopf\r\n \r\n", {"", "kopf"}},
        {"ohne Zeilenende", {"ohne Zeilenende"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.spool);
        QString text = QStringLiteral("<not shown>");
        imfenster([&](TemplateDialog& d) { text = d.text(kErgebnisText); });
        EXPECT_TRUE(anzeigen(QByteArray(f.spool)));
        EXPECT_EQ(textzeilen(text), f.zeilen) << s8(text);
        EXPECT_FALSE(QFile::exists(spool));
    }
}

// The close box closes the window like "Beenden": the printout counts as
// shown and the window is no longer offered as an output.
TEST_F(ErgebnisZweitFenster, TheCloseBoxClosesAndSwitchesTheOutputOff)
{
    bool geschlossen = false;
    imfenster([&](TemplateDialog& d) {
        d.pressEscape();
        geschlossen = d.isEnded();
    });
    EXPECT_TRUE(anzeigen("Zeile\r\n"));
    EXPECT_TRUE(geschlossen);
    EXPECT_FALSE(ergebnisfenstererlaubt);
}

// The font dialog starts with Courier New at the kept height; the height
// chosen there is the one the dialog starts with at the next showing.
TEST_F(ErgebnisZweitFenster, TheChosenHeightIsOfferedAtTheNextShowing)
{
    ergebnisschrifthoehe = 12;
    std::vector<platform::LogFont> gesehen;
    auto schrift = [&](int neu) {
        imfenster([](TemplateDialog& d) { d.click(kErgebnisSchrift); });
        platform::queueResponder([&gesehen, neu](ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::FontDialog);
            auto* lf = static_cast<platform::LogFont*>(r.object);
            gesehen.push_back(*lf);
            if (neu == 0)
                return 0;
            lf->height = neu;
            return 1;
        });
    };
    schrift(20);
    EXPECT_TRUE(anzeigen("x\r\n"));
    schrift(0); // cancelled
    EXPECT_TRUE(anzeigen("x\r\n"));
    schrift(0);
    EXPECT_TRUE(anzeigen("x\r\n"));
    ASSERT_EQ(gesehen.size(), 3u);
    EXPECT_EQ(gesehen[0].faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(std::abs(gesehen[0].height), 12);
    EXPECT_EQ(std::abs(gesehen[1].height), 20);
    EXPECT_EQ(std::abs(gesehen[2].height), 20);
    EXPECT_EQ(ergebnisschrifthoehe, 20);
}

// A cancelled "Laden" leaves the (edited) text as it was and the window
// open.
TEST_F(ErgebnisZweitFenster, ACancelledLoadKeepsTheEditedText)
{
    QString danach;
    bool offen = false;
    imfenster([&](TemplateDialog& d) {
        d.typeText(kErgebnisText, QStringLiteral("neu\r\nalt bearbeitet"));
        d.click(kErgebnisLaden);
        offen = !d.isEnded();
        danach = d.text(kErgebnisText);
    });
    antwort::dateiwaehlen(QString());
    EXPECT_TRUE(anzeigen("alt\r\n"));
    EXPECT_TRUE(offen);
    EXPECT_EQ(textzeilen(danach), (QStringList{QStringLiteral("neu"), QStringLiteral("alt bearbeitet")}));
}

// In another language the window, its commands, the search box and the
// not-found note speak that language.
TEST_F(ErgebnisZweitFenster, AnotherLanguageReachesTitleCommandsAndNotes)
{
    const QString daten = platform::newTestFolder();
    platform::setDataFolderForTests(daten);
    QFile f(daten + QStringLiteral("Units.vrd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("D:Protokoll\nF:Log\nD:&Laden\nF:&Open\nD:Su&chen\nF:&Find\nD:&Weitersuchen\nF:Find &next\n"
                           "D:Suchen\nF:Find\nD:Hinweis\nF:Note\nD:nicht gefunden !\nF:not found !\n")
                .toUtf8());
    f.close();
    translate = new ttranslate(QStringLiteral("Units"));
    QString titel, laden, suchen, weiter, boxtitel;
    QStringList hinweise;
    imfenster([&](TemplateDialog& d) {
        titel = d.title();
        laden = d.text(kErgebnisLaden);
        suchen = d.text(kErgebnisSuchen);
        weiter = d.text(kErgebnisWeitersuchen);
        d.click(kErgebnisSuchen);
    });
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        boxtitel = d.title();
        d.setText(suchfeld(d), QStringLiteral("xyz"));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        return 0;
    });
    meldungbestaetigen(hinweise);
    EXPECT_TRUE(anzeigen("abc\r\n"));
    EXPECT_EQ(titel, QStringLiteral("Log"));
    // Captions as shown lose their mnemonic mark.
    EXPECT_EQ(laden.remove(QLatin1Char('&')), QStringLiteral("Open"));
    EXPECT_EQ(suchen.remove(QLatin1Char('&')), QStringLiteral("Find"));
    EXPECT_EQ(weiter.remove(QLatin1Char('&')), QStringLiteral("Find next"));
    EXPECT_EQ(boxtitel, QStringLiteral("Find"));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("Note"))) << s8(hinweise[0]);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("not found !"))) << s8(hinweise[0]);
}

// --- The menu builder -------------------------------------------------------------

class ErgebnisZweitMenueleiste : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("T"), &rahmen, &client);
        altlaenge = dateilistenlaenge;
        dateilisteleeren();
        dateilistenlaenge = 9;
    }
    void TearDown() override
    {
        menuleistevergessen();
        fenster.reset();
        dateilisteleeren();
        dateilistenlaenge = altlaenge;
        delete translate;
        translate = nullptr;
        platform::setDataFolderForTests(QString());
    }
    const std::vector<platform::MenuItem>& punkte(int m) { return fenster->menuBar().at(m).items; }
    /// Starts a definition with the recent files as they are set now (the
    /// first definition of a run empties them).
    void neu()
    {
        const auto liste_ = dateiliste;
        menuinit(liste);
        dateiliste = liste_;
    }

    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> fenster;
    tmenudefinition liste;
    int altlaenge = 4;
};

// Separators may be written with blanks around "S" or "Sepa"; an empty
// piece is an item, not a separator; each takes its id.
TEST_F(ErgebnisZweitMenueleiste, SeparatorsWithBlanksAndEmptyPieces)
{
    neu();
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu| S |Sepa  ||&Ende|Sepp|"));
    erstellemenuleiste(fenster.get(), liste);
    const auto& p = punkte(0);
    ASSERT_EQ(p.size(), 6u);
    const bool trenner[] = {false, true, true, false, false, false};
    for (size_t k = 0; k < p.size(); ++k) {
        EXPECT_EQ(p[k].id, 101 + int(k)) << k;
        EXPECT_EQ(p[k].separator, trenner[k]) << k;
    }
    EXPECT_EQ(p[4].text.trimmed(), QStringLiteral("&Ende"));
    EXPECT_EQ(p[5].text.trimmed(), QStringLiteral("Sepp"));
}

// In a menu padded to a wide title, an item with a shortcut column loses
// its padding before the TAB; the others keep theirs.
TEST_F(ErgebnisZweitMenueleiste, ShortcutItemsLoseThePaddingOthersKeepIt)
{
    neu();
    menuhinzu(liste, QStringLiteral("&Bearbeiten und Ansicht"), QStringLiteral("&Neu\\tStrg+N|&Ende|"));
    erstellemenuleiste(fenster.get(), liste);
    const auto& p = punkte(0);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].text, QStringLiteral(" &Neu\tStrg+N"));
    EXPECT_EQ(p[1].text, QStringLiteral(" &Ende").leftJustified(23));
    EXPECT_EQ(fenster->menuBar().at(0).title, QStringLiteral("&Bearbeiten und Ansicht"));
}

// The recent files follow only the first menu, only when the first entry
// is set, and only up to the list's length.
TEST_F(ErgebnisZweitMenueleiste, WhichRecentFilesAreShown)
{
    struct Fall {
        const char* name;
        std::array<const char*, 9> eintraege;
        int laenge;
        std::vector<int> ids;         // of menu 1 after its own two items
        std::vector<QString> texte;   // of the recent entries
    };
    const Fall faelle[] = {
        {"first entry empty", {"", "/b.kzq", "", "", "", "", "", "", ""}, 9, {}, {}},
        {"beyond the length", {"/a.kzq", "", "", "", "/e.kzq", "", "", "", ""}, 4, {103, 104}, {"&1 /a.kzq"}},
        {"all nine", {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}, 9,
         {103, 104, 105, 106, 107, 108, 109, 110, 111, 112},
         {"&1 /1", "&2 /2", "&3 /3", "&4 /4", "&5 /5", "&6 /6", "&7 /7", "&8 /8", "&9 /9"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        menuleistevergessen();
        fenster->setMenuBar({});
        dateilisteleeren();
        for (int k = 0; k < 9; ++k)
            dateiliste[k] = QString::fromUtf8(f.eintraege[k]);
        dateilistenlaenge = f.laenge;
        neu();
        menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Ende|"));
        menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Hilfe|"));
        erstellemenuleiste(fenster.get(), liste);
        ASSERT_EQ(fenster->menuBar().size(), 2u);
        const auto& p = punkte(0);
        ASSERT_EQ(p.size(), 2 + f.ids.size());
        for (size_t k = 0; k < f.ids.size(); ++k)
            EXPECT_EQ(p[2 + k].id, f.ids[k]) << k;
        if (!f.ids.empty())
            EXPECT_TRUE(p[2].separator);
        for (size_t k = 0; k < f.texte.size(); ++k)
            EXPECT_EQ(p[3 + k].text, f.texte[k]);
        EXPECT_EQ(punkte(1).size(), 1u); // nothing after the other menus
    }
}

// The largest bar the builder is made for: 15 menus of 30 items, the last
// item with id 1530, every item chosen under its own id.
TEST_F(ErgebnisZweitMenueleiste, FifteenMenusOfThirtyItems)
{
    neu();
    for (int m = 1; m <= kMenuesMax; ++m) {
        QString punkte_;
        for (int i = 1; i <= kMenuKnoepfeMax; ++i)
            punkte_ += QStringLiteral("P%1_%2|").arg(m).arg(i);
        menuhinzu(liste, QStringLiteral("M%1").arg(m), punkte_);
    }
    menupunktaus(liste, kMenuesMax, kMenuKnoepfeMax);
    erstellemenuleiste(fenster.get(), liste);
    ASSERT_EQ(fenster->menuBar().size(), size_t(kMenuesMax));
    for (int m = 1; m <= kMenuesMax; ++m) {
        const auto& p = punkte(m - 1);
        ASSERT_EQ(p.size(), size_t(kMenuKnoepfeMax)) << m;
        for (int i = 1; i <= kMenuKnoepfeMax; ++i) {
            EXPECT_EQ(p[i - 1].id, m * 100 + i);
            EXPECT_EQ(p[i - 1].text.trimmed(), QStringLiteral("P%1_%2").arg(m).arg(i));
        }
    }
    EXPECT_FALSE(punkte(kMenuesMax - 1).back().enabled);
    EXPECT_TRUE(punkte(kMenuesMax - 1)[kMenuKnoepfeMax - 2].enabled);
}

// A rebuilt bar starts from fresh states: what was greyed or checked on
// the old bar is not carried over; between menuinit and the build, greying
// goes into the new definition (switched back on it is enabled) and check
// marks are ignored; the old bar is left alone meanwhile.
TEST_F(ErgebnisZweitMenueleiste, RebuildStartsFromFreshStates)
{
    neu();
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&A|&B|&C|"));
    erstellemenuleiste(fenster.get(), liste);
    menupunktaus(liste, 1, 1);
    menupunkthaken(liste, 1, 2, true);
    ASSERT_FALSE(punkte(0)[0].enabled);
    ASSERT_TRUE(punkte(0)[1].checked);

    neu();
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&A|&B|&C|"));
    menupunktaus(liste, 1, 3);
    menupunktaus(liste, 1, 2);
    menupunktaktiv(liste, 1, 2, true);
    menupunkthaken(liste, 1, 3, true);
    // The old bar is still shown and unchanged.
    EXPECT_TRUE(punkte(0)[2].enabled);
    EXPECT_FALSE(punkte(0)[2].checked);
    erstellemenuleiste(fenster.get(), liste);
    const auto& p = punkte(0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_TRUE(p[0].enabled);
    EXPECT_FALSE(p[1].checked);
    EXPECT_TRUE(p[1].enabled);
    EXPECT_FALSE(p[2].enabled);
    EXPECT_FALSE(p[2].checked);
    EXPECT_FALSE(fenster->triggerMenuItem(103));
    // Check marks come and go on the built bar.
    menupunkthaken(liste, 1, 1, true);
    EXPECT_TRUE(punkte(0)[0].checked);
    menupunkthaken(liste, 1, 1, false);
    EXPECT_FALSE(punkte(0)[0].checked);
}

// A translated items list keeps its separators; with no translation of the
// list as a whole, an "S" piece stays a separator among translated items.
TEST_F(ErgebnisZweitMenueleiste, TranslatedListsKeepTheirSeparators)
{
    const QString daten = platform::newTestFolder();
    platform::setDataFolderForTests(daten);
    QFile f(daten + QStringLiteral("Units.vrd"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("D:&Neu|S|&Beenden|\nF:&New|S|E&xit|\nD:&Laden|\nF:&Open|\nD:&Hilfe\nF:&Help\n");
    f.close();
    translate = new ttranslate(QStringLiteral("Units"));
    neu();
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|S|&Beenden|"));
    menuhinzu(liste, QStringLiteral("&Hilfe"), QStringLiteral("&Laden|S|&Rest|"));
    erstellemenuleiste(fenster.get(), liste);
    ASSERT_EQ(fenster->menuBar().size(), 2u);
    EXPECT_EQ(fenster->menuBar()[1].title, QStringLiteral("&Help"));
    for (int m = 0; m < 2; ++m) {
        const auto& p = punkte(m);
        ASSERT_EQ(p.size(), 3u) << m;
        EXPECT_FALSE(p[0].separator);
        EXPECT_TRUE(p[1].separator) << m;
        EXPECT_EQ(p[1].id, (m + 1) * 100 + 2);
    }
    EXPECT_EQ(punkte(0)[0].text.trimmed(), QStringLiteral("&New"));
    EXPECT_EQ(punkte(0)[2].text.trimmed(), QStringLiteral("E&xit"));
    EXPECT_EQ(punkte(1)[0].text.trimmed(), QStringLiteral("&Open"));
    EXPECT_EQ(punkte(1)[2].text.trimmed(), QStringLiteral("&Rest"));
}

} // namespace
