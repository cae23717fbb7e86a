// "Statistik" (command 315) as the user meets it in the running program:
// the input dialog found by what it shows, the limits corrected with one
// message each, the result dialogs read row by row, the printouts to the
// result window, to a file or cancelled, Escape in every dialog, large
// numbers, prices as typed, and the values kept through the settings file.
// Then the two dialogs that size the drawing, "Blatt" (2001) and
// "Schriftgrößen" (504): cancel, undo, corrections and the label placements.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/einstellungsdialoge.h"
#include "app/rueckgaengig.h"
#include "base/blatt.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;

std::string s(const QString& t) { return t.toStdString(); }

/// The edits of the input dialog, found by where they stand: the limits and
/// prices of the boreholes (left) and of the probings (right), and the two
/// full-metre boxes.
struct Eingabefelder {
    std::array<int, 3> bgrenze{};
    std::array<int, 4> bpreis{};
    std::array<int, 3> rgrenze{};
    std::array<int, 4> rpreis{};
    int bvoll = 0, rvoll = 0;
    bool gefunden = false;
};

Eingabefelder felder(Dialog& d)
{
    Eingabefelder f;
    std::map<int, std::vector<std::pair<int, int>>> spalten; // x -> (y, id)
    std::vector<std::pair<int, int>> boxen;                  // (x, id)
    for (int id : d.ids()) {
        if (d.type(id) == DialogControlType::Edit)
            spalten[d.rect(id).x].push_back({d.rect(id).y, id});
        else if (d.type(id) == DialogControlType::CheckBox)
            boxen.push_back({d.rect(id).x, id});
    }
    if (spalten.size() != 4 || boxen.size() != 2) {
        ADD_FAILURE() << "the input dialog has " << spalten.size() << " columns of edits and " << boxen.size()
                      << " check boxes";
        return f;
    }
    std::vector<std::vector<int>> sp;
    for (auto& [x, liste] : spalten) {
        std::sort(liste.begin(), liste.end());
        std::vector<int> ids;
        for (auto& [y, id] : liste)
            ids.push_back(id);
        sp.push_back(ids);
    }
    if (sp[0].size() != 3 || sp[1].size() != 4 || sp[2].size() != 3 || sp[3].size() != 4) {
        ADD_FAILURE() << "the columns of edits hold " << sp[0].size() << ", " << sp[1].size() << ", "
                      << sp[2].size() << ", " << sp[3].size() << " edits";
        return f;
    }
    std::copy(sp[0].begin(), sp[0].end(), f.bgrenze.begin());
    std::copy(sp[1].begin(), sp[1].end(), f.bpreis.begin());
    std::copy(sp[2].begin(), sp[2].end(), f.rgrenze.begin());
    std::copy(sp[3].begin(), sp[3].end(), f.rpreis.begin());
    std::sort(boxen.begin(), boxen.end());
    f.bvoll = boxen[0].second;
    f.rvoll = boxen[1].second;
    f.gefunden = true;
    return f;
}

/// The id of the button whose caption reads `text`; 0 and a failure when none.
int knopfmit(Dialog& d, const QString& text)
{
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            lesbar(d.text(id)) == lesbar(text))
            return id;
    ADD_FAILURE() << "no button " << s(text) << " in " << s(d.title());
    return 0;
}

/// What one input dialog showed.
struct Eingabe {
    QString titel;
    std::vector<double> bgrenzen, bpreise, rgrenzen, rpreise;
    QStringList rohtexte; ///< the limits and prices as shown, left column first
    bool bvoll = false, rvoll = false;
};

/// Answers the next dialog as the input dialog: notes what it shows, lets
/// `tun` type, then presses `knopf` ("&OK", "&Abbruch"; empty: Escape).
void eingabe(Eingabe* gesehen, const QString& knopf,
             std::function<void(Dialog&, const Eingabefelder&)> tun = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
        const Eingabefelder f = felder(d);
        if (gesehen && f.gefunden) {
            gesehen->titel = d.title();
            for (int id : f.bgrenze)
                gesehen->bgrenzen.push_back(d.text(id).trimmed().toDouble()), gesehen->rohtexte << d.text(id);
            for (int id : f.bpreis)
                gesehen->bpreise.push_back(d.text(id).trimmed().toDouble()), gesehen->rohtexte << d.text(id);
            for (int id : f.rgrenze)
                gesehen->rgrenzen.push_back(d.text(id).trimmed().toDouble()), gesehen->rohtexte << d.text(id);
            for (int id : f.rpreis)
                gesehen->rpreise.push_back(d.text(id).trimmed().toDouble()), gesehen->rohtexte << d.text(id);
            gesehen->bvoll = d.isChecked(f.bvoll);
            gesehen->rvoll = d.isChecked(f.rvoll);
        }
        if (tun && f.gefunden)
            tun(d, f);
        if (knopf.isEmpty())
            d.pressEscape();
        else if (const int id = knopfmit(d, knopf))
            d.click(id);
        return 0;
    });
}

/// What one result dialog showed: its title and its rows, each the texts of
/// one line of the dialog from left to right, blanks simplified, joined by
/// " | "; `roh` keeps the texts as they are.
struct Ergebnis {
    QString titel;
    QStringList zeilen;
    QStringList roh;
    QStringList knoepfe;
};

void ergebnis(Ergebnis* gesehen, const QString& knopf)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        if (gesehen) {
            gesehen->titel = d.title();
            std::map<int, std::vector<std::pair<int, QString>>> reihen;
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if (t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) {
                    gesehen->knoepfe << lesbar(d.text(id));
                    continue;
                }
                if (t == DialogControlType::GroupBox || d.text(id).trimmed().isEmpty())
                    continue;
                reihen[d.rect(id).y].push_back({d.rect(id).x, d.text(id)});
                gesehen->roh << d.text(id);
            }
            for (auto& [y, teile] : reihen) {
                std::sort(teile.begin(), teile.end(), [](auto& a, auto& b) { return a.first < b.first; });
                QStringList z;
                for (auto& [x, t] : teile)
                    z << t.simplified();
                gesehen->zeilen << z.join(QStringLiteral(" | "));
            }
        }
        if (knopf.isEmpty())
            d.pressEscape();
        else if (const int id = knopfmit(d, knopf))
            d.click(id);
        return 0;
    });
}

/// The "Drucken" dialog answered with `knopf` ("&Fenster", "&Datei", "&Abbruch").
void druckdialog(const QString& knopf, const QString& titel = QStringLiteral("Drucken"))
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        EXPECT_EQ(d.title(), titel);
        if (const int id = knopfmit(d, knopf))
            d.click(id);
        return 0;
    });
}

/// The result window: its text, then closed.
void ergebnisfenster(QString* text)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        *text = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
}

/// The lines of a printout from its title line on, blanks at their ends
/// aside (the page frame of the printout before the title is dropped).
QStringList druckzeilen(const QString& text, const QString& titel)
{
    QStringList z = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!z.isEmpty() && z.first().trimmed() != titel)
        z.removeFirst();
    for (QString& t : z)
        t = t.trimmed();
    return z;
}

/// One band line of the printout as the program writes it.
QString bandzeile(double von, double bis, const QString& u, double l, double p)
{
    return QString::asprintf("%6.2f - %6.2f ", von, bis) + u + QString::asprintf("   %7.2f     %7.2f      %7.2f", l, p, l * p);
}

class StatistikPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        befehlohnedokument(101);
        datengesichert = true;
        bohrgrenze1 = rammgrenze1 = 5;
        bohrgrenze2 = rammgrenze2 = 10;
        bohrgrenze3 = rammgrenze3 = 15;
        bohrpreis1 = 40, bohrpreis2 = 50, bohrpreis3 = 60, bohrpreis4 = 70;
        rammpreis1 = 30, rammpreis2 = 32, rammpreis3 = 34, rammpreis4 = 36;
        bohrvollemeter = rammvollemeter = NEIN;
        druckrandlinks = druckrandoben = druckrandunten = 0;
        druckzeilenproseite = 60;
        kopffusstexte = {};
        laengeneinheit = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
        programmabbauen();
    }

    /// A profile with layers of the given lower depths.
    static void profil(int i, std::vector<float> tiefen)
    {
        ASSERT_TRUE(erzeugerks(i));
        rks& p = *bohrprofile[i];
        p.schct = 0;
        if (tiefen.empty())
            return;
        ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
        p.schct = int(tiefen.size());
        for (int k = 1; k <= p.schct; ++k)
            p.lage(k).tiefe = tiefen[size_t(k - 1)];
    }
    /// A probing with readings in its first `lesungen` steps of 10 cm.
    static void sondierung(int i, int lesungen)
    {
        ASSERT_TRUE(erzeugelrs(i));
        for (int k = 1; k <= kSchlagzahlenMax; ++k)
            rammsondierungen[i]->sztab[k] = k <= lesungen ? 9 : -1;
    }

    QString ordner;
};

// Each limit of a column is checked against the one before it as that one
// stands after its own correction; every correction is one message; in a
// round with a correction no result is shown, even with profiles and
// probings in the document, and the dialog comes back with the corrected
// values, which then price the results.
TEST_F(StatistikPruefung, LimitCorrectionsCascadeAndTheDialogComesBackBeforeAnyResult)
{
    struct Fall {
        const char* was;
        std::array<const char*, 3> bohr, ramm;
        std::array<double, 3> bohrdanach, rammdanach;
        int meldungen;
    };
    const Fall faelle[] = {
        {"third checked against the corrected second", {"10", "5", "8"}, {"5", "10", "15"}, {10, 11, 12}, {5, 10, 15}, 2},
        {"all three below one", {"-1", "0.5", "0.5"}, {"5", "10", "15"}, {1, 2, 3}, {5, 10, 15}, 3},
        {"three equal limits", {"3", "3", "3"}, {"5", "10", "15"}, {3, 4, 5}, {5, 10, 15}, 2},
        {"both columns at once", {"0", "20", "30"}, {"7", "7", "2"}, {1, 20, 30}, {7, 8, 9}, 3},
        {"fractional probing limits", {"5", "10", "15"}, {"0.5", "0.25", "0.75"}, {5, 10, 15}, {0.5, 1.5, 2.5}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        bohrgrenze1 = rammgrenze1 = 5;
        bohrgrenze2 = rammgrenze2 = 10;
        bohrgrenze3 = rammgrenze3 = 15;
        ASSERT_NO_FATAL_FAILURE(profil(1, {2.0f, 40.0f}));
        anzbohrprofile = 1;
        ASSERT_NO_FATAL_FAILURE(sondierung(1, 300));
        anzrammsondierungen = 1;

        Protokoll boxen;
        eingabe(nullptr, QStringLiteral("&OK"), [f](Dialog& d, const Eingabefelder& e) {
            for (int i = 0; i < 3; ++i) {
                d.typeText(e.bgrenze[size_t(i)], QString::fromLatin1(f.bohr[size_t(i)]));
                d.typeText(e.rgrenze[size_t(i)], QString::fromLatin1(f.ramm[size_t(i)]));
            }
        });
        for (int i = 0; i < f.meldungen; ++i)
            antworten(&boxen, QStringLiteral("OK"));
        Eingabe wieder;
        eingabe(&wieder, QStringLiteral("&OK"));
        Ergebnis bohr, ramm;
        ergebnis(&bohr, QStringLiteral("&OK"));
        ergebnis(&ramm, QStringLiteral("&OK"));
        eingabe(nullptr, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0) << "answers left: the command showed less than expected";
        platform::clearResponders();

        ASSERT_EQ(boxen.size(), size_t(f.meldungen)) << verlauf(boxen);
        for (const Gezeigt& g : boxen) {
            EXPECT_EQ(g.titel, QStringLiteral("Fehler")) << g.alles();
            EXPECT_TRUE(g.enthaelt(QStringLiteral("Fehlerhafte Eingabe wurde korrigiert!"))) << g.alles();
        }
        EXPECT_EQ(wieder.titel, QStringLiteral("Statistik")) << "the input dialog comes back before any result";
        EXPECT_EQ(wieder.bgrenzen, std::vector<double>(f.bohrdanach.begin(), f.bohrdanach.end()));
        EXPECT_EQ(wieder.rgrenzen, std::vector<double>(f.rammdanach.begin(), f.rammdanach.end()));
        EXPECT_EQ((std::array<double, 3>{bohrgrenze1, bohrgrenze2, bohrgrenze3}), f.bohrdanach);
        EXPECT_EQ((std::array<double, 3>{rammgrenze1, rammgrenze2, rammgrenze3}), f.rammdanach);

        // The results of the next round are cut at the corrected limits:
        // the profile is 40 deep, the probing 30.
        EXPECT_EQ(bohr.titel, QStringLiteral("Statistik: 1 Bohrprofil"));
        EXPECT_EQ(ramm.titel, QStringLiteral("Statistik: 1 Rammsondierung"));
        const QString bband4 = QString::asprintf("> %.2f m | %.2f", f.bohrdanach[2], 40.0 - f.bohrdanach[2]);
        const QString rband4 = QString::asprintf("> %.2f m | %.2f", f.rammdanach[2], 30.0 - f.rammdanach[2]);
        EXPECT_TRUE(bohr.zeilen.filter(bband4).size() == 1) << s(bband4) << " in " << s(bohr.zeilen.join("\n"));
        EXPECT_TRUE(ramm.zeilen.filter(rband4).size() == 1) << s(rband4) << " in " << s(ramm.zeilen.join("\n"));
    }
}

// The result dialog row by row, with limits and prices that are not the
// factory ones: two profiles 30 and 4 deep below limits 2.5, 7.25 and 20.
TEST_F(StatistikPruefung, ResultDialogShowsEveryBandWithItsPriceAndCost)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {1.0f, 30.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {4.0f}));
    anzbohrprofile = 2;
    anzrammsondierungen = 0;
    bohrgrenze1 = 2.5, bohrgrenze2 = 7.25, bohrgrenze3 = 20;
    bohrpreis1 = 1.5, bohrpreis2 = 2, bohrpreis3 = 3.25, bohrpreis4 = 10;

    for (const int voll : {NEIN, JA}) {
        SCOPED_TRACE(voll == JA ? "full metres" : "as measured");
        bohrvollemeter = voll;
        Eingabe gesehen;
        Ergebnis e;
        eingabe(&gesehen, QStringLiteral("&OK"));
        ergebnis(&e, QStringLiteral("&OK"));
        eingabe(nullptr, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);

        // The input dialog shows the values with two decimals.
        EXPECT_EQ(gesehen.bgrenzen, (std::vector<double>{2.5, 7.25, 20}));
        EXPECT_EQ(gesehen.bpreise, (std::vector<double>{1.5, 2, 3.25, 10}));
        EXPECT_EQ(gesehen.rohtexte.value(1).trimmed(), QStringLiteral("7.25"));
        EXPECT_EQ(gesehen.rohtexte.value(3).trimmed(), QStringLiteral("1.50"));
        EXPECT_EQ(gesehen.bvoll, voll == JA);

        // Bands: 30 adds 2.5, 4.75, 12.75, 10; 4 adds 2.5, 1.5. Whole depths
        // are the same in full metres.
        EXPECT_EQ(e.titel, QStringLiteral("Statistik: 2 Bohrprofile"));
        const QStringList erwartet = {
            voll == JA ? QStringLiteral("2 Bohrprofile (volle Meter abgerechnet)") : QStringLiteral("2 Bohrprofile"),
            QStringLiteral("von - bis | lfd. m | Preis / m | Kosten"),
            QStringLiteral("0.00 - 2.50 m | 5.00 | 1.50 | 7.50"),
            QStringLiteral("2.50 - 7.25 m | 6.25 | 2.00 | 12.50"),
            QStringLiteral("7.25 - 20.00 m | 12.75 | 3.25 | 41.44"),
            QStringLiteral("> 20.00 m | 10.00 | 10.00 | 100.00"),
            QStringLiteral("Summe | 34.00 | 161.44"),
        };
        EXPECT_EQ(e.zeilen, erwartet) << s(e.zeilen.join("\n"));
        EXPECT_TRUE(e.roh.contains(QStringLiteral("   0.00 -  2.50 m"))) << s(e.roh.join("/"));
        EXPECT_TRUE(e.roh.contains(QStringLiteral(">   20.00 m"))) << s(e.roh.join("/"));
        EXPECT_EQ(e.knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("drucken")}));
    }
}

// Escape closes a result as OK does (the next one follows) and ends the
// command in the input dialog, where what was typed is dropped.
TEST_F(StatistikPruefung, EscapeClosesResultsAndEndsTheCommandWithoutStoring)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    anzrammsondierungen = 1;
    Ergebnis bohr, ramm;
    Eingabe zweite;
    eingabe(nullptr, QStringLiteral("&OK"));
    ergebnis(&bohr, QString());
    ergebnis(&ramm, QString());
    eingabe(&zweite, QString(), [](Dialog& d, const Eingabefelder& e) {
        d.typeText(e.bgrenze[0], QStringLiteral("1"));
        d.typeText(e.rpreis[3], QStringLiteral("99"));
        d.click(e.bvoll);
    });
    befehlausfuehren(315);
    EXPECT_EQ(bohr.titel, QStringLiteral("Statistik: 1 Bohrprofil"));
    EXPECT_EQ(ramm.titel, QStringLiteral("Statistik: 1 Rammsondierung"));
    EXPECT_TRUE(ramm.zeilen.contains(QStringLiteral("Summe | 9.50 | 294.00"))) << s(ramm.zeilen.join("\n"));
    EXPECT_EQ(zweite.titel, QStringLiteral("Statistik"));
    EXPECT_EQ(bohrgrenze1, 5);
    EXPECT_EQ(rammpreis4, 36);
    EXPECT_EQ(bohrvollemeter, NEIN);
    EXPECT_TRUE(datengesichert) << "the statistics change nothing in the document";
}

// "&drucken" with the output to a file: the file holds the printout's lines;
// the result window is not shown; the probing result follows.
TEST_F(StatistikPruefung, PrintoutToAFileHoldsTheLines)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f, 12.3f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {20.0f}));
    anzbohrprofile = 2;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    anzrammsondierungen = 1;
    const QString datei = QDir(ordner).filePath(QStringLiteral("preise.erg"));
    Ergebnis bohr, ramm;
    eingabe(nullptr, QStringLiteral("&OK"));
    ergebnis(&bohr, QStringLiteral("&drucken"));
    druckdialog(QStringLiteral("&Datei"));
    antwort::dateiwaehlen(datei);
    ergebnis(&ramm, QStringLiteral("&OK"));
    eingabe(nullptr, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    EXPECT_EQ(ramm.titel, QStringLiteral("Statistik: 1 Rammsondierung"));

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(datei);
    const QString text = QString::fromLatin1(f.readAll());
    const QStringList z = druckzeilen(text, QStringLiteral("2 Bohrprofile"));
    const QStringList erwartet = {
        QStringLiteral("2 Bohrprofile"),
        QString(),
        QStringLiteral("von - bis         lfd. m    Preis / m    Kosten"),
        bandzeile(0, 5, QStringLiteral("m"), 10, 40).trimmed(),
        bandzeile(5, 10, QStringLiteral("m"), 10, 50).trimmed(),
        bandzeile(10, 15, QStringLiteral("m"), 7.3, 60).trimmed(),
        QStringLiteral(">  15.00 m      5.00       70.00       350.00"),
        QString(54, QLatin1Char('-')),
        QStringLiteral("Summe               ") + QString::asprintf("%7.2f", 32.3) + QString(18, QLatin1Char(' ')) +
            QString::asprintf("%7.2f", 400.0 + 500.0 + 438.0 + 350.0),
    };
    ASSERT_GE(z.size(), erwartet.size()) << s(text);
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(z[i], erwartet[i]) << "line " << i << " of\n" << s(text);
}

// Cancelling the "Drucken" dialog prints nothing: no result window, no file,
// and the command goes on with the next result.
TEST_F(StatistikPruefung, CancelledPrintDialogPrintsNothingAndGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    anzrammsondierungen = 1;
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    Protokoll p;
    Ergebnis ramm;
    eingabe(nullptr, QStringLiteral("&OK"));
    ergebnis(nullptr, QStringLiteral("&drucken"));
    druckdialog(QStringLiteral("&Abbruch"));
    ergebnis(&ramm, QStringLiteral("&OK"));
    antworten(&p, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    EXPECT_EQ(ramm.titel, QStringLiteral("Statistik: 1 Rammsondierung"));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Statistik")) << "after the probing result the input dialog comes back";
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);
}

// Large depths and many objects: numbers longer than their width are written
// whole, in the dialog and in the printout; a probing with all 501 readings
// is 50.1 deep; a hundred profiles are counted in the title.
TEST_F(StatistikPruefung, LargeNumbersAreWrittenWhole)
{
    for (int i = 1; i <= 100; ++i)
        ASSERT_NO_FATAL_FAILURE(profil(i, {i == 1 ? 1500.0f : 20.0f}));
    anzbohrprofile = 100;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, kSchlagzahlenMax));
    anzrammsondierungen = 1;
    bohrpreis4 = 999.99;
    // Band 4: 1485 + 99 * 5 = 1980 units; 1980 * 999.99 = 1979980.20.
    const double kosten4 = 1980 * 999.99;
    const double summe = 100 * (200.0 + 250.0 + 300.0) + kosten4;

    for (const int voll : {NEIN, JA}) {
        SCOPED_TRACE(voll == JA ? "full metres" : "as measured");
        rammvollemeter = voll;
        const double ramm = voll == JA ? 51 : 50.1;
        Ergebnis bohr, rs;
        QString bohrtext, rammtext;
        eingabe(nullptr, QStringLiteral("&OK"));
        ergebnis(&bohr, QStringLiteral("&drucken"));
        druckdialog(QStringLiteral("&Fenster"));
        ergebnisfenster(&bohrtext);
        ergebnis(&rs, QStringLiteral("&drucken"));
        druckdialog(QStringLiteral("&Fenster"));
        ergebnisfenster(&rammtext);
        eingabe(nullptr, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();

        EXPECT_EQ(bohr.titel, QStringLiteral("Statistik: 100 Bohrprofile"));
        EXPECT_TRUE(bohr.zeilen.contains(QStringLiteral("> 15.00 m | 1980.00 | 999.99 | ") +
                                         QString::asprintf("%.2f", kosten4)))
            << s(bohr.zeilen.join("\n"));
        EXPECT_TRUE(bohr.zeilen.contains(QStringLiteral("Summe | 3480.00 | ") + QString::asprintf("%.2f", summe)))
            << s(bohr.zeilen.join("\n"));
        const QStringList bz = druckzeilen(bohrtext, QStringLiteral("100 Bohrprofile"));
        ASSERT_GE(bz.size(), 9) << s(bohrtext);
        EXPECT_EQ(bz[6], QStringLiteral(">  15.00 m   1980.00      999.99      ") + QString::asprintf("%.2f", kosten4));
        EXPECT_EQ(bz[8], QStringLiteral("Summe               3480.00") + QString(18, QLatin1Char(' ')) +
                             QString::asprintf("%.2f", summe));

        const QString rtitel = QStringLiteral("1 Rammsondierung") +
                               (voll == JA ? QStringLiteral("  (volle Meter abgerechnet)") : QString());
        EXPECT_EQ(rs.titel, QStringLiteral("Statistik: 1 Rammsondierung"));
        const QStringList rz = druckzeilen(rammtext, rtitel);
        ASSERT_GE(rz.size(), 9) << s(rammtext);
        EXPECT_EQ(rz[6], QStringLiteral(">  15.00 m   ") + QString::asprintf("%7.2f     %7.2f      %7.2f", ramm - 15, 36.0,
                                                                              (ramm - 15) * 36));
        EXPECT_EQ(rz[8], QStringLiteral("Summe               ") + QString::asprintf("%7.2f", ramm) +
                             QString(18, QLatin1Char(' ')) +
                             QString::asprintf("%7.2f", 150 + 160 + 170 + (ramm - 15) * 36));
    }
}

// Prices are taken as they are typed: zero, negative, and with a decimal
// comma; no message, and the costs follow them.
TEST_F(StatistikPruefung, PricesAreTakenAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {20.0f}));
    anzbohrprofile = 1;
    anzrammsondierungen = 0;
    struct Fall {
        const char* was;
        std::array<const char*, 4> preise;
        std::array<double, 4> werte;
    };
    const Fall faelle[] = {
        {"zero and negative", {"0", "-10", "12.5", "0.01"}, {0, -10, 12.5, 0.01}},
        {"decimal comma", {"40,5", "50", "60", "70,25"}, {40.5, 50, 60, 70.25}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Protokoll p;
        eingabe(nullptr, QStringLiteral("&OK"), [f](Dialog& d, const Eingabefelder& e) {
            for (int i = 0; i < 4; ++i)
                d.typeText(e.bpreis[size_t(i)], QString::fromLatin1(f.preise[size_t(i)]));
        });
        antworten(&p, QStringLiteral("&OK"));
        antworten(&p, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        ASSERT_EQ(p.size(), 2u) << "no message, the result, the input dialog: " << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Statistik: 1 Bohrprofil")) << p[0].alles();
        EXPECT_EQ((std::array<double, 4>{bohrpreis1, bohrpreis2, bohrpreis3, bohrpreis4}), f.werte);
        double kosten = 0;
        for (double w : f.werte)
            kosten += 5 * w;
        EXPECT_TRUE(p[0].enthaelt(QString::asprintf("%.2f", kosten))) << kosten << " in " << p[0].alles();
    }
}

// The values typed into "Statistik" are settings: saved with the settings
// file (509) and back from it (510) after they were changed.
TEST_F(StatistikPruefung, ValuesGoThroughTheSettingsFile)
{
    eingabe(nullptr, QStringLiteral("&OK"), [](Dialog& d, const Eingabefelder& e) {
        const char* bg[] = {"2.5", "8", "21"};
        const char* bp[] = {"41.25", "51", "61", "71.75"};
        const char* rg[] = {"3", "6", "9"};
        const char* rp[] = {"31", "33.5", "35", "37"};
        for (int i = 0; i < 3; ++i) {
            d.typeText(e.bgrenze[size_t(i)], QString::fromLatin1(bg[i]));
            d.typeText(e.rgrenze[size_t(i)], QString::fromLatin1(rg[i]));
        }
        for (int i = 0; i < 4; ++i) {
            d.typeText(e.bpreis[size_t(i)], QString::fromLatin1(bp[i]));
            d.typeText(e.rpreis[size_t(i)], QString::fromLatin1(rp[i]));
        }
        d.click(e.rvoll);
    });
    eingabe(nullptr, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();

    const QString datei = QDir(ordner).filePath(QStringLiteral("statistik.alg"));
    antwort::dateiwaehlen(datei);
    befehlausfuehren(509);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_TRUE(QFileInfo::exists(datei));

    bohrgrenze1 = rammgrenze1 = 5;
    bohrgrenze2 = rammgrenze2 = 10;
    bohrgrenze3 = rammgrenze3 = 15;
    bohrpreis1 = 40, bohrpreis2 = 50, bohrpreis3 = 60, bohrpreis4 = 70;
    rammpreis1 = 30, rammpreis2 = 32, rammpreis3 = 34, rammpreis4 = 36;
    bohrvollemeter = rammvollemeter = NEIN;

    antwort::dateiwaehlen(datei);
    befehlausfuehren(510);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();

    Eingabe gesehen;
    eingabe(&gesehen, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    EXPECT_EQ(gesehen.bgrenzen, (std::vector<double>{2.5, 8, 21}));
    EXPECT_EQ(gesehen.bpreise, (std::vector<double>{41.25, 51, 61, 71.75}));
    EXPECT_EQ(gesehen.rgrenzen, (std::vector<double>{3, 6, 9}));
    EXPECT_EQ(gesehen.rpreise, (std::vector<double>{31, 33.5, 35, 37}));
    EXPECT_FALSE(gesehen.bvoll);
    EXPECT_TRUE(gesehen.rvoll);
}

// Each column is priced with its own limits, prices and full-metre switch:
// boreholes in full metres below 4, 8, 12; probings as measured below 3, 6, 9.
TEST_F(StatistikPruefung, EachColumnUsesItsOwnLimitsPricesAndSwitch)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    anzrammsondierungen = 1;
    bohrgrenze1 = 4, bohrgrenze2 = 8, bohrgrenze3 = 12;
    rammgrenze1 = 3, rammgrenze2 = 6, rammgrenze3 = 9;
    bohrvollemeter = JA;
    rammvollemeter = NEIN;
    Ergebnis bohr, ramm;
    eingabe(nullptr, QStringLiteral("&OK"));
    ergebnis(&bohr, QStringLiteral("&OK"));
    ergebnis(&ramm, QStringLiteral("&OK"));
    eingabe(nullptr, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    // Boreholes: 12.3 counts as 13: 4, 4, 4, 1.
    EXPECT_EQ(bohr.zeilen, (QStringList{
                               QStringLiteral("1 Bohrprofil (volle Meter abgerechnet)"),
                               QStringLiteral("von - bis | lfd. m | Preis / m | Kosten"),
                               QStringLiteral("0.00 - 4.00 m | 4.00 | 40.00 | 160.00"),
                               QStringLiteral("4.00 - 8.00 m | 4.00 | 50.00 | 200.00"),
                               QStringLiteral("8.00 - 12.00 m | 4.00 | 60.00 | 240.00"),
                               QStringLiteral("> 12.00 m | 1.00 | 70.00 | 70.00"),
                               QStringLiteral("Summe | 13.00 | 670.00"),
                           }))
        << s(bohr.zeilen.join("\n"));
    // Probings: 9.5 as measured: 3, 3, 3, 0.5.
    EXPECT_EQ(ramm.zeilen, (QStringList{
                               QStringLiteral("1 Rammsondierung"),
                               QStringLiteral("von - bis | lfd. m | Preis / m | Kosten"),
                               QStringLiteral("0.00 - 3.00 m | 3.00 | 30.00 | 90.00"),
                               QStringLiteral("3.00 - 6.00 m | 3.00 | 32.00 | 96.00"),
                               QStringLiteral("6.00 - 9.00 m | 3.00 | 34.00 | 102.00"),
                               QStringLiteral("> 9.00 m | 0.50 | 36.00 | 18.00"),
                               QStringLiteral("Summe | 9.50 | 306.00"),
                           }))
        << s(ramm.zeilen.join("\n"));
}

// The depth of a probing: a reading of 0 blows is a reading; the first step
// without one ends it. The depth of a profile is the base of its last layer.
TEST_F(StatistikPruefung, DepthsOfProbingsAndProfiles)
{
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 40));
    for (int k = 1; k <= 20; ++k)
        rammsondierungen[1]->sztab[k] = 0; // no blows in the soft top 2 m
    ASSERT_NO_FATAL_FAILURE(sondierung(2, 12));
    rammsondierungen[2]->sztab[13] = -1;
    rammsondierungen[2]->sztab[14] = 5; // readings again below a gap: not counted
    anzrammsondierungen = 2;
    // The last layer is 6 deep, although one above it was noted deeper.
    ASSERT_NO_FATAL_FAILURE(profil(1, {2.0f, 9.0f, 6.0f}));
    anzbohrprofile = 1;
    Ergebnis bohr, ramm;
    eingabe(nullptr, QStringLiteral("&OK"));
    ergebnis(&bohr, QStringLiteral("&OK"));
    ergebnis(&ramm, QStringLiteral("&OK"));
    eingabe(nullptr, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    EXPECT_TRUE(ramm.zeilen.contains(QStringLiteral("Summe | 5.20 | 156.00"))) << s(ramm.zeilen.join("\n"));
    EXPECT_TRUE(bohr.zeilen.contains(QStringLiteral("Summe | 6.00 | 250.00"))) << s(bohr.zeilen.join("\n"));
}

// In full metres a probing of whole metres is charged as it is, whatever its
// depth, from 1 to 50 m in steps of one metre.
TEST_F(StatistikPruefung, WholeMetresOfProbingsAreNotRoundedUp)
{
    rammvollemeter = JA;
    rammgrenze1 = 1000, rammgrenze2 = 2000, rammgrenze3 = 3000;
    rammpreis1 = 1;
    anzbohrprofile = 0;
    for (int m = 1; m <= 50; ++m) {
        SCOPED_TRACE(std::to_string(m) + " m");
        ASSERT_NO_FATAL_FAILURE(sondierung(1, 10 * m));
        anzrammsondierungen = 1;
        Ergebnis ramm;
        eingabe(nullptr, QStringLiteral("&OK"));
        ergebnis(&ramm, QStringLiteral("&OK"));
        eingabe(nullptr, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_TRUE(ramm.zeilen.contains(QString::asprintf("Summe | %d.00 | %d.00", m, m)))
            << s(ramm.zeilen.join("\n"));
    }
}

// A printout to a file that cannot be written is not passed over in
// silence: the user is told, nothing is left at that place, and the command
// goes on with the next result.
TEST_F(StatistikPruefung, PrintoutToAFileThatCannotBeWrittenIsReported)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    anzrammsondierungen = 1;
    const QString datei = QDir(ordner).filePath(QStringLiteral("fehlt/preise.erg"));
    eingabe(nullptr, QStringLiteral("&OK"));
    ergebnis(nullptr, QStringLiteral("&drucken"));
    druckdialog(QStringLiteral("&Datei"));
    antwort::dateiwaehlen(datei);
    // Then whatever comes: boxes are answered with their last button, the
    // "Drucken" dialog (should it come back) with "&Abbruch", a result with
    // "&OK" and the input dialog with "&Abbruch".
    Protokoll p;
    bool ende = false;
    for (int i = 0; i < 8; ++i)
        platform::queueResponder([&p, &ende](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                p.push_back(g);
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            auto& d = *static_cast<Dialog*>(r.object);
            g.titel = d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p.push_back(g);
            int knopf = 0;
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if (t != DialogControlType::PushButton && t != DialogControlType::DefaultButton)
                    continue;
                const QString k = lesbar(d.text(id));
                if ((d.title() == QStringLiteral("Statistik") || d.title() == QStringLiteral("Drucken")) &&
                    k == QStringLiteral("Abbruch"))
                    knopf = id;
                else if (d.title().startsWith(QStringLiteral("Statistik: ")) && k == QStringLiteral("OK"))
                    knopf = id;
                else if (!d.title().startsWith(QStringLiteral("Statistik")) && d.title() != QStringLiteral("Drucken"))
                    knopf = id; // a box of the program: its last button
            }
            if (d.title() == QStringLiteral("Statistik"))
                ende = true;
            if (knopf)
                d.click(knopf);
            else
                d.pressEscape();
            return 0;
        });
    befehlausfuehren(315);
    platform::clearResponders();
    EXPECT_TRUE(ende) << "the command comes back to its input dialog: " << verlauf(p);
    EXPECT_FALSE(QFileInfo::exists(datei));
    bool gemeldet = false, ramm = false;
    for (const Gezeigt& g : p) {
        // Any box of the program between them tells the user.
        gemeldet = gemeldet || (!g.titel.startsWith(QStringLiteral("Statistik")) && g.titel != QStringLiteral("Drucken"));
        ramm = ramm || g.titel == QStringLiteral("Statistik: 1 Rammsondierung");
    }
    EXPECT_TRUE(gemeldet) << "no word of the file that could not be written: " << verlauf(p);
    EXPECT_TRUE(ramm) << "the probing result follows: " << verlauf(p);
}

/// The program started on an English system.
class StatistikPruefungEnglisch : public StatistikPruefung
{
  protected:
    void SetUp() override
    {
        platform::setSystemLanguageIdForTests(1033);
        StatistikPruefung::SetUp();
    }
    void TearDown() override
    {
        StatistikPruefung::TearDown();
        platform::setSystemLanguageIdForTests(1031);
    }
};

// In English the dialogs, the correction message and the printout come
// without a German word.
TEST_F(StatistikPruefungEnglisch, DialogsMessageAndPrintoutAreEnglish)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    ASSERT_NO_FATAL_FAILURE(sondierung(2, 20));
    anzrammsondierungen = 2;
    bohrvollemeter = JA;
    Protokoll p;
    // The first input with a bad limit: the message, the dialog again.
    antworten(&p, QStringLiteral("&OK"), [](Dialog& d) {
        const Eingabefelder e = felder(d);
        if (e.gefunden)
            d.typeText(e.bgrenze[0], QStringLiteral("0"));
    });
    antworten(&p, QString());
    antworten(&p, QStringLiteral("&OK"));
    QString bohrtext, rammtext;
    Ergebnis bohr, ramm;
    ergebnis(&bohr, QStringLiteral("&print"));
    druckdialog(QStringLiteral("&Window"), QStringLiteral("Print"));
    ergebnisfenster(&bohrtext);
    ergebnis(&ramm, QStringLiteral("&print"));
    druckdialog(QStringLiteral("&Window"), QStringLiteral("Print"));
    ergebnisfenster(&rammtext);
    antworten(&p, QStringLiteral("&Cancel"));
    befehlausfuehren(315);

    const QStringList deutsch = {QStringLiteral("Statistik"), QStringLiteral("Bohrprofil"),
                                 QStringLiteral("Rammsondierung"), QStringLiteral("Summe"),
                                 QStringLiteral("Kosten"),     QStringLiteral("Preis"),
                                 QStringLiteral("von - bis"),  QStringLiteral("lfd."),
                                 QStringLiteral("volle Meter"), QStringLiteral("Fehler"),
                                 QStringLiteral("korrigiert"), QStringLiteral("Tiefe")};
    const auto ohnedeutsch = [&deutsch](const QString& was, const QString& text) {
        for (const QString& w : deutsch)
            EXPECT_FALSE(text.contains(w)) << s(w) << " in the " << s(was) << ":\n" << s(text);
    };
    ASSERT_GE(p.size(), 3u) << verlauf(p);
    for (size_t i = 0; i < p.size(); ++i)
        ohnedeutsch(QStringLiteral("dialog or box ") + QString::number(i),
                    p[i].titel + QLatin1Char('\n') + p[i].text + QLatin1Char('\n') + p[i].texte.join(QLatin1Char('\n')));
    ohnedeutsch(QStringLiteral("borehole result"), bohr.titel + QLatin1Char('\n') + bohr.zeilen.join(QLatin1Char('\n')));
    ohnedeutsch(QStringLiteral("probing result"), ramm.titel + QLatin1Char('\n') + ramm.zeilen.join(QLatin1Char('\n')));
    ohnedeutsch(QStringLiteral("borehole printout"), bohrtext);
    ohnedeutsch(QStringLiteral("probing printout"), rammtext);
    EXPECT_TRUE(bohr.titel.startsWith(QStringLiteral("Statistics: 1 "))) << s(bohr.titel);
    EXPECT_TRUE(ramm.titel.startsWith(QStringLiteral("Statistics: 2 "))) << s(ramm.titel);
    // The numbers are those of the German program: 13 full metres below the
    // corrected limits 1, 10, 15.
    EXPECT_TRUE(bohrtext.contains(QStringLiteral("  13.00") + QString(18, QLatin1Char(' ')) + QStringLiteral(" 670.00")))
        << s(bohrtext);
}

// --- "Blatt" and "Schriftgrößen" ------------------------------------------------------

/// The edits of a dialog from top to bottom.
std::vector<int> editsvonoben(Dialog& d)
{
    std::vector<std::pair<std::pair<int, int>, int>> e;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            e.push_back({{d.rect(id).y, d.rect(id).x}, id});
    std::sort(e.begin(), e.end());
    std::vector<int> ids;
    for (auto& [pos, id] : e)
        ids.push_back(id);
    return ids;
}

/// Answers the next dialog titled `titel` with `tun`.
void imDialog(const QString& titel, std::function<void(Dialog&)> tun)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        EXPECT_EQ(d.title(), titel);
        tun(d);
        return 0;
    });
}

class StatistikPruefungBlatt : public StatistikPruefung
{
  protected:
    void SetUp() override
    {
        StatistikPruefung::SetUp();
        schnappschussdiensteeintragen();
        blattrandlinks = 20;
        blattrandrechts = 10;
        unterebildrand = -12;
        rechterrand = 30;
        rechterrandformat = 0;
        massstabx = 100;
        massstaby = 100;
        datengesichert = true;
    }
    void TearDown() override
    {
        StatistikPruefung::TearDown();
        schnappschussdienste = {};
    }
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }
};

// Cancel and Escape leave every value as it was, whatever was typed or
// ticked, take no undo step and leave the document unchanged.
TEST_F(StatistikPruefungBlatt, CancelAndEscapeChangeNothing)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        const int schritte = undoschritte();
        imDialog(QStringLiteral("Blatt"), [escape](Dialog& d) {
            const std::vector<int> e = editsvonoben(d);
            ASSERT_EQ(e.size(), 4u);
            d.typeText(e[0], QStringLiteral("-99"));
            d.click(antwort::steuerung(d, QStringLiteral("A0-Breite")));
            d.typeText(e[2], QStringLiteral("0.5"));
            d.typeText(e[3], QStringLiteral("7"));
            if (escape)
                d.pressEscape();
            else
                d.click(knopfmit(d, QStringLiteral("&Abbruch")));
        });
        befehlausfuehren(2001);
        EXPECT_EQ(unterebildrand, -12);
        EXPECT_EQ(rechterrand, 30);
        EXPECT_EQ(rechterrandformat, 0);
        EXPECT_EQ(massstabx, 100);
        EXPECT_EQ(massstaby, 100);
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(undoschritte(), schritte);
    }
}

// A confirmed "Blatt" is one undo step: undo gives back every value.
TEST_F(StatistikPruefungBlatt, ConfirmedSheetIsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {3.0f}));
    anzbohrprofile = 1;
    imDialog(QStringLiteral("Blatt"), [](Dialog& d) {
        const std::vector<int> e = editsvonoben(d);
        ASSERT_EQ(e.size(), 4u);
        EXPECT_EQ(d.text(e[0]).trimmed(), QStringLiteral("-12.00"));
        EXPECT_EQ(d.text(e[1]).trimmed(), QStringLiteral("30.00"));
        EXPECT_TRUE(d.isEnabled(e[1]));
        d.typeText(e[0], QStringLiteral("-20"));
        d.click(antwort::steuerung(d, QStringLiteral("A4-Breite")));
        d.typeText(e[3], QStringLiteral("250"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(2001);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(unterebildrand, -20);
    EXPECT_NEAR(rechterrand, 18.0, 1e-9);
    EXPECT_EQ(rechterrandformat, 1);
    EXPECT_EQ(massstaby, 250);

    befehlausfuehren(201);
    EXPECT_EQ(unterebildrand, -12);
    EXPECT_EQ(rechterrand, 30);
    EXPECT_EQ(massstaby, 100);
}

// Faults of "Blatt": a right edge that is not above 0, typed or from side
// margins wider than the paper, becomes 1 with its message; scales below 1
// become 1 with one message for both, a good scale stays.
TEST_F(StatistikPruefungBlatt, RightEdgeAndScaleFaults)
{
    struct Fall {
        const char* was;
        const char* papier; // box to tick
        const char* rechts; // typed right edge, when "selbstdefiniert"
        const char* mx;
        const char* my;
        double randlinks, randrechts;
        double rechterwartet, mxerwartet, myerwartet;
        int format;
        std::vector<const char*> meldungen;
    };
    const Fall faelle[] = {
        {"negative typed edge", "selbstdefiniert [m]:", "-5", "100", "100", 20, 10, 1, 100, 100, 0,
         {"rechter Rand <= 0 !!"}},
        {"margins wider than A4", "A4-Breite", nullptr, "100", "100", 150, 100, 1, 100, 100, 1,
         {"rechter Rand <= 0 !!"}},
        {"one scale below 1", "selbstdefiniert [m]:", "30", "0.5", "200", 20, 10, 30, 1, 200, 0, {"Maßstäbe < 1.0 !!"}},
        {"scales of exactly 1 are good", "selbstdefiniert [m]:", "30", "1", "1", 20, 10, 30, 1, 1, 0, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        blattrandlinks = f.randlinks;
        blattrandrechts = f.randrechts;
        rechterrand = 30;
        rechterrandformat = 0;
        massstabx = massstaby = 100;
        imDialog(QStringLiteral("Blatt"), [f](Dialog& d) {
            const std::vector<int> e = editsvonoben(d);
            ASSERT_EQ(e.size(), 4u);
            const int box = antwort::steuerung(d, QString::fromUtf8(f.papier));
            if (!d.isChecked(box))
                d.click(box);
            if (f.rechts)
                d.typeText(e[1], QString::fromLatin1(f.rechts));
            d.typeText(e[2], QString::fromLatin1(f.mx));
            d.typeText(e[3], QString::fromLatin1(f.my));
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
        Protokoll p;
        for (size_t i = 0; i < f.meldungen.size(); ++i)
            antworten(&p, QString());
        befehlausfuehren(2001);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        ASSERT_EQ(p.size(), f.meldungen.size()) << verlauf(p);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].titel, QStringLiteral("Fehler")) << p[i].alles();
            EXPECT_EQ(lesbar(p[i].text), QString::fromUtf8(f.meldungen[i])) << p[i].alles();
        }
        EXPECT_EQ(rechterrand, f.rechterwartet);
        EXPECT_GT(rechterrand, 0);
        EXPECT_EQ(massstabx, f.mxerwartet);
        EXPECT_EQ(massstaby, f.myerwartet);
        EXPECT_EQ(rechterrandformat, f.format);
    }
}

// The dialog opens with the paper box of the stored choice ticked and the
// typed edge off; ticking "selbstdefiniert" turns it on again.
TEST_F(StatistikPruefungBlatt, StoredPaperChoiceIsShown)
{
    rechterrandformat = 3;
    imDialog(QStringLiteral("Blatt"), [](Dialog& d) {
        const std::vector<int> e = editsvonoben(d);
        ASSERT_EQ(e.size(), 4u);
        const char* boxen[] = {"selbstdefiniert [m]:", "A4-Breite", "A3-Breite", "A2-Breite", "A1-Breite", "A0-Breite"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(d.isChecked(antwort::steuerung(d, QString::fromUtf8(boxen[i]))), i == 3) << boxen[i];
        EXPECT_FALSE(d.isEnabled(e[1]));
        d.click(antwort::steuerung(d, QStringLiteral("selbstdefiniert [m]:")));
        EXPECT_TRUE(d.isEnabled(e[1]));
        EXPECT_FALSE(d.isChecked(antwort::steuerung(d, QStringLiteral("A2-Breite"))));
        d.typeText(e[1], QStringLiteral("44.5"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(2001);
    EXPECT_EQ(rechterrandformat, 0);
    EXPECT_EQ(rechterrand, 44.5);
}

class StatistikPruefungSchrift : public StatistikPruefungBlatt
{
  protected:
    void SetUp() override
    {
        StatistikPruefungBlatt::SetUp();
        schriftgroessebezeichnung = 60;
        schriftgroessehoehen = 30;
        schriftgroessetexta1 = 30;
        schriftgroessetexta2 = 20;
        schriftgroesseverfuellung = 25;
        schriftgroessetiefen = 20;
        schriftgroessetextelinks = 20;
        schriftgroessehomogenbereiche = 25;
        artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
    }
    static std::array<double, 8> groessen()
    {
        return {schriftgroessebezeichnung, schriftgroessehoehen,     schriftgroessetexta1,
                schriftgroessetexta2,      schriftgroesseverfuellung, schriftgroessetiefen,
                schriftgroessetextelinks,  schriftgroessehomogenbereiche};
    }
    /// "Schriftgrößen" with the sizes typed in (nullptr: left as shown), then OK.
    static void groessentippen(std::array<const char*, 8> werte)
    {
        imDialog(QStringLiteral("Schriftgrößen"), [werte](Dialog& d) {
            const std::vector<int> e = editsvonoben(d);
            ASSERT_EQ(e.size(), 8u);
            for (size_t i = 0; i < 8; ++i)
                if (werte[i])
                    d.typeText(e[i], QString::fromLatin1(werte[i]));
            d.click(knopfmit(d, QStringLiteral("&OK")));
        });
    }
};

// Text A2 is never larger than Text A1: a larger one is brought down to it
// with the one message of the dialog, also when A1 itself was pulled into
// its range.
TEST_F(StatistikPruefungSchrift, TextA2IsNeverAboveTextA1)
{
    struct Fall {
        const char* was;
        const char* a1;
        const char* a2;
        double a1danach, a2danach;
    };
    const Fall faelle[] = {
        {"A2 above A1", "2.0", "3.0", 20, 20},
        {"A1 pulled up to 0, A2 in range", "-1", "2", 0, 0},
        {"A1 pulled down to 6, A2 above it too", "8", "7", 60, 60},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        groessentippen({nullptr, nullptr, f.a1, f.a2, nullptr, nullptr, nullptr, nullptr});
        QStringList meldungen;
        antwort::meldung(meldungen, 1);
        befehlausfuehren(504);
        EXPECT_EQ(platform::pendingResponders(), 0) << "no message was shown";
        platform::clearResponders();
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(lesbar(meldungen[0]), QStringLiteral("Eingabewert(e) korrigiert !!"));
        EXPECT_EQ(schriftgroessetexta1, f.a1danach);
        EXPECT_EQ(schriftgroessetexta2, f.a2danach);
    }
}

// Cancel and Escape change no size and take no undo step; OK takes one,
// even without a change, and the document counts as changed; undo gives the
// sizes back.
TEST_F(StatistikPruefungSchrift, CancelEscapeAndUndo)
{
    const auto vorher = groessen();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        const int schritte = undoschritte();
        imDialog(QStringLiteral("Schriftgrößen"), [escape](Dialog& d) {
            const std::vector<int> e = editsvonoben(d);
            ASSERT_EQ(e.size(), 8u);
            for (int id : e)
                d.typeText(id, QStringLiteral("2.5"));
            if (escape)
                d.pressEscape();
            else
                d.click(knopfmit(d, QStringLiteral("&Abbruch")));
        });
        befehlausfuehren(504);
        EXPECT_EQ(groessen(), vorher);
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(undoschritte(), schritte);
    }

    // The sizes as shown: the stored tenths of a mm in mm, one decimal.
    QStringList gezeigt;
    imDialog(QStringLiteral("Schriftgrößen"), [&gezeigt](Dialog& d) {
        for (int id : editsvonoben(d))
            gezeigt << d.text(id).trimmed();
        d.click(knopfmit(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(504);
    EXPECT_EQ(gezeigt, (QStringList{"6.0", "3.0", "3.0", "2.0", "2.5", "2.0", "2.0", "2.5"}));
    EXPECT_EQ(groessen(), vorher);
    EXPECT_FALSE(datengesichert);

    datengesichert = true;
    groessentippen({"4", "5", "2.3", "1.5", "6", "3", "4", "1.5"});
    befehlausfuehren(504);
    EXPECT_EQ(groessen(), (std::array<double, 8>{40, 50, 23, 15, 60, 30, 40, 15}));
    befehlausfuehren(201);
    EXPECT_EQ(groessen(), vorher);
}

// The label placements follow the caption and height sizes so that their
// distances in mm stay; a change of any other size leaves the texts as they
// are; fields that are not numbers become zeros.
TEST_F(StatistikPruefungSchrift, LabelPlacementsKeepTheirDistances)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {1.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {1.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(3, {1.0f}));
    anzbohrprofile = 3;
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    bohrprofile[2]->artbezeichnunghoehe = QStringLiteral("x #abc#2.0#");
    bohrprofile[3]->artbezeichnunghoehe = QStringLiteral("7 #0.5#");

    // Only the depth labels: nothing is rewritten, not even the number form.
    groessentippen({nullptr, nullptr, nullptr, nullptr, nullptr, "2.5", nullptr, nullptr});
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessetiefen, 25);
    EXPECT_EQ(s(artbezeichnunghoehestandard), "1 #3.0#2.0#");
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #3.0#2.0#");
    EXPECT_EQ(s(bohrprofile[2]->artbezeichnunghoehe), "x #abc#2.0#");

    // Captions 6.0 -> 3.0 mm: the caption distances double.
    groessentippen({"3.0", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    befehlausfuehren(504);
    EXPECT_EQ(s(artbezeichnunghoehestandard), "1 #6.000#2.000#");
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #6.000#2.000#");
    EXPECT_EQ(s(bohrprofile[2]->artbezeichnunghoehe), "0 #0.000#2.000#");
    EXPECT_EQ(s(bohrprofile[3]->artbezeichnunghoehe), "7 #1.000#0.000#");

    // Heights 3.0 -> 4.0 mm: the height distances become 3/4.
    groessentippen({nullptr, "4", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    befehlausfuehren(504);
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #6.000#1.500#");
    EXPECT_EQ(s(artbezeichnunghoehestandard), "1 #6.000#1.500#");
}

} // namespace
