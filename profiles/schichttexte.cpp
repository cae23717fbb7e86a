/*
 * Lays out a layer's texts into lines, draws them beside the log column, and applies an
 * interpreted short text to the profile. teileschichttext fills the shared array textzeilen;
 * textpasst and schreibeschichttext read whatever was laid out last, so the layout call must come
 * before them and its mode and anzahl must be handed on to the drawing. interpretiereschicht takes
 * a separate path: it runs the interpreter sep, copies the results into the layer and edits the
 * consistency list. Intervals it gives up can remain there with code 0 until bereinigekonsistenzen
 * removes them.
 */
#include "profiles/schichttexte.h"

#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "sep/sepfehlerdialog.h"

#include <algorithm>
#include <cmath>

std::array<QString, kTextzeilenMax + 1> textzeilen;
std::array<float, 251> schichttextrand{};
double texttiefe = 0, vorigetexttiefe = 0;

void teileschichttext(const QString& a1, const QString& a2, const QString& b, qint32& anzahl, double& hoehe,
                      quint8 modus, quint8 anschlaege, quint8 eng, quint8 tiefelinks, double ha1, double ha2,
                      double ht)
{
    // Lines of the previous layout must go first, because textpasst counts every line that has
    // text.
    for (QString& z : textzeilen)
        z.clear();
    switch (modus) {
    case 101:
    case 102:
        textzeilen[1] = a1;
        textzeilen[2] = a2;
        textzeilen[3] = b;
        // Here textzeilen holds the three texts, not the drawn lines: mode 101 puts them all on
        // one line, mode 102 gives B a second line of its own.
        anzahl = (modus == 102 && !b.isEmpty()) ? 2 : 1;
        break;
    case 103:
    case 104: {
        anzahl = 1;
        QString puffer;
        int zeile = 1;
        if (modus == 104) {
            textzeilen[1] = a1;
            zeile = 2;
        } else {
            puffer = a1;
        }
        // Only texts that are there are joined: an empty A2 or B must not
        // leave a ", " behind.
        for (const QString* t : {&a2, &b}) {
            if (t->isEmpty())
                continue;
            if (!puffer.isEmpty())
                puffer += QStringLiteral(", ");
            puffer += *t;
        }
        // A text may already end in a comma: "Sand," joined with "grau" gives "Sand,, grau", and
        // the second comma becomes a blank.
        for (int i = 1; i < puffer.size(); ++i)
            if (puffer[i] == u',' && puffer[i - 1] == u',')
                puffer[i] = u' ';
        // A line ends after a blank or comma that makes it longer than
        // anschlaege; each line is a piece of the text.
        qsizetype anfang = 0;
        for (qsizetype i = 0; i < puffer.size() && zeile <= kTextzeilenMax; ++i) {
            const QChar c = puffer[i];
            if ((c == u' ' || c == u',') && i - anfang + 1 > anschlaege) {
                textzeilen[size_t(zeile++)] = puffer.mid(anfang, i - anfang + 1);
                anfang = i + 1;
            }
        }
        // The rest after the last cut becomes the final line; once all 20 lines are taken, further
        // text is dropped.
        if (zeile <= kTextzeilenMax && anfang < puffer.size())
            textzeilen[size_t(zeile)] = puffer.mid(anfang);
        for (int i = kTextzeilenMax; i >= 1; --i)
            if (!textzeilen[size_t(i)].isEmpty()) {
                anzahl = i;
                break;
            }
        break;
    }
    default:
        return;
    }
    // Example for mode 103 with three lines, ha1 0.4 and ht 0.5: the height is 0.5 + 1.44 = 1.94,
    // and eng 5 makes it 2.44. With tiefelinks 5 it is 0.1 + 1.44 = 1.54, whatever eng says.
    const double o = tiefelinks != 5 ? ht : (modus == 101 ? 0.3 : 0.2) * ht;
    switch (modus) {
    case 101:
        hoehe = o + 1.2 * ha1;
        break;
    case 102:
    case 103:
        hoehe = o + 1.2 * anzahl * ha1;
        break;
    default:
        hoehe = o + 1.2 * (ha1 + (anzahl - 1) * ha2);
        break;
    }
    if (eng == 5 && tiefelinks != 5)
        hoehe += ht;
}

void schreiberechtsbuendig(const QString& text, bool direkt)
{
    tcsendhinterlegt(text, direkt);
    // Stepping back one width per character puts the position at the text's start, so the next
    // call continues to its left. The pieces of a line must therefore be sent last piece first.
    for (QChar c : text)
        gspaceprop(c, -1);
}

void merketextrand(float& grenze, bool rechts)
{
    double x = 0, y = 0;
    holeposition(x, y);
    if (rechts)
        grenze = float(std::max(double(grenze), x));
    else
        grenze = float(std::min(double(grenze), x));
}

void schreibeschichttext(qint32 anzahl, quint8 modus, qint32 rechts, qint32 schicht, double groessea1,
                         double groessea2)
{
    if (bohrprofiltexteeintragen == NEIN)
        return;
    const bool r = rechts == 5;
    float& rand = schichttextrand[size_t(std::clamp(schicht, 0, 250))];
    // Has to run right after a text is drawn and before positn moves away: only then is the
    // position the text's end farthest from the column.
    auto merke = [&] { merketextrand(rand, r); };
    const QString& z1 = textzeilen[1];
    const QString& z2 = textzeilen[2];
    const QString& z3 = textzeilen[3];
    const QString komma = QStringLiteral(", ");
    double sx = 0, sy = 0;
    auto start = [&] { holeposition(sx, sy); };
    /// One line of the block: starting at the position right of the column,
    /// ending there left of it.
    auto zeile = [&](const QString& t) {
        if (r)
            typecshinterlegtdirekt(t);
        else
            schreiberechtsbuendig(t, false);
    };
    switch (modus) {
    case 101:
        ctrmag(groessea1);
        linefd(0.1);
        // Left of the column the pieces go out as B, A2, A1, each with the comma that follows it
        // in reading order; on the right they go forward, each with the comma before it.
        if (!r) {
            ctrmag(groessea2);
            schreiberechtsbuendig(z3, true);
            schreiberechtsbuendig(z2 + (z3.isEmpty() ? QString() : komma), true);
            ctrmag(groessea1);
            schreiberechtsbuendig(z1 + ((z2.isEmpty() && z3.isEmpty()) ? QString() : komma), true);
        } else {
            typecshinterlegtdirekt(z1);
            ctrmag(groessea2);
            typecshinterlegtdirekt(((!z1.isEmpty() && !z2.isEmpty()) ? komma : QString()) + z2);
            typecshinterlegtdirekt(((!z3.isEmpty() && (!z1.isEmpty() || !z2.isEmpty())) ? komma : QString()) +
                                   z3);
        }
        break;
    case 102:
        ctrmag(groessea1);
        // The start rises by 0.6 per line while lines are 1.2 apart, which keeps the block centred
        // on one level: with equal letter sizes one line sits at 0.1, two at -0.5 and 0.7.
        linefd(0.7 - 0.6 * anzahl);
        if (!r) {
            ctrmag(groessea2);
            start();
            zeile(z2);
            merke();
            ctrmag(groessea1);
            zeile(z1 + (z2.isEmpty() ? QString() : komma));
            merke();
            ctrmag(groessea2);
            positn(sx, sy);
            linefd(1.2);
            zeile(z3);
            merke();
        } else {
            start();
            zeile(z1);
            merke();
            ctrmag(groessea2);
            zeile(((!z1.isEmpty() && !z2.isEmpty()) ? komma : QString()) + z2);
            merke();
            positn(sx, sy);
            linefd(1.2);
            zeile(z3);
            merke();
        }
        break;
    case 103:
        ctrmag(groessea1);
        linefd(0.7 - 0.6 * anzahl);
        start();
        for (int i = 1; i <= std::min(anzahl, kTextzeilenMax); ++i) {
            // Wrapped pieces keep the blank they were cut after; untrimmed, a line left of the
            // column would stand off from its edge.
            zeile(textzeilen[size_t(i)].trimmed());
            merke();
            positn(sx, sy);
            linefd(1.2 * i);
        }
        break;
    case 104:
        ctrmag(groessea2);
        // Two moves, because line feeds follow the current letter size: the lines from 2 on are
        // allowed for in groessea2, the first in groessea1.
        linefd(0.7 - 0.6 * (anzahl - 1));
        ctrmag(groessea1);
        linefd(-0.6);
        start();
        for (int i = 1; i <= std::min(anzahl, kTextzeilenMax); ++i) {
            zeile(textzeilen[size_t(i)].trimmed());
            merke();
            positn(sx, sy);
            if (i == 1)
                ctrmag(groessea2);
            linefd(1.2);
            start();
        }
        break;
    default:
        break;
    }
}

bool textpasst(double hoehe1, double hoehe2)
{
    int n = 0;
    for (int i = 1; i <= kTextzeilenMax; ++i)
        n += !textzeilen[size_t(i)].isEmpty();
    double x0 = 0, y0 = 0;
    holeposition(x0, y0);
    double x = 0, y1 = 0, y2 = 0;
    positn(x0, hoehe1);
    holeposition(x, y1);
    positn(x0, hoehe2);
    holeposition(x, y2);
    positn(x0, y0);
    const double abstand = std::abs(y1 - y2);
    const double noetig = getzeichenhoehe() * n * 2.5;
    // A NaN would make the comparison below false, so it is caught here and counts as fitting.
    // Three lines of height 0.2 need more than 1.5; exactly 1.5 does not fit.
    if (std::isnan(abstand) || std::isnan(noetig))
        return true;
    return abstand > noetig;
}

qint32 konsistenzcode(qint32 bits)
{
    // The order of the three steps decides: a pair overrides single codes, and a bit from 0x100 up
    // overrides both. 0x60 goes from 2 to 3 to 23, 0x70 ends at 34, 0x160 at 8. No bits give 0,
    // the code bereinigekonsistenzen drops.
    qint32 code = 0;
    const std::pair<qint32, qint32> einzeln[] = {{0x80, 1}, {0x40, 2}, {0x20, 3}, {0x10, 4},
                                                 {0x08, 5}, {0x04, 6}, {0x02, 7}, {0x01, 7}};
    for (const auto& [maske, c] : einzeln)
        if ((bits & maske) == maske)
            code = c;
    const std::pair<qint32, qint32> paare[] = {{0x60, 23}, {0x30, 34}, {0x18, 45}, {0x0C, 56}};
    for (const auto& [maske, c] : paare)
        if ((bits & maske) == maske)
            code = c;
    for (int k = 0; k < 9; ++k)
        if (bits & (0x100 << k))
            code = 8 + k;
    return code;
}

namespace
{

bool nah(double a, double b) { return std::abs(a - b) < 1e-4; }

void tauschekon(konsz& a, konsz& b) { std::swap(a, b); }

} // namespace

bool interpretiereschicht(rks& p, int n, const QString& kurztext)
{
    if (!sep || n < 1 || n > kSchichtenMax || !p.schicht || !(*p.schicht)[n])
        return true;
    lag& s = p.lage(n);
    const QString caption = p.bez + QStringLiteral(" Schicht: ") + intzutext(n, 0);
    // The getters below read the result of this run, so it must come first. Errors are shown, but
    // what was read is still applied.
    const std::vector<SepFehler> fehler = sep->interpretiere(kurztext, sep->altecodenummernvergabe);
    if (!fehler.empty())
        zeigesepfehler(caption, fehler);

    const float alt = s.tiefe;
    // A depth the short text does not give (the run has listed the error)
    // must not wipe the depth the layer has.
    if (sep->tiefegelesen())
        s.tiefe = sep->gettiefe();
    s.ftxt = sep->getlangtextsoloquor(1);
    s.dtxt11 = sep->getlangtextsoloquor(2);
    s.dtxt2l = sep->getlangtextsoloquor(3);
    QString gruppe;
    sep->getgruppequor(gruppe, 45);
    s.gruppe = gruppe.left(45);
    s.sktxt1 = sep->getkurztext();
    if (sep->altecodenummernvergabe == 5) {
        s.bodart[1] = sep->geti1();
        s.bodart[2] = sep->geti2();
        s.bodart[3] = sep->geti3();
        s.bodart[4] = sep->geti4();
    } else {
        int b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        sep->getcodenummern(b1, b2, b3, b4);
        s.bodart[1] = b1;
        s.bodart[2] = b2;
        s.bodart[3] = b3;
        s.bodart[4] = b4;
    }

    // Groundwater levels found in the short text replace the profile's.
    struct Gw {
        void (tsep::*getter)(double&, QString&) const;
        QString* text;
        float* stand;
        QString* davor;
    };
    const Gw gws[] = {
        {&tsep::getgrundwasserruhe, &p.gwpruhe_str, &p.gwpruhe, nullptr},
        {&tsep::getgrundwasserangest, &p.gwpang_str, &p.gwpang, nullptr},
        {&tsep::getgrundwasserende, &p.gwpnb_str, &p.gwpnb, nullptr},
        {&tsep::getgrundwasserarte, &p.gwarte_str, &p.gwarte, &p.gwartedavor_str},
        {&tsep::getgrundwassergefal, &p.gwgefal_str, &p.gwgefal, &p.gwgefaldavor_str},
        {&tsep::getgrundwassergesp, &p.gwgesp_str, &p.gwgesp, &p.gwgespdavor_str},
    };
    for (const Gw& g : gws) {
        // Starting at -1 makes a getter that sets nothing leave the profile's level alone. The
        // negated test also rejects NaN, while 0 is a valid level.
        double stand = -1;
        QString text;
        (sep->*g.getter)(stand, text);
        if (!(stand >= 0))
            continue;
        *g.text = text.left(25);
        *g.stand = float(stand);
        if (g.davor)
            *g.davor = QStringLiteral("W");
    }

    // The consistency interval of the layer follows its (possibly moved) depth.
    const qint32 bits = sep->getkonsistenz();
    const qint32 k = konsistenzcode(bits);
    const float oben = n == 1 ? 0.0f : p.lage(n - 1).tiefe;
    const float neu = s.tiefe;
    const bool verschoben = std::abs(double(alt) - double(neu)) > 1e-4;
    const bool hatnaechste = n < p.schct && n < kSchichtenMax && (*p.schicht)[n + 1];
    const double naechste = hatnaechste ? double(p.lage(n + 1).tiefe) : 0.0;
    // Moves the top of the next layer's interval along. With the next layer at 4.0, a depth
    // changed from 2.0 to 2.5 turns 2.0-4.0 into 2.5-4.0; a change to 4.5 passes the next layer,
    // and the swap stores 4.0-4.5.
    auto folgendeanpassen = [&](int ab, int bis) {
        for (int i = ab; i <= bis; ++i) {
            konsz& e = p.kon[i];
            if (nah(e.von, alt) && nah(e.bis, naechste)) {
                e.von = neu;
                if (e.bis < e.von)
                    std::swap(e.von, e.bis);
                return;
            }
        }
    };
    p.konct = std::clamp(p.konct, 0, kKonsistenzenMax);
    if (bits != 0 && p.konct < kKonsistenzenMax) {
        int e = 0;
        for (int i = 1; i <= p.konct && e == 0; ++i)
            if (p.kon[i].von == oben && p.kon[i].bis == neu)
                e = i;
        if (e == 0) {
            if (verschoben)
                for (int i = 1; i <= p.konct; ++i)
                    if (nah(p.kon[i].bis, alt) && nah(p.kon[i].von, oben)) {
                        // Only marks the interval that ended at the old depth; it keeps its place
                        // until bereinigekonsistenzen drops it.
                        p.kon[i].konart = 0;
                        break;
                    }
            e = ++p.konct;
        }
        if (verschoben && hatnaechste)
            folgendeanpassen(1, p.konct - 1);
        p.kon[e].von = oben;
        p.kon[e].bis = neu;
        p.kon[e].konart = k;
    } else if (bits == 0 && p.konct > 0) {
        // After a move the list still holds the interval under the old depth, so that is the one
        // to look for.
        const float gesucht = verschoben ? alt : neu;
        int e = 0;
        for (int i = 1; i <= p.konct && e == 0; ++i)
            if (p.kon[i].von == oben && p.kon[i].bis == gesucht)
                e = i;
        if (e != 0) {
            if (verschoben && hatnaechste)
                folgendeanpassen(e + 1, p.konct);
            p.kon[e].konart = 0;
            // Neighbour swaps carry the entry to the end with the others in order; the smaller
            // count then cuts it off.
            for (int j = e + 1; j <= p.konct; ++j)
                tauschekon(p.kon[j - 1], p.kon[j]);
            --p.konct;
        }
    }

    // Samples of the short text go into side-text column 1.
    for (int i = 1; i <= 9; ++i) {
        QString sp1, sp2, sp3;
        sep->getspalte456(i, sp1, sp2, sp3, 25, 25, 25);
        int art = 0;
        sep->getprobenart(i, art);
        double t = 0;
        if ((sp1 + sp2 + sp3).isEmpty() || p.txtct1 >= kSeitentexteMax || !textzureal(sp3, t) ||
            !std::isfinite(t))
            continue;
        // An entry at the same depth is overwritten, so interpreting the same text again does not
        // double its samples.
        int e = 0;
        for (int j = 1; j <= p.txtct1 && e == 0; ++j)
            if (nah(p.txtli1[j].tiefe, t))
                e = j;
        if (e == 0)
            e = ++p.txtct1;
        p.txtli1[e].tiefe = float(t);
        p.txtli1[e].txtli = sp1 + QLatin1Char(' ') + sp2;
        p.txtli1[e].artderprobe = art;
        p.txtli1[e].mittiefe = quint8(mittiefestandard);
    }
    return true;
}

void bereinigekonsistenzen(rks& p)
{
    p.konct = std::clamp(p.konct, 0, kKonsistenzenMax);
    // Each i fetches the next interval that has a code, so the kept ones stay in order: codes 0,
    // 2, 0, 3 become 2, 3, 0, 0.
    for (int i = 1; i <= p.konct; ++i)
        for (int j = i + 1; j <= p.konct; ++j)
            if (p.kon[i].konart == 0)
                tauschekon(p.kon[i], p.kon[j]);
    int anzahl = 0;
    for (int i = 1; i <= p.konct; ++i) {
        if (p.kon[i].konart != 0)
            ++anzahl;
        else
            p.kon[i].von = p.kon[i].bis = 0;
    }
    p.konct = anzahl;
}
