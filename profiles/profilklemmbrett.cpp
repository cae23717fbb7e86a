/*
 * Writes a profile or an lrs record to a clipboard block as a plain sequence of values and reads
 * it back. The block carries no field names, so each put function and its get function must walk
 * the same fields in the same order; a change to one needs the same change in the other. Reading
 * goes through Leser, which notes missing values in a single flag, while counts are checked at
 * once because they steer the loops. Level texts travel as text, and their numbers are derived
 * again on reading. A get function that returns false has already overwritten part of its target.
 */
#include "profiles/profilklemmbrett.h"

#include "base/klemmbrett.h"
#include "profiles/profilbloecke.h"
#include "profiles/profildaten.h"
#include "sep/sepdaten.h"

namespace
{

/// Reads values in order and remembers whether the block ran out.
struct Leser {
    tklemmbrett& ck;
    bool ok = true; ///< every value was there
    // The read stands before `&& ok` on purpose: it takes place even after an earlier failure,
    // whereas the reverse order would skip it. Once false, the flag stays false.
    template <class T> void str(T& s) { ok = ck.getstr(s) && ok; }
    void byte(quint8& b) { ok = ck.getbyte(b) && ok; }
    void ganz(qint32& i) { ok = ck.getint(i) && ok; }
    void kurz(qint8& i) { ok = ck.getsint(i) && ok; }
    void sing(float& r) { ok = ck.getsing(r) && ok; }
    void doub(double& r) { ok = ck.getdoub(r) && ok; }
    /// A soil code, taken as the document keeps it (out of range: 0).
    void code(qint32& c)
    {
        // A code out of range is corrected and does not make the block fail.
        ganz(c);
        c = bodencodeimbereich(c);
    }
    void farbe(rcolor_ext& c)
    {
        byte(c.r);
        byte(c.g);
        byte(c.b);
    }
    /// A count that must lie in 0..grenze.
    bool anzahl(qint32& n, int grenze)
    {
        ganz(n);
        // Also false when any earlier value was missing, so no loop starts on a count from a block
        // that has already run out. The limit itself is allowed: with grenze 4, a count of 4
        // passes and 5 fails.
        ok = ok && n >= 0 && n <= grenze;
        return ok;
    }
};

/// Writes values in order: the counterpart of Leser where both sides walk
/// the same fields.
struct Schreiber {
    // Has the same method names as Leser so that one template can drive both. Soil codes go out
    // unchecked; the range is enforced on reading.
    tklemmbrett& ck;
    void str(const QString& s) { ck.plusstr(s); }
    void ganz(const qint32& i) { ck.plusint(i); }
    void code(const qint32& c) { ck.plusint(c); }
    void kurz(const qint8& i) { ck.plussint(i); }
    void sing(const float& r) { ck.plussing(r); }
};

/// The fields of one backfill entry (`verfuellung`: with its diameter and
/// second text) or casing entry, in block order; S is a Leser or a Schreiber.
template <class S, class V> void verfuellausbaufelder(S& s, V& v, bool verfuellung)
{
    // Sharing this walk keeps both directions in step. A backfill entry takes 10 values and a
    // casing entry 8, so a wrong `verfuellung` flag would shift everything that follows.
    s.sing(v.tiefe);
    if (verfuellung)
        s.sing(v.vdm);
    s.kurz(v.mitsepkurz);
    s.str(v.sep);
    s.str(v.ftxt);
    if (verfuellung)
        s.str(v.dtxt1);
    for (int k = 1; k <= 4; ++k)
        s.code(v.bodart[k]);
}

void farbe(tklemmbrett& ck, const rcolor_ext& c)
{
    // The order r, g, b has to match Leser::farbe.
    ck.plusbyte(c.r);
    ck.plusbyte(c.g);
    ck.plusbyte(c.b);
}

/// The text of a level as the block carries it: the text itself when it is
/// a number, else "0.0".
QString zahltext(const QString& t)
{
    double w = 0;
    // The number is needed only for the test. The text goes out as typed, so "2.50" stays "2.50"
    // and is not reformatted.
    return liesrealzahl(t, w) ? t : QStringLiteral("0.0");
}

/// The number of a level text: its value, 0 for a text that is no number,
/// `wert` unchanged for an empty text.
void zahlaus(const QString& t, float& wert)
{
    if (t.isEmpty())
        return;
    double w = 0;
    // Unlike in the input dialogs, an unreadable text does not keep the previous number here but
    // sets it to 0.
    wert = liesrealzahl(t, w) ? float(w) : 0.0f;
}

} // namespace

void rksputklemmbrett(rks& p, tklemmbrett& ck)
{
    // Without one of these parts nothing at all is written, so no half block arises.
    if (!p.sepdat || !p.verfuell || !p.ausbau)
        return;
    // Brings the numbers in the profile into line with their texts; the block itself carries only
    // the texts.
    zahlaus(p.hoehetext, p.myhoehe);
    zahlaus(p.verfuellhoehetext, p.verfuellhoehe);
    ck.plusstr(p.artbezeichnunghoehe);
    ck.plusbyte(p.texteeng);
    // The separation header is written by its own object. Its place between these values is part
    // of the block order.
    p.sepdat->sepkopputklemmbrett(ck);
    ck.plusdoub(p.txtabstd1);
    for (quint8 b : {p.txtlmr1, p.txtuntstrich1, p.arttxtabshoehe1, p.txtmitrahmen1, p.mitrahmenfarbe1})
        ck.plusbyte(b);
    farbe(ck, p.txtlifarbe1);
    farbe(ck, p.textli_1_txtfarbe);
    ck.plusdoub(p.txtabstd2);
    // Not the same list as for the first column: unten_auf sits before the last byte, which makes
    // six bytes instead of five.
    for (quint8 b : {p.txtlmr2, p.txtuntstrich2, p.arttxtabshoehe2, p.txtmitrahmen2, p.unten_auf, p.mitrahmenfarbe2})
        ck.plusbyte(b);
    farbe(ck, p.txtlifarbe2);
    farbe(ck, p.textli_2_txtfarbe);
    ck.plusstr(p.bez);
    ck.plusint(p.hoehenaufokverf);
    ck.plusbyte(p.mehrzeilig);
    ck.plusbyte(p.maxanschlaege);
    ck.plusint(p.kurztextnehmen);
    ck.plusint(p.bodengruppenehmen);
    ck.plusint(p.homogenbereichnehmen);
    ck.plusstr(p.textunter);
    ck.plusint(p.bohrung_brunnen);
    ck.plusstr(zahltext(p.hoehetext));
    ck.plussing(p.hoeheversatz);
    ck.plusstr(zahltext(p.verfuellhoehetext));
    ck.plusint(p.profilnachrechts);
    ck.plusint(p.tiefelinks);
    ck.plussing(p.xpos);
    ck.plusstr(p.myguid);
    // The order here is nb, ruhe, ang, which differs from the dialogs; the reader follows the same
    // order.
    ck.plusstr(zahltext(p.gwpnb_str));
    ck.plusstr(zahltext(p.gwpruhe_str));
    ck.plusstr(zahltext(p.gwpang_str));
    ck.plussing(p.gwabstdvomprofil);
    ck.plusstr(p.gwartedavor_str);
    ck.plusstr(zahltext(p.gwarte_str));
    ck.plusstr(p.gwgefaldavor_str);
    ck.plusstr(zahltext(p.gwgefal_str));
    ck.plusstr(p.gwgespdavor_str);
    ck.plusstr(zahltext(p.gwgesp_str));
    ck.plussing(p.bohrbreite);
    ck.plusdoub(p.bimrechtswert);
    ck.plusdoub(p.bimhochwert);
    for (int seite = 1; seite <= 2; ++seite) {
        const qint32 n = seite == 1 ? p.txtct1 : p.txtct2;
        const prvec& li = seite == 1 ? p.txtli1 : p.txtli2;
        // The count goes ahead of its entries because the reader needs it to know how many to
        // fetch. Entries count from 1.
        ck.plusint(n);
        for (int i = 1; i <= n && i <= kSeitentexteMax; ++i) {
            ck.plussing(li[i].tiefe);
            ck.plusint(li[i].artderprobe);
            ck.plusbyte(li[i].mittiefe);
            ck.plusstr(li[i].txtli);
        }
    }
    ck.plusint(p.konct);
    for (int i = 1; i <= p.konct && i <= kKonsistenzenMax; ++i) {
        ck.plussing(p.kon[i].von);
        ck.plussing(p.kon[i].bis);
        ck.plusint(p.kon[i].konart);
    }
    ck.plusint(p.schct);
    for (int i = 1; i <= p.schct && i <= p.maxschct; ++i) {
        const lag& l = p.lage(i);
        ck.plussing(l.sdm);
        for (const QString& t : {l.ftxt, l.dtxt11, l.dtxt2l, l.sktxt1, l.gruppe})
            ck.plusstr(t);
        for (int k = 1; k <= 4; ++k)
            ck.plusint(l.bodart[k]);
        ck.plussing(l.tiefe);
        ck.plusint(l.myzweihauptbodenartenvonhand);
        for (int k = 1; k <= kHomogenklassenMax; ++k)
            ck.plusint(l.homoklassennr[k]);
        // Separation flag and text are kept in sepdat under the layer number and not in the layer
        // itself, so they are fetched separately.
        const bool mitsep = p.sepdat && p.sepdat->mitsepkurz(i);
        ck.plusstr(mitsep ? QStringLiteral("5") : QStringLiteral("6"));
        ck.plusstr(p.sepdat ? p.sepdat->holesepfordia(i) : QString());
        // A value of the whole profile, repeated with each layer. A profile without layers
        // therefore does not carry it.
        ck.plusint(p.artabshoeherks);
    }
    ck.plusint(p.verfuelldarstellen);
    ck.plusint(p.DVGW_Richtlinie);
    ck.plussing(p.verfuellbreite);
    ck.plusint(p.anzverfuell);
    Schreiber s{ck};
    for (int i = 1; i <= p.anzverfuell && i <= kVerfuellungenMax; ++i)
        verfuellausbaufelder(s, (*p.verfuell)[i], true);
    ck.plusint(p.ausbaudarstellen);
    ck.plussing(p.ausbaubreite);
    ck.plussing(p.okausbau);
    ck.plusint(p.anzausbau);
    for (int i = 1; i <= p.anzausbau && i <= kVerfuellungenMax; ++i)
        verfuellausbaufelder(s, (*p.ausbau)[i], false);
}

bool rksgetklemmbrett(rks& p, tklemmbrett& ck)
{
    // The parts must exist beforehand, since the values are read straight into them; only the room
    // for the layers is requested further down.
    if (!p.sepdat || !p.schicht || !p.verfuell || !p.ausbau)
        return false;
    Leser l{ck};
    p.bez = QString(25, QLatin1Char(' '));
    p.bohrung_brunnen = 0;
    // Clears all possible layers and not just those in the block, so a target that held more
    // layers keeps no old separation.
    for (int i = 1; i <= kSchichtenMax; ++i)
        p.sepdat->sepaufnull(i, mitsepstandard);
    p.selek = true;
    l.str(p.artbezeichnunghoehe);
    l.byte(p.texteeng);
    p.sepdat->sepkopgetklemmbrett(ck);
    l.doub(p.txtabstd1);
    // Pointers are needed because a braced list holds copies: looping over the values themselves
    // would not reach the profile.
    for (quint8* b : {&p.txtlmr1, &p.txtuntstrich1, &p.arttxtabshoehe1, &p.txtmitrahmen1, &p.mitrahmenfarbe1})
        l.byte(*b);
    l.farbe(p.txtlifarbe1);
    l.farbe(p.textli_1_txtfarbe);
    l.doub(p.txtabstd2);
    for (quint8* b :
         {&p.txtlmr2, &p.txtuntstrich2, &p.arttxtabshoehe2, &p.txtmitrahmen2, &p.unten_auf, &p.mitrahmenfarbe2})
        l.byte(*b);
    l.farbe(p.txtlifarbe2);
    l.farbe(p.textli_2_txtfarbe);
    l.str(p.bez);
    l.ganz(p.hoehenaufokverf);
    l.byte(p.mehrzeilig);
    l.byte(p.maxanschlaege);
    l.ganz(p.kurztextnehmen);
    l.ganz(p.bodengruppenehmen);
    l.ganz(p.homogenbereichnehmen);
    l.str(p.textunter);
    l.ganz(p.bohrung_brunnen);
    l.str(p.hoehetext);
    // The number follows directly from the text just read. An empty text leaves the number the
    // target had before.
    zahlaus(p.hoehetext, p.myhoehe);
    l.sing(p.hoeheversatz);
    l.str(p.verfuellhoehetext);
    zahlaus(p.verfuellhoehetext, p.verfuellhoehe);
    l.ganz(p.profilnachrechts);
    l.ganz(p.tiefelinks);
    l.sing(p.xpos);
    l.str(p.myguid);
    // The GUID has to be read to keep the sequence, but is then dropped so that the pasted profile
    // does not share the identity of its source.
    p.myguid.clear();
    l.str(p.gwpnb_str);
    zahlaus(p.gwpnb_str, p.gwpnb);
    l.str(p.gwpruhe_str);
    zahlaus(p.gwpruhe_str, p.gwpruhe);
    l.str(p.gwpang_str);
    zahlaus(p.gwpang_str, p.gwpang);
    l.sing(p.gwabstdvomprofil);
    l.str(p.gwartedavor_str);
    l.str(p.gwarte_str);
    zahlaus(p.gwarte_str, p.gwarte);
    l.str(p.gwgefaldavor_str);
    l.str(p.gwgefal_str);
    zahlaus(p.gwgefal_str, p.gwgefal);
    l.str(p.gwgespdavor_str);
    l.str(p.gwgesp_str);
    zahlaus(p.gwgesp_str, p.gwgesp);
    l.sing(p.bohrbreite);
    l.doub(p.bimrechtswert);
    l.doub(p.bimhochwert);
    for (int seite = 1; seite <= 2; ++seite) {
        qint32& n = seite == 1 ? p.txtct1 : p.txtct2;
        prvec& li = seite == 1 ? p.txtli1 : p.txtli2;
        // A bad count ends the reading at once, because it would drive the loop past the array and
        // misplace every later value.
        if (!l.anzahl(n, kSeitentexteMax))
            return false;
        for (int i = 1; i <= n; ++i) {
            l.sing(li[i].tiefe);
            l.ganz(li[i].artderprobe);
            l.byte(li[i].mittiefe);
            l.str(li[i].txtli);
        }
    }
    if (!l.anzahl(p.konct, kKonsistenzenMax))
        return false;
    for (int i = 1; i <= p.konct; ++i) {
        l.sing(p.kon[i].von);
        l.sing(p.kon[i].bis);
        l.ganz(p.kon[i].konart);
    }
    qint32 schichten = 0;
    // The order matters: the count is checked before room is reserved for it, and the room must
    // exist before p.lage(i) is used below.
    if (!l.anzahl(schichten, kSchichtenMax) || !reserviereschichten(p, schichten))
        return false;
    p.schct = schichten;
    for (int i = 1; i <= schichten; ++i) {
        lag& s = p.lage(i);
        l.sing(s.sdm);
        for (QString* t : {&s.ftxt, &s.dtxt11, &s.dtxt2l, &s.sktxt1, &s.gruppe})
            l.str(*t);
        for (int k = 1; k <= 4; ++k)
            l.code(s.bodart[k]);
        l.sing(s.tiefe);
        l.ganz(s.myzweihauptbodenartenvonhand);
        for (int k = 1; k <= kHomogenklassenMax; ++k)
            l.ganz(s.homoklassennr[k]);
        qint32 mitsep = 6;
        l.ganz(mitsep);
        p.sepdat->setzemitsepkurz(i, mitsep);
        QString sep;
        l.str(sep);
        p.sepdat->setzesep(sep, i);
        // Overwritten with each layer, so the last one decides; with no layers the target keeps
        // its own value.
        l.ganz(p.artabshoeherks);
    }
    l.ganz(p.verfuelldarstellen);
    l.ganz(p.DVGW_Richtlinie);
    l.sing(p.verfuellbreite);
    if (!l.anzahl(p.anzverfuell, kVerfuellungenMax))
        return false;
    // `true` selects the long form with diameter and second text, as on the writing side.
    for (int i = 1; i <= p.anzverfuell; ++i)
        verfuellausbaufelder(l, (*p.verfuell)[i], true);
    l.ganz(p.ausbaudarstellen);
    l.sing(p.ausbaubreite);
    l.sing(p.okausbau);
    if (!l.anzahl(p.anzausbau, kVerfuellungenMax))
        return false;
    for (int i = 1; i <= p.anzausbau; ++i)
        verfuellausbaufelder(l, (*p.ausbau)[i], false);
    // Missing single values show up only here, since the loops run on to their end after a failed
    // read.
    return l.ok;
}

void lrsputklemmbrett(lrs& q, tklemmbrett& ck)
{
    zahlaus(q.hoehetext, q.myhoehe);
    // The number of polygon sets is written although it is a constant, so the reader can take its
    // loop length from the block.
    ck.plusint(kGrenzpolygone);
    for (int k = 1; k <= kGrenzpolygone; ++k) {
        const rgrenz& g = q.grenz[k];
        ck.plusint(g.anzahll);
        ck.plusint(g.darstellen);
        ck.plusint(g.nichteinfaerben);
        farbe(ck, g.polystift);
        ck.plusstr(g.text1);
        ck.plusstr(g.text2);
        for (int i = 1; i <= g.anzahll && i <= kGrenzzeilenMax; ++i) {
            ck.plussing(g.von[i]);
            ck.plussing(g.bis[i]);
            ck.plusint(g.szvon[i]);
            ck.plusint(g.szbis[i]);
        }
    }
    ck.plusstr(q.bezz);
    ck.plusstr(q.txtschlagzahlen);
    // These texts go without a count. Both sides rely on the same kSondierungstexte, and changing
    // it would shift everything behind them in existing blocks.
    for (int i = 1; i <= kSondierungstexte; ++i)
        ck.plusstr(q.lrstxte[i]);
    ck.plusstr(zahltext(q.hoehetext));
    for (float r : {q.hoeheversatz, q.lrsstrichbreit, q.gwfuerlegende, q.xpos})
        ck.plussing(r);
    // The order inside such lists is block order; lrsgetklemmbrett repeats each list with the same
    // members.
    for (qint32 i : {q.szmax, q.schlagdelta, q.tiefelireoh, q.lrsnachlinks})
        ck.plusint(i);
    ck.plussing(q.tiefedelta);
    for (qint32 i : {q.schraflrs, q.lrsmitbez, q.lrsmithoe, q.lrsbez_zereli, q.lrs_pos_vonhand})
        ck.plusint(i);
    ck.plusdoub(q.pos_bez_mm_ueber_ok);
    ck.plusdoub(q.pos_hoehe_mm_ueber_ok);
    for (float r : {q.szb, q.szt, q.rmagtab, q.tababstand})
        ck.plussing(r);
    for (qint32 i : {q.mittabelle, q.anzzeilentabelle, q.artabshoehe})
        ck.plusint(i);
    for (const QString& t : {q.tabuebe1, q.tabuebe21, q.tabuebe22, q.textunter})
        ck.plusstr(t);
    farbe(ck, q.tabcol);
    // Written with its length, like the polygon sets, and in full, regardless of how many entries
    // are in use.
    ck.plusint(kSchlagzahlenMax);
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        ck.plusint(q.sztab[i]);
}

bool lrsgetklemmbrett(lrs& q, tklemmbrett& ck)
{
    Leser l{ck};
    q.bezz = QString(25, QLatin1Char(' '));
    q.selek = true;
    qint32 saetze = 0;
    // Fewer sets than kGrenzpolygone are accepted; the remaining ones in the target then keep what
    // they held. More sets, or a negative count, refuse the block.
    if (!l.anzahl(saetze, kGrenzpolygone))
        return false;
    for (int k = 1; k <= saetze; ++k) {
        rgrenz& g = q.grenz[k];
        // Checked for each polygon before its lines are read into the fixed arrays.
        if (!l.anzahl(g.anzahll, kGrenzzeilenMax))
            return false;
        l.ganz(g.darstellen);
        l.ganz(g.nichteinfaerben);
        l.farbe(g.polystift);
        l.str(g.text1);
        l.str(g.text2);
        for (int i = 1; i <= g.anzahll; ++i) {
            l.sing(g.von[i]);
            l.sing(g.bis[i]);
            l.ganz(g.szvon[i]);
            l.ganz(g.szbis[i]);
        }
    }
    l.str(q.bezz);
    l.str(q.txtschlagzahlen);
    for (int i = 1; i <= kSondierungstexte; ++i)
        l.str(q.lrstxte[i]);
    l.str(q.hoehetext);
    // Must come after the text was read, as the number is taken from it.
    zahlaus(q.hoehetext, q.myhoehe);
    for (float* r : {&q.hoeheversatz, &q.lrsstrichbreit, &q.gwfuerlegende, &q.xpos})
        l.sing(*r);
    for (qint32* i : {&q.szmax, &q.schlagdelta, &q.tiefelireoh, &q.lrsnachlinks})
        l.ganz(*i);
    l.sing(q.tiefedelta);
    for (qint32* i : {&q.schraflrs, &q.lrsmitbez, &q.lrsmithoe, &q.lrsbez_zereli, &q.lrs_pos_vonhand})
        l.ganz(*i);
    l.doub(q.pos_bez_mm_ueber_ok);
    l.doub(q.pos_hoehe_mm_ueber_ok);
    for (float* r : {&q.szb, &q.szt, &q.rmagtab, &q.tababstand})
        l.sing(*r);
    for (qint32* i : {&q.mittabelle, &q.anzzeilentabelle, &q.artabshoehe})
        l.ganz(*i);
    for (QString* t : {&q.tabuebe1, &q.tabuebe21, &q.tabuebe22, &q.textunter})
        l.str(*t);
    l.farbe(q.tabcol);
    qint32 werte = 0;
    if (!l.anzahl(werte, kSchlagzahlenMax))
        return false;
    // A shorter table is accepted, and entries beyond `werte` stay as they were in the target.
    for (int i = 1; i <= werte; ++i)
        l.ganz(q.sztab[i]);
    return l.ok;
}
