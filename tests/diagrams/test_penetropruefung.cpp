// Penetrologger diagrams as the user meets them: the values dialog of the
// editor (pages of 60 rows, values held with the decimals shown, the count
// changed through its own question, cancel giving everything back), the
// text under the diagram taken over by the diagram's dialog, the move,
// undo, mirror and selection rules of the sheet, and damaged step counts in
// a document or the clipboard that must leave the open document as it was.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/messlatte.h"
#include "diagrams/penetro.h"
#include "platform/templatedialog.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/profiles/logtest.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;

/// One row of the values table as shown.
struct Wertezeile {
    int nr = 0;
    QString tiefe;
    QString mittel, minimum, maximum;
    int idmittel = 0;
};

/// The rows of the values dialog: the step number, its depth as text and
/// the three edits (mean, minimum, maximum).
std::vector<Wertezeile> wertetabelle(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    std::vector<Wertezeile> r;
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 4 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i])).hasMatch())
            continue;
        if (d.type(ids[i + 1]) != DialogControlType::Text || d.type(ids[i + 2]) != DialogControlType::Edit ||
            d.type(ids[i + 3]) != DialogControlType::Edit || d.type(ids[i + 4]) != DialogControlType::Edit)
            continue;
        Wertezeile z;
        z.nr = d.text(ids[i]).trimmed().toInt();
        z.tiefe = d.text(ids[i + 1]).trimmed();
        z.mittel = d.text(ids[i + 2]).trimmed();
        z.minimum = d.text(ids[i + 3]).trimmed();
        z.maximum = d.text(ids[i + 4]).trimmed();
        z.idmittel = ids[i + 2];
        r.push_back(z);
        i += 4;
    }
    return r;
}

/// First and last step shown.
std::pair<int, int> seite(TemplateDialog& d)
{
    const auto t = wertetabelle(d);
    if (t.empty())
        return {0, 0};
    return {t.front().nr, t.back().nr};
}

/// The text of the button whose caption contains `teil`.
QString knopftext(TemplateDialog& d, const QString& teil)
{
    for (int id : d.ids()) {
        const auto t = d.type(id);
        if ((t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) && d.text(id).contains(teil))
            return d.text(id);
    }
    return QString();
}

/// Clicks the button whose caption contains `teil` (the count button's
/// caption starts with the count).
void knopfmit(TemplateDialog& d, const QString& teil)
{
    for (int id : d.ids()) {
        const auto t = d.type(id);
        if ((t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) &&
            d.text(id).contains(teil)) {
            d.click(id);
            return;
        }
    }
    ADD_FAILURE() << "no button with " << s(teil) << " in " << s(d.title());
    d.pressEscape();
}

/// Presses the default button of a dialog (for the number question, whose
/// button caption is the builder's).
void bestaetigen(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::DefaultButton) {
            d.click(id);
            return;
        }
    ADD_FAILURE() << "no default button in " << s(d.title());
    d.pressEscape();
}

class PenetroPruefung : public InclinoFall
{
  protected:
    /// The values dialog of the diagram `wahl`: `tun` plans its steps, then
    /// the diagram's dialog is finished and the menu left.
    void werte(const QString& wahl, const std::function<void(Nutzer&)>& tun)
    {
        befehl(313, [&](Nutzer& n) {
            n.knopf(wahl);
            n.knopf(QStringLiteral("Messwerte ändern / ASCII-Datei lesen"));
            tun(n);
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
};

// ---------------------------------------------------------------------------
// Values dialog

// 130 steps: the pages show 1-60, 61-120 and then the last 60 (71-130), the
// first 30 rows of a page on the left; back goes to 61-120. Each row shows
// its number, its depth with two decimals and the three values; the count
// button names the count.
TEST_F(PenetroPruefung, ValuesDialogPages)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 130);
    r.deltatiefe = 0.02;
    std::vector<std::pair<int, int>> seiten;
    std::vector<Wertezeile> erste;
    QString zaehler, titel;
    QStringList koepfe;
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [&](TemplateDialog& d) {
            titel = d.title();
            erste = wertetabelle(d);
            seiten.push_back(seite(d));
            zaehler = knopftext(d, QStringLiteral("Messwerte ändern"));
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Text)
                    koepfe << d.text(id).trimmed();
        });
        n.knopf(QStringLiteral("&vor"), [&](TemplateDialog& d) { seiten.push_back(seite(d)); });
        n.knopf(QStringLiteral("&zurück"), [&](TemplateDialog& d) { seiten.push_back(seite(d)); });
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { seiten.push_back(seite(d)); });
    });
    EXPECT_EQ(seiten, (std::vector<std::pair<int, int>>{{1, 60}, {61, 120}, {71, 130}, {61, 120}})) << verlauf(p);
    EXPECT_EQ(titel.trimmed(), QStringLiteral("Penetrologger 1"));
    EXPECT_EQ(zaehler.trimmed(), QStringLiteral("130 Messwerte ändern"));
    for (const char* kopf : {"Nr", "t [m]", "Mittel [MPa]", "Min [MPa]", "Max [MPa]"})
        EXPECT_TRUE(koepfe.contains(QString::fromUtf8(kopf))) << kopf;
    ASSERT_EQ(erste.size(), 60u);
    EXPECT_EQ(erste[0].tiefe, QStringLiteral("0.00"));
    EXPECT_EQ(erste[59].tiefe, QStringLiteral("1.18")) << "step 60 lies 59 steps of 0.02 below the top";
    EXPECT_EQ(erste[1].mittel, QStringLiteral("0.75"));
    EXPECT_EQ(erste[1].minimum, QStringLiteral("0.50"));
    EXPECT_EQ(erste[1].maximum, QStringLiteral("1.00"));
    EXPECT_EQ(r.anzwerte, 130);
    EXPECT_EQ(r.mwbb[130], 65.0);
}

// "&vor" takes over what was typed into the shown rows; values the user
// did not touch are not rounded to the two decimals shown (1.234 stays
// 1.234): paging through the table must not change the data.
TEST_F(PenetroPruefung, ValuesTakenOverWhenPaging)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 130);
    r.mwmit[1] = 1.234;
    r.mwaa[1] = 0.987;
    r.mwbb[1] = 2.346;
    r.mwmit[125] = 1.234;
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) {
            const auto t = wertetabelle(d);
            ASSERT_GE(t.size(), 2u);
            EXPECT_EQ(t[0].mittel, QStringLiteral("1.23"));
            d.setText(t[1].idmittel, QStringLiteral("4.5"));
            d.setText(t[1].idmittel + 1, QStringLiteral("3.25"));
        });
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            const auto t = wertetabelle(d);
            ASSERT_FALSE(t.empty());
            d.setText(t.back().idmittel + 2, QStringLiteral("77.25"));
        });
    });
    EXPECT_EQ(r.mwmit[1], 1.234);
    EXPECT_EQ(r.mwaa[1], 0.987);
    EXPECT_EQ(r.mwbb[1], 2.346);
    EXPECT_NEAR(r.mwmit[2], 4.5, 1e-6);
    EXPECT_NEAR(r.mwaa[2], 3.25, 1e-6);
    EXPECT_NEAR(r.mwbb[120], 77.25, 1e-6) << "typed on the second page, taken by \"&fertig\"";
    EXPECT_EQ(r.mwmit[125], 1.234);
    EXPECT_EQ(r.anzwerte, 130);
    EXPECT_FALSE(datengesichert);
}

// The count button asks "Anzahl Messwerte" in 1..500 until a fitting count
// is given. Raising 100 to 110 moves every step down by 10 in all three
// columns (steps 1-10 read 0, old step 100 is step 110); lowering keeps the
// columns and shows fewer steps.
TEST_F(PenetroPruefung, CountChangedThroughItsQuestion)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 100);
    QStringList fragen;
    QString zaehler;
    auto anzahl = [&](const QString& wert) {
        return [&fragen, wert](TemplateDialog& d) {
            fragen << d.title();
            int e = 0;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Edit) {
                    e = id;
                    break;
                }
            ASSERT_NE(e, 0) << "the count question has an edit";
            d.setText(e, wert);
            bestaetigen(d);
        };
    };
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) { knopfmit(d, QStringLiteral(" Messwerte ändern")); });
        n.knopf(QStringLiteral("@"), anzahl(QStringLiteral("501")));
        n.knopf(QStringLiteral("@"), anzahl(QStringLiteral("0")));
        n.knopf(QStringLiteral("@"), anzahl(QStringLiteral("110")));
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            zaehler = knopftext(d, QStringLiteral("Messwerte ändern"));
        });
    });
    ASSERT_EQ(fragen.size(), 3) << verlauf(p);
    EXPECT_EQ(fragen[0].trimmed(), QStringLiteral("Messwerte"));
    EXPECT_EQ(zaehler.trimmed(), QStringLiteral("110 Messwerte ändern"));
    ASSERT_EQ(r.anzwerte, 110);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(r.mwaa[size_t(i)], 0) << i;
        EXPECT_EQ(r.mwbb[size_t(i)], 0) << i;
        EXPECT_EQ(r.mwmit[size_t(i)], 0) << i;
    }
    for (int i = 11; i <= 110; ++i) {
        EXPECT_EQ(r.mwaa[size_t(i)], (i - 10) / 4.0) << i;
        EXPECT_EQ(r.mwbb[size_t(i)], (i - 10) / 2.0) << i;
        EXPECT_EQ(r.mwmit[size_t(i)], 3.0 * (i - 10) / 8.0) << i;
    }

    // Lowering to 105: the first 105 steps as they were.
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) { knopfmit(d, QStringLiteral(" Messwerte ändern")); });
        n.knopf(QStringLiteral("@"), anzahl(QStringLiteral("105")));
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerte, 105);
    EXPECT_EQ(r.mwbb[11], 0.5);
    EXPECT_EQ(r.mwbb[105], 47.5);
}

// A new diagram has no steps: its values dialog shows no rows; a count of
// 5 given through the question gives five empty steps at once, rows 1-5
// shown at depths 0.00 .. 0.04.
TEST_F(PenetroPruefung, FirstStepsOfANewDiagram)
{
    neuepenetrologger(1);
    std::vector<Wertezeile> leer, danach;
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("@"), [&](TemplateDialog& d) {
            leer = wertetabelle(d);
            knopfmit(d, QStringLiteral(" Messwerte ändern"));
        });
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Edit) {
                    d.setText(id, QStringLiteral("5"));
                    break;
                }
            bestaetigen(d);
        });
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { danach = wertetabelle(d); });
    });
    EXPECT_TRUE(leer.empty()) << leer.size() << " rows shown for no steps";
    ASSERT_EQ(danach.size(), 5u) << verlauf(p);
    EXPECT_EQ(danach[0].nr, 1);
    EXPECT_EQ(danach[4].nr, 5);
    EXPECT_EQ(danach[4].tiefe, QStringLiteral("0.04"));
    EXPECT_EQ(danach[2].mittel, QStringLiteral("0.00"));
    const twerte_penetro& r = penetro->rec(1);
    ASSERT_EQ(r.anzwerte, 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(r.mwmit[size_t(i)] + r.mwaa[size_t(i)] + r.mwbb[size_t(i)], 0) << i;
}

// "&Abbruch" after paging, typing and a count change gives back the count
// and every value of the start of the dialog, exactly (also values that a
// single-precision number cannot hold).
TEST_F(PenetroPruefung, CancelGivesBackCountAndValues)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 100);
    r.mwmit[3] = 0.1;
    r.mwaa[70] = 1.234;
    const auto vorher = std::make_unique<twerte_penetro>(r);
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) {
            const auto t = wertetabelle(d);
            ASSERT_FALSE(t.empty());
            d.setText(t[0].idmittel, QStringLiteral("9"));
        });
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) { knopfmit(d, QStringLiteral(" Messwerte ändern")); });
        n.knopf(QStringLiteral("@"), [](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Edit) {
                    d.setText(id, QStringLiteral("120"));
                    break;
                }
            bestaetigen(d);
        });
        n.knopf(QStringLiteral("&Abbruch"));
    });
    ASSERT_EQ(r.anzwerte, 100) << verlauf(p);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(r.mwaa[size_t(i)], vorher->mwaa[size_t(i)]) << i;
        EXPECT_EQ(r.mwbb[size_t(i)], vorher->mwbb[size_t(i)]) << i;
        EXPECT_EQ(r.mwmit[size_t(i)], vorher->mwmit[size_t(i)]) << i;
    }
}

// ---------------------------------------------------------------------------
// The diagram's own dialog

// The text under the diagram is taken over when a button closes the dialog
// (here "Grunddaten", whose dialog is cancelled), but not when the window is
// closed.
TEST_F(PenetroPruefung, TextUnderTheDiagramTakenByButtonsOnly)
{
    neuepenetrologger(1);
    auto textedit = [](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                return id;
        return 0;
    };
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("Grunddaten"), [&](TemplateDialog& d) {
            ASSERT_NE(textedit(d), 0);
            d.setText(textedit(d), QStringLiteral("Feld A#Acker"));
        });
        n.knopf(QStringLiteral("&Abbruch"));
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(penetro->rec(1).textunter.trimmed(), QStringLiteral("Feld A#Acker")) << verlauf(p);

    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QString(), [&](TemplateDialog& d) { d.setText(textedit(d), QStringLiteral("verworfen")); });
    });
    EXPECT_EQ(penetro->rec(1).textunter.trimmed(), QStringLiteral("Feld A#Acker"));
}

// ---------------------------------------------------------------------------
// Sheet rules of the diagrams

// No diagrams: saved, nothing to undo. Two moves: undo takes back only the
// second, and only the selected diagram moved; vertical moves change the
// offset, never the entered elevation. Mirroring twice restores the
// positions. Of two overlapping diagrams the lower-numbered is selected.
TEST_F(PenetroPruefung, MoveUndoMirrorAndSelect)
{
    ASSERT_EQ(penetro->anzpenetrometer, 0);
    EXPECT_TRUE(penetro->gesichert());
    EXPECT_FALSE(penetro->undogeht());

    neuepenetrologger(2);
    for (int i = 1; i <= 2; ++i) {
        twerte_penetro& r = penetro->rec(i);
        r.g.links = 10;
        r.g.oben = 100;
        r.g.breite = 4;
        r.g.hoehe = 2;
    }
    penetro->rec(2).g.links = 12;
    // (11, 99) lies in both boxes: the first is selected.
    EXPECT_TRUE(penetro->selektieren(11, 99));
    EXPECT_FALSE(penetro->selektieren(11, 100)) << "the top edge itself is outside";
    EXPECT_TRUE(penetro->istselektiert(1));
    EXPECT_FALSE(penetro->istselektiert(2));
    EXPECT_TRUE(penetro->selektieren(13, 99));
    EXPECT_FALSE(penetro->istselektiert(1)) << "a second click toggles the first again";
    EXPECT_TRUE(penetro->selektieren(11, 99));

    penetro->adddxdy(1, 2);
    penetro->adddxdy(0.5, -3);
    EXPECT_DOUBLE_EQ(penetro->rec(1).g.links, 11.5);
    EXPECT_DOUBLE_EQ(penetro->rec(1).g.doben, -1);
    EXPECT_EQ(penetro->rec(1).g.oben, 100) << "the entered elevation is not changed by moving";
    EXPECT_EQ(penetro->rec(2).g.links, 12);
    EXPECT_TRUE(penetro->undogeht());
    penetro->doundo();
    EXPECT_DOUBLE_EQ(penetro->rec(1).g.links, 11);
    EXPECT_DOUBLE_EQ(penetro->rec(1).g.doben, 2);
    EXPECT_FALSE(penetro->undogeht());

    penetro->spiegeln(20);
    EXPECT_DOUBLE_EQ(penetro->rec(1).g.links, 25) << "40 - (11 + 4)";
    EXPECT_DOUBLE_EQ(penetro->rec(2).g.links, 24);
    penetro->spiegeln(20);
    EXPECT_DOUBLE_EQ(penetro->rec(1).g.links, 11);
    EXPECT_DOUBLE_EQ(penetro->rec(2).g.links, 12);
}

// ---------------------------------------------------------------------------
// Damaged step counts

// A document whose penetrologger block gives a negative step count is
// refused: reported, and the open document stays as it was. A clipboard
// body with a negative step count adds no diagram.
TEST_F(PenetroPruefung, NegativeStepCountsAreRefused)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    r.textunter = QStringLiteral("Sondierfeld Nord");
    penetrostufen(r, 3);
    messlatte1->darstellen = 5;
    messlatte1->txt = QStringLiteral("mNHN");
    const QString gut = pfad(QStringLiteral("gut.kzq"));
    speichernunter(gut);
    QStringList z = zeilenvon(gut);
    const qsizetype t = z.indexOf(QStringLiteral("Sondierfeld Nord"));
    ASSERT_GT(t, 0);
    ASSERT_EQ(z[t + 17], QStringLiteral("3"));
    z[t + 17] = QStringLiteral("-3");
    const QString kaputt = schreiben(QStringLiteral("kaputt.kzq"), z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");

    // The open document: a different diagram.
    hclientfenster->sendCommand(101);
    neuepenetrologger(1);
    penetro->rec(1).textunter = QStringLiteral("offen");
    penetrostufen(penetro->rec(1), 5);
    const QString offen = pfad(QStringLiteral("offen.kzq"));
    speichernunter(offen);
    p.clear();
    laden(kaputt);
    EXPECT_FALSE(meldungen(p).isEmpty()) << "the damage is reported";
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    EXPECT_EQ(penetro->rec(1).textunter, QStringLiteral("offen"));
    EXPECT_EQ(penetro->rec(1).anzwerte, 5);
    EXPECT_GE(penetro->rec(1).anzwerte, 0);
    EXPECT_EQ(dokumentname, offen);

    // The clipboard: diagram 1 copied, its count made negative, pasted.
    penetro->rec(1).g.selek = true;
    hclientfenster->sendCommand(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    QStringList k = ck.zeichenketten;
    ASSERT_GT(k.size(), 22);
    ASSERT_EQ(k[0], QStringLiteral("Klemmbrett Penetrologger"));
    ASSERT_EQ(k[21].trimmed(), QStringLiteral("5")) << "the step count is line 21 of the body";
    k[21] = QStringLiteral("-5");
    tklemmbrett neu;
    neu.zeichenketten = k;
    ASSERT_TRUE(neu.schreiben(false));
    penetro->rec(1).g.selek = false;
    p.clear();
    befehl(205, [](Nutzer&) {});
    EXPECT_EQ(penetro->anzpenetrometer, 1) << "a diagram was made of a broken body: "
                                           << penetro->rec(2).anzwerte << " steps; shown: " << verlauf(p);
    for (int i = 1; i <= penetro->anzpenetrometer; ++i)
        EXPECT_GE(penetro->rec(i).anzwerte, 0);
}

// ---------------------------------------------------------------------------
// The measuring rod and the diagram outlines as drawn. The trace sheet maps
// world x 0..41.58 onto 0..17875.2 device units and world y 75..104.7 onto
// 0..12768, so every position below is worked out from the world values.

int gx(double x) { return int(std::lround(x * 1.4 * 12768 / 41.58)); }
int gy(double y) { return int(std::lround((y - 75) * 12768 / 29.7)); }

/// The numbers of a trace line after its keyword.
std::vector<int> zahlen(const QString& zeile)
{
    std::vector<int> r;
    const QStringList f = zeile.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < f.size(); ++i) {
        bool ok = false;
        const int v = f[i].toInt(&ok);
        if (ok)
            r.push_back(v);
    }
    return r;
}

class PenetroPruefungLatte : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        rechterrand = 41.58;
        latte.darstellen = 5;
        latte.unten = 95;
        latte.oben = 103;
    }
    /// Lines starting with `wort`, as their numbers.
    std::vector<std::vector<int>> mit(const QString& wort) const
    {
        std::vector<std::vector<int>> r;
        for (const QString& z : zeilen(wort))
            r.push_back(zahlen(z));
        return r;
    }
    /// The black segments as (y bottom, y top) in device units, x checked.
    std::vector<std::pair<int, int>> schwarz(double x, double breite) const
    {
        std::vector<std::pair<int, int>> r;
        for (const QString& z : zeilen(QStringLiteral("fill"))) {
            if (!z.startsWith(QStringLiteral("fill 0 0 0 ")))
                continue;
            const auto v = zahlen(z);
            // r g b kind, then the corner points
            int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
            for (size_t i = 4; i + 1 < v.size(); i += 2) {
                x0 = std::min(x0, v[i]);
                x1 = std::max(x1, v[i]);
                y0 = std::min(y0, v[i + 1]);
                y1 = std::max(y1, v[i + 1]);
            }
            EXPECT_EQ(x0, gx(x)) << s(z);
            EXPECT_EQ(x1, gx(x + breite)) << s(z);
            r.push_back({y0, y1});
        }
        return r;
    }
    /// The white boxes behind the texts (left, bottom, right, top), in order.
    std::vector<std::array<int, 4>> textkaesten() const
    {
        std::vector<std::array<int, 4>> r;
        for (const QString& z : zeilen(QStringLiteral("fill"))) {
            if (!z.startsWith(QStringLiteral("fill 255 255 255 ")))
                continue;
            const auto v = zahlen(z);
            std::array<int, 4> k{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
            for (size_t i = 4; i + 1 < v.size(); i += 2) {
                k[0] = std::min(k[0], v[i]);
                k[1] = std::min(k[1], v[i + 1]);
                k[2] = std::max(k[2], v[i]);
                k[3] = std::max(k[3], v[i + 1]);
            }
            r.push_back(k);
        }
        return r;
    }
    tmesslatte latte;
};

// Levels 95 to 103, step 1, bar at x 2 of width 0.2: eight segments, black
// 95-96, 97-98, 99-100, 101-102; labels 95.00 .. 103.00 right of the bar,
// right-aligned in one column, each centred on its level; "mNN" above the
// top label in the same column. (With the horizontal lines on, so that the
// texts get their white boxes.)
TEST_F(PenetroPruefungLatte, SegmentsAndLabels)
{
    latte.mithorilinien = 5;
    logtest::Textprotokoll tp(trace);
    latte.paint();
    EXPECT_EQ(schwarz(2, 0.2), (std::vector<std::pair<int, int>>{
                                   {gy(95), gy(96)}, {gy(97), gy(98)}, {gy(99), gy(100)}, {gy(101), gy(102)}}));
    EXPECT_EQ(tp.texte(), (QStringList{QStringLiteral("mNN"), QStringLiteral("95.00"), QStringLiteral("96.00"),
                                       QStringLiteral("97.00"), QStringLiteral("98.00"), QStringLiteral("99.00"),
                                       QStringLiteral("100.00"), QStringLiteral("101.00"), QStringLiteral("102.00"),
                                       QStringLiteral("103.00")}));
    // Every segment outlined: the bar's outline spans 95..103.
    int unten = 1 << 30, oben = -(1 << 30);
    for (const auto& v : mit(QStringLiteral("line"))) {
        ASSERT_EQ(v.size(), 4u);
        if (v[0] == 0 && v[2] == gx(41.58))
            continue; // a horizontal line across the picture
        for (int i : {0, 2})
            EXPECT_TRUE(v[size_t(i)] == gx(2) || v[size_t(i)] == gx(2.2)) << "a line off the bar";
        unten = std::min({unten, v[1], v[3]});
        oben = std::max({oben, v[1], v[3]});
    }
    EXPECT_EQ(unten, gy(95));
    EXPECT_EQ(oben, gy(103));

    const auto k = textkaesten();
    ASSERT_EQ(k.size(), 10u);
    for (size_t i = 0; i < k.size(); ++i) {
        EXPECT_EQ(k[i][2], k[0][2]) << "text " << i << " ends in the common column";
        EXPECT_GT(k[i][0], gx(2.2)) << "text " << i << " starts right of the bar";
    }
    for (int l = 0; l <= 8; ++l) {
        const auto& b = k[size_t(l + 1)];
        EXPECT_NEAR((b[1] + b[3]) / 2.0, gy(95 + l), 8) << "label " << 95 + l << " centred on its level";
    }
    EXPECT_GE(k[0][1], k[9][3]) << "the unit text stands above the top label";
}

// Level step and decimals: levels 95 to 102.5 give seven segments and
// labels up to 102.00 only; with no decimals the labels are the nearest
// whole numbers (95.6 reads 96).
TEST_F(PenetroPruefungLatte, LastWholeStepAndWholeNumbers)
{
    {
        latte.oben = 102.5f;
        logtest::Textprotokoll tp(trace);
        latte.paint();
        EXPECT_EQ(schwarz(2, 0.2).size(), 4u);
        const QStringList t = tp.texte();
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t.back(), QStringLiteral("102.00")) << s(t.join(' '));
        EXPECT_FALSE(t.contains(QStringLiteral("102.50")));
        int oben = -(1 << 30);
        for (const auto& v : mit(QStringLiteral("line")))
            oben = std::max({oben, v[1], v[3]});
        EXPECT_EQ(oben, gy(102)) << "the bar ends at the last whole step";
    }
    trace.clear();
    {
        latte.oben = 103;
        latte.unten = 95.6f;
        latte.anzahlstellen = 0;
        logtest::Textprotokoll tp(trace);
        latte.paint();
        EXPECT_EQ(tp.texte(), (QStringList{QStringLiteral("mNN"), QStringLiteral("96"), QStringLiteral("97"),
                                           QStringLiteral("98"), QStringLiteral("99"), QStringLiteral("100"),
                                           QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    }
}

// Horizontal lines at every level 95..103 from the left distance to the
// picture's right edge less the right distance, in the lines' pen; moving
// the rod up by 5 moves bar, labels and lines while the labels read the
// same levels.
TEST_F(PenetroPruefungLatte, HorizontalLinesAndMovingUp)
{
    latte.mithorilinien = 5;
    latte.abstdlinks = 1;
    latte.abstdrechts = 2;
    latte.ro = 10;
    latte.gr = 20;
    latte.bl = 30;
    latte.penw = 0.3f;
    latte.unten = 90;
    latte.oben = 98;
    auto linien = [this] {
        std::vector<int> y;
        for (const auto& v : mit(QStringLiteral("line")))
            if (v[0] == gx(1) && v[2] == gx(39.58) && v[1] == v[3])
                y.push_back(v[1]);
        return y;
    };
    latte.paint();
    ASSERT_FALSE(zeilen(QStringLiteral("pen")).isEmpty());
    EXPECT_EQ(zeilen(QStringLiteral("pen")).first(), QStringLiteral("pen 10 20 30 0.300"));
    std::vector<int> erwartet;
    for (int l = 90; l <= 98; ++l)
        erwartet.push_back(gy(l));
    EXPECT_EQ(linien(), erwartet);

    latte.selek = true;
    latte.adddxdy(0, 5);
    trace.clear();
    logtest::Textprotokoll tp(trace);
    latte.paint();
    erwartet.clear();
    for (int l = 95; l <= 103; ++l)
        erwartet.push_back(gy(l));
    EXPECT_EQ(linien(), erwartet);
    EXPECT_EQ(schwarz(2, 0.2).front(), (std::pair<int, int>{gy(95), gy(96)}));
    const QStringList t = tp.texte();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[1], QStringLiteral("90.00")) << "the labels still read the levels";
    EXPECT_EQ(t.back(), QStringLiteral("98.00"));
    EXPECT_EQ(latte.oben, 98.0f);
}

// The outline of the move tool: every diagram's box shifted by (rx, ry),
// the box reaching from the lower edge (elevation + offset - depth) to the
// upper edge; none without diagrams.
TEST_F(PenetroPruefungLatte, DiagramOutlinesForTheMoveTool)
{
    tpenetro p;
    p.boxzeichnen(1, 1);
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty() && zeilen(QStringLiteral("rect")).isEmpty())
        << s(trace.text());
    p.anzpenetrometer = 2;
    p.rec(1).g.links = 10;
    p.rec(1).g.oben = 100;
    p.rec(1).g.doben = 1;
    p.rec(1).g.breite = 4;
    p.rec(1).g.hoehe = 3;
    p.rec(2).g.links = 20;
    p.rec(2).g.oben = 95;
    p.rec(2).g.breite = 2;
    p.rec(2).g.hoehe = 5;
    trace.clear();
    p.boxzeichnen(1, -2);
    // Corner points drawn, whatever the kernel's primitive.
    std::vector<std::pair<int, int>> punkte;
    for (const QString& z : trace.lines()) {
        const auto v = zahlen(z);
        if (z.startsWith(QStringLiteral("pen")))
            continue;
        for (size_t i = z.startsWith(QStringLiteral("fill")) ? 4 : 0; i + 1 < v.size(); i += 2)
            punkte.push_back({v[i], v[i + 1]});
    }
    auto hat = [&](double x, double y) {
        return std::find(punkte.begin(), punkte.end(), std::pair<int, int>{gx(x), gy(y)}) != punkte.end();
    };
    // Diagram 1: x 11..15, y 96..99; diagram 2: x 21..23, y 88..93.
    for (const auto& [x, y] : {std::pair{11.0, 96.0}, {15.0, 96.0}, {15.0, 99.0}, {11.0, 99.0}, {21.0, 88.0},
                               {23.0, 88.0}, {23.0, 93.0}, {21.0, 93.0}})
        EXPECT_TRUE(hat(x, y)) << "corner " << x << " " << y << "\n" << s(trace.text());
}

} // namespace
