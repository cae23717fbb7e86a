#pragma once
// Driving the import commands as the user does: the boxes and dialogs the
// program shows, answered step by step from a script, and the settings
// dialog of the BPT and smartwork imports filled in.
#include "exchange/hmpimport.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace importablauf
{

inline std::string s(const QString& t) { return t.toStdString(); }

// What the program shows, and the answers ----------------------------------------------

/// One box or dialog the program showed.
struct Anzeige {
    platform::ModalKind art = platform::ModalKind::MessageBox;
    QString titel;
    QString text;
    QStringList texte; ///< a dialog's control texts
    bool enthaelt(const QString& t) const
    {
        if (titel.contains(t) || text.contains(t))
            return true;
        for (const QString& x : texte)
            if (x.contains(t))
                return true;
        return false;
    }
};

/// The user's part in one command: the dialogs, file dialogs and boxes the
/// command is expected to show, in order, with the answer to each. A box
/// that no step expects (the layer interpreter's remarks, say) is noted
/// and closed with its first button; a dialog or file dialog that no step
/// expects fails the test and is cancelled.
class Ablauf
{
  public:
    /// A dialog whose title starts with `titel`: `handeln` fills it in and ends it.
    Ablauf& dialog(const QString& titel, std::function<void(platform::TemplateDialog&)> handeln)
    {
        schritte.push_back({Art::Dialog, titel, std::move(handeln), {}, 0});
        return *this;
    }
    /// The file dialog: these files are chosen (none: it is cancelled).
    Ablauf& datei(const QStringList& dateien)
    {
        schritte.push_back({Art::Datei, {}, {}, dateien, 0});
        return *this;
    }
    /// A box whose text holds `muster`, answered with button `knopf`.
    Ablauf& box(const QString& muster, int knopf = 1)
    {
        schritte.push_back({Art::Box, muster, {}, {}, knopf});
        return *this;
    }

    /// Runs the command and checks that every step was met.
    void ausfuehren(const std::function<void()>& befehl)
    {
        platform::clearResponders();
        for (int i = 0; i < 400; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return antwort(r); });
        befehl();
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " steps were not reached; shown: " << verlauf();
    }
    void befehl(int id)
    {
        ausfuehren([id] { befehlausfuehren(id); });
    }

    /// True when something shown holds `t`.
    bool zeigte(const QString& t) const
    {
        for (const Anzeige& a : gezeigt)
            if (a.enthaelt(t))
                return true;
        return false;
    }
    /// The text of the first box that holds `t` (empty when none).
    QString boxmit(const QString& t) const
    {
        for (const Anzeige& a : gezeigt)
            if (a.text.contains(t) || a.titel.contains(t))
                return a.text;
        return {};
    }
    /// Every box and dialog shown, for messages.
    std::string verlauf() const
    {
        std::string v;
        for (const Anzeige& a : gezeigt)
            v += "{" + s(a.titel) + ": " + s(a.text) + " " + s(a.texte.join(QLatin1Char('/'))) + "} ";
        return v;
    }

    std::vector<Anzeige> gezeigt; ///< everything shown, in order
    QStringList nebenboxen;       ///< boxes no step expected

  private:
    enum class Art { Dialog, Datei, Box };
    struct Schritt {
        Art art;
        QString muster;
        std::function<void(platform::TemplateDialog&)> handeln;
        QStringList dateien;
        int knopf;
    };

    /// A builder dialog that only shows texts and buttons: a message.
    static bool istmeldung(platform::TemplateDialog& d)
    {
        for (int id : d.ids()) {
            const auto t = d.type(id);
            if (t != platform::DialogControlType::Text && t != platform::DialogControlType::PushButton &&
                t != platform::DialogControlType::DefaultButton && t != platform::DialogControlType::GroupBox &&
                t != platform::DialogControlType::Anchor)
                return false;
        }
        return true;
    }
    /// Presses button n (1-based, in order) of a message dialog.
    static int knopfdruecken(platform::TemplateDialog& d, int n)
    {
        for (int id : d.ids()) {
            const auto t = d.type(id);
            if ((t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton) &&
                --n == 0) {
                d.click(id);
                return 0;
            }
        }
        ADD_FAILURE() << "no such button in " << s(d.title());
        d.pressEscape();
        return 0;
    }

    int antwort(platform::ModalRequest& r)
    {
        Anzeige a;
        a.art = r.kind;
        a.titel = r.title;
        a.text = r.text;
        platform::TemplateDialog* d = nullptr;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            d = static_cast<platform::TemplateDialog*>(r.object);
            if (!d->title().isEmpty())
                a.titel = d->title();
            QStringList zeilen;
            for (int id : d->ids()) {
                a.texte << d->text(id);
                if (d->type(id) == platform::DialogControlType::Text)
                    zeilen << d->text(id);
            }
            a.text = zeilen.join(QLatin1Char('|'));
        }
        gezeigt.push_back(a);
        const bool meldung = r.kind == platform::ModalKind::MessageBox || (d && istmeldung(*d));
        if (!schritte.empty()) {
            Schritt& st = schritte.front();
            if (st.art == Art::Box && meldung && a.enthaelt(st.muster)) {
                const int k = st.knopf;
                schritte.pop_front();
                return d ? knopfdruecken(*d, k) : k;
            }
            if (st.art == Art::Dialog && d && a.titel.startsWith(st.muster)) {
                auto f = std::move(st.handeln);
                schritte.pop_front();
                f(*d);
                return 0;
            }
            if (st.art == Art::Datei && r.kind == platform::ModalKind::FileDialog) {
                const QStringList dateien = st.dateien;
                schritte.pop_front();
                if (dateien.isEmpty())
                    return 0;
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = dateien;
                return 1;
            }
        }
        if (meldung) {
            nebenboxen << a.titel + QStringLiteral(": ") + a.text;
            return d ? knopfdruecken(*d, 1) : 1;
        }
        ADD_FAILURE() << "not expected here: " << s(a.titel) << " " << s(a.text) << " "
                      << s(a.texte.join(QLatin1Char('/'))) << "; next step "
                      << (schritte.empty() ? std::string("none") : s(schritte.front().muster));
        if (d)
            d->pressEscape();
        return 0;
    }

    std::deque<Schritt> schritte;
};

/// The id of the control whose caption reads `text` (0 and a failure when none).
inline int steuerung(platform::TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << s(text) << " in " << s(d.title());
    return id;
}

/// Presses the button captioned `text`.
inline void druecken(platform::TemplateDialog& d, const QString& text)
{
    if (const int id = steuerung(d, text))
        d.click(id);
}

/// The first edit after the label `label`.
inline int editnach(platform::TemplateDialog& d, const QString& label)
{
    bool gefunden = false;
    for (int id : d.ids()) {
        if (gefunden && d.type(id) == platform::DialogControlType::Edit)
            return id;
        if (d.type(id) == platform::DialogControlType::Text && lesbar(d.text(id)) == lesbar(label))
            gefunden = true;
    }
    ADD_FAILURE() << "no edit after " << s(label) << " in " << s(d.title());
    return 0;
}

/// The import settings as the user leaves them in the dialog; empty texts
/// and -1 leave a control as it is.
struct Einstellungen {
    QString einheit;      ///< "Bezeichnung Höhe:"
    QString abstand;      ///< distance to the next object
    QString links;        ///< distance of the first one from the left border
    int unten = -1;       ///< align at the lower border (1 ticked, 0 not)
    int rechts = -1;      ///< fit the right border
    int klammer = -1;     ///< BPT: drop text in "[]"
    int mehrere = -1;     ///< several files
    QStringList gelesen;  ///< filled: the edits' texts as the dialog opened (unit, distance, left)
};

/// Fills in the settings dialog of the BPT import (`smartwork` false) or of
/// the smartwork import and presses OK.
inline std::function<void(platform::TemplateDialog&)> einstellen(bool smartwork, Einstellungen* e)
{
    return [smartwork, e](platform::TemplateDialog& d) {
        const QString abstand = smartwork ? QStringLiteral("Abstand zur nächsten Bohrung / Sondierung [m]:")
                                          : QStringLiteral("Abstand zur nächsten Bohrung [m]:");
        const QString links = smartwork ? QStringLiteral("Abstand 1. Bohrung / Sondierung vom linken Rand [m]:")
                                        : QStringLiteral("Abstand 1. Bohrung vom linken Rand [m]:");
        const QString unten = smartwork ? QStringLiteral("Bohrungen / Sondierungen am unteren Rand ausrichten")
                                        : QStringLiteral("Bohrungen am unteren Rand ausrichten");
        const int idEinheit = editnach(d, QStringLiteral("Bezeichnung Höhe:"));
        const int idAbstand = editnach(d, abstand);
        const int idLinks = editnach(d, links);
        if (e) {
            e->gelesen = QStringList{d.text(idEinheit).trimmed(), d.text(idAbstand).trimmed(),
                                     d.text(idLinks).trimmed()};
            if (!e->einheit.isEmpty())
                d.setText(idEinheit, e->einheit);
            if (!e->abstand.isEmpty())
                d.setText(idAbstand, e->abstand);
            if (!e->links.isEmpty())
                d.setText(idLinks, e->links);
            const auto haken = [&d](const QString& text, int wert) {
                if (wert >= 0)
                    if (const int id = steuerung(d, text))
                        d.setChecked(id, wert == 1);
            };
            haken(unten, e->unten);
            haken(QStringLiteral("Rechten Rand anpassen"), e->rechts);
            if (!smartwork)
                haken(QStringLiteral("Text in \"[]\" entfernen"), e->klammer);
            haken(QStringLiteral("Mehrere Dateien einlesen"), e->mehrere);
        }
        druecken(d, QStringLiteral("&OK"));
    };
}

/// What "ASCII-Daten lesen" showed for an EDAS file.
struct EdasAnzeige {
    QStringList liste;    ///< the entries of the selection list
    QStringList ergebnis; ///< the texts of the results dialog
};

/// "ASCII-Daten lesen" on `q` with an EDAS file: the entry `wahl` (0-based)
/// is chosen, the results are taken with both boxes as they open.
inline EdasAnzeige edaslesen(lrs& q, const QString& datei, int wahl = 0)
{
    EdasAnzeige e;
    const auto ok = [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); };
    Ablauf a;
    a.dialog(QStringLiteral("ASCII-Daten lesen"), ok)
        .datei({datei})
        .dialog(QStringLiteral("ASCII-Daten lesen"),
                [&e, wahl](platform::TemplateDialog& d) {
                    const int liste = antwort::liste(d);
                    for (int i = 0; liste && i < d.itemCount(liste); ++i)
                        e.liste << d.itemText(liste, i);
                    if (liste)
                        d.selectItem(liste, wahl);
                    druecken(d, QStringLiteral("&OK"));
                })
        .dialog(QStringLiteral("ASCII-Daten lesen"), [&e](platform::TemplateDialog& d) {
            for (int id : d.ids())
                e.ergebnis << d.text(id).trimmed();
            druecken(d, QStringLiteral("&OK"));
        });
    a.ausfuehren([&q] { hmpdateilesen(q, 1); });
    return e;
}

/// A probing as the editor hands it over, with values of its own.
inline lrs altesondierung()
{
    lrs q;
    setzelrsgrundwerte(q);
    q.bezz = QStringLiteral("Alt");
    q.szt = 9.0f;
    for (int i = 1; i <= 40; ++i)
        q.sztab[i] = 40 + i;
    return q;
}

} // namespace importablauf

