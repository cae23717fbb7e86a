/*
 * Opens, polls and closes the modeless boxes with which a long run can be stopped. starten builds
 * a template and hands it to oeffnen, which clears babbrechen and locks the client window. Between
 * its steps the run calls abbrechen or abbrechenohnedia, whose event pump lets a button press
 * reach Prozedur and set babbrechen; abbrechen then puts the question of abbruchdia. beenden
 * closes the box through schliessen, which unlocks the client window. hdlgwinabbr doubles as the
 * flag for an open box.
 */
#include "base/abbruchdialog.h"

#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/modeless.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <algorithm>

using platform::DialogControl;
using platform::DialogControlType;
using platform::DialogTemplate;
using platform::TemplateDialog;

tabbruchdialog* abbruchdialog = nullptr;
tabbruchdialog2* abbruchdialog2 = nullptr;

namespace
{

/// Most characters a line of the abort dialogs gives back.
constexpr int kMaxZeichen = 255;

DialogControl text(int id, int x, int y, int cx, int cy)
{
    DialogControl c;
    c.id = id;
    c.type = DialogControlType::Text;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    return c;
}

DialogControl knopf(const QString& beschriftung, bool standard, int x, int y, int cx, int cy)
{
    DialogControl c;
    // Both dialogs use this one id, so that Prozedur recognises the button of either.
    c.id = kAbbruchKnopf;
    c.type = standard ? DialogControlType::DefaultButton : DialogControlType::PushButton;
    c.text = beschriftung;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.tabStop = true;
    return c;
}

/// The templates of the first dialog for 2, 3 and 4 lines.
DialogTemplate vorlage(int zeilen)
{
    DialogTemplate t;
    t.closeBox = false;
    t.cx = 220;
    if (zeilen == 3) {
        t.cy = 86;
        for (int i = 0; i < 3; ++i)
            t.controls.push_back(text(i + 1, 4, 4 + 18 * i, 212, 14));
        t.controls.push_back(knopf(QStringLiteral("Abbrechen"), true, 63, 63, 97, 15));
    } else if (zeilen == 4) {
        t.cy = 100;
        for (int i = 0; i < 4; ++i)
            t.controls.push_back(text(i + 1, 4, 4 + 18 * i, 212, 14));
        t.controls.push_back(knopf(QStringLiteral("Abbrechen"), true, 62, 79, 97, 14));
    } else {
        // Also serves a one-line box: starten asks for two lines then, and
        // dialog_elemente_neusetzen can hide the second.
        t.cy = 63;
        t.controls.push_back(text(1, 4, 7, 212, 12));
        t.controls.push_back(text(2, 4, 21, 212, 12));
        t.controls.push_back(knopf(QStringLiteral("&abbrechen"), true, 82, 40, 58, 14));
    }
    return t;
}

DialogTemplate vorlage2()
{
    DialogTemplate t;
    t.closeBox = false;
    t.cx = 237;
    t.cy = 63;
    t.controls.push_back(text(1, 3, 7, 231, 12));
    t.controls.push_back(text(2, 3, 21, 231, 12));
    t.controls.push_back(knopf(QStringLiteral("&abbrechen"), false, 89, 35, 58, 14));
    return t;
}

// A non-zero sc marks a text that is already in its final language; 0 sends it through dialogText.
QString uebersetzt(const QString& s, int sc) { return sc != 0 ? s : dialogText(s); }

void clientfreigeben(bool frei)
{
    if (hclientfenster)
        hclientfenster->setEnabled(frei);
}

/// The question before an abort; true unless it was answered "nein".
bool fragen(const QString& frage, bool schonuebersetzt)
{
    // Only answer 2, the second button, keeps the run going; whatever else the question box
    // returns counts as consent.
    return programMessageBox(QStringLiteral("Bestätigen"), frage + QLatin1Char('|'),
                             QStringLiteral("ja        |nein      |"), schonuebersetzt ? 1 : 0, 1) != 2;
}

} // namespace

// The dialog procedure of both dialogs: while a file dialog or a builder
// dialog runs, the box ignores everything (the user answers that dialog
// first). Only the button records the wish to stop; Escape and the close
// box are ignored, so the box never closes by itself and the run can
// always be stopped (it is closed by `beenden`).
class AbortDialogBase::Prozedur : public platform::DialogProcedure
{
  public:
    explicit Prozedur(AbortDialogBase& o) : o_(o) {}
    void command(TemplateDialog&, int id) override
    {
        // A press during such a dialog is dropped, not kept for later.
        if (dateidialogaktiv)
            return;
        if (id == kAbbruchKnopf)
            o_.babbrechen = true;
    }

  private:
    AbortDialogBase& o_;
};

// --- what both dialogs share ------------------------------------------------

AbortDialogBase::AbortDialogBase() : prozedur_(std::make_unique<Prozedur>(*this)) {}

AbortDialogBase::~AbortDialogBase()
{
    // A box destroyed while open must unlock the client window, or it would stay disabled. After
    // schliessen the pointer is null and nothing is left to do.
    if (hdlgwinabbr)
        clientfreigeben(true);
}

void AbortDialogBase::oeffnen(const DialogTemplate& t, int zeilen)
{
    // schliessen leaves the flag set, so without this reset a reopened box would report an abort
    // at its first poll.
    babbrechen = false;
    hdlgwinabbr = std::make_unique<platform::ModelessDialog>(t, *prozedur_, hclientfenster);
    for (int i = 1; i <= zeilen; ++i)
        hdlgwinabbr->centreText(i);
    // The outer size is needed for centring and is known only once the window exists: a box 400
    // wide on a screen of 1920 goes to x = 760.
    const platform::PixelRect r = hdlgwinabbr->windowRect();
    const platform::ScreenMetrics& m = platform::screenMetrics();
    hdlgwinabbr->move((m.screenWidth - r.width) / 2, (m.screenHeight - r.height) / 2);
    hdlgwinabbr->show();
    clientfreigeben(false);
}

void AbortDialogBase::schliessen()
{
    if (!hdlgwinabbr)
        return;
    hdlgwinabbr->hide();
    // The window is deleted at the next safe point, in case this runs from
    // inside one of its own handlers.
    verworfen_ = std::move(hdlgwinabbr);
    clientfreigeben(true);
    // When the close happens inside the event pump of abbrechenohnedia, this makes that same poll
    // return true and so ends the run.
    babbrechen = true;
}

bool AbortDialogBase::abbrechenohnedia()
{
    // Without a box at the start of the poll there is nothing to stop, whatever babbrechen holds.
    if (!hdlgwinabbr)
        return false;
    // A press already recorded needs no further pumping; the flag holds until abbrechen or
    // setzebabbrechen clears it, or a new box is opened.
    if (!babbrechen)
        platform::processPendingEvents();
    // The handlers run by the pump have returned here, so a window set aside by schliessen can be
    // destroyed.
    verworfen_.reset();
    return babbrechen;
}

bool AbortDialogBase::abbrechen()
{
    if (!abbrechenohnedia())
        return false;
    if (!hdlgwinabbr)
        return true; // closed meanwhile: the run ends
    // After a yes babbrechen stays set and the box stays open: a further call would ask again, so
    // the run should go on to beenden.
    if (abbruchdia())
        return true;
    setzefocus();
    // After a no the press is used up; if the flag stayed set, the next poll would repeat the
    // question without a new press.
    babbrechen = false;
    return false;
}

bool AbortDialogBase::binaktiv() const { return hdlgwinabbr != nullptr; }

void AbortDialogBase::setzefocus()
{
    if (hdlgwinabbr)
        hdlgwinabbr->activate();
}

void AbortDialogBase::beenden()
{
    schliessen();
    // Destroys the window at once instead of at the next poll, so the caller must not be inside
    // one of the window's own handlers.
    verworfen_.reset();
}

// --- tabbruchdialog ---------------------------------------------------------

tabbruchdialog::tabbruchdialog(const QString& nftxt, const QString&, const QString&) : fenstertext(nftxt)
{
    fragetext = dialogText(QStringLiteral("Berechnung wirklich abbrechen ?"));
}

void tabbruchdialog::starten(int nanzahltextzeilen)
{
    // A second call keeps the open box with its texts and line count.
    if (hdlgwinabbr)
        return;
    verworfen_.reset();
    anzahltextzeilen = std::clamp(nanzahltextzeilen, 1, 4);
    for (int i = 1; i <= 4; ++i)
        mytexte[i].clear();
    // Each opening restores the standard question, so a caller's own question must be set after
    // starten.
    fragetext = dialogText(QStringLiteral("Berechnung wirklich abbrechen ?"));
    // One and two lines share the two-line template; three and four have their own.
    maxanzahltextzeilen = anzahltextzeilen == 3 ? 3 : anzahltextzeilen == 4 ? 4 : 2;
    DialogTemplate t = vorlage(maxanzahltextzeilen);
    t.title = fenstertext;
    // Relies on vorlage adding the button as the last control.
    t.controls.back().text = dialogText(QStringLiteral("Abbrechen"));
    oeffnen(t, maxanzahltextzeilen);
}

// fragetext was translated when it was stored, so the question box must not translate it again.
bool tabbruchdialog::abbruchdia() { return fragen(fragetext, true); }

void tabbruchdialog::setzetext(const QString& s, int nr, int sc)
{
    if (!hdlgwinabbr || nr < 1 || nr > anzahltextzeilen)
        return;
    mytexte[nr] = uebersetzt(s, sc);
    hdlgwinabbr->dialog().setText(nr, mytexte[nr]);
}

QString tabbruchdialog::holetext(int nr) const
{
    if (!hdlgwinabbr || nr < 1 || nr > anzahltextzeilen)
        return {};
    return hdlgwinabbr->dialog().text(nr).left(kMaxZeichen);
}

void tabbruchdialog::setzefenstertext(const QString& s, int sc)
{
    if (!hdlgwinabbr)
        return;
    // Kept as well as shown, so the next starten opens with this caption.
    fenstertext = uebersetzt(s, sc);
    hdlgwinabbr->setTitle(fenstertext);
}

void tabbruchdialog::setzefragetext(const QString& s, int sc)
{
    if (!hdlgwinabbr)
        return;
    fragetext = uebersetzt(s, sc);
}

void tabbruchdialog::setzeabbruchbuttontext(const QString& s, int sc)
{
    if (hdlgwinabbr)
        hdlgwinabbr->dialog().setText(kAbbruchKnopf, uebersetzt(s, sc));
}

void tabbruchdialog::verbergen()
{
    if (hdlgwinabbr)
        hdlgwinabbr->hide();
}

void tabbruchdialog::verbergen_dia_element(int nr)
{
    if (hdlgwinabbr)
        hdlgwinabbr->setControlVisible(nr, false);
}

void tabbruchdialog::beenden()
{
    if (!hdlgwinabbr)
        return;
    // The position has to be read before the base class destroys the window. An empty rectangle is
    // not remembered, and a call without a window leaves the last remembered position alone.
    const platform::PixelRect r = hdlgwinabbr->windowRect();
    altepositionvorhanden = r.width > 0 && r.height > 0;
    if (altepositionvorhanden) {
        oldxpos = r.x;
        oldypos = r.y;
    }
    AbortDialogBase::beenden();
}

void tabbruchdialog::setzealteposition()
{
    // Has an effect only after starten, which opens the box centred; this then moves it to where
    // it was last closed.
    if (altepositionvorhanden)
        setzeneueposition(oldxpos, oldypos);
}

void tabbruchdialog::setzeneueposition(int x, int y)
{
    if (hdlgwinabbr)
        hdlgwinabbr->move(x, y);
}

void tabbruchdialog::setzepositionlinksoben()
{
    const platform::ScreenMetrics& m = platform::screenMetrics();
    setzeneueposition(m.borderWidth + 20, m.captionHeight + m.menuHeight + 32);
}

void tabbruchdialog::setzeneueposition_dia_element(int nr, int dx, int dy)
{
    if (!hdlgwinabbr)
        return;
    // The shift is relative to the present place, so repeated calls add up.
    const platform::PixelRect c = hdlgwinabbr->dialog().rect(nr);
    hdlgwinabbr->moveControl(nr, c.x + dx, c.y + dy);
}

void tabbruchdialog::setzeneuebreite(int newb)
{
    if (!hdlgwinabbr)
        return;
    TemplateDialog& dlg = hdlgwinabbr->dialog();
    const platform::PixelRect r = hdlgwinabbr->windowRect();
    // The controls keep their width and move by half the change, which keeps them centred: from
    // 400 to 300 d is 50 and they go 50 to the left; from 300 to 400 d is -50 and they go right.
    const int d = (r.width - newb) / 2;
    for (int i = 1; i <= anzahltextzeilen; ++i)
        setzeneueposition_dia_element(i, -d, 0);
    setzeneueposition_dia_element(kAbbruchKnopf, -d, 0);
    // The outer width is newb; the frame around the client area stays.
    hdlgwinabbr->resize(dlg.pixelWidth() + newb - r.width, dlg.pixelHeight());
}

void tabbruchdialog::dialog_elemente_neusetzen()
{
    if (!hdlgwinabbr)
        return;
    // After starten k is 1 for a one-line box on the two-line template, otherwise 0. The 20 pixels
    // are taken from the present layout, so a second call would move the button and shrink the box
    // again.
    const int k = maxanzahltextzeilen - anzahltextzeilen;
    for (int i = anzahltextzeilen + 1; i <= maxanzahltextzeilen; ++i)
        hdlgwinabbr->setControlVisible(i, false);
    if (k > 0) {
        setzeneueposition_dia_element(kAbbruchKnopf, 0, -20 * k);
        TemplateDialog& dlg = hdlgwinabbr->dialog();
        hdlgwinabbr->resize(dlg.pixelWidth(), dlg.pixelHeight() - 20 * k);
    }
}

int tabbruchdialog::getxlinkszentriert() const
{
    // Puts the middle of the box on the quarter line: 1920 / 4 - 400 / 2 = 280. Without a window
    // the width counts as 0, giving 480.
    const int breite = hdlgwinabbr ? hdlgwinabbr->windowRect().width : 0;
    return std::max(20, platform::screenMetrics().screenWidth / 4 - breite / 2);
}

int tabbruchdialog::getyobenviertelspunkt() const
{
    const int hoehe = hdlgwinabbr ? hdlgwinabbr->windowRect().height : 0;
    return std::max(20, platform::screenMetrics().screenHeight / 4 - hoehe / 2);
}

// --- tabbruchdialog2 ---------------------------------------------------------

tabbruchdialog2::tabbruchdialog2(const QString& nftxt, const QString& ntxt1, const QString& ntxt2)
    : txt1(ntxt1), txt2(ntxt2), fenstertext(nftxt)
{
}

void tabbruchdialog2::starten()
{
    if (hdlgwinabbr)
        return;
    verworfen_.reset();
    DialogTemplate t = vorlage2();
    t.title = fenstertext.left(kMaxZeichen);
    t.controls.back().text = dialogText(QStringLiteral("&abbrechen"));
    // The controls are indexed from 0, while their ids and the nr of setzetext begin at 1.
    t.controls[0].text = txt1.left(kMaxZeichen);
    t.controls[1].text = txt2.left(kMaxZeichen);
    oeffnen(t, 2);
}

bool tabbruchdialog2::abbruchdia() { return fragen(fragetext, false); }

void tabbruchdialog2::setzefenstertext(const QString& s, int sc)
{
    // Changes the open window only; fenstertext stays, so the next starten shows the caption from
    // the constructor again.
    if (hdlgwinabbr)
        hdlgwinabbr->setTitle(uebersetzt(s, sc).left(kMaxZeichen));
}

// Needs no open box, and starten does not reset it, unlike the question of tabbruchdialog.
void tabbruchdialog2::setzefragetext(const QString& s) { fragetext = s; }

void tabbruchdialog2::setzetext(const QString& s, int nr, int sc)
{
    if (!hdlgwinabbr || nr < 1 || nr > 2)
        return;
    // txt1 and txt2 are not updated, so a reopened box begins with its original lines.
    hdlgwinabbr->dialog().setText(nr, uebersetzt(s, sc).left(kMaxZeichen));
}

QString tabbruchdialog2::holetext(int nr) const
{
    if (!hdlgwinabbr || nr < 1 || nr > 2)
        return {};
    return hdlgwinabbr->dialog().text(nr).left(kMaxZeichen);
}
