/*
 * Runs the interpreter on a short text, numbers the errors it returns and shows them in one
 * message box.
 */
#include "sep/sepfehlerdialog.h"

#include "base/translate.h"

#include "platform/messagebox.h"

QStringList sepfehlerzeilen(const std::vector<SepFehler>& fehler)
{
    QStringList zeilen;
    zeilen << uebersetzedialogtext(QStringLiteral("Folgende Fehler sind aufgetreten:"));
    int nr = 0;
    // Category and message go in by one arg call, so a "%3" inside a category stays literal text.
    for (const SepFehler& f : fehler)
        zeilen << QStringLiteral("%1) %2: %3").arg(++nr, 2).arg(f.kategorie, f.meldung);
    return zeilen;
}

void zeigesepfehler(const QString& caption, const std::vector<SepFehler>& fehler)
{
    if (fehler.empty())
        return;
    const QString titel = caption.isEmpty() ? uebersetzedialogtext(QStringLiteral("Fehler")) : caption;
    platform::messageBox(titel, sepfehlerzeilen(fehler).join(QLatin1Char('\n')),
                         {uebersetzedialogtext(QStringLiteral("OK    "))},
                         1, 1);
}

bool interpretiereundzeige(tsep& interpreter, const QString& kurztext, int naltecodenummernvergabe,
                           const QString& caption)
{
    const std::vector<SepFehler> fehler = interpreter.interpretiere(kurztext, naltecodenummernvergabe);
    zeigesepfehler(caption, fehler);
    // Long texts cut at 250 characters are also reported as errors, so false can follow a run that
    // reached its end.
    return fehler.empty();
}
