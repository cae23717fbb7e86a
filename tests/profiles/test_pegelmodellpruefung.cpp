// Multi-level gauges at the edges of their model: a gauge filled to every
// limit (four shown casings and a backfill of fifteen layers each) through
// the record, the clipboard and the whole document; clipboard blocks and
// gauge sections cut short; the width check's messages; and the drawing of
// backfill and casings checked against positions worked out by hand.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/pegel.h"
#include "profiles/signaturen.h"
#include "sep/blockzeilen.h"
#include "tests/profiles/logtest.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The tests compare records as bytes, which covers the fields that are written even where gleich
// does not look at them.
QByteArray satzvon(const tpegel& g)
{
    Speicherziel z;
    g.save(z);
    return z.daten();
}

/// A gauge filled to the limits: every part shown with 15 layers, texts
/// with blanks, "#" and umlauts, extreme widths, depths and codes.
void vollerpegel(tpegel& g, const QString& name)
{
    // The reset comes first so that values not set below are the defaults and not what an earlier
    // test left in the slot.
    g.zeroalles();
    g.bez = name;
    g.textunter = QStringLiteral("Endteufe#Ausbau # 2018");
    g.xpos = -12.5f;
    g.hoehe = 1234.56f;
    g.hoeheversatz = -0.25f;
    g.hoehetext = QStringLiteral("1234.56 mNHN");
    g.artabshoehe = 1;
    g.okausbaudarstellen = 5;
    // The codes include both ends of the allowed range, 0 and 999. The indices used below shift
    // with part and layer, so the two codes of a layer vary: part 1, layer 2 takes entries 3 and
    // 4, which are 801 and 899.
    const int codes[] = {0, 1, 799, 801, 899, 901, 999, 10, 20, 30};
    for (int k = 0; k <= kPegelAusbauten; ++k) {
        rausbauwerte& t = k == 0 ? g.verfuellwerte : g.ausbauwerte[size_t(k)];
        t.darstellen = 5;
        if (k > 0) {
            // The tops lie above the gauge's top, up to 3.0 for casing 4.
            t.okdesausbau = -0.75f * float(k);
            // Odd casings lie to the left and even ones to the right. The offsets are multiples of
            // 1/8 and thus exact as floats.
            t.dxrksm = k % 2 ? -0.125f * float(k) : 0.375f * float(k);
        }
        for (int j = 1; j <= kPegelSchichtenMax; ++j) {
            // The depths rise by 66.6 per layer and reach 999 at layer 15. The widths run from
            // 0.01 in the first layer to 0.05 * 19 = 0.95 in the last one of casing 4.
            pegeltest::schicht(t, j, 66.6f * float(j), j == 1 ? 0.01f : 0.05f * float(j + k),
                               QStringLiteral(" Füllkies Ä Ö Ü ß %1 # %2 ").arg(k).arg(j),
                               codes[(j + k) % 10], codes[(j + 2 * k) % 10]);
            t.mitsepkurz[size_t(j)] = qint8(j % 2 ? 5 : 6);
            // One empty second text per part shows that an empty line keeps its place in the
            // record.
            t.sktxt1[size_t(j)] = j == 7 ? QString() : QStringLiteral("zweiter Text %1/%2").arg(k).arg(j);
        }
    }
}

// Index 0 stands for the backfill and 1 to 4 for the casings, so one loop covers all the parts.
// Layers are compared as far as they are counted, and of the soil codes the first two.
void gleich(const tpegel& a, const tpegel& b)
{
    EXPECT_EQ(a.bez, b.bez);
    EXPECT_EQ(a.textunter, b.textunter);
    EXPECT_EQ(a.xpos, b.xpos);
    EXPECT_EQ(a.hoehe, b.hoehe);
    EXPECT_EQ(a.hoeheversatz, b.hoeheversatz);
    EXPECT_EQ(a.hoehetext, b.hoehetext);
    EXPECT_EQ(a.artabshoehe, b.artabshoehe);
    EXPECT_EQ(a.okausbaudarstellen, b.okausbaudarstellen);
    for (int k = 0; k <= kPegelAusbauten; ++k) {
        SCOPED_TRACE(k);
        const rausbauwerte& s = k == 0 ? a.verfuellwerte : a.ausbauwerte[size_t(k)];
        const rausbauwerte& t = k == 0 ? b.verfuellwerte : b.ausbauwerte[size_t(k)];
        // Fatal, because the layers could not be matched with different counts. It ends this
        // function only; the calling test goes on.
        ASSERT_EQ(t.anzahlschichten, s.anzahlschichten);
        EXPECT_EQ(t.okdesausbau, s.okdesausbau);
        EXPECT_EQ(t.darstellen, s.darstellen);
        EXPECT_FLOAT_EQ(t.dxrksm, s.dxrksm);
        for (int j = 1; j <= s.anzahlschichten; ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(t.texte[size_t(j)], s.texte[size_t(j)]);
            EXPECT_EQ(t.sktxt1[size_t(j)], s.sktxt1[size_t(j)]);
            EXPECT_EQ(t.sep[size_t(j)], s.sep[size_t(j)]);
            EXPECT_EQ(t.mitsepkurz[size_t(j)], s.mitsepkurz[size_t(j)]);
            EXPECT_EQ(t.width[size_t(j)], s.width[size_t(j)]);
            EXPECT_EQ(t.depth[size_t(j)], s.depth[size_t(j)]);
            EXPECT_EQ(t.bodenart[size_t(j)][1], s.bodenart[size_t(j)][1]);
            EXPECT_EQ(t.bodenart[size_t(j)][2], s.bodenart[size_t(j)][2]);
        }
    }
}

// These tests need the gauge table but no started program, so creating and resetting the table is
// enough.
class PegelModellPruefSatz : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(pegelobjekteanlegen());
        pegelzuruecksetzen();
    }
    void TearDown() override { pegelzuruecksetzen(); }
};

} // namespace

TEST_F(PegelModellPruefSatz, GaugeFilledToEveryLimitSurvivesRecordAndClipboard)
{
    tpegel& a = *mehrfachpegel[1];
    vollerpegel(a, QStringLiteral("GWM Grenzfall"));
    const QByteArray erst = satzvon(a);
    // Seven lines for the gauge, then five parts of 4 + 8 * 15 = 124 lines each, 627 in all. A
    // text that broke a line would change the count.
    EXPECT_EQ(erst.count('\n'), 7 + 5 * (4 + 8 * kPegelSchichtenMax));

    tpegel& b = *mehrfachpegel[2];
    Speicherquelle q(erst);
    b.load(q, 51);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_TRUE(q.amende());
    gleich(a, b);
    // Writing again and getting the same bytes shows that the numbers do not drift with each
    // saving.
    EXPECT_EQ(satzvon(b), erst);

    tklemmbrett ck;
    a.putklemmbrett(ck);
    tpegel& c = *mehrfachpegel[3];
    ASSERT_TRUE(c.getklemmbrett(ck));
    gleich(a, c);
    // The block must carry as much as the record; a value rounded or left out on the clipboard
    // would show here.
    EXPECT_EQ(satzvon(c), erst);
}

// The block is cut at each length from none to one value short, and each time the reader must
// report the failure instead of filling up with defaults.
TEST_F(PegelModellPruefSatz, ClipboardBlockCutShortAtAnyValueIsReported)
{
    tpegel& a = *mehrfachpegel[1];
    pegeltest::fuellen(a, 4.0f);
    tklemmbrett voll;
    a.putklemmbrett(voll);
    const QStringList alle = voll.zeichenketten;
    // Guards the loop: with a block of a few values it would pass without having tested the parts.
    ASSERT_GT(alle.size(), 8);
    for (qsizetype n = 0; n < alle.size(); ++n) {
        tklemmbrett ck;
        ck.zeichenketten = alle.mid(0, n);
        EXPECT_FALSE(mehrfachpegel[2]->getklemmbrett(ck)) << "block of " << n << " of " << alle.size() << " values";
    }
    // The complete block is read into the same slot after all the broken ones, which shows that a
    // failed attempt does not spoil the next.
    tklemmbrett ganz;
    ganz.zeichenketten = alle;
    EXPECT_TRUE(mehrfachpegel[2]->getklemmbrett(ganz));
}

// ---------------------------------------------------------------------------
// The whole document and the width check's messages, in a started program

namespace
{

// Starts the whole program for each test and takes it down again, as document and messages need
// more than the gauge table.
class PegelModellPruefDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder has to be set before the start, so that the program works with an empty one
        // of its own and not with the user's settings.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        massstabx = altx;
        massstaby = alty;
        programmabbauen();
    }
    // These are initialised when the fixture is constructed, before SetUp starts the program, and
    // hold the scales to be restored in TearDown.
    double altx = massstabx, alty = massstaby;
};

} // namespace

// The largest gauge section possible, twenty gauges with 75 layers each, has to pass through
// writing and reading unchanged, without notes and without being cut.
TEST_F(PegelModellPruefDokument, TwentyFullGaugesFillTheTableWithoutAMessage)
{
    dokumentzuruecksetzen();
    anzmehrfachpegel = kPegelMax;
    for (int i = 1; i <= kPegelMax; ++i)
        vollerpegel(*mehrfachpegel[size_t(i)], QStringLiteral("GWM %1").arg(i));
    const QByteArray erst = dokumentbytes();
    // Emptying the document in between makes sure that what is compared afterwards was read and
    // not left over.
    dokumentzuruecksetzen();
    ASSERT_EQ(anzmehrfachpegel, 0);
    const Leseergebnis e = dokumentauslesen(erst, QStringLiteral("voll.kzq"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString();
    // The text behind the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(e.meldungen.empty()) << e.meldungen.front().text.toStdString();
    EXPECT_FALSE(e.gekuerzt);
    ASSERT_EQ(anzmehrfachpegel, kPegelMax);
    EXPECT_EQ(mehrfachpegel[kPegelMax]->bez, QStringLiteral("GWM 20"));
    // The texts depend on part and layer but not on the gauge, so the last gauge must match the
    // first.
    EXPECT_EQ(mehrfachpegel[kPegelMax]->ausbauwerte[4].texte[15], mehrfachpegel[1]->ausbauwerte[4].texte[15]);
    EXPECT_EQ(dokumentbytes(), erst);
}

// A file may end anywhere. Whatever line is the last one left, the reader has to refuse the file
// or add a note; taking the gauges read so far without a word would lose data unseen.
TEST_F(PegelModellPruefDokument, GaugeSectionCutShortAtAnyLineIsNotReadAsComplete)
{
    dokumentzuruecksetzen();
    anzmehrfachpegel = 2;
    pegeltest::fuellen(*mehrfachpegel[1], 3.0f, QStringLiteral("GWM Schnitt"));
    pegeltest::fuellen(*mehrfachpegel[2], 9.0f, QStringLiteral("GWM Zwei"));
    const QByteArray voll = dokumentbytes();
    // The section is rebuilt as the count line followed by the two records, to find where it lies
    // in the document.
    const QByteArray abschnitt = "\r\n2\r\n" + satzvon(*mehrfachpegel[1]) + satzvon(*mehrfachpegel[2]);
    const qsizetype anfang = voll.indexOf(abschnitt);
    ASSERT_GE(anfang, 0);
    // Cut after every line of the section (the count line up to the last
    // line of the second record but one).
    QList<qsizetype> schnitte;
    // The start skips the line end that belongs to the line before the section. The end leaves out
    // the section's last line feed, since a cut there would keep both records whole.
    for (qsizetype i = anfang + 2; i < anfang + abschnitt.size() - 2; ++i)
        if (voll[i] == '\n')
            schnitte << i + 1;
    // Guards against a search that found too little and would leave the loop below with hardly any
    // cuts.
    ASSERT_GT(schnitte.size(), 100);
    for (qsizetype s : schnitte) {
        dokumentzuruecksetzen();
        const Leseergebnis e = dokumentauslesen(voll.left(s), QStringLiteral("kurz.kzq"), false);
        EXPECT_TRUE(e.ausgang != Leseausgang::Gelesen || !e.meldungen.empty())
            << "cut after byte " << s << " read as complete";
    }
}

// The check corrects the widths and shows one message per fault when its first argument is true.
// It returns true even after a correction.
TEST_F(PegelModellPruefDokument, WidthCheckNamesTheGaugeAndTheLimitAndSkipsHiddenParts)
{
    massstabx = massstaby = 100; // a quarter millimetre is 0.025
    tpegel& g = *mehrfachpegel[1];
    pegeltest::fuellen(g, 0.0f, QStringLiteral("GWM Breit"));
    setzesignaturbasis(g.xpos, g.hoehe);

    // 8.1 / 0.025 = 324 cells, four over the limit of 320, while 0 is too narrow to draw.
    g.verfuellwerte.width[2] = 8.1f; // 324 cells
    g.verfuellwerte.width[3] = 0.0f;
    Protokoll p;
    // Two faults mean two messages, each of which needs an answer queued beforehand.
    antworten(&p, QString());
    antworten(&p, QString());
    EXPECT_TRUE(g.pruefeausbaubreite(true, g.verfuellwerte));
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(p[0].texte.mid(0, 2), (QStringList{"Mehrfachpegel GWM Breit ist zu breit !", "Maximale Breite = 8.000"}))
        << verlauf(p);
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("weiter")});
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(p[1].texte.value(0), QStringLiteral("Profildicke <= 0.0 bei GWM Breit")) << verlauf(p);
    // The new widths are set off from the limit of 8.0 m: 7.92 for the layer that was too wide and
    // 0.8 for the one without width.
    EXPECT_NEAR(g.verfuellwerte.width[2], 8.0 * 0.99, 1e-5);
    EXPECT_NEAR(g.verfuellwerte.width[3], 8.0 * 0.1, 1e-5);
    EXPECT_EQ(g.verfuellwerte.width[1], 2.0f);

    // Exactly 320 cells is still allowed.
    g.verfuellwerte.width[2] = 8.0f;
    EXPECT_TRUE(g.pruefeausbaubreite(true, g.verfuellwerte));
    EXPECT_EQ(g.verfuellwerte.width[2], 8.0f);

    // A hidden casing is not checked, however wrong its widths.
    g.ausbauwerte[3].darstellen = 6;
    pegeltest::schicht(g.ausbauwerte[3], 1, 1.0f, 0.0f, QStringLiteral("x"), 0);
    pegeltest::schicht(g.ausbauwerte[3], 2, 2.0f, 50.0f, QStringLiteral("y"), 0);
    EXPECT_TRUE(g.pruefeausbaubreite(true, g.ausbauwerte[3]));
    EXPECT_EQ(g.ausbauwerte[3].width[1], 0.0f);
    EXPECT_EQ(g.ausbauwerte[3].width[2], 50.0f);
}

// ---------------------------------------------------------------------------
// The drawing on the text trace. The sheet maps world x 0..41.58 and
// y 75..104.7 onto 12768 device units per 29.7 m: 429.9 units a metre.

namespace
{

// The drawing is checked through the text trace, which holds one line per drawing call. The
// helpers turn trace lines back into world coordinates, so the tests can state the positions in
// metres as worked out by hand.
class PegelModellPruefZeichnung : public logtest::LogTest
{
  protected:
    // Device units per metre, the same in both directions. Since y starts at 75, gy(75) is 0, and
    // higher points have larger device values.
    static constexpr double kF = 12768.0 / 29.7;
    static double gx(double x) { return x * kF; }
    static double gy(double y) { return (y - 75.0) * kF; }

    // The index is the line number in the trace and thus gives the drawing order.
    struct Flaeche {
        int index;
        double x0, y0, x1, y1;
    };
    /// The filled polygons as their bounding boxes in world units.
    std::vector<Flaeche> flaechen() const
    {
        std::vector<Flaeche> r;
        const QStringList z = trace.lines();
        for (int i = 0; i < z.size(); ++i) {
            if (!z[i].startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z[i].split(u' ', Qt::SkipEmptyParts);
            // A fill line carries its number of points in the fifth field, and the pairs of x and
            // y follow.
            const int n = f[4].toInt();
            // The box starts inside out, so that the first point sets all four sides.
            Flaeche a{i, 1e9, 1e9, -1e9, -1e9};
            for (int k = 0; k < n; ++k) {
                const double x = f[5 + 2 * k].toDouble() / kF, y = f[6 + 2 * k].toDouble() / kF + 75.0;
                a.x0 = std::min(a.x0, x);
                a.x1 = std::max(a.x1, x);
                a.y0 = std::min(a.y0, y);
                a.y1 = std::max(a.y1, y);
            }
            r.push_back(a);
        }
        return r;
    }
    /// Indices of the fills whose box is x0..x1, y0..y1 (within a device unit and a half).
    std::vector<int> fuellungen(double x0, double x1, double y0, double y1) const
    {
        std::vector<int> r;
        // About 0.0035 m. This leaves room for rounding to whole device units and still tells
        // apart the boxes used here.
        const double t = 1.5 / kF;
        // Only the bounding box is compared, so a polygon of another shape with the same extent
        // would match too.
        for (const Flaeche& a : flaechen())
            if (std::abs(a.x0 - x0) < t && std::abs(a.x1 - x1) < t && std::abs(a.y0 - y0) < t &&
                std::abs(a.y1 - y1) < t)
                r.push_back(a.index);
        return r;
    }
    /// True when a line runs from (x1, y1) to (x2, y2), in world units.
    bool linie(double x1, double y1, double x2, double y2) const
    {
        // The direction counts: a line drawn from the second point to the first is not found. The
        // tests therefore name the points in drawing order.
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
            if (f.size() < 5)
                continue;
            auto nah = [](const QString& s, double w) { return std::abs(s.toDouble() - w) <= 1.5; };
            if (nah(f[1], gx(x1)) && nah(f[2], gy(y1)) && nah(f[3], gx(x2)) && nah(f[4], gy(y2)))
                return true;
        }
        return false;
    }
    /// The lines starting at (x, y).
    QStringList linienab(double x, double y) const
    {
        QStringList r;
        for (const QString& z : trace.lines()) {
            // The size is checked first, since other trace lines may have fewer fields.
            const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
            if (f.size() >= 5 && f[0] == QStringLiteral("line") && std::abs(f[1].toDouble() - gx(x)) <= 1.5 &&
                std::abs(f[2].toDouble() - gy(y)) <= 1.5)
                r << z;
        }
        return r;
    }

    /// The gauge worked out by hand: x 10, top 90 shown 0.5 higher (H = 90.5),
    /// depths only. Backfill (W1 = 2): 2.0 wide to 2.0, 1.0 wide to 4.0, 2.0
    /// wide to 4.1. Casing 1 (top 0.5 above H, axis 0.5 right of the
    /// backfill's): 0.4 wide to 2.0, 0.2 wide to 4.0. Casing 2 (top at H,
    /// axis 0.5 left): 0.3 wide to 1.0 and to 3.0. Casing 3 hidden.
    static void handpegel(tpegel& g)
    {
        // The reset leaves casing 4 hidden and without layers, as well as a top and an offset of 0
        // where nothing else is set below.
        g.zeroalles();
        g.bez = QStringLiteral("P");
        g.xpos = 10.0f;
        g.hoehe = 90.0f;
        g.hoeheversatz = 0.5f;
        g.hoehetext = QStringLiteral("90.00 m");
        g.artabshoehe = 0;
        g.okausbaudarstellen = 6;
        rausbauwerte& v = g.verfuellwerte;
        pegeltest::schicht(v, 1, 2.0f, 2.0f, QStringLiteral("Ton"), 10);
        pegeltest::schicht(v, 2, 4.0f, 1.0f, QStringLiteral("Kies"), 40);
        pegeltest::schicht(v, 3, 4.1f, 2.0f, QStringLiteral("Sand"), 30);
        rausbauwerte& a1 = g.ausbauwerte[1];
        a1.darstellen = 5;
        // A negative top lies above the gauge's top: 90.5 + 0.5 = 91.0. The depths of a casing
        // count from its own top, so its first layer ends at 89.0.
        a1.okdesausbau = -0.5f;
        // The offset is measured from the middle of the backfill's first layer: 10 + 2.0 / 2 + 0.5
        // = 11.5.
        a1.dxrksm = 0.5f;
        pegeltest::schicht(a1, 1, 2.0f, 0.4f, QStringLiteral("Vollrohr"), 0);
        pegeltest::schicht(a1, 2, 4.0f, 0.2f, QStringLiteral("Filter"), 0);
        rausbauwerte& a2 = g.ausbauwerte[2];
        a2.darstellen = 5;
        a2.dxrksm = -0.5f;
        pegeltest::schicht(a2, 1, 1.0f, 0.3f, QStringLiteral("Rohr"), 0);
        pegeltest::schicht(a2, 2, 3.0f, 0.3f, QStringLiteral("Filterstrecke"), 0);
        rausbauwerte& a3 = g.ausbauwerte[3];
        a3.darstellen = 6;
        // If it were drawn, this layer would span x 10.85 to 11.15 and y 89.3 to 90.5; the tests
        // look for nothing there.
        pegeltest::schicht(a3, 1, 1.2f, 0.3f, QStringLiteral("versteckt"), 0);
    }
};

} // namespace

// The expected boxes follow from axis and width. Casing 2, for example, has its axis at 10 + 1 -
// 0.5 = 10.5 and is 0.3 wide, which gives 10.35 to 10.65.
TEST_F(PegelModellPruefZeichnung, LayerBoxesOfBackfillAndCasingsStandWhereTheGeometryPutsThem)
{
    tpegel g(1);
    handpegel(g);
    g.zeichnen();
    struct Kasten {
        const char* was;
        double x0, x1, y0, y1;
    };
    // The narrower second layer is centred on the axis at 11, 0.5 to either side.
    const Kasten verfuellung[] = {{"backfill 1", 10, 12, 88.5, 90.5},
                                  {"backfill 2, centred", 10.5, 11.5, 86.5, 88.5},
                                  {"backfill 3", 10, 12, 86.4, 86.5}};
    const Kasten ausbau[] = {{"casing 1 layer 1", 11.3, 11.7, 89.0, 91.0},
                             {"casing 1 layer 2, centred", 11.4, 11.6, 87.0, 89.0},
                             {"casing 2 layer 1", 10.35, 10.65, 89.5, 90.5},
                             {"casing 2 layer 2", 10.35, 10.65, 87.5, 89.5}};
    int letzteverfuellung = -1;
    for (const Kasten& k : verfuellung) {
        const std::vector<int> f = fuellungen(k.x0, k.x1, k.y0, k.y1);
        ASSERT_FALSE(f.empty()) << k.was << "\n" << trace.text().left(3000).toStdString();
        // Keeps the latest of the backfill's boxes. A casing drawn before it would be covered by
        // the backfill.
        letzteverfuellung = std::max(letzteverfuellung, f.front());
    }
    for (const Kasten& k : ausbau) {
        const std::vector<int> f = fuellungen(k.x0, k.x1, k.y0, k.y1);
        ASSERT_FALSE(f.empty()) << k.was;
        EXPECT_GT(f.front(), letzteverfuellung) << k.was << ": the casings are drawn over the backfill";
    }
    EXPECT_TRUE(fuellungen(10.85, 11.15, 89.3, 90.5).empty()) << "the hidden casing is not drawn";

    // The backfill's outline steps in and out with the layer widths.
    EXPECT_TRUE(linie(12, 90.5, 10, 90.5)) << "top edge";
    // The layer above is 2.0 wide and the one below 1.0, so the left side steps in by 0.5 at the
    // boundary.
    EXPECT_TRUE(linie(10, 88.5, 10.5, 88.5));
    EXPECT_TRUE(linie(10.5, 88.5, 10.5, 86.5));
    EXPECT_TRUE(linie(11.5, 88.5, 11.5, 86.5));
    EXPECT_TRUE(linie(12, 86.4, 10, 86.4)) << "lower edge";
}

TEST_F(PegelModellPruefZeichnung, DepthTicksRunLeftOfTheBackfillAndRightOfTheCasings)
{
    tpegel g(1);
    handpegel(g);
    g.zeichnen();
    // Backfill: from the layer's right edge to 3 mm left of the widest
    // layer, then to 5 mm left of it at the label's level.
    EXPECT_TRUE(linie(12, 88.5, 9.7, 88.5));
    // Here label and tick are on the same level, as nothing above takes the space.
    EXPECT_TRUE(linie(9.7, 88.5, 9.5, 88.5)) << "a label with room stays at its layer";
    // The tick starts at the narrow layer's own edge, 11.5, but ends where the others do, since
    // the end is measured from the widest layer.
    EXPECT_TRUE(linie(11.5, 86.5, 9.7, 86.5));
    EXPECT_TRUE(linie(12, 86.4, 9.7, 86.4));
    // Layer 3 ends 0.1 below layer 2: its label is pushed down.
    bool geschoben = false;
    for (const QString& z : linienab(9.7, 86.4)) {
        const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
        // The tick leads on from 9.7 to 9.5 and must fall by more than 5 device units, a little
        // over 0.01 m.
        geschoben = geschoben || (std::abs(f[3].toDouble() - gx(9.5)) <= 1.5 && f[4].toDouble() < gy(86.4) - 5);
    }
    EXPECT_TRUE(geschoben) << linienab(9.7, 86.4).join(u'\n').toStdString();
    // Its leader ends at the layer's left edge in the layer's middle.
    bool leiter = false;
    for (const QString& z : trace.lines()) {
        const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
        // The middle of layer 3 is (86.5 + 86.4) / 2 = 86.45. Only the end of the leader is
        // checked, because its start depends on how far the label was pushed.
        leiter = leiter || (f.size() >= 5 && f[0] == QStringLiteral("line") &&
                            std::abs(f[3].toDouble() - gx(10)) <= 1.5 && std::abs(f[4].toDouble() - gy(86.45)) <= 1.5);
    }
    EXPECT_TRUE(leiter);

    // Casings: from the layer's left edge at its lower end below the
    // backfill top to 3 mm right of xr = 10 + (2 + 2)/2 = 12.
    EXPECT_TRUE(linie(10.35, 89.5, 12.3, 89.5)) << "casing 2, key 1.0";
    // Casing 1 starts 0.5 above the backfill, so its layer down to 2.0 ends 2.0 - 0.5 = 1.5 below
    // the backfill's top, at 90.5 - 1.5 = 89.0.
    EXPECT_TRUE(linie(11.3, 89.0, 12.3, 89.0)) << "casing 1, key 1.5";
    EXPECT_TRUE(linie(10.35, 87.5, 12.3, 87.5)) << "casing 2, key 3.0";
    EXPECT_TRUE(linie(11.4, 87.0, 12.3, 87.0)) << "casing 1, key 3.5";
    EXPECT_TRUE(linienab(10.85, 89.3).isEmpty()) << "the hidden casing gets no tick";

    // Labels: backfill first, then the casings in depth order across casings.
    logtest::Textprotokoll t(trace);
    // The trace is cleared and the gauge drawn again, so that the texts come from one drawing.
    trace.clear();
    g.zeichnen();
    QStringList zahlen;
    // Takes whole texts of the form 2.00. A height with its unit, such as "90.00 m", does not
    // match because of the end mark.
    const QRegularExpression zahl(QStringLiteral("^\\d+\\.\\d\\d$"));
    for (const QString& s : t.texte())
        if (zahl.match(s.trimmed()).hasMatch())
            zahlen << s.trimmed();
    // The casings' labels show the depth below the backfill's top and not below their own: 1.50
    // and 3.50 belong to casing 1 with its depths 2.0 and 4.0.
    EXPECT_EQ(zahlen, (QStringList{"2.00", "4.00", "4.10", "1.00", "1.50", "3.00", "3.50"}));
    EXPECT_TRUE(t.texte().filter(QStringLiteral("OK")).isEmpty()) << "the casing tops' labels are off";
}

// All casing ticks end at a common x, 0.3 right of the part that reaches furthest. That is now
// casing 4 at 12.5 + 0.5 = 13.0 instead of the backfill at 12, so the ticks of the other casings
// grow as well.
TEST_F(PegelModellPruefZeichnung, ACasingReachingFurtherRightMovesEveryCasingTick)
{
    tpegel g(1);
    handpegel(g);
    rausbauwerte& a4 = g.ausbauwerte[4];
    a4.darstellen = 5;
    a4.dxrksm = 1.5f; // axis 12.5, 1.0 wide: reaches to 13.0
    pegeltest::schicht(a4, 1, 0.5f, 1.0f, QStringLiteral("Schacht"), 0);
    g.zeichnen();
    EXPECT_TRUE(linie(12.0, 90.0, 13.3, 90.0)) << "casing 4, key 0.5";
    EXPECT_TRUE(linie(10.35, 89.5, 13.3, 89.5)) << "casing 2, key 1.0";
    EXPECT_TRUE(linie(11.4, 87.0, 13.3, 87.0)) << "casing 1, key 3.5";
    // The old end at 12.3 must be gone; otherwise the tick would have been drawn twice.
    EXPECT_FALSE(linie(10.35, 89.5, 12.3, 89.5));
}

TEST_F(PegelModellPruefZeichnung, TwoColourLayerIsSplitOnlyWhenItsLastWordIsCapitalised)
{
    const int vorher = farbfuellungprofile;
    // The value 5 turns the coloured fill on. The checks in the loop are not fatal, so the
    // restoring line at the end is reached.
    farbfuellungprofile = 5;
    struct Fall {
        const char* text;
        int c1, c2;
        bool haelften;   // left and right halves filled
        bool ganz;       // the whole box gets a colour
    };
    // A split needs two different codes, both set, and a text of at least two words whose last one
    // begins with a capital. Otherwise the first code colours the whole box, and with a first code
    // of 0 the box gets no colour.
    const Fall faelle[] = {
        {"Filterkies Sand", 30, 20, true, false},
        {"Filterkies sand", 30, 20, false, true},
        {"Sand", 30, 20, false, true},
        {"  Filterkies Sand  ", 30, 20, true, false},
        {"Filterkies Sand", 30, 30, false, true},
        {"Filterkies Sand", 30, 0, false, true},
        {"Filterkies Sand", 0, 20, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.text << " " << f.c1 << "/" << f.c2);
        tpegel g(1);
        g.zeroalles();
        g.bez = QStringLiteral("F");
        g.xpos = 10.0f;
        g.hoehe = 90.0f;
        pegeltest::schicht(g.verfuellwerte, 1, 2.0f, 2.0f, QString::fromUtf8(f.text), f.c1, f.c2);
        // Cleared for each case, since the fills of the case before would be counted too.
        trace.clear();
        g.paint(g.verfuellwerte, false);
        // A white box is drawn under the colour in each case, so one whole fill means no colour
        // and a second one means that the colour covers the whole box.
        const size_t ganze = fuellungen(10, 12, 88, 90).size();
        const bool links = !fuellungen(10, 11, 88, 90).empty(), rechts = !fuellungen(11, 12, 88, 90).empty();
        EXPECT_EQ(links, f.haelften);
        EXPECT_EQ(rechts, f.haelften);
        EXPECT_GE(ganze, 1u) << "the white box";
        EXPECT_EQ(ganze >= 2, f.ganz) << ganze << " whole fills\n" << trace.text().left(2000).toStdString();
    }
    farbfuellungprofile = vorher;
}
