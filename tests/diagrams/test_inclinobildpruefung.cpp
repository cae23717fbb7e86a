// The inclinometer values dialog as the user drives it through command 312
// (the count button, the turn into W and V, clearing, the pages of sixty
// rows, cancel after paging, values pasted from a spreadsheet with the depth
// step and the axes fitted to them), a reference measurement subtracted in
// the link dialog and the sheet painted afterwards, a diagram carried
// through the sheet clipboard into another document, and what the drawing
// writes beside the curves (the legend rows in their order and colours,
// the labels at the points, the text below).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace inclinotest;

/// One row of the values dialog: its number, the depth shown and the edits
/// of A and B.
struct Wertezeile {
    int nr = 0;
    QString tiefe;
    int a = 0, b = 0;
};

/// The value rows the values dialog shows, in order.
std::vector<Wertezeile> wertezeilen(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    const std::vector<int> ids = d.ids();
    std::vector<Wertezeile> r;
    for (size_t i = 0; i + 3 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i])).hasMatch())
            continue;
        if (d.type(ids[i + 1]) != DialogControlType::Text || d.type(ids[i + 2]) != DialogControlType::Edit ||
            d.type(ids[i + 3]) != DialogControlType::Edit)
            continue;
        r.push_back({d.text(ids[i]).trimmed().toInt(), d.text(ids[i + 1]).trimmed(), ids[i + 2], ids[i + 3]});
    }
    return r;
}

/// The row numbers shown, as "first..last (count)".
QString seite(TemplateDialog& d)
{
    const auto z = wertezeilen(d);
    if (z.empty())
        return QStringLiteral("none");
    return QStringLiteral("%1..%2 (%3)").arg(z.front().nr).arg(z.back().nr).arg(z.size());
}

/// The text of the first button whose text contains `teil`.
QString knopfmit(TemplateDialog& d, const QString& teil)
{
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            d.text(id).contains(teil))
            return d.text(id);
    return QString();
}

/// `anzahl` values in measurement k: A = a0 + i * da, B = b0 + i * db.
void reihe(twerte_inclino& r, int k, int anzahl, float a0, float da, float b0, float db)
{
    r.anzwerteab[k] = anzahl;
    for (int i = 1; i <= anzahl; ++i) {
        r.mwaa[k][size_t(i)] = a0 + float(i) * da;
        r.mwbb[k][size_t(i)] = b0 + float(i) * db;
    }
}

class InclinoBildPruefung : public InclinoFall
{
  protected:
    /// Command 312, diagram `wahl`, "Messwerte ändern ", measurement k;
    /// `imdialog` plans the values dialog until it ends; then the chooser's
    /// "&OK", "fertig" and back to the menu bar.
    void werte312(const QString& wahl, int k, const std::function<void(Nutzer&)>& imdialog)
    {
        befehl(312, [&](Nutzer& n) {
            n.knopf(wahl);
            n.knopf(QStringLiteral("Messwerte ändern"));
            n.knopf(QStringLiteral("Messung %1").arg(k, 2));
            imdialog(n);
            n.knopf(QStringLiteral("&OK"));
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    /// The middle of the painted sheet in world coordinates.
    static std::pair<double, double> mitte()
    {
        szenentrace();
        const Diagrammabbildung& a = inclino->abb;
        return {(a.xma + a.xmb) / 2, (a.yma + a.ymb) / 2};
    }
    /// The count button, then `anzahl` typed into the number input.
    static void anzahlaendern(Nutzer& n, const QString& alt, const QString& anzahl)
    {
        n.knopf(alt + QStringLiteral(" Messwerte ändern"));
        n.knopf(anzahl.isEmpty() ? QString() : QStringLiteral("&OK"), [anzahl](TemplateDialog& d) {
            if (!anzahl.isEmpty())
                tippen(d, QStringLiteral("Anzahl Messwerte"), anzahl);
        });
    }
};

// ---------------------------------------------------------------------------
// The values dialog

// The count button: a larger count moves the values to the end of the rows
// and puts 0 before them; a smaller one only shortens; a cancelled number
// input and a number beyond 500 change nothing of the values.
TEST_F(InclinoBildPruefung, CountChangeMovesTheValuesToTheEnd)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 1, 10, 0, 1, 0, -0.5f); // A 1..10, B -0.5..-5
    QString knopf15, zeile6;
    int zeilen15 = 0;
    werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
        anzahlaendern(n, QStringLiteral("10"), QString()); // number input cancelled
        anzahlaendern(n, QStringLiteral("10"), QStringLiteral("15"));
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            knopf15 = knopfmit(d, QStringLiteral("Messwerte ändern"));
            const auto z = wertezeilen(d);
            zeilen15 = int(z.size());
            if (z.size() >= 6)
                zeile6 = d.text(z[5].a);
        });
    });
    EXPECT_EQ(knopf15.trimmed(), QStringLiteral("15 Messwerte ändern"));
    EXPECT_EQ(zeilen15, 15);
    EXPECT_EQ(zeile6.trimmed(), QStringLiteral("1.00")) << "the first old value stands in row 6";
    ASSERT_EQ(r.anzwerteab[1], 15);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], 0.0f) << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], 0.0f) << i;
    }
    for (int i = 6; i <= 15; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], float(i - 5)) << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], -0.5f * float(i - 5)) << i;
    }
    EXPECT_FALSE(inclino->gesichert());

    // Back to 10: rows 1..10 as they stand (five zeros, then the old 1..5);
    // 501 is asked again and never taken.
    p.clear();
    werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("15 Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) { tippen(d, QStringLiteral("Anzahl Messwerte"), QStringLiteral("501")); });
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) { tippen(d, QStringLiteral("Anzahl Messwerte"), QStringLiteral("10")); });
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 10);
    EXPECT_EQ(r.mwaa[1][5], 0.0f);
    EXPECT_EQ(r.mwaa[1][6], 1.0f);
    EXPECT_EQ(r.mwaa[1][10], 5.0f);
    EXPECT_EQ(r.mwbb[1][10], -2.5f);
    EXPECT_GE(meldungen(p).size(), 1) << "501 lies beyond the range: " << verlauf(p);
}

// "A und B mit alpha umrechnen nach W und V" with the angle of the base
// data: 0 leaves the values, 90 degrees gives W = B and V = -A, 30 degrees
// turns each pair (to the hundredth the dialog shows at least).
TEST_F(InclinoBildPruefung, TurnIntoWAndV)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    struct Fall {
        const char* alpha;
        float w1, v1, w2, v2;
    };
    // Pairs (2, 1) and (-0.5, 3).
    const Fall faelle[] = {
        {"0", 2, 1, -0.5f, 3},
        {"90", 1, -2, 3, 0.5f},
        {"30", 2.23f, -0.13f, 1.07f, 2.85f},
        {"-90", -1, 2, -3, -0.5f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.alpha);
        r.anzwerteab[1] = 2;
        r.mwaa[1][1] = 2;
        r.mwbb[1][1] = 1;
        r.mwaa[1][2] = -0.5f;
        r.mwbb[1][2] = 3;
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Grunddaten"));
            n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                tippen(d, QStringLiteral("Verdrehung Messkanal"), QString::fromLatin1(f.alpha));
            });
        });
        ASSERT_EQ(r.alpha, QString::fromLatin1(f.alpha).toDouble());
        werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
            n.knopf(QStringLiteral("A und B mit alpha umrechnen nach W und V"));
            n.knopf(QStringLiteral("&fertig"));
        });
        ASSERT_EQ(r.anzwerteab[1], 2);
        EXPECT_NEAR(r.mwaa[1][1], f.w1, 0.005);
        EXPECT_NEAR(r.mwbb[1][1], f.v1, 0.005);
        EXPECT_NEAR(r.mwaa[1][2], f.w2, 0.005);
        EXPECT_NEAR(r.mwbb[1][2], f.v2, 0.005);
    }
}

// The chooser marks the measurements that hold values and counts them;
// "&OK" ends it. A measurement without values shows no rows and the count
// button "0 Messwerte ändern"; "&löschen " empties a measurement, ends the
// values dialog and leaves the others.
TEST_F(InclinoBildPruefung, ChooserMarksAndTheClearButton)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 3, 4, 0, 1, 0, 1);
    reihe(r, 17, 2, 0, 1, 0, 1);
    QStringList knoepfe, texte;
    QString titel;
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            titel = d.title();
            for (int id : d.ids()) {
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                    knoepfe << d.text(id).trimmed();
                else
                    texte << d.text(id).trimmed();
            }
        });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(titel, QStringLiteral("Messung auswählen"));
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Messung  3*"))) << s(knoepfe.join('|'));
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Messung 17*"))) << s(knoepfe.join('|'));
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Messung  1"))) << s(knoepfe.join('|'));
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Messung 30"))) << s(knoepfe.join('|'));
    EXPECT_EQ(knoepfe.filter(QStringLiteral("Messung")).size(), 30);
    EXPECT_TRUE(texte.contains(QStringLiteral("* ==> Messung vorhanden"))) << s(texte.join('|'));
    EXPECT_TRUE(texte.contains(QStringLiteral("2 Messungen vorhanden"))) << s(texte.join('|'));

    // Measurement 5 has no values: no rows, "0 Messwerte ändern".
    QString knopf;
    size_t zeilen = 99;
    werte312(QStringLiteral("Inklinometer 1"), 5, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            knopf = knopfmit(d, QStringLiteral("Messwerte ändern"));
            zeilen = wertezeilen(d).size();
        });
    });
    EXPECT_EQ(knopf.trimmed(), QStringLiteral("0 Messwerte ändern"));
    EXPECT_EQ(zeilen, 0u);

    // "&löschen " on measurement 3: the values dialog ends at once (the
    // next dialog is the chooser), measurement 17 stays, the chooser then
    // counts one.
    texte.clear();
    werte312(QStringLiteral("Inklinometer 1"), 3, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&löschen"));
        n.knopf(QStringLiteral("Messung 17"));
        n.knopf(QStringLiteral("&fertig"));
    });
    // werte312 ends with the chooser's "&OK"; look at the chooser once more.
    befehl(312, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Inklinometer 1"));
        n.knopf(QStringLiteral("Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            for (int id : d.ids())
                texte << d.text(id).trimmed();
        });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(r.anzwerteab[3], 0);
    EXPECT_EQ(r.anzwerteab[17], 2);
    EXPECT_EQ(r.mwaa[17][2], 2.0f);
    EXPECT_TRUE(texte.contains(QStringLiteral("Messung  3"))) << s(texte.join('|'));
    EXPECT_TRUE(texte.contains(QStringLiteral("Messung 17*"))) << s(texte.join('|'));
    EXPECT_EQ(texte.filter(QStringLiteral("1 Messungen vorhanden")).size(), 1) << s(texte.join('|'));
    EXPECT_FALSE(inclino->gesichert());
    EXPECT_FALSE(datengesichert);
}

// Pages of at most sixty rows, the last one filled back to sixty: with 100
// values "&vor" shows 41..100, once more still 41..100, "&zurück" then
// 40..99 and once more 1..60; 45 values stay on one page whatever is
// pressed. The depth column reads (i - 1) * deltatiefe.
TEST_F(InclinoBildPruefung, PagesOfSixtyRows)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.deltatiefe = 0.25;
    reihe(r, 1, 100, 0, 0.5f, 1, -0.25f);
    QStringList seiten;
    QString tiefe100, wert100;
    auto merken = [&](TemplateDialog& d) { seiten << seite(d); };
    werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), merken);
        n.knopf(QStringLiteral("&vor"), [&](TemplateDialog& d) {
            merken(d);
            const auto z = wertezeilen(d);
            if (!z.empty()) {
                tiefe100 = z.back().tiefe;
                wert100 = d.text(z.back().a).trimmed();
            }
        });
        n.knopf(QStringLiteral("&zurück"), merken);
        n.knopf(QStringLiteral("&zurück"), merken);
        n.knopf(QStringLiteral("&fertig"), merken);
    });
    EXPECT_EQ(seiten, (QStringList{"1..60 (60)", "41..100 (60)", "41..100 (60)", "40..99 (60)", "1..60 (60)"}));
    EXPECT_EQ(tiefe100, QStringLiteral("24.75"));
    EXPECT_EQ(wert100, QStringLiteral("50.00"));

    seiten.clear();
    r.anzwerteab[1] = 45;
    werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), merken);
        n.knopf(QStringLiteral("&zurück"), merken);
        n.knopf(QStringLiteral("&fertig"), merken);
    });
    EXPECT_EQ(seiten, (QStringList{"1..45 (45)", "1..45 (45)", "1..45 (45)"}));
}

// Cancel after paging forward and typing on two pages gives back every
// value exactly (also those the earlier pass cut to hundredths), the count
// and the measurement name; letters and display switches taken at an
// earlier close stay.
TEST_F(InclinoBildPruefung, CancelAfterPagingGivesBackEveryPage)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 2, 100, 0.0f, 0.123f, 0.0f, -0.0071f);
    const auto vorher = std::make_unique<twerte_inclino>(r);
    werte312(QStringLiteral("Inklinometer 1"), 2, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) {
            const auto z = wertezeilen(d);
            ASSERT_GE(z.size(), 5u);
            d.setText(z[4].a, QStringLiteral("9.99"));
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Nullmessung"));
            tippen(d, QStringLiteral("Kürzel A:"), QStringLiteral("Q"));
            tippen(d, QStringLiteral("Kürzel B:"), QStringLiteral("R"));
            ankreuzen(d, QStringLiteral("Messwert B darstellen"), false);
        });
        anzahlaendern(n, QStringLiteral("100"), QStringLiteral("120"));
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            const auto z = wertezeilen(d);
            ASSERT_FALSE(z.empty());
            d.setText(z.back().b, QStringLiteral("-7.5"));
        });
    });
    ASSERT_EQ(r.anzwerteab[2], 100);
    for (int i = 1; i <= 100; ++i) {
        ASSERT_EQ(r.mwaa[2][size_t(i)], vorher->mwaa[2][size_t(i)]) << i;
        ASSERT_EQ(r.mwbb[2][size_t(i)], vorher->mwbb[2][size_t(i)]) << i;
    }
    EXPECT_EQ(r.messwertbezeichnung[2], vorher->messwertbezeichnung[2]);
    EXPECT_EQ(r.bucha[2], QStringLiteral("Q")) << "taken at the earlier close";
    EXPECT_EQ(r.buchb[2], QStringLiteral("R"));
    EXPECT_EQ(r.darstb[2], 6);
    EXPECT_EQ(r.darsta[2], 5);
}

// The values dialog reached by a click into the diagram's body (without the
// editor around it): a new name, letters and display switches alone leave
// the diagrams saved; a value typed marks them unsaved; "&Abbruch " after a
// typed value gives it back and leaves them saved.
TEST_F(InclinoBildPruefung, ClickIntoTheBodyMarksUnsavedOnlyForValues)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 4, 3, 0, 1, 0, 1);
    auto klick = [&](const std::function<void(Nutzer&)>& imdialog) {
        Nutzer n(p);
        n.knopf(QStringLiteral("Messung  4"));
        imdialog(n);
        n.knopf(QStringLiteral("&Abbruch"));
        n.los([] { inclino->messwerteeingabe(1); });
    };
    // Everything saved, the way the user saves.
    const QString datei = pfad(QStringLiteral("klick.quo"));
    speichernunter(datei);
    ASSERT_TRUE(inclino->gesichert());

    klick([](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Nullmessung"));
            tippen(d, QStringLiteral("Kürzel A:"), QStringLiteral("N"));
            ankreuzen(d, QStringLiteral("Messwert A darstellen"), false);
        });
    });
    EXPECT_EQ(r.messwertbezeichnung[4].trimmed(), QStringLiteral("Nullmessung"));
    EXPECT_EQ(r.bucha[4].trimmed(), QStringLiteral("N"));
    EXPECT_EQ(r.darsta[4], 6);
    EXPECT_TRUE(inclino->gesichert()) << "name, letter and switch alone";

    klick([](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            const auto z = wertezeilen(d);
            ASSERT_EQ(z.size(), 3u);
            d.setText(z[1].a, QStringLiteral("4.5"));
        });
    });
    EXPECT_EQ(r.mwaa[4][2], 2.0f);
    EXPECT_TRUE(inclino->gesichert()) << "cancelled";

    klick([](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            const auto z = wertezeilen(d);
            ASSERT_EQ(z.size(), 3u);
            d.setText(z[1].a, QStringLiteral("4.5"));
        });
    });
    EXPECT_EQ(r.mwaa[4][2], 4.5f);
    EXPECT_FALSE(inclino->gesichert()) << "a value changed";
}

// Values pasted from a spreadsheet: a heading row is passed over, A and B
// come from columns 4 and 6, the depth step from column 1 of the second
// row, the depth range grows to the last depth and the axis widens to
// whole numbers beyond the values only when they do not fit.
TEST_F(InclinoBildPruefung, ClipboardRowsDepthStepAndAxes)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    struct Fall {
        const char* name;
        QString text;
        int anzahl;
        double deltatiefe, hoehe, min, max, d;
    };
    auto zeilen = [](std::initializer_list<std::array<const char*, 3>> z) {
        QString t = QStringLiteral("Tiefe\tDatum\tNr\tA\tx\tB\ty\r\n");
        for (const auto& [tiefe, a, b] : z)
            t += QStringLiteral("%1\t1\t2\t%2\t3\t%3\t4\r\n").arg(QString::fromLatin1(tiefe), QString::fromLatin1(a), QString::fromLatin1(b));
        return t;
    };
    const Fall faelle[] = {
        {"heading and three rows from 0.5: the step is the depth of row 2",
         zeilen({{"0.5", "-3.2", "1"}, {"1.0", "2.5", "0"}, {"1.5", "0", "-1"}}), 3, 1.0, 10, -5, 5, 2},
        {"values up to 7.5 and none below 0: only the maximum grows",
         zeilen({{"0", "7.5", "1"}, {"0.5", "2", "0"}}), 2, 0.5, 10, -5, 8, 4},
        {"values from -7.5 to 3 and rows down to 25: symmetric, and the box deepens",
         zeilen({{"0", "-7.5", "1"}, {"12.5", "3", "0"}, {"25", "0", "2"}}), 3, 12.5, 25, -8, 8, 4},
        {"whole numbers -6..6: the next whole numbers beyond, -7..7",
         zeilen({{"0", "6", "-6"}, {"1", "0", "0"}}), 2, 1, 10, -7, 7, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.minmesswert = -5;
        r.maxmesswert = 5;
        r.dmesswert = 2;
        r.g.hoehe = 10;
        r.deltatiefe = 0.75;
        ASSERT_TRUE(platform::clipboardSetText(f.text));
        p.clear();
        werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
            n.knopf(QStringLiteral("Klemmbrett lesen"));
            n.meldung(1);
            n.knopf(QStringLiteral("&fertig"));
        });
        const QStringList m = meldungen(p);
        ASSERT_EQ(m.size(), 1) << verlauf(p);
        EXPECT_TRUE(m[0].startsWith(QStringLiteral("Bestätigen:"))) << s(m[0]);
        EXPECT_TRUE(m[0].contains(QStringLiteral("%1 Messungen vorhanden.").arg(f.anzahl))) << s(m[0]);
        EXPECT_TRUE(m[0].contains(QStringLiteral("Jetzt einlesen ?"))) << s(m[0]);
        ASSERT_EQ(r.anzwerteab[1], f.anzahl);
        EXPECT_EQ(r.deltatiefe, f.deltatiefe);
        EXPECT_EQ(r.g.hoehe, f.hoehe);
        EXPECT_EQ(r.minmesswert, f.min);
        EXPECT_EQ(r.maxmesswert, f.max);
        EXPECT_EQ(r.dmesswert, f.d);
    }
    EXPECT_EQ(r.mwaa[1][1], 6.0f);
    EXPECT_EQ(r.mwbb[1][1], -6.0f);
}

// Clipboard contents that are no value table: rows of six numbers, a
// single row of seven, plain text. The error box, and the measurement, the
// depth step and the axes stay as they were.
TEST_F(InclinoBildPruefung, ClipboardWithoutTwoRowsIsRefused)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 1, 3, 0, 1, 0, -1);
    r.deltatiefe = 0.75;
    const auto vorher = std::make_unique<twerte_inclino>(r);
    const QString faelle[] = {
        QStringLiteral("0\t1\t2\t3\t4\t5\r\n0.5\t1\t2\t3\t4\t5\r\n1\t1\t2\t3\t4\t5\r\n"),
        QStringLiteral("Tiefe\tA\r\n0\t1\t2\t9\t4\t9\t6\r\n"),
        QStringLiteral("Bohrung BK 7 am 03.11."),
    };
    for (const QString& t : faelle) {
        SCOPED_TRACE(s(t));
        ASSERT_TRUE(platform::clipboardSetText(t));
        p.clear();
        werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
            n.knopf(QStringLiteral("Klemmbrett lesen"));
            n.knopf(QStringLiteral("&fertig"));
        });
        const QStringList m = meldungen(p);
        ASSERT_EQ(m.size(), 1) << verlauf(p);
        EXPECT_EQ(m[0], QStringLiteral("Fehler: Klemmbrett enthält inkompatible Daten !"));
        inclinogleich(r, *vorher, "after the refused clipboard");
    }
}

// ---------------------------------------------------------------------------
// The painted sheet after the dialogs

/// A line of the sheet's trace with the pen ("r g b") it was drawn in.
struct Strich {
    double x1, y1, x2, y2;
    QString stift;
};

std::vector<Strich> striche(const QString& trace)
{
    std::vector<Strich> v;
    QString stift;
    for (const QString& z : trace.split(u'\n')) {
        const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        if (f[0] == QStringLiteral("pen") && f.size() >= 4)
            stift = f[1] + u' ' + f[2] + u' ' + f[3];
        else if (f[0] == QStringLiteral("line") && f.size() >= 5)
            v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), stift});
    }
    return v;
}

std::vector<Strich> imstift(const std::vector<Strich>& alle, const QString& stift)
{
    std::vector<Strich> v;
    for (const Strich& s : alle)
        if (s.stift == stift)
            v.push_back(s);
    return v;
}

QStringList szenentexte(const QString& trace)
{
    QStringList r;
    for (const QString& z : trace.split(u'\n'))
        if (z.startsWith(QStringLiteral("text "))) {
            const int a = int(z.indexOf(u'"'));
            r << z.mid(a + 1, z.size() - a - 2);
        }
    return r;
}

// A zero measurement and a later one pasted into measurements 1 and 2, the
// later one made relative to the zero measurement in the link dialog
// (2 := 2 - 1): the painted sheet shows the relative curve of measurement 2
// in its default pen, the zero measurement in its own, each joining its
// values one depth step apart, and the legend names both.
TEST_F(InclinoBildPruefung, ReferenceMeasurementSubtractedAndPainted)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    // The box, 4 wide and 10 deep, in the middle of the sheet.
    const auto mittelpunkt = mitte();
    const double xm = mittelpunkt.first, ym = mittelpunkt.second;
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            tippen(d, QStringLiteral("x ["), QString::number(xm, 'f', 3));
            tippen(d, QStringLiteral("Höhe  ["), QString::number(ym + 5, 'f', 3));
        });
    });
    const QString null = QStringLiteral("0\t1\t2\t0.5\t3\t-0.5\t4\r\n1\t1\t2\t1\t3\t-1\t4\r\n"
                                        "2\t1\t2\t1.5\t3\t-1.5\t4\r\n3\t1\t2\t2\t3\t-2\t4\r\n");
    const QString spaeter = QStringLiteral("0\t1\t2\t0.5\t3\t-0.5\t4\r\n1\t1\t2\t2\t3\t-1\t4\r\n"
                                           "2\t1\t2\t3.5\t3\t-1.5\t4\r\n3\t1\t2\t5\t3\t-2\t4\r\n");
    for (const auto& [k, text] : {std::pair{1, null}, std::pair{2, spaeter}}) {
        ASSERT_TRUE(platform::clipboardSetText(text));
        werte312(QStringLiteral("Inklinometer 1"), k, [](Nutzer& n) {
            n.knopf(QStringLiteral("Klemmbrett lesen"));
            n.meldung(1);
            n.knopf(QStringLiteral("&fertig"));
        });
    }
    ASSERT_EQ(r.anzwerteab[1], 4);
    ASSERT_EQ(r.anzwerteab[2], 4);
    EXPECT_EQ(r.deltatiefe, 1.0);
    p.clear();
    inclino312(QStringLiteral("Inklinometer 1"), [](Nutzer& n) {
        n.knopf(QStringLiteral("Werte verknüpfen"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.selectItem(antwort::liste(d, 1), 1);
            d.selectItem(antwort::liste(d, 2), 0);
        });
        n.meldung(1);
    });
    EXPECT_EQ(gezeigt(p, QStringLiteral("Aktion erfolgreich ausgeführt.")), 1) << verlauf(p);
    const float relativa[] = {0, 1, 2, 3};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(r.mwaa[2][size_t(i)], relativa[i - 1]) << i;
        EXPECT_EQ(r.mwbb[2][size_t(i)], 0.0f) << i;
    }

    const QString trace = szenentrace();
    const auto alle = striche(trace);
    // Default pens: measurement 1 A in colour 1 of the ramp (pure blue),
    // measurement 1 B, 2 A, 2 B in colours 2, 3, 4.
    const auto farbe = [&](int k, bool a) {
        const rstifttype_ext& st = a ? r.stifta[k] : r.stiftb[k];
        return QStringLiteral("%1 %2 %3").arg(st.r).arg(st.g).arg(st.b);
    };
    EXPECT_EQ(farbe(1, true), QStringLiteral("0 0 255"));
    const auto a2 = imstift(alle, farbe(2, true));
    const auto a1 = imstift(alle, farbe(1, true));
    const auto b2 = imstift(alle, farbe(2, false));
    ASSERT_EQ(a2.size(), 3u) << s(trace.left(4000));
    ASSERT_EQ(a1.size(), 3u);
    ASSERT_EQ(b2.size(), 3u);
    // The relative curve starts where the zero measurement's B (-0.5) does
    // not, at 0; its steps across are equal (1 cm each) and its depth steps
    // equal; B of 2 runs straight down the zero line.
    const double sx = a2[0].x2 - a2[0].x1;
    const double sy = a2[0].y2 - a2[0].y1;
    EXPECT_GT(std::abs(sx), 0.1);
    EXPECT_GT(std::abs(sy), 0.1);
    for (const Strich& st : a2) {
        EXPECT_NEAR(st.x2 - st.x1, sx, 1.1);
        EXPECT_NEAR(st.y2 - st.y1, sy, 1.1);
    }
    EXPECT_NEAR(b2[0].x1, a2[0].x1, 1.1) << "both start on the zero line";
    for (const Strich& st : b2)
        EXPECT_NEAR(st.x1, st.x2, 1.1) << "B of 2 is 0 all the way";
    // The zero measurement keeps its values: 0.5 cm per depth step.
    EXPECT_NEAR(a1[0].x2 - a1[0].x1, sx / 2, 1.1);
    EXPECT_NEAR(a1[0].x1 - a2[0].x1, sx / 2, 1.1) << "A of 1 starts at 0.5";
    EXPECT_NEAR(a1[0].y1, a2[0].y1, 1.1) << "both start at the top edge";

    const QStringList t = szenentexte(trace);
    const QString alles = t.join(u'|');
    EXPECT_TRUE(t.contains(QStringLiteral("Messkanalauslenkung w [cm]"))) << s(alles);
    EXPECT_TRUE(alles.contains(QStringLiteral("Inklinometer 1"))) << s(alles);
    EXPECT_TRUE(alles.contains(QStringLiteral("A: 1. Messung A"))) << s(alles);
    EXPECT_TRUE(alles.contains(QStringLiteral("D: 2. Messung B"))) << s(alles);
}

// A diagram copied on the sheet travels into another document: pasted
// after that document's own diagram, selected, equal to the original in
// every field but the axis text size its new place held; the document
// saved and read again keeps it; the painted sheet shows its curves.
TEST_F(InclinoBildPruefung, DiagramThroughTheClipboardIntoAnotherDocument)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 1, 7, 0.25f, 0.5f, -1, 0.125f);
    reihe(r, 30, 500, -2, 0.01f, 3, -0.01f);
    r.stifta[1] = rstifttype_ext{2.5f, 18, 52, 86, 0};
    r.textunter = QStringLiteral("Nullmessung#03.11.");
    r.deltatiefe = 0.02;
    r.alpha = 12.5;
    const auto [xm, ym] = mitte();
    r.g = {.links = xm, .oben = ym + 4.5, .doben = 0.5, .breite = 5, .hoehe = 10};
    r.g.selek = true;
    const auto original = std::make_unique<twerte_inclino>(r);
    hclientfenster->sendCommand(204); // copy
    datengesichert = true;

    hclientfenster->sendCommand(101); // new document
    ASSERT_EQ(inclino->anzinklinometer, 0);
    neueinclinos(1);
    inclino->rec(2).rmag_achsen = 33;
    p.clear();
    befehl(205, [](Nutzer&) {}); // paste
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    twerte_inclino& neu = inclino->rec(2);
    EXPECT_TRUE(neu.g.selek);
    EXPECT_EQ(neu.rmag_achsen, 33.0) << "the place keeps its axis text size";
    inclinogleich(neu, *original, "pasted");
    EXPECT_FALSE(datengesichert);

    const QString datei = pfad(QStringLiteral("zwei.quo"));
    speichernunter(datei);
    laden(datei);
    ASSERT_EQ(inclino->anzinklinometer, 2);
    inclinogleich(inclino->rec(2), *original, "saved and read");

    const auto linien = imstift(striche(szenentrace()), QStringLiteral("18 52 86"));
    EXPECT_EQ(linien.size(), 6u) << "seven values of measurement 1, channel A";
}

} // namespace

// ---------------------------------------------------------------------------
// What the drawing writes beside the curves

class InclinoBildPruefungZeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        in.setzegrundwerte(testblatt());
        in.anzinklinometer = 1;
        twerte_inclino& r = in.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
        r.deltatiefe = 1;
    }

    struct Text {
        QString s;
        double groesse = 0;
    };
    /// Paints with Windows fonts, so the trace holds every text whole.
    std::vector<Text> malen()
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        setzestift(1);
        in.paint(6, false, 0);
        std::vector<Text> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            r.push_back({z.mid(a + 1, z.size() - a - 2), f[5].toDouble()});
        }
        return r;
    }
    static QStringList nur(const std::vector<Text>& t)
    {
        QStringList r;
        for (const Text& x : t)
            r << x.s;
        return r;
    }
    /// The colours ("r g b") of the pens and fills in drawing order.
    QStringList folge(const char* wort) const
    {
        QStringList r;
        for (const QString& z : trace.lines())
            if (z.startsWith(QLatin1String(wort) + u' ')) {
                const QStringList f = z.split(u' ');
                r << f[1] + u' ' + f[2] + u' ' + f[3];
            }
        return r;
    }

    tinclino in;
};

// The legend holds a row for each drawn channel with values, measurement by
// measurement and A before B, with the channel's letters (doubled from
// measurement 14 on) and the measurement's name; each row's colour is its
// pen's. The curves themselves run all channels A first, then all B.
TEST_F(InclinoBildPruefungZeichnen, LegendRowsInMeasurementOrder)
{
    twerte_inclino& r = in.rec(1);
    const int messungen[] = {1, 2, 14};
    int n = 0;
    for (int k : messungen) {
        ++n;
        reihe(r, k, 2, 0, 0.5f, 0, -0.5f);
        r.stifta[k] = rstifttype_ext{0.5f, quint8(10 * n), 1, 1, 0};
        r.stiftb[k] = rstifttype_ext{0.5f, quint8(10 * n + 5), 2, 2, 0};
    }
    r.messwertbezeichnung[14] = QStringLiteral("Folgemessung");
    const QStringList t = nur(malen());
    QStringList zeilen;
    for (const QString& x : t)
        if (x.contains(QStringLiteral(": ")))
            zeilen << x;
    EXPECT_EQ(zeilen, (QStringList{"A: 1. Messung A", "B: 1. Messung B", "C: 2. Messung A", "D: 2. Messung B",
                                   "AA: Folgemessung A", "BB: Folgemessung B"}))
        << s(t.join(u'|'));

    QStringList flaechen;
    for (const QString& f : folge("fill"))
        if (f != QStringLiteral("255 255 255"))
            flaechen << f;
    EXPECT_EQ(flaechen, (QStringList{"10 1 1", "15 2 2", "20 1 1", "25 2 2", "30 1 1", "35 2 2"}))
        << "legend colours in row order";

    QStringList stifte;
    for (const QString& f : folge("pen"))
        if (QRegularExpression(QStringLiteral("^[123][05] [12] [12]$")).match(f).hasMatch() &&
            (stifte.isEmpty() || stifte.last() != f))
            stifte << f;
    EXPECT_EQ(stifte, (QStringList{"10 1 1", "20 1 1", "30 1 1", "15 2 2", "25 2 2", "35 2 2"}))
        << "curves: every A, then every B";
}

// The value at a point is written with four decimals, trailing zeros from
// the fourth place down to the second dropped, one decimal at least.
TEST_F(InclinoBildPruefungZeichnen, ValueLabelDecimals)
{
    twerte_inclino& r = in.rec(1);
    r.mitmesswerten = 5;
    r.darstb[1] = 6;
    struct Fall {
        float wert;
        const char* text;
    };
    const Fall faelle[] = {
        {2.5f, "2.5"},     {1.0f, "1.0"},       {-4.0f, "-4.0"},    {0.3333f, "0.3333"},
        {0.10009f, "0.1001"}, {12.25f, "12.25"}, {0.00004f, "0.0"}, {-0.125f, "-0.125"},
    };
    r.anzwerteab[1] = int(std::size(faelle));
    for (size_t i = 0; i < std::size(faelle); ++i)
        r.mwaa[1][i + 1] = faelle[i].wert;
    const auto t = malen();
    for (const Fall& f : faelle) {
        const QString w = QString::fromLatin1(f.text);
        const auto it = std::find_if(t.begin(), t.end(), [&](const Text& x) { return x.s == w && std::abs(x.groesse - 20) < 0.1; });
        EXPECT_TRUE(it != t.end()) << f.text << " in " << s(nur(t).join(u'|'));
    }
}

// The text below takes the size last set: the value labels' size when
// values are written, 2.5 mm when neither values nor letters are; the
// axis title is written without its trailing blanks.
TEST_F(InclinoBildPruefungZeichnen, TextBelowSizeAndTitle)
{
    twerte_inclino& r = in.rec(1);
    reihe(r, 1, 2, 0, 1, 0, 1);
    r.textunter = QStringLiteral("Bohrung BK 7");
    r.messname = QStringLiteral("Setzung [cm]     ");
    r.rmag_messwerte = 14;
    r.rmag_buchstaben = 31;
    auto groesse = [&](const std::vector<Text>& t) {
        for (const Text& x : t)
            if (x.s == QStringLiteral("Bohrung BK 7"))
                return x.groesse;
        return -1.0;
    };
    r.mitmesswerten = 5;
    auto t = malen();
    EXPECT_NEAR(groesse(t), 14, 0.1) << s(nur(t).join(u'|'));
    EXPECT_TRUE(nur(t).contains(QStringLiteral("Setzung [cm]"))) << s(nur(t).join(u'|'));
    r.mitmesswerten = 6;
    t = malen();
    EXPECT_NEAR(groesse(t), 25, 0.1) << s(nur(t).join(u'|'));
    r.mitbuchstaben = 5;
    t = malen();
    EXPECT_NEAR(groesse(t), 31, 0.1) << s(nur(t).join(u'|'));
}
