// The user driving the inclinometer commands in the diagram tests: the
// planned steps of one command, the dialog helpers, the fixture that starts
// the program with an empty document, and field comparisons of diagrams.
#pragma once

#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "diagrams/penetro.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace inclinotest
{

using platform::DialogControlType;
using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

// Gives UTF-8, so umlauts in titles and captions survive into the failure messages, which are
// written to standard streams.
inline std::string s(const QString& t) { return t.toStdString(); }

// ---------------------------------------------------------------------------
// The user at the keyboard: the planned steps of one command in order.
// Message boxes in between are noted and answered with their first button
// unless a planned answer is next; colour dialogs take the planned colour.

class Nutzer
{
  public:
    // Keeps only a reference to the protocol, so the protocol must outlive this object. Planning
    // calls append to the queue and return the object for chaining; nothing is answered until
    // `los` runs.
    explicit Nutzer(Protokoll& p) : p_(p) {}

    /// Presses the button (or its prefix, blanks aside) in the next dialog
    /// after `vorher` has looked at it or typed into it.
    Nutzer& knopf(const QString& text, std::function<void(TemplateDialog&)> vorher = {})
    {
        schritte_.push_back({Art::Dialog, text, 1, std::move(vorher), 0});
        return *this;
    }
    /// Chooses `pfad` in the next file dialog (empty: cancels).
    Nutzer& datei(const QString& pfad)
    {
        schritte_.push_back({Art::Datei, pfad, 1, {}, 0});
        return *this;
    }
    /// Presses button `nr` of the next message box.
    Nutzer& meldung(int nr)
    {
        schritte_.push_back({Art::Meldung, QString(), nr, {}, 0});
        return *this;
    }
    /// Picks the colour 0xRRGGBB in the next colour dialog (titel noted);
    /// a negative colour cancels it.
    Nutzer& farbe(qint64 rgb)
    {
        schritte_.push_back({Art::Farbe, QString(), 1, {}, rgb});
        return *this;
    }

    // Queues one responder per planned step plus twelve more, because message boxes without a plan
    // are answered too but use up no step. Four planned steps give 16 responders, so up to twelve
    // such boxes fit in between.
    void los(const std::function<void()>& befehl)
    {
        const size_t n = schritte_.size() + 12;
        for (size_t i = 0; i < n; ++i)
            platform::queueResponder([this](ModalRequest& r) { return antwort(r); });
        befehl();
        // The responders capture `this`, so leftovers must go before this object does; otherwise
        // they would also answer dialogs of a later command.
        platform::clearResponders();
        EXPECT_TRUE(schritte_.empty())
            << schritte_.size() << " planned steps not reached, next: "
            << s(schritte_.empty() ? QString() : schritte_.front().text) << "; shown: " << verlauf(p_);
        schritte_.clear();
    }

  private:
    enum class Art { Dialog, Datei, Meldung, Farbe };
    // Which fields count depends on `art`: a Dialog uses `text` as button caption and `vorher`, a
    // Datei uses `text` as path, a Meldung uses `nr` counted from 1, and a Farbe uses `rgb`. The
    // rest hold fillers.
    struct Schritt {
        Art art;
        QString text;
        int nr;
        std::function<void(TemplateDialog&)> vorher;
        qint64 rgb;
    };

    // Returns the first push or default button, in the order of `ids()`, whose caption starts with
    // `text`. A short prefix can therefore hit an earlier button than intended. 0 means no match.
    static int knopfid(TemplateDialog& d, const QString& text)
    {
        // Before `::` the compiler looks only for namespaces and types, so this finds the
        // namespace `antwort` although the class has a method of the same name.
        const QString gesucht = antwort::ohneblanks(text);
        for (int id : d.ids()) {
            const auto t = d.type(id);
            if ((t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) &&
                antwort::ohneblanks(d.text(id)).startsWith(gesucht))
                return id;
        }
        return 0;
    }

    // Answers one modal request: it notes what was shown, then takes the front step if its kind
    // fits. The protocol entry is added before any failure is reported, so the output of `verlauf`
    // includes the offending dialog. Template dialogs are operated by clicking or pressing Escape
    // on the dialog object, the other kinds through the return value and the fields of the
    // request.
    int antwort(ModalRequest& r)
    {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind == ModalKind::MessageBox) {
            // Bars and line breaks both separate lines, and a run of them counts as one separator:
            // "a|b\r\n\r\nc" becomes a, b, c.
            g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            p_.push_back(g);
            // Only a Meldung step at the very front is used. If the front step is of another kind,
            // the box gets button 1 and that step stays for the dialog it was planned for.
            if (!schritte_.empty() && schritte_.front().art == Art::Meldung) {
                const int nr = schritte_.front().nr;
                schritte_.pop_front();
                return nr;
            }
            return 1;
        }
        if (r.kind == ModalKind::ColorDialog) {
            auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
            g.titel = c ? c->caption : r.title;
            p_.push_back(g);
            if (schritte_.empty() || schritte_.front().art != Art::Farbe) {
                ADD_FAILURE() << "a colour dialog came unplanned: " << s(g.titel);
                return 0;
            }
            const qint64 rgb = schritte_.front().rgb;
            schritte_.pop_front();
            // The step is already removed here, so a planned cancel counts as reached when `los`
            // checks for leftovers.
            if (rgb < 0 || !c)
                return 0;
            c->rgb = quint32(rgb);
            return 1;
        }
        if (r.kind == ModalKind::FileDialog) {
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            p_.push_back(g);
            if (schritte_.empty() || schritte_.front().art != Art::Datei) {
                ADD_FAILURE() << "a file dialog came unplanned: " << s(r.title) << "; shown: " << verlauf(p_);
                return 0;
            }
            // Copied, not referenced, because `pop_front` destroys the queue element.
            const Schritt st = schritte_.front();
            schritte_.pop_front();
            if (st.text.isEmpty())
                return 0;
            f->selectedFiles = QStringList{st.text};
            return 1;
        }
        if (r.kind != ModalKind::TemplateDialog || !r.object) {
            p_.push_back(g);
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << s(r.title);
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        g.titel = d.title().isEmpty() ? r.title : d.title();
        std::vector<int> knoepfe;
        QStringList zeilen;
        // Sorts the controls in one pass: `g.texte` gets every text, `zeilen` only the non-blank
        // texts that are not buttons, and `knoepfe` the button ids in the same order as the
        // captions in `g.knoepfe`.
        for (int id : d.ids()) {
            g.texte << d.text(id);
            const auto t = d.type(id);
            if (t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) {
                g.knoepfe << lesbar(d.text(id));
                knoepfe.push_back(id);
            } else if (!d.text(id).trimmed().isEmpty())
                zeilen << d.text(id).trimmed();
        }
        static const QStringList kMeldungstitel = {QStringLiteral("Fehler"),  QStringLiteral("Bestätigen"),
                                                   QStringLiteral("Hinweis"), QStringLiteral("Achtung"),
                                                   QStringLiteral("Warnung"), QStringLiteral("Auswählen")};
        // A template dialog with one of these titles is treated as a message box: it is noted as
        // one, so `meldungen` and `gezeigt` find it, and it needs no planned step.
        if (kMeldungstitel.contains(g.titel.trimmed())) {
            g.art = ModalKind::MessageBox;
            g.texte = zeilen;
            p_.push_back(g);
            int nr = 1;
            if (!schritte_.empty() && schritte_.front().art == Art::Meldung) {
                nr = schritte_.front().nr;
                schritte_.pop_front();
            }
            // `nr` counts from 1 and `knoepfe` from 0, so 2 clicks `knoepfe[1]`. A number outside
            // the buttons present, such as 0, presses Escape instead.
            if (nr >= 1 && size_t(nr) <= knoepfe.size())
                d.click(knoepfe[size_t(nr - 1)]);
            else
                d.pressEscape();
            return nr;
        }
        p_.push_back(g);
        if (schritte_.empty() || schritte_.front().art != Art::Dialog) {
            ADD_FAILURE() << "the dialog " << s(g.titel) << " came unplanned; shown: " << verlauf(p_);
            // Once the sequence is broken, the remaining steps would land in the wrong dialogs.
            // Dropping them makes every further template dialog without a message title close with
            // Escape, and `los` does not report the dropped steps a second time.
            schritte_.clear();
            d.pressEscape();
            return 0;
        }
        const Schritt st = schritte_.front();
        // Removed before `vorher` runs: if `vorher` clicks something that opens another modal,
        // this method is entered again and must find the following step at the front. The copy in
        // `st` stays valid meanwhile.
        schritte_.pop_front();
        if (st.vorher)
            st.vorher(d);
        // An empty caption plans leaving the dialog with Escape, after `vorher` has had its turn.
        if (st.text.isEmpty()) {
            d.pressEscape();
            return 0;
        }
        if (st.text == QStringLiteral("@")) // `vorher` pressed a button itself
            return 0;
        const int id = knopfid(d, st.text);
        if (!id) {
            ADD_FAILURE() << "no button " << s(st.text) << " in " << g.alles();
            schritte_.clear();
            d.pressEscape();
            return 0;
        }
        EXPECT_TRUE(d.click(id)) << s(st.text);
        return 0;
    }

    Protokoll& p_;
    std::deque<Schritt> schritte_;
};

/// The message boxes of a protocol as "title: line / line".
inline QStringList meldungen(const Protokoll& p)
{
    QStringList m;
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::MessageBox)
            m << g.titel.trimmed() + QStringLiteral(": ") + g.texte.join(QStringLiteral(" / "));
    return m;
}

/// How many message boxes contain `teil`.
inline int gezeigt(const Protokoll& p, const QString& teil)
{
    int n = 0;
    for (const QString& m : meldungen(p))
        if (m.contains(teil))
            ++n;
    return n;
}

/// The first control after the one whose text (blanks aside) starts with
/// `label` that is of kind `art`; 0 and a failure when none.
inline int nach(TemplateDialog& d, const QString& label, DialogControlType art = DialogControlType::Edit,
                int n = 1)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i) {
        // Controls of the wanted kind are not taken as labels, so an edit whose content happens to
        // start with the label text is not counted.
        if (!d.text(ids[i]).trimmed().startsWith(label.trimmed()) || d.type(ids[i]) == art)
            continue;
        // With `n` = 2 the first match lowers it to 1 and is skipped; the second lowers it to 0
        // and is used.
        if (--n > 0)
            continue;
        for (size_t k = i + 1; k < ids.size(); ++k)
            if (d.type(ids[k]) == art)
                return ids[k];
    }
    ADD_FAILURE() << "no control after \"" << s(label) << "\" in " << s(d.title());
    return 0;
}

/// The check box captioned `text` (blanks and "&" aside).
inline int kasten(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::CheckBox && lesbar(d.text(id)) == lesbar(text))
            return id;
    ADD_FAILURE() << "no check box \"" << s(text) << "\" in " << s(d.title());
    return 0;
}

/// Ticks or clears a check box as a click does (only when it must change).
inline void ankreuzen(TemplateDialog& d, const QString& text, bool an)
{
    const int id = kasten(d, text);
    if (id && d.isChecked(id) != an)
        d.click(id);
}

/// The first edit of a dialog.
inline int erstesedit(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no edit in " << s(d.title());
    return 0;
}

/// Types `wert` into the edit after `label`.
inline void tippen(TemplateDialog& d, const QString& label, const QString& wert, int n = 1)
{
    const int id = nach(d, label, DialogControlType::Edit, n);
    if (id)
        d.setText(id, wert);
}

// ---------------------------------------------------------------------------
// The program started with an empty document, a folder for the files of
// one test and the editor commands driven through Nutzer.

class InclinoFall : public ::testing::Test
{
  protected:
    // The configuration folder is set before the program starts, so each test starts with a new
    // one. The commands need `hclientfenster`, which is used only after the start. If no document
    // exists after command 101, the assertion ends the set-up and googletest skips the test body.
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        datengesichert = true;
    }
    // `los` clears its own responders, so any still pending were queued by the test directly. They
    // are reported and then removed, so that they cannot answer a dialog of the next test.
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    // Replaces an existing file. A failed open is recorded without ending the test, and the path
    // is returned in either case.
    QString schreiben(const QString& name, const QByteArray& inhalt) const
    {
        QFile f(pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(name);
        f.write(inhalt);
        f.close();
        return pfad(name);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray lesen(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Latin-1 turns each byte into exactly one character, so no byte is lost in decoding. The
    // final line break adds no entry: "a\r\nb\r\n" gives a, b, and an empty file gives an empty
    // list. Only one empty entry is removed, so further blank lines at the end stay visible.
    static QStringList zeilenvon(const QString& datei)
    {
        QString t = QString::fromLatin1(lesen(datei));
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList z = t.split(u'\n');
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }

    /// Runs command `befehl` with the steps `plan` sets up.
    void befehl(int id, const std::function<void(Nutzer&)>& plan)
    {
        Nutzer n(p);
        plan(n);
        n.los([id] { hclientfenster->sendCommand(id); });
    }

    /// Command 312: `wahl` in the chooser, then `tun` in the diagram menu,
    /// then "fertig" and back to the menu bar.
    void inclino312(const QString& wahl, const std::function<void(Nutzer&)>& tun)
    {
        befehl(312, [&](Nutzer& n) {
            n.knopf(wahl);
            tun(n);
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    /// `anzahl` new inclinometer diagrams through the editor.
    void neueinclinos(int anzahl)
    {
        befehl(312, [&](Nutzer& n) {
            for (int i = 0; i < anzahl; ++i) {
                n.knopf(QStringLiteral("&neues"));
                n.knopf(QStringLiteral("fertig"));
            }
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }

    /// `anzahl` new penetrologger diagrams through the editor (command 313).
    void neuepenetrologger(int anzahl)
    {
        befehl(313, [&](Nutzer& n) {
            for (int i = 0; i < anzahl; ++i) {
                n.knopf(QStringLiteral("&neuer"));
                n.knopf(QStringLiteral("fertig"));
            }
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }

    // An empty `datei` cancels the file dialog. Message boxes that appear while saving are
    // answered with their first button.
    void speichernunter(const QString& datei)
    {
        befehl(105, [&](Nutzer& n) { n.datei(datei); });
    }
    void laden(const QString& datei)
    {
        befehl(102, [&](Nutzer& n) { n.datei(datei); });
    }

    // Collects across all commands of one test, so `gezeigt` counts from the start of the test
    // unless the test clears it. Googletest builds a new fixture for each test, which starts with
    // an empty protocol.
    Protokoll p;
    QString ordner;
};

/// Penetrologger steps 1..n: minimum i/4, maximum i/2, mean 3i/8 (all exact in binary).
inline void penetrostufen(twerte_penetro& r, int n)
{
    r.anzwerte = n;
    for (int i = 1; i <= n; ++i) {
        r.mwaa[size_t(i)] = i / 4.0;
        r.mwbb[size_t(i)] = i / 2.0;
        r.mwmit[size_t(i)] = 3.0 * i / 8.0;
    }
}

/// Every field the document block carries, compared.
inline void inclinogleich(const twerte_inclino& a, const twerte_inclino& b, const std::string& wo)
{
    EXPECT_EQ(a.minmesswert, b.minmesswert) << wo;
    EXPECT_EQ(a.maxmesswert, b.maxmesswert) << wo;
    EXPECT_EQ(a.dmesswert, b.dmesswert) << wo;
    EXPECT_EQ(a.g.links, b.g.links) << wo;
    EXPECT_EQ(a.g.oben, b.g.oben) << wo;
    EXPECT_EQ(a.g.doben, b.g.doben) << wo;
    EXPECT_EQ(a.g.breite, b.g.breite) << wo;
    EXPECT_EQ(a.g.hoehe, b.g.hoehe) << wo;
    EXPECT_EQ(a.dhoehe, b.dhoehe) << wo;
    EXPECT_EQ(a.rmag_messwerte, b.rmag_messwerte) << wo;
    EXPECT_EQ(a.rmag_buchstaben, b.rmag_buchstaben) << wo;
    EXPECT_EQ(a.textunter, b.textunter) << wo;
    EXPECT_EQ(a.mitmesswerten, b.mitmesswerten) << wo;
    EXPECT_EQ(a.mitbuchstaben, b.mitbuchstaben) << wo;
    EXPECT_EQ(a.booldianame, b.booldianame) << wo;
    EXPECT_EQ(a.boolrechts, b.boolrechts) << wo;
    EXPECT_EQ(a.booltiefe, b.booltiefe) << wo;
    EXPECT_EQ(a.diagrammname1, b.diagrammname1) << wo;
    EXPECT_EQ(a.diagrammnamezusatz, b.diagrammnamezusatz) << wo;
    EXPECT_EQ(a.messname, b.messname) << wo;
    EXPECT_EQ(a.deltatiefe, b.deltatiefe) << wo;
    EXPECT_EQ(a.alpha, b.alpha) << wo;
    for (int k = 1; k <= kMaxMessungen; ++k) {
        const std::string w = wo + " measurement " + std::to_string(k);
        EXPECT_EQ(a.stifta[k].penwidth, b.stifta[k].penwidth) << w;
        EXPECT_EQ(a.stifta[k].r, b.stifta[k].r) << w;
        EXPECT_EQ(a.stifta[k].g, b.stifta[k].g) << w;
        EXPECT_EQ(a.stifta[k].b, b.stifta[k].b) << w;
        EXPECT_EQ(a.stiftb[k].penwidth, b.stiftb[k].penwidth) << w;
        EXPECT_EQ(a.stiftb[k].r, b.stiftb[k].r) << w;
        EXPECT_EQ(a.stiftb[k].g, b.stiftb[k].g) << w;
        EXPECT_EQ(a.stiftb[k].b, b.stiftb[k].b) << w;
        EXPECT_EQ(a.messwertbezeichnung[k], b.messwertbezeichnung[k]) << w;
        EXPECT_EQ(a.bucha[k], b.bucha[k]) << w;
        EXPECT_EQ(a.buchb[k], b.buchb[k]) << w;
        EXPECT_EQ(a.darsta[k], b.darsta[k]) << w;
        EXPECT_EQ(a.darstb[k], b.darstb[k]) << w;
        // Fatal, unlike the others: the value loop runs to the count of `a` and would read entries
        // `b` does not have if the counts differed. It leaves only this function; the calling test
        // goes on.
        ASSERT_EQ(a.anzwerteab[k], b.anzwerteab[k]) << w;
        for (int i = 1; i <= a.anzwerteab[k]; ++i) {
            EXPECT_EQ(a.mwaa[k][size_t(i)], b.mwaa[k][size_t(i)]) << w << " value " << i;
            EXPECT_EQ(a.mwbb[k][size_t(i)], b.mwbb[k][size_t(i)]) << w << " value " << i;
        }
    }
}

// Compares the pens alone, for cases where other fields may differ. The tuples hold pointers, so
// both channels share one loop body without copying pens.
inline void stiftegleich(const twerte_inclino& a, const twerte_inclino& b, const std::string& wo)
{
    for (int k = 1; k <= kMaxMessungen; ++k) {
        for (const auto& [x, y, kanal] :
             {std::tuple{&a.stifta[k], &b.stifta[k], "A"}, std::tuple{&a.stiftb[k], &b.stiftb[k], "B"}}) {
            EXPECT_EQ(x->penwidth, y->penwidth) << wo << " pen " << kanal << k;
            EXPECT_EQ(x->r, y->r) << wo << " pen " << kanal << k;
            EXPECT_EQ(x->g, y->g) << wo << " pen " << kanal << k;
            EXPECT_EQ(x->b, y->b) << wo << " pen " << kanal << k;
        }
    }
}

// The pens dialog: widths held within 0..5 mm, colours from the colour

inline int stiftzeile(TemplateDialog& d, int k, int ab, DialogControlType art)
{
    const std::vector<int> ids = d.ids();
    const QString marke = QStringLiteral("%1)").arg(k);
    int n = ab;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || d.text(ids[i]).trimmed() != marke || --n > 0)
            continue;
        for (size_t j = i + 1; j < ids.size(); ++j)
            if (d.type(ids[j]) == art ||
                (art == DialogControlType::PushButton && d.type(ids[j]) == DialogControlType::DefaultButton))
                return ids[j];
    }
    ADD_FAILURE() << "no row " << k << " pen " << ab << " in " << s(d.title());
    return 0;
}

} // namespace inclinotest
