/*
 * Puts up message boxes in one shape: each public function chooses title, buttons, icon and
 * minimum width, has boxtext prepare the message and passes it to zeige, which opens the
 * platform's modal box. Titles are translated on the way, messages only when the caller has not
 * done so.
 */
#include "dialogs/meldungen.h"

#include "dialogs/dialogtexte.h"
#include "platform/messagebox.h"

#include <QStringList>

namespace
{

// The text as shown: translated unless it already is, "|" as line ends, and
// blanks up to `mindestens` characters counted on the caller's text.
QString boxtext(const QString& text, int uebersetzt, int mindestens)
{
    QString t = uebersetzt != 0 ? text : dialogganzuebersetzen(text);
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    const int l = int(text.size());
    // The blanks go behind the last line: a 20-character text with a minimum of 51 gets 31 of
    // them, however long its translation is.
    if (l < mindestens)
        t += QString(mindestens - l, QLatin1Char(' '));
    return t;
}

int zeige(const QString& titel, const QString& text, const QStringList& knoepfe, int escape,
          platform::MessageIcon icon)
{
    return platform::messageBox(dialogganzuebersetzen(titel), text, knoepfe, 1, escape, icon);
}

} // namespace

bool meldungfehler(const QString& text, int uebersetzt)
{
    zeige(QStringLiteral("Fehler"), boxtext(text, uebersetzt, 51), {QStringLiteral("OK")}, 1,
          platform::MessageIcon::Error);
    return true;
}

bool meldunghinweis(const QString& text, int uebersetzt)
{
    // Escape counts as button 2, "Nein", so dismissing the question gives false.
    return zeige(QStringLiteral("Hinweis"), boxtext(text, uebersetzt, 71),
                 {dialogganzuebersetzen(QStringLiteral("Ja")), dialogganzuebersetzen(QStringLiteral("Nein"))},
                 2, platform::MessageIcon::Information) == 1;
}

bool meldungbestaetigen(const QString& text, int uebersetzt)
{
    zeige(QStringLiteral("Bestätigen"), boxtext(text, uebersetzt, 71), {QStringLiteral("OK")}, 1,
          platform::MessageIcon::Information);
    return true;
}

bool meldungbestaetigenok(const QString& text, int uebersetzt)
{
    // Escape stands for button 2 here too, so only OK gives true.
    return zeige(QStringLiteral("Bestätigen"), boxtext(text, uebersetzt, 71),
                 {QStringLiteral("OK"), dialogganzuebersetzen(QStringLiteral("Abbrechen"))}, 2,
                 platform::MessageIcon::Information) == 1;
}
