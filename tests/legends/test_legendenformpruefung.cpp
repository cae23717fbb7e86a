// The soil-type list form and the general legend as the user meets them:
// entries dragged from the catalogue lists, put in order and removed in the
// form, what OK, Abbruch and the legend file leave stored, and what a
// document brings; the general legend's dialog with its switches and
// values, its document block to the byte, its lines and frame on the
// sheet, moving it by its frame corner and finding it with the mouse.
#include "tests/legends/legendendialog.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/allesdrucken.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/programmtest.h"
#include "tests/support/protokoll.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace
{

using legendendialog::ctl;
using legendendialog::nach;
using legendendialog::alle;
using legendendialog::dialog;

using platform::DialogControlType;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// A line reader over a list of lines.
Zeilenleser leser(const QStringList& zeilen, int& pos)
{
    pos = 0;
    return [&zeilen, &pos](QString& z) {
        if (pos >= zeilen.size())
            return false;
        z = zeilen[pos++];
        return true;
    };
}

void dateischreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/// The entries of a list of the form.
QStringList eintraege(TemplateDialog& d, int id)
{
    QStringList l;
    for (int i = 0; i < d.itemCount(id); ++i)
        l << d.itemText(id, i);
    return l;
}

/// What a catalogue list of the form must offer: the entries with a code,
/// each as its text and its code.
struct Katalog {
    QStringList texte;
    QStringList codes;
};

Katalog katalog(int (tsep::*anzahl)() const, QString (tsep::*alles)(int) const, int (tsep::*code)(int) const)
{
    Katalog k;
    for (int i = 1; i <= (sep->*anzahl)(); ++i)
        if ((sep->*code)(i) != 0) {
            k.texte << (sep->*alles)(i);
            k.codes << QString::number((sep->*code)(i));
        }
    return k;
}

const QString kTitel = QStringLiteral("Allgemein (Werte in mm)");
const QString kSchalter = QStringLiteral("Legende \"Allgemein\" darstellen");

/// The program after "New", in a fresh settings folder.
class LegendenFormPruefFixture : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }

    /// The legend chooser, then the general legend's button.
    void waehlen() { dialog(QStringLiteral("Legenden"), QStringLiteral("A&llgemein (Dateiname)")); }

    /// Four entries of the user's own list with their codes.
    void vierbodenarten()
    {
        Bodenlegende->aktliststr = vier;
        Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("20"),
                                     QStringLiteral("10")};
    }

    const QStringList vier{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)"), QStringLiteral("U (Schluff)"),
                           QStringLiteral("T (Ton)")};
    QString ordner;
};

} // namespace

// ---------------------------------------------------------------------------
// The soil-type list form

class LegendenFormPruefBodenarten : public LegendenFormPruefFixture
{
};

// Entries dragged from each catalogue list are appended to the legend list
// with their catalogue codes, whatever row they are dropped on; the same
// entry again adds nothing; the legend list cannot be dragged onto a
// catalogue list, and a drag between catalogue lists leaves the legend
// list alone. OK stores texts and codes in list order.
TEST_F(LegendenFormPruefBodenarten, CatalogueEntriesDraggedInAreAppendedWithTheirCodes)
{
    ASSERT_TRUE(sep);
    const Katalog haupt = katalog(&tsep::getanzpetroh, &tsep::getpetrohalles, &tsep::getpetrohcode);
    const Katalog neben = katalog(&tsep::getanzpetron, &tsep::getpetronalles, &tsep::getpetroncode);
    const Katalog genese = katalog(&tsep::getanzgenese, &tsep::getgenesealles, &tsep::getgenesecode);
    ASSERT_GE(haupt.texte.size(), 2);
    ASSERT_GE(neben.texte.size(), 2);
    ASSERT_GE(genese.texte.size(), 1);
    QStringList gezeigtneben, nacheins, nachzweimal, nachverweigert, nachquer;
    bool legendeaufkatalog = true;
    antwort::imDialog([&](TemplateDialog& d) {
        gezeigtneben = eintraege(d, idBlPetron);
        d.selectItem(idBlPetroh, 1);
        EXPECT_TRUE(d.dragItem(idBlPetroh, 1, idBlLegendenwerte, 0));
        nacheins = eintraege(d, idBlLegendenwerte);
        d.selectItem(idBlPetron, 1);
        EXPECT_TRUE(d.dragItem(idBlPetron, 1, idBlLegendenwerte, 0));
        d.selectItem(idBlPetroh, 1);
        d.dragItem(idBlPetroh, 1, idBlLegendenwerte, 1);
        nachzweimal = eintraege(d, idBlLegendenwerte);
        // Dropped on the first row, still appended at the end.
        d.selectItem(idBlGenese, 0);
        EXPECT_TRUE(d.dragItem(idBlGenese, 0, idBlLegendenwerte, 0));
        d.selectItem(idBlLegendenwerte, 0);
        legendeaufkatalog = d.dragItem(idBlLegendenwerte, 0, idBlPetron, 0);
        nachverweigert = eintraege(d, idBlLegendenwerte);
        d.selectItem(idBlPetroh, 0);
        d.dragItem(idBlPetroh, 0, idBlGenese, 0);
        nachquer = eintraege(d, idBlLegendenwerte);
        d.click(idBlOK);
    });
    Bodenlegende->zeigen();
    EXPECT_EQ(gezeigtneben, neben.texte) << "the secondary soils of the catalogue with a code, in its order";
    EXPECT_EQ(nacheins, QStringList{haupt.texte[1]});
    EXPECT_EQ(nachzweimal, (QStringList{haupt.texte[1], neben.texte[1]})) << "the same entry twice";
    const QStringList drei{haupt.texte[1], neben.texte[1], genese.texte[0]};
    EXPECT_FALSE(legendeaufkatalog) << "the legend list was taken by a catalogue list";
    EXPECT_EQ(nachverweigert, drei);
    EXPECT_EQ(nachquer, drei) << "a drag between catalogue lists changed the legend list";
    EXPECT_EQ(Bodenlegende->aktliststr, drei);
    EXPECT_EQ(Bodenlegende->aktlistcode, (QStringList{haupt.codes[1], neben.codes[1], genese.codes[0]}));
}

// An entry dropped on a row of the legend list moves there with its code,
// up or down; dropped on its own row it stays.
TEST_F(LegendenFormPruefBodenarten, EntryDroppedOnARowMovesThereWithItsCode)
{
    vierbodenarten();
    QStringList nachhoch, nachrunter, nachselbst;
    antwort::imDialog([&](TemplateDialog& d) {
        d.selectItem(idBlLegendenwerte, 3);
        d.dragItem(idBlLegendenwerte, 3, idBlLegendenwerte, 1);
        nachhoch = eintraege(d, idBlLegendenwerte);
        d.selectItem(idBlLegendenwerte, 0);
        d.dragItem(idBlLegendenwerte, 0, idBlLegendenwerte, 2);
        nachrunter = eintraege(d, idBlLegendenwerte);
        d.selectItem(idBlLegendenwerte, 3);
        d.dragItem(idBlLegendenwerte, 3, idBlLegendenwerte, 3);
        nachselbst = eintraege(d, idBlLegendenwerte);
        d.click(idBlOK);
    });
    Bodenlegende->zeigen();
    EXPECT_EQ(nachhoch, (QStringList{vier[0], vier[3], vier[1], vier[2]}));
    EXPECT_EQ(nachrunter, (QStringList{vier[3], vier[1], vier[0], vier[2]}));
    EXPECT_EQ(nachselbst, nachrunter);
    EXPECT_EQ(Bodenlegende->aktliststr, nachrunter);
    EXPECT_EQ(Bodenlegende->aktlistcode,
              (QStringList{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("20")}));
}

// In a long legend list scrolled to its end, an entry dropped on a row
// lands on the row under the mouse, not on one counted from the list's top.
TEST_F(LegendenFormPruefBodenarten, DropInAScrolledListLandsOnTheRowUnderTheMouse)
{
    Bodenlegende->aktliststr.clear();
    Bodenlegende->aktlistcode.clear();
    for (int i = 1; i <= 60; ++i) {
        Bodenlegende->aktliststr << QStringLiteral("B%1 (Boden %1)").arg(i);
        Bodenlegende->aktlistcode << QString::number(100 + i);
    }
    QStringList nachher;
    antwort::imDialog([&](TemplateDialog& d) {
        d.selectItem(idBlLegendenwerte, 59);
        d.dragItem(idBlLegendenwerte, 59, idBlLegendenwerte, 45);
        nachher = eintraege(d, idBlLegendenwerte);
        d.click(idBlOK);
    });
    Bodenlegende->zeigen();
    ASSERT_EQ(nachher.size(), 60);
    EXPECT_EQ(nachher[45], QStringLiteral("B60 (Boden 60)")) << s(nachher.join(QLatin1Char('|')));
    EXPECT_EQ(Bodenlegende->aktlistcode.value(45), QStringLiteral("160"));
    EXPECT_EQ(nachher[59], QStringLiteral("B59 (Boden 59)"));
}

// Only the Delete key removes the selected entry, and its code goes with
// it; Backspace and Insert remove nothing.
TEST_F(LegendenFormPruefBodenarten, OnlyTheDeleteKeyRemovesTheSelectedEntry)
{
    vierbodenarten();
    QStringList nachanderen, nachentf;
    antwort::imDialog([&](TemplateDialog& d) {
        d.selectItem(idBlLegendenwerte, 1);
        d.pressKey(idBlLegendenwerte, 8);
        d.pressKey(idBlLegendenwerte, 45);
        nachanderen = eintraege(d, idBlLegendenwerte);
        d.selectItem(idBlLegendenwerte, 2);
        d.pressKey(idBlLegendenwerte, 46);
        nachentf = eintraege(d, idBlLegendenwerte);
        d.click(idBlOK);
    });
    Bodenlegende->zeigen();
    EXPECT_EQ(nachanderen, vier);
    EXPECT_EQ(nachentf, (QStringList{vier[0], vier[1], vier[3]}));
    EXPECT_EQ(Bodenlegende->aktliststr, nachentf);
    EXPECT_EQ(Bodenlegende->aktlistcode, (QStringList{QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("10")}));
}

// Entries removed in the form and then "&Abbruch": the document written
// afterwards still carries the whole stored list, three lines an entry,
// and reading it back gives that list with its codes.
TEST_F(LegendenFormPruefBodenarten, DocumentAfterAbbruchCarriesTheWholeStoredList)
{
    vierbodenarten();
    antwort::imDialog([](TemplateDialog& d) {
        d.selectItem(idBlLegendenwerte, 0);
        d.pressKey(idBlLegendenwerte, 46);
        EXPECT_TRUE(d.dragItem(idBlLegendenwerte, 0, idBlPapierkorb, 0));
        d.selectItem(idBlLegendenwerte, 0);
        d.pressKey(idBlLegendenwerte, 46);
        EXPECT_EQ(d.itemCount(idBlLegendenwerte), 1);
        d.click(idBlAbbruch);
    });
    EXPECT_FALSE(Bodenlegende->zeigen());
    EXPECT_EQ(Bodenlegende->aktliststr, vier);
    keindokument = false;
    const QByteArray b = dokumentbytes();
    const QStringList z = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    bool gefunden = false;
    for (int i = 0; i + 12 < z.size() && !gefunden; ++i)
        gefunden = z[i] == QStringLiteral("4") && z[i + 2] == vier[0] && z[i + 3] == QStringLiteral("40") &&
                   z[i + 5] == vier[1] && z[i + 6] == QStringLiteral("30") && z[i + 8] == vier[2] &&
                   z[i + 9] == QStringLiteral("20") && z[i + 11] == vier[3] && z[i + 12] == QStringLiteral("10");
    EXPECT_TRUE(gefunden) << "no block of the four stored entries in the document";
    Bodenlegende->standard();
    ASSERT_EQ(dokumentauslesen(b, ordner + QStringLiteral("abbruch.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->aktliststr, vier);
    EXPECT_EQ(Bodenlegende->getaktlistcode(4), 10);
}

// Opening a document replaces the user's soil-type list with the
// document's own; a document without one leaves no list behind.
TEST_F(LegendenFormPruefBodenarten, OpeningADocumentBringsItsOwnList)
{
    keindokument = false;
    const QByteArray ohne = dokumentbytes();
    Bodenlegende->aktliststr = {QStringLiteral("Mu (Mutterboden)")};
    Bodenlegende->aktlistcode = {QStringLiteral("7")};
    const QByteArray mit = dokumentbytes();
    vierbodenarten();
    ASSERT_EQ(dokumentauslesen(mit, ordner + QStringLiteral("mit.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->aktliststr, QStringList{QStringLiteral("Mu (Mutterboden)")});
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), 7);
    ASSERT_EQ(dokumentauslesen(ohne, ordner + QStringLiteral("ohne.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(Bodenlegende->getaktlistcount(), 0) << "the list of the document opened before stayed";
    EXPECT_TRUE(Bodenlegende->aktlistcode.isEmpty());
}

// The program starts with the soil-type list and the general legend of
// its settings file.
TEST_F(LegendenFormPruefBodenarten, ProgramStartsWithTheListAndLegendOfTheSettings)
{
    vierbodenarten();
    allgemeinlegende->boollegende = 5;
    allgemeinlegende->ueberschrift = QStringLiteral("Aus den Einstellungen");
    allgemeinlegende->xleg = 77.25;
    allgemeinlegende->mitdatumuhrzeit = 3;
    ASSERT_TRUE(einstellungenschreiben(einstellungsdateiname).isEmpty()) << s(einstellungsdateiname);
    programmabbauen();
    programmstarten({});
    ASSERT_TRUE(Bodenlegende && allgemeinlegende);
    EXPECT_EQ(Bodenlegende->aktliststr, vier);
    EXPECT_EQ(Bodenlegende->getaktlistcode(4), 10);
    EXPECT_EQ(allgemeinlegende->boollegende, 5);
    EXPECT_EQ(allgemeinlegende->ueberschrift, QStringLiteral("Aus den Einstellungen"));
    EXPECT_DOUBLE_EQ(allgemeinlegende->xleg, 77.25);
    EXPECT_EQ(allgemeinlegende->mitdatumuhrzeit, 3);
}

// A legend file loaded and taken with "&OK" becomes the stored list with
// the file's codes; a file of no entries empties the list.
TEST_F(LegendenFormPruefBodenarten, LegendFileTakenWithOkBringsItsCodes)
{
    vierbodenarten();
    const QString zwei = ordner + QStringLiteral("zwei.boa");
    dateischreiben(zwei, "QUORBodenartlegende\r\n2\r\nfS (Feinsand)\r\n31\r\nX (Steine)\r\n50\r\n");
    const QString keine = ordner + QStringLiteral("keine.boa");
    dateischreiben(keine, "QUORBodenartlegende\r\n0\r\n");
    antwort::imDialog([](TemplateDialog& d) {
        d.click(idBlLaden);
        d.click(idBlOK);
    });
    antwort::dateiwaehlen(zwei);
    EXPECT_TRUE(Bodenlegende->zeigen());
    EXPECT_EQ(Bodenlegende->aktliststr, (QStringList{QStringLiteral("fS (Feinsand)"), QStringLiteral("X (Steine)")}));
    EXPECT_EQ(Bodenlegende->getaktlistcode(1), 31);
    EXPECT_EQ(Bodenlegende->getaktlistcode(2), 50);

    int geladen = -1;
    antwort::imDialog([&geladen](TemplateDialog& d) {
        d.click(idBlLaden);
        geladen = d.itemCount(idBlLegendenwerte);
        d.click(idBlOK);
    });
    antwort::dateiwaehlen(keine);
    Bodenlegende->zeigen();
    EXPECT_EQ(geladen, 0);
    EXPECT_EQ(Bodenlegende->getaktlistcount(), 0);
    EXPECT_TRUE(Bodenlegende->aktlistcode.isEmpty());
}

// ---------------------------------------------------------------------------
// The general legend's dialog, document block and mouse tests

class LegendenFormPruefDialog : public LegendenFormPruefFixture
{
  protected:
    /// A shown legend with a value in every field.
    void belegen()
    {
        tallgemeinlegende& a = *allgemeinlegende;
        a.boollegende = 5;
        a.ueberschrift = QStringLiteral("Baugrund");
        a.xleg = 123.456;
        a.yleg = 7.5;
        a.imag_leg = 25;
        a.mitrahmen = 6;
        a.mitdateinamen = 2;
        a.mitdatumuhrzeit = 1;
    }
};

// The dialog shows the legend's values: positions with two decimals, the
// size in millimetres, the frame switch and the chosen file-name and date
// entries among the offered ones. Everything but the switch and the two
// buttons follows the switch.
TEST_F(LegendenFormPruefDialog, ShowsTheValuesAndItsControlsFollowTheSwitch)
{
    belegen();
    waehlen();
    dialog(kTitel, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const int schalter = ctl(d, kSchalter);
        ASSERT_NE(schalter, 0);
        EXPECT_TRUE(d.isChecked(schalter));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Überschrift:"))).trimmed(), QStringLiteral("Baugrund"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("x-Wert:"))).trimmed(), QStringLiteral("123.46"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("y-Wert:"))).trimmed(), QStringLiteral("7.50"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Schriftgröße [mm]:"))).trimmed(), QStringLiteral("2.5"));
        const int rahmen = ctl(d, QStringLiteral("&Mit Rahmen"));
        ASSERT_NE(rahmen, 0);
        EXPECT_FALSE(d.isChecked(rahmen));
        const std::vector<int> l = alle(d, DialogControlType::DropDownList);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(eintraege(d, l[0]), (QStringList{QStringLiteral("Dateiname nicht eintragen"),
                                                    QStringLiteral("Dateiname in Kurzform"),
                                                    QStringLiteral("Dateiname vollständig")}));
        EXPECT_EQ(eintraege(d, l[1]), (QStringList{QStringLiteral("Ohne Datum und Uhrzeit"), QStringLiteral("Datum"),
                                                    QStringLiteral("Uhrzeit"), QStringLiteral("Datum und Uhrzeit")}));
        EXPECT_EQ(d.currentIndex(l[0]), 2);
        EXPECT_EQ(d.currentIndex(l[1]), 1);
        const int farbe = ctl(d, QStringLiteral("Hintergrundfarbe"));
        EXPECT_NE(farbe, 0);
        std::vector<int> folgen{nach(d, QStringLiteral("Überschrift:")), nach(d, QStringLiteral("x-Wert:")),
                                nach(d, QStringLiteral("y-Wert:")), nach(d, QStringLiteral("Schriftgröße [mm]:")),
                                rahmen, l[0], l[1], farbe};
        for (int id : folgen)
            EXPECT_TRUE(d.isEnabled(id)) << s(d.text(id));
        d.click(schalter);
        for (int id : folgen)
            EXPECT_FALSE(d.isEnabled(id)) << "with the legend switched off: " << s(d.text(id));
        EXPECT_TRUE(d.isEnabled(schalter));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&OK"))));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Abbruch"))));
        d.click(schalter);
        for (int id : folgen)
            EXPECT_TRUE(d.isEnabled(id)) << "switched on again: " << s(d.text(id));
    });
    befehlausfuehren(2002);
    EXPECT_TRUE(datengesichert);
}

// The legend switched off with OK takes only the switch: what was typed
// before stays out. The step is one undo step.
TEST_F(LegendenFormPruefDialog, SwitchedOffTakesOnlyTheSwitchAndUndoBringsItBack)
{
    schnappschussdiensteeintragen();
    keindokument = false;
    belegen();
    const QByteArray vorher = dokumentbytes();
    waehlen();
    dialog(kTitel, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("verworfen"));
        d.typeText(nach(d, QStringLiteral("x-Wert:")), QStringLiteral("10"));
        d.selectItem(alle(d, DialogControlType::DropDownList)[1], 3);
        d.click(ctl(d, kSchalter));
    });
    befehlausfuehren(2002);
    const tallgemeinlegende& a = *allgemeinlegende;
    EXPECT_EQ(a.boollegende, 6);
    EXPECT_EQ(a.ueberschrift.trimmed(), QStringLiteral("Baugrund"));
    EXPECT_DOUBLE_EQ(a.xleg, 123.456);
    EXPECT_EQ(a.mitdatumuhrzeit, 1);
    EXPECT_FALSE(a.gesichert);
    EXPECT_FALSE(datengesichert);
    befehlausfuehren(201);
    EXPECT_EQ(allgemeinlegende->boollegende, 5);
    EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the document back";
}

// The size is typed in millimetres and kept in tenths, small or large; a
// heading longer than the edit takes is cut to 120 characters.
TEST_F(LegendenFormPruefDialog, SizeInMillimetresAndTheHeadingAtItsLength)
{
    const QString lang = QString(130, QLatin1Char('k'));
    const std::pair<const char*, double> faelle[] = {{"0.5", 5.0}, {"12.5", 125.0}};
    for (const auto& fall : faelle) {
        const char* getippt = fall.first;
        const double zehntel = fall.second;
        SCOPED_TRACE(getippt);
        waehlen();
        dialog(kTitel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            if (!d.isChecked(ctl(d, kSchalter)))
                d.click(ctl(d, kSchalter));
            d.typeText(nach(d, QStringLiteral("Schriftgröße [mm]:")), QString::fromUtf8(getippt));
            d.typeText(nach(d, QStringLiteral("Überschrift:")), lang);
        });
        befehlausfuehren(2002);
        EXPECT_DOUBLE_EQ(allgemeinlegende->imag_leg, zehntel);
        EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), lang.left(120));
    }
}

// The block in the document, line for line: reals in the 23-character
// exponent form, integers plainly, the heading, and the last line with a
// TAB after every value.
TEST_F(LegendenFormPruefDialog, DocumentBlockToTheByte)
{
    keindokument = false;
    const QByteArray neu = dokumentbytes();
    EXPECT_TRUE(neu.contains("\r\n 3.00000000000000E+0001\r\n6\r\n 5.00000000000000E+0001\r\n"
                             " 5.00000000000000E+0001\r\n10\r\n1\r\n\r\n5\r\n0\t255\t255\t255\t\r\n"))
        << "the block of a new document's legend";
    tallgemeinlegende& a = *allgemeinlegende;
    a.boollegende = 5;
    a.imag_leg = 4.5;
    a.xleg = -12.5;
    a.yleg = 0.0;
    a.anzzeilen = 3;
    a.mitdateinamen = 0;
    a.ueberschrift = QStringLiteral("Bauvorhaben Süd");
    a.mitrahmen = 6;
    a.mitdatumuhrzeit = 2;
    a.myrgb = {0, 128, 7};
    const QByteArray b = dokumentbytes();
    EXPECT_TRUE(b.contains("\r\n 4.50000000000000E+0000\r\n5\r\n-1.25000000000000E+0001\r\n"
                           " 0.00000000000000E+0000\r\n3\r\n0\r\nBauvorhaben S\xfc" "d\r\n6\r\n2\t0\t128\t7\t\r\n"))
        << "the block of a changed legend";
    a.null();
    ASSERT_EQ(dokumentauslesen(b, ordner + QStringLiteral("block.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_DOUBLE_EQ(a.xleg, -12.5);
    EXPECT_EQ(a.ueberschrift, QStringLiteral("Bauvorhaben Süd"));
    EXPECT_EQ(a.myrgb, (rcolor_ext{0, 128, 7}));
}

// The last line of the block: without a TAB it is the date switch alone
// and the background is white; an empty or wrong colour field keeps white
// for that colour. Reading marks nothing as saved.
TEST_F(LegendenFormPruefDialog, LastBlockLineWithAndWithoutTabs)
{
    const struct {
        const char* zeile;
        int datum;
        rcolor_ext farbe;
    } faelle[] = {
        {"2", 2, {255, 255, 255}},
        {"3\t\t7\tblau\t", 3, {255, 7, 255}},
        {"1\t10\t20\t30", 1, {10, 20, 30}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        tallgemeinlegende a;
        a.myrgb = {1, 2, 3};
        a.gesichert = false;
        const QStringList block{QStringLiteral(" 3.0E+0001"), QStringLiteral("5"), QStringLiteral("60"),
                                QStringLiteral("70.5"), QStringLiteral("4"), QStringLiteral("2"),
                                QStringLiteral("Kopf"), QStringLiteral("6"), QString::fromUtf8(f.zeile)};
        int pos = 0;
        ASSERT_TRUE(a.load(leser(block, pos)));
        EXPECT_EQ(a.mitdatumuhrzeit, f.datum);
        EXPECT_EQ(a.myrgb, f.farbe);
        EXPECT_FALSE(a.gesichert);
        EXPECT_DOUBLE_EQ(a.xleg, 60.0);
        EXPECT_DOUBLE_EQ(a.yleg, 70.5);
        EXPECT_EQ(a.anzzeilen, 4);
        EXPECT_EQ(a.mitdateinamen, 2);
        EXPECT_EQ(a.ueberschrift, QStringLiteral("Kopf"));
        EXPECT_EQ(a.mitrahmen, 6);
    }
}

namespace
{

/// The view set for a mouse test and given back afterwards.
class Ansicht
{
  public:
    Ansicht()
    {
        hori = 100;
        verti = 50;
        clientlinks = 3;
        clientoben = 7;
        clienthoehe = 4000;
        vergroesserung = 2;
        vergroesserungstandard = 1;
        blattfaktor = 1;
    }
    ~Ansicht()
    {
        hori = m_int[0];
        verti = m_int[1];
        clientlinks = m_int[2];
        clientoben = m_int[3];
        clienthoehe = m_int[4];
        vergroesserung = m_real[0];
        vergroesserungstandard = m_real[1];
        blattfaktor = m_real[2];
    }
    /// Sheet millimetres to client pixels.
    static qint32 px(double mm) { return qint32(std::lround(mm * 12768 / (297.0 * 2) - 100 + 3)); }
    static qint32 py(double mm) { return qint32(std::lround(4000 + 50 - 7 - mm * 12768 / (297.0 * 2))); }

  private:
    int m_int[5] = {hori, verti, clientlinks, clientoben, clienthoehe};
    double m_real[3] = {vergroesserung, vergroesserungstandard, blattfaktor};
};

} // namespace

// A click inside the frame of the shown legend opens its dialog; a click
// beside it does nothing; a hidden legend is not found. The move tool gets
// the clicked point, the frame's size and the way to its lower left corner.
TEST_F(LegendenFormPruefDialog, ClickAndMoveToolFindTheFrame)
{
    Ansicht ansicht;
    tallgemeinlegende& a = *allgemeinlegende;
    a.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    a.boollegende = 5;
    a.xllegende = 100;
    a.xrlegende = 200;
    a.yulegende = 100;
    a.yolegende = 150;
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_TRUE(a.finden(Ansicht::px(150), Ansicht::py(125)));
    const std::pair<double, double> daneben[] = {{99, 125}, {201, 125}, {150, 99}, {150, 151}};
    for (const auto& [x, y] : daneben)
        EXPECT_FALSE(a.finden(Ansicht::px(x), Ansicht::py(y))) << x << " " << y;
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, kTitel);

    // A sheet box of no width cannot map the mouse: found, but nothing opens.
    tallgemeinlegende flach;
    flach.initgrundwerte(0, 0, 0, 1, 1.0, 0, 297);
    flach.boollegende = 5;
    EXPECT_TRUE(flach.finden(Ansicht::px(150), Ansicht::py(125)));
    EXPECT_EQ(p.size(), 1u) << verlauf(p);

    qint32 itab = -1;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxdelta = 0, dydelta = 0;
    auto verschieben = [&](double x, double y) {
        itab = -1;
        a.findenfuerverschieben(itab, x1, y1, dx, dy, dxdelta, dydelta, Ansicht::px(x), Ansicht::py(y), 0, 1.4, 0, 1, 0,
                                1.4 * 297, 0, 297);
    };
    verschieben(120, 140);
    EXPECT_EQ(itab, 1);
    EXPECT_NEAR(x1, 120, 0.1);
    EXPECT_NEAR(y1, 140, 0.1);
    EXPECT_DOUBLE_EQ(dx, 100);
    EXPECT_DOUBLE_EQ(dy, 50);
    EXPECT_NEAR(dxdelta, -20, 0.1);
    EXPECT_NEAR(dydelta, -40, 0.1);
    verschieben(210, 140);
    EXPECT_EQ(itab, 0);
    a.boollegende = 6;
    verschieben(120, 140);
    EXPECT_EQ(itab, 0) << "a hidden legend is taken by the move tool";
    EXPECT_FALSE(a.finden(Ansicht::px(150), Ansicht::py(125)));
}

// ---------------------------------------------------------------------------
// The general legend on the sheet

namespace
{

/// One typed text: where its first character stands, and the text.
struct Zeile {
    double x = 0, y = 0; ///< sheet millimetres
    QString text;
};

/// Device units of the trace per sheet millimetre (one sheet height, 297 mm, is 12768 units).
constexpr double kEinheiten = 12768.0 / 297.0;

class LegendenFormPruefZeichnung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        altname = legendendienste.dokumentname;
        druckdateiname.clear();
        const QString ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("/baugrube.kzq");
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2021, 6, 7), QTime(8, 9, 10)), QFileDevice::FileModificationTime));
        const QString name = datei;
        legendendienste.dokumentname = [name] { return name; };
        a.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        a.boollegende = 5;
        a.xleg = 60;
        a.yleg = 200;
    }
    void TearDown() override
    {
        legendendienste.dokumentname = altname;
        druckdateiname.clear();
        LogTest::TearDown();
    }

    /// Draws the legend with a Windows font and reads its lines, the frame
    /// segments and the fills back.
    void zeichnen()
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        a.paint();
        zeilen_.clear();
        linien.clear();
        fuellungen.clear();
        QString basis;
        bool imtext = false;
        int nr = 0;
        ersterText = -1;
        ersteFuellung = -1;
        for (const QString& z : trace.lines()) {
            ++nr;
            const QStringList f = z.split(u' ');
            if (z.startsWith(QStringLiteral("text "))) {
                if (ersterText < 0)
                    ersterText = nr;
                const int q = int(z.indexOf(u'"'));
                const QString zeichen = z.mid(q + 1, z.size() - q - 2);
                if (imtext && f[2] == basis) {
                    zeilen_.back().text += zeichen;
                } else {
                    zeilen_.push_back({f[1].toDouble() / kEinheiten, f[2].toDouble() / kEinheiten, zeichen});
                }
                basis = f[2];
                imtext = true;
                continue;
            }
            imtext = false;
            if (z.startsWith(QStringLiteral("line ")))
                linien.push_back({f[1].toDouble() / kEinheiten, f[2].toDouble() / kEinheiten,
                                  f[3].toDouble() / kEinheiten, f[4].toDouble() / kEinheiten});
            if (z.startsWith(QStringLiteral("fill "))) {
                if (ersteFuellung < 0)
                    ersteFuellung = nr;
                std::array<double, 7> r{f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), 1e9, -1e9, 1e9, -1e9};
                for (int k = 0; k < f[4].toInt(); ++k) {
                    const double x = f[5 + 2 * k].toDouble() / kEinheiten, y = f[6 + 2 * k].toDouble() / kEinheiten;
                    r[3] = std::min(r[3], x);
                    r[4] = std::max(r[4], x);
                    r[5] = std::min(r[5], y);
                    r[6] = std::max(r[6], y);
                }
                fuellungen.push_back(r);
            }
        }
    }
    QString zeigen() const
    {
        QStringList r;
        for (const Zeile& z : zeilen_)
            r << QStringLiteral("%1 @ %2,%3").arg(z.text).arg(z.x).arg(z.y);
        return r.join(QStringLiteral(" / "));
    }
    /// The frame has the segment from (ax, ay) to (bx, by), either way round.
    bool kante(double ax, double ay, double bx, double by) const
    {
        const double tol = 0.05;
        for (const auto& l : linien) {
            const bool vor = std::abs(l[0] - ax) < tol && std::abs(l[1] - ay) < tol && std::abs(l[2] - bx) < tol &&
                             std::abs(l[3] - by) < tol;
            const bool rueck = std::abs(l[0] - bx) < tol && std::abs(l[1] - by) < tol && std::abs(l[2] - ax) < tol &&
                               std::abs(l[3] - ay) < tol;
            if (vor || rueck)
                return true;
        }
        return false;
    }

    tallgemeinlegende a;
    QString datei;
    std::function<QString()> altname;
    std::vector<Zeile> zeilen_;
    std::vector<std::array<double, 4>> linien;
    std::vector<std::array<double, 7>> fuellungen; ///< r, g, b, x min, x max, y min, y max
    int ersterText = -1, ersteFuellung = -1;
};

} // namespace

// Heading, file name, date and time stand one below the other, the first
// at the anchor, 1.2 lines apart. The frame starts 1.5 lines above the
// first line and half a line below the last, left of the anchor; the
// background fills exactly the frame and lies under the texts.
TEST_F(LegendenFormPruefZeichnung, LinesStandBelowTheAnchorInsideTheFilledFrame)
{
    a.ueberschrift = QStringLiteral("Baugrube Ost");
    a.mitdatumuhrzeit = 3;
    a.myrgb = {200, 220, 240};
    zeichnen();
    ASSERT_EQ(zeilen_.size(), 4u) << s(zeigen());
    EXPECT_EQ(zeilen_[0].text, QStringLiteral("Baugrube Ost"));
    EXPECT_EQ(zeilen_[1].text, QStringLiteral("Datei: baugrube.kzq"));
    EXPECT_TRUE(zeilen_[2].text.startsWith(QStringLiteral("Datum: "))) << s(zeilen_[2].text);
    EXPECT_TRUE(zeilen_[2].text.contains(QStringLiteral("2021"))) << s(zeilen_[2].text);
    EXPECT_TRUE(zeilen_[3].text.startsWith(QStringLiteral("Uhrzeit: "))) << s(zeilen_[3].text);
    EXPECT_TRUE(zeilen_[3].text.contains(QStringLiteral("08:09"))) << s(zeilen_[3].text);
    EXPECT_NEAR(zeilen_[0].x, 60, 0.05);
    EXPECT_NEAR(zeilen_[0].y, 200, 0.05);
    const double abstand = zeilen_[0].y - zeilen_[1].y;
    ASSERT_GT(abstand, 0);
    for (int k = 1; k < 4; ++k) {
        EXPECT_NEAR(zeilen_[k].x, 60, 0.05) << k;
        EXPECT_NEAR(zeilen_[0].y - zeilen_[k].y, k * abstand, 0.05) << k;
    }
    const double zeile = abstand / 1.2;
    // The frame of the drawing, as the legend keeps it.
    EXPECT_NEAR(a.yolegende, 200 + 1.5 * zeile, 0.05);
    EXPECT_NEAR(a.yulegende, zeilen_[3].y - 0.5 * zeile, 0.05);
    EXPECT_LT(a.xllegende, 60);
    EXPECT_GT(a.xllegende, 60 - 0.3 * 10);
    EXPECT_GT(a.xrlegende, 60 + 0.3 * 8) << "two cells right of the longest line at least";
    EXPECT_TRUE(kante(a.xllegende, a.yolegende, a.xrlegende, a.yolegende)) << "upper edge";
    EXPECT_TRUE(kante(a.xrlegende, a.yolegende, a.xrlegende, a.yulegende)) << "right edge";
    EXPECT_TRUE(kante(a.xrlegende, a.yulegende, a.xllegende, a.yulegende)) << "lower edge";
    EXPECT_TRUE(kante(a.xllegende, a.yulegende, a.xllegende, a.yolegende)) << "left edge";
    ASSERT_EQ(fuellungen.size(), 1u);
    const auto& f = fuellungen[0];
    EXPECT_EQ(f[0], 200);
    EXPECT_EQ(f[1], 220);
    EXPECT_EQ(f[2], 240);
    EXPECT_NEAR(f[3], a.xllegende, 0.05);
    EXPECT_NEAR(f[4], a.xrlegende, 0.05);
    EXPECT_NEAR(f[5], a.yulegende, 0.05);
    EXPECT_NEAR(f[6], a.yolegende, 0.05);
    EXPECT_LT(ersteFuellung, ersterText) << "the background covers the texts";

    // Without the frame the background stays and no edge is drawn.
    a.mitrahmen = 6;
    zeichnen();
    EXPECT_TRUE(linien.empty());
    EXPECT_EQ(fuellungen.size(), 1u);
    EXPECT_EQ(zeilen_.size(), 4u);
}

// A heading of blanks writes no line, so the file line moves up to the
// anchor; the full path stands after "Datei: " when asked for.
TEST_F(LegendenFormPruefZeichnung, BlankHeadingLeavesTheFirstLineToTheFileName)
{
    a.ueberschrift = QStringLiteral("    ");
    a.mitdateinamen = 2;
    zeichnen();
    ASSERT_EQ(zeilen_.size(), 1u) << s(zeigen());
    EXPECT_EQ(zeilen_[0].text, QStringLiteral("Datei: ") + datei);
    EXPECT_NEAR(zeilen_[0].y, 200, 0.05);
    EXPECT_NEAR(zeilen_[0].x, 60, 0.05);
}

// With two lines a column, date and time start a second column at the
// right edge the first column's frame had, level with the heading; the
// frame then reaches beyond the second column.
TEST_F(LegendenFormPruefZeichnung, SecondColumnStartsAtTheFirstColumnsRightEdge)
{
    a.ueberschrift = QStringLiteral("Kopf");
    a.anzzeilen = 10;
    zeichnen();
    ASSERT_EQ(zeilen_.size(), 2u) << s(zeigen());
    const double rechts = a.xrlegende;
    const double unten = a.yulegende;
    a.anzzeilen = 2;
    a.mitdatumuhrzeit = 3;
    zeichnen();
    ASSERT_EQ(zeilen_.size(), 4u) << s(zeigen());
    EXPECT_NEAR(zeilen_[2].x, rechts, 0.05) << s(zeigen());
    EXPECT_NEAR(zeilen_[2].y, 200, 0.05);
    EXPECT_NEAR(zeilen_[3].x, rechts, 0.05);
    EXPECT_NEAR(zeilen_[3].y, zeilen_[1].y, 0.05);
    EXPECT_GT(a.xrlegende, rechts + 5);
    EXPECT_NEAR(a.yulegende, unten, 0.05) << "two lines deep in both columns";
}

// Moving the legend by its frame corner: set to a new corner, the next
// drawing has its frame's lower left corner exactly there, the same size;
// set back to the corner it reported, it stands where it stood.
TEST_F(LegendenFormPruefZeichnung, MovedByTheFrameCornerAndBack)
{
    a.ueberschrift = QStringLiteral("Lage");
    a.mitdatumuhrzeit = 1;
    zeichnen();
    double x = 0, y = 0;
    a.getxy(x, y);
    EXPECT_DOUBLE_EQ(x, a.xllegende);
    EXPECT_DOUBLE_EQ(y, a.yulegende);
    const double breite = a.xrlegende - a.xllegende, hoehe = a.yolegende - a.yulegende;
    const std::vector<Zeile> alt = zeilen_;
    a.xysetzen(x + 25.5, y - 40.25);
    zeichnen();
    EXPECT_NEAR(a.xllegende, x + 25.5, 1e-6);
    EXPECT_NEAR(a.yulegende, y - 40.25, 1e-6);
    EXPECT_NEAR(a.xrlegende - a.xllegende, breite, 1e-6);
    EXPECT_NEAR(a.yolegende - a.yulegende, hoehe, 1e-6);
    ASSERT_EQ(zeilen_.size(), alt.size());
    EXPECT_NEAR(zeilen_[0].x, alt[0].x + 25.5, 0.05);
    EXPECT_NEAR(zeilen_[0].y, alt[0].y - 40.25, 0.05);
    a.xysetzen(x, y);
    zeichnen();
    EXPECT_NEAR(a.xleg, 60, 1e-9);
    EXPECT_NEAR(a.yleg, 200, 1e-9);
    EXPECT_NEAR(a.xllegende, x, 1e-9);
    EXPECT_NEAR(a.yulegende, y, 1e-9);
}
