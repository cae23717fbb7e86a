// The borehole exports as the user meets them: the XML file for BIM software
// (command 705) and the ENTEC file (command 811), started through the
// dispatcher with their question, page dialogs and file dialog answered as a
// person would, on the demo document and on boreholes set up by hand or
// taken from the generated corpus. The files written are read back line by
// line: their layout, the values and their formats, the encoding, the type
// references looked up in the catalogue's tables, the escaping of awkward
// texts, the limits of the data model, and what a cancelled dialog or a
// target that cannot be written leaves behind.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "exchange/bimexport.h"
#include "exchange/bimtabellen.h"
#include "exchange/entecexport.h"
#include "graphics/stift.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sheet/homogenber.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentkorpus.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>

/// Texts in the failure messages as the user reads them.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// Helpers ------------------------------------------------------------------------------

QByteArray lesen(const QString& datei)
{
    // A file that cannot be opened reads as an empty array, the same as an empty file, so the
    // tests notice a missing export by its contents and not by an error from this helper.
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves its function with a plain return. A failed open ends
// only this helper, and the calling test carries on with the failure already recorded. The file is
// closed when `f` goes out of scope, so its contents are complete for the command that runs next.
void schreiben(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

/// Answers the next message box with button `nr` (1-based) and notes what it showed.
void kasten(Protokoll* p, int nr)
{
    // The responder runs later, while the command under test shows its box, so `nr` is copied and
    // only the pointer to the record is kept: the Protokoll must live until the command has
    // returned. Boxes are answered in the order of queueing, which is why the tests queue their
    // answers in the order in which the dialogs appear, and before they start the command.
    platform::queueResponder([p, nr](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        // Runs of separators count as one and empty parts are dropped, so "a||b" gives the two
        // texts "a" and "b". A test that must see the empty lines of a box uses boxzeilen, which
        // gives "a", "" and "b" for the same text.
        g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
        for (const QString& b : r.buttons)
            g.knoepfe << lesbar(b);
        if (p)
            p->push_back(g);
        return nr;
    });
}

/// A box's lines as the user reads them, trailing blanks aside.
QStringList boxzeilen(const QString& text)
{
    // CR LF stands before the single characters in the pattern, so a Windows line end counts as
    // one break and not as two with an empty line between. A "|" breaks the line as well.
    QStringList z = text.split(QRegularExpression(QStringLiteral("\\||\r\n|\n|\r")));
    for (QString& s : z)
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    // Only empty lines at the end go; those inside the text stay and are compared. The last entry
    // is thus the last line with text, which the tests use to check the count of boreholes at the
    // end of the question.
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// A borehole (or a well) made by hand: layers 1 m thick with the given short texts.
rks& bohrung(const QString& bez, const QStringList& kurztexte, int brunnen = 0)
{
    // The table counts from 1, so the new borehole takes the slot after the last one in use. An
    // object already standing in that slot is used again, which is why the fields the exports read
    // are set one by one below and not left to an earlier use.
    const int n = anzbohrprofile + 1;
    if (!bohrprofile[n])
        erzeugerks(n);
    rks& p = *bohrprofile[n];
    setzerksgrundwerte(p);
    p.bez = bez;
    p.bohrung_brunnen = brunnen;
    p.hoehetext = QStringLiteral("100.00");
    p.myhoehe = 100;
    // The slot number makes the id predictable and different for each borehole of a small
    // document: slot 1 ends in "01", which the layout test compares literally. Tests that want the
    // export to make an id clear this field afterwards.
    p.myguid = QStringLiteral("{00000000-0000-4000-8000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0'));
    p.gwpnb_str.clear();
    p.gwpang_str.clear();
    p.gwpruhe_str.clear();
    p.konct = 0;
    // Room for the layers is reserved before `schct` announces them and before lage(j) is written.
    // With an empty list `schct` becomes 0 and the loop below does not run, which gives a borehole
    // without layers.
    reserviereschichten(p, int(kurztexte.size()));
    p.schct = int(kurztexte.size());
    for (int j = 1; j <= p.schct; ++j) {
        p.lage(j).tiefe = float(j);
        // Layers count from 1 and the list from 0. The depth is the layer's base, so layer 3
        // reaches from 2 m to 3 m unless a test sets other depths.
        p.lage(j).sktxt1 = kurztexte[j - 1];
        p.lage(j).ftxt = QStringLiteral("Schicht %1").arg(j);
        p.lage(j).dtxt11.clear();
        p.lage(j).dtxt2l.clear();
        // No layer belongs to a zone class until a test assigns one, so the expected
        // significantLayers of an untouched layer is empty.
        p.lage(j).homoklassennr = {};
    }
    // The count is raised last, when the borehole is filled. The table holds pointers, so the
    // returned reference stays good while further boreholes are added; several tests keep such
    // references over later calls.
    anzbohrprofile = n;
    return p;
}

// The XML file read back -----------------------------------------------------------------

struct Element {
    QString name;
    QXmlStreamAttributes attr;
    // A missing attribute and an empty one both give an empty string here. Where the difference
    // matters, as with a groundwater level without a date, the tests ask hat() as well.
    QString wert(const char* a) const { return attr.value(QLatin1String(a)).toString(); }
    bool hat(const char* a) const { return attr.hasAttribute(QLatin1String(a)); }
};

struct Xml {
    // The start tags of the whole document in file order, without their nesting. A test that needs
    // to know which borehole a level belongs to has to follow the order, as the groundwater test
    // does by opening a new group at each Drilling.
    QList<Element> elemente;
    QString fehler; ///< the parser's complaint; empty when well-formed
    QList<Element> alle(const char* name) const
    {
        QList<Element> a;
        for (const Element& e : elemente)
            if (e.name == QLatin1String(name))
                a << e;
        return a;
    }
    QStringList werte(const char* name, const char* attr) const
    {
        QStringList w;
        for (const Element& e : alle(name))
            w << e.wert(attr);
        return w;
    }
};

// Reading ends at the end of the document or at the first error. The elements found up to an error
// are kept, so a damaged file can still yield plausible values; `fehler` therefore has to be
// checked before the values are relied on.
Xml xmllesen(const QByteArray& b)
{
    Xml x;
    QXmlStreamReader r(b);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            x.elemente.append({r.name().toString(), r.attributes()});
    if (r.hasError())
        x.fehler = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
    return x;
}

/// The file's lines checked against its layout: the indent of every
/// element, the attributes in their order, " />" for empty elements, " >"
/// after an opening tag with attributes, no blank before ">" elsewhere, CR
/// LF line ends, the one empty line after the consistency types. Returns
/// what does not fit (empty when all does). Without `endenpruefen` the
/// blank before "/>" and ">" is not looked at.
QStringList aufbaufehler(const QByteArray& datei, bool endenpruefen)
{
    // What one element's line must look like. The rule depends on the name alone, so an element is
    // expected at the same indent wherever it occurs.
    struct Regel {
        int einzug;
        QStringList attribute; ///< in order; "date?" may be missing at the end
        bool leer;             ///< an element without children
    };
    // Built once and shared by all calls. A new element or attribute in the export needs its entry
    // here, else each of its lines is reported as unknown or as having the wrong attributes.
    static const std::map<QString, Regel> regeln = {
        {QStringLiteral("DrillingProfiles"), {0, {}, false}},
        {QStringLiteral("CoordinateReferenceSystem"), {4, {QStringLiteral("epsg"), QStringLiteral("name")}, true}},
        {QStringLiteral("Drillings"), {4, {}, false}},
        {QStringLiteral("Drilling"),
         {8,
          {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("date"), QStringLiteral("document"),
           QStringLiteral("depth")},
          false}},
        {QStringLiteral("Position"),
         {10, {QStringLiteral("easting"), QStringLiteral("northing"), QStringLiteral("height")}, true}},
        {QStringLiteral("SoilLayers"), {10, {}, false}},
        {QStringLiteral("SoilLayer"),
         {14,
          {QStringLiteral("depth"), QStringLiteral("mainTypes"), QStringLiteral("additionalTypes"),
           QStringLiteral("significantLayers"), QStringLiteral("info")},
          true}},
        {QStringLiteral("SoilConsistenceLayers"), {10, {}, false}},
        {QStringLiteral("SoilConsistenceLayer"),
         {14, {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("consistence")}, true}},
        {QStringLiteral("GroundwaterLevels"), {10, {}, false}},
        {QStringLiteral("GroundwaterLevel"),
         {13, {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("depth"), QStringLiteral("date?")}, true}},
        {QStringLiteral("SignificantLayerTypeSets"), {4, {}, false}},
        {QStringLiteral("SignificantLayerTypeSet"), {7, {QStringLiteral("id"), QStringLiteral("name")}, false}},
        {QStringLiteral("SignificantLayerType"),
         {10, {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("shortName"), QStringLiteral("order")}, true}},
        {QStringLiteral("SoilConsistenceTypes"), {4, {}, false}},
        {QStringLiteral("SoilConsistenceType"), {8, {QStringLiteral("id"), QStringLiteral("name")}, true}},
        {QStringLiteral("SoilMainTypes"), {4, {}, false}},
        {QStringLiteral("SoilMainType"),
         {7, {QStringLiteral("id"), QStringLiteral("shortname"), QStringLiteral("name"), QStringLiteral("representation")},
          true}},
        {QStringLiteral("SoilAdditionalTypes"), {4, {}, false}},
        {QStringLiteral("SoilAdditionalType"),
         {7, {QStringLiteral("id"), QStringLiteral("shortname"), QStringLiteral("name")}, true}},
        {QStringLiteral("Representations"), {4, {}, false}},
        {QStringLiteral("Representation"),
         {7, {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("color")}, true}},
        {QStringLiteral("GroundWaterLevelTypes"), {4, {}, false}},
        {QStringLiteral("GroundWaterLevelType"), {8, {QStringLiteral("id"), QStringLiteral("name")}, true}},
        {QStringLiteral("Colors"), {4, {}, false}},
        {QStringLiteral("Color"),
         {7, {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("r"), QStringLiteral("g"), QStringLiteral("b")},
          true}},
    };
    QStringList fehler;
    QByteArray b = datei;
    // The mark is removed before the text is split, so that the first line can be compared with
    // the declaration as it stands. Without a mark the complaint is noted and the remaining checks
    // still run.
    if (!b.startsWith("\xEF\xBB\xBF"))
        fehler << QStringLiteral("no byte-order mark");
    else
        b.remove(0, 3);
    // Each "\r\n" holds one "\n", so the two counts differ as soon as one LF stands without its
    // CR. Three lines of which one ends in a bare LF give 3 against 2.
    if (b.count('\n') != b.count("\r\n"))
        fehler << QStringLiteral("a line does not end with CR LF");
    if (!b.endsWith("\r\n"))
        fehler << QStringLiteral("the last line has no line end");
    // The line end after the last line leaves an empty piece behind it when the text is split. It
    // is taken off, since it would otherwise be reported as an empty line in the wrong place.
    QStringList zeilen = QString::fromUtf8(b).split(QStringLiteral("\r\n"));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    if (zeilen.value(0) != QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        fehler << QStringLiteral("declaration: ") + zeilen.value(0);
    // The groups are the indent, the slash of a closing tag, the name, the attributes and the end
    // of the tag. The pattern covers the whole line, so each line has to hold exactly one tag.
    // Attribute values may hold no raw quote or "<", and a raw CR LF inside a value would tear its
    // line in two, so neither half would match: such characters have to be written as references.
    static const QRegularExpression tag(
        QStringLiteral("^( *)<(/?)([A-Za-z]+)((?: [A-Za-z]+=\"[^\"<]*\")*)( />| >|/>|>)$"));
    static const QRegularExpression attr(QStringLiteral(" ([A-Za-z]+)=\""));
    // Starts behind the declaration, which was compared above. Because `i` is at least 1, the look
    // at the preceding line stays inside the list, and `i + 1` gives the line number as an editor
    // shows it.
    for (int i = 1; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (z.isEmpty()) {
            // The empty line is allowed here but not demanded. A second one directly after it is
            // reported, because the line before it is then the empty one and not the closing tag.
            if (zeilen[i - 1] != QStringLiteral("    </SoilConsistenceTypes>"))
                fehler << QStringLiteral("line %1: an empty line after \"%2\"").arg(i + 1).arg(zeilen[i - 1]);
            continue;
        }
        const auto m = tag.match(z);
        if (!m.hasMatch()) {
            // A line that is no tag gives one complaint and is left, since the checks below all
            // need the captured parts.
            fehler << QStringLiteral("line %1 is no tag of the layout: %2").arg(i + 1).arg(z);
            continue;
        }
        const QString name = m.captured(3);
        const auto r = regeln.find(name);
        if (r == regeln.end()) {
            fehler << QStringLiteral("line %1: unknown element %2").arg(i + 1).arg(name);
            continue;
        }
        const Regel& regel = r->second;
        // Opening and closing tags are held to the same indent, so this stands before the two are
        // told apart.
        if (m.captured(1).size() != regel.einzug)
            fehler << QStringLiteral("line %1: %2 indented by %3, not %4")
                          .arg(i + 1)
                          .arg(name)
                          .arg(m.captured(1).size())
                          .arg(regel.einzug);
        const bool schliessend = !m.captured(2).isEmpty();
        QStringList namen;
        for (auto it = attr.globalMatch(m.captured(4)); it.hasNext();)
            namen << it.next().captured(1);
        QString ende = m.captured(5);
        if (schliessend) {
            // A closing tag has neither attributes nor a blank before ">", and an element without
            // children may have none: "</Position>" is a fault even at the right indent. Whether
            // the tags pair up is not looked at here; the XML reader finds that in xmllesen.
            if (!namen.isEmpty() || ende != QStringLiteral(">") || regel.leer)
                fehler << QStringLiteral("line %1: closing tag %2").arg(i + 1).arg(z);
            continue;
        }
        // The optional attribute joins the expected list only when the line has it. A
        // GroundwaterLevel with a date is thus held to type, name, depth, date, and one without a
        // date to type, name, depth. The lists are compared in order, so a swapped, extra or
        // missing attribute shows alike.
        QStringList soll;
        for (const QString& a : regel.attribute)
            if (!a.endsWith(QLatin1Char('?')) || namen.contains(a.chopped(1)))
                soll << (a.endsWith(QLatin1Char('?')) ? a.chopped(1) : a);
        if (namen != soll)
            fehler << QStringLiteral("line %1: %2 has the attributes %3, not %4")
                          .arg(i + 1)
                          .arg(name)
                          .arg(namen.join(QLatin1Char(',')))
                          .arg(soll.join(QLatin1Char(',')));
        // For example "<Drillings>", "<Drilling ... >" and "<Position ... />". The choice between
        // ">" and " >" follows the attributes the line really has.
        const QString sollende = regel.leer ? QStringLiteral(" />") : namen.isEmpty() ? QStringLiteral(">") : QStringLiteral(" >");
        // With the blanks left out, "/>" and ">" are still told apart, so an element written open
        // instead of empty is reported even when the caller does not care about the blank before
        // the end.
        if (!endenpruefen) {
            ende = ende.trimmed();
            if (ende == sollende.trimmed())
                continue;
        }
        if (ende != sollende)
            fehler << QStringLiteral("line %1: %2 ends with \"%3\", not \"%4\"").arg(i + 1).arg(name, ende, sollende);
    }
    return fehler;
}

/// The complaints of aufbaufehler as one text: the first ten, and how many there are.
std::string aufbaupruefen(const QByteArray& datei, bool endenpruefen = false)
{
    // A fitting file gives an empty text, so the tests compare with "" and a failure prints the
    // complaints themselves. Only ten are shown, since one wrong rule can affect thousands of
    // lines in a large document.
    const QStringList f = aufbaufehler(datei, endenpruefen);
    if (f.isEmpty())
        return {};
    return (QStringLiteral("%1 lines off the layout, first: ").arg(f.size()) + QStringList(f.mid(0, 10)).join(QStringLiteral(" | ")))
        .toStdString();
}

/// The names of the lines at the given indent, in file order ("/" for a closing tag).
QStringList ebene(const QByteArray& datei, int einzug)
{
    // The slash is part of the captured name, so a container gives two entries, "Drillings" and
    // "/Drillings", while an element closed in its own tag gives one. The XML declaration does not
    // match, as a letter or a slash has to follow the "<".
    QStringList n;
    static const QRegularExpression tag(QStringLiteral("^( *)<(/?[A-Za-z]+)"));
    for (const QString& z : QString::fromUtf8(datei).split(QStringLiteral("\r\n"))) {
        const auto m = tag.match(z);
        if (m.hasMatch() && m.captured(1).size() == einzug)
            n << m.captured(2);
    }
    return n;
}

// Fixed GUIDs of the type tables ---------------------------------------------------------------

const QString kCodeSand = QStringLiteral("{C7658071-E283-42A5-A1CE-AA80FB287E1C}");
// The kCode values are expected both as the representation of a SoilMainType and as the id of the
// Representation it points to. A soil without such a code refers by its plain catalogue number
// instead, "10" for Me in the type test.
const QString kCodeTon = QStringLiteral("{70BCF6DD-69FA-4F5F-BDCD-676D5AE35140}");
const QString kCodeVulkan = QStringLiteral("{19AA919A-9A36-4332-8A6D-28B67762F29C}");
const QString kCodeFelsVerwittert = QStringLiteral("{9F9F5CD5-7F0E-416E-BF0A-173055E6154C}");
// The kFarbe values close the chain: a main type names its representation, the representation
// names a colour by this id, and the Color element of that id holds the red, green and blue
// values.
const QString kFarbeSand = QStringLiteral("{C8D6E9D3-D00B-4190-A257-3EDE9D4C0BCB}");
const QString kFarbeTon = QStringLiteral("{44B115B3-2447-41D1-91B7-82DB9A01A1BD}");
const QString kFarbeGrobschluff = QStringLiteral("{28C64431-1D2B-4AF1-9B76-746463A70A68}");
const QString kErsterHauptboden = QStringLiteral("{F51A4CAB-3E4C-437B-9B70-D4B49430B37F}");
// The kGw values are what a GroundwaterLevel refers to in its type attribute and what the
// GroundWaterLevelType list at the end of the file has to define under the same id.
const QString kGwBohrende = QStringLiteral("{BD9F629C-606B-4DA2-BEC5-BDC5284C64DC}");
const QString kGwAngebohrt = QStringLiteral("{D9FE1D20-72D3-431E-B3ED-D5C672185FC2}");
const QString kGwRuhe = QStringLiteral("{9F9BF2C2-A9FC-499B-B0B2-835B7B3902E1}");

/// The export's fixture: the program with an empty document in a folder of
/// its own, German format settings.
class Exportpruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Remembered before the current folder is changed, so that TearDown can go back to it and
        // the next test does not start in this one's folder.
        vorigerordner = QDir::currentPath();
        // The slash at the end lets the tests append a file name directly.
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        QDir::setCurrent(ordner);
        // The configuration gets a folder apart from `ordner`. Several tests list `ordner` to show
        // that an export left nothing there, and files of the program itself would spoil that
        // list.
        platform::setConfigFolderForTests(platform::newTestFolder());
    }
    // Not part of SetUp, because some tests start with the demo document as argument and the
    // paging test starts twice.
    void starten(const QStringList& argumente = {})
    {
        programmstarten(argumente);
        // German settings write a decimal comma. The tests expect "102.500" with a point all the
        // same, so they also show that the numbers in the files do not follow the settings.
        setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
        gestartet = true;
    }
    void TearDown() override
    {
        // An answer left over means that an expected box did not come. It is reported first and
        // then cleared, since it would otherwise answer the first box of the next test. The
        // program is taken down only if it was started.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box or dialog the test expected did not appear";
        platform::clearResponders();
        if (gestartet)
            programmabbauen();
        QDir::setCurrent(vorigerordner);
    }

    /// Command 705: the question answered with OK, the file dialog with
    /// `ziel`, the closing box with OK. Returns the closing box's lines.
    QStringList xmlexport(const QString& ziel)
    {
        // All three answers are queued before the command, which runs its dialogs to the end
        // before it returns. The helper therefore suits only exports that get as far as the
        // closing box; if one stops earlier, the unused answers are reported in TearDown.
        kasten(&gezeigt, 1);
        dateiwahl(&gezeigt, ziel);
        kasten(&gezeigt, 1);
        befehlausfuehren(705);
        // The record is not cleared here. After a first call, entries 0, 1 and 2 are the question,
        // the file dialog and the closing box; a test that exports again and wants to use these
        // positions has to clear `gezeigt` first. The last entry belongs to the newest call in
        // either case.
        return gezeigt.empty() ? QStringList() : boxzeilen(gezeigt.back().text);
    }
    std::string verlauf() const { return ::verlauf(gezeigt); }

    QString ordner;
    QString vorigerordner;
    // Boxes and file dialogs in the order in which they appeared. The pages of the ENTEC dialog
    // are not noted here; seite() hands out their names separately.
    Protokoll gezeigt;
    bool gestartet = false;
};

} // namespace

// XML: layout, values, formats ------------------------------------------------------------

// One borehole holding a bit of everything: the file's every line follows
// the layout, the values have their formats and the types their fixed GUIDs.
TEST_F(Exportpruefung, XmlOfOneFullBoreholeFollowsTheLayoutLineByLine)
{
    starten();
    // Only the name is set; no document is saved under it. It supplies the name proposed in the
    // file dialog, "Baugrund.xml", and the document attribute, "Daten_DB:Baugrund.kzq", in which
    // the folder does not appear.
    dokumentname = ordner + QStringLiteral("Baugrund.kzq");
    koordinatensystem = 7;
    rks& p = bohrung(QStringLiteral("BK 1"), {QStringLiteral("S, u', g"), QStringLiteral("T"), QStringLiteral("Me")});
    // bohrung() has set the numeric height to 100, so the expected 102.500 can only come from this
    // text: the comma is read as the decimal sign and the unit behind the number is ignored.
    p.hoehetext = QStringLiteral("102,5 müNN");
    // Coordinates are written with two decimals: 32601227.1234 becomes "32601227.12", and the
    // negative northing keeps its sign and gets its second decimal, "-5796713.50".
    p.bimrechtswert = 32601227.1234;
    p.bimhochwert = -5796713.5;
    // The date is a count of days: 44287 days after 30 December 1899 is the expected "01.04.2021".
    p.bohrdatum = 44287.0; // 1 April 2021
    p.lage(1).tiefe = 1.25f;
    p.lage(2).tiefe = 12.5f;
    // The base of the last layer is also the depth of the whole borehole, so 20.000 appears in the
    // Drilling as well as in its third layer.
    p.lage(3).tiefe = 20.0f;
    p.lage(1).ftxt = QStringLiteral("Sand");
    p.lage(1).dtxt11 = QStringLiteral("schwach schluffig");
    p.lage(1).dtxt2l = QStringLiteral("braun");
    // The index is the number of the zone set and the value the class within it: layer 1 is in
    // class 2 of set 1. The file names the class by its GUID, followed by a semicolon even when it
    // is the only one.
    p.lage(1).homoklassennr[1] = 2;
    p.konct = 1;
    // Top, bottom and code of one interval. Its limits are independent of the layers: it begins
    // 0.25 m down, inside layer 1.
    p.kon[1] = {0.25f, 1.25f, 45};
    // A groundwater text is a depth, optionally followed by a date. The first has both; the second
    // below has a decimal comma and no date, and has to give "2.750" with no date attribute at
    // all. The text left empty between them gives no level.
    p.gwpnb_str = QStringLiteral("3.50 30.04.2014");
    p.gwpruhe_str = QStringLiteral("2,75");
    // Set 1 alone gets the value 5 and the others 6, and only set 1 may then appear in the file:
    // the number of class elements is compared with this one set's `anzahl`.
    for (int f = 1; f <= homogenber->anzahl_homo; ++f)
        homogenber->homogen[size_t(f)].aktiv = f == 1 ? 5 : 6;
    const r_homogen& satz = homogenber->homogen[1];

    const QString ziel = ordner + QStringLiteral("aus.xml");
    // The borehole already has its GUID, so the export has nothing to store in the document and
    // must leave this mark as it is. The test with cleared GUIDs covers the opposite case.
    datengesichert = true;
    const QStringList ende = xmlexport(ziel);
    EXPECT_TRUE(datengesichert) << "the export changed nothing in the document";
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf();
    EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(boxzeilen(gezeigt[0].text),
              (QStringList{QStringLiteral("BIM-Daten als xml-Datei erzeugen?"), QString(),
                           QStringLiteral("Es wird der Kurztext jeder Schicht interpretiert."),
                           QStringLiteral("Verwendet werden die Texte, Kürzel usw."),
                           QStringLiteral("in der Datei \"SEPKURZ.TXT\" aus den"),
                           QStringLiteral("Bereichen Petrographie Haupt- und Nebengemenge."), QString(),
                           QStringLiteral("Datei enthält 1 Bohrung.")}));
    EXPECT_EQ(gezeigt[1].vorschlag, QStringLiteral("Baugrund.xml")) << "proposed beside the document";
    EXPECT_EQ(ende.value(0), QStringLiteral("Datei:"));
    EXPECT_EQ(ende.value(1), ziel);
    EXPECT_EQ(ende.value(2), QStringLiteral("erzeugt."));

    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "") << "indents, attributes and their order";
    EXPECT_EQ(aufbaupruefen(b, true), "") << "\" />\" after an empty element, \" >\" after attributes";
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString());
    // The order of the blocks is part of what is tested: first the coordinate system, then the
    // boreholes, then the lists of the types they refer to. CoordinateReferenceSystem has no
    // closing entry because it is an empty element.
    EXPECT_EQ(ebene(b, 4), (QStringList{QStringLiteral("CoordinateReferenceSystem"), QStringLiteral("Drillings"),
                                        QStringLiteral("/Drillings"), QStringLiteral("SignificantLayerTypeSets"),
                                        QStringLiteral("/SignificantLayerTypeSets"), QStringLiteral("SoilConsistenceTypes"),
                                        QStringLiteral("/SoilConsistenceTypes"), QStringLiteral("SoilMainTypes"),
                                        QStringLiteral("/SoilMainTypes"), QStringLiteral("SoilAdditionalTypes"),
                                        QStringLiteral("/SoilAdditionalTypes"), QStringLiteral("Representations"),
                                        QStringLiteral("/Representations"), QStringLiteral("GroundWaterLevelTypes"),
                                        QStringLiteral("/GroundWaterLevelTypes"), QStringLiteral("Colors"),
                                        QStringLiteral("/Colors")}));
    // The indent of 10 is shared by the parts of a borehole and the classes of a zone set. The
    // list therefore goes on after the borehole with one SignificantLayerType for each class of
    // the set.
    EXPECT_EQ(ebene(b, 10), (QStringList{QStringLiteral("Position"), QStringLiteral("SoilLayers"),
                                         QStringLiteral("/SoilLayers"), QStringLiteral("SoilConsistenceLayers"),
                                         QStringLiteral("/SoilConsistenceLayers"), QStringLiteral("GroundwaterLevels"),
                                         QStringLiteral("/GroundwaterLevels")}) +
                                QStringList(int(satz.anzahl), QStringLiteral("SignificantLayerType")));

    // value(0) gives an empty Element when none was found, so a missing element shows up as failed
    // comparisons and not as a crash.
    const Element crs = x.alle("CoordinateReferenceSystem").value(0);
    EXPECT_EQ(crs.wert("epsg"), QStringLiteral("25832"));
    EXPECT_EQ(crs.wert("name"), QStringLiteral("UTM_32N"));
    const Element d = x.alle("Drilling").value(0);
    EXPECT_EQ(d.wert("id"), QStringLiteral("{00000000-0000-4000-8000-000000000001}"));
    EXPECT_EQ(d.wert("name"), QStringLiteral("BK 1"));
    EXPECT_EQ(d.wert("date"), QStringLiteral("01.04.2021"));
    EXPECT_EQ(d.wert("document"), QStringLiteral("Daten_DB:Baugrund.kzq"));
    EXPECT_EQ(d.wert("depth"), QStringLiteral("20.000"));
    const Element pos = x.alle("Position").value(0);
    EXPECT_EQ(pos.wert("easting"), QStringLiteral("32601227.12"));
    EXPECT_EQ(pos.wert("northing"), QStringLiteral("-5796713.50"));
    EXPECT_EQ(pos.wert("height"), QStringLiteral("102.500"));

    const QList<Element> s = x.alle("SoilLayer");
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(x.werte("SoilLayer", "depth"), (QStringList{"1.250", "12.500", "20.000"}));
    // The three long texts of a layer are joined by a comma and a blank. Layer 2 has only the text
    // bohrung() gave it, and the two empty ones add no commas.
    EXPECT_EQ(s[0].wert("info"), QStringLiteral("Sand, schwach schluffig, braun"));
    EXPECT_EQ(s[1].wert("info"), QStringLiteral("Schicht 2"));
    EXPECT_EQ(s[0].wert("significantLayers"), satz.guid_besch[2] + QLatin1Char(';'));
    EXPECT_EQ(s[1].wert("significantLayers"), QString());

    // The consistency "weich - steif" and the groundwater kinds with their fixed GUIDs.
    const Element k = x.alle("SoilConsistenceLayer").value(0);
    EXPECT_EQ(k.wert("top"), QStringLiteral("0.250"));
    EXPECT_EQ(k.wert("bottom"), QStringLiteral("1.250"));
    EXPECT_EQ(k.wert("consistence"), QStringLiteral("{DF7C137B-79C7-4745-8650-6462A1DEDDEF}"));
    EXPECT_EQ(x.werte("SoilConsistenceType", "name"), QStringList{QStringLiteral("weich - steif")});
    const QList<Element> gw = x.alle("GroundwaterLevel");
    ASSERT_EQ(gw.size(), 2);
    EXPECT_EQ(gw[0].wert("type"), kGwBohrende);
    EXPECT_EQ(gw[0].wert("name"), QStringLiteral("Bohrende"));
    EXPECT_EQ(gw[0].wert("depth"), QStringLiteral("3.500"));
    EXPECT_EQ(gw[0].wert("date"), QStringLiteral("30.04.2014"));
    EXPECT_EQ(gw[1].wert("type"), kGwRuhe);
    EXPECT_EQ(gw[1].wert("depth"), QStringLiteral("2.750"));
    EXPECT_FALSE(gw[1].hat("date"));
    EXPECT_EQ(x.werte("GroundWaterLevelType", "id"), (QStringList{kGwBohrende, kGwRuhe}));

    // The zone set in use with its classes.
    const Element set = x.alle("SignificantLayerTypeSet").value(0);
    EXPECT_EQ(set.wert("id"), satz.guid);
    EXPECT_EQ(set.wert("name"), satz.uberschrift);
    const QList<Element> klassen = x.alle("SignificantLayerType");
    ASSERT_EQ(klassen.size(), satz.anzahl);
    // The classes count from 1 in the zone set and from 0 in the list read back, hence the shift.
    // The short name is the set's own and the same for every class; the order attribute is what
    // numbers them.
    for (int c = 1; c <= satz.anzahl; ++c) {
        EXPECT_EQ(klassen[c - 1].wert("id"), satz.guid_besch[c]);
        EXPECT_EQ(klassen[c - 1].wert("name"), satz.beschreibung[c]);
        EXPECT_EQ(klassen[c - 1].wert("shortName"), satz.kuerzel);
        EXPECT_EQ(klassen[c - 1].wert("order"), QString::number(c));
    }
}

// Every value of the coordinate system the borehole dialog offers, and
// values outside them.
TEST_F(Exportpruefung, XmlCoordinateReferenceSystems)
{
    starten();
    // One borehole is enough, but there has to be one: without it the command ends with an error
    // box before the question.
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("S")});
    struct Fall {
        int wert;
        const char* epsg;
        const char* name;
    };
    // The last three values, 0, 15 and -1, lie just outside the range 1 to 14 or below it. They
    // have to give both attributes with empty values and not leave them out or take a neighbour's
    // entry.
    const Fall faelle[] = {
        {1, "4647", "UTM_32N_ZONE"}, {2, "5650", "UTM_33N_ZONE"}, {3, "5682", "DB_REF_GK_2"},
        {4, "5683", "DB_REF_GK_3"},  {5, "5684", "DB_REF_GK_4"},  {6, "5685", "DB_REF_GK_5"},
        {7, "25832", "UTM_32N"},     {8, "25833", "UTM_33N"},     {9, "32638", "UTM_38N"},
        {10, "31466", "DHDN_GK_2"},  {11, "31467", "DHDN_GK_3"},  {12, "31468", "DHDN_GK_4"},
        {13, "31469", "DHDN_GK_5"},  {14, "3857", "WebMercator"}, {0, "", ""},
        {15, "", ""},                {-1, "", ""},
    };
    for (const Fall& f : faelle) {
        koordinatensystem = f.wert;
        const QString ziel = ordner + QStringLiteral("crs%1.xml").arg(f.wert);
        // Each pass queues its own three answers and writes a file of its own, so a result cannot
        // be mistaken for that of the value before.
        xmlexport(ziel);
        const Xml x = xmllesen(lesen(ziel));
        ASSERT_EQ(x.alle("CoordinateReferenceSystem").size(), 1) << f.wert;
        const Element e = x.alle("CoordinateReferenceSystem")[0];
        EXPECT_EQ(e.wert("epsg"), QString::fromLatin1(f.epsg)) << f.wert;
        EXPECT_EQ(e.wert("name"), QString::fromLatin1(f.name)) << f.wert;
        // An absent attribute would compare equal to the expected empty text above, so its
        // presence is checked separately.
        EXPECT_TRUE(e.hat("epsg") && e.hat("name")) << f.wert;
    }
}

// Heights from the height text, the groundwater texts with and without a
// date, and the numbers' formats whatever the format settings.
TEST_F(Exportpruefung, XmlHeightsGroundwaterTextsAndNumberFormats)
{
    starten();
    struct Fall {
        QString hoehe, nb, ang, ruhe;
        QString sollhoehe;
        QStringList gw; ///< "kind depth [date]" per level written
    };
    // Blanks before the number and a unit behind it are ignored, and a height text without a
    // number counts as 0. A level at depth 0.00 is still written, since the text is not empty.
    // Words in place of the date give a level without one. Three decimals are rounded: 12.3456
    // gives 12.346 and 1234.5678 gives 1234.568.
    const QList<Fall> faelle = {
        {QStringLiteral("102,5 müNN"), QStringLiteral("3.50 30.04.2014"), {}, {}, QStringLiteral("102.500"),
         {QStringLiteral("Bohrende 3.500 30.04.2014")}},
        {QStringLiteral("  7.25 m"), QStringLiteral("3.50"), {}, {}, QStringLiteral("7.250"), {QStringLiteral("Bohrende 3.500")}},
        {QString(), {}, {}, {}, QStringLiteral("0.000"), {}},
        {QStringLiteral("abc"), {}, QStringLiteral("2,5"), QStringLiteral("  4.0   01.05.2015  "), QStringLiteral("0.000"),
         {QStringLiteral("angebohrt 2.500"), QStringLiteral("Ruhe 4.000 01.05.2015")}},
        {QStringLiteral("-3,5"), QStringLiteral("0.00 12.12.2012"), QStringLiteral("1.25 kein Datum"), {},
         QStringLiteral("-3.500"), {QStringLiteral("Bohrende 0.000 12.12.2012"), QStringLiteral("angebohrt 1.250")}},
        {QStringLiteral("1234.5678"), {}, {}, QStringLiteral("12.3456"), QStringLiteral("1234.568"),
         {QStringLiteral("Ruhe 12.346")}},
    };
    for (const Fall& f : faelle) {
        // The name holds the table number because two boreholes of one name would stop the export
        // before the file dialog.
        rks& p = bohrung(QStringLiteral("BK %1").arg(anzbohrprofile + 1), {QStringLiteral("S")});
        p.hoehetext = f.hoehe;
        p.gwpnb_str = f.nb;
        p.gwpang_str = f.ang;
        p.gwpruhe_str = f.ruhe;
        // A depth above a thousand would show a thousands separator if the format settings got
        // into the output; expected is plain "1234.500". The easting below likewise has to round
        // from .126 to ".13".
        p.lage(1).tiefe = 1234.5f;
        p.bimrechtswert = 1234567.126;
        p.bimhochwert = 0.0;
    }
    const QString ziel = ordner + QStringLiteral("zahlen.xml");
    xmlexport(ziel);
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString());
    const QList<Element> pos = x.alle("Position");
    ASSERT_EQ(pos.size(), faelle.size());
    // The levels of each borehole, read from the lines between its tags.
    QList<QStringList> stufen;
    // The element list is flat, so each Drilling opens a new group and the levels that follow go
    // into the latest one. This depends on a borehole's tag standing before its levels in the
    // file.
    for (const Element& e : x.elemente) {
        if (e.name == QStringLiteral("Drilling"))
            stufen << QStringList();
        if (e.name == QStringLiteral("GroundwaterLevel"))
            stufen.last() << (e.wert("name") + QLatin1Char(' ') + e.wert("depth") +
                              (e.hat("date") ? QLatin1Char(' ') + e.wert("date") : QString()));
    }
    for (int i = 0; i < faelle.size(); ++i) {
        EXPECT_EQ(pos[i].wert("height"), faelle[i].sollhoehe) << "height text \"" << faelle[i].hoehe.toStdString() << "\"";
        EXPECT_EQ(pos[i].wert("easting"), QStringLiteral("1234567.13")) << "two decimals";
        EXPECT_EQ(pos[i].wert("northing"), QStringLiteral("0.00"));
        EXPECT_EQ(stufen.value(i), faelle[i].gw) << "borehole " << i + 1;
    }
    EXPECT_EQ(x.werte("SoilLayer", "depth"), QStringList(int(faelle.size()), QStringLiteral("1234.500")));
    // Three empty texts give no levels element at all.
    EXPECT_EQ(b.count("<GroundwaterLevels>"), 5);
    EXPECT_EQ(x.werte("GroundWaterLevelType", "name"),
              (QStringList{QStringLiteral("Bohrende"), QStringLiteral("angebohrt"), QStringLiteral("Ruhe")}));
    EXPECT_EQ(x.werte("GroundWaterLevelType", "id"), (QStringList{kGwBohrende, kGwAngebohrt, kGwRuhe}));
}

// Every consistency code of the table gives its fixed type; weathering
// states and no state give none, yet the enclosing element stays.
TEST_F(Exportpruefung, XmlConsistencyCodesMapToTheirTypes)
{
    starten();
    // The two-digit codes made of neighbouring states read like their digits: 56 lies between 5
    // "weich" and 6 "breiig", 45 between 4 "steif" and 5. The codes 10, 11 and 12 are states of
    // their own. The map sorts by code, which is not the order of the list in the file, so the
    // names are listed separately further down.
    const std::map<int, std::pair<QString, QString>> tabelle = {
        {7, {"nass", "{13F77CF4-12C9-4472-9A8F-162460041615}"}},
        {6, {"breiig", "{A9B2C16F-AB72-44C1-B0FF-C635DC645866}"}},
        {56, {"breiig - weich", "{08E62BA6-B8F8-4A2E-AB32-5FC70E66332E}"}},
        {5, {"weich", "{F0CD8FBC-0965-46FB-9C16-D5631A20F943}"}},
        {45, {"weich - steif", "{DF7C137B-79C7-4745-8650-6462A1DEDDEF}"}},
        {4, {"steif", "{BF832663-71A8-4B3E-837E-DD04DBB91448}"}},
        {34, {"steif - halbfest", "{F6455AE9-2E15-4100-A77C-A8DD0D9CF89C}"}},
        {3, {"halbfest", "{204CC8CA-B1E4-4BBD-888F-8639FEAE2A4D}"}},
        {23, {"halbfest - fest", "{6A4D89BF-5340-4959-B8AD-7C600141B6D7}"}},
        {2, {"fest", "{77553636-3AE8-4541-943F-CE71B2C6FA8E}"}},
        {1, {"klüftig", "{798C20FF-0AA6-41FE-9C41-14B338AA6691}"}},
        {8, {"sehr locker", "{C8AC3F8C-5CDD-429A-9D63-786CFE44ECFF}"}},
        {9, {"locker", "{C9A396A6-C01E-40AE-95C7-2C7E9B5DAF5E}"}},
        {10, {"mitteldicht", "{A604E208-DA20-47FD-83D3-44497DE02413}"}},
        {11, {"dicht", "{76CD0558-27FA-4007-9E10-269BAB68257A}"}},
        {12, {"sehr dicht", "{3ACE23E0-266C-4428-B49B-70DC08A7BE5C}"}},
    };
    // Borehole 1 holds every code in reverse table order plus codes without a
    // type; borehole 2 only codes without a type.
    rks& p = bohrung(QStringLiteral("BK 1"), {QStringLiteral("T")});
    // The first 16 codes have a type and the last 6 have none, so the layers read back line up
    // with the first 16 entries by position. They run against the order expected of the type list,
    // so a list written in order of appearance would fail.
    const int codes[] = {12, 11, 10, 9, 8, 1, 2, 23, 3, 34, 4, 45, 5, 56, 6, 7, 0, 13, 14, 15, 16, 99};
    p.konct = 0;
    for (int c : codes) {
        ++p.konct;
        // Interval n reaches from n tenths of a metre to the next tenth, so each has a top of its
        // own: the first begins at 0.100 and the sixteenth at 1.600. That ties every layer in the
        // file to its code. The intervals count from 1, hence the count is raised before the entry
        // is filled.
        p.kon[p.konct] = {0.1f * float(p.konct), 0.1f * float(p.konct + 1), c};
    }
    rks& q = bohrung(QStringLiteral("BK 2"), {QStringLiteral("T")});
    q.konct = 2;
    q.kon[1] = {0.0f, 0.5f, 0};
    q.kon[2] = {0.5f, 1.0f, 14};
    bohrung(QStringLiteral("BK 3"), {QStringLiteral("T")}); // no interval: no element
    const QString ziel = ordner + QStringLiteral("konsistenz.xml");
    xmlexport(ziel);
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString());
    const QList<Element> l = x.alle("SoilConsistenceLayer");
    // Six of the 22 intervals must have been left out. The loop below indexes up to 15, so a wrong
    // number has to end the test here.
    ASSERT_EQ(l.size(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(l[i].wert("consistence"), tabelle.at(codes[i]).second) << "code " << codes[i];
        EXPECT_EQ(l[i].wert("top"), QString::number(0.1 * (i + 1), 'f', 3));
    }
    // Boreholes 1 and 2 have intervals and so the enclosing element; borehole 3 has none and gets
    // no element.
    EXPECT_EQ(b.count("<SoilConsistenceLayers>"), 2);
    EXPECT_TRUE(b.contains("          <SoilConsistenceLayers>\r\n          </SoilConsistenceLayers>\r\n"))
        << "borehole 2: the element without a layer";
    // The types in table order, each once.
    QStringList namen;
    for (const char* n : {"nass", "breiig", "breiig - weich", "weich", "weich - steif", "steif", "steif - halbfest",
                          "halbfest", "halbfest - fest", "fest", "klüftig", "sehr locker", "locker", "mitteldicht",
                          "dicht", "sehr dicht"})
        namen << QString::fromUtf8(n);
    EXPECT_EQ(x.werte("SoilConsistenceType", "name"), namen);
    // A name that is not in the table would pass this loop unnoticed, but the comparison of the
    // whole name list above has already ruled that out.
    for (const Element& e : x.alle("SoilConsistenceType"))
        for (const auto& [code, t] : tabelle)
            if (t.first == e.wert("name")) {
                EXPECT_EQ(e.wert("id"), t.second) << code;
            }
}

// Short texts broken into parts, each looked up in the main and additional
// types of the shipped catalogue; the type lists then hold the types found,
// each once, in the catalogue's order, with their representations and
// colours.
TEST_F(Exportpruefung, XmlShortTextsLookUpTheCatalogueTypes)
{
    starten();
    // Takes the expected GUID from the loaded catalogue, so only the look-up is tested here and
    // not the ids themselves. The search starts at 1, as the table counts from there, and tells
    // capitals from small letters. ADD_FAILURE is used because a function that returns a value
    // cannot use ASSERT.
    auto haupt = [](const QString& k) {
        for (size_t i = 1; i < bim->hauptboeden.size(); ++i)
            if (bim->hauptboeden[i].kuerzel == k)
                return bim->hauptboeden[i].guid;
        ADD_FAILURE() << "no main type " << k.toStdString();
        return QString();
    };
    auto bei = [](const QString& k) {
        for (size_t i = 1; i < bim->beimengungen.size(); ++i)
            if (bim->beimengungen[i].kuerzel == k)
                return bim->beimengungen[i].guid;
        ADD_FAILURE() << "no additional type " << k.toStdString();
        return QString();
    };
    auto liste = [](const QStringList& l) { return l.join(QLatin1Char(';')); };
    struct Fall {
        QString kurz;
        QStringList haupt, bei;
    };
    // Commas and hyphens part a short text. The marks in "u'" and "@ms'" and blanks around a part
    // are ignored. Without a separator, "S u" is a single part that matches nothing. A repeated
    // part is listed twice, as "G, s, s" shows. In "S,,U" nothing is expected of the part after
    // the empty one.
    const QList<Fall> faelle = {
        {QStringLiteral("S, u', g"), {QStringLiteral("S")}, {QStringLiteral("u"), QStringLiteral("g")}},
        {QStringLiteral("mS-gS"), {QStringLiteral("mS"), QStringLiteral("gS")}, {}},
        {QStringLiteral("S,,U"), {QStringLiteral("S")}, {}},
        {QStringLiteral("G, s, s"), {QStringLiteral("G")}, {QStringLiteral("s"), QStringLiteral("s")}},
        {QStringLiteral("  fS  ,   @ms'  "), {QStringLiteral("fS")}, {QStringLiteral("ms")}},
        {QStringLiteral("S u"), {}, {}},
        {QString(), {}, {}},
        {QStringLiteral("Me, gU, Va, Zv"),
         {QStringLiteral("Me"), QStringLiteral("gU"), QStringLiteral("Va"), QStringLiteral("Zv")}, {}},
        {QStringLiteral("T"), {QStringLiteral("T")}, {}},
    };
    QStringList kurz;
    for (const Fall& f : faelle)
        kurz << f.kurz;
    // One layer for each case, so layer and case share their position when the file is read back.
    bohrung(QStringLiteral("BK 1"), kurz);
    // Nine different values, so that a swapped channel or a wrong row of the table would show.
    farbtabelle[1] = {11, 22, 33}; // Ton
    farbtabelle[3] = {44, 55, 66}; // Sand
    farbtabelle[2] = {77, 88, 99}; // Schluff and Grobschluff
    const QString ziel = ordner + QStringLiteral("typen.xml");
    xmlexport(ziel);
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString());
    const QList<Element> s = x.alle("SoilLayer");
    ASSERT_EQ(s.size(), faelle.size());
    for (int i = 0; i < faelle.size(); ++i) {
        QStringList h, a;
        for (const QString& k : faelle[i].haupt)
            h << haupt(k);
        for (const QString& k : faelle[i].bei)
            a << bei(k);
        EXPECT_EQ(s[i].wert("mainTypes"), liste(h)) << faelle[i].kurz.toStdString();
        EXPECT_EQ(s[i].wert("additionalTypes"), liste(a)) << faelle[i].kurz.toStdString();
    }
    // The main types in the catalogue's order, each once: T comes first and
    // takes the first pool GUID after the fixed tables.
    EXPECT_EQ(x.werte("SoilMainType", "shortname"),
              (QStringList{"T", "gU", "S", "fS", "mS", "gS", "G", "Me", "Va", "Zv"}));
    // The list is in the catalogue's order, not in that of the short texts: "g" was met in the
    // first layer together with "u" and still stands last. "s" was met twice and is listed once.
    EXPECT_EQ(x.werte("SoilAdditionalType", "shortname"), (QStringList{"u", "s", "ms", "g"}));
    EXPECT_EQ(x.werte("SoilAdditionalType", "name"),
              (QStringList{"schluffig", "sandig", "mittelsandig", "kiesig"}));
    // Keyed by short name or id for the checks below. Looking up a key that is missing creates an
    // empty Element, so a type that was not written shows as a failed comparison. For
    // representations emplace keeps the first of several with one id; the other two maps keep the
    // last.
    std::map<QString, Element> typ, darstellung, farbe;
    for (const Element& e : x.alle("SoilMainType"))
        typ[e.wert("shortname")] = e;
    for (const Element& e : x.alle("Representation"))
        darstellung.emplace(e.wert("id"), e);
    for (const Element& e : x.alle("Color"))
        farbe[e.wert("id")] = e;
    EXPECT_EQ(typ["T"].wert("id"), kErsterHauptboden);
    EXPECT_EQ(typ["T"].wert("name"), QStringLiteral("Ton"));
    EXPECT_EQ(typ["T"].wert("representation"), kCodeTon);
    EXPECT_EQ(typ["S"].wert("representation"), kCodeSand);
    EXPECT_EQ(typ["Me"].wert("representation"), QStringLiteral("10")) << "no code row \"Mergel\": the catalogue code";
    EXPECT_EQ(typ["gU"].wert("representation"), QStringLiteral("20"));
    EXPECT_EQ(typ["Va"].wert("representation"), kCodeVulkan);
    EXPECT_EQ(typ["Zv"].wert("representation"), kCodeFelsVerwittert);
    EXPECT_EQ(darstellung[kCodeSand].wert("name"), QStringLiteral("Sand"));
    EXPECT_EQ(darstellung[kCodeSand].wert("color"), kFarbeSand);
    EXPECT_EQ(darstellung[kCodeTon].wert("color"), kFarbeTon);
    // A representation without a GUID still leads to a colour: gU refers to "20", and the
    // representation of that id names the colour of Grobschluff.
    EXPECT_EQ(darstellung[QStringLiteral("20")].wert("color"), kFarbeGrobschluff);
    EXPECT_EQ(darstellung[kCodeVulkan].wert("color"), QString()) << "the colour row is spelled with a capital V";
    EXPECT_EQ(darstellung[kCodeFelsVerwittert].wert("color"), QString()) << "the colour row has no comma";
    // Colours: only those of the types found, with the fill colours the sheet draws the soils in.
    QStringList farbnamen;
    for (const Element& e : x.alle("Color"))
        farbnamen << e.wert("name");
    // Seven colours for ten main types: Me, Va and Zv have none in this list.
    EXPECT_EQ(farbnamen, (QStringList{"Ton", "Grobschluff", "Sand", "Feinsand", "Mittelsand", "Grobsand", "Kies"}));
    EXPECT_EQ(farbe[kFarbeTon].wert("r") + QLatin1Char(' ') + farbe[kFarbeTon].wert("g") + QLatin1Char(' ') +
                  farbe[kFarbeTon].wert("b"),
              QStringLiteral("11 22 33"));
    EXPECT_EQ(farbe[kFarbeSand].wert("r") + QLatin1Char(' ') + farbe[kFarbeSand].wert("b"), QStringLiteral("44 66"));
    EXPECT_EQ(farbe[kFarbeGrobschluff].wert("g"), QStringLiteral("88"));
}

// The types listed after the boreholes are those of this export: a second
// export of a changed document lists only its own, and marks gather over
// all boreholes of one export.
TEST_F(Exportpruefung, XmlTypeListsBelongToEachExport)
{
    starten();
    rks& a = bohrung(QStringLiteral("BK 1"), {QStringLiteral("S, u")});
    a.konct = 1;
    a.kon[1] = {0, 1, 4};
    a.gwpnb_str = QStringLiteral("1.00");
    bohrung(QStringLiteral("BK 2"), {QStringLiteral("T, g")});
    const QString erste = ordner + QStringLiteral("erste.xml");
    xmlexport(erste);
    Xml x = xmllesen(lesen(erste));
    // T stands first though it belongs to the second borehole, because the list follows the
    // catalogue and gathers the types of both boreholes before it is written.
    EXPECT_EQ(x.werte("SoilMainType", "shortname"), (QStringList{"T", "S"}));
    EXPECT_EQ(x.werte("SoilAdditionalType", "shortname"), (QStringList{"u", "g"}));
    EXPECT_EQ(x.werte("SoilConsistenceType", "name"), QStringList{"steif"});
    EXPECT_EQ(x.werte("GroundWaterLevelType", "name"), QStringList{"Bohrende"});

    // Borehole 1 now holds gravel only, without consistency and groundwater.
    a.lage(1).sktxt1 = QStringLiteral("G");
    a.konct = 0;
    a.gwpnb_str.clear();
    bohrprofile[2]->bohrung_brunnen = 1; // a well now: not exported
    const QString zweite = ordner + QStringLiteral("zweite.xml");
    // Without this the box at position 0 would still be the question of the first export, which
    // named two boreholes.
    gezeigt.clear();
    xmlexport(zweite);
    EXPECT_EQ(boxzeilen(gezeigt[0].text).last(), QStringLiteral("Datei enthält 1 Bohrung."));
    const QByteArray b = lesen(zweite);
    EXPECT_EQ(aufbaupruefen(b), "");
    x = xmllesen(b);
    EXPECT_EQ(x.werte("Drilling", "name"), QStringList{"BK 1"});
    EXPECT_EQ(x.werte("SoilMainType", "shortname"), QStringList{"G"});
    EXPECT_TRUE(x.alle("SoilAdditionalType").isEmpty());
    // With no type found the enclosing element is missing too. That differs from
    // SoilConsistenceLayers inside a borehole, which stays even when none of its intervals has a
    // type.
    EXPECT_FALSE(b.contains("SoilConsistenceTypes"));
    EXPECT_FALSE(b.contains("GroundWaterLevelTypes"));
    EXPECT_EQ(x.werte("Color", "name"), QStringList{"Kies"});
}

// Texts that are markup in XML, characters of every code page and line
// breaks, in every text the file takes from the document: the file stays
// well-formed and gives each text back as it was.
TEST_F(Exportpruefung, XmlAwkwardTextsAreEscapedAndSurviveInUtf8)
{
    starten();
    // The name is only set in memory; no such file is created. Its quotes and angle brackets have
    // to be escaped in the document attribute but appear unchanged in the proposed file name.
    const QString dok = ordner + QStringLiteral("Müller & <Söhne> \"'€'\".kzq");
    dokumentname = dok;
    const QString name = QStringLiteral("B&K <1> \"Süd\" 'Ost' € ł ő ∑ 中");
    rks& p = bohrung(name, {QStringLiteral("S"), QStringLiteral("T")});
    p.lage(1).ftxt = QStringLiteral("Sand & Kies <grob> \"nass\" 'x' ł中");
    p.lage(1).dtxt11 = QStringLiteral("a&&b");
    p.lage(1).dtxt2l = QStringLiteral("erste\r\nzweite");
    p.lage(2).ftxt.clear();
    p.lage(2).dtxt11 = QStringLiteral("<<\"\">>");
    p.lage(1).homoklassennr[1] = 1;
    r_homogen& satz = homogenber->homogen[1];
    satz.aktiv = 5;
    satz.uberschrift = QStringLiteral("Erd- & \"Bau\" <arbeiten> ∑");
    satz.kuerzel = QStringLiteral("H&<\"");
    satz.beschreibung[1] = QStringLiteral("Klasse 'eins' & <mehr> ł");
    // The character 1 is not allowed in XML 1.0, not even as a reference, so it cannot come back.
    // For this name only the part before it is compared below.
    bohrung(QStringLiteral("Zweite\tmit Tab\x01"), {QStringLiteral("S")});
    bohrung(QStringLiteral("Zeile\r\nzwei"), {QStringLiteral("S")});

    const QString ziel = ordner + QStringLiteral("zeichen.xml");
    xmlexport(ziel);
    ASSERT_GE(gezeigt.size(), 2u) << verlauf();
    EXPECT_EQ(gezeigt[1].vorschlag, QStringLiteral("Müller & <Söhne> \"'€'\".xml"));
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString()) << "the file is well-formed";
    // The literal is split because a hex escape takes in all hex digits that follow: written as
    // one piece, the "d" would become part of the escape after "\xBC".
    EXPECT_TRUE(b.contains("S\xC3\xBC" "d")) << "UTF-8, not the Windows code page";
    EXPECT_TRUE(b.contains("\xE2\x82\xAC")) << "the euro sign in UTF-8";
    const QList<Element> d = x.alle("Drilling");
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].wert("name"), name) << "characters outside the Windows code page are kept";
    EXPECT_EQ(d[0].wert("document"), QStringLiteral("Daten_DB:Müller & <Söhne> \"'€'\".kzq"));
    EXPECT_TRUE(d[1].wert("name").startsWith(QStringLiteral("Zweite\tmit Tab"))) << "the tab kept";
    // An XML reader turns raw line breaks and tabs in an attribute into blanks. Getting CR LF back
    // unchanged therefore shows that they were written as character references; the tab above
    // depends on the same.
    EXPECT_EQ(d[2].wert("name"), QStringLiteral("Zeile\r\nzwei")) << "the line break kept";
    const QList<Element> s = x.alle("SoilLayer");
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].wert("info"), QStringLiteral("Sand & Kies <grob> \"nass\" 'x' ł中, a&&b, erste\r\nzweite"));
    // With the first text empty the separator before the second one stays, so the expected text
    // begins with a comma.
    EXPECT_EQ(s[1].wert("info"), QStringLiteral(", <<\"\">>"));
    const Element set = x.alle("SignificantLayerTypeSet").value(0);
    EXPECT_EQ(set.wert("name"), satz.uberschrift);
    const Element klasse = x.alle("SignificantLayerType").value(0);
    EXPECT_EQ(klasse.wert("name"), satz.beschreibung[1]);
    EXPECT_EQ(klasse.wert("shortName"), satz.kuerzel);
}

// The boreholes' GUIDs: kept as stored; an empty one gets a new GUID that
// stays with the borehole for later exports and makes the document unsaved.
// Wells never appear and take no part in the name check.
TEST_F(Exportpruefung, XmlBoreholeIdsWellsAndNames)
{
    starten();
    // Five entries: a borehole, a well with its name, two names that differ only in case or by a
    // blank at the end, and one without layers. None of these counts as a duplicate, so the export
    // has to go through. The borehole without layers still gets its Drilling.
    rks& a = bohrung(QStringLiteral("BK 1"), {QStringLiteral("S")});
    rks& w = bohrung(QStringLiteral("BK 1"), {QStringLiteral("S")}, 1); // a well of the same name
    rks& c = bohrung(QStringLiteral("bk 1"), {QStringLiteral("S")});    // another case
    rks& e = bohrung(QStringLiteral("BK 1 "), {QStringLiteral("S")});
    bohrung(QStringLiteral("ohne Schichten"), {}).myguid = a.myguid; // a copy's GUID
    (void)w;
    const QString fest = a.myguid;
    // bohrung() gives every borehole an id, so the two that are to get new ones are cleared
    // afterwards.
    c.myguid.clear();
    e.myguid.clear();
    datengesichert = true;
    const QString erste = ordner + QStringLiteral("ids1.xml");
    xmlexport(erste);
    Xml x = xmllesen(lesen(erste));
    ASSERT_EQ(x.fehler, QString());
    EXPECT_EQ(x.werte("Drilling", "name"), (QStringList{"BK 1", "bk 1", "BK 1 ", "ohne Schichten"}));
    EXPECT_EQ(x.alle("SoilLayer").size(), 3);
    const QStringList ids = x.werte("Drilling", "id");
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(ids[0], fest);
    EXPECT_TRUE(istguid(ids[1])) << ids[1].toStdString();
    EXPECT_TRUE(istguid(ids[2])) << ids[2].toStdString();
    EXPECT_NE(ids[1], ids[2]);
    // The last borehole shares its GUID with the first. The first keeps it, as checked above, so
    // four different ids mean that the later one was given another.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 4) << "every borehole has an id of its own";
    EXPECT_EQ(c.myguid, ids[1]);
    // New ids are stored in the document, so the user has to be asked to save it. The second
    // export below relies on them being kept.
    EXPECT_FALSE(datengesichert);

    const QString zweite = ordner + QStringLiteral("ids2.xml");
    xmlexport(zweite);
    x = xmllesen(lesen(zweite));
    EXPECT_EQ(x.werte("Drilling", "id"), ids) << "the same ids in a later export";
}

// The checks before the question: only wells, and two boreholes of one
// name (the first pair in table order is named).
TEST_F(Exportpruefung, XmlRefusesWellsOnlyAndDuplicateNames)
{
    starten();
    dokumentname = ordner + QStringLiteral("Brunnen.kzq");
    bohrung(QStringLiteral("Br 1"), {QStringLiteral("S")}, 1);
    bohrung(QStringLiteral("Br 2"), {QStringLiteral("S")}, 1);
    // Only one answer is queued: with nothing but wells in the document the error box comes in
    // place of the question.
    kasten(&gezeigt, 1);
    befehlausfuehren(705);
    ASSERT_EQ(gezeigt.size(), 1u) << verlauf();
    EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxzeilen(gezeigt[0].text).value(0), QStringLiteral("Datei:"));
    EXPECT_EQ(boxzeilen(gezeigt[0].text).last(), QStringLiteral("enthält keine Bohrungen!"));

    // Names A, B, B, A: the pair 1 and 4 is found before 2 and 3.
    bohrung(QStringLiteral("A"), {QStringLiteral("S")});
    bohrung(QStringLiteral("B"), {QStringLiteral("S")});
    bohrung(QStringLiteral("B"), {QStringLiteral("S")});
    bohrung(QStringLiteral("A"), {QStringLiteral("S")});
    gezeigt.clear();
    kasten(&gezeigt, 1); // the question
    kasten(&gezeigt, 1); // the message
    befehlausfuehren(705);
    // Two boxes and no file dialog: the question is still asked, with the count of the boreholes,
    // and the check of the names ends the command after it.
    ASSERT_EQ(gezeigt.size(), 2u) << verlauf();
    EXPECT_EQ(boxzeilen(gezeigt[0].text).last(), QStringLiteral("Datei enthält 4 Bohrungen."));
    EXPECT_EQ(gezeigt[1].titel, QStringLiteral("Fehler"));
    // The number is the place in the whole table. The two wells hold 1 and 2, so the first "A" is
    // number 3, although the question counts only the four boreholes.
    EXPECT_EQ(boxzeilen(gezeigt[1].text),
              (QStringList{QStringLiteral("Bezeichnung der Bohrung-Nr.:3\"A\""), QStringLiteral("doppelt vorhanden !")}));
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());
}

// Cancelling the question or the file dialog writes nothing, leaves a file
// of that name as it was and gives no borehole a new GUID.
TEST_F(Exportpruefung, XmlCancelledDialogsChangeNothing)
{
    starten();
    dokumentname = ordner + QStringLiteral("abbruch.kzq");
    rks& p = bohrung(QStringLiteral("BK 1"), {QStringLiteral("S")});
    // A finished export would fill this in. That it is still empty at the end shows that ids are
    // given out only after the file has been chosen.
    p.myguid.clear();
    const QString ziel = ordner + QStringLiteral("abbruch.xml");
    schreiben(ziel, "gute Datei");
    datengesichert = true;

    // No file dialog is queued, because button 2 has to end the command at once. The record is not
    // cleared before the second attempt, which adds two entries and brings it to three.
    kasten(&gezeigt, 2); // cancel the question
    befehlausfuehren(705);
    ASSERT_EQ(gezeigt.size(), 1u) << verlauf();
    kasten(&gezeigt, 1);
    dateiwahl(&gezeigt, QString()); // cancel the file dialog
    befehlausfuehren(705);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf();
    EXPECT_EQ(lesen(ziel), QByteArray("gute Datei"));
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("abbruch.xml")});
    EXPECT_TRUE(p.myguid.isEmpty());
    EXPECT_TRUE(datengesichert);

    // The name proposed beside the document: its extension replaced by ".xml".
    const std::pair<QString, QString> namen[] = {{QStringLiteral("a.b.kzq"), QStringLiteral("a.b.xml")},
                                                 {QStringLiteral("Projekt"), QStringLiteral("Projekt.xml")},
                                                 {QStringLiteral("Lage Süd.KZQ"), QStringLiteral("Lage Süd.xml")}};
    // Only the last extension is replaced, whatever its case, and a name without one gets ".xml"
    // appended. The file dialog is cancelled each time, so the folder must still hold nothing but
    // the old file.
    for (const auto& [dok, xml] : namen) {
        dokumentname = ordner + dok;
        gezeigt.clear();
        kasten(&gezeigt, 1);
        dateiwahl(&gezeigt, QString());
        befehlausfuehren(705);
        ASSERT_EQ(gezeigt.size(), 2u) << verlauf();
        EXPECT_EQ(gezeigt[1].vorschlag, xml) << dok.toStdString();
    }
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("abbruch.xml")});
}

// A target that cannot be written: a clear message instead of "erzeugt.",
// and a good file of that name kept whole, with no leftovers beside it.
TEST_F(Exportpruefung, XmlUnwritableTargetsKeepTheGoodFile)
{
    starten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    const QString ziel = ordner + QStringLiteral("gut.xml");
    const QByteArray gut = QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DrillingProfiles>\r\n") +
                           QByteArray(200, ' ') + "\r\n</DrillingProfiles>\r\n";
    schreiben(ziel, gut);
    {
        // The inner scope ends the limit as soon as the export is over; the 4 MB file written
        // further down would not fit under it. The limit lies above the size of the good file, but
        // the demo document needs more than that.
        const Dateigrenze voll(gut.size() + 100);
        xmlexport(ziel);
    }
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf();
    EXPECT_FALSE(gezeigt[2].enthaelt(QStringLiteral("erzeugt."))) << verlauf();
    EXPECT_TRUE(gezeigt[2].enthaelt(QStringLiteral("gut.xml"))) << "the message names the file: " << verlauf();
    EXPECT_EQ(lesen(ziel), gut) << "the good file is kept whole";
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gut.xml")});

    // A folder of that name, and a place where no file can be made.
    QDir(ordner).mkdir(QStringLiteral("ordner.xml"));
    // In the first case the name is taken by a folder, in the second no file can be created at
    // all, since /proc is a view of the kernel and not a disk. Both must still reach the closing
    // box, with another text in it, and the folder has to remain a folder.
    for (const QString& z : {ordner + QStringLiteral("ordner.xml"), QStringLiteral("/proc/quor_export.xml")}) {
        gezeigt.clear();
        xmlexport(z);
        ASSERT_EQ(gezeigt.size(), 3u) << verlauf();
        EXPECT_FALSE(gezeigt[2].enthaelt(QStringLiteral("erzeugt."))) << z.toStdString() << verlauf();
    }
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("ordner.xml")).isDir());

    // Afterwards the export to a good place works, and a longer file of
    // that name is replaced whole.
    const QString danach = ordner + QStringLiteral("danach.xml");
    // Much longer than the export, so an overwriting that did not shorten the file would leave a
    // tail of x behind the closing tag. The checks of the ending and of "xxxx" look for that.
    schreiben(danach, QByteArray(4 * 1024 * 1024, 'x'));
    gezeigt.clear();
    const QStringList ende = xmlexport(danach);
    EXPECT_EQ(ende.value(2), QStringLiteral("erzeugt.")) << verlauf();
    const QByteArray b = lesen(danach);
    EXPECT_TRUE(b.endsWith("</DrillingProfiles>\r\n"));
    EXPECT_FALSE(b.contains("xxxx"));
    EXPECT_EQ(xmllesen(b).fehler, QString());
}

// The demo document: every borehole of the sheet in the file, in table
// order, with its layers; wells left out.
TEST_F(Exportpruefung, XmlOfTheDemoDocumentHoldsEveryBorehole)
{
    starten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    QStringList namen;
    QStringList tiefen;
    int schichten = 0;
    // The expected values are taken from the loaded tables, not written out, so the test still
    // holds when the demo document changes. Wells are skipped here as in the export.
    for (int i = 1; i <= anzbohrprofile; ++i) {
        const rks& p = *bohrprofile[i];
        if (p.bohrung_brunnen != 0)
            continue;
        namen << p.bez;
        schichten += p.schct;
        for (int j = 1; j <= p.schct; ++j)
            tiefen << QString::number(double(p.lage(j).tiefe), 'f', 3);
    }
    ASSERT_FALSE(namen.isEmpty());
    const QString ziel = ordner + QStringLiteral("demo.xml");
    const QStringList ende = xmlexport(ziel);
    EXPECT_EQ(gezeigt[1].vorschlag, QStringLiteral("demo.xml"));
    EXPECT_EQ(ende.value(2), QStringLiteral("erzeugt.")) << verlauf();
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString());
    EXPECT_EQ(x.werte("Drilling", "name"), namen);
    EXPECT_EQ(x.alle("SoilLayer").size(), schichten);
    EXPECT_EQ(x.werte("SoilLayer", "depth"), tiefen);
    EXPECT_EQ(x.werte("Drilling", "document"), QStringList(int(namen.size()), QStringLiteral("Daten_DB:demo.kzq")));
}

// The limits: 100 boreholes of 250 layers each, every layer naming a zone
// class of a set that is not defined. The file holds them all and the
// closing box stays readable.
TEST_F(Exportpruefung, XmlAtTheLimitsOfTheDataModel)
{
    starten();
    // A fixed start value, so that each run asks the generator for the same boreholes.
    korpus::Zufall z(7);
    korpus::profile(z, true);
    ASSERT_EQ(anzbohrprofile, kProfileMax);
    for (int i = 1; i <= kProfileMax; ++i)
        bohrprofile[i]->lage(kSchichtenMax).sktxt1 = QStringLiteral("S, u");
    const QString ziel = ordner + QStringLiteral("gross.xml");
    const QStringList ende = xmlexport(ziel);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf();
    EXPECT_EQ(boxzeilen(gezeigt[0].text).last(), QStringLiteral("Datei enthält 100 Bohrungen."));
    EXPECT_TRUE(ende.contains(QStringLiteral("erzeugt.")));
    // With 100 times 250 layers, a message for each of them would make a box of 25000 lines that
    // nobody could close by its button. The limit of 40 leaves room for a summary.
    EXPECT_LE(ende.size(), 40) << "a box of " << ende.size() << " lines: "
                               << QStringList(ende.mid(0, 6)).join(QStringLiteral(" | ")).toStdString();
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    ASSERT_EQ(x.fehler, QString());
    EXPECT_EQ(x.alle("Drilling").size(), kProfileMax);
    EXPECT_EQ(x.alle("SoilLayer").size(), kProfileMax * kSchichtenMax);
    EXPECT_EQ(x.werte("SoilMainType", "shortname"), QStringList{"S"});
}

// Without a catalogue the types cannot be looked up: the file is still
// written, with empty type references and no type lists.
TEST_F(Exportpruefung, XmlWithoutCatalogue)
{
    starten();
    tbim ohne(ordner + QStringLiteral("fehlt/SEPKURZ.TXT"));
    tbim* vorher = bim;
    // The global pointer now points to a local object. It is set back directly after the export
    // and before the first check, so nothing that runs later, TearDown included, can meet a
    // pointer to an object that is gone.
    bim = &ohne;
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("S, u"), QStringLiteral("T")});
    const QString ziel = ordner + QStringLiteral("ohne.xml");
    const QStringList ende = xmlexport(ziel);
    bim = vorher;
    EXPECT_EQ(ende.value(2), QStringLiteral("erzeugt.")) << verlauf();
    const QByteArray b = lesen(ziel);
    EXPECT_EQ(aufbaupruefen(b), "");
    const Xml x = xmllesen(b);
    EXPECT_EQ(x.werte("SoilLayer", "mainTypes"), (QStringList{QString(), QString()}));
    EXPECT_EQ(x.werte("SoilLayer", "additionalTypes"), (QStringList{QString(), QString()}));
    // Not even empty enclosing elements may be written for the four lists that come from the
    // catalogue.
    for (const char* n : {"SoilMainTypes", "SoilAdditionalTypes", "Representations", "Colors"})
        EXPECT_FALSE(b.contains(n)) << n;
}

// ENTEC --------------------------------------------------------------------------------------

namespace
{

/// A profile for the ENTEC export: top height, coordinates and layers
/// (depth, three long texts).
rks& entecprofil(const QString& bez, float hoehe, const QString& hoch, const QString& rechts,
                 const QList<std::tuple<float, QString, QString, QString>>& schichten = {})
{
    // The empty short texts only set the number of layers; the ENTEC file is made of the long
    // texts. Depths and texts that bohrung() filled in are replaced below.
    rks& p = bohrung(bez, QStringList(int(schichten.size()), QString()));
    // The ENTEC heights are calculated from this number, whereas the XML export reads the height
    // text. Both are set so that they agree.
    p.myhoehe = hoehe;
    p.hoehetext = QString::number(double(hoehe), 'f', 3);
    // The coordinates are texts and go into the file as they stand, so an empty one gives an empty
    // field.
    p.sepdat->hochwert = hoch;
    p.sepdat->rechtswert = rechts;
    for (int j = 1; j <= p.schct; ++j) {
        const auto& [t, a, b, c] = schichten[j - 1];
        p.lage(j).tiefe = t;
        p.lage(j).ftxt = a;
        p.lage(j).dtxt11 = b;
        p.lage(j).dtxt2l = c;
    }
    return p;
}

/// The rows of one page of the ENTEC dialog: each profile's name with its
/// northing and easting edits.
struct Seitenzeile {
    QString name;
    // Control ids for the dialog's text() and setText(), not the values themselves.
    int hoch = 0, rechts = 0;
};
// Names and edits are gathered separately and then matched by position: the edits come in pairs,
// northing first. The second name, index 1, gets edits 2 and 3. This depends on ids() listing the
// controls row by row. The column headings are texts as well and are left out by their wording.
QList<Seitenzeile> seitenzeilen(platform::TemplateDialog& d)
{
    QList<Seitenzeile> z;
    std::vector<int> edits;
    QStringList namen;
    for (int id : d.ids()) {
        const auto t = d.type(id);
        if (t == platform::DialogControlType::Text) {
            const QString s = d.text(id);
            if (s != QStringLiteral("Name") && s != QStringLiteral("Hochwert") && s != QStringLiteral("Rechtswert"))
                namen << s;
        } else if (t == platform::DialogControlType::Edit)
            edits.push_back(id);
    }
    // Each profile needs exactly two edits. If the numbers disagree the failure is noted, and the
    // loop below stops before it would read past the end.
    EXPECT_EQ(edits.size(), size_t(2 * namen.size()));
    for (int i = 0; i < namen.size() && size_t(2 * i + 1) < edits.size(); ++i)
        z << Seitenzeile{namen[i], edits[size_t(2 * i)], edits[size_t(2 * i + 1)]};
    return z;
}

/// Answers one page: notes its names, lets `vorher` edit it, presses `knopf`.
void seite(QList<QStringList>* namen, const QString& knopf,
           std::function<void(platform::TemplateDialog&, const QList<Seitenzeile>&)> vorher = {})
{
    // Everything is captured by value, because the responder runs long after this function has
    // returned; only the list of names is a pointer and has to outlive the command. The names are
    // noted before the values are edited, and the button comes last, as it leaves the page.
    platform::queueResponder([=](platform::ModalRequest& r) {
        platform::TemplateDialog& d = antwort::fenster(r);
        EXPECT_EQ(d.title().isEmpty() ? r.title : d.title(), QStringLiteral("ENTEC"));
        const QList<Seitenzeile> z = seitenzeilen(d);
        if (namen) {
            QStringList n;
            for (const Seitenzeile& s : z)
                n << s.name;
            namen->append(n);
        }
        if (vorher)
            vorher(d, z);
        // The button is found by its label, including the "&" of its shortcut. The click is what
        // answers the page; the value returned at the end is 0 in either case.
        const int id = steuerelement(d, knopf);
        EXPECT_NE(id, 0) << "no button " << knopf.toStdString();
        if (id)
            d.click(id);
        return 0;
    });
}

QStringList entecdateizeilen(const QString& datei, bool* crlf = nullptr)
{
    const QByteArray b = lesen(datei);
    // True only if each LF has its CR and the last line is ended too. The empty lines at the start
    // of the file are kept in the result, so the first record has index 2.
    if (crlf)
        *crlf = b.count('\n') == b.count("\r\n") && b.endsWith("\r\n");
    QStringList z = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Both ends belong to the list: 4 to 10 gives the seven names of a full page.
QStringList namenliste(int von, int bis)
{
    QStringList n;
    for (int i = von; i <= bis; ++i)
        n << QStringLiteral("P%1").arg(i);
    return n;
}

} // namespace

// The file of two profiles, one of them without layers and coordinates,
// byte by byte.
TEST_F(Exportpruefung, EntecFileLinesAndNumbers)
{
    starten();
    // Each layer line gives the height of its base: 120 - 2.5 = 117.500, 120 - 0.75 = 119.250 and
    // 120 - 130 = -10.000. The second layer is shallower than the first on purpose: layers are
    // written in their stored order and are not sorted.
    entecprofil(QStringLiteral("BK 1"), 120.0f, QStringLiteral("5934567"), QStringLiteral("3251234"),
                {{2.5f, QStringLiteral("Sand"), QStringLiteral("schwach schluffig"), QStringLiteral("braun")},
                 {0.75f, QStringLiteral("Kies"), QString(), QString()},
                 {130.0f, QStringLiteral("Ton"), QStringLiteral("steif"), QStringLiteral("grau")}});
    entecprofil(QStringLiteral("BK 2"), -3.5f, QString(), QString());
    entecprofil(QStringLiteral("BK 3"), 0.0f, QStringLiteral("1"), QStringLiteral("2"),
                {{1.25f, QStringLiteral("Mutterboden"), QString(), QString()}});
    const QString ziel = ordner + QStringLiteral("aus.enc");
    QList<QStringList> namen;
    seite(&namen, QStringLiteral("&speichern"));
    dateiwahl(&gezeigt, ziel);
    befehlausfuehren(811);
    EXPECT_EQ(namen, QList<QStringList>{(QStringList{"BK 1", "BK 2", "BK 3"})});
    // The only entry is the file dialog. A successful ENTEC export, unlike the XML one, shows no
    // closing message.
    ASSERT_EQ(gezeigt.size(), 1u) << verlauf();
    EXPECT_TRUE(gezeigt[0].vorschlag.endsWith(QStringLiteral(".enc"))) << gezeigt[0].vorschlag.toStdString();
    bool crlf = false;
    // Two empty lines, then for each profile its starting point, its layers and a line of zeros,
    // and at the end the zeros with "End". The first field is the number of the profile. Empty
    // texts and coordinates keep their commas, so the fields stay in place.
    EXPECT_EQ(entecdateizeilen(ziel, &crlf),
              (QStringList{QString(), QString(), "1, 5934567, 3251234, 120.000, Ansatzpunkt,",
                           "1, 5934567, 3251234, 117.500, BK 1, Sand, schwach schluffig, braun,",
                           "1, 5934567, 3251234, 119.250, BK 1, Kies, , ,",
                           "1, 5934567, 3251234, -10.000, BK 1, Ton, steif, grau,", "0, 0.000, 0.000, 0.000",
                           "2, , , -3.500, Ansatzpunkt,", "0, 0.000, 0.000, 0.000",
                           "3, 1, 2, 0.000, Ansatzpunkt,", "3, 1, 2, -1.250, BK 3, Mutterboden, , ,",
                           "0, 0.000, 0.000, 0.000", "0, 0.000, 0.000, 0.000, End"}));
    EXPECT_TRUE(crlf) << "lines end with CR LF";
}

// The pages: up to seven profiles each; "vor" and "zurück" move by seven
// and are held within the profiles.
TEST_F(Exportpruefung, EntecPagesMoveBySevenWithinTheProfiles)
{
    starten();
    for (int i = 1; i <= 10; ++i)
        entecprofil(QStringLiteral("P%1").arg(i), 10.0f, QString(), QString());
    QList<QStringList> namen;
    seite(&namen, QStringLiteral("&vor"));
    seite(&namen, QStringLiteral("&vor"));
    seite(&namen, QStringLiteral("&zurück"));
    seite(&namen, QStringLiteral("&zurück"));
    seite(&namen, QStringLiteral("&Abbruch"));
    befehlausfuehren(811);
    // The expected pages fit a position that moves by seven, is held between 1 and 10, and is
    // shown from 4 at the latest: 1, 8, 10, 3, 1 give the pages from 1, 4, 4, 3 and 1. So the
    // first step back from the end moves the page by only one profile.
    EXPECT_EQ(namen, (QList<QStringList>{namenliste(1, 7), namenliste(4, 10), namenliste(4, 10), namenliste(3, 9),
                                         namenliste(1, 7)}));

    // Three profiles: every page shows all three.
    programmabbauen();
    gestartet = false;
    starten();
    for (int i = 1; i <= 3; ++i)
        entecprofil(QStringLiteral("P%1").arg(i), 10.0f, QString(), QString());
    namen.clear();
    seite(&namen, QStringLiteral("&vor"));
    seite(&namen, QStringLiteral("&zurück"));
    seite(&namen, QStringLiteral("&Abbruch"));
    befehlausfuehren(811);
    EXPECT_EQ(namen, (QList<QStringList>{namenliste(1, 3), namenliste(1, 3), namenliste(1, 3)}));

    // A hundred profiles: fourteen steps forward reach 92 to 98, then the
    // last page 94 to 100 stays; back from there shows 93 to 99.
    for (int i = 4; i <= kProfileMax; ++i)
        entecprofil(QStringLiteral("P%1").arg(i), 10.0f, QString(), QString());
    namen.clear();
    for (int i = 0; i < 15; ++i)
        seite(&namen, QStringLiteral("&vor"));
    seite(&namen, QStringLiteral("&vor"));
    seite(&namen, QStringLiteral("&zurück"));
    const QString ziel = ordner + QStringLiteral("hundert.enc");
    seite(&namen, QStringLiteral("&speichern"));
    dateiwahl(&gezeigt, ziel);
    befehlausfuehren(811);
    // Fifteen pages left by "vor" in the loop, one more after it, one by "zurück" and the last by
    // "speichern". Page index 13 comes after thirteen steps and starts at 1 + 13 * 7 = 92.
    ASSERT_EQ(namen.size(), 18);
    EXPECT_EQ(namen[1], namenliste(8, 14));
    EXPECT_EQ(namen[13], namenliste(92, 98));
    EXPECT_EQ(namen[14], namenliste(94, 100));
    EXPECT_EQ(namen[15], namenliste(94, 100));
    EXPECT_EQ(namen[16], namenliste(94, 100));
    EXPECT_EQ(namen[17], namenliste(93, 99));
    const QStringList z = entecdateizeilen(ziel);
    // Two empty lines, two lines for each of the 100 profiles without layers, and the end line:
    // 203. The starting point of profile 100 is therefore at index 2 + 2 * 99 = 200.
    EXPECT_EQ(z.size(), 2 + 2 * kProfileMax + 1);
    EXPECT_EQ(z.value(2 + 2 * 99), QStringLiteral("100, , , 10.000, Ansatzpunkt,"));
}

// What the pages take: every page left by a button but "Abbruch" stores
// its values; "Abbruch" drops only its own page's and writes nothing; a
// cancelled file dialog writes nothing; "speichern" writes every profile,
// also those no page showed.
TEST_F(Exportpruefung, EntecPageValuesCancelAndEveryProfileWritten)
{
    starten();
    // Heights and coordinates differ for every profile: profile 9 has the height 19 and "H000009".
    // A value written to the wrong profile would be noticed.
    for (int i = 1; i <= 10; ++i)
        entecprofil(QStringLiteral("P%1").arg(i), 10.0f + float(i), QStringLiteral("H%1").arg(i, 6, 10, QLatin1Char('0')),
                    QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')));
    // The inner function copies the texts, since it is called only when the page appears. It
    // changes a row only if the named profile is on the page, so the page it is meant for has to
    // show that profile: P2 on the first, P9 on the second, which shows 4 to 10.
    auto setzen = [](const QString& name, const QString& hoch, const QString& rechts) {
        return [=](platform::TemplateDialog& d, const QList<Seitenzeile>& z) {
            for (const Seitenzeile& s : z)
                if (s.name == name) {
                    d.setText(s.hoch, hoch);
                    d.setText(s.rechts, rechts);
                }
        };
    };
    // Page 1 shows the stored values.
    seite(nullptr, QStringLiteral("&vor"), [](platform::TemplateDialog& d, const QList<Seitenzeile>& z) {
        // The rows are used by index below. ASSERT leaves only this function, so the page is still
        // answered and the command can end.
        ASSERT_EQ(z.size(), 7);
        EXPECT_EQ(d.text(z[0].hoch).trimmed(), QStringLiteral("H000001"));
        EXPECT_EQ(d.text(z[0].rechts).trimmed(), QStringLiteral("R000001"));
    });
    seite(nullptr, QStringLiteral("&Abbruch"), setzen(QStringLiteral("P9"), QStringLiteral("999"), QStringLiteral("998")));
    befehlausfuehren(811);
    EXPECT_EQ(bohrprofile[9]->sepdat->hochwert.trimmed(), QStringLiteral("H000009"));
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());

    seite(nullptr, QStringLiteral("&vor"), setzen(QStringLiteral("P2"), QStringLiteral("5800002"), QStringLiteral("3300002")));
    seite(nullptr, QStringLiteral("&speichern"), setzen(QStringLiteral("P9"), QStringLiteral("5800009"), QStringLiteral("3300009")));
    dateiwahl(&gezeigt, QString());
    befehlausfuehren(811);
    // Both pages keep their values although the file dialog is cancelled: the coordinates go into
    // the document when a page is left, not when the file is written.
    EXPECT_EQ(bohrprofile[2]->sepdat->hochwert.trimmed(), QStringLiteral("5800002"));
    EXPECT_EQ(bohrprofile[9]->sepdat->rechtswert.trimmed(), QStringLiteral("3300009"));
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty());

    // "speichern" on the first page: all ten profiles in the file, which
    // replaces a longer one of that name whole.
    const QString ziel = ordner + QStringLiteral("alle.enc");
    schreiben(ziel, QByteArray(1024 * 1024, 'x'));
    seite(nullptr, QStringLiteral("&speichern"));
    dateiwahl(&gezeigt, ziel);
    befehlausfuehren(811);
    const QStringList z = entecdateizeilen(ziel);
    QStringList start;
    // Each profile has exactly one line ending like this, with or without layers, so the filter
    // gives one line for each profile in table order.
    for (const QString& s : z)
        if (s.endsWith(QStringLiteral(", Ansatzpunkt,")))
            start << s;
    ASSERT_EQ(start.size(), 10) << z.join(QLatin1Char('\n')).left(2000).toStdString();
    EXPECT_EQ(z.last(), QStringLiteral("0, 0.000, 0.000, 0.000, End"));
    EXPECT_EQ(start[1], QStringLiteral("2, 5800002, 3300002, 12.000, Ansatzpunkt,"));
    EXPECT_EQ(start[8], QStringLiteral("9, 5800009, 3300009, 19.000, Ansatzpunkt,"));
    // Profile 10 was not on the page that was saved from, and still it is written, with the values
    // it had from the start.
    EXPECT_EQ(start[9], QStringLiteral("10, H000010, R000010, 20.000, Ansatzpunkt,"));
    // The file dialog proposes the last file chosen.
    seite(nullptr, QStringLiteral("&speichern"));
    dateiwahl(&gezeigt, QString());
    befehlausfuehren(811);
    EXPECT_EQ(gezeigt.back().vorschlag, QStringLiteral("alle.enc"));
}

// Real coordinates are not cut in the page dialog, and a line break in a
// name or long text does not split a record over two lines.
TEST_F(Exportpruefung, EntecKeepsCoordinatesAndOneRecordPerLine)
{
    starten();
    // The texts hold all three kinds of line break: CR LF in the name, a bare LF and a bare CR in
    // the long texts. The coordinates are longer than those of the other tests and carry decimals.
    entecprofil(QStringLiteral("BK\r\n1"), 50.0f, QStringLiteral("5934567.12"), QStringLiteral("32512345.67"),
                {{1.0f, QStringLiteral("Sand\nfein"), QStringLiteral("zwei\rZeilen"), QString()}});
    const QString ziel = ordner + QStringLiteral("zeilen.enc");
    seite(nullptr, QStringLiteral("&speichern"), [](platform::TemplateDialog& d, const QList<Seitenzeile>& z) {
        ASSERT_EQ(z.size(), 1);
        EXPECT_EQ(d.text(z[0].hoch).trimmed(), QStringLiteral("5934567.12"));
        EXPECT_EQ(d.text(z[0].rechts).trimmed(), QStringLiteral("32512345.67"));
    });
    dateiwahl(&gezeigt, ziel);
    befehlausfuehren(811);
    // The values have gone from the document into the edits and back, so digits lost in either
    // direction would show here.
    EXPECT_EQ(bohrprofile[1]->sepdat->hochwert.trimmed(), QStringLiteral("5934567.12"));
    EXPECT_EQ(bohrprofile[1]->sepdat->rechtswert.trimmed(), QStringLiteral("32512345.67"));
    const QByteArray b = lesen(ziel);
    // Two empty lines, the starting point, one layer, the line of zeros and the end line. With as
    // many CR as LF, and the lines parting into six, no break from the texts has come through.
    EXPECT_EQ(b.count('\n'), 6) << b.toStdString();
    EXPECT_EQ(b.count('\r'), 6) << "no bare CR inside a record";
    const QStringList z = entecdateizeilen(ziel);
    ASSERT_EQ(z.size(), 6);
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("1, 5934567.12, 32512345.67, 50.000, Ansatzpunkt,"))) << z[2].toStdString();
    // Only the beginning is compared: the height 50 - 1 = 49.000 and the start of the name. What
    // takes the place of the line breaks is left open.
    EXPECT_TRUE(z[3].startsWith(QStringLiteral("1, 5934567.12, 32512345.67, 49.000, BK"))) << z[3].toStdString();
}

// The demo document: every profile with all its layers, the heights of the
// layer bases from the top height.
TEST_F(Exportpruefung, EntecOfTheDemoDocument)
{
    starten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_GT(anzbohrprofile, 0);
    const QString ziel = ordner + QStringLiteral("demo.enc");
    seite(nullptr, QStringLiteral("&speichern"));
    dateiwahl(&gezeigt, ziel);
    befehlausfuehren(811);
    QStringList soll{QString(), QString()};
    for (int p = 1; p <= anzbohrprofile; ++p) {
        const rks& r = *bohrprofile[p];
        // The two coordinates are put in by one call of arg, so a "%" followed by a digit inside
        // the first would not be taken for the place of the second.
        const QString kopf = QStringLiteral("%1, %2, %3, ").arg(p).arg(r.sepdat->hochwert, r.sepdat->rechtswert);
        soll << kopf + QString::number(double(r.myhoehe), 'f', 3) + QStringLiteral(", Ansatzpunkt,");
        for (int k = 1; k <= r.schct; ++k) {
            const lag& l = r.lage(k);
            // The difference is taken first and converted to double afterwards. Converting the two
            // values before subtracting could round the third decimal differently.
            soll << kopf + QString::number(double(r.myhoehe - l.tiefe), 'f', 3) + QStringLiteral(", ") + r.bez +
                        QStringLiteral(", ") + l.ftxt + QStringLiteral(", ") + l.dtxt11 + QStringLiteral(", ") +
                        l.dtxt2l + QStringLiteral(",");
        }
        soll << QStringLiteral("0, 0.000, 0.000, 0.000");
    }
    soll << QStringLiteral("0, 0.000, 0.000, 0.000, End");
    // The texts in the Windows code page (or in UTF-8, should the file be written so).
    const QStringList ist = entecdateizeilen(ziel);
    // The second comparison runs only if the first reading does not match, and it is the one that
    // reports a failure.
    if (ist != soll) {
        QStringList utf = QString::fromUtf8(lesen(ziel)).split(QStringLiteral("\r\n"));
        if (!utf.isEmpty() && utf.last().isEmpty())
            utf.removeLast();
        EXPECT_EQ(utf, soll);
    }
}

// No profiles: the message, nothing else. A target that cannot be written:
// a clear message, the good file of that name kept whole.
TEST_F(Exportpruefung, EntecWithoutProfilesAndUnwritableTargets)
{
    starten();
    kasten(&gezeigt, 1);
    befehlausfuehren(811);
    // The message is the only box; no page appears when there is nothing to list.
    ASSERT_EQ(gezeigt.size(), 1u) << verlauf();
    EXPECT_EQ(gezeigt[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxzeilen(gezeigt[0].text), QStringList{QStringLiteral("Keine Bohrprofile vorhanden !")});
    EXPECT_EQ(gezeigt[0].knoepfe, QStringList{QStringLiteral("OK")});

    // With two layers each, 30 profiles make 123 lines, far more than the 200 bytes allowed below,
    // while the good file of three lines fits within them.
    for (int i = 1; i <= 30; ++i)
        entecprofil(QStringLiteral("P%1").arg(i), 10.0f, QStringLiteral("5800000"), QStringLiteral("3300000"),
                    {{1.0f, QStringLiteral("Sand"), QStringLiteral("mittelsandig"), QStringLiteral("braun")},
                     {2.0f, QStringLiteral("Kies"), QStringLiteral("sandig"), QStringLiteral("grau")}});
    const QString ziel = ordner + QStringLiteral("gut.enc");
    const QByteArray gut = "\r\n\r\n0, 0.000, 0.000, 0.000, End\r\n";
    schreiben(ziel, gut);
    gezeigt.clear();
    {
        const Dateigrenze voll(200);
        // The order of the answers follows the command: the page, the file dialog, then the
        // message about the failed writing.
        seite(nullptr, QStringLiteral("&speichern"));
        dateiwahl(&gezeigt, ziel);
        kasten(&gezeigt, 1); // the message (answered, should a retry be offered: not again)
        platform::queueResponder([this](platform::ModalRequest& r) {
            Gezeigt g;
            g.titel = r.title;
            g.text = r.text;
            gezeigt.push_back(g);
            return 2;
        });
        befehlausfuehren(811);
    }
    // The second responder is there for a retry question only.
    if (platform::pendingResponders() == 1)
        platform::clearResponders();
    // Position 0 is the file dialog, so the message is at 1. It has to name the file the user
    // chose.
    ASSERT_GE(gezeigt.size(), 2u) << "a message about the file: " << verlauf();
    EXPECT_TRUE(gezeigt[1].enthaelt(QStringLiteral("gut.enc"))) << verlauf();
    EXPECT_EQ(lesen(ziel), gut) << "the good file is kept whole";
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("gut.enc")});
}
