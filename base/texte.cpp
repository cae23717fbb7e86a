/*
 * Helpers for padding, splitting, searching and shortening text, and for repairing text whose
 * UTF-8 bytes were read as Windows-1252. They keep no state and return new strings, so the
 * caller's text is not altered. Input that does not fit, such as a missing separator or mark,
 * gives the text back unchanged, an empty text or 0, depending on the routine.
 */
#include "base/texte.h"

#include "platform/encoding.h"

// The result has exactly n characters: "abc" with 5 gets two blanks, "abcdef" with 4 is cut to
// "abcd".
QString strauffuellen(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return text.leftJustified(n, QLatin1Char(' '), true);
}

// Compares the field with the old text as a field of n characters would show it, cut and padded.
// Trailing blanks are ignored on both sides, since padding adds them.
bool alsgezeigtgelassen(const QString& feld, const QString& alt, int n)
{
    const auto ohneendblanks = [](QString t) {
        while (!t.isEmpty() && t.back() == u' ')
            t.chop(1);
        return t;
    };
    return ohneendblanks(feld) == ohneendblanks(strauffuellen(alt, n));
}

// Saves the part of a long text that the field could not show: with n = 5 and the old text
// "Transformer", an untouched field "Trans" returns the whole old text.
QString unveraendertbehalten(const QString& feld, const QString& alt, int n)
{
    return alsgezeigtgelassen(feld, alt, n) ? alt : feld;
}

// Fields count from 1: "a;b;c" gives "b" for 2 and an empty text for 4. A text without the
// separator comes back whole for every n, even 0.
QString getteilstring(const QString& text, int n, QChar trenner)
{
    if (!text.contains(trenner))
        return text;
    if (n <= 0)
        return {};
    // Walk the fields without splitting the whole line: readers call this
    // once per field of long lines.
    qsizetype start = 0;
    for (int feld = 1;; ++feld) {
        const qsizetype ende = text.indexOf(trenner, start);
        // The last field has no separator after it and runs to the end of the text.
        if (feld == n)
            return text.mid(start, (ende < 0 ? text.size() : ende) - start);
        if (ende < 0)
            return {};
        start = ende + 1;
    }
}

QStringList blanktabgetrennt(const QString& text)
{
    QStringList teile;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        const qsizetype a = i;
        while (i < n && text[i] != u' ' && text[i] != u'\t')
            ++i;
        // Blanks at the end of the text leave i equal to a, so no empty part is added.
        if (i > a)
            teile << text.mid(a, i - a);
    }
    return teile;
}

QString ohnetabulator(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}

int zaehlezeichen(QChar zeichen, const QString& text)
{
    return int(text.count(zeichen));
}

// Removes the first c1, the first c2 and what lies between: "ab(cd)ef" gives "abef". If c2 comes
// first or equals c1, the text stays as it is.
QString loeschebereich(const QString& text, QChar c1, QChar c2)
{
    const qsizetype i1 = text.indexOf(c1);
    const qsizetype i2 = text.indexOf(c2);
    if (i1 < 0 || i2 < 0 || i1 >= i2)
        return text;
    return text.left(i1) + text.mid(i2 + 1);
}

QString loeschemarkiert(const QString& text, QChar c)
{
    const qsizetype i1 = text.indexOf(c);
    const qsizetype i2 = i1 < 0 ? -1 : text.indexOf(c, i1 + 1);
    if (i2 < 0)
        return text;
    return text.left(i1) + text.mid(i2 + 1);
}

// The counterpart of loeschemarkiert: from "x*ab*y" this returns "ab", the other one "xy". With
// fewer than two marks nothing is marked and the result is empty.
QString holemarkiert(const QString& text, QChar c)
{
    const qsizetype i1 = text.indexOf(c);
    const qsizetype i2 = i1 < 0 ? -1 : text.indexOf(c, i1 + 1);
    if (i2 < 0)
        return {};
    return text.mid(i1 + 1, i2 - i1 - 1);
}

QString trimBlanksAndControls(const QString& text)
{
    qsizetype a = 0;
    qsizetype e = text.size();
    while (a < e && text[a].unicode() <= ' ')
        ++a;
    while (e > a && text[e - 1].unicode() <= ' ')
        --e;
    return text.mid(a, e - a);
}

bool isIdentifier(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text[0];
    if (!first.isLetter() && first != QLatin1Char('_'))
        return false;
    for (QChar c : text)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}

int suchewort(const QString& wort, const QString& text, bool)
{
    const QString w = trimBlanksAndControls(wort);
    if (!isIdentifier(w))
        return 0;
    QString kopie = text;
    // Each separator is replaced by exactly one blank, so a position in the copy also holds in the
    // text: "ab" in "(ab)" gives 2, counted from 1.
    for (QChar& c : kopie)
        if (QStringLiteral("'(),/;").contains(c))
            c = QLatin1Char(' ');
    const qsizetype p = kopie.indexOf(w);
    if (p < 0)
        return 0;
    QString umfeld;
    if (p > 0)
        umfeld += kopie[p - 1];
    umfeld += w;
    if (p + w.size() < kopie.size())
        umfeld += kopie[p + w.size()];
    umfeld = trimBlanksAndControls(umfeld);
    if (umfeld == w.toLower() || isIdentifier(umfeld))
        return int(p + 1);
    return 0;
}

namespace {
// Paths from Windows documents use "\"; paths of this system use "/".
QChar separatorOf(const QString& pfad)
{
    return (!pfad.contains(QLatin1Char('\\')) && pfad.contains(QLatin1Char('/'))) ? QLatin1Char('/')
                                                                                   : QLatin1Char('\\');
}
} // namespace

QString elternverzeichnis(const QString& pfad)
{
    if (pfad.size() < 4)
        return pfad;
    // Starts before the last character so that a closing separator is passed over: "C:\ab\cd\"
    // gives "C:\ab\".
    qsizetype i = pfad.size() - 2;
    while (i >= 0 && pfad[i] != QLatin1Char('\\') && pfad[i] != QLatin1Char('/'))
        --i;
    if (i < 0)
        return pfad;
    return pfad.left(i + 1);
}

// Drops folders from the front until the path fits; the file name itself is never cut.
// "C:\ab\cd\x.txt" becomes "C:\...\x.txt" for a maximum of 12, "...\x.txt" for 11 and "x.txt" for
// 8.
QString kuerzepfad(const QString& pfad, int maximum)
{
    const QChar sep = separatorOf(pfad);
    const QString punkte = QStringLiteral("...") + sep;
    const qsizetype letzter = pfad.lastIndexOf(sep);
    const QString datei = pfad.mid(letzter + 1);
    QString ordner = pfad.left(letzter + 1);
    QString laufwerk;
    if (ordner.size() >= 2 && ordner[0].isLetter() && ordner[1] == QLatin1Char(':')) {
        laufwerk = ordner.left(2);
        ordner = ordner.mid(2);
    }
    while (laufwerk.size() + ordner.size() + datei.size() > maximum && (!laufwerk.isEmpty() || !ordner.isEmpty())) {
        if (ordner == sep + punkte) {
            ordner = punkte;
            laufwerk.clear();
        } else if (!ordner.isEmpty()) {
            QString vorne;
            QString rest = ordner;
            if (rest.startsWith(sep)) {
                vorne = sep;
                rest = rest.mid(1);
            }
            // The dots of the previous pass are taken off first, so that the next real folder is
            // removed and the dots do not pile up.
            if (rest.startsWith(punkte))
                rest = rest.mid(punkte.size());
            const qsizetype i = rest.indexOf(sep);
            if (i < 0)
                ordner.clear();
            else
                ordner = vorne + punkte + rest.mid(i + 1);
            if (ordner == sep)
                ordner.clear();
        } else {
            laufwerk.clear();
        }
    }
    return laufwerk + ordner + datei;
}

bool istutf8(const QString& text)
{
    // A text with a character that Windows-1252 cannot hold was not read
    // through the code page; its bytes would not be the ones in the file.
    if (!platform::fitsCp1252(text))
        return false;
    const QByteArray bytes = platform::toCp1252(text);
    // Pure ASCII is valid UTF-8 too, but decoding would change nothing; only a byte from 0x80 up
    // makes the text count as UTF-8.
    bool multiByte = false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    return multiByte && platform::isValidUtf8(bytes);
}

// Turns the characters back into their bytes and decodes these: "Ã¤" stands for the bytes C3 A4
// and becomes "ä".
QString utf8zuunicode(const QString& text)
{
    if (!istutf8(text))
        return text;
    return QString::fromUtf8(platform::toCp1252(text));
}
