#include "base/dateidienste.h"

#include <QFileInfo>

QString freiernonamedateiname(const QString& dateiname)
{
    // Stored names may come from Windows: split at either separator.
    const int slash = std::max(dateiname.lastIndexOf(QLatin1Char('/')), dateiname.lastIndexOf(QLatin1Char('\\')));
    const QString folder = dateiname.left(slash + 1);
    const QString name = dateiname.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    for (int i = 0;; ++i) {
        const QString candidate = folder + QStringLiteral("Noname") + QString::number(i) + extension;
        if (!QFileInfo(candidate).exists())
            return candidate;
    }
}
