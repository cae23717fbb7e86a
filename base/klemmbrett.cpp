#include "base/klemmbrett.h"

#include "base/sprachdienste.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"

#include <QCalendar>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{

const QString kFehlertitel = QStringLiteral("Fehler");
const QString kUeberlauf = QStringLiteral("Speicherüberlauf !|");
const QString kNichtKopiert = QStringLiteral("Das Klemmbrett hat die Daten nicht angenommen !|");
const QString kZuGross = QStringLiteral("Speicherüberlauf !|Der Inhalt des Klemmbretts ist zu groß.|");
const QString kOk = QStringLiteral("OK      |");

void fehlermelden(const QString& text)
{
    if (klemmbrettmelder().fehler)
        klemmbrettmelder().fehler(kFehlertitel, text, kOk);
}

/// True when the text cannot pass as one line of Windows-1252 text: a
/// character above 255, one without a Windows-1252 byte, or a line break,
/// TAB or zero byte, which would split the line, be taken as a coded form
/// or cut the block.
bool brauchtcodes(const QString& s)
{
    if (hatzeichenueber255(s))
        return true;
    for (QChar c : s)
        if (c.unicode() < 32 && (c == u'\t' || c == u'\r' || c == u'\n' || c.unicode() == 0))
            return true;
    return !platform::fitsCp1252(s);
}

/// The coded form also for texts without characters above 255 (the number
/// routine gives it only for those).
QString codes(const QString& s)
{
    const QString c = textzucodes(s);
    if (!c.isEmpty())
        return c;
    QString out = QString::number(s.size()) + u'\t';
    for (QChar ch : s)
        out += QString::number(ch.unicode()) + u'\t';
    return out;
}

/// The bytes of a private block: every line in Windows-1252 followed by
/// CR LF, then a zero byte.
QByteArray blockbytes(const QStringList& zeilen)
{
    QByteArray bytes;
    for (const QString& z : zeilen) {
        bytes += platform::toCp1252(z);
        bytes += "\r\n";
    }
    bytes += '\0';
    return bytes;
}

} // namespace

Klemmbrettmelder& klemmbrettmelder()
{
    static Klemmbrettmelder melder;
    return melder;
}

QStringList klemmbrettzeilen(const QString& text)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n')
            continue;
        qsizetype ende = i;
        if (ende > anfang && text[ende - 1] == u'\r')
            --ende;
        zeilen << text.mid(anfang, ende - anfang);
        anfang = i + 1;
    }
    if (anfang < text.size())
        zeilen << text.mid(anfang);
    return zeilen;
}

// ---------------------------------------------------------------- tklemmbrett

void tklemmbrett::init()
{
    zeichenketten.clear();
    mycount = 0;
}

bool tklemmbrett::plusstr(const QString& s1)
{
    zeichenketten << (brauchtcodes(s1) ? codes(s1) : s1);
    return true;
}

bool tklemmbrett::plusbyte(const quint8& i)
{
    zeichenketten << intzutext(i, 0);
    return true;
}

bool tklemmbrett::pluschar(const QChar& i)
{
    // A character is a text of one: written alone when it is a plain
    // Windows-1252 character, else in the coded form, as plusstr does.
    return plusstr(QString(i));
}

bool tklemmbrett::plusint(const qint32& i)
{
    zeichenketten << intzutext(i, 0);
    return true;
}

bool tklemmbrett::pluslint(const qint32& i) { return plusint(i); }

bool tklemmbrett::plussint(const qint8& i)
{
    zeichenketten << intzutext(i, 0);
    return true;
}

bool tklemmbrett::plussing(const float& r)
{
    zeichenketten << realzutext(1, 9, r);
    return true;
}

bool tklemmbrett::plusdoub(const double& r)
{
    zeichenketten << realzutext(1, 9, r);
    return true;
}

const QString* tklemmbrett::naechstezeile()
{
    // The cursor moves on also when there is no line, so that a failed read
    // does not shift the values read after it.
    const qsizetype i = mycount++;
    return (i >= 0 && i < zeichenketten.size()) ? &zeichenketten[i] : nullptr;
}

bool tklemmbrett::getstr(QString& s1)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    s1 = z->contains(u'\t') ? codeszutext(*z, 0) : *z;
    return true;
}

bool tklemmbrett::getbyte(quint8& b)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    qint32 v = 0;
    textzuintnull(*z, v);
    b = quint8(quint32(v) & 0xFF);
    return true;
}

bool tklemmbrett::getchar(QChar& b)
{
    QString s;
    if (!getstr(s) || s.isEmpty())
        return false;
    b = s.at(0);
    return true;
}

bool tklemmbrett::getint(qint32& i)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    textzuint(*z, i, true);
    return true;
}

bool tklemmbrett::getlint(qint32& i)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    textzuintnull(*z, i);
    return true;
}

bool tklemmbrett::getsint(qint8& i)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    qint32 v = 0;
    textzuintnull(*z, v);
    i = qint8(quint8(quint32(v) & 0xFF));
    return true;
}

bool tklemmbrett::getsing(float& r)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    textzusingle(*z, r, true);
    return true;
}

bool tklemmbrett::getdoub(double& r)
{
    const QString* z = naechstezeile();
    if (!z)
        return false;
    textzureal(*z, r, true);
    return true;
}

bool tklemmbrett::getanzahl(qint32& i)
{
    const QString* z = naechstezeile();
    return z && textzuint(*z, i);
}

qsizetype tklemmbrett::blockgroesse() const
{
    qsizetype n = 1;
    for (const QString& z : zeichenketten)
        n += platform::toCp1252(z).size() + 2;
    return n;
}

bool tklemmbrett::schreiben(bool nurtext)
{
    if (blockgroesse() > kMaxKlemmbrettbytes) {
        fehlermelden(kUeberlauf);
        return false;
    }
    bool ok = false;
    if (nurtext) {
        // Plain text for other programs on this system: lines end in LF.
        QString text;
        for (const QString& z : zeichenketten)
            text += z + u'\n';
        ok = platform::clipboardSetText(text);
    } else {
        ok = platform::clipboardSetBlock(blockbytes(zeichenketten));
    }
    // A copy that did not arrive must not be taken for one that did.
    if (!ok)
        fehlermelden(kNichtKopiert);
    return ok;
}

bool tklemmbrett::lesen()
{
    init();
    const std::optional<QByteArray> block = platform::clipboardBlock();
    if (!block)
        return false;
    QByteArray bytes = *block;
    const qsizetype null = bytes.indexOf('\0');
    if (null >= 0)
        bytes.truncate(null);
    // A block larger than any this program writes is refused whole rather
    // than read in part.
    if (bytes.size() + 1 > kMaxKlemmbrettbytes) {
        fehlermelden(kZuGross);
        return false;
    }
    zeichenketten = klemmbrettzeilen(platform::fromCp1252(bytes));
    return true;
}

std::optional<QString> tklemmbrett::kopfzeile()
{
    const std::optional<QByteArray> block = platform::clipboardBlock();
    if (!block)
        return std::nullopt;
    qsizetype ende = 0;
    while (ende < block->size() && block->at(ende) != '\r' && block->at(ende) != '\n'
           && block->at(ende) != '\0')
        ++ende;
    return platform::fromCp1252(block->left(ende));
}

// ---------------------------------------------------------------- ttextklemmbrett

bool ttextklemmbrett::init()
{
    if (!ck)
        ck = std::make_unique<tklemmbrett>();
    ck->init();
    return true;
}

qint32 ttextklemmbrett::add(const QString& s, qint32 sc)
{
    if (!ck)
        init();
    ck->plusstr(sc != 0 ? alsganzerdialogtext(s) : s);
    return qint32(ck->zeichenketten.size());
}

qint32 ttextklemmbrett::nadd(const QString& s)
{
    if (!ck)
        init();
    ck->plusstr(alsdialogtext(s));
    return qint32(ck->zeichenketten.size());
}

bool ttextklemmbrett::kopieren(bool mitinfo)
{
    if (!ck)
        init();
    const bool ok = ck->schreiben(true);
    if (ok && mitinfo && klemmbrettmelder().bestaetigung)
        klemmbrettmelder().bestaetigung(QStringLiteral("Ins Klemmbrett kopiert."));
    return ok;
}

// ---------------------------------------------------------------- tklemmbrett_auslesen

tklemmbrett_auslesen::tklemmbrett_auslesen()
{
    add_delimiter(u'\t');
    add_delimiter(u' ');
    add_delimiter(u';');
}

void tklemmbrett_auslesen::add_delimiter(QChar c)
{
    delimiter.push_back(c);
    anzdelimiter = qint32(delimiter.size());
}

namespace
{

/// A two-digit year below this is one of the 2000s, from it on one of the 1900s.
constexpr int kJahrhundertgrenze = 30;

/// One way of writing a date and time in the user's locale.
struct Datumsform {
    QString format;   ///< the format as QLocale reads it
    bool zweistellig; ///< the year is written with two digits
};

/// The forms in which the system reads a date and time: the locale's short
/// date with a two- or four-digit year, followed by its short time with or
/// without seconds, or alone. The two-digit forms come first, so that a text
/// fitting both is read as the locale writes it.
std::vector<Datumsform> datumsformen(const QLocale& l)
{
    QString zwei = l.dateFormat(QLocale::ShortFormat);
    zwei.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    QString vier = zwei;
    vier.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));

    // The seconds follow the minutes with the separator that stands before them.
    const QString zeit = l.timeFormat(QLocale::ShortFormat);
    QString sekunden = zeit;
    const int p = sekunden.indexOf(QStringLiteral("mm"));
    if (p > 0 && !sekunden.contains(QStringLiteral("ss")))
        sekunden.insert(p + 2, sekunden.at(p - 1) + QStringLiteral("ss"));

    std::vector<Datumsform> formen;
    for (const auto& [datum, zweistellig] : {std::pair{zwei, true}, std::pair{vier, false}}) {
        formen.push_back({datum + u' ' + zeit, zweistellig});
        formen.push_back({datum + u' ' + sekunden, zweistellig});
        formen.push_back({datum, zweistellig});
    }
    return formen;
}

} // namespace

bool textzudatumzeit(const QString& text, double& tage)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const QLocale& l = formateinstellungen;
    // QLocale puts a two-digit year into the 1900s, where 29 February 00
    // would not exist. So two-digit years are read in the Julian calendar,
    // whose leap years (every fourth) are those of the years 1930 to 2029,
    // and the day, month and year read are moved into the window of years
    // around today.
    const QCalendar julianisch(QCalendar::System::Julian);
    for (const Datumsform& form : datumsformen(l)) {
        const QDateTime dt =
            form.zweistellig ? l.toDateTime(t, form.format, julianisch) : l.toDateTime(t, form.format);
        if (!dt.isValid())
            continue;
        QDate datum = dt.date();
        if (form.zweistellig) {
            const QCalendar::YearMonthDay teile = julianisch.partsFromDate(datum);
            const int jahr = teile.year < 1900 + kJahrhundertgrenze ? teile.year + 100 : teile.year;
            datum = QDate(jahr, teile.month, teile.day);
        }
        const QDate nullpunkt(1899, 12, 30);
        tage = double(nullpunkt.daysTo(datum)) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        return true;
    }
    return false;
}

bool tklemmbrett_auslesen::lesen(qint32& var_anzwertegelesen, qint32 nmaxanzwerte, qint32 nanzzahlenprozeile)
{
    zeichenketten.clear();
    a_double.clear();
    anzzeilengelesen = 0;
    datumistinspalte_nr = 0;
    anzzahlenprozeile = nanzzahlenprozeile;
    maxanzwerte = nmaxanzwerte;
    if (!platform::clipboardHasText())
        return false;
    const QString text = platform::clipboardText();
    if (text.size() + 1 > kMaxKlemmbrettbytes) {
        fehlermelden(kZuGross);
        return false;
    }
    return auswerten(text, var_anzwertegelesen, nmaxanzwerte, nanzzahlenprozeile);
}

bool tklemmbrett_auslesen::auswerten(const QString& text, qint32& var_anzwertegelesen, qint32 nmaxanzwerte,
                                     qint32 nanzzahlenprozeile)
{
    a_double.clear();
    anzzeilengelesen = 0;
    datumistinspalte_nr = 0;
    anzzahlenprozeile = nanzzahlenprozeile;
    maxanzwerte = nmaxanzwerte;
    zeichenketten = klemmbrettzeilen(text);
    const int n = std::max(0, nanzzahlenprozeile);
    bool datumverschoben = false;
    std::vector<bool> zahl(n), datum(n);
    std::vector<double> wert(n, 0.0);

    for (QString zeile : zeichenketten) {
        // 1. Runs of one delimiter count as one: empty cells vanish.
        for (QChar d : delimiter) {
            const QString doppelt = QString(2, d);
            while (zeile.contains(doppelt))
                zeile.replace(doppelt, QString(d));
        }
        // 2. Nothing before the first number.
        qsizetype vorn = 0;
        while (vorn < zeile.size() && zeile[vorn].unicode() <= 32)
            ++vorn;
        zeile.remove(0, vorn);
        // 3. to 5. The columns that are numbers.
        std::fill(zahl.begin(), zahl.end(), false);
        std::fill(datum.begin(), datum.end(), false);
        int k = 0;
        for (int i = 0; i < n; ++i) {
            for (QChar d : delimiter) {
                double v = 0;
                if (textzureal(getteilstring(zeile, i + 1, d), v)) {
                    wert[i] = v;
                    zahl[i] = true;
                    break;
                }
            }
            if (zahl[i])
                ++k;
        }
        // 6. One date column, where it is allowed.
        int daten = 0;
        if (datumvorhanden && k > 0) {
            for (int i = 0; i < n; ++i) {
                if (zahl[i])
                    continue;
                for (QChar d : delimiter) {
                    double tage = 0;
                    if (textzudatumzeit(getteilstring(zeile, i + 1, d), tage)) {
                        wert[i] = tage;
                        datum[i] = true;
                        ++daten;
                        if (datumistinspalte_nr >= 1 && datumistinspalte_nr != i + 1)
                            datumverschoben = true;
                        datumistinspalte_nr = i + 1;
                        break;
                    }
                }
            }
        }
        // 7. Whether the line is a row.
        const bool passt = datumvorhanden ? (k == n - 1 && daten == 1 && !datumverschoben) : (k == n);
        if (!passt || n == 0)
            continue;
        // 8. At most the caller's rows.
        if (anzzeilengelesen >= nmaxanzwerte)
            break;
        ++anzzeilengelesen;
        a_double.push_back(wert);
    }
    var_anzwertegelesen = anzzeilengelesen;
    return true;
}

double tklemmbrett_auslesen::get_double(qint32 izeile, qint32 ispalte) const
{
    if (izeile < 1 || izeile > anzzeilengelesen || izeile > qint32(a_double.size()))
        return 0;
    if (ispalte < 1 || ispalte > anzzahlenprozeile || ispalte > qint32(a_double[izeile - 1].size()))
        return 0;
    return a_double[izeile - 1][ispalte - 1];
}
