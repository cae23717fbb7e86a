#include "graphics/geraet.h"

#include "base/globale.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace
{

// The room the trace reserves at the start: a sheet of profiles writes a few
// megabytes, a test scene a few kilobytes.
constexpr size_t kTracePuffer = size_t(1) << 20;

// The longest fixed form of a double with up to 20 decimals: 309 digits,
// sign, point and decimals.
constexpr int kMaxDezimalen = 20;
constexpr size_t kDezimalRaum = 309 + 2 + kMaxDezimalen;

// The two digits of every number below 100.
constexpr std::array<char, 200> kZiffernpaare = [] {
    std::array<char, 200> a{};
    for (int i = 0; i < 100; ++i) {
        a[size_t(2 * i)] = char('0' + i / 10);
        a[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return a;
}();

// 10^1 … 10^19: a value at or above kZehner[n - 1] has more than n digits.
constexpr std::array<unsigned long long, 19> kZehner = [] {
    std::array<unsigned long long, 19> a{};
    unsigned long long z = 1;
    for (unsigned long long& e : a)
        e = z *= 10;
    return a;
}();

// Writes the decimal digits of v at z and returns the end, the last two
// digits first, straight into place.
char* ziffern(char* z, unsigned long long v)
{
    size_t n = 1;
    while (n < 20 && v >= kZehner[n - 1])
        ++n;
    char* const ende = z + n;
    char* a = ende;
    while (v >= 100) {
        a -= 2;
        std::memcpy(a, &kZiffernpaare[size_t(v % 100 * 2)], 2);
        v /= 100;
    }
    if (v >= 10)
        std::memcpy(a - 2, &kZiffernpaare[size_t(v * 2)], 2);
    else
        a[-1] = char('0' + v);
    return ende;
}

// Gives the buffer room for at least n bytes behind its first `laenge`.
// realloc moves a large buffer by remapping its pages, without copying them.
void wachsen(TextTraceDevice::Puffer& p, size_t n)
{
    const size_t neu = std::max({p.kapazitaet * 2, p.laenge + n, size_t(64)});
    char* d = static_cast<char*>(std::realloc(p.daten.get(), neu));
    if (!d)
        throw std::bad_alloc();
    (void)p.daten.release();
    p.daten.reset(d);
    p.kapazitaet = neu;
}

// Formats the fields of one trace line straight into the buffer, each number
// with std::to_chars in the C locale. The line counts as written once it is
// ended.
class Zeile
{
  public:
    explicit Zeile(TextTraceDevice::Puffer& puffer) : p_(puffer), z_(puffer.daten.get() + puffer.laenge) {}
    // The keyword that starts the line.
    Zeile& wort(std::string_view w)
    {
        raum(w.size());
        std::memcpy(z_, w.data(), w.size());
        z_ += w.size();
        return *this;
    }
    // A blank and an integer.
    Zeile& zahl(long long v)
    {
        raum(22);
        *z_++ = ' ';
        if (v < 0)
            *z_++ = '-';
        // The magnitude in unsigned arithmetic, so the smallest value fits.
        z_ = ziffern(z_, v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v));
        return *this;
    }
    // A blank and a number with a fixed count of decimals.
    Zeile& dezimal(double v, int stellen)
    {
        stellen = std::clamp(stellen, 0, kMaxDezimalen);
        raum(kDezimalRaum);
        *z_++ = ' ';
        const auto r = std::to_chars(z_, z_ + kDezimalRaum - 1, v, std::chars_format::fixed, stellen);
        if (r.ec == std::errc())
            z_ = r.ptr;
        return *this;
    }
    // A blank and a device coordinate rounded to an integer, or `?` when it
    // does not fit 32 bits.
    Zeile& ganz(double v)
    {
        qint32 r = 0;
        if (!kernelrunden(v, r))
            return wort(" ?");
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
    // A text in UTF-8 as it stands.
    Zeile& utf8(const QString& t)
    {
        utf8(t, false);
        return *this;
    }
    // A blank and a text in UTF-8 as it stands.
    Zeile& roh(const QString& t)
    {
        wort(" ");
        utf8(t, false);
        return *this;
    }
    // A blank and a text in double quotes; quotes and backslashes inside it
    // are escaped, so a reader can take the text back from between the quotes.
    Zeile& zitat(const QString& t)
    {
        wort(" \"");
        utf8(t, true);
        return wort("\"");
    }
    // Ends the line; it now belongs to the trace.
    void ende()
    {
        wort("\n");
        p_.laenge = size_t(z_ - p_.daten.get());
    }

  private:
    // Makes room for n more bytes at the write position.
    void raum(size_t n)
    {
        if (size_t(p_.daten.get() + p_.kapazitaet - z_) >= n)
            return;
        const size_t geschrieben = size_t(z_ - p_.daten.get());
        const size_t alt = p_.laenge;
        p_.laenge = geschrieben; // the line begun so far moves along
        wachsen(p_, n);
        p_.laenge = alt;
        z_ = p_.daten.get() + geschrieben;
    }
    void utf8(const QString& t, bool maskieren)
    {
        // Each UTF-16 unit gives at most three bytes; an escaped one two.
        raum(3 * size_t(t.size()));
        bool ascii = true;
        for (const QChar c : t)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            for (const QChar c : t) {
                const char z = char(c.unicode());
                if (maskieren && (z == '\\' || z == '"'))
                    *z_++ = '\\';
                *z_++ = z;
            }
            return;
        }
        // Quote and backslash never occur inside a multi-byte sequence.
        for (const char z : t.toUtf8()) {
            if (maskieren && (z == '\\' || z == '"'))
                *z_++ = '\\';
            *z_++ = z;
        }
    }
    TextTraceDevice::Puffer& p_;
    char* z_; // the write position
};

} // namespace

std::array<KernelDevice*, 21> g_kernelgeraete{};

void setzekernelgeraet(OutputDevice geraet, KernelDevice* implementierung)
{
    if (geraet == OutputDevice::Screen || geraet == OutputDevice::Printer)
        return;
    g_kernelgeraete[size_t(geraet) / 2] = implementierung;
}

void TextTraceDevice::Puffer::Freigabe::operator()(char* p) const { std::free(p); }

TextTraceDevice::TextTraceDevice() { wachsen(puffer_, kTracePuffer); }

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
    // The line is written, and taken back when it repeats the last pen.
    const size_t anfang = puffer_.laenge;
    Zeile(puffer_).wort("pen").zahl(stiftrot).zahl(stiftgruen).zahl(stiftblau).dezimal(double(stiftbreite), 3).ende();
    const std::string_view stift(puffer_.daten.get() + anfang, puffer_.laenge - anfang);
    if (stift == letzterstift_) {
        puffer_.laenge = anfang;
        return;
    }
    letzterstift_.assign(stift);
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

void TextTraceDevice::append(const QString& zeile) { Zeile(puffer_).utf8(zeile).ende(); }

const QStringList& TextTraceDevice::lines() const
{
    // The buffer only grows between two clears: the lines written since the
    // last call are added.
    const std::string_view b = bytes();
    while (gelesen_ < b.size()) {
        const size_t e = std::min(b.find('\n', gelesen_), b.size());
        zeilen_.append(QString::fromUtf8(b.data() + gelesen_, qsizetype(e - gelesen_)));
        gelesen_ = e + 1;
    }
    return zeilen_;
}

QString TextTraceDevice::text() const
{
    const std::string_view b = bytes();
    return QString::fromUtf8(b.data(), qsizetype(b.size()));
}
