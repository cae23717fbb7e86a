#pragma once
// What the program showed in its boxes, dialogs and file dialogs while a
// test drove it, and the answers the test queued for them.
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

/// A caption as the user reads it: no mnemonic marks, separators or blanks
/// around it.
inline QString lesbar(QString s)
{
    s.remove(QLatin1Char('&'));
    s.remove(QLatin1Char('|'));
    return s.trimmed();
}

/// One box, dialog or file dialog the program showed.
struct Gezeigt {
    platform::ModalKind art = platform::ModalKind::MessageBox;
    QString titel;
    QString text;        ///< a box's text as given
    QStringList texte;   ///< a dialog's control texts, or a box's lines
    QStringList knoepfe; ///< the buttons as the user reads them
    QString vorschlag;   ///< a file dialog's proposed name
    bool enthaelt(const QString& s) const
    {
        if (text.contains(s) || titel.contains(s))
            return true;
        for (const QString& t : texte)
            if (t.contains(s))
                return true;
        return false;
    }
    std::string alles() const
    {
        return (titel + QStringLiteral(": ") + text + QStringLiteral(" [") + knoepfe.join(QLatin1Char('/')) +
                QStringLiteral("] ") + texte.join(QLatin1Char('/')))
            .toStdString();
    }
};
using Protokoll = std::vector<Gezeigt>;

inline std::string verlauf(const Protokoll& p)
{
    std::string s;
    for (const Gezeigt& g : p)
        s += "{" + g.alles() + "} ";
    return s;
}

/// The control of a dialog whose caption reads `text`; 0 when none.
inline int steuerelement(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            return id;
    return 0;
}

/// Queues an answer for the next box or dialog, whatever it is: notes what
/// it showed, lets `vorher` act on a dialog and presses the button whose
/// caption reads `knopf` (a box's: by its caption; empty: the last one).
inline void antworten(Protokoll* p, const QString& knopf,
                      std::function<void(platform::TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind == platform::ModalKind::MessageBox) {
            g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            if (p)
                p->push_back(g);
            if (knopf.isEmpty())
                return int(std::max<qsizetype>(g.knoepfe.size(), 1));
            const int i = int(g.knoepfe.indexOf(lesbar(knopf)));
            EXPECT_GE(i, 0) << "no button " << knopf.toStdString() << " in " << g.alles();
            return std::max(i, 0) + 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "a box or dialog was expected, not kind " << int(r.kind) << " " << r.title.toStdString();
            if (p)
                p->push_back(g);
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        g.titel = d.title().isEmpty() ? r.title : d.title();
        int letzter = 0;
        for (int id : d.ids()) {
            g.texte << d.text(id);
            const auto t = d.type(id);
            if (t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton) {
                letzter = id;
                g.knoepfe << lesbar(d.text(id));
            }
        }
        if (p)
            p->push_back(g);
        if (vorher)
            vorher(d);
        const int id = knopf.isEmpty() ? letzter : steuerelement(d, knopf);
        EXPECT_NE(id, 0) << "no button " << knopf.toStdString() << " in " << g.alles();
        if (id)
            d.click(id);
        return 0;
    });
}

/// Queues an answer for the next file dialog: notes the proposed name and
/// chooses `datei` (empty: cancels).
inline void dateiwahl(Protokoll* p, const QString& datei)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << r.title.toStdString() << " " << r.text.toStdString();
        if (r.kind != platform::ModalKind::FileDialog) {
            if (p)
                p->push_back(g);
            return 0;
        }
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        g.vorschlag = f->fileText.mid(std::max(f->fileText.lastIndexOf(u'/'), f->fileText.lastIndexOf(u'\\')) + 1);
        if (p)
            p->push_back(g);
        if (datei.isEmpty())
            return 0;
        f->selectedFiles = QStringList{datei};
        return 1;
    });
}
