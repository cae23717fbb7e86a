#include "app/autosave.h"

#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "platform/folders.h"
#include "platform/userstore.h"
#include "platform/window.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

QString autosavedateiname;
bool autosavemoeglich = false;

void autosaveeinrichten()
{
    autosavedateiname = holezeittempdateiname(QStringLiteral("Autosave"), QStringLiteral("kzq"));
    autosaveaktiv = NEIN;
    autosavezaehler = 0;
    autosaveintervall = 300;
    autosavemoeglich = false;
    if (hclientfenster) {
        hclientfenster->startTimer(kAutosaveTimer, 1000);
        autosavemoeglich = hclientfenster->timerActive(kAutosaveTimer);
    }
    // The file lies in the private temporary folder, so no other user can
    // have planted it; the test writes it once and removes it again. It
    // need not reach the disk, and waiting for the disk would delay the
    // start.
    if (autosavemoeglich && !dateivorhanden(autosavedateiname)) {
        TextFileWriter datei;
        if (oeffnetextschreiben(datei, autosavedateiname)) {
            datei.writeLine(QStringLiteral("1"));
            autosavemoeglich = datei.commitUnsynced();
        } else {
            autosavemoeglich = false;
        }
        if (autosavemoeglich)
            autosavemoeglich = loeschedatei(autosavedateiname);
    }
}

void autosavetick()
{
    if (autosaveaktiv != JA || !autosavemoeglich)
        return;
    ++autosavezaehler;
    if (autosavezaehler <= autosaveintervall)
        return;
    // While a load, a save or a snapshot runs (a tick may arrive inside one
    // of their message boxes) the write waits; the count stays above the
    // interval, so the next free tick writes.
    if (dokumentiobeschaeftigt())
        return;
    schnappschussschreiben(autosavedateiname);
    autosavezaehler = 0;
}

void autosavedialog()
{
    if (!autosavemoeglich) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Autosave geht nicht !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return;
    }
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Autosave"));
    const int schalter =
        d.add(0, 0, QStringLiteral("Au&tosave nach [Minuten]:"), autosaveaktiv == JA ? 5 : 6);
    const int minuten = d.addlongint(250, 4, intzutext(autosaveintervall / 60, 2), 2);
    d.add(0, 32, QStringLiteral("Sicherung erfolgt in Datei:"), 1);
    d.add(0, 52, langerdateiname(autosavedateiname), 1, 1);
    const int ok = d.add(0, 88, QStringLiteral("&OK       "), 8);
    d.add(150, 88, QStringLiteral("&Abbruch  "), 7);
    d.swapaktiv(schalter, minuten);
    if (d.doit() != ok)
        return;
    autosaveaktiv = d.getbool56(schalter);
    if (autosaveaktiv == JA) {
        int m = autosaveintervall / 60;
        d.getlint(minuten, m);
        m = std::clamp(m, 1, std::numeric_limits<int>::max() / 60);
        autosaveintervall = m * 60;
        autosavezaehler = 0;
    }
}

void autosaveende()
{
    if (hclientfenster && hclientfenster->timerActive(kAutosaveTimer))
        hclientfenster->killTimer(kAutosaveTimer);
    if (autosavemoeglich)
        loeschedatei(autosavedateiname);
}

namespace
{

const QString kFirma = QStringLiteral("VRD-Software");
/// The per-user store's list of kept files that no start has named yet,
/// one path a line.
const QString kNochzumelden = QStringLiteral("autosave_aufbewahrt");

/// A name in `ordner` for the kept copy of the current document that no
/// file has yet: its name, "Autosave" and the time of the end.
QString aufbewahrungsname(const QString& ordner)
{
    QString name = QFileInfo(dokumentname).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("Dokument");
    const QString stamm = ordner + name + QStringLiteral("_Autosave_") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString pfad = stamm + QStringLiteral(".kzq");
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = stamm + QLatin1Char('_') + QString::number(n) + QStringLiteral(".kzq");
    return pfad;
}

/// Writes the document to `ziel`; while a load or save of the document runs
/// (the signal came inside one of its message boxes) the last autosave stands
/// in for it.
bool aufbewahrungschreiben(const QString& ziel)
{
    if (!dokumentiobeschaeftigt())
        return schnappschussschreiben(ziel).isEmpty();
    return QFileInfo::exists(autosavedateiname) && QFile::copy(autosavedateiname, ziel);
}

} // namespace

QString autosaveaufbewahrungsordner() { return platform::configFolder() + QStringLiteral("Autosave/"); }

QString autosaveaufbewahren()
{
    if (keindokument || allesgesichert())
        return {};
    // The configuration folder is always the user's own and always there;
    // a document's folder may be read-only or shared with others.
    QStringList ordner{autosaveaufbewahrungsordner()};
    if (!dokumentname.isEmpty())
        ordner << QFileInfo(dokumentname).absolutePath() + QLatin1Char('/');
    for (const QString& o : ordner) {
        if (!QDir().mkpath(o))
            continue;
        const QString ziel = aufbewahrungsname(o);
        if (!aufbewahrungschreiben(ziel))
            continue;
        platform::UserStore store(kFirma, programmname);
        QString liste = store.readString(kNochzumelden).value_or(QString());
        if (!liste.isEmpty())
            liste += QLatin1Char('\n');
        store.writeString(kNochzumelden, liste + ziel);
        return ziel;
    }
    return {};
}

void aufbewahrteautosavesmelden()
{
    const QStringList liste = platform::UserStore(kFirma, programmname)
                                  .readString(kNochzumelden)
                                  .value_or(QString())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (liste.isEmpty())
        return;
    for (const QString& datei : liste)
        if (QFileInfo::exists(datei))
            meldungsbox(QStringLiteral("Hinweis"),
                        QStringLiteral("Beim letzten Programmende waren Daten nicht gesichert.|"
                                       "Sie wurden aufbewahrt in der Datei|") +
                            QDir::toNativeSeparators(datei) +
                            QStringLiteral("|Laden Sie diese Datei, um weiterzuarbeiten.|"),
                        QStringLiteral("OK      |"), 0, 1);
    // Named once; the files stay where they are.
    platform::UserStore(kFirma, programmname).remove(kNochzumelden);
}
