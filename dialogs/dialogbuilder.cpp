/*
 * Turns a numbered list of control descriptions into a modal dialog and brings the user's entries
 * back. init empties the description, the add calls fill slots 1 to anz, and rules, frames and
 * tables refer to those numbers. ausfuehren lays the slots out, makes a template in which control
 * n has the command id 100 + n, and runs it; the nested procedure passes the events to the wm
 * methods. Closing writes texts, ticks and selections into the same slots, where the getters read
 * them. The slots are thus both input and result, and the results last until the description is
 * begun anew.
 */
#include "dialogs/dialogbuilder.h"

#include "base/dateiliste.h"

#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/dialoghelpers.h"
#include "dialogs/dialogtexte.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/screen.h"

#include <QLocale>
#include <algorithm>
#include <cstdlib>

using namespace dialoghelpers;

namespace
{


// The entries of a list text: each ended by "|"; a rest after the last "|"
// is no entry.
QStringList eintraege(const QString& text)
{
    // split returns at least one part even for an empty text, so there is something to remove.
    // "A|B|" splits into A, B and an empty rest and gives two entries; "A|B" gives only A.
    QStringList teile = text.split(QLatin1Char('|'));
    teile.removeLast();
    return teile;
}

// Stands in for a control that does not exist. control() returns a reference, so it needs an
// object that outlives the call.
const rdiajobu& leererslot()
{
    static const rdiajobu leer;
    return leer;
}

} // namespace

// --- the dialog procedure -------------------------------------------------------

class DialogBuilder::Prozedur : public platform::DialogProcedure
{
  public:
    // Holds a reference, not a copy: the events change the slots of the builder that runs the
    // dialog. The object lives on the stack of ausfuehren for the length of one run.
    explicit Prozedur(DialogBuilder& e) : engine(e) {}
    bool initDialog(platform::TemplateDialog& d) override
    {
        const bool fokus = engine.wmInitDialog(d);
        engine.wmbitmapstatic(d);
        engine.wmctlcolorstatic(d);
        return fokus;
    }
    void command(platform::TemplateDialog& d, int id) override { engine.wmcommand(d, id); }
    void rightButtonDown(platform::TemplateDialog& d) override { engine.wmrbuttondown(d); }
    void keyDown(platform::TemplateDialog& d, int id, int vk, bool shift) override
    {
        // Command ids start at 100, while the key handling counts in control numbers; control 7
        // arrives here as id 107.
        engine.mywillalletasten(d, vk, shift, id - 100);
    }
    DialogBuilder& engine;
};

// Clears what a slot may still hold from an earlier description, because slots are reused. Kind,
// text and position are not touched here; the add methods set them right after. aktivgesetzt must
// be false again, or anfangsregeln would take an old state for one the dialog has set.
void rdiajobu::null()
{
    lang_kurz_laenge = 0;
    istaktiv = true;
    aktivgesetzt = false;
    verkn = verknoder = invverknoder = 0;
    nrsel = 0;
    istlang = false;
    binlongint = false;
    anzmulti = 0;
    kommastellen = 0;
    myexpoformat = -1;
    r = g = b = 0;
    hhbitmap = nullptr;
    tooltxt.clear();
    messagetext.clear();
    swaptxt.clear();
}

// Controls, radio groups and frames are counted from 1, so each array has an extra element 0. With
// radiogruppen = 5, nn has 6 elements and the groups 1 to 5 are valid.
DialogBuilder::DialogBuilder(int radiogruppen, bool kennt31)
    : a(size_t(kMaxDialogControls) + 1), nn(size_t(radiogruppen) + 1), umrahmung(1), kennt31_(kennt31)
{
    for (auto& gruppe : nn)
        gruppe.fill(0);
    bildschirmlesen();
}

DialogBuilder::~DialogBuilder() = default;

void DialogBuilder::bildschirmlesen()
{
    diamaxscreenx = platform::screenMetrics().fullScreenClientWidth;
    diamaxscreeny = platform::screenMetrics().fullScreenClientHeight;
}

// A number outside the array is moved to its nearest end, so the access stays inside. It is not
// compared with anz: a number above anz still reaches an unused slot, so methods that take numbers
// from a caller check them first.
rdiajobu& DialogBuilder::slot(int nr) { return a[size_t(std::clamp(nr, 0, kMaxDialogControls))]; }

// Read access for the getters. Unlike slot() it accepts the described controls 1 to anz and
// answers other numbers with the empty slot, so that entries of an earlier, longer description do
// not show through.
const rdiajobu& DialogBuilder::control(int nr) const
{
    return nr >= 1 && nr <= anz ? a[size_t(nr)] : leererslot();
}

const rumrahmungjobu& DialogBuilder::rahmen(int k) const
{
    static const rumrahmungjobu leer;
    return k >= 1 && k <= anzumrahmung ? umrahmung[size_t(k)] : leer;
}

// Rules are counted from 1 for the caller but stored from 0. A number without a rule gives a
// default rule.
rschalter DialogBuilder::schalterregel(int k) const
{
    return k >= 1 && k <= int(bb.size()) ? bb[size_t(k - 1)] : rschalter{};
}

rlistregel DialogBuilder::listenregel(int k) const
{
    return k >= 1 && k <= int(cc.size()) ? cc[size_t(k - 1)] : rlistregel{};
}

// Returns the control number at a place of a radio group; 0 means an empty place or a group or
// place out of range.
int DialogBuilder::radioplatz(int nr, int platz) const
{
    if (nr < 1 || nr >= int(nn.size()) || platz < 1 || platz > kRadioGroupPlaces)
        return 0;
    return nn[size_t(nr)][size_t(platz)];
}

// --- description ------------------------------------------------------------------

bool DialogBuilder::init(const void* nmyhwnd, const QString& newname, int sc)
{
    // The screen may have changed since the builder was made.
    bildschirmlesen();
    myhwnd = nmyhwnd;
    mitclosebutton = 5;
    escapeknopf = 0;
    abbruchliest = false;
    translate_me = true;
    keincancelbutton = false;
    anzmultivorhanden = false;
    h_v_hv = QLatin1Char('b');
    // sc = 0 asks for translation here; any other value says that the text is to be taken as it
    // stands.
    dialogname = sc == 0 ? dialogteiluebersetzen(newname) : newname;
    edit_zusatzbreite = anzschalter = anzswaptexte = anzschalterlistcombo = dgwparam = anz = anzumrahmung = 0;
    // Element 0 is a placeholder, so the first frame gets number 1.
    umrahmung.assign(1, rumrahmungjobu{});
    xb1 = yb1 = xb2 = yb2 = 0;
    // A step of 1 switches the movement between fields by keys off until defdeltaedit sets a
    // larger one.
    deltaedit = 1;
    deltaeditfirst = 1;
    deltaeditlast = 0;
    vorbutton = zurbutton = 0;
    tabellefirst = tabellelast = tabellezeilen = tabellespalten = tabellekopfzeilen = 0;
    for (auto& gruppe : nn)
        gruppe.fill(0);
    bb.clear();
    txx.clear();
    cc.clear();
    return true;
}

// Translates the title as a whole and passes sc = 1, so that init does not translate the result a
// second time.
bool DialogBuilder::trinit(const void* nmyhwnd, const QString& newname)
{
    return init(nmyhwnd, dialogganzuebersetzen(newname), 1);
}

// Compares each entry with the value the description gave it. Trailing blanks do not count as a
// change. Ask after a run: nrsel is 0 until auswahluebernehmen has read the lists, so before that
// a list with a preselection looks changed.
bool DialogBuilder::wasgeaendert() const
{
    for (int i = 1; i <= anz; ++i) {
        const rdiajobu& c = a[size_t(i)];
        if (c.art >= 2 && c.art <= 4 && ohneendblanks(c.stri) != ohneendblanks(c.stri_fest))
            return true;
        if ((c.art == 5 || c.art == 6) && c.sch != c.sch_fest)
            return true;
        if ((istliste(c.art) || c.art == 40) && c.nrsel != c.nrsel_fest)
            return true;
    }
    return false;
}

// Colours the control added last, so it must be called before the next control is added. With no
// control yet it does nothing.
void DialogBuilder::dgsetzefarbbutton(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (anz < 1)
        return;
    rdiajobu& c = slot(anz);
    c.r = r;
    c.g = g;
    c.b = b;
}

// Describes the fields as a grid for the cursor keys: controls first to last, with delta controls
// in a row. With delta 3, Down leads from control 5 to control 8. The range may be given before
// the controls exist, since wmInitDialog limits it to 1 to anz.
void DialogBuilder::defdeltaedit(int first, int last, int delta)
{
    deltaeditfirst = first;
    deltaeditlast = last;
    deltaedit = delta;
}

// Only stores the arrangement; layout applies it. first and last are the body cells, numbered row
// by row, and the header cells are the controls directly before first. With first = 10, 3 columns
// and one header row, the header is controls 7 to 9.
void DialogBuilder::deftabelle(int first, int last, int zeilen, int spalten, int kopfzeilen)
{
    tabellefirst = first;
    tabellelast = last;
    tabellezeilen = zeilen;
    tabellespalten = spalten;
    tabellekopfzeilen = kopfzeilen;
}

// On a screen less than 399 high both coordinates shrink by the same factor, (height + 1) / 400. A
// height of 299 gives 0.75, so a position of 80, 200 becomes 60, 150. Box widths and heights are
// not scaled here.
void DialogBuilder::kleinerbildschirm(int& xd, int& yd) const
{
    if (diamaxscreeny < 399) {
        const double f = (diamaxscreeny + 1) / 400.0;
        yd = gerade(yd * f);
        xd = gerade(xd * f);
    }
}

// Hands out the next number and a cleared slot. xd and yd are references because the small-screen
// scaling has to reach the caller, which computes the box from them. Callers must test for null
// before they fill the slot.
rdiajobu* DialogBuilder::neuesslot(int& xd, int& yd)
{
    kleinerbildschirm(xd, yd);
    if (anz >= kMaxDialogControls)
        return nullptr; // no slot left: the control is dropped
    ++anz;
    rdiajobu& c = slot(anz);
    c.null();
    return &c;
}

// Returns the number of the new control, which rules and getters use later, or 0 when no slot was
// left. Kinds 2 to 4 are input fields whose text is a value, so it is not translated; kinds 5 and
// 6 are a ticked and an unticked box.
int DialogBuilder::add(int xd, int yd, const QString& dtext, int artd, int sc)
{
    rdiajobu* neu = neuesslot(xd, yd);
    if (!neu)
        return 0;
    rdiajobu& c = *neu;
    QString text = dtext;
    if (sc == 0 && translate_me && artd != 2 && artd != 3 && artd != 4)
        text = dialogteiluebersetzen(text);
    c.art = artd;
    if (artd == 5 || artd == 6) {
        text = QLatin1Char(' ') + text.trimmed();
        c.sch = artd == 5;
        c.sch_fest = c.sch;
    }
    c.stri = text;
    c.stri_fest = text;
    c.x = xd;
    c.y = yd;
    c.x1 = xd - 8;
    c.y1 = yd - 22;
    c.y2 = yd + 3;
    // An estimate from the text. layout replaces it for texts and check boxes when text can be
    // measured.
    c.x2 = xd + 8 + edit_zusatzbreite + beschriftungsbreite(text);
    if (artd == 5 || artd == 6)
        c.x2 += 16;
    // Takes decimals and exponent format from the shown number; schliessen passes them on when it
    // puts a computed value into this field.
    if (artd == 3)
        zahlformat(text, c.kommastellen, c.myexpoformat);
    // An input field gets twice the length of its first text, so "12.5" allows 8 characters. For
    // kind 10 the length is later the width of the colour area, and for lists the same field holds
    // the preselection instead.
    c.laengestr = (artd >= 2 && artd <= 4) ? 2 * int(text.size()) : int(text.size());
    return anz;
}

int DialogBuilder::tradd(int xd, int yd, const QString& dtext, int artd)
{
    return add(xd, yd, dialogganzuebersetzen(dtext), artd, 1);
}

// The mark selects the long integer check and its own maximum in the error messages. The text goes
// in untranslated (sc = 1).
int DialogBuilder::addlongint(int xd, int yd, const QString& dtext, int artd)
{
    const int nr = add(xd, yd, dtext, artd, 1);
    if (nr > 0)
        slot(nr).binlongint = true;
    return nr;
}

// Separates the visible width from the permitted length. With 20 visible characters the box ends
// at x + 168 (8 units for each and 8 more), while the text may be as long as
// maxkastenlaengeinchars, up to 253.
int DialogBuilder::addlang(int xd, int yd, const QString& dtext, int artd, int aktkastenlaengeinchars,
                           int maxkastenlaengeinchars, int sc)
{
    const int nr = add(xd, yd, dtext, artd, sc);
    if (nr == 0)
        return 0;
    rdiajobu& c = slot(nr);
    c.x2 = c.x + 8 * aktkastenlaengeinchars + 8;
    c.lang_kurz_laenge = aktkastenlaengeinchars;
    c.istlang = true;
    c.laengestr = std::min(maxkastenlaengeinchars, 253);
    return nr;
}

int DialogBuilder::addmulti(int xd, int yd, const QString& dtext, int artd, int aktkastenlaengeinchars,
                            int maxkastenlaengeinchars, int nanzmulti, int sc)
{
    const int nr = add(xd, yd, dtext, artd, sc);
    if (nr == 0)
        return 0;
    rdiajobu& c = slot(nr);
    c.x2 = c.x + 8 * aktkastenlaengeinchars + 8;
    c.lang_kurz_laenge = aktkastenlaengeinchars;
    c.istlang = true;
    c.anzmulti = std::max(0, nanzmulti);
    // 1500 characters are the most that is read back from a field. Two a line are held back, as
    // many as the CR LF takes that vorlage writes for a "|": 5 lines of 400 characters are limited
    // to 1490, not 2000.
    c.laengestr = std::min(maxkastenlaengeinchars * c.anzmulti, 1500 - 2 * c.anzmulti);
    return nr;
}

// Takes two slots: first the colour area (kind 10), then the button. The returned number is the
// button's, and the colour area is the number before it. With a single slot left the area gets it
// and the result is 0.
int DialogBuilder::addfarbbutton(int xd, int yd, const QString& dtext, int artd, const QString& breitetext,
                                 std::uint8_t r, std::uint8_t g, std::uint8_t b, int sc)
{
    const int feld = add(xd, yd, breitetext, 10, 0);
    if (feld > 0) {
        rdiajobu& c = slot(feld);
        c.r = r;
        c.g = g;
        c.b = b;
    }
    // The button starts two characters to the right of the area: with a text of 4 characters and w
    // = 8 that is 48 units.
    const int w = std::min(8, platform::screenMetrics().dialogBaseWidth);
    return add(xd + (int(breitetext.size()) + 2) * w, yd + 7, dtext, artd, sc);
}

// Common part of the list boxes and combos. nlbtext holds the entries, each ended by "|", and
// newnrsel counts them from 1.
int DialogBuilder::addlistenart(int xd, int yd, const QString& nlbtext, int breite, int hoehe, int newnrsel,
                                int sc, int art)
{
    rdiajobu* neu = neuesslot(xd, yd);
    if (!neu)
        return 0;
    rdiajobu& c = *neu;
    c.art = art;
    c.stri = (sc == 0 && translate_me) ? dialogteiluebersetzen(nlbtext) : nlbtext;
    c.stri_fest = c.stri;
    c.x = xd;
    c.y = yd;
    c.x1 = xd - 8;
    c.y1 = yd - 26;
    c.x2 = xd + breite;
    c.y2 = yd + hoehe;
    // For lists this field is the preselected entry, not a length; wmInitDialog reads it when it
    // fills the list.
    c.laengestr = newnrsel;
    // Editable combos (42 to 44) give back their text, not a selection, so there is no start
    // selection to compare with.
    if (art < 42)
        c.nrsel_fest = newnrsel;
    return anz;
}

int DialogBuilder::addcombo(int xd, int yd, const QString& ncbtext, int breite, int hoehe, int newnrsel,
                            int sc)
{
    return addlistenart(xd, yd, ncbtext, breite, hoehe, newnrsel, sc, 40);
}

int DialogBuilder::addcomboedit(int xd, int yd, const QString& ncbtext, int breite, int hoehe, int artd,
                                int newnrsel, int sc)
{
    // artd has the meaning it has for input fields: 2 whole number, 3 real number, 4 text, which
    // gives the kinds 42 to 44 that combospruefen tells apart.
    return addlistenart(xd, yd, ncbtext, breite, hoehe, newnrsel, sc, 40 + artd);
}

int DialogBuilder::addlistbox(int xd, int yd, const QString& nlbtext, int breite, int hoehe, int newnrsel,
                              int sc)
{
    return addlistenart(xd, yd, nlbtext, breite, hoehe, newnrsel, sc, 30);
}

int DialogBuilder::addbitmap(int xd, int yd, const platform::Canvas* nhhbitmap)
{
    rdiajobu* neu = neuesslot(xd, yd);
    if (!neu)
        return 0;
    rdiajobu& c = *neu;
    c.art = 11;
    // Only the pointer is kept, so the canvas must exist until the dialog has been filled.
    c.hhbitmap = nhhbitmap;
    c.stri.clear();
    c.stri_fest.clear();
    c.laengestr = 0;
    c.x = c.x1 = c.x2 = xd;
    c.y = c.y1 = c.y2 = yd;
    // A bitmap of 100 by 80 puts the right edge at xd + 135 and the lower edge at yd + 100.
    // Without a bitmap the box stays a point, and wmbitmapstatic leaves the control out.
    if (nhhbitmap) {
        c.y1 = c.y2 = yd + gerade(1.25 * nhhbitmap->height());
        c.x2 = xd + gerade(1.35 * nhhbitmap->width());
    }
    return anz;
}

// The kind decides what wmcommand shows when the button is pressed: 50 information, 51 error, 52
// warning. sc applies to the button text and the message alike, so both must be translated or both
// not.
int DialogBuilder::addmeldung(int xd, int yd, const QString& buttontext, const QString& mymessagetext, int sc,
                              int art)
{
    const int nr = add(xd, yd, buttontext, art, sc);
    if (nr > 0)
        slot(nr).messagetext =
            (sc == 0 && translate_me) ? dialogteiluebersetzen(mymessagetext) : mymessagetext;
    return nr;
}

int DialogBuilder::addinfomessage(int xd, int yd, const QString& buttontext, const QString& mymessagetext,
                                  int sc)
{
    return addmeldung(xd, yd, buttontext, mymessagetext, sc, 50);
}

int DialogBuilder::adderrormessage(int xd, int yd, const QString& buttontext, const QString& mymessagetext,
                                   int sc)
{
    return addmeldung(xd, yd, buttontext, mymessagetext, sc, 51);
}

int DialogBuilder::addwarningmessage(int xd, int yd, const QString& buttontext, const QString& mymessagetext,
                                     int sc)
{
    return addmeldung(xd, yd, buttontext, mymessagetext, sc, 52);
}

// The control must have been added already; adding it clears the tooltip of its slot.
void DialogBuilder::addtooltiptxt(int nr, const QString& txt, int sc)
{
    if (nr < 1 || nr > anz)
        return;
    slot(nr).tooltxt = (sc == 0 && translate_me) ? dialogteiluebersetzen(txt) : txt;
}

// Sets the state a control starts with. aktivgesetzt keeps anfangsregeln from replacing it; the
// rules that run on later clicks still change it.
void DialogBuilder::setzeaktiv(int nr, bool b)
{
    if (nr >= 1 && nr <= anz) {
        slot(nr).istaktiv = b;
        slot(nr).aktivgesetzt = true;
    }
}

// Sets the start state and adds the switch rule in one call. Only a control that is still active
// takes the new state, so several calls for one control combine as "and": once one of them gave
// false, a later true does not enable it again.
void DialogBuilder::setzeswapaktiv(int nr, int isch, bool b)
{
    if (nr == 0 || isch == 0)
        return;
    if (nr >= 1 && nr <= anz && slot(nr).istaktiv)
        setzeaktiv(nr, b);
    // Also set where the state was left alone, so that the opening rules respect the combined
    // state.
    if (nr >= 1 && nr <= anz)
        slot(nr).aktivgesetzt = true;
    swapaktiv(isch, nr);
}

// Adds a rule that shows stext while the switch holds and the control's own text otherwise. A
// control has room for one such text: a second call adds another rule but replaces the text. Calls
// past the limit are dropped.
void DialogBuilder::setzeswaptext(int nr, int isch, const QString& stext)
{
    if (nr == 0 || isch == 0 || anzswaptexte >= kMaxDialogSwitchRules)
        return;
    txx.push_back({isch, nr});
    ++anzswaptexte;
    if (nr >= 1 && nr <= anz)
        slot(nr).swaptxt = stext;
}

// Puts controls i1 to i2 into group nr from place ianf on: nureiner(1, 3, 10, 12) fills places 3
// to 5, so a group can be put together by several calls. Place 1 has to be filled in the end,
// because schalterregeln takes a group without it as unused.
void DialogBuilder::nureiner(int nr, int ianf, int i1, int i2)
{
    if (nr < 1 || nr >= int(nn.size()) || i2 < i1)
        return;
    int platz = ianf;
    for (int i = i1; i <= i2 && platz <= kRadioGroupPlaces; ++i, ++platz) {
        // Members are kept as bytes: only controls 1 to 255 can belong to a
        // group, and a larger number is left out rather than wrapped round.
        if (platz >= 1 && i >= 1 && i <= 255)
            nn[size_t(nr)][size_t(platz)] = std::uint8_t(i);
    }
}

// A positive isch enables the control while box isch is ticked, a negative one while it is not.
// The order of the calls matters: the rule that can disable a box must come before the rules that
// have this box as their switch.
void DialogBuilder::swapaktiv(int isch, int iausan)
{
    if (anzschalter >= kMaxDialogSwitchRules)
        return;
    bb.push_back({isch, iausan});
    ++anzschalter;
}

// Ties a control to the selection of a list or combo; gibtfrei decides for the selected entry. A
// control that also has a switch rule is left to that rule.
void DialogBuilder::swapaktivlistcombo(int isch, int inr1, int inr2, int iausan)
{
    if (anzschalterlistcombo >= kMaxDialogListRules)
        return;
    cc.push_back({isch, inr1, inr2, iausan});
    ++anzschalterlistcombo;
}

// Stores the link at both ends, so a click on either box finds its partner. regel names the field,
// and with it the kind of link. A control has one partner of each kind; a later link replaces it.
void DialogBuilder::verbinden(int i1, int i2, int rdiajobu::*regel)
{
    if (i1 < 1 || i1 > anz || i2 < 1 || i2 > anz)
        return;
    slot(i1).*regel = i2;
    slot(i2).*regel = i1;
}

void DialogBuilder::verkn(int i1, int i2) { verbinden(i1, i2, &rdiajobu::verkn); }
void DialogBuilder::verknoder(int i1, int i2) { verbinden(i1, i2, &rdiajobu::verknoder); }
void DialogBuilder::invverknoder(int i1, int i2) { verbinden(i1, i2, &rdiajobu::invverknoder); }

// The reference holds only until the next frame is added, because resize may move the elements.
rumrahmungjobu& DialogBuilder::neuerrahmen()
{
    ++anzumrahmung;
    umrahmung.resize(size_t(anzumrahmung) + 1);
    return umrahmung[size_t(anzumrahmung)];
}

// The arguments are positions of the contents, and the frame is drawn round them: xli = 100 and
// dxum = 20 characters give 83 to 268. A title gets one blank on each side; a blank one becomes
// empty.
void DialogBuilder::addumrahmung(int xli, int yob, int dxum, int yun, const QString& stri, int sc)
{
    rumrahmungjobu& r = neuerrahmen();
    const QString titel = (sc == 0 && translate_me) ? dialogteiluebersetzen(stri) : stri;
    r.xl = xli - 17;
    r.yo = yob - 44;
    r.xr = xli + 8 * dxum + 8;
    r.yu = yun + 10;
    r.txt = titel.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + titel.trimmed() + QLatin1Char(' ');
}

// A line is kept as an untitled frame 10 units high, from yob - 4 to yob + 6, so it is moved and
// scaled together with the frames.
void DialogBuilder::addhoristrich(int xli, int yob, int dxum)
{
    rumrahmungjobu& r = neuerrahmen();
    r.txt.clear();
    r.xl = xli - 17;
    r.yo = yob - 4;
    r.xr = xli + 8 * dxum + 8;
    r.yu = yob + 6;
}

void DialogBuilder::traddumrahmung(int xli, int yob, int dxum, int yun, const QString& stri)
{
    addumrahmung(xli, yob, dxum, yun, dialogganzuebersetzen(stri), 1);
}

// --- layout pass and template ----------------------------------------------------

platform::DialogFont DialogBuilder::schrift(bool arial) const
{
    // layout and vorlage both ask here and must pass the same flag, or the measured widths would
    // belong to another font than the one shown.
    return (arial || keinwesteuropsprache()) ? platform::DialogFont::Arial9
                                             : platform::DialogFont::SansSerif8;
}

void DialogBuilder::layout(bool arial)
{
    // 1. Table arrangement.
    if (tabellespalten > 1 && tabellezeilen > 1) {
        const int F = tabellefirst, L = std::min(tabellelast, anz), S = tabellespalten, Z = tabellezeilen;
        auto gueltig = [&](int n) { return n >= 1 && n <= anz; };
        // Each cell is pushed against its left neighbour with an overlap of 1 and keeps its width.
        // The columns go from left to right because a cell needs the final right edge of the one
        // before. Only the box moves; x and y stay.
        for (int c = 1; c <= S - 1; ++c) {
            for (int n = F + c; n <= L; n += S) {
                if (!gueltig(n) || !gueltig(n - 1))
                    continue;
                rdiajobu& k = slot(n);
                const int breite = k.x2 - k.x1;
                k.x1 = slot(n - 1).x2 - 1;
                k.x2 = k.x1 + breite;
            }
        }
        // The same downwards with an overlap of 2: with first = 10 and 3 columns, control 13 moves
        // under control 10. The rows must go from top to bottom.
        for (int c = 1; c <= S; ++c) {
            for (int r = 2; r <= Z; ++r) {
                const int n = F + (r - 1) * S + c - 1;
                if (!gueltig(n) || !gueltig(n - S))
                    continue;
                rdiajobu& k = slot(n);
                const int hoehe = k.y2 - k.y1;
                k.y1 = slot(n - S).y2 - 2;
                k.y2 = k.y1 + hoehe;
            }
        }
        // Header rows are counted upwards from the body. Each header cell is aligned with the cell
        // of its column in the last row, found back from L, so last has to be the final cell of a
        // full row.
        for (int h = 1; h <= tabellekopfzeilen; ++h) {
            for (int c = 1; c <= S; ++c) {
                const int k = F + c - 1 - S * h;
                const int zelle = L - S + c;
                if (!gueltig(k) || !gueltig(zelle))
                    continue;
                rdiajobu& kopf = slot(k);
                const int breite = kopf.x2 - kopf.x1;
                kopf.x1 = slot(zelle).x1 + dialogbasisbreite / 2;
                kopf.x2 = kopf.x1 + breite;
            }
        }
    }

    // 2. Texts and check boxes get their measured widths, in the font the
    // dialog shows them in; a switch-dependent text is measured too, so
    // that the control holds whichever text it shows.
    const bool kontext = platform::measureDialogText(QString()).has_value();
    // Without a text measure the widths estimated by add stay in force, and step 3 counts 8 units
    // a character.
    if (kontext) {
        const int w = std::max(1, platform::screenMetrics().dialogBaseWidth);
        // Turns widths measured at the screen's base width into the units of this layout.
        const double f = double(dialogbasisbreite) / w;
        const platform::DialogFont font = schrift(arial);
        for (int i = 1; i <= anz; ++i) {
            rdiajobu& c = slot(i);
            if (c.art != 1 && c.art != 5 && c.art != 6)
                continue;
            std::optional<int> e = platform::measureDialogText(c.stri.left(1500), font);
            if (!c.swaptxt.isEmpty())
                if (const std::optional<int> s = platform::measureDialogText(c.swaptxt.left(1500), font))
                    e = std::max(e.value_or(0), *s);
            if (e)
                c.x2 = c.x + gerade(f * *e) + 3 * dialogbasisbreite;
        }
    }

    // 3. The box of the whole description.
    int minx = diamaxscreenx, miny = diamaxscreeny, maxx = 0, maxy = 0;
    for (int i = 1; i <= anz; ++i) {
        const rdiajobu& c = slot(i);
        minx = std::min(minx, c.x);
        miny = std::min(miny, c.y);
        maxy = std::max(maxy, c.y);
        // Only these kinds have a measured width. A list box also counts with its full height,
        // while a closed drop-down takes one line and counts with y alone.
        if ((c.art == 1 || c.art == 5 || c.art == 6) && kontext) {
            maxx = std::max(maxx, c.x2);
        } else if (istliste(c.art) || c.art == 40 || (c.art >= 42 && c.art <= 44)) {
            maxx = std::max(maxx, c.x2);
            if (istliste(c.art))
                maxy = std::max(maxy, c.y2);
        } else if (c.art == 11) {
            maxx = std::max(maxx, c.x2);
            miny = std::min(miny, c.y1);
            maxy = std::max(maxy, c.y2);
        } else if (c.istlang) {
            maxx = std::max(maxx, c.x + 8 * c.lang_kurz_laenge);
        } else {
            maxx = std::max(maxx, c.x + 8 * int(c.stri.size()));
        }
    }
    rahmeneinschliessen(umrahmung, anzumrahmung, minx, miny, maxx, maxy);

    // 4. and 5. Fixed margins.
    xb1 = 20;
    yb1 = 20;
    // The size is the extent of the contents plus 52. With minx = 40 and maxx = 340 it is 352, and
    // verschieben gets the offset 24 to set the left margin.
    xb2 = maxx - minx + 52;
    yb2 = maxy - miny + 52;
    verschieben(a, anz, umrahmung, anzumrahmung, minx - 16, miny - 16);
}

platform::DialogTemplate DialogBuilder::vorlage(bool arial)
{
    using platform::DialogControlType;
    // 1. and 2.
    xb1 = std::max(xb1, 5);
    yb1 = std::max(yb1, 5);
    aufbildschirm(xb2, yb2, diamaxscreenx, diamaxscreeny, a, anz, umrahmung, anzumrahmung);
    // 3.
    anzmultivorhanden = false;
    // Found before the run because mywillalletasten leaves the keys alone as soon as the dialog
    // has a multi-line field, which needs the arrows itself.
    for (int i = 1; i <= anz; ++i)
        anzmultivorhanden = anzmultivorhanden || slot(i).anzmulti > 0;
    // 4. and 5.
    const int breite = (xb2 + 3) - (xb1 - 3);
    const int hoehe = (yb2 + 3) - (yb1 - 3);
    // Positions are kept for a character of 8 by 16; sx and sy adapt them to the base size in use.
    // In that grid two units make one dialog unit, hence the halving: a breite of 338 gives (338 +
    // 20) / 2 = 179 before scaling.
    const double sx = dialogbasisbreite / 8.0, sy = dialogbasishoehe / 16.0;
    platform::DialogTemplate t;
    t.title = dialogname;
    t.closeBox = mitclosebutton == 5;
    t.cx = gerade(((breite + 20) / 2) * sx);
    t.cy = gerade(((hoehe + 20) / 2) * sy);
    t.font = schrift(arial);
    // 6.
    editakt = 0;
    // The first input field, 0 without one. This runs before kind 99 is turned into 4 below, so a
    // password field is not counted.
    for (int i = 1; i <= anz && editakt == 0; ++i)
        if (slot(i).art >= 2 && slot(i).art <= 4)
            editakt = i;
    // 7.
    auto inradiogruppe = [&](int n) {
        if (n > 255)
            return false;
        for (size_t g = 1; g < nn.size(); ++g)
            for (int p = 1; p <= kRadioGroupPlaces; ++p)
                if (nn[g][size_t(p)] == n)
                    return true;
        return false;
    };
    for (int n = 1; n <= anz; ++n) {
        rdiajobu& c = slot(n);
        platform::DialogControl d;
        d.id = 100 + n;
        int e = 0;
        // A check box that belongs to a group is passed on as a radio button; its kind stays 5 or
        // 6, so reading it back needs no special case.
        const bool radio = (c.art == 5 || c.art == 6) && inradiogruppe(n);
        if (grundsteuerung(c.art, radio, d, e)) {
            d.multiLine = d.type == DialogControlType::Edit && c.anzmulti > 0;
        } else {
            switch (c.art) {
            case 99:
                // From here on the slot is an ordinary text field, which wmcommand shortens and
                // schliessen reads like any kind 4. That the input is hidden is known to the
                // template control alone.
                c.art = 4;
                d.type = DialogControlType::Edit;
                d.password = true;
                d.tabStop = true;
                e = 2;
                break;
            case 50:
            case 51:
            case 52:
            case 60:
                d.type = DialogControlType::PushButton;
                d.tabStop = true;
                break;
            case 11:
                d.type = DialogControlType::Anchor;
                c.y1 -= 16;
                c.y2 -= 16;
                break;
            case 20:
                d.type = DialogControlType::HScrollBar;
                break;
            case 21:
                d.type = DialogControlType::VScrollBar;
                break;
            case 40:
                d.type = DialogControlType::DropDownList;
                d.tabStop = true;
                break;
            case 42:
            case 43:
            case 44:
                d.type = DialogControlType::DropDownCombo;
                d.tabStop = true;
                break;
            default:
                d.tabStop = istliste(c.art);
                if (istliste(c.art))
                    d.type = DialogControlType::ListBox;
                else
                    leeresteuerung(d, c);
                break;
            }
        }
        // Buttons stand 2 units above their box.
        if (d.type == DialogControlType::PushButton || d.type == DialogControlType::DefaultButton) {
            c.y1 -= 2;
            c.y2 -= 2;
        }
        steuerungsbox(d, c, e, 8 * c.anzmulti);
        const bool liste = d.type == DialogControlType::ListBox ||
                           d.type == DialogControlType::DropDownList ||
                           d.type == DialogControlType::DropDownCombo;
        // For lists stri holds the entries, not a caption; wmInitDialog adds them one by one, so
        // the text stays empty.
        d.text = liste ? QString() : ohneendblanks(c.stri);
        // "|" stands for a line break in the description, and the edit control needs CR LF.
        if (d.multiLine)
            d.text.replace(QLatin1Char('|'), QStringLiteral("\r\n"));
        t.controls.push_back(d);
    }
    // 8. Frames.
    // Frame ids follow the controls' command ids (100 + number), so that a
    // dialog of 100 controls or more gives no frame the id of a control.
    rahmensteuerungen(t, umrahmung, anzumrahmung, 100 + anz);
    // 9. Scaling by the base units.
    skalieren(t, sx, sy);
    return t;
}

platform::DialogTemplate DialogBuilder::entwurf(bool arial)
{
    // The order is fixed: vorlage takes the dialog size and the moved boxes from layout. Both
    // change the slots in place, and a second pass over the same description would raise buttons
    // and bitmaps again.
    layout(arial);
    return vorlage(arial);
}

// Runs the described dialog and returns the result of the modal run. The builder's members serve
// this one run, so a dialog opened from inside it needs another builder.
int DialogBuilder::ausfuehren(bool arial)
{
    // Set before the layout and cleared after the run, so dialogaktiv answers yes for the whole
    // time.
    offenmarkieren(true);
    dateidialogaktiv = !darfnachwmpaint;
    // A run that is cancelled at once (nobody answers; the fuzz harnesses)
    // is not laid out.
    const platform::DialogTemplate t =
        platform::cancelsAtOnce() ? platform::DialogTemplate{} : entwurf(arial);
    // wmInitDialog sets the tooltips only while this is true.
    ctooltip = true;

    std::vector<int> knopfids;
    // Also fills knopfids, which the run needs next to the request.
    platform::ModalRequest request = schliessanfrage(dialogname, a, anz, knopfids);

    haupthwnd = nullptr;
    Prozedur prozedur(*this);
    const int ergebnis = platform::runTemplateDialog(t, prozedur, request, knopfids);
    // The window belongs to the finished run, so the pointer must not outlast it.
    haupthwnd = nullptr;
    ctooltip = false;
    offenmarkieren(false);
    dateidialogaktiv = false;
    return ergebnis;
}

// --- dialog procedure --------------------------------------------------------------

bool DialogBuilder::isteingabe(int nr) const
{
    return nr >= 1 && nr <= anz && a[size_t(nr)].art >= 2 && a[size_t(nr)].art <= 4;
}

bool DialogBuilder::fensteraktiv(platform::TemplateDialog& dlg, int nr) const
{
    return dlg.isEnabled(100 + nr);
}

bool DialogBuilder::wmInitDialog(platform::TemplateDialog& diahwnd)
{
    haupthwnd = &diahwnd;
    for (int i = 1; i <= anz; ++i) {
        rdiajobu& c = slot(i);
        const int id = 100 + i;
        if (c.art == 5)
            diahwnd.setChecked(id, true);
        else if (c.art == 6)
            diahwnd.setChecked(id, false);
        else if (istliste(c.art) || c.art == 40 || (c.art >= 42 && c.art <= 44)) {
            const QStringList liste = eintraege(c.stri);
            for (const QString& eintrag : liste)
                diahwnd.addItem(id, eintrag);
            // Keeps the preselection inside the list: of 3 entries, 7 selects the last (index 2)
            // and 0 the first. For an empty list the inner max keeps the upper bound at 1, as
            // clamp needs bounds in order.
            const int s = std::clamp(c.laengestr, 1, std::max(1, int(liste.size())));
            if (c.art != 31)
                diahwnd.setCurrentIndex(id, s - 1);
        }
    }
    if (ctooltip)
        for (int i = 1; i <= anz; ++i)
            if (!slot(i).tooltxt.isEmpty())
                diahwnd.setToolTip(100 + i, slot(i).tooltxt);
    // Done here because only now the number of controls is final.
    deltaeditfirst = std::max(deltaeditfirst, 1);
    deltaeditlast = std::min(deltaeditlast, anz);
    // Reads ticks and selections, so it has to follow the filling above. It changes istaktiv
    // alone; the loop further down passes the states to the window.
    anfangsregeln(diahwnd);
    for (int i = 1; i <= anz; ++i) {
        const rdiajobu& c = slot(i);
        const bool eingabe = c.art >= 2 && c.art <= 4;
        // Asks for the keys of all input fields when the grid movement is on, otherwise of the
        // multi-line fields only. List boxes of kind 30 are included in either case.
        if ((deltaedit > 1 && eingabe) ||
            (deltaedit <= 1 && anzmultivorhanden && eingabe && c.anzmulti > 0) || c.art == 30)
            diahwnd.hookKeys(100 + i);
    }
    for (int i = 1; i <= anz; ++i)
        diahwnd.setEnabled(100 + i, slot(i).istaktiv);
    // The template already shows the normal texts, so only the controls whose switch holds at the
    // start need a change.
    for (const rschalter& t : txx)
        if (t.control >= 1 && t.control <= anz && schalterhaelt(diahwnd, t.schalter))
            diahwnd.setText(100 + t.control, slot(t.control).swaptxt);
    return true;
}

bool DialogBuilder::wmctlcolorstatic(platform::TemplateDialog& diahwnd)
{
    for (int i = 1; i <= anz; ++i) {
        const rdiajobu& c = slot(i);
        if (c.art != 10)
            continue;
        // Packs the colour as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
        const quint32 farbe = (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b;
        diahwnd.setSwatch(100 + i, 0, 4, c.laengestr * dialogbasisbreite - 4, (3 * dialogbasishoehe) / 2,
                          farbe);
    }
    return true;
}

bool DialogBuilder::wmbitmapstatic(platform::TemplateDialog& diahwnd)
{
    for (int i = 1; i <= anz; ++i)
        if (slot(i).art == 11 && slot(i).hhbitmap)
            diahwnd.setBitmap(100 + i, slot(i).hhbitmap);
    return true;
}

bool DialogBuilder::wmrbuttondown(platform::TemplateDialog& diahwnd)
{
    // A right click acts like pressing control dgwparam. init sets it to 0, which means no such
    // control, so it has to be set after init.
    if (dgwparam > 0)
        diahwnd.sendCommand(dgwparam + 100);
    return true;
}

// The sign of a switch is its sense: 5 holds while control 5 is ticked, -5 while it is not (100 -
// (-5) is again id 105). 0 does not hold.
bool DialogBuilder::schalterhaelt(platform::TemplateDialog& dlg, int s) const
{
    if (s > 0)
        return dlg.isChecked(100 + s);
    if (s < 0)
        return !dlg.isChecked(100 - s);
    return false;
}

bool DialogBuilder::wmcommand(platform::TemplateDialog& diahwnd, int id)
{
    // 1. Escape and the close box.
    if (id == platform::kCancelCommand && mitclosebutton == 5) {
        // If escapeknopf names a closing button of kind 8 or 9, Escape does the same as that
        // button, with all its input checks. Otherwise the dialog ends unchecked.
        if (const int art = control(escapeknopf).art; art == 8 || art == 9) {
            schliessen(diahwnd, escapeknopf);
        } else {
            // The lists report their selection only when they are touched; a dialog
            // closed without touching them still ends with the entries it shows.
            auswahluebernehmen(diahwnd);
            // With abbruchliest set, a cancelled dialog still hands back what it shows.
            if (abbruchliest)
                gezeigtuebernehmen(diahwnd);
            diahwnd.end(abbruchknopf(a, anz, keincancelbutton));
        }
        return true;
    }
    // 2.
    if (id <= 100 || id - 100 > anz)
        return false;
    const int n = id - 100;
    rdiajobu& c = slot(n);
    // 3.
    if (c.art == 7) {
        // Kind 7 closes without the checks of schliessen, so a wrong entry cannot hold the dialog
        // open. Without abbruchliest the fields and boxes keep the values of the description.
        if (abbruchliest)
            gezeigtuebernehmen(diahwnd);
        diahwnd.end(n);
        return true;
    }
    // 4. Text edits are cut to their length.
    if (c.art == 4) {
        // Returning here keeps the rules and the combo checks from running at every typed
        // character.
        textkuerzen(diahwnd, id, c.laengestr, 1500);
        return true;
    }
    // 5. Selections and editable combos.
    auswahluebernehmen(diahwnd);
    // A wrong number in a combo ends the command after its message, so a closing button pressed at
    // that moment does not close the dialog.
    if (!combospruefen(diahwnd, n))
        return true;
    // 6. Check boxes.
    if (c.art == 5 || c.art == 6) {
        schalterregeln(diahwnd, n);
        return false;
    }
    // 7. Lists.
    if (istliste(c.art) || c.art == 40)
        listenregeln(diahwnd);
    // 8.
    switch (c.art) {
    case 50:
        meldungsdialog(Meldungsart::Information, c.messagetext);
        return true;
    case 51:
        meldungsdialog(Meldungsart::Fehler, c.messagetext);
        return true;
    case 52:
        meldungsdialog(Meldungsart::Warnung, c.messagetext);
        return true;
    case 60:
        dosomething();
        return true;
    case 8:
    case 9:
        schliessen(diahwnd, n);
        return true;
    default:
        return false;
    }
}

// Runs after a click on check box n. The order matters: partners and radio groups change ticks,
// and the enable and text rules after them read the ticks that result.
void DialogBuilder::schalterregeln(platform::TemplateDialog& dlg, int n)
{
    const int id = 100 + n;
    partnerregeln(dlg, slot(n), anz, dlg.isChecked(id));
    // Radio groups.
    if (n <= 255) {
        for (size_t g = 1; g < nn.size(); ++g) {
            const auto& gruppe = nn[g];
            if (gruppe[1] == 0)
                continue;
            bool drin = false;
            for (int p = 1; p <= kRadioGroupPlaces; ++p)
                drin = drin || gruppe[size_t(p)] == n;
            if (!drin)
                continue;
            // A click on a ticked member would untick it; it is ticked again, so the group does
            // not end up empty. With 10, 11 and 12 in a group and 10 ticked, a click on 11 ticks
            // 11 and clears 10.
            if (!dlg.isChecked(id))
                dlg.setChecked(id, true);
            for (int p = 1; p <= kRadioGroupPlaces; ++p) {
                const int m = gruppe[size_t(p)];
                if (m != 0 && m != n && dlg.isChecked(100 + m))
                    dlg.setChecked(100 + m, false);
            }
        }
    }
    // Enable rules: a control whose switch was itself disabled by an earlier
    // rule is not enabled by a later one. The list holds the controls the
    // rules disabled, and a switch is looked up without its sign, so this
    // also holds where the later rule enables on an unticked box
    // ("automatisch" off enables its edit, but not while the box itself is
    // disabled).
    std::vector<int> erledigt;
    for (const rschalter& r : bb) {
        if (r.control < 1 || r.control > anz || r.schalter == 0 || std::abs(r.schalter) > anz)
            continue;
        // Example: box 5 switches control 6, and box 6 switches control 7. Unticking 5 disables 6
        // and notes it, so the second rule does not enable 7 even though 6 is still ticked.
        if (!schalterhaelt(dlg, r.schalter)) {
            slot(r.control).istaktiv = false;
            dlg.setEnabled(100 + r.control, false);
            erledigt.push_back(r.control);
        } else if (std::find(erledigt.begin(), erledigt.end(), std::abs(r.schalter)) == erledigt.end()) {
            slot(r.control).istaktiv = true;
            dlg.setEnabled(100 + r.control, true);
        }
    }
    // Switch-dependent texts.
    erledigt.clear();
    for (const rschalter& t : txx) {
        if (t.control < 1 || t.control > anz || t.schalter == 0 || std::abs(t.schalter) > anz)
            continue;
        // A rule that holds shows the switched text. One that does not brings the normal text
        // back, unless an earlier rule that held has noted its switch.
        if (schalterhaelt(dlg, t.schalter)) {
            dlg.setText(100 + t.control, slot(t.control).swaptxt);
            erledigt.push_back(t.schalter);
            erledigt.push_back(t.control);
        } else if (std::find(erledigt.begin(), erledigt.end(), std::abs(t.schalter)) == erledigt.end()) {
            dlg.setText(100 + t.control, slot(t.control).stri);
        }
    }
}

void DialogBuilder::anfangsregeln(platform::TemplateDialog& dlg)
{
    // The rules run as a click runs them, in the same order and with the
    // same chain (a control whose switch an earlier rule disabled is not
    // enabled by a later one), but a state the dialog set stays as set: the
    // rules otherwise apply only once a check box or list changes, and a
    // control would start enabled against its own rule.
    std::vector<int> erledigt, schalterziele;
    for (const rschalter& r : bb) {
        if (r.control < 1 || r.control > anz || r.schalter == 0 || std::abs(r.schalter) > anz)
            continue;
        // Remembered for the list rules below: a control with a switch rule is not decided by a
        // list, the same as in listenregeln.
        schalterziele.push_back(r.control);
        rdiajobu& c = slot(r.control);
        if (!schalterhaelt(dlg, r.schalter)) {
            if (!c.aktivgesetzt)
                c.istaktiv = false;
            // Noted even where the set state was kept, so that the rules after it chain as they do
            // on a click.
            erledigt.push_back(r.control);
        } else if (std::find(erledigt.begin(), erledigt.end(), std::abs(r.schalter)) == erledigt.end() &&
                   !c.aktivgesetzt) {
            c.istaktiv = true;
        }
    }
    for (const rlistregel& r : cc) {
        const int ziel = std::abs(r.control);
        if (r.liste == 0 || ziel < 1 || ziel > anz || std::abs(r.liste) > anz || slot(ziel).aktivgesetzt ||
            std::find(schalterziele.begin(), schalterziele.end(), ziel) != schalterziele.end())
            continue;
        // currentIndex counts from 0, the entries in the rules from 1.
        slot(ziel).istaktiv = r.gibtfrei(dlg.currentIndex(100 + std::abs(r.liste)) + 1);
    }
}

// Applies all list rules again, whichever list changed. If several of them name the same control,
// the last one decides.
void DialogBuilder::listenregeln(platform::TemplateDialog& dlg)
{
    for (const rlistregel& r : cc) {
        const int ziel = std::abs(r.control);
        if (r.liste == 0 || ziel < 1 || ziel > anz || std::abs(r.liste) > anz)
            continue;
        // Switch rules have precedence: a control that has one is skipped here, or a change in a
        // list could enable it against its box.
        bool auchschalter = false;
        for (const rschalter& s : bb)
            auchschalter = auchschalter || s.control == ziel;
        if (auchschalter)
            continue;
        const bool an = r.gibtfrei(dlg.currentIndex(100 + std::abs(r.liste)) + 1);
        slot(ziel).istaktiv = an;
        dlg.setEnabled(100 + ziel, an);
    }
}

// Checks the editable combos and takes over their texts; ausser is the control that has just
// notified. The first wrong one is reported and gives false. Combos before it have already been
// taken over.
bool DialogBuilder::combospruefen(platform::TemplateDialog& dlg, int ausser)
{
    int k = 0;
    for (int i = 1; i <= anz; ++i) {
        rdiajobu& c = slot(i);
        if (c.art < 42 || c.art > 44)
            continue;
        // Counted before the combo can be skipped, so the number in a message is its place among
        // all editable combos, disabled ones included.
        ++k;
        // A combo the user is typing in is checked when another control
        // notifies (at the latest its closing button), not at every key.
        if (!dlg.isEnabled(100 + i) || i == ausser)
            continue;
        const QString text = dlg.text(100 + i).left(1500);
        if (c.art == 44) {
            c.stri = text;
            continue;
        }
        const bool ganz = c.art == 42;
        // The checks give 0 for a good number, 1 for a text that is no number and 2 for one that
        // is too large.
        const int pruefung = ganz ? (c.binlongint ? pruefelint(text) : pruefeint(text)) : pruefereal(text);
        const QString titel =
            dialogganzuebersetzen(ganz ? QStringLiteral("Ganze Zahl") : QStringLiteral("Reelle Zahl"));
        const QString anfang =
            dialogganzuebersetzen(QStringLiteral("Eingabefehler in Combobox Nr. ")) + QString::number(k);
        if (pruefung == 1) {
            platform::beep();
            meldungok(titel, anfang + QStringLiteral(" !"), platform::MessageIcon::Information);
            return false;
        }
        if (pruefung == 2) {
            platform::beep();
            const QString grenze =
                ganz ? QStringLiteral(" ") + maximalzahltext(c.binlongint) : QStringLiteral(" 1E38");
            meldungok(titel,
                      anfang + QLatin1Char('\r') +
                          dialogganzuebersetzen(QStringLiteral("Zahl ist zu groß (maximal")) + grenze +
                          QLatin1Char(')'),
                      platform::MessageIcon::Information);
            return false;
        }
        c.stri = text;
    }
    return true;
}

// Copies the selections into the slots, counted from 1. Disabled lists are read too, unlike
// disabled fields in gezeigtuebernehmen.
void DialogBuilder::auswahluebernehmen(platform::TemplateDialog& dlg)
{
    for (int i = 1; i <= anz; ++i) {
        rdiajobu& k = slot(i);
        if (istliste(k.art) || k.art == 40)
            k.nrsel = dlg.currentIndex(100 + i) + 1;
    }
}

// The silent counterpart of schliessen for a cancelled dialog: a number that fails its check
// leaves the slot's earlier text in place and gives no message. Disabled controls are not read.
void DialogBuilder::gezeigtuebernehmen(platform::TemplateDialog& dlg)
{
    for (int i = 1; i <= anz; ++i) {
        rdiajobu& c = slot(i);
        const int id = 100 + i;
        if (!dlg.isEnabled(id))
            continue;
        if (c.art >= 2 && c.art <= 4) {
            const QString text = dlg.text(id).left(1500);
            const int pruefung = c.art == 4     ? 0
                                 : c.art == 3   ? pruefereal(text)
                                 : c.binlongint ? pruefelint(text)
                                                : pruefeint(text);
            if (pruefung == 0)
                c.stri = text;
        } else if (c.art == 5 || c.art == 6) {
            c.sch = dlg.isChecked(id);
        }
    }
}

// Reads and checks the enabled controls in order and ends the dialog with n when all are good. At
// the first wrong entry it returns false and the dialog stays open; slots before it already hold
// the new texts, which the next attempt writes again.
bool DialogBuilder::schliessen(platform::TemplateDialog& dlg, int n)
{
    int k = 0;
    for (int i = 1; i <= anz; ++i) {
        rdiajobu& c = slot(i);
        const int id = 100 + i;
        const bool eingabe = c.art >= 2 && c.art <= 4;
        // Disabled fields are counted as well, so the message names the place the user sees: of
        // three fields with the second disabled, an error in the last is reported as number 3.
        if (eingabe)
            ++k;
        if (!dlg.isEnabled(id))
            continue;
        if (eingabe) {
            const QString text = dlg.text(id).left(1500);
            const QString anfang = dialogganzuebersetzen(QStringLiteral("Eingabefehler in Eingabebox Nr. ")) +
                                   QString::number(k);
            if (c.art == 2) {
                int (*const pruefe)(const QString&) = c.binlongint ? pruefelint : pruefeint;
                const int ergebnis = pruefe(text);
                const QString titel = dialogganzuebersetzen(QStringLiteral("Ganze Zahl"));
                const QString zugross = dialogganzuebersetzen(QStringLiteral("Zahl ist zu groß (maximal")) +
                                        QStringLiteral(" ") + maximalzahltext(c.binlongint) +
                                        QLatin1Char(')');
                if (ergebnis == 0) {
                    c.stri = text;
                } else if (ergebnis == 1) {
                    // A text that is no number gets a second chance as an expression. On success
                    // the dialog stays open without a message, and the next press of the button
                    // reads the field afresh. A whole number needs no decimals, hence 0 and -1.
                    if (ausdruckeinsetzen(dlg, id, text, 0, -1, pruefe))
                        return false;
                    platform::beep();
                    meldungok(titel, anfang + QStringLiteral(" !\r") + zugross,
                              platform::MessageIcon::Information);
                    return false;
                } else {
                    platform::beep();
                    meldungok(titel, anfang + QStringLiteral("!\r") + zugross,
                              platform::MessageIcon::Information);
                    return false;
                }
            } else if (c.art == 3) {
                const int ergebnis = pruefereal(text);
                const QString titel = dialogganzuebersetzen(QStringLiteral("Reelle Zahl"));
                if (ergebnis == 0) {
                    c.stri = text;
                } else if (ergebnis == 1) {
                    // As for whole numbers, but with the format that add read from the first text
                    // of the field.
                    if (ausdruckeinsetzen(dlg, id, text, c.kommastellen, c.myexpoformat, pruefereal))
                        return false;
                    platform::beep();
                    meldungok(titel,
                              anfang + QStringLiteral(" !\r") +
                                  dialogganzuebersetzen(QStringLiteral("Reelle Zahl erwartet !")),
                              platform::MessageIcon::Information);
                    return false;
                } else {
                    platform::beep();
                    meldungok(titel,
                              anfang + QStringLiteral(" !\r") +
                                  dialogganzuebersetzen(QStringLiteral("Zahl ist zu groß (maximal")) +
                                  QStringLiteral(" 1E38)"),
                              platform::MessageIcon::Information);
                    return false;
                }
            } else {
                c.stri = text;
            }
        } else if (c.art == 5 || c.art == 6) {
            c.sch = dlg.isChecked(id);
        }
    }
    dlg.end(n);
    return true;
}

// Selects the whole content, so that typing replaces it. The Right key below relies on this
// selection.
void DialogBuilder::gehezu(platform::TemplateDialog& dlg, int j)
{
    dlg.setFocus(100 + j);
    dlg.setSelection(100 + j, 0, int(dlg.text(100 + j).size()));
}

// Moves the focus in the grid of d controls a row between F and L. It does nothing without a grid,
// with Shift held (selecting text) or in a dialog with a multi-line field. gehe ignores targets
// that are not input fields.
void DialogBuilder::mywillalletasten(platform::TemplateDialog& dlg, int vk, bool shift, int n)
{
    if (deltaedit < 2 || anzmultivorhanden || shift || n < 1 || n > anz)
        return;
    const int F = deltaeditfirst, L = deltaeditlast, d = deltaedit;
    auto eingabe = [&](int j) { return isteingabe(j); };
    auto aktiv = [&](int j) { return j >= 1 && j <= anz && dlg.isEnabled(100 + j); };
    auto gehe = [&](int j) {
        if (j >= 1 && j <= anz && eingabe(j))
            gehezu(dlg, j);
    };
    const int id = 100 + n;
    switch (vk) {
    case platform::VK_END:
        // End goes to the last column, then back to the nearest input field. With F = 10 and d =
        // 4, control 11 leads to 13. In the last column itself nothing happens.
        if (n + 1 <= L && ((n - F + 1) % d) > 0) {
            int j = n;
            while ((j - F + 1) % d != 0)
                ++j;
            while (j > F && !eingabe(j))
                --j;
            if (j <= L)
                gehe(j);
        }
        break;
    case platform::VK_HOME:
        // Home goes to the first column, then forward to an input field. With F = 10 and d = 4,
        // control 15 is in column 2, so the search starts at 14.
        if (n - 1 >= F) {
            int j = n - ((n - F) % d);
            while (j < L && !eingabe(j))
                ++j;
            if (j <= L)
                gehe(j);
        }
        break;
    case platform::VK_NEXT:
        // Page Down keeps the column and goes to the last row: with d = 4 and L = 21, control 11
        // leads over 15 to 19. Page Up does the reverse.
        if (n + d <= L) {
            int j = n;
            while (j + d <= L)
                j += d;
            if (j >= F)
                gehe(j);
        }
        break;
    case platform::VK_PRIOR:
        if (n - d >= F) {
            int j = n;
            while (j - d >= F)
                j -= d;
            if (j < L)
                gehe(j);
        }
        break;
    case platform::VK_DOWN:
        // Down goes one row on in the same column, passing disabled controls, and from there to
        // the next enabled input field. In the last row it presses vorbutton instead, if one is
        // set.
        if (n + d <= L) {
            int j = n + d;
            while (j < L && !aktiv(j))
                j += d;
            while (j < L && !(eingabe(j) && aktiv(j)))
                ++j;
            gehe(j);
        } else if (vorbutton > 0) {
            dlg.sendCommand(vorbutton + 100);
        }
        break;
    case platform::VK_UP:
        // The mirror of Down; in the first row it presses zurbutton.
        if (n - d >= F) {
            int j = n - d;
            while (j > F && !aktiv(j))
                j -= d;
            while (j > F && !(eingabe(j) && aktiv(j)))
                --j;
            gehe(j);
        } else if (zurbutton > 0) {
            dlg.sendCommand(zurbutton + 100);
        }
        break;
    case platform::VK_LEFT:
        // Leaves the field only when the cursor stands before the first character and nothing is
        // selected; otherwise Left moves inside the text.
        if (n - 1 >= F && dlg.selectionLength(id) == 0 && dlg.cursorPosition(id) == 0) {
            int j = n - 1;
            while (j > F && !eingabe(j))
                --j;
            gehe(j);
        }
        break;
    case platform::VK_RIGHT: {
        const int laenge = int(dlg.text(id).size());
        const int anfang = dlg.selectionStart(id);
        const int ende = anfang + dlg.selectionLength(id);
        const bool leer = dlg.selectionLength(id) == 0;
        // Leaves the field at the end of the text, or when all of it is selected. gehezu selects
        // everything, so repeated presses of Right walk from field to field.
        if (n + 1 <= L && ende == laenge && (leer || anfang == 0)) {
            int j = n + 1;
            while (j < L && !eingabe(j))
                ++j;
            gehe(j);
        }
        break;
    }
    default:
        break;
    }
}

// --- open dialog ------------------------------------------------------------------

void DialogBuilder::settext(platform::TemplateDialog& hhwnd, int idnr, const QString& s)
{
    // idnr is the command id (100 + control number), not the control number. The slot is not
    // changed.
    hhwnd.setText(idnr, s);
}
void DialogBuilder::enableid(platform::TemplateDialog& hhwnd, int idnr) { hhwnd.setEnabled(idnr, true); }
void DialogBuilder::disableid(platform::TemplateDialog& hhwnd, int idnr) { hhwnd.setEnabled(idnr, false); }

// --- getters ------------------------------------------------------------------------

bool DialogBuilder::nristaktiv(int nr) const { return control(nr).istaktiv; }

// True when the user left the text alone and it is just how alt is shown. The getters then keep
// the caller's value, which may be finer than the text: 1.23456 shown as 1.23 would otherwise be
// cut to 1.23 by opening and closing the dialog.
bool DialogBuilder::alsgezeigt(int nr, double alt) const
{
    const rdiajobu& c = control(nr);
    return ohneendblanks(c.stri) == ohneendblanks(c.stri_fest) && gezeigtals(c.stri, alt);
}

// A ticked box counts as off while it is disabled.
bool DialogBuilder::getbool(int nr) const
{
    const rdiajobu& c = control(nr);
    return c.sch && c.istaktiv;
}

int DialogBuilder::getbool56(int nr) const { return getbool(nr) ? JA : NEIN; }

void DialogBuilder::getint(int nr, int& i) const
{
    if (!lesbar(nr))
        return;
    // v starts with the caller's value, so a conversion that writes nothing leaves i unchanged.
    qint32 v = i;
    textzuint(control(nr).stri, v, true);
    i = v;
}

void DialogBuilder::getlint(int nr, int& i) const
{
    if (!lesbar(nr))
        return;
    qint32 v = i;
    textzuintnull(control(nr).stri, v);
    i = v;
}

void DialogBuilder::getdoub(int nr, double& d) const
{
    if (!lesbar(nr) || alsgezeigt(nr, d))
        return;
    textzureal(control(nr).stri, d, true);
}

void DialogBuilder::getextd(int nr, long double& d) const
{
    // The comparison runs in double precision, although the value is kept in long double.
    if (!lesbar(nr) || alsgezeigt(nr, double(d)))
        return;
    textzuext(control(nr).stri, d, true);
}

void DialogBuilder::getreal(int nr, double& r) const
{
    if (!lesbar(nr) || alsgezeigt(nr, r))
        return;
    textzurealnull(control(nr).stri, r);
}

void DialogBuilder::getsing(int nr, float& r) const
{
    if (!lesbar(nr) || alsgezeigt(nr, double(r)))
        return;
    textzusingle(control(nr).stri, r, true);
}

void DialogBuilder::getdoub_groessergleich_null(int nr, double& d) const
{
    if (!lesbar(nr))
        return;
    getdoub(nr, d);
    // Written as a negation so that a value that is no number is caught too, since it fails every
    // comparison. The check also covers an old value that getdoub left untouched.
    if (!(d >= 0)) {
        meldungsdialog(Meldungsart::Fehler,
                       dialogganzuebersetzen(QStringLiteral("Wert < 0.0 !")) + QLatin1Char('\r'));
        d = 0;
    }
}

void DialogBuilder::getsing_groessergleich_null(int nr, float& r) const
{
    if (!lesbar(nr))
        return;
    // Goes through a double to share the check and its message.
    double d = r;
    getdoub_groessergleich_null(nr, d);
    r = float(d);
}

void DialogBuilder::getdoub_groesser_null_intern(int nr, double& d) const
{
    if (!lesbar(nr))
        return;
    getdoub(nr, d);
    // Here 0 itself also gives the message, even though the value stays 0.
    if (!(d > 0)) {
        meldungsdialog(Meldungsart::Fehler,
                       dialogganzuebersetzen(QStringLiteral("Wert <= 0.0 !")) + QLatin1Char('\r'));
        d = 0;
    }
}

void DialogBuilder::getdoub_groessergleich_min(int nr, double& d, double min) const
{
    if (!lesbar(nr))
        return;
    getdoub(nr, d);
    if (!(d >= min)) {
        // Set before the message, which shows the new value.
        d = min;
        meldungsdialog(Meldungsart::Fehler,
                       dialogganzuebersetzen(QStringLiteral("Wert zu klein !")) + QLatin1Char('\r') +
                           dialogganzuebersetzen(QStringLiteral("Neuer Wert = ")) + realzutext(1, 3, d));
    }
}

void DialogBuilder::grenzenmeldungzuklein(double min, double wert) const
{
    QString text;
    // With three decimals a limit such as 0.0004 would read 0.000, so small positive values are
    // shown with an exponent.
    if (wert > 0 && wert < 0.01)
        text = dialogganzuebersetzen(QStringLiteral("Wert <")) + QLatin1Char(' ') + realzutextexp(3, min) +
               QStringLiteral(" !\r") + dialogganzuebersetzen(QStringLiteral("Neuer Wert = ")) +
               realzutextexp(3, wert);
    else
        text = dialogganzuebersetzen(QStringLiteral("Wert <")) + QLatin1Char(' ') + realzutext(1, 3, min) +
               QLatin1Char('\r') + dialogganzuebersetzen(QStringLiteral("Neuer Wert = ")) +
               realzutext(1, 3, wert);
    meldungsdialog(Meldungsart::Fehler, text);
}

void DialogBuilder::grenzenmeldungzugross(double max, double wert) const
{
    meldungsdialog(Meldungsart::Fehler, dialogganzuebersetzen(QStringLiteral("Wert >")) +
                                            realzutext(1, 3, max) + QLatin1Char('\r') +
                                            dialogganzuebersetzen(QStringLiteral("Neuer Wert = ")) +
                                            realzutext(1, 3, wert));
}

// Reads the number and moves it to the nearer limit, with a message. Swapped limits are put in
// order first; after that at most one message can appear. With limits 0 and 10 an entry of 12
// becomes 10, and a value that is no number becomes the lower limit.
void DialogBuilder::getdoub_grenzen(int nr, double& d, double min, double max) const
{
    if (!lesbar(nr))
        return;
    getdoub(nr, d);
    if (max < min)
        std::swap(min, max);
    if (!(d >= min)) {
        d = min;
        grenzenmeldungzuklein(min, d);
    }
    if (!(d <= max)) {
        d = max;
        grenzenmeldungzugross(max, d);
    }
}

// Limits like getdoub_grenzen, but without a message.
void DialogBuilder::getsing_grenzen(int nr, float& r, double min, double max) const
{
    if (!lesbar(nr))
        return;
    getsing(nr, r);
    if (max < min)
        std::swap(min, max);
    if (!(r >= min))
        r = float(min);
    if (!(r <= max))
        r = float(max);
}

void DialogBuilder::gettxt(int nr, QString& s) const
{
    if (!lesbar(nr))
        return;
    s = control(nr).stri;
    // Takes out the line feeds that a multi-line field brings along.
    s.remove(QLatin1Char('\n'));
}

// Gives an empty text for a control that cannot be read, where the other form leaves the caller's
// text alone.
QString DialogBuilder::gettxt(int nr) const
{
    QString s;
    gettxt(nr, s);
    return s;
}

// Counted from 1, as last read by auswahluebernehmen.
int DialogBuilder::getlistcombosel(int nr) const { return control(nr).nrsel; }
