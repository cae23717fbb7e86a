// A second look at reading blow counts into a probing, the table texts of a
// probing, the XML export and the ENTEC export, along the user's whole way:
// the probing editor around "ASCII-Daten lesen" and "Texte ändern" with its
// "&Abbruch" and "&fertig", undo and redo of what the editor stored, the
// document saved and opened again after each change, also with names from
// the file that the editor would not let through; EDAS blocks that share a
// name, open the file or hold the list's separator in their name, HMP data
// sections without an end or with values on their tag lines, files that
// cannot be read; an XML export repeated after the document was saved and
// opened again; wells, heights below zero and a word for the easting in
// the ENTEC export.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "exchange/hmpimport.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sepdaten.h"
#include "tests/exchange/importablauf.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace importablauf;
using Dialog = platform::TemplateDialog;

constexpr int kLaden = 102;
constexpr int kSpeichernUnter = 105;
constexpr int kRueckgaengig = 201;
constexpr int kWiederholen = 202;
constexpr int kRammeditor = 308;
constexpr int kXml = 705;
constexpr int kEntec = 811;
const QString kAscii = QStringLiteral("ASCII-Daten lesen");

/// Lines in the Windows code page, each ended by CR LF, in a folder of their own.
QString textdatei(const QString& name, const QStringList& zeilen)
{
    const QString pfad = platform::newTestFolder() + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    for (const QString& z : zeilen)
        f.write(z.toLatin1() + "\r\n");
    return pfad;
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// What of a probing the import and the texts dialog touch.
struct Stand {
    QString name;
    float tiefe = 0;
    std::vector<qint32> schlaege; ///< entries 1..501
    QStringList texte;            ///< the twenty table texts, trailing blanks dropped

    static Stand von(const lrs& q)
    {
        Stand st;
        st.name = q.bezz.trimmed();
        st.tiefe = q.szt;
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            st.schlaege.push_back(q.sztab[i]);
        for (int i = 1; i <= kSondierungstexte; ++i) {
            QString t = q.lrstxte[i];
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            st.texte << t;
        }
        return st;
    }
    /// Where two states differ (empty: nowhere).
    std::string unterschied(const Stand& b) const
    {
        std::string u;
        if (name != b.name)
            u += " name \"" + s(name) + "\"/\"" + s(b.name) + "\"";
        if (tiefe != b.tiefe)
            u += " depth " + std::to_string(tiefe) + "/" + std::to_string(b.tiefe);
        for (size_t i = 0; i < schlaege.size() && i < b.schlaege.size(); ++i)
            if (schlaege[i] != b.schlaege[i]) {
                u += " blow count " + std::to_string(i + 1) + ": " + std::to_string(schlaege[i]) + "/" +
                     std::to_string(b.schlaege[i]);
                break;
            }
        for (int i = 0; i < texte.size() && i < b.texte.size(); ++i)
            if (texte[i] != b.texte[i]) {
                u += " text " + std::to_string(i + 1) + ": \"" + s(texte[i]) + "\"/\"" + s(b.texte[i]) + "\"";
                break;
            }
        return u;
    }
};

/// The blow-count table `werte` from entry 1 and -1 after them.
std::vector<qint32> tabelle(const std::vector<qint32>& werte)
{
    std::vector<qint32> t(size_t(kSchlagzahlenMax), -1);
    for (size_t i = 0; i < werte.size() && i < t.size(); ++i)
        t[i] = werte[i];
    return t;
}

/// Where the probing's blow-count table differs from `werte` followed by -1 (empty: nowhere).
std::string tabellenfehler(const lrs& q, const std::vector<qint32>& werte)
{
    const std::vector<qint32> soll = tabelle(werte);
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        if (q.sztab[i] != soll[size_t(i - 1)])
            return "entry " + std::to_string(i) + " is " + std::to_string(q.sztab[i]) + ", not " +
                   std::to_string(soll[size_t(i - 1)]);
    return {};
}

/// A probing with values of its own in every field the import touches.
lrs vorhandenesondierung()
{
    lrs q;
    setzelrsgrundwerte(q);
    q.bezz = QStringLiteral("Alt 7");
    q.szt = 9.0f;
    for (int i = 1; i <= 40; ++i)
        q.sztab[i] = 40 + i;
    for (int i = 1; i <= kSondierungstexte; ++i)
        q.lrstxte[i] = QStringLiteral("T%1").arg(i).leftJustified(10, QLatin1Char(' '));
    return q;
}

class AustauschZweit : public editorprogramm::ProgrammTest
{
  protected:
    /// The document's probing "Alt 7", made by the editor's "&neue" and then
    /// given blow counts and texts; the document counts as saved.
    static void sondierunganlegen()
    {
        Ablauf a;
        a.dialog(QString(), [](Dialog& d) { druecken(d, QStringLiteral("&neue")); });
        a.dialog(QString(), [](Dialog& d) { druecken(d, QStringLiteral("&fertig")); });
        a.dialog(QString(), [](Dialog& d) { d.click(102); }); // "zur Menüleiste"
        a.befehl(kRammeditor);
        ASSERT_EQ(anzrammsondierungen, 1) << a.verlauf();
        *rammsondierungen[1] = vorhandenesondierung();
        datengesichert = true;
    }

    /// The editor on the probing "Alt 7": `handeln` works in its menu (the
    /// steps it queues follow the menu), then the menu opens again and is
    /// left with `ende` ("&fertig" or "&Abbruch"); after "&fertig" the list
    /// of probings is left for the menu bar. The menu's titles are noted.
    static void editor(const std::function<void(Ablauf&)>& handeln, const QString& ende, QStringList* titel,
                       QStringList* knoepfe = nullptr)
    {
        Ablauf a;
        a.dialog(QStringLiteral("Rammsondierung"), [](Dialog& d) { druecken(d, QStringLiteral("Alt 7")); });
        handeln(a);
        a.dialog(QStringLiteral("Rammsondierung"), [titel, ende](Dialog& d) {
            if (titel)
                *titel << d.title();
            druecken(d, ende);
        });
        if (ende == QStringLiteral("&fertig"))
            a.dialog(QStringLiteral("Rammsondierung"), [knoepfe](Dialog& d) {
                for (int id : d.ids())
                    if (knoepfe && (d.type(id) == platform::DialogControlType::PushButton ||
                                    d.type(id) == platform::DialogControlType::DefaultButton))
                        *knoepfe << lesbar(d.text(id));
                d.click(102);
            });
        a.befehl(kRammeditor);
        EXPECT_TRUE(a.nebenboxen.isEmpty()) << s(a.nebenboxen.join(QLatin1Char('/')));
    }

    /// Saves the document as `pfad` ("Speichern unter"), starts a new one
    /// and opens the file again; true when the document then bears that name.
    static bool speichernundladen(const QString& pfad)
    {
        Ablauf sp;
        sp.datei({pfad});
        sp.befehl(kSpeichernUnter);
        EXPECT_TRUE(neu()) << "the saved document gives way to a new one without a question";
        Ablauf la;
        la.datei({pfad});
        la.befehl(kLaden);
        EXPECT_TRUE(sp.nebenboxen.isEmpty() && la.nebenboxen.isEmpty()) << sp.verlauf() << la.verlauf();
        return QFileInfo(dokumentname).absoluteFilePath() == QFileInfo(pfad).absoluteFilePath();
    }

    /// A new, empty document (command 101); true when it is there.
    static bool neu()
    {
        Ablauf a;
        a.befehl(101);
        return anzrammsondierungen == 0 && anzbohrprofile == 0;
    }

    /// A file in a new folder.
    static QString neuername(const QString& name) { return platform::newTestFolder() + name; }
};

// An EDAS file of two probings, the first without blow counts.
const std::vector<qint32> kDph2 = {3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 1, 3, 5, 7, 9, 11, 13};

QString edasdatei()
{
    QStringList z = {QStringLiteral("EDAS"), QStringLiteral("Bohrloch: DPL 1"), QStringLiteral("Messung Ende"),
                     QStringLiteral("Bohrloch: DPH 2"), QStringLiteral("Gewicht: 50")};
    for (qint32 w : kDph2)
        z << QString::number(w);
    z << QStringLiteral("Messung Ende");
    return textdatei(QStringLiteral("edas.txt"), z);
}

/// "AS&CII-Daten lesen" in the editor's menu with the EDAS file: "DPH 2"
/// chosen, its results taken with both boxes ticked.
std::function<void(Ablauf&)> edaseinlesen(const QString& pfad)
{
    return [pfad](Ablauf& a) {
        const auto ok = [](Dialog& d) { druecken(d, QStringLiteral("&OK")); };
        a.dialog(QStringLiteral("Rammsondierung"), [](Dialog& d) { druecken(d, QStringLiteral("AS&CII-Daten lesen")); })
            .dialog(kAscii, ok)
            .datei({pfad})
            .dialog(kAscii,
                    [](Dialog& d) {
                        d.selectItem(antwort::liste(d), 1);
                        druecken(d, QStringLiteral("&OK"));
                    })
            .dialog(kAscii, ok);
    };
}

} // namespace

// The probing editor ----------------------------------------------------------------------

using AustauschZweitEditor = AustauschZweit;

// Blow counts read into a stored probing: the editor's menu then names the
// new name; "&Abbruch" of the editor drops them and leaves the document
// saved; "&fertig" stores them, lists the new name and marks the document
// unsaved; undo gives back the probing as it was, redo the import; the
// document saved and opened again holds the import.
TEST_F(AustauschZweitEditor, EdasImportThroughAbbruchFertigUndoAndTheFile)
{
    sondierunganlegen();
    const Stand alt = Stand::von(*rammsondierungen[1]);
    const QString pfad = edasdatei();

    QStringList titel;
    editor(edaseinlesen(pfad), QStringLiteral("&Abbruch"), &titel);
    EXPECT_EQ(s(titel.value(0)), "Rammsondierung: DPH 2") << "the menu after the import names the new name";
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(alt), "") << "\"&Abbruch\" drops the import";
    EXPECT_TRUE(datengesichert);

    Stand neu = alt;
    neu.name = QStringLiteral("DPH 2");
    neu.tiefe = 3.0f;
    neu.schlaege = tabelle(kDph2);
    QStringList knoepfe;
    titel.clear();
    editor(edaseinlesen(pfad), QStringLiteral("&fertig"), &titel, &knoepfe);
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(neu), "");
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("DPH 2"))) << "the list of probings: " << s(knoepfe.join('/'));
    EXPECT_FALSE(datengesichert);

    Ablauf u;
    u.befehl(kRueckgaengig);
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(alt), "") << "undo gives back the probing as it was";
    Ablauf w;
    w.befehl(kWiederholen);
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(neu), "") << "redo";

    const QString dok = neuername(QStringLiteral("sondierung.kzq"));
    rammsondierungen[1]->sztab[5] = 99;
    const Stand geaendert = Stand::von(*rammsondierungen[1]);
    ASSERT_TRUE(speichernundladen(dok));
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(geaendert), "") << "the document file";
    EXPECT_TRUE(datengesichert);
}

// The table texts: "&Abbruch" of the editor drops what was typed,
// "&fertig" keeps it; undo and redo; a text with umlauts survives the
// document file at its field width.
TEST_F(AustauschZweitEditor, TableTextsThroughAbbruchFertigUndoAndTheFile)
{
    sondierunganlegen();
    const Stand alt = Stand::von(*rammsondierungen[1]);
    const auto tippen = [](Ablauf& a) {
        a.dialog(QStringLiteral("Rammsondierung"), [](Dialog& d) { druecken(d, QStringLiteral("Te&xte ändern")); })
            .dialog(QStringLiteral("Texte von"), [](Dialog& d) {
                std::vector<int> e;
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::Edit)
                        e.push_back(id);
                ASSERT_EQ(e.size(), 20u);
                d.setText(e[2], QStringLiteral("Gerölle"));
                d.setText(e[19], QStringLiteral("Fels ab 20"));
                druecken(d, QStringLiteral("&OK"));
            });
    };
    editor(tippen, QStringLiteral("&Abbruch"), nullptr);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(alt), "") << "\"&Abbruch\" drops the texts";

    Stand neu = alt;
    neu.texte[2] = QStringLiteral("Gerölle");
    neu.texte[19] = QStringLiteral("Fels ab 20");
    editor(tippen, QStringLiteral("&fertig"), nullptr);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(neu), "");
    EXPECT_FALSE(datengesichert);

    Ablauf u;
    u.befehl(kRueckgaengig);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(alt), "") << "undo";
    Ablauf w;
    w.befehl(kWiederholen);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(neu), "") << "redo";

    const QString dok = neuername(QStringLiteral("texte.kzq"));
    ASSERT_TRUE(speichernundladen(dok));
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(neu), "") << "the document file";
    EXPECT_EQ(s(rammsondierungen[1]->lrstxte[3]), "Gerölle   ") << "at the field width of ten";
}

// Names from an EDAS file that the editor itself would not let through:
// a tab inside, a name far longer than the editor's field, a comma and a
// quote. The probing keeps the name as read, and the document saved and
// opened again holds the same probing, its blow counts included.
TEST_F(AustauschZweitEditor, OddNamesFromTheFileSurviveTheDocument)
{
    const QString lang = QStringLiteral("DPH ") + QString(300, QLatin1Char('x'));
    const QString faelle[] = {QStringLiteral("DPH\t5"), lang, QStringLiteral("DPH 6, \"Süd\"")};
    for (const QString& name : faelle) {
        SCOPED_TRACE(s(name.left(20)));
        ASSERT_TRUE(neu());
        sondierunganlegen();
        QStringList z = {QStringLiteral("Bohrloch: leer"), QStringLiteral("Messung Ende"),
                         QStringLiteral("Bohrloch: ") + name};
        for (qint32 w : kDph2)
            z << QString::number(w);
        z << QStringLiteral("Messung Ende");
        const QString pfad = textdatei(QStringLiteral("namen.txt"), z);
        editor(edaseinlesen(pfad), QStringLiteral("&fertig"), nullptr);
        ASSERT_EQ(anzrammsondierungen, 1);
        EXPECT_EQ(s(rammsondierungen[1]->bezz), s(name));
        const Stand gelesen = Stand::von(*rammsondierungen[1]);
        EXPECT_EQ(tabellenfehler(*rammsondierungen[1], kDph2), "");
        ASSERT_TRUE(speichernundladen(neuername(QStringLiteral("namen.kzq"))));
        ASSERT_EQ(anzrammsondierungen, 1);
        EXPECT_EQ(Stand::von(*rammsondierungen[1]).unterschied(gelesen), "");
    }
}

// EDAS and HMP files -------------------------------------------------------------------------

using AustauschZweitEdas = AustauschZweit;

// The probing taken is the block at the place chosen in the list, also
// when two blocks share a name; a block may open the file; a first line
// that only resembles the HMP key word leaves the file an EDAS file.
TEST_F(AustauschZweitEdas, BlocksAreTakenByTheirPlaceInTheFile)
{
    const QStringList gleich = {QStringLiteral("Bohrloch: DPH 1"), QStringLiteral("4"), QStringLiteral("5"),
                                QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: DPH 1"),
                                QStringLiteral("Gewicht: 30"), QStringLiteral("7"), QStringLiteral("8"),
                                QStringLiteral("9"), QStringLiteral("Messung Ende")};
    struct Fall {
        const char* was;
        QStringList datei;
        int wahl;
        QStringList liste;
        std::vector<qint32> werte;
        bool gewicht; ///< a weight line among the results
    };
    const Fall faelle[] = {
        {"two blocks of one name, the second chosen", gleich, 1,
         {QStringLiteral("DPH 1 (Anzahl = 2)"), QStringLiteral("DPH 1 (Anzahl = 3)")}, {7, 8, 9}, true},
        {"two blocks of one name, the first chosen", gleich, 0,
         {QStringLiteral("DPH 1 (Anzahl = 2)"), QStringLiteral("DPH 1 (Anzahl = 3)")}, {4, 5}, false},
        {"a block opens the file",
         {QStringLiteral("Bohrloch: Erste"), QStringLiteral("6"), QStringLiteral("Messung Ende")}, 0,
         {QStringLiteral("Erste (Anzahl = 1)")}, {6}, false},
        {"a first line that is no HMP key word",
         {QStringLiteral("HMP_PROSON2"), QStringLiteral("<data>"), QStringLiteral("Bohrloch: B"), QStringLiteral("2"),
          QStringLiteral("</data>"), QStringLiteral("Messung Ende")},
         0, {QStringLiteral("B (Anzahl = 1)")}, {2}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lrs q = vorhandenesondierung();
        const EdasAnzeige e = edaslesen(q, textdatei(QStringLiteral("b.txt"), f.datei), f.wahl);
        EXPECT_EQ(e.liste, f.liste);
        EXPECT_TRUE(e.ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: %1").arg(f.werte.size())))
            << s(e.ergebnis.join('/'));
        EXPECT_EQ(e.ergebnis.contains(QStringLiteral("Gewicht: 30.0")), f.gewicht) << s(e.ergebnis.join('/'));
        EXPECT_EQ(tabellenfehler(q, f.werte), "");
        EXPECT_EQ(s(q.bezz), s(f.liste[f.wahl].section(QStringLiteral(" (Anzahl"), 0, 0)));
    }
}

/// "ASCII-Daten lesen" on `q`: the list's entry that reads `eintrag` is
/// chosen, the results are taken as they open. The list's entries are
/// given back.
QStringList edaswahl(lrs& q, const QString& pfad, const QString& eintrag)
{
    QStringList liste;
    const auto ok = [](Dialog& d) { druecken(d, QStringLiteral("&OK")); };
    Ablauf a;
    a.dialog(kAscii, ok)
        .datei({pfad})
        .dialog(kAscii,
                [&liste, eintrag](Dialog& d) {
                    const int l = antwort::liste(d);
                    for (int i = 0; i < d.itemCount(l); ++i)
                        liste << d.itemText(l, i);
                    const int i = int(liste.indexOf(eintrag));
                    EXPECT_GE(i, 0) << "no entry " << s(eintrag);
                    d.selectItem(l, std::max(i, 0));
                    druecken(d, QStringLiteral("&OK"));
                })
        .dialog(kAscii, ok);
    a.ausfuehren([&q] { hmpdateilesen(q, 1); });
    return liste;
}

// A name holding the list's separator: still one entry per probing (the bar
// shown as "¦"), and the probing taken is the one whose entry was chosen.
TEST_F(AustauschZweitEdas, ASeparatorInANameKeepsOneEntryPerProbing)
{
    const QString pfad = textdatei(QStringLiteral("namen.txt"),
                                   {QStringLiteral("Bohrloch: A|B"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: D"), QStringLiteral("3"),
                                    QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: C"), QStringLiteral("4"),
                                    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("Messung Ende")});
    lrs q = vorhandenesondierung();
    const QStringList liste = edaswahl(q, pfad, QStringLiteral("D (Anzahl = 1)"));
    EXPECT_EQ(s(liste.join(QStringLiteral(" / "))), "A\u00A6B (Anzahl = 2) / D (Anzahl = 1) / C (Anzahl = 3)");
    EXPECT_EQ(s(q.bezz), "D");
    EXPECT_EQ(tabellenfehler(q, {3}), "");
}

// The HMP data section: without "</data>" it runs to the end of the file;
// the tag lines themselves hold no blow count; lines before "<data>" and
// a second section after "</data>" are not read; an empty line in the data
// counts 0.
TEST_F(AustauschZweitEdas, HmpDataSectionsAndTheirEnds)
{
    const QString kopf = QStringLiteral("HMP_PROSON20");
    struct Fall {
        const char* was;
        QStringList datei;
        std::vector<qint32> werte;
    };
    const Fall faelle[] = {
        {"no end tag", {kopf, QStringLiteral("<data>"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
         {4, 5, 6}},
        {"values on the tag lines",
         {kopf, QStringLiteral("<data> 9"), QStringLiteral("4"), QStringLiteral("5 </data>"), QStringLiteral("6")},
         {4}},
        {"before the section and a second section",
         {kopf, QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("<data>"), QStringLiteral("1"),
          QStringLiteral("2"), QStringLiteral("</data>"), QStringLiteral("<data>"), QStringLiteral("3"),
          QStringLiteral("</data>")},
         {1, 2}},
        {"an empty line", {kopf, QStringLiteral("<data>"), QStringLiteral("4"), QString(), QStringLiteral("6"), QStringLiteral("</data>")},
         {4, 0, 6}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lrs q = vorhandenesondierung();
        const Stand vorher = Stand::von(q);
        Ablauf a;
        a.dialog(kAscii, [](Dialog& d) { druecken(d, QStringLiteral("&OK")); })
            .datei({textdatei(QStringLiteral("h.txt"), f.datei)})
            .box(QStringLiteral("Schläge gelesen."), 1);
        a.ausfuehren([&q] { hmpdateilesen(q, 1); });
        const QString frage = a.boxmit(QStringLiteral("Schläge gelesen."));
        EXPECT_TRUE(frage.startsWith(QStringLiteral("%1 Schläge gelesen.").arg(f.werte.size()))) << s(frage);
        EXPECT_EQ(tabellenfehler(q, f.werte), "");
        EXPECT_EQ(s(q.bezz), s(vorher.name)) << "an HMP file brings no name";
        EXPECT_FLOAT_EQ(q.szt, vorher.tiefe) << "nor a depth";
    }
}

// A file that cannot be read (gone since it was chosen, or a folder): the
// probing stays as it was, no list and no results are shown, and a good
// file read next is taken as usual.
TEST_F(AustauschZweitEdas, FilesThatCannotBeReadLeaveTheProbing)
{
    const QString ordner = platform::newTestFolder();
    QDir(ordner).mkdir(QStringLiteral("ordner.txt"));
    for (const QString& pfad : {ordner + QStringLiteral("weg.txt"), ordner + QStringLiteral("ordner.txt")}) {
        SCOPED_TRACE(s(pfad));
        lrs q = vorhandenesondierung();
        const Stand vorher = Stand::von(q);
        Ablauf a;
        a.dialog(kAscii, [](Dialog& d) { druecken(d, QStringLiteral("&OK")); }).datei({pfad});
        a.ausfuehren([&q] { hmpdateilesen(q, 1); });
        EXPECT_EQ(Stand::von(q).unterschied(vorher), "");
        for (const Anzeige& g : a.gezeigt)
            EXPECT_FALSE(g.enthaelt(QStringLiteral("Schläge gelesen.")) || g.enthaelt(QStringLiteral("Anzahl Schlagzahlen")))
                << a.verlauf();
    }
    lrs q = vorhandenesondierung();
    edaslesen(q, edasdatei(), 1);
    EXPECT_EQ(s(q.bezz), "DPH 2");
    EXPECT_EQ(tabellenfehler(q, kDph2), "");
}

// XML export -------------------------------------------------------------------------------

using AustauschZweitXml = AustauschZweit;

// The demo document with its boreholes' ids cleared: the export gives
// them ids and marks the document unsaved; saved and opened again, the
// document gives the same file byte for byte, with the same ids and the
// coordinate system chosen, and that export leaves the document saved.
TEST_F(AustauschZweitXml, AnExportAfterSavingAndOpeningAgainIsTheSame)
{
    const QString dok = neuername(QStringLiteral("Projekt.kzq"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq"), dok));
    Ablauf la;
    la.datei({dok});
    la.befehl(kLaden);
    ASSERT_GT(anzbohrprofile, 0) << la.verlauf();
    int bohrungen = 0;
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (bohrprofile[i]->bohrung_brunnen == 0) {
            bohrprofile[i]->myguid.clear();
            ++bohrungen;
        }
    ASSERT_GT(bohrungen, 0);
    koordinatensystem = 11;
    datengesichert = true;

    const auto exportieren = [](const QString& ziel) {
        Ablauf a;
        a.box(QStringLiteral("BIM-Daten als xml-Datei erzeugen?"), 1).datei({ziel}).box(QStringLiteral("erzeugt."), 1);
        a.befehl(kXml);
        return a;
    };
    const QString ordner = QFileInfo(dok).absolutePath() + QLatin1Char('/');
    const Ablauf eins = exportieren(ordner + QStringLiteral("eins.xml"));
    EXPECT_TRUE(eins.nebenboxen.isEmpty()) << eins.verlauf();
    EXPECT_FALSE(datengesichert) << "new ids change the document";
    const QByteArray erste = lesen(ordner + QStringLiteral("eins.xml"));
    ASSERT_FALSE(erste.isEmpty());
    EXPECT_TRUE(erste.contains("epsg=\"31467\" name=\"DHDN_GK_3\""));
    static const QRegularExpression id(QStringLiteral("<Drilling id=\"(\\{[0-9A-F-]{36}\\})\""));
    QStringList ids;
    for (auto it = id.globalMatch(QString::fromUtf8(erste)); it.hasNext();)
        ids << it.next().captured(1);
    EXPECT_EQ(ids.size(), bohrungen) << "every borehole has an id";

    ASSERT_TRUE(speichernundladen(dok));
    EXPECT_EQ(koordinatensystem, 11);
    EXPECT_TRUE(datengesichert);
    const Ablauf zwei = exportieren(ordner + QStringLiteral("zwei.xml"));
    EXPECT_TRUE(zwei.nebenboxen.isEmpty()) << zwei.verlauf();
    const QByteArray zweite = lesen(ordner + QStringLiteral("zwei.xml"));
    EXPECT_EQ(zweite.size(), erste.size());
    if (zweite != erste) {
        const QStringList a = QString::fromUtf8(erste).split(QStringLiteral("\r\n"));
        const QStringList b = QString::fromUtf8(zweite).split(QStringLiteral("\r\n"));
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                ADD_FAILURE() << "line " << i + 1 << " before: " << s(a[i]) << "\n after: " << s(b[i]);
                break;
            }
    }
    EXPECT_TRUE(datengesichert) << "ids that are there already change nothing";
}

// ENTEC export -----------------------------------------------------------------------------

using AustauschZweitEntec = AustauschZweit;

// Every profile is written, wells as well as boreholes, and heights below
// zero keep their sign and three decimals.
TEST_F(AustauschZweitEntec, WellsAndHeightsBelowZero)
{
    struct Profil {
        QString name;
        int brunnen;
        float hoehe;
        std::vector<float> tiefen;
    };
    const Profil profile[] = {
        {QStringLiteral("Br 1"), 1, 12.0f, {2.5f}},
        {QStringLiteral("BK 2"), 0, -2.5f, {3.0f, 4.25f}},
        {QStringLiteral("GWM 3"), 1, 0.0f, {1.0f}},
    };
    for (const Profil& p : profile) {
        const int n = anzbohrprofile + 1;
        ASSERT_TRUE(bohrprofile[n] || erzeugerks(n));
        rks& r = *bohrprofile[n];
        setzerksgrundwerte(r);
        r.bez = p.name;
        r.bohrung_brunnen = p.brunnen;
        r.myhoehe = p.hoehe;
        r.hoehetext = QString::number(double(p.hoehe), 'f', 2);
        r.xpos = float(n);
        ASSERT_TRUE(reserviereschichten(r, int(p.tiefen.size())));
        r.schct = qint32(p.tiefen.size());
        for (int j = 1; j <= r.schct; ++j) {
            r.lage(j).tiefe = p.tiefen[size_t(j - 1)];
            r.lage(j).ftxt = QStringLiteral("Kies");
            r.lage(j).dtxt11.clear();
            r.lage(j).dtxt2l.clear();
        }
        r.sepdat->hochwert = QStringLiteral("58%1").arg(n);
        r.sepdat->rechtswert = QStringLiteral("33%1").arg(n);
        anzbohrprofile = n;
    }
    const QString ziel = platform::newTestFolder() + QStringLiteral("brunnen.enc");
    Ablauf a;
    a.dialog(QStringLiteral("ENTEC"), [](Dialog& d) { druecken(d, QStringLiteral("&speichern")); }).datei({ziel});
    a.befehl(kEntec);
    EXPECT_TRUE(a.nebenboxen.isEmpty()) << a.verlauf();
    QStringList z = QString::fromLatin1(lesen(ziel)).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    EXPECT_EQ(z, (QStringList{QString(), QString(), QStringLiteral("1, 581, 331, 12.000, Ansatzpunkt,"),
                              QStringLiteral("1, 581, 331, 9.500, Br 1, Kies, , ,"),
                              QStringLiteral("0, 0.000, 0.000, 0.000"),
                              QStringLiteral("2, 582, 332, -2.500, Ansatzpunkt,"),
                              QStringLiteral("2, 582, 332, -5.500, BK 2, Kies, , ,"),
                              QStringLiteral("2, 582, 332, -6.750, BK 2, Kies, , ,"),
                              QStringLiteral("0, 0.000, 0.000, 0.000"),
                              QStringLiteral("3, 583, 333, 0.000, Ansatzpunkt,"),
                              QStringLiteral("3, 583, 333, -1.000, GWM 3, Kies, , ,"),
                              QStringLiteral("0, 0.000, 0.000, 0.000"),
                              QStringLiteral("0, 0.000, 0.000, 0.000, End")}));
}

