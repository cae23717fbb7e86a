#pragma once
// Shared helpers of the tests that work the hatching and soil pattern table
// editors and the sheet dialog: finding their controls by anchor, row or label.
#include "dialogs/diajobu.h"
#include "platform/templatedialog.h"
#include "tests/support/dialogantworten.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace tabelleneditor
{

inline std::string s(const QString& t) { return t.toStdString(); }

/// Rows of the two editors on screen: entry k of a page (1..12).
inline int schraffurzeile(int k) { return 96 + 24 * (k - 1); }
inline int bodenzeile(int k) { return 80 + 24 * (k - 1); }

/// The builder control anchored at (x, y), as a command id; 0 when none.
inline int an(int x, int y)
{
    for (int k = 1; k <= mydiajobu->getanza(); ++k)
        if (mydiajobu->control(k).x == x && mydiajobu->control(k).y == y)
            return 100 + k;
    ADD_FAILURE() << "no control at " << x << ", " << y;
    return 0;
}

/// The push button reading `text` whose anchor lies in the row from y to
/// y + 23 (the rows of the table editors are 24 units apart).
inline int zeilenknopf(platform::TemplateDialog& d, const QString& text, int y)
{
    for (int k = 1; k <= mydiajobu->getanza(); ++k) {
        const rdiajobu& c = mydiajobu->control(k);
        const auto t = d.type(100 + k);
        if ((t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton) &&
            lesbar(c.stri) == text && c.y >= y && c.y < y + 24)
            return 100 + k;
    }
    ADD_FAILURE() << "no button " << s(text) << " in the row at " << y;
    return 0;
}

/// The first edit after the control that reads `text`.
inline int feldnach(platform::TemplateDialog& d, const QString& text)
{
    bool gesehen = false;
    for (int id : d.ids()) {
        if (!gesehen && d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            gesehen = true;
        else if (gesehen && d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s(text) << " in " << s(d.title());
    return 0;
}

} // namespace tabelleneditor
