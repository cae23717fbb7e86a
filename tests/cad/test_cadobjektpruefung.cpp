// Diagrams and tables of the free drawing as the user meets them: what a
// diagram or a table draws (labels, bars, text sizes, the r label), what
// their property dialogs and the table's values form do with typed values,
// and that both come back whole from the drawing's text form and from the
// clipboard form.
#include "app/dokument.h"
#include "base/klemmbrett.h"
#include "cad/diagramm.h"
#include "cad/klemmform.h"
#include "cad/tabellecadwerte.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/clipboard.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <vector>

using namespace cadtest;

namespace
{

using antwort::druecken;
using antwort::knopf;
using antwort::meldung;
using antwort::steuerung;
using platform::TemplateDialog;

/// One text line of the trace.
struct Text {
    // Numbers as the trace writes them: x and y are whole device units, richtung is in degrees and
    // groesse is the character size in the unit of rmag, so 25 is the size of a default table
    // cell.
    double x = 0, y = 0, richtung = 0, groesse = 0;
    QString t;
};

/// The texts of a trace, in drawing order.
std::vector<Text> texte(const QStringList& zeilen)
{
    // Built once and reused. The pattern skips the whole number between y and the direction,
    // because no test needs it. The last group is greedy and bound to the closing quote at the
    // line end, so a text that holds quotes itself is captured whole. The raw string needs the
    // delimiter x because the pattern contains a bracket followed by a quote, which would end a
    // plain raw string.
    static const QRegularExpression muster(
        QStringLiteral(R"x(^text (-?\d+) (-?\d+) \d+ (-?[\d.]+) (-?[\d.]+) "(.*)"$)x"));
    std::vector<Text> v;
    for (const QString& z : zeilen) {
        // Lines of pens, fills and strokes do not match and are passed over, so a caller can hand
        // in the complete trace of a drawing.
        const auto m = muster.match(z);
        if (m.hasMatch())
            v.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return v;
}

/// The texts only.
QStringList nurtexte(const std::vector<Text>& v, std::function<bool(const Text&)> filter = {})
{
    // Without a filter the std::function is empty; calling it would throw, so it is tested first
    // and an empty one keeps every text. Drawing order is kept, which lets tests compare complete
    // lists.
    QStringList l;
    for (const Text& t : v)
        if (!filter || filter(t))
            l << t.t;
    return l;
}

/// The point lists of the fills in colour (r, g, b).
std::vector<std::vector<double>> fuellungen(const QStringList& zeilen, int r, int g, int b)
{
    std::vector<std::vector<double>> v;
    // The blank at the end of the prefix matters: without it a search for blue 0 in "fill 255 0 0"
    // would also accept a longer last number that begins with the same digits, as 2 does for 20.
    const QString kopf = QStringLiteral("fill %1 %2 %3 ").arg(r).arg(g).arg(b);
    for (const QString& z : zeilen)
        if (z.startsWith(kopf)) {
            const QStringList f = z.mid(kopf.size()).split(QLatin1Char(' '));
            std::vector<double> p;
            // The first field after the colour is not a coordinate and is skipped; from index 1 on
            // the fields are x and y in turn, the layout that box expects.
            for (int i = 1; i < f.size(); ++i)
                p.push_back(f[i].toDouble());
            v.push_back(p);
        }
    return v;
}

// Starts inside out, so the first point sets all four sides. For an empty point list it stays
// inside out, with x1 greater than x2.
struct Box {
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
};
Box box(const std::vector<double>& p)
{
    Box b;
    // Steps through x, y pairs. The condition i + 1 < size keeps an odd last number from reading
    // past the end.
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        b.x1 = std::min(b.x1, p[i]);
        b.x2 = std::max(b.x2, p[i]);
        b.y1 = std::min(b.y1, p[i + 1]);
        b.y2 = std::max(b.y2, p[i + 1]);
    }
    return b;
}

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    // The answer is only queued here and runs later, when the code under test opens its form. That
    // is why f is captured by copy and why this has to be called before the call that opens the
    // form. Answers for dialogs which f itself provokes by its clicks are queued after this one,
    // as the queue is used up in order.
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form);
        f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

/// Types into the edit after the n-th control labelled `label`.
void eingeben(TemplateDialog& d, const QString& label, const QString& wert, int n = 1)
{
    // Relies on the edit having the id directly after its label. n picks among equal labels: in
    // the x-y dimensions dialog the first "minimal" belongs to x and the second to y.
    EXPECT_TRUE(d.typeText(steuerung(d, label, n) + 1, wert)) << label.toStdString();
}

/// The id of the edit holding `alt` (blanks aside), 0 when none.
int editmit(TemplateDialog& d, const QString& alt)
{
    // Both sides are trimmed, because the dialogs pad their edits with blanks. The first match
    // wins, so the text looked for must be unique in the dialog: the count edit holds "3" while a
    // row value of three reads "3.0000", and so the two are told apart. Tests also use the 0 to
    // show that a value is not on the page.
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Edit && d.text(id).trimmed() == alt.trimmed())
            return id;
    return 0;
}

/// Every value of the object, one a line (its clipboard form).
QStringList werte(const tobjekt_mincad& o)
{
    // Comparing these lists compares two objects in one step, and a failure prints the strings
    // that differ. It sees what mywriteklemm writes, in the precision of that form.
    tklemmbrett ck;
    mywriteklemm(o, ck);
    return ck.zeichenketten;
}

/// Every value of a diagram, one a line.
QStringList diagrammwerte(const tucollecmesswert& d)
{
    // A diagram alone has no clipboard form here, so it is copied into a drawing object. setzeart
    // comes first, since the diagramm pointer is dereferenced right after it.
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_diagramm_);
    *o.diagramm = d;
    return werte(o);
}

// Fixture for diagrams and tables. The zeichne overloads draw something and return the trace lines
// of that one drawing. Dialog answers are queued by the test beforehand, and TearDown fails the
// test if one of them was never asked for.
class CadObjektPruefung : public CadTest
{
  protected:
    // The base class sets up first. Answers left over from an earlier test are dropped so that
    // they cannot reply to a dialog of this one, and the trace is cleared last so that it starts
    // without the output of the set-up.
    void SetUp() override
    {
        CadTest::SetUp();
        platform::clearResponders();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        // Texts of Windows-font slots reach the trace as whole texts.
        setwindowsschriften(true);
        trace.clear();
    }
    // The number of open answers is checked before they are cleared; the other way round the check
    // could not fail. A leftover answer means that an expected dialog or message did not appear.
    // The font switch is global and is set back for the tests that follow.
    void TearDown() override
    {
        setwindowsschriften(false);
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        CadTest::TearDown();
    }
    // Takes the object by reference because drawing writes into it: a table gets its mybreite, and
    // a diagram may get repaired extents. Tests that read such values afterwards must use this
    // overload and keep the object.
    QStringList zeichne(tobjekt_mincad& o)
    {
        trace.clear();
        o.zeichne(1, 1, 1);
        return trace.lines();
    }
    // Draws a copy, so what drawing stores or repairs is lost and d stays as the test set it. A
    // test can therefore change d step by step and draw it again.
    QStringList zeichne(const tucollecmesswert& d)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_diagramm_);
        *o.diagramm = d;
        return zeichne(o);
    }
    // As for the diagram, the table passed in is not changed; mybreite, breiten and the heights
    // calculated while drawing have to be read from an object of one's own.
    QStringList zeichne(const tucollectabelle& t)
    {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_tabelle_);
        *o.tabelle = t;
        return zeichne(o);
    }
};

// A bar diagram (form 1 by default) with its frame from x 20 to 60 and from y 150 down to 140.
// With the default axis 0 to 20 one value unit is 2 drawing units wide, so a value of 10 ends in
// the middle of the frame, and one unit of depth is a tenth of the frame height.
tucollecmesswert tiefendiagramm()
{
    tucollecmesswert d;
    d.links = 20;
    d.oben = 150;
    d.breite = 40;
    d.tiefe = 10;
    return d;
}

// The labels of the value axis are the texts written at 90 degrees, so this separates them from
// names, depth labels and value labels. The tolerance allows for the direction having gone through
// its printed form.
bool rotiert(const Text& t) { return std::abs(t.richtung - 90) < 0.01; }

} // namespace

// --- Diagram: defaults and drawing -------------------------------------------------

TEST_F(CadObjektPruefung, NewDiagramStartsWithItsDefaults)
{
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_diagramm_);
    const tucollecmesswert& d = *o.diagramm;
    // The count is 0 although the arrays below are already filled: anzwerte alone says how many
    // pairs belong to the diagram.
    EXPECT_EQ(d.anzwerte, 0);
    EXPECT_EQ(d.links, 0);
    EXPECT_EQ(d.oben, 0);
    EXPECT_EQ(d.breite, 10);
    EXPECT_EQ(d.tiefe, 10);
    EXPECT_EQ(d.min_xmesswert, 0);
    EXPECT_EQ(d.max_xmesswert, 20);
    EXPECT_EQ(d.d_xmesswert, 5);
    EXPECT_EQ(d.min_xlogmesswert, 0.01);
    EXPECT_EQ(d.dtiefe, 2);
    EXPECT_EQ(d.myname, QStringLiteral("Diagramm"));
    EXPECT_EQ(d.xmessname, QStringLiteral("Messwert"));
    EXPECT_EQ(d.ymessname, QStringLiteral("Messwert y"));
    EXPECT_EQ(d.a.artdesdiagramms, 1);
    EXPECT_EQ(d.a.logarithmisch, 0);
    // Switches of this kind are whole numbers, 5 for on and 6 for off. A new diagram has its value
    // labels off, but its name and its depth labels on.
    EXPECT_EQ(d.a.mitmesswerten, 6);
    // Text sizes are tenths of a millimetre, so 25 is 2.5 mm; the property dialog shows and reads
    // millimetres.
    EXPECT_EQ(d.a.rmag, 25);
    EXPECT_EQ(d.a.booldianame, 5);
    EXPECT_EQ(d.a.booltiefe, 5);
    EXPECT_EQ(d.a.balkenbreite, 0.5);
    EXPECT_EQ(d.a.hintergrundfarbe.r, 222);
    EXPECT_EQ(d.a.balkenfarbe.r, 255);
    EXPECT_EQ(d.a.balkenfarbe.g, 0);
    EXPECT_FLOAT_EQ(d.a.linienstift.penwidth, 0.4f);
    EXPECT_EQ(d.a.linienstift.r, 255);
    // The value arrays are used from index 1 to 100, which is why lists assigned in the tests
    // start with a filler 0. Each depth starts as its own index: when the count grows later, row 4
    // appears with depth 4 and value 0.
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(d.mwy[size_t(i)], i);
        EXPECT_EQ(d.mwx[size_t(i)], 0);
    }
}

// The value axis of a depth diagram: one rotated label a grid line, with the
// decimals the step needs.
TEST_F(CadObjektPruefung, LinearValueAxisLabelsCarryTheDecimalsOfTheStep)
{
    // The number of labels is (max - min) / step + 1, for example 20 / 5 + 1 = 5. A whole step
    // still gets one decimal; 0.25 needs two and 0.125 three, and then every label of the axis
    // carries them, so 0 becomes "0.000".
    const struct {
        double min, max, step;
        QStringList labels;
    } faelle[] = {
        {0, 20, 5, {"0.0", "5.0", "10.0", "15.0", "20.0"}},
        {0, 10, 2.5, {"0.0", "2.5", "5.0", "7.5", "10.0"}},
        {0, 1, 0.25, {"0.00", "0.25", "0.50", "0.75", "1.00"}},
        {0, 0.5, 0.125, {"0.000", "0.125", "0.250", "0.375", "0.500"}},
        {-10, 10, 10, {"-10.0", "0.0", "10.0"}},
    };
    for (const auto& f : faelle) {
        tucollecmesswert d = tiefendiagramm();
        d.min_xmesswert = f.min;
        d.max_xmesswert = f.max;
        d.d_xmesswert = f.step;
        EXPECT_EQ(nurtexte(texte(zeichne(d)), rotiert), f.labels) << f.step;
    }
}

TEST_F(CadObjektPruefung, LogarithmicValueAxisLabelsEachDecade)
{
    // On a logarithmic axis the start is min_xlogmesswert, while the end is the same max_xmesswert
    // that the linear axis uses. From 0.01 to 1000 there are five decades and so six labels;
    // min_xmesswert stays at 0 and plays no part.
    tucollecmesswert d = tiefendiagramm();
    d.a.logarithmisch = 1;
    d.min_xlogmesswert = 0.01;
    d.max_xmesswert = 1000;
    EXPECT_EQ(nurtexte(texte(zeichne(d)), rotiert),
              (QStringList{"0.01", "0.1", "1", "10", "100", "1000"}));

    // A start of 0.000001 is written in the exponent form.
    d.min_xlogmesswert = 0.000001;
    d.max_xmesswert = 1;
    const QStringList l = nurtexte(texte(zeichne(d)), rotiert);
    // Seven labels for the six decades from 0.000001 to 1. The check must stop the test on
    // failure, because the lines below index into the list up to 6.
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l[0].contains(QLatin1Char('E'), Qt::CaseInsensitive)) << l[0].toStdString();
    EXPECT_TRUE(l[0].trimmed().startsWith(QStringLiteral("1.0"))) << l[0].toStdString();
    // The next decade is already written as a plain decimal, so the exponent form is expected for
    // the first label and not for this one.
    EXPECT_EQ(l[1], QStringLiteral("0.00001"));
    EXPECT_EQ(l[6], QStringLiteral("1"));
}

TEST_F(CadObjektPruefung, DepthGridLabelsEveryStepDownToTheFrameBottom)
{
    // Returns the depth labels alone. The diagram name is switched off, the rotated axis labels
    // are filtered by direction and the axis name by its text. The maximum is four steps, so the
    // value axis keeps a sensible number of labels whatever step a case chooses.
    const auto tiefen = [&](double tiefe, double dtiefe, qint32 booltiefe = 5, double schritt = 5, qint32 log = 0) {
        tucollecmesswert d = tiefendiagramm();
        d.tiefe = tiefe;
        d.dtiefe = dtiefe;
        d.a.booltiefe = booltiefe;
        d.d_xmesswert = schritt;
        d.max_xmesswert = 4 * schritt;
        d.a.logarithmisch = log;
        d.a.booldianame = 6;
        return nurtexte(texte(zeichne(d)), [](const Text& t) {
            return !rotiert(t) && t.t != QStringLiteral("Messwert");
        });
    };
    EXPECT_EQ(tiefen(10, 2), (QStringList{"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}));
    // Depth 10 with step 3 ends at 9: the next line, 12, would lie below the frame, and the frame
    // bottom itself gets no label of its own.
    EXPECT_EQ(tiefen(10, 3), (QStringList{"0.0", "3.0", "6.0", "9.0"}));
    EXPECT_TRUE(tiefen(10, 2, 6).isEmpty());
    // The depth labels take the decimals of the value axis; a logarithmic axis leaves one.
    EXPECT_EQ(tiefen(4, 2, 5, 0.25), (QStringList{"0.00", "2.00", "4.00"}));
    // The step 0.125 would ask for three decimals on a linear axis; with the logarithmic one it
    // has no influence and one decimal remains.
    EXPECT_EQ(tiefen(4, 2, 5, 0.125, 1), (QStringList{"0.0", "2.0", "4.0"}));
}

// Bars: one fill in the bar colour each, centred on its depth, from the
// zero line (or the left edge) to the value.
TEST_F(CadObjektPruefung, BarsAreCentredOnTheirDepthsAndStartAtZeroOrTheLeftEdge)
{
    tucollecmesswert d = tiefendiagramm();
    d.anzwerte = 3;
    d.mwy = {0, 1, 2, 3};
    d.mwx = {0, 10, 10, 10};
    QStringList z = zeichne(d);
    // The frame is found by the default background colour 222, 222, 222. at(0) throws when there
    // is no such fill, so a missing frame fails the test cleanly.
    const Box rahmen = box(fuellungen(z, 222, 222, 222).at(0));
    const double proeinheit = (rahmen.y2 - rahmen.y1) / 10; // device units of one drawing unit
    auto balken = fuellungen(z, 255, 0, 0);
    ASSERT_EQ(balken.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Box b = box(balken[size_t(i)]);
        // Trace y grows upwards: y2 is the top edge of the frame and deeper bars have smaller y.
        // The bar for depth 2 is centred two units below the top.
        EXPECT_NEAR((b.y1 + b.y2) / 2, rahmen.y2 - (i + 1) * proeinheit, 1.5) << "bar " << i + 1;
        // The bar height is the default balkenbreite of 0.5, measured in depth units.
        EXPECT_NEAR(b.y2 - b.y1, 0.5 * proeinheit, 1.5);
        EXPECT_NEAR(b.x1, rahmen.x1, 1.5);
        // Value 10 on the axis 0 to 20 ends at half the frame width.
        EXPECT_NEAR(b.x2, rahmen.x1 + 0.5 * (rahmen.x2 - rahmen.x1), 1.5);
    }

    // Axis -10 .. 10: the value -5 reaches from -5 to 0.
    d.min_xmesswert = -10;
    d.max_xmesswert = 10;
    d.anzwerte = 1;
    d.mwx[1] = -5;
    z = zeichne(d);
    balken = fuellungen(z, 255, 0, 0);
    ASSERT_EQ(balken.size(), 1u);
    Box b = box(balken[0]);
    const double w = rahmen.x2 - rahmen.x1;
    // On the axis -10 to 10 the value -5 lies at (-5 + 10) / 20 = 0.25 of the width and zero at
    // 0.5. A negative value thus gives a bar that runs from its value on the left to the zero line
    // on the right.
    EXPECT_NEAR(b.x1, rahmen.x1 + 0.25 * w, 1.5);
    EXPECT_NEAR(b.x2, rahmen.x1 + 0.5 * w, 1.5);

    // Axis 5 .. 20: the value 10 reaches from the left edge to 10.
    d.min_xmesswert = 5;
    d.max_xmesswert = 20;
    d.mwx[1] = 10;
    balken = fuellungen(zeichne(d), 255, 0, 0);
    ASSERT_EQ(balken.size(), 1u);
    b = box(balken[0]);
    // Zero is not on the axis 5 to 20, so the left edge takes its place as the base. The value 10
    // lies at (10 - 5) / 15, a third of the width.
    EXPECT_NEAR(b.x1, rahmen.x1, 1.5);
    EXPECT_NEAR(b.x2, rahmen.x1 + w / 3, 1.5);
}

TEST_F(CadObjektPruefung, BarsAtTheBaseAreLeftOutAndABarAboveTheFrameEndsTheBars)
{
    // With a bar width of 0.5, depth -1 covers -1.25 to -0.75 and lies wholly above the frame; the
    // bars end there, so the third one is missing too although its depth 3 would fit. Depth -0.1
    // covers -0.35 to 0.15, reaches into the frame and stops nothing. Depth 12 lies below the
    // frame bottom at 10 and also ends the bars. A value at or below the base drops just its own
    // bar.
    const struct {
        const char* name;
        std::vector<double> tiefen, werte;
        size_t balken;
    } faelle[] = {
        {"value at the base", {1, 2, 3}, {10, 0, 10}, 2},
        {"value below the base", {1, 2, 3}, {10, -3, 10}, 2},
        {"bar above the frame", {1, -1, 3}, {10, 10, 10}, 1},
        {"bar reaching into the frame", {1, -0.1, 3}, {10, 10, 10}, 3},
        {"bar below the frame", {1, 12, 3}, {10, 10, 10}, 1},
    };
    for (const auto& f : faelle) {
        tucollecmesswert d = tiefendiagramm();
        d.anzwerte = qint32(f.tiefen.size());
        for (size_t i = 0; i < f.tiefen.size(); ++i) {
            // The case lists start at 0 and the diagram arrays at 1, hence the shift by one.
            d.mwy[i + 1] = f.tiefen[i];
            d.mwx[i + 1] = f.werte[i];
        }
        EXPECT_EQ(fuellungen(zeichne(d), 255, 0, 0).size(), f.balken) << f.name;
    }
}

// Value labels stand at their points, also outside the axis range.
TEST_F(CadObjektPruefung, ValueLabelsAreWrittenWithTheirOwnDecimals)
{
    tucollecmesswert d = tiefendiagramm();
    d.a.mitmesswerten = 5;
    d.a.artdesdiagramms = 2;
    d.anzwerte = 3;
    d.mwy = {0, 1, 2, 3};
    d.mwx = {0, 5, 2.25, 35};
    // The axis itself writes a rotated "5.0", so the rotated texts must go before the search;
    // otherwise that axis label would pass for the label of the point. The depth labels run in
    // steps of 2 and have no 5.0 either.
    const QStringList l = nurtexte(texte(zeichne(d)), [](const Text& t) { return !rotiert(t); });
    EXPECT_TRUE(l.contains(QStringLiteral("5.0"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("2.25"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("35.0"))) << l.join(u'|').toStdString();
}

TEST_F(CadObjektPruefung, RegressionLineAndItsCorrelationLabel)
{
    // Form 4 is the x-y diagram with regression line. The three points lie exactly on y = 2x, so
    // slope 2, intercept 0 and r = 1 are expected, the label with five decimals.
    tucollecmesswert d;
    d.a.artdesdiagramms = 4;
    d.links = 20;
    d.oben = 150;
    d.breite = 40;
    d.tiefe = 40;
    d.max_xmesswert = 4;
    d.d_xmesswert = 1;
    d.max_ymesswert = 8;
    d.d_ymesswert = 2;
    d.anzwerte = 3;
    d.mwx = {0, 1, 2, 3};
    d.mwy = {0, 2, 4, 6};
    EXPECT_TRUE(nurtexte(texte(zeichne(d))).contains(QStringLiteral("r = 1.00000")));
    // Drawing worked on a copy, so the results are not in d yet. This call fills bregre (slope),
    // aregre (intercept) and korrel from the first anzwerte pairs, and returns whether there were
    // enough of them.
    ASSERT_TRUE(d.regressionberechnen());
    EXPECT_NEAR(d.bregre, 2, 1e-12);
    EXPECT_NEAR(d.aregre, 0, 1e-12);
    EXPECT_NEAR(d.korrel, 1, 1e-12);

    // An imperfect line: slope 1.1, intercept 0, r = 5.5 / sqrt(5 * 8.75).
    d.anzwerte = 4;
    // Means 2.5 and 2.75; the sums of squares are 5 for x and 8.75 for y, and the mixed sum is
    // 5.5. That gives the slope 5.5 / 5 = 1.1, the intercept 2.75 - 1.1 * 2.5 = 0 and r = 5.5 /
    // sqrt(43.75) = 0.83152.
    d.mwx = {0, 1, 2, 3, 4};
    d.mwy = {0, 1, 3, 2, 5};
    EXPECT_TRUE(nurtexte(texte(zeichne(d))).contains(QStringLiteral("r = 0.83152")));
    ASSERT_TRUE(d.regressionberechnen());
    EXPECT_NEAR(d.bregre, 1.1, 1e-12);
    EXPECT_NEAR(d.aregre, 0, 1e-12);
    EXPECT_NEAR(d.korrel, 5.5 / std::sqrt(5 * 8.75), 1e-12);

    // Two values make no regression and no label.
    d.anzwerte = 2;
    EXPECT_FALSE(d.regressionberechnen());
    EXPECT_FALSE(nurtexte(texte(zeichne(d))).join(u'|').contains(QStringLiteral("r = ")));
    // Form 3 never writes the label.
    d.anzwerte = 3;
    d.a.artdesdiagramms = 3;
    EXPECT_FALSE(nurtexte(texte(zeichne(d))).join(u'|').contains(QStringLiteral("r = ")));
}

// Whatever the diagram does with pens, directions and clipping, the kernel
// is left as it was found.
TEST_F(CadObjektPruefung, DrawingLeavesTheKernelAsItFoundIt)
{
    // Runs the four forms with clipping on and off, because a routine that simply switched
    // clipping on at its end would pass with one starting state alone.
    for (qint32 form : {1, 2, 3, 4}) {
        for (bool clip : {true, false}) {
            tucollecmesswert d = tiefendiagramm();
            d.a.artdesdiagramms = form;
            d.a.mitmesswerten = 5;
            d.anzwerte = 3;
            d.mwx = {0, 1, 2, 3};
            d.mwy = {0, 2, 4, 6};
            rechteckclipping = clip;
            // A copy, not a reference: it has to hold the state from before the drawing. Pen 100
            // is compared for the bar and line forms 1 and 2; the x-y forms are left out of that
            // check.
            const rstifttype_ext stift100 = stifttabelle[100];
            zeichne(d);
            EXPECT_EQ(rechteckclipping, clip) << form;
            EXPECT_EQ(textrichtung, 0) << form;
            EXPECT_EQ(aktstiftnr, 1) << form;
            EXPECT_EQ(strichart, 0) << form;
            if (form <= 2) {
                EXPECT_EQ(stifttabelle[100].penwidth, stift100.penwidth) << form;
                EXPECT_EQ(stifttabelle[100].r, stift100.r) << form;
            }
            // rechteckclipping is global, so the value chosen for this case is not left to the
            // next case or test.
            rechteckclipping = true;
        }
    }
}

// --- Diagram: dialogs ----------------------------------------------------------------

namespace
{

// Collects what myedit reports through its reference parameters. hinvor starts at -1 so that a 0
// written by the dialog can be told from a value never written.
struct Ergebnis {
    bool loeschen = false, alsstandard = false, getstandard = false;
    qint32 hinvor = -1;
};

// Diagram and table offer the same myedit call, so one template serves both. The dialog answers
// must be queued before this is called. myedit returns true after a cancel as well; what the user
// decided is in the Ergebnis.
template <class Objekt> Ergebnis bearbeiten(Objekt& o, bool neu)
{
    Ergebnis e;
    EXPECT_TRUE(o.myedit(neu, QStringLiteral("[m]"), QStringLiteral("[mNHN]"), e.loeschen, e.alsstandard,
                         e.getstandard, e.hinvor, 1, 6));
    return e;
}

} // namespace

TEST_F(CadObjektPruefung, PropertyDialogLimitsTextSizeAndLineWidth)
{
    // Typed in millimetres, stored in tenths. The size is held between 0 and 90, so 12 mm becomes
    // 9 mm, and 2.25 mm gives 22, not 23. The line width stays in millimetres and is held between
    // 0 and 6, both ends allowed.
    const struct {
        const char *groesse, *breite;
        qint32 rmag;
        float penw;
    } faelle[] = {
        {"12", "8", 90, 6.0f},
        {"-3", "-1", 0, 0.0f},
        {"2.25", "0.5", 22, 0.5f},
        {"3.5", "6", 35, 6.0f},
    };
    for (const auto& f : faelle) {
        tucollecmesswert d;
        d.a.artdesdiagramms = 2;
        druecken(QStringLiteral("Diagramm: Diagramm"), QStringLiteral("&fertig"), [&](TemplateDialog& w) {
            eingeben(w, QStringLiteral("Schriftgröße [mm]"), QString::fromLatin1(f.groesse));
            eingeben(w, QStringLiteral("Linienbreite [mm]:"), QString::fromLatin1(f.breite));
        });
        bearbeiten(d, false);
        EXPECT_EQ(d.a.rmag, f.rmag) << f.groesse;
        EXPECT_FLOAT_EQ(d.a.linienstift.penwidth, f.penw) << f.breite;
    }
}

TEST_F(CadObjektPruefung, PropertyDialogEnablesWhatTheChosenFormUses)
{
    tucollecmesswert d;
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        // The controls are looked up by their captions, and the edits follow their labels by one.
        // The ids are fetched once and used again after the form has been changed in the same open
        // dialog.
        const int liste = objektdialogtest::auswahl(w, QStringLiteral("Balkendiagramm"));
        const int balkenfarbe = steuerung(w, QStringLiteral("Balken&farbe"));
        const int linienfarbe = steuerung(w, QStringLiteral("Linien&farbe"));
        const int linienbreite = steuerung(w, QStringLiteral("Linienbreite [mm]:")) + 1;
        const int yname = steuerung(w, QStringLiteral("Bez. Messwert (y)")) + 1;
        const int achse = objektdialogtest::auswahl(w, QStringLiteral("linear"));
        // The list index is the form number minus one: entry 3 is form 4, the value expected in
        // artdesdiagramms after the dialog.
        EXPECT_EQ(w.itemText(liste, 3), QStringLiteral("x-y-Diagramm (Ausgleich)"));
        // Bars at the start.
        EXPECT_TRUE(w.isEnabled(balkenfarbe));
        EXPECT_FALSE(w.isEnabled(linienfarbe));
        EXPECT_FALSE(w.isEnabled(yname));
        EXPECT_TRUE(w.isEnabled(achse));
        // x-y with regression line.
        w.selectItem(liste, 3);
        // Selecting the entry must update the controls at once, without a confirmation: the x-y
        // form needs a line colour, a line width and a y name, while the bar colour and the linear
        // or logarithmic choice do not apply to it.
        EXPECT_FALSE(w.isEnabled(balkenfarbe));
        EXPECT_TRUE(w.isEnabled(linienfarbe));
        EXPECT_TRUE(w.isEnabled(linienbreite));
        EXPECT_TRUE(w.isEnabled(yname));
        EXPECT_FALSE(w.isEnabled(achse));
        w.typeText(yname, QStringLiteral("Setzung [cm]"));
    });
    bearbeiten(d, false);
    EXPECT_EQ(d.a.artdesdiagramms, 4);
    EXPECT_EQ(d.ymessname, QStringLiteral("Setzung [cm]"));
}

// The dimensions dialog never leaves an empty or inverted axis behind.
TEST_F(CadObjektPruefung, DimensionsDialogRepairsAxesThatCannotBeDrawn)
{
    // One case: the starting form and axis kind, the texts to type, and a check of the repaired
    // values. Fields that a case does not type into keep the diagram's defaults.
    struct Fall {
        const char* name;
        qint32 form, log;
        std::vector<std::pair<const char*, const char*>> eingaben; // label (with n in the name: "minimal#2")
        std::function<void(const tucollecmesswert&)> pruefen;
    };
    const Fall faelle[] = {
        {"depth step 0", 1, 0, {{"Delta Tiefe [m]", "0"}},
         [](const tucollecmesswert& d) { EXPECT_DOUBLE_EQ(d.dtiefe, 0.1); }},
        {"linear: step 0, maximum below minimum", 1, 0,
         {{"minimaler Messwert", "10"}, {"maximaler Messwert", "5"}, {"Delta Messwert", "0"}},
         [](const tucollecmesswert& d) {
             // The minimum is accepted as typed and the others give way: the step 0 is raised to
             // 0.001 and the maximum 5, being below 10, is placed 0.001 above the minimum. The
             // distance is this fixed 0.001 and not the step, as the next case shows, where the
             // step is still the default 5.
             EXPECT_DOUBLE_EQ(d.min_xmesswert, 10);
             EXPECT_DOUBLE_EQ(d.d_xmesswert, 0.001);
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 10.001);
         }},
        {"linear: maximum below zero", 2, 0, {{"maximaler Messwert", "-5"}},
         [](const tucollecmesswert& d) { EXPECT_DOUBLE_EQ(d.max_xmesswert, 0.001); }},
        {"log: start 0", 1, 1, {{"minimaler Messwert", "0"}},
         [](const tucollecmesswert& d) { EXPECT_DOUBLE_EQ(d.min_xlogmesswert, 0.00001); }},
        {"log: maximum below start", 1, 1, {{"minimaler Messwert", "0"}, {"maximaler Messwert", "0.000005"}},
         [](const tucollecmesswert& d) {
             // The start 0 is first raised to 0.00001. The maximum 0.000005 is then below it and
             // is set to ten times the start, so one full decade remains to be drawn.
             EXPECT_DOUBLE_EQ(d.min_xlogmesswert, 0.00001);
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 0.0001);
         }},
        {"x-y: x maximum 0, y inverted with a negative step", 3, 0,
         {{"maximal", "0"}, {"minimal#2", "3"}, {"maximal#2", "2"}, {"Delta#2", "-1"}},
         [](const tucollecmesswert& d) {
             // The same repair for both axes of the x-y form: x from 0 to 0 becomes 0 to 0.001,
             // and y from 3 to 2 becomes 3 to 3.001. A negative step is treated like a step of 0.
             EXPECT_DOUBLE_EQ(d.max_xmesswert, 0.001);
             EXPECT_DOUBLE_EQ(d.min_ymesswert, 3);
             EXPECT_DOUBLE_EQ(d.d_ymesswert, 0.001);
             EXPECT_DOUBLE_EQ(d.max_ymesswert, 3.001);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tucollecmesswert d;
        d.a.artdesdiagramms = f.form;
        d.a.logarithmisch = f.log;
        druecken(QStringLiteral("Messwertdiagramm: Diagramm"), QStringLiteral("&OK"), [&](TemplateDialog& w) {
            for (const auto& [label, wert] : f.eingaben) {
                const QString l = QString::fromUtf8(label);
                // "minimal#2" is split at the sign into the label "minimal" and the number 2,
                // which means the second control with that label, the one for y. A label without
                // the sign means the first.
                const int n = l.contains(u'#') ? l.section(u'#', 1).toInt() : 1;
                eingeben(w, l.section(u'#', 0, 0), QString::fromLatin1(wert), n);
            }
        });
        d.abmessungendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
        f.pruefen(d);
    }
}

TEST_F(CadObjektPruefung, ValuesDialogGrowsTheCountWithTheEarlierValuesAndPages)
{
    tucollecmesswert d;
    d.anzwerte = 3;
    d.mwx = {0, 10, 20, 30};
    // The button carries the current count in its caption. The answers follow the order of the
    // windows: the page with the values, the small dialog for the count, then the page again.
    druecken(QStringLiteral("Diagramm"), QStringLiteral("3 Messwerte ändern"));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_TRUE(r.title.startsWith(QStringLiteral("Messwerte"))) << r.title.toStdString();
        auto& w = antwort::vorlage(r);
        // Finds the edit of the count. The row values are shown with four decimals, so "3.0000"
        // does not match.
        const int id = editmit(w, QStringLiteral("3"));
        EXPECT_NE(id, 0);
        w.typeText(id, QStringLiteral("5"));
        w.click(knopf(w, QStringLiteral("&OK")));
        return 0;
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_NE(knopf(w, QStringLiteral("5 Messwerte ändern")), 0);
        // Rows 4 and 5 had never been entered, so they show the preset depths 4 and 5 with the
        // value 0, while the three old values stay.
        EXPECT_NE(editmit(w, QStringLiteral("5.0000")), 0) << "depth of the fifth row";
        EXPECT_NE(editmit(w, QStringLiteral("30.0000")), 0);
        EXPECT_EQ(editmit(w, QStringLiteral("6.0000")), 0) << "only five rows";
    });
    d.wertedialog();
    EXPECT_EQ(d.anzwerte, 5);
    EXPECT_EQ(d.mwy[4], 4);
    EXPECT_EQ(d.mwy[5], 5);
    EXPECT_EQ(d.mwx[4], 0);
    EXPECT_EQ(d.mwx[3], 30);

    // 45 values: the first page holds 40, "&vor" leads to the rest.
    d.anzwerte = 45;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&vor"), [](TemplateDialog& w) {
        EXPECT_TRUE(w.isEnabled(knopf(w, QStringLiteral("&vor"))));
        EXPECT_FALSE(w.isEnabled(knopf(w, QStringLiteral("&zurück"))));
        EXPECT_NE(editmit(w, QStringLiteral("40.0000")), 0);
        EXPECT_EQ(editmit(w, QStringLiteral("41.0000")), 0);
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        EXPECT_FALSE(w.isEnabled(knopf(w, QStringLiteral("&vor"))));
        EXPECT_TRUE(w.isEnabled(knopf(w, QStringLiteral("&zurück"))));
        EXPECT_NE(editmit(w, QStringLiteral("45.0000")), 0);
        EXPECT_NE(editmit(w, QStringLiteral("6.0000")), 0) << "the last page shows 40 rows, 6 to 45";
        EXPECT_EQ(editmit(w, QStringLiteral("5.0000")), 0);
    });
    d.wertedialog();
    EXPECT_EQ(d.anzwerte, 45);
}

// More pairs on the clipboard than a diagram holds: the first 100 are
// taken, nothing is written past the arrays.
TEST_F(CadObjektPruefung, ClipboardWithMoreThanAHundredPairsGivesAHundredValues)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = 3;
    QString text;
    // The y values fall as x rises, 999 down to 850, so the order after sorting differs from the
    // order in the clipboard, and a pair beyond the hundredth would show up by a y below 900.
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("%1;%2\r\n").arg(i).arg(1000 - i);
    ASSERT_TRUE(platform::clipboardSetText(text));
    QString frage;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    // The question comes up while the values dialog is handling its button, so its answer is
    // queued between the two dialog answers. 1 accepts, and the text is kept in frage for the
    // check below.
    meldung(&frage, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    d.wertedialog();
    // The question already names the reduced number 100 and not the 150 pairs that were offered.
    EXPECT_TRUE(frage.startsWith(QStringLiteral("100 Wertepaare vorhanden."))) << frage.toStdString();
    ASSERT_EQ(d.anzwerte, 100);
    // Left sorted by y: the 100th pair (x 100, y 900) comes first.
    EXPECT_EQ(d.mwx[1], 100);
    EXPECT_EQ(d.mwy[1], 900);
    EXPECT_EQ(d.mwx[100], 1);
    EXPECT_EQ(d.mwy[100], 999);
}

// --- Tables --------------------------------------------------------------------------

TEST_F(CadObjektPruefung, NewTableDrawsItsHeadingsDepthsAndCells)
{
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    const tucollectabelle& t = *o.tabelle;
    // anzspalten counts the depth column too, so 3 means the depth and two value columns.
    EXPECT_EQ(t.anzspalten, 3);
    EXPECT_EQ(t.anzzeilen, 3);
    EXPECT_EQ(t.xleg, 1.0);
    EXPECT_EQ(t.yleg, 0);
    EXPECT_EQ(t.rmagueb, 35);
    EXPECT_EQ(t.rmagtab, 25);
    EXPECT_EQ(t.myname, QStringLiteral("Tabelle"));
    EXPECT_EQ(t.a.zeiligkeit, 2);
    EXPECT_EQ(t.a.tiefenorientiert, 6);
    EXPECT_EQ(t.a.stellen, 2);
    EXPECT_EQ(t.a.mittiefen, 5);
    const QStringList l = nurtexte(texte(zeichne(o)));
    // The drawing order: the title, then column by column both heading lines, then row by row the
    // depth followed by the cells. The preset cell texts are row/column, which lets other tests
    // follow where a cell has gone. The depths have two decimals because stellen is 2.
    EXPECT_EQ(l, (QStringList{"Tabelle", "Tiefe", "[m]", "Spalte 1", "[-]", "Spalte 2", "[-]", "1.00", "1/1",
                              "1/2", "2.00", "2/1", "2/2", "3.00", "3/1", "3/2"}));
}

TEST_F(CadObjektPruefung, ALongTitleShrinksToNineTenthsOfTheTableWidth)
{
    // The default title fits, so it is drawn at the full size of rmagueb, 35.
    tucollectabelle t;
    std::vector<Text> v = texte(zeichne(t));
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].t, QStringLiteral("Tabelle"));
    EXPECT_NEAR(v[0].groesse, 35, 0.01);

    // The second drawing goes through an object that is kept, because the width calculated while
    // drawing is needed for the comparison below.
    t.myname = QStringLiteral("Kornverteilung nach DIN 18123 der Proben aus Bohrung 4");
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    *o.tabelle = t;
    v = texte(zeichne(o));
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].t, t.myname);
    EXPECT_LT(v[0].groesse, 35);
    EXPECT_GT(v[0].groesse, 1);
    // Drawn at that size, the title is 0.9 of the table wide.
    ctrmag(v[0].groesse);
    double breite = 0;
    holetextbreite(t.myname, breite);
    EXPECT_NEAR(breite, 0.9 * o.tabelle->mybreite, 0.02 * o.tabelle->mybreite);
}

TEST_F(CadObjektPruefung, DepthOrientedTableDrawsAThinRowSmaller)
{
    tucollectabelle t;
    // 5 makes the row height follow the depths: row r reaches from the depth in tabzeile[r - 1] to
    // the one in tabzeile[r], and entry 0 holds the start depth. The depths 0, 1, 1.2 and 4
    // therefore give the thicknesses 1, 0.2 and 2.8.
    t.a.tiefenorientiert = 5;
    t.tabzeile[0].tiefe = 0;
    t.tabzeile[1].tiefe = 1;
    t.tabzeile[2].tiefe = 1.2;
    t.tabzeile[3].tiefe = 4;
    t.myname.clear();
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    *o.tabelle = t;
    const std::vector<Text> v = texte(zeichne(o));
    // The depth of the lower edge of the last row, here 4 - 0.
    EXPECT_EQ(o.tabelle->tabgettiefe(), 4);
    ctrmag(25);
    // The row height that text of size 25 needs, 1.2 times the character height. It must exceed
    // 0.2, otherwise the thin row would not have to shrink and the test would prove nothing.
    const double z = 1.2 * getzeichenhoehe();
    ASSERT_GT(z, 0.2);
    // Each row's texts shrink by its thickness below z: 1, 0.2 and 2.8.
    const double dicke[] = {1, 0.2, 2.8};
    int gesehen = 0;
    for (const Text& x : v)
        for (int r = 1; r <= 3; ++r)
            if (x.t.startsWith(QStringLiteral("%1/").arg(r))) {
                // A row thinner than z scales its text in proportion and a thicker one keeps 25.
                // If z were 0.5, the row of 0.2 would get 0.2 * 25 / 0.5 = 10.
                EXPECT_NEAR(x.groesse, std::min(25.0, dicke[r - 1] * 25 / z), 0.01) << x.t.toStdString();
                ++gesehen;
            }
    // Three rows of two cells each: without this count the loop would also pass if no cell had
    // been drawn.
    EXPECT_EQ(gesehen, 6);
    // After the thin row the size is set back (the headings of a later draw too).
    EXPECT_NEAR(zeichenvergroesserung, 25, 0.01);
}

TEST_F(CadObjektPruefung, BaseDataDialogReadsSizesListsAndSortsTheRows)
{
    tucollectabelle t;
    // Row 1 gets the greatest depth, so the sorting on OK has to move it to the end together with
    // its texts.
    t.tabzeile[1].tiefe = 9;
    druecken(QStringLiteral("Grunddaten: Tabelle"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:"), QStringLiteral("0.04"));
        eingeben(w, QStringLiteral("Schriftgröße (Tabelle) [mm]:"), QStringLiteral("4.2"));
        const int zeilen = steuerung(w, QStringLiteral("Anzahl Zeilen:")) + 1;
        const int spalten = steuerung(w, QStringLiteral("Anzahl Spalten:")) + 1;
        EXPECT_EQ(w.itemCount(zeilen), 20);
        EXPECT_EQ(w.itemText(zeilen, 19).trimmed(), QStringLiteral("20"));
        // The list counts value columns from 1 to 7, without the depth column. Entry 1 therefore
        // stands for two value columns, and the choice of seven is stored as anzspalten 8.
        EXPECT_EQ(w.itemCount(spalten), 7);
        EXPECT_EQ(w.currentIndex(spalten), 1) << "two value columns";
        EXPECT_EQ(w.currentIndex(zeilen), 2);
        w.selectItem(zeilen, 3);  // 4 rows
        w.selectItem(spalten, 6); // 7 value columns
        const int zeiligkeit = objektdialogtest::auswahl(w, QStringLiteral("1-zeilig"));
        EXPECT_TRUE(w.isEnabled(zeiligkeit));
        // With the row height taken from the depths, the number of text lines per row no longer
        // applies, and its list must be disabled as soon as the box is ticked.
        w.click(steuerung(w, QStringLiteral("&Zeilenhöhe tiefenabhängig")));
        EXPECT_FALSE(w.isEnabled(zeiligkeit));
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(t.rmagueb, 1) << "sizes below 0.1 mm are raised to 0.1 mm";
    EXPECT_DOUBLE_EQ(t.rmagtab, 42);
    EXPECT_EQ(t.anzzeilen, 4);
    EXPECT_EQ(t.anzspalten, 8);
    EXPECT_EQ(t.a.tiefenorientiert, 5);
    // Rows sorted by depth: 2, 3, 4, 9.
    EXPECT_EQ(t.tabzeile[1].tiefe, 2);
    EXPECT_EQ(t.tabzeile[4].tiefe, 9);
    // The text of the former row 1 has moved with its depth 9.
    EXPECT_EQ(t.tabzeile[4].wert[0], QStringLiteral("1/1"));
}

// --- Round trips ---------------------------------------------------------------------

namespace
{

// Every setting differs from its default, so a value that the writer or reader leaves out shows up
// as a default. The name has blanks at both ends, quotes, a semicolon, a bar and umlauts, and the
// y name is empty, as these are what a line-based text form can most easily lose.
tucollecmesswert vollesdiagramm()
{
    tucollecmesswert d;
    d.a.artdesdiagramms = 4;
    d.a.logarithmisch = 1;
    d.a.mitmesswerten = 5;
    d.a.rmag = 37;
    d.a.booldianame = 6;
    d.a.booltiefe = 6;
    d.a.balkenbreite = 0.125;
    d.a.hintergrundfarbe = {1, 2, 3};
    d.a.balkenfarbe = {4, 5, 6};
    // The width comes first, then red, green and blue.
    d.a.linienstift = {1.25f, 7, 8, 9, 0};
    d.myname = QStringLiteral(" Setzung; \"Messung\" Ä|ö ");
    d.xmessname = QStringLiteral("Zeit [d]");
    d.ymessname = QString();
    d.min_xmesswert = -3.5;
    d.max_xmesswert = 1234.5678;
    d.d_xmesswert = 0.0625;
    d.min_xlogmesswert = 0.000123;
    d.min_ymesswert = -7;
    d.max_ymesswert = 7e5;
    d.d_ymesswert = 1e5;
    d.min_ylogmesswert = 0.5;
    d.links = 12.345678901;
    d.oben = -98.7654321;
    d.breite = 33.3333333333;
    d.tiefe = 44.25;
    d.dtiefe = 0.3;
    d.anzwerte = 100;
    // A full diagram of 100 pairs. Many of the quotients 1 / i have no finite decimal form, so the
    // digits written decide whether a depth comes back the same.
    for (int i = 1; i <= 100; ++i) {
        d.mwx[size_t(i)] = i * 1.0e-3 - 0.05;
        d.mwy[size_t(i)] = 1.0 / i;
    }
    return d;
}

// The counterpart for tables, at its greatest size of 8 columns and 20 rows. Headings and cells
// mix empty texts with texts that hold quotes, semicolons and umlauts.
tucollectabelle vollestabelle()
{
    tucollectabelle t;
    t.a.zeiligkeit = 5;
    t.a.tiefenorientiert = 5;
    t.a.stellen = 4;
    t.a.mittiefen = 6;
    t.a.rcbez = {1, 2, 3};
    t.a.rctie = {4, 5, 6};
    t.a.rcueb = {7, 8, 9};
    t.a.rctab = {10, 11, 12};
    t.myname = QStringLiteral("Proben; \"B 4\" Ü");
    t.anzspalten = 8;
    t.anzzeilen = 20;
    t.xleg = 17.125;
    t.yleg = -3.0625;
    t.rmagueb = 41;
    t.rmagtab = 19;
    for (int c = 0; c < 8; ++c) {
        t.tabuberschrift1[size_t(c)] = QStringLiteral("Ü%1;x").arg(c);
        // Odd columns have an empty second heading, so an empty line between filled ones must not
        // shift those that follow.
        t.tabuberschrift2[size_t(c)] = c % 2 ? QString() : QStringLiteral("[%]");
    }
    t.tabzeile[0].tiefe = 0.5;
    for (int r = 1; r <= 20; ++r) {
        t.tabzeile[size_t(r)].tiefe = 0.5 + r * 0.333;
        // Fills the seven texts that have a column; the eighth text of the row keeps its preset.
        // Every fifth cell is empty, at a different place from row to row.
        for (int k = 0; k < 7; ++k)
            t.tabzeile[size_t(r)].wert[size_t(k)] =
                (r + k) % 5 == 0 ? QString() : QStringLiteral("%1 \"%2\"; ä").arg(r).arg(k);
    }
    return t;
}

} // namespace

// A diagram and a table with every value set to something other than its
// default come back with every value from the drawing's text form.
TEST_F(CadObjektPruefung, FullDiagramAndTableComeBackFromTheTextForm)
{
    TObjektliste liste;
    liste.adddiagrammmit(vollesdiagramm());
    liste.addtabellemit(vollestabelle());
    // The layer belongs to the drawing object and not to the diagram or table, so the comparison
    // of the contents would not cover it; it is set and checked on its own.
    liste.get(0)->ebene = 7;
    liste.get(1)->ebene = 20;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("zeichnung.txt"));
    // Writes the file and also returns its bytes, which are kept for the comparison at the end.
    const QByteArray bytes = zeichnungsbytes(liste, datei);
    TObjektliste gelesen;
    TextFileReader f;
    ASSERT_TRUE(f.open(datei));
    ASSERT_TRUE(lieszeichnung(f, gelesen)) << f.errorString().toStdString();
    ASSERT_EQ(gelesen.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(gelesen.get(i)->ebene, liste.get(i)->ebene);
        EXPECT_EQ(werte(*gelesen.get(i)), werte(*liste.get(i))) << i;
    }
    const tucollecmesswert& d = *gelesen.get(0)->diagramm;
    EXPECT_EQ(d.myname, vollesdiagramm().myname);
    EXPECT_EQ(d.ymessname, QString());
    EXPECT_EQ(d.anzwerte, 100);
    EXPECT_EQ(d.mwy[100], 0.01);
    EXPECT_EQ(d.links, vollesdiagramm().links);
    const tucollectabelle& t = *gelesen.get(1)->tabelle;
    const tucollectabelle voll = vollestabelle();
    // Rows 1 to 20 (row 0, the start depth, is not part of the block);
    // depths to the precision of the 23-character form.
    for (int r = 1; r <= 20; ++r) {
        EXPECT_DOUBLE_EQ(t.tabzeile[size_t(r)].tiefe, voll.tabzeile[size_t(r)].tiefe) << "row " << r;
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(t.tabzeile[size_t(r)].wert[size_t(k)], voll.tabzeile[size_t(r)].wert[size_t(k)])
                << "row " << r << " text " << k;
    }
    EXPECT_EQ(t.tabuberschrift1, vollestabelle().tabuberschrift1);
    EXPECT_EQ(t.tabuberschrift2, vollestabelle().tabuberschrift2);
    EXPECT_EQ(t.myname, vollestabelle().myname);
    // And it writes the same bytes again.
    EXPECT_EQ(zeichnungsbytes(gelesen, dir.filePath(QStringLiteral("b.txt"))), bytes);
}

TEST_F(CadObjektPruefung, FullDiagramAndTableComeBackFromTheClipboardForm)
{
    TObjektliste liste;
    liste.adddiagrammmit(vollesdiagramm());
    liste.addtabellemit(vollestabelle());
    for (int i = 0; i < 2; ++i) {
        tklemmbrett ck;
        mywriteklemm(*liste.get(i), ck);
        // Sets the block back to its start, as writing has left it at the end and reading goes
        // from there.
        ck.setcountaufnull();
        qint32 art = 0;
        // The first entry is the kind of the object, 8 for a diagram and 7 for a table. It is
        // taken off before myreadklemm is called, which receives the kind as an argument and reads
        // on behind it.
        ASSERT_TRUE(ck.getint(art));
        EXPECT_EQ(art, i == 0 ? 8 : 7);
        TObjektliste ziel;
        // The target must already exist as an object of that kind, because myreadklemm fills it
        // and does not create it.
        const qint32 k = ziel.addart(tcollecart(art));
        ASSERT_TRUE(myreadklemm(*ziel.get(k), tcollecart(art), ck, 0, 0));
        // A value left over would mean that the writer stores more than the reader takes, and the
        // next read would then start in the wrong place.
        EXPECT_TRUE(ck.istleer()) << "the block is read to its end";
        EXPECT_EQ(werte(*ziel.get(k)), werte(*liste.get(i))) << i;
    }
}

// --- Table values form ---------------------------------------------------------------

// Depths finer than the form's three decimals stay exact when confirmed
// without typing; a typed depth is taken as typed.
TEST_F(CadObjektPruefung, ValuesFormKeepsDepthsOnlyLookedAt)
{
    tucollectabelle t;
    t.tabzeile[1].tiefe = 1.23456;
    t.tabzeile[2].tiefe = 2.00049;
    t.tabzeile[3].tiefe = 3.5;
    // In the grid, rows 0 and 1 are the two heading lines and column 0 holds the row number. Table
    // row r is grid row r + 1, the depth is column 1 and value column k is column k + 1; cell (4,
    // 1) is thus the depth of row 3.
    werteform([](platform::GridForm& f) {
        f.typeCell(4, 1, QStringLiteral("3.75"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    // The form shows this depth with three decimals. Reading the shown text back would give 1.235,
    // so an untouched cell has to keep the stored number.
    EXPECT_EQ(t.tabzeile[1].tiefe, 1.23456);
    EXPECT_EQ(t.tabzeile[2].tiefe, 2.00049);
    EXPECT_EQ(t.tabzeile[3].tiefe, 3.75);
}

TEST_F(CadObjektPruefung, ValuesFormSortKeepsRowNumbersAndOkSortsTheTable)
{
    tucollectabelle t;
    t.tabzeile[1].tiefe = 3;
    t.tabzeile[2].tiefe = 1;
    t.tabzeile[3].tiefe = 2;
    werteform([](platform::GridForm& f) {
        EXPECT_EQ(f.title(), QStringLiteral("Tabellenwerte"));
        ASSERT_EQ(f.rowCount(), 5);
        ASSERT_EQ(f.columnCount(), 4);
        EXPECT_EQ(f.cell(0, 1), QStringLiteral("Tiefe"));
        EXPECT_EQ(f.cell(1, 1), QStringLiteral("[m]"));
        EXPECT_EQ(f.cell(0, 3), QStringLiteral("Spalte 2"));
        EXPECT_EQ(f.cell(3, 1), QStringLiteral(" 1.000"));
        // Sorting in the form moves depths and cells but not the numbers in column 0, and it works
        // on the grid alone: the form stays open, and cancelling afterwards leaves the table in
        // its old order.
        f.click(TTUCollecabellenwerte::SortButton);
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(f.cell(r + 1, 0), QString::number(r));
            EXPECT_EQ(f.cell(r + 1, 1).trimmed().toDouble(), r);
        }
        // The first data row now holds the former row 2 and the last one the former row 1, so the
        // cells went with their depths.
        EXPECT_EQ(f.cell(2, 2), QStringLiteral("2/1"));
        EXPECT_EQ(f.cell(4, 3), QStringLiteral("1/2"));
        EXPECT_FALSE(f.isClosed());
        f.click(TTUCollecabellenwerte::CanButton);
    });
    EXPECT_FALSE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabzeile[1].tiefe, 3) << "cancel keeps the table's rows";
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1/1"));

    // Not sorted in the form: OK sorts the table all the same.
    werteform([](platform::GridForm& f) {
        // Grid cell (3, 3) is the second value text of row 2. That row has the smallest depth, 1,
        // so after OK its new text is found in row 1.
        f.typeCell(3, 3, QStringLiteral("neu"));
        f.click(TTUCollecabellenwerte::OKButton);
        EXPECT_TRUE(f.isClosed());
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabzeile[1].tiefe, 1);
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("neu"));
    EXPECT_EQ(t.tabzeile[2].tiefe, 2);
    EXPECT_EQ(t.tabzeile[3].tiefe, 3);
    EXPECT_EQ(t.tabzeile[3].wert[0], QStringLiteral("1/1"));
}

TEST_F(CadObjektPruefung, ValuesFormRefusesSortAndExchangeOnABadDepth)
{
    tucollectabelle t;
    t.tabzeile[1].tiefe = 3;
    QStringList meldungen;
    werteform([](platform::GridForm& f) {
        // The depth of row 3 becomes a word. Sorting, exchanging and OK each check the depths
        // first, give the message once and do nothing else, which is why three messages are
        // queued. The form can then be left with cancel alone.
        f.typeCell(4, 1, QStringLiteral("drei"));
        f.click(TTUCollecabellenwerte::SortButton);
        EXPECT_EQ(f.cell(2, 1).trimmed(), QStringLiteral("3.000")) << "nothing sorted";
        f.click(TTUCollecabellenwerte::Spaltentauschen); // no exchange dialog
        EXPECT_EQ(f.cell(0, 2), QStringLiteral("Spalte 1"));
        f.click(TTUCollecabellenwerte::OKButton);
        EXPECT_FALSE(f.isClosed());
        f.click(TTUCollecabellenwerte::CanButton);
    });
    // Queued after the form's own answer, since the messages come up while that answer is still
    // clicking.
    meldung(meldungen);
    meldung(meldungen);
    meldung(meldungen);
    t.wertedialogzeigen();
    EXPECT_EQ(meldungen, QStringList(3, QStringLiteral("Eingabefehler (Tiefe) in Zeile 3")));
    EXPECT_EQ(t.tabzeile[1].tiefe, 3);
}

TEST_F(CadObjektPruefung, ValuesFormExchangesCellsWithoutHeadingsAndRefusesEqualColumns)
{
    tucollectabelle t;
    // Three value columns, so that columns 1 and 3 can be exchanged with an untouched one between
    // them.
    t.anzspalten = 4;
    QString fehler;
    // The clicks in this answer open further dialogs, whose answers are queued below in the same
    // order: the equal columns, the message about them, the real exchange, and a last dialog that
    // is cancelled.
    werteform([](platform::GridForm& f) {
        // Equal columns: refused.
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        EXPECT_EQ(f.cell(2, 2), QStringLiteral("1/1"));
        // Columns 1 and 3 without the headings.
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        EXPECT_EQ(f.cell(0, 2), QStringLiteral("Spalte 1"));
        EXPECT_EQ(f.cell(0, 4), QStringLiteral("Spalte 3"));
        EXPECT_EQ(f.cell(2, 2), QStringLiteral("1/3"));
        EXPECT_EQ(f.cell(2, 4), QStringLiteral("1/1"));
        EXPECT_EQ(f.cell(4, 2), QStringLiteral("3/3"));
        EXPECT_EQ(f.cell(3, 3), QStringLiteral("2/2"));
        // The next exchange offers the columns chosen last.
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        f.click(TTUCollecabellenwerte::OKButton);
    });
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int a = antwort::liste(w, 1), b = antwort::liste(w, 2);
        // The lists offer the three value columns; the depth column cannot be exchanged.
        EXPECT_EQ(w.itemCount(a), 3);
        EXPECT_EQ(w.itemText(a, 0).trimmed(), QStringLiteral("1"));
        EXPECT_EQ(w.currentIndex(a), 0);
        EXPECT_EQ(w.currentIndex(b), 1);
        EXPECT_TRUE(w.isChecked(steuerung(w, QStringLiteral("Ü&berschriften auch tauschen"))));
        w.selectItem(b, 0);
    });
    meldung(&fehler, 1);
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        w.selectItem(antwort::liste(w, 1), 0);
        w.selectItem(antwort::liste(w, 2), 2);
        w.click(steuerung(w, QStringLiteral("Ü&berschriften auch tauschen")));
    });
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(w.currentIndex(antwort::liste(w, 1)), 0);
        EXPECT_EQ(w.currentIndex(antwort::liste(w, 2)), 2);
        EXPECT_FALSE(w.isChecked(steuerung(w, QStringLiteral("Ü&berschriften auch tauschen"))));
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(fehler, QStringLiteral("Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !"));
    // OK takes over the exchanged cells, but the headings stay where they were because the box was
    // cleared.
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spalte 1"));
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Spalte 3"));
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1/3"));
    EXPECT_EQ(t.tabzeile[1].wert[2], QStringLiteral("1/1"));

    // A new opening starts again at columns 1 and 2 with the headings.
    werteform([](platform::GridForm& f) {
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        f.click(TTUCollecabellenwerte::CanButton);
    });
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_EQ(w.currentIndex(antwort::liste(w, 1)), 0);
        EXPECT_EQ(w.currentIndex(antwort::liste(w, 2)), 1);
        EXPECT_TRUE(w.isChecked(steuerung(w, QStringLiteral("Ü&berschriften auch tauschen"))));
    });
    t.wertedialogzeigen();
}

// --- Further dialog paths ------------------------------------------------------------

// Confirming the heading dialog untouched changes no heading: the blanks
// the edits are padded with do not end up in the table (they would widen
// every column).
TEST_F(CadObjektPruefung, HeadingDialogConfirmedUntouchedKeepsHeadingsAndWidths)
{
    tucollectabelle t;
    zeichne(t);
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    zeichne(o);
    // mybreite is calculated by the drawing, so it can be read after zeichne and must be
    // recalculated by another drawing before it is compared below.
    const double breite = o.tabelle->mybreite;
    const auto u1 = o.tabelle->tabuberschrift1, u2 = o.tabelle->tabuberschrift2;
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        EXPECT_NE(steuerung(w, QStringLiteral("Überschrift 1")), 0);
        EXPECT_NE(steuerung(w, QStringLiteral("Überschrift 2")), 0);
    });
    o.tabelle->ueberschriftendialog();
    EXPECT_EQ(o.tabelle->tabuberschrift1, u1);
    EXPECT_EQ(o.tabelle->tabuberschrift2, u2);
    zeichne(o);
    EXPECT_DOUBLE_EQ(o.tabelle->mybreite, breite);

    // A typed heading is taken as typed.
    druecken(QStringLiteral("Spaltenüberschriften"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int id = editmit(w, QStringLiteral("Spalte 2"));
        ASSERT_NE(id, 0);
        w.typeText(id, QStringLiteral("w [%]"));
    });
    o.tabelle->ueberschriftendialog();
    EXPECT_EQ(o.tabelle->tabuberschrift1[2], QStringLiteral("w [%]"));
    // The headings next to the typed one are left without padding as well.
    EXPECT_EQ(o.tabelle->tabuberschrift1[1], u1[1]);
}

TEST_F(CadObjektPruefung, TableBaseDataEnablesDecimalsAndDepthColourOnlyWithTheDepthColumn)
{
    tucollectabelle t;
    druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int box = steuerung(w, QStringLiteral("Tiefens&palte darstellen"));
        const int stellen = steuerung(w, QStringLiteral("Stellen (Tiefe):")) + 1;
        const int farbe = steuerung(w, QStringLiteral("Farbe T&iefen"));
        // Five entries for 0 to 4 decimals, so the index is the number of decimals.
        EXPECT_EQ(w.itemCount(stellen), 5);
        EXPECT_EQ(w.currentIndex(stellen), 2);
        EXPECT_TRUE(w.isEnabled(stellen));
        EXPECT_TRUE(w.isEnabled(farbe));
        // The 0 chosen here must have no effect, because the depth column is switched off before
        // OK.
        w.selectItem(stellen, 0);
        w.click(box);
        EXPECT_FALSE(w.isEnabled(stellen));
        EXPECT_FALSE(w.isEnabled(farbe));
    });
    t.grunddatendialog(QStringLiteral("[m]"), QStringLiteral("[mNHN]"), 6);
    EXPECT_EQ(t.a.mittiefen, 6);
    EXPECT_EQ(t.a.stellen, 2) << "decimals are read only with the depth column";

    // Without the depth column nothing of it is drawn.
    const QStringList z = zeichne(t);
    const QStringList l = nurtexte(texte(z));
    // Checked on the drawing itself: the depth heading and the depth texts are gone while the
    // cells remain.
    EXPECT_FALSE(l.contains(QStringLiteral("Tiefe")));
    EXPECT_FALSE(l.contains(QStringLiteral("1.00")));
    EXPECT_TRUE(l.contains(QStringLiteral("1/1")));
}

// The two standard boxes: ticking one clears the other.
TEST_F(CadObjektPruefung, StandardBoxesOfTheDiagramDialogExcludeEachOther)
{
    tucollecmesswert d;
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&fertig"), [](TemplateDialog& w) {
        const int setzen = steuerung(w, QStringLiteral("als Sta&ndard setzen"));
        const int holen = steuerung(w, QStringLiteral("Stan&dard übernehmen"));
        // The first box is ticked and then the second, so the second one is expected to win and
        // getstandard to be reported.
        w.click(setzen);
        w.click(holen);
        EXPECT_FALSE(w.isChecked(setzen) && w.isChecked(holen));
    });
    const Ergebnis e = bearbeiten(d, false);
    EXPECT_FALSE(e.alsstandard && e.getstandard);
    EXPECT_TRUE(e.getstandard);
}

// Cancel gives back colours chosen in the colour dialog and pairs read
// from the clipboard.
TEST_F(CadObjektPruefung, DiagramCancelRestoresColoursAndPastedPairs)
{
    tucollecmesswert d;
    d.anzwerte = 2;
    d.mwx = {0, 7, 8};
    // Kept for the comparison of all written values at the end, which would also find a change in
    // a field that is not checked one by one.
    const tucollecmesswert vorher = d;
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1;10\r\n2;20\r\n3;30\r\n")));
    // The answers in order: the colour button of the diagram dialog, the colour dialog, the values
    // button, the values dialog with the paste, the question, leaving the values dialog, and the
    // cancel of the diagram dialog. The diagram dialog is answered anew after each of its
    // sub-dialogs.
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Hintergrundfarbe"));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x102030;
        return 1;
    });
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Werte ändern"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(nullptr, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Diagramm: "), QStringLiteral("&Abbruch"), [&d](TemplateDialog&) {
        // At this moment the changes are already in d, as the sub-dialogs write to it directly.
        // Cancel therefore has to put the old state back and cannot simply leave d alone.
        EXPECT_EQ(d.anzwerte, 3);
        EXPECT_NE(d.a.hintergrundfarbe.r, 222);
    });
    bearbeiten(d, false);
    EXPECT_EQ(d.anzwerte, 2);
    EXPECT_EQ(d.mwx[1], 7);
    // Index 3 lies beyond the count of 2; the arrays are restored whole and not just up to the
    // count.
    EXPECT_EQ(d.mwy[3], 3);
    EXPECT_EQ(d.a.hintergrundfarbe.r, 222);
    EXPECT_EQ(d.a.hintergrundfarbe.g, 222);
    EXPECT_EQ(diagrammwerte(d), diagrammwerte(vorher));
}

TEST_F(CadObjektPruefung, ValuesDialogShowsTheLastFortyOnTheLastPage)
{
    tucollecmesswert d;
    d.anzwerte = 100;
    // With 100 values the pages are 1 to 40, 41 to 80 and 61 to 100. The third is again a full
    // page counted from the end, so it overlaps the second.
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&vor"));
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&vor"), [](TemplateDialog& w) {
        EXPECT_NE(editmit(w, QStringLiteral("41.0000")), 0);
        EXPECT_NE(editmit(w, QStringLiteral("80.0000")), 0);
        EXPECT_EQ(editmit(w, QStringLiteral("81.0000")), 0);
    });
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_FALSE(w.isEnabled(knopf(w, QStringLiteral("&vor"))));
        EXPECT_NE(editmit(w, QStringLiteral("61.0000")), 0);
        EXPECT_NE(editmit(w, QStringLiteral("100.0000")), 0);
        EXPECT_EQ(editmit(w, QStringLiteral("60.0000")), 0);
        // The caption of the sort button follows the form: by depth here, by y in an x-y diagram.
        EXPECT_NE(knopf(w, QStringLiteral("nach Tiefe &sortieren")), 0);
    });
    d.wertedialog();
    EXPECT_EQ(d.anzwerte, 100);
    EXPECT_EQ(d.mwy[100], 100);
}

// A time axis: the x position is shown as a date; a text that is no date
// keeps the old position with "Datum fehlerhaft".
TEST_F(CadObjektPruefung, DimensionsDialogReadsTheXPositionAsADate)
{
    tucollecmesswert d;
    d.links = 44554.5;
    // The expected text comes from the same conversion that the last check uses, so the edit can
    // be found by its content without a date being written into the test.
    const QString text = datumzeitzutext(d.links);
    QString fehler;
    druecken(QStringLiteral("Messwertdiagramm: "), QStringLiteral("&OK"), [&](TemplateDialog& w) {
        const int id = editmit(w, text);
        ASSERT_NE(id, 0) << text.toStdString();
        w.typeText(id, QStringLiteral("kein Datum"));
    });
    meldung(&fehler, 1);
    // The 5 at the end, instead of the 6 used elsewhere, belongs to the time axis, where the
    // dialog treats the x position as date and time.
    d.abmessungendialog(QStringLiteral("[d]"), QStringLiteral("[m]"), 5);
    EXPECT_EQ(d.links, 44554.5);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Datum fehlerhaft"))) << fehler.toStdString();
    druecken(QStringLiteral("Messwertdiagramm: "), QStringLiteral("&OK"), [&](TemplateDialog& w) {
        // The old text is still in the edit, as the failed entry changed nothing. Dashes and
        // missing seconds are accepted; the result is shown with dots and full seconds.
        w.typeText(editmit(w, text), QStringLiteral("01-02-2022 06:00"));
    });
    d.abmessungendialog(QStringLiteral("[d]"), QStringLiteral("[m]"), 5);
    EXPECT_EQ(datumzeitzutext(d.links), QStringLiteral("01.02.2022 06:00:00"));
}

// The values form carries every column of a full table, and the eighth
// text of a row, which no column shows, survives it.
TEST_F(CadObjektPruefung, ValuesFormOfAFullTableKeepsEveryCell)
{
    tucollectabelle t = vollestabelle();
    const tucollectabelle vorher = t;
    werteform([](platform::GridForm& f) {
        // 20 rows and 2 heading lines, 8 columns and the row number.
        ASSERT_EQ(f.rowCount(), 22);
        ASSERT_EQ(f.columnCount(), 9);
        EXPECT_EQ(f.cell(21, 0), QStringLiteral("20"));
        EXPECT_EQ(f.cell(0, 8), QStringLiteral("Ü7;x"));
        // The last cell of the grid, row 20 and value column 7, which is wert[6] in the table.
        f.typeCell(21, 8, QStringLiteral("letzte"));
        f.click(TTUCollecabellenwerte::OKButton);
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabzeile[20].wert[6], QStringLiteral("letzte"));
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[7], vorher.tabzeile[size_t(r)].wert[7]) << r;
        // Row 20 is compared without its seventh text, the one just typed.
        for (int k = 0; k < (r == 20 ? 6 : 7); ++k)
            EXPECT_EQ(t.tabzeile[size_t(r)].wert[size_t(k)], vorher.tabzeile[size_t(r)].wert[size_t(k)]) << r;
        // Depths pass the grid with 3 decimals.
        EXPECT_NEAR(t.tabzeile[size_t(r)].tiefe, vorher.tabzeile[size_t(r)].tiefe, 0.0005) << r;
    }
    EXPECT_EQ(t.tabuberschrift1, vorher.tabuberschrift1);
}

// --- Further drawing cases -----------------------------------------------------------

TEST_F(CadObjektPruefung, LogarithmicBarsAndLabelsLeaveOutValuesBelowTheStart)
{
    tucollecmesswert d = tiefendiagramm();
    d.a.logarithmisch = 1;
    d.a.mitmesswerten = 5;
    // From 0.1 to 100 there are three decades. The value 10 lies two of them above the start, so
    // its bar ends at two thirds of the frame width.
    d.min_xlogmesswert = 0.1;
    d.max_xmesswert = 100;
    d.anzwerte = 3;
    d.mwy = {0, 1, 2, 3};
    // 0.05 is below the start and gets neither bar nor label. 0.1 is the start itself: its bar
    // would have no length and is left out, but the point still has its label.
    d.mwx = {0, 0.05, 10, 0.1};
    const QStringList z = zeichne(d);
    const auto balken = fuellungen(z, 255, 0, 0);
    ASSERT_EQ(balken.size(), 1u) << "only 10 lies above the start 0.1";
    const Box rahmen = box(fuellungen(z, 222, 222, 222).at(0));
    const Box b = box(balken[0]);
    EXPECT_NEAR(b.x1, rahmen.x1, 1.5);
    EXPECT_NEAR(b.x2, rahmen.x1 + 2.0 / 3.0 * (rahmen.x2 - rahmen.x1), 1.5);
    const QStringList l = nurtexte(texte(z), [](const Text& t) { return !rotiert(t) && t.groesse == 25; });
    EXPECT_FALSE(l.contains(QStringLiteral("0.05"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("10.0"))) << l.join(u'|').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("0.1"))) << l.join(u'|').toStdString();
}

TEST_F(CadObjektPruefung, XyDiagramOfZeroSizeIsDrawnAHundredthWide)
{
    for (qint32 form : {3, 4}) {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_diagramm_);
        tucollecmesswert& d = *o.diagramm;
        d.a.artdesdiagramms = form;
        d.breite = 0;
        d.tiefe = 0;
        d.anzwerte = 3;
        d.mwx = {0, 1, 2, 3};
        d.mwy = {0, 2, 4, 6};
        const QStringList z = zeichne(o);
        // Drawing stores the raised size in the object, where d refers to it. Without a size above
        // zero the scale of the axes could not be formed.
        EXPECT_EQ(d.breite, 0.01) << form;
        EXPECT_EQ(d.tiefe, 0.01) << form;
        EXPECT_FALSE(z.join(u'\n').contains(QLatin1Char('?'))) << form;
        EXPECT_FALSE(z.join(u'\n').contains(QStringLiteral("nan"))) << form;
    }
}

// --- In the document -----------------------------------------------------------------

namespace
{

// Adds nothing to the editor fixture; it gives the test below a suite name of its own and the
// document to work on.
class CadObjektPruefungDokument : public editorprogramm::EditorTest
{
};

} // namespace

// Table cells and diagram names are stored in the document's code page
// like every other text of the drawing: characters it has no byte for are
// named by the save, as they are for a text object, and not silently
// turned into "?".
TEST_F(CadObjektPruefungDokument, SavingNamesTableAndDiagramCharactersTheFileCannotHold)
{
    mincad->nullsetzen();
    tucollectabelle t;
    // Holds characters of both kinds: the omega and the less-or-equal sign have no byte in the
    // code page, while the micro sign has one and must not be reported.
    t.tabzeile[1].wert[1] = QStringLiteral("Ω ≤ 5 µm");
    mincad->CObjektliste.addtabellemit(t);
    tucollecmesswert d;
    d.myname = QStringLiteral("σ' [kN/m²]");
    mincad->CObjektliste.adddiagrammmit(d);
    std::vector<Dokumentmeldung> warnungen;
    // The bytes themselves are not needed here; the call is made for the warnings that it collects
    // on the way.
    dokumentbytes(false, 0, &warnungen);
    QString alle;
    for (const Dokumentmeldung& w : warnungen)
        alle += w.text + QLatin1Char('\n');
    EXPECT_TRUE(alle.contains(QStringLiteral("Ω")) && alle.contains(QStringLiteral("≤")))
        << "table cell: " << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("σ"))) << "diagram name: " << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("µ")) || alle.contains(QStringLiteral("²")))
        << "the code page holds them";
}

// "&Abbruch" of the values dialog drops what was typed on the page but
// still leaves the pairs sorted; a pasted block whose question is answered
// with "Abbruch" changes nothing, and text lines are no pairs.
TEST_F(CadObjektPruefung, ValuesDialogCancelAndRefusedClipboardKeepThePairs)
{
    tucollecmesswert d;
    d.a.artdesdiagramms = 3;
    d.anzwerte = 3;
    d.mwx = {0, 1, 2, 3};
    // The pairs (1, 30), (2, 10) and (3, 20) are out of order, so the sorting can be seen: by y
    // they become (2, 10), (3, 20) and (1, 30).
    d.mwy = {0, 30, 10, 20};
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        EXPECT_NE(knopf(w, QStringLiteral("nach y &sortieren")), 0);
        EXPECT_NE(steuerung(w, QStringLiteral("x-Wert")), 0);
        const int id = editmit(w, QStringLiteral("30.0000"));
        ASSERT_NE(id, 0);
        w.typeText(id, QStringLiteral("99"));
    });
    d.wertedialog();
    EXPECT_EQ(d.anzwerte, 3);
    EXPECT_EQ(d.mwy[1], 10);
    EXPECT_EQ(d.mwx[1], 2);
    EXPECT_EQ(d.mwy[3], 30) << "the typed 99 is not taken";
    EXPECT_EQ(d.mwx[3], 1);

    // Taken after the first dialog has sorted the pairs, so the sorting in the second one changes
    // nothing and any difference comes from the clipboard.
    const tucollecmesswert vorher = d;
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("5;50\r\n6;60\r\n")));
    QString frage;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"));
    meldung(&frage, 2);
    QString fehler;
    druecken(QStringLiteral("Diagramm"), QStringLiteral("Klemmbrett lesen"), [](TemplateDialog&) {
        // The clipboard is replaced while the dialog is open, before its button is pressed. The
        // new text has one valid pair, but its two heading lines make the whole block
        // incompatible, so that pair is not taken either.
        ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Tiefe;Wert\r\nm;kN\r\n1;2\r\n")));
    });
    meldung(&fehler, 1);
    druecken(QStringLiteral("Diagramm"), QStringLiteral("&fertig"));
    d.wertedialog();
    EXPECT_EQ(frage, QStringLiteral("2 Wertepaare vorhanden.\nJetzt einlesen ?"));
    EXPECT_EQ(fehler, QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
    EXPECT_EQ(diagrammwerte(d), diagrammwerte(vorher));
}

// Headings and cells stand centred in the same columns, with and without
// the depth column.
TEST_F(CadObjektPruefung, HeadingsAndCellsAreCentredInTheirColumns)
{
    for (qint32 mittiefen : {5, 6}) {
        SCOPED_TRACE(mittiefen);
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_tabelle_);
        tucollectabelle& t = *o.tabelle;
        t.a.mittiefen = mittiefen;
        // A colour that nothing else uses, so the area of the value columns can be found in the
        // trace.
        t.a.rctab = {200, 201, 202};
        t.anzspalten = 4;
        // The long heading and the long cell make the columns differ in width, so a text centred
        // with the width of a wrong column would be noticed. The long cell stands in row 2; the
        // rows checked below are 1 and 3, whose short texts have to be moved to the middle.
        t.tabuberschrift1[1] = QStringLiteral("Wassergehalt");
        t.tabzeile[2].wert[2] = QStringLiteral("ein langer Zelltext");
        const QStringList z = zeichne(o);
        const auto werte = fuellungen(z, 200, 201, 202);
        ASSERT_EQ(werte.size(), 1u);
        const Box b = box(werte[0]);
        // The value part ends at xleg + mybreite; its width is that of the value columns.
        const double spaltenbreite = t.breiten[1] + t.breiten[2] + t.breiten[3];
        // Device units for one drawing unit, from the coloured area and the widths of the three
        // value columns. The left edge of the table then follows from the right one, because the
        // area itself starts further right when there is a depth column.
        const double massstab = (b.x2 - b.x1) / spaltenbreite;
        const double xleg = b.x2 - t.mybreite * massstab;
        double links = mittiefen == 5 ? t.breiten[0] : 0;
        // The text widths below are measured at the current size, so the size of the table texts
        // has to be set first.
        ctrmag(t.rmagtab);
        for (int c = 2; c <= 4; ++c) {
            // c is the column counted from 1 with the depth as column 1; its width and headings
            // are at c - 1 and its cell text at c - 2. links is the sum of the widths to the left
            // of the column.
            const double mitte = xleg + (links + t.breiten[size_t(c - 1)] / 2) * massstab;
            for (const QString& s : {t.tabuberschrift1[size_t(c - 1)], t.tabzeile[1].wert[size_t(c - 2)],
                                     t.tabzeile[3].wert[size_t(c - 2)]}) {
                double w = 0;
                holetextbreite(s, w);
                bool gefunden = false;
                for (const Text& x : texte(z))
                    if (x.t == s) {
                        // The trace gives the start of a text, so a centred one begins half its
                        // width to the left of the middle.
                        EXPECT_NEAR(x.x, mitte - w / 2 * massstab, 3) << s.toStdString();
                        gefunden = true;
                    }
                EXPECT_TRUE(gefunden) << s.toStdString();
            }
            links += t.breiten[size_t(c - 1)];
        }
        if (mittiefen == 6)
            EXPECT_NEAR(b.x1, xleg, 1.5) << "the value columns start at xleg";
    }
}

TEST_F(CadObjektPruefung, DepthDiagramWithNegativeWidthIsStoredWithThePositiveOne)
{
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_diagramm_);
    tucollecmesswert& d = *o.diagramm;
    // From 60 with a width of -40 the frame covers 20 to 60. Drawing turns it into links 20 and
    // breite 40 in the object itself, which is the frame of tiefendiagramm.
    d.links = 60;
    d.breite = -40;
    d.oben = 150;
    d.tiefe = 10;
    const QStringList erst = zeichne(o);
    EXPECT_EQ(d.links, 20);
    EXPECT_EQ(d.breite, 40);
    tucollecmesswert e = tiefendiagramm();
    EXPECT_EQ(zeichne(e), erst) << "the same picture as the diagram drawn with positive extents";
}

// The data line of a line diagram: one stroke a pair of neighbours, in the
// line pen; on a logarithmic axis no stroke touches a value below the start.
TEST_F(CadObjektPruefung, LineDiagramJoinsNeighboursAndSkipsValuesBelowTheLogStart)
{
    // Counts the strokes drawn with the data pen. Each pen line of the trace decides whether the
    // strokes after it count, so grid and frame lines in other pens are left out.
    const auto striche = [](const QStringList& z) {
        int n = 0;
        bool linienstift = false;
        for (const QString& s : z) {
            if (s.startsWith(QStringLiteral("pen ")))
                linienstift = s == QStringLiteral("pen 0 0 255 1.000");
            else if (linienstift && s.startsWith(QStringLiteral("line ")))
                ++n;
        }
        return n;
    };
    tucollecmesswert d = tiefendiagramm();
    d.a.artdesdiagramms = 2;
    d.a.booltiefe = 6;
    d.a.booldianame = 6;
    // Blue with a width of 1, written in the trace as "pen 0 0 255 1.000"; the lambda looks for
    // this text, so both have to be changed together.
    d.a.linienstift = {1.0f, 0, 0, 255, 0};
    d.anzwerte = 4;
    d.mwy = {0, 1, 4, 6, 9};
    d.mwx = {0, 2, 15, 5, 12};
    // Four points give three strokes.
    EXPECT_EQ(striche(zeichne(d)), 3);
    d.a.logarithmisch = 1;
    d.min_xlogmesswert = 1;
    d.max_xmesswert = 100;
    // The second value 0.5 is below the start 1. Both strokes that touch it, 2 to 0.5 and 0.5 to
    // 5, are dropped and the line is not joined across the gap, so one stroke remains.
    d.mwx = {0, 2, 0.5, 5, 12};
    EXPECT_EQ(striche(zeichne(d)), 1) << "only 5 - 12";
    EXPECT_EQ(stifttabelle[100].b, 0) << "pen 100 given back";
}

// --- Blocks written by hand --------------------------------------------------------

// A diagram and a table block as the file format describes them, with the
// reader's repairs (a negative text size, a row height of 0, a negative
// depth orientation, reserved ids other than -1) and extra lines that the
// count lets the reader skip; the object after them is still read.
TEST_F(CadObjektPruefung, HandWrittenBlocksReadWithTheirRepairsAndSkippedLines)
{
    // The number after each head line says how many lines the block has, and the reader goes on
    // behind them whatever they hold. Almost every field has a number of its own, so two fields
    // read in the wrong order would fail a check below.
    const QStringList zeilen = {
        "6", "1", "0   #", "3",
        // Diagram on layer 4: 14 lines + 2 values + 2 unknown lines.
        "8 & 4", "18", "-1 -1 -1 -1 -7", "Setzung", "Zeit [d]",
        " 1.00000000000000E+0001  1.50000000000000E+0002",
        " 3.00000000000000E+0001  2.00000000000000E+0001  2.50000000000000E+0000",
        "-5.00000000000000E+0000  1.00000000000000E-0003  5.00000000000000E+0001  1.00000000000000E+0001",
        " 0.00000000000000E+0000  1.00000000000000E-0002  8.00000000000000E+0000  2.00000000000000E+0000",
        "0 128 255  7.50000000000000E-0001", "2 0 5", "6 5", "10 20 30", "200 210 220",
        " 2.50000000000000E-0001", "2",
        " 1.50000000000000E+0000  4.20000000000000E+0001",
        " 3.00000000000000E+0000 -2.50000000000000E+0000",
        "etwas Neues", "noch etwas",
        // Table on layer 2 (head line "7 & 2"): 19 + 2 * (2 + 2) lines + 1 unknown line.
        "7 & 2", "28",
        " 5.00000000000000E+0000", "-2.00000000000000E+0000", "2", "7", "7", "7", "7", "0", "-3", "2",
        "Proben", "3", "6", " 3.00000000000000E+0001", " 2.00000000000000E+0001",
        "1 2 3", "4 5 6", "7 8 9", "10 11 12",
        "Tiefe", "[m]", "w", "[%]",
        " 1.25000000000000E+0000", "12,5",
        " 2.75000000000000E+0000", "  ",
        "unbekannt",
        // A line after both, head line without a layer.
        "1", "1",
        " 1.00000000000000E+0000  2.00000000000000E+0000  3.00000000000000E+0000  4.00000000000000E+0000 0.20000 0 0 0 0 2.00 0 0  2.50000000000000E+0001",
    };
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("hand.txt"));
    {
        // The braces end the life of the file object, which closes it, so that the reader finds
        // the complete contents. The text is written in Latin-1 with CR LF line ends.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    TObjektliste liste;
    TextFileReader f;
    ASSERT_TRUE(f.open(datei));
    ASSERT_TRUE(lieszeichnung(f, liste)) << f.errorString().toStdString();
    // Three objects can only come out if the unknown lines were skipped exactly; one line more or
    // less would put the reader in the middle of a block.
    ASSERT_EQ(liste.count(), 3);

    ASSERT_TRUE(liste.get(0)->istdiagramm());
    EXPECT_EQ(liste.get(0)->ebene, 4);
    const tucollecmesswert& d = *liste.get(0)->diagramm;
    EXPECT_EQ(d.a.rmag, 25) << "a negative size becomes 25";
    EXPECT_EQ(d.myname, QStringLiteral("Setzung"));
    EXPECT_EQ(d.xmessname, QStringLiteral("Zeit [d]"));
    EXPECT_EQ(d.links, 10);
    EXPECT_EQ(d.oben, 150);
    EXPECT_EQ(d.breite, 30);
    EXPECT_EQ(d.tiefe, 20);
    EXPECT_EQ(d.dtiefe, 2.5);
    // The axis line holds the minimum, the logarithmic start, the maximum and the step in this
    // order, and the y line below it is built the same way.
    EXPECT_EQ(d.min_xmesswert, -5);
    EXPECT_EQ(d.min_xlogmesswert, 0.001);
    EXPECT_EQ(d.max_xmesswert, 50);
    EXPECT_EQ(d.d_xmesswert, 10);
    EXPECT_EQ(d.min_ymesswert, 0);
    EXPECT_EQ(d.min_ylogmesswert, 0.01);
    EXPECT_EQ(d.max_ymesswert, 8);
    EXPECT_EQ(d.d_ymesswert, 2);
    EXPECT_EQ(d.a.linienstift.r, 0);
    EXPECT_EQ(d.a.linienstift.g, 128);
    EXPECT_EQ(d.a.linienstift.b, 255);
    EXPECT_FLOAT_EQ(d.a.linienstift.penwidth, 0.75f);
    EXPECT_EQ(d.a.artdesdiagramms, 2);
    EXPECT_EQ(d.a.logarithmisch, 0);
    EXPECT_EQ(d.a.mitmesswerten, 5);
    EXPECT_EQ(d.a.booldianame, 6);
    EXPECT_EQ(d.a.booltiefe, 5);
    EXPECT_EQ(d.a.balkenfarbe.r, 10);
    EXPECT_EQ(d.a.balkenfarbe.b, 30);
    EXPECT_EQ(d.a.hintergrundfarbe.g, 210);
    EXPECT_EQ(d.a.balkenbreite, 0.25);
    ASSERT_EQ(d.anzwerte, 2);
    // A value line gives the depth first and the value second.
    EXPECT_EQ(d.mwy[1], 1.5);
    EXPECT_EQ(d.mwx[1], 42);
    EXPECT_EQ(d.mwy[2], 3);
    EXPECT_EQ(d.mwx[2], -2.5);
    EXPECT_EQ(d.a.idmy01, -1);

    ASSERT_TRUE(liste.get(1)->isttabelle());
    EXPECT_EQ(liste.get(1)->ebene, 2);
    const tucollectabelle& t = *liste.get(1)->tabelle;
    EXPECT_EQ(t.xleg, 5);
    EXPECT_EQ(t.yleg, -2);
    EXPECT_EQ(t.anzspalten, 2);
    // The file has 7 in the reserved places; the reader does not keep it but sets -1.
    EXPECT_EQ(t.a.idmy01, -1);
    EXPECT_EQ(t.a.idmy04, -1);
    EXPECT_EQ(t.a.zeiligkeit, 1) << "0 becomes 1";
    EXPECT_EQ(t.a.tiefenorientiert, 6) << "a negative value becomes 6";
    EXPECT_EQ(t.anzzeilen, 2);
    EXPECT_EQ(t.myname, QStringLiteral("Proben"));
    EXPECT_EQ(t.a.stellen, 3);
    EXPECT_EQ(t.a.mittiefen, 6);
    EXPECT_EQ(t.rmagueb, 30);
    EXPECT_EQ(t.rmagtab, 20);
    // The four colour lines come in the order heading, table, depths, name, which is not the order
    // of the members in the test's own table.
    EXPECT_EQ(t.a.rcueb.r, 1);
    EXPECT_EQ(t.a.rctab.r, 4);
    EXPECT_EQ(t.a.rctie.r, 7);
    EXPECT_EQ(t.a.rcbez.r, 10);
    EXPECT_EQ(t.tabuberschrift1[0], QStringLiteral("Tiefe"));
    EXPECT_EQ(t.tabuberschrift2[1], QStringLiteral("[%]"));
    EXPECT_EQ(t.tabzeile[1].tiefe, 1.25);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("12,5"));
    EXPECT_EQ(t.tabzeile[2].tiefe, 2.75);

    // The line object behind the two blocks shows that reading went on at the right place.
    ASSERT_TRUE(liste.get(2)->istlinie());
    EXPECT_EQ(liste.get(2)->linie->x2, 3);
}

// The outermost value columns of a full table: 1 and 7 exchange with
// their headings, and OK takes both.
TEST_F(CadObjektPruefung, ValuesFormExchangesTheFirstAndSeventhValueColumn)
{
    tucollectabelle t = vollestabelle();
    const tucollectabelle vorher = t;
    werteform([](platform::GridForm& f) {
        f.click(TTUCollecabellenwerte::Spaltentauschen);
        EXPECT_EQ(f.cell(0, 2), QStringLiteral("Ü7;x"));
        EXPECT_EQ(f.cell(0, 8), QStringLiteral("Ü1;x"));
        EXPECT_EQ(f.cell(1, 8), QString());
        f.click(TTUCollecabellenwerte::OKButton);
    });
    druecken(QStringLiteral("Spalten tauschen"), QStringLiteral("&OK"), [](TemplateDialog& w) {
        const int a = antwort::liste(w, 1), b = antwort::liste(w, 2);
        EXPECT_EQ(w.itemCount(a), 7);
        EXPECT_EQ(w.itemCount(b), 7);
        EXPECT_EQ(w.itemText(b, 6).trimmed(), QStringLiteral("7"));
        // The first list already stands on column 1, so choosing the seventh entry in the second
        // is enough. The box for the headings is ticked when the form is new, so they are
        // exchanged as well.
        w.selectItem(b, 6);
    });
    EXPECT_TRUE(t.wertedialogzeigen());
    EXPECT_EQ(t.tabuberschrift1[1], vorher.tabuberschrift1[7]);
    EXPECT_EQ(t.tabuberschrift1[7], vorher.tabuberschrift1[1]);
    EXPECT_EQ(t.tabuberschrift2[1], vorher.tabuberschrift2[7]);
    EXPECT_EQ(t.tabuberschrift2[7], vorher.tabuberschrift2[1]);
    // The heading of the depth column has index 0 and is not among the columns that can be
    // exchanged, so value column 1 is heading 1 but wert[0].
    EXPECT_EQ(t.tabuberschrift1[0], vorher.tabuberschrift1[0]);
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], vorher.tabzeile[size_t(r)].wert[6]) << r;
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[6], vorher.tabzeile[size_t(r)].wert[0]) << r;
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[3], vorher.tabzeile[size_t(r)].wert[3]) << r;
    }
}

TEST_F(CadObjektPruefung, NewTableDialogOffersCancelAndDeletesOnIt)
{
    tucollectabelle t;
    druecken(QStringLiteral("Tabelle: Tabelle"), QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        // A new table has no delete button; cancelling takes its place and is reported as
        // loeschen, so that the caller can remove the object again.
        EXPECT_EQ(knopf(w, QStringLiteral("&löschen")), 0);
        EXPECT_NE(knopf(w, QStringLiteral("&fertig")), 0);
        EXPECT_NE(steuerung(w, QStringLiteral("Welche Aktion ?")), 0);
    });
    EXPECT_TRUE(bearbeiten(t, true).loeschen);
    druecken(QStringLiteral("Tabelle: Tabelle"), QStringLiteral("&fertig"));
    const Ergebnis e = bearbeiten(t, true);
    EXPECT_FALSE(e.loeschen);
    EXPECT_FALSE(e.alsstandard);
    EXPECT_FALSE(e.getstandard);
    // The dialog has written a 0 here, as the field started at -1: no move to a neighbouring
    // object was asked for.
    EXPECT_EQ(e.hinvor, 0);
}

// The outline box holds the frame whatever the signs of its extents.
TEST_F(CadObjektPruefung, OutlineBoxHoldsFramesWithNegativeExtents)
{
    // x runs from links to links + breite and y from oben - tiefe to oben, with the ends exchanged
    // for a negative extent. Links 10 with width -30 gives -20 to 10, and oben 50 with depth -20
    // gives 50 to 70.
    const struct {
        double links, oben, breite, tiefe;
        double x1, y1, x2, y2;
    } faelle[] = {
        {10, 50, 30, 20, 10, 30, 40, 50},
        {10, 50, -30, 20, -20, 30, 10, 50},
        {10, 50, 30, -20, 10, 50, 40, 70},
        {10, 50, -30, -20, -20, 50, 10, 70},
    };
    for (const auto& f : faelle) {
        tucollecmesswert d;
        d.a.artdesdiagramms = 3;
        d.links = f.links;
        d.oben = f.oben;
        d.breite = f.breite;
        d.tiefe = f.tiefe;
        // Starts inside out, so the frame alone sets the sides. The call only widens the box it is
        // given, which lets a caller pass one box through many objects.
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        d.umrisserweitern(x1, y1, x2, y2);
        EXPECT_EQ(x1, f.x1) << f.breite << " " << f.tiefe;
        EXPECT_EQ(y1, f.y1) << f.breite << " " << f.tiefe;
        EXPECT_EQ(x2, f.x2) << f.breite << " " << f.tiefe;
        EXPECT_EQ(y2, f.y2) << f.breite << " " << f.tiefe;
        // A box that already holds more keeps it.
        x1 = -100, y1 = -100, x2 = 100, y2 = 100;
        d.umrisserweitern(x1, y1, x2, y2);
        EXPECT_EQ(x1, -100);
        EXPECT_EQ(y2, 100);
    }
    // The table's box: x from xleg over its width, y from the bottom row to the top.
    tucollectabelle t;
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_tabelle_);
    *o.tabelle = t;
    // Must come first: the width and the height used for the box are worked out while drawing.
    zeichne(o);
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    o.tabelle->tabumrisserweitern(x1, y1, x2, y2);
    EXPECT_EQ(x1, 1.0);
    EXPECT_DOUBLE_EQ(x2, 1.0 + o.tabelle->mybreite);
    // yleg is 0 in a new table. The rows hang below it by tabgettiefe, and the title and headings
    // rise above it by mysumhoehe.
    EXPECT_DOUBLE_EQ(y1, -o.tabelle->tabgettiefe());
    EXPECT_DOUBLE_EQ(y2, o.tabelle->mysumhoehe);
}
