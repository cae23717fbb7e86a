// Text output of the kernel: the two shipped stroke fonts, the ".STZ" reader
// and its messages, character-set slots, sizes, directions, alignment,
// white boxes, escapes (golden traces) and the Windows-font rules.
#include "kerneltest.h"

#include "graphics/kerneltext.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "graphics/textausgabe_merker.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

using kerneltest::KernelTest;

namespace
{

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString datendatei(const QString& name) { return QStringLiteral(QUOR_SOURCE_DIR "/data/") + name; }

/// The text output installed on a fresh kernel with both fonts loaded.
class TextTest : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        // The first grinit of the process may have run before the text
        // output was installed; make the slots here in that case.
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        ASSERT_TRUE(ladezeichensatz(true, 2, QStringLiteral("Boden.stz")));
        textsteuerzeichen = u'@';
        texthintergrundloeschen = JA;
    }
    void TearDown() override
    {
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }

    /// Trace start in device units with a character space over the sheet.
    void start()
    {
        traceStart();
        pspace(0, 1.4, 0, 1);
        cspace(0, 1.4, 0, 1);
        map(0, 1.4 * geraetfaktor, 0, geraetfaktor);
        trace.clear();
    }

    /// The y range of the trace's line records.
    std::pair<int, int> yspanne() const
    {
        int lo = INT_MAX, hi = INT_MIN;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ');
            for (int i : {2, 4}) {
                lo = std::min(lo, f[i].toInt());
                hi = std::max(hi, f[i].toInt());
            }
        }
        return {lo, hi};
    }
};

// ---------------------------------------------------------------------------
// The shipped fonts

TEST_F(TextTest, BothShippedFontsLoadWithTheGlyphsTheProgramUses)
{
    const t_char_vec& std1 = *zeichensatz(1);
    EXPECT_EQ(std1.charname, QStringLiteral("STANDARD.STZ"));
    EXPECT_EQ(std1.versalhoehe, 42);
    EXPECT_EQ(std1.maxhoehe, 62);
    // Printable ASCII and Latin-1 (umlauts, sharp s, degree, micro, plus-minus,
    // superscripts) all have strokes; the blank and no-break space have none.
    for (int code = 33; code <= 255; ++code) {
        if (code == 0x7F || (code >= 0x80 && code <= 0xA0) || code == 0xAD || code == '@')
            continue;
        EXPECT_FALSE(std1.c[size_t(code)].striche.empty()) << "STANDARD.STZ code " << code;
        EXPECT_GT(std1.c[size_t(code)].breite, 0) << "STANDARD.STZ code " << code;
    }
    for (char16_t c : {u'Ä', u'Ö', u'Ü', u'ä', u'ö', u'ü', u'ß', u'°', u'µ', u'±', u'²', u'³', u'€', u'„', u'“'})
        EXPECT_FALSE(std1.c[size_t(stzcode(QChar(c)))].striche.empty()) << int(c);
    EXPECT_GT(std1.c[' '].breite, 0);
    // The control character is an overbar above the capitals that takes no room.
    const tzeichen& steuer = std1.c['@'];
    ASSERT_EQ(steuer.striche.size(), 1u);
    EXPECT_EQ(steuer.breite, 0);
    EXPECT_GT(steuer.striche[0].y1, std1.versalhoehe);
    EXPECT_EQ(steuer.striche[0].y1, steuer.striche[0].y2);

    const t_char_vec& boden = *zeichensatz(2);
    EXPECT_EQ(boden.versalhoehe, std1.versalhoehe);
    for (char c : {'U', 'S', 'K', 'G', 'X', 'L', 'R', 'W', 'B', 'Q', 'P', 's', 'r', 'o'})
        EXPECT_FALSE(boden.c[size_t(c)].striche.empty()) << "Boden.stz " << c;
}

TEST_F(TextTest, CharactersAbove255NeverIndexTheStrokeTable)
{
    EXPECT_EQ(stzcode(QChar(u'Ä')), 0xC4);
    EXPECT_EQ(stzcode(QChar(u'€')), 0x80);    // Windows-1252
    EXPECT_EQ(stzcode(QChar(u'–')), 0x96);
    EXPECT_EQ(stzcode(QChar(u'Ж')), '?');     // Cyrillic: the replacement
    EXPECT_EQ(stzcode(QChar(0xFFFF)), '?');
    start();
    ctrmag(20);
    positn(1000, 1000);
    typecsdirekt(QStringLiteral("Ж"));
    const QStringList ersatz = trace.lines();
    trace.clear();
    positn(1000, 1000);
    typecsdirekt(QStringLiteral("?"));
    EXPECT_EQ(trace.lines(), ersatz);
    EXPECT_FALSE(ersatz.isEmpty());
}

// ---------------------------------------------------------------------------
// The reader and its messages

TEST(StzReader, MalformedFilesAreRejectedAndLeaveTheSlotAlone)
{
    const QByteArray gut = lesen(datendatei(QStringLiteral("Boden.stz")));
    ASSERT_GT(gut.size(), 14);
    QByteArray falschemagie = gut;
    falschemagie[0] = 13;
    QByteArray negativ = gut;
    // Character 1's stroke count.
    negativ[14] = char(0xFF);
    negativ[15] = char(0xFF);
    QByteArray ohnehoehe = gut;
    for (int i = 8; i < 14; ++i)
        ohnehoehe[i] = 0; // descender, x-height and ascender 0
    const struct {
        const char* was;
        QByteArray daten;
    } faelle[] = {
        {"empty", QByteArray()},
        {"magic only", gut.left(6)},
        {"wrong magic", falschemagie},
        {"header cut", gut.left(12)},
        {"characters cut", gut.left(gut.size() - 1)},
        {"negative stroke count", negativ},
        {"no capital height", ohnehoehe},
    };
    for (const auto& f : faelle) {
        t_char_vec slot;
        slot.charname = QStringLiteral("alt");
        slot.versalhoehe = 7;
        EXPECT_EQ(liesstz(f.daten, slot), StzFehler::Fehlerhaft) << f.was;
        EXPECT_EQ(slot.versalhoehe, 7) << f.was;
        EXPECT_FALSE(slot.charsetgeladen) << f.was;
    }
    t_char_vec slot;
    ASSERT_EQ(liesstz(gut, slot), StzFehler::Keiner);
    EXPECT_TRUE(slot.charsetgeladen);
    // y is measured from the baseline after loading: the silt dash of the
    // source (y -12..12) keeps its numbers.
    ASSERT_EQ(slot.c['U'].striche.size(), 1u);
    EXPECT_EQ(slot.c['U'].striche[0].y1, -12);
    EXPECT_EQ(slot.c['U'].striche[0].y2, 12);
}

TEST_F(TextTest, MissingOrDamagedFontGivesItsMessage)
{
    const QString ordner = platform::newTestFolder();
    const QString kaputt = ordner + QStringLiteral("kaputt.stz");
    {
        QFile f(kaputt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x0C\x00\x07\x00\x54\x00", 6);
    }
    const QString fehlt = ordner + QStringLiteral("fehlt.stz");
    QString titel, text;
    auto merken = [&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        return 1;
    };
    const qint16 vorher = zeichensatz(3)->versalhoehe;
    platform::queueResponder(merken);
    EXPECT_FALSE(ladezeichensatz(true, 3, fehlt));
    EXPECT_EQ(titel, fehlt);
    EXPECT_EQ(text, QStringLiteral("Zeichensatz nicht gefunden !"));
    // Without meldung a missing font is quiet; a damaged one never is.
    EXPECT_FALSE(ladezeichensatz(false, 3, fehlt));
    platform::queueResponder(merken);
    EXPECT_FALSE(ladezeichensatz(false, 3, kaputt));
    EXPECT_EQ(text, QStringLiteral("Zeichensatz fehlerhaft !"));
    EXPECT_EQ(zeichensatz(3)->versalhoehe, vorher);
    EXPECT_EQ(platform::pendingResponders(), 0);
    // Names from Windows documents: any case, found in the data folder.
    EXPECT_TRUE(ladezeichensatz(true, 3, QStringLiteral("BODEN.STZ")));
    EXPECT_TRUE(gibzeichensatzfrei(3));
    EXPECT_FALSE(zeichensatz(3)->charsetgeladen);
    EXPECT_FALSE(gibzeichensatzfrei(1));
    EXPECT_TRUE(zeichensatz(1)->charsetgeladen);
}

TEST_F(TextTest, ChoosingSlots)
{
    initschriften(); // font records as at start-up, whatever earlier tests set
    start();
    QString text;
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    EXPECT_FALSE(choosecharset(7));
    EXPECT_EQ(text, QStringLiteral("Zeichensatz 7 nicht geladen !"));
    EXPECT_EQ(aktzeichensatz, 1);
    EXPECT_FALSE(choosecharset(1)); // already current
    EXPECT_TRUE(choosecharset(2));
    EXPECT_EQ(aktzeichensatz, 2);
    setwindowsschriften(true);
    EXPECT_TRUE(choosecharset(1));
    EXPECT_EQ(aktzeichensatz, 0); // slot 1 means the Windows font while they are on
    setwindowsschriften(false);
    EXPECT_EQ(aktzeichensatz, 1);
    setzezeichensatzschrift(5, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(istwindowsschrift(5));
    EXPECT_TRUE(choosecharset(5));
    EXPECT_EQ(zeichensatzname(), QStringLiteral("Times New Roman"));
    setzezeichensatzschrift(6, QStringLiteral("times new roman"));
    EXPECT_TRUE(gleicheschrift(5, 6));
    EXPECT_FALSE(gleicheschrift(5, 0));
}

// ---------------------------------------------------------------------------
// Sizes, directions and advances

TEST_F(TextTest, CapitalHeightOfStrokeAndWindowsFonts)
{
    start();
    // 1.5 mm capitals at ctrmag 20 with Windows fonts off: 1.5 / 297 of a
    // plot unit of 12768 device units.
    ctrmag(20);
    positn(1000, 1000);
    typecsdirekt(QStringLiteral("H"));
    const auto [lo, hi] = yspanne();
    EXPECT_EQ(lo, 1000);
    EXPECT_NEAR(hi - lo, 1.5 / 297 * 12768, 1.0);
    // With Windows fonts on the capital is 2.0 mm: the cell height divided
    // by the ratio of cell to capital height.
    setwindowsschriften(true);
    ctrmag(20);
    const double versal = kernelschrift[0].height / schriftmetriken[0].hoehenverhaeltnis;
    EXPECT_NEAR(versal, 2.0 / 297 * 12768, 1.0);
}

// Sizes repeat from text to text, so the size factors are kept; whatever
// came before, every state must give the factors it gives on its own.
TEST_F(TextTest, SizeFactorsDoNotDependOnTheSizesBefore)
{
    start();
    struct Zustand {
        int slot;           // 0 Windows font, 1 and 2 stroke fonts
        bool windowsan;     // windowsschriftenan
        double format;      // formatfaktor
        double groesse;     // the ctrmag value
    };
    std::vector<Zustand> zustaende;
    // Neighbours differ in one value only.
    for (const int slot : {0, 1, 2})
        for (const double groesse : {20.0, 12.0, 8.5, 30.0, 15.0, 0.0, -0.0})
            for (const double format : {1.0, 2.0})
                zustaende.push_back({slot, slot == 0, format, groesse});
    struct Ergebnis {
        double faktor, hoehe, oberlaenge, breite;
        int zellenhoehe;
    };
    auto messen = [&](const Zustand& z) {
        aktzeichensatz = z.slot;
        windowsschriftenan = z.windowsan;
        formatfaktor = z.format;
        ctrmag(z.groesse);
        return Ergebnis{zeichenfaktor, zeichenhoehe, schriftoberlaenge, zeichenbreite(u'W'),
                        kernelschrift[size_t(z.slot)].height};
    };
    // A state measured after sizes used nowhere else, more than are kept,
    // gives the factors it gives on its own.
    auto alleinmessen = [&](const Zustand& z) {
        for (int i = 1; i <= 16; ++i)
            messen({z.slot, z.windowsan, z.format, 100.0 + i});
        return messen(z);
    };
    std::vector<Ergebnis> hintereinander;
    for (const Zustand& z : zustaende)
        hintereinander.push_back(messen(z));
    // Bit for bit: signed zeros count.
    for (size_t i = 0; i < zustaende.size(); ++i) {
        const Ergebnis e = alleinmessen(zustaende[i]);
        const Ergebnis& v = hintereinander[i];
        EXPECT_EQ(std::bit_cast<quint64>(e.faktor), std::bit_cast<quint64>(v.faktor)) << i;
        EXPECT_EQ(std::bit_cast<quint64>(e.hoehe), std::bit_cast<quint64>(v.hoehe)) << i;
        EXPECT_EQ(std::bit_cast<quint64>(e.oberlaenge), std::bit_cast<quint64>(v.oberlaenge)) << i;
        EXPECT_EQ(std::bit_cast<quint64>(e.breite), std::bit_cast<quint64>(v.breite)) << i;
        EXPECT_EQ(e.zellenhoehe, v.zellenhoehe) << i;
    }
    // A sheet twice the size halves the factor of the same size.
    const Ergebnis einfach = messen({1, false, 1.0, 20.0});
    const Ergebnis doppelt = messen({1, false, 2.0, 20.0});
    EXPECT_DOUBLE_EQ(doppelt.faktor * 2, einfach.faktor);
    formatfaktor = 1;
    setwindowsschriften(false);
    aktzeichensatz = 1;
}

TEST_F(TextTest, RotatedTextAndLineFeeds)
{
    start();
    ctrmag(20);
    positn(5000, 5000);
    ctrori(90);
    const double breite = zeichenbreite(u'A') + zeichenbreite(u'B');
    typecsdirekt(QStringLiteral("AB"));
    EXPECT_NEAR(double(xaktuell), 5000, 1e-6);
    EXPECT_NEAR(double(yaktuell), 5000 + breite, 1e-6);
    const double y = double(yaktuell);
    linefd(1);
    EXPECT_NEAR(double(xaktuell), 5000 + zeichenhoehe, 1e-6);
    EXPECT_NEAR(double(yaktuell), y, 1e-6);
    // The strokes of "A" turn with the text: its apex lies to the left.
    const auto [lo, hi] = yspanne();
    EXPECT_GE(lo, 5000 - 1);
    EXPECT_LE(hi, 5000 + breite + 1);
    // Below half a degree the strokes stay upright.
    ctrori(0.4);
    EXPECT_EQ(gedreht, 0);
    EXPECT_EQ(textsin, 0.0);
}

TEST_F(TextTest, AlignedTextsAndWidths)
{
    start();
    ctrmag(20);
    positn(6000, 6000);
    tcsenddirekt(QStringLiteral("Tiefe 2,5 m"));
    EXPECT_NEAR(double(xaktuell), 6000, 1e-6);
    positn(6000, 6000);
    tcscendirekt(QStringLiteral("ab"));
    EXPECT_NEAR(double(xaktuell), 6000 + (zeichenbreite(u'a') + zeichenbreite(u'b')) / 2, 1e-6);
    // The control character takes no room.
    positn(6000, 6000);
    typecsdirekt(QStringLiteral("a@b"));
    EXPECT_NEAR(double(xaktuell), 6000 + zeichenbreite(u'a') + zeichenbreite(u'b'), 1e-6);
    // Widths without escapes.
    double mit = 0, ohne = 0;
    holetextbreiteohnesteuer(QStringLiteral("a\\hb"), mit);
    holetextbreite(QStringLiteral("ab"), ohne);
    EXPECT_DOUBLE_EQ(mit, ohne);
    EXPECT_EQ(ohnesteuerzeichen(QStringLiteral("\\xy\\3z\\")), QStringLiteral("xyz"));
    EXPECT_DOUBLE_EQ(textbreite(QStringLiteral("ab")), ohne);
    // User units: half the device scale doubles the width.
    map(0, 0.7 * geraetfaktor, 0, 0.5 * geraetfaktor);
    EXPECT_NEAR(textbreite(QStringLiteral("ab")), ohne / 2, 1e-9);
}

TEST_F(TextTest, WindowsFontWidthsFollowTheMeasuredTable)
{
    start();
    setwindowsschriften(true);
    ctrmag(20);
    const tschriftmetrik& m = schriftmetriken[0];
    ASSERT_GT(m.breitenteiler, 0);
    const double u = geraetfaktor * 0.1 * 20 / 297.0 / 1.0 / 72 / m.breitenteiler;
    EXPECT_NEAR(zeichenbreite(u'W'), m.zeichenbreiten[u'W'] * u, 1e-9);
    // Windows text on the trace: one record for the text, advancing by the
    // measured width; the control character takes no room.
    positn(3000, 3000);
    typecsdirekt(QStringLiteral("W@i"));
    EXPECT_NEAR(double(xaktuell), 3000 + (m.zeichenbreiten[u'W'] + m.zeichenbreiten[u'i']) * u, 1e-6);
    EXPECT_EQ(trace.lines(), QStringList{QStringLiteral("text 3000 3000 0 0.000 20.000 \"W@i\"")});
    EXPECT_GT(zeichenbreite(u'Ж'), 0); // Liberation covers Cyrillic
}

// The kept results of a division chain are the chain's own, bit for bit,
// whatever came before: values met again, more values than are kept, signed
// zeros, infinities and NaNs.
TEST(Rechenmerker, GivesTheChainsResultBitForBitWhateverCameBefore)
{
    auto kette = [](const std::array<double, 3>& w) { return w[0] * 0.1 / w[1] / w[2] / 72; };
    const double werte[] = {20.0, 12.0, 20.0 + 1e-12, -0.0, 0.0, 1.0, 297.0, 0.75,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(), 1e-300, -3.5};
    const size_t n = std::size(werte);
    Rechenmerker<3, 4> merker;
    Rechenmerker<3> einer;
    quint64 zustand = 12345;
    for (int i = 0; i < 20000; ++i) {
        // Mostly a few values again and again, now and then any of them.
        zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
        const size_t auswahl = (zustand >> 33) % 8 < 6 ? (zustand >> 40) % 3 : (zustand >> 40) % n;
        const std::array<double, 3> w = {werte[auswahl], werte[(auswahl + (zustand >> 50) % 2) % n],
                                         werte[(zustand >> 20) % 2 ? 6 : auswahl]};
        const quint64 erwartet = std::bit_cast<quint64>(kette(w));
        ASSERT_EQ(std::bit_cast<quint64>(merker.wert(w, kette)), erwartet) << i;
        ASSERT_EQ(std::bit_cast<quint64>(einer.wert(w, kette)), erwartet) << i;
    }
}

// The width of a Windows character comes from a table of the codes below
// 256 and a width unit kept between texts: for every face the slot takes in
// turn, every size and sheet, it must be bit for bit the measured width
// times the unit worked out anew.
TEST_F(TextTest, KeptWindowsWidthsAreTheMeasuredWidthsOfTheSlotsFaceNow)
{
    start();
    setwindowsschriften(true);
    const QString gesichter[] = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                 QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
    for (const QString& gesicht : gesichter) {
        setzezeichensatzschrift(0, gesicht);
        aktzeichensatz = 0;
        const tschriftmetrik& m = schriftmetriken[0];
        ASSERT_GT(m.breitenteiler, 0) << gesicht.toStdString();
        for (const double format : {1.0, 2.0, 0.7})
            for (const double groesse : {20.0, 12.0, 20.0, 8.5, -0.0, 0.0, 33.3}) {
                formatfaktor = format;
                ctrmag(groesse);
                const double u =
                    geraetfaktor * 0.1 * zeichenvergroesserung / bezugshoehe / formatfaktor / 72 / m.breitenteiler;
                for (char16_t c = 0; c < 0x300; ++c) {
                    const double erwartet = double(m.zeichenbreiten[c]) * u;
                    const double w = zeichenbreite(QChar(c));
                    ASSERT_EQ(std::bit_cast<quint64>(w), std::bit_cast<quint64>(erwartet))
                        << gesicht.toStdString() << " code " << int(c) << " size " << groesse << " sheet " << format;
                }
            }
    }
    // The faces differ where the table must follow them.
    setzezeichensatzschrift(0, QStringLiteral("Courier New"));
    ctrmag(20);
    const double courier = zeichenbreite(u'i') / zeichenbreite(u'W');
    setzezeichensatzschrift(0, QStringLiteral("Arial"));
    ctrmag(20);
    EXPECT_NE(zeichenbreite(u'i') / zeichenbreite(u'W'), courier);
    formatfaktor = 1;
    setwindowsschriften(false);
    aktzeichensatz = 1;
}

TEST_F(TextTest, WindowsTextIsOneTraceRecordUntilACharacterIsLeftOut)
{
    start();
    setwindowsschriften(true);
    ctrmag(20);
    trace.setObjectMarks(true);
    // The character space is x 0.1 .. 0.3 of the sheet height.
    cspace(0.1, 0.3, 0, 1);
    const double w = zeichenbreite(u'W');
    const double links = 0.1 * geraetfaktor, rechts = 0.3 * geraetfaktor;
    auto tippe = [&](double x, const QString& t) {
        trace.clear();
        positn(x, 3000);
        typecsdirekt(t);
        return trace.lines();
    };
    // A place as the trace writes it.
    auto ort = [](double x) {
        qint32 r = 0;
        EXPECT_TRUE(kernelrunden(x, r));
        return QString::number(r);
    };
    // Across the right edge: the characters inside, then each one left out.
    const double x0 = rechts - 2.5 * w;
    EXPECT_EQ(tippe(x0, QStringLiteral("WWWWW")),
              (QStringList{QStringLiteral("text %1 3000 0 0.000 20.000 \"WWW\"").arg(ort(x0)),
                           QStringLiteral("textcut %1 3000 \"W\"").arg(ort(x0 + 3 * w)),
                           QStringLiteral("textcut %1 3000 \"W\"").arg(ort(x0 + 4 * w))}));
    // Across the left edge: the record starts at the first character inside;
    // quote and backslash are escaped.
    const double x1 = links - 0.5 * w;
    EXPECT_EQ(tippe(x1, QStringLiteral("W\"\\")),
              (QStringList{QStringLiteral("textcut %1 3000 \"W\"").arg(ort(x1)),
                           QStringLiteral("text %1 3000 0 0.000 20.000 \"\\\"\\\\\"").arg(ort(x1 + w))}));
    // Characters typed one by one are a record each.
    trace.clear();
    positn(3000, 3000);
    typenc(u'W');
    typenc(u'W');
    EXPECT_EQ(trace.lines(), (QStringList{QStringLiteral("text 3000 3000 0 0.000 20.000 \"W\""),
                                          QStringLiteral("text %1 3000 0 0.000 20.000 \"W\"").arg(ort(3000 + w))}));
}

// ---------------------------------------------------------------------------
// Escapes and white boxes

TEST_F(TextTest, EscapesRestoreSizeSlotAndLine)
{
    start();
    ctrmag(20);
    positn(4000, 4000);
    zeichnetext(QStringLiteral("m\\h2\\e"), true);
    EXPECT_DOUBLE_EQ(holectrmag(), 20);
    EXPECT_EQ(aktzeichensatz, 1);
    EXPECT_NEAR(double(yaktuell), 4000, 1e-6);
    // A text that ends inside a superscript is restored the same way.
    zeichnetext(QStringLiteral("\\h3"), true);
    EXPECT_DOUBLE_EQ(holectrmag(), 20);
    EXPECT_NEAR(double(yaktuell), 4000, 1e-6);
    // Character set 2 for "\2", back at the end; the small size change of
    // the slot switch is not undone.
    zeichnetext(QStringLiteral("\\2X"), true);
    EXPECT_EQ(aktzeichensatz, 1);
    EXPECT_NEAR(holectrmag(), 20, 0.1);
    // Subscript right after superscript moves 0.5 and 0.15 lines of the
    // small size down (where the x is typed); the end brings the text back
    // onto its line.
    ctrmag(20);
    const double l20 = zeichenhoehe;
    ctrmag(13);
    const double l13 = zeichenhoehe;
    ctrmag(20);
    const double y0 = double(yaktuell);
    trace.clear();
    zeichnetext(QStringLiteral("\\h\\tx"), true);
    // The stroke x stands on the line it is typed on.
    const QStringList x = trace.lines().filter(QStringLiteral("line "));
    ASSERT_FALSE(x.isEmpty());
    double unten = 1e9;
    for (const QString& l : x)
        unten = std::min({unten, l.split(u' ')[2].toDouble(), l.split(u' ')[4].toDouble()});
    EXPECT_NEAR(unten, y0 + 0.5 * l20 - 0.65 * l13, 1.0) << trace.text().toStdString();
    EXPECT_NEAR(double(yaktuell), y0, 1e-6);
}

TEST_F(TextTest, WhiteBoxesOnlyWhereAsked)
{
    start();
    ctrmag(20);
    positn(2000, 2000);
    texthintergrundloeschen = NEIN;
    typecshinterlegtdirekt(QStringLiteral("a"));
    EXPECT_TRUE(trace.lines().filter(QStringLiteral("fill ")).isEmpty());
    typecskastendirekt(QStringLiteral("a"), true);
    EXPECT_EQ(trace.lines().filter(QStringLiteral("fill 255 255 255 5")).size(), 1);
    EXPECT_EQ(farbtabelle[1].r, 255); // entry 1 restored (white by default)
}

// One small scene of every text feature, compared with its golden trace.
TEST_F(TextTest, GoldenTextScene)
{
    start();
    ctrmag(20);
    positn(1000, 11000);
    typecsdirekt(QStringLiteral("Ä1 Hg°"));
    positn(1000, 10000);
    ctrmag(30);
    zeichnetext(QStringLiteral("m\\h2\\e und \\2UKS\\e Ende"), true);
    ctrmag(20);
    texthintergrundloeschen = JA;
    positn(8000, 9000);
    tcscenhinterlegtdirekt(QStringLiteral("Mitte"));
    positn(8000, 8000);
    tcsendkastendirekt(QStringLiteral("rechts"), false);
    positn(3000, 3000);
    ctrori(90);
    typecsdirekt(QStringLiteral("AB"));
    ctrori(30);
    positn(5000, 3000);
    zeichnetextweiss(QStringLiteral("x\\ty\\e"), true);
    ctrori(0);
    kerneltest::expectGolden(QStringLiteral("text"), trace.text());
}

// The centred and right-aligned forms of the typing, box and escape
// families and the tight box behind an escaped text: every one of them
// walks its box and its alignment through the same few steps, so one slip
// there moves or resizes every boxed label on the sheet.
TEST_F(TextTest, GoldenAlignedAndBoxedTextsOfEveryFamily)
{
    start();
    ctrmag(20);
    texthintergrundloeschen = JA;
    positn(4000, 11000);
    tcscen(QStringLiteral("Mitte"), false);
    positn(4000, 10000);
    tcsend(QStringLiteral("Ende"), true);
    positn(4000, 9000);
    tcscenkasten(QStringLiteral("Kasten"), true, false);
    positn(4000, 8000);
    tcsendkasten(QStringLiteral("nur"), true, true);
    positn(4000, 7000);
    tcsendhinterlegt(QStringLiteral("hinten"), true);
    ctrori(20);
    positn(6000, 5000);
    zeichnetexthinterlegt(QStringLiteral("m\\h3\\e Tiefe"), true);
    ctrori(0);
    positn(6000, 3000);
    zeichnetextmitte(QStringLiteral("U\\tK\\e S"), true);
    positn(6000, 2000);
    zeichnetextrechts(QStringLiteral("\\2UKS\\e"), true);
    kerneltest::expectGolden(QStringLiteral("text_aligned"), trace.text());
    EXPECT_EQ(farbtabelle[1].r, 255); // entry 1 restored after every white box
}

} // namespace

namespace
{

// Dark pixels of the canvas inside a rectangle.
int dunkle(const platform::Canvas& c, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (((c.pixel(x, y) >> 8) & 0xFF) < 128)
                ++n;
    return n;
}

TEST_F(TextTest, ScreenDrawsStrokeAndWindowsTextAtThePosition)
{
    // Windows characters are drawn only within the screen's size.
    bildschirmbreite = 1280;
    bildschirmhoehe = 1024;
    screenStart();
    pspace(0, 1.3, 0, 1);
    cspace(0, 1.3, 0, 1);
    map(0, 1.3, 0, 1);
    // A stroke "H" of 10 mm capitals (ctrmag 133.3 at 0.75) at (0.2, 0.5):
    // 300 pixels per plot unit, so about 10 pixels high above row 150.
    ctrmag(10 / 0.75 * 10);
    positn(0.2, 0.5);
    typecsdirekt(QStringLiteral("H"));
    EXPECT_GT(dunkle(canvas, 58, 138, 70, 151), 10);
    EXPECT_EQ(dunkle(canvas, 58, 152, 70, 170), 0);
    // The same in the Windows font: its glyph stands on the baseline too.
    setwindowsschriften(true);
    ctrmag(100);
    positn(0.6, 0.5);
    typecsdirekt(QStringLiteral("H"));
    EXPECT_GT(dunkle(canvas, 178, 138, 195, 151), 10);
    EXPECT_EQ(dunkle(canvas, 178, 153, 195, 170), 0);
    // Invisible text only moves the position.
    setzeunsichtbar(true);
    positn(1.0, 0.5);
    typecsdirekt(QStringLiteral("H"));
    setzeunsichtbar(false);
    EXPECT_EQ(dunkle(canvas, 295, 130, 320, 160), 0);
    EXPECT_GT(double(xaktuell), 1.0 * geraetfaktor);
}

} // namespace

namespace
{

// A text inside a clip outline on the screen: its glyphs are trimmed by the
// outline, and the outline still clips what is drawn after the text. The
// outline of a layer polygon leaves the kernel to clip strokes; a hatching's
// switches the rectangle clipping back on, the painter's clip alone trims.
TEST_F(TextTest, ClipOutlineHoldsForTheTextAndAfterItOnTheScreen)
{
    bildschirmbreite = 1280;
    bildschirmhoehe = 1024;
    struct Fall {
        bool windows;    // the Windows font, else the stroke font
        bool schraffur;  // rechteckclipping on under the outline, as in a hatching
        const char* was;
    };
    for (const Fall& f : {Fall{true, false, "Windows font, area outline"},
                          Fall{false, false, "stroke font, area outline"},
                          Fall{true, true, "Windows font, hatching outline"},
                          Fall{false, true, "stroke font, hatching outline"}}) {
        SCOPED_TRACE(f.was);
        ausgabedc = nullptr;
        painter.reset();
        screenStart();
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        setwindowsschriften(f.windows);
        // The box from column 100 to 300 and row 100 to 200 as the outline.
        const double u = 12768.0 / kerneltest::kHeight;
        tfillpoly box;
        initpoly(box);
        addpoly(box, 100 * u, 200 * u);
        addpoly(box, 300 * u, 200 * u);
        addpoly(box, 300 * u, 100 * u);
        addpoly(box, 100 * u, 100 * u);
        ASSERT_TRUE(clippoly(box, 2));
        rechteckclipping = f.schraffur;

        // "HHHHHH" from column 280 on row 150 reaches beyond the box's right
        // edge: only its part inside shows. A text wholly outside the box
        // does not show at all.
        ctrmag(f.windows ? 100 : 10 / 0.75 * 10);
        positn(280 * u, 150 * u);
        typecsdirekt(QStringLiteral("HHHHHH"));
        EXPECT_GT(dunkle(canvas, 280, 130, 300, 151), 10);
        EXPECT_EQ(dunkle(canvas, 302, 120, 340, 160), 0);
        positn(40 * u, 150 * u);
        typecsdirekt(QStringLiteral("HH"));
        EXPECT_EQ(dunkle(canvas, 30, 120, 98, 160), 0);

        // A fill over the whole sheet after the text stays inside the box.
        farbtabelle[2] = {255, 0, 0};
        tfillpoly alles;
        initpoly(alles);
        addpoly(alles, 0, 0);
        addpoly(alles, 12768, 0);
        addpoly(alles, 12768, 12768);
        addpoly(alles, 0, 12768);
        fuellepoly(alles, 2);
        EXPECT_EQ(canvas.pixel(120, 120), 0xFF0000u);
        for (const auto& [x, y] : {std::pair{50, 50}, {350, 150}, {200, 250}, {97, 150}})
            EXPECT_EQ(canvas.pixel(x, y), 0xFFFFFFu) << x << ", " << y;

        clipzuruecksetzen();
        rechteckclipping = true;
    }
    setwindowsschriften(false);
}

} // namespace

namespace
{

// Windows texts on the screen, plain and on their white boxes, at rotations
// and at places from far outside the window to well inside it (characters
// are drawn while their cell lies within the screen's size of the window's
// origin; boxes while they reach what shows): leaving out what cannot show
// must give the pixels and the characters of the paint that sends
// everything to Qt, and leave the position, the last point and the pen
// where that paint leaves them.
TEST_F(TextTest, WindowsTextsBeyondTheWindowLeaveThePictureAndTheStateAsWhenAllIsDrawn)
{
    bildschirmbreite = kerneltest::kWidth;
    bildschirmhoehe = kerneltest::kHeight;
    struct Stand {
        double x, y, xl, yl;
        qint32 zaehler, parallel;
        bool unten;
        bool operator==(const Stand& o) const
        {
            return std::memcmp(this, &o, offsetof(Stand, zaehler)) == 0 && zaehler == o.zaehler &&
                   parallel == o.parallel && unten == o.unten;
        }
    };
    struct Bild {
        std::vector<quint32> pixel;
        std::vector<Stand> staende;
        int zeichen = 0, fuellungen = 0;
    };
    const double richtungen[] = {0, 35, 90, 180, 270, 301.5};
    // Far off, near the window's edges (a pixel is 0.0033) and inside.
    const double xwerte[] = {-2.6, -1.4,  -1.36, -1.34, -1.32, -0.3,  -0.1, -0.06, -0.03, -0.01, 0.02,
                             0.7,  1.3,   1.32,  1.34,  1.36,  1.39,  1.43, 1.6,   2.9};
    const double ywerte[] = {-2.1, -1.06, -1.03, -1.01, -0.99, -0.5, -0.1, -0.06, -0.03, -0.01, 0.02,
                             0.5,  0.97,  0.99,  1.01,  1.03,  1.06, 1.1,  1.5,   2.5};
    const QString texte[] = {QStringLiteral("Ton, schluffig"), QStringLiteral("W@x"), QStringLiteral("1")};
    // The plot space the window, or a part of the window with the character
    // space reaching beyond it: the characters are then clipped to their own
    // space only.
    bool engerplot = false;
    auto malen = [&](bool auslassen) {
        platform::setLeaveOutHiddenStrokes(auslassen);
        platform::PaintRecording aufnahme;
        aufnahme.start();
        screenStart();
        canvas.clear(0xFFFFFF);
        texthintergrundloeschen = JA;
        setwindowsschriften(true);
        if (engerplot) {
            // The window shows x -0.93..0.97 and y -0.83..0.83 of the map.
            pspace(0.3, 1.0, 0.2, 0.8);
            cspace(-3, 4, -3, 4);
            map(-0.5, 0.5, -0.5, 0.5);
        } else {
            pspace(-3, 4, -3, 4);
            cspace(-3, 4, -3, 4);
            map(-3, 4, -3, 4);
        }
        setzestiftdirekt(20, 40, 200, 0.3f);
        Bild b;
        int k = 0;
        for (const double w : richtungen) {
            ctrori(w);
            ctrmag(60 + 15 * (k % 3));
            // The window shows x 0..1.33 and y 0..1 (300 pixels a unit);
            // Windows characters are drawn from x -1.33 and y -1 on.
            for (const double x : xwerte)
                for (const double y : ywerte) {
                    const QString& t = texte[size_t(k++ % 3)];
                    positn(x, y);
                    parallelstriche = 3; // a box's fill sets the pen anew, which ends parallel strokes
                    switch (k % 4) {
                    case 0: typecshinterlegtdirekt(t); break;
                    case 1: tcscenhinterlegtdirekt(t); break;
                    case 2: tcsendhinterlegtdirekt(t); break;
                    default: typecsdirekt(t); break;
                    }
                    b.staende.push_back({double(xaktuell), double(yaktuell), xletzt, yletzt, strichzaehler,
                                         parallelstriche, stiftunten});
                }
        }
        ctrori(0);
        setwindowsschriften(false);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                b.pixel.push_back(canvas.pixel(x, y));
        ausgabedc = nullptr;
        painter.reset();
        aufnahme.stop();
        b.zeichen = aufnahme.characters();
        b.fuellungen = aufnahme.fills();
        return b;
    };
    for (const bool eng : {false, true}) {
    engerplot = eng;
    SCOPED_TRACE(eng ? "plot space within the window" : "plot space beyond the window");
    const Bild voll = malen(false), ausgelassen = malen(true);
    platform::setLeaveOutHiddenStrokes(true);
    ASSERT_EQ(voll.staende.size(), ausgelassen.staende.size());
    for (size_t i = 0; i < voll.staende.size(); ++i)
        ASSERT_TRUE(voll.staende[i] == ausgelassen.staende[i]) << "after text " << i;
    EXPECT_LT(ausgelassen.zeichen, voll.zeichen); // characters that cannot reach the window are left out
    EXPECT_GT(ausgelassen.zeichen, 100);
    EXPECT_LT(ausgelassen.fuellungen, voll.fuellungen); // boxes beyond the window are left out
    EXPECT_GT(ausgelassen.fuellungen, 10);
    size_t anders = 0;
    for (size_t i = 0; i < voll.pixel.size(); ++i)
        anders += voll.pixel[i] != ausgelassen.pixel[i];
    EXPECT_EQ(anders, 0u);
    EXPECT_NE(std::count(ausgelassen.pixel.begin(), ausgelassen.pixel.end(), 0xFFFFFFu),
              qsizetype(ausgelassen.pixel.size()));
    }
}

// A drawing that sets the position anew after its texts may leave out the
// texts the kernel says cannot show: the kernel would have sent none of
// their characters to Qt. Anchors in boxes near the window's edges and far
// off, texts of the given width and narrower, left, centred and right, line
// feeds up and down, text factors other than 1.
TEST_F(TextTest, TextsToldAsHiddenBeforeTheyAreTypedSendNoCharacter)
{
    bildschirmbreite = kerneltest::kWidth;
    bildschirmhoehe = kerneltest::kHeight;
    platform::PaintRecording aufnahme;
    aufnahme.start();
    screenStart();
    canvas.clear(0xFFFFFF);
    setwindowsschriften(true);
    pspace(-3, 4, -3, 4);
    cspace(-3, 4, -3, 4);
    map(-3, 4, -3, 4);
    ctrori(0);
    ctrmag(75);
    const double faktor = textfaktor;
    const QString texte[] = {QStringLiteral("Ton, schluffig, feinsandig bis mittelsandig, schwach kiesig"),
                             QStringLiteral("W@x"), QStringLiteral("1"), QStringLiteral("  5")};
    // The window shows x 0..1.33 and y 0..1: boxes at its height in steps
    // across, boxes at its width in steps up, and far off.
    std::vector<std::pair<double, double>> kaesten = {{-2.6, -2.1}, {2.9, 2.5}, {-2.6, 2.5}, {2.9, -2.1}};
    for (double v = -2.5; v <= 2.5; v += 0.02) {
        kaesten.emplace_back(v, 0.5);
        kaesten.emplace_back(0.6, v);
    }
    int verdeckt = 0, offen = 0;
    for (const double tf : {1.0, 0.6, 1.8}) {
        textfaktor = tf;
        double breite = 0;
        for (const QString& t : texte)
            breite = std::max(breite, textbreite(t));
        for (const auto& [x, y] : kaesten) {
                if (!textekoennennichtzeigen(x, y, x + 0.2, y + 0.05, breite)) {
                    ++offen;
                    continue;
                }
                ++verdeckt;
                const int vorher = aufnahme.characters();
                int k = 0;
                for (const QString& t : texte)
                    for (const double ax : {x, x + 0.1, x + 0.2})
                        for (const double zeile : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
                            positn(ax, y + 0.05 * (k % 2));
                            linefd(zeile);
                            switch (k++ % 3) {
                            case 0: typecsdirekt(t); break;
                            case 1: tcscendirekt(t); break;
                            default: tcsenddirekt(t); break;
                            }
                        }
                ASSERT_EQ(aufnahme.characters(), vorher) << "box at " << x << ", " << y << ", text factor " << tf;
        }
    }
    textfaktor = faktor;
    EXPECT_GT(verdeckt, 100);
    EXPECT_GT(offen, 50);
    // The boxes told as open do show: their texts reach Qt.
    positn(0.5, 0.5);
    tcscendirekt(texte[0]);
    EXPECT_GT(aufnahme.characters(), 20);
    aufnahme.stop();
    // Inside the window, turned text, and a stroke font are never told as hidden.
    EXPECT_FALSE(textekoennennichtzeigen(0.5, 0.5, 0.6, 0.5, 0.1));
    ctrori(35);
    EXPECT_FALSE(textekoennennichtzeigen(-2.6, -2.1, -2.5, -2.1, 0.1));
    ctrori(0);
    EXPECT_TRUE(textekoennennichtzeigen(-2.6, -2.1, -2.5, -2.1, 0.1));
    setwindowsschriften(false);
    EXPECT_FALSE(textekoennennichtzeigen(-2.6, -2.1, -2.5, -2.1, 0.1));
    ausgabedc = nullptr;
    painter.reset();
}

} // namespace

// setzeschrift measures a slot anew whenever what its widths depend on
// changed (weight, slant, a direction given to the face) and keeps them
// otherwise: after every call the slot's widths are those of its face as
// it stands.
TEST_F(TextTest, SetzeschriftMeasuresTheSlotAnewWhenItsFaceChanged)
{
    start();
    setwindowsschriften(true);
    setzezeichensatzschrift(0, QStringLiteral("Arial"));
    struct Schritt {
        int kursiv, gewicht, richtung; // richtung: escapement given to the face before the call
    };
    const Schritt schritte[] = {{-1, -1, 0}, {-1, 700, 0}, {-1, -1, 0}, {1, -1, 0}, {0, 400, 0},
                                {-1, -1, 900}, {-1, 700, 0}, {1, 400, 450}, {0, -1, 0}, {-1, -1, 0}};
    bool fettgesehen = false;
    for (const Schritt& s : schritte) {
        schriftarten[0]->escapement = s.richtung;
        setzeschrift(0, QStringLiteral("Arial"), s.kursiv, s.gewicht);
        platform::LogFont lf = *schriftarten[0];
        EXPECT_EQ(lf.escapement, 0);
        const platform::MeasuredFont& frisch = platform::measureFont(lf);
        const tschriftmetrik& m = schriftmetriken[0];
        for (char16_t c : {u'm', u'W', u'i', u'0', u'\u00e4'})
            ASSERT_EQ(m.zeichenbreiten[c], frisch.widths[c])
                << "code " << int(c) << " weight " << lf.weight << " italic " << int(lf.italic);
        fettgesehen = fettgesehen || (lf.weight == 700 && m.zeichenbreiten[u'm'] != 0);
    }
    EXPECT_TRUE(fettgesehen);
    // The bold face has other widths than the regular one, so a width kept
    // from before a change would show above.
    setzeschrift(0, QStringLiteral("Arial"), 0, 400);
    const qint32 normal = schriftmetriken[0].zeichenbreiten[u'm'];
    setzeschrift(0, QStringLiteral("Arial"), 0, 700);
    EXPECT_NE(schriftmetriken[0].zeichenbreiten[u'm'], normal);
}
