#pragma once
// The program's file dialogs. Callers keep two strings per kind of file: a
// pattern (folder and wildcard, later the path chosen last) and a name; on
// OK both become the chosen full path, so the next dialog for that kind of
// file starts where the user left off. Stored paths may use '\' (written by
// Windows installations); they are split at either delimiter.
#include "platform/filedialog.h"

#include <QString>
#include <QStringList>
#include <vector>

class QObject;

/// Owner of the next file dialogs when set (a window that runs them itself,
/// such as the legend form); null: the client window.
extern QObject* hdateidialogfenster;
/// 1-based entry of the picture dialog's type list selected at its start and
/// left there by the user; 1 at start.
extern int grafikfilterindex;

/// Open one existing file. `muster` and `name` are in/out; true when a file was chosen.
bool dateioeffnendialog(QString& muster, QString& name);
/// Choose a name to save under (asks before replacing a file). In/out as above.
bool dateispeicherndialog(QString& muster, QString& name);
/// Open several files: `liste` receives the chosen full paths and `muster`
/// becomes their folder with the old wildcard; on cancel both stay unchanged.
bool dateienoeffnendialog(QString& muster, QStringList& liste);
/// Open a picture: on OK `name` and `pfad` receive the chosen file and
/// grafikfilterindex the type entry the user left selected. `name` is also
/// in: the file preselected when it exists.
bool grafikdateioeffnendialog(QString& pfad, QString& name);
/// Sets grafikfilterindex from the extension of a file name.
void setzegrafikfilterindex(const QString& dateiname);
/// Caption, OK text and Cancel text of the next open, save, multi-open or
/// picture dialog only; an empty text leaves the standard one.
void setzedateidialogtexte(const QString& caption, const QString& oktext, const QString& abbruchtext);

/// The first type entry built from a pattern's extension: "C:\Daten\*.kzq"
/// gives "(*.kzq)" and "*.kzq"; without extension "(*****)" and "*****".
void setzedateifilter(const QString& muster, QString& beschreibung, QString& filtermuster);
/// The type list of the open, save and multi-open dialogs: the pattern's
/// entry, then "Alle Dateien (*.*)".
std::vector<platform::FileFilter> fileFilters(const QString& muster);
/// The picture dialog's type list for the formats switched on.
std::vector<platform::FileFilter> pictureFilters();
/// The start folder of a dialog for `muster`: its folder, without the
/// trailing delimiter unless `mitTrenner` or it is a root; "C:" becomes "C:\".
QString dialogStartFolder(const QString& muster, bool mitTrenner);
