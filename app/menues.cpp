// The two menu bars, their rebuild and the commands of the empty state.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/menu.h"
#include "base/sysinfo.h"
#include "base/translate.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "platform/window.h"
#include "sheet/auswahl.h"

#include <QFileInfo>

namespace
{

/// Ids of the empty state's recent files: the "&Datei" menu has 4 items,
/// the separator after them is 105.
constexpr int kLeerErsteDatei = 106;

/// The definition list; made at start-up, but the menus may be asked for
/// before (tests of single pieces).
tmenudefinition& definition()
{
    if (!menudefinition)
        menudefinition = new tmenudefinition;
    return *menudefinition;
}

/// Shared end of "new" and a successful load in the empty state.
void dokumentbeginnt()
{
    keindokument = false;
    ansichtobenzeigen();
    menuneuaufbauen();
    if (smarty)
        smarty->createikons(12, 0);
    if (hclientfenster)
        hclientfenster->invalidate();
}

} // namespace

void leermenuaufbauen()
{
    tmenudefinition& liste = definition();
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Laden|S|&Beenden|"));
    menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Copyright|&Hilfe|&VRD-Support|"));
}

void menuaufbauen()
{
    tmenudefinition& liste = definition();
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"),
              QStringLiteral("&Neu|&Laden|&Hinzuladen|&Speichern|Speichern &unter|S|smartwork Import|S|"
                             "Drucker &einstellen|&Drucken|&Mehrere Dateien drucken|S|&Beenden|"));
    for (int i : {1, 3, 4, 5, 7})
        menupunktaus(liste, 1, i);
    // The Edit menu: item i sends command 200 + i, so it has no separators.
    menuhinzu(liste, QStringLiteral("&Bearbeiten"),
              QStringLiteral("&Rückgängig|&Wiederherstellen|&Ausschneiden|&Kopieren|&Einfügen|&Löschen|"
                             "Markierte Objekte &verschieben|Alles &markieren|Aus&wahlmodus|"
                             "Rückgängig &einstellen|"));
    if (translate && translate->vorhanden())
        menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Aktualisieren|&Spracheinstellung|"));
    else
        menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Aktualisieren|"));
}

void menuneuaufbauen()
{
    if (!hhauptfenster)
        return;
    menuaufbauen();
    erstellemenuleiste(hhauptfenster, definition());
    setzefenstertitel(hhauptfenster, QFileInfo(dokumentname).fileName());
    setzebearbeitenmenue();
}

void befehlohnedokument(int id)
{
    // The free-drawing editor ends any pending input here once it exists.
    if (id == 101) {
        if (!neuerlaubt())
            return;
        dokumentleeren();
        datengesichert = true;
        dokumentname = freiernonamedateiname(kzqdateimuster);
        dokumentbeginnt();
    } else if (id == 104) {
        if (beendenerlaubt() && hhauptfenster)
            hhauptfenster->destroy();
    } else if (id >= kLeerErsteDatei && id < kLeerErsteDatei + kDateilisteMax) {
        const int n = id - kLeerErsteDatei + 1;
        if (n > dateilistenlaenge)
            return;
        const QString pfad = dateiliste[n - 1];
        if (pfad.isEmpty())
            return;
        if (!dateivorhanden(pfad)) {
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Datei|") + pfad + QStringLiteral("|existiert nicht !|"),
                              QStringLiteral("OK      |"), 0, 1);
            return;
        }
        const QString vorher = dokumentname;
        dokumentname = pfad;
        if (kzqdateiladen(false, true, false, false, dokumentname)) {
            kzqdateimuster = dokumentname;
            dokumentbeginnt();
        } else {
            dokumentname = vorher;
        }
    } else if (id == 102) {
        if (kzqdateiladen(false, false, false, false, dokumentname))
            dokumentbeginnt();
    } else if (id == 201) {
        infoboxzeigen();
    } else if (id == 202) {
        hilfezeigen();
    } else if (id == 203) {
        oeffnekontaktseite();
    }
}

void hilfezeigen()
{
    // The help command "contents" of the help opener.
    constexpr int kHilfeInhalt = 3;
    zeigehilfe(nullptr, programmname + QStringLiteral(".hlp"), QString(), true, kHilfeInhalt);
}

void infoboxzeigen()
{
    const int knopf = meldungsbox(programmname,
                                  kVersionstext + QStringLiteral("   ") + kVersionsdatum +
                                      QStringLiteral("|Graphische Darstellung von Bohrprofilen,|"
                                                     "Rammsondierungen, Brunnenausbauten,|"
                                                     "Drucksondierungen und Messwertdiagrammen|"),
                                  QStringLiteral("OK      |S&ystem   |"), 0, 1);
    if (knopf == 2)
        zeigesysteminfo();
}
