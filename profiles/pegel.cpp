/*
 * Keeps the multi-level gauges of the document: reset, width correction, hit tests, document and
 * clipboard records, moving, and the operations on the table. pegelobjekteanlegen must run first,
 * since it makes the objects; after that they stay in their slots, and copying or deleting moves
 * values between them, with anzmehrfachpegel counting the leading slots in use. Hit tests for
 * clicks, status text and selection share one layer search, which works from H(), a part's
 * okdesausbau and its left reference. Reading a record depends on field order, so each reader and
 * its writer have to be changed together. Editors, status text and messages are reached through
 * calls to other modules and the optional pegeldienste.
 */
#include "profiles/pegel.h"

#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/hilfen.h"
#include "profiles/pegeleditor.h"
#include "profiles/profildaten.h"
#include "profiles/signaturen.h"

#include <algorithm>
#include <cmath>

std::array<std::unique_ptr<tpegel>, kPegelMax + 1> mehrfachpegel;
int anzpegelobjekte = 0;
// Stays within 0..anzpegelobjekte; the table routines below bound it by that count before they
// dereference a slot.
int anzmehrfachpegel = 0;
Pegeldienste pegeldienste;

// sepnummer is left out on purpose of the slot rule: it belongs to the receiving part, so a SEP
// object made later still carries that part's own gauge number.
rausbauwerte& rausbauwerte::operator=(const rausbauwerte& q)
{
    if (this == &q)
        return *this;
    anzahlschichten = q.anzahlschichten;
    okdesausbau = q.okdesausbau;
    dxrksm = q.dxrksm;
    darstellen = q.darstellen;
    sep = q.sep;
    mitsepkurz = q.mitsepkurz;
    width = q.width;
    depth = q.depth;
    texte = q.texte;
    sktxt1 = q.sktxt1;
    bodenart = q.bodenart;
    // Has to be copied before the SEP lines are handled, because both sepdaten and the reset
    // branch below fill lines from it.
    sepstandard = q.sepstandard;
    // A source with SEP lines makes this part create its own object if needed and copy into it. A
    // source without them resets an existing object here to what a new one would hold, with NEIN
    // for lines beyond the 15 layers. If neither side has an object nothing is made, as sepdaten
    // can build it later from sepstandard.
    if (q.sepdat) {
        if (tsepdat* d = sepdaten())
            copysepzeilen(*d, *q.sepdat);
    } else if (sepdat) {
        // The source's lines were never made: they are those of a new object.
        for (int i = 1; i <= kSepZeilenMax; ++i)
            sepdat->sepaufnull(i, i <= kPegelSchichtenMax ? sepstandard : NEIN);
    }
    return *this;
}

tsepdat* rausbauwerte::sepdaten()
{
    // Creation is tried again on a later call if it failed, so callers must test the result for
    // null each time.
    if (!sepdat) {
        sepdat = tsepdat::create(kPegelSchichtenMax, kPegelSepZeichen, sepnummer);
        if (sepdat)
            for (int i = 1; i <= kPegelSchichtenMax; ++i)
                sepdat->sepaufnull(i, sepstandard);
    }
    return sepdat.get();
}

// The slot number is handed to the parts here because sepdaten needs it later; neither a reset nor
// an assignment changes it afterwards.
tpegel::tpegel(int maxpegel) : nummerdespegels(maxpegel)
{
    for (int k = 1; k <= kPegelAusbauten; ++k)
        ausbauwerte[size_t(k)].sepnummer = maxpegel;
    verfuellwerte.sepnummer = maxpegel;
    zeroalles();
}

// Leaves the part hidden, without layers and with usable default widths. An existing SEP object is
// kept and its lines are reset, so pointers to it stay valid.
void tpegel::zeroiausbau(rausbauwerte& t)
{
    t.anzahlschichten = 0;
    t.okdesausbau = 0;
    t.darstellen = 6;
    t.dxrksm = 0;
    t.width[0] = 0.5f;
    t.depth[0] = 0;
    // Remembered so that an object made by sepdaten after this reset starts with the same flag,
    // even if mitsepstandard has changed in between.
    t.sepstandard = qint8(mitsepstandard);
    for (int i = 1; i <= kPegelSchichtenMax; ++i) {
        if (t.sepdat)
            t.sepdat->sepaufnull(i, mitsepstandard);
        t.texte[size_t(i)].clear();
        t.sktxt1[size_t(i)].clear();
        t.sep[size_t(i)].clear();
        t.mitsepkurz[size_t(i)] = qint8(mitsepstandard);
        t.width[size_t(i)] = 0.5f;
        t.depth[size_t(i)] = 0;
        t.bodenart[size_t(i)] = {};
    }
}

void tpegel::zeroalles()
{
    bez.clear();
    textunter.clear();
    xpos = undodx = undody = hoehe = hoeheversatz = 0;
    selek = false;
    hoehetext = QStringLiteral("0.00 ") + holeeinheitkurz();
    artabshoehe = 0;
    okausbaudarstellen = 6;
    for (int k = 1; k <= kPegelAusbauten; ++k)
        zeroiausbau(ausbauwerte[size_t(k)]);
    // The backfill gets the common reset first; the wider 3.5 layers and the shown state set below
    // would otherwise be overwritten. With zero layers it still does not count as sichtbar.
    zeroiausbau(verfuellwerte);
    for (int i = 1; i <= kPegelSchichtenMax; ++i)
        verfuellwerte.width[size_t(i)] = 3.5f;
    verfuellwerte.darstellen = 5;
}

// Corrects widths in place instead of rejecting them, so the result is true in every case and
// tells nothing about whether something was changed. Hidden parts and parts without layers are
// left as they are.
bool tpegel::pruefeausbaubreite(bool meldung, rausbauwerte& t)
{
    if (t.darstellen == 6 || t.n() < 1)
        return true;
    // Width of one grid cell in drawing units, a quarter of sigk.mmx. With mmx = 1 it is 0.25, and
    // the limit of 320 cells is 80 units.
    const double q = sigk.mmx * 0.25;
    // Without a positive cell width the divisions below have no meaning, so the check is skipped;
    // the negated comparison also catches NaN.
    if (!(q > 0))
        return true;
    double groesste = 0, kleinste = 1e300;
    for (int i = 1; i <= t.n(); ++i) {
        groesste = std::max(groesste, double(t.width[size_t(i)]));
        kleinste = std::min(kleinste, double(t.width[size_t(i)]));
    }
    // The test rounds to whole cells, the correction does not. With q = 0.25 a width of 80.1 gives
    // 320.4 cells, rounds to 320 and passes on its own. A width of 81 gives 324 cells and is set
    // to 79.2, and then an 80.1 in the same part is shortened as well.
    if (std::nearbyint(groesste / q) > kPegelRasterMax) {
        if (meldung)
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Mehrfachpegel ") + bez + QStringLiteral(" ist zu breit !|") +
                                  QStringLiteral("Maximale Breite = ") +
                                  realzutext(5, 3, kPegelRasterMax * q) + QLatin1Char('|'),
                              QStringLiteral(" weiter |"), 0, 1);
        for (int i = 1; i <= t.n(); ++i)
            if (t.width[size_t(i)] / q > kPegelRasterMax)
                t.width[size_t(i)] = float(kPegelRasterMax * q * 0.99);
    }
    // Layers of zero or negative width get a tenth of the maximum, which is 8 units with q = 0.25.
    // Positive layers keep their width.
    if (!(kleinste > 0)) {
        if (meldung)
            meldungsboxmitton(QStringLiteral("Fehler"),
                              QStringLiteral("Profildicke <= 0.0 bei ") + bez + QLatin1Char('|'),
                              QStringLiteral("  weiter |"), 0, 1);
        for (int i = 1; i <= t.n(); ++i)
            if (!(t.width[size_t(i)] > 0))
                t.width[size_t(i)] = float(kPegelRasterMax * q * 0.1);
    }
    return true;
}

bool tpegel::durchchecken()
{
    for (int k = 1; k <= kPegelAusbauten; ++k)
        pruefeausbaubreite(false, ausbauwerte[size_t(k)]);
    pruefeausbaubreite(false, verfuellwerte);
    return true;
}

// Indices are checked against the table size, not the layers in use. Depths travel with the
// layers, so two layers in ascending depth order are out of order afterwards, and the other way
// round. Of the bodenart codes, 1 and 2 are exchanged while 3 and 4 stay in their rows.
void tpegel::changeschicht(rausbauwerte& t, int i1, int i2)
{
    if (i1 < 1 || i2 < 1 || i1 > kPegelSchichtenMax || i2 > kPegelSchichtenMax)
        return;
    const auto a = size_t(i1), b = size_t(i2);
    std::swap(t.texte[a], t.texte[b]);
    std::swap(t.sktxt1[a], t.sktxt1[b]);
    std::swap(t.mitsepkurz[a], t.mitsepkurz[b]);
    std::swap(t.sep[a], t.sep[b]);
    std::swap(t.width[a], t.width[b]);
    std::swap(t.depth[a], t.depth[b]);
    std::swap(t.bodenart[a][1], t.bodenart[b][1]);
    std::swap(t.bodenart[a][2], t.bodenart[b][2]);
}

double tpegel::maxverfuellbreite() const
{
    // Past this test at least one layer is in use, so width[1] is a valid start for the maximum.
    if (!verfuellwerte.sichtbar())
        return 0.01;
    double w = verfuellwerte.width[1];
    for (int i = 2; i <= verfuellwerte.n(); ++i)
        w = std::max(w, double(verfuellwerte.width[size_t(i)]));
    return w;
}

// A casing rises above the backfill when okdesausbau is negative: with H = 10 and okdesausbau =
// -0.5 the result is 10.5.
double tpegel::maxhoehe() const
{
    double h = H();
    for (int k = 1; k <= kPegelAusbauten; ++k)
        if (ausbauwerte[size_t(k)].sichtbar())
            h = std::max(h, H() - ausbauwerte[size_t(k)].okdesausbau);
    return h;
}

double tpegel::x0(const rausbauwerte& t) const
{
    // The backfill is recognised by its address, so t must be a part of this very gauge; a
    // separate object with the same values would be treated as a casing.
    if (&t == &verfuellwerte)
        return xpos;
    // With xpos = 2, W1 = 3.5, w1 = 0.5 and dxrksm = 0 this gives 2 + 1.75 - 0.25 = 3.5. The
    // casing then spans 3.5 to 4 around 3.75, the middle of the backfill.
    return xpos + ausbauxlinks(t.dxrksm, verfuellwerte.width[1], t.width[1]);
}

namespace
{

/// A value read from a file as a single; beyond the single range it would
/// become infinite.
float einfach(double v) { return float(std::clamp(v, -3.4e38, 3.4e38)); }

/// The layer of a part under the point (strict bounds), or 0.
int schichtunter(const rausbauwerte& t, double X0, double T, double xm, double ym)
{
    const double w1 = t.width[1];
    for (int j = 1; j <= t.n(); ++j) {
        const double wj = t.width[size_t(j)];
        // Centres the layer below the first one. With w1 = 3.5 and wj = 1.5 the inset is 1, so the
        // layer spans X0 + 1 to X0 + 2.5; a layer wider than the first gets a negative inset.
        const double d = (w1 - wj) / 2;
        // y grows upwards, so a layer lies between its base and the base of the layer above;
        // depth[0] must be 0 for the first layer to reach the part's top. A point exactly on a
        // shared edge belongs to neither layer.
        if (X0 + d < xm && xm < X0 + d + wj && T - t.depth[size_t(j)] < ym && ym < T - t.depth[size_t(j - 1)])
            return j;
    }
    return 0;
}

} // namespace

// Without fuerdialog a hit outside the layers does not count, and m is written on a layer hit
// alone.
bool tpegel::ausbaugefunden(rausbauwerte& t, const QString& name, double xm, double ym, bool fuerdialog,
                            bool istverfuellung, Pegeltreffer& m, bool shifttastegedrueckt)
{
    if (!t.sichtbar())
        return false;
    const double X0 = istverfuellung ? double(xpos) : x0(t);
    const double T = H() - t.okdesausbau;
    const int n = t.n();
    const int j = schichtunter(t, X0, T, xm, ym);
    if (j > 0) {
        if (fuerdialog) {
            editiausbau(*this, t, j, name);
            return true;
        }
        m.x1 = xm;
        // Distance from the pointer to the gauge's left edge, negative when the pointer is to the
        // right of it.
        m.dxdelta = xpos - xm;
        m.dx = t.width[1];
        for (int i = 2; i <= n; ++i)
            m.dx = std::max(m.dx, double(t.width[size_t(i)]));
        m.dy = t.depth[size_t(n)];
        // Both forms describe the bottom level H - depth[n]. With H = 10, a total depth of 6 and
        // ym = 7, shift gives y1 = 7 and dydelta = -3, while a plain hit gives y1 = 4 directly.
        // dydelta and maxdepth are not touched without shift, so the caller should pass a fresh
        // record.
        if (shifttastegedrueckt) {
            m.dydelta = H() - t.depth[size_t(n)] - ym;
            m.maxdepth = t.depth[size_t(n)];
            m.y1 = ym;
        } else {
            m.y1 = H() - t.depth[size_t(n)];
        }
        return true;
    }
    // The zones above and below the column are as wide as the first backfill layer and have no
    // outer limit in height. Casings have none, so their search falls through to the backfill.
    if (fuerdialog && istverfuellung && X0 < xm && xm < X0 + t.width[1]) {
        if (ym > T) {
            grunddatenausbau(*this);
            return true;
        }
        if (ym < H() - t.depth[size_t(n)]) {
            editormehrfachpegel(nummerdespegels, true);
            return true;
        }
    }
    return false;
}

bool tpegel::gefunden(bool fuerdialog, double xm, double ym, Pegeltreffer& m, bool shifttastegedrueckt)
{
    // Casings come first because they stand inside the backfill, which would otherwise take the
    // click. For moving they are skipped, and a grab has to hit a backfill layer.
    if (fuerdialog)
        for (int k = 1; k <= kPegelAusbauten; ++k)
            if (ausbaugefunden(ausbauwerte[size_t(k)], bez + QStringLiteral(" Ausbau ") + QString::number(k),
                               xm, ym, true, false, m, shifttastegedrueckt))
                return true;
    return ausbaugefunden(verfuellwerte, bez + QStringLiteral(" Verfüllung"), xm, ym, fuerdialog, true, m,
                          shifttastegedrueckt);
}

// Uses the same zones as the dialog branch of ausbaugefunden, so the text announces what a click
// there opens. getroffen is set on a layer hit and never cleared here; the zones above and below
// return true without setting it.
bool tpegel::ausbaugefundenfuerstatus(bool& getroffen, int nr, double xm, double ym, const rausbauwerte& t)
{
    if (!t.sichtbar())
        return false;
    const double X0 = nr == 0 ? double(xpos) : x0(t);
    const double T = H() - t.okdesausbau;
    const int j = schichtunter(t, X0, T, xm, ym);
    auto status = [](const QString& s) {
        if (pegeldienste.statustext)
            pegeldienste.statustext(s);
    };
    if (j > 0) {
        getroffen = true;
        status(nr == 0 ? bez + QStringLiteral(": Verfüllung Schicht-Nr. ") + QString::number(j)
                       : bez + QStringLiteral(": Ausbau ") + QString::number(nr) +
                             QStringLiteral(" Schicht-Nr. ") + QString::number(j));
        return true;
    }
    if (nr != 0 || !(X0 < xm && xm < X0 + t.width[1]))
        return false;
    if (ym > T) {
        status(QStringLiteral("Grunddaten von ") + bez);
        return true;
    }
    if (ym < H() - t.depth[size_t(t.n())]) {
        status(bez + QStringLiteral(" bearbeiten"));
        return true;
    }
    return false;
}

bool tpegel::gefundenfuerstatus(bool& getroffen, double xm, double ym)
{
    // Same order as in gefunden: the casing in front wins over the backfill behind it.
    for (int k = 1; k <= kPegelAusbauten; ++k)
        if (ausbaugefundenfuerstatus(getroffen, k, xm, ym, ausbauwerte[size_t(k)]))
            return true;
    return ausbaugefundenfuerstatus(getroffen, 0, xm, ym, verfuellwerte);
}

// Document record -------------------------------------------------------------------

bool tpegel::ausbauwerteladen(rausbauwerte& t, Zeilenquelle& f)
{
    const int n = f.ganzzahl();
    // The count is checked before it is stored or used as an index into the fixed 15-layer tables;
    // a bad one is reported to the source, which ends the reading of this part.
    if (f.ok() && (n < 0 || n > kPegelSchichtenMax))
        f.fehlermelden(QStringLiteral("Zu viele Schichten im Mehrfachpegel"));
    // True here keeps load from converting an offset that was not read.
    if (!f.ok())
        return true;
    t.anzahlschichten = n;
    t.okdesausbau = einfach(f.real());
    t.darstellen = qint8(f.ganzzahl() == 5 ? 5 : 6);
    QString z = f.zeile();
    // A '#' marks the current form of the offset: "#1.25" is the axis distance 1.25, whereas a
    // plain "1.25" is an older value that load has to convert. The mark is removed before the
    // number is parsed, and an unreadable number counts as 0.
    const bool aktuell = z.contains(u'#');
    double dx = 0;
    if (aktuell)
        z.remove(z.indexOf(u'#'), 1);
    if (!blockreal(z.trimmed(), dx))
        dx = 0;
    t.dxrksm = einfach(dx);
    for (int j = 1; j <= n && f.ok(); ++j) {
        const auto i = size_t(j);
        t.texte[i] = f.zeile();
        t.sktxt1[i] = f.zeile();
        t.mitsepkurz[i] = qint8(f.ganzzahl() == 6 ? 6 : 5);
        t.sep[i] = f.zeile();
        t.width[i] = einfach(f.real());
        t.depth[i] = einfach(f.real());
        t.bodenart[i][1] = f.ganzzahlimbereich(0, kBodencodeMax, 0, "bodenart");
        t.bodenart[i][2] = f.ganzzahlimbereich(0, kBodencodeMax, 0, "bodenart");
    }
    return aktuell;
}

void tpegel::ausbauwertespeichern(const rausbauwerte& t, Zeilenziel& f) const
{
    // The layer count goes first because the reader needs it to know how many layer blocks follow.
    // Layers beyond it, bodenart codes 3 and 4 and the SEP lines are not written.
    f.ganzzahl(t.n());
    f.real(t.okdesausbau);
    f.ganzzahl(t.darstellen);
    // The leading '#' tells ausbauwerteladen that the offset needs no conversion; without it the
    // casing would shift at each load.
    f.zeile(QStringLiteral("#") + fileRealText(t.dxrksm));
    for (int j = 1; j <= t.n(); ++j) {
        const auto i = size_t(j);
        f.zeile(t.texte[i]);
        f.zeile(t.sktxt1[i]);
        f.ganzzahl(t.mitsepkurz[i]);
        f.zeile(t.sep[i]);
        f.real(t.width[i]);
        f.real(t.depth[i]);
        f.ganzzahl(t.bodenart[i][1]);
        f.ganzzahl(t.bodenart[i][2]);
    }
}

void tpegel::load(Zeilenquelle& f, int version)
{
    bez = f.zeile();
    textunter = f.zeile();
    xpos = einfach(f.real());
    hoehe = einfach(f.real());
    hoeheversatz = 0;
    // Records before version 36 have no line for the offset; reading one anyway would put all
    // following fields out of step.
    if (version >= 36)
        hoeheversatz = einfach(f.real());
    hoehetext = f.zeile();
    okausbaudarstellen = 6;
    const QString z7 = f.zeile();
    // The current form holds two values, so "1 # 5 # " gives artabshoehe 1 and okausbaudarstellen
    // 5. The older form holds artabshoehe alone, and okausbaudarstellen keeps the 6 set above.
    if (z7.contains(u'#')) {
        qint32 a = artabshoehe, o = okausbaudarstellen;
        if (textzuint(getteilstring(z7, 1, u'#').trimmed(), a))
            artabshoehe = a;
        if (textzuint(getteilstring(z7, 2, u'#').trimmed(), o))
            okausbaudarstellen = o == 5 ? 5 : 6;
    } else {
        qint32 a = 0;
        artabshoehe = textzuint(z7.trimmed(), a) ? a : 0;
    }
    // Old offsets can be converted only after all parts are read: the formula needs the first
    // backfill width, and the backfill record comes last.
    std::array<bool, kPegelAusbauten + 1> aktuell{};
    for (int k = 1; k <= kPegelAusbauten; ++k)
        aktuell[size_t(k)] = ausbauwerteladen(ausbauwerte[size_t(k)], f);
    const bool verfaktuell = ausbauwerteladen(verfuellwerte, f);
    const double W1 = verfuellwerte.width[1];
    if (!verfaktuell)
        verfuellwerte.dxrksm = float(altesdxumrechnen(verfuellwerte.dxrksm, W1, W1));
    for (int k = 1; k <= kPegelAusbauten; ++k) {
        rausbauwerte& t = ausbauwerte[size_t(k)];
        // With W1 = 3.5 and w1 = 0.5 an old value of 2 becomes 2 - 1.75 - 0.25 = 0, a casing on
        // the backfill's axis.
        if (!aktuell[size_t(k)])
            t.dxrksm = float(altesdxumrechnen(t.dxrksm, W1, t.width[1]));
    }
}

void tpegel::save(Zeilenziel& f) const
{
    f.zeile(bez);
    f.zeile(textunter);
    f.real(xpos);
    f.real(hoehe);
    // Written unconditionally, so the document has to carry a version of at least 36 for load to
    // read it back in step.
    f.real(hoeheversatz);
    f.zeile(hoehetext);
    f.zeile(QString::number(artabshoehe) + QStringLiteral(" # ") + QString::number(okausbaudarstellen) +
            QStringLiteral(" # "));
    for (int k = 1; k <= kPegelAusbauten; ++k)
        ausbauwertespeichern(ausbauwerte[size_t(k)], f);
    ausbauwertespeichern(verfuellwerte, f);
}

// Clipboard block --------------------------------------------------------------------

void tpegel::putklemmbrett(tklemmbrett& ck) const
{
    // The block carries neither a version nor a form mark, so getklemmbrett must take the same
    // fields in the same order and types. Offsets go out as axis distances and need no conversion
    // on reading.
    ck.plusstr(bez);
    ck.plusstr(textunter);
    ck.plussing(xpos);
    ck.plussing(hoehe);
    ck.plussing(hoeheversatz);
    ck.plusstr(hoehetext);
    ck.plusint(artabshoehe);
    ck.plusint(okausbaudarstellen);
    auto teil = [&](const rausbauwerte& t) {
        ck.plusint(t.n());
        ck.plussing(t.okdesausbau);
        ck.plussint(t.darstellen);
        ck.plussing(t.dxrksm);
        for (int j = 1; j <= t.n(); ++j) {
            const auto i = size_t(j);
            ck.plusstr(t.texte[i]);
            ck.plusstr(t.sktxt1[i]);
            ck.plussint(t.mitsepkurz[i]);
            ck.plusstr(t.sep[i]);
            ck.plussing(t.width[i]);
            ck.plussing(t.depth[i]);
            ck.plusint(t.bodenart[i][1]);
            ck.plusint(t.bodenart[i][2]);
        }
    };
    for (int k = 1; k <= kPegelAusbauten; ++k)
        teil(ausbauwerte[size_t(k)]);
    teil(verfuellwerte);
}

bool tpegel::getklemmbrett(tklemmbrett& ck)
{
    // The chain stops at the first field that cannot be read. Fields taken before that keep their
    // new values, so on false the gauge is partly filled and the caller has to deal with it.
    bool ok = ck.getstr(bez) && ck.getstr(textunter) && ck.getsing(xpos) && ck.getsing(hoehe) &&
              ck.getsing(hoeheversatz) && ck.getstr(hoehetext) && ck.getint(artabshoehe) &&
              ck.getint(okausbaudarstellen);
    okausbaudarstellen = okausbaudarstellen == 5 ? 5 : 6;
    auto teil = [&](rausbauwerte& t) {
        qint32 n = 0;
        // The count is bounded before it controls the layer loop, which writes into the fixed
        // tables.
        if (!(ck.getint(n) && n >= 0 && n <= kPegelSchichtenMax && ck.getsing(t.okdesausbau) &&
              ck.getsint(t.darstellen) && ck.getsing(t.dxrksm)))
            return false;
        t.anzahlschichten = n;
        // The switches are taken into their sets as the document reader does.
        t.darstellen = qint8(t.darstellen == 5 ? 5 : 6);
        for (int j = 1; j <= n; ++j) {
            const auto i = size_t(j);
            if (!(ck.getstr(t.texte[i]) && ck.getstr(t.sktxt1[i]) && ck.getsint(t.mitsepkurz[i]) &&
                  ck.getstr(t.sep[i]) && ck.getsing(t.width[i]) && ck.getsing(t.depth[i]) &&
                  ck.getint(t.bodenart[i][1]) && ck.getint(t.bodenart[i][2])))
                return false;
            t.mitsepkurz[i] = qint8(t.mitsepkurz[i] == 6 ? 6 : 5);
            for (size_t k = 1; k <= 2; ++k)
                t.bodenart[i][k] = bodencodeimbereich(t.bodenart[i][k]); // as the document reader takes it
        }
        return true;
    };
    // After a failure no further part is read, since the position in the block no longer matches
    // the fields.
    for (int k = 1; k <= kPegelAusbauten && ok; ++k)
        ok = teil(ausbauwerte[size_t(k)]);
    ok = ok && teil(verfuellwerte);
    selek = true;
    return ok;
}

// Selection and moving ------------------------------------------------------------------

bool tpegel::selektieren(double xm, double ym)
{
    bool getroffen = false;
    Pegeltreffer m;
    // Stops at the first part hit, so a point where a casing covers the backfill toggles the
    // selection once and not twice. fuerdialog is false, which keeps the editors closed, and the
    // move data in m are thrown away.
    for (int k = 1; k <= kPegelAusbauten && !getroffen; ++k)
        getroffen = ausbaugefunden(ausbauwerte[size_t(k)], bez, xm, ym, false, false, m, false);
    if (!getroffen)
        getroffen = ausbaugefunden(verfuellwerte, bez, xm, ym, false, true, m, false);
    if (getroffen)
        selek = !selek;
    return getroffen;
}

bool tpegel::istdrin(double xm, double ym)
{
    // An unselected gauge is never reported as hit, even with the point on one of its layers.
    if (!selek)
        return false;
    Pegeltreffer m;
    for (int k = 1; k <= kPegelAusbauten; ++k)
        if (ausbaugefunden(ausbauwerte[size_t(k)], bez, xm, ym, false, false, m, false))
            return true;
    return ausbaugefunden(verfuellwerte, bez, xm, ym, false, true, m, false);
}

void tpegel::griffezeichnen(double dx, double dy) const
{
    if (!selek)
        return;
    // The frame starts as the single point (xpos, H) and grows right and down with the parts. With
    // xpos = 2, H = 10, a width of 3.5 and a depth of 6 it starts at (2, 4) and is 3.5 wide and 6
    // high. Without layers it has no size.
    double xr = xpos, yu = H();
    auto teil = [&](const rausbauwerte& t) {
        if (t.n() < 1)
            return;
        for (int i = 1; i <= t.n(); ++i)
            xr = std::max(xr, double(xpos) + t.width[size_t(i)]);
        yu = std::min(yu, H() - t.depth[size_t(t.n())]);
    };
    for (int k = 1; k <= kPegelAusbauten; ++k)
        teil(ausbauwerte[size_t(k)]);
    teil(verfuellwerte);
    zeichnegriffe(6, 6, xpos + dx, yu + dy, xr - xpos, H() - yu);
}

void tpegel::adddxdy(double dx, double dy)
{
    if (!selek)
        return;
    xpos = float(xpos + dx);
    // A vertical move changes the display offset, so hoehe and the typed hoehetext keep the
    // entered height.
    hoeheversatz = float(hoeheversatz + dy);
    // Holds one step: the next move replaces these values, and just that last move can be taken
    // back.
    undodx = float(dx);
    undody = float(dy);
}

// Works whether or not the gauge is still selected. Clearing the values makes a second call do
// nothing and undogeht return false.
void tpegel::doundo()
{
    xpos -= undodx;
    hoeheversatz -= undody;
    undodx = undody = 0;
}

// The table ---------------------------------------------------------------------------

bool pegelobjekteanlegen()
{
    // Objects made earlier are kept with their values. The loop ends at the first slot that cannot
    // be made, so slots 1..anzpegelobjekte have no gaps and may be dereferenced without a test;
    // slot 0 stays empty.
    for (int nr = 1; nr <= kPegelMax; ++nr) {
        if (!mehrfachpegel[size_t(nr)])
            mehrfachpegel[size_t(nr)].reset(new (std::nothrow) tpegel(nr));
        if (!mehrfachpegel[size_t(nr)])
            break;
        anzpegelobjekte = nr;
    }
    // Even a repeated call ends with no gauge in use.
    anzmehrfachpegel = 0;
    return anzpegelobjekte > 0;
}

void pegelkopieren(tpegel& ziel, const tpegel& quelle)
{
    if (&ziel == &quelle)
        return;
    ziel.xpos = quelle.xpos;
    ziel.selek = quelle.selek;
    ziel.hoehe = quelle.hoehe;
    ziel.hoeheversatz = quelle.hoeheversatz;
    ziel.hoehetext = quelle.hoehetext;
    ziel.bez = quelle.bez;
    ziel.artabshoehe = quelle.artabshoehe;
    ziel.okausbaudarstellen = quelle.okausbaudarstellen;
    ziel.textunter = quelle.textunter;
    // Each assignment goes through rausbauwerte::operator=, which copies SEP lines instead of
    // passing on ownership.
    for (int k = 1; k <= kPegelAusbauten; ++k)
        ziel.ausbauwerte[size_t(k)] = quelle.ausbauwerte[size_t(k)];
    ziel.verfuellwerte = quelle.verfuellwerte;
}

void pegelloeschen(int nr)
{
    // Bounded by the objects that exist, so each slot reached below is non-null.
    const int n = std::clamp(anzmehrfachpegel, 0, anzpegelobjekte);
    if (nr < 1 || nr > n)
        return;
    // Ascending order matters, because each slot must be copied down before it is overwritten.
    // With four gauges and nr = 2, slot 3 goes to 2 and 4 to 3; then slot 4 is reset and the count
    // becomes 3. Numbers held elsewhere for later gauges are one too high afterwards.
    for (int i = nr + 1; i <= n; ++i)
        pegelkopieren(*mehrfachpegel[size_t(i - 1)], *mehrfachpegel[size_t(i)]);
    mehrfachpegel[size_t(n)]->zeroalles();
    anzmehrfachpegel = n - 1;
}

void pegelzuruecksetzen()
{
    anzmehrfachpegel = 0;
    // Runs over the objects made, not those in use, so slots beyond the old count are reset too.
    for (int nr = 1; nr <= anzpegelobjekte; ++nr)
        if (mehrfachpegel[size_t(nr)])
            mehrfachpegel[size_t(nr)]->zeroalles();
}

void pegelpruefen(bool /*meldungen*/)
{
    for (int nr = 1; nr <= std::min(anzmehrfachpegel, anzpegelobjekte); ++nr) {
        tpegel& g = *mehrfachpegel[size_t(nr)];
        setzesignaturbasis(g.xpos, g.hoehe);
        g.durchchecken();
    }
}
