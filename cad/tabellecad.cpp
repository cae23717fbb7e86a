// The tables of the free drawing: their drawing (bands, widths, grid,
// headings and rows), the row sort, and the property dialog with its
// base-data and heading dialogs. The cells are edited in the values form
// (cad/tabellecadwerte.h).
#include "base/farbdialog.h"
#include "base/texte.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/diagramm.h"
#include "cad/objekt.h"
#include "cad/tabellecadwerte.h"
#include "dialogs/diajobu.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraff.h"
#include "graphics/tabellenzellen.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"

#include <algorithm>
#include <span>

namespace
{

using tabellenzellen::fuellen;
using tabellenzellen::linie;
using tabellenzellen::text;

/// "1|2|...|n|".
QString zahlenliste(int von, int bis)
{
    // Every number is followed by its separator, the last one too, so 1 to 3 gives "1|2|3|" and
    // bis below von gives an empty string. Both callers start at 1, which makes the position
    // chosen in the list equal to the number itself.
    QString s;
    for (int i = von; i <= bis; ++i)
        s += QString::number(i) + QLatin1Char('|');
    return s;
}

} // namespace

QString tucollectabelle::tabzahltext(double x) const
{
    if (a.stellen == 0)
        return intzutext(rundeint(x), 1);
    // Only an exact 0 takes the integer route above; other values are forced into 0 to 4 decimals
    // here.
    return realzutext(1, std::clamp(a.stellen, 0, 4), x);
}

// Measures first, then draws. yleg is the border between headings and rows: title and headings
// grow upwards from it, rows downwards. The sizes found here stay in members; mybreite, for one,
// is what the drag frame and the selection outline use later.
void tucollectabelle::paint()
{
    // Column 1 is always the depth column, even while hidden, so spalten counts it too. The clamps
    // keep the indices below inside the arrays when a stored count is out of range.
    const int spalten = std::clamp(anzspalten, 1, kMaxTabellenspalten);
    const int zeilen = std::clamp(anzzeilen, 0, kMaxTabellenzeilen);
    const bool tiefen = a.mittiefen == 5;
    const int erste = tiefen ? 1 : 2; // first column shown
    auto d = [this](int r) { return tabzeile[size_t(r)].tiefe; };

    // 1.1 to 1.3 Bands and row height.
    ctrmag(rmagueb);
    // The title strip is measured in the title's text size, so this must come before the switch to
    // the table size. A blank name leaves no strip at all.
    mysumhoehe = myname.trimmed().isEmpty() ? 0 : 1.4 * getzeichenhoehe();
    ctrmag(rmagtab);
    const double h = getzeichenhoehe();
    const double z = 1.2 * h;
    // With fixed rows, zeiligkeit 1 gives 1.2 h, 2 gives 1.8 h and 5 gives 3.6 h, that is one, one
    // and a half and three lines. The leading 1.2 keeps the division by 2 in floating point.
    mygetzeilenhoehe = a.tiefenorientiert == 5 ? h : 1.2 * h * (a.zeiligkeit + 1) / 2;
    bool eins = false, zwei = false;
    for (int c = 1; c <= spalten; ++c) {
        eins = eins || !tabuberschrift1[size_t(c - 1)].isEmpty();
        zwei = zwei || !tabuberschrift2[size_t(c - 1)].isEmpty();
    }
    // Each heading line used by at least one column adds 1.75 z to the band for the whole table;
    // with both in use it is 3.5 z, or 4.2 h.
    myhoehe = (eins ? 1.75 * z : 0) + (zwei ? 1.75 * z : 0);
    mysumhoehe += myhoehe;

    // 1.4 Column widths.
    for (int c = 1; c <= kMaxTabellenspalten; ++c)
        breiten[size_t(c - 1)] = 0.00001;
    // A width can only grow here, which is why all widths are reset just before; otherwise a
    // shortened text would keep its old, wider column.
    auto erweitern = [this](int c, const QString& t) {
        breiten[size_t(c - 1)] = std::max(breiten[size_t(c - 1)], textbreite(t));
    };
    if (tiefen)
        for (int r = 1; r <= zeilen; ++r)
            erweitern(1, tabzahltext(d(r)));
    for (int c = erste; c <= spalten; ++c) {
        erweitern(c, tabuberschrift1[size_t(c - 1)]);
        erweitern(c, tabuberschrift2[size_t(c - 1)]);
    }
    // The depth is not part of wert, so column c reads wert[c - 2]: column 2 shows wert[0], column
    // 4 shows wert[2].
    for (int c = 2; c <= spalten; ++c)
        for (int r = 1; r <= zeilen; ++r)
            erweitern(c, tabzeile[size_t(r)].wert[size_t(c - 2)]);
    // The widths of the shown columns.
    const std::span<double> gezeigt(breiten.data() + (erste - 1), size_t(spalten - erste + 1));
    // The span is a view into breiten, so anything the call changes there also reaches the
    // headings and rows below; b0 is therefore read only afterwards. With one column and hidden
    // depths the span is empty.
    mybreite = tabellenzellen::breitenabschliessen(gezeigt);
    // The depth column takes no room while it is hidden.
    const double b0 = tiefen ? breiten[0] : 0.0;

    // 1.5 Fills.
    const double unten = yleg - tabgettiefe();
    {
        // The fills come before lines and texts so that these end up on top. With hidden depths b0
        // is 0 and the value area starts directly at xleg.
        tschraff p;
        if (tiefen)
            fuellen(p, xleg, xleg + b0, unten, yleg, a.rctie);
        fuellen(p, xleg, xleg + mybreite, yleg, yleg + myhoehe, a.rcueb);
        fuellen(p, xleg + b0, xleg + mybreite, unten, yleg, a.rctab);
        fuellen(p, xleg, xleg + mybreite, yleg + myhoehe, yleg + mysumhoehe, a.rcbez);
        p.umrahmen();
    }

    // 1.6 Title, narrowed to 0.9 of the width when it is wider.
    tabellenzellen::titel(myname, xleg, mybreite, yleg + myhoehe + 0.5 * (mysumhoehe - myhoehe), rmagueb, rmagtab);

    // 1.7 Vertical lines and the top of the heading band.
    const double summe = tabellenzellen::spaltenlinien(xleg, yleg + myhoehe, unten, gezeigt);
    linie(xleg, yleg + myhoehe, xleg + summe, yleg + myhoehe);

    // 1.8 Headings, centred in the shown columns.
    double x = xleg;
    for (int c = erste; c <= spalten; ++c) {
        const double mitte = x + 0.5 * breiten[size_t(c - 1)];
        const QString& t1 = tabuberschrift1[size_t(c - 1)];
        const QString& t2 = tabuberschrift2[size_t(c - 1)];
        // The third argument shifts the text vertically about the given height: 0.5 centres it,
        // -0.2 puts it just above, 1.2 just below. The choice is made for the whole table, so a
        // column with only one heading still keeps it in the same line as its neighbours.
        if (eins && zwei) {
            text(mitte, yleg + 0.5 * myhoehe, -0.2, t1);
            text(mitte, yleg + 0.5 * myhoehe, 1.2, t2);
        } else {
            text(mitte, yleg + 0.5 * myhoehe, 0.5, eins ? t1 : t2);
        }
        x += breiten[size_t(c - 1)];
    }
    linie(xleg, yleg, x, yleg);

    // 1.9 Rows.
    auto zeilentexte = [&](double y, double n, int r) {
        // Walks the columns from the left edge with its own x; y and n are passed in because the
        // two row layouts anchor their text differently.
        double xc = xleg;
        if (tiefen) {
            text(xc + 0.5 * b0, y, n, tabzahltext(d(r)));
            xc += b0;
        }
        for (int c = 2; c <= spalten; ++c) {
            text(xc + 0.5 * breiten[size_t(c - 1)], y, n, tabzeile[size_t(r)].wert[size_t(c - 2)]);
            xc += breiten[size_t(c - 1)];
        }
    };
    for (int r = 1; r <= zeilen; ++r) {
        if (a.tiefenorientiert == 5) {
            // Rows are placed to scale, each line lying at its depth below yleg with the text just
            // above it. The space for row r is the distance to the row before, so depths 1.5 and
            // 4.0 leave 2.5 for the second. Row 1 measures from entry 0 of tabzeile, and the rows
            // must already be sorted by depth.
            const double y = yleg - d(r);
            linie(xleg, y, xleg + mybreite, y);
            tabellenzellen::zeilentexte(d(r) - d(r - 1), z, rmagtab, [&] { zeilentexte(y, -0.2, r); });
        } else {
            linie(xleg, yleg - r * mygetzeilenhoehe, xleg + mybreite, yleg - r * mygetzeilenhoehe);
            // Half a row is taken back to hit the middle: with a row height of 6, row 2 has its
            // line at 12 and its text at 9 below yleg.
            zeilentexte(yleg - (r - 0.5) * mygetzeilenhoehe, 0.5, r);
        }
    }
}

// Exchange sort by ascending depth over rows 1 to n; entry 0 and rows beyond the count stay where
// they are. Depths 3, 1, 2 become 1, 3, 2 in the first pass and 1, 2, 3 in the second. Sorted rows
// are left alone, but rows of equal depth can change places when a smaller one is moved past them.
void tucollectabelle::sortieren()
{
    const int n = std::clamp(anzzeilen, 0, kMaxTabellenzeilen);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (tabzeile[size_t(j)].tiefe < tabzeile[size_t(i)].tiefe) {
                tmptabzeile = tabzeile[size_t(i)];
                tabzeile[size_t(i)] = tabzeile[size_t(j)];
                tabzeile[size_t(j)] = tmptabzeile;
            }
}

void tucollectabelle::tabverschieberahmen(double drx, double dry) const
{
    // Only the frame is shifted by drx and dry; the table's own position stays unchanged.
    zeichnerechteck(0, xleg + drx, xleg + mybreite + drx, yleg - tabgettiefe() + dry, tabgetoben() + dry);
}

void tucollectabelle::tabumrisserweitern(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const
{
    // The rectangle passed in is only ever enlarged. Both edges enter the minimum and the maximum,
    // so the result holds whichever of them is the larger.
    xsel1 = std::min({xsel1, xleg, xleg + mybreite});
    xsel2 = std::max({xsel2, xleg, xleg + mybreite});
    ysel1 = std::min({ysel1, yleg - tabgettiefe(), tabgetoben()});
    ysel2 = std::max({ysel2, yleg - tabgettiefe(), tabgetoben()});
}

// Dialogs ------------------------------------------------------------------------

bool tucollectabelle::myedit(bool neu, const QString& koordtextx, const QString& koordtexty, bool& loeschen,
                             bool& alsstandard, bool& getstandard, qint32& hinvor, qint32 myebene,
                             qint32 x_als_datum)
{
    loeschen = alsstandard = getstandard = false;
    hinvor = 0;
    // The sub-dialogs write straight into this object, so a full copy is needed to undo them all
    // when the user cancels here.
    const tucollectabelle sicherung = *this;
    tdiajobu& d = *mydiajobu;
    // The menu is rebuilt on every turn: the sub-dialogs set up the same mydiajobu for themselves,
    // and the title has to show a name that may have just changed.
    for (;;) {
        d.init(nullptr, uebersetzedialogtext(QStringLiteral("Tabelle: ")) + myname + getebenennrtext(myebene),
               1);
        d.add(0, 0, QStringLiteral("Welche Aktion ?"), 1);
        const int grunddaten = d.add(0, 32, QStringLiteral("&Grunddaten             "), 9);
        const int ueberschriften = d.add(0, 64, QStringLiteral("&Spaltenüberschriften   "), 9);
        const int werte = d.add(0, 96, QStringLiteral("&Werte ändern           "), 9);
        Objektdialogabschluss ende;
        ende.hinzufuegen(d, neu, 0, 136);

        const int knopf = d.doit();
        if (knopf == ende.abbruch || knopf < 1) {
            // Cancelling a new table asks the caller to delete it, since there is no earlier state
            // to return to; an existing one gets its copy back.
            if (neu)
                loeschen = true;
            else
                *this = sicherung;
            return true;
        }
        if (knopf == ende.fertig) {
            if (!neu)
                ende.lesen(d, alsstandard, getstandard, hinvor);
            return true;
        }
        if (knopf == ende.loeschen) {
            loeschen = true;
            return true;
        }
        // After a sub-dialog the loop returns to the menu, and the changes accepted there last
        // only if this dialog is not cancelled.
        if (knopf == grunddaten)
            grunddatendialog(koordtextx, koordtexty, x_als_datum);
        else if (knopf == ueberschriften)
            ueberschriftendialog();
        else if (knopf == werte)
            wertedialogzeigen();
    }
}

// Shows the fields, reads them back and repeats until OK or Abbruch. Abbruch returns before
// anything is read, so it drops the entries of the current round only; what a colour button has
// already applied is undone by cancelling in myedit.
void tucollectabelle::grunddatendialog(const QString& koordtextx, const QString& koordtexty,
                                       qint32 x_als_datum)
{
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr, uebersetzedialogtext(QStringLiteral("Grunddaten: ")) + myname, 1);
        d.add(0, 0, QStringLiteral("Bezeichnung:"), 1);
        const int name = d.addlang(200, 0, myname, 4, 30, 250, 1);
        d.add(0, 32, QStringLiteral("x ") + koordtextx + QStringLiteral(":"), 1, 1);
        const bool datum = x_als_datum == 5;
        const int x = datum ? d.addlang(200, 32, datumzeitzutext(xleg), 4, 17, 25, 1)
                            : d.add(200, 32, realzutext(8, 2, xleg), 3);
        d.add(0, 60, QStringLiteral("y ") + koordtexty + QStringLiteral(":"), 1, 1);
        const int y = d.add(200, 60, realzutext(8, 2, yleg), 3);
        d.add(0, 92, QStringLiteral("Schriftgröße (Bezeichnung) [mm]:"), 1);
        // Text sizes are held in tenths of a millimetre: a stored 25 appears as 2.5 and is
        // multiplied by 10 again on reading.
        const int groesseueb = d.add(300, 92, realzutext(5, 1, rmagueb / 10), 3);
        d.add(0, 120, QStringLiteral("Schriftgröße (Tabelle) [mm]:"), 1);
        const int groessetab = d.add(300, 120, realzutext(5, 1, rmagtab / 10), 3);
        const int tiefenorientiert =
            d.add(0, 156, QStringLiteral("&Zeilenhöhe tiefenabhängig"), d.setze56(a.tiefenorientiert == 5));
        const int zeiligkeit =
            d.addcombo(300, 156, QStringLiteral("1-zeilig|1.5-zeilig|2-zeilig|2.5-zeilig|3-zeilig|"), 100,
                       120, std::clamp(a.zeiligkeit, 1, 5));
        // The minus sign reverses the coupling: the line spacing can be chosen only while
        // depth-dependent row heights are off.
        d.setzeswapaktiv(zeiligkeit, -tiefenorientiert, a.tiefenorientiert != 5);
        const int mittiefen =
            d.add(0, 188, QStringLiteral("Tiefens&palte darstellen"), d.setze56(a.mittiefen == 5));
        d.add(220, 192, QStringLiteral("Stellen (Tiefe):"), 1);
        // List positions start at 1 but decimals at 0, hence the + 1 here and the - 1 on reading:
        // 2 decimals is position 3.
        const int stellen =
            d.addcombo(340, 188, QStringLiteral("0|1|2|3|4|"), 60, 100, std::clamp(a.stellen, 0, 4) + 1, 1);
        d.setzeswapaktiv(stellen, mittiefen, a.mittiefen == 5);
        const QString muster = QStringLiteral("DDD");
        const int fbez = d.addfarbbutton(0, 224, QStringLiteral("Farbe Be&zeichnung  "), 9, muster, a.rcbez.r,
                                         a.rcbez.g, a.rcbez.b);
        const int fueb = d.addfarbbutton(250, 224, QStringLiteral("&Farbe Überschrift  "), 9, muster,
                                         a.rcueb.r, a.rcueb.g, a.rcueb.b);
        const int ftab = d.addfarbbutton(0, 256, QStringLiteral("Farbe &Tabelle      "), 9, muster, a.rctab.r,
                                         a.rctab.g, a.rctab.b);
        const int ftie = d.addfarbbutton(250, 256, QStringLiteral("Farbe T&iefen       "), 9, muster,
                                         a.rctie.r, a.rctie.g, a.rctie.b);
        d.setzeswapaktiv(ftie, mittiefen, a.mittiefen == 5);
        d.add(0, 296, QStringLiteral("Anzahl Zeilen:"), 1);
        const int zeilen = d.addcombo(150, 296, zahlenliste(1, kMaxTabellenzeilen), 60, 200,
                                      std::clamp(anzzeilen, 1, kMaxTabellenzeilen), 1);
        d.add(0, 328, QStringLiteral("Anzahl Spalten:"), 1);
        // The user sees the number of value columns without the depth column: anzspalten 5 is
        // offered as 4, and reading adds the 1 back. The list therefore ends one below the
        // maximum.
        const int spalten = d.addcombo(150, 328, zahlenliste(1, kMaxTabellenspalten - 1), 60, 200,
                                       std::clamp(anzspalten - 1, 1, kMaxTabellenspalten - 1), 1);
        const int ok = d.add(0, 368, QStringLiteral("&OK         "), 8);
        const int abbruch = d.add(150, 368, QStringLiteral("&Abbruch    "), 7);

        const int knopf = d.doit();
        if (knopf == abbruch || knopf < 1)
            return;
        myname = d.gettxt(name);
        if (datum)
            datumsfeldlesen(d, x, xleg);
        else
            d.getdoub(x, xleg);
        d.getdoub(y, yleg);
        d.getdoub(groesseueb, rmagueb);
        // The lower limit of 1.0, or 0.1 mm, keeps an entry of 0 or less from producing text
        // without a size.
        rmagueb = std::max(rmagueb * 10, 1.0);
        d.getdoub(groessetab, rmagtab);
        rmagtab = std::max(rmagtab * 10, 1.0);
        anzzeilen = std::clamp(d.getlistcombosel(zeilen), 1, kMaxTabellenzeilen);
        anzspalten = std::clamp(d.getlistcombosel(spalten), 1, kMaxTabellenspalten - 1) + 1;
        a.mittiefen = d.getbool56(mittiefen);
        a.tiefenorientiert = d.getbool56(tiefenorientiert);
        // A choice that was switched off is not read, so its previous value survives; the same
        // goes for the decimals below.
        if (a.tiefenorientiert != 5)
            a.zeiligkeit = std::clamp(d.getlistcombosel(zeiligkeit), 1, 5);
        if (a.mittiefen == 5)
            a.stellen = std::clamp(d.getlistcombosel(stellen) - 1, 0, 4);
        // The pairs point at the colours themselves, so the colour dialog changes them in place.
        // OK matches none of the buttons and passes through.
        for (auto [nr, farbe] : {std::pair{fbez, &a.rcbez}, std::pair{fueb, &a.rcueb},
                                 std::pair{ftab, &a.rctab}, std::pair{ftie, &a.rctie}})
            if (knopf == nr)
                farbdialog2(farbe->r, farbe->g, farbe->b, QString(), 1);
        // A larger row count brings in rows that earlier sorts did not cover, so the order is
        // restored before the table is drawn again.
        sortieren();
        if (knopf == ok)
            return;
    }
}

void tucollectabelle::ueberschriftendialog()
{
    const int spalten = std::clamp(anzspalten, 1, kMaxTabellenspalten);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Spaltenüberschriften"));
    d.add(0, 0, QStringLiteral("Spalte"), 1);
    d.add(80, 0, QStringLiteral("Überschrift 1"), 1);
    d.add(300, 0, QStringLiteral("Überschrift 2"), 1);
    // Indexed by column number from 1, so slot 0 stays unused and the extra element makes room for
    // the last column.
    std::array<int, kMaxTabellenspalten + 1> eins{}, zwei{};
    int y = 0;
    for (int c = 1; c <= spalten; ++c) {
        y += 28;
        // Value columns are numbered without the depth column, so column 2 is labelled 1, matching
        // the count in the base data.
        if (c == 1)
            d.add(0, y, QStringLiteral("Tiefe"), 1);
        else
            d.add(0, y, QString::number(c - 1), 1, 1);
        eins[size_t(c)] = d.addlang(80, y, strauffuellen(tabuberschrift1[size_t(c - 1)], 100), 4, 15, 100, 1);
        zwei[size_t(c)] =
            d.addlang(300, y, strauffuellen(tabuberschrift2[size_t(c - 1)], 100), 4, 15, 100, 1);
    }
    // The step of 3 matches the three elements added per row, the label and two fields, and must
    // follow if a row gains another.
    d.defdeltaedit(eins[1], zwei[size_t(spalten)], 3);
    y += 36;
    d.add(0, y, QStringLiteral("&OK         "), 8);
    const int abbruch = d.add(150, y, QStringLiteral("&Abbruch    "), 7);
    const int knopf = d.doit();
    if (knopf == abbruch || knopf < 1)
        return;
    // Only the columns offered are written; headings beyond anzspalten are kept and reappear if
    // the count is raised.
    for (int c = 1; c <= spalten; ++c) {
        tabuberschrift1[size_t(c - 1)] = d.gettxt(eins[size_t(c)]);
        tabuberschrift2[size_t(c - 1)] = d.gettxt(zwei[size_t(c)]);
    }
}

bool tucollectabelle::wertedialogzeigen()
{
    // The form has to be given this table before it is shown. Its result is passed on, though
    // myedit does not use it.
    TTUCollecabellenwerte& form = TUCollecabellenwerte();
    form.setzeakttab(*this);
    return form.zeigen();
}
