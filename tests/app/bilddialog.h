#pragma once
// The picture tests' ways through the "Grafik" dialog: the edit field after
// a label, and an answer for every box and dialog still to come.
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include "tests/support/protokoll.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bilddialog
{

/// The first edit field after the label `text` (0 when none).
inline int feld(platform::TemplateDialog& d, const QString& text)
{
    bool danach = false;
    for (int id : d.ids()) {
        if (!danach) {
            danach = d.type(id) == platform::DialogControlType::Text && d.text(id).trimmed() == text.trimmed();
            continue;
        }
        if (d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    return 0;
}

inline void feldsetzen(platform::TemplateDialog& d, const QString& text, const QString& wert)
{
    const int id = feld(d, text);
    ASSERT_NE(id, 0) << "no field after " << text.toStdString();
    d.setText(id, wert);
}

/// Answers every box and dialog still to come with its last button (a file
/// dialog: cancelled), noting them: for paths where the program may or may
/// not ask.
inline void allesbeantworten(Protokoll& p, int anzahl = 8)
{
    for (int i = 0; i < anzahl; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            p.push_back(g);
            if (r.kind == platform::ModalKind::MessageBox)
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                const int ab = steuerelement(d, QStringLiteral("&Abbruch"));
                if (ab)
                    d.click(ab);
                else
                    d.pressEscape();
            }
            return 0;
        });
}

} // namespace bilddialog
