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
    // The default names of inclinometer and measured-value diagrams are data
    // of the document.
    static const QRegularExpression inklinometer(QStringLiteral("^(Inklinometer|Nr\\.) \\d+$"));
    if (inklinometer.match(t).hasMatch())
        return true;
    // Letters at all, and more than a code of one or two letters.
    static const QRegularExpression wort(QStringLiteral("\\p{L}{3,}"));
    return !wort.match(t).hasMatch();
}

/// The German words of the shipped table: every word of its German side
/// that its English side never uses (in any case). A shown text that holds
/// one of them is German, or only half translated.
class DeutscheWoerter
{
  public:
    explicit DeutscheWoerter(const ttranslate& t)
    {
        QSet<QString> englisch;
        for (const QString& e : t.english)
            for (const QString& w : woerter(e))
                englisch.insert(w.toLower());
        for (const QString& d : t.deutsch)
            for (const QString& w : woerter(d))
                if (!englisch.contains(w.toLower()))
                    deutsch_.insert(w);
    }
    /// The German words of `text`, in their order.
    QStringList in(const QString& text) const
    {
        QStringList gefunden;
        for (const QString& w : woerter(text))
            if (deutsch_.contains(w))
                gefunden << w;
        return gefunden;
    }

  private:
    /// Words of two letters or more; a mnemonic's "&" is no break.
    static QStringList woerter(const QString& text)
    {
        static const QRegularExpression trenner(QStringLiteral("[^\\p{L}]+"));
        QStringList w = QString(text).remove(QLatin1Char('&')).split(trenner, Qt::SkipEmptyParts);
        w.removeIf([](const QString& x) { return x.size() < 2; });
        return w;
    }
    QSet<QString> deutsch_;
};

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
    // Numbers put into a translated text with placeholders ("no. %1 of %2").
    static const QRegularExpression zahlen(QStringLiteral("\\d+"));
    QString vorlage = text;
    int platz = 0;
    for (qsizetype p = 0; (p = vorlage.indexOf(zahlen, p)) >= 0;) {
        const QString nr = QStringLiteral("%%1").arg(++platz);
        vorlage.replace(p, zahlen.match(vorlage, p).capturedLength(), nr);
        p += nr.size();
    }
    if (platz > 0 && translate->english.contains(vorlage))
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

namespace
{

/// What a walk over every command met.
struct Rundgang {
    int dialoge = 0;   ///< modal runs answered
    int plattform = 0; ///< file, colour, font and printer dialogs among them
    int knoepfe = 0;   ///< buttons of first dialogs that were followed
};

/// The command that runs in the walk (0 outside it).
int laufenderbefehl = 0;

/// Opens the demo and runs every command of the dispatcher with responders:
/// each once with every dialog closed, then once for every button of its
/// first dialog, so that the dialogs behind those buttons (those no command
/// reaches directly: the legend chooser's legends, the colour buttons,
/// sub-dialogs) are walked too. `zeigt` sees every text shown on the way
/// (command, text): titles and the dialogs' own texts (not edits and lists,
/// which hold data), message boxes and the platform's dialogs.
Rundgang allebefehleausfuehren(const std::function<void(int, const QString&)>& zeigt)
{
    hclientfenster->sendCommand(101);
    QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
    EXPECT_TRUE(kzqdateiladen(false, true, true, false, demo));
    keindokument = false;

    // Commands that leave the program, start other programs or print.
    const QSet<int> auslassen = {113, 199, 111, 803, 804, 805};
    Rundgang r;
    static const QRegularExpression knopf(
        QStringLiteral("^&?(Abbruch|Cancel|fertig|Done|Ende|End|OK|Ok|Close|zur Menüleiste|to the menu bar)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    auto schliesst = [](const QString& text) {
        return knopf.match(QString(text).remove(QLatin1Char('&')).trimmed()).hasMatch();
    };
    for (const Befehlszeile& z : befehlstabelle()) {
        if (!z.ausfuehren || auslassen.contains(z.id))
            continue;
        const int id = z.id;
        laufenderbefehl = id;
        for (int klick = -1; klick < 16; ++klick) {
            bool erster = true;
            int weiter = 0; // buttons of this command's first dialog
            for (int i = 0; i < 40; ++i)
                platform::queueResponder([&, id, klick](platform::ModalRequest& m) {
                    ++r.dialoge;
                    if (m.kind == platform::ModalKind::TemplateDialog) {
                        auto& d = *static_cast<platform::TemplateDialog*>(m.object);
                        zeigt(id, d.title());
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
                                zeigt(id, d.text(c));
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
                                ++r.knoepfe;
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
                    if (m.kind == platform::ModalKind::FileDialog || m.kind == platform::ModalKind::ColorDialog ||
                        m.kind == platform::ModalKind::FontDialog ||
                        m.kind == platform::ModalKind::PrinterDialog) {
                        ++r.plattform;
                        zeigt(id, m.title);
                        for (const QString& k : m.buttons)
                            zeigt(id, k);
                        return 0;
                    }
                    if (m.kind == platform::ModalKind::MessageBox) {
                        zeigt(id, m.title);
                        zeigt(id, m.text);
                        for (const QString& k : m.buttons)
                            zeigt(id, k);
                        return int(m.buttons.size());
                    }
                    return 0;
                });
            befehlausfuehren(id);
            platform::clearResponders();
            if (klick + 1 >= weiter)
                break;
        }
    }
    laufenderbefehl = 0;
    EXPECT_GT(r.dialoge, 10);
    EXPECT_GT(r.plattform, 3) << "file, colour, font and printer dialogs are among them";
    EXPECT_GT(r.knoepfe, 10) << "the dialogs behind the first dialogs' buttons are walked";
    return r;
}

} // namespace

TEST_F(Englisch, GermanWordsAreFoundInHalfTranslatedTexts)
{
    const DeutscheWoerter deutsch(*translate);
    // Texts that English mode once showed half translated, and English
    // texts that share words with the German side.
    const struct {
        const char* text;
        bool gemischt;
    } faelle[] = {
        {"Error beim Lesen der File", true},
        {"Dist = Abstand zw. den Hatched linen [mm]", true},
        {"Abstand Groundwater [m]:", true},
        {"wurde of einem anderen borehole profileprogramm geschrieben", true},
        {"Error reading the file", false},
        {"Groundwater distance [m]:", false},
        {"&OK", false},
        {"Info", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(!deutsch.in(QString::fromUtf8(f.text)).isEmpty(), f.gemischt) << f.text;
}

TEST_F(Englisch, EveryDialogTheCommandsShowIsInEnglish)
{
    const DeutscheWoerter deutschewoerter(*translate);
    QStringList deutsch;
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
    allebefehleausfuehren([&](int id, const QString& text) {
        for (const QString& zeile : text.split(QLatin1Char('\n'))) {
            if (tabellenname(zeile))
                continue;
            // A label with a value after it ("Name: vm") is judged by its label.
            const qsizetype doppelpunkt = zeile.indexOf(QStringLiteral(": "));
            const bool mitwert = doppelpunkt > 0 && englisch(zeile.left(doppelpunkt).trimmed());
            const QString eigen = mitwert ? zeile.left(doppelpunkt) : zeile;
            // A text the translator changed may still hold German words.
            const QStringList woerter = ohnesprache(eigen) ? QStringList() : deutschewoerter.in(eigen);
            bool gut = woerter.isEmpty();
            if (gut && !mitwert) {
                const auto it = geliefert.constFind(zeile.trimmed());
                // A word that English spells the same way stands on both sides of the table.
                gut = (it != geliefert.constEnd() &&
                       (*it || ohnesprache(zeile) || translate->english.contains(zeile.trimmed()))) ||
                      englisch(zeile);
            }
            QString eintrag = QStringLiteral("%1: %2").arg(id).arg(zeile);
            if (!woerter.isEmpty())
                eintrag += QStringLiteral("   (German: %1)").arg(woerter.join(QStringLiteral(", ")));
            if (!gut && !deutsch.contains(eintrag))
                deutsch << eintrag;
        }
    });
    EXPECT_TRUE(deutsch.isEmpty()) << "texts shown in German (command: text):\n"
                                   << deutsch.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Englisch, DISABLED_EveryTextOfTheProgramHasAWholeTextTranslation)
{
    // A text without an entry of its own is translated, if at all, by
    // replacing the table's words inside it, which leaves the words between
    // them German ("Error beim Lesen der File"). Every sentence of the
    // program's own that passes the translator of dialog texts needs its
    // whole-text entry; names, numbers and file names have no German words.
    const DeutscheWoerter deutschewoerter(*translate);
    const QSet<QString> eintraege(translate->deutsch.begin(), translate->deutsch.end());
    auto eigen = [&](const QString& s) { return eintraege.contains(s) || eintraege.contains(s.trimmed()); };
    // A label with a unit, a value or a name after it ("Abstand [m]:",
    // "Anzahl = 10", "Bodenprofil: BK 1") has its label in the table and
    // no German word in what follows.
    auto hateintrag = [&](const QString& satz) {
        if (eigen(satz))
            return true;
        static const QRegularExpression schnitt(QStringLiteral("\\s*(\\[|: |=|\\?|\\d)"));
        for (auto it = schnitt.globalMatch(satz); it.hasNext();) {
            const auto m = it.next();
            const QString label = satz.left(m.capturedStart());
            if (!label.trimmed().isEmpty() && (eigen(label) || eigen(satz.left(m.capturedEnd()))) &&
                deutschewoerter.in(satz.mid(m.capturedStart())).isEmpty())
                return true;
        }
        return false;
    };
    QStringList ohneeintrag;
    int saetze = 0;
    uebersetzungsbeobachter = [&](const QString& ein, const QString&, int art) {
        if (art != kDialogtext || laufenderbefehl == 0)
            return;
        static const QRegularExpression zeilenende(QStringLiteral("[|\\r\\n]"));
        for (const QString& satz : ein.split(zeilenende, Qt::SkipEmptyParts)) {
            if (deutschewoerter.in(satz).isEmpty() || satz.contains(QLatin1Char('/')))
                continue;
            ++saetze;
            if (hateintrag(satz))
                continue;
            const QString eintrag = QStringLiteral("%1: \"%2\"").arg(laufenderbefehl).arg(satz);
            if (!ohneeintrag.contains(eintrag))
                ohneeintrag << eintrag;
        }
    };
    allebefehleausfuehren([](int, const QString&) {});
    EXPECT_GT(saetze, 100);
    EXPECT_TRUE(ohneeintrag.isEmpty()) << ohneeintrag.size() << " sentences without an entry in data/Units.vrd "
                                       << "(command: text):\n"
                                       << ohneeintrag.join(QLatin1Char('\n')).toStdString();
}
