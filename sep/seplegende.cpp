// Catalogue search for the soil legend: the entry of a code number whose
// abbreviation occurs in a layer's SEP short text, and its text again by the
// entry number found.
#include "base/globale.h"
#include "base/texte.h"
#include "sep/sep.h"

namespace
{

constexpr int kNebenbodenBasis = 10000; ///< entry numbers of the secondary soils start above this

bool wortzeichen(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

/// True when `wort` (an identifier) stands in `text` as a word of its own:
/// the characters ' ( ) , / ; count as blanks, a match inside a longer word
/// does not count.
bool ganzeswort(const QString& wort, const QString& text)
{
    if (!isIdentifier(wort))
        return false;
    for (qsizetype p = text.indexOf(wort); p >= 0; p = text.indexOf(wort, p + 1)) {
        const qsizetype e = p + wort.size();
        if ((p == 0 || !wortzeichen(text[p - 1])) && (e >= text.size() || !wortzeichen(text[e])))
            return true;
    }
    return false;
}

/// The entry's abbreviation as it is searched: a leading "*", "+" or "^"
/// becomes "_", a trailing intensity digit 1 to 5 goes.
QString suchwort(QString sk)
{
    if (!sk.isEmpty() && QStringLiteral("*+^").contains(sk.at(0)))
        sk[0] = QLatin1Char('_');
    if (!sk.isEmpty() && sk.back() >= QLatin1Char('1') && sk.back() <= QLatin1Char('5'))
        sk.chop(1);
    return sk;
}

QString legendentext(const rusepkurz& e, int langform, int kurzform)
{
    if (langform != JA)
        return e.sku;
    if (kurzform == JA)
        return e.sl + QStringLiteral(" (") + e.sku + QLatin1Char(')');
    return e.sl;
}

} // namespace

void tsep::searchforlegende(bool mitnebenboden, int code, int langform, int kurzform, int& outcode, int& nummer,
                            QString& text, const QString& kurztext) const
{
    text.clear();
    QString kopie = kurztext;
    for (QChar& c : kopie)
        if (QStringLiteral("*+^").contains(c))
            c = QLatin1Char('_');
        else if (QStringLiteral("'(),/;").contains(c))
            c = QLatin1Char(' ');
    const auto suche = [&](const tusepkurz& t, int anz, int nr0, int vorzeichen) {
        for (int i = 1; i <= anz; ++i) {
            if (t[i].code == code && ganzeswort(suchwort(t[i].sk), kopie)) {
                outcode = code;
                nummer = nr0 + vorzeichen * i;
                text = legendentext(t[i], langform, kurzform);
                return true;
            }
        }
        return false;
    };
    if (suche(petroh, anzpetroh, 0, 1))
        return;
    if (mitnebenboden && suche(petron, anzpetron, kNebenbodenBasis, 1))
        return;
    suche(genese, anzgenese, 0, -1);
}

void tsep::getextforlegende(int, int nummer, int langform, int kurzform, QString& text) const
{
    text.clear();
    if (nummer < 1) {
        // Entry 0 of the genesis table exists (with empty texts).
        if (nummer > -kSepMaxEintraege - 1)
            text = legendentext(genese[size_t(-nummer)], langform, kurzform);
    } else if (nummer > kNebenbodenBasis - 1) {
        const int i = nummer - kNebenbodenBasis;
        if (i <= kSepMaxEintraege)
            text = legendentext(petron[size_t(i)], langform, kurzform);
    } else if (nummer <= kSepMaxEintraege) {
        text = legendentext(petroh[size_t(nummer)], langform, kurzform);
    }
}
