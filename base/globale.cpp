/*
 * Holds the process-wide state as plain global variables, which start with static values and are
 * then set in two stages. One routine resets the settings that need no window, the other fills in
 * folders, screen measures and output state. The client rectangle, zoom and picture offsets are
 * touched by neither and keep their initial values here. Command-line parsing stands apart: it
 * returns its result and writes no shared state.
 */
#include "base/globale.h"

#include "platform/folders.h"
#include "platform/screen.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

QString programmname;
QString programmverzeichnis;
QString arbeitsverzeichnis;
QString windowsverzeichnis;
QString startdokument;
QString dezimalzeichen = QStringLiteral(".");
QString systemdezimalzeichen = QStringLiteral(".");
int laengeneinheit = 0;
int dateilistenlaenge = 4;
bool hilfeschalter = true;
int ergebnisschrifthoehe = 12;

bool dateidialogaktiv = false;
bool standarddialogaktiv = false;
bool metadateiausgabe = false;
int ausgabegeraet = 0;
int ausgabegeraetwert = 1000;
int texthintergrundloeschen = NEIN;
int druckschriftgroesse = 8;
int zeichenmodus = -32000;
bool windowsnt3 = false;

int dialogbasisbreite = 8;
int dialogbasishoehe = 16;

int bildschirmbreite = 0;
int bildschirmhoehe = 0;
int clientlinks = 0, clientoben = 0, clientbreite = 2, clienthoehe = 2;
int clientrechts = 2, clientunten = 2;
int scrollposhori = 0, scrollposverti = 1000;
int scrollbalkenx = 0, scrollbalkeny = 1000;
int xlinksunten = 0, ylinksunten = 0;
int hori = 0, verti = 0;
bool bildverschoben = true;
double vergroesserung = 1.0;
double vergroesserungstandard = 1.0;
double bildzoom = 1.0, bildzoomstandard = 1.0;

namespace {
// Takes the window border, menu and scroll bars off the full screen, so a width of 1920 with
// border 8 and scroll bar 16 leaves 1896.
void usableScreenSize()
{
    const platform::ScreenMetrics& m = platform::screenMetrics();
    bildschirmbreite = m.screenWidth - m.borderWidth - m.vScrollWidth;
    bildschirmhoehe = m.screenHeight - m.borderHeight - m.menuHeight - m.hScrollHeight;
}
} // namespace

// Clears the program name too, so a name has to be assigned after this call, not before.
void kernstartwerte()
{
    laengeneinheit = 0;
    programmname.clear();
    hilfeschalter = true;
    dateilistenlaenge = 4;
    dezimalzeichen = QStringLiteral(".");
    systemdezimalzeichen = QLocale::system().decimalPoint();
    ergebnisschrifthoehe = 12;
    bildverschoben = true;
}

// The caps are upper limits only: a height of 20 becomes 16, while 13 stays 13.
void holedialogeinheiten()
{
    const platform::ScreenMetrics& m = platform::screenMetrics();
    dialogbasishoehe = std::min(16, m.dialogBaseHeight);
    dialogbasisbreite = std::min(8, m.dialogBaseWidth);
}

// The shortest run of arguments that names a file wins, and later arguments are ignored. With "my"
// and "plan.dat", "my" is tested first, then "my plan.dat".
QString dokumentauskommandozeile(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return {};
    QString name = arguments.first();
    for (int i = 1; !QFileInfo(name).isFile(); ++i) {
        // Ends the search once every argument has been joined and tested; without it the index
        // would run past the list.
        if (i >= arguments.size())
            return {};
        name += QLatin1Char(' ') + arguments[i];
    }
    return QFileInfo(name).absoluteFilePath();
}

void initglobale(bool, bool, bool)
{
    windowsnt3 = false;
    dateidialogaktiv = false;
    standarddialogaktiv = false;
    metadateiausgabe = false;
    // The default printer is asked for when a print first needs it
    // (standarddruckerholen): asking loads the print system's plugin and may
    // wait for its server, which the start does not need.
    druckschriftgroesse = 8;
    windowsverzeichnis = QStringLiteral("/etc");
    // Linux has no program folder the program may write to: its own files
    // go to the per-user configuration folder.
    programmverzeichnis = platform::configFolder();
    arbeitsverzeichnis = platform::startFolder();
    zeichenmodus = -32000;
    holedialogeinheiten();
    usableScreenSize();
    texthintergrundloeschen = NEIN;
    scrollposverti = 1000;
    scrollposhori = 0;
    ausgabegeraet = 0;
    ausgabegeraetwert = 1000;
}
