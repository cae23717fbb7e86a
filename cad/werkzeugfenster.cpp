/*
 * Lays out the editor's button grid and carries signals both ways between the window and the
 * editor. erzeugen builds the window and registers with the clipboard watcher; the destructor
 * takes that entry out again. A released button hands its control id straight to the editor's
 * werkzeugbefehl. In the other direction the editor's state is shown by inverting buttons,
 * swapping pictures and enabling controls, with buttons counted from 1 and translated to control
 * ids through mincadknopfnummern.
 */
#include "cad/werkzeugfenster.h"

#include "base/clipboa.h"
#include "base/fenster.h"
#include "base/translate.h"
#include "cad/editor.h"
#include "platform/screen.h"

#include <QTimer>

namespace
{

/// The button pictures (button n at index n - 1).
const char* const kBilder[kMincadKnoepfe] = {
    "MIKONMOVE",  "MIKONKNOTMOVE", "MIKONDELE",      "MIKONCUT",     "MIKONCOPY",     "MIKONINSERT",
    "MIKONALLES", "MIKONUNDO",     "MIKONREDO",      "MIKONLINE",    "MIKONHLIN",     "MIKONVLIN",
    "MIKONPOLY",  "MIKONPLYGESCH", "MIKONKNACKEN",   "MIKONTRIMMEN", "MIKONRECK",     "MIKONKREI",
    "MIKONPOLYFUELL", "MIKONBEZIER", "MIKONTEXT",    "MIKONFONT",    "MIKONBITM",     "MIKONTABELLE",
    "MIKONDIAGRAMM", "MIKONFANG",  "MIKONRASTER",    "MIKONZOOM",    "MIKONDREHEN",   "MIKONREPEAT",
    "MIKONDXF",   "MIKONLOAD",     "MIKONSAVE",      "MIKONLIN1",    "MIKONLIN2",     "MIKONLIN3",
    "MIKONSTIF",  "MIKONSTYLE",    "MIKONCHAN",      "MIKONSHIFT",   "MIKONINFO",     "MIKONSPEZIAL",
    "MIKONEBENEN", "MIKONEBENEUP", "MIKONEBENEDOWN"};

} // namespace

std::unique_ptr<Werkzeugfenster> Werkzeugfenster::erzeugen(tmincad& editor, int sc, const QString& titel)
{
    if (!hhauptfenster)
        return nullptr;
    std::unique_ptr<Werkzeugfenster> w(new Werkzeugfenster(editor));
    // The clamp keeps every later kBilder[k - 1] inside the table and gives the window at least
    // one button.
    const int n = std::clamp(editor.my_anzikons, 1, kMincadKnoepfe);
    const int c = std::max(1, editor.spalten);
    w->knoepfe_ = n;
    // Fewer buttons than columns go into a single column: n = 3 with c = 5 gives 3 rows. Otherwise
    // the rows are rounded up, so n = 45 with c = 4 gives (45 + 3) / 4 = 12 rows.
    if (n < c) {
        w->spalten_ = 1;
        w->zeilen_ = n;
    } else {
        w->spalten_ = c;
        w->zeilen_ = (n + c - 1) / c;
    }
    // The first picture sets the cell size for the whole grid; kToolIconSize stands in when it
    // reports no size.
    const platform::ToolIcon bild = platform::ToolIcon::builtin(QString::fromLatin1(kBilder[0]));
    const int bw = bild.width() > 0 ? bild.width() : platform::kToolIconSize;
    const int bh = bild.height() > 0 ? bild.height() : platform::kToolIconSize;
    const platform::ScreenMetrics& m = platform::screenMetrics();
    const int breite = w->spalten_ * bw + 5;
    const int hoehe = m.captionHeight + w->zeilen_ * bh + 3;
    w->fenster_ = std::make_unique<platform::ToolbarWindow>(*hhauptfenster, w.get(), true, titel, breite + 10,
                                                            hoehe + 10, w->spalten_ > 1 && sc == 0);
    for (int k = 1; k <= n; ++k) {
        const int id = mincadknopfnummern[size_t(k)];
        // With 4 columns, button 6 lands in row 5 / 4 = 1 and column 5 % 4 = 1, both counted from
        // 0.
        const int zeile = (k - 1) / w->spalten_, spalte = (k - 1) % w->spalten_;
        w->fenster_->addButton(id, spalte * bw, zeile * bh, bw, bh,
                               platform::ToolIcon::builtin(QString::fromLatin1(kBilder[k - 1])));
        w->fenster_->setControlTooltip(id, uebersetzedialogtext(knopftext(k)));
    }
    w->fenster_->setTitle(uebersetzedialogtext(titel));
    w->fenster_->placeAtClientLowerRight();
    // The paste button follows the clipboard while the window exists.
    if (zwischenablagebeobachter) {
        // The callback holds the editor, not the window, and stays registered until the destructor
        // removes it.
        tmincad* e = &editor;
        w->einfuegezustand_ = zwischenablagebeobachter->einfuegezustandhinzu([e] { e->aendereitems(); });
    }
    return w;
}

Werkzeugfenster::~Werkzeugfenster()
{
    if (zwischenablagebeobachter && einfuegezustand_ != 0)
        zwischenablagebeobachter->einfuegezustandweg(einfuegezustand_);
}

void Werkzeugfenster::knopffreigeben(int knopf, bool frei)
{
    if (!fenster_ || knopf < 1 || knopf > knoepfe_)
        return;
    const int id = mincadknopfnummern[size_t(knopf)];
    // Picture and enabled state change together here, but just on a real change of the enabled
    // state.
    if (fenster_->buttonEnabled(id) == frei)
        return;
    knopfbildzeigen(knopf, frei);
    fenster_->setControlEnabled(id, frei);
}

void Werkzeugfenster::knopfbildzeigen(int knopf, bool frei)
{
    if (!fenster_ || knopf < 1 || knopf > knoepfe_)
        return;
    // Index 0 stays unused because buttons count from 1; after the first call the resize changes
    // nothing.
    grau_.resize(size_t(knoepfe_) + 1, false);
    if (grau_[size_t(knopf)] == !frei)
        return;
    grau_[size_t(knopf)] = !frei;
    QString bild = QString::fromLatin1(kBilder[knopf - 1]);
    if (!frei)
        bild += QStringLiteral("DISABLE");
    fenster_->setButtonIcon(mincadknopfnummern[size_t(knopf)], platform::ToolIcon::builtin(bild));
}

void Werkzeugfenster::zustandzeigen()
{
    if (!fenster_)
        return;
    for (int k = 1; k <= knoepfe_; ++k) {
        bool gedrueckt = k == editor_.werkzeugknopf || k == editor_.stiftknopf;
        // Buttons 26 and 40 are switches, so their own flags replace the comparison with the tool
        // and pen buttons.
        if (k == 26)
            gedrueckt = editor_.einfangen;
        if (k == 40)
            gedrueckt = editor_.ohneshifttaste == 5;
        fenster_->setButtonInverted(mincadknopfnummern[size_t(k)], gedrueckt);
    }
    // Cut, copy, paste, undo and redo follow the editor's state.
    editor_.aendereitems();
}

void Werkzeugfenster::buttonReleased(int id) { editor_.werkzeugbefehl(id); }

void Werkzeugfenster::backgroundDoubleClicked() { editor_.werkzeugbefehl(139); }

void Werkzeugfenster::closedByUser()
{
    // The window is inside its own close handling: the editor lets it go
    // once that has returned.
    tmincad* e = &editor_;
    // The delay of 0 runs this from the event loop. By then this window may already be gone, so
    // the lambda uses the editor and asks it again whether a window exists.
    QTimer::singleShot(0, [e] {
        if (e->werkzeugfenster())
            e->hide();
    });
}
