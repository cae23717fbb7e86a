#pragma once
// A printed PDF page as grey values (pdftoppm), the box its ink takes, and
// the PDF's page count (pdfinfo).
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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

/// The box around every pixel (x, y) of a `breite` x `hoehe` page made at
/// `dpi` for which `zaehlt(x, y)`; none when there is none.
template <class Zaehlt>
std::optional<Tintenkasten> pixelkasten(int breite, int hoehe, int dpi, Zaehlt&& zaehlt)
{
    int l = breite, o = hoehe, r = -1, u = -1;
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            if (zaehlt(x, y)) {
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

/// The box around every pixel darker than `schwelle` of a page made at
/// `dpi`; none on a blank page.
inline std::optional<Tintenkasten> tintenkasten(const Grauseite& s, int dpi, int schwelle = 128)
{
    return pixelkasten(s.breite, s.hoehe, dpi, [&](int x, int y) { return s.wert(x, y) < schwelle; });
}

inline bool hatwerkzeug(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

/// The pages of a PDF (pdfinfo); -1 when it cannot tell.
inline int pdfseiten(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
