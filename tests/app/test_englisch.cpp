// English mode: every text the demo document draws through the translation
// of drawn texts has an English line in data/Units.vrd. Numbers, units,
// names and single letters are left aside; a German word that comes back
// unchanged fails the test, naming the text to add.
#include "app/befehl.h"
#include "app/dokument.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QRegularExpression>
#include <QHash>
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
        QStringLiteral("mNHN"), QStringLiteral("mNN"), QStringLiteral("m"),   QStringLiteral("cm"), QStringLiteral("mm"),
        QStringLiteral("N10"),  QStringLiteral("DPH"), QStringLiteral("DPL"), QStringLiteral("DPM"),
        QStringLiteral("GW"),   QStringLiteral("Info"), QStringLiteral("Text A1"), QStringLiteral("Text A2"),
        QStringLiteral("Text B"), QStringLiteral("DXF-File"), QStringLiteral("VRD-CAD-File"),
        QStringLiteral("Mini-CAD"), QStringLiteral("VRDMiniCAD"), QStringLiteral("VRD-LAMINORViewer"),
        QStringLiteral("System"), QStringLiteral("Code"), QStringLiteral("Translation"),
        QStringLiteral("Autosave"), QStringLiteral("Bitmaps"), QStringLiteral("translate dialogues, menus"),
        QStringLiteral("translate graphics"),
        // The language dialog names both abbreviation languages in their own words.
        QStringLiteral("SEP-Kuerzel (deutsch)"),
    };
    const QString t = QString(text).remove(QLatin1Char('&')).trimmed();
    // Names of files and the program's version line.
    if (t.isEmpty() || gleich.contains(t) || t.startsWith(QLatin1Char('/')) || t.startsWith(QStringLiteral("Version ")))
        return true;
    // Names of objects: a short code with a number ("DPH 1", "BK 4").
    static const QRegularExpression name(QStringLiteral("^\\p{Lu}{1,4} ?\\d+$"));
    if (name.match(t).hasMatch())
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
    EXPECT_TRUE(unuebersetzt.isEmpty()) << "add to data/Units.vrd: \"" << unuebersetzt.join(QStringLiteral("\", \"")).toStdString() << "\"";

}

namespace
{

/// True when the text shown is English: a text of the table's English side
/// (whole, or each "|"-separated entry), or a text without language.
bool englisch(const QString& text)
{
    if (ohnesprache(text) || translate->english.contains(text))
        return true;
    // A label with a number after it.
    static const QRegularExpression zahl(QStringLiteral("\\d+$"));
    const QString ohnezahl = QString(text).remove(zahl);
    if (ohnezahl != text && translate->english.contains(ohnezahl))
        return true;
    // A count before a phrase.
    static const QRegularExpression vorzahl(QStringLiteral("^\\d+"));
    const QString ohnevorzahl = QString(text).remove(vorzahl);
    if (ohnevorzahl != text && translate->english.contains(ohnevorzahl))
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
    int dialoge = 0;
    // What the translator of dialog texts gave for what: a text shown as the
    // translator returned it unchanged is German; a text the translator
    // never saw must be English already.
    QHash<QString, bool> geliefert; // shown text -> it was translated
    uebersetzungsbeobachter = [&](const QString& ein, const QString& aus, int art) {
        if (art == kDialogtext)
            geliefert[aus.trimmed()] = geliefert.value(aus.trimmed()) || aus != ein;
    };
    auto pruefe = [&](int id, const QString& text) {
        for (const QString& zeile : text.split(QLatin1Char('\n'))) {
            const auto it = geliefert.constFind(zeile.trimmed());
            // A word that English spells the same way stands on both sides of the table.
            const bool gut = it != geliefert.constEnd()
                                 ? (*it || ohnesprache(zeile) || translate->english.contains(zeile.trimmed()))
                                 : englisch(zeile);
            const QString eintrag = QStringLiteral("%1: %2").arg(id).arg(zeile);
            if (!gut && !deutsch.contains(eintrag))
                deutsch << eintrag;
        }
    };
    for (const Befehlszeile& z : befehlstabelle()) {
        if (!z.ausfuehren || auslassen.contains(z.id))
            continue;
        const int id = z.id;
        for (int i = 0; i < 20; ++i)
            platform::queueResponder([&, id](platform::ModalRequest& r) {
                ++dialoge;
                if (r.kind == platform::ModalKind::TemplateDialog) {
                    auto& d = *static_cast<platform::TemplateDialog*>(r.object);
                    pruefe(id, d.title());
                    int schliessen = 0;
                    for (int c : d.ids()) {
                        pruefe(id, d.text(c));
                        static const QRegularExpression knopf(
                            QStringLiteral("^&?(Abbruch|Cancel|fertig|Done|Ende|End|OK|Ok|Close|zur Menüleiste|to the menu bar)\\s*$"),
                            QRegularExpression::CaseInsensitiveOption);
                        if (knopf.match(d.text(c).remove(QLatin1Char('&')).trimmed()).hasMatch())
                            schliessen = c;
                    }
                    if (schliessen)
                        d.click(schliessen);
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
    }
    EXPECT_GT(dialoge, 10);
    EXPECT_TRUE(deutsch.isEmpty()) << "texts shown in German (command: text):\n"
                                   << deutsch.join(QLatin1Char('\n')).toStdString();
}
