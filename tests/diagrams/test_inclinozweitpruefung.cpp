// A second look at the inclinometer editor and its values dialog as the
// user meets them through command 312 and a click into a diagram: the
// measurement chooser's marks, the pages of 60 rows, the count button at its edges, the clipboard and value
// file imports at their limits and when cancelled, the axis fitting, the
// dialog's delete button, what a close with only a new name changes, and
// the editor's undo steps, new and duplicated diagrams and the link of the
// last measurements, each through save and load where it matters.

#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "platform/clipboard.h"
#include "platform/templatedialog.h"
#include "platform/window.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;
using platform::PixelRect;

/// `anzahl` values in measurement k: A = i / 4, B = -i / 8 (exact in binary).
void werte(twerte_inclino& r, int k, int anzahl)
{
    r.anzwerteab[k] = anzahl;
    for (int i = 1; i <= anzahl; ++i) {
        r.mwaa[k][size_t(i)] = float(i) / 4.0f;
        r.mwbb[k][size_t(i)] = -float(i) / 8.0f;
    }
}

/// The row numbers the values dialog shows, in the order of its controls.
std::vector<int> zeilennummern(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    std::vector<int> v;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && zahl.match(d.text(id)).hasMatch())
            v.push_back(d.text(id).trimmed().toInt());
    return v;
}

/// The id of the row label i of the values dialog (0 when not shown).
int zeilenmarke(TemplateDialog& d, int i)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text && d.text(id).trimmed() == QString::number(i))
            return id;
    return 0;
}

/// The A (spalte 1) or B (spalte 2) edit of row i of the values dialog.
int wertedit(TemplateDialog& d, int i, int spalte)
{
    const std::vector<int> ids = d.ids();
    const int marke = zeilenmarke(d, i);
    for (size_t k = 0; k < ids.size(); ++k) {
        if (ids[k] != marke)
            continue;
        int n = spalte;
        for (size_t j = k + 1; j < ids.size(); ++j)
            if (d.type(ids[j]) == DialogControlType::Edit && --n == 0)
                return ids[j];
    }
    ADD_FAILURE() << "no row " << i << " in " << s(d.title());
    return 0;
}

/// The push buttons' captions of a dialog, blanks at the ends aside.
QStringList knopftexte(TemplateDialog& d)
{
    QStringList v;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
            v << d.text(id);
    return v;
}

/// The texts of a dialog that are not buttons, trimmed.
QStringList texte(TemplateDialog& d)
{
    QStringList v;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text)
            v << d.text(id).trimmed();
    return v;
}

/// Clipboard rows of seven numbers: depth, 0, 0, A, 0, B, 0.
QString reihen(const std::vector<std::array<double, 3>>& z, const QString& kopf = QString())
{
    QString t = kopf;
    for (const auto& [tiefe, a, b] : z)
        t += QStringLiteral("%1\t0\t0\t%2\t0\t%3\t0\r\n").arg(tiefe).arg(a).arg(b);
    return t;
}

class InclinoZweit : public InclinoFall
{
  protected:
    /// A click into the body of diagram `nr`: the chooser, measurement k,
    /// `imdialog` plans the values dialog until it ends; then "&OK" in the
    /// chooser. (The editor's "Messwerte ändern " marks the document unsaved
    /// by itself, so what the values dialog changes is seen this way.)
    void messung(int k, const std::function<void(Nutzer&)>& imdialog, int nr = 1)
    {
        Nutzer n(p);
        n.knopf(QStringLiteral("Messung %1").arg(k, 2));
        imdialog(n);
        n.knopf(QStringLiteral("&OK"));
        n.los([nr] { inclino->messwerteeingabe(nr); });
    }
    void rueckgaengig() { befehl(201, [](Nutzer&) {}); }
    void gesichert()
    {
        speichernunter(pfad(QStringLiteral("gesichert.kzq")));
        ASSERT_TRUE(datengesichert);
    }
    /// Saves the document, clears it and loads it again.
    void speichernundladen()
    {
        const QString datei = pfad(QStringLiteral("hin und her.kzq"));
        speichernunter(datei);
        inclino->messwerteloeschen();
        laden(datei);
        ASSERT_TRUE(datengesichert) << verlauf(p);
    }
};

class InclinoZweitWahl : public InclinoZweit {};
class InclinoZweitSeiten : public InclinoZweit {};
class InclinoZweitAnzahl : public InclinoZweit {};
class InclinoZweitKlemmbrett : public InclinoZweit {};
class InclinoZweitDatei : public InclinoZweit {};
class InclinoZweitWerte : public InclinoZweit {};
class InclinoZweitEditor : public InclinoZweit {};

} // namespace

// ---------------------------------------------------------------------------
// The measurement chooser

// One button per measurement, "Messung", its number in two places and "*"
// for a measurement that holds values; below them the mark's meaning and
// how many measurements hold values. Without any values those two lines
// are not there. "&OK" ends the chooser like cancel: no values dialog.
TEST_F(InclinoZweitWahl, MarksMeasurementsWithValues)
{
    neueinclinos(1);
    QStringList leer, knoepfe, zeilen;
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) { leer = texte(d); });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_FALSE(leer.join('/').contains(QStringLiteral("vorhanden"))) << s(leer.join('/'));

    werte(inclino->rec(1), 1, 3);
    werte(inclino->rec(1), 12, 1);
    werte(inclino->rec(1), 30, 500);
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("Messwerte ändern"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Messung auswählen"));
            knoepfe = knopftexte(d);
            zeilen = texte(d);
        });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    for (int k = 1; k <= 30; ++k) {
        const bool mit = k == 1 || k == 12 || k == 30;
        const QString erwartet = QStringLiteral("Messung %1%2").arg(k, 2).arg(mit ? QStringLiteral("*") : QString());
        EXPECT_EQ(knoepfe.count(erwartet) + knoepfe.count(erwartet + QStringLiteral(" ")), 1)
            << s(erwartet) << " in " << s(knoepfe.join('/'));
    }
    EXPECT_TRUE(zeilen.contains(QStringLiteral("* ==> Messung vorhanden"))) << s(zeilen.join('/'));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("3 Messungen vorhanden"))) << s(zeilen.join('/'));
    // The chooser was only looked at: nothing changed.
    EXPECT_EQ(inclino->rec(1).anzwerteab[12], 1);

    // Back in the chooser after a measurement was emptied, its mark is gone.
    QStringList danach;
    Nutzer n(p);
    n.knopf(QStringLiteral("Messung 12"));
    n.knopf(QStringLiteral("&löschen"));
    n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        danach = knopftexte(d);
        zeilen = texte(d);
    });
    n.los([] { inclino->messwerteeingabe(1); });
    EXPECT_EQ(danach.count(QStringLiteral("Messung 12*")), 0) << s(danach.join('/'));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("2 Messungen vorhanden"))) << s(zeilen.join('/'));
}

// ---------------------------------------------------------------------------
// Pages of the values dialog

// A page holds at most 60 rows, 1..30 in a first column and the rest beside
// them; the last page is filled back to 60 rows; "&vor" on the last page
// and "&zurück" on the first stay where they are; a measurement of 30
// values shows one column; one without values shows no rows and its count
// button reads "0 Messwerte ändern".
TEST_F(InclinoZweitSeiten, RowsOfEachPage)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 100);
    werte(r, 2, 30);
    r.deltatiefe = 0.25;
    std::vector<std::vector<int>> seiten;
    auto merken = [&seiten](TemplateDialog& d) { seiten.push_back(zeilennummern(d)); };
    auto von = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i)
            v.push_back(i);
        return v;
    };
    QString tiefe60, knopf0;
    bool spalten = false;
    gesichert();
    const auto vorher = std::make_unique<twerte_inclino>(r);
    messung(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&zurück"), [&](TemplateDialog& d) {
            merken(d);
            // Row 31 stands beside row 1, row 60 below row 31.
            const PixelRect a = d.rect(zeilenmarke(d, 1)), b = d.rect(zeilenmarke(d, 31)),
                            c = d.rect(zeilenmarke(d, 60));
            spalten = b.x > a.x && b.y == a.y && c.x == b.x && c.y > b.y;
            // The depth of row 60 beside its number.
            const std::vector<int> ids = d.ids();
            for (size_t i = 0; i + 1 < ids.size(); ++i)
                if (ids[i] == zeilenmarke(d, 60))
                    tiefe60 = d.text(ids[i + 1]).trimmed();
        });
        n.knopf(QStringLiteral("&vor"), merken);
        n.knopf(QStringLiteral("&vor"), merken);
        n.knopf(QStringLiteral("&vor"), merken);
        n.knopf(QStringLiteral("&fertig"), merken);
    });
    ASSERT_EQ(seiten.size(), 5u) << verlauf(p);
    EXPECT_EQ(seiten[0], von(1, 60));
    EXPECT_EQ(seiten[1], von(1, 60)) << "\"&zurück\" on the first page stays there";
    EXPECT_EQ(seiten[2], von(41, 100)) << "the last page is filled back to 60 rows";
    EXPECT_EQ(seiten[3], von(41, 100)) << "\"&vor\" on the last page stays there";
    EXPECT_TRUE(spalten) << "rows 31..60 stand in a second column beside rows 1..30";
    EXPECT_EQ(tiefe60, QStringLiteral("14.75"));
    inclinogleich(r, *vorher, "after paging");
    EXPECT_TRUE(datengesichert) << "paging alone changes nothing";

    messung(2, [&](Nutzer& n) { n.knopf(QStringLiteral("&fertig"), merken); });
    EXPECT_EQ(seiten.back(), von(1, 30));

    messung(3, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            merken(d);
            for (const QString& t : knopftexte(d))
                if (t.contains(QStringLiteral("Messwerte ändern")))
                    knopf0 = t.trimmed();
        });
    });
    EXPECT_TRUE(seiten.back().empty());
    EXPECT_EQ(knopf0, QStringLiteral("0 Messwerte ändern"));
}

// ---------------------------------------------------------------------------
// The count button

// From 15 down to 10 rows 1..10 stay and the dialog shows 10 rows; back up
// to 15 the ten values move to the end under five rows of 0. A count of
// 501 is not taken (the number is asked again); cancelling the number
// input changes nothing and leaves the document saved. An empty
// measurement given 5 values holds five zeros and counts as changed.
TEST_F(InclinoZweitAnzahl, DownUpLimitAndCancel)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 15);
    gesichert();
    auto zahl = [](Nutzer& n, const QString& wert) {
        n.knopf(QStringLiteral("&OK"), [wert](TemplateDialog& d) { d.setText(erstesedit(d), wert); });
    };
    std::vector<int> gezeigt;
    messung(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("15 Messwerte ändern"));
        zahl(n, QStringLiteral("10"));
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { gezeigt = zeilennummern(d); });
    });
    ASSERT_EQ(r.anzwerteab[1], 10);
    EXPECT_EQ(gezeigt.size(), 10u);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(r.mwaa[1][size_t(i)], float(i) / 4.0f) << i;
    EXPECT_FALSE(datengesichert);

    messung(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("10 Messwerte ändern"));
        zahl(n, QStringLiteral("15"));
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 15);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], 0.0f) << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], 0.0f) << i;
    }
    for (int i = 6; i <= 15; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], float(i - 5) / 4.0f) << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], -float(i - 5) / 8.0f) << i;
    }

    // 501 is asked again; 500 is then taken.
    int gefragt = 0;
    messung(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("15 Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ++gefragt;
            d.setText(erstesedit(d), QStringLiteral("501"));
        });
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ++gefragt;
            EXPECT_EQ(d.title(), QStringLiteral("Messwerte"));
            d.setText(erstesedit(d), QStringLiteral("500"));
        });
        n.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(gefragt, 2);
    ASSERT_EQ(r.anzwerteab[1], 500);
    EXPECT_EQ(r.mwaa[1][500], 10.0f / 4.0f) << "the last value stays the last";

    gesichert();
    const auto vorher = std::make_unique<twerte_inclino>(r);
    messung(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("500 Messwerte ändern"));
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) { d.setText(erstesedit(d), QStringLiteral("7")); });
        n.knopf(QStringLiteral("&fertig"));
    });
    inclinogleich(r, *vorher, "after the number input was cancelled");
    EXPECT_TRUE(datengesichert);

    messung(2, [&](Nutzer& n) {
        n.knopf(QStringLiteral("0 Messwerte ändern"));
        zahl(n, QStringLiteral("5"));
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[2], 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r.mwaa[2][size_t(i)], 0.0f) << i;
    EXPECT_FALSE(datengesichert);
}

// ---------------------------------------------------------------------------
// Clipboard import

// A single qualifying row under a heading is refused with the error box
// and changes nothing; the question box cancelled changes nothing and the
// document stays saved.
TEST_F(InclinoZweitKlemmbrett, OneRowRefusedQuestionCancelled)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 4);
    gesichert();
    const auto vorher = std::make_unique<twerte_inclino>(r);

    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 1, 2}}, QStringLiteral("t\tx\ty\tA\tz\tB\tw\r\n"))));
    p.clear();
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(meldungen(p), QStringList{QStringLiteral("Fehler: Klemmbrett enthält inkompatible Daten !")});
    inclinogleich(r, *vorher, "after one row");
    EXPECT_TRUE(datengesichert);

    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 1, 2}, {0.5, 3, 4}, {1, 5, 6}})));
    p.clear();
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(2);
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(meldungen(p).size(), 1) << verlauf(p);
    EXPECT_TRUE(meldungen(p)[0].startsWith(QStringLiteral("Bestätigen: 3 Messungen vorhanden."))) << s(meldungen(p)[0]);
    inclinogleich(r, *vorher, "after the question was cancelled");
    EXPECT_TRUE(datengesichert);
}

// What an accepted block does to the diagram: the depth of row 2 is the
// step (rows from 0.5 give 1.0), the last depth widens the drawn depth, and
// the axis is widened only when the values do not fit (table). A block of
// 600 rows brings 500 values.
TEST_F(InclinoZweitKlemmbrett, StepDepthAndAxis)
{
    struct Fall {
        const char* name;
        std::vector<std::array<double, 3>> z;
        int anzahl;
        double deltatiefe, hoehe, min, max, dm;
    };
    const std::vector<Fall> faelle = {
        {"from 0.5", {{0.5, 1, 1}, {1.0, 2, 2}, {1.5, 3, 3}}, 3, 1.0, 10, -5, 5, 2},
        {"within the axis", {{0, -3.2, 2.5}, {0.5, 1, -1}}, 2, 0.5, 10, -5, 5, 2},
        {"positive only", {{0, 7.5, 1}, {2, 3, 0.5}, {14, 0, 2}}, 3, 2, 14, -5, 8, 4},
        {"both signs", {{0, 7.5, -1}, {0.5, 1, 2}}, 2, 0.5, 10, -8, 8, 4},
    };
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        inclino->messwerteloeschensolo(1);
        ASSERT_TRUE(platform::clipboardSetText(reihen(f.z)));
        messung(1, [](Nutzer& n) {
            n.knopf(QStringLiteral("Klemmbrett lesen"));
            n.meldung(1);
            n.knopf(QStringLiteral("&fertig"));
        });
        ASSERT_EQ(r.anzwerteab[1], f.anzahl);
        for (size_t i = 0; i < f.z.size(); ++i) {
            EXPECT_EQ(r.mwaa[1][i + 1], float(f.z[i][1])) << i + 1;
            EXPECT_EQ(r.mwbb[1][i + 1], float(f.z[i][2])) << i + 1;
        }
        EXPECT_EQ(r.deltatiefe, f.deltatiefe);
        EXPECT_EQ(r.g.hoehe, f.hoehe);
        EXPECT_EQ(r.minmesswert, f.min);
        EXPECT_EQ(r.maxmesswert, f.max);
        EXPECT_EQ(r.dmesswert, f.dm);
    }

    std::vector<std::array<double, 3>> viele;
    for (int i = 0; i < 600; ++i)
        viele.push_back({i * 0.5, double(i % 7), -double(i % 5)});
    ASSERT_TRUE(platform::clipboardSetText(reihen(viele)));
    p.clear();
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 500) << verlauf(p);
    EXPECT_EQ(r.mwaa[1][500], float(499 % 7));
    EXPECT_EQ(r.mwbb[1][1], 0.0f);
    EXPECT_GE(gezeigt(p, QStringLiteral("500 Messungen vorhanden.")), 1) << verlauf(p);
}

// The clipboard rows may be split by tabs, runs of blanks or semicolons, and
// may carry more columns after the seventh; a row whose seventh column is
// no number does not count.
TEST_F(InclinoZweitKlemmbrett, DelimitersAndExtraColumns)
{
    neueinclinos(1);
    const twerte_inclino& r = inclino->rec(1);
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Tiefe;x;y;A;z;B;w\r\n"
                                                          "0;0;0;1.5;0;-1;0\r\n"
                                                          "0.5   0  0 2.5 0   -2 0\r\n"
                                                          "1\t0\t0\t-0.75\t0\t0.25\t0\tBemerkung\r\n"
                                                          "1.5\t0\t0\t9\t0\t9\tx\r\n")));
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 3) << verlauf(p);
    EXPECT_EQ(r.mwaa[1][1], 1.5f);
    EXPECT_EQ(r.mwbb[1][1], -1.0f);
    EXPECT_EQ(r.mwaa[1][2], 2.5f);
    EXPECT_EQ(r.mwbb[1][2], -2.0f);
    EXPECT_EQ(r.mwaa[1][3], -0.75f);
    EXPECT_EQ(r.mwbb[1][3], 0.25f);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_GE(gezeigt(p, QStringLiteral("3 Messungen vorhanden.")), 1) << verlauf(p);
}

// Small values on an axis from 0 to 1 widen it to -1 .. 1. The spacing that
// follows from such an axis must stay positive, and the sheet must still
// be drawn.
TEST_F(InclinoZweitKlemmbrett, SmallAxisKeepsAPositiveSpacing)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.minmesswert = 0;
    r.maxmesswert = 1;
    r.dmesswert = 0.5;
    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 0.2, 0.3}, {0.5, 0.4, 0.1}})));
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 2);
    EXPECT_EQ(r.minmesswert, -1);
    EXPECT_EQ(r.maxmesswert, 1);
    ASSERT_GT(r.dmesswert, 0.0);
    hclientfenster->invalidate();
    hclientfenster->paintPending(); // comes back

    // Rows that all stand at depth 0 give a depth step of 0; the sheet is
    // still drawn and the document saves and loads.
    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 1, 2}, {0, 3, 4}, {0, 5, 6}})));
    messung(2, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[2], 3);
    hclientfenster->invalidate();
    hclientfenster->paintPending(); // comes back
    speichernundladen();
    EXPECT_EQ(inclino->rec(1).anzwerteab[2], 3);
    EXPECT_EQ(inclino->rec(1).mwbb[2][3], 6.0f);
}

// ---------------------------------------------------------------------------
// Value file import

// A file line of a single number counts as that number in every field; the
// depths of the lines set the step and widen the drawn depth; a file of
// more than 500 lines never gives more than 500 values; a cancelled file
// dialog and a file that cannot be read change nothing (the latter says
// so) and leave the document saved.
TEST_F(InclinoZweitDatei, SingleNumbersLimitsAndFailures)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    auto einlesen = [&](const QString& datei) {
        messung(1, [&](Nutzer& n) {
            n.knopf(QStringLiteral("ASCII-Datei"));
            n.datei(datei);
            n.knopf(QStringLiteral("&fertig"));
        });
    };

    einlesen(schreiben(QStringLiteral("einzeln.txt"), "1.5\r\n-2\r\n0.75\r\n"));
    ASSERT_EQ(r.anzwerteab[1], 3);
    EXPECT_EQ(r.mwaa[1][1], 1.5f);
    EXPECT_EQ(r.mwbb[1][1], 1.5f);
    EXPECT_EQ(r.mwaa[1][2], -2.0f);
    EXPECT_EQ(r.mwbb[1][2], -2.0f);

    QByteArray lang = "Tiefe\tx\tx\tA\tx\tB\r\n";
    for (int i = 0; i < 40; ++i)
        lang += QByteArray::number(i * 0.5) + "\t0\t0\t" + QByteArray::number(i % 3) + "\t0\t-1\r\n";
    einlesen(schreiben(QStringLiteral("tief.txt"), lang));
    ASSERT_EQ(r.anzwerteab[1], 40);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_EQ(r.g.hoehe, 19.5) << "the last depth widens the drawn depth";

    QByteArray viele;
    for (int i = 0; i < 620; ++i)
        viele += QByteArray::number(i) + "\t0\t0\t" + QByteArray::number(i % 9) + "\t0\t1\r\n";
    p.clear();
    einlesen(schreiben(QStringLiteral("viele.txt"), viele));
    EXPECT_LE(r.anzwerteab[1], 500) << verlauf(p);
    EXPECT_GT(r.anzwerteab[1], 0) << verlauf(p);
    if (r.anzwerteab[1] > 0)
        EXPECT_EQ(r.mwaa[1][1], 0.0f);

    gesichert();
    const auto vorher = std::make_unique<twerte_inclino>(r);
    einlesen(QString()); // the file dialog cancelled
    inclinogleich(r, *vorher, "after the file dialog was cancelled");
    EXPECT_TRUE(datengesichert);

    p.clear();
    einlesen(pfad(QStringLiteral("gibt es nicht.txt")));
    inclinogleich(r, *vorher, "after a file that cannot be read");
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(meldungen(p).size(), 1) << "a file that cannot be read is reported: " << verlauf(p);
}

// ---------------------------------------------------------------------------
// Other buttons of the values dialog

// "&löschen " empties the measurement and ends the dialog at once (the
// chooser follows); the document is unsaved, one undo brings the values
// back, and the empty measurement is empty after save and load too.
TEST_F(InclinoZweitWerte, DeleteEndsTheDialog)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 7);
    werte(r, 2, 3);
    gesichert();
    const auto vorher = std::make_unique<twerte_inclino>(r);
    messung(1, [](Nutzer& n) { n.knopf(QStringLiteral("&löschen")); });
    EXPECT_EQ(r.anzwerteab[1], 0);
    EXPECT_EQ(r.anzwerteab[2], 3);
    EXPECT_FALSE(datengesichert);

    speichernundladen();
    EXPECT_EQ(inclino->rec(1).anzwerteab[1], 0);
    EXPECT_EQ(inclino->rec(1).anzwerteab[2], 3);

    messung(2, [](Nutzer& n) { n.knopf(QStringLiteral("&löschen")); });
    ASSERT_EQ(inclino->rec(1).anzwerteab[2], 0);
    rueckgaengig();
    ASSERT_EQ(inclino->rec(1).anzwerteab[2], 3) << "one undo brings the deleted values back";
    EXPECT_EQ(inclino->rec(1).mwbb[2][3], vorher->mwbb[2][3]);
}

// A close with a new name, letters and display switches but the same values
// takes them all and leaves the document as saved as it was; they come
// back from the saved document. "&Abbruch " right after typing a name keeps
// the old one; Escape after typing values is a cancel too.
TEST_F(InclinoZweitWerte, NameLettersSwitchesAndCancel)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 4, 5);
    gesichert();
    messung(4, [](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Nullmessung Mai"));
            tippen(d, QStringLiteral("Kürzel A:"), QStringLiteral("N"));
            tippen(d, QStringLiteral("Kürzel B:"), QStringLiteral("M"));
            ankreuzen(d, QStringLiteral("Messwert B darstellen"), false);
        });
    });
    EXPECT_EQ(r.messwertbezeichnung[4].trimmed(), QStringLiteral("Nullmessung Mai"));
    EXPECT_EQ(r.bucha[4].trimmed(), QStringLiteral("N"));
    EXPECT_EQ(r.buchb[4].trimmed(), QStringLiteral("M"));
    EXPECT_EQ(r.darsta[4], 5);
    EXPECT_EQ(r.darstb[4], 6);
    EXPECT_EQ(r.anzwerteab[4], 5);
    EXPECT_TRUE(datengesichert) << "a new name alone does not mark the document unsaved";

    // The name edit takes at most 30 characters.
    messung(5, [](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            EXPECT_TRUE(d.typeText(nach(d, QStringLiteral("Bezeichnung:")),
                                   QStringLiteral("123456789012345678901234567890ABCDEFGHIJ")));
        });
    });
    EXPECT_EQ(r.messwertbezeichnung[5].trimmed(), QStringLiteral("123456789012345678901234567890"));

    speichernundladen();
    const twerte_inclino& g = inclino->rec(1);
    EXPECT_EQ(g.messwertbezeichnung[4].trimmed(), QStringLiteral("Nullmessung Mai"));
    EXPECT_EQ(g.bucha[4].trimmed(), QStringLiteral("N"));
    EXPECT_EQ(g.darstb[4], 6);

    const auto vorher = std::make_unique<twerte_inclino>(g);
    messung(4, [](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"),
                [](TemplateDialog& d) { tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("verworfen")); });
    });
    messung(4, [](Nutzer& n) {
        n.knopf(QString(), [](TemplateDialog& d) {
            d.setText(wertedit(d, 2, 1), QStringLiteral("44"));
            d.setText(wertedit(d, 5, 2), QStringLiteral("-44"));
        });
    });
    inclinogleich(inclino->rec(1), *vorher, "after cancel and Escape");
    EXPECT_TRUE(datengesichert);
}

// What is typed on a page is read back before any button acts: a value
// typed on the first page is kept over "&vor"; one typed before the count
// button moves to the end with the others; one typed before an incompatible
// clipboard stays.
TEST_F(InclinoZweitWerte, TypedValuesAreReadBackFirst)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 80);
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) { d.setText(wertedit(d, 1, 1), QStringLiteral("9.5")); });
        n.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(r.mwaa[1][1], 9.5f);

    werte(r, 2, 10);
    messung(2, [](Nutzer& n) {
        n.knopf(QStringLiteral("10 Messwerte ändern"),
                [](TemplateDialog& d) { d.setText(wertedit(d, 1, 2), QStringLiteral("-7.25")); });
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) { d.setText(erstesedit(d), QStringLiteral("12")); });
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[2], 12);
    EXPECT_EQ(r.mwbb[2][3], -7.25f) << "the typed first value is now the third";
    EXPECT_EQ(r.mwbb[2][1], 0.0f);

    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("nichts Brauchbares\r\n")));
    messung(2, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"),
                [](TemplateDialog& d) { d.setText(wertedit(d, 12, 1), QStringLiteral("3.25")); });
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    EXPECT_EQ(r.mwaa[2][12], 3.25f);
    EXPECT_EQ(r.anzwerteab[2], 12);
}

// A word typed where a value belongs is refused with the builder's message
// and the dialog stays open; "&Abbruch " then changes nothing.
TEST_F(InclinoZweitWerte, AWordInAValueEditIsRefused)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 5);
    gesichert();
    const auto vorher = std::make_unique<twerte_inclino>(r);
    p.clear();
    bool offen = false;
    QString sieben;
    messung(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            d.setText(wertedit(d, 2, 1), QStringLiteral("7"));
            d.setText(wertedit(d, 3, 2), QStringLiteral("zwei"));
            d.click(antwort::knopf(d, QStringLiteral("&fertig")));
            offen = !d.isEnded();
            sieben = d.text(wertedit(d, 2, 1)).trimmed();
        });
    });
    EXPECT_TRUE(offen) << "the dialog stays open";
    EXPECT_EQ(sieben.toDouble(), 7.0) << "the other edits keep what was typed";
    // Edits in order: name, two letters, then A and B of each row.
    EXPECT_EQ(meldungen(p),
              QStringList{QStringLiteral("Reelle Zahl: Eingabefehler in Eingabebox Nr. 9 ! / Reelle Zahl erwartet !")});
    inclinogleich(r, *vorher, "after the refused word and cancel");
    EXPECT_TRUE(datengesichert);
}

// The rotation by the diagram's angle: 0 degrees leaves values with more
// digits than the page shows exactly as they were; 30 degrees turns every
// pair, also those of the pages not shown.
TEST_F(InclinoZweitWerte, RotationByTheAngle)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 70);
    r.mwaa[1][1] = 1.234567f;
    r.mwbb[1][70] = -0.000123f;
    const auto vorher = std::make_unique<twerte_inclino>(r);
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("A und B mit alpha"));
        n.knopf(QStringLiteral("&fertig"));
    });
    inclinogleich(r, *vorher, "after the rotation by 0 degrees");

    r.alpha = 30;
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("A und B mit alpha"));
        n.knopf(QStringLiteral("&fertig"));
    });
    const double w = 30.0 * 3.14159265358979323846 / 180.0;
    for (int i : {1, 2, 60, 61, 70}) {
        const double a = vorher->mwaa[1][size_t(i)], b = vorher->mwbb[1][size_t(i)];
        EXPECT_NEAR(r.mwaa[1][size_t(i)], a * std::cos(w) + b * std::sin(w), 0.006) << i;
        EXPECT_NEAR(r.mwbb[1][size_t(i)], -a * std::sin(w) + b * std::cos(w), 0.006) << i;
    }
}

// Values pasted into the last measurement of the second diagram land there;
// the first diagram keeps its values and its axis.
TEST_F(InclinoZweitWerte, PasteIntoTheLastMeasurementOfTheSecondDiagram)
{
    neueinclinos(2);
    werte(inclino->rec(1), 30, 2);
    const auto eins = std::make_unique<twerte_inclino>(inclino->rec(1));
    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 9.5, 1}, {1, -2, 2}})));
    messung(
        30,
        [](Nutzer& n) {
            n.knopf(QStringLiteral("Klemmbrett lesen"));
            n.meldung(1);
            n.knopf(QStringLiteral("&fertig"));
        },
        2);
    const twerte_inclino& r = inclino->rec(2);
    ASSERT_EQ(r.anzwerteab[30], 2);
    EXPECT_EQ(r.mwaa[30][1], 9.5f);
    EXPECT_EQ(r.mwbb[30][2], 2.0f);
    EXPECT_EQ(r.maxmesswert, 10);
    EXPECT_EQ(r.minmesswert, -10);
    EXPECT_EQ(r.deltatiefe, 1);
    inclinogleich(inclino->rec(1), *eins, "the first diagram");
}

// "&Abbruch " after a count change or an import gives back the count and
// every value the measurement had when the dialog opened.
TEST_F(InclinoZweitWerte, CancelAfterCountChangeOrImport)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 1, 10);
    const auto vorher = std::make_unique<twerte_inclino>(r);
    auto gleich = [&](const char* wo) {
        ASSERT_EQ(r.anzwerteab[1], 10) << wo;
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(r.mwaa[1][size_t(i)], vorher->mwaa[1][size_t(i)]) << wo << " A " << i;
            EXPECT_EQ(r.mwbb[1][size_t(i)], vorher->mwbb[1][size_t(i)]) << wo << " B " << i;
        }
    };
    for (const char* neu : {"15", "4"}) {
        messung(1, [neu](Nutzer& n) {
            n.knopf(QStringLiteral("10 Messwerte ändern"));
            n.knopf(QStringLiteral("&OK"),
                    [neu](TemplateDialog& d) { d.setText(erstesedit(d), QString::fromLatin1(neu)); });
            n.knopf(QStringLiteral("&Abbruch"));
        });
        gleich(neu);
    }
    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 3, 3}, {0.5, 4, 4}})));
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&Abbruch"));
    });
    gleich("after the paste");
}

// The information button shows the note on copying from a spreadsheet and
// leaves the dialog open.
TEST_F(InclinoZweitWerte, InformationButtonShowsTheNote)
{
    neueinclinos(1);
    messung(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            int info = 0;
            for (int id : d.ids())
                if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
                    d.text(id).trimmed() == QStringLiteral("?"))
                    info = id;
            ASSERT_NE(info, 0) << s(knopftexte(d).join('/'));
            d.click(info);
            EXPECT_FALSE(d.isEnded()) << "the note leaves the dialog open";
            int fertig = 0;
            for (int id : d.ids())
                if (lesbar(d.text(id)) == QStringLiteral("fertig"))
                    fertig = id;
            if (!d.isEnded())
                d.click(fertig);
        });
    });
    bool gesehen = false;
    for (const Gezeigt& g : p)
        gesehen = gesehen ||
                  g.enthaelt(QStringLiteral("Vorab in Excel oder einem Texteditor Werte (A und B => 4. und 6. Spalte) "
                                            "markieren und kopieren."));
    EXPECT_TRUE(gesehen) << verlauf(p);
}

// Values pasted from the clipboard come back from the saved document; one
// undo gives back the values the measurement held before the paste.
TEST_F(InclinoZweitWerte, PastedValuesSavedLoadedAndUndone)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 2, 2);
    gesichert();
    ASSERT_TRUE(platform::clipboardSetText(reihen({{0, 1.25, -0.5}, {0.25, 2.5, -1}, {0.5, 3.75, 1.5}})));
    messung(2, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[2], 3);
    EXPECT_FALSE(datengesichert);
    const auto nachher = std::make_unique<twerte_inclino>(r);

    // Every close but cancel takes a snapshot, the one of "&fertig" after
    // the paste too: the first undo that changes anything gives back the
    // measurement as it was before the paste.
    rueckgaengig();
    if (inclino->rec(1).anzwerteab[2] == 3)
        rueckgaengig();
    ASSERT_EQ(inclino->rec(1).anzwerteab[2], 2) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).mwaa[2][2], 0.5f);
    EXPECT_EQ(inclino->rec(1).deltatiefe, 0.5);

    messung(2, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    speichernundladen();
    inclinogleich(inclino->rec(1), *nachher, "pasted values after save and load");
}

// ---------------------------------------------------------------------------
// The editor

// Two diagrams edited one after the other in one editor session: each one
// chosen takes its own undo step, so the first undo takes back only the
// second diagram's change.
TEST_F(InclinoZweitEditor, EachDiagramChosenIsItsOwnUndoStep)
{
    neueinclinos(2);
    gesichert();
    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("fertig"),
                [](TemplateDialog& d) { d.setText(erstesedit(d), QStringLiteral("unter eins")); });
        n.knopf(QStringLiteral("Inklinometer 2"));
        n.knopf(QStringLiteral("fertig"),
                [](TemplateDialog& d) { d.setText(erstesedit(d), QStringLiteral("unter zwei")); });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(inclino->rec(1).textunter.trimmed(), QStringLiteral("unter eins"));
    ASSERT_EQ(inclino->rec(2).textunter.trimmed(), QStringLiteral("unter zwei"));
    rueckgaengig();
    EXPECT_EQ(inclino->rec(1).textunter.trimmed(), QStringLiteral("unter eins"));
    EXPECT_EQ(inclino->rec(2).textunter.trimmed(), QString());
    rueckgaengig();
    EXPECT_EQ(inclino->rec(1).textunter.trimmed(), QString());
}

// Escape in the chooser ends the editor and changes nothing. A new diagram
// left with Escape in its menu is kept (under its padded name) and is in
// the saved document.
TEST_F(InclinoZweitEditor, EscapeInChooserAndInTheNewDiagramsMenu)
{
    neueinclinos(1);
    gesichert();
    befehl(312, [](Nutzer& n) { n.knopf(QString()); });
    EXPECT_EQ(inclino->anzinklinometer, 1);
    EXPECT_TRUE(datengesichert);

    befehl(312, [](Nutzer& n) {
        n.knopf(QStringLiteral("&neues"));
        n.knopf(QString());
    });
    ASSERT_EQ(inclino->anzinklinometer, 2);
    EXPECT_EQ(inclino->rec(2).diagrammname1, QStringLiteral("Inklinometer 2 "));
    speichernundladen();
    ASSERT_EQ(inclino->anzinklinometer, 2);
    EXPECT_EQ(inclino->rec(2).diagrammname1, QStringLiteral("Inklinometer 2 "));
}

// A duplicate whose base data are cancelled at once stays, as "NEU" padded
// to 15 characters with every value of the original, and it is in the
// saved document. One undo takes such a duplicate away again.
TEST_F(InclinoZweitEditor, DuplicateWithBaseDataCancelled)
{
    neueinclinos(2);
    werte(inclino->rec(2), 3, 9);
    inclino->rec(2).minmesswert = -12;
    gesichert();
    auto duplizieren = [this](const QString& wahl) {
        befehl(312, [&](Nutzer& n) {
            n.knopf(wahl);
            n.knopf(QStringLiteral("duplizieren"));
            n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
                EXPECT_EQ(d.title().trimmed(), QStringLiteral("Inklinometer: NEU"));
            });
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    };
    duplizieren(QStringLiteral("Inklinometer 2"));
    ASSERT_EQ(inclino->anzinklinometer, 3);
    EXPECT_EQ(inclino->rec(3).diagrammname1, QStringLiteral("NEU            "));
    EXPECT_EQ(inclino->rec(3).minmesswert, -12);
    ASSERT_EQ(inclino->rec(3).anzwerteab[3], 9);
    EXPECT_EQ(inclino->rec(3).mwbb[3][9], -9.0f / 8.0f);
    EXPECT_FALSE(datengesichert);

    const auto kopie = std::make_unique<twerte_inclino>(inclino->rec(3));
    speichernundladen();
    ASSERT_EQ(inclino->anzinklinometer, 3);
    inclinogleich(inclino->rec(3), *kopie, "the duplicate after save and load");

    duplizieren(QStringLiteral("Inklinometer 1"));
    ASSERT_EQ(inclino->anzinklinometer, 4);
    rueckgaengig();
    EXPECT_EQ(inclino->anzinklinometer, 3) << "one undo takes the duplicate away";
    inclinogleich(inclino->rec(3), *kopie, "the earlier duplicate after the undo");
}

// The last entries of both lists: measurement 30 plus measurement 29, the
// confirmation after it, 29 unchanged; the result comes back from the
// saved document and the choice is offered again.
TEST_F(InclinoZweitEditor, LinkOfTheLastMeasurements)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    werte(r, 29, 4);
    werte(r, 30, 4);
    r.mwaa[30][4] = 10;
    gesichert();
    auto waehlen = [](int a, int b, bool minus) {
        return [=](TemplateDialog& d) {
            const int eins = nach(d, QStringLiteral("Messwerte 1:"), DialogControlType::DropDownList);
            const int zwei = nach(d, QStringLiteral("Messwerte 2:"), DialogControlType::DropDownList);
            ASSERT_EQ(d.itemCount(eins), 30);
            EXPECT_EQ(d.itemText(eins, 29), QStringLiteral("30. Messung (4)"));
            d.setCurrentIndex(eins, a - 1);
            d.setCurrentIndex(zwei, b - 1);
            d.click(steuerelement(d, minus ? QStringLiteral("Messwerte 1:= Messwerte 1 - Messwerte 2")
                                           : QStringLiteral("Messwerte 1:= Messwerte 1 + Messwerte 2")));
        };
    };
    p.clear();
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Werte verknüpfen"));
        n.knopf(QStringLiteral("&OK"), waehlen(30, 29, false));
        n.meldung(1);
    });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Aktion erfolgreich ausgeführt.")), 1) << verlauf(p);
    EXPECT_EQ(inclino->messwerta, 30);
    EXPECT_EQ(inclino->messwertb, 29);
    EXPECT_EQ(inclino->subtrahieren, 6);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r.mwaa[30][size_t(i)], 2.0f * float(i) / 4.0f) << i;
        EXPECT_EQ(r.mwbb[30][size_t(i)], -2.0f * float(i) / 8.0f) << i;
        EXPECT_EQ(r.mwaa[29][size_t(i)], float(i) / 4.0f) << i;
    }
    EXPECT_EQ(r.mwaa[30][4], 11.0f);
    EXPECT_FALSE(datengesichert);

    speichernundladen();
    EXPECT_EQ(inclino->rec(1).mwaa[30][4], 11.0f);

    int eins = -1, zwei = -1;
    bool plus = false;
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Werte verknüpfen"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            eins = d.currentIndex(nach(d, QStringLiteral("Messwerte 1:"), DialogControlType::DropDownList));
            zwei = d.currentIndex(nach(d, QStringLiteral("Messwerte 2:"), DialogControlType::DropDownList));
            plus = d.isChecked(steuerelement(d, QStringLiteral("Messwerte 1:= Messwerte 1 + Messwerte 2")));
        });
    });
    EXPECT_EQ(eins, 29);
    EXPECT_EQ(zwei, 28);
    EXPECT_TRUE(plus);
}
