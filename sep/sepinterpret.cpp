// The interpretation run: splitting a short text into its fields, the token
// loops, the abbreviation lookups, the joining and tidying rules of the long
// texts and of the generated short text, and the samples field.
#include "sep/sep.h"

#include "base/globale.h"
#include "base/zahlen.h"
#include "sep/quorseptexte.h"
#include "sep/sepzahlen_p.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Token kinds of a field's remaining text.
constexpr int kTokenLeer = 0;
constexpr int kTokenKomma = 44;
constexpr int kTokenKlammerAuf = 40;
constexpr int kTokenKlammerZu = 41;
constexpr int kTokenFreitext = 39;
constexpr int kTokenStrich = 45; // "-" and the "lich" suffix "="
constexpr int kTokenStrati = 83;
constexpr int kTokenPetro = 80;
constexpr int kTokenGenese = 71;
constexpr int kTokenFarbe = 70;
constexpr int kTokenZusatz = 90;
constexpr int kTokenZahl = 82;
constexpr int kTokenWort = 87;

// Which catalogue a plain word of a field is looked up in.
enum Feldart { feldStrati, feldHauptboden, feldNebenboden, feldGenese, feldFarbe };

// The longest long text the joining rule builds.
constexpr int kLangtextGrenze = 250;
// Samples of one layer.
constexpr int kMaxProben = 9;

// The nine sample materials by digit.
const QString kMaterial[kMaxProben + 1] = {
    QString(),
    QStringLiteral("Festgestein"),
    QStringLiteral("Lockergestein"),
    QStringLiteral("Außerterrestrisches Mineral"),
    QStringLiteral("Minerale und Gase"),
    QStringLiteral("Fossilien"),
    QStringLiteral("Wasser"),
    QStringLiteral("Öl und Gas"),
    QStringLiteral("organische Stoffe"),
    QStringLiteral("Kunstprodukte"),
};

bool istspalte_bc(QChar c) { return c == QLatin1Char('b') || c == QLatin1Char('c'); }

tsepspalte spaltevon(QChar c)
{
    switch (c.unicode()) {
    case 'b':
        return bbbb;
    case 'c':
        return cccc;
    case 'd':
        return dddd;
    case 'h':
        return hhhh;
    case '3':
        return drei;
    default:
        return kein;
    }
}

// The interpreter's texts keep their buffers from one short text to the
// next: emptying a text or giving it a new value writes into the buffer it
// has (QString::clear and assigning a new text would give it back, and the
// next text would allocate it again).

/// Empties s and keeps its buffer.
void leeren(QString& s)
{
    if (!s.isEmpty())
        s.resize(0);
}

/// Sets s to the characters of quelle (not a piece of s) in the buffer s has.
void setzen(QString& s, QStringView quelle)
{
    s.resize(quelle.size());
    std::copy(quelle.begin(), quelle.end(), s.begin());
}

// Lower depth of a sample into s: 3 decimals, one trailing zero dropped.
void probentiefe(QString& s, double x)
{
    char ziffern[32];
    if (const int n = fixedRealChars(x, 3, ziffern); n >= 0) {
        leeren(s);
        s.append(QLatin1StringView(ziffern, n));
    } else {
        s = sepintern::festkomma(x, 3);
    }
    if (s.endsWith(QLatin1Char('0')))
        s.chop(1);
}

/// Keeps the characters anfang..ende of text, in the buffer it has.
void ausschneiden(QString& text, qsizetype anfang, qsizetype ende)
{
    if (anfang == 0 && ende == text.size())
        return;
    if (anfang > 0 && anfang < ende) {
        QChar* d = text.data();
        std::copy(d + anfang, d + ende, d);
    }
    text.truncate(std::max<qsizetype>(0, ende - anfang));
}

/// Merges the commas of text[anfang, ende) in place as replacing " , " by
/// ", " and ",," by "," until neither is left does, and gives the new end.
/// Those two rules come to the same text in whatever order they are applied,
/// so one walk does it: each character read is put behind what is already
/// merged, and the rules are applied where it stands. Before the first place
/// where a rule applies nothing changes (the text is not written there).
qsizetype kommasverschmelzen(QString& text, qsizetype anfang, qsizetype ende)
{
    // Both rules start at a comma: ",," or " , " whose comma stands at k.
    const QChar* c = text.constData();
    qsizetype k = anfang;
    while (k + 1 < ende &&
           !(c[k] == u',' && (c[k + 1] == u',' || (c[k + 1] == u' ' && k > anfang && c[k - 1] == u' '))))
        ++k;
    if (k + 1 >= ende)
        return ende;
    QChar* d = text.data();
    qsizetype r = k + 1, w = r;
    for (; r < ende; ++r) {
        const QChar zeichen = d[r];
        d[w++] = zeichen;
        // Every rule ends in a comma or a blank, and so does what it leaves.
        if (zeichen != u',' && zeichen != u' ')
            continue;
        for (;;) {
            const qsizetype n = w - anfang;
            if (d[w - 1] == u',') {
                if (n < 2 || d[w - 2] != u',')
                    break;
                --w; // ",," -> ","
            } else {
                if (n < 3 || d[w - 2] != u',' || (d[w - 3] != u',' && d[w - 3] != u' '))
                    break;
                if (d[w - 3] == u' ')
                    d[w - 3] = u','; // " , " -> ", "
                d[w - 2] = u' ';     // ",, " -> ", "
                --w;
            }
        }
    }
    return w;
}

/// True when `muster` stands in `text` at `i` (the pattern fits there).
/// The patterns of the tidying rules are two or three characters long: a
/// plain comparison beats a general one on pieces this short.
bool stehtbei(QStringView text, qsizetype i, QStringView muster)
{
    for (qsizetype k = 0; k < muster.size(); ++k)
        if (text[i + k] != muster[k])
            return false;
    return true;
}

/// Where in `muster` the walks look first: its first character other than a
/// blank (blanks are frequent in the texts, separators are not).
qsizetype kennstelle(QStringView muster)
{
    qsizetype k = 0;
    while (k + 1 < muster.size() && muster[k] == u' ')
        ++k;
    return k;
}

/// Where `muster` first stands in `text`, or -1.
qsizetype fundstelle(QStringView text, QStringView muster)
{
    const qsizetype k = kennstelle(muster);
    const QChar kenn = muster[k];
    for (qsizetype i = 0; i + muster.size() <= text.size(); ++i)
        if (text[i + k] == kenn && stehtbei(text, i, muster))
            return i;
    return -1;
}

/// Where the replacements of one pass stand in its result (up to 16 of
/// them; more are counted only).
struct Ersatzstellen {
    std::array<qsizetype, 16> stelle;
    int anzahl = 0;
    void merken(qsizetype w)
    {
        if (anzahl < int(stelle.size()))
            stelle[size_t(anzahl)] = w;
        ++anzahl;
    }
    bool alle() const { return anzahl <= int(stelle.size()); }
};

/// Replaces every `alt` in `text` by `neu` (not longer than `alt`), left to
/// right without overlaps as QString::replace does, in place. False when
/// there was none. `stellen`, where given, learns where the replacements
/// stand in the result.
bool einmalersetzen(QString& text, QStringView alt, QStringView neu, Ersatzstellen* stellen = nullptr)
{
    Q_ASSERT(!alt.isEmpty() && neu.size() <= alt.size());
    qsizetype lesen = fundstelle(text, alt);
    if (lesen < 0)
        return false;
    // What is written never overtakes what is still to be read.
    QChar* d = text.data();
    const qsizetype n = text.size();
    const qsizetype k = kennstelle(alt);
    const QChar kenn = alt[k];
    qsizetype schreiben = lesen;
    while (lesen < n) {
        if (lesen + alt.size() <= n && d[lesen + k] == kenn && stehtbei(QStringView(d, n), lesen, alt)) {
            if (stellen)
                stellen->merken(schreiben);
            std::copy(neu.begin(), neu.end(), d + schreiben);
            schreiben += neu.size();
            lesen += alt.size();
        } else {
            d[schreiben++] = d[lesen++];
        }
    }
    text.truncate(schreiben);
    return true;
}

/// Replaces `alt` by `neu` again and again until no `alt` is left. After a
/// pass an `alt` can stand only where it overlaps or touches a replacement
/// (anywhere else the pass would have taken it), so only there is looked
/// for one before another pass.
void ersetzenbisfest(QString& text, QStringView alt, QStringView neu)
{
    for (;;) {
        Ersatzstellen stellen;
        if (!einmalersetzen(text, alt, neu, &stellen))
            return;
        if (!stellen.alle())
            continue;
        bool weiter = false;
        for (int j = 0; j < stellen.anzahl && !weiter; ++j) {
            const qsizetype w = stellen.stelle[size_t(j)];
            const qsizetype von = std::max<qsizetype>(0, w - alt.size() + 1);
            const qsizetype bis = std::min(w + neu.size(), text.size() - alt.size());
            for (qsizetype p = von; p <= bis && !weiter; ++p)
                weiter = stehtbei(text, p, alt);
        }
        if (!weiter)
            return;
    }
}

/// Appends `fuge` and `text` (neither a piece of ziel) to ziel with one
/// change of its size; the buffer grows as QString::append lets it grow.
void anhaengen(QString& ziel, QStringView fuge, QStringView text)
{
    qsizetype n = ziel.size();
    ziel.resize(n + fuge.size() + text.size());
    QChar* d = ziel.data();
    // The joints are a blank or a comma and a blank, and many texts are a
    // single mark: set in place, they cost less than a call of the
    // library's copy.
    const auto setzenklein = [d, &n](QStringView teil) {
        if (teil.size() > 2) {
            n = std::copy(teil.begin(), teil.end(), d + n) - d;
            return;
        }
        if (teil.size() > 0)
            d[n++] = teil[0];
        if (teil.size() > 1)
            d[n++] = teil[1];
    };
    setzenklein(fuge);
    setzenklein(text);
}

/// Where c first stands in text, or -1: a plain walk, as the pieces of a
/// short text are short.
qsizetype stelle(QStringView text, char16_t c)
{
    const auto it = std::find(text.begin(), text.end(), QChar(c));
    return it == text.end() ? -1 : it - text.begin();
}

/// True when the text starts or ends with white space (what trimmed takes away).
bool randleer(QStringView text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

/// The text without white space at its ends; the library's trim is called
/// only where there is some (most pieces have none).
QStringView ohnerand(QStringView text) { return randleer(text) ? text.trimmed() : text; }

} // namespace

QString tsep::news(QChar alt, QChar neu, const QString& text)
{
    QString s = text;
    s.replace(alt, neu);
    return s;
}

// ---------------------------------------------------------------------------
// Joining and tidying

bool tsep::incst(QString& ziel, const QString& modus, const QString& text)
{
    if (text.isEmpty())
        return true;
    if (ziel.size() + modus.size() + text.size() > kLangtextGrenze)
        return false;
    if (&ziel == &text) {
        // The text is read while ziel grows: read it from a copy.
        const QString kopie = text;
        return incst(ziel, modus, kopie);
    }
    if (ziel.isEmpty()) {
        anhaengen(ziel, {}, text);
        return true;
    }
    // Both texts are not empty here.
    const QChar letztes = ziel.back();
    const QChar erstes = text.front();
    // The glue mode "°" is told by its one character.
    if (modus.size() == 1 && modus.front() == u'°') {
        anhaengen(ziel, letztes == u'-' || letztes == u',' ? u" " : u"", text);
        farbeversaeubern(ziel);
        return true;
    }
    if (erstes == u'(')
        anhaengen(ziel, u" ", text);
    else if (erstes == u')')
        anhaengen(ziel, {}, text);
    else if (letztes == u'(' || letztes == u')')
        anhaengen(ziel, {}, text);
    else if (letztes == u'-')
        anhaengen(ziel, u" ", text);
    else if (modus.size() == 3 && modus[0] == u' ' && modus[1] == u',' && modus[2] == u' ')
        anhaengen(ziel, u", ", text);
    else
        anhaengen(ziel, u" ", text);
    return true;
}

void tsep::langtextanfuegen(QString& out, const QString& modus, const QString& text)
{
    if (!incst(out, modus, text))
        stueckzulang = true;
}

void tsep::nachsilbeanhaengen(QString& out)
{
    if (sepkuerzelinenglisch != JA) {
        langtextanfuegen(out, QStringLiteral("°"), QStringLiteral("lich"));
        return;
    }
    // English: "brown" gives brownish, "blue" bluish, "red" reddish.
    qsizetype anfang = out.size();
    while (anfang > 0 && out.at(anfang - 1).isLetter())
        --anfang;
    const QString vorher = out;
    const QString wort = out.mid(anfang).toLower();
    const auto vokal = [](QChar c) { return QStringLiteral("aeiou").contains(c); };
    if (wort.size() > 2 && wort.endsWith(QLatin1Char('e')))
        out.chop(1);
    else if (wort.size() == 3 && !vokal(wort[0]) && vokal(wort[1]) && !vokal(wort[2]) &&
             !QStringLiteral("wxy").contains(wort[2]))
        out += out.back();
    const qsizetype n = out.size();
    langtextanfuegen(out, QStringLiteral("°"), QStringLiteral("ish"));
    if (out.size() == n) // too long: nothing glued, the word stays as it was
        out = vorher;
}

void tsep::farbeversaeubern(QString& text)
{
    struct Umlaut {
        const char16_t* wort;
        int stelle;
        QChar neu;
    };
    static const Umlaut liste[] = {
        {u"blaulich", 2, QChar(0x00E4)},    // bläulich
        {u"rotlich", 1, QChar(0x00F6)},     // rötlich
        {u"schwarzlich", 4, QChar(0x00E4)}, // schwärzlich
        {u"graulich", 2, QChar(0x00E4)},    // gräulich
        {u"braunlich", 2, QChar(0x00E4)},   // bräunlich
    };
    // Every word of the list ends in "lich": a word stands only where a
    // "lich" stands behind its stem. The places of "lich" are found in one
    // walk (a text holds one or two); a text with very many is searched word
    // by word.
    const QStringView t(text);
    std::array<qsizetype, 16> lich;
    size_t anzahl = 0;
    bool viele = false;
    for (qsizetype i = 0; i + 4 <= t.size() && !viele; ++i) {
        if (t[i] == u'l' && t[i + 1] == u'i' && t[i + 2] == u'c' && t[i + 3] == u'h') {
            if (anzahl < lich.size())
                lich[anzahl++] = i;
            else
                viele = true;
        }
    }
    if (anzahl == 0)
        return;
    for (const Umlaut& u : liste) {
        const QStringView wort(u.wort);
        qsizetype pos = -1;
        if (viele) {
            pos = t.indexOf(wort);
        } else {
            for (size_t j = 0; j < anzahl && pos < 0; ++j) {
                const qsizetype p = lich[j] + 4 - wort.size();
                if (p >= 0 && std::equal(wort.begin(), wort.end(), t.begin() + p))
                    pos = p;
            }
        }
        if (pos >= 0) {
            text[pos + u.stelle] = u.neu;
            return;
        }
    }
}

void tsep::versaeubern(QString& text)
{
    // Blanks at the ends go first, then commas side by side are merged, then
    // commas and blanks at either end go (a comma at the end with the blanks
    // before it, one at the start with the blanks behind it); the text is cut
    // to what is left in one step.
    qsizetype anfang = 0, ende = text.size();
    while (anfang < ende && text.at(anfang).isSpace())
        ++anfang;
    while (ende > anfang && text.at(ende - 1).isSpace())
        --ende;
    ende = kommasverschmelzen(text, anfang, ende);
    const auto randzeichen = [](QChar c) { return c == u',' || c.isSpace(); };
    while (ende > anfang && randzeichen(text.at(ende - 1)))
        --ende;
    while (anfang < ende && randzeichen(text.at(anfang)))
        ++anfang;
    ausschneiden(text, anfang, ende);
}

void tsep::farbstrichweg(QString& text)
{
    // A dash left over from an omitted colour stands before a separator:
    // drop the dash, the blank and that separator.
    qsizetype pos;
    while ((pos = text.indexOf(QStringLiteral(" - "))) >= 0)
        text.remove(pos + 1, 3);
}

void tsep::kurztextversaeubern(QString& text) const
{
    // Without the split marks the short-text rules only merge commas and cut
    // commas and blanks at the ends, which the long-text rules that follow
    // do as well and in one walk: what the short-text rules leave, the
    // long-text rules bring to the same text as from the start.
    if (sktxtmitgeteilt != JA && !text.contains(u'/') && !text.contains(u';')) {
        if (sktxtmitfarbe == NEIN) {
            if (randleer(text))
                text = std::move(text).trimmed();
            farbstrichweg(text);
        }
        versaeubern(text);
        return;
    }
    sktxtversaeubern(text);
    if (sktxtmitgeteilt != JA)
        versaeubern(text);
}

void tsep::sktxtversaeubern(QString& text) const
{
    if (randleer(text))
        text = std::move(text).trimmed();
    if (text.isEmpty())
        return;
    auto ersetzen = [&text](QStringView alt, QStringView neu) { ersetzenbisfest(text, alt, neu); };
    if (sktxtmitfarbe == NEIN)
        farbstrichweg(text);
    // The rules only take characters away: a pattern with a "/" or ";" the
    // text lacks cannot turn up later (without the split marks the text
    // holds neither).
    const bool mitstrich = text.contains(u'/');
    const bool mitsemikolon = text.contains(u';');
    if (mitsemikolon)
        ersetzen(u";,", sktxtmitgeteilt == JA ? u";" : u",");
    ersetzen(u",,", u",");
    if (mitstrich) {
        ersetzen(u"/,", u"/");
        ersetzen(u",/", u"/");
    }
    while (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    if (mitstrich) {
        ersetzen(u" / ", u"/ ");
        ersetzen(u"/ /", u"//");
    }
    ersetzen(u" , ", u", ");
    if (mitsemikolon)
        ersetzen(u" ; ", u"; ");
    if (randleer(text))
        text = std::move(text).trimmed();
    while (text.startsWith(QLatin1Char(',')))
        text.remove(0, 1);
    while (text.startsWith(QLatin1Char(';')))
        text.remove(0, 1);
}

void tsep::sktxtsetzen(bool freiertxt, const QString& text)
{
    if (text.isEmpty())
        return;
    if (freiertxt) {
        // A free text goes in without its quotes and without an intensity mark.
        QString t = text;
        t.remove(QLatin1Char('\''));
        incst(sktxt, QStringLiteral(" , "), t);
        return;
    }
    const qsizetype vorher = sktxt.size();
    incst(sktxt, QStringLiteral(" , "), text);
    if (sktxt.size() == vorher)
        return;
    switch (qualitaetswert) {
    case 1:
        sktxt += (geringmit2strichen == JA) ? QStringLiteral("''") : QStringLiteral("'");
        break;
    case 2:
        sktxt += QLatin1Char('\'');
        break;
    case 4:
    case 5:
        if (qualitaet_ohneueberstrich == JA)
            sktxt += QLatin1Char('*');
        else
            sktxt.insert(sktxt.size() - 1, QLatin1Char('@')); // the kernel overlines the next character
        break;
    default:
        break;
    }
}

void tsep::geteiltsetzen(const QString& trenner)
{
    incst(sktxt, QStringLiteral(" "), sktxtmitgeteilt == JA ? trenner : QStringLiteral(","));
}

void tsep::fuellezusatz(const QString& text)
{
    if (lastzusatz != kein && !text.isEmpty())
        spaltefuellen(lastzusatz, text);
}

void tsep::spaltefuellen(tsepspalte spalte, const QString& text)
{
    // A piece that lost a text of its own on the way counts as left out.
    if (!spaltevoll[spalte] && !stueckzulang && incst(azusatz[spalte], QStringLiteral(" "), text))
        return;
    spaltevoll[spalte] = true;
}

void tsep::inccodenummern(int code, int gruppe)
{
    if (aktaltecodenummernvergabe == JA)
        gruppe = 1;
    if (gruppe < 1 || gruppe > 3 || code <= 0 || k1234[gruppe] >= 4)
        return;
    for (int k = 1; k <= k1234[gruppe]; ++k)
        if (i1234[gruppe][k] == code)
            return;
    i1234[gruppe][++k1234[gruppe]] = code;
}

// ---------------------------------------------------------------------------
// Errors

void tsep::fehlermerken(const QString& kategorie, const QString& meldung)
{
    const SepFehler f{kategorie, meldung};
    if (std::find(fehler.begin(), fehler.end(), f) == fehler.end())
        fehler.push_back(f);
}

void tsep::kuerzelfehlt(const QString& kategorie, QStringView kuerzel)
{
    if (!katalog_geladen) {
        // Without a catalogue every abbreviation would be reported on its
        // own; one message says what is really wrong.
        const QString datei = dateiname.isEmpty() ? kSepDateiDeutsch : dateiname;
        fehlermerken(tr_d(QStringLiteral("SEP-Kürzel")),
                     tr_d(QStringLiteral("Kürzeldatei")) + QStringLiteral(" \"") + datei +
                         QStringLiteral("\" ") +
                         tr_d(QStringLiteral("fehlt oder ist ungeeignet: keine Kürzel übersetzt !")));
        return;
    }
    fehlermerken(tr_d(kategorie), tr_d(QStringLiteral("Kürzel")) + QStringLiteral(" \"") +
                                      kuerzel.toString() + QStringLiteral("\" ") +
                                      tr_d(QStringLiteral("nicht vorhanden!")));
}

void tsep::klammerfehler(int art, const QString& kategorie)
{
    if (art == 2)
        fehlermerken(tr_d(QStringLiteral("Hochkomma")),
                     tr_d(QStringLiteral("Hochkomma in")) + QStringLiteral(" \"") + kategorie +
                         QStringLiteral("\" ") + tr_d(QStringLiteral("fehlerhaft !")));
    else
        fehlermerken(tr_d(QStringLiteral("Klammerung")),
                     tr_d(QStringLiteral("Klammerung in")) + QStringLiteral(" \"") + kategorie +
                         QStringLiteral("\" ") + tr_d(QStringLiteral("fehlerhaft !")));
}

bool tsep::checkklammernusw(int& art, QStringView text)
{
    // Taking the first opening and the first closing character away until
    // none is left, and failing on an empty or doubled pair or on one
    // without its partner, comes down to one walk: taking characters away
    // never brings two of them side by side that were not already (an
    // error then), so no "()", "((", "))" or "''" may stand in the text,
    // and there must be as many opening as closing brackets and an even
    // number of quotes. A bracket error is told before a quote error.
    qsizetype auf = 0, zu = 0, hochkommas = 0;
    bool klammernfalsch = false, hochkommasfalsch = false;
    QChar vorher;
    for (const QChar c : text) {
        if (c == u'(' || c == u')') {
            ++(c == u'(' ? auf : zu);
            // Side by side only a closing bracket may stand before an opening one.
            if ((vorher == u'(' || vorher == u')') && !(vorher == u')' && c == u'('))
                klammernfalsch = true;
        } else if (c == u'\'') {
            ++hochkommas;
            if (vorher == u'\'')
                hochkommasfalsch = true;
        }
        vorher = c;
    }
    if (klammernfalsch || auf != zu) {
        art = 1;
        return false;
    }
    if (hochkommasfalsch || hochkommas % 2 != 0) {
        art = 2;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Tokens and lookups

int tsep::checkanfang(QString& out)
{
    if (shaupt.isEmpty())
        return kTokenLeer;
    const QChar c = shaupt.at(0);
    switch (c.unicode()) {
    case ',':
        shaupt = shaupt.sliced(1);
        langtextanfuegen(out, QStringLiteral(" "), QStringLiteral(","));
        return kTokenKomma;
    case '(':
        shaupt = shaupt.sliced(1);
        langtextanfuegen(out, QStringLiteral(" "), QStringLiteral("("));
        return kTokenKlammerAuf;
    case ')':
        shaupt = shaupt.sliced(1);
        langtextanfuegen(out, QStringLiteral(" "), QStringLiteral(")"));
        return kTokenKlammerZu;
    case '\'':
        shaupt = shaupt.sliced(1);
        return kTokenFreitext;
    case '-':
        shaupt = shaupt.sliced(1);
        sktxt += QStringLiteral(" -");
        langtextanfuegen(out, QStringLiteral(" "), QStringLiteral("-"));
        return kTokenStrich;
    case '=':
        shaupt = shaupt.sliced(1);
        nachsilbeanhaengen(out);
        return kTokenStrich;
    default:
        break;
    }
    if (shaupt.size() >= 2 && shaupt.at(1) == QLatin1Char(':')) {
        int art = kTokenLeer;
        switch (c.unicode()) {
        case 'S':
            art = kTokenStrati;
            break;
        case 'P':
            art = kTokenPetro;
            break;
        case 'G':
            art = kTokenGenese;
            break;
        case 'F':
            art = kTokenFarbe;
            break;
        case 'Z':
            art = kTokenZusatz;
            break;
        default:
            break;
        }
        if (art != kTokenLeer) {
            shaupt = shaupt.sliced(2);
            return art;
        }
    }
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return kTokenZahl;
    return kTokenWort;
}

bool tsep::ermittlesuch(bool klammerstop)
{
    qsizetype n = 0;
    while (n < shaupt.size()) {
        const QChar c = shaupt.at(n);
        if (c == QLatin1Char(',') || c == QLatin1Char(')') || c == QLatin1Char('=') ||
            c == QLatin1Char('-') || (klammerstop && c == QLatin1Char('(')))
            break;
        ++n;
    }
    ssuch = shaupt.first(n);
    shaupt = shaupt.sliced(n);
    return !ssuch.isEmpty();
}

QString tsep::qualitaetswort(int q) const
{
    switch (q) {
    case 1:
        return txtsehrschwach;
    case 2:
        return txtschwach;
    case 3:
        return txtmittel;
    case 4:
        return txtstark;
    case 5:
        return txtsehrstark;
    default:
        return QString();
    }
}

void tsep::qualitaet(QString& out)
{
    qualitaetswert = 3;
    // Without a digit 1 to 5 there is no intensity to take.
    if (std::none_of(ssuch.cbegin(), ssuch.cend(), [](QChar c) { return c >= u'1' && c <= u'5'; }))
        return;
    // Keys that carry a digit of their own (lime contents, consistencies,
    // weathering grades) are not intensities.
    if (const Fundorte& f = fundorte(ssuch); f.in(SepTabelle::petroa) >= 0 || f.zusatzbc >= 0)
        return;
    for (int q = 1; q <= 5; ++q) {
        const qsizetype pos = ssuch.indexOf(QChar(u'0' + q));
        if (pos >= 0) {
            // ssuch is a piece of the field text here (one digit is taken
            // per abbreviation), never of the buffer itself.
            leeren(ssuchohneziffer);
            anhaengen(ssuchohneziffer, ssuch.first(pos), ssuch.sliced(pos + 1));
            ssuch = ssuchohneziffer;
            qualitaetswert = q;
            langtextanfuegen(out, QStringLiteral(" "), qualitaetswort(q));
            return;
        }
    }
}

namespace
{

/// The hash of an abbreviation in the index (FNV-1a over its characters):
/// the keys are a few characters long, so a plain hash beats the library's.
size_t kuerzelhash(QStringView kuerzel)
{
    quint32 h = 2166136261u;
    for (const QChar c : kuerzel) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

bool gleicherkuerzel(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

void tsep::kuerzelindexbauen() const
{
    size_t eintraege = 0;
    for (int t = 0; t < kSepTabellen; ++t)
        eintraege += size_t(anzahl(SepTabelle(t))) + 1;
    size_t plaetze = 16;
    while (plaetze < 2 * eintraege)
        plaetze *= 2;
    indexplaetze_.assign(plaetze, -1);
    kuerzelindex_.clear();
    kuerzelindex_.reserve(eintraege);
    Fundorte keine;
    keine.erster.fill(-1);
    keine.zusatzbc = -1;
    const size_t maske = plaetze - 1;
    for (int t = 0; t < kSepTabellen; ++t) {
        const SepTabelle art = SepTabelle(t);
        const tusepkurz& tab = tabelle(art);
        const int anz = anzahl(art);
        for (int i = art == SepTabelle::zusaetze ? 0 : 1; i <= anz; ++i) {
            const rusepkurz& e = tab[size_t(i)];
            size_t k = kuerzelhash(e.sk) & maske;
            while (indexplaetze_[k] >= 0 &&
                   !gleicherkuerzel(kuerzelindex_[size_t(indexplaetze_[k])].kuerzel, e.sk))
                k = (k + 1) & maske;
            if (indexplaetze_[k] < 0) {
                indexplaetze_[k] = qint32(kuerzelindex_.size());
                kuerzelindex_.push_back({e.sk, keine});
            }
            Fundorte& orte = kuerzelindex_[size_t(indexplaetze_[k])].orte;
            if (orte.erster[size_t(t)] < 0)
                orte.erster[size_t(t)] = i;
            if (art == SepTabelle::zusaetze && orte.zusatzbc < 0 && istspalte_bc(e.spal))
                orte.zusatzbc = i;
        }
    }
    indexanzahl_ = anzahlen();
    indexstand_ = katalogstand_;
}

bool tsep::fundortestimmen(const Fundorte& f, QStringView kuerzel) const
{
    const auto gleich = [kuerzel](const QString& sk) { return gleicherkuerzel(sk, kuerzel); };
    static constexpr tusepkurz tsep::*tabellen[kSepTabellen] = {&tsep::strati,   &tsep::petroh, &tsep::petron,
                                                                &tsep::petroa,   &tsep::genese, &tsep::farben,
                                                                &tsep::zusaetze, &tsep::proben};
    for (int t = 0; t < kSepTabellen; ++t) {
        const int i = f.erster[size_t(t)];
        if (i >= 0 && !gleich((this->*tabellen[t])[size_t(i)].sk))
            return false;
    }
    return f.zusatzbc < 0 ||
           (gleich(zusaetze[size_t(f.zusatzbc)].sk) && istspalte_bc(zusaetze[size_t(f.zusatzbc)].spal));
}

const tsep::Fundorte& tsep::fundorte(QStringView kuerzel) const
{
    static const Fundorte keine{{-1, -1, -1, -1, -1, -1, -1, -1}, -1};
    const size_t hash = kuerzelhash(kuerzel);
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (indexstand_ != katalogstand_ || indexanzahl_ != anzahlen())
            kuerzelindexbauen();
        const size_t maske = indexplaetze_.size() - 1;
        for (size_t k = hash & maske;; k = (k + 1) & maske) {
            if (indexplaetze_[k] < 0)
                return keine;
            const Indexeintrag& e = kuerzelindex_[size_t(indexplaetze_[k])];
            if (gleicherkuerzel(e.kuerzel, kuerzel)) {
                // A hit is checked against the tables: an entry changed in
                // place without a word rebuilds the index.
                if (fundortestimmen(e.orte, kuerzel))
                    return e.orte;
                break;
            }
        }
        indexstand_ = ~katalogstand_;
    }
    return keine;
}

void tsep::calcstrati(QString& out)
{
    ermittlesuch(false);
    qualitaet(out);
    if (ssuch.isEmpty())
        return;
    gefunden = false;
    if (const int i = suche(SepTabelle::strati, ssuch); i >= 0) {
        gefunden = true;
        langtextanfuegen(out, QStringLiteral(" "), strati[i].sl);
        if (sktxtmitstrati == JA)
            sktxtsetzen(false, strati[i].sku);
    }
}

bool tsep::genesezugeordnet()
{
    // The assignment does not change while a text is read: it is asked once a run.
    if (genesezugeordnet_ < 0) {
        genesezugeordnet_ = 0;
        for (int r = 1; r <= 3 && genesezugeordnet_ == 0; ++r)
            for (int p = 1; p <= 7; ++p)
                if (zuordnungfeld(r, p) == sdGenese) {
                    genesezugeordnet_ = 1;
                    break;
                }
    }
    return genesezugeordnet_ > 0;
}

void tsep::calcgenese(QString& out)
{
    ermittlesuch(false);
    qualitaet(out);
    if (ssuch.isEmpty())
        return;
    gefunden = false;
    if (const int i = suche(SepTabelle::genese, ssuch); i >= 0) {
        gefunden = true;
        langtextanfuegen(out, QStringLiteral(" "), genese[i].sl);
        if (sktxtmitgenese == JA)
            sktxtsetzen(false, genese[i].sku);
        if (genesezugeordnet())
            inccodenummern(genese[i].code, 3);
    }
}

void tsep::calcpetro(QString& out, bool hauptboden)
{
    ermittlesuch(true);
    qualitaet(out);
    if (ssuch.isEmpty())
        return;
    gefunden = false;
    if (ssuch == u"#") {
        // A code placeholder: the code list gets a slot without a soil.
        int gruppe = hauptboden ? 1 : 2;
        if (aktaltecodenummernvergabe == JA)
            gruppe = 1;
        if (k1234[gruppe] < 4)
            i1234[gruppe][++k1234[gruppe]] = -1;
        gefunden = true;
        return;
    }
    // One lookup answers for all tables a soil word may come from.
    const Fundorte& f = fundorte(ssuch);
    if (const int i = f.in(SepTabelle::petroh); i >= 0) {
        if (hauptboden && hauptbodenmitundtrennen > 0 && !ohnerand(out).isEmpty()) {
            if (randleer(out))
                out = std::move(out).trimmed();
            if (out.endsWith(QLatin1Char(','))) {
                out.chop(1);
                if (hauptbodenmitundtrennen == 1)
                    out += QLatin1Char('+');
                else if (hauptbodenmitundtrennen == 3)
                    out += QLatin1Char('/');
                else
                    out += (graphikenglisch && graphikenglisch()) ? QStringLiteral("and")
                                                                  : QStringLiteral("und");
            }
        }
        langtextanfuegen(out, QStringLiteral(" "), petroh[i].sl);
        sktxtsetzen(false, petroh[i].sku);
        inccodenummern(petroh[i].code, 1);
        gefunden = true;
        return;
    }
    if (const int i = f.in(SepTabelle::petron); i >= 0) {
        langtextanfuegen(out, QStringLiteral(" "), petron[i].sl);
        sktxtsetzen(false, petron[i].sku);
        inccodenummern(petron[i].code, 2);
        gefunden = true;
        return;
    }
    if (const int i = f.in(SepTabelle::petroa); i >= 0) {
        if (ssuch == u"kf")
            kalkgehalt = QStringLiteral("O");
        else if (ssuch == u"k" || ssuch == u"k1" || ssuch == u"k2")
            kalkgehalt = QStringLiteral("+");
        else if (ssuch == u"k3")
            kalkgehalt = QStringLiteral("++");
        else if (ssuch == u"k4")
            kalkgehalt = QStringLiteral("+++");
        langtextanfuegen(out, QStringLiteral(" "), petroa[i].sl);
        sktxtsetzen(false, petroa[i].sku);
        gefunden = true;
        return;
    }
    if (const int i = f.zusatzbc; i >= 0) {
        langtextanfuegen(out, QStringLiteral(" "), zusaetze[i].sl);
        gefunden = true;
    }
}

void tsep::calcfarbe(QString& out)
{
    ermittlesuch(false);
    qualitaet(out);
    if (ssuch.isEmpty())
        return;
    gefunden = false;
    QString& kurz = farbkurz;
    leeren(kurz);
    if (const int i = suche(SepTabelle::farben, ssuch); i >= 0) {
        langtextanfuegen(out, QStringLiteral(" "), farben[i].sl);
        anhaengen(kurz, {}, farben[i].sku);
        gefunden = true;
    }
    if (!gefunden) {
        // Compose: take the first colour (in catalogue order) that starts
        // the rest, glue its long text on, and start again.
        bool weiter = true;
        while (weiter && !ssuch.isEmpty()) {
            weiter = false;
            for (int i = 1; i <= anzfarben; ++i) {
                const rusepkurz& f = farben[i];
                // A plain comparison: the abbreviations are a few characters long.
                if (!f.sk.isEmpty() && f.sk.size() <= ssuch.size() &&
                    std::equal(f.sk.begin(), f.sk.end(), ssuch.begin())) {
                    ssuch = ssuch.sliced(f.sk.size());
                    anhaengen(kurz, {}, f.sku);
                    langtextanfuegen(out, QStringLiteral("°"), f.sl);
                    gefunden = true;
                    weiter = true;
                    break;
                }
            }
        }
        if (!ssuch.isEmpty()) {
            kuerzelfehlt(QStringLiteral("Farbe"), ssuch);
            return;
        }
    }
    if (gefunden && sktxtmitfarbe == JA)
        sktxtsetzen(false, kurz);
}

void tsep::calczusatz(QString& out)
{
    ermittlesuch(true);
    // An abbreviation of the catalogue keeps its digits ("kos1", "vw3");
    // any other loses its intensity digit and is looked up without it.
    int treffer = suche(SepTabelle::zusaetze, ssuch);
    if (treffer >= 0) {
        qualitaetswert = 3;
    } else {
        qualitaet(out);
        treffer = suche(SepTabelle::zusaetze, ssuch);
    }
    if (ssuch.isEmpty())
        return;
    gefunden = false;
    if (treffer >= 0) {
        const int i = treffer;
        const rusepkurz& z = zusaetze[i];
        izusatz = i;
        const tsepspalte spalte = (i == 0) ? kein : spaltevon(z.spal);
        lastzusatz = spalte;
        const bool c = spalte == cccc;
        const bool bc = spalte == bbbb || spalte == cccc;
        // The words are a few characters long: plain comparisons, made only
        // in the columns where the word counts.
        const auto ist = [this](QStringView wort) { return gleicherkuerzel(ssuch, wort); };
        if ((c || spalte == drei) && ist(u"wf5"))
            konsistenz |= 0x1;
        if (c && ist(u"flu"))
            konsistenz |= 0x2;
        static const char16_t* const kos[5] = {u"kos1", u"kos2", u"kos3", u"kos4", u"kos5"};
        static const char16_t* const ld[5] = {u"ld1", u"ld2", u"ld3", u"ld4", u"ld5"};
        for (int k = 0; k < 5; ++k) {
            if (c && ist(kos[k]))
                konsistenz |= 0x4 << k;
            if (bc && ist(ld[k]))
                konsistenz |= 0x100 << k;
        }
        if (bc) {
            if (ssuch.size() >= 3 && gleicherkuerzel(ssuch.first(3), u"klg"))
                konsistenz |= 0x80;
            if (ist(u"vwu"))
                konsistenz |= 0x2000;
            if (ist(u"vw2"))
                konsistenz |= 0x4000;
            if (ist(u"vw3") || ist(u"vw4"))
                konsistenz |= 0x8000;
            if (ist(u"vw5"))
                konsistenz |= 0x10000;
        }
        langtextanfuegen(out, QStringLiteral(" "), z.sl);
        gefunden = true;
        if (spalte == drei) {
            if (ist(gwendestr_))
                grundwasser = gwende;
            if (ist(gwangeststr_))
                grundwasser = gwangest;
            if (ist(gwruhestr_))
                grundwasser = gwruhe;
            if (ist(gwartestr_))
                grundwasser = gwarte;
            if (ist(gwgefalstr_))
                grundwasser = gwgefal;
            if (ist(gwgespstr_))
                grundwasser = gwgesp;
        }
        if (sktxtmitzusatz == JA)
            sktxtsetzen(false, z.sku);
        return;
    }
}

bool tsep::freiertext(QString& out)
{
    const qsizetype ende = shaupt.indexOf(QLatin1Char('\''));
    if (ende < 0)
        return false;
    const QString text = shaupt.first(ende).toString();
    shaupt = shaupt.sliced(ende + 1);
    gefunden = true;
    langtextanfuegen(out, QStringLiteral(" "), text);
    if (sktxtmitfreiemtext == JA)
        sktxtsetzen(true, text);
    if (grundwasserstr[grundwasser].isEmpty() && grundwassertiefe[grundwasser] >= 0) {
        grundwasserstr[grundwasser] = text;
        grundwasser = nogw;
    }
    return true;
}

void tsep::realzahl(QString& out)
{
    qsizetype n = 0;
    while (n < shaupt.size() && (shaupt.at(n).isDigit() || shaupt.at(n) == QLatin1Char('.')))
        ++n;
    const QStringView zahl = shaupt.first(n);
    shaupt = shaupt.sliced(n);
    out += zahl;
    gefunden = true;
    if (grundwassertiefe[grundwasser] < 0) {
        double x = -1;
        if (!sepintern::strengzahl(zahl, x))
            x = -1;
        grundwassertiefe[grundwasser] = float(x);
    }
}

// ---------------------------------------------------------------------------
// The run

void tsep::tokenschleife(QStringView text, QString& out, int feldart, const QString& kategorie)
{
    shaupt = text;
    // Every token adds one piece to the long text (an intensity word with
    // its component, a separator, a free text): whole or not at all. Once a
    // piece did not fit, the text is full and takes nothing more, so it is
    // cut only between whole pieces and reads as the beginning of the
    // description; the cut is reported at the end of the run.
    bool voll = false;
    setzen(stueckdavor, out);
    for (;;) {
        shaupt = ohnerand(shaupt);
        if (shaupt.isEmpty())
            break;
        const qsizetype vorher = shaupt.size();
        // A "lich" suffix belongs to the word before it: without room for
        // the suffix the word goes too.
        if (shaupt.front() != u'=')
            setzen(stueckdavor, out);
        stueckzulang = false;
        const int art = checkanfang(out);
        bool suche = true;
        switch (art) {
        case kTokenKomma:
        case kTokenKlammerAuf:
        case kTokenKlammerZu:
        case kTokenStrich:
            suche = false;
            break;
        case kTokenFreitext:
            freiertext(out);
            break;
        case kTokenZahl:
            realzahl(out);
            break;
        case kTokenStrati:
            calcstrati(out);
            break;
        case kTokenPetro:
            calcpetro(out, feldart == feldHauptboden);
            break;
        case kTokenGenese:
            calcgenese(out);
            break;
        case kTokenFarbe:
            calcfarbe(out);
            break;
        case kTokenZusatz:
            calczusatz(out);
            break;
        default:
            switch (feldart) {
            case feldStrati:
                calcstrati(out);
                break;
            case feldHauptboden:
                calcpetro(out, true);
                break;
            case feldNebenboden:
                calcpetro(out, false);
                break;
            case feldGenese:
                calcgenese(out);
                break;
            case feldFarbe:
                calcfarbe(out);
                break;
            default:
                break;
            }
            break;
        }
        if (suche && !gefunden)
            kuerzelfehlt(kategorie, ssuch);
        if (voll || stueckzulang) {
            setzen(out, stueckdavor);
            voll = true;
        }
        if (shaupt.size() == vorher) // cannot happen by the token rules; never loop for ever
            shaupt = shaupt.sliced(1);
    }
    if (voll)
        gekuerzt << kategorie;
}

void tsep::zusatzschleife(QStringView text)
{
    shaupt = text;
    lastzusatz = kein;
    spaltevoll.fill(false);
    const QString kategorie = QStringLiteral("Zusätze");
    for (;;) {
        shaupt = ohnerand(shaupt);
        if (shaupt.isEmpty())
            break;
        const qsizetype vorher = shaupt.size();
        // Each token's piece is read whole into szusatzsum first; it then
        // goes into its column whole or not at all.
        leeren(szusatzsum);
        stueckzulang = false;
        const int art = checkanfang(szusatzsum);
        bool suche = true;
        switch (art) {
        case kTokenKomma:
        case kTokenKlammerAuf:
        case kTokenKlammerZu:
        case kTokenStrich:
            suche = false;
            break;
        case kTokenFreitext:
            freiertext(szusatzsum);
            spaltefuellen(drei, szusatzsum);
            leeren(szusatzsum);
            break;
        case kTokenZahl:
            realzahl(szusatzsum);
            break;
        case kTokenStrati:
            calcstrati(szusatzsum);
            break;
        case kTokenPetro:
            calcpetro(szusatzsum, false);
            break;
        case kTokenGenese:
            calcgenese(szusatzsum);
            break;
        case kTokenFarbe:
            calcfarbe(szusatzsum);
            break;
        default:
            calczusatz(szusatzsum);
            break;
        }
        fuellezusatz(szusatzsum);
        if (suche && !gefunden)
            kuerzelfehlt(kategorie, ssuch);
        if (shaupt.size() == vorher)
            shaupt = shaupt.sliced(1);
    }
    for (QString& s : azusatz)
        versaeubern(s);
    versaeubern(szusatzsum);
    if (std::find(spaltevoll.begin(), spaltevoll.end(), true) != spaltevoll.end())
        gekuerzt << kategorie;
}

void tsep::getteiltexte(const QString& kurztext)
{
    tiefe = 0;
    for (QString* s : {&spetroh, &spetron, &sfarbe, &sstrati, &sgenese, &szusatzsum, &sktxt})
        leeren(*s);
    k1234.fill(0);
    for (auto& g : i1234)
        g.fill(0);
    for (QString& s : azusatz)
        leeren(s);
    grundwassertiefe.fill(-1);
    for (QString& s : grundwasserstr)
        leeren(s);
    grundwasser = gwdummy;

    // The fields are cut as views of the text; only what is kept is copied.
    // The depth is read from the text as it stands, the fields from the
    // text without its first "$" (it marks a layer for the profile code and
    // belongs to no field).
    const QStringView ganz(kurztext);
    const qsizetype tiefenende = stelle(ganz, u'/');
    setzen(stiefe, ohnerand(tiefenende < 0 ? ganz : ganz.first(tiefenende)));
    QString ohnedollar;
    QStringView felder = ganz;
    if (const qsizetype dollar = stelle(ganz, u'$'); dollar >= 0) {
        ohnedollar = kurztext;
        ohnedollar.remove(dollar, 1);
        felder = ohnedollar;
    }
    const qsizetype feldanfang = stelle(felder, u'/');
    QStringView rest = feldanfang < 0 ? QStringView() : felder.sliced(feldanfang + 1);
    for (QString* feld : {&fstrati, &fpetro, &fgenese, &ffarbe, &fzusatzsum}) {
        const qsizetype pos = stelle(rest, u'/');
        if (pos < 0) {
            setzen(*feld, ohnerand(rest));
            rest = QStringView();
        } else {
            setzen(*feld, ohnerand(rest.first(pos)));
            rest = rest.sliced(pos + 1);
        }
    }
    rest = ohnerand(rest);
    const qsizetype schnitt = stelle(rest, u'/');
    setzen(ssproben, ohnerand(schnitt < 0 ? rest : rest.first(schnitt)));
    stiefe.replace(QLatin1Char(','), QLatin1Char('.'));
}

std::vector<SepFehler> tsep::interpretiere(const QString& kurztext_, int naltecodenummernvergabe)
{
    // The run writes its results into the buffers they had: a text given
    // as one of the interpreter's own results is held apart first.
    const QString kurztext = kurztext_;
    fehler.clear();
    spalte_b.clear();
    gekuerzt.clear();
    // The abbreviation views point into this run's fields only.
    shaupt = ssuch = QStringView();
    aktaltecodenummernvergabe = naltecodenummernvergabe;
    genesezugeordnet_ = -1;
    aktanzproben = 0;
    konsistenz = 0;
    kalkgehalt.clear();
    artderprobe.fill(0);
    for (auto& p : proben_erg)
        for (QString& t : p)
            leeren(t);
    getteiltexte(kurztext);

    auto ende = [this]() {
        // Long texts that were cut are told after the errors: they are no
        // error that stops the run.
        for (const QString& feld : gekuerzt)
            fehlermerken(tr_d(feld), tr_d(QStringLiteral("Langtext über 250 Zeichen, Rest weggelassen !")));
        std::vector<SepFehler> ergebnis;
        ergebnis.swap(fehler);
        return ergebnis;
    };

    double t = 0;
    tiefelesbar = sepintern::strengzahl(stiefe, t) && std::fabs(t) <= kRealeingabegrenze;
    if (!tiefelesbar)
        fehlermerken(tr_d(QStringLiteral("Tiefen")),
                     tr_d(QStringLiteral("Fehlerhafte Schicht-Tiefenangabe !")));
    else
        tiefe = float(std::fabs(t));
    if (!fehler.empty())
        return ende();

    int art = 0;
    const QString wortstrati = QStringLiteral("Stratigraphie");
    // The units are read with a comma behind them.
    setzen(feldmitkomma, fstrati);
    feldmitkomma += QLatin1Char(',');
    if (!checkklammernusw(art, feldmitkomma)) {
        klammerfehler(art, wortstrati);
        return ende();
    }
    leeren(sstrati);
    gefunden = false;
    tokenschleife(feldmitkomma, sstrati, feldStrati, wortstrati);
    versaeubern(sstrati);
    geteiltsetzen(QStringLiteral("/"));
    if (!fehler.empty())
        return ende();

    const QString worthaupt = QStringLiteral("Petrographie Hauptgemenge");
    const QString wortneben = QStringLiteral("Petrographie Nebengemenge");
    if (!checkklammernusw(art, fpetro)) {
        klammerfehler(art, worthaupt);
        return ende();
    }
    const qsizetype semikolon = fpetro.indexOf(QLatin1Char(';'));
    const QStringView petro(fpetro);
    tokenschleife(semikolon >= 0 ? petro.first(semikolon) : petro, spetroh, feldHauptboden, worthaupt);
    versaeubern(spetroh);
    if (!checkklammernusw(art, fpetro)) {
        klammerfehler(art, wortneben);
        return ende();
    }
    if (semikolon >= 0) {
        geteiltsetzen(QStringLiteral(";"));
        tokenschleife(petro.sliced(semikolon + 1), spetron, feldNebenboden, wortneben);
    }
    geteiltsetzen(QStringLiteral("/"));
    versaeubern(spetron);

    struct Feld {
        const QString* roh;
        QString* lang;
        Feldart art;
        QString wort;
    };
    const Feld felder[2] = {{&fgenese, &sgenese, feldGenese, QStringLiteral("Genese")},
                            {&ffarbe, &sfarbe, feldFarbe, QStringLiteral("Farbe")}};
    for (const Feld& f : felder) {
        if (!checkklammernusw(art, *f.roh)) {
            klammerfehler(art, f.wort);
            return ende();
        }
        leeren(*f.lang);
        if (!f.roh->isEmpty())
            tokenschleife(*f.roh, *f.lang, f.art, f.wort);
        versaeubern(*f.lang);
        geteiltsetzen(QStringLiteral("/"));
    }

    if (!checkklammernusw(art, fzusatzsum)) {
        klammerfehler(art, QStringLiteral("Zusätze"));
        return ende();
    }
    leeren(szusatzsum);
    lastzusatz = kein;
    if (!fzusatzsum.isEmpty())
        zusatzschleife(fzusatzsum);
    geteiltsetzen(QStringLiteral("/"));

    if (!probenlesen())
        return ende(); // a bracket error in a sample ends the run untidied

    kurztextversaeubern(sktxt);
    return ende();
}

// ---------------------------------------------------------------------------
// Samples

namespace
{

// The abbreviation is one of the list's comma-separated entries.
bool inliste(QStringView kuerzel, const QString& liste)
{
    const QStringView l(liste);
    for (qsizetype a = 0;;) {
        const qsizetype e = l.indexOf(u',', a);
        if (ohnerand(l.sliced(a, (e < 0 ? l.size() : e) - a)) == kuerzel)
            return true;
        if (e < 0)
            return false;
        a = e + 1;
    }
}

} // namespace

bool tsep::probenlesen()
{
    // The samples are cut as views of the field; only what is kept is copied.
    QStringView rest = ohnerand(ssproben);
    // The category of a message is translated only when there is one.
    const auto kat = [this] { return tr_d(QStringLiteral("Proben")); };
    const QString wortproben = QStringLiteral("Proben");
    aktanzproben = 0;
    while (!rest.isEmpty()) {
        if (aktanzproben >= kMaxProben) {
            fehlermerken(kat(), tr_d(QStringLiteral("Zu viele Proben !")));
            return true;
        }
        const int n = ++aktanzproben;
        const auto nr = [n] { return QString::number(n); };
        QStringView probe;
        const qsizetype semikolon = rest.indexOf(QLatin1Char(';'));
        if (semikolon >= 0) {
            probe = ohnerand(rest.first(semikolon));
            rest = ohnerand(rest.sliced(semikolon + 1));
        } else {
            probe = ohnerand(rest);
            rest = QStringView();
        }
        int art = 0;
        if (!checkklammernusw(art, probe)) {
            klammerfehler(art, wortproben);
            return false;
        }
        // Depth part (up to the first comma) and material part (up to the
        // next comma or the end).
        const qsizetype k1 = probe.indexOf(QLatin1Char(','));
        const QStringView teil1 = k1 < 0 ? probe : probe.first(k1);
        QStringView teil2 = k1 < 0 ? QStringView() : probe.sliced(k1 + 1);
        if (const qsizetype k2 = teil2.indexOf(QLatin1Char(',')); k2 >= 0)
            teil2 = teil2.first(k2);

        // Depth or range; the remark in parentheses is not part of it.
        const qsizetype klammer = teil1.indexOf(QLatin1Char('('));
        const QStringView tiefentext = ohnerand(klammer >= 0 ? teil1.first(klammer) : teil1);
        // The layer depth is a single: compare in single precision, so that a
        // sample at exactly the layer depth is never "below" it.
        const float schicht = tiefe;
        const qsizetype strich = tiefentext.indexOf(QLatin1Char('-'), 1);
        double unten = 0, oben = 0;
        bool bereich = false;
        if (strich < 0) {
            QStringView z = tiefentext;
            if (z.startsWith(QLatin1Char('-')))
                z = z.sliced(1);
            if (!sepintern::strengzahl(z, unten)) {
                fehlermerken(kat(), tr_d(QStringLiteral("Probentiefe bei Probe ")) + nr() +
                                        tr_d(QStringLiteral(" fehlerhaft!")));
                return true;
            }
            if (float(unten) > schicht) {
                fehlermerken(kat(), tr_d(QStringLiteral("Probentiefe > als Schichttiefe bei Probe ")) + nr() +
                                        QLatin1Char('!'));
                return true;
            }
        } else {
            bereich = true;
            const qsizetype erster = tiefentext.indexOf(QLatin1Char('-'));
            if (!sepintern::strengzahl(tiefentext.first(erster), oben)) {
                fehlermerken(kat(), tr_d(QStringLiteral("Erste Zahl bei Probe ")) + nr() +
                                        tr_d(QStringLiteral(" fehlerhaft !")));
                return true;
            }
            if (!sepintern::strengzahl(tiefentext.sliced(erster + 1), unten)) {
                fehlermerken(kat(), tr_d(QStringLiteral("Zweite Zahl bei Probe ")) + nr() +
                                        tr_d(QStringLiteral(" fehlerhaft !")));
                return true;
            }
            if (oben > unten) {
                fehlermerken(kat(), tr_d(QStringLiteral("Erste Zahl > zweite Zahl bei Probe ")) + nr());
                return true;
            }
            if (float(unten) > schicht) {
                fehlermerken(kat(), tr_d(QStringLiteral("Zweite Zahl > als Schichttiefe bei Probe ")) + nr() +
                                        QStringLiteral(" !"));
                return true;
            }
        }
        auto& erg = proben_erg[n];
        probentiefe(erg[0], unten);
        if (probentextmit2tiefen == JA && bereich)
            probentiefe(erg[3], oben);

        auto zuvieleklammern = [](QStringView t) {
            return t.count(QLatin1Char('(')) >= 2 || t.count(QLatin1Char(')')) >= 2;
        };
        if (zuvieleklammern(teil1)) {
            fehlermerken(kat(), tr_d(QStringLiteral("Zu viele Klammern hinter Tiefenangabe")));
            return true;
        }
        if (klammer >= 0) {
            erg[1] += QLatin1Char(' ');
            erg[1] += teil1.sliced(klammer);
            erg[1].remove(QLatin1Char('\''));
        }

        const QStringView material = ohnerand(teil2);
        if (material.isEmpty())
            continue;
        const qsizetype auf = material.indexOf(QLatin1Char('('));
        const QStringView ziffer = ohnerand(auf >= 0 ? material.first(auf) : material);
        QStringView arten = auf >= 0 ? material.sliced(auf) : material;
        if (!ziffer.isEmpty()) {
            bool ok = false;
            const int m = ziffer.toInt(&ok);
            if (!ok || m < 1 || m > kMaxProben) {
                fehlermerken(tr_d(QStringLiteral("Proben 1")),
                             tr_d(QStringLiteral("Fehlerhafte Angabe des Probenmaterials")));
                return true;
            }
            setzen(erg[2], tr_g(kMaterial[m]));
        }
        if (zuvieleklammern(material)) {
            fehlermerken(kat(), tr_d(QStringLiteral("Zu viele Klammern hinter Tiefenangabe")));
            return true;
        }
        for (;;) {
            arten = ohnerand(arten);
            if (arten.isEmpty())
                break;
            const QChar c = arten.at(0);
            if (c == QLatin1Char('-') || c == QLatin1Char('(') || c == QLatin1Char(')')) {
                incst(erg[2], QStringLiteral(" "),
                      c == u'-'   ? QStringLiteral("-")
                      : c == u'(' ? QStringLiteral("(")
                                  : QStringLiteral(")"));
                arten = arten.sliced(1);
            }
            qsizetype bis = 0;
            while (bis < arten.size() && arten.at(bis) != QLatin1Char('-') &&
                   arten.at(bis) != QLatin1Char(')'))
                ++bis;
            const QStringView kuerzel = ohnerand(arten.first(bis));
            arten = arten.sliced(bis);
            if (kuerzel.isEmpty())
                break;
            const int i = suche(SepTabelle::proben, kuerzel);
            if (i >= 0) {
                incst(erg[2], QStringLiteral(" "), proben[i].sl);
                if (inliste(kuerzel, kurztextefuersonderprobe))
                    artderprobe[n] = 1;
                else if (inliste(kuerzel, kurztextefuergekernteprobe))
                    artderprobe[n] = 2;
                else if (inliste(kuerzel, kurztextefuergestoerteprobe))
                    artderprobe[n] = 3;
                else
                    artderprobe[n] = 0;
            }
            if (i < 0)
                kuerzelfehlt(QStringLiteral("Proben 2"), kuerzel);
        }
    }
    return true;
}
