// The demo document, the first sheet every user sees: drawn on the text
// trace with a mark where each object starts, the boxes of different
// objects must not overlap, and no object may be cut by the edge of the area
// it is drawn in.
#include "app/shell.h"
#include "app/szene.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

struct Box {
    qint64 x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
    bool leer() const { return x1 > x2; }
    void add(qint64 x, qint64 y)
    {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
    }
    bool schneidet(const Box& b) const { return x1 < b.x2 && b.x1 < x2 && y1 < b.y2 && b.y1 < y2; }
    std::string text() const
    {
        return "(" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) + "," +
               std::to_string(y2) + ")";
    }
};

/// One object of the scene as the trace shows it.
struct Objekt {
    int art = 0;
    int nummer = 0;
    Box box;                 ///< everything it drew
    Box flaeche;             ///< the area it is drawn in (the plot space when it started)
    QStringList weggelassen; ///< characters left out at the edge of its area
    /// Each text it wrote, with the box its letters fill.
    std::vector<std::pair<QString, Box>> texte;
    std::string name() const { return "object " + std::to_string(art) + "/" + std::to_string(nummer); }
};

/// One character of a Windows-font text on the trace, at its own place.
struct Zeichen {
    qint64 x, y; ///< its place in device units
    QString c;   ///< the character
    double zelle; ///< its cell height in device units
};

/// The characters of one `text` record, each at its own place: the record
/// holds the first character's place, and each further character stands
/// where the one before it ends (by the measured widths the kernel advances
/// with; the control character takes no room).
std::vector<Zeichen> zeichen(const QString& zeile)
{
    const QStringList f = zeile.split(QLatin1Char(' '));
    const int slot = std::clamp(f.value(3).toInt(), 0, int(schriftmetriken.size()) - 1);
    const double richtung = f.value(4).toDouble() * M_PI / 180, groesse = f.value(5).toDouble();
    const tschriftmetrik& m = schriftmetriken[size_t(slot)];
    const double einheit = m.breitenteiler > 0
                               ? geraetfaktor * 0.1 * groesse / bezugshoehe / formatfaktor / 72 / m.breitenteiler
                               : 0;
    // A cell of 0.1 M mm (12768 units are 297 mm).
    const double zelle = groesse * 0.1 * 12768.0 / 297.0;
    QString t;
    const qsizetype a = zeile.indexOf(QLatin1Char('"'));
    for (qsizetype i = a + 1; i + 1 < zeile.size(); ++i) {
        if (zeile[i] == QLatin1Char('\\') && i + 2 < zeile.size())
            ++i;
        t += zeile[i];
    }
    std::vector<Zeichen> r;
    double weg = 0;
    for (const QChar c : t) {
        r.push_back({f.value(1).toLongLong() + std::llround(weg * std::cos(richtung)),
                     f.value(2).toLongLong() + std::llround(weg * std::sin(richtung)), QString(c), zelle});
        const size_t code = c.unicode();
        if ((c.unicode() != textsteuerzeichen || textsteuerzeichen == 0) && code < m.zeichenbreiten.size())
            weg += m.zeichenbreiten[code] * einheit;
    }
    return r;
}

/// Splits the trace into its objects; primitives before the first mark
/// belong to none.
std::vector<Objekt> objekte(const QStringList& zeilen)
{
    std::vector<Objekt> liste;
    Box clip;
    Objekt* aktuell = nullptr;
    for (const QString& zeile : zeilen) {
        const QStringList f = zeile.split(QLatin1Char(' '));
        auto zahl = [&f](int i) { return f.value(i).toLongLong(); };
        if (f[0] == QLatin1String("object")) {
            liste.push_back({int(zahl(1)), int(zahl(2)), {}, clip, {}, {}});
            aktuell = &liste.back();
        } else if (f[0] == QLatin1String("cliprect")) {
            clip = {};
            clip.add(zahl(1), zahl(2));
            clip.add(zahl(3), zahl(4));
        } else if (!aktuell) {
            continue;
        } else if (f[0] == QLatin1String("textcut")) {
            aktuell->weggelassen << zeile;
        } else if (f[0] == QLatin1String("line")) {
            aktuell->box.add(zahl(1), zahl(2));
            aktuell->box.add(zahl(3), zahl(4));
        } else if (f[0] == QLatin1String("fill")) {
            for (int i = 0; i < zahl(4); ++i)
                aktuell->box.add(zahl(5 + 2 * i), zahl(6 + 2 * i));
        } else if (f[0] == QLatin1String("text")) {
            // Each character at its baseline: ascent, descent and width
            // taken generously from its cell. The text's own box holds what
            // its letters cover: from the baseline to the capital height,
            // each character as wide as the advance to the next.
            const std::vector<Zeichen> z = zeichen(zeile);
            Box text;
            for (size_t i = 0; i < z.size(); ++i) {
                aktuell->box.add(z[i].x, z[i].y - qint64(0.3 * z[i].zelle));
                aktuell->box.add(z[i].x + qint64(0.8 * z[i].zelle), z[i].y + qint64(z[i].zelle));
                if (z[i].c.trimmed().isEmpty())
                    continue;
                text.add(z[i].x, z[i].y);
                text.add(i + 1 < z.size() ? z[i + 1].x : z[i].x + qint64(0.5 * z[i].zelle),
                         z[i].y + qint64(0.6 * z[i].zelle));
            }
            // A single character is a mark (the points of a diagram), which
            // may stand close to the next.
            if (!text.leer() && zeile.count(QLatin1Char('"')) == 2 &&
                zeile.section(QLatin1Char('"'), 1, 1).trimmed().size() > 1)
                aktuell->texte.emplace_back(zeile.mid(zeile.indexOf(QLatin1Char('"'))), text);
        }
    }
    return liste;
}

/// Objects that are placed on the sheet beside each other; the frame, the
/// clipboard marks, the free drawing and the layer polygons (which join the
/// logs by design) cover the others.
bool platziert(int art)
{
    switch (Szenenobjekt(art)) {
    case Szenenobjekt::Blattrahmen:
    case Szenenobjekt::Klemmbrett:
    case Szenenobjekt::Mincad:
    case Szenenobjekt::Schichtpolygone:
        return false;
    default:
        return true;
    }
}

class Demodokument : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

} // namespace

TEST_F(Demodokument, ObjectsNeitherOverlapNorAreCutByTheirArea)
{
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    TextTraceDevice trace;
    trace.setObjectMarks(true);
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    const bool gezeichnet = allesplotten(QString(), true);
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    ASSERT_TRUE(gezeichnet);

    std::vector<Objekt> liste = objekte(trace.lines());
    liste.erase(std::remove_if(liste.begin(), liste.end(),
                               [](const Objekt& o) { return !platziert(o.art) || o.box.leer(); }),
                liste.end());
    ASSERT_GE(liste.size(), 3u) << "the demo shows several logs";

    for (const Objekt& o : liste) {
        EXPECT_TRUE(o.weggelassen.isEmpty()) << o.name() << " loses characters at the edge of its area: "
                                             << o.weggelassen.join(QStringLiteral("; ")).toStdString();
        // A stroke cut by the plot space ends on its edge.
        const Box& a = o.flaeche;
        EXPECT_TRUE(o.box.x1 > a.x1 && o.box.y1 > a.y1 && o.box.x2 < a.x2 && o.box.y2 < a.y2)
            << o.name() << " " << o.box.text() << " is cut by its area " << a.text();
    }
    for (size_t i = 0; i < liste.size(); ++i)
        for (size_t j = i + 1; j < liste.size(); ++j)
            EXPECT_FALSE(liste[i].box.schneidet(liste[j].box))
                << liste[i].name() << " " << liste[i].box.text() << " overlaps " << liste[j].name() << " "
                << liste[j].box.text();
}

TEST_F(Demodokument, NoTextOfAnObjectCoversAnotherOfTheSame)
{
    // The well "GWM 4" was written over by its own casing labels ("6.00
    // Vollrohr DN 50" on its white ground): the boxes of different objects
    // cannot show that. Within every object, no two texts share letters'
    // room (single characters, the marks of a diagram's points, aside).
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    TextTraceDevice trace;
    trace.setObjectMarks(true);
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    const bool gezeichnet = allesplotten(QString(), true);
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    ASSERT_TRUE(gezeichnet);

    int texte = 0;
    for (const Objekt& o : objekte(trace.lines())) {
        if (!platziert(o.art))
            continue;
        texte += int(o.texte.size());
        for (size_t i = 0; i < o.texte.size(); ++i)
            for (size_t j = i + 1; j < o.texte.size(); ++j)
                EXPECT_FALSE(o.texte[i].second.schneidet(o.texte[j].second))
                    << o.name() << ": " << o.texte[i].first.toStdString() << " " << o.texte[i].second.text()
                    << " covers " << o.texte[j].first.toStdString() << " " << o.texte[j].second.text();
    }
    EXPECT_GT(texte, 100) << "the logs' texts are on the trace";
}

TEST_F(Demodokument, TheDrawingsObjectsKeepClearOfTheSheetsObjects)
{
    // The free drawing's tables, diagrams, symbols and sketch stand in free
    // places: drawn one by one with the mapping of the sheet's paint, none
    // overlaps a placed object or is cut by the drawing area. Plain lines
    // (the ground surface that joins the log heads) are left out.
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    ASSERT_TRUE(mincad);
    TextTraceDevice trace;
    trace.setObjectMarks(true);
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    ASSERT_TRUE(allesplotten(QString(), true));
    std::vector<Objekt> blatt = objekte(trace.lines());
    blatt.erase(std::remove_if(blatt.begin(), blatt.end(),
                               [](const Objekt& o) { return !platziert(o.art) || o.box.leer(); }),
                blatt.end());
    ASSERT_FALSE(blatt.empty());
    // The logs' plot space: the framed drawing area of the sheet.
    const Box bereich = blatt.front().flaeche;

    mincad->initghost(true);
    auto gezeichnet = [&](tobjekt_mincad& z, qint32 nr) {
        trace.clear();
        z.zeichne(mincad->mx_mx, mincad->my_my, 1);
        QStringList zeilen{QStringLiteral("object %1 %2").arg(int(Szenenobjekt::Mincad)).arg(nr)};
        zeilen += trace.lines();
        return objekte(zeilen).front().box;
    };
    auto beruehrt = [](const Box& a, const Box& b) {
        return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
    };
    std::vector<Box> gelaende;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        tobjekt_mincad& z = *mincad->CObjektliste.get(i);
        if (z.istrichtigelinie() && z.linie->mybits1 == 0)
            gelaende.push_back(gezeichnet(z, i + 1));
    }
    std::set<tcollecart> arten;
    std::set<qint32> formen; // shapes of the line kind; -1 a dimension line
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        tobjekt_mincad& z = *mincad->CObjektliste.get(i);
        if (z.istrichtigelinie() && z.linie->mybits1 == 0)
            continue;
        const Box b = gezeichnet(z, i + 1);
        arten.insert(z.art);
        if (z.istlinie())
            formen.insert(istmasslinie(z.linie->mybits1) ? -1 : z.linie->tuep);
        // What stands on the ground surface (its note, the foundation)
        // belongs with it.
        if (b.leer() || std::any_of(gelaende.begin(), gelaende.end(), [&](const Box& g) { return beruehrt(b, g); }))
            continue;
        const std::string name = "drawing object " + std::to_string(i + 1) + " " + b.text();
        EXPECT_TRUE(b.x1 > bereich.x1 && b.y1 > bereich.y1 && b.x2 < bereich.x2 && b.y2 < bereich.y2)
            << name << " is cut by the drawing area " << bereich.text();
        for (const Objekt& o : blatt)
            EXPECT_FALSE(b.schneidet(o.box)) << name << " overlaps " << o.name() << " " << o.box.text();
    }
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    // The demo shows every kind of the drawing but the picture, which would
    // tie it to a file outside the document.
    for (tcollecart a : {tcollecart::cl_linie_, tcollecart::cl_text_, tcollecart::cl_poly_, tcollecart::cl_bezier_,
                         tcollecart::cl_tabelle_, tcollecart::cl_diagramm_})
        EXPECT_TRUE(arten.count(a)) << "no drawing object of kind " << int(a);
    EXPECT_TRUE(formen.count(-1)) << "no dimension line";
    EXPECT_TRUE(formen.count(tuep_rechteck) || formen.count(tuep_rechteckgefuellt)) << "no rectangle";
    EXPECT_TRUE(formen.count(tuep_kreis) || formen.count(tuep_kreisgefuellt)) << "no circle";
}

namespace
{

TEST_F(Demodokument, TheWaterStrikeNoteEndsABlankBeforeTheGroundwaterValue)
{
    // A log notes "Wasserzutritt" in its second side-text column at the depth
    // of its groundwater mark: on the sheet it reads "Wasserzutritt 2.60",
    // the value's white box never covering the note's last letter.
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_FALSE(keindokument);
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    ASSERT_TRUE(allesplotten(QString(), true));
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);

    std::vector<Zeichen> alle;
    for (const QString& zeile : trace.lines())
        if (zeile.startsWith(QLatin1String("text ")) && zeile.endsWith(QLatin1Char('"')))
            for (const Zeichen& z : zeichen(zeile))
                alle.push_back(z);
    const QString wort = QStringLiteral("Wasserzutritt");
    int gefunden = 0;
    for (size_t i = 0; i + size_t(wort.size()) <= alle.size(); ++i) {
        QString s;
        for (qsizetype k = 0; k < wort.size(); ++k)
            s += alle[i + size_t(k)].c;
        if (s != wort)
            continue;
        const Zeichen& t1 = alle[i + size_t(wort.size()) - 2];
        const Zeichen& t2 = alle[i + size_t(wort.size()) - 1];
        const qint64 breite = t2.x - t1.x; // the advance of "t"
        for (const Zeichen& z : alle)
            if (z.y == t2.y && z.x > t2.x && z.x < t2.x + 10 * breite && z.c == QStringLiteral("2")) {
                ++gefunden;
                EXPECT_GE(z.x - t2.x, 2 * breite)
                    << "the value starts " << z.x - t2.x << " units after the note's last letter";
            }
    }
    EXPECT_GE(gefunden, 1) << "a groundwater value stands on the note's line";
}

} // namespace
