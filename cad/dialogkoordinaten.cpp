// The coordinate entry dialogs of the drawing objects.
#include "cad/dialogkoordinaten.h"

#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/dialoghilfen.h"
#include "cad/objekt.h"
#include "dialogs/diajobu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{

// Degrees per radian: multiplying turns the radians of atan2 into the degrees shown, dividing
// turns typed degrees back for cos and sin.
constexpr double kGrad = 180.0 / std::numbers::pi;

/// OK and Abbruch 36 units below the row at y; returns the OK button.
int okabbruch(tdiajobu& d, int y)
{
    // Only the number of OK is handed back: the callers compare it with the result of doit and
    // treat a button they do not know, such as Abbruch, as a cancel.
    const int ok = d.add(0, y + 36, QStringLiteral("&OK        "), 8);
    d.add(150, y + 36, QStringLiteral("&Abbruch   "), 7);
    return ok;
}

/// The dialog of four labelled real edits at x 100 (rows 28 apart), filled
/// with `werte` in the format (breite, stellen); true after OK with the
/// values read back into `werte`.
bool vierwerte(const QString& titel, const std::array<QString, 4>& texte, std::array<double, 4>& werte,
               int breite, int stellen)
{
    // The one shared dialog builder is set up anew by init, so control numbers kept from an
    // earlier dialog must not be used here.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, titel);
    std::array<int, 4> edits{};
    for (size_t i = 0; i < 4; ++i) {
        const int y = int(i) * 28;
        d.add(0, y, texte[i], 1, 1);
        edits[i] = d.add(100, y, realzutext(breite, stellen, werte[i]), 3);
    }
    const int ok = okabbruch(d, 3 * 28);
    // Leaving before the read-back keeps `werte` as passed in, so a cancel changes nothing for the
    // caller.
    if (d.doit() != ok)
        return false;
    for (size_t i = 0; i < 4; ++i)
        d.getdoub(edits[i], werte[i]);
    return true;
}

} // namespace

// Joins the unit texts of two axes: "m" and "m" give "m", while "m" and "s" give "m/s".
QString koordtextverbinden(const QString& a, const QString& b) { return a == b ? a : a + u'/' + b; }

// Edits a line as length, direction and first point. The four references are written only after
// OK; on false they keep their values.
bool polarkoordinateneingeben(double& x1, double& y1, double& x2, double& y2, const QString& einheit)
{
    const double dx = x2 - x1, dy = y2 - y1;
    // From (1, 1) to (4, 5) the edits show radius 5, angle 53.130, x 1 and y 1. Two equal points
    // show radius 0 and angle 0.
    std::array<double, 4> w{std::hypot(dx, dy), std::atan2(dy, dx) * kGrad, x1, y1};
    const std::array<QString, 4> texte{objektdialog::beschriftung(QStringLiteral("Radius "), einheit, QString()),
                                       uebersetzedialogtext(QStringLiteral("Winkel [°]:")),
                                       QStringLiteral("x ") + einheit + u':', QStringLiteral("y ") + einheit + u':'};
    if (!vierwerte(QStringLiteral("Polarkoordinaten"), texte, w, 8, 3))
        return false;
    // The first point must be set before the second, which is built from the new x1 and y1.
    // Changing only x or y therefore shifts the whole line and keeps its length and direction.
    x1 = w[2];
    y1 = w[3];
    x2 = x1 + w[0] * std::cos(w[1] / kGrad);
    y2 = y1 + w[0] * std::sin(w[1] / kGrad);
    return true;
}

// Same scheme as the polar entry, but with the differences themselves: (1, 1) to (4, 5) shows dx 3
// and dy 4, and a new x or y moves both points.
bool deltakoordinateneingeben(double& x1, double& y1, double& x2, double& y2, const QString& einheit)
{
    std::array<double, 4> w{x2 - x1, y2 - y1, x1, y1};
    const std::array<QString, 4> texte{QStringLiteral("dx ") + einheit + u':', QStringLiteral("dy ") + einheit + u':',
                                       QStringLiteral("x ") + einheit + u':', QStringLiteral("y ") + einheit + u':'};
    if (!vierwerte(QStringLiteral("Delta Koordinaten"), texte, w, 10, 4))
        return false;
    x1 = w[2];
    y1 = w[3];
    x2 = x1 + w[0];
    y2 = y1 + w[1];
    return true;
}

namespace
{

/// Adds the heading row "Nr.", x, y at y and one row per point (number, x
/// and y edits, width 10 with 5 decimals); `xedits` receives the x edit of
/// each row (its y edit follows it).
void punktzeilen(tdiajobu& d, int& y, const QString& einheitx, const QString& einheity,
                 const std::vector<std::pair<double, double>>& punkte, int erstenummer, std::vector<int>& xedits)
{
    d.add(0, y, QStringLiteral("Nr."), 1);
    d.add(50, y, QStringLiteral("x ") + einheitx, 1, 1);
    d.add(200, y, QStringLiteral("y ") + einheity, 1, 1);
    xedits.clear();
    for (size_t i = 0; i < punkte.size(); ++i) {
        y += 28;
        d.add(0, y, QString::number(erstenummer + qint64(i)), 1, 1);
        xedits.push_back(d.add(50, y, realzutext(10, 5, punkte[i].first), 3));
        d.add(200, y, realzutext(10, 5, punkte[i].second), 3);
    }
    // Each row adds three controls (number, x edit, y edit), hence the 3. The range runs from the
    // number label of the first row to the y edit of the last, so a further control per row must
    // change these offsets too. Without rows, front() and back() would be undefined.
    if (!xedits.empty())
        d.defdeltaedit(xedits.front() - 1, xedits.back() + 1, 3);
}

} // namespace

bool bezierkoordinateneingeben(tobjekt_mincad& objekt, const QString& einheitx, const QString& einheity)
{
    if (!objekt.istbezier())
        return false;
    // A reference to the object's own curve: `xy` holds the four x values at 0 to 3 and the
    // matching y values at 4 to 7. It is written only after OK.
    tbezier_mincad& b = *objekt.bezier;
    std::vector<std::pair<double, double>> punkte;
    for (size_t k = 0; k < 4; ++k)
        punkte.emplace_back(b.xy[k], b.xy[k + 4]);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Koordinaten Bezierspline"));
    int y = 0;
    std::vector<int> xedits;
    punktzeilen(d, y, einheitx, einheity, punkte, 1, xedits);
    const int ok = okabbruch(d, y);
    if (d.doit() != ok)
        return false;
    for (size_t k = 0; k < 4; ++k) {
        d.getdoub(xedits[k], b.xy[k]);
        d.getdoub(xedits[k] + 1, b.xy[k + 4]);
    }
    return true;
}

// Edits the points in pages of at most 12. All pages work on a copy, so typed values survive
// paging, and a cancel on a later page also drops the changes of earlier ones.
bool polygonkoordinateneingeben(tobjekt_mincad& objekt, const QString& einheitx, const QString& einheity)
{
    if (!objekt.istpolygon())
        return false;
    tschraff& pyg = objekt.polyg->pyg;
    const qint32 n = pyg.getanz();
    std::vector<std::pair<double, double>> kopie;
    // The polygon counts its points from 1, the copy from 0: point i lies at kopie[i - 1].
    for (qint32 i = 1; i <= n; ++i)
        kopie.emplace_back(pyg.getxwert(i), pyg.getywert(i));
    constexpr qint32 seite = 12;
    qint32 q = 1;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        q = std::clamp(q, 1, std::max(n, 1));
        const qint32 r = std::min(std::max(q + seite - 1, seite), n);
        // The last page is filled up backwards. With 30 points the starts q = 1, 13 and 25 show 1
        // to 12, 13 to 24 and 19 to 30; a further "vor" gives 37, clamped to 30, and shows 19 to
        // 30 again. An empty polygon gives r = 0 and l = 1, thus no rows.
        const qint32 l = std::max(r - seite + 1, 1);
        d.init(nullptr, QStringLiteral("Koordinaten Polygon"));
        int y = 0, vor = 0, zurueck = 0;
        if (n > seite) {
            vor = d.add(0, y, QStringLiteral("&vor     "), 9);
            zurueck = d.add(150, y, QStringLiteral("&zurück  "), 9);
            y += 28;
            d.add(0, y, QString::number(n) + uebersetzedialogtext(QStringLiteral(" Wertepaare")), 1, 1);
            y += 28;
        }
        const std::vector<std::pair<double, double>> zeilen(kopie.begin() + (l - 1), kopie.begin() + r);
        std::vector<int> xedits;
        punktzeilen(d, y, einheitx, einheity, zeilen, l, xedits);
        const int ok = okabbruch(d, y);
        const int knopf = d.doit();
        if (knopf != ok && knopf != vor && knopf != zurueck)
            return false;
        // Stores the page before the button is acted on, because the next pass rebuilds the dialog
        // from the copy. On the page from 19 on, the first row goes to kopie[18].
        for (size_t i = 0; i < xedits.size(); ++i) {
            auto& p = kopie[size_t(l - 1) + i];
            d.getdoub(xedits[i], p.first);
            d.getdoub(xedits[i] + 1, p.second);
        }
        if (knopf == vor) {
            q += seite;
        } else if (knopf == zurueck) {
            q -= seite;
        } else {
            // Only OK reaches the polygon itself, and it writes back every point, not just those
            // of the page shown.
            for (qint32 i = 1; i <= n; ++i) {
                pyg.setzexwert(i, kopie[size_t(i - 1)].first);
                pyg.setzeywert(i, kopie[size_t(i - 1)].second);
            }
            return true;
        }
    }
}
