/*
 * Runs the program's commands with queued responders standing in for the user, and checks the
 * dialogs that come up. The walk keeps a queue of button paths per command: a run replays one
 * path, hands what it meets to the caller, closes it again and may add longer paths for later
 * runs. Around it stand helpers that answer dialogs and checks that return their findings as lines
 * of text, an empty list meaning no finding. Responders, the modeless observer and the translation
 * observer are global hooks holding references to local or object state, so they must be taken off
 * before that state goes.
 */
#include "tests/support/dialogrundgang.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/wache.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "platform/gridform.h"
#include "platform/modeless.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

namespace rundgang
{
namespace
{

/// Responders queued for one run of a command: more than any command shows.
constexpr int kAntworten = 60;

QString name(const platform::ShownControl& s)
{
    // A control without a caption is named by its number, such as #105, so that a message can
    // still point to it.
    const QString t = s.text.trimmed();
    return t.isEmpty() ? QStringLiteral("#%1").arg(s.id) : QLatin1Char('"') + t + QLatin1Char('"');
}

bool schneiden(const platform::PixelRect& a, const platform::PixelRect& b)
{
    // Borders shared by neighbours (cells of a table) do not count.
    constexpr int kRand = 2;
    // The overlap in each direction is the smaller far edge less the larger near edge, negative
    // when the two lie apart. With x 10, width 20 and x 28, width 10 it is 30 - 28 = 2, which
    // still counts as a shared border.
    const int breite = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int hoehe = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return breite > kRand && hoehe > kRand;
}

/// True when a lies inside b (up to a shared border).
bool innen(const platform::PixelRect& a, const platform::PixelRect& b)
{
    constexpr int kRand = 2;
    // Each side of a may stick out by up to kRand: with b from 10 to 50, a may run from 8 to 52.
    return a.x >= b.x - kRand && a.y >= b.y - kRand && a.x + a.width <= b.x + b.width + kRand &&
           a.y + a.height <= b.y + b.height + kRand;
}

/// Controls the Tab key is meant to reach.
bool fokussierbar(platform::DialogControlType t)
{
    using T = platform::DialogControlType;
    // The switch has no default, so a compiler that checks enum switches can point out a control
    // type added later; the return behind it covers values outside the enum.
    switch (t) {
    case T::Edit:
    case T::CheckBox:
    case T::RadioButton:
    case T::PushButton:
    case T::DefaultButton:
    case T::ListBox:
    case T::DropDownList:
    case T::DropDownCombo:
        return true;
    case T::Text:
    case T::HScrollBar:
    case T::VScrollBar:
    case T::GroupBox:
    case T::Anchor:
        return false;
    }
    return false;
}

/// True when a stands before b: to its left in the same row, or higher.
/// Two controls share a row when their tops lie closer together than half
/// the lower one's height.
bool davor(const platform::PixelRect& a, const platform::PixelRect& b)
{
    // Doubling the distance avoids halving in integers. With heights 14 and 20, tops 6 apart share
    // a row (12 < 14) and tops 7 apart do not (14 < 14 fails). Equal positions give false in both
    // directions, so neither stands before the other.
    if (2 * std::abs(a.y - b.y) < std::min(a.height, b.height))
        return a.x < b.x;
    return a.y < b.y;
}

} // namespace

// Works on a copy because remove changes the string in place. It takes out each "&", so a doubled
// "&&" vanishes as well.
QString knopftext(const QString& text) { return QString(text).remove(QLatin1Char('&')).trimmed(); }

bool bricht(const QString& text)
{
    // The anchors make the whole caption count: "&Cancel " matches once knopftext has cleaned it,
    // a longer caption that merely begins with the word does not.
    static const QRegularExpression knopf(QStringLiteral("^(Abbruch|Abbrechen|Cancel)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return knopf.match(knopftext(text)).hasMatch();
}

bool schliesst(const QString& text)
{
    // "Übernehmen" is not in this list although bestaetigt accepts it, so wege treats such a
    // button as one to follow.
    static const QRegularExpression knopf(
        QStringLiteral("^(fertig|Done|Ende|End|OK|Close|Schließen|zur Menüleiste|to the menu bar)$"),
        QRegularExpression::CaseInsensitiveOption);
    return bricht(text) || knopf.match(knopftext(text)).hasMatch();
}

bool bestaetigt(const QString& text)
{
    static const QRegularExpression knopf(QStringLiteral("^(OK|fertig|Done|Übernehmen)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return knopf.match(knopftext(text)).hasMatch();
}

QString beschriftung(platform::TemplateDialog& d, int id)
{
    // Holds the latest text control that is not blank while the ids are passed in order. It stays
    // empty when none comes before the control; an id the dialog does not have yields the dialog's
    // last text.
    QString vorher;
    for (int c : d.ids()) {
        if (c == id)
            return vorher.trimmed();
        if (d.type(c) == platform::DialogControlType::Text && !d.text(c).trimmed().isEmpty())
            vorher = d.text(c);
    }
    return vorher.trimmed();
}

bool istknopf(platform::DialogControlType t)
{
    return t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton;
}

int schliessen(platform::TemplateDialog& d)
{
    // Two passes over the buttons, so that a cancel button is tried before one like OK that might
    // take values over. A click that leaves the dialog open does not end the search; the next
    // fitting button is tried.
    for (auto passt : {bricht, schliesst})
        for (int c : d.ids())
            if (istknopf(d.type(c)) && passt(d.text(c)) && d.click(c) && d.isEnded())
                return 0;
    // Escape comes last, for dialogs where no button fits or none of the fitting ones ended it.
    if (!d.isEnded())
        d.pressEscape();
    return d.isEnded() ? 0 : 1;
}

int antworten(platform::ModalRequest& r)
{
    switch (r.kind) {
    case platform::ModalKind::MessageBox:
        // The answer counts buttons from 1, so the size is the last button: a box with three
        // buttons is answered with 3.
        return int(r.buttons.size());
    case platform::ModalKind::Form:
        if (r.object) {
            // The kind of the request is what tells the type behind object, so the cast is valid
            // only under the matching case.
            static_cast<platform::GridForm*>(r.object)->pressCloseBox();
            return 0;
        }
        return 0;
    case platform::ModalKind::TemplateDialog:
        return r.object ? schliessen(*static_cast<platform::TemplateDialog*>(r.object)) : 0;
    case platform::ModalKind::FileDialog:
    case platform::ModalKind::ColorDialog:
    case platform::ModalKind::FontDialog:
    case platform::ModalKind::PrinterDialog:
    case platform::ModalKind::PopupMenu:
        return 0;
    }
    return 0;
}

QString Station::weg() const { return wegtext(befehl, knoepfe); }

QString wegtext(int befehl, const QStringList& knoepfe)
{
    QString w = QString::number(befehl);
    for (const QString& k : knoepfe)
        w += QStringLiteral(" > ") + knopftext(k);
    return w;
}

int knopfmit(platform::TemplateDialog& d, const QString& text)
{
    // Both captions go through knopftext, so a path entry may carry its "&". Where several buttons
    // have the same caption, the first in the order of ids is taken.
    for (int c : d.ids())
        if (istknopf(d.type(c)) && knopftext(d.text(c)) == knopftext(text) && d.isEnabled(c) && d.isVisible(c))
            return c;
    return 0;
}

QStringList wege(platform::TemplateDialog& d)
{
    // Captions are kept as the dialog gives them, mnemonic included; knopfmit and wegtext strip it
    // when a path is used.
    QStringList out;
    for (int c : d.ids())
        if (istknopf(d.type(c)) && !schliesst(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
            out << d.text(c);
    return out;
}

const QList<int>& ausgelassen()
{
    // Static because the function hands out a reference, which must outlive the call.
    static const QList<int> liste = {113, 199, 111, 803, 804, 805};
    return liste;
}

namespace
{

/// What makes two dialogs the same for the walk: their buttons, numbers
/// aside.
QString signatur(platform::TemplateDialog& d)
{
    // Taking the digits out makes "&Kanal 1" and "Kanal 2" both "Kanal", so dialogs that differ
    // just in a number are followed once. Hidden and disabled buttons count too, since the
    // signature does not ask for their state.
    static const QRegularExpression ziffern(QStringLiteral("[0-9]+"));
    QStringList knoepfe;
    for (int c : d.ids())
        if (istknopf(d.type(c)))
            knoepfe << QString(d.text(c)).remove(QLatin1Char('&')).remove(ziffern).trimmed();
    return knoepfe.join(QLatin1Char('|'));
}

} // namespace

int rundgang(const Betrachter& betrachter, int tiefe)
{
    // Counts sightings, not different dialogs: a dialog passed again on a longer path is counted
    // again.
    int gesehen = 0;
    Station station;
    // Modeless dialogs do not come through the responders, so they are reported here, wrapped in a
    // request of their own. The observer holds references to locals of this function.
    platform::setModelessShowObserver([&](platform::TemplateDialog& d) {
        ++gesehen;
        platform::ModalRequest r;
        r.kind = platform::ModalKind::TemplateDialog;
        r.title = d.title();
        r.object = &d;
        // A copy, so that the modeless mark does not stick to the station the responders share.
        Station s = station;
        s.modeless = true;
        betrachter(s, r);
    });
    // Kept across commands: a dialog followed under one command is not followed again under a
    // later one.
    QSet<QString> gefolgt; // signatures of the dialogs whose buttons were followed
    for (const Befehlszeile& z : befehlstabelle()) {
        if (!z.ausfuehren || ausgelassen().contains(z.id))
            continue;
        // The queue starts with the empty path, which just closes the first dialog. Paths are
        // taken from the front and added at the back, so the shorter ones run first.
        std::deque<QStringList> offen = {QStringList()};
        while (!offen.empty()) {
            // Copied, because pop_front destroys the element while the responders still need the
            // path.
            const QStringList pfad = offen.front();
            offen.pop_front();
            // Each run begins at the command again; buttons left from the previous path would
            // shift the level worked out from knoepfe.
            station = Station{};
            station.befehl = z.id;
            bool ende = false; // the last dialog of the path is behind
            // The responders are alike and share station, ende and pfad by reference, so whichever
            // is called carries on where the one before it stopped.
            for (int i = 0; i < kAntworten; ++i)
                platform::queueResponder([&](platform::ModalRequest& r) {
                    ++gesehen;
                    betrachter(station, r);
                    // Message boxes and forms are answered without using up a step of the path, so
                    // one that comes between two dialogs does not upset the replay.
                    if (ende || r.kind != platform::ModalKind::TemplateDialog || !r.object)
                        return antworten(r);
                    auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                    // The number of buttons already clicked is the index of the next one: with the
                    // path {neue, Grunddaten} and one click done, the button sought is Grunddaten.
                    const int stufe = int(station.knoepfe.size());
                    if (stufe < pfad.size()) {
                        const int c = knopfmit(d, pfad[stufe]);
                        // The button may be gone or disabled on this run. The rest of the path
                        // then makes no sense, so this dialog and whatever follows are simply
                        // closed.
                        if (c == 0) {
                            ende = true;
                            return schliessen(d);
                        }
                        // Noted before the click, since a dialog opened during the click is
                        // answered before click returns and must already find this button in its
                        // station.
                        station.knoepfe << pfad[stufe];
                        d.click(c);
                        // A button that acts in place leaves the dialog open.
                        return d.isEnded() ? 0 : schliessen(d);
                    }
                    ende = true;
                    // With a depth of 4, paths of 0, 1 and 2 buttons are extended; one of 3 ends
                    // at the fourth dialog. A dialog met at the limit is not entered in gefolgt,
                    // so a later, shorter way to it can still follow its buttons.
                    if (pfad.size() + 1 < tiefe && !gefolgt.contains(signatur(d))) {
                        gefolgt.insert(signatur(d));
                        for (const QString& k : wege(d))
                            offen.push_back(pfad + QStringList{k});
                    }
                    return schliessen(d);
                });
            befehlausfuehren(z.id);
            // Drops the responders that were not used: they refer to variables of this run and
            // would otherwise answer for the next command.
            platform::clearResponders();
        }
    }
    // Must happen before the return, because the observer refers to gesehen, station and
    // betrachter.
    platform::setModelessShowObserver({});
    return gesehen;
}

bool demoladen()
{
    // A copy in a folder of the test's own: a walk that saves the document
    // ("Speichern") must not write over the shipped demo.
    return demokopieladen(QDir(platform::newTestFolder()).filePath(QStringLiteral("demo.kzq")));
}

bool demokopieladen(const QString& datei)
{
    // QFile::copy does not overwrite, so a file left from an earlier load would make it fail.
    QFile::remove(datei);
    if (!QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), datei))
        return false;
    // The copy takes over the permissions of its source; from a read-only source tree it could not
    // be saved to.
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    if (hclientfenster)
        hclientfenster->sendCommand(101);
    QString name = datei;
    if (!kzqdateiladen(false, true, true, false, name))
        return false;
    // Cleared only once the load has succeeded; after a failure the flag keeps its value.
    keindokument = false;
    return true;
}

QStringList rundreise(const QString& wo, const QString& ordner, bool ohneblanks, Wache* wache)
{
    auto schritt = [&](const QString& was) {
        if (wache)
            wache->schritt(wo + was);
    };
    // Gives one load or save up to 20 answers. Each use is followed by clearResponders, so that
    // leftovers do not answer boxes of the next step.
    auto vorrat = [] {
        for (int i = 0; i < 20; ++i)
            platform::queueResponder(antworten);
    };
    // invalidate marks the window and paintPending paints it at once, so the painting falls within
    // the step just named. The client window must exist.
    auto malen = [&](const QString& was) {
        schritt(was);
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    };
    QStringList fehler;
    malen(QStringLiteral(": the paint of the sheet"));
    schritt(QStringLiteral(": save"));
    QString erste = QDir(ordner).filePath(QStringLiteral("erste.kzq"));
    QString zweite = QDir(ordner).filePath(QStringLiteral("zweite.kzq"));
    // Both targets are removed first, so the bytes compared below cannot come from an earlier
    // trip.
    QFile::remove(erste);
    QFile::remove(zweite);
    vorrat();
    const bool gespeichert = kzqdateispeichern(0, true, false, false, true, erste);
    platform::clearResponders();
    if (!gespeichert)
        return {wo + QStringLiteral(": the document does not save")};
    const QByteArray bytes = lies(erste);
    // This finding does not stop the trip, while a failed save or load does, as the later steps
    // need its result.
    if (const QString z = keinezahlzeile(bytes); !z.isEmpty())
        fehler << wo + QStringLiteral(": the document holds \"") + z + QLatin1Char('"');

    schritt(QStringLiteral(": read back"));
    vorrat();
    const bool gelesen = kzqdateiladen(true, true, true, false, erste);
    platform::clearResponders();
    if (!gelesen)
        return fehler << wo + QStringLiteral(": the saved document does not read back");
    vorrat();
    // Saves the document just read from the first file, so a difference between the two files
    // shows what reading or writing changed.
    const bool wieder = kzqdateispeichern(0, true, false, false, true, zweite);
    platform::clearResponders();
    if (!wieder)
        return fehler << wo + QStringLiteral(": the document read back does not save");
    const QByteArray wiedergelesen = lies(zweite);
    if (const auto g = ohneblanks ? gleich(ohneendblanks(wiedergelesen), ohneendblanks(bytes))
                                  : gleich(wiedergelesen, bytes);
        !g)
        fehler << wo + QStringLiteral(": read back and saved again, it differs: ") + QString::fromStdString(g.message());
    malen(QStringLiteral(": the paint after reading back"));
    return fehler;
}

int okknopf(platform::TemplateDialog& d)
{
    for (int c : d.ids())
        if (istknopf(d.type(c)) && bestaetigt(d.text(c)) && d.isEnabled(c) && d.isVisible(c))
            return c;
    return 0;
}

bool bestaetigen(platform::TemplateDialog& d)
{
    // At most two clicks. The button is looked up afresh for the second, since the first may have
    // changed which buttons are enabled or shown.
    for (int versuch = 0; versuch < 2 && !d.isEnded(); ++versuch) {
        const int ok = okknopf(d);
        if (!ok)
            break;
        d.click(ok);
    }
    if (d.isEnded())
        return true;
    // Reached when there was no such button or two clicks did not end the dialog; it is closed by
    // other means and the result stays false.
    schliessen(d);
    return false;
}

QStringList regelwidrig(const platform::TemplateDialog& d)
{
    const DialogBuilder* b = nullptr;
    // The dialog itself does not know its rules. It is matched by address against the windows of
    // the two open builders; without a match there is nothing to check.
    if (offenerdiajobu && offenerdiajobu->gethhwnd() == &d)
        b = offenerdiajobu;
    else if (offenerdiagibu && offenerdiagibu->gethhwnd() == &d)
        b = offenerdiagibu;
    if (!b)
        return {};
    const int anz = b->getanza();
    // What the rules give, in the engine's order: the check-box rules (a
    // control whose switch, ticked or unticked, a rule before disabled stays
    // disabled), then the list rules for the controls no check-box rule
    // governs.
    std::map<int, bool> soll;
    // Controls that an unfulfilled check-box rule has switched off so far; later rules that hang
    // on them as switches are not allowed to enable anything.
    std::vector<int> erledigt;
    for (int k = 1; k <= b->anzahlschalterregeln(); ++k) {
        const rschalter r = b->schalterregel(k);
        // Rules count from 1, as do the controls they name. A rule without a switch or pointing
        // outside the dialog is passed over.
        if (r.control < 1 || r.control > anz || r.schalter == 0 || std::abs(r.schalter) > anz)
            continue;
        // The sign of the switch gives the state wanted: 3 holds when control 103 is ticked, -3
        // when it is not. The dialog's ids are the rule numbers plus 100.
        const bool haelt = r.schalter > 0 ? d.isChecked(100 + r.schalter) : !d.isChecked(100 - r.schalter);
        // Say rule 1 ties control 5 to switch 2, which is unticked: 5 is expected disabled and
        // noted. If rule 2 ties control 6 to switch 5, and 5 is ticked, it still does not enable
        // 6. Control 6 keeps what an earlier rule gave; without an entry it is not checked.
        if (!haelt) {
            soll[r.control] = false;
            erledigt.push_back(r.control);
        } else if (std::find(erledigt.begin(), erledigt.end(), std::abs(r.schalter)) == erledigt.end()) {
            soll[r.control] = true;
        }
    }
    // Taken before the list rules add their own entries to soll, so that several list rules may
    // aim at one control, the last of them deciding.
    std::set<int> schalterziele;
    for (const auto& [c, an] : soll)
        schalterziele.insert(c);
    for (int k = 1; k <= b->anzahllistenregeln(); ++k) {
        const rlistregel r = b->listenregel(k);
        const int ziel = std::abs(r.control);
        if (r.liste == 0 || ziel < 1 || ziel > anz || std::abs(r.liste) > anz || schalterziele.count(ziel))
            continue;
        // The list index counts from 0 and the rule from 1, so the first entry is passed as 1.
        soll[ziel] = r.gibtfrei(d.currentIndex(100 + std::abs(r.liste)) + 1);
    }
    QStringList out;
    for (const auto& [c, an] : soll) {
        if (d.isEnabled(100 + c) == an)
            continue;
        out << QStringLiteral("%1: control %2 \"%3\" starts %4, its rule %5 it")
                   .arg(d.title())
                   .arg(c)
                   .arg(b->control(c).stri.trimmed(), an ? QStringLiteral("disabled") : QStringLiteral("enabled"),
                        an ? QStringLiteral("enables") : QStringLiteral("disables"));
    }
    return out;
}

QStringList passtnicht(const platform::TemplateDialog& d)
{
    QStringList out;
    const QString dialog = QLatin1Char('"') + d.title() + QLatin1Char('"');
    std::vector<platform::ShownControl> sichtbar;
    // Hidden controls and those that paint nothing cannot collide. A frame stays in even without
    // ink, because its box is needed for the border check.
    for (const platform::ShownControl& s : d.shownControls())
        if (s.visible &&
            (s.ink.width > 0 || s.ink.height > 0 || s.type == platform::DialogControlType::GroupBox))
            sichtbar.push_back(s);
    for (const platform::ShownControl& s : sichtbar) {
        if (s.textWidth > s.textRoom)
            out << QStringLiteral("%1: %2 needs %3 px, has %4")
                       .arg(dialog, name(s))
                       .arg(s.textWidth)
                       .arg(s.textRoom);
        const platform::PixelRect& k = s.ink;
        if (k.x < 0 || k.y < 0 || k.x + k.width > d.pixelWidth() || k.y + k.height > d.pixelHeight())
            out << QStringLiteral("%1: %2 reaches beyond the dialog (%3,%4 %5x%6 in %7x%8)")
                       .arg(dialog, name(s))
                       .arg(k.x)
                       .arg(k.y)
                       .arg(k.width)
                       .arg(k.height)
                       .arg(d.pixelWidth())
                       .arg(d.pixelHeight());
    }
    // j starts behind i, so a pair is reported once and no control is compared with itself.
    for (size_t i = 0; i < sichtbar.size(); ++i)
        for (size_t j = i + 1; j < sichtbar.size(); ++j) {
            const platform::ShownControl &a = sichtbar[i], &b = sichtbar[j];
            if (schneiden(a.ink, b.ink))
                out << QStringLiteral("%1: %2 and %3 overlap").arg(dialog, name(a), name(b));
        }
    // A control is inside a frame or outside it, never across its border;
    // of two frames one holds the other or they lie apart.
    for (const platform::ShownControl& rahmen : sichtbar) {
        if (rahmen.type != platform::DialogControlType::GroupBox)
            continue;
        for (const platform::ShownControl& s : sichtbar) {
            // A frame is measured by its box and other controls by what they paint, so unused
            // space around a short text does not count as crossing.
            const bool zweiter = s.type == platform::DialogControlType::GroupBox;
            const platform::PixelRect& k = zweiter ? s.box : s.ink;
            // Only a partial overlap is a finding: a control inside the frame passes, and so does
            // a frame that encloses this one. Two frames meet twice in these loops; the comparison
            // of ids reports them once.
            if (&s != &rahmen && schneiden(k, rahmen.box) && !innen(k, rahmen.box) &&
                !(zweiter && innen(rahmen.box, k)) && (!zweiter || s.id > rahmen.id))
                out << QStringLiteral("%1: %2 crosses the border of the frame %3")
                           .arg(dialog, name(s), name(rahmen));
        }
    }
    if (d.titleWidth() > d.pixelWidth())
        out << QStringLiteral("%1: the title needs %2 px, the dialog is %3 px wide")
                   .arg(dialog)
                   .arg(d.titleWidth())
                   .arg(d.pixelWidth());
    return out;
}

QStringList tabfolgefehler(const platform::TemplateDialog& d)
{
    QStringList out;
    const QString dialog = QLatin1Char('"') + d.title() + QLatin1Char('"');
    std::vector<platform::ShownControl> steuerungen = d.shownControls();
    // The pointers returned lead into steuerungen, which therefore must not change while they are
    // in use.
    auto finde = [&](int id) -> const platform::ShownControl* {
        for (const platform::ShownControl& s : steuerungen)
            if (s.id == id)
                return &s;
        return nullptr;
    };
    const std::vector<int> kette = d.tabChain();
    for (const platform::ShownControl& s : steuerungen)
        if (s.visible && s.enabled && fokussierbar(s.type) &&
            std::find(kette.begin(), kette.end(), s.id) == kette.end())
            out << QStringLiteral("%1: Tab does not reach %2").arg(dialog, name(s));
    // The chain is a ring: once round it, Tab goes back only from the last
    // control to the first.
    QStringList rueckwaerts;
    // The modulo closes the ring: with four controls the pairs are 0-1, 1-2, 2-3 and 3-0. An empty
    // chain does not enter the loop, so there is no division by zero.
    for (size_t i = 0; i < kette.size(); ++i) {
        const platform::ShownControl* a = finde(kette[i]);
        const platform::ShownControl* b = finde(kette[(i + 1) % kette.size()]);
        if (a && b && a != b && davor(b->box, a->box))
            rueckwaerts << name(*a) + QStringLiteral(" -> ") + name(*b);
    }
    // One step back is the wrap of the ring and is accepted wherever it falls. From two on, the
    // wrap cannot be told from the others, so all of them are listed.
    if (rueckwaerts.size() > 1)
        out << QStringLiteral("%1: Tab goes back at %2").arg(dialog, rueckwaerts.join(QStringLiteral(", ")));
    return out;
}

QChar kuerzel(const QString& text)
{
    // Stops one short of the end, so a "&" as last character gives no letter. For "A&&B &C" the
    // pair is skipped as a whole and the result is c.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i; // "&&" is an ampersand of the text
    }
    return {};
}

Herkunft::Herkunft()
{
    // The hook is a single global that holds this object's address, so a second Herkunft alive at
    // the same time would take the place of the first.
    uebersetzungsbeobachter = [this](const QString& ein, const QString& aus, int art) {
        if (art != kDialogtext)
            return;
        // A list translated as a whole ("&Neu|&Laden|") is shown piece by piece.
        const QStringList deutsch = ein.split(QLatin1Char('|'));
        const QStringList gezeigt = aus.split(QLatin1Char('|'));
        for (auto* tabelle : {&m_deutsch, &m_zuletzt}) {
            merken(*tabelle, ein, aus);
            // Pieces are matched by position, which makes sense only with equal counts; otherwise
            // just the whole text is kept.
            if (deutsch.size() > 1 && deutsch.size() == gezeigt.size())
                for (qsizetype i = 0; i < deutsch.size(); ++i)
                    merken(*tabelle, deutsch[i], gezeigt[i]);
        }
    };
}

Herkunft::~Herkunft() { uebersetzungsbeobachter = nullptr; }

void Herkunft::merken(QHash<QString, QStringList>& tabelle, const QString& deutsch, const QString& gezeigt)
{
    // Several German texts may be shown alike, so an entry is a list, each text once and in the
    // order seen. The German keeps its blanks; only the key is trimmed.
    QStringList& liste = tabelle[gezeigt.trimmed()];
    if (!liste.contains(deutsch))
        liste << deutsch;
}

QStringList Herkunft::deutsch(const QString& gezeigt) const
{
    const QString text = gezeigt.trimmed();
    // The newest table goes first, so a word translated differently in an earlier dialog does not
    // interfere with the present one.
    for (const auto* tabelle : {&m_zuletzt, &m_deutsch})
        if (const auto it = tabelle->constFind(text); it != tabelle->constEnd())
            return *it;
    // A translation with something after it ("Change number (47)"): the
    // German of the longest translated beginning, and the rest as shown.
    constexpr int kKuerzesterAnfang = 5;
    for (const auto* tabelle : {&m_zuletzt, &m_deutsch}) {
        QString anfang;
        // The hash has no fixed order, yet the result is settled: two beginnings of the same text
        // with equal length are the same key. For "Change number (47)" the key "Change number" has
        // 13 characters, and " (47)" is appended to its German texts.
        for (auto it = tabelle->constBegin(); it != tabelle->constEnd(); ++it)
            if (it.key().size() >= kKuerzesterAnfang && it.key().size() > anfang.size() &&
                text.startsWith(it.key()))
                anfang = it.key();
        if (anfang.isEmpty())
            continue;
        QStringList liste;
        for (const QString& d : tabelle->value(anfang))
            liste << d + text.mid(anfang.size());
        return liste;
    }
    // A text without any known origin stands for itself, so two such texts with the same letter
    // count as sharing it in German too and are not reported by kuerzelgleich.
    return {gezeigt};
}

QStringList kuerzelgleich(const QStringList& texte, const Herkunft& herkunft)
{
    // The German texts of a shown text for a message: "&Abbruch" / "Ab&bruch".
    auto auflisten = [](const QStringList& deutsch) {
        QStringList liste;
        for (const QString& d : deutsch)
            liste << d.trimmed();
        // Done after trimming, since texts that differ only in outer blanks become equal there.
        liste.removeDuplicates();
        return liste.join(QStringLiteral("\" / \""));
    };
    QStringList out;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar a = kuerzel(texte[i]);
        if (a.isNull())
            continue;
        // Compares pairs, so three texts on one letter can give three lines.
        for (qsizetype j = i + 1; j < texte.size(); ++j) {
            if (kuerzel(texte[j]) != a)
                continue;
            // One German pair sharing a letter is enough to let the shown pair pass, even when
            // other German texts for them differ.
            bool deutschgleich = false;
            for (const QString& da : herkunft.deutsch(texte[i]))
                for (const QString& db : herkunft.deutsch(texte[j]))
                    deutschgleich = deutschgleich || (!kuerzel(da).isNull() && kuerzel(da) == kuerzel(db));
            if (!deutschgleich)
                out << QStringLiteral("\"%1\" and \"%2\" both take Alt+%3 (German: \"%4\", \"%5\")")
                           .arg(texte[i].trimmed(), texte[j].trimmed(), QString(a).toUpper(),
                                auflisten(herkunft.deutsch(texte[i])), auflisten(herkunft.deutsch(texte[j])));
        }
    }
    return out;
}

QStringList kuerzeltexte(const platform::TemplateDialog& d)
{
    using T = platform::DialogControlType;
    QStringList out;
    for (int c : d.ids()) {
        const T t = d.type(c);
        // Edit fields, lists and plain texts are left out. Captions without a "&" are still
        // returned; kuerzelgleich skips them.
        const bool nimmt = t == T::PushButton || t == T::DefaultButton || t == T::CheckBox ||
                           t == T::RadioButton || t == T::GroupBox;
        if (nimmt && d.isVisible(c) && !d.showsPicture(c))
            out << d.text(c);
    }
    return out;
}

} // namespace rundgang
