#include "dialogs/dialogtexte.h"

#include "base/dateihaken.h"

#include <QStringList>

// Every translation of the dialog engines passes through these two
// functions. The translator reaches them through the hook it registers at
// start-up (German texts stay as written until then); the hook translates
// whole texts, so a text is translated part by part only once the
// translator offers that.
QString dialogteiluebersetzen(const QString& text) { return dialogText(text); }
QString dialogganzuebersetzen(const QString& text) { return dialogText(text); }

namespace
{
QString zeilen(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

void meldungsdialog(Meldungsart art, const QString& text)
{
    switch (art) {
    case Meldungsart::Information:
        meldungok(QStringLiteral("Information"), text, platform::MessageIcon::Information);
        return;
    case Meldungsart::Fehler:
        meldungok(QStringLiteral("Fehler"), text, platform::MessageIcon::Error);
        return;
    case Meldungsart::Warnung:
        meldungok(QStringLiteral("Warnung"), text, platform::MessageIcon::Warning);
        return;
    }
}

void meldungok(const QString& titel, const QString& text, platform::MessageIcon icon)
{
    platform::messageBox(titel, zeilen(text), QStringList{QStringLiteral("OK")}, 1, 1, icon);
}
