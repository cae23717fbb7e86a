/*
 * Holds the tables of borehole profiles and probings and creates, resets, copies and deletes their
 * records. Records live in slots counted from 1, and a separate count tells how many slots are in
 * use. Deleting or emptying lowers the count but keeps the memory, so a slot above the count may
 * still hold an old record with old contents. New profiles take their start values from the
 * defaults defined first; their layers are allocated in steps by reserviereschichten, which must
 * succeed before a layer is written.
 */
#include "profiles/profildaten.h"

#include "base/globale.h"
#include "dialogs/meldungsbox.h"

#include <QDateTime>
#include <algorithm>
#include <new>

int tiefelinksstandard = NEIN;
int profilnachrechtsstandard = JA;
int artabshoeherksstandard = 0;
int kurztextnehmenstandard = NEIN;
int bodengruppenehmenstandard = NEIN;
int texteengstandard = NEIN;
int mehrzeiligstandard = 102;
int maxanschlaegestandard = 50;
double gwabstdvomprofilstandard = 0.0;
double txtabstd1standard = 0.5;
double txtabstd2standard = 1.0;
int mittiefestandard = JA;
int zweihauptbodenartenverwenden = JA;
QString artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");

int gelaendeliniedarstellen = NEIN;
double gelaendelinielinks = 3.0;
double gelaendelinierechts = 3.0;

// Slots 1 to anzbohrprofile are in use; a slot above that is either empty or holds a record
// waiting for reuse.
OneBased<std::unique_ptr<rks>, kProfileMax> bohrprofile;
int anzbohrprofile = 0;
OneBased<std::unique_ptr<lrs>, kSondierungenMax> rammsondierungen;
int anzrammsondierungen = 0;
// The "+ 1" counts both limits in, so every value from kKuerzelMin to kKuerzelMax has an entry.
rkurz kurztabelle[kKuerzelMax - kKuerzelMin + 1];
int anzkuerzel = 0;

// Touches only the defaults. Existing profiles keep their settings, because setzerksgrundwerte
// copies the defaults into a record at the time it is reset. The values repeat the definitions
// above and must stay in step with them.
void profilvorgabenstartwerte()
{
    tiefelinksstandard = NEIN;
    profilnachrechtsstandard = JA;
    artabshoeherksstandard = 0;
    kurztextnehmenstandard = NEIN;
    bodengruppenehmenstandard = NEIN;
    texteengstandard = NEIN;
    mehrzeiligstandard = 102;
    maxanschlaegestandard = 50;
    gwabstdvomprofilstandard = 0.0;
    txtabstd1standard = 0.5;
    txtabstd2standard = 1.0;
    mittiefestandard = JA;
    mitsepstandard = JA;
    zweihauptbodenartenverwenden = JA;
    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
}

void profildokumentwertezuruecksetzen()
{
    gelaendeliniedarstellen = NEIN;
    gelaendelinielinks = 3.0;
    gelaendelinierechts = 3.0;
}

// Gives only the label and converts nothing; a value of laengeneinheit other than 1, 2 or 3 falls
// back to metres.
QString profileinheitkurz()
{
    switch (laengeneinheit) {
    case 1:
    case 2:
        return QStringLiteral("yd");
    case 3:
        return QStringLiteral("ft");
    default:
        return QStringLiteral("m");
    }
}

double datumheute()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Days are counted from 30 December 1899, as in OLE Automation dates, with the time of day as
    // fraction: 1 January 1900 at 18:00 gives 2 + 64800000 / 86400000 = 2.75.
    const qint64 tage = QDate(1899, 12, 30).daysTo(jetzt.date());
    return double(tage) + double(jetzt.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Resets a profile in place and frees nothing: the tables and layer records stay allocated.
// Afterwards no layer is reserved, so reserviereschichten must run before layers are used again.
void setzerksgrundwerte(rks& p)
{
    if (p.sepdat)
        p.sepdat->nullsetzen(NEIN);

    const QString nullhoehe = QStringLiteral("0.00 ") + profileinheitkurz();
    const QString keinwasser = QStringLiteral("-1.00");
    p.artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    p.DVGW_Richtlinie = NEIN;
    p.verfuelldarstellen = NEIN;
    p.ausbaudarstellen = NEIN;
    p.tiefelinks = tiefelinksstandard;
    p.profilnachrechts = profilnachrechtsstandard;
    p.artabshoeherks = artabshoeherksstandard;
    p.kurztextnehmen = kurztextnehmenstandard;
    p.bodengruppenehmen = bodengruppenehmenstandard;
    p.homogenbereichnehmen = bodengruppenehmenstandard;
    p.hoehenaufokverf = NEIN;
    p.bohrung_brunnen = 0;
    p.selek = false;
    p.textunter.clear();
    p.bez.clear();
    p.verfuellhoehetext = nullhoehe;
    p.hoehetext = nullhoehe;
    p.verfuellhoehe = p.hoeheversatz = p.myhoehe = 0;
    p.undodx = p.undody = p.xpos = 0;
    p.myguid.clear();
    // The groundwater texts and the numbers set below state the same value, -1, and have to be
    // changed together.
    p.gwpnb_str = p.gwpang_str = p.gwpruhe_str = keinwasser;
    p.gwarte_str = p.gwgefal_str = p.gwgesp_str = keinwasser;
    p.gwartedavor_str.clear();
    p.gwgefaldavor_str.clear();
    p.gwgespdavor_str.clear();
    p.gwpnb = p.gwpang = p.gwpruhe = p.gwarte = p.gwgefal = p.gwgesp = -1;
    p.gwabstdvomprofil = float(gwabstdvomprofilstandard);
    p.bohrbreite = 1.0f;
    p.bohrdatum = datumheute();
    p.bimrechtswert = 601227.0;
    p.bimhochwert = 5796713.0;
    p.txtct1 = 0;
    p.txtabstd1 = txtabstd1standard;
    p.txtmitrahmen1 = p.mitrahmenfarbe1 = NEIN;
    p.txtlmr1 = 2;
    p.arttxtabshoehe1 = 0;
    p.txtuntstrich1 = NEIN;
    p.txtlifarbe1 = {255, 255, 255};
    p.textli_1_txtfarbe = {0, 0, 0};
    p.txtct2 = 0;
    p.txtabstd2 = txtabstd2standard;
    p.unten_auf = NEIN;
    p.txtmitrahmen2 = p.mitrahmenfarbe2 = NEIN;
    p.txtlmr2 = 2;
    p.arttxtabshoehe2 = 0;
    p.txtuntstrich2 = NEIN;
    p.txtlifarbe2 = {255, 255, 255};
    p.textli_2_txtfarbe = {0, 0, 0};
    p.konct = 0;
    p.anzverfuell = p.anzausbau = 0;
    p.verfuellbreite = p.ausbaubreite = 1.0f;
    p.okausbau = 0;
    p.rksidmy3 = -1;
    // These fields hold 0 to 255, so a larger default would wrap without notice: 300 would arrive
    // as 44.
    p.texteeng = quint8(texteengstandard);
    p.mehrzeilig = quint8(mehrzeiligstandard);
    p.maxanschlaege = quint8(maxanschlaegestandard);

    // Setting maxschct to 0 as well makes the next reserviereschichten call go past its early
    // return. It then finds the old layer records, allocates nothing for them and resets their
    // contents; with the old maxschct the former layers would show through.
    p.maxschct = 0;
    p.schct = 0;

    // The whole table is cleared, not just the first anzverfuell entries, so that no old text
    // reappears when the count grows again.
    if (p.verfuell) {
        for (rverfuellausbau& v : *p.verfuell) {
            v.vdm = 1.0f;
            v.tiefe = 0;
            v.ftxt.clear();
            v.dtxt1.clear();
            v.sep.clear();
            v.mitsepkurz = qint8(mitsepstandard);
            v.bodart = {};
        }
    }
    if (p.ausbau) {
        // Casing entries keep their width and second text: the casing has no
        // use for them, and the editors never show them.
        for (rverfuellausbau& a : *p.ausbau) {
            a.tiefe = 0;
            a.ftxt.clear();
            a.sep.clear();
            a.mitsepkurz = qint8(mitsepstandard);
            a.bodart = {};
        }
    }
    for (konsz& k : p.kon)
        k = konsz{};
    for (pr& e : p.txtli1) {
        e.tiefe = 0;
        e.artderprobe = 0;
        e.xk1 = e.yk1 = e.xk4 = e.yk4 = 0;
        e.txtli.clear();
        e.mittiefe = quint8(mittiefestandard);
    }
    for (pr& e : p.txtli2) {
        e.tiefe = 0;
        e.artderprobe = 0;
        e.txtli.clear();
        e.mittiefe = quint8(mittiefestandard);
    }
}

bool bodencodeausfeld(const QString& text, qint32& code)
{
    // The range check runs only after the text was read as a number, and a code passes when
    // bodencodeimbereich hands it back unchanged. On any failure the caller gets 0, never a
    // half-read or out-of-range code.
    if (textzuint(text, code) && bodencodeimbereich(code) == code)
        return true;
    code = 0;
    return false;
}

void setzeschichtgrundwerte(rks& p, int n)
{
    if (n < 1 || n > kSchichtenMax)
        return;
    // The SEP lines of layer n are reset even when the slot below holds no layer record yet.
    if (p.sepdat)
        p.sepdat->sepaufnull(n, mitsepstandard);
    std::unique_ptr<lag>& slot = (*p.schicht)[n];
    if (!slot)
        return;
    lag& l = *slot;
    l.sdm = 1.0f;
    l.tiefe = 0;
    l.ftxt.clear();
    l.sktxt1.clear();
    l.dtxt11.clear();
    l.dtxt2l.clear();
    l.gruppe.clear();
    l.myzweihauptbodenartenvonhand = zweihauptbodenartenverwenden;
    l.bodart = {};
    l.homoklassennr = {};
}

// Makes layers 1 to n available and keeps those in use. With schct = 3, maxschct = 3 and n = 6,
// records 4 to 6 are allocated where missing and reset, while 1 to 3 stay as they are. When
// maxschct already covers n, nothing is touched, so spare records keep their contents.
bool reserviereschichten(rks& p, int n)
{
    if (p.maxschct >= n)
        return true;
    if (n > kSchichtenMax || !p.schicht)
        return false;
    // Allocation is finished before anything is reset or maxschct is raised. If memory runs out
    // midway, the profile keeps its old state, and the records gained so far stay in their slots
    // for a later attempt.
    for (int i = std::max(p.schct + 1, 1); i <= n; ++i) {
        if (!(*p.schicht)[i]) {
            lag* neu = new (std::nothrow) lag;
            if (!neu)
                return false;
            (*p.schicht)[i].reset(neu);
        }
    }
    for (int i = std::max(p.schct + 1, 1); i <= n; ++i)
        setzeschichtgrundwerte(p, i);
    p.maxschct = n;
    return true;
}

std::unique_ptr<rks> neuesrks(int nr)
{
    std::unique_ptr<rks> p(new (std::nothrow) rks);
    if (!p)
        return nullptr;
    p->schicht.reset(new (std::nothrow) lagvec);
    p->ausbau.reset(new (std::nothrow) tverfuellausbau);
    p->verfuell.reset(new (std::nothrow) tverfuellausbau);
    p->sepdat = tsepdat::create(kSchichtenMax, 253, nr);
    if (!p->schicht || !p->ausbau || !p->verfuell || !p->sepdat)
        return nullptr;
    // The tables must exist by now, since this call also fills them. It has to precede the layer
    // reservation, because it puts maxschct back to 0.
    setzerksgrundwerte(*p);
    if (!reserviereschichten(*p, 1))
        return nullptr;
    return p;
}

bool erzeugerks(int nr)
{
    if (nr < 1 || nr > kProfileMax)
        return false;
    // An existing record counts as success and is not reset. It may carry the contents of a
    // deleted profile, so a caller that wants a fresh one has to call setzerksgrundwerte. The
    // count anzbohrprofile is left to the caller too.
    if (bohrprofile[nr])
        return true;
    bohrprofile[nr] = neuesrks(nr);
    if (!bohrprofile[nr]) {
        meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    return true;
}

void setzelrsgrundwerte(lrs& q)
{
    // This assignment replaces the whole record, so it must come before the texts and table values
    // set below.
    q = lrs{};
    q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
    q.tabuebe1 = QStringLiteral("Tiefe [") + profileinheitkurz() + QStringLiteral("]");
    q.tabuebe21 = QStringLiteral("N");
    q.tabuebe22 = QStringLiteral("10");
    q.hoehetext = QStringLiteral("0.00 ") + profileinheitkurz();
    for (qint32& s : q.sztab)
        s = -1;
    for (int k = 1; k <= kGrenzpolygone; ++k)
        grenzpolygonnullen(q, k);
}

bool erzeugelrs(int nr)
{
    if (nr < 1 || nr > kSondierungenMax)
        return false;
    // As in erzeugerks, a record left over from a deletion is accepted with its old contents.
    if (rammsondierungen[nr])
        return true;
    rammsondierungen[nr].reset(new (std::nothrow) lrs);
    if (!rammsondierungen[nr]) {
        meldungsboxmitton(QStringLiteral("Fehler"),
                          QStringLiteral("Zu wenig Speicher für weitere Rammsondierungen !|"),
                          QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    setzelrsgrundwerte(*rammsondierungen[nr]);
    return true;
}

bool kopiereschichten(rks& ziel, const rks& quelle)
{
    // Reserves by the layer count of the source but leaves ziel.schct alone; raising it is up to
    // the caller. A source without layers succeeds and copies nothing.
    if (!reserviereschichten(ziel, quelle.schct))
        return false;
    for (int i = 1; i <= quelle.schct; ++i)
        ziel.lage(i) = quelle.lage(i);
    return true;
}

bool kopiererks(rks& ziel, const rks& quelle)
{
    if (&ziel == &quelle)
        return true;
    // Comes first for two reasons: it is the step that can fail, and a failure leaves the target's
    // data as it was. It also resets SEP lines of the target, which would wipe them if sepdat had
    // been copied before.
    if (!kopiereschichten(ziel, quelle))
        return false;
    // The SEP head data travel with the profile as well as its lines: a copy
    // that kept the target's old head would give the profile a foreign
    // borehole name, height and coordinates in its SEP export.
    if (ziel.sepdat && quelle.sepdat)
        *ziel.sepdat = *quelle.sepdat;
    *ziel.ausbau = *quelle.ausbau;
    *ziel.verfuell = *quelle.verfuell;
    // Assigns only the rkswerte part of the record; the tables the profile points to were copied
    // by content above, so both profiles keep their own.
    static_cast<rkswerte&>(ziel) = static_cast<const rkswerte&>(quelle);
    return true;
}

void loescherks(int nr)
{
    if (nr < 1 || nr > anzbohrprofile)
        return;
    // The following records move down one slot; the deleted record goes to
    // the end of the used part and is reused later.
    std::rotate(bohrprofile.begin() + (nr - 1), bohrprofile.begin() + nr,
                bohrprofile.begin() + anzbohrprofile);
    // The rotation needs the old count, so it is lowered last. Deleting nr = 2 of four records A B
    // C D gives A C D B with a count of 3, and B waits in slot 4.
    --anzbohrprofile;
}

void loeschelrs(int nr)
{
    if (nr < 1 || nr > anzrammsondierungen)
        return;
    std::rotate(rammsondierungen.begin() + (nr - 1), rammsondierungen.begin() + nr,
                rammsondierungen.begin() + anzrammsondierungen);
    --anzrammsondierungen;
}

// Only the counts go to 0. The records stay in their slots, and erzeugerks and erzeugelrs will
// find them there unreset.
void profiletabellenleeren()
{
    anzbohrprofile = 0;
    anzrammsondierungen = 0;
}

void grenzpolygonnullen(lrs& q, int k)
{
    if (k < 1 || k > kGrenzpolygone)
        return;
    q.grenz[k] = rgrenz{};
}

bool grenzpolygonegleich(const tgrenz& a, const tgrenz& b)
{
    for (int k = 1; k <= kGrenzpolygone; ++k) {
        const rgrenz& x = a[k];
        const rgrenz& y = b[k];
        if (x.anzahll != y.anzahll || x.darstellen != y.darstellen ||
            x.nichteinfaerben != y.nichteinfaerben || !(x.polystift == y.polystift) || x.text1 != y.text1 ||
            x.text2 != y.text2)
            return false;
        // The counts are equal at this point, so one serves both sides. Clamping keeps a bad count
        // inside the arrays, and lines beyond the count are ignored, so leftovers there make no
        // difference.
        const int n = std::clamp(int(x.anzahll), 0, kGrenzzeilenMax);
        for (int j = 1; j <= n; ++j) {
            // Depths may differ by up to 0.001, which absorbs rounding: 1.2500 and 1.2504 count as
            // equal, 1.250 and 1.252 do not. The szvon and szbis values must match exactly.
            if (std::fabs(x.von[j] - y.von[j]) > 0.001f || std::fabs(x.bis[j] - y.bis[j]) > 0.001f ||
                x.szvon[j] != y.szvon[j] || x.szbis[j] != y.szbis[j])
                return false;
        }
    }
    return true;
}
