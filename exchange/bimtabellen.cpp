/*
 * Builds the tables that give soil codes, colours, consistencies, soil types and groundwater kinds
 * their GUIDs, and looks up the abbreviations of short texts in them. tabellenbauen fills them in
 * a fixed order: codes and colours come before the soil types, which are linked to both by name,
 * and a running counter hands out the GUIDs of a fixed pool. Row 0 of each table is a placeholder,
 * so an index of 0 can mean not found. The lookups also mark the rows they hit; an export clears
 * the marks first and afterwards lists the marked rows.
 */
#include "exchange/bimtabellen.h"

#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/stift.h"
#include "profiles/profilgrunddaten.h"

#include <QRegularExpression>
#include <array>

tbim* bim = nullptr;

namespace
{

// The position is what ties a GUID to its table row: the n-th draw gets entry n. Inserting or
// moving an entry would give the rows from there on other GUIDs than in files exported before.
const std::array<const char*, kGuidpoolGroesse> kPool = {
#include "exchange/bimguidpool.inc"
};

/// Soil codes in their table order.
struct Code {
    qint32 nr;
    QString name;
};
// These 53 rows take the first 53 GUIDs of the pool, so a new row shifts those of all rows drawn
// later. The names are compared with the names in the catalogue and must match them exactly.
const Code kCodes[] = {
    {10, QStringLiteral("Ton")},
    {20, QStringLiteral("Schluff")},
    {30, QStringLiteral("Sand")},
    {31, QStringLiteral("Feinsand")},
    {32, QStringLiteral("Mittelsand")},
    {33, QStringLiteral("Grobsand")},
    {40, QStringLiteral("Kies")},
    {41, QStringLiteral("Feinkies")},
    {42, QStringLiteral("Mittelkies")},
    {43, QStringLiteral("Grobkies")},
    {50, QStringLiteral("Steine")},
    {60, QStringLiteral("Blöcke")},
    {70, QStringLiteral("Torf")},
    {80, QStringLiteral("Mutterboden")},
    {90, QStringLiteral("Auffüllung")},
    {100, QStringLiteral("Mudde")},
    {110, QStringLiteral("Hanglehm")},
    {120, QStringLiteral("Geschiebelehm")},
    {130, QStringLiteral("Lößlehm")},
    {140, QStringLiteral("Klei")},
    {150, QStringLiteral("Hangschutt")},
    {160, QStringLiteral("Löß")},
    {170, QStringLiteral("Wiesenkalk")},
    {180, QStringLiteral("Bänderton")},
    {190, QStringLiteral("vulkanische Asche")},
    {200, QStringLiteral("Braunkohle")},
    {210, QStringLiteral("Fels")},
    {220, QStringLiteral("Fels, verwittert")},
    {230, QStringLiteral("Konglomerat")},
    {240, QStringLiteral("Sandstein")},
    {250, QStringLiteral("Schluffstein")},
    {260, QStringLiteral("Tonstein")},
    {270, QStringLiteral("Mergelstein")},
    {280, QStringLiteral("Kalkstein")},
    {290, QStringLiteral("Dolomitstein")},
    {300, QStringLiteral("Kreidestein")},
    {310, QStringLiteral("Kalktuff")},
    {320, QStringLiteral("Anhydrit")},
    {330, QStringLiteral("Gips")},
    {340, QStringLiteral("Salzgestein")},
    {350, QStringLiteral("verfestigte vulkanische Asche")},
    {360, QStringLiteral("Steinkohle")},
    {370, QStringLiteral("Quarzit")},
    {380, QStringLiteral("Granit")},
    {390, QStringLiteral("Glimmerschiefer")},
    {400, QStringLiteral("Geschiebemergel")},
    {500, QStringLiteral("Filterrohr")},
    {510, QStringLiteral("Vertikalstriche")},
    {520, QStringLiteral("Horizontalstriche")},
    {530, QStringLiteral("Kreuzschraffur")},
    {540, QStringLiteral("Deckel")},
    {550, QStringLiteral("Sumpf")},
    {560, QStringLiteral("Außenstrich")},
};

/// Colour rows: the name and the entry e of the fill-colour table as the
/// colour was numbered from 0 (code div 10 - 1); the table itself counts from 1.
struct Farbe {
    QString name;
    // Kies has code 40, so e is 3 and the colour is entry 4 of the table. Feinkies with code 41
    // gives the same 3, which is why the grain sizes of a soil share one colour.
    int e;
};
// The 54 rows draw GUIDs 54 to 107, directly after the codes. Grobschluff has no row among the
// codes and takes the colour entry of Schluff.
const Farbe kFarben[] = {
    {QStringLiteral("Ton"), 0},
    {QStringLiteral("Schluff"), 1},
    {QStringLiteral("Grobschluff"), 1},
    {QStringLiteral("Sand"), 2},
    {QStringLiteral("Feinsand"), 2},
    {QStringLiteral("Mittelsand"), 2},
    {QStringLiteral("Grobsand"), 2},
    {QStringLiteral("Kies"), 3},
    {QStringLiteral("Feinkies"), 3},
    {QStringLiteral("Mittelkies"), 3},
    {QStringLiteral("Grobkies"), 3},
    {QStringLiteral("Steine"), 4},
    {QStringLiteral("Blöcke"), 5},
    {QStringLiteral("Torf"), 6},
    {QStringLiteral("Mutterboden"), 7},
    {QStringLiteral("Auffüllung"), 8},
    {QStringLiteral("Mudde"), 9},
    {QStringLiteral("Hanglehm"), 10},
    {QStringLiteral("Geschiebelehm"), 11},
    {QStringLiteral("Lößlehm"), 12},
    {QStringLiteral("Klei"), 13},
    {QStringLiteral("Hangschutt"), 14},
    {QStringLiteral("Löß"), 15},
    {QStringLiteral("Wiesenkalk"), 16},
    {QStringLiteral("Bänderton"), 17},
    {QStringLiteral("Vulkanische Asche"), 18},
    {QStringLiteral("Braunkohle"), 19},
    {QStringLiteral("Fels"), 20},
    {QStringLiteral("Fels verwittert"), 21},
    {QStringLiteral("Konglomerat"), 22},
    {QStringLiteral("Sandstein"), 23},
    {QStringLiteral("Schluffstein"), 24},
    {QStringLiteral("Tonstein"), 25},
    {QStringLiteral("Mergelstein"), 26},
    {QStringLiteral("Kalkstein"), 27},
    {QStringLiteral("Dolomitstein"), 28},
    {QStringLiteral("Kreidestein"), 29},
    {QStringLiteral("Kalktuff"), 30},
    {QStringLiteral("Anhydrit"), 31},
    {QStringLiteral("Gips"), 32},
    {QStringLiteral("Salzgestein"), 33},
    {QStringLiteral("verfestigte vulkanische Asche"), 34},
    {QStringLiteral("Steinkohle"), 35},
    {QStringLiteral("Quarzit"), 36},
    {QStringLiteral("Granit"), 37},
    {QStringLiteral("Glimmerschiefer"), 38},
    {QStringLiteral("Geschiebemergel"), 39},
    {QStringLiteral("Filterrohr"), 49},
    {QStringLiteral("Vertikal.."), 50},
    {QStringLiteral("Horizontal"), 51},
    {QStringLiteral("Kreuz....."), 52},
    {QStringLiteral("Deckel"), 53},
    {QStringLiteral("Sumpf"), 54},
    {QStringLiteral("Außenstrich"), 55},
};

struct Qualitaet {
    QString name, guid;
};
// These GUIDs, like those of the consistencies and groundwater kinds, stand here in full and are
// not drawn from the pool, so changes to the other tables leave them as they are.
const Qualitaet kQualitaeten[] = {
    {QStringLiteral("sehr schwach"), QStringLiteral("{AEB122AC-0807-49B0-9688-5293B627331C}")},
    {QStringLiteral("schwach"), QStringLiteral("{8F1FFB8C-AA3E-4410-9F43-34A0FD6F3C8A}")},
    {QStringLiteral("mittel"), QStringLiteral("{2D614AA2-189D-4CAF-8628-E5CCEB6B4B9C}")},
    {QStringLiteral("stark"), QStringLiteral("{B2011B49-C64D-4FBB-B1AC-88AEFA73D8AF}")},
    {QStringLiteral("sehr stark"), QStringLiteral("{3A91AE10-ADDB-4D1D-9C3C-DEAC9D06FE49}")},
};

struct Konsistenz {
    QString name;
    // The key by which the export finds the row for an interval of a borehole; it must stay unique
    // in the table.
    qint32 konart;
    QString guid;
};
// An intermediate state carries the digits of its two neighbours: weich is 5 and steif is 4, so
// "weich - steif" is 45. The numbers 10, 11 and 12 are not formed that way but continue the single
// states.
const Konsistenz kKonsistenzen[] = {
    {QStringLiteral("nass"), 7, QStringLiteral("{13F77CF4-12C9-4472-9A8F-162460041615}")},
    {QStringLiteral("breiig"), 6, QStringLiteral("{A9B2C16F-AB72-44C1-B0FF-C635DC645866}")},
    {QStringLiteral("breiig - weich"), 56, QStringLiteral("{08E62BA6-B8F8-4A2E-AB32-5FC70E66332E}")},
    {QStringLiteral("weich"), 5, QStringLiteral("{F0CD8FBC-0965-46FB-9C16-D5631A20F943}")},
    {QStringLiteral("weich - steif"), 45, QStringLiteral("{DF7C137B-79C7-4745-8650-6462A1DEDDEF}")},
    {QStringLiteral("steif"), 4, QStringLiteral("{BF832663-71A8-4B3E-837E-DD04DBB91448}")},
    {QStringLiteral("steif - halbfest"), 34, QStringLiteral("{F6455AE9-2E15-4100-A77C-A8DD0D9CF89C}")},
    {QStringLiteral("halbfest"), 3, QStringLiteral("{204CC8CA-B1E4-4BBD-888F-8639FEAE2A4D}")},
    {QStringLiteral("halbfest - fest"), 23, QStringLiteral("{6A4D89BF-5340-4959-B8AD-7C600141B6D7}")},
    {QStringLiteral("fest"), 2, QStringLiteral("{77553636-3AE8-4541-943F-CE71B2C6FA8E}")},
    {QStringLiteral("klüftig"), 1, QStringLiteral("{798C20FF-0AA6-41FE-9C41-14B338AA6691}")},
    {QStringLiteral("sehr locker"), 8, QStringLiteral("{C8AC3F8C-5CDD-429A-9D63-786CFE44ECFF}")},
    {QStringLiteral("locker"), 9, QStringLiteral("{C9A396A6-C01E-40AE-95C7-2C7E9B5DAF5E}")},
    {QStringLiteral("mitteldicht"), 10, QStringLiteral("{A604E208-DA20-47FD-83D3-44497DE02413}")},
    {QStringLiteral("dicht"), 11, QStringLiteral("{76CD0558-27FA-4007-9E10-269BAB68257A}")},
    {QStringLiteral("sehr dicht"), 12, QStringLiteral("{3ACE23E0-266C-4428-B49B-70DC08A7BE5C}")},
};

struct Grundwasser {
    QString name, guid;
};
// The export assigns a borehole's three groundwater texts to the first three rows by position, so
// these must keep their places; new kinds belong at the end.
const Grundwasser kGrundwasser[] = {
    {QStringLiteral("Bohrende"), QStringLiteral("{BD9F629C-606B-4DA2-BEC5-BDC5284C64DC}")},
    {QStringLiteral("angebohrt"), QStringLiteral("{D9FE1D20-72D3-431E-B3ED-D5C672185FC2}")},
    {QStringLiteral("Ruhe"), QStringLiteral("{9F9BF2C2-A9FC-499B-B0B2-835B7B3902E1}")},
    {QStringLiteral("versickert"), QStringLiteral("{F3BFC408-8BD2-41ED-8B18-BD9D4C2A67DA}")},
    {QStringLiteral("angestiegen"), QStringLiteral("{6D2B1F1E-9D0B-4932-BF6E-8BFC9757E98E}")},
    {QStringLiteral("gespannt"), QStringLiteral("{B2D7E50D-C8BE-4291-8366-46A55FFEE40B}")},
};

} // namespace

// Counts from 1; a number outside the pool gives a null string.
QString guidauspool(int n)
{
    return n >= 1 && n <= kGuidpoolGroesse ? QString::fromLatin1(kPool[size_t(n - 1)]) : QString();
}

bool istguid(const QString& text)
{
    // The form is strict: braces and capital hex digits are required. A GUID in small letters
    // fails, and the export would then give the borehole a new one. The expression is static so
    // that it is built just once.
    static const QRegularExpression muster(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    return muster.match(text).hasMatch();
}

tbim::tbim(const QString& katalogdatei) { init(katalogdatei); }

// Takes a catalogue that has already been read, so no file is touched and no message can appear.
tbim::tbim(const SepKatalog& k) : katalog(k) { tabellenbauen(); }

void tbim::init(const QString& katalogdatei)
{
    // The result is not needed here: after a failure the catalogue is a default one, and the
    // tables are built all the same.
    sepkurzladen(katalogdatei);
    tabellenbauen();
}

void tbim::tabellenbauen()
{
    // Starting again at 0 lets a rebuild with the same catalogue hand out the same pool GUIDs to
    // the same rows.
    anzguids = 0;
    codesanlegen();
    bimfarben.assign(1, tfarben{});
    // The + 1 leads from the numbering of kFarben, which starts at 0, to that of the fill-colour
    // table, which starts at 1.
    for (const Farbe& f : kFarben)
        myaddfarbbutton(f.name, f.e + 1);
    farbenauffrischen();
    qualitaeten.assign(1, tqualitaeten{});
    for (const Qualitaet& q : kQualitaeten)
        qualitaeten.push_back({q.name, q.guid, false});
    konsistenzen.assign(1, tkonsistenzen{});
    for (const Konsistenz& k : kKonsistenzen)
        konsistenzen.push_back({k.name, k.guid, k.konart, false});
    // The three blocks draw their GUIDs one after the other, the main types beginning with number
    // 108. The GUIDs of a block thus depend on how many rows the blocks before it have in the
    // catalogue.
    typenanlegen(SepTabelle::petroh, hauptboeden);
    typenanlegen(SepTabelle::petron, beimengungen);
    typenanlegen(SepTabelle::strati, stratigraphi);
    GrundwasserpegelTypen.assign(1, tGrundwasserpegelTypen{});
    for (const Grundwasser& g : kGrundwasser) {
        tGrundwasserpegelTypen t;
        t.name = g.name;
        t.guid = g.guid;
        GrundwasserpegelTypen.push_back(t);
    }
}

bool tbim::sepkurzladen(const QString& katalogdatei)
{
    // The old catalogue is dropped before anything else, so after a failure no entries of an
    // earlier file remain in use.
    katalog = SepKatalog{};
    if (!dateivorhanden(katalogdatei))
        return false;
    // Read into a local catalogue first; one that was read in part does not reach the member.
    SepKatalog k;
    const SepDateiErgebnis e = sepkatalogdateilesen(katalogdatei, k);
    if (!e.ok) {
        // A missing file is passed over in silence, here and in the test above; just a file that
        // exists but cannot be used brings the message.
        if (!e.fehlt)
            meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"), QStringLiteral("OK    |"),
                              0, 1);
        return false;
    }
    katalog = std::move(k);
    return true;
}

QString tbim::naechsteguid()
{
    // The counter goes on past the pool. From then on GUIDs come from neueguid() and are no longer
    // fixed by the position of the row.
    ++anzguids;
    return anzguids <= kGuidpoolGroesse ? guidauspool(anzguids) : neueguid();
}

void tbim::codesanlegen()
{
    codes.assign(1, tcodes{});
    for (const Code& c : kCodes) {
        tcodes t;
        t.codenr = c.nr;
        t.name = c.name;
        t.guid = naechsteguid();
        codes.push_back(t);
    }
}

void tbim::myaddfarbbutton(const QString& dtext, int eintrag)
{
    tfarben f;
    f.name = dtext.trimmed();
    f.guid = naechsteguid();
    f.eintrag = eintrag;
    bimfarben.push_back(f);
}

// Copies the present colour values into the rows and leaves GUIDs and marks alone, so it can be
// called at any time after the tables are built. A row whose entry lies outside the fill-colour
// table keeps its values.
void tbim::farbenauffrischen()
{
    for (size_t i = 1; i < bimfarben.size(); ++i) {
        tfarben& f = bimfarben[i];
        if (f.eintrag < 1 || f.eintrag > kFillColourTableSize)
            continue;
        const rcolor_ext& c = farbtabelle[size_t(f.eintrag)];
        f.r = c.r;
        f.g = c.g;
        f.b = c.b;
    }
}

// The first loop creates the rows and draws their GUIDs; the second links each row by name to a
// colour and a code. Both of those tables must therefore be filled before the call.
void tbim::typenanlegen(SepTabelle block, std::vector<thauptboden>& tabelle)
{
    tabelle.assign(1, thauptboden{});
    for (const rusepkurz& e : katalog.tabellen[size_t(block)]) {
        thauptboden t;
        t.name = e.sl;
        t.guid = naechsteguid();
        t.kuerzel = e.sk;
        // This number is a fallback. A row named "Sand" gets the GUID of that code row in the
        // second loop, while a name unknown to the codes keeps its number as text.
        t.Representation_id = intzutext(e.code, 0);
        tabelle.push_back(t);
    }
    for (size_t i = 1; i < tabelle.size(); ++i) {
        thauptboden& t = tabelle[i];
        for (size_t k = 1; k < bimfarben.size(); ++k)
            if (bimfarben[k].name == t.name) {
                // The first colour of the same name wins. Without one farben_id stays empty.
                t.farben_id = bimfarben[k].guid;
                break;
            }
        for (size_t k = 1; k < codes.size(); ++k)
            if (codes[k].name == t.name) {
                t.Representation_id = codes[k].guid;
                break;
            }
    }
}

namespace
{

/// Marks row i of a type table and its colour; returns i.
int markieren(std::vector<thauptboden>& tabelle, size_t i, std::vector<tfarben>& farben)
{
    thauptboden& t = tabelle[i];
    t.vorhanden = true;
    // A type without a colour has an empty farben_id and marks just itself.
    if (!t.farben_id.isEmpty())
        for (size_t k = 1; k < farben.size(); ++k)
            if (farben[k].guid == t.farben_id) {
                // Without this mark the colour list of the export would lack an entry that the
                // type's representation refers to.
                farben[k].vorhanden = true;
                break;
            }
    return int(i);
}

} // namespace

// The comparison is exact, including upper and lower case, and the first row with the abbreviation
// wins. Calling it is not a mere query, as a hit marks the row for the export.
int tbim::findehauptboden(const QString& text)
{
    for (size_t i = 1; i < hauptboeden.size(); ++i)
        if (hauptboeden[i].kuerzel == text)
            return markieren(hauptboeden, i, bimfarben);
    return 0;
}

int tbim::findebeimengung(QString text)
{
    // Both signs are removed wherever they stand, so "g'" and "g" find the same row.
    // findehauptboden does not do this, and "g'" is compared there as it is.
    text.remove(QLatin1Char('\'')).remove(QLatin1Char('@'));
    for (size_t i = 1; i < beimengungen.size(); ++i)
        if (beimengungen[i].kuerzel == text)
            return markieren(beimengungen, i, bimfarben);
    return 0;
}

// Clears the marks and nothing else; GUIDs, colours and the groundwater work fields stay. It must
// run before the lookups of an export, not between them and the writing of the type lists.
void tbim::vorhandenzuruecksetzen()
{
    for (auto& t : hauptboeden)
        t.vorhanden = false;
    for (auto& t : beimengungen)
        t.vorhanden = false;
    for (auto& t : stratigraphi)
        t.vorhanden = false;
    for (auto& t : konsistenzen)
        t.vorhanden = false;
    for (auto& t : bimfarben)
        t.vorhanden = false;
    for (auto& t : codes)
        t.vorhanden = false;
    for (auto& t : GrundwasserpegelTypen)
        t.vorhanden = false;
}

bool tbim::liesdatum(QDate& datum, const QString& text)
{
    // The first word is the depth, which is skipped here. Runs of blanks count as one separator,
    // and the remaining words are joined again with single blanks.
    const QStringList woerter = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A depth alone has no date. On this and the next failure datum is left unchanged, so the
    // caller has to go by the return value.
    if (woerter.size() < 2)
        return false;
    // The date is all that follows the depth, so that a date form with blanks reads as well.
    double tage = 0;
    if (!datumlesen(woerter.mid(1).join(QLatin1Char(' ')), tage))
        return false;
    // The conversion to a whole number drops a fraction of a day: 2.75 counts as 2 days after the
    // base date.
    datum = QDate(1899, 12, 30).addDays(qint64(tage));
    return true;
}
