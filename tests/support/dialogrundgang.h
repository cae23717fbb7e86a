#pragma once
// A walk through every dialog the commands show: each command of the
// command table runs with responders, once with every dialog closed at
// once, then once for each button of its first dialog, and so on for the
// buttons of the dialogs behind those buttons, down to a depth, so that
// the dialogs behind buttons are seen too. A dialog whose buttons were
// followed once (the same buttons under another title: the editor of
// another probing) is not followed again. Every modal thing on the way (template
// dialogs, forms, message boxes, the platform's own dialogs) and every
// modeless dialog shown is handed to the caller before the walk answers it.
//
// Contents:
//   Station, rundgang          - the walk
//   demoladen                  - the demo document, loaded without questions
//   rundreise                  - paint, save, read back and save again
//   passtnicht, tabfolgefehler - what is wrong with a dialog's looks and its
//                                tab order
//   kuerzel, Herkunft, kuerzelgleich - accelerator letters that two items of
//                                one dialog or menu share in the shown
//                                language but not in German
//   regelwidrig                - controls that start enabled or disabled
//                                against the dialog's own enable rules
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class Wache;

namespace rundgang
{

/// Where on the walk a dialog was seen.
struct Station {
    int befehl = 0;        ///< the command that showed it
    QStringList knoepfe;   ///< the buttons clicked on the way, one in each dialog before
    bool modeless = false; ///< a modeless dialog
    /// "309 > neue > Grunddaten": the command and the buttons, for messages.
    QString weg() const;
};

/// Sees one dialog of the walk (before the walk answers it). For template
/// dialogs and modeless dialogs `r.object` is the platform::TemplateDialog.
using Betrachter = std::function<void(const Station&, platform::ModalRequest& r)>;

/// Commands the walk leaves out: they end the program, start other
/// programs or print on paper.
const QList<int>& ausgelassen();

/// Walks every command of the loaded document's command table, following
/// buttons through at most `tiefe` dialogs; returns the number of dialogs
/// seen. Needs the program started with a document.
int rundgang(const Betrachter& betrachter, int tiefe = 4);

/// Loads the demo document without questions (the program must be started).
bool demoladen();

/// Paints the sheet, saves the document to "erste.kzq" in `ordner`, reads
/// it back and saves it again to "zweite.kzq" (boxes answered as the walk
/// answers them), and paints it again; one line for each thing that went
/// wrong, each starting with `wo`: a save or read that fails, a "nan" or
/// "inf" in the document, a second save that differs from the first (with
/// `ohneblanks`, compared without the blanks at the line ends). `wache`,
/// when given, names each step.
QStringList rundreise(const QString& wo, const QString& ordner, bool ohneblanks, Wache* wache = nullptr);
/// Loads a fresh copy of the demo document written to `datei` (a writable
/// file of the test's own), after "Neu", without questions.
bool demokopieladen(const QString& datei);

/// Answering dialogs as the walk does. A button's caption without its
/// mnemonic and its padding blanks.
QString knopftext(const QString& text);
/// Push buttons and default buttons.
bool istknopf(platform::DialogControlType t);
/// The enabled, shown button of `d` captioned `text` ("&" and blanks at
/// the ends aside); 0 when there is none.
int knopfmit(platform::TemplateDialog& d, const QString& text);
/// The captions of the enabled, shown buttons of `d` that lead somewhere
/// (none that only closes it).
QStringList wege(platform::TemplateDialog& d);
/// "309 > neue > Grunddaten": a command and the buttons clicked on its way.
QString wegtext(int befehl, const QStringList& knoepfe);
/// Buttons that cancel: "Abbruch", "Abbrechen", "Cancel".
bool bricht(const QString& text);
/// Buttons that close a dialog without doing anything else: those that
/// cancel, and those that end it ("fertig", "OK", "zur Menüleiste" …).
bool schliesst(const QString& text);
/// Buttons that take the dialog's values and end it: "OK", "fertig",
/// "Übernehmen" (and "Done").
bool bestaetigt(const QString& text);
/// The enabled, visible button of `d` that takes its values (OK, fertig,
/// Übernehmen …); 0 when none.
int okknopf(platform::TemplateDialog& d);
/// Leaves `d` with its OK-like button (a second time where the first showed
/// what the dialog made of a value), else cancels it; true when OK ended it.
bool bestaetigen(platform::TemplateDialog& d);
/// The label in front of a control: the nearest text before it, in the
/// dialog's order of controls.
QString beschriftung(platform::TemplateDialog& d, int id);
/// Closes a template dialog: its cancel button, else another closing
/// button, else Escape; 1 when it is still open.
int schliessen(platform::TemplateDialog& d);
/// Answers a modal thing: the last button of a message box (usually
/// "nein"), a form by its close box, a template dialog by `schliessen`, the
/// platform's own dialogs cancelled.
int antworten(platform::ModalRequest& r);

/// What does not fit in a dialog: a control narrower than its text, two
/// controls that paint over each other, a control beyond the client area, a
/// title the title bar would cut. One line per fault, naming the dialog and
/// the control's text.
QStringList passtnicht(const platform::TemplateDialog& d);

/// What is wrong with the tab order: a control Tab does not reach, or one
/// it reaches before a control that stands before it (above it, or to its
/// left in the same row). Empty when Tab follows the visual order.
QStringList tabfolgefehler(const platform::TemplateDialog& d);

/// The letter that Alt takes to a control or menu item: the character
/// after the first single "&" ("&&" shows one "&"), in lower case; null
/// when the text has none.
QChar kuerzel(const QString& text);

/// Where the shown texts came from: while it lives it watches the
/// translator of dialog texts and keeps the German text of every result
/// (piece by piece for "|"-separated lists of as many pieces).
class Herkunft
{
  public:
    Herkunft();
    ~Herkunft();
    Herkunft(const Herkunft&) = delete;
    Herkunft& operator=(const Herkunft&) = delete;
    /// The German texts that were translated into `gezeigt` (compared
    /// without the blanks around them): those since the last `weiter` when
    /// there are any (the dialog just built), else those of the whole run;
    /// the text itself when the translator never gave it.
    QStringList deutsch(const QString& gezeigt) const;
    /// Starts a new dialog or menu: what is translated from now on is its own.
    void weiter() { m_zuletzt.clear(); }

  private:
    static void merken(QHash<QString, QStringList>& tabelle, const QString& deutsch, const QString& gezeigt);
    QHash<QString, QStringList> m_deutsch; ///< shown text, trimmed -> German texts
    QHash<QString, QStringList> m_zuletzt; ///< the same since the last `weiter`
};

/// The texts of one dialog or menu that Alt with the same letter would
/// reach while no German texts they came from share a letter: one line for
/// each such pair, naming both texts (German texts that share a letter
/// are the program's own and stay).
QStringList kuerzelgleich(const QStringList& texte, const Herkunft& herkunft);

/// The texts of a template dialog's shown controls that take an
/// accelerator: buttons, check boxes, radio buttons and frames (a button
/// that shows a picture has no caption to take one).
QStringList kuerzeltexte(const platform::TemplateDialog& d);

/// Controls of a builder dialog whose enabled state at the start differs
/// from what the dialog's enable rules give for its starting check marks and
/// list choices (so the first click on any check box or list would change
/// them). One line per control, naming the dialog and the control's text.
/// Empty for dialogs that no builder shows.
QStringList regelwidrig(const platform::TemplateDialog& d);

} // namespace rundgang
