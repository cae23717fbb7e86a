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
#include "graphics/bittmap.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/deutschewoerter.h"

#include <QDirIterator>
#include <QFile>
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

TEST_F(Englisch, EveryTextOfTheProgramHasAWholeTextTranslation)
{
    // Every sentence of the program's own that passes the translator of
    // dialog texts while the commands run needs its entry; names, numbers
    // and file names have no German words.
    const Eintraege eintraege(*translate);
    QStringList ohneeintrag;
    int texte = 0;
    uebersetzungsbeobachter = [&](const QString& ein, const QString&, int art) {
        if (art != kDialogtext || laufenderbefehl == 0)
            return;
        ++texte;
        for (const QString& satz : eintraege.ohneeintrag(ein)) {
            const QString eintrag = QStringLiteral("%1: \"%2\"").arg(laufenderbefehl).arg(satz);
            if (!ohneeintrag.contains(eintrag))
                ohneeintrag << eintrag;
        }
    };
    allebefehleausfuehren([](int, const QString&) {});
    EXPECT_GT(texte, 0);
    EXPECT_TRUE(ohneeintrag.isEmpty()) << ohneeintrag.size() << " sentences without an entry in data/Units.vrd "
                                       << "(command: text):\n"
                                       << ohneeintrag.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Englisch, TheReadErrorOfADamagedDocumentIsInEnglish)
{
    // The box that refuses a damaged document came out half translated
    // ("Error beim Lesen der File").
    hclientfenster->sendCommand(101);
    QList<QByteArray> zeilen = dokumentbytes().split('\n');
    ASSERT_GT(zeilen.size(), 12);
    for (int i = 3; i < zeilen.size(); ++i)
        zeilen[i] = "kaputt\r";
    const QString datei = platform::newTestFolder() + QStringLiteral("kaputt.kzq");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zeilen.join('\n'));
    f.close();
    QString meldung;
    platform::queueResponder([&](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = {datei};
        return 1;
    });
    platform::queueResponder([&](platform::ModalRequest& m) {
        meldung = m.title + QLatin1Char('\n') + m.text;
        return 1;
    });
    hclientfenster->sendCommand(102); // "&Laden"
    ASSERT_TRUE(meldung.contains(QStringLiteral("Error reading the file"))) << meldung.toStdString();
    const QStringList deutsch = DeutscheWoerter(*translate).in(meldung);
    EXPECT_TRUE(deutsch.isEmpty()) << meldung.toStdString() << "\nGerman: " << deutsch.join(u',').toStdString();
}

// The picture dialog's refusal names the reason the picture module gives;
// those reasons came out in German in an English session.
TEST_F(Englisch, ThePictureDialogsReasonsAreInEnglish)
{
    const QString ordner = platform::newTestFolder();
    auto datei = [&](const QString& name, const QByteArray& inhalt) {
        QFile f(ordner + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    };
    const QStringList dateien = {
        datei(QStringLiteral("kaputt.png"), QByteArray("\x89PNG\r\n\x1a\nkaputt")),
        datei(QStringLiteral("kaputt.xyz"), QByteArray("kein Bild")),
        datei(QStringLiteral("leer.emf"), QByteArray()),
        QStringLiteral(QUOR_SOURCE_DIR "/tests/fuzz/regressions/bilder/emf-header-longer-than-file.emf"),
    };
    const DeutscheWoerter woerter(*translate);
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        tbittmap b(QStringLiteral("x"));
        platform::queueResponder([name](platform::ModalRequest& r) {
            static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {name};
            return 1;
        });
        QString meldung;
        platform::queueResponder([&meldung](platform::ModalRequest& r) {
            meldung = r.title + QLatin1Char('\n') + r.text;
            return 1;
        });
        qint32 hinvor = 0;
        EXPECT_FALSE(b.positioniere(hinvor, 1));
        // The file's own name may hold anything; the rest must be English.
        const QString ohnename = QString(meldung).remove(name);
        ASSERT_TRUE(ohnename.contains(QStringLiteral("graphic format"))) << meldung.toStdString();
        const QStringList deutsch = woerter.in(ohnename);
        EXPECT_TRUE(deutsch.isEmpty()) << meldung.toStdString() << "\nGerman: " << deutsch.join(u',').toStdString();
    }
}

namespace
{

/// The end of a call's arguments: the closing bracket that matches the one
/// before `anfang`, with string and character literals skipped.
qsizetype argumentende(const QString& q, qsizetype anfang)
{
    int tiefe = 1;
    for (qsizetype i = anfang; i < q.size(); ++i) {
        const QChar c = q[i];
        if (c == u'"' || c == u'\'') {
            for (++i; i < q.size() && q[i] != c; ++i)
                if (q[i] == u'\\')
                    ++i;
        } else if (c == u'(') {
            ++tiefe;
        } else if (c == u')' && --tiefe == 0) {
            return i;
        }
    }
    return q.size();
}

/// Where the statement that starts at `anfang` ends (its ";").
qsizetype anweisungsende(const QString& q, qsizetype anfang)
{
    for (qsizetype i = anfang; i < q.size(); ++i) {
        const QChar c = q[i];
        if (c == u'"' || c == u'\'') {
            for (++i; i < q.size() && q[i] != c; ++i)
                if (q[i] == u'\\')
                    ++i;
        } else if (c == u';') {
            return i;
        }
    }
    return q.size();
}

/// The string literals among a call's arguments, adjacent ones joined as
/// the compiler joins them. A literal that is compared with or put into a
/// text ("contains", "arg") is no text of its own.
QStringList literale(const QString& argumente)
{
    static const QRegularExpression folge(QStringLiteral(R"x("(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*)x"));
    static const QRegularExpression eines(QStringLiteral(R"x("((?:[^"\\]|\\.)*)")x"));
    static const QRegularExpression vergleich(
        QStringLiteral(R"(\.(contains|startsWith|endsWith|indexOf|compare|arg)\(\s*(QStringLiteral\(|QLatin1String\()?\s*$)"));
    QStringList texte;
    for (auto f = folge.globalMatch(argumente); f.hasNext();) {
        const auto m = f.next();
        if (vergleich.match(argumente.left(m.capturedStart()).right(40)).hasMatch())
            continue;
        QString text;
        for (auto e = eines.globalMatch(m.captured(0)); e.hasNext();)
            text += e.next().captured(1);
        text.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\\r"), QStringLiteral("\r")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        texte << text;
    }
    return texte;
}

} // namespace

// The command walk cannot reach every text (errors of files, rare branches):
// the texts the sources hand to the message boxes, the dialog builders and
// the translator as literals need their entries too.
TEST(Uebersetzungstabelle, EveryLiteralOfTheMessagesAndDialogsHasAnEntry)
{
    platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    const ttranslate tabelle(QStringLiteral("Units"));
    platform::setDataFolderForTests(QString());
    uebersetzungsdateien.clear();
    ASSERT_TRUE(tabelle.vorhanden());
    const Eintraege eintraege(tabelle);

    static const QRegularExpression aufruf(QStringLiteral(
        R"(\b(meldungsbox|meldungsboxmitton|meldungfehler|meldunghinweis|meldungbestaetigen|meldungbestaetigenok|)"
        R"(meldungsdialog|meldungok|hinweis|uebersetzedialogtext|dialogganzuebersetzen|dialogteiluebersetzen|dialogText|)"
        R"(add|addlang|addcombo|addumrahmung|addmeldung|addinfomessage|init|trinit|)"
        // The reasons that readers and writers give for a refused file.
        R"(setError|fehlermelden|fail|failure|pastEnd|fehlerbox)\s*\(|)"
        // A line of a message put together before it reaches the box ("|...").
        R"(\bQStringLiteral\s*\((?=\s*"\|)|)"
        // A reason put into a result's error field, shown in the box of its caller.
        R"((?:\.|\b)(?:error|fehler|why|grund)\s*=(?!=))"));
    const QString wurzel = QStringLiteral(QUOR_SOURCE_DIR);
    QStringList ohneeintrag;
    int texte = 0;
    for (const char* ordner : {"app", "base", "dialogs", "graphics", "profiles", "sep", "cpt", "diagrams", "legends",
                               "sheet", "exchange", "cad", "dxf", "platform"}) {
        QDirIterator it(wurzel + QLatin1Char('/') + QLatin1String(ordner), {QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            const QString pfad = it.next();
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
            const QString quelle = QString::fromUtf8(f.readAll());
            for (auto a = aufruf.globalMatch(quelle); a.hasNext();) {
                const auto m = a.next();
                const qsizetype ende = m.captured(0).endsWith(u'=') ? anweisungsende(quelle, m.capturedEnd())
                                                                     : argumentende(quelle, m.capturedEnd());
                for (const QString& text : literale(quelle.mid(m.capturedEnd(), ende - m.capturedEnd()))) {
                    ++texte;
                    for (const QString& zeile : eintraege.ohneeintrag(text)) {
                        const QString eintrag = QStringLiteral("%1:%2: \"%3\"")
                                                    .arg(pfad.mid(wurzel.size() + 1))
                                                    .arg(quelle.left(m.capturedStart()).count(u'\n') + 1)
                                                    .arg(zeile);
                        ohneeintrag << eintrag;
                    }
                }
            }
        }
    }
    EXPECT_GT(texte, 0);
    EXPECT_TRUE(ohneeintrag.isEmpty()) << ohneeintrag.size() << " texts without an entry in data/Units.vrd:\n"
                                       << ohneeintrag.join(QLatin1Char('\n')).toStdString();
}
