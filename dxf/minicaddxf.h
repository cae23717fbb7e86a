#pragma once
// The DXF import into the free drawing: the DXF reader bound to a drawing.
// Every line, text and polygon the reader produces is appended to the
// drawing's object list; after the file a report shows the extent of what
// came in and offers to fit it into the drawing frame, to move it to the
// frame's lower or left edge, or to delete it again ("Alle löschen"). What
// stays is one undo group.
//
// The editor that runs an import hands over its drawing (list, undo lists,
// frame and scale) in a tdxfzeichnung; the adapter keeps nothing of it
// beyond the import.
#include "dxf/dxfleser.h"

#include <functional>

class TUndoliste;

/// The drawing an import works on.
struct tdxfzeichnung {
    TObjektliste* liste = nullptr;         ///< the objects; imported ones are appended
    TUndoliste* undo = nullptr;            ///< the drawing's undo list (the import's group goes here)
    TUndoliste* redo = nullptr;            ///< its redo list (emptied by the new group)
    double xma = 0, yma = 0;               ///< lower-left corner of the drawing frame
    double xmb = 1, ymb = 1;               ///< upper-right corner of the drawing frame
    double mx_mx = 1, my_my = 1;           ///< drawing units per sheet millimetre in x and y
    bool* binindxfdia = nullptr;           ///< the editor's "no painting now" flag, or null
    const void* fenster = nullptr;         ///< window of the report dialog (null: the client window)
    std::function<void()> knoepfeauffrischen; ///< refreshes the clipboard buttons, or empty
};

/// The DXF reader appending to a drawing.
class tminicaddxf : public tdxf
{
  public:
    tminicaddxf() = default;

    /// The whole import into the drawing: settings, file, reading, report.
    /// True when a file was read (the drawing may have changed).
    bool dodxf(const tdxfzeichnung& z);
    /// The import of one file without the settings and file dialogs.
    bool dxfdateilesen(const tdxfzeichnung& z, const QString& name);
    /// The import of text in memory (tests, fuzzing).
    bool dxfdatenlesen(const tdxfzeichnung& z, const QByteArray& daten, const QString& name);

    void addieretext(ttexte_mincad& p, qint32 meibits) override;
    void addierelinie(tlinie_mincad& p, qint32 meibits) override;
    void addierepolygon(tpolygon_mincad& p, qint32 meibits) override;
    /// The report with the extents and the fit, bottom, left and delete choices.
    void dxfmeldung() override;

    qint32 dxfvoll = 5;   ///< 5: scale the imported objects into the drawing frame
    qint32 dxfunten = 5;  ///< 5: move them to the frame's lower edge
    qint32 dxflinks = 5;  ///< 5: move them to the frame's left edge
    qint32 firstdxfnr = 1; ///< 1-based number of the first imported object

  private:
    using tdxf::dodxf;
    using tdxf::dxfdateilesen;
    using tdxf::dxfdatenlesen;
    void beginnen(const tdxfzeichnung& z);

    tdxfzeichnung ziel_; // the drawing of the running import
};

/// The program's import adapter (made on first use, lives for the run, so
/// that its settings hold from one import to the next).
tminicaddxf& minicaddxf();
/// The editor's DXF import: the program's adapter run on the drawing
/// (settings dialog, file dialog, reading, report). True when a file was read.
bool minicaddxfladen(const tdxfzeichnung& z);
/// The settings dialog of the program's adapter; false when cancelled.
bool minicaddxfeinstellen();
/// The open dialog of the program's adapter, starting with the file chosen
/// last (`dxfpfad`, `dxfname`); true with the chosen file in `datei`, which
/// it remembers for the next one.
bool minicaddxfdateiwaehlen(QString& datei);
/// The same import for an editor that has shown the settings and chosen the
/// file itself: the file read into the drawing with its report.
bool minicaddxfladen(const tdxfzeichnung& z, const QString& datei);
