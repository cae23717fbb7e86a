// The results of the last interpretation as the callers fetch them.
#include "sep/sep.h"

#include "base/globale.h"
#include "platform/application.h"
#include "sep/quorseptexte.h"
#include "sep/sepzahlen_p.h"

namespace
{

// Strips blanks at the front but, unlike trimmed(), keeps those at the end. A text made up of
// blanks comes back empty.
QString ohneFuehrendeLeerzeichen(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

} // namespace

// Tells which kind of data stands at a position of a record row. Without an assignment callback
// the answer is 0, so callers can loop over the positions without checking for it first.
int tsep::zuordnungfeld(int zeile, int position) const { return zuordnung ? zuordnung(zeile, position) : 0; }

int tsep::codeodernull(int gruppe, int nr) const
{
    // The code number must lie within 1..4 and within the count held for the group; otherwise the
    // result is 0. The group index itself is not checked, so the caller has to pass a valid one.
    // Negative codes are also given out as 0.
    if (nr < 1 || nr > 4 || nr > k1234[gruppe])
        return 0;
    return std::max(0, i1234[gruppe][nr]);
}

QString tsep::rohfeld(const QString& feld)
{
    return news(QLatin1Char('/'), QLatin1Char(' '), feld).trimmed();
}

void tsep::gettiefestr(QString& s) const { s = sepintern::festkomma(tiefe, 2); }

QString tsep::getzusatz() const
{
    QString s = rohfeld(fzusatzsum);
    if (s.endsWith(QStringLiteral("et"))) {
        s.chop(2);
        s = s.trimmed();
        // The comma in front of a removed "et" would be left dangling: "kalkig, et" becomes
        // "kalkig," and then "kalkig". A text that ends in a comma without "et" keeps it.
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

void tsep::getlangtextquor(QString& txt1, QString& txt2, QString& txt3, int l1, int l2, int l3)
{
    txt1.clear();
    txt2.clear();
    txt3.clear();
    QString haupt = spetroh;
    // The joiner has three characters, so two parts with 252 characters together give at most 255.
    // If they are longer, the stratigraphy is left out without a beep.
    if (langtxtmitstrati == JA && !sstrati.isEmpty() && sstrati.size() + haupt.size() + 2 < 255) {
        haupt = sstrati + QStringLiteral(" , ") + haupt;
        versaeubern(haupt);
    }

    // Line 1: whole words only.
    if (haupt.size() > l1) {
        const QStringList woerter = haupt.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& w : woerter) {
            const QString stueck = w + QLatin1Char(' ');
            // The blank after the word counts towards the limit. With l1 = 10, "Sand kiesig" gives
            // 5 + 7 = 12 at the second word, so "Sand" remains. The loop stops there; later,
            // shorter words are not tried.
            if (txt1.size() + stueck.size() > l1) {
                platform::beep();
                break;
            }
            txt1 += stueck;
        }
    } else {
        txt1 = haupt;
    }

    // Line 2: genesis and additions (by option), then the colours.
    QString teil;
    if (langtxtmitgenese == JA && !sgenese.isEmpty()) {
        if (sgenese.size() < l2) {
            teil = sgenese;
            versaeubern(teil);
        } else {
            platform::beep();
        }
    }
    if (langtxtmitzusatz == JA) {
        for (int sp : {bbbb, cccc, dddd, drei}) {
            const QString& z = azusatz[sp];
            if (!z.isEmpty() && z.size() < l2 - teil.size()) {
                // The genesis carries no comma of its own: without one the
                // genesis and the first column text would run together.
                if (!teil.isEmpty() && !teil.endsWith(QStringLiteral(", ")))
                    teil += QStringLiteral(", ");
                teil += z + QStringLiteral(", ");
            }
        }
        versaeubern(teil);
    }
    // Colours take precedence over genesis and additions. With l2 = 20, a part of 12 characters
    // and colours of 8 give 12 + 8 + 2 = 22, so the whole part is dropped with a beep and the
    // colours stand alone.
    if (teil.isEmpty() && sfarbe.size() <= l2) {
        txt2 = sfarbe;
    } else if (!teil.isEmpty() && teil.size() + sfarbe.size() + 2 <= l2) {
        txt2 = teil + QStringLiteral(" , ") + sfarbe;
    } else {
        platform::beep();
        // Because the member itself is cut, a later getlangtextsoloquor also returns the shortened
        // colours.
        if (sfarbe.size() > l2)
            sfarbe = sfarbe.left(l2); // the stored colour text stays cut
        txt2 = sfarbe;
    }
    txt2 = ohneFuehrendeLeerzeichen(txt2);

    // Line 3: the secondary soils; what does not fit moves up into line 2.
    if (spetron.size() > l3) {
        const QString s = spetron.trimmed();
        QStringList stuecke;
        qsizetype start = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s.at(i) == QLatin1Char(',')) {
                // The comma stays with the piece before it, and the blank after it begins the next
                // piece: "kiesig, tonig" gives "kiesig," and " tonig".
                stuecke << s.mid(start, i - start + 1);
                start = i + 1;
            }
        }
        if (start < s.size())
            stuecke << s.mid(start);
        for (const QString& stueck : stuecke) {
            const QString st = stueck.trimmed();
            if (txt2.size() + st.size() + 2 < l2) {
                txt2 = txt2.isEmpty() ? st : txt2 + QStringLiteral(", ") + st;
            } else if (txt3.size() + stueck.size() + 2 >= l3) {
                platform::beep();
                break;
            } else {
                txt3 += stueck;
            }
        }
    } else {
        txt3 = spetron;
    }
    versaeubern(txt1);
    versaeubern(txt2);
    versaeubern(txt3);
    txt2 = ohneFuehrendeLeerzeichen(txt2);
    txt3 = ohneFuehrendeLeerzeichen(txt3);
}

// Appends a part followed by ", ". In row 1, with the separator option set, the comma before the
// part is replaced by a joining word or sign: with option 1, "Sand, " and "Kies" become "Sand +
// Kies, ". Genesis and stratigraphy pass through here as well as the main soil.
void tsep::hauptbodenanfuegen(QString& text, int k, const QString& feldtext) const
{
    // An empty field adds nothing, not even the joining word, so the parts
    // around it keep their comma.
    if (QStringView(feldtext).trimmed().isEmpty())
        return;
    if (k == 1 && hauptbodenmitundtrennen > 0 && !QStringView(text).trimmed().isEmpty()) {
        text = text.trimmed();
        if (text.endsWith(QLatin1Char(','))) {
            text.chop(1);
            if (hauptbodenmitundtrennen == 1)
                text += QStringLiteral(" + ");
            else if (hauptbodenmitundtrennen == 3)
                text += QStringLiteral(" / ");
            else
                text += (graphikenglisch && graphikenglisch()) ? QStringLiteral(" and ")
                                                               : QStringLiteral(" und ");
        }
    }
    text.append(feldtext).append(u", ");
}

// Builds the text of one record row by walking its seven positions, so the assignment decides the
// order of the parts. Parts are appended with a trailing ", ", and versaeubern runs once over the
// finished text.
QString tsep::getlangtextsoloquor(int inr) const
{
    QString text;
    for (int i = 1; i <= 7; ++i) {
        switch (zuordnungfeld(inr, i)) {
        case sdHauptboden:
            hauptbodenanfuegen(text, inr, spetroh);
            break;
        case sdGenese:
            hauptbodenanfuegen(text, inr, sgenese);
            break;
        case sdStrati:
            hauptbodenanfuegen(text, inr, sstrati);
            break;
        case sdNebenboden:
            text.append(spetron).append(u", ");
            break;
        case sdFarbe:
            text.append(sfarbe).append(u", ");
            break;
        case sdZusaetze:
            for (int sp : {bbbb, cccc, dddd, drei})
                if (!azusatz[sp].isEmpty())
                    text.append(azusatz[sp]).append(u", ");
            break;
        case sdProben:
            for (int n = 1; n <= 9; ++n) {
                QString sp1, sp2, sp3;
                getspalte456(n, sp1, sp2, sp3, 2000, 2000, 2000);
                double t = 0;
                // A sample is listed only if its depth text passes strengzahl, even when its other
                // columns are filled.
                if ((sp1.isEmpty() && sp2.isEmpty() && sp3.isEmpty()) || !sepintern::strengzahl(sp3, t))
                    continue;
                if (probentextmit2tiefen == NEIN)
                    text += sepintern::festkomma(t, 2) + QLatin1Char(' ');
                text += sp1 + QLatin1Char(' ') + sp2 + QStringLiteral(", ");
            }
            break;
        default:
            break;
        }
    }
    versaeubern(text);
    return text;
}

// Collects codes in the order in which the assignment places main soil, secondary soils and
// genesis over rows 1 to 3. Codes of 0 take no place: 5, 0, 7 followed by 3 give 5, 7, 3 and 0 for
// the unused fourth. A negative code does take a place, as 0.
void tsep::getcodenummern(int& ib1, int& ib2, int& ib3, int& ib4) const
{
    // At most 12 codes are collected; the first four are given out.
    std::array<int, 12> liste{};
    size_t anzahl = 0;
    for (int r = 1; r <= 3; ++r) {
        for (int p = 1; p <= 7; ++p) {
            int gruppe = 0;
            switch (zuordnungfeld(r, p)) {
            case sdHauptboden:
                gruppe = 1;
                break;
            case sdNebenboden:
                gruppe = 2;
                break;
            case sdGenese:
                gruppe = 3;
                break;
            default:
                break;
            }
            if (gruppe == 0)
                continue;
            for (int k = 1; k <= k1234[gruppe] && anzahl < liste.size(); ++k)
                if (i1234[gruppe][k] != 0)
                    liste[anzahl++] = std::max(0, i1234[gruppe][k]);
        }
    }
    ib1 = liste[0];
    ib2 = liste[1];
    ib3 = liste[2];
    ib4 = liste[3];
}

void tsep::getgruppequor(QString& gruppe, int lctxt) const
{
    gruppe = ohneFuehrendeLeerzeichen(azusatz[hhhh]);
    gruppe.remove(QLatin1Char(','));
    // QString::left returns the whole text for a negative length, hence the lower bound of 0.
    gruppe = gruppe.left(std::max(0, lctxt));
}

void tsep::getgrundwasserallgemein(int art, double& tief, QString& gwstr) const
{
    // A depth of -1 tells the caller that nothing is recorded for this kind. A text of more than
    // 200 characters is withheld, but its depth is still given.
    tief = -1;
    gwstr.clear();
    if (art < 1 || art > 6 || grundwassertiefe[art] < 0)
        return;
    tief = grundwassertiefe[art];
    const QString zahl = sepintern::festkomma(tief, 2);
    if (zahl.size() + 1 + grundwasserstr[art].size() < 201)
        gwstr = zahl + QLatin1Char(' ') + grundwasserstr[art];
}

void tsep::getspalte456(int ispa, QString& sp1, QString& sp2, QString& sp3, int l1, int l2, int l3) const
{
    sp1.clear();
    sp2.clear();
    sp3.clear();
    if (ispa < 1 || ispa > 9)
        return;
    const auto& p = proben_erg[ispa];
    sp1 = p[2];
    sp1.remove(QLatin1Char('('));
    sp1.remove(QLatin1Char(')'));
    sp1 = sp1.left(std::max(0, l1));
    sp2 = p[1];
    const qsizetype auf = sp2.indexOf(QLatin1Char('('));
    // Everything up to the first opening bracket goes, then the first closing one: "GP(12)"
    // becomes "12".
    if (auf >= 0)
        sp2.remove(0, auf + 1);
    const qsizetype zu = sp2.indexOf(QLatin1Char(')'));
    if (zu >= 0)
        sp2.remove(zu, 1);
    sp2 = sp2.left(std::max(0, l2));
    // The depth range is added after the cut, so l2 does not count it: "12" with the depths 1.0
    // and 2.0 becomes "12 (1.0-2.0)".
    if (!p[3].isEmpty())
        sp2 += QStringLiteral(" (") + p[3] + QLatin1Char('-') + p[0] + QLatin1Char(')');
    sp3 = p[0].left(std::max(0, l3));
}

void tsep::getprobenart(int ispa, int& iart) const
{
    iart = (ispa >= 1 && ispa <= 9) ? artderprobe[ispa] : 0;
}

QString tsep::getprobentext() const
{
    QStringList teile;
    for (int n = 1; n <= aktanzproben && n <= 9; ++n) {
        const auto& p = proben_erg[n];
        QString s = p[0].trimmed() + p[1].trimmed();
        if (!p[2].trimmed().isEmpty())
            s += QLatin1Char(',') + p[2].trimmed();
        teile << s;
    }
    return news(QLatin1Char('/'), QLatin1Char(' '), teile.join(QLatin1Char(';'))).trimmed();
}

// Wraps once: z1 gets at most n characters before cleaning, z2 the whole remainder. A limit of 0
// or less leaves both empty.
void tsep::getspalteallgemein(const QString& text, QString& z1, QString& z2, int n) const
{
    QString s = text.trimmed(); // text may be one of the output lines
    z1.clear();
    z2.clear();
    if (n <= 0)
        return;
    if (s.size() <= n) {
        z1 = s;
    } else {
        qsizetype schnitt = -1;
        // The search starts at index n, not n - 1, because a separator there still leaves n
        // characters for z1. "Sand kiesig" with n = 6 is cut at index 4; without a separator the
        // cut falls at n. A hyphen at the cut disappears from both lines.
        for (qsizetype i = std::min<qsizetype>(n, s.size() - 1); i > 0; --i) {
            if (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('-')) {
                schnitt = i;
                break;
            }
        }
        if (schnitt < 0)
            schnitt = n;
        z1 = s.left(schnitt);
        z2 = s.mid(schnitt).trimmed();
        if (z2.startsWith(QLatin1Char('-')))
            z2.remove(0, 1);
    }
    for (QString* z : {&z1, &z2}) {
        // A cut at the blank before a " , " joiner leaves the comma at the start of z2.
        while (z->startsWith(QLatin1Char(',')))
            z->remove(0, 1);
        versaeubern(*z);
    }
}

void tsep::getspalteab(QString& z1, QString& z2, QString& z3, QString& z4, int n) const
{
    QString text = spetroh;
    incst(text, QStringLiteral(" , "), spetron);
    incst(text, QStringLiteral(" , "), azusatz[bbbb]);
    QString rest;
    getspalteallgemein(text, z1, rest, n);
    // Passing rest as both input and output works because getspalteallgemein copies its input
    // before clearing the outputs. z4 takes all that is left and may be longer than n.
    getspalteallgemein(rest, z2, rest, n);
    getspalteallgemein(rest, z3, z4, n);
}

void tsep::getspalteh(QString& z1, int n) const { z1 = azusatz[hhhh].trimmed().left(std::max(0, n)); }

void tsep::getspalte3(std::array<QString, 9>& zeilen, int n) const
{
    QString rest = azusatz[drei];
    for (int i = 0; i < 8; ++i) {
        QString naechste;
        getspalteallgemein(rest, zeilen[size_t(i)], naechste, n);
        rest = naechste;
    }
    // The ninth line is cut hard at n characters, without looking for a word boundary; text beyond
    // it is lost.
    zeilen[8] = rest.left(std::max(0, n));
}
