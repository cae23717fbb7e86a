#pragma once
// The plain parser and encoder that the load and save benchmarks hold the
// program's readers and writers against, and the check that the parser
// read the values the program read.
#include "platform/encoding.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cstring>
#include <vector>

namespace bench
{

/// The file real form by std::to_chars at `p`: " d.dddddddddddddd" "E",
/// the exponent's sign and four digits (23 characters); returns its end.
inline char* plainreal23(char* p, double x)
{
    *p++ = x < 0 ? '-' : ' ';
    if (x == 0) {
        std::memcpy(p, "0.00000000000000E+0000", 22);
        return p + 22;
    }
    char t[32];
    const char* e = std::to_chars(t, t + sizeof t, x < 0 ? -x : x, std::chars_format::scientific, 14).ptr;
    std::memcpy(p, t, 16);
    p += 16;
    *p++ = 'E';
    *p++ = t[17];
    int exponent = 0;
    std::from_chars(t + 18, e, exponent);
    for (int i = 3; i >= 0; --i, exponent /= 10)
        p[i] = char('0' + exponent % 10);
    return p + 4;
}

/// A number with `d` decimals by std::to_chars at `p`; returns its end.
inline char* plainfest(char* p, double x, int d) { return std::to_chars(p, p + 64, x, std::chars_format::fixed, d).ptr; }

/// A whole number by std::to_chars at `p`; returns its end.
inline char* plainganz(char* p, long long x) { return std::to_chars(p, p + 24, x).ptr; }

/// What the plain parser read: the numbers of every line that holds
/// nothing else, and every other line decoded, each in file order.
struct Klartext {
    std::vector<double> zahlen;
    std::vector<QString> texte;
    void leeren()
    {
        zahlen.clear();
        texte.clear();
    }
};

/// Plain code reading `bytes` (lines ended by CR LF or LF): each line is
/// split at blanks and tabs; when every piece is a number (std::from_chars)
/// the numbers are kept, else the line is decoded from the Windows code
/// page and kept as a text.
inline void klartextlesen(const QByteArray& bytes, Klartext& aus)
{
    aus.leeren();
    const char* p = bytes.constData();
    const char* const ende = p + bytes.size();
    while (p < ende) {
        const char* e = static_cast<const char*>(std::memchr(p, '\n', size_t(ende - p)));
        if (!e)
            e = ende;
        const char* const z = e > p && e[-1] == '\r' ? e - 1 : e;
        const size_t vorher = aus.zahlen.size();
        bool zahlen = true;
        for (const char* q = p; q < z && zahlen;) {
            while (q < z && (*q == ' ' || *q == '\t'))
                ++q;
            if (q == z)
                break;
            double v = 0;
            const auto r = std::from_chars(q, z, v);
            zahlen = r.ec == std::errc() && (r.ptr == z || *r.ptr == ' ' || *r.ptr == '\t');
            if (zahlen)
                aus.zahlen.push_back(v);
            q = r.ptr;
        }
        if (!zahlen || aus.zahlen.size() == vorher) {
            aus.zahlen.resize(vorher);
            aus.texte.push_back(platform::fromCp1252(QByteArray::fromRawData(p, z - p)));
        }
        p = e + 1;
    }
}

/// Whether `teil` stands in `ganz` in its order (each value equal, with
/// any values between): the values the program read are among those the
/// plain parser read.
template <class T> bool teilfolge(const std::vector<T>& ganz, const std::vector<T>& teil)
{
    size_t i = 0;
    for (const T& w : teil) {
        while (i < ganz.size() && !(ganz[i] == w))
            ++i;
        if (i == ganz.size())
            return false;
        ++i;
    }
    return true;
}

/// Plain code encoding decoded lines into one buffer: each line in the
/// Windows code page, ended by CR LF, written where the last one ended
/// (the buffer is made large enough first).
inline void klartextschreiben(const std::vector<QString>& zeilen, QByteArray& aus)
{
    qsizetype n = 0;
    for (const QString& zeile : zeilen)
        n += zeile.size() + 2;
    aus.resize(n);
    char* p = aus.data();
    for (const QString& zeile : zeilen) {
        platform::writeCp1252(zeile, p);
        p += zeile.size();
        *p++ = '\r';
        *p++ = '\n';
    }
}

/// The lines of `bytes`, decoded (the plain encoder's input).
inline std::vector<QString> zeilenvon(const QByteArray& bytes)
{
    std::vector<QString> r;
    qsizetype a = 0;
    while (a < bytes.size()) {
        qsizetype e = bytes.indexOf('\n', a);
        if (e < 0)
            e = bytes.size();
        const qsizetype z = e > a && bytes[e - 1] == '\r' ? e - 1 : e;
        r.push_back(platform::fromCp1252(QByteArray::fromRawData(bytes.constData() + a, z - a)));
        a = e + 1;
    }
    return r;
}

} // namespace bench
