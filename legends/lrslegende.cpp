/*
 * Colours ram-sounding blow counts by class and draws, edits, stores and hit-tests the legend that
 * explains the classes. A count is matched against one of two columns of upper bounds, and the
 * first row that reaches it wins, so both columns must ascend; the class dialog sorts them after
 * each round. Painting first measures the texts, then fixes the box and draws in sheet
 * millimetres. A click opens the legend dialog, with Shift the class dialog, and both share one
 * dialog builder. The box goes into the document block, the classes into a file of their own.
 */
#include "legends/lrslegende.h"
#include "legends/legendenhilfen.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dienst.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/farbwahl.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <algorithm>
#include <cmath>

tlrslegende* lrslegende = nullptr;
Lrslegendendienste lrslegendendienste;

namespace
{

// A status hook that has not been set is skipped, so the dialogs also work without a status line.
void status(const QString& text)
{
    if (lrslegendendienste.status)
        lrslegendendienste.status(text);
}

/// A number from an edit of a builder dialog, limited to lo..hi.
qint32 grenzzahl(int nr, qint32 lo, qint32 hi)
{
    // Starting from 0 means that an edit from which no number is taken ends at lo, or at 0 if the
    // range includes it.
    int v = 0;
    mydiajobu->getint(nr, v);
    return std::clamp<qint32>(v, lo, hi);
}

} // namespace

// The two switches are used through pointers, which start on the legend's own members and so can
// be read before they are pointed elsewhere.
tlrslegende::tlrslegende() : lrsfarbig(&eigenfarbig), schlagzahleninlegende(&eigenzahlen)
{
    // Each row holds the upper bound above GW, the one below GW, the text and the colour. Bounds
    // are inclusive: above GW a count of 8 is still "locker", 9 is "mitteldicht". A count over 300
    // reaches no row and stays white.
    const rlrsfarbe standard[kLrsKlassen] = {
        {3, 3, QStringLiteral("sehr locker"), 255, 0, 0},     {8, 5, QStringLiteral("locker"), 255, 96, 125},
        {15, 12, QStringLiteral("mitteldicht"), 235, 255, 0}, {25, 20, QStringLiteral("dicht"), 172, 255, 0},
        {300, 300, QStringLiteral("sehr dicht"), 0, 255, 0},
    };
    // The class rows count from 1, the table from 0. The texts are translated once here and are
    // ordinary editable texts from then on.
    for (int i = 1; i <= kLrsKlassen; ++i) {
        lrsfarbe[i] = standard[i - 1];
        lrsfarbe[i].lrstxtleg = uebersetzegraphiktext(lrsfarbe[i].lrstxtleg);
    }
    ueberschrift = uebersetzegraphiktext(QStringLiteral("Legende DPL"));
    wertedateimuster = arbeitsverzeichnis + programmname + QStringLiteral(".vrd_lrs");
    wertedateiname = wertedateimuster;
    boxwerte();
}

bool tlrslegende::blattpunkt(qint32 xmo, qint32 ymo, double pxa, double pxb, double pya, double pyb,
                             double mxa, double mxb, double mya, double myb, double& x, double& y) const
{
    return legendenblattpunkt(verhaelt, xmo, ymo, pxa, pxb, pya, pyb, mxa, mxb, mya, myb, x, y);
}

bool tlrslegende::finden(qint32 xmo, qint32 ymo)
{
    // A hidden legend reports no hit, so the click remains free for whatever is tested next.
    if (mitlegende == 6)
        return false;
    double x = 0, y = 0;
    if (!blattpunkt(xmo, ymo, xpa, xpb, ypa, ypb, xma, xmb, yma, ymb, x, y))
        return true; // a degenerate box: nothing is opened
    if (!istdrin(x, y))
        return false;
    // The class dialog leaves the repaint to its caller, so it is asked for here after OK; the
    // legend dialog requests its own.
    if (shiftgedrueckt()) {
        if (lrseinstellen())
            dienst(lrslegendendienste.neuzeichnen);
    } else {
        edit();
    }
    return true;
}

void tlrslegende::findenfuerverschieben(qint32& ileg, double& x1, double& y1, double& dx, double& dy,
                                        double& dxdelta, double& dydelta, qint32 xmo, qint32 ymo, double nxpa,
                                        double nxpb, double nypa, double nypb, double nxma, double nxmb,
                                        double nyma, double nymb)
{
    // This version returns nothing, so a degenerate scale is dealt with here. A factor of 0, for
    // example, would collapse all plot edges to 0; with 1.0 the next test has a usable factor
    // again.
    if (!tlegendenrechteck::findenfuerverschieben(ileg, x1, y1, dx, dy, dxdelta, dydelta, xmo, ymo, nxpa,
                                                  nxpb, nypa, nypb, nxma, nxmb, nyma, nymb))
        verhaelt = 1.0;
}

bool tlrslegende::klassegezeigt(int i) const
{
    // One bound under the limit is enough: a row switched off above GW but used below it still
    // needs its place in the legend.
    return lrsfarbe[i].lrsbis1 < kLrsKeineAuswertung || lrsfarbe[i].lrsbis2 < kLrsKeineAuswertung;
}

// Takes the first row whose bound reaches the count, which is right only while the bounds ascend.
// With the start-up rows a count of 7 above GW passes 3 and stops at 8, "locker"; below GW it
// passes 3 and 5 and stops at 12, "mitteldicht". Without a match the colour is white.
rcolor_ext tlrslegende::lrsfarbefuer(qint32 schlagzahl, bool uebergw) const
{
    for (int i = 1; i <= kLrsKlassen; ++i) {
        const rlrsfarbe& k = lrsfarbe[i];
        // The two upper tests are written differently but mean the same for whole numbers: a bound
        // at the limit switches the row off for that column.
        const bool passt = uebergw ? (k.lrsbis1 >= schlagzahl && k.lrsbis1 < kLrsKeineAuswertung)
                                   : (k.lrsbis2 >= schlagzahl && k.lrsbis2 <= kLrsKeineAuswertung - 1);
        if (passt)
            return {k.lrsrot, k.lrsgruen, k.lrsblau};
    }
    return {255, 255, 255};
}

void tlrslegende::getlrsfarbe(qint32 schlagzahl, bool uebergw) const
{
    // The colour is handed over in fill entry 1, which stays overwritten until someone sets it
    // again.
    farbtabelle[1] = lrsfarbefuer(schlagzahl, uebergw);
}

void tlrslegende::paint()
{
    if (mitlegende == 6)
        return;
    // Has to be a named object made before the first pspace call; a temporary would put the kernel
    // state back at once.
    const Kernelzustand zustand;

    // 1. The box in the scene's user units.
    pspace(xpa, xpb, ypa, ypb);
    map(xma * mx_mx, xmb * mx_mx, yma * my_my, ymb * my_my);
    cspace(xpa, xpb, ypa, ypb);

    // 2. to 5. Shown classes and the automatic size, measured on the sheet
    // and not in the map of the box above, which is made from the size
    // stored by the last paint.
    int n = 0;
    for (int i = 1; i <= kLrsKlassen; ++i)
        if (klassegezeigt(i))
            ++n;
    // Widths depend on the character size in force, so the size is set before each measurement:
    // the heading at its own, the rows at that of the rest.
    ctrmag(maghoeheueber);
    double w = textbreiteaufblatt(ueberschrift + QStringLiteral("WW"), hoeheinmm);
    ctrmag(maghoeherest);
    for (int i = 1; i <= kLrsKlassen; ++i) {
        if (!klassegezeigt(i))
            continue;
        const rlrsfarbe& k = lrsfarbe[i];
        // The added letters reserve the space in front of the text. A row moves on by 1 + 3 + 2 =
        // 6 widths of W before it writes, and the seventh leaves a margin.
        QString t = k.lrstxtleg + QStringLiteral("WWWWWWW");
        if (*schlagzahleninlegende == 5) {
            t += k.lrsbis1 == k.lrsbis2
                     ? QStringLiteral(" (%1)").arg(k.lrsbis1)
                     : QStringLiteral(" (%1/%2)").arg(k.lrsbis1).arg(k.lrsbis2);
        }
        w = std::max(w, textbreiteaufblatt(t, hoeheinmm));
    }
    // Ten percent is added as a margin. If the scene gives no scale in x, the present width is
    // kept.
    const double autobreite = mx_mx != 0 ? 1.1 * w : lbreite;
    // The height is counted in lines of the rest size, which is the size in force here; r says how
    // many of them a heading line needs, at least one. Heading 40 and rest 25 give r = 1.6, so
    // three classes take 2 * 1.6 + 1.5 * 3 = 7.7 lines, and 8.47 with the margin.
    const double r = std::max(1.0, maghoeherest > 0 ? maghoeheueber / maghoeherest : 1.0);
    if (hoeheautomatisch == 5 && my_my != 0)
        lhoehe = 1.1 * zeilenhoeheaufblatt(2 * r + 1.5 * n, hoeheinmm);
    if (breiteautomatisch == 5)
        lbreite = autobreite;

    // 6. The box in sheet millimetres.
    boxwerte();
    // The size may just have changed, so the frame is set anew. The map now runs in sheet
    // millimetres, which lets links, oben and the sizes serve directly as coordinates below.
    pspace(xpa, xpb, ypa, ypb);
    map(xma, xmb, yma, ymb);
    cspace(xpa, xpb, ypa, ypb);

    // 7. Frame.
    setzestift(1);
    tquorstift* rahmenstift = stifte[11].get();
    if (rahmenstift)
        rahmenstift->setze();
    // The background goes first, as it would cover the frame. The frame is drawn slightly inside
    // the filled area, by 1/300 of the width and 1/500 of the height.
    fuellerechteckrgb(ro, gr, bl, 0, links, oben - lhoehe, links + lbreite, oben);
    const double dx = lbreite / 300, dy = lhoehe / 500;
    zeichnerechteck(0, links + dx, links + lbreite - dx, oben - lhoehe + dy, oben - dy);
    if (rahmenstift)
        rahmenstift->setzeprev();

    // 8. Heading.
    positn(links, oben);
    ctrmag(maghoeheueber);
    linefd(1.5);
    // The indent is made at the rest size although the heading is larger, so that the heading
    // starts at the same x as the colour fields of the rows.
    ctrmag(maghoeherest);
    gspaceprop(u'W', 1);
    ctrmag(maghoeheueber);
    typecshinterlegtdirekt(ueberschrift);

    // 9. and 10. Rows.
    setzestift(1);
    ctrmag(maghoeherest);
    // The last shown row is labelled by where it begins instead of where it ends, so it has to be
    // known before the loop.
    int letzte = 0;
    for (int i = 1; i <= kLrsKlassen; ++i)
        if (klassegezeigt(i))
            letzte = i;
    // Counts drawn rows apart from the row number i, so a hidden class leaves no gap.
    int k = 0;
    for (int i = 1; i <= kLrsKlassen; ++i) {
        if (!klassegezeigt(i))
            continue;
        const rlrsfarbe& c = lrsfarbe[i];
        double ax = 0, ay = 0, bx = 0, by = 0;
        // Each row starts again from the upper left corner, so shifts made inside a row do not
        // carry over. With r = 1 the third drawn row (k = 2) lies 2 + 3 = 5 lines down.
        positn(links, oben);
        gspaceprop(u'W', 1);
        linefd(2 * r + 1.5 * k);
        holeposition(ax, ay);
        // The colour field is three W wide and 1.25 lines high; with rows 1.5 lines apart, a
        // quarter line stays free between fields.
        gspaceprop(u'W', 3);
        linefd(1.25);
        holeposition(bx, by);
        farbtabelle[100] = {c.lrsrot, c.lrsgruen, c.lrsblau};
        fuellerechteckmitrand(100, 0, ax, ay, bx, by);
        positn(bx, by);
        gspaceprop(u'W', 2);
        // A negative feed moves up, lifting the text a little above the lower edge of the field.
        linefd(-0.2);
        QString t = c.lrstxtleg;
        if (*schlagzahleninlegende == 5) {
            // Bounds are inclusive, so "less than" needs the bound plus one: 15 and 12 become " (<
            // 16/13)". Equal bounds are written once. The sum is made in 64 bits because a bound
            // read from a file may be the largest 32-bit number.
            if (i != letzte) {
                t += c.lrsbis1 == c.lrsbis2
                         ? QStringLiteral(" (< %1)").arg(qint64(c.lrsbis1) + 1)
                         : QStringLiteral(" (< %1/%2)").arg(qint64(c.lrsbis1) + 1).arg(qint64(c.lrsbis2) + 1);
            } else if (i > 1) {
                // The last row begins just above the row before it: after 25 and 20 it reads " (>=
                // 26/21)". The test for i > 1 keeps the unused row 0 out, so a first row that is
                // also the last gets no numbers.
                const rlrsfarbe& v = lrsfarbe[i - 1];
                t += v.lrsbis1 == v.lrsbis2
                         ? QStringLiteral(" (>= %1)").arg(qint64(v.lrsbis1) + 1)
                         : QStringLiteral(" (>= %1/%2)").arg(qint64(v.lrsbis1) + 1).arg(qint64(v.lrsbis2) + 1);
            }
        }
        typecshinterlegtdirekt(t);
        ++k;
    }
    // 11. The kernel's state and fill entry 100 return as `zustand` ends.
}

// Eleven lines in a fixed order, which blockladen takes back by position; a new value must be
// added in both. The classes are not part of it.
QStringList tlrslegende::blockspeichern() const
{
    return {kennunglegende,
            ueberschrift,
            QString::number(mitlegende),
            fileRealText(oben),
            fileRealText(links),
            fileRealText(lbreite),
            fileRealText(lhoehe),
            QStringLiteral("%1  %2").arg(breiteautomatisch).arg(hoeheautomatisch),
            fileRealText(maghoeheueber),
            fileRealText(maghoeherest),
            QStringLiteral("%1 %2 %3").arg(ro).arg(gr).arg(bl)};
}

bool tlrslegende::blockladen(const std::function<bool(QString&)>& zeile)
{
    QString s;
    // A missing or foreign first line is not an error: the legend is merely hidden and its other
    // values stay. The line has been consumed by then.
    if (!zeile(s) || s != kennunglegende) {
        mitlegende = 6;
        return true;
    }
    // The values are taken only when the whole block is readable.
    QStringList z;
    // z[0] is the second line of the block, the heading, so each index is two below the line's
    // number counted from 1.
    for (int i = 2; i <= 11; ++i) {
        if (!zeile(s))
            return false;
        z << s;
    }
    // Infinite and NaN values are refused as well, since they would spoil the box arithmetic.
    auto reell = [](const QString& t, double& d) {
        double v = 0;
        if (!parseFileReal(t.trimmed(), v) || !std::isfinite(v))
            return false;
        d = v;
        return true;
    };
    // Runs of blanks are reduced to one, which the two blanks between the automatic switches need.
    // Too few numbers are an error; surplus ones are ignored.
    auto ganze = [](const QString& t, int anzahl, std::vector<qint32>& w) {
        const QStringList teile = t.simplified().split(u' ', Qt::SkipEmptyParts);
        if (teile.size() < anzahl)
            return false;
        w.clear();
        for (int i = 0; i < anzahl; ++i) {
            qint32 v = 0;
            if (!parseFileInt(teile[i], v))
                return false;
            w.push_back(v);
        }
        return true;
    };
    double o = 0, l = 0, b = 0, h = 0, mu = 0, mr = 0;
    std::vector<qint32> m, a, f;
    if (!ganze(z[1], 1, m) || !reell(z[2], o) || !reell(z[3], l) || !reell(z[4], b) || !reell(z[5], h) ||
        !ganze(z[6], 2, a) || !reell(z[7], mu) || !reell(z[8], mr) || !ganze(z[9], 3, f))
        return false;
    ueberschrift = z[0];
    mitlegende = quint8(schalterimbereich(m[0], 6, "mitlegende"));
    oben = o;
    links = l;
    lbreite = b;
    lhoehe = h;
    breiteautomatisch = quint8(schalterimbereich(a[0], 5, "breiteautomatisch"));
    hoeheautomatisch = quint8(schalterimbereich(a[1], 5, "hoeheautomatisch"));
    maghoeheueber = mu;
    maghoeherest = mr;
    ro = quint8(f[0]);
    gr = quint8(f[1]);
    bl = quint8(f[2]);
    // What has just been read matches the document, so it counts as saved.
    gesichert = true;
    return true;
}

// One identification line, then six lines per class: the two bounds, the text and the three colour
// parts. werteauszeilen relies on exactly this order.
QStringList tlrslegende::wertezeilen() const
{
    QStringList z{kennungwerte_lrsname};
    for (int i = 1; i <= kLrsKlassen; ++i) {
        const rlrsfarbe& k = lrsfarbe[i];
        z << QString::number(k.lrsbis1) << QString::number(k.lrsbis2) << k.lrstxtleg
          << QString::number(k.lrsrot) << QString::number(k.lrsgruen) << QString::number(k.lrsblau);
    }
    return z;
}

bool tlrslegende::werteauszeilen(const QStringList& zeilen)
{
    if (zeilen.size() < 1 + 6 * kLrsKlassen || zeilen[0] != kennungwerte_lrsname)
        return false;
    // Filled as a copy, so a bad line in a late class leaves the classes in use untouched.
    std::array<rlrsfarbe, kLrsKlassen + 1> neu = lrsfarbe;
    for (int i = 1; i <= kLrsKlassen; ++i) {
        // Class 3 starts at 1 + 6 * 2 = 13: bounds in 13 and 14, text in 15, colour in 16 to 18.
        // The text is taken as it stands, blanks included.
        const int z0 = 1 + 6 * (i - 1);
        qint32 b1 = 0, b2 = 0, r = 0, g = 0, b = 0;
        if (!parseFileInt(zeilen[z0].trimmed(), b1) || !parseFileInt(zeilen[z0 + 1].trimmed(), b2) ||
            !parseFileInt(zeilen[z0 + 3].trimmed(), r) || !parseFileInt(zeilen[z0 + 4].trimmed(), g) ||
            !parseFileInt(zeilen[z0 + 5].trimmed(), b))
            return false;
        // A colour part outside 0..255 is held at the nearer end, not
        // wrapped round into a colour nobody wrote.
        const auto teil = [](qint32 v) { return quint8(std::clamp(v, 0, 255)); };
        neu[i] = {b1, b2, zeilen[z0 + 2], teil(r), teil(g), teil(b)};
    }
    lrsfarbe = neu;
    return true;
}

void tlrslegende::werte_lrs_speichern()
{
    if (!dateispeicherndialog(wertedateimuster, wertedateiname))
        return;
    if (!zeilenschreibenmelden(wertedateiname, wertezeilen()))
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Datei kann nicht geschrieben werden !|"),
                    QStringLiteral("  OK  |"), 0, 1);
}

void tlrslegende::werte_lrs_laden()
{
    if (!dateioeffnendialog(wertedateimuster, wertedateiname))
        return;
    // An unsuitable file brings only the message; the classes stay as they were.
    if (!werteauszeilen(zeilenlesen(wertedateiname, 1 + 6 * kLrsKlassen)))
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("  OK  |"), 0,
                    1);
}

// Brings both columns of bounds into the ascending order that lrsfarbefuer needs. The first pass
// moves whole rows by the bound above GW, taking text and colour along; the second exchanges only
// the bounds below GW. A 10/4 and B 5/6 become B 5/6 and A 10/4, then B 5/4 and A 10/6.
void tlrslegende::klassensortieren()
{
    for (int i = 1; i <= kLrsKlassen - 1; ++i)
        for (int j = i + 1; j <= kLrsKlassen; ++j)
            if (lrsfarbe[j].lrsbis1 < lrsfarbe[i].lrsbis1)
                std::swap(lrsfarbe[i], lrsfarbe[j]);
    for (int i = 1; i <= kLrsKlassen - 1; ++i)
        for (int j = i + 1; j <= kLrsKlassen; ++j)
            if (lrsfarbe[j].lrsbis2 < lrsfarbe[i].lrsbis2)
                std::swap(lrsfarbe[i].lrsbis2, lrsfarbe[j].lrsbis2);
}

bool tlrslegende::lrseinstellen()
{
    tdiajobu& d = *mydiajobu;
    // The dialog is built afresh in each round, so sorted rows, a new colour or loaded classes
    // show at once. Only OK and cancelling leave the loop.
    for (;;) {
        d.init(nullptr, QStringLiteral("Farbe Rammsondierung"));
        const int farbig = d.add(0, 0, QStringLiteral("Rammsondierung &farbig"), *lrsfarbig == 5 ? 5 : 6);
        const int zahlen = d.add(0, 28, QStringLiteral("&Schlagzahlen in Legende"), *schlagzahleninlegende == 5 ? 5 : 6);
        d.add(0, 56, QStringLiteral("Schlagzahl >= 999 ==> keine Auswertung"), 1);
        d.add(0, 80, QStringLiteral("bis Schlagzahl"), 1);
        d.add(130, 80, QStringLiteral("Text für Legende"), 1);
        d.add(315, 80, QStringLiteral("Farbe"), 1);
        d.add(0, 100, QStringLiteral("über GW"), 1);
        d.add(65, 100, QStringLiteral("unter GW"), 1);
        std::array<int, kLrsKlassen + 1> bis1{}, bis2{}, text{}, farbe{};
        for (int i = 1; i <= kLrsKlassen; ++i) {
            const int y = 100 + 28 * i;
            const rlrsfarbe& k = lrsfarbe[i];
            bis1[size_t(i)] = d.add(0, y, intzutext(k.lrsbis1, 3), 2);
            bis2[size_t(i)] = d.add(65, y, intzutext(k.lrsbis2, 3), 2);
            text[size_t(i)] = d.addlang(130, y, k.lrstxtleg.left(25), 4, 15, 250);
            farbe[size_t(i)] =
                d.addfarbbutton(315, y, QStringLiteral("ändern"), 9, QStringLiteral("DDD"), k.lrsrot, k.lrsgruen,
                                k.lrsblau);
        }
        const int yk = 100 + 28 * kLrsKlassen + 36;
        const int speichern = d.add(0, yk, QStringLiteral("Speichern  "), 9);
        const int laden = d.add(150, yk, QStringLiteral("Laden      "), 9);
        const int ok = d.add(0, yk + 36, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, yk + 36, QStringLiteral("&Abbruch "), 7);
        const int knopf = d.doit();
        // Cancelling drops the entries of this round; what an earlier button has already taken
        // over stays.
        if (knopf == abbruch || knopf == 1 || knopf < 0)
            return false;
        for (int i = 1; i <= kLrsKlassen; ++i) {
            rlrsfarbe& k = lrsfarbe[i];
            // The 25 has to agree with the left(25) that filled the edit, as the comparison is
            // with the text shown there.
            k.lrstxtleg = unveraendertbehalten(d.gettxt(text[size_t(i)]), k.lrstxtleg, 25);
            k.lrsbis1 = grenzzahl(bis1[size_t(i)], 1, kLrsKeineAuswertung);
            k.lrsbis2 = grenzzahl(bis2[size_t(i)], 1, kLrsKeineAuswertung);
        }
        *lrsfarbig = d.getbool56(farbig);
        *schlagzahleninlegende = d.getbool56(zahlen);
        // The colour buttons belong to the rows in the order shown, so this must run before
        // sorting; afterwards the same index could mean another class.
        for (int i = 1; i <= kLrsKlassen; ++i) {
            if (knopf != farbe[size_t(i)])
                continue;
            rlrsfarbe& k = lrsfarbe[i];
            farbwahl(k.lrsrot, k.lrsgruen, k.lrsblau, QString());
        }
        klassensortieren();
        dienst(lrslegendendienste.ungesichert);
        if (knopf == ok)
            return true;
        // Files come last: saving then writes the values just entered and sorted, and loading is
        // not overwritten by the old entries of the dialog.
        if (knopf == laden)
            werte_lrs_laden();
        else if (knopf == speichern)
            werte_lrs_speichern();
    }
}

bool tlrslegende::edit()
{
    tdiajobu& d = *mydiajobu;
    status(QStringLiteral("Legende Rammsondierungen"));
    // Remembers whether any round was taken over, so cancelling after a visit to another button
    // still reports a change.
    bool uebernommen = false;
    for (;;) {
        d.init(nullptr, QStringLiteral("Legende DPL"));
        const int zeigen = d.add(0, 0, QStringLiteral("DPL-Legende &darstellen"), mitlegende == 5 ? 5 : 6);
        d.add(0, 28, QStringLiteral("Überschrift:"), 1);
        const int ueber = d.addlang(80, 28, ueberschrift, 4, 30, 120);
        const Boxzeilen z = boxzeilenanlegen(d, 6, breiteautomatisch, hoeheautomatisch);
        d.add(0, 112, QStringLiteral("Schriftgröße Überschrift [mm]:"), 1);
        const int gu = d.add(200, 112, realzutext(6, 2, maghoeheueber / 10), 3);
        d.add(0, 140, QStringLiteral("Schriftgröße Rest [mm]:"), 1);
        const int grr = d.add(200, 140, realzutext(6, 2, maghoeherest / 10), 3);
        d.addumrahmung(0, 0, 58, 140, QStringLiteral(" Legendenwerte in mm "));
        const int ok = d.add(0, 200, QStringLiteral("&OK         "), 8);
        const int hg = d.add(120, 200, QStringLiteral("&Hintergrund"), 9);
        const int werte = d.add(240, 200, QStringLiteral("&Werte      "), 9);
        const int abbruch = d.add(360, 200, QStringLiteral("&Abbruch    "), 7);
        d.addumrahmung(0, 200, 58, 200, QStringLiteral(" Aktionen "));
        for (int c : {ueber, z.li, z.br, z.brauto, z.ob, z.ho, z.hoauto, gu, grr, hg})
            d.swapaktiv(zeigen, c);
        d.swapaktiv(-z.brauto, z.br);
        d.swapaktiv(-z.hoauto, z.ho);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            status(QString());
            return uebernommen;
        }
        // Has to come before the first assignment, so that the undo state holds the legend without
        // this round's entries. It is called again for each further round.
        dienst(lrslegendendienste.undospeichern);
        gesichert = false;
        uebernommen = true;
        mitlegende = quint8(d.getbool56(zeigen));
        // When the legend is switched off, the other entries are not read and keep their values
        // for the next time it is shown.
        if (mitlegende == 5) {
            ueberschrift = d.gettxt(ueber);
            boxzeilenlesen(d, z, breiteautomatisch, hoeheautomatisch);
            // The dialog works in millimetres, the legend in tenths. Presetting the old sizes
            // keeps them if an edit yields no number. The limits are 1 to 5 mm, so an entry of 7
            // is stored as 50.
            double g1 = maghoeheueber / 10, g2 = maghoeherest / 10;
            d.getdoub(gu, g1);
            d.getdoub(grr, g2);
            maghoeheueber = std::clamp(g1, 1.0, 5.0) * 10;
            maghoeherest = std::clamp(g2, 1.0, 5.0) * 10;
            // Needed after the box rows are read, since those take numbers without limits.
            boxbegrenzen();
        }
        if (knopf == ok) {
            dienst(lrslegendendienste.neuzeichnen);
            return true;
        }
        // Both buttons come after the entries are taken, so nothing typed is lost when the dialog
        // is built again. The picture is redrawn only on OK.
        if (knopf == hg)
            farbwahl(ro, gr, bl, QStringLiteral("Legenden-Hintergrund"));
        else if (knopf == werte)
            lrseinstellen();
    }
}
