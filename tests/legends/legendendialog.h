#pragma once
// Finding and working the controls of the legend dialogs as the user does:
// a control by its caption, the field after a label, the controls of one
// kind, list entries, and the next builder dialog answered with a button.
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace legendendialog
{

using platform::DialogControlType;
using platform::TemplateDialog;

inline std::string s(const QString& t) { return t.toStdString(); }

/// The id of the n-th control (frames aside) whose caption reads `text`; 0 when none.
inline int ctl(TemplateDialog& d, const QString& text, int n = 1)
{
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text) && --n == 0)
            return id;
    return 0;
}

/// The first control of kind `art` after the control reading `text`; 0 and a failure when none.
inline int nach(TemplateDialog& d, const QString& text, DialogControlType art = DialogControlType::Edit)
{
    const int label = ctl(d, text);
    if (label == 0) {
        ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
        return 0;
    }
    for (int id : d.ids())
        if (id > label && d.type(id) == art)
            return id;
    ADD_FAILURE() << "nothing after " << s(text);
    return 0;
}

/// The controls of kind `art`, in order.
inline std::vector<int> alle(TemplateDialog& d, DialogControlType art)
{
    std::vector<int> r;
    for (int id : d.ids())
        if (d.type(id) == art)
            r.push_back(id);
    return r;
}

/// Chooses the entry reading `eintrag` in the list `id`.
inline void waehlen(TemplateDialog& d, int id, const QString& eintrag)
{
    for (int i = 0; i < d.itemCount(id); ++i)
        if (lesbar(d.itemText(id, i)) == lesbar(eintrag)) {
            d.selectItem(id, i);
            return;
        }
    ADD_FAILURE() << "no entry " << s(eintrag);
}

/// The chosen entry of list `id`, blanks aside.
inline QString gewaehlt(TemplateDialog& d, int id)
{
    const int i = d.currentIndex(id);
    return i < 0 ? QString() : lesbar(d.itemText(id, i));
}

/// Acts on the next builder dialog, whose title must start with `titel`,
/// then presses `knopf` (empty: none; the action may also end the dialog).
inline void dialog(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 1;
        TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(lesbar(t).startsWith(lesbar(titel))) << s(t) << " where " << s(titel) << " was expected";
        if (vorher)
            vorher(d);
        if (knopf.isEmpty() || d.isEnded())
            return 0;
        int id = ctl(d, knopf);
        if (id == 0)
            id = antwort::knopf(d, knopf);
        EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << s(t);
        if (id)
            d.click(id);
        return 0;
    });
}

} // namespace legendendialog
