#include "graphics/geraet.h"

#include "base/globale.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"

#include <array>

namespace
{

// Registered file devices, indexed by code / 2 (codes 2, 4, 20, 40 fit).
std::array<KernelDevice*, 21> g_geraete{};

// A device coordinate as an integer for the trace.
QString ganz(double v)
{
    qint32 r = 0;
    if (!kernelrunden(v, r))
        return QStringLiteral("?");
    return QString::number(r);
}

QString punkte(const tfillpoly& liste)
{
    QString s = QString::number(liste.anz);
    for (qint32 i = 1; i <= liste.anz && i <= kMaxFillPoints; ++i)
        s += QLatin1Char(' ') + QString::number(liste.poly[i].x) + QLatin1Char(' ') +
             QString::number(liste.poly[i].y);
    return s;
}

} // namespace

std::optional<OutputDevice> aktuellesgeraet()
{
    switch (ausgabegeraet) {
    case int(OutputDevice::Screen):
    case int(OutputDevice::Dxf):
    case int(OutputDevice::PlotFile):
    case int(OutputDevice::Printer):
    case int(OutputDevice::TextTrace):
    case int(OutputDevice::DrawingCapture):
        return OutputDevice(ausgabegeraet);
    default:
        return std::nullopt;
    }
}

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

bool TextTraceDevice::beginPicture()
{
    letzterstift_.clear();
    zeilen_.append(QStringLiteral("begin %1 %2").arg(geraetfaktor).arg(formatfaktor, 0, 'f', 4));
    return true;
}

void TextTraceDevice::line(double x1, double y1, double x2, double y2)
{
    zeilen_.append(QStringLiteral("line %1 %2 %3 %4").arg(ganz(x1), ganz(y1), ganz(x2), ganz(y2)));
}

void TextTraceDevice::fill(tfillpoly& liste, rcolor_ext farbe)
{
    zeilen_.append(
        QStringLiteral("fill %1 %2 %3 %4").arg(farbe.r).arg(farbe.g).arg(farbe.b).arg(punkte(liste)));
}

void TextTraceDevice::penChanged()
{
    const QString zeile = QStringLiteral("pen %1 %2 %3 %4")
                              .arg(stiftrot)
                              .arg(stiftgruen)
                              .arg(stiftblau)
                              .arg(double(stiftbreite), 0, 'f', 3);
    if (zeile == letzterstift_)
        return;
    letzterstift_ = zeile;
    zeilen_.append(zeile);
}

void TextTraceDevice::clipRectChanged(qint32 xmin, qint32 ymin, qint32 xmax, qint32 ymax)
{
    zeilen_.append(QStringLiteral("cliprect %1 %2 %3 %4").arg(xmin).arg(ymin).arg(xmax).arg(ymax));
}

void TextTraceDevice::clipPolygonChanged(const tfillpoly& liste)
{
    zeilen_.append(QStringLiteral("clippoly ") + punkte(liste));
}

namespace
{
// Quotes and backslashes inside a text are escaped, so a reader can take the
// text back from between the quotes.
QString zitat(QString t)
{
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}
} // namespace

void TextTraceDevice::text(double x, double y, const QString& text)
{
    zeilen_.append(QStringLiteral("text %1 %2 %3 %4 %5 %6")
                       .arg(ganz(x), ganz(y))
                       .arg(aktzeichensatz)
                       .arg(textrichtung, 0, 'f', 3)
                       .arg(zeichenvergroesserung, 0, 'f', 3)
                       .arg(zitat(text)));
}

void TextTraceDevice::picture(const KernelPicture& bild)
{
    // The file name is written last, so that it may hold blanks.
    zeilen_.append(QStringLiteral("picture %1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(ganz(bild.x), ganz(bild.y), ganz(bild.plotbreite), ganz(bild.plothoehe))
                       .arg(bild.transparent)
                       .arg(bild.mitrahmen)
                       .arg(bild.pdf ? bild.seite : 0)
                       .arg(bild.dateiname));
}

void TextTraceDevice::patternTile(double x, double y, double breite, double hoehe, const QString& pfad)
{
    zeilen_.append(QStringLiteral("bitmap %1 %2 %3 %4 %5")
                       .arg(x, 0, 'f', 3)
                       .arg(y, 0, 'f', 3)
                       .arg(breite, 0, 'f', 3)
                       .arg(hoehe, 0, 'f', 3)
                       .arg(pfad));
}

void TextTraceDevice::objectBegins(int art, int nummer)
{
    if (objektmarken_)
        zeilen_.append(QStringLiteral("object %1 %2").arg(art).arg(nummer));
}

void TextTraceDevice::textDropped(double x, double y, const QString& text)
{
    if (objektmarken_)
        zeilen_.append(QStringLiteral("textcut %1 %2 %3").arg(ganz(x), ganz(y), zitat(text)));
}

QString TextTraceDevice::text() const
{
    QString s;
    for (const QString& z : zeilen_)
        s += z + QLatin1Char('\n');
    return s;
}
