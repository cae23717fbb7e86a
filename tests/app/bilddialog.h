#pragma once
// The picture tests' ways through the "Grafik" dialog: the edit field after
// a label, what it shows and typing into it, and an answer for every box and
// dialog still to come; and pictures of one colour to place.
#include "platform/canvas.h"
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

/// The text the field after the label shows, blanks aside.
inline QString zeigt(platform::TemplateDialog& d, const QString& label)
{
    const int id = feld(d, label);
    EXPECT_NE(id, 0) << "no field after " << label.toStdString();
    return id ? d.text(id).trimmed() : QString();
}

/// Types `wert` into the field after the label.
inline void tippen(platform::TemplateDialog& d, const QString& label, const QString& wert)
{
    const int id = feld(d, label);
    ASSERT_NE(id, 0) << "no field after " << label.toStdString();
    d.typeText(id, wert);
}

/// A PNG of w x h pixels in one colour 0xRRGGBB.
inline QString png(const QString& datei, int w, int h, quint32 farbe = 0x000000)
{
    platform::Canvas c;
    c.resize(w, h);
    c.clear(farbe);
    EXPECT_TRUE(c.savePng(datei)) << datei.toStdString();
    return datei;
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
