#pragma once
// Answers for the sheet-table tests: controls found by their exact texts,
// and a press of a button in the next builder dialog.
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace tabellenantwort
{

/// The control (group boxes aside) whose text, blanks aside, is `text`; 0 when none.
inline int ctl(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// The first control of kind `art` after the label `text`.
inline int nach(platform::TemplateDialog& d, const QString& text,
                platform::DialogControlType art = platform::DialogControlType::Edit)
{
    const int label = ctl(d, text);
    EXPECT_NE(label, 0) << "no label " << text.toStdString() << " in " << d.title().toStdString();
    for (int id : d.ids())
        if (label && id > label && d.type(id) == art)
            return id;
    return 0;
}

/// Presses `knopf` in the next builder dialog, whose title starts with
/// `titel`, after `vorher` has acted on it (unless `vorher` ended it).
inline void druecken(const QString& titel, const QString& knopf,
                     std::function<void(platform::TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << r.title.toStdString() << " / "
                                                              << r.text.toStdString();
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 1;
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(t.startsWith(titel)) << t.toStdString() << " where " << titel.toStdString() << " was expected";
        if (vorher)
            vorher(d);
        if (d.isEnded())
            return 0;
        const int id = ctl(d, knopf);
        EXPECT_NE(id, 0) << "no button " << knopf.toStdString() << " in " << t.toStdString();
        if (id)
            d.click(id);
        return 0;
    });
}

} // namespace tabellenantwort
