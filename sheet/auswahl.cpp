/*
 * Drives selection mode as a small state machine over the mouse: a left press on the selection
 * arms a drag, movement only updates the offset dx/dy, and the release either applies that offset
 * to the objects or counts as a click that toggles them. The work on objects goes through optional
 * callbacks in the blattart rows, walked in the fixed orders of the tables below, so a kind
 * without a callback is passed over. Keys are translated into command numbers rather than acted on
 * directly. Changes to the sheet take the undo snapshot first, then report the change and repaint.
 */
#include "sheet/auswahl.h"

#include "base/clipboa.h"
#include "base/dateiliste.h"
#include "base/klemmbrett.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "sheet/abbildung.h"
#include "sheet/blattdienste.h"
#include "sheet/blattobjekte.h"

#include <initializer_list>

// Callbacks into the rest of the program. Any of them may be unset, so test one before calling it;
// the small wrappers below do this for the common ones.
Blattdienste blattdienste;

namespace
{

using A = Blattart;

/// The kinds a click offers its point to, in order.
constexpr A kKlickreihe[] = {A::Bohrprofile, A::Rammsondierungen, A::Schichtpolygone, A::Messwerte,
                             A::Inclino,     A::Penetro,          A::Tabellen,        A::Drucksondierungen,
                             A::Pegel,       A::Messlatte1,       A::Messlatte2};
/// The kinds asked whether a press lies on the selection, in order.
constexpr A kDrinreihe[] = {A::Bohrprofile, A::Rammsondierungen, A::Messlatte1,        A::Messlatte2,
                            A::Schichtpolygone, A::Messwerte,    A::Inclino,           A::Penetro,
                            A::Tabellen,        A::Drucksondierungen, A::Pegel};
/// The kinds whose objects the clipboard carries, in block order.
constexpr A kKlemmbrettreihe[] = {A::Bohrprofile,       A::Rammsondierungen, A::Messlatte1, A::Messlatte2,
                                  A::Drucksondierungen, A::Pegel,            A::Messwerte,  A::Inclino,
                                  A::Penetro,           A::Tabellen,         A::Schichtpolygone};
/// The kinds deleted, in order.
constexpr A kLoeschreihe[] = {A::Bohrprofile, A::Rammsondierungen, A::Messlatte1, A::Messlatte2,
                              A::Messwerte,   A::Inclino,          A::Penetro,    A::Tabellen,
                              A::Pegel,       A::Drucksondierungen, A::Schichtpolygone};

void undo()
{
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
}
void geaendert()
{
    if (blattdienste.geaendert)
        blattdienste.geaendert();
}
void neuzeichnen()
{
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}
void befehl(int id)
{
    if (blattdienste.befehl)
        blattdienste.befehl(id);
}

/// The kind that reads blocks with header `kopf`, or Anzahl.
A artfuerkopf(const QString& kopf)
{
    // Only kinds that have a reader are matched, so bloeckeladen can call getklemmbrett on the
    // result without testing it again. Anzahl, the end marker of the enumeration, stands for an
    // unknown header and must not be used to fetch a reader.
    for (A a : kKlemmbrettreihe)
        if (blattart(a).getklemmbrett && blattart(a).klemmbrettkoepfe.contains(kopf))
            return a;
    return A::Anzahl;
}

} // namespace

Auswahlwerkzeug& auswahl()
{
    static Auswahlwerkzeug w;
    return w;
}

// Returns false only when the dialog is shown and left by anything but OK; the mode is then left
// untouched. Without mydiajobu the explanation is skipped and the mode starts at once, as it does
// for info(false), which paste and select-all use.
bool Auswahlwerkzeug::info(bool mit)
{
    if (mit && mydiajobu) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Objekte selektieren"));
        const char* zeilen[] = {"Objekte mit linker Maustaste anklicken und damit selektieren.",
                                "Überlappendes Drücken der [Shift]-Taste erlaubt",
                                "das Selektieren mehrere Objekte. Selektierte Objekte",
                                "können anschließend verschoben, gelöscht oder in die",
                                "Zwischenablage gelegt werden.",
                                "Wenn Sie beim Verschieben die [Shift]-Taste drücken,",
                                "kann auch ein Höhenversatz der seleketierten Objekte",
                                "erzeugt werden."};
        int y = 0;
        for (const char* z : zeilen) {
            d.add(0, y, QString::fromUtf8(z), 1);
            y += 20;
        }
        const int ok = d.add(0, 176, QStringLiteral("&OK      "), 8);
        d.add(150, 176, QStringLiteral("&Abbruch "), 7);
        if (d.doit() != ok)
            return false;
    }
    // Start with no drag pending: flags left from an earlier use would let the first mouse
    // movement or release act on an old starting point.
    blimausunten = bremausunten = mausbewegt_ = false;
    dx = dy = 0;
    eingabemodussetzen(this);
    return true;
}

void Auswahlwerkzeug::reset() { eingabemodusbeenden(this); }

bool Auswahlwerkzeug::aktiv() const { return aktivereingabemodus() == this; }

// Drops a drag in progress without moving anything, since the objects change only in
// verschiebenum. The selection flags of the objects are not touched here; clearing them is the job
// of deselek.
void Auswahlwerkzeug::beendet()
{
    blimausunten = bremausunten = mausbewegt_ = false;
    dx = dy = 0;
}

// Exact complement of the range in vorbefehl: 208 and 2011 keep the mode, 209 and 2010 do not.
// Change both conditions together, or the mode and the selection would end at different commands.
bool Auswahlwerkzeug::bleibtbeibefehl(int id) const { return (id >= 201 && id <= 208) || id >= 2011; }

void Auswahlwerkzeug::vorbefehl(int id)
{
    if (id < 201 || (id >= 209 && id <= 2010)) {
        // Must be asked before deselek, after which nothing is selected any more. Without a
        // selection no repaint is requested.
        if (istwasselektiert())
            neuzeichnen();
        deselek();
    }
    setzebearbeitenmenue();
}

void Auswahlwerkzeug::deselek()
{
    for (int a = 0; a < int(A::Anzahl); ++a)
        if (const auto& f = blattart(A(a)).deselektieren)
            f();
}

void Auswahlwerkzeug::allesmarkieren()
{
    for (int a = 0; a < int(A::Anzahl); ++a)
        if (const auto& f = blattart(A(a)).allesmarkieren)
            f();
    info(false);
    neuzeichnen();
    setzebearbeitenmenue();
}

bool Auswahlwerkzeug::istwasselektiert() const
{
    for (A a : kDrinreihe)
        if (const auto& f = blattart(a).istwasselektiert; f && f())
            return true;
    return false;
}

bool Auswahlwerkzeug::istdrin(double x, double y, int px, int py) const
{
    for (A a : kDrinreihe)
        if (const auto& f = blattart(a).istdrin; f && f(x, y, px, py))
            return true;
    return false;
}

void Auswahlwerkzeug::griffezeichnen() const
{
    // Handles are drawn shifted by the running offset while the objects still hold their old
    // coordinates, so an abandoned drag needs no restoring, just dx and dy back at 0.
    for (A a : kDrinreihe)
        if (const auto& f = blattart(a).griffezeichnen)
            f(dx, dy);
}

// Mouse ---------------------------------------------------------------------------------

bool Auswahlwerkzeug::linksunten(int x, int y)
{
    // After a right press has broken off a drag, the next left press is used up here: it clears
    // the block and starts no drag.
    if (!aktiv() || !istwasselektiert() || bremausunten) {
        bremausunten = false;
        return false;
    }
    Blattpunkt p;
    pixelzuwelt(x, y, p);
    x1 = p.x;
    y1 = p.y;
    if (istdrin(x1, y1, x, y)) {
        dx = dy = 0;
        // Shift is sampled once, at the press. Pressing or releasing it during the drag does not
        // change whether heights move.
        shifttastegedruecktbeiselek = platform::keyState().shift();
        blimausunten = true;
        mausbewegt_ = false;
    }
    // The press may also be offered to the other handlers.
    return false;
}

bool Auswahlwerkzeug::mausbewegt(int x, int y)
{
    if (!aktiv() || !blimausunten || !istwasselektiert())
        return false;
    Blattpunkt p;
    pixelzuwelt(x, y, p);
    // Compared without tolerance, so the smallest difference in world coordinates counts as a
    // drag. Coming back to the exact starting point sets the offset to 0 and repaints, so the
    // handles return as well.
    if (p.x == x1 && p.y == y1) {
        if (dx != 0 || dy != 0) {
            dx = dy = 0;
            neuzeichnen();
        }
        return false;
    }
    if (blattdienste.status)
        blattdienste.status(QStringLiteral("x/y = ") + realzutext(10, 3, p.x) + QStringLiteral(" / ") +
                                realzutext(10, 3, p.y),
                            1);
    platform::setCursor(shifttastegedruecktbeiselek ? platform::Cursor::SizeAll : platform::Cursor::SizeWE);
    mausbewegt_ = true;
    // The offset is always measured from the press, not from the previous movement, so no rounding
    // adds up. Example: pressed at 10/5 and now at 12.5/6 gives dx = 2.5 and dy = 0, or dy = 1 if
    // Shift was down at the press.
    dx = p.x - x1;
    dy = shifttastegedruecktbeiselek ? p.y - y1 : 0;
    neuzeichnen();
    return true;
}

bool Auswahlwerkzeug::linksoben(int x, int y)
{
    setzebearbeitenmenue();
    if (mausbewegt_)
        platform::setCursor(platform::Cursor::Arrow);
    if (!aktiv())
        return false;
    // mausbewegt_ alone tells a click from a drag. It is set in mausbewegt, which requires a press
    // on the selection, so a press beside the selection followed by movement still ends up here as
    // a click.
    if (!mausbewegt_) {
        // A click: without Shift the selection starts afresh; every object
        // under the point toggles.
        if (!platform::keyState().shift())
            deselek();
        Blattpunkt p;
        pixelzuwelt(x, y, p);
        for (A a : kKlickreihe)
            if (const auto& f = blattart(a).selektieren)
                f(p.x, p.y);
        blimausunten = bremausunten = false;
        dx = dy = 0;
        neuzeichnen();
    } else {
        blimausunten = bremausunten = false;
        // The offset is copied and cleared before the move, because verschiebenum repaints: with
        // dx still set, the handles would be drawn shifted a second time from the already moved
        // objects.
        const double ddx = dx, ddy = dy;
        dx = dy = 0;
        verschiebenum(ddx, ddy);
    }
    mausbewegt_ = false;
    setzebearbeitenmenue();
    return true;
}

bool Auswahlwerkzeug::rechtsunten(int, int)
{
    if (aktiv() && istwasselektiert()) {
        // Must be read before the flags are cleared on the next line; it decides whether there are
        // shifted handles to take back.
        const bool zog = blimausunten && mausbewegt_;
        blimausunten = mausbewegt_ = false;
        bremausunten = true;
        if (zog) {
            dx = dy = 0;
            platform::setCursor(platform::Cursor::Arrow);
            neuzeichnen();
        }
    }
    return false;
}

void Auswahlwerkzeug::verschiebenum(double ddx, double ddy)
{
    // The snapshot has to precede the first adddxdy, otherwise undo would restore a partly moved
    // sheet.
    undo();
    for (A a : kDrinreihe)
        if (const auto& f = blattart(a).adddxdy)
            f(ddx, ddy);
    geaendert();
    neuzeichnen();
}

// Keys ----------------------------------------------------------------------------------

bool Auswahlwerkzeug::tastedrueck(int vk)
{
    using namespace platform;
    const KeyState& k = keyState();
    // Modifier keys arrive as key presses of their own. Without this exit, pressing Alt alone
    // could reach the Alt branch below and send command 201.
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LSHIFT || vk == VK_RSHIFT)
        return false;
    // Ctrl is tested before Shift and Alt, so Ctrl+Shift+C copies just like Ctrl+C. Insert depends
    // on this split: with Ctrl it copies, with Shift it pastes.
    if (k.ctrl()) {
        switch (vk) {
        case 'X':
            befehl(203);
            return true;
        case 'C':
        case VK_INSERT:
            befehl(204);
            return true;
        case 'V':
            befehl(205);
            return true;
        case 'A':
            befehl(208);
            return true;
        case VK_BACK:
            befehl(202);
            return true;
        default:
            return false;
        }
    }
    if (k.shift()) {
        if (vk == VK_INSERT) {
            befehl(205);
            return true;
        }
        if (vk == VK_DELETE) {
            befehl(203);
            return true;
        }
        return false;
    }
    if (k.alt()) {
        befehl(201);
        return true;
    }
    if (vk == VK_DELETE && istwasselektiert()) {
        befehl(206);
        return true;
    }
    // Plain Backspace is consumed only if an undo step is available; otherwise it is left to other
    // handlers.
    if (vk == VK_BACK && blattdienste.undogeht && blattdienste.undogeht()) {
        if (blattdienste.sofortrueckgaengig)
            blattdienste.sofortrueckgaengig();
        bremausunten = false;
        return true;
    }
    return false;
}

// Typed move ----------------------------------------------------------------------------

bool Auswahlwerkzeug::verschieben()
{
    setzebearbeitenmenue();
    if (!aktiv() || !mydiajobu)
        return false;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Selektierte Objekte verschieben"));
    const QString einheit = holeeinheitkurz();
    d.add(0, 0, QStringLiteral("Verschiebung in x [") + einheit + QStringLiteral("]"), 1);
    const int ex = d.add(200, 0, realzutext(6, 2, 0), 3);
    d.add(0, 28, QStringLiteral("Verschiebung in y [") + einheit + QStringLiteral("]"), 1);
    const int ey = d.add(200, 28, realzutext(6, 2, 0), 3);
    const int ok = d.add(0, 64, QStringLiteral("&OK       "), 8);
    d.add(150, 64, QStringLiteral("&Abbruch   "), 7);
    if (d.doit() != ok)
        return false;
    double vx = 0, vy = 0;
    d.getdoub(ex, vx);
    d.getdoub(ey, vy);
    verschiebenum(vx, vy);
    setzebearbeitenmenue();
    return true;
}

// Clipboard -----------------------------------------------------------------------------

void Auswahlwerkzeug::bloeckeschreiben(tklemmbrett& ck) const
{
    ck.init();
    for (A a : kKlemmbrettreihe)
        if (const auto& f = blattart(a).putklemmbrett)
            f(ck);
}

void Auswahlwerkzeug::klemmbrettspeichern(bool ausschneiden)
{
    // Nothing selected: the clipboard keeps what the user put there.
    if (!istwasselektiert())
        return;
    tklemmbrett ck;
    bloeckeschreiben(ck);
    // A cut whose copy did not reach the clipboard keeps the objects: they
    // would otherwise be on neither the sheet nor the clipboard.
    const bool kopiert = ck.schreiben(false);
    if (ausschneiden && kopiert)
        klemmbrettloeschen();
    setzebearbeitenmenue();
}

void Auswahlwerkzeug::klemmbrettloeschen()
{
    // Leaving before the snapshot avoids an undo step that changes nothing.
    if (!istwasselektiert())
        return;
    undo();
    for (A a : kLoeschreihe)
        if (const auto& f = blattart(a).loeschen)
            f();
    deselek();
    geaendert();
    neuzeichnen();
    setzebearbeitenmenue();
}

bool Auswahlwerkzeug::checkklemmbrett() const
{
    // Only the first line counts, and the menu refresh shows no message: a
    // block too large to paste is reported when it is pasted.
    if (!klemmbretthatblock())
        return false;
    const std::optional<QString> kopf = tklemmbrett::kopfzeile();
    return kopf && artfuerkopf(*kopf) != A::Anzahl;
}

void Auswahlwerkzeug::klemmbrettladen()
{
    tklemmbrett ck;
    if (!ck.lesen())
        return;
    bloeckeladen(ck);
}

void Auswahlwerkzeug::bloeckeladen(tklemmbrett& ck)
{
    ck.setcountaufnull();
    // The old selection is cleared first so that it does not mix with the pasted objects, which
    // can then be moved on their own.
    deselek();
    bool bekannt = true;
    while (!ck.istleer()) {
        QString kopf;
        ck.getstr(kopf);
        const A a = artfuerkopf(kopf);
        // An unknown header ends the paste, because the length of its block is not known and the
        // next header cannot be found. Blocks read before it stay on the sheet; selection mode is
        // just not switched on.
        if (a == A::Anzahl) {
            bekannt = false;
            break;
        }
        const bool gelesen = blattart(a).getklemmbrett(kopf, ck);
        // Reported before the result is looked at, so that a block that broke off while being read
        // also marks the document as changed.
        geaendert();
        if (!gelesen)
            break;
    }
    if (bekannt) {
        info(false);
        geaendert();
    }
    neuzeichnen();
    setzebearbeitenmenue();
}

void setzebearbeitenmenue()
{
    if (blattdienste.bearbeitenmenue)
        blattdienste.bearbeitenmenue();
}
