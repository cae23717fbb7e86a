#pragma once
// A printed PDF page as grey values (pdftoppm), and the box its ink takes.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cctype>
#include <optional>

/// A page as grey values, a byte a pixel, rows from the top.
struct Grauseite {
    int breite = 0, hoehe = 0;
    QByteArray grau;
    int wert(int x, int y) const { return quint8(grau[qsizetype(y) * breite + x]); }
};

/// Page `nr` of `pdf` at `dpi` (pdftoppm, beside the PDF); none when it
/// cannot be made or read.
inline std::optional<Grauseite> pdfgrauseite(const QString& pdf, int dpi, int nr = 1)
{
    const QString stamm = QFileInfo(pdf).absolutePath() + QStringLiteral("/seite");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QString::number(nr), QStringLiteral("-l"),
                                         QString::number(nr), QStringLiteral("-singlefile"), pdf, stamm});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return std::nullopt;
    QFile f(stamm + QStringLiteral(".pgm"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    // "P5" <w> <h> <max> and one blank, then the raster.
    int feld = 0, pos = 2;
    int werte[3] = {0, 0, 0};
    while (feld < 3 && pos < b.size()) {
        while (pos < b.size() && std::isspace(uchar(b[pos])))
            ++pos;
        int v = 0;
        while (pos < b.size() && std::isdigit(uchar(b[pos])))
            v = v * 10 + (b[pos++] - '0');
        werte[feld++] = v;
    }
    ++pos;
    Grauseite s{werte[0], werte[1], b.mid(pos)};
    if (s.breite <= 0 || s.grau.size() < qsizetype(s.breite) * s.hoehe)
        return std::nullopt;
    return s;
}

/// A box on the page in millimetres from its top left corner.
struct Tintenkasten {
    double links, oben, rechts, unten;
};

/// The box around every pixel darker than `schwelle` of a page made at
/// `dpi`; none on a blank page.
inline std::optional<Tintenkasten> tintenkasten(const Grauseite& s, int dpi, int schwelle = 128)
{
    int l = s.breite, o = s.hoehe, r = -1, u = -1;
    for (int y = 0; y < s.hoehe; ++y)
        for (int x = 0; x < s.breite; ++x)
            if (s.wert(x, y) < schwelle) {
                l = std::min(l, x);
                r = std::max(r, x);
                o = std::min(o, y);
                u = std::max(u, y);
            }
    if (r < 0)
        return std::nullopt;
    const double mm = 25.4 / dpi;
    return Tintenkasten{l * mm, o * mm, (r + 1) * mm, (u + 1) * mm};
}
