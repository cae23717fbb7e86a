// A template dialog fits what its controls show when it opens: a control
// narrower than its text in the font it is drawn with grows, what stands
// right of it in its row moves right together with its column, frames hold
// their controls, the dialog holds its title, and Tab goes through the
// controls in reading order. Where everything fits, nothing moves. Dialogs
// used to show the template's sizes whatever the font needed, and Tab
// followed the order of the description.
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace
{

using T = DialogControlType;

/// A procedure that ends the dialog on any button.
class Schliesser : public DialogProcedure
{
  public:
    void command(TemplateDialog& d, int id) override
    {
        if (d.type(id) == T::PushButton || d.type(id) == T::DefaultButton || id == kCancelCommand)
            d.end(id);
    }
};

DialogControl steuerung(int id, T typ, const QString& text, int x, int y, int cx, int cy)
{
    DialogControl c{id, typ, text, x, y, cx, cy};
    c.tabStop = typ != T::Text && typ != T::GroupBox;
    return c;
}

/// Opens the dialog, lets `pruefen` look at it as it shows, and closes it.
void oeffnen(const DialogTemplate& t, const std::function<void(TemplateDialog&)>& pruefen)
{
    Schliesser prozedur;
    queueResponder([&](ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        pruefen(d);
        d.pressEscape();
        return 0;
    });
    ModalRequest request;
    runTemplateDialog(t, prozedur, request, {});
}

ShownControl gezeigt(const TemplateDialog& d, int id)
{
    for (const ShownControl& s : d.shownControls())
        if (s.id == id)
            return s;
    ADD_FAILURE() << "no control " << id;
    return {};
}

int rechts(const PixelRect& r) { return r.x + r.width; }
int unten(const PixelRect& r) { return r.y + r.height; }

struct Anpassung : ::testing::Test {
    void SetUp() override { setScreenMetrics(ScreenMetrics{}); }
    void TearDown() override { clearResponders(); }
};

} // namespace

TEST_F(Anpassung, WhereEveryTextFitsNothingMoves)
{
    DialogTemplate t;
    t.title = QStringLiteral("Probe");
    t.cx = 160;
    t.cy = 60;
    t.controls = {
        steuerung(101, T::Text, QStringLiteral("Tiefe:"), 8, 8, 40, 12),
        steuerung(102, T::Edit, QStringLiteral("1.5"), 60, 6, 50, 12),
        steuerung(103, T::CheckBox, QStringLiteral(" Farbe"), 8, 24, 60, 12),
        steuerung(104, T::DefaultButton, QStringLiteral("&OK"), 8, 40, 40, 14),
        steuerung(105, T::PushButton, QStringLiteral("&Abbruch"), 60, 40, 50, 14),
    };
    oeffnen(t, [&](TemplateDialog& d) {
        EXPECT_EQ(d.pixelWidth(), dialogUnitsToPixelsX(t.cx));
        EXPECT_EQ(d.pixelHeight(), dialogUnitsToPixelsY(t.cy));
        for (const DialogControl& c : t.controls) {
            const PixelRect r = d.rect(c.id);
            EXPECT_EQ(r.x, dialogUnitsToPixelsX(c.x)) << c.id;
            EXPECT_EQ(r.y, dialogUnitsToPixelsY(c.y)) << c.id;
            EXPECT_EQ(r.width, dialogUnitsToPixelsX(c.cx)) << c.id;
            EXPECT_EQ(r.height, dialogUnitsToPixelsY(c.cy)) << c.id;
        }
    });
}

TEST_F(Anpassung, ALabelGrowsToItsTextAndItsColumnMovesRight)
{
    // Two rows of a label and a field, the fields in one column; the first
    // label is far too narrow for its text, and so is the button below.
    DialogTemplate t;
    t.title = QStringLiteral("Probe");
    t.cx = 120;
    t.cy = 60;
    t.controls = {
        steuerung(101, T::Text, QStringLiteral("Teilung Spitzenwiderstand [MN/m²]:"), 4, 6, 30, 10),
        steuerung(102, T::Edit, QStringLiteral("5.00"), 40, 4, 30, 12),
        steuerung(103, T::Text, QStringLiteral("x [m]:"), 4, 22, 30, 10),
        steuerung(104, T::Edit, QStringLiteral("12.00"), 40, 20, 30, 12),
        steuerung(105, T::DefaultButton, QStringLiteral("&OK"), 4, 40, 30, 14),
        steuerung(106, T::PushButton, QStringLiteral("&Abbrechen und verwerfen"), 40, 40, 20, 14),
    };
    oeffnen(t, [&](TemplateDialog& d) {
        for (int id : {101, 106}) {
            const ShownControl s = gezeigt(d, id);
            EXPECT_LE(s.textWidth, s.textRoom) << id;
        }
        const ShownControl label = gezeigt(d, 101);
        const PixelRect feld = d.rect(102);
        EXPECT_GT(feld.x, rechts(label.ink)) << "the field stands right of the label's text";
        const int schub = feld.x - dialogUnitsToPixelsX(40);
        EXPECT_GT(schub, 0);
        EXPECT_EQ(d.rect(104).x, feld.x) << "the column stays a column";
        EXPECT_EQ(d.rect(106).x, feld.x) << "what stands in the column below moves along";
        const PixelRect x = d.rect(103);
        EXPECT_EQ(x.x, dialogUnitsToPixelsX(4)) << "a label that fits stays as it is";
        EXPECT_EQ(x.width, dialogUnitsToPixelsX(30));
        EXPECT_EQ(d.rect(105).x, dialogUnitsToPixelsX(4));
        EXPECT_GE(d.pixelWidth(), rechts(d.rect(106))) << "the dialog holds its controls";
    });
}

TEST_F(Anpassung, FramesHoldTheirControlsAndLieApart)
{
    // A check box whose caption reaches across its frame's right border, a
    // button below the frame's rows that its lower border runs through, and
    // a second frame whose title stands inside the first one.
    DialogTemplate t;
    t.title = QStringLiteral("Probe");
    t.cx = 200;
    t.cy = 150;
    t.controls = {
        steuerung(101, T::CheckBox, QStringLiteral(" Werte unter dem Diagramm darstellen und beschriften"),
                  110, 16, 40, 12),
        steuerung(102, T::Edit, QStringLiteral("1.00"), 10, 32, 40, 12),
        steuerung(103, T::PushButton, QStringLiteral("&Farbe"), 100, 58, 40, 14),
        steuerung(104, T::CheckBox, QStringLiteral(" eins"), 10, 76, 60, 12),
        steuerung(110, T::GroupBox, QStringLiteral(" Diagramm "), 4, 4, 150, 60),
        steuerung(111, T::GroupBox, QStringLiteral(" Achsen "), 4, 56, 80, 50),
    };
    oeffnen(t, [&](TemplateDialog& d) {
        const PixelRect diagramm = gezeigt(d, 110).box, achsen = gezeigt(d, 111).box;
        EXPECT_GE(rechts(diagramm), rechts(gezeigt(d, 101).ink)) << "the frame widens to hold the check box";
        EXPECT_LE(unten(diagramm), gezeigt(d, 103).ink.y) << "the frame ends above the button below it";
        EXPECT_GE(unten(diagramm), unten(gezeigt(d, 102).ink)) << "and still holds its field";
        EXPECT_LE(unten(diagramm), gezeigt(d, 111).ink.y) << "the second frame's title stands below it";
        const PixelRect eins = gezeigt(d, 104).ink;
        EXPECT_TRUE(eins.y >= achsen.y && unten(eins) <= unten(achsen))
            << "the second frame holds its check box";
    });
}

TEST_F(Anpassung, TheDialogHoldsItsTitle)
{
    DialogTemplate t;
    t.title = QStringLiteral("Punkte von Schichtpolygonen einfügen oder löschen");
    t.cx = 40;
    t.cy = 30;
    t.controls = {steuerung(101, T::DefaultButton, QStringLiteral("&OK"), 4, 8, 30, 14)};
    oeffnen(t, [&](TemplateDialog& d) {
        EXPECT_GE(d.pixelWidth(), d.titleWidth());
        EXPECT_GT(d.titleWidth(), dialogUnitsToPixelsX(t.cx));
        EXPECT_EQ(d.rect(101).x, dialogUnitsToPixelsX(4)) << "the controls stay where they are";
    });
}

TEST_F(Anpassung, TabGoesThroughTheControlsInReadingOrder)
{
    // Described out of order: the button row first, then a field at the
    // right of the first row, a check box at its left, a list below.
    DialogTemplate t;
    t.title = QStringLiteral("Probe");
    t.cx = 160;
    t.cy = 100;
    t.controls = {
        steuerung(101, T::PushButton, QStringLiteral("&Abbruch"), 60, 80, 40, 14),
        steuerung(102, T::DefaultButton, QStringLiteral("&OK"), 8, 80, 40, 14),
        steuerung(103, T::Edit, QStringLiteral("1"), 80, 6, 40, 12),
        steuerung(104, T::CheckBox, QStringLiteral(" an"), 8, 8, 40, 10),
        steuerung(105, T::Text, QStringLiteral("Liste:"), 8, 26, 40, 10),
        steuerung(106, T::ListBox, QString(), 8, 38, 60, 36),
        steuerung(107, T::DropDownList, QString(), 80, 38, 60, 40),
    };
    oeffnen(t, [&](TemplateDialog& d) {
        std::vector<int> kette = d.tabChain();
        // The chain is a ring: start it at the first control.
        const auto erster = std::find(kette.begin(), kette.end(), 104);
        ASSERT_NE(erster, kette.end());
        std::rotate(kette.begin(), erster, kette.end());
        EXPECT_EQ(kette, (std::vector<int>{104, 103, 106, 107, 102, 101}));
        d.setEnabled(103, false);
        d.setVisible(107, false);
        const std::vector<int> ohne = d.tabChain();
        EXPECT_EQ(std::count(ohne.begin(), ohne.end(), 103), 0) << "disabled";
        EXPECT_EQ(std::count(ohne.begin(), ohne.end(), 107), 0) << "hidden";
    });
}
