// Windows-style fonts: the core faces resolve to their metric-compatible
// stand-ins, fonts are sized by cell height, widths are measured per
// character, and the font dialog runs through the modal runner.
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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
