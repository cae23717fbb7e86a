// The text legend and the soil-type legend form as the user meets them:
// the legend's box as it is laid out on the sheet, its dialog with the two
// sub-dialogs, its own file, and the form that composes the soil types.
#include "tests/legends/legendendialog.h"
#include "tests/legends/textlegendeprogramm.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/bodenlegende.h"
#include "legends/textlegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <iostream>
#include <gtest/gtest.h>

namespace
{

using legendendialog::alle;

using platform::DialogControlType;
using platform::TemplateDialog;
using textlegendetest::dateischreiben;
using textlegendetest::dateizeilen;
using textlegendetest::kLegendenknopf;

std::string s(const QString& t) { return t.toStdString(); }

/// The first control of kind `art` after the control reading `text`.
int nachtext(TemplateDialog& d, const QString& text, DialogControlType art = DialogControlType::Edit)
{
    const int label = steuerelement(d, text);
    if (label == 0) {
        ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
        return 0;
    }
    for (int id : d.ids())
        if (id > label && d.type(id) == art)
            return id;
    ADD_FAILURE() << "nothing after " << s(text);
    return 0;
}

// ---------------------------------------------------------------------------
// The box of the text legend as a drawing lays it out

class TextLegendePruefungLayout : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        altmemo = textmemo;
        textmemo = &memo;
        alt[0] = blatthoehe;
        alt[1] = relrandlinks;
        alt[2] = relrandrechts;
        alt[3] = rechterrand;
        blatthoehe = 297;
        relrandlinks = relrandrechts = 0.05;
        rechterrand = 41.58;
        t.null();
        t.boollegende = 5;
    }
    void TearDown() override
    {
        blatthoehe = alt[0];
        relrandlinks = alt[1];
        relrandrechts = alt[2];
        rechterrand = alt[3];
        textmemo = altmemo;
        LogTest::TearDown();
    }
    /// Only these groundwater entries shown, no sample entries.
    void nurgrundwasser(std::initializer_list<int> gezeigt)
    {
        for (int i = 1; i <= kGrundwassersymbole; ++i)
            t.gwsymbol[i].darstellen = 6;
        for (int i : gezeigt)
            t.gwsymbol[i].darstellen = 5;
        for (int i = 1; i <= kProbensymbole; ++i)
            t.probensymbol[i].darstellen = 6;
    }
    /// Depth of the box's lower edge below the anchor after a drawing.
    double tiefe(int freizeilen)
    {
        memo.zeilen.clear();
        for (int i = 1; i <= freizeilen; ++i)
            memo.zeilen << QStringLiteral("frei %1").arg(i);
        start();
        t.paint();
        return t.yleg - t.yulegende;
    }

    Ttextmemo memo;
    Ttextmemo* altmemo = nullptr;
    ttextlegende t;
    double alt[4] = {};
};

} // namespace

// With a heading and two groundwater entries the free lines follow at
// 1.2 lines per line used and 1.4 per groundwater entry: the first one
// 6.4 lines below the anchor, each further one 1.2 lines lower; a line's
// end is half a line below it. The line height is found from the drawing
// itself, so the test holds for every font size.
TEST_F(TextLegendePruefungLayout, FreeLinesFollowHeadingAndGroundwaterRows)
{
    t.ueberschrift = QStringLiteral("Zeichen");
    nurgrundwasser({1, 2});
    const double zwei = tiefe(2);
    const double drei = tiefe(3);
    const double vier = tiefe(4);
    const double zeile = (drei - zwei) / 1.2;
    ASSERT_GT(zeile, 0.0) << "a further free line makes the box longer";
    EXPECT_NEAR(vier - drei, 1.2 * zeile, 1e-6 * zeile) << "every free line is 1.2 lines lower";
    // Second free line: (4 x 1.2 + 2 x 1.4) lines, its end half a line lower.
    EXPECT_NEAR(zwei, (4 * 1.2 + 2 * 1.4 + 0.5) * zeile, 0.05 * zeile)
        << "box depth " << zwei << " in lines: " << zwei / zeile;
    EXPECT_EQ(t.izeile, 1 + 2 + 4) << "heading, two groundwater rows and four free lines";
}

// Without a heading the groundwater rows move up one line: the fifth row's
// level line stands 4 x 2.4 + 1 - 0.5 lines below the anchor and the entry
// ends 2.6 lines lower. Hidden rows take no space.
TEST_F(TextLegendePruefungLayout, NewLegendWithoutHeadingStacksFiveGroundwaterRows)
{
    nurgrundwasser({1, 2});
    const double zwei = tiefe(2);
    const double drei = tiefe(3);
    const double zeile = (drei - zwei) / 1.2;
    ASSERT_GT(zeile, 0.0);
    // No heading: the free lines stand at (izeile x 1.2 + 2 x 1.4) lines.
    EXPECT_NEAR(zwei, (3 * 1.2 + 2 * 1.4 + 0.5) * zeile, 0.05 * zeile) << zwei / zeile << " lines";

    nurgrundwasser({1, 2, 3, 4, 5});
    const double fuenf = tiefe(0);
    EXPECT_NEAR(fuenf, (4 * 2.4 + 1.0 - 0.5 + 1.1 + 1.5) * zeile, 0.05 * zeile)
        << "five rows without a heading end " << fuenf / zeile << " lines below the anchor";
    EXPECT_DOUBLE_EQ(t.nullzeile, 1.0);

    // The box's upper edge: 1.5 lines of the heading size above the anchor
    // (the same size here, so the same line).
    t.imag_ueber = t.imag_text;
    tiefe(0);
    EXPECT_NEAR(t.yolegende - t.yleg, 1.5 * zeile, 0.05 * zeile);
    EXPECT_LT(t.xllegende, t.xleg) << "the box starts a character left of the anchor";
}

// Five lines a column: the heading and four groundwater rows fill the first
// column; the fifth row and the three free lines start a second column at
// the right end of the first, so the box is no deeper than the first column.
TEST_F(TextLegendePruefungLayout, FullColumnContinuesBesideTheFirst)
{
    t.ueberschrift = QStringLiteral("Zeichen");
    nurgrundwasser({1, 2});
    const double zeile = (tiefe(3) - tiefe(2)) / 1.2;
    ASSERT_GT(zeile, 0.0);

    nurgrundwasser({1, 2, 3, 4});
    t.anzzeilen = 50;
    const double vierreihen = tiefe(0);
    const double breite1 = t.xrlegende;
    nurgrundwasser({1, 2, 3, 4, 5});
    t.anzzeilen = 5;
    const double tief = tiefe(3);
    // First column: the fourth row's level line at 4 x 2.4 - 0.5 lines, its end 2.6 lower.
    EXPECT_NEAR(tief, (4 * 2.4 - 0.5 + 2.6) * zeile, 0.05 * zeile) << tief / zeile << " lines";
    EXPECT_NEAR(tief, vierreihen, 0.05 * zeile) << "the second column is shorter than the first";
    EXPECT_NEAR(t.xleghilf, breite1, 1e-9) << "the second column starts where the first ends";
    EXPECT_GT(t.xrlegende, t.xleghilf) << "the second column widens the box";
    EXPECT_EQ(t.izeile, 4) << "the fifth row and three free lines in the second column";
}

// The move tool reads the lower left corner and sets it again: the same
// corner leaves the legend where it is, another one moves it by the
// difference; the next drawing finds the box there.
TEST_F(TextLegendePruefungLayout, CornerReadAndSetMovesByTheDifference)
{
    t.ueberschrift = QStringLiteral("Zeichen");
    memo.zeilen = {QStringLiteral("frei")};
    start();
    t.paint();
    double x = 0, y = 0;
    t.getxy(x, y);
    EXPECT_DOUBLE_EQ(x, t.xllegende);
    EXPECT_DOUBLE_EQ(y, t.yulegende);
    t.xysetzen(x, y);
    EXPECT_NEAR(t.xleg, 145.0, 1e-9);
    EXPECT_NEAR(t.yleg, 200.0, 1e-9);
    t.xysetzen(x + 12.5, y - 30.0);
    EXPECT_NEAR(t.xleg, 157.5, 1e-9);
    EXPECT_NEAR(t.yleg, 170.0, 1e-9);
    start();
    t.paint();
    double x2 = 0, y2 = 0;
    t.getxy(x2, y2);
    EXPECT_NEAR(x2, x + 12.5, 1e-6);
    EXPECT_NEAR(y2, y - 30.0, 1e-6);
}

// A hidden legend draws nothing and is not found by the move tool.
TEST_F(TextLegendePruefungLayout, HiddenLegendDrawsNothingAndIsNotFound)
{
    memo.zeilen = {QStringLiteral("frei")};
    start();
    t.paint(); // shown once: the box is known
    t.boollegende = 6;
    start();
    t.paint();
    EXPECT_FALSE(trace.text().contains(QStringLiteral("line ")) || trace.text().contains(QStringLiteral("fill ")))
        << s(trace.text().left(400));
    qint32 itab = 7;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = 0;
    for (int xmo = 0; xmo < 2000; xmo += 50)
        for (int ymo = 0; ymo < 2000; ymo += 50) {
            t.findenfuerverschieben(itab, x1, y1, dx, dy, dxd, dyd, xmo, ymo, 0, 1.4, 0, 1, 0, 1.4 * 297, 0, 297);
            ASSERT_EQ(itab, 0) << xmo << "," << ymo;
        }
}

// Shown sample entries stand below the groundwater rows, 1.5 lines apart,
// and push the free lines down: these start at (izeile x 1.2 +
// (groundwater rows + 1.5) x 1.4) lines.
TEST_F(TextLegendePruefungLayout, SampleRowsPushTheFreeLinesDown)
{
    t.ueberschrift = QStringLiteral("Zeichen");
    nurgrundwasser({1, 2});
    t.probensymbol[1].darstellen = 5;
    t.probensymbol[2].darstellen = 5;
    const double zwei = tiefe(2);
    const double drei = tiefe(3);
    const double zeile = (drei - zwei) / 1.2;
    ASSERT_GT(zeile, 0.0);
    // Second sample row: (4 - 2 + 1) x 2.4 + 2 x 1.5 - 1 lines, its end 1.5 lines lower.
    EXPECT_NEAR(tiefe(0), (3 * 2.4 + 2 * 1.5 - 1 + 1.5) * zeile, 0.05 * zeile) << tiefe(0) / zeile << " lines";
    // Second free line: 6 x 1.2 + 3.5 x 1.4, its end half a line lower.
    EXPECT_NEAR(zwei, (6 * 1.2 + 3.5 * 1.4 + 0.5) * zeile, 0.05 * zeile) << zwei / zeile << " lines";
}

// The white box under the legend is the box the move tool and the frame
// use, and every stroke of the entries stands inside it; the frame is drawn
// only when switched on.
TEST_F(TextLegendePruefungLayout, EntriesStandInsideTheWhiteBoxAndTheFrame)
{
    t.ueberschrift = QStringLiteral("Zeichenerklärung");
    for (int i = 1; i <= kProbensymbole; ++i)
        t.probensymbol[i].darstellen = 5;
    memo.zeilen = {QStringLiteral("Höhen in m NHN"), QStringLiteral("Maßstab 1:100")};
    struct Strich {
        double x1, y1, x2, y2;
    };
    auto zeichnen = [&](int rahmen, std::vector<Strich>& striche, std::vector<double>& fuellung) {
        t.legendemitrahmen = rahmen;
        start();
        t.paint();
        striche.clear();
        fuellung.clear();
        for (const QString& z : trace.text().split(QLatin1Char('\n'))) {
            const QStringList f = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (f.value(0) == QStringLiteral("line") && f.size() >= 5)
                striche.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
            if (f.value(0) == QStringLiteral("fill") && f.size() >= 13 && f[1] == QStringLiteral("255") &&
                f[2] == QStringLiteral("255") && f[3] == QStringLiteral("255")) {
                ASSERT_TRUE(fuellung.empty()) << "one white box";
                for (int i = 5; i < 13; ++i)
                    fuellung.push_back(f[i].toDouble());
            }
        }
    };
    std::vector<Strich> mit, ohne;
    std::vector<double> fmit, fohne;
    zeichnen(5, mit, fmit);
    zeichnen(6, ohne, fohne);
    ASSERT_EQ(fmit.size(), 8u) << "no white box under the legend";
    ASSERT_GT(ohne.size(), 50u) << "the entries are drawn";
    const double l = std::min({fmit[0], fmit[2], fmit[4], fmit[6]});
    const double r = std::max({fmit[0], fmit[2], fmit[4], fmit[6]});
    const double u = std::min({fmit[1], fmit[3], fmit[5], fmit[7]});
    const double o = std::max({fmit[1], fmit[3], fmit[5], fmit[7]});
    // The box in device units: the same proportions as the box in millimetres.
    EXPECT_NEAR((r - l) / (o - u), (t.xrlegende - t.xllegende) / (t.yolegende - t.yulegende), 0.01);
    const double mm = (r - l) / (t.xrlegende - t.xllegende);
    EXPECT_NEAR(l / mm, t.xllegende, 0.1);
    EXPECT_NEAR(u / mm, t.yulegende, 0.1);
    int aussen = 0;
    std::string erster;
    for (const Strich& st : ohne)
        for (auto [x, y] : {std::pair{st.x1, st.y1}, std::pair{st.x2, st.y2}})
            if (x < l - 2 || x > r + 2 || y < u - 2 || y > o + 2) {
                if (aussen++ == 0)
                    erster = std::to_string(x) + "," + std::to_string(y);
            }
    EXPECT_EQ(aussen, 0) << "strokes outside the box [" << l << "," << u << " - " << r << "," << o << "], first at "
                         << erster;
    EXPECT_GE(mit.size(), ohne.size() + 4) << "the frame adds the four sides";
    int kanten = 0;
    for (const Strich& st : mit) {
        const bool senkrecht = std::abs(st.x1 - st.x2) < 1 && (std::abs(st.x1 - l) < 2 || std::abs(st.x1 - r) < 2) &&
                               std::abs(std::abs(st.y1 - st.y2) - (o - u)) < 2;
        const bool waagrecht = std::abs(st.y1 - st.y2) < 1 && (std::abs(st.y1 - u) < 2 || std::abs(st.y1 - o) < 2) &&
                               std::abs(std::abs(st.x1 - st.x2) - (r - l)) < 2;
        kanten += senkrecht || waagrecht;
    }
    EXPECT_EQ(kanten, 4) << "the frame outlines the white box";
}

// With a second column the white box still holds every stroke: the box
// grows with the column to its right.
TEST_F(TextLegendePruefungLayout, SecondColumnStaysInsideTheWhiteBox)
{
    t.ueberschrift = QStringLiteral("Zeichen");
    t.anzzeilen = 5;
    t.legendemitrahmen = 6;
    t.probensymbol[2].darstellen = 5;
    memo.zeilen = {QStringLiteral("frei 1"), QStringLiteral("ein längerer freier Text"), QStringLiteral("frei 3")};
    start();
    t.paint();
    ASSERT_GT(t.xleghilf, t.xleg) << "a second column";
    std::vector<double> f;
    int aussen = 0, striche = 0;
    std::string erster;
    const QStringList zeilen = trace.text().split(QLatin1Char('\n'));
    for (const QString& z : zeilen) {
        const QStringList w = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.value(0) == QStringLiteral("fill") && w.size() >= 13 && w[1] == QStringLiteral("255"))
            for (int i = 5; i < 13; ++i)
                f.push_back(w[i].toDouble());
    }
    ASSERT_EQ(f.size(), 8u);
    const double l = std::min({f[0], f[2], f[4], f[6]}), r = std::max({f[0], f[2], f[4], f[6]});
    const double u = std::min({f[1], f[3], f[5], f[7]}), o = std::max({f[1], f[3], f[5], f[7]});
    for (const QString& z : zeilen) {
        const QStringList w = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.value(0) != QStringLiteral("line") || w.size() < 5)
            continue;
        ++striche;
        for (int k : {1, 3}) {
            const double x = w[k].toDouble(), y = w[k + 1].toDouble();
            if (x < l - 2 || x > r + 2 || y < u - 2 || y > o + 2)
                if (aussen++ == 0)
                    erster = std::to_string(x) + "," + std::to_string(y);
        }
    }
    ASSERT_GT(striche, 50);
    EXPECT_EQ(aussen, 0) << "strokes outside the box [" << l << "," << u << " - " << r << "," << o << "], first at "
                         << erster;
}

// A new legend has the defaults the user expects to find.
TEST(TextLegendePruefungStart, NewLegendDefaults)
{
    ttextlegende t;
    t.ueberschrift = QStringLiteral("alt");
    t.gwsymbol[2].darstellen = 6;
    t.probensymbol[1].darstellen = 5;
    t.null();
    EXPECT_EQ(t.boollegende, 6);
    EXPECT_EQ(t.legendemitrahmen, 5);
    EXPECT_EQ(t.anzzeilen, 50);
    EXPECT_TRUE(t.ueberschrift.isEmpty());
    EXPECT_DOUBLE_EQ(t.xleg, 145.0);
    EXPECT_DOUBLE_EQ(t.yleg, 200.0);
    EXPECT_DOUBLE_EQ(t.imag_text, 25.0);
    EXPECT_DOUBLE_EQ(t.imag_ueber, 30.0);
    const struct {
        int art;
        char zch;
        const char* text;
    } gw[] = {{2, 'W', "Bohrende"}, {3, 'B', "angebohrt"}, {1, 'R', "GW Ruhe"}, {4, 'Q', "versickert"},
              {5, 'P', "angestiegen"}};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.gwsymbol[i].darstellen, 5);
        EXPECT_EQ(t.gwsymbol[i].art, gw[i - 1].art);
        EXPECT_EQ(t.gwsymbol[i].zch, QLatin1Char(gw[i - 1].zch));
        EXPECT_EQ(t.gwsymbol[i].txttext, QString::fromUtf8(gw[i - 1].text));
        EXPECT_EQ(t.gwsymbol[i].txttiefe, QStringLiteral("2,45"));
        EXPECT_EQ(t.gwsymbol[i].txtdatum, QStringLiteral("30.04.14"));
    }
    const char keys[] = {'s', 'r', 'o'};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.probensymbol[i].darstellen, 6);
        EXPECT_EQ(t.probensymbol[i].art, i);
        EXPECT_EQ(t.probensymbol[i].zch, QLatin1Char(keys[i - 1]));
    }
}

// ---------------------------------------------------------------------------
// The dialogs and files, through the running program

namespace
{

class TextLegendePruefung : public textlegendetest::Programm
{
};

} // namespace

// While "&Legende eintragen" is off only the switch, OK and Abbruch take
// input; switched on, everything does.
TEST_F(TextLegendePruefung, ControlsFollowTheLegendSwitch)
{
    ASSERT_EQ(textlegende->boollegende, 6);
    std::vector<int> aus, an;
    waehlen();
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        const int schalter = steuerelement(d, QStringLiteral("&Legende eintragen"));
        ASSERT_NE(schalter, 0);
        auto pruefen = [&](std::vector<int>& falsch, bool soll) {
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if (id == schalter || t == DialogControlType::Text || t == DialogControlType::GroupBox ||
                    t == DialogControlType::Anchor)
                    continue;
                const QString c = lesbar(d.text(id));
                if (c == QStringLiteral("OK") || c == QStringLiteral("Abbruch"))
                    continue;
                if (d.isEnabled(id) != soll)
                    falsch.push_back(id);
            }
        };
        pruefen(aus, false);
        d.click(schalter);
        pruefen(an, true);
        EXPECT_TRUE(d.isEnabled(steuerelement(d, QStringLiteral("&OK"))));
    });
    befehlausfuehren(2002);
    EXPECT_TRUE(aus.empty()) << aus.size() << " controls take input while the legend is off " << verlauf(p);
    EXPECT_TRUE(an.empty()) << an.size() << " controls stay off while the legend is on";
    EXPECT_EQ(textlegende->boollegende, 6);
}

// OK takes the values: sizes typed in millimetres are kept in tenths, a
// line count below five becomes five, the frame can be switched off; the
// document is marked changed.
TEST_F(TextLegendePruefung, OkTakesPositionSizesLinesAndFrame)
{
    struct Fall {
        const char* zeilen;
        int erwartet;
    } faelle[] = {{"2", 5}, {"-3", 5}, {"5", 5}, {"12", 12}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        textlegende->null();
        datengesichert = true;
        waehlen();
        antworten(&p, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            d.click(steuerelement(d, QStringLiteral("&Legende eintragen")));
            d.click(steuerelement(d, QStringLiteral("mit &Rahmen")));
            d.typeText(nachtext(d, QStringLiteral("x [mm]:")), QStringLiteral("60.5"));
            d.typeText(nachtext(d, QStringLiteral("y [mm]:")), QStringLiteral("80"));
            d.typeText(nachtext(d, QStringLiteral("Überschrift:")), QStringLiteral("Zeichenerklärung"));
            d.typeText(nachtext(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("4"));
            d.typeText(nachtext(d, QStringLiteral("Schriftgröße Texte [mm]:")), QStringLiteral("3.5"));
            d.typeText(nachtext(d, QStringLiteral("max. Anzahl Zeilen")), QString::fromUtf8(f.zeilen));
        });
        befehlausfuehren(2002);
        const ttextlegende& t = *textlegende;
        EXPECT_EQ(t.boollegende, 5) << verlauf(p);
        EXPECT_EQ(t.legendemitrahmen, 6);
        EXPECT_DOUBLE_EQ(t.xleg, 60.5);
        EXPECT_DOUBLE_EQ(t.yleg, 80.0);
        EXPECT_EQ(t.ueberschrift, QStringLiteral("Zeichenerklärung"));
        EXPECT_DOUBLE_EQ(t.imag_ueber, 40.0);
        EXPECT_DOUBLE_EQ(t.imag_text, 35.0);
        EXPECT_EQ(t.anzzeilen, f.erwartet);
        EXPECT_FALSE(datengesichert);
        p.clear();
    }
}

// Abbruch after the sub-dialogs and a sub-action took values over: the
// position, the heading, the sizes, the frame, every groundwater and sample
// entry and the free lines are as they were when the dialog opened.
TEST_F(TextLegendePruefung, AbbruchUndoesWhatTheSubDialogsTookOver)
{
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("vorher");
    textmemo->zeilen = {QStringLiteral("frei 1")};
    const QStringList vorher = textlegende->save();
    const double xalt = textlegende->xleg;

    waehlen();
    antworten(&p, QStringLiteral("Grundwassers&ymbole"), [](TemplateDialog& d) {
        d.typeText(nachtext(d, QStringLiteral("x [mm]:")), QStringLiteral("33"));
        d.typeText(nachtext(d, QStringLiteral("y [mm]:")), QStringLiteral("44"));
        d.typeText(nachtext(d, QStringLiteral("Überschrift:")), QStringLiteral("nachher"));
        d.typeText(nachtext(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("6"));
        d.typeText(nachtext(d, QStringLiteral("Schriftgröße Texte [mm]:")), QStringLiteral("5"));
        d.click(steuerelement(d, QStringLiteral("mit &Rahmen")));
    });
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const std::vector<int> listen = alle(d, DialogControlType::DropDownList);
        const std::vector<int> boxen = alle(d, DialogControlType::CheckBox);
        const std::vector<int> edits = alle(d, DialogControlType::Edit);
        ASSERT_EQ(listen.size(), 5u);
        ASSERT_EQ(boxen.size(), 5u);
        ASSERT_EQ(edits.size(), 15u);
        d.typeText(edits[0], QStringLiteral("9,99"));
        d.typeText(edits[4], QStringLiteral("01.01.01"));
        d.typeText(edits[14], QStringLiteral("anders"));
        d.selectItem(listen[0], 0);
        d.selectItem(listen[4], 1);
        d.click(boxen[2]);
    });
    antworten(&p, QStringLiteral("Probensymbole"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("Sonderprobe")));
        d.click(steuerelement(d, QStringLiteral("Kernprobe")));
        d.click(steuerelement(d, QStringLiteral("gestörte Probe")));
    });
    antworten(&p, QStringLiteral("&Abbruch"), [&xalt](TemplateDialog&) {
        // The values were taken over while the dialog ran.
        EXPECT_DOUBLE_EQ(textlegende->xleg, 33.0);
        EXPECT_NE(textlegende->xleg, xalt);
        EXPECT_EQ(textlegende->probensymbol[1].darstellen, 5);
        EXPECT_EQ(textlegende->gwsymbol[1].txttiefe, QStringLiteral("9,99"));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(textlegende->save(), vorher) << "Abbruch left taken-over values " << verlauf(p);
    EXPECT_EQ(textlegende->gwsymbol[1].art, 2);
    EXPECT_EQ(textlegende->gwsymbol[1].zch, QLatin1Char('W'));
    EXPECT_EQ(textlegende->gwsymbol[5].zch, QLatin1Char('P'));
    EXPECT_EQ(textlegende->gwsymbol[3].darstellen, 5);
    EXPECT_EQ(textlegende->probensymbol[1].darstellen, 6);
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("vorher"));
    EXPECT_DOUBLE_EQ(textlegende->imag_text, 25.0);
}

// A legend file made by hand in the documented form is read through
// "Laden      ": an entry line without a sample part leaves that sample
// entry at its default (hidden) even when it was shown before; free lines
// come back unchanged, empty and indented ones too. "Speichern  " writes
// the same lines again, reals in the 23-character exponent form.
TEST_F(TextLegendePruefung, HandMadeLegendFileIsReadAndWrittenAgain)
{
    QStringList datei{QStringLiteral("QUOR txtlegende_01"),
                      QStringLiteral("Zeichenerklärung"),
                      QStringLiteral(" 3.50000000000000E+0001"),
                      QStringLiteral(" 2.00000000000000E+0001"),
                      QStringLiteral("5"),
                      QStringLiteral(" 1.20000000000000E+0002"),
                      QStringLiteral(" 9.00000000000000E+0001"),
                      QStringLiteral("7"),
                      QStringLiteral("6"),
                      QStringLiteral("5")};
    const struct {
        const char* a;
        const char* tiefe;
        const char* text;
        const char* zch;
    } gw[] = {{"5 1", "1,10", "Ruhe", "R"},
              {"6 2 # 5 # 2 # r # ", "2,20", "Bohrende", "W"},
              {"5 5 # 5 # 3 # o # ", "3,30", "angestiegen", "P"},
              {"6 4", "4,40", "versickert", "Q"},
              {"5 3", "5,50", "angebohrt", "B"}};
    for (const auto& e : gw)
        datei << QString::fromUtf8(e.a) << QString::fromUtf8(e.tiefe) << QStringLiteral("12.03.24")
              << QString::fromUtf8(e.text) << QString::fromUtf8(e.zch);
    const QStringList frei{QStringLiteral("Höhen in m NN"), QString(), QStringLiteral("   eingerückt"),
                           QStringLiteral("Ende")};
    datei << QString::number(frei.size()) << frei;
    const QString pfad = ordner + QStringLiteral("hand.txtl_vrd");
    dateischreiben(pfad, datei);

    textlegende->probensymbol[1].darstellen = 5; // shown before: the file says nothing of it
    textmemo->zeilen = {QStringLiteral("alt")};
    waehlen();
    antworten(&p, QStringLiteral("Laden"),
              [](TemplateDialog& d) { d.click(steuerelement(d, QStringLiteral("&Legende eintragen"))); });
    antwort::dateiwaehlen(pfad);
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);

    const ttextlegende& t = *textlegende;
    EXPECT_EQ(t.ueberschrift, QStringLiteral("Zeichenerklärung")) << verlauf(p);
    EXPECT_DOUBLE_EQ(t.imag_ueber, 35.0);
    EXPECT_DOUBLE_EQ(t.imag_text, 20.0);
    EXPECT_EQ(t.boollegende, 5);
    EXPECT_DOUBLE_EQ(t.xleg, 120.0);
    EXPECT_DOUBLE_EQ(t.yleg, 90.0);
    EXPECT_EQ(t.anzzeilen, 7);
    EXPECT_EQ(t.legendemitrahmen, 6);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.gwsymbol[i].darstellen, QString::fromUtf8(gw[i - 1].a).left(1).toInt());
        EXPECT_EQ(t.gwsymbol[i].art, QString::fromUtf8(gw[i - 1].a).mid(2, 1).toInt());
        EXPECT_EQ(t.gwsymbol[i].txttiefe, QString::fromUtf8(gw[i - 1].tiefe));
        EXPECT_EQ(t.gwsymbol[i].txtdatum, QStringLiteral("12.03.24"));
        EXPECT_EQ(t.gwsymbol[i].txttext, QString::fromUtf8(gw[i - 1].text));
        EXPECT_EQ(t.gwsymbol[i].zch, QString::fromUtf8(gw[i - 1].zch)[0]);
    }
    EXPECT_EQ(t.probensymbol[1].darstellen, 6) << "entry 1 carries no sample part: its default";
    EXPECT_EQ(t.probensymbol[1].zch, QLatin1Char('s'));
    EXPECT_EQ(t.probensymbol[2].darstellen, 5);
    EXPECT_EQ(t.probensymbol[2].art, 2);
    EXPECT_EQ(t.probensymbol[3].darstellen, 5);
    EXPECT_EQ(t.probensymbol[3].zch, QLatin1Char('o'));
    EXPECT_EQ(textmemo->zeilen, frei);
    EXPECT_FALSE(datengesichert);

    // Written again through "Speichern  ".
    const QString neu = ordner + QStringLiteral("neu.txtl_vrd");
    waehlen();
    antworten(&p, QStringLiteral("Speichern"));
    antwort::dateiwaehlen(neu);
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    const QStringList z = dateizeilen(neu);
    ASSERT_EQ(z.size(), datei.size()) << s(z.join(QLatin1Char('|')));
    const QRegularExpression reell(QStringLiteral("^[ -]\\d\\.\\d{14}E[+-]\\d{4}$"));
    for (int i : {2, 3, 5, 6}) {
        EXPECT_TRUE(reell.match(z[i]).hasMatch()) << "line " << i + 1 << ": \"" << s(z[i]) << "\"";
        EXPECT_DOUBLE_EQ(z[i].trimmed().toDouble(), datei[i].trimmed().toDouble()) << i;
    }
    EXPECT_EQ(z[0], datei[0]);
    EXPECT_EQ(z[1], datei[1]);
    EXPECT_EQ(z.mid(7, 3), datei.mid(7, 3));
    // Line a of every entry: the first three with their sample part.
    EXPECT_EQ(z[10], QStringLiteral("5 1 # 6 # 1 # s # "));
    EXPECT_EQ(z[15], QStringLiteral("6 2 # 5 # 2 # r # "));
    EXPECT_EQ(z[20], QStringLiteral("5 5 # 5 # 3 # o # "));
    EXPECT_EQ(z[25], QStringLiteral("6 4"));
    EXPECT_EQ(z[30], QStringLiteral("5 3"));
    EXPECT_EQ(z.mid(35), datei.mid(35)) << "the free lines unchanged";
}

// A legend file loaded inside the dialog and then Abbruch: the entries,
// the heading and the free lines are those from before the dialog.
TEST_F(TextLegendePruefung, LegendFileLoadedThenAbbruchRestoresTheLegend)
{
    const QString pfad = ordner + QStringLiteral("andere.txtl_vrd");
    textlegende->ueberschrift = QStringLiteral("aus der Datei");
    textlegende->gwsymbol[2].txttext = QStringLiteral("Datei-Wasser");
    textlegende->gwsymbol[4].darstellen = 6;
    textlegende->probensymbol[3].darstellen = 5;
    textmemo->zeilen = {QStringLiteral("Datei 1"), QStringLiteral("Datei 2"), QStringLiteral("Datei 3")};
    antwort::dateiwaehlen(pfad);
    textlegende->dateispeichern();
    ASSERT_EQ(dateizeilen(pfad).value(0), QStringLiteral("QUOR txtlegende_01"));

    textlegende->null();
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("offen");
    textmemo->zeilen = {QStringLiteral("bleibt")};
    const QStringList vorher = textlegende->save();
    waehlen();
    antworten(&p, QStringLiteral("Laden"));
    antwort::dateiwaehlen(pfad);
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nachtext(d, QStringLiteral("Überschrift:"))), QStringLiteral("aus der Datei"))
            << "the dialog shows what was loaded";
    });
    befehlausfuehren(2002);
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("offen")) << verlauf(p);
    EXPECT_EQ(textlegende->gwsymbol[2].txttext, QStringLiteral("angebohrt"));
    EXPECT_EQ(textlegende->gwsymbol[4].darstellen, 5);
    EXPECT_EQ(textlegende->probensymbol[3].darstellen, 6);
    EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("bleibt")});
    EXPECT_EQ(textlegende->save(), vorher);
}

// What the dialog changed is taken back by Edit/Undo.
TEST_F(TextLegendePruefung, UndoTakesBackTheDialog)
{
    schnappschussdiensteeintragen();
    keindokument = false;
    textlegende->ueberschrift = QStringLiteral("erste");
    textmemo->zeilen = {QStringLiteral("eins")};
    const QByteArray vorher = dokumentbytes();
    waehlen();
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("&Legende eintragen")));
        d.typeText(nachtext(d, QStringLiteral("Überschrift:")), QStringLiteral("zweite"));
        d.typeText(nachtext(d, QStringLiteral("x [mm]:")), QStringLiteral("99"));
    });
    befehlausfuehren(2002);
    ASSERT_EQ(textlegende->ueberschrift, QStringLiteral("zweite")) << verlauf(p);
    befehlausfuehren(201);
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("erste"));
    EXPECT_DOUBLE_EQ(textlegende->xleg, 145.0);
    EXPECT_EQ(textlegende->boollegende, 6);
    EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";
}

// Legend files and documents are ANSI text: characters of its code page
// ("–", "Ø", "€", "„“") come back as typed; one it cannot hold ("≥") is
// named in a "Hinweis" box when the legend file is written, never lost in
// silence.
TEST_F(TextLegendePruefung, SpecialCharactersSurviveFileAndDocument)
{
    const QString ueber = QStringLiteral("Zeichen – Ø 10 cm");
    const QStringList frei{QStringLiteral("Kosten 12 €"), QStringLiteral("Grundwasser ≥ 2,0 m"),
                           QStringLiteral("Tiefe in m u. GOK")};
    QStringList zurueck = frei;
    zurueck[1] = QStringLiteral("Grundwasser ? 2,0 m");
    textlegende->ueberschrift = ueber;
    textlegende->gwsymbol[1].txttext = QStringLiteral("Messung „neu“");
    textmemo->zeilen = frei;
    const QString pfad = ordner + QStringLiteral("zeichen.txtl_vrd");
    antwort::dateiwaehlen(pfad);
    QString hinweis;
    antwort::meldung(&hinweis, 1);
    textlegende->dateispeichern();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("≥"))) << hinweis.toStdString();
    keindokument = false;
    const QByteArray dok = dokumentbytes();

    textlegende->null();
    textmemo->zeilen.clear();
    antwort::dateiwaehlen(pfad);
    ASSERT_TRUE(textlegende->dateiladen());
    EXPECT_EQ(textlegende->ueberschrift, ueber);
    EXPECT_EQ(textlegende->gwsymbol[1].txttext, QStringLiteral("Messung „neu“"));
    EXPECT_EQ(textmemo->zeilen, zurueck) << "the legend file";

    textlegende->null();
    textmemo->zeilen.clear();
    ASSERT_EQ(dokumentauslesen(dok, ordner + QStringLiteral("z.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(textlegende->ueberschrift, ueber);
    EXPECT_EQ(textmemo->zeilen, zurueck) << "the document";
}

// The free lines' editor: "&Laden" replaces the lines by a text file's,
// "&Speichern" writes them, trailing blank lines go when it closes; a file
// that cannot be read closes the editor and leaves the lines.
TEST_F(TextLegendePruefung, FreeTextEditorLoadsAndSavesTextFiles)
{
    const QString ein = ordner + QStringLiteral("ein.txt");
    dateischreiben(ein, {QStringLiteral("Zeile A"), QString(), QStringLiteral("  Zeile C"), QStringLiteral("   "),
                         QString()});
    const QString aus = ordner + QStringLiteral("aus.txt");
    textmemo->zeilen = {QStringLiteral("alt")};
    textlegende->boollegende = 5;
    QString gezeigt, titel = QStringLiteral("?");
    waehlen();
    antworten(&p, QStringLiteral("\"&Freie Texte\" ändern"));
    antwort::imDialog([&](TemplateDialog& d) {
        titel = d.title();
        EXPECT_EQ(d.text(11), QStringLiteral("&Laden"));
        EXPECT_EQ(d.text(12), QStringLiteral("&Speichern"));
        EXPECT_EQ(d.text(13), QStringLiteral("&Beenden"));
        EXPECT_EQ(d.text(10), QStringLiteral("alt"));
        d.click(11);
        gezeigt = d.text(10);
        d.click(12);
        d.click(13);
    });
    antwort::dateiwaehlen(ein);
    antwort::dateiwaehlen(aus);
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_TRUE(titel.isEmpty()) << s(titel);
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral("Zeile A\r\n\r\n  Zeile C"))) << s(gezeigt);
    EXPECT_EQ(textmemo->zeilen, (QStringList{QStringLiteral("Zeile A"), QString(), QStringLiteral("  Zeile C")}));
    const QStringList geschrieben = dateizeilen(aus);
    ASSERT_GE(geschrieben.size(), 3) << "the editor wrote no text file";
    EXPECT_EQ(geschrieben.mid(0, 3), (QStringList{QStringLiteral("Zeile A"), QString(), QStringLiteral("  Zeile C")}));

    // A folder in place of a file cannot be read.
    textmemo->zeilen = {QStringLiteral("bleibt")};
    bool zu = false;
    waehlen();
    antworten(&p, QStringLiteral("\"&Freie Texte\" ändern"));
    antwort::imDialog([&](TemplateDialog& d) {
        d.click(11);
        zu = d.isEnded();
        if (!zu)
            d.click(13);
    });
    antwort::dateiwaehlen(ordner + QStringLiteral("fehlt/nicht.txt"));
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_TRUE(zu) << "the editor stays open after a file it could not read";
    EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("bleibt")});
}

// Every kind chosen in the groundwater dialog gives its symbol key;
// Abbruch in that dialog takes nothing; OK in the sample dialog gives the
// samples their keys again.
TEST_F(TextLegendePruefung, SymbolDialogsGiveEveryKindItsKey)
{
    textlegende->boollegende = 5;
    textlegende->probensymbol[1].zch = QLatin1Char('q');
    textlegende->probensymbol[2].zch = QLatin1Char('x');
    const QString lang(80, QLatin1Char('L'));
    textlegende->gwsymbol[4].txttext = lang;
    int gezeigtlaenge = -1;
    waehlen();
    antworten(&p, QStringLiteral("Grundwassers&ymbole"));
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const std::vector<int> edits = alle(d, DialogControlType::Edit);
        ASSERT_EQ(edits.size(), 15u);
        d.typeText(edits[2], QStringLiteral("verworfen"));
        d.selectItem(alle(d, DialogControlType::DropDownList)[0], 0);
    });
    antworten(&p, QStringLiteral("Grundwassers&ymbole"), [](TemplateDialog&) {
        EXPECT_EQ(textlegende->gwsymbol[1].txttext, QStringLiteral("Bohrende")) << "Abbruch took the row";
        EXPECT_EQ(textlegende->gwsymbol[1].zch, QLatin1Char('W'));
    });
    antworten(&p, QStringLiteral("&OK"), [&gezeigtlaenge](TemplateDialog& d) {
        const std::vector<int> listen = alle(d, DialogControlType::DropDownList);
        ASSERT_EQ(listen.size(), 5u);
        EXPECT_EQ(d.itemCount(listen[0]), 5);
        EXPECT_EQ(d.itemText(listen[0], 0), QStringLiteral("Ruhe"));
        EXPECT_EQ(d.itemText(listen[0], 4), QStringLiteral("angestiegen"));
        gezeigtlaenge = int(d.text(alle(d, DialogControlType::Edit)[11]).size());
        for (int i = 0; i < 5; ++i)
            d.selectItem(listen[i], 4 - i);
    });
    antworten(&p, QStringLiteral("Probensymbole"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_NE(steuerelement(d, QStringLiteral("Welche Proben darstellen?")), 0);
        d.click(steuerelement(d, QStringLiteral("Sonderprobe")));
    });
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    const char keys[] = {'P', 'Q', 'B', 'W', 'R'};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textlegende->gwsymbol[i].art, 6 - i) << verlauf(p);
        EXPECT_EQ(textlegende->gwsymbol[i].zch, QLatin1Char(keys[i - 1]));
    }
    EXPECT_EQ(gezeigtlaenge, 60) << "the dialog shows at most 60 characters of a text";
    EXPECT_EQ(textlegende->probensymbol[1].darstellen, 5);
    EXPECT_EQ(textlegende->probensymbol[1].zch, QLatin1Char('s'));
    EXPECT_EQ(textlegende->probensymbol[2].zch, QLatin1Char('r'));
    EXPECT_EQ(textlegende->probensymbol[3].zch, QLatin1Char('o'));
}

// A click on the legend in a scrolled, zoomed view opens its dialog; a
// click beside it does not; a hidden legend is never found.
TEST_F(TextLegendePruefung, ClickInAScrolledZoomedViewFindsTheBox)
{
    const int altint[] = {hori, verti, clientlinks, clientoben, clienthoehe};
    const double altreal[] = {vergroesserung, vergroesserungstandard, blattfaktor, blatthoehe};
    hori = 100;
    verti = 50;
    clientlinks = 3;
    clientoben = 7;
    clienthoehe = 4000;
    vergroesserung = 2;
    vergroesserungstandard = 1;
    blattfaktor = 1;
    blatthoehe = 297;
    // Sheet millimetres to client pixels, the inverse of the click test.
    auto px = [](double mm) { return qint32(std::lround(mm * 12768 / (297.0 * 2) - 100 + 3)); };
    auto py = [](double mm) { return qint32(std::lround(4000 + 50 - 7 - mm * 12768 / (297.0 * 2))); };
    textlegende->boollegende = 5;
    textlegende->xllegende = 100;
    textlegende->xrlegende = 200;
    textlegende->yulegende = 100;
    textlegende->yolegende = 150;
    antworten(&p, QStringLiteral("&Abbruch"));
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_TRUE(textlegende->finden(px(150), py(125)));
    EXPECT_TRUE(textlegende->finden(px(101), py(149)));
    EXPECT_FALSE(textlegende->finden(px(99), py(125)));
    EXPECT_FALSE(textlegende->finden(px(150), py(151)));
    EXPECT_FALSE(textlegende->finden(px(201), py(125)));
    EXPECT_FALSE(textlegende->finden(px(150), py(99)));
    textlegende->boollegende = 6;
    EXPECT_FALSE(textlegende->finden(px(150), py(125)));
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Legende GW-Symbole, Proben und \"Freie Texte\""));
    hori = altint[0];
    verti = altint[1];
    clientlinks = altint[2];
    clientoben = altint[3];
    clienthoehe = altint[4];
    vergroesserung = altreal[0];
    vergroesserungstandard = altreal[1];
    blattfaktor = altreal[2];
    blatthoehe = altreal[3];
}

// ---------------------------------------------------------------------------
// Soil-type legend form

// The catalogue lists offer every catalogue entry with a code, as short
// text, blank and long text in parentheses, in catalogue order; the form
// shows its captions.
TEST_F(TextLegendePruefung, SoilTypeFormOffersTheCatalogueWithCodes)
{
    ASSERT_TRUE(sep);
    ASSERT_GT(sep->getanzpetroh(), 0) << "the catalogue shipped with the program";
    QStringList haupt, genese;
    for (int i = 1; i <= sep->getanzpetroh(); ++i)
        if (sep->getpetrohcode(i) != 0)
            haupt << sep->getpetrohalles(i);
    for (int i = 1; i <= sep->getanzgenese(); ++i)
        if (sep->getgenesecode(i) != 0)
            genese << sep->getgenesealles(i);
    QStringList gezeigthaupt, gezeigtgenese, texte;
    QString titel;
    antwort::imDialog([&](TemplateDialog& d) {
        titel = d.title();
        for (int i = 0; i < d.itemCount(idBlPetroh); ++i)
            gezeigthaupt << d.itemText(idBlPetroh, i);
        for (int i = 0; i < d.itemCount(idBlGenese); ++i)
            gezeigtgenese << d.itemText(idBlGenese, i);
        for (int id : {idBlLabel1, idBlLabel2, idBlLabel4, idBlLabel3, idBlLabel5, idBlGruppe, idBlOK, idBlAbbruch,
                       idBlLoeschen, idBlSpeichern, idBlLaden})
            texte << d.text(id);
        d.click(idBlAbbruch);
    });
    EXPECT_FALSE(Bodenlegende->zeigen());
    EXPECT_EQ(titel, QStringLiteral("Bodenlegende definieren"));
    EXPECT_EQ(gezeigthaupt, haupt);
    EXPECT_EQ(gezeigtgenese, genese);
    EXPECT_EQ(texte, (QStringList{"Petrographie", "(Hauptgemenge)", "Petrographie", "(Nebengemenge)", "Genese",
                                  "Bodenart-Legende", "&OK", "&Abbruch", "Alles &Löschen", "&Speichern",
                                  "La&den"}));
}

// Double-clicking takes a catalogue entry once; the last entry dragged to
// the top becomes the first; Delete and the waste bin with nothing selected
// or an empty list take nothing; OK stores texts and catalogue codes, and
// the document carries them as count and three lines an entry.
TEST_F(TextLegendePruefung, SoilTypeFormStoresWhatWasComposedAndTheDocumentCarriesIt)
{
    ASSERT_TRUE(sep && sep->getanzpetron() > 0 && sep->getanzgenese() > 0);
    QString n1, g1;
    int leer = -1, zweimal = -1, ohneauswahl = -1;
    antwort::imDialog([&](TemplateDialog& d) {
        // Nothing to remove yet.
        d.pressKey(idBlLegendenwerte, 46);
        leer = d.itemCount(idBlLegendenwerte);
        n1 = d.itemText(idBlPetron, 0);
        g1 = d.itemText(idBlGenese, 0);
        d.doubleClickItem(idBlPetron, 0);
        d.doubleClickItem(idBlPetron, 0);
        zweimal = d.itemCount(idBlLegendenwerte);
        d.doubleClickItem(idBlGenese, 0);
        ASSERT_EQ(d.itemCount(idBlLegendenwerte), 2);
        // The last to the top.
        EXPECT_TRUE(d.dragItem(idBlLegendenwerte, 1, idBlLegendenwerte, 0));
        ohneauswahl = d.itemCount(idBlLegendenwerte);
        d.click(idBlOK);
    });
    EXPECT_TRUE(Bodenlegende->zeigen());
    EXPECT_EQ(leer, 0);
    EXPECT_EQ(zweimal, 1) << "the same entry twice is one entry";
    EXPECT_EQ(ohneauswahl, 2);
    ASSERT_EQ(Bodenlegende->getaktlistcount(), 2);
    EXPECT_EQ(Bodenlegende->aktliststr, (QStringList{g1, n1})) << "the last entry dragged to the top";
    int gcode = 0, ncode = 0;
    for (int i = 1; i <= sep->getanzgenese(); ++i)
        if (sep->getgenesealles(i) == g1 && sep->getgenesecode(i) != 0) {
            gcode = sep->getgenesecode(i);
            break;
        }
    for (int i = 1; i <= sep->getanzpetron(); ++i)
        if (sep->getpetronalles(i) == n1 && sep->getpetroncode(i) != 0) {
            ncode = sep->getpetroncode(i);
            break;
        }
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), gcode);
    EXPECT_EQ(Bodenlegende->getaktlistcode(2), ncode);

    // The document carries the list: count, shown text, stored text, code.
    keindokument = false;
    const QByteArray b = dokumentbytes();
    const QStringList z = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    const QString g1l = QString::fromLatin1(g1.toLatin1());
    const QStringList erwartet{QStringLiteral("2"), g1, g1, QString::number(gcode), n1, n1, QString::number(ncode)};
    bool gefunden = false;
    for (int i = 0; i + erwartet.size() <= z.size() && !gefunden; ++i) {
        QStringList stueck = z.mid(i, erwartet.size());
        for (QString& l : stueck)
            l = QString::fromLatin1(l.toLatin1());
        QStringList soll = erwartet;
        for (QString& l : soll)
            l = QString::fromLatin1(l.toLatin1());
        gefunden = stueck == soll;
    }
    EXPECT_TRUE(gefunden) << "no block of three lines an entry for " << s(g1l);

    Bodenlegende->standard();
    EXPECT_EQ(Bodenlegende->getaktlistcount(), 0);
    ASSERT_EQ(dokumentauslesen(b, ordner + QStringLiteral("b.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->aktliststr, (QStringList{g1, n1}));
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), gcode);
}

// A legend file loaded and then left with Abbruch changes nothing stored;
// the next showing lists the stored legend again, not the file's.
TEST_F(TextLegendePruefung, SoilTypeFileLoadedThenAbbruchKeepsTheStoredLegend)
{
    Bodenlegende->aktliststr = {QStringLiteral("G (Kies)")};
    Bodenlegende->aktlistcode = {QStringLiteral("40")};
    const QString pfad = ordner + QStringLiteral("drei.boa");
    dateischreiben(pfad, {QStringLiteral("QUORBodenartlegende"), QStringLiteral("3"), QStringLiteral("S (Sand)"),
                          QStringLiteral("30"), QStringLiteral("U (Schluff)"), QStringLiteral("20"),
                          QStringLiteral("T (Ton)"), QStringLiteral("10")});
    QStringList geladen, wieder;
    antwort::imDialog([&](TemplateDialog& d) {
        d.click(idBlLaden);
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            geladen << d.itemText(idBlLegendenwerte, i);
        d.click(idBlAbbruch);
    });
    antwort::dateiwaehlen(pfad);
    EXPECT_FALSE(Bodenlegende->zeigen());
    EXPECT_EQ(geladen, (QStringList{"S (Sand)", "U (Schluff)", "T (Ton)"}));
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("G (Kies)")});
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), 40);
    antwort::imDialog([&](TemplateDialog& d) {
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            wieder << d.itemText(idBlLegendenwerte, i);
        d.click(idBlAbbruch);
    });
    EXPECT_FALSE(Bodenlegende->zeigen());
    EXPECT_EQ(wieder, QStringList{QStringLiteral("G (Kies)")});
}

// "Alles &Löschen" answered with OK and then "&OK": the stored legend is
// empty. "&Speichern" with the file dialog cancelled writes nothing. A
// legend file with umlauts comes back as it was written.
TEST_F(TextLegendePruefung, SoilTypeFormEmptiesOnRequestAndKeepsUmlautsInItsFile)
{
    const QStringList texte{QStringLiteral("Mg (Geschiebemergel)"), QStringLiteral("gö (gestört)"),
                            QStringLiteral("Ü (Überschüttung)")};
    Bodenlegende->aktliststr = texte;
    Bodenlegende->aktlistcode = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
    const QString pfad = ordner + QStringLiteral("umlaute.boa");
    QStringList geladen;
    int nachloeschen = -1;
    antwort::imDialog([&](TemplateDialog& d) {
        d.click(idBlSpeichern); // cancelled
        d.click(idBlSpeichern); // written
        d.click(idBlLoeschen);  // answered with OK
        nachloeschen = d.itemCount(idBlLegendenwerte);
        d.click(idBlLaden);
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            geladen << d.itemText(idBlLegendenwerte, i);
        d.click(idBlLoeschen);
        d.click(idBlOK);
    });
    antwort::dateiwaehlen(QString());
    antwort::dateiwaehlen(pfad);
    QStringList fragen;
    antwort::meldung(fragen, 1);
    antwort::dateiwaehlen(pfad);
    antwort::meldung(fragen, 1);
    EXPECT_TRUE(Bodenlegende->zeigen());
    EXPECT_EQ(nachloeschen, 0);
    EXPECT_EQ(geladen, texte) << "the legend file did not give back its texts";
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("Alles löschen ?"))) << s(fragen[0]);
    EXPECT_EQ(Bodenlegende->getaktlistcount(), 0);
    EXPECT_TRUE(Bodenlegende->aktlistcode.isEmpty());
    const QStringList z = dateizeilen(pfad);
    EXPECT_EQ(z.value(0), QStringLiteral("QUORBodenartlegende"));
    EXPECT_EQ(z.value(1), QStringLiteral("3"));
    EXPECT_EQ(z.value(7), QStringLiteral("103"));
}

// A legend file that cannot be written is not passed over in silence:
// the user is told, for the text legend and for the soil-type list alike,
// and nothing of the legends is lost.
TEST_F(TextLegendePruefung, LegendFilesThatCannotBeWrittenAreReported)
{
    const QString gesperrt = ordner + QStringLiteral("fehlt/nicht/da");
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("bleibt");
    const QStringList vorher = textlegende->save();
    waehlen();
    antworten(&p, QStringLiteral("Speichern"));
    antwort::dateiwaehlen(gesperrt + QStringLiteral(".txtl_vrd"));
    // A message, if one comes, then the dialog again.
    Protokoll danach;
    antworten(&danach, QString());
    antworten(&danach, QString());
    befehlausfuehren(2002);
    platform::clearResponders();
    bool meldung = false;
    for (const Gezeigt& g : danach)
        meldung = meldung || g.art == platform::ModalKind::MessageBox;
    EXPECT_TRUE(meldung) << "a legend file that was not written was not reported " << verlauf(danach);
    EXPECT_FALSE(QFile::exists(gesperrt + QStringLiteral(".txtl_vrd")));
    EXPECT_EQ(textlegende->save(), vorher);

    Bodenlegende->aktliststr = {QStringLiteral("S (Sand)")};
    Bodenlegende->aktlistcode = {QStringLiteral("30")};
    QStringList meldungen;
    antwort::imDialog([](TemplateDialog& d) {
        d.click(idBlSpeichern);
        d.click(idBlOK);
    });
    antwort::dateiwaehlen(gesperrt + QStringLiteral(".boa"));
    antwort::meldung(meldungen, 1);
    Bodenlegende->zeigen();
    const int offen = platform::pendingResponders();
    platform::clearResponders();
    EXPECT_EQ(offen, 0) << "the soil-type file that was not written was not reported";
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("S (Sand)")});
}

// The text of a stored entry shaped for the soil legend.
TEST(TextLegendePruefungBodenarten, StoredEntryTextShapedByTheSwitches)
{
    TBodenlegende b;
    b.aktliststr = {QStringLiteral("  fS (Feinsand)  "), QStringLiteral("Mu"), QStringLiteral("X (Kies (fein))"),
                    QStringLiteral("Y (offen"), QStringLiteral("(nur lang)")};
    b.aktlistcode = {QStringLiteral("31"), QStringLiteral("Mu"), QStringLiteral("7"), QStringLiteral(""),
                     QStringLiteral("5")};
    const struct {
        int i, lang, kurz;
        const char* text;
    } faelle[] = {
        {1, 5, 6, "Feinsand"},    {1, 6, 5, "fS"},        {1, 5, 5, "fS (Feinsand)"}, {1, 6, 6, "fS (Feinsand)"},
        {2, 5, 6, ""},            {2, 6, 5, "Mu"},        {3, 5, 6, "Kies (fein)"},   {3, 6, 5, "X"},
        {4, 5, 6, "offen"},       {4, 6, 5, "Y"},         {5, 6, 5, ""},              {5, 5, 6, "nur lang"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.i << " " << f.lang << " " << f.kurz);
        EXPECT_EQ(b.getaktliststr(f.i, f.lang, f.kurz), QString::fromUtf8(f.text));
    }
    EXPECT_EQ(b.getaktlistcode(1), 31);
    EXPECT_EQ(b.getaktlistcode(2), 0);
    EXPECT_EQ(b.getaktlistcode(4), 0);
    EXPECT_EQ(b.getaktlistcode(5), 5);
}
