#include "sheet/ausrichten.h"

#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/translate.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogtexte.h"
#include "dialogs/meldungsbox.h"
#include "platform/application.h"
#include "sheet/blattdienste.h"
#include "sheet/blattobjekte.h"

#include <algorithm>
#include <cmath>

std::array<int, 13> spiegelwahl = kSpiegelwahlstart;

namespace
{

using A = Blattart;

/// The kinds mirrored, each with its choice and the choice of its side
/// switch (-1 none), in order.
struct Spiegelzeile {
    A art;
    int wahl;
    int seiten;
};
constexpr Spiegelzeile kSpiegelreihe[] = {
    {A::Bohrprofile, 0, 1},  {A::Rammsondierungen, 2, 3}, {A::Pegel, 4, -1},   {A::Schichtpolygone, 5, -1},
    {A::Drucksondierungen, 6, -1}, {A::Messwerte, 7, -1}, {A::Inclino, 8, -1}, {A::Penetro, 9, -1},
    {A::Tabellen, 10, -1},   {A::Messlatte1, 11, -1},     {A::Messlatte2, 12, -1}};

/// The kinds whose height offsets are counted, in order.
constexpr A kVersatzreihe[] = {A::Bohrprofile, A::Rammsondierungen, A::Messlatte1, A::Messlatte2,
                               A::Messwerte,   A::Inclino,          A::Penetro,    A::Tabellen,
                               A::Drucksondierungen, A::Pegel};
/// The kinds collected for alignment, in order.
constexpr A kSammelreihe[] = {A::Bohrprofile, A::Rammsondierungen, A::Drucksondierungen, A::Pegel,
                              A::Messwerte,   A::Tabellen,         A::Messlatte1,        A::Messlatte2};

void undo()
{
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
}
void fertig()
{
    if (blattdienste.geaendert)
        blattdienste.geaendert();
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}

/// The entries of the alignment, x clamped to 0 and (unless `ohnerechts`)
/// to 0.97 of the right edge; the objects keep their places.
std::vector<Ausrichteintrag> sammeln(bool mitmesslatten, bool ohnerechts)
{
    std::vector<Ausrichteintrag> e;
    for (A a : kSammelreihe)
        if (const auto& f = blattart(a).sammeln)
            f(e, mitmesslatten);
    for (Ausrichteintrag& x : e) {
        x.x = std::max(x.x, 0.0);
        if (!ohnerechts)
            x.x = std::min(x.x, 0.97 * rechterrand);
    }
    return e;
}

/// The alignment form on the builder's engine, with the form's own rules
/// that the builder's check-box rules cannot express (each edit serves more
/// than one choice, or all but some): the distance edit is enabled for the
/// upper and the lower edge only, the scale-step edit for centring with
/// scale only, and OK refuses a step that is no number or below 1 while the
/// form stays open.
class Ausrichtform : public tdiajobu
{
  public:
    std::array<int, 5> vertikal{}; ///< the vertical choices: none, upper, lower, centred, centred with scale
    std::array<int, 3> horizontal{}; ///< the horizontal choices: none, equal spacing, fit
    int vwahl = -1, hwahl = -1;    ///< the choices ticked when the form last saw a command (-1: none yet)
    int info = 0;                  ///< the Info button
    bool infoan = true;            ///< the Info button is enabled
    int abstand = 0;               ///< the distance edit
    int schritt = 0;               ///< the scale-step edit
    int ok = 0;                    ///< the OK button
    double* vmasstabfaktor = nullptr; ///< takes the step read at OK, a refused one too

    bool wmInitDialog(platform::TemplateDialog& d) override
    {
        const bool fokus = tdiajobu::wmInitDialog(d);
        editsfreigeben(d);
        freigeben(d, info, infoan);
        return fokus;
    }
    bool wmcommand(platform::TemplateDialog& d, int id) override
    {
        if (id == 100 + ok && !schrittgenommen(d))
            return true;
        const bool erledigt = tdiajobu::wmcommand(d, id);
        if (std::find(vertikal.begin(), vertikal.end(), id - 100) != vertikal.end())
            editsfreigeben(d);
        // Info explains equal spacing: a click on that choice enables it,
        // a click on another horizontal choice disables it.
        for (int i = 0; i < 3; ++i)
            if (id == 100 + horizontal[size_t(i)] && d.isChecked(id)) {
                infoan = i == 1;
                freigeben(d, info, infoan);
            }
        // The form keeps the choices it is left with, also when cancelled.
        for (int i = 0; i < 5; ++i)
            if (gewaehlt(d, i))
                vwahl = i;
        for (int i = 0; i < 3; ++i)
            if (d.isChecked(100 + horizontal[size_t(i)]))
                hwahl = i;
        return erledigt;
    }

  private:
    bool gewaehlt(platform::TemplateDialog& d, int i) const { return d.isChecked(100 + vertikal[size_t(i)]); }
    void freigeben(platform::TemplateDialog& d, int nr, bool an)
    {
        // The getters read only enabled controls, so the slot follows the window.
        slot(nr).istaktiv = an;
        d.setEnabled(100 + nr, an);
    }
    void editsfreigeben(platform::TemplateDialog& d)
    {
        freigeben(d, abstand, gewaehlt(d, 1) || gewaehlt(d, 2));
        freigeben(d, schritt, gewaehlt(d, 4));
    }
    /// True unless centring with scale is chosen and its step is no number
    /// or below 1; a refused step is kept, and shown at the next opening.
    bool schrittgenommen(platform::TemplateDialog& d)
    {
        if (!gewaehlt(d, 4))
            return true;
        double g = 0;
        const bool zahl = textzurealnull(d.text(100 + schritt), g);
        *vmasstabfaktor = g;
        if (zahl && g >= 1)
            return true;
        platform::beep();
        meldungsdialog(Meldungsart::Information,
                       dialogganzuebersetzen(
                           zahl ? QString::fromUtf8("Fehlerhafte Eingabe \"Vielfaches Maßstab\"  < 1.0!!")
                                : QString::fromUtf8("Fehlerhafte Eingabe \"Vielfaches Maßstab\" !!")));
        return false;
    }
};

} // namespace

void spiegelnum(double a)
{
    for (const Spiegelzeile& z : kSpiegelreihe)
        if (spiegelwahl[size_t(z.wahl)] == 5)
            if (const auto& f = blattart(z.art).spiegeln)
                f(a, z.seiten >= 0 && spiegelwahl[size_t(z.seiten)] == 5);
    fertig();
}

void objektespiegeln()
{
    if (!mydiajobu)
        return;
    double a = 0.5 * rechterrand;
    static const char* kTexte[13] = {"&Bohrprofile + Brunnen", "Te&xte auch spiegeln", "&Rammsondierungen",
                                     "&Tiefen auch spiegeln",  "&Mehrfachpegel",       "&Schichtpolygone",
                                     "&Drucksondierungen",     "Mess&wertdiagramme",   "Inklinometer",
                                     "Penetrologger",          "Ta&bellen        ",    "Messlatte &1",
                                     "Messlatte &2"};
    static const int kX[13] = {0, 50, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static const int kY[13] = {64, 92, 124, 152, 184, 212, 240, 268, 296, 324, 352, 380, 408};
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Objekte horizontal spiegeln"));
        d.add(0, 0, QStringLiteral("Spiegelachse [") + holeeinheitkurz() + QStringLiteral("]:"), 1);
        const int eachse = d.add(150, 0, realzutext(7, 3, a), 3);
        d.add(0, 32, QStringLiteral("Was spiegeln ?"), 1);
        int box[13];
        for (int i = 0; i < 13; ++i)
            box[i] = d.add(kX[i], kY[i], QString::fromUtf8(kTexte[i]), spiegelwahl[size_t(i)] == 5 ? 5 : 6);
        d.setzeswapaktiv(box[1], box[0], spiegelwahl[0] == 5);
        d.setzeswapaktiv(box[3], box[2], spiegelwahl[2] == 5);
        const int ok = d.add(0, 444, QStringLiteral("&OK      "), 8);
        d.add(150, 444, QStringLiteral("&Abbruch "), 7);
        if (d.doit() != ok)
            return;
        for (int i = 0; i < 13; ++i)
            spiegelwahl[size_t(i)] = d.nristaktiv(box[i]) ? d.getbool56(box[i]) : 6;
        d.getdoub(eachse, a);
        const QString fehler = a <= 0 ? QStringLiteral("Spiegelachse <= 0.0 !|")
                               : a > rechterrand ? QStringLiteral("Spiegelachse > Blattrand (rechts) !|")
                                                 : QString();
        if (fehler.isEmpty())
            break;
        meldungsboxmitton(QStringLiteral("Fehler"), fehler, QStringLiteral("OK      |"), 0, 1);
        a = 0.5 * rechterrand;
    }
    // The snapshot only once the axis is accepted: a refused axis followed
    // by cancel leaves no step that changes nothing.
    undo();
    spiegelnum(a);
}

int hoehenversatzzahl()
{
    int n = 0;
    for (A a : kVersatzreihe)
        if (const auto& f = blattart(a).hoehenversatzzahl)
            n += f();
    return n;
}

void zaehlehoehenversatz()
{
    // The count stands before the translated phrase.
    meldungsbox(uebersetzedialogtext(QStringLiteral("Info")),
                QString::number(hoehenversatzzahl()) +
                    uebersetzedialogtext(QStringLiteral(" Objekte mit Höhenversatz !")) + QStringLiteral("|"),
                uebersetzedialogtext(QStringLiteral("OK      |")), kMeldungUnuebersetzt, 1);
}

Ausrichtung& ausrichtung()
{
    static Ausrichtung a;
    return a;
}

bool Ausrichtung::horizontalausrichten(int mode)
{
    std::vector<Ausrichteintrag> e = sammeln(false, mode == 1);
    if (e.empty())
        return false;
    xmin = 1e20;
    xmax = -1e20;
    for (const Ausrichteintrag& x : e) {
        xmin = std::min(xmin, x.x);
        xmax = std::max(xmax, x.x);
    }
    // An exchange sort, not a stable one: objects at the same x come out in
    // the order the exchanges leave them, and users know that order.
    for (size_t i = 0; i < e.size(); ++i)
        for (size_t j = i + 1; j < e.size(); ++j)
            if (e[j].x < e[i].x)
                std::swap(e[i], e[j]);
    if (mode == 0) {
        if (e.size() < 2)
            return false;
        undo();
        const double d = (xmax - xmin) / double(e.size() - 1);
        for (size_t k = 0; k < e.size(); ++k)
            if (e[k].setzex)
                e[k].setzex(xmin + double(k) * d);
    } else {
        // The smallest whole number, at least 1, above the largest x plus a
        // share of it for every object.
        undo();
        const double grenze = xmax + xmax / double(e.size() + 1);
        rechterrand = std::max(1.0, std::floor(grenze) + 1.0);
    }
    if (blattdienste.geaendert)
        blattdienste.geaendert();
    return true;
}

bool Ausrichtung::vertikalausrichten(int typ)
{
    const std::vector<Ausrichteintrag> e = sammeln(true, false);
    if (e.empty())
        return false;
    undo();
    ymin = 1e20;
    ymax = -1e20;
    for (const Ausrichteintrag& x : e) {
        ymin = std::min(ymin, x.unten);
        ymax = std::max(ymax, x.oben);
    }
    const double rand = 1.0 - relrandunten - relrandoben;
    const double H = holemassstaby() * rand * blatthoehe / 1000.0;
    switch (typ) {
    case 1:
        unterebildrand = ymax + vabstand - H;
        break;
    case 2:
        unterebildrand = ymin - vabstand;
        break;
    case 3:
        unterebildrand = (ymin + ymax - H) / 2;
        break;
    case 4: {
        // Without room for a drawing area no scale could ever fit.
        if (rand <= 0 || blatthoehe <= 0 || vmasstabfaktor < 1)
            return false;
        // The smallest multiple of the step at which the height span is
        // strictly smaller than the drawing area.
        const double jeschritt = rand * blatthoehe * vmasstabfaktor / 1000.0;
        const double k = std::floor(std::max(0.0, ymax - ymin) / jeschritt) + 1.0;
        if (!std::isfinite(k))
            return false;
        massstaby = k * vmasstabfaktor;
        unterebildrand = (ymin + ymax - rand * blatthoehe * massstaby / 1000.0) / 2;
        break;
    }
    default:
        return false;
    }
    if (blattdienste.geaendert)
        blattdienste.geaendert();
    return true;
}

bool Ausrichtung::zeigen()
{
    // One form for the whole run, built anew at each showing.
    static Ausrichtform d;
    for (;;) {
        d.init(nullptr, QStringLiteral("Objekte ausrichten"));
        const char* vtexte[5] = {"&nicht vertikal ausrichten", "am &oberen Rand ausrichten",
                                 "am &unteren Rand ausrichten", "&mittig ausrichten",
                                 "&mittig ausrichten mit Maßstab"};
        const int vy[5] = {24, 48, 72, 96, 120};
        std::array<int, 5>& v = d.vertikal;
        for (int i = 0; i < 5; ++i)
            v[size_t(i)] = d.add(16, vy[i], QString::fromUtf8(vtexte[i]), vertikal == i ? 5 : 6);
        d.nureiner(1, 1, v[0], v[4]);
        d.add(230, 24, QStringLiteral("Abstand [m]"), 1);
        const int eabstand = d.add(230, 48, realzutext(5, 2, vabstand), 3);
        d.abstand = eabstand;
        d.add(230, 96, QString::fromUtf8("Vielfaches Maßstab"), 1);
        d.schritt = d.add(230, 120, realzutext(6, 1, vmasstabfaktor), 3);
        d.vmasstabfaktor = &vmasstabfaktor;
        d.addumrahmung(0, 8, 45, 148, QStringLiteral("Vertikales Ausrichten "));
        const char* htexte[3] = {"nicht &horizontal ausrichten", "horizontal &gleicher Abstand",
                                 "horizontal ein&passen"};
        std::array<int, 3>& h = d.horizontal;
        for (int i = 0; i < 3; ++i)
            h[size_t(i)] = d.add(16, 180 + 28 * i, QString::fromUtf8(htexte[i]), horizontal == i ? 5 : 6);
        d.nureiner(2, 1, h[0], h[2]);
        const int info = d.add(230, 208, QStringLiteral("&Info"), 9);
        d.info = info;
        d.infoan = infoan;
        d.vwahl = d.hwahl = -1;
        d.addumrahmung(0, 164, 45, 272, QStringLiteral("Horizontales Ausrichten "));
        const int ok = d.add(0, 296, QStringLiteral("&OK"), 8);
        d.ok = ok;
        d.add(150, 296, QStringLiteral("&Abbruch"), 7);
        const int knopf = d.doit();
        infoan = d.infoan;
        if (knopf != ok && knopf != info) {
            // Cancelled: the next showing offers the choices it was left with.
            if (d.vwahl >= 0)
                vertikal = d.vwahl;
            if (d.hwahl >= 0)
                horizontal = d.hwahl;
            return false;
        }
        for (int i = 0; i < 5; ++i)
            if (d.getbool56(v[i]) == 5)
                vertikal = i;
        for (int i = 0; i < 3; ++i)
            if (d.getbool56(h[size_t(i)]) == 5)
                horizontal = i;
        if (knopf == info) {
            meldungsbox(QStringLiteral("Info"),
                        QStringLiteral("Alle Objekte zwischen dem am weitesten links|bzw. rechts liegenden "
                                       "Objekten erhalten den|gleichen horizontalen Abstand.|"),
                        QStringLiteral("OK      |"), 0, 1);
            continue;
        }
        if (vertikal == 1 || vertikal == 2) {
            // A distance that is no number counts as 0.
            vabstand = 0;
            d.getdoub(eabstand, vabstand);
        }
        // The scale step was read and checked by the form's OK.
        bool geaendert = false;
        if (horizontal == 1)
            geaendert = horizontalausrichten(0) || geaendert;
        else if (horizontal == 2)
            geaendert = horizontalausrichten(1) || geaendert;
        if (vertikal != 0)
            geaendert = vertikalausrichten(vertikal) || geaendert;
        if (geaendert && blattdienste.neuzeichnen)
            blattdienste.neuzeichnen();
        return geaendert;
    }
}
