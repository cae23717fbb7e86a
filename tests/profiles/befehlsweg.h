#pragma once
// The steps a test queues for what one command shows, and the one router
// that answers them in their order: message boxes (and builder dialogs whose
// title names a box) are noted and answered with the next queued answer,
// else with their first button; builder dialogs and forms get the queued
// steps; file dialogs the queued names, where an empty name cancels; colour
// dialogs the queued colours, where an empty one cancels. Every step queued
// must be used by the command.
#include "app/befehl.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/buildersteuerung.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class Befehlsweg
{
  public:
    using Schritt = std::function<void(platform::TemplateDialog&)>;

    /// One box as the user saw it.
    struct Kasten {
        QString titel;
        QString text; ///< without the closing "|"
    };
    /// One colour dialog as it was opened.
    struct Farbaufruf {
        QString titel; ///< its caption and title
        quint32 start; ///< the colour it showed first
    };

    /// Builder dialogs with these titles are boxes.
    QStringList kastentitel{QStringLiteral("Information"), QStringLiteral("Fehler"),
                            QStringLiteral("Bestätigen"),  QStringLiteral("Hinweis"),
                            QStringLiteral("Warnung"),     QStringLiteral("Achtung"),
                            QStringLiteral("Info")};
    /// Where set, tells a box from a builder dialog by its title instead.
    std::function<bool(const QString&)> istkasten;

    /// The command id of the main builder's control whose text is `text`
    /// (blanks at the ends left aside); 0, and a failure, when there is none.
    static int steuerung(const QString& text)
    {
        const int n = buildersteuerungohneblanks(text);
        EXPECT_NE(n, 0) << "no control " << text.toStdString();
        return n ? 100 + n : 0;
    }

    void dialog(Schritt f) { dialoge.push_back(std::move(f)); }
    /// Clicks the control of the builder dialog whose text is `text`, after `vorher`.
    void knopf(const QString& text, Schritt vorher = {})
    {
        dialog([text, vorher](platform::TemplateDialog& d) {
            if (vorher)
                vorher(d);
            const int id = steuerung(text);
            ASSERT_NE(id, 0) << "no control " << text.toStdString() << " in " << d.title().toStdString();
            d.click(id);
        });
    }
    /// Clicks item n of the selection dialog, after `vorher`.
    void eintrag(int n, Schritt vorher = {})
    {
        dialog([n, vorher](platform::TemplateDialog& d) {
            if (vorher)
                vorher(d);
            EXPECT_TRUE(d.click(100 + n)) << n;
        });
    }
    void escape()
    {
        dialog([](platform::TemplateDialog& d) { d.pressEscape(); });
    }
    void datei(const QString& name) { dateien.push_back(name); }
    void antwort(int a) { boxantworten.push_back(a); }

    /// Runs `lauf` with the queued steps; all of them must be used.
    void ablauf(const std::function<void()>& lauf)
    {
        for (int i = 0; i < 800; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        lauf();
        platform::clearResponders();
        EXPECT_TRUE(dialoge.empty()) << dialoge.size() << " dialog steps were not reached";
        EXPECT_TRUE(dateien.empty()) << "a file dialog did not come";
        EXPECT_TRUE(farben.empty()) << "a colour dialog did not come";
        EXPECT_TRUE(boxantworten.empty()) << "a message box did not come";
        dialoge.clear();
        dateien.clear();
        farben.clear();
        boxantworten.clear();
    }
    void ausfuehren(int befehl)
    {
        ablauf([befehl] { befehlausfuehren(befehl); });
    }

    int route(platform::ModalRequest& r)
    {
        const bool kasten = istkasten ? istkasten(r.title) : kastentitel.contains(r.title);
        if (r.kind == platform::ModalKind::MessageBox || (r.kind == platform::ModalKind::TemplateDialog && kasten)) {
            QString t = r.text;
            while (t.endsWith(QLatin1Char('|')))
                t.chop(1);
            meldungen << (r.title + QStringLiteral(": ") + r.text);
            texte << t;
            kaesten.push_back({r.title, t});
            if (!boxantworten.empty()) {
                const int a = boxantworten.front();
                boxantworten.pop_front();
                return a;
            }
            return 1;
        }
        if (r.kind == platform::ModalKind::FileDialog) {
            if (dateien.empty()) {
                ADD_FAILURE() << "an unexpected file dialog " << r.title.toStdString();
                return 0;
            }
            const QString name = dateien.front();
            dateien.pop_front();
            if (name.isEmpty())
                return 0;
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{name};
            return 1;
        }
        if (r.kind == platform::ModalKind::ColorDialog) {
            auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
            if (!f || farben.empty()) {
                ADD_FAILURE() << "an unexpected colour dialog " << r.title.toStdString();
                return 0;
            }
            farbaufrufe.push_back({f->caption + r.title, f->rgb});
            farbtitel << f->caption + r.title;
            const std::optional<quint32> wahl = farben.front();
            farben.pop_front();
            if (!wahl)
                return 0;
            f->rgb = *wahl;
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << r.title.toStdString();
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        titel << d.title();
        if (dialoge.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << d.title().toStdString();
            d.pressEscape();
            return 0;
        }
        auto f = std::move(dialoge.front());
        dialoge.pop_front();
        f(d);
        return 0;
    }

    std::deque<Schritt> dialoge;
    std::deque<QString> dateien;
    std::deque<std::optional<quint32>> farben;
    std::deque<int> boxantworten;

    QStringList meldungen; ///< "title: text" of every box, as shown
    QStringList texte;     ///< the text of every box, without the closing "|"
    std::vector<Kasten> kaesten;
    std::vector<Farbaufruf> farbaufrufe;
    QStringList farbtitel; ///< caption and title of every colour dialog
    QStringList titel;     ///< the title of every builder dialog shown
};
