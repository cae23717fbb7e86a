// The head-data pages of a SEP data file. Every page is described as a list
// of fields; one routine builds, runs and reads back any page. The one-page
// types are shown by the dialog builder, the pages of HY and BV by the
// record dialog (which has no information buttons and its own messages).
#include "sep/sepkopfdialoge.h"

#include "base/dateien.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "base/dateihaken.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"

#include <algorithm>
#include <vector>

namespace
{

// Steers a field through its whole round trip: breitebringen picks the filling by it, seite the
// input box and zurueckkopieren the way back into tsepdat. A new kind therefore has to be handled
// in all three. A heading has no member behind it and is left out of filling and read-back.
enum class Art { text, zeichen, rechtshoch, hoehe, ueberschrift };

/// One field of a page (or a heading when `art` is ueberschrift).
struct Feld {
    // Label and kind have to stay the first two members, because Z and U fill them by position
    // with braces.
    const char* label;
    Art art = Art::text;
    // Which of the two member pointers is set has to fit the kind: `zeichen` for Art::zeichen,
    // `text` for text, rechtshoch and hoehe, neither for a heading. The page code follows the
    // pointer of the kind without testing it for null.
    QString tsepdat::*text = nullptr;
    QChar tsepdat::*zeichen = nullptr;
    int breite = 1;
    const char* info = nullptr;
    bool gleichezeile = false; ///< stands in the row of the field before
    bool komma = false;        ///< passes kommazupunkt after it is copied back
    int kasten = 0;            ///< visible width in characters (0: the field width, at most 40)
};

// Two markers told apart by address, not by content. A page passes the constant itself as its info
// text, and infotext then puts a longer list in its place; a literal of the same content would not
// be sure to match.
const char* const kKoordinatenliste = "\x01";
const char* const kAufschlussliste = "\x02";

Feld T(const char* l, QString tsepdat::*f, int b, const char* info = nullptr)
{
    // The width serves twice: as the length breitebringen fills the member to, and as the length
    // passed to the input box.
    Feld x{l};
    x.text = f;
    x.breite = b;
    x.info = info;
    return x;
}
Feld Z(const char* l, QChar tsepdat::*f, const char* info = nullptr)
{
    Feld x{l, Art::zeichen};
    x.zeichen = f;
    x.info = info;
    return x;
}
Feld RH(const char* l, QString tsepdat::*f, const char* info = nullptr)
{
    // Seven characters wide like the height, but filled with zeros instead of blanks because of
    // its kind.
    Feld x = T(l, f, 7, info);
    x.art = Art::rechtshoch;
    return x;
}
Feld H(const char* l, const char* info = nullptr)
{
    // Bound to hoehezuNN, so a page can choose the label and the info text but not the member.
    Feld x = T(l, &tsepdat::hoehezuNN, 7, info);
    x.art = Art::hoehe;
    return x;
}
Feld U(const char* l)
{
    Feld x{l, Art::ueberschrift};
    return x;
}
Feld N(Feld f)
{
    // Takes the field by value and hands back the changed copy, so it can be wrapped round any
    // other helper, as in N(K(T(...))), without touching a shared constant such as kTk.
    f.gleichezeile = true;
    return f;
}
Feld K(Feld f)
{
    f.komma = true;
    return f;
}
Feld Kommentar(const char* l)
{
    Feld x = T(l, &tsepdat::comment, 80);
    // The member holds 80 characters while the box shows 40.
    x.kasten = 40;
    return x;
}

QString liste(std::initializer_list<const char*> zeilen)
{
    QString s;
    for (const char* z : zeilen) {
        // The separator goes in as soon as something stands before it, so an empty entry gives a
        // blank line: "Üblich:", "", "L = ..." becomes "Üblich:", two carriage returns, then "L =
        // ...". An empty entry at the very start would leave no trace.
        if (!s.isEmpty())
            s += QLatin1Char('\r');
        // Empty entries bypass dialogText and add nothing themselves.
        s += *z ? dialogText(QString::fromUtf8(z)) : QString();
    }
    return s;
}

QString infotext(const char* info)
{
    // The markers must be compared before the text is used as it stands, otherwise the marker
    // character itself would be shown as the information.
    if (info == kKoordinatenliste)
        return liste({"Üblich:", "", "L = digitalisiert vom Lageplan", "F = von Firma vorgegeben",
                      "K = von Karte abgelesen (mit Planzeiger)", "A = eingemessen"});
    if (info == kAufschlussliste)
        return liste({"Üblich:", "", "BA = Bohrung (allgemein)", "BK = Kenrbohrung",
                      "BV = Kombination verschiedener Bohrverfahren", "TG = Greiferbohrung",
                      "TP = Peilstangenbohrung (Sondierbohrung nach DIN: BS)", "SK = Rammkernbohrung",
                      "SB = Schappenbohrung"});
    return dialogText(QString::fromUtf8(info));
}

// Rows shared by several pages.
const Feld kTk = T("TK25", &tsepdat::tk, 4, "Blatt-Nr. der Topografischen Karte (1:25.000)");
const Feld kArnum = T("ARNUM", &tsepdat::arnum, 4, "Archivnummer");
const Feld kAkbez = T("AKBEZ", &tsepdat::aufschlussbez, 8,
                      "Aufschluss-Kurzbezeichnung (z.B. Sch = Schurf, B = Bohrung, BS = Sondierbohrung)");
const Feld kRechts = RH("Rechtswert", &tsepdat::rechtswert,
                        "Rechtswert der Bohrung (7-stellig) in Gauß-Krüger-Koordinaten");
const Feld kHoch = RH("Hochwert", &tsepdat::hochwert, "Hochwert der Bohrung (7-stellig) in Gauß-Krüger-Koordinaten");

std::vector<Feld> igseite(bool se)
{
    // One field list for IG and SE. With `se` set, four fields drop out: project, end of drilling
    // time, date of processing and archive number. Since seite works through this list alone, the
    // members left out are neither filled nor changed on an SE page.
    std::vector<Feld> f = {kTk,
                           kArnum,
                           kAkbez,
                           T("Name der Bohrung", &tsepdat::namederbohrung, 40),
                           T("Auftraggeber", &tsepdat::auftraggeber, 40)};
    if (!se)
        f.push_back(T("Projekt", &tsepdat::projekt, 40));
    f.push_back(T("Bohrfirma", &tsepdat::bohrfirma, 40));
    if (!se)
        f.push_back(T("Bohrzeit bis:", &tsepdat::bohrzeitbis, 8));
    f.push_back(T("Bearbeiter", &tsepdat::bearbeiter, 18));
    if (!se)
        f.push_back(T("Bohrung bearbeitet am:", &tsepdat::z21datumderbearbeitung, 6));
    for (const Feld& x : {kRechts, kHoch, Z("Koordinaten-System", &tsepdat::koordsystem,
                                              "immer = 1 (Gauß-Krüger-Koordinaten"),
                          Z("Koordinatenfindung", &tsepdat::koordfindung, kKoordinatenliste), H("Höhe", "Höhe in NN"),
                          Z("Höhensystem", &tsepdat::hoehensystem, "immer = 1, wenn Höhe in mNN"),
                          Z("Höhenfindung", &tsepdat::hoehenfindung),
                          T("Aufschlussart", &tsepdat::aufschlussart, 2, kAufschlussliste),
                          Z("Messverfahren", &tsepdat::messverfahren,
                            "= 0, wenn Bohrtiefenangaben vom Ansatzpunkt aus nach unten gemessen werden."),
                          Z("Datensicherheit", &tsepdat::datensicherheit), Z("Wertigkeit", &tsepdat::wertigkeit),
                          T("Tagebuch Nr.", &tsepdat::lfdnr, 4), T("A-Z:", &tsepdat::abisz, 2),
                          T("Dateihinweise", &tsepdat::dateihinweise, 15)})
        f.push_back(x);
    if (!se)
        f.push_back(T("Archiv-Nr:", &tsepdat::archivnr, 6));
    f.push_back(T("Interpretation des SVs Name u. Jahr", &tsepdat::namejahrderinterpretation, 15));
    return f;
}

std::vector<Feld> geseite()
{
    return {kTk,
            kArnum,
            kAkbez,
            T("Name der Bohrung", &tsepdat::namederbohrung, 40),
            T("Auftraggeber", &tsepdat::auftraggeber, 40),
            T("Projekt", &tsepdat::projekt, 40),
            T("Bohrfirma", &tsepdat::bohrfirma, 40),
            T("Bearbeiter", &tsepdat::bearbeiter, 18),
            T("Datum", &tsepdat::z21datumderbearbeitung, 6),
            kRechts,
            kHoch,
            Z("Koordinatenfindung", &tsepdat::koordfindung, kKoordinatenliste),
            H("Höhe", "Höhe in NN"),
            Z("Höhenfindung", &tsepdat::hoehenfindung),
            T("Aufschlussart", &tsepdat::aufschlussart, 2, kAufschlussliste),
            T("Lfd. Nr.", &tsepdat::lfdnr, 4),
            T("A-Z:", &tsepdat::abisz, 2),
            T("TK 5", &tsepdat::nummerdertk5, 7),
            K(T("GW-Flurabstand", &tsepdat::gwflur, 5)),
            Kommentar("Allgemeine Kommentarzeile")};
}

std::vector<Feld> hyseite(int seite)
{
    using S = tsepdat;
    // Page 6 is the default branch, so a number outside 1 to 5 also gives the last page. The
    // caller clamps the number first, which keeps title and content together.
    switch (seite) {
    case 1:
        return {T("TK25", &S::tk, 4), N(T("ARNUM", &S::arnum, 4)), N(T("AKBEZ", &S::aufschlussbez, 8)),
                T("Name der Bohrung", &S::namederbohrung, 40), T("Ort der Bohrung", &S::ortderbohrung, 40),
                T("Name der TK25", &S::namedertk25, 40), RH("Rechtswert", &S::rechtswert),
                N(RH("Hochwert", &S::hochwert)), N(Z("Koord.-System", &S::koordsystem)),
                Z("Koord.-findung", &S::koordfindung), N(H("Höhe zu NN")), N(Z("Höhensystem", &S::hoehensystem)),
                Z("Höhenfindung", &S::hoehenfindung), T("Dateihinweise", &S::dateihinweise, 15),
                T("Aufschlussart", &S::aufschlussart, 2), N(Z("Messverfahren", &S::messverfahren)),
                Z("Datensicherung", &S::datensicherheit)};
    case 2:
        return {T("Auftraggeber", &S::auftraggeber, 40), T("Projekt", &S::projekt, 40),
                T("Bohrzweck", &S::bohrzweck, 40),       T("Bohrzeit von", &S::bohrzeitvon, 8),
                T("Bohrzeit bis", &S::bohrzeitbis, 8),   T("Zust. Hydrogeologe", &S::autor, 18),
                T("Bearbeiter", &S::bearbeiter, 18),     T("Datum", &S::z08datumderbearbeitung, 8)};
    case 3:
        return {T("Bohrlochmessfirma", &S::bohrlochmessungen, 40),
                U("Electrical Survey (EL/FEL) in Meter unter Gelände"),
                T("von", &S::esurveyvon, 4),
                N(T("bis", &S::esurveybis, 4)),
                U("Nat. Gammastrahlung (GR) in Meter unter Gelände"),
                T("von", &S::natgamvon, 4),
                N(T("bis", &S::natgambis, 4)),
                U("Flowmeter (FLOW) in Meter unter Gelände"),
                T("von", &S::flowmvon, 4),
                N(T("bis", &S::flowmbis, 4)),
                U("Kaliberlog (CAL) in Meter unter Gelände"),
                T("von", &S::kallogvon, 4),
                N(T("bis", &S::kallogbis, 4)),
                T("Sonst. Messungen", &S::sonstigemessungen, 40)};
    case 4: {
        std::vector<Feld> f = {T("Bohrfirma", &S::bohrfirma, 40),
                               T("Bohrverfahren", &S::bohrverfahren, 40),
                               T("Endteufe", &S::endteufe, 5),
                               N(T("Enddurchm.", &S::enddurchmesser, 5)),
                               N(T("Anzahl Stufen", &S::anzahlstufen, 2)),
                               Z("Ausbau", &S::ausbau),
                               T("Material Aufsatzrohre", &S::materialausbau, 37),
                               U("Filter"),
                               U("von / bis / NW[mm] / Material")};
        // Member pointers laid out as rows and columns, in the order the heading names them: from,
        // to, nominal width, material. The loop below can so build three equal rows; a swapped
        // entry would show and store a value under the wrong column.
        QString S::*const filter[3][4] = {{&S::filter1von, &S::filter1bis, &S::filter1nw, &S::filter1mat},
                                          {&S::filter2von, &S::filter2bis, &S::filter2nw, &S::filter2mat},
                                          {&S::filter3von, &S::filter3bis, &S::filter3nw, &S::filter3mat}};
        const char* const nr[3] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            // The row number is the label and starts a new row. The three fields after it carry N
            // and an empty label, so seite sets their boxes directly behind one another. The two
            // depths also have a decimal comma turned by kommazupunkt when they are read back.
            f.push_back(K(T(nr[i], filter[i][0], 5)));
            f.push_back(N(K(T("", filter[i][1], 5))));
            f.push_back(N(T("", filter[i][2], 4)));
            f.push_back(N(T("", filter[i][3], 14)));
        }
        f.push_back(T("Anzahl weiterer Filter", &S::anzweiterfilter, 2));
        return f;
    }
    case 5: {
        std::vector<Feld> f = {U("Wassersperre / Kiesschüttung"),
                               U("Nr. / von / bis / von / bis / Mehrfachkiesschüttung")};
        // The column order follows the heading: from and to of the water seal, then from and to of
        // the gravel pack. The single character for the multiple pack comes from its own table, as
        // it is a QChar member and needs Z instead of T.
        QString S::*const sperre[3][4] = {{&S::wspr1von, &S::wspr1bis, &S::kies1von, &S::kies1bis},
                                          {&S::wspr2von, &S::wspr2bis, &S::kies2von, &S::kies2bis},
                                          {&S::wspr3von, &S::wspr3bis, &S::kies3von, &S::kies3bis}};
        QChar S::*const mfach[3] = {&S::mfachkies1, &S::mfachkies2, &S::mfachkies3};
        QString S::*const pfil[3][3] = {{&S::pfil1von, &S::pfil1bis, &S::pfil1mat},
                                        {&S::pfil2von, &S::pfil2bis, &S::pfil2mat},
                                        {&S::pfil3von, &S::pfil3bis, &S::pfil3mat}};
        const char* const nr[3] = {"1", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            f.push_back(T(nr[i], sperre[i][0], 5));
            // Starts at 1 because column 0 has already opened the row with its number as label.
            for (int k = 1; k < 4; ++k)
                f.push_back(N(T("", sperre[i][k], 5)));
            f.push_back(N(Z("", mfach[i])));
        }
        f.push_back(T("Anzahl weiterer Wassersperren", &S::anzweitwspr, 2));
        f.push_back(U("Peilfilter in der Kiesschüttung"));
        f.push_back(U("Nr. / von / bis / Material"));
        for (int i = 0; i < 3; ++i) {
            f.push_back(K(T(nr[i], pfil[i][0], 5)));
            f.push_back(N(K(T("", pfil[i][1], 5))));
            f.push_back(N(T("", pfil[i][2], 17)));
        }
        return f;
    }
    default:
        return {K(T("GW-Flurabstand", &S::gwflur, 5)),
                Z("Pumpversuche", &S::pumpversuch),
                T("Ruhewasserspiegel in m u. Gel", &S::ruhegwugok, 6),
                T("Entnahme in m²/h", &S::entnahmeinm3, 5),
                T("bei m Absenkung", &S::beixxmabsenkung, 6),
                T("Archivnummer des Pumpversuchs", &S::archivnrpumpv, 6),
                Z("Wasseranalyse(n)", &S::wasseranalyse),
                Kommentar("allgem. Kommentarzeile")};
    }
}

std::vector<Feld> bvseite(int seite)
{
    using S = tsepdat;
    // Some members appear here under a label other than on the HY pages: enddurchmesser is
    // "Enddurchm." there and "Endhorizont" here, datensicherheit is "Datensicherung" there and
    // "Vertraulichkeit" here. A value entered under one type thus shows up under the other label
    // when the type is changed. Page 3 is the default branch.
    switch (seite) {
    case 1:
        return {T("TK25", &S::tk, 4),
                N(T("ARNUM", &S::arnum, 4)),
                N(T("AKBEZ", &S::aufschlussbez, 8)),
                T("Name der Bohrung", &S::namederbohrung, 40),
                T("IDOel", &S::idoel, 12),
                N(T("Archiv", &S::archivnr, 6)),
                T("Erlaubnisnr.", &S::erlaubnisnummer, 6),
                N(T("Gebiet", &S::gebiet, 2)),
                RH("Rechtswert", &S::rechtswert),
                N(RH("Hochwert", &S::hochwert)),
                Z("Koord.-system", &S::koordsystem),
                N(Z("Koord.-findung", &S::koordfindung)),
                H("Höhe zu NN"),
                N(Z("Höhensystem", &S::hoehensystem)),
                N(Z("Höhenfindung", &S::hoehenfindung)),
                T("Geogr. Länge", &S::geogrlaenge, 10),
                N(T("Geogr. Breite", &S::geogrbreite, 10)),
                T("Messpunkt", &S::messbezpktbez, 20),
                N(T("Höhe Messpunkt", &S::hoehempzumgel, 7)),
                T("Aufschlussart", &S::aufschlussart, 2),
                N(T("KwKlass", &S::z25zweckderbohrung, 4)),
                N(Z("Vertraulichkeit", &S::datensicherheit))};
    case 2:
        return {T("Endteufe", &S::endteufe, 5),
                N(T("Endhorizont", &S::enddurchmesser, 5)),
                T("Abw. Endteufe rechts", &S::abwendteuferechts, 7),
                N(T("Abw. Endteufe hoch", &S::abwendteufehoch, 7)),
                T("Abw. Endteufe Länge", &S::geogrlaengeendteufe, 10),
                N(T("Abw. Endteufe Breite", &S::geogrbreiteendteufe, 10)),
                T("Abweichung Teufe", &S::abweichungbexxxxm, 8),
                N(T("Abweichstrecke", &S::abweichstrecke, 7)),
                T("Teufenverlust", &S::teufenverlust, 7),
                N(T("Azimut", &S::azimut, 6)),
                T("Bohrzeit von", &S::bohrzeitvon, 8),
                N(T("Bohrzeit bis", &S::bohrzeitbis, 8)),
                T("Gemeindekennzahl", &S::gemeindekennzahl, 14),
                T("Bohrlochmessungen", &S::sonstigemessungen, 40),
                T("Dateihinweise", &S::dateihinweise, 15)};
    default:
        return {T("Auftraggeber", &S::auftraggeber, 40),
                T("Bohrfirma", &S::bohrfirma, 40),
                T("Bearbeiter Firma", &S::z23bearbeiterfirma, 40),
                T("Autor Schichtenverz.", &S::autor, 18),
                N(T("Datum", &S::z21datumderbearbeitung, 6)),
                T("Bearbeiter 1", &S::z24bearbeiter1, 17),
                N(T("Datum", &S::datumbearbeitung1, 6)),
                T("Bearbeiter 2", &S::z24bearbeiter2, 17),
                N(T("Datum", &S::datumbearbeitung2, 6))};
    }
}

/// Brings a shown field to its SEP width in the object itself.
void breitebringen(tsepdat& d, const Feld& f)
{
    // The filling changes the object before the dialog opens, so it remains even when the page is
    // then cancelled.
    switch (f.art) {
    case Art::text:
        rfuell(d.*f.text, QLatin1Char(' '), f.breite);
        break;
    case Art::rechtshoch:
        // Easting and northing are filled with zeros, the height below with blanks, both to the
        // seven characters their boxes take.
        lfuell(d.*f.text, QLatin1Char('0'), 7);
        break;
    case Art::hoehe:
        lfuell(d.*f.text, QLatin1Char(' '), 7);
        break;
    // A single QChar has no width to fill, and a heading has no member at all.
    case Art::zeichen:
    case Art::ueberschrift:
        break;
    }
}

void zurueckkopieren(tsepdat& d, const Feld& f, const QString& feldtext)
{
    // The number fields hold their width at most, as the text fields do: a
    // longer value would push every later field of its SEP line aside.
    const QString eingabe =
        f.art == Art::rechtshoch || f.art == Art::hoehe ? feldtext.left(f.breite) : feldtext;
    // Headings, characters and heights return inside the switch. Text and coordinate fields leave
    // it by break and reach the comma step at the end, so `komma` has an effect on these two kinds
    // alone.
    switch (f.art) {
    case Art::ueberschrift:
        return;
    case Art::zeichen:
        setzeersteszeichen(d.*f.zeichen, eingabe);
        return;
    // An entry of "0.00" is stored as "-0.00". The length test keeps the mark from making the
    // value too long: a zero already written with seven characters, such as "000.000", stays as it
    // is, since an eighth would not fit the field.
    case Art::hoehe: {
        QString h = eingabe.trimmed();
        double r = 0;
        textzureal(h, r, true);
        // A zero height is marked with a leading "-" (once: a height that
        // already carries it, such as the default "-0.00", keeps its text).
        if (r == 0 && h.size() < 7 && !h.startsWith(QLatin1Char('-')))
            h.prepend(QLatin1Char('-'));
        // The height is stored trimmed, without its filling blanks; breitebringen puts them back
        // when a page shows it again.
        d.*f.text = h;
        return;
    }
    case Art::text:
    case Art::rechtshoch:
        d.*f.text = eingabe;
        break;
    }
    if (f.komma)
        kommazupunkt(d.*f.text);
}

// The numbers leave this file as the int result of the HY and BV page functions, whose callers
// rely on 0, 1 and 2. They must not be renumbered.
enum Seitenergebnis { kAbbruch = 0, kOk = 1, kZurueck = 2 };

/// The dialog a page is built in: the builder or the record dialog.
class Seitendialog
{
public:
    // Neither dialog belongs to this object: it prepares the shared `dialog` or the shared
    // mydiajobu. Only one page can therefore be under construction at a time, and its texts have
    // to be fetched before another dialog is initialised. The title is kept because the record
    // dialog receives it in doit, whereas the builder takes it here.
    explicit Seitendialog(bool satz, const QString& titel) : satz_(satz), titel_(titel)
    {
        if (satz_)
            tdialoginit(*dialog);
        else
            mydiajobu->init(nullptr, titel);
    }
    // Has to be asked before addinfo, which goes to the builder without looking at the kind of
    // dialog.
    bool hatinfo() const { return !satz_; }
    int add(int x, int y, const QString& text, int art, int sc = 0)
    {
        return satz_ ? tdialogadd(*dialog, x, y, text, art, sc) : mydiajobu->add(x, y, text, art, sc);
    }
    int addlang(int x, int y, const QString& text, int art, int breite, int laenge)
    {
        return satz_ ? tdialogaddlang(*dialog, x, y, text, art, breite, laenge, 1)
                     : mydiajobu->addlang(x, y, text, art, breite, laenge, 1);
    }
    void addinfo(int x, int y, const QString& text) { mydiajobu->addinfomessage(x, y, QStringLiteral("? "), text, 1); }
    int doit()
    {
        if (!satz_)
            return mydiajobu->doit();
        // The record dialog is arranged after all its elements have been added, then titled and
        // run. The number of the element that ended it comes back through `nr`; if that stays 0,
        // seite takes it as a cancel.
        tdialoganordnen(*dialog);
        tdialogtitel(*dialog, titel_);
        int nr = 0;
        tdialogdoit(*dialog, nr);
        return nr;
    }
    // `n` is the number addlang returned for the box. In the record dialog it is used directly as
    // an index, so it must be a valid positive number.
    QString text(int n) const { return satz_ ? dialog->a[size_t(n)].stri : mydiajobu->gettxt(n); }

private:
    bool satz_;
    QString titel_;
};

/// Builds, runs and reads back one page; `satz` shows it as a record dialog.
int seite(tsepdat& d, const QString& titel, const std::vector<Feld>& felder, bool mitzurueck, bool satz = false)
{
    // Filling comes first so that the boxes are created with the values at full width.
    for (const Feld& f : felder)
        breitebringen(d, f);
    Seitendialog dlg(satz, titel);
    // Element number of each field's box, in step with `felder`. Headings keep the 0, by which the
    // read-back passes over them.
    std::vector<int> nummern(felder.size(), 0);
    int y = 0, x = 0;
    for (size_t i = 0; i < felder.size(); ++i) {
        const Feld& f = felder[i];
        // The first field stays at the top whatever its flag says; later ones without the flag
        // move down 30 and back to the left edge.
        if (i > 0 && !f.gleichezeile) {
            y += 30;
            x = 0;
        }
        const QString label = dialogText(QString::fromUtf8(f.label));
        // A heading leaves `x` alone and makes no box, so the field after it should open a new
        // row, as it does on these pages.
        if (f.art == Art::ueberschrift) {
            dlg.add(x, y, label, 1, 1);
            continue;
        }
        if (!label.isEmpty()) {
            dlg.add(x, y, label, 1, 1);
            // The first label of a row gets a fixed 300, which lines the boxes up; later labels
            // take 8 per character plus 16. On HY page 1 the TK25 box starts at 300 and is 4 wide,
            // so the next label stands at 300 + 32 + 24 = 356. With "ARNUM" at five characters its
            // box starts at 356 + 40 + 16 = 412.
            x += f.gleichezeile ? 8 * int(label.size()) + 16 : 300;
        }
        // Visible width and accepted length are separate: without a width of its own a field shows
        // up to 40 characters, while the full `breite` is still passed as the length.
        const int kasten = f.kasten > 0 ? f.kasten : std::min(f.breite, 40);
        // An unset character is shown as an empty box; turning it into a string directly would
        // give a text holding one null character.
        if (f.art == Art::zeichen)
            nummern[i] = dlg.addlang(x, y, (d.*f.zeichen).isNull() ? QString() : QString(d.*f.zeichen), 4, 2, 1);
        else if (f.art == Art::rechtshoch || f.art == Art::hoehe)
            nummern[i] = dlg.addlang(x, y, d.*f.text, 3, 8, 7);
        else
            nummern[i] = dlg.addlang(x, y, d.*f.text, 4, kasten, f.breite);
        // Character boxes are created two wide although they hold one character, hence the lower
        // limit of 2: such a box moves `x` on by 16 + 24 = 40.
        x += 8 * std::max(kasten, 2) + 24;
        // The record dialog gets no button and loses no space to it; in the builder the button
        // pushes the next field of the row 40 further.
        if (f.info && dlg.hatinfo()) {
            dlg.addinfo(x, y, infotext(f.info));
            x += 40;
        }
    }
    y += 44;
    const int ok = dlg.add(0, y, QStringLiteral("&OK      "), 8);
    // Without a back button the number is 0. That cannot be mistaken for an answer, because
    // results of 0 or less are sorted out as cancel before the comparison with `zurueck`. The
    // cancel button then moves up into the free place.
    const int zurueck = mitzurueck ? dlg.add(120, y, QStringLiteral("&zurück  "), 9) : 0;
    dlg.add(mitzurueck ? 240 : 120, y, QStringLiteral("&Abbruch "), 7);
    const int n = dlg.doit();
    // A dialog ended without a button of its own (0 or less) cancels.
    if (n <= 0 || (n != ok && n != zurueck))
        return kAbbruch;
    // Going back stores the entries just as OK does, so nothing typed is lost while paging. Only
    // cancel returns earlier and leaves the page's entries unread.
    for (size_t i = 0; i < felder.size(); ++i)
        if (nummern[i] > 0)
            zurueckkopieren(d, felder[i], dlg.text(nummern[i]));
    return n == ok ? kOk : kZurueck;
}

/// Runs pages 1..anzahl of a multi-page type with OK, back and cancel.
bool seitenfolge(tsepdat& d, int anzahl, int (*seitezeigen)(tsepdat&, int))
{
    // With three pages, the answers OK, back, OK, OK, OK lead through 1, 2, 1, 2, 3 and end the
    // loop at 4. A cancel stops the sequence at once, but entries of pages already left by OK or
    // back remain in `d`.
    int s = 1;
    while (s <= anzahl) {
        const int e = seitezeigen(d, s);
        if (e == kAbbruch)
            return false;
        s += e == kOk ? 1 : -1;
        // Keeps the sequence on page 1 should a page function ever report back from there.
        s = std::max(s, 1);
    }
    return true;
}

} // namespace

// A one-page type has no back button, so the result is either OK or cancel and the comparison
// loses nothing.
bool dateneingabefuer_ge(tsepdat& d) { return seite(d, QStringLiteral("Kopfdaten für GE-Bohrung"), geseite(), false) == kOk; }

bool dateneingabefuer_ig(tsepdat& d)
{
    return seite(d, QStringLiteral("Kopfdaten für IG-Bohrung"), igseite(false), false) == kOk;
}

bool dateneingabefuer_se(tsepdat& d)
{
    // Shares the page builder with IG; the argument true selects the shorter field list.
    return seite(d, QStringLiteral("Kopfdaten für ISE-Bohrung"), igseite(true), false) == kOk;
}

int dateneingabefuer_hyseite(tsepdat& d, int s)
{
    // Clamped before use, so that title, field list and back button all refer to the same page: a
    // call with 0 shows page 1 without a back button, one with 9 shows page 6.
    s = std::clamp(s, 1, 6);
    return seite(d, QStringLiteral("Kopfdaten für HY-Bohrung Seite %1").arg(s), hyseite(s), s > 1, true);
}

int dateneingabefuer_bvseite(tsepdat& d, int s)
{
    // Same scheme as for HY, with three pages.
    s = std::clamp(s, 1, 3);
    return seite(d, QStringLiteral("Kopfdaten für BV-Bohrung Seite %1").arg(s), bvseite(s), s > 1, true);
}

bool dateneingabe(tsepdat& d)
{
    // Button text and file type side by side; `knopf` below holds the element numbers under the
    // same index, which is how a pressed button leads back to its type.
    const struct {
        const char* knopf;
        tartderdatei art;
    } typen[] = {{"Ingenieurgeologie (&IG)  ", ig_},
                 {"Allgemeine Geologie (&GE)", ge_},
                 {"Rohstofferkundung (&SE)  ", se_},
                 {"Hydrogeologie (&HY)      ", hy_},
                 {"Erdölgeologie (&BV)      ", bv_}};
    tdiajobu& dlg = *mydiajobu;
    dlg.init(nullptr, QStringLiteral("SEP-Datei"));
    dlg.add(0, 0, QStringLiteral("Typ von SEP-Datei wählen"), 1);
    int knopf[5];
    // The type already held in `d` gets the kind of button the pages use for OK, the other types
    // the kind used for back.
    for (int i = 0; i < 5; ++i)
        knopf[i] = dlg.add(0, 34 + 32 * i, QString::fromUtf8(typen[i].knopf), typen[i].art == d.artderdatei ? 8 : 9);
    dlg.add(0, 34 + 32 * 5, QStringLiteral("&Abbruch                 "), 7);
    const int n = dlg.doit();
    for (int i = 0; i < 5; ++i) {
        // Cancel matches none of the five numbers, so the loop runs out and the type in `d` stays
        // unchanged.
        if (n != knopf[i])
            continue;
        // Set before the pages run: if one of them is cancelled, `d` nevertheless keeps the newly
        // chosen type, and the next choice starts from it.
        d.artderdatei = typen[i].art;
        switch (d.artderdatei) {
        case ig_:
            return dateneingabefuer_ig(d);
        case ge_:
            return dateneingabefuer_ge(d);
        case se_:
            return dateneingabefuer_se(d);
        case hy_:
            // The count has to agree with the pages hyseite knows. A larger one would show the
            // last page again, as the page number is clamped.
            return seitenfolge(d, 6, dateneingabefuer_hyseite);
        case bv_:
            return seitenfolge(d, 3, dateneingabefuer_bvseite);
        }
    }
    return false;
}

bool sepexportieren(tsepdat& d, const QString& vorschlag, const QStringList& schichten)
{
    // The lambda converts to the std::function parameter and not to QStringList, so this reaches
    // the other overload and does not call itself. Capturing by reference is enough, since the
    // list is used before this call returns.
    return sepexportieren(d, vorschlag, [&] { return schichten; });
}

bool sepexportieren(tsepdat& d, const QString& vorschlag, const std::function<QStringList()>& schichten)
{
    // The pages come first because the head lines are written from `d`; a cancel here ends the
    // export before a file has been chosen.
    if (!dateneingabe(d))
        return false;
    TextFileWriter f;
    // Returns false itself, so a failing step can show the message and leave in one statement. It
    // reads the error text from `f` when called, not when defined.
    const auto fehler = [&] {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Fehler beim Schreiben der Datei|") + d.dateiname + QLatin1Char('|') +
                              f.errorString() + QLatin1Char('|'),
                          QStringLiteral("  OK    |"), 0, 1);
        return false;
    };
    // A cancelled save dialog writes nothing and says nothing.
    if (!d.sepdateispeichern(f, vorschlag))
        return f.hasError() ? fehler() : false;
    // `schichten` is called once, and its list lives until the loop ends. Single records are not
    // checked for write errors here; the result of commit decides.
    for (const QString& s : schichten())
        d.schreibeschicht(f, s);
    if (!f.commit())
        return fehler();
    // The file's code page has no room for some characters: the user learns which.
    ohneplatzmelden(f.unmappedText());
    // Characters reported as having no room do not count as a failure: the file has been committed
    // by then.
    return true;
}

// The order matters: && loads the file only after the check has succeeded, so after a cancel or a
// failed check sepdateiladen is not called.
bool sepimportieren(tsepdat& d) { return d.sepdateichecken() && d.sepdateiladen(); }
