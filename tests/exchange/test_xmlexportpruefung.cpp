// The XML export for BIM software (command 705) on small boreholes set up by
// hand, with a catalogue of our own so that every GUID in the file is known
// in advance: the whole file worked out line by line, the types a short text
// finds (known, unknown, shared, both lists), catalogue texts that are markup
// in XML, wells of every kind and an empty borehole. Every file is read back
// with QXmlStreamReader.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "exchange/bimexport.h"
#include "exchange/bimtabellen.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sheet/homogenber.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

QByteArray dateiinhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Answers the next message box with button `nr` (1-based) and notes it.
void boxantwort(Protokoll* p, int nr)
{
    platform::queueResponder([p, nr](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
        for (const QString& b : r.buttons)
            g.knoepfe << lesbar(b);
        p->push_back(g);
        return nr;
    });
}

/// The lines of a box, trailing blanks aside.
QStringList zeilenderbox(const QString& text)
{
    QStringList z = text.split(QRegularExpression(QStringLiteral("\\||\r\n|\n|\r")));
    for (QString& s : z)
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

struct Knoten {
    QString name;
    QXmlStreamAttributes attr;
    QString wert(const char* a) const { return attr.value(QLatin1String(a)).toString(); }
};

struct Gelesen {
    QList<Knoten> knoten;
    QString fehler;
    QList<Knoten> alle(const char* n) const
    {
        QList<Knoten> a;
        for (const Knoten& k : knoten)
            if (k.name == QLatin1String(n))
                a << k;
        return a;
    }
    QStringList werte(const char* n, const char* attr) const
    {
        QStringList w;
        for (const Knoten& k : alle(n))
            w << k.wert(attr);
        return w;
    }
};

Gelesen einlesen(const QByteArray& b)
{
    Gelesen g;
    QXmlStreamReader r(b);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            g.knoten.append({r.name().toString(), r.attributes()});
    if (r.hasError())
        g.fehler = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
    return g;
}

rusepkurz eintrag(const QString& sk, const QString& sl, int code)
{
    rusepkurz e;
    e.sk = e.sku = sk;
    e.sl = sl;
    e.code = code;
    return e;
}

// Fixed GUIDs of the code, colour, consistency and groundwater tables.
const QString gCodeTon = QStringLiteral("{70BCF6DD-69FA-4F5F-BDCD-676D5AE35140}");
const QString gCodeSand = QStringLiteral("{C7658071-E283-42A5-A1CE-AA80FB287E1C}");
const QString gCodeMittelsand = QStringLiteral("{3C88BFA3-A3E6-4E30-BF06-5D38D03C85EB}");
const QString gFarbeTon = QStringLiteral("{44B115B3-2447-41D1-91B7-82DB9A01A1BD}");
const QString gFarbeSand = QStringLiteral("{C8D6E9D3-D00B-4190-A257-3EDE9D4C0BCB}");
const QString gFarbeMittelsand = QStringLiteral("{A624AFCB-5ECD-493F-8FCB-338B87BD6DD0}");
const QString gWeich = QStringLiteral("{F0CD8FBC-0965-46FB-9C16-D5631A20F943}");
const QString gBohrende = QStringLiteral("{BD9F629C-606B-4DA2-BEC5-BDC5284C64DC}");
const QString gRuhe = QStringLiteral("{9F9BF2C2-A9FC-499B-B0B2-835B7B3902E1}");

/// The program with an empty document in a folder of its own, German
/// format settings, and an exporter built from a catalogue the test gives.
class XmlExportPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vorher = QDir::currentPath();
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
        dokumentname = ordner + QStringLiteral("Lage.kzq");
        for (int f = 1; f <= homogenber->anzahl_homo; ++f)
            homogenber->homogen[size_t(f)].aktiv = 6;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box or dialog the test expected did not appear";
        platform::clearResponders();
        if (alterbim)
            bim = alterbim;
        eigenerbim.reset();
        programmabbauen();
        QDir::setCurrent(vorher);
    }

    /// The exporter now uses a catalogue of these main and additional types.
    void katalog(const std::vector<rusepkurz>& haupt, const std::vector<rusepkurz>& neben)
    {
        SepKatalog k;
        k.tabellen[size_t(SepTabelle::petroh)] = haupt;
        k.tabellen[size_t(SepTabelle::petron)] = neben;
        const QString datei = ordner + QStringLiteral("katalog/SEPKURZ.TXT");
        QDir(ordner).mkpath(QStringLiteral("katalog"));
        ASSERT_TRUE(sepkatalogdateischreiben(datei, k).ok);
        eigenerbim = std::make_unique<tbim>(datei);
        alterbim = bim;
        bim = eigenerbim.get();
    }

    /// A borehole (or well) made by hand, layers at the given depths.
    rks& bohrung(const QString& bez, const QStringList& kurztexte, int art = 0)
    {
        const int n = anzbohrprofile + 1;
        if (!bohrprofile[n])
            erzeugerks(n);
        rks& p = *bohrprofile[n];
        setzerksgrundwerte(p);
        p.bez = bez;
        p.bohrung_brunnen = art;
        p.hoehetext = QStringLiteral("10,00");
        p.myguid = QStringLiteral("{A0000000-0000-4000-8000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0'));
        p.gwpnb_str.clear();
        p.gwpang_str.clear();
        p.gwpruhe_str.clear();
        p.konct = 0;
        p.txtct1 = 0;
        p.txtct2 = 0;
        reserviereschichten(p, int(kurztexte.size()));
        p.schct = int(kurztexte.size());
        for (int j = 1; j <= p.schct; ++j) {
            p.lage(j).tiefe = float(j);
            p.lage(j).sktxt1 = kurztexte[j - 1];
            p.lage(j).ftxt.clear();
            p.lage(j).dtxt11.clear();
            p.lage(j).dtxt2l.clear();
            p.lage(j).homoklassennr = {};
        }
        anzbohrprofile = n;
        return p;
    }

    /// Command 705 with the question and the closing box answered with OK
    /// and `ziel` chosen in the file dialog. The file as written.
    QByteArray exportieren(const QString& ziel)
    {
        boxantwort(&gezeigt, 1);
        dateiwahl(&gezeigt, ziel);
        boxantwort(&gezeigt, 1);
        befehlausfuehren(705);
        return dateiinhalt(ziel);
    }

    QString ordner, vorher;
    Protokoll gezeigt;
    std::unique_ptr<tbim> eigenerbim;
    tbim* alterbim = nullptr;
};

} // namespace

// One borehole of three layers with a groundwater level, consistencies and
// samples: the file as a whole, line by line, worked out by hand.
TEST_F(XmlExportPruefung, SmallBoreholeGivesExactlyTheExpectedFile)
{
    farbtabelle[1] = {200, 100, 50}; // Ton
    farbtabelle[3] = {250, 240, 5};  // Sand
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10), eintrag(QStringLiteral("S"), QStringLiteral("Sand"), 30)},
            {eintrag(QStringLiteral("u"), QStringLiteral("schluffig"), 0), eintrag(QStringLiteral("s"), QStringLiteral("sandig"), 0)});
    const QString t = guidauspool(108), s = guidauspool(109), u = guidauspool(110);
    koordinatensystem = 8;
    rks& p = bohrung(QStringLiteral("BK 1"), {QStringLiteral("Mu"), QStringLiteral("S, u'"), QStringLiteral("T")});
    p.hoehetext = QStringLiteral("34,12 mNHN");
    p.bimrechtswert = 412345.5;
    p.bimhochwert = 5812345.25;
    p.bohrdatum = 44287.0; // 1 April 2021
    p.lage(1).tiefe = 0.3f;
    p.lage(2).tiefe = 1.8f;
    p.lage(3).tiefe = 4.25f;
    p.lage(1).ftxt = QStringLiteral("Mutterboden");
    p.lage(2).ftxt = QStringLiteral("Sand");
    p.lage(2).dtxt11 = QStringLiteral("schluffig, grün");
    p.lage(2).dtxt2l = QStringLiteral("Ton & <Kies> \"a\" 'b'");
    p.konct = 2;
    p.kon[1] = {0.3f, 1.8f, 5};   // weich
    p.kon[2] = {1.8f, 4.25f, 14}; // a weathering state: no type
    p.gwpnb_str = QStringLiteral("2.10 03.05.2021");
    p.gwpruhe_str = QStringLiteral("1,95");
    // Samples beside the profile are no part of this file.
    p.txtct1 = 2;
    p.txtli1[1].tiefe = 1.0f;
    p.txtli1[1].artderprobe = 2;
    p.txtli1[1].txtli = QStringLiteral("P 1 <&>");
    p.txtli1[2].tiefe = 3.0f;
    p.txtli1[2].artderprobe = 3;
    p.txtli1[2].txtli = QStringLiteral("P 2");

    const QString ziel = ordner + QStringLiteral("aus.xml");
    const QByteArray b = exportieren(ziel);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[1].vorschlag, QStringLiteral("Lage.xml"));
    EXPECT_EQ(zeilenderbox(gezeigt[2].text), (QStringList{QStringLiteral("Datei:"), ziel, QStringLiteral("erzeugt.")}));

    const QString q = QStringLiteral("\"");
    auto a = [&q](const char* n, const QString& w) { return QLatin1Char(' ') + QLatin1String(n) + QLatin1Char('=') + q + w + q; };
    const QStringList soll = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<DrillingProfiles>"),
        QStringLiteral("    <CoordinateReferenceSystem") + a("epsg", "25833") + a("name", "UTM_33N") + " />",
        QStringLiteral("    <Drillings>"),
        QStringLiteral("        <Drilling") + a("id", p.myguid) + a("name", "BK 1") + a("date", "01.04.2021") +
            a("document", "Daten_DB:Lage.kzq") + a("depth", "4.250") + " >",
        QStringLiteral("          <Position") + a("easting", "412345.50") + a("northing", "5812345.25") +
            a("height", "34.120") + " />",
        QStringLiteral("          <SoilLayers>"),
        QStringLiteral("              <SoilLayer") + a("depth", "0.300") + a("mainTypes", "") + a("additionalTypes", "") +
            a("significantLayers", "") + a("info", "Mutterboden") + " />",
        QStringLiteral("              <SoilLayer") + a("depth", "1.800") + a("mainTypes", s) + a("additionalTypes", u) +
            a("significantLayers", "") +
            a("info", QStringLiteral("Sand, schluffig, grün, Ton &amp; &lt;Kies&gt; &quot;a&quot; &apos;b&apos;")) + " />",
        QStringLiteral("              <SoilLayer") + a("depth", "4.250") + a("mainTypes", t) + a("additionalTypes", "") +
            a("significantLayers", "") + a("info", "") + " />",
        QStringLiteral("          </SoilLayers>"),
        QStringLiteral("          <SoilConsistenceLayers>"),
        QStringLiteral("              <SoilConsistenceLayer") + a("top", "0.300") + a("bottom", "1.800") +
            a("consistence", gWeich) + " />",
        QStringLiteral("          </SoilConsistenceLayers>"),
        QStringLiteral("          <GroundwaterLevels>"),
        QStringLiteral("             <GroundwaterLevel") + a("type", gBohrende) + a("name", "Bohrende") + a("depth", "2.100") +
            a("date", "03.05.2021") + " />",
        QStringLiteral("             <GroundwaterLevel") + a("type", gRuhe) + a("name", "Ruhe") + a("depth", "1.950") + " />",
        QStringLiteral("          </GroundwaterLevels>"),
        QStringLiteral("        </Drilling>"),
        QStringLiteral("    </Drillings>"),
        QStringLiteral("    <SignificantLayerTypeSets>"),
        QStringLiteral("    </SignificantLayerTypeSets>"),
        QStringLiteral("    <SoilConsistenceTypes>"),
        QStringLiteral("        <SoilConsistenceType") + a("id", gWeich) + a("name", "weich") + " />",
        QStringLiteral("    </SoilConsistenceTypes>"),
        QString(),
        QStringLiteral("    <SoilMainTypes>"),
        QStringLiteral("       <SoilMainType") + a("id", t) + a("shortname", "T") + a("name", "Ton") +
            a("representation", gCodeTon) + " />",
        QStringLiteral("       <SoilMainType") + a("id", s) + a("shortname", "S") + a("name", "Sand") +
            a("representation", gCodeSand) + " />",
        QStringLiteral("    </SoilMainTypes>"),
        QStringLiteral("    <SoilAdditionalTypes>"),
        QStringLiteral("       <SoilAdditionalType") + a("id", u) + a("shortname", "u") + a("name", "schluffig") + " />",
        QStringLiteral("    </SoilAdditionalTypes>"),
        QStringLiteral("    <Representations>"),
        QStringLiteral("       <Representation") + a("id", gCodeTon) + a("name", "Ton") + a("color", gFarbeTon) + " />",
        QStringLiteral("       <Representation") + a("id", gCodeSand) + a("name", "Sand") + a("color", gFarbeSand) + " />",
        QStringLiteral("    </Representations>"),
        QStringLiteral("    <GroundWaterLevelTypes>"),
        QStringLiteral("        <GroundWaterLevelType") + a("id", gBohrende) + a("name", "Bohrende") + " />",
        QStringLiteral("        <GroundWaterLevelType") + a("id", gRuhe) + a("name", "Ruhe") + " />",
        QStringLiteral("    </GroundWaterLevelTypes>"),
        QStringLiteral("    <Colors>"),
        QStringLiteral("       <Color") + a("id", gFarbeTon) + a("name", "Ton") + a("r", "200") + a("g", "100") +
            a("b", "50") + " />",
        QStringLiteral("       <Color") + a("id", gFarbeSand) + a("name", "Sand") + a("r", "250") + a("g", "240") +
            a("b", "5") + " />",
        QStringLiteral("    </Colors>"),
        QStringLiteral("</DrillingProfiles>"),
    };

    ASSERT_TRUE(b.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    const QByteArray rumpf = b.mid(3);
    EXPECT_TRUE(rumpf.endsWith("\r\n"));
    EXPECT_EQ(rumpf.count('\n'), rumpf.count("\r\n")) << "every line ends with CR LF";
    QStringList ist = QString::fromUtf8(rumpf).split(QStringLiteral("\r\n"));
    if (!ist.isEmpty() && ist.last().isEmpty())
        ist.removeLast();
    // Whether the additional types' representations are listed too is the
    // program's choice: lines of representations no main type names aside.
    ist.removeIf([&](const QString& z) {
        return z.startsWith(QStringLiteral("       <Representation id=")) && !z.contains(gCodeTon) && !z.contains(gCodeSand);
    });
    for (int i = 0; i < std::max(soll.size(), ist.size()); ++i)
        EXPECT_EQ(ist.value(i).toStdString(), soll.value(i).toStdString()) << "line " << i + 1;
    EXPECT_FALSE(b.contains("P 1")) << "no sample text";
    const Gelesen g = einlesen(b);
    EXPECT_EQ(g.fehler, QString());
    EXPECT_EQ(g.alle("SoilLayer").value(1).wert("info"), QStringLiteral("Sand, schluffig, grün, Ton & <Kies> \"a\" 'b'"));
}

// Short texts looked up in a catalogue holding two main types of one long
// text (one representation, one colour), a type whose long text matches no
// code row, an abbreviation with a blank, and one abbreviation that is both
// a main and an additional type.
TEST_F(XmlExportPruefung, ShortTextsFindKnownUnknownAndSharedTypes)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10), eintrag(QStringLiteral("T2"), QStringLiteral("Ton"), 10),
             eintrag(QStringLiteral("Xy"), QStringLiteral("Unbekannt"), 15),
             eintrag(QStringLiteral("m S"), QStringLiteral("Mittelsand"), 32), eintrag(QStringLiteral("Fe"), QStringLiteral("Fels"), 0)},
            {eintrag(QStringLiteral("u"), QStringLiteral("schluffig"), 0), eintrag(QStringLiteral("T"), QStringLiteral("tonig"), 0)});
    const QString gT = guidauspool(108), gT2 = guidauspool(109), gXy = guidauspool(110), gMS = guidauspool(111);
    const QString nU = guidauspool(113), nT = guidauspool(114);
    struct Fall {
        QString kurz, haupt, neben;
    };
    const QList<Fall> faelle = {
        {QStringLiteral("T2-T"), gT2 + ';' + gT, nT},
        {QStringLiteral("Xy, u"), gXy, nU},
        {QStringLiteral("m   S"), gMS, QString()}, // blanks shrink to one
        {QStringLiteral("mS"), QString(), QString()},
        {QStringLiteral("t, x, ZZ"), QString(), QString()}, // case counts; unknown codes
        {QStringLiteral("T, T"), gT + ';' + gT, nT + ';' + nT},
        {QStringLiteral(",T"), QString(), QString()}, // the first part is empty
        {QStringLiteral(""), QString(), QString()},
        {QStringLiteral("   "), QString(), QString()},
    };
    QStringList kurz;
    for (const Fall& f : faelle)
        kurz << f.kurz;
    bohrung(QStringLiteral("BK 1"), kurz);
    const QByteArray b = exportieren(ordner + QStringLiteral("typen.xml"));
    const Gelesen g = einlesen(b);
    ASSERT_EQ(g.fehler, QString());
    const QList<Knoten> s = g.alle("SoilLayer");
    ASSERT_EQ(s.size(), faelle.size());
    for (int i = 0; i < faelle.size(); ++i) {
        EXPECT_EQ(s[i].wert("mainTypes"), faelle[i].haupt) << "short text \"" << faelle[i].kurz.toStdString() << "\"";
        EXPECT_EQ(s[i].wert("additionalTypes"), faelle[i].neben) << "short text \"" << faelle[i].kurz.toStdString() << "\"";
    }
    // Main types in table order, each once; "Fe" was never found.
    EXPECT_EQ(g.werte("SoilMainType", "shortname"), (QStringList{"T", "T2", "Xy", "m S"}));
    EXPECT_EQ(g.werte("SoilMainType", "representation"), (QStringList{gCodeTon, gCodeTon, "15", gCodeMittelsand}));
    EXPECT_EQ(g.werte("SoilAdditionalType", "shortname"), (QStringList{"u", "T"}));
    EXPECT_EQ(g.werte("SoilAdditionalType", "id"), (QStringList{nU, nT}));
    // One representation per id: two main types that share one give it once
    // (a list of ids holding one id twice would be no list for a reader);
    // the unknown one under its catalogue code and without a colour.
    QStringList darstellungen;
    for (const Knoten& k : g.alle("Representation"))
        if (k.wert("id") == gCodeTon || k.wert("id") == QStringLiteral("15") || k.wert("id") == gCodeMittelsand)
            darstellungen << k.wert("id") + ' ' + k.wert("name") + ' ' + k.wert("color");
    EXPECT_EQ(darstellungen, (QStringList{gCodeTon + " Ton " + gFarbeTon, QStringLiteral("15 Unbekannt "),
                                          gCodeMittelsand + " Mittelsand " + gFarbeMittelsand}));
    // Each colour once, in table order.
    EXPECT_EQ(g.werte("Color", "id"), (QStringList{gFarbeTon, gFarbeMittelsand}));
    EXPECT_EQ(g.werte("Color", "name"), (QStringList{"Ton", "Mittelsand"}));
}

// A catalogue's own texts may hold "&", "<" and quotes (the catalogue editor
// takes any text): the file must stay well-formed and give them back.
TEST_F(XmlExportPruefung, CatalogueTextsWithMarkupKeepTheFileWellFormed)
{
    katalog({eintrag(QStringLiteral("S&K"), QStringLiteral("Sand & Kies <gemischt>"), 0),
             eintrag(QStringLiteral("Q\"x"), QStringLiteral("Quarz \"rein\" 'hell'"), 0)},
            {eintrag(QStringLiteral("<u>"), QStringLiteral("schluffig & tonig"), 0)});
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("S&K, <u>"), QStringLiteral("Q\"x")});
    const QString ziel = ordner + QStringLiteral("zeichen.xml");
    const QByteArray b = exportieren(ziel);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    const Gelesen g = einlesen(b);
    EXPECT_EQ(g.fehler, QString()) << "the file is well-formed";
    EXPECT_EQ(g.werte("SoilMainType", "shortname"), (QStringList{"S&K", "Q\"x"}));
    EXPECT_EQ(g.werte("SoilMainType", "name"), (QStringList{"Sand & Kies <gemischt>", "Quarz \"rein\" 'hell'"}));
    EXPECT_EQ(g.werte("SoilAdditionalType", "shortname"), QStringList{"<u>"});
    EXPECT_EQ(g.werte("SoilAdditionalType", "name"), QStringList{"schluffig & tonig"});
    EXPECT_EQ(g.werte("SoilLayer", "mainTypes"), (QStringList{guidauspool(108), guidauspool(109)}));
}

// Any value other than 0 marks a well: wells are neither exported nor
// counted nor checked for names. A borehole without layers, levels or
// consistencies still gives a well-formed file with its empty layer list
// and no type lists.
TEST_F(XmlExportPruefung, WellsOfEveryKindAndAnEmptyBorehole)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10)}, {});
    bohrung(QStringLiteral("B"), {QStringLiteral("T")}, 2);
    bohrung(QStringLiteral("B"), {QStringLiteral("T")}, -1);
    rks& leer = bohrung(QStringLiteral("B"), {});
    bohrung(QStringLiteral("W"), {QStringLiteral("T")}, 1);
    (void)leer;
    const QByteArray b = exportieren(ordner + QStringLiteral("leer.xml"));
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(zeilenderbox(gezeigt[0].text).value(7), QStringLiteral("Datei enthält 1 Bohrung."));
    EXPECT_EQ(zeilenderbox(gezeigt[2].text).value(2), QStringLiteral("erzeugt."));
    const Gelesen g = einlesen(b);
    ASSERT_EQ(g.fehler, QString());
    EXPECT_EQ(g.werte("Drilling", "name"), QStringList{"B"});
    EXPECT_EQ(g.werte("Drilling", "id"), QStringList{QStringLiteral("{A0000000-0000-4000-8000-000000000003}")});
    EXPECT_TRUE(g.alle("SoilLayer").isEmpty());
    EXPECT_EQ(g.alle("SoilLayers").size(), 1);
    EXPECT_TRUE(b.contains("          <SoilLayers>\r\n          </SoilLayers>\r\n"));
    QStringList namen;
    for (const Knoten& k : g.knoten)
        namen << k.name;
    EXPECT_EQ(namen, (QStringList{"DrillingProfiles", "CoordinateReferenceSystem", "Drillings", "Drilling", "Position",
                                  "SoilLayers", "SignificantLayerTypeSets"}));
    EXPECT_TRUE(b.endsWith("    </SignificantLayerTypeSets>\r\n</DrillingProfiles>\r\n"));
}

// The file dialog proposes the name beside the document in every run, not
// the name chosen last time; a second export to the same file replaces it.
TEST_F(XmlExportPruefung, EveryRunProposesTheNameBesideTheDocument)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10)}, {});
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("T")});
    const QString anders = ordner + QStringLiteral("unter/anders.xml");
    QDir(ordner).mkpath(QStringLiteral("unter"));
    const QByteArray erste = exportieren(anders);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[1].vorschlag, QStringLiteral("Lage.xml"));
    bohrprofile[1]->bez = QStringLiteral("BK 1a");
    gezeigt.clear();
    const QByteArray zweite = exportieren(anders);
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(gezeigt[1].vorschlag, QStringLiteral("Lage.xml")) << "not the name chosen before";
    EXPECT_EQ(einlesen(zweite).werte("Drilling", "name"), QStringList{"BK 1a"});
    EXPECT_EQ(einlesen(zweite).fehler, QString());
    EXPECT_EQ(zweite.size(), erste.size() + 1);
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("Lage.xml")));
}

// Dates follow the short date format of the format settings (a four-digit
// year is as good as two), numbers keep their decimal point whatever the
// settings. A date after a groundwater depth is read in that format, with
// the short year the settings give as with the long one.
TEST_F(XmlExportPruefung, DatesFollowTheFormatSettingsNumbersDoNot)
{
    struct Fall {
        QLocale ort;
        QStringList formen; ///< forms a date of these settings may take
        QString lang;       ///< 3 May 2021 with a four-digit year
    };
    const QList<Fall> faelle = {
        {QLocale(QLocale::English, QLocale::UnitedStates), {"M/d/yyyy", "M/d/yy"}, QStringLiteral("5/3/2021")},
        {QLocale(QLocale::German, QLocale::Germany), {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}, QStringLiteral("03.05.2021")},
    };
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10)}, {});
    rks& p = bohrung(QStringLiteral("BK 1"), {QStringLiteral("T")});
    p.bohrdatum = 44287.0; // 1 April 2021
    p.lage(1).tiefe = 1234.5f;
    p.bimrechtswert = 1234567.25;
    p.hoehetext = QStringLiteral("12.5");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ort.name().toStdString());
        setzeformateinstellungen(f.ort);
        p.gwpang_str = QStringLiteral("3.50 ") + f.ort.toString(QDate(2021, 5, 3), QLocale::ShortFormat);
        p.gwpruhe_str = QStringLiteral("2.00 ") + f.lang;
        gezeigt.clear();
        const QByteArray b = exportieren(ordner + f.ort.name() + QStringLiteral(".xml"));
        const Gelesen g = einlesen(b);
        ASSERT_EQ(g.fehler, QString());
        auto datum = [&f](const QString& t) {
            for (const QString& form : f.formen) {
                QDate d = QDate::fromString(t, form);
                if (d.isValid())
                    return d.year() < 2000 ? d.addYears(100) : d;
            }
            return QDate();
        };
        const Knoten d = g.alle("Drilling").value(0);
        EXPECT_EQ(datum(d.wert("date")), QDate(2021, 4, 1)) << d.wert("date").toStdString();
        EXPECT_EQ(d.wert("depth"), QStringLiteral("1234.500"));
        EXPECT_EQ(g.alle("Position").value(0).wert("easting"), QStringLiteral("1234567.25"));
        EXPECT_EQ(g.alle("Position").value(0).wert("height"), QStringLiteral("12.500"));
        const QList<Knoten> w = g.alle("GroundwaterLevel");
        ASSERT_EQ(w.size(), 2);
        EXPECT_EQ(w[0].wert("depth"), QStringLiteral("3.500"));
        EXPECT_EQ(datum(w[0].wert("date")), QDate(2021, 5, 3))
            << "from \"" << p.gwpang_str.toStdString() << "\", written \"" << w[0].wert("date").toStdString() << "\"";
        EXPECT_EQ(w[1].wert("depth"), QStringLiteral("2.000"));
        EXPECT_EQ(datum(w[1].wert("date")), QDate(2021, 5, 3))
            << "from \"" << p.gwpruhe_str.toStdString() << "\", written \"" << w[1].wert("date").toStdString() << "\"";
    }
}
