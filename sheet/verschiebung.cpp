/*
 * Runs the move tool as an input mode: info switches it on, linksunten fixes the start point and
 * the object, mausbewegt keeps the offset for the preview, and linksoben applies the move. Nothing
 * on the sheet changes before the release; until then kastenzeichnen only draws boxes at dx, dy.
 * The object kinds do the finding and moving through the functions in their Blattobjektart, and a
 * kind without the function is skipped. Legends can be measured in sheet millimetres, so the start
 * point, the offset and the found box must share one unit.
 */
#include "sheet/verschiebung.h"

#include "base/blatt.h"
#include "base/fenster.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "graphics/hilfen.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "sheet/abbildung.h"
#include "sheet/auswahl.h"
#include "sheet/blattdienste.h"

namespace
{

using A = Blattart;

/// The legends, asked first, in order.
constexpr A kLegenden[] = {A::Bodkonlegende,    A::Lrslegende,     A::Cptlegende, A::Rflegende,
                           A::Allgemeinlegende, A::Homogenlegende, A::Bodenindex, A::Textlegende};
/// Then the objects, in order.
constexpr A kObjekte[] = {A::Pegel,   A::Bohrprofile, A::Rammsondierungen, A::Drucksondierungen,
                          A::Tabellen, A::Messwerte,  A::Inclino,          A::Penetro,
                          A::Messlatte1, A::Messlatte2};

void status(const QString& text, int teil)
{
    if (blattdienste.status)
        blattdienste.status(text, teil);
}
void neuzeichnen()
{
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}
QString zahl(double v) { return realzutext(10, 3, v); }

/// Sheet millimetres to world coordinates (for drawing a legend's box).
void millimeterzuwelt(double mx, double my, double& x, double& y)
{
    // Both margins are fractions of blatthoehe, the left one too. With a left margin of 20 mm and
    // a scale of 100, mx = 70 gives (70 - 20) * 100 / 1000 = 5. The inputs are passed by value, so
    // a caller may name the same variables for input and result.
    x = (mx - relrandlinks * blatthoehe) * holemassstabx() / 1000.0;
    y = unterebildrand + (my - relrandunten * blatthoehe) * holemassstaby() / 1000.0;
}

/// The first legend under the pixel, or false.
bool legendefinden(int x, int y, Verschiebefund& v)
{
    Blattpunkt w;
    pixelzuwelt(x, y, w);
    // The first hit ends the search, so the order in kLegenden decides between overlapping
    // legends. Shift is passed as false because it plays no part in finding a legend.
    for (A a : kLegenden)
        if (const auto& f = blattart(a).findenfuerverschieben; f && f(w.x, w.y, x, y, false, v))
            return true;
    return false;
}

} // namespace

Verschiebewerkzeug& verschiebewerkzeug()
{
    static Verschiebewerkzeug w;
    return w;
}

// Without mydiajobu the tool starts at once, even if `mit` is set. A cancelled dialog returns
// before any field of the tool has changed.
bool Verschiebewerkzeug::info(bool mit, int was)
{
    if (mit && mydiajobu) {
        tdiajobu& d = *mydiajobu;
        QStringList zeilen;
        // The button row follows the number of text lines: 8 lines of 20 end at 160 and the button
        // sits at 176, 6 lines end at 120 and it sits at 136. Adjust it when a line is added.
        int yknopf = 176;
        if (was == 1) {
            d.init(nullptr, QStringLiteral("Ein Objekt verschieben"));
            zeilen = {QStringLiteral("Bei gedrückter linker Maustaste Objekt verschieben."),
                      QStringLiteral("Objekt = (Bohrprofil, Rammsondierung, Messwertdiagramm,"),
                      QStringLiteral("Messlatte, Legende)"),
                      QStringLiteral("Mit der Taste [Rück] bzw. [Alternate]+[Rück]"),
                      QStringLiteral("können Sie die letzte Verschiebung rückgängig machen."),
                      QStringLiteral("Wenn Sie überlappend die [Umschalt]-Taste drücken, können"),
                      QStringLiteral("Bohrprofile und Rammsondierungen auch vertikal ver-"),
                      QStringLiteral("schoben werden (Höhenversatz wird dann geändert).")};
        } else {
            d.init(nullptr, QStringLiteral("Alle Objekte verschieben"));
            zeilen = {QStringLiteral("Bei gedrückter linker Maustaste alle Objekte"),
                      QStringLiteral("verschieben."),
                      QStringLiteral("[Strg]-Taste ==> nur vertikal"),
                      QStringLiteral("[Umschalt]-Taste ==> nur horizontal"),
                      QStringLiteral("Mit der Taste [Rück] bzw. [Alternate]+[Rück]"),
                      QStringLiteral("können Sie die letzte Verschiebung rückgängig machen.")};
            yknopf = 136;
        }
        int y = 0;
        for (const QString& z : zeilen) {
            d.add(0, y, z, 1);
            y += 20;
        }
        const int ok = d.add(0, yknopf, QStringLiteral("&OK      "), 8);
        d.add(150, yknopf, QStringLiteral("&Abbruch "), 7);
        if (d.doit() != ok)
            return false;
    }
    // The drag state is cleared before the mode is set, so no press or offset from an earlier use
    // reaches the first mouse event.
    alleobjekte = was != 1;
    blimausunten = gefunden = false;
    dx = dy = 0;
    eingabemodussetzen(this);
    return true;
}

void Verschiebewerkzeug::reset() { eingabemodusbeenden(this); }

bool Verschiebewerkzeug::aktiv() const { return aktivereingabemodus() == this; }

void Verschiebewerkzeug::beendet()
{
    platform::setCursor(platform::Cursor::Arrow);
    // Remembered before the flag is cleared: a repaint is needed only if a drag box may still be
    // on the sheet. It comes last, when kastenzeichnen no longer finds a running drag.
    const bool zog = blimausunten;
    blimausunten = gefunden = false;
    fund = {};
    dx = dy = 0;
    if (zog)
        neuzeichnen();
}

void Verschiebewerkzeug::punkt(int x, int y, double& px, double& py) const
{
    // The unit depends on the current find, so call this only after the search has filled `fund`,
    // and keep the find unchanged until the release; otherwise the difference to x0, y0 would mix
    // millimetres and world units.
    Blattpunkt p;
    if (gefunden && fund.millimeter)
        pixelzumillimeter(x, y, p);
    else
        pixelzuwelt(x, y, p);
    px = p.x;
    py = p.y;
}

bool Verschiebewerkzeug::linksunten(int x, int y)
{
    if (!aktiv())
        return false;
    const platform::KeyState& k = platform::keyState();
    // Shift is read once at the press and holds for the whole drag; letting go of it midway does
    // not change the permitted directions.
    shifttastegedrueckt = k.shift();
    dx = dy = 0;
    gefunden = false;
    fund = {};
    if (alleobjekte) {
        // Shift wins when both keys are down.
        xy_x_y = k.shift() ? 1 : k.ctrl() ? 2 : 0;
        punkt(x, y, x0, y0);
        blimausunten = true;
        platform::setCursor(xy_x_y == 0   ? platform::Cursor::SizeAll
                            : xy_x_y == 1 ? platform::Cursor::SizeWE
                                          : platform::Cursor::SizeNS);
        return true;
    }
    Blattpunkt w;
    pixelzuwelt(x, y, w);
    // Legends go first and so win over an object lying beneath them. The loop over kObjekte then
    // stops at the first kind that reports a hit.
    gefunden = legendefinden(x, y, fund);
    for (A a : kObjekte) {
        if (gefunden)
            break;
        if (const auto& f = blattart(a).findenfuerverschieben)
            gefunden = f(w.x, w.y, x, y, shifttastegedrueckt, fund);
    }
    // A press on empty sheet switches the tool off and leaves the click unhandled.
    if (!gefunden) {
        reset();
        return false;
    }
    punkt(x, y, x0, y0);
    blimausunten = true;
    platform::setCursor(shifttastegedrueckt || fund.senkrecht ? platform::Cursor::SizeAll
                                                              : platform::Cursor::SizeWE);
    return true;
}

bool Verschiebewerkzeug::mausbewegt(int x, int y)
{
    if (!aktiv())
        return false;
    if (!blimausunten) {
        // Hovering fills a local find, so `fund` is written only by a press. In one-object mode
        // just the legends are looked up here; over other objects the arrow stays.
        Verschiebefund v;
        const bool legende = !alleobjekte && legendefinden(x, y, v);
        if (legende)
            status(v.name, 3);
        platform::setCursor(alleobjekte || legende ? platform::Cursor::SizeAll : platform::Cursor::Arrow);
        return alleobjekte || legende;
    }
    if (!alleobjekte && !gefunden)
        return false;
    double px = 0, py = 0;
    punkt(x, y, px, py);
    // Measured from the press point each time, not added up from move to move: pressed at 10 and
    // now at 12.5 gives 2.5, whatever lay between.
    dx = px - x0;
    dy = py - y0;
    QString text;
    if (alleobjekte) {
        if (xy_x_y == 1) {
            dy = 0;
            text = QStringLiteral("x = ") + zahl(px);
        } else if (xy_x_y == 2) {
            dx = 0;
            text = QStringLiteral("y = ") + zahl(py);
        } else {
            text = QStringLiteral("x/y = ") + zahl(px) + QStringLiteral("/") + zahl(py);
        }
    } else if (fund.senkrecht) {
        text = QStringLiteral("x/y = ") + zahl(px) + QStringLiteral(" / ") + zahl(py);
    } else if (shifttastegedrueckt) {
        text = QStringLiteral("x/y = ") + zahl(px) + QStringLiteral("/") + zahl(py);
    } else {
        dy = 0;
        text = QStringLiteral("x = ") + zahl(px);
    }
    status(text, 1);
    neuzeichnen();
    return true;
}

bool Verschiebewerkzeug::linksoben(int x, int y)
{
    if (!aktiv() || !blimausunten)
        return false;
    blimausunten = false;
    double px = 0, py = 0;
    punkt(x, y, px, py);
    // Computed afresh from the release pixel, without the zeroing done in mausbewegt, so the
    // direction limits are applied again below. Both values must be taken before unterebildrand
    // changes.
    const double ddx = px - x0, ddy = py - y0;
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
    // Lowering the edge raises the picture: dragging up by 2 takes an edge of 100 to 98, and a
    // point at height 105 then stands 7 instead of 5 above it. Mode 0 changes edge and x, mode 1
    // only x, mode 2 only the edge.
    if (alleobjekte) {
        // Heights move with the picture's lower edge; x with every object.
        if (xy_x_y != 1)
            unterebildrand -= ddy;
        if (xy_x_y < 2)
            for (int a = 0; a < int(A::Anzahl); ++a)
                if (const auto& f = blattart(A(a)).allexsetzen)
                    f(ddx);
    } else if (gefunden && fund.verschieben) {
        // Must run before reset, since beendet empties `fund` and the mover with it.
        fund.verschieben(ddx, fund.senkrecht || shifttastegedrueckt ? ddy : 0.0);
    }
    if (blattdienste.geaendert)
        blattdienste.geaendert();
    dx = dy = 0;
    gefunden = false;
    reset();
    neuzeichnen();
    setzebearbeitenmenue();
    return true;
}

bool Verschiebewerkzeug::tasteloslassen(int)
{
    if (alleobjekte || blimausunten)
        return false;
    // Releasing Shift or another key refreshes the hover state at once.
    if (aktiv() && hclientfenster) {
        // A key event brings no mouse position, so the cursor is queried and the hover step
        // repeated with it.
        int x = 0, y = 0;
        hclientfenster->cursorPos(x, y);
        mausbewegt(x, y);
    }
    return true;
}

void Verschiebewerkzeug::kastenzeichnen() const
{
    if (!aktiv() || !blimausunten)
        return;
    if (alleobjekte) {
        for (int a = 0; a < int(A::Anzahl); ++a)
            if (const auto& f = blattart(A(a)).boxzeichnen)
                f(dx, dy);
        return;
    }
    if (!gefunden)
        return;
    // The offset is added while box and offset are still in the same unit; only then are
    // millimetre corners converted. With x = 30, dx = 5 and width 40 the box runs from 35 to 75.
    double xa = fund.x + dx, ya = fund.y + dy, xb = xa + fund.breite, yb = ya + fund.hoehe;
    if (fund.millimeter) {
        millimeterzuwelt(xa, ya, xa, ya);
        millimeterzuwelt(xb, yb, xb, yb);
    }
    zeichnerechteck(0, xa, xb, ya, yb);
}
