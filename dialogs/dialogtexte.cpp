#include "dialogs/dialogtexte.h"

#include "base/dateihaken.h"
#include "base/translate.h"

#include <QStringList>

// Every translation of the dialog engines passes through these two
// functions: part by part (parts of at least 5 characters) or as a whole
// text, as dialog texts. German texts stay as written while there is no
// translator.
QString dialogteiluebersetzen(const QString& text) { return uebersetzetext(text, 5, kDialogtext); }
QString dialogganzuebersetzen(const QString& text) { return uebersetzedialogtext(text); }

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
