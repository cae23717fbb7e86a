#pragma once
// Responders that answer the program's dialogs in tests: press a button
// found by its caption, answer a message box.
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace dialogantworten
{

/// The template dialog of a modal run.
inline platform::TemplateDialog& vorlage(platform::ModalRequest& r)
{
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<platform::TemplateDialog*>(r.object);
}

/// The id of the n-th control whose caption starts with `text` (0 when none).
inline int steuerung(platform::TemplateDialog& d, const QString& text, int n = 1)
{
    for (int id = 101; id < 1000; ++id)
        if (d.text(id).startsWith(text) && --n == 0)
            return id;
    return 0;
}

/// Queues a responder that presses the button captioned `text` in a dialog
/// whose title starts with `titel`, after `vorher` has done its part.
inline void druecken(const QString& titel, const QString& text,
                     std::function<void(platform::TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_TRUE(r.title.startsWith(titel)) << r.title.toStdString() << " instead of " << titel.toStdString();
        platform::TemplateDialog& d = vorlage(r);
        if (vorher)
            vorher(d);
        const int id = steuerung(d, text);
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

} // namespace dialogantworten
