// Drawing of one table in the sheet's user coordinates. The column widths
// follow from the texts at the present scale, so the layout is worked out
// at every drawing; the sizes are kept for the hit tests and handles.
#include "legends/tabelle.h"

#include "base/globale.h"
#include "base/translate.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "graphics/tabellenzellen.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"

#include <algorithm>
#include <span>

namespace
{

using tabellenzellen::fuellen;
using tabellenzellen::linie;
using tabellenzellen::text;

} // namespace

// Measures first and draws second: the widths and heights found in the first half fix X, T and B,
// from which fills, lines and texts are then placed. Text widths and heights depend on the
// character size, so each ctrmag() must stand before the measurements meant for it.
void ttabelle::paint()
{
    const int spalten = std::clamp(anzspalten, 0, kTabellenwertspalten + 1);
    const int zeilen = std::clamp(anzzeilen, 0, kTabellenzeilenMax);
    const bool tiefen = mittiefen == JA;
    const bool erdwaerme = binerdwaerme == JA;
    // Without the depth column the loops begin at 1, but breiten[0] keeps its 0.00001, so sums
    // that include b(0) shift by next to nothing and serve both layouts.
    const int erste = tiefen ? 0 : 1; // first column shown
    auto d = [this](int r) { return tabzeile[size_t(r)].tiefe; };

    // Sizes.
    ctrmag(rmagueb);
    // A blank name gives 0, so that mysumhoehe ends up equal to myhoehe and the name band has no
    // height.
    mysumhoehe = myname.trimmed().isEmpty() ? 0 : 1.4 * getzeichenhoehe();
    ctrmag(rmagtab);
    const double h = 1.2 * getzeichenhoehe();
    const double s = 1.8 * getzeichenhoehe();
    myhoehe = 3.5 * h;
    mysumhoehe += myhoehe;
    const QString summe = uebersetzedialogtext(QStringLiteral("Summe"));

    // Column widths.
    for (int c = 0; c < spalten; ++c)
        breiten[size_t(c)] = 0.00001;
    auto erweitern = [this](int c, const QString& t) {
        breiten[size_t(c)] = std::max(breiten[size_t(c)], textbreite(t));
    };
    if (tiefen) {
        for (int r = 1; r <= zeilen; ++r)
            erweitern(0, gettiefentext(d(r)));
        if (erdwaerme)
            erweitern(0, summe + QStringLiteral("WWW"));
    }
    for (int c = erste; c < spalten; ++c) {
        erweitern(c, tabuberschrift1[size_t(c)]);
        erweitern(c, tabuberschrift2[size_t(c)]);
    }
    for (int c = 1; c < spalten; ++c)
        for (int r = 1; r <= zeilen; ++r)
            erweitern(c, tabzeile[size_t(r)].wert[size_t(c - 1)]);
    // With spalten 0 and erste 1 the difference is -1, which would turn into a huge length as
    // size_t; the max() makes the span empty instead.
    mybreite = tabellenzellen::breitenabschliessen(
        std::span<double>(breiten.data() + erste, size_t(std::max(spalten - erste, 0))));
    auto b = [this](int c) { return c >= 0 && c <= kTabellenwertspalten ? breiten[size_t(c)] : 0.0; };

    const double X = xleg;
    const double T = yleg + dyleg;
    // Depths are used directly as heights in sheet units: with T = 100 and a greatest depth of 12
    // the table ends at B = 88.
    const double B = T - getmaxtiefe();

    // Fills.
    {
        tschraff p;
        if (tiefen)
            fuellen(p, X, X + b(0), B, T, rctie);
        fuellen(p, X, X + mybreite, T, T + myhoehe, rcueb);
        fuellen(p, X + b(0), X + mybreite, B, T, rctab);
        // The name band's corners go round from its lower edge.
        fuellen(p, X, X + mybreite, T + mysumhoehe, T + myhoehe, rcbez);
        p.umrahmen();
    }

    // Name.
    tabellenzellen::titel(myname, X, mybreite, T + myhoehe + 0.5 * (mysumhoehe - myhoehe), rmagueb, rmagtab);

    // Vertical grid lines.
    double x0 =
        tabellenzellen::spaltenlinien(X, T + myhoehe, B, std::span<const double>(breiten.data(), size_t(spalten)));

    // Sum row of a heat-extraction table.
    if (erdwaerme) {
        linie(X, B - s, X + x0, B - s);
        double xs = 0;
        // One line more than there are columns: widths 10, 20 and 15 give lines at 0, 10, 30 and
        // 45.
        for (int k = 0; k <= spalten; ++k) {
            if (k > 0)
                xs += b(k - 1);
            linie(X + xs, B, X + xs, B - s);
        }
        const double Y = B - 0.5 * s;
        const bool maechtig = mitmaechtigkeit == JA;
        const QString dicke = realzutext(1, 1, getmaxtiefe());
        const QString entzug = realzutext(1, 1, getsummeentzugsleistung());
        // Places of the specific extraction and of the extraction column.
        const double xspez = maechtig ? X + b(0) + b(1) + 0.5 * b(2) : X + b(0) + 0.5 * b(1);
        // A thickness column pushes the extraction one column on. With widths 10, 20, 30 and 40
        // the text is centred at X + 80 with it and at X + 45 without.
        const double xentzug = maechtig ? X + b(0) + b(1) + b(2) + 0.5 * b(3) : X + b(0) + b(1) + 0.5 * b(2);
        if (tiefen) {
            text(X + 0.5 * b(0), Y, 0.5, summe);
            if (maechtig)
                text(X + b(0) + 0.5 * b(1), Y, 0.5, dicke);
            text(xspez, Y, 0.5, QStringLiteral("-"));
        } else {
            if (maechtig)
                text(X + 0.5 * b(1), Y, 0.5, dicke);
            text(xspez, Y, 0.5, summe);
        }
        text(xentzug, Y, 0.5, entzug);
    }

    // Headings.
    linie(X, T + myhoehe, X + x0, T + myhoehe);
    // Summed anew over the shown columns only; the result is the right end of the header line and
    // of the row lines below.
    x0 = 0;
    for (int c = erste; c < spalten; ++c) {
        text(X + x0 + 0.5 * b(c), T + 0.5 * myhoehe, -0.2, tabuberschrift1[size_t(c)]);
        text(X + x0 + 0.5 * b(c), T + 0.5 * myhoehe, 1.2, tabuberschrift2[size_t(c)]);
        x0 += b(c);
    }
    linie(X, T, X + x0, T);

    // Rows.
    for (int r = 1; r <= zeilen; ++r) {
        linie(X, T - d(r), X + x0, T - d(r));
        const bool mitte = vertikalzentrieren == JA;
        // A row reaches from d(r - 1) to d(r), with tabzeile[0] giving the upper edge of the
        // first. For depths 2 and 5 the centred text lies at T - 3.5, otherwise it stands on the
        // lower line at T - 5.
        const double Yr = mitte ? T - 0.5 * (d(r - 1) + d(r)) : T - d(r);
        const double n = mitte ? 0.5 : -0.2;
        tabellenzellen::zeilentexte(d(r) - d(r - 1), h, rmagtab, [&] {
            if (tiefen)
                text(X + 0.5 * b(0), Yr, n, gettiefentext(d(r)));
            double xc = b(0);
            for (int c = 1; c < spalten; ++c) {
                text(X + xc + 0.5 * b(c), Yr, n, tabzeile[size_t(r)].wert[size_t(c - 1)]);
                xc += b(c);
            }
        });
    }
}
