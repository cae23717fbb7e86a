// The drawing editor: life cycle, mapping, painting, the tool-window
// commands and the input mode. Drawing blocks and files: cad/zeichnungsdatei.cpp.
#include "cad/editor.h"

#include "base/dateidienste.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/statusbar.h"
#include "graphics/bittmap.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"
#include "platform/keys.h"

#include <QDateTime>
#include <QtMath>

#include <cmath>
#include <map>

// Runs the drawing editors: it sets each one up, opens and closes its tool window, maps drawing
// units to the sheet, paints the objects and carries out the tool commands. show makes one editor
// the active one, hiding the one before it, and starts with the line tool. Button ids go to
// werkzeugbefehl, which first ends half-finished input and then switches the tool or calls the
// command. Painting relies on the ranges and factors stored by initgrundwerte, so that must run
// first. A selection lives in two places, janein of the objects and es_ist_was_selektiert, which
// have to change together.
Mincaddxfeinstellen mincaddxfeinstellen;
Mincaddxfdateiwaehlen mincaddxfdateiwaehlen;
Mincaddxfladen mincaddxfladen;
tmincad* mincad = nullptr;
tmincad* kopfcad = nullptr;
tmincad* aktivermincad = nullptr;
qint32 mincadstatusfeld = 0;
bool mincadzuerstzuletzt = false;
bool mincadebenendarstellen = false;
// Entry n holds command id 100 + n, so button 1 sends 101. Index 0 stays 0 because buttons are
// counted from 1.
std::array<qint32, kMincadKnoepfe + 1> mincadknopfnummern = [] {
    std::array<qint32, kMincadKnoepfe + 1> a{};
    for (int n = 1; n <= kMincadKnoepfe; ++n)
        a[size_t(n)] = 100 + n;
    return a;
}();
// These hooks start empty and are tested before each call, so the editor also works when no one
// sets them. This one is called at the end of show, hide and beendet, after aktivermincad has its
// new value.
std::function<void()> mincadaktivgeaendert;
std::function<void(tmincad&, int)> mincadauswahlrahmen;
std::function<void()> mincadneuzeichnen;

namespace
{

/// All 20 layers.
constexpr qint32 kAlleEbenen = (1 << kMincadEbenen) - 1;

// The table is built on the first call, so a routine can be registered even while the globals of
// another source file are still being initialised.
std::map<int, std::function<void(tmincad&)>>& befehlsroutinen()
{
    static std::map<int, std::function<void(tmincad&)>> t;
    return t;
}

/// Tool buttons and the commands that press them.
const std::map<int, int>& werkzeugtasten()
{
    // The key is the command id, the value the button that stays pressed. Ids not listed, such as
    // 103 or 126, leave the pressed tool button as it was.
    static const std::map<int, int> t = {{110, 10}, {113, 13}, {111, 11}, {112, 12}, {117, 17}, {118, 18},
                                         {121, 21}, {101, 1},  {123, 23}, {119, 19}, {102, 2},  {120, 20},
                                         {124, 24}, {125, 25}, {142, 42}, {116, 16}, {115, 15}, {114, 14}};
    return t;
}

// Part 0 or below means there is no such field and the text is dropped. A mincadstatusfeld of 0
// therefore switches the layer display off without further tests by the callers.
void statustext(const QString& text, int teil)
{
    if (statusbar && teil > 0)
        statusbar->setzetext(text, teil, 1);
}

} // namespace

// Gives the text of button n, counted from 1; an n out of range gives an empty string. The order
// of the texts is that of the button numbers: knopftext(10) is the single line, which command 110
// starts.
QString knopftext(int n)
{
    static const char* const texte[] = {"Objekte markieren",
                                        "Knoten verschieben / Senkrechte erzeugen",
                                        "löschen",
                                        "Ausschneiden",
                                        "Kopieren",
                                        "Einfügen",
                                        "Alles markieren",
                                        "Rückgängig",
                                        "Wiederherstellen",
                                        "einzelne Linie",
                                        "horizontale Linie",
                                        "vertikale Linie",
                                        "Polygonlinien",
                                        "Polygon",
                                        "Linien knacken",
                                        "Linien trimmen",
                                        "Rechteck",
                                        "Kreis",
                                        "Polygon (gefüllt, ...)",
                                        "Bezierspline",
                                        "Text",
                                        "Zeichensätze",
                                        "Grafik",
                                        "Tabelle",
                                        "Diagramm",
                                        "Linienendpunkte einfangen",
                                        "Raster einstellen",
                                        "Objekte manipulieren",
                                        "Ausgewählte Objekte drehen",
                                        "Vervielfältigen",
                                        "DXF-Import",
                                        "laden",
                                        "speichern",
                                        "Stift 1",
                                        "Stift 2",
                                        "Stift 3",
                                        "Stifte 1,2,3 ändern",
                                        "Stile",
                                        "Einstellungen",
                                        "CAD ohne Shifttaste",
                                        "Info",
                                        "Spezialfunktionen",
                                        "Ebenen",
                                        "Ebene hoch",
                                        "Ebene runter"};
    // The limit is the constant, not the length of the table, so the table needs at least
    // kMincadKnoepfe texts.
    if (n < 1 || n > kMincadKnoepfe)
        return {};
    return QString::fromUtf8(texte[n - 1]);
}

// Registering an id again replaces its routine. werkzeugbefehl looks here only for ids its own
// switch does not handle, so a routine for 110, for example, would not be reached.
void mincadbefehleintragen(int id, std::function<void(tmincad&)> routine)
{
    befehlsroutinen()[id] = std::move(routine);
}

// Life cycle --------------------------------------------------------------------------

tmincad::tmincad(const QString& pname, int nspalten)
{
    for (int n = 1; n <= kMincadEbenen; ++n) {
        // Layer n owns bit n - 1: layer 1 is 1, layer 3 is 4, layer 20 is 524288. The masks for
        // shown layers and for painting order use the same bits.
        ebenenbits[size_t(n)] = 1 << (n - 1);
        ebenennamen[size_t(n)] = uebersetzedialogtext(QStringLiteral("Ebene")) + u' ' + QString::number(n);
    }
    mincad_ebenen_darstellen_bits = kAlleEbenen;
    mincad_zuzerst_zuletzt_bits = kAlleEbenen;
    titel = pname;
    // Must come before the paths below, which are built from the title.
    titel.remove(QStringLiteral("####"));
    spalten = nspalten;
    cladebittmap = std::make_unique<tbittmap>(QString());
    datname = programmverzeichnis + titel + QStringLiteral(".mcd");
    datpfad = programmverzeichnis + QStringLiteral("*.mcd");
    stdname = programmverzeichnis + titel + QStringLiteral(".vrd_mcd_std");
    stdpfad = programmverzeichnis + QStringLiteral("*.vrd_mcd_std");
    einstname = programmverzeichnis + titel + QStringLiteral(".vrd_mcd_ini");
    einstpfad = programmverzeichnis + QStringLiteral("*.vrd_mcd_ini");
    // The entries run from MINCAD0001 to MINCAD0005, so the index is also the last digit.
    for (int v = 1; v <= 5; ++v)
        kennung[size_t(v)] = QStringLiteral("MINCAD000%1").arg(v);
    const float breiten[] = {0.2f, 0.35f, 0.5f};
    for (int i = 1; i <= kMincadStifte; ++i) {
        // Pens count from 1 and the widths from 0: pen 1 gets 0.2, pen 2 0.35 and pen 3 0.5. A
        // higher kMincadStifte needs more widths in the list.
        stifte[size_t(i)] = {breiten[i - 1], 0, 0, 0, 0};
        aktrmag[size_t(i)] = 20.0f;
        aktstrichellaenge[size_t(i)] = 5.0f;
    }
    nullsetzen();
    initlinie(linie_mincad);
    inittext(texte_mincad);
    initpolygon(polygon_mincad);
    initbezier(bezier_mincad);
    // Runs after the built-in values are complete, so that loading starts from a full set. With
    // version 1 it is skipped; setversion2 makes the same two calls when the version is raised
    // later.
    if (mincadversion > 1) {
        standardwerteladen(true);
        einstellungenladen(true);
    }
}

// aktivermincad does not own the editor. Left pointing here, it would make the next show of
// another editor call hide on a destroyed object.
tmincad::~tmincad()
{
    if (aktivermincad == this)
        aktivermincad = nullptr;
    eingabemodusbeenden(this);
}

// Raises the version and then loads defaults and settings. The status field and the two flags are
// globals, so they count for all editors, not just this one. With nsetzen false nothing changes.
void tmincad::setversion2(bool nsetzen, int mynrstatusbar, bool zuerstzuletzt, bool ebenendarstellen)
{
    if (!nsetzen)
        return;
    mincadversion = 2;
    mincadstatusfeld = mynrstatusbar;
    mincadzuerstzuletzt = zuerstzuletzt;
    mincadebenendarstellen = ebenendarstellen;
    standardwerteladen(true);
    einstellungenladen(true);
}

// Goes through setversion2 first, so the loading runs while the version is still 2; 3 is set only
// afterwards.
void tmincad::setversion3(bool nsetzen, int mynrstatusbar, bool zuerstzuletzt, bool ebenendarstellen)
{
    if (!nsetzen)
        return;
    setversion2(true, mynrstatusbar, zuerstzuletzt, ebenendarstellen);
    mincadversion = 3;
}

void tmincad::show(int sc)
{
    // The other editor has to go before aktivermincad is set, since its hide clears that pointer
    // and the status field.
    if (aktivermincad && aktivermincad != this)
        aktivermincad->hide();
    aktivermincad = this;
    zeichenebene = aktu_zeichenebene;
    auswahlebene = aktu_auswahlebene;
    createikons(sc);
    // createikons returns early when no window could be made, and the editor then stays inactive
    // and takes no input mode.
    fbinaktiv = fenster != nullptr;
    lbuttonunten = rbuttonunten = fpolyline = false;
    bildverschoben = false;
    es_ist_was_selektiert = false;
    // A Symbol font in some slot, for the special characters of texts.
    bool symbol = false;
    for (int s = 2; s < kZeichensatzAnzahl; ++s)
        if (const t_char_vec* z = zeichensatz(s); z && z->charsetgeladen && z->charname.toLower() == u"symbol")
            symbol = true;
    // Slot 25 is overwritten only when the search found the font in no loaded slot from 2 upwards.
    // The test for the slot itself avoids setting a font where there is none.
    if (!symbol && zeichensatz(25))
        setzezeichensatzschrift(25, QStringLiteral("Symbol"));
    if (fbinaktiv)
        eingabemodussetzen(this);
    ebenentextzeigen();
    if (mincadaktivgeaendert)
        mincadaktivgeaendert();
}

// Does nothing for an inactive editor, so a second call does not report a change again. The window
// goes first, which clears fbinaktiv; should ending the input mode lead to beendet, that finds the
// work done and returns.
void tmincad::hide()
{
    if (!fbinaktiv)
        return;
    destroyfenster();
    artcad = MCtartcad::MCnichts_;
    lbuttonunten = rbuttonunten = fpolyline = false;
    if (aktivermincad == this)
        aktivermincad = nullptr;
    statustext(QString(), mincadstatusfeld);
    eingabemodusbeenden(this);
    if (mincadaktivgeaendert)
        mincadaktivgeaendert();
}

// Closes the window and clears both status texts, but leaves artcad and aktivermincad to the
// callers, hide and beendet.
void tmincad::destroyfenster()
{
    fenster.reset();
    statustext(QString(), 1);
    statustext(QString(), mincadstatusfeld);
    fbinaktiv = false;
}

void tmincad::createikons(int sc)
{
    // The last two buttons, layer up and layer down, are offered only when a status field exists
    // to show the current layer. From version 2 on this makes 45 buttons with the field and 43
    // without.
    my_anzikons = mincadversion == 1 ? 42 : (mincadstatusfeld > 0 ? 45 : 43);
    fenster = Werkzeugfenster::erzeugen(*this, sc, fenstertitel());
    if (!fenster)
        return;
    // Creation: the line tool, its button pressed, pen 1.
    werkzeugknopf = 10;
    // Pen buttons start at 34, so pen 1 is 33 + 1 and belongs to command 134.
    stiftknopf = 33 + aktstift;
    setzeartcad(MCtartcad::MCsololinie_);
    fenster->zustandzeigen();
}

// Switches the tool and drops pending input. Any tool but MCnichts_ marks the editor active. The
// polygon state is reset here too, so callers set binpolygongeschlossen and farbpolynr after this
// call, not before.
void tmincad::setzeartcad(MCtartcad nartcad)
{
    artcad = nartcad;
    fbinaktiv = nartcad != MCtartcad::MCnichts_;
    binpolygongeschlossen = false;
    farbpolynr = -1;
    lbuttonunten = rbuttonunten = fpolyline = false;
}

// Translates the tool into a number for callers. The numbers are not unique: the single line, the
// diagram and no tool all give 1, and moving knots shares 18 with a polyline whose KNobjektnr is
// above 0.
qint32 tmincad::getartcad() const
{
    switch (artcad) {
    case MCtartcad::MCxlinie_:
        return 4;
    case MCtartcad::MCylinie_:
        return 5;
    case MCtartcad::MCrechteck_:
        return 8;
    case MCtartcad::MCtext_:
        return 10;
    case MCtartcad::MCbitmap_:
        return 11;
    case MCtartcad::MCkreis_:
        return 9;
    case MCtartcad::MCpolyline_:
        // farbpolynr tells the filled and closed polygons from plain lines. Command 114 sets it
        // and the closed flag, giving 3; command 119 sets it alone, giving 12; command 113 leaves
        // it at -1 and gives 2.
        if (farbpolynr >= 0)
            return binpolygongeschlossen ? 3 : 12;
        return KNobjektnr > 0 ? 18 : 2;
    case MCtartcad::MCknotmove_:
        return 18;
    case MCtartcad::MCbewegen_:
        return 17;
    case MCtartcad::MCtabelle_:
        return 14;
    case MCtartcad::MCspezial_:
        return 15;
    case MCtartcad::MCTrimmen_:
        return 6;
    case MCtartcad::MCKnacken_:
        return 7;
    case MCtartcad::MCnichts_:
    case MCtartcad::MCsololinie_:
    case MCtartcad::MCdiagramm_:
        return 1;
    }
    return 1;
}

QString tmincad::objektname() const
{
    if (!fbinaktiv)
        return {};
    switch (artcad) {
    case MCtartcad::MCsololinie_:
        return QStringLiteral("einzelne Linie  ");
    case MCtartcad::MCxlinie_:
        return QStringLiteral("X-Linie  ");
    case MCtartcad::MCylinie_:
        return QStringLiteral("Y-Linie  ");
    case MCtartcad::MCrechteck_:
        return QStringLiteral("Rechteck  ");
    case MCtartcad::MCtext_:
        return QStringLiteral("Text  ");
    case MCtartcad::MCbitmap_:
        return QStringLiteral("Graphikdatei");
    case MCtartcad::MCkreis_:
        return QStringLiteral("Kreis  ");
    case MCtartcad::MCpolyline_:
        // One tool serves perpendiculars, splines and polygons, so the order of the tests decides.
        // The perpendicular comes first; a spline needs AktBeziernr of 0 or more and no
        // farbpolynr, and the rest are polygons.
        if (bininsenkrechte > 0)
            return QStringLiteral("Senkrechte  ");
        if (farbpolynr < 0 && AktBeziernr >= 0)
            return QStringLiteral("Bezierspline   ");
        return QStringLiteral("Polygon  ");
    case MCtartcad::MCbewegen_:
        return QStringLiteral("Objekte markieren ");
    case MCtartcad::MCknotmove_:
        return QStringLiteral("Knoten verschieben ");
    case MCtartcad::MCtabelle_:
        return QStringLiteral("Tabelle");
    case MCtartcad::MCdiagramm_:
        return QStringLiteral("Diagramm");
    case MCtartcad::MCspezial_:
        if (welchespezialfunktion == 1)
            return QStringLiteral("Nordpfeil");
        if (welchespezialfunktion >= 2 && welchespezialfunktion <= 4)
            return QStringLiteral("Messlatte");
        if (welchespezialfunktion == 5)
            return QStringLiteral("Fundament");
        return {};
    case MCtartcad::MCTrimmen_:
    case MCtartcad::MCKnacken_:
        if (binintrimmenknacken == 1)
            return QStringLiteral("Linie trimmen");
        if (binintrimmenknacken == 2)
            return QStringLiteral("Linie knacken");
        return {};
    case MCtartcad::MCnichts_:
        return {};
    }
    return {};
}

// Breaks off pending input: an unfinished polyline is dropped, then the selection. A repaint is
// asked for only when one of them existed, so calling it with nothing pending is cheap.
void tmincad::setzeundo(bool)
{
    if (fpolyline) {
        fpolyline = false;
        neuzeichnen();
    }
    lbuttonunten = false;
    if (es_ist_was_selektiert) {
        for (qint32 i = 0; i < CObjektliste.count(); ++i)
            CObjektliste.get(i)->janein = 0;
        es_ist_was_selektiert = false;
        neuzeichnen();
    }
}

// Empties the drawing together with both undo lists, whose steps belong to the old objects. The
// empty drawing counts as saved.
void tmincad::nullsetzen()
{
    CObjektliste.Clear();
    CUndoliste.Clear();
    CRedoliste.Clear();
    objektesave = true;
    es_ist_was_selektiert = false;
    aendereitems();
}

void tmincad::undoredoclearen()
{
    CUndoliste.Clear();
    CRedoliste.Clear();
    CObjektliste.Undo_Infos_aufraeumen();
    // Undo and redo have nothing left to offer.
    aendereitems();
}

// An empty drawing has nothing to lose and counts as saved. Note that asking also sets the flag in
// that case.
bool tmincad::gesichert()
{
    if (CObjektliste.count() == 0)
        objektesave = true;
    return objektesave;
}

// Saving also ends the undo history, so no step reaches back behind the saved state.
void tmincad::alsgesichertmarkieren()
{
    objektesave = true;
    undoredoclearen();
}

QString tmincad::getkoordtextsum() const
{
    // Equal texts are shown once: "5" and "5" give "5", while "5" and "7" give "5/7".
    return koordtextx == koordtexty ? koordtextx : koordtextx + u'/' + koordtexty;
}

void tmincad::settkoordtext(const QString& nsx, const QString& nsy)
{
    koordtextx = nsx;
    koordtexty = nsy;
}

// Mapping and painting -------------------------------------------------------------------

void tmincad::initgrundwerte(const QString& plotname, int welchegraphik, double xm1, double ym1, double xm2,
                             double ym2, double xp1, double yp1, double xp2, double yp2, double verhaeltnis,
                             double pel, double blattbreite, double blatthoehe, int windschr,
                             bool nmybaugrube_rechts)
{
    plotnamen = plotname;
    mybaugrube_rechts = nmybaugrube_rechts;
    baugruberechts = nmybaugrube_rechts ? 1 : 0;
    welchegraph = welchegraphik;
    windschrift = windschr;
    verhaelt = verhaeltnis;
    pel_pel = pel;
    breiteinmm = blattbreite;
    hoeheinmm = blatthoehe;
    // Both axes are multiplied by the sheet height, so the xp and yp values count in sheet
    // heights. With xp from 0 to 1, a height of 200 and xm from 0 to 100, nx is 200 and mx_mx
    // becomes 0.5 drawing units per sheet unit.
    const double nx = (xp2 - xp1) * blatthoehe, ny = (yp2 - yp1) * blatthoehe;
    mx_mx = nx != 0 ? (xm2 - xm1) / nx : 0;
    my_my = ny != 0 ? (ym2 - ym1) / ny : 0;
    // A factor is 0 when either the paper range or the drawing range is empty. It becomes 1, so
    // that the factors handed to the objects are never 0.
    if (mx_mx == 0)
        mx_mx = 1;
    if (my_my == 0)
        my_my = 1;
    xma = xm1;
    yma = ym1;
    xmb = xm2;
    ymb = ym2;
    xpa = xp1;
    ypa = yp1;
    xpb = xp2;
    ypb = yp2;
    // A standard magnification of 0 counts as 1 to avoid the division by zero. With verhaeltnis
    // and magnification both 1, xp from 0 to 1 becomes xpp from 0 to 12768, and fakx for a drawing
    // range of 100 is 100 / 12768, about 0.0078.
    const double f = verhaelt * 12768 / (vergroesserungstandard != 0 ? vergroesserungstandard : 1);
    xpp1 = xp1 * f;
    xpp2 = xp2 * f;
    ypp1 = yp1 * f;
    ypp2 = yp2 * f;
    fakx = xpp2 != xpp1 ? (xmb - xma) / (xpp2 - xpp1) : 1;
    faky = ypp2 != ypp1 ? (ymb - yma) / (ypp2 - ypp1) : 1;
}

// Prepares pen and mapping for a pass over the objects. With fuertext the font, size and angle are
// reset as well, so that nothing left by earlier output carries over; the pass for bare lines
// leaves them alone.
void tmincad::initghost(bool fuertext)
{
    if (fuertext) {
        choosecharset(1);
        zeichenvergroesserung = 1.0;
        ctrmag(20.0);
        setwindowsschriften(false);
        ctrori(0);
    }
    newpene(1);
    if (fuertext)
        setwindowsschriften(windschrift == 5);
    // pspace comes before map, because map ties the drawing range to the paper area set last.
    pspace(xpa, xpb, ypa, ypb);
    map(xma, xmb, yma, ymb);
    cspace(xpa, xpb, ypa, ypb);
}

// Draws the objects of the shown layers in list order, so later ones lie on top, then the frame of
// the selection.
void tmincad::paint(int mode)
{
    if (binindxfdia)
        return;
    initghost(true);
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        // The check stands in the loop so that a long drawing can be broken off between two
        // objects. The frame and the reset of the text angle below still follow.
        if (pruefeabbruchrechtsklick())
            break;
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (istebeneinbits(mincad_ebenen_darstellen_bits, o.ebene))
            o.zeichne(mx_mx, my_my, mode);
    }
    // Recomputed at each paint, because objects may have moved or been deleted since the last one.
    getpaint_sel_umriss();
    if (es_ist_was_selektiert)
        paint_sel_umriss(true, mode);
    // The buttons follow a selection that a command dropped before the paint.
    aendereitems();
    // An object may leave its own text angle behind; what is painted next expects 0.
    ctrori(0);
}

// Paints one of two passes around the main graphic: true takes the shown layers whose bit in
// mincad_zuzerst_zuletzt_bits is clear, false those whose bit is set. If only the bit of layer 3
// is clear, true draws layer 3 and false the others; with all bits set, true draws nothing.
void tmincad::paintzuerstzuletzt(bool flag)
{
    if (binindxfdia)
        return;
    initghost(true);
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        if (!istebeneinbits(mincad_ebenen_darstellen_bits, o.ebene) ||
            istebeneinbits(mincad_zuzerst_zuletzt_bits, o.ebene) == flag)
            continue;
        if (pruefeabbruchrechtsklick())
            break;
        o.zeichne(mx_mx, my_my, 1);
    }
    // The frame belongs to the second pass alone, so it is drawn once and on top.
    if (!flag) {
        getpaint_sel_umriss();
        if (es_ist_was_selektiert)
            paint_sel_umriss(true, 1);
        aendereitems();
    }
    ctrori(0);
}

bool tmincad::getmitmincadzuerstzuletzt() const { return mincadzuerstzuletzt; }

void tmincad::setmitmincadzuerstzuletzt(bool mymincadzuerst)
{
    // Only false is asked for (old documents painted after the main
    // graphic): every layer shown and painted after it. True leaves both
    // masks as they are.
    if (mymincadzuerst)
        return;
    mincad_ebenen_darstellen_bits = kAlleEbenen;
    mincad_zuzerst_zuletzt_bits = kAlleEbenen;
}

// Unlike paint, this applies no layer mask: objects on hidden layers are passed on too.
void tmincad::nurlinienzeichnen(double rx, double ry)
{
    if (binindxfdia)
        return;
    initghost(false);
    for (qint32 i = 0; i < CObjektliste.count(); ++i)
        CObjektliste.get(i)->zeichnenurlinien(mx_mx, my_my, rx, ry);
}

// Shifts all objects, whatever their layer or selection, and reports their indices through
// ohneundogeaendert instead of recording an undo step.
void tmincad::verschiebeobjekte(double rx, double ry)
{
    std::vector<qint32> alle;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        CObjektliste.get(i)->add_dx_dy(rx, ry);
        alle.push_back(i);
    }
    // Shifting an empty drawing changes nothing worth saving, so the flag stays as it is.
    if (CObjektliste.count() > 0)
        objektesave = false;
    ohneundogeaendert(alle, true);
    neuzeichnen();
}

void tmincad::getpaint_sel_umriss()
{
    // The frame starts inside out, so the first outline replaces all four limits. If nothing is
    // selected it stays that way, and xsel1 greater than xsel2 marks it as empty.
    xsel1 = ysel1 = 1e20;
    xsel2 = ysel2 = -1e20;
    bool etwas = false;
    for (qint32 i = 0; i < CObjektliste.count(); ++i) {
        tobjekt_mincad& o = *CObjektliste.get(i);
        // Deleted objects stay in the list and may still carry the mark, so both fields are
        // tested.
        if (o.janein != 1 || o.geloescht)
            continue;
        // Each outline widens the frame in place.
        if (o.getumriss(xsel1, ysel1, xsel2, ysel2, mx_mx, my_my))
            etwas = true;
    }
    if (!etwas)
        return;
    // A frame too thin to grab is widened by a fifth of the pick tolerance
    // (half of 8 window pixels in drawing units, as the picking uses it).
    const double tx = 0.2 * std::abs(pixelweitex(8) / 2);
    const double ty = 0.2 * std::abs(pixelweitey(8) / 2);
    // If 8 pixels span 4 drawing units, tx is 0.2 * 2 = 0.4, and a vertical line at x = 10 gets a
    // frame from 9.6 to 10.4. Without this its frame would have no width to grab.
    if (xsel2 - xsel1 < tx) {
        xsel1 -= tx;
        xsel2 += tx;
    }
    if (ysel2 - ysel1 < ty) {
        ysel1 -= ty;
        ysel2 += ty;
    }
}

// The frame is an editing aid and is drawn on the screen only, so it does not reach print or file
// output. Outside a paint (fuerpaint false) the mapping may be that of other output and is set up
// again first.
void tmincad::paint_sel_umriss(bool fuerpaint, int mode)
{
    if (binindxfdia || aktuellesgeraet() != OutputDevice::Screen)
        return;
    if (!fuerpaint)
        initghost(true);
    if (mincadauswahlrahmen)
        mincadauswahlrahmen(*this, mode);
}

void tmincad::neuzeichnen()
{
    if (mincadneuzeichnen)
        mincadneuzeichnen();
}

void tmincad::ebenentextzeigen()
{
    if (!aktivermincad || mincadstatusfeld <= 0)
        return;
    statustext(getebenentext(), mincadstatusfeld);
}

// Tool-window commands ------------------------------------------------------------------

void tmincad::knoepfewaehlen(int id)
{
    // 142 is in the table, but this method leaves the pressed button alone for it.
    if (id != 142)
        if (auto t = werkzeugtasten().find(id); t != werkzeugtasten().end())
            werkzeugknopf = t->second;
    if (id >= 134 && id <= 136)
        stiftknopf = id - 100;
    // The two switches, 126 and 140, are turned over here, before werkzeugbefehl reaches its own
    // case for them. The status texts there therefore read the new state.
    if (id == 126)
        einfangen = !einfangen;
    // Toggles between 5 and 6; any value other than 5 becomes 5.
    if (id == 140)
        ohneshifttaste = ohneshifttaste == 5 ? 6 : 5;
    if (fenster)
        fenster->zustandzeigen();
}

// Entry point for the tool buttons. It settles what the current tool has pending, updates the
// buttons and then runs the command, which may still correct them.
void tmincad::werkzeugbefehl(int id)
{
    // While a dialog is open the command is refused with a beep, before any state has changed.
    if (dialogaktiv() || standarddialogaktiv) {
        platform::beep();
        return;
    }
    bool neumalen = false;
    // A perpendicular being drawn is given up first, and the editor falls back to moving knots.
    // Commands that choose a tool override this below; others, such as the snap switch, leave the
    // knot tool in place.
    if (artcad == MCtartcad::MCpolyline_ && bininsenkrechte > 0) {
        KNobjektnr = -1;
        bininsenkrechte = 0;
        for (qint32 i = 0; i < CObjektliste.count(); ++i)
            CObjektliste.get(i)->janein = 0;
        es_ist_was_selektiert = false;
        setzeartcad(MCtartcad::MCknotmove_);
        neumalen = true;
    }
    // An unfinished polyline is completed before the command, so that saving, undo or copying
    // meets a finished object.
    if (fpolyline)
        polylinebeenden();
    fpolyline = false;
    knoepfewaehlen(id);
    // Common start for the tools that work on polygons and knots: 0 for knobjekt when existing
    // objects are edited, -1 when a new one is drawn. Special values such as farbpolynr,
    // AktBeziernr or binintrimmenknacken must be set after it, as it resets them.
    auto polygonzustand = [this](qint32 knobjekt) {
        AktBeziernr = -1;
        binpolygongeschlossen = false;
        farbpolynr = -1;
        KNobjektnr = knobjekt;
        binintrimmenknacken = 0;
        bininsenkrechte = 0;
        beitrimmendialogzeigen = 5;
        MoveSelKn = MoveSelKn_Move = -1;
    };
    // Marks and flag are cleared together; a mark left behind would still count in
    // getpaint_sel_umriss.
    auto werkzeug = [this](MCtartcad a) {
        for (qint32 i = 0; i < CObjektliste.count(); ++i)
            CObjektliste.get(i)->janein = 0;
        es_ist_was_selektiert = false;
        setzeartcad(a);
    };
    switch (id) {
    case 101:
        werkzeug(MCtartcad::MCbewegen_);
        break;
    case 102:
        werkzeug(MCtartcad::MCknotmove_);
        polygonzustand(0);
        break;
    case 110:
        werkzeug(MCtartcad::MCsololinie_);
        break;
    case 111:
        werkzeug(MCtartcad::MCxlinie_);
        break;
    case 112:
        werkzeug(MCtartcad::MCylinie_);
        break;
    case 113:
    case 114:
    case 119:
        werkzeug(MCtartcad::MCpolyline_);
        polygonzustand(-1);
        if (id != 113)
            farbpolynr = CObjektliste.count();
        binpolygongeschlossen = id == 114;
        break;
    case 115:
    case 116:
        werkzeug(id == 115 ? MCtartcad::MCKnacken_ : MCtartcad::MCTrimmen_);
        polygonzustand(0);
        binintrimmenknacken = id == 115 ? 2 : 1;
        break;
    case 117:
        werkzeug(MCtartcad::MCrechteck_);
        break;
    case 118:
        werkzeug(MCtartcad::MCkreis_);
        break;
    case 120:
        werkzeug(MCtartcad::MCpolyline_);
        polygonzustand(-1);
        AktBeziernr = 0;
        break;
    case 121:
        werkzeug(MCtartcad::MCtext_);
        break;
    case 123:
        werkzeug(MCtartcad::MCbitmap_);
        break;
    case 124:
        werkzeug(MCtartcad::MCtabelle_);
        break;
    case 125:
        werkzeug(MCtartcad::MCdiagramm_);
        break;
    case 126:
        if (einfangen)
            statustext(QStringLiteral("Linienendpunkte einfangen"), 1);
        break;
    case 103:
        loeschbefehl();
        break;
    case 104:
    case 105:
        klemmbrettspeichern(id == 104);
        break;
    case 106:
        klemmbrettladen();
        break;
    case 107:
        allesmarkieren();
        break;
    case 108:
        undoausfuehren();
        break;
    case 109:
        redoausfuehren();
        break;
    case 128:
        zoomeobjekte();
        break;
    case 129:
        objektedrehen();
        break;
    case 130:
        vervielfaeltigen();
        break;
    case 131:
        dxfladen();
        break;
    case 132:
        laden(false, false);
        break;
    case 133:
        if (artcad == MCtartcad::MCbewegen_ && es_ist_was_selektiert) {
            if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Alle ausgewählten Objekte speichern ?|"),
                            QStringLiteral("ja    |nein  |"), 0, 1) != 1)
                break;
            sichern();
            es_ist_was_selektiert = false;
        } else {
            sichern();
        }
        break;
    case 134:
    case 135:
    case 136:
        stiftwaehlen(id - 133);
        // The pen button pressed before the command shows the pen that is
        // current after it: a cancelled dialog keeps the old pen.
        if (stiftknopf != 33 + aktstift) {
            stiftknopf = 33 + aktstift;
            if (fenster)
                fenster->zustandzeigen();
        }
        break;
    case 122:
        zeichensaetzeladen();
        break;
    case 127:
        rastereinstellen();
        break;
    case 137:
        aenderestiftbreiten();
        break;
    case 139:
        setikonleiste();
        break;
    case 143:
        ebenendialog();
        break;
    case 138:
        stileaendern();
        break;
    case 141:
        einstellungendialog();
        break;
    case 142:
        spezialbefehl();
        break;
    case 140:
        statustext(ohneshifttaste == 5 ? QStringLiteral("CAD ohne Shifttaste einleiten")
                                       : QStringLiteral("CAD mit Shifttaste einleiten"),
                   1);
        break;
    case 144:
    case 145:
        ebenenschritt(id == 144);
        break;
    default:
        // The commands of the other parts of the editor.
        if (auto r = befehlsroutinen().find(id); r != befehlsroutinen().end() && r->second)
            r->second(*this);
        break;
    }
    if (neumalen)
        neuzeichnen();
}

// Input ----------------------------------------------------------------------------------

bool tmincad::bleibtbeibefehl(int) const
{
    // The editor stays while the program's commands run; its pending input
    // ends first. Starting another sheet tool ends it through that tool.
    if (aktivermincad == this)
        aktivermincad->setzeundo(false);
    return true;
}

void tmincad::beendet()
{
    // Another input mode took over.
    if (fbinaktiv) {
        destroyfenster();
        artcad = MCtartcad::MCnichts_;
        if (aktivermincad == this)
            aktivermincad = nullptr;
        if (mincadaktivgeaendert)
            mincadaktivgeaendert();
    }
}
