/*
 * Routes the controls' texts through one shared record of translator routines; a routine that is
 * not installed is an empty function, so each is tested before its call, with the German text or
 * the file routines' service as the fallback.
 */
#include "base/sprachdienste.h"

#include "base/dateihaken.h"

Sprachdienste& sprachdienste()
{
    static Sprachdienste dienste;
    return dienste;
}

QString uebersetzein(const QString& deutsch, int sprache)
{
    const Sprachdienste& d = sprachdienste();
    if (sprache == SPRACHE_DEUTSCH || !d.uebersetze)
        return deutsch;
    return d.uebersetze(deutsch, sprache);
}

QString alsdialogtext(const QString& text)
{
    const Sprachdienste& d = sprachdienste();
    // Without a routine of its own the translation service of the file
    // routines is asked, so one registration serves both.
    return d.dialogtext ? d.dialogtext(text) : dialogText(text);
}

QString alsganzerdialogtext(const QString& text)
{
    const Sprachdienste& d = sprachdienste();
    return d.ganzerdialogtext ? d.ganzerdialogtext(text) : text;
}

int tooltipsprache()
{
    const Sprachdienste& d = sprachdienste();
    if (d.spanischoderrussisch && d.spanischoderrussisch()) {
        // A reported language outside 1 to 4, such as 0 or 5, becomes German, so callers get one
        // of the four numbers.
        const int s = d.aktivesprache ? d.aktivesprache() : SPRACHE_DEUTSCH;
        return (s >= SPRACHE_DEUTSCH && s <= SPRACHE_RUSSISCH) ? s : SPRACHE_DEUTSCH;
    }
    const bool uebersetzt = d.dialogtexteuebersetzt ? d.dialogtexteuebersetzt() : dialogTextsTranslated();
    return uebersetzt ? SPRACHE_ENGLISCH : SPRACHE_DEUTSCH;
}
