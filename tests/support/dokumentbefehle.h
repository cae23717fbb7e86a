#pragma once
// Driving the open document through the menu's commands as the user does:
// the commands' ids, two documents' bytes compared, a builder control found
// by its caption, the document's bytes after the paint that follows a
// command, a command whose boxes and dialogs are answered, and the sheet
// format dialog given a height of the user's own.
// The program must be started (programmstarten) first.
#include "app/dokument.h"
#include "base/fenster.h"
#include "dialogs/diajobu.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/bytevergleich.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

// The menu's commands on the document.
inline constexpr int kNeu = 101;
inline constexpr int kOeffnen = 102;
inline constexpr int kHinzuladen = 103;
inline constexpr int kSpeichern = 104;
inline constexpr int kSpeichernunter = 105;
inline constexpr int kRueckgaengig = 201;
inline constexpr int kWiederholen = 202;
inline constexpr int kMaximalwerte = 802;

/// The builder control whose caption reads `text` (mnemonics and blanks
/// aside), as the id its dialog knows it by; 0 and a failure when none.
inline int builderfeld(const QString& text)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (lesbar(mydiajobu->control(i).stri) == lesbar(text))
            return 100 + i;
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// The document as the writer makes it, after the paint that follows a
/// command has laid it out.
inline QByteArray dokumentstand()
{
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    return dokumentbytes();
}

/// Sends command `id` and answers up to `antworten` boxes and dialogs that
/// come up: a message box with its first button (the "ja" of the
/// unsaved-data question, the "OK" of an error), a file dialog with `wahl`
/// (empty: cancelled), a builder dialog (the program's own boxes are builder
/// dialogs too) with its first button, or Escape where it has none. Returns
/// what was shown.
inline Protokoll befehlbeantwortet(int id, const QString& wahl, int antworten)
{
    auto p = std::make_shared<Protokoll>();
    for (int i = 0; i < antworten; ++i)
        platform::queueResponder([p, wahl](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            if (r.kind == platform::ModalKind::FileDialog) {
                p->push_back(g);
                if (wahl.isEmpty())
                    return 0;
                static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{wahl};
                return 1;
            }
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                g.titel = d.title().isEmpty() ? r.title : d.title();
                int erster = 0;
                for (int c : d.ids()) {
                    g.texte << d.text(c);
                    const auto t = d.type(c);
                    if (t == platform::DialogControlType::PushButton ||
                        t == platform::DialogControlType::DefaultButton) {
                        g.knoepfe << lesbar(d.text(c));
                        if (!erster)
                            erster = c;
                    }
                }
                p->push_back(g);
                if (erster)
                    d.click(erster);
                else
                    d.pressEscape();
                return 0;
            }
            g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            p->push_back(g);
            return 1;
        });
    hclientfenster->sendCommand(id);
    platform::clearResponders();
    return *p;
}

/// An editing step: the sheet format dialog (318) with a height of the
/// user's own.
inline void blatthoehesetzen(double hoehe)
{
    platform::queueResponder([hoehe](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
        if (!d.isChecked(box))
            d.click(box);
        EXPECT_TRUE(d.typeText(box + 1, QString::number(hoehe, 'f', 2)));
        d.click(builderfeld(QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(318);
}
