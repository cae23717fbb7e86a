// Selecting objects with the mouse and dragging the selection: the click
// that picks and unpicks, the nine handles of the selection frame, moving,
// scaling and rotating the selection, and dragging the vertices of one
// object. The mouse handlers call the pixel operations; the work is done at
// the point in drawing units.
//
// Feedback during a drag (outlines, the handles, the window band, the
// rotation's guide line) is drawn straight onto the sheet window in the
// not-xor mode, so that drawing it a second time erases it; the release
// repaints.
#include "cad/editor.h"

#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/statusbar.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "platform/application.h"
#include "platform/painter.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

/// Size of a handle and twice the pick tolerance, in window pixels.
constexpr int kGriffpixel = 8;
/// Number of the rotation handle; 1..8 scale.
constexpr qint32 kDrehgriff = 9;
/// Selected texts whose outline follows a drag (all of them move).
constexpr int kMaxTextvorschauen = 99;
/// The feedback pen's width while the selection is dragged (mm).
constexpr float kZiehstiftbreite = 0.2f;
/// Window pixels beyond which the handles are not drawn.
constexpr qint32 kFernpixel = 1000000000;

/// Device units per pixel of the current view over the standard view.
double ansichtsfaktor()
{
    return vergroesserungstandard != 0 ? vergroesserung / vergroesserungstandard : 1.0;
}

/// Strictly between a and b, in either order.
bool zwischen(double v, double a, double b) { return v > std::min(a, b) && v < std::max(a, b); }

void statuszeigen(const QString& text)
{
    if (statusbar)
        statusbar->setzetext(text, 1, 1);
}

void cursorsetzen(platform::Cursor c)
{
    if (platform::currentCursor() != c)
        platform::setCursor(c);
}

/// The cursor of handle n; with Shift the corners show the direction they scale in.
platform::Cursor griffcursor(qint32 n, bool shift)
{
    switch (n) {
    case 1:
    case 3:
        return shift ? platform::Cursor::SizeNESW : platform::Cursor::SizeAll;
    case 2:
    case 4:
        return shift ? platform::Cursor::SizeNWSE : platform::Cursor::SizeAll;
    case 5:
    case 7:
        return platform::Cursor::SizeNS;
    case 6:
    case 8:
        return platform::Cursor::SizeWE;
    default:
        return platform::Cursor::SizeAll;
    }
}

bool eckgriff(qint32 n) { return n >= 1 && n <= 4; }
/// The handle moves the frame's left (xsel1) or right edge.
bool linkerrand(qint32 n) { return n == 1 || n == 2 || n == 6; }
bool rechterrand(qint32 n) { return n == 3 || n == 4 || n == 8; }
/// The handle moves the frame's lower (ysel1) or upper edge.
bool untererrand(qint32 n) { return n == 1 || n == 4 || n == 5; }
bool obererrand(qint32 n) { return n == 2 || n == 3 || n == 7; }

/// Direct drawing on the sheet window for the time of one drag step, in the
/// not-xor mode with the feedback pen. Does nothing while a paint owns the
/// drawing context or no window exists (tests without a window).
class Direktzeichnen
{
  public:
    explicit Direktzeichnen(tmincad& e)
    {
        if (!hclientfenster || ausgabedc)
            return;
        painter_ = std::make_unique<platform::Painter>(hclientfenster->canvas());
        ausgabedc = painter_.get();
        grinit(QString(), int(OutputDevice::Screen), true, e.pel_pel, e.verhaelt);
        e.initghost(false);
        rstifttype_ext stift = e.stifte[size_t(std::clamp(e.aktstift, 1, kMincadStifte))];
        stift.penwidth = kZiehstiftbreite;
        stifttabelle[101] = stift;
        setzestift(101);
        setzezeichenmodus(1);
        setzezeichenmodus(3);
    }
    ~Direktzeichnen()
    {
        if (!painter_)
            return;
        setstrichelung(0, 5.0);
        setzezeichenmodus(1);
        grende();
        loeschegdiobjekte();
        painter_.reset();
        hclientfenster->showCanvas();
    }
    Direktzeichnen(const Direktzeichnen&) = delete;
    Direktzeichnen& operator=(const Direktzeichnen&) = delete;
    bool aktiv() const { return painter_ != nullptr; }

  private:
    std::unique_ptr<platform::Painter> painter_;
};

/// A closed square outline from (x1, y1) to (x2, y2) in window pixels.
void kasten(int x1, int y1, int x2, int y2)
{
    gdilinie(x1, y1, x2, y1);
    gdilinie(x2, y1, x2, y2);
    gdilinie(x2, y2, x1, y2);
    gdilinie(x1, y2, x1, y1);
}

/// Window pixel of a point in drawing units through the kernel's map.
bool fensterpixel(double x, double y, qint32& px, qint32& py)
{
    const double gx = geraetx(x), gy = geraety(y);
    if (!std::isfinite(gx) || !std::isfinite(gy) || std::abs(gx) > 2147483647.0 || std::abs(gy) > 2147483647.0)
        return false;
    // Far off the window nothing is drawn, and the handles' offsets cannot overflow.
    return bildschirmpixel(gx, gy, px, py) && std::abs(px) < kFernpixel && std::abs(py) < kFernpixel;
}

} // namespace

// The operations the mouse handlers call -------------------------------------------------

bool tmincad::auswahlklick(int x, int y) { return auswahlklickbei(pixelzurealx(x), pixelzurealy(y), x, y); }

void tmincad::auswahlschweben(int x, int y) { auswahlschwebenbei(pixelzurealx(x), pixelzurealy(y)); }

void tmincad::ziehenbeginnen(int x, int y) { ziehenbeginnenbei(pixelzurealx(x), pixelzurealy(y)); }

void tmincad::ziehenbewegen(int x, int y)
{
    ziehenbewegenbei(pixelzurealx(x), pixelzurealy(y), x, y);
    // Drawing on the window gives back the arrow; a drag of the selection
    // keeps the cursor chosen at its press.
    if (artcad == MCtartcad::MCbewegen_ && es_ist_was_selektiert)
        cursorsetzen(ziehcursor());
}

bool tmincad::ziehenbeenden(int x, int y) { return ziehenbeendenbei(pixelzurealx(x), pixelzurealy(y)); }

// Selection state ---------------------------------------------------------------------

void tmincad::auswahlaufheben()
{
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        CObjektliste.get(i)->janein = 0;
    KNobjektnr = 0;
    AktBeziernr = -1;
    es_ist_was_selektiert = false;
}

void tmincad::auswahlpruefen()
{
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = *CObjektliste.get(i);
        if (o.janein == 1 && !o.geloescht) {
            getpaint_sel_umriss();
            return;
        }
    }
    auswahlaufheben();
}

qint32 tmincad::griffbei(double x, double y) const
{
    if (!es_ist_was_selektiert)
        return 0;
    const double v = std::abs(ansichtsfaktor() * kGriffpixel);
    const double w = v * fakx, h = v * faky;
    const double xm = (xsel1 + xsel2) / 2, ym = (ysel1 + ysel2) / 2;
    struct Griff {
        double xref, xa, xb, yref, ya, yb;
    };
    const Griff griffe[] = {
        {xsel1, x, x + w, ysel1, y, y + h},                         // 1 lower left
        {xsel1, x, x + w, ysel2, y - h, y},                         // 2 upper left
        {xsel2, x - w, x, ysel2, y - h, y},                         // 3 upper right
        {xsel2, x - w, x, ysel1, y, y + h},                         // 4 lower right
        {xm, x - w / 2, x + w / 2, ysel1, y, y + h},                // 5 lower middle
        {xsel1, x, x + w, ym, y - h / 2, y + h / 2},                // 6 left middle
        {xm, x - w / 2, x + w / 2, ysel2, y - h, y},                // 7 upper middle
        {xsel2, x - w, x, ym, y - h / 2, y + h / 2},                // 8 right middle
        {xm, x - w / 2, x + w / 2, ysel1, y + 2 * h, y + 3 * h},    // 9 rotation
    };
    for (qint32 n = 1; n <= kDrehgriff; ++n) {
        const Griff& g = griffe[n - 1];
        if (zwischen(g.xref, g.xa, g.xb) && zwischen(g.yref, g.ya, g.yb))
            return n;
    }
    return 0;
}

// The selection click --------------------------------------------------------------------

namespace
{

/// Selects an unselected object or unselects a selected one (list index i).
void umschalten(tmincad& e, qint32 i)
{
    tobjekt_mincad& o = *e.CObjektliste.get(i);
    if (o.janein == 0) {
        o.janein = 1;
        e.KNobjektnr = i + 1;
        e.es_ist_was_selektiert = true;
    } else {
        o.janein = 0;
        e.KNobjektnr = 0;
        e.MoveSelKn = e.MoveSelKn_Move = -1;
        e.es_ist_was_selektiert = false;
        for (qint32 k = 0; k < e.CObjektliste.count(); ++k)
            if (e.CObjektliste.get(k)->janein == 1)
                e.es_ist_was_selektiert = true;
    }
    e.getpaint_sel_umriss();
}

/// Objects the vertex, trim and break tools take: no texts, tables or diagrams.
bool hatknoten(const tobjekt_mincad& o) { return !(o.isttext() || o.isttabelle() || o.istdiagramm()); }

} // namespace

bool tmincad::auswahlklickbei(double x, double y, int px, int py)
{
    const bool knotenwerkzeug =
        artcad == MCtartcad::MCknotmove_ || artcad == MCtartcad::MCTrimmen_ || artcad == MCtartcad::MCKnacken_;
    const qint32 ebenen = mincad_ebenen_darstellen_bits;
    const double v = std::abs(ansichtsfaktor() * kGriffpixel);
    const double fangx = v * fakx / 2, fangy = v * faky / 2;

    if (!knotenwerkzeug) {
        if (!es_ist_was_selektiert && artcad != MCtartcad::MCbewegen_)
            return false;
        if (!es_ist_was_selektiert || (mincadshiftgedrueckt() && MoveSelKn_Move < 1)) {
            for (qint32 i = CObjektliste.count() - 1; i >= 0; --i)
                if (CObjektliste.get(i)->finden(x, y, mx_mx, my_my, xmb - xma, ymb - yma, ebenen)) {
                    umschalten(*this, i);
                    neuzeichnen();
                    return true;
                }
        } else {
            MoveSelKn = 0;
            Seldxundo = xsel2 - xsel1;
            Seldyundo = ysel2 - ysel1;
            MoveSelZoomFaktorX = MoveSelZoomFaktorY = 1.0;
            const qint32 g = griffbei(x, y);
            if (g > 0) {
                MoveSelKn = g;
                shifttastewargedrueckt = mincadshiftgedrueckt();
                // The edges opposite the handle stay where they are.
                MoveSelKnX = linkerrand(g) ? xsel2 : rechterrand(g) ? xsel1 : (xsel1 + xsel2) / 2;
                MoveSelKnY = untererrand(g) ? ysel2 : obererrand(g) ? ysel1 : (ysel1 + ysel2) / 2;
                drehungumgewandelt = false;
                if (g == kDrehgriff) {
                    MoveSelZoomFaktorX = M_PI / 2;
                    MoveSelZoomFaktorY = -M_PI / 2;
                    // Only the rectangles that turn become polygons.
                    drehungumgewandelt = auswahlrechteckezupoly();
                }
                return false;
            }
        }
        if (es_ist_was_selektiert && !(x >= std::min(xsel1, xsel2) && x <= std::max(xsel1, xsel2) &&
                                       y >= std::min(ysel1, ysel2) && y <= std::max(ysel1, ysel2))) {
            auswahlaufheben();
            neuzeichnen();
            return true;
        }
        return false;
    }

    // Vertex, trim and break tools: the topmost object under the point.
    qint32 gefunden = -1;
    for (qint32 i = CObjektliste.count() - 1; i >= 0; --i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!hatknoten(o))
            continue;
        if (artcad == MCtartcad::MCTrimmen_ && KNobjektnr > 0 && (i == KNobjektnr - 1 || !o.istrichtigelinie()))
            continue;
        if (o.finden(x, y, mx_mx, my_my, xmb - xma, ymb - yma, ebenen)) {
            gefunden = i;
            break;
        }
    }
    bool knotentreffer = false;
    if (gefunden >= 0)
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            qint32 inr = 0;
            if (CObjektliste.get(i)->punktfinden(inr, x, y, fangx, fangy, ebenen)) {
                gefunden = i;
                knotentreffer = true;
                break;
            }
        }
    if (gefunden >= 0) {
        tobjekt_mincad& o = *CObjektliste.get(gefunden);
        if (o.janein == 0 && KNobjektnr < 1) {
            const bool erlaubt = artcad == MCtartcad::MCknotmove_   ? hatknoten(o)
                                 : artcad == MCtartcad::MCTrimmen_ ? o.istlinie() || o.istpolygon()
                                                                    : o.istrichtigelinie();
            if (!erlaubt)
                return false;
            o.janein = 1;
            KNobjektnr = gefunden + 1;
            es_ist_was_selektiert = true;
            getpaint_sel_umriss();
            neuzeichnen();
            return true;
        }
        if (o.janein == 1 && !knotentreffer) {
            umschalten(*this, gefunden);
            neuzeichnen();
            return true;
        }
    }
    if (es_ist_was_selektiert && !knotentreffer) {
        if (artcad == MCtartcad::MCknotmove_) {
            qint32 inr = 0;
            knotentreffer = KNobjektnr >= 1 && KNobjektnr <= CObjektliste.count() &&
                            CObjektliste.get(KNobjektnr - 1)->punktfinden(inr, x, y, fangx, fangy, ebenen);
        } else {
            bool behalten = false;
            trimmenknackenklick(px, py, gefunden + 1, behalten);
            if (!behalten)
                auswahlaufheben();
            neuzeichnen();
            return true;
        }
        if (!knotentreffer) {
            auswahlaufheben();
            neuzeichnen();
            return true;
        }
    }
    return false;
}

// Hover ---------------------------------------------------------------------------------

void tmincad::auswahlschwebenbei(double x, double y)
{
    MoveSelKn_Move = 0;
    if (!es_ist_was_selektiert)
        return;
    MoveSelKn_Move = griffbei(x, y);
    if (MoveSelKn_Move > 0) {
        cursorsetzen(griffcursor(MoveSelKn_Move, mincadshiftgedrueckt()));
    } else if (x >= std::min(xsel1, xsel2) && x <= std::max(xsel1, xsel2) && y >= std::min(ysel1, ysel2) &&
               y <= std::max(ysel1, ysel2)) {
        cursorsetzen(nurhorizontalbewegen()  ? platform::Cursor::SizeWE
                     : nurvertikalbewegen() ? platform::Cursor::SizeNS
                                            : platform::Cursor::SizeAll);
    } else {
        cursorsetzen(platform::Cursor::Arrow);
    }
}

// Drags ---------------------------------------------------------------------------------

namespace
{

/// The outlines of the selected objects (texts up to the limit), drawn
/// twice they vanish.
void vorschau(tmincad& e)
{
    int texte = 0;
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.janein != 1 || o.geloescht)
            continue;
        if (o.isttext() && ++texte > kMaxTextvorschauen)
            continue;
        o.zeichneohnealles(e.mx_mx, e.my_my, 1);
    }
    setzestift(101);
}

/// Every selected object that is not deleted.
template <typename F> void fuerauswahl(tmincad& e, F&& f)
{
    for (qint32 i = 0; i < e.CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *e.CObjektliste.get(i);
        if (o.janein == 1 && !o.geloescht)
            f(o, i);
    }
}

/// The dashed line from the rotation's centre to (x, y).
void hilfslinie(const tmincad& e, double x, double y)
{
    setstrichelung(1, 2.0);
    positn(e.MoveSelKnX, e.MoveSelKnY);
    join(x, y);
    setstrichelung(0, 5.0);
}

/// The window band of the select tool without a selection, in pixels; it
/// may reach beyond the sheet.
void fensterband(int x1, int y1, int x2, int y2)
{
    if (ausgabedc)
        ausgabedc->clearClip();
    quint8 r, g, b;
    float breite;
    holestift(r, g, b, breite);
    setzestiftdirekt(0, 0, 0, 0);
    kasten(x1, y1, x2, y2);
    setzestiftdirekt(r, g, b, breite);
}

} // namespace

void tmincad::ziehenbeginnenbei(double x, double y)
{
    vorschaugezeigt = false;
    hilfsliniegezeigt = false;
    fensterbandgezeigt = false;
    bewegschritt = false;
    if (artcad == MCtartcad::MCknotmove_) {
        if (!es_ist_was_selektiert)
            return;
        KNobjektnr = 0;
        MoveSelKn = MoveSelKn_Move = -1;
        KNknotnr = -1;
        const double v = std::abs(ansichtsfaktor() * kGriffpixel);
        for (qint32 i = 0; i < CObjektliste.count(); ++i) {
            tobjekt_mincad& o = *CObjektliste.get(i);
            qint32 inr = 0;
            if (o.janein != 1 || !o.punktfinden(inr, x, y, v * fakx / 2, v * faky / 2, mincad_ebenen_darstellen_bits))
                continue;
            KNobjektnr = i + 1;
            KNknotnr = inr;
            neigungderlinie = o.getneigunglinie();
            double kx = 0, ky = 0;
            o.getxyknot(inr, kx, ky);
            CUndoliste.addknotmove(inr, i, kx, ky, CObjektliste, CRedoliste);
            aendereitems();
            break;
        }
        cursorsetzen(nurhorizontalbewegen()  ? platform::Cursor::SizeWE
                     : nurvertikalbewegen() ? platform::Cursor::SizeNS
                                            : platform::Cursor::SizeAll);
        return;
    }
    if (artcad != MCtartcad::MCbewegen_)
        return;
    if (!es_ist_was_selektiert) {
        // The window band begins; its release selects what lies inside.
        auswahlaufheben();
        return;
    }
    if (mitraster == 5) {
        x = rasterrunden(x, xraster);
        y = rasterrunden(y, yraster);
    }
    if (MoveSelKn < 1 && mincadversion >= 2) {
        horizontalverschieben = nurhorizontalbewegen();
        vertikalverschieben = !horizontalverschieben && nurvertikalbewegen();
    }
    xbeweg = xbewegpos1 = x;
    ybeweg = ybewegpos1 = y;
    if (MoveSelKn >= 1) {
        cursorsetzen(ziehcursor());
        return;
    }
    fuerauswahl(*this, [this](tobjekt_mincad&, qint32 i) {
        CUndoliste.addbewegt(bewegschritt, i, CObjektliste, CRedoliste);
        bewegschritt = true;
    });
    if (bewegschritt)
        aendereitems();
    cursorsetzen(ziehcursor());
}

platform::Cursor tmincad::ziehcursor() const
{
    if (MoveSelKn >= 1)
        return griffcursor(MoveSelKn, shifttastewargedrueckt);
    return horizontalverschieben ? platform::Cursor::SizeWE
           : vertikalverschieben ? platform::Cursor::SizeNS
                                 : platform::Cursor::SizeAll;
}

void tmincad::ziehenbewegenbei(double x, double y, int px, int py)
{
    if (artcad == MCtartcad::MCknotmove_) {
        if (KNobjektnr < 1 || KNobjektnr > CObjektliste.count() || KNknotnr < 0)
            return;
        tobjekt_mincad& o = *CObjektliste.get(KNobjektnr - 1);
        // A line end of another object within the capture box wins over the grid.
        bool gefangen = false;
        if (einfangen) {
            double xn = 0, yn = 0, abstand = 1e20;
            const double f = std::abs(ansichtsfaktor() * xyfang);
            if (linienendenfinden(xn, yn, abstand, x, y) && std::abs(xn - x) < std::abs(f * fakx) &&
                std::abs(yn - y) < std::abs(f * faky)) {
                x = xn;
                y = yn;
                gefangen = true;
            }
        }
        if (!gefangen && mitraster == 5) {
            x = rasterrunden(x, xraster);
            y = rasterrunden(y, yraster);
        }
        Direktzeichnen z(*this);
        if (vorschaugezeigt && z.aktiv())
            o.paintknotmove(KNknotnr);
        o.setze_x_y_1pkt(KNknotnr, x, y, neigungderlinie);
        if (z.aktiv())
            o.paintknotmove(KNknotnr);
        vorschaugezeigt = true;
        objektesave = false;
        return;
    }
    if (artcad != MCtartcad::MCbewegen_)
        return;
    Direktzeichnen z(*this);
    if (!es_ist_was_selektiert) {
        if (fensterbandgezeigt && z.aktiv())
            fensterband(xmaus1, ymaus1, fensterbandx, fensterbandy);
        if (z.aktiv())
            fensterband(xmaus1, ymaus1, px, py);
        fensterbandx = px;
        fensterbandy = py;
        fensterbandgezeigt = true;
        return;
    }
    if (MoveSelKn == kDrehgriff) {
        if (hilfsliniegezeigt && z.aktiv())
            hilfslinie(*this, xbeweg, ybeweg);
        const double dx = x - MoveSelKnX, dy = y - MoveSelKnY;
        const double alpha = dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx);
        statuszeigen(uebersetzedialogtext(QStringLiteral("Drehwinkel")) + QStringLiteral(" = ") + QString::number(alpha * 180 / M_PI + 90, 'f', 2) +
                     QStringLiteral(" °"));
        const double schritt = alpha - MoveSelZoomFaktorY;
        MoveSelZoomFaktorX = MoveSelZoomFaktorY;
        MoveSelZoomFaktorY = alpha;
        if (vorschaugezeigt && z.aktiv())
            vorschau(*this);
        const double c = std::cos(schritt), s = std::sin(schritt);
        fuerauswahl(*this, [&](tobjekt_mincad& o, qint32) {
            o.drehen(c, s, MoveSelKnX, MoveSelKnY, schritt * 180 / M_PI);
        });
        if (z.aktiv()) {
            vorschau(*this);
            hilfslinie(*this, x, y);
        }
        xbeweg = x;
        ybeweg = y;
        vorschaugezeigt = hilfsliniegezeigt = true;
        objektesave = false;
        return;
    }
    // Moves and scalings take the frame's handles along.
    if (vorschaugezeigt && z.aktiv())
        vorschau(*this);
    if (z.aktiv())
        auswahlrahmenzeichnen(3);
    if (MoveSelKn >= 1) {
        if (xsel2 == xsel1)
            xsel2 = xsel1 - 1;
        if (ysel2 == ysel1)
            ysel2 = ysel1 - 1;
        const qint32 g = MoveSelKn;
        // A step that would flatten the selection to the fixed edge is left
        // out: the objects could not be brought back from it.
        bool xweiter = (linkerrand(g) || rechterrand(g)) && x != MoveSelKnX;
        bool yweiter = (untererrand(g) || obererrand(g)) && y != MoveSelKnY;
        double fx = 1.0, fy = 1.0;
        if (xweiter) {
            fx = (linkerrand(g) ? MoveSelKnX - x : x - MoveSelKnX) / (xsel2 - xsel1);
            (linkerrand(g) ? xsel1 : xsel2) = x;
        }
        if (shifttastewargedrueckt && eckgriff(g)) {
            // Both directions by the x factor; the frame follows the objects.
            yweiter = xweiter;
            fy = fx;
            double& rand = untererrand(g) ? ysel1 : ysel2;
            rand = MoveSelKnY + fx * (rand - MoveSelKnY);
        } else if (yweiter) {
            fy = (untererrand(g) ? MoveSelKnY - y : y - MoveSelKnY) / (ysel2 - ysel1);
            (untererrand(g) ? ysel1 : ysel2) = y;
        }
        MoveSelZoomFaktorX = fx;
        MoveSelZoomFaktorY = fy;
        auto prozent = [](double neu, double alt) {
            return QString::number(alt != 0 ? 100 * neu / alt : 100.0, 'f', 2);
        };
        statuszeigen(QStringLiteral("dx = ") + prozent(xsel2 - xsel1, Seldxundo) + QStringLiteral(" %  /  dy = ") +
                     prozent(ysel2 - ysel1, Seldyundo) + QStringLiteral(" %"));
        fuerauswahl(*this, [&](tobjekt_mincad& o, qint32) {
            if (xweiter)
                o.myzoomx(MoveSelKnX, fx, 0);
            if (yweiter)
                o.myzoomy(MoveSelKnY, fy, 0);
        });
        if (xweiter || yweiter)
            objektesave = false;
    } else {
        if (mitraster == 5) {
            x = rasterrunden(x, xraster);
            y = rasterrunden(y, yraster);
        }
        const double dx = vertikalverschieben ? 0.0 : x - xbeweg;
        const double dy = horizontalverschieben ? 0.0 : y - ybeweg;
        xsel1 += dx;
        xsel2 += dx;
        ysel1 += dy;
        ysel2 += dy;
        fuerauswahl(*this, [&](tobjekt_mincad& o, qint32) { o.add_dx_dy(dx, dy); });
        xbeweg = x;
        ybeweg = y;
        if (dx != 0 || dy != 0)
            objektesave = false;
    }
    if (z.aktiv()) {
        vorschau(*this);
        auswahlrahmenzeichnen(3);
    }
    vorschaugezeigt = true;
}

bool tmincad::ziehenbeendenbei(double x, double y)
{
    lbuttonunten = false;
    if (artcad == MCtartcad::MCknotmove_) {
        const bool gezogen = KNobjektnr >= 1 && KNknotnr >= 0 && vorschaugezeigt;
        if (gezogen) {
            objektesave = false;
            neuzeichnen();
        }
        vorschaugezeigt = false;
        return KNobjektnr >= 1;
    }
    if (artcad != MCtartcad::MCbewegen_)
        return false;
    if (!es_ist_was_selektiert) {
        if (fensterbandgezeigt) {
            Direktzeichnen z(*this);
            if (z.aktiv())
                fensterband(xmaus1, ymaus1, fensterbandx, fensterbandy);
        }
        fensterbandgezeigt = false;
        return false;
    }
    const bool gezogen = vorschaugezeigt;
    if (MoveSelKn >= 1) {
        if (gezogen) {
            bool erster = true;
            if (MoveSelKn == kDrehgriff) {
                // The last step to the release point, so that the step
                // recorded is the rotation the objects received.
                if (x != xbeweg || y != ybeweg)
                    ziehenbewegenbei(x, y, xmaus2, ymaus2);
                const double winkel = MoveSelZoomFaktorY + M_PI / 2;
                fuerauswahl(*this, [&](tobjekt_mincad&, qint32 i) {
                    CUndoliste.addgedreht(!erster, i, MoveSelKnX, MoveSelKnY, winkel, CObjektliste, CRedoliste);
                    erster = false;
                });
                if (!erster && drehungumgewandelt)
                    CUndoliste.mitvorigemverbinden();
            } else {
                const double fx = Seldxundo != 0 ? (xsel2 - xsel1) / Seldxundo : 1.0;
                const double fy = shifttastewargedrueckt && eckgriff(MoveSelKn)
                                      ? fx
                                      : (Seldyundo != 0 ? (ysel2 - ysel1) / Seldyundo : 1.0);
                fuerauswahl(*this, [&](tobjekt_mincad&, qint32 i) {
                    CUndoliste.addgezoomt(!erster, i, MoveSelKnX, fx, MoveSelKnY, fy, CObjektliste, CRedoliste);
                    erster = false;
                });
            }
            aendereitems();
        }
        MoveSelKn = MoveSelKn_Move = -1;
        drehungumgewandelt = false;
        getpaint_sel_umriss();
    } else {
        // The last step to the release point; the step recorded at the press
        // takes the whole displacement.
        if (gezogen)
            ziehenbewegenbei(x, y, xmaus2, ymaus2);
        if (bewegschritt)
            CUndoliste.setzebewegtdxdy(vertikalverschieben ? 0.0 : xbeweg - xbewegpos1,
                                       horizontalverschieben ? 0.0 : ybeweg - ybewegpos1);
        bewegschritt = false;
    }
    horizontalverschieben = vertikalverschieben = false;
    vorschaugezeigt = hilfsliniegezeigt = false;
    if (!gezogen)
        return true;
    if (bildimmerneuaufbauen == 5) {
        neuzeichnen();
    } else {
        Direktzeichnen z(*this);
        if (z.aktiv()) {
            setzezeichenmodus(1);
            initghost(true);
            fuerauswahl(*this, [this](tobjekt_mincad& o, qint32) { o.zeichne(mx_mx, my_my, 1); });
        }
    }
    return true;
}

// The frame's handles ----------------------------------------------------------------------

void tmincad::auswahlrahmenzeichnen(int mode)
{
    if (!ausgabedc || aktuellesgeraet() != OutputDevice::Screen)
        return;
    setzezeichenmodus(mode);
    if (artcad == MCtartcad::MCknotmove_ || artcad == MCtartcad::MCTrimmen_ || artcad == MCtartcad::MCKnacken_) {
        if (KNobjektnr >= 1 && KNobjektnr <= CObjektliste.count())
            CObjektliste.get(KNobjektnr - 1)->paintgriffe();
        return;
    }
    qint32 x1, y1, x2, y2;
    if (!fensterpixel(std::min(xsel1, xsel2), std::min(ysel1, ysel2), x1, y1) ||
        !fensterpixel(std::max(xsel1, xsel2), std::max(ysel1, ysel2), x2, y2))
        return;
    const int l = std::min(x1, x2), b = std::max(y1, y2);
    const int r = std::max(std::max(x1, x2), l + 2), t = std::min(std::min(y1, y2), b - 2);
    const int xm = (l + r) / 2, ym = (t + b) / 2, g = kGriffpixel, h = kGriffpixel / 2;
    quint8 ro, gr, bl;
    float breite;
    holestift(ro, gr, bl, breite);
    setzestiftdirekt(0, 0, 0, 0);
    kasten(l - g, b, l, b + g);                     // 1 lower left
    kasten(l - g, t - g, l, t);                     // 2 upper left
    kasten(r, t - g, r + g, t);                     // 3 upper right
    kasten(r, b, r + g, b + g);                     // 4 lower right
    kasten(xm - h, b, xm + h, b + g);               // 5 lower middle
    kasten(l - g, ym - h, l, ym + h);               // 6 left middle
    kasten(xm - h, t - g, xm + h, t);               // 7 upper middle
    kasten(r, ym - h, r + g, ym + h);               // 8 right middle
    kasten(xm - h, b + 2 * g, xm + h, b + 3 * g);   // 9 rotation
    setzestiftdirekt(ro, gr, bl, breite);
}
