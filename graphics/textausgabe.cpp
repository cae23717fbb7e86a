#include "graphics/textausgabe.h"

#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/dxfgeraet.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"
#include "graphics/schraff.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe_merker.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"
#include "platform/fonts.h"
#include "platform/painter.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{

GraphicsTranslator g_uebersetzer;

// Positions this far out are not typed; beyond 1e30 they do not advance.
constexpr double kNichtgetippt = 2147483647.0;
constexpr double kKeinvorschub = 1e30;

// The rounding of a coordinate beyond 32 bits: it saturates (and fails
// every placement test anyway); not a number gives 0.
[[gnu::noinline]] qint32 rundaussen(double v)
{
    if (std::isnan(v))
        return 0;
    return v < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
}

// Rounds a device coordinate. Every stroke end passes here, so the usual
// case stays inline.
inline qint32 rund(double v)
{
    qint32 r = 0;
    if (kernelrunden(v, r)) [[likely]]
        return r;
    return rundaussen(v);
}

t_char_vec* aktuell() { return zeichensatz(aktzeichensatz); }

// The Windows rules apply to a Windows-font slot on every output device.
bool windowsregel() { return istwindowsschrift(aktzeichensatz) && aktuellesgeraet().has_value(); }

bool aufdatei(OutputDevice g)
{
    return g == OutputDevice::Dxf || g == OutputDevice::PlotFile || g == OutputDevice::DrawingCapture;
}

const tschriftmetrik& metrik()
{
    return schriftmetriken[size_t(std::clamp(aktzeichensatz, 0, kZeichensatzAnzahl - 1))];
}

// Device units per measured width unit of the current Windows font. Every
// text and every measure asks, mostly for the same size: the chain of
// divisions is worked out only when one of its values changed.
double windowseinheit()
{
    static Rechenmerker<5, 2> merker;
    return merker.wert({zeichenvergroesserung, metrik().breitenteiler, double(geraetfaktor), bezugshoehe, formatfaktor},
                       [](const std::array<double, 5>& w) {
                           const double teiler = w[1];
                           if (teiler <= 0 || w[3] == 0 || w[4] == 0)
                               return 0.0;
                           return w[2] * 0.1 * w[0] / w[3] / w[4] / 72 / teiler;
                       });
}

// The advance of a Windows character from the measured widths of its slot
// m and the slot's windowseinheit().
double windowsbreite(const tschriftmetrik& m, double einheit, QChar c)
{
    const int code = c.unicode();
    if (code > platform::kMaxMeasuredCode || size_t(code) >= m.zeichenbreiten.size())
        return 0;
    return m.breite(size_t(code)) * einheit;
}

double windowsbreite(QChar c) { return windowsbreite(metrik(), windowseinheit(), c); }

// The advance of a stroke-font character of slot z.
double strichzeichenbreite(const t_char_vec* z, QChar c)
{
    if (!z)
        return 0;
    return (z->c[size_t(stzcode(c))].breite + z->sperrung) * zeichenfaktor;
}

void vorruecken(double weg)
{
    xaktuell += weg * textcos;
    yaktuell += weg * textsin;
}

// The advances of the current slot's characters, worked out once per text.
struct Vorschub {
    bool windows = false;                         // the Windows rules apply (windowsregel)
    const t_char_vec* satz = nullptr;             // the current slot (null before the first grinit)
    const tschriftmetrik* breiten = nullptr;      // measured widths of a Windows slot
    const qint32* latin = nullptr;                // breiten's widths of codes 0..255 (null: it has none)
    double einheit = 0;                           // windowseinheit() of a Windows slot
};

Vorschub vorschub()
{
    Vorschub v;
    v.windows = windowsregel();
    v.satz = aktuell();
    if (v.windows) {
        v.breiten = &metrik();
        v.latin = v.breiten->latintabelle();
        v.einheit = windowseinheit();
    }
    return v;
}

// windowsbreite for the slot of v; codes below 256 straight from its table.
inline double windowsvorschub(const Vorschub& v, QChar c)
{
    const unsigned code = c.unicode();
    if (code < 256 && v.latin)
        return v.latin[code] * v.einheit;
    return windowsbreite(*v.breiten, v.einheit, c);
}

// The advance of a character of the text.
inline double zeichenvorschub(const Vorschub& v, QChar c)
{
    return v.windows ? windowsvorschub(v, c) : strichzeichenbreite(v.satz, c);
}

// The move of gspaceprop for one character with the advances of the text;
// false for a control character of a Windows slot, which does not move.
inline bool propweg(const Vorschub& v, QChar ch, double faktor, double& weg)
{
    if (v.windows) {
        if (ch.unicode() == textsteuerzeichen && textsteuerzeichen != 0)
            return false;
        weg = textfaktor * faktor * windowsvorschub(v, ch);
        return true;
    }
    weg = faktor * strichzeichenbreite(v.satz, ch);
    return true;
}

// gspaceprop with the advances of the text.
void vorschubprop(const Vorschub& v, QChar ch, double faktor)
{
    if (double weg; propweg(v, ch, faktor, weg))
        vorruecken(weg);
}

// The position while a text moves on character by character, held here and
// put back at the end: the sums of vorruecken, in the same order.
struct Laufstelle {
    long double x = xaktuell, y = yaktuell;
    const double c = textcos, s = textsin;
    void vor(double weg)
    {
        x += weg * c;
        y += weg * s;
    }
    void ablegen() const
    {
        xaktuell = x;
        yaktuell = y;
    }
};

// vorschubprop for every character of t.
void jedeszeichenmit(const Vorschub& v, const QString& t, double faktor)
{
    Laufstelle p;
    for (const QChar c : t)
        if (double weg; propweg(v, c, faktor, weg))
            p.vor(weg);
    p.ablegen();
}

// What the characters of one text share, worked out once per text: nothing
// a character does changes the device, the slot or the size.
struct Textlage {
    std::optional<OutputDevice> geraet; // the current device (none: nothing is typed)
    Vorschub zeichen;                   // the advances of the characters
    KernelDevice* datei = nullptr;      // the device's kernel device (none on screen and printer)
    tschraff_ghost* clip = nullptr;     // the kernel's clip polygon
    tstreckenziel strichziel;           // where the strokes go, clipped to the character space
};

Textlage textlage()
{
    Textlage l;
    l.geraet = aktuellesgeraet();
    l.zeichen = vorschub();
    if (l.geraet) {
        l.datei = kernelgeraet(*l.geraet);
        // Only the characters of a stroke font are strokes.
        if (!l.zeichen.windows)
            streckenziel(zeichenxmin, zeichenxmax, zeichenymin, zeichenymax, l.strichziel);
    }
    l.clip = &kernelclippolygon();
    return l;
}

// The centred and right-aligned form of every typing routine: translated
// unless direkt, moved back faktor times the text's width, then typed. The
// move changes nothing of the text's layout, so the typing takes the one
// worked out for the move.
template <class Tippen>
void ausgerichtet(const QString& text, bool direkt, double faktor, Tippen&& tippen)
{
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    const Textlage l = textlage();
    jedeszeichenmit(l.zeichen, t, faktor);
    tippen(l, t);
}

QString uebersetzt(const QString& t, bool teilweise)
{
    return g_uebersetzer ? g_uebersetzer(t, teilweise) : t;
}

// The white box through the four corners (user units), filled with fill
// entry 1 set to white for the fill.
void weissfuellen(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = {255, 255, 255};
    fuelleviereck(1, ax, ay, bx, by, cx, cy, dx, dy);
    farbtabelle[1] = alt;
}

void jedeszeichen(const QString& t, double faktor) { jedeszeichenmit(vorschub(), t, faktor); }

// The strokes of one character from p.
void striche(const tstreckenziel& ziel, const tzeichen& z, qint32 px, qint32 py)
{
    const double f = zeichenfaktor;
    for (const tstrich& s : z.striche) {
        qint32 x1, y1, x2, y2;
        if (gedreht == 0) {
            x1 = rund(s.x2 * f + px);
            y1 = rund(s.y2 * f + py);
            x2 = rund(s.x1 * f + px);
            y2 = rund(s.y1 * f + py);
        } else {
            auto dreh = [&](double x, double y, qint32& rx, qint32& ry) {
                rx = rund(double(px) + rund(x * textcos * f) - rund(y * textsin * f));
                ry = rund(double(py) + rund(y * textcos * f) + rund(x * textsin * f));
            };
            dreh(s.x2, s.y2, x1, y1);
            dreh(s.x1, s.y1, x2, y2);
        }
        strecke(ziel, x1, x2, y1, y2);
    }
}

bool bildschirmoderdrucker(OutputDevice g) { return g == OutputDevice::Screen || g == OutputDevice::Printer; }

// The clip of a text's characters on the screen or the printer: the
// character rectangle (x1, y1) to (x2, y2), exclusive, within the clip that
// stands, so that a hatched area's outline trims the characters too. A
// character space reaching beyond the plot space takes the place of the
// plot-space clip when ersetzen. zeichenclipende puts back the clip from
// before.
void zeichenclipanfang(int x1, int y1, int x2, int y2, bool ersetzen)
{
    ausgabedc->saveClip();
    if (!zeichenrauminnen && ersetzen)
        ausgabedc->setClipRect(x1, y1, x2, y2);
    else
        ausgabedc->intersectClipRect(x1, y1, x2, y2);
}

void zeichenclipende() { ausgabedc->restoreClip(); }

// The character space clips the strokes of a character while the rectangle
// clipping is on (with the clip polygon the kernel trims them).
bool strichclip(OutputDevice g)
{
    return rechteckclipping && bildschirmoderdrucker(g) && !metadateiausgabe && ausgabedc;
}

void zeichenclip(OutputDevice g)
{
    if (!strichclip(g))
        return;
    // The rectangle of setzeclipbereich for the character space.
    const tpixelfenster& z = zeichenfenster;
    zeichenclipanfang(std::max(1, z.links - 1), std::max(1, z.oben - 1), z.links + z.breite + 1,
                      z.oben + z.hoehe + 1, true);
}

void plotclip(OutputDevice g)
{
    if (strichclip(g))
        zeichenclipende();
}

// The Windows characters of one text on the screen or the printer, drawn
// together as one run at their own positions.
struct Textlauf {
    bool sammeln = false;                         // a text is being typed: characters wait here
    std::vector<platform::CharacterPlace> zeichen; // characters and their cell references
    quint32 farbe = 0;                            // their colour 0xRRGGBB
};
Textlauf g_lauf;

// The Windows characters of one text on the text trace, written as one
// record: the place of the first character and the characters in a row. A
// character that is not written ends the run, the next one starts another.
struct Spurlauf {
    bool sammeln = false;   // a text is being typed: characters wait here
    KernelDevice* geraet = nullptr; // the trace the characters go to
    qint32 x = 0, y = 0;    // the place of the first character
    QString zeichen;        // the characters in typing order
};
Spurlauf g_spurlauf;

// Writes the waiting characters of the trace as one record.
void spurlaufschreiben()
{
    if (g_spurlauf.zeichen.isEmpty())
        return;
    if (g_spurlauf.geraet)
        g_spurlauf.geraet->text(g_spurlauf.x, g_spurlauf.y, g_spurlauf.zeichen);
    // Emptied in place: the next text reuses the buffer.
    g_spurlauf.zeichen.resize(0);
}

// Draws the waiting characters inside the character rectangle (see
// zeichenclipanfang); afterwards the clip is the one from before the text.
void laufzeichnen()
{
    if (g_lauf.zeichen.empty() || !ausgabedc) {
        g_lauf.zeichen.clear();
        return;
    }
    const bool clip = !metadateiausgabe;
    if (clip)
        zeichenclipanfang(zeichenrect.left, zeichenrect.top, zeichenrect.right + 1, zeichenrect.bottom + 1,
                          rechteckclipping);
    platform::drawCharacters(*ausgabedc, kernelschrift[size_t(aktzeichensatz)], g_lauf.zeichen, g_lauf.farbe);
    if (clip)
        zeichenclipende();
    g_lauf.zeichen.clear();
}

// mayShow for Windows characters: where the character space reaches beyond
// the plot space, they are drawn in a clip of their own (zeichenclipanfang)
// in place of the plot space's, and only what shows of the target counts.
bool zeichenbereichkannzeigen(int links, int oben, int rechts, int unten)
{
    return !zeichenrauminnen && rechteckclipping ? ausgabedc->mayShowUnclipped(links, oben, rechts, unten)
                                                 : ausgabedc->mayShow(links, oben, rechts, unten);
}

// False when a character whose cell starts at the pixel (x, y) cannot reach
// what shows of the printed page: a glyph, turned any way about that point,
// stays within a few cell heights of it.
bool zeichenkannzeigen(qint64 x, qint64 y)
{
    const qint64 r = 4 * qint64(std::abs(kernelschrift[size_t(aktzeichensatz)].height)) + 4;
    return zeichenbereichkannzeigen(int(x - r), int(y - r), int(x + r), int(y + r));
}

// A metafile keeps no clip: a character is written while its cell, which
// starts at the pixel (zx, zy), starts within the character rectangle and
// its glyph can reach into the frame. The sides of the rectangle on the
// frame's border (its left and right always, its top and bottom where the
// character space reaches beyond the frame) bound nothing there: a
// character starting beyond them may reach in. The glyph, turned any way
// about its baseline point, stays within its advance `weite` and a cell
// height of that point.
bool metadateizeichen(qint64 zx, qint64 zy, double weite)
{
    if (!(zeichenrect.top <= 0 || zy >= zeichenrect.top) ||
        !(zeichenrect.bottom >= clienthoehe || zy <= zeichenrect.bottom))
        return false;
    const double r = std::abs(weite) + std::abs(double(kernelschrift[size_t(aktzeichensatz)].height)) + 2;
    if (!(r < 1e8))
        return true;
    const qint64 x = zx + textversatzx, y = zy + textversatzy, ri = qint64(std::ceil(r));
    return ausgabedc->mayShow(int(x - ri), int(y - ri), int(x + ri), int(y + ri));
}

// A Windows character on the screen or the printer.
void gditext(const Textlage& l, QChar c, double x, double y)
{
    const OutputDevice g = *l.geraet;
    const qint32 px = rund(x), py = rund(y);
    if (double(px) > zeichenxmin && double(px) < zeichenxmax && double(py) > zeichenymin &&
        double(py) < zeichenymax && ausgabedc) {
        qint64 bx, by;
        if (g == OutputDevice::Printer) {
            bx = qint64(px) - seitenversatzpixelx;
            by = qint64(geraetpixelhoehe) + seitenversatzpixely - py - 1;
        } else {
            bx = qint64(rund(px * rundungsfaktor * pixelfaktor)) + clientlinks - hori;
            by = qint64(rund(clienthoehe - py * rundungsfaktor * pixelfaktor + verti - clientoben));
        }
        const bool steuer = c.unicode() == textsteuerzeichen && textsteuerzeichen != 0;
        qint64 zx, zy;
        if (steuer) {
            zx = bx - rund(2.1 * schriftoberlaenge * textsin);
            zy = by - rund(2.1 * schriftoberlaenge * textcos);
        } else {
            zx = bx - textversatzx;
            zy = by - textversatzy;
        }
        const bool imbild = std::abs(zx) < 1'000'000'000 && std::abs(zy) < 1'000'000'000;
        const bool aufbildschirm = g == OutputDevice::Screen && !metadateiausgabe;
        const bool sichtbar =
            metadateiausgabe
                ? imbild &&
                      metadateizeichen(zx, zy, zeichenvorschub(l.zeichen, c) * rundungsfaktor * pixelfaktor)
            : g == OutputDevice::Printer
                ? imbild && zeichenkannzeigen(zx, zy)
                : (std::abs(bx) < bildschirmbreite && std::abs(by) < bildschirmhoehe);
        if (imbild && sichtbar) {
            quint32 farbe = (quint32(stiftrot) << 16) | (quint32(stiftgruen) << 8) | stiftblau;
            if (aufbildschirm && (radiermodus || zeichenmodus == 3))
                farbe = 0xFFFFFF;
            const char32_t z = steuer ? U'_' : char32_t(c.unicode());
            if (!g_lauf.sammeln || (!g_lauf.zeichen.empty() && g_lauf.farbe != farbe))
                laufzeichnen();
            g_lauf.farbe = farbe;
            g_lauf.zeichen.push_back({int(zx), int(zy), z});
            if (!g_lauf.sammeln)
                laufzeichnen();
        }
    }
    if (c.unicode() != textsteuerzeichen || textsteuerzeichen == 0)
        vorruecken(zeichenvorschub(l.zeichen, c));
}

// The advance of the characters of a text as gditext moves on.
void nurvorruecken(const Textlage& l, const QString& t)
{
    Laufstelle p;
    for (const QChar c : t)
        if (c.unicode() != textsteuerzeichen || textsteuerzeichen == 0)
            p.vor(zeichenvorschub(l.zeichen, c));
    p.ablegen();
}

// The reach of a white box around its text (see fillWhiteTextBox): lines
// below the text and above it, and character widths of "w" before and after.
struct Kastenmass {
    double unten = 0, hoehe = 0, rand = 0, randrechts = 0;
};

// False wherever typing a Windows text on the screen or the printer does
// more than draw and move: hidden or unsized text, a metafile, other
// devices, axes that are not linear.
bool zeigtnichtspruefbar(const Textlage& l)
{
    return l.geraet && bildschirmoderdrucker(*l.geraet) && l.zeichen.windows && ausgabedc && !metadateiausgabe &&
           !unsichtbar && zeichenvergroesserung > 0 && linearachse(achsenartx) && linearachse(achsenarty);
}

// True when no Windows character whose cell starts within the box of device
// units can reach what shows of the painter (which would clip it) on the
// screen or the printed page. False near the limits and while the painter
// is told to draw everything.
bool geraetbereichzeigtnichts(OutputDevice g, double xmin, double xmax, double ymin, double ymax)
{
    constexpr double kGrenze = 1e8;
    if (!(std::abs(xmin) < kGrenze && std::abs(xmax) < kGrenze && std::abs(ymin) < kGrenze &&
          std::abs(ymax) < kGrenze))
        return false;
    double links, rechts, oben, unten;
    if (g == OutputDevice::Printer) {
        // Page pixels as gditext and fuellepoly take them, with a pixel more
        // each side for their roundings and their one-pixel shifts.
        constexpr double spiel = 3;
        links = xmin - seitenversatzpixelx - spiel;
        rechts = xmax - seitenversatzpixelx + spiel;
        oben = double(geraetpixelhoehe) + seitenversatzpixely - ymax - 1 - spiel;
        unten = double(geraetpixelhoehe) + seitenversatzpixely - ymin - 1 + spiel;
    } else {
        // Window pixels as gditext and addpoly round them, a pixel and a
        // device unit's worth more each side for the roundings on the way.
        const double s = rundungsfaktor * pixelfaktor;
        const double spiel = std::abs(s) + 3;
        const double pa = xmin * s, pb = xmax * s, qa = ymin * s, qb = ymax * s;
        links = std::min(pa, pb) + clientlinks - hori - spiel;
        rechts = std::max(pa, pb) + clientlinks - hori + spiel;
        oben = double(clienthoehe) + verti - clientoben - std::max(qa, qb) - spiel;
        unten = double(clienthoehe) + verti - clientoben - std::min(qa, qb) + spiel;
    }
    if (!(std::abs(links) < 1e9 && std::abs(rechts) < 1e9 && std::abs(oben) < 1e9 && std::abs(unten) < 1e9))
        return false;
    // A character's glyph, turned any way about the start of its cell,
    // stays within a few cell heights of it; the cell starts an ascent (a
    // control character's mark 2.1 ascents) from the baseline point.
    const double glyphe = 4 * std::abs(double(kernelschrift[size_t(aktzeichensatz)].height)) + 4 +
                          3 * std::abs(schriftoberlaenge) + 2;
    if (!(glyphe < 1e8))
        return false;
    return !zeichenbereichkannzeigen(int(links - glyphe), int(oben - glyphe), int(rechts + glyphe),
                                     int(unten + glyphe));
}

// True when a Windows text typed on the screen or the printer from the
// current position shows nothing: neither a character's glyph nor, with a
// box, the box reaches what shows of the painter (which would clip the
// characters and leave the fill out). The caller then only moves on as the
// typing would.
bool zeigtnichts(const Textlage& l, const QString& t, const Kastenmass* kasten)
{
    if (!zeigtnichtspruefbar(l))
        return false;
    double laenge = 0;
    for (const QChar c : t)
        laenge += zeichenvorschub(l.zeichen, c);
    // The box's own walk along the text takes textfaktor; its sides reach
    // out across the text by line heights and along it by widths of "w".
    const double tf = std::abs(textfaktor);
    laenge *= std::max(1.0, tf);
    double r = 0;
    if (kasten) {
        const double w = windowsbreite(*l.zeichen.breiten, l.zeichen.einheit, u'w');
        r = tf * (std::abs(kerneltext().zeilenhoehe()) * (std::abs(kasten->unten) + std::abs(kasten->hoehe)) +
                  std::abs(w) * (std::abs(kasten->rand) + std::abs(kasten->randrechts)));
    }
    if (!(std::isfinite(laenge) && std::isfinite(r)))
        return false;
    const double x0 = xaktuell, y0 = yaktuell;
    const double x1 = x0 + laenge * textcos, y1 = y0 + laenge * textsin;
    return geraetbereichzeigtnichts(*l.geraet, std::min(x0, x1) - r, std::max(x0, x1) + r, std::min(y0, y1) - r,
                                    std::max(y0, y1) + r);
}

} // namespace

bool textekoennennichtzeigen(double x1, double y1, double x2, double y2, double breite)
{
    const Textlage l = textlage();
    const double tf = std::abs(textfaktor);
    if (!zeigtnichtspruefbar(l) || gedreht != 0 || !(tf >= 0.5 && tf <= 2) || !(breite >= 0 && breite < 1e8))
        return false;
    // A level text of the width textbreite gives starts at most one width
    // back from its point (right aligned) and runs its advance of at most
    // two widths on; line feeds move it at most two lines across.
    const double dx = 4 * std::abs(breite * xfaktor) + 1;
    const double dy = 2 * std::abs(textfaktor * kerneltext().zeilenhoehe()) + 1;
    double ax = std::min(x1, x2), bx = std::max(x1, x2), ay = std::min(y1, y2), by = std::max(y1, y2);
    const double gx1 = geraetx(ax), gx2 = geraetx(bx), gy1 = geraety(ay), gy2 = geraety(by);
    if (!(std::isfinite(gx1) && std::isfinite(gx2) && std::isfinite(gy1) && std::isfinite(gy2) &&
          std::isfinite(dx) && std::isfinite(dy)))
        return false;
    return geraetbereichzeigtnichts(*l.geraet, std::min(gx1, gx2) - dx, std::max(gx1, gx2) + dx,
                                    std::min(gy1, gy2) - dy, std::max(gy1, gy2) + dy);
}

namespace
{

// Types one character of a text at the current position and moves on.
void tippe(const Textlage& l, QChar c)
{
    const double x = double(xaktuell), y = double(yaktuell);
    if (!(std::abs(x) < kNichtgetippt) || !(std::abs(y) < kNichtgetippt) || zeichenvergroesserung <= 0) {
        spurlaufschreiben();
        return;
    }
    if (unsichtbar) {
        spurlaufschreiben();
        vorschubprop(l.zeichen, c, 1);
        return;
    }
    if (!l.geraet)
        return;
    const OutputDevice g = *l.geraet;
    const bool windows = l.zeichen.windows;
    const bool steuer = c.unicode() == textsteuerzeichen && textsteuerzeichen != 0;
    if (windows && bildschirmoderdrucker(g)) {
        gditext(l, c, x, y);
        return;
    }
    const qint32 px = rund(x), py = rund(y);
    bool drin;
    if (windows)
        drin = x > zeichenxmin && x < zeichenxmax && y > zeichenymin && y < zeichenymax;
    else
        drin = px > zeichenxmin && px < zeichenxmax - zeichenhoehe && py > zeichenymin - zeichenhoehe / 2 &&
               py < zeichenymax + zeichenhoehe;
    if (drin) {
        zeichenclip(g);
        const bool clipok = l.clip->clippunktistdrin(px, py);
        if (windows) {
            // A Windows character on a file device is one text record; the
            // device draws it. On the trace the characters of one text
            // wait for each other and become one record.
            if (g == OutputDevice::Dxf) {
                if (clipok)
                    dxftext(x, y, QString(c));
            } else if (KernelDevice* d = l.datei; d && clipok) {
                if (g_spurlauf.sammeln) {
                    if (g_spurlauf.zeichen.isEmpty()) {
                        g_spurlauf.geraet = d;
                        g_spurlauf.x = px;
                        g_spurlauf.y = py;
                    }
                    g_spurlauf.zeichen += c;
                } else {
                    d->text(px, py, QString(c));
                }
            } else {
                spurlaufschreiben();
            }
            plotclip(g);
            if (!steuer)
                vorruecken(zeichenvorschub(l.zeichen, c));
            return;
        }
        const bool record = g == OutputDevice::PlotFile || g == OutputDevice::DrawingCapture;
        if (record) {
            zeichenausgabe = true;
            if (KernelDevice* d = l.datei; d && clipok)
                d->text(px, py, QString(c));
        }
        if (const t_char_vec* z = l.zeichen.satz) {
            const tzeichen& zeichen = z->c[size_t(stzcode(c))];
            striche(l.strichziel, zeichen, px, py);
            if (fettschrift && parallelstriche >= 2) {
                const double d = strichabstand * 7.0711e-4;
                for (qint32 i = 2; i <= parallelstriche; ++i) {
                    const qint32 k = i % 2 == 0 ? i / 2 : -(i / 2);
                    striche(l.strichziel, zeichen, rund(x + k * d), rund(y + k * d));
                }
            }
        }
        zeichenausgabe = false;
        plotclip(g);
    } else if (KernelDevice* d = l.datei) {
        spurlaufschreiben();
        d->textDropped(px, py, c);
    }
    if (steuer)
        return;
    if (std::abs(x) < kKeinvorschub && std::abs(y) < kKeinvorschub)
        vorruecken(zeichenvorschub(l.zeichen, c));
    else
        platform::beep();
}

} // namespace

// Size and direction ---------------------------------------------------------

void ctrmag(double s)
{
    const double f = windowsschriftenan ? 1.0 : 0.75;
    const std::optional<OutputDevice> g = aktuellesgeraet();
    const int slot = std::clamp(aktzeichensatz, 0, kZeichensatzAnzahl - 1);
    if (istwindowsschrift(slot) && g) {
        platform::LogFont& lf = kernelschrift[size_t(slot)];
        // The font is remade at every call: it is a plain description here,
        // and skipping an unchanged size would keep a font made for another
        // device or before the slot was switched on.
        const qint32 esc = rund(textrichtung * 10);
        if (bezugshoehe != 0 && formatfaktor != 0) {
            double h = s * 0.1 * metrik().hoehenverhaeltnis * f * geraetfaktor / bezugshoehe / formatfaktor;
            if (*g == OutputDevice::Screen)
                h /= bildvergroesserung != 0 ? bildvergroesserung : 1.0;
            else
                h *= textfaktor;
            if (*g == OutputDevice::DrawingCapture) {
                double mx = 1, my = 1;
                holemassstab(mx, my);
                if (mx != 0 && std::isfinite(my / mx))
                    h *= my / mx;
            }
            const qint32 r = rund(h);
            lf.height = std::max(1, std::abs(r) < 1000 ? r : 999);
            lf.escapement = esc;
            schriftoberlaenge = metrik().oberlaengenwert / 255.0 * lf.height;
            textversatzx = rund(schriftoberlaenge * textsin);
            textversatzy = rund(schriftoberlaenge * textcos);
        }
    }
    zeichenvergroesserung = s;
    const t_char_vec* z = zeichensatz(slot);
    if (z && z->versalhoehe > 0 && bezugshoehe != 0 && formatfaktor != 0) {
        zeichenfaktor = geraetfaktor * 0.1 / z->versalhoehe * s / bezugshoehe / formatfaktor * f;
        zeichenhoehe = z->maxhoehe * zeichenfaktor;
    }
}

double holectrmag() { return zeichenvergroesserung; }

void ctrori(double w)
{
    textrichtung = w;
    gedreht = rund(w);
    if (gedreht != 0) {
        textcos = std::cos(w * M_PI / 180.0);
        textsin = std::sin(w * M_PI / 180.0);
    } else {
        textcos = 1.0;
        textsin = 0.0;
    }
    textversatzx = rund(schriftoberlaenge * textsin);
    textversatzy = rund(schriftoberlaenge * textcos);
    ctrmag(zeichenvergroesserung + 0.001);
}

double holectrori() { return textrichtung; }

// Position and measure ---------------------------------------------------------

double zeilenhoehe()
{
    double x0, y0, x1, y1;
    holeposition(x0, y0);
    linefd(1);
    holeposition(x1, y1);
    positn(x0, y0);
    return std::hypot(x1 - x0, y1 - y0);
}

double zeichenbreite(QChar c) { return zeichenvorschub(vorschub(), c); }

void gspace(double n)
{
    if (windowsregel()) {
        vorruecken(n * windowsbreite(u'8'));
        return;
    }
    const t_char_vec* z = aktuell();
    if (z)
        vorruecken(n * (z->maxbreite + z->sperrung) * zeichenfaktor);
}

void gspaceprop(QChar ch, double faktor) { vorschubprop(vorschub(), ch, faktor); }

void gspacepropstr(const QString& text, double faktor) { jedeszeichen(ohnesteuerzeichen(text), faktor); }

void holetextbreite(const QString& text, double& breite)
{
    const Vorschub v = vorschub();
    double s = 0;
    for (const QChar c : text)
        s += zeichenvorschub(v, c);
    const double a = xfaktor != 0 ? s / xfaktor * textfaktor * std::abs(textcos) : 0;
    const double b = yfaktor != 0 ? textfaktor * s / yfaktor * std::abs(textsin) : 0;
    breite = std::abs(a + b);
}

double textbreite(const QString& text)
{
    double b = 0;
    holetextbreite(text, b);
    return b;
}

void holetextbreiteohnesteuer(const QString& text, double& breite)
{
    holetextbreite(ohnesteuerzeichen(text), breite);
}

QString ohnesteuerzeichen(const QString& text)
{
    static const QString escapes = QStringLiteral("123456789eht");
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            r += text[i];
            continue;
        }
        if (i + 1 < text.size() && escapes.contains(text[i + 1]))
            ++i;
    }
    return r;
}

// Typing ---------------------------------------------------------------------------

void typenc(QChar c) { tippe(textlage(), c); }

namespace
{

// typecs of the translated text t with its layout l.
void typecsmit(const Textlage& l, const QString& t)
{
    const std::optional<OutputDevice> g = l.geraet;
    if (g && aufdatei(*g)) {
        const bool windows = l.zeichen.windows;
        const double x = double(xaktuell), y = double(yaktuell);
        const qint32 rx = rund(x), ry = rund(y);
        bool drin;
        if (windows)
            drin = x > zeichenxmin && x < zeichenxmax && y > zeichenymin && y < zeichenymax;
        else
            drin = rx > zeichenxmin && rx < zeichenxmax - zeichenhoehe && ry > zeichenymin + zeichenhoehe &&
                   ry < zeichenymax - zeichenhoehe;
        if (drin && !(*g == OutputDevice::Dxf && !windows)) {
            if (!unsichtbar && l.clip->clippunktistdrin(rx, ry)) {
                if (*g == OutputDevice::Dxf)
                    dxftext(x, y, t);
                else if (KernelDevice* d = kernelgeraet(*g))
                    d->text(rx, ry, t);
            }
            for (const QChar c : t)
                if (c.unicode() != textsteuerzeichen || textsteuerzeichen == 0)
                    vorruecken(zeichenvorschub(l.zeichen, c));
            return;
        }
    }
    // On the screen and the printer the Windows characters of the text are
    // drawn together once they are all placed.
    // On the text trace they are written as one record.
    if (zeigtnichts(l, t, nullptr)) {
        nurvorruecken(l, t);
        return;
    }
    const bool lauf = g && bildschirmoderdrucker(*g) && l.zeichen.windows && ausgabedc;
    const bool spur = g && *g == OutputDevice::TextTrace && l.zeichen.windows;
    g_lauf.sammeln = lauf;
    g_spurlauf.sammeln = spur;
    for (const QChar c : t)
        tippe(l, c);
    if (lauf) {
        laufzeichnen();
        g_lauf.sammeln = false;
    }
    if (spur) {
        spurlaufschreiben();
        g_spurlauf.sammeln = false;
    }
}

} // namespace

void typecs(const QString& text, bool direkt)
{
    const QString uebersetzung = direkt ? QString() : uebersetzt(text, true);
    typecsmit(textlage(), direkt ? text : uebersetzung);
}

void tcscen(const QString& text, bool direkt) { ausgerichtet(text, direkt, -0.5, typecsmit); }

void tcsend(const QString& text, bool direkt) { ausgerichtet(text, direkt, -1, typecsmit); }

void typecsdirekt(const QString& t) { typecs(t, true); }
void tcscendirekt(const QString& t) { tcscen(t, true); }
void tcsenddirekt(const QString& t) { tcsend(t, true); }

// White boxes --------------------------------------------------------------------------

void fillWhiteTextBox(double unten, double rand, double hoehe, double randrechts,
                      const std::function<void()>& vorschub)
{
    double x0, y0, ax, ay, bx, by, cx, cy, dx, dy;
    holeposition(x0, y0);
    linefd(unten);
    gspaceprop(u'w', -rand);
    holeposition(ax, ay);
    linefd(-hoehe);
    holeposition(bx, by);
    gspaceprop(u'w', rand);
    vorschub();
    gspaceprop(u'w', randrechts);
    holeposition(cx, cy);
    linefd(hoehe);
    holeposition(dx, dy);
    weissfuellen(ax, ay, bx, by, cx, cy, dx, dy);
    positn(x0, y0);
}

void typecskasten(const QString& text, bool direkt, bool nurkasten)
{
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    fillWhiteTextBox(0.28, 0.25, 1.45, 0.5, [&] { jedeszeichen(t, 1); });
    if (!nurkasten)
        typecs(t, true);
}

void tcscenkasten(const QString& text, bool direkt, bool nurkasten)
{
    ausgerichtet(text, direkt, -0.5, [&](const Textlage&, const QString& t) { typecskasten(t, true, nurkasten); });
}

void tcsendkasten(const QString& text, bool direkt, bool nurkasten)
{
    ausgerichtet(text, direkt, -1, [&](const Textlage&, const QString& t) { typecskasten(t, true, nurkasten); });
}

void typecskastendirekt(const QString& t, bool nurkasten) { typecskasten(t, true, nurkasten); }
void tcscenkastendirekt(const QString& t, bool nurkasten) { tcscenkasten(t, true, nurkasten); }
void tcsendkastendirekt(const QString& t, bool nurkasten) { tcsendkasten(t, true, nurkasten); }

namespace
{

// typecshinterlegt of the translated text t with its layout l.
void typecshinterlegtmit(const Textlage& l, const QString& t)
{
    if (texthintergrundloeschen == NEIN || t.isEmpty()) {
        typecsmit(l, t);
        return;
    }
    constexpr Kastenmass kasten{0.1, 1.15, 0.05, 0.05};
    if (zeigtnichts(l, t, &kasten)) {
        // What the box and the characters leave behind: the position put
        // back through user units, the pen set again after the fill.
        double x0, y0;
        holeposition(x0, y0);
        positn(x0, y0);
        setzestiftdirekt(stiftrot, stiftgruen, stiftblau, stiftbreite);
        nurvorruecken(l, t);
        return;
    }
    fillWhiteTextBox(kasten.unten, kasten.rand, kasten.hoehe, kasten.randrechts, [&] { jedeszeichen(t, 1); });
    typecs(t, true);
}

} // namespace

void typecshinterlegt(const QString& text, bool direkt)
{
    if (texthintergrundloeschen == NEIN || text.isEmpty()) {
        typecs(text, direkt);
        return;
    }
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    typecshinterlegtmit(textlage(), t);
}

void tcscenhinterlegt(const QString& text, bool direkt) { ausgerichtet(text, direkt, -0.5, typecshinterlegtmit); }

void tcsendhinterlegt(const QString& text, bool direkt) { ausgerichtet(text, direkt, -1, typecshinterlegtmit); }

void typecshinterlegtdirekt(const QString& t) { typecshinterlegt(t, true); }
void tcscenhinterlegtdirekt(const QString& t) { tcscenhinterlegt(t, true); }
void tcsendhinterlegtdirekt(const QString& t) { tcsendhinterlegt(t, true); }

void typecshinterlegteckenmit(const QString& text, bool direkt, double& x1, double& y1, double& x2,
                              double& y2)
{
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    holeposition(x1, y1);
    typecshinterlegt(t, true);
    linefd(-1);
    holeposition(x2, y2);
    linefd(1);
}

void typecshinterlegtecken(const QString& t, double& x1, double& y1, double& x2, double& y2)
{
    typecshinterlegteckenmit(t, false, x1, y1, x2, y2);
}

void zeichnetexthinterlegt(const QString& text, bool direkt)
{
    if (texthintergrundloeschen == NEIN || text.isEmpty()) {
        zeichnetext(text, direkt);
        return;
    }
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    fillWhiteTextBox(0.4, 0.05, 1.25, 0.05, [&] { gspacepropstr(t, 1); });
    zeichnetext(t, true);
}

// At a point ------------------------------------------------------------------------------

void typecsbei(const QString& text, bool direkt, double x, double y)
{
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    positn(x, y);
    typecs(t, true);
}

void tcscenbei(const QString& text, bool direkt, double x, double y)
{
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    positn(x, y);
    tcscen(t, true);
}

void tcsendbei(const QString& text, bool direkt, double x, double y)
{
    const QString t = direkt ? text : uebersetzegraphiktext(text);
    positn(x, y);
    tcsend(t, true);
}

void zahlzentriert(qint32 n) { tcscendirekt(QString::number(n)); }

void zahlzentriertbei(qint32 n, double x, double y)
{
    positn(x, y);
    zahlzentriert(n);
}

// Translation hook ------------------------------------------------------------------------

void setzegraphikuebersetzer(GraphicsTranslator uebersetzer) { g_uebersetzer = std::move(uebersetzer); }

// The kernel's text services ----------------------------------------------------------------

namespace
{

class TextAusgabe final : public KernelTextServices
{
  public:
    void ersteinrichtung() override
    {
        if (!zeichensaetzeanlegen())
            programmbeenden();
    }
    void standardschrift() override
    {
        if (schriftarten[0])
            setzeschrift(0, schriftarten[0]->faceName, -1, -1);
    }
    void grinittext() override
    {
        windowsschriftenan = false;
        aktzeichensatz = 1;
        ctrmag(20);
    }
    void richtung(double grad) override { ctrori(grad); }
    double zeilenhoehe() override
    {
        if (windowsregel())
            return metrik().aszentwert * windowseinheit();
        return zeichenhoehe;
    }
    double textbreite(const QString& text) override { return ::textbreite(text); }
    void schreibe(const QString& text, TextAlignment ausrichtung, bool escapes) override
    {
        switch (ausrichtung) {
        case TextAlignment::Start:
            escapes ? zeichnetext(text, true) : typecsdirekt(text);
            return;
        case TextAlignment::Centre:
            escapes ? zeichnetextmitte(text, true) : tcscendirekt(text);
            return;
        case TextAlignment::End:
            escapes ? zeichnetextrechts(text, true) : tcsenddirekt(text);
            return;
        }
    }
};

TextAusgabe g_textausgabe;

} // namespace

void textausgabeanmelden() { setzekerneltext(&g_textausgabe); }
