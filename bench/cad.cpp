// The free drawing: a drawing of 10,000 objects (lines of every kind,
// rectangles, circles, texts, polygons and Bezier curves) read from its text
// form, drawn onto the text trace and hit-tested at 1,000 points. Beside
// each figure plain code doing the same work, checked to give the same
// result before anything is timed: the same bytes parsed with
// std::from_chars (it must read every value the reader read), the same
// trace records formatted with std::to_chars (its bytes), and the same hit
// tests on the objects' geometry, prepared once (the same hits at every
// point).
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "bench/klartext.h"
#include "cad/bezier.h"
#include "cad/objektliste.h"
#include "cad/textform.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

// The count also serves as the stride of the hit keys (point * kObjekte + object), so a drawing
// with more objects than this would make keys ambiguous. With 1,000 points the largest key is
// 9,999,999, well inside a qint32.
constexpr int kObjekte = 10000;
constexpr int kTrefferpunkte = 1000;

// The list is the same on every run: the remainder of i by 6 picks the kind, so each group of six
// gives two lines, one shape, one text, one polygon and one Bezier curve, and i / 6 varies the
// attributes from group to group.
void fuelle(TObjektliste& l)
{
    for (int i = 0; i < kObjekte; ++i) {
        // The remainders scatter the objects over whole-number positions, x in 0..1299 and y in
        // 0..979: object 0 lies at (0, 0), object 1 at (119, 849).
        const double x = double((qint64(i) * 7919) % 1300), y = double((qint64(i) * 104729) % 980);
        switch (i % 6) {
        case 0:
        case 1: {
            tlinie_mincad li;
            li.x1 = x, li.y1 = y, li.x2 = x + 20, li.y2 = y + 9;
            li.rmag = 15;
            const qint32 bits[] = {0, 2, 128, 1024, 2048, 8192, 32768};
            // Both lines of a group of six get the same entry, since i / 6 is equal for them:
            // objects 12 and 13 both take index 2, which is 128.
            li.mybits1 = bits[(i / 6) % 7];
            l.addline(li);
            break;
        }
        case 2: {
            tlinie_mincad li;
            li.x1 = x, li.y1 = y, li.x2 = x + 8, li.y2 = y + 6;
            // Runs through 1 to 4 from group to group: object 2 gets 1, object 8 gets 2, object 20
            // gets 4 and object 26 gets 1 again.
            li.tuep = 1 + (i / 6) % 4;
            l.addline(li);
            break;
        }
        case 3: {
            ttexte_mincad t;
            t.x1 = x, t.y1 = y;
            // The object's number makes each text different, so a text lost or read out of order
            // shows in the comparison of the two parsers.
            t.s_s_t = QStringLiteral("Text %1").arg(i);
            t.chsetnr = 1;
            l.addtext(t);
            break;
        }
        case 4: {
            tpolygon_mincad p;
            // Eight corners at steps of 45 degrees on a circle of radius 10 about (x, y),
            // beginning at (x + 10, y). The first corner is not repeated at the end.
            for (int k = 0; k < 8; ++k)
                p.pyg.add(x + 10 * std::cos(k * M_PI / 4), y + 10 * std::sin(k * M_PI / 4));
            p.schraffieren = quint8((i / 6) % 2);
            l.addpolygon(p);
            break;
        }
        default: {
            tbezier_mincad b;
            // The four x values come first, then the four y values, so control point k is (xy[k],
            // xy[k + 4]): here (x, y), (x + 5, y + 10), (x + 15, y + 10) and (x + 20, y).
            b.xy = {x, x + 5, x + 15, x + 20, y, y + 10, y + 10, y};
            b.bezarty = quint8((i / 6) % 3);
            l.addbezier(b);
            break;
        }
        }
    }
}

/// The drawing's text form, made once.
const QByteArray& zeichnungstext()
{
    // The objects write themselves through a TextFileWriter, so the text goes through a temporary
    // file and is read back after the commit. The folder goes when the lambda ends; only the bytes
    // stay.
    static const QByteArray bytes = [] {
        TObjektliste l;
        fuelle(l);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("b.txt"));
        TextFileWriter f;
        f.open(name);
        for (qint32 i = 0; i < l.count(); ++i)
            l.get(i)->mywrite(f);
        f.commit();
        QFile g(name);
        g.open(QIODevice::ReadOnly);
        return g.readAll();
    }();
    return bytes;
}

// Appends to the list without emptying it, so callers pass an empty one. Each object begins with a
// header line that names its kind; the object made for that kind then reads its own lines, and
// must stop exactly before the next header or all that follows is misread.
void lies(TObjektliste& l)
{
    TextFileReader f;
    f.openBytes(zeichnungstext(), QStringLiteral("b"));
    while (!f.atEnd()) {
        qint32 art = 0, ebene = 1;
        lieskopfzeile(f.readLine(), art, ebene);
        const qint32 k = l.addart(tcollecart(art));
        l.get(k)->myread(f);
    }
}

/// The values the reader read, in file order: the coordinates of every
/// object, and the texts.
void gelesenewerte(const TObjektliste& l, std::vector<double>& zahlen, std::vector<QString>& texte)
{
    // The order matters: the values are later compared as a sequence, so objects go in list order
    // and each object's numbers in the order of its lines.
    for (qint32 i = 0; i < l.count(); ++i) {
        const tobjekt_mincad& o = *l.get(i);
        switch (o.art) {
        case tcollecart::cl_linie_:
            zahlen.insert(zahlen.end(), {o.linie->x1, o.linie->y1, o.linie->x2, o.linie->y2});
            break;
        case tcollecart::cl_text_:
            zahlen.insert(zahlen.end(), {o.texte->x1, o.texte->y1});
            texte.push_back(o.texte->s_s_t);
            break;
        case tcollecart::cl_poly_:
            // The points of a polygon count from 1 up to and including getanz(), unlike the list's
            // objects, which count from 0.
            for (qint32 k = 1; k <= o.polyg->pyg.getanz(); ++k)
                zahlen.insert(zahlen.end(), {o.polyg->pyg.x[k], o.polyg->pyg.y[k]});
            break;
        case tcollecart::cl_bezier_:
            for (size_t k = 0; k < 4; ++k)
                zahlen.insert(zahlen.end(), {o.bezier->xy[k], o.bezier->xy[k + 4]});
            break;
        default:
            break;
        }
    }
}

void pruefelesen()
{
    // The benchmark library may call a benchmark function several times while it looks for the
    // number of iterations; the flag keeps the check to one run.
    static bool geprueft = false;
    if (geprueft)
        return;
    TObjektliste l;
    lies(l);
    bench::Klartext k;
    bench::klartextlesen(zeichnungstext(), k);
    std::vector<double> zahlen;
    std::vector<QString> texte;
    gelesenewerte(l, zahlen, texte);
    // The text holds more numbers than the coordinates, such as those of the header lines, so the
    // reader's values need only appear in order among the plain parser's, not equal them one for
    // one.
    bench::mussgelten(l.count() == kObjekte && bench::teilfolge(k.zahlen, zahlen) && bench::teilfolge(k.texte, texte),
                      QStringLiteral("plain from_chars parsing of the drawing's %1 bytes reads the %2 coordinates "
                                     "and %3 texts of the reader's %4 objects")
                          .arg(zeichnungstext().size())
                          .arg(zahlen.size())
                          .arg(texte.size())
                          .arg(l.count()));
    geprueft = true;
}

void BM_Read10000Objects(benchmark::State& state)
{
    // Besides checking, this call makes the static text of the drawing, which would otherwise be
    // built inside the first timed read.
    pruefelesen();
    bench::Klartext k;
    bench::nebeneinander(
        state,
        [] {
            TObjektliste l;
            lies(l);
            benchmark::DoNotOptimize(l.count());
        },
        {{"plain_from_chars", [&k] { bench::klartextlesen(zeichnungstext(), k); }}});
}

TObjektliste& zeichnung()
{
    // One list is shared by the drawing and the hit-test benchmarks and filled on first use,
    // through the reader and not straight from fuelle. A benchmark that added or removed objects
    // would change the input of the others.
    static TObjektliste l;
    if (l.count() == 0)
        lies(l);
    return l;
}

void einrichten()
{
    bench::setUpWindow();
    textausgabeanmelden();
}

void BM_Draw10000ObjectsToTheTrace(benchmark::State& state)
{
    TObjektliste& l = zeichnung();
    bench::tracePair(state, QStringLiteral("10,000 drawing objects"), einrichten, [&l] {
        // Both axes get the same scale, 1,000 drawing units to 1 of the plotting space, so circles
        // stay round; the range takes in all the object positions (x to 1299, y to 979).
        pspace(0, 1.33, 0, 1);
        map(0, 1330, 0, 1000);
        for (qint32 i = 0; i < l.count(); ++i)
            l.get(i)->zeichne(1, 1, 1);
    });
}

/// The test points.
double trefferx(int p) { return (p * 13) % 1300; }
// Since 7 and 1000 have no common factor, the 1,000 points take each y from 0 to 999 once and none
// coincide. Point 150 lies at (650, 50).
double treffery(int p) { return (p * 7) % 1000; }

/// The program's hit test of every object at every point; the hits in
/// `treffer` (point by point, the objects hit) when given.
int programmtreffer(TObjektliste& l, std::vector<qint32>* treffer = nullptr)
{
    int n = 0;
    // Points outside, objects inside: the keys come out in ascending order, which the merge in the
    // hit-test benchmark relies on.
    for (int p = 0; p < kTrefferpunkte; ++p)
        for (qint32 i = 0; i < l.count(); ++i)
            if (l.get(i)->finden(trefferx(p), treffery(p), 1, 1, 300, 300, -1)) {
                ++n;
                // The key packs both numbers: point 3 and object 42 give 30042, split again by
                // division and remainder with kObjekte.
                if (treffer)
                    treffer->push_back(p * kObjekte + i);
            }
    return n;
}

/// Plain hit tests on the objects' geometry, prepared once: a line meets
/// the box about the point (3 mm at the standard zoom, as the view's zoom
/// scales it); a point lies strictly inside a
/// rectangle, inside a circle, or inside a polygon (a text's frame, a
/// polygon, the curve points of a Bezier curve, which also counts when one
/// of its control segments meets the box).
class Treffertest
{
  public:
    explicit Treffertest(TObjektliste& l)
    {
        // Fixed when the object is built, so a later change of zoom is not followed. A zoom of
        // twice the standard gives 6; a standard of 0 counts as factor 1.
        m_rand = 3 * (vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 1.0);
        for (qint32 i = 0; i < l.count(); ++i) {
            tobjekt_mincad& o = *l.get(i);
            Form f;
            f.erste = int(m_punkte.size());
            switch (o.art) {
            case tcollecart::cl_linie_: {
                const tlinie_mincad& li = *o.linie;
                // Any tuep that is neither the line nor one of the two rectangles is taken as a
                // circle.
                f.art = li.tuep == tuep_linie                                         ? Form::Strecke
                        : li.tuep == tuep_rechteck || li.tuep == tuep_rechteckgefuellt ? Form::Rechteck
                                                                                       : Form::Kreis;
                m_punkte.insert(m_punkte.end(), {{li.x1, li.y1}, {li.x2, li.y2}});
                break;
            }
            case tcollecart::cl_text_: {
                const ttexte_mincad& t = *o.texte;
                const t_char_vec* satz = zeichensatz(t.chsetnr);
                // holetextrahmen is not given the character set, angle or size, so they are set in
                // the text state first. A set that is missing or not loaded is replaced by set 0,
                // which would give another frame.
                choosecharset(satz && satz->charsetgeladen ? t.chsetnr : 0);
                ctrori(t.wink);
                ctrmag(t.gross * 10);
                double e[8];
                holetextrahmen(t.s_s_t, gettextausrichtung(t.mytbits1), t.x1, t.y1, e[0], e[1], e[2], e[3], e[4],
                               e[5], e[6], e[7]);
                f.art = Form::Vieleck;
                for (int k = 0; k < 4; ++k)
                    m_punkte.push_back({e[2 * k], e[2 * k + 1]});
                break;
            }
            case tcollecart::cl_poly_:
                f.art = Form::Vieleck;
                for (qint32 k = 1; k <= o.polyg->pyg.getanz(); ++k)
                    m_punkte.push_back({o.polyg->pyg.x[k], o.polyg->pyg.y[k]});
                break;
            case tcollecart::cl_bezier_: {
                f.art = Form::Kurve;
                // Eleven points at parameters 0, 0.1 up to 1 stand for the curve. A parameter
                // without a point is left out, so there may be fewer.
                for (int k = 0; k <= 10; ++k) {
                    double x = 0, y = 0;
                    if (bezierpunktbeiparameter(*o.bezier, k / 10.0, x, y))
                        m_punkte.push_back({x, y});
                }
                // Splits the curve's range in two: the curve points lie before this index, the
                // four control points from here to `ende`.
                f.strecken = int(m_punkte.size());
                const auto& xy = o.bezier->xy;
                for (size_t k = 0; k < 4; ++k)
                    m_punkte.push_back({xy[k], xy[k + 4]});
                break;
            }
            default:
                // An unknown kind still gets a form, because a form's index must equal its
                // object's number in the hit keys.
                f.art = Form::Nichts;
                break;
            }
            f.ende = int(m_punkte.size());
            if (f.art == Form::Vieleck || f.art == Form::Kurve) {
                // The extent covers the curve points only: it serves the inside test, while the
                // control segments are tested without it.
                const int bis = f.art == Form::Kurve ? f.strecken : f.ende;
                // Starting inverted, the extent of a shape without points rejects each test point.
                f.xmin = f.ymin = 1e300;
                f.xmax = f.ymax = -1e300;
                for (int k = f.erste; k < bis; ++k) {
                    f.xmin = std::min(f.xmin, m_punkte[size_t(k)].x);
                    f.xmax = std::max(f.xmax, m_punkte[size_t(k)].x);
                    f.ymin = std::min(f.ymin, m_punkte[size_t(k)].y);
                    f.ymax = std::max(f.ymax, m_punkte[size_t(k)].y);
                }
            }
            m_formen.push_back(f);
        }
    }

    /// The hits at every point, as programmtreffer gives them.
    int treffer(std::vector<qint32>* treffer = nullptr) const
    {
        int n = 0;
        for (int p = 0; p < kTrefferpunkte; ++p) {
            const double x = trefferx(p), y = treffery(p);
            for (size_t i = 0; i < m_formen.size(); ++i)
                if (trifft(m_formen[i], x, y)) {
                    ++n;
                    if (treffer)
                        treffer->push_back(p * kObjekte + qint32(i));
                }
        }
        return n;
    }

  private:
    struct Punkt {
        double x, y;
    };
    // The points are the half-open range from `erste` to `ende` in m_punkte, held as indices
    // because that vector may move its storage while it grows.
    struct Form {
        enum Art { Nichts, Strecke, Rechteck, Kreis, Vieleck, Kurve } art = Nichts;
        int erste = 0, ende = 0; ///< its points
        int strecken = 0;        ///< a curve's control points start here
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0; ///< the extent of a polygon's points
    };

    /// Whether the segment meets the box (Liang-Barsky).
    static bool streckeimkasten(Punkt a, Punkt b, double x0, double x1, double y0, double y1)
    {
        // t0 to t1 is the part of the segment still inside the sides tested so far. For (0, 0) to
        // (20, 9) and a box of x 19..25 and y 6..12, t0 rises to 0.95 and t1 stays 1: a hit. With
        // x 22..28 the first side gives t0 = 1.1, beyond t1: no hit.
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
        for (int k = 0; k < 4; ++k) {
            // Parallel to this side: there is no crossing to compute, and dividing would be by
            // zero. A segment of length 0 passes here four times and so is tested as a point.
            if (p[k] == 0) {
                if (q[k] < 0)
                    return false;
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            // Equality goes on, so a segment that only touches the box counts as a hit.
            if (t0 > t1)
                return false;
        }
        return true;
    }

    /// Whether the point lies inside the polygon: an odd count of sides
    /// that the horizontal through it crosses to its left, a side's ends
    /// included (a corner on that line is crossed by both of its sides).
    bool imvieleck(const Form& f, int bis, double x, double y) const
    {
        if (x < f.xmin || x > f.xmax || y < f.ymin || y > f.ymax || bis - f.erste < 3)
            return false;
        bool drin = false;
        // j follows one behind i and starts at the last point, so the side that closes the polygon
        // is tested too.
        for (int i = f.erste, j = bis - 1; i < bis; j = i++) {
            const Punkt& a = m_punkte[size_t(i)];
            const Punkt& b = m_punkte[size_t(j)];
            // Horizontal sides are passed over, which also keeps the division from being by zero.
            // The side from (0, 0) to (10, 20) meets y = 10 at x = 5: a point with x = 8 toggles,
            // one with x = 3 or exactly 5 does not.
            if (a.y != b.y && std::min(a.y, b.y) <= y && y <= std::max(a.y, b.y) &&
                a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y) < x)
                drin = !drin;
        }
        return drin;
    }

    bool trifft(const Form& f, double x, double y) const
    {
        const Punkt* p = m_punkte.data() + f.erste;
        switch (f.art) {
        case Form::Nichts:
            return false;
        case Form::Strecke:
            return streckeimkasten(p[0], p[1], x - m_rand, x + m_rand, y - m_rand, y + m_rand);
        case Form::Rechteck:
            // The minimum and maximum let the two corners be given in either order; a point on the
            // edge is no hit.
            return x > std::min(p[0].x, p[1].x) && x < std::max(p[0].x, p[1].x) && y > std::min(p[0].y, p[1].y) &&
                   y < std::max(p[0].y, p[1].y);
        case Form::Kreis:
            // The first point is the centre, the second lies on the rim: the offsets 8 and 6 from
            // fuelle give a radius of 10.
            return std::hypot(x - p[0].x, y - p[0].y) < std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
        case Form::Vieleck:
            return imvieleck(f, f.ende, x, y);
        case Form::Kurve:
            if (imvieleck(f, f.strecken, x, y))
                return true;
            // Four control points make three segments; the last is not joined back to the first.
            for (int k = f.strecken; k + 1 < f.ende; ++k)
                if (streckeimkasten(m_punkte[size_t(k)], m_punkte[size_t(k + 1)], x - m_rand, x + m_rand, y - m_rand,
                                    y + m_rand))
                    return true;
            return false;
        }
        return false;
    }

    std::vector<Form> m_formen;
    std::vector<Punkt> m_punkte;
    double m_rand = 3; ///< half the side of the box about a point
};

void BM_HitTest10000ObjectsAt1000Points(benchmark::State& state)
{
    TObjektliste& l = zeichnung();
    bench::setUpWindow();
    textausgabeanmelden();
    // The texts of the drawing use set 1, and the Treffertest below measures their frames as it is
    // built, so the set has to be loaded before that.
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
    const Treffertest plain(l);
    std::vector<qint32> a, b;
    programmtreffer(l, &a);
    plain.treffer(&b);
    size_t anders = 0;
    // Only prints, and only with the environment variable set; the differences are counted by the
    // caller either way.
    auto melden = [&](qint32 t, const char* wer) {
        if (qEnvironmentVariableIsSet("QUOR_BENCH_DEBUG"))
            std::fprintf(stderr, "%s only: point %d (%g %g) object %d art %d\n", wer, t / kObjekte, trefferx(t / kObjekte),
                         treffery(t / kObjekte), t % kObjekte, int(l.get(t % kObjekte)->art));
    };
    // Merges the two ascending key lists and counts keys found in one only: {3, 7} against {3, 9}
    // gives 2. The end of each list is tested before its element is read.
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (j == b.size() || (i < a.size() && a[i] < b[j]))
            melden(a[i], "program"), ++anders, ++i;
        else if (i == a.size() || b[j] < a[i])
            melden(b[j], "plain"), ++anders, ++j;
        else
            ++i, ++j;
    }
    bench::mussgelteneinmal(anders == 0,
                            QStringLiteral("plain hit tests find the program's %1 hits of %2 objects at %3 points "
                                           "(%4 differ)")
                                .arg(a.size())
                                .arg(l.count())
                                .arg(kTrefferpunkte)
                                .arg(anders));
    // Both sides run without a list to fill, so the timing covers the tests and the counting but
    // not the storing of hits.
    bench::nebeneinander(
        state, [&l] { benchmark::DoNotOptimize(programmtreffer(l)); },
        {{"plain_hit_test", [&plain] { benchmark::DoNotOptimize(plain.treffer()); }}});
}

} // namespace

// Manual time makes the library take the times the benchmark reports itself instead of its own
// clock around the loop, which would count the program and its plain peer together.
BENCHMARK(BM_Read10000Objects)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Draw10000ObjectsToTheTrace)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HitTest10000ObjectsAt1000Points)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()
