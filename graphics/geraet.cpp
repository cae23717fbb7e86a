#include "graphics/geraet.h"

#include "base/globale.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace
{

// Registered file devices, indexed by code / 2 (codes 2, 4, 20, 40 fit).
std::array<KernelDevice*, 21> g_geraete{};

// The room the trace reserves at the start: a sheet of profiles writes a few
// megabytes, a test scene a few kilobytes.
constexpr size_t kTracePuffer = size_t(1) << 20;

// Appends the fields of one trace line to a buffer, each number formatted
// with std::to_chars in the C locale.
class Zeile
{
  public:
    explicit Zeile(std::string& puffer) : p_(puffer) {}
    // The keyword that starts the line.
    Zeile& wort(std::string_view w)
    {
        p_.append(w);
        return *this;
    }
    // A blank and an integer.
    Zeile& zahl(long long v)
    {
        char b[24];
        b[0] = ' ';
        const auto r = std::to_chars(b + 1, b + sizeof b, v);
        p_.append(b, r.ptr);
        return *this;
    }
    // A blank and a number with a fixed count of decimals.
    Zeile& dezimal(double v, int stellen)
    {
        // The longest fixed form of a double: 309 digits, sign, point, decimals.
        char b[400];
        b[0] = ' ';
        const auto r = std::to_chars(b + 1, b + sizeof b, v, std::chars_format::fixed, stellen);
        p_.append(b, r.ec == std::errc() ? r.ptr : b + 1);
        return *this;
    }
    // A blank and a device coordinate rounded to an integer, or `?` when it
    // does not fit 32 bits.
    Zeile& ganz(double v)
    {
        qint32 r = 0;
        if (!kernelrunden(v, r)) {
            p_.append(" ?");
            return *this;
        }
        return zahl(r);
    }
    // A blank and the count and points of a polygon.
    Zeile& punkte(const tfillpoly& liste)
    {
        zahl(liste.anz);
        for (qint32 i = 1; i <= liste.anz && i <= kMaxFillPoints; ++i)
            zahl(liste.poly[i].x).zahl(liste.poly[i].y);
        return *this;
    }
    // A blank and a text in UTF-8 as it stands.
    Zeile& roh(const QString& t)
    {
        p_ += ' ';
        utf8(t, false);
        return *this;
    }
    // A blank and a text in double quotes; quotes and backslashes inside it
    // are escaped, so a reader can take the text back from between the quotes.
    Zeile& zitat(const QString& t)
    {
        p_.append(" \"");
        utf8(t, true);
        p_ += '"';
        return *this;
    }
    // Ends the line.
    void ende() { p_ += '\n'; }

  private:
    void utf8(const QString& t, bool maskieren)
    {
        bool ascii = true;
        for (const QChar c : t)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            for (const QChar c : t) {
                const char z = char(c.unicode());
                if (maskieren && (z == '\\' || z == '"'))
                    p_ += '\\';
                p_ += z;
            }
            return;
        }
        // Quote and backslash never occur inside a multi-byte sequence.
        for (const char z : t.toUtf8()) {
            if (maskieren && (z == '\\' || z == '"'))
                p_ += '\\';
            p_ += z;
        }
    }
    std::string& p_;
};

} // namespace

void setzekernelgeraet(OutputDevice geraet, KernelDevice* implementierung)
{
    const int i = int(geraet) / 2;
    if (geraet == OutputDevice::Screen || geraet == OutputDevice::Printer)
        return;
    g_geraete[i] = implementierung;
}

KernelDevice* kernelgeraet(OutputDevice geraet)
{
    if (geraet == OutputDevice::Screen || geraet == OutputDevice::Printer)
        return nullptr;
    return g_geraete[int(geraet) / 2];
}

TextTraceDevice::TextTraceDevice() { puffer_.reserve(kTracePuffer); }

bool TextTraceDevice::beginPicture()
{
    letzterstift_.clear();
    Zeile(puffer_).wort("begin").zahl(geraetfaktor).dezimal(formatfaktor, 4).ende();
    return true;
}

void TextTraceDevice::line(double x1, double y1, double x2, double y2)
{
    Zeile(puffer_).wort("line").ganz(x1).ganz(y1).ganz(x2).ganz(y2).ende();
}

void TextTraceDevice::fill(tfillpoly& liste, rcolor_ext farbe)
{
    Zeile(puffer_).wort("fill").zahl(farbe.r).zahl(farbe.g).zahl(farbe.b).punkte(liste).ende();
}

void TextTraceDevice::penChanged()
{
    std::string stift;
    Zeile(stift).wort("pen").zahl(stiftrot).zahl(stiftgruen).zahl(stiftblau).dezimal(double(stiftbreite), 3).ende();
    if (stift == letzterstift_)
        return;
    puffer_ += stift;
    letzterstift_ = std::move(stift);
}

void TextTraceDevice::clipRectChanged(qint32 xmin, qint32 ymin, qint32 xmax, qint32 ymax)
{
    Zeile(puffer_).wort("cliprect").zahl(xmin).zahl(ymin).zahl(xmax).zahl(ymax).ende();
}

void TextTraceDevice::clipPolygonChanged(const tfillpoly& liste)
{
    Zeile(puffer_).wort("clippoly").punkte(liste).ende();
}

void TextTraceDevice::text(double x, double y, const QString& text)
{
    Zeile(puffer_)
        .wort("text")
        .ganz(x)
        .ganz(y)
        .zahl(aktzeichensatz)
        .dezimal(textrichtung, 3)
        .dezimal(zeichenvergroesserung, 3)
        .zitat(text)
        .ende();
}

void TextTraceDevice::picture(const KernelPicture& bild)
{
    // The file name is written last, so that it may hold blanks.
    Zeile(puffer_)
        .wort("picture")
        .ganz(bild.x)
        .ganz(bild.y)
        .ganz(bild.plotbreite)
        .ganz(bild.plothoehe)
        .zahl(bild.transparent)
        .zahl(bild.mitrahmen)
        .zahl(bild.pdf ? bild.seite : 0)
        .roh(bild.dateiname)
        .ende();
}

void TextTraceDevice::patternTile(double x, double y, double breite, double hoehe, const QString& pfad)
{
    Zeile(puffer_).wort("bitmap").dezimal(x, 3).dezimal(y, 3).dezimal(breite, 3).dezimal(hoehe, 3).roh(pfad).ende();
}

void TextTraceDevice::objectBegins(int art, int nummer)
{
    if (objektmarken_)
        Zeile(puffer_).wort("object").zahl(art).zahl(nummer).ende();
}

void TextTraceDevice::textDropped(double x, double y, QChar c)
{
    if (objektmarken_)
        Zeile(puffer_).wort("textcut").ganz(x).ganz(y).zitat(QString(c)).ende();
}

void TextTraceDevice::append(const QString& zeile)
{
    const QByteArray u = zeile.toUtf8();
    puffer_.append(u.constData(), size_t(u.size()));
    puffer_ += '\n';
}

const QStringList& TextTraceDevice::lines() const
{
    // The buffer only grows between two clears: the lines written since the
    // last call are added.
    while (gelesen_ < puffer_.size()) {
        const size_t e = std::min(puffer_.find('\n', gelesen_), puffer_.size());
        zeilen_.append(QString::fromUtf8(puffer_.data() + gelesen_, qsizetype(e - gelesen_)));
        gelesen_ = e + 1;
    }
    return zeilen_;
}

QString TextTraceDevice::text() const { return QString::fromUtf8(puffer_.data(), qsizetype(puffer_.size())); }
