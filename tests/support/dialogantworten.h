#pragma once
// Responders for the dialogs a command shows: act on a dialog, press a
// button of a builder dialog by its caption, answer a message box, choose a
// file.
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace antwort
{

/// The template dialog of a modal request.
inline platform::TemplateDialog& vorlage(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<platform::TemplateDialog*>(r.object);
}

/// The dialog of a request; a message box where a dialog was expected fails
/// the test with its text (and gets a scratch dialog so that nothing crashes).
inline platform::TemplateDialog& fenster(platform::ModalRequest& r)
{
    if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
        ADD_FAILURE() << "a dialog was expected: " << r.title.toStdString() << " / " << r.text.toStdString();
        static platform::DialogProcedure leer;
        static platform::TemplateDialog ersatz(platform::DialogTemplate{}, leer);
        return ersatz;
    }
    return *static_cast<platform::TemplateDialog*>(r.object);
}

/// Queues a responder that acts on the next dialog.
inline void imDialog(std::function<void(platform::TemplateDialog&)> handeln)
{
    platform::queueResponder([handeln](platform::ModalRequest& r) {
        handeln(fenster(r));
        return 0;
    });
}

/// A caption without its leading blanks.
inline QString ohneblanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

/// The id of the n-th control whose caption starts with `text`, leading
/// blanks of both aside (0 when none).
inline int knopf(platform::TemplateDialog& d, const QString& text, int n = 1)
{
    const QString gesucht = ohneblanks(text);
    for (int id = 101; id < 1000; ++id)
        if (ohneblanks(d.text(id)).startsWith(gesucht) && --n == 0)
            return id;
    return 0;
}

/// The id of the n-th control (group boxes aside) whose text, blanks at
/// both ends aside, is `text`; 0 and a failure when there is none.
inline int steuerung(platform::TemplateDialog& d, const QString& text, int n = 1)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed() &&
            --n == 0)
            return id;
    ADD_FAILURE() << "no control \"" << text.toStdString() << "\" in " << d.title().toStdString();
    return 0;
}

/// The id of the n-th drop-down list of the dialog; 0 and a failure when
/// there is none.
inline int liste(platform::TemplateDialog& d, int n = 1)
{
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::DropDownList && --n == 0)
            return id;
    ADD_FAILURE() << "no list " << n << " in " << d.title().toStdString();
    return 0;
}

/// Queues a responder that presses the button captioned `text` in a dialog
/// whose title starts with `titel`, after `vorher` has done its part.
inline void druecken(const QString& titel, const QString& text,
                     std::function<void(platform::TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_TRUE(r.title.startsWith(titel)) << r.title.toStdString() << " for " << text.toStdString();
        platform::TemplateDialog& d = vorlage(r);
        if (vorher)
            vorher(d);
        const int id = knopf(d, text);
        EXPECT_NE(id, 0) << "no button " << text.toStdString();
        d.click(id);
        return 0;
    });
}

/// Queues a responder for one message box that records its text and
/// presses button `nr`.
inline void meldung(QString* text, int nr)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        if (text)
            *text = r.text;
        return nr;
    });
}

/// Queues a responder for one message box that appends its text to
/// `protokoll` and presses button `nr`.
inline void meldung(QStringList& protokoll, int nr = 1)
{
    platform::queueResponder([&protokoll, nr](platform::ModalRequest& r) {
        protokoll << r.text;
        return nr;
    });
}

/// Queues a responder that chooses the file `name` in a file dialog; an
/// empty name cancels the dialog.
inline void dateiwaehlen(const QString& name)
{
    platform::queueResponder([name](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        if (name.isEmpty())
            return 0;
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{name};
        return 1;
    });
}

} // namespace antwort
