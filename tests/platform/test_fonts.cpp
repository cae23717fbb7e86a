// Windows-style fonts: the core faces resolve to their metric-compatible
// stand-ins, fonts are sized by cell height, widths are measured per
// character, and the font dialog runs through the modal runner.
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/paintrecording_p.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(Fonts, WindowsCoreFacesResolveToLiberation)
{
    EXPECT_EQ(platform::resolveFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(platform::resolveFontFamily(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(platform::resolveFontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(platform::resolveFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(platform::installedFontFamilies().contains(QStringLiteral("Liberation Sans")));
}

/// The fonts a fontconfig configuration knows: file, face index and family.
std::set<std::tuple<std::string, int, std::string>> fontconfigSchriften(FcConfig* config)
{
    std::set<std::tuple<std::string, int, std::string>> schriften;
    const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* datei = nullptr;
        FcChar8* familie = nullptr;
        int index = 0;
        FcPatternGetString(set->fonts[i], FC_FILE, 0, &datei);
        FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &familie);
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        schriften.emplace(datei ? reinterpret_cast<const char*>(datei) : "", index,
                          familie ? reinterpret_cast<const char*>(familie) : "");
    }
    return schriften;
}

TEST(Fonts, FontconfigSetUpWhileTheApplicationStartsIsTheOneLoadedInOrder)
{
    // The application's start loaded fontconfig's configuration on a thread
    // of its own; Qt's font database took that one. A configuration loaded
    // now, in this thread, knows the same fonts.
    FcConfig* geladen = FcConfigGetCurrent();
    ASSERT_NE(geladen, nullptr);
    FcConfig* frisch = FcInitLoadConfigAndFonts();
    ASSERT_NE(frisch, nullptr);
    const auto schriften = fontconfigSchriften(geladen);
    EXPECT_FALSE(schriften.empty());
    EXPECT_EQ(schriften, fontconfigSchriften(frisch));
    FcConfigDestroy(frisch);
    // Qt's database was made from it.
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
}

TEST(Fonts, ArialAtCellHeight255HasArialMetrics)
{
    platform::LogFont lf; // Arial, 255
    const platform::MeasuredFont& m = platform::measureFont(lf);
    EXPECT_EQ(m.family, QStringLiteral("Liberation Sans"));
    // Arial's cell is 2288 units for an em of 2048: ascent 1854, descent 434.
    EXPECT_NEAR(m.metrics.height, 255, 1);
    EXPECT_NEAR(m.metrics.ascent, 255.0 * 1854 / 2288, 1.5);
    EXPECT_NEAR(m.metrics.internalLeading, 255 - 255.0 * 2048 / 2288, 1.5);
    // Advances of Arial in units of 2048: "A" 1366, "i" 455, "W" 1933, "8" 1139.
    const double em = 255.0 * 2048 / 2288 / 2048;
    EXPECT_NEAR(m.widths[u'A'], 1366 * em, 1.0);
    EXPECT_NEAR(m.widths[u'i'], 455 * em, 1.0);
    EXPECT_NEAR(m.widths[u'W'], 1933 * em, 1.0);
    EXPECT_NEAR(m.widths[u'8'], 1139 * em, 1.0);
    EXPECT_EQ(m.widths.size(), size_t(platform::kMaxMeasuredCode + 1));
    EXPECT_GT(m.widths[0x00E4], 0);  // ä
    EXPECT_GT(m.widths[0x0416], 0);  // Cyrillic Zhe: Liberation covers it
    EXPECT_EQ(m.widths[0x0E01], 0);  // no Thai in Liberation Sans
    EXPECT_LE(m.metrics.firstChar, 32);
    EXPECT_GE(m.metrics.lastChar, 0x0416);
    // Measured once: the same record comes back.
    EXPECT_EQ(&platform::measureFont(lf), &m);
}

// The widths are measured block by block as a text asks for them. Whatever
// the order of the questions, every code must get the advance that
// measuring the whole face at once gives (the glyphs the face covers, in
// design metrics), and the covered range must be the face's.
TEST(Fonts, WidthsMeasuredOnDemandEqualTheWholeFaceMeasuredAtOnce)
{
    struct Fall {
        const char* face;
        int weight;
        quint8 italic;
        int height;
    };
    const Fall faelle[] = {
        {"Arial", 400, 0, 255},      {"Arial", 700, 1, 97},        {"Times New Roman", 400, 0, 255},
        {"Courier New", 700, 0, 33}, {"DejaVu Sans", 400, 1, 255},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.face);
        platform::LogFont lf;
        lf.faceName = QString::fromLatin1(f.face);
        lf.weight = f.weight;
        lf.italic = f.italic;
        lf.height = f.height;

        // The whole face at once, from the same font.
        const QRawFont raw = QRawFont::fromFont(platform::fontForCell(lf, lf.height));
        std::vector<qint32> erwartet(platform::kMaxMeasuredCode + 1, 0);
        QString alle;
        std::vector<int> codes;
        for (int code = 0; code <= platform::kMaxMeasuredCode; ++code)
            if (!(code >= 0xD800 && code <= 0xDFFF) && raw.supportsCharacter(char32_t(code))) {
                alle.append(QChar(code));
                codes.push_back(code);
            }
        ASSERT_FALSE(codes.empty());
        const QList<QPointF> vor =
            raw.advancesForGlyphIndexes(raw.glyphIndexesForString(alle), QRawFont::UseDesignMetrics);
        ASSERT_EQ(size_t(vor.size()), codes.size());
        for (size_t i = 0; i < codes.size(); ++i)
            erwartet[size_t(codes[i])] = qint32(std::lround(vor[qsizetype(i)].x()));

        const platform::MeasuredFont& m = platform::measureFont(lf);
        EXPECT_EQ(m.metrics.firstChar, codes.front());
        EXPECT_EQ(m.metrics.lastChar, codes.back());
        ASSERT_EQ(m.widths.size(), erwartet.size());
        // Asked from the top down and in a stride, so that blocks are
        // measured out of order and a code is asked for before and after
        // its block was measured.
        for (int code = platform::kMaxMeasuredCode; code >= 0; code -= 7)
            EXPECT_EQ(m.widths[size_t(code)], erwartet[size_t(code)]) << "code " << code;
        for (int code = 0; code <= platform::kMaxMeasuredCode; ++code)
            ASSERT_EQ(m.widths[size_t(code)], erwartet[size_t(code)]) << "code " << code;
        EXPECT_EQ(m.widths[size_t(platform::kMaxMeasuredCode) + 1], 0);
    }
    // A slot never measured has no widths.
    const platform::CharacterWidths leer;
    EXPECT_EQ(leer.size(), 0u);
    EXPECT_EQ(leer[u'A'], 0);
}

TEST(Fonts, CharacterDrawnAtItsCellHeight)
{
    // A capital at cell height 100 is about 100 * 1409 / 2288 pixels high
    // (the capital height of Liberation Sans is 1409 units of 2048; Arial's
    // is a little taller) and its baseline lies the ascent below the
    // reference point.
    platform::Canvas canvas;
    canvas.resize(200, 200);
    {
        platform::Painter painter(canvas);
        platform::LogFont lf;
        lf.height = 100;
        platform::drawCharacter(painter, lf, 50, 20, U'H', 0x000000);
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (((canvas.pixel(x, y) >> 16) & 0xFF) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top + 1, 100.0 * 1409 / 2288, 2);
    EXPECT_NEAR(bottom + 1, 20 + 100.0 * 1854 / 2288, 2); // the baseline
}

TEST(Fonts, TextRunDrawsTheSamePixelsAsItsCharacters)
{
    // One run per text must leave every character where drawing it alone
    // puts it: level, turned, with a character the face lacks (drawn
    // through the fallback) and underlined.
    struct Fall {
        int escapement;
        quint8 underline;
        std::u32string text;
    };
    const Fall faelle[] = {{0, 0, U"Wasser 2.60"}, {300, 0, U"Schluff, ä"}, {900, 1, U"BS 7"}, {0, 0, U"a\u0E01b"}};
    for (const Fall& f : faelle) {
        platform::LogFont lf;
        lf.height = 24;
        lf.escapement = f.escapement;
        lf.underline = f.underline;
        std::vector<platform::CharacterPlace> places;
        double x = 40, y = 150;
        const double winkel = f.escapement / 10.0 * 3.14159265358979 / 180;
        for (char32_t c : f.text) {
            places.push_back({int(std::lround(x)), int(std::lround(y)), c});
            x += 13 * std::cos(winkel);
            y -= 13 * std::sin(winkel);
        }
        platform::Canvas lauf, einzeln;
        lauf.resize(300, 200);
        einzeln.resize(300, 200);
        {
            platform::Painter p(lauf);
            platform::drawCharacters(p, lf, places, 0x102030);
        }
        {
            platform::Painter p(einzeln);
            for (const platform::CharacterPlace& c : places)
                platform::drawCharacter(p, lf, c.x, c.y, c.character, 0x102030);
        }
        int dunkel = 0, anders = 0;
        for (int py = 0; py < 200; ++py)
            for (int px = 0; px < 300; ++px) {
                dunkel += lauf.pixel(px, py) != 0xFFFFFF;
                anders += lauf.pixel(px, py) != einzeln.pixel(px, py);
            }
        EXPECT_GT(dunkel, 20) << f.escapement;
        EXPECT_EQ(anders, 0) << f.escapement;
    }
}

TEST(Fonts, DialogTakesTheChoiceFromTheResponder)
{
    platform::LogFont lf;
    lf.height = 20;
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
        auto* f = static_cast<platform::LogFont*>(r.object);
        f->faceName = QStringLiteral("Courier New");
        f->weight = 700;
        return 1;
    });
    EXPECT_TRUE(platform::fontDialog(lf, QStringLiteral("Schrift")));
    EXPECT_EQ(lf.faceName, QStringLiteral("Courier New"));
    EXPECT_EQ(lf.weight, 700);
    EXPECT_EQ(lf.height, 20);

    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    EXPECT_FALSE(platform::fontDialog(lf, QStringLiteral("Schrift")));
}

} // namespace
