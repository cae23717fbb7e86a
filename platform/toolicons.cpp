// The built-in toolbar pictures, drawn here at their 26 x 26 size so that
// every line sits on whole pixels and stays sharp. The switched-off forms
// are the normal pictures washed out to grey.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace platform
{
namespace
{

// The same number as kToolIconSize in toolbar.h, which is not included here, so the two must be
// changed together. The drawing coordinates below are written for 26 and do not scale with it.
constexpr int S = 26;

// Matches the background ToolbarSurface paints; a different grey would set the button faces off
// from the bar.
const QColor kFace(192, 192, 192);
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDark(0, 0, 0);
const QColor kInk(20, 20, 20);
const QColor kBlue(0, 70, 170);
const QColor kYellow(240, 200, 60);
const QColor kRed(190, 30, 30);
const QColor kGreen(20, 130, 40);
const QColor kPaper(255, 255, 255);

/// A raised button face with a one-pixel bevel.
QImage buttonFace()
{
    QImage img(S, S, QImage::Format_RGB32);
    img.fill(kFace);
    QPainter p(&img);
    p.setPen(kLight);
    // The light lines stop at 24, one short of the edge, which leaves the corners (25, 0) and (0,
    // 25) to the dark lines.
    p.drawLine(0, 0, S - 2, 0);
    p.drawLine(0, 0, 0, S - 2);
    p.setPen(kDark);
    p.drawLine(0, S - 1, S - 1, S - 1);
    p.drawLine(S - 1, 0, S - 1, S - 1);
    p.setPen(kShadow);
    // The shadow lies one pixel inside the dark edge, so the bevel takes two pixels at the right
    // and bottom but one at the left and top. Pictures keep to pixels 2 to 23 to stay clear of it.
    p.drawLine(1, S - 2, S - 2, S - 2);
    p.drawLine(S - 2, 1, S - 2, S - 2);
    return img;
}

// Replaces the whole pen, so a width or dash pattern from an earlier step does not carry over into
// the next shape.
void pen(QPainter& p, const QColor& c, double w = 1.0)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

/// A sheet of paper with a folded corner, from (x, y), w x h.
void page(QPainter& p, int x, int y, int w, int h)
{
    QPolygon sheet;
    // The top right corner is cut by 5 pixels. For page(p, 6, 3, 14, 19) the points are (6, 3),
    // (15, 3), (20, 8), (20, 22) and (6, 22), so the sheet covers w + 1 by h + 1 pixels.
    sheet << QPoint(x, y) << QPoint(x + w - 5, y) << QPoint(x + w, y + 5) << QPoint(x + w, y + h)
          << QPoint(x, y + h);
    p.setBrush(kPaper);
    pen(p, kInk);
    p.drawPolygon(sheet);
    // Clears the paper brush so that outlines the caller draws next are not filled with it. The
    // ink pen stays set.
    p.setBrush(Qt::NoBrush);
    p.drawLine(x + w - 5, y, x + w - 5, y + 5);
    p.drawLine(x + w - 5, y + 5, x + w, y + 5);
}

// Line i lies at y + i * step: a start of 11 with four lines gives rows 11, 14, 17 and 20. The
// grey pen stays set afterwards, so callers choose their own before drawing on.
void textLines(QPainter& p, int x, int y, int w, int n, int step = 3)
{
    pen(p, kShadow);
    for (int i = 0; i < n; ++i)
        p.drawLine(x, y + i * step, x + w, y + i * step);
}

void floppy(QPainter& p)
{
    p.setBrush(kBlue);
    pen(p, kInk);
    // With a one-pixel pen drawRect covers one pixel more than its width and height, so this case
    // spans 4 to 21 both ways. The same holds for the other rectangles here.
    p.drawRect(4, 4, 17, 17);
    p.setBrush(kPaper);
    p.drawRect(7, 4, 11, 7);
    p.setBrush(kShadow);
    p.drawRect(14, 5, 2, 4);
    p.setBrush(QColor(220, 220, 220));
    // The label spans rows 14 to 21 and shares the bottom edge of the case; the dots of the "save
    // as" picture in row 17 rely on it being there.
    p.drawRect(7, 14, 11, 7);
}

// Painted from back to front: the body covers the foot of the upper sheet, and the printed sheet
// then lies over the body. Reordering the rectangles would put the paper behind the printer.
void printer(QPainter& p)
{
    p.setBrush(kPaper);
    pen(p, kInk);
    p.drawRect(7, 3, 11, 8);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(3, 10, 19, 8);
    p.setBrush(kPaper);
    p.drawRect(7, 15, 11, 7);
    textLines(p, 9, 18, 7, 2);
    p.setPen(kGreen);
    p.drawPoint(19, 12);
    p.drawPoint(20, 12);
}

void magnifier(QPainter& p, bool plus)
{
    // Smoothing is on just for the round lens and the slanted handle. The sign inside runs along
    // whole pixels and would blur with it.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(215, 235, 255));
    pen(p, kInk, 2.0);
    p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
    pen(p, kInk, 3.0);
    p.drawLine(QPointF(15.5, 15.5), QPointF(21.5, 21.5));
    p.setRenderHint(QPainter::Antialiasing, false);
    pen(p, kInk, 1.0);
    // The stroke is two neighbouring one-pixel lines, rows 10 and 11, which fixes exactly the
    // pixels it fills. The plus adds columns 10 and 11 in the same way.
    p.drawLine(7, 10, 14, 10);
    p.drawLine(7, 11, 14, 11);
    if (plus) {
        p.drawLine(10, 7, 10, 14);
        p.drawLine(11, 7, 11, 14);
    }
}

// The two directions mirror each other around x = 13, so each x on one side is 26 minus its
// partner: the curve starts at 20 or 6, the head's tip is at 3 or 23. A change to one side needs
// the mirrored change on the other.
void curvedArrow(QPainter& p, bool left)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    if (left) {
        path.moveTo(20, 19);
        path.cubicTo(22, 10, 14, 6, 7, 10);
    } else {
        path.moveTo(6, 19);
        path.cubicTo(4, 10, 12, 6, 19, 10);
    }
    pen(p, kBlue, 2.5);
    // drawPath would otherwise fill the area under the open curve with whatever brush was set
    // before.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPolygonF head;
    if (left)
        head << QPointF(3, 11) << QPointF(10, 5) << QPointF(10.5, 15);
    else
        head << QPointF(23, 11) << QPointF(16, 5) << QPointF(15.5, 15);
    p.setBrush(kBlue);
    pen(p, kBlue, 1.0);
    p.drawPolygon(head);
    p.setRenderHint(QPainter::Antialiasing, false);
}

// The triangle occupies x 14 to 22 in both cases and only its tip changes sides, so the next and
// previous pictures keep the same balance. It is drawn last to cover the page edge at x = 17.
void pageArrow(QPainter& p, bool right)
{
    page(p, 4, 3, 13, 19);
    textLines(p, 6, 11, 8, 4);
    QPolygon tri;
    if (right)
        tri << QPoint(14, 8) << QPoint(22, 14) << QPoint(14, 20);
    else
        tri << QPoint(22, 8) << QPoint(14, 14) << QPoint(22, 20);
    p.setBrush(kGreen);
    pen(p, kInk);
    p.drawPolygon(tri);
}

void letters(QPainter& p, const QRect& r, const QString& text, int pixelSize, const QColor& c,
             bool bold = true)
{
    // If this font is not installed Qt substitutes another, and the width of the letters can
    // change. Text drawing also needs a running QGuiApplication.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Smoothed glyphs would bring in mixed shades at these sizes; without smoothing the letters
    // keep the one given colour.
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

using Drawer = std::function<void(QPainter&)>;

// Names must be written in upper case, because drawBuiltinToolIcon() raises the requested name
// before looking it up. Each drawer gets a fresh painter on an empty button face, with no brush,
// no smoothing and drawing limited to pixels 2 to 23. A new entry appears in
// builtinToolIconNames() by itself.
const std::map<QString, Drawer>& drawers()
{
    // Built on the first call and kept for the rest of the run, so references and iterators into
    // it stay valid.
    static const std::map<QString, Drawer> table = {
        {QStringLiteral("SMIKONNEU"),
         [](QPainter& p) {
             page(p, 6, 3, 14, 19);
             // A star of new: a bold plus at the lower right.
             pen(p, kGreen, 2.0);
             // The two strokes cross at (19, 17), across the sheet's right edge at x = 20.
             p.drawLine(16, 17, 22, 17);
             p.drawLine(19, 14, 19, 20);
         }},
        {QStringLiteral("SMIKONLOAD"),
         [](QPainter& p) {
             pen(p, kInk);
             p.setBrush(QColor(200, 160, 40));
             p.drawRect(3, 8, 17, 12);
             p.drawRect(3, 6, 6, 2);
             QPolygon front;
             // The front flap leans to the right and is drawn after the back and the tab so that
             // it covers their lower part. Its corner at x = 23 is the last column the clip lets
             // through.
             front << QPoint(3, 20) << QPoint(7, 12) << QPoint(23, 12) << QPoint(20, 20);
             p.setBrush(kYellow);
             p.drawPolygon(front);
             pen(p, kGreen, 1.0);
             p.drawLine(15, 3, 21, 3);
             p.drawLine(21, 3, 21, 8);
             p.drawLine(19, 6, 21, 8);
             p.drawLine(23, 6, 21, 8);
         }},
        {QStringLiteral("SMIKONSAVE"),
         [](QPainter& p) {
             floppy(p);
             // The dots of "save as".
             p.setPen(kDark);
             // Row 17 lies inside the label that floppy() leaves blank, so the dots stand on a
             // light ground.
             for (int x : {9, 12, 15})
                 p.drawPoint(x, 17);
         }},
        {QStringLiteral("SMIKONSAVEUN"), [](QPainter& p) { floppy(p); }},
        {QStringLiteral("SMIKONPRIN"), [](QPainter& p) { printer(p); }},
        {QStringLiteral("SMIKONPRUP"),
         [](QPainter& p) {
             printer(p);
             // A small check mark over the printer: the settings.
             pen(p, kRed, 2.0);
             // Drawn after the printer, since the mark crosses its upper sheet.
             p.drawLine(15, 6, 17, 9);
             p.drawLine(17, 9, 22, 3);
         }},
        {QStringLiteral("SMIKONEDIT"),
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing, true);
             QPolygonF pencil;
             pencil << QPointF(5, 21) << QPointF(6.5, 16) << QPointF(18, 4.5) << QPointF(21.5, 8)
                    << QPointF(10, 19.5);
             p.setBrush(kYellow);
             pen(p, kInk, 1.0);
             p.drawPolygon(pencil);
             p.setBrush(kRed);
             QPolygonF rubber;
             // Shares the corners (18, 4.5) and (21.5, 8) with the pencil outline, so the rubber
             // sits flush on its end; move these points together.
             rubber << QPointF(16, 6.5) << QPointF(18, 4.5) << QPointF(21.5, 8) << QPointF(19.5, 10);
             p.drawPolygon(rubber);
             p.setRenderHint(QPainter::Antialiasing, false);
             pen(p, kInk);
             // The ground line follows after smoothing is off again, to fill exactly one pixel
             // row.
             p.drawLine(4, 22, 22, 22);
         }},
        {QStringLiteral("SMIKONZOOM"),
         [](QPainter& p) {
             // The whole sheet again: a page with four arrows pointing out.
             pen(p, kInk);
             p.setBrush(kPaper);
             p.drawRect(8, 8, 10, 10);
             pen(p, kBlue, 1.0);
             p.drawLine(3, 3, 7, 7);
             p.drawLine(22, 3, 18, 7);
             p.drawLine(3, 22, 7, 18);
             p.drawLine(22, 22, 18, 18);
             // Each entry is an outer corner and the direction inwards. For {22, 3, -1, 1} the two
             // strokes run from (22, 3) to (19, 3) and to (22, 6), which forms the arrowhead at
             // the end of that diagonal.
             for (auto [x, y, dx, dy] :
                  {std::array<int, 4>{3, 3, 1, 1}, {22, 3, -1, 1}, {3, 22, 1, -1}, {22, 22, -1, -1}}) {
                 p.drawLine(x, y, x + 3 * dx, y);
                 p.drawLine(x, y, x, y + 3 * dy);
             }
             // The box of 11 pixels matches the sheet, whose drawRect of 10 covers pixels 8 to 18,
             // so the digit is centred on it.
             letters(p, QRect(8, 8, 11, 11), QStringLiteral("1"), 9, kInk);
         }},
        {QStringLiteral("SMIKONMICD"),
         [](QPainter& p) {
             // A set square and a drawn line.
             QPolygon square;
             square << QPoint(4, 4) << QPoint(4, 21) << QPoint(21, 21);
             p.setBrush(QColor(180, 220, 180));
             pen(p, kInk);
             p.drawPolygon(square);
             // The cut-out is painted over the green in the face colour, which makes it look open.
             // If kFace changes, it follows.
             p.setBrush(kFace);
             QPolygon hole;
             hole << QPoint(8, 12) << QPoint(8, 17) << QPoint(13, 17);
             p.drawPolygon(hole);
             pen(p, kRed, 1.0);
             p.drawLine(12, 4, 22, 14);
         }},
        {QStringLiteral("SMIKONKPCD"),
         [](QPainter& p) {
             // A title block: a framed table of fields.
             pen(p, kInk);
             p.setBrush(kPaper);
             p.drawRect(3, 6, 19, 14);
             p.drawLine(3, 11, 22, 11);
             p.drawLine(3, 16, 22, 16);
             // The first divider runs through both lower rows, the second through the last row
             // alone, giving fields of different widths.
             p.drawLine(11, 11, 11, 20);
             p.drawLine(16, 16, 16, 20);
             pen(p, kRed);
             p.drawLine(5, 8, 14, 8);
             pen(p, kBlue);
             p.drawLine(17, 3, 22, 8);
         }},
        {QStringLiteral("SMIKONHELP"),
         [](QPainter& p) {
             p.setRenderHint(QPainter::Antialiasing, true);
             p.setBrush(kBlue);
             pen(p, kInk, 1.0);
             // Radius 9.5 around 12.5 reaches from 3 to 22, the same span as the text box below,
             // so the question mark sits in the middle of the disc.
             p.drawEllipse(QPointF(12.5, 12.5), 9.5, 9.5);
             p.setRenderHint(QPainter::Antialiasing, false);
             letters(p, QRect(3, 3, 20, 20), QStringLiteral("?"), 15, kPaper);
         }},
        {QStringLiteral("SMIKONCALC"),
         [](QPainter& p) {
             pen(p, kInk);
             p.setBrush(QColor(90, 90, 90));
             p.drawRect(5, 2, 15, 21);
             p.setBrush(QColor(190, 230, 190));
             p.drawRect(7, 4, 11, 5);
             p.setBrush(kPaper);
             // Keys start at x 7, 11 and 15 and at y 11, 15 and 19. Each covers 3 pixels, which
             // leaves a gap of one, and the last one ends at (17, 21), inside the case.
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c)
                     p.drawRect(7 + 4 * c, 11 + 4 * r, 2, 2);
         }},
        {QStringLiteral("SMIKONPROT"),
         [](QPainter& p) {
             page(p, 5, 2, 15, 21);
             // Five lines fall on rows 8, 11, 14, 17 and 20; row 5 above them stays free for the
             // red heading.
             textLines(p, 8, 8, 9, 5);
             pen(p, kRed);
             p.drawLine(8, 5, 13, 5);
         }},
        {QStringLiteral("SMIKONCOPY"),
         [](QPainter& p) {
             // A dashed frame around part of a sheet.
             page(p, 3, 3, 15, 19);
             p.setBrush(Qt::NoBrush);
             // Built directly because pen() makes solid lines only.
             QPen dash(kRed, 1, Qt::DashLine);
             p.setPen(dash);
             p.drawRect(9, 9, 13, 12);
         }},
        {QStringLiteral("SMIKONLUPM"), [](QPainter& p) { magnifier(p, false); }},
        {QStringLiteral("SMIKONLUPP"), [](QPainter& p) { magnifier(p, true); }},
        {QStringLiteral("SMIKONLEVE"),
         [](QPainter& p) {
             // Four arrows: move an object.
             pen(p, kInk);
             // Each shaft is a pair of lines on 12 and 13, because the middle of a 26-pixel
             // picture falls between two pixels.
             p.drawLine(12, 4, 12, 21);
             p.drawLine(4, 12, 21, 12);
             p.drawLine(13, 4, 13, 21);
             p.drawLine(4, 13, 21, 13);
             p.setBrush(kInk);
             // The heads are four-cornered with a tip two pixels wide, to match the doubled
             // shafts. Opposite points add up to 25, such as 2 and 23, which keeps the cross
             // symmetrical.
             QPolygon up, down, left, right;
             up << QPoint(12, 2) << QPoint(9, 6) << QPoint(16, 6) << QPoint(13, 2);
             down << QPoint(12, 23) << QPoint(9, 19) << QPoint(16, 19) << QPoint(13, 23);
             left << QPoint(2, 12) << QPoint(6, 9) << QPoint(6, 16) << QPoint(2, 13);
             right << QPoint(23, 12) << QPoint(19, 9) << QPoint(19, 16) << QPoint(23, 13);
             for (const QPolygon& a : {up, down, left, right})
                 p.drawPolygon(a);
         }},
        {QStringLiteral("SMIKONRLEV"), [](QPainter& p) { curvedArrow(p, true); }},
        {QStringLiteral("SMIKONLLEV"), [](QPainter& p) { curvedArrow(p, false); }},
        {QStringLiteral("SMIKONNAECHSTESEITE"), [](QPainter& p) { pageArrow(p, true); }},
        {QStringLiteral("SMIKONVORHERIGESEITE"), [](QPainter& p) { pageArrow(p, false); }},
        {QStringLiteral("SMIKONSEITEWAEHLEN"),
         [](QPainter& p) {
             // The stack is drawn from the rearmost sheet forwards. Each sheet is 3 further left
             // and 2 higher than the one before, so strips of the rear ones stay visible at the
             // right and bottom.
             page(p, 9, 6, 12, 16);
             page(p, 6, 4, 12, 16);
             page(p, 3, 2, 12, 16);
             letters(p, QRect(3, 5, 12, 14), QStringLiteral("#"), 10, kBlue);
         }},
        {QStringLiteral("SMARTYSYMBOL1"),
         [](QPainter& p) {
             // The toolbar window's own symbol: a row of three small buttons.
             pen(p, kInk);
             // The buttons start at x 3, 10 and 17 and cover 6 pixels each, with one free column
             // between them; the middle one is blue.
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(i == 1 ? kBlue : kPaper);
                 p.drawRect(3 + 7 * i, 9, 5, 7);
             }
         }},
    };
    return table;
}

/// The pictures of the drawing editor's tool window: simple shapes for the
/// drawing tools, short letters for the commands.
const std::map<QString, Drawer>& editorDrawers()
{
    // The returned drawer keeps the pointer, not a copy of the text, and lives as long as the
    // static table, so pass string literals only. The box from 2 to 23 is the whole area inside
    // the bevel.
    auto text = [](const char* t, int size, QColor c) {
        return Drawer([t, size, c](QPainter& p) { letters(p, QRect(2, 2, 22, 22), QString::fromUtf8(t), size, c); });
    };
    // Consulted after drawers(), so a name used in both tables would get the picture from there.
    static const std::map<QString, Drawer> table = {
        {QStringLiteral("MIKONMOVE"),
         [](QPainter& p) {
             pen(p, kInk);
             p.setBrush(kPaper);
             p.drawPolygon(QPolygon({QPoint(7, 4), QPoint(7, 20), QPoint(11, 16), QPoint(14, 22), QPoint(16, 21),
                                     QPoint(13, 15), QPoint(18, 15)}));
         }},
        {QStringLiteral("MIKONKNOTMOVE"),
         [](QPainter& p) {
             pen(p, kInk);
             p.drawPolyline(QPolygon({QPoint(4, 20), QPoint(12, 6), QPoint(21, 18)}));
             p.setBrush(kRed);
             // Spans 10 to 14 and 4 to 8, which centres it on the bend of the line at (12, 6); the
             // two belong together.
             p.drawRect(10, 4, 4, 4);
         }},
        {QStringLiteral("MIKONDELE"), text("X", 16, kRed)},
        {QStringLiteral("MIKONCUT"), text("Au", 11, kInk)},
        {QStringLiteral("MIKONCOPY"), text("Ko", 11, kInk)},
        {QStringLiteral("MIKONINSERT"), text("Ei", 11, kInk)},
        {QStringLiteral("MIKONALLES"), text("All", 10, kBlue)},
        {QStringLiteral("MIKONUNDO"), [](QPainter& p) { curvedArrow(p, true); }},
        {QStringLiteral("MIKONREDO"), [](QPainter& p) { curvedArrow(p, false); }},
        {QStringLiteral("MIKONLINE"),
         [](QPainter& p) {
             pen(p, kInk, 2);
             p.drawLine(5, 20, 20, 5);
         }},
        {QStringLiteral("MIKONHLIN"),
         [](QPainter& p) {
             pen(p, kInk, 2);
             p.drawLine(4, 12, 21, 12);
         }},
        {QStringLiteral("MIKONVLIN"),
         [](QPainter& p) {
             pen(p, kInk, 2);
             p.drawLine(12, 4, 12, 21);
         }},
        {QStringLiteral("MIKONPOLY"),
         [](QPainter& p) {
             pen(p, kInk);
             // A polyline stays open, while drawPolygon in the next picture joins the last point
             // to the first.
             p.drawPolyline(QPolygon({QPoint(4, 20), QPoint(9, 6), QPoint(15, 16), QPoint(21, 5)}));
         }},
        {QStringLiteral("MIKONPLYGESCH"),
         [](QPainter& p) {
             pen(p, kInk);
             // No brush is set, so the face shows through. The filled polygon further down uses
             // the same four points with a yellow brush; keep the two in step so that they differ
             // by the filling alone.
             p.drawPolygon(QPolygon({QPoint(4, 19), QPoint(9, 5), QPoint(20, 8), QPoint(17, 20)}));
         }},
        {QStringLiteral("MIKONKNACKEN"),
         [](QPainter& p) {
             pen(p, kInk, 2);
             // The pieces stop at 10 and 15, and the red stroke at 12 stands in the gap between
             // them.
             p.drawLine(3, 12, 10, 12);
             p.drawLine(15, 12, 22, 12);
             pen(p, kRed);
             p.drawLine(12, 6, 12, 18);
         }},
        {QStringLiteral("MIKONTRIMMEN"),
         [](QPainter& p) {
             pen(p, kInk, 2);
             p.drawLine(3, 12, 12, 12);
             pen(p, kBlue, 2);
             // Drawn after the ink line and at the column where that line ends, so the blue edge
             // covers its end.
             p.drawLine(12, 4, 12, 21);
         }},
        {QStringLiteral("MIKONRECK"),
         [](QPainter& p) {
             pen(p, kInk);
             p.drawRect(5, 7, 15, 11);
         }},
        {QStringLiteral("MIKONKREI"),
         [](QPainter& p) {
             pen(p, kInk);
             p.drawEllipse(5, 5, 15, 15);
         }},
        {QStringLiteral("MIKONPOLYFUELL"),
         [](QPainter& p) {
             pen(p, kInk);
             p.setBrush(kYellow);
             p.drawPolygon(QPolygon({QPoint(4, 19), QPoint(9, 5), QPoint(20, 8), QPoint(17, 20)}));
         }},
        {QStringLiteral("MIKONBEZIER"),
         [](QPainter& p) {
             pen(p, kInk);
             QPainterPath k(QPointF(4, 20));
             // One control point pulls up to y = 2 and the other down to y = 24, which bends the
             // curve into an S.
             k.cubicTo(QPointF(6, 2), QPointF(18, 24), QPointF(21, 5));
             p.drawPath(k);
         }},
        {QStringLiteral("MIKONTEXT"), text("T", 16, kInk)},
        {QStringLiteral("MIKONFONT"), text("Aa", 12, kBlue)},
        {QStringLiteral("MIKONBITM"),
         [](QPainter& p) {
             pen(p, kInk);
             p.setBrush(kPaper);
             p.drawRect(4, 5, 17, 14);
             p.setBrush(kGreen);
             // The corners stay one pixel inside the frame, at x 5 and 20 and y 18, so the green
             // shape leaves the frame's line whole.
             p.drawPolygon(QPolygon({QPoint(5, 18), QPoint(11, 10), QPoint(15, 15), QPoint(20, 18)}));
         }},
        {QStringLiteral("MIKONTABELLE"),
         [](QPainter& p) {
             pen(p, kInk);
             p.drawRect(4, 5, 17, 14);
             // One line across and two down divide the frame into two rows of three cells.
             p.drawLine(4, 10, 21, 10);
             p.drawLine(10, 5, 10, 19);
             p.drawLine(15, 5, 15, 19);
         }},
        {QStringLiteral("MIKONDIAGRAMM"),
         [](QPainter& p) {
             pen(p, kInk);
             p.drawLine(5, 4, 5, 20);
             p.drawLine(5, 20, 21, 20);
             p.setBrush(kRed);
             // Top and height add up to 20 for both bars (12 + 8 and 8 + 12), so they stand on the
             // axis; keep that sum when changing a bar.
             p.drawRect(8, 12, 3, 8);
             p.drawRect(13, 8, 3, 12);
         }},
        {QStringLiteral("MIKONFANG"),
         [](QPainter& p) {
             pen(p, kInk);
             p.drawLine(4, 20, 12, 12);
             pen(p, kRed);
             // The square spans 10 to 15 both ways and so encloses the end of the line at (12,
             // 12).
             p.drawRect(10, 10, 5, 5);
         }},
        {QStringLiteral("MIKONRASTER"),
         [](QPainter& p) {
             pen(p, kInk);
             // Both loops take 5, 10, 15 and 20, which gives 16 dots.
             for (int i = 5; i <= 20; i += 5)
                 for (int j = 5; j <= 20; j += 5)
                     p.drawPoint(i, j);
         }},
        {QStringLiteral("MIKONZOOM"), [](QPainter& p) { magnifier(p, true); }},
        {QStringLiteral("MIKONDREHEN"), [](QPainter& p) { curvedArrow(p, false); }},
        {QStringLiteral("MIKONREPEAT"), text("x3", 11, kInk)},
        {QStringLiteral("MIKONDXF"), text("DXF", 8, kBlue)},
        {QStringLiteral("MIKONLOAD"),
         [](QPainter& p) {
             page(p, 6, 3, 14, 19);
             pen(p, kBlue, 2);
             p.drawLine(13, 8, 13, 18);
         }},
        {QStringLiteral("MIKONSAVE"), [](QPainter& p) { floppy(p); }},
        {QStringLiteral("MIKONLIN1"), text("1", 14, kInk)},
        {QStringLiteral("MIKONLIN2"), text("2", 14, kInk)},
        {QStringLiteral("MIKONLIN3"), text("3", 14, kInk)},
        {QStringLiteral("MIKONSTIF"), text("123", 9, kRed)},
        {QStringLiteral("MIKONSTYLE"), text("St", 11, kGreen)},
        {QStringLiteral("MIKONCHAN"), text("E", 14, kGreen)},
        {QStringLiteral("MIKONSHIFT"), text("Sh", 11, kInk)},
        {QStringLiteral("MIKONINFO"), text("i", 16, kBlue)},
        {QStringLiteral("MIKONSPEZIAL"), text("N", 14, kRed)},
        {QStringLiteral("MIKONEBENEN"), text("Eb", 11, kBlue)},
        {QStringLiteral("MIKONEBENEUP"), text("E+", 11, kBlue)},
        {QStringLiteral("MIKONEBENEDOWN"), text("E-", 11, kBlue)},
    };
    return table;
}

/// The switched-off form: every pixel washed out towards the button face.
QImage washedOut(const QImage& normal)
{
    // Expects a picture of S x S pixels, so each base name in switchedOffForms() has to exist in
    // one of the drawer tables.
    QImage img = normal.copy();
    // The outer two pixels are left out, so the bevel keeps its colours and the button still looks
    // raised.
    for (int y = 2; y < S - 2; ++y)
        for (int x = 2; x < S - 2; ++x) {
            const QColor c = img.pixelColor(x, y);
            const int grey = qGray(c.rgb());
            // Squeezes the grey value into the upper half of the range: 0 becomes 128, the face's
            // 192 becomes 224 and 255 stays 255. Dark lines turn pale and the result cannot exceed
            // 255.
            const int v = 128 + grey / 2;
            img.setPixelColor(x, y, QColor(v, v, v));
        }
    return img;
}

// Maps a switched-off name to the picture it is made from. The endings differ between DIS and
// DISABLE, so the base cannot be found by cutting off one fixed suffix.
const std::map<QString, QString>& switchedOffForms()
{
    static const std::map<QString, QString> table = {
        {QStringLiteral("SMIKONPROTDIS"), QStringLiteral("SMIKONPROT")},
        {QStringLiteral("SMIKONRLEVDISABLE"), QStringLiteral("SMIKONRLEV")},
        {QStringLiteral("SMIKONLLEVDISABLE"), QStringLiteral("SMIKONLLEV")},
        {QStringLiteral("SMIKONNAECHSTESEITEDIS"), QStringLiteral("SMIKONNAECHSTESEITE")},
        {QStringLiteral("SMIKONVORHERIGESEITEDIS"), QStringLiteral("SMIKONVORHERIGESEITE")},
        {QStringLiteral("SMIKONSEITEWAEHLENDIS"), QStringLiteral("SMIKONSEITEWAEHLEN")},
        {QStringLiteral("MIKONCUTDISABLE"), QStringLiteral("MIKONCUT")},
        {QStringLiteral("MIKONCOPYDISABLE"), QStringLiteral("MIKONCOPY")},
        {QStringLiteral("MIKONINSERTDISABLE"), QStringLiteral("MIKONINSERT")},
        {QStringLiteral("MIKONUNDODISABLE"), QStringLiteral("MIKONUNDO")},
        {QStringLiteral("MIKONREDODISABLE"), QStringLiteral("MIKONREDO")},
        {QStringLiteral("MIKONREPEATDISABLE"), QStringLiteral("MIKONREPEAT")},
        {QStringLiteral("MIKONSTYLEDISABLE"), QStringLiteral("MIKONSTYLE")},
    };
    return table;
}

// Expects the name already in upper case. A name in neither table gives a null image, which
// ToolIcon::builtin() turns into a null icon.
QImage drawNormal(const QString& name)
{
    auto it = drawers().find(name);
    if (it == drawers().end()) {
        it = editorDrawers().find(name);
        if (it == editorDrawers().end())
            return {};
    }
    QImage img = buttonFace();
    QPainter p(&img);
    // Keeps wide pens, square line ends and long text from painting over the bevel; pixels 2 to 23
    // stay open.
    p.setClipRect(2, 2, S - 4, S - 4);
    it->second(p);
    return img;
}

} // namespace

QImage drawBuiltinToolIcon(const QString& name)
{
    // Makes the lookup independent of case: "smikonprotdis" becomes SMIKONPROTDIS, is found as a
    // switched-off form and gives the washed-out SMIKONPROT. The picture is drawn anew on each
    // call.
    const QString upper = name.toUpper();
    const auto off = switchedOffForms().find(upper);
    if (off != switchedOffForms().end())
        return washedOut(drawNormal(off->second));
    return drawNormal(upper);
}

std::vector<QString> builtinToolIconNames()
{
    // The names come in three groups, normal, editor and switched-off, each sorted by its map. The
    // tables share no name, so none appears twice, and each one can be passed back to
    // drawBuiltinToolIcon().
    std::vector<QString> names;
    for (const auto& [name, drawer] : drawers())
        names.push_back(name);
    for (const auto& [name, drawer] : editorDrawers())
        names.push_back(name);
    for (const auto& [name, base] : switchedOffForms())
        names.push_back(name);
    return names;
}

} // namespace platform
