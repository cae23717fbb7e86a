/*
 * Runs the platform's colour dialog on three colour bytes and stores or reads the shared custom
 * colours as lines of text. farbdialog2 and farbdialog only settle the caption; both end in
 * farbdialogmitkopf, which does the work. Colours are held here with red in the low byte, while
 * the dialog wants blue there, so each value passes through zurgb on its way in and again on its
 * way out.
 */
#include "base/farbdialog.h"

#include "base/dateien.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "platform/colordialog.h"

namespace
{

constexpr std::array<quint32, kEigenefarben> kVorgaben = {
    40191u,    49407u,    12632319u, 65280u,    12648192u, 12648384u, 16711680u, 16760832u,
    16761024u, 16777215u, 14606046u, 12632256u, 0u,        16777152u, 16761087u, 12648447u,
};

// A colour value of the platform's dialog (0xRRGGBB) and back.
quint32 zurgb(quint32 wert) { return ((wert & 0xFFu) << 16) | (wert & 0xFF00u) | ((wert >> 16) & 0xFFu); }

} // namespace

std::array<quint32, kEigenefarben> eigenefarben = kVorgaben;

void initeigenefarben() { eigenefarben = kVorgaben; }

quint32 farbwert(quint8 r, quint8 g, quint8 b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }

void farbbytes(quint32 wert, quint8& r, quint8& g, quint8& b)
{
    r = quint8(wert & 0xFFu);
    g = quint8((wert >> 8) & 0xFFu);
    b = quint8((wert >> 16) & 0xFFu);
}

bool farbdialogmitkopf(quint8& r, quint8& g, quint8& b, const QString& kopf)
{
    platform::ColorDialogRequest anfrage;
    anfrage.caption = kopf;
    anfrage.rgb = zurgb(farbwert(r, g, b));
    for (int i = 0; i < kEigenefarben; ++i)
        anfrage.custom[size_t(i)] = zurgb(eigenefarben[size_t(i)]);
    const bool gewaehlt = platform::runColorDialog(anfrage);
    // The custom colours are the dialog's own: what the user put there
    // stays for the next dialog, also when no colour was chosen.
    for (int i = 0; i < kEigenefarben; ++i)
        eigenefarben[size_t(i)] = zurgb(anfrage.custom[size_t(i)] & 0xFFFFFFu);
    // Without a choice r, g and b keep the caller's values.
    if (!gewaehlt)
        return false;
    farbbytes(zurgb(anfrage.rgb & 0xFFFFFFu), r, g, b);
    return true;
}

bool farbdialog(quint8& r, quint8& g, quint8& b, const QString& name, int ohnetitel)
{
    return farbdialogmitkopf(
        r, g, b, ohnetitel == 0 ? uebersetzedialogtext(QStringLiteral("Farbe")) + QStringLiteral(": ") + uebersetzedialogtext(name) : QString());
}

bool farbdialog2(quint8& r, quint8& g, quint8& b, const QString& name, int ohnetitel)
{
    return farbdialog(r, g, b, name, ohnetitel != 0 || name.isEmpty() ? 1 : 0);
}

void schreibeeigenefarben(TextFileWriter& datei)
{
    datei.writeLine(QString::number(kEigenefarben - 1));
    for (quint32 f : eigenefarben)
        datei.writeLine(QString::number(f));
}

bool lieseigenefarben(TextFileReader& datei)
{
    QString zeile;
    qint32 letzter = 0;
    if (!datei.readLine(zeile))
        return false;
    if (!parseFileInt(zeile, letzter) || letzter < 0) {
        datei.setError(QStringLiteral("Ungültige Anzahl eigener Farben"));
        return false;
    }
    // A block with more colours than the dialog holds is read to its end,
    // so that the lines after it stay in step.
    std::array<quint32, kEigenefarben> neu = eigenefarben;
    const qint64 anzahl = qint64(letzter) + 1;
    for (qint64 i = 0; i < anzahl; ++i) {
        qint32 wert = 0;
        if (!datei.readLine(zeile))
            return false;
        if (!parseFileInt(zeile, wert) || wert < 0 || wert > 0xFFFFFF) {
            datei.setError(QStringLiteral("Ungültige Farbe"));
            return false;
        }
        if (i < kEigenefarben)
            neu[size_t(i)] = quint32(wert);
    }
    // Keeps the reader in step after a short block: with last index 9, ten colours are read and
    // the six lines for 10 to 15 skipped. From 15 upwards the loop does not run.
    for (qint32 i = letzter + 1; i <= kEigenefarben - 1; ++i)
        if (!datei.readLine(zeile))
            return false;
    eigenefarben = neu;
    return true;
}
