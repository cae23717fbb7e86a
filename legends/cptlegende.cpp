// The qc and the Rf legend of the CPTs: defaults, colour lookup, blocks,
// legend file, drawing, hit tests and dialogs.
#include "legends/cptlegende.h"

#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/dienst.h"
#include "base/farbverlauf.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "dialogs/diajobu.h"
#include "dialogs/farbwahl.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "legends/bodenindex.h"
#include "legends/bodkonlegende.h"

#include <algorithm>
#include <cmath>

tcptlegende* cptlegende = nullptr;
trflegende* rflegende = nullptr;

namespace
{

const QChar kTab = QLatin1Char('\t');
// Control types for the dialog. Switches have no constant here: they are added with 5 or 6, which
// gives their type and their state in one.
constexpr int kText = 1, kReell = 3, kTextfeld = 4, kAbbruch = 7, kVorgabe = 8, kKnopf = 9;

void status(const QString& t)
{
    if (legendendienste.status)
        legendendienste.status(t);
}

// Writes a colour as three numbers with single blanks, the form zahlenvorne() reads back.
QString farbzeile(const rcolor_ext& c) { return QStringLiteral("%1 %2 %3").arg(c.r).arg(c.g).arg(c.b); }

/// Reads whole numbers from the start of a text, each followed by blanks,
/// and leaves the rest in `rest` (from the blank after the last number).
bool zahlenvorne(const QString& zeile, int anzahl, std::vector<double>& werte, QString& rest)
{
    // For "3.5 255 0 0 sehr locker" and four numbers the values are 3.5, 255, 0 and 0, and the
    // rest is " sehr locker" with its leading blank. Callers therefore cut off one character
    // before they use the text. Only blanks separate, not tabs.
    int pos = 0;
    werte.clear();
    for (int i = 0; i < anzahl; ++i) {
        while (pos < zeile.size() && zeile[pos] == u' ')
            ++pos;
        const int anfang = pos;
        while (pos < zeile.size() && zeile[pos] != u' ')
            ++pos;
        double v = 0;
        // An empty piece means that the line ended before all numbers were found. Infinite values
        // and NaN are refused, so callers need not test for them.
        if (pos == anfang || !parseFileReal(zeile.mid(anfang, pos - anfang), v) || !std::isfinite(v))
            return false;
        werte.push_back(v);
    }
    rest = zeile.mid(pos);
    return true;
}

/// The low byte of a whole number read as a real (0 for one out of range).
quint8 byteaus(double v) { return std::abs(v) < 1e15 ? quint8(qint64(v) & 0xFF) : 0; }

/// A switch of the block (5 yes, 6 no); another value gives the default with a note.
quint8 schalter(qint64 v, quint8 vorgabe, const char* name) { return quint8(schalterimbereich(v, vorgabe, name)); }
/// A switch read as a real (line 8).
quint8 schalterreell(double v, quint8 vorgabe, const char* name)
{
    // Limits the value before the conversion, as a real beyond the range of the integer has no
    // defined result. The limits themselves are no valid switch and lead to the default.
    return schalter(qint64(std::clamp(v, -1e15, 1e15)), vorgabe, name);
}

// The index ab is where the red value stands: 1 in a class line, where the class limit comes
// first, and 0 in a line that starts with the colour. The list must hold two more values after it.
rcolor_ext farbeaus(const std::vector<double>& w, size_t ab)
{
    return {byteaus(w[ab]), byteaus(w[ab + 1]), byteaus(w[ab + 2])};
}

/// The density polygon a legend block without one gives the chart.
void standardlagerung(tschraff& p)
{
    p.init();
    for (const auto& [x, y] :
         {std::pair{0.0, 1.6}, {0.15, 2.0}, {1.0, 6.0}, {1.5, 40.0}, {1.75, 100.0}, {0.0, 100.0}})
        p.add(x, y);
}

} // namespace

// --- Defaults ---------------------------------------------------------------------------------

tcptlegende::tcptlegende()
{
    sp_rf = sp_rf_txt = QStringLiteral("Spitzenwiderstand qc");
    solopfad = soloname = arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.vrd_cpt");
    struct Zeile {
        double b1;
        const char* t1;
        rcolor_ext c1;
        double b2;
        const char* t2;
        rcolor_ext c2;
    };
    // The left half of a row is the density class, the right half the consistency class. Limits
    // must rise from row to row, because klassensuche() takes the first one that is large enough;
    // the high last limits catch the strong values.
    const Zeile z[5] = {
        {3.0, "sehr locker", {255, 0, 0}, 0.5, "breiig", {213, 234, 255}},
        {8.0, "locker", {255, 96, 125}, 1.0, "weich", {55, 127, 198}},
        {15.0, "mitteldicht", {235, 255, 0}, 2.0, "steif", {126, 176, 227}},
        {25.0, "dicht", {172, 255, 0}, 8.0, "halbfest", {0, 85, 170}},
        {300.0, "sehr dicht", {0, 255, 0}, 500.0, "fest", {0, 47, 94}},
    };
    // Classes count from 1, so the entry at index 0 stays unused and the table is read at i - 1.
    for (int i = 1; i <= 5; ++i) {
        const Zeile& v = z[i - 1];
        cptfarbe[size_t(i)] = {v.b1,
                               v.b2,
                               uebersetzegraphiktext(QString::fromUtf8(v.t1)),
                               uebersetzegraphiktext(QString::fromUtf8(v.t2)),
                               v.c1,
                               v.c2};
    }
    // The consistency colours between "breiig" and "halbfest" are steps of a
    // four-step ramp between them.
    const rcolor_ext a = cptfarbe[1].rcol2, e = cptfarbe[4].rcol2;
    holeverlaufsfarbe(a.r, a.g, a.b, e.r, e.g, e.b, 3, 4, cptfarbe[2].rcol2);
    holeverlaufsfarbe(a.r, a.g, a.b, e.r, e.g, e.b, 2, 4, cptfarbe[3].rcol2);
    ueberschrift = uebersetzegraphiktext(QStringLiteral("Legende Spitzenwiderstand"));
    links = 30;
    oben = 45;
    lbreite = 45;
    lhoehe = 80;
    mitlegende = 6;
    verhaelt = 1.0;
    // The working copy starts out equal to the classes, so it has to follow the colour steps
    // above.
    tmpcptfarbe = cptfarbe;
}

// The base constructor has already filled in everything for qc; only what differs for Rf is
// replaced here. The legend stays hidden, as the base has set it.
trflegende::trflegende()
{
    sp_rf = uebersetzegraphiktext(QStringLiteral("Reibungsverhältnis"));
    sp_rf_txt = QStringLiteral("Rf");
    cptfarbig = 6;
    struct Zeile {
        double b;
        const char* t;
        rcolor_ext c;
    };
    const Zeile z[5] = {{0.5, "Kies", {255, 255, 0}},
                        {1.4, "Sand", {255, 130, 0}},
                        {4.0, "Schluff", {66, 128, 66}},
                        {10.0, "Ton", {193, 0, 255}},
                        {900.0, "Torf", {96, 64, 64}}};
    for (int i = 1; i <= kCptKlassen; ++i) {
        rcptklasse& k = cptfarbe[size_t(i)];
        if (i <= 5) {
            k.cptbis1 = z[i - 1].b;
            k.cpttxtleg1 = uebersetzegraphiktext(QString::fromUtf8(z[i - 1].t));
            k.rcol1 = z[i - 1].c;
        } else {
            // The limit marks the class as not in use: klassensuche() and gezeigtezeilen() pass
            // over it.
            k.cptbis1 = kCptKeineAuswertung;
            k.cpttxtleg1.clear();
            k.rcol1 = {0, 255, 0};
        }
        // Rf has a single scale. The second column mirrors its limits and colours, but without
        // texts.
        k.cptbis2 = k.cptbis1;
        k.rcol2 = k.rcol1;
        k.cpttxtleg2.clear();
    }
    // Placed to the right of the qc legend, which starts at 30 and is 45 wide, so ends at 75
    // before any change of size.
    links = 90;
    ueberschrift = uebersetzegraphiktext(QStringLiteral("Legende Reibungsverhältnis"));
    tmpcptfarbe = cptfarbe;
}

// --- Colour lookup -------------------------------------------------------------------------------

bool tcptlegende::klassensuche(int spalte, double wert, rcolor_ext& farbe) const
{
    for (int i = 1; i <= kCptKlassen; ++i) {
        const rcptklasse& k = cptfarbe[size_t(i)];
        const double bis = spalte == 1 ? k.cptbis1 : k.cptbis2;
        // The second condition skips classes switched off by a limit at or above
        // kCptKeineAuswertung; without it they would catch high values.
        if (bis >= wert && bis < kCptKeineAuswertung) {
            farbe = spalte == 1 ? k.rcol1 : k.rcol2;
            return true;
        }
    }
    return false;
}

// First decides whether the point belongs to the density column (1) or the consistency column (2),
// then looks the pressure up there. The polygon takes precedence over the Rf limit; with neither
// in use, column 1 applies.
bool tcptlegende::cptfarbefuer(double druck, double mant, rcolor_ext& farbe) const
{
    farbe = {255, 255, 255};
    int spalte = 1;
    if (polygonverwenden == 5) {
        // Without a bodenindex there is no polygon to ask, and the point goes to the consistency
        // column.
        spalte = bodenindex && bodenindex->binlagerung(druck, mant) ? 1 : 2;
    } else if (konsistenzverwenden != 6) {
        // The friction ratio in percent: a mant of 0.05 at a druck of 10 gives 0.5, which is below
        // a limit of 1.5 and so means density. A pressure of 0 or less is replaced by 0.01 to
        // avoid dividing by it.
        const double rf = mant * 100 / (druck > 0 ? druck : 0.01);
        spalte = rf < grenzreibverh ? 1 : 2;
    }
    return klassensuche(spalte, druck, farbe);
}

// The value is compared directly with the limits of the first column. Polygon and Rf limit play no
// part, and the second argument is not used.
bool trflegende::cptfarbefuer(double druck, double, rcolor_ext& farbe) const
{
    farbe = {255, 255, 255};
    return klassensuche(1, druck, farbe);
}

// The values at the second depth decide the colour of the whole strip. If no class fits, the strip
// is filled with the white that cptfarbefuer() has set.
void tcptlegende::paintfarbflaeche(const cpt&, double druck1, double druck2, double, double mant2,
                                   double tiefe1, double tiefe2) const
{
    if (cptfarbig != 5)
        return;
    rcolor_ext farbe;
    cptfarbefuer(druck2, mant2, farbe);
    cptstreifenfuellen(farbe, druck1, druck2, tiefe1, tiefe2);
}

// --- Block and legend file ----------------------------------------------------------------------

QStringList tcptlegende::sichern() const
{
    // Third line of the block: seven fixed fields, then two for each polygon point, then the
    // switch for the qc values, each ended by a tab. With 6 points that makes 7 + 12 + 1 = 20
    // fields.
    QString z3;
    auto feld = [&z3](const QString& f) { z3 += f + kTab; };
    feld(QString::number(mitlegende));
    feld(QString::number(erlaeuterung_rf));
    feld(QString::number(polygonverwenden));
    // The polygon and its colour belong to the chart but are saved here. Without a chart the line
    // holds red and a count of 0, so its form stays readable.
    const rcolor_ext lf = bodenindex ? bodenindex->lagerungpolyfarbe : rcolor_ext{255, 0, 0};
    feld(QString::number(lf.r));
    feld(QString::number(lf.g));
    feld(QString::number(lf.b));
    const int n = bodenindex ? bodenindex->lagerungpoly.getanz() : 0;
    feld(QString::number(n));
    for (int i = 1; i <= n; ++i) {
        feld(QString::number(bodenindex->lagerungpoly.getxwert(i), 'f', 5));
        feld(QString::number(bodenindex->lagerungpoly.getywert(i), 'f', 5));
    }
    feld(QString::number(qc_werte_eintragen));
    // Fifteen lines stand before the classes. laden() reads them by position and its messages
    // count them from 1, so a new line has to be fitted in on both sides.
    QStringList z{kennunglegende,
                  ueberschrift,
                  z3,
                  fileRealText(oben),
                  fileRealText(links),
                  fileRealText(lbreite),
                  fileRealText(lhoehe),
                  QStringLiteral("%1  %2").arg(breiteautomatisch).arg(hoeheautomatisch),
                  fileRealText(maghoeheueber),
                  fileRealText(maghoeherest),
                  QStringLiteral("%1 %2 %3").arg(ro).arg(gr).arg(bl),
                  QString::number(cptfarbig),
                  fileRealText(grenzreibverh),
                  QString::number(konsistenzverwenden),
                  QString::number(kCptKlassen)};
    // Three lines for each class: first limit, colour and text; second limit; second colour and
    // text. The texts stand last in their lines because they may contain blanks.
    for (int i = 1; i <= kCptKlassen; ++i) {
        const rcptklasse& k = cptfarbe[size_t(i)];
        z << fileRealText(k.cptbis1) + QLatin1Char(' ') + farbzeile(k.rcol1) + QLatin1Char(' ') + k.cpttxtleg1
          << fileRealText(k.cptbis2) << farbzeile(k.rcol2) + QLatin1Char(' ') + k.cpttxtleg2;
    }
    return z;
}

// Everything is read into local variables and assigned only after the last line was good. A failed
// read therefore leaves the legend and the chart as they were, and the reason goes to fehler when
// the caller gave one.
bool tcptlegende::laden(const Zeilenleser& zeile, int version, QString* fehler)
{
    auto melden = [fehler](const QString& t) {
        if (fehler)
            *fehler = t;
        return false;
    };
    // A negative version stands for the newest format. From 26 on the block has the Rf limit and a
    // second limit for each class, from 33 on also the consistency switch, the number of classes
    // and the second colours and texts.
    const bool neu = version >= 26 || version < 0;
    const bool neuest = version >= 33 || version < 0;
    QString s;
    if (!zeile(s))
        return melden(QStringLiteral("Zeile fehlt"));
    // Another block in this place: the file is out of step.
    if (s != kennunglegende)
        return melden(kennungerwartet(s));
    QString u, z3;
    if (!zeile(u) || !zeile(z3))
        return melden(QStringLiteral("Zeile fehlt"));

    // Line 3: switches and the chart's density polygon.
    qint32 ml = mitlegende, erl = 6, polyv = 6, qcw = 6;
    rcolor_ext lf{255, 0, 0};
    tschraff lag;
    // Stays in place when the block brings no polygon of its own.
    standardlagerung(lag);
    auto ganz = [](const QString& t, qint32& w) { return parseFileInt(t.trimmed(), w); };
    // A tab marks the longer form of the line; older blocks have a single number here.
    if (z3.contains(kTab)) {
        const QStringList f = z3.split(kTab);
        qint32 w[7] = {};
        if (f.size() < 7)
            return melden(QStringLiteral("Zeile 3"));
        for (int i = 0; i < 7; ++i)
            if (!ganz(f[i], w[i]))
                return melden(QStringLiteral("Zeile 3"));
        ml = w[0];
        erl = w[1];
        polyv = w[2];
        lf = {quint8(w[3] & 0xFF), quint8(w[4] & 0xFF), quint8(w[5] & 0xFF)};
        const qint32 n = w[6];
        // Tested before the fields are counted, so that an absurd number cannot reach the
        // arithmetic below. A negative count is treated like 0.
        if (n > kMaxBodenpolygonpunkte)
            return melden(QStringLiteral("Zu viele Polygonpunkte !|"));
        if (n > 0) {
            // Counts the coordinates and the switch after them. For 6 points that is 7 + 12 + 1 =
            // 20: the points take the fields 7 to 18, the switch field 19.
            if (f.size() < 7 + 2 * n + 1)
                return melden(QStringLiteral("Zeile 3"));
            // Clears the standard polygon, otherwise the points read would be added to it.
            lag.init();
            for (int i = 0; i < n; ++i) {
                double x = 0, y = 0;
                if (!parseFileReal(f[7 + 2 * i].trimmed(), x) || !parseFileReal(f[8 + 2 * i].trimmed(), y))
                    return melden(QStringLiteral("Zeile 3"));
                lag.add(x, y);
            }
            if (!ganz(f[7 + 2 * n], qcw))
                return melden(QStringLiteral("Zeile 3"));
        }
    } else if (!ganz(z3, ml)) {
        return melden(QStringLiteral("Zeile 3"));
    }

    // 999 stands for "no limit" in blocks that have no line for it.
    double o = 0, l = 0, b = 0, h = 0, mu = 0, mr = 0, grenz = 999.0;
    if (!liesreell(zeile, o) || !liesreell(zeile, l) || !liesreell(zeile, b) || !liesreell(zeile, h))
        return melden(QStringLiteral("Zeilen 4-7"));
    std::vector<double> w;
    QString rest;
    if (!zeile(s) || !zahlenvorne(s, 2, w, rest))
        return melden(QStringLiteral("Zeile 8"));
    const double bauto = w[0], hauto = w[1];
    if (!liesreell(zeile, mu) || !liesreell(zeile, mr))
        return melden(QStringLiteral("Zeilen 9-10"));
    if (!zeile(s) || !zahlenvorne(s, 3, w, rest))
        return melden(QStringLiteral("Zeile 11"));
    const rcolor_ext hg = farbeaus(w, 0);
    qint32 farbig = 6;
    if (!liesganz(zeile, farbig))
        return melden(QStringLiteral("Zeile 12"));
    if (neu && !liesreell(zeile, grenz))
        return melden(QStringLiteral("Zeile 13"));
    // Older blocks have no consistency switch, so it is derived from the limit: 1.5 means in use,
    // 999 not in use. The comparison stays a little below 999 to allow for rounding. Newer blocks
    // overwrite the result with their own line.
    qint32 kons = grenz < 998.999 ? 5 : 6;
    // Blocks without a number of classes hold five.
    qint32 m = 5;
    if (neuest) {
        if (!liesganz(zeile, kons) || !liesganz(zeile, m))
            return melden(QStringLiteral("Zeilen 14-15"));
        // The number serves as an array index below, so it is refused before the first class is
        // read.
        if (m > kCptKlassen || m < 0)
            return melden(QStringLiteral("Zu viele Klassen !|"));
    }
    // Starts from the present classes: those beyond the number in the block keep their values.
    std::array<rcptklasse, kCptKlassen + 1> klassen = cptfarbe;
    for (int i = 1; i <= m; ++i) {
        rcptklasse& k = klassen[size_t(i)];
        if (!zeile(s) || !zahlenvorne(s, 4, w, rest))
            return melden(QStringLiteral("Klasse %1").arg(i));
        k.cptbis1 = w[0];
        k.rcol1 = farbeaus(w, 1);
        // Removes exactly one blank, the separator. Further blanks belong to the text and are
        // kept.
        k.cpttxtleg1 = rest.mid(1);
        if (neu && !liesreell(zeile, k.cptbis2))
            return melden(QStringLiteral("Klasse %1").arg(i));
        if (neuest) {
            if (!zeile(s) || !zahlenvorne(s, 3, w, rest))
                return melden(QStringLiteral("Klasse %1").arg(i));
            k.rcol2 = farbeaus(w, 0);
            k.cpttxtleg2 = rest.mid(1);
        }
    }
    // Blocks before version 26 know only one column, so the second takes over its limits and
    // colours. The loop covers all classes, not just those read. The second texts are left as they
    // are.
    if (version >= 0 && version <= 25)
        for (int i = 1; i <= kCptKlassen; ++i) {
            klassen[size_t(i)].cptbis2 = klassen[size_t(i)].cptbis1;
            klassen[size_t(i)].rcol2 = klassen[size_t(i)].rcol1;
        }

    // From here on nothing can fail, so the values change together or not at all.
    ueberschrift = u;
    mitlegende = schalter(ml, 6, "mitlegende");
    erlaeuterung_rf = schalter(erl, 6, "erlaeuterung_rf");
    polygonverwenden = schalter(polyv, 6, "polygonverwenden");
    qc_werte_eintragen = schalter(qcw, 6, "qc_werte_eintragen");
    // The chart's polygon is replaced along with the legend. Without a chart the values read for
    // it are dropped.
    if (bodenindex) {
        bodenindex->lagerungpolyfarbe = lf;
        bodenindex->lagerungpoly = lag;
    }
    oben = o;
    links = l;
    lbreite = b;
    lhoehe = h;
    breiteautomatisch = schalterreell(bauto, 5, "breiteautomatisch");
    hoeheautomatisch = schalterreell(hauto, 5, "hoeheautomatisch");
    maghoeheueber = mu;
    maghoeherest = mr;
    ro = hg.r;
    gr = hg.g;
    bl = hg.b;
    cptfarbig = schalter(farbig, 6, "cptfarbig");
    grenzreibverh = grenz;
    konsistenzverwenden = schalter(kons, 6, "konsistenzverwenden");
    cptfarbe = klassen;
    gesichert = true;
    return true;
}

// The legend file holds only the colouring: identification, switch, number of classes and six
// lines for each class. Here the texts have lines of their own, so nothing has to be cut from
// them.
QStringList tcptlegende::solozeilen() const
{
    QStringList z{kennungsolodatei, QString::number(cptfarbig), QString::number(kCptKlassen)};
    for (int i = 1; i <= kCptKlassen; ++i) {
        const rcptklasse& k = cptfarbe[size_t(i)];
        z << fileRealText(k.cptbis1) << fileRealText(k.cptbis2) << farbzeile(k.rcol1) << farbzeile(k.rcol2)
          << k.cpttxtleg1 << k.cpttxtleg2;
    }
    return z;
}

// Reads the same order as solozeilen() writes and commits at the end, so an unsuitable file
// changes nothing. Classes beyond the number in the file keep their present values.
bool tcptlegende::soloauszeilen(const Zeilenleser& zeile)
{
    QString s;
    qint32 farbig = 6, m = 0;
    // The conditions are evaluated from left to right, so the lines are read in file order, and
    // reading stops at the first one that does not fit.
    if (!zeile(s) || s != kennungsolodatei || !liesganz(zeile, farbig) || !liesganz(zeile, m) || m < 0 ||
        m > kCptKlassen)
        return false;
    std::array<rcptklasse, kCptKlassen + 1> klassen = cptfarbe;
    std::vector<double> w;
    QString rest;
    for (int i = 1; i <= m; ++i) {
        rcptklasse& k = klassen[size_t(i)];
        QString f1, f2;
        if (!liesreell(zeile, k.cptbis1) || !liesreell(zeile, k.cptbis2) || !zeile(f1) ||
            !zahlenvorne(f1, 3, w, rest))
            return false;
        k.rcol1 = farbeaus(w, 0);
        if (!zeile(f2) || !zahlenvorne(f2, 3, w, rest) || !zeile(k.cpttxtleg1) || !zeile(k.cpttxtleg2))
            return false;
        k.rcol2 = farbeaus(w, 0);
    }
    cptfarbig = quint8(farbig & 0xFF);
    cptfarbe = klassen;
    return true;
}

void tcptlegende::solosave()
{
    // A dialog that is left without a choice ends the action silently; only a failed write gives a
    // message.
    if (!dateispeicherndialog(solopfad, soloname))
        return;
    if (!zeilenschreibenmelden(soloname, solozeilen()))
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben der Datei !|"),
                          QStringLiteral("OK      |"), 0, 1);
}

void tcptlegende::soloload()
{
    if (!dateioeffnendialog(solopfad, soloname))
        return;
    // Reads at most what a full file can hold: three lines at the head and six for each class.
    // Longer files are not taken in completely.
    const QStringList zeilen = zeilenlesen(soloname, 3 + 6 * kCptKlassen);
    int pos = 0;
    const bool gelesen = soloauszeilen([&zeilen, &pos](QString& s) {
        // A file that is too short ends here with false and is reported as unsuitable like any
        // other wrong file.
        if (pos >= zeilen.size())
            return false;
        s = zeilen[pos++];
        return true;
    });
    if (!gelesen)
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Datei ungeeignet !|"),
                          QStringLiteral("OK      |"), 0, 1);
}

// Sorts by the limit of the first column and moves whole classes, so the consistency half travels
// with its density half. klassensuche() depends on this order: with 8 before 3, a value of 2 would
// get the colour meant for 8.
void tcptlegende::klassensortieren()
{
    for (int i = 1; i <= kCptKlassen - 1; ++i)
        for (int j = i + 1; j <= kCptKlassen; ++j)
            if (cptfarbe[size_t(j)].cptbis1 < cptfarbe[size_t(i)].cptbis1)
                std::swap(cptfarbe[size_t(i)], cptfarbe[size_t(j)]);
}

// --- Drawing and hit tests ---------------------------------------------------------------------------

std::vector<int> tcptlegende::gezeigtezeilen() const
{
    // The numbers carry two facts: 1 to kCptKlassen is a density row, and anything above is the
    // consistency row of class number minus kCptKlassen. Density rows come first, which paint()
    // relies on for its group headings.
    std::vector<int> z;
    for (int i = 1; i <= kCptKlassen; ++i)
        if (cptfarbe[size_t(i)].cptbis1 < kCptKeineAuswertung)
            z.push_back(i);
    if (konsistenzverwenden == 5)
        for (int i = 1; i <= kCptKlassen; ++i)
            if (cptfarbe[size_t(i)].cptbis2 < kCptKeineAuswertung)
                z.push_back(kCptKlassen + i);
    return z;
}

void tcptlegende::paint()
{
    if (mitlegende == 6)
        return;
    const Kernelzustand zustand;

    // 1. The box in the scene's units.
    boxwerte();
    pspace(xpa, xpb, ypa, ypb);
    map(xma * mx_mx, xmb * mx_mx, yma * my_my, ymb * my_my);
    cspace(xpa, xpb, ypa, ypb);

    // 2. to 5. Shown rows and the automatic size.
    const std::vector<int> zeilen = gezeigtezeilen();
    // With the group headings on, two more rows are counted, one for each group, whether or not
    // both appear.
    const int n = int(zeilen.size()) + (erlaeuterung_rf == 5 ? 2 : 0);
    // Undoes the numbering of gezeigtezeilen().
    auto zeilentext = [this](int z) {
        const rcptklasse& k = cptfarbe[size_t(z > kCptKlassen ? z - kCptKlassen : z)];
        return z > kCptKlassen ? k.cpttxtleg2 : k.cpttxtleg1;
    };
    // Measured on the sheet and not in the map of the box above, which is
    // made from the size stored by the last paint.
    ctrmag(maghoeheueber);
    double w = textbreiteaufblatt(QStringLiteral("WW") + ueberschrift, hoeheinmm);
    ctrmag(maghoeherest);
    const QString rfg = realzutext(1, 2, grenzreibverh);
    // The Rf bound is added only when the limit decides; with the polygon in use it would say
    // nothing about the split.
    auto gruppentext = [this, &rfg](bool konsistenz) {
        const QString grenze =
            polygonverwenden == 6
                ? QString::fromUtf8(konsistenz ? " (Rf ≥ " : " (Rf < ") + rfg + QStringLiteral(")")
                : QString();
        return uebersetzegraphiktext(konsistenz ? QStringLiteral("Konsistenz") : QStringLiteral("Lagerungsdichte")) +
               grenze;
    };
    // The text of a row starts six "W" from the edge: 1 of margin, 3 for the colour field and 2 of
    // gap. The seventh is room to spare. The six small "w" hold the place of the qc value.
    for (int z : zeilen)
        w = std::max(w,
                     textbreiteaufblatt(QStringLiteral("WWWWWWW") + zeilentext(z) +
                                            (qc_werte_eintragen == 5 ? QStringLiteral("wwwwww") : QString()),
                                        hoeheinmm));
    // A group heading starts four widths of "W" in; the automatic width
    // holds it too, with one "W" to spare as the rows have.
    if (erlaeuterung_rf == 5)
        for (const bool konsistenz : {false, true})
            if (std::any_of(zeilen.begin(), zeilen.end(),
                            [konsistenz](int z) { return (z > kCptKlassen) == konsistenz; }))
                w = std::max(w, textbreiteaufblatt(QStringLiteral("WWWWW") + gruppentext(konsistenz), hoeheinmm));
    // Size of the heading in row heights, at least 1: 35 over 25 gives 1.4. The test keeps a row
    // size of 0 out of the division.
    const double r = std::max(1.0, maghoeherest > 0 ? maghoeheueber / maghoeherest : 1.0);
    // Each row takes 1.5 lines and the heading 2 * r. Five rows with r = 1.4 need 7.5 + 2.8 = 10.3
    // lines, and a tenth is added as margin. The row size is still set at this point, so the lines
    // are counted in it.
    if (hoeheautomatisch == 5 && my_my != 0)
        lhoehe = zeilenhoeheaufblatt(n * 1.5 + 2 * r, hoeheinmm) * 1.1;
    if (breiteautomatisch == 5 && mx_mx != 0)
        lbreite = w * 1.1;

    // 6. The box in sheet millimetres.
    boxwerte();
    pspace(xpa, xpb, ypa, ypb);
    map(links, links + lbreite, oben - lhoehe, oben);
    cspace(xpa, xpb, ypa, ypb);

    // 7. Frame.
    setzestift(1);
    tquorstift* rahmen = stifte[11].get();
    if (rahmen)
        rahmen->setze();
    // Filled before the lines and texts are drawn, as it would cover them.
    fuellerechteckrgb(ro, gr, bl, 0, links, oben - lhoehe, links + lbreite, oben);
    const double ex = lbreite / 300, ey = lhoehe / 500;
    zeichnerechteck(0, links + ex, links + lbreite - ex, oben - lhoehe + ey, oben - ey);

    // 8. Heading.
    positn(links, oben);
    ctrmag(maghoeheueber);
    linefd(1.5);
    // The size changes for the indent alone: one "W" in row size puts the heading flush with the
    // colour fields below. After that the heading size is needed again for the text.
    ctrmag(maghoeherest);
    gspaceprop(u'W', 1);
    ctrmag(maghoeheueber);
    typecshinterlegtdirekt(ueberschrift);

    // 9. and 10. Rows.
    if (rahmen)
        rahmen->setzeprev();
    setzestift(1);
    ctrmag(maghoeherest);
    // s is how far the rows are moved down to make room for group headings, counted in heights d
    // of a colour field.
    double s = 0, d = 0;
    bool erstedichte = true, erstekonsistenz = true;
    for (size_t j = 0; j < zeilen.size(); ++j) {
        const int z = zeilen[j];
        const bool konsistenz = z > kCptKlassen;
        const rcptklasse& k = cptfarbe[size_t(konsistenz ? z - kCptKlassen : z)];
        double ax = 0, ay = 0, bx = 0, by = 0;
        // Each row is placed afresh from the corner of the box, so small errors do not add up from
        // row to row.
        positn(links, oben);
        gspaceprop(u'W', 1);
        // Rows lie 1.5 lines apart below the heading, and a colour field is 1.25 lines high, which
        // leaves a quarter of a line between two fields.
        linefd(double(j) * 1.5 + 2 * r);
        holeposition(ax, ay);
        gspaceprop(u'W', 3);
        linefd(1.25);
        holeposition(bx, by);
        // Measured once at the first row; the height is the same for all. It keeps the sign of the
        // downward direction, so adding s * d moves a row down.
        if (j == 0)
            d = by - ay;
        if (erlaeuterung_rf == 5 && !konsistenz && erstedichte) {
            positn(bx, by);
            typecshinterlegtdirekt(gruppentext(false));
            s = 1.5;
        }
        // The rows above were already moved down by their own heading, so this one needs 1.7 lines
        // more, and from here on the rows move by 2.9 field heights in place of 1.5.
        if (erlaeuterung_rf == 5 && konsistenz && erstekonsistenz) {
            positn(bx, by);
            linefd(1.7);
            typecshinterlegtdirekt(gruppentext(true));
            s = 2.9;
        }
        // Each flag falls with the first row of its group, so that a heading is written once.
        erstedichte = erstedichte && konsistenz;
        erstekonsistenz = erstekonsistenz && !konsistenz;
        // Palette entry 100 serves as a scratch colour, set anew for each row just before the
        // fill.
        farbtabelle[100] = konsistenz ? k.rcol2 : k.rcol1;
        fuellerechteckmitrand(100, 0, ax, ay + s * d, bx, by + s * d);
        positn(bx, by + s * d);
        gspaceprop(u'W', 2);
        linefd(-0.2);
        const QString text = konsistenz ? k.cpttxtleg2 : k.cpttxtleg1;
        // The limit is that of the column the row belongs to, so the second limit appears only in
        // consistency rows.
        if (qc_werte_eintragen == 5)
            zeichnetexthinterlegt(text + QStringLiteral(" (q\\tc\\e≤") +
                                      realzutext(1, 1, konsistenz ? k.cptbis2 : k.cptbis1) +
                                      QStringLiteral(")"),
                                  true);
        else
            typecshinterlegtdirekt(text);
    }
    // 11. Fill entry 100 and the kernel's state return as `zustand` ends.
}

bool tcptlegende::finden(qint32 xmo, qint32 ymo)
{
    if (!getroffen(xmo, ymo))
        return false;
    // With shift held, the click leads straight to the class values. A redraw is asked for only
    // after OK, while edit() takes care of its own redraw.
    if (shiftgedrueckt()) {
        if (cpteinstellen())
            dienst(legendendienste.neuzeichnen);
    } else {
        edit();
    }
    return true;
}

// --- Dialogs ---------------------------------------------------------------------------------------

bool tcptlegende::edit()
{
    // What the cancel gives back (the background colour is not among it).
    struct Stand {
        // The comparison made by the compiler covers all members, and edit() uses it to see
        // whether anything really changed.
        quint8 mitlegende, cptfarbig, hauto, bauto, kons, erl, qcw, polyv;
        double grenz, links, oben, lbreite, lhoehe, gu, gr;
        QString ueberschrift;
        std::array<rcptklasse, kCptKlassen + 1> klassen;
        bool operator==(const Stand&) const = default;
    };
    auto stand = [this] {
        // The values are matched to the members of Stand by position. Several neighbours have the
        // same type, so two exchanged lines would compile and put back the wrong fields on cancel.
        return Stand{mitlegende,
                     cptfarbig,
                     hoeheautomatisch,
                     breiteautomatisch,
                     konsistenzverwenden,
                     erlaeuterung_rf,
                     qc_werte_eintragen,
                     polygonverwenden,
                     grenzreibverh,
                     links,
                     oben,
                     lbreite,
                     lhoehe,
                     maghoeheueber,
                     maghoeherest,
                     ueberschrift,
                     cptfarbe};
    };
    // Taken once before the loop, so a cancel goes back to the state before the first pass,
    // including changes made in cpteinstellen().
    const Stand alt = stand();
    tmpcptfarbe = cptfarbe;
    tdiajobu& d = *mydiajobu;
    status(sp_rf_txt + QStringLiteral("-Legende"));
    bool ergebnis = false;
    // The dialog object is shared with the sub-dialogs, so it is filled again from the fields on
    // each pass.
    for (;;) {
        d.init(nullptr, QStringLiteral("Drucksondierung"));
        const int zeigen =
            d.add(0, 0, sp_rf_txt + QStringLiteral("-Legende &darstellen"), mitlegende == 5 ? 5 : 6);
        d.add(0, 28, QStringLiteral("Überschrift:"), kText);
        const int ue = d.addlang(100, 28, strauffuellen(ueberschrift, 48), kTextfeld, 30, 48);
        d.add(0, 56, QStringLiteral("links: "), kText);
        const int li = d.add(100, 56, realzutext(8, 2, links), kReell);
        d.add(220, 56, QStringLiteral("Breite:"), kText);
        const int br = d.add(280, 56, realzutext(8, 2, lbreite), kReell);
        const int brauto = d.add(380, 56, QStringLiteral("automatisch"), breiteautomatisch == 5 ? 5 : 6);
        d.add(0, 84, QStringLiteral("oben:"), kText);
        const int ob = d.add(100, 84, realzutext(8, 2, oben), kReell);
        d.add(220, 84, QStringLiteral("Höhe:"), kText);
        const int ho = d.add(280, 84, realzutext(8, 2, lhoehe), kReell);
        const int hoauto = d.add(380, 84, QStringLiteral("automatisch"), hoeheautomatisch == 5 ? 5 : 6);
        d.add(0, 112, QStringLiteral("Schriftgröße Überschrift [mm]:"), kText);
        const int gu = d.add(220, 112, realzutext(6, 2, maghoeheueber / 10), kReell);
        d.add(0, 140, QStringLiteral("Schriftgröße Rest [mm]:"), kText);
        const int grr = d.add(220, 140, realzutext(6, 2, maghoeherest / 10), kReell);
        d.addumrahmung(0, 28, 60, 140, QStringLiteral(" Legendenwerte in mm "));
        const int abbruch = d.add(0, 200, QStringLiteral("&Abbruch   "), kAbbruch);
        const int ok = d.add(120, 200, QStringLiteral("&OK        "), kVorgabe);
        const int hg = d.add(240, 200, QStringLiteral("&Hintergrund"), kKnopf);
        const int werte = d.add(360, 200, QStringLiteral("&Werte      "), kKnopf);
        d.addumrahmung(0, 200, 60, 200, QStringLiteral(" Aktionen "));
        for (int c : {ue, li, br, brauto, ob, ho, hoauto, gu, grr, hg, werte})
            d.swapaktiv(zeigen, c);
        // The typed width and height can be edited only while their automatic is off.
        d.swapaktiv(-brauto, br);
        d.swapaktiv(-hoauto, ho);
        const int knopf = d.doit();
        // Closing the window counts as cancel. The fields are put back one by one, so a member
        // added to Stand needs a line here too.
        if (knopf == abbruch || knopf == 1 || knopf < 0) {
            mitlegende = alt.mitlegende;
            cptfarbig = alt.cptfarbig;
            hoeheautomatisch = alt.hauto;
            breiteautomatisch = alt.bauto;
            konsistenzverwenden = alt.kons;
            erlaeuterung_rf = alt.erl;
            qc_werte_eintragen = alt.qcw;
            polygonverwenden = alt.polyv;
            grenzreibverh = alt.grenz;
            links = alt.links;
            oben = alt.oben;
            lbreite = alt.lbreite;
            lhoehe = alt.lhoehe;
            maghoeheueber = alt.gu;
            maghoeherest = alt.gr;
            ueberschrift = alt.ueberschrift;
            cptfarbe = alt.klassen;
            status(QString());
            return false;
        }
        // Comes before the first assignment, so that the undo state holds the old values.
        dienst(legendendienste.undospeichern);
        mitlegende = quint8(d.getbool56(zeigen));
        // A hidden legend has its other controls disabled; their fields keep their values.
        if (mitlegende == 5) {
            hoeheautomatisch = quint8(d.getbool56(hoauto));
            breiteautomatisch = quint8(d.getbool56(brauto));
            ueberschrift = rechtsgetrimmt(unveraendertbehalten(d.gettxt(ue), ueberschrift, 48));
            d.getdoub(li, links);
            // With the automatic on, the field is not read: paint() computes the width itself.
            if (breiteautomatisch != 5)
                d.getdoub(br, lbreite);
            d.getdoub(ob, oben);
            if (hoeheautomatisch != 5)
                d.getdoub(ho, lhoehe);
            double g1 = maghoeheueber / 10, g2 = maghoeherest / 10;
            d.getdoub(gu, g1);
            d.getdoub(grr, g2);
            // Typed in millimetres and stored in tenths. The limits of 1 and 5 mm give 10 to 50,
            // so 0.5 typed becomes 10.
            maghoeheueber = std::clamp(g1, 1.0, 5.0) * 10;
            maghoeherest = std::clamp(g2, 1.0, 5.0) * 10;
            boxbegrenzen();
        }
        ergebnis = true;
        if (knopf == hg) {
            farbwahl(ro, gr, bl, QStringLiteral("Legenden-Hintergrund"));
        } else if (knopf == werte) {
            // The result does not matter here: accepted values already stand in the fields, and
            // the next pass of the loop shows this dialog again.
            cpteinstellen();
        } else if (knopf == ok) {
            dienst(legendendienste.neuzeichnen);
            // Compared with the state before the first pass, so an OK without any change leaves
            // the flag alone.
            if (!(stand() == alt))
                gesichert = false;
            status(QString());
            return ergebnis;
        }
    }
}

// The buttons for colours, saving and loading first take over what was typed and then show the
// dialog again. A cancel drops only the entries of the last pass; if edit() opened this dialog,
// its own cancel can still put everything back.
bool tcptlegende::cpteinstellen()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, QStringLiteral("Spitzenwiderstand qc einstellen"));
        const int farbig = d.add(0, 0, sp_rf_txt + QStringLiteral(" &farbig"), cptfarbig == 5 ? 5 : 6);
        const int kons =
            d.add(20, 40, QStringLiteral("Konsistenz-Werte verwenden"), konsistenzverwenden == 5 ? 5 : 6);
        const int poly = d.add(20, 64, QStringLiteral("Polygon für Lagerungsdichte verwenden"),
                               polygonverwenden == 5 ? 5 : 6);
        // Shows the reverse of the polygon switch: the two are the alternatives for splitting
        // density from consistency, and only polygonverwenden is stored.
        const int rfg = d.add(20, 88, QStringLiteral("Grenzreibungsverhältnis Rf(g) verwenden"),
                              polygonverwenden == 5 ? 6 : 5);
        d.nureiner(1, 1, poly, poly);
        d.nureiner(1, 2, rfg, rfg);
        d.add(40, 112, QStringLiteral("\"Grenzreibungsverhältnis\" = Rf(g) ="), kText);
        const int grenz = d.add(320, 112, realzutext(5, 2, grenzreibverh), kReell);
        const int erl = d.add(20, 136, QStringLiteral("Lagerungsdichte und Konsistenz in Legende eintragen"),
                              erlaeuterung_rf == 5 ? 5 : 6);
        const int qcw = d.add(20, 160, QStringLiteral("qc-Werte eintragen"), qc_werte_eintragen == 5 ? 5 : 6);
        d.addumrahmung(0, 30, 70, 160, QStringLiteral("Ermittlung Konsistenz"));
        d.add(0, 200, QStringLiteral("bis qc"), kText);
        d.add(80, 200, QStringLiteral("Text"), kText);
        d.add(200, 200, QStringLiteral("Farbe"), kText);
        d.add(280, 200, QStringLiteral("bis qc"), kText);
        d.add(360, 200, QStringLiteral("Text"), kText);
        d.add(480, 200, QStringLiteral("Farbe"), kText);
        d.add(0, 220, QStringLiteral("[..."), kText);
        d.add(80, 220, QStringLiteral("Lagerungsdichte"), kText);
        d.add(200, 220, QStringLiteral("...]"), kText);
        d.add(280, 220, QStringLiteral("[..."), kText);
        d.add(360, 220, QStringLiteral("Konsistenz"), kText);
        d.add(480, 220, QStringLiteral("...]"), kText);
        // These hold the numbers of the controls, one for each class, with index 0 unused. They
        // are valid for this pass only, since init() starts a new dialog.
        std::array<int, kCptKlassen + 1> b1{}, t1{}, f1{}, b2{}, t2{}, f2{};
        for (int i = 1; i <= kCptKlassen; ++i) {
            const rcptklasse& k = cptfarbe[size_t(i)];
            const int y = 220 + 26 * i;
            b1[size_t(i)] = d.add(0, y, realzutext(6, 2, k.cptbis1), kReell);
            t1[size_t(i)] = d.addlang(80, y, strauffuellen(k.cpttxtleg1, 25), kTextfeld, 10, 40);
            f1[size_t(i)] = d.addfarbbutton(200, y, QStringLiteral("änd."), kKnopf, QStringLiteral("DDD"),
                                            k.rcol1.r, k.rcol1.g, k.rcol1.b);
            b2[size_t(i)] = d.add(280, y, realzutext(6, 2, k.cptbis2), kReell);
            t2[size_t(i)] = d.addlang(360, y, strauffuellen(k.cpttxtleg2, 25), kTextfeld, 10, 40);
            f2[size_t(i)] = d.addfarbbutton(480, y, QStringLiteral("änd."), kKnopf, QStringLiteral("DDD"),
                                            k.rcol2.r, k.rcol2.g, k.rcol2.b);
            // The consistency half of a row can be edited only while consistency is in use.
            for (int c : {b2[size_t(i)], t2[size_t(i)], f2[size_t(i)]})
                d.swapaktiv(kons, c);
        }
        const int yk = 220 + 26 * kCptKlassen + 30;
        d.add(0, yk, sp_rf_txt + QStringLiteral(" >= 999.0 ==> keine Auswertung"), kText);
        const int ok = d.add(0, yk + 30, QStringLiteral("&OK      "), kVorgabe);
        const int abbruch = d.add(120, yk + 30, QStringLiteral("&Abbruch "), kAbbruch);
        const int speichern = d.add(240, yk + 30, QStringLiteral("Speichern"), kKnopf);
        const int laden = d.add(360, yk + 30, QStringLiteral("Laden    "), kKnopf);
        // The limit is typed only while consistency is used and Rf(g) decides.
        for (int c : {poly, rfg, erl, qcw})
            d.swapaktiv(kons, c);
        d.swapaktiv(kons, grenz);
        d.swapaktiv(rfg, grenz);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0)
            return false;
        cptfarbig = quint8(d.getbool56(farbig));
        konsistenzverwenden = quint8(d.getbool56(kons));
        // The box counts only while consistency is used: a box its rule
        // disables keeps the setting it shows.
        if (d.nristaktiv(qcw))
            qc_werte_eintragen = quint8(d.getbool56(qcw));
        // With consistency off these controls are disabled, and the fields keep their setting for
        // the next time it is switched on.
        if (konsistenzverwenden == 5) {
            polygonverwenden = quint8(d.getbool(poly) ? 5 : 6);
            erlaeuterung_rf = quint8(d.getbool56(erl));
            // The limit is read only when it decides. A negative entry is raised to 0.
            if (d.getbool(rfg)) {
                d.getdoub(grenz, grenzreibverh);
                grenzreibverh = std::max(grenzreibverh, 0.0);
            }
        }
        // Corrects a typed limit: -2 becomes 1, 12.5 stays, and 999 becomes kCptKeineAuswertung,
        // which switches the class off. The bound lies just below 999 to allow for rounding.
        auto grenze = [](double v) { return v < 0 ? 1.0 : (v > 998.9999 ? kCptKeineAuswertung : v); };
        for (int i = 1; i <= kCptKlassen; ++i) {
            rcptklasse& k = cptfarbe[size_t(i)];
            d.getdoub(b1[size_t(i)], k.cptbis1);
            k.cptbis1 = grenze(k.cptbis1);
            k.cpttxtleg1 = rechtsgetrimmt(unveraendertbehalten(d.gettxt(t1[size_t(i)]), k.cpttxtleg1, 25));
            // The second column is taken over only while it can be edited.
            if (konsistenzverwenden == 5) {
                d.getdoub(b2[size_t(i)], k.cptbis2);
                k.cptbis2 = grenze(k.cptbis2);
                k.cpttxtleg2 = rechtsgetrimmt(unveraendertbehalten(d.gettxt(t2[size_t(i)]), k.cpttxtleg2, 25));
            }
        }
        // Has to run before the sort below: a button number belongs to the row as it was shown,
        // and after sorting the same row could be another class.
        for (int i = 1; i <= kCptKlassen; ++i) {
            rcptklasse& k = cptfarbe[size_t(i)];
            for (auto [knopfnr, farbe] :
                 {std::pair{f1[size_t(i)], &k.rcol1}, std::pair{f2[size_t(i)], &k.rcol2}})
                if (knopf == knopfnr) {
                    // The colour dialog works on an entry of the palette. Entry 1 is lent for it
                    // and put back in any case, while the class gets the new colour only if the
                    // dialog was accepted.
                    const rcolor_ext alt = farbtabelle[1];
                    farbtabelle[1] = *farbe;
                    if (farbdialogfuellfarbe(1, QString(), 1))
                        *farbe = farbtabelle[1];
                    farbtabelle[1] = alt;
                }
        }
        // Done on each pass, so that a saved file and the next display already have the classes in
        // order.
        klassensortieren();
        if (knopf == speichern)
            solosave();
        else if (knopf == laden)
            soloload();
        else if (knopf == ok)
            return true;
    }
}

// The dialog for the single Rf column. As in the qc dialog, a colour button takes over the typed
// values first and then reopens the dialog; a cancel drops only what was entered since.
bool trflegende::cpteinstellen()
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, sp_rf + QStringLiteral(" einstellen"));
        const int farbig =
            d.add(0, 0, QStringLiteral("Reibungsverhältnis Rf &farbig"), cptfarbig == 5 ? 5 : 6);
        d.add(0, 30, QStringLiteral("bis ") + sp_rf_txt, kText);
        d.add(90, 30, QStringLiteral("Text für Legende"), kText);
        d.add(300, 30, QStringLiteral("Farbe"), kText);
        // Control numbers for each class, counted from 1 and valid for this pass only.
        std::array<int, kCptKlassen + 1> b{}, t{}, f{};
        for (int i = 1; i <= kCptKlassen; ++i) {
            const rcptklasse& k = cptfarbe[size_t(i)];
            const int y = 30 + 26 * i;
            b[size_t(i)] = d.add(0, y, realzutext(6, 2, k.cptbis1), kReell);
            t[size_t(i)] = d.addlang(90, y, strauffuellen(k.cpttxtleg1, 25), kTextfeld, 15, 28);
            f[size_t(i)] = d.addfarbbutton(300, y, QStringLiteral("ändern"), kKnopf, QStringLiteral("DDD"),
                                           k.rcol1.r, k.rcol1.g, k.rcol1.b);
        }
        const int yk = 30 + 26 * kCptKlassen + 30;
        d.add(0, yk, sp_rf_txt + QStringLiteral(" >= 999.0 ==> keine Auswertung"), kText);
        const int ok = d.add(0, yk + 30, QStringLiteral("&OK      "), kVorgabe);
        const int abbruch = d.add(150, yk + 30, QStringLiteral("&Abbruch "), kAbbruch);
        const int knopf = d.doit();
        if (knopf == abbruch || knopf == 1 || knopf < 0)
            return false;
        for (int i = 1; i <= kCptKlassen; ++i) {
            rcptklasse& k = cptfarbe[size_t(i)];
            d.getdoub(b[size_t(i)], k.cptbis1);
            // The same rule as in the qc dialog: a negative limit becomes 1, and one above
            // 998.9999 switches the class off.
            k.cptbis1 = k.cptbis1 < 0 ? 1.0 : (k.cptbis1 > 998.9999 ? kCptKeineAuswertung : k.cptbis1);
            k.cpttxtleg1 = rechtsgetrimmt(unveraendertbehalten(d.gettxt(t[size_t(i)]), k.cpttxtleg1, 25));
        }
        cptfarbig = quint8(d.getbool56(farbig));
        // Placed before the sort, because the button number refers to the row as shown.
        for (int i = 1; i <= kCptKlassen; ++i)
            if (knopf == f[size_t(i)]) {
                rcolor_ext& c = cptfarbe[size_t(i)].rcol1;
                // Palette entry 1 is lent to the colour dialog and put back afterwards, whether or
                // not a colour was chosen.
                const rcolor_ext alt = farbtabelle[1];
                farbtabelle[1] = c;
                if (farbdialogfuellfarbe(1, QString(), 1))
                    c = farbtabelle[1];
                farbtabelle[1] = alt;
            }
        // Only the first column moves with the sort here.
        for (int i = 1; i <= kCptKlassen - 1; ++i)
            for (int j = i + 1; j <= kCptKlassen; ++j) {
                rcptklasse& a = cptfarbe[size_t(i)];
                rcptklasse& c = cptfarbe[size_t(j)];
                // Limit, text and colour must move together, or a class would show the name or
                // colour of another. The strict comparison leaves equal limits in their order when
                // they are compared directly.
                if (c.cptbis1 < a.cptbis1) {
                    std::swap(a.cptbis1, c.cptbis1);
                    std::swap(a.cpttxtleg1, c.cpttxtleg1);
                    std::swap(a.rcol1, c.rcol1);
                }
            }
        // Called on every pass that was not cancelled, so a colour change followed by a cancel
        // still marks the document.
        dienst(legendendienste.ungesichert);
        if (knopf == ok) {
            // Runs only on the final OK and only with the Rf colours on; the chart is asked first
            // whether its own legend switch applies.
            if (cptfarbig == 5 && bodenindex && bodenindex->mymitlegende())
                bodenindex->setzedisable();
            return true;
        }
    }
}
