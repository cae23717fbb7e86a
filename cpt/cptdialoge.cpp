/*
 * Runs the modal dialogs that edit the evaluations of one CPT and passes its factor table and the
 * shared consistency classes to and from files. An evaluation dialog fetches the CPT by number,
 * has the curve recomputed for the min/max line, fills the shared builder mydiajobu, runs it and
 * copies the inputs back. Control numbers belong to one filling of that builder, so they have to
 * be used before the next init. Settings kept in the cpt concern that CPT alone, while those kept
 * in tdrucksondierung apply to all CPTs. The cu and table dialogs run in a loop, because their
 * buttons act on the data and then show the dialog again.
 */
#include "cpt/cptdialoge.h"

#include "base/dateidialoge.h"
#include "base/dateiliste.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "base/farbdialog.h"

#include <algorithm>

namespace
{

// The control kinds handed to the builder. kJa and kNein are the same check box, ticked and
// unticked, which is why schalter can choose between them.
constexpr int kText = 1, kEdit = 3, kTextfeld = 4, kJa = 5, kNein = 6, kAbbruch = 7, kVorgabe = 8, kKnopf = 9;

QString zahl(double x) { return realzutext(6, 2, x); }
// Anything other than kCptJa shows as an unticked box.
int schalter(quint8 b) { return b == kCptJa ? kJa : kNein; }
QString einheit() { return holeeinheitkurz(); }

/// Shows a table file's result: nothing on success, "Datei ungeeignet !"
/// or the file error otherwise.
void dateiergebnis(const QString& fehler, const QString& knopf)
{
    if (fehler.isEmpty())
        return;
    // The wrong kind of file is an expected answer and gets a plain box with the caller's button;
    // other texts are file errors and go through meldungfehler.
    if (fehler == kDateiUngeeignet)
        meldungsbox(QStringLiteral("Fehler"), kDateiUngeeignet, knopf, 0, 1);
    else
        meldungfehler(fehler, 1);
}

/// "aktuell: min/max = " with the evaluated values of c.
QString minmax(const tdrucksondierung& d, const cpt& c)
{
    // Both limits start at 0, so 0 is part of the shown range: values from 3 to 7 read "0 / 7".
    // Without d.eslf the line shows 0 for both. The array belongs to d and not to a CPT, so the
    // curve of c has to be computed before this is called.
    double lo = 0, hi = 0;
    for (int i = 1; i <= c.anzwerte && d.eslf; ++i) {
        lo = std::min(lo, double((*d.eslf)[size_t(i)]));
        hi = std::max(hi, double((*d.eslf)[size_t(i)]));
    }
    return uebersetzedialogtext(QStringLiteral("aktuell: min/max = ")) + realzutext(0, 3, lo) +
           QStringLiteral(" / ") + realzutext(0, 3, hi);
}

/// Repairs an axis: min and max not below 0 (max at most `hoechstens`),
/// max above min, the division within the range and at least 1.
void achse(float& mn, float& mx, float& teilung, float mindestmax, float hoechstens)
{
    // The order matters: both limits are settled before they are compared, and the division comes
    // last because it depends on the final range.
    mn = std::max(mn, 0.0f);
    mx = std::max(mx, mindestmax);
    // A hoechstens of 0 means no upper limit, as the cu dialog uses it; the phi dialog passes 90.
    if (hoechstens > 0)
        mx = std::min(mx, hoechstens);
    // Moves the maximum, not the minimum: an input of min 40 and max 30 becomes 40 to 41.
    if (mn >= mx)
        mx = mn + 1;
    // The floor of 1 is applied last and wins over the range: for 0 to 0.5 the division is first
    // cut to 0.5 and then raised to 1.
    teilung = std::max(std::min(teilung, mx - mn), 1.0f);
}

bool farbewaehlen(const QString& titel, rcolor_ext& farbe)
{
    return farbdialogmitkopf(farbe.r, farbe.g, farbe.b, titel);
}

/// Checks and sorts c's Es(Rf) table, with one box per repaired factor.
void tabellepruefen(cpt& c)
{
    // The table is repaired completely before the first box appears; the boxes only report what
    // was done.
    std::vector<Blockmeldung> meldungen;
    tdrucksondierung::rfestabellepruefen(c.bisfaktabrfes, c.anzrfes, &meldungen);
    for (const Blockmeldung& m : meldungen)
        meldungsbox(m.titel, m.text, m.knoepfe, 0, 1);
}

/// Builds the rows of an evaluation dialog. Every control added through it
/// is enabled only while the dialog's "darstellen" box is on.
struct Maske {
    // A reference to the shared builder, so a Maske is good for one filling only and is created
    // after init.
    tdiajobu& b;          ///< the builder
    // Advanced by the row methods; a dialog that adds controls on its own has to take its position
    // from here and move it on.
    int y = 0;            ///< the next row
    std::vector<int> abh; ///< the controls that follow the "darstellen" box
    int poly = 0;         ///< the density-polygon box (0 without)
    // Kept out of abh because this edit can hang on two boxes, "darstellen" and the polygon box;
    // verknuepfen links it separately.
    int rfgrenz = 0;      ///< the edit of the Rf limit (0 without)

    /// A label with a number edit; the edit's number.
    int zahlzeile(const QString& label, float wert)
    {
        // Label and edit are both collected, so they change their state together. The number of
        // the edit is what getsing needs later.
        abh.push_back(b.add(0, y, label, kText));
        const int n = b.add(420, y, zahl(wert), kEdit);
        abh.push_back(n);
        // The cu dialog sets an information mark beside the row just added by going back 28, so
        // this step and that offset belong together.
        y += 28;
        return n;
    }
    int breite(float wert)
    {
        return zahlzeile(uebersetzedialogtext(QStringLiteral("Breite des Diagramms [")) + einheit() + "]",
                         wert);
    }
    int abstand(float wert)
    {
        return zahlzeile(
            uebersetzedialogtext(QStringLiteral("Abstand zum Nachbardiagr. [")) + einheit() + "]", wert);
    }
    void minmaxzeile(const tdrucksondierung& d, const cpt& c)
    {
        abh.push_back(b.add(0, y, minmax(d, c), kText, 1));
        y += 30;
    }
    /// The Rf limit; while the chart's polygons are in use framed with the
    /// density-polygon box (and its information), and enabled only while
    /// that box is off.
    void rfgrenze(bool polygon, const QString& rahmen, quint8 mitpolygon, const QString& info,
                  const QString& label, float wert)
    {
        // With the polygon the block takes 90 units instead of 30. From y = 130 the frame starts
        // at 130, the box stands at 146, the limit at 170 and the next row at 220; without it the
        // limit stands at 130 and the next row at 160.
        if (polygon) {
            b.addumrahmung(0, y, 70, 70, rahmen);
            poly = b.add(20, y + 16, QStringLiteral("Polygon für Lagerungsdichte verwenden"),
                         schalter(mitpolygon));
            abh.push_back(poly);
            if (!info.isEmpty())
                abh.push_back(b.addinfomessage(480, y + 16, QStringLiteral("? "), info, 1));
            y += 40;
        }
        abh.push_back(b.add(polygon ? 20 : 0, y, label, kText));
        rfgrenz = b.add(420, y, zahl(wert), kEdit);
        y += polygon ? 50 : 30;
    }
    /// Links the collected controls to the "darstellen" box `dar`.
    void verknuepfen(int dar)
    {
        // Has to be called after the last control was added, since only the numbers collected by
        // then are linked.
        for (int n : abh)
            b.swapaktiv(dar, n);
        if (rfgrenz)
            b.swapaktiv(dar, rfgrenz);
        // The negative number links the other way round: the limit edit is active while the
        // polygon box is off. A poly other than 0 implies that rfgrenz is set, because rfgrenze
        // creates both.
        if (poly)
            b.swapaktiv(-poly, rfgrenz);
    }
    /// Reads the polygon box and, while it is off or absent, the Rf limit
    /// (negative becomes 0).
    void rfgrenzelesen(quint8& mitpolygon, float& grenze) const
    {
        // The box is read first because it decides whether the limit is taken over. While the
        // polygon is in use the stored limit stays as it was, so it is there again when the box is
        // switched off.
        if (poly)
            mitpolygon = quint8(b.getbool56(poly));
        if (!poly || mitpolygon == kCptNein) {
            b.getsing(rfgrenz, grenze);
            grenze = std::max(grenze, 0.0f);
        }
    }
};

} // namespace

// --- Table files ------------------------------------------------------------------------

void rfesladen(tdrucksondierung& d, cpt& c)
{
    // Cancelling the file dialog does nothing, and a file that cannot be read leaves the table of
    // c as it was.
    if (dateioeffnendialog(d.rfespfad, d.rfesname))
        dateiergebnis(d.rfesdateilesen(d.rfesname, c), QStringLiteral("OK      |"));
}

void rfesspeichern(tdrucksondierung& d, const cpt& c)
{
    if (dateispeicherndialog(d.rfespfad, d.rfesname))
        dateiergebnis(d.rfesdateischreiben(d.rfesname, c), QStringLiteral("OK      |"));
}

bool cukonsistenzladen(tdrucksondierung& d)
{
    if (!dateioeffnendialog(d.cuko_dateipfad, d.cuko_dateiname))
        return false;
    // The caller learns only whether new classes were read; the reason for a failure has been
    // shown by then. The old classes survive a failed read.
    const QString fehler = d.cukodateilesen(d.cuko_dateiname);
    dateiergebnis(fehler, QStringLiteral("  OK  |"));
    return fehler.isEmpty();
}

bool cukonsistenzspeichern(tdrucksondierung& d)
{
    if (!dateispeicherndialog(d.cuko_dateipfad, d.cuko_dateiname))
        return false;
    QString ohneplatz;
    const QString fehler = d.cukodateischreiben(d.cuko_dateiname, &ohneplatz);
    dateiergebnis(fehler, QStringLiteral("  OK  |"));
    // This concerns a file that was written; it is a notice about some of its text and does not
    // change the result.
    if (fehler.isEmpty())
        ohneplatzmelden(ohneplatz);
    return fehler.isEmpty();
}

// --- Chooser ------------------------------------------------------------------------------

void auswertungwaehlen(tdrucksondierung& d, int nr)
{
    if (!d.slot(nr))
        return;
    tdiajobu& b = *mydiajobu;
    b.init(nullptr, QStringLiteral("Was ändern ?"));
    auto knopf = [](const char* t) { return strauffuellen(uebersetzedialogtext(QString::fromUtf8(t)), 40); };
    // The labels are translated and padded to 40 characters before they reach the builder, so it
    // must not translate them again.
    b.translate_me = false;
    const int es = b.add(0, 0, knopf("Steifemodul"), kVorgabe);
    const int phi = b.add(0, 28, knopf("Reibungswinkel"), kKnopf);
    const int cu =
        b.add(0, 56,
              strauffuellen(
                  uebersetzedialogtext(QStringLiteral("Undränierte Scherf.")) + QStringLiteral(" cu"), 40),
              kKnopf);
    b.add(0, 84, knopf("Abbruch"), kAbbruch);
    // The numbers are compared after the run and the chosen dialog then fills the same builder
    // anew. "Abbruch" matches none of them and simply ends the chooser.
    const int wahl = b.doit();
    if (wahl == es)
        steifemodulbearbeiten(d, nr);
    else if (wahl == phi)
        reibungswinkelbearbeiten(d, nr);
    else if (wahl == cu)
        scherfestigkeitbearbeiten(d, nr);
}

// --- Es ---------------------------------------------------------------------------------------

void steifemodulbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    // Needed before minmaxzeile, which reads the computed curve.
    d.berechnesteifemodul(c);
    tdiajobu& b = *mydiajobu;
    b.init(nullptr, uebersetzedialogtext(QStringLiteral("Steifemodul: ")) + c.bez, 1);
    const int dar = b.add(0, 0, QStringLiteral("Steifemodul darstellen"), schalter(c.mites));
    b.addumrahmung(0, 30, 70, 100, QStringLiteral("Ermittlung Es"));
    // Both boxes show the one field steifemodul_mit_rf, this one for kCptJa and the chart box for
    // kCptNein.
    const int rf =
        b.add(20, 50, QStringLiteral("Steifemodul Es = f(Rf)"), c.steifemodul_mit_rf == kCptJa ? kJa : kNein);
    // "|" ends a line of the information text. The table is listed as it stands when the dialog
    // opens, one line for each row in use.
    QString tabelle = QStringLiteral("Es = alpha · qc|") + QStringLiteral("|");
    for (int j = 1; j <= c.anzrfes; ++j)
        tabelle += QStringLiteral("Rf ≤ ") + realzutext(0, 2, c.bisfaktabrfes[size_t(j)].bis) +
                   QStringLiteral(": alpha = ") + realzutext(0, 2, c.bisfaktabrfes[size_t(j)].faktor) +
                   QStringLiteral("|");
    const int info1 = b.addinfomessage(480, 50, QStringLiteral("? "), tabelle, 1);
    const int chart = b.add(20, 80, QStringLiteral("Steifemodul Es über Bodenindexdiagramm"),
                            c.steifemodul_mit_rf == kCptNein ? kJa : kNein);
    // The service may be unset; the information is then empty.
    const auto& text = bodenindexdienste().getcombodiatext;
    const int info2 = b.addinfomessage(480, 80, QStringLiteral("? "), text ? text() : QString(), 1);
    // Makes the two boxes alternatives. Only rf is read back after the run, so the chart box has
    // to be its opposite.
    b.nureiner(1, 1, rf, rf);
    b.nureiner(1, 2, chart, chart);
    // Starts below the frame and takes over the controls added by hand above, so that they too
    // follow the "darstellen" box.
    Maske m{b, 140, {rf, info1, chart, info2}};
    m.minmaxzeile(d, c);
    const int maxes = m.zahlzeile(QStringLiteral("max. Steifemodul [MN/m²]"), c.szmaxes);
    const int teil = m.zahlzeile(QStringLiteral("Teilung des Diagramms [MN/m²]"), c.dszbes);
    const int breite = m.breite(c.sz_breite_es);
    const int abstand = m.abstand(c.distanz_es);
    m.abh.push_back(b.add(0, m.y, QStringLiteral("Werte unter dem Diagramm darstellen"),
                          schalter(d.es_alpha_darstellen)));
    // Takes the number just pushed, so no other control may be collected in between.
    const int alpha = m.abh.back();
    const int ok = b.add(0, m.y + 40, QStringLiteral("&OK       "), kVorgabe);
    b.add(200, m.y + 40, QStringLiteral("&Abbruch  "), kAbbruch);
    m.verknuepfen(dar);
    if (b.doit() != ok)
        return;
    // With the diagram switched off only the switch is stored; the other inputs are dropped and
    // the old settings remain for the next time.
    c.mites = quint8(b.getbool56(dar));
    if (c.mites != kCptJa)
        return;
    b.getsing(maxes, c.szmaxes);
    b.getsing(teil, c.dszbes);
    b.getsing(breite, c.sz_breite_es);
    b.getsing(abstand, c.distanz_es);
    c.steifemodul_mit_rf = b.getbool(rf) ? kCptJa : kCptNein;
    // Stored in d, so this choice applies to the Es diagrams of all CPTs, unlike the scale values
    // above.
    d.es_alpha_darstellen = quint8(b.getbool56(alpha));
}

// --- phi --------------------------------------------------------------------------------------

void reibungswinkelbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    d.berechnereibungswinkel(c);
    // Without the service the dialog behaves as if no polygon were in use and shows the plain Rf
    // limit.
    const bool polygon =
        bodenindexdienste().polygonverwenden && bodenindexdienste().polygonverwenden() == kCptJa;
    tdiajobu& b = *mydiajobu;
    b.init(nullptr, uebersetzedialogtext(QStringLiteral("Reibungswinkel: ")) + c.bez, 1);
    const int dar = b.add(0, 0, QStringLiteral("Reibungswinkel darstellen"), schalter(c.mitphi));
    b.add(0, 30, QStringLiteral("Welche Formel: phi ="), kText);
    // The position in this list is the number stored in artphiformel, so the entries must keep
    // their order. For qc = 10 the listed formulas give about 36.7, 37.2 and 36.5 degrees. The
    // clamp selects a valid entry for any stored number.
    const int formel = b.addcombo(
        300, 30, QStringLiteral("arctan(0,15 · ln(qc) + 0,4)|26,8 + 4,5 · ln(qc)|23 + 13,5 · log(qc)|"), 260,
        80, std::clamp(int(c.artphiformel), 1, 3), 1);
    Maske m{b, 60, {formel}};
    m.abh.push_back(b.add(0, 60, QStringLiteral("qc = Spitzenwiderstand"), kText));
    m.abh.push_back(b.add(0, 80, QStringLiteral("Gültigkeitsbereich: 5 ≤ qc ≤ 28 und Cu ≤ 3"), kText));
    m.abh.push_back(b.add(0, 100, QStringLiteral("SE = Enggestufte Sande / Cu ≤ 3"), kText));
    // The three text lines above were placed by hand, so the next row has to be set by hand as
    // well.
    m.y = 130;
    m.rfgrenze(polygon, QStringLiteral("Ermittlung Lagerungsdichte"), d.phi_mitpolygon, QString(),
               QStringLiteral("Auswerten bis Reibungsverhältnis [-]"), c.rf_grenz_phi);
    m.minmaxzeile(d, c);
    const int mn = m.zahlzeile(QStringLiteral("min. Reibungswinkel [°]"), c.szmin_phi);
    const int mx = m.zahlzeile(QStringLiteral("max. Reibungswinkel [°]"), c.szmax_phi);
    const int teil = m.zahlzeile(QStringLiteral("Teilung des Diagramms [°]"), c.dszb_phi);
    const int breite = m.breite(c.sz_breite_phi);
    const int abstand = m.abstand(c.distanz_phi);
    const int ok = b.add(0, m.y + 20, QStringLiteral("&OK       "), kVorgabe);
    b.add(200, m.y + 20, QStringLiteral("&Abbruch  "), kAbbruch);
    m.verknuepfen(dar);
    if (b.doit() != ok)
        return;
    c.mitphi = quint8(b.getbool56(dar));
    if (c.mitphi != kCptJa)
        return;
    // The polygon switch is shared by all CPTs, while the limit belongs to this one.
    m.rfgrenzelesen(d.phi_mitpolygon, c.rf_grenz_phi);
    b.getsing(mn, c.szmin_phi);
    b.getsing(mx, c.szmax_phi);
    b.getsing(teil, c.dszb_phi);
    // Runs after all three scale values are read, since it repairs them against each other.
    achse(c.szmin_phi, c.szmax_phi, c.dszb_phi, 0, 90);
    b.getsing(breite, c.sz_breite_phi);
    b.getsing(abstand, c.distanz_phi);
    c.artphiformel = quint8(std::clamp(b.getcombo(formel), 1, 3));
}

// --- cu ---------------------------------------------------------------------------------------

void scherfestigkeitbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    d.berechnescherfestigkeit(c);
    // Each button writes the inputs to c and d before the dialog is shown again, so "Abbruch"
    // after several rounds needs the state from before the first one. The copy covers the CPT; the
    // shared settings and classes are saved separately below.
    const cpt alt = c;
    const quint8 altpolygon = d.cu_mitpolygon, altkorr = d.cu_korr_konsistenz,
                 altdarstellen = d.cu_korr_konsistenz_darstellen;
    // Besides restoring, this number tells which classes existed at the start when the count is
    // changed.
    const int startanzahl = d.anz_cu_konsistenz;
    const std::vector<tcu_konsistenz> altklassen = d.cu_konsistenz;
    const bool polygon =
        bodenindexdienste().polygonverwenden && bodenindexdienste().polygonverwenden() == kCptJa;
    const QString text = d.slot(nr)->bez;

    for (;;) {
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, uebersetzedialogtext(QStringLiteral("Undränierte Scherf. cu: ")) + text, 1);
        // Controls that hang on both "darstellen" and "Korrelation verwenden".
        std::vector<int> korr;
        const int dar = b.add(0, 0, QStringLiteral("Undränierte Scherf. darstellen"), schalter(c.mitcu));
        Maske m{b, 30, {}};
        m.abh.push_back(b.addinfomessage(
            480, 0, QStringLiteral("? "),
            uebersetzedialogtext(QStringLiteral("cu = [qc - t · gam(m)] / Nk")) + "||" +
                uebersetzedialogtext(QStringLiteral("qc = Spitzenwiderstand")) + "|" +
                uebersetzedialogtext(QStringLiteral("t = Tiefe")) + "|" +
                uebersetzedialogtext(QStringLiteral("gam(m) = mittlere Wichte")) + "|" +
                uebersetzedialogtext(QStringLiteral("Nk = Konusfaktor (i.a. 10 - 20)")) + "|",
            1));
        m.rfgrenze(
            polygon, QStringLiteral("Ermittlung Konsistenz"), d.cu_mitpolygon,
            uebersetzedialogtext(QStringLiteral("Wertepaare von qc und Rf, die nicht im Polygon")) + "|" +
                uebersetzedialogtext(QStringLiteral("der Lagerungsdichte liegen, werden ausgewertet.")) + "|",
            QStringLiteral("Auswerten ab Reibungsverhältnis [-]"), c.rf_grenz_cu);
        const int gam = m.zahlzeile(QStringLiteral("gam(m) [kN/m³]"), c.gam_mittel_cu);
        const int nk = m.zahlzeile(QStringLiteral("Konusfaktor Nk [-]"), c.konus_fak_cu);
        // The row was just added, so going back one row step puts the mark beside the Nk edit.
        m.abh.push_back(b.addinfomessage(
            480, m.y - 28, QStringLiteral("? "),
            uebersetzedialogtext(QStringLiteral("Nk = 10-15 bei niedriger Plastizität")) + "|" +
                uebersetzedialogtext(QStringLiteral("Nk = 15-20 bei hoher Plastizität")) + "|",
            1));
        m.minmaxzeile(d, c);
        const int mn = m.zahlzeile(QStringLiteral("min. cu [kN/m²]"), c.szmin_cu);
        const int mx = m.zahlzeile(QStringLiteral("max. cu [kN/m²]"), c.szmax_cu);
        const int teil = m.zahlzeile(QStringLiteral("Teilung des Diagramms [kN/m²]"), c.dszb_cu);
        const int breite = m.breite(c.sz_breite_cu);
        const int abstand = m.abstand(c.distanz_cu);
        int y = m.y;

        const int n = d.anz_cu_konsistenz;
        // The frame grows by 28 for each class, the same step the class rows below use; change
        // both together.
        b.addumrahmung(0, y + 4, 70, 116 + 28 * n, QStringLiteral("Korrelation cu ⇔ Konsistenz"));
        y += 20;
        const int mitkorr =
            b.add(20, y, QStringLiteral("Korrelation verwenden"), schalter(d.cu_korr_konsistenz));
        m.abh.push_back(mitkorr);
        korr.push_back(b.addinfomessage(480, y, QStringLiteral("? "),
                                        uebersetzedialogtext(QStringLiteral(
                                            "Das Diagramm wird entsprechend der Konsistenz eingefärbt.")) +
                                            "|",
                                        1));
        y += 28;
        const int anzahl =
            b.add(20, y, QString::number(n) + uebersetzedialogtext(QStringLiteral(" Werte")), kKnopf, 1);
        korr.push_back(anzahl);
        y += 28;
        korr.push_back(b.add(20, y, QStringLiteral("Konsistenz"), kText));
        korr.push_back(b.add(220, y, QStringLiteral("cu [kN/m²]"), kText));
        y += 24;
        std::vector<int> namen, grenzen, farben;
        // The three lists start at 0 while the classes start at 1, so entry k of a list belongs to
        // class k + 1.
        for (int k = 1; k <= n && k < int(d.cu_konsistenz.size()); ++k) {
            const tcu_konsistenz& kl = d.cu_konsistenz[size_t(k)];
            namen.push_back(b.add(20, y, kl.txt, kTextfeld, 1));
            grenzen.push_back(b.add(220, y, realzutext(0, 1, kl.cu), kEdit));
            farben.push_back(b.addfarbbutton(380, y, QStringLiteral("änd."), kKnopf, QStringLiteral("XX"),
                                             kl.myrgb.r, kl.myrgb.g, kl.myrgb.b));
            korr.push_back(namen.back());
            korr.push_back(grenzen.back());
            korr.push_back(farben.back());
            y += 28;
        }
        const int darstellen = b.add(20, y, QStringLiteral("Werte unter dem Diagramm darstellen"),
                                     schalter(d.cu_korr_konsistenz_darstellen));
        korr.push_back(darstellen);
        y += 28;
        const int speichern = b.add(20, y, QStringLiteral("&speichern     "), kKnopf);
        const int laden = b.add(200, y, QStringLiteral("&laden         "), kKnopf);
        const int sortieren = b.add(380, y, QStringLiteral("&sortieren     "), kKnopf);
        korr.insert(korr.end(), {speichern, laden, sortieren});
        y += 40;
        const int ok = b.add(0, y, QStringLiteral("&OK       "), kVorgabe);
        const int abbruch = b.add(200, y, QStringLiteral("&Abbruch  "), kAbbruch);
        m.verknuepfen(dar);
        for (int id : korr) {
            b.swapaktiv(dar, id);
            b.swapaktiv(mitkorr, id);
        }

        const int knopf = b.doit();
        // Puts back everything the earlier rounds stored, including classes loaded from a file or
        // sorted meanwhile.
        if (knopf == abbruch || knopf < 1) {
            c = alt;
            d.cu_mitpolygon = altpolygon;
            d.cu_korr_konsistenz = altkorr;
            d.cu_korr_konsistenz_darstellen = altdarstellen;
            d.anz_cu_konsistenz = startanzahl;
            d.cu_konsistenz = altklassen;
            return;
        }
        c.mitcu = quint8(b.getbool56(dar));
        // Inputs are taken over only while the diagram is on, and those of the classes only while
        // the correlation is on as well.
        if (c.mitcu == kCptJa) {
            m.rfgrenzelesen(d.cu_mitpolygon, c.rf_grenz_cu);
            b.getsing(gam, c.gam_mittel_cu);
            b.getsing(nk, c.konus_fak_cu);
            c.gam_mittel_cu = std::max(c.gam_mittel_cu, 0.0f);
            c.konus_fak_cu = std::max(c.konus_fak_cu, 0.0f);
            b.getsing(mn, c.szmin_cu);
            b.getsing(mx, c.szmax_cu);
            b.getsing(teil, c.dszb_cu);
            // The maximum is at least 1 and has no upper limit. An input of min 50 and max 20
            // becomes 50 to 51.
            achse(c.szmin_cu, c.szmax_cu, c.dszb_cu, 1, 0);
            b.getsing(breite, c.sz_breite_cu);
            b.getsing(abstand, c.distanz_cu);
            d.cu_korr_konsistenz = quint8(b.getbool56(mitkorr));
            if (d.cu_korr_konsistenz == kCptJa) {
                d.cu_korr_konsistenz_darstellen = quint8(b.getbool56(darstellen));
                // Runs over the rows shown, not over the count, so the class index stays within
                // the vector.
                for (size_t k = 0; k < namen.size(); ++k) {
                    tcu_konsistenz& kl = d.cu_konsistenz[k + 1];
                    b.gettxt(namen[k], kl.txt);
                    b.getdoub(grenzen[k], kl.cu);
                }
            }
        }
        // The dialog is shown again only for a button other than OK and only while diagram and
        // correlation are both on.
        bool weiter = c.mitcu == kCptJa && d.cu_korr_konsistenz == kCptJa && knopf != ok;
        if (weiter) {
            const auto farbe = std::find(farben.begin(), farben.end(), knopf);
            if (farbe != farben.end()) {
                // The position in farben gives the class: the third colour button is found at
                // position 2 and changes class 3.
                tcu_konsistenz& kl = d.cu_konsistenz[size_t(farbe - farben.begin()) + 1];
                farbewaehlen(kl.txt, kl.myrgb);
            } else if (knopf == laden) {
                // The result is not needed: after a failure the next round shows the unchanged
                // classes.
                cukonsistenzladen(d);
            } else if (knopf == speichern) {
                cukonsistenzspeichern(d);
            } else if (knopf == sortieren) {
                d.cukonsistenzsortieren();
            } else if (knopf == anzahl) {
                int neu = d.anz_cu_konsistenz;
                if (zahleingabe(nullptr, QStringLiteral("Werte"), QStringLiteral("Anzahl Werte"), 0,
                                kMaxCuKlassen, kMinCuKlassen, 0, neu) &&
                    neu != startanzahl) {
                    // New classes copy the last class the dialog started with.
                    const tcu_konsistenz vorlage =
                        startanzahl >= 1 && startanzahl < int(d.cu_konsistenz.size())
                            ? d.cu_konsistenz[size_t(startanzahl)]
                            : tcu_konsistenz{};
                    d.cu_konsistenz.resize(size_t(neu + 1), vorlage);
                    // resize fills only elements it creates; this loop also sets those left from
                    // an earlier change. Starting with 3 classes, a count of 5 gives a vector of 6
                    // elements with classes 4 and 5 equal to the template. For a smaller count it
                    // does not run.
                    for (int k = startanzahl + 1; k <= neu; ++k)
                        d.cu_konsistenz[size_t(k)] = vorlage;
                    d.anz_cu_konsistenz = neu;
                }
            } else {
                weiter = false;
            }
        }
        if (!weiter) {
            // Reached by every way out except "Abbruch", so edited limits are sorted before the
            // classes are used.
            d.cukonsistenzsortieren();
            return;
        }
    }
}

// --- Es(Rf) table -------------------------------------------------------------------------------

void rfesbearbeiten(tdrucksondierung& d, int nr)
{
    cpt* cp = d.slot(nr);
    if (!cp)
        return;
    cpt& c = *cp;
    int q = 1;
    for (;;) {
        // Shows up to 8 rows and fills the last page from behind. With 20 rows, q = 1 gives rows 1
        // to 8 and q = 9 gives 9 to 16, but q = 17 gives r = 20 and erste = 13. A q beyond the
        // count therefore still shows existing rows.
        const int r = std::min(std::max(q + 7, 8), c.anzrfes);
        const int erste = std::max(r - 7, 1);
        tdiajobu& b = *mydiajobu;
        b.init(nullptr, uebersetzedialogtext(QStringLiteral("Drucksondierung: ")) + c.bez, 1);
        const int vor = b.add(0, 0, QStringLiteral("&vor     "), kKnopf);
        const int zurueck = b.add(130, 0, QStringLiteral("&zurück  "), kKnopf);
        const int abbruch = b.add(260, 0, QStringLiteral("&Abbruch "), kAbbruch);
        const int fertig = b.add(390, 0, QStringLiteral("&fertig  "), kVorgabe);
        const int sortieren = b.add(0, 32, QStringLiteral("&Sortieren           "), kKnopf);
        const int anzahl = b.add(260, 32, QStringLiteral("Anzahl Werte &ändern"), kKnopf);
        const int laden = b.add(0, 64, QStringLiteral("Es(Rf) &laden        "), kKnopf);
        const int speichern = b.add(260, 64, QStringLiteral("Es(Rf) &speichern    "), kKnopf);
        b.add(0, 100, QStringLiteral("Nr"), kText);
        b.add(60, 100, QStringLiteral("- Rf [%]"), kText);
        b.add(260, 100, QStringLiteral("Es-Faktor [-]"), kText);
        // The edits of a row in the order threshold, factor; entry 0 belongs to row erste.
        std::vector<std::pair<int, int>> felder;
        int y = 124;
        for (int j = erste; j <= r; ++j) {
            b.add(0, y, intzutext(j, 2), kText, 1);
            const int bis = b.add(60, y, realzutext(7, 3, c.bisfaktabrfes[size_t(j)].bis), kEdit);
            const int fak = b.add(260, y, realzutext(7, 3, c.bisfaktabrfes[size_t(j)].faktor), kEdit);
            felder.emplace_back(bis, fak);
            y += 26;
        }
        const int knopf = b.doit();
        // Drops only the inputs of the page on screen; pages stored in earlier rounds stay, and
        // the check below still runs.
        if (knopf == abbruch || knopf < 1)
            break;
        // A value left as shown keeps its stored value, not the rounded one
        // on screen; a text that is no number gives 0.
        for (size_t k = 0; k < felder.size(); ++k) {
            bisfak& zeile = c.bisfaktabrfes[size_t(erste) + k];
            b.getsing(felder[k].first, zeile.bis);
            b.getsing(felder[k].second, zeile.faktor);
        }
        if (knopf == fertig)
            break;
        if (knopf == vor)
            q += 8;
        else if (knopf == zurueck)
            q -= 8;
        else if (knopf == anzahl)
            zahleingabe(nullptr, QStringLiteral("Drucksondierung"), QStringLiteral("Anzahl Werte"), 0,
                        kMaxRfesZeilen, 1, 0, c.anzrfes);
        else if (knopf == laden)
            rfesladen(d, c);
        else if (knopf == speichern)
            rfesspeichern(d, c);
        else if (knopf == sortieren)
            tabellepruefen(c);
        // Going back from the first page gives -7 and ends at 1 again.
        q = std::clamp(q, 1, kMaxRfesZeilen);
    }
    // Runs after "Abbruch" too, because earlier rounds may have changed rows.
    tabellepruefen(c);
}
