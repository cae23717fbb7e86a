/*
 * Creates and frees the long-lived objects of the program from one table of numbered steps.
 * langlebigeobjekteerzeugen walks the table forwards over a range of steps and notes the last one
 * reached; langlebigeobjektefreigeben walks it backwards from there. The objects live in global
 * pointers, so a step may use what an earlier step has set, and the release functions reset
 * pointers and hooks for another start in the same process. The translator and SEP steps also
 * install hooks through which other layers reach them without holding the object itself.
 */
#include "app/startup.h"
#include "app/befehl.h"
#include "app/tabellenanschluss.h"
#include "app/blattanschluss.h"
#include "app/homogenanschluss.h"
#include "app/farbanschluss.h"
#include "app/wasistneu.h"
#include "app/sepanschluss.h"
#include "app/polygonanschluss.h"

#include "app/bodenindexanschluss.h"
#include "app/cadanschluss.h"
#include "app/cptanschluss.h"
#include "app/diagrammanschluss.h"
#include "app/grafikbloecke.h"
#include "app/ikonleiste.h"
#include "app/legendenanschluss.h"
#include "app/lupenanschluss.h"
#include "app/mehrfachdruck.h"
#include "app/rammanschluss.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/clipboa.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/menu.h"
#include "base/sprachdienste.h"
#include "base/translate.h"
#include "cpt/drucksondierung.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"
#include "graphics/textausgabe.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"

#include <functional>
#include <vector>

namespace {

/// One row of the creation order.
struct Startschritt {
    // Must rise from row to row: creation follows the table's order, and the release compares this
    // number with the last step reached.
    int nr;                         ///< step number
    const char* was;                ///< the object made in this step
    std::function<void()> erzeugen; ///< creates it (empty: the object kind does not exist yet)
    std::function<void()> freigeben; ///< frees it at exit (may be empty)
};

// The clipboard watcher of the frame window.
void klemmbrettbeobachteranlegen()
{
    klemmbrettmeldungeneinrichten();
    zwischenablagebeobachter = new tclipboa;
    // Uses the frame window, so hhauptfenster must be set before step 1 runs.
    zwischenablagebeobachter->wmcreate(hhauptfenster);
}

void klemmbrettbeobachterfreigeben()
{
    delete zwischenablagebeobachter;
    zwischenablagebeobachter = nullptr;
}

void symbolleisteanlegen() { smarty = new tsmarty(programmname, hhauptfenster, 3); }

void symbolleistefreigeben()
{
    delete smarty;
    // The language dialogs test this pointer before they refresh the tooltips, so it must not keep
    // the address of the deleted toolbar.
    smarty = nullptr;
}

// Part 1 holds hints, part 2 the mouse coordinates, part 3 the object under
// the mouse; the weights divide the screen width.
void statusleisteanlegen()
{
    statusbar = new tstatusbar(hhauptfenster, 4, programmname);
    // The weights for parts 1 and 4 are set before init; parts 2 and 3 get none here.
    statusbar->setzebreite(1, 150);
    statusbar->setzebreite(4, 70);
    statusbar->init();
}

void statusleistefreigeben()
{
    delete statusbar;
    statusbar = nullptr;
}

// The translator's table sets, in the order it reads them.
const QString kTabellenProgramm = QStringLiteral("Quor");
const QString kTabellenEinheiten = QStringLiteral("Units");

// The translator with the tables "Quor" and "Units"; Spanish is never
// offered. The layers below the program reach it through their hooks.
void uebersetzeranlegen()
{
    translate = new ttranslate(kTabellenProgramm);
    translate->lesen(kTabellenEinheiten, 0);
    translate->set_spanishavailable_false();
    // These functions look at the global pointer at the time of the call instead of capturing the
    // object. Without a translator or its tables they answer "not translated" and language 1,
    // German.
    auto dialogeuebersetzt = [] {
        return translate && translate->vorhanden() && translate->schalter_dialog_uebersetzengesetzt();
    };
    auto sprache = [] {
        return translate && translate->vorhanden() ? translate->welchespracheistaktiv() : 1;
    };
    setTranslationServices({uebersetzedialogtext, dialogeuebersetzt, sprache});
    Sprachdienste& dienste = sprachdienste();
    // A number other than the three languages, German included, hands the text back unchanged.
    dienste.uebersetze = [](const QString& deutsch, int nr) {
        switch (nr) {
        case SPRACHE_ENGLISCH:
            return uebersetzeenglisch(deutsch);
        case SPRACHE_SPANISCH:
            return uebersetzespanisch(deutsch);
        case SPRACHE_RUSSISCH:
            return uebersetzerussisch(deutsch);
        default:
            return deutsch;
        }
    };
    // The 5 asks for a partial translation; the graphics hook below passes the same value when its
    // `teilweise` is set and 0 otherwise.
    dienste.dialogtext = [](const QString& text) { return uebersetzetext(text, 5, kDialogtext); };
    dienste.ganzerdialogtext = uebersetzedialogtext;
    dienste.aktivesprache = sprache;
    dienste.spanischoderrussisch = [] {
        return translate && (translate->spanishavailable() || translate->russianavailable());
    };
    dienste.dialogtexteuebersetzt = dialogeuebersetzt;
    setzegraphikuebersetzer(
        [](const QString& text, bool teilweise) { return uebersetzetext(text, teilweise ? 5 : 0, kGraphiktext); });
}

void uebersetzerfreigeben()
{
    // The hooks go before the object. Several of them are plain functions of the translator layer
    // without a null test of their own here, so no layer may still hold them once the translator
    // is deleted.
    setzegraphikuebersetzer({});
    sprachdienste() = Sprachdienste{};
    setTranslationServices({});
    delete translate;
    translate = nullptr;
    // The language dialogs list these entries, so those of the freed translator must not show up
    // after the next start.
    uebersetzungsdateien.clear();
}

// The SEP interpreter; the long-text assignment asks it for its options.
void sepanlegen()
{
    // Allows the step to run again with an interpreter still present; deleting a null pointer does
    // nothing.
    delete sep;
    sep = new tsep;
    // The long-text assignment as the start of a process makes it: a start
    // after a document with an assignment of its own was open (tests run
    // many starts in one process) must not keep that document's table.
    QuorSepTexte.standard(false);
    // The long-text assignment is a global object that outlives the interpreter, so its hooks read
    // `sep` on every call and answer NEIN without one.
    QuorSepTexte.langtxtmitstrati = [] { return sep ? sep->langtxtmitstrati : NEIN; };
    QuorSepTexte.langtxtmitgenese = [] { return sep ? sep->langtxtmitgenese : NEIN; };
    // The interpreter's drawn texts follow the program's language.
    sep->graphiktext = uebersetzegraphiktext;
    // True only with loaded tables, the graphics switch on and a language other than 1. Russian
    // (4) therefore counts here as well as English (2).
    sep->graphikenglisch = [] {
        return translate && translate->vorhanden() && translate->schalter_graphik_uebersetzengesetzt() &&
               translate->welchespracheistaktiv() != 1;
    };
    sep->standardqualitaeten();
    sepeinstellungenanmelden();
}

void sepfreigeben()
{
    // Settings and hooks are withdrawn while the interpreter still exists; the deletion comes
    // last.
    sepeinstellungenabmelden();
    QuorSepTexte.langtxtmitstrati = nullptr;
    QuorSepTexte.langtxtmitgenese = nullptr;
    delete sep;
    sep = nullptr;
}

// A missing catalogue is no start-up message: the interpreter names it when
// a short text is interpreted.
void sepkatalogladen()
{
    if (!sep)
        return;
    // The abbreviation language must be in place before the catalogue is read. Step 4 gives
    // sepkuerzelenglisch its first value, and this runs much later, as step 28.
    sep->sepkuerzelinenglisch = sepkuerzelenglisch;
    sep->sepdateiladen(0);
}

// The soil patterns read their definition file silently.
void bodenanlegen()
{
    boden.bodencreate(programmname, QStringLiteral("BITMAPS"));
    boden.bitmapsladen(false);
}

// The table is built once, on the first call. Its functions capture nothing and read the global
// pointers when they run, so building it needs none of the objects, and a second start can use the
// same rows.
const std::vector<Startschritt>& tabelle()
{
    static const std::vector<Startschritt> t = {
        {1, "clipboard viewer link (tclipboa)", klemmbrettbeobachteranlegen, klemmbrettbeobachterfreigeben},
        {2, "translator (ttranslate)", uebersetzeranlegen, uebersetzerfreigeben},
        {3, "undo object (Tmyrueckgaengig, 10 levels)", rueckgaengiganlegen, rueckgaengigfreigeben},
        {4,
         "SEP abbreviation language",
         [] {
             // NEIN is the default that stays if the stored settings bring no other value. The
             // following call uses the translator without a null test, so step 2 must have run;
             // the language it reads is then passed on to Qt.
             sepkuerzelenglisch = NEIN;
             translate->quorsvautoeinstlesen(sepkuerzelenglisch);
             qtsprachesetzen();
         },
         {}},
        {5, "icon toolbar (tsmarty)", symbolleisteanlegen, symbolleistefreigeben},
        {6, "status bar (tstatusbar, 4 parts)", statusleisteanlegen, statusleistefreigeben},
        {7, "client window", {}, {}},
        {8, "soil and consistency legend (tbodkonlegende)", bodkonlegendeanlegen, bodkonlegendefreigeben},
        {9, "object clipboard (tmyklemmbrett)", auswahlanmelden, auswahlfreigeben},
        {10, "general legend (tallgemeinlegende)", allgemeinlegendeanlegen, allgemeinlegendefreigeben},
        {11, "homogeneous-zone legend (thomogenlegende)", homogenlegendeanlegen, homogenlegendefreigeben},
        {12, "forms", legendenformenanlegen, legendenformenfreigeben},
        {13, "text legend (ttextlegende)", textlegendeanmelden, textlegendeabmelden},
        {14, "what's-new box (twasistneu)", wasistneuanlegen, wasistneufreigeben},
        {15, "layer polygons (tschichtpolygone)", schichtpolygoneanmelden, schichtpolygonefreigeben},
        {16, "probing, CPT, soil-index and Rf legends",
         [] {
             rammsondierungenanmelden();
             cptlegendenanlegen();
         },
         [] {
             // Within the step, too, the release runs in the opposite order to the creation.
             cptlegendenfreigeben();
             rammsondierungenfreigeben();
         }},
        {17, "CPT collection (tdrucksondierung)", drucksondierungenanmelden, drucksondierungenabmelden},
        {18, "SEP interpreter (tsep)", sepanlegen, sepfreigeben},
        {19, "measuring rods (tmesslatte)", messlattenanlegen, messlattenfreigeben},
        {20,
         "hatching table (tschraffur)",
         [] {
             schraffur.create();
             grafikbloeckeeintragen();
         },
         {}},
        {21, "tables (thandletab)", tabellenanlegen, tabellenfreigeben},
        {22, "colour chooser (tfarbewaehlen)", farbenanlegen, farbenfreigeben},
        {23, "start-up initialisation", startinitialisierung, {}},
        {24, "multi-file print (tmyallesdrucken)", allesdruckenanlegen, allesdruckenfreigeben},
        {25, "free-drawing editor (tmincad)",
         [] {
             mincadanlegen();
             cadanschliessen();
         },
         mincadfreigeben},
        {26, "title block (tkopcad)", kopfcadanlegen, {}},
        {27, "CPT path names", [] { drucksondierung->getpfadnamen(); }, {}},
        {28, "SEP catalogue", sepkatalogladen, {}},
        {29, "mover (tverschieb)", verschiebenanmelden, {}},
        {30, "magnifier (tlupe)", lupeanlegen, lupefreigeben},
        {31, "measured-value, inclinometer and penetrologger diagrams", messwerteanlegen, messwertefreigeben},
        {32, "soil bitmaps (tboden)", bodenanlegen, [] { boden.bitmapsfreigeben(); }},
        {33, "hatching settings", [] { schraffur.einstladen(true); }, {}},
        {34, "four-point picker (tvier)", {}, {}},
        {35, "homogeneous zones (thomogenber)", homogenberanlegen, homogenberfreigeben},
        {36, "menu definition", [] { menudefinition = new tmenudefinition; },
         [] {
             // Resets the pointer as well, so that nothing finds the deleted definition before the
             // next start makes a new one.
             delete menudefinition;
             menudefinition = nullptr;
         }},
    };
    return t;
}

// Kept between calls, so the steps may be run in several ranges, such as 1 to 7 for the frame
// window and 8 to 36 afterwards.
int g_erzeugtbis = 0; // the last step whose object was created

} // namespace

// Uses the same two name constants as uebersetzeranlegen, so that what is read ahead matches what
// step 2 asks for. It must therefore be called before that step to be of use.
void uebersetzungvorlesen()
{
    uebersetzungstabellenvorlesen(kTabellenProgramm);
    uebersetzungstabellenvorlesen(kTabellenEinheiten);
}

// Rows outside the range are skipped. A row is not checked for an object it has already made, so
// ranges must not overlap between two releases, and they must be run in rising order.
void langlebigeobjekteerzeugen(int von, int bis)
{
    for (const Startschritt& s : tabelle()) {
        if (s.nr < von || s.nr > bis)
            continue;
        if (s.erzeugen)
            s.erzeugen();
        // Set after the creation, so a step that ends with an exception is not counted. Rows
        // without a creation function count too: after the range 1 to 7 the value is 7, although
        // step 7 creates nothing here.
        g_erzeugtbis = s.nr;
    }
}

void langlebigeobjektefreigeben()
{
    const auto& t = tabelle();
    for (auto it = t.rbegin(); it != t.rend(); ++it) {
        // Only the highest step is remembered, so every row up to it is taken as run. If start-up
        // stopped after step 7, rows 36 to 8 are passed over and the release begins with the
        // status bar of step 6.
        if (it->nr <= g_erzeugtbis && it->freigeben)
            it->freigeben();
    }
    // Makes a second call harmless: no step number is 0 or less, so no row is freed twice.
    g_erzeugtbis = 0;
}
