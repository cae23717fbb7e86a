// The user's steps in the dialogs the builder makes for the SEP commands:
// telling message boxes from dialogs, clicking a control by its text or
// number.
#pragma once

#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/sep/sep_testhilfe.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace sepbedienung
{

/// True for a request that is a message box: a plain box, or a box the
/// dialog builder makes (titled as boxes are).
inline bool istmeldung(const platform::ModalRequest& r)
{
    if (r.kind == platform::ModalKind::MessageBox)
        return true;
    if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
        return false;
    const QString t = static_cast<platform::TemplateDialog*>(r.object)->title();
    for (const char* titel : {"Fehler", "Bestätigen", "Achtung", "Hinweis", "Warnung", "Information", "Meldung"})
        if (t == QString::fromUtf8(titel))
            return true;
    return false;
}

/// One step of the user in a dialog (not a message box).
using Schritt = std::function<int(platform::ModalRequest&)>;

/// Clicks the control of the builder dialog whose text is `text`.
inline Schritt knopf(const char* text)
{
    const QString t = QString::fromUtf8(text);
    return [t](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << t.toStdString() << " in " << r.title.toStdString();
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 0;
        const int n = septest::steuerung(t, true);
        EXPECT_NE(n, 0) << "no control " << t.toStdString() << " in " << r.title.toStdString();
        if (n)
            static_cast<platform::TemplateDialog*>(r.object)->click(100 + n);
        return 0;
    };
}

/// Clicks control n of the builder dialog (an entry of the selection dialog).
inline Schritt eintrag(int n)
{
    return [n](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << r.title.toStdString();
        if (r.kind == platform::ModalKind::TemplateDialog)
            static_cast<platform::TemplateDialog*>(r.object)->click(100 + n);
        return 0;
    };
}

} // namespace sepbedienung
