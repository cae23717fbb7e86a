#pragma once
// A corpus of generated documents for golden files and benchmarks: the demo
// document (every object kind) grown to the shapes of the data model's
// limits (profiles of 250 layers and 100 side texts, 100 probings, a CPT of
// 7000 readings, 150 layer polygons and one of 5000 points, tables of 250
// rows, a free drawing with every object form) and given edge values
// (zero, negative, tiny and huge numbers; empty, long and awkward texts).
// Everything is made from fixed seeds, so the corpus is the same on every
// run and machine. The program must be started (programmstarten) first.
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/kopfeditor.h"
#include "cad/objekt.h"
#include "cpt/drucksondierung.h"
#include "legends/tabelle.h"
#include "profiles/profildaten.h"
#include "sheet/schichtpolygone.h"
#include "tests/profiles/profil_testhilfe.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <iterator>

namespace korpus
{

/// A small generator of its own (splitmix64): the standard distributions
/// may differ between libraries, this does not.
struct Zufall {
    quint64 s;
    explicit Zufall(quint64 saat) : s(saat) {}
    quint64 naechste()
    {
        quint64 z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A whole number 0..n-1.
    int bis(int n) { return int(naechste() % quint64(n)); }
    /// A number in [a, b).
    double zwischen(double a, double b) { return a + (b - a) * double(naechste() >> 11) * 0x1.0p-53; }
};

/// Reals at the edges: zero, signs, tiny and huge magnitudes, values that
/// are not exact in binary, and the ends of a single's range.
inline const double kRandreal[] = {0.0,    -0.0,   1e-7,     -1.0,     0.1,     0.125,  99999.99,
                                   1e6,    -1e6,   123456.7, 3.4e38,   -3.4e38, 1e-38,  2.5};
/// Whole numbers at the edges of what the fields hold.
inline const int kRandganz[] = {0, -1, 1, 5, 6, 255, 256, 999, 1000, 32767, -32768, 2147483647};
/// Texts at the edges: empty, blanks, the separators of the file, characters
/// of the Windows code page and outside it, a line break, a long text.
inline QStringList randtexte()
{
    return {QString(),
            QStringLiteral(" "),
            QStringLiteral("  vorn und hinten  "),
            QStringLiteral("a # b"),
            QStringLiteral("1 & 1"),
            QStringLiteral("ÄÖÜäöüß €°²³µ"),
            QStringLiteral("Zeile\r\nzwei"),
            QStringLiteral("Tab\tText"),
            QStringLiteral("ł ő ∑ 中"),
            QStringLiteral("\"Anführung\" 'und' \\Schräg"),
            QString(250, u'X'),
            QStringLiteral("%1 %2 $ ;,/()=")};
}

template <class T, size_t N> const T& wahl(Zufall& z, const T (&liste)[N]) { return liste[size_t(z.bis(int(N)))]; }
inline QString randtext(Zufall& z)
{
    static const QStringList t = randtexte();
    return t[z.bis(int(t.size()))];
}

/// The demo document's bytes.
inline QByteArray demobytes()
{
    QFile f(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Shapes ----------------------------------------------------------------------------

/// Profiles up to the limit: profile 1 of 250 layers and 100 side texts on
/// each side, the others of a few layers; with `alle` every profile of 250.
inline void profile(Zufall& z, bool alle)
{
    for (int n = 1; n <= kProfileMax; ++n) {
        if (!bohrprofile[n] && !erzeugerks(n))
            return;
        const bool gross = alle || n == 1;
        profiltest::fuellen(*bohrprofile[n], n, gross ? kSchichtenMax : 1 + z.bis(6),
                            gross ? kSeitentexteMax : z.bis(4));
        bohrprofile[n]->xpos = float(2 + 1.05 * (n - 1));
    }
    anzbohrprofile = kProfileMax;
}

/// Probings up to the limit: probing 1 with every blow count, the others
/// with a few.
inline void sondierungen(Zufall& z, bool alle)
{
    for (int n = 1; n <= kSondierungenMax; ++n) {
        if (!rammsondierungen[n] && !erzeugelrs(n))
            return;
        setzelrsgrundwerte(*rammsondierungen[n]);
        profiltest::fuellen(*rammsondierungen[n], n, alle || n == 1 ? kSchlagzahlenMax : 1 + z.bis(40));
        rammsondierungen[n]->xpos = float(2 + 1.05 * (n - 1));
    }
    anzrammsondierungen = kSondierungenMax;
}

/// CPTs up to the limit: CPT 1 with every reading, the others with
/// `readings` (some with pore pressures).
inline void cpts(Zufall& z, int readings, bool erstevoll)
{
    if (!drucksondierung)
        return;
    for (int n = 1; n <= kMaxCpts; ++n) {
        if (!drucksondierung->slot(n) && !drucksondierung->cptanlegen(n))
            return;
        cpt& c = *drucksondierung->slot(n);
        c.bez = QStringLiteral("DS %1").arg(n);
        c.hoehe = float(100 + z.zwischen(-5, 5));
        c.hoehetext = QString::number(double(c.hoehe), 'f', 2);
        c.xpos = float(5 + 5 * (n - 1));
        c.szmax = 30;
        c.szt = 20;
        c.mitporenwasserdruck = n % 3 == 0 ? kCptJa : kCptNein;
        c.mites = n % 4 == 0 ? kCptJa : kCptNein;
        c.anzwerte = erstevoll && n == 1 ? kMaxMesswerte : readings;
        for (int i = 1; i <= c.anzwerte; ++i) {
            c.tiefe[size_t(i)] = 0.0025f * float(i);
            c.druck[size_t(i)] = float(2 + (i * 7 + n) % 230 / 10.0 + z.zwischen(0, 0.5));
            c.reib[size_t(i)] = float(0.01 + (i * 3 + n) % 50 / 1000.0);
            c.pwdr[size_t(i)] = float(0.1 + (i * 5 + n) % 90 / 100.0);
        }
    }
    drucksondierung->cptct = kMaxCpts;
}

/// Layer polygons up to the limit: polygon 1 of 5000 points (with
/// `erstervoll`), the others of a few, with every kind of fill code.
inline void polygone(Zufall& z, bool allevoll, bool erstervoll = true)
{
    if (!schichtpolygone)
        return;
    schichtpolygone->setzeanzahl(kSchichtpolygoneMax);
    const int codes[] = {0, 10, 30, 400, 805, 903, 999};
    for (int n = 1; n <= kSchichtpolygoneMax; ++n) {
        rschichtpolygon& p = schichtpolygone->polygon(n);
        p = rschichtpolygon{};
        const int punkte = allevoll || (erstervoll && n == 1) ? kPolygonpunkteMax : 3 + z.bis(12);
        const double mx = 5 + (n % 15) * 7, my = 95 + (n / 15) * 0.8, r = 1.2;
        for (int i = 1; i <= punkte; ++i) {
            const double w = 2 * M_PI * i / punkte;
            p.x[i] = mx + r * std::cos(w) * (1 + 0.2 * std::sin(7 * w));
            p.y[i] = my + 0.3 * std::sin(w);
        }
        p.anzpkte = punkte;
        p.bodart[1] = wahl(z, codes);
        p.rcol = {quint8(z.bis(256)), quint8(z.bis(256)), quint8(z.bis(256))};
        p.txt1 = QStringLiteral("Polygon %1").arg(n);
        p.txt2 = n % 2 ? QString() : QStringLiteral("zweite Zeile");
    }
}

/// Tables up to the limit: table 1 of 250 rows and every column.
inline void tabellen(Zufall& z)
{
    if (!handletab)
        return;
    for (int n = 1; n <= kTabellenMax; ++n) {
        ttabelle& t = handletab->tabelle(n);
        t.null();
        t.myname = QStringLiteral("Tabelle %1").arg(n);
        t.xleg = 5 + 4 * n;
        t.yleg = 94;
        t.anzspalten = n == 1 ? kTabellenwertspalten + 1 : 2 + z.bis(3);
        t.anzzeilen = n == 1 ? kTabellenzeilenMax : 1 + z.bis(10);
        for (int s = 0; s < t.anzspalten; ++s) {
            t.tabuberschrift1[size_t(s)] = QStringLiteral("S%1").arg(s);
            t.tabuberschrift2[size_t(s)] = QStringLiteral("[-]");
        }
        for (int r = 1; r <= t.anzzeilen; ++r) {
            t.tabzeile[size_t(r)].tiefe = 0.2 * r;
            for (int s = 1; s < t.anzspalten; ++s)
                t.tabzeile[size_t(r)].wert[size_t(s - 1)] = QString::number(z.zwischen(0, 100), 'f', 1);
        }
    }
    handletab->anztabellen = kTabellenMax;
}

/// A free drawing of every object form: lines of every shape, kind, dash
/// and arrow; texts in both fonts and every alignment; polygons of every
/// hatching; Bezier curves of every form; tables and diagrams. `anzahl`
/// objects of each of lines and texts; edge values with `rand`.
inline void zeichnung(Zufall& z, int anzahl, bool rand)
{
    if (!mincad)
        return;
    TObjektliste& l = mincad->CObjektliste;
    auto x = [&] { return rand && z.bis(20) == 0 ? wahl(z, kRandreal) : z.zwischen(0, 400); };
    auto y = [&] { return rand && z.bis(20) == 0 ? wahl(z, kRandreal) : z.zwischen(80, 110); };
    for (int i = 0; i < anzahl; ++i) {
        tlinie_mincad li;
        li.x1 = x(), li.y1 = y(), li.x2 = x(), li.y2 = y();
        li.tuep = i % 5;
        static const qint32 bits[] = {0, 2, 32, 64, 128, 1024, 2048, 8192, 32768};
        li.mybits1 = li.tuep == tuep_linie ? wahl(z, bits) : 0;
        li.artstrichel = z.bis(4);
        li.rmag = float(rand && z.bis(10) == 0 ? wahl(z, kRandreal) : 15 + z.bis(20));
        li.penw = float(rand && z.bis(10) == 0 ? 0.0 : 0.1 + 0.05 * z.bis(10));
        li.myrgb = {quint8(z.bis(256)), quint8(z.bis(256)), quint8(z.bis(256))};
        l.addline(li);

        ttexte_mincad t;
        t.x1 = x(), t.y1 = y();
        t.s_s_t = rand && z.bis(5) == 0 ? randtext(z) : QStringLiteral("Text %1").arg(i);
        t.chsetnr = quint8(z.bis(2));
        t.wink = float(z.bis(8) * 45);
        t.gross = float(rand && z.bis(10) == 0 ? wahl(z, kRandreal) : 1.5 + 0.5 * z.bis(6));
        t.mytbits1 = z.bis(64);
        l.addtext(t);
    }
    for (int s = 0; s <= 6; ++s) {
        tpolygon_mincad p;
        const int punkte = s == 0 ? 2000 : 5 + z.bis(20);
        for (int k = 0; k < punkte; ++k)
            p.pyg.add(20 + 30 * s + 10 * std::cos(k * 2 * M_PI / punkte), 95 + 5 * std::sin(k * 2 * M_PI / punkte));
        p.schraffieren = quint8(s);
        p.fuellen = s % 2 ? 5 : 6;
        p.schliessen = s == 3 ? 6 : 5;
        p.mychar = u'+';
        l.addpolygon(p);
    }
    for (int a = 0; a <= 6; ++a)
        for (int f = 0; f <= 2; ++f) {
            tbezier_mincad b;
            const double bx = 250 + 12 * a, by = 90 + 5 * f;
            b.xy = {bx, bx + 3, bx + 7, bx + 10, by, by + 4, by + 4, by};
            b.bezarty = quint8(f);
            b.artstrichel = a;
            b.schliessen = a == 0 ? 5 : 6;
            b.fuellen = a == 0 ? 5 : 6;
            l.addbezier(b);
        }
    for (int form = 1; form <= 4; ++form) {
        tucollecmesswert d;
        d.a.artdesdiagramms = form;
        d.myname = QStringLiteral("Diagramm %1").arg(form);
        d.links = 300 + 15 * form;
        d.oben = 100;
        d.breite = 10;
        d.tiefe = 8;
        d.anzwerte = form == 1 ? kMaxDiagrammwerte : 10;
        for (int i = 1; i <= d.anzwerte; ++i) {
            d.mwy[size_t(i)] = 0.08 * i;
            d.mwx[size_t(i)] = z.zwischen(0, 20);
        }
        l.adddiagrammmit(d);
    }
    tucollectabelle t;
    t.myname = QStringLiteral("Werte");
    t.xleg = 360;
    t.yleg = 100;
    t.anzspalten = kMaxTabellenspalten;
    t.anzzeilen = kMaxTabellenzeilen;
    for (int r = 1; r <= t.anzzeilen; ++r) {
        t.tabzeile[size_t(r)].tiefe = 0.1 * r;
        for (int s = 0; s < t.anzspalten - 1; ++s)
            t.tabzeile[size_t(r)].wert[size_t(s)] = QString::number(r * s);
    }
    l.addtabellemit(t);
}

/// Edge values in the profiles, probings and CPTs the document holds.
inline void randwerte(Zufall& z)
{
    for (int n = 1; n <= anzbohrprofile; ++n) {
        rks& p = *bohrprofile[n];
        if (z.bis(2))
            p.bez = randtext(z);
        for (int i = 1; i <= p.schct; ++i)
            if (z.bis(8) == 0) {
                lag& s = p.lage(i);
                s.ftxt = randtext(z);
                s.dtxt11 = randtext(z);
                s.bodart[1 + z.bis(4)] = wahl(z, kRandganz);
            }
        p.myhoehe = float(wahl(z, kRandreal));
        p.bohrbreite = float(wahl(z, kRandreal));
    }
    for (int n = 1; n <= anzrammsondierungen; ++n) {
        lrs& q = *rammsondierungen[n];
        q.bezz = randtext(z);
        q.sztab[1 + z.bis(kSchlagzahlenMax)] = wahl(z, kRandganz);
        q.szb = float(wahl(z, kRandreal));
    }
    if (drucksondierung)
        for (int n = 1; n <= drucksondierung->cptct; ++n)
            if (cpt* c = drucksondierung->slot(n)) {
                c->textunter = randtext(z);
                if (c->anzwerte > 0)
                    c->druck[size_t(1 + z.bis(c->anzwerte))] = float(wahl(z, kRandreal));
                c->szmax = float(wahl(z, kRandreal));
            }
}

/// The shapes of the corpus; each document is the demo grown by one shape.
enum class Form {
    Demo,         ///< the demo as it is
    Profile,      ///< 100 profiles, one of 250 layers and 100 side texts each side
    Sondierungen, ///< 100 probings, one with every blow count
    Cpts,         ///< 20 CPTs, one of 7000 readings
    Polygone,     ///< 150 layer polygons, one of 5000 points
    Tabellen,     ///< 20 tables, one of 250 rows
    Zeichnung,    ///< a free drawing of every object form
    Anzahl        ///< number of shapes
};

/// The name of document k's shape in the goldens.
inline const char* formname(int k)
{
    static const char* const namen[] = {"demo",           "profiles", "probings",    "CPTs",
                                        "layer polygons", "tables",   "free drawing"};
    static_assert(std::size(namen) == size_t(Form::Anzahl));
    return namen[k % int(Form::Anzahl)];
}

/// Document k of the corpus (the document the program holds afterwards;
/// false when the demo cannot be read): the demo grown by shape k mod
/// Anzahl, with edge values from the second round of shapes on.
inline bool dokument(int k)
{
    static const QByteArray demo = demobytes();
    if (dokumentauslesen(demo, QStringLiteral("demo.kzq"), false).ausgang != Leseausgang::Gelesen)
        return false;
    Zufall z(quint64(k) * 7919 + 17);
    // The round with edge values keeps the counts at their limits but the
    // records small.
    const bool rand = k >= int(Form::Anzahl);
    switch (Form(k % int(Form::Anzahl))) {
    case Form::Demo:
        break;
    case Form::Profile:
        profile(z, false);
        break;
    case Form::Sondierungen:
        sondierungen(z, false);
        break;
    case Form::Cpts:
        cpts(z, 60, !rand);
        break;
    case Form::Polygone:
        polygone(z, false, !rand);
        break;
    case Form::Tabellen:
        tabellen(z);
        break;
    case Form::Zeichnung:
        zeichnung(z, rand ? 100 : 400, rand);
        break;
    case Form::Anzahl:
        break;
    }
    if (rand)
        randwerte(z);
    return true;
}

/// The maximal profile section: the demo with 100 profiles of 250 layers
/// and 100 side texts each side, and 100 probings with every blow count.
inline bool profilteil()
{
    static const QByteArray demo = demobytes();
    if (dokumentauslesen(demo, QStringLiteral("demo.kzq"), false).ausgang != Leseausgang::Gelesen)
        return false;
    Zufall z(4711);
    profile(z, true);
    sondierungen(z, true);
    return true;
}

/// The maximal document with every kind: the demo with every record table
/// at its limit, profiles of 250 layers and 100 side texts, probings with
/// every blow count, CPTs of 2000 readings, tables of their rows, 150 layer
/// polygons and a free drawing of 25,000 lines and 25,000 texts.
inline bool maximaldokument()
{
    static const QByteArray demo = demobytes();
    if (dokumentauslesen(demo, QStringLiteral("demo.kzq"), false).ausgang != Leseausgang::Gelesen)
        return false;
    Zufall z(4711);
    profile(z, true);
    sondierungen(z, true);
    cpts(z, 2000, false);
    polygone(z, false);
    tabellen(z);
    zeichnung(z, 25000, false);
    return true;
}

} // namespace korpus
