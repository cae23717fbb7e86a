#pragma once
// The object list of one drawing, the symbol list of the symbol hatchings
// and the equality of two objects.
//
// The object list owns its objects; its order is the paint order (the first
// object is drawn first and lies at the back). Indices are 0-based; the
// numbering operations take and give 1-based positions.
#include "cad/objekt.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

/// The ordered, owning list of one drawing's objects.
class TObjektliste
{
  public:
    qint32 count() const { return qint32(objekte.size()); }
    /// The object at index i (0-based).
    tobjekt_mincad* get(qint32 i) const { return objekte.at(size_t(i)).get(); }
    tobjekt_mincad* first() const { return objekte.empty() ? nullptr : objekte.front().get(); }
    tobjekt_mincad* last() const { return objekte.empty() ? nullptr : objekte.back().get(); }
    /// Index of the object, -1 when it is not in the list.
    qint32 Indexof(const tobjekt_mincad* item) const;
    /// Takes the object over and inserts it at index i.
    void Insert(qint32 i, std::unique_ptr<tobjekt_mincad> item);
    /// Takes the object over and appends it; returns its index.
    qint32 add(std::unique_ptr<tobjekt_mincad> item);
    /// A new object of the kind with its default record, appended; its index.
    qint32 addart(tcollecart art);

    qint32 addline(const tlinie_mincad& nlinie);
    qint32 addbezier(const tbezier_mincad& nbez);
    qint32 addtext(const ttexte_mincad& ntext);
    qint32 addpolygon(const tpolygon_mincad& npoly);
    /// A new empty picture, marked selected.
    qint32 addbitmap();
    /// A picture taking over the source's file (reloaded), place, size and switches.
    qint32 addbitmapmit(const tbittmap& mybitmap);
    qint32 addtabelle();
    qint32 adddiagramm();
    qint32 addtabellemit(const tucollectabelle& ntabelle);
    qint32 adddiagrammmit(const tucollecmesswert& ndiagramm);

    qint32 getlinecount() const;
    qint32 gettextcount() const;
    qint32 getbitmapcount() const;
    qint32 getpolygoncount() const;
    qint32 getbeziercount() const;
    /// Objects of the kind, not deleted.
    qint32 getcount(tcollecart ckart) const;
    qint32 getfirstnummer(tcollecart ckart) const;
    qint32 getlastnummer(tcollecart ckart) const;
    qint32 getnummer(qint32 nr, tcollecart ckart) const;
    qint32 getnextnummer(qint32 nr, tcollecart ckart) const;
    qint32 getprevnummer(qint32 nr, tcollecart ckart) const;

    /// Moves object nr to index `hinten` (the back of the list by default);
    /// the objects from there on move up by one.
    void swapnachhinten(qint32 nr, qint32 hinten = 0);
    void swapnachvorne(qint32 nr);
    void swapvor(qint32 nr);
    void swapzur(qint32 nr);
    /// Combo entries 5..24 put the object on layer entry - 4.
    void handleswapebene(qint32 nr, tobjekt_mincad& item);

    /// Frees the object at the index and removes it.
    void deleteindex(qint32 Index);
    /// Frees the object and removes it; its former index or -1.
    qint32 remove(tobjekt_mincad* item);
    void Clear();
    /// Frees the deleted objects and zeroes the undo masks of the others.
    void Undo_Infos_aufraeumen();
    /// Frees every picture object.
    void deletebitmaps();

  private:
    std::vector<std::unique_ptr<tobjekt_mincad>> objekte; // the objects in paint order
};

/// One hatching symbol with its name.
struct tcollecschraffsymbol {
    QString name;       ///< name (stored in drawing files)
    tschraffsymbol sym; ///< the strokes
};

/// Most symbols a symbol file may hold.
constexpr int kMaxSymbole = 10000;
/// Most strokes of one symbol.
constexpr int kMaxSymbolstriche = 10000;

/// The hatching symbols.
class TSymbolliste
{
  public:
    QString dataname; ///< the symbol file in use
    QString datapfad; ///< the same path

    /// Looks for "MiniCadSymbols.syb" in the program, current and system
    /// folders and reads the first that exists.
    void create();
    /// Reads a symbol file; false (list unchanged) when it does not open,
    /// lacks the header or is malformed.
    bool lesen(const QString& datei);
    /// The same from a reader that is open (a file or bytes in memory).
    bool lesen(TextFileReader& f);
    /// Lets the user choose another symbol file; false (list unchanged) when
    /// nothing is chosen or the file is no symbol file.
    bool laodnew();
    void addsymbol(const tcollecschraffsymbol& nsymbol) { symbole.push_back(nsymbol); }
    qint32 count() const { return qint32(symbole.size()); }
    /// Symbol at index i (0-based).
    const tcollecschraffsymbol& get(qint32 i) const { return symbole.at(size_t(i)); }
    /// 1-based position of the symbol of exactly that name, else of the
    /// first whose name matches without the blanks around both; 0 when none.
    qint32 suche(const QString& name) const;
    void Clear() { symbole.clear(); }

  private:
    std::vector<tcollecschraffsymbol> symbole; // the symbols in file order
};

/// The one symbol list, read from the symbol file on first use.
TSymbolliste& symbolliste();

/// Whether a property dialog left the object unchanged.
bool objektesindgleich(const tobjekt_mincad& a, const tobjekt_mincad& b);
/// Deep copy of the object's kind and values into a fresh object (undo
/// snapshots, the editor's comparison copy). mitschliessen copies the
/// polygon's closed flag too. False for kinds without data.
bool kopiereobjektwerte(const tobjekt_mincad& quelle, tobjekt_mincad& ziel, bool mitschliessen);
