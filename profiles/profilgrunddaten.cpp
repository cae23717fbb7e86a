/*
 * Shows the basic-data forms of a borehole profile and of a well and writes the accepted input
 * back into the record. Each dialog loops: it builds the form from local texts, runs it, copies
 * the fields back, checks them, and either returns or shows the form again with what was typed.
 * The forms and the error messages share the one builder mydiajobu, so a pass reads its fields
 * before the first message can appear. Numeric fields go straight into the record, and leaving
 * without "&OK" therefore puts back a snapshot taken earlier. The snapshot also covers the global
 * coordinate system, which lives outside the record.
 */
#include "profiles/profilgrunddaten.h"

#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/klemmbrett.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"

#include <QDate>
#include <algorithm>

namespace
{

// The text filled with blanks to the box's n characters; a longer text (the
// fields take up to 25) is shown whole, so OK without a change keeps it.
QString aufgefuellt(const QString& text, int n)
{
    // With n = 15, a text of 8 characters gets the width 15 and one of 20 gets 20.
    QString s;
    festelaenge(s, text, std::max(n, int(text.size())));
    return s;
}

// Returns nothing, so a caller that wants the form repeated has to set its own error flag as well.
void eingabefehler(const QString& text)
{
    meldungsboxmitton(QStringLiteral("Fehler"), text, QStringLiteral(" weiter |"), 0, 1);
}

/// Reads a level text: a number is stored with its text; a text that is no
/// number keeps the previous number and text and reports the message. The
/// field keeps what was typed so that the dialog shows it again.
bool stand(const QString& getippt, QString& text, float& wert, const QString& meldung, bool& fehler)
{
    float w = 0;
    const QString t = ohneendleer(getippt);
    // Both targets are written only after the number was read, so text and number stay a pair:
    // refusing "abc" over a stored "2.50" leaves "2.50" and its 2.5 in place.
    if (!liesrealzahl(t, w)) {
        eingabefehler(meldung);
        // The flag is set here but not cleared on success, so a single flag can collect the result
        // of several calls.
        fehler = true;
        return false;
    }
    text = t;
    wert = w;
    return true;
}

/// Takes the name, the height and the three groundwater levels typed into a
/// basic-data dialog. A new name drops the GUID (another borehole); a height
/// or level that is no number keeps its old value and reports it.
void kopfwerteuebernehmen(rks& p, const QString& bez, const QString& hoehe, const QString& nb,
                          const QString& ang, const QString& ruhe, bool& fehler)
{
    // The field was shown padded to 15 characters. Comparing the stripped text keeps an untouched
    // short name from counting as a new one and losing its GUID.
    const QString neubez = ohneendleer(bez);
    if (neubez != p.bez)
        p.myguid.clear();
    // Has to follow the comparison above, which needs the old name.
    p.bez = neubez;
    float h = 0;
    // A refused height does not end the function: the levels below are still checked, so one pass
    // reports each bad entry in turn.
    if (liesrealzahl(hoehe, h)) {
        p.myhoehe = h;
        p.hoehetext = ohneendleer(hoehe);
    } else {
        eingabefehler(QStringLiteral("Eingabefehler bei Höhe !!|"));
        fehler = true;
    }
    // The return value can be ignored because stand also records a refusal in `fehler`.
    stand(nb, p.gwpnb_str, p.gwpnb, QStringLiteral("Eingabefehler bei Grundwasser (Bohrende) !!|"), fehler);
    stand(ang, p.gwpang_str, p.gwpang, QStringLiteral("Eingabefehler bei Grundwasser (angebohrt) !!|"), fehler);
    stand(ruhe, p.gwpruhe_str, p.gwpruhe, QStringLiteral("Eingabefehler bei Grundwasser (Ruhe) !!|"), fehler);
}

/// What the basic-data dialogs may change, as it was when the last pass was
/// accepted. A refused pass has already taken the fields that were fine, so
/// "&Abbruch" after it puts this back: the profile keeps nothing of that
/// pass, neither the refused text's number nor the fields typed with it.
class Angenommen
{
  public:
    explicit Angenommen(const rks& p) { merken(p); }
    void merken(const rks& p)
    {
        // Copies just the rkswerte part of the profile. The casing hangs on a pointer and is not
        // reached by this assignment, hence the separate copy below.
        werte = p;
        if (p.ausbau)
            ausbau = *p.ausbau;
        // The coordinate system is a global and no field of the profile, but the profile dialog
        // changes it along with the rest.
        koordinaten = koordinatensystem;
    }
    void zuruecklegen(rks& p) const
    {
        // The cast limits the assignment to the rkswerte part; everything else in rks, such as the
        // casing object itself, stays where it is.
        static_cast<rkswerte&>(p) = werte;
        // Expects the casing to exist just as it did in merken. Had it been absent there, `ausbau`
        // would still hold its initial contents.
        if (p.ausbau)
            *p.ausbau = ausbau; // the casing top moves the depths of the unused casing layers
        koordinatensystem = koordinaten;
    }

  private:
    rkswerte werte;
    tverfuellausbau ausbau;
    int koordinaten = 1;
};

/// The edits of the groundwater rows of a basic-data dialog.
struct Grundwasserzeilen {
    // Field numbers handed out by the builder for one form; they are fetched anew on each pass
    // because the form is built anew.
    int nb, ang, ruhe; ///< "Bohrende:", "angebohrt:", "Ruhe:" (texts)
    int abst;          ///< "Abstand:" from the profile
};

/// Adds the groundwater rows from y on, each 28 below the one before (y
/// ends at the last row).
Grundwasserzeilen grundwasserzeilen(tdiajobu& d, int& y, const QString& nb, const QString& ang,
                                    const QString& ruhe, float abstand)
{
    // Called with y = 0 the rows land at 0, 28, 56 and 84, and y comes back as 84. The caller
    // needs that last row to close the frame and has to add its own gap.
    Grundwasserzeilen z{};
    d.add(0, y, QStringLiteral("Bohrende:"), 1);
    z.nb = d.addlang(120, y, aufgefuellt(nb, 15), 4, 15, 25);
    y += 28;
    d.add(0, y, QStringLiteral("angebohrt:"), 1);
    z.ang = d.addlang(120, y, aufgefuellt(ang, 15), 4, 15, 25);
    y += 28;
    d.add(0, y, QStringLiteral("Ruhe:"), 1);
    z.ruhe = d.addlang(120, y, aufgefuellt(ruhe, 15), 4, 15, 25);
    y += 28;
    d.add(0, y, QStringLiteral("Abstand:"), 1);
    z.abst = d.add(120, y, realzutext(6, 3, abstand), 3);
    return z;
}

QString datumtext(double tage)
{
    // The cast cuts off the time of day: 2.75 becomes 2, the second day after the base date. The
    // blanks put around the result are why readers trim the text first.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(tage));
    return QStringLiteral("   ") + formateinstellungen.toString(d, datumsformat()) + QStringLiteral("  ");
}


// koordinatensystem stores the position in this list, counted from 1, so "UTM 32N ZONE" is 1 and
// "WebMercator" is 14. Reordering would change the meaning of stored values; new names belong at
// the end, together with a higher count below.
const QString kKoordinatensysteme = QStringLiteral(
    "UTM 32N ZONE|UTM 33N ZONE|DB REF GK 2|DB REF GK 3|DB REF GK 4|DB REF GK 5|UTM 32N|UTM 33N|UTM 38N|"
    "DHDN GK 2|DHDN GK 3|DHDN GK 4|DHDN GK 5|WebMercator|");
constexpr int kKoordinatensystemeAnzahl = 14; ///< items of the coordinate-system list

} // namespace

QString datumsformat()
{
    QString f = formateinstellungen.dateFormat(QLocale::ShortFormat);
    // "dd.MM.yy" becomes "dd.MM.yyyy". Without the check, a format that already has four digits
    // would be hit twice, since "yyyy" contains "yy" two times, and would end up with eight.
    if (!f.contains(QStringLiteral("yyyy")))
        f.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return f;
}

bool datumlesen(const QString& text, double& tage)
{
    // The four-digit form is tried first because it is the one the dialog displays; other
    // spellings get their chance further down.
    const QDate d = formateinstellungen.toDate(text.trimmed(), datumsformat());
    if (d.isValid()) {
        tage = double(QDate(1899, 12, 30).daysTo(d));
        return true;
    }
    if (!textzudatumzeit(text, tage))
        return false;
    // The cast cuts towards zero, so 2.75 gives 2.
    tage = double(qint64(tage));
    return true;
}

// Numeric fields are rebuilt from the profile on each pass, while the texts that can be refused
// come from locals. The loop ends with "&OK" and no error, or with any button other than "&OK" and
// "&weitere".
void grunddatenbohrprofil(rks& p)
{
    const QString u = holeeinheitkurz();
    // The fields show what was typed last, also a text that was refused.
    QString bez = p.bez, hoehe = p.hoehetext, nb = p.gwpnb_str, ang = p.gwpang_str, ruhe = p.gwpruhe_str;
    const QString datumgezeigt = datumtext(p.bohrdatum);
    QString datum = datumgezeigt;
    // Not const, unlike in the other two dialogs: a pass accepted through "&weitere" moves the
    // snapshot forward.
    Angenommen angenommen(p);
    for (;;) {
        tdiajobu& d = *mydiajobu;
        // The form is set up from scratch on each pass, because messages and the further-levels
        // dialog have used the same builder in between.
        d.init(nullptr, QStringLiteral("Bohrprofil"));
        int y = 0;
        d.add(0, y, QStringLiteral("Bezeichnung:"), 1);
        const int fbez = d.addlang(120, y, aufgefuellt(bez, 15), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("Höhe:"), 1);
        const int fhoehe = d.addlang(120, y, aufgefuellt(hoehe, 15), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("Höhenversatz:"), 1);
        const int fversatz = d.add(120, y, realzutext(6, 2, p.hoeheversatz), 3);
        d.addinfomessage(220, y, QStringLiteral("? "),
                         QStringLiteral("Die Bohrung wird um den Höhenversatz vertikal verschoben dargestellt"));
        y += 28;
        d.add(0, y, QStringLiteral("x:"), 1);
        const int fx = d.add(120, y, realzutext(6, 2, p.xpos), 3);
        y += 28;
        d.add(0, y, QStringLiteral("Breite:"), 1);
        const int fbreite = d.add(120, y, realzutext(6, 2, p.bohrbreite), 3);
        y += 28;
        // Any stored value other than 5, for instance 0, is shown as 6.
        const int frechts = d.add(0, y, QStringLiteral("nach &rechts"), p.profilnachrechts == 5 ? 5 : 6);
        d.addinfomessage(220, y, QStringLiteral("? "),
                         QStringLiteral("x = Position der Bohrung von linken Rand der Grafik|"
                                        "Breite = Breite der Bohrung in der grafischen Darstellung|"
                                        "\"nach rechts\": Bei Aktivierung des Schalters werden die "
                                        "Bohrprofiltexte und Tiefen|rechts vom Profil dargestellt. Ansonsten links."));
        // The frame comes after its rows because their last position is known only now; here it
        // spans 0 to 140.
        d.addumrahmung(0, 0, 40, y, QStringLiteral("Bezeichnung und Position"));

        y += 56;
        const int ygw = y;
        // Starts at 196 and leaves y at 196 + 3 * 28 = 280, so "&weitere" stands beside the
        // "Abstand:" row.
        const Grundwasserzeilen gw = grundwasserzeilen(d, y, nb, ang, ruhe, p.gwabstdvomprofil);
        const int weitere = d.add(250, y, QStringLiteral("&weitere"), 9);
        d.addumrahmung(0, ygw, 40, y, QStringLiteral("Grundwasser [") + u + QStringLiteral("]"));

        y += 56;
        const int yaus = y;
        d.add(0, y, QStringLiteral("Oberkante des Ausbaus [") + u + QStringLiteral(" u. OK Gelände]:"), 1);
        const int fok = d.add(300, y, realzutext(6, 2, p.okausbau), 3);
        y += 28;
        d.add(0, y, QStringLiteral("Breite des Ausbaus [") + u + QStringLiteral("]:"), 1);
        const int faus = d.add(300, y, realzutext(6, 2, p.ausbaubreite), 3);
        y += 28;
        d.add(0, y, QStringLiteral("Breite der Verfüllung [") + u + QStringLiteral("]:"), 1);
        const int fverf = d.add(300, y, realzutext(6, 2, p.verfuellbreite), 3);
        d.addumrahmung(0, yaus, 40, y, QStringLiteral("Ausbau + Verfüllung"));

        y += 56;
        const int yunten = y;
        const int funten = d.tradd(0, y, QStringLiteral("Profil unten nicht schließen"), p.unten_auf == 5 ? 5 : 6);
        d.addinfomessage(300, y, QStringLiteral("? "),
                         QStringLiteral("Bei Aktivierung wird das Bodenprofil unten nicht geschlossen|"
                                        "und die Tiefe wird nicht geschrieben.|"
                                        "Damit kann angedeutet werden, dass die unterste Schicht tiefer reicht."));
        d.addumrahmung(0, yunten, 40, y, QStringLiteral("Profil unten"));

        y += 56;
        const int ygeo = y;
        d.add(0, y, QStringLiteral("Koordinatensystem"), 1);
        // The clamp gives the list a valid entry even if the global is out of range: 0 selects
        // item 1 and 99 selects item 14. The global itself is not altered here.
        const int fkoord = d.addcombo(150, y, kKoordinatensysteme, 160, 200,
                                      std::clamp(koordinatensystem, 1, kKoordinatensystemeAnzahl), 1);
        d.addinfomessage(330, y, QStringLiteral("? "), QStringLiteral("Nur für BIM-Export"));
        y += 28;
        d.add(0, y, QStringLiteral("Rechtswert [") + u + QStringLiteral("]:"), 1);
        const int frw = d.addlang(150, y, realzutext(15, 2, p.bimrechtswert), 3, 15, 15);
        y += 28;
        d.add(0, y, QStringLiteral("Hochwert [") + u + QStringLiteral("]:"), 1);
        const int fhw = d.addlang(150, y, realzutext(15, 2, p.bimhochwert), 3, 15, 15);
        d.addinfomessage(330, y, QStringLiteral("? "), QStringLiteral("Nur für BIM-Export"));
        y += 28;
        d.add(0, y, QStringLiteral("Bohrdatum:"), 1);
        const int fdatum = d.addlang(150, y, datum, 4, 15, 25);
        d.addumrahmung(0, ygeo, 40, y, QStringLiteral("Geographische Position"));

        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        d.add(150, y, QStringLiteral("&Abbruch   "), 7);
        const int b = d.doit();
        // Whatever else ended the form counts as a cancel, not just the "&Abbruch" button.
        if (b != ok && b != weitere) {
            angenommen.zuruecklegen(p);
            return;
        }

        // The typed texts go into the locals first, so a refused pass shows them again exactly as
        // entered.
        bez = d.gettxt(fbez);
        hoehe = d.gettxt(fhoehe);
        nb = d.gettxt(gw.nb);
        ang = d.gettxt(gw.ang);
        ruhe = d.gettxt(gw.ruhe);
        datum = d.gettxt(fdatum);
        bool fehler = false;

        // From here on values are written into the profile before it is known whether the pass
        // will be accepted; the snapshot is what makes that reversible.
        d.getsing(fversatz, p.hoeheversatz);
        d.getsing(fx, p.xpos);
        d.getsing(fbreite, p.bohrbreite);
        // Written as a negation so that a NaN is caught too, along with zero and negative widths:
        // all of them become 0.01.
        if (!(p.bohrbreite > 0.01f))
            p.bohrbreite = 0.01f;
        p.profilnachrechts = d.getbool56(frechts);
        d.getsing(gw.abst, p.gwabstdvomprofil);
        d.getsing(fok, p.okausbau);
        // Entries count from 1. With two casing layers in use, entries 3 up to the maximum take
        // the new top edge as their depth, and the used ones keep theirs.
        if (p.ausbau)
            for (int i = p.anzausbau + 1; i <= kAusbautenMax; ++i)
                (*p.ausbau)[i].tiefe = p.okausbau;
        d.getsing(faus, p.ausbaubreite);
        d.getsing(fverf, p.verfuellbreite);
        // In contrast to the borehole width, a backfill width of 0.01 or less drops to 0 and not
        // to a minimum.
        if (!(p.verfuellbreite > 0.01f))
            p.verfuellbreite = 0;
        p.unten_auf = quint8(d.getbool56(funten));
        // A result outside 1 to 14 leaves the global as it was.
        if (const int k = d.getcombo(fkoord); k >= 1 && k <= kKoordinatensystemeAnzahl)
            koordinatensystem = k;
        d.getreal(frw, p.bimrechtswert);
        d.getreal(fhw, p.bimhochwert);
        // Its messages run on the same builder and end what it holds, so
        // every field was read above.
        kopfwerteuebernehmen(p, bez, hoehe, nb, ang, ruhe, fehler);
        // A local target, so that the profile's date changes only after the text was read
        // successfully.
        double tage = 0;
        if (datum.trimmed() == datumgezeigt.trimmed()) {
            // The date as shown: the stored day (with its time) stays.
        } else if (datumlesen(datum, tage)) {
            p.bohrdatum = tage;
        } else {
            meldungfehler(QStringLiteral("Fehlerhaftes Datum"));
            fehler = true;
        }
        // The snapshot is left alone here, so a cancel in the next pass also undoes what this
        // refused pass wrote.
        if (fehler)
            continue;
        // Reached only without an error: the further levels open on top of a fully accepted pass.
        if (b == weitere) {
            weiteregrundwasserstaende(p);
            // Taken after the sub-dialog, so it includes the further levels. Even if that dialog
            // was cancelled, the fields of this pass now count as accepted.
            angenommen.merken(p);
            continue;
        }
        return;
    }
}

void weiteregrundwasserstaende(rks& p)
{
    struct Gruppe {
        // These pointers lead into the profile, which lets one loop serve three sets of
        // differently named fields.
        QString* davor;   // text before the level
        QString* text;    // level as entered
        float* wert;      // its number
        QString meldung;  // message for a level that is no number
        QString davorfeld, standfeld; // what the fields show
    };
    Gruppe g[3] = {
        {&p.gwartedavor_str, &p.gwarte_str, &p.gwarte, QStringLiteral("Eingabefehler bei Grundwasser 1 !!|"), {}, {}},
        {&p.gwgefaldavor_str, &p.gwgefal_str, &p.gwgefal, QStringLiteral("Eingabefehler bei Grundwasser 2 !!|"), {},
         {}},
        {&p.gwgespdavor_str, &p.gwgesp_str, &p.gwgesp, QStringLiteral("Eingabefehler bei Grundwasser 3 !!|"), {}, {}},
    };
    // The shown texts start as copies, so typing and refusals do not disturb the stored ones.
    for (auto& e : g) {
        e.davorfeld = *e.davor;
        e.standfeld = *e.text;
    }
    // Stays as it was on entry through all passes, so a cancel goes back to the levels from before
    // the dialog, even after several refused attempts.
    const Angenommen angenommen(p);
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("weitere Grundwasserstände"));
        d.add(0, 0, QStringLiteral("Weitere Grundwasserstände"), 1);
        int y = 28;
        int feld[3][2] = {};
        // Each group takes 84 units: the fields stand at 28 and 56, then 112 and 140, then 196 and
        // 224, which leaves the buttons at 280.
        for (int k = 0; k < 3; ++k) {
            const int y0 = y;
            d.add(0, y, QStringLiteral("Text davor:"), 1);
            feld[k][0] = d.addlang(120, y, aufgefuellt(g[k].davorfeld, 15), 4, 15, 25);
            y += 28;
            d.add(0, y, QStringLiteral("GW-Stand:"), 1);
            feld[k][1] = d.addlang(120, y, aufgefuellt(g[k].standfeld, 15), 4, 15, 25);
            d.addumrahmung(0, y0, 40, y, QStringLiteral("Grundwasser ") + QString::number(k + 1));
            y += 56;
        }
        const int ok = d.add(0, y, QStringLiteral("&OK        "), 8);
        const int info = d.add(120, y, QStringLiteral("&Info      "), 9);
        d.add(240, y, QStringLiteral("&Abbruch   "), 7);
        const int b = d.doit();
        if (b != ok && b != info) {
            angenommen.zuruecklegen(p);
            return;
        }
        // All six texts are read before the information box or an error message can take over the
        // builder.
        for (int k = 0; k < 3; ++k) {
            g[k].davorfeld = d.gettxt(feld[k][0]);
            g[k].standfeld = d.gettxt(feld[k][1]);
        }
        // The typed texts survive in `g` alone; this branch writes nothing to the profile and
        // checks nothing.
        if (b == info) {
            symbolefuerweiteregw();
            continue;
        }
        bool fehler = false;
        for (auto& e : g) {
            *e.davor = ohneendleer(e.davorfeld);
            // Runs for all three levels even after a refusal. The text before a level is taken
            // although its number was refused, and a cancel removes it again.
            stand(e.standfeld, *e.text, *e.wert, e.meldung, fehler);
        }
        if (!fehler)
            return;
    }
}

void symbolefuerweiteregw()
{
    // Shows a fixed text and touches no profile data; the caller builds its form again afterwards.
    meldungsbox(QStringLiteral("Symbole für weitere GWs"),
                QStringLiteral("Wenn Sie beim \"Text davor\" einen|der nachfolgenden Buchstaben an-,|"
                               "geben, werden Symbole gezeichnet.|Q ==> GW versickert|P ==> GW angestiegen|"
                               "B ==> GW angebohrt|R ==> Ruhe-GW|W ==> GW nach Bohrende|"),
                QStringLiteral("OK      |"), 0, 0);
}

void grunddatenbrunnen(rks& p)
{
    const QString u = holeeinheitkurz();
    QString bez = p.bez, hoehe = p.hoehetext, nb = p.gwpnb_str, ang = p.gwpang_str, ruhe = p.gwpruhe_str,
            verf = p.verfuellhoehetext;
    // Holds the state on entry for the whole dialog, since there is no intermediate acceptance
    // here.
    const Angenommen angenommen(p);
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Brunnen"));
        int y = 0;
        d.add(0, y, QStringLiteral("Bezeichnung:"), 1);
        const int fbez = d.addlang(120, y, aufgefuellt(bez, 15), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("Höhe [") + u + QStringLiteral("]:"), 1);
        const int fhoehe = d.addlang(120, y, aufgefuellt(hoehe, 15), 4, 15, 25);
        y += 28;
        d.add(0, y, QStringLiteral("x [") + u + QStringLiteral("]:"), 1);
        const int fx = d.add(120, y, realzutext(6, 2, p.xpos), 3);
        y += 28;
        d.add(0, y, QStringLiteral("Höhenversatz:"), 1);
        const int fversatz = d.add(120, y, realzutext(6, 2, p.hoeheversatz), 3);
        d.addumrahmung(0, 0, 40, y, QStringLiteral("Bezeichnung und Position"));
        y += 56;
        const int ygw = y;
        const Grundwasserzeilen gw = grundwasserzeilen(d, y, nb, ang, ruhe, p.gwabstdvomprofil);
        QString gwtitel = QStringLiteral("Grundwasser [") + u + QStringLiteral("] ");
        // Only the caption names the reference level, and only for bohrung_brunnen 1 with
        // hoehenaufokverf 5 or 6; the level values are not converted. Other combinations keep the
        // plain title.
        if (p.bohrung_brunnen == 1 && p.hoehenaufokverf == 5)
            gwtitel = QStringLiteral("Grundwasser [") + u + QStringLiteral(" u. OK Verfüllung] ");
        else if (p.bohrung_brunnen == 1 && p.hoehenaufokverf == 6)
            gwtitel = QStringLiteral("Grundwasser [") + u + QStringLiteral(" u. OK Brunnen] ");
        d.addumrahmung(0, ygw, 40, y, gwtitel);
        y += 56;
        const int yverf = y;
        d.add(0, y, QStringLiteral("Höhe der Verfüllung [") + u + QStringLiteral("]:"), 1);
        const int fverf = d.addlang(200, y, aufgefuellt(verf, 15), 4, 15, 25);
        d.addumrahmung(0, yverf, 40, y, QStringLiteral("Verfüllung"));
        y += 56;
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        d.add(150, y, QStringLiteral("&Abbruch "), 7);
        if (d.doit() != ok) {
            angenommen.zuruecklegen(p);
            return;
        }
        // As in the profile dialog, the six texts are kept in locals so that a refused pass can
        // show them again.
        bez = d.gettxt(fbez);
        hoehe = d.gettxt(fhoehe);
        nb = d.gettxt(gw.nb);
        ang = d.gettxt(gw.ang);
        ruhe = d.gettxt(gw.ruhe);
        verf = d.gettxt(fverf);
        bool fehler = false;
        d.getsing(fx, p.xpos);
        d.getsing(fversatz, p.hoeheversatz);
        d.getsing(gw.abst, p.gwabstdvomprofil);
        // Its messages run on the same builder and end what it holds.
        kopfwerteuebernehmen(p, bez, hoehe, nb, ang, ruhe, fehler);
        float h = 0;
        // Checked here because kopfwerteuebernehmen does not know this field. It also runs after
        // an earlier error, and number and text change together or not at all.
        if (liesrealzahl(verf, h)) {
            p.verfuellhoehe = h;
            p.verfuellhoehetext = ohneendleer(verf);
        } else {
            eingabefehler(QStringLiteral("Eingabefehler bei Höhe !!|"));
            fehler = true;
        }
        if (!fehler)
            return;
    }
}
