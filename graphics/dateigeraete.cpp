/*
 * Sends the kernel's drawing calls to three file outputs: a binary plot file, a line-based text
 * capture and the DXF writer. dateigeraeteanmelden hands one long-lived device object per output
 * to the kernel, which then calls beginPicture and the drawing methods on it. The devices keep no
 * state of their own: they share the file-scope stream and capture pointer here, and take pen,
 * font and dash settings from globals at the moment of each call. The plot file is opened lazily
 * by the first beginPicture and stays open until plotdateischliessen, while the capture file is
 * opened elsewhere and handed in through setzemincaddatei. World rectangle, world transform and
 * capture version must therefore be set before drawing starts.
 */
#include "graphics/dateigeraete.h"

#include "base/bufstream.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/dxfgeraet.h"
#include "graphics/ghost.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"
#include "platform/encoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

bool cadstreamoffen = false;
double weltrechteck[4] = {-1.0, -1.0, -1.0, -1.0};
bool weltkoordinatengesetzt = false;
double weltmassstabx = 1, weltmassstaby = 1, weltursprungx = 0, weltursprungy = 0, weltbezugx = 0,
       weltbezugy = 0;

namespace
{

std::unique_ptr<tbufstream> g_plotstream;
QString g_plotfehler;
QIODevice* g_mincad = nullptr;
QString g_mincadohneplatz; // see mincadohneplatz()

// A device coordinate less the plot-file offset, or nothing when it does
// not fit into 32 bits.
bool versetzt(double v, qint32& r)
{
    // The finite and range tests must come before the cast, since converting a double that does
    // not fit to qint32 is undefined. For example, 32768.4 rounds to 32768 and gives 2.
    if (!std::isfinite(v))
        return false;
    const double w = std::nearbyint(v) - kPlotversatz;
    if (w < std::numeric_limits<qint32>::min() || w > std::numeric_limits<qint32>::max())
        return false;
    r = qint32(w);
    return true;
}

// A whole device coordinate less the picture offset, held at the ends of the
// 32-bit range rather than wrapping.
qint32 bildversetzt(qint32 v)
{
    // The subtraction is done in 64 bits. Only the lower end needs holding because the offset is
    // positive: -2147483648 would become -2147516415 and is held at -2147483648.
    return qint32(std::max<qint64>(qint64(v) - kPlotbildversatz, std::numeric_limits<qint32>::min()));
}

// Writes the bit pattern of a float through intwrite, so 1.0 goes out as the integer 1065353216.
// Like byte and utf16 it uses the stream unchecked, so callers test plotbereit first.
void einzeln(float f)
{
    quint32 bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    g_plotstream->intwrite(qint32(bits));
}

void byte(quint8 b) { g_plotstream->write(&b, 1); }

void stiftfarbe()
{
    byte(stiftrot);
    byte(stiftgruen);
    byte(stiftblau);
}

// A text as UTF-16 code units of 2 bytes each, little-endian.
void utf16(const QString& t)
{
    // The loop runs over code units, not characters, so it matches the size() that callers write
    // as the length. A character beyond U+FFFF counts as two.
    for (const QChar c : t) {
        const quint16 u = c.unicode();
        byte(quint8(u & 0xFF));
        byte(quint8(u >> 8));
    }
}

// Guards the record writers: false without a stream and also when the stream exists but its status
// is not ok, as after a failed open.
bool plotbereit() { return g_plotstream && g_plotstream->status == tbufstream::statusok; }

// A name without its folders (Windows or Linux separators).
QString ohneordner(const QString& name)
{
    // Taking the larger index handles mixed separators: "a\b/c.x" gives "c.x". With no separator
    // both searches return -1 and the name is kept whole.
    const qsizetype i = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    return i < 0 ? name : name.mid(i + 1);
}

// Each record starts with its kind (2 line, 4 fill, 5 picture, 6 pattern area, 7 text) and a zero,
// followed by fields without names or a total length. The order and width of the writes are the
// format, so a reader depends on every one of them.
class PlotFileDevice final : public KernelDevice
{
  public:
    bool beginPicture() override
    {
        // Later pictures of the same output append to the open file, and the header is not written
        // again.
        if (cadstreamoffen)
            return plotbereit();
        setzesanduhr(1);
        // Set before the open is tried, so after a failure further calls return false here instead
        // of trying again, until plotdateischliessen clears the flag.
        cadstreamoffen = true;
        g_plotfehler.clear();
        g_plotstream = std::make_unique<tbufstream>(ausgabedateiname, tbufstream::artneu, 1024);
        if (g_plotstream->status != tbufstream::statusok) {
            // The output command shows this and stops; the kernel shows no boxes.
            g_plotfehler = QStringLiteral("Datei ") + ausgabedateiname + QStringLiteral("|kann nicht geöffnet werden !|");
            setzesanduhr(0);
            return false;
        }
        plotkopf(*g_plotstream);
        // The four values follow directly after the header of plotkopf and are always present;
        // -1.0 in all of them stands for no rectangle set.
        for (double w : weltrechteck)
            g_plotstream->doubwrite(weltkoordinatengesetzt ? w : -1.0);
        setzesanduhr(0);
        return true;
    }
    void line(double x1, double y1, double x2, double y2) override
    {
        // The test sits here and not in plotlinie, so a direct call of plotlinie writes its record
        // whatever zeichenausgabe says.
        if (!zeichenausgabe)
            plotlinie(x1, y1, x2, y2);
    }
    void fill(tfillpoly& liste, rcolor_ext farbe) override
    {
        if (!plotbereit())
            return;
        // Clipping comes before the shift because the clip bounds are in unshifted device units.
        // Both steps change the caller's list, which afterwards holds the clipped points less the
        // offset.
        clippepolygon(liste, clipxmin, clipymin, clipxmax, clipymax);
        // Points are numbered from 1, and the clamp keeps the index inside the list. A polygon
        // clipped away entirely still gives a record, with count 0.
        const qint32 n = std::clamp<qint32>(liste.anz, 0, kMaxFillPoints);
        for (qint32 i = 1; i <= n; ++i) {
            liste.poly[size_t(i)].x -= kPlotversatz;
            liste.poly[size_t(i)].y -= kPlotversatz;
        }
        g_plotstream->intwrite(4);
        g_plotstream->intwrite(0);
        g_plotstream->intwrite(n);
        byte(farbe.r);
        byte(farbe.g);
        byte(farbe.b);
        for (qint32 i = 1; i <= n; ++i) {
            g_plotstream->intwrite(liste.poly[size_t(i)].x);
            g_plotstream->intwrite(liste.poly[size_t(i)].y);
        }
    }
    void text(double x, double y, const QString& t) override
    {
        qint32 px, py;
        // Both coordinates are converted before the first write, so a text that does not fit is
        // dropped whole and leaves no partial record.
        if (!plotbereit() || !versetzt(x, px) || !versetzt(y, py))
            return;
        g_plotstream->intwrite(7);
        g_plotstream->intwrite(0);
        g_plotstream->intwrite(px);
        g_plotstream->intwrite(py);
        g_plotstream->intwrite(aktzeichensatz);
        einzeln(float(textrichtung));
        einzeln(float(zeichenvergroesserung));
        stiftfarbe();
        einzeln(stiftbreite);
        const QByteArray ansi = platform::toCp1252(t);
        // Converting there and back shows whether the code page holds the whole text. "Maß"
        // survives and is written as 3 and three bytes; "Ω" does not and is written as -1 and two
        // bytes.
        if (platform::fromCp1252(ansi) == t) {
            g_plotstream->intwrite(qint32(ansi.size()));
            g_plotstream->write(ansi.constData(), qint32(ansi.size()));
        } else {
            g_plotstream->intwrite(-qint32(t.size()));
            utf16(t);
        }
    }
    void picture(const KernelPicture& p) override
    {
        // The picture itself is not drawn (nor its frame): the record names
        // the file, and a reader places it.
        if (!plotbereit())
            return;
        g_plotstream->intwrite(5);
        g_plotstream->intwrite(0);
        g_plotstream->doubwrite(p.x - kPlotbildversatz);
        g_plotstream->doubwrite(p.y - kPlotbildversatz);
        g_plotstream->doubwrite(p.plotbreite);
        g_plotstream->doubwrite(p.plothoehe);
        g_plotstream->intwrite(p.transparent);
        // The length counts UTF-16 code units, so a name of 5 units is followed by 10 bytes.
        g_plotstream->intwrite(qint32(p.dateiname.size()));
        utf16(p.dateiname);
        // The tail depends on the kind of picture: two integers for a PDF, one for a DXF or DWG,
        // none otherwise.
        if (p.pdf) {
            g_plotstream->intwrite(p.seite);
            g_plotstream->intwrite(p.seiten);
        } else if (p.dxfdwg) {
            g_plotstream->intwrite(p.dpi);
        }
    }
    void patternArea(const KernelPatternArea& f) override
    {
        // One record stands for all the tiles of the area; its points and
        // corner take the picture record's offset.
        if (!plotbereit())
            return;
        const qint32 n = std::clamp<qint32>(f.umriss.anz, 0, kMaxFillPoints);
        g_plotstream->intwrite(6);
        g_plotstream->intwrite(0);
        g_plotstream->intwrite(n);
        byte(f.farbe.r);
        byte(f.farbe.g);
        byte(f.farbe.b);
        for (qint32 i = 1; i <= n; ++i) {
            // Points outside the range are held at its end, whereas line and text records are
            // dropped. The shifted values go straight to the stream, so the caller's outline stays
            // unchanged, unlike in fill.
            g_plotstream->intwrite(bildversetzt(f.umriss.poly[size_t(i)].x));
            g_plotstream->intwrite(bildversetzt(f.umriss.poly[size_t(i)].y));
        }
        g_plotstream->intwrite(0);
        g_plotstream->doubwrite(f.x - kPlotbildversatz);
        g_plotstream->doubwrite(f.y - kPlotbildversatz);
        g_plotstream->doubwrite(f.breite);
        g_plotstream->doubwrite(f.kachelhoehe);
        g_plotstream->intwrite(f.transparent);
        g_plotstream->intwrite(qint32(f.dateiname.size()));
        utf16(f.dateiname);
    }
};

// Drawing capture --------------------------------------------------------------

} // namespace

int mincaderfassungsversion = 1;

bool mincaderfassungoffen() { return g_mincad != nullptr; }

void mincadzeile(const QString& zeile)
{
    if (!g_mincad)
        return;
    const QByteArray bytes = platform::toCp1252(zeile);
    // Gets both the text and its converted bytes, so that lost characters are collected before the
    // line is written.
    ohneplatzmerken(zeile, bytes, g_mincadohneplatz);
    g_mincad->write(bytes + "\r\n");
}

namespace
{

// Turns hundredths of a millimetre into sheet millimetres and, if asked, into world coordinates.
// With reference 20, scale 100 and origin 500, x = 12000 becomes 120, then (120 - 20) * 100 / 1000
// + 500 = 510.
double weltx(double x)
{
    x *= 0.01;
    if (weltkoordinatenausgeben == JA)
        x = (x - weltbezugx) * weltmassstabx / 1000 + weltursprungx;
    return x;
}

double welty(double y)
{
    y *= 0.01;
    if (weltkoordinatenausgeben == JA)
        y = (y - weltbezugy) * weltmassstaby / 1000 + weltursprungy;
    return y;
}

QString real(double x) { return fileRealText(x); }
QString realn(double x, int d) { return QString::number(x, 'f', d); }

// Writes each object as a fixed sequence of text lines, all through mincadzeile. Coordinates pass
// through weltx and welty, so objects of all kinds share one coordinate system.
class CaptureDevice final : public KernelDevice
{
  public:
    bool beginPicture() override { return g_mincad != nullptr; }
    void line(double x1, double y1, double x2, double y2) override
    {
        if (!zeichenausgabe)
            mincadlinie(x1, y1, x2, y2);
    }
    void fill(tfillpoly& liste, rcolor_ext farbe) override
    {
        if (!g_mincad)
            return;
        const qint32 n = std::clamp<qint32>(liste.anz, 0, kMaxFillPoints);
        mincadzeile(QStringLiteral("4"));
        // Counts the lines from the colour line to the empty line after the points: seven before
        // the points, n points and the empty one. A triangle gives 11; the closing " 1" is not
        // counted.
        mincadzeile(QString::number(n + 8));
        mincadzeile(QStringLiteral("%1 %2 %3").arg(farbe.r).arg(farbe.g).arg(farbe.b));
        for (int i = 0; i < 2; ++i)
            mincadzeile(QStringLiteral("0 0 0 ") + real(0.2));
        mincadzeile(QStringLiteral("%1 ").arg(strichart) + real(strichlaenge));
        mincadzeile(QStringLiteral("5 0 6 ") + real(20.0) + QStringLiteral(" a"));
        mincadzeile(QStringLiteral("0 0 ") + real(5.0) + QLatin1Char(' ') + real(2.0) + QLatin1Char(' ') + real(0.0));
        mincadzeile(QString::number(n));
        for (qint32 i = 1; i <= n; ++i)
            mincadzeile(real(weltx(liste.poly[size_t(i)].x)) + QLatin1Char(' ') +
                        real(welty(liste.poly[size_t(i)].y)));
        mincadzeile(QString());
        mincadzeile(QStringLiteral(" 1"));
    }
    void text(double x, double y, const QString& t) override
    {
        if (!g_mincad)
            return;
        mincadzeile(QStringLiteral("2"));
        mincadzeile(QStringLiteral("2"));
        mincadzeile(QStringLiteral("%1 %2 0 %3 %4 %5 %6 %7 %8")
                        .arg(realn(weltx(x), 4), realn(welty(y), 4), realn(zeichenvergroesserung * 0.1, 2))
                        .arg(gedreht)
                        .arg(stiftrot)
                        .arg(stiftgruen)
                        .arg(stiftblau)
                        .arg(aktzeichensatz));
        // The text gets a line of its own and never passes through arg, so a percent sign in it
        // cannot be taken for a placeholder.
        mincadzeile(t);
        mincadzeile(QStringLiteral("1"));
    }
    void picture(const KernelPicture& p) override
    {
        if (!g_mincad)
            return;
        // One flag decides both the head and the closing line, so they agree: layer 7 gives "3 &
        // 7" and "7", otherwise "3" and "1".
        const bool mitebene = mincaderfassungsversion >= 2 && mincadebenenerhalten == 5;
        mincadzeile(mitebene ? QStringLiteral("3 & %1").arg(p.ebene) : QStringLiteral("3"));
        mincadzeile(QStringLiteral("2"));
        mincadzeile(p.dateiname);
        mincadzeile(QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(realn(weltx(p.x), 6), realn(welty(p.y), 6), realn(p.rb, 6), realn(p.rh, 6))
                        .arg(p.transparent)
                        .arg(p.mitrahmen));
        mincadzeile(mitebene ? QString::number(p.ebene) : QStringLiteral("1"));
    }
};

// DXF ---------------------------------------------------------------------------

class DxfDevice final : public KernelDevice
{
  public:
    // The writer is fetched anew at each call and must exist and be initialised; without it, lines
    // and fills are skipped.
    bool beginPicture() override { return dxfschreiber() && dxfschreiber()->getinit(); }
    void line(double x1, double y1, double x2, double y2) override
    {
        if (DxfKernelWriter* w = dxfschreiber(); w && w->getinit())
            w->DxfLinie(x1, y1, x2, y2, stiftrot, stiftgruen, stiftblau, stiftbreite, strichart);
    }
    void fill(tfillpoly& liste, rcolor_ext farbe) override
    {
        if (DxfKernelWriter* w = dxfschreiber(); w && w->getinit())
            w->DxfSolid(liste, farbe);
    }
    void text(double x, double y, const QString& t) override { dxftext(x, y, t); }
};

PlotFileDevice g_plotgeraet;
CaptureDevice g_capturegeraet;
DxfDevice g_dxfgeraet;

} // namespace

void dateigeraeteanmelden()
{
    // The kernel is given plain addresses; the objects have static storage and so outlive every
    // drawing.
    setzekernelgeraet(OutputDevice::Dxf, &g_dxfgeraet);
    setzekernelgeraet(OutputDevice::PlotFile, &g_plotgeraet);
    setzekernelgeraet(OutputDevice::DrawingCapture, &g_capturegeraet);
}

// Takes effect only when called before the beginPicture that opens the file, since the header is
// written just once.
void setzeweltkoordinaten(double w1, double w2, double w3, double w4)
{
    weltrechteck[0] = w1;
    weltrechteck[1] = w2;
    weltrechteck[2] = w3;
    weltrechteck[3] = w4;
    weltkoordinatengesetzt = true;
}

void plotkopf(tbufstream& s)
{
    s.intwrite(30);
    s.intwrite(4);
    s.intwrite(2017);
    s.intwrite(1);
    const quint8 fuenf = 5;
    s.write(&fuenf, 1);
    // With the four integers and the byte before them, these 19 zeros fill fields 1 to 24, so the
    // font count lands in field 25.
    for (int i = 0; i < 19; ++i)
        s.intwrite(0);
    qint32 n = 0;
    // The count precedes the entries and so needs a pass of its own. Its condition must stay the
    // same as the skip in the loop below, or a reader loses its place.
    for (int slot = 0; slot < kZeichensatzAnzahl; ++slot)
        if (const t_char_vec* z = zeichensatz(slot); z && z->charsetgeladen)
            ++n;
    s.intwrite(n);
    for (int slot = 0; slot < kZeichensatzAnzahl; ++slot) {
        const t_char_vec* z = zeichensatz(slot);
        if (!z || !z->charsetgeladen)
            continue;
        s.intwrite(slot);
        const QString name = ohneordner(z->charname);
        s.intwrite(qint32(name.size()));
        // Here each code unit is written as a full integer, not as two bytes as in the records.
        for (const QChar c : name)
            s.intwrite(c.unicode());
        s.intwrite(z->artset);
        if (z->artset == 1) {
            // A slot without a stored font description writes default values, so an entry of this
            // kind always has its five integers and eight bytes.
            const platform::LogFont lf = schriftarten[size_t(slot)].value_or(platform::LogFont{});
            for (qint32 v : {lf.height, lf.width, lf.escapement, lf.orientation, lf.weight})
                s.intwrite(v);
            const quint8 b[8] = {lf.italic,       lf.underline,    lf.strikeOut, lf.charSet,
                                 lf.outPrecision, lf.clipPrecision, lf.quality,  lf.pitchAndFamily};
            s.write(b, 8);
        }
    }
    s.intwrite(1);
}

// The stream stays owned here, and the pointer is no longer valid after plotdateischliessen.
tbufstream* plotdateistream() { return g_plotstream.get(); }

bool plotdateischliessen()
{
    // A file that was not written to the end does not replace the one there.
    const bool ok = !g_plotstream || g_plotstream->schliessen();
    g_plotstream.reset();
    cadstreamoffen = false;
    return ok;
}

// The text survives closing and is cleared only when the next open is tried.
QString plotdateifehler() { return g_plotfehler; }

void plotlinie(double x1, double y1, double x2, double y2)
{
    qint32 a, b, c, d;
    // All four coordinates must fit before anything is written; if one does not, the whole line is
    // left out.
    if (!plotbereit() || !versetzt(x1, a) || !versetzt(y1, b) || !versetzt(x2, c) || !versetzt(y2, d))
        return;
    g_plotstream->intwrite(2);
    g_plotstream->intwrite(0);
    g_plotstream->intwrite(a);
    g_plotstream->intwrite(b);
    g_plotstream->intwrite(c);
    g_plotstream->intwrite(d);
    g_plotstream->intwrite(strichart);
    einzeln(float(strichlaenge));
    stiftfarbe();
    einzeln(stiftbreite);
}

void setzemincaddatei(QIODevice* datei)
{
    // Cleared only when a new file is set, so the collected characters can still be read after the
    // capture is ended with null.
    if (datei)
        g_mincadohneplatz.clear();
    g_mincad = datei;
}

const QString& mincadohneplatz() { return g_mincadohneplatz; }

void mincadlinie(double x1, double y1, double x2, double y2)
{
    if (!g_mincad)
        return;
    mincadzeile(QStringLiteral("1"));
    mincadzeile(QStringLiteral("1"));
    // The first arg call fills %1 to %5 together, and each later one fills the lowest number left,
    // so the order of the calls must follow the numbering.
    mincadzeile(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 0 %9 %10 0 20")
                    .arg(real(weltx(x1)), real(welty(y1)), real(weltx(x2)), real(welty(y2)),
                         realn(stiftbreite, 5))
                    .arg(stiftrot)
                    .arg(stiftgruen)
                    .arg(stiftblau)
                    .arg(realn(strichlaenge, 2))
                    .arg(strichart));
    mincadzeile(QStringLiteral(" 1"));
}

// Goes through device units and then the same weltx and welty as the captured objects, so a point
// given here falls where the kernel's own lines put it.
void erfassungspunkt(double x, double y, double& X, double& Y)
{
    X = weltx(geraetx(x));
    Y = welty(geraety(y));
}
