/*
 * Both fuellen overloads write fixed or index-derived data straight into an object the caller
 * already owns, one for a profile, one for a probing. The same arguments give the same values, so
 * a document saved before and after a step can be compared byte for byte. Lists are numbered from
 * 1, and each count is set to match the entries written. Arguments are not checked, so the counts
 * passed in must fit the lists. Storage for layers is reserved before the layers are touched, and
 * values that later loops copy, such as widths, are set before those loops.
 */
#pragma once
// Profiles and probings filled with values of their own in every stored
// field, for round trips and benchmarks.
#include "profiles/profilbloecke.h"

#include <QStringList>

namespace profiltest
{

/// Fills profile p with `schichten` layers and every other stored field set
/// away from its default. `n` makes the values of different profiles differ.
inline void fuellen(rks& p, int n, int schichten, int seitentexte = 3)
{
    p.artbezeichnunghoehe = QStringLiteral("2 #2.5#1.5#");
    p.DVGW_Richtlinie = 5;
    p.verfuelldarstellen = 5;
    p.ausbaudarstellen = 5;
    // In the switches from here on, 5 means on and 6 means off, the values the copy-to-all form
    // writes for a ticked and an unticked box.
    p.tiefelinks = 5;
    p.profilnachrechts = 6;
    p.artabshoeherks = 2;
    p.kurztextnehmen = 5;
    p.bodengruppenehmen = 6;
    p.homogenbereichnehmen = 5;
    p.hoehenaufokverf = 5;
    // 0 makes this a borehole profile. A caller that wants a well must set 1 after this call, as
    // the form tests do.
    p.bohrung_brunnen = 0;
    p.textunter = QStringLiteral("Endteufe erreicht, Bohrloch verfüllt");
    p.bez = QStringLiteral("BK %1 Süd").arg(n);
    p.verfuellhoehetext = QStringLiteral("101.25 mNHN");
    // Has to agree with sethoehezuNN further down: n = 1 gives "101.40 mNHN" here and 101.4 there.
    p.hoehetext = QStringLiteral("%1.40 mNHN").arg(100 + n);
    p.hoeheversatz = 0.5f;
    p.xpos = 3.0f * float(n);
    // The last two digits are n % 100 padded with a zero, so 7 gives "07". Profiles whose n differ
    // by a multiple of 100 get the same identifier.
    p.myguid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964%1}").arg(n % 100, 2, 10, QLatin1Char('0'));
    p.gwpnb_str = QStringLiteral("2.30");
    p.gwpang_str = QStringLiteral("2.80");
    // The water levels are texts, so a decimal comma has to survive just as the points in the
    // others do.
    p.gwpruhe_str = QStringLiteral("2,10");
    p.gwartedavor_str = QStringLiteral("art.");
    p.gwarte_str = QStringLiteral("-1.00");
    p.gwgefaldavor_str = QStringLiteral("gef.");
    p.gwgefal_str = QStringLiteral("3.05");
    p.gwgespdavor_str = QString();
    p.gwgesp_str = QStringLiteral("-1.00");
    p.gwabstdvomprofil = 0.25f;
    p.bohrbreite = 1.5f;
    p.bohrdatum = 44287.0; // 1 April 2021
    p.bimrechtswert = 32601227.1234;
    p.bimhochwert = 5796713.5;
    p.txtabstd1 = 0.75;
    p.txtmitrahmen1 = 5;
    p.mitrahmenfarbe1 = 5;
    p.txtlmr1 = 1;
    p.arttxtabshoehe1 = 2;
    p.txtuntstrich1 = 5;
    p.txtlifarbe1 = {250, 240, 200};
    p.textli_1_txtfarbe = {10, 20, 30};
    p.txtabstd2 = 1.25;
    p.unten_auf = 5;
    p.txtmitrahmen2 = 5;
    p.mitrahmenfarbe2 = 6;
    p.txtlmr2 = 0;
    p.arttxtabshoehe2 = 1;
    p.txtuntstrich2 = 5;
    p.txtlifarbe2 = {200, 220, 255};
    p.textli_2_txtfarbe = {0, 0, 128};
    p.txtct1 = seitentexte;
    p.txtct2 = seitentexte;
    for (int i = 1; i <= seitentexte; ++i) {
        pr& a = p.txtli1[i];
        a.tiefe = 0.5f * float(i);
        // Odd entries show their depth and even ones do not, so both states occur from two side
        // texts on.
        a.mittiefe = i % 2 ? 5 : 6;
        a.artderprobe = i % 4;
        a.txtli = QStringLiteral("GP %1 gestört").arg(i);
        pr& b = p.txtli2[i];
        b.tiefe = 0.7f * float(i);
        b.mittiefe = 5;
        b.artderprobe = 2;
        b.txtli = QStringLiteral("KP %1 Kernprobe ÄÖÜ").arg(i);
    }
    p.konct = 2;
    p.kon[1] = {0.3f, 1.2f, 3};
    p.kon[2] = {1.2f, 2.75f, 14};
    // Must come before the first p.lage(i), which needs the reserved storage.
    reserviereschichten(p, schichten);
    p.schct = schichten;
    static const char* boden[] = {"Mutterboden", "Schluff, feinsandig", "Sand, mittelkörnig", "Kies, sandig",
                                  "Ton, schluffig"};
    for (int i = 1; i <= schichten; ++i) {
        lag& l = p.lage(i);
        l.sdm = 0.8f;
        l.tiefe = 0.2f * float(i);
        // Text and main code share the index i % 5 and so stay paired: layer 1 gets "Schluff,
        // feinsandig" with code 20, layer 5 wraps round to "Mutterboden" with code 10.
        l.ftxt = QString::fromUtf8(boden[i % 5]);
        l.sktxt1 = QStringLiteral("%1/U,fs/brn").arg(l.tiefe);
        l.dtxt11 = QStringLiteral("steif, erdfeucht");
        l.dtxt2l = QStringLiteral("Geschiebelehm, grau");
        l.gruppe = QStringLiteral("TL");
        l.bodart = {};
        l.bodart[1] = 10 * (i % 5 + 1);
        l.bodart[2] = 805;
        l.bodart[3] = 903;
        l.myzweihauptbodenartenvonhand = i % 2 ? 5 : 6;
        l.homoklassennr = {};
        l.homoklassennr[1] = i % 3;
        l.homoklassennr[15] = 7;
        p.sepdat->setzesep(QStringLiteral("%1/U,fs,t'/Lg/gr,brn/steif$").arg(l.tiefe), i);
        // Reading a document back can rebuild layer texts from the SEP line. Tests that need the
        // typed texts to stay as they stand set 6 for every layer afterwards.
        p.sepdat->setzemitsepkurz(i, i % 2 ? 5 : 6);
    }
    p.sepdat->namederbohrung = p.bez;
    p.sepdat->projekt = QStringLiteral("Ortsumgehung");
    p.sepdat->auftraggeber = QStringLiteral("Straßenbauamt");
    p.sepdat->sethoehezuNN(100.4 + n);
    p.sepdat->setgwflur(2.3);
    p.verfuellbreite = 1.2f;
    p.anzverfuell = 2;
    for (int i = 1; i <= 2; ++i) {
        rverfuellausbau& v = (*p.verfuell)[i];
        v.tiefe = 1.5f * float(i);
        // Copies the width, so verfuellbreite has to be set before this loop.
        v.vdm = p.verfuellbreite;
        v.mitsepkurz = 5;
        v.sep = QStringLiteral("Bentonit");
        v.ftxt = QStringLiteral("Tonsperre");
        v.dtxt1 = QStringLiteral("Quellton");
        v.bodart = {};
        v.bodart[1] = 815;
    }
    p.ausbaubreite = 0.4f;
    p.okausbau = 0.5f;
    p.anzausbau = 2;
    for (int i = 1; i <= 2; ++i) {
        rverfuellausbau& a = (*p.ausbau)[i];
        a.tiefe = 2.0f * float(i);
        a.mitsepkurz = 6;
        a.sep = QString();
        a.ftxt = i == 1 ? QStringLiteral("Vollrohr DN 50") : QStringLiteral("Filterrohr DN 50");
        a.bodart = {};
        a.bodart[1] = 920 + i;
    }
    // The entries behind the two used ones take okausbau as their depth, which must therefore be
    // set already.
    for (int i = 3; i <= kAusbautenMax; ++i)
        (*p.ausbau)[i].tiefe = p.okausbau;
    p.rksidmy3 = 3;
    p.texteeng = 5;
    // The form's multi-line choice; maxanschlaege below is the characters per line that goes with
    // it.
    p.mehrzeilig = 103;
    p.maxanschlaege = 44;
}

/// Fills probing q with every stored field away from its default and
/// `anzahl` blow counts.
inline void fuellen(lrs& q, int n, int anzahl)
{
    q.bezz = QStringLiteral("DPH %1 Nord").arg(n);
    q.txtschlagzahlen = QStringLiteral("Schläge je 10 cm");
    q.tabuebe1 = QStringLiteral("Tiefe [m]");
    q.tabuebe21 = QStringLiteral("N");
    q.tabuebe22 = QStringLiteral("10");
    q.textunter = QStringLiteral("DPH nach DIN EN ISO 22476-2");
    q.hoehetext = QStringLiteral("%1.15 mNHN").arg(99 + n);
    // The same level as hoehetext: n = 1 gives 100.15 in both.
    q.myhoehe = float(99 + n) + 0.15f;
    q.hoeheversatz = 0.25f;
    q.xpos = 40.0f + float(n);
    q.szb = 3.5f;
    // One count per 10 cm, so 50 counts reach 5.0 m.
    q.szt = float(anzahl) * 0.1f;
    q.gwfuerlegende = 2.4f;
    q.lrsstrichbreit = 0.35f;
    q.rmagtab = 18.0f;
    q.tababstand = 1.5f;
    q.tiefedelta = 0.5f;
    q.pos_bez_mm_ueber_ok = 25.0;
    q.pos_hoehe_mm_ueber_ok = 15.5;
    q.anzzeilentabelle = 60;
    q.mittabelle = 5;
    q.artabshoehe = 2;
    q.lrsnachlinks = 5;
    q.tiefelireoh = 1;
    q.szmax = 50;
    q.schlagdelta = 5;
    q.schraflrs = 6;
    q.lrsmitbez = 6;
    q.lrsmithoe = 5;
    q.lrsbez_zereli = 2;
    q.lrs_pos_vonhand = 5;
    q.tabcol = {230, 230, 200};
    // Writes the whole table, so counts from an earlier filling cannot remain; -1 marks the
    // entries behind anzahl. With n = 1 the first count is 8 and the seventh is 50 % 45 = 5. For n
    // from 0 up the counts stay within 0 to 44, below szmax.
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        q.sztab[i] = i <= anzahl ? (i * 7 + n) % 45 : -1;
    q.grenz[1].anzahll = 2;
    q.grenz[1].darstellen = 5;
    q.grenz[1].nichteinfaerben = 6;
    q.grenz[1].polystift = {255, 0, 0};
    q.grenz[1].text1 = QStringLiteral("locker");
    q.grenz[1].text2 = QStringLiteral("dicht");
    q.grenz[1].von[1] = 0.5f;
    q.grenz[1].bis[1] = 2.0f;
    q.grenz[1].szvon[1] = 3;
    q.grenz[1].szbis[1] = 12;
    // The second range begins where the first ends, at 2.0 in depth and 12 blows.
    q.grenz[1].von[2] = 2.0f;
    q.grenz[1].bis[2] = 4.0f;
    q.grenz[1].szvon[2] = 12;
    q.grenz[1].szbis[2] = 30;
    q.grenz[2].anzahll = 1;
    q.grenz[2].darstellen = 5;
    q.grenz[2].nichteinfaerben = 5;
    q.grenz[2].polystift = {200, 200, 255};
    q.grenz[2].von[1] = 1.0f;
    q.grenz[2].bis[1] = 1.5f;
    // Only every fourth text is filled, starting with "Text 4"; the empty ones between check that
    // texts keep their position.
    for (int i = 1; i <= kSondierungstexte; ++i)
        q.lrstxte[i] = i % 4 ? QString() : QStringLiteral("Text %1").arg(i);
}

} // namespace profiltest
