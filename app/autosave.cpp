#include "app/autosave.h"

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
#include "platform/window.h"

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
    // have planted it; the test writes it once and removes it again.
    if (autosavemoeglich && !dateivorhanden(autosavedateiname)) {
        TextFileWriter datei;
        if (oeffnetextschreiben(datei, autosavedateiname)) {
            datei.writeLine(QStringLiteral("1"));
            autosavemoeglich = datei.commit();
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
