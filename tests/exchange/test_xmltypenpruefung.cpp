// The type tables of the XML export for BIM software and the file they end
// up in: every row of the soil codes, colours, quality grades, consistencies
// and groundwater kinds with its fixed values; a catalogue file written byte
// by byte; the export of every code and colour name, of a sheet full of
// boreholes, of empty and unknown values and of numbers at their edges; and
// targets that cannot be written. Every file written is checked against
// docs/drillingprofiles.xsd with xmllint and its references resolved.
#include "app/befehl.h"
#include "app/shell.h"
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
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

// Drives the export by queuing answers for the message boxes and the file dialog, running the
// command and reading the written bytes back into a flat list of XML elements. The expected tables
// are written out by hand, so an expectation comes from the test and not from the table under
// test. A fixture starts the program for each test; a test installs a catalogue first, because the
// export works with the exporter that the global bim points to, then adds boreholes and exports.
// Program tables and profiles count from 1 with row 0 unused, while the lists here count from 0,
// hence the many offsets by one. PrintTo makes failed comparisons show a QString as quoted text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// The position of a row matters as well as its fields: row r counted from 1 is expected to carry
// the GUID at pool position r, so rows must not be reordered or inserted in the middle.
struct Codezeile {
    int codenr;
    const char* name;
    const char* guid;
};
// Several names may share one colour entry: Sand, Feinsand, Mittelsand and Grobsand all name entry
// 2 yet have GUIDs of their own. Because farbtabelle counts from 1, the tests add 1 to the entry
// before asking testfarbe for the components.
struct Farbzeile {
    const char* name;
    int eintrag; ///< entry of the fill-colour table counted from 0
    const char* guid;
};
// Serves both the quality grades and the groundwater kinds. Their GUIDs are compared with this
// text alone and not with a pool position, unlike those of codes and colours.
struct Namenzeile {
    const char* name;
    const char* guid;
};
// The number is what a borehole stores as the third value of a kon row. A transition joins the
// numbers of its two neighbours, smaller digit first: steif is 4 and weich is 5, so "weich -
// steif" is 45.
struct Konsistenzzeile {
    const char* name;
    int konart;
    const char* guid;
};

/// The 53 soil codes: code number, name, GUID (pool positions 1..53).
const Codezeile kCodes[] = {
    {10, "Ton", "{70BCF6DD-69FA-4F5F-BDCD-676D5AE35140}"},
    {20, "Schluff", "{DDDE75EB-5851-46ED-A8AE-428C8F45C238}"},
    {30, "Sand", "{C7658071-E283-42A5-A1CE-AA80FB287E1C}"},
    {31, "Feinsand", "{1B278560-12D5-4F2A-BF9F-443B0D7789E9}"},
    {32, "Mittelsand", "{3C88BFA3-A3E6-4E30-BF06-5D38D03C85EB}"},
    {33, "Grobsand", "{BBA49ECC-C127-4598-8301-D554E5133E26}"},
    {40, "Kies", "{CD077A54-025A-4EFC-9377-687E4FF91E17}"},
    {41, "Feinkies", "{0216A4C4-7157-4F7D-9FDB-ED1F6CC048EE}"},
    {42, "Mittelkies", "{21AE069E-ED22-4A90-9E41-D9B85F9D5BE5}"},
    {43, "Grobkies", "{18DC25C3-84F3-4F0B-BB7D-FE0160024B25}"},
    {50, "Steine", "{A5A11329-47E9-480E-AC18-CDD2106FC3BB}"},
    {60, "Blöcke", "{72A0F90E-0C4E-492F-8A82-DA28316F872C}"},
    {70, "Torf", "{47975FAD-CD6C-4F18-8236-38C31BE45D66}"},
    {80, "Mutterboden", "{C54529EC-86D5-4D20-84EF-F2DBD4CDCF19}"},
    {90, "Auffüllung", "{EC2948A3-A27D-457C-969D-5EFA7F37D0F8}"},
    {100, "Mudde", "{FC966A98-1D7D-40D5-9B88-EC81A72F8E3F}"},
    {110, "Hanglehm", "{05F93447-D323-4C81-9775-377BDD0832BF}"},
    {120, "Geschiebelehm", "{0F324752-B7D3-4303-92F7-5848D4D894AA}"},
    {130, "Lößlehm", "{004DE4B1-E04B-4A38-B653-944244CB1EF1}"},
    {140, "Klei", "{2B1C6774-6883-4EFF-BD2D-3094DF1D1E72}"},
    {150, "Hangschutt", "{2E3E4C7F-76B5-493E-B35D-DC5B2B7C889F}"},
    {160, "Löß", "{BCF67919-07A7-402E-8EA0-DD6286D05267}"},
    {170, "Wiesenkalk", "{118B2FCC-300A-4CAD-9DD9-E19B0F479972}"},
    {180, "Bänderton", "{29935633-0CBF-4277-9006-1EA79A757111}"},
    {190, "vulkanische Asche", "{19AA919A-9A36-4332-8A6D-28B67762F29C}"},
    {200, "Braunkohle", "{DA163355-70AC-4572-AC5C-2B24534F0EC0}"},
    {210, "Fels", "{7D209966-182A-4677-BB69-DC677AA5FEA0}"},
    {220, "Fels, verwittert", "{9F9F5CD5-7F0E-416E-BF0A-173055E6154C}"},
    {230, "Konglomerat", "{A59F1BF5-D2F8-4B98-A25B-54EFFCD971E0}"},
    {240, "Sandstein", "{7AC62BE0-145C-4062-AF65-4F64009870F4}"},
    {250, "Schluffstein", "{26C0410B-4032-4495-B8CA-0C23DABB2382}"},
    {260, "Tonstein", "{09F04120-6C7E-4706-BE65-47893964BFED}"},
    {270, "Mergelstein", "{CD6364B1-B7C5-4386-9DD6-93E257DBBCBD}"},
    {280, "Kalkstein", "{71856BE3-B753-48B0-8377-68FD7B5115F5}"},
    {290, "Dolomitstein", "{D80AB301-00AE-4FDD-B7D2-0D420FFC6F1E}"},
    {300, "Kreidestein", "{BB98AFB7-5B97-430C-8872-B6F860E32ECE}"},
    {310, "Kalktuff", "{A35A4F23-E706-4882-80EB-8DEF374071EF}"},
    {320, "Anhydrit", "{84221EC9-DBDB-478A-9459-A82D3C4A0178}"},
    {330, "Gips", "{BE3AC138-FD0A-4570-8C70-913BEDEBE588}"},
    {340, "Salzgestein", "{A8E0A5DA-1B5A-4F5F-86DB-FD4984CB1413}"},
    {350, "verfestigte vulkanische Asche", "{0CE14C9F-8AD7-4C2D-9F5C-2F87AF8E4AB5}"},
    {360, "Steinkohle", "{7FB543EE-71CA-471E-B0CA-1624E31698B4}"},
    {370, "Quarzit", "{5E558AE3-F7B5-49E9-855B-4B5817430BA3}"},
    {380, "Granit", "{59D52BB3-235A-4E89-85F2-597B56318DC3}"},
    {390, "Glimmerschiefer", "{E951DF3A-6506-46FF-85DE-D6EF9E99D0A0}"},
    {400, "Geschiebemergel", "{5205EEB6-375D-4AFD-9A01-58147D47719D}"},
    {500, "Filterrohr", "{6C5B5FB7-E43C-4917-B57F-A874E631BFF9}"},
    {510, "Vertikalstriche", "{AF243BB8-23B8-4AEF-878F-C035FD1AD9CC}"},
    {520, "Horizontalstriche", "{C6E43DC3-092A-412B-9257-736AA7D7C24B}"},
    {530, "Kreuzschraffur", "{79B60251-200A-42DD-800C-141B7740509F}"},
    {540, "Deckel", "{4AFCCF87-9631-4C80-A4D2-099C39C14791}"},
    {550, "Sumpf", "{82174739-2378-49BE-9A85-EE25C2BA6D35}"},
    {560, "Außenstrich", "{C03BD792-3BEA-4F25-9F10-05AE0D257DCB}"},
};
/// The 54 colours: name, entry of the fill-colour table counted from 0, GUID (pool positions 54..107).
const Farbzeile kFarben[] = {
    {"Ton", 0, "{44B115B3-2447-41D1-91B7-82DB9A01A1BD}"},
    {"Schluff", 1, "{6A760C6E-AAA1-4CAD-9FED-8167D404269B}"},
    {"Grobschluff", 1, "{28C64431-1D2B-4AF1-9B76-746463A70A68}"},
    {"Sand", 2, "{C8D6E9D3-D00B-4190-A257-3EDE9D4C0BCB}"},
    {"Feinsand", 2, "{2AE56A87-2416-4A8D-A78A-A64EFF3C04F2}"},
    {"Mittelsand", 2, "{A624AFCB-5ECD-493F-8FCB-338B87BD6DD0}"},
    {"Grobsand", 2, "{ADE76121-C45B-4395-BE85-3FECAC4F643A}"},
    {"Kies", 3, "{6A120514-A3E8-4309-8738-EB38B5656B65}"},
    {"Feinkies", 3, "{E1ACCD0C-54A6-4D6C-B452-F2338F72A3C3}"},
    {"Mittelkies", 3, "{AD83C966-FF37-43F6-9B3B-6CC457BCEB82}"},
    {"Grobkies", 3, "{DFBEB668-0CC2-428A-A370-D53A53C5D578}"},
    {"Steine", 4, "{60EAEF97-AEF0-412C-8763-74842DBD9142}"},
    {"Blöcke", 5, "{DD77C221-6676-47F0-8598-B5983573FA35}"},
    {"Torf", 6, "{D67DAA4B-0212-4D2B-964B-E5CA0EE6070A}"},
    {"Mutterboden", 7, "{06E2765D-9E0C-4629-BFBF-151536BB516C}"},
    {"Auffüllung", 8, "{029FF6C4-D2D5-44EB-9EE0-92D5FFE2501E}"},
    {"Mudde", 9, "{4DD2F045-ADCC-485F-A6A2-1166AA81E784}"},
    {"Hanglehm", 10, "{F68AB77C-E9D8-475F-8EDF-3781D174D139}"},
    {"Geschiebelehm", 11, "{27867C5F-2EEC-4BDB-8059-F99A872B10E2}"},
    {"Lößlehm", 12, "{8A722744-39DB-40CF-AADB-2D3DCA4D2AEE}"},
    {"Klei", 13, "{C9CA22B4-CF8B-4DD8-B147-226A61F8C94C}"},
    {"Hangschutt", 14, "{9DC1624D-7FEE-4EFC-A98E-24C9ED016F61}"},
    {"Löß", 15, "{D449C7A2-E689-4CB8-8DF6-AF9B50CBE729}"},
    {"Wiesenkalk", 16, "{BB500F84-8636-401C-9118-EF75A9453E51}"},
    {"Bänderton", 17, "{00586162-7EB2-4A6A-95D7-8519041E193C}"},
    {"Vulkanische Asche", 18, "{C3CF1952-FF92-4C61-9843-BBD11A19BFF8}"},
    {"Braunkohle", 19, "{A3AB9023-A356-4AE7-AC6F-06E1D4809EB5}"},
    {"Fels", 20, "{DBF11A74-32E8-4F8A-846C-05D814A5F3AC}"},
    {"Fels verwittert", 21, "{89B4C3D8-E699-4140-9D9C-DD73AFCA5A1E}"},
    {"Konglomerat", 22, "{8DB28128-3BF7-46D2-8AF2-45179A0CDCDE}"},
    {"Sandstein", 23, "{117242D1-CDE1-431C-81B6-9EE9EFFF899C}"},
    {"Schluffstein", 24, "{D8D3F241-178C-4150-83E4-C4BDBF9E7C3A}"},
    {"Tonstein", 25, "{C09C8FDE-E94B-4A72-BEEC-AB63F45778D9}"},
    {"Mergelstein", 26, "{4806325C-891F-481A-885C-D9C44D2153CA}"},
    {"Kalkstein", 27, "{4B11A0D1-9369-442F-A889-E135FFEBEADC}"},
    {"Dolomitstein", 28, "{98E8F90D-5FBB-4CE1-B5E6-FC515CF2D260}"},
    {"Kreidestein", 29, "{3E278F0F-4805-48DA-863B-A7684F476AAC}"},
    {"Kalktuff", 30, "{3171C3DF-9B0F-4464-BE01-64CFF3EFB1D8}"},
    {"Anhydrit", 31, "{D4EAF175-DDD8-4ABD-8580-DD6918154788}"},
    {"Gips", 32, "{9D0051DA-526D-4409-B947-0EA54CD49E87}"},
    {"Salzgestein", 33, "{518E22E3-0529-4553-AF27-EC4540B9B34A}"},
    {"verfestigte vulkanische Asche", 34, "{53726C63-98E8-4D95-94AD-AA54ED040FE3}"},
    {"Steinkohle", 35, "{578D6855-686B-4EDE-8076-12FA0240E77A}"},
    {"Quarzit", 36, "{40471F83-2F40-43CF-9F98-BF7F97DB1863}"},
    {"Granit", 37, "{229D95D1-6509-4AAF-8396-C5302A24F7C1}"},
    {"Glimmerschiefer", 38, "{7B128A0B-5CC5-4749-92A4-4DBEA0DFA5A9}"},
    {"Geschiebemergel", 39, "{2886EC95-4DA3-489C-9A8B-9E160A0F45D4}"},
    {"Filterrohr", 49, "{0D9C2F33-FB10-4A2B-817F-111400734A58}"},
    {"Vertikal..", 50, "{F64C201D-AFCB-4312-BDED-5E2D343C9BD3}"},
    {"Horizontal", 51, "{21726414-9507-4539-9254-C33BA3FA8DC4}"},
    {"Kreuz.....", 52, "{E2AD1934-E108-4527-9764-A0C1528D00F7}"},
    {"Deckel", 53, "{E76EBCE3-A361-4E8F-AAC0-4A03289E17CE}"},
    {"Sumpf", 54, "{A5275FCE-3D26-45A1-A99A-6A79ADB8DD09}"},
    {"Außenstrich", 55, "{204466DD-41EB-43E3-8507-4D500D60884B}"},
};
// Checked against the exporter's table alone; no export below expects a quality grade in the file.
const Namenzeile kQualitaeten[] = {
    {"sehr schwach", "{AEB122AC-0807-49B0-9688-5293B627331C}"},
    {"schwach", "{8F1FFB8C-AA3E-4410-9F43-34A0FD6F3C8A}"},
    {"mittel", "{2D614AA2-189D-4CAF-8628-E5CCEB6B4B9C}"},
    {"stark", "{B2011B49-C64D-4FBB-B1AC-88AEFA73D8AF}"},
    {"sehr stark", "{3A91AE10-ADDB-4D1D-9C3C-DEAC9D06FE49}"},
};
// The order counts, because the full-sheet test expects the consistency types in the file in just
// this sequence. The codes 0, 13, 14, 99 and -1 are absent here, and the tests use them as unknown
// values.
const Konsistenzzeile kKonsistenzen[] = {
    {"nass", 7, "{13F77CF4-12C9-4472-9A8F-162460041615}"},
    {"breiig", 6, "{A9B2C16F-AB72-44C1-B0FF-C635DC645866}"},
    {"breiig - weich", 56, "{08E62BA6-B8F8-4A2E-AB32-5FC70E66332E}"},
    {"weich", 5, "{F0CD8FBC-0965-46FB-9C16-D5631A20F943}"},
    {"weich - steif", 45, "{DF7C137B-79C7-4745-8650-6462A1DEDDEF}"},
    {"steif", 4, "{BF832663-71A8-4B3E-837E-DD04DBB91448}"},
    {"steif - halbfest", 34, "{F6455AE9-2E15-4100-A77C-A8DD0D9CF89C}"},
    {"halbfest", 3, "{204CC8CA-B1E4-4BBD-888F-8639FEAE2A4D}"},
    {"halbfest - fest", 23, "{6A4D89BF-5340-4959-B8AD-7C600141B6D7}"},
    {"fest", 2, "{77553636-3AE8-4541-943F-CE71B2C6FA8E}"},
    {"klüftig", 1, "{798C20FF-0AA6-41FE-9C41-14B338AA6691}"},
    {"sehr locker", 8, "{C8AC3F8C-5CDD-429A-9D63-786CFE44ECFF}"},
    {"locker", 9, "{C9A396A6-C01E-40AE-95C7-2C7E9B5DAF5E}"},
    {"mitteldicht", 10, "{A604E208-DA20-47FD-83D3-44497DE02413}"},
    {"dicht", 11, "{76CD0558-27FA-4007-9E10-269BAB68257A}"},
    {"sehr dicht", 12, "{3ACE23E0-266C-4428-B49B-70DC08A7BE5C}"},
};
// The first three kinds are the ones a borehole's texts lead to in these tests: gwpnb_str gives
// Bohrende, gwpang_str gives angebohrt and gwpruhe_str gives Ruhe. The other three are checked in
// the table but not expected in an exported file.
const Namenzeile kGrundwasser[] = {
    {"Bohrende", "{BD9F629C-606B-4DA2-BEC5-BDC5284C64DC}"},
    {"angebohrt", "{D9FE1D20-72D3-431E-B3ED-D5C672185FC2}"},
    {"Ruhe", "{9F9BF2C2-A9FC-499B-B0B2-835B7B3902E1}"},
    {"versickert", "{F3BFC408-8BD2-41ED-8B18-BD9D4C2A67DA}"},
    {"angestiegen", "{6D2B1F1E-9D0B-4932-BF6E-8BFC9757E98E}"},
    {"gespannt", "{B2D7E50D-C8BE-4291-8366-46A55FFEE40B}"},
};

// Names with umlauts must pass through here, since a Latin-1 conversion would turn the two UTF-8
// bytes of an "ö" into two characters. The parenthesis after the name keeps a call such as
// u8("Löß") apart from the u8 prefix of a string literal.
QString u8(const char* s) { return QString::fromUtf8(s); }

/// The colour the tests put into fill-colour table entry i (1..100): every
/// component differs from entry to entry, and 0, 255 and values above 127 occur.
rcolor_ext testfarbe(int i) { return {quint8(i - 1), quint8(256 - i), quint8((i * 53) % 256)}; }

// A missing file and an empty one both give an empty array, which the callers treat alike. The
// file is opened without the Text flag so that CR LF stays visible to the line-end checks.
QByteArray dateiinhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes go out unchanged, as no Text flag asks for line-end conversion. A failed ASSERT leaves
// this helper only; the calling test runs on and fails later on the content.
void dateischreiben(const QString& datei, const QByteArray& b)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

/// Answers the next message box with button `nr` (1-based) and notes it.
void boxantwort(Protokoll* p, int nr)
{
    // The answer is queued, not given at once: it runs when a box appears, so it must be queued
    // before the command that shows the box. The Protokoll is held by pointer and has to outlive
    // the queue, which the fixture's member does.
    platform::queueResponder([p, nr](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        // Empty pieces are dropped here, so "A||B" gives two texts. A test that counts lines by
        // position needs zeilenderbox instead, which keeps inner blank lines.
        g.texte = r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
        for (const QString& b : r.buttons)
            g.knoepfe << lesbar(b);
        // An entry is added when the box is really shown, so the size of the log tells how many
        // boxes appeared and not how many answers were queued.
        p->push_back(g);
        return nr;
    });
}

/// The lines of a box, trailing blanks aside.
QStringList zeilenderbox(const QString& text)
{
    // CR LF stands before the single characters in the pattern, so the pair counts as one break.
    // With "\n" tried first the order would still matter for "\r", which would split the pair and
    // add an empty line.
    QStringList z = text.split(QRegularExpression(QStringLiteral("\\||\r\n|\n|\r")));
    for (QString& s : z)
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
    // Empty lines at the end go, so that last() gives the last visible line. Empty lines in the
    // middle stay, which keeps the index of a line the same as in the box.
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// One start element with its attributes; text content and nesting are not kept, because the tests
// look for values in attributes.
struct Knoten {
    QString name;
    QXmlStreamAttributes attr;
    // A missing attribute and an empty one both give an empty string. Where the difference
    // matters, as with the date of a groundwater level, ask hat as well.
    QString wert(const char* a) const { return attr.value(QLatin1String(a)).toString(); }
    bool hat(const char* a) const { return attr.hasAttribute(QLatin1String(a)); }
};

// The elements lie flat in document order. Parents are not recorded, so a test that needs to know
// which borehole a level belongs to has to watch for the preceding Drilling element.
struct Gelesen {
    QList<Knoten> knoten;
    QString fehler;
    // The comparison respects case, which matters because the format writes GroundwaterLevel for a
    // level but GroundWaterLevelType for its kind. A misspelt name gives an empty list and no
    // error.
    QList<Knoten> alle(const char* n) const
    {
        QList<Knoten> a;
        for (const Knoten& k : knoten)
            if (k.name == QLatin1String(n))
                a << k;
        return a;
    }
    // An element without the attribute still adds an empty string, so entry i here belongs to
    // element i of alle(n).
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
    // atEnd also becomes true after a parse error, so the loop ends on damaged input too. The
    // elements read before the error stay in the list, which is why fehler has to be checked
    // before the content means much.
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement)
            g.knoten.append({r.name().toString(), r.attributes()});
    if (r.hasError())
        g.fehler = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
    return g;
}

/// xmllint's verdict on the file against the schema (empty when valid).
QString schemafehler(const QString& datei)
{
    // A missing tool gives a text, and since callers compare the result with an empty string the
    // test then fails. Returning nothing here would let the schema check pass without having been
    // made.
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        return QStringLiteral("xmllint is missing (package libxml2-utils)");
    QProcess p;
    // The arguments are passed as a list without a shell, so a target with blanks, "&" or umlauts
    // needs no quoting. The schema path is put together at compile time from the source folder,
    // because the working folder is a test folder by now.
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"),
             QStringLiteral(QUOR_SOURCE_DIR "/docs/drillingprofiles.xsd"), datei});
    // Waits up to two minutes, counted in milliseconds. On a timeout the function returns and the
    // QProcess destructor ends the child process.
    if (!p.waitForFinished(120000))
        return QStringLiteral("xmllint did not finish");
    const QString aus = QString::fromUtf8(p.readAllStandardError());
    // The exit code decides and not the error output, because xmllint writes its "validates" line
    // to standard error as well. The text is cut to 2000 characters to keep a failure message
    // readable.
    return p.exitCode() == 0 ? QString() : aus.left(2000);
}

/// Every GUID the file names that it does not list.
QStringList offeneverweise(const Gelesen& g)
{
    // Collects the ids listed under one element name, to be looked up by the references that point
    // to it.
    auto ids = [&g](const char* n) {
        QSet<QString> s;
        for (const Knoten& k : g.alle(n))
            s.insert(k.wert("id"));
        return s;
    };
    QStringList offen;
    // An attribute may hold several ids parted by ";". Empty parts are skipped, so an empty
    // attribute is no open reference. For "a;b" with only a listed, the entry "mainTypes b" is
    // added.
    auto pruefen = [&offen](const char* wo, const QString& liste, const QSet<QString>& bekannt) {
        for (const QString& id : liste.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!bekannt.contains(id))
                offen << QLatin1String(wo) + QLatin1Char(' ') + id;
    };
    // The checks follow the references step by step: layer to type, type to representation,
    // representation to colour. A gap is reported with the attribute it was found in, so the entry
    // tells at which step the chain broke.
    for (const Knoten& k : g.alle("SoilLayer")) {
        pruefen("mainTypes", k.wert("mainTypes"), ids("SoilMainType"));
        pruefen("additionalTypes", k.wert("additionalTypes"), ids("SoilAdditionalType"));
        pruefen("significantLayers", k.wert("significantLayers"), ids("SignificantLayerType"));
    }
    for (const Knoten& k : g.alle("SoilMainType"))
        pruefen("representation", k.wert("representation"), ids("Representation"));
    // An empty colour is allowed: a representation without a matching colour row leaves the
    // attribute empty, and pruefen then has nothing to look up.
    for (const Knoten& k : g.alle("Representation"))
        pruefen("color", k.wert("color"), ids("Color"));
    for (const Knoten& k : g.alle("SoilConsistenceLayer"))
        pruefen("consistence", k.wert("consistence"), ids("SoilConsistenceType"));
    for (const Knoten& k : g.alle("GroundwaterLevel"))
        pruefen("type", k.wert("type"), ids("GroundWaterLevelType"));
    return offen;
}

// The long text is what the exporter matches with code and colour rows. The code counts when no
// code row has that text, for then it becomes the id of the representation. Both abbreviation
// fields get the same text, as the tests here look up by the plain one.
rusepkurz eintrag(const QString& sk, const QString& sl, int code)
{
    rusepkurz e;
    e.sk = e.sku = sk;
    e.sl = sl;
    e.code = code;
    return e;
}

/// The program with an empty document in a folder of its own, German format
/// settings, the test colours in the fill-colour table, no zone set in use,
/// and an exporter built from a catalogue the test gives.
class XmlTypenPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The working folder belongs to the whole process, so it is remembered before it is
        // changed and put back by TearDown; otherwise the next test would start in this test's
        // folder.
        vorher = QDir::currentPath();
        // cleanPath removes a trailing slash if there is one, and exactly one is added, so that
        // ordner plus a file name is a valid path everywhere below.
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        QDir::setCurrent(ordner);
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
        dokumentname = ordner + QStringLiteral("Baugrund.kzq");
        // Filled before a test builds its tbim, whose colour rows are expected to hold these
        // components. Entry 1 becomes 0, 255, 53 and entry 2 becomes 1, 254, 106, so a row that
        // took a neighbour's entry is noticed.
        for (int i = 1; i <= kFillColourTableSize; ++i)
            farbtabelle[size_t(i)] = testfarbe(i);
        // A test that wants zone classes in the file sets aktiv of set 1 to 5 afterwards. Without
        // this loop a set could add its classes to exports that expect none.
        for (int f = 1; f <= homogenber->anzahl_homo; ++f)
            homogenber->homogen[size_t(f)].aktiv = 6;
    }
    void TearDown() override
    {
        // An answer left over means that a box or dialog did not come. It is checked before the
        // queue is cleared, as the count would be 0 afterwards.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box or dialog the test expected did not appear";
        // Cleared so that a leftover answer cannot reply to the first box of the next test.
        platform::clearResponders();
        // The global pointer goes back to the program's own exporter before eigenerbim is
        // released. In the other order bim would point to a destroyed object while the program is
        // taken down.
        if (alterbim)
            bim = alterbim;
        eigenerbim.reset();
        programmabbauen();
        QDir::setCurrent(vorher);
    }

    /// The exporter now uses the catalogue file `datei`.
    void katalogdatei(const QString& datei)
    {
        eigenerbim = std::make_unique<tbim>(datei);
        // Remembered on the first call only. A second catalogue in the same test would otherwise
        // save the test's own exporter as the original, and TearDown would restore a pointer to an
        // object it then destroys.
        if (!alterbim)
            alterbim = bim;
        // bim only borrows the object; eigenerbim owns it, so it must live as long as commands may
        // run.
        bim = eigenerbim.get();
    }
    /// The exporter now uses a catalogue of these main and additional types.
    void katalog(const std::vector<rusepkurz>& haupt, const std::vector<rusepkurz>& neben)
    {
        // The other tables stay empty, so the pool positions after the 107 fixed ones go to the
        // main types first and then to the additional types. With four main types these take 108
        // to 111, and the first additional type gets 112.
        SepKatalog k;
        k.tabellen[size_t(SepTabelle::petroh)] = haupt;
        k.tabellen[size_t(SepTabelle::petron)] = neben;
        const QString datei = ordner + QStringLiteral("katalog/SEPKURZ.TXT");
        QDir(ordner).mkpath(QStringLiteral("katalog"));
        // The catalogue takes the way through a file, so its texts are written and read as a real
        // one's are. If writing fails, the ASSERT returns before the exporter is exchanged, and
        // bim stays as it was.
        ASSERT_TRUE(sepkatalogdateischreiben(datei, k).ok);
        katalogdatei(datei);
    }

    /// A borehole (or well) made by hand, layers 1 m thick with the given short texts.
    rks& bohrung(const QString& bez, const QStringList& kurztexte, int art = 0)
    {
        // Profiles are numbered from 1 without gaps, so the next free number is the count plus
        // one.
        const int n = anzbohrprofile + 1;
        // The slot may already hold a profile object, which is then reused; setzerksgrundwerte and
        // the lines below set the values the tests depend on.
        if (!bohrprofile[n])
            erzeugerks(n);
        rks& p = *bohrprofile[n];
        setzerksgrundwerte(p);
        p.bez = bez;
        p.bohrung_brunnen = art;
        p.hoehetext = QStringLiteral("10,00");
        // The number is padded to three digits, which with the nine zeros before it fills the last
        // group of twelve. Borehole 7 ends in 000000000007, so ids differ from each other and a
        // test can tell a given id from a new one.
        p.myguid = QStringLiteral("{B0000000-0000-4000-8000-000000000%1}").arg(n, 3, 10, QLatin1Char('0'));
        p.bohrdatum = 44287.0; // 1 April 2021
        p.bimrechtswert = 0.0;
        p.bimhochwert = 0.0;
        // With the three groundwater texts empty and the counts at 0 a borehole starts without
        // levels, consistencies and samples; a test adds just what it wants to see in the file.
        p.gwpnb_str.clear();
        p.gwpang_str.clear();
        p.gwpruhe_str.clear();
        p.konct = 0;
        p.txtct1 = 0;
        p.txtct2 = 0;
        // Room for the layers is reserved before the count is set and lage(j) is used, because the
        // loop writes to every layer up to schct.
        reserviereschichten(p, int(kurztexte.size()));
        p.schct = int(kurztexte.size());
        // Layers count from 1 and the texts from 0. The depth is that of the lower edge, so layer
        // 3 reaches from 2 m to 3 m.
        for (int j = 1; j <= p.schct; ++j) {
            p.lage(j).tiefe = float(j);
            p.lage(j).sktxt1 = kurztexte[j - 1];
            p.lage(j).ftxt.clear();
            p.lage(j).dtxt11.clear();
            p.lage(j).dtxt2l.clear();
            p.lage(j).homoklassennr = {};
        }
        // The count is raised last, when the profile is completely filled; it also decides which
        // number the next call takes.
        anzbohrprofile = n;
        return p;
    }

    /// Command 705 with the question and the closing box answered with OK
    /// and `ziel` chosen in the file dialog. The file as written.
    QByteArray exportieren(const QString& ziel)
    {
        // The answers are used in the order they are queued: the question, the file dialog, the
        // closing box. All three must wait before the command starts, since it shows them while it
        // runs.
        boxantwort(&gezeigt, 1);
        dateiwahl(&gezeigt, ziel);
        boxantwort(&gezeigt, 1);
        befehlausfuehren(705);
        // The bytes are whatever lies at the target afterwards. If the export failed and an old
        // file was there, its old content comes back, so a result that is not empty does not prove
        // a new file.
        return dateiinhalt(ziel);
    }

    /// Exports to `name` in the test folder, checks the file against the
    /// schema and its references, and reads it back.
    Gelesen exportgeprueft(const QString& name)
    {
        const QString ziel = ordner + name;
        const QByteArray b = exportieren(ziel);
        // EXPECT is used throughout because gtest's ASSERT needs a function without a return
        // value. The later checks therefore still run after a failure, and an empty file gives
        // several messages.
        EXPECT_FALSE(b.isEmpty()) << "no file: " << verlauf(gezeigt);
        // The byte-order mark comes directly before the XML declaration, with nothing between
        // them.
        EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        // As many line feeds as CR LF pairs means that no line feed stands alone.
        EXPECT_EQ(b.count('\n'), b.count("\r\n")) << "every line ends with CR LF";
        EXPECT_EQ(schemafehler(ziel), QString());
        const Gelesen g = einlesen(b);
        EXPECT_EQ(g.fehler, QString());
        // The schema check and this one complement each other: here it is shown which id has no
        // listed element, with the name of the attribute that uses it.
        EXPECT_EQ(offeneverweise(g), QStringList());
        return g;
    }

    QString ordner, vorher;
    // Grows with each box or dialog shown and is not emptied by an export, so a test that exports
    // twice and counts the entries has to clear it in between.
    Protokoll gezeigt;
    // Owner of the exporter in use, destroyed in TearDown after bim has been pointed back.
    std::unique_ptr<tbim> eigenerbim;
    // Stays null until the first catalogue is installed; TearDown then knows that there is nothing
    // to restore.
    tbim* alterbim = nullptr;
};

} // namespace

// Every row of the fixed tables as the exporter builds them, whatever the
// catalogue: the codes and colours with their pool GUIDs, the colours with
// the components of their fill-colour table entry, the quality grades,
// consistencies and groundwater kinds with their own GUIDs. No catalogue:
// the type tables are empty and the pool stands after the colours.
TEST_F(XmlTypenPruefung, FixedTablesHoldEveryRowAsListed)
{
    // The folder does not exist, so there is no catalogue to read. The object is local and the
    // global bim is left alone.
    const tbim b(ordner + QStringLiteral("fehlt/SEPKURZ.TXT"));

    // One more than the rows listed, because row 0 is unused; the same holds for the tables below.
    ASSERT_EQ(b.codes.size(), std::size(kCodes) + 1);
    for (size_t r = 1; r <= std::size(kCodes); ++r) {
        SCOPED_TRACE(kCodes[r - 1].name);
        const tcodes& c = b.codes[r];
        EXPECT_EQ(c.codenr, kCodes[r - 1].codenr);
        EXPECT_EQ(c.name, u8(kCodes[r - 1].name));
        EXPECT_EQ(c.guid, QLatin1String(kCodes[r - 1].guid));
        EXPECT_EQ(c.guid, guidauspool(int(r)));
        // Without a catalogue no code row is tied to a colour, and nothing is marked as used,
        // since no export has run.
        EXPECT_EQ(c.farben_id, QString());
        EXPECT_FALSE(c.vorhanden);
    }

    ASSERT_EQ(b.bimfarben.size(), std::size(kFarben) + 1);
    for (size_t k = 1; k <= std::size(kFarben); ++k) {
        SCOPED_TRACE(kFarben[k - 1].name);
        const tfarben& f = b.bimfarben[k];
        EXPECT_EQ(f.name, u8(kFarben[k - 1].name)) << "stored without trailing blanks";
        EXPECT_EQ(f.guid, QLatin1String(kFarben[k - 1].guid));
        // The colours follow the 53 codes in the pool: the first colour has position 54, the last
        // one 107.
        EXPECT_EQ(f.guid, guidauspool(53 + int(k)));
        // Entry 0 in the list is testfarbe(1). For Ton this gives 0, 255, 53.
        const rcolor_ext soll = testfarbe(kFarben[k - 1].eintrag + 1);
        // Cast to int because gtest would print the byte type as a character.
        EXPECT_EQ(int(f.r), int(soll.r));
        EXPECT_EQ(int(f.g), int(soll.g));
        EXPECT_EQ(int(f.b), int(soll.b));
        EXPECT_FALSE(f.vorhanden);
    }

    ASSERT_EQ(b.qualitaeten.size(), std::size(kQualitaeten) + 1);
    for (size_t i = 1; i <= std::size(kQualitaeten); ++i) {
        EXPECT_EQ(b.qualitaeten[i].name, u8(kQualitaeten[i - 1].name));
        EXPECT_EQ(b.qualitaeten[i].guid, QLatin1String(kQualitaeten[i - 1].guid));
    }
    ASSERT_EQ(b.konsistenzen.size(), std::size(kKonsistenzen) + 1);
    for (size_t i = 1; i <= std::size(kKonsistenzen); ++i) {
        EXPECT_EQ(b.konsistenzen[i].name, u8(kKonsistenzen[i - 1].name));
        EXPECT_EQ(b.konsistenzen[i].mykonart, kKonsistenzen[i - 1].konart) << kKonsistenzen[i - 1].name;
        EXPECT_EQ(b.konsistenzen[i].guid, QLatin1String(kKonsistenzen[i - 1].guid));
    }
    ASSERT_EQ(b.GrundwasserpegelTypen.size(), std::size(kGrundwasser) + 1);
    for (size_t i = 1; i <= std::size(kGrundwasser); ++i) {
        const tGrundwasserpegelTypen& w = b.GrundwasserpegelTypen[i];
        EXPECT_EQ(w.name, u8(kGrundwasser[i - 1].name));
        EXPECT_EQ(w.guid, QLatin1String(kGrundwasser[i - 1].guid));
        // The state before an export: depth -1 and both flags false for each kind. It differs from
        // a level at depth 0, which is a real value in the file.
        EXPECT_FLOAT_EQ(w.depth, -1.0f);
        EXPECT_FALSE(w.vorhanden);
        EXPECT_FALSE(w.datumvorhanden);
    }

    EXPECT_EQ(b.hauptboeden.size(), 1u);
    EXPECT_EQ(b.beimengungen.size(), 1u);
    EXPECT_EQ(b.stratigraphi.size(), 1u);
    // 53 codes and 54 colours make 107, so the first type from a catalogue gets pool position 108.
    EXPECT_EQ(b.anzguids, 107);
}

// A main type for every code name and every colour name: each finds its code
// row and its colour row by the exact name only, and the file lists each
// representation with its colour and every colour with the components of its
// fill-colour table entry.
TEST_F(XmlTypenPruefung, EveryCodeAndColourNameReachesTheFile)
{
    std::vector<rusepkurz> haupt;
    QStringList kurz;
    QSet<QString> codenamen;
    for (const Codezeile& c : kCodes) {
        // The codes run from 900 upwards and so match no number in kCodes, whose largest is 560.
        // If a representation shows such a number, the long text found no code row. C1 has code
        // 900, C2 has 901.
        haupt.push_back(eintrag(QStringLiteral("C%1").arg(haupt.size() + 1), u8(c.name), 900 + int(haupt.size())));
        codenamen.insert(u8(c.name));
    }
    // Adds the colour names that no code row has. "Grobschluff" is one, and so is "Vulkanische
    // Asche", which differs from the code name in its capital letter alone.
    for (const Farbzeile& f : kFarben)
        if (!codenamen.contains(u8(f.name)))
            haupt.push_back(eintrag(QStringLiteral("C%1").arg(haupt.size() + 1), u8(f.name), 900 + int(haupt.size())));
    ASSERT_EQ(haupt.size(), 59u) << "53 code names and the six colour names that differ";
    katalog(haupt, {});
    for (const rusepkurz& e : haupt)
        kurz << e.sk;
    bohrung(QStringLiteral("BK 1"), kurz);

    const Gelesen g = exportgeprueft(QStringLiteral("alle.xml"));
    // An empty result means that the name has no code row; the caller then expects the catalogue
    // code instead.
    auto codeguid = [](const QString& name) {
        for (const Codezeile& c : kCodes)
            if (u8(c.name) == name)
                return QString::fromLatin1(c.guid);
        return QString();
    };
    // Compares the exact text like codeguid. "Fels, verwittert" has a code row but no colour row,
    // because the colour is named without the comma, so its expected colour is empty.
    auto farbguid = [](const QString& name) {
        for (const Farbzeile& f : kFarben)
            if (u8(f.name) == name)
                return QString::fromLatin1(f.guid);
        return QString();
    };

    const QList<Knoten> typen = g.alle("SoilMainType");
    ASSERT_EQ(typen.size(), int(haupt.size()));
    // Keyed by id, so the representations can be found from the types whatever their order in the
    // file.
    QMap<QString, Knoten> darstellungen;
    for (const Knoten& k : g.alle("Representation"))
        darstellungen.insert(k.wert("id"), k);
    for (int i = 0; i < typen.size(); ++i) {
        const rusepkurz& e = haupt[size_t(i)];
        SCOPED_TRACE(e.sl.toStdString());
        const QString code = codeguid(e.sl);
        // "Grobschluff" is the 54th entry with code 953 and has no code row, so its representation
        // is expected to be "953".
        const QString darstellung = code.isEmpty() ? QString::number(e.code) : code;
        // Every entry is used by a layer, so the types in the file line up with the catalogue and
        // type i stands at the i-th pool position after the start of the main types.
        EXPECT_EQ(typen[i].wert("id"), guidauspool(kErsterHauptbodenImPool + i));
        EXPECT_EQ(typen[i].wert("shortname"), e.sk);
        EXPECT_EQ(typen[i].wert("name"), e.sl);
        EXPECT_EQ(typen[i].wert("representation"), darstellung);
        ASSERT_TRUE(darstellungen.contains(darstellung));
        EXPECT_EQ(darstellungen[darstellung].wert("name"), e.sl);
        EXPECT_EQ(darstellungen[darstellung].wert("color"), farbguid(e.sl));
    }

    // Every colour row is named by exactly one main type: all 54 in table order.
    const QList<Knoten> farben = g.alle("Color");
    // The 48 names common to both tables and the six added ones reach all 54 colour rows; the five
    // code names left have none.
    ASSERT_EQ(farben.size(), int(std::size(kFarben)));
    for (int k = 0; k < farben.size(); ++k) {
        const Farbzeile& f = kFarben[k];
        SCOPED_TRACE(f.name);
        const rcolor_ext c = testfarbe(f.eintrag + 1);
        EXPECT_EQ(farben[k].wert("id"), QLatin1String(f.guid));
        EXPECT_EQ(farben[k].wert("name"), u8(f.name));
        EXPECT_EQ(farben[k].wert("r") + ' ' + farben[k].wert("g") + ' ' + farben[k].wert("b"),
                  QStringLiteral("%1 %2 %3").arg(c.r).arg(c.g).arg(c.b));
    }
}

// A catalogue file written byte by byte as the catalogue editor keeps it
// (Windows code page, CR LF): eight blocks, each a count line and five lines
// per entry. Main types come from the second block, additional types from the
// third, geological units from the first; umlauts in the long texts find
// their code and colour rows; the other blocks are kept as read.
TEST_F(XmlTypenPruefung, HandWrittenCatalogueFillsTheTablesBlockByBlock)
{
    // After the title line come eight blocks. An entry has five lines: abbreviation, long text,
    // second abbreviation, code and a one-character column. The count "2  " and the column "3xyz"
    // have extra characters on purpose, to show that the rest of such a line does no harm.
    const QStringList zeilen = {
        "SEP-Kuerzel",
        "2  ", // geological units
        "q", u8("Quartär"), "qu", "7", "3xyz",
        "t", u8("Tertiär"), "tu", "8", "3",
        "4", // main components
        "X", u8("Blöcke"), "Xu", "60", "b",
        "L", u8("Lößlehm"), "Lu", "130", "b",
        "A", u8("Außenstrich"), "Au", "560", "c",
        "Gr", "Grobschluff", "Gru", "20", "b",
        "2", // minor components
        "u", "schluffig", "uu", "0", "c",
        "x", "steinig", "xu", "0", "c",
        "1", "f", "fest", "fu", "0", "d",
        "1", "p", u8("periglaziär"), "pu", "33", "h",
        "1", "br", "braun", "bru", "0", "d",
        "1", "W", "mit Wurzeln", "Wu", "0", "h",
        "0",
    };
    const QString datei = ordner + QStringLiteral("SEPKURZ.TXT");
    // The umlauts used here have the same bytes in Latin-1 and in the Windows code page, so
    // toLatin1 gives the file as the editor would keep it.
    dateischreiben(datei, (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    katalogdatei(datei);
    const tbim& b = *bim;

    // One expected table row. The position in the pool is given as a number and turned into the
    // GUID when compared; an empty farbe means no colour row.
    struct Typ {
        QString kuerzel, name, darstellung, farbe;
        int pool;
    };
    const QList<Typ> haupt = {
        {"X", u8("Blöcke"), QLatin1String(kCodes[11].guid), QLatin1String(kFarben[12].guid), 108},
        {"L", u8("Lößlehm"), QLatin1String(kCodes[18].guid), QLatin1String(kFarben[19].guid), 109},
        {"A", u8("Außenstrich"), QLatin1String(kCodes[52].guid), QLatin1String(kFarben[53].guid), 110},
        {"Gr", "Grobschluff", "20", QLatin1String(kFarben[2].guid), 111},
    };
    // Neither long text has a code row, so both take their catalogue code 0 as representation and
    // share the id "0".
    const QList<Typ> neben = {{"u", "schluffig", "0", "", 112}, {"x", "steinig", "0", "", 113}};
    // Geological units stand first in the catalogue file but come last in the pool: main types
    // take 108 to 111, additional types 112 and 113, units 114 and 115.
    const QList<Typ> einheiten = {{"q", u8("Quartär"), "7", "", 114}, {"t", u8("Tertiär"), "8", "", 115}};
    auto vergleichen = [](const std::vector<thauptboden>& t, const QList<Typ>& soll, const char* was) {
        // A wrong size ends this comparison alone, before an index could leave the table; the
        // other two tables are still compared.
        ASSERT_EQ(t.size(), size_t(soll.size()) + 1) << was;
        for (int i = 0; i < soll.size(); ++i) {
            const thauptboden& z = t[size_t(i) + 1];
            SCOPED_TRACE(std::string(was) + " " + soll[i].name.toStdString());
            EXPECT_EQ(z.kuerzel, soll[i].kuerzel);
            EXPECT_EQ(z.name, soll[i].name);
            EXPECT_EQ(z.guid, guidauspool(soll[i].pool));
            EXPECT_EQ(z.Representation_id, soll[i].darstellung);
            EXPECT_EQ(z.farben_id, soll[i].farbe);
        }
    };
    vergleichen(b.hauptboeden, haupt, "main type");
    vergleichen(b.beimengungen, neben, "additional type");
    vergleichen(b.stratigraphi, einheiten, "geological unit");
    EXPECT_EQ(b.anzguids, 115);

    // The blocks that feed no table are kept as read, field by field.
    auto feld = [&b](SepTabelle t) { return b.katalog.tabellen[size_t(t)]; };
    // The raw catalogue tables count from 0, unlike the type tables built from them, so the four
    // main entries give a size of exactly 4.
    ASSERT_EQ(feld(SepTabelle::petroh).size(), 4u);
    EXPECT_EQ(feld(SepTabelle::petroh)[0].sku, QStringLiteral("Xu"));
    EXPECT_EQ(feld(SepTabelle::petroh)[0].code, 60);
    EXPECT_EQ(feld(SepTabelle::strati)[0].spal, QLatin1Char('3')) << "the first character of its line";
    ASSERT_EQ(feld(SepTabelle::petroa).size(), 1u);
    EXPECT_EQ(feld(SepTabelle::petroa)[0].sl, QStringLiteral("fest"));
    ASSERT_EQ(feld(SepTabelle::genese).size(), 1u);
    EXPECT_EQ(feld(SepTabelle::genese)[0].sl, u8("periglaziär"));
    EXPECT_EQ(feld(SepTabelle::genese)[0].code, 33);
    EXPECT_EQ(feld(SepTabelle::genese)[0].spal, QLatin1Char('h'));
    ASSERT_EQ(feld(SepTabelle::farben).size(), 1u);
    EXPECT_EQ(feld(SepTabelle::farben)[0].sk, QStringLiteral("br"));
    ASSERT_EQ(feld(SepTabelle::zusaetze).size(), 1u);
    EXPECT_EQ(feld(SepTabelle::zusaetze)[0].sl, QStringLiteral("mit Wurzeln"));
    EXPECT_TRUE(feld(SepTabelle::proben).empty());

    // The file names the types in UTF-8 with their colours and representations.
    bohrung(QStringLiteral("BK 1"), {QStringLiteral("X, u"), QStringLiteral("L-Gr"), QStringLiteral("A, x'"),
                                     QStringLiteral("q, Gr")});
    const Gelesen g = exportgeprueft(QStringLiteral("katalog.xml"));
    // A hyphen parts two codes as a comma does, so "L-Gr" gives two ids joined by ";". In "q, Gr"
    // the q is known only as a geological unit and is left out, while Gr is still found.
    EXPECT_EQ(g.werte("SoilLayer", "mainTypes"),
              (QStringList{guidauspool(108), guidauspool(109) + ';' + guidauspool(111), guidauspool(110), guidauspool(111)}))
        << "geological units are no main types";
    // "x'" finds x: the apostrophe after an abbreviation is not part of it.
    EXPECT_EQ(g.werte("SoilLayer", "additionalTypes"), (QStringList{guidauspool(112), "", guidauspool(113), ""}));
    EXPECT_EQ(g.werte("SoilMainType", "name"), (QStringList{u8("Blöcke"), u8("Lößlehm"), u8("Außenstrich"), "Grobschluff"}));
    // Colours follow the colour table and not the order of use: Grobschluff is its third row and
    // comes first, though its type is the last of the four.
    EXPECT_EQ(g.werte("Color", "name"), (QStringList{"Grobschluff", u8("Blöcke"), u8("Lößlehm"), u8("Außenstrich")}));
    QStringList darstellungen;
    // The two additional types share the id "0" and are left out here, so the comparison covers
    // the representations of main types alone.
    for (const Knoten& k : g.alle("Representation"))
        if (k.wert("name") != QStringLiteral("schluffig") && k.wert("name") != QStringLiteral("steinig"))
            darstellungen << k.wert("id") + ' ' + k.wert("color");
    EXPECT_EQ(darstellungen, (QStringList{haupt[0].darstellung + ' ' + haupt[0].farbe, haupt[1].darstellung + ' ' + haupt[1].farbe,
                                          haupt[2].darstellung + ' ' + haupt[2].farbe, "20 " + haupt[3].farbe}));
    // The literal is split after the two UTF-8 bytes of "ö" because the following "c" is a
    // hexadecimal digit and would be taken into the escape.
    EXPECT_TRUE(dateiinhalt(ordner + QStringLiteral("katalog.xml")).contains("name=\"Bl\xC3\xB6" "cke\""));
}

// A count line and a code line are read as the number they start with; what
// follows on the line is skipped.
TEST_F(XmlTypenPruefung, CatalogueCountAndCodeLinesSkipTheRestOfTheLine)
{
    const QStringList zeilen = {
        "SEP-Kuerzel",   "0 Stratigraphie", "1 Hauptgemenge", "X", u8("Blöcke"), "Xu", u8("60 Blöcke"), "b",
        "0 Nebengemenge", "0", "0", "0", "0", "0",
    };
    const QString datei = ordner + QStringLiteral("SEPKURZ.TXT");
    dateischreiben(datei, (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    boxantwort(&gezeigt, 1); // only in case the file is refused
    katalogdatei(datei);
    EXPECT_TRUE(gezeigt.empty()) << verlauf(gezeigt);
    // The answer queued as a precaution was not needed. It has to be removed, or TearDown would
    // report it as a box that did not appear.
    platform::clearResponders();
    ASSERT_EQ(bim->hauptboeden.size(), 2u);
    EXPECT_EQ(bim->hauptboeden[1].kuerzel, QStringLiteral("X"));
    // The long text finds the code row for Blöcke, so the GUID is used and the number is not
    // visible here. That "60 Blöcke" was read as 60 shows in the catalogue entry checked next.
    EXPECT_EQ(bim->hauptboeden[1].Representation_id, QLatin1String(kCodes[11].guid));
    EXPECT_EQ(bim->katalog.tabellen[size_t(SepTabelle::petroh)].at(0).code, 60);
}

// A sheet full of boreholes (97 boreholes and 3 wells, the most a document
// holds) using every kind of value: the file is valid against the schema,
// every reference resolves, every borehole is there in table order with an
// id of its own, the type lists hold exactly the types used. A duplicate
// name between the last two boreholes is then refused and the file is kept.
TEST_F(XmlTypenPruefung, AFullSheetOfBoreholesGivesAValidFile)
{
    // "Nie" is used by no layer and must be missing from the type list of the file.
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10), eintrag(QStringLiteral("U"), QStringLiteral("Schluff"), 20),
             eintrag(QStringLiteral("S"), QStringLiteral("Sand"), 30), eintrag(QStringLiteral("G"), QStringLiteral("Kies"), 40),
             eintrag(QStringLiteral("X"), u8("Blöcke"), 60), eintrag(QStringLiteral("Lö"), u8("Löß"), 160),
             eintrag(QStringLiteral("Nie"), QStringLiteral("nie benutzt"), 1)},
            {eintrag(QStringLiteral("t"), QStringLiteral("tonig"), 0), eintrag(QStringLiteral("u"), QStringLiteral("schluffig"), 0),
             eintrag(QStringLiteral("s"), QStringLiteral("sandig"), 0), eintrag(QStringLiteral("g"), QStringLiteral("kiesig"), 0)});
    // Mixes the ways to write a short text: comma and hyphen as separators, apostrophes after a
    // code, codes unknown to the catalogue ("mS, fs") and no text at all.
    const QStringList kurz = {QStringLiteral("T, u"), QStringLiteral("U-S, t'"), QStringLiteral("S, g, u"), QStringLiteral("G, s'"),
                              QStringLiteral("X"), u8("Lö, s"), QStringLiteral("mS, fs"), QString()};
    r_homogen& satz = homogenber->homogen[1];
    satz.aktiv = 5;
    // The class numbers below are taken modulo the number of classes plus one, so the set must
    // hold more than one class for them to vary in a useful way.
    ASSERT_GT(satz.anzahl, 1);
    QStringList namen;
    // All 16 codes of kKonsistenzen, then three the table lacks. The counter runs on from borehole
    // to borehole, so the whole list is used although one borehole takes at most three.
    const int konsistenzcodes[] = {7, 6, 56, 5, 45, 4, 34, 3, 23, 2, 1, 8, 9, 10, 11, 12, 0, 14, 99};
    int code = 0;
    for (int n = 1; n <= kProfileMax; ++n) {
        // Numbers 33, 66 and 99 become wells, with the kinds 2, 1 and 2. They use up a profile
        // number but must not appear in the file, so their names are not added to namen.
        if (n % 33 == 0) {
            bohrung(QStringLiteral("Brunnen %1").arg(n), {QStringLiteral("S")}, 1 + n % 2);
            continue;
        }
        QStringList schichten;
        for (int j = 0; j < 1 + n % 6; ++j)
            schichten << kurz[(n + j) % kurz.size()];
        // The number keeps the names distinct, as a duplicate would stop the export. Where no
        // addition follows, the name ends in a blank, which the file has to keep.
        const QString name = QStringLiteral("BK %1 %2").arg(n).arg(n % 4 == 0 ? u8("Süd & <Ost> \"€\"") : QString());
        namen << name;
        rks& p = bohrung(name, schichten);
        // Boreholes 10, 20 and so on lose their id, so the export has to give them one.
        if (n % 10 == 0)
            p.myguid.clear();
        p.hoehetext = QStringLiteral("%1,%2 mNHN").arg(100 + n).arg(n % 100, 2, 10, QLatin1Char('0'));
        p.bimrechtswert = 32500000.0 + n * 12.3456;
        p.bimhochwert = 5800000.0 - n * 7.5;
        p.bohrdatum = 44000.0 + n;
        // Borehole 3 gets "3,25 04.05.2020", a depth with a decimal comma followed by a date in
        // the German format.
        if (n % 3 == 0)
            p.gwpnb_str = QStringLiteral("%1,25 0%2.05.2020").arg(n % 5).arg(1 + n % 9);
        if (n % 4 == 1)
            p.gwpang_str = QStringLiteral("1.5");
        // The text "0" is a level at depth 0 and not an absent one. It is the sole source of the
        // kind Ruhe on this sheet, so the expected list of kinds depends on it.
        if (n % 7 == 2)
            p.gwpruhe_str = QStringLiteral("0");
        p.konct = n % 4;
        for (int b = 1; b <= p.konct; ++b)
            p.kon[b] = {float(b - 1), float(b), konsistenzcodes[code++ % std::size(konsistenzcodes)]};
        for (int j = 1; j <= p.schct; ++j) {
            p.lage(j).tiefe = float(j) * 1.25f;
            p.lage(j).ftxt = u8("Schicht %1 ł&<ü>").arg(j);
            if (j % 2 == 0)
                p.lage(j).dtxt11 = QStringLiteral("\"feucht\" 'grau'");
            // Gives the values 0 to anzahl in turn, which takes in layers without a class as well
            // as the last class of the set.
            p.lage(j).homoklassennr[1] = qint32((n + j) % (satz.anzahl + 1));
        }
    }
    ASSERT_EQ(anzbohrprofile, kProfileMax);
    // Set to saved on purpose, so that the export's change to unsaved can be seen below.
    datengesichert = true;

    const Gelesen g = exportgeprueft(QStringLiteral("alle.xml"));
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(zeilenderbox(gezeigt[0].text).last(), QStringLiteral("Datei enthält 97 Bohrungen."));
    EXPECT_EQ(zeilenderbox(gezeigt[2].text).value(2), QStringLiteral("erzeugt."));
    EXPECT_EQ(g.werte("Drilling", "name"), namen);
    const QStringList ids = g.werte("Drilling", "id");
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 97) << "every borehole has an id of its own";
    // The new ids must be stored in the boreholes and be the same as in the file. If they were
    // made for the file alone, the next export would give the same borehole another id.
    for (int n = 10; n <= kProfileMax; n += 10)
        if (n % 33 != 0) {
            EXPECT_TRUE(istguid(bohrprofile[n]->myguid)) << n;
            EXPECT_TRUE(ids.contains(bohrprofile[n]->myguid)) << n;
        }
    EXPECT_FALSE(datengesichert) << "boreholes got new ids";
    EXPECT_EQ(g.werte("SoilMainType", "shortname"), (QStringList{"T", "U", "S", "G", "X", u8("Lö")}));
    EXPECT_EQ(g.werte("SoilAdditionalType", "shortname"), (QStringList{"t", "u", "s", "g"}));
    QStringList konsistenzen;
    for (const Konsistenzzeile& k : kKonsistenzen)
        konsistenzen << u8(k.name);
    // Every code of the table occurs on the sheet, so the list is complete and in table order; the
    // unknown codes 0, 14 and 99 add nothing.
    EXPECT_EQ(g.werte("SoilConsistenceType", "name"), konsistenzen);
    EXPECT_EQ(g.werte("GroundWaterLevelType", "name"), (QStringList{"Bohrende", "angebohrt", "Ruhe"}));
    EXPECT_EQ(g.werte("Color", "name"), (QStringList{"Ton", "Schluff", "Sand", "Kies", u8("Blöcke"), u8("Löß")}));
    EXPECT_EQ(g.werte("SignificantLayerTypeSet", "id"), QStringList{satz.guid});
    // The set is listed with all its classes.
    EXPECT_EQ(g.alle("SignificantLayerType").size(), satz.anzahl);
    const QList<Knoten> d = g.alle("Drilling");
    ASSERT_EQ(d.size(), 97);
    EXPECT_EQ(d[0].wert("depth"), QStringLiteral("2.500")); // borehole 1: 2 layers of 1.25 m
    // 32500000 + 12.3456 is 32500012.3456, rounded to two decimals.
    EXPECT_EQ(g.alle("Position")[0].wert("easting"), QStringLiteral("32500012.35"));
    EXPECT_EQ(g.alle("Position")[0].wert("height"), QStringLiteral("101.010"));
    // The second layer of borehole 1 has an even number and so a description, which follows the
    // main text after a comma and a blank. The "ł" lies outside Latin-1 and must still come
    // through.
    EXPECT_EQ(g.alle("SoilLayer")[1].wert("info"), u8("Schicht 2 ł&<ü>, \"feucht\" 'grau'"));

    // Borehole 100 now has the name of borehole 99: refused, the file kept.
    const QByteArray vorher = dateiinhalt(ordner + QStringLiteral("alle.xml"));
    // Number 99 is a well and does not take part in the name check, so the nearest borehole before
    // 100 is number 98, which the message then names.
    bohrprofile[100]->bez = bohrprofile[98]->bez;
    gezeigt.clear();
    // Two answers are enough, for the question and the message: the duplicate is found before the
    // file dialog would open.
    boxantwort(&gezeigt, 1);
    boxantwort(&gezeigt, 1);
    befehlausfuehren(705);
    ASSERT_EQ(gezeigt.size(), 2u) << verlauf(gezeigt);
    EXPECT_EQ(zeilenderbox(gezeigt[1].text),
              (QStringList{QStringLiteral("Bezeichnung der Bohrung-Nr.:98\"") + bohrprofile[98]->bez + '"',
                           QStringLiteral("doppelt vorhanden !")}));
    EXPECT_EQ(dateiinhalt(ordner + QStringLiteral("alle.xml")), vorher);
}

// Numbers at their edges: zero, values just below and above half a unit of
// the last decimal, negatives, values beyond 32-bit integers, carries into a
// new digit, height texts with a comma, blanks and units. Empty expectations
// are checked by the schema only.
TEST_F(XmlTypenPruefung, NumbersAtTheirEdgesKeepTheirFormat)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10)}, {});
    struct Fall {
        float tiefe;
        double rechts, hoch;
        QString hoehe, gw;
        QString solltiefe, sollrechts, sollhoch, sollhoehe, sollgw; ///< sollgw "-": no level
    };
    // The depth 99999.99f is stored as 99999.9921875, the nearest float, hence 99999.992.
    // 99999999.996 carries into a ninth digit. "1.2.3" is no number and gives 0.000. Left empty
    // are a half in the last decimal and values that round to a negative zero, whose written form
    // is left open.
    const QList<Fall> faelle = {
        {0.0f, 0.0, 0.0, "0", "0", "0.000", "0.00", "0.00", "0.000", "0.000"},
        {0.0004f, 0.004, -0.006, "-12,3456", "250,0006", "0.000", "0.00", "-0.01", "-12.346", "250.001"},
        {0.0006f, 99999999.996, 1e12, "  8848,86 m", "-0,0005", "0.001", "100000000.00", "1000000000000.00", "8848.860", ""},
        {99999.99f, -1.5, 5999999.994, "1.2.3", "12", "99999.992", "-1.50", "5999999.99", "0.000", "12.000"},
        {250.0f, 1e-7, -0.0, "-0,0004", "", "250.000", "0.00", "", "", "-"},
        {1e-7f, 2147483648.25, -2147483649.75, "7,5", "3,5 ", "0.000", "2147483648.25", "-2147483649.75", "7.500", "3.500"},
    };
    for (const Fall& f : faelle) {
        // The name comes from the running count, so no two are alike and the export is not
        // refused.
        rks& p = bohrung(QStringLiteral("BK %1").arg(anzbohrprofile + 1), {QStringLiteral("T")});
        p.lage(1).tiefe = f.tiefe;
        p.bimrechtswert = f.rechts;
        p.bimhochwert = f.hoch;
        p.hoehetext = f.hoehe;
        p.gwpnb_str = f.gw;
    }
    rks& k = *bohrprofile[1];
    k.konct = 1;
    // The lower edge lies far below the borehole's own depth of 0. It is expected as given, not
    // cut off at the last layer.
    k.kon[1] = {0.0f, 1000.25f, 4};

    const Gelesen g = exportgeprueft(QStringLiteral("zahlen.xml"));
    const QList<Knoten> d = g.alle("Drilling"), pos = g.alle("Position"), schicht = g.alle("SoilLayer");
    ASSERT_EQ(d.size(), faelle.size());
    ASSERT_EQ(pos.size(), faelle.size());
    ASSERT_EQ(schicht.size(), faelle.size());
    // One list of depths for each borehole, rebuilt from the document order because the elements
    // carry no parent.
    QList<QStringList> stufen;
    for (const Knoten& e : g.knoten) {
        // A Drilling element opens a new list and the levels after it belong to that borehole. A
        // borehole without levels keeps an empty list, so the index stays that of faelle.
        if (e.name == QStringLiteral("Drilling"))
            stufen << QStringList();
        if (e.name == QStringLiteral("GroundwaterLevel"))
            stufen.last() << e.wert("depth");
    }
    auto pruefen = [](const QString& ist, const QString& soll, const char* was, int i) {
        if (!soll.isEmpty()) {
            EXPECT_EQ(ist, soll) << was << " of borehole " << i + 1;
        }
    };
    for (int i = 0; i < faelle.size(); ++i) {
        const Fall& f = faelle[i];
        pruefen(d[i].wert("depth"), f.solltiefe, "depth", i);
        // Each borehole has a single layer, so layer i belongs to borehole i and its lower edge is
        // also the depth of the borehole.
        pruefen(schicht[i].wert("depth"), f.solltiefe, "layer depth", i);
        pruefen(pos[i].wert("easting"), f.sollrechts, "easting", i);
        pruefen(pos[i].wert("northing"), f.sollhoch, "northing", i);
        pruefen(pos[i].wert("height"), f.sollhoehe, "height", i);
        // An empty groundwater text gives no level at all, whereas "0" gives one at 0.000.
        if (f.sollgw == QStringLiteral("-")) {
            EXPECT_TRUE(stufen.value(i).isEmpty()) << i + 1;
        } else if (!f.sollgw.isEmpty()) {
            EXPECT_EQ(stufen.value(i), QStringList{f.sollgw}) << "groundwater text \"" << f.gw.toStdString() << "\"";
        }
    }
    const QList<Knoten> kons = g.alle("SoilConsistenceLayer");
    ASSERT_EQ(kons.size(), 1);
    EXPECT_EQ(kons[0].wert("top"), QStringLiteral("0.000"));
    EXPECT_EQ(kons[0].wert("bottom"), QStringLiteral("1000.250"));
}

// Empty and unknown values: two boreholes without a name are two of one
// name; a borehole without name, GUID or height, with short texts of nothing
// but separators and unknown codes, zone classes of no set, consistency codes
// the table lacks, a groundwater text that is no number and a date that does
// not exist still gives a valid file with every such value left empty.
TEST_F(XmlTypenPruefung, EmptyAndUnknownValuesLeaveValidEmptyAttributes)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10)}, {eintrag(QStringLiteral("u"), QStringLiteral("schluffig"), 0)});
    rks& p = bohrung(QString(), {QString(), QStringLiteral(", - ,"), QStringLiteral("Q, tt, u''x"), QStringLiteral("'@"),
                                 QStringLiteral("T-,u"), QStringLiteral("  -T")});
    // The second borehole has no name either, and two empty names count as duplicates. The message
    // gives the number of the first.
    rks& q = bohrung(QString(), {QStringLiteral("T")});
    boxantwort(&gezeigt, 1); // the question
    boxantwort(&gezeigt, 1); // the message
    befehlausfuehren(705);
    ASSERT_EQ(gezeigt.size(), 2u) << verlauf(gezeigt);
    EXPECT_EQ(zeilenderbox(gezeigt[1].text),
              (QStringList{QStringLiteral("Bezeichnung der Bohrung-Nr.:1\"\""), QStringLiteral("doppelt vorhanden !")}));
    // The refusal comes before any file is made.
    EXPECT_TRUE(QDir(ordner).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());

    // With a name for the second borehole the clash is gone. The first one stays unnamed, as a
    // single empty name is allowed.
    q.bez = QStringLiteral("B");
    p.myguid.clear();
    p.hoehetext.clear();
    p.lage(2).dtxt2l = QStringLiteral("nur lang");
    p.lage(3).dtxt11 = QStringLiteral("nur Beschreibung");
    r_homogen& satz = homogenber->homogen[1];
    satz.aktiv = 5;
    p.lage(1).homoklassennr[1] = satz.anzahl + 1; // no such class
    p.lage(1).homoklassennr[2] = 0;
    p.lage(1).homoklassennr[kHomogenklassenMax] = 1; // a set beyond those defined
    // Four consistency rows, none with a code from the table. The file is expected to keep the
    // surrounding element and leave it empty, and to list no consistency types.
    p.konct = 4;
    p.kon[1] = {0.0f, 1.0f, 0};
    p.kon[2] = {1.0f, 2.0f, 13};
    p.kon[3] = {2.0f, 3.0f, 99};
    p.kon[4] = {3.0f, 4.0f, -1};
    p.gwpnb_str = QStringLiteral("abc");
    // The depth before the impossible date is still good and must be kept; the date alone is
    // dropped.
    p.gwpruhe_str = QStringLiteral("4,5 31.02.2020");
    gezeigt.clear();
    const Gelesen g = exportgeprueft(QStringLiteral("leer.xml"));
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);

    const QList<Knoten> d = g.alle("Drilling");
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].wert("name"), QString());
    EXPECT_TRUE(istguid(d[0].wert("id"))) << d[0].wert("id").toStdString();
    // An empty height text gives 0.000, since the attribute has to hold a number.
    EXPECT_EQ(g.alle("Position")[0].wert("height"), QStringLiteral("0.000"));
    const QList<Knoten> s = g.alle("SoilLayer");
    // Six layers of the first borehole and one of the second; the loop below looks at the first
    // six.
    ASSERT_EQ(s.size(), 7);
    EXPECT_EQ(s[0].wert("significantLayers"), QString());
    QStringList haupt, neben, info;
    for (int i = 0; i < 6; ++i) {
        haupt << s[i].wert("mainTypes");
        neben << s[i].wert("additionalTypes");
        info << s[i].wert("info");
    }
    // "T-,u" ends at its empty second part; "  -T" at its empty first one.
    EXPECT_EQ(haupt, (QStringList{"", "", "", "", guidauspool(108), ""}));
    EXPECT_EQ(neben, (QStringList{"", "", "", "", "", ""}));
    // The separator stands before the description even when the main text is empty, so the texts
    // begin with ", ".
    EXPECT_EQ(info, (QStringList{"", ", nur lang", ", nur Beschreibung", "", "", ""}));
    EXPECT_TRUE(dateiinhalt(ordner + QStringLiteral("leer.xml")).contains("          <SoilConsistenceLayers>\r\n          </SoilConsistenceLayers>\r\n"));
    EXPECT_TRUE(g.alle("SoilConsistenceType").isEmpty());
    const QList<Knoten> w = g.alle("GroundwaterLevel");
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[0].wert("name") + ' ' + w[0].wert("depth"), QStringLiteral("Bohrende 0.000")) << "a text that is no number gives 0";
    // wert would give an empty string for an empty attribute too; hat shows that the date is
    // missing altogether.
    EXPECT_FALSE(w[0].hat("date"));
    EXPECT_EQ(w[1].wert("name") + ' ' + w[1].wert("depth"), QStringLiteral("Ruhe 4.500"));
    EXPECT_FALSE(w[1].hat("date")) << "31 February is no date";
}

// A target that cannot be written: an existing file nobody may change and a
// folder nobody may add to. Each time a message instead of "erzeugt.", the
// old file whole, nothing left beside it. Then a path with umlauts and
// characters beyond the Windows code page is written and named as it is.
TEST_F(XmlTypenPruefung, UnwritableTargetsLeaveNoHalfWrittenFile)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10)}, {});
    for (int n = 1; n <= 20; ++n)
        bohrung(QStringLiteral("BK %1").arg(n), QStringList(30, QStringLiteral("T")));

    QDir(ordner).mkpath(QStringLiteral("gesperrt"));
    QDir(ordner).mkpath(QStringLiteral("datei"));
    const QString gesperrtedatei = ordner + QStringLiteral("datei/alt.xml");
    const QByteArray alt("alter Inhalt\r\n");
    dateischreiben(gesperrtedatei, alt);
    // The second lock can fail after the first has worked, so the file is unlocked again before
    // the test is skipped; otherwise it would stay locked in the test folder.
    if (!unveraenderlich(gesperrtedatei, true) || !unveraenderlich(ordner + QStringLiteral("gesperrt"), true)) {
        unveraenderlich(gesperrtedatei, false);
        GTEST_SKIP() << "the file system here cannot lock files";
    }
    struct Fall {
        QString ziel, ordner;
    };
    const QList<Fall> faelle = {{gesperrtedatei, ordner + QStringLiteral("datei")},
                                {ordner + QStringLiteral("gesperrt/neu.xml"), ordner + QStringLiteral("gesperrt")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel.toStdString());
        // Hidden files are listed too, so a temporary file whose name begins with a dot would show
        // up as something left beside the target.
        const QStringList vorher = QDir(f.ordner).entryList(QDir::Files | QDir::Hidden);
        gezeigt.clear();
        // The returned bytes are not used: they are the old content or nothing. The box and the
        // folder tell how the export went.
        exportieren(f.ziel);
        ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
        EXPECT_FALSE(gezeigt[2].enthaelt(QStringLiteral("erzeugt."))) << verlauf(gezeigt);
        EXPECT_TRUE(gezeigt[2].enthaelt(QFileInfo(f.ziel).fileName())) << "the message names the file: " << verlauf(gezeigt);
        EXPECT_EQ(QDir(f.ordner).entryList(QDir::Files | QDir::Hidden), vorher) << "nothing left beside it";
    }
    EXPECT_EQ(dateiinhalt(gesperrtedatei), alt);
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("gesperrt/neu.xml")));
    // Both locks are lifted again so that the test folder can be changed and removed afterwards.
    unveraenderlich(gesperrtedatei, false);
    unveraenderlich(ordner + QStringLiteral("gesperrt"), false);

    // Afterwards a good place works, whatever its name holds.
    QDir(ordner).mkpath(u8("Müller & Söhne ł"));
    const QString gut = ordner + u8("Müller & Söhne ł/Straße €中.xml");
    gezeigt.clear();
    // exportgeprueft puts the folder in front of the name, so it is cut off here. The copy is
    // needed because remove changes the string it is called on.
    const Gelesen g = exportgeprueft(QString(gut).remove(0, ordner.size()));
    ASSERT_EQ(gezeigt.size(), 3u) << verlauf(gezeigt);
    EXPECT_EQ(zeilenderbox(gezeigt[2].text), (QStringList{QStringLiteral("Datei:"), gut, QStringLiteral("erzeugt.")}));
    EXPECT_EQ(g.alle("Drilling").size(), 20);
    EXPECT_EQ(g.alle("SoilLayer").size(), 600);
}

// Catalogues are edited by hand: an abbreviation given twice finds its first
// row only; two types without a code row but with one catalogue code, and an
// additional type with the long text of a main type, share a representation,
// which the file still lists under one id. A stored borehole id that is no
// GUID is not written as an id.
TEST_F(XmlTypenPruefung, SharedAbbreviationsCodesAndNamesKeepTheFileValid)
{
    katalog({eintrag(QStringLiteral("T"), QStringLiteral("Ton"), 10), eintrag(QStringLiteral("T"), QStringLiteral("Schluff"), 20),
             eintrag(QStringLiteral("M1"), QStringLiteral("Mergel"), 15), eintrag(QStringLiteral("M2"), QStringLiteral("Lehm"), 15)},
            {eintrag(QStringLiteral("t"), QStringLiteral("Ton"), 10), eintrag(QStringLiteral("t"), QStringLiteral("tonig"), 0)});
    rks& p = bohrung(QStringLiteral("BK 1"), {QStringLiteral("T"), QStringLiteral("M1"), QStringLiteral("M2, t")});
    // This text is not empty, so a check for an empty id would not be enough to replace it; the
    // last line of the test expects a proper GUID in the file.
    p.myguid = QStringLiteral("kaputt");
    const Gelesen g = exportgeprueft(QStringLiteral("geteilt.xml"));
    EXPECT_EQ(g.werte("SoilLayer", "mainTypes"), (QStringList{guidauspool(108), guidauspool(110), guidauspool(111)}));
    // "t" stands twice among the additional types; the first row, at pool position 112 after the
    // four main types, is the one found.
    EXPECT_EQ(g.werte("SoilLayer", "additionalTypes"), (QStringList{"", "", guidauspool(112)}));
    EXPECT_EQ(g.werte("SoilMainType", "name"), (QStringList{"Ton", "Mergel", "Lehm"})) << "\"Schluff\" is never found";
    EXPECT_EQ(g.werte("SoilMainType", "representation"), (QStringList{QLatin1String(kCodes[0].guid), "15", "15"}));
    EXPECT_EQ(g.werte("SoilAdditionalType", "name"), QStringList{"Ton"});
    const QStringList ids = g.werte("Representation", "id");
    // The main type T and the additional type t both have the long text Ton and so the same code
    // GUID, while M1 and M2 share the code 15. The set is as large as the list only if no id is
    // written twice.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << ids.join(' ').toStdString();
    // Mergel and Lehm match no colour row, so Ton is the one colour left.
    EXPECT_EQ(g.werte("Color", "name"), QStringList{"Ton"});
    EXPECT_TRUE(istguid(g.alle("Drilling").value(0).wert("id")));
}
