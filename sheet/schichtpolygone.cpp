#include "sheet/schichtpolygone.h"

#include "base/texte.h"
#include "base/translate.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dateiliste.h"
#include "base/geometrie.h"
#include "base/wertebereich.h"
#include "dialogs/dialogp.h"
#include "dialogs/farbwahl.h"
#include "dialogs/meldungsbox.h"
#include "graphics/boden.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/schraff.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/signaturen.h"

#include <cmath>
#include <limits>
#include <QStringList>
#include <algorithm>
#include <cmath>

Polygondienste polygondienste;
tschichtpolygone* schichtpolygone = nullptr;

namespace
{

constexpr double kGross = 1e20;

/// The values of the next line; an error when fewer than n are there.
QStringList werte(Zeilenquelle& f, int n)
{
    const QStringList w = f.zeile().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.ok() && w.size() < n)
        f.fehlermelden(QStringLiteral("Zu wenige Werte"));
    return w;
}

int ganz(Zeilenquelle& f, const QStringList& w, int i)
{
    int v = 0;
    if (i < w.size() && !blockganzzahl(w[i], v) && f.ok())
        f.fehlermelden(ganzezahlerwartet(w[i]));
    return v;
}

double reell(Zeilenquelle& f, const QStringList& w, int i)
{
    double v = 0;
    if (i < w.size() && !blockreal(w[i], v) && f.ok())
        f.fehlermelden(zahlerwartet(w[i]));
    return v;
}

quint8 farbwert(Zeilenquelle& f, const QStringList& w, int i)
{
    const int v = ganz(f, w, i);
    if ((v < 0 || v > 255) && f.ok())
        f.fehlermelden(QStringLiteral("Farbwert außerhalb 0..255: %1").arg(v));
    return quint8(std::clamp(v, 0, 255));
}

/// Tells the user that data beyond a limit of the model were not taken.
void zuviele(Zeilenquelle& f, const QString& text)
{
    f.melden({QStringLiteral("Fehler"), text, QStringLiteral("OK      |")}, true);
}

/// The hatching width as read: the pattern strips advance by it, so below
/// the dialog's least width it takes the default with a note.
double schraffbreitepruefen(double breite)
{
    return reellmindestens(breite, kSchraffbreiteMin, kSchraffbreiteStandard, "schraffbreite");
}

/// One polygon of the document block into p.
void polygonlesen(Zeilenquelle& f, rschichtpolygon& p)
{
    QStringList w = werte(f, 4);
    for (int k = 1; k <= 4; ++k)
        p.bodart[k] = ganz(f, w, k - 1);
    w = werte(f, 3);
    p.rcol = {farbwert(f, w, 0), farbwert(f, w, 1), farbwert(f, w, 2)};
    w = werte(f, 4);
    p.stift.r = farbwert(f, w, 0);
    p.stift.g = farbwert(f, w, 1);
    p.stift.b = farbwert(f, w, 2);
    p.stift.penwidth = einzelimbereich(reell(f, w, 3), rstifttype_ext{}.penwidth, "stift.penwidth");
    p.schraffbreite = reell(f, werte(f, 1), 0);
    if (f.ok())
        p.schraffbreite = schraffbreitepruefen(p.schraffbreite);
    p.imagtxt = reell(f, werte(f, 1), 0);
    p.txt1 = f.zeile();
    p.txt2 = f.zeile();
    const int n = f.ganzzahl();
    if (f.ok() && (n < 0 || n > kPolygonpunkteMax))
        f.fehlermelden(kZuVielePunkte);
    if (!f.ok())
        return;
    p.anzpkte = n;
    p.x.reservieren(n);
    p.y.reservieren(n);
    for (int i = 1; i <= n && f.ok(); ++i) {
        w = werte(f, 2);
        p.x[i] = reell(f, w, 0);
        p.y[i] = reell(f, w, 1);
    }
}

QString ganzzahlen(std::initializer_list<int> v)
{
    QStringList t;
    for (int i : v)
        t << QString::number(i);
    return t.join(QLatin1Char(' '));
}

void rahmen(const rschichtpolygon& p, double& xmin, double& xmax, double& ymin, double& ymax)
{
    xmin = ymin = kGross;
    xmax = ymax = -kGross;
    for (int i = 1; i <= p.anzpkte; ++i) {
        xmin = std::min(xmin, p.x[i]);
        xmax = std::max(xmax, p.x[i]);
        ymin = std::min(ymin, p.y[i]);
        ymax = std::max(ymax, p.y[i]);
    }
}

/// The polygon as the kernel's point list (user units).
void punkteliste(const rschichtpolygon& p, tfillpoly& l)
{
    initpoly(l);
    for (int i = 1; i <= p.anzpkte; ++i)
        addpoly(l, p.x[i], p.y[i]);
}

/// Fills the polygon in a colour through entry 1 of the fill-colour table.
void fuellen(const rschichtpolygon& p, rcolor_ext farbe)
{
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = farbe;
    tfillpoly l;
    punkteliste(p, l);
    fuellepoly(l, 1);
    farbtabelle[1] = alt;
}

bool kernelpunktistdrin(const rschichtpolygon& p, double xm, double ym)
{
    tschraff t;
    t.init();
    for (int i = 1; i <= p.anzpkte; ++i)
        t.add(p.x[i], p.y[i]);
    return t.punktistdrin(xm, ym, false);
}

/// A real edit's value, read as a double; the edit showed `alt` with one
/// decimal (realzutext), and left as shown it gives `alt` whole, so only
/// looking at the dialog rounds nothing (feldzahl). 0 when unreadable.
double feldreal(const QString& text, double alt)
{
    double v = 0;
    return feldzahl(text, alt, 1, v) ? v : 0.0;
}

/// The text without its trailing blanks.
QString trimmerechts(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

int feldganz(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

tschichtpolygone::tschichtpolygone()
    : satz(std::make_unique<OneBased<rschichtpolygon, kSchichtpolygoneMax>>())
{
    nullen();
}

void tschichtpolygone::nullen()
{
    anz = 0;
    aktiv = false;
    aufschichteinrasten = aufprofileinrasten = 5;
    anzschpolygone = 0;
    grosscursor = 6;
    bhabeundowerte = false;
    blimausunten = false;
    for (rschichtpolygon& p : *satz)
        p.leeren();
}

void rschichtpolygon::leeren()
{
    x.nullen(anzpkte);
    y.nullen(anzpkte);
    static_cast<rschichtpolygonwerte&>(*this) = rschichtpolygonwerte{};
}

void tschichtpolygone::setzeanzahl(int n) { anzschpolygone = std::clamp(n, 0, kSchichtpolygoneMax); }

void tschichtpolygone::save(Zeilenziel& f) const
{
    f.ganzzahl(anzschpolygone);
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        const rschichtpolygon& p = polygon(nr);
        f.zeile(ganzzahlen({p.bodart[1], p.bodart[2], p.bodart[3], p.bodart[4]}));
        f.zeile(ganzzahlen({p.rcol.r, p.rcol.g, p.rcol.b}));
        f.zeile(ganzzahlen({p.stift.r, p.stift.g, p.stift.b}) + QLatin1Char(' ') +
                fileRealText(double(p.stift.penwidth)));
        f.real(p.schraffbreite);
        f.real(p.imagtxt);
        f.zeile(p.txt1);
        f.zeile(p.txt2);
        f.ganzzahl(p.anzpkte);
        for (int i = 1; i <= p.anzpkte; ++i)
            f.zeile(fileRealText(p.x[i]) + QLatin1Char(' ') + fileRealText(p.y[i]));
    }
}

bool tschichtpolygone::load(Zeilenquelle& f, bool anhaengen)
{
    if (!anhaengen)
        anzschpolygone = 0;
    const int n = f.ganzzahl();
    if (f.ok() && n < 0)
        f.fehlermelden(QStringLiteral("Ungültige Anzahl %1").arg(n));
    if (!f.ok())
        return false;
    bool gemeldet = false;
    for (int i = 1; i <= n; ++i) {
        if (anzschpolygone < kSchichtpolygoneMax) {
            rschichtpolygon& p = polygon(anzschpolygone + 1);
            p.leeren();
            polygonlesen(f, p);
            if (!f.ok())
                return false;
            ++anzschpolygone;
            continue;
        }
        // The model holds 150: the rest is read over so that the file stays
        // in step, and the user is told.
        if (!gemeldet) {
            zuviele(f, kZuVielePolygone);
            gemeldet = true;
        }
        auto weg = std::make_unique<rschichtpolygon>();
        polygonlesen(f, *weg);
        if (!f.ok())
            return false;
    }
    return true;
}

void tschichtpolygone::putklemmbrett(int nr, Zeilenziel& ck) const
{
    const rschichtpolygon& p = polygon(nr);
    for (int k = 1; k <= 4; ++k)
        ck.ganzzahl(p.bodart[k]);
    for (int v :
         {int(p.rcol.r), int(p.rcol.g), int(p.rcol.b), int(p.stift.r), int(p.stift.g), int(p.stift.b)})
        ck.ganzzahl(v);
    ck.real(double(p.stift.penwidth));
    ck.real(p.schraffbreite);
    ck.real(p.imagtxt);
    ck.zeile(p.txt1);
    ck.zeile(p.txt2);
    ck.ganzzahl(p.anzpkte);
    for (int i = 1; i <= p.anzpkte; ++i) {
        ck.real(p.x[i]);
        ck.real(p.y[i]);
    }
}

bool tschichtpolygone::getklemmbrett(Zeilenquelle& ck)
{
    // A polygon that cannot be taken is reported, so that a paste never
    // drops one without a word; the paste stops at it.
    if (anzschpolygone >= kSchichtpolygoneMax) {
        zuviele(ck, kZuVielePolygone);
        return false;
    }
    auto p = std::make_unique<rschichtpolygon>();
    for (int k = 1; k <= 4; ++k)
        p->bodart[k] = ck.ganzzahl();
    auto byte = [&ck] { return quint8(std::clamp(ck.ganzzahl(), 0, 255)); };
    p->rcol.r = byte();
    p->rcol.g = byte();
    p->rcol.b = byte();
    p->stift.r = byte();
    p->stift.g = byte();
    p->stift.b = byte();
    p->stift.penwidth = einzelimbereich(ck.real(), rstifttype_ext{}.penwidth, "stift.penwidth");
    p->schraffbreite = ck.real();
    p->imagtxt = ck.real();
    p->txt1 = ck.zeile();
    p->txt2 = ck.zeile();
    const int n = ck.ganzzahl();
    if (ck.ok() && n > kPolygonpunkteMax)
        zuviele(ck, kZuVielePunkte);
    if (ck.ok() && (n < 0 || n > kPolygonpunkteMax))
        ck.fehlermelden(kZuVielePunkte);
    if (ck.ok()) {
        p->schraffbreite = schraffbreitepruefen(p->schraffbreite);
        p->x.reservieren(n);
        p->y.reservieren(n);
    }
    for (int i = 1; i <= n && ck.ok(); ++i) {
        p->x[i] = ck.real();
        p->y[i] = ck.real();
    }
    if (!ck.ok())
        return false;
    p->anzpkte = n;
    p->selek = true;
    polygon(++anzschpolygone) = *p;
    return true;
}

bool tschichtpolygone::selektieren(double xm, double ym)
{
    for (int nr = anzschpolygone; nr >= 1; --nr) {
        rschichtpolygon& p = polygon(nr);
        if (kernelpunktistdrin(p, xm, ym)) {
            p.selek = !p.selek;
            p.undodx = p.undody = 0;
            return true;
        }
    }
    return false;
}

bool tschichtpolygone::istdrin(double xm, double ym)
{
    for (int nr = anzschpolygone; nr >= 1; --nr)
        if (polygon(nr).selek && kernelpunktistdrin(polygon(nr), xm, ym))
            return true;
    return false;
}

void tschichtpolygone::deselektieren()
{
    for (rschichtpolygon& p : *satz)
        p.selek = false;
}

void tschichtpolygone::allesmarkieren()
{
    for (rschichtpolygon& p : *satz)
        p.selek = true;
}

bool tschichtpolygone::istselektiert(int nr) const
{
    return nr >= 1 && nr <= kSchichtpolygoneMax && polygon(nr).selek;
}

void tschichtpolygone::griffezeichnen(double dx, double dy) const
{
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        const rschichtpolygon& p = polygon(nr);
        if (!p.selek || p.anzpkte < 1)
            continue;
        double xmin, xmax, ymin, ymax;
        rahmen(p, xmin, xmax, ymin, ymax);
        zeichnegriffe(6, 6, xmin + dx, ymin + dy, xmax - xmin, ymax - ymin);
    }
}

void tschichtpolygone::adddxdy(double dx, double dy)
{
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        rschichtpolygon& p = polygon(nr);
        if (!p.selek || p.anzpkte < 1)
            continue;
        for (int i = 1; i <= p.anzpkte; ++i) {
            p.x[i] += dx;
            p.y[i] += dy;
        }
        p.undodx = float(dx);
        p.undody = float(dy);
    }
}

void tschichtpolygone::doundo()
{
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        rschichtpolygon& p = polygon(nr);
        for (int i = 1; i <= p.anzpkte; ++i) {
            p.x[i] -= p.undodx;
            p.y[i] -= p.undody;
        }
        p.undodx = p.undody = 0;
    }
    const bool war = aktiv;
    aktiv = true;
    wmkeydown(8);
    aktiv = war;
}

void tschichtpolygone::nullundo()
{
    for (rschichtpolygon& p : *satz)
        p.undodx = p.undody = 0;
}

bool tschichtpolygone::undogeht() const
{
    for (int nr = 1; nr <= anzschpolygone; ++nr)
        if (polygon(nr).undodx != 0 || polygon(nr).undody != 0)
            return true;
    return bhabeundowerte;
}

void tschichtpolygone::allexsetzen(double rx)
{
    for (int nr = 1; nr <= anzschpolygone; ++nr)
        for (int i = 1; i <= polygon(nr).anzpkte; ++i)
            polygon(nr).x[i] += rx;
}

void tschichtpolygone::spiegeln(double xm)
{
    for (int nr = 1; nr <= anzschpolygone; ++nr)
        for (int i = 1; i <= polygon(nr).anzpkte; ++i)
            polygon(nr).x[i] = 2 * xm - polygon(nr).x[i];
}

void tschichtpolygone::umrisszeichnen(double rx, double ry) const
{
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        const rschichtpolygon& p = polygon(nr);
        if (p.anzpkte < 1)
            continue;
        positn(p.x[1] + rx, p.y[1] + ry);
        for (int i = 2; i <= p.anzpkte; ++i)
            join(p.x[i] + rx, p.y[i] + ry);
        join(p.x[1] + rx, p.y[1] + ry);
    }
}

void tschichtpolygone::loeschen(int nr)
{
    if (nr < 1 || nr > anzschpolygone)
        return;
    if (nr != anzschpolygone)
        polygon(nr) = polygon(anzschpolygone);
    --anzschpolygone;
}

bool tschichtpolygone::alleloeschen()
{
    if (anzschpolygone == 0) {
        meldungsboxmitton(QStringLiteral("Fehler"), kKeinePolygone, QStringLiteral("OK      |"), 0, 1);
        return false;
    }
    if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Wirklich alle Schichtpolygone löschen ?|"),
                    QStringLiteral("OK      |Abbruch  |"), 0, 1) == 2)
        return false;
    anzschpolygone = 0;
    neuzeichnen();
    return true;
}

void tschichtpolygone::polygonumordnen(int von, int nach)
{
    if (von == nach || von < 1 || nach < 1 || von > kSchichtpolygoneMax || nach > kSchichtpolygoneMax)
        return;
    // A copy of its own, so that no record serves as the spare place.
    auto merk = std::make_unique<rschichtpolygon>(polygon(von));
    if (von < nach)
        for (int i = von; i < nach; ++i)
            polygon(i) = polygon(i + 1);
    else
        for (int i = von; i > nach; --i)
            polygon(i) = polygon(i - 1);
    polygon(nach) = *merk;
}

void tschichtpolygone::fuellfarbeauscode(int nr)
{
    rschichtpolygon& p = polygon(nr);
    const int c = p.bodart[1];
    if (c > 900 && c <= 999) {
        boden.holergb(c - 900, p.rcol.r, p.rcol.g, p.rcol.b);
    } else if (c > 800 && c <= 849) {
        schraffur.holergb(c - 800, p.rcol.r, p.rcol.g, p.rcol.b);
    } else {
        const int q = c / 10;
        if (q >= 1 && q <= 99)
            p.rcol = farbtabelle[q];
    }
}

bool tschichtpolygone::edit(bool firsttime, int nr)
{
    if (nr < 1 || nr > kSchichtpolygoneMax)
        return false;
    const QString einheit = holeeinheitkurz();
    // A button that shows the dialog again stores what was typed first; a
    // cancel after it keeps that, so an existing polygon has then changed.
    bool durchknopfgeaendert = false;
    for (;;) {
        rschichtpolygon& p = polygon(nr);
        tdialog& d = *dialog;
        tdialoginit(d);
        int y = 0;
        tdialogadd(d, 0, y, QStringLiteral("Text 1:"), 1);
        const int t1 = tdialogaddlang(d, 70, y, strauffuellen(p.txt1, 255), 4, 35, 255);
        y += 28;
        tdialogadd(d, 0, y, QStringLiteral("Text 2:"), 1);
        const int t2 = tdialogaddlang(d, 70, y, strauffuellen(p.txt2, 255), 4, 35, 255);
        y += 28;
        tdialogadd(d, 0, y, QStringLiteral("Schriftgröße Text [mm]"), 1);
        const int groesse = tdialogadd(d, 200, y, realzutext(5, 1, p.imagtxt * 0.1), 3);
        y += 32;
        tdialogadd(d, 0, y, QStringLiteral("Codenummern für Bodenschraffur:"), 1);
        y += 28;
        std::array<int, 5> code{};
        for (int k = 1; k <= 4; ++k)
            code[size_t(k)] =
                tdialogadd(d, 10 + 60 * (k - 1), y, QString::number(p.bodart[k]).rightJustified(3), 2);
        const int hilfe = tdialogadd(d, 260, y, QStringLiteral("&Hilfe"), 9);
        y += 30;
        tdialogadd(d, 0, y, QStringLiteral("Schraffurbreite [") + einheit + QStringLiteral("]:"), 1, 1);
        const int breite = tdialogadd(d, 150, y, realzutext(4, 1, p.schraffbreite), 3);
        y += 32;
        tdialogadd(d, 0, y, QStringLiteral("DDD"), 10, 1);
        tdialogsetzefarbe(d, p.rcol.r, p.rcol.g, p.rcol.b);
        const int fuellfarbe = tdialogadd(d, 50, y, QStringLiteral("Füllfarbe"), 9);
        const int ermitteln = tdialogadd(d, 150, y, QStringLiteral("ermitteln aus Codenummer 1"), 9);
        y += 36;
        tdialogadd(d, 0, y, QStringLiteral("Stiftbreite [mm]:"), 1);
        const int stiftbreite = tdialogadd(d, 150, y, realzutext(4, 1, p.stift.penwidth), 3);
        y += 28;
        tdialogadd(d, 0, y, QStringLiteral("negative Breite ==> kein Umriss"), 1);
        y += 36;
        const int stiftzeile = y;
        tdialogadd(d, 0, y, QStringLiteral("DDD"), 10, 1);
        tdialogsetzefarbe(d, p.stift.r, p.stift.g, p.stift.b);
        const int stiftfarbe = tdialogadd(d, 50, y, QStringLiteral("Stiftfarbe"), 9);
        y += 44;
        const int ok = tdialogadd(d, 0, y, QStringLiteral("&OK       "), 8);
        const int abbruch = tdialogadd(d, 100, y, QStringLiteral("&Abbruch  "), 7);
        std::array<int, 4> ordnen{};
        if (!firsttime && anzschpolygone > 1 && anzschpolygone < kSchichtpolygoneMax) {
            const int oben = stiftzeile - 40;
            tdialogaddumrahmung(d, 245, oben, 19, y, QStringLiteral("Polygon anordnen"));
            const std::array<QString, 4> texte = {
                QStringLiteral("nach hinten     "), QStringLiteral("ganz nach hinten"),
                QStringLiteral("nach vorne      "), QStringLiteral("ganz nach vorne ")};
            for (size_t k = 0; k < 4; ++k)
                ordnen[k] = tdialogadd(d, 250, oben + 28 * int(k), texte[k], 9);
        }
        tdialogtitel(d, QStringLiteral("Schichtpolygon ") + QString::number(nr), 1);
        tdialoganordnen(d);
        int knopf = 0;
        tdialogdoit(d, knopf);
        const bool ordnenknopf = std::find(ordnen.begin(), ordnen.end(), knopf) != ordnen.end() && knopf != 0;
        const bool bekannt = knopf == ok || knopf == hilfe || knopf == fuellfarbe || knopf == ermitteln ||
                             knopf == stiftfarbe || ordnenknopf;
        if (knopf == abbruch || !bekannt) {
            if (durchknopfgeaendert && !firsttime) {
                geaendert();
                return true;
            }
            return false;
        }

        p.txt1 = trimmerechts(unveraendertbehalten(d.a[size_t(t1)].stri, p.txt1, 255));
        p.txt2 = trimmerechts(unveraendertbehalten(d.a[size_t(t2)].stri, p.txt2, 255));
        // The field shows millimetres; a size left as shown keeps its tenths whole.
        const double groessemm = p.imagtxt * 0.1;
        if (const double mm = feldreal(d.a[size_t(groesse)].stri, groessemm); mm != groessemm)
            p.imagtxt = mm * 10;
        if (p.imagtxt < 0.1)
            p.imagtxt = 0.1;
        for (int k = 1; k <= 4; ++k)
            p.bodart[k] = feldganz(d.a[size_t(code[size_t(k)])].stri);
        p.schraffbreite = feldreal(d.a[size_t(breite)].stri, p.schraffbreite);
        if (p.schraffbreite < kSchraffbreiteMin)
            p.schraffbreite = kSchraffbreiteMin;
        p.stift.penwidth = float(feldreal(d.a[size_t(stiftbreite)].stri, p.stift.penwidth));

        durchknopfgeaendert = true;
        if (knopf == fuellfarbe) {
            farbwahl(p.rcol.r, p.rcol.g, p.rcol.b, QString());
        } else if (knopf == stiftfarbe) {
            farbwahl(p.stift.r, p.stift.g, p.stift.b, QString());
        } else if (knopf == ermitteln) {
            fuellfarbeauscode(nr);
        } else if (knopf == hilfe) {
            QString info;
            codenummerninfo(info);
            meldungsbox(uebersetzedialogtext(QStringLiteral("Codenummern")), info, QStringLiteral("OK      |"),
                        kMeldungUnuebersetzt, 1);
        } else {
            if (knopf == ordnen[0] && nr > 1)
                polygonumordnen(nr, nr - 1);
            else if (knopf == ordnen[1] && nr > 1)
                polygonumordnen(nr, 1);
            else if (knopf == ordnen[2] && nr < anzschpolygone)
                polygonumordnen(nr, nr + 1);
            else if (knopf == ordnen[3] && nr < anzschpolygone)
                polygonumordnen(nr, anzschpolygone);
            geaendert();
            return true;
        }
    }
}

bool tschichtpolygone::paint(const Polygonabbildung& a)
{
    abb = a;
    const bool weissunterlegen = polygondienste.messlattenkasten && polygondienste.messlattenkasten();
    auto ende = [this](bool ergebnis) {
        clipzuruecksetzen();
        pspace(abb.xpa, abb.xpb, abb.ypa, abb.ypb);
        rechteckclipping = true;
        return ergebnis;
    };
    for (int nr = 1; nr <= anzschpolygone; ++nr) {
        rschichtpolygon& p = polygon(nr);
        if (p.anzpkte < 1)
            continue;
        // 1.-2. Fill.
        if (weissunterlegen)
            fuellen(p, {255, 255, 255});
        fuellen(p, farbfuellungprofile == 5 ? p.rcol : rcolor_ext{255, 255, 255});
        // 3. Outline.
        if (p.stift.penwidth >= 0) {
            setzestiftdirekt(p.stift.r, p.stift.g, p.stift.b, p.stift.penwidth);
            positn(p.x[1], p.y[1]);
            for (int i = 2; i <= p.anzpkte; ++i)
                join(p.x[i], p.y[i]);
            join(p.x[1], p.y[1]);
        }
        const bool flaechig = signaturenzeichnen() && p.anzpkte >= 3;
        bool geclippt = true;
        // 4. Soil signatures in strips.
        if (flaechig && (p.bodart[1] != 0 || p.bodart[2] != 0 || p.bodart[3] != 0 || p.bodart[4] != 0)) {
            ctrmag(20.0);
            setzestift(1);
            tfillpoly l;
            punkteliste(p, l);
            geclippt = clippoly(l, 2);
            if (geclippt) {
                double xmin, xmax, ymin, ymax;
                rahmen(p, xmin, xmax, ymin, ymax);
                setzesignaturschalter();
                setzesignaturbasis(0, 0);
                const double q = sigk.mmx * 0.25;
                if (q > 0 && std::isfinite(q)) {
                    if (std::nearbyint(p.schraffbreite / q) > kSignaturSpaltenMax)
                        p.schraffbreite = (kSignaturSpaltenMax - 1) * q;
                    const double w = std::nearbyint(p.schraffbreite / q) <= 40 ? 40 * q : p.schraffbreite;
                    const std::array<qint32, 4> codes = {p.bodart[1], p.bodart[2], p.bodart[3], p.bodart[4]};
                    for (double x = xmin; x < xmax; x += w) {
                        if (pruefeabbruchrechtsklick())
                            return ende(false);
                        setzesignaturschalter();
                        setzesignaturbasis(float(x), float(ymax));
                        const double n = std::nearbyint(w / q);
                        if (n <= 0)
                            continue;
                        sigk.nx = qint32(std::min(n, double(kSignaturSpaltenMax)));
                        sigk.zellex = w / sigk.nx;
                        sigk.teilbreite = w;
                        sigk.oben = 0;
                        sigk.unten = ymax - ymin;
                        if (!fuellesignaturen(codes, 2.5, 5))
                            return ende(false);
                    }
                }
            }
            // 5.
            clipzuruecksetzen();
            pspace(abb.xpa, abb.xpb, abb.ypa, abb.ypb);
        }
        // 6. Soil pattern and hatchings.
        if (geclippt && flaechig && p.bodart[1] > 800 && p.schraffbreite > 0) {
            tfillpoly l;
            punkteliste(p, l);
            if (clippoly(l, 2)) {
                double xmin, xmax, ymin, ymax;
                rahmen(p, xmin, xmax, ymin, ymax);
                const double h = ymax - ymin, w = p.schraffbreite;
                setzesignaturbasis(0, 0);
                bool erster = true;
                for (double x = xmin; x < xmax; x += w) {
                    if (pruefeabbruchrechtsklick())
                        return ende(false);
                    if (p.bodart[1] > 900)
                        boden.paint(false, true, false, false, 0, p.bodart[1] - 900, x, ymax,
                                    w * holemassstaby() / holemassstabx(), h);
                    if (erster)
                        for (int k = 1; k <= 4; ++k)
                            if (p.bodart[k] > 800 && p.bodart[k] < 900)
                                schraffur.paintkasten(false, false, true, false, 0, p.bodart[k] - 800, xmin,
                                                      ymax, (xmax - xmin) * holemassstaby() / holemassstabx(),
                                                      h);
                    erster = false;
                    if (p.bodart[1] <= 900)
                        break; // only the hatchings, drawn once over the whole box
                }
            }
        }
        // 7. Texts at the centroid.
        clipzuruecksetzen();
        pspace(abb.xpa, abb.xpb, abb.ypa, abb.ypb);
        setzestift(1);
        if (geclippt && (!p.txt1.isEmpty() || !p.txt2.isEmpty())) {
            tschraff t;
            t.init();
            for (int i = 1; i <= p.anzpkte; ++i)
                t.add(p.x[i], p.y[i]);
            double xs = 0, ys = 0;
            if (!t.calcschwerpunkt(xs, ys)) {
                xs = ys = 0;
                for (int i = 1; i <= p.anzpkte; ++i) {
                    xs += p.x[i];
                    ys += p.y[i];
                }
                xs /= p.anzpkte;
                ys /= p.anzpkte;
            }
            ctrmag(p.imagtxt);
            positn(xs, ys);
            linefd(p.txt2.isEmpty() ? 0.5 : -0.5);
            tcscenhinterlegtdirekt(p.txt1);
            if (!p.txt2.isEmpty()) {
                positn(xs, ys);
                linefd(1.0);
                tcscenhinterlegtdirekt(p.txt2);
            }
        }
    }
    return ende(true);
}

void tschichtpolygone::snapshot()
{
    if (polygondienste.undospeichern)
        polygondienste.undospeichern();
}

void tschichtpolygone::geaendert()
{
    if (polygondienste.geaendert)
        polygondienste.geaendert();
}

void tschichtpolygone::neuzeichnen()
{
    if (polygondienste.neuzeichnen)
        polygondienste.neuzeichnen();
}
