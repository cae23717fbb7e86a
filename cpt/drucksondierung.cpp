// The CPT collection: slots, defaults, copy and delete, and the evaluation
// of the readings (Rf, Es, phi, cu and the consistency classes).
#include "cpt/drucksondierung.h"

#include "base/dateiliste.h"
#include "base/globale.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>
#include <utility>

// Keeps up to 20 CPT records in individually allocated slots and turns their readings into Es, phi
// or cu. Slot numbers and reading indices count from 1, and cptct says how many slots are in use.
// A slot must be allocated through cptanlegen before it can be filled; that call also makes the
// work array eslf, without which the evaluations return at once. The three evaluations write to
// this one array, so a caller has to use one result before starting the next. The chart and
// legends are reached through replaceable callbacks, and an empty callback counts as no answer.
tdrucksondierung* drucksondierung = nullptr;

void drucksondierunganlegen()
{
    if (!drucksondierung)
        drucksondierung = new tdrucksondierung;
}

void drucksondierungfreigeben()
{
    delete drucksondierung;
    // Clearing the pointer makes a second release harmless and lets drucksondierunganlegen build a
    // new collection.
    drucksondierung = nullptr;
}

// --- Services of the chart and the qc legend -----------------------------------------

Bodenindexdienste& bodenindexdienste()
{
    // Constructed on first use with all callbacks empty, which is why the callers below test each
    // one before calling it.
    static Bodenindexdienste d;
    return d;
}

void bodenindexdienstestandard()
{
    Bodenindexdienste& d = bodenindexdienste();
    d.binlagerung = [](float, float) { return false; };
    d.getalpha_es = [](const cpt&, int& nr, float, float) {
        nr = 0;
        return 0.0f;
    };
    // With this answer polygoneinverwendung is false, so phi and cu select readings by their Rf
    // limits and binlagerung is not consulted.
    d.polygonverwenden = [] { return kCptNein; };
    d.getcombodiatext = [] { return QString(); };
    d.getbodpolyname = [](int) { return QString(); };
    d.getbodpolyalpha = [](int) { return -1.0; };
    d.farbig = [](Cptfarbgebung) { return false; };
    d.farbflaeche = nullptr;
    d.klassenfarbe = nullptr;
}

bool cptfarbig(Cptfarbgebung art)
{
    const auto& f = bodenindexdienste().farbig;
    return f && f(art);
}

void cptfarbflaeche(Cptfarbgebung art, const cpt& c, double wert1, double wert2, double mant1, double mant2,
                    double tiefe1, double tiefe2)
{
    if (const auto& f = bodenindexdienste().farbflaeche)
        f(art, c, wert1, wert2, mant1, mant2, tiefe1, tiefe2);
}

bool cptklassenfarbe(Cptfarbgebung art, double wert, double mant, rcolor_ext& farbe)
{
    // Set before the callback is tried, so the caller has a defined colour even when none is
    // attached.
    farbe = {255, 255, 255};
    const auto& f = bodenindexdienste().klassenfarbe;
    return f && f(art, wert, mant, farbe);
}

namespace
{

bool polygoneinverwendung()
{
    const auto& f = bodenindexdienste().polygonverwenden;
    return f && f() == kCptJa;
}

// A reading with qc <= 0 counts as outside the polygon without asking the chart. In polygon mode
// phi therefore skips it, while cu, which negates this answer, evaluates it.
bool inlagerung(float qc, float fs)
{
    const auto& f = bodenindexdienste().binlagerung;
    return f && qc > 0 && f(qc, fs);
}

/// A finite evaluation result as a single; anything else gives 0.
float ergebnis(long double x)
{
    // Negative values also become 0. The cap of 3.0e38 lies just below the largest float, so the
    // conversion cannot overflow.
    if (!std::isfinite(double(x)) || x < 0 || x > 3.0e38L)
        return 0.0f;
    return float(x);
}

} // namespace

// --- Collection ----------------------------------------------------------------------

fakvec standardrfes()
{
    fakvec t{};
    const bisfak zeilen[kStandardRfesZeilen] = {{0.5f, 6.0f}, {0.8f, 5.0f}, {1.2f, 3.5f}, {1.6f, 2.5f},
                                                {2.5f, 2.0f}, {3.5f, 2.0f}, {4.5f, 1.5f}, {99.9f, 1.0f}};
    // Row 0 stays (0, 0) because the Es lookup reads the row above as the lower bound, and row 1
    // needs one too.
    for (int i = 0; i < kStandardRfesZeilen; ++i)
        t[size_t(i + 1)] = zeilen[i];
    return t;
}

tdrucksondierung::tdrucksondierung()
{
    null_cu_konsistenz();
    // The path is fixed here, so arbeitsverzeichnis must be set before the collection is made;
    // getpfadnamen, by contrast, can be called again later.
    cuko_dateiname = arbeitsverzeichnis + QStringLiteral("VRD-LAMINOR.cuko_vrd");
    cuko_dateipfad = cuko_dateiname;
}

void tdrucksondierung::getpfadnamen()
{
    rfespfad = arbeitsverzeichnis + QStringLiteral("*.RFE");
    rfesname = arbeitsverzeichnis + programmname + QStringLiteral(".RFE");
}

cpt* tdrucksondierung::slot(int n) { return n >= 1 && n <= kMaxCpts ? cpttab[size_t(n - 1)].get() : nullptr; }

const cpt* tdrucksondierung::slot(int n) const
{
    return n >= 1 && n <= kMaxCpts ? cpttab[size_t(n - 1)].get() : nullptr;
}

void tdrucksondierung::null_cu_konsistenz()
{
    anz_cu_konsistenz = 6;
    cu_konsistenz = {{},
                     {QStringLiteral("flüssig"), 2.0, {242, 249, 255}},
                     {QStringLiteral("breiig"), 20.0, {213, 234, 255}},
                     {QStringLiteral("weich"), 60.0, {126, 176, 227}},
                     {QStringLiteral("steif"), 200.0, {56, 127, 198}},
                     {QStringLiteral("halbfest"), 600.0, {0, 85, 170}},
                     {QStringLiteral("fest"), 2000.0, {0, 60, 119}}};
}

void tdrucksondierung::auswertungsoptionenzuruecksetzen(quint8 polygonundfarbe)
{
    phi_mitpolygon = polygonundfarbe;
    cu_mitpolygon = polygonundfarbe;
    cu_korr_konsistenz = polygonundfarbe;
    cu_korr_konsistenz_darstellen = kCptJa;
    es_alpha_darstellen = kCptNein;
    null_cu_konsistenz();
}

bool tdrucksondierung::cptanlegen(int n)
{
    if (n < 1 || n > kMaxCpts)
        return false;
    if (!eslf) {
        eslf.reset(new (std::nothrow) tauswertung{});
        if (!eslf)
            return false;
    }
    // Replaces any CPT already in the slot, so pointers obtained earlier from slot(n) become
    // invalid. cptct is left to the caller.
    cpttab[size_t(n - 1)].reset(new (std::nothrow) cpt);
    if (!cpttab[size_t(n - 1)])
        return false;
    cptnullen(n);
    return true;
}

void tdrucksondierung::cptnullen(int n)
{
    cpt* c = slot(n);
    if (!c)
        return;
    const float hoehe = c->hoehe;
    *c = cpt{};
    c->hoehe = hoehe;
    c->hoehetext = QStringLiteral("0.00 ") + holeeinheitkurz();
    c->bisfaktabrfes = standardrfes();
    c->anzrfes = kStandardRfesZeilen;
    // The work array belongs to no single CPT, so resetting one slot also wipes results last
    // computed for another.
    if (eslf)
        eslf->fill(0.0f);
}

void tdrucksondierung::nullen()
{
    cptct = 0;
    for (int n = 1; n <= kMaxCpts; ++n)
        cptnullen(n);
    // The consistency classes and the evaluation switches belong to all
    // CPTs: they go back to their defaults with the document, not when one
    // CPT is made or deleted in the editor (the user's classes would be lost).
    auswertungsoptionenzuruecksetzen(kCptJa);
}

void tdrucksondierung::cptkopieren(int ziel, int quelle)
{
    cpt* z = slot(ziel);
    const cpt* q = slot(quelle);
    // Copies the whole record by value, readings, selection and undo steps included; both slots
    // must already be allocated.
    if (z && q && z != q)
        *z = *q;
}

void tdrucksondierung::loeschen(int nr)
{
    if (nr < 1 || nr > cptct)
        return;
    // Records move while the slots stay put. The loop must ascend so that each source is read
    // before it is overwritten: deleting 2 of 4 copies 3 to 2 and 4 to 3, then slot 4 is reset and
    // the count becomes 3.
    for (int i = nr + 1; i <= cptct; ++i)
        cptkopieren(i - 1, i);
    cptnullen(cptct);
    --cptct;
}

// --- Evaluation ------------------------------------------------------------------------

double tdrucksondierung::reibungsverhaeltnis(float qc, float fs)
{
    // A qc of 0 or less is replaced by 0.01 to avoid dividing by zero, which yields a large Rf: fs
    // 0.02 gives 200 %. Normally qc 10 and fs 0.1 give 1 %.
    const long double q = qc > 0 ? qc : 0.01L;
    return double(fs * 100.0L / q);
}

void tdrucksondierung::berechnesteifemodul(const cpt& c)
{
    if (!eslf)
        return;
    const int n = std::clamp(c.anzwerte, 0, kMaxMesswerte);
    const int zeilen = std::clamp(c.anzrfes, 0, kMaxRfesZeilen);
    for (int i = 1; i <= n; ++i) {
        const float qc = c.druck[size_t(i)];
        const float fs = c.reib[size_t(i)];
        long double es = 0;
        if (c.steifemodul_mit_rf == kCptNein) {
            // Only the chart branch raises qc to 0.01; the table branch multiplies the measured
            // qc, so its Es can be negative.
            const float qc01 = qc > 0 ? qc : 0.01f;
            int nr = 0;
            const auto& alpha = bodenindexdienste().getalpha_es;
            es = (alpha ? alpha(c, nr, qc01, fs) : 0.0L) * (long double)qc01;
        } else {
            const long double rf = reibungsverhaeltnis(qc, fs);
            long double alpha = 1.0L;
            for (int j = 1; j <= zeilen; ++j) {
                // Bounds are exclusive below and inclusive above, and the search needs rows sorted
                // by bis. With the default table, Rf 1.0 falls in row 3 (0.8 to 1.2, factor 3.5),
                // so qc 10 gives Es 35. An Rf of 0 or beyond the last bound matches no row and
                // keeps alpha 1.
                if (rf > c.bisfaktabrfes[size_t(j - 1)].bis && rf <= c.bisfaktabrfes[size_t(j)].bis) {
                    alpha = c.bisfaktabrfes[size_t(j)].faktor;
                    break;
                }
            }
            es = alpha * qc;
        }
        // Es may be negative (a negative qc); only a non-finite value becomes 0.
        (*eslf)[size_t(i)] = std::isfinite(double(es)) && std::fabs(double(es)) <= 3.0e38 ? float(es) : 0.0f;
    }
}

void tdrucksondierung::berechnereibungswinkel(const cpt& c)
{
    if (!eslf)
        return;
    const int n = std::clamp(c.anzwerte, 0, kMaxMesswerte);
    const bool mitpolygon = polygoneinverwendung() && phi_mitpolygon == kCptJa;
    for (int i = 1; i <= n; ++i) {
        const float qc = c.druck[size_t(i)];
        const float fs = c.reib[size_t(i)];
        // Polygon mode takes readings inside the polygon and cu takes the rest. In limit mode both
        // comparisons include the limit, so with the default 1.5 for both, a reading at exactly
        // 1.5 is evaluated for phi and for cu.
        const bool auswerten =
            mitpolygon ? inlagerung(qc, fs) : reibungsverhaeltnis(qc, fs) <= double(c.rf_grenz_phi);
        long double phi = 0;
        if (auswerten) {
            long double q = qc > 0 ? qc : 0.001L;
            // Above 28 the angle no longer grows with qc; below 4.99 phi stays 0.
            if (q > 28)
                q = 28;
            if (q >= 4.99L) {
                // For qc 10 formula 1 gives about 36.7 degrees, formula 2 about 37.2 and the
                // default 36.5.
                switch (c.artphiformel) {
                case 1:
                    phi = std::atan(0.15L * std::log(q) + 0.4L) * 180.0L / 3.14159265358979323846L;
                    break;
                case 2:
                    phi = 26.8L + 4.5L * std::log(q);
                    break;
                default:
                    phi = 13.5L * std::log(q) / std::log(10.0L) + 23.0L;
                    break;
                }
            }
        }
        (*eslf)[size_t(i)] = ergebnis(phi);
    }
}

void tdrucksondierung::berechnescherfestigkeit(const cpt& c)
{
    if (!eslf)
        return;
    const int n = std::clamp(c.anzwerte, 0, kMaxMesswerte);
    const bool mitpolygon = polygoneinverwendung() && cu_mitpolygon == kCptJa;
    for (int i = 1; i <= n; ++i) {
        const float qc = c.druck[size_t(i)];
        const float fs = c.reib[size_t(i)];
        const bool auswerten =
            mitpolygon ? !inlagerung(qc, fs) : reibungsverhaeltnis(qc, fs) >= double(c.rf_grenz_cu);
        long double cu = 0;
        // A cone factor of 0 would divide by zero, so such a CPT gets cu 0 throughout.
        if (auswerten && c.konus_fak_cu != 0) {
            const long double q = qc > 0 ? qc : 0.001L;
            // Depth times unit weight is in kN/m² and is divided by 1000 to match qc in MN/m²; the
            // last factor converts back. For qc 1, depth 5, weight 10 and Nk 20: (1 - 0.05) / 20 *
            // 1000 = 47.5. Where the overburden exceeds qc the result is negative and ergebnis
            // stores 0.
            cu = (q - (long double)c.tiefe[size_t(i)] * c.gam_mittel_cu / 1000.0L) / c.konus_fak_cu * 1000.0L;
        }
        (*eslf)[size_t(i)] = ergebnis(cu);
    }
}

bool tdrucksondierung::konsistenzfarbe(rcolor_ext& farbe, double cu1, double cu2) const
{
    const double mitte = (cu1 + cu2) / 2;
    // Limits the count to entries that exist; an empty table gives -1 and the loop does not run.
    const int n = std::min(anz_cu_konsistenz, int(cu_konsistenz.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        // The first bound strictly above the mean wins, so the classes must be ascending. With the
        // defaults, 15 and 25 average exactly 20, which is already "weich", not "breiig".
        if (cu_konsistenz[size_t(i)].cu > mitte) {
            farbe = cu_konsistenz[size_t(i)].myrgb;
            return true;
        }
    }
    return false;
}

bool tdrucksondierung::rfestabellepruefen(fakvec& tabelle, int n, std::vector<Blockmeldung>* meldungen)
{
    n = std::clamp(n, 0, kMaxRfesZeilen);
    for (int i = 1; i <= n; ++i) {
        // Written as a negation so that a NaN factor is replaced as well.
        if (!(tabelle[size_t(i)].faktor > 0)) {
            tabelle[size_t(i)].faktor = 0.01f;
            if (meldungen)
                meldungen->push_back({QStringLiteral("Fehler"),
                                      QStringLiteral("Faktor Es <= 0.0 !|Auf 0.01 gesetzt !|"),
                                      QStringLiteral("OK      |")});
        }
    }
    // Sorting starts at row 1 to keep the zero lower bound in place.
    if (n > 1)
        std::stable_sort(tabelle.begin() + 1, tabelle.begin() + 1 + n,
                         [](const bisfak& a, const bisfak& b) { return a.bis < b.bis; });
    return true;
}

bool tdrucksondierung::messwertesortieren(cpt& c, int n)
{
    n = std::clamp(n, 0, kMaxMesswerte);
    if (n <= 1)
        return true;
    // Already in order is the common case (imports of logged depths).
    const twerte& tiefe = c.tiefe;
    // Read through the const reference because the writable operator[] of twerte would allocate
    // storage for readings never written.
    bool geordnet = true;
    for (int i = 2; i <= n && geordnet; ++i)
        geordnet = !(tiefe[size_t(i)] < tiefe[size_t(i - 1)]);
    if (geordnet)
        return true;
    // Holds the old reading numbers in their new order: depths 3, 1, 2 give 2, 3, 1.
    std::vector<int> ordnung(static_cast<size_t>(n));
    std::iota(ordnung.begin(), ordnung.end(), 1);
    std::stable_sort(ordnung.begin(), ordnung.end(),
                     [&c](int a, int b) { return c.tiefe[size_t(a)] < c.tiefe[size_t(b)]; });
    // Applying one permutation to all four arrays keeps each reading's values together. Each array
    // is copied first, since writing in place would overwrite values still to be moved.
    for (twerte* w : {&c.tiefe, &c.druck, &c.reib, &c.pwdr}) {
        std::vector<float> alt(static_cast<size_t>(n));
        for (int i = 1; i <= n; ++i)
            alt[size_t(i - 1)] = std::as_const(*w)[size_t(i)];
        for (int i = 0; i < n; ++i)
            (*w)[size_t(i + 1)] = alt[size_t(ordnung[size_t(i)] - 1)];
    }
    return true;
}

void tdrucksondierung::cukonsistenzsortieren()
{
    // A plain ascending sort: classes whose bounds lie close together must
    // still end in the order konsistenzfarbe relies on.
    const int n = std::min(anz_cu_konsistenz, int(cu_konsistenz.size()) - 1);
    if (n > 1)
        std::stable_sort(cu_konsistenz.begin() + 1, cu_konsistenz.begin() + 1 + n,
                         [](const tcu_konsistenz& a, const tcu_konsistenz& b) { return a.cu < b.cu; });
}
