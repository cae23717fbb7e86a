/*
 * Runs an icon toolbar from per-button arrays: button number n, given out from 1 in the order of
 * adding, owns slot n - 1 and is also the control id in the window. Buttons are added first;
 * createikons then builds the window from the arrays and can do so again whenever form or columns
 * change. Group and on/off states live in the arrays too, so they outlast the window. A click
 * arrives in buttonReleased, which updates the groups and sends the stored command or key to
 * hclientfenster.
 */
#include "dialogs/smarty.h"

#include "base/fenster.h"
#include "base/globale.h"
#include "base/sprachdienste.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <algorithm>

tsmarty* smarty = nullptr;

namespace
{

/// One built-in icon: its picture, its switched-off picture and its text.
struct Ikon {
    const char* bild;
    const char* bildaus; ///< switched-off picture, or null
    bool ausgezeigt;     ///< the switched-off picture is shown at first
    const char* text;    ///< German tooltip
};

// The position in this table is the icon number (first row = 1), and setikon's switch refers to
// rows 12 and 17 to 21 by number. Moving or inserting a row therefore changes which buttons the
// callers get.
const Ikon kIkonen[kEingebauteIkons] = {
    {"SMIKONNEU", nullptr, false, "Neu"},
    {"SMIKONLOAD", nullptr, false, "Datei laden"},
    {"SMIKONSAVE", nullptr, false, "Datei speichern unter"},
    {"SMIKONPRIN", nullptr, false, "Drucken"},
    {"SMIKONPRUP", nullptr, false, "Drucker einstellen"},
    {"SMIKONEDIT", nullptr, false, "editieren"},
    {"SMIKONZOOM", nullptr, false, "\"entzoomen\""},
    {"SMIKONMICD", nullptr, false, "Mini-CAD"},
    {"SMIKONKPCD", nullptr, false, "CAD für Kopfdaten"},
    {"SMIKONHELP", nullptr, false, "Hilfe"},
    {"SMIKONCALC", nullptr, false, "System berechnen"},
    {"SMIKONPROT", "SMIKONPROTDIS", false, "Protokoll"},
    {"SMIKONCOPY", nullptr, false, "Bereich kopieren / drucken"},
    {"SMIKONLUPM", nullptr, false, "Zoom (-)"},
    {"SMIKONLUPP", nullptr, false, "Zoom (+)"},
    {"SMIKONLEVE", nullptr, false, "Objekt verschieben"},
    {"SMIKONRLEV", "SMIKONRLEVDISABLE", false, "Rückgängig Objekt verschieben"},
    {"SMIKONLLEV", "SMIKONLLEVDISABLE", false, "Wiederherstellen Objekt verschieben"},
    {"SMIKONNAECHSTESEITE", "SMIKONNAECHSTESEITEDIS", true, "Nächste Seite"},
    {"SMIKONVORHERIGESEITE", "SMIKONVORHERIGESEITEDIS", true, "Vorherige Seite"},
    {"SMIKONSEITEWAEHLEN", "SMIKONSEITEWAEHLENDIS", true, "Seite wählen"},
    {"SMIKONSAVEUN", nullptr, false, "Datei speichern"},
};

const Ikon* ikon(int nr) { return (nr >= 1 && nr <= kEingebauteIkons) ? &kIkonen[nr - 1] : nullptr; }

} // namespace

QString ikonname(int nr) { return ikon(nr) ? QString::fromUtf8(ikon(nr)->bild) : QString(); }
QString ikontext(int nr) { return ikon(nr) ? QString::fromUtf8(ikon(nr)->text) : QString(); }

bool dialogoffen()
{
    return dialogaktiv() || dateidialogaktiv || standarddialogaktiv || platform::modalDepth() > 0;
}

// ---------------------------------------------------------------- tooltips

bool tmytooltip::DoCreateTooltip(platform::TooltipHost* owner)
{
    free();
    toolwindow = owner;
    return toolwindow != nullptr;
}

bool tmytooltip::DoAddTooltip(int id, const QString& text)
{
    return toolwindow && toolwindow->setControlTooltip(id, text);
}

// Clears the old text before setting the new one; only the second call decides the result.
bool tmytooltip::DoChangeTooltip(int id, const QString& text)
{
    if (!toolwindow)
        return false;
    toolwindow->setControlTooltip(id, QString());
    return toolwindow->setControlTooltip(id, text);
}

bool tmytooltip::DoAktiviereTooltip(int id, bool an)
{
    // Id 0 is what the nrikon_ fields hold while their icon has no button.
    if (!toolwindow || id == 0)
        return false;
    return toolwindow->setControlEnabled(id, an);
}

void tmytooltip::free() { toolwindow = nullptr; }

// ---------------------------------------------------------------- toolbar

tsmarty::tsmarty(const QString& name, platform::FrameWindow* hauptfenster, int neuespalten)
    : hhwndmain(hauptfenster), fname(name.left(25)), deskname(QStringLiteral("KELMSMICLASS") + name.left(38)),
      kennung(kKennung), spalten(std::max(1, neuespalten))
{
}

tsmarty::~tsmarty()
{
    // The tooltips hold a plain pointer to the window, so they let go of it before it is
    // destroyed.
    ctooltip.free();
    hhwndback.reset();
    geschlossen_.reset();
}

// Takes the next free slot and resets its pictures, texts and off state; the setikon and
// setownikon variants fill it afterwards. The result is the button number, or 0 when all slots are
// taken, and callers must test for 0 before using knopf - 1 as an index.
int tsmarty::neuerknopf(quint32 nachricht, qint32 wp, qint32 lp)
{
    // More buttons than the arrays hold would write past them; such a call
    // is refused.
    if (anzikons >= kMaxSmartIkons)
        return 0;
    ++anzikons;
    const int i = anzikons - 1;
    msg[i] = nachricht;
    wparam[i] = wp;
    lparam[i] = lp;
    iconbt[i] = {};
    iconbtdis[i] = {};
    iconbtdisaktiv[i] = false;
    for (int s = 0; s < 4; ++s)
        smarttext[4 * i + s].clear();
    return anzikons;
}

// Translates the German text into all four languages at once, so a later language change needs no
// new translation. Each button has four neighbouring entries: button 3 in language 2 lies at 4 * 2
// + 2 - 1 = 9.
void tsmarty::textesetzen(int nr, const QString& deutsch)
{
    for (int s = SPRACHE_DEUTSCH; s <= SPRACHE_RUSSISCH; ++s)
        smarttext[4 * (nr - 1) + s - 1] = uebersetzein(deutsch, s);
}

QString tsmarty::text(int nr, int sprache) const
{
    if (nr < 1 || nr > anzikons || sprache < 1 || sprache > 4)
        return {};
    return smarttext[4 * (nr - 1) + sprache - 1];
}

// `nr` is the icon number and selects the picture; the result is the button number, which depends
// on the order of adding. Icon 12 added as the third button gives 3.
int tsmarty::setikon(int nr, quint32 nachricht, qint32 wp, qint32 lp)
{
    const int knopf = neuerknopf(nachricht, wp, lp);
    if (knopf == 0)
        return 0;
    const Ikon* i = ikon(nr);
    if (!i)
        return knopf; // no picture and no text: the button is not shown
    iconbt[knopf - 1] = platform::ToolIcon::builtin(QString::fromUtf8(i->bild));
    if (i->bildaus) {
        iconbtdis[knopf - 1] = platform::ToolIcon::builtin(QString::fromUtf8(i->bildaus));
        iconbtdisaktiv[knopf - 1] = i->ausgezeigt;
    }
    // Remembers which button carries these icons so that the get...buttonnr methods can name it.
    // If an icon is added twice, the later button is the one remembered.
    switch (nr) {
    case 12:
        nrikon_prot = knopf;
        break;
    case 17:
        nrikon_rlev = knopf;
        break;
    case 18:
        nrikon_llev = knopf;
        break;
    case 19:
        nrikon_nase = knopf;
        break;
    case 20:
        nrikon_vose = knopf;
        break;
    case 21:
        nrikon_sewa = knopf;
        break;
    default:
        break;
    }
    textesetzen(knopf, QString::fromUtf8(i->text));
    return knopf;
}

int tsmarty::setikontxt(int nr, quint32 nachricht, qint32 wp, qint32 lp, const QString& t)
{
    const int knopf = setikon(nr, nachricht, wp, lp);
    // Overwrites the table's text that setikon has just stored.
    if (knopf != 0)
        textesetzen(knopf, t);
    return knopf;
}

int tsmarty::setikontext(int nr, quint32 nachricht, qint32 wp, qint32 lp, const QString& t)
{
    const int knopf = neuerknopf(nachricht, wp, lp);
    if (knopf == 0)
        return 0;
    // Without a switched-off picture bildvon keeps returning the normal one, even while the button
    // is off.
    if (const Ikon* i = ikon(nr))
        iconbt[knopf - 1] = platform::ToolIcon::builtin(QString::fromUtf8(i->bild));
    textesetzen(knopf, t);
    return knopf;
}

int tsmarty::setownikon(quint32 nachricht, qint32 wp, qint32 lp, const platform::ToolIcon& bild,
                        const platform::ToolIcon& bildaus)
{
    const int knopf = neuerknopf(nachricht, wp, lp);
    if (knopf == 0)
        return 0;
    // neuerknopf left the off state false, so the normal picture shows until aktivierebutton
    // switches the button off.
    iconbt[knopf - 1] = bild;
    iconbtdis[knopf - 1] = bildaus;
    return knopf;
}

int tsmarty::setownikontxt(quint32 nachricht, qint32 wp, qint32 lp, const platform::ToolIcon& bild,
                           const QString& t, const platform::ToolIcon& bildaus)
{
    const int knopf = setownikon(nachricht, wp, lp, bild, bildaus);
    if (knopf != 0)
        textesetzen(knopf, t);
    return knopf;
}

// Changes the stored texts only; a tooltip already on screen follows with the next
// dochangealltooltips or createikons.
void tsmarty::setnewikontext(int nr, const QString& t)
{
    if (nr >= 1 && nr <= anzikons)
        textesetzen(nr, t);
}

// The counterpart of setnewikontext: changes the visible tooltip but not the stored texts, so the
// new wording lasts until the tooltips are next set from the store.
void tsmarty::changebzeichnung(int nr, const QString& t)
{
    if (nr >= 1 && nr <= anzikons && !iconbt[nr - 1].isNull())
        ctooltip.DoChangeTooltip(nr, t);
}

void tsmarty::addgroup(int gruppe, int nr)
{
    if (gruppe < 1 || gruppe > kSmartGruppen || anzgroups[gruppe - 1] >= kMaxSmartIkons)
        return;
    Gruppeneintrag& e = smigroups[gruppe - 1][anzgroups[gruppe - 1]++];
    e.unten = false;
    e.knopf = quint16(nr);
}

// Works like radio buttons. In a group of 3, 4 and 5 with 3 down, a click on 5 puts 5 down, lifts
// 3 and redraws both; another click on 5 changes nothing. The search ends at the first entry
// holding `nr`, and a button in no group is left alone.
void tsmarty::handlegroup(int nr)
{
    for (int g = 0; g < kSmartGruppen; ++g) {
        for (int k = 0; k < anzgroups[g]; ++k) {
            Gruppeneintrag& e = smigroups[g][k];
            if (e.knopf != nr)
                continue;
            if (e.unten) {
                // A member that is down stays down while others could take
                // its place; a group of one works as an on/off switch.
                if (anzgroups[g] > 1)
                    return;
                e.unten = false;
            } else {
                e.unten = true;
                // One hit is enough: members enter a group up, and each click that lowers one
                // lifts the one before, so no second member is down.
                for (int j = 0; j < anzgroups[g]; ++j) {
                    Gruppeneintrag& andere = smigroups[g][j];
                    if (j != k && andere.unten) {
                        andere.unten = false;
                        invertgroup(andere.knopf);
                        break;
                    }
                }
            }
            invertgroup(nr);
            return;
        }
    }
}

// Works the look out afresh from the group entries instead of flipping it, so it can be called
// repeatedly and also for a newly made window. An odd number of entries that are down means
// inverted.
void tsmarty::invertgroup(int nr)
{
    if (!hhwndback)
        return;
    int unten = 0;
    for (int g = 0; g < kSmartGruppen; ++g)
        for (int k = 0; k < anzgroups[g]; ++k)
            if (smigroups[g][k].knopf == nr && smigroups[g][k].unten)
                ++unten;
    hhwndback->setButtonInverted(nr, unten % 2 == 1);
}

bool tsmarty::gruppenmitgliedunten(int gruppe, int index) const
{
    if (gruppe < 1 || gruppe > kSmartGruppen || index < 1 || index > anzgroups[gruppe - 1])
        return false;
    return smigroups[gruppe - 1][index - 1].unten;
}

void tsmarty::setnewpos(int nx, int ny)
{
    xakt = nx;
    yakt = ny;
}

void tsmarty::setwparamoffset_grenze(qint32 offset, qint32 grenze)
{
    wparamoffset = offset;
    wparamgrenze = grenze;
}

platform::ToolIcon tsmarty::bildvon(int nr) const
{
    if (nr < 1 || nr > anzikons)
        return {};
    const int i = nr - 1;
    return (!iconbtdis[i].isNull() && iconbtdisaktiv[i]) ? iconbtdis[i] : iconbt[i];
}

// Without a window nothing is lost: createikons asks bildvon for the current picture when it makes
// the buttons.
void tsmarty::knopfzeichnen(int nr)
{
    if (hhwndback)
        hhwndback->setButtonIcon(nr, bildvon(nr));
}

// Also frees a window that closedByUser has put aside, so it must not run from inside that
// window's own close handling.
void tsmarty::fensterzerstoeren()
{
    ctooltip.free();
    hhwndback.reset();
    geschlossen_.reset();
}

void tsmarty::createikons(int dx, int dy)
{
    // The form is tested by bits, and the bar wins if both bits are set.
    const bool leiste = (symbolleiste & FORM_LEISTE) != 0;
    const bool popup = !leiste && (symbolleiste & FORM_POPUP) != 0;
    if ((!leiste && !popup) || !hhwndmain || anzikons == 0)
        return;
    // Making the buttons again (every document load asks for it) replaces
    // the window instead of stacking a second one on it.
    fensterzerstoeren();

    // 1. Columns and rows.
    int spaltenzahl = leiste ? anzikons : std::max(1, spalten);
    int zeilen = 0;
    // The bar has as many columns as buttons, hence one row. For the popup the division rounds up:
    // 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows. With fewer buttons than columns, say 2 for
    // 3, they stand in a single column of 2 rows.
    if (anzikons < spaltenzahl) {
        spaltenzahl = 1;
        zeilen = anzikons;
    } else {
        zeilen = (anzikons + spaltenzahl - 1) / spaltenzahl;
    }

    // 2. Size from the first button that has a picture.
    int w = 0, h = 0;
    // This one size applies to all buttons, whatever the size of their own pictures.
    for (int i = 0; i < anzikons; ++i)
        if (!iconbt[i].isNull()) {
            w = iconbt[i].width();
            h = iconbt[i].height();
            break;
        }
    if (w == 0)
        return; // no button would be shown
    const platform::ScreenMetrics& m = platform::screenMetrics();
    if (leiste) {
        width = m.screenWidth;
        height = zeilen * h + 2;
    } else {
        width = spaltenzahl * w + 5;
        height = m.captionHeight + zeilen * h + 3;
    }
    smartikonhoehe = height;
    x = y = 0;

    // 3. and 4. The window and its tooltips.
    hhwndback = std::make_unique<platform::ToolbarWindow>(*hhwndmain, this, popup, fname, width + dx,
                                                          height + dy, popup && spaltenzahl > 1);
    ctooltip.DoCreateTooltip(hhwndback.get());

    // 5. The buttons, row by row.
    const int sprache = tooltipsprache();
    setnewpos(0, 0);
    int gezeigt = 0;
    for (int i = 0; i < anzikons; ++i) {
        if (iconbt[i].isNull())
            continue;
        // Counts the buttons shown, not the slots, so one without a picture leaves no gap. With 3
        // columns and a height of 24 the fourth shown button starts at (0, 24) and the seventh at
        // (0, 48).
        if (gezeigt > 0 && gezeigt % spaltenzahl == 0)
            setnewpos(0, (gezeigt / spaltenzahl) * h);
        hhwndback->addButton(i + 1, xakt, yakt, w, h, bildvon(i + 1));
        ctooltip.DoAddTooltip(i + 1, smarttext[4 * i + sprache - 1]);
        // A button switched off before stays off in the new window.
        if (iconbtdisaktiv[i])
            ctooltip.DoAktiviereTooltip(i + 1, false);
        // The new window knows nothing of the groups, so members that are down are shown inverted
        // again here.
        invertgroup(i + 1);
        xakt += w;
        ++gezeigt;
    }
}

void tsmarty::dochangealltooltips()
{
    const int sprache = tooltipsprache();
    for (int i = 0; i < anzikons; ++i)
        if (!iconbt[i].isNull())
            ctooltip.DoChangeTooltip(i + 1, smarttext[4 * i + sprache - 1]);
}

// Number 0 is ignored, so the result of a get...buttonnr method can be passed on unchecked. The
// off state is stored even while there is no window and is applied when createikons makes one.
void tsmarty::aktivierebutton(int nr, bool an)
{
    if (nr < 1 || nr > anzikons)
        return;
    ctooltip.DoAktiviereTooltip(nr, an);
    // Must be set before knopfzeichnen, because bildvon chooses the picture by it.
    iconbtdisaktiv[nr - 1] = !an;
    knopfzeichnen(nr);
}

int tsmarty::gethoehe() const { return symbolleiste == FORM_LEISTE ? kLeistenhoehe : 0; }

void tsmarty::setikonleiste()
{
    tdiajobu& d = *mydiajobu;
    d.init(hhwndmain, QStringLiteral("Symbolleiste / Statusleiste"));
    const int popup =
        d.add(0, 0, QStringLiteral("als &Popupfenster mit"), d.setze56(symbolleiste == FORM_POPUP));
    const int spaltenfeld = d.add(200, 0, intzutext(spalten, 2), 2);
    d.add(250, 4, QStringLiteral("Spalten"), 1);
    const int horizontal =
        d.add(0, 28, QStringLiteral("&Horizontale Leiste"), d.setze56(symbolleiste == FORM_LEISTE));
    const int aus = d.add(0, 56, QStringLiteral("A&usschalten"), d.setze56(symbolleiste == FORM_AUS));
    d.addumrahmung(0, 0, 40, 56, QStringLiteral("Symbolleiste"));
    const int status =
        d.add(0, 116, QStringLiteral("S&tatusleiste anzeigen"), d.setze56(statusbar && statusbar->aktiv()));
    d.addumrahmung(0, 116, 40, 116, QStringLiteral("Statusleiste"));
    const int ok = d.add(0, 166, QStringLiteral("&OK      "), 8);
    d.add(150, 166, QStringLiteral("&Abbruch  "), 7);
    // The three forms exclude each other; the columns count only for the
    // floating window.
    d.nureiner(1, 1, popup, popup);
    d.nureiner(1, 2, horizontal, aus);
    d.setzeswapaktiv(spaltenfeld, popup, symbolleiste == FORM_POPUP);
    // Closing the dialog by anything but OK leaves form, columns and status bar as they were.
    if (d.doit() != ok)
        return;
    int neuespalten = spalten;
    d.getint(spaltenfeld, neuespalten);
    // The choice "Ausschalten" is not passed on: neither popup nor horizontal means off.
    einstellunguebernehmen(d.getbool(popup), neuespalten, d.getbool(horizontal), d.getbool(status));
}

void tsmarty::einstellunguebernehmen(bool popup, int neuespalten, bool horizontal, bool statusleisteanzeigen)
{
    const int altespalten = spalten;
    const int alteform = symbolleiste;
    // The inner max keeps the upper bound at 1 or more while there are no buttons, as std::clamp
    // needs bounds in order. With 22 buttons an entry of 40 becomes 22 and 0 becomes 1.
    spalten = std::clamp(neuespalten, 1, std::max(1, anzikons));
    symbolleiste = popup ? FORM_POPUP : (horizontal ? FORM_LEISTE : FORM_AUS);
    // The window is remade only when its look changes; new columns chosen along with the bar are
    // just kept for a later popup.
    if (symbolleiste != alteform || (symbolleiste == FORM_POPUP && spalten != altespalten)) {
        fensterzerstoeren();
        if (symbolleiste != FORM_AUS)
            createikons(12, 0);
    }
    if (statusbar && statusleisteanzeigen != statusbar->aktiv()) {
        if (statusleisteanzeigen)
            statusbar->init();
        else
            statusbar->deinit();
    }
    if (statusbar && hhwndmain)
        statusbar->wmsize(hhwndmain->clientAreaWidth(), hhwndmain->clientAreaHeight());
}

// The order identification, form, columns is what read relies on; change both together.
void tsmarty::write(QStringList& zeilen) const
{
    zeilen << kennung << QString::number(symbolleiste) << QString::number(spalten);
}

bool tsmarty::read(const QStringList& zeilen, qsizetype& pos)
{
    if (pos < 0 || pos + 3 > zeilen.size())
        return false;
    qint32 form = 0;
    // Only the three known forms are taken; a damaged line keeps the
    // current form instead of leaving the toolbar in an unknown state.
    if (textzuint(zeilen[pos + 1], form) && (form == FORM_AUS || form == FORM_LEISTE || form == FORM_POPUP))
        symbolleiste = form;
    qint32 s = 0;
    // The columns divide the button count: zero or less would break the
    // layout, so they are kept at least 1.
    if (textzuint(zeilen[pos + 2], s))
        spalten = std::max(1, s);
    pos += 3;
    return true;
}

// ---------------------------------------------------------------- window events

void tsmarty::buttonReleased(int id)
{
    if (id < 1 || id > anzikons)
        return;
    if (dialogoffen()) {
        platform::beep();
        return;
    }
    // Comes before the sending, so the group state is already the new one when the client window
    // handles the command.
    handlegroup(id);
    const int i = id - 1;
    qint32 wp = wparam[i];
    // With the limit at 32000 and an offset of 100, 32001 is sent as 32101 while 32000 stays as it
    // is. A negative limit applies the offset to every button.
    if (wparamgrenze < 0 || wparamgrenze < wp)
        wp += wparamoffset;
    if (!hclientfenster)
        return;
    if (msg[i] == WM_COMMAND)
        hclientfenster->sendCommand(wp);
    else if (msg[i] == WM_KEYDOWN)
        hclientfenster->sendKeyDown(wp);
}

void tsmarty::backgroundDoubleClicked()
{
    if (dialogoffen()) {
        platform::beep();
        return;
    }
    // The settings dialog is built on the shared mydiajobu, hence the check for an open dialog
    // first.
    setikonleiste();
}

void tsmarty::closedByUser()
{
    // Closing the floating window switches the toolbar off. The window is
    // still inside its own close handling, so it is freed later.
    symbolleiste = FORM_AUS;
    ctooltip.free();
    // The move leaves hhwndback null, so drawing calls do nothing from here on. The window itself
    // lives until the next fensterzerstoeren, which createikons also calls, or the destructor.
    geschlossen_ = std::move(hhwndback);
}
