/*
 * Reads a DXF file as pairs of a group code and a value and turns its entities into lines, texts
 * and polygons. lieszeilenpaar leaves the current pair in gruppe_ and wert_; a reader stops at the
 * next group 0 and leaves it there for the loop that called it. Header and tables have to come
 * first, since text coding, colours and dashes are looked up while entities are read. Block
 * definitions pass through the same entity readers into a store, from which INSERT copies them.
 * The state of one import lives in lauf_, made and dropped by lesen.
 */
#include "dxf/dxfleser.h"

#include "base/abbruchdialog.h"
#include "base/dateidialoge.h"
#include "base/farbdialog.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "dxf/dxffarbe.h"
#include "graphics/zeichensatz.h"
#include "platform/encoding.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kPi = std::numbers::pi;
/// Time between two looks at the abort dialog.
constexpr qint64 kAbbruchAbstandMs = 100;
/// Bulges and widths at or below this count as none.
constexpr double kKeineAusbuchtung = 0.000001;

/// Removes every character up to the blank (control characters too) at both ends.
QString beschneiden(const QString& s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && s.at(a).unicode() <= 0x20)
        ++a;
    while (e > a && s.at(e - 1).unicode() <= 0x20)
        --e;
    return (a == 0 && e == s.size()) ? s : s.mid(a, e - a);
}

double grenze(double v, double lo, double hi) { return std::clamp(v, lo, hi); }

/// Turns (x, y) about (xm, ym) by the angle whose cosine and sine are given.
void drehe(double& x, double& y, double xm, double ym, double c, double s)
{
    const double dx = x - xm, dy = y - ym;
    x = xm + dx * c - dy * s;
    y = ym + dy * c + dx * s;
}

bool gleich(const rcolor_ext& a, const rcolor_ext& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// Whether a file of the release named by $ACADVER codes its texts in
/// UTF-8: AC1021 (AutoCAD 2007) and later do, older ones use the code page.
bool utf8abversion(const QString& acadver)
{
    bool zahl = false;
    const int nummer = acadver.startsWith(QLatin1String("AC")) ? acadver.mid(2).toInt(&zahl) : 0;
    return zahl && nummer >= 1021;
}

} // namespace

// Replaces the %% codes of DXF texts by their characters: "%%c20%%p0.1" becomes "Ø20±0.1". The
// switches for underline and overline have no counterpart in the result and are removed.
QString ersetzesonderzeichen(const QString& s)
{
    if (!s.contains(QLatin1String("%%")))
        return s;
    QString t = s;
    for (const char* weg : {"%%u", "%%U", "%%o", "%%O"})
        t.remove(QLatin1String(weg));
    t.replace(QLatin1String("%%d"), QStringLiteral("°")).replace(QLatin1String("%%D"), QStringLiteral("°"));
    t.replace(QLatin1String("%%p"), QStringLiteral("±")).replace(QLatin1String("%%P"), QStringLiteral("±"));
    t.replace(QLatin1String("%%c"), QStringLiteral("Ø")).replace(QLatin1String("%%C"), QStringLiteral("Ø"));
    t.replace(QLatin1String("%%%"), QStringLiteral("%"));
    return t;
}

namespace
{

/// The value of the `n` hex digits at `pos` of `s`; -1 when there are not
/// `n` of them there.
qint64 hexwert(const QString& s, qsizetype pos, int n)
{
    if (pos + n > s.size())
        return -1;
    qint64 v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[pos + i].unicode();
        const int ziffer = c >= u'0' && c <= u'9'   ? c - u'0'
                           : c >= u'a' && c <= u'f' ? c - u'a' + 10
                           : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                    : -1;
        if (ziffer < 0)
            return -1;
        v = v * 16 + ziffer;
    }
    return v;
}

/// The value of a four-digit escape at `pos`; -1 when there is none.
qint64 escapewert(const QString& s, qsizetype pos)
{
    return QStringView(s).mid(pos, 3) == u"\\U+" ? hexwert(s, pos + 3, 4) : -1;
}

bool hochsurrogat(qint64 c) { return c >= 0xD800 && c <= 0xDBFF; }
bool tiefsurrogat(qint64 c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// A character of 16 bits that a text may hold on its own.
bool textzeichen(qint64 c)
{
    // Shuts out control characters and single surrogate halves. An escape that names one of them
    // stays in the text as written.
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !hochsurrogat(c) && !tiefsurrogat(c) && c <= 0xFFFF;
}

} // namespace

// Walks the text once and decodes its \U+ escapes; "\U+00D8" becomes Ø. "\U+0041BCDE" shows why
// the range is tested: its eight digits give 0x41BCDE, beyond 0x10FFFF, so the first four are
// taken as A and BCDE stays as text.
QString dxfunicodeescapes(const QString& s)
{
    if (!s.contains(QLatin1String("\\U+")))
        return s;
    QString t;
    t.reserve(s.size());
    for (qsizetype i = 0; i < s.size();) {
        const qint64 c = escapewert(s, i);
        if (c >= 0) {
            // Eight digits beyond 16 bits before four: a four-digit escape
            // of U+0001 to U+0010 would be a control character anyway.
            const qint64 lang = hexwert(s, i + 3, 8);
            // An eight-digit escape spans the three characters \U+ and its digits, hence 11. The
            // four-digit form spans 7, and a surrogate pair written as two such escapes 14.
            if (lang >= 0x10000 && lang <= 0x10FFFF) {
                const char32_t zeichen = char32_t(lang);
                t += QString::fromUcs4(&zeichen, 1);
                i += 11;
                continue;
            }
            if (hochsurrogat(c) && tiefsurrogat(escapewert(s, i + 7))) {
                t += QChar(char16_t(c));
                t += QChar(char16_t(escapewert(s, i + 7)));
                i += 14;
                continue;
            }
            if (textzeichen(c)) {
                t += QChar(char16_t(c));
                i += 7;
                continue;
            }
        }
        t += s[i];
        ++i;
    }
    return t;
}

/// The state of one import, made at its start and dropped at its end.
struct tdxf::Lauf {
    TextFileReader* datei = nullptr;     ///< the file being read
    bool utf8 = false;                   ///< texts in UTF-8 ($ACADVER AC1021 on), else the code page
    bool globalfehler = false;           ///< a pair could not be read (end of the file)
    std::vector<tlayer> layer;           ///< layer table
    QHash<QString, int> layerindex;      ///< first entry of each layer name
    std::vector<tltype> ltype;           ///< line-type table
    QHash<QString, int> ltypeindex;      ///< first entry of each line-type name
    TObjektliste bloecke;                ///< the elements of every block definition
    std::array<std::unique_ptr<treclinietexte>, kMaxDxfBloecke> reclt; ///< block records
    treclinietexte verworfenerblock;     ///< stands in for a block beyond the limit
    treclinietexte* imbau = nullptr;     ///< the block being defined
    qint32 anzinserts = 0;               ///< block being filled; after BLOCKS the last block
    bool fuerinsert = false;             ///< elements go to the block store
    qint64 elemente = 0;                 ///< elements handed on or stored so far
    qint64 einfuegungsgrenze = -1;       ///< where the INSERT being expanded stops (-1: none)
    // Polylines.
    qint32 polymeibits = 0;              ///< meibits of the POLYLINE header
    rcolor_ext polyfarbe;                ///< own colour of the POLYLINE: its layer's or its group 62
    bool polygongeschlossen = false;     ///< the current polyline is closed
    double stdanfdicke = 0, stdenddicke = 0; ///< default start and end width of its segments
    // Abort dialog.
    bool mitdialog = false;              ///< the abort dialog is shown
    QElapsedTimer uhr;                   ///< time since the last look at it
    QString letzterbefehl;               ///< name of the item counted last
};

/// The values of one INSERT or DIMENSION.
struct tdxf::Einfuegung {
    double ix = 0, iy = 0;       ///< insertion point
    double sx = 1, sy = 1;       ///< scale factors
    double spaltenabstand = 0, zeilenabstand = 0; ///< column and row spacing
    double drehung = 0;          ///< rotation in degrees
    qint32 spalten = 1, zeilen = 1; ///< column and row count
    qint32 meibits = 0;          ///< the insert's flags
    rcolor_ext farbe;            ///< its colour
    qint32 art = 0;              ///< its dash kind
    double laenge = 5.0;         ///< its dash length
};

// lauf_ is still null here, which liniezuruecksetzen allows for. That call has to come before
// neuespolygon, which copies linie.penw into the outline pen.
tdxf::tdxf()
{
    dxfname = arbeitsverzeichnis + QStringLiteral("NONAME.DXF");
    dxfpfad = dxfname;
    liniezuruecksetzen();
    neuespolygon(true, true, rcolor_ext{});
}

// Defaulted in this place because Lauf is complete only in this source, and deleting the object
// held by lauf_ needs the complete type.
tdxf::~tdxf() = default;

// Dialogs -----------------------------------------------------------------------

bool tdxf::einstellungsdialog()
{
    tdiajobu& d = *mydiajobu;
    // Each pass builds the box anew from the members, so what was entered has to be stored in them
    // before a continue, or the next pass would show the old values. The switches hold 5 for on
    // and 6 for off, apart from alsanifontlesen, where 6 is the ticked state.
    for (;;) {
        d.init(hclientfenster, QStringLiteral("DXF-Import einstellen"), 0);
        int y = 0;
        // The box says what it does: ticked, the texts are taken as OEM and converted.
        const int oem = d.add(0, y, QStringLiteral("Texte in DXF-Datei im &OEM-Format"), d.setze56(alsanifontlesen == 6));
        y += 32;
        d.add(0, y, QStringLiteral("Faktor Schriftgröße [-]:"), 1);
        const int fak = d.add(200, y, realzutext(7, 4, faktorschriftgroesse), 4);
        y += 32;
        d.add(0, y, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int stift = d.add(200, y, realzutext(7, 4, standardstiftbreite), 4);
        y += 32;
        const int solid = d.add(0, y, QStringLiteral("&Befehle \"TRACE\" und \"SOLID\" ohne Füllung"),
                                trace_und_solid_alslinien == 5 ? 5 : 6);
        y += 36;
        struct Zeile {
            const char* text;
            rcolor_ext* farbe;
            qint32* schalter;
            const char* titel;
            int knopf = 0, haken = 0;
        };
        std::array<Zeile, 3> zeilen{{{"Standard-Linienfarbe", &stdline, &mitstandardfarbelinien, "Linienfarbe"},
                                     {"Standard-Textfarbe  ", &stdtext, &mitstandardfarbetexte, "Textfarbe"},
                                     {"Standard-Füllfarbe  ", &stdpoly, &mitstandardfarbefuellung, "Füllfarbe"}}};
        for (size_t i = 0; i < zeilen.size(); ++i) {
            Zeile& z = zeilen[i];
            z.knopf = d.addfarbbutton(0, y, QString::fromUtf8(z.text), 9, QStringLiteral("DDD"), z.farbe->r,
                                      z.farbe->g, z.farbe->b);
            z.haken = d.add(250, y, QStringLiteral("verwenden"), *z.schalter == 5 ? 5 : 6);
            d.setzeaktiv(z.knopf, *z.schalter == 5);
            d.swapaktiv(z.haken, z.knopf);
            y += i + 1 < zeilen.size() ? 32 : 48;
        }
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch "), 7);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf <= 0)
            return false;

        alsanifontlesen = d.getbool56(oem) == 5 ? 6 : 5;
        trace_und_solid_alslinien = d.getbool56(solid);
        for (Zeile& z : zeilen)
            *z.schalter = d.getbool56(z.haken);
        // The factor goes through a local copy, so a negative entry is not stored and the box
        // comes back with the last accepted one; the ticks taken over above stay changed.
        double faktor = faktorschriftgroesse;
        d.getdoub(fak, faktor);
        if (faktor < 0.0) {
            meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")),
                              uebersetzedialogtext(QStringLiteral("Faktor < 0.0 !")) + QLatin1Char('|'), QStringLiteral("OK      |"),
                              kMeldungUnuebersetzt, 1);
            continue;
        }
        faktorschriftgroesse = faktor;
        d.getdoub(stift, standardstiftbreite);
        // Written as a negation so that a value that is not a number becomes 0 too, along with the
        // negative ones.
        if (!(standardstiftbreite > 0))
            standardstiftbreite = 0;
        if (standardstiftbreite > 2.0 &&
            meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Stiftbreite wirklich > 2.0 mm !|"),
                        QStringLiteral("OK      |Abbruch|"), 0, 1) == 2)
            continue;
        if (knopf == ok)
            return true;
        // Neither OK nor Abbruch: if a colour button was pressed, its colour is edited in place,
        // and the next pass rebuilds the box with it.
        for (Zeile& z : zeilen)
            if (knopf == z.knopf)
                farbdialog(z.farbe->r, z.farbe->g, z.farbe->b, QString::fromUtf8(z.titel), 0);
    }
}

bool tdxf::dodxf()
{
    if (!einstellungsdialog())
        return false;
    if (!dateioeffnendialog(dxfpfad, dxfname))
        return false;
    return dxfdateilesen(dxfname);
}

// The import run ----------------------------------------------------------------

bool tdxf::dxfdateilesen(const QString& name)
{
    TextFileReader f;
    if (!oeffnetextlesen(f, name, 1)) {
        meldungsboxmitton(uebersetzedialogtext(QStringLiteral("Fehler")),
                          uebersetzedialogtext(QStringLiteral("Kann Datei")) + QStringLiteral(" |") + name + QLatin1Char('|') +
                              uebersetzedialogtext(QStringLiteral("nicht öffnen !")) + QLatin1Char('|'),
                          QStringLiteral("OK      |"), kMeldungUnuebersetzt, 1);
        return false;
    }
    return lesen(f);
}

bool tdxf::dxfdatenlesen(const QByteArray& daten, const QString& name)
{
    TextFileReader f;
    f.openBytes(daten, name);
    return lesen(f);
}

// Runs one import over an open reader. The loop looks for "SECTION", takes the name from the pair
// after it and passes control to the matching reader; other sections are skimmed pair by pair. A
// false from a section reader ends the import. The result is true even then: damage and dropped
// elements show in vollstaendiggeladen, and what was handed on before stays.
bool tdxf::lesen(TextFileReader& f)
{
    vollstaendiggeladen = true;
    anzbefehle = 0;
    lauf_ = std::make_unique<Lauf>();
    Lauf& L = *lauf_;
    L.datei = &f;
    if (mitabbruchdialog) {
        if (!abbruchdialog)
            abbruchdialog = new tabbruchdialog(QStringLiteral("DXF-Import"), QString(), QString());
        // A dialog already active was started elsewhere. mitdialog then stays false, so this run
        // neither asks it nor closes it at the end.
        if (!abbruchdialog->binaktiv()) {
            abbruchdialog->fenstertext = uebersetzedialogtext(QStringLiteral("DXF-Import"));
            abbruchdialog->starten(2);
            abbruchdialog->setzefragetext(QStringLiteral("DXF-Import abbrechen ?"), 0);
            L.mitdialog = true;
            L.uhr.start();
        }
    }

    for (;;) {
        if (abbruchgefragt())
            break;
        if (!lieszeilenpaar() || L.globalfehler)
            break;
        if (gruppe_ != 0)
            continue;
        if (wert_ == QLatin1String("EOF"))
            break;
        if (wert_ != QLatin1String("SECTION"))
            continue;
        if (!lieszeilenpaar())
            break;
        if (gruppe_ != 2)
            continue;
        bool weiter = true;
        if (wert_ == QLatin1String("HEADER")) {
            weiter = liesheader();
        } else if (wert_ == QLatin1String("TABLES")) {
            weiter = liestables();
        } else if (wert_ == QLatin1String("BLOCKS")) {
            weiter = liesblocks();
            // liesblocks leaves the number of blocks in anzinserts. From here on it is the index
            // of the last one, as sucheblock reads it: three blocks give 2, none gives 0.
            L.anzinserts = std::max(L.anzinserts - 1, 0);
        } else if (wert_ == QLatin1String("ENTITIES")) {
            // Elements go to the drawing from here on; liesblocks sets fuerinsert and does not
            // clear it, so without this they would still land in the block store.
            L.fuerinsert = false;
            L.imbau = nullptr;
            weiter = liesentities(true);
        }
        if (!weiter)
            break;
    }

    if (L.mitdialog && abbruchdialog)
        abbruchdialog->beenden();
    lauf_.reset();
    dxfmeldung();
    return true;
}

// Reads one group code and its value. At the end of the file it sets globalfehler and leaves the
// old gruppe_ in place, so a caller has to test the result before it looks at the pair. A code
// that is no number also clears vollstaendiggeladen.
bool tdxf::lieszeilenpaar()
{
    Lauf& L = *lauf_;
    // A DXF line ends at its LF; carriage returns anywhere in it (doubled
    // before the LF by a file written twice in text mode) are dropped.
    QByteArrayView zeile;
    if (!L.datei->readLfView(zeile)) {
        L.globalfehler = true;
        return false;
    }
    code_ = beschneiden(platform::fromCp1252(zeile));
    if (!L.datei->readLfView(zeile)) {
        L.globalfehler = true;
        return false;
    }
    // The coding can change during the run: liesheader sets utf8 when it meets $ACADVER, and
    // values read after that are decoded as UTF-8.
    wert_ = beschneiden(L.utf8 ? QString::fromUtf8(zeile) : platform::fromCp1252(zeile));
    bool ok = false;
    gruppe_ = code_.toInt(&ok);
    if (!ok) {
        // A group code is always a whole number. A line lost or added before
        // this one shifts every pair after it, names would be read as group
        // codes: the file is damaged, and what was read before it stays.
        gruppe_ = -1;
        L.globalfehler = true;
        vollstaendiggeladen = false;
        return false;
    }
    return true;
}

void tdxf::befehlgelesen(const QString& name)
{
    ++anzbefehle;
    if (lauf_)
        lauf_->letzterbefehl = name;
}

// A file in UTF-8 overrides the OEM setting, since its values are already decoded and a second
// conversion would spoil them.
bool tdxf::oemtexte() const { return alsanifontlesen == 6 && !(lauf_ && lauf_->utf8); }

// The loops over sections, blocks and entities ask this on each round. The dialog is looked at no
// more than once in 100 ms, because updating its two lines for each entity would slow the import.
bool tdxf::abbruchgefragt()
{
    Lauf& L = *lauf_;
    if (!L.mitdialog || !abbruchdialog || L.uhr.elapsed() < kAbbruchAbstandMs)
        return false;
    L.uhr.restart();
    abbruchdialog->setzetext(uebersetzedialogtext(QStringLiteral("Befehl-Nr. ")) + intzutext(anzbefehle, 1), 1, 1);
    abbruchdialog->setzetext(uebersetzedialogtext(QStringLiteral("Befehl: ")) + L.letzterbefehl, 2, 1);
    return abbruchdialog->abbrechen();
}

void tdxf::dxfmeldung()
{
    meldungsbox(QStringLiteral("DXF-Import"), intzutext(anzbefehle, 1) + QStringLiteral(" Befehle gelesen |"),
                QStringLiteral("OK      |"), 0, 1);
}

// Tables ------------------------------------------------------------------------

const tlayer* tdxf::suchelayer(const QString& name) const
{
    // The pointer returned points into the vector and is valid until the next entry is added to
    // the table. The callers take nullptr as "use the defaults".
    const auto it = lauf_->layerindex.constFind(beschneiden(name));
    return it == lauf_->layerindex.cend() ? nullptr : &lauf_->layer[size_t(*it)];
}

const tltype* tdxf::sucheltype(const QString& name) const
{
    const auto it = lauf_->ltypeindex.constFind(beschneiden(name));
    return it == lauf_->ltypeindex.cend() ? nullptr : &lauf_->ltype[size_t(*it)];
}

// A layer hides its elements when its colour number is negative (switched off) or bit 1 of its
// flags is set (frozen). A layer missing from the table counts as visible, so a file without
// tables still shows its drawing.
bool tdxf::ebenesichtbar(const QString& name) const
{
    const tlayer* l = suchelayer(name);
    return !l || (l->farbnr >= 0 && (l->meibits & 1) == 0);
}

// Gives the colour and dashes an element takes from its layer, going from the layer to its line
// type by name. Black, dash kind 0 and length 5 are set first and remain where the layer or the
// line type is unknown.
void tdxf::ebenenattribute(const QString& name, rcolor_ext& farbe, qint32& art, double& laenge) const
{
    farbe = rcolor_ext{};
    art = 0;
    laenge = 5.0;
    const tlayer* l = suchelayer(name);
    if (!l)
        return;
    farbe = dxffarbe(l->farbnr);
    if (const tltype* t = sucheltype(l->ltypename)) {
        art = t->art;
        laenge = grenze(t->laenge, 5.0, 10.0);
    }
}

void tdxf::linientypattribute(const QString& name, qint32& art, double& laenge) const
{
    art = 0;
    laenge = 5.0;
    if (const tltype* t = sucheltype(name)) {
        art = t->art;
        laenge = grenze(t->laenge, 5.0, 10.0);
    }
}

// Takes the sheet size from the limits and the text coding from $ACADVER. The corners start
// reversed, at 1 and -1, so a file without limits gives a width and height of -1 - 1 = -2. False
// means that the pairs ran out inside the header.
bool tdxf::liesheader()
{
    if (!lieszeilenpaar())
        return false;
    double xmin = 1, ymin = 1, xmax = -1, ymax = -1;
    for (;;) {
        if (gruppe_ == 0 && wert_ == QLatin1String("ENDSEC"))
            break;
        const bool bekannt = gruppe_ == 9 && (wert_ == QLatin1String("$LIMMIN") || wert_ == QLatin1String("$LIMMAX") ||
                                               wert_ == QLatin1String("$PSLTSCALE") ||
                                               wert_ == QLatin1String("$LTSCALE"));
        if (!bekannt) {
            // The release that wrote the file decides how its texts are
            // coded; the variable is not counted as one read.
            const bool version = gruppe_ == 9 && wert_ == QLatin1String("$ACADVER");
            if (!lieszeilenpaar())
                return false;
            if (version && gruppe_ == 1)
                lauf_->utf8 = utf8abversion(wert_);
            continue;
        }
        // The variable's pairs up to the next "0" or "9" group; only the
        // limits are kept, the line-type scales change nothing read here.
        const QString name = wert_;
        for (;;) {
            if (!lieszeilenpaar())
                return false;
            // This pair begins the next variable or closes the section. It stays in gruppe_ and
            // wert_, and the outer loop judges it before another pair is read.
            if (gruppe_ == 0 || gruppe_ == 9)
                break;
            if (gruppe_ == 10 || gruppe_ == 20) {
                const bool min = name == QLatin1String("$LIMMIN");
                if (min || name == QLatin1String("$LIMMAX"))
                    textzureal(wert_, gruppe_ == 10 ? (min ? xmin : xmax) : (min ? ymin : ymax));
            }
        }
        befehlgelesen(name);
    }
    dxfblattbreite = xmax - xmin;
    dxfblatthoehe = ymax - ymin;
    return true;
}

// Passes over the section until a LAYER or LTYPE entry begins. liestabelle stops on a pair that
// belongs to what follows, so the loop tests that pair without reading; a read there could skip
// the ENDSEC. True is returned at the end of the file too, where globalfehler stops lesen.
bool tdxf::liestables()
{
    if (!lieszeilenpaar())
        return true;
    for (;;) {
        if (gruppe_ == 0 && wert_ == QLatin1String("ENDSEC"))
            return true;
        if (gruppe_ == 0 && wert_ == QLatin1String("LAYER")) {
            if (!lieslayer())
                return true;
            continue;
        }
        if (gruppe_ == 0 && wert_ == QLatin1String("LTYPE")) {
            if (!liesltype())
                return true;
            continue;
        }
        if (!lieszeilenpaar())
            return true;
    }
}

// Reads the entries of one table up to the first group 0 with another name. Group 2 creates an
// entry and the groups after it go to feld; groups ahead of the name, such as a handle, are passed
// over because eintrag is still null. False means that the pairs ran out.
template <class Eintrag, class Feld>
bool tdxf::liestabelle(const QString& name, std::vector<Eintrag>& eintraege, QHash<QString, int>& index, Feld feld)
{
    Eintrag* eintrag = nullptr;
    Eintrag verworfen;
    for (;;) {
        if (!lieszeilenpaar())
            return false;
        if (gruppe_ == 0) {
            befehlgelesen(name);
            if (wert_ == name) {
                // Cleared so that groups of the next entry that stand before its name are not
                // written into the one just finished.
                eintrag = nullptr;
                continue;
            }
            return true;
        }
        if (gruppe_ == 2) {
            // An entry beyond the table is read and dropped.
            if (qsizetype(eintraege.size()) >= kMaxDxfTabelleneintraege) {
                vollstaendiggeladen = false;
                verworfen = Eintrag{};
                eintrag = &verworfen;
                continue;
            }
            eintraege.push_back(Eintrag{});
            // Taken anew after push_back, which may move the vector's entries elsewhere.
            eintrag = &eintraege.back();
            eintrag->name = wert_;
            if (!index.contains(wert_))
                index.insert(wert_, int(eintraege.size() - 1));
            continue;
        }
        if (eintrag)
            feld(*eintrag);
    }
}

// A colour that cannot be read becomes 250, which dxffarbe gives as black; unreadable flags become
// 0, which leaves the layer unfrozen.
bool tdxf::lieslayer()
{
    return liestabelle(QStringLiteral("LAYER"), lauf_->layer, lauf_->layerindex, [this](tlayer& e) {
        if (gruppe_ == 6)
            e.ltypename = wert_;
        else if (gruppe_ == 62 && !textzuint(wert_, e.farbnr))
            e.farbnr = 250;
        else if (gruppe_ == 70 && !textzuint(wert_, e.meibits))
            e.meibits = 0;
    });
}

// Derives the dash kind from the picture of the line in its description, group 3. The order of the
// tests counts, with two adjoining dots first. "__ . __ . __" holds neither ".." nor "_ _" and
// gives 2, "__ __ __" gives 1, and a description without such a pattern gives 0.
bool tdxf::liesltype()
{
    return liestabelle(QStringLiteral("LTYPE"), lauf_->ltype, lauf_->ltypeindex, [this](tltype& e) {
        if (gruppe_ == 3) {
            if (wert_.contains(QLatin1String("..")))
                e.art = 3;
            else if (wert_.contains(QLatin1String("_ _")) || wert_.contains(QLatin1String("- -")))
                e.art = 1;
            else if (wert_.contains(QLatin1String("__ .")) || wert_.contains(QLatin1String("-- .")))
                e.art = 2;
            else
                e.art = 0;
        } else if (gruppe_ == 40) {
            if (!textzureal(wert_, e.laenge))
                e.laenge = 5.0;
            e.laenge = grenze(e.laenge, 5.0, 10.0);
        }
    });
}

// Blocks and the entity loop ------------------------------------------------------

bool tdxf::liesblocks()
{
    // Reads block after block: the header pairs up to the next group 0, then the elements through
    // liesentities into bloecke. A block's elements are the range from objnr1 up to but not
    // including objnr2, which works because blocks are read one after the other and new elements
    // go to the end. False is returned only when the user aborts.
    Lauf& L = *lauf_;
    L.fuerinsert = true;
    if (!lieszeilenpaar())
        return true;
    for (;;) {
        if (abbruchgefragt())
            return false;
        if (gruppe_ == 0 && wert_ == QLatin1String("ENDSEC"))
            return true;
        if (!(gruppe_ == 0 && wert_ == QLatin1String("BLOCK"))) {
            if (!lieszeilenpaar())
                return true;
            continue;
        }
        // A block beyond the limit is read and dropped.
        const bool verworfen = L.anzinserts >= kMaxDxfBloecke;
        treclinietexte* r = &L.verworfenerblock;
        if (verworfen) {
            vollstaendiggeladen = false;
        } else {
            auto& platz = L.reclt[size_t(L.anzinserts)];
            if (!platz)
                platz = std::make_unique<treclinietexte>();
            r = platz.get();
        }
        *r = treclinietexte{};
        // The range starts empty. While the block is being read, an INSERT of its own name finds
        // it and copies nothing, so a block that contains itself does not run on.
        r->objnr1 = r->objnr2 = L.bloecke.count();
        for (;;) {
            if (!lieszeilenpaar())
                return true;
            if (gruppe_ == 0)
                break;
            switch (gruppe_) {
            case 2:
            case 3:
                r->bezei = wert_;
                break;
            case 8:
                r->mylayername = wert_;
                break;
            case 10:
                textzureal(wert_, r->basisx);
                break;
            case 20:
                textzureal(wert_, r->basisy);
                break;
            case 67: {
                qint32 b = 0;
                if (textzuint(wert_, b) && (b & 1))
                    r->binsichtbar = false;
                break;
            }
            default:
                break;
            }
        }
        // From here to the end of the block, an INSERT that names a block not yet defined is noted
        // in r, to be resolved when r itself is inserted.
        L.imbau = r;
        const bool weiter = liesentities(false);
        L.imbau = nullptr;
        if (verworfen) {
            // Takes the elements of the dropped block out of the store again, from the end, so the
            // ranges of the blocks before it stay right.
            while (L.bloecke.count() > r->objnr1)
                L.bloecke.deleteindex(L.bloecke.count() - 1);
        } else {
            r->objnr2 = L.bloecke.count();
            ++L.anzinserts;
        }
        if (!weiter)
            return false;
        // liesentities stops on ENDBLK or ENDSEC. After ENDBLK the next pair is read; an ENDSEC
        // that comes without ENDBLK closes the section here and must not be read past.
        if (L.globalfehler || (gruppe_ == 0 && wert_ == QLatin1String("ENDSEC")))
            return true;
        if (!lieszeilenpaar())
            return true;
    }
}

// Hands entities to their readers until ENDSEC or ENDBLK. After a block's header the first group 0
// is already in hand, hence erstespaarlesen false there; in the ENTITIES section the pair in hand
// is still the section's name. False means that the user aborted.
bool tdxf::liesentities(bool erstespaarlesen)
{
    Lauf& L = *lauf_;
    if (erstespaarlesen && !lieszeilenpaar())
        return true;
    for (;;) {
        if (abbruchgefragt())
            return false;
        if (gruppe_ == 0) {
            if (wert_ == QLatin1String("ENDSEC") || wert_ == QLatin1String("ENDBLK"))
                return true;
            // Each reader compares wert_ with its own name first and returns false with the pair
            // untouched if it differs. One that matches returns with the group 0 that ended it
            // still in hand, so the loop goes round without reading; a read would lose the start
            // of the next entity. Types without a reader are passed over pair by pair.
            if (liestext() || liespolyline() || lieslwpolyline() || liesvertex() || lieskreis() || liesellipse() ||
                liesspline() || liesbogen() || lieslinie() || liespunkt() || liessolid() || liesinsert()) {
                if (L.globalfehler)
                    return true;
                continue;
            }
        }
        if (!lieszeilenpaar())
            return true;
    }
}

// Common groups -------------------------------------------------------------------

void tdxf::liniezuruecksetzen()
{
    // Puts the shared line back to its defaults, so pen width and dashes of the entity before do
    // not carry over. The default widths of a polyline are cleared too, which is why liespolyline
    // calls this before it reads its groups and liesvertex does not call it at all.
    Lauf* L = lauf_.get();
    if (L) {
        L->stdanfdicke = L->stdenddicke = 0;
    }
    linie.x1 = linie.y1 = linie.x2 = linie.y2 = 0;
    linie.penw = alsfloat(standardstiftbreite);
    linie.artstrichel = 0;
    linie.strichellaenge = 5.0f;
    linie.mybits1 = 0;
    linie.tuep = tuep_linie;
    linie.rmag = 0;
}

// Handles the groups entities have in common and tells whether the pair was one of them. With the
// standard colour switched on (5), it replaces the layer's colour and group 62 is ignored.
// Otherwise group 8 sets the layer's colour and a later group 62 replaces it, so the layer has to
// come first, as DXF files write it.
bool tdxf::gemeinsamegruppe(Farbart art, rcolor_ext& farbe, qint32& meibits)
{
    const qint32 schalter = art == Farbart::linie  ? mitstandardfarbelinien
                            : art == Farbart::text ? mitstandardfarbetexte
                                                   : mitstandardfarbefuellung;
    const rcolor_ext& standard = art == Farbart::linie ? stdline : art == Farbart::text ? stdtext : stdpoly;
    switch (gruppe_) {
    case 8: {
        ebenenbits(wert_, meibits);
        qint32 strichart = 0;
        double laenge = 5.0;
        ebenenattribute(wert_, farbe, strichart, laenge);
        if (art == Farbart::linie) {
            linie.artstrichel = strichart;
            linie.strichellaenge = float(laenge);
        }
        if (schalter == 5)
            farbe = standard;
        return true;
    }
    case 6:
        if (art == Farbart::linie) {
            qint32 strichart = linie.artstrichel;
            double laenge = linie.strichellaenge;
            linientypgruppe(strichart, laenge, meibits);
            linie.artstrichel = strichart;
            linie.strichellaenge = float(laenge);
        }
        return true;
    case 62: {
        qint32 n = 0;
        if (schalter == 6 && textzuint(wert_, n)) {
            // Colour 0 is "by block". It does not set the bit, and without the bit blockeinfuegen
            // may put the insert's colour in place of this one.
            if (n != 0)
                meibits |= kDxfEigeneFarbe;
            // 256 is "as the layer": the layer's colour stays.
            if (n != 256)
                farbe = dxffarbe(n);
        }
        return true;
    }
    case 67: {
        qint32 n = 0;
        if (textzuint(wert_, n) && n == 1)
            meibits |= kDxfVerborgen;
        return true;
    }
    // These are x and y of the extrusion direction. If either differs from 0, the entity lies in a
    // plane tilted against the drawing, and it is marked hidden.
    case 210:
    case 220: {
        double v = 0;
        if (textzureal(wert_, v) && v != 0)
            meibits |= kDxfVerborgen;
        return true;
    }
    default:
        return false;
    }
}

// Elements on layer 0 take the look of the insert, so any other name sets the own-colour bit. Bits
// are only added: a second call with another layer does not take one back.
void tdxf::ebenenbits(const QString& name, qint32& meibits) const
{
    if (name != QLatin1String("0"))
        meibits |= kDxfEigeneFarbe;
    if (!ebenesichtbar(name))
        meibits |= kDxfVerborgen;
}

// BYLAYER leaves art and laenge untouched, which works because group 8 has already put the layer's
// values there. BYBLOCK sets a bit by which blockeinfuegen later fills in the insert's dashes. An
// unknown name gives kind 0 and length 5.
void tdxf::linientypgruppe(qint32& art, double& laenge, qint32& meibits) const
{
    // Both words are written out by many programs, in either case, and the
    // later releases also list them in the line-type table: as with the
    // colours 256 and 0, they name no line type of their own.
    if (wert_.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0)
        return;
    if (wert_.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0) {
        art = 0;
        laenge = 5.0;
        meibits |= kDxfStrichartVomBlock;
        return;
    }
    linientypattribute(wert_, art, laenge);
}

// Reads on until a pair is not one of the common groups and returns true for it, so an entity's
// reader sees just its own groups. False means either the next group 0 or a failed read; the
// readers test globalfehler after their loop to tell the two apart and drop an entity that was cut
// off.
bool tdxf::entitaetsgruppe(Farbart art, rcolor_ext& farbe, qint32& meibits)
{
    for (;;) {
        if (!lieszeilenpaar() || gruppe_ == 0)
            return false;
        if (!gemeinsamegruppe(art, farbe, meibits))
            return true;
    }
}

// Handing elements on -------------------------------------------------------------

bool tdxf::endlich(std::initializer_list<double> werte)
{
    for (double v : werte)
        if (!std::isfinite(v)) {
            vollstaendiggeladen = false; // a copy scaled beyond the number range
            return false;
        }
    return true;
}

// Counts the element before it is known whether it can be used, so dropped elements use up the
// limit as well and a huge array of them ends. Two limits apply: the total, and during an INSERT
// that insert's share.
bool tdxf::platzfuerelement()
{
    Lauf& L = *lauf_;
    if (L.elemente >= maxelemente || (L.einfuegungsgrenze >= 0 && L.elemente >= L.einfuegungsgrenze)) {
        vollstaendiggeladen = false;
        return false;
    }
    ++L.elemente;
    return true;
}

namespace
{

/// The common end of handing an element on: to the drawing, or while a block
/// definition is read to the block store, where a hidden element is left out.
template <class Zeichnung, class Block>
void weitergeben(bool fuerinsert, TObjektliste& bloecke, qint32 meibits, Zeichnung zurzeichnung, Block inblock)
{
    if (!fuerinsert)
        zurzeichnung();
    else if ((meibits & kDxfVerborgen) == 0)
        bloecke.get(inblock(bloecke))->janein = quint8(meibits);
}

} // namespace

// False means that a limit is reached and the caller can stop making elements. A line with a
// coordinate that is not finite is dropped with true, because the next one may be usable.
// textweiter and polygonweiter work in the same way.
bool tdxf::linieweiter(tlinie_mincad& l, qint32 meibits)
{
    if (!platzfuerelement())
        return false;
    if (endlich({l.x1, l.y1, l.x2, l.y2}))
        weitergeben(
            lauf_->fuerinsert, lauf_->bloecke, meibits, [&] { addierelinie(l, meibits); },
            [&](TObjektliste& b) { return b.addline(l); });
    return true;
}

bool tdxf::textweiter(ttexte_mincad& t, qint32 meibits)
{
    if (!platzfuerelement())
        return false;
    if (endlich({t.x1, t.y1, t.gross}))
        weitergeben(
            lauf_->fuerinsert, lauf_->bloecke, meibits, [&] { addieretext(t, meibits); },
            [&](TObjektliste& b) { return b.addtext(t); });
    return true;
}

bool tdxf::polygonweiter(tpolygon_mincad& p, qint32 meibits)
{
    if (!platzfuerelement())
        return false;
    // One bad point drops the whole polygon, since leaving out that point alone would change the
    // shape. Points are counted from 1.
    for (qint32 i = 1; i <= p.pyg.getanz(); ++i)
        if (!endlich({p.pyg.getxwert(i), p.pyg.getywert(i)}))
            return true;
    weitergeben(
        lauf_->fuerinsert, lauf_->bloecke, meibits, [&] { addierepolygon(p, meibits); },
        [&](TObjektliste& b) { return b.addpolygon(p); });
    return true;
}

// Empties the shared polygon and sets it up, so it has to be called before points are added. A
// filled polygon gets no outline, an unfilled one has it switched on. The outline width comes from
// linie.penw, which therefore has to be set earlier.
void tdxf::neuespolygon(bool geschlossen, bool gefuellt, rcolor_ext farbe)
{
    tpolygon_mincad& p = mypolygon_mincad;
    initpolygon(p);
    p.pyg.init();
    p.schliessen = geschlossen ? 5 : 6;
    p.fuellen = gefuellt ? 5 : 6;
    p.mitumriss = gefuellt ? 6 : 5;
    p.schraffieren = 0;
    p.fuellfarbe = farbe;
    p.myumrisstift.r = farbe.r;
    p.myumrisstift.g = farbe.g;
    p.myumrisstift.b = farbe.b;
    p.myumrisstift.penwidth = linie.penw;
}

// Simple entities -----------------------------------------------------------------

namespace
{
/// Reads a real into v when the value is one.
inline void zahl(const QString& wert, double& v) { textzureal(wert, v); }
} // namespace

bool tdxf::lieslinie()
{
    if (wert_ != QLatin1String("LINE"))
        return false;
    liniezuruecksetzen();
    qint32 mb = 0;
    while (entitaetsgruppe(Farbart::linie, linie.myrgb, mb)) {
        switch (gruppe_) {
        case 10: zahl(wert_, linie.x1); break;
        case 20: zahl(wert_, linie.y1); break;
        case 11: zahl(wert_, linie.x2); break;
        case 21: zahl(wert_, linie.y2); break;
        default: break;
        }
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(QStringLiteral("LINE"));
    linieweiter(linie, mb);
    return true;
}

// Reads the groups POINT and CIRCLE share: the place goes to linie.x1 and linie.y1, and a radius
// that is not given leaves the caller's value. False means that a pair could not be read; the
// caller then draws nothing.
bool tdxf::punktgruppen(const QString& name, double& radius, qint32& meibits)
{
    liniezuruecksetzen();
    meibits = 0;
    while (entitaetsgruppe(Farbart::linie, linie.myrgb, meibits)) {
        if (gruppe_ == 10)
            zahl(wert_, linie.x1);
        else if (gruppe_ == 20)
            zahl(wert_, linie.y1);
        else if (gruppe_ == 40)
            zahl(wert_, radius);
    }
    if (lauf_->globalfehler)
        return false;
    befehlgelesen(name);
    return true;
}

bool tdxf::liespunkt()
{
    if (wert_ != QLatin1String("POINT"))
        return false;
    qint32 mb = 0;
    double r = 0; // a point has no radius; a group 40 is passed over
    if (!punktgruppen(QStringLiteral("POINT"), r, mb))
        return true;
    linie.x2 = linie.x1;
    linie.y2 = linie.y1;
    linieweiter(linie, mb);
    return true;
}

bool tdxf::lieskreis()
{
    if (wert_ != QLatin1String("CIRCLE"))
        return false;
    qint32 mb = 0;
    double r = 0;
    if (!punktgruppen(QStringLiteral("CIRCLE"), r, mb))
        return true;
    // A circle is handed on as its centre and a point on it: centre (10, 5) with radius 3 gives
    // (13, 5) as second point. The kind is set back afterwards because linie is shared.
    linie.tuep = tuep_kreis;
    linie.x2 = linie.x1 + r;
    linie.y2 = linie.y1;
    linieweiter(linie, mb);
    linie.tuep = tuep_linie;
    return true;
}

// Draws an arc as straight lines, counter-clockwise from anf to end in degrees. From 350 to 10 the
// end becomes 370 and the span 20; with autocad_kreisteilung at 72 that gives 20 * 72 / 360 = 4
// lines of 5 degrees. Short arcs still get three lines. On return linie holds the end points of
// the last piece, while its kind is put back.
void tdxf::bogenlinien(double anf, double end, double rx, double ry, double xm, double ym, qint32 meibits)
{
    // Angles from a file may be anything: the arc is taken modulo full turns.
    if (std::abs(anf) > 3600 || std::abs(end) > 3600) {
        anf = std::fmod(anf, 360.0);
        end = std::fmod(end, 360.0);
    }
    if (end < anf)
        end += 360;
    double spanne = end - anf;
    if (std::abs(spanne) > 360)
        spanne = std::fmod(spanne, 360.0);
    const int teilung = std::clamp(autocad_kreisteilung, 3, 360);
    const int n = std::max(3, int(std::lround(std::abs(spanne) * teilung / 360.0)));
    const double schritt = spanne / n * kPi / 180;
    const double a0 = anf * kPi / 180;
    const qint32 tuep = linie.tuep;
    linie.tuep = tuep_linie;
    double xa = xm + rx * std::cos(a0), ya = ym + ry * std::sin(a0);
    for (int i = 1; i <= n; ++i) {
        const double t = a0 + i * schritt;
        const double xb = xm + rx * std::cos(t), yb = ym + ry * std::sin(t);
        linie.x1 = xa;
        linie.y1 = ya;
        linie.x2 = xb;
        linie.y2 = yb;
        if (!linieweiter(linie, meibits))
            break;
        xa = xb;
        ya = yb;
    }
    linie.tuep = tuep;
}

bool tdxf::liesbogen()
{
    if (wert_ != QLatin1String("ARC"))
        return false;
    liniezuruecksetzen();
    qint32 mb = 0;
    double xm = 0, ym = 0, r = 0, anf = 0, end = 0;
    while (entitaetsgruppe(Farbart::linie, linie.myrgb, mb)) {
        switch (gruppe_) {
        case 10: zahl(wert_, xm); break;
        case 20: zahl(wert_, ym); break;
        case 40: zahl(wert_, r); break;
        case 50: zahl(wert_, anf); break;
        case 51: zahl(wert_, end); break;
        default: break;
        }
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(QStringLiteral("ARC"));
    bogenlinien(anf, end, r, r, xm, ym, mb);
    return true;
}

// Draws an ellipse or a part of it as an open, unfilled polygon of kDxfEllipsenteilung + 1 points.
// Groups 11 and 21 give the end of the major axis relative to the centre, 40 the ratio of minor to
// major axis, 41 and 42 the start and end in radians, not degrees. Without centre, axis or ratio
// the entity is counted but not drawn.
bool tdxf::liesellipse()
{
    if (wert_ != QLatin1String("ELLIPSE"))
        return false;
    liniezuruecksetzen();
    qint32 mb = 0;
    double cx = 0, cy = 0, mx = 0, my = 0, verhaeltnis = 0, anf = 0, end = 2 * kPi;
    bool mitte = false, achse = false, mitverhaeltnis = false;
    while (entitaetsgruppe(Farbart::linie, linie.myrgb, mb)) {
        switch (gruppe_) {
        // textzureal stands on the left of || so that it runs even when the flag is already set;
        // the other way round the second coordinate would not be read.
        case 10: mitte = textzureal(wert_, cx) || mitte; break;
        case 20: mitte = textzureal(wert_, cy) || mitte; break;
        case 11: achse = textzureal(wert_, mx) || achse; break;
        case 21: achse = textzureal(wert_, my) || achse; break;
        case 40: mitverhaeltnis = textzureal(wert_, verhaeltnis) || mitverhaeltnis; break;
        case 41: zahl(wert_, anf); break;
        case 42: zahl(wert_, end); break;
        default: break;
        }
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(QStringLiteral("ELLIPSE"));
    if (!mitte || !achse || !mitverhaeltnis)
        return true;
    // The arc runs counter-clockwise from the start to the end parameter;
    // equal parameters give the whole ellipse.
    anf = std::fmod(anf, 2 * kPi);
    if (anf < 0)
        anf += 2 * kPi;
    end = std::fmod(end, 2 * kPi);
    if (end < 0)
        end += 2 * kPi;
    // This also restores the full ellipse: fmod reduces 0 to 2 pi to 0 and 0, and the end becomes
    // 2 pi again here.
    if (end <= anf)
        end += 2 * kPi;
    neuespolygon(false, false, linie.myrgb);
    // P(t) = centre + cos t * major axis + sin t * ratio * (major axis turned by 90 degrees).
    for (int i = 0; i <= kDxfEllipsenteilung; ++i) {
        const double t = anf + (end - anf) * i / kDxfEllipsenteilung;
        const double c = std::cos(t), s = std::sin(t) * verhaeltnis;
        // With centre (0, 0), axis (4, 0) and ratio 0.5, a quarter turn gives (0, 2).
        mypolygon_mincad.pyg.add(cx + c * mx - s * my, cy + c * my + s * mx);
    }
    polygonweiter(mypolygon_mincad, mb);
    return true;
}

// Replaces the curve by straight lines through its control points; knots, weights and fit points
// are not used. Two points or fewer draw nothing.
bool tdxf::liesspline()
{
    if (wert_ != QLatin1String("SPLINE"))
        return false;
    liniezuruecksetzen();
    qint32 mb = 0;
    std::vector<std::pair<double, double>> punkte;
    double x = 0;
    while (entitaetsgruppe(Farbart::linie, linie.myrgb, mb)) {
        if (gruppe_ == 10) {
            zahl(wert_, x);
        } else if (gruppe_ == 20) {
            double y = 0;
            zahl(wert_, y);
            // Collects one point more than a polygon holds and then stops. The test below
            // recognises the excess by that extra point, and the list cannot grow without bound.
            if (punkte.size() <= size_t(kMaxPolygonPoints))
                punkte.emplace_back(x, y);
        }
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(QStringLiteral("SPLINE"));
    if (punkte.size() > size_t(kMaxPolygonPoints)) {
        vollstaendiggeladen = false; // more control points than a polygon holds
        return true;
    }
    if (punkte.size() <= 2)
        return true;
    neuespolygon(false, false, linie.myrgb);
    for (const auto& [px, py] : punkte)
        mypolygon_mincad.pyg.add(px, py);
    polygonweiter(mypolygon_mincad, mb);
    return true;
}

// Draws four corners as lines or as one filled polygon. DXF lists the corners in zigzag, with 4
// lying opposite 1's neighbour 2, so going round means 1, 2, 4, 3; in the order given two sides
// would cross. For a triangle the polygon leaves out corner 4, which equals corner 3.
void tdxf::solidausgeben(const std::array<double, 8>& e, rcolor_ext farbe, qint32 meibits)
{
    if (trace_und_solid_alslinien == 5) {
        const rcolor_ext alt = linie.myrgb;
        linie.myrgb = farbe;
        linie.tuep = tuep_linie;
        // Corners in the order 1, 2, 4, 3.
        const int folge[5] = {0, 1, 3, 2, 0};
        for (int i = 0; i < 4; ++i) {
            linie.x1 = e[size_t(folge[i])];
            linie.y1 = e[size_t(folge[i] + 4)];
            linie.x2 = e[size_t(folge[i + 1])];
            linie.y2 = e[size_t(folge[i + 1] + 4)];
            if (!linieweiter(linie, meibits))
                break;
        }
        linie.myrgb = alt;
        return;
    }
    neuespolygon(true, true, farbe);
    tschraff& p = mypolygon_mincad.pyg;
    p.add(e[0], e[4]);
    p.add(e[1], e[5]);
    if (e[3] != e[2] || e[7] != e[6])
        p.add(e[3], e[7]);
    p.add(e[2], e[6]);
    polygonweiter(mypolygon_mincad, meibits);
}

bool tdxf::liessolid()
{
    if (wert_ != QLatin1String("SOLID") && wert_ != QLatin1String("TRACE"))
        return false;
    const QString name = wert_;
    liniezuruecksetzen();
    qint32 mb = 0;
    rcolor_ext farbe{};
    // x of corners 1..4, then their y.
    std::array<double, 8> e{};
    bool vierte = false;
    while (entitaetsgruppe(Farbart::fuellung, farbe, mb)) {
        // Groups 10 to 13 fill e[0] to e[3] and groups 20 to 23 fill e[4] to e[7]: group 22, the y
        // of corner 3, goes to 22 - 20 + 4 = 6.
        if (gruppe_ >= 10 && gruppe_ <= 13)
            zahl(wert_, e[size_t(gruppe_ - 10)]);
        else if (gruppe_ >= 20 && gruppe_ <= 23)
            zahl(wert_, e[size_t(gruppe_ - 20 + 4)]);
        if (gruppe_ == 13 || gruppe_ == 23)
            vierte = true;
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(name);
    if (!vierte) { // a triangle: the fourth corner is the third
        e[3] = e[2];
        e[7] = e[6];
    }
    solidausgeben(e, farbe, mb);
    return true;
}

// Texts ---------------------------------------------------------------------------

/// The groups a TEXT and an ATTRIB share, gathered until the entity ends.
struct tdxf::Textgruppen {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; ///< first and second point
    bool mit11 = false, mit21 = false;     ///< the second point's x and y were read
    qint32 ausrichtung = 0;                ///< justification (group 72)
    QString text;                          ///< the value (group 1)
};

// Takes one pair shared by TEXT and ATTRIB. Height and angle go straight into texte; points and
// justification wait in g, because textweitergeben can place the text only once it knows them
// together. A number that cannot be read leaves the old value, and the pair still counts as taken.
bool tdxf::textgruppe(Textgruppen& g)
{
    switch (gruppe_) {
    case 10: zahl(wert_, g.x1); return true;
    case 20: zahl(wert_, g.y1); return true;
    case 11: g.mit11 = textzureal(wert_, g.x2) || g.mit11; return true;
    case 21: g.mit21 = textzureal(wert_, g.y2) || g.mit21; return true;
    case 40: {
        double h = 0;
        if (textzureal(wert_, h))
            texte.gross = alsfloat(faktorschriftgroesse * h);
        return true;
    }
    case 50: {
        double w = 0;
        if (textzureal(wert_, w))
            texte.wink = alsfloat(w);
        return true;
    }
    case 72: {
        qint32 j = 0;
        if (textzuint(wert_, j)) {
            if (j >= 0 && j <= 5)
                g.ausrichtung = j;
            else
                texte.mytbits1 = 0;
        }
        return true;
    }
    case 1:
        g.text = oemtexte() ? oemzuansi(wert_) : wert_;
        return true;
    default:
        return false;
    }
}

void tdxf::textbeginnen()
{
    inittext(texte);
    texte.gross = alsfloat(faktorschriftgroesse * 3.0);
}

// Places the finished text and hands it on. Justification 0 starts at the first point; centred (1)
// and right (2) use the second one if both its coordinates were read. Aligned (3) and fit (5) are
// centred between the two points: (0, 0) and (10, 10) give (5, 5), and for 3 the angle becomes 45
// degrees. An empty text is dropped.
void tdxf::textweitergeben(const Textgruppen& g, rcolor_ext farbe, qint32 meibits)
{
    const bool beide = g.mit11 && g.mit21;
    texte.x1 = g.x1;
    texte.y1 = g.y1;
    switch (g.ausrichtung) {
    case 0:
        texte.mytbits1 = 0;
        break;
    case 1:
    case 2:
        texte.mytbits1 = g.ausrichtung;
        if (beide) {
            texte.x1 = g.x2;
            texte.y1 = g.y2;
        }
        break;
    case 3:
    case 5:
        texte.mytbits1 = 1;
        if (beide) {
            texte.x1 = (g.x1 + g.x2) / 2;
            texte.y1 = (g.y1 + g.y2) / 2;
            if (g.ausrichtung == 3)
                texte.wink = alsfloat(std::atan2(g.y2 - g.y1, g.x2 - g.x1) * 180 / kPi);
        }
        break;
    case 4:
        texte.mytbits1 = 1;
        texte.x1 = g.x2;
        texte.y1 = g.y2;
        break;
    default:
        break;
    }
    // White text is drawn black. Number 255 is white in the colour table; 7, which DXF uses for
    // white or black, is black there already.
    if (gleich(farbe, rcolor_ext{255, 255, 255}))
        farbe = rcolor_ext{};
    texte.ro = farbe.r;
    texte.gr = farbe.g;
    texte.bl = farbe.b;
    if (g.text.isEmpty())
        return;
    // The escapes are decoded once, here, where a text is read (the texts
    // of a block are inserted from what was decoded).
    texte.s_s_t = dxfunicodeescapes(ersetzesonderzeichen(g.text));
    textweiter(texte, meibits);
}

bool tdxf::liestext()
{
    if (wert_ != QLatin1String("TEXT"))
        return false;
    liniezuruecksetzen();
    textbeginnen();
    qint32 mb = 0;
    rcolor_ext farbe{};
    Textgruppen g;
    while (entitaetsgruppe(Farbart::text, farbe, mb)) {
        if (textgruppe(g) || gruppe_ != 7 || !wert_.toLower().contains(QLatin1String("greek")))
            continue;
        // A Greek style: the first slot holding a Windows symbol font.
        for (qint32 n = 1; n < kZeichensatzAnzahl; ++n) {
            const t_char_vec* z = zeichensatz(n);
            if (z && istwindowsschrift(n) && z->charname.toLower().contains(QLatin1String("symbol"))) {
                texte.chsetnr = quint8(n);
                break;
            }
        }
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(QStringLiteral("TEXT"));
    textweitergeben(g, farbe, mb);
    return true;
}

// Reads the attribute texts after an INSERT. They carry drawing coordinates of their own and are
// not mapped through the insert, which passes on just its hidden bit. On return the pair in hand
// is the first group 0 that is not an ATTRIB; false means that a pair could not be read.
bool tdxf::liesattrib(qint32 insertbits)
{
    // The current pair is ("0", "ATTRIB"); reads every ATTRIB that follows.
    while (gruppe_ == 0 && wert_ == QLatin1String("ATTRIB")) {
        textbeginnen();
        qint32 mb = insertbits & kDxfVerborgen;
        rcolor_ext farbe{};
        Textgruppen g;
        bool unsichtbar = false;
        for (;;) {
            if (!lieszeilenpaar())
                return false;
            if (gruppe_ == 0)
                break;
            // An attribute's own colour and style are passed over, so it takes its layer's colour
            // or the standard text colour.
            if (gruppe_ == 62 || gruppe_ == 7)
                continue;
            if (gruppe_ == 8 && oemtexte())
                wert_ = oemzuansi(wert_);
            if (gemeinsamegruppe(Farbart::text, farbe, mb) || textgruppe(g))
                continue;
            qint32 f = 0;
            if (gruppe_ == 70 && textzuint(wert_, f) && f != 0)
                unsichtbar = true; // invisible, constant, verified or preset
        }
        befehlgelesen(QStringLiteral("ATTRIB"));
        if (!unsichtbar)
            textweitergeben(g, farbe, mb);
    }
    return true;
}

// Polylines -----------------------------------------------------------------------

void tdxf::breitesegment(double x1, double y1, double x2, double y2, double w1, double w2)
{
    // Adds the four corners of a straight wide segment to the polygon, half the width on each side
    // of the line. From (0, 0) to (10, 0) with width 2 they are (0, -1), (0, 1), (10, 1), (10,
    // -1). A segment of length 0 has no direction and adds nothing, which segment sees from the
    // empty polygon.
    const double l = std::hypot(x2 - x1, y2 - y1);
    if (!(l > 0))
        return;
    const double nx = -(y2 - y1) / l, ny = (x2 - x1) / l;
    tschraff& p = mypolygon_mincad.pyg;
    p.add(x1 - w1 / 2 * nx, y1 - w1 / 2 * ny);
    p.add(x1 + w1 / 2 * nx, y1 + w1 / 2 * ny);
    p.add(x2 + w2 / 2 * nx, y2 + w2 / 2 * ny);
    p.add(x2 - w2 / 2 * nx, y2 - w2 / 2 * ny);
}

// Adds the outline of a wide arc to the polygon, which the caller has emptied: along the outer
// edge from angle s to e in degrees, then back along the inner edge, 2 * n + 2 points together.
// The width runs evenly from ws to we, half of it on each side of r, so radius 10 and width 2 put
// the edges at 11 and 9.
void tdxf::breiterbogen(double xm, double ym, double r, double s, double e, double ws, double we)
{
    if (e < s)
        e += 360;
    const int teilung = std::clamp(autocad_kreisteilung, 3, 360);
    const int n = std::max(3, int(std::lround(std::abs(e - s) * teilung / 360.0)));
    const double schritt = (e - s) / n;
    auto punkt = [&](double winkel, double radius) {
        const double a = winkel * kPi / 180;
        mypolygon_mincad.pyg.add(xm + radius * std::cos(a), ym + radius * std::sin(a));
    };
    auto breite = [&](int i) { return ws + i * (we - ws) / n; };
    punkt(s, r + ws / 2);
    for (int i = 1; i <= n; ++i)
        punkt(s + i * schritt, r + breite(i) / 2);
    for (int i = n; i >= 1; --i)
        punkt(s + i * schritt, r - breite(i) / 2);
    punkt(s, r - ws / 2);
    linie.tuep = tuep_linie;
}

// Turns a bulge into an arc. The bulge is the arc's height over half the chord, positive for
// counter-clockwise. From (0, 0) to (2, 0) with bulge 1 the third point is (1, -1), the circle has
// centre (1, 0) and radius 1, and the arc runs from 180 to 360 degrees. False means that no finite
// circle was found; two equal points give true and no arc.
bool tdxf::bogensegment(bool breit, qint32 meibits, double x1, double y1, double x2, double y2, double g, double w1,
                        double w2, rcolor_ext fuellfarbe)
{
    const double l = std::hypot(x2 - x1, y2 - y1);
    if (!(l > 0))
        return true;
    const double phi = std::atan2(y2 - y1, x2 - x1);
    // The third point lies off the chord's middle, right of it for a positive bulge.
    const double xt = (x1 + x2) / 2 - g * l / 2 * std::cos(phi + kPi / 2);
    const double yt = (y1 + y2) / 2 - g * l / 2 * std::sin(phi + kPi / 2);
    // The circle through P1, T and P2.
    const double d = 2 * (x1 * (yt - y2) + xt * (y2 - y1) + x2 * (y1 - yt));
    if (d == 0 || !std::isfinite(d))
        return false;
    const double q1 = x1 * x1 + y1 * y1, qt = xt * xt + yt * yt, q2 = x2 * x2 + y2 * y2;
    const double xm = (q1 * (yt - y2) + qt * (y2 - y1) + q2 * (y1 - yt)) / d;
    const double ym = (q1 * (x2 - xt) + qt * (x1 - x2) + q2 * (xt - x1)) / d;
    const double r = std::hypot(x1 - xm, y1 - ym);
    if (!std::isfinite(xm) || !std::isfinite(ym) || !std::isfinite(r))
        return false;
    double a1 = std::atan2(y1 - ym, x1 - xm) * 180 / kPi;
    double a2 = std::atan2(y2 - ym, x2 - xm) * 180 / kPi;
    // The arc routines run counter-clockwise. A negative bulge runs the other way, so its ends are
    // swapped, and the widths below are swapped with them to stay at their own vertex.
    if (g < 0)
        std::swap(a1, a2);
    if (!breit) {
        bogenlinien(a1, a2, r, r, xm, ym, meibits);
    } else if ((meibits & kDxfVerborgen) == 0) {
        const double ws = g > 0 ? std::abs(w1) : std::abs(w2);
        const double we = g > 0 ? std::abs(w2) : std::abs(w1);
        neuespolygon(true, true, fuellfarbe);
        breiterbogen(xm, ym, r, a1, a2, ws, we);
        polygonweiter(mypolygon_mincad, meibits);
    }
    // bogenlinien has left its last small piece in linie; the ends of the whole segment are
    // restored.
    linie.x1 = x1;
    linie.y1 = y1;
    linie.x2 = x2;
    linie.y2 = y2;
    return true;
}

// Picks one of five ways to draw a polyline segment. Without width it is a line or, with a bulge,
// an arc. A constant width below 0.51 without bulge is a line of that pen width, unless the
// segment closes the polyline. Other widths give a filled polygon, straight or curved. w1, w2 and
// g belong to the vertex at which the segment starts.
void tdxf::segment(double x1, double y1, double x2, double y2, double w1, double w2, double g, bool schliessend,
                   rcolor_ext polyfarbe, qint32 meibits)
{
    linie.x1 = x1;
    linie.y1 = y1;
    linie.x2 = x2;
    linie.y2 = y2;
    linie.tuep = tuep_linie;
    if (w1 == 0 && w2 == 0) {
        if (std::abs(g) <= kKeineAusbuchtung) {
            linie.penw = alsfloat(standardstiftbreite);
            linieweiter(linie, meibits);
        } else {
            bogensegment(false, meibits, x1, y1, x2, y2, g, w1, w2, linie.myrgb);
        }
        return;
    }
    if (w1 < 0.51 && w1 == w2 && g == 0 && !schliessend) {
        const float alt = linie.penw;
        linie.penw = alsfloat(w1);
        linieweiter(linie, meibits);
        linie.penw = alt;
        return;
    }
    if (std::abs(g) <= kKeineAusbuchtung) {
        neuespolygon(true, true, linie.myrgb);
        breitesegment(x1, y1, x2, y2, std::abs(w1), std::abs(w2));
        if (mypolygon_mincad.pyg.getanz() > 0)
            polygonweiter(mypolygon_mincad, meibits);
        return;
    }
    bogensegment(true, meibits, x1, y1, x2, y2, g, w1, w2, mitstandardfarbefuellung == 6 ? polyfarbe : linie.myrgb);
}

// Works like gemeinsamegruppe but also keeps the layer's or own colour in polyfarbe, which wide
// arcs are filled with while lines may use the standard colour. Group 8 goes on to
// gemeinsamegruppe so that linie and meibits get the layer's values too; group 62 is finished
// here.
bool tdxf::polyliniengruppe(rcolor_ext& polyfarbe, qint32& meibits)
{
    if (gruppe_ == 8) {
        qint32 art = 0;
        double laenge = 5.0;
        ebenenattribute(wert_, polyfarbe, art, laenge);
    } else if (gruppe_ == 62) {
        // The colour of the lines and the polyline's own colour for its fills.
        qint32 n = 0;
        if (mitstandardfarbelinien == 6 && textzuint(wert_, n) && n != 256) {
            linie.myrgb = polyfarbe = dxffarbe(n);
            if (n != 0)
                meibits |= kDxfEigeneFarbe;
        }
        return true;
    }
    return gemeinsamegruppe(Farbart::linie, linie.myrgb, meibits);
}

// Reads the header of a polyline and draws nothing. Its values stay in lauf_ and linie, and
// liesvertex, which liesentities calls for the VERTEX that follows, draws with them.
bool tdxf::liespolyline()
{
    if (wert_ != QLatin1String("POLYLINE"))
        return false;
    Lauf& L = *lauf_;
    liniezuruecksetzen();
    L.polymeibits = 0;
    L.polygongeschlossen = false;
    L.polyfarbe = rcolor_ext{};
    for (;;) {
        if (!lieszeilenpaar() || gruppe_ == 0)
            break;
        if (polyliniengruppe(L.polyfarbe, L.polymeibits))
            continue;
        switch (gruppe_) {
        case 40: zahl(wert_, L.stdanfdicke); break;
        case 41: zahl(wert_, L.stdenddicke); break;
        case 70: {
            qint32 f = 0;
            if (textzuint(wert_, f))
                L.polygongeschlossen = (f & 1) != 0;
            break;
        }
        default:
            break;
        }
    }
    if (lauf_->globalfehler)
        return true;
    befehlgelesen(QStringLiteral("POLYLINE"));
    return true;
}

// Reads the vertices up to SEQEND in one go and draws a segment once its end point is known. xanz
// and yanz tell how many coordinates of p1 and p2 are known: 1 after the first vertex, 2 after the
// next. Widths and bulge gather in akt until the vertex is complete, and vertexende then puts them
// in place.
bool tdxf::liesvertex()
{
    if (wert_ != QLatin1String("VERTEX"))
        return false;
    Lauf& L = *lauf_;
    /// One vertex: its point and the widths and bulge of the segment that starts there.
    struct Ecke {
        double x = 0, y = 0, w1 = 0, w2 = 0, g = 0;
    };
    // The colour, line type and layer are the header's; a VERTEX repeats
    // the layer, and only its own colour or line type changes the lines.
    qint32 mb = L.polymeibits;
    rcolor_ext polyfarbe = L.polyfarbe;
    const Ecke vorgabe{0, 0, L.stdanfdicke, L.stdenddicke, 0};
    Ecke p1 = vorgabe, p2 = vorgabe, erste = vorgabe, akt = vorgabe;
    int xanz = 0, yanz = 0; // coordinates known of P1 and P2
    bool erstegemerkt = false;
    auto vertexende = [&] {
        // The vertex just read is P1 (the first) or P2.
        if (xanz == 2 && yanz == 2) {
            // The vertex just finished brings the values for the segment after it; the one drawn
            // now uses those of p1, where it starts.
            p2.w1 = akt.w1, p2.w2 = akt.w2, p2.g = akt.g;
            segment(p1.x, p1.y, p2.x, p2.y, p1.w1, p1.w2, p1.g, false, polyfarbe, mb);
            if (L.polygongeschlossen && !erstegemerkt) {
                erste = p1;
                erstegemerkt = true;
            }
            p1 = p2;
            // One known point remains, so the next vertex lands in p2 again. Three vertices thus
            // give two segments.
            xanz = yanz = 1;
        } else if (xanz >= 1 && yanz >= 1) {
            p1.w1 = akt.w1, p1.w2 = akt.w2, p1.g = akt.g;
        }
        akt = vorgabe;
    };
    for (;;) {
        // A file that ends before the polyline's SEQEND is not whole: the
        // entities after the polyline were taken for its own groups.
        if (!lieszeilenpaar()) {
            vollstaendiggeladen = false;
            return true;
        }
        if (gruppe_ == 0) {
            if (wert_ == QLatin1String("VERTEX")) {
                vertexende();
                continue;
            }
            if (wert_ == QLatin1String("SEQEND") || wert_ == QLatin1String("ENDSEQ")) {
                vertexende();
                // vertexende has just moved the last vertex to p1, so the closing segment starts
                // there and uses its widths and bulge.
                if (L.polygongeschlossen && erstegemerkt)
                    segment(p1.x, p1.y, erste.x, erste.y, p1.w1, p1.w2, p1.g, true, polyfarbe, mb);
                befehlgelesen(QStringLiteral("VERTEX"));
                return true;
            }
            continue; // other entities before SEQEND are skipped
        }
        if (gruppe_ == 8) {
            ebenenbits(wert_, mb);
            continue;
        }
        if (polyliniengruppe(polyfarbe, mb))
            continue;
        switch (gruppe_) {
        case 10: {
            double& x = xanz == 0 ? p1.x : p2.x;
            zahl(wert_, x);
            xanz = std::min(xanz + 1, 2);
            break;
        }
        case 20: {
            double& y = yanz == 0 ? p1.y : p2.y;
            zahl(wert_, y);
            yanz = std::min(yanz + 1, 2);
            break;
        }
        case 40: zahl(wert_, akt.w1); break;
        case 41: zahl(wert_, akt.w2); break;
        case 42: zahl(wert_, akt.g); break;
        case 70: {
            qint32 f = 0;
            // Such a record lists corners and is no point of the line. The counters go back from 2
            // to 1, so the coordinates it brought are forgotten and vertexende draws no segment.
            // This relies on group 70 following groups 10 and 20.
            if (textzuint(wert_, f) && (f & 128) && !(f & 64)) { // a face record of a polyface mesh
                xanz = std::max(xanz - 1, 0);
                yanz = std::max(yanz - 1, 0);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Reads the compact polyline, where group 10 starts a vertex and widths and bulge follow its
// point. A segment is therefore drawn when the y of its end vertex arrives: by then the start
// vertex, kept in vor, is complete. Three vertices give segments at the second and third group 20,
// and a closing one after the loop if bit 1 of group 70 is set.
bool tdxf::lieslwpolyline()
{
    if (wert_ != QLatin1String("LWPOLYLINE"))
        return false;
    liniezuruecksetzen();
    qint32 mb = 0;
    bool geschlossen = false;
    double breite = 0;
    struct Ecke {
        double x = 0, y = 0, w1 = 0, w2 = 0, g = 0;
    };
    Ecke erste, vor, akt;
    int ecken = 0;        // vertices started
    bool aktmity = false; // the current vertex has its y
    rcolor_ext polyfarbe{};
    for (;;) {
        if (!lieszeilenpaar())
            return true;
        if (gruppe_ == 0)
            break;
        if (polyliniengruppe(polyfarbe, mb))
            continue;
        switch (gruppe_) {
        case 70: {
            qint32 f = 0;
            if (textzuint(wert_, f))
                geschlossen = (f & 1) != 0;
            break;
        }
        case 43: zahl(wert_, breite); break;
        case 10:
            if (ecken > 0)
                vor = akt;
            // The constant width, group 43, is the default of a new vertex and has to be read
            // before it; groups 40 and 41 replace it for one segment.
            akt = Ecke{0, 0, breite, breite, 0};
            zahl(wert_, akt.x);
            aktmity = false;
            ++ecken;
            break;
        case 20:
            if (ecken == 0)
                break;
            zahl(wert_, akt.y);
            if (!aktmity) {
                aktmity = true;
                if (ecken == 1)
                    erste = akt;
                else
                    segment(vor.x, vor.y, akt.x, akt.y, vor.w1, vor.w2, vor.g, false, polyfarbe, mb);
            }
            break;
        case 40: if (ecken > 0) zahl(wert_, akt.w1); break;
        case 41: if (ecken > 0) zahl(wert_, akt.w2); break;
        case 42: if (ecken > 0) zahl(wert_, akt.g); break;
        default: break;
        }
    }
    if (geschlossen && ecken >= 2 && aktmity)
        segment(akt.x, akt.y, erste.x, erste.y, akt.w1, akt.w2, akt.g, true, polyfarbe, mb);
    befehlgelesen(QStringLiteral("LWPOLYLINE"));
    return true;
}

// Inserts -------------------------------------------------------------------------

qint32 tdxf::sucheblock(const QString& name) const
{
    // Returns the first block of that name or -1. While BLOCKS is read, anzinserts is the block
    // being filled, which is searched as well; with the table full it equals kMaxDxfBloecke, hence
    // the limit to the last slot. Slots not yet used are null.
    const Lauf& L = *lauf_;
    const qint32 letzter = std::min(L.anzinserts, kMaxDxfBloecke - 1);
    for (qint32 i = 0; i <= letzter; ++i)
        if (L.reclt[size_t(i)] && L.reclt[size_t(i)]->bezei == name)
            return i;
    return -1;
}

// Reads an INSERT or DIMENSION and copies the block it names. A block already known is expanded at
// once, into the drawing or into the block being defined. Inside a definition, an unknown name is
// noted in the outer block with place, scales and angle and looked up when that block is inserted
// into the drawing.
bool tdxf::liesinsert()
{
    const bool dimension = wert_ == QLatin1String("DIMENSION");
    if (wert_ != QLatin1String("INSERT") && !dimension)
        return false;
    Lauf& L = *lauf_;
    Einfuegung e;
    QString name;
    bool mitattributen = false;
    for (;;) {
        if (!lieszeilenpaar())
            return true;
        if (gruppe_ == 0)
            break;
        switch (gruppe_) {
        case 2: name = wert_; break;
        case 8:
            ebenenbits(wert_, e.meibits);
            ebenenattribute(wert_, e.farbe, e.art, e.laenge);
            break;
        case 6:
            linientypgruppe(e.art, e.laenge, e.meibits);
            break;
        case 10: zahl(wert_, e.ix); break;
        case 20: zahl(wert_, e.iy); break;
        case 41: zahl(wert_, e.sx); break;
        case 42: zahl(wert_, e.sy); break;
        case 44: zahl(wert_, e.spaltenabstand); break;
        case 45: zahl(wert_, e.zeilenabstand); break;
        case 50: zahl(wert_, e.drehung); break;
        case 62: {
            qint32 n = 0;
            if (textzuint(wert_, n)) {
                if (n != 0)
                    e.meibits |= kDxfEigeneFarbe;
                if (n != 256)
                    e.farbe = dxffarbe(n);
            }
            break;
        }
        case 70: textzuint(wert_, e.spalten); break;
        case 71: textzuint(wert_, e.zeilen); break;
        case 66: mitattributen = true; break;
        case 67: {
            qint32 n = 0;
            if (textzuint(wert_, n) && n == 1)
                e.meibits |= kDxfVerborgen;
            break;
        }
        case 210:
        case 220: {
            double v = 0;
            if (textzureal(wert_, v) && v != 0)
                e.meibits |= kDxfVerborgen;
            break;
        }
        default:
            break;
        }
    }
    // wert_ is already the name of the next entity here. The attributes are read before the block
    // is searched for, so they appear even when the block is unknown.
    if (!dimension && mitattributen && wert_ == QLatin1String("ATTRIB") && !liesattrib(e.meibits))
        return true;
    befehlgelesen(QStringLiteral("INSERT"));
    if (dimension) {
        // A dimension's block is drawn where it was defined.
        const Einfuegung start;
        e.ix = start.ix, e.iy = start.iy, e.sx = start.sx, e.sy = start.sy;
        e.spaltenabstand = start.spaltenabstand, e.zeilenabstand = start.zeilenabstand;
        e.drehung = start.drehung, e.spalten = start.spalten, e.zeilen = start.zeilen;
    }
    const qint32 nr = sucheblock(name);
    if (nr < 0) {
        if (L.fuerinsert && L.imbau) { // remembered for when the outer block is inserted
            L.imbau->strl.append(name);
            L.imbau->rinsx.push_back(e.ix);
            L.imbau->rinsy.push_back(e.iy);
            L.imbau->rinsfx.push_back(e.sx);
            L.imbau->rinsfy.push_back(e.sy);
            L.imbau->rinsdre.push_back(e.drehung);
        }
        return true;
    }
    if (!L.reclt[size_t(nr)]->binsichtbar)
        return true;
    // One insert takes at most its share of the element limit: a runaway
    // array stops there, and the entities after it are read as usual.
    L.einfuegungsgrenze = L.elemente + std::max<qint64>(maxelemente / kDxfEinfuegungsanteil, 1);
    blockeinfuegen(e, nr, nullptr, 0);
    // Names that were unknown while the outer block was defined are looked up again now that the
    // definitions are read, and those blocks are copied with this insert applied on top of the
    // noted one.
    if (!L.fuerinsert) {
        const treclinietexte& aussen = *L.reclt[size_t(nr)];
        for (qint32 k = 0; k < aussen.strl.size(); ++k) {
            const qint32 innen = sucheblock(aussen.strl[k]);
            if (innen >= 0 && L.reclt[size_t(innen)]->binsichtbar)
                blockeinfuegen(e, innen, &aussen, k);
        }
    }
    L.einfuegungsgrenze = -1;
    return true;
}

// Copies the elements of block nr through insert e, once for each column and row. With a reference
// a point passes two mappings: the noted insert puts it into the outer block, then e puts it into
// its target. Copies go through linieweiter, textweiter and polygonweiter, so limits and flags
// apply as for elements read from the file, and the first refusal ends the copying.
void tdxf::blockeinfuegen(const Einfuegung& e, qint32 nr, const treclinietexte* referenz, qint32 refnr)
{
    Lauf& L = *lauf_;
    const treclinietexte& blk = *L.reclt[size_t(nr)];
    // The insert maps the coordinates of the block it names: its own, or for
    // a reference the outer block that holds it.
    const treclinietexte& bezug = referenz ? *referenz : blk;
    const double a = e.drehung * kPi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    double rx = 0, ry = 0, rfx = 1, rfy = 1, rc = 1, rs = 0;
    if (referenz) {
        rx = referenz->rinsx[size_t(refnr)];
        ry = referenz->rinsy[size_t(refnr)];
        rfx = referenz->rinsfx[size_t(refnr)];
        rfy = referenz->rinsfy[size_t(refnr)];
        const double ra = referenz->rinsdre[size_t(refnr)] * kPi / 180;
        rc = std::cos(ra);
        rs = std::sin(ra);
    }
    double hoehenfaktor = std::sqrt(std::pow(e.sy * sa, 2) + std::pow(e.sx * ca, 2));
    if (referenz)
        hoehenfaktor *= std::sqrt(std::pow(rfy * rs, 2) + std::pow(rfx * rc, 2));
    const bool einfaerben = (e.meibits & kDxfEigeneFarbe) != 0;
    // A direction of the block (a text's base line) goes as its lines go:
    // scaled, a negative scale mirroring it, and turned.
    auto richtung = [&](double& dx, double& dy) {
        if (referenz) {
            dx *= rfx;
            dy *= rfy;
            drehe(dx, dy, 0, 0, rc, rs);
        }
        dx *= e.sx;
        dy *= e.sy;
        drehe(dx, dy, 0, 0, ca, sa);
    };

    // Copies made while another block is being defined are added behind objnr2 of the block
    // copied, so the loop does not meet its own results.
    for (qint32 i = blk.objnr1; i < blk.objnr2 && i < L.bloecke.count(); ++i) {
        const tobjekt_mincad& o = *L.bloecke.get(i);
        const bool eigenefarbe = (o.janein & kDxfEigeneFarbe) != 0;
        // A copy leaves its dashes to an outer insert only while both the
        // element and this insert leave them to their block.
        const qint32 bits =
            (e.meibits & ~kDxfStrichartVomBlock) | (o.janein & e.meibits & kDxfStrichartVomBlock);
        for (qint32 c = 1; c <= e.spalten; ++c) {
            for (qint32 r = 1; r <= e.zeilen; ++r) {
                auto abbilden = [&](double& x, double& y) {
                    if (referenz) {
                        x = (x - blk.basisx) * rfx + rx;
                        y = (y - blk.basisy) * rfy + ry;
                        drehe(x, y, rx, ry, rc, rs);
                    }
                    // The order matters: the point is scaled about the base point, shifted by
                    // column and row and turned last about the insertion point, so the whole array
                    // turns with the insert. With insertion x 100, spacing 10, base 5 and scale 2,
                    // an x of 8 in column 3 gives 100 + 20 + 6 = 126 before the turn.
                    x = e.ix + (c - 1) * e.spaltenabstand + (x - bezug.basisx) * e.sx;
                    y = e.iy + (r - 1) * e.zeilenabstand + (y - bezug.basisy) * e.sy;
                    drehe(x, y, e.ix, e.iy, ca, sa);
                };
                bool weiter = true;
                if (o.linie) {
                    // Works on a copy, since the stored element has to stay unchanged for the
                    // other columns and rows and for later inserts.
                    tlinie_mincad l = *o.linie;
                    abbilden(l.x1, l.y1);
                    abbilden(l.x2, l.y2);
                    // The own-colour bit is missing when no layer but 0 and no colour but 0 was
                    // read for the element; it then takes the insert's colour and dashes.
                    if (einfaerben && !eigenefarbe && mitstandardfarbelinien == 6) {
                        l.myrgb = e.farbe;
                        l.artstrichel = e.art;
                        l.strichellaenge = float(e.laenge);
                    }
                    if (o.janein & kDxfStrichartVomBlock) {
                        l.artstrichel = e.art;
                        l.strichellaenge = float(e.laenge);
                    }
                    weiter = linieweiter(l, bits);
                } else if (o.texte) {
                    ttexte_mincad t = *o.texte;
                    abbilden(t.x1, t.y1);
                    t.gross = alsfloat(t.gross * hoehenfaktor);
                    // The text turns with the block. Only the turn is added,
                    // so an insert that turns nothing keeps the angle as read.
                    const double w = double(t.wink) * kPi / 180;
                    double dx = std::cos(w), dy = std::sin(w);
                    richtung(dx, dy);
                    // The stored angle may lie outside the range of atan2, so only the difference,
                    // brought to half a turn at most, is added: 350 degrees turned by 20 gives
                    // atan2 10, the remainder of 10 - 350 is 20, and the result is 370. A
                    // direction scaled to nothing keeps the old angle.
                    if (dx != 0 || dy != 0)
                        t.wink =
                            alsfloat(t.wink + std::remainder(std::atan2(dy, dx) * 180 / kPi - t.wink, 360.0));
                    if (einfaerben && !eigenefarbe && mitstandardfarbetexte == 6) {
                        t.ro = e.farbe.r;
                        t.gr = e.farbe.g;
                        t.bl = e.farbe.b;
                    }
                    // An empty text draws nothing but still counts as an element, so an oversized
                    // array of them meets the limit as well.
                    if (t.s_s_t.isEmpty()) {
                        weiter = platzfuerelement();
                    } else {
                        t.s_s_t = ersetzesonderzeichen(t.s_s_t);
                        weiter = textweiter(t, bits);
                    }
                } else if (o.polyg) {
                    tpolygon_mincad p = *o.polyg;
                    for (qint32 k = 1; k <= p.pyg.getanz(); ++k) {
                        double x = p.pyg.getxwert(k), y = p.pyg.getywert(k);
                        abbilden(x, y);
                        p.pyg.setzexwert(k, x);
                        p.pyg.setzeywert(k, y);
                    }
                    if (p.pyg.getanz() > 0) {
                        // Index 0 repeats point 1, so it has to be set again once point 1 has
                        // moved.
                        p.pyg.setzexwert(0, p.pyg.getxwert(1));
                        p.pyg.setzeywert(0, p.pyg.getywert(1));
                    }
                    if (einfaerben && !eigenefarbe && mitstandardfarbefuellung == 6)
                        p.fuellfarbe = e.farbe;
                    weiter = polygonweiter(p, bits);
                }
                if (!weiter)
                    return;
            }
        }
    }
}
