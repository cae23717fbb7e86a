// The DXF export of the sheet and its free drawing as the user meets it:
// the output command with the "Ausgabe" box, the settings dialog and the save
// dialog answered, the file then read as DXF text (group codes and values,
// layers, colour numbers, coordinates worked out by hand) and read back
// through the program's own DXF import; targets that cannot be written.
// Beside it the plot library behind it: the triangulation of small point
// sets worked out by hand, area and volume of simple value surfaces, the
// mesh outline and the dialogs of the 3-D picture answered, typed and
// cancelled.
#include "app/befehl.h"
#include "app/dokument.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cad/objekt.h"
#include "cad/undoliste.h"
#include "dxf/autocad.h"
#include "dxf/dreidee.h"
#include "dxf/dxffarbe.h"
#include "dxf/minicaddxf.h"
#include "dxf/plotisos.h"
#include "dxf/plotnetz.h"
#include "graphics/ghost.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/zahlen.h"
#include "platform/colordialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace
{

// ---------------------------------------------------------------------------
// Reading a DXF file as its pairs of lines

struct Paar {
    QString code; ///< the group-code line as written
    QString wert; ///< the value line as written
};

// One entity or table entry: typ is the value of its "0" pair, and gruppen keeps the pairs that
// follow in file order, repeated codes included. The order matters, since one test compares the
// sequence of codes and wert counts repeats by position.
struct Element {
    QString typ;
    std::vector<Paar> gruppen; ///< everything after the "0" line of the entity
    /// The value of the first group with this code (blanks aside); empty when none.
    QString wert(int code, int n = 1) const
    {
        // The n-th match is found by counting n down. The && lets --n run only where the code
        // matches, so wert(40, 2) skips the first group 40 and returns the second. The code is
        // trimmed before it is compared because the writer pads some codes with blanks and others
        // not.
        for (const Paar& p : gruppen)
            if (p.code.trimmed().toInt() == code && --n == 0)
                return p.wert;
        return {};
    }
    // Tells a missing group from one whose value is empty, which wert cannot do because it returns
    // an empty string for both. Tests that expect no colour group rely on this.
    bool hat(int code) const
    {
        for (const Paar& p : gruppen)
            if (p.code.trimmed().toInt() == code)
                return true;
        return false;
    }
    double zahl(int code, int n = 1) const { return wert(code, n).trimmed().toDouble(); }
};

// Reads the raw bytes without text mode, so that the CR LF pairs stay in place to be counted. A
// file that cannot be opened gives the same empty array as an empty file, which is why the tests
// assert that the file exists before they look at its content.
QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Splits at CR LF only, so a lone LF stays inside its line and does not shift the pairs. Latin-1
// turns each byte into exactly one character, so decoding cannot fail. Code page questions are
// checked on the raw bytes instead.
QStringList dxfzeilen(const QByteArray& b)
{
    QStringList z = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    // The CR LF that ends the file leaves one empty string after the split. Just that one is
    // removed, so a surplus blank line at the end would still show as an odd number of lines.
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

std::vector<Paar> paare(const QStringList& z)
{
    std::vector<Paar> p;
    for (qsizetype i = 0; i + 1 < z.size(); i += 2)
        p.push_back({z[i], z[i + 1]});
    return p;
}

/// The entities of the section `abschnitt` ("ENTITIES", "TABLES"...).
std::vector<Element> elemente(const std::vector<Paar>& p, const QString& abschnitt = QStringLiteral("ENTITIES"))
{
    std::vector<Element> e;
    bool drin = false;
    for (size_t i = 0; i < p.size(); ++i) {
        const int code = p[i].code.trimmed().toInt();
        // A section name is the group 2 directly after the value SECTION. The look back at the
        // pair before is what tells it from the many other groups 2, such as layer names. The name
        // pair itself is skipped so that it does not end up in an entity.
        if (code == 2 && i > 0 && p[i - 1].wert == QStringLiteral("SECTION")) {
            drin = p[i].wert == abschnitt;
            continue;
        }
        if (!drin)
            continue;
        if (code == 0) {
            // Leaving at the first ENDSEC is enough, because drin is true only inside the wanted
            // section. Without the break the ENDSEC would become an entity of its own.
            if (p[i].wert == QStringLiteral("ENDSEC"))
                break;
            // Each pair with code 0 opens a new entry, so a POLYLINE, its VERTEX entries and its
            // SEQEND stand one behind the other as separate elements. Pairs that come before the
            // first code 0 of the section have no owner and are dropped.
            e.push_back({p[i].wert, {}});
        } else if (!e.empty())
            e.back().gruppen.push_back(p[i]);
    }
    return e;
}

// Returns copies in file order. The position in the full list is lost, so a test that needs the
// neighbours of an entity, such as the vertices of a polyline, has to walk the full list instead.
std::vector<Element> vonart(const std::vector<Element>& e, const QString& typ)
{
    std::vector<Element> r;
    for (const Element& x : e)
        if (x.typ == typ)
            r.push_back(x);
    return r;
}

/// Area of a SOLID written as p1, p2, p4, p3 (a triangle repeats p3).
double solidflaeche(const Element& s)
{
    // Groups 12/22 are the third corner written and 13/23 the fourth, but around the outline they
    // come the other way round. That is why 12/22 is read into x4, y4 and 13/23 into x3, y3.
    const double x1 = s.zahl(10), y1 = s.zahl(20), x2 = s.zahl(11), y2 = s.zahl(21);
    const double x4 = s.zahl(12), y4 = s.zahl(22), x3 = s.zahl(13), y3 = s.zahl(23);
    // corners in fill order 1, 2, 3(=13), 4(=12)
    const double xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    // Shoelace sum around the corners. A square written as (0,0), (2,0), (0,2), (2,2) is taken as
    // (0,0), (2,0), (2,2), (0,2) and sums to 8, area 4. Taken in written order the outline would
    // cross itself and the sum would be 0.
    double a = 0;
    for (int i = 0; i < 4; ++i)
        a += xs[i] * ys[(i + 1) % 4] - xs[(i + 1) % 4] * ys[i];
    // The absolute value makes the turning direction of the corners irrelevant. A repeated corner
    // adds a term of zero, so triangles need no special case.
    return std::abs(a) / 2;
}

// ---------------------------------------------------------------------------
// The export settings dialog as the user fills it in

struct Exporteinstellung {
    // ausfuellen puts these values into the dialog at each export, also the ones a test leaves
    // alone. As the program keeps the last settings, this is what stops one export's choices from
    // reaching the next.
    bool welt = false;
    bool oem = false;
    // Kept as text because it is typed into the field character by character, so refused input
    // such as "-0.5" can be tried too. The default is the 0.75 that appears in the expected text
    // heights below.
    QString faktor = QStringLiteral("0.75");
    bool stiftbreiten = true;
    int weiss = 0; ///< entry of "Behandlung weißer Farbflächen" 0..3
    bool alleliniengleich = false;
    bool alletextegleich = false;
    QString xoffset = QStringLiteral("0");
    QString yoffset = QStringLiteral("0");
};

/// The control with this caption (blanks aside); 0 when there is none.
int steuerelementoder0(platform::TemplateDialog& d, const QString& text)
{
    // Captions are compared with their ampersands, because two check boxes of the settings dialog
    // differ in nothing else: "&für alle" and "fü&r alle". Group boxes are passed over, so that a
    // frame with the same caption is not taken for the control.
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// The edit field that follows the label `text`; 0 when there is none.
int feldnach(platform::TemplateDialog& d, const QString& text)
{
    // Relies on d.ids() listing a label before its edit field. Once the label has been met, the
    // next edit control counts as its field, whatever stands between them.
    bool gefunden = false;
    for (int id : d.ids()) {
        if (!gefunden && d.type(id) == platform::DialogControlType::Text && lesbar(d.text(id)) == lesbar(text))
            gefunden = true;
        else if (gefunden && d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so the open dialog still gets its
    // button pressed. Callers receive 0 and must not use it as a control.
    ADD_FAILURE() << "no field after \"" << text.toStdString() << "\" in " << d.title().toStdString();
    return 0;
}

// Brings the box to the wanted state, whatever state the dialog opened with. The ASSERT leaves
// just this function, so the code that fills in the dialog goes on with the next field after a
// missing box.
void ankreuzen(platform::TemplateDialog& d, const QString& text, bool an)
{
    const int id = steuerelementoder0(d, text);
    ASSERT_NE(id, 0) << "no check box \"" << text.toStdString() << "\" in " << d.title().toStdString();
    // A click toggles the box, so it is made only when the state differs. An unconditional click
    // would clear a box that was already ticked by an earlier export.
    if (d.isChecked(id) != an)
        d.click(id);
}

void eintippen(platform::TemplateDialog& d, const QString& label, const QString& wert)
{
    const int id = feldnach(d, label);
    if (id) {
        // The field is emptied first, so the result does not depend on the value the dialog
        // proposed there.
        d.setText(id, QString());
        d.typeText(id, wert);
    }
}

// Builds the action for later: it runs when the dialog opens, long after this function has
// returned. The settings are therefore captured by value, which also makes it possible to pass a
// temporary such as ausfuellen({}).
std::function<void(platform::TemplateDialog&)> ausfuellen(const Exporteinstellung& e)
{
    return [e](platform::TemplateDialog& d) {
        // The world coordinate box is optional. If the dialog does not offer it, the choice is
        // skipped without a failure, so a test that sets welt has to prove by the coordinates that
        // it took effect.
        const int welt = steuerelementoder0(d, QStringLiteral("&Koordinaten in Weltkoordinaten ausgeben"));
        if (welt && d.isChecked(welt) != e.welt)
            d.click(welt);
        ankreuzen(d, QStringLiteral("Texte im &OEM-Format ausgeben"), e.oem);
        eintippen(d, QStringLiteral("Faktor Schriftgröße [-]:"), e.faktor);
        ankreuzen(d, QStringLiteral("Linien &mit Stiftbreiten ausgeben"), e.stiftbreiten);
        const int liste = antwort::liste(d);
        if (liste)
            d.selectItem(liste, e.weiss);
        // The first of the twin boxes belongs to the lines and the second to the texts. They are
        // told apart solely by the place of the ampersand, so a changed accelerator in the dialog
        // breaks the search here.
        ankreuzen(d, QStringLiteral("&für alle"), e.alleliniengleich);
        ankreuzen(d, QStringLiteral("fü&r alle"), e.alletextegleich);
        eintippen(d, QStringLiteral("x [m]:"), e.xoffset);
        eintippen(d, QStringLiteral("y [m]:"), e.yoffset);
    };
}

// ---------------------------------------------------------------------------
// Objects of the free drawing on the sheet

tlinie_mincad dxflinie(double x1, double y1, double x2, double y2, rcolor_ext farbe, float breite, qint32 strichel)
{
    tlinie_mincad l = editorprogramm::linienwerte(x1, y1, x2, y2);
    // linienwerte fills in the remaining fields of the line. Colour, pen width and dash kind are
    // set afterwards, so that they replace whatever it put there.
    l.myrgb = farbe;
    l.penw = breite;
    l.artstrichel = strichel;
    return l;
}

tpolygon_mincad flaeche(const std::vector<std::pair<double, double>>& punkte, rcolor_ext farbe)
{
    tpolygon_mincad p;
    initpolygon(p);
    // The corners are added as given, without repeating the first one at the end. The area
    // function for the expected values treats its list in the same way.
    p.pyg.init();
    for (const auto& [x, y] : punkte)
        p.pyg.add(x, y);
    p.fuellfarbe = farbe;
    p.fuellen = 5;
    p.mitumriss = 6;
    p.schraffieren = 0;
    p.schliessen = 5;
    return p;
}

/// A box's text as the user reads it: its lines, "|" ends aside.
QString meldungstext(QString s)
{
    s.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return s.trimmed();
}

// Shoelace sum over an open list of corners: the modulo joins the last corner to the first. An
// empty list gives 0, and repeated corners add nothing. Where an outline runs along a line and
// back again, as after a cut at the margin, the two passes cancel out.
double flaecheninhalt(const std::vector<std::pair<double, double>>& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& [x1, y1] = p[i];
        const auto& [x2, y2] = p[(i + 1) % p.size()];
        a += x1 * y2 - x2 * y1;
    }
    return std::abs(a) / 2;
}

// Base of the export tests. The writer outdxf is one global object whose settings and mapping
// outlive a test, so the fixture stores the settings, paints once to obtain the mapping, and gives
// each test a folder of its own.
class DxfDreidExport : public editorprogramm::ProgrammTest
{
  protected:
    void SetUp() override
    {
        editorprogramm::ProgrammTest::SetUp();
        // The position of each value in this list is its index in TearDown. A setting added here
        // has to be put back there under the same index, and the array size of nine has to grow
        // with it.
        einstellungenvorher = {outdxf.inweltkoordinaten, outdxf.liniennr, outdxf.textnr, outdxf.flaechenr,
                               outdxf.weissnr, outdxf.allelinien1farbig, outdxf.alletexte1farbig,
                               outdxf.mitstiftbreiten, outdxf.alsanifontausgeben};
        weissvorher = outdxf.weissefarbflaechenfuellen;
        zahlenvorher = {outdxf.xoffset, outdxf.yoffset, outdxf.faktorschriftgroesse};
        ordner = QDir::cleanPath(platform::newTestFolder());
        // sheet units per sheet millimetre: the sheet height counts 297 units
        k = 297.0 / blatthoehe;
        // The paint fills xlinks, yunten, mstx and msty of outdxf, which wx and wy read. Without
        // it the first object of a test would be placed with the mapping of an earlier window.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }

    void TearDown() override
    {
        // the export settings hold for the program's run: leave them as found
        outdxf.inweltkoordinaten = einstellungenvorher[0];
        // Indices follow the list in SetUp, not the order of the dialog. Two swapped lines would
        // go unnoticed here and show up as odd colours in a later test.
        outdxf.liniennr = einstellungenvorher[1];
        outdxf.textnr = einstellungenvorher[2];
        outdxf.flaechenr = einstellungenvorher[3];
        outdxf.weissnr = einstellungenvorher[4];
        outdxf.allelinien1farbig = einstellungenvorher[5];
        outdxf.alletexte1farbig = einstellungenvorher[6];
        outdxf.mitstiftbreiten = einstellungenvorher[7];
        outdxf.alsanifontausgeben = einstellungenvorher[8];
        outdxf.weissefarbflaechenfuellen = weissvorher;
        outdxf.xoffset = zahlenvorher[0];
        outdxf.yoffset = zahlenvorher[1];
        outdxf.faktorschriftgroesse = zahlenvorher[2];
        // The base class is taken down last, in reverse order to SetUp, so the settings are
        // restored while the program it set up is still there.
        editorprogramm::ProgrammTest::TearDown();
    }

    // The sheet's free drawing is drawn in the profiles' world coordinates:
    // a place given in sheet millimetres from the sheet's lower left corner
    // is turned into them with the mapping of the last paint.
    static double wx(double xmm) { return outdxf.xlinks + xmm * outdxf.mstx; }
    // Millimetres are scaled to world units and counted upwards from the lower edge. With yunten =
    // 100 and msty = 0.05, the place 40 mm above the edge becomes 102.
    static double wy(double ymm) { return outdxf.yunten + ymm * outdxf.msty; }
    // The end points alone are converted to world coordinates. The pen width stays in millimetres,
    // which is why the expected widths below start from the plain 0.5.
    static tlinie_mincad blattlinie(double x1, double y1, double x2, double y2, rcolor_ext farbe, float breite,
                                    qint32 strichel)
    {
        return dxflinie(wx(x1), wy(y1), wx(x2), wy(y2), farbe, breite, strichel);
    }
    static tpolygon_mincad blattflaeche(const std::vector<std::pair<double, double>>& punkte, rcolor_ext farbe)
    {
        // The conversion is done into a new list, so the caller keeps the corners in millimetres
        // and can work out the expected area from them afterwards.
        std::vector<std::pair<double, double>> w;
        for (const auto& [x, y] : punkte)
            w.push_back({wx(x), wy(y)});
        return flaeche(w, farbe);
    }
    static ttexte_mincad blatttext(double x, double y, const QString& s)
    {
        return editorprogramm::textwerte(wx(x), wy(y), s, 0);
    }

    /// The output command to the DXF target with the settings dialog filled
    /// in and closed by `knopf`, and the save dialog answered with `datei`.
    void exportieren(const QString& datei, const Exporteinstellung& e = {},
                     const QString& knopf = QStringLiteral("&OK"))
    {
        // All answers are queued before the command is sent, in the order in which the dialogs
        // open: output box, settings, save dialog. Once sendCommand runs, the dialogs are modal
        // and the test gets no other chance to act.
        antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
        antworten(&gezeigt, knopf, ausfuellen(e));
        // A run closed with another button never reaches the save dialog. An answer queued for it
        // all the same would wait in the queue and be given to the next dialog of the test.
        if (knopf == QStringLiteral("&OK"))
            dateiwahl(&gezeigt, datei);
        hclientfenster->sendCommand(110);
        hclientfenster->paintPending();
    }

    // The result points into gezeigt, so it must not be used after gezeigt has been cleared or has
    // taken further entries. With several matches the earliest dialog is returned.
    const Gezeigt* gefunden(const QString& text) const
    {
        for (const Gezeigt& g : gezeigt)
            if (g.enthaelt(text))
                return &g;
        return nullptr;
    }

    QString ordner;
    double k = 1;
    // Takes one entry for each dialog answered, in order of appearance. After exportieren, entry 0
    // is the output box, 1 the settings and 2 the save dialog. Entries pile up over several
    // exports, so tests that count them clear the list first.
    Protokoll gezeigt;
    std::array<qint32, 9> einstellungenvorher{};
    tweissefuellung weissvorher = ausfuellen_;
    std::array<double, 3> zahlenvorher{};
};

} // namespace

// ---------------------------------------------------------------------------
// The file the export writes

TEST_F(DxfDreidExport, FileOpensWithTheR12HeaderAndTheFixedTables)
{
    const QString datei = ordner + QStringLiteral("/kopf.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const QByteArray b = dateiinhalt(datei);
    // every line ends with CR LF
    EXPECT_EQ(b.count('\n'), b.count("\r\n"));
    const QStringList z = dxfzeilen(b);
    // Also protects the index z.size() - 4 below, which would be negative for a file cut short.
    ASSERT_GT(z.size(), 20);
    // The version, and the code page the texts are written in (which DXF
    // readers need to show umlauts), then the tables.
    const QStringList kopf = {QStringLiteral("  0"),          QStringLiteral("SECTION"),   QStringLiteral("  2"),
                              QStringLiteral("HEADER"),       QStringLiteral("  9"),       QStringLiteral("$ACADVER"),
                              QStringLiteral("  1"),          QStringLiteral("AC1009"),    QStringLiteral("  9"),
                              QStringLiteral("$DWGCODEPAGE"), QStringLiteral("  3"),       QStringLiteral("ANSI_1252"),
                              QStringLiteral("  0"),          QStringLiteral("ENDSEC"),    QStringLiteral("  0"),
                              QStringLiteral("SECTION"),      QStringLiteral("  2"),       QStringLiteral("TABLES")};
    // Both lists are joined with slashes into one string, so a failure prints the whole header at
    // once. The codes are compared with their leading blanks, which makes the padding part of what
    // is fixed here.
    EXPECT_EQ(z.mid(0, kopf.size()).join(u'/').toStdString(), kopf.join(u'/').toStdString());
    // the end of the file
    EXPECT_EQ(z.mid(z.size() - 4).join(u'/'), QStringLiteral("  0/ENDSEC/  0/EOF"));
    // no BLOCKS section
    EXPECT_FALSE(z.contains(QStringLiteral("BLOCKS")));

    const std::vector<Paar> p = paare(z);
    const std::vector<Element> tabellen = elemente(p, QStringLiteral("TABLES"));
    // the four line types and the layers with their colours and line types
    std::vector<QString> ltypen, layer;
    // Looks up a layer by name for the colour checks. A layer written twice would overwrite its
    // entry here, but it would still show in the vector of names, which keeps duplicates and
    // order.
    std::map<QString, Element> layerwerte;
    for (const Element& e : tabellen) {
        if (e.typ == QStringLiteral("LTYPE"))
            ltypen.push_back(e.wert(2));
        if (e.typ == QStringLiteral("LAYER")) {
            layer.push_back(e.wert(2));
            layerwerte[e.wert(2)] = e;
        }
    }
    EXPECT_EQ(ltypen, (std::vector<QString>{QStringLiteral("DURCHGEZOGEN"), QStringLiteral("GESTRICHELT"),
                                             QStringLiteral("STRICHPUNKT"), QStringLiteral("PUNKT")}));
    EXPECT_EQ(layer, (std::vector<QString>{QStringLiteral("VRDLINIE"), QStringLiteral("VRDTEXT"),
                                            QStringLiteral("VRDFUELLUNG"), QStringLiteral("WEISSERHINTERGRUND")}));
    for (const char* l : {"VRDLINIE", "VRDTEXT", "VRDFUELLUNG"}) {
        // The value is compared as raw text: three blanks and the number. Inside the entities the
        // colour is written without blanks, so the two forms must not be mixed up when a test
        // compares colours.
        EXPECT_EQ(layerwerte[QString::fromLatin1(l)].wert(62), QStringLiteral("   19")) << l;
        EXPECT_EQ(layerwerte[QString::fromLatin1(l)].wert(6), QStringLiteral("DURCHGEZOGEN")) << l;
    }
    // white areas: colour 254 (the grey of 235, 235, 235), layer on and thawed
    EXPECT_EQ(layerwerte[QStringLiteral("WEISSERHINTERGRUND")].wert(62), QStringLiteral("   254"));
    EXPECT_EQ(layerwerte[QStringLiteral("WEISSERHINTERGRUND")].wert(70), QStringLiteral("   0"));
    // the view: centred on the mapped world, as high as its diagonal
    // across the window's proportions
    std::optional<Element> vport;
    for (const Element& e : tabellen)
        if (e.typ == QStringLiteral("VPORT"))
            vport = e;
    ASSERT_TRUE(vport.has_value());
    EXPECT_EQ(vport->wert(2), QStringLiteral("*ACTIVE"));
    // Exactly nine decimals are asked for in the view entry, while coordinates of the entities are
    // written with eight. The anchors at both ends make surplus blanks fail as well.
    static const QRegularExpression neun(QStringLiteral("^-?\\d+\\.\\d{9}$"));
    for (int code : {12, 22, 40, 41})
        EXPECT_TRUE(neun.match(vport->wert(code)).hasMatch()) << code << " \"" << vport->wert(code).toStdString() << "\"";
    EXPECT_NEAR(vport->zahl(22), 0.5 * (outdxf.yunten + outdxf.yoben), 1e-6);
    EXPECT_GT(vport->zahl(41), 0);
    // Group 40 is the height of the view and 41 its ratio of width to height, so the product is
    // the width of the view. For a world of 40 × 30 it has to be 50, the diagonal. The tolerance
    // is wider than above because two rounded numbers are multiplied.
    EXPECT_NEAR(vport->zahl(40) * vport->zahl(41),
                std::hypot(outdxf.xrechts - outdxf.xlinks, outdxf.yoben - outdxf.yunten), 1e-5);
    EXPECT_EQ(vport->wert(42), QStringLiteral("50.0"));
    EXPECT_EQ(vport->wert(72), QStringLiteral("   100"));
    // the table sizes announced
    EXPECT_TRUE(b.contains("  2\r\nLAYER\r\n  70\r\n     4\r\n"));
    // The announced 4 has to agree with the four LTYPE entries found above. The bytes are searched
    // directly, so blanks and line ends count too.
    EXPECT_TRUE(b.contains("  2\r\nLTYPE\r\n  70\r\n     4\r\n"));
    EXPECT_TRUE(b.contains("  2\r\nSTYLE\r\n  70\r\n     2\r\n"));
    EXPECT_TRUE(b.contains("  2\r\nGREEKS\r\n"));
}

TEST_F(DxfDreidExport, LinesTextsAndFillsOfTheFreeDrawingWithColoursAndCoordinates)
{
    // A red dashed line without pen width, a green solid line of 0.5 mm, a
    // blue text and a blue filled rectangle; coordinates in sheet mm.
    mincad->CObjektliste.addline(blattlinie(40, 40, 80, 70, {255, 0, 0}, 0.0f, 0));
    mincad->CObjektliste.addline(blattlinie(40, 100, 100, 100, {0, 255, 0}, 0.5f, 0));
    ttexte_mincad t = blatttext(50, 200, QStringLiteral("Bohrung 1"));
    t.bl = 255;
    mincad->CObjektliste.addtext(t);
    const std::vector<std::pair<double, double>> rechteck = {{120, 40}, {160, 40}, {160, 60}, {120, 60}};
    mincad->CObjektliste.addpolygon(blattflaeche(rechteck, {0, 0, 255}));
    // The new objects are painted before the export, so drawing and mapping are up to date when
    // the command runs.
    hclientfenster->invalidate();
    hclientfenster->paintPending();

    const QString datei = ordner + QStringLiteral("/blatt.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const QByteArray b = dateiinhalt(datei);
    const std::vector<Element> e = elemente(paare(dxfzeilen(b)));

    // The red line: a LINE (no pen width) with colour 1 and the dashed type.
    std::vector<Element> rot;
    // The sheet brings lines of its own, so the test's line is picked out by its colour number.
    // Asserting exactly one match also shows that the sheet has no other red line that could be
    // mistaken for it.
    for (const Element& x : vonart(e, QStringLiteral("LINE")))
        if (x.wert(62) == QStringLiteral("1"))
            rot.push_back(x);
    ASSERT_EQ(rot.size(), 1u) << "red lines";
    const Element& l = rot[0];
    EXPECT_EQ(l.wert(8), QStringLiteral("VRDLINIE"));
    // Dash kind 0 is expected as the solid type DURCHGEZOGEN, the same result that the writer test
    // further down gets for kind 0.
    EXPECT_EQ(l.wert(6), QStringLiteral("DURCHGEZOGEN"));
    double dx = l.zahl(11) - l.zahl(10), dy = l.zahl(21) - l.zahl(20);
    // The writer may put either end first. Turning both differences keeps the slope: a line
    // written from (80,70) to (40,40) gives -40 and -30 and becomes 40 and 30, while a line
    // falling to the right would keep a negative dy.
    if (dx < 0) {
        dx = -dx;
        dy = -dy;
    }
    EXPECT_NEAR(dx, 40 * k, 0.06);
    EXPECT_NEAR(dy, 30 * k, 0.06);
    // the group-code lines as the writer lays out a LINE
    const QStringList codes = [&] {
        QStringList c;
        for (const Paar& p : l.gruppen)
            c << p.code;
        return c;
    }();
    // The codes are joined untrimmed, so even the missing padding of 6 and 10 is part of the
    // expected layout. A writer that aligned these codes would fail here although the DXF meaning
    // is the same.
    EXPECT_EQ(codes.join(u'/'), QStringLiteral("  8/ 62/6/10/ 20/ 30/ 11/ 21/ 31"));
    // eight decimals
    EXPECT_TRUE(l.wert(10).contains(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{8}$")))) << l.wert(10).toStdString();

    // The green line of 0.5 mm: a POLYLINE of width 0.05 with two vertices.
    std::vector<size_t> gruen;
    // Positions are collected instead of copies, because the two vertices and the SEQEND belonging
    // to the polyline are the entries directly behind it.
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].typ == QStringLiteral("POLYLINE") && e[i].wert(62) == QStringLiteral("3"))
            gruen.push_back(i);
    ASSERT_EQ(gruen.size(), 1u) << "green polylines";
    const size_t g = gruen[0];
    // In sheet units the width is a tenth of the pen width in millimetres: 0.5 gives 0.05, written
    // with three decimals and a blank in front. Start and end width are the same.
    EXPECT_EQ(e[g].wert(40), QStringLiteral(" 0.050"));
    EXPECT_EQ(e[g].wert(41), QStringLiteral(" 0.050"));
    EXPECT_EQ(e[g].wert(66), QStringLiteral("  1"));
    // The next checks read up to e[g + 3]. Without this assert a file that ends after the polyline
    // would be read past its end.
    ASSERT_LT(g + 3, e.size());
    EXPECT_EQ(e[g + 1].typ, QStringLiteral("VERTEX"));
    EXPECT_EQ(e[g + 2].typ, QStringLiteral("VERTEX"));
    EXPECT_EQ(e[g + 3].typ, QStringLiteral("SEQEND"));
    EXPECT_NEAR(std::abs(e[g + 2].zahl(10) - e[g + 1].zahl(10)), 60 * k, 0.06);
    EXPECT_NEAR(e[g + 2].zahl(20), e[g + 1].zahl(20), 0.03);
    // the red line starts 60 mm below the green one
    EXPECT_NEAR(e[g + 1].zahl(20) - std::min(l.zahl(20), l.zahl(21)), 60 * k, 0.06);

    // The blue text: a TEXT in colour 5, style STANDARD, height 0.75 × 3 mm.
    std::vector<Element> texte;
    // Searched by its content, since the sheet writes texts of its own into the same layer.
    for (const Element& x : vonart(e, QStringLiteral("TEXT")))
        if (x.wert(1) == QStringLiteral("Bohrung 1"))
            texte.push_back(x);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].wert(8), QStringLiteral("VRDTEXT"));
    EXPECT_EQ(texte[0].wert(62), QStringLiteral("5"));
    EXPECT_EQ(texte[0].wert(7), QStringLiteral("STANDARD"));
    EXPECT_EQ(texte[0].wert(50), QStringLiteral(" 0.00000000000000E+0000"));
    EXPECT_NEAR(texte[0].zahl(40), 0.75 * 3 * k, 0.02);

    // The blue rectangle: one SOLID in colour 5, corners in the order 1, 2, 4, 3.
    std::vector<Element> blau;
    for (const Element& x : vonart(e, QStringLiteral("SOLID")))
        if (x.wert(62) == QStringLiteral("5"))
            blau.push_back(x);
    ASSERT_EQ(blau.size(), 1u);
    const Element& s = blau[0];
    EXPECT_EQ(s.wert(8), QStringLiteral("VRDFUELLUNG"));
    EXPECT_FALSE(s.hat(30)) << "a SOLID has no elevation";
    // The allowed difference is 4 mm² in sheet units on 800 mm², half a percent. An additional or
    // missing triangle of the rectangle would be 400 mm² off.
    EXPECT_NEAR(solidflaeche(s), 40 * 20 * k * k, 0.1 * k * k * 40);
    // p1 and p3 (written 13/23) are opposite corners, p2 and p4 (written 12/22) too
    const double d13 = std::hypot(s.zahl(13) - s.zahl(10), s.zahl(23) - s.zahl(20));
    const double d24 = std::hypot(s.zahl(12) - s.zahl(11), s.zahl(22) - s.zahl(21));
    // Both diagonals of the 40 × 20 rectangle measure 44.72 mm. Had the corners been written
    // around the outline, the first and the fourth would be neighbours and their distance would be
    // a side of 20 or 40 mm.
    EXPECT_NEAR(d13, std::hypot(40, 20) * k, 0.1);
    EXPECT_NEAR(d24, std::hypot(40, 20) * k, 0.1);
    // the text lies 160 mm above the red line's start and 10 mm right of it
    EXPECT_NEAR(texte[0].zahl(20) - std::min(l.zahl(20), l.zahl(21)), 160 * k, 0.5);
    EXPECT_NEAR(s.zahl(10) - std::min(l.zahl(10), l.zahl(11)), 80 * k, 1.0);
}

TEST_F(DxfDreidExport, WorldCoordinatesOfTheSheetDrawingComeOutAsDrawnPlusOffsets)
{
    // The sheet's free drawing is drawn in the world coordinates of the
    // profiles; exported in world coordinates a line lies where it was drawn,
    // moved by the offsets typed.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    // The export in world coordinates depends on a mapping being present. Without it the corners
    // read in the next lines would have no meaning, so the test stops here.
    ASSERT_TRUE(outdxf.habeweltkoordinaten);
    const double x0 = outdxf.xlinks, x1 = outdxf.xrechts, y0 = outdxf.yunten, y1 = outdxf.yoben;
    ASSERT_GT(x1 - x0, 0);
    ASSERT_GT(y1 - y0, 0);
    // The ends are taken at fixed shares of the mapped range, so the line is well inside the sheet
    // whatever the profile. With a range from 0 to 100 the line would run from 40 to 60.
    const double ax = x0 + 0.4 * (x1 - x0), ay = y0 + 0.45 * (y1 - y0);
    const double bx = x0 + 0.6 * (x1 - x0), by = y0 + 0.55 * (y1 - y0);
    mincad->CObjektliste.addline(dxflinie(ax, ay, bx, by, {255, 0, 0}, 0.0f, 0));
    mincad->CObjektliste.addline(dxflinie(ax, by, bx, by, {0, 255, 0}, 0.5f, 0));
    ttexte_mincad t = editorprogramm::textwerte(ax, by, QStringLiteral("Weltmass"), 0);
    mincad->CObjektliste.addtext(t);
    // world units per sheet unit (297 per sheet height)
    const double hilfsfaktor = outdxf.msty * blatthoehe / 297;
    Exporteinstellung e;
    e.welt = true;
    e.xoffset = QStringLiteral("1000");
    e.yoffset = QStringLiteral("-50");
    const QString datei = ordner + QStringLiteral("/welt.dxf");
    exportieren(datei, e);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    std::vector<Element> rot;
    for (const Element& x : vonart(elemente(paare(dxfzeilen(dateiinhalt(datei)))), QStringLiteral("LINE")))
        if (x.wert(62) == QStringLiteral("1"))
            rot.push_back(x);
    ASSERT_EQ(rot.size(), 1u);
    double px = rot[0].zahl(10), py = rot[0].zahl(20), qx = rot[0].zahl(11), qy = rot[0].zahl(21);
    // Brings the ends into the order from left to right, so they can be compared with a and b. The
    // y values are swapped along with them, otherwise the slope would be reversed.
    if (px > qx) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    // Two thousandths of the mapped width, because the size of the world units depends on the
    // profile and a fixed number would be too strict or too loose.
    const double tol = 2e-3 * (x1 - x0);
    EXPECT_NEAR(px, ax + 1000, tol);
    EXPECT_NEAR(py, ay - 50, tol);
    EXPECT_NEAR(qx, bx + 1000, tol);
    EXPECT_NEAR(qy, by - 50, tol);
    const std::vector<Element> alle = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    // the text: 0.75 × its height in world units, at its place
    bool text = false;
    for (const Element& x : vonart(alle, QStringLiteral("TEXT")))
        if (x.wert(1) == QStringLiteral("Weltmass")) {
            text = true;
            EXPECT_NEAR(x.zahl(40), 0.75 * 3 * outdxf.msty, 0.01 * 0.75 * 3 * outdxf.msty);
            EXPECT_NEAR(x.zahl(10), ax + 1000, 5 * tol);
        }
    // The loop above checks nothing when the text is absent. The flag turns that silent pass into
    // a failure.
    EXPECT_TRUE(text);
    // the pen width of 0.5 mm: 0.01 × 0.5 × world units per sheet unit
    bool breit = false;
    for (const Element& x : vonart(alle, QStringLiteral("POLYLINE")))
        if (x.wert(62) == QStringLiteral("3")) {
            breit = true;
            // The width in world units depends on the profile, so the expected text is made with
            // the program's own number conversion. The blank in front is the same one seen in "
            // 0.050" for sheet units.
            EXPECT_EQ(x.wert(40), QLatin1Char(' ') + realzutext(1, 3, 0.01 * 0.5 * hilfsfaktor));
            EXPECT_EQ(x.wert(41), x.wert(40));
        }
    EXPECT_TRUE(breit);
}

TEST_F(DxfDreidExport, UmlautsInTheAnsiOrTheOemCodePage)
{
    mincad->CObjektliste.addtext(blatttext(60, 150, QStringLiteral("Größe Ü")));
    const QString ansi = ordner + QStringLiteral("/ansi.dxf"), oem = ordner + QStringLiteral("/oem.dxf");
    exportieren(ansi);
    Exporteinstellung e;
    e.oem = true;
    exportieren(oem, e);
    ASSERT_TRUE(QFile::exists(ansi) && QFile::exists(oem)) << verlauf(gezeigt);
    // Windows-1252: ö F6, ß DF, Ü DC; code page 850: ö 94, ß E1, Ü 9A
    EXPECT_TRUE(dateiinhalt(ansi).contains("\r\nGr\xF6\xDF" "e \xDC\r\n"));
    // The literal is divided before the e because a hexadecimal escape takes in all hexadecimal
    // digits that follow. Written in one piece, the e would be read as part of the escape.
    EXPECT_TRUE(dateiinhalt(oem).contains("\r\nGr\x94\xE1" "e \x9A\r\n"));

    // Characters beyond the code page leave the file's pairs whole, and the
    // box after the save names them.
    mincad->CObjektliste.addtext(blatttext(60, 170, QStringLiteral("5 € ≤ σ Ω")));
    // The steps of exportieren are written out here, since a fourth dialog has to be answered
    // after the save dialog.
    const QString fremd = ordner + QStringLiteral("/fremd.dxf");
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("&OK"), ausfuellen({}));
    dateiwahl(&gezeigt, fremd);
    antworten(&gezeigt, QString());
    hclientfenster->sendCommand(110);
    hclientfenster->paintPending();
    ASSERT_EQ(gezeigt.size(), 4u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[3].titel, QStringLiteral("Hinweis"));
    // The euro sign is missing from the list on purpose: Windows-1252 has it at 80, so it can be
    // written. The three other characters have no place in the code page and are named in the
    // order in which they occur.
    EXPECT_TRUE(gezeigt[3].enthaelt(QStringLiteral("≤σΩ"))) << gezeigt[3].alles();
    const QByteArray b = dateiinhalt(fremd);
    EXPECT_EQ(b.count('\n'), b.count("\r\n"));
    // An even number of lines shows that the characters that could not be written neither added
    // nor swallowed a line, which would shift all later codes into values.
    EXPECT_EQ(dxfzeilen(b).size() % 2, 0);
    EXPECT_TRUE(b.trimmed().endsWith("EOF"));
    EXPECT_TRUE(b.contains("\r\n5 \x80 ")) << "the euro sign of Windows-1252";
}

TEST_F(DxfDreidExport, TheDemoSheetGivesAWellFormedFileInBothModes)
{
    QString demo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, demo));
    keindokument = false;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const QString blatt = ordner + QStringLiteral("/demo_blatt.dxf"), welt = ordner + QStringLiteral("/demo_welt.dxf");
    // the soil signatures scattered from the user's fixed seed
    const int seedvorher = zufallsgenerator;
    zufallsgenerator = 7;
    exportieren(blatt);
    // The counts are fetched directly after each export, because the same writer object produces
    // the next file.
    const DxfEntityCounts nblatt = outdxf.anzahlen();
    Exporteinstellung w;
    w.welt = true;
    exportieren(welt, w);
    const DxfEntityCounts nwelt = outdxf.anzahlen();
    EXPECT_EQ(nblatt.verworfen, 0);
    EXPECT_EQ(nwelt.verworfen, 0) << "entities dropped in world coordinates";
    // Put back before the next ASSERT, which could leave the test and would otherwise hand the
    // changed seed on to later tests.
    zufallsgenerator = seedvorher;
    EXPECT_EQ(nblatt.linien, nwelt.linien);
    EXPECT_EQ(nblatt.fuellungen, nwelt.fuellungen);
    EXPECT_EQ(nblatt.texte, nwelt.texte);
    ASSERT_TRUE(QFile::exists(blatt) && QFile::exists(welt)) << verlauf(gezeigt);
    // Keeps the entities of both files for the comparison at the end. The first entry is the file
    // in sheet units, the second the one in world units.
    std::vector<std::vector<Element>> beide;
    for (const QString& datei : {blatt, welt}) {
        SCOPED_TRACE(datei.toStdString());
        const QByteArray b = dateiinhalt(datei);
        EXPECT_EQ(b.count('\n'), b.count("\r\n"));
        const QStringList z = dxfzeilen(b);
        ASSERT_EQ(z.size() % 2, 0);
        // Walks over the first line of each pair. One missing or surplus line would put a value
        // such as a layer name in this place, and toInt would report it.
        for (qsizetype i = 0; i < z.size(); i += 2) {
            bool ok = false;
            z[i].trimmed().toInt(&ok);
            ASSERT_TRUE(ok) << "line " << i + 1 << " is no group code: " << z[i].toStdString();
        }
        const std::vector<Element> e = elemente(paare(z));
        ASSERT_GT(e.size(), 100u);
        const QStringList layer = {QStringLiteral("VRDLINIE"), QStringLiteral("VRDTEXT"), QStringLiteral("VRDFUELLUNG"),
                                   QStringLiteral("WEISSERHINTERGRUND")};
        int texte = 0, solids = 0;
        for (size_t i = 0; i < e.size(); ++i) {
            const Element& x = e[i];
            const QString& t = x.typ;
            ASSERT_TRUE(t == QStringLiteral("LINE") || t == QStringLiteral("POLYLINE") || t == QStringLiteral("VERTEX") ||
                        t == QStringLiteral("SEQEND") || t == QStringLiteral("TEXT") || t == QStringLiteral("SOLID"))
                << t.toStdString();
            // A SEQEND is excused because it carries no layer group. For the other kinds a missing
            // group 8 reads as an empty name and fails.
            if (t != QStringLiteral("SEQEND"))
                EXPECT_TRUE(layer.contains(x.wert(8))) << t.toStdString() << " on " << x.wert(8).toStdString();
            // The colour is optional, since an entity without it takes the colour of its layer.
            // Where it is written it has to be a number that names a colour; 0 and 256 are
            // refused.
            if (x.hat(62)) {
                const int n = x.wert(62).trimmed().toInt();
                EXPECT_TRUE(n >= 1 && n <= 255) << t.toStdString() << " colour " << n;
            }
            if (t == QStringLiteral("POLYLINE")) {
                // Each line with a pen width is a polyline of its own with exactly two vertices.
                // Longer chains of vertices do not occur, so the three entries behind it can be
                // checked by position.
                ASSERT_LT(i + 3, e.size());
                EXPECT_EQ(e[i + 1].typ, QStringLiteral("VERTEX"));
                EXPECT_EQ(e[i + 2].typ, QStringLiteral("VERTEX"));
                EXPECT_EQ(e[i + 3].typ, QStringLiteral("SEQEND"));
                // in world units the width is a small fraction and may round to 0.000
                if (datei == blatt)
                    EXPECT_GT(x.zahl(40), 0);
            }
            if (t == QStringLiteral("TEXT")) {
                ++texte;
                EXPECT_GT(x.zahl(40), 0) << x.wert(1).toStdString();
                EXPECT_TRUE(x.wert(7) == QStringLiteral("STANDARD") || x.wert(7) == QStringLiteral("GREEKS"));
            }
            if (t == QStringLiteral("SOLID"))
                ++solids;
            // coordinates and text heights with exactly eight decimals, the
            // text angle in the 23-character exponent form
            static const QRegularExpression acht(QStringLiteral("^-?\\d+\\.\\d{8}$"));
            static const QRegularExpression exponent(QStringLiteral("^[ -]\\d\\.\\d{14}E[+-]\\d{4}$"));
            if (t != QStringLiteral("POLYLINE") && t != QStringLiteral("SEQEND"))
                for (int code : {10, 20, 11, 21, 12, 22, 13, 23})
                    if (x.hat(code))
                        EXPECT_TRUE(acht.match(x.wert(code)).hasMatch())
                            << t.toStdString() << " " << code << " \"" << x.wert(code).toStdString() << "\"";
            if (t == QStringLiteral("TEXT")) {
                EXPECT_TRUE(acht.match(x.wert(40)).hasMatch()) << x.wert(40).toStdString();
                EXPECT_TRUE(exponent.match(x.wert(50)).hasMatch()) << "\"" << x.wert(50).toStdString() << "\"";
            }
            for (const Paar& p : x.gruppen) {
                const int code = p.code.trimmed().toInt();
                // In this range the groups hold coordinates, widths, heights and angles. The
                // layout was checked above for some of them; here it is just asked that the value
                // is a finite number, for the polylines too.
                if (code >= 10 && code <= 51) {
                    bool ok = false;
                    const double v = p.wert.trimmed().toDouble(&ok);
                    EXPECT_TRUE(ok && std::isfinite(v)) << t.toStdString() << " " << code << " " << p.wert.toStdString();
                }
            }
        }
        EXPECT_GT(texte, 10);
        EXPECT_GT(solids, 0);
        beide.push_back(e);
    }
    // The same entities in both modes: only their coordinates differ.
    auto zaehlen = [](const std::vector<Element>& e) {
        // Counts entities by kind and layer. The map sorts its keys, so both files give their
        // counts in the same order and can be compared as one string, such as "LINE/VRDLINIE=12 ".
        // A difference names the kind and layer at once.
        std::map<QString, int> n;
        for (const Element& x : e)
            ++n[x.typ + QLatin1Char('/') + x.wert(8)];
        std::string r;
        for (const auto& [k, v] : n)
            r += k.toStdString() + "=" + std::to_string(v) + " ";
        return r;
    };
    EXPECT_EQ(zaehlen(beide[0]), zaehlen(beide[1]));
    // Equal length makes the common index below valid for both lists. The counts above do not show
    // the order, which the loop then compares entry by entry.
    ASSERT_EQ(beide[0].size(), beide[1].size());
    for (size_t i = 0; i < beide[0].size(); ++i) {
        ASSERT_EQ(beide[0][i].typ, beide[1][i].typ) << i;
        EXPECT_EQ(beide[0][i].wert(62), beide[1][i].wert(62)) << i;
        EXPECT_EQ(beide[0][i].wert(1), beide[1][i].wert(1)) << i;
    }
}

TEST_F(DxfDreidExport, TheTitleBlockDrawingIsExportedToo)
{
    // The title block is drawn in millimetres of the whole sheet: a red line
    // along its foot and a text in it reach the file in sheet units.
    kopfcad->CObjektliste.addline(dxflinie(300, 20, 400, 20, {255, 0, 0}, 0.0f, 0));
    kopfcad->CObjektliste.addtext(editorprogramm::textwerte(310, 30, QStringLiteral("Projekt Kopf"), 0));
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const QString datei = ordner + QStringLiteral("/kopf.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const std::vector<Element> e = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    std::vector<Element> rot;
    for (const Element& x : vonart(e, QStringLiteral("LINE")))
        if (x.wert(62) == QStringLiteral("1"))
            rot.push_back(x);
    // The message prints the bits that select the visible layers of the title block, the first
    // thing to look at when the line is missing.
    ASSERT_EQ(rot.size(), 1u) << "title block bits " << kopfcad->mincad_ebenen_darstellen_bits;
    EXPECT_NEAR(std::abs(rot[0].zahl(11) - rot[0].zahl(10)), 100 * k, 0.06);
    EXPECT_NEAR(rot[0].zahl(21), rot[0].zahl(20), 0.03);
    bool text = false;
    for (const Element& x : vonart(e, QStringLiteral("TEXT")))
        if (x.wert(1) == QStringLiteral("Projekt Kopf")) {
            text = true;
            EXPECT_NEAR(x.zahl(20) - rot[0].zahl(20), 10 * k, 1.0);
        }
    EXPECT_TRUE(text);
}

TEST_F(DxfDreidExport, TheExportComesBackThroughTheDxfImport)
{
    mincad->CObjektliste.addline(blattlinie(40, 40, 80, 70, {255, 0, 0}, 0.0f, 0));
    ttexte_mincad t = blatttext(50, 200, QStringLiteral("Pegel B7"));
    mincad->CObjektliste.addtext(t);
    mincad->CObjektliste.addpolygon(blattflaeche({{120, 40}, {160, 40}, {160, 60}, {120, 60}}, {0, 0, 255}));
    const QString datei = ordner + QStringLiteral("/rund.dxf");
    // With pen widths off, lines are written as LINE and not as POLYLINE. The number of LINE
    // entities can then be compared directly with the number of lines that the import returns.
    Exporteinstellung ohnebreiten;
    ohnebreiten.stiftbreiten = false;
    exportieren(datei, ohnebreiten);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const std::vector<Element> e = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    EXPECT_TRUE(vonart(e, QStringLiteral("POLYLINE")).empty()) << "pen widths are off";

    TObjektliste liste;
    TUndoliste undo(true), redo(false);
    tdxfzeichnung z;
    // The import puts its objects into these local lists and leaves the program's own drawing
    // alone. z holds just their addresses, so the lists have to live until dxfdateilesen has
    // returned.
    z.liste = &liste;
    z.undo = &undo;
    z.redo = &redo;
    // A reference to the import object that minicaddxf() hands out, so settings made through it
    // are still there after this test.
    tminicaddxf& imp = minicaddxf();
    imp.dxfvoll = imp.dxfunten = imp.dxflinks = 6;
    // lines and texts keep the colours of the file
    imp.mitstandardfarbelinien = imp.mitstandardfarbetexte = 6;
    // The import opens its own dialog, so the answer has to be waiting before dxfdateilesen is
    // called.
    antwort::druecken(QStringLiteral("DXF-Import"), QStringLiteral("&OK"));
    ASSERT_TRUE(imp.dxfdateilesen(z, datei));
    EXPECT_TRUE(imp.vollstaendiggeladen);
    // Set again as soon as the file is read, since the object outlives this test.
    imp.mitstandardfarbelinien = imp.mitstandardfarbetexte = 5;
    int roteLinien = 0, blauePolygone = 0, texte = 0, linien = 0;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        // An object holds pointers for the different kinds, and the ones that do not apply are
        // empty. Each pointer is therefore tested before it is used.
        if (o.linie) {
            ++linien;
            if (o.linie->myrgb.r == 255 && o.linie->myrgb.g == 0 && o.linie->myrgb.b == 0) {
                ++roteLinien;
                // The line runs 40 mm across and 30 mm up, which gives a length of 50 mm.
                // Comparing the length leaves open which end comes first and where the import
                // places the drawing.
                EXPECT_NEAR(std::hypot(o.linie->x2 - o.linie->x1, o.linie->y2 - o.linie->y1), 50 * k, 0.1);
            }
        }
        if (o.polyg && o.polyg->fuellfarbe.r == 0 && o.polyg->fuellfarbe.g == 0 && o.polyg->fuellfarbe.b == 255) {
            ++blauePolygone;
            EXPECT_NEAR(std::abs(o.polyg->pyg.calcflaeche()), 800 * k * k, 3.0);
        }
        if (o.texte && o.texte->s_s_t.trimmed() == QStringLiteral("Pegel B7"))
            ++texte;
    }
    EXPECT_EQ(roteLinien, 1);
    EXPECT_EQ(blauePolygone, 1);
    EXPECT_EQ(texte, 1);
    // The lines of the sheet itself are counted on both sides, so the import may neither lose nor
    // double a line, even outside the test's own object.
    EXPECT_EQ(qint64(linien), qint64(vonart(e, QStringLiteral("LINE")).size()));
    platform::clearResponders();
}

TEST_F(DxfDreidExport, FillsOfManyCornersCoverThePolygonExactly)
{
    // Fills of five and more corners are cut into triangles: together the
    // SOLIDs cover the polygon, no more and no less, for a convex pentagon,
    // an L, a comb with deep notches and a polygon with a repeated corner.
    struct Fall {
        const char* name;
        rcolor_ext farbe;
        // The colour number expected in the file. As each polygon has a colour of its own, this
        // number is what assigns the SOLIDs to their polygon, so two cases must not share one.
        int nummer;
        std::vector<std::pair<double, double>> punkte;
    };
    const std::vector<Fall> faelle = {
        {"pentagon", {255, 0, 0}, 1, {{80, 40}, {100, 40}, {108, 58}, {90, 70}, {72, 58}}},
        {"L", {0, 255, 0}, 3, {{120, 40}, {160, 40}, {160, 50}, {130, 50}, {130, 80}, {120, 80}}},
        {"comb", {0, 0, 255}, 5,
         {{170, 40}, {230, 40}, {230, 80}, {220, 80}, {220, 45}, {210, 45}, {210, 80}, {200, 80}, {200, 45},
          {190, 45}, {190, 80}, {180, 80}, {180, 45}, {175, 45}, {175, 80}, {170, 80}}},
        {"repeat", {255, 0, 255}, 6, {{80, 100}, {120, 100}, {120, 100}, {120, 130}, {100, 140}, {80, 130}}},
        {"sixty", {0, 255, 255}, 4, {}},
        {"star", {255, 255, 0}, 2, {}},
    };
    // a 60-gon of radius 20 and a star of 24 points with deep notches
    Fall& sechzig = const_cast<Fall&>(faelle[4]);
    // Steps of six degrees. The cases at index 4 and 5 have no corners in the list above and
    // receive them here; a case inserted before them would shift these indices.
    for (int i = 0; i < 60; ++i)
        sechzig.punkte.push_back({300 + 20 * std::cos(i * M_PI / 30), 150 + 20 * std::sin(i * M_PI / 30)});
    Fall& stern = const_cast<Fall&>(faelle[5]);
    // 48 corners in steps of 7.5 degrees, alternately at radius 30 and 8, which makes 24 spikes.
    // The notches reach so far in that a fan of triangles from one corner would cover ground
    // outside the star.
    for (int i = 0; i < 48; ++i) {
        const double r = i % 2 ? 8 : 30;
        stern.punkte.push_back({200 + r * std::cos(i * M_PI / 24), 180 + r * std::sin(i * M_PI / 24)});
    }
    for (const Fall& f : faelle)
        mincad->CObjektliste.addpolygon(blattflaeche(f.punkte, f.farbe));
    const QString datei = ordner + QStringLiteral("/fuellung.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const std::vector<Element> e = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The sum alone proves the cover: missing triangles make it too small, and overlaps or
        // triangles across a notch make it too large.
        double summe = 0;
        int anzahl = 0;
        for (const Element& s : vonart(e, QStringLiteral("SOLID")))
            if (s.wert(62) == QString::number(f.nummer)) {
                summe += solidflaeche(s);
                ++anzahl;
                // a triangle repeats its third corner
                EXPECT_EQ(s.wert(12), s.wert(13));
                EXPECT_EQ(s.wert(22), s.wert(23));
            }
        EXPECT_GT(anzahl, 0);
        // The expected area comes from the corners in square millimetres, hence k twice. For the L
        // it is 40 × 10 + 10 × 30 = 700 mm².
        const double soll = flaecheninhalt(f.punkte) * k * k;
        EXPECT_NEAR(summe, soll, soll * 0.01) << anzahl << " SOLIDs";
    }
}

TEST_F(DxfDreidExport, FillsCutAtTheEdgeOfTheDrawingAreaCoverWhatIsInside)
{
    // The drawing area begins at the left margin; fills reaching past it are
    // cut there, and the SOLIDs cover exactly the part inside.
    const double rand = relrandlinks * blatthoehe;
    ASSERT_GT(rand, 12);
    // Four places across the margin: a lies 15 mm and m 5 mm outside, i lies 15 mm and r 25 mm
    // inside. A bar from a to r therefore has 25 mm of its length inside.
    const double a = rand - 15, m = rand - 5, r = rand + 25, i = rand + 15;
    struct Fall {
        const char* name;
        rcolor_ext farbe;
        int nummer;
        std::vector<std::pair<double, double>> punkte;
        // Worked out by hand. The C keeps two bars of 25 × 10 and the spine of 10 × 20 between
        // them, 700 mm². The two arms keep 500 mm², as their spine lies wholly outside.
        double flaeche; ///< inside the drawing area, mm²
    };
    const std::vector<Fall> faelle = {
        // a C opening to the left: three bars inside
        {"C", {255, 0, 0}, 1, {{a, 100}, {r, 100}, {r, 140}, {a, 140}, {a, 130}, {i, 130}, {i, 110}, {a, 110}},
         25 * 10 * 2 + 10 * 20},
        // two arms inside joined by a spine outside: two separate areas
        {"two arms", {0, 0, 255}, 5, {{a, 160}, {r, 160}, {r, 170}, {m, 170}, {m, 190}, {r, 190}, {r, 200}, {a, 200}},
         25 * 10 * 2},
        // wholly outside
        {"outside", {0, 255, 0}, 3, {{a, 220}, {m, 220}, {m, 240}, {a + 3, 245}, {a, 240}}, 0},
    };
    for (const Fall& f : faelle)
        mincad->CObjektliste.addpolygon(blattflaeche(f.punkte, f.farbe));
    const QString datei = ordner + QStringLiteral("/rand.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const std::vector<Element> e = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        double summe = 0;
        int anzahl = 0;
        for (const Element& s : vonart(e, QStringLiteral("SOLID")))
            if (s.wert(62) == QString::number(f.nummer)) {
                summe += solidflaeche(s);
                ++anzahl;
            }
        // The tolerance is a fixed 2.5 mm² in sheet units and not a share of the expected area,
        // because one case expects 0 and a share of that would allow nothing.
        EXPECT_NEAR(summe, f.flaeche * k * k, 0.01 * 250 * k * k) << anzahl << " SOLIDs";
        // A fill wholly outside has to vanish completely. The sum would not notice SOLIDs without
        // area, so they are counted.
        if (f.flaeche == 0)
            EXPECT_EQ(anzahl, 0);
    }
}

TEST_F(DxfDreidExport, LargeFillsAreCoveredWhole)
{
    // A circle of 3000 corners and a wavy band of 2000: fills of many
    // corners are written whole, not dropped.
    std::vector<std::pair<double, double>> kreis, band;
    // The outline comes so close to the circle that its area is practically 1600 π, about 5027
    // mm².
    for (int i = 0; i < 3000; ++i)
        kreis.push_back({300 + 40 * std::cos(i * 2 * M_PI / 3000), 150 + 40 * std::sin(i * 2 * M_PI / 3000)});
    for (int i = 0; i < 1000; ++i)
        band.push_back({80 + i * 0.15, 200 + 5 * std::sin(i * 0.1)});
    // The upper edge runs back from right to left, so the outline closes without crossing itself.
    // Both edges have the same wave, which makes the band 10 mm high all along and about 149.85 ×
    // 10 mm² in area.
    for (int i = 999; i >= 0; --i)
        band.push_back({80 + i * 0.15, 210 + 5 * std::sin(i * 0.1)});
    mincad->CObjektliste.addpolygon(blattflaeche(kreis, {255, 0, 0}));
    mincad->CObjektliste.addpolygon(blattflaeche(band, {0, 0, 255}));
    const QString datei = ordner + QStringLiteral("/gross.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const std::vector<Element> e = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    for (const auto& [nummer, punkte] : {std::pair{1, kreis}, std::pair{5, band}}) {
        SCOPED_TRACE(nummer);
        double summe = 0;
        for (const Element& s : vonart(e, QStringLiteral("SOLID")))
            if (s.wert(62) == QString::number(nummer))
                summe += solidflaeche(s);
        const double soll = flaecheninhalt(punkte) * k * k;
        // One percent of the whole is far more than one of the thin triangles, but a fill cut
        // short at some number of corners would miss much more than that.
        EXPECT_NEAR(summe, soll, 0.01 * soll);
    }
}

TEST_F(DxfDreidExport, AFillWhoseCutAtTheEdgeHasMoreCornersThanItHad)
{
    // A comb whose tooth tips reach past the left margin: cutting it there
    // turns every tip into two corners. With 2400 teeth that makes some 7200
    // corners out of 4800. Beside it the same comb with 240 coarse teeth,
    // and the fine comb wholly inside the drawing area.
    const double rand = relrandlinks * blatthoehe;
    struct Fall {
        const char* name;
        int zaehne;
        // h is the pitch of the teeth, spitze the x of their tips and y0 the foot of the comb, all
        // in millimetres. Both pitches give a comb of 120 mm: 2400 × 0.05 and 240 × 0.5.
        double h, spitze, y0;
        rcolor_ext farbe;
        int nummer;
    };
    const Fall faelle[] = {
        {"fine, cut", 2400, 0.05, rand - 2, 60, {255, 0, 0}, 1},
        {"coarse, cut", 240, 0.5, rand - 2, 160, {0, 0, 255}, 5},
        {"fine, inside", 2400, 0.05, rand + 3, 60, {0, 255, 0}, 3},
    };
    std::vector<std::vector<std::pair<double, double>>> innen;
    for (const Fall& f : faelle) {
        // Moves the comb that is to stay whole 60 mm to the right. Its tips lie right of the
        // margin even without the shift, so it is never cut.
        const double dx = f.spitze > rand ? 60 : 0;
        std::vector<std::pair<double, double>> kamm;
        kamm.push_back({rand + 30 + dx, f.y0});
        // A tooth adds two corners: the root 10 mm inside the margin and the tip half a pitch
        // higher. The root of the next tooth closes it.
        for (int j = 0; j < f.zaehne; ++j) {
            kamm.push_back({rand + 10 + dx, f.y0 + j * f.h});
            kamm.push_back({f.spitze + dx, f.y0 + (j + 0.5) * f.h});
        }
        kamm.push_back({rand + 10 + dx, f.y0 + f.zaehne * f.h});
        kamm.push_back({rand + 30 + dx, f.y0 + f.zaehne * f.h});
        // Two corners for each of the 2400 teeth and three for the body make 4803. The corner
        // count has to stay below 5000 before the cut, so that it is the cut that drives it
        // higher.
        ASSERT_LT(kamm.size(), 5000u);
        // the part right of the margin, cut by hand
        std::vector<std::pair<double, double>> drin;
        // Cuts at one vertical line: corners inside are kept, and wherever an edge changes sides
        // its crossing point is added. The modulo includes the edge from the last corner back to
        // the first.
        for (size_t i = 0; i < kamm.size(); ++i) {
            const auto a = kamm[i], b = kamm[(i + 1) % kamm.size()];
            const bool ain = a.first >= rand, bin = b.first >= rand;
            if (ain)
                drin.push_back(a);
            if (ain != bin) {
                // The share of the edge up to the margin. From a root at rand + 10 to a tip at
                // rand - 2 it is -10 / -12 = 0.833. The division cannot be by zero, because the
                // two ends lie on different sides.
                const double t = (rand - a.first) / (b.first - a.first);
                drin.push_back({rand, a.second + t * (b.second - a.second)});
            }
        }
        innen.push_back(drin);
        mincad->CObjektliste.addpolygon(blattflaeche(kamm, f.farbe));
    }
    // Each cut tooth leaves its root and two crossing points, 3 × 2400 + 3 = 7203 corners. This
    // makes sure that the case really exceeds the 4803 corners it began with.
    EXPECT_GT(innen[0].size(), 7000u);
    const QString datei = ordner + QStringLiteral("/kamm.dxf");
    exportieren(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    const std::vector<Element> e = elemente(paare(dxfzeilen(dateiinhalt(datei))));
    for (size_t n = 0; n < std::size(faelle); ++n) {
        SCOPED_TRACE(faelle[n].name);
        double summe = 0;
        int anzahl = 0;
        for (const Element& s : vonart(e, QStringLiteral("SOLID")))
            if (s.wert(62) == QString::number(faelle[n].nummer)) {
                summe += solidflaeche(s);
                ++anzahl;
            }
        // Both cut combs come to 3100 mm²: the body of 20 × 120, plus teeth of 720 less a 36th for
        // the tips, since a tip is 2 mm of a tooth 12 mm long. The uncut comb has shorter teeth
        // and comes to 2820 mm².
        const double soll = flaecheninhalt(innen[n]) * k * k;
        EXPECT_NEAR(summe, soll, 0.02 * soll) << anzahl << " SOLIDs";
    }
}

TEST_F(DxfDreidExport, WhiteFillsFollowTheChosenHandling)
{
    mincad->CObjektliste.addpolygon(blattflaeche({{120, 40}, {160, 40}, {160, 60}, {120, 60}}, {255, 255, 255}));
    struct Fall {
        int eintrag;
        const char* farbe; ///< colour line of the layer, nullptr: no layer
        const char* flag;
        bool solid;
    };
    // In DXF a negative colour number means that the layer is switched off, and flag 1 that it is
    // frozen. Entries 1 and 2 thus keep the fills in the file but hide them, while entry 3 writes
    // neither the layer nor the fills.
    const Fall faelle[] = {
        {0, "   254", "   0", true},
        {1, "   -254", "   0", true},
        {2, "   254", "   1", true},
        {3, nullptr, nullptr, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        gezeigt.clear();
        const QString datei = ordner + QStringLiteral("/weiss%1.dxf").arg(f.eintrag);
        Exporteinstellung e;
        e.weiss = f.eintrag;
        exportieren(datei, e);
        ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
        const QByteArray b = dateiinhalt(datei);
        const std::vector<Paar> p = paare(dxfzeilen(b));
        // Stays empty when the layer is not in the table, which is the expected result for the
        // last entry. An Element without content could not be told from a layer with empty values.
        std::optional<Element> layer;
        for (const Element& x : elemente(p, QStringLiteral("TABLES")))
            if (x.typ == QStringLiteral("LAYER") && x.wert(2) == QStringLiteral("WEISSERHINTERGRUND"))
                layer = x;
        int weisse = 0;
        for (const Element& s : vonart(elemente(p), QStringLiteral("SOLID")))
            if (s.wert(8) == QStringLiteral("WEISSERHINTERGRUND")) {
                ++weisse;
                // A colour written on the fill itself would override the layer, and the choice
                // made for the layer's colour would have no effect.
                EXPECT_FALSE(s.hat(62)) << "a white area takes its layer's colour";
            }
        if (f.farbe) {
            ASSERT_TRUE(layer.has_value());
            EXPECT_EQ(layer->wert(62), QString::fromLatin1(f.farbe));
            EXPECT_EQ(layer->wert(70), QString::fromLatin1(f.flag));
            EXPECT_TRUE(b.contains("  2\r\nLAYER\r\n  70\r\n     4\r\n"));
        } else {
            EXPECT_FALSE(layer.has_value());
            // The announced size has to fall from 4 to 3 together with the missing entry, because
            // readers may rely on this number.
            EXPECT_TRUE(b.contains("  2\r\nLAYER\r\n  70\r\n     3\r\n"));
        }
        // Asks whether there are any, not how many, because the sheet can have white areas of its
        // own besides the test's rectangle.
        EXPECT_EQ(weisse > 0, f.solid) << weisse;
    }
}

TEST_F(DxfDreidExport, OneColourForAllAndOffsetsAsTyped)
{
    mincad->CObjektliste.addline(blattlinie(40, 40, 80, 70, {255, 0, 0}, 0.0f, 0));
    ttexte_mincad t = blatttext(50, 200, QStringLiteral("Einfarbig"));
    t.ro = 255;
    mincad->CObjektliste.addtext(t);
    const QString a = ordner + QStringLiteral("/a.dxf"), b = ordner + QStringLiteral("/b.dxf");
    exportieren(a);
    Exporteinstellung e;
    e.alleliniengleich = e.alletextegleich = true;
    e.xoffset = QStringLiteral("100.5");
    e.yoffset = QStringLiteral("-20");
    e.faktor = QStringLiteral("1.5");
    exportieren(b, e);
    ASSERT_TRUE(QFile::exists(a) && QFile::exists(b)) << verlauf(gezeigt);
    const std::vector<Element> ea = elemente(paare(dxfzeilen(dateiinhalt(a))));
    const std::vector<Element> eb = elemente(paare(dxfzeilen(dateiinhalt(b))));
    // The settings may change colours, sizes and places but not the number or order of the
    // entities. This is what allows the two files to be compared entry by entry.
    ASSERT_EQ(ea.size(), eb.size());
    for (size_t i = 0; i < ea.size(); ++i) {
        if (ea[i].typ == QStringLiteral("LINE") || ea[i].typ == QStringLiteral("TEXT") ||
            ea[i].typ == QStringLiteral("POLYLINE")) {
            // An entity without group 62 takes the colour of its layer, so the missing group is
            // the proof that one colour is used for all.
            EXPECT_FALSE(eb[i].hat(62)) << "every line and text in its layer's colour: " << i;
        }
        // The place of a polyline is given by its vertices, so these are compared and the POLYLINE
        // entry itself is left out.
        if (ea[i].typ == QStringLiteral("LINE") || ea[i].typ == QStringLiteral("TEXT") ||
            ea[i].typ == QStringLiteral("VERTEX") || ea[i].typ == QStringLiteral("SOLID")) {
            EXPECT_NEAR(eb[i].zahl(10) - ea[i].zahl(10), 100.5, 1e-6) << ea[i].typ.toStdString();
            EXPECT_NEAR(eb[i].zahl(20) - ea[i].zahl(20), -20, 1e-6) << ea[i].typ.toStdString();
        }
        // The factor goes from 0.75 to 1.5, so each text has to be exactly twice as high, whatever
        // size it had.
        if (ea[i].typ == QStringLiteral("TEXT"))
            EXPECT_NEAR(eb[i].zahl(40), ea[i].zahl(40) * 2, 1e-6);
    }
    // the red line of the first file had its colour
    bool rot = false;
    for (const Element& x : vonart(ea, QStringLiteral("LINE")))
        rot = rot || x.wert(62) == QStringLiteral("1");
    // Without this check the test could pass on a sheet where no line ever had a colour of its
    // own.
    EXPECT_TRUE(rot);
    // and the settings hold for the next export: the dialog shows them again
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    // The dialog is only read and then left with "Abbruch", so no save dialog follows and no third
    // answer is queued.
    antworten(&gezeigt, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerelementoder0(d, QStringLiteral("&für alle"))));
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("x [m]:"))).trimmed().toDouble(), 100.5);
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("y [m]:"))).trimmed().toDouble(), -20);
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("Faktor Schriftgröße [-]:"))).trimmed().toDouble(), 1.5);
    });
    hclientfenster->sendCommand(110);
}

TEST_F(DxfDreidExport, ColoursChosenForTheLayers)
{
    // Colours chosen with the buttons of the settings dialog become the
    // layers' colour numbers; a cancelled colour dialog changes nothing.
    const qint32 linie = outdxf.liniennr, text = outdxf.textnr, weiss = outdxf.weissnr;
    // A black horizontal line of 30 mm. It is found again by this shape, because black is written
    // without a colour group.
    mincad->CObjektliste.addline(blattlinie(60, 60, 90, 60, {0, 0, 0}, 0.0f, 0));
    QStringList farbtitel;
    // Queues the answer to one colour dialog. With ok false the dialog is cancelled and the colour
    // passed is not used. The titles are collected through a reference, so farbtitel has to exist
    // until the command has run.
    auto farbe = [&farbtitel](quint32 rgb, bool ok) {
        platform::queueResponder([&farbtitel, rgb, ok](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << r.title.toStdString();
            farbtitel << r.title;
            if (r.kind != platform::ModalKind::ColorDialog || !ok)
                return 0;
            // The cast is valid only for a colour dialog, which is why the kind is checked first
            // and other dialogs are left with 0.
            static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
            return 1;
        });
    };
    // The answers alternate: a colour button uses up one answer, the colour dialog the next, and
    // then the settings dialog has to be answered again. The order of this queue is the order of
    // the clicks.
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("Standard-&Linienfarbe"), ausfuellen({}));
    // The colour is given as red, green, blue from left to right. 0x0000FF is therefore blue and
    // leads to number 5, and 0xFF0000 further down is red and leads to number 1.
    farbe(0x0000FF, true);
    antworten(&gezeigt, QStringLiteral("\"&Weiße Farbflächen\""));
    farbe(0xFF0000, true);
    antworten(&gezeigt, QStringLiteral("Standard-&Textfarbe  "));
    farbe(0x00FF00, false);
    antworten(&gezeigt, QStringLiteral("&OK"));
    const QString datei = ordner + QStringLiteral("/farben.dxf");
    dateiwahl(&gezeigt, datei);
    hclientfenster->sendCommand(110);
    // The new numbers are copied and the old ones put back at once, before an ASSERT can leave the
    // test.
    const qint32 linieneu = outdxf.liniennr, textneu = outdxf.textnr, weissneu = outdxf.weissnr;
    outdxf.liniennr = linie;
    outdxf.textnr = text;
    outdxf.weissnr = weiss;
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    ASSERT_EQ(farbtitel.size(), 3);
    EXPECT_TRUE(farbtitel[0].contains(QStringLiteral("Linienfarbe"))) << farbtitel[0].toStdString();
    EXPECT_TRUE(farbtitel[1].contains(QStringLiteral("Weißer Hintergrund"))) << farbtitel[1].toStdString();
    EXPECT_TRUE(farbtitel[2].contains(QStringLiteral("Textfarbe"))) << farbtitel[2].toStdString();
    EXPECT_EQ(linieneu, 5);
    EXPECT_EQ(weissneu, 1);
    // The responder for the text colour was cancelled, so its green must not have arrived here.
    EXPECT_EQ(textneu, text);
    const std::vector<Paar> p = paare(dxfzeilen(dateiinhalt(datei)));
    std::map<QString, QString> farben;
    for (const Element& x : elemente(p, QStringLiteral("TABLES")))
        if (x.typ == QStringLiteral("LAYER"))
            farben[x.wert(2)] = x.wert(62);
    EXPECT_EQ(farben[QStringLiteral("VRDLINIE")], QStringLiteral("   5"));
    EXPECT_EQ(farben[QStringLiteral("WEISSERHINTERGRUND")], QStringLiteral("   1"));
    EXPECT_EQ(farben[QStringLiteral("VRDTEXT")], QStringLiteral("   ") + QString::number(text));
    // the black line takes its layer's colour
    bool schwarz = false;
    // Looks for a horizontal line of the right length. The flag after the loop makes sure that one
    // was found at all, since the check inside would otherwise be skipped.
    for (const Element& x : vonart(elemente(p), QStringLiteral("LINE")))
        if (std::abs(x.zahl(20) - x.zahl(21)) < 1e-6 && std::abs(std::abs(x.zahl(11) - x.zahl(10)) - 30 * k) < 0.06) {
            schwarz = true;
            EXPECT_FALSE(x.hat(62));
        }
    EXPECT_TRUE(schwarz);
}

TEST_F(DxfDreidExport, NegativeFontFactorIsRefusedAndTheDialogComesBack)
{
    const QString datei = ordner + QStringLiteral("/faktor.dxf");
    Exporteinstellung falsch;
    falsch.faktor = QStringLiteral("-0.5");
    // Five answers in the order of the dialogs: output box, settings with the negative factor,
    // error box, settings again, save dialog.
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("&OK"), ausfuellen(falsch));
    antworten(&gezeigt, QStringLiteral("OK"));
    // Just the factor is typed in the second round. The other fields have to keep what was entered
    // in the round that was refused.
    antworten(&gezeigt, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Faktor Schriftgröße [-]:"), QStringLiteral("0.5"));
    });
    dateiwahl(&gezeigt, datei);
    mincad->CObjektliste.addtext(blatttext(50, 200, QStringLiteral("Faktor")));
    hclientfenster->sendCommand(110);
    ASSERT_GE(gezeigt.size(), 4u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("DXF-Export einstellen"));
    EXPECT_EQ(gezeigt[2].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(meldungstext(gezeigt[2].text), QStringLiteral("Faktor < 0.0 !"));
    EXPECT_EQ(gezeigt[3].titel, QStringLiteral("DXF-Export einstellen"));
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(gezeigt);
    // A height of 0.5 × 3 mm proves that the corrected factor was used, and neither the refused
    // one nor the default of 0.75.
    for (const Element& x : vonart(elemente(paare(dxfzeilen(dateiinhalt(datei)))), QStringLiteral("TEXT")))
        if (x.wert(1) == QStringLiteral("Faktor"))
            EXPECT_NEAR(x.zahl(40), 0.5 * 3 * k, 0.02);
}

TEST_F(DxfDreidExport, CancelledDialogsWriteNothing)
{
    // The folder's content is compared as a whole at the end, so a file under an unexpected name
    // would be noticed too.
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    // the settings dialog cancelled: no save dialog
    exportieren(ordner + QStringLiteral("/nie.dxf"), {}, QStringLiteral("&Abbruch"));
    ASSERT_EQ(gezeigt.size(), 2u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("DXF-Export einstellen"));
    // the save dialog cancelled
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("&OK"));
    // An empty file name stands for the save dialog being cancelled.
    dateiwahl(&gezeigt, QString());
    hclientfenster->sendCommand(110);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[2].art, platform::ModalKind::FileDialog);
    EXPECT_EQ(gezeigt[2].vorschlag.right(4).toLower(), QStringLiteral(".dxf"));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);
    // A cancelled export also has to give back the state it needed: the output device returns to 0
    // and the main window takes input again.
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
}

TEST_F(DxfDreidExport, TargetsThatCannotBeWrittenSayFehlerAndKeepTheOldFile)
{
    // A folder where the file should be: it cannot be opened.
    const QString ordnerziel = ordner + QStringLiteral("/ordner.dxf");
    // A folder of that name exists, so opening the target for writing fails for any user, with
    // whatever rights the test runs.
    ASSERT_TRUE(QDir().mkpath(ordnerziel));
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("&OK"));
    dateiwahl(&gezeigt, ordnerziel);
    antworten(&gezeigt, QStringLiteral("OK"));
    hclientfenster->sendCommand(110);
    const Gezeigt* f = gefunden(QStringLiteral("nicht öffnen !"));
    ASSERT_NE(f, nullptr) << verlauf(gezeigt);
    EXPECT_EQ(f->titel, QStringLiteral("Fehler"));
    // meldungstext turns the "|" of the message into line breaks, which is why a line break is
    // expected here.
    EXPECT_TRUE(meldungstext(f->text).startsWith(QStringLiteral("Kann Datei \n"))) << f->text.toStdString();
    EXPECT_TRUE(f->text.contains(QStringLiteral("ordner.dxf"))) << f->text.toStdString();
    EXPECT_TRUE(QFileInfo(ordnerziel).isDir());
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());

    // A good file that cannot be replaced: it stays as it was, and the user is told.
    const QString fest = ordner + QStringLiteral("/fest.dxf");
    const QByteArray festinhalt = "  0\r\nEOF\r\n";
    {
        QFile d(fest);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(festinhalt);
    }
    // Where the system does not allow the file to be locked, the function returns false and this
    // part is left out, as the write would then succeed.
    if (unveraenderlich(fest, true)) {
        gezeigt.clear();
        antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
        antworten(&gezeigt, QStringLiteral("&OK"));
        dateiwahl(&gezeigt, fest);
        antworten(&gezeigt, QString());
        hclientfenster->sendCommand(110);
        // The lock is lifted before the checks, so that the file can be removed later whatever
        // their result.
        unveraenderlich(fest, false);
        EXPECT_EQ(dateiinhalt(fest), festinhalt);
        bool gesagt = false;
        for (const Gezeigt& g : gezeigt)
            gesagt = gesagt || g.titel == QStringLiteral("Fehler");
        EXPECT_TRUE(gesagt) << verlauf(gezeigt);
        EXPECT_EQ(ausgabegeraet, 0);
        // The number of boxes shown is not fixed here, so an answer may be left over. It must not
        // reach the next dialog.
        platform::clearResponders();
    }

    // A full disk half-way: the good file of that name stays whole, nothing
    // half-written stays beside it, and the user is told.
    for (int i = 0; i < 200; ++i)
        mincad->CObjektliste.addline(blattlinie(10 + i, 20, 10 + i, 250, {255, 0, 0}, 0.0f, 0));
    const QString gut = ordner + QStringLiteral("/gut.dxf");
    // The old content is deliberately short and complete, so that a replaced, shortened or
    // extended file differs from it at once.
    const QByteArray alt = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    {
        QFile d(gut);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(alt);
    }
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);
    gezeigt.clear();
    antworten(&gezeigt, QStringLiteral("&DXF-Datei"));
    antworten(&gezeigt, QStringLiteral("&OK"));
    dateiwahl(&gezeigt, gut);
    antworten(&gezeigt, QString());
    {
        // The limit on the file size holds until the end of this block. The 200 lines take well
        // over 20000 bytes, so the write breaks off part of the way at 6000.
        Dateigrenze grenze(6000);
        ASSERT_TRUE(grenze.ok());
        hclientfenster->sendCommand(110);
    }
    EXPECT_EQ(dateiinhalt(gut), alt) << "the good file was replaced by a half-written one";
    // The same list of names as before shows that no temporary file was left behind after the
    // failed write.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);
    bool fehler = false;
    for (const Gezeigt& g : gezeigt)
        fehler = fehler || g.titel == QStringLiteral("Fehler");
    EXPECT_TRUE(fehler) << "a failed write is reported: " << verlauf(gezeigt);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_TRUE(hclientfenster->isEnabled());
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// The writer as the kernel drives it

TEST(DxfDreidSchreiber, LineTypesClosingPointsAndUnsafeValues)
{
    const QString datei = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/kern.dxf");
    // A writer of its own, separate from the program's outdxf, so the calls below reach it
    // directly without dialogs or a painted sheet.
    toutdxf w;
    EXPECT_TRUE(w.closeplot()) << "closing without an open file does nothing";
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_TRUE(w.Initplot(datei, 420, 297)) << w.fehlertext().toStdString();
    EXPECT_TRUE(w.getinit());
    // With this value lines come out as LINE even though a pen width of 0.5 is passed below, which
    // lets the line types be read from group 6.
    w.mitstiftbreiten = 6;
    // The clip limits are global and are read by the writer. They are widened for this test and
    // have to be put back, as later drawing uses them too.
    const double clipvorher[4] = {clipxmin, clipxmax, clipymin, clipymax};
    clipxmin = clipymin = 0;
    clipxmax = clipymax = 14270;
    // Each kind gets its own height, so the lines do not coincide. Kind 4 is one beyond the four
    // known types and is expected to fall back to the solid one.
    for (qint32 art = 0; art <= 4; ++art)
        w.DxfLinie(1000, 1000 * (art + 1), 5000, 1000 * (art + 1), 0, 0, 0, 0.5f, art);
    // a closed four-point list: its closing point is dropped, one triangle
    tfillpoly py;
    py.anz = 4;
    py.poly[1] = {1000, 1000};
    py.poly[2] = {3000, 1000};
    py.poly[3] = {3000, 3000};
    py.poly[4] = {1000, 1000};
    w.DxfSolid(py, {255, 0, 0});
    // DxfSolid changes the list it is given: the closing point equal to the first is taken off and
    // the count drops from 4 to 3. A caller that uses the polygon again gets the shortened one.
    EXPECT_EQ(py.anz, 3);
    // texts in the Symbol font use the Greek style, in any case
    w.DxfTexte(2000, 2000, QStringLiteral("abc"), QStringLiteral("SyMbOl"), 0, 0, 0, 3, 90);
    // angles in the exponent form
    for (double winkel : {0.5, -45.0, 123.456, 359.999999, 1e-7})
        w.DxfTexte(2000, 3000, QStringLiteral("Winkel"), QString(), 0, 0, 0, 3, winkel);
    // a text with line breaks in it, and coordinates that are no numbers
    w.DxfTexte(2000, 2500, QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3"), QString(), 0, 0, 0, 3, 0);
    w.DxfLinie(std::nan(""), 0, 100, 100, 0, 0, 0, 0, 0);
    w.DxfTexte(std::numeric_limits<double>::infinity(), 0, QStringLiteral("weg"), QString(), 0, 0, 0, 3, 0);
    // The file is read only after closeplot, which also has to report success although unusable
    // values were passed before.
    EXPECT_TRUE(w.closeplot());
    EXPECT_FALSE(w.getinit());
    clipxmin = clipvorher[0];
    clipxmax = clipvorher[1];
    clipymin = clipvorher[2];
    clipymax = clipvorher[3];

    const QByteArray b = dateiinhalt(datei);
    const QStringList z = dxfzeilen(b);
    EXPECT_EQ(b.count('\n'), b.count("\r\n")) << "a line break inside a value";
    EXPECT_EQ(z.size() % 2, 0);
    const std::vector<Element> e = elemente(paare(z));
    std::vector<QString> typen;
    // Exactly five types are expected, so the line with a coordinate that is no number must not
    // have left a LINE behind.
    for (const Element& x : vonart(e, QStringLiteral("LINE")))
        typen.push_back(x.wert(6));
    EXPECT_EQ(typen, (std::vector<QString>{QStringLiteral("DURCHGEZOGEN"), QStringLiteral("GESTRICHELT"),
                                            QStringLiteral("STRICHPUNKT"), QStringLiteral("PUNKT"),
                                            QStringLiteral("DURCHGEZOGEN")}));
    const std::vector<Element> solids = vonart(e, QStringLiteral("SOLID"));
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].wert(62), QStringLiteral("1"));
    // A triangle is written by repeating its third corner in the fourth place. The texts are
    // compared, not the numbers, so both have to be written identically.
    EXPECT_EQ(solids[0].wert(12), solids[0].wert(13));
    EXPECT_EQ(solids[0].wert(22), solids[0].wert(23));
    const std::vector<Element> texte = vonart(e, QStringLiteral("TEXT"));
    ASSERT_GE(texte.size(), 2u);
    EXPECT_EQ(texte[0].wert(7), QStringLiteral("GREEKS"));
    EXPECT_EQ(texte[0].wert(50), QStringLiteral(" 9.00000000000000E+0001"));
    EXPECT_EQ(texte[0].wert(72), QStringLiteral("  0"));
    // The order of the calls gives the indices: 0 is the Symbol text, 1 to 5 are the five angles
    // and 6 is the text with line breaks.
    ASSERT_GE(texte.size(), 7u);
    // A sign or blank, one digit, the point, 14 decimals and an exponent of four digits with its
    // sign, 23 characters in all. 123.456 becomes " 1.23456000000000E+0002".
    const QStringList winkel = {QStringLiteral(" 5.00000000000000E-0001"), QStringLiteral("-4.50000000000000E+0001"),
                                QStringLiteral(" 1.23456000000000E+0002"), QStringLiteral(" 3.59999999000000E+0002"),
                                QStringLiteral(" 1.00000000000000E-0007")};
    for (qsizetype i = 0; i < winkel.size(); ++i)
        EXPECT_EQ(texte[size_t(i + 1)].wert(50), winkel[i]);
    EXPECT_EQ(texte[6].wert(7), QStringLiteral("STANDARD"));
    // Just the beginning is fixed. What replaces the line breaks is left open, as long as the
    // pairs stay whole, which the line counts above check.
    EXPECT_TRUE(texte[6].wert(1).startsWith(QStringLiteral("Zeile 1"))) << texte[6].wert(1).toStdString();
    for (const Element& x : e)
        for (const Paar& p : x.gruppen) {
            const int code = p.code.trimmed().toInt();
            if (code >= 10 && code <= 59) {
                bool ok = false;
                const double v = p.wert.trimmed().toDouble(&ok);
                EXPECT_TRUE(ok && std::isfinite(v)) << x.typ.toStdString() << " " << code << " = "
                                                   << p.wert.toStdString();
            }
        }
}

TEST(DxfDreidSchreiber, FillCutAtTheClipEdgeManyTimes)
{
    // A comb of 240 teeth in device units whose tips reach 400 units past
    // the left clip edge, beside a square of 1000 × 1000 units that gives
    // the scale of the output.
    const QString datei = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/kammkern.dxf");
    toutdxf w;
    ASSERT_TRUE(w.Initplot(datei, 420, 297)) << w.fehlertext().toStdString();
    const double clipvorher[4] = {clipxmin, clipxmax, clipymin, clipymax};
    clipxmin = clipymin = 0;
    clipxmax = clipymax = 60000;
    tfillpoly q;
    // The corners of a tfillpoly are numbered from 1, so the count is also the index of the last
    // corner.
    q.anz = 4;
    q.poly[1] = {20000, 20000};
    q.poly[2] = {21000, 20000};
    q.poly[3] = {21000, 21000};
    q.poly[4] = {20000, 21000};
    // The square is not cut by the clip limits. Its area in the file therefore gives the factor
    // between device units and output units.
    w.DxfSolid(q, {0, 0, 255});
    // the same with 2400 teeth of 2 or 3 units, as a fine comb drawn on the
    // sheet reaches the writer: 4800 corners, over 7000 once it is cut
    tfillpoly fein;
    std::vector<std::pair<double, double>> feinkamm;
    feinkamm.push_back({1442, 30000});
    // The pitch of 2.4 is rounded to whole device units, so the roots lie at 0, 2, 5, 7, 10 and so
    // on above 30000. The last root is at 2400 × 2.4 = 5760.
    for (int j = 0; j < 2400; ++j) {
        feinkamm.push_back({481, 30000 + std::round(2.4 * j)});
        feinkamm.push_back({-96, 30000 + std::round(2.4 * j + 1.2)});
    }
    feinkamm.push_back({481, 30000 + 5760});
    feinkamm.push_back({1442, 30000 + 5760});
    fein.anz = qint32(feinkamm.size());
    for (size_t i = 0; i < feinkamm.size(); ++i)
        fein.poly[i + 1] = {qint32(feinkamm[i].first), qint32(feinkamm[i].second)};
    std::vector<std::pair<double, double>> feininnen;
    // The same cut by hand as in the sheet test, here at x = 0. It works on the rounded corners,
    // so that rounding does not count as an error of the writer.
    for (size_t i = 0; i < feinkamm.size(); ++i) {
        const auto a = feinkamm[i], b = feinkamm[(i + 1) % feinkamm.size()];
        if (a.first >= 0)
            feininnen.push_back(a);
        if ((a.first >= 0) != (b.first >= 0))
            feininnen.push_back({0, a.second + (0 - a.first) / (b.first - a.first) * (b.second - a.second)});
    }
    std::vector<std::pair<double, double>> kamm;
    kamm.push_back({6000, 0});
    for (int j = 0; j < 240; ++j) {
        // A tooth is 2400 units long from its root at 2000 to its tip at -400, and 100 units high.
        // A sixth of its length lies left of the edge.
        kamm.push_back({2000, 100.0 * j});
        kamm.push_back({-400, 100.0 * j + 50});
    }
    kamm.push_back({2000, 24000});
    kamm.push_back({6000, 24000});
    tfillpoly py;
    py.anz = qint32(kamm.size());
    for (size_t i = 0; i < kamm.size(); ++i)
        py.poly[i + 1] = {qint32(kamm[i].first), qint32(kamm[i].second)};
    w.DxfSolid(py, {255, 0, 0});
    w.DxfSolid(fein, {0, 255, 0});
    EXPECT_TRUE(w.closeplot());
    clipxmin = clipvorher[0];
    clipxmax = clipvorher[1];
    clipymin = clipvorher[2];
    clipymax = clipvorher[3];
    // by hand: 4000 × 24000 and 240 teeth of 2400 × 100 / 2, less their
    // tips left of the edge (similar, a sixth of the size)
    const double zahn = 2400.0 * 100 / 2;
    // A whole tooth has 120000 square units and loses a 36th of them. 240 teeth come to 28
    // million, and with the body of 96 million the expected area is 124 million.
    const double soll = 4000.0 * 24000 + 240 * (zahn - zahn / 36);
    double quadrat = 0, summe = 0, feinsumme = 0;
    int anzahl = 0;
    for (const Element& s : vonart(elemente(paare(dxfzeilen(dateiinhalt(datei)))), QStringLiteral("SOLID"))) {
        if (s.wert(62) == QStringLiteral("5"))
            quadrat += solidflaeche(s);
        if (s.wert(62) == QStringLiteral("3"))
            feinsumme += solidflaeche(s);
        if (s.wert(62) == QStringLiteral("1")) {
            summe += solidflaeche(s);
            ++anzahl;
        }
    }
    // Stops before the division below. Without the square there is no scale, and the two sums
    // would mean nothing.
    ASSERT_GT(quadrat, 0);
    const double skala = quadrat / 1e6; // output area per device unit²
    EXPECT_NEAR(summe / skala, soll, 0.01 * soll) << anzahl << " SOLIDs";
    const double feinsoll = flaecheninhalt(feininnen);
    // The fine comb gets twice the tolerance of the coarse one, as its teeth are just 2 or 3 units
    // high and the rounding of a corner weighs more.
    EXPECT_NEAR(feinsumme / skala, feinsoll, 0.02 * feinsoll) << "the fine comb";
}

// ---------------------------------------------------------------------------
// Colour numbers

TEST(DxfDreidFarben, NumbersAndTheirColours)
{
    struct Fall {
        int n;
        int r, g, b;
    };
    // Besides real colours the list holds numbers outside 1 to 255: 0, 256 and -3. They have to
    // give black and must not read beyond the table.
    const Fall faelle[] = {{1, 255, 0, 0},     {2, 255, 255, 0},   {5, 0, 0, 255},     {7, 0, 0, 0},
                           {8, 0, 0, 0},       {9, 200, 200, 200}, {10, 242, 0, 0},    {240, 242, 0, 59},
                           {248, 35, 17, 22},  {251, 190, 190, 190}, {254, 235, 235, 235}, {255, 255, 255, 255},
                           {19, 0, 0, 0},      {249, 0, 0, 0},     {0, 0, 0, 0},       {256, 0, 0, 0},
                           {-3, 0, 0, 0},      {11, 245, 122, 122}, {18, 35, 17, 17}};
    for (const Fall& f : faelle) {
        const rcolor_ext c = dxffarbe(f.n);
        // The components are widened to int, so that a failure prints numbers and not characters.
        EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{f.r, f.g, f.b})) << "number " << f.n;
    }
    // The 24 steps of a column run once around the colour circle: number
    // 130 (step 13) lies near cyan-blue, far from the red ends.
    const rcolor_ext mitte = dxffarbe(130);
    EXPECT_LT(int(mitte.r), 60);
}

TEST(DxfDreidFarben, NearestNumberOfAnRgbColour)
{
    toutdxf w;
    struct Fall {
        quint8 r, g, b;
        int art;
        int nummer;
    };
    // The nearest colour wins. (250,0,0) is 5 away from the pure red of number 1 and 8 away from
    // the (242,0,0) of number 10, so it gets 1. Black is expected as 19 for each of the three
    // kinds.
    const Fall faelle[] = {
        {255, 0, 0, 1, 1},     {0, 0, 255, 3, 5},       {128, 128, 128, 1, 251}, {235, 235, 235, 3, 254},
        {255, 255, 255, 2, 255}, {0, 0, 0, 1, 19},      {0, 0, 0, 2, 19},        {0, 0, 0, 3, 19},
        {250, 0, 0, 1, 1},     {200, 200, 200, 1, 9},   {0, 250, 5, 1, 3},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(w.dxffarbnummer(f.art, f.r, f.g, f.b), f.nummer)
            << int(f.r) << "," << int(f.g) << "," << int(f.b) << " kind " << f.art;
    // Each colour of the table finds a number of the same colour.
    for (int n = 1; n <= 255; ++n) {
        const rcolor_ext c = dxffarbe(n);
        if (c.r == 0 && c.g == 0 && c.b == 0)
            continue;
        // The way back is compared by colour and not by number, since several numbers can have the
        // same colour, as 19 and 249 do.
        const rcolor_ext z = dxffarbe(w.dxffarbnummer(1, c.r, c.g, c.b));
        EXPECT_TRUE(z.r == c.r && z.g == c.g && z.b == c.b) << "number " << n;
    }
}

// ---------------------------------------------------------------------------
// The triangulation

namespace
{

// Result of a triangulation in the form the library uses: everything counts from 1 and index 0 is
// unused. inz holds three point numbers for each triangle, boa one flag for each triangle.
struct Netz {
    std::vector<double> x, y;
    std::vector<qint32> inz, boa;
    qint32 kel = 0;
    bool ok = false;
    std::vector<std::array<qint32, 3>> dreiecke() const
    {
        std::vector<std::array<qint32, 3>> d;
        // Triangle t takes the entries 3t-2 to 3t: triangle 1 the entries 1 to 3, triangle 2 the
        // entries 4 to 6.
        for (qint32 t = 1; t <= kel; ++t)
            d.push_back({inz[size_t(3 * t - 2)], inz[size_t(3 * t - 1)], inz[size_t(3 * t)]});
        return d;
    }
    // The area keeps its sign: positive for counter-clockwise corners, negative for clockwise
    // ones. (0,0), (10,0), (0,10) gives 50. Tests that ask for more than 0 therefore check the
    // direction and exclude empty triangles at once.
    double flaeche(const std::array<qint32, 3>& t) const
    {
        const auto a = size_t(t[0]), b = size_t(t[1]), c = size_t(t[2]);
        return ((x[b] - x[a]) * (y[c] - y[a]) - (x[c] - x[a]) * (y[b] - y[a])) / 2;
    }
};

/// The points (1-based) cut silently with room for `kapazitaet` triangles;
/// entries behind the room hold -7777.
Netz netz(const std::vector<std::pair<double, double>>& punkte, qint32 kapazitaet = 20000, tiso* mit = nullptr)
{
    Netz n;
    n.x.push_back(0);
    n.y.push_back(0);
    for (const auto& [x, y] : punkte) {
        n.x.push_back(x);
        n.y.push_back(y);
    }
    // Behind the room for the triangles there are 60 more entries, and 20 behind the flags. The
    // run is told just kapazitaet, so a write beyond it hits these marked entries and not foreign
    // memory.
    n.inz.assign(size_t(3 * kapazitaet + 1 + 60), -7777);
    n.boa.assign(size_t(kapazitaet + 1 + 20), -7777);
    for (qint32 i = 1; i <= kapazitaet; ++i)
        n.boa[size_t(i)] = 1;
    // Without a tiso from the caller a fresh one is used with its messages off, so that no box
    // opens and waits for an answer.
    tiso eigen;
    tiso& iso = mit ? *mit : eigen;
    if (!mit)
        iso.mitautonetzhinweisen = 6;
    // n.kel goes in as 0, which stands for "no net yet", and comes back as the number of
    // triangles. A count above 0 would lead to the question about the existing net.
    n.ok = iso.autonetz(n.kel, qint32(punkte.size()), kapazitaet, n.inz.data(), n.x.data(), n.y.data(),
                        n.boa.data());
    return n;
}

// Independent check of the net: builds the convex hull in two passes over the sorted points and
// returns its area. The list is taken by value because it is sorted here, and it must not be
// empty.
double huellenflaeche(std::vector<std::pair<double, double>> p)
{
    std::sort(p.begin(), p.end());
    auto kreuz = [](const auto& o, const auto& a, const auto& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // Points are taken back as long as the last turn is not to the left. The comparison with
        // <= also removes points in the middle of a straight edge, so just real corners stay.
        while (k >= 2 && kreuz(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // The second pass comes back from right to left. The limit t keeps it from removing corners of
    // the lower chain that the first pass found.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && kreuz(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The starting point is entered a second time at the end of the way around, so the last entry
    // is cut off.
    h.resize(k - 1);
    return flaecheninhalt(h);
}

// The same way around as huellenflaeche, but it returns the number of corners. Points in the
// middle of a straight hull edge are not counted, so the count fits the triangle formula only for
// sets without such points.
size_t huellenpunkte(std::vector<std::pair<double, double>> p)
{
    std::sort(p.begin(), p.end());
    auto kreuz = [](const auto& o, const auto& a, const auto& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && kreuz(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && kreuz(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    return k - 1;
}

// Points from 0 to 100 with four decimals, the same ones for the same seed on each system, so a
// failing set can be reproduced.
std::vector<std::pair<double, double>> zufallspunkte(int n, quint32 saat)
{
    std::vector<std::pair<double, double>> p;
    quint32 s = saat;
    auto naechste = [&s] {
        // The multiplication is meant to overflow: unsigned arithmetic wraps at 2 to the power of
        // 32. The upper 24 bits then give a number from 0 up to but not including 1.
        s = s * 1664525u + 1013904223u;
        return double(s >> 8) / double(1u << 24);
    };
    for (int i = 0; i < n; ++i)
        p.push_back({std::round(naechste() * 1e6) / 1e4, std::round(naechste() * 1e6) / 1e4});
    return p;
}

} // namespace

TEST(DxfDreidNetz, SmallSetsWorkedOutByHand)
{
    // The square: start edge 3->4, the tie at 45° goes to point 1.
    Netz q = netz({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(q.ok);
    // The comparison fixes the order of the triangles and their first corner as well as their
    // points. A changed walk through the edges would fail here even if the net were equally good.
    EXPECT_EQ(q.dreiecke(), (std::vector<std::array<qint32, 3>>{{3, 4, 1}, {3, 1, 2}}));
    EXPECT_EQ(q.boa[1], 1);
    EXPECT_EQ(q.boa[2], 1);
    // The pentagon: start edge 2->3.
    Netz f = netz({{0, 0}, {10, 0}, {14, 9}, {5, 15}, {-4, 9}});
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.dreiecke(), (std::vector<std::array<qint32, 3>>{{2, 3, 4}, {2, 4, 1}, {1, 4, 5}}));
    // A triangle given clockwise comes out counter-clockwise.
    Netz d = netz({{0, 0}, {0, 10}, {10, 0}});
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.kel, 1);
    EXPECT_NEAR(d.flaeche(d.dreiecke()[0]), 50, 1e-9);
    // A point inside a triangle: three triangles around it.
    Netz m = netz({{0, 0}, {12, 0}, {6, 9}, {6, 3}});
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.kel, 3);
    double summe = 0;
    for (const auto& t : m.dreiecke()) {
        EXPECT_GT(m.flaeche(t), 0);
        EXPECT_TRUE(std::find(t.begin(), t.end(), 4) != t.end());
        summe += m.flaeche(t);
    }
    // The outer triangle has 12 × 9 / 2 = 54. As all parts are positive, this sum means that they
    // fill it without overlap.
    EXPECT_NEAR(summe, 54, 1e-9);
}

TEST(DxfDreidNetz, DegenerateSets)
{
    // Collinear points: a completed run without triangles.
    Netz c = netz({{0, 0}, {1, 1}, {2, 2}, {5, 5}, {3, 3}});
    // Points on one line are not an error: the run reports success, with zero triangles. A caller
    // must look at the count and not just at the result.
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.kel, 0);
    // Repeated points: whatever comes out has no empty triangles.
    Netz w = netz({{0, 0}, {0, 0}, {10, 0}, {0, 10}, {10, 10}});
    // Whether the run succeeds with repeated points is left open. It is just asked that no
    // triangle between equal points is returned, since its area would be 0.
    for (const auto& t : w.dreiecke())
        EXPECT_GT(w.flaeche(t), 0);
    // All points at one place.
    Netz e = netz({{3, 3}, {3, 3}, {3, 3}});
    EXPECT_EQ(e.kel, 0);
    // Two points: refused, with the box when messages are on.
    Netz z = netz({{0, 0}, {1, 0}});
    EXPECT_FALSE(z.ok);
    EXPECT_EQ(z.kel, 0);
    tiso laut;
    laut.mitautonetzhinweisen = 5;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    // The same two points again, now with messages on. The refusal has to show exactly one box,
    // while the silent run before showed none.
    Netz zl = netz({{0, 0}, {1, 0}}, 10, &laut);
    EXPECT_FALSE(zl.ok);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(lesbar(p[0].text), QStringLiteral("Weniger als 3 Punkte !"));
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

TEST(DxfDreidNetz, RandomSetsGiveTheWholeHullCounterClockwise)
{
    for (quint32 saat : {1u, 7u, 42u}) {
        SCOPED_TRACE(saat);
        const auto p = zufallspunkte(60, saat);
        Netz n = netz(p);
        ASSERT_TRUE(n.ok);
        // every point used, every triangle counter-clockwise, the hull covered once
        const size_t h = huellenpunkte(p);
        // A net over n points with h of them on the hull has 2n - h - 2 triangles. With 60 points
        // and 10 hull corners that would be 108. A missing triangle at the edge or an unused point
        // lowers the count.
        EXPECT_EQ(size_t(n.kel), 2 * p.size() - h - 2);
        double summe = 0;
        std::vector<int> benutzt(p.size() + 1, 0);
        for (const auto& t : n.dreiecke()) {
            EXPECT_GT(n.flaeche(t), 0);
            summe += n.flaeche(t);
            for (qint32 i : t) {
                // Checked with ASSERT because the number is used as an index in the next lines.
                ASSERT_GE(i, 1);
                ASSERT_LE(i, qint32(p.size()));
                benutzt[size_t(i)] = 1;
            }
        }
        // All areas are positive, so a sum equal to the hull means that it is covered once. An
        // overlap would have to come with a hole of the same size to stay hidden, and the count
        // above excludes a different number of triangles.
        EXPECT_NEAR(summe, huellenflaeche(p), 1e-6 * huellenflaeche(p));
        EXPECT_EQ(std::count(benutzt.begin() + 1, benutzt.end(), 1), qint64(p.size()));
    }
}

TEST(DxfDreidNetz, GridsAndCirclesFullOfTies)
{
    // A 20 × 20 grid: every square's four corners lie on one circle. All
    // 400 points used, 2·400 − 76 − 2 triangles covering 19 × 19.
    std::vector<std::pair<double, double>> gitter;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            gitter.push_back({double(i), double(j)});
    Netz g = netz(gitter);
    ASSERT_TRUE(g.ok);
    // The same number follows from the squares: 19 × 19 with two triangles each. The 76 are all
    // points on the border here, including those within the straight sides.
    EXPECT_EQ(g.kel, 722);
    double summe = 0;
    for (const auto& t : g.dreiecke()) {
        EXPECT_GT(g.flaeche(t), 0);
        summe += g.flaeche(t);
    }
    EXPECT_NEAR(summe, 361, 1e-9);

    // 150 points on a circle around its centre: the centre sees them all.
    // Either the net is whole or the run is refused in so many words.
    std::vector<std::pair<double, double>> rad = {{0, 0}};
    for (int i = 0; i < 150; ++i)
        rad.push_back({100 * std::cos(i * 2 * M_PI / 150), 100 * std::sin(i * 2 * M_PI / 150)});
    tiso laut;
    laut.mitautonetzhinweisen = 5;
    laut.autonetzmitdia = false;
    QStringList texte;
    // Answers one box, should it appear, and keeps its text. If the net succeeds without a box,
    // the answer stays in the queue, which is why it is cleared at the end.
    platform::queueResponder([&texte](platform::ModalRequest& r) {
        texte << r.text;
        return 1;
    });
    Netz r = netz(rad, 1000, &laut);
    if (r.ok) {
        double flaeche = 0;
        for (const auto& t : r.dreiecke()) {
            EXPECT_GT(r.flaeche(t), 0);
            flaeche += r.flaeche(t);
        }
        EXPECT_NEAR(flaeche, huellenflaeche(rad), 1e-6 * flaeche);
        // One triangle for each of the 150 sides of the rim, with the centre as common corner. The
        // formula agrees: 2 × 151 - 150 - 2 = 150.
        EXPECT_EQ(r.kel, 150);
    } else {
        EXPECT_FALSE(texte.isEmpty()) << "refused without a word";
    }
    platform::clearResponders();
}

TEST(DxfDreidNetz, NeverWritesBeyondTheRoomGiven)
{
    // Eight points on a circle need six triangles; room is given for three.
    std::vector<std::pair<double, double>> kreis;
    // The factor is an eighth of a full turn in radians. All eight points lie on the hull, so 2 ×
    // 8 - 8 - 2 = 6 triangles are needed.
    for (int i = 0; i < 8; ++i)
        kreis.push_back({100 * std::cos(i * 0.785398 + 0.1), 100 * std::sin(i * 0.785398 + 0.1)});
    Netz n = netz(kreis, 3);
    // Three triangles use the entries 1 to 9, so the first entry that must be untouched is 10. For
    // the flags below it is 4.
    for (size_t i = 10; i < n.inz.size(); ++i)
        EXPECT_EQ(n.inz[i], -7777) << "triangle entry " << i << " written beyond the room";
    for (size_t i = 4; i < n.boa.size(); ++i)
        EXPECT_EQ(n.boa[i], -7777) << "flag " << i << " written beyond the room";
    EXPECT_FALSE(n.ok) << "a net that did not fit is reported as complete";
    EXPECT_LE(n.kel, 3);
}

TEST(DxfDreidNetz, TooManyTrianglesAreRefusedWithZuViele)
{
    // 8000 points in general position give about 16000 triangles.
    const auto p = zufallspunkte(8000, 5u);
    tiso laut;
    laut.mitautonetzhinweisen = 5;
    laut.autonetzmitdia = false;
    QStringList texte;
    platform::queueResponder([&texte](platform::ModalRequest& r) {
        texte << r.text;
        return 1;
    });
    // The caller's room of 20000 would be enough for fewer than 16000 triangles, so the refusal
    // comes from a limit within the library and not from the argument.
    Netz n = netz(p, 20000, &laut);
    EXPECT_FALSE(n.ok);
    EXPECT_EQ(n.kel, 0) << "a failed run leaves the caller's count";
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_EQ(meldungstext(texte[0]), meldungstext(QStringLiteral("Zu viele Dreiecke !|")));
    platform::clearResponders();
}

TEST(DxfDreidNetz, TooManyPointsAreRefusedNotRead)
{
    // More points than the library's arrays hold (15000).
    const auto p = zufallspunkte(15001, 9u);
    tiso laut;
    laut.mitautonetzhinweisen = 5;
    laut.autonetzmitdia = false;
    QStringList texte;
    platform::queueResponder([&texte](platform::ModalRequest& r) {
        texte << r.text;
        return 1;
    });
    // Room for 40000 triangles is given, more than 15001 points can make. The number of points is
    // thus the only reason left to refuse.
    Netz n = netz(p, 40000, &laut);
    EXPECT_FALSE(n.ok);
    ASSERT_FALSE(texte.isEmpty()) << "refused without a word";
    // Two wordings are accepted, because it is left open which of the library's checks notices the
    // excess first.
    EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Zu viele")) ||
                texte[0].startsWith(QStringLiteral("System zu komplex")))
        << texte[0].toStdString();
    platform::clearResponders();
}

TEST(DxfDreidNetz, InteractiveRunReportsQualityAndCount)
{
    tiso iso;
    iso.mitautonetzhinweisen = 5;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"));
    Netz q = netz({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, &iso);
    ASSERT_TRUE(q.ok);
    // Adds a free place for point 5, which is filled in further down. It has to exist before the
    // call with five points, as autonetz gets the bare address of the arrays and cannot see their
    // length.
    q.x.push_back(0);
    q.y.push_back(0);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    // two right isosceles triangles: R / r = 1 + sqrt(2)
    EXPECT_EQ(p[0].titel, QStringLiteral("Info"));
    // With legs of 10 the outer radius is 7.071 and the inner one 2.929, ratio 2.4142. The centre
    // belongs to triangle 3, 4, 1: the mean of x is 10 / 3 and of y 20 / 3.
    EXPECT_EQ(meldungstext(p[0].text).toStdString(),
              meldungstext(QStringLiteral("Maximales Radienverhältnis = 2.4142 in Dreieck 1|Mittleres Radienverhältnis = 2.4142|"
              "Mittelpunktskoordinaten (Dreieck): x = 3.3333  y = 6.6667|")).toStdString());
    EXPECT_EQ(p[1].titel, QStringLiteral("Info"));
    EXPECT_EQ(meldungstext(p[1].text), QStringLiteral("2 Elemente erzeugt"));
    // The run also leaves a limit for later use: 0.95 times the largest ratio found, about 2.2935.
    EXPECT_NEAR(iso.rarifest, 0.95 * (1 + std::sqrt(2.0)), 1e-9);

    // A second run over the same array asks first: "Abbruch" keeps the net.
    p.clear();
    antworten(&p, QStringLiteral("Abbruch"));
    const std::vector<qint32> vorher = q.inz;
    // A count of 2 passed in is what marks the net as existing and brings up the question.
    qint32 kel = q.kel;
    EXPECT_FALSE(iso.autonetz(kel, 4, 100, q.inz.data(), q.x.data(), q.y.data(), q.boa.data()));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(meldungstext(p[0].text), QStringLiteral("Dreiecksnetz bereits vorhanden !"));
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("löschen"), QStringLiteral("ergänzen"),
                                         QStringLiteral("Abbruch")}));
    EXPECT_EQ(kel, 2);
    // The whole array is compared, including the marked entries behind the room, so "Abbruch" may
    // not touch anything.
    EXPECT_EQ(q.inz, vorher);
    // "löschen" makes the net anew.
    p.clear();
    antworten(&p, QStringLiteral("löschen"));
    // Switches off the report boxes for the runs that follow, so that each of them needs just the
    // answer to the question.
    iso.autonetzmitdia = false;
    EXPECT_TRUE(iso.autonetz(kel, 4, 100, q.inz.data(), q.x.data(), q.y.data(), q.boa.data()));
    EXPECT_EQ(kel, 2);
    EXPECT_EQ(q.inz, vorher);
    // "ergänzen" with nothing new to add keeps the two triangles.
    p.clear();
    antworten(&p, QStringLiteral("ergänzen"));
    EXPECT_TRUE(iso.autonetz(kel, 4, 100, q.inz.data(), q.x.data(), q.y.data(), q.boa.data()));
    EXPECT_EQ(kel, 2);
    EXPECT_EQ(q.inz, vorher);
    // "ergänzen" with a point beside the square: one triangle more, the
    // square's two untouched, nothing overlapping.
    q.x[5] = 15;
    q.y[5] = 5;
    p.clear();
    antworten(&p, QStringLiteral("ergänzen"));
    EXPECT_TRUE(iso.autonetz(kel, 5, 100, q.inz.data(), q.x.data(), q.y.data(), q.boa.data()));
    EXPECT_EQ(kel, 3);
    // Seven entries are the unused index 0 and the three corners of each of the two old triangles.
    // A supplement may only append behind them.
    EXPECT_TRUE(std::equal(vorher.begin(), vorher.begin() + 7, q.inz.begin()));
    q.kel = kel;
    double summe = 0;
    for (const auto& t : q.dreiecke()) {
        EXPECT_GT(q.flaeche(t), 0);
        summe += q.flaeche(t);
    }
    // The square has 100. The new point lies 5 beside its right side of 10, which adds a triangle
    // of 25.
    EXPECT_NEAR(summe, 125, 1e-9);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// Area and volume

namespace
{

// Builds a net by hand in the form the library expects. The vectors start with a dummy entry, so
// that the first point and the first triangle get number 1.
struct Flaechennetz {
    std::vector<double> x{0}, y{0}, w{0};
    std::vector<qint32> inz{0};
    qint32 kel = 0;
    // Returns the number of the new point, which is then passed to dreieck. The three vectors have
    // to grow together, or values and places would no longer match.
    qint32 punkt(double px, double py, double pw)
    {
        x.push_back(px);
        y.push_back(py);
        w.push_back(pw);
        return qint32(x.size() - 1);
    }
    void dreieck(qint32 a, qint32 b, qint32 c)
    {
        inz.insert(inz.end(), {a, b, c});
        ++kel;
    }
};

/// A rectangle x0..x1, y0..y1 in nx × ny tiles, two triangles each, with
/// the value f(x, y) at the points.
template <typename F> Flaechennetz rechtecknetz(double x0, double x1, double y0, double y1, int nx, int ny, F f)
{
    Flaechennetz n;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            const double px = x0 + (x1 - x0) * i / nx, py = y0 + (y1 - y0) * j / ny;
            n.punkt(px, py, f(px, py));
        }
    // Gives the number of a grid point. It mirrors the loops above, in which j runs fastest: with
    // ny = 3 a column has 4 points, so p(0, 0) is 1 and p(1, 0) is 5. Changing the loop order
    // would mix up the points here.
    auto p = [ny](int i, int j) { return qint32(i * (ny + 1) + j + 1); };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            // Each tile is split along the diagonal from lower left to upper right, and both
            // halves run counter-clockwise.
            n.dreieck(p(i, j), p(i + 1, j), p(i + 1, j + 1));
            n.dreieck(p(i, j), p(i + 1, j + 1), p(i, j + 1));
        }
    return n;
}

} // namespace

TEST(DxfDreidVolumen, PlaneOverARectangle)
{
    // z = 1 + x + y over 2 × 3: ground 6, surface 6·sqrt(3), volume 21,
    // balanced at 3.5 (21 - 6 L = 0).
    Flaechennetz n = rechtecknetz(0, 2, 0, 3, 2, 3, [](double x, double y) { return 1 + x + y; });
    tiso t;
    const Volumenbericht r = t.volumenberechnen(n.kel, n.inz.data(), n.x.data(), n.y.data(), n.w.data());
    EXPECT_NEAR(r.grundflaeche, 6, 1e-9);
    // The slope is 1 in both directions, so each unit of ground carries sqrt(1 + 1 + 1) of
    // surface.
    EXPECT_NEAR(r.oberflaeche, 6 * std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(r.volumen, 21, 1e-9);
    EXPECT_NEAR(r.volumenplus, 21, 1e-9);
    EXPECT_NEAR(r.volumenminus, 0, 1e-9);
    EXPECT_TRUE(r.mitausgleich);
    EXPECT_NEAR(r.ausgleichswert, 3.5, 1e-6);
    EXPECT_NEAR(r.differenzvolumen, 0, 1e-5);

    // The report as the user reads it.
    QStringList zeilen;
    QString titel;
    // Collects the captions of all controls, then closes the report with its OK button. The button
    // is found by its readable caption, since its number is not fixed here.
    platform::queueResponder([&](platform::ModalRequest& m) {
        auto& d = antwort::fenster(m);
        titel = d.title();
        int ok = 0;
        for (int id : d.ids()) {
            zeilen << d.text(id);
            if (lesbar(d.text(id)) == QStringLiteral("OK"))
                ok = id;
        }
        EXPECT_NE(ok, 0);
        d.click(ok);
        return 0;
    });
    t.volumenflaeche(n.kel, n.inz.data(), n.x.data(), n.y.data(), n.w.data());
    EXPECT_EQ(titel, QStringLiteral("Fläche und Volumen"));
    for (const char* z : {"Fläche und Volumen wurde über das von Ihnen", "definierte Dreiecksnetz berechnet.",
                          "Grundfläche  = 6.0000", "Oberfläche  = 10.3923", "Volumen (+)  = 21.0000",
                          "Volumen (-)  = 0.0000", "Summe Volumen  = 21.0000",
                          "Volumenausgleich bei einem Wert von: 3.50000",
                          "Zugehöriges Differenz-Volumen  = 0.0000"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << z << " in " << zeilen.join(u'/').toStdString();
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(DxfDreidVolumen, SurfacesCrossingZeroAndPyramids)
{
    tiso t;
    // z = x - 1 over 0..2 × 0..1 cut by the zero line through the middle of
    // the triangles: half above, half below.
    Flaechennetz a = rechtecknetz(0, 2, 0, 1, 1, 1, [](double x, double) { return x - 1; });
    Volumenbericht r = t.volumenberechnen(a.kel, a.inz.data(), a.x.data(), a.y.data(), a.w.data());
    // The ground area takes no account of the sign of the values, so the part below zero counts
    // fully. The surface rises by 1 for each unit of x, which gives the factor sqrt(2).
    EXPECT_NEAR(r.grundflaeche, 2, 1e-9);
    EXPECT_NEAR(r.oberflaeche, 2 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.volumenplus, 0.5, 1e-9);
    EXPECT_NEAR(r.volumenminus, -0.5, 1e-9);
    EXPECT_NEAR(r.volumen, 0, 1e-9);
    // Looser than the areas and volumes, which are checked to 1e-9; the balance value is checked
    // just to a thousandth.
    EXPECT_NEAR(r.ausgleichswert, 0, 1e-3);

    // A pyramid of height 3 over the square 0..2 (apex in the middle): volume 4.
    Flaechennetz p;
    const qint32 p1 = p.punkt(0, 0, 0), p2 = p.punkt(2, 0, 0), p3 = p.punkt(2, 2, 0), p4 = p.punkt(0, 2, 0);
    const qint32 s = p.punkt(1, 1, 3);
    p.dreieck(p1, p2, s);
    p.dreieck(p2, p3, s);
    p.dreieck(p3, p4, s);
    p.dreieck(p4, p1, s);
    r = t.volumenberechnen(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    EXPECT_NEAR(r.grundflaeche, 4, 1e-9);
    EXPECT_NEAR(r.volumen, 4, 1e-9);
    EXPECT_NEAR(r.volumenplus, 4, 1e-9);
    // each face: base 2, slant height sqrt(1 + 9)
    EXPECT_NEAR(r.oberflaeche, 4 * 0.5 * 2 * std::sqrt(10.0), 1e-9);
    // V(L) = 4 - 4 L: balanced at 1
    EXPECT_NEAR(r.ausgleichswert, 1, 1e-3);

    // The pyramid upside down: only negative volume.
    for (double& w : p.w)
        w = -w;
    r = t.volumenberechnen(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    // The sign has to move the whole volume from one sum to the other. Neither may be returned as
    // an amount without sign.
    EXPECT_NEAR(r.volumenplus, 0, 1e-9);
    EXPECT_NEAR(r.volumenminus, -4, 1e-9);
    EXPECT_NEAR(r.volumen, -4, 1e-9);

    // A flat value: no balance.
    Flaechennetz f = rechtecknetz(0, 3, 0, 1, 3, 1, [](double, double) { return 2.0; });
    r = t.volumenberechnen(f.kel, f.inz.data(), f.x.data(), f.y.data(), f.w.data());
    // With the same value everywhere the test expects no balance value, so mitausgleich has to be
    // checked before ausgleichswert is used.
    EXPECT_FALSE(r.mitausgleich);
    EXPECT_NEAR(r.volumen, 6, 1e-9);
    EXPECT_NEAR(r.oberflaeche, 3, 1e-9);
}

TEST(DxfDreidVolumen, ColourFillSettingsTypedRefusedAndCancelled)
{
    Flaechennetz n = rechtecknetz(0, 2, 0, 3, 2, 3, [](double x, double y) { return 1 + x + y; });
    tiso t;
    // A known range is set beforehand, so the test can see whether a cancelled dialog leaves it
    // alone.
    t.hminfarb = 0;
    t.hmaxfarb = 10;
    Protokoll p;
    auto tippen = [&p](const QString& knopf, const QString& anzahl, const QString& min = QString(),
                       const QString& max = QString()) {
        // The texts are copied into the action, because it runs after tippen has returned. Empty
        // limits mean that the field keeps what the dialog shows.
        antworten(&p, knopf, [=](platform::TemplateDialog& d) {
            eintippen(d, QStringLiteral("Anzahl Farben ="), anzahl);
            if (!min.isEmpty())
                eintippen(d, QStringLiteral("Minimaler Wert ="), min);
            if (!max.isEmpty())
                eintippen(d, QStringLiteral("Maximaler Wert ="), max);
        });
    };
    tippen(QStringLiteral("&OK"), QStringLiteral("1"));
    antworten(&p, QStringLiteral("OK"));
    tippen(QStringLiteral("&OK"), QStringLiteral("8"), QStringLiteral("5"), QStringLiteral("2"));
    antworten(&p, QStringLiteral("OK"));
    tippen(QStringLiteral("&Abbruch"), QStringLiteral("12"));
    EXPECT_FALSE(t.initflaechenfarben(0, QStringLiteral("Setzung"), n.kel, qint32(n.x.size() - 1), n.inz.data(),
                                      n.x.data(), n.y.data(), n.w.data(), n.w.data(), nullptr));
    // Three rounds of the dialog and two error boxes: one colour is refused, then a maximum of 2
    // below the minimum of 5, and the third round is cancelled with 12 typed in.
    ASSERT_EQ(p.size(), 5u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Setzung in Farbe"));
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(meldungstext(p[1].text), QStringLiteral("Anzahl Farben < 2 !"));
    EXPECT_EQ(meldungstext(p[3].text), QStringLiteral("Maximalwert <= Minimalwert !"));
    // cancelled: everything as before
    EXPECT_EQ(t.anzcolfla, 16);
    EXPECT_EQ(t.hminfarb, 0);
    EXPECT_EQ(t.hmaxfarb, 10);

    // Too many colours are cut to 99; the extreme values found from the net.
    p.clear();
    tippen(QStringLiteral("&OK"), QStringLiteral("120"));
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("E&xtremwerte ermitteln ..."));
    antworten(&p, QStringLiteral("&OK"));
    EXPECT_TRUE(t.initflaechenfarben(0, QStringLiteral("Setzung"), n.kel, qint32(n.x.size() - 1), n.inz.data(),
                                     n.x.data(), n.y.data(), n.w.data(), n.w.data(), nullptr));
    ASSERT_EQ(p.size(), 4u) << verlauf(p);
    EXPECT_EQ(meldungstext(p[1].text), QStringLiteral("Anzahl Farben >= 100 !"));
    // The 120 typed in is not kept: after the box the value is 99, and the dialog is shown again
    // before it can be confirmed.
    EXPECT_EQ(t.anzcolfla, 99);
    // The extremes of 1 + x + y over the rectangle lie in two corners: 1 at (0, 0) and 6 at (2,
    // 3).
    EXPECT_EQ(t.hminfarb, 1);
    EXPECT_EQ(t.hmaxfarb, 6);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// The mesh

TEST(DxfDreidNetzplot, OutlineFlagsAndPictureWindow)
{
    // Two triangles sharing the edge 1-3.
    std::vector<double> x = {0, 0, 10, 10, 0}, y = {0, 0, 0, 10, 10};
    std::vector<qint32> inz = {0, 1, 2, 3, 1, 3, 4};
    std::vector<qint32> gleich = {0, 1, 1}, anders = {0, 1, 2};
    tnetz n;
    n.polycheckmituebergabe(2, x.data(), y.data(), inz.data(), gleich.data());
    // triangle 1: edges 1->2, 2->3 outside, 3->1 shared; triangle 2: 1->3 shared
    EXPECT_EQ((std::array<int, 3>{n.strich[1][1], n.strich[2][1], n.strich[3][1]}), (std::array<int, 3>{1, 1, 0}));
    // The first index of strich is the edge within the triangle, the second the triangle. The
    // shared edge is 3->1 in the first triangle and 1->3 in the second, so it has to be recognised
    // in both directions.
    EXPECT_EQ((std::array<int, 3>{n.strich[1][2], n.strich[2][2], n.strich[3][2]}), (std::array<int, 3>{0, 1, 1}));
    // The flags of the first check have to be cleared, otherwise the shared edge would still be
    // marked from it.
    n.setzeflagsbrfalse();
    // Now the two triangles have different materials. The edge between them is then a boundary as
    // well, so all six flags are expected.
    n.polycheckmituebergabe(2, x.data(), y.data(), inz.data(), anders.data());
    for (int e = 1; e <= 2; ++e)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(n.strich[size_t(k)][size_t(e)], 1) << e << "/" << k;

    // Points 0..100 × 0..50 in a square plot space.
    std::vector<double> px = {0, 0, 100, 50}, py = {0, 0, 50, 20};
    double xm1 = 0, ym1 = 0, xm2 = 0, ym2 = 0;
    n.bild_ko(xm1, ym1, xm2, ym2, 0.1, 0.1, 0.6, 0.6, 3, px.data(), py.data());
    // The larger range, 100 in x, gets 5 on each side and becomes 110. In y the same 110 is laid
    // around the middle of 25, from -30 to 80, so that the picture is not distorted in the square
    // space.
    EXPECT_NEAR(xm1, -5, 1e-9);
    EXPECT_NEAR(xm2, 105, 1e-9);
    EXPECT_NEAR(ym1, -30, 1e-9);
    EXPECT_NEAR(ym2, 80, 1e-9);
}

TEST(DxfDreidNetzplot, MeshAndTextSizeDialogs)
{
    tnetz n;
    struct Fall {
        const char* knopf;
        tnetz::Netzart art;
    };
    const Fall faelle[] = {{"mit &Knoten-Nr.  ", tnetz::Netzart::knnr},
                           {"mit &Element-Nr. ", tnetz::Netzart::elnr},
                           {"mit &Material-Nr.", tnetz::Netzart::bonr},
                           {"&ohne alles      ", tnetz::Netzart::ohne}};
    for (const Fall& f : faelle) {
        // The kind is set to something other than the expected one before each press. Otherwise a
        // button that does nothing would pass.
        n.netzart = tnetz::Netzart::elnr;
        if (f.art == tnetz::Netzart::elnr)
            n.netzart = tnetz::Netzart::ohne;
        Protokoll p;
        antworten(&p, QString::fromUtf8(f.knopf));
        EXPECT_TRUE(n.netzwaehlen()) << f.knopf;
        EXPECT_EQ(n.netzart, f.art) << f.knopf;
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].titel, QStringLiteral("Netz"));
    }
    // cancelled: nothing changes
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"));
    n.netzart = tnetz::Netzart::knnr;
    EXPECT_FALSE(n.netzwaehlen());
    EXPECT_EQ(n.netzart, tnetz::Netzart::knnr);

    // Text sizes typed in mm, kept ×10; cancelled: unchanged.
    double achsen = 25, rest = 30;
    p.clear();
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("Achsen [mm]:"))).trimmed(), QStringLiteral("2.5"));
        EXPECT_EQ(d.text(feldnach(d, QStringLiteral("Rest [mm]:"))).trimmed(), QStringLiteral("3.0"));
        // The decimal comma is typed on purpose; it has to be understood like a point.
        eintippen(d, QStringLiteral("Achsen [mm]:"), QStringLiteral("3,5"));
        eintippen(d, QStringLiteral("Rest [mm]:"), QStringLiteral("2"));
    });
    n.schrift(achsen, rest);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Schriftgrößen"));
    EXPECT_NEAR(achsen, 35, 1e-9);
    EXPECT_NEAR(rest, 20, 1e-9);
    // The sizes are stored in two places, in the caller's variables and in the object. Both have
    // to follow, and a cancelled dialog must leave both alone.
    EXPECT_NEAR(n.imag_axes, 35, 1e-9);
    EXPECT_NEAR(n.imag_farbleiste, 20, 1e-9);
    p.clear();
    antworten(&p, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Achsen [mm]:"), QStringLiteral("9"));
    });
    n.schrift(achsen, rest);
    EXPECT_NEAR(achsen, 35, 1e-9);
    EXPECT_NEAR(n.imag_axes, 35, 1e-9);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// The 3-D picture's dialogs

namespace
{

/// The square 0..10 with the value 2x + 3y + 1, as two triangles.
struct Quadrat {
    std::vector<double> x = {0, 0, 10, 10, 0}, y = {0, 0, 0, 10, 10};
    // Index 0 is unused. At (0,0), (10,0), (10,10) and (0,10) the formula gives 1, 21, 51 and 31,
    // so the range of values is 50.
    std::vector<double> w = {0, 1, 21, 51, 31};
    std::vector<qint32> inz = {0, 1, 2, 3, 1, 3, 4};
};

/// Answers the tile dialog with the counts typed and the button pressed.
void pflaster(Protokoll* p, const QString& nx, const QString& ny, const QString& knopf = QStringLiteral("&OK"))
{
    antworten(p, knopf, [nx, ny](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Anzahl Pflaster in x:"), nx);
        eintippen(d, QStringLiteral("Anzahl Pflaster in y:"), ny);
    });
}

} // namespace

TEST(DxfDreidBild, TileCountsTypedRefusedAndCancelled)
{
    Quadrat q;
    struct Fall {
        const char* nx;
        const char* ny;
        const char* meldung; ///< nullptr: accepted, then the eye dialog is cancelled
    };
    // Two limits are met from different sides. 87 × 87 tiles have 7744 points but 15138 triangles,
    // and 7500 × 1 tiles have 15002 points. 86 × 87 stays below 15000 in both and is accepted.
    const Fall faelle[] = {
        {"87", "87", "Zu enge Teilung !|"},
        {"7500", "1", "Zu enge Teilung !|"},
        {"0", "5", "Fehlerhafte Eingabe !|"},
        {"5", "-2", "Fehlerhafte Eingabe !|"},
        {"86", "87", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.nx) + " x " + f.ny);
        t3d b;
        Protokoll p;
        pflaster(&p, QString::fromLatin1(f.nx), QString::fromLatin1(f.ny));
        // The second dialog differs: after a refusal it is the error box, after acceptance the eye
        // dialog, which is cancelled so that the function returns false in all cases.
        antworten(&p, f.meldung ? QStringLiteral("OK") : QStringLiteral("&Abbruch"));
        EXPECT_FALSE(b.initrechteck(false, QStringLiteral("Setzung"), 2, 4, q.inz.data(), q.x.data(), q.y.data(),
                                    q.w.data(), 0.1, 0.1, 0.9, 0.9));
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_TRUE(p[0].titel.startsWith(QStringLiteral("3D-Grafik Rechteckraster für Setzung")))
            << p[0].titel.toStdString();
        if (f.meldung) {
            EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
            EXPECT_EQ(meldungstext(p[1].text), meldungstext(QString::fromLatin1(f.meldung)));
        } else {
            // accepted: 87 × 88 points, two triangles a tile; the eye dialog cancelled
            EXPECT_EQ(b.kknrect, 7656);
            EXPECT_EQ(b.kelrect, 14964);
            EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Einstellung 3D für Setzung"))) << p[1].alles();
        }
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    // A single triangle with one tile: its fourth corner lies outside, so
    // no grid triangle can be made.
    {
        // The one tile would reach from (0,0) to (10,10), but the net ends at the line from (10,0)
        // to (0,10).
        std::vector<double> x = {0, 0, 10, 0}, y = {0, 0, 0, 10}, w = {0, 1, 21, 31};
        std::vector<qint32> inz = {0, 1, 2, 3};
        t3d leer;
        Protokoll pl;
        pflaster(&pl, QStringLiteral("1"), QStringLiteral("1"));
        antworten(&pl, QStringLiteral("OK"));
        EXPECT_FALSE(leer.initrechteck(false, QStringLiteral("Setzung"), 1, 3, inz.data(), x.data(), y.data(),
                                       w.data(), 0.1, 0.1, 0.9, 0.9));
        ASSERT_EQ(pl.size(), 2u) << verlauf(pl);
        EXPECT_EQ(pl[1].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(meldungstext(pl[1].text), QStringLiteral("kelrect <= 0"));
        platform::clearResponders();
    }
    // The tile dialog cancelled: nothing else shown.
    t3d b;
    Protokoll p;
    pflaster(&p, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("&Abbruch"));
    EXPECT_FALSE(b.initrechteck(false, QStringLiteral("Setzung"), 2, 4, q.inz.data(), q.x.data(), q.y.data(),
                                q.w.data(), 0.1, 0.1, 0.9, 0.9));
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    platform::clearResponders();
}

TEST(DxfDreidBild, GridValuesAndTheEyeAsTyped)
{
    Quadrat q;
    t3d b;
    Protokoll p;
    pflaster(&p, QStringLiteral("4"), QStringLiteral("2"));
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Lage des \"Auges\" (x)"), QStringLiteral("5"));
        eintippen(d, QStringLiteral("Lage des \"Auges\" (y)"), QStringLiteral("-40"));
        eintippen(d, QStringLiteral("Lage des \"Auges\" (z)"), QStringLiteral("120"));
        const int parallel = steuerelementoder0(d, QStringLiteral("   pa&rallel   "));
        EXPECT_NE(parallel, 0);
        if (parallel)
            d.click(parallel);
    });
    ASSERT_TRUE(b.initrechteck(false, QStringLiteral("Setzung"), 2, 4, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0.1, 0.1, 0.9, 0.9))
        << verlauf(p);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    // 5 × 3 grid points over 0..10 × 0..10, all inside the net, 16 triangles
    EXPECT_EQ(b.kknrect, 15);
    EXPECT_EQ(b.kelrect, 16);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Grid points are numbered from 1 with y running fastest: with three rows, column 2
            // starts at number 4.
            const size_t g = size_t((i - 1) * 3 + j);
            EXPECT_NEAR(b.xrect[g], 2.5 * (i - 1), 1e-9);
            EXPECT_NEAR(b.yrect[g], 5.0 * (j - 1), 1e-9);
            // The surface is linear, so values interpolated within the triangles have to match the
            // formula exactly and not just roughly.
            EXPECT_NEAR(b.zrect[g], 2 * b.xrect[g] + 3 * b.yrect[g] + 1, 1e-9) << i << "/" << j;
        }
    EXPECT_NEAR(b.xaug, 5, 1e-9);
    EXPECT_NEAR(b.yaug, -40, 1e-9);
    EXPECT_NEAR(b.zaug, 120, 1e-9);
    // 6 is the parallel projection chosen in the dialog. A test further down finds 5 when the
    // choice is left alone, which is the perspective one.
    EXPECT_EQ(b.artproj, 6);
    // zero plane just below the lowest value 1 (range 50)
    EXPECT_NEAR(b.hnull, 1 - 50 * 0.001, 1e-9);
    // values inside and outside the net
    double h = 0;
    EXPECT_TRUE(b.datenscirect1(7, 2, h));
    // 2 × 7 + 3 × 2 + 1 = 21, taken from inside a triangle and not from a corner.
    EXPECT_NEAR(h, 21, 1e-9);
    EXPECT_FALSE(b.datenscirect1(11, 2, h));
    b.missingvalue = -99;
    EXPECT_FALSE(b.datenscirect2(-1, 5, h) && h != -99);
    // Outside the net the value handed back is the missing value set before, not the remainder of
    // the last query.
    EXPECT_EQ(h, -99);
    platform::clearResponders();
}

TEST(DxfDreidBild, PictureSettingsRefusedAndCancelled)
{
    Quadrat q;
    t3d b;
    Protokoll p;
    pflaster(&p, QStringLiteral("4"), QStringLiteral("2"));
    antworten(&p, QStringLiteral("&OK"));
    ASSERT_TRUE(b.initrechteck(false, QStringLiteral("Setzung"), 2, 4, q.inz.data(), q.x.data(), q.y.data(),
                               q.w.data(), 0.1, 0.1, 0.9, 0.9))
        << verlauf(p);
    p.clear();
    b.mitschatten = 6;
    const qint32 farbenvorher = b.anzcolfla;
    // Three rounds with wrong input follow, each with its error box, and then the dialog is
    // cancelled. That makes seven entries, with the boxes at 1, 3 and 5.
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Anzahl Farben (0 => weiß)"), QStringLiteral("3"));
    });
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Anzahl Farben (0 => weiß)"), QStringLiteral("100"));
    });
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        eintippen(d, QStringLiteral("Anzahl Farben (0 => weiß)"), QStringLiteral("8"));
        // The number of colours is valid this time, so that the check of the limits is reached:
        // the minimum of 60 lies above the maximum of 10.
        eintippen(d, QStringLiteral("Wert (minimal)"), QStringLiteral("60"));
        eintippen(d, QStringLiteral("Wert (maximal)"), QStringLiteral("10"));
    });
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(b.flaechendarstellen(true, 1, 2));
    ASSERT_EQ(p.size(), 7u) << verlauf(p);
    EXPECT_EQ(meldungstext(p[1].text), QStringLiteral("Anzahl Farben < 4 !"));
    EXPECT_EQ(meldungstext(p[3].text), QStringLiteral("Anzahl Farben >= 100 !"));
    EXPECT_EQ(meldungstext(p[5].text), QStringLiteral("Maximalwert <= Minimalwert !"));
    for (int i : {1, 3, 5})
        EXPECT_EQ(p[size_t(i)].titel, QStringLiteral("Fehler"));
    (void)farbenvorher;
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

TEST(DxfDreidBild, NetsBeyondTheArraysAreRefused)
{
    // 15001 points: more than the picture's arrays hold.
    std::vector<double> x(15002), y(15002), w(15002);
    for (int i = 1; i <= 15001; ++i) {
        x[size_t(i)] = i % 200;
        y[size_t(i)] = i / 200;
        w[size_t(i)] = i;
    }
    // The single triangle is sound: points 1, 2 and 202 lie at (1,0), (2,0) and (2,1). So just the
    // number of points can be the reason for the refusal.
    std::vector<qint32> inz = {0, 1, 2, 202};
    t3d b;
    Protokoll p;
    antworten(&p, QString());
    EXPECT_FALSE(b.initdreieck(QStringLiteral("Potential"), 1, 15001, inz.data(), x.data(), y.data(), w.data(), 0.1,
                               0.1, 0.9, 0.9));
    ASSERT_GE(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_FALSE(meldungstext(p[0].text).isEmpty());
    platform::clearResponders();
}

TEST(DxfDreidBild, EyeOnTheSurfaceIsRefused)
{
    // The eye typed onto a corner of the surface: that corner lies in the
    // picture plane and cannot be projected in perspective.
    Quadrat q;
    t3d b;
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        // At (0, 0) the surface has the value 1, so the three numbers typed are exactly its first
        // corner.
        eintippen(d, QStringLiteral("Lage des \"Auges\" (x)"), QStringLiteral("0"));
        eintippen(d, QStringLiteral("Lage des \"Auges\" (y)"), QStringLiteral("0"));
        eintippen(d, QStringLiteral("Lage des \"Auges\" (z)"), QStringLiteral("1"));
    });
    // The position is accepted when it is typed. The refusal comes later, when koordwandeln
    // projects the points, so callers have to check its result too.
    ASSERT_TRUE(b.initdreieck(QStringLiteral("Potential"), 2, 4, q.inz.data(), q.x.data(), q.y.data(), q.w.data(),
                              0.1, 0.1, 0.9, 0.9));
    EXPECT_EQ(b.artproj, 5);
    antworten(&p, QString());
    EXPECT_FALSE(b.koordwandeln());
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(meldungstext(p[1].text), QStringLiteral("Ungeeignete Lage des \"Auges\" !"));
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

TEST(DxfDreidBild, GridFileInMatrixAndListForm)
{
    // One triangle (0,0), (10,0), (0,10) with the value 2x + 3y + 1.
    std::vector<double> x = {0, 0, 10, 0}, y = {0, 0, 0, 10}, w = {0, 1, 21, 31};
    std::vector<qint32> inz = {0, 1, 2, 3};
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    // Returns the action that fills in the dialog for two divisions in each direction. The
    // arguments are copied, as it runs after this call has ended.
    auto dialog = [](bool xy, bool name, const QString& missing) {
        return [=](platform::TemplateDialog& d) {
            eintippen(d, QStringLiteral("Anzahl Unterteilungen x ="), QStringLiteral("2"));
            eintippen(d, QStringLiteral("Anzahl Unterteilungen y ="), QStringLiteral("2"));
            ankreuzen(d, QStringLiteral("x/y Koordinaten ausgeben"), xy);
            ankreuzen(d, QStringLiteral("Name ausgeben"), name);
            if (!missing.isEmpty())
                eintippen(d, QStringLiteral("Missing value ="), missing);
        };
    };
    // Matrix form: one line for each x, the missing value outside the net.
    t3d b;
    Protokoll p;
    const QString matrix = ordner + QStringLiteral("/matrix.txt");
    antworten(&p, QStringLiteral("&OK"), dialog(false, false, QStringLiteral("-99")));
    dateiwahl(&p, matrix);
    EXPECT_TRUE(b.scigraph(1, 3, inz.data(), x.data(), y.data(), w.data()));
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("ASCII-Ausgabe"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("xmin / xmax =  0.000 / 10.000"))) << p[0].alles();
    QStringList z = QString::fromLatin1(dateiinhalt(matrix)).remove(u'\r').split(u'\n');
    ASSERT_GE(z.size(), 2);
    // The grid points lie at 0 and 5, moved by a millionth: at (0.000001, 0.000001) the value is 1
    // + 0.000002 + 0.000003. The step of 5 in y adds 15.
    EXPECT_EQ(z[0].trimmed(), QStringLiteral("1.000005 16.000005"));
    // The point (5, 5) would lie exactly on the slanted side of the triangle. The millionth moves
    // it outside, so it gets the missing value.
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("11.000005 -99.000000"));

    // List form with names and coordinates: points outside give no line.
    p.clear();
    const QString liste = ordner + QStringLiteral("/liste.txt");
    antworten(&p, QStringLiteral("&OK"), dialog(true, true, QString()));
    dateiwahl(&p, liste);
    EXPECT_TRUE(b.scigraph(1, 3, inz.data(), x.data(), y.data(), w.data()));
    z = QString::fromLatin1(dateiinhalt(liste)).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    // Three of the four grid points lie inside. The fourth is left out here, while the matrix form
    // has to keep its place with the missing value.
    ASSERT_EQ(z.size(), 3) << z.join(u'/').toStdString();
    EXPECT_EQ(z[0].trimmed(), QStringLiteral("N_1 0.000001 0.000001 1.000005"));
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("N_2 0.000001 5.000001 16.000005"));
    EXPECT_EQ(z[2].trimmed(), QStringLiteral("N_3 5.000001 0.000001 11.000005"));

    // The save dialog cancelled: no file.
    p.clear();
    const QString nie = ordner + QStringLiteral("/nie.txt");
    antworten(&p, QStringLiteral("&OK"), dialog(false, false, QString()));
    dateiwahl(&p, QString());
    EXPECT_FALSE(b.scigraph(1, 3, inz.data(), x.data(), y.data(), w.data()));
    EXPECT_FALSE(QFile::exists(nie));
    // One division only: nothing to write, no save dialog.
    p.clear();
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        // With a single division the function returns false directly after the dialog, so no
        // answer for a save dialog may be queued.
        eintippen(d, QStringLiteral("Anzahl Unterteilungen x ="), QStringLiteral("1"));
    });
    EXPECT_FALSE(b.scigraph(1, 3, inz.data(), x.data(), y.data(), w.data()));
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    // The dialog cancelled: no save dialog.
    p.clear();
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(b.scigraph(1, 3, inz.data(), x.data(), y.data(), w.data()));
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

TEST(DxfDreidBild, NetSurfaceEyeDialogCancelledAndParallelProjection)
{
    Quadrat q;
    t3d b;
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(b.initdreieck(QStringLiteral("Potential"), 2, 4, q.inz.data(), q.x.data(), q.y.data(), q.w.data(),
                               0.1, 0.1, 0.9, 0.9));
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Potential"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Einstellung 3D für Potential")));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Nullebene des Systems =")));
    // the eye proposed from the extents: d = sqrt(10² + 10² + 50²)
    const double d = std::sqrt(100.0 + 100.0 + 2500.0);
    // The distance d is about 51.96, so the eye is proposed at x = 2.40 and y = -46.96. The values
    // are in place even though the dialog was cancelled.
    EXPECT_NEAR(b.xaug, 5 - 0.05 * d, 1e-6);
    EXPECT_NEAR(b.yaug, 5 - d, 1e-6);
    EXPECT_NEAR(b.zaug, 51 + (51 - b.hnull), 1e-6);

    // Parallel projection from straight above: the picture is the plan.
    p.clear();
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        // The eye is put almost above the middle of the square, 0.1 beside it in y. At the height
        // of 500 this tilts the view so little that the plan is hardly changed.
        eintippen(d, QStringLiteral("Lage des \"Auges\" (x)"), QStringLiteral("5"));
        eintippen(d, QStringLiteral("Lage des \"Auges\" (y)"), QStringLiteral("4.9"));
        eintippen(d, QStringLiteral("Lage des \"Auges\" (z)"), QStringLiteral("500"));
        const int parallel = steuerelementoder0(d, QStringLiteral("   pa&rallel   "));
        if (parallel)
            d.click(parallel);
    });
    ASSERT_TRUE(b.initdreieck(QStringLiteral("Potential"), 2, 4, q.inz.data(), q.x.data(), q.y.data(), q.w.data(),
                              0.1, 0.1, 0.9, 0.9));
    // Unlike the rectangular grid, the net is taken over as it is: its own 4 points and 2
    // triangles.
    EXPECT_EQ(b.kknrect, 4);
    EXPECT_EQ(b.kelrect, 2);
    ASSERT_TRUE(b.koordwandeln());
    // distances in the picture equal distances in the plan (up to the tilt of 0.1 in 500)
    auto abstand = [&b](size_t i, size_t j) {
        // The first index of xytr chooses the picture axis, the second is the number of the point.
        // Comparing distances leaves open where the picture lies and how it is turned.
        return std::hypot(b.xytr[1][i] - b.xytr[1][j], b.xytr[2][i] - b.xytr[2][j]);
    };
    EXPECT_NEAR(abstand(1, 2), 10, 0.05);
    EXPECT_NEAR(abstand(1, 4), 10, 0.2);
    // The diagonal of the square. Together with the two sides it shows that the right angle is
    // kept and the picture is not skewed.
    EXPECT_NEAR(abstand(1, 3), std::sqrt(200.0), 0.2);
    platform::clearResponders();
}
