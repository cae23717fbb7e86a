// The CPT block of the program's settings file.
#include "base/texte.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"

// One object serves both directions: einstsave and einstload take their legend hooks from here.
// The hooks have to be set before either runs, since an empty one is skipped.
Cptlegendeneinstellungen& cptlegendeneinstellungen()
{
    static Cptlegendeneinstellungen e;
    return e;
}

namespace
{

const QChar kTab = QLatin1Char('\t');
const QChar kRaute = QLatin1Char('#');

/// Three whole numbers of a line as bytes; the rest of the line is skipped.
void farbelesen(TextFileReader& f, quint8& r, quint8& g, quint8& b)
{
    const QStringList teile = f.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Assigned one by one, so "12 x 5" sets r to 12, raises the error and leaves g and b alone.
    // Only the low byte is kept: 300 becomes 44.
    quint8* ziel[3] = {&r, &g, &b};
    for (int i = 0; i < 3; ++i) {
        qint32 w = 0;
        if (i >= teile.size() || !parseFileInt(teile[i], w)) {
            if (!f.hasError())
                f.setError(ganzezahlerwartet(teile.value(i)));
            return;
        }
        *ziel[i] = quint8(w & 0xFF);
    }
}

} // namespace

// The file has no keys. Order alone identifies a line, so any change here needs the same change in
// einstload.
void tdrucksondierung::einstsave(TextFileWriter& f) const
{
    f.writeLine(ueberspitzendruck);
    f.writeLine(ueberrf);
    f.writeLine(ueberes);
    f.writeLine(uebermantelreibung);
    // A tab inside the caption would end field 2 early on loading, hence ohnetabulator.
    f.writeLine(QString::number(reibungfarbig) + kTab + ohnetabulator(ueberpwdr) + kTab);
    f.writeLine(QString::number(esfarbig) + QStringLiteral(" # ") + ueberphi + QStringLiteral(" # ") +
                uebercu + QStringLiteral(" # "));
    f.writeLine(QStringLiteral("%1 %2 %3").arg(reibrot).arg(reibgruen).arg(reibblau));
    f.writeLine(QStringLiteral("%1 %2 %3").arg(esrot).arg(esgruen).arg(esblau));
    const Cptlegendeneinstellungen& l = cptlegendeneinstellungen();
    if (l.cptlegendespeichern)
        l.cptlegendespeichern(f);
    if (l.rflegendespeichern)
        l.rflegendespeichern(f);
}

void tdrucksondierung::einstload(TextFileReader& f)
{
    ueberspitzendruck = f.readLine();
    ueberrf = f.readLine();
    ueberes = f.readLine();
    uebermantelreibung = f.readLine();
    // Set before the line is examined, because a line without a tab holds only the number and
    // brings no caption.
    ueberpwdr = QStringLiteral("Porenwasserdruck [MN/m²]");
    const QString z5 = f.readLine();
    if (z5.contains(kTab)) {
        textzubyte(getteilstring(z5, 1, kTab), reibungfarbig);
        ueberpwdr = getteilstring(z5, 2, kTab);
    } else {
        textzubyte(z5, reibungfarbig, true);
    }
    const QString z6 = f.readLine();
    // "1 # a # b # " gives 1, "a" and "b". An empty third field keeps the present uebercu, whereas
    // ueberphi is taken over even when empty.
    if (z6.contains(kRaute)) {
        textzubyte(getteilstring(z6, 1, kRaute), esfarbig);
        ueberphi = getteilstring(z6, 2, kRaute).trimmed();
        const QString cu = getteilstring(z6, 3, kRaute).trimmed();
        if (!cu.isEmpty())
            uebercu = cu;
    } else {
        textzubyte(z6, esfarbig, true);
    }
    farbelesen(f, reibrot, reibgruen, reibblau);
    farbelesen(f, esrot, esgruen, esblau);
    const Cptlegendeneinstellungen& l = cptlegendeneinstellungen();
    // After a failed colour line the position in the file is no longer reliable, so the hooks are
    // not called.
    if (l.cptlegendeladen && !f.hasError())
        l.cptlegendeladen(f);
    if (l.rflegendeladen && !f.hasError())
        l.rflegendeladen(f);
}
