// The soil identification chart: defaults, classification, block and files.
#include "legends/bodenindex.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "dialogs/meldungsbox.h"

#include <cmath>

// Sorts cone readings into soil polygons and turns the polygons into text lines and back. A
// reading becomes a point (Rf, qc), and the lowest-numbered polygon holding it supplies number,
// colour and alpha. Saving builds a list of lines and passes it to a dialog helper. Loading runs
// the other way through a line reader, and parsed values reach the chart once the whole input has
// been accepted. Polygons are numbered from 1, so slot 0 of the arrays is spare. The loaders leave
// the flag for unsaved changes alone; the caller sets it.
tbodenindex* bodenindex = nullptr;

namespace
{

const QChar kTab = QLatin1Char('\t');

/// The shift that decides readings on a border shared by two polygons.
constexpr double kRandverschiebung = 0.0001;

// Replaces the whole outline. The points must run left round, because the editors' check expects a
// positive area.
void polygonsetzen(tschraff& p, std::initializer_list<std::pair<double, double>> punkte)
{
    p.init();
    for (const auto& [x, y] : punkte)
        p.add(x, y);
}

// Rf in percent: qc 10 with fs 0.1 gives 0.1 * 100 / 10 = 1. A qc of zero or below is replaced by
// 0.01 so that the division stays defined.
double reibungsverhaeltnis(double druck, double mant) { return mant * 100 / (druck > 0 ? druck : 0.01); }

/// Three whole numbers of a colour line.
bool farbelesen(const QString& zeile, quint8& r, quint8& g, quint8& b)
{
    // Runs of blanks count as one separator, and words after the third are ignored.
    const QStringList t = zeile.simplified().split(u' ', Qt::SkipEmptyParts);
    qint32 w[3] = {};
    if (t.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!parseFileInt(t[i], w[i]))
            return false;
    // The low byte is kept and the range is not checked: 256 becomes 0 and -1 becomes 255.
    r = quint8(w[0] & 0xFF);
    g = quint8(w[1] & 0xFF);
    b = quint8(w[2] & 0xFF);
    return true;
}

QString farbzeile(quint8 r, quint8 g, quint8 b) { return QStringLiteral("%1 %2 %3").arg(r).arg(g).arg(b); }

/// A line reader over a list of lines.
Zeilenleser listenleser(const QStringList& zeilen)
{
    // The position is shared, so copies of the reader continue at the same line. The list itself
    // is captured by reference and must outlive every copy.
    auto pos = std::make_shared<int>(0);
    return [&zeilen, pos](QString& s) {
        if (*pos >= zeilen.size())
            return false;
        s = zeilen[(*pos)++];
        return true;
    };
}

void schreibfehler()
{
    meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei !|"),
                      QStringLiteral("OK      |"), 0, 1);
}

/// Writes the lines through the save dialog on the pattern and name given.
void dateischreiben(QString& pfad, QString& name, const QStringList& zeilen)
{
    // A cancelled dialog ends the command without a message.
    if (!dateispeicherndialog(pfad, name))
        return;
    if (!zeilenschreibenmelden(name, zeilen))
        schreibfehler();
}

/// Reads a file chosen in the open dialog and hands its lines to `lesen`.
/// A file without the identification line, or one that cannot be read
/// whole, is reported and changes nothing.
bool dateilesen(QString& pfad, QString& name, const QString& kennung,
                const std::function<bool(const Zeilenleser&)>& lesen)
{
    if (!dateioeffnendialog(pfad, name))
        return false;
    TextFileReader r;
    QString erste;
    // The first line must equal the identification exactly; it is consumed here, so `lesen` starts
    // with the line after it.
    if (!r.open(name) || !r.readLine(erste) || erste != kennung) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    QStringList zeilen;
    QString s;
    while (!r.atEnd() && r.readLine(s))
        zeilen << s;
    // The reader error is tested before parsing, so a file read in part does not reach the chart.
    // Lines left over after a successful `lesen` are ignored.
    if (r.hasError() || !lesen(listenleser(zeilen))) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehler beim Lesen der Datei !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    return true;
}

} // namespace

QString punktzeile(double x, double y) { return fileRealText(x) + QLatin1Char(' ') + fileRealText(y); }

// Zero points are valid and give an empty polygon. Points collect in a local polygon, so p keeps
// its old outline on failure.
bool punktelesen(const Zeilenleser& zeile, qint32 n, tschraff& p)
{
    if (n < 0 || n > kMaxBodenpolygonpunkte)
        return false;
    tschraff neu;
    for (qint32 i = 1; i <= n; ++i) {
        QString s;
        if (!zeile(s))
            return false;
        const QStringList t = s.simplified().split(u' ', Qt::SkipEmptyParts);
        double x = 0, y = 0;
        // Infinite and NaN coordinates are rejected here, before they can reach the polygon
        // geometry.
        if (t.size() < 2 || !parseFileReal(t[0], x) || !parseFileReal(t[1], y) || !std::isfinite(x) ||
            !std::isfinite(y))
            return false;
        neu.add(x, y);
    }
    p = neu;
    return true;
}

// The third line holds count and alpha, each followed by a tab: a polygon of 4 points with alpha 6
// gives "4", tab, "6.00000", tab. polygonlesen recognises the newer form by that tab.
QStringList polygonzeilen(const rbodpoly& p)
{
    QStringList z{p.bodname, farbzeile(p.bodr, p.bodg, p.bodb),
                  QString::number(p.apyr.getanz()) + kTab + QString::number(p.alpha_es, 'f', 5) + kTab};
    for (int i = 1; i <= p.apyr.getanz(); ++i)
        z << punktzeile(p.apyr.getxwert(i), p.apyr.getywert(i));
    return z;
}

bool polygonlesen(const Zeilenleser& zeile, rbodpoly& p)
{
    rbodpoly neu;
    QString name, farbe, kopf;
    // Each operand consumes one line, so their order is the order of the record: name, colour,
    // then the count line.
    if (!zeile(name) || !zeile(farbe) || !farbelesen(farbe, neu.bodr, neu.bodg, neu.bodb) || !zeile(kopf))
        return false;
    neu.bodname = name;
    neu.alpha_es = p.alpha_es; // records of older files have no alpha
    qint32 n = 0;
    // With a tab the line carries count and alpha; without one it is the bare count, and the alpha
    // taken over from p stays.
    if (kopf.contains(kTab)) {
        double a = 0;
        if (!parseFileInt(getteilstring(kopf, 1, kTab).trimmed(), n) ||
            !parseFileReal(getteilstring(kopf, 2, kTab).trimmed(), a) || !std::isfinite(a))
            return false;
        neu.alpha_es = a;
    } else if (!parseFileInt(kopf.trimmed(), n)) {
        return false;
    }
    if (!punktelesen(zeile, n, neu.apyr))
        return false;
    // p is written here for the first time, after the last point has been read, so a broken record
    // leaves it as it was.
    tbodenindex::copypoly(p, neu);
    return true;
}

// Needs arbeitsverzeichnis to be set already, as the default file names are built from it. nullen
// does not touch these names, so a later reset keeps the files chosen last.
tbodenindex::tbodenindex()
{
    oben = 280;
    links = 150;
    lbreite = 120;
    lhoehe = 75;
    verhaelt = 1.0;
    bodapfad = bodaname = arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.idx");
    bod1pfad = bod1name = arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.eix");
    lagapfad = laganame = arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.vrd_lag");
    nullen();
}

void tbodenindex::nullen()
{
    // 5 stands for on and 6 for off, in this flag and in treffereinzeichnen.
    mitlegende = 6;
    treffereinzeichnen = 6;
    gesichert = true;
    // Clears every slot first, so polygons 11 to 20 end up grey, with alpha 1 and no points;
    // without points they take no part in classification.
    for (rbodpoly& p : bodpoly) {
        p.bodname.clear();
        p.bodr = p.bodg = p.bodb = 192;
        p.alpha_es = 1.0;
        p.apyr.init();
    }
    struct Vorgabe {
        const char* name;
        quint8 r, g, b;
        double alpha;
        std::initializer_list<std::pair<double, double>> punkte;
    };
    const Vorgabe v[] = {
        {"Kies", 255, 255, 0, 6.0, {{0, 8}, {0.5, 17}, {1, 100}, {0, 100}}},
        {"Sand", 254, 138, 10, 4.0, {{0, 3}, {0.2, 2}, {1, 6}, {1.65, 35}, {1, 100}, {0.5, 17}, {0, 8}}},
        {"Schluffiger Sand",
         239,
         160,
         23,
         2.0,
         {{0.2, 2}, {0.7, 1}, {1.7, 5}, {2.2, 20}, {1.65, 35}, {1, 6}}},
        {"Sandiger Schluff",
         224,
         175,
         34,
         1.75,
         {{0.7, 1}, {1.3, 0.6}, {2, 1.8}, {2.7, 12}, {2.2, 20}, {1.7, 5}}},
        {"Schluff",
         209,
         185,
         43,
         1.5,
         {{1.3, 0.6}, {2.4, 0.3}, {3.3, 0.7}, {3.8, 2}, {4.3, 7}, {2.7, 12}, {2, 1.8}}},
        {"Mergelstein", 104, 153, 253, 1.5, {{2.7, 12}, {4.3, 7}, {4.5, 35}, {3, 35}}},
        {"Tonstein", 155, 126, 254, 1.5, {{4.3, 7}, {8, 7}, {8, 35}, {4.5, 35}}},
        {"Ton", 193, 0, 255, 1.5, {{3.3, 0.7}, {8, 0.7}, {8, 7}, {4.3, 7}, {3.8, 2}}},
        {"Toniger Schluff", 162, 95, 62, 1.5, {{2.7, 0.4}, {8, 0.4}, {8, 0.7}, {3.3, 0.7}}},
        {"Torf", 121, 95, 62, 1.2, {{2.4, 0.3}, {8, 0.3}, {8, 0.4}, {2.7, 0.4}}},
    };
    for (int i = 1; i <= 10; ++i) {
        // The table counts from 0 and the polygons from 1, so entry 0 (Kies) becomes polygon 1.
        const Vorgabe& d = v[i - 1];
        rbodpoly& p = bodpoly[size_t(i)];
        // The translated text is stored as ordinary data, which the user can edit and files can
        // replace.
        p.bodname = uebersetzegraphiktext(QString::fromUtf8(d.name));
        p.bodr = d.r;
        p.bodg = d.g;
        p.bodb = d.b;
        p.alpha_es = d.alpha;
        polygonsetzen(p.apyr, d.punkte);
    }
    polygonsetzen(lagerungpoly, {{0, 1.6}, {0.2, 2}, {1, 6}, {1.65, 35}, {1.9, 100}, {0, 100}});
    maghoeheachsen = 15;
    maghoeheboeden = 15;
    maghoeheueber = 25;
    maxspitze = 100;
    maxreib = 8;
    minspitze = 0.1;
    minreib = 0;
    prozx1 = 0.15;
    prozx2 = 0.05;
    prozy1 = 0.15;
    prozy2 = 0.15;
    oben = 280;
    links = 150;
    lbreite = 120;
    lhoehe = 75;
    ueberschrift = uebersetzegraphiktext(QStringLiteral("Bodenidentifikations-Diagramm"));
    sxachse = uebersetzegraphiktext(QStringLiteral("Reibungsverhältnis Rf [%]"));
    syachse = uebersetzegraphiktext(QStringLiteral("Spitzenwiderstand qc [MN/m²]"));
    ro = gr = bl = 255;
}

// a and b must be different objects: clearing a's points first would otherwise empty the source as
// well.
void tbodenindex::copypoly(rbodpoly& a, const rbodpoly& b)
{
    a.bodname = b.bodname;
    a.bodr = b.bodr;
    a.bodg = b.bodg;
    a.bodb = b.bodb;
    a.alpha_es = b.alpha_es;
    a.apyr.init();
    for (int i = 1; i <= b.apyr.getanz(); ++i)
        a.apyr.add(b.apyr.getxwert(i), b.apyr.getywert(i));
}

bool tbodenindex::polygleich(const rbodpoly& a, const rbodpoly& b)
{
    // Alpha is compared exactly, while points have a tolerance. Comparing the counts first keeps
    // the index below valid for both polygons.
    if (a.bodname != b.bodname || a.bodr != b.bodr || a.bodg != b.bodg || a.bodb != b.bodb ||
        a.alpha_es != b.alpha_es || a.apyr.getanz() != b.apyr.getanz())
        return false;
    for (int i = 1; i <= a.apyr.getanz(); ++i)
        if (std::abs(a.apyr.getxwert(i) - b.apyr.getxwert(i)) > 0.001 ||
            std::abs(a.apyr.getywert(i) - b.apyr.getywert(i)) > 0.001)
            return false;
    return true;
}

// Ascending order makes the lowest number win where polygons overlap; paint draws in the opposite
// order to match. With the defaults, qc 10 and fs 0.1 give Rf 1 and thus polygon 2 (Sand).
int tbodenindex::polygonnummer(double druck, double mant)
{
    // Both coordinates get the same small shift, so a point on a common edge is moved off it
    // instead of depending on how the edge itself is counted.
    const double x = reibungsverhaeltnis(druck, mant) + kRandverschiebung;
    const double y = druck + kRandverschiebung;
    for (int i = 1; i <= kMaxBodenpolygone; ++i) {
        tschraff& p = bodpoly[size_t(i)].apyr;
        // Fewer than three points enclose no area, so such a polygon is passed over.
        if (p.getanz() >= 3 && p.punktistdrin(x, y, false))
            return i;
    }
    return 0;
}

double tbodenindex::getalpha_es(const cpt&, int& nr, double druck, double mant)
{
    nr = polygonnummer(druck, mant);
    return nr > 0 ? bodpoly[size_t(nr)].alpha_es : 0.0;
}

bool tbodenindex::binlagerung(double druck, double mant)
{
    // Written as a negation so that NaN is refused too. It also makes the plain division below
    // valid without the 0.01 substitute. Example: qc 10 and fs 0.05 test the point (0.5, 10).
    if (!(druck > 0))
        return false;
    return lagerungpoly.getanz() >= 3 && lagerungpoly.punktistdrin(mant * 100 / druck, druck, false);
}

void tbodenindex::paintfarbflaeche(const cpt&, double druck1, double druck2, double mant1, double mant2,
                                   double tiefe1, double tiefe2)
{
    // The first reading alone picks the colour; the second one supplies the Rf at the far end of
    // the strip. A reading outside all polygons leaves the strip unpainted.
    const int nr = polygonnummer(druck1, mant1);
    if (nr == 0)
        return;
    const rbodpoly& p = bodpoly[size_t(nr)];
    cptstreifenfuellen({p.bodr, p.bodg, p.bodb}, reibungsverhaeltnis(druck1, mant1),
                       reibungsverhaeltnis(druck2, mant2), tiefe1, tiefe2);
}

QString tbodenindex::getbodpolyname(int i) const
{
    return i >= 1 && i <= kMaxBodenpolygone ? bodpoly[size_t(i)].bodname : QString();
}

double tbodenindex::getbodpolyalpha(int i) const
{
    return i >= 1 && i <= kMaxBodenpolygone ? bodpoly[size_t(i)].alpha_es : -1.0;
}

QString tbodenindex::getcombodiatext() const
{
    const QChar cr(13);
    QString t = QStringLiteral("Es = alpha · qc") + cr + cr;
    for (int i = 1; i <= kMaxBodenpolygone; ++i) {
        const rbodpoly& p = bodpoly[size_t(i)];
        if (p.apyr.getanz() >= 1)
            t += p.bodname + QStringLiteral(":") + QStringLiteral("    alpha = ") +
                 realzutext(1, 2, p.alpha_es) + cr;
    }
    return t;
}

// --- Block ----------------------------------------------------------------------------------

QStringList tbodenindex::blocksichern() const
{
    // The position of each line is its meaning, so blockladen must read in the same order. The
    // density polygon is not part of the block; callers that need it have to keep it themselves.
    QStringList z{ueberschrift,
                  sxachse,
                  syachse,
                  QString::number(mitlegende),
                  fileRealText(oben),
                  fileRealText(links),
                  fileRealText(lbreite),
                  fileRealText(lhoehe),
                  fileRealText(maghoeheueber),
                  fileRealText(maghoeheachsen),
                  fileRealText(maghoeheboeden),
                  farbzeile(ro, gr, bl),
                  fileRealText(minspitze),
                  fileRealText(minreib),
                  fileRealText(maxspitze),
                  fileRealText(maxreib),
                  QString::number(treffereinzeichnen),
                  fileRealText(prozx1),
                  fileRealText(prozx2),
                  fileRealText(prozy1),
                  fileRealText(prozy2),
                  QString::number(kMaxBodenpolygone)};
    for (int i = 1; i <= kMaxBodenpolygone; ++i)
        z << polygonzeilen(bodpoly[size_t(i)]);
    return z;
}

bool tbodenindex::blockladen(const Zeilenleser& zeile, QString* fehler)
{
    // Returns false so that a failing step can report and leave in one statement; the caller may
    // pass no target for the text.
    auto melden = [fehler](const QString& t) {
        if (fehler)
            *fehler = t;
        return false;
    };
    QString u, sx, sy;
    if (!zeile(u) || !zeile(sx) || !zeile(sy))
        return melden(QStringLiteral("Zeile fehlt"));
    qint32 ml = 0, tr = 0, anzahl = 0;
    double w[17] = {};
    quint8 r = 0, g = 0, b = 0;
    if (!liesganz(zeile, ml))
        return melden(QStringLiteral("Zeile 4"));
    for (int i = 0; i < 7; ++i)
        if (!liesreell(zeile, w[i]))
            return melden(QStringLiteral("Zeile %1").arg(5 + i));
    QString farbe;
    if (!zeile(farbe) || !farbelesen(farbe, r, g, b))
        return melden(QStringLiteral("Zeile 12"));
    for (int i = 7; i < 11; ++i)
        if (!liesreell(zeile, w[i]))
            return melden(QStringLiteral("Zeile %1").arg(6 + i));
    if (!liesganz(zeile, tr))
        return melden(QStringLiteral("Zeile 17"));
    for (int i = 11; i < 15; ++i)
        if (!liesreell(zeile, w[i]))
            return melden(QStringLiteral("Zeile %1").arg(7 + i));
    if (!liesganz(zeile, anzahl))
        return melden(QStringLiteral("Zeile 22"));
    if (anzahl < 0 || anzahl > kMaxBodenpolygone)
        return melden(QStringLiteral("Zu viele Polygone !|"));
    // Work on copies, so a broken record further down does not leave the chart half loaded. They
    // start from the present polygons because polygonlesen takes the alpha for older records from
    // its target.
    std::array<rbodpoly, kMaxBodenpolygone + 1> neu;
    for (int i = 1; i <= kMaxBodenpolygone; ++i)
        copypoly(neu[size_t(i)], bodpoly[size_t(i)]);
    for (int i = 1; i <= anzahl; ++i)
        if (!polygonlesen(zeile, neu[size_t(i)]))
            return melden(QStringLiteral("Polygon %1").arg(i));
    // Everything has been read by now; from here on nothing can fail, so members change together
    // or not at all.
    ueberschrift = u;
    sxachse = sx;
    syachse = sy;
    mitlegende = quint8(ml & 0xFF);
    oben = w[0];
    links = w[1];
    lbreite = w[2];
    lhoehe = w[3];
    maghoeheueber = w[4];
    maghoeheachsen = w[5];
    maghoeheboeden = w[6];
    ro = r;
    gr = g;
    bl = b;
    minspitze = w[7];
    minreib = w[8];
    maxspitze = w[9];
    maxreib = w[10];
    // Any value other than 5 counts as off, for example 0 becomes 6.
    treffereinzeichnen = quint8(tr == 5 ? 5 : 6);
    prozx1 = w[11];
    prozx2 = w[12];
    prozy1 = w[13];
    prozy2 = w[14];
    // A block with fewer than 20 records replaces just the first ones; the polygons above the
    // count keep their present contents.
    for (int i = 1; i <= anzahl; ++i)
        copypoly(bodpoly[size_t(i)], neu[size_t(i)]);
    return true;
}

// --- Polygon files ----------------------------------------------------------------------------

QStringList tbodenindex::allepolyzeilen() const
{
    QStringList z{kennungallepoly, QString::number(kMaxBodenpolygone)};
    for (int i = 1; i <= kMaxBodenpolygone; ++i)
        z << polygonzeilen(bodpoly[size_t(i)]);
    return z;
}

// A number outside 1..20 yields the identification line alone.
QStringList tbodenindex::einzelpolyzeilen(int n) const
{
    QStringList z{kennungeinzelpoly};
    if (n >= 1 && n <= kMaxBodenpolygone)
        z << polygonzeilen(bodpoly[size_t(n)]);
    return z;
}

QStringList tbodenindex::lagerungzeilen() const
{
    // Colour, count and points, with no name and no alpha, so polygonlesen cannot read this
    // record.
    QStringList z{kennungallelagerung,
                  farbzeile(lagerungpolyfarbe.r, lagerungpolyfarbe.g, lagerungpolyfarbe.b),
                  QString::number(lagerungpoly.getanz())};
    for (int i = 1; i <= lagerungpoly.getanz(); ++i)
        z << punktzeile(lagerungpoly.getxwert(i), lagerungpoly.getywert(i));
    return z;
}

bool tbodenindex::allepolyauszeilen(const Zeilenleser& zeile)
{
    qint32 anzahl = 0;
    if (!liesganz(zeile, anzahl) || anzahl < 0 || anzahl > kMaxBodenpolygone)
        return false;
    std::array<rbodpoly, kMaxBodenpolygone + 1> neu;
    for (int i = 1; i <= anzahl; ++i) {
        // Seeds the copy with the present polygon, whose alpha survives when the record has none.
        copypoly(neu[size_t(i)], bodpoly[size_t(i)]);
        if (!polygonlesen(zeile, neu[size_t(i)]))
            return false;
    }
    // Runs after all records have parsed, so a fault in the last one still leaves every polygon
    // unchanged.
    for (int i = 1; i <= anzahl; ++i)
        copypoly(bodpoly[size_t(i)], neu[size_t(i)]);
    return true;
}

bool tbodenindex::einzelpolyauszeilen(int n, const Zeilenleser& zeile)
{
    if (n < 1 || n > kMaxBodenpolygone)
        return false;
    rbodpoly neu;
    copypoly(neu, bodpoly[size_t(n)]);
    if (!polygonlesen(zeile, neu))
        return false;
    copypoly(bodpoly[size_t(n)], neu);
    return true;
}

// Operands run in file order: colour, count, points. Outline and colour are taken over together
// after all three succeed.
bool tbodenindex::lagerungauszeilen(const Zeilenleser& zeile)
{
    QString farbe;
    quint8 r = 0, g = 0, b = 0;
    qint32 n = 0;
    tschraff neu;
    if (!zeile(farbe) || !farbelesen(farbe, r, g, b) || !liesganz(zeile, n) || !punktelesen(zeile, n, neu))
        return false;
    lagerungpolyfarbe = {r, g, b};
    lagerungpoly = neu;
    return true;
}

void tbodenindex::allepolysichern()
{
    QStringList z = allepolyzeilen();
    dateischreiben(bodapfad, bodaname, z);
}

bool tbodenindex::allepolyladen()
{
    return dateilesen(bodapfad, bodaname, kennungallepoly,
                      [this](const Zeilenleser& z) { return allepolyauszeilen(z); });
}

void tbodenindex::einzelpolysichern(int n)
{
    QStringList z = einzelpolyzeilen(n);
    dateischreiben(bod1pfad, bod1name, z);
}

// A number outside 1..20 makes the parser return false, which the user sees as the read error
// message.
bool tbodenindex::einzelpolyladen(int n)
{
    return dateilesen(bod1pfad, bod1name, kennungeinzelpoly,
                      [this, n](const Zeilenleser& z) { return einzelpolyauszeilen(n, z); });
}

void tbodenindex::lagerungsichern()
{
    QStringList z = lagerungzeilen();
    dateischreiben(lagapfad, laganame, z);
}

bool tbodenindex::lagerungladen()
{
    return dateilesen(lagapfad, laganame, kennungallelagerung,
                      [this](const Zeilenleser& z) { return lagerungauszeilen(z); });
}
