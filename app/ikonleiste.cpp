#include "app/ikonleiste.h"

#include "base/klemmbrett.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "platform/keys.h"

void ikonleistebelegen()
{
    if (!smarty)
        return;
    smarty->setikon(2, tsmarty::WM_COMMAND, 102, 0);
    // The two printer pictures send the multi-file print and the output
    // dialog; their tooltips name those commands, not the pictures' own.
    smarty->setikontxt(4, tsmarty::WM_COMMAND, 111, 0, QStringLiteral("Mehrere Dateien drucken"));
    smarty->setikontxt(5, tsmarty::WM_COMMAND, 110, 0, QStringLiteral("Drucken"));
    smarty->setikon(7, tsmarty::WM_KEYDOWN, platform::VK_ESCAPE, 0);
    smarty->setikon(14, tsmarty::WM_COMMAND, 9997, 0);
    smarty->setikon(15, tsmarty::WM_COMMAND, 9998, 0);
    // Undo and redo; greyed by the Edit-menu rule while there is nothing to do.
    smarty->setikontxt(17, tsmarty::WM_COMMAND, 201, 0, QStringLiteral("Rückgängig"));
    smarty->setikontxt(18, tsmarty::WM_COMMAND, 202, 0, QStringLiteral("Wiederherstellen"));
    smarty->createdone();
}

void klemmbrettmeldungeneinrichten()
{
    klemmbrettmelder().fehler = [](const QString& titel, const QString& text, const QString& knoepfe) {
        meldungsboxmitton(titel, text, knoepfe, 0, 1);
    };
    klemmbrettmelder().bestaetigung = [](const QString& text) { meldungbestaetigen(text); };
}
