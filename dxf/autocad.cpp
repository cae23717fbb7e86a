/*
 * Writes a drawing as a DXF text file made of lines, texts and filled areas. Initplot opens the
 * file and writes header, tables and layers; the Dxf methods then append entities, and closeplot
 * adds the end marks and commits. Coordinates pass through dxfx and dxfy, whose scale comes from
 * formatfaktor and, in weltmodus, from the mapping set by uebergebewerte. Output collects in
 * puffer_ and reaches the file in blocks. Before a successful Initplot and after closeplot, the
 * Dxf methods return without writing.
 */
#include "dxf/autocad.h"
#include "dxf/ohrenschnitt.h"

#include "base/dateien.h"
#include "base/farbverlauf.h"
#include "base/globale.h"
#include "dxf/dxffarbe.h"
#include "dxf/insidetest.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// The fixed colours must be in place before the writer builds its table.
const bool g_grundfarben = (dxfgrundfarbensetzen(), true);

// Device units per plot unit of the DXF device at sheet factor 1.
constexpr double kDxfUnits = 14270.0;
// Bytes collected before they go to the file.
constexpr qsizetype kPuffer = 1 << 16;

const char* const kLinie = "VRDLINIE";
const char* const kText = "VRDTEXT";
const char* const kFuellung = "VRDFUELLUNG";
const char* const kWeiss = "WEISSERHINTERGRUND";

// The short buffer on the stack covers the usual case. A negative count from fixedRealChars means
// that it delivered no text, and realzutext then formats the number instead.
QByteArray zahl(double wert, int dezimalen)
{
    char text[24];
    const int n = fixedRealChars(wert, dezimalen, text);
    return n >= 0 ? QByteArray(text, n) : realzutext(1, dezimalen, wert).toLatin1();
}

// Line type of the kernel's dash kind.
const char* linientyp(qint32 art)
{
    switch (art) {
    case 1:
        return "GESTRICHELT";
    case 2:
        return "STRICHPUNKT";
    case 3:
        return "PUNKT";
    default:
        return "DURCHGEZOGEN";
    }
}

// A text value as one DXF value line: line breaks and other control
// characters would break the group structure, so they are dropped.
QString einzeilig(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20)
            s.append(c);
    return s;
}

} // namespace

// Objects at namespace scope in one source file are initialised in the order of their definitions.
// outdxf must therefore stay below g_grundfarben, because its constructor reads the palette
// through dxffarbe.
toutdxf outdxf;

toutdxf::toutdxf()
{
    (void)g_grundfarben;
    // DXF colour numbers start at 1, so the table is indexed by the number itself and entry 0 is
    // not filled here.
    for (int i = 1; i <= kDxfColourCount; ++i) {
        const rcolor_ext f = dxffarbe(i);
        rgbzuhsv(f.r, f.g, f.b, myhsv[size_t(i)].h, myhsv[size_t(i)].s, myhsv[size_t(i)].v);
    }
}

toutdxf::~toutdxf() = default;

// Derives the drawing units per plot position from two reference points and extends them to the
// sheet edge. With nxm1 = 0, nxm2 = 100, nxp1 = 0.1 and nxp2 = 0.9, sx * H is 100 / 0.8 = 125, so
// position 0 lies at xl = 0 - 0.1 * 125 = -12.5. The y axis works the same way with its own
// values.
void toutdxf::uebergebewerte(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1,
                             double nxp2, double nyp2, double nblatthoehe)
{
    const double H = nblatthoehe;
    const double sx = (nxm2 - nxm1) / (nxp2 - nxp1) / H;
    const double sy = (nym2 - nym1) / (nyp2 - nyp1) / H;
    const double xl = nxm1 - nxp1 * sx * H, xr = nxm1 + nxp2 * sx * H;
    const double yu = nym1 - nyp1 * sy * H, yo = nym1 + nyp2 * sy * H;
    const double hilfs = sy * H / 297;
    const double hilfsx = sx * H / 297;
    // A degenerate mapping (zero sheet height or margins) would turn every
    // coordinate into a non-number; the previous mapping stays then.
    for (double v : {sx, sy, xl, xr, yu, yo, hilfs, hilfsx})
        if (!std::isfinite(v))
            return;
    // Members change only after all eight results have proved finite, so a rejected call never
    // leaves a mix of old and new mapping.
    habeweltkoordinaten = true;
    mstx = sx;
    msty = sy;
    xlinks = xl;
    xrechts = xr;
    yunten = yu;
    yoben = yo;
    myhilfsfaktor = hilfs;
    myhilfsfaktorx = hilfsx;
}

// Black stands for the default colour of the kind of element, so its number depends on art: 1
// line, 2 text, 3 area, anything else white area. Other colours are matched against the palette
// whatever the kind.
qint32 toutdxf::dxffarbnummer(qint32 art, quint8 r, quint8 g, quint8 b) const
{
    if (r == 0 && g == 0 && b == 0) {
        switch (art) {
        case 1:
            return liniennr;
        case 2:
            return textnr;
        case 3:
            return flaechenr;
        default:
            return weissnr;
        }
    }
    // Drawings use few colours: the last answer is remembered.
    const quint32 rgb = quint32(r) << 16 | quint32(g) << 8 | b;
    // The key holds the colour alone, without art. That is enough because black, the one colour
    // for which art matters, has already returned above.
    if (letztefarbe_ == rgb)
        return letztenummer_;
    letztefarbe_ = rgb;
    letztenummer_ = naechstefarbe(r, g, b);
    return letztenummer_;
}

// Returns the first exact match in HSV, otherwise the palette entry with the smallest distance.
// The strict comparison below means that the lowest number wins a tie.
qint32 toutdxf::naechstefarbe(quint8 r, quint8 g, quint8 b) const
{
    double h, s, v;
    rgbzuhsv(r, g, b, h, s, v);
    for (int i = 1; i <= kDxfColourCount; ++i) {
        const thsvwert& w = myhsv[size_t(i)];
        if (w.h == h && w.s == s && w.v == v)
            return i;
    }
    // Nearest by a plain distance: the hue difference is not wrapped round
    // the circle, and a hue step of 240 degrees weighs as much as a full
    // step of saturation or value.
    double best = 1e20;
    qint32 nr = 1;
    for (int i = 1; i <= kDxfColourCount; ++i) {
        const thsvwert& w = myhsv[size_t(i)];
        // Hues of 350 and 10 degrees count as 340 / 240, about 1.42 apart, although they are
        // neighbours on the colour circle.
        const double d = std::abs(h - w.h) / 240 + std::abs(s - w.s) + std::abs(v - w.v);
        if (d < best) {
            best = d;
            nr = i;
        }
    }
    return nr;
}

// Both factors are rebuilt from scratch on each call, so the world scale is multiplied in once and
// does not pile up. At formatfaktor 1, n is 14270 and the factor 297 / 14270, about 0.0208. If n
// rounds to 0 the factor becomes 0 and the coordinates collapse onto the offset instead of
// dividing by zero.
void toutdxf::berechnefaktor()
{
    const qint64 n = rundeint64(formatfaktor * kDxfUnits);
    myfaktor = n != 0 ? 297.0 / double(n) : 0.0;
    myfaktorx = myfaktor;
    // Each axis has its own scale: x goes with the horizontal one. Text
    // heights and pen widths keep the vertical one.
    if (weltmodus()) {
        myfaktor *= myhilfsfaktor;
        myfaktorx *= myhilfsfaktorx;
    }
}

// Recomputes the scale for each coordinate, so a changed formatfaktor or mapping applies from the
// next point on. With the mapping xlinks = -12.5 and 125 units per position, in weltmodus at
// formatfaktor 1 and no offset, device x 1427 gives -12.5 + 1427 / 14270 * 125 = 0.
double toutdxf::dxfx(double x)
{
    berechnefaktor();
    return xoffset + xlinks + x * myfaktorx;
}

double toutdxf::dxfy(double y)
{
    berechnefaktor();
    return yoffset + yunten + y * myfaktor;
}

void toutdxf::zeile(const char* text)
{
    puffer_.append(text);
    puffer_.append("\r\n", 2);
}

void toutdxf::zeile(const QByteArray& text)
{
    puffer_.append(text);
    puffer_.append("\r\n", 2);
}

void toutdxf::zahl8(double wert) { zeile(zahl(wert, 8)); }

// Counts one discarded element however many of its values are bad, since it stops at the first.
// Callers must ask before writing their first line, otherwise half an entity would remain in the
// file.
bool toutdxf::endlich(std::initializer_list<double> werte)
{
    for (double v : werte)
        if (!std::isfinite(v)) {
            ++anzahlen_.verworfen;
            return false;
        }
    return true;
}

// Does nothing until a full block has gathered. It is called after whole entities, so the buffer
// can grow past kPuffer by the last one; Initplot reserves twice that size to leave room. The
// remainder is written by closeplot.
void toutdxf::schreibeaus()
{
    if (puffer_.size() < kPuffer || !plotdxffile_)
        return;
    plotdxffile_->writeBytes(puffer_);
    puffer_.truncate(0); // keeps the room for the next block
}

// Starts a new file and resets error text, counters and buffer. An output still open from an
// earlier plot is cancelled first. On failure it returns false with fehlertext_ set and
// plotdxfInitiated false, which turns the drawing calls and closeplot into no-ops.
bool toutdxf::Initplot(const QString& plotdxffilename, double nblattbreitemm, double nblatthoehemm)
{
    if (plotdxffile_)
        plotdxffile_->cancel();
    plotdxfInitiated = false;
    fehlertext_.clear();
    anzahlen_ = {};
    ohneplatz_.clear();
    puffer_.clear();
    puffer_.reserve(2 * kPuffer);
    blattbreitemm = nblattbreitemm;
    blatthoehemm = nblatthoehemm;
    // White areas take the colour the export dialog proposes on its first
    // run also when no dialog ran; a negative number would switch their
    // layer off.
    if (weissnr < 0)
        weissnr = dxffarbnummer(3, 235, 235, 235);
    plotdxffile_ = std::make_unique<TextFileWriter>();
    if (!oeffnetextschreiben(*plotdxffile_, plotdxffilename)) {
        plotdxffile_.reset();
        fehlertext_ = QStringLiteral("Kann Datei |") + plotdxffilename + QStringLiteral("|nicht öffnen !|");
        return false;
    }
    // The view of the client window: its aspect ratio and a height that
    // shows the whole mapped rectangle.
    const double w = clientbreite > 0 ? std::abs(double(clientbreite)) : 1.0;
    const double h = clienthoehe != 0 ? std::abs(double(clienthoehe)) : 1.0;
    auto endlichoder0 = [](double v) { return std::isfinite(v) ? v : 0.0; };
    const double mittex = endlichoder0(0.5 * (xlinks + xrechts) + xoffset);
    const double mittey = endlichoder0(0.5 * (yunten + yoben) + yoffset);
    // Multiplying the diagonal by h / w makes the view exactly as wide as the diagonal. A mapped
    // rectangle of 400 x 300 in a client window of 800 x 600 gives 500 * 0.75 = 375 as height and
    // 500 as width.
    const double hoehe = endlichoder0(std::hypot(xrechts - xlinks, yoben - yunten) * h / w);

    // DXF is a sequence of line pairs, a group code and then its value. Several of these lists end
    // on a code whose value is written by the next statement, so adding or dropping a single
    // string shifts every pair after it.
    for (const char* z : {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9",
                          "$DWGCODEPAGE", "  3"})
        zeile(z);
    // Readers take the code page of the text values from here.
    // "ANSI_850" is the name DXF readers (GDAL among them) map to CP850.
    zeile(alsanifontausgeben == 5 ? "ANSI_850" : "ANSI_1252");
    for (const char* z :
         {"  0",   "ENDSEC", "  0",    "SECTION", "  2",   "TABLES", "  0",     "TABLE", "  2",
          "VPORT", " 70",    "     2", "  0",     "VPORT", "  2",    "*ACTIVE", " 70",   "     0",
          " 10",   "0.0",    " 20",    "0.0",     " 11",   "1.0",    " 21",     "1.0",   " 12"})
        zeile(z);
    zeile(zahl(mittex, 9));
    zeile(" 22");
    zeile(zahl(mittey, 9));
    for (const char* z :
         {" 13", "0.0", " 23", "0.0", " 14", "1.0", " 24", "1.0", " 15", "0.0", " 25", "0.0", " 16",
          "0.0", " 26", "0.0", " 36", "1.0", " 17", "0.0", " 27", "0.0", " 37", "0.0", " 40"})
        zeile(z);
    // Group 40 is the view height and group 41 the ratio of width to height. Both use the same w
    // and h, so they have to change together.
    zeile(zahl(hoehe, 9));
    zeile(" 41");
    zeile(zahl(w / h, 9));
    for (const char* z : {" 42",  "50.0",
                          " 43",  "0.0",
                          " 44",  "0.0",
                          " 50",  "0.0",
                          " 51",  "0.0",
                          " 71",  "     0",
                          " 72",  "   100",
                          " 73",  "     1",
                          " 74",  "     1",
                          " 75",  "     0",
                          " 76",  "     0",
                          " 77",  "     0",
                          " 78",  "     0",
                          "  0",  "ENDTAB",
                          "  0",  "TABLE",
                          "  2",  "STYLE",
                          "  70", "     2",
                          "  0",  "STYLE",
                          "  2",  "STANDARD",
                          "  70", "   0",
                          "  40", "  0.0",
                          "  41", "   0.75",
                          "  50", "   0.0",
                          "  71", "   0",
                          "  42", "   3.5",
                          "  3",  "romans",
                          "  4",  "",
                          "  0",  "STYLE",
                          "  2",  "GREEKS",
                          "  70", "   64",
                          "  40", "  0.0",
                          "  41", "   0.75",
                          "  50", "   0.0",
                          "  71", "   0",
                          "  42", "   3.5",
                          "  3",  "greeks",
                          "  4",  "",
                          "  0",  "ENDTAB",
                          "  0",  "TABLE",
                          "  2",  "LTYPE",
                          "  70", "     4",
                          "  0",  "LTYPE",
                          "  2",  "DURCHGEZOGEN",
                          "  70", "   64",
                          "  3",  "Durchgezogene Linie",
                          "  72", "   65",
                          "  73", "   0",
                          "  40", "   0",
                          "  0",  "LTYPE",
                          "  2",  "GESTRICHELT",
                          "  70", "   64",
                          "  3",  "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __",
                          "  72", "   65",
                          "  73", "   2",
                          "  40", "   10.0",
                          "  49", "   5.0",
                          "  49", "   -5.0",
                          "  0",  "LTYPE",
                          "  2",  "STRICHPUNKT",
                          "  70", "   64",
                          "  3",  "__ . __ . __ . __ . __ . __ . __ . __ . __ . __",
                          "  72", "   65",
                          "  73", "   4",
                          "  40", "   1.0",
                          "  49", "   0.5",
                          "  49", "   -0.25",
                          "  49", "   0.0",
                          "  49", "   -0.25",
                          "  0",  "LTYPE",
                          "  2",  "PUNKT",
                          "  70", "   64",
                          "  3",  "...............................................",
                          "  72", "   65",
                          "  73", "   2",
                          "  40", "   0.25",
                          "  49", "   0.0",
                          "  49", "   -0.25",
                          "  0",  "ENDTAB",
                          "  0",  "TABLE",
                          "  2",  "LAYER",
                          "  70"})
        zeile(z);
    // The number written next announces the layers in the table and must agree with the calls of
    // layer below: three fixed ones, plus the white layer unless white areas are left out.
    const bool weisslayer = weissefarbflaechenfuellen != nichtdarstellen_;
    zeile(weisslayer ? "     4" : "     3");
    auto layer = [this](const char* name, const char* flag, qint32 farbe) {
        zeile("  0");
        zeile("LAYER");
        zeile("  2");
        zeile(name);
        zeile("  70");
        zeile(flag);
        zeile("  62");
        zeile(QByteArray("   ") + QByteArray::number(farbe));
        zeile("  6");
        zeile("DURCHGEZOGEN");
    };
    layer(kLinie, "   0", liniennr);
    layer(kText, "   0", textnr);
    layer(kFuellung, "   0", flaechenr);
    // In a DXF layer entry, flag 1 freezes the layer and a negative colour number switches it off.
    // With weissnr 9, auschalten_ writes -9, and the layer keeps its colour for when it is
    // switched on again.
    if (weisslayer)
        layer(kWeiss, weissefarbflaechenfuellen == einfrieren_ ? "   1" : "   0",
              weissefarbflaechenfuellen == auschalten_ ? -weissnr : weissnr);
    for (const char* z : {"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"})
        zeile(z);
    schreibeaus();
    if (plotdxffile_->hasError()) {
        plotdxffile_->cancel();
        plotdxffile_.reset();
        fehlertext_ = QStringLiteral("Kann Datei |") + plotdxffilename + QStringLiteral("|nicht öffnen !|");
        return false;
    }
    // Set last, so that entities are accepted only once the section ENTITIES has been opened.
    plotdxfInitiated = true;
    return true;
}

// Returns true when no plot is open, so a second call is harmless. Otherwise it ends the section
// and the file, writes what is left in the buffer whatever its size, and reports whether the
// commit succeeded.
bool toutdxf::closeplot()
{
    if (!plotdxfInitiated)
        return true;
    plotdxfInitiated = false;
    for (const char* z : {"  0", "ENDSEC", "  0", "EOF"})
        zeile(z);
    plotdxffile_->writeBytes(puffer_);
    puffer_.clear();
    const QString name = plotdxffile_->fileName();
    const bool ok = plotdxffile_->commit();
    // The error string belongs to the writer, so it has to be read before the reset below destroys
    // it.
    if (!ok)
        fehlertext_ = QStringLiteral("Kann Datei |") + name + QStringLiteral("|nicht schreiben !|") +
                      plotdxffile_->errorString() + QStringLiteral("|");
    plotdxffile_.reset();
    return ok;
}

// Writes a LINE, or a POLYLINE of two vertices when the pen width is to be kept, because a LINE
// here carries no width.
void toutdxf::DxfLinie(double x1, double y1, double x2, double y2, quint8 r, quint8 g, quint8 b,
                       float penwidth, qint32 artstrichel)
{
    if (!plotdxfInitiated)
        return;
    const double ax = dxfx(x1), ay = dxfy(y1), bx = dxfx(x2), by = dxfy(y2);
    if (!endlich({ax, ay, bx, by}))
        return;
    // Without group 62 an entity takes the colour of its layer. Black lines therefore follow
    // liniennr from the layer table, as do all lines when allelinien1farbig is 5.
    const bool standardfarbe = (r == 0 && g == 0 && b == 0) || allelinien1farbig == 5;
    QByteArray farbe;
    if (!standardfarbe)
        farbe = QByteArray::number(dxffarbnummer(1, r, g, b));
    const char* typ = linientyp(artstrichel);
    auto kopf = [&](const char* art) {
        zeile("  0");
        zeile(art);
        zeile("  8");
        zeile(kLinie);
        if (!standardfarbe) {
            zeile(" 62");
            zeile(farbe);
        }
        zeile("6");
        zeile(typ);
    };
    // A width that is not above 0 (a negative one has no meaning in the
    // file) gives a plain line.
    if (mitstiftbreiten == 6 || !(penwidth > 0)) {
        kopf("LINE");
        zeile("10");
        zahl8(ax);
        zeile(" 20");
        zahl8(ay);
        zeile(" 30");
        zeile("0.0");
        zeile(" 11");
        zahl8(bx);
        zeile(" 21");
        zahl8(by);
        zeile(" 31");
        zeile(" 0");
    } else {
        // A penwidth of 5 gives 0.5 outside weltmodus. In weltmodus with myhilfsfaktor 2 it gives
        // 0.01 * 5 * 2 = 0.1. The same value serves as start and end width, so the line does not
        // taper.
        const double breite = weltmodus() ? 0.01 * penwidth * myhilfsfaktor : 0.1 * penwidth;
        const QByteArray wert = " " + zahl(breite, 3);
        // Group 66 with value 1 announces that vertices follow, the zero point is a placeholder,
        // and SEQEND must close the list. The vertices repeat layer, colour and line type through
        // kopf.
        kopf("POLYLINE");
        for (const char* z : {" 66", "  1", " 40"})
            zeile(z);
        zeile(wert);
        zeile(" 41");
        zeile(wert);
        for (const char* z : {" 10", " 0.0", " 20", " 0.0", " 30", " 0.0", " 70", "   0"})
            zeile(z);
        for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{bx, by}}) {
            kopf("VERTEX");
            zeile("10");
            zahl8(x);
            zeile(" 20");
            zahl8(y);
            zeile(" 30");
            zeile("0.0");
        }
        zeile("  0");
        zeile("SEQEND");
    }
    ++anzahlen_.linien;
    schreibeaus();
}

void toutdxf::DxfTexte(double x, double y, const QString& txt, const QString& fontname, quint8 r, quint8 g,
                       quint8 b, double Height, double Angle)
{
    if (!plotdxfInitiated)
        return;
    const double ax = dxfx(x), ay = dxfy(y);
    // The height is scaled by the vertical factor alone, so different scales in x and y do not
    // distort it. dxfx and dxfy above have no part in this value.
    double hoehe = faktorschriftgroesse * Height;
    if (weltmodus())
        hoehe *= myhilfsfaktor;
    if (!endlich({ax, ay, hoehe, Angle}))
        return;
    const bool standardfarbe = (r == 0 && g == 0 && b == 0) || alletexte1farbig == 5;
    const QString wert = einzeilig(txt);
    zeile("  0");
    zeile("TEXT");
    zeile("  8");
    zeile(kText);
    if (!standardfarbe) {
        zeile(" 62");
        zeile(QByteArray::number(dxffarbnummer(2, r, g, b)));
    }
    zeile(" 10");
    zahl8(ax);
    zeile(" 20");
    zahl8(ay);
    zeile(" 30");
    zeile("0.0");
    zeile(" 40");
    zahl8(hoehe);
    zeile("  1");
    // The test must stay the same as the one for $DWGCODEPAGE in Initplot. If alsanifontausgeben
    // changed between the two calls, readers would decode the bytes with the wrong code page.
    const QByteArray text = alsanifontausgeben == 5 ? platform::toCp850(wert) : platform::toCp1252(wert);
    ohneplatzmerken(wert, text, ohneplatz_);
    zeile(text);
    zeile(" 50");
    zeile(fileRealText(Angle).toLatin1());
    for (const char* z : {" 72", "  0", " 73", "  0", "  7"})
        zeile(z);
    // The style names must exist in the STYLE table that Initplot writes. The font name is
    // compared without regard to case, and all fonts other than symbol share STANDARD.
    zeile(fontname.toLower() == QLatin1String("symbol") ? "GREEKS" : "STANDARD");
    ++anzahlen_.texte;
    schreibeaus();
}

// Expects finished DXF coordinates and an open plot, which DxfSolid has checked. SOLID fills its
// corners in the order 1, 2, 4, 3, so callers pass the last two of a quadrilateral swapped. White
// areas get no colour group and take the colour of their layer; farbe is ignored for them.
void toutdxf::solid(const char* layer, bool weiss, qint32 farbe, double x1, double y1, double x2, double y2,
                    double x3, double y3, double x4, double y4)
{
    if (!endlich({x1, y1, x2, y2, x3, y3, x4, y4}))
        return;
    zeile("  0");
    zeile("SOLID");
    zeile("  8");
    zeile(layer);
    if (!weiss) {
        zeile(" 62");
        zeile(QByteArray::number(farbe));
    }
    const char* codes[] = {" 10", " 20", " 11", " 21", " 12", " 22", " 13", " 23"};
    const double werte[] = {x1, y1, x2, y2, x3, y3, x4, y4};
    for (int i = 0; i < 8; ++i) {
        zeile(codes[i]);
        zahl8(werte[i]);
    }
    ++(weiss ? anzahlen_.weissflaechen : anzahlen_.fuellungen);
    schreibeaus();
}

// Fills a polygon with one or more SOLIDs. py is changed on the way: its count is limited, a
// closing point is dropped and the list is clipped, so callers must not expect their points back.
void toutdxf::DxfSolid(tfillpoly& py, rcolor_ext rc)
{
    if (!plotdxfInitiated)
        return;
    const bool weiss = rc.r == 255 && rc.g == 255 && rc.b == 255;
    if (weiss && weissefarbflaechenfuellen == nichtdarstellen_)
        return;
    const char* layer = weiss ? kWeiss : kFuellung;
    const qint32 farbe = weiss ? 0 : dxffarbnummer(3, rc.r, rc.g, rc.b);

    // The points sit at poly[1] to poly[anz]. Limiting the count keeps the index poly[n] below
    // within maxpolygonpunkte.
    py.anz = std::clamp(py.anz, 0, qint32(maxpolygonpunkte));
    qint32 n = py.anz;
    if (n < 3)
        return;
    // A repeated first point would add an edge of length zero. A square given as five points with
    // the last equal to the first goes on with four.
    if (py.poly[size_t(n)].x == py.poly[1].x && py.poly[size_t(n)].y == py.poly[1].y) {
        --n;
        py.anz = n;
    }
    if (n < 3)
        return;
    // The cut at the clip edges may add corners beyond what the list holds:
    // the fill is cut from all of them.
    // (The list itself is clipped as before, for whoever reads it after.)
    const std::vector<Clippunkt> p = geclipptepunkte(py, clipxmin, clipymin, clipxmax, clipymax);
    // Must come after geclipptepunkte, which needs the corners before this call cuts the list in
    // place.
    clippepolygon(py, clipxmin, clipymin, clipxmax, clipymax);
    n = qint32(p.size());
    if (n < 3)
        return;
    auto px = [&](qint32 i) { return dxfx(p[size_t(i - 1)].x); };
    auto pyy = [&](qint32 i) { return dxfy(p[size_t(i - 1)].y); };
    if (n == 3) {
        // A SOLID has four corners, so a triangle repeats its third one.
        solid(layer, weiss, farbe, px(1), pyy(1), px(2), pyy(2), px(3), pyy(3), px(3), pyy(3));
        return;
    }
    // A convex quadrilateral is one SOLID (filled in the corner order 1, 2,
    // 4, 3); everything else is cut into triangles that cover the polygon
    // exactly.
    if (n == 4) {
        bool links = false, rechts = false;
        for (qint32 i = 1; i <= 4; ++i) {
            const auto& a = p[size_t(i - 1)];
            const auto& b = p[size_t(i % 4)];
            const auto& c = p[size_t((i + 1) % 4)];
            // The sign of the cross product tells which way the outline turns at b. The corners
            // (0,0), (4,0), (1,1), (0,4) give 4 and then -8; mixed signs mean a dent or a
            // crossing, and the shape goes to the triangles. A value of 0, from corners in a
            // straight line, speaks for neither side.
            const double k = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            links = links || k > 0;
            rechts = rechts || k < 0;
        }
        if (!(links && rechts)) {
            solid(layer, weiss, farbe, px(1), pyy(1), px(2), pyy(2), px(4), pyy(4), px(3), pyy(3));
            return;
        }
    }
    std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (qint32 i = 1; i <= n; ++i) {
        x[size_t(i - 1)] = p[size_t(i - 1)].x;
        y[size_t(i - 1)] = p[size_t(i - 1)].y;
    }
    // Triangles are found in device units and hold zero-based indices into x and y; conversion to
    // DXF coordinates follows per corner. Each triangle is an entity of its own and is counted as
    // one area.
    for (const Dreieck& d : ohrenschneiden(x, y)) {
        const size_t a = size_t(d[0]), b = size_t(d[1]), c = size_t(d[2]);
        solid(layer, weiss, farbe, dxfx(x[a]), dxfy(y[a]), dxfx(x[b]), dxfy(y[b]), dxfx(x[c]), dxfy(y[c]),
              dxfx(x[c]), dxfy(y[c]));
    }
}
