// Drawing of the inclinometer diagrams on the text trace: golden traces of a
// diagram with several measurements and its legend, and the grid rules
// checked one by one.
#include "diagrams/inclino.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/profiles/logtest.h"

#include <cmath>

namespace
{

const QString kOrdner = QStringLiteral("diagrams");

class Inclinozeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        rechterrand = 41.58;
        // The test sheet: 41.58 by 29.7 metres on 1.4 by 1 plot units of a
        // 297 mm sheet, the same scale across and down.
        Diagrammabbildung a;
        a.blho = 297;
        a.xpb = 1.4;
        a.xmb = 41.58;
        a.yma = 75;
        a.ymb = 104.7;
        m.setzegrundwerte(a);
        m.anzinklinometer = 1;
        twerte_inclino& r = m.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
    }

    /// Three measurements of six values each, channel B of the third not drawn.
    void messungen()
    {
        twerte_inclino& r = m.rec(1);
        r.deltatiefe = 2;
        r.messwertbezeichnung[2] = QStringLiteral("Folgemessung");
        r.darstb[3] = 6;
        for (int k = 1; k <= 3; ++k) {
            r.anzwerteab[k] = 6;
            for (int i = 1; i <= 6; ++i) {
                r.mwaa[k][size_t(i)] = float(k) * 0.5f * float(i - 1);
                r.mwbb[k][size_t(i)] = -0.25f * float(k * (i - 1));
            }
        }
    }

    /// The strokes of the trace that run across the whole box: vertical
    /// ones over its depth and horizontal ones over its width.
    std::pair<int, int> gitter() const
    {
        int senkrecht = 0, waagrecht = 0;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(QLatin1Char(' '));
            if (f.size() != 5)
                continue;
            const int x1 = f[1].toInt(), y1 = f[2].toInt(), x2 = f[3].toInt(), y2 = f[4].toInt();
            if (x1 == x2 && std::abs(y1 - y2) > 3000)
                ++senkrecht;
            if (y1 == y2 && std::abs(x1 - x2) > 1500)
                ++waagrecht;
        }
        return {senkrecht, waagrecht};
    }

    tinclino m;
};

// A diagram with three measurements and its legend, values labelled; the
// same growing leftward with letters, a two-line name at the common naming
// level and a two-line text below, over a white box.
TEST_F(Inclinozeichnen, GoldenDiagramsWithLegend)
{
    messungen();
    struct Fall {
        const char* name;
        std::function<void(twerte_inclino&)> einstellen;
        int mitpos;
        bool mitmesslatte;
        double bhoehe;
    };
    const Fall faelle[] = {
        {"inclino_werte_legende", [](twerte_inclino& r) { r.mitmesswerten = 5; }, 6, false, 0},
        {"inclino_links_buchstaben",
         [](twerte_inclino& r) {
             r.boolrechts = 6;
             r.mitbuchstaben = 5;
             r.diagrammnamezusatz = QStringLiteral("Achse A");
             r.textunter = QStringLiteral("Stand#Mai");
         },
         5, true, 103},
    };
    const twerte_inclino grund = m.rec(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.rec(1) = grund;
        f.einstellen(m.rec(1));
        trace.clear();
        setzestift(1);
        m.paint(f.mitpos, f.mitmesslatte, f.bhoehe);
        logtest::expectGolden(QString::fromLatin1(f.name), trace.text(), kOrdner);
    }
}

// The default range -5..5 with spacing 2 has displacement lines at 0, 2, 4,
// -2 and -4; a depth of 10 with spacing 1 has eleven depth lines, the first
// and last on the box's edges.
TEST_F(Inclinozeichnen, DefaultGrid)
{
    m.paint(6, false, 0);
    const auto [senkrecht, waagrecht] = gitter();
    EXPECT_EQ(senkrecht, 5 + 2) << "five displacement lines and the two box sides";
    EXPECT_EQ(waagrecht, 11 + 2) << "eleven depth lines and the two box edges";

    // -4..4 gives the same five lines (none on the edges).
    m.rec(1).minmesswert = -4;
    m.rec(1).maxmesswert = 4;
    trace.clear();
    m.paint(6, false, 0);
    EXPECT_EQ(gitter().first, 5 + 2);
}

// Without diagrams nothing is drawn; curves whose switches are off get no
// legend, so the trace is the same as without values.
TEST_F(Inclinozeichnen, NothingAndNoLegend)
{
    m.anzinklinometer = 0;
    m.paint(6, false, 0);
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());

    m.anzinklinometer = 1;
    for (int k = 1; k <= kMaxMessungen; ++k)
        m.rec(1).darsta[k] = m.rec(1).darstb[k] = 6;
    trace.clear();
    m.paint(6, false, 0);
    const QString ohne = trace.text();
    messungen();
    for (int k = 1; k <= kMaxMessungen; ++k)
        m.rec(1).darsta[k] = m.rec(1).darstb[k] = 6;
    trace.clear();
    m.paint(6, false, 0);
    EXPECT_EQ(trace.text(), ohne);
}

// A spacing of 0 or less, an empty or broken axis: the drawing ends, with
// the grid lines capped.
TEST_F(Inclinozeichnen, DegenerateStepsDoNotLoop)
{
    messungen();
    twerte_inclino& r = m.rec(1);
    struct Fall {
        double dmesswert, dhoehe, min, max;
    };
    for (const Fall& f : {Fall{0, 1, -5, 5}, Fall{-1, -1, -5, 5}, Fall{2, 0, 3, 3},
                          Fall{1e-300, 1e-300, -5, 5}, Fall{2, 1, -5, NAN}}) {
        r.dmesswert = f.dmesswert;
        r.dhoehe = f.dhoehe;
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        trace.clear();
        m.paint(6, false, 0);
        EXPECT_LE(zeilen(QStringLiteral("line")).size(), 200000);
    }
}

} // namespace

namespace
{

// A click above the box opens the base data, into the body the chooser of
// a measurement, below the box the diagram's editor.
TEST_F(Inclinozeichnen, ClickZonesOpenTheirDialogs)
{
    m.calcxypp();
    struct Fall {
        double y;
        const char* titel;
        const char* erster; // the first control of the dialog
    };
    for (const Fall& f : {Fall{101, "Inklinometer: Inklinometer 1", "Bezeichnung Inklinometer"},
                          Fall{95, "Messung auswählen", "&OK"}, Fall{89, "Inklinometer", "fertig"}}) {
        double x = 12, y = f.y;
        qint32 px = 0, py = 0;
        ASSERT_TRUE(bildschirmpixel(geraetx(x), geraety(y), px, py));
        QString titel, erste;
        platform::queueResponder([&](platform::ModalRequest& r) {
            titel = r.title;
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            erste = d.text(101);
            d.pressEscape();
            return 0;
        });
        bool getroffen = false;
        EXPECT_TRUE(m.finden(getroffen, px, py, false));
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
        EXPECT_TRUE(erste.trimmed().startsWith(QString::fromUtf8(f.erster))) << erste.toStdString();
        platform::clearResponders();
    }
}

} // namespace
