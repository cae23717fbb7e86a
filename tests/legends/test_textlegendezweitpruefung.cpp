// A second look at the text legend, the soil-type list form and the general
// legend as the user meets them: what the dialogs show for a new legend, the
// legend switched off with OK, values typed in the same pass reaching the
// legend file, the file dialogs proposing the name chosen last, the free
// lines' editor at its line limit, one undo and redo over the free lines and
// the groundwater rows, and the general legend's date for a document that
// was never saved.
#include "tests/legends/legendendialog.h"
#include "tests/legends/textlegendeprogramm.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/textlegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

using legendendialog::alle;
using legendendialog::ctl;
using legendendialog::nach;

using platform::DialogControlType;
using platform::TemplateDialog;
using textlegendetest::dateischreiben;
using textlegendetest::dateizeilen;
using textlegendetest::kLegendenknopf;

std::string s(const QString& t) { return t.toStdString(); }

/// A number as an edit shows it, read back.
double zahl(const QString& t)
{
    QString z = t.trimmed();
    z.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double w = z.toDouble(&ok);
    EXPECT_TRUE(ok) << "\"" << s(t) << "\" is no number";
    return w;
}

/// Answers the next file dialog: notes the file it proposes (start folder
/// and name) and chooses `name`, or cancels when `name` is empty.
void dateivorschlag(QString* vorschlag, const QString& name)
{
    platform::queueResponder([=](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog) << s(m.title);
        if (m.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        *vorschlag = QDir::cleanPath(QDir(r->directory).filePath(r->fileText));
        if (name.isEmpty())
            return 0;
        r->selectedFiles = QStringList{name};
        return 1;
    });
}

const QString kFreieTexte = QStringLiteral("\"&Freie Texte\" ändern");
constexpr int idMemo = 10;
constexpr int idMemoLaden = 11;
constexpr int idMemoBeenden = 13;

class TextLegendeZweit : public textlegendetest::Programm
{
};

class TextLegendeZweitDialog : public TextLegendeZweit
{
};
class TextLegendeZweitDatei : public TextLegendeZweit
{
};
class TextLegendeZweitRueckgaengig : public TextLegendeZweit
{
};

} // namespace

// ---------------------------------------------------------------------------
// What the dialogs show

// A new legend, switched on: the main dialog shows the anchor, the sizes in
// millimetres and 50 lines a column; "GW-Symbole" shows the five default
// rows, all ticked, with their depth, date, text and kind; "Proben-Symbole"
// shows the three samples unticked.
TEST_F(TextLegendeZweitDialog, NewLegendShowsItsDefaultsInEveryDialog)
{
    textlegende->boollegende = 5;
    waehlen();
    antworten(&p, QStringLiteral("Grundwassers&ymbole"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("&Legende eintragen"))));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("mit &Rahmen"))));
        EXPECT_DOUBLE_EQ(zahl(d.text(nach(d, QStringLiteral("x [mm]:")))), 145.0);
        EXPECT_DOUBLE_EQ(zahl(d.text(nach(d, QStringLiteral("y [mm]:")))), 200.0);
        EXPECT_TRUE(d.text(nach(d, QStringLiteral("Überschrift:"))).trimmed().isEmpty());
        EXPECT_DOUBLE_EQ(zahl(d.text(nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")))), 3.0);
        EXPECT_DOUBLE_EQ(zahl(d.text(nach(d, QStringLiteral("Schriftgröße Texte [mm]:")))), 2.5);
        EXPECT_EQ(zahl(d.text(nach(d, QStringLiteral("max. Anzahl Zeilen")))), 50.0);
    });
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        for (const char* kopf : {"Tiefe", "Datum", "Text", "Art"})
            EXPECT_NE(ctl(d, QString::fromUtf8(kopf)), 0) << kopf;
        const std::vector<int> boxen = alle(d, DialogControlType::CheckBox);
        const std::vector<int> edits = alle(d, DialogControlType::Edit);
        const std::vector<int> listen = alle(d, DialogControlType::DropDownList);
        ASSERT_EQ(boxen.size(), 5u);
        ASSERT_EQ(edits.size(), 15u);
        ASSERT_EQ(listen.size(), 5u);
        const char* texte[] = {"Bohrende", "angebohrt", "GW Ruhe", "versickert", "angestiegen"};
        const int arten[] = {2, 3, 1, 4, 5};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_TRUE(d.isChecked(boxen[i]));
            EXPECT_EQ(d.text(edits[3 * i]).trimmed(), QStringLiteral("2,45"));
            EXPECT_EQ(d.text(edits[3 * i + 1]).trimmed(), QStringLiteral("30.04.14"));
            EXPECT_EQ(d.text(edits[3 * i + 2]).trimmed(), QString::fromUtf8(texte[i]));
            EXPECT_EQ(d.currentIndex(listen[i]), arten[i] - 1);
        }
    });
    antworten(&p, QStringLiteral("Probensymbole"));
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        for (const char* probe : {"Sonderprobe", "Kernprobe", "gestörte Probe"}) {
            const int id = ctl(d, QString::fromUtf8(probe));
            ASSERT_NE(id, 0) << probe;
            EXPECT_FALSE(d.isChecked(id)) << probe;
        }
    });
    antworten(&p, QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    ASSERT_EQ(p.size(), 6u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Legende GW-Symbole, Proben und \"Freie Texte\""));
    EXPECT_EQ(p[2].titel, QStringLiteral("GW-Symbole"));
    EXPECT_EQ(p[4].titel, QStringLiteral("Proben-Symbole"));
}

// The legend switched off with OK takes only the switch: the position, the
// heading, the sizes, the lines a column and the frame typed before stay
// out, and come back when the legend is switched on again.
TEST_F(TextLegendeZweitDialog, SwitchedOffWithOkTakesOnlyTheSwitch)
{
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("Zeichenerklärung");
    const QStringList vorher = textlegende->save();
    waehlen();
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("x [mm]:")), QStringLiteral("12"));
        d.typeText(nach(d, QStringLiteral("y [mm]:")), QStringLiteral("34"));
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("7"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße Texte [mm]:")), QStringLiteral("6"));
        d.typeText(nach(d, QStringLiteral("max. Anzahl Zeilen")), QStringLiteral("9"));
        d.click(ctl(d, QStringLiteral("mit &Rahmen")));
        d.click(ctl(d, QStringLiteral("&Legende eintragen")));
    });
    befehlausfuehren(2002);
    const ttextlegende& t = *textlegende;
    EXPECT_EQ(t.boollegende, 6) << verlauf(p);
    EXPECT_DOUBLE_EQ(t.xleg, 145.0);
    EXPECT_DOUBLE_EQ(t.yleg, 200.0);
    EXPECT_EQ(t.ueberschrift, QStringLiteral("Zeichenerklärung"));
    EXPECT_DOUBLE_EQ(t.imag_ueber, 30.0);
    EXPECT_DOUBLE_EQ(t.imag_text, 25.0);
    EXPECT_EQ(t.anzzeilen, 50);
    EXPECT_EQ(t.legendemitrahmen, 5);
    EXPECT_FALSE(datengesichert);

    // Switched on again without typing: the legend as it was.
    p.clear();
    waehlen();
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("&Legende eintragen"))); });
    befehlausfuehren(2002);
    EXPECT_EQ(textlegende->save(), vorher) << verlauf(p);
}

// ---------------------------------------------------------------------------
// The legend's own file

// "Speichern" takes over what was typed in the same pass before it writes:
// the heading, the size in tenths and the line count raised to five stand
// in the file, and the dialog opens again showing them. Abbruch afterwards
// gives the legend back its old heading; the file stays as written.
TEST_F(TextLegendeZweitDatei, SpeichernWritesWhatWasTypedInTheSamePass)
{
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("alt");
    const QString pfad = ordner + QStringLiteral("getippt.txtl_vrd");
    QString gezeigtzeilen, gezeigtueber;
    waehlen();
    antworten(&p, QStringLiteral("Speichern"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("neu getippt"));
        d.typeText(nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("4"));
        d.typeText(nach(d, QStringLiteral("max. Anzahl Zeilen")), QStringLiteral("2"));
    });
    antwort::dateiwaehlen(pfad);
    antworten(&p, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        gezeigtzeilen = d.text(nach(d, QStringLiteral("max. Anzahl Zeilen")));
        gezeigtueber = d.text(nach(d, QStringLiteral("Überschrift:")));
    });
    befehlausfuehren(2002);
    const QStringList z = dateizeilen(pfad);
    ASSERT_GE(z.size(), 10) << "no legend file written " << verlauf(p);
    EXPECT_EQ(z[0], QStringLiteral("QUOR txtlegende_01"));
    EXPECT_EQ(z[1], QStringLiteral("neu getippt"));
    EXPECT_DOUBLE_EQ(z[2].trimmed().toDouble(), 40.0);
    EXPECT_EQ(z[7], QStringLiteral("5")) << "the line count below five is written as five";
    EXPECT_EQ(gezeigtueber.trimmed(), QStringLiteral("neu getippt"));
    EXPECT_EQ(zahl(gezeigtzeilen), 5.0) << "the dialog opens again with what was taken";
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("alt")) << "Abbruch gives the heading back";
}

// The file dialogs of both legend files propose a file in the working folder
// named after the program the first time, and the file chosen last after
// that, for saving and loading alike. A cancelled "Laden" changes nothing.
TEST_F(TextLegendeZweitDatei, FileDialogsProposeTheFileChosenLast)
{
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("gespeichert");
    const QString text = ordner + QStringLiteral("eigene.txtl_vrd");
    QString v1, v2, v3;
    waehlen();
    antworten(&p, QStringLiteral("Speichern"));
    dateivorschlag(&v1, text);
    antworten(&p, QStringLiteral("Laden"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("danach"));
    });
    dateivorschlag(&v2, QString());
    antworten(&p, QStringLiteral("Speichern"));
    dateivorschlag(&v3, QString());
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_EQ(v1, QDir::cleanPath(arbeitsverzeichnis + programmname + QStringLiteral(".txtl_vrd"))) << verlauf(p);
    EXPECT_EQ(v2, QDir::cleanPath(text)) << "\"Laden\" after saving";
    EXPECT_EQ(v3, QDir::cleanPath(text)) << "\"Speichern\" again";
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("danach")) << "the cancelled load read nothing";
    EXPECT_EQ(dateizeilen(text).value(1), QStringLiteral("gespeichert"));

    // The soil-type list form keeps its own file name.
    Bodenlegende->aktliststr = {QStringLiteral("S (Sand)")};
    Bodenlegende->aktlistcode = {QStringLiteral("30")};
    const QString boden = ordner + QStringLiteral("liste.boa");
    QString b1, b2, b3;
    int nachabbruch = -1;
    antwort::imDialog([&](TemplateDialog& d) {
        d.click(idBlSpeichern);
        d.click(idBlLaden); // cancelled
        nachabbruch = d.itemCount(idBlLegendenwerte);
        d.click(idBlSpeichern); // cancelled
        d.click(idBlAbbruch);
    });
    dateivorschlag(&b1, boden);
    dateivorschlag(&b2, QString());
    dateivorschlag(&b3, QString());
    Bodenlegende->zeigen();
    EXPECT_EQ(b1, QDir::cleanPath(arbeitsverzeichnis + programmname + QStringLiteral(".boa")));
    EXPECT_EQ(b2, QDir::cleanPath(boden)) << "\"La&den\" after saving";
    EXPECT_EQ(b3, QDir::cleanPath(boden));
    EXPECT_EQ(nachabbruch, 1) << "the cancelled load left the list";
    EXPECT_EQ(dateizeilen(boden), (QStringList{QStringLiteral("QUORBodenartlegende"), QStringLiteral("1"),
                                               QStringLiteral("S (Sand)"), QStringLiteral("30")}));
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("S (Sand)")});
}

// The free lines' editor holds at most a thousand lines: more typed into it
// are cut to the first thousand with "Zu viele Zeilen !" and the editor
// closes with them.
TEST_F(TextLegendeZweitDatei, EditorCutsTooManyTypedLinesWithAWord)
{
    textlegende->boollegende = 5;
    textmemo->zeilen = {QStringLiteral("alt")};
    QStringList viele;
    for (int i = 1; i <= 1003; ++i)
        viele << QStringLiteral("Zeile %1").arg(i);
    waehlen();
    antworten(&p, kFreieTexte);
    antwort::imDialog([&](TemplateDialog& d) {
        d.typeText(idMemo, viele.join(QStringLiteral("\r\n")));
        d.click(idMemoBeenden);
    });
    QString meldung;
    antwort::meldung(&meldung, 1);
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Zu viele Zeilen"))) << s(meldung) << verlauf(p);
    ASSERT_EQ(textmemo->zeilen.size(), 1000);
    EXPECT_EQ(textmemo->zeilen.first(), QStringLiteral("Zeile 1"));
    EXPECT_EQ(textmemo->zeilen.last(), QStringLiteral("Zeile 1000"));
}

// A text file of more lines than the editor holds, loaded through its
// "&Laden": typing as many is refused with "Zu viele Zeilen !", and the
// user is told here too rather than losing lines unseen.
TEST_F(TextLegendeZweitDatei, EditorTellsWhenATextFileHasTooManyLines)
{
    textlegende->boollegende = 5;
    textmemo->zeilen = {QStringLiteral("alt")};
    QStringList viele;
    for (int i = 1; i <= 1005; ++i)
        viele << QStringLiteral("Messwert %1").arg(i);
    const QString pfad = ordner + QStringLiteral("lang.txt");
    dateischreiben(pfad, viele);
    QStringList meldungen;
    waehlen();
    antworten(&p, kFreieTexte);
    antwort::imDialog([&](TemplateDialog& d) {
        d.click(idMemoLaden);
        d.click(idMemoBeenden);
    });
    antwort::dateiwaehlen(pfad);
    // Whatever boxes come are noted and confirmed; the legend dialog gets OK.
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&meldungen](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::MessageBox) {
                meldungen << r.text;
                return 1;
            }
            TemplateDialog& d = antwort::fenster(r);
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            return 0;
        });
    befehlausfuehren(2002);
    platform::clearResponders();
    const bool allebehalten = textmemo->zeilen == viele;
    EXPECT_TRUE(allebehalten || !meldungen.isEmpty())
        << textmemo->zeilen.size() << " of " << viele.size() << " lines kept and nothing said " << verlauf(p);
    if (!allebehalten) {
        ASSERT_EQ(meldungen.size(), 1) << meldungen.join(u'/').toStdString();
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Zu viele Zeilen !"))) << meldungen[0].toStdString();
        EXPECT_EQ(textmemo->zeilen, viele.mid(0, 1000));
    }
}

// ---------------------------------------------------------------------------
// Undo

// Free lines changed in the editor and a groundwater row switched off, then
// OK: every pass of the dialog is an undo step, so undoing the three passes
// gives back the lines and the row, the document as it was; redoing them
// brings the change again.
TEST_F(TextLegendeZweitRueckgaengig, UndoAndRedoCoverTheFreeLinesAndTheRows)
{
    schnappschussdiensteeintragen();
    keindokument = false;
    textlegende->boollegende = 5;
    textmemo->zeilen = {QStringLiteral("eins"), QStringLiteral("zwei")};
    const QByteArray vorher = dokumentbytes();
    waehlen();
    antworten(&p, kFreieTexte);
    antwort::imDialog([](TemplateDialog& d) {
        d.typeText(idMemo, QStringLiteral("neu 1\r\nneu 2\r\nneu 3"));
        d.click(idMemoBeenden);
    });
    antworten(&p, QStringLiteral("Grundwassers&ymbole"));
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(alle(d, DialogControlType::CheckBox)[1]); });
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    const QStringList neu{QStringLiteral("neu 1"), QStringLiteral("neu 2"), QStringLiteral("neu 3")};
    ASSERT_EQ(textmemo->zeilen, neu) << verlauf(p);
    ASSERT_EQ(textlegende->gwsymbol[2].darstellen, 6);
    const QByteArray nachher = dokumentbytes();

    for (int i = 0; i < 3; ++i)
        befehlausfuehren(201);
    EXPECT_EQ(textmemo->zeilen, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
    EXPECT_EQ(textlegende->gwsymbol[2].darstellen, 5);
    EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";

    for (int i = 0; i < 3; ++i)
        befehlausfuehren(202);
    EXPECT_EQ(textmemo->zeilen, neu);
    EXPECT_EQ(textlegende->gwsymbol[2].darstellen, 6);
    EXPECT_TRUE(dokumentbytes() == nachher) << "redo brings the change again";
}

// A legend file loaded through "Laden" and confirmed with OK: undoing the
// two passes gives back the heading, the rows and the free lines from before
// the load.
TEST_F(TextLegendeZweitRueckgaengig, UndoTakesBackALoadedLegendFile)
{
    schnappschussdiensteeintragen();
    keindokument = false;
    const QString pfad = ordner + QStringLiteral("fremd.txtl_vrd");
    textlegende->ueberschrift = QStringLiteral("aus der Datei");
    textlegende->gwsymbol[5].darstellen = 6;
    textmemo->zeilen = {QStringLiteral("Datei a"), QStringLiteral("Datei b")};
    antwort::dateiwaehlen(pfad);
    textlegende->dateispeichern();
    ASSERT_EQ(dateizeilen(pfad).value(1), QStringLiteral("aus der Datei"));

    textlegende->null();
    textlegende->boollegende = 5;
    textlegende->ueberschrift = QStringLiteral("offen");
    textmemo->zeilen = {QStringLiteral("offen 1")};
    const QByteArray vorher = dokumentbytes();
    waehlen();
    antworten(&p, QStringLiteral("Laden"));
    antwort::dateiwaehlen(pfad);
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(2002);
    ASSERT_EQ(textlegende->ueberschrift, QStringLiteral("aus der Datei")) << verlauf(p);
    ASSERT_EQ(textmemo->zeilen.size(), 2);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    befehlausfuehren(201);
    EXPECT_EQ(textlegende->ueberschrift, QStringLiteral("offen"));
    EXPECT_EQ(textlegende->gwsymbol[5].darstellen, 5);
    EXPECT_EQ(textmemo->zeilen, QStringList{QStringLiteral("offen 1")});
    EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";
}

// ---------------------------------------------------------------------------
// The general legend of a document never saved

namespace
{

class TextLegendeZweitAllgemein : public logtest::LogTest
{
};

} // namespace

// A document that has no file yet: "Datum und Uhrzeit" shows today's date
// and a time, as for any file whose date cannot be read; with "Datum" alone
// no time line is written.
TEST_F(TextLegendeZweitAllgemein, UnsavedDocumentShowsTodaysDate)
{
    tallgemeinlegende a;
    a.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    a.boollegende = 5;
    a.mitdatumuhrzeit = 3;
    const auto alt = legendendienste.dokumentname;
    legendendienste.dokumentname = [] { return QString(); };
    const QDate heute = QDate::currentDate();
    auto zeilen = [&](const QString& anfang, const QStringList& texte) {
        QStringList r;
        for (const QString& x : texte)
            if (x.startsWith(anfang))
                r << x;
        return r;
    };
    {
        logtest::Textprotokoll t(trace);
        a.paint();
        const QStringList texte = t.texte();
        const QStringList datum = zeilen(QStringLiteral("Datum: "), texte);
        const QStringList zeit = zeilen(QStringLiteral("Uhrzeit: "), texte);
        ASSERT_EQ(datum.size(), 1) << s(texte.join(QLatin1Char('/')));
        ASSERT_EQ(zeit.size(), 1) << s(texte.join(QLatin1Char('/')));
        // The date in the system's format: today's day and year stand in it.
        const bool heutig = datum[0].contains(QString::number(heute.year())) &&
                            datum[0].contains(QString::number(heute.day()));
        EXPECT_TRUE(heutig || QDate::currentDate() != heute) << s(datum[0]);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}")).match(zeit[0]).hasMatch()) << s(zeit[0]);
    }
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        a.mitdatumuhrzeit = 1;
        a.paint();
        const QStringList texte = t.texte();
        EXPECT_EQ(zeilen(QStringLiteral("Datum: "), texte).size(), 1);
        EXPECT_TRUE(zeilen(QStringLiteral("Uhrzeit: "), texte).isEmpty()) << s(texte.join(QLatin1Char('/')));
    }
    legendendienste.dokumentname = alt;
}
