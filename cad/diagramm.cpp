// The diagrams of the free drawing: the property dialog with its dimensions
// and values dialogs (value pairs also from the clipboard), the pair sort,
// the date texts and the closing controls shared with the table dialog.
#include "cad/diagramm.h"

#include "base/farbdialog.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "cad/objekt.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/wertepaare.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace
{

/// Values on one page of the values dialog.
constexpr int kProSeite = 40;
/// Rows of the first column of a page.
constexpr int kProSpalte = 21;

/// The day the day count starts from.
const QDate kNullpunkt(1899, 12, 30);

} // namespace

// Date texts -------------------------------------------------------------------------

QString datumstextnormieren(const QString& text)
{
    QString s = text;
    for (QChar& c : s)
        if (c == u'-' || c == u',' || c == u':')
            c = u'.';
    return s;
}

// Day 0 is 30.12.1899 and the fraction is the time of day, so 1.5 gives 31.12.1899 12:00:00.
// Values that are not finite or lie more than three million days from the start are written as
// plain numbers instead.
QString datumzeitzutext(double tage)
{
    if (!std::isfinite(tage) || std::abs(tage) > 3.0e6)
        return realzutext(1, 3, tage);
    // floor rather than truncation keeps the time of day positive before the start date: -0.25
    // splits into day -1 and 0.75, which is 29.12.1899 18:00.
    const double ganz = std::floor(tage);
    // Rounding to whole milliseconds keeps a fraction slightly below a full second from showing
    // the second before. If it rounds up to a complete day, addMSecs carries into the next date.
    const qint64 ms = std::llround((tage - ganz) * 86400000.0);
    const QDateTime dt = QDateTime(kNullpunkt.addDays(qint64(ganz)), QTime(0, 0)).addMSecs(ms);
    return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Reverses datumzeitzutext. Seconds, or the whole time, may be left out; a missing part counts as
// zero. "31.12.1899 12:00" matches the second format and gives 1 + 0.5 = 1.5. tage is written only
// on success.
bool datumzeitlesen(const QString& text, double& tage)
{
    const QString t = datumstextnormieren(text.trimmed());
    for (const char* format : {"d.M.yyyy h.m.s", "d.M.yyyy h.m", "d.M.yyyy"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid()) {
            tage = double(kNullpunkt.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
            return true;
        }
    }
    return false;
}

bool datumsfeldlesen(const tdiajobu& d, int nr, double& tage)
{
    const QString text = d.gettxt(nr);
    // tage comes in with the value the field was filled from. The text shows whole seconds only,
    // so reading back an unedited field would cut off the rest; when the text is unchanged, the
    // number is left alone.
    if (text.trimmed() == datumzeitzutext(tage))
        return true;
    if (datumzeitlesen(text, tage))
        return true;
    // An unreadable date is reported and tage keeps its old value.
    meldungfehler(QStringLiteral("Datum fehlerhaft"));
    return false;
}

// Passes the call on to the table or the diagram that the object holds, together with its layer.
// An object that is neither returns false and leaves the output flags untouched.
bool tabellediagrammbearbeiten(tobjekt_mincad& o, bool neu, const QString& koordtextx,
                               const QString& koordtexty, bool& loeschen, bool& alsstandard,
                               bool& getstandard, qint32& hinvor, qint32 x_als_datum)
{
    if (o.isttabelle())
        return o.tabelle->myedit(neu, koordtextx, koordtexty, loeschen, alsstandard, getstandard, hinvor,
                                 o.ebene, x_als_datum);
    if (o.istdiagramm())
        return o.diagramm->myedit(neu, koordtextx, koordtexty, loeschen, alsstandard, getstandard, hinvor,
                                  o.ebene, x_als_datum);
    return false;
}

// Closing controls of the property dialogs ----------------------------------------------

void Objektdialogabschluss::hinzufuegen(tdiajobu& d, bool neu, int x, int y)
{
    if (neu) {
        abbruch = d.add(x, y, QStringLiteral("&Abbruch                "), 7);
        y += 32;
    } else {
        loeschen = d.add(x, y, QStringLiteral("&löschen                "), 9);
        alsstandard = d.add(x, y + 32, QStringLiteral("als Sta&ndard setzen"), 6);
        getstandard = d.add(x, y + 60, QStringLiteral("Stan&dard übernehmen"), 6);
        d.verknoder(alsstandard, getstandard);
        d.verknoder(getstandard, alsstandard);
        ebenen = d.addcombo(
            x, y + 92,
            dialogteiluebersetzen(QStringLiteral("nicht bewegen|nach hinten|nach vorne|zurück|vor|")) +
                getebenenauswahl(),
            getebenencombobreite(), getebenencombohoehe(), 1, 1);
        // The layer list sits at y + 92, and 40 more leaves room for it above the finish button.
        y += 132;
    }
    fertig = d.add(x, y, QStringLiteral("&fertig                 "), 8);
    if (!neu)
        abbruch = d.add(x, y + 32, QStringLiteral("&Abbruch                "), 7);
}

// Only meaningful after hinzufuegen was called with neu false, because the controls read here are
// not created for a new object.
void Objektdialogabschluss::lesen(const tdiajobu& d, bool& nalsstandard, bool& ngetstandard,
                                  int& hinvor) const
{
    nalsstandard = d.getbool(alsstandard);
    ngetstandard = d.getbool(getstandard);
    // The list counts from 1 and its first entry means no move, so that entry gives 0, the second
    // 1 and so on; max also turns a missing selection into 0.
    hinvor = std::max(d.getlistcombosel(ebenen) - 1, 0);
}

// Property dialog ---------------------------------------------------------------------

bool tucollecmesswert::myedit(bool neu, const QString& koordtextx, const QString& koordtexty, bool& loeschen,
                              bool& alsstandard, bool& getstandard, qint32& hinvor, qint32 myebene,
                              qint32 x_als_datum)
{
    loeschen = alsstandard = getstandard = false;
    hinvor = 0;
    // A copy of the whole object, because the sub-dialogs write straight into the members.
    // Cancelling an existing diagram also takes back their changes.
    const tucollecmesswert sicherung = *this;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        d.init(nullptr,
               uebersetzedialogtext(QStringLiteral("Diagramm: ")) + myname + getebenennrtext(myebene), 1);
        const int mitname = d.add(0, 0, QStringLiteral("Bezeichnung"), d.setze56(a.booldianame == 5));
        const int name = d.addlang(220, 0, myname, 4, 15, 250, 1);
        d.add(0, 32, QStringLiteral("Bez. Messwert (x)"), 1);
        const int xname = d.addlang(220, 32, xmessname, 4, 15, 250, 1);
        d.add(0, 60, QStringLiteral("Bez. Messwert (y)"), 1);
        const int yname = d.addlang(220, 60, ymessname, 4, 15, 250, 1);
        d.add(0, 88, QStringLiteral("Schriftgröße [mm]"), 1);
        // a.rmag holds tenths of a millimetre while the field shows millimetres, so 25 appears as
        // 2.5.
        const int groesse = d.add(220, 88, realzutext(6, 1, a.rmag * 0.1), 3);
        const int mittiefe =
            d.add(0, 124, QStringLiteral("&Tiefe beschriften   "), d.setze56(a.booltiefe == 5));
        const int mitwerten =
            d.add(220, 124, QStringLiteral("&Messwerte beschriften   "), d.setze56(a.mitmesswerten == 5));
        const QString muster = QStringLiteral("DDD");
        const rcolor_ext& hg = a.hintergrundfarbe;
        const int fhintergrund =
            d.addfarbbutton(0, 160, QStringLiteral("&Hintergrundfarbe "), 9, muster, hg.r, hg.g, hg.b);
        const int form = d.addcombo(
            220, 160, QStringLiteral("Balkendiagramm|Liniendiagramm|x-y-Diagramm|x-y-Diagramm (Ausgleich)|"),
            180, 120, std::clamp(a.artdesdiagramms, 1, 4));
        const rcolor_ext& bf = a.balkenfarbe;
        const int fbalken =
            d.addfarbbutton(0, 196, QStringLiteral("Balken&farbe      "), 9, muster, bf.r, bf.g, bf.b);
        const rstifttype_ext& ls = a.linienstift;
        const int flinie =
            d.addfarbbutton(220, 196, QStringLiteral("Linien&farbe "), 9, muster, ls.r, ls.g, ls.b);
        d.add(0, 232, uebersetzedialogtext(QStringLiteral("Balkenbreite ")) + koordtextx, 1, 1);
        const int balkenbreite = d.add(220, 232, realzutext(8, 3, a.balkenbreite), 3);
        d.add(0, 260, QStringLiteral("Linienbreite [mm]:"), 1);
        const int linienbreite = d.add(220, 260, realzutext(6, 2, ls.penwidth), 3);
        d.add(0, 288, QStringLiteral("Messwertachse:"), 1);
        // logarithmisch is 0 or 1 but list entries count from 1, hence the + 1 here and the - 1
        // when reading.
        const int achse = d.addcombo(220, 288, QStringLiteral("linear|logarithmisch|"), 140, 80,
                                     std::clamp(a.logarithmisch, 0, 1) + 1);
        d.addumrahmung(0, 0, 52, 300, QStringLiteral("Diagrammform"));
        // What each form uses.
        d.swapaktivlistcombo(form, 1, 1, fbalken);
        d.swapaktivlistcombo(form, 1, 1, balkenbreite);
        d.swapaktivlistcombo(form, 2, 4, flinie);
        d.swapaktivlistcombo(form, 2, 4, linienbreite);
        d.swapaktivlistcombo(form, 3, 4, yname);
        d.swapaktivlistcombo(form, 1, 2, mittiefe);
        d.swapaktivlistcombo(form, 1, 2, mitwerten);
        d.swapaktivlistcombo(form, 1, 2, achse);
        const int abmessungen = d.add(0, 340, QStringLiteral("A&bmessungen            "), 9);
        const int werte = d.add(0, 372, QStringLiteral("&Werte ändern           "), 9);
        Objektdialogabschluss ende;
        ende.hinzufuegen(d, neu, 0, 412);

        const int knopf = d.doit();
        // Handled before any field is read. Closing the dialog on a new diagram asks for its
        // removal, while an existing one gets its saved state back.
        if (knopf < 1 || (!neu && knopf == ende.abbruch)) {
            if (neu)
                loeschen = true;
            else
                *this = sicherung;
            return true;
        }
        a.booldianame = d.getbool56(mitname);
        d.gettxt(name, myname);
        d.gettxt(xname, xmessname);
        double g = a.rmag * 0.1;
        d.getdoub(groesse, g);
        // Limits the size to 0 to 9 mm and stores whole tenths: an entry of 2.54 becomes 25.
        a.rmag = rundeint(std::clamp(g, 0.0, 9.0) * 10);
        a.artdesdiagramms = std::clamp(d.getlistcombosel(form), 1, 4);
        // Reads only the fields that the chosen form uses, following the activation rules above.
        // The others keep their values, so switching to an x-y form and back does not lose the
        // depth labels or the axis kind.
        if (a.artdesdiagramms >= 3) {
            d.gettxt(yname, ymessname);
        } else {
            a.booltiefe = d.getbool56(mittiefe);
            a.mitmesswerten = d.getbool56(mitwerten);
            a.logarithmisch = std::clamp(d.getlistcombosel(achse) - 1, 0, 1);
        }
        // getdoub works on a double while the pen width is a float, so the value passes through lb
        // and is limited to 0 to 6 mm.
        double lb = a.linienstift.penwidth;
        d.getdoub(linienbreite, lb);
        a.linienstift.penwidth = float(std::clamp(lb, 0.0, 6.0));
        d.getdoub(balkenbreite, a.balkenbreite);

        if (knopf == ende.fertig) {
            // For a new diagram the closing controls do not exist, and the flags keep the values
            // set at the start.
            if (!neu)
                ende.lesen(d, alsstandard, getstandard, hinvor);
            return true;
        }
        // Cancel gets this far only for a new diagram; for an existing one it was handled right
        // after doit.
        if (knopf == ende.loeschen || knopf == ende.abbruch) {
            loeschen = true;
            return true;
        }
        // The fields have been read by now, so the sub-dialogs already work with the newly chosen
        // form and axis kind, and the next pass shows their results.
        if (knopf == abmessungen)
            abmessungendialog(koordtextx, koordtexty, x_als_datum);
        else if (knopf == werte)
            wertedialog();
        else if (knopf == fhintergrund)
            farbdialog2(a.hintergrundfarbe.r, a.hintergrundfarbe.g, a.hintergrundfarbe.b, QString(), 1);
        else if (knopf == fbalken)
            farbdialog2(a.balkenfarbe.r, a.balkenfarbe.g, a.balkenfarbe.b, QString(), 1);
        else if (knopf == flinie)
            farbdialog2(a.linienstift.r, a.linienstift.g, a.linienstift.b, QString(), 1);
    }
}

// Dimensions dialog ---------------------------------------------------------------------

void tucollecmesswert::abmessungendialog(const QString& koordtextx, const QString& koordtexty,
                                         qint32 x_als_datum)
{
    tdiajobu& d = *mydiajobu;
    const bool xy = a.artdesdiagramms >= 3;
    const bool log = a.logarithmisch == 1;
    const bool datum = x_als_datum == 5;
    auto zahl = [](double v) { return realzutext(10, 3, v); };
    d.init(nullptr, uebersetzedialogtext(QStringLiteral("Messwertdiagramm: ")) + myname, 1);
    d.add(0, 0, QStringLiteral("x ") + koordtextx + QStringLiteral(":"), 1, 1);
    // With dates on, the left edge is a text field in the format of datumzeitzutext and has to be
    // read by datumsfeldlesen rather than as a number.
    const int x =
        datum ? d.addlang(200, 0, datumzeitzutext(links), 4, 17, 25, 1) : d.add(200, 0, zahl(links), 3);
    d.add(0, 28, QStringLiteral("y ") + koordtexty + QStringLiteral(":"), 1, 1);
    const int y = d.add(200, 28, zahl(oben), 3);
    d.add(0, 56, QStringLiteral("Breite [m]"), 1);
    const int br = d.add(200, 56, zahl(breite), 3);
    d.add(0, 84, QStringLiteral("Tiefe [m]"), 1);
    const int ti = d.add(200, 84, zahl(tiefe), 3);
    // Control numbers stay 0 for fields the current layout does not create, so the reading code
    // below has to branch on xy and log exactly as the building code does.
    int dti = 0, xmin = 0, xmax = 0, xd = 0, ymin = 0, ymax = 0, yd = 0;
    int zeile = xy ? 160 : 124;
    if (xy) {
        // Adds one axis block, hands its three control numbers back by reference and moves zeile
        // down by 120. The blocks therefore start at 160 and 280, and the buttons end up at 412.
        auto achse = [&](const char* titel, double mi, double ma, double de, int& emin, int& emax,
                         int& edelta) {
            d.add(0, zeile, QStringLiteral("minimal"), 1);
            emin = d.add(200, zeile, zahl(mi), 3);
            d.add(0, zeile + 28, QStringLiteral("maximal"), 1);
            emax = d.add(200, zeile + 28, zahl(ma), 3);
            d.add(0, zeile + 56, QStringLiteral("Delta"), 1);
            edelta = d.add(200, zeile + 56, zahl(de), 3);
            d.addumrahmung(0, zeile, 40, zeile + 56, QString::fromUtf8(titel));
            zeile += 120;
        };
        achse("x-Achse", min_xmesswert, max_xmesswert, d_xmesswert, xmin, xmax, xd);
        achse("y-Achse", min_ymesswert, max_ymesswert, d_ymesswert, ymin, ymax, yd);
    } else {
        d.add(0, zeile, QStringLiteral("Delta Tiefe [m]"), 1);
        dti = d.add(200, zeile, zahl(dtiefe), 3);
        d.add(0, zeile + 28, QStringLiteral("minimaler Messwert"), 1);
        // The logarithmic axis keeps its minimum in a member of its own, shown with an exponent
        // because a value such as 0.00001 would read as 0.000 with three decimals.
        xmin = log ? d.add(200, zeile + 28, realzutextexp(15, min_xlogmesswert), 3)
                   : d.add(200, zeile + 28, zahl(min_xmesswert), 3);
        d.add(0, zeile + 56, QStringLiteral("maximaler Messwert"), 1);
        xmax = d.add(200, zeile + 56, zahl(max_xmesswert), 3);
        zeile += 84;
        if (!log) {
            d.add(0, zeile, QStringLiteral("Delta Messwert"), 1);
            xd = d.add(200, zeile, zahl(d_xmesswert), 3);
            zeile += 28;
        }
        zeile += 12;
    }
    const int ok = d.add(0, zeile, QStringLiteral("&OK      "), 8);
    d.add(150, zeile, QStringLiteral("&Abbruch "), 7);
    // Any other way out, closing the window included, leaves the members as they were.
    if (d.doit() != ok)
        return;

    if (datum)
        datumsfeldlesen(d, x, links);
    else
        d.getdoub(x, links);
    d.getdoub(y, oben);
    d.getdoub(br, breite);
    d.getdoub(ti, tiefe);
    // An axis must be able to be drawn: positive steps, a maximum above the
    // minimum (and above 0).
    auto achsepruefen = [](double mi, double& ma, double& de) {
        if (ma <= 0)
            ma = 0.001;
        if (de <= 0)
            de = 0.001;
        // Comes last because it relies on a step that is already positive. With minimum 10,
        // maximum 5 and step 0, the step first becomes 0.001 and the maximum then 10.001. The
        // minimum itself is never changed.
        if (ma <= mi)
            ma = mi + de;
    };
    if (xy) {
        d.getdoub(xmin, min_xmesswert);
        d.getdoub(xmax, max_xmesswert);
        d.getdoub(xd, d_xmesswert);
        d.getdoub(ymin, min_ymesswert);
        d.getdoub(ymax, max_ymesswert);
        d.getdoub(yd, d_ymesswert);
        achsepruefen(min_xmesswert, max_xmesswert, d_xmesswert);
        achsepruefen(min_ymesswert, max_ymesswert, d_ymesswert);
        return;
    }
    d.getdoub(dti, dtiefe);
    if (dtiefe <= 0)
        dtiefe = 0.1;
    d.getdoub(xmax, max_xmesswert);
    if (max_xmesswert <= 0)
        max_xmesswert = 0.001;
    // A logarithmic axis needs a minimum above zero, so anything up to 0.000001 is replaced by
    // 0.00001. A maximum that is not above the minimum moves one decade up: minimum 0.5 and
    // maximum 0.2 give 5. The linear minimum and step are left alone.
    if (log) {
        d.getdoub(xmin, min_xlogmesswert);
        if (min_xlogmesswert <= 0.000001)
            min_xlogmesswert = 0.00001;
        if (max_xmesswert <= min_xlogmesswert)
            max_xmesswert = min_xlogmesswert * 10;
    } else {
        d.getdoub(xmin, min_xmesswert);
        d.getdoub(xd, d_xmesswert);
        achsepruefen(min_xmesswert, max_xmesswert, d_xmesswert);
    }
}

// Values dialog -------------------------------------------------------------------------

void tucollecmesswert::wertesortieren()
{
    const qint32 n = std::clamp(anzwerte, 0, kMaxDiagrammwerte);
    for (qint32 i = 1; i <= n; ++i)
        for (qint32 j = i + 1; j <= n; ++j)
            if (mwy[size_t(j)] < mwy[size_t(i)]) {
                std::swap(mwy[size_t(i)], mwy[size_t(j)]);
                std::swap(mwx[size_t(i)], mwx[size_t(j)]);
            }
}

// Edits the value pairs page by page. Each pass works out the visible range, builds the fields,
// reads them back and then carries out the button pressed. Changes go straight into mwx and mwy,
// and the caller's saved copy is what can undo them.
void tucollecmesswert::wertedialog()
{
    anzwerte = std::clamp(anzwerte, 0, kMaxDiagrammwerte);
    const bool xy = a.artdesdiagramms >= 3;
    int start = 1;
    tdiajobu& d = *mydiajobu;
    for (;;) {
        // The last page is filled up from behind: with 100 values and start 81, letzter is 100 and
        // erster 61, so 40 pairs are shown instead of 20. With no values letzter is 0 and erster
        // 1, and the loops below do nothing.
        const int letzter = std::min(anzwerte, std::max(kProSeite, start + kProSeite - 1));
        const int erster = std::max(1, letzter - kProSeite + 1);
        d.init(nullptr, QStringLiteral("Diagramm"));
        const int vor = d.add(0, 0, QStringLiteral("&vor      "), 9);
        const int zurueck = d.add(100, 0, QStringLiteral("&zurück   "), 9);
        const int abbruch = d.add(200, 0, QStringLiteral("&Abbruch  "), 7);
        const int fertig = d.add(300, 0, QStringLiteral("&fertig   "), 8);
        const int klemmbrett = d.add(400, 0, QStringLiteral("Klemmbrett lesen"), 9);
        d.addinfomessage(
            560, 0, QStringLiteral("? "),
            QStringLiteral("Vorab in Excel oder einem Texteditor Wertepaare (x/y) markieren und kopieren."));
        const int sortieren = d.add(
            0, 28, xy ? QStringLiteral("nach y &sortieren") : QStringLiteral("nach Tiefe &sortieren"), 9);
        const int anzahl =
            d.add(200, 28, intzutext(anzwerte, 1) + QStringLiteral(" Messwerte ändern  "), 9, 1);
        // Forward is possible only while start lies before the first row of the last full page:
        // with 100 values, start has to be below 61.
        d.setzeaktiv(vor, anzwerte > kProSeite && start < anzwerte - kProSeite + 1);
        d.setzeaktiv(zurueck, anzwerte > kProSeite && start > 1);
        d.setzeaktiv(sortieren, anzwerte >= 2);
        const QString kopf1 = xy ? QStringLiteral("x-Wert") : QStringLiteral("Tiefe");
        const QString kopf2 = xy ? QStringLiteral("y-Wert") : QStringLiteral("Messwert");
        // The second column gets its headings only if at least 22 pairs are shown, since the first
        // one holds 21.
        for (int spalte = 0; spalte < 2 && erster + spalte * kProSpalte <= letzter; ++spalte) {
            d.add(spalte * 380, 60, QStringLiteral("Nr"), 1);
            d.add(spalte * 380 + 50, 60, kopf1, 1);
            d.add(spalte * 380 + 190, 60, kopf2, 1);
        }
        // The edits of each shown pair: first the one of mwx or mwy as the
        // headings say.
        std::vector<std::pair<int, int>> edits;
        for (int j = erster; j <= letzter; ++j) {
            const int zeile = j - erster;
            // Row 20 is the last of the first column; row 21 moves to x = 380 and starts again at
            // the top.
            const int xp = (zeile / kProSpalte) * 380;
            const int yp = 84 + (zeile % kProSpalte) * 24;
            d.add(xp, yp, intzutext(j, 3), 1, 1);
            // The depth forms show mwy first, as the depth, and mwx second, as the reading; the
            // x-y forms show mwx first.
            const double w1 = xy ? mwx[size_t(j)] : mwy[size_t(j)];
            const double w2 = xy ? mwy[size_t(j)] : mwx[size_t(j)];
            const int e1 = d.add(xp + 50, yp, realzutext(12, 4, w1), 3);
            const int e2 = d.add(xp + 190, yp, realzutext(12, 4, w2), 3);
            edits.emplace_back(e1, e2);
        }
        // front and back need at least one element, and a diagram without values has no edits.
        if (!edits.empty())
            d.defdeltaedit(edits.front().first, edits.back().second, 3);

        const int knopf = d.doit();
        // Cancel drops only what was typed on the page now shown; changes taken over in earlier
        // passes stay.
        if (knopf == abbruch || knopf < 1)
            break;
        // Must run before start or anzwerte changes, because the fields belong to the range shown.
        // The conditional expressions yield the array elements themselves, so getdoub writes
        // directly into them, with the same column choice as when building.
        for (int j = erster; j <= letzter; ++j) {
            const auto [e1, e2] = edits[size_t(j - erster)];
            d.getdoub(e1, xy ? mwx[size_t(j)] : mwy[size_t(j)]);
            d.getdoub(e2, xy ? mwy[size_t(j)] : mwx[size_t(j)]);
        }
        if (knopf == fertig)
            break;
        if (knopf == vor) {
            start += kProSeite;
        } else if (knopf == zurueck) {
            start -= kProSeite;
        } else if (knopf == sortieren) {
            wertesortieren();
        } else if (knopf == anzahl) {
            int n = std::max(anzwerte, 1);
            // A confirmed count is held between 1 and kMaxDiagrammwerte, so this path cannot set
            // it to 0.
            if (zahleingabe(nullptr, QStringLiteral("Messwerte"), QStringLiteral("Anzahl Messwerte"), 0,
                            kMaxDiagrammwerte, 1, 0, n))
                anzwerte = std::clamp(n, 1, kMaxDiagrammwerte);
        } else if (knopf == klemmbrett) {
            const auto paare = wertepaareausklemmbrett(kMaxDiagrammwerte);
            // Pairs from the clipboard replace the existing ones from index 1 on and set the
            // count; if none were found, everything stays as it is.
            if (!paare.empty()) {
                for (size_t i = 1; i <= paare.size(); ++i)
                    std::tie(mwx[i], mwy[i]) = paare[i - 1];
                anzwerte = qint32(paare.size());
            }
        }
        // The paging buttons change start without checking it, and the count may have shrunk, so
        // it is brought back into range here for the next pass.
        start = std::clamp(start, 1, std::max(anzwerte, 1));
    }
    // Reached by finish and cancel alike, so the pairs are in rising order of mwy whenever the
    // dialog closes.
    wertesortieren();
}
