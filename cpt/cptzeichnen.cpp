// Drawing of the CPTs: up to seven diagrams of one CPT side by side over a
// common depth axis (qc, fs, Rf, u, Es, phi, cu) with their frames, value
// ticks, depth grid and labels, captions, name and height, the text below,
// the curves, the fills and colour bands, the formulas and the tables.
//
// Curves and fills are drawn in the plot space of their own diagram (value
// across, depth down), so the kernel clips them at the frame; everything
// else is drawn in the sheet space (world x across, heights up).
#include "cpt/cptzeichnen.h"

#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/zahlen.h"
#include "cpt/bodleg.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

/// Most ticks or depth lines of one axis; a finer division is not drawn.
constexpr int kMaxStriche = 1000;
/// The kernel text size of the label steps and the tables.
constexpr double kGrundgroesse = 20.0;
/// A first tick value closer than this to the left neighbour (sheet metres) is left out.
constexpr double kMindestabstand = 0.007;
/// The named pen of the CPT frames.
constexpr int kRahmenstift = 3;
/// Soil polygons of the identification chart that the Es table can list.
constexpr int kMaxBodenpolygone = 20;

Cptlegendendienste g_dienste;

/// The whole number nearest to x, halves to the even one, held in range.
qint64 naechste(double x)
{
    if (!std::isfinite(x))
        return 0;
    return qint64(std::nearbyint(std::clamp(x, -1e12, 1e12)));
}

bool ja(quint8 b) { return b == kCptJa; }

/// The named frame pen for the lifetime of the object.
struct Rahmenstift {
    Rahmenstift() : stift(stifte[kRahmenstift].get())
    {
        if (stift)
            stift->setze();
    }
    ~Rahmenstift()
    {
        if (stift)
            stift->setzeprev();
    }
    Rahmenstift(const Rahmenstift&) = delete;
    Rahmenstift& operator=(const Rahmenstift&) = delete;
    tquorstift* stift;
};

/// Height at the upper edge of the drawing area.
double oberkante()
{
    return holemassstaby() * ((1 - relrandunten - relrandoben) * blatthoehe) / 1000 + unterebildrand;
}

/// Plot x of a world x.
double plotx(double x) { return 1000 * x / holemassstabx() / blatthoehe + relrandlinks; }
/// Plot y of a height.
double ploty(double y) { return 1000 * (y - unterebildrand) / holemassstaby() / blatthoehe + relrandunten; }

/// The sheet space: world x and heights of the drawing area.
void blattraum()
{
    relblattbreite = plotx(rechterrand);
    pspace(relrandlinks, relblattbreite, relrandunten, 1 - relrandoben);
    cspace(relrandlinks, relblattbreite, relrandunten, 1 - relrandoben);
    map(0, rechterrand, unterebildrand, oberkante());
}

/// The plot space of one diagram: its value axis m..M across, depth down.
void diagrammraum(const Cptlage& l, const Cptdiagrammlage& g, double m, double M, double szt)
{
    pspace(plotx(g.links), plotx(g.links + g.breite), ploty(l.unten), ploty(l.oben));
    map(m, M, szt, 0);
}

/// A tick from B to T at x with its value above it.
void tick(const Cptlage& l, double x, const QString& text, bool beschriften)
{
    positn(x, l.unten);
    join(x, l.oben);
    if (!beschriften)
        return;
    linefdhalb(-1);
    tcscenhinterlegtdirekt(text);
}

/// The value ticks of a diagram from 0 (or its start) upward: i = 0..n at
/// links + i·t with the value start + i·d; `ohneerstes` leaves out the
/// first value; `bis` stops at the first value above it.
void ticks(const Cptlage& l, double links, double start, double d, double t, qint64 n, bool ohneerstes,
           bool qc, double bis)
{
    if (!(d > 0) || !std::isfinite(t) || n > kMaxStriche)
        return;
    for (qint64 i = 0; i <= n; ++i) {
        const double v = start + double(i) * d;
        if (v > bis)
            break;
        tick(l, links + double(i) * t, cpttickwert(v, d, qc), !(i == 0 && ohneerstes));
    }
}

/// The horizontal depth lines across one diagram.
void tiefengitter(const cpt& c, const Cptlage& l, const Cptdiagrammlage& g)
{
    const qint32 dszt = std::max<qint32>(c.dszt, 1);
    const qint64 n = std::min<qint64>(naechste(double(c.szt) + 0.49), kMaxStriche);
    for (qint64 k = 0; k <= n && double(k) * dszt <= c.szt; ++k) {
        const double y = l.oben - double(k) * dszt;
        positn(g.links, y);
        join(g.links + g.breite, y);
    }
}

/// The depth labels, ending one cell left of x.
void tiefentexte(const cpt& c, const Cptlage& l, double x)
{
    const qint32 dszt = std::max<qint32>(c.dszt, 1);
    const qint64 n = std::min<qint64>(naechste(double(c.szt) + 0.49), kMaxStriche);
    for (qint64 k = 0; k <= n && double(k) * dszt <= c.szt; ++k) {
        const double tiefe = double(k) * dszt;
        const double hoehe = double(c.hoehe) - tiefe;
        QString t;
        if (c.artabshoehe == 1)
            t = realzutext(1, 2, hoehe);
        else if (c.artabshoehe == 2)
            t = realzutext(4, 1, tiefe) + QStringLiteral(" (") + realzutext(1, 2, hoehe) + QLatin1Char(')');
        else
            t = intzutext(qint32(k * dszt), 2);
        positn(x, l.oben - tiefe);
        gspace(-1);
        linefd(0.5);
        tcsendhinterlegtdirekt(t);
    }
}

void rahmen(const Cptlage& l, const Cptdiagrammlage& g)
{
    const Rahmenstift stift;
    zeichnerechteck(0, g.links, g.links + g.breite, l.oben, l.unten);
}

void ueberschrift(const cpt& c, const Cptlage& l, const Cptdiagrammlage& g, const QString& text)
{
    ctrmag(c.rmag_achsen_cpt);
    positn(g.links, l.oben);
    linefd(-2.5);
    typecshinterlegtdirekt(text);
}

void hintergrund(const cpt& c, const Cptlage& l, const Cptdiagrammlage& g, bool kasten)
{
    if (kasten)
        fuellerechteckrgb(c.myrgb.r, c.myrgb.g, c.myrgb.b, 0, g.links, l.unten, g.links + g.breite, l.oben);
}

/// The first reading of the curve window: the first whose height is not
/// above the upper edge.
/// The readings in use, held within the arrays.
int anzahl(const cpt& c) { return std::clamp(c.anzwerte, 0, kMaxMesswerte); }

int ersterinkurve(const cpt& c, double T, double ytop)
{
    int i = 1;
    while (i <= anzahl(c) && T - double(c.tiefe[size_t(i)]) > ytop)
        ++i;
    return i;
}

/// A curve through the readings in reading order, cut at the sheet's edges.
template <class Wert> void kurve(const cpt& c, double T, double ytop, Wert wert)
{
    int i = ersterinkurve(c, T, ytop);
    if (i > anzahl(c))
        return;
    positn(wert(i), c.tiefe[size_t(i)]);
    for (++i; i <= anzahl(c) && c.tiefe[size_t(i)] <= c.szt; ++i) {
        join(wert(i), c.tiefe[size_t(i)]);
        if (T - double(c.tiefe[size_t(i)]) <= unterebildrand)
            break;
    }
}

/// The reading pairs (i-1, i) of the fills (or, with `baender`, of the
/// colour bands, which start one reading later).
template <class Paar> void paare(const cpt& c, double T, double ytop, bool baender, Paar paar)
{
    int i = 1;
    if (baender) {
        i = ersterinkurve(c, T, ytop) + 1;
    } else {
        while (i <= anzahl(c) && T - double(c.tiefe[size_t(i)]) >= ytop)
            ++i;
        i = std::max(i, 2);
    }
    for (; i <= anzahl(c) && c.tiefe[size_t(i)] <= c.szt; ++i) {
        paar(i - 1, i);
        if (T - double(c.tiefe[size_t(i)]) <= unterebildrand)
            break;
    }
}

/// The CPT's curve pen, or the pore-pressure pen.
void kurvenstift(const cpt& c, bool porendruck)
{
    if (porendruck)
        setzestiftdirekt(c.pwdr_stift.r, c.pwdr_stift.g, c.pwdr_stift.b, c.pwdr_stift.penwidth);
    else
        setzestiftdirekt(c.ro, c.ge, c.bl, c.penbreite);
}

/// Writes a formula under a diagram, shrunk to the diagram's width.
void formel(const Cptlage& l, const Cptdiagrammlage& g, const QString& text)
{
    positn(g.links, l.unten);
    linefd(1.5);
    double breite = 0;
    holetextbreiteohnesteuer(text + QStringLiteral("WW"), breite);
    if (breite > g.breite && breite > 0)
        ctrmag(holectrmag() * g.breite / breite);
    zeichnetextweissunuebersetzt(text);
}

/// The corners of a strip of a CPT fill: four, cut at the two ends of the
/// value axis (a cut gives each edge at most two corners, so 16 hold them).
struct Streifenecken {
    std::array<std::pair<double, double>, 16> punkte; ///< the corners in order
    size_t anzahl = 0;                              ///< corners in use
    void add(double x, double y) { punkte[anzahl++] = {x, y}; }
};

/// The part of a polygon on one side of the vertical line x = grenze (the
/// right side with `links`, else the left side).
Streifenecken beschnitten(const Streifenecken& p, double grenze, bool links)
{
    Streifenecken r;
    auto innen = [&](const std::pair<double, double>& q) { return links ? q.first >= grenze : q.first <= grenze; };
    for (size_t i = 0; i < p.anzahl; ++i) {
        const auto& a = p.punkte[i];
        const auto& b = p.punkte[(i + 1) % p.anzahl];
        if (innen(a))
            r.add(a.first, a.second);
        if (innen(a) != innen(b)) {
            const double t = (grenze - a.first) / (b.first - a.first);
            r.add(grenze, a.second + t * (b.second - a.second));
        }
    }
    return r;
}

Cpttabellenzelle zelle(const QString& text, int halbhoch = 0) { return {text, 1, halbhoch, 0}; }

} // namespace

// Placement ------------------------------------------------------------------------------

/// The text of a tick value with the division d.
QString cpttickwert(double v, double d, bool qc)
{
    if (std::abs(d - double(naechste(d))) <= 1e-5)
        return QString::number(naechste(v));
    const double z = 10 * d;
    const double abw = std::abs(z - double(naechste(z)));
    const bool eine = qc ? abw < 1e-6 : abw <= 1e-5;
    return realzutext(1, eine ? 1 : 2, v);
}


double breitees(const cpt& c) { return ja(c.mites) ? c.sz_breite_es : 0.0; }
double abstandes(const cpt& c) { return ja(c.mites) ? c.distanz_es : 0.0; }
double breitephi(const cpt& c) { return ja(c.mitphi) ? c.sz_breite_phi : 0.0; }
double abstandphi(const cpt& c) { return ja(c.mitphi) ? c.distanz_phi : 0.0; }

Cptlage cptlage(const cpt& c)
{
    Cptlage l;
    l.oben = double(c.hoehe) + c.dhoehe;
    l.unten = l.oben - c.szt;
    const double R = double(c.xpos) + c.szb;
    const double A = ja(c.mitverhaeltnis) ? double(c.disverh) + c.szbverh : 0.0;
    const double P = ja(c.mitporenwasserdruck) ? double(c.dispwdr) + c.szbpwdr : 0.0;
    const double E = abstandes(c) + breitees(c);
    const double F = abstandphi(c) + breitephi(c);
    auto setze = [&](Cptdiagramm k, quint8 schalter, double links, double breite) {
        l.d[size_t(k)] = {ja(schalter), links, breite};
    };
    setze(Cptdiagramm::Qc, c.mitspitzendruck, c.xpos, c.szb);
    setze(Cptdiagramm::Fs, c.mitreibung, double(c.xpos) - c.disreib - c.szbreib, c.szbreib);
    setze(Cptdiagramm::Rf, c.mitverhaeltnis, R + c.disverh, c.szbverh);
    setze(Cptdiagramm::U, c.mitporenwasserdruck, R + A + c.dispwdr, c.szbpwdr);
    setze(Cptdiagramm::Es, c.mites, R + A + P + c.distanz_es, c.sz_breite_es);
    setze(Cptdiagramm::Phi, c.mitphi, R + A + P + E + c.distanz_phi, c.sz_breite_phi);
    setze(Cptdiagramm::Cu, c.mitcu, R + A + P + E + F + c.distanz_cu, c.sz_breite_cu);
    return l;
}

// Hooks ------------------------------------------------------------------------------------

Cptlegendendienste& cptlegendendienste() { return g_dienste; }

void cptlegendendienstestandard()
{
    const Cptfarblegende keine{[] { return false; }, {}};
    g_dienste.qclegende = keine;
    g_dienste.rflegende = keine;
    g_dienste.bodenindex = keine;
    g_dienste.getbodpolyname = [](int) { return QString(); };
    g_dienste.getbodpolyalpha = [](int) { return 0.0; };
    g_dienste.tabellezeichnen = cpttabellezeichnen;
}

void cpttabellezeichnen(const Cpttabelle& t)
{
    tbodleg legende;
    legende.init(t.x, t.y, t.systemfarbig);
    legende.defbodenbezeichnung(t.bodenbezeichnung);
    legende.defueberschrift(t.ueberschrift, t.sonderzeichen);
    for (size_t nr = 1; nr <= t.farben.size(); ++nr)
        legende.deffarbe(int(nr), t.farben[nr - 1]);
    for (const auto& zeile : t.zeilen) {
        legende.neuezeile();
        for (const Cpttabellenzelle& c : zeile)
            legende.add(c.text, c.zeichensatz, c.halbhoch, c.farbwert);
    }
    double rechts = 0, links = 0, oben = 0, unten = 0, randlinks = 0, randoben = 0;
    legende.paint(rechts, links, oben, unten, randlinks, randoben);
}

// Drawing ------------------------------------------------------------------------------------

void cptstreifenfuellen(const rcolor_ext& farbe, double a1, double a2, double d1, double d2)
{
    // The kernel clips strokes at the plot space but not fills: the strip
    // is cut at the value axis's ends first (the base 0 may lie outside).
    double mx1 = 0, mx2 = 0, my1 = 0, my2 = 0;
    holemap(mx1, mx2, my1, my2);
    Streifenecken ecken;
    ecken.add(0, d1);
    ecken.add(a1, d1);
    ecken.add(a2, d2);
    ecken.add(0, d2);
    ecken = beschnitten(ecken, std::min(mx1, mx2), true);
    ecken = beschnitten(ecken, std::max(mx1, mx2), false);
    if (ecken.anzahl < 3)
        return;
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = farbe;
    fuellepunkte(1, std::span(ecken.punkte.data(), ecken.anzahl));
    farbtabelle[1] = alt;
}

bool tdrucksondierung::paint()
{
    for (int n = 1; n <= std::min(cptct, kMaxCpts); ++n)
        if (cpt* c = slot(n); c && !cptzeichnen(*c))
            return false;
    return true;
}

bool tdrucksondierung::cptzeichnen(cpt& c)
{
    using D = Cptdiagramm;
    setzestift(1);
    const Cptlage l = cptlage(c);
    const double T = l.oben, B = l.unten;
    const double ytop = oberkante();
    const double mx = holemassstabx();
    const bool kasten = (messlattenkasten && messlattenkasten()) ||
                        !(c.myrgb.r == 255 && c.myrgb.g == 255 && c.myrgb.b == 255);
    const Cptlegendendienste& dienste = cptlegendendienste();
    auto aktiv = [](const Cptfarblegende& f) { return f.mymitlegende && f.mymitlegende() && f.paintfarbflaeche; };
    auto eng = [mx](double abstand) { return mx > 0 && abstand / mx < kMindestabstand; };
    const int n = anzahl(c);
    auto wert = [](const twerte& w) { return [&w](int i) { return double(w[size_t(i)]); }; };
    auto rf = [&c](int i) { return reibungsverhaeltnis(c.druck[size_t(i)], c.reib[size_t(i)]); };
    auto eswerte = [this](int i) { return eslf ? double((*eslf)[size_t(i)]) : 0.0; };

    blattraum();
    const Cptdiagrammlage& qc = l[D::Qc];
    const Cptdiagrammlage& fs = l[D::Fs];
    const Cptdiagrammlage& rfl = l[D::Rf];
    const Cptdiagrammlage& ul = l[D::U];

    // qc background, name and height labels.
    if (qc.gezeigt)
        hintergrund(c, l, qc, kasten);
    {
        double lx = c.xpos;
        if (c.cptbez_zereli == 1)
            lx = double(c.xpos) + c.szb / 2;
        else if (c.cptbez_zereli == 2)
            lx = double(c.xpos) + c.szb;
        // Above the top: 2.5 lines at the base size, then steps of 1.5
        // lines at the height-label size.
        auto ueberdemkopf = [&](int schritte) {
            positn(lx, T);
            ctrmag(kGrundgroesse);
            linefd(-2.5);
            ctrmag(schriftgroessehoehen);
            for (int k = 0; k < schritte; ++k)
                linefd(-1.5);
        };
        if (benennungauf == 5)
            positn(lx, benennungaufwert);
        else
            ueberdemkopf(2);
        ctrmag(schriftgroessebezeichnung);
        zeichnetexthoch(c.bez, c.cptbez_zereli, schriftgroessebezeichnung);
        if (hoehenangabeauf == 5)
            positn(lx, hoehenangabeaufwert);
        else
            ueberdemkopf(1);
        ctrmag(schriftgroessehoehen);
        const QString h = bildehoehentext(textvorhoehen, c.hoehetext, c.hoehe);
        if (c.cptbez_zereli == 1)
            tcscenhinterlegtdirekt(h);
        else if (c.cptbez_zereli == 2)
            tcsendhinterlegtdirekt(h);
        else if (c.cptbez_zereli == 3)
            typecshinterlegtdirekt(h);
    }

    // qc: colour bands, ticks, depth grid, frame, curve, caption.
    if (qc.gezeigt) {
        if (aktiv(dienste.qclegende)) {
            diagrammraum(l, qc, c.sznull, c.szmax, c.szt);
            paare(c, T, ytop, true, [&](int a, int b) {
                dienste.qclegende.paintfarbflaeche(c, c.druck[size_t(a)], c.druck[size_t(b)], c.reib[size_t(a)],
                                                   c.reib[size_t(b)], c.tiefe[size_t(a)], c.tiefe[size_t(b)]);
            });
            blattraum();
        }
        ctrmag(c.rmag_achsen_cpt);
        const double spanne = double(c.szmax) - c.sznull;
        if (spanne > 0 && c.dszb > 0)
            ticks(l, c.xpos, c.sznull, c.dszb, c.dszb * c.szb / spanne, naechste(spanne / c.dszb),
                  fs.gezeigt && eng(c.disreib), true, c.szmax);
        tiefengitter(c, l, qc);
        rahmen(l, qc);
        if (spanne > 0) {
            diagrammraum(l, qc, c.sznull, c.szmax, c.szt);
            kurvenstift(c, false);
            kurve(c, T, ytop, wert(c.druck));
            setzestift(1);
            blattraum();
        }
        ueberschrift(c, l, qc, ueberspitzendruck);
    }

    // Text below, centred under the qc area.
    {
        const double xm = double(c.xpos) + c.szb / 2;
        positn(xm, B);
        linefd(1.5);
        const qsizetype raute = c.textunter.indexOf(u'#');
        tcscenhinterlegtdirekt(raute < 0 ? c.textunter : c.textunter.left(raute));
        if (raute >= 0) {
            positn(xm, B);
            linefd(3.0);
            tcscenhinterlegtdirekt(c.textunter.mid(raute + 1));
        }
    }
    if (pruefeabbruchrechtsklick())
        return false;

    ctrmag(c.rmag_achsen_cpt);
    if (!fs.gezeigt)
        tiefentexte(c, l, qc.gezeigt ? double(c.xpos) : rfl.links);

    // A diagram from 0 to its maximum: background, fill, grid, ticks, frame,
    // curve, caption.
    auto nullbasiert = [&](const Cptdiagrammlage& g, double M, double d, bool ohneerstes, const QString& titel,
                           auto kurvenwert, auto fuellung) {
        hintergrund(c, l, g, kasten);
        if (M > 0) {
            diagrammraum(l, g, 0, M, c.szt);
            fuellung();
            blattraum();
        }
        ctrmag(c.rmag_achsen_cpt);
        tiefengitter(c, l, g);
        if (M > 0 && d > 0)
            ticks(l, g.links, 0, d, d * g.breite / M, naechste(M / d), ohneerstes, false, HUGE_VAL);
        rahmen(l, g);
        if (M > 0) {
            diagrammraum(l, g, 0, M, c.szt);
            kurvenstift(c, false);
            kurve(c, T, ytop, kurvenwert);
            setzestift(1);
            blattraum();
        }
        ueberschrift(c, l, g, titel);
    };
    auto fuellen = [&](bool an, const rcolor_ext& farbe, auto werte) {
        return [&, an, farbe, werte] {
            if (!an)
                return;
            paare(c, T, ytop, false, [&](int a, int b) {
                cptstreifenfuellen(farbe, werte(a), werte(b), c.tiefe[size_t(a)], c.tiefe[size_t(b)]);
            });
        };
    };
    const rcolor_ext reibfarbe{reibrot, reibgruen, reibblau};
    const rcolor_ext esfarbe{esrot, esgruen, esblau};

    // fs, with the depth labels at its left edge.
    if (fs.gezeigt) {
        hintergrund(c, l, fs, kasten);
        if (c.szmaxreib > 0) {
            diagrammraum(l, fs, 0, c.szmaxreib, c.szt);
            fuellen(ja(reibungfarbig), reibfarbe, wert(c.reib))();
            blattraum();
        }
        ctrmag(c.rmag_achsen_cpt);
        tiefengitter(c, l, fs);
        tiefentexte(c, l, fs.links);
        if (c.szmaxreib > 0 && c.dszbreib > 0)
            ticks(l, fs.links, 0, c.dszbreib, c.dszbreib * fs.breite / c.szmaxreib,
                  naechste(c.szmaxreib / c.dszbreib), false, false, HUGE_VAL);
        rahmen(l, fs);
        if (c.szmaxreib > 0) {
            diagrammraum(l, fs, 0, c.szmaxreib, c.szt);
            kurvenstift(c, false);
            kurve(c, T, ytop, wert(c.reib));
            setzestift(1);
            blattraum();
        }
        ueberschrift(c, l, fs, uebermantelreibung);
    }
    if (pruefeabbruchrechtsklick())
        return false;

    // Rf with its colour bands: by the soil chart, else by the Rf legend.
    if (rfl.gezeigt) {
        const bool boden = aktiv(dienste.bodenindex);
        const bool legende = !boden && aktiv(dienste.rflegende);
        nullbasiert(rfl, c.szmaxverh, c.dszbverh, qc.gezeigt && eng(c.disverh), ueberrf, rf, [&] {
            if (!boden && !legende)
                return;
            paare(c, T, ytop, true, [&](int a, int b) {
                const double ta = c.tiefe[size_t(a)], tb = c.tiefe[size_t(b)];
                if (boden)
                    dienste.bodenindex.paintfarbflaeche(c, c.druck[size_t(a)], c.druck[size_t(b)],
                                                        c.reib[size_t(a)], c.reib[size_t(b)], ta, tb);
                else
                    dienste.rflegende.paintfarbflaeche(c, rf(a), rf(b), 1.0, 1.0, ta, tb);
            });
        });
    }

    // u: ticks both ways from its zero line, the pore-pressure pen.
    if (ul.gezeigt) {
        hintergrund(c, l, ul, kasten);
        const double m = c.szminpwdr, M = c.szmaxpwdr, d = c.dszbpwdr;
        ctrmag(c.rmag_achsen_cpt);
        tiefengitter(c, l, ul);
        if (M > m && d > 0) {
            const double t = d * ul.breite / (M - m);
            const double x0 = ul.links + (-m / (M - m)) * ul.breite;
            ticks(l, x0, 0, d, t, naechste(M / d), qc.gezeigt && eng(c.dispwdr), false, HUGE_VAL);
            const qint64 unten = naechste(-m / d);
            for (qint64 i = 1; i <= unten && unten <= kMaxStriche; ++i)
                tick(l, x0 - double(i) * t, cpttickwert(-double(i) * d, d, false), true);
        }
        rahmen(l, ul);
        if (M > m) {
            diagrammraum(l, ul, m, M, c.szt);
            kurvenstift(c, true);
            kurve(c, T, ytop, wert(c.pwdr));
            setzestift(1);
            blattraum();
        }
        ueberschrift(c, l, ul, ueberpwdr);
    }

    // Es with its alpha table.
    const Cptdiagrammlage& es = l[D::Es];
    if (es.gezeigt) {
        rfestabellepruefen(c.bisfaktabrfes, c.anzrfes);
        berechnesteifemodul(c);
        nullbasiert(es, c.szmaxes, c.dszbes, eng(c.distanz_es), ueberes, eswerte,
                    fuellen(ja(esfarbig), esfarbe, eswerte));
        if (ja(es_alpha_darstellen)) {
            ctrmag(kGrundgroesse);
            Cpttabelle t;
            positn(es.links, B);
            linefd(2);
            gspaceprop(u'w', 1);
            holeposition(t.x, t.y);
            t.systemfarbig = 0;
            t.bodenbezeichnung = QStringLiteral("Nr.");
            t.sonderzeichen = true;
            if (c.steifemodul_mit_rf == kCptNein) {
                t.ueberschrift = QStringLiteral("E\\ts\\e = α(Boden) · q\\tc\\e");
                t.zeilen = {{zelle(QStringLiteral("alpha"))},
                            {zelle(QStringLiteral("[-]")), zelle(QStringLiteral("Boden"), 1)}};
                std::array<bool, kMaxBodenpolygone + 1> gefunden{};
                const auto& alpha = bodenindexdienste().getalpha_es;
                for (int i = 1; i <= n && alpha; ++i) {
                    const float q = c.druck[size_t(i)] <= 0 ? 0.01f : c.druck[size_t(i)];
                    int nr = 0;
                    if (alpha(c, nr, q, c.reib[size_t(i)]) > 0 && nr >= 1 && nr <= kMaxBodenpolygone)
                        gefunden[size_t(nr)] = true;
                }
                for (int nr = 1; nr <= kMaxBodenpolygone; ++nr)
                    if (gefunden[size_t(nr)])
                        t.zeilen.push_back({zelle(realzutext(1, 2, dienste.getbodpolyalpha(nr))),
                                            zelle(dienste.getbodpolyname(nr))});
            } else {
                t.ueberschrift = QStringLiteral("E\\ts\\e = α(Rf) · q\\tc\\e");
                t.zeilen = {{zelle(QStringLiteral("Rf")), zelle(QStringLiteral("alpha"))},
                            {zelle(QStringLiteral("[%]")), zelle(QStringLiteral("[-]"))}};
                for (int j = 1; j <= std::clamp(c.anzrfes, 0, kMaxRfesZeilen); ++j)
                    t.zeilen.push_back(
                        {zelle(QStringLiteral("≤") + realzutext(1, 2, c.bisfaktabrfes[size_t(j)].bis)),
                         zelle(realzutext(1, 2, c.bisfaktabrfes[size_t(j)].faktor))});
            }
            if (dienste.tabellezeichnen)
                dienste.tabellezeichnen(t);
        }
    }

    // phi and cu: axes from a minimum, formulas below.
    auto vonminimum = [&](const Cptdiagrammlage& g, float mn, float& mxwert, float d, bool ohneerstes,
                          const QString& titel, auto fuellung) {
        if (!(mn < mxwert))
            mxwert = mn + 1;
        hintergrund(c, l, g, kasten);
        diagrammraum(l, g, mn, mxwert, c.szt);
        fuellung();
        blattraum();
        ctrmag(c.rmag_achsen_cpt);
        tiefengitter(c, l, g);
        if (d > 0) {
            const double t = d * g.breite / (double(mxwert) - mn);
            const qint64 k0 = naechste(mn / d), k1 = naechste(mxwert / d);
            if (k1 - k0 <= kMaxStriche)
                for (qint64 k = k0; k <= k1; ++k)
                    tick(l, g.links + double(k - k0) * t, cpttickwert(double(k) * d, d, false),
                         !(k == k0 && ohneerstes));
        }
        rahmen(l, g);
        diagrammraum(l, g, mn, mxwert, c.szt);
        kurvenstift(c, false);
        kurve(c, T, ytop, eswerte);
        setzestift(1);
        blattraum();
        ueberschrift(c, l, g, titel);
    };
    const Cptdiagrammlage& phi = l[D::Phi];
    if (phi.gezeigt) {
        berechnereibungswinkel(c);
        vonminimum(phi, c.szmin_phi, c.szmax_phi, c.dszb_phi, eng(c.distanz_phi), ueberphi,
                   fuellen(ja(esfarbig), esfarbe, eswerte));
        QString f = QStringLiteral("φ = 23 + 13,5 · log(q\\tc\\e)");
        if (c.artphiformel == 1)
            f = QStringLiteral("φ = arctan(0,15 · ln(q\\tc\\e) + 0,4)");
        else if (c.artphiformel == 2)
            f = QStringLiteral("φ = 26,8 + 4,5 · ln(q\\tc\\e)");
        formel(l, phi, f);
        ctrmag(c.rmag_achsen_cpt);
    }

    const Cptdiagrammlage& cu = l[D::Cu];
    if (cu.gezeigt) {
        berechnescherfestigkeit(c);
        const bool klassen = ja(cu_korr_konsistenz);
        vonminimum(cu, c.szmin_cu, c.szmax_cu, c.dszb_cu, eng(c.distanz_cu), uebercu, [&] {
            if (!ja(esfarbig))
                return;
            paare(c, T, ytop, false, [&](int a, int b) {
                rcolor_ext farbe = esfarbe;
                if (klassen && !konsistenzfarbe(farbe, eswerte(a), eswerte(b)))
                    return;
                cptstreifenfuellen(farbe, eswerte(a), eswerte(b), c.tiefe[size_t(a)], c.tiefe[size_t(b)]);
            });
        });
        formel(l, cu,
               QStringLiteral("c\\tu\\e = (q\\tc\\e - t · ") + realzutext(1, 1, c.gam_mittel_cu) +
                   QStringLiteral(") / ") + realzutext(1, 1, c.konus_fak_cu));
        if (klassen && ja(cu_korr_konsistenz_darstellen)) {
            double px = 0, py = 0;
            holeposition(px, py);
            Cpttabelle t;
            positn(cu.links, py);
            linefd(2);
            gspaceprop(u'w', 1);
            holeposition(t.x, t.y);
            t.systemfarbig = 1;
            t.bodenbezeichnung = QStringLiteral("Farbe");
            t.ueberschrift = QStringLiteral("Korrelation c\\tu\\e ⇔ Konsistenz");
            t.sonderzeichen = true;
            t.zeilen = {{zelle(QStringLiteral("c\\tu"))},
                        {zelle(QStringLiteral("[kN/m²]")), zelle(QStringLiteral("Konsistenz"), 1)}};
            for (int k = 1; k <= anz_cu_konsistenz && k < int(cu_konsistenz.size()); ++k) {
                const tcu_konsistenz& kl = cu_konsistenz[size_t(k)];
                t.farben.push_back(kl.myrgb);
                t.zeilen.push_back({zelle(QStringLiteral("< ") + realzutext(1, 1, kl.cu)), zelle(kl.txt)});
            }
            if (dienste.tabellezeichnen)
                dienste.tabellezeichnen(t);
        }
    }
    setzestift(1);
    return true;
}
