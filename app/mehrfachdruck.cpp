/*
 * Supplies the document steps of the multi-file print and binds it to command 111. Files to be
 * printed are loaded into the program's one current document, so its content and state are kept
 * beforehand and put back afterwards. The two steps belong in pairs: the second relies on what the
 * first stored and then empties the byte copy.
 */
#include "app/mehrfachdruck.h"

#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentdatei.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/meldungsbox.h"
#include "platform/window.h"
#include "base/fenster.h"

#include <QFile>

tmyallesdrucken* allesdrucken = nullptr;

bool tmyallesdrucken::istgueltig(const QString& name)
{
    if (!tallesdrucken::istgueltig(name))
        return false;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The limit keeps a file without line breaks from being read whole just to test its first
    // line.
    QByteArray zeile = f.readLine(4096);
    // Only the line end goes; blanks and a leading "SV" stay.
    if (zeile.endsWith('\n'))
        zeile.chop(1);
    // Must follow the removal of the line feed: in a line ending with CR LF the carriage return is
    // last only then.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return akzeptiertekennungen().contains(QString::fromLatin1(zeile));
}

void tmyallesdrucken::getbreitehoehe() { setbreitehoehe(ganzeblattbreite(), blatthoehe); }

bool tmyallesdrucken::myeinlesen(int nr)
{
    QString name = getname(nr);
    return kzqdateiladen(true, true, false, false, name);
}

bool tmyallesdrucken::myspeichern(const QString& name)
{
    QString ziel = name;
    return kzqdateispeichern(0, true, false, false, false, ziel);
}

bool tmyallesdrucken::gesichert() { return allesgesichert(); }

void tmyallesdrucken::vordemdrucken()
{
    vorher = dokumentbytes();
    vorhername = dokumentname;
    vorhermuster = kzqdateimuster;
    vorhergesichert = datengesichert;
    vorherversion = datensatzversion;
}

void tmyallesdrucken::nachdemdrucken(bool geladen, const QString& name)
{
    if (!geladen) {
        // The document of the last printed file must not stay under the
        // previous document's name: the previous document comes back from
        // memory.
        dokumentauslesen(vorher, QString(), false);
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Datei|") + name +
                              QStringLiteral("|kann nicht wieder geladen werden !|") +
                              QStringLiteral("Das bisherige Dokument bleibt erhalten.|"),
                          QStringLiteral("OK      |"), 0, 1);
    }
    // Done after either kind of reload, so that values set by loading are overwritten; a document
    // with unsaved changes counts as unsaved again.
    dokumentname = vorhername;
    kzqdateimuster = vorhermuster;
    datengesichert = vorhergesichert;
    datensatzversion = vorherversion;
    vorher.clear();
    if (hclientfenster)
        hclientfenster->invalidate();
}

void allesdruckenanlegen()
{
    delete allesdrucken;
    allesdrucken = new tmyallesdrucken;
    // The handler looks up the global at each call instead of capturing the pointer, so it also
    // works with an object made later.
    befehlersetzen(111, [] {
        if (allesdrucken)
            allesdrucken->editmulti(szenenausgabe, plotgeraet, QStringLiteral("Quor"), dokumentname);
    });
}

void allesdruckenfreigeben()
{
    befehlersetzen(111, {});
    delete allesdrucken;
    allesdrucken = nullptr;
}
