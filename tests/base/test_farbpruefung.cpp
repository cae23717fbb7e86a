// Colours, fonts and the small windows around them, driven as the user and
// the callers drive them: the font block of a character-set slot and the
// font dialog, the custom colours of the colour dialog and their block, HSV
// ramps in the fill-colour table, the soil-colour chooser with its files and
// dialogs, the what's-new box, the result window and the menu builder.
#include "app/wasistneu.h"
#include "base/dateien.h"
#include "base/dateiliste.h"
#include "base/farbdialog.h"
#include "base/farbverlauf.h"
#include "base/globale.h"
#include "base/menu.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/farbewaehlen.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textdruck.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

// ---------------------------------------------------------------------------
// Helpers

/// The text of every control of a dialog (group boxes included), in id order.
QStringList alletexte(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        t << d.text(id);
    return t;
}

/// The id of the control whose text, blanks at both ends aside, is `text`
/// (0 when none).
int mittext(TemplateDialog& d, const QString& text)
{
    // The first control in id order wins, so a caption that occurs twice, such as "&speichern" in
    // the colour editor, gives only the lower place in ids(). The ampersand is part of the
    // comparison: "OK" does not find "&OK".
    for (int id : d.ids())
        if (d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// Answers the next colour dialog: records it, and on `ok` sets the colour
/// (0xRRGGBB) and lets `custom` change the custom colours.
void farbantwort(ModalRequest* gesehen, bool ok, quint32 rgb = 0,
                 std::function<void(std::array<quint32, 16>&)> custom = {})
{
    // The responder runs later, when the code under test opens the dialog, and takes copies of its
    // arguments. The target of `gesehen`, and whatever `custom` refers to, must therefore still
    // exist at that moment.
    platform::queueResponder([=](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::ColorDialog);
        auto* c = static_cast<platform::ColorDialogRequest*>(r.object);
        if (gesehen) {
            gesehen->kind = r.kind;
            gesehen->title = r.title.isEmpty() ? c->caption : r.title;
            gesehen->text = c->caption;
            // The colour the dialog starts with is noted as hex without leading zeros: 10, 20, 30
            // is 0x0A141E and is recorded as "a141e".
            gesehen->buttons = {QString::number(c->rgb, 16)};
        }
        // `custom` runs before the result is decided, so it also works for a cancelled dialog. One
        // test uses a cancelled dialog just to read which custom colours were offered.
        if (custom)
            custom(c->custom);
        if (!ok)
            return 0;
        // The chosen colour is put into the request only on OK. On cancel the request keeps the
        // colour it came with, and the 0 returned above tells the caller to ignore it.
        c->rgb = rgb;
        return 1;
    });
}

rcolor_ext farbe(quint8 r, quint8 g, quint8 b)
{
    rcolor_ext c;
    c.r = r;
    c.g = g;
    c.b = b;
    return c;
}

std::string zeige(const rcolor_ext& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Base of the colour and font tests. The tables under test are globals, so they are copied before
// a test and put back after it; otherwise the result of one test would depend on those that ran
// before. A derived fixture calls this SetUp first and this TearDown last.
class FarbPruefungBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // cleanPath drops a slash at the end and exactly one is added again, so tests can append a
        // file name directly to `ordner`.
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        eigenealt = eigenefarben;
        farbtabellealt = farbtabelle;
        stiftalt = stifttabelle;
        // This must come after the copy above, or the factory values would be saved instead of the
        // previous ones. The tests start from the factory custom colours and some rely on that,
        // for example when they expect 12648192 in an entry a short block leaves alone.
        initeigenefarben();
    }
    void TearDown() override
    {
        // A responder still waiting means that a dialog the test expected never opened. That is
        // reported as a failure, and the queue is then emptied so that the leftover cannot answer
        // a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        eigenefarben = eigenealt;
        farbtabelle = farbtabellealt;
        stifttabelle = stiftalt;
    }
    QString ordner;
    // The copies take their types from the globals by decltype, so a change of table size or
    // element type needs no change here.
    std::array<quint32, kEigenefarben> eigenealt{};
    decltype(farbtabelle) farbtabellealt{};
    decltype(stifttabelle) stiftalt{};
};

// ---------------------------------------------------------------------------
// Font slots and font block

class FarbPruefungSchrift : public FarbPruefungBasis
{
  protected:
    // Adds the 26 font slots, their measurements and the remembered font to what the base saves,
    // because these tests overwrite slots and also call code that fills or measures them.
    void SetUp() override
    {
        FarbPruefungBasis::SetUp();
        alteschriften = schriftarten;
        altemetriken = schriftmetriken;
        altegemerkt = gemerkteschrift;
    }
    void TearDown() override
    {
        schriftarten = alteschriften;
        schriftmetriken = altemetriken;
        gemerkteschrift = altegemerkt;
        FarbPruefungBasis::TearDown();
    }
    // Returns the stored text block of slot n. Writing is not free of side effects: an empty slot
    // is filled with the default font first, as the first test checks.
    static QString block(int n)
    {
        QString s;
        QTextStream t(&s);
        schreibeschrift(t, n);
        t.flush();
        return s;
    }
    // Reads a block into slot n and gives back whether it was accepted. The text is copied because
    // the stream needs a QString it may change. Inside this fixture the name hides the free lies()
    // that other tests call with a file path.
    static bool lies(const QString& text, int n)
    {
        QString s = text;
        QTextStream t(&s);
        return lieseschrift(t, n);
    }
    std::array<std::optional<platform::LogFont>, 26> alteschriften;
    std::array<tschriftmetrik, 26> altemetriken;
    std::optional<platform::LogFont> altegemerkt;
};

TEST_F(FarbPruefungSchrift, DefaultSlotWritesTheThreeLinesWithCrLf)
{
    schriftarten[3].reset();
    // The block is an identification line, a line of twelve numbers and the face name. In the
    // number line the fourth value is the weight (400) and the last is pitch and family (34); the
    // values between them are zero in the default.
    EXPECT_EQ(block(3), QStringLiteral("RIVARUZ Vers. 3.11\r\n0 0 0 400 0 0 0 0 0 0 0 34\r\nArial\r\n"));
    ASSERT_TRUE(schriftarten[3].has_value()); // a missing slot is made with the default first
    EXPECT_EQ(schriftarten[3]->faceName, QStringLiteral("Arial"));
    EXPECT_EQ(schriftarten[3]->pitchAndFamily, 34);
}

// Gives each stored field a value of its own where it can, so that two fields swapped in writing
// or reading would show. The three switches italic, underline and strike-out are all 1 and cannot
// be told apart here.
TEST_F(FarbPruefungSchrift, EveryValueSurvivesTheRoundTripButTheHeight)
{
    platform::LogFont f;
    // 77 is chosen because these digits occur nowhere else in the block; the search for "77" below
    // can then prove that the height is left out.
    f.height = 77;
    f.width = 12;
    f.escapement = 900;
    f.orientation = -450;
    f.weight = 700;
    f.italic = 1;
    f.underline = 1;
    f.strikeOut = 1;
    f.charSet = 161;
    f.outPrecision = 3;
    f.clipPrecision = 2;
    f.quality = 5;
    f.pitchAndFamily = 18;
    f.faceName = QStringLiteral("Times New Roman");
    schriftarten[7] = f;
    const QString text = block(7);
    // Fixes the order of the number line: width, escapement, orientation, weight, italic,
    // underline, strike-out, character set, output precision, clip precision, quality, pitch and
    // family. A change of this order would make existing blocks read into the wrong fields.
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).value(1), QStringLiteral("12 900 -450 700 1 1 1 161 3 2 5 18"));
    EXPECT_FALSE(text.contains(QStringLiteral("77"))); // the height is not stored

    platform::LogFont ziel;
    ziel.height = 33;
    schriftarten[9] = ziel;
    ASSERT_TRUE(lies(text, 9));
    const platform::LogFont& g = *schriftarten[9];
    EXPECT_EQ(g.width, 12);
    EXPECT_EQ(g.escapement, 900);
    EXPECT_EQ(g.orientation, -450);
    EXPECT_EQ(g.weight, 700);
    EXPECT_EQ(g.italic, 1);
    EXPECT_EQ(g.underline, 1);
    EXPECT_EQ(g.strikeOut, 1);
    EXPECT_EQ(g.charSet, 161);
    EXPECT_EQ(g.outPrecision, 3);
    EXPECT_EQ(g.clipPrecision, 2);
    EXPECT_EQ(g.quality, 5);
    EXPECT_EQ(g.pitchAndFamily, 18);
    EXPECT_EQ(g.faceName, QStringLiteral("Times New Roman"));
    // Writing the second slot must give the same text although its height started at 33 and not
    // 77, since the height takes no part in the block.
    EXPECT_EQ(block(9), text); // and writes the same block again
}

// The first line of the block is read but its wording does not matter. Italic is the fifth number,
// character set the eighth and pitch and family the twelfth; each keeps only its low byte, so 257
// becomes 1, 300 becomes 44 and 290 becomes 34.
TEST_F(FarbPruefungSchrift, ReadingCutsByteFieldsAndLongFaceNames)
{
    const QString lang = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"); // 40 characters
    ASSERT_EQ(lang.size(), 40);
    // The slot is emptied so that reading has to create the font itself and cannot lean on an
    // existing one.
    schriftarten[4].reset();
    ASSERT_TRUE(lies(QStringLiteral("egal was hier steht\r\n0 0 0 400 257 0 0 300 0 0 0 290\r\n") + lang + "\r\n", 4));
    ASSERT_TRUE(schriftarten[4].has_value());
    // A face name holds 31 characters, as in the Windows LOGFONT with its 32 places including the
    // end mark, so the last nine of the 40 are cut off.
    EXPECT_EQ(schriftarten[4]->faceName, lang.left(31));
    EXPECT_EQ(schriftarten[4]->italic, 1);          // 257: low 8 bits
    EXPECT_EQ(schriftarten[4]->charSet, 44);        // 300
    EXPECT_EQ(schriftarten[4]->pitchAndFamily, 34); // 290
    EXPECT_FALSE(schriftmetriken[4].gueltig);      // a new slot is never measured
}

// A caller that does not want the font must still get past it. The block is three lines, so the
// next readLine has to deliver the fourth line untouched.
TEST_F(FarbPruefungSchrift, SkippingReadsOverExactlyOneBlock)
{
    QString s = QStringLiteral("RIVARUZ Vers. 3.11\r\n0 0 0 400 0 0 0 0 0 0 0 34\r\nArial\r\nnaechste Zeile\r\n");
    QTextStream t(&s);
    ueberspringeschrift(t);
    EXPECT_EQ(t.readLine(), QStringLiteral("naechste Zeile"));
}

TEST_F(FarbPruefungSchrift, MeasurementsStayValidUnlessADescribedValueChanged)
{
    // A measured slot: the font made and measured.
    setzeschriftstandard(5);
    // setzeschrift creates the font and measures it, which is what makes the metrics of the slot
    // valid. Without this step there would be no validity that reading could keep or take away.
    setzeschrift(5, QStringLiteral("Arial"), 0, 400);
    ASSERT_TRUE(schriftmetriken[5].gueltig);
    const QString standard = block(5);

    // The cases after the first each differ from the default block in one value, so the result can
    // be put down to that value: pitch and family 18, weight 700, quality 1 in the eleventh place,
    // or another face name.
    struct Fall {
        const char* zeile2;
        const char* name;
        bool gueltigbleibt;
    } faelle[] = {
        {"0 0 0 400 0 0 0 0 0 0 0 34", "Arial", true},
        {"0 0 0 400 0 0 0 0 0 0 0 18", "Arial", true}, // pitch and family alone does not count
        {"0 0 0 700 0 0 0 0 0 0 0 34", "Arial", false},
        {"0 0 0 400 0 0 0 0 0 0 1 34", "Arial", false}, // quality counts
        {"0 0 0 400 0 0 0 0 0 0 0 34", "Courier New", false},
    };
    for (const Fall& f : faelle) {
        // Back to the measured default before each case.
        ASSERT_TRUE(lies(standard, 5));
        // After a case that made the metrics invalid, reading the default block alone does not
        // bring them back; the font has to be set and measured again. The assertion below stops
        // the test if the starting point is not valid.
        setzeschrift(5, QStringLiteral("Arial"), 0, 400);
        ASSERT_TRUE(schriftmetriken[5].gueltig);
        const QString b =
            QStringLiteral("RIVARUZ Vers. 3.11\r\n") + f.zeile2 + QStringLiteral("\r\n") + f.name + QStringLiteral("\r\n");
        ASSERT_TRUE(lies(b, 5)) << f.zeile2;
        EXPECT_EQ(schriftmetriken[5].gueltig, f.gueltigbleibt) << f.zeile2 << " / " << f.name;
    }
}

// Three kinds of damage: eleven numbers in place of twelve, a word where the weight belongs, and
// an empty line. The face name line after them is correct each time, yet must not be taken over
// either, because a block is accepted as a whole or not at all.
TEST_F(FarbPruefungSchrift, ABrokenNumberLineLeavesTheSlotAlone)
{
    platform::LogFont f;
    f.weight = 700;
    f.faceName = QStringLiteral("Courier New");
    schriftarten[6] = f;
    for (const char* zeile : {"0 0 0 400 0 0 0 0 0 0 34", "0 0 0 vier 0 0 0 0 0 0 0 34", ""}) {
        EXPECT_FALSE(lies(QStringLiteral("RIVARUZ Vers. 3.11\r\n") + zeile + QStringLiteral("\r\nArial\r\n"), 6))
            << zeile;
        EXPECT_EQ(schriftarten[6]->weight, 700) << zeile;
        EXPECT_EQ(schriftarten[6]->faceName, QStringLiteral("Courier New")) << zeile;
    }
}

// The remembered font is compared with slot 0. The fields that count differ from those that decide
// on measurements when a block is read: here pitch and family matters and quality does not, while
// there it is the other way round.
TEST_F(FarbPruefungSchrift, UnchangedIgnoresHeightPrecisionsAndQuality)
{
    gemerkteschrift.reset();
    setzeschriftstandard(0);
    EXPECT_FALSE(schriftunveraendert()); // nothing remembered yet
    merkeschrift();
    EXPECT_TRUE(schriftunveraendert());
    schriftarten[0]->height = 20;
    schriftarten[0]->outPrecision = 3;
    schriftarten[0]->clipPrecision = 2;
    schriftarten[0]->quality = 1;
    EXPECT_TRUE(schriftunveraendert());
    schriftarten[0]->pitchAndFamily = 18;
    EXPECT_FALSE(schriftunveraendert());
    // Pitch and family goes back to the remembered 34 first, so that the next difference comes
    // from the face name alone.
    schriftarten[0]->pitchAndFamily = 34;
    schriftarten[0]->faceName = QStringLiteral("Arial Black");
    EXPECT_FALSE(schriftunveraendert());
}

TEST_F(FarbPruefungSchrift, KopiereschriftTakesTheFaceFromTheText)
{
    platform::LogFont quelle;
    quelle.height = 40;
    quelle.weight = 700;
    quelle.italic = 1;
    quelle.quality = 4;
    quelle.faceName = QStringLiteral("Arial");
    platform::LogFont ziel;
    // The face name comes from the third argument and not from the source, so "Arial" is not
    // copied; the other values are. The 40 characters are cut to 31, the same limit as in reading
    // a block.
    kopiereschrift(ziel, quelle, QString(40, QLatin1Char('x')));
    EXPECT_EQ(ziel.height, 40);
    EXPECT_EQ(ziel.weight, 700);
    EXPECT_EQ(ziel.italic, 1);
    EXPECT_EQ(ziel.quality, 4);
    EXPECT_EQ(ziel.faceName, QString(31, QLatin1Char('x')));
}

// Slots 0 and 1 refuse to be freed, and the function answers false for them. Slot 2 is given a
// character set first so that there is something to release and the answer can be true.
TEST_F(FarbPruefungSchrift, StrokeFontSlotsAreNotFreed)
{
    setzeschrift(2, QStringLiteral("Arial"), 0, 400); // slot 2 has a character set now
    EXPECT_FALSE(gibzeichensatzfrei(0));
    EXPECT_FALSE(gibzeichensatzfrei(1));
    EXPECT_TRUE(gibzeichensatzfrei(2));
}

TEST_F(FarbPruefungSchrift, FontDialogCancelAndOk)
{
    setzeschriftstandard(8);
    setzeschrift(8, QStringLiteral("Arial"), 0, 400);
    ASSERT_TRUE(schriftmetriken[8].gueltig);

    // The variable is filled from inside the responder. This works by reference because
    // schriftdialog returns only after the dialog has been answered, so the value is there in the
    // checks that follow.
    int hoeheimdialog = 0;
    platform::queueResponder([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::FontDialog);
        hoeheimdialog = static_cast<platform::LogFont*>(r.object)->height;
        return 0;
    });
    EXPECT_FALSE(schriftdialog(8));
    // The slot's height is set to 20 for the dialog and stays at 20 even when the user cancels.
    // The measurements are dropped as well, so after a cancelled dialog the slot must be measured
    // again before its metrics are used.
    EXPECT_EQ(hoeheimdialog, 20);
    EXPECT_EQ(schriftarten[8]->height, 20);
    EXPECT_EQ(schriftarten[8]->faceName, QStringLiteral("Arial"));
    EXPECT_FALSE(schriftmetriken[8].gueltig);
    EXPECT_FALSE(dateidialogaktiv);

    // On OK the dialog edits the font in place through r.object. The changes must reach the slot,
    // and from there the third line of the block, which holds the face name.
    platform::queueResponder([](ModalRequest& r) {
        auto* lf = static_cast<platform::LogFont*>(r.object);
        lf->faceName = QStringLiteral("Courier New");
        lf->weight = 700;
        lf->italic = 1;
        return 1;
    });
    EXPECT_TRUE(schriftdialog(8));
    EXPECT_EQ(schriftarten[8]->faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(schriftarten[8]->weight, 700);
    EXPECT_EQ(schriftarten[8]->italic, 1);
    EXPECT_EQ(block(8).split(QStringLiteral("\r\n")).value(2), QStringLiteral("Courier New"));
}

// ---------------------------------------------------------------------------
// Custom colours and the colour dialogs

using FarbPruefungEigene = FarbPruefungBasis;

TEST_F(FarbPruefungEigene, FactoryCustomColours)
{
    // Each number holds red in the lowest byte, then green, then blue. The first, 40191, is 156 *
    // 256 + 255, which gives red 255, green 156 and blue 0, as the check with farbbytes below
    // confirms.
    const quint32 soll[16] = {40191,    49407,    12632319, 65280,    12648192, 12648384, 16711680, 16760832,
                              16761024, 16777215, 14606046, 12632256, 0,        16777152, 16761087, 12648447};
    // The table is filled with a value that is not among the expected ones, so an entry that
    // initeigenefarben left out would be noticed.
    eigenefarben.fill(7);
    initeigenefarben();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(eigenefarben[i], soll[i]) << "colour " << i + 1;
    quint8 r = 0, g = 0, b = 0;
    farbbytes(eigenefarben[0], r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 156);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(farbwert(255, 156, 0), 40191u);
}

TEST_F(FarbPruefungEigene, BlockIsWrittenExactlyAndReadsBack)
{
    for (int i = 0; i < 16; ++i)
        eigenefarben[i] = farbwert(quint8(i * 16), quint8(255 - i), quint8(i * 7 + 1));
    // The last entry is set to 16777215, the largest value three bytes can hold, so the block is
    // also tested at its upper end.
    eigenefarben[15] = 16777215;
    const auto geschrieben = eigenefarben;
    TextFileWriter w;
    w.openMemory();
    schreibeeigenefarben(w);
    const QByteArray bytes = w.takeBytes();
    // The first line is the last index, 15, and not the number of colours, which is 16. Reading
    // depends on this, so the whole block is compared byte for byte, line ends included.
    QByteArray soll = "15\r\n";
    for (quint32 v : geschrieben)
        soll += QByteArray::number(v) + "\r\n";
    EXPECT_EQ(bytes, soll);

    // The table is reset so that equality below can only come from reading. The extra line
    // "danach" shows that the reader stops right behind the sixteenth colour and leaves the next
    // part of a file for its own reader.
    initeigenefarben();
    TextFileReader r;
    r.openBytes(bytes + "danach\r\n", QStringLiteral("block"));
    EXPECT_TRUE(lieseigenefarben(r));
    EXPECT_EQ(eigenefarben, geschrieben);
    EXPECT_EQ(r.readLine(), QStringLiteral("danach"));
}

TEST_F(FarbPruefungEigene, ShortBlockFillsItsColoursAndSkipsTheRest)
{
    // Last index 3: four colours, then a line for each index 4 to 15.
    QByteArray b = "3\r\n1\r\n2\r\n3\r\n4\r\n";
    // Twelve filler lines follow the four colours, so the block still has its full length. If they
    // were not skipped, the next part of the file would be read from the wrong line; if they were
    // stored, 99999 would show up in entries 4 to 15.
    for (int k = 4; k <= 15; ++k)
        b += "99999\r\n";
    b += "danach\r\n";
    TextFileReader r;
    r.openBytes(b, QStringLiteral("kurz"));
    EXPECT_TRUE(lieseigenefarben(r));
    EXPECT_EQ(eigenefarben[0], 1u);
    EXPECT_EQ(eigenefarben[3], 4u);
    EXPECT_EQ(eigenefarben[4], 12648192u); // untouched
    EXPECT_EQ(eigenefarben[15], 12648447u);
    EXPECT_EQ(r.readLine(), QStringLiteral("danach"));
}

// The prefix "Farbe: " depends on the function as well as on the last argument. farbdialog leaves
// it out when that argument is 1, farbdialog2 leaves it out for an empty text, and farbdialogstift
// still shows it with 1.
TEST_F(FarbPruefungEigene, CaptionsOfTheColourDialogs)
{
    quint8 r = 10, g = 20, b = 30;
    ModalRequest m;
    farbantwort(&m, false);
    EXPECT_FALSE(farbdialog(r, g, b, QStringLiteral("Bohrprofil"), 0));
    EXPECT_EQ(m.text, QStringLiteral("Farbe: Bohrprofil"));
    EXPECT_EQ(m.buttons.value(0), QStringLiteral("a141e")); // the caller's colour shown at start

    farbantwort(&m, false);
    farbdialog(r, g, b, QStringLiteral("Bohrprofil"), 1);
    EXPECT_FALSE(m.text.startsWith(QStringLiteral("Farbe:"))) << m.text.toStdString();

    farbantwort(&m, false);
    farbdialog2(r, g, b, QString(), 0);
    EXPECT_FALSE(m.text.startsWith(QStringLiteral("Farbe:"))) << m.text.toStdString();

    farbantwort(&m, false);
    farbdialog2(r, g, b, QStringLiteral("12"), 0);
    EXPECT_EQ(m.text, QStringLiteral("Farbe: 12"));

    farbantwort(&m, false);
    farbdialogstift(3, QStringLiteral("Stift 3"), 1);
    EXPECT_EQ(m.text, QStringLiteral("Farbe: Stift 3"));
    // r, g and b were passed to four dialogs by reference and each was cancelled, so they must
    // still hold the values they had at the start.
    EXPECT_EQ(r, 10); // every cancel kept the colour
    EXPECT_EQ(g, 20);
    EXPECT_EQ(b, 30);
}

TEST_F(FarbPruefungEigene, OkWritesBackTheColourAndKeepsAddedCustomColours)
{
    quint8 r = 1, g = 2, b = 3;
    std::array<quint32, 16> angeboten{};
    // The offered colours are copied before entry 4 is changed, so `angeboten` shows what the
    // program handed over and not what the user made of it.
    farbantwort(nullptr, true, 0x123456, [&](std::array<quint32, 16>& c) {
        angeboten = c;
        c[4] = 0xABCDEF;
    });
    EXPECT_TRUE(farbdialog(r, g, b, QStringLiteral("Fläche"), 0));
    EXPECT_EQ(r, 0x12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
    // The dialog was offered the program's custom colours; the one added is kept.
    quint8 cr, cg, cb;
    farbbytes(eigenefarben[0], cr, cg, cb);
    // The dialog uses 0xRRGGBB, while the program keeps red in the lowest byte. The bytes are
    // therefore put together anew before comparing: the first colour, 40191, has to arrive in the
    // dialog as 0xFF9C00.
    EXPECT_EQ(angeboten[0] & 0xFFFFFF, (quint32(cr) << 16 | quint32(cg) << 8 | cb) & 0xFFFFFF);
    std::array<quint32, 16> nachher{};
    // The second dialog is cancelled and serves only to look at the custom colours offered. Entry
    // 4 must come back as 0xABCDEF, which shows that the value went into the program's table and
    // out again with its bytes in the right order.
    farbantwort(nullptr, false, 0, [&](std::array<quint32, 16>& c) { nachher = c; });
    farbdialog(r, g, b, QStringLiteral("Fläche"), 0);
    EXPECT_EQ(nachher[4], 0xABCDEFu);
    // Both flags must be down again once the dialog has closed, whether by OK or by cancel; the
    // last call here was a cancelled one.
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(standarddialogaktiv);
}

TEST_F(FarbPruefungEigene, PenAndFillColourDialogs)
{
    stifttabelle[7].penwidth = 0.7f;
    stifttabelle[7].r = stifttabelle[7].g = stifttabelle[7].b = 0;
    // The three bytes FF, 80 and 01 all differ, so exchanged channels would be noticed. The pen
    // width stands in the same table entry and must survive a change of colour.
    farbantwort(nullptr, true, 0xFF8001);
    EXPECT_TRUE(farbdialogstift(7, QStringLiteral("Linie"), 0));
    EXPECT_EQ(stifttabelle[7].r, 0xFF);
    EXPECT_EQ(stifttabelle[7].g, 0x80);
    EXPECT_EQ(stifttabelle[7].b, 0x01);
    EXPECT_FLOAT_EQ(stifttabelle[7].penwidth, 0.7f);

    farbtabelle[5] = farbe(9, 9, 9);
    // The cancelled dialog is given a new colour as well, but the responder does not pass it on.
    // The entry must stay at 9, 9, 9, and only the second run with OK changes it.
    farbantwort(nullptr, false, 0x00FF00);
    farbdialogfuellfarbe(5, QStringLiteral("Fläche"), 0);
    EXPECT_EQ(farbtabelle[5], farbe(9, 9, 9));
    farbantwort(nullptr, true, 0x00FF00);
    farbdialogfuellfarbe(5, QStringLiteral("Fläche"), 0);
    EXPECT_EQ(farbtabelle[5], farbe(0, 255, 0));
}

// ---------------------------------------------------------------------------
// HSV and ramps

using FarbPruefungVerlauf = FarbPruefungBasis;

TEST_F(FarbPruefungVerlauf, RgbToHsv)
{
    // Expected values worked out by hand. For 255, 128, 0 the hue is 60 * 128 / 255, about 30.1.
    // For 255, 0, 1 it would be slightly below zero and is turned round to 360 - 60 / 255. Greys
    // and black have no hue of their own and get 0, black also saturation 0.
    struct Fall {
        quint8 r, g, b;
        double h, s, v;
    } faelle[] = {
        {255, 0, 0, 0, 1, 1},          {0, 0, 255, 240, 1, 1},       {128, 128, 128, 0, 0, 128 / 255.0},
        {0, 255, 0, 120, 1, 1},        {255, 255, 0, 60, 1, 1},      {0, 255, 255, 180, 1, 1},
        {255, 0, 255, 300, 1, 1},      {0, 0, 0, 0, 0, 0},           {255, 0, 1, 360 - 60.0 / 255, 1, 1},
        {255, 128, 0, 60 * 128 / 255.0, 1, 1},
    };
    for (const Fall& f : faelle) {
        // All three start at -1, a value the function cannot give, so an output that is not
        // written fails the comparison.
        double h = -1, s = -1, v = -1;
        rgbzuhsv(f.r, f.g, f.b, h, s, v);
        EXPECT_NEAR(h, f.h, 1e-9) << int(f.r) << "," << int(f.g) << "," << int(f.b);
        EXPECT_NEAR(s, f.s, 1e-12) << int(f.r) << "," << int(f.g) << "," << int(f.b);
        EXPECT_NEAR(v, f.v, 1e-12) << int(f.r) << "," << int(f.g) << "," << int(f.b);
        EXPECT_GE(h, 0);
        // The hue must stay below 360, because hsvzurgb writes nothing for 360 and above; the
        // result of one function has to be usable as input of the other.
        EXPECT_LT(h, 360);
    }
}

TEST_F(FarbPruefungVerlauf, HsvToRgb)
{
    // Besides the six pure hues this covers rounding and limits. Hue 30 gives green 127.5, which
    // becomes 128; hue 359.9 gives blue 0.4, which becomes 0. Saturation 2 and value 5 act as if
    // they were 1.
    struct Fall {
        double h, s, v;
        rcolor_ext soll;
    } faelle[] = {
        {0, 1, 1, farbe(255, 0, 0)},     {60, 1, 1, farbe(255, 255, 0)},  {120, 1, 1, farbe(0, 255, 0)},
        {180, 1, 1, farbe(0, 255, 255)}, {240, 1, 1, farbe(0, 0, 255)},   {300, 1, 1, farbe(255, 0, 255)},
        {30, 1, 1, farbe(255, 128, 0)},  {0, 2, 1, farbe(255, 0, 0)},     {240, 1, 5, farbe(0, 0, 255)},
        {77, 0, 0.5, farbe(128, 128, 128)}, {359.9, 1, 1, farbe(255, 0, 0)},
    };
    for (const Fall& f : faelle) {
        // The colour starts as 1, 2, 3, so a channel that is not set shows in the result. The same
        // start value is used below for hues outside the range, where it has to remain.
        rcolor_ext c = farbe(1, 2, 3);
        hsvzurgb(f.h, f.s, f.v, c.r, c.g, c.b);
        EXPECT_EQ(c, f.soll) << f.h << "/" << f.s << "/" << f.v << ": " << zeige(c);
    }
    // Outside 0 to under 360 nothing is written.
    for (double h : {360.0, 720.0, -1.0}) {
        rcolor_ext c = farbe(1, 2, 3);
        hsvzurgb(h, 1, 1, c.r, c.g, c.b);
        EXPECT_EQ(c, farbe(1, 2, 3)) << h;
    }
}

TEST_F(FarbPruefungVerlauf, RainbowEndsStepsAndReversal)
{
    farbtabelle.fill(farbe(7, 7, 7));
    // Even for n = 1 two entries are written, the red and the blue end. A caller must therefore
    // expect entry 2 to change as well.
    setzeregenbogenfarben(false, 1);
    EXPECT_EQ(farbtabelle[1], farbe(255, 0, 0));
    EXPECT_EQ(farbtabelle[2], farbe(0, 0, 255));
    EXPECT_EQ(farbtabelle[3], farbe(7, 7, 7)); // beyond n untouched

    // With five colours the hue moves in steps of 240 / 4 = 60 degrees: 0, 60, 120, 180 and 240.
    // The ramp ends at blue and does not go on to magenta, which keeps the two ends distinct.
    const rcolor_ext fuenf[] = {farbe(255, 0, 0), farbe(255, 255, 0), farbe(0, 255, 0), farbe(0, 255, 255),
                                farbe(0, 0, 255)};
    setzeregenbogenfarben(false, 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(farbtabelle[i], fuenf[i - 1]) << i;
    setzeregenbogenfarben(true, 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(farbtabelle[i], fuenf[5 - i]) << i;

    // The whole table: the last entry is blue, nothing past the table is written.
    setzeregenbogenfarben(false, 100);
    EXPECT_EQ(farbtabelle[1], farbe(255, 0, 0));
    EXPECT_EQ(farbtabelle[100], farbe(0, 0, 255));
    // Entry i has the hue (i - 1) * 240 / 99 when the whole table is filled, so entry 11 stands at
    // about 24.2 degrees.
    rcolor_ext soll;
    hsvzurgb(10 * 240.0 / 99, 1, 1, soll.r, soll.g, soll.b);
    EXPECT_EQ(farbtabelle[11], soll);
    // With 150 wanted, the ramp is spread over the 100 entries there are: entry 100 is still the
    // blue end and not a colour two thirds of the way along.
    setzeregenbogenfarben(false, 150);
    EXPECT_EQ(farbtabelle[1], farbe(255, 0, 0));
    EXPECT_EQ(farbtabelle[100], farbe(0, 0, 255));
}

TEST_F(FarbPruefungVerlauf, RampBetweenTwoColours)
{
    // The middle colour shows the path. Between blue (hue 240) and red (hue 0) it is hue 120, pure
    // green, in either direction. From black to blue, hue 120 with saturation and value 0.5 gives
    // 0.25, 0.5, 0.25, that is 64, 128, 64 after rounding.
    struct Fall {
        bool umkehren;
        rcolor_ext von, bis;
        rcolor_ext soll[3];
    } faelle[] = {
        {false, farbe(0, 0, 255), farbe(255, 0, 0), {farbe(0, 0, 255), farbe(0, 255, 0), farbe(255, 0, 0)}},
        {true, farbe(0, 0, 255), farbe(255, 0, 0), {farbe(255, 0, 0), farbe(0, 255, 0), farbe(0, 0, 255)}},
        {false, farbe(255, 0, 0), farbe(0, 0, 255), {farbe(255, 0, 0), farbe(0, 255, 0), farbe(0, 0, 255)}},
        {true, farbe(255, 0, 0), farbe(0, 0, 255), {farbe(0, 0, 255), farbe(0, 255, 0), farbe(255, 0, 0)}},
        // Same hue: saturation and value are interpolated.
        // Black (hue 0, s 0, v 0) to blue (240, 1, 1): the middle is hue 120 at s = v = 0.5.
        {false, farbe(0, 0, 0), farbe(0, 0, 255), {farbe(0, 0, 0), farbe(64, 128, 64), farbe(0, 0, 255)}},
    };
    for (const Fall& f : faelle) {
        farbtabelle.fill(farbe(7, 7, 7));
        setzefarbverlauf(f.umkehren, f.von.r, f.von.g, f.von.b, f.bis.r, f.bis.g, f.bis.b, 3);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(farbtabelle[i], f.soll[i - 1])
                << zeige(f.von) << " -> " << zeige(f.bis) << (f.umkehren ? " reversed" : "") << ", entry " << i
                << ": " << zeige(farbtabelle[i]);
        // Three colours were asked for, so entry 4 must keep the filler.
        EXPECT_EQ(farbtabelle[4], farbe(7, 7, 7));
    }
    // n below 2 gives the two end colours.
    setzefarbverlauf(false, 0, 255, 0, 0, 0, 255, 0);
    EXPECT_EQ(farbtabelle[1], farbe(0, 255, 0));
    EXPECT_EQ(farbtabelle[2], farbe(0, 0, 255));
}

TEST_F(FarbPruefungVerlauf, OneRampColourMatchesTheTableAndKeepsItsEnds)
{
    // Colours whose HSV form does not come back to the same bytes exactly.
    const rcolor_ext a = farbe(201, 141, 150), b = farbe(10, 200, 31);
    // Both directions are run so that the hue goes up once and down once.
    for (const auto& [von, bis] : {std::pair{a, b}, std::pair{b, a}}) {
        const int n = 7;
        setzefarbverlauf(false, von.r, von.g, von.b, bis.r, bis.g, bis.b, n);
        // The steps run from -2 to 12 for a ramp of 7, so values before the first and after the
        // last colour are covered; they have to give the end colours.
        for (int i = -2; i <= n + 5; ++i) {
            rcolor_ext c;
            // The single colour and the table must agree, since either may be used to draw the
            // same ramp. The ends are compared with the given colours themselves: they must not go
            // through HSV and back, where a byte could come out different.
            holeverlaufsfarbe(von.r, von.g, von.b, bis.r, bis.g, bis.b, i, n, c);
            if (i <= 1)
                EXPECT_EQ(c, von) << i;
            else if (i >= n)
                EXPECT_EQ(c, bis) << i;
            else
                EXPECT_EQ(c, farbtabelle[i]) << zeige(von) << " -> " << zeige(bis) << " step " << i;
        }
    }
}

// Entries 1 to 100 can be exchanged. With 0 or 101 as one of the two numbers nothing happens, so
// entry 3 keeps the colour it got from the valid exchange.
TEST_F(FarbPruefungVerlauf, SwapFillColours)
{
    farbtabelle[3] = farbe(1, 2, 3);
    farbtabelle[98] = farbe(4, 5, 6);
    tauschefuellfarben(3, 98);
    EXPECT_EQ(farbtabelle[3], farbe(4, 5, 6));
    EXPECT_EQ(farbtabelle[98], farbe(1, 2, 3));
    tauschefuellfarben(0, 3);
    tauschefuellfarben(3, 101);
    EXPECT_EQ(farbtabelle[3], farbe(4, 5, 6));
}

// ---------------------------------------------------------------------------
// The soil-colour chooser

class FarbPruefungWaehlen : public FarbPruefungBasis
{
  protected:
    void SetUp() override
    {
        FarbPruefungBasis::SetUp();
        // Loading a colour file moves this global folder to the folder of the file, so it has to
        // be put back after the test.
        altesverzeichnis = farbdateiverzeichnis;
    }
    void TearDown() override
    {
        farbdateiverzeichnis = altesverzeichnis;
        FarbPruefungBasis::TearDown();
    }
    /// The numbers of the colour buttons a dialog shows.
    static QList<int> nummern(TemplateDialog& d)
    {
        // A control counts when its whole text is a number and it is a push button. The second
        // condition keeps out labels or fields that show a number too. The order is that of the
        // control ids.
        QList<int> n;
        for (int id : d.ids()) {
            bool ok = false;
            const int k = d.text(id).trimmed().toInt(&ok);
            if (ok && d.type(id) == platform::DialogControlType::PushButton)
                n << k;
        }
        return n;
    }
    QString altesverzeichnis;
};

// The ten pale colours a new chooser starts with, at positions 1 to 10 of bodenfarben; the array
// itself counts from 0, hence the i - 1 in the comparisons.
const rcolor_ext kBlass[10] = {farbe(255, 255, 210), farbe(181, 255, 181), farbe(255, 214, 172), farbe(222, 222, 222),
                               farbe(236, 236, 210), farbe(201, 141, 150), farbe(237, 233, 209), farbe(206, 255, 231),
                               farbe(225, 255, 255), farbe(200, 250, 255)};

TEST_F(FarbPruefungWaehlen, StartColours)
{
    // 150 colours are asked for, but the chooser holds 100 at most and cuts the number down.
    tfarbewaehlen gross(150, 8, QStringLiteral("Farben"));
    EXPECT_EQ(gross.anzahl, 100);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(gross.bodenfarben[i], kBlass[i - 1]) << i;
    for (int i : {11, 50, 100}) {
        // Behind the pale colours the large chooser continues the full rainbow at the place it has
        // reached, not from its start: position 11 has hue 10 * 240 / 99 and position 100 is blue.
        rcolor_ext soll;
        hsvzurgb((i - 1) * 240.0 / 99, 1, 1, soll.r, soll.g, soll.b);
        EXPECT_EQ(gross.bodenfarben[i], soll) << i;
    }
    EXPECT_EQ(gross.namebofa, farbdateiverzeichnis + QStringLiteral("Color.ccb_"));
    EXPECT_EQ(gross.namedwco, farbdateiverzeichnis + QStringLiteral("Color.ccc_"));

    // A small chooser still gets all ten pale colours although it shows only five; the remaining
    // positions are black and not a rainbow.
    tfarbewaehlen klein(5, 1, QString());
    EXPECT_EQ(klein.anzahl, 5);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(klein.bodenfarben[i], kBlass[i - 1]) << i;
    for (int i = 11; i <= 100; ++i)
        EXPECT_EQ(klein.bodenfarben[i], farbe(0, 0, 0)) << i;
}

TEST_F(FarbPruefungWaehlen, FetchAndFillOnlyInRange)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    // The whole array is kept and compared, so a write to a wrong position is found wherever it
    // lands, not just at the numbers 0 and 101.
    const auto vorher = w.bodenfarben;
    w.auffuellen(0, 1, 2, 3);
    w.auffuellen(101, 1, 2, 3);
    EXPECT_EQ(w.bodenfarben, vorher);
    w.auffuellen(100, 1, 2, 3);
    // For a number outside 1 to 100 holen leaves the three variables as they were. A caller has to
    // give them a sensible value beforehand.
    quint8 r = 9, g = 9, b = 9;
    for (int nr : {0, 101, -5}) {
        w.holen(nr, r, g, b);
        EXPECT_EQ(r, 9);
        EXPECT_EQ(g, 9);
        EXPECT_EQ(b, 9);
    }
    w.holen(100, r, g, b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
}

TEST_F(FarbPruefungWaehlen, SoilColourFileIsExactAndReadsBack)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    w.auffuellen(100, 1, 2, 3);
    const QString datei = ordner + QStringLiteral("Color.ccb_");
    QString fehler;
    ASSERT_TRUE(w.bodenfarbenschreiben(datei, fehler)) << fehler.toStdString();
    const QByteArray bytes = lies(datei);
    const QList<QByteArray> zeilen = bytes.split('\n');
    // The heading, the count and 100 colours make 102 lines, each with its line end. Splitting at
    // the line feed gives one more, empty part. Colour i therefore stands at zeilen[i + 1], so
    // colour 100 is zeilen[101].
    ASSERT_EQ(zeilen.size(), 103); // 102 lines and nothing after the last line end
    EXPECT_EQ(zeilen[0], "Bodenfarben V 1.0\r");
    EXPECT_EQ(zeilen[1], "100\r");
    EXPECT_EQ(zeilen[2], "255 255 210\r");
    EXPECT_EQ(zeilen[101], "1 2 3\r");
    EXPECT_TRUE(zeilen[102].isEmpty());

    // The second chooser is blackened first; otherwise its start colours would equal those of the
    // file in 99 places and a reader that did nothing would nearly pass.
    tfarbewaehlen andere(100, 8, QStringLiteral("Farben"));
    for (int i = 1; i <= 100; ++i)
        andere.auffuellen(i, 0, 0, 0);
    ASSERT_TRUE(andere.bodenfarbenlesen(datei));
    EXPECT_EQ(andere.bodenfarben, w.bodenfarben);
}

TEST_F(FarbPruefungWaehlen, SoilColourFileCountsAndBytes)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    const auto vorher = w.bodenfarben;

    // Three colours: only 1 to 3 change; numbers keep their low eight bits.
    TextFileReader drei;
    // 256, 257 and 511 become 0, 1 and 255, as only the low eight bits are kept. The three blanks
    // between the first two numbers must count as one separator.
    drei.openBytes("Bodenfarben V 1.0\r\n3\r\n1 2 3\r\n256   257 511\r\n0 0 0\r\n", QStringLiteral("drei"));
    ASSERT_TRUE(w.bodenfarbenlesen(drei));
    EXPECT_EQ(w.bodenfarben[1], farbe(1, 2, 3));
    EXPECT_EQ(w.bodenfarben[2], farbe(0, 1, 255));
    EXPECT_EQ(w.bodenfarben[3], farbe(0, 0, 0));
    for (int i = 4; i <= 100; ++i)
        EXPECT_EQ(w.bodenfarben[i], vorher[i]) << i;

    // 120 colours announced: 100 are read.
    QByteArray viele = "Bodenfarben V 1.0\r\n120\r\n";
    // All 120 lines are really there, each colour equal to its own number, so a shift by one line
    // or a write past position 100 would be seen.
    for (int i = 1; i <= 120; ++i)
        viele += QByteArray::number(i) + " " + QByteArray::number(i) + " " + QByteArray::number(i) + "\r\n";
    TextFileReader r;
    r.openBytes(viele, QStringLiteral("viele"));
    ASSERT_TRUE(w.bodenfarbenlesen(r));
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(w.bodenfarben[i], farbe(i, i, i)) << i;

    // A wrong identification line changes nothing.
    const auto jetzt = w.bodenfarben;
    // The heading is compared exactly: another version, a small first letter, the heading of the
    // custom-colour file and an empty line are each refused. Valid colours follow every time, so
    // the refusal can only come from the heading.
    for (const char* kopf : {"Bodenfarben V 1.1", "bodenfarben V 1.0", "dwCustColors V 1.0", ""}) {
        TextFileReader f;
        f.openBytes(QByteArray(kopf) + "\r\n2\r\n9 9 9\r\n9 9 9\r\n", QStringLiteral("falsch"));
        EXPECT_FALSE(w.bodenfarbenlesen(f)) << kopf;
        EXPECT_EQ(w.bodenfarben, jetzt) << kopf;
    }
}

TEST_F(FarbPruefungWaehlen, SoilColourLinesMaySeparateTheirNumbersByTabs)
{
    // Colour files written by other programs: any white space between the numbers.
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    TextFileReader f;
    // The second line also begins with a blank and has a blank and a tab side by side, which must
    // yield neither an empty number nor a shift of the colours.
    f.openBytes("Bodenfarben V 1.0\r\n2\r\n10\t20\t30\r\n 40 \t50 60\r\n", QStringLiteral("tabs"));
    ASSERT_TRUE(w.bodenfarbenlesen(f));
    EXPECT_EQ(w.bodenfarben[1], farbe(10, 20, 30));
    EXPECT_EQ(w.bodenfarben[2], farbe(40, 50, 60));
}

TEST_F(FarbPruefungWaehlen, CustomColourFileRoundTripAndWrongFile)
{
    for (int i = 0; i < 16; ++i)
        eigenefarben[i] = quint32(i * 1000 + 5);
    const auto geschrieben = eigenefarben;
    const QString datei = ordner + QStringLiteral("Color.ccc_");
    QString fehler;
    ASSERT_TRUE(tfarbewaehlen::benutzerfarbenschreiben(datei, fehler)) << fehler.toStdString();
    // The file is its own heading followed by the same block that schreibeeigenefarben writes,
    // with 15 as the last index. Both functions are static, since they work on the global table
    // and need no chooser.
    QByteArray soll = "dwCustColors V 1.0\r\n15\r\n";
    for (quint32 v : geschrieben)
        soll += QByteArray::number(v) + "\r\n";
    EXPECT_EQ(lies(datei), soll);
    initeigenefarben();
    ASSERT_TRUE(tfarbewaehlen::benutzerfarbenlesen(datei));
    EXPECT_EQ(eigenefarben, geschrieben);

    // A soil-colour file is not a custom-colour file.
    schreibe(ordner + QStringLiteral("falsch.ccc_"), "Bodenfarben V 1.0\r\n15\r\n1\r\n");
    EXPECT_FALSE(tfarbewaehlen::benutzerfarbenlesen(ordner + QStringLiteral("falsch.ccc_")));
    EXPECT_EQ(eigenefarben, geschrieben);
}

TEST_F(FarbPruefungWaehlen, LoadingThroughTheDialogsReportsAnUnsuitableFile)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    const auto vorher = w.bodenfarben;
    const QString falsch = ordner + QStringLiteral("falsch.ccb_");
    schreibe(falsch, "Farben\r\n1\r\n1 1 1\r\n");
    // Answers are used in the order they are queued: the file dialog takes this one, and the
    // message about the unsuitable file takes the next.
    antwort::dateiwaehlen(falsch);
    QString titel, text;
    // The message may arrive as a dialog built from a template or as a plain message request, so
    // title and text are collected for either form. The test depends on what the user reads and
    // not on how the box is made.
    platform::queueResponder([&](ModalRequest& r) {
        if (r.kind == ModalKind::TemplateDialog) {
            auto& d = antwort::vorlage(r);
            titel = d.title();
            text = alletexte(d).join(QLatin1Char('|'));
            d.click(antwort::knopf(d, QStringLiteral("OK")));
        } else {
            titel = r.title;
            text = r.text + QLatin1Char('|') + r.buttons.join(QLatin1Char('|'));
        }
        return 1;
    });
    const QString ordnervorher = farbdateiverzeichnis;
    w.ladenbodenfarben();
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(text.contains(QStringLiteral("Datei ungeeignet!"))) << text.toStdString();
    EXPECT_EQ(w.bodenfarben, vorher);
    // The folder must change only after a file has been read with success. A refused file leaves
    // both the colours and the folder for the next file dialog as they were.
    EXPECT_EQ(farbdateiverzeichnis, ordnervorher);

    // A cancelled file dialog changes nothing either.
    antwort::dateiwaehlen(QString());
    w.ladenbodenfarben();
    EXPECT_EQ(w.bodenfarben, vorher);

    // A good file: read, and its folder becomes the colour-file folder.
    QDir().mkpath(ordner + QStringLiteral("unter"));
    const QString gut = ordner + QStringLiteral("unter/gut.ccb_");
    schreibe(gut, "Bodenfarben V 1.0\r\n1\r\n4 5 6\r\n");
    antwort::dateiwaehlen(gut);
    w.ladenbodenfarben();
    EXPECT_EQ(w.bodenfarben[1], farbe(4, 5, 6));
    // Both paths are cleaned before the comparison, so a slash at the end of the stored folder
    // makes no difference.
    EXPECT_EQ(QDir::cleanPath(farbdateiverzeichnis), QDir::cleanPath(ordner + QStringLiteral("unter")));
}

TEST_F(FarbPruefungWaehlen, SavingThroughTheDialogWritesTheChosenFile)
{
    tfarbewaehlen w(5, 1, QString());
    for (int i = 0; i < 16; ++i)
        eigenefarben[i] = quint32(i);
    const QString ziel = ordner + QStringLiteral("eigen.ccc_");
    antwort::dateiwaehlen(ziel);
    w.speichernbenutzerfarben();
    QByteArray soll = "dwCustColors V 1.0\r\n15\r\n";
    for (int i = 0; i < 16; ++i)
        soll += QByteArray::number(i) + "\r\n";
    EXPECT_EQ(lies(ziel), soll);
    // An empty name stands for a cancelled file dialog.
    antwort::dateiwaehlen(QString()); // cancelled: no file
    w.speichernbodenfarben();
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("Color.ccb_")));
}

// Each button of the editor ends one showing and opens the next, so there is one responder for
// every showing: page 1, page 2, page 1 again, page 1 after the copy, and once more after the copy
// back. edit() returns true because of the click on "&OK"; the 0 the responders return does not
// decide it.
TEST_F(FarbPruefungWaehlen, EditorPagesAndExchangeWithTheCustomColours)
{
    tfarbewaehlen w(100, 8, QStringLiteral("Farben"));
    QList<int> seite1, seite2, seite1wieder;
    QString vorzurueck;
    int okknopfart = -1;
    QStringList texte;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        EXPECT_EQ(d.title(), QStringLiteral("Farben"));
        seite1 = nummern(d);
        texte = alletexte(d);
        okknopfart = int(d.type(mittext(d, QStringLiteral("&OK"))));
        d.click(mittext(d, QStringLiteral("&vor")));
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        seite2 = nummern(d);
        // The text is read only if the button was found, so the variable stays empty and the later
        // comparison fails with a clear message if page 2 has no way back.
        vorzurueck = mittext(d, QStringLiteral("&zurück")) ? d.text(mittext(d, QStringLiteral("&zurück"))).trimmed() : QString();
        EXPECT_EQ(mittext(d, QStringLiteral("&vor")), 0);
        d.click(mittext(d, QStringLiteral("&zurück")));
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        seite1wieder = nummern(d);
        // This button copies the soil colours 1 to 16 into the custom colours; the one pressed in
        // the next showing copies them back. After both, the two sets must agree, which the loop
        // at the end checks.
        d.click(antwort::knopf(d, QStringLiteral("Farben 1-16 ==> Dialogbox")));
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        d.click(antwort::knopf(d, QStringLiteral("Farben 1-16 <== Dialogbox")));
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        d.click(mittext(d, QStringLiteral("&OK")));
        return 0;
    });
    EXPECT_TRUE(w.edit());
    QList<int> a, b;
    for (int i = 1; i <= 50; ++i)
        a << i, b << i + 50;
    // A page shows 50 colours, so 100 colours need two pages with 1 to 50 and 51 to 100, and going
    // back must give the first page unchanged.
    EXPECT_EQ(seite1, a);
    EXPECT_EQ(seite2, b);
    EXPECT_EQ(seite1wieder, a);
    EXPECT_EQ(vorzurueck, QStringLiteral("&zurück"));
    EXPECT_EQ(okknopfart, int(platform::DialogControlType::DefaultButton));
    for (QString& t : texte)
        t = t.trimmed();
    for (const char* t : {"&OK", "&Abbruch", "&speichern", "&laden", "&vor", "&umordnen", "&Info",
                          "Farben 1-16 ==> Dialogbox", "Farben 1-16 <== Dialogbox", "Farben",
                          "Benutzerdefinierte Farben-Nr 1-16 in WINDOWS-Farb-Dialogbox"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    // Saving and loading are each offered twice in the same box, so the captions alone do not
    // identify one of these buttons.
    EXPECT_EQ(texte.count(QStringLiteral("&speichern")), 2);
    EXPECT_EQ(texte.count(QStringLiteral("&laden")), 2);
    for (int i = 0; i < 16; ++i) {
        // The custom colours count from 0 and the soil colours from 1, so custom colour i belongs
        // to soil colour i + 1. farbbytes takes the stored number apart before comparing.
        quint8 r, g, bl;
        farbbytes(eigenefarben[i], r, g, bl);
        EXPECT_EQ(farbe(r, g, bl), w.bodenfarben[i + 1]) << i + 1;
    }
}

TEST_F(FarbPruefungWaehlen, EditorCancelKeepsChangesAlreadyMade)
{
    tfarbewaehlen w(20, 8, QStringLiteral("Farben"));
    // Colour button 2 opens the colour dialog on soil colour 2, named "2".
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        int id = 0;
        for (int c : d.ids())
            if (d.text(c).trimmed() == QStringLiteral("2") && d.type(c) == platform::DialogControlType::PushButton)
                id = c;
        // Without this check a missing button would lead to a click on id 0 and a failure further
        // on that is harder to understand.
        EXPECT_NE(id, 0);
        d.click(id);
        return 0;
    });
    ModalRequest m;
    // The colour dialog opens out of the editor, and after it the editor shows itself again, which
    // is where "&Abbruch" is pressed. The three answers are queued in this order.
    farbantwort(&m, true, 0x0A0B0C);
    antwort::druecken(QStringLiteral("Farben"), QStringLiteral("&Abbruch"));
    EXPECT_FALSE(w.edit());
    EXPECT_EQ(m.text, QStringLiteral("Farbe: 2"));
    // A colour is stored as soon as its dialog is closed with OK. Cancelling the editor afterwards
    // gives false but does not take the colour back, unlike edit_solo in the next test, which
    // restores its colours.
    EXPECT_EQ(w.bodenfarben[2], farbe(10, 11, 12));
}

TEST_F(FarbPruefungWaehlen, SoloCancelRestoresTheCustomColoursAndOkKeepsThem)
{
    tfarbewaehlen w(5, 1, QString());
    const auto vorher = eigenefarben;
    // One run through the solo box: open the colour dialog, change all sixteen custom colours
    // there, then leave the box with the button given in `ende`. `m` may be local because the
    // dialog is answered before edit_solo returns.
    auto rund = [&](const char* ende) {
        platform::queueResponder([](ModalRequest& r) {
            auto& d = antwort::vorlage(r);
            EXPECT_EQ(d.title(), QStringLiteral("Farben in Farbauswahl-Dialog"));
            d.click(mittext(d, QStringLiteral("Farbauswahl-Dialog aufrufen")));
            return 0;
        });
        ModalRequest m;
        farbantwort(&m, true, 0x010203, [](std::array<quint32, 16>& c) {
            for (auto& v : c)
                v = 0x445566;
        });
        antwort::druecken(QStringLiteral("Farben in Farbauswahl-Dialog"), QString::fromUtf8(ende));
        const bool erg = w.edit_solo();
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Farbe:"))) << m.text.toStdString(); // no caption of ours
        return erg;
    };
    // The colour dialog itself is confirmed in both runs, so the difference lies only in the
    // button of the outer box. The cancelled run goes first, because its check needs the colours
    // still at their start values.
    EXPECT_FALSE(rund("&Abbruch"));
    EXPECT_EQ(eigenefarben, vorher);
    EXPECT_TRUE(rund("&OK"));
    EXPECT_NE(eigenefarben, vorher);
    for (quint32 v : eigenefarben)
        EXPECT_EQ(v, farbwert(0x44, 0x55, 0x66));
}

TEST_F(FarbPruefungWaehlen, Reordering)
{
    // In the first case positions 1 and 3 exchange their colours. In the second, positions 1 and 2
    // both choose colour 2, which is allowed: colour 1 is then gone and colour 2 stands there
    // twice. The third makes the choice of the first but cancels.
    struct Fall {
        std::vector<std::pair<int, int>> wahl; // position, number chosen (1-based)
        const char* knopf;
        bool ergebnis;
        std::array<int, 4> soll; // which old colour stands at positions 1..4
    } faelle[] = {
        {{{1, 3}, {3, 1}}, "&OK", true, {3, 2, 1, 4}},
        {{{1, 2}, {2, 2}}, "&OK", true, {2, 2, 3, 4}},
        {{{1, 3}, {3, 1}}, "&Abbruch", false, {1, 2, 3, 4}},
    };
    for (const Fall& f : faelle) {
        tfarbewaehlen w(4, 2, QStringLiteral("Farben"));
        for (int i = 1; i <= 4; ++i)
            w.auffuellen(i, quint8(i), quint8(i * 10), quint8(i * 20));
        const auto alt = w.bodenfarben;
        int listen = 0, eintraege = 0;
        platform::queueResponder([&](ModalRequest& r) {
            auto& d = antwort::vorlage(r);
            EXPECT_EQ(d.title(), QStringLiteral("Umordnen"));
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::DropDownList)
                    ++listen, eintraege = d.itemCount(id);
            // The numbers in the table count from 1, the entries of a list from 0, hence nr - 1.
            for (auto [pos, nr] : f.wahl)
                d.selectItem(antwort::liste(d, pos), nr - 1);
            d.click(mittext(d, QString::fromUtf8(f.knopf)));
            return 0;
        });
        EXPECT_EQ(w.umordnen(), f.ergebnis) << f.knopf;
        // There is one list for each colour, and each list offers every colour, so four colours
        // give four lists of four entries.
        EXPECT_EQ(listen, 4);
        EXPECT_EQ(eintraege, 4);
        // The new colours are compared with the order before the dialog. This would fail if
        // positions were overwritten one by one: position 3 would then get colour 3 from the
        // already changed position 1 and not the old colour 1.
        for (int q = 1; q <= 4; ++q)
            EXPECT_EQ(w.bodenfarben[q], alt[f.soll[q - 1]]) << f.knopf << " position " << q;
    }
}

// After a refresh the box is shown again with the chosen order as its new starting point, so
// position 1 is set to number 1 again and not to 3. Choices made from then on refer to this order.
// Cancelling must still bring back the order from before the first showing.
TEST_F(FarbPruefungWaehlen, RefreshShowsTheNewOrderWithOwnNumbers)
{
    tfarbewaehlen w(3, 3, QStringLiteral("Farben"));
    for (int i = 1; i <= 3; ++i)
        w.auffuellen(i, quint8(i), 0, 0);
    const auto alt = w.bodenfarben;
    std::vector<int> gewaehlt;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        d.selectItem(antwort::liste(d, 1), 2); // position 1 takes colour 3
        d.selectItem(antwort::liste(d, 3), 0); // position 3 takes colour 1
        d.click(mittext(d, QStringLiteral("A&ktualisieren")));
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        for (int k = 1; k <= 3; ++k)
            gewaehlt.push_back(d.currentIndex(antwort::liste(d, k)));
        d.click(mittext(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    EXPECT_FALSE(w.umordnen());
    EXPECT_EQ(gewaehlt, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(w.bodenfarben, alt); // cancelled after the refresh: unchanged
}

// ---------------------------------------------------------------------------
// What's-new box

class FarbPruefungWasistneu : public FarbPruefungBasis
{
  protected:
    void SetUp() override
    {
        FarbPruefungBasis::SetUp();
        altername = programmname;
        // The user's choice is stored under the program name. A counter and the process id make
        // the name unique, so neither another test nor a second run at the same time can find a
        // stored choice here.
        programmname = QStringLiteral("FarbPruefung") + QString::number(++zaehler) + QStringLiteral("_") +
                       QString::number(QCoreApplication::applicationPid());
    }
    void TearDown() override
    {
        // The entry must be removed while programmname still holds the test's name; after the next
        // line the name needed to find it is gone.
        platform::UserStore(QStringLiteral("VRD-Software"), programmname).remove(QStringLiteral("Wasistneu"));
        programmname = altername;
        FarbPruefungBasis::TearDown();
    }
    // What one showing of the box looked like: its title, its text lines, whether the two paging
    // buttons could be pressed and whether the check box was there.
    struct Seite {
        QString titel;
        QStringList zeilen;
        bool zurueck = false, vor = false, haken = false;
    };
    /// Records the page shown and presses `knopf`.
    static void seite(std::vector<Seite>& protokoll, const QString& knopf, bool ankreuzen = false)
    {
        // The list is held by reference and has to outlive the dialog, while the button text is
        // copied. An empty button text stands for closing the box with Escape.
        platform::queueResponder([&protokoll, knopf, ankreuzen](ModalRequest& r) {
            auto& d = antwort::vorlage(r);
            Seite s;
            s.titel = d.title();
            // Only controls of type Text are taken, so the captions of the buttons and of the
            // check box do not mix with the lines of the page.
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Text)
                    s.zeilen << d.text(id);
            const int z = mittext(d, QStringLiteral("&Zurück"));
            const int v = mittext(d, QStringLiteral("&Vorwärts"));
            // Both paging buttons are expected on every page; at the first or last page one is
            // greyed and not removed, so their state is recorded and not their presence.
            EXPECT_NE(z, 0);
            EXPECT_NE(v, 0);
            s.zurueck = z && d.isEnabled(z);
            s.vor = v && d.isEnabled(v);
            const int h = mittext(d, QStringLiteral("Nicht mehr anzeigen"));
            s.haken = h != 0;
            // A click changes the tick to its opposite, so it is made only when the box is not
            // ticked yet.
            if (h && ankreuzen && !d.isChecked(h))
                d.click(h);
            protokoll.push_back(s);
            if (knopf.isEmpty())
                d.pressEscape();
            else
                d.click(mittext(d, knopf));
            return 0;
        });
    }
    QString altername;
    // GoogleTest makes a new fixture object for each test, so the counter has to be static to go
    // on counting.
    static inline int zaehler = 0;
};

TEST_F(FarbPruefungWasistneu, NoPageShowsNothing)
{
    twasistneu w(programmname, QStringLiteral("1"));
    w.neueversionvorhanden(true);
    w.whatsnew(true); // a dialog here would fail the test: none is queued
    w.whatsnew(false);
    EXPECT_EQ(w.seiten(), 0);
}

// A page with a single line is filled up with a general second line. The pages with two and three
// lines in the next test show that this happens only to a page of one line.
TEST_F(FarbPruefungWasistneu, OneLinePageGetsTheCosmeticsLine)
{
    twasistneu w(programmname, QStringLiteral("1"));
    w.neueversionvorhanden(true);
    w.myadd(QStringLiteral("Version 1.0: erste Fassung"));
    EXPECT_EQ(w.seiten(), 1);
    std::vector<Seite> p;
    seite(p, QStringLiteral("&Schliessen"));
    w.whatsnew(true);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Was ist neu ? (Nr 1 von 1)"));
    EXPECT_EQ(p[0].zeilen,
              (QStringList{QStringLiteral("Version 1.0: erste Fassung"), QStringLiteral("- Allgemeine Kosmetik")}));
    EXPECT_FALSE(p[0].zurueck);
    EXPECT_FALSE(p[0].vor);
    EXPECT_FALSE(p[0].haken); // from the menu: no check box
}

TEST_F(FarbPruefungWasistneu, PagingFromTheNewestBackwardsAndForwards)
{
    twasistneu w(programmname, QStringLiteral("1"));
    w.neueversionvorhanden(true);
    w.myadd(QStringLiteral("a1"));
    w.myadd(QStringLiteral("a2"));
    w.neuer();
    w.myadd(QStringLiteral("b1"));
    w.myadd(QStringLiteral("b2"));
    w.neuer();
    w.myadd(QStringLiteral("c1"));
    w.myadd(QStringLiteral("c2"));
    w.myadd(QStringLiteral("c3"));
    ASSERT_EQ(w.seiten(), 3);
    std::vector<Seite> p;
    // The box opens with the newest page. The presses lead from 3 to 2, then to 1, and forward to
    // 2, so the four records show pages 3, 2, 1 and 2.
    seite(p, QStringLiteral("&Zurück"));
    seite(p, QStringLiteral("&Zurück"));
    seite(p, QStringLiteral("&Vorwärts"));
    seite(p, QStringLiteral("&Schliessen"));
    w.whatsnew(true);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Was ist neu ? (Nr 3 von 3)"));
    EXPECT_EQ(p[0].zeilen, (QStringList{"c1", "c2", "c3"}));
    EXPECT_TRUE(p[0].zurueck);
    EXPECT_FALSE(p[0].vor);
    EXPECT_EQ(p[1].titel, QStringLiteral("Was ist neu ? (Nr 2 von 3)"));
    EXPECT_TRUE(p[1].zurueck);
    EXPECT_TRUE(p[1].vor);
    EXPECT_EQ(p[2].titel, QStringLiteral("Was ist neu ? (Nr 1 von 3)"));
    EXPECT_EQ(p[2].zeilen, (QStringList{"a1", "a2"}));
    EXPECT_FALSE(p[2].zurueck);
    EXPECT_TRUE(p[2].vor);
    EXPECT_EQ(p[3].titel, QStringLiteral("Was ist neu ? (Nr 2 von 3)"));
    EXPECT_EQ(p[3].zeilen, (QStringList{"b1", "b2"}));
}

TEST_F(FarbPruefungWasistneu, SwitchedOffForThisVersionAndClosedWithoutAButton)
{
    {
        twasistneu w(programmname, QStringLiteral("7.1"));
        w.neueversionvorhanden(true);
        w.myadd(QStringLiteral("x"));
        // The function answers 6 while the box is still to be shown and 5 once it has been
        // switched off for this version.
        EXPECT_EQ(w.nichtmehrangezeigt(), 6);
        // Closed with Escape: the tick is not stored.
        std::vector<Seite> p;
        // The tick is set in both showings of this block. Only the way of closing differs, so the
        // missing entry after the first one is due to Escape.
        seite(p, QString(), true);
        w.whatsnew(false);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(p[0].haken);
        EXPECT_FALSE(platform::UserStore(QStringLiteral("VRD-Software"), programmname)
                         .readString(QStringLiteral("Wasistneu"))
                         .has_value());
        // Ticked and closed: stored for this version.
        seite(p, QStringLiteral("&Schliessen"), true);
        w.whatsnew(false);
        EXPECT_EQ(w.nichtmehrangezeigt(), 5);
        EXPECT_EQ(platform::UserStore(QStringLiteral("VRD-Software"), programmname)
                      .readString(QStringLiteral("Wasistneu"))
                      .value_or(QString()),
                  QStringLiteral("7.1"));
    }
    // A new object with the same version has to find the choice in the user store, because the one
    // that stored it has already been destroyed with its block.
    twasistneu gleich(programmname, QStringLiteral("7.1"));
    gleich.neueversionvorhanden(true);
    gleich.myadd(QStringLiteral("x"));
    EXPECT_EQ(gleich.nichtmehrangezeigt(), 5);
    gleich.whatsnew(false); // not shown: nothing queued
    std::vector<Seite> p;
    seite(p, QStringLiteral("&Schliessen"));
    gleich.whatsnew(true); // from the menu it is shown all the same
    EXPECT_EQ(p.size(), 1u);

    // The stored text is the version itself and is compared with the current one. With "7.2" it no
    // longer fits, so the box comes back by itself after a change of version.
    twasistneu neuer(programmname, QStringLiteral("7.2"));
    EXPECT_EQ(neuer.nichtmehrangezeigt(), 6);
}

TEST_F(FarbPruefungWasistneu, OldVersionNoticeComesBeforeTheBox)
{
    twasistneu w(programmname, QStringLiteral("1"));
    w.neueversionvorhanden(false);
    w.myadd(QStringLiteral("x"));
    QString hinweis;
    // With false passed to neueversionvorhanden, a notice about the old version is shown first. It
    // takes this responder, and the box takes the one queued after it; in the reverse order the
    // checks inside seite() would fail.
    platform::queueResponder([&](ModalRequest& r) {
        if (r.kind == ModalKind::TemplateDialog)
            hinweis = alletexte(antwort::vorlage(r)).join(QLatin1Char('\n'));
        else
            hinweis = r.text;
        if (r.kind == ModalKind::TemplateDialog) {
            auto& d = antwort::vorlage(r);
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::DefaultButton ||
                    d.type(id) == platform::DialogControlType::PushButton) {
                    d.click(id);
                    // The first button closes the notice, so the loop must stop there and not
                    // click on in a dialog that has ended.
                    break;
                }
        }
        return 1;
    });
    std::vector<Seite> p;
    seite(p, QStringLiteral("&Schliessen"));
    w.whatsnew(false);
    EXPECT_TRUE(hinweis.contains(QStringLiteral("Sie arbeiten mit einer alten Programmversion!"))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral(
        "Für dieses Programm gibt es bereits eine neue Hauptversion mit erweiterten Funktionalitäten.")));
    EXPECT_TRUE(
        hinweis.contains(QStringLiteral("Bitte überprüfen Sie, ob es innerhalb Ihrer Hauptversion eine neuere Nebenversion gibt.")));
    EXPECT_EQ(p.size(), 1u);
}

// ---------------------------------------------------------------------------
// Result window

class FarbPruefungErgebnis : public FarbPruefungBasis
{
  protected:
    void SetUp() override
    {
        FarbPruefungBasis::SetUp();
        altespool = textdruckspooldatei;
        altehoehe = ergebnisschrifthoehe;
        alterlaubt = ergebnisfenstererlaubt;
        altersuchtext = ergebnissuchtext;
        // The text searched for last is kept between showings, so it is emptied to give each test
        // the same start.
        ergebnissuchtext.clear();
        // The spool file is moved into the test folder. The window reads it from this path and
        // removes it afterwards, so a real printout must not lie there.
        textdruckspooldatei = ordner + QStringLiteral("spool.txt");
    }
    void TearDown() override
    {
        textdruckspooldatei = altespool;
        ergebnisschrifthoehe = altehoehe;
        ergebnisfenstererlaubt = alterlaubt;
        ergebnissuchtext = altersuchtext;
        FarbPruefungBasis::TearDown();
    }
    /// Answers the search box with `text`.
    static void suche(const QString& text)
    {
        // The search box belongs to a click inside the result window, so this answer must be
        // queued after the one that handles the window.
        platform::queueResponder([text](ModalRequest& r) {
            auto& d = antwort::vorlage(r);
            int feld = 0;
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Edit)
                    feld = id;
            EXPECT_NE(feld, 0);
            d.setText(feld, text);
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            return 0;
        });
    }
    // The window's text may use either form of line end; both are brought to a single line feed
    // before splitting.
    static QStringList zeilen(const QString& text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return t.split(QLatin1Char('\n'));
    }
    QString altespool, altersuchtext;
    int altehoehe = 12;
    bool alterlaubt = false;
};

TEST_F(FarbPruefungErgebnis, ShowsThePrintoutWithoutTrailingEmptyLinesAndSavesIt)
{
    // The last three lines hold nothing or only blanks and must not be shown. The empty second
    // line and the blanks around "Mitte" lie inside the printout and must stay.
    schreibe(textdruckspooldatei, "Kopf\r\n\r\n  Mitte  \r\nEnde\r\n   \r\n\r\n \r\n");
    ergebnisfenstererlaubt = true;
    const QString ziel = ordner + QStringLiteral("gesichert.txt");
    QString titel, text;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        titel = d.title();
        text = d.text(kErgebnisText);
        d.click(kErgebnisSpeichern);
        d.click(kErgebnisBeenden);
        return 0;
    });
    // This answer is used while the click on the save button above is being handled, so the window
    // is still open at that time.
    antwort::dateiwaehlen(ziel);
    EXPECT_TRUE(uprintdateiladen());
    EXPECT_EQ(titel, QStringLiteral("Protokoll"));
    EXPECT_EQ(zeilen(text), (QStringList{"Kopf", "", "  Mitte  ", "Ende"}));
    EXPECT_FALSE(QFile::exists(textdruckspooldatei));
    // What counts is the text and not the form of its line ends, nor whether the last line has
    // one; both are evened out before comparing.
    QByteArray gesichert = lies(ziel);
    gesichert.replace("\r\n", "\n");
    if (gesichert.endsWith('\n'))
        gesichert.chop(1);
    EXPECT_EQ(gesichert, QByteArray("Kopf\n\n  Mitte  \nEnde"));
    EXPECT_FALSE(ergebnisfenstererlaubt); // closing switches the window off as an output
}

// Without a spool file there is nothing to show: the function gives a message and returns false,
// and the window itself does not open, as no second answer is queued for it.
TEST_F(FarbPruefungErgebnis, MissingSpoolFileGivesTheMessage)
{
    QFile::remove(textdruckspooldatei);
    QString text;
    platform::queueResponder([&](ModalRequest& r) {
        text = r.kind == ModalKind::TemplateDialog ? alletexte(antwort::vorlage(r)).join(QLatin1Char('|')) : r.text;
        if (r.kind == ModalKind::TemplateDialog)
            antwort::vorlage(r).pressEscape();
        return 0;
    });
    EXPECT_FALSE(uprintdateiladen());
    EXPECT_TRUE(text.contains(QStringLiteral("Kann Fenster nicht darstellen !"))) << text.toStdString();
}

TEST_F(FarbPruefungErgebnis, SearchIsCaseInsensitiveAndSearchOnTakesTheNextLine)
{
    schreibe(textdruckspooldatei, "eins\r\nzwei Abc und abc\r\ndrei\r\nvier aBC\r\n");
    int erste = -1, laenge = -1, zweite = -1, zweitelaenge = -1;
    QString text;
    bool weiter = false;
    QStringList hinweise;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        text = d.text(kErgebnisText);
        d.click(kErgebnisSuchen);
        erste = d.selectionStart(kErgebnisText);
        laenge = d.selectionLength(kErgebnisText);
        weiter = d.isEnabled(kErgebnisWeitersuchen);
        d.click(kErgebnisWeitersuchen); // the second "abc" of line 2 is passed over
        zweite = d.selectionStart(kErgebnisText);
        zweitelaenge = d.selectionLength(kErgebnisText);
        d.click(kErgebnisWeitersuchen); // nothing after line 4
        d.click(kErgebnisBeenden);
        return 0;
    });
    // Queued behind the window's answer, this one serves the first click on search. The search-on
    // clicks use the text already entered and open no search box, so the next answer is left for
    // the message that nothing more was found.
    suche(QStringLiteral("ABC"));
    platform::queueResponder([&](ModalRequest& r) {
        hinweise << r.title + QLatin1Char('/') + r.text;
        if (r.kind == ModalKind::TemplateDialog)
            antwort::vorlage(r).click(antwort::knopf(antwort::vorlage(r), QStringLiteral("OK")));
        return 1;
    });
    EXPECT_TRUE(uprintdateiladen());
    // The selections, in the window's own text (one character for each line
    // end, as its text field counts): "Abc" of line 2, then "aBC" of line 4.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int ende = 1;
    // "eins" has 4 characters, its line end 1 and "zwei " 5, so the first hit starts at 10.
    EXPECT_EQ(erste, 4 + ende + 5);
    EXPECT_EQ(text.mid(erste, laenge), QStringLiteral("Abc"));
    EXPECT_TRUE(weiter);
    EXPECT_EQ(zweite, 4 + ende + 16 + ende + 4 + ende + 5);
    EXPECT_EQ(text.mid(zweite, zweitelaenge), QStringLiteral("aBC"));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].startsWith(QStringLiteral("Hinweis/"))) << hinweise[0].toStdString();
    // The message may be broken into lines or parts in different ways, so it is split at line ends
    // and bars, and only its pieces are compared.
    const QStringList teile = hinweise[0].split(QRegularExpression(QStringLiteral("[\r\n|]+")), Qt::SkipEmptyParts);
    EXPECT_EQ(teile, (QStringList{QStringLiteral("Hinweis/\"ABC\""), QStringLiteral("nicht gefunden !")}))
        << hinweise[0].toStdString();
}

TEST_F(FarbPruefungErgebnis, AHitInTheFirstLineLetsTheSearchGoOn)
{
    // A hit in the first line turns "Weitersuchen" on like any other, so
    // that the same text further down can still be found.
    schreibe(textdruckspooldatei, "erste Zeile Ziel\r\nzweite\r\nnoch ein Ziel\r\n");
    bool weiter = false;
    int start = -1, zweiter = -1;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        d.click(kErgebnisSuchen);
        start = d.selectionStart(kErgebnisText);
        weiter = d.isEnabled(kErgebnisWeitersuchen);
        d.click(kErgebnisWeitersuchen);
        zweiter = d.selectionStart(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    suche(QStringLiteral("ziel"));
    EXPECT_TRUE(uprintdateiladen());
    // "erste Zeile " has 12 characters. "Zeile" itself is no hit for "ziel", so the first hit is
    // the last word of the line.
    EXPECT_EQ(start, 12);
    EXPECT_TRUE(weiter);
    EXPECT_GT(zweiter, start);
}

TEST_F(FarbPruefungErgebnis, CancelledSearchAndEmptyTextDoNothing)
{
    schreibe(textdruckspooldatei, "abc\r\n");
    int start = -2;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        // The cursor is put at position 1 so that a search which did run would move it; the
        // position must still be 1 after both clicks. The first click is answered with "&Abbruch",
        // the second with an empty text.
        d.setSelection(kErgebnisText, 1, 0);
        d.click(kErgebnisSuchen); // cancelled
        d.click(kErgebnisSuchen); // empty text
        start = d.selectionStart(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    platform::queueResponder([](ModalRequest& r) {
        antwort::vorlage(r).click(antwort::knopf(antwort::vorlage(r), QStringLiteral("&Abbruch")));
        return 0;
    });
    suche(QString());
    EXPECT_TRUE(uprintdateiladen());
    EXPECT_EQ(start, 1);
}

TEST_F(FarbPruefungErgebnis, ChosenFontHeightIsKeptForTheNextShowing)
{
    ergebnisschrifthoehe = 12;
    schreibe(textdruckspooldatei, "x\r\n");
    int imdialog = 0;
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        d.click(kErgebnisSchrift);
        d.click(kErgebnisBeenden);
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::FontDialog);
        auto* lf = static_cast<platform::LogFont*>(r.object);
        imdialog = lf->height;
        lf->height = 30;
        return 1;
    });
    EXPECT_TRUE(uprintdateiladen());
    // The test does not fix the exact height. It asks that the dialog starts with a usable one,
    // that the stored height has changed from 12, and that it is no larger than the 30 chosen.
    EXPECT_GT(imdialog, 0);
    EXPECT_NE(ergebnisschrifthoehe, 12);
    EXPECT_LE(ergebnisschrifthoehe, 30);
    const int neu = ergebnisschrifthoehe;

    // Cancelled: unchanged.
    schreibe(textdruckspooldatei, "x\r\n");
    // The spool file had to be written again for this showing, because the first one removed it.
    platform::queueResponder([&](ModalRequest& r) {
        auto& d = antwort::vorlage(r);
        d.click(kErgebnisSchrift);
        d.click(kErgebnisBeenden);
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        // The height is changed and the dialog then cancelled, so the 50 must be thrown away and
        // the height kept from the first showing must remain.
        static_cast<platform::LogFont*>(r.object)->height = 50;
        return 0;
    });
    EXPECT_TRUE(uprintdateiladen());
    EXPECT_EQ(ergebnisschrifthoehe, neu);
}

// ---------------------------------------------------------------------------
// Menu builder

class FarbPruefungMenu : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("M"), &rahmen, &client);
        altelaenge = dateilistenlaenge;
        // The list of recent files is global and would add entries to the first menu, so each test
        // starts with an empty one and a length of 4.
        dateilisteleeren();
        dateilistenlaenge = 4;
    }
    void TearDown() override
    {
        // The menu builder keeps hold of the bar it built: menupunktaktiv and menupunkthaken
        // change it without being given a window. It must forget the bar before the window is
        // destroyed.
        menuleistevergessen();
        fenster.reset();
        dateilisteleeren();
        dateilistenlaenge = altelaenge;
    }
    // `m` counts the menus of the bar from 0, whereas the menus in the definition and the menu
    // numbers passed to the menupunkt functions count from 1.
    const std::vector<platform::MenuItem>& punkte(size_t m) { return fenster->menuBar().at(m).items; }

    // Both handlers are handed to the window by address. They are declared before it and so are
    // destroyed after it, which matters if TearDown should not have reset the window.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> fenster;
    tmenudefinition liste;
    int altelaenge = 4;
};

TEST_F(FarbPruefungMenu, ItemsSeparatorsIdsAndRecentFile)
{
    menuinit(liste);
    dateiliste[0] = QStringLiteral("/projekt/bohrung.kzq");
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Laden|S|&Beenden|"));
    // A bar ends each item, so the text gives four: three commands and the separator "S".
    ASSERT_EQ(liste.menues[1]->anzknoepfe, 4);
    // The widest is " &Beenden" (9 characters): every item is padded to it.
    EXPECT_EQ(liste.menues[1]->knoepfe[1], QStringLiteral(" &Neu    "));
    EXPECT_EQ(liste.menues[1]->knoepfe[3], QStringLiteral(" S       "));
    EXPECT_EQ(liste.menues[1]->knoepfe[4], QStringLiteral(" &Beenden"));
    // The defaults are set for every possible place of a menu and not just for the four in use.
    for (int i = 1; i <= kMenuKnoepfeMax; ++i) {
        EXPECT_EQ(liste.menues[1]->bchst[i], char16_t(255));
        EXPECT_TRUE(liste.menues[1]->able[i]);
        EXPECT_FALSE(liste.menues[1]->haken[i]);
    }
    erstellemenuleiste(fenster.get(), liste);
    ASSERT_EQ(fenster->menuBar().size(), 1u);
    EXPECT_EQ(fenster->menuBar()[0].title, QStringLiteral("&Datei"));
    const auto& p = punkte(0);
    // The six entries are the four of the definition, a separator and one recent file. An id is
    // 100 times the menu number plus the place, and separators use up a number too: 103 is the
    // "S", 105 the line before the recent files and 106 the first file.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].id, 101);
    EXPECT_EQ(p[0].text, QStringLiteral(" &Neu    "));
    EXPECT_TRUE(p[2].separator);
    EXPECT_EQ(p[2].id, 103);
    EXPECT_EQ(p[3].id, 104);
    EXPECT_TRUE(p[4].separator);
    EXPECT_EQ(p[4].id, 105);
    EXPECT_EQ(p[5].id, 106);
    EXPECT_EQ(p[5].text, QStringLiteral("&1 /projekt/bohrung.kzq"));
}

TEST_F(FarbPruefungMenu, SeparatorSpellingsShortcutsAndTheTextAfterTheLastBar)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Bearbeiten"),
              QStringLiteral("&Rückgängig\\tStrg+Z|Sepa|&Kopieren\\tStrg+C|S|Suchen|SS|Letztes ohne Strich"));
    // Seven pieces are given but only six end with a bar. The last one, without its bar, is
    // dropped, which the loop at the end of this test confirms.
    ASSERT_EQ(liste.menues[1]->anzknoepfe, 6);
    erstellemenuleiste(fenster.get(), liste);
    const auto& p = punkte(0);
    ASSERT_EQ(p.size(), 6u);
    // The definition holds a backslash and a t as two characters. They become a real tab in the
    // bar, which sets the shortcut apart from the caption.
    EXPECT_EQ(p[0].text, QStringLiteral(" &Rückgängig\tStrg+Z"));
    EXPECT_FALSE(p[0].separator);
    EXPECT_TRUE(p[1].separator);
    // An item with a shortcut is not padded, although it is shorter than the widest; blanks behind
    // "Strg+C" would become part of the shortcut text.
    EXPECT_EQ(p[2].text, QStringLiteral(" &Kopieren\tStrg+C"));
    EXPECT_TRUE(p[3].separator);
    EXPECT_FALSE(p[5].separator); // "SS" is an item
    EXPECT_EQ(p[5].id, 106);
    // Items without a shortcut keep their padding to the widest ("&Rückgängig\tStrg+Z" with its blank).
    EXPECT_EQ(p[4].text.size(), QStringLiteral(" &Rückgängig\\tStrg+Z").size());
    for (const auto& q : p)
        EXPECT_FALSE(q.text.contains(QStringLiteral("Letztes")));
}

TEST_F(FarbPruefungMenu, TitleWiderThanItemsSetsThePadding)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Einstellungen"), QStringLiteral("&A|"));
    menuhinzu(liste, QStringLiteral("&X"), QStringLiteral("&Etwas|"));
    // The title has 14 characters and " &A" has 3, so 11 blanks are added. The second menu is
    // measured on its own: its item with 7 characters is wider than the title "&X" and gets none.
    EXPECT_EQ(liste.menues[1]->knoepfe[1], QStringLiteral(" &A") + QString(11, QLatin1Char(' ')));
    EXPECT_EQ(liste.menues[2]->knoepfe[1], QStringLiteral(" &Etwas"));
    EXPECT_EQ(liste.anzahl, 2);
}

TEST_F(FarbPruefungMenu, GreyedAndCheckedStatesAndChoosing)
{
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|&Speichern|"));
    menuhinzu(liste, QStringLiteral("&Ansicht"), QStringLiteral("&Raster|&Lineal|"));
    // Enabled states may be set before the bar exists: they are kept in the definition and used
    // when the bar is built. A check mark set as early as this is not.
    menupunktaus(liste, 1, 2);
    menupunktaktiv(liste, 2, 1, false);
    menupunktaktiv(liste, 2, 1, true); // switched back before the build
    menupunkthaken(liste, 2, 2, true); // no bar yet: lost
    erstellemenuleiste(fenster.get(), liste);
    EXPECT_TRUE(punkte(0)[0].enabled);
    EXPECT_FALSE(punkte(0)[1].enabled);
    EXPECT_TRUE(punkte(1)[0].enabled);
    EXPECT_FALSE(punkte(1)[1].checked);

    menupunkthaken(liste, 2, 2, true);
    EXPECT_TRUE(punkte(1)[1].checked);
    menupunkthaken(liste, 2, 2, false);
    EXPECT_FALSE(punkte(1)[1].checked);
    menupunktaktiv(liste, 1, 2, true);
    EXPECT_TRUE(punkte(0)[1].enabled);
    menupunktaus(liste, 2, 1);
    EXPECT_FALSE(punkte(1)[0].enabled);
    // 201 is the first item of the second menu, just greyed, and cannot be triggered; 102 is the
    // second item of the first menu, which has been switched on again.
    EXPECT_FALSE(fenster->triggerMenuItem(201));
    EXPECT_TRUE(fenster->triggerMenuItem(102));

    // A second build without a new definition changes nothing; a new
    // definition builds again.
    erstellemenuleiste(fenster.get(), liste);
    // The item was greyed after the first build and is still grey.
    EXPECT_FALSE(punkte(1)[0].enabled);
    // menuinit starts a new definition. This is what allows the next build to replace the bar; the
    // numbers begin again at 101 and the old greyed states are gone.
    menuinit(liste);
    menuhinzu(liste, QStringLiteral("&Info"), QStringLiteral("&Hilfe|"));
    erstellemenuleiste(fenster.get(), liste);
    ASSERT_EQ(fenster->menuBar().size(), 1u);
    EXPECT_EQ(punkte(0)[0].id, 101);
    EXPECT_TRUE(punkte(0)[0].enabled);
}

TEST_F(FarbPruefungMenu, RecentFilesKeepTheirPlaceInTheIds)
{
    // There is a gap at the second place of the list. It gets no entry in the menu, but its number
    // 104 stays unused, so an id always leads to the same place in the list. The digits shown, 1
    // to 3, run on without a gap.
    menuinit(liste);
    dateiliste[0] = QStringLiteral("/a.kzq");
    dateiliste[1] = QString();
    dateiliste[2] = QStringLiteral("/c.kzq");
    dateiliste[3] = QStringLiteral("/d.kzq");
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|"));
    menuhinzu(liste, QStringLiteral("&Hilfe"), QStringLiteral("&Info|"));
    erstellemenuleiste(fenster.get(), liste);
    const auto& p = punkte(0);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_TRUE(p[1].separator);
    EXPECT_EQ(p[1].id, 102);
    EXPECT_EQ(p[2].id, 103);
    EXPECT_EQ(p[2].text, QStringLiteral("&1 /a.kzq"));
    EXPECT_EQ(p[3].id, 105);
    EXPECT_EQ(p[3].text, QStringLiteral("&2 /c.kzq"));
    EXPECT_EQ(p[4].id, 106);
    EXPECT_EQ(p[4].text, QStringLiteral("&3 /d.kzq"));
    EXPECT_EQ(punkte(1).size(), 1u); // only the first menu lists them

    // An empty first entry: no recent files at all.
    menuinit(liste);
    // The files at places 3 and 4 are still set. The first place alone decides whether the list
    // appears, so neither they nor the separator before them are added.
    dateiliste[0] = QString();
    menuhinzu(liste, QStringLiteral("&Datei"), QStringLiteral("&Neu|"));
    erstellemenuleiste(fenster.get(), liste);
    EXPECT_EQ(punkte(0).size(), 1u);
}

} // namespace
