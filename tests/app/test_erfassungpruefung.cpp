// The sheet written as a drawing file through the output command ("Mini-&CAD")
// and read back into the drawing editor, as the user does it: every kind of
// drawing object in its captured form, line by line, with and without the
// layers kept and in sheet millimetres; the kernel's own strokes, fills and
// texts as objects; the file read back with every object where it was on
// the sheet; an empty drawing; and a target that cannot be written.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/objekt.h"
#include "graphics/ausgabe.h"
#include "graphics/dateigeraete.h"
#include "graphics/ghost.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{

// The file as a reader sees it ------------------------------------------------

/// One object of a captured file: head line, count line, the data lines the
/// count announces and the layer line after them.
struct Block {
    QString kopf;
    QString anzahl;
    QStringList daten;
    QString ebene;
    // A head is either the kind alone ("4") or kind and layer ("4 & 5"). Cutting at the first "&"
    // gives 4 for both. Text that is no number gives 0, so a kind of 0 does not by itself prove
    // the end mark.
    int art() const { return kopf.section(QLatin1Char('&'), 0, 0).trimmed().toInt(); }
};

/// A captured file taken apart: the header lines up to the font table, the
/// objects, and whether the end mark came.
struct Erfassung {
    // Everything before the first object, so a header line is found by its fixed index, such as 23
    // for the "-9876" line.
    QStringList kopf;
    QList<Block> bloecke;
    bool ende = false;
    // Empty when the file came apart cleanly to its end mark. When it is set, `bloecke` may still
    // hold the objects read before the trouble, so the tests look at this field first.
    QString fehler;
};

// A file that cannot be opened gives empty bytes, the same as an empty file; `zerlegen` then
// reports "short header" instead of crashing.
QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Walks the lines with one index: first past the header, whose length depends on the font table,
// then block by block, each block telling through its count line where the next one starts. It
// stops at the end mark or at the first block that does not fit into the file.
Erfassung zerlegen(const QByteArray& bytes)
{
    Erfassung e;
    // One byte becomes one character, so the umlauts in names and texts can be compared directly
    // with the literals of the tests.
    QString t = QString::fromLatin1(bytes);
    if (!t.isEmpty() && !t.contains(QStringLiteral("\r\n")))
        e.fehler = QStringLiteral("lines do not end with CR LF");
    t.remove(QLatin1Char('\r'));
    QStringList z = t.split(QLatin1Char('\n'));
    // The line end after the last line leaves an empty piece behind when the text is split. It has
    // to go, or the end mark would not be the last line and the check for lines after it would
    // fail.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    // Identification, 1 + 3 x 5 + 6 standard values, -9876, "6", the table.
    if (z.size() < 26) {
        e.fehler = QStringLiteral("short header");
        return e;
    }
    // Index 25 holds the number of font table lines, so the objects start right behind them: with
    // 4 table lines the first head is at index 26 + 4 = 30. A number too large for the file puts
    // the index past its end, and the result is "no end mark".
    const int m = z[25].trimmed().toInt();
    int i = 26 + m;
    e.kopf = z.mid(0, i);
    while (i < z.size()) {
        Block b;
        b.kopf = z[i];
        // Both conditions are needed: a head that is no number also has kind 0, and must run on
        // into the count check instead of passing for the end of the file.
        if (b.art() == 0 && b.kopf.trimmed() == QStringLiteral("0")) {
            e.ende = true;
            if (i + 1 != z.size())
                e.fehler = QStringLiteral("lines after the end mark");
            return e;
        }
        if (i + 1 >= z.size())
            break;
        b.anzahl = z[i + 1];
        // The number may be followed by a tab or a blank and more text; what stands before the
        // first of them counts.
        const int n = b.anzahl.trimmed().section(QLatin1Char('\t'), 0, 0).section(QLatin1Char(' '), 0, 0).toInt();
        if (n < 1 || i + 2 + n >= z.size()) {
            e.fehler = QStringLiteral("bad count at line ") + QString::number(i + 2) + QStringLiteral(": ") + b.anzahl;
            return e;
        }
        b.daten = z.mid(i + 2, n);
        b.ebene = z[i + 2 + n];
        e.bloecke << b;
        // Head, count and layer line make the 3, the data lines the n: a block at index 30 with 2
        // data lines is followed by the next head at 35.
        i += 3 + n;
    }
    e.fehler = QStringLiteral("no end mark");
    return e;
}

// Expected lines ----------------------------------------------------------------

/// A real in the 23-character scientific form.
QString E(double v)
{
    // Qt writes an exponent of at least two digits, the file has four, so the number is taken
    // apart and put together again. 25 becomes "2.50000000000000E+01" and then "
    // 2.50000000000000E+0001": sign position, 16 characters of mantissa, "E", sign and four
    // digits, 23 in all.
    const QString s = QString::number(std::abs(v), 'E', 14);
    const qsizetype p = s.indexOf(QLatin1Char('E'));
    const int ex = s.mid(p + 1).toInt();
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s.left(p) + QLatin1Char('E') +
           (ex < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(std::abs(ex)).rightJustified(4, u'0');
}
QString I(qint64 v) { return QString::number(v); }

/// One field of an expected line: written exactly, or a coordinate in
/// capture units compared within the capture unit (a hundredth of a
/// millimetre) and checked for its form (E, or F with 4 decimals).
struct Feld {
    // Used when `form` is 0; otherwise `wert` holds the expected number and this stays empty.
    QString genau;
    double wert = 0;
    char form = 0; ///< 0 exact, 'E' or '4' a coordinate
};
Feld g(const QString& s) { return {s, 0, 0}; }
Feld kE(double v) { return {QString(), v, 'E'}; }
Feld k4(double v) { return {QString(), v, '4'}; }

// The pattern fixes the width at 23 characters, which `zeilegleich` relies on to cut E values out
// of a line without looking for blanks.
const QRegularExpression kEForm(QStringLiteral("^[ -]\\d\\.\\d{14}E[+-]\\d{4}$"));
const QRegularExpression kF4Form(QStringLiteral("^-?\\d+\\.\\d{4}$"));

/// Compares a written line with its fields: fields are separated by one
/// blank, a positive E value brings its own leading blank.
void zeilegleich(const QString& ist, const QList<Feld>& soll, const std::string& wo)
{
    SCOPED_TRACE(wo + " | written: \"" + ist.toStdString() + "\"");
    // Cut the line into its fields: an E value is 23 characters from its
    // sign position on.
    QStringList teile;
    // Splitting at blanks would lose the difference between the separator and the sign position:
    // "56  2.5..." has one of each. So a cursor moves through the line, stepping over exactly one
    // blank between two fields and taking the next field's width from what is expected there.
    qsizetype p = 0;
    for (int k = 0; k < soll.size(); ++k) {
        if (k > 0) {
            if (p >= ist.size() || ist[p] != QLatin1Char(' ')) {
                ADD_FAILURE() << "no single blank before field " << k + 1;
                return;
            }
            // Past the separator; a second blank here belongs to a positive E value and is its
            // first character.
            ++p;
        }
        // E values have a fixed width, also when they are expected exactly. Other fields run to
        // the next blank, except an exact text with blanks in it, which takes its own length.
        // Without a further blank the field runs to the end of the line.
        qsizetype ende;
        if (soll[k].form == 'E' || (soll[k].form == 0 && soll[k].genau.size() == 23 &&
                                    kEForm.match(soll[k].genau).hasMatch()))
            ende = p + 23;
        else {
            ende = ist.indexOf(QLatin1Char(' '), p);
            if (soll[k].form == 0 && soll[k].genau.contains(QLatin1Char(' ')))
                ende = p + soll[k].genau.size();
            if (ende < 0)
                ende = ist.size();
        }
        teile << ist.mid(p, ende - p);
        p = ende;
    }
    // The cursor must have reached the end of the line, so a surplus field or a trailing blank
    // fails here.
    EXPECT_EQ(p, ist.size()) << "more fields than expected";
    for (int k = 0; k < soll.size() && k < teile.size(); ++k) {
        const Feld& f = soll[k];
        if (f.form == 0) {
            EXPECT_EQ(teile[k], f.genau) << "field " << k + 1;
            continue;
        }
        // Form and value are checked apart, so a right number in the wrong notation is still
        // reported. The tolerance is one capture unit plus a little for the last digit: 123.456
        // written as 123.46 passes, 123.48 does not.
        const bool form = (f.form == 'E' ? kEForm : kF4Form).match(teile[k]).hasMatch();
        EXPECT_TRUE(form) << "field " << k + 1 << " \"" << teile[k].toStdString() << "\" not in form " << f.form;
        bool ok = false;
        const double v = teile[k].trimmed().toDouble(&ok);
        EXPECT_TRUE(ok);
        EXPECT_NEAR(v, f.wert, 0.0101) << "field " << k + 1;
    }
}

/// The blocks of the captured file whose head kind is `art` and that
/// `passt` recognises.
QList<Block> suche(const Erfassung& e, int art, const std::function<bool(const Block&)>& passt)
{
    // Copies of the matching blocks in file order, empty when nothing matches. The tests check the
    // size before they take the first one.
    QList<Block> r;
    for (const Block& b : e.bloecke)
        if (b.art() == art && passt(b))
            r << b;
    return r;
}

// The program with its drawing editor ----------------------------------------------

class ErfassungPruef : public editorprogramm::EditorTest
{
  protected:
    void nachdemeditor() override
    {
        // The working folder and the two output settings are global and are changed by the tests
        // and by the answers to the output dialog. They are remembered here so that `TearDown` can
        // put them back for the tests that follow.
        vorigerordner = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder());
        QDir::setCurrent(ordner);
        altversion = mincadversion;
        altwelt = weltkoordinatenausgeben;
        // A version above 1 brings up the dialog with the layer and world coordinate switches,
        // which `ausgeben` answers. Tests that need the short way set 1 themselves.
        mincadversion = 3;
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        // Put back before the base class takes the program down. The layer switch goes to 6, its
        // "off" value, because one of the tests leaves it at 5.
        mincadversion = altversion;
        weltkoordinatenausgeben = altwelt;
        mincadebenenerhalten = 6;
        QDir::setCurrent(vorigerordner);
        EditorTest::TearDown();
    }

    /// A drawing point at the fractions (fx, fy) of the editor's frame.
    static void punkt(double fx, double fy, double& x, double& y)
    {
        // Linear between the frame's edges: 0 is the `xma` or `yma` side, 1 the `xmb` or `ymb`
        // side. With a frame from 0 to 40, a fraction of 0.25 gives 10. The sheet is built this
        // way so that its objects lie inside whatever frame the editor has.
        x = mincad->xma + fx * (mincad->xmb - mincad->xma);
        y = mincad->yma + fy * (mincad->ymb - mincad->yma);
    }
    /// Where a drawing point lies on the sheet, in millimetres from the
    /// lower left corner (one plot unit is the sheet height).
    static double blattx(double x)
    {
        // From the drawing's frame to the plot frame, then to millimetres. With a frame of 0 to
        // 100, a plot frame of 0.1 to 0.9 and a sheet 200 mm high, x = 25 gives 0.1 + 0.25 * 0.8 =
        // 0.3 and so 60 mm. The result follows the editor's current frame, so it must be taken
        // before a file is loaded.
        const tmincad& e = *mincad;
        return (e.xpa + (x - e.xma) / (e.xmb - e.xma) * (e.xpb - e.xpa)) * blatthoehe;
    }
    static double blatty(double y)
    {
        // The height is the unit in both directions, which is why this and `blattx` multiply by
        // the same value.
        const tmincad& e = *mincad;
        return (e.ypa + (y - e.yma) / (e.ymb - e.yma) * (e.ypb - e.ypa)) * blatthoehe;
    }

    /// The small sheet of every kind, in this order: line (layer 7), text
    /// (3), empty text (4), deleted line (2), polygon (5), Bezier curve (2),
    /// table (6), diagram (8).
    void blattbauen()
    {
        // The order of the additions is a contract with the tests, which fetch the objects by
        // index: 0 line, 1 text, 2 empty text, 3 deleted line, 4 polygon, 5 curve, 6 table, 7
        // diagram. A new object belongs at the end.
        double x1, y1, x2, y2;
        punkt(0.1, 0.1, x1, y1);
        punkt(0.3, 0.2, x2, y2);
        tlinie_mincad l = editorprogramm::linienwerte(x1, y1, x2, y2);
        l.penw = 0.35f;
        // The colour is the mark by which `finden` tells this line from the strokes of the sheet's
        // own drawing, which are of the same kind. It has to stay unique on the sheet.
        l.myrgb = {12, 34, 56};
        l.artstrichel = 2;
        l.strichellaenge = 3.5f;
        l.rmag = 25;
        aufebene(mincad->CObjektliste.addline(l), 7);

        punkt(0.2, 0.5, x1, y1);
        ttexte_mincad t = editorprogramm::textwerte(x1, y1, kText, 1);
        t.mytbits1 = 1;
        t.gross = 4.5f;
        t.wink = 30;
        t.ro = 200;
        t.gr = 100;
        t.bl = 50;
        aufebene(mincad->CObjektliste.addtext(t), 3);

        punkt(0.25, 0.55, x1, y1);
        ttexte_mincad leer = editorprogramm::textwerte(x1, y1, QString(), 1);
        // One off from the text before it in each colour part, so that the two text blocks can be
        // told apart although this one has no text to search for.
        leer.ro = 201;
        leer.gr = 101;
        leer.bl = 51;
        aufebene(mincad->CObjektliste.addtext(leer), 4);

        tlinie_mincad weg = editorprogramm::linienwerte(x1, y1, x2, y2);
        weg.myrgb = {99, 98, 97};
        const qint32 w = mincad->CObjektliste.addline(weg);
        aufebene(w, 2);
        // The object is flagged, not taken out of the list: it keeps index 3, and the polygon
        // after it stays at 4. Its own colour lets the tests prove that it does not reach the
        // file.
        objekt(w).geloescht = true;

        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [fx, fy] : {std::pair{0.5, 0.1}, std::pair{0.6, 0.15}, std::pair{0.55, 0.3}}) {
            punkt(fx, fy, x1, y1);
            p.pyg.add(x1, y1);
        }
        p.fuellfarbe = {1, 2, 3};
        // Outline red and 0.7 wide, hatching blue and 0.3 wide: differing in both, so that two
        // swapped pens show up in the written lines as well as after reading back.
        p.myumrisstift = {0.7f, 255, 0, 0, 0};
        p.myschraffstift = {0.3f, 0, 0, 255, 0};
        p.symbolnr = 0;
        p.rahmartst = 2;
        p.rahmlstrich = 4.0f;
        p.schliessen = 5;
        p.fuellen = 5;
        p.schraffieren = 2;
        p.mitumriss = 5;
        p.rmag = 2.5f;
        p.mychar = u'x';
        p.schraffstrichelung = {1, 30, 3.0f, 4.0, 0.5};
        aufebene(mincad->CObjektliste.addpolygon(p), 5);

        tbezier_mincad b;
        initbezier(b);
        // Four control points as pairs; the object keeps them in one array of eight, the x values
        // at 0 to 3 and the y values at 4 to 7.
        const double bf[4][2] = {{0.7, 0.1}, {0.75, 0.3}, {0.8, 0.05}, {0.9, 0.2}};
        for (int k = 0; k < 4; ++k)
            punkt(bf[k][0], bf[k][1], b.xy[size_t(k)], b.xy[size_t(k + 4)]);
        b.fuellfarbe = {4, 5, 6};
        b.bezarty = 1;
        b.anzahlpunkte = 30;
        b.rmag = 3.0f;
        b.mychar = u'+';
        b.fuellen = 5;
        b.bezschraffieren = 1;
        b.mitumriss = 5;
        b.schliessen = 6;
        b.myschraffstift = {0.25f, 7, 8, 9, 0};
        b.schraffstrichelung = {0, 60, 2.0f, 3.0, 0};
        b.myumrisstift = {0.5f, 10, 11, 12, 0};
        b.artstrichel = 1;
        b.strichellaenge = 4.0f;
        aufebene(mincad->CObjektliste.addbezier(b), 2);

        tucollectabelle tab;
        tab.myname = QStringLiteral("Tabelle Ü");
        tab.anzspalten = 2;
        tab.anzzeilen = 2;
        punkt(0.1, 0.8, tab.xleg, tab.yleg);
        tab.a.rcueb = {21, 22, 23};
        tab.a.rctab = {24, 25, 26};
        tab.a.rctie = {27, 28, 29};
        tab.a.rcbez = {30, 31, 32};
        // Column 0 is the depth column. Its values come from `tiefe`, so `wert[0]` of a row
        // belongs to column 1: "12,5" stands under "Wassergehalt". The rows are counted from 1.
        tab.tabuberschrift1[0] = QStringLiteral("Tiefe");
        tab.tabuberschrift2[0] = QStringLiteral("[m]");
        tab.tabuberschrift1[1] = QStringLiteral("Wassergehalt");
        tab.tabuberschrift2[1] = QStringLiteral("[%]");
        tab.tabzeile[1].tiefe = 1.5;
        tab.tabzeile[1].wert[0] = QStringLiteral("12,5");
        tab.tabzeile[2].tiefe = 3.25;
        tab.tabzeile[2].wert[0] = QStringLiteral("größer 20");
        aufebene(mincad->CObjektliste.addtabellemit(tab), 6);

        tucollecmesswert d;
        d.myname = QStringLiteral("Diagramm Ö");
        d.xmessname = QStringLiteral("qc [MPa]");
        punkt(0.6, 0.9, d.links, d.oben);
        // Sizes as parts of the frame, like the positions, so that the diagram keeps its place on
        // the sheet with any frame.
        d.breite = 0.15 * (mincad->xmb - mincad->xma);
        d.tiefe = 0.3 * (mincad->ymb - mincad->yma);
        d.dtiefe = 0.05 * (mincad->ymb - mincad->yma);
        d.a.idmy01 = 7; // the capture sets them back
        d.anzwerte = 2;
        // Measured values are counted from 1, with the depth or y value in `mwy` and the x value
        // in `mwx`.
        d.mwy[1] = 1.0;
        d.mwx[1] = 4.5;
        d.mwy[2] = 2.0;
        d.mwx[2] = 9.25;
        aufebene(mincad->CObjektliste.adddiagrammmit(d), 8);
    }

    /// The output command's "Mini-&CAD" target with its dialog answered
    /// (layers kept, world coordinates) and the file chosen.
    void ausgeben(const QString& datei, bool ebenen, bool welt = false)
    {
        // The answers are queued before the command is sent and are used up in the order in which
        // the dialogs appear: choice of the target, the switches (versions above 1), then the file
        // name. A changed order of the dialogs needs the same change here.
        antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
        if (mincadversion > 1)
            antworten(&gezeigt, QStringLiteral("&OK"), [ebenen, welt](platform::TemplateDialog& d) {
                const int e = steuerelement(d, QStringLiteral("Mini-CAD-Ebenen erhalten"));
                const int w = steuerelement(d, QStringLiteral("Weltkoordinaten ausgeben"));
                EXPECT_TRUE(e && w);
                d.setChecked(e, ebenen);
                d.setChecked(w, welt);
            });
        dateiwahl(&gezeigt, datei);
        hclientfenster->sendCommand(110);
        hclientfenster->paintPending();
        // An answer left over means that an expected dialog did not come. The queue is emptied
        // afterwards, so that the leftover cannot answer a dialog of the next command.
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(gezeigt);
        platform::clearResponders();
    }

    /// The tool window's "laden" with "Neu laden", the stored layers taken.
    void zuruecklesen(const QString& datei)
    {
        // A drawing with unsaved changes brings one more dialog before the load dialog, and its
        // answer has to be first in the queue.
        if (!mincad->gesichert())
            antworten(&gezeigt, QStringLiteral("OK"));
        antworten(&gezeigt, QString(), [](platform::TemplateDialog& d) {
            for (int id : d.ids()) {
                const QString t = lesbar(d.text(id));
                // The two settings work together: the option to put everything on the drawing
                // layer is taken off and the stored layers are switched on. The tests that compare
                // layers after loading depend on both.
                if (t.startsWith(QStringLiteral("Auf Zeichenebene")))
                    d.setChecked(id, false);
                if (t == QStringLiteral("Ebenen übernehmen"))
                    d.setChecked(id, true);
            }
            // `steuerelement` gives 0 for a control that is not there; the dialog is then closed
            // with its OK button.
            const int neu = steuerelement(d, QStringLiteral("Neu laden"));
            const int ok = steuerelement(d, QStringLiteral("&OK"));
            d.click(neu ? neu : ok);
        });
        dateiwahl(&gezeigt, datei);
        mincad->werkzeugbefehl(132);
        // The dialog's own button press above also counts as the answer.
        platform::clearResponders();
    }

    // Holds characters that a file format could take for its own: a bar, a tab, an ampersand
    // between blanks, a semicolon, and umlauts. The text must come through writing and reading
    // unchanged.
    static inline const QString kText = QStringLiteral("Schürf|grube\tÄÖÜß & 2 ; Ende");

    QString vorigerordner, ordner;
    Protokoll gezeigt;
    qint32 altversion = 3;
    int altwelt = 5;
};

/// The blocks of the fixture sheet, found by their colours and names.
struct Meine {
    // Lists and not single blocks, so that a test can ask for exactly one hit, and for none in the
    // case of the deleted line.
    QList<Block> linie, text, leer, geloescht, polygon, bezier, tabelle, diagramm;
};

Meine finden(const Erfassung& e)
{
    Meine m;
    // The length is checked first, so a block with fewer data lines is no match. The blanks around
    // the colours in the search texts keep "112 34 567" from being taken for "12 34 56".
    auto hat = [](const Block& b, int zeile, const QString& s) {
        return b.daten.size() > zeile && b.daten[zeile].contains(s);
    };
    m.linie = suche(e, 1, [&](const Block& b) { return hat(b, 0, QStringLiteral(" 12 34 56 ")); });
    m.geloescht =
        suche(e, 1, [&](const Block& b) { return hat(b, 0, QStringLiteral(" 99 98 97 ")); });
    m.text = suche(e, 2, [&](const Block& b) { return hat(b, 0, QStringLiteral(" 200 100 50 ")); });
    m.leer = suche(e, 2, [&](const Block& b) { return hat(b, 0, QStringLiteral(" 201 101 51 ")); });
    m.polygon = suche(e, 4, [](const Block& b) { return b.daten.value(0) == QStringLiteral("1 2 3"); });
    m.bezier = suche(e, 5, [](const Block& b) { return b.daten.value(1) == QStringLiteral("4 5 6"); });
    m.tabelle = suche(e, 7, [&](const Block& b) { return b.daten.contains(QStringLiteral("Tabelle Ü")); });
    m.diagramm =
        suche(e, 8, [&](const Block& b) { return b.daten.contains(QStringLiteral("Diagramm Ö")); });
    return m;
}

} // namespace

// ---------------------------------------------------------------------------
// The captured file, line by line

TEST_F(ErfassungPruef, EveryKindIsWrittenInItsCapturedFormLineByLine)
{
    blattbauen();
    const QString datei = ordner + QStringLiteral("/blatt.mcd");
    ausgeben(datei, false);
    const Erfassung e = zerlegen(lesen(datei));
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString() << "\n" << lesen(datei).toStdString();
    ASSERT_EQ(e.kopf.value(23).trimmed(), QStringLiteral("-9876"));
    const Meine m = finden(e);
    ASSERT_EQ(m.linie.size(), 1);
    ASSERT_EQ(m.text.size(), 1);
    ASSERT_EQ(m.leer.size(), 1);
    ASSERT_EQ(m.polygon.size(), 1);
    ASSERT_EQ(m.bezier.size(), 1);
    ASSERT_EQ(m.tabelle.size(), 1);
    ASSERT_EQ(m.diagramm.size(), 1);
    EXPECT_TRUE(m.geloescht.isEmpty()) << "a deleted object was written";

    // With the layer switch off every object is written as on layer 1.
    for (const Block* b : {&m.linie[0], &m.text[0], &m.leer[0], &m.polygon[0], &m.bezier[0], &m.tabelle[0],
                           &m.diagramm[0]}) {
        EXPECT_EQ(b->kopf, QString::number(b->art())) << "head: " << b->kopf.toStdString();
        EXPECT_EQ(b->ebene, QStringLiteral("1")) << "kind " << b->art();
    }
    // In list order.
    auto stelle = [&e](const Block& b) {
        // The blocks in `m` are copies, so their place in the file is found by comparing head and
        // data.
        for (int i = 0; i < e.bloecke.size(); ++i)
            if (e.bloecke[i].daten == b.daten && e.bloecke[i].kopf == b.kopf)
                return i;
        return -1;
    };
    EXPECT_LT(stelle(m.linie[0]), stelle(m.text[0]));
    EXPECT_LT(stelle(m.text[0]), stelle(m.leer[0]));
    EXPECT_LT(stelle(m.leer[0]), stelle(m.polygon[0]));
    EXPECT_LT(stelle(m.polygon[0]), stelle(m.bezier[0]));
    EXPECT_LT(stelle(m.bezier[0]), stelle(m.tabelle[0]));
    EXPECT_LT(stelle(m.tabelle[0]), stelle(m.diagramm[0]));

    // Writing leaves the drawing in memory, so the expected positions are worked out from the live
    // objects and compared with what the file says.
    const TObjektliste& o = mincad->CObjektliste;
    auto X = [](double x) { return blattx(x); };
    auto Y = [](double y) { return blatty(y); };

    // Line.
    {
        const tlinie_mincad& l = *o.get(0)->linie;
        EXPECT_EQ(m.linie[0].anzahl, QStringLiteral("1"));
        ASSERT_EQ(m.linie[0].daten.size(), 1);
        // Thirteen fields: two points, pen width, colour, then dash length before dash kind, with
        // fixed zeros between, and `rmag` at the end. The points are compared within a tolerance,
        // the rest character by character, down to the number of decimals.
        zeilegleich(m.linie[0].daten[0],
                    {kE(X(l.x1)), kE(Y(l.y1)), kE(X(l.x2)), kE(Y(l.y2)), g(QStringLiteral("0.35000")), g(I(12)),
                     g(I(34)), g(I(56)), g(I(0)), g(QStringLiteral("3.50")), g(I(2)), g(I(0)), g(E(25))},
                    "line");
    }
    // Text: count 2 alone, the text unencoded; an empty text three blanks.
    {
        const ttexte_mincad& t = *o.get(1)->texte;
        EXPECT_EQ(m.text[0].anzahl, QStringLiteral("2"));
        ASSERT_EQ(m.text[0].daten.size(), 2);
        // Text positions have four decimals, unlike those of the other kinds, which are in E form.
        zeilegleich(m.text[0].daten[0],
                    {k4(X(t.x1)), k4(Y(t.y1)), g(I(1)), g(QStringLiteral("4.50")), g(E(30)), g(I(200)), g(I(100)),
                     g(I(50)), g(I(1))},
                    "text");
        EXPECT_EQ(m.text[0].daten[1], kText);
        EXPECT_EQ(m.leer[0].anzahl, QStringLiteral("2"));
        ASSERT_EQ(m.leer[0].daten.size(), 2);
        EXPECT_EQ(m.leer[0].daten[1], QStringLiteral("   "));
    }
    // Polygon: its pens in the order the drawing file's reader takes them
    // (hatching pen, then outline pen), so that they come back where they
    // were; a symbol number of 0 writes an empty symbol line.
    {
        const tpolygon_mincad& p = *o.get(4)->polyg;
        const Block& b = m.polygon[0];
        // Seven lines of properties, three corners and the symbol line make 11. The corner count
        // is written on its own line as well, so more corners change both numbers.
        EXPECT_EQ(b.anzahl, QStringLiteral("11"));
        ASSERT_EQ(b.daten.size(), 11);
        EXPECT_EQ(b.daten[0], QStringLiteral("1 2 3"));
        // The pen width is a float: 0.3f printed with 14 decimals is 3.00000011920929E-0001. The
        // expected value has to start from the float too; a plain 0.3 would give another text.
        zeilegleich(b.daten[1], {g(I(0)), g(I(0)), g(I(255)), g(E(0.3f))}, "hatching pen");
        zeilegleich(b.daten[2], {g(I(255)), g(I(0)), g(I(0)), g(E(0.7f))}, "outline pen");
        EXPECT_EQ(b.daten[3], QStringLiteral("2 ") + E(4.0) + QStringLiteral(" ## 5"));
        EXPECT_EQ(b.daten[4], QStringLiteral("5 2 5 ") + E(2.5) + QStringLiteral(" x"));
        EXPECT_EQ(b.daten[5], QStringLiteral("1 30 ") + E(3.0) + QStringLiteral(" ") + E(4.0) + QStringLiteral(" ") +
                                  E(0.5));
        EXPECT_EQ(b.daten[6], QStringLiteral("3"));
        // The object counts its corners from 1, the data lines of the block start them at 7.
        for (int k = 0; k < 3; ++k)
            zeilegleich(b.daten[7 + k], {kE(X(p.pyg.getxwert(k + 1))), kE(Y(p.pyg.getywert(k + 1)))},
                        "polygon point " + std::to_string(k + 1));
        EXPECT_EQ(b.daten[10], QString()) << "symbol line";
    }
    // Bezier curve.
    {
        const tbezier_mincad& z = *o.get(5)->bezier;
        const Block& b = m.bezier[0];
        // Seven lines of properties, four control points and the symbol line.
        EXPECT_EQ(b.anzahl, QStringLiteral("12"));
        ASSERT_EQ(b.daten.size(), 12);
        EXPECT_EQ(b.daten[0], QStringLiteral("1 30 ") + E(3.0) + QStringLiteral(" +"));
        EXPECT_EQ(b.daten[1], QStringLiteral("4 5 6"));
        // Fill 5, hatching 1, outline 5, closing 6, in that order; the pens and dashes follow on
        // lines of their own.
        EXPECT_EQ(b.daten[2], QStringLiteral("5 1 5 6"));
        EXPECT_EQ(b.daten[3], QStringLiteral("7 8 9 ") + E(0.25));
        EXPECT_EQ(b.daten[4], QStringLiteral("0 60 ") + E(2.0) + QStringLiteral(" ") + E(3.0) + QStringLiteral(" ") +
                                  E(0.0));
        EXPECT_EQ(b.daten[5], QStringLiteral("10 11 12 ") + E(0.5));
        EXPECT_EQ(b.daten[6], QStringLiteral("1 ") + E(4.0));
        for (int k = 0; k < 4; ++k)
            zeilegleich(b.daten[7 + k], {kE(X(z.xy[size_t(k)])), kE(Y(z.xy[size_t(k + 4)]))},
                        "curve point " + std::to_string(k));
        EXPECT_EQ(b.daten[11], QString()) << "symbol line";
    }
    // Table: one value per line.
    {
        const tucollectabelle& t = *o.get(6)->tabelle;
        const Block& b = m.tabelle[0];
        // Two heading lines for each of the 2 columns, a depth and a value for each of the 2 rows,
        // and 19 lines that do not depend on the size: the position (2) and the 17 entries of
        // `mitte` before the headings. That makes 27.
        EXPECT_EQ(b.anzahl, I(2 * 2 + 2 * 2 + 19));
        ASSERT_EQ(b.daten.size(), 27);
        zeilegleich(b.daten[0], {kE(X(t.xleg))}, "table x");
        zeilegleich(b.daten[1], {kE(Y(t.yleg))}, "table y");
        const QStringList mitte = {
            I(2),         I(-1),       I(-1),           I(-1),          I(-1),
            I(t.a.zeiligkeit), I(t.a.tiefenorientiert), I(2), QStringLiteral("Tabelle Ü"), I(t.a.stellen),
            I(t.a.mittiefen), E(35), E(25), QStringLiteral("21 22 23"), QStringLiteral("24 25 26"),
            QStringLiteral("27 28 29"), QStringLiteral("30 31 32"), QStringLiteral("Tiefe"), QStringLiteral("[m]"),
            QStringLiteral("Wassergehalt"), QStringLiteral("[%]")};
        for (int k = 0; k < mitte.size(); ++k)
            EXPECT_EQ(b.daten[2 + k], mitte[k]) << "table line " << 3 + k;
        // The depths are compared as numbers, so their notation is left open; the cell texts must
        // match exactly.
        EXPECT_EQ(b.daten[23].trimmed().toDouble(), 1.5) << b.daten[23].toStdString();
        EXPECT_EQ(b.daten[24], QStringLiteral("12,5"));
        EXPECT_EQ(b.daten[25].trimmed().toDouble(), 3.25) << b.daten[25].toStdString();
        EXPECT_EQ(b.daten[26], QStringLiteral("größer 20"));
    }
    // Diagram: its style ids written as -1, and left so in the object.
    {
        const tucollecmesswert& d = *o.get(7)->diagramm;
        const Block& b = m.diagramm[0];
        // The count covers 14 + anzwerte lines; a line the program adds
        // after them (the y axis name) is within the count, so a reader
        // that knows only the 14 + anzwerte lines skips it.
        EXPECT_GE(b.anzahl.toInt(), 2 + 14) << b.daten.join(QLatin1Char('\n')).toStdString();
        ASSERT_GE(b.daten.size(), 16);
        EXPECT_EQ(b.daten[0], QStringLiteral("-1 -1 -1 -1 ") + I(d.a.rmag));
        EXPECT_EQ(b.daten[1], QStringLiteral("Diagramm Ö"));
        EXPECT_EQ(b.daten[2], QStringLiteral("qc [MPa]"));
        zeilegleich(b.daten[3], {kE(X(d.links)), kE(Y(d.oben))}, "diagram position");
        // Sizes are expected as the difference of two sheet positions, in which the frame's offset
        // drops out and the scale remains. The vertical ones are taken downwards from `oben`, so
        // they come out positive.
        zeilegleich(b.daten[4],
                    {kE(X(d.links + d.breite) - X(d.links)), kE(Y(d.oben) - Y(d.oben - d.tiefe)),
                     kE(Y(d.oben) - Y(d.oben - d.dtiefe))},
                    "diagram sizes");
        // The ranges are not set by `blattbauen`; they are read from the object, so the test
        // follows whatever the program gave a new diagram.
        EXPECT_EQ(b.daten[5], E(d.min_xmesswert) + QStringLiteral(" ") + E(d.min_xlogmesswert) + QStringLiteral(" ") +
                                  E(d.max_xmesswert) + QStringLiteral(" ") + E(d.d_xmesswert));
        EXPECT_EQ(b.daten[6], E(d.min_ymesswert) + QStringLiteral(" ") + E(d.min_ylogmesswert) + QStringLiteral(" ") +
                                  E(d.max_ymesswert) + QStringLiteral(" ") + E(d.d_ymesswert));
        EXPECT_EQ(b.daten[7], QStringLiteral("255 0 0 ") + E(0.4f));
        EXPECT_EQ(b.daten[8], QStringLiteral("1 0 6"));
        EXPECT_EQ(b.daten[9], QStringLiteral("5 5"));
        EXPECT_EQ(b.daten[10], QStringLiteral("255 0 0"));
        EXPECT_EQ(b.daten[11], QStringLiteral("222 222 222"));
        EXPECT_EQ(b.daten[12], E(0.5));
        EXPECT_EQ(b.daten[13], QStringLiteral("2"));
        EXPECT_EQ(b.daten[14], E(1.0) + QStringLiteral(" ") + E(4.5));
        EXPECT_EQ(b.daten[15], E(2.0) + QStringLiteral(" ") + E(9.25));
        EXPECT_EQ(d.a.idmy01, -1) << "writing a diagram leaves its style ids at -1";
    }
}

TEST_F(ErfassungPruef, KernelStrokesFillsAndTextsBecomeObjectsOnLayerOne)
{
    // The sheet's own drawing (frame, title block, scale texts) goes through
    // the kernel: every such object has its kind alone as head and "1" after it.
    const QString datei = ordner + QStringLiteral("/leer.mcd");
    // The layer switch is on here on purpose: even then the sheet's own objects must carry no
    // layer in their head.
    ausgeben(datei, true);
    const Erfassung e = zerlegen(lesen(datei));
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    ASSERT_FALSE(e.bloecke.isEmpty()) << "the sheet's frame was not captured";
    int linien = 0;
    for (const Block& b : e.bloecke) {
        SCOPED_TRACE(b.kopf.toStdString() + " / " + b.daten.value(0).toStdString());
        EXPECT_TRUE(b.art() == 1 || b.art() == 2 || b.art() == 4) << "an empty drawing wrote kind " << b.art();
        EXPECT_EQ(b.ebene.trimmed(), QStringLiteral("1"));
        EXPECT_FALSE(b.kopf.contains(QLatin1Char('&')));
        if (b.art() == 1) {
            ++linien;
            ASSERT_EQ(b.daten.size(), 1);
            // Empty parts are skipped, so the extra blank in front of a positive E value does not
            // shift the field numbers.
            const QStringList f = b.daten[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_EQ(f.size(), 13);
            EXPECT_EQ(f[8], QStringLiteral("0")) << "a stroke is a plain line";
            EXPECT_EQ(f[11], QStringLiteral("0"));
            EXPECT_EQ(f[12].trimmed().toDouble(), 20.0);
            for (int k = 0; k < 4; ++k) {
                const double v = f[k].toDouble();
                EXPECT_TRUE(v >= -0.01 && v <= ganzeblattbreite() + 0.01) << "outside the sheet: " << v;
            }
        }
        if (b.art() == 4) {
            const int n = b.anzahl.toInt() - 8;
            ASSERT_GE(n, 0);
            EXPECT_EQ(b.daten.value(6).trimmed().toInt(), n);
            EXPECT_EQ(b.daten.value(4).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(4), QStringLiteral("a"));
            EXPECT_EQ(b.daten.value(7 + n), QString());
        }
    }
    EXPECT_GT(linien, 0);

    // Read back into the empty drawing, it is the sheet's frame, nothing else.
    zuruecklesen(datei);
    // One object for each block: nothing was dropped on reading, and nothing was left of the
    // drawing before.
    EXPECT_EQ(mincad->CObjektliste.count(), e.bloecke.size()) << verlauf(gezeigt);
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        EXPECT_EQ(objekt(i).ebene, 1);
}

TEST_F(ErfassungPruef, LayerHeadAndTrailingLineFollowTheSwitchAndTheVersion)
{
    blattbauen();
    struct Fall {
        qint32 version;
        bool ebenen;
        bool mitebene; ///< " & layer" in the head and the layer after the block
    };
    // Both versions with the dialog and layers kept, the dialog with layers off, and version 1,
    // which has no dialog and so no way to ask for layers.
    for (const Fall& f : {Fall{3, true, true}, Fall{2, true, true}, Fall{3, false, false}, Fall{1, false, false}}) {
        SCOPED_TRACE("version " + std::to_string(f.version) + (f.ebenen ? " layers kept" : ""));
        mincadversion = f.version;
        // The record of dialogs starts afresh, because the number of dialogs is checked for each
        // run.
        gezeigt.clear();
        const QString datei = ordner + QStringLiteral("/e") + QString::number(f.version) +
                              (f.ebenen ? QStringLiteral("k") : QStringLiteral("n")) + QStringLiteral(".mcd");
        ausgeben(datei, f.ebenen);
        // Version 1: the save dialog comes straight after "Ausgabe".
        EXPECT_EQ(gezeigt.size(), f.version > 1 ? 3u : 2u) << verlauf(gezeigt);
        const Erfassung e = zerlegen(lesen(datei));
        ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
        const Meine m = finden(e);
        const struct {
            const QList<Block>* b;
            int ebene;
        } soll[] = {{&m.linie, 7}, {&m.text, 3}, {&m.leer, 4}, {&m.polygon, 5}, {&m.bezier, 2}, {&m.tabelle, 6},
                    {&m.diagramm, 8}};
        for (const auto& s : soll) {
            ASSERT_EQ(s.b->size(), 1);
            const Block& b = s.b->first();
            const QString art = QString::number(b.art());
            EXPECT_EQ(b.kopf, f.mitebene ? art + QStringLiteral(" & ") + QString::number(s.ebene) : art);
            EXPECT_EQ(b.ebene.trimmed(), f.mitebene ? QString::number(s.ebene) : QStringLiteral("1")) << "kind " << b.art();
        }
        // The kernel's own objects stay on layer 1 either way.
        for (const Block& b : e.bloecke)
            if (b.art() == 1 && !b.daten[0].contains(QStringLiteral(" 12 34 56 "))) {
                // Objects of the line kind without the fixture's colour come from the sheet's own
                // drawing; the deleted line is not in the file.
                EXPECT_EQ(b.ebene.trimmed(), QStringLiteral("1"));
            }
        // Every target starts with the switch off again.
        EXPECT_EQ(mincadebenenerhalten, f.ebenen && f.version > 1 ? 5 : 6);
        // Switched on by hand so that the next run has something to undo: version 1 shows no
        // dialog, yet must end at 6. Without this line the last case would pass even if nothing
        // set the switch back.
        mincadebenenerhalten = 5;
    }
}

// ---------------------------------------------------------------------------
// The file read back into the drawing editor

TEST_F(ErfassungPruef, ReadBackEveryObjectLiesWhereItWasOnTheSheetWithItsValues)
{
    blattbauen();
    // What the sheet showed, in sheet millimetres, before the file replaces it.
    const TObjektliste& o = mincad->CObjektliste;
    // Copies, because loading replaces the objects in the list. The polygon is held by reference,
    // so its corners are turned into millimetres before the load.
    const tlinie_mincad l = *o.get(0)->linie;
    const ttexte_mincad t = *o.get(1)->texte;
    const tpolygon_mincad& p0 = *o.get(4)->polyg;
    std::vector<std::pair<double, double>> ecken;
    const QString datei = ordner + QStringLiteral("/rund.mcd");
    ausgeben(datei, true);
    for (int k = 1; k <= p0.pyg.getanz(); ++k)
        ecken.emplace_back(blattx(p0.pyg.getxwert(k)), blatty(p0.pyg.getywert(k)));
    const tbezier_mincad z = *o.get(5)->bezier;
    const tucollectabelle tab = *o.get(6)->tabelle;
    const tucollecmesswert d = *o.get(7)->diagramm;
    // Millimetres per drawing unit in each direction, taken as the distance of two points one unit
    // apart. The diagram's width and depth are lengths and need the scale without the offset.
    const double sx = blattx(1) - blattx(0), sy = blatty(1) - blatty(0);
    const double lx1 = blattx(l.x1), ly1 = blatty(l.y1), lx2 = blattx(l.x2), ly2 = blatty(l.y2);
    const double tx = blattx(t.x1), ty = blatty(t.y1);
    std::array<double, 8> bz{};
    for (int k = 0; k < 4; ++k) {
        bz[size_t(k)] = blattx(z.xy[size_t(k)]);
        bz[size_t(k + 4)] = blatty(z.xy[size_t(k + 4)]);
    }
    const double tabx = blattx(tab.xleg), taby = blatty(tab.yleg);
    const double dx = blattx(d.links), dy = blatty(d.oben);

    zuruecklesen(datei);
    ASSERT_TRUE(mincad->meldung.isEmpty()) << mincad->meldung.toStdString() << " " << verlauf(gezeigt);
    const tobjekt_mincad *linie = nullptr, *text = nullptr, *leer = nullptr, *poly = nullptr, *bez = nullptr,
                         *tabelle = nullptr, *dia = nullptr;
    int geloeschte = 0;
    // `o` refers to the list itself, which now holds the loaded objects. Their order is not relied
    // on: each is found again by its colour, or by its kind where the sheet has just one.
    for (qint32 i = 0; i < o.count(); ++i) {
        const tobjekt_mincad& x = objekt(i);
        if (x.istlinie() && x.linie->myrgb == rcolor_ext{12, 34, 56})
            linie = &x;
        if (x.istlinie() && x.linie->myrgb == rcolor_ext{99, 98, 97})
            ++geloeschte;
        if (x.isttext() && x.texte->ro == 200)
            text = &x;
        if (x.isttext() && x.texte->ro == 201)
            leer = &x;
        if (x.istpolygon() && x.polyg->fuellfarbe == rcolor_ext{1, 2, 3})
            poly = &x;
        if (x.istbezier())
            bez = &x;
        if (x.isttabelle())
            tabelle = &x;
        if (x.istdiagramm())
            dia = &x;
    }
    ASSERT_TRUE(linie && text && leer && poly && bez && tabelle && dia) << verlauf(gezeigt);
    EXPECT_EQ(geloeschte, 0);
    constexpr double u = 0.0101; // a hundredth of a millimetre, and the last digit

    EXPECT_EQ(linie->ebene, 7);
    // The loaded coordinates are compared with the millimetres directly: after reading back, the
    // drawing's unit is the sheet millimetre, and `blattx` must not be applied again.
    EXPECT_NEAR(linie->linie->x1, lx1, u);
    EXPECT_NEAR(linie->linie->y1, ly1, u);
    EXPECT_NEAR(linie->linie->x2, lx2, u);
    EXPECT_NEAR(linie->linie->y2, ly2, u);
    EXPECT_FLOAT_EQ(linie->linie->penw, 0.35f);
    EXPECT_EQ(linie->linie->artstrichel, 2);
    EXPECT_FLOAT_EQ(linie->linie->strichellaenge, 3.5f);
    EXPECT_FLOAT_EQ(linie->linie->rmag, 25);

    EXPECT_EQ(text->ebene, 3);
    EXPECT_EQ(text->texte->s_s_t, kText);
    EXPECT_NEAR(text->texte->x1, tx, u);
    EXPECT_NEAR(text->texte->y1, ty, u);
    EXPECT_FLOAT_EQ(text->texte->gross, 4.5f);
    EXPECT_FLOAT_EQ(text->texte->wink, 30);
    EXPECT_EQ(text->texte->mytbits1, 1);
    EXPECT_EQ(leer->ebene, 4);
    // An empty text is written as three blanks, so blanks may come back.
    EXPECT_TRUE(leer->texte->s_s_t.trimmed().isEmpty()) << leer->texte->s_s_t.toStdString();

    EXPECT_EQ(poly->ebene, 5);
    ASSERT_EQ(poly->polyg->pyg.getanz(), 3);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(poly->polyg->pyg.getxwert(k), ecken[size_t(k - 1)].first, u);
        EXPECT_NEAR(poly->polyg->pyg.getywert(k), ecken[size_t(k - 1)].second, u);
    }
    EXPECT_EQ(poly->polyg->myumrisstift.r, 255) << "the outline pen came back as the hatching pen";
    EXPECT_FLOAT_EQ(poly->polyg->myumrisstift.penwidth, 0.7f);
    EXPECT_EQ(poly->polyg->myschraffstift.b, 255);
    EXPECT_FLOAT_EQ(poly->polyg->myschraffstift.penwidth, 0.3f);
    EXPECT_EQ(poly->polyg->schraffieren, 2);
    EXPECT_EQ(poly->polyg->mychar, QChar(u'x'));
    EXPECT_EQ(poly->polyg->rahmartst, 2);
    EXPECT_EQ(poly->polyg->schliessen, 5);
    EXPECT_EQ(poly->polyg->schraffstrichelung.neig, 30);
    EXPECT_DOUBLE_EQ(poly->polyg->schraffstrichelung.dabstd, 0.5);

    EXPECT_EQ(bez->ebene, 2);
    for (size_t k = 0; k < 8; ++k)
        EXPECT_NEAR(bez->bezier->xy[k], bz[k], u) << k;
    EXPECT_EQ(bez->bezier->myumrisstift.b, 12);
    EXPECT_EQ(bez->bezier->myschraffstift.b, 9);
    EXPECT_EQ(bez->bezier->mychar, QChar(u'+'));
    EXPECT_EQ(bez->bezier->anzahlpunkte, 30);

    EXPECT_EQ(tabelle->ebene, 6);
    EXPECT_NEAR(tabelle->tabelle->xleg, tabx, u);
    EXPECT_NEAR(tabelle->tabelle->yleg, taby, u);
    EXPECT_EQ(tabelle->tabelle->myname, QStringLiteral("Tabelle Ü"));
    EXPECT_EQ(tabelle->tabelle->tabzeile[2].wert[0], QStringLiteral("größer 20"));
    EXPECT_EQ(tabelle->tabelle->tabuberschrift1[1], QStringLiteral("Wassergehalt"));
    EXPECT_EQ(tabelle->tabelle->a.rcbez, (rcolor_ext{30, 31, 32}));

    EXPECT_EQ(dia->ebene, 8);
    EXPECT_NEAR(dia->diagramm->links, dx, u);
    EXPECT_NEAR(dia->diagramm->oben, dy, u);
    // A length depends on two rounded positions, hence twice the tolerance.
    EXPECT_NEAR(dia->diagramm->breite, d.breite * sx, 2 * u);
    EXPECT_NEAR(dia->diagramm->tiefe, d.tiefe * sy, 2 * u);
    EXPECT_EQ(dia->diagramm->anzwerte, 2);
    EXPECT_EQ(dia->diagramm->myname, QStringLiteral("Diagramm Ö"));
    EXPECT_DOUBLE_EQ(dia->diagramm->mwx[2], 9.25);
}

TEST_F(ErfassungPruef, ReadBackWithoutTheLayerSwitchPutsEverythingOnLayerOne)
{
    blattbauen();
    const QString datei = ordner + QStringLiteral("/ohne.mcd");
    ausgeben(datei, false);
    const qint32 vorher = mincad->CObjektliste.count();
    zuruecklesen(datei);
    // The old drawing had 8 objects including the deleted one. That one is not written, but the
    // strokes of the sheet's frame come in, so the count must not be smaller than before.
    ASSERT_GT(mincad->CObjektliste.count(), vorher - 1) << verlauf(gezeigt);
    int meine = 0;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& x = objekt(i);
        EXPECT_EQ(x.ebene, 1) << "kind " << int(x.art);
        // Counts what the sheet's own drawing cannot supply: curve, table, diagram and the text
        // with its special wording, 4 together. Lines and polygons are left out because the frame
        // may bring some of its own.
        meine += x.istbezier() || x.isttabelle() || x.istdiagramm() ||
                 (x.isttext() && x.texte->s_s_t == kText);
    }
    EXPECT_EQ(meine, 4);
}

// ---------------------------------------------------------------------------
// Targets that cannot be written

TEST_F(ErfassungPruef, ReadOnlyFolderKeepsTheGoodFileAndSaysSo)
{
    blattbauen();
    const QString sperre = ordner + QStringLiteral("/gesperrt");
    ASSERT_TRUE(QDir().mkpath(sperre));
    const QString datei = sperre + QStringLiteral("/blatt.mcd");
    // A good file from an earlier output.
    mincadversion = 1;
    ausgeben(datei, false);
    const QByteArray gut = lesen(datei);
    ASSERT_TRUE(zerlegen(gut).fehler.isEmpty());

    // If the folder cannot be made unchangeable, plain permissions are tried, and a probe file
    // shows whether they hold. Where writing still works, the test has nothing to check: it puts
    // the folder's permissions back and is skipped.
    if (!unveraenderlich(sperre, true)) {
        QFile::setPermissions(sperre, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(datei, QFileDevice::ReadOwner);
        QFile probe(sperre + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            QFile::setPermissions(sperre, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "this file system lets the test write into a locked folder";
        }
    }
    // The sheet changes, and the new output cannot be written.
    objekt(0).linie->x2 += 1;
    // After the change a successful output would differ from the first file, so equal bytes at the
    // end do prove that the file was left alone.
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("Mini-&CAD"));
    dateiwahl(&gezeigt, datei);
    antworten(&gezeigt, QString()); // the message, pressed away
    hclientfenster->sendCommand(110);
    // Read before the queue is emptied: no answer left means that the third dialog, the message,
    // did appear.
    const bool gemeldet = platform::pendingResponders() == 0;
    platform::clearResponders();
    // Unlocked before the first check, so that a failing check leaves no locked folder behind.
    unveraenderlich(sperre, false);
    QFile::setPermissions(sperre, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    EXPECT_TRUE(gemeldet) << "no message: " << verlauf(gezeigt);
    if (gemeldet) {
        const Gezeigt& mld = gezeigt.back();
        EXPECT_TRUE(mld.enthaelt(QStringLiteral("blatt.mcd")) || mld.enthaelt(QStringLiteral("gesperrt")))
            << "the message does not name the file: " << mld.alles();
    }
    EXPECT_EQ(lesen(datei), gut) << "the good file was changed";
    // Hidden files are listed too, so a temporary file left by the failed output would be noticed.
    EXPECT_EQ(QDir(sperre).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("blatt.mcd")});
    // After the failure the program must be ready for work again: no output device selected and
    // the main window enabled.
    EXPECT_EQ(plotgeraet, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
}

TEST_F(ErfassungPruef, WorldCoordinatesChangeThePointsOfEveryKind)
{
    blattbauen();
    const QString datei = ordner + QStringLiteral("/welt.mcd");
    ausgeben(datei, false, true);
    EXPECT_EQ(weltkoordinatenausgeben, 5);
    const Erfassung e = zerlegen(lesen(datei));
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    const Meine m = finden(e);
    ASSERT_TRUE(m.linie.size() == 1 && m.text.size() == 1 && m.polygon.size() == 1 && m.bezier.size() == 1 &&
                m.tabelle.size() == 1 && m.diagramm.size() == 1);
    // The world reference the scene paint left for this output.
    const double mx = weltmassstabx, my = weltmassstaby;
    ASSERT_GT(mx, 0);
    // Distance from the reference point on the sheet, times the scale, from millimetres to metres,
    // plus the world origin. At a scale of 100, a point 50 mm right of the reference lies 50 * 100
    // / 1000 = 5 beyond `weltursprungx`.
    auto wx = [&](double x) { return (blattx(x) - weltbezugx) * mx / 1000 + weltursprungx; };
    auto wy = [&](double y) { return (blatty(y) - weltbezugy) * my / 1000 + weltursprungy; };
    // The sheet tolerance carried over to world units: at a scale of 100 it is 0.00101. The small
    // addition covers the rounding of the calculation itself.
    const double ux = 0.0101 * mx / 1000 + 1e-9, uy = 0.0101 * my / 1000 + 1e-9;
    auto zahl = [](const QString& zeile, int k) {
        return zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(k).toDouble();
    };
    const TObjektliste& o = mincad->CObjektliste;
    const tlinie_mincad& l = *o.get(0)->linie;
    EXPECT_NEAR(zahl(m.linie[0].daten[0], 0), wx(l.x1), ux);
    EXPECT_NEAR(zahl(m.linie[0].daten[0], 1), wy(l.y1), uy);
    EXPECT_NEAR(zahl(m.linie[0].daten[0], 3), wy(l.y2), uy);
    const ttexte_mincad& t = *o.get(1)->texte;
    // Texts have four decimals, which alone can cost 0.00005. At a small scale that is more than
    // the carried tolerance, so the larger of the two applies.
    EXPECT_NEAR(zahl(m.text[0].daten[0], 0), wx(t.x1), std::max(ux, 0.00006));
    EXPECT_NEAR(zahl(m.text[0].daten[0], 1), wy(t.y1), std::max(uy, 0.00006));
    const tpolygon_mincad& p = *o.get(4)->polyg;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(zahl(m.polygon[0].daten[7 + k], 0), wx(p.pyg.getxwert(k + 1)), ux) << "polygon point " << k;
        EXPECT_NEAR(zahl(m.polygon[0].daten[7 + k], 1), wy(p.pyg.getywert(k + 1)), uy) << "polygon point " << k;
    }
    const tbezier_mincad& b = *o.get(5)->bezier;
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(zahl(m.bezier[0].daten[7 + k], 0), wx(b.xy[size_t(k)]), ux) << "curve point " << k;
        EXPECT_NEAR(zahl(m.bezier[0].daten[7 + k], 1), wy(b.xy[size_t(k + 4)]), uy) << "curve point " << k;
    }
    const tucollectabelle& tab = *o.get(6)->tabelle;
    EXPECT_NEAR(zahl(m.tabelle[0].daten[0], 0), wx(tab.xleg), ux);
    EXPECT_NEAR(zahl(m.tabelle[0].daten[1], 0), wy(tab.yleg), uy);
    const tucollecmesswert& d = *o.get(7)->diagramm;
    EXPECT_NEAR(zahl(m.diagramm[0].daten[3], 0), wx(d.links), ux);
    EXPECT_NEAR(zahl(m.diagramm[0].daten[3], 1), wy(d.oben), uy);
    // The origin and the reference point drop out of a width; the scale and the rounding of two
    // positions remain.
    EXPECT_NEAR(zahl(m.diagramm[0].daten[4], 0), wx(d.links + d.breite) - wx(d.links), 2 * ux);
}
