#pragma once
// Responders for the dialogs a command shows: press a button of a builder
// dialog by its caption, answer a message box, choose a file.
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QString>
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

/// The id of the control whose caption starts with `text`, leading blanks
/// aside (0 when none).
inline int knopf(platform::TemplateDialog& d, const QString& text)
{
    for (int id = 101; id < 800; ++id)
        if (d.text(id).trimmed().startsWith(text))
            return id;
    return 0;
}

/// Queues a responder that presses the button captioned `text` in a dialog
/// titled `titel`, after `vorher` has done its part.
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

/// Queues a responder that chooses the file `name` in a file dialog.
inline void dateiwaehlen(const QString& name)
{
    platform::queueResponder([name](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{name};
        return 1;
    });
}

} // namespace antwort
