// The XML export of the boreholes and its type tables as a user reaches
// them: command 705 through the dispatcher with its boxes and file dialog
// answered by responders, on the demo document and on hand-made boreholes
// with awkward texts. Every file is validated with xmllint against
// docs/drillingprofiles.xsd, and every GUID a borehole names must be listed
// in the file. The frozen GUID pool is checked against its fixed positions.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "exchange/bimexport.h"
#include "exchange/bimtabellen.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/profilgrunddaten.h"
#include "base/zahlen.h"
#include "sheet/homogenber.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace
{

// Exercises the export in-process and judges it by the bytes that land on disk. The plain tests
// build a tbim of their own from a catalogue file and follow how it draws GUIDs from the pool in
// order. The fixture's tests start the program, shape the global document (often through bohrung),
// queue the answers to the boxes and run the command. dateipruefen then checks the file and hands
// back a Gelesen, from which attributes are picked by element name. The document, bim and
// homogenber are globals, so programmstarten comes before any use of them, and answers are queued
// before the command in the order the boxes open.
const QString kSchema = QStringLiteral(QUOR_SOURCE_DIR "/docs/drillingprofiles.xsd");

/// A box's text as written: "|" for each line end, without the widening blanks.
QString zeilen(const QString& text)
{
    // Box texts are padded with blanks and may break anywhere, so expectations compare this form:
    // "Datei:   \nleer.kzq  " becomes "Datei:|leer.kzq".
    QStringList z = text.split(QLatin1Char('\n'));
    for (QString& t : z)
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
    return z.join(QLatin1Char('|'));
}

// A file that cannot be opened gives an empty array, so a missing export fails the checks on its
// first and last bytes in dateipruefen instead of needing a check of its own.
QByteArray inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// xmllint's verdict on the file against the schema (empty when valid).
QString xmllintfehler(const QString& datei)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), kSchema, datei});
    // The limit is 60 seconds. waitForFinished also returns false when the program could not be
    // started, so that case ends in the same message and is not mistaken for a valid file.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    // Exit code 0 alone decides validity; the text on standard error is passed on only to explain
    // a failure.
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

/// The file read back: attribute values by element, in file order.
struct Gelesen {
    QList<QPair<QString, QXmlStreamAttributes>> elemente; ///< every element with its attributes
    QString fehler;                                        ///< the parser's complaint, empty when well-formed
    // A linear search that keeps the file's order, which the tests rely on when they take entry 0
    // as the first borehole or compare layer by layer. An unknown name gives an empty list, so a
    // caller checks the size before it indexes.
    QList<QXmlStreamAttributes> alle(const QString& name) const
    {
        QList<QXmlStreamAttributes> a;
        for (const auto& [n, at] : elemente)
            if (n == name)
                a << at;
        return a;
    }
};

// Flattens the document: each start tag is added with its attributes, while nesting and text
// content are dropped. A syntax error ends the loop, because atEnd then turns true; the elements
// read up to there stay in the result and fehler tells why it is short.
Gelesen lesen(const QByteArray& daten)
{
    Gelesen g;
    QXmlStreamReader r(daten);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            g.elemente.append({r.name().toString(), r.attributes()});
    if (r.hasError())
        g.fehler = r.errorString();
    return g;
}

/// Every GUID a borehole, a main type or a representation names that the
/// file does not list (empty when all resolve).
QStringList offeneverweise(const Gelesen& g)
{
    // Collects the id attributes of the named elements into a set, so that each reference below is
    // one lookup. The set only answers whether an id is listed; an id listed twice goes unnoticed
    // here.
    auto ids = [&g](std::initializer_list<const char*> namen) {
        QSet<QString> s;
        for (const char* n : namen)
            for (const auto& a : g.alle(QLatin1String(n)))
                s.insert(a.value(QStringLiteral("id")).toString());
        return s;
    };
    const QSet<QString> haupt = ids({"SoilMainType"}), bei = ids({"SoilAdditionalType"}),
                        zonen = ids({"SignificantLayerType"}), farben = ids({"Color"}),
                        darstellungen = ids({"Representation"}), konsistenzen = ids({"SoilConsistenceType"}),
                        grundwasser = ids({"GroundWaterLevelType"});
    QStringList offen;
    // A reference attribute holds one GUID or several joined by ";". Empty parts are skipped,
    // because significantLayers ends with a ";" and an absent attribute reads as an empty text;
    // neither is an open reference. An unknown id is noted with its attribute's name, as in
    // "mainTypes {...}".
    auto pruefen = [&offen](const QString& wo, const QString& liste, const QSet<QString>& bekannt) {
        for (const QString& id : liste.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!bekannt.contains(id))
                offen << wo + QLatin1Char(' ') + id;
    };
    for (const auto& a : g.alle(QStringLiteral("SoilLayer"))) {
        pruefen(QStringLiteral("mainTypes"), a.value(QStringLiteral("mainTypes")).toString(), haupt);
        pruefen(QStringLiteral("additionalTypes"), a.value(QStringLiteral("additionalTypes")).toString(), bei);
        pruefen(QStringLiteral("significantLayers"), a.value(QStringLiteral("significantLayers")).toString(), zonen);
    }
    // The chain goes on past the layers: a main type names a representation, and a representation
    // names a colour. Each step is checked by itself, so a gap in the middle is reported even if
    // no layer leads to it.
    for (const auto& a : g.alle(QStringLiteral("SoilMainType")))
        pruefen(QStringLiteral("representation"), a.value(QStringLiteral("representation")).toString(), darstellungen);
    for (const auto& a : g.alle(QStringLiteral("Representation")))
        pruefen(QStringLiteral("color"), a.value(QStringLiteral("color")).toString(), farben);
    for (const auto& a : g.alle(QStringLiteral("SoilConsistenceLayer")))
        pruefen(QStringLiteral("consistence"), a.value(QStringLiteral("consistence")).toString(), konsistenzen);
    for (const auto& a : g.alle(QStringLiteral("GroundwaterLevel")))
        pruefen(QStringLiteral("type"), a.value(QStringLiteral("type")).toString(), grundwasser);
    return offen;
}

/// Checks the bytes of an export file: byte-order mark, CR LF only, well-formed,
/// valid against the schema, every reference resolving. Returns it read back.
Gelesen dateipruefen(const QString& datei)
{
    const QByteArray b = inhalt(datei);
    EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(b.endsWith("</DrillingProfiles>\r\n"));
    // A line feed without a carriage return is counted on the left but not on the right, so a
    // single one makes the numbers differ.
    EXPECT_EQ(b.count('\n'), b.count("\r\n")) << "every line ends with CR LF";
    const Gelesen g = lesen(b);
    EXPECT_EQ(g.fehler, QString());
    // A missing xmllint counts as a failure, not as a skipped check; otherwise the schema
    // validation could vanish unseen on a machine without the tool.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        ADD_FAILURE() << "xmllint is missing (package libxml2-utils)";
    else
        EXPECT_EQ(xmllintfehler(datei), QString());
    EXPECT_EQ(offeneverweise(g), QStringList());
    return g;
}

// Gives each test a configuration folder and a program state of its own. A test calls
// programmstarten itself, since some open a document and others start empty, while taking the
// program down is left to TearDown.
class Bimexport : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
    void TearDown() override
    {
        // A leftover answer means that a box or file dialog the test expected never opened. The
        // queue is emptied after the check, so that the leftover does not answer a box in the next
        // test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
    /// Command 705 answered with OK, the file `ziel` and OK; returns the last box's text.
    QString exportieren(const QString& ziel, QString* frage = nullptr)
    {
        // Stays empty if the export ends before its last box, so the callers' checks on the text
        // fail then. `frage` may be null when the first box's text is of no interest.
        QString text;
        antwort::meldung(frage, 1);
        antwort::dateiwaehlen(ziel);
        antwort::meldung(&text, 1);
        befehlausfuehren(705);
        return text;
    }
    QString ordner = platform::newTestFolder() + QLatin1Char('/');
};

/// A borehole made by hand with the given short texts as its layers (1 m each).
rks& bohrung(const QString& bez, const QStringList& kurztexte, int brunnen = 0)
{
    // Profiles and layers count from 1, the list of short texts from 0. The profile goes into the
    // slot after the last one, and an object already in that slot is reused and reset to its
    // default values.
    const int n = anzbohrprofile + 1;
    if (!bohrprofile[n])
        erzeugerks(n);
    rks& p = *bohrprofile[n];
    setzerksgrundwerte(p);
    p.bez = bez;
    p.bohrung_brunnen = brunnen;
    p.hoehetext = QStringLiteral("102,5 müNN");
    // The room for the layers has to be there before schct names their number and lage(j) is
    // written. Layer j gets the depth j, so four short texts make a borehole 4 m deep.
    reserviereschichten(p, int(kurztexte.size()));
    p.schct = int(kurztexte.size());
    for (int j = 1; j <= p.schct; ++j) {
        p.lage(j).tiefe = float(j);
        p.lage(j).sktxt1 = kurztexte[j - 1];
    }
    // The count is raised last, once the profile is complete. The reference given back points to
    // the object held in the slot, so a test can go on changing it before the export.
    anzbohrprofile = n;
    return p;
}

// Searches the tables of the running program, so it needs programmstarten first. The search starts
// at 1 because entry 0 holds no component. An unknown short text gives "?", which no GUID and no
// empty attribute equals, so a wrong expectation fails instead of matching by accident.
QString hauptguid(const QString& kuerzel)
{
    for (size_t i = 1; i < bim->hauptboeden.size(); ++i)
        if (bim->hauptboeden[i].kuerzel == kuerzel)
            return bim->hauptboeden[i].guid;
    return QStringLiteral("?");
}
QString beiguid(const QString& kuerzel)
{
    for (size_t i = 1; i < bim->beimengungen.size(); ++i)
        if (bim->beimengungen[i].kuerzel == kuerzel)
            return bim->beimengungen[i].guid;
    return QStringLiteral("?");
}

} // namespace

// Builds a small catalogue, lets tbim read it and follows the pool positions through all tables.
// tbim hands out GUIDs by counting on, so a table that grew or moved would shift each GUID after
// it; the fixed numbers here would show that.
TEST(Bimtabellen, PoolPositionsAndCatalogueOrder)
{
    // Fixed positions, form and distinctness of the pool.
    EXPECT_EQ(guidauspool(1), QStringLiteral("{70BCF6DD-69FA-4F5F-BDCD-676D5AE35140}")); // code "Ton"
    EXPECT_EQ(guidauspool(53), QStringLiteral("{C03BD792-3BEA-4F25-9F10-05AE0D257DCB}")); // code "Außenstrich"
    EXPECT_EQ(guidauspool(54), QStringLiteral("{44B115B3-2447-41D1-91B7-82DB9A01A1BD}")); // colour "Ton"
    EXPECT_EQ(guidauspool(107), QStringLiteral("{204466DD-41EB-43E3-8507-4D500D60884B}"));
    EXPECT_EQ(guidauspool(kErsterHauptbodenImPool), QStringLiteral("{F51A4CAB-3E4C-437B-9B70-D4B49430B37F}"));
    EXPECT_EQ(guidauspool(kGuidpoolGroesse), QStringLiteral("{87B1BF63-A18F-43BB-86AC-9EBCE93219C8}"));
    // Positions run from 1 to kGuidpoolGroesse; one step outside at either end gives an empty
    // text.
    EXPECT_EQ(guidauspool(0), QString());
    EXPECT_EQ(guidauspool(kGuidpoolGroesse + 1), QString());

    // A catalogue of 60 main and 40 minor components and 3 geological units.
    SepKatalog k;
    auto eintrag = [](const QString& sk, const QString& sl, int code) {
        rusepkurz e;
        e.sk = e.sku = sk;
        e.sl = sl;
        e.code = code;
        return e;
    };
    auto& haupt = k.tabellen[size_t(SepTabelle::petroh)];
    // These four rows cover the matching by long name: one with a code row and a colour row, one
    // with neither, one whose code row matches but whose colour row does not, and a second row of
    // the same name as the first.
    haupt.push_back(eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10));
    haupt.push_back(eintrag(QStringLiteral("Xy"), QStringLiteral("Unbekannt"), 15));
    haupt.push_back(eintrag(QStringLiteral("Va"), QStringLiteral("vulkanische Asche"), 190));
    haupt.push_back(eintrag(QStringLiteral("T2"), QStringLiteral("Ton"), 10));
    // Four rows are there already, so the fillers run from H4 to H59 and bring the table to 60.
    while (haupt.size() < 60)
        haupt.push_back(eintrag(QStringLiteral("H%1").arg(haupt.size()), QStringLiteral("Haupt"), 0));
    for (int i = 0; i < 40; ++i)
        k.tabellen[size_t(SepTabelle::petron)].push_back(eintrag(QStringLiteral("n%1").arg(i), QStringLiteral("neben"), 0));
    for (int i = 0; i < 3; ++i)
        k.tabellen[size_t(SepTabelle::strati)].push_back(eintrag(QStringLiteral("q%1").arg(i), QStringLiteral("Quartär"), 0));
    const QString datei = platform::newTestFolder() + QStringLiteral("/SEPKURZ.TXT");
    ASSERT_TRUE(sepkatalogdateischreiben(datei, k).ok);

    tbim b(datei);
    // The sizes are one above the catalogue's rows because entry 0 is not used. The positions
    // follow from them: codes take 1 to 53, colours 54 to 107, the 60 main components 108 to 167,
    // the 40 minor ones 168 to 207 and the 3 units 208 to 210, where anzguids then stands.
    ASSERT_EQ(b.hauptboeden.size(), 61u);
    ASSERT_EQ(b.beimengungen.size(), 41u);
    EXPECT_EQ(b.codes[1].guid, guidauspool(1));
    EXPECT_EQ(b.bimfarben[1].guid, guidauspool(54));
    EXPECT_EQ(b.hauptboeden[1].guid, guidauspool(108));
    EXPECT_EQ(b.beimengungen[1].guid, guidauspool(168));
    EXPECT_EQ(b.stratigraphi[1].guid, guidauspool(208));
    EXPECT_EQ(b.anzguids, 210);
    // Names match colour and code rows exactly (case-sensitive); others keep their code.
    EXPECT_EQ(b.hauptboeden[1].farben_id, b.bimfarben[1].guid);
    EXPECT_EQ(b.hauptboeden[1].Representation_id, b.codes[1].guid);
    EXPECT_EQ(b.hauptboeden[2].Representation_id, QStringLiteral("15"));
    EXPECT_EQ(b.hauptboeden[2].farben_id, QString());
    EXPECT_EQ(b.hauptboeden[3].Representation_id, b.codes[25].guid);
    EXPECT_EQ(b.hauptboeden[3].farben_id, QString()) << "the colour row is spelled with a capital V";
    EXPECT_EQ(b.hauptboeden[4].Representation_id, b.hauptboeden[1].Representation_id);
    // The built-in zone sets take the next pool GUIDs: set 1, its 7 classes, set 2 ...
    homogenstandardguid = [&b] { return b.naechsteguid(); };
    thomogenber z;
    // The function refers to the local `b`, so it is taken back as soon as the sets are built;
    // left in place, it would outlive the object it draws from.
    homogenstandardguid = nullptr;
    // Set 1 takes 211 and its seven classes 212 to 218, so set 2 starts at 219. Five sets with 27
    // classes use 32 positions: 210 + 32 = 242.
    EXPECT_EQ(z.homogen[1].guid, guidauspool(211));
    EXPECT_EQ(z.homogen[1].guid_besch[7], guidauspool(218));
    EXPECT_EQ(z.homogen[2].guid, guidauspool(219));
    EXPECT_EQ(z.homogen[5].guid_besch[5], guidauspool(242));
    EXPECT_EQ(b.anzguids, 242) << "32 default zone GUIDs";

    // All 2500 pool texts and the fixed GUIDs of the other tables are distinct GUIDs.
    QSet<QString> alle;
    for (int n = 1; n <= kGuidpoolGroesse; ++n) {
        EXPECT_TRUE(istguid(guidauspool(n))) << n;
        alle.insert(guidauspool(n));
    }
    for (size_t i = 1; i < b.konsistenzen.size(); ++i)
        alle.insert(b.konsistenzen[i].guid);
    for (size_t i = 1; i < b.qualitaeten.size(); ++i)
        alle.insert(b.qualitaeten[i].guid);
    for (size_t i = 1; i < b.GrundwasserpegelTypen.size(); ++i)
        alle.insert(b.GrundwasserpegelTypen[i].guid);
    // A set drops duplicates, so it reaches the full 2500 + 27 entries only if no GUID occurs
    // twice, neither within a table nor between them.
    EXPECT_EQ(alle.size(), kGuidpoolGroesse + 16 + 5 + 6);

    // Beyond the pool every GUID is new.
    b.anzguids = kGuidpoolGroesse;
    EXPECT_FALSE(alle.contains(b.naechsteguid()));
}

// A missing catalogue is accepted without a box, while one that cannot be used is reported in a
// box. In both cases the code and colour tables are still filled, which takes 53 + 54 = 107 pool
// positions, and the catalogue's tables keep just their unused entry 0.
TEST(Bimtabellen, MissingOrUnsuitableCatalogueLeavesTheTypeTablesEmpty)
{
    const QString ordner = platform::newTestFolder() + QLatin1Char('/');
    tbim fehlt(ordner + QStringLiteral("SEPKURZ.TXT"));
    EXPECT_EQ(fehlt.hauptboeden.size(), 1u);
    EXPECT_EQ(fehlt.hauptboeden.size(), 1u);
    EXPECT_EQ(fehlt.bimfarben.size(), 55u);
    EXPECT_EQ(fehlt.anzguids, 107);

    QFile f(ordner + QStringLiteral("falsch.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("SEP-Kuerzel 2\r\n1\r\n");
    // Closed before tbim opens it, so that the buffered lines are on disk.
    f.close();
    QString text;
    antwort::meldung(&text, 1);
    tbim falsch(f.fileName());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Datei ungeeignet !"))) << text.toStdString();
    EXPECT_EQ(falsch.hauptboeden.size(), 1u);
    EXPECT_EQ(falsch.anzguids, 107);
    // This test runs without the fixture, so no TearDown clears the queue; if the box did not
    // come, its answer would reach a later test.
    platform::clearResponders();
}

TEST_F(Bimexport, DemoDocumentValidatesAndItsZoneGuidsStayFromRunToRun)
{
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    ASSERT_TRUE(bim);
    const QString ziel = ordner + QStringLiteral("demo.xml");
    QString frage;
    const QString text = exportieren(ziel, &frage);
    EXPECT_TRUE(zeilen(text).endsWith(QStringLiteral("|erzeugt."))) << text.toStdString();
    EXPECT_TRUE(frage.contains(QStringLiteral(" Bohrungen."))) << frage.toStdString();
    const Gelesen g = dateipruefen(ziel);
    EXPECT_EQ(g.alle(QStringLiteral("CoordinateReferenceSystem"))[0].value(QStringLiteral("epsg")), QStringLiteral("25833"));
    EXPECT_FALSE(g.alle(QStringLiteral("Drilling")).isEmpty());
    // The demo's layers hold their SEP input ("depth/soil/..."), of which the
    // parts between commas that name secondary soils are found.
    EXPECT_FALSE(g.alle(QStringLiteral("SoilAdditionalType")).isEmpty());
    // The attribute holds the bare file name after its prefix, without the folder the document was
    // opened from.
    EXPECT_EQ(g.alle(QStringLiteral("Drilling"))[0].value(QStringLiteral("document")), QStringLiteral("Daten_DB:demo.kzq"));
    // The zone set written is the demo's, with the GUIDs the document holds.
    ASSERT_FALSE(g.alle(QStringLiteral("SignificantLayerTypeSet")).isEmpty());
    EXPECT_EQ(g.alle(QStringLiteral("SignificantLayerTypeSet"))[0].value(QStringLiteral("id")), homogenber->homogen[1].guid);

    // The built-in sets get the same GUIDs in every run (the demo file holds them).
    const QString satz1 = homogenber->homogen[1].guid;
    // The second start opens no document, so its zone sets are the built-in ones. That they equal
    // the GUIDs read from the demo file shows that the pool is drawn in the same order in each
    // run.
    programmabbauen();
    programmstarten({});
    EXPECT_EQ(homogenber->homogen[1].guid, satz1);
    // The 32 zone GUIDs are the last ones drawn at the start, so set 1 lies 31 positions before
    // anzguids; with anzguids at 242 that would be 211. Anything that drew a pool GUID after the
    // zone sets would break this.
    EXPECT_EQ(homogenber->homogen[1].guid, guidauspool(bim->anzguids - 31));
}

TEST_F(Bimexport, AwkwardTextsSurviveAndTheSpecialCasesHold)
{
    programmstarten({});
    koordinatensystem = 0;
    // Besides the characters that need escaping in an attribute, the name holds a tab. An XML
    // reader turns a raw tab in an attribute value into a blank, so the name comes back unchanged
    // only if the tab was written as a character reference.
    const QString name = QStringLiteral("BK \"Süd\" & <Ost> 'Ä'\t1");
    rks& p = bohrung(name, {QStringLiteral("S, u', g"), QStringLiteral("mS-gS"), QStringLiteral("S,,U"),
                            QStringLiteral("u")});
    p.lage(1).ftxt.clear();
    // XML 1.0 does not allow the character 0x01 even in escaped form, so it has to be dropped. The
    // doubled "&&", quotes and "<<" must stay doubled.
    p.lage(1).dtxt11 = QStringLiteral("A && B \"\" << ok\x01");
    p.lage(2).ftxt = QStringLiteral("Mittelsand");
    // Depth and date share one text, separated by blanks, and the export splits them. The second
    // water level has no date and a decimal comma.
    p.gwpnb_str = QStringLiteral("3.50  ") + formateinstellungen.toString(QDate(2014, 4, 30), datumsformat());
    p.gwpang_str = QStringLiteral("2,5");
    p.konct = 2;
    p.kon[1] = {0.0f, 1.0f, 4};  // steif
    p.kon[2] = {1.0f, 2.0f, 14}; // a weathering state: no type
    p.myguid.clear();
    // Zone classes: set 1 class 2 (written), set 2 class 1 (set not in use),
    // set 1 class 9 and set 9 (not defined: reported).
    p.lage(1).homoklassennr[1] = 2;
    p.lage(1).homoklassennr[2] = 1;
    p.lage(2).homoklassennr[1] = 9;
    p.lage(3).homoklassennr[9] = 1;
    homogenber->homogen[1].uberschrift = QStringLiteral("Erd & \"Bau\"");
    bohrung(QStringLiteral("Brunnen"), {QStringLiteral("T")}, 1); // never exported
    // Colours come from the colour table at the time of the export.
    farbtabelle[3] = {12, 34, 56};

    // Set to saved so that the later check proves that the export itself marked the document as
    // changed, by giving the borehole a GUID.
    datengesichert = true;
    const QString ziel = ordner + QStringLiteral("aus.xml");
    QString frage;
    const QString text = exportieren(ziel, &frage);
    // The well is left out of the count as well as out of the file.
    EXPECT_TRUE(frage.endsWith(QStringLiteral("Datei enthält 1 Bohrung."))) << frage.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("erzeugt.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Schicht 2: Homogenbereich 1, Klasse 9 nicht definiert"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Schicht 3: Homogenbereich 9, Klasse 1 nicht definiert")));
    EXPECT_TRUE(istguid(p.myguid)) << "a borehole without GUID gets one";
    EXPECT_FALSE(datengesichert);

    const Gelesen g = dateipruefen(ziel);
    const auto bohrungen = g.alle(QStringLiteral("Drilling"));
    ASSERT_EQ(bohrungen.size(), 1);
    EXPECT_EQ(bohrungen[0].value(QStringLiteral("name")), name) << "read back unchanged";
    EXPECT_EQ(bohrungen[0].value(QStringLiteral("id")), p.myguid);
    EXPECT_EQ(bohrungen[0].value(QStringLiteral("depth")), QStringLiteral("4.000"));
    EXPECT_EQ(g.alle(QStringLiteral("Position"))[0].value(QStringLiteral("height")), QStringLiteral("102.500"));
    EXPECT_EQ(g.alle(QStringLiteral("CoordinateReferenceSystem"))[0].value(QStringLiteral("epsg")), QString());

    const auto schichten = g.alle(QStringLiteral("SoilLayer"));
    // The table below indexes layers 0 to 3, so a wrong count has to end the test here.
    ASSERT_EQ(schichten.size(), 4);
    struct Fall {
        int schicht;
        QString haupt, bei;
    };
    // Expected split of the four short texts: "S, u', g" has one main and two additional types,
    // the mark after u being ignored; "mS-gS" has two main types; in "S,,U" the empty part and the
    // capital U give no additional type; "u" alone has no main type.
    const QString S = hauptguid(QStringLiteral("S"));
    for (const Fall& f : {Fall{0, S, beiguid(QStringLiteral("u")) + QLatin1Char(';') + beiguid(QStringLiteral("g"))},
                          Fall{1, hauptguid(QStringLiteral("mS")) + QLatin1Char(';') + hauptguid(QStringLiteral("gS")), {}},
                          Fall{2, S, {}}, Fall{3, {}, beiguid(QStringLiteral("u"))}}) {
        EXPECT_EQ(schichten[f.schicht].value(QStringLiteral("mainTypes")), f.haupt) << f.schicht;
        EXPECT_EQ(schichten[f.schicht].value(QStringLiteral("additionalTypes")), f.bei) << f.schicht;
    }
    // ftxt of this layer is empty, yet the separator before dtxt11 is still written, hence the
    // leading ", ".
    EXPECT_EQ(schichten[0].value(QStringLiteral("info")), QStringLiteral(", A && B \"\" << ok"));
    EXPECT_EQ(schichten[0].value(QStringLiteral("significantLayers")), homogenber->homogen[1].guid_besch[2] + QLatin1Char(';'))
        << "only classes of the sets written";
    EXPECT_EQ(schichten[1].value(QStringLiteral("significantLayers")), QString());

    const auto konsistenz = g.alle(QStringLiteral("SoilConsistenceLayer"));
    // Two consistency entries were set, but the second has a number without a consistency type and
    // is left out.
    ASSERT_EQ(konsistenz.size(), 1);
    EXPECT_EQ(konsistenz[0].value(QStringLiteral("bottom")), QStringLiteral("1.000"));
    const auto gw = g.alle(QStringLiteral("GroundwaterLevel"));
    ASSERT_EQ(gw.size(), 2);
    EXPECT_EQ(gw[0].value(QStringLiteral("depth")), QStringLiteral("3.500"));
    EXPECT_EQ(gw[0].value(QStringLiteral("name")), QStringLiteral("Bohrende"));
    EXPECT_EQ(gw[0].value(QStringLiteral("date")), formateinstellungen.toString(QDate(2014, 4, 30), datumsformat()));
    EXPECT_TRUE(gw[1].value(QStringLiteral("date")).isEmpty());
    // value() gives an empty text both for an empty attribute and for an absent one; only
    // hasAttribute shows that the date was left out altogether.
    EXPECT_FALSE(gw[1].hasAttribute(QStringLiteral("date")));
    EXPECT_EQ(g.alle(QStringLiteral("SignificantLayerTypeSet"))[0].value(QStringLiteral("name")),
              QStringLiteral("Erd & \"Bau\""));

    // The colour of "Sand" (entry 3 of the colour table) as it is now.
    bool sand = false;
    for (const auto& a : g.alle(QStringLiteral("Color")))
        if (a.value(QStringLiteral("name")) == QStringLiteral("Sand")) {
            sand = true;
            EXPECT_EQ(a.value(QStringLiteral("r")), QStringLiteral("12"));
            EXPECT_EQ(a.value(QStringLiteral("b")), QStringLiteral("56"));
        }
    EXPECT_TRUE(sand);
    // The file's layout: indents as given, the empty line after the consistencies.
    const QByteArray b = inhalt(ziel);
    // Line breaks and indents between elements do not matter to a parser or to the schema, so the
    // layout can only be checked on the raw bytes.
    EXPECT_TRUE(b.contains("\r\n        <Drilling id="));
    EXPECT_TRUE(b.contains("\r\n             <GroundwaterLevel "));
    EXPECT_TRUE(b.contains("</SoilConsistenceTypes>\r\n\r\n    <SoilMainTypes>"));
}

// With no main type in the document the additional types must still be written. If they were left
// out, dateipruefen would report the layer's two GUIDs as open references.
TEST_F(Bimexport, OnlyAdditionalTypesAreStillListed)
{
    programmstarten({});
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("u, g")});
    const QString ziel = ordner + QStringLiteral("bei.xml");
    exportieren(ziel);
    const Gelesen g = dateipruefen(ziel);
    EXPECT_EQ(g.alle(QStringLiteral("SoilAdditionalType")).size(), 2);
    EXPECT_TRUE(g.alle(QStringLiteral("SoilMainType")).isEmpty());
}

// Walks through the ways an export can end early, in the order the command reaches them: no
// borehole, a name used twice, the question cancelled, the file dialog cancelled, the file not
// writable. The later steps build on the profiles made by the earlier ones.
TEST_F(Bimexport, RefusalsCancelsAndWriteErrorsLeaveNoFile)
{
    programmstarten({});
    dokumentname = ordner + QStringLiteral("leer.kzq");
    bohrung(QStringLiteral("W 1"), {QStringLiteral("S")}, 1);
    QString text;
    antwort::meldung(&text, 1);
    // With only a well in the document a single box comes, before the question and the file
    // dialog, so one answer is enough.
    befehlausfuehren(705);
    EXPECT_EQ(zeilen(text), QStringLiteral("Datei:|leer.kzq|enthält keine Bohrungen!"));

    bohrung(QStringLiteral("BK 1"), {QStringLiteral("S")});
    bohrung(QStringLiteral("BK 2"), {QStringLiteral("S")});
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("S")});
    antwort::meldung(nullptr, 1);
    antwort::meldung(&text, 1);
    befehlausfuehren(705);
    // The names are compared after the question is answered and before a file is chosen. The
    // number is the profile's place in the whole list, wells included: W 1 is 1, so the first "BK
    // 1" is 2.
    EXPECT_EQ(zeilen(text), QStringLiteral("Bezeichnung der Bohrung-Nr.:2\"BK 1\"|doppelt vorhanden !"));

    // Profile 4 is the second "BK 1"; the new name removes the clash so that the next runs get
    // past the comparison.
    bohrprofile[4]->bez = QStringLiteral("BK 3");
    antwort::meldung(nullptr, 2); // cancel the question
    befehlausfuehren(705);
    antwort::meldung(nullptr, 1);
    antwort::dateiwaehlen(QString()); // cancel the file dialog
    befehlausfuehren(705);
    // The proposed name is built from the document's name and is kept in bim even though the
    // dialog was cancelled.
    EXPECT_EQ(bim->xmlname, ordner + QStringLiteral("leer.xml")) << "proposed beside the document";
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("leer.xml")));

    // A folder that does not exist: an error, never "erzeugt.".
    const QString ziel = ordner + QStringLiteral("fehlt/aus.xml");
    // The same three answers as for a good export, but the last box now carries the error text.
    antwort::meldung(nullptr, 1);
    antwort::dateiwaehlen(ziel);
    antwort::meldung(&text, 1);
    befehlausfuehren(705);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Datei kann nicht geschrieben werden:"))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(ziel));
}

// Looks through the groups of the menu's definition without opening the menu; one hit in any group
// is enough.
TEST_F(Bimexport, CommandIsInTheContextMenu)
{
    programmstarten({});
    bool gefunden = false;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            gefunden = gefunden || id == 705;
    EXPECT_TRUE(gefunden);
}
