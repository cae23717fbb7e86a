#pragma once
// The demo document: four boreholes (one built as a groundwater gauge) with
// typical layer sequences of a glacial lowland site, groundwater levels,
// samples, three dynamic probings, a multi-level gauge and a CPT.
// examples/demo.kzq is written from this by our own document writer
// (tools/demo_erzeugen.sh).
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "diagrams/penetroimport.h"
#include "graphics/stift.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenindex.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "legends/tabelle.h"
#include "legends/textlegende.h"
#include "sheet/homogenber.h"
#include "sheet/homogenlegende.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sep/quorseptexte.h"
#include "sheet/schichtpolygone.h"

#include <QString>

#include <array>

namespace demo
{

/// The demo's free drawing and title block.
void zeichnunganlegen();

/// One layer as its SEP short text describes it: the base depth, the SEP
/// line after the depth, and what interpreting the line gives with the
/// demo's long-text assignment (Text A1 the main soil, Text A2 the secondary
/// soils, Text B the colour) and the catalogue in data/: the long texts, the
/// short text the log shows, the soil group, the soil codes and the
/// consistency code. "a&lle interpret." thus leaves the demo as it is
/// (checked by the profile editor's tests).
struct Schicht {
    double tiefe;
    const char* sep; ///< the SEP line after "depth/"
    const char* a1;
    const char* a2;
    const char* b;
    const char* kurz;
    const char* gruppe;
    std::array<int, 4> codes;
    int konsistenz; ///< consistency code of the layer, 0 for none
};

/// One borehole of the demo.
struct Bohrung {
    const char* name;
    double hoehe;     ///< level of the top, mNHN
    double ruhe;      ///< rest groundwater, depth
    double angebohrt; ///< groundwater struck, depth
    bool brunnen;
    std::vector<Schicht> schichten;
};

inline std::vector<Bohrung> bohrungen()
{
    // clang-format off
    return {
        {"BK 1",
         104.20,
         3.40,
         3.90,
         false,
         {{0.30, "/Mu;U,fs,hu//dbr/OH", "Mutterboden", "Schluff, feinsandig, humos", "dunkelbraun",
           "Mu, U, fs, hu, dbr, OH", "OH", {80, 20, 31, 0}, 0},
          {1.20, "/A;S,g,zi//grbr/A", "Auffüllung", "Sand, kiesig, mit Ziegelresten", "graubraun",
           "A, S, g, grbr, A", "A", {90, 30, 40, 0}, 0},
          {2.60, "/U;fs/au/br/kos3,feu,UL", "Schluff", "feinsandig", "braun", "U, fs, au, br, kos3, feu, UL", "UL",
           {20, 31, 0, 0}, 4},
          {4.80, "/mS;g2/gf/hbr/na,SE", "Mittelsand", "schwach kiesig", "hellbraun", "mS, g', gf, hbr, na, SE",
           "SE", {32, 40, 0, 0}, 0},
          {7.00, "/G;s/gf/gr/ld4,GW", "Kies", "sandig", "grau", "G, s, gf, gr, ld4, GW", "GW", {40, 30, 0, 0}, 11},
          {9.50, "/Mg;k/gm/gr/kos4,TL", "Geschiebemergel", "kalkhaltig", "grau", "Mg, k, gm, gr, kos4, TL", "TL",
           {400, 0, 0, 0}, 3}}},
        {"BK 2",
         103.85,
         4.70,
         5.10,
         false,
         {{0.25, "/Mu;U,hu//dbr/OU", "Mutterboden", "Schluff, humos", "dunkelbraun", "Mu, U, hu, dbr, OU", "OU",
           {80, 20, 0, 0}, 0},
          {1.60, "/Lö;U,fs2//gebr/UL", "Löß", "Schluff, schwach feinsandig", "gelbbraun", "Lö, U, fs', gebr, UL",
           "UL", {160, 20, 31, 0}, 0},
          {3.10, "/Löl;kf//br/kos4,TL", "Lößlehm", "kalkfrei", "braun", "Löl, kf, br, kos4, TL", "TL",
           {130, 0, 0, 0}, 3},
          {5.40, "/fS;u//hgr/na,SU", "Feinsand", "schluffig", "hellgrau", "fS, u, hgr, na, SU", "SU", {31, 20, 0, 0},
           0},
          {8.00, "/G;s//gr/ld3,GW", "Kies", "sandig", "grau", "G, s, gr, ld3, GW", "GW", {40, 30, 0, 0}, 10}}},
        {"BK 3",
         105.10,
         2.20,
         2.60,
         false,
         {{0.40, "/A;G,s//gr/A", "Auffüllung", "Kies, sandig", "grau", "A, G, s, gr, A", "A", {90, 40, 30, 0}, 0},
          {2.00, "/T;u/bc/grbl/kos2,TM", "Ton", "schluffig", "graublau", "T, u, bc, grbl, kos2, TM", "TM",
           {10, 20, 0, 0}, 5},
          {3.80, "/H//swbr/na,HZ", "Torf", "", "schwarzbraun", "H, swbr, na, HZ", "HZ", {70, 0, 0, 0}, 0},
          {6.50, "/mS;fs//hbr/ld3,SE", "Mittelsand", "feinsandig", "hellbraun", "mS, fs, hbr, ld3, SE", "SE",
           {32, 31, 0, 0}, 10},
          {10.00, "/Mg;k//dgr/kos3,TL", "Geschiebemergel", "kalkhaltig", "dunkelgrau", "Mg, k, dgr, kos3, TL", "TL",
           {400, 0, 0, 0}, 4}}},
        {"GWM 4",
         104.60,
         3.70,
         4.10,
         true,
         {{0.30, "/Mu//dbr/OH", "Mutterboden", "", "dunkelbraun", "Mu, dbr, OH", "OH", {80, 0, 0, 0}, 0},
          {3.50, "/U,s//br/UL", "Schluff, sandig", "", "braun", "U, s, br, UL", "UL", {20, 30, 0, 0}, 0},
          {9.00, "/S,g//gr/SW", "Sand, kiesig", "", "grau", "S, g, gr, SW", "SW", {30, 40, 0, 0}, 0},
          {12.00, "/Mg//gr/TL", "Geschiebemergel", "", "grau", "Mg, gr, TL", "TL", {400, 0, 0, 0}, 0}}},
    };
    // clang-format on
}

/// Blow counts of a dynamic probing: loose fill, soft cohesive layer, then
/// dense sand (a smooth trend with a little deterministic scatter).
inline int schlagzahl(int sonde, int schritt)
{
    const double t = schritt * 0.1;
    double n;
    if (t < 0.8)
        n = 3 + 2 * t;
    else if (t < 2.2)
        n = 2 + sonde;
    else if (t < 4.0)
        n = 6 + (t - 2.2) * 6;
    else
        n = 17 + (t - 4.0) * 4;
    const int streu = ((schritt * 7 + sonde * 3) % 5) - 2;
    return std::max(1, int(n) + streu);
}

/// Fills the document's tables with the demo content.
inline void anlegen()
{
    const auto b = bohrungen();
    // The long texts of the layers' SEP short texts: the main soil in Text
    // A1, the secondary soils in Text A2, the colour in Text B.
    const int zuordnung[] = {int(SepDatenfeld::sdHauptboden), int(SepDatenfeld::sdNebenboden),
                             int(SepDatenfeld::sdFarbe)};
    for (int zeile = 1; zeile <= TQuorSepTexte::kZeilen; ++zeile)
        for (int i = 1; i <= TQuorSepTexte::kPositionen; ++i)
            QuorSepTexte.settextnr(zeile, i, i == 1 ? zuordnung[zeile - 1] : 0);
    // The drawing area reaches from level 92.5 up, so that the logs stand on
    // the sheet with their names below its upper edge, and 109 m across: the
    // logs, then the probings and their legend side by side, each with room
    // for its labels (the layout test of the demo checks that nothing
    // collides); then a strip of legends and, at the right edge, the CPTs.
    unterebildrand = 92.5;
    rechterrand = 109.0;
    // The soil colours of the main kinds (code div 10).
    const rcolor_ext farben[] = {{230, 230, 230}, {190, 160, 130}, {235, 225, 140}, {250, 200, 60},
                                 {240, 170, 80},  {200, 200, 200}, {160, 130, 90},  {140, 110, 60},
                                 {200, 200, 170}, {120, 100, 80}};
    for (int i = 1; i <= 79; ++i)
        farbtabelle[size_t(i)] = i <= 10 ? farben[i - 1] : rcolor_ext{215, 210, 195};
    farbtabelle[40] = {185, 175, 150}; // marl till
    anzbohrprofile = 0;
    for (int i = 1; i <= int(b.size()); ++i) {
        const Bohrung& d = b[size_t(i - 1)];
        erzeugerks(i);
        rks& p = *bohrprofile[i];
        setzerksgrundwerte(p);
        p.bez = QString::fromUtf8(d.name);
        p.hoehetext = QStringLiteral("%1 mNHN").arg(d.hoehe, 0, 'f', 2);
        p.myhoehe = float(d.hoehe);
        // Columns as far apart as their sample marks left and their layer
        // texts and soil-group boxes right need.
        static const float spalten[] = {3.5f, 15.5f, 26.0f, 38.5f};
        p.xpos = spalten[std::clamp(i - 1, 0, 3)];
        p.bohrdatum = 45383.0 + i; // April 2024
        p.bimrechtswert = 32601227.0 + 35.0 * i;
        p.bimhochwert = 5796713.0 + 12.5 * i;
        p.myguid = QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C330%1}").arg(i);
        p.gwpruhe_str = QStringLiteral("%1").arg(d.ruhe, 0, 'f', 2);
        p.gwpruhe = float(d.ruhe);
        p.gwpang_str = QStringLiteral("%1").arg(d.angebohrt, 0, 'f', 2);
        p.gwpang = float(d.angebohrt);
        p.kurztextnehmen = JA;
        p.bodengruppenehmen = JA;
        p.tiefelinks = JA;
        p.bohrung_brunnen = d.brunnen ? 1 : 0;
        p.sepdat->namederbohrung = p.bez;
        p.sepdat->projekt = QStringLiteral("Ortsumgehung Neustadt");
        p.sepdat->auftraggeber = QStringLiteral("Landesbetrieb Straßenbau");
        p.sepdat->bohrfirma = QStringLiteral("Bohrtechnik Nord GmbH");
        p.sepdat->sethoehezuNN(d.hoehe);
        p.sepdat->setgwflur(d.ruhe);
        p.sepdat->setbimwerte(p.bimhochwert, p.bimrechtswert, p.bohrdatum);
        const int n = int(d.schichten.size());
        reserviereschichten(p, n);
        p.schct = n;
        for (int k = 1; k <= n; ++k) {
            const Schicht& s = d.schichten[size_t(k - 1)];
            lag& l = p.lage(k);
            l.tiefe = float(s.tiefe);
            l.ftxt = QString::fromUtf8(s.a1);
            l.dtxt11 = QString::fromUtf8(s.a2);
            l.dtxt2l = QString::fromUtf8(s.b);
            l.gruppe = QString::fromUtf8(s.gruppe);
            l.sktxt1 = QString::fromUtf8(s.kurz);
            for (int c = 1; c <= 4; ++c)
                l.bodart[c] = s.codes[size_t(c - 1)];
            p.sepdat->setzesep(QStringLiteral("%1/%2").arg(s.tiefe, 0, 'f', 2).arg(QString::fromUtf8(s.sep)),
                               k);
            p.sepdat->setzemitsepkurz(k, JA);
        }
        // The consistency intervals of the layers, in their order.
        p.konct = 0;
        for (int k = 1; k <= n; ++k) {
            const Schicht& s = d.schichten[size_t(k - 1)];
            if (s.konsistenz != 0)
                p.kon[++p.konct] = {k == 1 ? 0.0f : float(d.schichten[size_t(k - 2)].tiefe), float(s.tiefe),
                                    s.konsistenz};
        }
        // BK 3 shows its earthworks zone classes in place of the soil groups.
        if (i == 3 && homogenber) {
            p.bodengruppenehmen = NEIN;
            p.homogenbereichnehmen = JA;
            for (int k = 1; k <= n; ++k)
                p.lage(k).homoklassennr[1] = k <= 2 ? 1 : (k <= 4 ? 3 : 5);
        }
        // Samples on the left: a disturbed sample in every layer.
        p.txtct1 = n;
        for (int k = 1; k <= n; ++k) {
            pr& e = p.txtli1[k];
            const double oben = k == 1 ? 0.0 : d.schichten[size_t(k - 2)].tiefe;
            e.tiefe = float((oben + d.schichten[size_t(k - 1)].tiefe) / 2);
            e.artderprobe = 3;
            e.mittiefe = JA;
            e.txtli = QStringLiteral("GP %1").arg(k);
        }
        if (!d.brunnen) {
            p.txtct2 = 1;
            p.txtli2[1].tiefe = float(d.angebohrt);
            p.txtli2[1].artderprobe = 0;
            p.txtli2[1].mittiefe = NEIN;
            p.txtli2[1].txtli = QStringLiteral("Wasserzutritt");
            // The note stands left of the groundwater mark of the same depth
            // and ends a blank before its value: "Wasserzutritt 2.60".
            p.txtabstd2 = 1.2f;
        } else {
            p.verfuelldarstellen = JA;
            p.ausbaudarstellen = JA;
            p.verfuellhoehetext = QStringLiteral("104.60 mNHN");
            p.verfuellhoehe = 104.6f;
            p.anzverfuell = 3;
            const struct {
                float tiefe;
                const char* text;
                int code;
            } verfuellung[] = {
                {1.0f, "Tonsperre", 10}, {5.0f, "Füllkies 2/8 mm", 40}, {12.0f, "Filterkies 1/2 mm", 41}};
            for (int k = 1; k <= 3; ++k) {
                rverfuellausbau& v = (*p.verfuell)[k];
                v.tiefe = verfuellung[k - 1].tiefe;
                v.vdm = p.verfuellbreite;
                v.ftxt = QString::fromUtf8(verfuellung[k - 1].text);
                v.bodart[1] = verfuellung[k - 1].code;
            }
            p.okausbau = -0.5f;
            p.ausbaubreite = 0.4f;
            p.anzausbau = 2;
            (*p.ausbau)[1].tiefe = 6.0f;
            (*p.ausbau)[1].ftxt = QStringLiteral("Vollrohr DN 50");
            (*p.ausbau)[2].tiefe = 11.0f;
            (*p.ausbau)[2].ftxt = QStringLiteral("Filterrohr DN 50");
            (*p.ausbau)[2].bodart[1] = 500;
            for (int k = 3; k <= kAusbautenMax; ++k)
                (*p.ausbau)[k].tiefe = p.okausbau;
        }
    }
    anzbohrprofile = int(b.size());
    gelaendeliniedarstellen = JA;

    anzrammsondierungen = 0;
    for (int i = 1; i <= 3; ++i) {
        erzeugelrs(i);
        lrs& q = *rammsondierungen[i];
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPH %1").arg(i);
        const double hoehe = 104.0 + 0.35 * i;
        q.hoehetext = QStringLiteral("%1 mNHN").arg(hoehe, 0, 'f', 2);
        q.myhoehe = float(hoehe);
        // Three narrow diagrams right of the logs; the second with its table.
        q.xpos = float(50 + 8 * (i - 1));
        q.szb = 1.4f;
        // The first one's name and height end at its right edge, the name
        // raised, clear of the texts and soil groups of the log beside it.
        if (i == 1) {
            q.lrsbez_zereli = 2;
            q.lrs_pos_vonhand = JA;
            q.pos_bez_mm_ueber_ok = 26.0;
            q.pos_hoehe_mm_ueber_ok = 14.0;
        }
        q.hoeheversatz = -1.0f;
        const int schritte = 50 + 10 * i;
        q.szt = float(schritte) * 0.1f;
        q.gwfuerlegende = float(3.4 + 0.2 * i);
        q.mittabelle = i == 2 ? JA : NEIN;
        q.rmagtab = 12.0f;
        q.anzzeilentabelle = 70;
        q.tababstand = 0.2f;
        for (int s = 1; s <= schritte; ++s)
            q.sztab[s] = schlagzahl(i, s);
        q.grenz[1].darstellen = JA;
        q.grenz[1].anzahll = 1;
        q.grenz[1].von[1] = 2.0f;
        q.grenz[1].bis[1] = q.szt;
        q.grenz[1].szvon[1] = 6;
        q.grenz[1].szbis[1] = 25;
        q.grenz[1].text1 = QStringLiteral("mitteldicht");
        q.grenz[1].text2 = QStringLiteral("dicht");
    }
    anzrammsondierungen = 3;
    // The probings coloured by their density classes, with the legend.
    rammsondierungfarbig = JA;
    grundwasserbeirammsondierungen = JA;
    if (lrslegende) {
        lrslegende->mitlegende = JA;
        lrslegende->links = 775.0;
        lrslegende->oben = 40.0;
    }
    // Right of everything: the soil legend of the logs' soils and
    // consistencies at the top, the symbols and free texts below it, the file
    // name at the bottom.
    if (bodkonlegende) {
        bodkonlegende->mitvorhhptbod = JA;
        bodkonlegende->mitallekon = NEIN;
        bodkonlegende->mitvorhkon = JA;
        bodkonlegende->anzsaeulen = 4;
        bodkonlegende->links = 830.0;
        bodkonlegende->oben = 284.0;
    }
    if (textlegende && textmemo) {
        textlegende->boollegende = JA;
        textlegende->ueberschrift = QStringLiteral("Zeichenerklärung");
        textlegende->probensymbol[3].darstellen = JA;
        textlegende->anzzeilen = 6;
        textlegende->xleg = 836.0;
        textlegende->yleg = 150.0;
        textmemo->zeilen = {QStringLiteral("Höhen in m NHN"), QStringLiteral("Maßstab 1:100")};
    }
    if (homogenlegende) {
        homogenlegende->xleg = 836.0;
        homogenlegende->yleg = 90.0;
    }
    if (allgemeinlegende) {
        allgemeinlegende->boollegende = JA;
        allgemeinlegende->ueberschrift = QStringLiteral("Ortsumgehung Neustadt");
        allgemeinlegende->xleg = 836.0;
        allgemeinlegende->yleg = 40.0;
    }
    // In the column at the right edge: the soil identification chart with
    // the CPT's readings, below it the qc legend (the CPT coloured by it)
    // and the Rf legend.
    if (bodenindex) {
        bodenindex->mitlegende = JA;
        bodenindex->treffereinzeichnen = JA;
        bodenindex->links = 918.0;
        bodenindex->lbreite = 100.0;
        bodenindex->oben = 225.0;
        bodenindex->lhoehe = 65.0;
    }
    if (cptlegende) {
        cptlegende->mitlegende = JA;
        cptlegende->cptfarbig = JA;
        cptlegende->links = 918.0;
        cptlegende->oben = 150.0;
    }
    if (rflegende) {
        rflegende->mitlegende = JA;
        rflegende->links = 918.0;
        rflegende->oben = 95.0;
    }

    // A multi-level gauge with two casings, right of the probings.
    anzmehrfachpegel = 0;
    if (anzpegelobjekte >= 1 && mehrfachpegel[1]) {
        tpegel& g = *mehrfachpegel[1];
        g.zeroalles();
        g.bez = QStringLiteral("MP 5");
        g.hoehe = 104.30f;
        g.hoehetext = QStringLiteral("104.30 mNHN");
        g.xpos = 74.0f;
        g.artabshoehe = 0;
        g.okausbaudarstellen = JA;
        g.textunter = QStringLiteral("Mehrfachmessstelle");
        const struct {
            float tiefe, breite;
            const char* text;
            int code;
        } verfuellung[] = {{1.0f, 2.0f, "Tonsperre", 10},
                           {4.0f, 2.0f, "Filterkies", 40},
                           {5.0f, 2.0f, "Tonsperre", 10},
                           {7.5f, 2.0f, "Filterkies", 40}};
        rausbauwerte& v = g.verfuellwerte;
        for (int j = 1; j <= 4; ++j) {
            v.depth[size_t(j)] = verfuellung[j - 1].tiefe;
            v.width[size_t(j)] = verfuellung[j - 1].breite;
            v.texte[size_t(j)] = QString::fromUtf8(verfuellung[j - 1].text);
            v.bodenart[size_t(j)][1] = verfuellung[j - 1].code;
        }
        v.anzahlschichten = 4;
        const struct {
            float ok, dx, voll, filter;
        } ausbau[] = {{-0.5f, -0.5f, 2.0f, 4.5f}, {-0.6f, 0.5f, 5.5f, 7.4f}};
        for (int k = 1; k <= 2; ++k) {
            rausbauwerte& a = g.ausbauwerte[size_t(k)];
            a.darstellen = JA;
            a.okdesausbau = ausbau[k - 1].ok;
            a.dxrksm = ausbau[k - 1].dx;
            a.anzahlschichten = 2;
            a.depth[1] = ausbau[k - 1].voll;
            a.depth[2] = ausbau[k - 1].filter;
            a.width[1] = a.width[2] = 0.4f;
            a.texte[1] = QStringLiteral("Vollrohr DN 50");
            a.texte[2] = QStringLiteral("Filterrohr DN 50");
            a.bodenart[2][1] = 500;
        }
        anzmehrfachpegel = 1;
    }

    // Two CPTs one above the other in the free strip right of the text
    // legend: qc with the friction ratio beside it, the qc axis and the
    // captions at the smallest axis text size so that they keep clear of
    // each other. DS 1: a soft cover over sand with a clay band; DS 2: sand
    // getting denser with depth.
    if (drucksondierung)
        drucksondierung->nullen();
    const struct {
        const char* bez;
        float hoehe;
        bool ton;
    } cpts[] = {{"DS 1", 100.8f, true}, {"DS 2", 96.2f, false}};
    for (int n = 1; drucksondierung && n <= 2; ++n) {
        if (!drucksondierung->slot(n) && !drucksondierung->cptanlegen(n))
            break;
        cpt& c = *drucksondierung->slot(n);
        c.bez = QString::fromLatin1(cpts[n - 1].bez);
        c.hoehe = cpts[n - 1].hoehe;
        c.hoehetext = QStringLiteral("%1 mNHN").arg(double(c.hoehe), 0, 'f', 2);
        c.xpos = 101.5;
        c.szb = 3;
        c.szmax = 20;
        c.szt = 3;
        c.mitreibung = NEIN;
        c.disverh = 0.9f;
        c.szbverh = 2.4f;
        c.szmaxverh = 4;
        c.rmag_achsen_cpt = 15;
        c.textunter = QString::fromLatin1(cpts[n - 1].bez) + QStringLiteral(": qc und Rf");
        c.anzwerte = 240;
        for (int i = 1; i <= c.anzwerte; ++i) {
            const double t = 0.0125 * i;
            const bool ton = cpts[n - 1].ton && t > 1.6 && t < 2.1;
            c.tiefe[size_t(i)] = float(t);
            if (cpts[n - 1].ton)
                c.druck[size_t(i)] = float(ton ? 1.2 + 0.2 * (t - 1.6) : (t < 0.6 ? 1.5 + 2 * t : 2.0 + 4.0 * t));
            else
                c.druck[size_t(i)] = float(4.0 + 4.0 * t + 0.6 * ((i / 10) % 3));
            c.reib[size_t(i)] = float(ton ? 0.06 : 0.008 * (1.0 + 0.1 * t));
        }
        drucksondierung->cptct = n;
    }

    // A measured-value diagram of water contents and measuring rod 1 in the
    // free strip below the probings.
    if (messwert) {
        messwert->messwerteloeschen();
        messwert->anzdiagramme = 1;
        twerte_umesswer& w = messwert->rec(1);
        w.diagrammname = QStringLiteral("BS 1");
        w.g.links = 50.0;
        w.g.oben = 95.2;
        w.g.breite = 6;
        w.g.hoehe = 2;
        w.dhoehe = 1;
        w.maxmesswert = 40;
        w.dmesswert = 10;
        w.anzwerte = 8;
        for (int j = 1; j <= 8; ++j) {
            w.t[j] = 0.25f * float(j) - 0.125f;
            w.mw[j] = float(12 + 3 * (j % 4) + j);
        }
    }
    // A penetrologger diagram of five penetrations, imported from a small
    // export file, beside the measured-value diagram.
    if (penetro) {
        penetro->messwerteloeschen();
        const Penetroimport imp =
            penetrodateilesen(QStringLiteral(QUOR_SOURCE_DIR "/tests/data/diagrams/penetro_pl7.txt"));
        if (imp.ok) {
            penetro->anzpenetrometer = 1;
            twerte_penetro& p = penetro->rec(1);
            penetrouebernehmen(imp, p);
            p.g.links = 66.5;
            p.g.oben = 94.0;
            p.g.breite = 4;
            p.g.hoehe = 0.8;
            p.maxmesswert = 5;
            p.dmesswert = 1;
        }
    }
    // An inclinometer in the right strip between the legends: two readings,
    // channel B of the second one hidden, with their legend.
    if (inclino) {
        inclino->messwerteloeschen();
        inclino->anzinklinometer = 1;
        twerte_inclino& r = inclino->rec(1);
        r.diagrammname1 = QStringLiteral("INK 1");
        r.g.links = 83.7;
        r.g.oben = 102.6;
        r.g.breite = 5;
        r.g.hoehe = 1.5;
        r.dhoehe = 0.5;
        r.minmesswert = -2;
        r.maxmesswert = 2;
        r.dmesswert = 1;
        r.deltatiefe = 0.25;
        r.messwertbezeichnung[1] = QStringLiteral("März");
        r.messwertbezeichnung[2] = QStringLiteral("Juni");
        r.darstb[2] = NEIN;
        for (int k = 1; k <= 2; ++k) {
            r.anzwerteab[k] = 7;
            for (int i = 1; i <= 7; ++i) {
                const float t = 0.25f * float(i - 1);
                r.mwaa[k][size_t(i)] = float(k) * 0.6f * (1.5f - t);
                r.mwbb[k][size_t(i)] = -float(k) * 0.3f * (1.5f - t);
            }
        }
    }
    // A table of the water contents of BS 1's samples in the same strip.
    if (handletab) {
        handletab->null();
        handletab->anztabellen = 1;
        ttabelle& t = handletab->tabelle(1);
        t.null();
        t.myname = QStringLiteral("Wassergehalt BS 1");
        t.xleg = 58.5;
        t.yleg = 94.9;
        t.anzspalten = 3;
        t.anzzeilen = 2;
        t.vertikalzentrieren = JA;
        t.tabuberschrift1[1] = QStringLiteral("w");
        t.tabuberschrift2[1] = QStringLiteral("[%]");
        t.tabuberschrift1[2] = QStringLiteral("Probe");
        t.tabuberschrift2[2] = QStringLiteral("[-]");
        const char* werte[][2] = {{"14.2", "GP 1"}, {"18.9", "GP 2"}};
        for (int r = 1; r <= 2; ++r) {
            t.tabzeile[size_t(r)].tiefe = 0.6 * r;
            t.tabzeile[size_t(r)].wert[0] = QString::fromLatin1(werte[r - 1][0]);
            t.tabzeile[size_t(r)].wert[1] = QString::fromLatin1(werte[r - 1][1]);
        }
    }
    auto latte = [](tmesslatte* m, float x, float unten, float oben, int stellen) {
        if (!m)
            return;
        m->nullen();
        m->darstellen = JA;
        m->x = x;
        m->unten = unten;
        m->oben = oben;
        m->anzahlstellen = stellen;
    };
    latte(messlatte1, 64.0f, 93, 95, 0);
    // Measuring rod 2 as a level scale in m NHN in the strip between the
    // legends.
    latte(messlatte2, 87.0f, 93, 97, 1);
    if (messlatte2)
        messlatte2->txt = QStringLiteral("mNHN");

    // The sand body that runs from BK 1 to BK 2, drawn as a layer polygon
    // with sand signatures between the two logs.
    if (schichtpolygone) {
        schichtpolygone->nullen();
        schichtpolygone->setzeanzahl(1);
        rschichtpolygon& p = schichtpolygone->polygon(1);
        const double punkte[][2] = {{9.0, 101.40}, {14.5, 100.75}, {14.5, 98.45}, {9.0, 99.40}};
        for (const auto& pt : punkte) {
            ++p.anzpkte;
            p.x[p.anzpkte] = pt[0];
            p.y[p.anzpkte] = pt[1];
        }
        p.bodart[1] = 30;
        p.rcol = {245, 225, 160};
        p.txt1 = QStringLiteral("Sand");
    }

    // The free drawing and the title block (demo_zeichnung.cpp).
    zeichnunganlegen();
}

} // namespace demo
