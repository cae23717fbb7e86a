// The interpreter's settings: the options block of the settings file, the
// menu "SEP-Kürzel" and its dialogs, the catalogue editor with sorting and
// listing, and the catalogue search of the soil legend.
#include "base/dateien.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "tests/support/buildersteuerung.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sepmenue.h"
#include "sep_testhilfe.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::TemplateDialog;
using septest::str;

namespace
{

// Looks the text up through buildersteuerung and hands back the builder's control number. klick
// takes 0 as "not found"; otherwise the control id is the number plus 100, so number 5 is id 105.
int nummer(const QString& text) { return buildersteuerung(text); }

void klick(TemplateDialog& w, const QString& text)
{
    // Captions are passed with their padding blanks. A failed assertion returns from klick alone:
    // the calling handler runs on, and the dialog has had no click.
    const int n = nummer(text);
    ASSERT_NE(n, 0) << str(text);
    w.click(100 + n);
}

/// Queues one dialog answer; `handeln` acts in it and ends it.
void imDialog(const QString& titel, std::function<void(TemplateDialog&)> handeln)
{
    // The responder runs later, when the program opens its dialog, so title and handler are
    // captured by value. Answers are used up in the order of queueing, which makes the imDialog
    // and meldung calls of a test the script of what must appear.
    platform::queueResponder([titel, handeln](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        EXPECT_EQ(str(r.title), str(titel));
        handeln(*static_cast<TemplateDialog*>(r.object));
        return 0;
    });
}

/// Queues the answer to a message box and records its text.
void meldung(int knopf, QStringList* texte = nullptr)
{
    // The pointer is captured, not the list behind it, so the caller's QStringList must live until
    // the box has been answered.
    platform::queueResponder([knopf, texte](platform::ModalRequest& r) {
        if (texte)
            *texte << r.text;
        return knopf;
    });
}

// Goes through a real file and reads the raw bytes back, so that line ends and encoding are
// compared too. The commit has to come before the read.
QByteArray blockschreiben(const tsep& s)
{
    const QString pfad = platform::newTestFolder() + QStringLiteral("/block.txt");
    TextFileWriter f;
    EXPECT_TRUE(f.open(pfad));
    s.einstspeichern(f);
    EXPECT_TRUE(f.commit());
    QFile d(pfad);
    EXPECT_TRUE(d.open(QIODevice::ReadOnly));
    return d.readAll();
}

// `version` stands for the version of the settings file the block comes from; einstladen decides
// by it which lines it reads.
void blocklesen(tsep& s, const QByteArray& daten, int version)
{
    TextFileReader f;
    f.openBytes(daten, QStringLiteral("block"));
    s.einstladen(f, version);
    EXPECT_FALSE(f.hasError()) << str(f.errorString());
}

class SepMenue : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // An answer still queued means that an expected dialog did not open. The queue is emptied
        // afterwards so that a leftover cannot answer a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    std::unique_ptr<tsep> s = std::make_unique<tsep>();
};

} // namespace

// Options block -------------------------------------------------------------------

TEST_F(SepMenue, OptionsBlockRoundTrip)
{
    s->langtxtmitstrati = JA;
    s->sktxtmitfreiemtext = JA;
    s->geringmit2strichen = JA;
    s->probentextmit2tiefen = JA;
    s->txtstark = QStringLiteral("kräftig");
    s->kurztextefuergestoerteprobe = QStringLiteral("bg");
    s->gwgespstr_ = QStringLiteral("gwx");
    const QByteArray a = blockschreiben(*s);
    EXPECT_TRUE(a.startsWith("QUORKURZ V 1 00\r\n55\r\n6\r\n6\r\n5\r\n5\r\n5\r\n5\r\n6 # 5 # 6 # 6 # \r\n5\r\n"));
    // Ten lines for the header and the switches, five intensity words, three sample lists and six
    // groundwater abbreviations make 24.
    EXPECT_EQ(a.count('\n'), 24);
    tsep b;
    blocklesen(b, a, 13);
    // Writing the reread block once more compares everything the block holds in one go; a single
    // option lost in reading would change the bytes.
    EXPECT_EQ(blockschreiben(b), a);
    EXPECT_EQ(str(b.txtstark), "kräftig");
    EXPECT_EQ(b.sktxtmitfreiemtext, JA);
}

TEST_F(SepMenue, OptionsBlockOfOlderVersions)
{
    // Version 4: eight lines; line 2 holding 5 alone is the old form.
    s->txtmittel = QStringLiteral("xx");
    s->gwendestr_ = QStringLiteral("yy");
    blocklesen(*s, "QUORKURZ V 1 00\r\n5\r\n5\r\n6\r\n6\r\n6\r\n6\r\n6\r\n", 4);
    EXPECT_EQ(s->langtxtmitstrati, JA);
    EXPECT_EQ(s->sktxtmitfreiemtext, NEIN);
    EXPECT_EQ(s->langtxtmitgenese, JA);
    EXPECT_EQ(s->sktxtmitzusatz, NEIN);
    EXPECT_EQ(str(s->txtmittel), "xx") << "the words are not in a version-4 block";
    EXPECT_EQ(str(s->gwendestr_), "gw") << "groundwater additions fall back to their defaults";
    for (int v : {s->langtxtmitzusatz, s->geringmit2strichen, s->spalte_b_usw_richtig, s->probentextmit2tiefen,
                  s->qualitaet_ohneueberstrich})
        EXPECT_EQ(v, NEIN);

    struct Fall {
        const char* zeile9;
        int zusatz, gering, spalte, qualitaet;
    };
    for (const Fall f : {Fall{"5", 5, 6, 6, 6}, Fall{"5 # x # 5 # 5 # ", 0, 0, 5, 5},
                         Fall{"5 # 5 # 5 # y # ", 5, 5, 6, 6}}) {
        SCOPED_TRACE(f.zeile9);
        tsep t;
        blocklesen(t,
                   QByteArray("QUORKURZ V 1 00\r\n66\r\n6\r\n6\r\n5\r\n5\r\n5\r\n5\r\n") + f.zeile9 +
                       "\r\n6\r\na\r\nb\r\nc\r\nd\r\ne\r\n",
                   5);
        EXPECT_EQ(t.langtxtmitzusatz, f.zusatz);
        EXPECT_EQ(t.geringmit2strichen, f.gering);
        EXPECT_EQ(t.spalte_b_usw_richtig, f.spalte);
        EXPECT_EQ(t.qualitaet_ohneueberstrich, f.qualitaet);
        EXPECT_EQ(str(t.txtsehrstark), "e");
        EXPECT_EQ(str(t.kurztextefuersonderprobe), "so");
    }
}

// Dialogs --------------------------------------------------------------------------

TEST_F(SepMenue, ShortTextOptionsDialog)
{
    // The boxes are the builder's first controls, hence 101 for the first and 103 for the third.
    // One starts cleared and the other ticked, so the two clicks try both directions.
    imDialog(QStringLiteral("SEP-Kürzel (Kurztexte)"), [](TemplateDialog& w) {
        EXPECT_FALSE(w.isChecked(101)) << "Probentext mit beiden Tiefen";
        EXPECT_TRUE(w.isChecked(103)) << "Kurztext mit Stratigraphie";
        w.click(101);
        w.click(103);
        klick(w, QStringLiteral("&OK        "));
    });
    EXPECT_TRUE(einstellungenquor(*s));
    EXPECT_EQ(s->probentextmit2tiefen, JA);
    EXPECT_EQ(s->sktxtmitstrati, NEIN);

    // The box is ticked by now and the click clears it; "Abbruch" has to drop that, return false
    // and leave the option at JA.
    imDialog(QStringLiteral("SEP-Kürzel (Kurztexte)"), [](TemplateDialog& w) {
        w.click(101);
        klick(w, QStringLiteral("&Abbruch   "));
    });
    EXPECT_FALSE(einstellungenquor(*s));
    EXPECT_EQ(s->probentextmit2tiefen, JA);
}

TEST_F(SepMenue, IntensityWordsResetThenCancelKeepsTheWordsOfBefore)
{
    s->txtschwach = QStringLiteral("leicht");
    const QString t = QStringLiteral("Texte: Qualitäten");
    // "Zurücksetzen" ends the dialog and the same call opens it again with the defaults, hence two
    // answers for one call. The defaults stand in the fields alone until OK. Labels and fields
    // alternate, so row 2 is id 104 and row 5 is id 110.
    imDialog(t, [](TemplateDialog& w) {
        EXPECT_EQ(str(w.text(104)), "leicht");
        w.setText(104, QStringLiteral("etwas"));
        klick(w, QStringLiteral("Zurücksetzen"));
    });
    imDialog(t, [](TemplateDialog& w) {
        EXPECT_EQ(str(w.text(104)), "schwach");
        klick(w, QStringLiteral("&Abbruch  "));
    });
    EXPECT_FALSE(qualitaetenbearbeiten(*s));
    EXPECT_EQ(str(s->txtschwach), "leicht");

    imDialog(t, [](TemplateDialog& w) {
        w.setText(110, QStringLiteral("enorm"));
        klick(w, QStringLiteral("&OK      "));
    });
    EXPECT_TRUE(qualitaetenbearbeiten(*s));
    EXPECT_EQ(str(s->txtsehrstark), "enorm");
}

TEST_F(SepMenue, SampleListsDialog)
{
    imDialog(QStringLiteral("Zuordnung Kurztexte/Proben"), [](TemplateDialog& w) {
        // The fields are found by the text they open with, so this works only while the sample
        // lists still hold their defaults "bog, bgp" and "kp".
        EXPECT_EQ(str(w.text(100 + nummer(QStringLiteral("bog, bgp")))), "bog, bgp");
        w.setText(100 + nummer(QStringLiteral("kp")), QStringLiteral("kp, kb"));
        klick(w, QStringLiteral("&OK      "));
    });
    EXPECT_TRUE(probenzuordnen(*s));
    EXPECT_EQ(str(s->kurztextefuergekernteprobe), "kp, kb");
}

TEST_F(SepMenue, GroundwaterAbbreviationsAreChecked)
{
    const auto fehler = [](std::array<QString, 6> k) { return grundwasserfehler(k); };
    EXPECT_TRUE(fehler({"gw", "gwa", "gwf", "gwg", "gwr", "gws"}).isEmpty());
    // Two empty rows count as equal ones and are refused like any other pair.
    EXPECT_EQ(fehler({"", "", "gwf", "gwg", "gwr", "gws"}), QStringList{"GW Nr. 1 und GW Nr. 2 sind gleich !|"});
    // One message for each faulty row, in row order: "12" is reported for its digits and not again
    // for lacking letters, and "gwä" fails because an umlaut lies outside a-z.
    EXPECT_EQ(fehler({"gw", "12", "g-f", "gwg", "gwr", "gwä"}),
              (QStringList{"GW Nr. 2: Zahlen nicht zulässig!|",
                           "GW Nr. 3: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!|",
                           "GW Nr. 6: Nur Buchstaben \"a-z\" und \"A-Z\" zulässig!|"}));

    // A refused entry shows its box, then the dialog again with the entry.
    const QString t = QStringLiteral("Zuordnung Kurztexte/Grundwasser");
    const int feld1 = 100 + 5; // the text field of row 1 (after three texts and the row label)
    imDialog(t, [=](TemplateDialog& w) {
        EXPECT_EQ(str(w.text(feld1)), "gw");
        w.setText(feld1, QStringLiteral("gwa"));
        klick(w, QStringLiteral("&OK      "));
    });
    // "gwa" is already the abbreviation of row 2, so row 1 collides with it. Box and second dialog
    // belong to the same call of grundwasserzuordnen, and the box shows the message without its
    // closing "|".
    QStringList boxen;
    meldung(1, &boxen);
    imDialog(t, [=](TemplateDialog& w) {
        EXPECT_EQ(str(w.text(feld1)), "gwa");
        w.setText(feld1, QStringLiteral("gwe"));
        klick(w, QStringLiteral("&OK      "));
    });
    EXPECT_TRUE(grundwasserzuordnen(*s));
    EXPECT_EQ(boxen, QStringList{"GW Nr. 1 und GW Nr. 2 sind gleich !"});
    EXPECT_EQ(str(s->gwendestr_), "gwe");
}

// The catalogue editor ------------------------------------------------------------

namespace
{

// Entries count from 1 and slot 0 is left alone. Entry 7 becomes "k7", "K7", "Lang 7" with code 7.
void tabellefuellen(tusepkurz& t, int n)
{
    for (int i = 1; i <= n; ++i)
        t[size_t(i)] = rusepkurz{QStringLiteral("k%1").arg(i), QStringLiteral("K%1").arg(i),
                                 QStringLiteral("Lang %1").arg(i), i, QLatin1Char('c')};
}

/// The number shown in the first row of the open editor page.
int ersteszeile(TemplateDialog& w) { return w.text(100 + kEdErsteZeile).trimmed().toInt(); }

} // namespace

TEST_F(SepMenue, EditorPagesCancelAndDone)
{
    int anz = 60;
    tabellefuellen(s->petroh, anz);
    std::vector<int> seiten;
    const QString t = QStringLiteral("Petrographie Hauptgemenge");
    // Queues one visit to a page: note its first number, then press `knopf`. That parameter is
    // copied because the responder runs after this lambda has returned.
    const auto seite = [&](int knopf) {
        imDialog(t, [&, knopf](TemplateDialog& w) {
            seiten.push_back(ersteszeile(w));
            w.click(100 + knopf);
        });
    };
    imDialog(t, [&](TemplateDialog& w) {
        seiten.push_back(ersteszeile(w));
        EXPECT_EQ(str(mydiajobu->control(kEdErsteZeile + 1).stri), "k1     ");
        // Longer than 7: shown and stored cut; the code field takes whole numbers.
        w.setText(100 + kEdErsteZeile + 1, QStringLiteral("langeskuerzel"));
        w.setText(100 + kEdErsteZeile + 2, QStringLiteral("77"));
        w.click(100 + kEdVor);
    });
    // A page has 25 rows and the last page stays full: 1, then 26, then 51 pulled back to 60 - 24
    // = 36, where a further kEdVor changes nothing.
    seite(kEdVor);
    seite(kEdVor);
    seite(kEdAbbruch);
    bearbeiten(true, false, t, anz, s->petroh);
    EXPECT_EQ(seiten, (std::vector<int>{1, 26, 36, 36}));
    EXPECT_EQ(str(s->petroh[1].sk), "k1") << "cancel restores every page";
    EXPECT_EQ(s->petroh[1].code, 1);
    EXPECT_EQ(anz, 60);

    // A jump to 40 also lands on 36. Entry 1 is no longer on the screen when kEdFertig is pressed,
    // yet its typed values are kept, the abbreviation cut to the seven characters "langesk".
    imDialog(t, [&](TemplateDialog& w) {
        w.setText(100 + kEdErsteZeile + 1, QStringLiteral("langeskuerzel"));
        w.setText(100 + kEdErsteZeile + 2, QStringLiteral("77"));
        w.setText(100 + kEdNummer, QStringLiteral("40"));
        w.click(100 + kEdGehezu);
    });
    imDialog(t, [&](TemplateDialog& w) {
        seiten.push_back(ersteszeile(w));
        w.click(100 + kEdFertig);
    });
    bearbeiten(true, false, t, anz, s->petroh);
    EXPECT_EQ(seiten.back(), 36);
    EXPECT_EQ(str(s->petroh[1].sk), "langesk");
    EXPECT_EQ(s->petroh[1].code, 77);
}

TEST_F(SepMenue, EditorCountSortAndDuplicates)
{
    int anz = 3;
    const QString t = QStringLiteral("Farben");
    s->farben[1].sk = QStringLiteral("a");
    s->farben[2].sk = QStringLiteral("B");
    s->farben[3].sk = QStringLiteral("A");
    // Sorting asks for its key in a message box before the editor comes back. The order goes by
    // character code: A (65), B (66), a (97).
    imDialog(t, [](TemplateDialog& w) { w.click(100 + kEdSortieren); });
    QStringList boxen;
    meldung(1, &boxen); // "Kürzel"
    imDialog(t, [](TemplateDialog& w) {
        EXPECT_EQ(str(w.text(100 + kEdErsteZeile + 1)).substr(0, 1), "A");
        w.click(100 + kEdAnzahl);
    });
    // The controls are found by their `art`: those of 2 take the new count, those of 8 are clicked
    // to end the dialog.
    platform::queueResponder([](platform::ModalRequest& r) { // the count dialog
        auto* w = static_cast<TemplateDialog*>(r.object);
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).art == 2)
                w->setText(100 + i, QStringLiteral("5"));
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).art == 8)
                w->click(100 + i);
        return 0;
    });
    imDialog(t, [](TemplateDialog& w) { w.click(100 + kEdFertig); });
    meldung(1, &boxen); // entries 4 and 5 are both empty
    // The warning about equal abbreviations follows kEdFertig and does not undo anything: the new
    // count and the sorted table stay.
    bearbeiten(false, false, t, anz, s->farben);
    EXPECT_EQ(anz, 5);
    EXPECT_EQ(str(s->farben[1].sk) + str(s->farben[2].sk) + str(s->farben[3].sk), "ABa");
    EXPECT_EQ(boxen, (QStringList{"Wo nach sortieren ?", "Nr. 4 Nr. 5\nhaben das gleiche Kürzel !"}));
}

TEST_F(SepMenue, ListingLines)
{
    tusepkurz t;
    t[1] = rusepkurz{QStringLiteral("fS"), QStringLiteral("fS"), QStringLiteral("Feinsand"), 31, QLatin1Char('-')};
    t[2] = rusepkurz{QStringLiteral("feu"), QStringLiteral("feu"), QStringLiteral("feucht"), 0, QLatin1Char('c')};
    // The two flags choose the third column: code, column letter, or none. The heading is element
    // 0, so entry n is element n. Long texts are padded to 52 characters, "Feinsand" by 44.
    EXPECT_EQ(seplistenzeilen(true, false, t, 1),
              (QStringList{"    Nr.  Kürzel  Code   Langtext                                              Kurztext",
                           "     1   fS        31   Feinsand" + QString(44, ' ') + "  fS"}));
    EXPECT_EQ(seplistenzeilen(false, true, t, 2).at(2), "     2   feu       c    feucht" + QString(46, ' ') + "  feu");
    EXPECT_EQ(seplistenzeilen(false, false, t, 1).at(1), "     1   fS      Feinsand" + QString(44, ' ') + "  fS");
}

// The menu -------------------------------------------------------------------------

TEST_F(SepMenue, MenuOpensItsDialogsAndTakesSeparatorAndCodeMethod)
{
    const QString menue = QStringLiteral("SEP-Kürzel");
    // The menu opens again after each of its dialogs, so it needs an answer of its own every time
    // until "fertig" ends it.
    imDialog(menue, [](TemplateDialog& w) { klick(w, QStringLiteral("&Qualitäten         ")); });
    imDialog(QStringLiteral("Texte: Qualitäten"), [](TemplateDialog& w) { klick(w, QStringLiteral("&OK      ")); });
    imDialog(menue, [](TemplateDialog& w) { klick(w, QStringLiteral("Far&ben        ")); });
    imDialog(QStringLiteral("Farben"), [](TemplateDialog& w) { w.click(100 + kEdAbbruch); });
    imDialog(menue, [](TemplateDialog& w) {
        // The builder's text of the list is its entries joined by "|", which serves as the search
        // key here. The index is the option value itself.
        const int liste = 100 + nummer(QStringLiteral(", (Komma)|+ (Plus)|und|/|"));
        EXPECT_EQ(w.currentIndex(liste), 1);
        w.setCurrentIndex(liste, 3);
        w.click(100 + nummer(QStringLiteral(" &Codenummern nach altem Verfahren")));
        klick(w, QStringLiteral("&fertig             "));
    });
    globalbearbeitenquor(*s);
    EXPECT_EQ(s->hauptbodenmitundtrennen, 3);
    EXPECT_EQ(s->altecodenummernvergabe, NEIN);
}

// Legend search ----------------------------------------------------------------------

TEST(SepLegende, SearchAndFetchByEntryNumber)
{
    septest::Interpreter i;
    tsep& s = *i.s;
    // The tables are filled by hand, so their counts must be set along with them. petron[2]
    // repeats "G" and code 7 to show that the main table answers first.
    s.anzpetroh = 2;
    s.petroh[1] = rusepkurz{QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("Kies"), 7, QLatin1Char('-')};
    s.petroh[2] = rusepkurz{QStringLiteral("^U"), QStringLiteral("U"), QStringLiteral("Schluff"), 9, QLatin1Char('-')};
    s.anzpetron = 2;
    s.petron[1] = rusepkurz{QStringLiteral("g"), QStringLiteral("g"), QStringLiteral("kiesig"), 8, QLatin1Char('-')};
    s.petron[2] = rusepkurz{QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("Kies n"), 7, QLatin1Char('-')};
    s.anzgenese = 1;
    s.genese[1] = rusepkurz{QStringLiteral("f3"), QStringLiteral("f"), QStringLiteral("fluviatil"), 40, QLatin1Char('-')};

    struct Fall {
        const char* kurztext;
        int code;
        int nummer;
        const char* text;
    };
    // The entry number tells the table: n for main soils, 10000 + n for secondary ones, -n for
    // genesis. "f" finds the entry "f3", whose digit is dropped; "Gx" does not contain the word
    // "G", so the number keeps its preset 99.
    for (const Fall f : {Fall{"1.0/G;g/f", 7, 1, "Kies (G)"}, Fall{"1.0/^U", 9, 2, "Schluff (U)"},
                         Fall{"1.0/S,g", 8, 10001, "kiesig (g)"}, Fall{"1.0/S/f", 40, -1, "fluviatil (f)"},
                         Fall{"1.0/Gx", 7, 99, ""}}) {
        SCOPED_TRACE(f.kurztext);
        int code = 99, nr = 99;
        QString text = QStringLiteral("alt");
        s.searchforlegende(true, f.code, JA, JA, code, nr, text, QString::fromUtf8(f.kurztext));
        EXPECT_EQ(nr, f.nummer);
        EXPECT_EQ(str(text), f.text);
        if (f.nummer != 99) {
            EXPECT_EQ(code, f.code);
            s.getextforlegende(0, nr, JA, NEIN, text);
            EXPECT_EQ(str(text), QString::fromUtf8(f.text).section(QStringLiteral(" ("), 0, 0).toStdString());
            s.getextforlegende(0, nr, NEIN, JA, text);
            EXPECT_FALSE(text.isEmpty());
        }
    }
    QString text;
    // Number 0 is accepted and gives two empty texts, which leaves just the blank and the
    // brackets.
    s.getextforlegende(0, 0, JA, JA, text);
    EXPECT_EQ(str(text), " ()");
    // Numbers beyond the tables must empty the text, not leave "x". The last one is the smallest
    // int, which has no positive counterpart and so must not simply be negated.
    for (int nr : {10501, 501, -501, 2000000000, -2147483647 - 1}) {
        text = QStringLiteral("x");
        s.getextforlegende(0, nr, JA, JA, text);
        EXPECT_TRUE(text.isEmpty()) << nr;
    }
}

// The "-ish" suffix in each catalogue's language -----------------------------------------

TEST(SepNachsilbe, FollowsTheCatalogueLanguage)
{
    septest::Interpreter d;
    EXPECT_TRUE(d->interpretiere(QStringLiteral("2.40/qh/fS/f/br=gr"), 6).empty());
    EXPECT_NE(d->getfarbe(), QString());
    d->sepkuerzelinenglisch = JA;
    septest::Interpreter e("SEPKURZ-e.TXT");
    e->sepkuerzelinenglisch = JA;
    // "br=gr" asks for the first colour with the "-ish" ending before the second.
    e->interpretiere(QStringLiteral("2.40/qh/fS/f/br=gr"), 6);
    QString z1, z2;
    e->getspaltee(z1, z2, 80);
    EXPECT_EQ(str(z1), "brownish grey");
    QString g1, g2;
    // The flag goes back before the text is interpreted again, so that the German catalogue is
    // read with German endings.
    d->sepkuerzelinenglisch = NEIN;
    d->interpretiere(QStringLiteral("2.40/qh/fS/f/br=gr"), 6);
    d->getspaltee(g1, g2, 80);
    EXPECT_EQ(str(g1), "bräunlich grau");
}
