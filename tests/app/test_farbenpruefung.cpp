// Colours as the user meets them in the running program: ramps worked out
// by hand, the custom colours of the colour dialog kept from one dialog to
// the next and in their file, the palette of the soil colour editor whose
// choices reach the fill-colour table and the document; the result window
// with its lines, its search and its load and save; the status bar and the
// toolbar while commands run.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/farbdialog.h"
#include "base/fenster.h"
#include "base/farbverlauf.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/farbewaehlen.h"
#include "graphics/stift.h"
#include "graphics/textdruck.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;

// Short form for messages, because the test output streams std::string and not QString.
std::string s(const QString& t) { return t.toStdString(); }

// Splits a saved file into lines whatever its line ends: "a\r\nb\r\n" gives "a" and "b". The bytes
// are taken as UTF-8.
QStringList zeilenvon(const QByteArray& daten)
{
    QString t = QString::fromUtf8(daten);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    // The final line end leaves an empty element after the split. Only that one is dropped, so a
    // real blank line at the end still counts.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The colour dialog's form of a colour: red in the high byte.
quint32 rgb(rcolor_ext c) { return (quint32(c.r) << 16) | (quint32(c.g) << 8) | c.b; }
/// The custom colours' form: red in the low byte.
quint32 cref(quint8 r, quint8 g, quint8 b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); }

// The full colours lie 60 degrees apart on the hue circle: red 0, yellow 60, green 120, cyan 180,
// blue 240, magenta 300. Their bytes are exact, so ramps can be compared without a tolerance.
const rcolor_ext rot{255, 0, 0}, gelb{255, 255, 0}, gruen{0, 255, 0}, cyan{0, 255, 255}, blau{0, 0, 255},
    magenta{255, 0, 255};

// ---------------------------------------------------------------------------
// Ramps worked out by hand

/// Keeps the fill-colour table of the process as it was.
class FarbenPruefungVerlauf : public ::testing::Test
{
  protected:
    // These tests call the ramp functions without starting the program and write straight into the
    // global table, so the whole table is put aside and restored.
    void SetUp() override { gesichert = farbtabelle; }
    void TearDown() override { farbtabelle = gesichert; }
    // One element more than the table size, because colours are numbered from 1; the copy also
    // keeps element 0.
    std::array<rcolor_ext, kFillColourTableSize + 1> gesichert{};
};

TEST_F(FarbenPruefungVerlauf, RampsBetweenTwoColoursRunFromTheFirstToTheSecond)
{
    // No ramp below produces this colour, so an entry that still holds it was not written.
    const rcolor_ext marke{1, 2, 3};
    struct Fall {
        const char* was;
        bool umkehren;
        rcolor_ext von, bis;
        int n;
        std::vector<rcolor_ext> erwartet;
    };
    // The step count includes both ends. Red to magenta in 6 steps moves the hue by 300 / 5 = 60
    // degrees; red to blue in 3 by 240 / 2 = 120, which puts green in the middle.
    const Fall faelle[] = {
        // Ascending hue, no wrap through 360 degrees: red to magenta goes
        // the long way round over green and blue.
        {"red to magenta", false, rot, magenta, 6, {rot, gelb, gruen, cyan, blau, magenta}},
        // Built in ascending hue, then turned so that it starts at the first.
        {"magenta to red", false, magenta, rot, 6, {magenta, blau, cyan, gruen, gelb, rot}},
        {"magenta to red reversed", true, magenta, rot, 6, {rot, gelb, gruen, cyan, blau, magenta}},
        {"red to blue reversed", true, rot, blau, 3, {blau, gruen, rot}},
        // Same hue: only saturation moves, in steps of 0.2.
        {"white to red",
         false,
         {255, 255, 255},
         rot,
         6,
         {{255, 255, 255}, {255, 204, 204}, {255, 153, 153}, {255, 102, 102}, {255, 51, 51}, rot}},
        // Same hue and saturation: only the value moves.
        {"dark red to red", false, {100, 0, 0}, {200, 0, 0}, 3, {{100, 0, 0}, {150, 0, 0}, {200, 0, 0}}},
        {"one colour", false, {10, 20, 30}, {10, 20, 30}, 4, {{10, 20, 30}, {10, 20, 30}, {10, 20, 30}, {10, 20, 30}}},
        // Fewer than two steps: two entries, the two colours.
        {"one step", false, rot, blau, 1, {rot, blau}},
        {"no step", false, rot, blau, 0, {rot, blau}},
        {"negative steps", false, gelb, cyan, -3, {gelb, cyan}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Refilled for each case, otherwise a longer ramp of an earlier case would hide or fake a
        // result.
        farbtabelle.fill(marke);
        setzefarbverlauf(f.umkehren, f.von.r, f.von.g, f.von.b, f.bis.r, f.bis.g, f.bis.b, f.n);
        // The ramp starts in entry 1, so list index i belongs to entry i + 1.
        for (size_t i = 0; i < f.erwartet.size(); ++i)
            EXPECT_EQ(farbtabelle[i + 1], f.erwartet[i]) << "entry " << i + 1;
        // Writing more entries than the ramp has would overwrite colours of the user.
        for (size_t i = f.erwartet.size() + 1; i <= 100; ++i)
            EXPECT_EQ(farbtabelle[i], marke) << "entry " << i << " lies beyond the ramp";
    }
}

// Unlike setzefarbverlauf, the function returns a single step through its last argument. The whole
// table is compared at the end to show that it was left alone.
TEST_F(FarbenPruefungVerlauf, OneRampColourStepsFromTheFirstToTheSecondAndLeavesTheTable)
{
    const rcolor_ext marke{1, 2, 3};
    farbtabelle.fill(marke);
    const auto tabelle = farbtabelle;
    struct Fall {
        const char* was;
        rcolor_ext von, bis;
        int i, n;
        rcolor_ext erwartet;
    };
    // Steps count from 1. Magenta to red in 6 steps lowers the hue from 300 by 60 each time, so
    // step 2 is blue at 240 and step 5 is yellow at 60. Step numbers outside the range are held at
    // the ends: -4 gives the first colour, 60 the last.
    const Fall faelle[] = {
        {"red to magenta, step 2", rot, magenta, 2, 6, gelb},
        {"red to magenta, step 5", rot, magenta, 5, 6, blau},
        // The hues fall: the steps still run from the first colour.
        {"magenta to red, step 2", magenta, rot, 2, 6, blau},
        {"magenta to red, step 5", magenta, rot, 5, 6, gelb},
        {"magenta to red, step 1", magenta, rot, 1, 6, magenta},
        {"magenta to red, step 6", magenta, rot, 6, 6, rot},
        {"before the first step", magenta, rot, -4, 6, magenta},
        {"beyond the last step", magenta, rot, 60, 6, rot},
        {"white to red, step 3", {255, 255, 255}, rot, 3, 6, {255, 153, 153}},
        // Fewer than two steps count as two.
        {"n = 1, step 1", rot, blau, 1, 1, rot},
        {"n = 1, step 2", rot, blau, 2, 1, blau},
        {"n = 0, step 1", gruen, blau, 1, 0, gruen},
        {"n = 0, step 2", gruen, blau, 2, 0, blau},
        // The ends come back exactly, also colours whose hue is rounded.
        {"odd colours, first", {17, 200, 3}, {250, 1, 99}, 1, 9, {17, 200, 3}},
        {"odd colours, last", {17, 200, 3}, {250, 1, 99}, 9, 9, {250, 1, 99}},
    };
    for (const Fall& f : faelle) {
        // Starts with a colour that is not expected in any case, so a call that leaves the
        // argument untouched fails.
        rcolor_ext c{9, 9, 9};
        holeverlaufsfarbe(f.von.r, f.von.g, f.von.b, f.bis.r, f.bis.g, f.bis.b, f.i, f.n, c);
        EXPECT_EQ(c, f.erwartet) << f.was;
    }
    EXPECT_EQ(farbtabelle, tabelle) << "one ramp colour does not touch the fill-colour table";
}

// The rainbow runs from red at 0 to blue at 240 degrees, so the step is 240 / (n - 1): 120 for
// three colours, 80 for four, 40 for seven. With fewer than two steps just the two ends are
// written.
TEST_F(FarbenPruefungVerlauf, RainbowStepsAndItsLimits)
{
    const rcolor_ext marke{1, 2, 3};
    struct Fall {
        const char* was;
        bool umkehren;
        int n;
        std::vector<rcolor_ext> erwartet;
    };
    // Hues of 40, 80, 160 and 200 degrees.
    const rcolor_ext h40{255, 170, 0}, h80{170, 255, 0}, h160{0, 255, 170}, h200{0, 170, 255};
    // The reversed cases cover an odd and an even count, since with an odd count the middle colour
    // stays where it is.
    const Fall faelle[] = {
        {"no step", false, 0, {rot, blau}},
        {"negative", true, -1, {blau, rot}},
        {"three", false, 3, {rot, gruen, blau}},
        {"seven, 40 degrees apart", false, 7, {rot, h40, h80, gruen, h160, h200, blau}},
        {"seven reversed", true, 7, {blau, h200, h160, gruen, h80, h40, rot}},
        {"four reversed (even count)", true, 4, {blau, h160, h80, rot}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        farbtabelle.fill(marke);
        setzeregenbogenfarben(f.umkehren, f.n);
        for (size_t i = 0; i < f.erwartet.size(); ++i)
            EXPECT_EQ(farbtabelle[i + 1], f.erwartet[i]) << "entry " << i + 1;
        // One entry behind the rainbow is enough to catch a loop that runs one step too far.
        EXPECT_EQ(farbtabelle[f.erwartet.size() + 1], marke) << "the entry after the rainbow";
    }
    // The whole table: red first, blue last; more steps than entries fill
    // the table and no more.
    for (int n : {100, 150}) {
        // Both counts must end in blue at entry 100. With 150 steps spread as asked, entry 100
        // would only have reached a hue of about 159 degrees, so the count has to be limited
        // before the steps are worked out.
        farbtabelle.fill(marke);
        farbtabelle[0] = marke;
        setzeregenbogenfarben(false, n);
        EXPECT_EQ(farbtabelle[1], rot) << n;
        EXPECT_EQ(farbtabelle[100], blau) << n;
        // Element 0 lies in front of the first colour and must not be used as a ramp entry.
        EXPECT_EQ(farbtabelle[0], marke) << n;
    }
}

TEST_F(FarbenPruefungVerlauf, HueSaturationAndValueOfPlainColours)
{
    struct Fall {
        rcolor_ext c;
        double h, s, v;
    };
    // Hue in degrees, saturation and value from 0 to 1. For {100, 50, 50} the saturation is (100 -
    // 50) / 100 = 0.5 and the value 100 / 255. Greys have no hue and report 0.
    const Fall faelle[] = {
        {gelb, 60, 1, 1},
        {cyan, 180, 1, 1},
        {magenta, 300, 1, 1},
        {{255, 128, 0}, 60.0 * 128 / 255, 1, 1},
        {{255, 0, 128}, 360 - 60.0 * 128 / 255, 1, 1},
        {{0, 0, 0}, 0, 0, 0},
        {{255, 255, 255}, 0, 0, 1},
        {{100, 50, 50}, 0, 0.5, 100.0 / 255},
    };
    for (const Fall& f : faelle) {
        // -1 lies outside all three ranges, so an output that is not set cannot pass.
        double h = -1, sa = -1, v = -1;
        rgbzuhsv(f.c.r, f.c.g, f.c.b, h, sa, v);
        EXPECT_NEAR(h, f.h, 1e-9) << int(f.c.r) << " " << int(f.c.g) << " " << int(f.c.b);
        EXPECT_NEAR(sa, f.s, 1e-9) << int(f.c.r) << " " << int(f.c.g) << " " << int(f.c.b);
        EXPECT_NEAR(v, f.v, 1e-9) << int(f.c.r) << " " << int(f.c.g) << " " << int(f.c.b);
        rcolor_ext zurueck{7, 7, 7};
        hsvzurgb(h, sa, v, zurueck.r, zurueck.g, zurueck.b);
        // The way back must hit the same bytes exactly, which needs rounding and not cutting off.
        EXPECT_EQ(zurueck, f.c) << "back to RGB";
    }
    // Hues outside the circle leave the bytes; saturation and value above 1
    // count as 1; a grey of value one half lies on 128.
    rcolor_ext c{7, 8, 9};
    // The bytes keep their old values 7, 8, 9: a hue below 0 is not wrapped round.
    hsvzurgb(-0.5, 1, 1, c.r, c.g, c.b);
    EXPECT_EQ(c, (rcolor_ext{7, 8, 9}));
    // Two full turns are not reduced to 0 either, or this would come out as red.
    hsvzurgb(720, 1, 1, c.r, c.g, c.b);
    EXPECT_EQ(c, (rcolor_ext{7, 8, 9}));
    // Saturation 3 and value 2 are held at 1, which makes this the plain blue at 240 degrees.
    hsvzurgb(240, 3, 2, c.r, c.g, c.b);
    EXPECT_EQ(c, blau);
    // 0.5 * 255 is 127.5 and is rounded up.
    hsvzurgb(0, 0, 0.5, c.r, c.g, c.b);
    EXPECT_EQ(c, (rcolor_ext{128, 128, 128}));
}

// ---------------------------------------------------------------------------
// The running program

class FarbenPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // cleanPath takes off a closing slash, so exactly one is added here and file names can
        // simply be appended to ordner.
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        // Set before the start, so the program finds this test's folder from the beginning.
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        // Tests that expect a change to mark the document as unsaved need a known starting value.
        datengesichert = true;
    }
    void TearDown() override
    {
        // Checked before the queue is cleared. It is an EXPECT so that the program is taken down
        // even when an answer is left over.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
        // The custom colours are global and outlive the program, so the factory set is put back
        // for the next test.
        initeigenefarben();
    }
    QString ordner;
};

/// Answers the next colour dialog: notes what it showed and chooses `neu`
/// (with `aendern` acting on the custom colours first), or cancels.
void farbwahl(platform::ColorDialogRequest* gezeigt, std::optional<quint32> neu,
              std::function<void(platform::ColorDialogRequest&)> aendern = {})
{
    // The answer runs long after this function has returned, so everything is captured by value.
    // gezeigt is copied as a pointer: its target has to live until the command has finished.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        // A different dialog would carry a different object, and the cast below must not be
        // reached for it.
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        // The request is noted before aendern touches it, so the test sees what the program
        // offered.
        if (gezeigt)
            *gezeigt = q;
        // The change to the custom colours is made even when the dialog is cancelled afterwards.
        if (aendern)
            aendern(q);
        if (!neu)
            return 0;
        q.rgb = *neu;
        return 1;
    });
}

/// Presses the control of the open builder dialog whose text is exactly
/// `text` (blanks included).
void genau(const QString& text, std::function<void(Dialog&)> vorher = {})
{
    // Text and callback are copied because the answer runs after this function has returned.
    antwort::imDialog([text, vorher](Dialog& d) {
        // Runs while the dialog is open and before the click, so a test can look at controls or
        // use the toolbar at that moment.
        if (vorher)
            vorher(d);
        // Controls are numbered from 1 and their dialog ids start at 101; 0 means there is no such
        // control, and then nothing is clicked.
        const int n = buildersteuerungerwartet(text);
        if (n)
            EXPECT_TRUE(d.click(100 + n)) << s(text);
    });
}

TEST_F(FarbenPruefung, CustomColoursChangedInOneDialogAreOfferedByTheNextAndByTheirFile)
{
    // In the soil colour editor the user picks a colour for "Sand" and
    // sets custom colour 5 in that dialog.
    builderknopf(QStringLiteral("Sand      "));
    // The dialog counts custom colours from 0, so index 4 is the fifth. Red stands in the high
    // byte here but in the low byte in eigenefarben, which the check after the command takes into
    // account.
    farbwahl(nullptr, 0x112233, [](platform::ColorDialogRequest& q) { q.custom[4] = 0x0A0B0C; });
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(eigenefarben[4], cref(0x0A, 0x0B, 0x0C));

    // The custom-colour command offers it, on the chooser's first colour,
    // without a caption; the colours are saved to a file there.
    const QString datei = ordner + QStringLiteral("meine.ccc_");
    // Declared before the answers are queued, because farbwahl keeps its address until the command
    // runs.
    platform::ColorDialogRequest gezeigt;
    Protokoll p;
    // The chooser comes back after each button, so its answers alternate with those of the dialogs
    // it opens: colour dialog, file dialog, then OK.
    builderknopf(QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbwahl(&gezeigt, std::nullopt);
    builderknopf(QStringLiteral("&speichern"));
    dateiwahl(&p, datei);
    builderknopf(QStringLiteral("&OK"));
    befehlausfuehren(808);
    EXPECT_EQ(gezeigt.custom[4], 0x0A0B0Cu) << "the custom colour set in the last dialog";
    // The same colour as 40191 in eigenefarben, with red and blue changing places: 0x009CFF
    // becomes 0xFF9C00.
    EXPECT_EQ(gezeigt.custom[0], 0xFF9C00u) << "the other custom colours are the factory ones";
    EXPECT_EQ(gezeigt.rgb, 0xFFFFD2u) << "the dialog starts on the chooser's first colour (255, 255, 210)";
    EXPECT_TRUE(gezeigt.caption.isEmpty() || gezeigt.caption == QStringLiteral("Farbe"))
        << "no caption of its own: " << s(gezeigt.caption);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].vorschlag, QStringLiteral("Color.ccc_"));

    QStringList z = zeilenvon(lies(datei));
    ASSERT_EQ(z.size(), 18) << "identification, last index and 16 colours";
    EXPECT_EQ(z[0], QStringLiteral("dwCustColors V 1.0"));
    // The second line holds the last index, not the number of colours: 15 stands for 16 colours.
    EXPECT_EQ(z[1], QStringLiteral("15"));
    EXPECT_EQ(z[2], QStringLiteral("40191"));
    // Red has weight 1, green 256 and blue 65536, which gives 789258 for this colour. The first
    // two lines shift the colours by 2.
    EXPECT_EQ(z[2 + 4], QString::number(0x0A + 256 * 0x0B + 65536 * 0x0C));
    // 12648447 is 0xC0FFFF: red and green 255, blue 192.
    EXPECT_EQ(z[17], QStringLiteral("12648447"));

    // Other custom colours come in a later dialog; loading the file brings
    // the saved ones back, and the next dialog offers them. The load
    // proposes the file saved last.
    builderknopf(QStringLiteral("Ton       "));
    // 0x010101 reads the same in both byte orders. Overwriting all sixteen makes sure that the
    // later values can only come from the file.
    farbwahl(nullptr, 0x445566, [](platform::ColorDialogRequest& q) {
        for (quint32& c : q.custom)
            c = 0x010101;
    });
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(eigenefarben[0], cref(1, 1, 1));

    // The protocol is used again, and the size check below must count only the file dialog of this
    // command.
    p.clear();
    builderknopf(QStringLiteral("&laden"));
    dateiwahl(&p, datei);
    builderknopf(QStringLiteral("&OK"));
    befehlausfuehren(808);
    ASSERT_EQ(p.size(), 1u);
    // Only the name is proposed, not the path, and it replaces the first proposal Color.ccc_.
    EXPECT_EQ(p[0].vorschlag, QStringLiteral("meine.ccc_")) << "the next file dialog starts at the chosen file";
    EXPECT_EQ(eigenefarben[0], 40191u);
    EXPECT_EQ(eigenefarben[4], cref(0x0A, 0x0B, 0x0C));

    builderknopf(QStringLiteral("Kies      "));
    // The third dialog overwrites what the first one noted in gezeigt.
    farbwahl(&gezeigt, std::nullopt);
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(gezeigt.custom[0], 0xFF9C00u);
    EXPECT_EQ(gezeigt.custom[4], 0x0A0B0Cu);
    // The last custom colour is checked too, so a load that stops early would be noticed.
    EXPECT_EQ(gezeigt.custom[15], 0xFFFFC0u);
}

TEST_F(FarbenPruefung, CustomColourDialogCancelTakesBackAFileLoadedInIt)
{
    const QString datei = ordner + QStringLiteral("andere.ccc_");
    // The index line says 15, so sixteen numbers follow: 1000, 2000 and so on up to 16000.
    QByteArray text = "dwCustColors V 1.0\r\n15\r\n";
    for (int i = 1; i <= 16; ++i)
        text += QByteArray::number(i * 1000) + "\r\n";
    schreibe(datei, text);
    // Still the factory colours, since nothing has changed them in this test.
    const auto vorher = eigenefarben;

    platform::ColorDialogRequest gezeigt;
    // Load first, then look at the colours through the colour dialog, then cancel. This shows that
    // the load takes effect at once and is undone only by the cancel.
    builderknopf(QStringLiteral("&laden"));
    antwort::dateiwaehlen(datei);
    builderknopf(QStringLiteral("Farbauswahl-Dialog aufrufen"));
    farbwahl(&gezeigt, std::nullopt);
    builderknopf(QStringLiteral("&Abbruch"));
    befehlausfuehren(808);
    // 1000 is 0x03E8: its low byte 0xE8 is red and the next one, 0x03, is green.
    EXPECT_EQ(gezeigt.custom[0], 0xE80300u) << "the loaded colours are offered at once (1000 = red 0xE8, green 0x03)";
    EXPECT_EQ(eigenefarben, vorher) << "Abbruch puts the previous custom colours back";
}

TEST_F(FarbenPruefung, CustomColourFilesThatDoNotFitAreRefusedAndChangeNothing)
{
    // 40 is again the last index, so 41 numbers follow and the file is consistent in itself, just
    // larger than the dialog's sixteen places.
    QByteArray viele = "dwCustColors V 1.0\r\n40\r\n";
    for (int i = 0; i <= 40; ++i)
        viele += "255\r\n";
    QByteArray boden = "Bodenfarben V 1.0\r\n100\r\n";
    for (int i = 0; i < 100; ++i)
        boden += "1 2 3\r\n";
    // The identification has to match to the character: one blank after it is enough for refusal.
    // "block cut short" promises sixteen colours and holds three.
    const struct {
        const char* was;
        QByteArray text;
        bool annehmbar; ///< may be taken (then only the 16 colours it holds)
    } faelle[] = {
        {"a soil-colour file", boden, false},
        {"an empty file", "", false},
        {"identification with a blank after it", "dwCustColors V 1.0 \r\n15\r\n1\r\n", false},
        {"block cut short", "dwCustColors V 1.0\r\n15\r\n1\r\n2\r\n3\r\n", false},
        {"letters in the block", "dwCustColors V 1.0\r\n0\r\nrot\r\n", false},
        {"more colours than the dialog holds", viele, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // The accepted file may have changed the colours, so each case starts from the factory
        // set.
        initeigenefarben();
        const auto vorher = eigenefarben;
        const QString datei = ordner + QStringLiteral("f.ccc_");
        schreibe(datei, f.text);
        Protokoll p;
        builderknopf(QStringLiteral("&laden"));
        antwort::dateiwaehlen(datei);
        // Whatever shows before the dialog comes back is noted and closed;
        // then OK keeps what the load left.
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([&p](platform::ModalRequest& r) {
                // Template dialogs are told apart by their title. The chooser itself is closed
                // with OK, while another one is noted with its texts and left with Escape.
                if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                    auto& d = *static_cast<Dialog*>(r.object);
                    if (d.title() == QStringLiteral("Farben in Farbauswahl-Dialog")) {
                        d.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
                        return 0;
                    }
                    Gezeigt g;
                    g.art = r.kind;
                    g.titel = d.title();
                    for (int id : d.ids())
                        g.texte << d.text(id);
                    p.push_back(g);
                    d.pressEscape();
                    return 0;
                }
                // Message boxes have no template dialog behind them; title and text are noted and
                // the box is answered with 1.
                Gezeigt g;
                g.art = r.kind;
                g.titel = r.title;
                g.text = r.text;
                p.push_back(g);
                return 1;
            });
        befehlausfuehren(808);
        // Three answers were queued but fewer may be needed; the rest would fail TearDown and
        // disturb the next case.
        platform::clearResponders();
        // A file with too many colours passes in two ways: taken silently with its first sixteen,
        // or refused with one message and no change.
        if (f.annehmbar && p.empty()) {
            // Each number in that file is 255, which is pure red in the low byte.
            EXPECT_EQ(eigenefarben[0], 255u);
            EXPECT_EQ(eigenefarben[15], 255u);
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << "one message: " << verlauf(p);
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Datei ungeeignet")) ||
                    p[0].enthaelt(QStringLiteral("ungeeignet")))
            << verlauf(p);
        if (!f.annehmbar) {
            EXPECT_EQ(p[0].titel, QStringLiteral("Fehler")) << verlauf(p);
        }
        EXPECT_EQ(eigenefarben, vorher) << "nothing changed";
    }
}

TEST_F(FarbenPruefung, PaletteChoicesReachTheFillTableTheDocumentAndUndo)
{
    // The three channels differ in how they depend on n, so a swapped channel or a shifted entry
    // shows. The largest value is 200, so it fits a byte.
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), quint8(100 - n), quint8(2 * n)};
    const auto vorher = farbtabelle;
    // Taken before the command; the check afterwards only asks for more steps, not for an exact
    // number.
    const int schritte = rueckgaengig->anzahlundo();

    // A soil-colour file of three colours is loaded into the palette,
    // colours 1 and 2 change places, and OK takes it all.
    const QString boden = ordner + QStringLiteral("drei.ccb_");
    schreibe(boden, "Bodenfarben V 1.0\r\n3\r\n10 20 30\r\n40 50 60\r\n70 80 90\r\n");
    const QString gespeichert = ordner + QStringLiteral("palette.ccb_");
    // The answers follow the dialogs: editor, palette, save, palette, load, palette, reorder,
    // palette, editor. A missing one would shift all that come after it.
    builderknopf(QStringLiteral("&Palette   "));
    // Saved before the load, so the file must hold the table as it was when the palette opened.
    genau(QStringLiteral("&speichern "));
    antwort::dateiwaehlen(gespeichert);
    genau(QStringLiteral("&laden     "));
    antwort::dateiwaehlen(boden);
    genau(QStringLiteral("&umordnen  "), [](Dialog& d) {
        // The swatch beside button 1 shows the loaded colour.
        const int n = buildersteuerungohneblanks(QStringLiteral("1"));
        // The swatch is the control just before its button, so the button must not be the first
        // control.
        ASSERT_GT(n, 1);
        const rdiajobu& c = mydiajobu->control(n - 1);
        EXPECT_EQ((rcolor_ext{c.r, c.g, c.b}), (rcolor_ext{10, 20, 30}));
    });
    // Each list stands for a position and its items for the colours, counted from 0. Item 1 in the
    // first list and item 0 in the second exchange colours 1 and 2.
    antwort::imDialog([](Dialog& d) {
        d.selectItem(antwort::liste(d, 1), 1);
        d.selectItem(antwort::liste(d, 2), 0);
        d.click(antwort::steuerung(d, QStringLiteral("&OK           ")));
    });
    genau(QStringLiteral("&OK       "));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);

    // The file holds three colours, so entries 4 to 100 have to keep the values from before the
    // command.
    auto erwartet = vorher;
    erwartet[1] = {40, 50, 60};
    erwartet[2] = {10, 20, 30};
    erwartet[3] = {70, 80, 90};
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(farbtabelle[size_t(n)], erwartet[size_t(n)]) << "entry " << n;
    // Choosing in the palette counts as a change to the document in the same way as a single
    // colour changed in the editor.
    EXPECT_FALSE(datengesichert) << "changed colours are unsaved document data";
    EXPECT_GT(rueckgaengig->anzahlundo(), schritte);

    // The palette's own save wrote the table as it was when it opened.
    const QStringList z = zeilenvon(lies(gespeichert));
    ASSERT_EQ(z.size(), 102);
    EXPECT_EQ(z[0], QStringLiteral("Bodenfarben V 1.0"));
    EXPECT_EQ(z[1], QStringLiteral("100"));
    // Identification and count come first, so colour n stands at index n + 1.
    for (int n = 1; n <= 100; ++n) {
        const rcolor_ext c = vorher[size_t(n)];
        EXPECT_EQ(z[n + 1], QStringLiteral("%1 %2 %3").arg(c.r).arg(c.g).arg(c.b)) << "colour " << n;
    }

    // The document carries them.
    const QString kzq = ordner + QStringLiteral("palette.kzq");
    antwort::dateiwaehlen(kzq);
    // Command 104 saves the document under the name given by the queued file answer.
    befehlausfuehren(104);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(kzq));
    // The table is blacked out, so the colours found after the load can only come from the
    // document file.
    farbtabelle.fill({0, 0, 0});
    datengesichert = true;
    antwort::dateiwaehlen(kzq);
    // Command 102 loads the document; all hundred entries are compared, not just the three changed
    // ones.
    befehlausfuehren(102);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(farbtabelle[size_t(n)], erwartet[size_t(n)]) << "entry " << n << " after loading";
}

TEST_F(FarbenPruefung, PaletteUndoBringsTheOldTableBack)
{
    // Only red differs between the entries, which is enough to notice an undo that restores the
    // wrong place.
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), 7, 7};
    const auto vorher = farbtabelle;
    builderknopf(QStringLiteral("&Palette   "));
    genau(QStringLiteral("5  "));
    farbwahl(nullptr, 0xABCDEF);
    genau(QStringLiteral("&OK       "));
    // The callback fills feld while the editor is open again, so the swatch is read as the user
    // sees it and before the editor ends.
    rcolor_ext feld{};
    builderknopf(QStringLiteral("&Ende      "), [&feld](Dialog&) {
        // The editor comes back with the swatch of "Steine" (entry 5) in
        // the new colour.
        const int n = buildersteuerungohneblanks(QStringLiteral("Steine"));
        // As in the palette, the swatch is the control before the button, so n - 1 has to be a
        // valid number.
        ASSERT_GT(n, 1);
        const rdiajobu& c = mydiajobu->control(n - 1);
        feld = {c.r, c.g, c.b};
    });
    befehlausfuehren(515);
    EXPECT_EQ(feld, (rcolor_ext{0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(farbtabelle[5], (rcolor_ext{0xAB, 0xCD, 0xEF}));
    // Undo is checked on the whole table, redo only on the entry that was changed.
    befehlausfuehren(201);
    EXPECT_EQ(farbtabelle, vorher) << "undo";
    // Command 202 is redo and must bring the chosen colour again.
    befehlausfuehren(202);
    EXPECT_EQ(farbtabelle[5], (rcolor_ext{0xAB, 0xCD, 0xEF})) << "redo";
}

TEST_F(FarbenPruefung, PaletteArrowsHandTheFirstSixteenToTheColourDialog)
{
    // Blue stays 0 so that the two byte orders differ: colour 1 is 0x000101 in eigenefarben and
    // 0x010100 in the dialog.
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), quint8(n), 0};
    // "==>" in the palette, then cancel the palette: the custom colours
    // stay what "==>" made them, the table stays as it was.
    builderknopf(QStringLiteral("&Palette   "));
    genau(QStringLiteral("Farben 1-16 ==> Dialogbox"));
    genau(QStringLiteral("&Abbruch  "));
    builderknopf(QStringLiteral("Sand      "));
    platform::ColorDialogRequest gezeigt;
    farbwahl(&gezeigt, std::nullopt);
    builderknopf(QStringLiteral("&Ende      "));
    // Taken before the command, because the cancelled palette and the cancelled colour dialog must
    // both leave the table alone.
    const auto vorher = farbtabelle;
    befehlausfuehren(515);
    EXPECT_EQ(farbtabelle, vorher);
    // k counts the custom colours from 0, while the colours of the table count from 1; hence k +
    // 1.
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(eigenefarben[size_t(k)], cref(quint8(k + 1), quint8(k + 1), 0)) << k;
        EXPECT_EQ(gezeigt.custom[size_t(k)], rgb({quint8(k + 1), quint8(k + 1), 0})) << k;
    }
}

TEST_F(FarbenPruefung, ToolbarButtonsDoNothingWhileTheColourDialogsAreOpen)
{
    // Pending painting is done first, so the toolbar window can be expected to exist.
    hclientfenster->paintPending();
    ASSERT_NE(smarty->fenster(), nullptr);
    int geladen = 0;
    // The load command is replaced by a counter, so a click that gets through is counted and opens
    // no file dialog. The previous handler is kept for the end of the test.
    auto alt = befehlersetzen(102, [&geladen] { ++geladen; });
    builderknopf(QStringLiteral("Ton       "), [](Dialog&) {
        smarty->fenster()->simulateClick(1, true); // load, while the editor is open
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        smarty->fenster()->simulateClick(1, true); // and while the colour dialog is open
        // The colour dialog is cancelled after the click, so the table is not involved.
        return 0;
    });
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(geladen, 0) << "nothing is sent while a dialog is open";
    // The counter must now rise. This proves that the zero above came from the open dialogs and
    // not from a click that never works.
    smarty->fenster()->simulateClick(1, true);
    EXPECT_EQ(geladen, 1) << "and afterwards the button works again";
    // The counter refers to a local variable, so the old handler has to be back before the test
    // returns.
    befehlersetzen(102, alt);
}

TEST_F(FarbenPruefung, StatusBarShowsThePointerPositionAndClearsItsHintOnPaint)
{
    hclientfenster->paintPending();
    // Part 1 gets a text first, otherwise the empty part after painting would prove nothing.
    statusbar->setzetext(QStringLiteral("Hinweis"), 1, 1);
    // Without an invalid area paintPending would have nothing to paint.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->statusText(1), QString()) << "a paint with a document clears part 1";

    // Both numbers have three decimals and may be negative; the two groups pick them out for the
    // comparison.
    const QRegularExpression form(QStringLiteral("^x/y = (-?\\d+\\.\\d{3})  /  (-?\\d+\\.\\d{3})$"));
    // Sends a pointer move in window pixels and returns the position shown in part 2 as numbers.
    // If the text does not fit the pattern the test is marked as failed and both values become 0.
    auto lage = [&](int x, int y, double& wx, double& wy) {
        hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, x, y);
        const QString t = hhauptfenster->statusText(2);
        const auto m = form.match(t);
        EXPECT_TRUE(m.hasMatch()) << s(t);
        wx = m.captured(1).toDouble();
        wy = m.captured(2).toDouble();
    };
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    // Each of the next moves changes one pixel coordinate only, so a mix-up of the axes would
    // show.
    lage(100, 200, x1, y1);
    lage(300, 200, x2, y2);
    lage(300, 100, x3, y3);
    EXPECT_GT(x2, x1) << "right is larger x";
    // Exact equality is possible because both values are read from text with three decimals.
    EXPECT_DOUBLE_EQ(y2, y1) << "a move to the right keeps y";
    EXPECT_DOUBLE_EQ(x3, x2) << "a move up keeps x";
    // The pixel row falls from 200 to 100 while y grows: window rows count downwards, the
    // drawing's y upwards.
    EXPECT_GT(y3, y2) << "up is larger y";
    EXPECT_EQ(hhauptfenster->statusText(1), QString()) << "moves leave part 1 alone";
}

TEST_F(FarbenPruefung, ReorderingInThePaletteTakesTheColoursAsShown)
{
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), quint8(n), quint8(n)};
    // Finds the n-th control of art 40, counted from the start of the dialog, and returns the
    // colour of the control before it. It reads mydiajobu, so it only works while the dialog is
    // open.
    auto swatch = [](int liste) {
        // The swatch stands just before the position's list.
        int gefunden = 0;
        for (int k = 1; k <= mydiajobu->getanza(); ++k)
            if (mydiajobu->control(k).art == 40 && ++gefunden == liste) {
                const rdiajobu& c = mydiajobu->control(k - 1);
                return rcolor_ext{c.r, c.g, c.b};
            }
        // Without a match the test fails, and black is returned so that the answer can go on.
        ADD_FAILURE() << "no list " << liste;
        return rcolor_ext{};
    };
    // Filled inside the answer and compared after the command, when the dialogs are closed.
    std::vector<int> listenstand;
    std::vector<rcolor_ext> felder;
    builderknopf(QStringLiteral("&Palette   "));
    genau(QStringLiteral("&umordnen  "));
    // First: colour 3 to position 1, then "Aktualisieren".
    antwort::imDialog([](Dialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Umordnen"));
        // Item 2 is colour 3, since the items count from 0.
        d.selectItem(antwort::liste(d, 1), 2);
        d.click(antwort::steuerung(d, QStringLiteral("A&ktualisieren")));
    });
    // The new order shows, the lists back at their own numbers; then the
    // colour numbered 1 (now colour 3) to position 2, and OK.
    antwort::imDialog([&](Dialog& d) {
        // Both are read before the next selection, so they show what "Aktualisieren" left: each
        // list back on its own number and the swatches in the new order.
        for (int l = 1; l <= 3; ++l) {
            listenstand.push_back(d.currentIndex(antwort::liste(d, l)));
            felder.push_back(swatch(l));
        }
        // The numbers refer to the colours as now shown. Number 1 is the former colour 3, so
        // position 2 also becomes {3, 3, 3}, and not the original {1, 1, 1}.
        d.selectItem(antwort::liste(d, 2), 0);
        d.click(antwort::steuerung(d, QStringLiteral("&OK           ")));
    });
    // A second reordering, cancelled.
    genau(QStringLiteral("&umordnen  "));
    antwort::imDialog([](Dialog& d) {
        // Would put colour 1 on position 4; the cancel must keep {4, 4, 4} there.
        d.selectItem(antwort::liste(d, 4), 0);
        d.click(antwort::steuerung(d, QStringLiteral("&Abbruch      ")));
    });
    // The palette's own OK is still needed, as the reordering reaches the table only through it.
    genau(QStringLiteral("&OK       "));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(listenstand, (std::vector<int>{0, 1, 2}));
    // Position 3 keeps its colour although position 1 took it as well: a choice copies a colour
    // and does not exchange two.
    EXPECT_EQ(felder, (std::vector<rcolor_ext>{{3, 3, 3}, {2, 2, 2}, {3, 3, 3}}));
    EXPECT_EQ(farbtabelle[1], (rcolor_ext{3, 3, 3}));
    EXPECT_EQ(farbtabelle[2], (rcolor_ext{3, 3, 3})) << "position 2 took what was shown as number 1";
    EXPECT_EQ(farbtabelle[3], (rcolor_ext{3, 3, 3}));
    EXPECT_EQ(farbtabelle[4], (rcolor_ext{4, 4, 4})) << "the cancelled reordering changed nothing";
    EXPECT_EQ(farbtabelle[100], (rcolor_ext{100, 100, 100}));
}

TEST_F(FarbenPruefung, InfoBoxesOfTheColourChoosers)
{
    // Three groups of four lines: the general text, the two arrow buttons, then saving and
    // loading.
    const QStringList zeilen = {
        QStringLiteral("Die Farb-Dialogbox von WINDOWS definiert 16 Benutzerdefinierte Farben."),
        QStringLiteral("Mit diesem Teil der Dialogbox können Sie diese 16 Farben bearbeiten,"),
        QStringLiteral("speichern und laden. Damit kann auch ein Austausch von Farben zwischen"),
        QStringLiteral("verschiedenen VRD-Programmen leicht realisiert werden."),
        QStringLiteral("Mit dem Knopf \"Farben 1-16 ==> Dialogbox\" werden die aktuellen Farben 1-16 in"),
        QStringLiteral("in den Bereich der WINDOWS-Farb-Dialogbox kopiert."),
        QStringLiteral("Mit dem Knopf \"Farben 1-16 <== Dialogbox\" werden die aktuellen Farben der"),
        QStringLiteral("WINDOWS-Farb-Dialogbox auf die Farben 1-16 kopiert."),
        QStringLiteral("Mit dem Knopf \"speichern\" kann die aktuelle Farbeinstellung der WINDOWS-Farb-Dialogbox"),
        QStringLiteral("abgespeichert werden, um sie für andere VRD-Programme verfügbar zu machen."),
        QStringLiteral("Mit dem Knopf \"laden\" kann eine vorher abgespeicherte Farbeinstellung der WINDOWS-Farb-Dialogbox"),
        QStringLiteral("geladen werden, um diese Farben u.a. aus einem anderen VRD-Programm zu übernehmen."),
    };
    // Takes the button captions out of the noted texts, so that only the lines of the box are
    // compared. The captions are brought into readable form first, because that is how knoepfe
    // holds them.
    auto texte = [](const Gezeigt& g) {
        QStringList t;
        for (const QString& x : g.texte)
            if (!g.knoepfe.contains(lesbar(x)))
                t << x;
        return t;
    };
    Protokoll p;
    // Three answers in turn: the chooser's Info button, the box itself, and the chooser again when
    // it comes back.
    builderknopf(QStringLiteral("&Info"));
    antworten(&p, QStringLiteral("&OK"));
    antworten(&p, QStringLiteral("&OK"));
    befehlausfuehren(808);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Info"));
    EXPECT_EQ(texte(p[0]), zeilen.mid(0, 4) + zeilen.mid(8, 4)) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Farben in Farbauswahl-Dialog"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Benutzerdefinierte Farben-Nr 1-16 in WINDOWS-Farb-Dialogbox")));

    // Emptied so that the indices below count from the palette's first showing.
    p.clear();
    builderknopf(QStringLiteral("&Palette   "));
    antworten(&p, QStringLiteral("&Info"));
    antworten(&p, QStringLiteral("&OK"));
    antworten(&p, QStringLiteral("&Abbruch"));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    // Palette, info box and the palette once more; the editor's answers are not noted in p.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Farben"));
    EXPECT_EQ(p[1].titel, QStringLiteral("Info"));
    EXPECT_EQ(texte(p[1]), zeilen) << verlauf(p);
}

TEST_F(FarbenPruefung, TheNextPaletteStartsInTheFolderOfTheLastColourFile)
{
    // The folder has to exist, or the save would fail and no folder would be remembered.
    QDir().mkpath(ordner + QStringLiteral("farben"));
    const QString datei = ordner + QStringLiteral("farben/meine.ccb_");
    builderknopf(QStringLiteral("&Palette   "));
    genau(QStringLiteral("&speichern "));
    antwort::dateiwaehlen(datei);
    // The palette is cancelled after the save, so the folder must be kept independently of the
    // palette's result.
    genau(QStringLiteral("&Abbruch  "));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    ASSERT_TRUE(QFile::exists(datei));

    QString ordnerimdialog, name;
    builderknopf(QStringLiteral("&Palette   "));
    genau(QStringLiteral("&laden     "));
    // Only notes what the file dialog would start with and cancels it, so no colours are loaded.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        ordnerimdialog = f->directory;
        name = f->fileText;
        return 0;
    });
    genau(QStringLiteral("&Abbruch  "));
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    const QString erwartet = QDir::cleanPath(ordner + QStringLiteral("farben"));
    const QFileInfo vorschlag(name);
    // The folder may come in either of two ways, as the dialog's directory or as part of an
    // absolute proposed name; both put the user in the same place.
    EXPECT_TRUE(QDir::cleanPath(ordnerimdialog) == erwartet ||
                (vorschlag.isAbsolute() && QDir::cleanPath(vorschlag.path()) == erwartet))
        << "folder " << s(ordnerimdialog) << ", name " << s(name);
    // Here the name goes back to the standard one and only the folder is remembered. The file
    // dialog of the custom colours proposes the last name instead.
    EXPECT_EQ(vorschlag.fileName(), QStringLiteral("Color.ccb_"));
}

TEST_F(FarbenPruefung, CustomColoursSavedWithTheSettingsAreOfferedAfterARestart)
{
    // Custom colours 1 and 16 are set in a colour dialog, the settings are
    // saved and the program starts again.
    builderknopf(QStringLiteral("Ton       "));
    // Accepting the dialog is what hands the changed custom colours to the program.
    farbwahl(nullptr, 0x102030, [](platform::ColorDialogRequest& q) {
        q.custom[0] = 0x000080;
        q.custom[15] = 0x123456;
    });
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    // The file dialog of the save command is answered with the program's own settings file, which
    // is the one the next start is expected to read.
    antwort::dateiwaehlen(einstellungsdateiname);
    befehlausfuehren(509);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(einstellungsdateiname));

    // The same steps as in TearDown and SetUp, but the folder stays the same so that the saved
    // file is found again.
    schnappschussdienste = {};
    programmabbauen();
    // Between the two runs the colours go back to the factory set. Without this they would simply
    // survive in memory and the test would prove nothing.
    initeigenefarben();
    programmstarten({});
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    platform::ColorDialogRequest gezeigt;
    builderknopf(QStringLiteral("Kies      "));
    farbwahl(&gezeigt, std::nullopt);
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    EXPECT_EQ(gezeigt.custom[0], 0x000080u);
    // A custom colour that was not touched has to come through the file unchanged as well.
    EXPECT_EQ(gezeigt.custom[1], 0xFFC000u) << "colour 2 as it was";
    EXPECT_EQ(gezeigt.custom[15], 0x123456u);
}

TEST_F(FarbenPruefung, ColourFilesThatCannotBeWrittenAreReportedAndTheDialogGoesOn)
{
    // The custom colours from the custom-colour command, the soil colours
    // from the palette, each into a folder that does not exist.
    struct Fall {
        const char* was;
        int befehl;
        QString vorher;      ///< button before the save (empty: none)
        QString speichern;   ///< the save button
        QString titel;       ///< the dialog that must come back
        QString ende;        ///< its way out
    };
    // The two ways differ in where the save button sits: the chooser of command 808 has it at
    // once, while the soil colours need the palette opened from the editor first.
    const Fall faelle[] = {
        {"custom colours", 808, QString(), QStringLiteral("&speichern      "),
         QStringLiteral("Farben in Farbauswahl-Dialog"), QStringLiteral("&OK             ")},
        {"soil colours", 515, QStringLiteral("&Palette   "), QStringLiteral("&speichern "), QStringLiteral("Farben"),
         QStringLiteral("&Abbruch  ")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The folder "fehlt" is not created, so opening the file for writing has to fail.
        const QString ziel = ordner + QStringLiteral("fehlt/farben.txt");
        if (!f.vorher.isEmpty())
            builderknopf(f.vorher);
        genau(f.speichern);
        antwort::dateiwaehlen(ziel);
        // Collects whatever appears besides the two expected dialogs, so the number of messages
        // can be checked.
        Protokoll p;
        bool zurueck = false;
        // Three answers cover the message, the dialog that comes back and, for the soil colours,
        // the editor below it. f is copied, while p and zurueck are references to this pass of the
        // loop.
        for (int i = 0; i < 3; ++i)
            platform::queueResponder([&p, &zurueck, f](platform::ModalRequest& r) {
                if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                    auto& d = *static_cast<Dialog*>(r.object);
                    // The dialog counts as having come back only under its own title, and it is
                    // left through the button named in the case.
                    if (d.title() == f.titel) {
                        zurueck = true;
                        d.click(100 + buildersteuerungerwartet(f.ende));
                        return 0;
                    }
                    // After the palette closes, the editor opens again and has to be ended, or the
                    // command would not return.
                    if (d.title() == QStringLiteral("Farben ändern")) {
                        d.click(100 + buildersteuerungohneblanks(QStringLiteral("&Ende")));
                        return 0;
                    }
                    Gezeigt g;
                    g.art = r.kind;
                    g.titel = d.title();
                    for (int id : d.ids())
                        g.texte << d.text(id);
                    p.push_back(g);
                    d.pressEscape();
                    return 0;
                }
                p.push_back({r.kind, r.title, r.text, {}, {}, {}});
                return 1;
            });
        befehlausfuehren(f.befehl);
        // The custom-colour case needs only two of the three answers; the spare one is dropped
        // here before TearDown counts.
        platform::clearResponders();
        EXPECT_EQ(p.size(), 1u) << "one message for the failed save: " << verlauf(p);
        EXPECT_TRUE(zurueck) << "the dialog comes back after the message";
        // The failed save must not have created the folder and file on its own.
        EXPECT_FALSE(QFile::exists(ziel));
    }
}

// The same in English: the program finds its translation table and the
// system speaks English.
class FarbenPruefungEnglisch : public FarbenPruefung
{
  protected:
    void SetUp() override
    {
        // Data folder and language have to be set before the base class starts the program, since
        // the start picks the translation.
        platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
        platform::setSystemLanguageIdForTests(1033);
        FarbenPruefung::SetUp();
    }
    void TearDown() override
    {
        // The program is taken down while the English settings still hold; afterwards the folder
        // and the German language id are put back for the other tests.
        FarbenPruefung::TearDown();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
    }
};

TEST_F(FarbenPruefungEnglisch, ToolbarTooltipsAndColourCaptionsSpeakEnglish)
{
    hclientfenster->paintPending();
    ASSERT_NE(smarty->fenster(), nullptr);
    EXPECT_EQ(smarty->fenster()->controlTooltip(1), QStringLiteral("Open file"));
    EXPECT_EQ(hhauptfenster->statusText(1), QString());

    // The colour button of entry 4 (gravel).
    platform::ColorDialogRequest gezeigt;
    antwort::imDialog([](Dialog& d) {
        // The button is looked up under its English name and then under the German one, so a
        // missing translation of the button does not stop the test. The caption check at the end
        // does insist on English.
        int n = buildersteuerungohneblanks(QStringLiteral("Gravel"));
        if (!n)
            n = buildersteuerungohneblanks(QStringLiteral("Kies"));
        ASSERT_NE(n, 0);
        d.click(100 + n);
    });
    farbwahl(&gezeigt, std::nullopt);
    antwort::imDialog([](Dialog& d) {
        int n = 0;
        // The button that ends the editor is found by its art, 8, and not by its text, which
        // depends on the language. If there were several, the last one would be taken.
        for (int k = 1; k <= mydiajobu->getanza(); ++k)
            if (mydiajobu->control(k).art == 8)
                n = k;
        ASSERT_NE(n, 0);
        d.click(100 + n);
    });
    befehlausfuehren(515);
    // Only the end is compared, as the word in front of the colon is not what this test is about.
    EXPECT_TRUE(gezeigt.caption.endsWith(QStringLiteral(": Gravel"))) << s(gezeigt.caption);
}

// ---------------------------------------------------------------------------
// The result window

class FarbenPruefungErgebnis : public ::testing::Test
{
  protected:
    // The program is not started here. The tests call the list printing directly, so the globals
    // it works with are set by hand: 60 lines a page, no margins, no header or footer texts, and a
    // page range wide enough for each list below.
    void SetUp() override
    {
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        programmverzeichnis = ordner;
        druckzeilenproseite = 60;
        druckrandlinks = 0;
        druckrandoben = 0;
        druckrandunten = 0;
        kopffusstexte = {};
        druckvonseite = 1;
        druckbisseite = 99;
        druckseitenoffset = 0;
        dateidialogaktiv = false;
        // A search text left by another test would otherwise be in the program when the first
        // search starts.
        ergebnissuchtext.clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        // Choosing the window in the print dialog is a lasting setting, so the printer is put
        // back, and with it the height and the search text the tests may have changed.
        textdruckziel = kTextdruckDrucker;
        ergebnisschrifthoehe = 12;
        ergebnissuchtext.clear();
    }

    /// Chooses the window in the "Drucken" dialog.
    static void fensterwaehlen()
    {
        // Has to be queued before the answer for the result window, because the print dialog opens
        // first.
        antwort::imDialog([](Dialog& d) { d.click(antwort::steuerung(d, QStringLiteral("&Fenster"))); });
    }
    /// Answers the search box with `text` (empty: cancel).
    static void suchtext(const QString& text)
    {
        antwort::imDialog([text](Dialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Suchen"));
            // Control ids are not 0 here, so 0 stands for "no input field found".
            int edit = 0;
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Edit)
                    edit = id;
            ASSERT_NE(edit, 0);
            // Only a null string cancels. QStringLiteral("") is empty but not null, so it is typed
            // in and confirmed, which gives the tests two different cases.
            if (text.isNull()) {
                d.pressEscape();
                return;
            }
            d.typeText(edit, text);
            d.click(antwort::steuerung(d, QStringLiteral("&OK")));
        });
    }
    QString ordner;
};

// Unlike zeilenvon this keeps an empty last element, so the tests can see blank lines at the end
// of the window.
QStringList fensterzeilen(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

/// What a search selected in the window: the selected text and its line
/// (0-based), the selection taken in the edit's own offsets.
struct Treffer {
    QString text;
    // -1 is no valid line, so a Treffer that was never filled cannot equal a real hit.
    int zeile = -1;
    // Lets the tests compare text and line in one check.
    bool operator==(const Treffer&) const = default;
};

// Reads the selection right after a search. The line is the number of line breaks in front of it,
// so a hit in the third line gives 2.
Treffer treffer(Dialog& d)
{
    QString t = d.text(kErgebnisText);
    // The edit's offsets count a line break as one character. With "\r\n" left in, each line
    // before the hit would shift the result by one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int a = d.selectionStart(kErgebnisText);
    const int n = d.selectionLength(kErgebnisText);
    return {t.mid(a, n), int(t.left(a).count(QLatin1Char('\n')))};
}

// Used by the test output, which would otherwise print the bytes of the structure.
std::ostream& operator<<(std::ostream& o, const Treffer& t) { return o << '"' << s(t.text) << "\" line " << t.zeile; }

TEST_F(FarbenPruefungErgebnis, LinesSearchAndSearchAgainAsTheUserSeesThem)
{
    // The lines are chosen for the search: two hits in one line, another in capitals, and a text
    // with a dot and a bracket that would mean something else in a pattern.
    const QStringList zeilen = {QStringLiteral("Kopf"),    QStringLiteral("-"),
                                QStringLiteral("abc und abc"), QStringLiteral("  Mitte (a.c)"),
                                QStringLiteral("noch ABC"), QStringLiteral("   ")};
    fensterwaehlen();
    QString titel, gezeigt;
    std::vector<Treffer> gefunden;
    std::vector<bool> weiter;
    QStringList meldungen;
    // This answer stays active for the whole showing. Each search click opens a nested dialog,
    // which takes the next answer queued below, so the order there has to follow the clicks here.
    platform::queueResponder([&](platform::ModalRequest& r) {
        Dialog& d = antwort::vorlage(r);
        titel = d.title();
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisSuchen); // "aBc": line 3
        gefunden.push_back(treffer(d));
        weiter.push_back(d.isEnabled(kErgebnisWeitersuchen));
        d.click(kErgebnisWeitersuchen); // "ABC" of line 5, not the second of line 3
        gefunden.push_back(treffer(d));
        d.click(kErgebnisWeitersuchen); // nothing further: a note
        d.click(kErgebnisSuchen);       // not there at all: a note
        weiter.push_back(d.isEnabled(kErgebnisWeitersuchen));
        d.click(kErgebnisSuchen); // "a.c" is taken as it stands
        gefunden.push_back(treffer(d));
        d.click(kErgebnisSuchen); // "(a" likewise
        gefunden.push_back(treffer(d));
        d.click(kErgebnisSuchen); // cancelled
        d.click(kErgebnisSuchen); // empty
        d.click(kErgebnisBeenden);
        return 0;
    });
    // In step with the clicks: text, note after the last hit, text, note for the miss, then the
    // two literal texts, the cancel and the empty text.
    suchtext(QStringLiteral("aBc"));
    antwort::meldung(meldungen);
    suchtext(QStringLiteral("xyz"));
    antwort::meldung(meldungen);
    suchtext(QStringLiteral("A.C"));
    suchtext(QStringLiteral("(a"));
    suchtext(QString());
    suchtext(QStringLiteral(""));
    // Returns only when the window has been closed, so all the noted values are complete
    // afterwards.
    EXPECT_TRUE(textdrucklisten(zeilen, QStringLiteral("Liste")));

    EXPECT_EQ(titel, QStringLiteral("Protokoll"));
    EXPECT_EQ(fensterzeilen(gezeigt), zeilen.mid(0, 5)) << "the lines as printed, without the blank one at the end";
    ASSERT_EQ(gefunden.size(), 4u);
    EXPECT_EQ(gefunden[0], (Treffer{QStringLiteral("abc"), 2}));
    EXPECT_EQ(gefunden[1], (Treffer{QStringLiteral("ABC"), 4})) << "search again goes on with the next line";
    EXPECT_EQ(gefunden[2], (Treffer{QStringLiteral("a.c"), 3})) << "a dot is a dot";
    EXPECT_EQ(gefunden[3], (Treffer{QStringLiteral("(a"), 3}));
    ASSERT_EQ(weiter.size(), 2u);
    EXPECT_TRUE(weiter[0]) << "search again after a hit";
    EXPECT_FALSE(weiter[1]) << "no search again after a miss";
    // The cancelled and the empty search must not add a note of their own.
    ASSERT_EQ(meldungen.size(), 2) << s(meldungen.join(QStringLiteral(" / ")));
    for (const QString& m : meldungen)
        EXPECT_TRUE(m.contains(QStringLiteral("nicht gefunden !"))) << s(m);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("\"aBc\""))) << s(meldungen[0]);
    EXPECT_TRUE(meldungen[1].startsWith(QStringLiteral("\"xyz\""))) << s(meldungen[1]);
    // The two last searches, cancelled and empty, leave the previous text in place.
    EXPECT_EQ(ergebnissuchtext, QStringLiteral("(a")) << "the last search text is kept";
}

TEST_F(FarbenPruefungErgebnis, APrintoutOfSeveralPagesShowsEveryLineInOrder)
{
    // 47 lines cannot fit on one page of 12, and the margins take room as well, so the text has to
    // pass several page breaks.
    druckzeilenproseite = 12;
    druckrandoben = 1;
    druckrandunten = 1;
    QStringList zeilen;
    for (int i = 1; i <= 47; ++i)
        zeilen << QStringLiteral("Zeile %1").arg(i);
    fensterwaehlen();
    QString gezeigt;
    Treffer letzter;
    platform::queueResponder([&](platform::ModalRequest& r) {
        Dialog& d = antwort::vorlage(r);
        gezeigt = d.text(kErgebnisText);
        d.click(kErgebnisSuchen);
        letzter = treffer(d);
        d.click(kErgebnisBeenden);
        return 0;
    });
    // The capital letter differs from the line on purpose; the hit below shows the spelling of the
    // text.
    suchtext(QStringLiteral("zeile 47"));
    EXPECT_TRUE(textdrucklisten(zeilen, QStringLiteral("Seiten")));
    QStringList text;
    // Margins may put blank lines and indents between the pages. They are left out here, because
    // the check is about each line coming once and in order.
    for (const QString& z : fensterzeilen(gezeigt))
        if (!z.trimmed().isEmpty())
            text << z.trimmed();
    EXPECT_EQ(text, zeilen) << "every line once, in order, across the pages";
    EXPECT_FALSE(fensterzeilen(gezeigt).last().trimmed().isEmpty()) << "no empty lines at the end";
    EXPECT_EQ(letzter.text, QStringLiteral("Zeile 47"));
    // The hit has to be the very last line of the window, counted with the page margins.
    EXPECT_EQ(letzter.zeile, int(fensterzeilen(gezeigt).size()) - 1);
}

TEST_F(FarbenPruefungErgebnis, LoadEditAndSaveInTheWindow)
{
    const QString quelle = ordner + QStringLiteral("quelle.txt");
    // The umlaut and the sharp s show whether the encoding survives loading and saving.
    schreibe(quelle, QStringLiteral("Größe 1\r\nzweite Zeile\r\n").toUtf8());
    const QString ziel = ordner + QStringLiteral("ziel.txt");
    fensterwaehlen();
    QString nachladen, nachabbruch;
    platform::queueResponder([&](platform::ModalRequest& r) {
        // Three file dialogs in a row: a cancelled load, a load and the save, answered in this
        // order by the names queued below.
        Dialog& d = antwort::vorlage(r);
        d.click(kErgebnisLaden); // cancelled
        nachabbruch = d.text(kErgebnisText);
        d.click(kErgebnisLaden);
        nachladen = d.text(kErgebnisText);
        // The whole text is typed again with one line added, so the save has to take the edited
        // text and not the loaded file.
        d.typeText(kErgebnisText, nachladen + QStringLiteral("\r\nvon Hand"));
        d.click(kErgebnisSpeichern);
        d.click(kErgebnisBeenden);
        return 0;
    });
    // An empty name stands for a cancelled file dialog.
    antwort::dateiwaehlen(QString());
    antwort::dateiwaehlen(quelle);
    antwort::dateiwaehlen(ziel);
    EXPECT_TRUE(textdrucklisten({QStringLiteral("Ausdruck")}, QStringLiteral("t")));
    EXPECT_EQ(fensterzeilen(nachabbruch), QStringList{QStringLiteral("Ausdruck")}) << "a cancelled load keeps the text";
    EXPECT_EQ(fensterzeilen(nachladen).mid(0, 2),
              (QStringList{QStringLiteral("Größe 1"), QStringLiteral("zweite Zeile")}));
    QStringList gespeichert = zeilenvon(lies(ziel));
    // The saved file may be in UTF-8 or in Latin-1. If the first line does not read correctly as
    // UTF-8, the bytes are decoded once more as Latin-1.
    if (!gespeichert.isEmpty() && gespeichert[0] != QStringLiteral("Größe 1")) {
        QString t = QString::fromLatin1(lies(ziel));
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        gespeichert = t.split(QLatin1Char('\n'));
    }
    EXPECT_EQ(gespeichert.mid(0, 2), (QStringList{QStringLiteral("Größe 1"), QStringLiteral("zweite Zeile")}));
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("von Hand"))) << s(gespeichert.join(QStringLiteral(" / ")));
}

TEST_F(FarbenPruefungErgebnis, ASaveThatCannotBeWrittenIsReportedAndTheWindowStays)
{
    const QString ziel = ordner + QStringLiteral("fehlt/ziel.txt");
    fensterwaehlen();
    QString danach;
    bool offen = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        Dialog& d = antwort::vorlage(r);
        d.click(kErgebnisSpeichern);
        // Asked right after the failed save and before the closing click, which would end the
        // window in any case.
        offen = !d.isEnded();
        danach = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    antwort::dateiwaehlen(ziel);
    Protokoll p;
    // One answer is for the expected message. The second catches a repeated one, so that p.size()
    // can tell the difference.
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            p.push_back({r.kind, r.title, r.text, {}, {}, {}});
            return 1;
        });
    EXPECT_TRUE(textdrucklisten({QStringLiteral("Ausdruck")}, QStringLiteral("t")));
    platform::clearResponders();
    EXPECT_EQ(p.size(), 1u) << "one message for the failed save: " << verlauf(p);
    EXPECT_TRUE(offen) << "the window stays open";
    EXPECT_EQ(fensterzeilen(danach), QStringList{QStringLiteral("Ausdruck")});
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(FarbenPruefungErgebnis, TheFontCanBeChangedAndTheNextShowingUsesItsHeight)
{
    // The window's font menu ("&Schriftart" / "Ä&ndern") opens the font
    // dialog; the chosen font's height is kept for the next showing.
    ergebnisschrifthoehe = 12;
    fensterwaehlen();
    int schriftknopf = 0;
    QStringList knoepfe;
    platform::queueResponder([&](platform::ModalRequest& r) {
        Dialog& d = antwort::vorlage(r);
        // The button is looked up by its caption and not by a fixed id. All the texts are
        // collected for the failure message, should it be absent.
        for (int id : d.ids()) {
            knoepfe << d.text(id);
            const QString t = lesbar(d.text(id));
            if (t == QStringLiteral("Ändern") || t == QStringLiteral("Schriftart"))
                schriftknopf = id;
        }
        if (schriftknopf) {
            // Queued just before the click, so it is the next answer when the font dialog opens
            // from within this one.
            platform::queueResponder([](platform::ModalRequest& f) {
                EXPECT_EQ(f.kind, platform::ModalKind::FontDialog);
                // The font dialog's request object is the font itself; writing into it and
                // returning 1 stands for the user's choice.
                if (f.kind == platform::ModalKind::FontDialog && f.object)
                    static_cast<platform::LogFont*>(f.object)->height = 20;
                return 1;
            });
            d.click(schriftknopf);
        }
        d.click(kErgebnisBeenden);
        return 0;
    });
    EXPECT_TRUE(textdrucklisten({QStringLiteral("Ausdruck")}, QStringLiteral("t")));
    platform::clearResponders();
    // An ASSERT, because without the button the font dialog was never opened and the height below
    // would say nothing.
    ASSERT_NE(schriftknopf, 0) << "the result window offers no way to change its font; it shows: "
                               << s(knoepfe.join(QStringLiteral(" | ")));
    EXPECT_EQ(ergebnisschrifthoehe, 20) << "the chosen height is kept for the next showing";
}

TEST_F(FarbenPruefungErgebnis, TheTextShowsInAFixedPitchFontOfTheKeptHeight)
{
    // The window's text is set in Courier New at `ergebnisschrifthoehe`
    // pixels: narrow and wide letters take the same room, and a larger
    // height makes the same line wider.
    auto breite = [this](const QString& zeile, int hoehe) {
        // The height has to be set before the window opens, as it is read for this showing.
        ergebnisschrifthoehe = hoehe;
        fensterwaehlen();
        int b = -1;
        platform::queueResponder([&b](platform::ModalRequest& r) {
            Dialog& d = antwort::vorlage(r);
            // Measured by the dialog in the font of the text control itself, so both the font and
            // its height enter into the result.
            b = d.textWidth(kErgebnisText, d.text(kErgebnisText));
            d.click(kErgebnisBeenden);
            return 0;
        });
        EXPECT_TRUE(textdrucklisten({zeile}, QStringLiteral("t")));
        return b;
    };
    // Twenty narrow and twenty wide letters: in a proportional font the two widths would lie far
    // apart.
    const int schmal = breite(QStringLiteral("iiiiiiiiiiiiiiiiiiii"), 12);
    const int weit = breite(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"), 12);
    const int gross = breite(QStringLiteral("MMMMMMMMMMMMMMMMMMMM"), 24);
    ASSERT_GT(schmal, 0);
    // Two pixels of tolerance leave room for rounding.
    EXPECT_NEAR(weit, schmal, 2) << "a fixed-pitch font";
    // Half as wide again is asked for, and not exactly double, because letter widths are rounded
    // to whole pixels.
    EXPECT_GT(gross, weit * 3 / 2) << "twice the height, about twice the width: " << weit << " -> " << gross;
}

TEST_F(FarbenPruefungErgebnis, TheWindowAndItsSearchSpeakEnglish)
{
    // This test starts the program itself because the translation comes with the start; the
    // fixture does not, so everything is also taken back here.
    platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    platform::setSystemLanguageIdForTests(1033);
    platform::setConfigFolderForTests(ordner);
    programmstarten({});
    QString titel, suchtitel;
    Protokoll p;
    antwort::imDialog([](Dialog& d) { // "Print": the window is its default button
        // The captions are translated, so the button is found by its type.
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DefaultButton)
                d.click(id);
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        Dialog& d = antwort::vorlage(r);
        titel = d.title();
        d.click(kErgebnisSuchen);
        d.click(kErgebnisBeenden);
        return 0;
    });
    antwort::imDialog([&](Dialog& d) {
        suchtitel = d.title();
        // The text is typed in a loop of its own before the button is pressed, since the click
        // ends the dialog.
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit)
                d.typeText(id, QStringLiteral("xyz"));
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::DefaultButton)
                d.click(id);
    });
    antworten(&p, QString());
    // The result is kept and checked after the clean-up, because a failed ASSERT leaves the test
    // and would leave the English settings behind for the others.
    const bool gezeigt = textdrucklisten({QStringLiteral("eins")}, QStringLiteral("t"));
    platform::clearResponders();
    programmabbauen();
    platform::setDataFolderForTests(QString());
    platform::setSystemLanguageIdForTests(1031);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(titel, QStringLiteral("Log"));
    EXPECT_EQ(suchtitel, QStringLiteral("Search"));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Note"));
    EXPECT_TRUE(p[0].text.contains(QStringLiteral("not found !"))) << s(p[0].text);
}

TEST_F(FarbenPruefungErgebnis, ALoadThatFailsKeepsTheTextShown)
{
    // A file that cannot be read must not take the shown (and perhaps
    // edited) text with it: a message, and the window goes on.
    fensterwaehlen();
    bool offen = false;
    QString danach;
    platform::queueResponder([&](platform::ModalRequest& r) {
        Dialog& d = antwort::vorlage(r);
        // The text is changed first, so the check can tell the edited text from the printed one if
        // the window were filled again.
        d.typeText(kErgebnisText, QStringLiteral("von Hand geändert"));
        d.click(kErgebnisLaden);
        offen = !d.isEnded();
        danach = d.text(kErgebnisText);
        // Clicks only if the window survived the failed load; a closed dialog has no button to
        // press.
        if (offen)
            d.click(kErgebnisBeenden);
        return 0;
    });
    antwort::dateiwaehlen(ordner + QStringLiteral("gibtsnicht.txt"));
    Protokoll p;
    // As for the failed save, the second answer is there to catch a surplus message.
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            p.push_back({r.kind, r.title, r.text, {}, {}, {}});
            return 1;
        });
    textdrucklisten({QStringLiteral("Ausdruck")}, QStringLiteral("t"));
    platform::clearResponders();
    EXPECT_TRUE(offen) << "the window stays open";
    // Neither an empty window nor the printed line is right here: the edited text has to be still
    // there.
    EXPECT_EQ(danach, QStringLiteral("von Hand geändert"));
    EXPECT_EQ(p.size(), 1u) << "one message names the failed load: " << verlauf(p);
}

} // namespace
