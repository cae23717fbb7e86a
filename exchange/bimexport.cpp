/*
 * Turns the document's boreholes into one XML text and saves it under a name taken from a file
 * dialog. genexml does the talking: it counts, asks, refuses double names, fetches the target and
 * writes, while bimxml builds the bytes line by line through Xmlzeilen. The borehole pass must
 * come first, because it marks in the tables of tbim which soil types, consistencies, groundwater
 * kinds and colours are used, and the type lists behind it are written from those marks. The pass
 * can also change the document, since a borehole may get a new GUID, and it gathers the undefined
 * zone classes for the closing message.
 */
#include "exchange/bimexport.h"

#include "base/blatt.h"
#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/meldungen.h"
#include "exchange/bimtabellen.h"
#include "profiles/profilbloecke.h"
#include "profiles/profildaten.h"
#include "profiles/profilgrunddaten.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace
{

/// A coordinate reference system of the file.
struct Bezugssystem {
    const char* epsg;
    const char* name;
};
/// By the document's coordinate system 1..14.
const Bezugssystem kBezugssysteme[] = {
    {"4647", "UTM_32N_ZONE"}, {"5650", "UTM_33N_ZONE"}, {"5682", "DB_REF_GK_2"}, {"5683", "DB_REF_GK_3"},
    {"5684", "DB_REF_GK_4"},  {"5685", "DB_REF_GK_5"},  {"25832", "UTM_32N"},    {"25833", "UTM_33N"},
    {"32638", "UTM_38N"},     {"31466", "DHDN_GK_2"},   {"31467", "DHDN_GK_3"},  {"31468", "DHDN_GK_4"},
    {"31469", "DHDN_GK_5"},   {"3857", "WebMercator"},
};

QString tiefe(double t) { return realzutext(1, 3, t); }
QString datum(const QDate& d) { return formateinstellungen.toString(d, datumsformat()); }

/// A value as it stands between the double quotes of an attribute:
/// characters XML 1.0 cannot hold are dropped, markup characters and the
/// line breaks and tabs (which a reader would turn into blanks) written as
/// references.
QString xmltext(const QString& text)
{
    // The result is built in a second string, one source character at a time, so the ampersand of
    // a reference just written is not escaped once more.
    QString s;
    s.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character beyond U+FFFF and is copied whole; the ++i skips its
        // second half. A half without its partner reaches the default branch and is dropped, as it
        // has no valid form in UTF-8.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            s += c;
            s += text.at(++i);
            continue;
        }
        switch (c.unicode()) {
        case '&': s += QLatin1String("&amp;"); break;
        case '<': s += QLatin1String("&lt;"); break;
        case '>': s += QLatin1String("&gt;"); break;
        case '"': s += QLatin1String("&quot;"); break;
        case '\'': s += QLatin1String("&apos;"); break;
        case '\t': s += QLatin1String("&#9;"); break;
        case '\n': s += QLatin1String("&#10;"); break;
        case '\r': s += QLatin1String("&#13;"); break;
        default:
            if (!c.isSurrogate() && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF && c.unicode() >= 0x20)
                s += c;
        }
    }
    return s;
}

using Attribute = std::initializer_list<std::pair<const char*, QString>>;

/// The file's lines: each element on a line of its own, indented by the
/// given number of blanks. A tag with attributes ends with a blank before
/// its ">" or "/>", as do all empty elements.
class Xmlzeilen
{
  public:
    // The declaration carries no line end: zeile() puts the break in front of each line, and
    // ende() adds the last one.
    Xmlzeilen() : text(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) {}
    void leer(int einzug, const char* name, Attribute a)
    {
        tag(einzug, name, a);
        text += QLatin1String(" />");
    }
    // The name is kept as a bare pointer until zu() writes the end tag, so it must outlive the
    // element; the callers pass string literals. The attribute list refers to temporaries of the
    // call and is therefore used up at once, not stored.
    void auf(int einzug, const char* name, Attribute a = {})
    {
        tag(einzug, name, a);
        text += a.size() > 0 ? QLatin1String(" >") : QLatin1String(">");
        offen.push_back(name);
    }
    // Closes the innermost open element, whose name comes from the stack. The caller repeats the
    // indent of the matching auf(). Something must be open, as back() and pop_back() need an
    // entry.
    void zu(int einzug)
    {
        zeile(einzug);
        text += QLatin1String("</") + QLatin1String(offen.back()) + QLatin1Char('>');
        offen.pop_back();
    }
    /// An empty line before the next element.
    void leerzeile() { text += QLatin1Char('\n'); }
    /// The bytes: UTF-8 with byte-order mark, CR LF line ends. Line breaks
    /// inside values are references, so every LF is a line end.
    QByteArray ende()
    {
        // The replacement works on the encoded bytes. That cannot damage a character, because in
        // UTF-8 the byte 0x0A stands for nothing but the line feed.
        QByteArray b = text.toUtf8();
        b += '\n';
        b.replace("\n", "\r\n");
        return QByteArray("\xEF\xBB\xBF") + b;
    }

  private:
    void zeile(int einzug) { text += QLatin1Char('\n') + QString(einzug, QLatin1Char(' ')); }
    void tag(int einzug, const char* name, Attribute a)
    {
        zeile(einzug);
        text += QLatin1Char('<') + QLatin1String(name);
        for (const auto& [n, wert] : a)
            text += QLatin1Char(' ') + QLatin1String(n) + QLatin1String("=\"") + xmltext(wert) + QLatin1Char('"');
    }
    QString text;
    std::vector<const char*> offen;
};

/// The main- and additional-type GUID lists of a layer's short text.
void kurztextdeuten(tbim& b, const QString& sktxt, QString& haupt, QString& bei)
{
    // The hyphen counts as a separator like the comma: "S,u-g" becomes "S,u,g," and yields the
    // parts S, u and g. The empty part behind the added comma then ends the loop.
    QString t = sktxt + QLatin1Char(',');
    t.replace(QLatin1Char('-'), QLatin1Char(','));
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    QStringList h, n;
    for (const QString& feld : t.split(QLatin1Char(','))) {
        const QString teil = feld.trimmed();
        // The first empty part ends the reading, so nothing behind a doubled separator is
        // interpreted: of "S,,g" just S counts.
        if (teil.isEmpty())
            break;
        // Row 0 of a table is a placeholder, so index 0 means not found. Each part is looked up in
        // both tables, and one known to both goes into both lists. A hit also marks the type and
        // its colour, which is what brings them into the type lists at the end of the file.
        if (const int i = b.findehauptboden(teil))
            h << b.hauptboeden[size_t(i)].guid;
        if (const int i = b.findebeimengung(teil))
            n << b.beimengungen[size_t(i)].guid;
    }
    haupt = h.join(QLatin1Char(';'));
    bei = n.join(QLatin1Char(';'));
}

/// The zone-class list of a layer: classes of written sets only.
QString zonenklassen(const lag& l, const std::vector<Bimzonensatz>& zonen, const QString& bohrung, int schicht,
                     QStringList& bericht)
{
    QString s;
    for (int f = 1; f <= kHomogenklassenMax; ++f) {
        // A layer holds one class number per set; 0 means that it names no class of this set.
        const qint32 c = l.homoklassennr[f];
        if (c == 0)
            continue;
        const bool satz = f < int(zonen.size());
        // Entry 0 of guid_besch is unused, so a set with three classes has size 4 and the numbers
        // 1 to 3 are defined. A 4, a negative number or a set beyond the vector goes to the
        // report.
        const bool klasse = satz && c >= 1 && c < zonen[size_t(f)].guid_besch.size();
        if (!klasse) {
            bericht << uebersetzedialogtext(QStringLiteral("Bohrung")) + QLatin1Char(' ') + bohrung + QStringLiteral(", ") +
                           uebersetzedialogtext(QStringLiteral("Schicht")) + QLatin1Char(' ') + QString::number(schicht) +
                           QStringLiteral(": ") + uebersetzedialogtext(QStringLiteral("Homogenbereich")) +
                           QLatin1Char(' ') + QString::number(f) + QStringLiteral(", ") +
                           uebersetzedialogtext(QStringLiteral("Klasse")) + QLatin1Char(' ') + QString::number(c) +
                           QLatin1Char(' ') + uebersetzedialogtext(QStringLiteral("nicht definiert"));
            continue;
        }
        const Bimzonensatz& z = zonen[size_t(f)];
        // A class of a set not in use, or one without a valid GUID, is passed over with no report
        // line. Each entry ends with a semicolon, the last one too.
        if (z.aktiv && istguid(z.guid) && istguid(z.guid_besch[c]))
            s += z.guid_besch[c] + QLatin1Char(';');
    }
    return s;
}

/// The groundwater levels of a borehole in the kinds' work fields; true when one was found.
bool grundwasserlesen(tbim& b, const rks& p)
{
    // The table serves one borehole after the other, so its rows are cleared first; otherwise a
    // level of the previous borehole would be written again. The mark vorhanden is left alone, as
    // it gathers the kinds used in the whole file.
    for (size_t k = 1; k < b.GrundwasserpegelTypen.size(); ++k) {
        tGrundwasserpegelTypen& g = b.GrundwasserpegelTypen[k];
        g.depth = -1.0f;
        g.datumvorhanden = false;
        g.sgwstr.clear();
    }
    // The texts belong to rows 1 to 3 by position, that is by the order of kGrundwasser. The rows
    // behind them keep the depth -1 and yield no level.
    const QString* texte[] = {&p.gwpnb_str, &p.gwpang_str, &p.gwpruhe_str};
    bool eines = false;
    for (size_t k = 1; k <= 3 && k < b.GrundwasserpegelTypen.size(); ++k) {
        tGrundwasserpegelTypen& g = b.GrundwasserpegelTypen[k];
        g.sgwstr = *texte[k - 1];
        // An empty text leaves -1, which means no level. A text that is there but does not read as
        // a number counts as depth 0, so its level is still written.
        double d = -1.0;
        if (!g.sgwstr.trimmed().isEmpty() && !liesrealzahl(g.sgwstr, d))
            d = 0;
        // The limits are applied before the narrowing, since converting a double outside the range
        // of float is undefined.
        g.depth = float(std::clamp(d, -1.0e9, 1.0e9)); // a depth, held as a single
        if (g.depth > -0.0001f) {
            g.vorhanden = true;
            g.datumvorhanden = tbim::liesdatum(g.date, g.sgwstr);
            eines = true;
        }
    }
    return eines;
}

} // namespace

QByteArray bimxml(tbim& b, const std::vector<Bimzonensatz>& zonen, const QString& dokumentdatei,
                  QStringList& bericht, bool& guidneu)
{
    // Marks left from an earlier export would otherwise list types that no borehole refers to now.
    b.vorhandenzuruecksetzen();
    // The colour values are fetched again for each export, because the fill-colour table may
    // differ from the state in which the tables were built.
    b.farbenauffrischen();
    guidneu = false;
    Xmlzeilen x;
    x.auf(0, "DrillingProfiles");
    const bool bekannt = koordinatensystem >= 1 && koordinatensystem <= int(std::size(kBezugssysteme));
    // The document counts from 1 and the array from 0: system 7 reads entry 6, EPSG 25832. A
    // number outside 1 to 14 gives empty attributes; the element is written all the same.
    const Bezugssystem bs = bekannt ? kBezugssysteme[koordinatensystem - 1] : Bezugssystem{"", ""};
    x.leer(4, "CoordinateReferenceSystem", {{"epsg", QLatin1String(bs.epsg)}, {"name", QLatin1String(bs.name)}});
    x.auf(4, "Drillings");
    const QString dokument = QStringLiteral("Daten_DB:") + QFileInfo(dokumentdatei).fileName();
    QSet<QString> ids;
    for (int i = 1; i <= anzbohrprofile; ++i) {
        // Empty slots and objects with another bohrung_brunnen are passed over. genexml counts and
        // compares names by the same condition, so these places must change together.
        if (!bohrprofile[i] || bohrprofile[i]->bohrung_brunnen != 0)
            continue;
        rks& p = *bohrprofile[i];
        // A borehole keeps its GUID; one without a valid or with a repeated one gets a new GUID.
        if (!istguid(p.myguid) || ids.contains(p.myguid)) {
            // p is the document's own borehole, so the new GUID stays with it and can be used
            // again by the next export. Of two boreholes with the same GUID, the one in the lower
            // slot keeps it.
            p.myguid = neueguid();
            guidneu = true;
        }
        ids.insert(p.myguid);
        // Without a layer array the count is taken as 0 whatever schct says, which keeps lage()
        // from being called. The borehole's depth is that of its last layer, or 0 without layers.
        const int schichten = p.schicht ? p.schct : 0;
        const double endtiefe = schichten > 0 ? double(p.lage(schichten).tiefe) : 0.0;
        // bohrdatum is a number of days from the base date used here, the same base as in
        // tbim::liesdatum.
        x.auf(8, "Drilling",
              {{"id", p.myguid},
               {"name", p.bez},
               {"date", datum(QDate(1899, 12, 30).addDays(qint64(p.bohrdatum)))},
               {"document", dokument},
               {"depth", tiefe(endtiefe)}});
        // A height text that does not read as a number gives 0, whatever the failed call left in
        // the variable.
        double hoehe = 0;
        if (!liesrealzahl(p.hoehetext, hoehe))
            hoehe = 0;
        x.leer(10, "Position",
               {{"easting", realzutext(1, 2, p.bimrechtswert)},
                {"northing", realzutext(1, 2, p.bimhochwert)},
                {"height", tiefe(hoehe)}});
        // This element is written even for a borehole without layers, whereas those for
        // consistencies and groundwater are left out when there is nothing to hold.
        x.auf(10, "SoilLayers");
        for (int j = 1; j <= schichten; ++j) {
            const lag& l = p.lage(j);
            QString haupt, bei;
            kurztextdeuten(b, l.sktxt1, haupt, bei);
            QString info = l.ftxt;
            if (!l.dtxt11.isEmpty())
                info += QStringLiteral(", ") + l.dtxt11;
            if (!l.dtxt2l.isEmpty())
                info += QStringLiteral(", ") + l.dtxt2l;
            x.leer(14, "SoilLayer",
                   {{"depth", tiefe(l.tiefe)},
                    {"mainTypes", haupt},
                    {"additionalTypes", bei},
                    {"significantLayers", zonenklassen(l, zonen, p.bez, j, bericht)},
                    {"info", info}});
        }
        x.zu(10);
        if (p.konct > 0) {
            x.auf(10, "SoilConsistenceLayers");
            for (int k = 1; k <= std::min<int>(p.konct, kKonsistenzenMax); ++k) {
                const konsz& kz = p.kon[k];
                // The row is found by konart. These numbers all differ in the table, so an
                // interval yields one element at most, and none when its kind has no row.
                for (size_t t = 1; t < b.konsistenzen.size(); ++t) {
                    tkonsistenzen& kt = b.konsistenzen[t];
                    if (kt.mykonart != kz.konart)
                        continue;
                    kt.vorhanden = true;
                    x.leer(14, "SoilConsistenceLayer",
                           {{"top", tiefe(kz.von)}, {"bottom", tiefe(kz.bis)}, {"consistence", kt.guid}});
                }
            }
            x.zu(10);
        }
        if (grundwasserlesen(b, p)) {
            x.auf(10, "GroundwaterLevels");
            for (size_t k = 1; k < b.GrundwasserpegelTypen.size(); ++k) {
                const tGrundwasserpegelTypen& g = b.GrundwasserpegelTypen[k];
                if (g.depth <= -0.001f)
                    continue;
                // Without a readable date the attribute is left out. g.date must not be used then,
                // as it may still hold the date of an earlier borehole.
                if (g.datumvorhanden)
                    x.leer(13, "GroundwaterLevel",
                           {{"type", g.guid}, {"name", g.name}, {"depth", tiefe(g.depth)}, {"date", datum(g.date)}});
                else
                    x.leer(13, "GroundwaterLevel", {{"type", g.guid}, {"name", g.name}, {"depth", tiefe(g.depth)}});
            }
            x.zu(10);
        }
        x.zu(8);
    }
    x.zu(4);

    // A set or class whose GUID is no GUID or was written already is left out.
    x.auf(4, "SignificantLayerTypeSets");
    QSet<QString> zonenids;
    // Tests an id and records it in the same step, so it may be called just once per element. Sets
    // and classes share the one list: a class with the GUID of a set already written is left out
    // as well.
    auto neu = [&zonenids](const QString& id) {
        if (!istguid(id) || zonenids.contains(id))
            return false;
        zonenids.insert(id);
        return true;
    };
    for (size_t f = 1; f < zonen.size() && f <= size_t(kHomogenklassenMax); ++f) {
        const Bimzonensatz& z = zonen[f];
        // The order of the two tests matters: the GUID of a set not in use is not recorded and so
        // cannot block a later set that has the same one.
        if (!z.aktiv || !neu(z.guid))
            continue;
        x.auf(7, "SignificantLayerTypeSet", {{"id", z.guid}, {"name", z.uberschrift}});
        // The class number in a layer is the same k that is written as "order". The description is
        // fetched with value(), which gives an empty text when that list is shorter than the list
        // of GUIDs.
        for (qsizetype k = 1; k < z.guid_besch.size(); ++k)
            if (neu(z.guid_besch[k]))
                x.leer(10, "SignificantLayerType",
                       {{"id", z.guid_besch[k]},
                        {"name", z.beschreibung.value(k)},
                        {"shortName", z.kuerzel},
                        {"order", intzutext(qint32(k), 0)}});
        x.zu(7);
    }
    x.zu(4);

    // Generic because the tables have different row types. It may run over row 0 as well, since
    // the marking loops and lookups start at 1 and leave the placeholder unmarked.
    auto markiert = [](const auto& tabelle) {
        for (const auto& t : tabelle)
            if (t.vorhanden)
                return true;
        return false;
    };
    if (markiert(b.konsistenzen)) {
        x.auf(4, "SoilConsistenceTypes");
        for (size_t t = 1; t < b.konsistenzen.size(); ++t)
            if (b.konsistenzen[t].vorhanden)
                x.leer(8, "SoilConsistenceType", {{"id", b.konsistenzen[t].guid}, {"name", b.konsistenzen[t].name}});
        x.zu(4);
        x.leerzeile();
    }
    if (markiert(b.hauptboeden)) {
        x.auf(4, "SoilMainTypes");
        for (size_t t = 1; t < b.hauptboeden.size(); ++t) {
            const thauptboden& h = b.hauptboeden[t];
            if (h.vorhanden)
                x.leer(7, "SoilMainType",
                       {{"id", h.guid}, {"shortname", h.kuerzel}, {"name", h.name}, {"representation", h.Representation_id}});
        }
        x.zu(4);
    }
    // Additional types are listed whenever a layer names one, so that no
    // reference of a layer points nowhere.
    if (markiert(b.beimengungen)) {
        x.auf(4, "SoilAdditionalTypes");
        for (size_t t = 1; t < b.beimengungen.size(); ++t) {
            const tbeimengungen& h = b.beimengungen[t];
            if (h.vorhanden)
                x.leer(7, "SoilAdditionalType", {{"id", h.guid}, {"shortname", h.kuerzel}, {"name", h.name}});
        }
        x.zu(4);
    }
    if (markiert(b.hauptboeden)) {
        // One representation per id, even when several main types share it.
        x.auf(4, "Representations");
        // The first marked type with an id supplies the name and colour of the representation;
        // later ones with the same id add nothing.
        QSet<QString> geschrieben;
        for (size_t t = 1; t < b.hauptboeden.size(); ++t) {
            const thauptboden& h = b.hauptboeden[t];
            if (!h.vorhanden || geschrieben.contains(h.Representation_id))
                continue;
            geschrieben.insert(h.Representation_id);
            x.leer(7, "Representation", {{"id", h.Representation_id}, {"name", h.name}, {"color", h.farben_id}});
        }
        x.zu(4);
    }
    if (markiert(b.GrundwasserpegelTypen)) {
        x.auf(4, "GroundWaterLevelTypes");
        for (size_t t = 1; t < b.GrundwasserpegelTypen.size(); ++t)
            if (b.GrundwasserpegelTypen[t].vorhanden)
                x.leer(8, "GroundWaterLevelType",
                       {{"id", b.GrundwasserpegelTypen[t].guid}, {"name", b.GrundwasserpegelTypen[t].name}});
        x.zu(4);
    }
    // Colours are marked through additional types too, so this list can hold a colour that no
    // representation above names.
    if (markiert(b.bimfarben)) {
        x.auf(4, "Colors");
        for (size_t t = 1; t < b.bimfarben.size(); ++t) {
            const tfarben& f = b.bimfarben[t];
            if (f.vorhanden)
                x.leer(7, "Color",
                       {{"id", f.guid},
                        {"name", f.name},
                        {"r", intzutext(f.r, 0)},
                        {"g", intzutext(f.g, 0)},
                        {"b", intzutext(f.b, 0)}});
        }
        x.zu(4);
    }
    x.zu(0);
    return x.ende();
}

bool genexml(tbim& b, const std::vector<Bimzonensatz>& zonen, const QString& dokumentdatei, void (*ungesichert)())
{
    // The texts go through fromUtf8 because several of them contain umlauts.
    auto u = [](const char* text) { return uebersetzedialogtext(QString::fromUtf8(text)); };
    int anzahl = 0;
    for (int i = 1; i <= anzbohrprofile; ++i)
        if (bohrprofile[i] && bohrprofile[i]->bohrung_brunnen == 0)
            ++anzahl;
    if (anzahl == 0) {
        meldungfehler(u("Datei: ") + QLatin1Char('|') + QFileInfo(dokumentdatei).fileName() + QLatin1Char('|') +
                          u("enthält keine Bohrungen!"),
                      1);
        return false;
    }
    const QString zaehl = u("Datei enthält ") + QString::number(anzahl) +
                          (anzahl == 1 ? u(" Bohrung.") : u(" Bohrungen."));
    const QString frage = u("BIM-Daten als xml-Datei erzeugen?") + QStringLiteral("||") +
                          u("Es wird der Kurztext jeder Schicht interpretiert.") + QLatin1Char('|') +
                          u("Verwendet werden die Texte, Kürzel usw.") + QLatin1Char('|') +
                          u("in der Datei \"SEPKURZ.TXT\" aus den") + QLatin1Char('|') +
                          u("Bereichen Petrographie Haupt- und Nebengemenge.") + QStringLiteral("||") + zaehl;
    if (!meldungbestaetigenok(frage, 1))
        return false;
    // Compares each pair of boreholes once and stops at the first equal name. The number in the
    // message is that of the lower slot of the pair.
    for (int i = 1; i <= anzbohrprofile; ++i)
        for (int j = i + 1; j <= anzbohrprofile; ++j) {
            const rks* a = bohrprofile[i].get();
            const rks* c = bohrprofile[j].get();
            if (a && c && a->bohrung_brunnen == 0 && c->bohrung_brunnen == 0 && a->bez == c->bez) {
                meldungfehler(QStringLiteral("Bezeichnung der Bohrung-Nr.:") + QString::number(i) + QLatin1Char('"') +
                              a->bez + QLatin1Char('"') + QLatin1Char('|') + QStringLiteral("doppelt vorhanden !"));
                return false;
            }
        }
    const QFileInfo doc(dokumentdatei);
    // The proposed name lies beside the document and replaces just its last suffix: "a.b.c"
    // becomes "a.b.xml".
    b.xmlname = doc.path() + QLatin1Char('/') + doc.completeBaseName() + QStringLiteral(".xml");
    QString muster = b.xmlname;
    // From here on the target is whatever b.xmlname holds after the dialog.
    if (!dateispeicherndialog(muster, b.xmlname))
        return false;
    QStringList bericht;
    bool guidneu = false;
    const QByteArray daten = bimxml(b, zonen, dokumentdatei, bericht, guidneu);
    // Called before the writing, because the GUIDs in the document have already changed even if
    // the file then fails. The pointer may be null.
    if (guidneu && ungesichert)
        ungesichert();
    TextFileWriter w;
    if (w.open(b.xmlname, TextEncoding::Utf8))
        w.writeBytes(daten);
    // The export counts as done only when commit() succeeds as well; a failed open skips the
    // writing and ends in the same message.
    if (!w.isOpen() || !w.commit()) {
        meldungfehler(QStringLiteral("Datei kann nicht geschrieben werden:|") + b.xmlname + QLatin1Char('|') +
                      w.errorString());
        return false;
    }
    QString text = u("Datei: ") + QLatin1Char('|') + b.xmlname + QLatin1Char('|') + u("erzeugt.");
    // The report does not make the export fail: the file has been written, and the message names
    // what it lacks.
    if (!bericht.isEmpty()) {
        // A box the screen can hold: the first lines, and how many more.
        constexpr qsizetype kBerichtzeilen = 10;
        text += QStringLiteral("||") + u("Nicht geschrieben:") + QLatin1Char('|') +
                bericht.mid(0, kBerichtzeilen).join(QLatin1Char('|'));
        // With 13 report lines the box shows 10 and says that 3 more exist.
        if (bericht.size() > kBerichtzeilen)
            text += QLatin1Char('|') + u("und %1 weitere").arg(bericht.size() - kBerichtzeilen);
    }
    meldungbestaetigen(text, 1);
    return true;
}
