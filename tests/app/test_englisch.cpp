// English mode: every text the demo document draws through the translation
// of drawn texts has an English line in data/Units.vrd. Numbers, units,
// names and single letters are left aside; a German word that comes back
// unchanged fails the test, naming the text to add.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QHash>
#include "legends/tabelle.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace
{

/// True for a text that needs no translation: no letters, a unit, a single
/// letter or abbreviation of the soil notation, or a text that is the same
/// in English.
bool ohnesprache(const QString& text)
{
    static const QSet<QString> gleich = {
        QStringLiteral("mNHN"),
        QStringLiteral("mNN"),
        QStringLiteral("m"),
        QStringLiteral("cm"),
        QStringLiteral("mm"),
        QStringLiteral("N10"),
        QStringLiteral("DPH"),
        QStringLiteral("DPL"),
        QStringLiteral("DPM"),
        QStringLiteral("GW"),
        QStringLiteral("Info"),
        QStringLiteral("Sand"),
        QStringLiteral("Text A1"),
        QStringLiteral("Text A2"),
        QStringLiteral("Text B"),
        QStringLiteral("DXF-File"),
        QStringLiteral("VRD-CAD-File"),
        QStringLiteral("Mini-CAD"),
        QStringLiteral("VRDMiniCAD"),
        QStringLiteral("VRD-LAMINORViewer"),
        QStringLiteral("System"),
        QStringLiteral("Code"),
        QStringLiteral("Translation"),
        QStringLiteral("Autosave"),
        QStringLiteral("Bitmaps"),
        QStringLiteral("translate dialogues, menus"),
        QStringLiteral("translate graphics"),
        // Labels of the system information that read the same in English.
        QStringLiteral("CPU"),
        QStringLiteral("CPU-Speed"),
        QStringLiteral("Name"),
        QStringLiteral("Compiler"),
        QStringLiteral("Temp"),
        QStringLiteral("Start"),
        QStringLiteral("Windows"),
        // The same word in both languages.
        QStringLiteral("linear"),
        // The language dialog names both abbreviation languages in their own words.
        QStringLiteral("SEP-Kuerzel (deutsch)"),
    };
    const QString t = QString(text).remove(QLatin1Char('&')).trimmed();
    // Names of files and the program's version line.
    if (t.isEmpty() || gleich.contains(t) || t.startsWith(QLatin1Char('/')) ||
        t.startsWith(QStringLiteral("Version ")))
        return true;
    // A heading of the change history: the date and the version.
    static const QRegularExpression release(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} +Version [\\d.]+$"));
    if (release.match(t).hasMatch())
        return true;
    // Names of objects: a short code with a number ("DPH 1", "BK 4").
    static const QRegularExpression name(QStringLiteral("^\\p{Lu}{1,4} ?\\d+$"));
    if (name.match(t).hasMatch())
        return true;
    // The default names of inclinometer diagrams are data of the document.
    static const QRegularExpression inklinometer(QStringLiteral("^Inklinometer \\d+$"));
    if (inklinometer.match(t).hasMatch())
        return true;
    // Letters at all, and more than a code of one or two letters.
    static const QRegularExpression wort(QStringLiteral("\\p{L}{3,}"));
    return !wort.match(t).hasMatch();
}

/// The program started on an English system, with the shipped table.
class Englisch : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setSystemLanguageIdForTests(1033);
        programmstarten({});
        ASSERT_TRUE(translate && translate->vorhanden());
        ASSERT_EQ(translate->welchespracheistaktiv(), 2) << "English on an English system";
    }
    void TearDown() override
    {
        uebersetzungsbeobachter = nullptr;
        platform::clearResponders();
        programmabbauen();
        platform::setSystemLanguageIdForTests(1031);
    }
    /// Loads the demo document without questions.
    void demoladen()
    {
        QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
        ASSERT_TRUE(kzqdateiladen(false, true, true, false, demo));
        keindokument = false;
    }
};

} // namespace

TEST_F(Englisch, EveryDrawnTextOfTheDemoIsTranslated)
{
    // Every drawn text passes the translator of drawn texts: record what
    // goes in and what comes out.
    QStringList unuebersetzt;
    int gesehen = 0;
    uebersetzungsbeobachter = [&](const QString& text, const QString& e, int art) {
        if (art != kGraphiktext)
            return;
        ++gesehen;
        if (e == text && !ohnesprache(text) && !unuebersetzt.contains(text))
            unuebersetzt << text;
    };
    demoladen();
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_GT(gesehen, 0) << "the demo's texts pass the translator";
    EXPECT_TRUE(unuebersetzt.isEmpty())
        << "add to data/Units.vrd: \"" << unuebersetzt.join(QStringLiteral("\", \"")).toStdString() << "\"";
}

namespace
{

/// True when the text shown is English: a text of the table's English side
/// (whole, or each "|"-separated entry), or a text without language.
bool englisch(const QString& text)
{
    if (ohnesprache(text) || translate->english.contains(text))
        return true;
    // A line of a message box: one "|"-separated piece of an English entry.
    static QSet<QString> stuecke;
    if (stuecke.isEmpty())
        for (const QString& e : translate->english)
            for (const QString& t : e.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                stuecke.insert(t.trimmed());
    if (stuecke.contains(text.trimmed()))
        return true;
    // A label with a number after it.
    // A number, or an object's name ("MP 5"), after the label.
    static const QRegularExpression zahl(QStringLiteral("( \\p{Lu}{1,4} ?\\d+|\\(?\\d+\\)?)$"));
    const QString ohnezahl = QString(text).remove(zahl);
    if (ohnezahl != text &&
        (translate->english.contains(ohnezahl) || translate->english.contains(ohnezahl.trimmed())))
        return true;
    // A count before a phrase.
    static const QRegularExpression vorzahl(QStringLiteral("^\\d+"));
    const QString ohnevorzahl = QString(text).remove(vorzahl);
    if (ohnevorzahl != text && translate->english.contains(ohnevorzahl))
        return true;
    // A count between two phrases ("File holds 4 boreholes.").
    static const QRegularExpression mittezahl(QStringLiteral("^(.*\\D)\\d+(\\D.*)$"));
    if (const auto m = mittezahl.match(text);
        m.hasMatch() && translate->english.contains(m.captured(1)) && translate->english.contains(m.captured(2)))
        return true;
    const QStringList teile = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (teile.size() < 2)
        return translate->english.contains(text.trimmed());
    for (const QString& t : teile)
        if (!englisch(t))
            return false;
    return true;
}

} // namespace

TEST_F(Englisch, EveryDialogTheCommandsShowIsInEnglish)
{
    hclientfenster->sendCommand(101);
    demoladen();

    // Commands that leave the program, start other programs or print.
    const QSet<int> auslassen = {113, 199, 111, 803, 804, 805};
    QStringList deutsch;
    int dialoge = 0, plattform = 0;
    // What the translator of dialog texts gave for what: a text shown as the
    // translator returned it unchanged is German; a text the translator
    // never saw must be English already.
    QHash<QString, bool> geliefert; // shown text -> it was translated
    uebersetzungsbeobachter = [&](const QString& ein, const QString& aus, int art) {
        if (art == kDialogtext)
            geliefert[aus.trimmed()] = geliefert.value(aus.trimmed()) || aus != ein;
    };
    // The table list shows the tables' names (data the user edits; a new
    // table's name stays as made), cut to its buttons' width.
    auto tabellenname = [](const QString& text) {
        for (int i = 1; handletab && i <= kTabellenMax; ++i)
            if (const ttabelle* t = handletab->vorhanden(i);
                t && t->myname.trimmed().left(15).trimmed() == text.trimmed())
                return true;
        return false;
    };
    auto pruefe = [&](int id, const QString& text) {
        for (const QString& zeile : text.split(QLatin1Char('\n'))) {
            if (tabellenname(zeile))
                continue;
            // A label with a value after it ("Name: vm") is judged by its label.
            const qsizetype doppelpunkt = zeile.indexOf(QStringLiteral(": "));
            if (doppelpunkt > 0 && englisch(zeile.left(doppelpunkt).trimmed()))
                continue;
            const auto it = geliefert.constFind(zeile.trimmed());
            // A word that English spells the same way stands on both sides of the table.
            const bool gut = (it != geliefert.constEnd() &&
                              (*it || ohnesprache(zeile) || translate->english.contains(zeile.trimmed()))) ||
                             englisch(zeile);
            const QString eintrag = QStringLiteral("%1: %2").arg(id).arg(zeile);
            if (!gut && !deutsch.contains(eintrag))
                deutsch << eintrag;
        }
    };
    // Each command runs once with every dialog closed, then once for every
    // button of its first dialog, so that the dialogs behind those buttons
    // (those no command reaches directly: the legend chooser's legends, the
    // colour buttons, sub-dialogs) are walked too.
    static const QRegularExpression knopf(
        QStringLiteral("^&?(Abbruch|Cancel|fertig|Done|Ende|End|OK|Ok|Close|zur Menüleiste|to the menu bar)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    auto schliesst = [](const QString& text) {
        return knopf.match(QString(text).remove(QLatin1Char('&')).trimmed()).hasMatch();
    };
    int knoepfe = 0; // buttons of the first dialog that lead somewhere
    for (const Befehlszeile& z : befehlstabelle()) {
        if (!z.ausfuehren || auslassen.contains(z.id))
            continue;
        const int id = z.id;
        for (int klick = -1; klick < 16; ++klick) {
            bool erster = true;
            int weiter = 0; // buttons of this command's first dialog
            for (int i = 0; i < 40; ++i)
                platform::queueResponder([&, id, klick](platform::ModalRequest& r) {
                    ++dialoge;
                    if (r.kind == platform::ModalKind::TemplateDialog) {
                        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                        pruefe(id, d.title());
                        int schliessen = 0;
                        std::vector<int> wege;
                        for (int c : d.ids()) {
                            const auto typ = d.type(c);
                            // Edits and lists hold data (catalogue entries,
                            // names, numbers), the other controls the dialog's
                            // own texts.
                            if (typ != platform::DialogControlType::Edit &&
                                typ != platform::DialogControlType::ListBox &&
                                typ != platform::DialogControlType::DropDownList &&
                                typ != platform::DialogControlType::DropDownCombo)
                                pruefe(id, d.text(c));
                            if (typ != platform::DialogControlType::PushButton &&
                                typ != platform::DialogControlType::DefaultButton)
                                continue;
                            if (schliesst(d.text(c)))
                                schliessen = c;
                            else if (d.isEnabled(c) && d.isVisible(c))
                                wege.push_back(c);
                        }
                        if (erster) {
                            erster = false;
                            weiter = int(wege.size());
                            if (klick >= 0 && klick < weiter) {
                                ++knoepfe;
                                d.click(wege[size_t(klick)]);
                                // A button that acts in place (a colour
                                // button) leaves the dialog open.
                                if (!d.isEnded() && schliessen)
                                    d.click(schliessen);
                                return 0;
                            }
                        }
                        if (schliessen)
                            d.click(schliessen);
                        return 0;
                    }
                    // The platform's own dialogs: their titles, and the
                    // buttons of the file dialogs.
                    if (r.kind == platform::ModalKind::FileDialog ||
                        r.kind == platform::ModalKind::ColorDialog ||
                        r.kind == platform::ModalKind::FontDialog ||
                        r.kind == platform::ModalKind::PrinterDialog) {
                        ++plattform;
                        pruefe(id, r.title);
                        for (const QString& k : r.buttons)
                            pruefe(id, k);
                        return 0;
                    }
                    if (r.kind == platform::ModalKind::MessageBox) {
                        pruefe(id, r.title);
                        pruefe(id, r.text);
                        for (const QString& k : r.buttons)
                            pruefe(id, k);
                        return int(r.buttons.size());
                    }
                    return 0;
                });
            befehlausfuehren(id);
            platform::clearResponders();
            if (klick + 1 >= weiter)
                break;
        }
    }
    EXPECT_GT(dialoge, 10);
    EXPECT_GT(plattform, 3) << "file, colour, font and printer dialogs are among them";
    EXPECT_GT(knoepfe, 10) << "the dialogs behind the first dialogs' buttons are walked";
    EXPECT_TRUE(deutsch.isEmpty()) << "texts shown in German (command: text):\n"
                                   << deutsch.join(QLatin1Char('\n')).toStdString();
}
