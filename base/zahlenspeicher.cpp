/*
 * Saves doubles in the per-user store as a count under the base name and the raw bytes of each
 * value under that name plus its 1-based number. Constructing reads them; saving takes one
 * wertesetzen per value, in order, then schreiben. Both directions share one array.
 */
#include "base/zahlenspeicher.h"

#include "platform/userstore.h"

#include <cstring>

tmyregistry* myregistry = nullptr;

namespace {
const QString kFirma = QStringLiteral("VRD-Software");
}

tmyregistry::tmyregistry(const QString& nname, const QString& zusatzkennung)
    : kennung(nname + QStringLiteral("tmyregistry") + zusatzkennung), prgname(nname)
{
    lesen();
}

bool tmyregistry::lesen()
{
    vorhanden = false;
    anzgueltig = 0;
    platform::UserStore store(kFirma, prgname);
    const auto count = store.readInt(kennung);
    if (!count || *count < 0)
        return false;
    // A damaged count must not make us allocate without bound.
    anzaload = std::min<qint32>(*count, 10000);
    // Filled before reading, so an early return leaves zeros, not undefined values, behind the
    // last intact one.
    werte.fill(0.0, anzaload);
    for (int i = 1; i <= anzaload; ++i) {
        const auto bytes = store.readBytes(kennung + QString::number(i));
        if (!bytes || bytes->size() != int(sizeof(double)))
            return false;
        double v = 0;
        std::memcpy(&v, bytes->constData(), sizeof v);
        werte[i - 1] = v;
        anzgueltig = i;
    }
    vorhanden = true;
    return true;
}

bool tmyregistry::getwert(int nr, double& wert) const
{
    if (nr < 1 || nr > anzaload || nr > werte.size())
        return false;
    wert = werte[nr - 1];
    return true;
}

void tmyregistry::wertesetzen(double nwert)
{
    // Counts from 0 whatever was read: after reading five values, the first call shrinks the array
    // to one, and getwert(2) fails.
    ++anzasave;
    werte.resize(anzasave);
    werte[anzasave - 1] = nwert;
}

bool tmyregistry::schreiben()
{
    platform::UserStore store(kFirma, prgname);
    bool ok = store.writeInt(kennung, anzasave);
    for (int i = 1; i <= anzasave; ++i) {
        QByteArray bytes(sizeof(double), '\0');
        std::memcpy(bytes.data(), &werte[i - 1], sizeof(double));
        // The write stands before "&& ok" so that one failure does not skip the remaining values.
        ok = store.writeBytes(kennung + QString::number(i), bytes) && ok;
    }
    return ok;
}
