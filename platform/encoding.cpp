/*
 * Converts between QString's UTF-16 and two single-byte code pages, and checks bytes for
 * well-formed UTF-8. Decoding looks up bytes from 0x80 upwards in a 128-entry table; encoding uses
 * a 65536-entry reverse table derived from that same table on first use and then kept. Both
 * directions map one byte to one UTF-16 unit, so input and output have equal length, and a
 * surrogate pair encodes to two '?'. The UTF-8 check stands apart and uses no table.
 */
#include "platform/encoding.h"

#include <array>
#include <memory>

namespace platform {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,};

// Same layout as kCp1252High: the index is the byte less 0x80, so byte 0x81 is entry 1, U+00FC.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,};

// The byte of every UTF-16 unit in one code page ('?' where it has none).
using Rueckwaerts = std::array<char, 0x10000>;

Rueckwaerts rueckwaerts(const std::array<char16_t, 128>& high)
{
    Rueckwaerts r;
    r.fill('?');
    // Both tables hold only units from 0x80 upwards, so the loop over `high` cannot overwrite
    // these ASCII entries.
    for (std::size_t u = 0; u < 0x80; ++u)
        r[u] = char(u);
    // The first byte wins where a code page maps two bytes to one unit.
    for (std::size_t i = high.size(); i-- > 0;)
        r[high[i]] = char(0x80 + i);
    return r;
}

// With kCp1252High, byte 0x41 stays U+0041, while byte 0x80 reads entry 0 and gives U+20AC.
QString decode(QByteArrayView bytes, const std::array<char16_t, 128>& high)
{
    // The contents may stay uninitialised because the loop writes every unit.
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    // Plain char can be signed: byte 0x80 would then be negative, pass the test for ASCII and
    // never reach the table.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        d[i] = p[i] < 0x80 ? char16_t(p[i]) : high[p[i] - 0x80];
    return out;
}

// Writes exactly text.size() bytes and no terminating zero; the caller provides the room.
void encode(char* d, const QString& text, const Rueckwaerts& table)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        d[i] = p[i] < 0x80 ? char(p[i]) : table[p[i]];
}

void encode(QByteArray& out, const QString& text, const Rueckwaerts& table)
{
    const qsizetype start = out.size();
    // One byte per unit makes this the exact size. The write pointer is taken only after the
    // resize, which may move the buffer.
    out.resize(start + text.size());
    encode(out.data() + start, text, table);
}

const Rueckwaerts& cp1252Rueckwaerts()
{
    // Built once, on the first call; the reference handed out stays valid until static objects are
    // destroyed at exit.
    static const auto table = std::make_unique<Rueckwaerts>(rueckwaerts(kCp1252High));
    return *table;
}

const Rueckwaerts& cp850Rueckwaerts()
{
    static const auto table = std::make_unique<Rueckwaerts>(rueckwaerts(kCp850High));
    return *table;
}

} // namespace

QString fromCp1252(QByteArrayView bytes) { return decode(bytes, kCp1252High); }
QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    encode(out, text, cp1252Rueckwaerts());
    return out;
}
bool fitsCp1252(const QString& text)
{
    // '?' in the table marks a unit without a byte; '?' itself is below 0x80.
    const Rueckwaerts& table = cp1252Rueckwaerts();
    // Empty text fits. U+20AC finds byte 0x80 and passes; U+0142 finds '?' and fails, as does
    // either half of a surrogate pair.
    for (QChar c : text)
        if (c.unicode() >= 0x80 && table[c.unicode()] == '?')
            return false;
    return true;
}
void appendCp1252(QByteArray& bytes, const QString& text) { encode(bytes, text, cp1252Rueckwaerts()); }
void writeCp1252(const QString& text, char* ziel) { encode(ziel, text, cp1252Rueckwaerts()); }
QString fromCp850(QByteArrayView bytes) { return decode(bytes, kCp850High); }
QByteArray toCp850(const QString& text)
{
    QByteArray out;
    encode(out, text, cp850Rueckwaerts());
    return out;
}
void appendCp850(QByteArray& bytes, const QString& text) { encode(bytes, text, cp850Rueckwaerts()); }
void writeCp850(const QString& text, char* ziel) { encode(ziel, text, cp850Rueckwaerts()); }

bool isValidUtf8(const QByteArray& bytes)
{
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    // At the top of each round `i` stands on the first byte of a sequence; empty input skips the
    // loop and counts as valid.
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int more = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // C0 and C1 are left out above because they could only begin overlong forms of values
            // below 0x80; two-byte sequences therefore need no range check later.
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Keeps the reads below inside the buffer: E2 82 alone has n = 2 and more = 2, so it is
        // refused as cut short.
        if (i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The lead byte alone does not rule these out: E0 80 80 gives 0, ED A0 80 gives 0xD800 and
        // F4 90 80 80 gives 0x110000.
        if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
}

} // namespace platform
