// Runs of the CPT command as the user meets them in the CPT tests: the
// dialog helpers, the queued answers of one run with what they showed, file
// helpers and the fixture that starts the program with an empty document.
#pragma once

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "cpt/drucksondierung.h"
#include "graphics/schraff.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cpttest
{

using platform::DialogControlType;
using platform::TemplateDialog;

inline std::string s(const QString& t) { return t.toStdString(); }

/// One reading: depth, qc, fs.
using Lesung = std::array<float, 3>;

/// The control whose caption reads `text`: the same words first, else the
/// first one that holds them (0 when none).
inline int knopfnr(TemplateDialog& d, const QString& text)
{
    const QString gesucht = lesbar(text);
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && lesbar(d.text(id)) == gesucht)
            return id;
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && lesbar(d.text(id)).contains(gesucht))
            return id;
    return 0;
}

/// The first edit after the control whose caption reads `label`.
inline int feld(TemplateDialog& d, const QString& label)
{
    const int l = knopfnr(d, label);
    EXPECT_NE(l, 0) << "no label " << s(label) << " in " << s(d.title());
    if (!l)
        return 0;
    for (int id : d.ids())
        if (id > l && d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no edit after " << s(label);
    return 0;
}

inline void eingeben(TemplateDialog& d, const QString& label, const QString& wert)
{
    const int id = feld(d, label);
    if (id) {
        EXPECT_TRUE(d.typeText(id, wert)) << s(label);
    }
}

/// Sets the check box captioned `text` to `an` by clicking it.
inline void ankreuzen(TemplateDialog& d, const QString& text, bool an)
{
    const int id = knopfnr(d, text);
    ASSERT_NE(id, 0) << "no check box " << s(text);
    if (d.isChecked(id) != an)
        d.click(id);
    EXPECT_EQ(d.isChecked(id), an) << s(text);
}

/// The n-th control (1-based, group boxes aside) whose caption reads `text`.
inline int nter(TemplateDialog& d, const QString& text, int n = 1)
{
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text) && --n == 0)
            return id;
    ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
    return 0;
}

/// The edits of a dialog in order.
inline std::vector<int> edits(TemplateDialog& d)
{
    std::vector<int> e;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            e.push_back(id);
    return e;
}

/// The edit `schritte` edits away from the text edit showing `text` (−1:
/// the bound before it).
inline int nebentext(TemplateDialog& d, const QString& text, int schritte = -1)
{
    const std::vector<int> e = edits(d);
    for (size_t i = 0; i < e.size(); ++i)
        if (d.text(e[i]).trimmed() == text) {
            const long j = long(i) + schritte;
            if (j >= 0 && j < long(e.size()))
                return e[size_t(j)];
        }
    ADD_FAILURE() << "no field " << s(text) << " in " << s(d.title());
    return 0;
}

/// The first control after the text edit showing `text` whose caption
/// starts with `knopf` (a row's colour button).
inline int knopfnach(TemplateDialog& d, const QString& text, const QString& knopf)
{
    bool gefunden = false;
    for (int id : d.ids()) {
        if (!gefunden && d.type(id) == DialogControlType::Edit && d.text(id).trimmed() == text)
            gefunden = true;
        else if (gefunden && lesbar(d.text(id)).startsWith(knopf))
            return id;
    }
    ADD_FAILURE() << "no button " << s(knopf) << " after " << s(text);
    return 0;
}

/// A polygon's points as (x, y).
using Punkte = std::vector<std::pair<double, double>>;

inline Punkte punktevon(tschraff& p)
{
    Punkte r;
    for (int i = 1; i <= p.getanz(); ++i)
        r.emplace_back(p.getxwert(i), p.getywert(i));
    return r;
}

/// The same point list within 0.0005.
inline ::testing::AssertionResult gleichepunkte(const Punkte& ist, const Punkte& soll)
{
    if (ist.size() != soll.size())
        return ::testing::AssertionFailure() << ist.size() << " points instead of " << soll.size();
    for (size_t i = 0; i < ist.size(); ++i)
        if (std::abs(ist[i].first - soll[i].first) > 5e-4 || std::abs(ist[i].second - soll[i].second) > 5e-4)
            return ::testing::AssertionFailure() << "point " << i + 1 << " is (" << ist[i].first << ", "
                                                 << ist[i].second << ") instead of (" << soll[i].first << ", "
                                                 << soll[i].second << ")";
    return ::testing::AssertionSuccess();
}

/// A box's text in lines joined by "|".
inline QString zeilen(const QString& text)
{
    QStringList z;
    for (const QString& t : text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts))
        if (!t.trimmed().isEmpty())
            z << t.trimmed();
    return z.join(QLatin1Char('|'));
}

/// Whatever comes while one command runs: a file dialog gets `pfad` (an
/// empty one cancels it), a box (message box or built box) is recorded as
/// "title: text", the buttons of a message box in `knoepfe`, and its first
/// button pressed; a built box is left with Escape.
struct Allesannehmen {
    QStringList boxen;
    QStringList knoepfe;
    QString pfad;
    std::shared_ptr<std::function<void()>> weiter = std::make_shared<std::function<void()>>();

    void starten(const QString& p)
    {
        pfad = p;
        boxen.clear();
        knoepfe.clear();
        auto w = weiter;
        *weiter = [this, w] {
            platform::queueResponder([this, w](platform::ModalRequest& r) {
                (*w)();
                if (r.kind == platform::ModalKind::FileDialog && r.object) {
                    if (pfad.isEmpty())
                        return 0;
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
                    return 1;
                }
                if (r.kind == platform::ModalKind::TemplateDialog && r.object && r.buttons.isEmpty()) {
                    auto* d = static_cast<TemplateDialog*>(r.object);
                    boxen << d->title() + QStringLiteral(": ") + zeilen(r.text);
                    d->pressEscape();
                    return 0;
                }
                boxen << r.title + QStringLiteral(": ") + zeilen(r.text);
                knoepfe << r.buttons.join(QString()).remove(QLatin1Char('|'));
                return 1;
            });
        };
        (*weiter)();
    }
    void ende()
    {
        platform::clearResponders();
        *weiter = {};
    }
};


/// The answers of one run, queued in the order its boxes and dialogs come
/// up, and what they showed.
struct Lauf {
    Protokoll p;

    /// A builder dialog whose title starts with `titel`: `vorher` acts in
    /// it, then the control `knopf` is pressed (unless `vorher` ended it).
    void dialog(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
    {
        platform::queueResponder([this, titel, knopf, vorher](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                ADD_FAILURE() << "dialog \"" << s(titel) << "\" expected, shown: " << s(r.title) << " / "
                              << s(r.text);
                p.push_back(g);
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title().isEmpty() ? r.title : d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            p.push_back(g);
            EXPECT_TRUE(g.titel.startsWith(titel)) << s(g.titel) << " instead of " << s(titel);
            if (vorher)
                vorher(d);
            if (d.isEnded())
                return 0;
            if (knopf.isEmpty()) {
                ADD_FAILURE() << "the dialog was left open: " << g.alles();
                d.pressEscape();
                return 0;
            }
            const int id = knopfnr(d, knopf);
            EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << g.alles();
            if (id)
                d.click(id);
            else
                d.pressEscape();
            return 0;
        });
    }

    /// A message box (or a built box with buttons): the button `knopf`.
    void box(const QString& knopf)
    {
        platform::queueResponder([this, knopf](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = platform::ModalKind::MessageBox;
            g.titel = r.title;
            g.text = zeilen(r.text);
            for (const QString& b : r.buttons)
                g.knoepfe << lesbar(b);
            p.push_back(g);
            const bool istbox = r.kind == platform::ModalKind::MessageBox ||
                                (r.kind == platform::ModalKind::TemplateDialog && !r.buttons.isEmpty());
            if (!istbox) {
                ADD_FAILURE() << "a box was expected, shown: " << s(r.title) << " / " << s(r.text);
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<TemplateDialog*>(r.object)->pressEscape();
                return 0;
            }
            int i = int(g.knoepfe.indexOf(lesbar(knopf)));
            if (i < 0 && lesbar(knopf) == QStringLiteral("ja"))
                i = 0;
            if (i < 0 && lesbar(knopf) == QStringLiteral("nein"))
                i = 1;
            EXPECT_GE(i, 0) << "no button " << s(knopf) << " in " << g.alles();
            return std::max(i, 0) + 1;
        });
    }

    /// Whatever boxes come (pressing their first button) until a builder
    /// dialog whose title starts with `titel`, in which `knopf` is pressed;
    /// `danach` then queues the answers that follow. It must be the last
    /// answer queued.
    void boxenbis(const QString& titel, const QString& knopf, std::function<void()> danach)
    {
        platform::queueResponder([this, titel, knopf, danach](platform::ModalRequest& r) {
            const bool dialog = r.kind == platform::ModalKind::TemplateDialog && r.object &&
                                static_cast<TemplateDialog*>(r.object)->title().startsWith(titel);
            if (!dialog) {
                if (++boxenzahl > 20) {
                    ADD_FAILURE() << "boxes without end: " << s(r.title) << " / " << s(r.text);
                    platform::clearResponders();
                    return 0;
                }
                Gezeigt g;
                g.art = platform::ModalKind::MessageBox;
                g.titel = r.title;
                g.text = zeilen(r.text);
                p.push_back(g);
                boxenbis(titel, knopf, danach);
                return 1;
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            Gezeigt g;
            g.art = r.kind;
            g.titel = d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p.push_back(g);
            EXPECT_TRUE(g.titel.startsWith(titel)) << s(g.titel) << " instead of " << s(titel);
            const int id = knopfnr(d, knopf);
            EXPECT_NE(id, 0) << "no button " << s(knopf);
            if (id)
                d.click(id);
            else
                d.pressEscape();
            if (danach)
                danach();
            return 0;
        });
    }

    /// A file dialog: chooses `name` (empty: cancels).
    void datei(const QString& name)
    {
        platform::queueResponder([this, name](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            p.push_back(g);
            if (r.kind != platform::ModalKind::FileDialog || !r.object) {
                ADD_FAILURE() << "a file dialog was expected, shown: " << s(r.title) << " / " << s(r.text);
                if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                    static_cast<TemplateDialog*>(r.object)->pressEscape();
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            if (name.isEmpty())
                return 0;
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{name};
            return 1;
        });
    }

    /// The number input: types `wert` into its edit and confirms.
    void zahl(const QString& wert)
    {
        platform::queueResponder([this, wert](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
                ADD_FAILURE() << "the number input was expected, shown: " << s(r.title) << " / " << s(r.text);
                p.push_back(g);
                return int(std::max<qsizetype>(r.buttons.size(), 1));
            }
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p.push_back(g);
            int edit = 0, ok = 0;
            for (int id : d.ids()) {
                if (!edit && d.type(id) == DialogControlType::Edit)
                    edit = id;
                if (!ok && d.type(id) == DialogControlType::DefaultButton)
                    ok = id;
            }
            EXPECT_NE(edit, 0);
            EXPECT_NE(ok, 0);
            if (edit)
                d.typeText(edit, wert);
            if (ok)
                d.click(ok);
            return 0;
        });
    }

    /// Any box: records it and presses its first button.
    void irgendeinebox()
    {
        platform::queueResponder([this](platform::ModalRequest& r) {
            Gezeigt g;
            g.art = platform::ModalKind::MessageBox;
            g.titel = r.title;
            g.text = zeilen(r.text);
            p.push_back(g);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object && r.buttons.isEmpty()) {
                ADD_FAILURE() << "a box was expected, shown: " << s(r.title);
                static_cast<TemplateDialog*>(r.object)->pressEscape();
                return 0;
            }
            return 1;
        });
    }

    /// The boxes shown, in order.
    std::vector<Gezeigt> boxen() const
    {
        std::vector<Gezeigt> b;
        for (const Gezeigt& g : p)
            if (g.art == platform::ModalKind::MessageBox)
                b.push_back(g);
        return b;
    }
    std::string alles() const { return verlauf(p); }

    int boxenzahl = 0;
};

inline QString datei(const QString& ordner, const QString& name, const QByteArray& inhalt)
{
    const QString pfad = ordner + QLatin1Char('/') + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(inhalt);
    return pfad;
}

inline QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The lines of a file written with CR LF (every line must end so).
inline QList<QByteArray> crlfzeilen(const QString& pfad)
{
    QByteArray b = lesen(pfad);
    EXPECT_TRUE(b.endsWith("\r\n")) << s(pfad);
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& l : z) {
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        l.chop(l.endsWith('\r') ? 1 : 0);
    }
    return z;
}

inline const QString kWahl = QStringLiteral("Drucksondierung");
inline const QString kMenue = QStringLiteral("Drucksondierung: ");
inline const QString kWas = QStringLiteral("Was ändern ?");
inline const QString kCu = QStringLiteral("Undränierte Scherf. cu: ");

// The program started with an empty document and a folder for the files of
// one test; runs of the CPT command answered through Lauf.
class CptFall : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = QDir::cleanPath(platform::newTestFolder());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used: " << a.alles();
        platform::clearResponders();
        programmabbauen();
    }

    /// CPT nr named `bez` with these readings (u 0).
    cpt& messcpt(int nr, const QString& bez, const std::vector<Lesung>& werte)
    {
        if (!drucksondierung->slot(nr)) {
            EXPECT_TRUE(drucksondierung->cptanlegen(nr));
        }
        cpt& c = *drucksondierung->slot(nr);
        c.bez = bez;
        c.anzwerte = int(werte.size());
        for (size_t i = 0; i < werte.size(); ++i) {
            c.tiefe[i + 1] = werte[i][0];
            c.druck[i + 1] = werte[i][1];
            c.reib[i + 1] = werte[i][2];
            c.pwdr[i + 1] = 0;
        }
        drucksondierung->cptct = std::max(drucksondierung->cptct, nr);
        datengesichert = true;
        return c;
    }

    /// The way into the menu of CPT `bez` and its button `aktion`.
    void zummenue(const QString& bez, const QString& aktion)
    {
        a.dialog(kWahl, bez);
        a.dialog(kMenue, aktion);
    }
    /// From the menu through "Es / phi / cu" into the chooser's `welche`.
    void auswertung(const QString& welche)
    {
        a.dialog(kMenue, QStringLiteral("Es / phi / cu"));
        a.dialog(kWas, welche);
    }
    void hinaus()
    {
        a.dialog(kMenue, QStringLiteral("&fertig"));
        a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    }
    void laufen()
    {
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    }

    Lauf a;
    QString ordner;
};

} // namespace cpttest
