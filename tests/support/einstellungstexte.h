#pragma once
// Following a settings text on the user's whole way: typed into its dialog
// and confirmed, "Einstellungen speichern" (509) into a file of the user's
// choice, a new start of the program in an empty settings folder (the
// factory values in force), then "Einstellungen laden" (510) from that
// file. The helpers find a dialog's labelled edits, type into them, note
// what they show and say what differs; the fixture does the save, the new
// start and the load.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace einstellungstext
{

constexpr int kEinstSpeichern = 509;
constexpr int kEinstLaden = 510;

inline std::string s8(const QString& t) { return t.toStdString(); }

/// The id of the first control whose text, read as the user reads it, is
/// `text`; 0 when none.
inline int beschriftet(platform::TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text))
            return id;
    return 0;
}

/// The first control whose text starts with `anfang` (as read); 0 when none.
inline int beginntmit(platform::TemplateDialog& d, const QString& anfang)
{
    for (int id : d.ids())
        if (lesbar(d.text(id)).startsWith(lesbar(anfang)))
            return id;
    return 0;
}


/// Queues an answer for the next dialog: its title must start with `titel`;
/// `vorher` acts on it, then the control whose text starts with `knopf` is
/// pressed.
inline void imdialog(const QString& titel, const QString& knopf,
                     std::function<void(platform::TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        platform::TemplateDialog& d = antwort::fenster(r);
        EXPECT_TRUE(d.title().startsWith(titel) || r.title.startsWith(titel))
            << s8(d.title()) << " instead of " << s8(titel);
        if (vorher)
            vorher(d);
        const int id = beginntmit(d, knopf);
        EXPECT_NE(id, 0) << "no button " << s8(knopf) << " in " << s8(d.title());
        if (id)
            d.click(id);
        return 0;
    });
}

/// What the labelled edits of a dialog show, label by label.
using Anzeige = std::map<QString, QString>;

/// The n-th edit (1-based) after the label `label`; 0 and a failure when none.
inline int feldnr(platform::TemplateDialog& d, const QString& label, int n)
{
    const int l = beschriftet(d, label);
    EXPECT_NE(l, 0) << "no label " << s8(label) << " in " << s8(d.title());
    bool nach = false;
    for (int id : d.ids()) {
        if (id == l) {
            nach = true;
            continue;
        }
        if (nach && d.type(id) == platform::DialogControlType::Edit && --n == 0)
            return id;
    }
    ADD_FAILURE() << "no such edit after " << s8(label);
    return 0;
}

/// The edit that follows the label `label`; 0 and a failure when none.
inline int feldnach(platform::TemplateDialog& d, const QString& label) { return feldnr(d, label, 1); }

inline Anzeige ablesen(platform::TemplateDialog& d, const QStringList& labels)
{
    Anzeige a;
    for (const QString& l : labels) {
        const int id = feldnach(d, l);
        a[l] = id ? d.text(id) : QStringLiteral("<kein Feld>");
    }
    return a;
}

inline void eintippen(platform::TemplateDialog& d, const std::vector<std::pair<QString, QString>>& werte)
{
    for (const auto& [label, text] : werte) {
        const int id = feldnach(d, label);
        if (id) {
            EXPECT_TRUE(d.typeText(id, text)) << s8(label);
        }
    }
}

inline std::string unterschiede(const Anzeige& vorher, const Anzeige& nachher)
{
    std::string t;
    for (const auto& [k, v] : vorher) {
        const auto it = nachher.find(k);
        const QString n = it == nachher.end() ? QStringLiteral("<fehlt>") : it->second;
        if (n != v)
            t += "\n  " + s8(k) + " \"" + s8(v) + "\" -> \"" + s8(n) + "\"";
    }
    return t;
}

/// Ticks or unticks the check box captioned `text` (as read).
inline void setzehaken(platform::TemplateDialog& d, const QString& text, bool an)
{
    const int id = beschriftet(d, text);
    EXPECT_NE(id, 0) << "no check box " << s8(text) << " in " << s8(d.title());
    if (id && d.isChecked(id) != an)
        d.click(id);
}

/// Everything a dialog shows the user: the edits' texts, the check boxes'
/// ticks and the lists' chosen entries, each under its id and the caption
/// of the nearest text or box before it.
inline Anzeige allesgezeigt(platform::TemplateDialog& d)
{
    using platform::DialogControlType;
    Anzeige a;
    QString vorher;
    for (int id : d.ids()) {
        const DialogControlType t = d.type(id);
        const QString name = QStringLiteral("%1 %2").arg(id, 3, 10, QLatin1Char('0')).arg(vorher);
        switch (t) {
        case DialogControlType::Text:
            vorher = lesbar(d.text(id));
            break;
        case DialogControlType::Edit:
        case DialogControlType::DropDownCombo:
            a[name + QStringLiteral(" [Feld]")] = d.text(id);
            break;
        case DialogControlType::CheckBox:
            vorher = lesbar(d.text(id));
            a[QStringLiteral("%1 %2").arg(id, 3, 10, QLatin1Char('0')).arg(vorher)] =
                d.isChecked(id) ? QStringLiteral("an") : QStringLiteral("aus");
            break;
        case DialogControlType::DropDownList:
        case DialogControlType::ListBox: {
            QStringList e;
            for (int i = 0; i < d.itemCount(id); ++i)
                e << d.itemText(id, i);
            a[name + QStringLiteral(" [Liste]")] = QString::number(d.currentIndex(id)) + QStringLiteral(": ") +
                                                   e.join(QStringLiteral(" | "));
            break;
        }
        default:
            break;
        }
    }
    return a;
}

/// A text of exactly n characters made of blocks of ten that start with
/// their letter (where a cut text stops shows at a glance), with umlauts.
inline QString langertext(int n)
{
    QString t;
    for (int i = 0; t.size() < n; ++i)
        t += QChar(u'A' + i % 26) + QStringLiteral("äöüß12345");
    return t.left(n);
}

/// The controls of one kind in the order of the dialog.
inline std::vector<int> allevon(platform::TemplateDialog& d, platform::DialogControlType typ)
{
    std::vector<int> v;
    for (int id : d.ids())
        if (d.type(id) == typ)
            v.push_back(id);
    return v;
}

/// The n-th control (1-based) whose text, as read, starts with `anfang`; 0
/// when none.
inline int beginntmitnr(platform::TemplateDialog& d, const QString& anfang, int n)
{
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && lesbar(d.text(id)).startsWith(lesbar(anfang)) &&
            --n == 0)
            return id;
    return 0;
}

/// Answers the next colour dialog with OK and the colour 0xRRGGBB.
inline void farbantwort(quint32 rgb)
{
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s8(r.title);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

/// A new document in a fresh settings folder; saving, a new start and
/// loading the settings as the user does them.
class Rundgang : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used: " << verlauf(p);
        platform::clearResponders();
        programmabbauen();
    }

    /// Runs command `nr` with the answers queued, all of which it must use;
    /// the document counts as saved again afterwards.
    void befehl(int nr)
    {
        befehlausfuehren(nr);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        datengesichert = true;
    }

    /// "Einstellungen speichern" into `datei`.
    void speichern(const QString& datei)
    {
        dateiwahl(&p, datei);
        befehlausfuehren(kEinstSpeichern);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        ASSERT_TRUE(QFile::exists(datei)) << "the settings were not written";
    }
    /// "Einstellungen laden" from `datei`; no box may come up.
    void laden(const QString& datei)
    {
        const size_t vorher = p.size();
        dateiwahl(&p, datei);
        befehlausfuehren(kEinstLaden);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        EXPECT_EQ(p.size(), vorher + 1) << "loading asked or reported something: " << verlauf(p);
    }
    /// The program ends and starts again in an empty settings folder: the
    /// factory values are in force, a new document is open.
    void neustart()
    {
        platform::clearResponders();
        programmabbauen();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
    }

    /// The whole way at once: save into `name` in the test's folder, a new
    /// start, load from it; the file's path.
    QString ueberdatei(const QString& name)
    {
        const QString datei = ordner + name;
        speichern(datei);
        neustart();
        laden(datei);
        return datei;
    }

    QString ordner;
    Protokoll p;
};

} // namespace einstellungstext
