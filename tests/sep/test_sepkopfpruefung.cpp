// The SEP head data of a profile as the user fills them in and carries them
// around: every field of every head page of the five survey types typed,
// written to the SEP file, read back into a new profile and kept by the
// document; the type choice leading to the pages of the chosen type and to
// the file name with its extension; cancelled pages that leave every value
// as it was; the height's zero rule at its edges; entries longer than their
// columns; the head data of a profile copied from one document into another;
// and SEP files that end inside their head.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sheet/auswahl.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using platform::TemplateDialog;

namespace
{

// Gives UTF-8 text, so that a failed comparison prints readable words and umlauts instead of
// QString's inner form.
std::string s8(const QString& s) { return s.toStdString(); }

// ---------------------------------------------------------------------------
// Files

void schreiben(const QString& pfad, const QByteArray& b)
{
    // The ASSERT only leaves this function, not the test that called it, so after a failed open
    // the caller goes on. The file is closed by the destructor, so its bytes are written out
    // before anything reads the path.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s8(pfad);
    f.write(b);
}

QByteArray inhalt(const QString& pfad)
{
    // A file that can't be opened gives an empty array. oemzeilen turns that into an empty list,
    // so a missing export shows up in the callers' checks of the number of lines.
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The lines of a SEP file (code page 850) without their line ends.
QStringList oemzeilen(const QByteArray& b)
{
    // Not every Qt build knows this code page. The Latin-1 fallback also yields one character per
    // byte, so the columns still fit, but umlauts come out as other characters.
    QStringDecoder dec("IBM850");
    QString t = dec.isValid() ? dec.decode(b) : QString::fromLatin1(b);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The line end after the last line leaves one empty piece behind it. Only that piece is
    // dropped; an empty line further up stays and keeps its index.
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Columns von..bis (1-based, both included) of a line, blanks beyond its end.
QString spalten(const QString& zeile, int von, int bis)
{
    // Padding to `bis` comes first, so a short line gives blanks and not a shorter text. For
    // columns 32 to 38 this is mid(31, 7).
    return zeile.leftJustified(bis, QLatin1Char(' ')).mid(von - 1, bis - von + 1);
}

/// One head line of a SEP file with the values at their columns.
QString kopfzeile(const QString& praefix, int n, const std::vector<std::pair<int, QString>>& felder)
{
    // The prefix has ten characters and the line number is padded to three, for instance
    // "5824IG0042" and "  1". The values can therefore start at column 14.
    QString s = praefix + QString::number(n).rightJustified(3, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder) {
        // The line must reach the end of the value before it is overwritten, since replace can't
        // put text beyond the end. With 13 characters so far, "BK" at column 54 pads the line to
        // 55 and then replaces two characters at index 53. Each value replaces as many characters
        // as it has, so nothing behind it moves.
        if (s.size() < spalte - 1 + wert.size())
            s = s.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        s.replace(spalte - 1, wert.size(), wert);
    }
    return n <= 21 ? s.leftJustified(80, QLatin1Char(' ')) : s;
}

/// A SEP file of an IG borehole with a filled head and two layers, as the
/// lines of the file (ASCII only, so Latin-1 and code page 850 agree).
QStringList seplinien(const QString& praefix = QStringLiteral("5824IG0042"),
                      const QString& name = QStringLiteral("Bohrung Kopfdaten"))
{
    // Keyed by the number of the head line, each value with its 1-based start column. Numbers
    // without an entry become lines that hold only the prefix and the number.
    std::map<int, std::vector<std::pair<int, QString>>> kopf;
    kopf[1] = {{14, QStringLiteral("1")},       {15, QStringLiteral("L")}, {16, QStringLiteral("3512345")},
               {23, QStringLiteral("5798765")}, {30, QStringLiteral("1")}, {31, QStringLiteral("K")},
               {32, QStringLiteral("  12.50")}, {54, QStringLiteral("BK")}, {56, QStringLiteral("0")},
               {57, QStringLiteral("1")},       {73, QStringLiteral("B")}};
    kopf[2] = {{15, name}};
    kopf[5] = {{15, QStringLiteral("Stadtwerke")}};
    kopf[8] = {{42, QStringLiteral("Alter Bearbeiter")}};
    kopf[13] = {{56, QStringLiteral("5.0")}, {62, QStringLiteral("100")}, {71, QStringLiteral("0")}};
    kopf[20] = {{15, QStringLiteral("  1.5")}};
    kopf[21] = {{14, QStringLiteral("150321")}, {34, QStringLiteral("Deutung 2021")}};
    // The comment line takes index 0, so z[n] is head line n. The tests rely on this when they
    // pick z[1] or z[22] and when kopfabgeschnitten cuts the list.
    QStringList z{QStringLiteral("Kommentar der Bohrung")};
    for (int n = 1; n <= 25; ++n)
        z << kopfzeile(praefix, n, kopf.count(n) ? kopf[n] : std::vector<std::pair<int, QString>>{});
    // The two layer lines are numbered 100 and 101, which gives the profile the two layers that
    // SetUp checks. With the comment and 25 head lines the file has 28 lines.
    z << praefix + QStringLiteral("100") + QStringLiteral("1.20/qh/fS;u2/f/br$");
    z << praefix + QStringLiteral("101") + QStringLiteral("5.00//S///kos5,et$");
    return z;
}

// Join puts line ends only between the lines, so the last one gets its own. A text cut in the
// middle of a line has to be appended behind this result, as kopfabgeschnitten does.
QByteArray sepbytes(const QStringList& z) { return z.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"; }

// ---------------------------------------------------------------------------
// The head values of a profile

QStringList kopfwerte(const tsepdat& d)
{
    // The values come in the order of tsepdat::kopfwerte(), with either a text or a character
    // behind each entry. Two lists can be compared index by index, and the clipboard test picks
    // out the project at index 2.
    QStringList s;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte())
        s << (w.text ? d.*w.text : QString(d.*w.zeichen));
    return s;
}

/// Gives every head value a text (or character) of its own.
void kopffuellen(tsepdat& d, const QString& zusatz)
{
    // The running number makes the texts differ from one another, so values that change places are
    // noticed: the first text becomes "1 aus B". The characters depend on the number alone and
    // repeat after 26, so two fills with different `zusatz` differ in their texts only.
    int i = 0;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte()) {
        ++i;
        if (w.text)
            d.*w.text = QStringLiteral("%1%2").arg(i).arg(zusatz);
        else
            d.*w.zeichen = QChar(u'A' + (i % 26));
    }
}

/// Everything of a profile that reading or pasting may change, as text.
QString profilbild(const rks& p)
{
    // The picture holds the designation, height and groundwater texts, the layers with their
    // depths, the SEP lines that aren't empty together with their flags, and at the end the head
    // values. A change in a member not listed here passes unnoticed, so a new one that reading can
    // change has to be added.
    QStringList s;
    s << p.bez << p.hoehetext << p.gwpnb_str << QString::number(p.schct);
    for (int i = 1; i <= p.schct; ++i)
        s << QString::number(double(p.lage(i).tiefe)) + QLatin1Char(' ') + p.lage(i).ftxt;
    // The number of the line goes into the text, because empty lines are skipped and a line that
    // moved would otherwise look the same.
    for (int i = 1; i <= kSepZeilenMax; ++i)
        if (!p.sepdat->getsep(i).isEmpty())
            s << QStringLiteral("%1:%2:").arg(i).arg(p.sepdat->holemitsep(i)) + p.sepdat->getsep(i);
    s << kopfwerte(*p.sepdat);
    return s.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------
// The head pages, field by field

/// One edit of a head page: the label before it (its n-th occurrence), edits
/// further on from there, the field it edits and the field's width; `fest`
/// is a value of its own (numbers), else the test makes one.
struct Feld {
    QString label;
    // Exactly one of the two pointers is set: T sets `text`, Z sets `zeichen`. getippt and
    // feldwert decide by them which kind of value the field has.
    QString tsepdat::*text = nullptr;
    QChar tsepdat::*zeichen = nullptr;
    int breite = 1;
    // Occurrences of the label count from 1, while `weiter` counts edits from 0. The defaults 1
    // and 0 thus mean the first edit after the first label of that text.
    int n = 1;
    int weiter = 0;
    QString fest;
};

// Describes an edit for a text value. A null `fest` becomes an empty string, which tells getippt
// to make a value from the field's number.
Feld T(const char* label, QString tsepdat::*f, int breite, int n = 1, int weiter = 0, const char* fest = nullptr)
{
    return {QString::fromUtf8(label), f, nullptr, breite, n, weiter, fest ? QString::fromUtf8(fest) : QString()};
}
// The same for a single character, with the width fixed at 1. The width is therefore missing from
// the arguments, and the third one is already the occurrence of the label.
Feld Z(const char* label, QChar tsepdat::*f, int n = 1, int weiter = 0, const char* fest = nullptr)
{
    return {QString::fromUtf8(label), nullptr, f, 1, n, weiter, fest ? QString::fromUtf8(fest) : QString()};
}

using Seite = std::vector<Feld>;

// `code` stands in columns 5 and 6 of the head lines and serves as the extension of the file.
// titel[i] belongs to seiten[i], so both lists must have the same length.
struct Typ {
    const char* knopf;
    const char* code;
    tartderdatei art;
    std::vector<QString> titel; ///< the titles of its pages
    std::vector<Seite> seiten;
};

// Describes the head pages of the five types as the dialogs should show them. A field's position
// matters: the test values are numbered through all pages of a type, so a field put in between
// changes the values of those behind it, in the typing and in the expectation alike.
std::vector<Typ> typen()
{
    using d = tsepdat;
    // These four fields open the first page of all five types. The first and second are four
    // characters wide and stand on both sides of the type code in the prefix of the SEP lines.
    const Seite kopfreihe{T("TK25", &d::tk, 4), T("ARNUM", &d::arnum, 4), T("AKBEZ", &d::aufschlussbez, 8),
                          T("Name der Bohrung", &d::namederbohrung, 40)};
    // Takes `a` by value, so the shared head row is copied and stays as it is for the next type.
    auto mit = [](Seite a, const Seite& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Easting, northing, height and groundwater depth get fixed numbers that fill their columns,
    // such as "1234.56" in seven. Shorter ones would come back padded with blanks or zeros and no
    // longer equal what was typed.
    const Seite ge = mit(kopfreihe, {T("Auftraggeber", &d::auftraggeber, 40),
                                     T("Projekt", &d::projekt, 40),
                                     T("Bohrfirma", &d::bohrfirma, 40),
                                     T("Bearbeiter", &d::bearbeiter, 18),
                                     T("Datum", &d::z21datumderbearbeitung, 6),
                                     T("Rechtswert", &d::rechtswert, 7, 1, 0, "3512345"),
                                     T("Hochwert", &d::hochwert, 7, 1, 0, "5712345"),
                                     Z("Koordinatenfindung", &d::koordfindung),
                                     T("Höhe", &d::hoehezuNN, 7, 1, 0, "1234.56"),
                                     Z("Höhenfindung", &d::hoehenfindung),
                                     T("Aufschlussart", &d::aufschlussart, 2),
                                     T("Lfd. Nr.", &d::lfdnr, 4),
                                     T("A-Z:", &d::abisz, 2),
                                     T("TK 5", &d::nummerdertk5, 7),
                                     T("GW-Flurabstand", &d::gwflur, 5, 1, 0, "12.75"),
                                     T("Allgemeine Kommentarzeile", &d::comment, 80)});
    // The height here is negative and again seven characters long, so the sign has to survive the
    // way through the file without any padding.
    const Seite ig = mit(kopfreihe, {T("Auftraggeber", &d::auftraggeber, 40),
                                     T("Projekt", &d::projekt, 40),
                                     T("Bohrfirma", &d::bohrfirma, 40),
                                     T("Bohrzeit bis:", &d::bohrzeitbis, 8),
                                     T("Bearbeiter", &d::bearbeiter, 18),
                                     T("Bohrung bearbeitet am:", &d::z21datumderbearbeitung, 6),
                                     T("Rechtswert", &d::rechtswert, 7, 1, 0, "3598765"),
                                     T("Hochwert", &d::hochwert, 7, 1, 0, "5798761"),
                                     Z("Koordinaten-System", &d::koordsystem),
                                     Z("Koordinatenfindung", &d::koordfindung),
                                     T("Höhe", &d::hoehezuNN, 7, 1, 0, "-123.45"),
                                     Z("Höhensystem", &d::hoehensystem),
                                     Z("Höhenfindung", &d::hoehenfindung),
                                     T("Aufschlussart", &d::aufschlussart, 2),
                                     Z("Messverfahren", &d::messverfahren),
                                     Z("Datensicherheit", &d::datensicherheit),
                                     Z("Wertigkeit", &d::wertigkeit),
                                     T("Tagebuch Nr.", &d::lfdnr, 4),
                                     T("A-Z:", &d::abisz, 2),
                                     T("Dateihinweise", &d::dateihinweise, 15),
                                     T("Archiv-Nr:", &d::archivnr, 6),
                                     T("Interpretation des SVs Name u. Jahr", &d::namejahrderinterpretation, 15)});
    // The SE page is the IG page without four of its fields. A field added to `ig` thus appears
    // here as well, unless its label is excluded in the condition below.
    Seite se;
    for (const Feld& f : ig)
        if (f.label != QStringLiteral("Projekt") && f.label != QStringLiteral("Bohrzeit bis:") &&
            f.label != QStringLiteral("Bohrung bearbeitet am:") && f.label != QStringLiteral("Archiv-Nr:"))
            se.push_back(f);
    const Seite hy1 = mit(kopfreihe, {T("Ort der Bohrung", &d::ortderbohrung, 40),
                                      T("Name der TK25", &d::namedertk25, 40),
                                      T("Rechtswert", &d::rechtswert, 7, 1, 0, "3500001"),
                                      T("Hochwert", &d::hochwert, 7, 1, 0, "5700002"),
                                      Z("Koord.-System", &d::koordsystem),
                                      Z("Koord.-findung", &d::koordfindung),
                                      T("Höhe zu NN", &d::hoehezuNN, 7, 1, 0, "9876.54"),
                                      Z("Höhensystem", &d::hoehensystem),
                                      Z("Höhenfindung", &d::hoehenfindung),
                                      T("Dateihinweise", &d::dateihinweise, 15),
                                      T("Aufschlussart", &d::aufschlussart, 2),
                                      Z("Messverfahren", &d::messverfahren),
                                      Z("Datensicherung", &d::datensicherheit)});
    const Seite hy2{T("Auftraggeber", &d::auftraggeber, 40),  T("Projekt", &d::projekt, 40),
                    T("Bohrzweck", &d::bohrzweck, 40),        T("Bohrzeit von", &d::bohrzeitvon, 8),
                    T("Bohrzeit bis", &d::bohrzeitbis, 8),    T("Zust. Hydrogeologe", &d::autor, 18),
                    T("Bearbeiter", &d::bearbeiter, 18),      T("Datum", &d::z08datumderbearbeitung, 8)};
    // The labels "von" and "bis" occur once for each of the four logs, so only the number of the
    // occurrence tells the rows apart.
    const Seite hy3{T("Bohrlochmessfirma", &d::bohrlochmessungen, 40),
                    T("von", &d::esurveyvon, 4, 1),
                    T("bis", &d::esurveybis, 4, 1),
                    T("von", &d::natgamvon, 4, 2),
                    T("bis", &d::natgambis, 4, 2),
                    T("von", &d::flowmvon, 4, 3),
                    T("bis", &d::flowmbis, 4, 3),
                    T("von", &d::kallogvon, 4, 4),
                    T("bis", &d::kallogbis, 4, 4),
                    T("Sonst. Messungen", &d::sonstigemessungen, 40)};
    // In the filter table the row number is the only label of its row. The four edits behind it
    // are reached with `weiter` 0 to 3: from, to, width and material.
    const Seite hy4{T("Bohrfirma", &d::bohrfirma, 40),
                    T("Bohrverfahren", &d::bohrverfahren, 40),
                    T("Endteufe", &d::endteufe, 5),
                    T("Enddurchm.", &d::enddurchmesser, 5),
                    T("Anzahl Stufen", &d::anzahlstufen, 2),
                    Z("Ausbau", &d::ausbau, 1, 0, "2"),
                    T("Material Aufsatzrohre", &d::materialausbau, 37),
                    T("1", &d::filter1von, 5, 1, 0),
                    T("1", &d::filter1bis, 5, 1, 1),
                    T("1", &d::filter1nw, 4, 1, 2),
                    T("1", &d::filter1mat, 14, 1, 3),
                    T("2", &d::filter2von, 5, 1, 0),
                    T("2", &d::filter2bis, 5, 1, 1),
                    T("2", &d::filter2nw, 4, 1, 2),
                    T("2", &d::filter2mat, 14, 1, 3),
                    T("3", &d::filter3von, 5, 1, 0),
                    T("3", &d::filter3bis, 5, 1, 1),
                    T("3", &d::filter3nw, 4, 1, 2),
                    T("3", &d::filter3mat, 14, 1, 3),
                    T("Anzahl weiterer Filter", &d::anzweiterfilter, 2)};
    // Two tables on this page use the row labels "1" to "3". The first has five edits per row, the
    // last of them a single character; the second is reached through the second occurrence of the
    // same label.
    const Seite hy5{T("1", &d::wspr1von, 5, 1, 0),
                    T("1", &d::wspr1bis, 5, 1, 1),
                    T("1", &d::kies1von, 5, 1, 2),
                    T("1", &d::kies1bis, 5, 1, 3),
                    Z("1", &d::mfachkies1, 1, 4),
                    T("2", &d::wspr2von, 5, 1, 0),
                    T("2", &d::wspr2bis, 5, 1, 1),
                    T("2", &d::kies2von, 5, 1, 2),
                    T("2", &d::kies2bis, 5, 1, 3),
                    Z("2", &d::mfachkies2, 1, 4),
                    T("3", &d::wspr3von, 5, 1, 0),
                    T("3", &d::wspr3bis, 5, 1, 1),
                    T("3", &d::kies3von, 5, 1, 2),
                    T("3", &d::kies3bis, 5, 1, 3),
                    Z("3", &d::mfachkies3, 1, 4),
                    T("Anzahl weiterer Wassersperren", &d::anzweitwspr, 2),
                    T("1", &d::pfil1von, 5, 2, 0),
                    T("1", &d::pfil1bis, 5, 2, 1),
                    T("1", &d::pfil1mat, 17, 2, 2),
                    T("2", &d::pfil2von, 5, 2, 0),
                    T("2", &d::pfil2bis, 5, 2, 1),
                    T("2", &d::pfil2mat, 17, 2, 2),
                    T("3", &d::pfil3von, 5, 2, 0),
                    T("3", &d::pfil3bis, 5, 2, 1),
                    T("3", &d::pfil3mat, 17, 2, 2)};
    const Seite hy6{T("GW-Flurabstand", &d::gwflur, 5, 1, 0, "23.25"),
                    Z("Pumpversuche", &d::pumpversuch),
                    T("Ruhewasserspiegel in m u. Gel", &d::ruhegwugok, 6),
                    T("Entnahme in m²/h", &d::entnahmeinm3, 5),
                    T("bei m Absenkung", &d::beixxmabsenkung, 6),
                    T("Archivnummer des Pumpversuchs", &d::archivnrpumpv, 6),
                    Z("Wasseranalyse(n)", &d::wasseranalyse),
                    T("allgem. Kommentarzeile", &d::comment, 80)};
    const Seite bv1 = mit(kopfreihe, {T("IDOel", &d::idoel, 12),
                                      T("Archiv", &d::archivnr, 6),
                                      T("Erlaubnisnr.", &d::erlaubnisnummer, 6),
                                      T("Gebiet", &d::gebiet, 2),
                                      T("Rechtswert", &d::rechtswert, 7, 1, 0, "2512345"),
                                      T("Hochwert", &d::hochwert, 7, 1, 0, "6012345"),
                                      Z("Koord.-system", &d::koordsystem),
                                      Z("Koord.-findung", &d::koordfindung),
                                      T("Höhe zu NN", &d::hoehezuNN, 7, 1, 0, "2045.55"),
                                      Z("Höhensystem", &d::hoehensystem),
                                      Z("Höhenfindung", &d::hoehenfindung),
                                      T("Geogr. Länge", &d::geogrlaenge, 10),
                                      T("Geogr. Breite", &d::geogrbreite, 10),
                                      T("Messpunkt", &d::messbezpktbez, 20),
                                      T("Höhe Messpunkt", &d::hoehempzumgel, 7),
                                      T("Aufschlussart", &d::aufschlussart, 2),
                                      T("KwKlass", &d::z25zweckderbohrung, 4),
                                      Z("Vertraulichkeit", &d::datensicherheit)});
    // One label stands before two edits in the row of the final depth's deviation, so the second
    // value is found with `weiter` 1 after the same text.
    const Seite bv2{T("Endteufe", &d::endteufe, 5),
                    T("Endhorizont", &d::enddurchmesser, 5),
                    T("Abw. Endteufe rechts", &d::abwendteuferechts, 7),
                    T("Abw. Endteufe rechts", &d::abwendteufehoch, 7, 1, 1),
                    T("Abw. Endteufe Länge", &d::geogrlaengeendteufe, 10),
                    T("Abw. Endteufe Breite", &d::geogrbreiteendteufe, 10),
                    T("Abweichung Teufe", &d::abweichungbexxxxm, 8),
                    T("Abweichstrecke", &d::abweichstrecke, 7),
                    T("Teufenverlust", &d::teufenverlust, 7),
                    T("Azimut", &d::azimut, 6),
                    T("Bohrzeit von", &d::bohrzeitvon, 8),
                    T("Bohrzeit bis", &d::bohrzeitbis, 8),
                    T("Gemeindekennzahl", &d::gemeindekennzahl, 14),
                    T("Bohrlochmessungen", &d::sonstigemessungen, 40),
                    T("Dateihinweise", &d::dateihinweise, 15)};
    // "Datum" occurs three times on this page, each time for another person's date. If a further
    // one is put in front, the occurrence numbers have to move along.
    const Seite bv3{T("Auftraggeber", &d::auftraggeber, 40),
                    T("Bohrfirma", &d::bohrfirma, 40),
                    T("Bearbeiter Firma", &d::z23bearbeiterfirma, 40),
                    T("Autor Schichtenverz.", &d::autor, 18),
                    T("Datum", &d::z21datumderbearbeitung, 6, 1),
                    T("Bearbeiter 1", &d::z24bearbeiter1, 17),
                    T("Datum", &d::datumbearbeitung1, 6, 2),
                    T("Bearbeiter 2", &d::z24bearbeiter2, 17),
                    T("Datum", &d::datumbearbeitung2, 6, 3)};
    // Gives the titles of types with several pages, counted from 1, such as "Kopfdaten für
    // HY-Bohrung Seite 1". Types with one page have a title without a page number and are written
    // out below.
    auto seitentitel = [](const char* code, int anzahl) {
        std::vector<QString> t;
        for (int i = 1; i <= anzahl; ++i)
            t.push_back(QStringLiteral("Kopfdaten für %1-Bohrung Seite %2").arg(QLatin1String(code)).arg(i));
        return t;
    };
    // The title of the SE page says "ISE", whereas its code in the file and its extension are
    // "SE". Titles are therefore listed and not derived from the code.
    return {
        {"Ingenieurgeologie (&IG)", "IG", ig_, {QStringLiteral("Kopfdaten für IG-Bohrung")}, {ig}},
        {"Allgemeine Geologie (&GE)", "GE", ge_, {QStringLiteral("Kopfdaten für GE-Bohrung")}, {ge}},
        {"Rohstofferkundung (&SE)", "SE", se_, {QStringLiteral("Kopfdaten für ISE-Bohrung")}, {se}},
        {"Hydrogeologie (&HY)", "HY", hy_, seitentitel("HY", 6), {hy1, hy2, hy3, hy4, hy5, hy6}},
        {"Erdölgeologie (&BV)", "BV", bv_, seitentitel("BV", 3), {bv1, bv2, bv3}},
    };
}

/// A value of exactly `breite` characters, told apart from the others by
/// its number; long ones carry an umlaut the file must keep.
QString wert(int nr, int breite)
{
    // The two digits keep values apart as long as a type has at most 100 fields; HY, the longest,
    // has 88. Number 3 at width 6 gives "03defg", number 27 at width 5 gives "27bcd", as the
    // letters start again after z.
    QString s = QString::number(nr).rightJustified(2, QLatin1Char('0'));
    if (breite >= 10)
        s += QStringLiteral("ä");
    int k = nr;
    while (s.size() < breite)
        s += QLatin1Char(char('a' + (k++ % 26)));
    // Only a width below 2 is cut here, since the digits alone already take two characters.
    return s.left(breite);
}

QChar zeichen(int nr) { return QLatin1Char("BCDEFGHJKLMNPQRSTUVWXYZ"[nr % 23]); }

/// What the user types into field `f`, the `nr`-th of its type.
QString getippt(const Feld& f, int nr)
{
    // A fixed value goes first, also for a character field: "Ausbau" gets its "2" and not a
    // letter.
    if (!f.fest.isEmpty())
        return f.fest;
    return f.zeichen ? QString(zeichen(nr)) : wert(nr, f.breite);
}

QString feldwert(const tsepdat& d, const Feld& f) { return f.text ? d.*f.text : QString(d.*f.zeichen); }

/// The edit after the n-th label `label`, `weiter` edits further on.
int eingabe(TemplateDialog& d, const QString& label, int n = 1, int weiter = 0)
{
    // Labels and edits are matched by the order in which the dialog lists its controls, not by
    // their place on the screen. A label counts only if its whole text agrees, so "Höhe" doesn't
    // find "Höhenfindung"; lesbar on both sides makes the & marks irrelevant.
    int l = 0;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::Text && lesbar(d.text(id)) == lesbar(label) && --n == 0) {
            l = id;
            break;
        }
    EXPECT_NE(l, 0) << "no label " << s8(label) << " in " << s8(d.title());
    if (!l)
        return 0;
    // Counting starts behind the label found. Here too `weiter` goes down only at edits, so labels
    // or buttons in between don't matter: with 0 the first edit is returned, with 3 the fourth.
    bool nach = false;
    for (int id : d.ids()) {
        if (id == l) {
            nach = true;
            continue;
        }
        if (nach && d.type(id) == platform::DialogControlType::Edit && weiter-- == 0)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s8(label);
    return 0;
}

// ---------------------------------------------------------------------------
// Running a command as the user

/// What the program showed while a command ran.
struct Lauf {
    QStringList meldungen;   ///< title "/" text of each box
    QStringList dialoge;     ///< titles of the dialogs
    QStringList vorschlaege; ///< the names the file dialogs proposed
    int dateidialoge = 0;
    // Used for failure messages, so that a failed check shows what the program put on the screen
    // meanwhile.
    std::string alles() const
    {
        return (meldungen.join(QStringLiteral(" || ")) + QStringLiteral(" ## ") + dialoge.join(QStringLiteral(" | ")))
            .toStdString();
    }
};

using Schritt = std::function<int(platform::ModalRequest&, Lauf&)>;

// A box reaches the tests either as a message box or as a template dialog with one of the usual
// titles. The distinction matters because a box must not use up one of the user's steps.
bool istmeldung(const platform::ModalRequest& r)
{
    if (r.kind == platform::ModalKind::MessageBox)
        return true;
    if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
        return false;
    const QString t = static_cast<TemplateDialog*>(r.object)->title();
    // A box with a title missing from this list is taken for an ordinary dialog; it then meets the
    // next step, which looks for its button in the wrong window.
    for (const char* titel : {"Fehler", "Bestätigen", "Achtung", "Hinweis", "Warnung", "Information", "Meldung"})
        if (t == QString::fromUtf8(titel))
            return true;
    return false;
}

/// Notes a box and presses its first button.
int meldungbeantworten(platform::ModalRequest& r, Lauf& l)
{
    // A message box is answered through the return value, while a template dialog is closed by a
    // click on one of its controls. That is why the second way returns 0.
    if (r.kind == platform::ModalKind::MessageBox) {
        l.meldungen << r.title + QLatin1Char('/') + r.text;
        return 1;
    }
    auto* d = static_cast<TemplateDialog*>(r.object);
    QString text;
    // Button captions stay out of the noted text. The other controls' texts are joined with bars,
    // and without any button Escape closes the box, so that the command can go on.
    int erster = 0;
    for (int id : d->ids()) {
        const auto typ = d->type(id);
        if (typ == platform::DialogControlType::PushButton || typ == platform::DialogControlType::DefaultButton) {
            if (!erster)
                erster = id;
        } else if (!d->text(id).trimmed().isEmpty())
            text += d->text(id) + QLatin1Char('|');
    }
    l.meldungen << d->title() + QLatin1Char('/') + text;
    if (erster)
        d->click(erster);
    else
        d->pressEscape();
    return 0;
}

/// Runs `befehl` with the user's steps; boxes in between are noted and
/// answered with their first button without taking a step.
Lauf bedienen(int befehl, std::vector<Schritt> schritte)
{
    // Steps and notes are shared, because the same responder is queued many times and all its
    // copies must take from one list and write into one result.
    auto rest = std::make_shared<std::deque<Schritt>>(schritte.begin(), schritte.end());
    auto lauf = std::make_shared<Lauf>();
    // Responders are queued in advance and in excess, since boxes need an answer too and nobody
    // knows beforehand how many will come. A command with more than 80 dialogs and boxes together
    // would need a higher number.
    for (int i = 0; i < 80; ++i)
        platform::queueResponder([rest, lauf](platform::ModalRequest& r) {
            // Boxes are sorted out before the steps are looked at, so a message between two pages
            // doesn't shift the rest of the sequence.
            if (istmeldung(r))
                return meldungbeantworten(r, *lauf);
            if (r.kind == platform::ModalKind::FileDialog)
                ++lauf->dateidialoge;
            else
                lauf->dialoge << (r.object ? static_cast<TemplateDialog*>(r.object)->title() : r.title);
            if (!rest->empty()) {
                // The step is copied and taken off the list before it runs. If its click opens a
                // further dialog at once, that one meets the following step and not the same step
                // again.
                Schritt s = rest->front();
                rest->pop_front();
                return s(r, *lauf);
            }
            // With no step left the test has failed already, but the command must still come to an
            // end. The buttons that lead out of the editor are tried first, then Escape.
            ADD_FAILURE() << "a dialog beyond the steps: " << s8(r.title);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto* d = static_cast<TemplateDialog*>(r.object);
                if (int id = steuerelement(*d, QStringLiteral("fe&rtig")))
                    d->click(id);
                else if (int m = steuerelement(*d, QStringLiteral("zur &Menüleiste")))
                    d->click(m);
                else
                    d->pressEscape();
            }
            return 0;
        });
    // The command runs to its end here, with the responders called from within. Clearing
    // afterwards removes the surplus ones, so they can't answer a dialog of the next command.
    befehlausfuehren(befehl);
    platform::clearResponders();
    // Steps left over mean that an expected dialog never came. Without this check a command that
    // broke off early could look like a successful one.
    EXPECT_TRUE(rest->empty()) << rest->size() << " steps were not reached; shown: " << lauf->alles();
    return *lauf;
}

/// Presses the control captioned `knopf` after `vorher` has acted.
Schritt klick(const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    // Captures by value, because the step runs long after the call that built it. A wrong kind of
    // request or a missing control is reported and the dialog left, so that the command doesn't
    // hang.
    return [knopf, vorher](platform::ModalRequest& r, Lauf&) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s8(knopf) << " in " << s8(r.title);
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<TemplateDialog*>(r.object);
        if (vorher)
            vorher(d);
        // The control is looked up only after `vorher`, so the fields are filled, and anything
        // they change in the dialog has happened, before the button is pressed.
        const int id = steuerelement(d, knopf);
        EXPECT_NE(id, 0) << "no control " << s8(knopf) << " in " << s8(d.title());
        if (id)
            d.click(id);
        else
            d.pressEscape();
        return 0;
    };
}
Schritt klick(const char* knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    return klick(QString::fromUtf8(knopf), std::move(vorher));
}

/// Clicks control n of a builder dialog (an entry of the selection dialog).
Schritt eintrag(int n)
{
    // Control n has the id 100 + n, so eintrag(5) clicks 105, the entry imeditor uses for profile
    // 1.
    return [n](platform::ModalRequest& r, Lauf&) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s8(r.title);
        if (r.kind == platform::ModalKind::TemplateDialog && r.object)
            static_cast<TemplateDialog*>(r.object)->click(100 + n);
        return 0;
    };
}

/// Chooses `pfad` in a file dialog; an empty path cancels it.
Schritt datei(const QString& pfad)
{
    return [pfad](platform::ModalRequest& r, Lauf& l) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s8(r.title) << " / " << s8(r.text);
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        // Notes the proposed name without its folder, also when the dialog is cancelled. If the
        // text has neither slash, both searches give -1 and mid(0) keeps the whole name.
        l.vorschlaege << f->fileText.mid(std::max(f->fileText.lastIndexOf(u'/'), f->fileText.lastIndexOf(u'\\')) + 1);
        if (pfad.isEmpty())
            return 0;
        // The choice has to be in the request before 1 is returned as the sign of acceptance; 0
        // stands for a cancelled dialog.
        f->selectedFiles = QStringList{pfad};
        return 1;
    };
}

/// Types the given fields of a page (the `nr`-th value of each from
/// `erster` on) and presses `knopf`.
Schritt seite(const Seite& felder, int erster, const char* knopf, std::function<void(TemplateDialog&)> pruefen = {})
{
    // `pruefen` sees the page before anything is typed, which suits checks of the title or of the
    // values shown.
    return klick(knopf, [felder, erster, pruefen](TemplateDialog& d) {
        if (pruefen)
            pruefen(d);
        int nr = erster;
        for (const Feld& f : felder) {
            const int id = eingabe(d, f.label, f.n, f.weiter);
            if (id) {
                EXPECT_TRUE(d.typeText(id, getippt(f, nr))) << s8(f.label);
            }
            // Counts on even if the edit was not found. The test numbers its expected values in
            // the same way, so one missing field doesn't turn all later ones into failures.
            ++nr;
        }
    });
}

// ---------------------------------------------------------------------------
// The program with one profile read from a SEP file

class SepKopfPruefungBasis : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The settings folder is replaced before the program starts, so that the test runs with
        // fresh settings and leaves the user's own alone.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        ASSERT_TRUE(sep);
        // The table of SEP abbreviations comes from the source tree, so the test doesn't depend on
        // an installed file. If it can't be read, the test ends here and not with a confusing
        // result later.
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder();
        // Paths are built by simple concatenation from here on, which needs the slash at the end.
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        quelle = ordner + QStringLiteral("quelle.IG");
        schreiben(quelle, sepbytes(seplinien()));
        // The first profile comes in through the editor's own way of loading, as for a user. A
        // complete file must be read without any box; the tests of cut files build on that
        // difference.
        const Lauf l = neuesprofil(quelle);
        ASSERT_TRUE(l.meldungen.isEmpty()) << l.alles();
        ASSERT_EQ(anzbohrprofile, 1);
        ASSERT_EQ(bohrprofile[1]->schct, 2);
        // Counts the data as saved, as the helpers below do before their commands. A question
        // about unsaved changes would otherwise be noted as a box and fail the checks for empty
        // `meldungen`.
        datengesichert = true;
    }
    void TearDown() override
    {
        // Also runs when a test ends early through an ASSERT. Responders must not outlive their
        // test, and the snapshot services are taken out before the program is dismantled.
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    // Profiles count from 1. Fetch the reference anew after a command that opens a document, as
    // the profile behind it may be another object by then.
    tsepdat& kopf(int profil = 1) { return *bohrprofile[profil]->sepdat; }

    /// The profile editor: entry `profil` of its selection (4 a new
    /// profile, 4 + n profile n), `schritte` in its menu, then out.
    Lauf imeditor(int profil, std::vector<Schritt> schritte)
    {
        // Wraps the given steps in the way in and the way out: choose the entry, act in its menu,
        // press "fe&rtig", and leave the selection that appears again. Callers give only what
        // happens in the menu.
        schritte.insert(schritte.begin(), eintrag(profil));
        schritte.push_back(klick("fe&rtig"));
        schritte.push_back(eintrag(2)); // "zur &Menüleiste"
        return bedienen(305, std::move(schritte));
    }
    /// A new profile read from `pfad`.
    Lauf neuesprofil(const QString& pfad)
    {
        datengesichert = true;
        // Reads into a profile added at the end, so afterwards the new one is
        // bohrprofile[anzbohrprofile]. Loading into an existing profile goes through imeditor with
        // 4 + n instead.
        return imeditor(4, {klick("&laden"), datei(pfad)});
    }
    /// SEP export of profile `profil`: the type, the pages' steps, the file.
    Lauf exportieren(int profil, const Typ& t, std::vector<Schritt> seiten, const QString& ziel)
    {
        std::vector<Schritt> s{klick("s&peichern"), klick(t.knopf)};
        s.insert(s.end(), seiten.begin(), seiten.end());
        // A null path means that no file dialog is expected, as after a cancelled page. An empty
        // path that isn't null would expect the dialog and cancel it, so the two are not
        // interchangeable.
        if (!ziel.isNull())
            s.push_back(datei(ziel));
        datengesichert = true;
        return imeditor(4 + profil, std::move(s));
    }
    /// The document saved as `pfad` and read again.
    void dokumentrunde(const QString& pfad)
    {
        // Command 105 saves the document and 102 opens it. Values to be compared must be copied
        // before the call, since the profiles are read anew.
        Lauf l = bedienen(105, {datei(pfad)});
        EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
        datengesichert = true;
        l = bedienen(102, {datei(pfad)});
        EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
    }

    QString ordner;
    QString quelle;
};

// The three classes add nothing to the base; they only sort the tests by name into pages, files
// and clipboard.
class SepKopfPruefungSeiten : public SepKopfPruefungBasis
{
};
class SepKopfPruefungDatei : public SepKopfPruefungBasis
{
};
class SepKopfPruefungKlemmbrett : public SepKopfPruefungBasis
{
};

} // namespace

// ===========================================================================
// Every field of every page, through the file and the document

TEST_F(SepKopfPruefungSeiten, EveryFieldTypedOnThePagesComesBackFromTheFileAndTheDocument)
{
    for (const Typ& t : typen()) {
        SCOPED_TRACE(t.code);
        std::vector<Schritt> schritte;
        std::vector<std::pair<Feld, QString>> erwartet;
        // Runs on over all pages of a type. Each page is given the number of its first field
        // before the loop below moves past its fields, so typing and expectation use the same
        // numbers: the second HY page starts at 17.
        int nr = 0;
        for (size_t i = 0; i < t.seiten.size(); ++i) {
            const QString titel = t.titel[i];
            schritte.push_back(seite(t.seiten[i], nr, "&OK", [titel](TemplateDialog& d) {
                EXPECT_EQ(s8(d.title()), s8(titel));
            }));
            for (const Feld& f : t.seiten[i])
                erwartet.emplace_back(f, getippt(f, nr++));
        }
        const QString ziel = ordner + QStringLiteral("alle.") + QLatin1String(t.code);
        // Makes sure that the lines examined below come from this export and not from a file that
        // was there before.
        QFile::remove(ziel);
        // Each type adds a profile to the document, and the document read back stays open for the
        // next type. The count is therefore taken fresh in every pass and not assumed to be 1.
        const int profil = anzbohrprofile;
        Lauf l = exportieren(1, t, schritte, ziel);
        EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
        EXPECT_EQ(kopf().artderdatei, t.art);
        // First the profile itself, then the file: a value already wrong here was lost by the
        // dialog, one wrong only further down by writing or reading.
        for (const auto& [f, w] : erwartet)
            EXPECT_EQ(s8(feldwert(kopf(), f)), s8(w)) << "in the profile: " << s8(f.label) << " " << f.n << "/"
                                                      << f.weiter;

        // The file, read into a new profile.
        const QStringList z = oemzeilen(inhalt(ziel));
        // 28 lines are the comment, 25 head lines and the two layers.
        ASSERT_GE(z.size(), 28) << l.alles();
        // Starts at 1 because the comment line has no prefix. Columns 5 and 6 must carry the
        // chosen type in the layer lines too, not just in the head.
        for (int n = 1; n < z.size(); ++n)
            EXPECT_EQ(s8(z[n].mid(4, 2)), t.code) << n;
        l = neuesprofil(ziel);
        EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
        ASSERT_EQ(anzbohrprofile, profil + 1);
        const int neu = anzbohrprofile;
        EXPECT_EQ(kopf(neu).artderdatei, t.art);
        EXPECT_EQ(bohrprofile[neu]->schct, 2);
        for (const auto& [f, w] : erwartet)
            EXPECT_EQ(s8(feldwert(kopf(neu), f)), s8(w)) << "read from the file: " << s8(f.label) << " " << f.n
                                                         << "/" << f.weiter;

        // And the document keeps both profiles' head values as they are.
        const QStringList eins = kopfwerte(kopf(1)), zwei = kopfwerte(kopf(neu));
        dokumentrunde(ordner + QStringLiteral("alle.kzq"));
        ASSERT_EQ(anzbohrprofile, neu);
        EXPECT_EQ(kopfwerte(kopf(1)), eins);
        EXPECT_EQ(kopfwerte(kopf(neu)), zwei);
    }
}

// ===========================================================================
// The type choice

TEST_F(SepKopfPruefungSeiten, TypeChoiceLeadsToThePagesAndTheFileOfTheChosenType)
{
    // A document with a name: the file dialog proposes it with the type's
    // extension.
    const QString dokument = ordner + QStringLiteral("baufeld.kzq");
    bedienen(105, {datei(dokument)});

    std::map<QString, Typ> nachcode;
    for (const Typ& t : typen())
        nachcode[QLatin1String(t.code)] = t;
    // The program offers the type used last as its default button. The source file is an IG
    // borehole, so IG is expected at first; the end of the loop carries each choice over to the
    // next pass.
    QString vorher = QStringLiteral("Ingenieurgeologie (IG)"); // the type of the file read
    // Every type is chosen at least once, HY and GE twice and after different predecessors, so
    // that leftovers of the previous type would show in the pages or in the file name.
    for (const char* code : {"GE", "SE", "HY", "BV", "IG", "HY", "GE"}) {
        const Typ& t = nachcode[QLatin1String(code)];
        SCOPED_TRACE(code);
        QStringList vorgabe;
        // The default buttons are gathered before the click closes the dialog. All of them are
        // listed, so a second default button would fail the comparison just like a wrong one.
        std::vector<Schritt> s{klick("s&peichern"), klick(t.knopf, [&vorgabe](TemplateDialog& d) {
                                   for (int id : d.ids())
                                       if (d.type(id) == platform::DialogControlType::DefaultButton)
                                           vorgabe << lesbar(d.text(id));
                               })};
        // The pages are confirmed without typing; only their number and order matter here, and a
        // page too many or too few upsets the steps.
        for (size_t i = 0; i < t.seiten.size(); ++i)
            s.push_back(klick("&OK"));
        const QString ziel = ordner + QStringLiteral("typ_") + QLatin1String(code) + QLatin1Char('.') +
                             QLatin1String(code);
        s.push_back(datei(ziel));
        datengesichert = true;
        const Lauf l = imeditor(5, s);
        EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
        EXPECT_EQ(vorgabe, QStringList{vorher}) << "the default button is the type chosen before";
        QStringList seiten;
        // The list also holds the selection, the menu and the type choice, so only titles
        // beginning with "Kopfdaten" are compared.
        for (const QString& d : l.dialoge)
            if (d.startsWith(QStringLiteral("Kopfdaten")))
                seiten << d;
        QStringList soll;
        for (const QString& x : t.titel)
            soll << x;
        EXPECT_EQ(seiten, soll);
        EXPECT_EQ(l.vorschlaege, QStringList{QStringLiteral("baufeld.") + QLatin1String(code)});
        EXPECT_EQ(kopf().artderdatei, t.art);
        const QStringList z = oemzeilen(inhalt(ziel));
        ASSERT_GE(z.size(), 2);
        // Only the type code in the middle of the prefix changes with the choice; the numbers on
        // both sides come from the file read at the start and stay.
        EXPECT_EQ(s8(z[1].left(13)), "5824" + std::string(code) + "0042  1");
        vorher = lesbar(QString::fromUtf8(t.knopf));
    }
}

// ===========================================================================
// Cancel

TEST_F(SepKopfPruefungSeiten, CancelledPagesLeaveEveryHeadValueAsItWas)
{
    // For each type, a page cancelled without typing gives the picture the
    // export itself leaves (its own values put in, fields padded); typing
    // every field of the page and cancelling must give the same picture.
    struct Fall {
        const char* code;
        size_t abgebrochen; ///< the page cancelled (0 = the first)
    };
    // The pages count from 0, so {"HY", 3} cancels the fourth page after three confirmed ones.
    // Both the first page and later ones are covered, because a cancel there must also leave the
    // pages already confirmed consistent.
    const Fall faelle[] = {{"IG", 0}, {"GE", 0}, {"SE", 0}, {"HY", 0}, {"HY", 3}, {"HY", 5}, {"BV", 0}, {"BV", 2}};
    std::map<QString, Typ> nachcode;
    for (const Typ& t : typen())
        nachcode[QLatin1String(t.code)] = t;
    for (const Fall& f : faelle) {
        const Typ& t = nachcode[QLatin1String(f.code)];
        SCOPED_TRACE(std::string(f.code) + " page " + std::to_string(f.abgebrochen + 1));
        auto lauf = [&](bool tippen) {
            std::vector<Schritt> s;
            for (size_t i = 0; i < f.abgebrochen; ++i)
                s.push_back(klick("&OK"));
            // An empty page types nothing and only presses the button. The numbers start at 0 on
            // later pages too, which does no harm, as the values typed are to be discarded.
            s.push_back(seite(tippen ? t.seiten[f.abgebrochen] : Seite{}, 0, "&Abbruch"));
            const Lauf l = exportieren(1, t, s, QString());
            EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
            EXPECT_EQ(l.dateidialoge, 0) << "a file was asked for after a cancel";
            EXPECT_EQ(kopf().artderdatei, t.art) << "the type stays chosen";
            return profilbild(*bohrprofile[1]);
        };
        // The run without typing has to come first. It brings the padding and the type's own
        // values into the profile, so the second run starts from a settled state and any
        // difference comes from the typing.
        const QString ohne = lauf(false);
        const QString mit = lauf(true);
        EXPECT_EQ(s8(mit), s8(ohne));
        EXPECT_EQ(anzbohrprofile, 1);
    }
    // Only the file read at the start lies in the folder.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("quelle.IG")});
}

// ===========================================================================
// Numbers and widths at their edges

TEST_F(SepKopfPruefungSeiten, HeightAndEastingAtTheirEdges)
{
    struct Fall {
        const char* hoehe;        ///< typed into "Höhe"
        const char* gespeichert;  ///< the field afterwards, trimmed
        const char* spalten32bis38;
        const char* rechts;       ///< typed into "Rechtswert"
        const char* spalten16bis22;
    };
    // A height of zero gets a minus sign as long as there is room: "0" becomes "-0" and "000000"
    // becomes "-000000", but "0000000" already fills the seven columns and stays. Heights are
    // padded on the left with blanks, eastings with zeros, so "42" becomes "0000042".
    const Fall faelle[] = {
        {"0", "-0", "     -0", "3500000", "3500000"},
        {"0.00", "-0.00", "  -0.00", "42", "0000042"},
        {"0000000", "0000000", "0000000", "1", "0000001"},
        {"000000", "-000000", "-000000", "3500000", "3500000"},
        {"-0.5", "-0.5", "   -0.5", "3500000", "3500000"},
        {"1234.56", "1234.56", "1234.56", "9999999", "9999999"},
    };
    std::map<QString, Typ> nachcode;
    for (const Typ& t : typen())
        nachcode[QLatin1String(t.code)] = t;
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.hoehe);
        const QString ziel = ordner + QStringLiteral("h%1.IG").arg(++i);
        const Lauf l = exportieren(1, nachcode[QStringLiteral("IG")],
                                   {klick("&OK",
                                          [&f](TemplateDialog& d) {
                                              d.typeText(eingabe(d, QStringLiteral("Höhe")), QString::fromUtf8(f.hoehe));
                                              d.typeText(eingabe(d, QStringLiteral("Rechtswert")),
                                                         QString::fromUtf8(f.rechts));
                                          })},
                                   ziel);
        EXPECT_TRUE(l.meldungen.isEmpty()) << l.alles();
        // Trimmed, because the export leaves the height padded in the profile. How it is aligned
        // is checked below by the columns of the file.
        EXPECT_EQ(s8(kopf().hoehezuNN.trimmed()), f.gespeichert);
        const QStringList z = oemzeilen(inhalt(ziel));
        ASSERT_GE(z.size(), 2);
        EXPECT_EQ(s8(spalten(z[1], 32, 38)), f.spalten32bis38);
        EXPECT_EQ(s8(spalten(z[1], 16, 22)), f.spalten16bis22);
        EXPECT_EQ(z[1].size(), 80);
        // Reading keeps the columns as they stand, with leading blanks and zeros, so the fields
        // are compared untrimmed with the same texts as the file.
        neuesprofil(ziel);
        const tsepdat& e = kopf(anzbohrprofile);
        EXPECT_EQ(s8(e.hoehezuNN), f.spalten32bis38);
        EXPECT_EQ(s8(e.rechtswert), f.spalten16bis22);
    }
}

TEST_F(SepKopfPruefungDatei, EntriesLongerThanTheirRightAlignedColumnsAreNotCutSilently)
{
    // The columns padded on the left are never cut: a longer entry is either
    // kept from being typed, or reported; the file must not hold less of it
    // than the profile does, and no column may move.
    struct Lang {
        // `feld` gives the label, member and width; the file holds the value in head line `zeile`
        // from column `von` on.
        Feld feld;
        int zeile, von; ///< where the file holds it
        QString text;
    };
    using d = tsepdat;
    std::map<QString, Typ> nachcode;
    for (const Typ& t : typen())
        nachcode[QLatin1String(t.code)] = t;

    // Each text is one character longer than its field, for example eleven digits for ten columns.
    // Nearly all the digits differ from their neighbours, so it can be seen which end was lost.
    const std::vector<Lang> bv2{
        {T("Abw. Endteufe Länge", &d::geogrlaengeendteufe, 10), 23, 14, QStringLiteral("12345678901")},
        {T("Abw. Endteufe Breite", &d::geogrbreiteendteufe, 10), 23, 24, QStringLiteral("98765432109")},
        {T("Azimut", &d::azimut, 6), 25, 29, QStringLiteral("1234567")},
    };
    const std::vector<Lang> bv1{
        {T("Geogr. Länge", &d::geogrlaenge, 10), 22, 14, QStringLiteral("7.123456789")},
        {T("Geogr. Breite", &d::geogrbreite, 10), 22, 24, QStringLiteral("51.12345678")},
        {T("Aufschlussart", &d::aufschlussart, 2), 1, 54, QStringLiteral("BKX")},
    };
    // The result of typeText is not checked, since an edit that refuses the surplus character is
    // one of the accepted outcomes.
    auto tippen = [](const std::vector<Lang>& felder) {
        return [felder](TemplateDialog& dlg) {
            for (const Lang& x : felder)
                dlg.typeText(eingabe(dlg, x.feld.label, x.feld.n, x.feld.weiter), x.text);
        };
    };
    const QString ziel = ordner + QStringLiteral("lang.BV");
    const Lauf l = exportieren(1, nachcode[QStringLiteral("BV")],
                               {klick("&OK", tippen(bv1)), klick("&OK", tippen(bv2)), klick("&OK")}, ziel);
    const bool gemeldet = !l.meldungen.isEmpty();
    const QStringList z = oemzeilen(inhalt(ziel));
    // Fewer than 26 lines means that the comment and the 25 head lines are not all there. That is
    // accepted only if the user got a message, and there is nothing more to compare.
    if (z.size() < 26) {
        EXPECT_TRUE(gemeldet) << "no file and no word";
        return;
    }
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(n);
        // The prefix and the lengths are checked for all head lines, so an entry that pushes its
        // line beyond 80 columns is caught even where no field is compared.
        EXPECT_EQ(s8(z[n].left(13)), "5824BV0042" + s8(QString::number(n).rightJustified(3, QLatin1Char(' '))));
        EXPECT_LE(z[n].size(), 80) << s8(z[n]);
        if (n <= 21) {
            EXPECT_EQ(z[n].size(), 80) << s8(z[n]);
        }
    }
    std::vector<Lang> alle = bv1;
    alle.insert(alle.end(), bv2.begin(), bv2.end());
    for (const Lang& x : alle) {
        SCOPED_TRACE(s8(x.feld.label));
        const QString improfil = feldwert(kopf(), x.feld).trimmed();
        // The profile may hold the whole entry or only its beginning, depending on what the edit
        // let through, but nothing else.
        EXPECT_TRUE(x.text.startsWith(improfil)) << s8(improfil);
        const QString inderdatei = spalten(z[x.zeile], x.von, x.von + x.feld.breite - 1).trimmed();
        // After a message the file may differ from the profile, as the user knows about it.
        // Without one both must agree, blanks at the ends aside.
        if (!gemeldet) {
            EXPECT_EQ(s8(inderdatei), s8(improfil)) << "the file holds less than the profile, without a word";
        }
    }
    // The fields behind them are where a reader looks for them.
    EXPECT_EQ(s8(spalten(z[1], 56, 57)), s8(QString(kopf().messverfahren) + kopf().datensicherheit));
    EXPECT_EQ(s8(spalten(z[22], 34, 53)), s8(kopf().messbezpktbez.leftJustified(20, QLatin1Char(' ')).left(20)));
    EXPECT_EQ(s8(spalten(z[23], 34, 73)), s8(kopf().z23bearbeiterfirma.leftJustified(40, QLatin1Char(' ')).left(40)));
    EXPECT_EQ(s8(spalten(z[25], 35, 41)), s8(kopf().teufenverlust.leftJustified(7, QLatin1Char(' ')).left(7)));
}

// ===========================================================================
// The clipboard form between documents

TEST_F(SepKopfPruefungKlemmbrett, ProfileCopiedFromOneDocumentIntoAnotherCarriesItsHeadData)
{
    // Document B: the profile with head values of its own.
    kopffuellen(kopf(), QStringLiteral(" aus B"));
    const QStringList b = kopfwerte(kopf());
    const QString dokb = ordner + QStringLiteral("b.kzq");
    Lauf l = bedienen(105, {datei(dokb)});
    ASSERT_TRUE(l.meldungen.isEmpty()) << l.alles();

    // Document A: the same profile with other values, one layer line of its
    // own and a flag changed; copied.
    kopffuellen(kopf(), QStringLiteral(" Grün aus A"));
    // Two values that put the text form to the test: one with a TAB inside and one of 80
    // characters, the full width of the comment line.
    kopf().projekt = QStringLiteral("Projekt mit\tTabulator");
    kopf().comment = QString(80, QLatin1Char('k'));
    kopf().setzesep(QStringLiteral("von Hand"), 2);
    kopf().setzemitsepkurz(2, 6);
    const QStringList a = kopfwerte(kopf());
    const QString zeile1 = kopf().getsep(1);
    l = bedienen(105, {datei(ordner + QStringLiteral("a.kzq"))});
    ASSERT_TRUE(l.meldungen.isEmpty()) << l.alles();
    auswahl().info(false);
    // The profile is selected directly instead of with the mouse; command 204 then copies the
    // selection and 205 pastes it.
    bohrprofile[1]->selek = true;
    befehlausfuehren(204);

    // B opened, the copy pasted.
    datengesichert = true;
    // Opening B replaces document A, so what is pasted afterwards can come only from the
    // clipboard.
    l = bedienen(102, {datei(dokb)});
    ASSERT_TRUE(l.meldungen.isEmpty()) << l.alles();
    ASSERT_EQ(anzbohrprofile, 1);
    // B must be as it was saved before the paste; otherwise a later difference in profile 1 could
    // not be put down to the pasting.
    ASSERT_EQ(kopfwerte(kopf()), b);
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    // The document may keep the TAB of the project as a blank.
    auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        QStringList eins = kopfwerte(kopf(1)), zwei = kopfwerte(kopf(2));
        // Index 2 is the project. If its TAB came back as a blank, the expected text is put in its
        // place, so this one deviation passes while any other still fails.
        if (zwei.value(2) == QStringLiteral("Projekt mit Tabulator"))
            zwei[2] = a[2];
        // value(i) gives an empty text beyond the end of a list, so a list that came out too short
        // fails in the comparison and doesn't stop the program.
        for (int i = 0; i < kSepKopfwerte; ++i) {
            EXPECT_EQ(s8(eins.value(i)), s8(b[i])) << "the profile of B, head value " << i + 1;
            EXPECT_EQ(s8(zwei.value(i)), s8(a[i])) << "the pasted profile, head value " << i + 1;
        }
        EXPECT_EQ(s8(kopf(2).getsep(1)), s8(zeile1));
        EXPECT_EQ(s8(kopf(2).getsep(2)), "von Hand");
        EXPECT_EQ(kopf(2).holemitsep(2), 6);
        // The flag of B's own profile must stay at 5 although the pasted one has 6, which shows
        // that the two don't share their SEP data.
        EXPECT_EQ(kopf(1).holemitsep(2), 5);
    };
    pruefen("after the paste");

    // B with the pasted profile, saved and read again.
    dokumentrunde(ordner + QStringLiteral("b2.kzq"));
    ASSERT_EQ(anzbohrprofile, 2);
    pruefen("after the document round trip");
}

// ===========================================================================
// SEP files that end inside their head

namespace
{

/// SEP files that end inside their head: the name and the bytes.
std::vector<std::pair<const char*, QByteArray>> kopfabgeschnitten()
{
    const QStringList ganz = seplinien(QStringLiteral("5824IG0042"), QStringLiteral("Bohrung Fremd"));
    return {
        {"only head line 1", sepbytes(ganz.mid(0, 2))},
        {"head lines 1 to 10", sepbytes(ganz.mid(0, 11))},
        {"head line 13 cut in its middle", sepbytes(ganz.mid(0, 13)) + ganz[13].left(30).toLatin1()},
        {"head lines 1 to 24", sepbytes(ganz.mid(0, 25))},
    };
}

} // namespace

TEST_F(SepKopfPruefungDatei, AFileEndingInsideItsHeadLeavesTheProfileWhole)
{
    // The designation is set by hand, so that a profile emptied and filled again from a file would
    // differ even if the remaining values happened to agree.
    bohrprofile[1]->bez = QStringLiteral("BK 1 von Hand");
    const QString vorher = profilbild(*bohrprofile[1]);
    for (const auto& [name, bytes] : kopfabgeschnitten()) {
        SCOPED_TRACE(name);
        const QString pfad = ordner + QStringLiteral("kaputt.IG");
        schreiben(pfad, bytes);
        datengesichert = true;
        // Entry 5 is profile 1 itself: the file is loaded over an existing profile, which must
        // keep its layers, lines and head values when the reading fails. The number of profiles
        // must not change either.
        const Lauf l = imeditor(5, {klick("&laden"), datei(pfad)});
        ASSERT_EQ(anzbohrprofile, 1);
        EXPECT_EQ(s8(profilbild(*bohrprofile[1])), s8(vorher)) << "the profile lost what it held; shown: "
                                                               << l.alles();
    }
}

TEST_F(SepKopfPruefungDatei, AFileEndingInsideItsHeadIsReported)
{
    for (const auto& [name, bytes] : kopfabgeschnitten()) {
        SCOPED_TRACE(name);
        const QString pfad = ordner + QStringLiteral("kaputt.IG");
        schreiben(pfad, bytes);
        datengesichert = true;
        const Lauf l = imeditor(5, {klick("&laden"), datei(pfad)});
        // Only asks that some box appeared, not for its wording. A complete file is read without
        // one, as SetUp checks, so a box here belongs to the cut file.
        EXPECT_FALSE(l.meldungen.isEmpty()) << "the file chosen was not read, and the user is not told why";
    }
}
