#pragma once
// Undo and redo by whole-document snapshots kept as files in the private
// temporary folder, and the silent document writes they share with autosave.
//
// Contents:
//   1. the snapshot services: the silent write and read of the document
//   2. Trueckgaengig: n undo and n redo snapshot files and a working file
//   3. Tmyrueckgaengig: the snapshot is the whole document
//   4. the commands undo (201), redo (202) and the undo settings (210)
//
// Before an editing step the editing code calls undospeichern: the document
// is written silently into the working file, which is copied as the newest
// undo snapshot. Undo and redo copy a snapshot back into the working file,
// which is then read as the document.
#include <QString>
#include <functional>
#include <vector>

// 1. Snapshot services -----------------------------------------------------------

/// The silent document I/O that snapshots and autosave use, attached by the
/// document file. A silent write shows no dialog, marks nothing saved,
/// changes no live object and adds no recent-file entry.
struct Schnappschussdienste {
    /// Writes the whole document into the file; empty text on success.
    std::function<QString(const QString& datei)> schreiben;
    /// Reads the file silently as the document (no question, no dialog);
    /// true when it was read completely.
    std::function<bool(const QString& datei)> lesen;
    /// True while a document file is loaded or saved.
    std::function<bool()> dokumentdateiaktiv;
    /// Empties the undo lists of the title block and the free drawing after a
    /// snapshot was taken.
    std::function<void()> undoredoclearen;
};
/// The services attached by the document file.
extern Schnappschussdienste schnappschussdienste;

/// Attaches the document file's silent write and read, its busy test, and
/// the undo history's routines that loading and saving call.
void schnappschussdiensteeintragen();

/// True while the document is read or written in any way (a load, a save,
/// a snapshot or an autosave): no other silent write may start then.
bool dokumentiobeschaeftigt();

/// Writes a silent snapshot of the document into `datei`, unless another
/// document read or write is running; empty text on success.
QString schnappschussschreiben(const QString& datei);

// 2. Snapshot lists ----------------------------------------------------------------

/// Undo and redo lists of snapshot files. Knows nothing of documents: its
/// subclass writes the current state into the working file.
class Trueckgaengig
{
  public:
    /// `n` levels (at least 2); undo is on. When a temporary file cannot be
    /// made, undo never works (undogeht and redogeht stay false).
    explicit Trueckgaengig(int n);
    /// Deletes the working file and every snapshot file.
    virtual ~Trueckgaengig();
    Trueckgaengig(const Trueckgaengig&) = delete;
    Trueckgaengig& operator=(const Trueckgaengig&) = delete;

    /// Both lists empty, every snapshot file emptied.
    void init();
    bool binaktiv() const { return aktiv != 0; }
    void setaktiv(int b) { aktiv = b; }
    /// The settings dialog "Einstellen"; true after OK.
    bool setaktivdia();
    /// Takes a snapshot before an edit; with `mitredoclear` the redo list is
    /// emptied. Failures are swallowed. True when the snapshot became a new
    /// undo step (not when it equals the newest one or could not be taken).
    bool undospeichern(bool mitredoclear);
    /// The current state becomes the newest redo snapshot.
    void redospeichern();
    /// undospeichern(true), then the menus are told.
    void tuebeides();
    /// Puts the newest undo snapshot into the working file; false when there
    /// is nothing to undo.
    bool undo();
    /// Puts the newest redo snapshot into the working file.
    bool redo();
    /// Drops the newest undo snapshot (an action that took one changed nothing).
    void loescheletztenundoeintrag();
    /// Empties the redo list: an edit confirmed after a snapshot that kept it.
    void redoverwerfen()
    {
        redoloeschen();
        aendereitems();
    }
    bool undogeht() const;
    bool redogeht() const;
    /// The working file.
    QString gettempname() const { return tmpname; }
    int getwieviele() const { return wieviele; }
    int anzahlundo() const { return lfdnrundo; }
    /// Snapshots added to the undo list so far.
    int undohinzugefuegt() const { return undohinzu; }
    /// After a step that took undo snapshots (`seit` is undohinzugefuegt()
    /// at its start): when the document is still what the newest snapshot
    /// holds, the step changed nothing and its snapshot is dropped.
    void unveraendertverwerfen(int seit);
    int anzahlredo() const { return lfdnrredo; }

  protected:
    /// Writes the current state into the working file; true on success.
    virtual bool myspeichern() = 0;
    /// Hook after the lists changed (menus); empty here.
    virtual void aendereitems() {}

  private:
    bool allesok() const;
    bool addundo(bool mitredoclear);
    void addredo();
    /// True when a snapshot was added.
    bool hinzu(std::vector<QString>& liste, int& anzahl);
    void entferneeintrag(std::vector<QString>& liste, int k);
    bool letztegleich(const std::vector<QString>& liste, int anzahl) const;
    void redoloeschen();

    int aktiv = 1;                  ///< undo switched on (1) or off (0)
    int lfdnrredo = 0;              ///< redo snapshots held
    int lfdnrundo = 0;              ///< undo snapshots held
    int wieviele = 0;               ///< levels
    int undohinzu = 0;              ///< snapshots added to the undo list so far
    QString tmpname;                ///< the working file
    std::vector<QString> undoliste; ///< undo snapshot files 1..wieviele (index 0 unused)
    std::vector<QString> redoliste; ///< redo snapshot files 1..wieviele (index 0 unused)
    bool fesgeht = false;           ///< the temporary files could be made
};

// 3. Document snapshots ------------------------------------------------------------

/// Snapshots of the whole document.
class Tmyrueckgaengig : public Trueckgaengig
{
  public:
    using Trueckgaengig::Trueckgaengig;

  protected:
    bool myspeichern() override;
};

/// The program's undo object (10 levels), made with the frame window.
extern Trueckgaengig* rueckgaengig;
extern Tmyrueckgaengig* myrueckgaengig;
/// Levels of the program's undo object.
constexpr int kRueckgaengigStufen = 10;

/// Makes the program's undo object; its state follows `rueckgaengigaktiv`.
void rueckgaengiganlegen();
/// Frees it with its files.
void rueckgaengigfreigeben();

// 4. Commands ------------------------------------------------------------------------

/// Command 201: the newest undo snapshot becomes the document. Nothing to
/// undo: nothing changes and nothing is repainted (false).
bool befehlrueckgaengig();
/// Command 202: the newest redo snapshot becomes the document.
bool befehlwiederholen();
/// Command 210: the undo settings dialog.
void befehlrueckgaengigeinstellen();
