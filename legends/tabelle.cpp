// One table on the sheet: defaults, depth labels, sorting, copying, the
// document block, the base-data and headings dialogs and the
// heat-extraction generator.
#include "legends/tabelle.h"

#include "base/globale.h"
#include "legends/tabellenwerte.h"

#include "base/dateiliste.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "base/farbdialog.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace
{


int schalter(bool b) { return b ? JA : NEIN; }

void geaendert()
{
    // The service stays an empty std::function until the start-up sets it, and calling an empty
    // one throws, so the test lets tables work without it.
    if (tabellendienste().geaendert)
        tabellendienste().geaendert();
}

/// A whole number as the depth labels write it: halves go to the even neighbour.
QString gerundet(double d) { return intzutext(qint32(std::clamp(std::nearbyint(d), -2.0e9, 2.0e9)), 0); }

/// "r g b" of a colour line.
QString farbtext(const rcolor_ext& f) { return QStringLiteral("%1 %2 %3").arg(f.r).arg(f.g).arg(f.b); }

/// Reads a colour line "r g b"; false when it does not hold three numbers 0..255.
bool farbelesen(Zeilenquelle& f, rcolor_ext& farbe)
{
    // Runs of blanks collapse first, so "240  240 240" still splits into three parts; parts after
    // the third are ignored.
    const QStringList teile = f.zeile().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!f.ok())
        return false;
    std::array<int, 3> w{};
    for (int i = 0; i < 3; ++i) {
        // The size test stands first, so a line with fewer than three parts stops here before the
        // missing part is read.
        if (i >= teile.size() || !blockganzzahl(teile[i], w[size_t(i)]) || w[size_t(i)] < 0 || w[size_t(i)] > 255) {
            f.fehlermelden(QStringLiteral("Ungültige Farbe"));
            return false;
        }
    }
    // The colour is written once all three numbers have passed, so a bad line leaves the caller's
    // colour as it was.
    farbe = {quint8(w[0]), quint8(w[1]), quint8(w[2])};
    return true;
}

/// A switch of line 9: `sonst` when the field is no number, a number
/// outside 5..6 gives `vorgabe` with a note.
int schalterfeld(const QString& zeile, int n, int sonst, int vorgabe, const char* name)
{
    // The value a field that is no number gives is written back as it is,
    // so it must read again unchanged.
    qint32 w = 0;
    // The test against `sonst` comes before the range check: in field 1, where `sonst` is 0, a
    // stored "0" comes back as 0 without a note, while a "7" goes on to the check and its default.
    if (!textzuint(getteilstring(zeile, n, QLatin1Char('#')).trimmed(), w) || w == sonst)
        return sonst;
    return schalterimbereich(w, vorgabe, name);
}

/// Row j of a new table: depth j, cell k holding "j/k". Each row is made
/// once, when it is first read, and then copied (its texts shared, not made
/// again); most tables use a few rows, and making all 251 rows' 5,000 texts
/// at once took a noticeable share of the program's start.
const ttabzeile& neuezeile(size_t j)
{
    static std::array<ttabzeile, kTabellenzeilenMax + 1> zeilen;
    static std::bitset<kTabellenzeilenMax + 1> gemacht;
    // The prepared rows are static, so a reference returned from here stays valid for the rest of
    // the run, unlike one into a table's own vector.
    ttabzeile& z = zeilen[j];
    if (!gemacht[j]) {
        z.tiefe = double(j);
        // k runs to 21 because wert has one entry more than there are value columns: row 3 gets
        // "3/1" in wert[0] and "3/21" in wert[20].
        for (int k = 1; k <= kTabellenwertspalten + 1; ++k)
            z.wert[size_t(k - 1)] = QString::number(j) + QLatin1Char('/') + QString::number(k);
        gemacht[j] = true;
    }
    return z;
}

/// Stops the program at a row outside 0..250 (a programming error: counts
/// read are checked before they index the rows).
void zeilepruefen(size_t i)
{
    // The index is unsigned, so a negative int cast to size_t becomes a huge number and is stopped
    // here as well.
    if (i >= Tabellenzeilen::kAnzahl)
        qFatal("table row %zu outside 0..%d", i, kTabellenzeilenMax);
}

} // namespace

// Growing the vector can move its rows, so a reference taken earlier may dangle after a higher row
// is written. Callers that hold two rows at once call belegen() first or take the higher row
// first. On a non-const table this overload is also chosen for plain reading, so even a read takes
// storage.
ttabzeile& Tabellenzeilen::operator[](size_t i)
{
    zeilepruefen(i);
    if (i >= w_.size()) {
        platzbis(w_, i, kAnzahl);
        // The vector has no gaps: writing row 5 of an untouched table stores rows 0 to 5. The rows
        // in between get the same contents they read as before, so nothing visible changes.
        for (size_t j = w_.size(); j <= i; ++j)
            w_.push_back(neuezeile(j));
    }
    return w_[i];
}

// Reading through a const table never stores anything: a row beyond the vector comes from the
// shared prepared rows. This is why save() and the sums can walk every counted row without making
// the table larger.
const ttabzeile& Tabellenzeilen::operator[](size_t i) const
{
    zeilepruefen(i);
    return i < w_.size() ? w_[i] : neuezeile(i);
}

// Swapping with an empty temporary frees the memory, whereas clear() would empty the vector but
// keep its capacity.
void Tabellenzeilen::zuruecksetzen() { std::vector<ttabzeile>().swap(w_); }

Tabellendienste& tabellendienste()
{
    // A local static is built at the first call, so the services can be reached however early
    // another file asks for them, and every caller gets the same object.
    static Tabellendienste d;
    return d;
}

// The number, x, the name and the drawn widths are set here because null() leaves them alone; all
// other fields get their values from null(). A new field belongs in one of the two.
ttabelle::ttabelle(int nnr) : mynr(nnr), xleg(nnr)
{
    myname = QStringLiteral("Tabelle ") + QString::number(nnr);
    breiten.fill(0);
    null();
}

void ttabelle::null()
{
    // The count includes the depth column, so 2 means the depth and one value column.
    anzspalten = 2;
    anzzeilen = 1;
    tabuberschrift1[0] = QStringLiteral("Tiefe");
    tabuberschrift2[0] = QStringLiteral("[") + holeeinheitkurz() + QStringLiteral("]");
    for (int c = 1; c <= kTabellenwertspalten; ++c) {
        tabuberschrift1[size_t(c)] = QStringLiteral("Spalte ") + QString::number(c);
        tabuberschrift2[size_t(c)] = QStringLiteral("[-]");
    }
    // With the storage gone the rows read as prepared ones again: the single row of a new table
    // ends at depth 1 and shows "1/1".
    tabzeile.zuruecksetzen();
    abshoehe = 0;
    stellen = 2;
    h_1800_2400 = 1;
    vorhandene_entzugsleistung_aendern = JA;
    nr_rkserdwaerme = 1;
    binerdwaerme = NEIN;
    vertikalzentrieren = NEIN;
    mittiefen = JA;
    mitmaechtigkeit = JA;
    rcbez = rctie = rcueb = rctab = {240, 240, 240};
    selek = false;
    deltaxposerdwaerme = 4.0;
    std_spez_entzugsleistung = 20.0;
    undodx = undody = 0;
    yleg = 0;
    dyleg = 0;
    mybreite = mysumhoehe = myhoehe = 1.0;
    rmagueb = 35.0;
    rmagtab = 25.0;
}

// The clamp keeps a count outside 0..250 from reaching the row check, which would end the program.
// Without rows the result is the depth of row 0, the table top.
double ttabelle::getmaxtiefe() const { return tabzeile[size_t(std::clamp(anzzeilen, 0, kTabellenzeilenMax))].tiefe; }

// Heights are counted down from yleg; the drawing offset dyleg does not enter. With yleg 100, no
// decimals and both values asked for, depth 2.5 gives "2 (98)": 2.5 and 97.5 each go to the even
// neighbour, so the two rounded numbers need not add up to a rounded yleg.
QString ttabelle::gettiefentext(double d) const
{
    QString a, b;
    if (stellen > 0) {
        a = realzutext(1, stellen, d);
        b = realzutext(1, stellen, yleg - d);
    } else {
        a = gerundet(d);
        b = gerundet(yleg - d);
    }
    if (abshoehe == 0)
        return a;
    if (abshoehe == 1)
        return b;
    return a + QStringLiteral(" (") + b + QStringLiteral(")");
}

double ttabelle::getsummeentzugsleistung() const
{
    // The extraction is the last column of the heat layout: wert[2] after thickness and specific
    // extraction, wert[1] when there is no thickness column. This must stay in step with
    // erdwaermekoepfe() and the two places that fill the cells.
    const size_t spalte = mitmaechtigkeit == JA ? 2 : 1;
    double summe = 0;
    for (int r = 1; r <= std::clamp(anzzeilen, 0, kTabellenzeilenMax); ++r) {
        double v = 0;
        // The sum is built from the cell texts, so it carries their rounding and follows values
        // typed by hand; a cell that is no number adds nothing.
        if (textzureal(tabzeile[size_t(r)].wert[spalte], v))
            summe += v;
    }
    return summe;
}

bool ttabelle::sortieren()
{
    const int n = std::clamp(anzzeilen, 0, kTabellenzeilenMax);
    // All rows up to n take storage before the loop. The swap below holds references to two rows,
    // and growth while the second is fetched would leave the first dangling.
    tabzeile.belegen(size_t(n));
    bool bewegt = false;
    // Exchange sort from row 1; row 0 stays as the top. Depths 3, 1, 2 become 1, 3, 2 and then 1,
    // 2, 3. Equal depths are not exchanged with each other, but a swap with a third row can still
    // reverse them: two rows at 2 followed by one at 1 end in the opposite order.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (!(tabzeile[size_t(j)].tiefe >= tabzeile[size_t(i)].tiefe)) {
                std::swap(tabzeile[size_t(i)], tabzeile[size_t(j)]);
                bewegt = true;
            }
    return bewegt;
}

// Each field is copied by name, so a new field that belongs to a table's contents has to be added
// here too, or copies will silently keep the old value.
void ttabelle::kopierevon(const ttabelle& q)
{
    if (&q == this)
        return;
    anzspalten = q.anzspalten;
    anzzeilen = q.anzzeilen;
    myname = q.myname;
    rcbez = q.rcbez;
    rctie = q.rctie;
    rcueb = q.rcueb;
    rctab = q.rctab;
    rmagtab = q.rmagtab;
    rmagueb = q.rmagueb;
    mittiefen = q.mittiefen;
    vertikalzentrieren = q.vertikalzentrieren;
    mitmaechtigkeit = q.mitmaechtigkeit;
    binerdwaerme = q.binerdwaerme;
    xleg = q.xleg;
    yleg = q.yleg;
    dyleg = q.dyleg;
    stellen = q.stellen;
    abshoehe = q.abshoehe;
    tabuberschrift1 = q.tabuberschrift1;
    tabuberschrift2 = q.tabuberschrift2;
    // Just the stored rows are copied. Rows the source never wrote read as prepared rows in the
    // copy as well, whatever this table held there before.
    tabzeile = q.tabzeile;
}

// --- Document block -------------------------------------------------------------

void ttabelle::save(Zeilenziel& f) const
{
    // The block has no field names, so the order of the lines is the format: every change here
    // needs the same change at the same place in load().
    f.real(xleg);
    f.real(yleg);
    f.real(dyleg);
    f.ganzzahl(abshoehe);
    f.ganzzahl(anzspalten);
    f.ganzzahl(anzzeilen);
    f.zeile(myname);
    f.ganzzahl(stellen);
    QString schalterzeile;
    // The line reads like "5 # 6 # 6 # 5 # ". The order of the four switches matches field numbers
    // 1 to 4 in load(), and the '#' is what load() uses to recognise this form.
    for (int s : {mittiefen, vertikalzentrieren, binerdwaerme, mitmaechtigkeit})
        schalterzeile += QString::number(s) + QStringLiteral(" # ");
    f.zeile(schalterzeile);
    f.real(rmagueb);
    f.real(rmagtab);
    for (const rcolor_ext& c : {rcueb, rctab, rctie, rcbez})
        f.zeile(farbtext(c));
    for (int c = 1; c <= anzspalten; ++c) {
        f.zeile(tabuberschrift1[size_t(c - 1)]);
        f.zeile(tabuberschrift2[size_t(c - 1)]);
    }
    // Row 0 is not written, since it is the fixed top. The last cell index is anzspalten - 2: four
    // columns write wert[0] to wert[2], and a table with the depth column alone writes no cells.
    for (int r = 1; r <= anzzeilen; ++r) {
        f.real(tabzeile[size_t(r)].tiefe);
        for (int c = 0; c <= anzspalten - 2; ++c)
            f.zeile(tabzeile[size_t(r)].wert[size_t(c)]);
    }
}

bool ttabelle::load(Zeilenquelle& f)
{
    // The first six values go into locals and are checked before any member changes, so a block
    // refused for its counts leaves the table as it was. An error further down leaves it partly
    // overwritten.
    const double nx = f.real();
    const double ny = f.real();
    const double ndy = f.real();
    const int nabs = wertimbereich(f.ganzzahl(), 0, 2, 0, "abshoehe");
    const int nspalten = f.ganzzahl();
    const int nzeilen = f.ganzzahl();
    if (!f.ok())
        return false;
    // A table without its depth column or beyond the limits cannot be held:
    // the read stops here rather than run out of step.
    if (nspalten < 1 || nspalten > kTabellenwertspalten + 1) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Spalten %1").arg(nspalten));
        return false;
    }
    // The counts steer the loops below and index fixed arrays and the rows, so a count out of
    // range would run past the headings or end the program in the row check. Zero rows are
    // allowed.
    if (nzeilen < 0 || nzeilen > kTabellenzeilenMax) {
        f.fehlermelden(QStringLiteral("Ungültige Anzahl der Zeilen %1").arg(nzeilen));
        return false;
    }
    xleg = nx;
    yleg = ny;
    dyleg = ndy;
    abshoehe = nabs;
    anzspalten = nspalten;
    anzzeilen = nzeilen;
    myname = f.zeile();
    stellen = f.ganzzahl();
    stellen = wertimbereich(stellen, 0, 4, 2, "stellen");
    // Fields that are no numbers give 0 (fields 1, 2) or 6 (fields 3, 4).
    const QString schalterzeile = f.zeile();
    // A line without '#' holds a single value, the switch for the depth column; the other three
    // are then set to no.
    if (schalterzeile.contains(QLatin1Char('#'))) {
        mittiefen = schalterfeld(schalterzeile, 1, 0, JA, "mittiefen");
        vertikalzentrieren = schalterfeld(schalterzeile, 2, 0, NEIN, "vertikalzentrieren");
        binerdwaerme = schalterfeld(schalterzeile, 3, NEIN, NEIN, "binerdwaerme");
        mitmaechtigkeit = schalterfeld(schalterzeile, 4, NEIN, JA, "mitmaechtigkeit");
    } else {
        qint32 w = 0;
        mittiefen = textzuint(schalterzeile.trimmed(), w) ? schalterimbereich(w, JA, "mittiefen") : 0;
        vertikalzentrieren = binerdwaerme = mitmaechtigkeit = NEIN;
    }
    rmagueb = f.real();
    rmagtab = f.real();
    // The colours come in the order save() writes them: heading, table, depths, name. farbelesen()
    // has already reported the error when it returns false.
    for (rcolor_ext* c : {&rcueb, &rctab, &rctie, &rcbez})
        if (!farbelesen(f, *c))
            return false;
    for (int c = 1; c <= anzspalten; ++c) {
        tabuberschrift1[size_t(c - 1)] = f.zeile();
        tabuberschrift2[size_t(c - 1)] = f.zeile();
    }
    // Testing the stream for each row ends the loop soon after an error instead of going through
    // up to 250 rows. Rows beyond anzzeilen are not touched and keep what they held.
    for (int r = 1; r <= anzzeilen && f.ok(); ++r) {
        tabzeile[size_t(r)].tiefe = f.real();
        for (int c = 0; c <= anzspalten - 2; ++c)
            tabzeile[size_t(r)].wert[size_t(c)] = f.zeile();
    }
    return f.ok();
}

void ttabelle::bereichepruefen()
{
    // load() lets a switch of 0 through so that it is written back unchanged; here such a value is
    // replaced, for example a mittiefen of 0 by yes.
    abshoehe = wertimbereich(abshoehe, 0, 2, 0, "abshoehe");
    stellen = wertimbereich(stellen, 0, 4, 2, "stellen");
    mittiefen = schalterimbereich(mittiefen, JA, "mittiefen");
    vertikalzentrieren = schalterimbereich(vertikalzentrieren, NEIN, "vertikalzentrieren");
    binerdwaerme = schalterimbereich(binerdwaerme, NEIN, "binerdwaerme");
    mitmaechtigkeit = schalterimbereich(mitmaechtigkeit, JA, "mitmaechtigkeit");
}

// --- Heat-extraction layout ----------------------------------------------------

void ttabelle::erdwaermekoepfe()
{
    // The texts hold umlauts in UTF-8, hence fromUtf8. The first line goes through the
    // translation, the unit line does not.
    auto kopf = [this](int c, const char* eins, const char* zwei) {
        tabuberschrift1[size_t(c)] = uebersetzedialogtext(QString::fromUtf8(eins));
        tabuberschrift2[size_t(c)] = QString::fromUtf8(zwei);
    };
    // c is both the next free column and, at the end, the column count: 4 with the thickness
    // column, 3 without. mitmaechtigkeit must have its new value before the call. Headings further
    // right keep their old text.
    int c = 0;
    kopf(c++, "Tiefe", "[m]");
    if (mitmaechtigkeit == JA)
        kopf(c++, "Mächtigkeit", "[m]");
    kopf(c++, "Spez. Entzugsleistung", "[W/m]");
    kopf(c++, "Entzugsleistung", "[W]");
    anzspalten = c;
}

void ttabelle::erdwaermespaltenumbauen(int altspalte, int altstellen)
{
    const int n = std::clamp(anzzeilen, 0, kTabellenzeilenMax);
    // The specific extractions are saved before any cell is written because old and new layouts
    // overlap: when the thickness column is added, the value sits in wert[0], which the thickness
    // then overwrites.
    std::array<QString, kTabellenzeilenMax + 1> alt;
    for (int r = 1; r <= n; ++r)
        alt[size_t(r)] = tabzeile[size_t(r)].wert[size_t(altspalte)];
    erdwaermekoepfe();
    for (int r = 1; r <= n; ++r) {
        ttabzeile& z = tabzeile[size_t(r)];
        double v = 0;
        // A cell that holds no number counts as 1 W/m, so the row still gets a specific extraction
        // and a product.
        if (!textzureal(alt[size_t(r)], v))
            v = 1;
        // A layer's thickness is its depth less that of the row above, with row 0 as the top.
        // Depths 1.5 and 4 give 1.5 and 2.5; at 50 W/m the extractions are 75 and 125 W.
        const double t = z.tiefe - tabzeile[size_t(r - 1)].tiefe;
        if (mitmaechtigkeit == JA) {
            z.wert[0] = realzutext(1, altstellen, t);
            z.wert[1] = realzutext(10, 1, v);
            z.wert[2] = realzutext(1, 1, t * v);
        } else {
            z.wert[0] = realzutext(10, 1, v);
            z.wert[1] = realzutext(1, 1, t * v);
        }
    }
}

// --- Dialogs -----------------------------------------------------------------------

void ttabelle::grunddateneingabe()
{
    tdiajobu& d = *mydiajobu;
    const QString u = holeeinheitkurz();
    // Each pass builds the dialog anew from the members. A colour button stores everything
    // entered, changes the colour and comes round again; OK ends after one pass. Cancel drops the
    // entries of the current pass, while those stored by an earlier colour pass remain.
    for (;;) {
        // The switches as this pass of the dialog found them: a second pass
        // (after a colour button) compares with these, so that the columns
        // are not rebuilt twice from the wrong column.
        const int maechtigvorher = mitmaechtigkeit;
        const int erdwaermevorher = binerdwaerme;
        d.init(nullptr, uebersetzedialogtext(QStringLiteral("Grunddaten: ")) + myname, 1);
        d.add(0, 0, QStringLiteral("Bezeichnung:"), 1);
        const int name = d.addlang(150, 0, myname, 4, 40, 250, 1);
        d.add(0, 28, QStringLiteral("x [") + u + QStringLiteral("]:"), 1);
        const int x = d.add(75, 28, realzutext(8, 2, xleg), 3);
        d.add(200, 28, QStringLiteral("Höhe [") + u + QStringLiteral("]:"), 1);
        const int hoehe = d.add(275, 28, realzutext(8, 2, yleg), 3);
        d.add(0, 60, QStringLiteral("Höhenversatz [") + u + QStringLiteral("]:"), 1);
        const int versatz = d.add(150, 60, realzutext(8, 2, dyleg), 3);
        const int nurabs = d.add(0, 88, QStringLiteral("&nur abs. Höhe"), schalter(abshoehe == 1));
        const int plusabs = d.add(150, 88, QStringLiteral("+ a&bs. Höhe"), schalter(abshoehe == 2));
        d.verknoder(nurabs, plusabs);
        d.verknoder(plusabs, nurabs);
        const int vdi = d.add(0, 144, QStringLiteral("Tabelle VDI 4640"), schalter(binerdwaerme == JA));
        const int maechtig =
            d.add(0, 172, QStringLiteral("Tabelle mit Schichtmächtigkeit"), schalter(mitmaechtigkeit == JA));
        d.setzeswapaktiv(maechtig, vdi, binerdwaerme == JA);
        d.addumrahmung(0, 144, 60, 172, QStringLiteral("Erdwärmenutzung"));
        d.add(0, 220, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:"), 1);
        // Sizes are kept in tenths of a millimetre and shown in millimetres: 35 appears as 3.5. On
        // the way back the value is multiplied by 10 and held at 1 or more, so a size of 0 cannot
        // arise.
        const int groesseueb = d.add(250, 220, realzutext(5, 1, rmagueb * 0.1), 3);
        d.add(0, 248, QStringLiteral("Schriftgröße (Tabelle) [mm]:"), 1);
        const int groessetab = d.add(250, 248, realzutext(5, 1, rmagtab * 0.1), 3);
        const int tiefen = d.add(0, 280, QStringLiteral("Tiefens&palte darstellen"), schalter(mittiefen == JA));
        d.add(220, 284, QStringLiteral("Stellen (Tiefe):"), 1);
        // List entries count from 1 and decimals from 0, so stellen 2 selects entry 3, and 1 is
        // taken off again when the choice is read.
        const int stellenliste =
            d.addcombo(340, 280, QStringLiteral("0|1|2|3|4|"), 60, 80, std::clamp(stellen, 0, 4) + 1, 1);
        d.setzeswapaktiv(stellenliste, tiefen, mittiefen == JA);
        const int zentriert =
            d.add(0, 312, QStringLiteral("Texte vertikal zentrieren"), schalter(vertikalzentrieren == JA));
        const QString swatch = QStringLiteral("DDD");
        const int fbez = d.addfarbbutton(0, 344, QStringLiteral("Farbe Be&zeichnung  "), 9, swatch, rcbez.r, rcbez.g,
                                         rcbez.b);
        const int fueb = d.addfarbbutton(250, 344, QStringLiteral("&Farbe Überschrift  "), 9, swatch, rcueb.r,
                                         rcueb.g, rcueb.b);
        const int ftab = d.addfarbbutton(0, 376, QStringLiteral("Farbe &Tabelle      "), 9, swatch, rctab.r, rctab.g,
                                         rctab.b);
        const int ftie = d.addfarbbutton(250, 376, QStringLiteral("Farbe T&iefen       "), 9, swatch, rctie.r,
                                         rctie.g, rctie.b);
        d.setzeswapaktiv(ftie, tiefen, mittiefen == JA);
        QString zeilenliste, spaltenliste;
        for (int i = 1; i <= kTabellenzeilenMax; ++i)
            zeilenliste += QString::number(i) + QLatin1Char('|');
        for (int i = 1; i <= kTabellenwertspalten; ++i)
            spaltenliste += QString::number(i) + QLatin1Char('|');
        d.add(0, 420, QStringLiteral("Anzahl Zeilen:"), 1);
        const int zeilen =
            d.addcombo(150, 420, zeilenliste, 60, 200, std::clamp(anzzeilen, 1, kTabellenzeilenMax), 1);
        d.add(0, 452, QStringLiteral("Anzahl Spalten:"), 1);
        // The list offers value columns, while anzspalten includes the depth column: 1 is
        // subtracted here and added back when the choice is read.
        const int spalten =
            d.addcombo(150, 452, spaltenliste, 60, 200, std::clamp(anzspalten - 1, 1, kTabellenwertspalten), 1);
        d.setzeswapaktiv(spalten, -vdi, binerdwaerme != JA);
        const int ok = d.add(0, 488, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 488, QStringLiteral("&Abbruch    "), 7);

        const int knopf = d.doit();
        if (knopf == abbruch || knopf < 1)
            return;
        myname = d.gettxt(name);
        d.getdoub(x, xleg);
        d.getdoub(hoehe, yleg);
        d.getdoub(versatz, dyleg);
        anzzeilen = std::clamp(d.getlistcombosel(zeilen), 1, kTabellenzeilenMax);
        binerdwaerme = d.getbool56(vdi);
        // The thickness switch has a meaning in a heat-extraction table alone; for a free table
        // its stored value is left as it is, so the rebuild below is not triggered.
        if (binerdwaerme == JA)
            mitmaechtigkeit = d.getbool56(maechtig);
        tabellenwerte().setze_erdwaerme(binerdwaerme == JA, mitmaechtigkeit == JA);
        // mitmaechtigkeit already has its new value, which decides the new layout; the argument
        // gives the column of the specific extraction in the old one, 1 behind a thickness column
        // and 0 without.
        if (mitmaechtigkeit != maechtigvorher)
            erdwaermespaltenumbauen(maechtigvorher == JA ? 1 : 0, stellen);
        abshoehe = d.getbool(nurabs) ? 1 : d.getbool(plusabs) ? 2 : 0;
        d.getdoub(groessetab, rmagtab);
        rmagtab = std::max(rmagtab * 10, 1.0);
        vertikalzentrieren = d.getbool56(zentriert);
        d.getdoub(groesseueb, rmagueb);
        rmagueb = std::max(rmagueb * 10, 1.0);
        // In a heat-extraction table the column count is fixed by erdwaermekoepfe(), so the list
        // is not read for it.
        if (binerdwaerme == NEIN)
            anzspalten = std::clamp(d.getlistcombosel(spalten), 1, kTabellenwertspalten) + 1;
        mittiefen = d.getbool56(tiefen);
        if (mittiefen == JA)
            stellen = std::clamp(d.getlistcombosel(stellenliste) - 1, 0, 4);
        for (auto [knopfnr, farbe] : {std::pair{fbez, &rcbez}, std::pair{fueb, &rcueb}, std::pair{ftab, &rctab},
                                      std::pair{ftie, &rctie}})
            if (knopf == knopfnr)
                farbdialog2(farbe->r, farbe->g, farbe->b, QString(), 1);
        // Raising the row count can bring in rows out of order: a table with depths 5 and 8 set to
        // three rows gains the prepared row 3 at depth 3, which has to move to the front.
        sortieren();
        geaendert();
        // The question comes when the switch was turned on in this pass, not each time a
        // heat-extraction table is edited. The generator opens after "ja" alone; if it is declined
        // or cancelled, the switch goes back to no.
        if (binerdwaerme == JA && erdwaermevorher != JA) {
            const int antwort = meldungsbox(QStringLiteral("Bestätigen"),
                                            QStringLiteral("Überschriften gemäß VDI 4640 erzeugen ?|"),
                                            QStringLiteral("ja      |nein    |"), 0, 1);
            if (antwort != 1 || !erdwaermeerzeugen())
                binerdwaerme = NEIN;
        }
        if (knopf == ok)
            return;
    }
}

void ttabelle::ueberschrifteneingabe()
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Spaltenüberschriften"));
    d.add(0, 0, QStringLiteral("Spalte"), 1);
    d.add(100, 0, QStringLiteral("Überschrift 1"), 1);
    d.add(350, 0, QStringLiteral("Überschrift 2"), 1);
    // The edit numbers are indexed by column from 1 to at most 21, so entry 0 stays unused and the
    // arrays need 22 places.
    std::array<int, kTabellenwertspalten + 2> eins{}, zwei{};
    int y = 0;
    for (int c = 1; c <= anzspalten; ++c) {
        y += 28;
        if (c == 1)
            d.add(0, y, QStringLiteral("Tiefe"), 1);
        else
            d.add(0, y, QString::number(c - 1), 1, 1);
        eins[size_t(c)] = d.addlang(100, y, tabuberschrift1[size_t(c - 1)].left(100), 4, 25, 100, 1);
        zwei[size_t(c)] = d.addlang(350, y, tabuberschrift2[size_t(c - 1)].left(100), 4, 25, 100, 1);
    }
    if (anzspalten >= 1)
        d.defdeltaedit(eins[1], zwei[size_t(anzspalten)], 3);
    y += 28 + 8;
    const int ok = d.add(0, y, QStringLiteral("&OK         "), 8);
    d.add(150, y, QStringLiteral("&Abbruch    "), 7);
    if (d.doit() != ok)
        return;
    geaendert();
    // An edit holds 100 characters: a longer heading the user left as shown
    // keeps its whole text.
    const auto nehmen = [&d](QString& ueberschrift, int edit) {
        const QString text = d.gettxt(edit);
        // A heading of 120 characters is shown as its first 100. If the edit still holds exactly
        // these, all 120 stay; any other text replaces the whole heading.
        if (ueberschrift.size() <= 100 || text != ueberschrift.left(100))
            ueberschrift = text;
    };
    for (int c = 1; c <= anzspalten; ++c) {
        nehmen(tabuberschrift1[size_t(c - 1)], eins[size_t(c)]);
        nehmen(tabuberschrift2[size_t(c - 1)], zwei[size_t(c)]);
    }
}

bool ttabelle::erdwaermeerzeugen()
{
    const int profile = std::clamp(anzbohrprofile, 0, kProfileMax);
    // Without profiles the stored number falls to 0. The list below then starts at entry 1, as it
    // also does when profiles exist again at a later call.
    if (nr_rkserdwaerme > profile)
        nr_rkserdwaerme = profile;
    const bool mitprofilen = profile > 0;
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Entzugsleistung (VDI 4640)"));
    d.add(0, 0, QStringLiteral("Tabelle nach VDI 4640 erzeugen"), 1);
    d.add(0, 32, QStringLiteral("Werte übernehmen von:"), 1);
    QString namen;
    // An empty slot still gets an entry, with no name, so that the position in the list equals the
    // profile number.
    for (int n = 1; n <= profile; ++n)
        namen += (bohrprofile[n] ? bohrprofile[n]->bez : QString()) + QLatin1Char('|');
    const int liste = d.addcombo(200, 32, namen, 200, 800, std::max(nr_rkserdwaerme, 1), 1);
    d.setzeaktiv(liste, mitprofilen);
    d.add(0, 64, QStringLiteral("Position in [m] neben der Bohrung:"), 1);
    const int abstand = d.add(300, 64, realzutext(8, 2, deltaxposerdwaerme), 3);
    d.add(0, 104, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]"), 1);
    const int standard = d.add(350, 104, realzutext(8, 2, std_spez_entzugsleistung), 3);
    const int ueberschreiben = d.add(0, 128, QStringLiteral("Vorhandene Werte für Entzugsleistung auf Standardwert setzen"),
                                     schalter(vorhandene_entzugsleistung_aendern == JA));
    d.setzeswapaktiv(standard, ueberschreiben, vorhandene_entzugsleistung_aendern == JA);
    d.add(0, 168, QStringLiteral("Jahresbetriebsstunden:"), 1);
    const int stunden =
        d.addcombo(200, 168, QStringLiteral("1.800 h/a|2.400 h/a|"), 200, 400, std::clamp(h_1800_2400, 1, 2), 1);
    const int maechtig =
        d.add(0, 200, QStringLiteral("Tabelle mit Mächtigkeit der Schichten"), schalter(mitmaechtigkeit == JA));
    d.add(0, 236, QStringLiteral("&OK         "), 8);
    const int abbruch = d.add(150, 236, QStringLiteral("&Abbruch    "), 9);
    // There is no cancel button: the close box ends the dialog as OK does,
    // with what it shows.
    d.setzeabbruchliest();
    const int knopf = d.doit();
    if (knopf == abbruch || knopf < 1)
        return false;

    d.getdoub(abstand, deltaxposerdwaerme);
    vorhandene_entzugsleistung_aendern = d.getbool56(ueberschreiben);
    d.getdoub(standard, std_spez_entzugsleistung);
    std_spez_entzugsleistung = std::max(std_spez_entzugsleistung, 0.0);
    if (mitprofilen)
        nr_rkserdwaerme = std::clamp(d.getlistcombosel(liste), 1, profile);
    mitmaechtigkeit = d.getbool56(maechtig);
    h_1800_2400 = std::clamp(d.getlistcombosel(stunden), 1, 2);

    myname = uebersetzedialogtext(QStringLiteral("Entzugsleistung VDI 4640")) +
             (h_1800_2400 == 1 ? QStringLiteral(" (1.800 h/a)") : QStringLiteral(" (2.400 h/a)"));
    // This has to follow the reading of the thickness switch, since it sets headings and column
    // count from it, and the cells below are filled for the same layout.
    erdwaermekoepfe();
    // p is null without profiles and for an empty slot. The table then keeps its own rows, depths
    // and position, and just the values are computed.
    const rks* p = mitprofilen ? bohrprofile[nr_rkserdwaerme].get() : nullptr;
    if (p)
        anzzeilen = std::clamp(int(p->schct), 0, kTabellenzeilenMax);
    const double s = std_spez_entzugsleistung;
    // Rows are filled downwards because each thickness needs the new depth of the row above. z
    // stays valid while row r - 1 is read, since a lower row never makes the storage grow. Depths
    // 1.5 and 4 at the default of 20 W/m give 30 and 50 W.
    for (int r = 1; r <= anzzeilen; ++r) {
        ttabzeile& z = tabzeile[size_t(r)];
        if (p)
            z.tiefe = p->lage(r).tiefe;
        const double t = z.tiefe - tabzeile[size_t(r - 1)].tiefe;
        if (mitmaechtigkeit == JA)
            z.wert[0] = realzutext(1, stellen, t);
        // These two references pick the cells of the layout chosen above: specific extraction and
        // extraction lie one place further right when wert[0] holds the thickness.
        QString& spezifisch = z.wert[mitmaechtigkeit == JA ? 1 : 0];
        QString& entzug = z.wert[mitmaechtigkeit == JA ? 2 : 1];
        if (vorhandene_entzugsleistung_aendern == JA) {
            spezifisch = realzutext(1, 1, s);
            entzug = realzutext(1, 1, t * s);
        } else if (double kept = 0; textzureal(spezifisch, kept)) {
            // The specific extraction kept, the extraction follows the
            // layer's thickness as it is now.
            entzug = realzutext(1, 1, t * kept);
        }
    }
    // The table takes the borehole's height and height offset, so its rows line up with the layers
    // they came from, and stands the entered distance beside it.
    if (p) {
        yleg = p->myhoehe;
        dyleg = p->hoeheversatz;
        xleg = p->xpos + deltaxposerdwaerme;
    }
    binerdwaerme = JA;
    vertikalzentrieren = JA;
    geaendert();
    return true;
}

QString vdi4640infotext()
{
    auto t = [](const char* s) { return uebersetzedialogtext(QString::fromUtf8(s)); };
    const QString cr = QStringLiteral("\r");
    QString text = t("Tabelle 2 VDI 4640 Blatt 2") + cr + cr + t("Untergrund") + QStringLiteral("\t\t\t") +
                   t("für 1800 h/a") + QStringLiteral("\t") + t("für 2400 h/a") + cr + cr;
    // tabs is the number of tab stops after the soil name; short names need more of them to reach
    // the same column, so "Gneis" has 4 and the long Magmatite names 1.
    struct Zeile {
        const char* boden;
        int tabs;
        const char* w1800;
        const char* w2400;
    };
    static const Zeile zeilen[] = {
        {"Kies, Sand, trocken", 2, "< 25 W/m", "< 20 W/m"},
        {"Kies, Sand, wasserführend", 1, "65-80 W/m", "55-65 W/m"},
        {"Kies, Sand, stark wasserführend", 1, "80-100 W/m", "80-100 W/m"},
        {"Ton, Lehm, feucht", 2, "35-50 W/m", "30-40 W/m"},
        {"Kalkstein (massiv)", 2, "55-70 W/m", "45-60 W/m"},
        {"Sandstein", 3, "65-80 W/m", "55-65 W/m"},
        {"saure Magmatite (z.B. Granit)", 1, "65-85 W/m", "55-70 W/m"},
        {"basische Magmatite (z.B. Basalt)", 1, "40-65 W/m", "35-55 W/m"},
        {"Gneis", 4, "70-85 W/m", "60-70 W/m"},
    };
    // The soil names are translated, the value ranges are not. Each line ends in a carriage
    // return, the line break used throughout this text.
    for (const Zeile& z : zeilen)
        text += t(z.boden) + QString(z.tabs, QLatin1Char('\t')) + QString::fromUtf8(z.w1800) + QStringLiteral("\t") +
                QString::fromUtf8(z.w2400) + cr;
    return text;
}

void ttabelle::werteeingabe()
{
    // The form is told the table's number and its two layout switches before it is shown.
    tabellenwerte().setzeakttab(mynr, binerdwaerme == JA, mitmaechtigkeit == JA);
    tabellenwerte().zeigen();
}
