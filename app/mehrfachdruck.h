#pragma once
// The multi-file print bound to this program's documents (command 111).
#include "graphics/allesdrucken.h"

#include <QByteArray>

/// The multi-file print of document files: which files are valid, how one
/// is loaded, how the current document is written away, the sheet size and
/// when the current data count as saved.
class tmyallesdrucken : public tallesdrucken
{
  public:
    tmyallesdrucken() : tallesdrucken(QStringLiteral("kzq")) {}

    /// True when the file's first line, exactly as read, is an identification
    /// line the document reader accepts.
    bool istgueltig(const QString& name) override;
    /// The whole sheet's width and height in mm.
    void getbreitehoehe() override;
    /// Loads slot `nr` quietly (saved state, undo and recent files untouched).
    bool myeinlesen(int nr) override;
    /// Writes the current document quietly to `name`.
    bool myspeichern(const QString& name) override;
    /// The document and every object kind of it are saved.
    bool gesichert() override;
    /// Keeps the current document in memory with its name and saved state.
    void vordemdrucken() override;
    /// Gives the document its name and saved state back; when the reload
    /// failed, also its content from memory, and tells the user.
    void nachdemdrucken(bool geladen, const QString& name) override;

  private:
    QByteArray vorher;         ///< the document before the print, as file bytes
    QString vorhername;        ///< its path
    QString vorhermuster;      ///< its file-dialog pattern
    bool vorhergesichert = true; ///< its saved state
    int vorherversion = 0;     ///< its dataset version
};

/// The program's one multi-file print (start-up row 24); null before.
extern tmyallesdrucken* allesdrucken;

/// Creates and frees `allesdrucken` and attaches command 111.
void allesdruckenanlegen();
void allesdruckenfreigeben();
