// The free drawing as the sheet paints it and as the output command captures
// it: the layers split between the passes before and after the main graphic,
// the outline preview, the selection frame of deleted objects, the move of
// the whole drawing, and the object lines the drawing capture writes for a
// known drawing. The kernel maps one user unit onto one device unit, so the
// capture's sheet millimetres are the drawing coordinates divided by 100.
#include "cad/editor.h"
#include "cad/objekt.h"
#include "graphics/dateigeraete.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/editortest.h"
#include "tests/support/dialogantworten.h"

#include <QBuffer>
#include <QStringList>

#include <cmath>

namespace
{

// The low 20 bits set, 1048575. In the layer masks layer n sits at bit n - 1, so layer 3 is 1 << 2
// = 4 and layer 20 is 1 << 19.
constexpr qint32 kAlleEbenen = (1 << 20) - 1;

/// The drawing records of a trace (pen and clip changes left out).
QStringList zeichnungen(const QStringList& zeilen)
{
    // Only the first word of a trace line decides whether it stays; the line itself is kept
    // verbatim and in order, so comparing two results also compares coordinates and paint order.
    // Leaving out the pen and clip changes lets the traces of single objects be joined and
    // compared with the trace of a whole drawing.
    QStringList r;
    for (const QString& z : zeilen) {
        const QString wort = z.section(u' ', 0, 0);
        if (wort == u"line" || wort == u"fill" || wort == u"text" || wort == u"picture" || wort == u"pattern")
            r << z;
    }
    return r;
}

/// The numbers of one capture line.
std::vector<double> zahlen(const QString& zeile)
{
    std::vector<double> r;
    // Skipping empty parts tolerates numbers padded with several blanks.
    for (const QString& w : zeile.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = w.toDouble(&ok);
        EXPECT_TRUE(ok) << "not a number: " << w.toStdString() << " in \"" << zeile.toStdString() << "\"";
        r.push_back(v);
    }
    return r;
}

// Fixture for painting onto the text trace. The three switches it changes are globals, so the
// values found at the start are kept in members and put back after each test; otherwise the order
// of the tests could change their results.
class CadAnsichtPruefungMalen : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        zuerstzuletztvorher = mincadzuerstzuletzt;
        ebenendarstellenvorher = mincadebenendarstellen;
        versionvorher = mincadversion;
        // The program's drawing: named layers that can be shown and hidden.
        mincadebenendarstellen = true;
        // Set only after the old value has been saved above; the other way round TearDown would
        // put back the test's own setting.
        mincadversion = 3;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the switches of this fixture, then the base
        // class.
        mincadzuerstzuletzt = zuerstzuletztvorher;
        mincadebenendarstellen = ebenendarstellenvorher;
        mincadversion = versionvorher;
        CadTest::TearDown();
    }
    /// The editor mapped onto the trace: drawing 0..297 x 0..210.
    void abbilden(tmincad& e)
    {
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        // The aspect ratio is written 297.0 / 210 because the integer division 297 / 210 would
        // give 1.
        e.initgrundwerte(QString(), int(OutputDevice::TextTrace), 0, 0, 297, 210, 0, 0, 297.0 / 210, 1, 1, 1,
                         297, 210, 6, false);
        // Emptied last, so nothing that opening the device or setting the base values may have
        // traced is taken for output of the drawing.
        trace.clear();
    }
    template <typename F> QStringList gemalt(tmincad& e, F&& malen)
    {
        // The device is opened and the trace emptied before each callback, so a result holds only
        // what malen drew, and two results share the same mapping and can be compared line by
        // line.
        abbilden(e);
        malen();
        return zeichnungen(trace.lines());
    }
    /// A drawing of a line on layer 1, a text on layer 2 and a line on layer 3.
    static void dreiebenen(tmincad& e)
    {
        // The objects get the indices 0, 1 and 2 in a new editor, in the order of their layers.
        // The tests rely on this when they fetch get(0)->linie, get(1)->texte and get(2)->linie,
        // and when they join expected traces in that order.
        tlinie_mincad a;
        initlinie(a);
        a.x1 = 20;
        a.y1 = 20;
        a.x2 = 120;
        a.y2 = 60;
        // The add call returns the index of the new object, through which its layer is set
        // afterwards.
        e.CObjektliste.get(e.CObjektliste.addline(a))->ebene = 1;
        ttexte_mincad t;
        inittext(t);
        t.x1 = 150;
        t.y1 = 100;
        t.s_s_t = QStringLiteral("Baugrube");
        t.chsetnr = 1;
        e.CObjektliste.get(e.CObjektliste.addtext(t))->ebene = 2;
        tlinie_mincad c;
        initlinie(c);
        c.x1 = 200;
        c.y1 = 180;
        c.x2 = 280;
        c.y2 = 30;
        e.CObjektliste.get(e.CObjektliste.addline(c))->ebene = 3;
    }
    // These initial values are replaced in SetUp before a test body runs.
    bool zuerstzuletztvorher = true;
    bool ebenendarstellenvorher = false;
    qint32 versionvorher = 3;
};

} // namespace

// Painting before and after the main graphic -----------------------------------

TEST_F(CadAnsichtPruefungMalen, ShownLayersAreSplitBetweenTheTwoPassesAndHiddenOnesAreInNeither)
{
    tmincad e(QStringLiteral("malen"), 3);
    dreiebenen(e);
    e.set_mincad_ebenen_darstellen_bits(kAlleEbenen);
    e.set_mincad_zuzerst_zuletzt_bits(kAlleEbenen);

    // What each object alone draws in the pass after the main graphic.
    auto nur = [&](qint32 ebene) {
        // Shows a single layer, for layer 3 the mask 4, while the pass mask still puts every layer
        // after the main graphic. The full show mask is set again before returning, so the calls
        // do not influence each other.
        e.set_mincad_ebenen_darstellen_bits(1 << (ebene - 1));
        const QStringList r = gemalt(e, [&] { e.paint_zuletzt(); });
        e.set_mincad_ebenen_darstellen_bits(kAlleEbenen);
        return r;
    };
    // The expected traces come from the painter itself, not from fixed text; the test is about
    // which pass draws an object, not about how it looks.
    const QStringList linie = nur(1), text = nur(2), versteckt = nur(3);
    // Without these three checks the comparisons below could hold with empty lists on both sides
    // and prove nothing.
    ASSERT_FALSE(linie.isEmpty());
    ASSERT_FALSE(text.isEmpty());
    ASSERT_FALSE(versteckt.isEmpty());

    // Every layer after the main graphic (the default): nothing before it.
    EXPECT_TRUE(gemalt(e, [&] { e.paint_zuerst(); }).isEmpty());
    // Equality with the joined lists also fixes the order: the objects are painted as they stand
    // in the list.
    EXPECT_EQ(gemalt(e, [&] { e.paint_zuletzt(); }), linie + text + versteckt);

    // Layer 3 hidden, layer 2 after the main graphic, layer 1 before it.
    e.set_mincad_ebenen_darstellen_bits(kAlleEbenen & ~(1 << 2));
    // Mask 2 has only the bit of layer 2, so layer 1 falls to the pass before the main graphic.
    // Layer 3 has no bit here either, yet must be missing from that pass as well because it is
    // hidden.
    e.set_mincad_zuzerst_zuletzt_bits(1 << 1);
    EXPECT_EQ(gemalt(e, [&] { e.paint_zuerst(); }), linie);
    EXPECT_EQ(gemalt(e, [&] { e.paint_zuletzt(); }), text);
    EXPECT_EQ(gemalt(e, [&] { e.paint(1); }), linie + text)
        << "the whole paint: every shown layer, none hidden";

    // The outline preview of the sheet's mover shows the hidden line too.
    const QStringList vorschau = gemalt(e, [&] { e.nurlinienzeichnen(0, 0); });
    // A second editor holding nothing but a copy of the layer 3 line gives the outline of that one
    // object. It is painted through the same mapping, so its trace lines can be looked up in the
    // preview of the whole drawing.
    const QStringList nurversteckt = [&] {
        tmincad v(QStringLiteral("v"), 3);
        // Index 2 is the line that dreiebenen put on layer 3; the record is copied, so the first
        // editor keeps its own.
        tlinie_mincad c = *e.CObjektliste.get(2)->linie;
        v.CObjektliste.get(v.CObjektliste.addline(c))->ebene = 3;
        // Mask 0 hides all layers: paint has to leave the trace empty while nurlinienzeichnen
        // still draws.
        v.set_mincad_ebenen_darstellen_bits(0);
        const QStringList gemalt_ = gemalt(v, [&] { v.paint(1); });
        EXPECT_TRUE(gemalt_.isEmpty()) << "a hidden layer is not painted";
        return gemalt(v, [&] { v.nurlinienzeichnen(0, 0); });
    }();
    ASSERT_FALSE(nurversteckt.isEmpty()) << "the outline of an object on a hidden layer";
    // Containment is tested instead of equality because the preview also holds the outlines of the
    // other objects.
    for (const QString& z : nurversteckt)
        EXPECT_TRUE(vorschau.contains(z)) << z.toStdString();

    // A DXF import running: no pass paints anything.
    e.binindxfdia = true;
    // With the same masks paint(1) has just drawn layers 1 and 2, so an empty trace can only come
    // from the flag.
    EXPECT_TRUE(gemalt(e, [&] { e.paint(1); }).isEmpty());
    EXPECT_TRUE(gemalt(e, [&] { e.paint_zuletzt(); }).isEmpty());
    EXPECT_TRUE(gemalt(e, [&] { e.paint_zuerst(); }).isEmpty());
    e.binindxfdia = false;
}

// For an old document, setmitmincadzuerstzuletzt(false) must make both getters report all 20
// layers, whatever masks were set before.
TEST_F(CadAnsichtPruefungMalen, OldDocumentsShowAndPaintEveryLayerAfterTheMainGraphic)
{
    // The pairs cover empty masks, partial ones and a full one: 5 stands for layers 1 and 3, 1 <<
    // 19 for layer 20 alone, 3 for layers 1 and 2. The masks are set before the switch, so the
    // test shows that it overrides them.
    for (const auto& [gezeigt, zuletzt] :
         {std::pair{0, 0}, std::pair{5, 1 << 19}, std::pair{kAlleEbenen, 3}}) {
        SCOPED_TRACE(gezeigt);
        tmincad e(QStringLiteral("alt"), 3);
        e.set_mincad_ebenen_darstellen_bits(gezeigt);
        e.set_mincad_zuzerst_zuletzt_bits(zuletzt);
        e.setmitmincadzuerstzuletzt(false);
        EXPECT_EQ(e.get_mincad_ebenen_darstellen_bits(), kAlleEbenen);
        EXPECT_EQ(e.get_mincad_zuzerst_zuletzt_bits(), kAlleEbenen);
    }
}

TEST_F(CadAnsichtPruefungMalen, ASelectionOfOnlyDeletedObjectsGetsNoFrame)
{
    tmincad e(QStringLiteral("rahmen"), 3);
    dreiebenen(e);
    e.set_mincad_ebenen_darstellen_bits(kAlleEbenen);
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        // Each object is both deleted and marked, and the editor is told below that something is
        // selected. That leaves the deletion as the only reason for the frame to stay untouched.
        e.CObjektliste.get(i)->geloescht = true;
        e.CObjektliste.get(i)->janein = 1;
    }
    e.es_ist_was_selektiert = true;
    // Called directly instead of through gemalt, since the result is read from the frame's members
    // and not from the trace.
    abbilden(e);
    e.getpaint_sel_umriss();
    // No object contributed: no widening, the frame stays at the far bounds
    // as they were set (put in order, they would make a frame round the
    // whole plane).
    EXPECT_EQ(std::abs(e.xsel1), 1e20);
    // The absolute value accepts either sign, so the check does not depend on which bound of a
    // pair starts at plus and which at minus 1e20.
    EXPECT_EQ(std::abs(e.xsel2), 1e20);
    EXPECT_EQ(std::abs(e.ysel1), 1e20);
    EXPECT_EQ(std::abs(e.ysel2), 1e20);
    // Nothing of the deleted objects is painted.
    EXPECT_TRUE(gemalt(e, [&] { e.paint_zuletzt(); }).isEmpty());
}

// Covers lines, a text and a polygon. The polygon is added fourth and so has index 3.
TEST_F(CadAnsichtPruefungMalen, TheMoversEndShiftsEveryKindAndMarksTheDrawingUnsaved)
{
    tmincad e(QStringLiteral("schieben"), 3);
    dreiebenen(e);
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(10, 10);
    p.pyg.add(30, 10);
    p.pyg.add(20, 25);
    e.CObjektliste.addpolygon(p);
    // Set to true first, so that the false found afterwards must come from the move.
    e.objektesave = true;
    // The arguments are added to each coordinate: the first line's start (20, 20) becomes (15,
    // 27.5), the text's (150, 100) becomes (145, 107.5).
    e.verschiebeobjekte(-5, 7.5);
    EXPECT_FALSE(e.objektesave);
    const tlinie_mincad& a = *e.CObjektliste.get(0)->linie;
    EXPECT_DOUBLE_EQ(a.x1, 15);
    EXPECT_DOUBLE_EQ(a.y1, 27.5);
    EXPECT_DOUBLE_EQ(a.x2, 115);
    EXPECT_DOUBLE_EQ(a.y2, 67.5);
    const ttexte_mincad& t = *e.CObjektliste.get(1)->texte;
    EXPECT_DOUBLE_EQ(t.x1, 145);
    EXPECT_DOUBLE_EQ(t.y1, 107.5);
    EXPECT_DOUBLE_EQ(e.CObjektliste.get(2)->linie->x2, 275) << "a line on a hidden layer moves too";
    const tpolygon_mincad& q = *e.CObjektliste.get(3)->polyg;
    ASSERT_EQ(q.pyg.getanz(), 3);
    // Points are counted from 1, so 3 is the last one added: (20, 25) moves to (15, 32.5).
    EXPECT_DOUBLE_EQ(q.pyg.getxwert(3), 15);
    EXPECT_DOUBLE_EQ(q.pyg.getywert(3), 32.5);
    // The move leaves no entry in the redo list.
    EXPECT_EQ(e.CRedoliste.count(), 0);
}

// The drawing capture ---------------------------------------------------------

namespace
{

// Fixture for the drawing capture. The capture is steered by globals, which are saved, set to the
// defaults of these tests and restored at the end; a test changes only the switch it is about. The
// builders return objects with fixed values, and erfasst turns objects into the lines written for
// them.
class CadAnsichtPruefungErfassung : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        // Called before erfasst opens the capture device with grinit.
        dateigeraeteanmelden();
        ebenenvorher = mincadebenenerhalten;
        versionvorher = mincaderfassungsversion;
        weltvorher = weltkoordinatenausgeben;
        ebenendarstellenvorher = mincadebenendarstellen;
        mincadversionvorher = mincadversion;
        mincadebenendarstellen = true;
        mincadversion = 3;
        // 6 writes every object on layer 1; the tests that want the objects' own layers set 5.
        mincadebenenerhalten = 6;
        mincaderfassungsversion = 3;
        // 6 writes sheet millimetres, 5 converts them to world coordinates.
        weltkoordinatenausgeben = 6;
    }
    void TearDown() override
    {
        // Detaches the capture target first, so that no pointer to a test's buffer outlives the
        // test.
        setzemincaddatei(nullptr);
        mincadebenenerhalten = ebenenvorher;
        mincaderfassungsversion = versionvorher;
        weltkoordinatenausgeben = weltvorher;
        mincadebenendarstellen = ebenendarstellenvorher;
        mincadversion = mincadversionvorher;
        CadTest::TearDown();
    }
    /// The capture lines of the objects, drawn with the user units being
    /// the capture device's units (100 a sheet millimetre).
    QStringList erfasst(std::vector<tobjekt_mincad*> objekte)
    {
        // The objects are only borrowed; the caller keeps ownership through its unique_ptr. They
        // are drawn in the order given, each appending its block of lines to the same buffer.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        // The target is set before the device is opened, so the capture has a place to write from
        // the start.
        setzemincaddatei(&puffer);
        grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        // Together with the full 0..1 spaces above, this maps geraetfaktor user units onto
        // geraetfaktor device units, one to one. An x of 1000 is therefore captured as 10 mm.
        map(0, geraetfaktor, 0, geraetfaktor);
        for (tobjekt_mincad* o : objekte)
            o->zeichne(1, 1, 1);
        // The buffer is local to this function and must be detached before it goes out of scope.
        setzemincaddatei(nullptr);
        QString s = QString::fromLatin1(puffer.data());
        // An empty capture is allowed, because deleted objects write nothing.
        EXPECT_TRUE(s.isEmpty() || s.endsWith(QStringLiteral("\r\n"))) << "every line ends with CR LF";
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Only the last line break is removed. Without this the split would add an empty line at
        // the end, while empty lines inside the capture, such as an empty symbol line, have to
        // survive.
        if (s.endsWith(u'\n'))
            s.chop(1);
        // Splitting an empty string would give a list with one empty entry, and a check with
        // isEmpty would fail.
        return s.isEmpty() ? QStringList() : s.split(u'\n');
    }

    static std::unique_ptr<tobjekt_mincad> linie(qint32 ebene)
    {
        auto o = std::make_unique<tobjekt_mincad>();
        // The kind is set before the record of that kind is dereferenced; the other builders keep
        // the same order.
        o->setzeart(tcollecart::cl_linie_);
        tlinie_mincad& l = *o->linie;
        initlinie(l);
        // The values differ enough to show a swapped field. Coordinates are a hundred times the
        // expected millimetres: 3050 is written as 30.5 and 500 as 5.
        l.x1 = 1000;
        l.y1 = 2000;
        l.x2 = 3050;
        l.y2 = 500;
        l.penw = 0.35f;
        l.myrgb = {10, 20, 30};
        l.tuep = 0;
        l.strichellaenge = 2.5f;
        l.artstrichel = 1;
        l.mybits1 = 2;
        l.rmag = 25;
        o->ebene = ebene;
        return o;
    }
    static std::unique_ptr<tobjekt_mincad> text(qint32 ebene, const QString& s)
    {
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(tcollecart::cl_text_);
        ttexte_mincad& t = *o->texte;
        inittext(t);
        t.x1 = 1500;
        t.y1 = 2525;
        t.gross = 3.5f;
        t.wink = 30;
        // Gives 5, the third field of the captured text line.
        t.mytbits1 = 1 | 4;
        t.ro = 200;
        t.gr = 100;
        t.bl = 50;
        t.chsetnr = 1;
        t.s_s_t = s;
        o->ebene = ebene;
        return o;
    }
    static std::unique_ptr<tobjekt_mincad> polygon(qint32 ebene)
    {
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(tcollecart::cl_poly_);
        tpolygon_mincad& p = *o->polyg;
        initpolygon(p);
        p.pyg.add(1000, 1000);
        p.pyg.add(3000, 1000);
        p.pyg.add(2000, 4000);
        // Symbol number 0 leads to an empty symbol line after the points.
        p.symbolnr = 0;
        o->ebene = ebene;
        return o;
    }

    int ebenenvorher = 6, versionvorher = 3, weltvorher = 6;
    bool ebenendarstellenvorher = false;
    qint32 mincadversionvorher = 3;
};

} // namespace

// Runs each kind through four settings. The layer shows up twice in a block, as a suffix to the
// kind number and as the last line, and both must agree.
TEST_F(CadAnsichtPruefungErfassung, EachKindIsWrittenOnLayerOneUnlessLayersAreKept)
{
    auto l = linie(7);
    auto t = text(7, QStringLiteral("Sohle"));
    auto p = polygon(7);
    const struct Fall {
        const char* was;
        // The layer is kept only when this is 5 and the version is 2 or 3; otherwise the suffix is
        // missing and the last line is 1, although the objects are on layer 7.
        int ebenen;
        int version;
        QString kopf; // after the kind number
        QString fuss;
    } faelle[] = {
        {"layers not kept (the default)", 6, 3, QString(), QStringLiteral("1")},
        {"layers kept", 5, 3, QStringLiteral(" & 7"), QStringLiteral("7")},
        {"layers kept, version 2", 5, 2, QStringLiteral(" & 7"), QStringLiteral("7")},
        {"layers of version 1 cannot be kept", 5, 1, QString(), QStringLiteral("1")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The globals are set before the captures of a case; the three objects themselves are
        // reused unchanged.
        mincadebenenerhalten = f.ebenen;
        mincaderfassungsversion = f.version;

        const QStringList lz = erfasst({l.get()});
        ASSERT_EQ(lz.size(), 4) << lz.join(u'|').toStdString();
        EXPECT_EQ(lz[0], QStringLiteral("1") + f.kopf);
        // The second line of a block counts the lines between itself and the layer line: 1 for a
        // line, 2 for a text, 11 for a polygon of three points. Each block is therefore three
        // lines longer than its count.
        EXPECT_EQ(lz[1].trimmed(), QStringLiteral("1"));
        const std::vector<double> w = zahlen(lz[2]);
        ASSERT_EQ(w.size(), 13u) << lz[2].toStdString();
        // In order: both end points, pen width, the three colour values, tuep, strichellaenge,
        // artstrichel, mybits1 and rmag.
        const double erwartet[] = {10, 20, 30.5, 5, 0.35, 10, 20, 30, 0, 2.5, 1, 2, 25};
        // The tolerance is needed because the pen width is a float, and 0.35f is not exactly 0.35.
        for (size_t i = 0; i < 13; ++i)
            EXPECT_NEAR(w[i], erwartet[i], 1e-5) << "value " << i + 1;
        EXPECT_EQ(lz[3], f.fuss);

        const QStringList tz = erfasst({t.get()});
        ASSERT_EQ(tz.size(), 5) << tz.join(u'|').toStdString();
        EXPECT_EQ(tz[0], QStringLiteral("2") + f.kopf);
        EXPECT_EQ(tz[1].trimmed(), QStringLiteral("2"));
        // Position with four decimals, size with two.
        const QStringList felder = tz[2].split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(felder.size(), 9) << tz[2].toStdString();
        EXPECT_EQ(felder[0], QStringLiteral("15.0000"));
        EXPECT_EQ(felder[1], QStringLiteral("25.2500"));
        EXPECT_EQ(felder[2], QStringLiteral("5"));
        EXPECT_EQ(felder[3], QStringLiteral("3.50"));
        EXPECT_NEAR(felder[4].toDouble(), 30, 1e-6);
        // The last four fields are the three colour values and chsetnr.
        EXPECT_EQ(felder.mid(5), (QStringList{"200", "100", "50", "1"}));
        EXPECT_EQ(tz[3], QStringLiteral("Sohle"));
        EXPECT_EQ(tz[4], f.fuss);

        const QStringList pz = erfasst({p.get()});
        // Kind, count, six further lines, the number of points at index 8, the three points from
        // index 9, the symbol line and the layer line make 14.
        ASSERT_EQ(pz.size(), 14) << pz.join(u'|').toStdString();
        EXPECT_EQ(pz[0], QStringLiteral("4") + f.kopf);
        EXPECT_EQ(pz[1].trimmed(), QStringLiteral("11")) << "point count + 8";
        EXPECT_TRUE(pz[5].contains(QStringLiteral(" ## "))) << pz[5].toStdString();
        EXPECT_EQ(pz[8].trimmed(), QStringLiteral("3"));
        const double punkte[3][2] = {{10, 10}, {30, 10}, {20, 40}};
        for (int i = 0; i < 3; ++i) {
            const std::vector<double> xy = zahlen(pz[9 + i]);
            ASSERT_EQ(xy.size(), 2u);
            EXPECT_NEAR(xy[0], punkte[i][0], 1e-9);
            EXPECT_NEAR(xy[1], punkte[i][1], 1e-9);
        }
        EXPECT_EQ(pz[12], QString()) << "a polygon without a symbol writes an empty symbol line";
        EXPECT_EQ(pz[13], f.fuss);
    }
}

TEST_F(CadAnsichtPruefungErfassung, EmptyTextsWriteThreeBlanksAndDeletedObjectsNothing)
{
    auto t = text(1, QString());
    const QStringList tz = erfasst({t.get()});
    ASSERT_EQ(tz.size(), 5) << tz.join(u'|').toStdString();
    // Compared without trimming, since the three blanks are the point: the text line of an empty
    // text must not be empty itself.
    EXPECT_EQ(tz[3], QStringLiteral("   "));

    // A text holding characters of its own is written as typed, unencoded.
    auto u = text(1, QStringLiteral("a|b & c #1"));
    const QStringList uz = erfasst({u.get()});
    ASSERT_EQ(uz.size(), 5);
    EXPECT_EQ(uz[3], QStringLiteral("a|b & c #1"));

    auto l = linie(1);
    auto p = polygon(1);
    l->geloescht = true;
    p->geloescht = true;
    // The same text object wrote five lines above, so only the deletion mark can make it write
    // nothing now.
    t->geloescht = true;
    EXPECT_TRUE(erfasst({l.get(), t.get(), p.get()}).isEmpty());
}

TEST_F(CadAnsichtPruefungErfassung, ABezierCurveWritesItsFourPointsAndAnEmptySymbolLine)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_bezier_);
    tbezier_mincad& b = *o->bezier;
    // The four x values come first, then the four y values: point 1 is (1000, 500), captured as
    // (10, 5), and point 4 is (4000, 3500), captured as (40, 35).
    b.xy = {1000, 2000, 3000, 4000, 500, 1500, 2500, 3500};
    b.symbolnr = 0;
    o->ebene = 9;
    mincadebenenerhalten = 5;
    const QStringList z = erfasst({o.get()});
    ASSERT_EQ(z.size(), 15) << z.join(u'|').toStdString();
    EXPECT_EQ(z[0], QStringLiteral("5 & 9"));
    // Four points plus 8, the same rule as for the polygon.
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("12"));
    const double punkte[4][2] = {{10, 5}, {20, 15}, {30, 25}, {40, 35}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // As with the polygon, the points begin at index 9.
        const std::vector<double> xy = zahlen(z[9 + i]);
        ASSERT_EQ(xy.size(), 2u);
        EXPECT_NEAR(xy[0], punkte[i][0], 1e-9);
        EXPECT_NEAR(xy[1], punkte[i][1], 1e-9);
    }
    EXPECT_EQ(z[13], QString());
    EXPECT_EQ(z[14], QStringLiteral("9"));
}

TEST_F(CadAnsichtPruefungErfassung, WorldCoordinatesConvertEveryPointOfEveryKind)
{
    // Turns the conversion on. The reference point, scales and origin below must be set before the
    // first capture, because the conversion happens while the objects are drawn.
    weltkoordinatenausgeben = 5;
    weltbezugx = 2;
    weltbezugy = 4;
    weltmassstabx = 500;
    weltmassstaby = 100;
    weltursprungx = 3500000;
    weltursprungy = 5000;
    // X' = (X - 2) * 500 / 1000 + 3500000, Y' = (Y - 4) * 100 / 1000 + 5000.
    auto wx = [](double x) { return (x - 2) * 0.5 + 3500000; };
    // Takes sheet millimetres, not user units: a y of 2000 is passed as 20 and gives 16 * 0.1 +
    // 5000 = 5001.6, and an x of 10 gives 8 * 0.5 + 3500000 = 3500004.
    auto wy = [](double y) { return (y - 4) * 0.1 + 5000; };

    auto l = linie(1);
    // value(2) gives an empty string if the capture is too short, so the size check below fails
    // instead of an access out of range.
    const std::vector<double> lw = zahlen(erfasst({l.get()}).value(2));
    ASSERT_GE(lw.size(), 4u);
    EXPECT_NEAR(lw[0], wx(10), 1e-6);
    EXPECT_NEAR(lw[1], wy(20), 1e-6);
    EXPECT_NEAR(lw[2], wx(30.5), 1e-6);
    EXPECT_NEAR(lw[3], wy(5), 1e-6);

    auto t = text(1, QStringLiteral("W"));
    const QStringList tf = erfasst({t.get()}).value(2).split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(tf.size(), 2);
    // The looser tolerance matches the four decimals with which a text position is written.
    EXPECT_NEAR(tf[0].toDouble(), wx(15), 1e-4);
    EXPECT_NEAR(tf[1].toDouble(), wy(25.25), 1e-4);

    auto p = polygon(1);
    const QStringList pz = erfasst({p.get()});
    ASSERT_EQ(pz.size(), 14) << pz.join(u'|').toStdString();
    const double punkte[3][2] = {{10, 10}, {30, 10}, {20, 40}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<double> xy = zahlen(pz[9 + i]);
        ASSERT_EQ(xy.size(), 2u);
        EXPECT_NEAR(xy[0], wx(punkte[i][0]), 1e-6);
        EXPECT_NEAR(xy[1], wy(punkte[i][1]), 1e-6);
    }
}

// Also fixes the line layout of a diagram block, which depends on the number of its values.
TEST_F(CadAnsichtPruefungErfassung, ADiagramIsWrittenWithItsStyleIdsAtMinusOne)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_diagramm_);
    tucollecmesswert& d = *o->diagramm;
    d.links = 2000;
    d.oben = 8000;
    d.breite = 1500;
    d.tiefe = 3000;
    d.dtiefe = 500;
    d.anzwerte = 2;
    // The value arrays are filled from index 1, so two values occupy 1 and 2.
    d.mwy[1] = 1;
    d.mwx[1] = 4;
    d.mwy[2] = 2;
    d.mwx[2] = 6;
    // Four ids other than -1, so that the -1 in the capture cannot be a value that was there
    // already.
    d.a.idmy01 = 4;
    d.a.idmy02 = 5;
    d.a.idmy03 = 6;
    d.a.idmy04 = 7;
    const QStringList z = erfasst({o.get()});
    ASSERT_GE(z.size(), 18) << z.join(u'|').toStdString();
    EXPECT_EQ(z[0], QStringLiteral("8"));
    // Value count + 14, and one more for the y axis's name after the
    // values, which a reader that does not know it skips by the count.
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("17")) << "value count + 15";
    // The line holds five numbers; only the first four, the ids, are checked.
    const std::vector<double> ids = zahlen(z[2]);
    ASSERT_EQ(ids.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ids[size_t(i)], -1) << "id " << i + 1;
    // Capturing changes the object itself: the ids are -1 in the diagram too, not just in the
    // written line.
    EXPECT_EQ(d.a.idmy01, -1);
    EXPECT_EQ(d.a.idmy04, -1);
    // Position, then the three sizes as differences of converted points.
    const std::vector<double> lage = zahlen(z[5]);
    ASSERT_EQ(lage.size(), 2u);
    EXPECT_NEAR(lage[0], 20, 1e-9);
    EXPECT_NEAR(lage[1], 80, 1e-9);
    const std::vector<double> masse = zahlen(z[6]);
    ASSERT_EQ(masse.size(), 3u) << z[6].toStdString();
    // breite, tiefe and dtiefe in millimetres: 1500, 3000 and 500 become 15, 30 and 5.
    EXPECT_NEAR(masse[0], 15, 1e-9);
    EXPECT_NEAR(masse[1], 30, 1e-9);
    EXPECT_NEAR(masse[2], 5, 1e-9);
    // The axis values, pen, switches, colours, bar width and count, one line each.
    EXPECT_EQ(z[15].trimmed(), QStringLiteral("2"));
    // The pairs, the y axis's name, then the layer line: the lines after
    // the count line are as many as the count says.
    ASSERT_EQ(z.size(), 20) << z.join(u'|').toStdString();
    // Each pair is written with mwy first and mwx second.
    EXPECT_EQ(zahlen(z[16]), (std::vector<double>{1, 4}));
    EXPECT_EQ(zahlen(z[17]), (std::vector<double>{2, 6}));
    EXPECT_EQ(z[18], d.ymessname);
    EXPECT_EQ(z[19], QStringLiteral("1"));
}

// Builds a complete drawing file around captured objects and loads it into a second editor, which
// shows that the capture's blocks and the reader agree on their line counts.
TEST_F(CadAnsichtPruefungErfassung, ACapturedDrawingReadsBackEveryKindWithItsValues)
{
    auto l = linie(4);
    auto t = text(4, QString());
    auto p = polygon(4);
    auto d = std::make_unique<tobjekt_mincad>();
    d->setzeart(tcollecart::cl_diagramm_);
    d->diagramm->links = 2000;
    d->diagramm->oben = 8000;
    d->diagramm->anzwerte = 2;
    d->diagramm->mwx[1] = 4;
    d->diagramm->mwx[2] = 6;
    d->diagramm->myname = QStringLiteral("Sondierung");
    d->ebene = 4;
    // A second line follows the diagram on purpose. If the reader took one line too many or too
    // few for the diagram, this object would not be read correctly.
    auto l2 = linie(4);
    l2->linie->x1 = 7000;
    mincadebenenerhalten = 5;

    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    // Puts back the CR LF that erfasst removed; toLatin1 matches the fromLatin1 used there.
    auto zeile = [&puffer](const QString& z) { puffer.write(z.toLatin1() + "\r\n"); };
    tmincad schreiber(QStringLiteral("schreiber"), 3);
    // The parts of the file must come in this order: identification, standard values, the -9876
    // line, the object blocks, and a 0.
    zeile(QStringLiteral("MINCAD0005"));
    {
        TextFileWriter w;
        w.openMemory();
        schreiber.savestandardwerte(w);
        puffer.write(w.takeBytes());
    }
    zeile(QStringLiteral("-9876"));
    const QStringList objekte = erfasst({l.get(), t.get(), p.get(), d.get(), l2.get()});
    for (const QString& z : objekte)
        zeile(z);
    // Stands where the kind number of a further object would be.
    zeile(QStringLiteral("0"));

    tmincad zurueck(QStringLiteral("zurueck"), 3);
    TextFileReader f;
    f.openBytes(puffer.data(), QStringLiteral("erfasst.mcd"));
    zurueck.kommeausladen = true;
    ASSERT_TRUE(zurueck.load(f, false, true, false, false, false, false)) << zurueck.meldung.toStdString();
    ASSERT_EQ(zurueck.CObjektliste.count(), 5);
    const tobjekt_mincad& a = *zurueck.CObjektliste.get(0);
    ASSERT_TRUE(a.istlinie());
    // Loaded coordinates stay in the sheet millimetres of the capture: the 3050 drawn comes back
    // as 30.5.
    EXPECT_NEAR(a.linie->x2, 30.5, 1e-9);
    EXPECT_EQ(a.ebene, 4);
    const tobjekt_mincad& b = *zurueck.CObjektliste.get(1);
    ASSERT_TRUE(b.isttext());
    // The empty text went out as three blanks, so it is compared after trimming.
    EXPECT_EQ(b.texte->s_s_t.trimmed(), QString());
    const tobjekt_mincad& c = *zurueck.CObjektliste.get(2);
    ASSERT_TRUE(c.istpolygon());
    EXPECT_EQ(c.polyg->pyg.getanz(), 3);
    const tobjekt_mincad& g = *zurueck.CObjektliste.get(3);
    ASSERT_TRUE(g.istdiagramm());
    EXPECT_EQ(g.diagramm->myname, QStringLiteral("Sondierung"));
    EXPECT_EQ(g.diagramm->anzwerte, 2);
    EXPECT_EQ(g.diagramm->mwx[2], 6);
    EXPECT_EQ(g.ebene, 4);
    const tobjekt_mincad& h = *zurueck.CObjektliste.get(4);
    ASSERT_TRUE(h.istlinie()) << "the object after the diagram";
    EXPECT_NEAR(h.linie->x1, 70, 1e-9);
    EXPECT_EQ(h.ebene, 4);
}

// Statistics of a drawing with every kind ----------------------------------------

namespace
{
using CadAnsichtPruefungStatistik = editortest::EditorTest;
} // namespace

// Adds 16 objects, deletes a line, a polygon and a table, and compares the texts of the statistics
// dialog with the 13 that remain.
TEST_F(CadAnsichtPruefungStatistik, EveryKindIsCountedUnderItsOwnLabelAndDeletedOnesNowhere)
{
    tmincad& e = *ed;
    tlinie_mincad l;
    initlinie(l);
    l.x2 = l.y2 = 10;
    e.CObjektliste.addline(l);
    // Rectangles and circles are line objects with another tuep, so they count among the three
    // lines.
    l.tuep = tuep_rechteck;
    e.CObjektliste.addline(l);
    l.tuep = 2; // a circle
    e.CObjektliste.addline(l);
    e.CObjektliste.get(e.CObjektliste.addline(l))->geloescht = true;
    ttexte_mincad t;
    inittext(t);
    t.s_s_t = QStringLiteral("a");
    e.CObjektliste.addtext(t);
    t.s_s_t.clear(); // an empty text is still a text
    e.CObjektliste.addtext(t);
    e.CObjektliste.addbitmap();
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(0, 0);
    p.pyg.add(5, 0);
    p.pyg.add(5, 5);
    e.CObjektliste.addpolygon(p);
    e.CObjektliste.get(e.CObjektliste.addpolygon(p))->geloescht = true;
    tbezier_mincad b;
    e.CObjektliste.addbezier(b);
    e.CObjektliste.addbezier(b);
    e.CObjektliste.addtabelle();
    e.CObjektliste.get(e.CObjektliste.addtabelle())->geloescht = true;
    e.CObjektliste.adddiagramm();
    e.CObjektliste.adddiagramm();
    e.CObjektliste.adddiagramm();
    // Guards the setup: four lines, including the deleted one, and two texts take the indices 0 to
    // 5, so the bitmap must be at 6.
    ASSERT_EQ(e.CObjektliste.get(6)->art, tcollecart::cl_bitmap_);

    QStringList statistik;
    // The answers are prepared before the command runs, in the order in which the dialogs appear:
    // the first leaves through its statistics button, the second is read and closed.
    objektdialogtest::imdialog(
        QStringLiteral("Version"), [](platform::TemplateDialog&) {}, QStringLiteral("&Statistik"));
    objektdialogtest::imdialog(
        QStringLiteral("Statistik"),
        [&statistik](platform::TemplateDialog& d) {
            // Collects the text controls only, in the order of the ids, which is also the order of
            // the expected list.
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Text)
                    statistik << d.text(id);
        },
        QStringLiteral("&OK"));
    e.werkzeugbefehl(141);
    // The total is the sum of the kinds: 3 + 2 + 1 + 1 + 2 + 1 + 3 = 13.
    EXPECT_EQ(statistik,
              (QStringList{QStringLiteral("13 Objekte insgesamt"), QStringLiteral("3 Linien-Objekte"),
                           QStringLiteral("2 Text-Objekte"), QStringLiteral("1 Grafik-Objekte"),
                           QStringLiteral("1 Polygon-Objekte"), QStringLiteral("2 Bezier-Objekte"),
                           QStringLiteral("1 Tabellen-Objekte"), QStringLiteral("3 Diagramm-Objekte")}));
}
