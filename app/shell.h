#pragma once
// The application shell: program start-up and shutdown, the frame and client
// windows' handlers and the state of the empty program.
#include "profiles/profildarstellung.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class FrameWindow;
}

// State of the shell ------------------------------------------------------
extern bool keindokument;        ///< no document loaded (empty state)
extern int eingabemodus;         ///< pending sheet input: 0 none, 1 layer polygon, 2 four-point pick
extern bool dokumentwirdgelesen; ///< a document file is being read; painting is skipped
extern bool datengesichert;      ///< the document is saved
extern QString dokumentname;     ///< path of the current document
extern QString kzqdateimuster;   ///< file-dialog pattern of documents
extern QString plotdateiname;    ///< name of the binary plot file
extern int plotgeraet;           ///< output device chosen for the scene paint
extern int sepkuerzelenglisch;   ///< SEP abbreviations shown in English (5/6)
extern int sepdateninterpretieren; ///< SEP data are interpreted (5/6)

// Factory switches of the start-up initialisation (yes/no as 5/6) ----------
extern bool bptimportmoeglich;
extern int bodenfarbenhauptbodenarten;
extern bool pdfmoeglich;
extern bool dxfdwgmoeglich;
extern int weltkoordinatenausgeben;
extern int messlattenvorschichtpolygonen;
extern int schlagzahleninlegende;
extern int bodenaufsteigendsortieren;
extern int grundwasserbeirammsondierungen;
extern int zufallsgenerator;
extern int zoomnachladenzuruecksetzen;
extern int schlagzahluebermaxbeschriften;
extern int mincadzuerst;
extern int mitsepstandard;

// Undo and autosave switches read from the number store --------------------
extern bool rueckgaengigaktiv;   ///< undo switched on
extern int autosaveaktiv;        ///< autosave on (5/6)
extern int autosaveintervall;    ///< autosave interval in seconds

/// Fixed program identity.
inline const QString kFensterklasse = QStringLiteral("QUOR-Programm");
inline const QString kClientklasse = QStringLiteral("AQUOR-Programm");
inline const QString kProgrammname = QStringLiteral("VRD-LAMINORViewer");
inline const QString kVersionstext = QStringLiteral("Version 12.00");
inline const QString kVersionsdatum = QStringLiteral("01.11.2021");
/// Status text of the empty state.
inline const QString kLeerstatustext = QStringLiteral("Menüeintrag \"Datei / neu\" wählen");

/// Private messages of the client window: 2048 toggles the colour fill of
/// profiles and the coloured groundwater marks, 2049 switches the soil and
/// consistency legend, 2050 and 2051 are key presses (`wparam` the key), 2052
/// is the mouse wheel (`wparam` the wheel delta, 120 a notch) at the cursor.
void clientnachricht(int nachricht, int wparam);
/// Switches the soil and consistency legend (message 2049); set by the
/// legend once it exists.
extern std::function<void()> bodenkonsistenzlegendeumschalten;

/// The next paint shows the top left corner of the sheet (a document was
/// opened or started).
void ansichtobenzeigen();

/// The frame window, once created.
platform::FrameWindow* rahmenfenster();

/// What the start reads ahead on threads of its own as soon as the
/// application exists (the translation tables), while the fonts are set up
/// (the application's `onceCreated`); programmstarten takes the results.
void programmvorlauf();
/// Start-up up to the shown windows: frame and client windows, the
/// long-lived objects in their order, the start-up initialisation, the menu
/// and the command-line document. `argumente` are the command-line
/// arguments after the program name.
void programmstarten(const QStringList& argumente);
/// The exit sequence after the message loop.
void programmende();
/// Frees the windows and long-lived objects (tests start again after it).
void programmabbauen();
/// The whole program: start-up, message loop, exit sequence; returns the
/// exit code.
int hauptprogramm(int& argc, char** argv);

/// The start-up initialisation of factory values and stored numbers.
void startinitialisierung();
/// The exit question; true when the program may end.
bool beendenerlaubt();
/// Commands of the empty state.
void befehlohnedokument(int id);
/// Builds the empty-state menu bar.
void leermenuaufbauen();
/// Builds the menu bar of a loaded document and sets the frame title.
void menuneuaufbauen();
/// The status and title of the client window's paint.
void clientzeichnen();
