#include "dialogs/meldungsbox.h"

#include "platform/application.h"
#include "platform/messagebox.h"

#include <QStringList>
#include <cstdlib>

namespace {
// Splits "a|b|" into its "|"-ended parts, dropping what follows the last "|".
QStringList teile(const QString& text, int hoechstens)
{
    QStringList parts = text.split(QLatin1Char('|'));
    parts.removeLast();
    while (parts.size() > hoechstens)
        parts.removeLast();
    return parts;
}
} // namespace

int meldungsbox(const QString& titel, const QString& text, const QString& knoepfe, int flags, int vorgabe)
{
    (void)flags;
    QStringList zeilen = teile(text, 4);
    zeilen.removeAll(QString());
    const QStringList labels = teile(knoepfe, 3);
    const int standard = std::abs(vorgabe);
    return platform::messageBox(titel, zeilen.join(QLatin1Char('\n')), labels, standard, 1);
}

int meldungsboxmitton(const QString& titel, const QString& text, const QString& knoepfe, int flags, int vorgabe)
{
    platform::beep();
    return meldungsbox(titel, text, knoepfe, flags, vorgabe);
}
