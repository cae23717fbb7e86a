/*
 * Draws the framed legend of soil types and consistencies on the sheet, keeps its settings in a
 * text block and lets the user change them in dialogs. On a paint, konsistenzwahl() and
 * bodenarten() collect what is to be shown, the box gets its automatic size, and the columns are
 * drawn by filling the one record eigen and handing it to zeichneprofil(). blockspeichern() and
 * blockladen() share a fixed order of lines, so a change to one needs the same change in the
 * other. The dialogs share mydiajobu, which is set up again for every pass, and write straight
 * into the fields the next paint reads. Switches are held as 5 for yes and 6 for no.
 */
#include "legends/bodkonlegende.h"

#include "base/dienst.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/farbwahl.h"
#include "graphics/blattformat.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "legends/bodenlegende.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"

#include <QHash>

#include <algorithm>
#include <cmath>

tbodkonlegende* bodkonlegende = nullptr;
Legendendienste legendendienste;

// The order matters beyond the look of the legend: konsistenztext() and konsistenzcode() address
// "locker" by its index 12, and konsistenzwahl() addresses "sehr locker" by 11. An entry inserted
// above them would shift both. The two-digit codes join the codes of the two neighbours, so 23
// lies between "fest" (2) and "halbfest" (3).
const rkonsistenzeintrag konsistenzeintraege[kKonsistenzeintraege] = {
    {"klüftig", 0, 1},          {"fest", 0, 2},         {"halbfest - fest", 0, 23},
    {"halbfest", 0, 3},         {"steif - halbfest", 0, 34}, {"steif", 0, 4},
    {"weich - steif", 0, 45},   {"weich", 0, 5},        {"breiig - weich", 0, 56},
    {"breiig", 0, 6},           {"nass", 0, 7},         {"sehr locker", 1, 8},
    {"locker", 1, 9},           {"mitteldicht", 1, 10}, {"dicht", 1, 11},
    {"sehr dicht", 1, 12},      {"frisch", 2, 13},      {"schwach verwittert", 2, 14},
    {"mäßig bis stark verwittert", 2, 15}, {"vollständig verwittert", 2, 16},
};

namespace
{

void status(const QString& text)
{
    // The service is optional, and calling an empty std::function throws, so it is tested first.
    if (legendendienste.status)
        legendendienste.status(text);
}

/// True while densities are named after DIN: "sehr locker" joins "locker".
bool dindichte() { return lagerungsdichtedin == 5 && lockerelagerunghohlkreis == 6; }

/// Text and drawn code of consistency entry i (0-based).
QString konsistenztext(int i)
{
    // Index 12 is "locker". Under the DIN naming its row stands for both loose densities and gets
    // the joint text, while konsistenzwahl() drops row 11.
    if (i == 12 && dindichte())
        return uebersetzegraphiktext(QStringLiteral("locker bis sehr locker"));
    // The table holds the umlauts as UTF-8 bytes, so the text has to be decoded before it is
    // translated.
    return uebersetzegraphiktext(QString::fromUtf8(konsistenzeintraege[i].text));
}
// The joint row is drawn with code 8, that of "sehr locker", in place of its own 9. Only the
// drawing uses this code; the search through the profiles compares with the codes of the table.
qint32 konsistenzcode(int i) { return i == 12 && dindichte() ? 8 : konsistenzeintraege[i].code; }

/// Splits a line at blanks into whole numbers; false when fewer than n.
bool ganzzahlen(const QString& z, int n, std::vector<qint32>& w)
{
    // simplified() turns tabs and runs of blanks into single blanks, so "5  6" as written by
    // blockspeichern() gives the two fields 5 and 6. Fields after the first n are ignored.
    const QStringList teile = z.simplified().split(u' ', Qt::SkipEmptyParts);
    if (teile.size() < n)
        return false;
    // The vector is emptied only once enough fields are there. If a later field is no number, it
    // holds the numbers before it, so callers must not use it after false.
    w.clear();
    for (int i = 0; i < n; ++i) {
        qint32 v = 0;
        if (!parseFileInt(teile[i], v))
            return false;
        w.push_back(v);
    }
    return true;
}

// Keeps the low eight bits: 255 stays 255, 256 becomes 0 and -1 becomes 255.
quint8 byte(qint32 v) { return quint8(v & 0xFF); }

/// A switch of the block (5 yes, 6 no); another value gives the default with a note.
quint8 schalter(qint32 v, quint8 vorgabe, const char* name) { return quint8(schalterimbereich(v, vorgabe, name)); }

/// A switch field of line 9: a field that is no number gives 0 (as the
/// files before the weathering entries had it), and a written 0 stays 0; any
/// other number outside 5..6 gives the default with a note.
void schalterfeld(const QString& feld, quint8& wert, quint8 vorgabe, const char* name)
{
    qint32 v = 0;
    if (textzuint(feld, v) && v != 0)
        wert = schalter(v, vorgabe, name);
    else
        wert = 0;
}

} // namespace

// bodenaufsteigend first points at the object's own switch, so it can be followed before the shell
// attaches the document's. A copied object would point into the one it came from, which is why
// copying is deleted. eigen may stay null; paint() then draws nothing.
tbodkonlegende::tbodkonlegende() : eigen(neuesrks(0)), bodenaufsteigend(&eigenaufsteigend)
{
    mitlegende = 5;
    oben = 284.0;
    ueberschrift = uebersetzegraphiktext(QStringLiteral("Legende"));
    if (eigen)
        reserviereschichten(*eigen, 20);
    boxwerte();
}

// Defaulted here and not in the header, because the header only declares rks and the unique_ptr
// needs the complete type to delete it.
tbodkonlegende::~tbodkonlegende() = default;

bool tbodkonlegende::finden(qint32 xmo, qint32 ymo)
{
    // A hidden legend takes no click, although its last box values are still stored.
    if (mitlegende == 6)
        return false;
    double x = 0, y = 0;
    if (!legendenblattpunkt(verhaelt, xmo, ymo, xpa, xpb, ypa, ypb, xma, xmb, yma, ymb, x, y))
        return true; // a degenerate box: nothing is opened
    if (!istdrin(x, y))
        return false;
    // The result of the dialog is not passed on: true tells the caller that the click was used up,
    // not that something changed.
    edit();
    return true;
}

QStringList tbodkonlegende::blockspeichern() const
{
    return {kennunglegende,
            ueberschrift,
            fileRealText(maghoeheueber),
            QString::number(anzsaeulen),
            QStringLiteral("%1 %2 %3 %4").arg(mitvorhhptbod).arg(mitvorhnebbod).arg(mitlangtext).arg(mitkurztext),
            QString::number(mitallekon),
            QString::number(mitvorhkon),
            QString::number(mitallelag),
            QStringLiteral("%1\t%2\t%3\t").arg(mitvorhlag).arg(mitalleverwitterung).arg(mitvorhverwitterung),
            QString::number(mitlegende),
            fileRealText(saubreite),
            fileRealText(sauhoehe),
            fileRealText(konhoehe),
            fileRealText(oben),
            fileRealText(links),
            fileRealText(lbreite),
            fileRealText(lhoehe),
            QStringLiteral("%1  %2").arg(breiteauto).arg(hoeheauto),
            QString::number(vorhandenenehmen),
            QStringLiteral("%1  %2  %3").arg(ro).arg(gr).arg(bl)};
}

// Values go into the fields as they are read, so the order of the reads is the file format and a
// failure half way leaves a mixture of new and old values. gesichert is set only at the very end.
bool tbodkonlegende::blockladen(const Zeilenleser& zeile, int version, bool fuereinstellungen)
{
    QString s;
    if (!zeile(s))
        return false;
    // The line has been consumed by then, and true is returned, so for the caller a block without
    // this legend is no error.
    if (s != kennunglegende) {
        mitlegende = 6;
        return true;
    }
    if (!zeile(ueberschrift))
        return false;
    // Documents before version 28 have no line for the heading size and get 3.5 mm. Settings
    // blocks have the line in every version, so their version is not asked.
    maghoeheueber = 35.0;
    if ((fuereinstellungen || version >= 28) && !liesreell(zeile, maghoeheueber))
        return false;
    std::vector<qint32> w;
    qint32 v = 0;
    if (!liesganz(zeile, v) || !zeile(s) || !ganzzahlen(s, 4, w))
        return false;
    // Fewer than one row per legend column would divide by zero when drawn.
    anzsaeulen = std::clamp<qint32>(v, 1, kBodenartenMax);
    mitvorhhptbod = schalter(w[0], 6, "mitvorhhptbod");
    mitvorhnebbod = schalter(w[1], 6, "mitvorhnebbod");
    mitlangtext = schalter(w[2], 5, "mitlangtext");
    mitkurztext = schalter(w[3], 6, "mitkurztext");
    if (!liesganz(zeile, v))
        return false;
    mitallekon = schalter(v, 5, "mitallekon");
    if (!liesganz(zeile, v))
        return false;
    mitvorhkon = schalter(v, 6, "mitvorhkon");
    // Older blocks lack the lines for density and weathering. All four switches are therefore set
    // to no first, so that nothing from a previously loaded document remains.
    mitallelag = mitvorhlag = mitalleverwitterung = mitvorhverwitterung = 6;
    // Documents and settings count their versions separately: the two extra lines exist from
    // version 44 in the one and from version 9 in the other.
    if ((!fuereinstellungen && version >= 44) || (fuereinstellungen && version >= 9)) {
        if (!liesganz(zeile, v) || !zeile(s))
            return false;
        mitallelag = schalter(v, 6, "mitallelag");
        if (fuereinstellungen) {
            if (!ganzzahlen(s, 1, w))
                return false;
            mitvorhlag = schalter(w[0], 6, "mitvorhlag");
        } else if (s.contains(u'\t')) {
            // A line "5", tab, "6", tab, "0", tab gives mitvorhlag 5, mitalleverwitterung 6 and
            // mitvorhverwitterung 0. The 0 acts like a no, since konsistenzwahl() tests for 5.
            schalterfeld(getteilstring(s, 1, u'\t'), mitvorhlag, 6, "mitvorhlag");
            schalterfeld(getteilstring(s, 2, u'\t'), mitalleverwitterung, 6, "mitalleverwitterung");
            schalterfeld(getteilstring(s, 3, u'\t'), mitvorhverwitterung, 6, "mitvorhverwitterung");
        } else {
            schalterfeld(s, mitvorhlag, 6, "mitvorhlag");
        }
    }
    if (!liesganz(zeile, v))
        return false;
    mitlegende = schalter(v, 5, "mitlegende");
    // The seven sizes stand on one line each, in the order in which blockspeichern() writes them.
    for (double* d : {&saubreite, &sauhoehe, &konhoehe, &oben, &links, &lbreite, &lhoehe})
        if (!liesreell(zeile, *d))
            return false;
    // The dialogs set the same upper limit, so a size read from a file cannot exceed what can be
    // entered there.
    saubreite = std::min(saubreite, kMaxBlatthoehe);
    sauhoehe = std::min(sauhoehe, kMaxBlatthoehe);
    konhoehe = std::min(konhoehe, kMaxBlatthoehe);
    if (!zeile(s) || !ganzzahlen(s, 2, w))
        return false;
    breiteauto = schalter(w[0], 5, "breiteauto");
    hoeheauto = schalter(w[1], 5, "hoeheauto");
    if (!liesganz(zeile, v))
        return false;
    // Anything but 6 counts as 5 here, and without the note that schalter() would give.
    vorhandenenehmen = v == 6 ? 6 : 5;
    if (!zeile(s) || !ganzzahlen(s, 3, w))
        return false;
    ro = byte(w[0]);
    gr = byte(w[1]);
    bl = byte(w[2]);
    gesichert = true;
    return true;
}

// Works in two passes: the first marks entries whose code occurs in a profile, the second adds
// whole groups. The passes only add, so with both switches of a group on, the whole group is
// shown.
std::array<bool, kKonsistenzeintraege> tbodkonlegende::konsistenzwahl() const
{
    std::array<bool, kKonsistenzeintraege> f{};
    // The codes in the table are unique, so the first match is the right one. A code that is not
    // in the table gives -1 and is passed over.
    auto eintrag = [](qint32 code) {
        for (int i = 0; i < kKonsistenzeintraege; ++i)
            if (konsistenzeintraege[i].code == code)
                return i;
        return -1;
    };
    for (int p = 1; p <= std::min(anzbohrprofile, kProfileMax); ++p) {
        const rks* r = bohrprofile[p].get();
        if (!r)
            continue;
        // The count in the record is capped at the size of the array, which is used from index 1.
        for (int k = 1; k <= std::min<qint32>(r->konct, kKonsistenzenMax); ++k) {
            const int i = eintrag(r->kon[k].konart);
            if (i < 0)
                continue;
            const int g = konsistenzeintraege[i].gruppe;
            if ((g == 0 && mitvorhkon == 5) || (g == 1 && mitvorhlag == 5) || (g == 2 && mitvorhverwitterung == 5))
                f[size_t(i)] = true;
        }
    }
    for (int i = 0; i < kKonsistenzeintraege; ++i) {
        const int g = konsistenzeintraege[i].gruppe;
        if ((g == 0 && mitallekon == 5) || (g == 1 && mitallelag == 5) || (g == 2 && mitalleverwitterung == 5))
            f[size_t(i)] = true;
    }
    // Must follow both passes, as either of them can set the flag of "sehr locker" again.
    if (dindichte())
        f[11] = false;
    return f;
}

std::vector<rbodenarteintrag> tbodkonlegende::bodenarten() const
{
    std::vector<rbodenarteintrag> liste;
    // The user's own list is returned in its own order and skips the sort below. Its codes are
    // negated to mark them as catalogue entries. Without a Bodenlegende the list is empty.
    if (vorhandenenehmen == 6) {
        const int n = Bodenlegende ? std::min(Bodenlegende->getaktlistcount(), kBodenartenMax) : 0;
        for (int i = 1; i <= n; ++i)
            liste.push_back({-Bodenlegende->getaktlistcode(i), i,
                             Bodenlegende->getaktliststr(i, mitlangtext, mitkurztext)});
        return liste;
    }
    if (mitvorhhptbod == 6 && mitvorhnebbod == 6)
        return liste;
    // An entry is the same when code and row agree. The sign is ignored because catalogue entries
    // are stored negated. The values are widened to 64 bits first, as the smallest 32-bit number
    // has no positive counterpart.
    auto vorhanden = [&liste](qint32 code, qint32 zeile) {
        for (const rbodenarteintrag& e : liste)
            if (std::abs(qint64(e.code)) == std::abs(qint64(code)) && e.zeile == zeile)
                return true;
        return false;
    };
    // For a row with sl "Sand" and sku "S" the result is "S" without the long text, "Sand (S)"
    // with both texts and "Sand" with the long text alone.
    auto kurztext = [this](const rkurz& k) {
        if (mitlangtext == 6)
            return k.sku;
        return mitkurztext == 5 ? k.sl + QStringLiteral(" (") + k.sku + QLatin1Char(')') : k.sl;
    };
    // Slots 1 and 2 of bodart are looked at, or 1 to 4 when secondary soils are wanted.
    const int faecher = mitvorhnebbod == 5 ? 4 : 2;
    // The catalogue's answer for a code and a SEP short text: the same pair
    // comes back in layer after layer, and the catalogue does not change
    // while the list is made, so each pair is looked up once.
    QHash<std::pair<qint32, QString>, rbodenarteintrag> katalogtreffer;
    // One soil code of a layer or backfill entry.
    auto kandidat = [&](qint32 c, bool mitsep, const QString& septext) {
        // A 0 marks an empty slot. The cap holds for the whole list, so once it is full further
        // soils are dropped silently.
        if (c == 0 || int(liste.size()) >= kBodenartenMax)
            return;
        if (mitsep) {
            if (!sep)
                return;
            auto treffer = katalogtreffer.find({c, septext});
            if (treffer == katalogtreffer.end()) {
                int code = c, zeile = 0;
                QString text;
                sep->searchforlegende(mitvorhnebbod == 5, c, mitlangtext, mitkurztext, code, zeile, text,
                                      septext);
                // Answers with an empty text are kept as well, so a pair the catalogue does not
                // know is not searched for again.
                treffer = katalogtreffer.insert({c, septext}, {code, zeile, text});
            }
            const rbodenarteintrag& t = *treffer;
            // The second test is needed in spite of the cache: two different short texts can lead
            // to the same catalogue row, which must appear once.
            if (!t.text.isEmpty() && t.code != 0 && !vorhanden(t.code, t.zeile))
                liste.push_back({-t.code, t.zeile, t.text});
            return;
        }
        // m counts the entries from 1 and is stored as the row, while the array starts at
        // kKuerzelMin; hence the shift in the index.
        const int n = std::min(anzkuerzel, kKuerzelMax);
        for (int m = 1; m <= n; ++m) {
            const rkurz& k = kurztabelle[m - kKuerzelMin];
            if (k.code != c || vorhanden(c, m))
                continue;
            const QString sl = trimleer(k.sl);
            // With long texts and main soils only, a row starting with a small letter is passed
            // over and the search goes on: "sandig" is skipped, "Sand" is taken.
            if (mitlangtext == 5 && mitvorhnebbod == 6 && !sl.isEmpty() && sl[0] >= u'a')
                continue;
            liste.push_back({c, m, kurztext(k)});
            return;
        }
    };
    for (int p = 1; p <= std::min(anzbohrprofile, kProfileMax); ++p) {
        const rks* r = bohrprofile[p].get();
        if (!r || !r->schicht)
            continue;
        // Three limits apply: the layers in use, the layers allocated for this record and the
        // overall maximum.
        for (int i = 1; i <= std::min<qint32>({r->schct, r->maxschct, kSchichtenMax}); ++i) {
            const lag& s = r->lage(i);
            const bool mitsep = r->sepdat && r->sepdat->mitsepkurz(i);
            for (int k = 1; k <= faecher; ++k)
                kandidat(s.bodart[k], mitsep, mitsep ? r->sepdat->holesepfordia(i) : QString());
        }
        // Backfill counts only for profiles that show it. A negative number of entries is raised
        // to 0, so the loop is simply not entered.
        if (r->verfuelldarstellen == 5 && r->verfuell) {
            for (int i = 1; i <= std::clamp<qint32>(r->anzverfuell, 0, kVerfuellungenMax); ++i) {
                const rverfuellausbau& v = (*r->verfuell)[i];
                for (int k = 1; k <= faecher; ++k)
                    kandidat(v.bodart[k], v.mitsepkurz == 5, v.sep);
            }
        }
    }
    // The sort: by stored code, then neighbours of one code by their first letter.
    const bool auf = *bodenaufsteigend == 5;
    const size_t n = liste.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (auf ? liste[j].code > liste[i].code : liste[j].code < liste[i].code)
                std::swap(liste[i], liste[j]);
    // Both texts are tested for content before their first letter is read, since an empty string
    // has none.
    for (size_t i = 1; i < n; ++i) {
        const rbodenarteintrag& a = liste[i - 1];
        const rbodenarteintrag& b = liste[i];
        if (a.code == b.code && !a.text.isEmpty() && !b.text.isEmpty() && a.text[0] > b.text[0])
            std::swap(liste[i - 1], liste[i]);
    }
    return liste;
}

void tbodkonlegende::paint()
{
    if (mitlegende == 6 || !eigen)
        return;
    // Takes hold of the drawing state before the maps and sizes are changed below; it comes back
    // when this object goes out of scope.
    const Kernelzustand zustand;
    // With a scale of 0 the box would collapse to a line in the map. NaN passes the comparison
    // with 0 and is stopped by isfinite().
    if (!(mx_mx != 0) || !(my_my != 0) || !std::isfinite(mx_mx) || !std::isfinite(my_my))
        return;

    // 1. The box in world units.
    auto weltbox = [this] {
        pspace(xpa, xpb, ypa, ypb);
        map(xma * mx_mx, xmb * mx_mx, yma * my_my, ymb * my_my);
        cspace(xpa, xpb, ypa, ypb);
        ctrmag(schriftgroessetexta1);
    };
    weltbox();

    // 2. Consistency entries and their widths.
    const auto wahl = konsistenzwahl();
    int nk = 0;
    double wk = 0;
    for (int i = 0; i < kKonsistenzeintraege; ++i) {
        if (!wahl[size_t(i)])
            continue;
        ++nk;
        wk = std::max(wk, textbreiteaufblatt(konsistenztext(i), hoeheinmm));
    }

    // 3. and 4. Soil types and their widths.
    const std::vector<rbodenarteintrag> boeden = bodenarten();
    const int ns = int(boeden.size());
    double ws = 0;
    for (const rbodenarteintrag& e : boeden)
        ws = std::max(
            ws, textbreiteaufblatt(vorhandenenehmen == 6 ? e.text + QLatin1Char(' ') : e.text, hoeheinmm));

    // 5. The automatic size. The widths above are measured on the sheet in
    // millimetres, not in the map of the box, which is made from the size
    // stored by the last paint.
    const double bk = nk > 0 ? wk * 1.1 + 15 : 5;
    const int reihen = std::max<qint32>(anzsaeulen, 1);
    if (hoeheauto == 5) {
        // The taller of the two parts decides. Ten soils in rows of 7 with 7 mm columns need 7 * 7
        // * 1.3 + 15 = 78.7 mm, but eleven consistency entries of 7 mm need 11 * 7 + 15 = 92 mm.
        // The 15 mm hold the heading and the margin.
        lhoehe = std::min(ns, reihen) * sauhoehe * 1.3 + 15;
        lhoehe = std::max(lhoehe, nk * konhoehe + 15);
    }
    if (breiteauto == 5) {
        // The heading has a size of its own, so the text size is changed for this one measurement
        // and then put back.
        ctrmag(maghoeheueber);
        const double wh = textbreiteaufblatt(ueberschrift + QLatin1Char('W'), hoeheinmm);
        ctrmag(schriftgroessetexta1);
        lbreite = std::max(bk, 1.1 * wh);
        if (ns > 0) {
            // Rounds up: 7 soils in 7 rows need one column, 8 need two. The formula would also
            // give one column for no soils, hence the test for ns above.
            const int spalten = (ns - 1) / reihen + 1;
            const double f = (mitlangtext == 6 && mitkurztext == 5) ? 1.5 : 1.3;
            // With ws 20, saubreite 10 and the factor 1.3 a column takes 26 + 15 = 41 mm; two of
            // them beside a bk of 37 make 119 mm.
            lbreite = std::max(lbreite, (f * ws + 1.5 * saubreite) * spalten + bk);
        }
        lbreite = std::max(lbreite, 30.0);
    }

    // 6. The box in sheet millimetres.
    boxwerte();
    const double dx = lbreite / 300, dy = lhoehe / 500;
    pspace(xpa, xpb, ypa, ypb);
    map(xma, xmb, yma, ymb);
    cspace(xpa, xpb, ypa, ypb);

    // 7. Background, frame and inner frame.
    tquorstift* rahmenstift = stifte[11].get();
    if (rahmenstift)
        rahmenstift->setze();
    // The fill comes first, otherwise it would cover the inner frame, the heading and the columns.
    fuellerechteckrgb(ro, gr, bl, 0, links, oben - lhoehe, links + lbreite, oben);
    zeichnerechteck(0, links + dx, links + lbreite - dx, oben - lhoehe + dy, oben - dy);

    // 8. Heading.
    positn(links, oben);
    ctrmag(maghoeheueber);
    linefd(1.5);
    gspaceprop(u'w', 1.5);
    typecshinterlegtdirekt(ueberschrift);
    if (rahmenstift)
        rahmenstift->setzeprev();

    // 9. and 10. The consistency column.
    weltbox();
    rks& r = *eigen;
    // Both settings are global and also rule the drawing of the real profiles, so they have to be
    // put back after each use here.
    const int altgelaende = gelaendeliniedarstellen;
    const int altfarbe = farbfuellungprofile;
    // The comma sets the order: first the record gets its basic values, then layers are reserved,
    // and the result of the reservation decides whether the column is drawn.
    if (nk > 0 && (setzerksgrundwerte(r), reserviereschichten(r, nk))) {
        r.xpos = float((links + 5) * mx_mx);
        r.myhoehe = float((oben - 10) * my_my);
        // The column is given next to no width, which leaves the consistency signs and the texts
        // as its visible part.
        r.bohrbreite = 0.01f;
        r.schct = nk;
        r.konct = nk;
        const double h = my_my * konhoehe;
        int j = 0;
        for (int i = 0; i < kKonsistenzeintraege; ++i) {
            if (!wahl[size_t(i)])
                continue;
            ++j;
            // Each entry is one layer, and depths count from the top: with h = 3.5 the layers end
            // at 3.5, 7 and 10.5. The consistency range of an entry covers exactly its layer.
            r.lage(j).tiefe = float(j * h);
            r.lage(j).ftxt = konsistenztext(i);
            r.kon[j] = {float((j - 1) * h), float(j * h), konsistenzcode(i)};
        }
        gelaendeliniedarstellen = 6;
        farbfuellungprofile = 6;
        zeichneprofil(0, r, true);
        gelaendeliniedarstellen = altgelaende;
        farbfuellungprofile = altfarbe;
    }

    // 11. to 13. The soil columns.
    const double p = 1.3 * ws + 1.5 * saubreite;
    const double zeilenabstand = 1.3 * sauhoehe;
    int k = 0;
    for (const rbodenarteintrag& e : boeden) {
        // Left out before k is raised, so that an entry without a code leaves no gap among the
        // columns.
        if (e.code == 0)
            continue;
        ++k;
        setzerksgrundwerte(r);
        if (!reserviereschichten(r, 1))
            break;
        // Columns fill from top to bottom, then to the right. With 7 rows, k = 8 gives column 8 -
        // 1 = 7, 7 / 7 = 1 and row 7 % 7 = 0, the top of the second column.
        r.xpos = float((links + bk + ((k - 1) / reihen) * p) * mx_mx);
        r.myhoehe = float((oben - 10 - ((k - 1) % reihen) * zeilenabstand) * my_my);
        r.bohrbreite = float(saubreite * mx_mx);
        r.schct = 1;
        r.lage(1).tiefe = float(sauhoehe * my_my);
        r.lage(1).ftxt = e.text;
        // The sign only tells where the entry came from; the drawing gets the plain code.
        r.lage(1).bodart[1] = std::abs(e.code);
        gelaendeliniedarstellen = 6;
        zeichneprofil(0, r, true);
        gelaendeliniedarstellen = altgelaende;
    }
}

// Each button except cancel first takes the fields over, then opens its sub-dialog or ends. The
// sub-dialogs use the same dialog object, so the loop builds this one anew from the fields when
// they return.
bool tbodkonlegende::edit()
{
    tdiajobu& d = *mydiajobu;
    status(QStringLiteral("Legende Bodenarten und Konsistenzen"));
    bool uebernommen = false;
    for (;;) {
        d.init(nullptr, QStringLiteral("Legende Bodenarten und Konsistenzen"));
        const int zeigen = d.add(0, 0, QStringLiteral("Legende &darstellen"), mitlegende == 5 ? 5 : 6);
        d.add(370, 0, QStringLiteral("Schriftgröße [mm]: "), 1);
        d.add(0, 28, QStringLiteral("Überschrift:"), 1);
        const int ueber = d.addlang(80, 28, strauffuellen(ueberschrift, 120), 4, 30, 120);
        const int gu = d.add(370, 28, realzutext(8, 2, maghoeheueber / 10), 3);
        const Boxzeilen z = boxzeilenanlegen(d, 8, breiteauto, hoeheauto);
        d.addumrahmung(0, 0, 58, 84, QStringLiteral(" Legendenwerte in mm "));
        const int kon = d.add(0, 140, QStringLiteral("&Konsistenzen"), 9);
        const int bod = d.add(120, 140, QStringLiteral("&Bodenarten  "), 9);
        const int hg = d.add(240, 140, QStringLiteral("&Hintergrundfarbe"), 9);
        const int ok = d.add(0, 168, QStringLiteral("&OK          "), 8);
        const int abbruch = d.add(120, 168, QStringLiteral("&Abbruch     "), 7);
        d.addumrahmung(0, 140, 58, 168, QStringLiteral(" Aktionen "));
        for (int c : {ueber, gu, z.li, z.br, z.brauto, z.ob, z.ho, z.hoauto, kon, bod, hg})
            d.swapaktiv(zeigen, c);
        d.swapaktiv(-z.brauto, z.br);
        d.swapaktiv(-z.hoauto, z.ho);
        const int knopf = d.doit();
        // Cancel discards only the entries of the current pass. What earlier passes took over
        // remains, and uebernommen reports it.
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            status(QString());
            return uebernommen;
        }
        // The snapshot has to come before the first assignment. It also covers the sub-dialog
        // opened at the end of this pass.
        dienst(legendendienste.undospeichern);
        gesichert = false;
        uebernommen = true;
        // While the legend is switched off, the other controls are disabled and their fields keep
        // their values.
        mitlegende = quint8(d.getbool56(zeigen));
        if (mitlegende == 5) {
            ueberschrift = trimleer(unveraendertbehalten(d.gettxt(ueber), ueberschrift, 120));
            // Shown in millimetres but stored in tenths: 3.5 typed is kept as 35, and 4.5 is cut
            // to 4 and kept as 40. A value that is not finite becomes 0.
            double g = maghoeheueber / 10;
            d.getdoub(gu, g);
            maghoeheueber = std::clamp(std::isfinite(g) ? g : 0.0, 0.0, 4.0) * 10;
            boxzeilenlesen(d, z, breiteauto, hoeheauto);
            boxbegrenzen();
        }
        dienst(legendendienste.ungesichert);
        if (knopf == ok) {
            status(QString());
            dienst(legendendienste.neuzeichnen);
            return true;
        }
        if (knopf == hg)
            farbwahl(ro, gr, bl, QStringLiteral("Legenden-Hintergrund"));
        else if (knopf == kon)
            konsistenzeneinstellen();
        else if (knopf == bod)
            bodenarteneinstellen();
    }
}

bool tbodkonlegende::konsistenzeneinstellen()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Legende Konsistenzen / Lagerungsdichten"));
    const int ak = d.add(0, 0, QStringLiteral("alle &Konsistenzen"), mitallekon == 5 ? 5 : 6);
    const int vk = d.add(0, 28, QStringLiteral("nur &vorhandene Konsistenzen"), mitvorhkon == 5 ? 5 : 6);
    d.addumrahmung(0, 0, 58, 28, QStringLiteral("Konsistenzen"));
    const int al = d.add(0, 92, QStringLiteral("alle &Lagerungsdichten"), mitallelag == 5 ? 5 : 6);
    const int vl = d.add(0, 120, QStringLiteral("nur &vorhandene Lagerungsdichten"), mitvorhlag == 5 ? 5 : 6);
    d.addumrahmung(0, 92, 58, 120, QStringLiteral("Lagerungsdichten"));
    const int av = d.add(0, 184, QStringLiteral("alle Verwitterungsstufen"), mitalleverwitterung == 5 ? 5 : 6);
    const int vv =
        d.add(0, 212, QStringLiteral("nur &vorhandene Verwitterungsstufen"), mitvorhverwitterung == 5 ? 5 : 6);
    d.addumrahmung(0, 184, 58, 212, QStringLiteral("Verwitterungsstufen"));
    d.add(0, 268, QStringLiteral("Höhe Signatur [mm]:"), 1);
    const int hs = d.add(230, 268, realzutext(8, 2, konhoehe), 3);
    const int ok = d.add(0, 304, QStringLiteral("&OK        "), 8);
    d.add(150, 304, QStringLiteral("&Abbruch   "), 7);
    // The boxes for "all" and "only present" of a group are linked in both directions, as they are
    // alternatives.
    for (auto [a, b] : {std::pair{ak, vk}, std::pair{al, vl}, std::pair{av, vv}}) {
        d.verknoder(a, b);
        d.verknoder(b, a);
    }
    // Leaves before any field is written, so a cancel changes nothing.
    if (d.doit() != ok)
        return false;
    mitallekon = quint8(d.getbool56(ak));
    mitvorhkon = quint8(d.getbool56(vk));
    mitallelag = quint8(d.getbool56(al));
    mitvorhlag = quint8(d.getbool56(vl));
    mitalleverwitterung = quint8(d.getbool56(av));
    mitvorhverwitterung = quint8(d.getbool56(vv));
    d.getdoub(hs, konhoehe);
    // Written as a negated comparison so that NaN, too, ends at the minimum of 7 mm.
    if (!(konhoehe > 7))
        konhoehe = 7;
    konhoehe = std::min(konhoehe, kMaxBlatthoehe);
    return true;
}

// The button for the user's own list also takes the entries over before it opens that list, then
// this dialog appears again. A cancel after that returns false but does not take those values
// back.
bool tbodkonlegende::bodenarteneinstellen()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Legende Bodenarten"));
        const int vorh =
            d.add(0, 0, QStringLiteral("&vorhandene Bodenarten nehmen"), vorhandenenehmen == 5 ? 5 : 6);
        const int selbst = d.add(0, 32, QStringLiteral("&Bodenarten selbst definieren         "), 9);
        const int hpt = d.add(0, 64, QStringLiteral("&Hauptbodenarten"), mitvorhhptbod == 5 ? 5 : 6);
        const int neb = d.add(175, 64, QStringLiteral("&Nebenbodenarten"), mitvorhnebbod == 5 ? 5 : 6);
        const int lang = d.add(0, 92, QStringLiteral("&Langtext"), mitlangtext == 5 ? 5 : 6);
        const int kurz = d.add(175, 92, QStringLiteral("&Kurztext"), mitkurztext == 5 ? 5 : 6);
        const int sort =
            d.add(0, 120, QStringLiteral("Böden au&fsteigend sortieren"), *bodenaufsteigend == 5 ? 5 : 6);
        d.addumrahmung(0, 0, 58, 120, QStringLiteral("Definition Bodenarten"));
        d.add(0, 176, QStringLiteral("Anzahl Säulen übereinander:"), 1);
        const int anz = d.add(230, 176, intzutext(anzsaeulen, 2), 2);
        d.add(0, 204, QStringLiteral("Säulenbreite [mm]:"), 1);
        const int sb = d.add(160, 204, realzutext(8, 2, saubreite), 3);
        d.add(0, 232, QStringLiteral("Säulenhöhe [mm]:"), 1);
        const int sh = d.add(160, 232, realzutext(8, 2, sauhoehe), 3);
        d.addumrahmung(0, 176, 58, 232, QStringLiteral("Säulenform"));
        const int ok = d.add(0, 280, QStringLiteral("&OK         "), 8);
        d.add(150, 280, QStringLiteral("&Abbruch    "), 7);
        // The user's list can be opened only while the soils of the profiles are not used; main
        // soils, secondary soils and sorting are the reverse case.
        d.swapaktiv(-vorh, selbst);
        for (int c : {hpt, neb, sort})
            d.swapaktiv(vorh, c);
        d.invverknoder(lang, kurz);
        d.invverknoder(kurz, lang);
        const int knopf = d.doit();
        if (knopf != ok && knopf != selbst)
            return false;
        vorhandenenehmen = quint8(d.getbool56(vorh));
        mitlangtext = quint8(d.getbool56(lang));
        mitkurztext = quint8(d.getbool56(kurz));
        // The three switches are disabled while the user's list is in use, so they are read only
        // in the other case and otherwise keep their setting.
        if (vorhandenenehmen == 5) {
            mitvorhhptbod = quint8(d.getbool56(hpt));
            mitvorhnebbod = quint8(d.getbool56(neb));
            *bodenaufsteigend = d.getbool56(sort);
        }
        qint32 n = anzsaeulen;
        d.getint(anz, n);
        anzsaeulen = std::clamp<qint32>(n, 1, kBodenartenMax);
        d.getdoub(sb, saubreite);
        d.getdoub(sh, sauhoehe);
        // Lower limits of 1 mm and 7 mm; the negated form catches NaN as well.
        if (!(saubreite > 1))
            saubreite = 1;
        if (!(sauhoehe > 7))
            sauhoehe = 7;
        // A column larger than the largest sheet cannot show on any, and
        // the paint would place its signatures over an area without end.
        saubreite = std::min(saubreite, kMaxBlatthoehe);
        sauhoehe = std::min(sauhoehe, kMaxBlatthoehe);
        if (knopf == ok)
            return true;
        if (Bodenlegende)
            Bodenlegende->zeigen();
    }
}
