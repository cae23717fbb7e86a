#pragma once
// The measured-value diagram tests' common ground: the program started with
// a new document, commands run with the answers planned before them, and
// the fields of the editor's dialogs found by their labels.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace messnutzer
{

inline std::string s(const QString& t) { return t.toStdString(); }

/// The edit that follows the label `label`; 0 (after a failure) when the
/// dialog has no such label.
inline int feld(platform::TemplateDialog& d, const QString& label)
{
    const int id = steuerelement(d, label);
    EXPECT_NE(id, 0) << "no label " << s(label) << " in " << s(d.title());
    return id ? id + 1 : 0;
}

inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

/// One row of a values dialog: its number, the depth edit and the value edit.
struct Zeile {
    int nr, tiefe, wert;
};
/// The rows a values dialog shows, top down.
inline std::vector<Zeile> zeilen(platform::TemplateDialog& d)
{
    std::vector<Zeile> z;
    const std::vector<int> ids = d.ids();
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    for (size_t i = 0; i + 2 < ids.size(); ++i)
        if (d.type(ids[i]) == platform::DialogControlType::Text &&
            zahl.match(d.text(ids[i]).trimmed()).hasMatch() &&
            d.type(ids[i + 1]) == platform::DialogControlType::Edit &&
            d.type(ids[i + 2]) == platform::DialogControlType::Edit) {
            z.push_back({d.text(ids[i]).trimmed().toInt(), ids[i + 1], ids[i + 2]});
            i += 2;
        }
    return z;
}

/// Types `text` into the edit after `label`.
inline void tippen(platform::TemplateDialog& d, const QString& label, const QString& text)
{
    if (const int id = feld(d, label)) {
        EXPECT_TRUE(d.typeText(id, text)) << s(label);
    }
}

/// Clicks the control whose caption reads `text`.
inline void klick(platform::TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << s(text) << " in " << s(d.title());
    if (id)
        d.click(id);
}

/// The program started with a new, saved document; every planned answer
/// must be used by the end of a test.
class MessTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a planned answer was not used; shown: " << verlauf(p);
        platform::clearResponders();
        programmabbauen();
    }

    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    /// Runs command `id` with the answers queued before; every answer must
    /// have been used.
    void befehl(int id)
    {
        hclientfenster->sendCommand(id);
        EXPECT_EQ(platform::pendingResponders(), 0)
            << "command " << id << " ended before every planned answer; shown: " << verlauf(p);
        platform::clearResponders();
    }

    /// The next box or dialog: `vorher` acts on it, then `knopf` is pressed.
    void dann(const QString& knopf, std::function<void(platform::TemplateDialog&)> vorher = {})
    {
        antworten(&p, knopf, std::move(vorher));
    }

    /// Command 310 on the chooser button `diagramm` (or "&neues"): `imitem`
    /// plans what follows until the item dialog shows again, then "&fertig"
    /// and "zur &Menüleiste" end the editor.
    void editor(const QString& diagramm, const std::function<void()>& imitem)
    {
        dann(diagramm);
        imitem();
        dann(QStringLiteral("&fertig"));
        dann(QStringLiteral("zur &Menüleiste"));
        befehl(310);
    }

    /// Diagrams made through the editor ("&neues" n times).
    void neue(int n)
    {
        for (int i = 0; i < n; ++i) {
            dann(QStringLiteral("&neues"));
            dann(QStringLiteral("&fertig"));
        }
        dann(QStringLiteral("zur &Menüleiste"));
        befehl(310);
    }

    /// Pastes `text` as the pairs of the diagram behind chooser button
    /// `diagramm` (confirming with "OK").
    void einfuegen(const QString& text, const QString& diagramm = QStringLiteral("Nr. 1"))
    {
        ASSERT_TRUE(platform::clipboardSetText(text));
        editor(diagramm, [&] {
            dann(QStringLiteral("&Messwerte ändern"));
            dann(QStringLiteral("Klemmbrett lesen"));
            dann(QStringLiteral("OK"));
            dann(QStringLiteral("&fertig"));
        });
    }

    void speichernunter(const QString& datei)
    {
        dateiwahl(&p, datei);
        befehl(105);
    }
    void laden(const QString& datei)
    {
        dateiwahl(&p, datei);
        befehl(102);
    }

    Protokoll p;
    QString ordner;
};

} // namespace messnutzer
