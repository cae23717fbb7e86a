// The dialog builder's description, layout pass and template: where the
// controls end up, in dialog units and in pixels.
#include "dialogs/diajobu.h"
#include "dialogtest.h"

using namespace dialogtest;
using platform::DialogControlType;

namespace
{

// Each test describes a dialog on the shared builder mydiajobu and compares the numbers that come
// out. init starts an empty description, add returns control numbers counting from 1, and entwurf
// lays the controls out and yields a template in which control n has the ID 100 + n. finde looks
// such an ID up and returns a pointer into the template passed in, valid only as long as that
// template lives, or nullptr if the ID is absent. Apart from the pixel test, which also runs doit,
// no dialog is shown. Changed screen metrics and text measuring are put back by the fixture's
// TearDown.
const platform::DialogControl* finde(const platform::DialogTemplate& t, int id)
{
    for (const platform::DialogControl& c : t.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

class Layout : public DialogTest
{
};

} // namespace

TEST_F(Layout, AddSetsBoxesKindsAndLimits)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Probe"));
    // Of the blanks around the text a single leading one remains, so six characters are measured.
    // Around the anchor (10, 20) the box runs from 10 - 8 = 2 to 10 + 8 + 48 + 16 = 82 across and
    // from 20 - 22 = -2 to 20 + 3 = 23 down.
    const int kb = d.add(10, 20, QStringLiteral("  Farbe  "), 5);
    EXPECT_EQ(d.control(kb).stri, QStringLiteral(" Farbe"));
    EXPECT_TRUE(d.control(kb).sch);
    EXPECT_EQ(d.control(kb).x1, 2);
    EXPECT_EQ(d.control(kb).y1, -2);
    EXPECT_EQ(d.control(kb).y2, 23);
    EXPECT_EQ(d.control(kb).x2, 10 + 8 + 6 * 8 + 16);
    const int knopf = d.add(0, 0, QStringLiteral("&Ende"), 9);
    EXPECT_EQ(d.control(knopf).x2, 8 + 4 * 8) << "the & is not measured";

    const int text10 = d.add(0, 0, QStringLiteral("0123456789"), 4);
    EXPECT_EQ(d.control(text10).laengestr, 20);
    // The box width follows the 30 visible characters, 8 * 30 + 8 = 248, and not the one-character
    // text. The input length asked for, 300, is cut to 253.
    const int lang = d.addlang(0, 0, QStringLiteral("x"), 4, 30, 300);
    EXPECT_EQ(d.control(lang).laengestr, 253);
    EXPECT_EQ(d.control(lang).x2, 8 * 30 + 8);
    const int multi = d.addmulti(0, 0, QStringLiteral("a|b|c"), 4, 20, 600, 3);
    EXPECT_EQ(d.control(multi).laengestr, 1494);
    EXPECT_EQ(d.control(multi).anzmulti, 3);

    struct Fall {
        const char* text;
        int komma, expo;
    };
    // An edit takes its number format from its initial text: the digits after the point or comma,
    // and the digits of the exponent, with -1 for no exponent. "1.25E+003" gives 2 and 3, and the
    // blanks around " 3.000 " do not count.
    const Fall faelle[] = {
        {"1.25E+003", 2, 3}, {"0,5", 1, -1}, {"12", 0, -1}, {"1.5e-2", 1, 2}, {" 3.000 ", 3, -1}};
    for (const Fall& f : faelle) {
        const int nr = d.add(0, 0, QString::fromUtf8(f.text), 3);
        EXPECT_EQ(d.control(nr).kommastellen, f.komma) << f.text;
        EXPECT_EQ(d.control(nr).myexpoformat, f.expo) << f.text;
    }
    // Turns a truth value into the control kind to hand to add: 5 for true, 6 for false.
    EXPECT_EQ(d.setze56(true), 5);
    EXPECT_EQ(d.setze56(false), 6);
}

TEST_F(Layout, RulesAndGroupsKeepTheirLimits)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Regeln"));
    for (int i = 0; i < 14; ++i)
        d.add(0, i * 20, QStringLiteral("x"), 6);
    // The second argument is the first place to fill, not a member: controls 10 to 13 go in from
    // place 25 on, so place 26 holds control 11 and place 1 stays empty.
    d.nureiner(1, 25, 10, 13);
    EXPECT_EQ(d.radioplatz(1, 25), 10);
    EXPECT_EQ(d.radioplatz(1, 26), 11);
    EXPECT_EQ(d.radioplatz(1, 1), 0);
    d.nureiner(2, 1, 300, 301); // members above 255 cannot be stored
    EXPECT_EQ(d.radioplatz(2, 1), 0);
    // One call more than fits: the 27th list rule is dropped without disturbing the 26 stored
    // ones. The switch rules below behave the same way at 1000.
    for (int i = 0; i < 27; ++i)
        d.swapaktivlistcombo(1, 1, 2, 3);
    EXPECT_EQ(d.anzahllistenregeln(), 26);
    for (int i = 0; i < 1001; ++i)
        d.swapaktiv(1, 2);
    EXPECT_EQ(d.anzahlschalterregeln(), 1000);

    d.setzeaktiv(3, false);
    // The last argument can only take the enabled state away: true leaves control 3 disabled,
    // while false disables control 4, which nothing had disabled before.
    d.setzeswapaktiv(3, 1, true);
    EXPECT_FALSE(d.nristaktiv(3)) << "a control disabled before stays disabled";
    d.setzeswapaktiv(4, 1, false);
    EXPECT_FALSE(d.nristaktiv(4));
}

TEST_F(Layout, SmallScreensScaleAnchorsHalvesToEven)
{
    platform::ScreenMetrics m;
    // Has to be set before add, which already stores the scaled anchor. The factor is (300 + 1) /
    // 400, so x becomes 100 * 301 / 400 = 75.25 and is stored as 75.
    m.fullScreenClientHeight = 300;
    platform::setScreenMetrics(m);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Klein"));
    const int nr = d.add(100, 200, QStringLiteral("x"), 1);
    EXPECT_EQ(d.control(nr).x, 75);
    EXPECT_EQ(d.control(nr).y, 150) << "200 * 301 / 400 = 150.5 goes to the even neighbour";
}

TEST_F(Layout, ControlRectanglesInPixelsFollowTheBaseUnits)
{
    struct Rechteck {
        int x, y, w, h;
    };
    struct Fall {
        int basisx, basisy;
        Rechteck text, feld, knopf;
        int breite, hoehe;
    };
    // Text at (40, 80), edit at (120, 80), default button at (40, 110):
    // where the template puts them. At the usual base units the dialog font
    // fits every text and the dialog shows them there; with smaller base
    // units the same font needs more room than the template gives, and the
    // shown dialog widens what does not fit.
    const Fall faelle[] = {
        {8, 16, {28, 14, 56, 24}, {108, 12, 56, 24}, {28, 42, 32, 24}, 178, 88},
        {6, 13, {15, 10, 32, 16}, {60, 8, 32, 16}, {15, 28, 18, 16}, 101, 59},
        {4, 8, {7, 4, 14, 6}, {27, 3, 14, 6}, {7, 10, 8, 6}, 44, 22},
    };
    for (const Fall& f : faelle) {
        // Installed before init so that the description and the conversion back to pixels work
        // with the same base units.
        basiseinheiten(f.basisx, f.basisy);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Lage"));
        const int t = d.add(40, 80, QStringLiteral("Tiefe"), 1);
        const int e = d.add(120, 80, QStringLiteral("12345"), 2);
        const int k = d.add(40, 110, QStringLiteral("OK"), 8);
        auto pruefe = [&](const platform::PixelRect& ist, const Rechteck& soll, int id) {
            EXPECT_EQ(ist.x, soll.x) << f.basisx << " id " << id;
            EXPECT_EQ(ist.y, soll.y) << f.basisx << " id " << id;
            EXPECT_EQ(ist.width, soll.w) << f.basisx << " id " << id;
            EXPECT_EQ(ist.height, soll.h) << f.basisx << " id " << id;
        };
        // With smaller base units the template is converted to pixels here and no dialog is run,
        // because a shown dialog may have widened its controls. The continue also keeps a
        // responder from being queued that nothing would use.
        if (f.basisx < 8) {
            const platform::DialogTemplate vorlage = d.entwurf(false);
            auto pixel = [&](int id) {
                const platform::DialogControl* c = finde(vorlage, id);
                return platform::PixelRect{
                    platform::dialogUnitsToPixelsX(c->x), platform::dialogUnitsToPixelsY(c->y),
                    platform::dialogUnitsToPixelsX(c->cx), platform::dialogUnitsToPixelsY(c->cy)};
            };
            pruefe(pixel(100 + t), f.text, 100 + t);
            pruefe(pixel(100 + e), f.feld, 100 + e);
            pruefe(pixel(100 + k), f.knopf, 100 + k);
            EXPECT_EQ(platform::dialogUnitsToPixelsX(vorlage.cx), f.breite) << f.basisx;
            EXPECT_EQ(platform::dialogUnitsToPixelsY(vorlage.cy), f.hoehe) << f.basisx;
            continue;
        }
        platform::queueResponder([&](platform::ModalRequest& r) {
            // Needs the namespace in front: the local variable dlg already hides the helper of the
            // same name within its own initializer.
            platform::TemplateDialog& dlg = dialogtest::dlg(r);
            pruefe(dlg.rect(100 + t), f.text, 100 + t);
            pruefe(dlg.rect(100 + e), f.feld, 100 + e);
            pruefe(dlg.rect(100 + k), f.knopf, 100 + k);
            EXPECT_EQ(dlg.pixelWidth(), f.breite) << f.basisx;
            EXPECT_EQ(dlg.pixelHeight(), f.hoehe) << f.basisx;
            return 1;
        });
        // The responder clicks nothing and returns 1, and the result is still the number of the OK
        // button.
        EXPECT_EQ(d.doit(), k);
    }
}

TEST_F(Layout, PositionsDependOnlyOnDifferences)
{
    // Returns the template by value, so a and b stay intact although each further call starts the
    // same shared builder again.
    auto beschreiben = [](int dx, int dy) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Verschoben"));
        d.add(dx, dy, QStringLiteral("Oben"), 1);
        d.add(dx, dy + 20, QStringLiteral("Unten"), 1);
        d.add(dx, dy + 60, QStringLiteral("OK"), 8);
        // The 12 is not shifted along with dx because it is no position; were it one, the two
        // templates would differ in the frame.
        d.addumrahmung(dx + 10, dy + 30, 12, dy + 50, QStringLiteral("Rahmen"));
        return d.entwurf(false);
    };
    const platform::DialogTemplate a = beschreiben(0, 0);
    const platform::DialogTemplate b = beschreiben(500, 500);
    // The first description once more, after the shifted one, so that its top text is checked on a
    // builder that has just held other positions.
    const platform::DialogTemplate c = beschreiben(0, 0);
    EXPECT_EQ(finde(c, 101)->y, 7 - 0) << "the top text stands 7 dialog units down";
    // Stops the test on a mismatch, since the loop below indexes both lists with the count of the
    // first.
    ASSERT_EQ(a.controls.size(), b.controls.size());
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
    for (size_t i = 0; i < a.controls.size(); ++i) {
        EXPECT_EQ(a.controls[i].x, b.controls[i].x) << i;
        EXPECT_EQ(a.controls[i].y, b.controls[i].y) << i;
        EXPECT_EQ(a.controls[i].cx, b.controls[i].cx) << i;
        EXPECT_EQ(a.controls[i].cy, b.controls[i].cy) << i;
    }
    // The frame counts as a control like the others: it was added fourth and so has the ID 104.
    // Its title gets a blank on either side.
    const platform::DialogControl* rahmen = finde(a, 104);
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->type, DialogControlType::GroupBox);
    EXPECT_EQ(rahmen->text, QStringLiteral(" Rahmen "));
}

TEST_F(Layout, MeasuredTextsReplaceTheEstimate)
{
    // Every character counts as 6 pixels. The stored text is " Farbe" with its leading blank, so 6
    // * 6 = 36 pixels are measured where the estimate would take 6 * 8 = 48.
    platform::setDialogTextMeasureForTests(
        [](const QString& t) { return std::optional<int>(int(t.size()) * 6); });
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Messen"));
    const int kb = d.add(100, 0, QStringLiteral("Farbe"), 6);
    // Called for its effect on the description, whose boxes it measures and moves; the template
    // itself is not needed. The right edge comes out as 100 + 36 + 24 - 84 = 76.
    d.entwurf(false);
    // The box moved by (least x - 16) = 84; the right edge is the anchor plus
    // the measured width plus three base units.
    EXPECT_EQ(d.control(kb).x2 + 84, 100 + 36 + 24);
}

TEST_F(Layout, TablesOverlapCellsAndPlaceHeadings)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Tabelle"));
    const int k1 = d.add(0, 0, QStringLiteral("A"), 1);
    d.add(100, 0, QStringLiteral("B"), 1);
    d.add(200, 0, QStringLiteral("C"), 1);
    // Taken after the three headings, so the cells are controls 4 to 15, row by row. The checks
    // rely on this unbroken order: n - 1 is the left neighbour and n - 3 the cell above.
    const int first = d.getanza() + 1;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            d.addlang(c * 100, 30 + r * 30, QStringLiteral("0"), 2, 8, 8);
    const int last = d.getanza();
    d.deftabelle(first, last, 4, 3, 1);
    d.entwurf(false);
    for (int n = first; n <= last; ++n) {
        // The first cell of a row has no left neighbour. Elsewhere adjoining boxes share 1 unit
        // across and 2 down, although the anchors were given 100 and 30 apart.
        if ((n - first) % 3 != 0) {
            EXPECT_EQ(d.control(n).x1, d.control(n - 1).x2 - 1) << n;
        }
        if (n - 3 >= first) {
            EXPECT_EQ(d.control(n).y1, d.control(n - 3).y2 - 2) << n;
        }
    }
    // last - 3 + 1 + c runs through the bottom row, controls 13 to 15; each heading starts 4 to
    // the right of the cell in its column.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(d.control(k1 + c).x1, d.control(last - 3 + 1 + c).x1 + 4) << c;
}

TEST_F(Layout, WideDescriptionsAreSqueezedToTheScreen)
{
    platform::ScreenMetrics m;
    m.fullScreenClientWidth = 400;
    platform::setScreenMetrics(m);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Breit"));
    d.add(0, 0, QStringLiteral("links"), 1);
    d.add(740, 0, QStringLiteral("r"), 1); // greatest x 748, box 800 wide
    // A box 800 wide on a screen of 400 gives the factor 400 / 800 = 0.5. It applies across only,
    // after the shift by 16 that sets the left margin.
    d.entwurf(false);
    EXPECT_EQ(d.boxrechts(), 400);
    EXPECT_EQ(d.control(2).x1, 374) << "(732 + 16) * 0.5";
    EXPECT_EQ(d.boxunten(), 52) << "the height fits and is untouched";
}

TEST_F(Layout, TemplateKindsFontsAndCloseBox)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Arten"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    d.add(0, 20, QStringLiteral("geheim    "), 99);
    d.addmulti(0, 40, QStringLiteral("a|b|c"), 4, 10, 10, 3);
    d.add(0, 120, QStringLiteral("x"), 5);
    d.add(0, 140, QStringLiteral("y"), 6);
    // Makes radio buttons of controls 4 and 5, which were added as kinds 5 and 6 and would
    // otherwise be check boxes.
    d.nureiner(1, 1, 4, 5);
    d.add(0, 160, QStringLiteral("h"), 20);
    d.addcombo(0, 180, QStringLiteral("a|b|"), 80, 60, 2);
    d.addcomboedit(0, 200, QStringLiteral("1|2|"), 80, 60, 2, 1);
    d.addlistbox_ohne(100, 0, QStringLiteral("a|b|"), 80, 60, 1);
    // A kind the builder does not know still takes up its number and appears as an anchor of width
    // 0, so the IDs of other controls do not shift.
    d.add(0, 220, QStringLiteral("leer"), 777);
    d.setnoclosebutton();
    // The flag selects the font: true gives Arial9, false SansSerif8 as in the second half.
    const platform::DialogTemplate t = d.entwurf(true);
    EXPECT_FALSE(t.closeBox);
    EXPECT_EQ(t.font, platform::DialogFont::Arial9);
    EXPECT_EQ(finde(t, 101)->type, DialogControlType::Text);
    EXPECT_TRUE(finde(t, 102)->password);
    EXPECT_EQ(finde(t, 102)->text, QStringLiteral("geheim")) << "trailing blanks are not shown";
    EXPECT_EQ(d.control(2).art, 4) << "a password edit is a text edit from now on";
    EXPECT_TRUE(finde(t, 103)->multiLine);
    EXPECT_EQ(finde(t, 103)->text, QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(finde(t, 104)->type, DialogControlType::RadioButton);
    EXPECT_EQ(finde(t, 105)->type, DialogControlType::RadioButton);
    EXPECT_EQ(finde(t, 106)->type, DialogControlType::HScrollBar);
    EXPECT_EQ(finde(t, 107)->type, DialogControlType::DropDownList);
    EXPECT_EQ(finde(t, 108)->type, DialogControlType::DropDownCombo);
    EXPECT_EQ(finde(t, 109)->type, DialogControlType::ListBox);
    EXPECT_EQ(finde(t, 110)->type, DialogControlType::Anchor);
    EXPECT_EQ(finde(t, 110)->cx, 0);
    // Tab reaches every control that takes input: edits, check boxes and
    // radio buttons, lists and buttons; not texts or scroll bars.
    for (int id : {102, 103, 104, 105, 107, 108, 109})
        EXPECT_TRUE(finde(t, id)->tabStop) << id;
    for (int id : {101, 106, 110})
        EXPECT_FALSE(finde(t, id)->tabStop) << id;

    // A new init also brings the close box back, so setnoclosebutton holds for one description
    // only.
    d.init(nullptr, QStringLiteral("Standard"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    const platform::DialogTemplate s = d.entwurf(false);
    EXPECT_TRUE(s.closeBox);
    EXPECT_EQ(s.font, platform::DialogFont::SansSerif8);
}

TEST_F(Layout, TheThousandAndFirstControlIsDropped)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Voll"));
    // Fills every number from 1 to the limit; ASSERT stops at the first wrong one instead of
    // reporting each that follows.
    for (int i = 0; i < kMaxDialogControls; ++i)
        ASSERT_EQ(d.add(0, i, QStringLiteral("x"), 1), i + 1);
    // A full builder answers 0, which is no control number, and its count stays put. Callers may
    // pass that 0 on: the setter ignores it, getint leaves its variable alone, so wert keeps 9,
    // and getbool gives false for a number out of range.
    EXPECT_EQ(d.add(0, 0, QStringLiteral("zu viel"), 1), 0);
    EXPECT_EQ(d.addlistbox(0, 0, QStringLiteral("a|"), 10, 10, 1), 0);
    EXPECT_EQ(d.getanza(), kMaxDialogControls);
    d.setzeaktiv(0, false); // number 0 is ignored everywhere
    int wert = 9;
    d.getint(0, wert);
    d.getint(5000, wert);
    EXPECT_EQ(wert, 9);
    EXPECT_FALSE(d.getbool(5000));
}
