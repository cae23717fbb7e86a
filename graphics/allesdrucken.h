#pragma once
// The multi-file print: a list of up to 500 document files printed in one
// job. Each file is loaded as the current document in turn, fitted to the
// paper (or printed at one zoom for all) and tiled over pages; afterwards
// the document that was open before is loaded again. This class knows
// nothing of documents: checking, loading and saving a file, the sheet size
// and the saved state come from the program's subclass.
#include "graphics/drucken.h"

#include <QString>
#include <QStringList>
#include <array>

/// The multi-file print's list dialog, settings dialog and print run.
class tallesdrucken
{
  public:
    /// Most files in the list.
    static constexpr int kMaxDateien = 500;

    /// `ndateiendung`: the document extension without point.
    explicit tallesdrucken(const QString& ndateiendung);
    virtual ~tallesdrucken() = default;
    tallesdrucken(const tallesdrucken&) = delete;
    tallesdrucken& operator=(const tallesdrucken&) = delete;

    /// True when `name` may be printed (here: the file exists).
    virtual bool istgueltig(const QString& name);
    /// Keeps the sheet width and height (mm) of the file being printed.
    virtual void setbreitehoehe(double nb, double nh);
    /// Hands the current document's sheet size to setbreitehoehe.
    virtual void getbreitehoehe() = 0;
    /// Loads the file of slot `nr` as the current document; true on success.
    virtual bool myeinlesen(int nr) = 0;
    /// Writes the current document to `name`; true when the file is complete.
    virtual bool myspeichern(const QString& name) = 0;
    /// True when the current document and every object of it are saved.
    virtual bool gesichert() = 0;
    /// Called before the print run: the subclass keeps what it needs to put
    /// the current document back should the reload fail.
    virtual void vordemdrucken() {}
    /// Called after the document that was open before was loaded again
    /// from `name` (`geladen` false: that failed). Here a failure is
    /// reported; the subclass also puts the document back from what it kept.
    virtual void nachdemdrucken(bool geladen, const QString& name);

    /// The name in slot `nr` (1..500); empty outside.
    QString getname(int nr) const;
    /// Number of non-empty slots (they are filled from slot 1 without gaps).
    int anzahl() const;
    /// Adds paths to the first free slots as the "Hinzufügen" button does:
    /// unsuitable paths are reported, paths beyond the 500th are dropped
    /// with a message.
    void hinzufuegen(const QStringList& pfade);
    /// Empties slot `nr` and closes the gap, keeping the order.
    void loeschen(int nr);
    /// Empties every slot.
    void alleloeschen();

    /// The list dialog; always false. `paint` is the scene paint,
    /// `welchegraphik` the caller's output-device variable, `jobname` the
    /// program's name (the print job is titled with it and the files) and
    /// `naktname` the current document's path.
    bool editmulti(const ptrprocallesdarstellen& paint, int& welchegraphik, const QString& jobname,
                   const QString& naktname);

    /// The zoom for every file: fit each to the paper (5) or one zoom (6).
    int zoomfaktorauto = 5;
    /// Show the view button (5) or not (6, always here).
    int mitansehen = 6;

  protected:
    /// The title of the print job: the program's name and the files of the
    /// list, as many as about 200 characters hold.
    QString druckauftragstitel(const QString& programm) const;

    double breite = -1.0; ///< sheet width of the file being printed, mm
    double hoehe = -1.0;  ///< sheet height of the file being printed, mm

  private:
    /// The "&Drucken" button: saves the current document aside when it has
    /// no file, prints the list and loads the current document again.
    void druckenundzurueck(const ptrprocallesdarstellen& paint, int& welchegraphik, const QString& jobname);
    /// The settings dialog: zoom for all files, orientation and copies; true
    /// with the printer ready in `dc`.
    bool druckeinstellungen(std::unique_ptr<platform::PrintJob>& dc);
    /// The print run over every valid slot.
    void allesdrucken(const ptrprocallesdarstellen& paint, int& welchegraphik, const QString& jobname);

    std::array<QString, kMaxDateien + 1> ts; ///< the file list, slots 1..500
    QString aktname;                         ///< path of the document open when the list was edited
    QString mydateipfad;                     ///< pattern of the last "Hinzufügen" dialog
    QString dateiendung;                     ///< document extension without point
};

/// The file being printed by the multi-file print (empty otherwise).
extern QString druckdateiname;
