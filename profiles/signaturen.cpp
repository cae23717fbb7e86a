#include "profiles/signaturen.h"

#include "base/blatt.h"
#include "base/dateidienste.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "graphics/zufall.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"

#include <algorithm>
#include <bit>
#include <cmath>

tsignaturkontext sigk;
Belegungsfeld belegungsfeld;
bool sandglyphe = true;

void setzesignaturbasis(float x, float y)
{
    sigk.xursprung = x;
    sigk.yursprung = y;
    sigk.teilversatz = 0;
    sigk.doppelt = 0;
    sigk.mmx = holemassstabx() / 1000;
    sigk.mmy = holemassstaby() / 1000;
    sigk.zelley = sigk.mmy * 0.25;
    sigk.streifenhoehe = 32 * sigk.zelley;
}

void setzesignaturschalter() { sigk.einmalschalter.fill(1); }

void signaturpositn(double x, double y)
{
    const double wx = sigk.xursprung + x + sigk.teilversatz;
    const double wy = sigk.yursprung + y;
    positn(wx, wy);
    if (sigk.doppelt == 1) {
        sigk.letztx = wx;
        sigk.letzty = wy;
    }
}

void signaturjoin(double x, double y)
{
    const double wx = sigk.xursprung + x + sigk.teilversatz;
    const double wy = sigk.yursprung + y;
    join(wx, wy);
    if (sigk.doppelt == 1) {
        positn(sigk.letztx + sigk.versatz2x, sigk.letzty + sigk.versatz2y);
        join(wx + sigk.versatz2x, wy + sigk.versatz2y);
        positn(wx, wy);
        sigk.letztx = wx;
        sigk.letzty = wy;
    }
}

void signaturglyphe(QChar c, qint32 satz, double x, double y)
{
    choosecharset(satz);
    const double wx = sigk.xursprung + x + sigk.teilversatz;
    const double wy = sigk.yursprung + y;
    if (sigk.doppelt == 1)
        tcscenbei(QString(c), false, wx + sigk.versatz2x, wy + sigk.versatz2y);
    tcscenbei(QString(c), false, wx, wy);
    choosecharset(1);
}

namespace
{
/// Bounds up to this size take the whole-number form of zufallsganzzahl.
constexpr qint32 kGanzGenau = qint32(1) << 30;

/// zufallsganzzahl for bounds within +-kGanzGenau. The draw is seed / 2^32,
/// so r * (b - a) + a is the fraction (seed * (b - a) + a * 2^32) / 2^32.
/// Within +-2^30 that sum fits 63 bits and the extended-precision form is
/// exact, so whole-number division, which truncates toward zero as
/// std::trunc does, gives the same result without the slow extended
/// arithmetic. Inline, for the place search's tries.
inline qint32 kleinezufallsganzzahl(qint32 a, qint32 b)
{
    const qint64 zaehler = qint64(nextRandomSeed()) * (qint64(b) - a) + qint64(a) * (qint64(1) << 32);
    return qint32(zaehler / (qint64(1) << 32));
}
} // namespace

qint32 zufallsganzzahl(qint32 a, qint32 b)
{
    if (a >= -kGanzGenau && a <= kGanzGenau && b >= -kGanzGenau && b <= kGanzGenau)
        return kleinezufallsganzzahl(a, b);
    const long double r = nextRandom();
    return qint32(std::trunc(r * (static_cast<long double>(b) - a) + a));
}

namespace
{

/// Rows von..bis (0 <= von, bis <= 63) of a column as its bits; none when von > bis.
quint64 zeilenbits(qint32 von, qint32 bis)
{
    if (von > bis)
        return 0;
    return (~quint64(0) >> (63 - bis)) & (~quint64(0) << von);
}

} // namespace

void belegeplatz(qint32 a, qint32 b, qint32 i, qint32 j)
{
    sigk.flaeche[size_t(sigk.anteil)] += float((2 * a - 1) * (2 * b - 1));
    const qint32 rx = a + 2 - fuellungsgrad;
    const qint32 ry = b + 2 - fuellungsgrad;
    const qint32 s1 = std::max(1, i - rx), s2 = std::min(sigk.nx, i + rx);
    const qint32 z1 = std::max(1, j - ry), z2 = std::min(sigk.ny, j + ry);
    const quint64 zeilen = zeilenbits(z1, z2);
    for (qint32 s = s1; s <= s2; ++s)
        belegungsfeld.spalten[size_t(s)] |= zeilen;
}

namespace
{

// A test samples every third cell: the smallest keep-out is three cells wide.

/// The rows a test samples of a symbol of half height b, as bits counted
/// from the symbol's top row j - b + 1: every third of its 2b rows.
constexpr std::array<quint64, kSignaturZeilenMax + 1> zeilenproben = [] {
    std::array<quint64, kSignaturZeilenMax + 1> t{};
    for (qint32 b = 1; b <= kSignaturZeilenMax; ++b)
        for (qint32 k = 0; k <= 2 * b - 1; k += 3)
            t[size_t(b)] |= quint64(1) << k;
    return t;
}();

inline quint64 zeilenprobe(qint32 b)
{
    return b <= 0 ? 0 : zeilenproben[size_t(std::min(b, kSignaturZeilenMax))];
}

/// The rows occupied in any of the columns a test samples around column i:
/// every third of i - a..i + a.
inline quint64 spaltenprobe(qint32 i, qint32 a)
{
    quint64 belegt = 0;
    for (qint32 s = i - a; s <= i + a; s += 3)
        belegt |= belegungsfeld.spalten[size_t(s)];
    return belegt;
}

/// Whether the sampled rows of a symbol of half height b at row j (probe,
/// from zeilenprobe(b)) are free in the sampled columns (belegt, from
/// spaltenprobe).
inline bool probefrei(quint64 belegt, quint64 probe, qint32 j, qint32 b)
{
    return probe == 0 || (belegt & (probe << (j - b + 1))) == 0;
}

/// platzfrei within the grid's bounds (the caller has checked them).
inline bool stichprobenfrei(qint32 i, qint32 j, qint32 a, qint32 b)
{
    const quint64 probe = zeilenprobe(b);
    return probe == 0 || probefrei(spaltenprobe(i, a), probe, j, b);
}

} // namespace

bool platzfrei(qint32 i, qint32 j, qint32 a, qint32 b)
{
    if (i - a < 1 || i + a > sigk.nx || j - b + 1 < 1 || j + b > sigk.ny)
        return false;
    return stichprobenfrei(i, j, a, b);
}

namespace
{

/// A share that is ahead waits for the others, except in the last three passes.
bool anteilwartet(float schwelle)
{
    if (!(sigk.flaeche[size_t(sigk.anteil)] > schwelle) || sigk.runde >= sigk.signaturrunden - 3)
        return false;
    for (int k = 1; k <= 4; ++k)
        if (k != sigk.anteil && sigk.flaeche[size_t(k)] < schwelle)
            return true;
    return false;
}

/// n steps of the random sequence taken at once: seed := seed * faktor + summand.
struct Zufallssprung {
    quint32 faktor = 1;  ///< product of the step factors
    quint32 summand = 0; ///< the increments carried through the steps
};

constexpr Zufallssprung zufallssprung(int schritte)
{
    Zufallssprung s;
    for (int k = 0; k < schritte; ++k) {
        s.faktor *= kRandomFactor;
        s.summand = s.summand * kRandomFactor + kRandomIncrement;
    }
    return s;
}

/// Random tries of a search before it scans the grid.
constexpr int kSuchversuche = 6;

/// The columns in which the scan found no room for one symbol size while a
/// Platzgedaechtnis lives. The grid only fills up meanwhile, so such a
/// column never has room again.
struct Vollespalten {
    qint32 a = 0, b = 0, ny = 0; ///< the symbol's half sizes and the grid's rows
    std::array<quint64, kSignaturSpaltenMax / 64 + 1> spalten{}; ///< bit s: no room in column s

    void setze(qint32 s) { spalten[size_t(s) / 64] |= quint64(1) << (s % 64); }
    /// The first column from s on (s <= 320 + 1) that may have room; past
    /// the grid when there is none.
    qint32 naechste(qint32 s) const
    {
        size_t w = size_t(s) / 64;
        quint64 offen = ~spalten[w] & (~quint64(0) << (s % 64));
        while (offen == 0) {
            if (++w == spalten.size())
                return qint32(64 * spalten.size());
            offen = ~spalten[w];
        }
        return qint32(64 * w) + std::countr_zero(offen);
    }
};

/// The remembered full columns, one entry per symbol size (the drawers use a few).
struct Spaltengedaechtnis {
    bool an = false;                       ///< a Platzgedaechtnis lives
    int anzahl = 0;                        ///< entries in use
    std::array<Vollespalten, 12> groessen; ///< the entries
};

Spaltengedaechtnis spaltengedaechtnis;

/// The full columns of symbol size a, b, or null while nothing is remembered.
Vollespalten* vollespalten(qint32 a, qint32 b)
{
    Spaltengedaechtnis& g = spaltengedaechtnis;
    if (!g.an)
        return nullptr;
    for (int k = 0; k < g.anzahl; ++k) {
        Vollespalten& v = g.groessen[size_t(k)];
        if (v.a == a && v.b == b && v.ny == sigk.ny)
            return &v;
    }
    if (g.anzahl == int(g.groessen.size()))
        return nullptr;
    Vollespalten& v = g.groessen[size_t(g.anzahl++)];
    v.a = a;
    v.b = b;
    v.ny = sigk.ny;
    v.spalten.fill(0);
    return &v;
}

bool suche(qint32& i, qint32& j, qint32 a, qint32 b, qint32 lo, qint32 hi)
{
    // platzfrei answers yes only for columns a+1..nx-a and rows b..ny-b.
    const bool keinplatz = a + 1 > sigk.nx - a || b > sigk.ny - b;
    // A draw from lo..hi with lo >= 0 and hi >= -1 is never negative, so no
    // try ends the search early.
    const bool nienegativ = lo >= 0 && hi >= -1 && b >= 0 && sigk.ny - b >= -1;
    if (keinplatz && nienegativ) {
        // Every try and the scan fail: skip to the last try, whose draws the
        // callers keep in i and j, and leave the sequence where the tries would.
        constexpr Zufallssprung sprung = zufallssprung(2 * (kSuchversuche - 1));
        randomSeed = randomSeed * sprung.faktor + sprung.summand;
        i = zufallsganzzahl(lo, hi);
        j = zufallsganzzahl(b, sigk.ny - b);
        return false;
    }
    // The tries draw as zufallsganzzahl does; within its whole-number range inline.
    const qint32 jbis = sigk.ny - b;
    const bool klein = std::max({std::abs(qint64(lo)), std::abs(qint64(hi)), std::abs(qint64(b)),
                                 std::abs(qint64(jbis))}) <= kGanzGenau;
    for (int versuch = 0; versuch < kSuchversuche; ++versuch) {
        i = klein ? kleinezufallsganzzahl(lo, hi) : zufallsganzzahl(lo, hi);
        j = klein ? kleinezufallsganzzahl(b, jbis) : zufallsganzzahl(b, jbis);
        if (i < 0 || j < 0)
            return false;
        if (platzfrei(i, j, a, b))
            return true;
    }
    // The scan keeps to the cells platzfrei can accept.
    lo = std::max({lo, 1, a + 1});
    hi = std::min({hi, sigk.nx, sigk.nx - a});
    // The scan walks each column's free rows top down; the scan's range keeps
    // to platzfrei's bounds, so only its sampled cells are looked at.
    const qint32 bb = std::max(b, 1);
    const quint64 zeilen = zeilenbits(bb, sigk.ny - bb);
    const quint64 probe = zeilenprobe(b);
    Vollespalten* voll = vollespalten(a, b);
    if (lo > hi)
        return false;
    auto ab = [voll](qint32 s) { return voll ? voll->naechste(s) : s; };
    for (qint32 s = ab(lo); s <= hi; s = ab(s + 1)) {
        quint64 frei = ~belegungsfeld.spalten[size_t(s)] & zeilen;
        if (frei != 0) {
            const quint64 belegt = probe == 0 ? 0 : spaltenprobe(s, a);
            for (; frei != 0; frei &= frei - 1) {
                const qint32 z = std::countr_zero(frei);
                if (probefrei(belegt, probe, z, b)) {
                    i = s;
                    j = z;
                    return true;
                }
            }
        }
        if (voll)
            voll->setze(s);
    }
    return false;
}

} // namespace

Platzgedaechtnis::Platzgedaechtnis()
{
    spaltengedaechtnis.an = true;
    spaltengedaechtnis.anzahl = 0;
}

Platzgedaechtnis::~Platzgedaechtnis() { spaltengedaechtnis.an = false; }

bool suchplatzganzebreite(qint32& i, qint32& j, qint32 a, qint32 b)
{
    if (anteilwartet(5))
        return false;
    qint32 lo = 0, hi = 0;
    switch (sigk.anteil) {
    case 3:
        lo = sigk.nx / 2 + a;
        hi = sigk.nx - a;
        break;
    case 4:
        lo = a;
        hi = sigk.nx / 2 - a;
        break;
    default:
        lo = a + 1;
        hi = sigk.nx - a;
        break;
    }
    return suche(i, j, a, b, lo, hi);
}

bool suchplatzhalbebreite(qint32& i, qint32& j, qint32 a, qint32 b)
{
    if (anteilwartet(50))
        return false;
    const qint32 h = sigk.nx / 2;
    const qint32 t = (2 * a) / 3;
    qint32 lo = 0, hi = 0;
    switch (sigk.anteil) {
    case 3:
        lo = h + a + 2;
        hi = sigk.nx - a - 2;
        break;
    case 4:
        lo = a + 2;
        hi = h - a + 2;
        break;
    default:
        if (zufallsganzzahl(0, 10) < 5) {
            lo = a + 2;
            hi = h - t;
        } else {
            lo = t + h;
            hi = sigk.nx - a - 2;
        }
        break;
    }
    if (lo >= hi) {
        lo = h;
        hi = h + 1;
    }
    return suche(i, j, a, b, lo, hi);
}

// The drawers -------------------------------------------------------------------------

namespace
{

// Indices of the once-per-part switches.
enum Schalter {
    kSchraeg,
    kBaenderton,
    kFilterrohr,
    kAussenstrich,
    kDeckel,
    kVertikal,
    kSumpf,
    kHorizontal,
    kKreuz,
    kLoesslehm,
    kHangschutt,
    kGeschiebelehm,
    kGeschiebemergel,
    kMutterboden,
    kAuffuellung,
};

double mx(double mm) { return mm * sigk.mmx; }
double my(double mm) { return mm * sigk.mmy; }

/// Counts the steps of a pattern drawn down a whole layer.
struct Musterschritte {
    int n = 0;
    bool weiter() { return n++ < kSignaturMusterSchritteMax; }
};
/// Reference point of the found cell.
double px() { return sigk.fundx * sigk.zellex; }
double py() { return -sigk.oben - sigk.fundy * sigk.zelley; }

/// A stroke between two points given in millimetres relative to P.
void strich(double x1, double y1, double x2, double y2)
{
    signaturpositn(px() + mx(x1), py() + my(y1));
    signaturjoin(px() + mx(x2), py() + my(y2));
}

/// A polyline through points in millimetres relative to P.
void linienzug(std::initializer_list<std::pair<double, double>> punkte)
{
    bool erster = true;
    for (const auto& [x, y] : punkte) {
        if (erster)
            signaturpositn(px() + mx(x), py() + my(y));
        else
            signaturjoin(px() + mx(x), py() + my(y));
        erster = false;
    }
}

/// A line of the part between two points given as (x, depth).
void tiefenlinie(double x1, double t1, double x2, double t2)
{
    signaturpositn(x1, -t1);
    signaturjoin(x2, -t2);
}

void steinglyphe(double x, double y, double groesse)
{
    ctrmag(groesse / sigk.mmx * 20);
    signaturglyphe(u'X', 2, x, y);
}

void steinglyphefaktor(double x, double y, double f)
{
    ctrmag(f * 20);
    signaturglyphe(u'X', 2, x, y);
}

/// Search, draw, mark: the three steps of every placed symbol.
template <typename Zeichnen> void platziert(bool halb, qint32 a, qint32 b, Zeichnen zeichnen)
{
    const bool ok = halb ? suchplatzhalbebreite(sigk.fundx, sigk.fundy, a, b)
                         : suchplatzganzebreite(sigk.fundx, sigk.fundy, a, b);
    if (!ok)
        return;
    zeichnen();
    belegeplatz(a, b, sigk.fundx, sigk.fundy);
}

void glyphensymbol(double groesse, QChar c, qint32 a, qint32 b)
{
    ctrmag(groesse);
    platziert(true, a, b, [&] { signaturglyphe(c, 2, px(), py()); });
}

void signaturton()
{
    platziert(true, 7, 4, [] { strich(-1.5, 0, 1.5, 0); });
}
void signaturschluff() { glyphensymbol(30, u'U', 7, 4); }
void signaturfeinsand() { glyphensymbol(7, sandglyphe ? u'S' : u'K', 3, 3); }
void signaturmittelsand() { glyphensymbol(11, sandglyphe ? u'S' : u'K', 3, 3); }
void signaturgrobsand() { glyphensymbol(15, sandglyphe ? u'S' : u'K', 3, 3); }
void signaturfeinkies() { glyphensymbol(30, u'K', 5, 5); }
void signaturmittelkies() { glyphensymbol(40, u'K', 5, 5); }
void signaturgrobkies() { glyphensymbol(20, u'G', 5, 5); }

void signatursand()
{
    if (!suchplatzganzebreite(sigk.fundx, sigk.fundy, 3, 3))
        return;
    switch (zufallsganzzahl(0, 3)) {
    case 0:
        signaturfeinsand();
        break;
    case 1:
        signaturmittelsand();
        break;
    default:
        signaturgrobsand();
        break;
    }
    // The mark goes where the chosen routine left fundx/fundy: its place,
    // or its last random try after a failed search.
    belegeplatz(3, 3, sigk.fundx, sigk.fundy);
}

void signaturkies()
{
    if (!suchplatzganzebreite(sigk.fundx, sigk.fundy, 5, 5))
        return;
    switch (zufallsganzzahl(0, 3)) {
    case 0:
        signaturfeinkies();
        break;
    case 1:
        signaturmittelkies();
        break;
    default:
        signaturgrobkies();
        break;
    }
    belegeplatz(5, 5, sigk.fundx, sigk.fundy);
}

void signatursteine()
{
    platziert(false, 5, 5, [] { steinglyphefaktor(px(), py(), zufallsganzzahl(8, 12) / 10.0); });
}

void signaturbloecke()
{
    platziert(false, 5, 5, [] {
        steinglyphefaktor(px(), py(), zufallsganzzahl(10, 14) / 10.0);
        // The dot is drawn directly and so has no twin.
        punkt(sigk.xursprung + sigk.teilversatz + px(), sigk.yursprung + py());
    });
}

void signaturtorf()
{
    platziert(true, 7, 4, [] {
        strich(-0.75, 0, 1.5, 0);
        strich(0.75, 0.25, -1.5, 0.25);
    });
}

/// Labels "Mu" and "A": once per part, midway between the strip top and the base.
void bezeichnung(Schalter s, const QString& text)
{
    if (sigk.einmalschalter[s] != 1)
        return;
    if (s == kAuffuellung)
        ctrmag(30);
    double w = 0;
    holetextbreite(text, w);
    w *= 1.33;
    positn(sigk.xursprung + sigk.teilversatz + sigk.teilbreite / 2,
           sigk.yursprung - (sigk.oben + sigk.unten) / 2);
    if (w > 0 && w > sigk.teilbreite) {
        const double m = holectrmag();
        ctrmag(m * sigk.teilbreite / w);
        linefd(0.5);
        tcscendirekt(text);
        ctrmag(m);
    } else {
        linefd(0.5);
        tcscendirekt(text);
    }
    sigk.einmalschalter[s] = 0;
}

void signaturmudde(int klei)
{
    platziert(true, 7, 4, [klei] {
        strich(-1.5, 0, 1.5, 0);
        double dy = 0.25;
        if (klei == 1 && zufallsganzzahl(0, 10) < 5)
            dy = -0.25;
        steinglyphe(px(), py() + my(dy), mx(0.25));
    });
}

void schraegschraffur(double f)
{
    if (sigk.einmalschalter[kSchraeg] != 1)
        return;
    const bool spiegel = f < 0;
    f = std::abs(f);
    const double dy = f * my(2), dx = f * mx(2);
    if (!(dx > 0) || !(dy > 0))
        return;
    const double tb = sigk.teilbreite;
    const double h = tb * dy / dx;
    auto sx = [&](double x) { return spiegel ? tb - x : x; };
    auto linie = [&](double x1, double t1, double x2, double t2) { tiefenlinie(sx(x1), t1, sx(x2), t2); };
    double ya = sigk.oben + dy, xa = dx;
    Musterschritte schritte;
    while (ya <= sigk.unten && schritte.weiter()) {
        if (xa <= tb) {
            linie(0, ya, xa, sigk.oben);
            xa += dx;
        } else {
            linie(0, ya, tb, ya - h);
        }
        ya += dy;
    }
    double yb = ya - h;
    schritte = {};
    while (yb < sigk.unten && schritte.weiter()) {
        double x1 = tb, t1 = yb;
        if (yb < sigk.oben) {
            x1 = tb - (sigk.oben - yb) * dx / dy;
            t1 = sigk.oben;
        }
        linie(x1, t1, tb - (sigk.unten - yb) * dx / dy, sigk.unten);
        yb += dy;
    }
    sigk.einmalschalter[kSchraeg] = 0;
}

void glyphenraster(Schalter s, double r0, double c0, QChar c, double groesse, bool zufallsgroesse)
{
    if (sigk.einmalschalter[s] != 1)
        return;
    // The grids call the hatching even when its switch is already clear;
    // then only the glyphs appear.
    schraegschraffur(2);
    if (groesse > 0)
        ctrmag(groesse);
    Musterschritte schritte;
    for (double t = sigk.oben + my(r0); t < sigk.unten && schritte.weiter(); t += my(4)) {
        for (double x = mx(c0); x < sigk.teilbreite && schritte.weiter(); x += mx(4)) {
            if (zufallsgroesse)
                ctrmag(20.0 * zufallsganzzahl(8, 12) / 10.0);
            signaturglyphe(c, 2, x, -t);
        }
    }
    sigk.einmalschalter[s] = 0;
}

void signaturloess()
{
    platziert(false, 4, 7, [] {
        strich(0, 1.5, 0, -1.5);
        steinglyphe(px() + mx(-0.25), py() + my(0.5), mx(0.25));
        steinglyphe(px() + mx(-0.25), py() + my(-0.5), mx(0.25));
    });
    platziert(false, 4, 7, [] {
        strich(0, 1, 0, -1);
        strich(-0.5, 1, 0.5, 1);
        strich(-0.5, -1, 0.5, -1);
    });
}

void signaturwiesenkalk()
{
    platziert(true, 7, 4, [] { linienzug({{-1.5, 0}, {1.5, 0}, {0.75, 1}}); });
}

void signaturbaenderton()
{
    if (sigk.einmalschalter[kBaenderton] != 1)
        return;
    const double tb = sigk.teilbreite;
    auto band = [&](double t, double x0, double x1, std::initializer_list<double> glyphen) {
        tiefenlinie(x0, t, x1, t);
        tiefenlinie(x0, t - my(0.75), x1, t - my(0.75));
        for (double g : glyphen)
            steinglyphe(tb * g, -(t - my(0.375)), mx(0.25));
    };
    Musterschritte schritte;
    for (double y = sigk.oben + my(2); y < sigk.unten && schritte.weiter(); y += my(2)) {
        band(y, 0, tb / 2, {1.0 / 8, 2.0 / 8, 3.0 / 8});
        if (y + my(1) < sigk.unten)
            band(y + my(1), tb / 2, tb, {5.0 / 8, 6.0 / 8, 7.0 / 8});
    }
    sigk.einmalschalter[kBaenderton] = 0;
}

void signaturvulkanasche()
{
    platziert(false, 6, 4, [] { linienzug({{0.5, 0.5}, {1, -0.75}, {1.5, 0.5}}); });
}

void signaturbraunkohle()
{
    platziert(true, 7, 6, [] {
        newpenbreite(1.0f);
        strich(-1.5, 0, 1.5, 0);
    });
    newpenbreite(holestiftbreite());
}

void textsymbol(qint32 a, qint32 b, const QString& text, bool eigenegroesse)
{
    platziert(false, a, b, [&] {
        if (eigenegroesse)
            ctrmag(15);
        positn(sigk.xursprung + sigk.teilversatz + px(), sigk.yursprung + py());
        linefd(0.5);
        tcscendirekt(text);
        if (eigenegroesse)
            ctrmag(20);
    });
}

void signaturfels() { textsymbol(6, 6, QStringLiteral("Z"), true); }
void signaturfelsverwittert() { textsymbol(7, 5, QStringLiteral("Zv"), true); }

void symboli()
{
    platziert(false, 6, 5, [] {
        strich(0, 0.5, 0, -0.5);
        strich(-0.5, 0.5, 0.5, 0.5);
        strich(-0.5, -0.5, 0.5, -0.5);
    });
}
void symbolischraeg()
{
    platziert(false, 6, 5, [] {
        strich(0.125, 0.5, -0.125, -0.5);
        strich(-0.375, 0.5, 0.625, 0.5);
        strich(-0.625, -0.5, 0.375, -0.5);
    });
}
void symbolh()
{
    platziert(false, 6, 5, [] {
        strich(-1, 0.5, -1, -0.5);
        strich(1, 0.5, 1, -0.5);
        strich(-1, 0, 1, 0);
    });
}
void symbolii()
{
    platziert(false, 6, 5, [] {
        strich(-0.25, 0.5, -0.25, -0.5);
        strich(0.25, 0.5, 0.25, -0.5);
        strich(-0.5, 0.5, 0.5, 0.5);
        strich(-0.5, -0.5, 0.5, -0.5);
    });
}
void symbolv(double f)
{
    platziert(false, 7, 5, [f] {
        linienzug({{-1.5, f}, {0, -f}, {1.5, f}});
        linienzug({{-1.5, f}, {-0.75, 0.375 * f}, {0, 0.5 * f}, {0.75, 0.375 * f}, {1.5, f}});
    });
}
void symbolquadrat()
{
    platziert(false, 6, 5, [] {
        linienzug({{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}});
    });
}
void symbolwelle()
{
    platziert(false, 7, 4, [] {
        signaturpositn(px() + mx(-1.5), py());
        for (int i = 1; i <= 8; ++i)
            signaturjoin(px() + mx(-1.5 + 0.1875 * i), py() + my(0.25 * std::sin(i * M_PI / 4)));
    });
}
void symboldreieck()
{
    platziert(false, 4, 4, [] { linienzug({{-0.25, 0.5}, {0, -0.5}, {0.25, 0.5}, {-0.25, 0.5}, {0, 0}}); });
}
void symbolplus() { textsymbol(6, 5, QStringLiteral("+"), false); }

void signaturfilterrohr(double s, double von, double bis)
{
    if (sigk.einmalschalter[kFilterrohr] != 1)
        return;
    newpenbreite(holestiftbreite());
    if (s > 0 && sigk.teilbreite > 0) {
        for (double x = sigk.teilbreite / 6; x < sigk.teilbreite; x += sigk.teilbreite / 3) {
            double y = von + s;
            Musterschritte schritte;
            for (; y <= bis && schritte.weiter(); y += s)
                tiefenlinie(x, y - s / 2, x, y);
            if (bis > y - s / 2 && bis < y)
                tiefenlinie(x, y - s / 2, x, bis);
        }
    }
    sigk.einmalschalter[kFilterrohr] = 0;
}

/// The frames of codes 540, 550 and 560 with a pen of twice the table width.
template <typename Zeichnen> void rahmen(Schalter s, Zeichnen zeichnen)
{
    if (sigk.einmalschalter[s] == 1) {
        newpenbreite(2 * holestiftbreite());
        zeichnen();
        sigk.einmalschalter[s] = 0;
    }
    newpenbreite(holestiftbreite());
}

void tiefenzug(std::initializer_list<std::pair<double, double>> punkte)
{
    bool erster = true;
    for (const auto& [x, t] : punkte) {
        if (erster)
            signaturpositn(x, -t);
        else
            signaturjoin(x, -t);
        erster = false;
    }
}

void signaturdeckel()
{
    rahmen(kDeckel, [] {
        const double tb = sigk.teilbreite;
        tiefenzug({{mx(-1), sigk.unten},
                   {mx(-1), sigk.oben - my(1)},
                   {tb + mx(1), sigk.oben - my(1)},
                   {tb + mx(1), sigk.unten}});
    });
}
void signatursumpf()
{
    rahmen(kSumpf, [] {
        const double tb = sigk.teilbreite;
        const double t = sigk.unten + my(1) + sigk.sumpftiefe;
        tiefenzug({{mx(-1), sigk.oben}, {mx(-1), t}, {tb + mx(1), t}, {tb + mx(1), sigk.oben}});
    });
}
void signaturaussenstrich()
{
    rahmen(kAussenstrich, [] {
        tiefenlinie(mx(-1), sigk.oben, mx(-1), sigk.unten);
        tiefenlinie(sigk.teilbreite + mx(1), sigk.oben, sigk.teilbreite + mx(1), sigk.unten);
    });
}
void signaturvertikalstriche()
{
    if (sigk.einmalschalter[kVertikal] != 1)
        return;
    newpenbreite(holestiftbreite());
    for (int k = 1; k <= 11; k += 2)
        tiefenlinie(sigk.teilbreite * k / 12, sigk.oben, sigk.teilbreite * k / 12, sigk.unten);
    sigk.einmalschalter[kVertikal] = 0;
}
void signaturhorizontalstriche()
{
    if (sigk.einmalschalter[kHorizontal] != 1)
        return;
    newpenbreite(holestiftbreite());
    Musterschritte schritte;
    if (my(1.5) > 0)
        for (double t = sigk.oben + my(1.5); t < sigk.unten && schritte.weiter(); t += my(1.5))
            tiefenlinie(0, t, sigk.teilbreite, t);
    sigk.einmalschalter[kHorizontal] = 0;
}
void signaturkreuzschraffur()
{
    if (sigk.einmalschalter[kKreuz] != 1)
        return;
    schraegschraffur(-2);
    sigk.einmalschalter[kSchraeg] = 1;
    schraegschraffur(2);
    sigk.einmalschalter[kKreuz] = 0;
}

} // namespace

void zeichnesignatur(qint32 code)
{
    switch (code) {
    case 10:
        signaturton();
        return;
    case 20:
        signaturschluff();
        return;
    case 30:
        signatursand();
        return;
    case 31:
        signaturfeinsand();
        return;
    case 32:
        signaturmittelsand();
        return;
    case 33:
        signaturgrobsand();
        return;
    case 40:
        signaturkies();
        return;
    case 41:
        signaturfeinkies();
        return;
    case 42:
        signaturmittelkies();
        return;
    case 43:
        signaturgrobkies();
        return;
    case 50:
        signatursteine();
        return;
    case 60:
        signaturbloecke();
        return;
    case 70:
        signaturtorf();
        return;
    case 80:
        bezeichnung(kMutterboden, QStringLiteral("Mu"));
        return;
    case 90:
        bezeichnung(kAuffuellung, QStringLiteral("A"));
        return;
    case 100:
        signaturmudde(0);
        return;
    case 110:
        schraegschraffur(1.25);
        return;
    case 120:
        glyphenraster(kGeschiebelehm, 3.2, 3.2, u'X', 15, false);
        return;
    case 130:
        glyphenraster(kLoesslehm, 2.0, 1.12, u'X', 12.5, false);
        return;
    case 140:
        signaturmudde(1);
        return;
    case 150:
        glyphenraster(kHangschutt, 3.2, 3.2, u'X', 0, true);
        return;
    case 160:
        signaturloess();
        return;
    case 170:
        signaturwiesenkalk();
        return;
    case 180:
        signaturbaenderton();
        return;
    case 190:
        signaturvulkanasche();
        return;
    case 200:
        signaturbraunkohle();
        return;
    case 210:
        signaturfels();
        return;
    case 220:
        signaturfelsverwittert();
        return;
    case 230:
        signaturfels();
        signatursteine();
        signaturmittelkies();
        return;
    case 240:
        signaturfels();
        signaturmittelsand();
        return;
    case 250:
        signaturfels();
        signaturschluff();
        return;
    case 260:
        signaturfels();
        signaturton();
        return;
    case 270:
        signaturfels();
        signaturton();
        symboli();
        return;
    case 280:
        signaturfels();
        symboli();
        return;
    case 290:
        signaturfels();
        symbolischraeg();
        return;
    case 300:
        signaturfels();
        symbolh();
        return;
    case 310:
        signaturfels();
        symbolii();
        return;
    case 320:
        signaturfels();
        symbolv(1);
        return;
    case 330:
        signaturfels();
        symbolv(-1);
        return;
    case 340:
        signaturfels();
        symbolquadrat();
        return;
    case 350:
        signaturfels();
        signaturvulkanasche();
        return;
    case 360:
        signaturfels();
        newpenbreite(4 * holestiftbreite());
        symbolwelle();
        newpenbreite(holestiftbreite());
        return;
    case 370:
        signaturfels();
        symboldreieck();
        return;
    case 380:
        signaturfels();
        symbolplus();
        return;
    case 390:
        signaturfels();
        symbolwelle();
        return;
    case 400:
        glyphenraster(kGeschiebemergel, 3.6, 3.2, u'L', 0, false);
        return;
    case 500:
        signaturfilterrohr(sigk.mmy * 3, sigk.oben, sigk.unten);
        return;
    case 510:
        signaturvertikalstriche();
        return;
    case 520:
        signaturhorizontalstriche();
        return;
    case 530:
        signaturkreuzschraffur();
        return;
    case 540:
        signaturdeckel();
        return;
    case 550:
        signatursumpf();
        return;
    case 560:
        signaturaussenstrich();
        return;
    default:
        break;
    }
    // A code without a drawer counts as complete; a layer of one main kind
    // gives that kind both main shares.
    sigk.flaeche[size_t(sigk.anteil)] = 1.1e20f;
    if (sigk.anteil == 2)
        sigk.soll[1] *= 2;
    bool alle = true;
    for (int k = 1; k <= 4; ++k)
        alle = alle && sigk.flaeche[size_t(k)] > 1e20f;
    if (alle)
        sigk.oben = sigk.unten;
}

bool fuellesignaturen(const std::array<qint32, 4>& codes, double faktor, qint32 minimum)
{
    const double vorschub = sigk.streifenhoehe - 4 * sigk.zelley;
    const bool an = signaturenzeichnen() && sigk.zellex < 1e25 && std::isfinite(sigk.zellex) &&
                    std::isfinite(vorschub) && vorschub > 0 && std::isfinite(sigk.oben) &&
                    std::isfinite(sigk.unten);
    // The grid holds 320 columns; callers keep nx within it.
    sigk.nx = std::clamp(sigk.nx, 0, kSignaturSpaltenMax);
    for (int streifen = 1; an && sigk.oben < sigk.unten && streifen <= kSignaturStreifenMax; ++streifen) {
        sigk.flaeche.fill(0);
        // A part under one strip has fewer rows; the rows from its base on are occupied.
        sigk.ny = kSignaturZeilenMax;
        qint32 belegtab = kSignaturZeilenMax + 1;
        if (sigk.oben + sigk.streifenhoehe > sigk.unten) {
            sigk.ny = std::clamp(qint32(std::trunc((sigk.unten - sigk.oben) / sigk.zelley)) + 1, 0,
                                 kSignaturZeilenMax);
            belegtab = std::max(sigk.ny, 1);
        }
        const size_t n = size_t(sigk.nx);
        // Two free cells are kept at each side.
        const size_t randzellen = std::min<size_t>(2, n);
        quint64* spalte = belegungsfeld.spalten.data() + 1; // columns 1..nx, rows 1..32
        std::fill_n(spalte, n, zeilenbits(belegtab, kSignaturZeilenMax));
        std::fill_n(spalte, randzellen, zeilenbits(1, kSignaturZeilenMax));
        std::fill_n(spalte + (n - randzellen), randzellen, zeilenbits(1, kSignaturZeilenMax));
        const Platzgedaechtnis gedaechtnis;
        sigk.runde = 0;
        sigk.soll[1] = sigk.soll[2] = float(std::nearbyint(sigk.nx * 400.0 / 40));
        sigk.soll[3] = sigk.soll[4] = float(std::nearbyint(sigk.nx * 75.0 / 40));
        const double runden = std::nearbyint((fuellungsgrad + 1) * faktor * sigk.teilbreite);
        sigk.signaturrunden =
            std::isfinite(runden) ? qint32(std::clamp(runden, double(minimum), 1e6)) : minimum;
        auto offen = [] {
            for (int k = 1; k <= 4; ++k)
                if (sigk.flaeche[size_t(k)] < sigk.soll[size_t(k)])
                    return true;
            return false;
        };
        while (offen() && sigk.runde < sigk.signaturrunden) {
            if (pruefeabbruchrechtsklick())
                return false;
            ++sigk.runde;
            for (sigk.anteil = 1; sigk.anteil <= 4; ++sigk.anteil)
                if (sigk.flaeche[size_t(sigk.anteil)] < sigk.soll[size_t(sigk.anteil)])
                    zeichnesignatur(codes[size_t(sigk.anteil - 1)]);
        }
        sigk.anteil = 4;
        sigk.oben += vorschub;
    }
    sigk.oben = sigk.unten;
    return true;
}
