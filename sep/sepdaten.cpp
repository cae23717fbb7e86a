/*
 * Keeps the head values and layer texts of a borehole, and moves them to and from a line-based
 * document block. A single ordered table of member pointers drives clearing, loading, saving and
 * comparing, so the order of its entries is also the order of the lines in the block. Loading
 * reads the values up to the identification line, sets defaults for the later ones and then
 * overwrites those that the recognised version contains; saving writes the newest form. Layers are
 * counted from 1, and access by index ignores or answers neutrally what lies outside the range.
 * The setters for height and water level shorten decimals until the text fits its SEP columns.
 */
#include "sep/sepdaten.h"

#include "base/globale.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"

#include <QDate>
#include <cmath>
#include <utility>

int mitsepstandard = JA;

namespace
{

// Both texts are part of the stored format and are compared as whole lines. If one is changed,
// blocks already saved with it are no longer recognised, and the line ends up in
// namejahrderinterpretation.
const QString kKennung01 = QStringLiteral("zusätzlich {[]}\\");
const QString kKennung02 = QStringLiteral("SEP V. 2 zusätzlich {[]}\\");

/// Position (1-based, clipboard order) of the value after which the document
/// block carries its identification line.
constexpr int kWertVorKennung = 25;

// Index 0 is refused and kSepZeilenMax is allowed, so sep and mitsep need one element more than
// there are layers.
bool imbereich(int i) { return i >= 1 && i <= kSepZeilenMax; }

/// r rounded to a whole number, a half away from zero, as text.
QString ganzzahltext(double r)
{
    const QString t = fixedText(roundDecimal(std::fabs(r), 0), 0, QLatin1Char('.'));
    // The sign is put back only when digits other than "0" remain: -2.5 gives "-3", but -0.4 gives
    // "0" and not "-0".
    return (r < 0.0 && t != QLatin1String("0")) ? QStringLiteral("-") + t : t;
}

} // namespace

// Position k of the format is entry k - 1 here. An entry sets exactly one of the two pointers, and
// users test text first and otherwise follow zeichen, so an entry with neither would dereference a
// null member pointer. Inserting or moving an entry shifts the lines of saved blocks, and the
// limits 25, 31 and 32 used in loading and saving depend on the order too. A head field left out
// here is neither cleared, stored nor compared.
const std::array<tsepdat::Kopfwert, kSepKopfwerte>& tsepdat::kopfwerte()
{
    using T = tsepdat;
    auto s = [](QString T::*f) { return Kopfwert{f, nullptr}; };
    auto c = [](QChar T::*f) { return Kopfwert{nullptr, f}; };
    static const std::array<Kopfwert, kSepKopfwerte> werte = {
        s(&T::tk),
        s(&T::arnum),
        s(&T::projekt),
        s(&T::comment), // 1-4
        c(&T::koordsystem),
        c(&T::koordfindung),
        s(&T::rechtswert),
        s(&T::hochwert), // 5-8
        c(&T::hoehensystem),
        c(&T::hoehenfindung),
        s(&T::hoehezuNN),
        s(&T::aufschlussart), // 9-12
        c(&T::messverfahren),
        c(&T::datensicherheit), // 13-14
        s(&T::dateihinweise),
        s(&T::aufschlussbez),
        s(&T::namederbohrung),
        s(&T::auftraggeber), // 15-18
        c(&T::kopfok),
        c(&T::schichtok), // 19-20
        s(&T::bohrzeitbis),
        s(&T::bearbeiter),
        s(&T::bohrfirma),
        s(&T::z21datumderbearbeitung), // 21-24
        c(&T::wertigkeit),             // 25
        s(&T::namejahrderinterpretation),
        s(&T::abisz),
        s(&T::lfdnr),
        s(&T::gwflur), // 26-29
        s(&T::nummerdertk5),
        s(&T::archivnr), // 30-31
        s(&T::ortderbohrung),
        s(&T::namedertk25),
        s(&T::autor),
        s(&T::bohrzweck), // 32-35
        s(&T::bohrzeitvon),
        s(&T::z08datumderbearbeitung),
        s(&T::bohrlochmessungen), // 36-38
        s(&T::esurveyvon),
        s(&T::esurveybis),
        s(&T::natgamvon),
        s(&T::natgambis), // 39-42
        s(&T::flowmvon),
        s(&T::flowmbis),
        s(&T::kallogvon),
        s(&T::kallogbis), // 43-46
        s(&T::sonstigemessungen),
        s(&T::bohrverfahren),
        s(&T::endteufe),
        s(&T::enddurchmesser), // 47-50
        s(&T::anzahlstufen),
        c(&T::ausbau),
        s(&T::materialausbau), // 51-53
        s(&T::filter1von),
        s(&T::filter1bis),
        s(&T::filter1nw),
        s(&T::filter1mat), // 54-57
        s(&T::filter2von),
        s(&T::filter2bis),
        s(&T::filter2nw),
        s(&T::filter2mat), // 58-61
        s(&T::filter3von),
        s(&T::filter3bis),
        s(&T::filter3nw),
        s(&T::filter3mat),      // 62-65
        s(&T::anzweiterfilter), // 66
        s(&T::wspr1von),
        s(&T::wspr1bis),
        s(&T::kies1von),
        s(&T::kies1bis),
        c(&T::mfachkies1), // 67-71
        s(&T::wspr2von),
        s(&T::wspr2bis),
        s(&T::kies2von),
        s(&T::kies2bis),
        c(&T::mfachkies2), // 72-76
        s(&T::wspr3von),
        s(&T::wspr3bis),
        s(&T::kies3von),
        s(&T::kies3bis),
        c(&T::mfachkies3),  // 77-81
        s(&T::anzweitwspr), // 82
        s(&T::pfil1von),
        s(&T::pfil1bis),
        s(&T::pfil1mat), // 83-85
        s(&T::pfil2von),
        s(&T::pfil2bis),
        s(&T::pfil2mat), // 86-88
        s(&T::pfil3von),
        s(&T::pfil3bis),
        s(&T::pfil3mat), // 89-91
        s(&T::anzweitpfil),
        s(&T::datumdergwmessung),
        c(&T::pumpversuch), // 92-94
        s(&T::ruhegwugok),
        s(&T::entnahmeinm3),
        s(&T::beixxmabsenkung),
        s(&T::archivnrpumpv), // 95-98
        c(&T::wasseranalyse), // 99
        s(&T::idoel),
        s(&T::erlaubnisnummer),
        s(&T::gebiet),
        s(&T::geogrlaenge), // 100-103
        s(&T::geogrbreite),
        s(&T::messbezpktbez),
        s(&T::hoehempzumgel), // 104-106
        s(&T::abwendteuferechts),
        s(&T::abwendteufehoch), // 107-108
        s(&T::geogrlaengeendteufe),
        s(&T::geogrbreiteendteufe), // 109-110
        s(&T::z23bearbeiterfirma),
        s(&T::z24bearbeiter1),
        s(&T::datumbearbeitung1), // 111-113
        s(&T::z24bearbeiter2),
        s(&T::datumbearbeitung2), // 114-115
        s(&T::abweichungbexxxxm),
        s(&T::abweichstrecke),
        s(&T::azimut),
        s(&T::teufenverlust), // 116-119
        s(&T::gemeindekennzahl),
        s(&T::z25zweckderbohrung), // 120-121
    };
    return werte;
}

// Checks the requested sizes against the fixed limits and returns nullptr after a message if they
// do not fit, so callers have to test the result. The number is filled to three digits: nr = 7
// makes the name end in "007.IG", matching the initial type ig_.
std::unique_ptr<tsepdat> tsepdat::create(int maxrks, int stringlaenge, int nr)
{
    if (maxrks > kSepZeilenMax || stringlaenge > kSepTextlaengeMax) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Konstanten fehlerhaft in \"tsepdat\" !|"),
                          QStringLiteral("OK    |"), 0, 1);
        return nullptr;
    }
    std::unique_ptr<tsepdat> d(new tsepdat);
    d->dateikennung01 = kKennung01;
    d->dateikennung02 = kKennung02;
    d->anzahlsch = 0;
    d->artderdatei = ig_;
    d->dateiname = programmverzeichnis + programmname +
                   QStringLiteral("%1").arg(nr, 3, 10, QLatin1Char('0')) + QStringLiteral(".IG");
    d->dateipfad = d->dateiname;
    d->nullsetzen(NEIN);
    return d;
}

// Resets layers and head, the given flag going to each layer. The file names, the type and
// anzahlsch are left alone.
void tsepdat::nullsetzen(int sepodervrd)
{
    for (int i = 1; i <= kSepZeilenMax; ++i)
        sepaufnull(i, sepodervrd);
    for (const Kopfwert& w : kopfwerte()) {
        if (w.text)
            (this->*w.text).clear();
        else
            this->*w.zeichen = QLatin1Char('0');
    }
    // These defaults have to follow the loop, which would otherwise clear them again. Single
    // characters not named below stay at "0".
    hochwert = QStringLiteral("5555555");
    rechtswert = QStringLiteral("3555555");
    datensicherheit = QLatin1Char('1');
    wertigkeit = QLatin1Char(' ');
    koordsystem = QLatin1Char('1');
    koordfindung = QLatin1Char('A');
    hoehensystem = QLatin1Char('1');
    hoehenfindung = QLatin1Char('K');
    anzahlstufen = QStringLiteral("0");
    aufschlussart = QStringLiteral("BA");
    lfdnr = QStringLiteral("0");
    tk = QStringLiteral("5824");
    arnum = QStringLiteral("9999");
    endteufe = QStringLiteral("  ");
    enddurchmesser = QStringLiteral("100");
    gwflur = QStringLiteral("0.0");
    archivnr = QStringLiteral("0");
    nummerdertk5 = QStringLiteral("0");
    hoehezuNN = QStringLiteral("-0.00");
    aufschlussbez = QStringLiteral("B ");
}

void tsepdat::sepaufnull(int i, int sp)
{
    if (!imbereich(i))
        return;
    sep[i].clear();
    // The flag is stored in eight bits, so sp has to lie between -128 and 127 to keep its value.
    mitsep[i] = qint8(sp);
}

// The target comes first: layer i1 receives text and flag of layer i2. If either index is out of
// range, nothing is copied.
void tsepdat::copysep(int i1, int i2)
{
    if (!imbereich(i1) || !imbereich(i2))
        return;
    sep[i1] = sep[i2];
    mitsep[i1] = mitsep[i2];
}

void tsepdat::swapsep(int i1, int i2)
{
    if (!imbereich(i1) || !imbereich(i2))
        return;
    std::swap(sep[i1], sep[i2]);
    std::swap(mitsep[i1], mitsep[i2]);
}

QString tsepdat::getsep(int i) const { return imbereich(i) ? sep[i] : QString(); }

void tsepdat::setzesep(const QString& s, int i)
{
    if (imbereich(i))
        sep[i] = s;
}

bool tsepdat::mitsepkurz(int i) const { return imbereich(i) && mitsep[i] == JA; }

// Outside the range the answer is 0, which schreibsep writes as the flag.
int tsepdat::holemitsep(int i) const { return imbereich(i) ? mitsep[i] : 0; }

void tsepdat::setzemitsepkurz(int i, int newmitsepkurz)
{
    if (imbereich(i))
        mitsep[i] = qint8(newmitsepkurz);
}

void tsepdat::changemitsepkurz(int i, int& sepodervrd)
{
    if (!imbereich(i))
        return;
    // Only JA turns into NEIN; a different value, such as one taken over from a loaded block,
    // becomes JA. The new state is also handed back through sepodervrd, which stays untouched for
    // an index out of range.
    mitsep[i] = mitsep[i] == JA ? qint8(NEIN) : qint8(JA);
    sepodervrd = mitsep[i];
}

QString tsepdat::gethoehezuNN() const { return hoehezuNN.trimmed() + QStringLiteral(" mNN"); }

// Stores the height with as many decimals as seven characters allow: -1234.56 has eight, so it is
// kept with one decimal. If even the whole number is too long, or r is not finite, the result is
// false and the old height remains.
bool tsepdat::sethoehezuNN(double r)
{
    if (!std::isfinite(r))
        return false;
    // The SEP file has 7 columns for the height. Cutting leading characters
    // would turn -1234.56 into 1234.56; dropping decimals keeps the value.
    for (int d = 2; d >= 0; --d) {
        QString t = d > 0 ? realzutext(0, d, r).trimmed() : ganzzahltext(r);
        // Zero gets a minus sign in front, the form that nullsetzen also uses with "-0.00".
        if (r == 0.0)
            t = QStringLiteral("-") + t;
        if (t.size() <= 7) {
            hoehezuNN = t;
            return true;
        }
    }
    return false;
}

// Not const, because the stored text itself is normalised. An empty field or one that is no number
// is reported as "-1.0", the counterpart to setgwflur, which empties the field for a negative
// value.
QString tsepdat::getgwflur()
{
    kommazupunkt(gwflur);
    double wert = 0.0;
    if (gwflur.isEmpty() || !textzureal(gwflur, wert))
        return QStringLiteral("-1.0");
    return gwflur.trimmed();
}

bool tsepdat::setgwflur(double r)
{
    if (!std::isfinite(r))
        return false;
    if (r < 0.0) {
        gwflur.clear();
        return true;
    }
    // Five columns: one decimal where it fits, else none.
    for (const QString& t : {realzutext(0, 1, r).trimmed(), ganzzahltext(r)}) {
        if (t.size() <= 5) {
            gwflur = t;
            return true;
        }
    }
    return false;
}

// Takes each value on its own, and one that is not finite leaves its field unchanged. The
// coordinates are rounded to whole numbers; note that hoch comes before rechts in the parameters.
void tsepdat::setbimwerte(double hoch, double rechts, double bohrdatum)
{
    if (std::isfinite(rechts))
        rechtswert = QString::number(rundeint64(rechts));
    if (std::isfinite(hoch))
        hochwert = QString::number(rundeint64(hoch));
    // Dates are days since 30 December 1899; a year outside 1..9999 is no date.
    if (std::isfinite(bohrdatum) && std::fabs(bohrdatum) < 2958466.0) {
        const QDate tag = QDate(1899, 12, 30).addDays(qint64(std::floor(bohrdatum)));
        if (tag.isValid() && tag.year() >= 1 && tag.year() <= 9999)
            bohrzeitbis = tag.toString(QStringLiteral("ddMMyyyy"));
    }
}

// Document block ---------------------------------------------------------------

void tsepdat::kopfnachladenvorgaben()
{
    // Prepares the values after the identification line for a block that ends before them. Value
    // 26, namejahrderinterpretation, is deliberately not reset, since sepkopfladen may just have
    // filled it from a block without identification.
    const auto& werte = kopfwerte();
    for (int k = 32; k <= kSepKopfwerte; ++k) {
        const Kopfwert& w = werte[size_t(k - 1)];
        // This date keeps its present value; only a version 2 block replaces it.
        if (w.text == &tsepdat::z08datumderbearbeitung)
            continue;
        if (w.text)
            (this->*w.text).clear();
        else
            this->*w.zeichen = QLatin1Char('0');
    }
    // Abisz to archivnr are values 27 to 31 and lie outside the loop. The four fields from
    // endteufe on were cleared by it, so their defaults must come afterwards. For endteufe the
    // default is "10", not the blanks set by nullsetzen.
    abisz.clear();
    lfdnr = QStringLiteral("0");
    gwflur = QStringLiteral("0.0");
    nummerdertk5 = QStringLiteral("0");
    archivnr = QStringLiteral("0");
    endteufe = QStringLiteral("10");
    enddurchmesser = QStringLiteral("100");
    anzahlstufen = QStringLiteral("0");
    messbezpktbez = QStringLiteral(" ");
}

namespace
{

void wertlesen(tsepdat& d, const tsepdat::Kopfwert& w, const QString& zeile)
{
    if (w.text)
        d.*w.text = zeile;
    else
        d.*w.zeichen = zeile.isEmpty() ? QLatin1Char(' ') : zeile.at(0);
}

QString werttext(const tsepdat& d, const tsepdat::Kopfwert& w)
{
    return w.text ? d.*w.text : QString(d.*w.zeichen);
}

} // namespace

// Reads the three forms of the block. Without identification it ends after 26 lines or values, the
// last line being a value itself; version 1 adds values 26 to 31, and version 2 the rest of the
// table from 32 on.
void tsepdat::sepkopfladen(Zeilenquelle& f)
{
    const auto& werte = kopfwerte();
    tk = f.zeile();
    const QString zeile2 = f.zeile();
    // The second line holds arnum and projekt separated by a tab. Without a tab the whole line is
    // arnum, and projekt keeps what it had before. That settles values 1 to 3, so the loop starts
    // at 4.
    if (zeile2.contains(QLatin1Char('\t'))) {
        arnum = getteilstring(zeile2, 1, QLatin1Char('\t'));
        projekt = getteilstring(zeile2, 2, QLatin1Char('\t'));
    } else {
        arnum = zeile2;
    }
    for (int k = 4; k <= kWertVorKennung; ++k)
        wertlesen(*this, werte[size_t(k - 1)], f.zeile());
    const QString kennung = f.zeile();
    int version = 0;
    if (kennung == dateikennung01)
        version = 1;
    else if (kennung == dateikennung02)
        version = 2;
    else
        namejahrderinterpretation = kennung;
    // Has to run before the later values are read, since it would otherwise overwrite them with
    // defaults.
    kopfnachladenvorgaben();
    if (version >= 1) {
        for (int k = 26; k <= 31; ++k)
            wertlesen(*this, werte[size_t(k - 1)], f.zeile());
    }
    if (version == 2) {
        for (int k = 32; k <= kSepKopfwerte; ++k)
            wertlesen(*this, werte[size_t(k - 1)], f.zeile());
    }
    if (version >= 1)
        f.ueberspringen(3);
}

// Writes the version 2 form whatever version was loaded. Line order and the three closing lines
// must match sepkopfladen.
void tsepdat::sepkopfspeichern(Zeilenziel& f) const
{
    const auto& werte = kopfwerte();
    f.zeile(tk);
    // The tab divides the two values on loading, so both pass through ohnetabulator first; a tab
    // within arnum would otherwise shift the split.
    f.zeile(ohnetabulator(arnum) + QLatin1Char('\t') + ohnetabulator(projekt) + QLatin1Char('\t'));
    for (int k = 4; k <= kWertVorKennung; ++k)
        f.zeile(werttext(*this, werte[size_t(k - 1)]));
    f.zeile(dateikennung02);
    for (int k = 26; k <= kSepKopfwerte; ++k)
        f.zeile(werttext(*this, werte[size_t(k - 1)]));
    for (int i = 0; i < 3; ++i)
        f.zeile(QString());
}

// Flag and text are both read before the checks, so the source moves past the entry even when i is
// out of range. After a read error the layer keeps its old contents.
void tsepdat::liessep(Zeilenquelle& f, int i)
{
    const int flag = f.ganzzahl();
    QString text = f.zeile();
    if (!f.ok() || !imbereich(i))
        return;
    // A number that does not fit eight bits becomes NEIN; a plain cast would turn 300 into 44.
    mitsep[i] = (flag >= -128 && flag <= 127) ? qint8(flag) : qint8(NEIN);
    sep[i] = f.behalten(std::move(text));
}

// An index out of range still writes two entries, 0 and an empty text, which keeps the sequence
// liessep expects.
void tsepdat::schreibsep(Zeilenziel& f, int i) const
{
    f.ganzzahl(holemitsep(i));
    f.zeile(getsep(i));
}

// Compares the head values of the table and the layers with their flags; file name, type and
// anzahlsch play no part. Texts must match exactly, so "12" and "12" with trailing blanks differ,
// and writing a SEP head, which pads fields, can change the result.
bool tsepdat::gleicherinhalt(const tsepdat& b) const
{
    for (const Kopfwert& w : kopfwerte()) {
        if (werttext(*this, w) != werttext(b, w))
            return false;
    }
    return sep == b.sep && mitsep == b.mitsep;
}

// Takes over texts and flags only. The head of ziel and its anzahlsch stay as they are.
void copysepzeilen(tsepdat& ziel, const tsepdat& quelle)
{
    ziel.sep = quelle.sep;
    ziel.mitsep = quelle.mitsep;
}

void kommazupunkt(QString& s)
{
    // Only the first comma is replaced: "1,234,5" becomes "1.234,5". The trimming is done even if
    // there is no comma.
    const qsizetype k = s.indexOf(QLatin1Char(','));
    if (k >= 0)
        s[k] = QLatin1Char('.');
    s = trimleer(s);
}

// An empty text leaves the field unchanged, whereas wertlesen would set it to a blank.
void setzeersteszeichen(QChar& feld, const QString& s)
{
    if (!s.isEmpty())
        feld = s.at(0);
}
