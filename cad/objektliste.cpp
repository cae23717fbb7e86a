// The object list, the symbol list and object equality.
#include "cad/objektliste.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "graphics/bittmap.h"

#include <algorithm>

// Object list ------------------------------------------------------------------

qint32 TObjektliste::Indexof(const tobjekt_mincad* item) const
{
    // The search compares addresses, not contents, so an equal copy of an object is not found. The
    // result counts from 0, unlike the numbers from getfirstnummer and its relatives, which count
    // from 1.
    for (size_t i = 0; i < objekte.size(); ++i)
        if (objekte[i].get() == item)
            return qint32(i);
    // deleteindex ignores -1, so remove can pass this result on without checking it.
    return -1;
}

// The list takes ownership of item. A position outside the list is moved to the nearest end: with
// 3 objects, -2 inserts at the front and 9 appends.
void TObjektliste::Insert(qint32 i, std::unique_ptr<tobjekt_mincad> item)
{
    i = std::clamp(i, 0, count());
    objekte.insert(objekte.begin() + i, std::move(item));
}

// Takes ownership and returns the index from 0 of the new last object. The index holds only until
// objects before it are deleted or the order changes.
qint32 TObjektliste::add(std::unique_ptr<tobjekt_mincad> item)
{
    objekte.push_back(std::move(item));
    return count() - 1;
}

// Leaves it to setzeart to set up the record that belongs to the kind; addbitmap relies on this
// when it uses bittmapp straight after the call.
qint32 TObjektliste::addart(tcollecart art)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(art);
    return add(std::move(o));
}

namespace
{
/// A new object of the kind whose record (the member feld) is a copy of wert,
/// made as the copy (not as a default record overwritten).
template <class R>
qint32 mitkopie(TObjektliste& l, tcollecart art, std::unique_ptr<R> tobjekt_mincad::*feld, const R& wert)
{
    auto o = std::make_unique<tobjekt_mincad>();
    // The kind is set directly because the record follows in the next step. art and feld must
    // belong together: objektesindgleich and kopiereobjektwerte choose the record by art and
    // dereference it without a null check.
    o->art = art;
    o.get()->*feld = std::make_unique<R>(wert);
    return l.add(std::move(o));
}
} // namespace

qint32 TObjektliste::addline(const tlinie_mincad& nlinie)
{
    return mitkopie(*this, tcollecart::cl_linie_, &tobjekt_mincad::linie, nlinie);
}

qint32 TObjektliste::addbezier(const tbezier_mincad& nbez)
{
    return mitkopie(*this, tcollecart::cl_bezier_, &tobjekt_mincad::bezier, nbez);
}

qint32 TObjektliste::addtext(const ttexte_mincad& ntext)
{
    return mitkopie(*this, tcollecart::cl_text_, &tobjekt_mincad::texte, ntext);
}

qint32 TObjektliste::addpolygon(const tpolygon_mincad& npoly)
{
    return mitkopie(*this, tcollecart::cl_poly_, &tobjekt_mincad::polyg, npoly);
}

qint32 TObjektliste::addbitmap()
{
    // A new bitmap object starts out selected, and addbitmapmit gets this too because it builds on
    // this method.
    const qint32 i = addart(tcollecart::cl_bitmap_);
    get(i)->bittmapp->setzeselektiert(true);
    return i;
}

qint32 TObjektliste::addbitmapmit(const tbittmap& mybitmap)
{
    const qint32 i = addbitmap();
    // mycopybitmap fills a bitmap that already exists, so the object has to be created first.
    // kopiereobjektwerte copies bitmaps through the same call.
    mycopybitmap(*get(i)->bittmapp, mybitmap);
    return i;
}

// This and adddiagramm start with the record that setzeart provides, while the variants ending in
// "mit" copy a given one.
qint32 TObjektliste::addtabelle() { return addart(tcollecart::cl_tabelle_); }
qint32 TObjektliste::adddiagramm() { return addart(tcollecart::cl_diagramm_); }

qint32 TObjektliste::addtabellemit(const tucollectabelle& ntabelle)
{
    return mitkopie(*this, tcollecart::cl_tabelle_, &tobjekt_mincad::tabelle, ntabelle);
}

qint32 TObjektliste::adddiagrammmit(const tucollecmesswert& ndiagramm)
{
    return mitkopie(*this, tcollecart::cl_diagramm_, &tobjekt_mincad::diagramm, ndiagramm);
}

// Walks the whole list on each call. Objects marked geloescht are left out, so the counts of all
// kinds together can be smaller than count().
qint32 TObjektliste::getcount(tcollecart ckart) const { return getnummer(count(), ckart); }
qint32 TObjektliste::getlinecount() const { return getcount(tcollecart::cl_linie_); }
qint32 TObjektliste::gettextcount() const { return getcount(tcollecart::cl_text_); }
qint32 TObjektliste::getbitmapcount() const { return getcount(tcollecart::cl_bitmap_); }
qint32 TObjektliste::getpolygoncount() const { return getcount(tcollecart::cl_poly_); }
qint32 TObjektliste::getbeziercount() const { return getcount(tcollecart::cl_bezier_); }

namespace
{
// A deleted object stays in the list with geloescht set until Undo_Infos_aufraeumen removes it.
// The searches and counts by kind below all use this test, so they pass over such objects.
bool passt(const tobjekt_mincad& o, tcollecart ckart) { return !o.geloescht && o.art == ckart; }
} // namespace

// The number returned is the place in the whole list counted from 1, not the rank within the kind;
// 0 means none. In a list of line, text, line the first text has number 2.
qint32 TObjektliste::getfirstnummer(tcollecart ckart) const
{
    for (qint32 i = 0; i < count(); ++i)
        if (passt(*get(i), ckart))
            return i + 1;
    return 0;
}

// Works like getfirstnummer but from the end: in a list of line, text, line the last line has
// number 3.
qint32 TObjektliste::getlastnummer(tcollecart ckart) const
{
    for (qint32 i = count() - 1; i >= 0; --i)
        if (passt(*get(i), ckart))
            return i + 1;
    return 0;
}

qint32 TObjektliste::getnummer(qint32 nr, tcollecart ckart) const
{
    qint32 n = 0;
    for (qint32 i = 0; i < std::min(nr, count()); ++i)
        if (passt(*get(i), ckart))
            ++n;
    return n;
}

qint32 TObjektliste::getnextnummer(qint32 nr, tcollecart ckart) const
{
    if (nr <= 0)
        return 0;
    // nr counts from 1, so used as an index from 0 it already points at the object after the
    // current one. If nr is the last number or larger, the loop does not run and the result is 0.
    for (qint32 i = nr; i < count(); ++i)
        if (passt(*get(i), ckart))
            return i + 1;
    return 0;
}

qint32 TObjektliste::getprevnummer(qint32 nr, tcollecart ckart) const
{
    // An nr past the end has to be refused here because the loop runs downwards and would begin
    // outside the list.
    if (nr <= 0 || nr > count())
        return 0;
    // nr - 2 is the index of the object before number nr: number 3 starts at index 1, and number 1
    // starts at -1 and finds nothing.
    for (qint32 i = nr - 2; i >= 0; --i)
        if (passt(*get(i), ckart))
            return i + 1;
    return 0;
}

// Moves object nr, an index from 0, forward to place hinten near the start and shifts those
// between up by one. From A B C D, nr 3 and hinten 1 give A D B C. A hinten beyond nr is ignored.
void TObjektliste::swapnachhinten(qint32 nr, qint32 hinten)
{
    if (nr < 0 || nr >= count() || hinten < 0 || hinten > nr)
        return;
    std::rotate(objekte.begin() + hinten, objekte.begin() + nr, objekte.begin() + nr + 1);
}

void TObjektliste::swapnachvorne(qint32 nr)
{
    if (nr < 0 || nr >= count())
        return;
    // The pointer is taken out first because erase would otherwise destroy the object. The others
    // keep their order: A B C with nr 0 becomes B C A.
    auto o = std::move(objekte[size_t(nr)]);
    objekte.erase(objekte.begin() + nr);
    objekte.push_back(std::move(o));
}

// Exchanges the object with its successor; the last object and an invalid index change nothing.
void TObjektliste::swapvor(qint32 nr)
{
    if (nr >= 0 && nr + 1 < count())
        std::swap(objekte[size_t(nr)], objekte[size_t(nr) + 1]);
}

// Counterpart of swapvor: exchanges the object with its predecessor, and index 0 stays where it
// is.
void TObjektliste::swapzur(qint32 nr)
{
    if (nr - 1 >= 0 && nr < count())
        std::swap(objekte[size_t(nr)], objekte[size_t(nr) - 1]);
}

void TObjektliste::handleswapebene(qint32 nr, tobjekt_mincad& item)
{
    // The values from 5 up to 4 + kMincadEbenen stand for ebene 1 up to kMincadEbenen, so 5 gives
    // 1. Other values leave the item alone, and the list itself is not touched.
    if (nr >= 5 && nr <= 4 + kMincadEbenen)
        item.ebene = nr - 4;
}

// Destroys the object, so pointers to it become invalid and the indices after it drop by one. An
// index outside the list is ignored.
void TObjektliste::deleteindex(qint32 Index)
{
    if (Index >= 0 && Index < count())
        objekte.erase(objekte.begin() + Index);
}

// Returns the index the object had, or -1 if it was not in the list and nothing was deleted. After
// a successful call item must not be used again.
qint32 TObjektliste::remove(tobjekt_mincad* item)
{
    const qint32 i = Indexof(item);
    deleteindex(i);
    return i;
}

void TObjektliste::Clear() { objekte.clear(); }

// Destroys the objects that were only marked geloescht, so they can no longer be brought back, and
// resets the undo and redo numbers of the rest.
void TObjektliste::Undo_Infos_aufraeumen()
{
    // Runs backwards because each deletion moves the later objects down; a forward loop would skip
    // the neighbour of a deleted object.
    for (qint32 i = count() - 1; i >= 0; --i)
        if (get(i)->geloescht)
            deleteindex(i);
    for (auto& o : objekte) {
        o->undonr = 0;
        o->redonr = 0;
    }
}

void TObjektliste::deletebitmaps()
{
    // Removes bitmaps whether or not they are marked geloescht, backwards for the same reason as
    // in Undo_Infos_aufraeumen.
    for (qint32 i = count() - 1; i >= 0; --i)
        if (get(i)->art == tcollecart::cl_bitmap_)
            deleteindex(i);
}

// Symbol list -------------------------------------------------------------------

TSymbolliste& symbolliste()
{
    // Built on the first call, which also searches for and reads the symbol file. Later calls
    // return the same list, so a change made through the reference is seen by all callers.
    static TSymbolliste liste = [] {
        TSymbolliste l;
        l.create();
        return l;
    }();
    return liste;
}

bool TSymbolliste::laodnew()
{
    QString muster = joinPath(folderPart(dataname), QStringLiteral("*.syb"));
    QString name = dataname;
    // Both names are set only after a successful read. A cancelled dialog or a rejected file
    // leaves the symbols and the names as they were.
    if (!dateioeffnendialog(muster, name) || !lesen(name))
        return false;
    dataname = name;
    datapfad = name;
    return true;
}

void TSymbolliste::create()
{
    const QString name = QStringLiteral("MiniCadSymbols.syb");
    const QStringList ordner = {holeprogrammverzeichnis(), holeaktuellesverzeichnis(),
                                holewindowsverzeichnis()};
    // The first folder that holds the file wins: program, then current, then Windows folder. If
    // none does, dataname keeps the path tried last and nothing is read.
    for (const QString& o : ordner) {
        dataname = findFileInFolder(o, name);
        if (dataname.isEmpty())
            dataname = joinPath(o, name);
        if (dateivorhanden(dataname))
            break;
    }
    datapfad = dataname;
    if (dateivorhanden(dataname)) {
        // Clearing comes before reading, so a rejected file does not leave the earlier symbols in
        // place, unlike in laodnew.
        Clear();
        lesen(dataname);
    }
}

bool TSymbolliste::lesen(const QString& datei)
{
    TextFileReader f;
    return f.open(datei) && lesen(f);
}

// Expects a version line, the number of symbols, and for each symbol its name, its extent, its
// number of strokes and one line of four numbers per stroke. Both versions are read alike.
bool TSymbolliste::lesen(TextFileReader& f)
{
    const QString kopf = f.readLine();
    if (kopf != QLatin1String("Symbol V. 1") && kopf != QLatin1String("Symbol V. 2"))
        return false;
    // Text that parseFileInt refuses counts as 0, so a damaged coordinate does not end the
    // reading.
    auto zahl = [&f](const QString& text, qint32& wert) {
        if (!parseFileInt(text, wert))
            wert = 0;
    };
    qint32 anzahl = 0;
    zahl(f.readLine(), anzahl);
    // Checked before the loop, so a damaged count cannot make it run on without bounds; the stroke
    // count below is limited before its arrays are allocated.
    if (anzahl < 0 || anzahl > kMaxSymbole)
        return false;
    std::vector<tcollecschraffsymbol> neu;
    for (qint32 s = 0; s < anzahl && !f.hasError(); ++s) {
        tcollecschraffsymbol sym;
        sym.name = f.readLine();
        // Skipping empty parts keeps repeated blanks from shifting the fields, and value() gives
        // an empty string where a field is missing instead of reading past the list.
        const QStringList ausdehnung = f.readLine().split(u' ', Qt::SkipEmptyParts);
        zahl(ausdehnung.value(0), sym.sym.xra);
        zahl(ausdehnung.value(1), sym.sym.yra);
        zahl(f.readLine(), sym.sym.anzs);
        if (sym.sym.anzs < 0 || sym.sym.anzs > kMaxSymbolstriche)
            return false;
        // Strokes count from 1, so the arrays need one entry more: 3 strokes take 4 entries, and
        // entry 0 stays unused at 0.
        const size_t n = size_t(sym.sym.anzs) + 1;
        sym.sym.x1.assign(n, 0);
        sym.sym.y1.assign(n, 0);
        sym.sym.x2.assign(n, 0);
        sym.sym.y2.assign(n, 0);
        for (qint32 k = 1; k <= sym.sym.anzs; ++k) {
            const QStringList w = f.readLine().split(u' ', Qt::SkipEmptyParts);
            zahl(w.value(0), sym.sym.x1[size_t(k)]);
            zahl(w.value(1), sym.sym.y1[size_t(k)]);
            zahl(w.value(2), sym.sym.x2[size_t(k)]);
            zahl(w.value(3), sym.sym.y2[size_t(k)]);
        }
        neu.push_back(std::move(sym));
    }
    // An error can end the loop early or strike in the last symbol; either way neu may be
    // incomplete and is dropped.
    if (f.hasError())
        return false;
    // The list changes only here, so each earlier return keeps the previous symbols.
    symbole = std::move(neu);
    return true;
}

// Returns the symbol's number from 1, or 0 if there is none. The exact comparison goes first so
// that names differing only in outer blanks stay distinct; among duplicates the first wins.
qint32 TSymbolliste::suche(const QString& name) const
{
    for (size_t i = 0; i < symbole.size(); ++i)
        if (symbole[i].name == name)
            return qint32(i) + 1;
    // Then without the blanks around the names, as a new symbol file is
    // matched to the old one: a document line is read trimmed, so a name
    // written with its blanks finds its symbol again only this way.
    const QString gesucht = name.trimmed();
    // Without this a name made only of blanks would match a symbol whose name is blank as well.
    if (gesucht.isEmpty())
        return 0;
    for (size_t i = 0; i < symbole.size(); ++i)
        if (symbole[i].name.trimmed() == gesucht)
            return qint32(i) + 1;
    return 0;
}

// Equality and copies -----------------------------------------------------------

namespace
{
// Compares the colour without the pen width; gleichstift adds the width and serves the diagram's
// line pen.
bool gleichfarbe(const rstifttype_ext& a, const rstifttype_ext& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
bool gleichstil(const tschraffstrichelung& a, const tschraffstrichelung& b)
{
    return a.artst == b.artst && a.neig == b.neig && a.lstrich == b.lstrich && a.abstd == b.abstd &&
           a.dabstd == b.dabstd;
}
bool gleichstift(const rstifttype_ext& a, const rstifttype_ext& b)
{
    return gleichfarbe(a, b) && a.penwidth == b.penwidth;
}
} // namespace

// Compares the kind and the values in its record. State kept on the object itself, such as
// geloescht, undonr or ebene, plays no part. The record of the kind must exist in both objects.
bool objektesindgleich(const tobjekt_mincad& a, const tobjekt_mincad& b)
{
    if (a.art != b.art)
        return false;
    switch (a.art) {
    case tcollecart::cl_linie_: {
        const tlinie_mincad &p = *a.linie, &q = *b.linie;
        return p.x1 == q.x1 && p.x2 == q.x2 && p.y1 == q.y1 && p.y2 == q.y2 && p.rmag == q.rmag &&
               p.strichellaenge == q.strichellaenge && p.myrgb == q.myrgb && p.tuep == q.tuep &&
               p.mybits1 == q.mybits1 && p.artstrichel == q.artstrichel;
    }
    case tcollecart::cl_text_: {
        const ttexte_mincad &p = *a.texte, &q = *b.texte;
        return p.x1 == q.x1 && p.y1 == q.y1 && p.wink == q.wink && p.gross == q.gross && p.s_s_t == q.s_s_t &&
               p.chsetnr == q.chsetnr && p.ro == q.ro && p.gr == q.gr && p.bl == q.bl &&
               p.mytbits1 == q.mytbits1;
    }
    case tcollecart::cl_bitmap_:
        return sindgleich(*a.bittmapp, *b.bittmapp);
    case tcollecart::cl_poly_: {
        const tpolygon_mincad &p = *a.polyg, &q = *b.polyg;
        // The counts must agree before the loop, which reads both polygons with the same index,
        // from 1 to the count.
        if (p.pyg.getanz() != q.pyg.getanz())
            return false;
        for (qint32 i = 1; i <= p.pyg.getanz(); ++i)
            if (p.pyg.getxwert(i) != q.pyg.getxwert(i) || p.pyg.getywert(i) != q.pyg.getywert(i))
                return false;
        return p.fuellfarbe == q.fuellfarbe && gleichfarbe(p.myumrisstift, q.myumrisstift) &&
               gleichfarbe(p.myschraffstift, q.myschraffstift) && p.symbolnr == q.symbolnr &&
               p.rahmartst == q.rahmartst && p.mychar == q.mychar && p.rmag == q.rmag &&
               p.rahmlstrich == q.rahmlstrich && p.schliessen == q.schliessen && p.mitumriss == q.mitumriss &&
               p.fuellen == q.fuellen && p.schraffieren == q.schraffieren &&
               gleichstil(p.schraffstrichelung, q.schraffstrichelung);
    }
    case tcollecart::cl_bezier_: {
        const tbezier_mincad &p = *a.bezier, &q = *b.bezier;
        return p.fuellfarbe == q.fuellfarbe && gleichfarbe(p.myumrisstift, q.myumrisstift) &&
               gleichfarbe(p.myschraffstift, q.myschraffstift) && p.symbolnr == q.symbolnr &&
               p.artstrichel == q.artstrichel && p.mychar == q.mychar && p.rmag == q.rmag &&
               p.schliessen == q.schliessen && p.mitumriss == q.mitumriss && p.fuellen == q.fuellen &&
               p.bezschraffieren == q.bezschraffieren &&
               gleichstil(p.schraffstrichelung, q.schraffstrichelung) && p.xy == q.xy &&
               p.bezarty == q.bezarty && p.anzahlpunkte == q.anzahlpunkte;
    }
    // mygetzeilenhoehe is left out, in step with kopiereobjektwerte, which keeps the target's own
    // value.
    case tcollecart::cl_tabelle_: {
        const tucollectabelle &p = *a.tabelle, &q = *b.tabelle;
        const tucollectabstyledaten &s = p.a, &t = q.a;
        return s.idmy01 == t.idmy01 && s.idmy02 == t.idmy02 && s.idmy03 == t.idmy03 && s.idmy04 == t.idmy04 &&
               s.zeiligkeit == t.zeiligkeit && s.tiefenorientiert == t.tiefenorientiert &&
               s.stellen == t.stellen && s.mittiefen == t.mittiefen && s.rcbez == t.rcbez &&
               s.rctie == t.rctie && s.rcueb == t.rcueb && s.rctab == t.rctab && p.myname == q.myname &&
               p.anzspalten == q.anzspalten && p.anzzeilen == q.anzzeilen && p.xleg == q.xleg &&
               p.yleg == q.yleg && p.mybreite == q.mybreite && p.mysumhoehe == q.mysumhoehe &&
               p.myhoehe == q.myhoehe && p.rmagueb == q.rmagueb && p.rmagtab == q.rmagtab &&
               p.tmptabzeile == q.tmptabzeile && p.breiten == q.breiten &&
               p.tabuberschrift1 == q.tabuberschrift1 && p.tabuberschrift2 == q.tabuberschrift2 &&
               p.tabzeile == q.tabzeile;
    }
    // The regression results, such as aregre and korrel, are not compared, so calculating them
    // does not make a diagram differ from its copy.
    case tcollecart::cl_diagramm_: {
        const tucollecmesswert &p = *a.diagramm, &q = *b.diagramm;
        const tucollecdiagrammstyledaten &s = p.a, &t = q.a;
        return s.idmy01 == t.idmy01 && s.idmy02 == t.idmy02 && s.idmy03 == t.idmy03 && s.idmy04 == t.idmy04 &&
               s.artdesdiagramms == t.artdesdiagramms && s.logarithmisch == t.logarithmisch &&
               s.mitmesswerten == t.mitmesswerten && s.rmag == t.rmag && s.booldianame == t.booldianame &&
               s.booltiefe == t.booltiefe && s.balkenbreite == t.balkenbreite &&
               s.hintergrundfarbe == t.hintergrundfarbe && s.balkenfarbe == t.balkenfarbe &&
               gleichstift(s.linienstift, t.linienstift) && p.min_xmesswert == q.min_xmesswert &&
               p.min_xlogmesswert == q.min_xlogmesswert && p.max_xmesswert == q.max_xmesswert &&
               p.d_xmesswert == q.d_xmesswert && p.min_ymesswert == q.min_ymesswert &&
               p.min_ylogmesswert == q.min_ylogmesswert && p.max_ymesswert == q.max_ymesswert &&
               p.d_ymesswert == q.d_ymesswert && p.links == q.links && p.oben == q.oben &&
               p.breite == q.breite && p.tiefe == q.tiefe && p.dtiefe == q.dtiefe &&
               p.anzwerte == q.anzwerte && p.myname == q.myname && p.ymessname == q.ymessname &&
               p.xmessname == q.xmessname && p.mwx == q.mwx && p.mwy == q.mwy;
    }
    // These kinds have no values to compare, so the answer is false even for an object and itself.
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}

// Returns false for kinds without values, though the target's kind has then already been changed.
// quelle and ziel must be different objects, since the polygon branch resets the target's points
// before reading the source's.
bool kopiereobjektwerte(const tobjekt_mincad& quelle, tobjekt_mincad& ziel, bool mitschliessen)
{
    // setzeart runs only when the kinds differ, so a target of the same kind keeps its record and
    // with it the values restored further down.
    if (ziel.art != quelle.art)
        ziel.setzeart(quelle.art);
    switch (quelle.art) {
    case tcollecart::cl_linie_:
        *ziel.linie = *quelle.linie;
        return true;
    case tcollecart::cl_text_:
        *ziel.texte = *quelle.texte;
        return true;
    case tcollecart::cl_bitmap_:
        mycopybitmap(*ziel.bittmapp, *quelle.bittmapp);
        return true;
    case tcollecart::cl_poly_: {
        const tpolygon_mincad& q = *quelle.polyg;
        tpolygon_mincad& z = *ziel.polyg;
        z.pyg.init();
        for (qint32 i = 1; i <= q.pyg.getanz(); ++i)
            z.pyg.add(q.pyg.getxwert(i), q.pyg.getywert(i));
        z.fuellfarbe = q.fuellfarbe;
        z.myumrisstift = q.myumrisstift;
        z.myschraffstift = q.myschraffstift;
        z.symbolnr = q.symbolnr;
        z.rahmartst = q.rahmartst;
        z.mychar = q.mychar;
        z.rmag = q.rmag;
        z.rahmlstrich = q.rahmlstrich;
        z.mitumriss = q.mitumriss;
        z.fuellen = q.fuellen;
        z.schraffieren = q.schraffieren;
        z.schraffstrichelung = q.schraffstrichelung;
        // Without mitschliessen the polygon keeps its own schliessen. The flag matters only here;
        // a bezier takes over schliessen with the whole record.
        if (mitschliessen)
            z.schliessen = q.schliessen;
        return true;
    }
    case tcollecart::cl_bezier_:
        *ziel.bezier = *quelle.bezier;
        return true;
    case tcollecart::cl_tabelle_: {
        // Set aside because the assignment overwrites the whole record, and put back afterwards.
        const double zeilenhoehe = ziel.tabelle->mygetzeilenhoehe;
        *ziel.tabelle = *quelle.tabelle;
        ziel.tabelle->mygetzeilenhoehe = zeilenhoehe;
        return true;
    }
    case tcollecart::cl_diagramm_: {
        // The regression results are not part of the values.
        tucollecmesswert& z = *ziel.diagramm;
        // All six have to be saved before the whole record is assigned, then written back to the
        // target.
        const double a = z.aregre, b = z.bregre, r = z.korrel, xq = z.xquer, yq = z.yquer;
        const qint32 n = z.nregre;
        z = *quelle.diagramm;
        z.aregre = a, z.bregre = b, z.korrel = r, z.xquer = xq, z.yquer = yq, z.nregre = n;
        return true;
    }
    case tcollecart::cl_nichts_:
    case tcollecart::cl_fonts_:
        return false;
    }
    return false;
}
