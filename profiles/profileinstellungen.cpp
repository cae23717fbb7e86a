/*
 * Shows the settings dialogs of one profile or well and writes the answers into the record passed
 * in. The dialogs for depth labels, text layout and label heights run once and change the record
 * on OK alone. The side-text dialog loops, since its colour and for-all buttons lead back to it,
 * and it stores its fields after each button but cancel. Switches are kept as 5 for on and 6 for
 * off. A control that wells do not get has the id 0, which the reading code tests before using it.
 */
#include "profiles/profileinstellungen.h"

#include "base/texte.h"
#include "base/zahlen.h"
#include "base/dateiliste.h"
#include "base/farbdialog.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/dialogp.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <algorithm>
#include <cmath>

void editieretiefenbeschriftung(rks& p)
{
    tdialog& d = *dialog;
    const bool profil = p.bohrung_brunnen == 0;
    tdialoginit(d);
    // The two boxes share one field: 1 for the first, 2 for the second, 0 for neither. On reading,
    // the first wins if both are set.
    const int nurabs = tdialogadd(d, 0, 0, QStringLiteral("&nur abs. Höhe"), p.artabshoeherks == 1 ? 5 : 6);
    const int plusabs = tdialogadd(d, 150, 0, QStringLiteral("+ a&bs. Höhe"), p.artabshoeherks == 2 ? 5 : 6);
    tdialogverkn(d, nurabs, plusabs);
    int links = 0;
    if (profil)
        links = tdialogadd(d, 0, 28, QStringLiteral("Tiefenbeschriftung &links"), p.tiefelinks == 5 ? 5 : 6);
    tdialogaddumrahmung(d, 0, 0, 40, profil ? 28 : 0, QStringLiteral(" Tiefenbeschriftung"));
    const int ok = tdialogadd(d, 0, profil ? 84 : 56, QStringLiteral("&OK      "), 8);
    tdialogadd(d, 150, profil ? 84 : 56, QStringLiteral("&Abbruch "), 7);
    tdialoganordnen(d);
    tdialogtitel(d, QStringLiteral("Tiefenbeschriftung"));
    int knopf = 0;
    tdialogdoit(d, knopf);
    if (knopf != ok || d.keincancelbutton)
        return;
    p.artabshoeherks = d.a[size_t(nurabs)].sch ? 1 : d.a[size_t(plusabs)].sch ? 2 : 0;
    // Set to off first, so a well, which has no such box, ends with 6 after OK. Turning the left
    // labels on also switches texteeng on; turning them off leaves texteeng as it was.
    p.tiefelinks = 6;
    if (links && d.a[size_t(links)].sch) {
        p.tiefelinks = 5;
        p.texteeng = 5;
    }
}

void editieretexteinstellungen(rks& p)
{
    tdiajobu& d = *mydiajobu;
    const bool profil = p.bohrung_brunnen == 0;
    d.init(nullptr, QStringLiteral("Texteinstellungen"));
    const int ein = d.add(0, 0, QStringLiteral("einzeilig"), p.mehrzeilig == 101 ? 5 : 6);
    const int zwei = d.add(100, 0, QStringLiteral("zweizeilig"), p.mehrzeilig == 102 ? 5 : 6);
    const int mehr = d.add(200, 0, QStringLiteral("mehrzeilig"), p.mehrzeilig == 103 ? 5 : 6);
    // The hint appears just when it matters: for a borehole profile whose two text sizes differ by
    // more than 0.01.
    if (profil && std::fabs(schriftgroessetexta1 - schriftgroessetexta2) > 0.01)
        d.addinfomessage(350, 0, QStringLiteral("? "),
                         QStringLiteral("Bei \"mehrzeilig\" wird nur Schriftgröße von \"Text A1\" verwendet."));
    const int mehra1 = d.add(0, 28, QStringLiteral("mehrzeilig (Text A1 getrennt)"), p.mehrzeilig == 104 ? 5 : 6);
    d.nureiner(1, 1, ein, mehr);
    d.nureiner(1, 4, mehra1, mehra1);
    d.add(0, 56, QStringLiteral("Anzahl Buchstaben ="), 1);
    const int anzahl = d.addlang(210, 56, QString::number(p.maxanschlaege).rightJustified(3), 2, 3, 3);
    int eng = 0;
    if (profil)
        eng = d.add(0, 84, QStringLiteral("eng ans Profil"), p.texteeng == 5 ? 5 : 6);
    d.addumrahmung(0, 0, 40, profil ? 84 : 56, QStringLiteral(" Einstellungen Lang- u. Kurztexte "));
    const int ok = d.add(0, 140, QStringLiteral("&OK      "), 8);
    d.add(150, 140, QStringLiteral("&Abbruch "), 7);
    if (d.doit() != ok)
        return;
    // The checks run in ascending order and a later one overrides an earlier one; with no box set
    // the mode is 101, single line.
    int modus = 101;
    if (d.getbool(zwei))
        modus = 102;
    if (d.getbool(mehr))
        modus = 103;
    if (d.getbool(mehra1))
        modus = 104;
    p.mehrzeilig = quint8(modus);
    int n = p.maxanschlaege;
    d.getint(anzahl, n);
    // The field is one byte, so the number is limited first. Without the limit an entry of 300
    // would be stored as 44.
    p.maxanschlaege = quint8(std::clamp(n, 0, 255));
    // For a well eng is 0, so OK always stores 6 there.
    p.texteeng = eng && d.getbool(eng) ? 5 : 6;
}

// Stores the alignment and two distances separated by "#". The distances are factors of a tenth of
// the font size, not millimetres, so they grow with the font: at size 40, 10 mm becomes 2.5, which
// means 15 mm once the size is 60.
QString bezeichnunghoeheformat(int ausrichtung, double bezeichnungmm, double hoehemm)
{
    // A font size of zero or less gives the factor 0 instead of a division by zero.
    const double sb = schriftgroessebezeichnung * 0.1, sh = schriftgroessehoehen * 0.1;
    return QString::number(ausrichtung) + QStringLiteral(" #") +
           realzutext(1, 3, sb > 0 ? bezeichnungmm / sb : 0) + QStringLiteral("#") +
           realzutext(1, 3, sh > 0 ? hoehemm / sh : 0) + QStringLiteral("#");
}

// The reverse of bezeichnunghoeheformat, using the font sizes valid now. Field 2 is the name and
// is scaled with its size; any other field takes the size of the heights. Text that is not a
// number counts as 0 mm.
double bezeichnunghoehemm(const QString& format, int feld)
{
    const double groesse = feld == 2 ? schriftgroessebezeichnung : schriftgroessehoehen;
    return getteilstring(format, feld, u'#').trimmed().toDouble() * groesse * 0.1;
}

void editierebezeichnunghoehe(rks& p)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Bezeichnung / Höhe"));
    d.add(0, 0, QStringLiteral("Bezeichnung und Höhe:"), 1);
    // Text that is not a number converts to 0 and is raised to 1, so a profile without a usable
    // alignment opens as "zentriert".
    const int wahl = std::clamp(getteilstring(p.artbezeichnunghoehe, 1, u'#').trimmed().toInt(), 1, 3);
    const int liste = d.addcombo(200, 0, QStringLiteral("zentriert|rechtsbündig|linksbündig|"), 120, 100, wahl);
    d.add(0, 28, QStringLiteral("Bezeichnung [mm] über OK Profil:"), 1);
    const int bez = d.add(300, 28, realzutext(5, 1, bezeichnunghoehemm(p.artbezeichnunghoehe, 2)), 3);
    d.add(0, 56, QStringLiteral("Höhe [mm] über OK Profil:"), 1);
    const int hoehe = d.add(300, 56, realzutext(5, 1, bezeichnunghoehemm(p.artbezeichnunghoehe, 3)), 3);
    const int ok = d.add(0, 100, QStringLiteral("&OK        "), 8);
    d.add(150, 100, QStringLiteral("&Abbruch   "), 7);
    if (d.doit() != ok)
        return;
    double b = bezeichnunghoehemm(p.artbezeichnunghoehe, 2), h = bezeichnunghoehemm(p.artbezeichnunghoehe, 3);
    d.getdoub(bez, b);
    d.getdoub(hoehe, h);
    const int k = d.getcombo(liste);
    // The whole string is rebuilt, so both factors are computed anew from the millimetres and the
    // current font sizes. A list result outside 1 to 3 keeps the alignment shown at the start.
    p.artbezeichnunghoehe = bezeichnunghoeheformat(k >= 1 && k <= 3 ? k : wahl, b, h);
}

// Returns true on OK and false on cancel. fueralle can already be set when the user cancels
// afterwards, so a caller has to look at the return value first. Fields stored by an earlier
// button press in the same call stay in p after a cancel.
bool editieretextelinkseinstellungen(rks& p, bool& fueralle)
{
    // The fields of one side-text column.
    struct Spalte {
        double* abstand;
        // The global default distance of the column; it follows whatever distance is stored in the
        // profile.
        double* standard;
        quint8 *lmr, *unterstrich, *rahmen, *fuellen, *abshoehe;
        rcolor_ext *fuellfarbe, *textfarbe;
    };
    // The rows are filled by position, so a new member of Spalte needs its pointer at the same
    // place in both. The pointers lead into p and the globals, and writing through them changes
    // the profile at once.
    Spalte spalten[2] = {
        {&p.txtabstd1, &txtabstd1standard, &p.txtlmr1, &p.txtuntstrich1, &p.txtmitrahmen1, &p.mitrahmenfarbe1,
         &p.arttxtabshoehe1, &p.txtlifarbe1, &p.textli_1_txtfarbe},
        {&p.txtabstd2, &txtabstd2standard, &p.txtlmr2, &p.txtuntstrich2, &p.txtmitrahmen2, &p.mitrahmenfarbe2,
         &p.arttxtabshoehe2, &p.txtlifarbe2, &p.textli_2_txtfarbe},
    };
    const QString u = holeeinheitkurz();
    fueralle = false;
    for (;;) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Texteinstellungen"));
        struct Ids {
            int abstand, links, mitte, rechts, unterstrich, rahmen, fuellen, farbe, nurabs, plusabs, textfarbe;
        } id[2] = {};
        int y = 0;
        for (int k = 0; k < 2; ++k) {
            const Spalte& s = spalten[k];
            Ids& i = id[k];
            const int y0 = y;
            d.add(0, y, QStringLiteral("Abstand vom linken Profilrand [") + u + QStringLiteral("]:"), 1);
            i.abstand = d.add(260, y, realzutext(6, 2, *s.abstand), 3);
            y += 28;
            i.links = d.add(0, y, QStringLiteral("&linksbündig"), *s.lmr == 0 ? 5 : 6);
            i.mitte = d.add(120, y, QStringLiteral("&zentriert "), *s.lmr == 1 ? 5 : 6);
            // Any alignment other than 0 or 1 shows as right-aligned and is written back as 2.
            i.rechts = d.add(240, y, QStringLiteral("&rechtsbündig"), *s.lmr != 0 && *s.lmr != 1 ? 5 : 6);
            // Each column has its own group number, so choosing an alignment in one leaves the
            // other alone.
            d.nureiner(k + 1, 1, i.links, i.rechts);
            y += 28;
            i.unterstrich = d.add(0, y, QStringLiteral("&Unterstreichen"), *s.unterstrich == 5 ? 5 : 6);
            y += 28;
            i.rahmen = d.add(0, y, QStringLiteral("mit &Rahmen"), *s.rahmen == 5 ? 5 : 6);
            i.fuellen = d.add(150, y, QStringLiteral("Rahmen &füllen"), *s.fuellen == 5 ? 5 : 6);
            i.farbe = d.addfarbbutton(300, y, QStringLiteral("&Farbe"), 9, QStringLiteral("DDD"), s.fuellfarbe->r,
                                      s.fuellfarbe->g, s.fuellfarbe->b);
            d.swapaktiv(i.fuellen, i.farbe);
            y += 28;
            i.nurabs = d.add(0, y, QStringLiteral("&nur abs. Höhe"), *s.abshoehe == 1 ? 5 : 6);
            i.plusabs = d.add(150, y, QStringLiteral("+ a&bs. Höhe"), *s.abshoehe == 2 ? 5 : 6);
            d.verknoder(i.nurabs, i.plusabs);
            d.verknoder(i.plusabs, i.nurabs);
            y += 28;
            i.textfarbe = d.addfarbbutton(0, y, QStringLiteral("Textfarbe"), 9, QStringLiteral("DDD"), s.textfarbe->r,
                                          s.textfarbe->g, s.textfarbe->b);
            d.addumrahmung(0, y0, 40, y,
                           QStringLiteral(" Einstellungen Texte \"links\" ") + QString::number(k + 1));
            // A column takes five steps of 28 plus this 56, together 196, so the second starts at
            // 196 and the buttons stand at 392.
            y += 56;
        }
        const int ok = d.add(0, y, QStringLiteral("&OK      "), 8);
        const int abbruch = d.add(150, y, QStringLiteral("&Abbruch "), 7);
        const int alle = d.add(300, y, QStringLiteral("&für alle"), 9);
        const int b = d.doit();
        // A button number beyond the controls of the dialog is treated like a cancel.
        if (b == abbruch || b < 1 || b > d.getanza())
            return false;
        // The fields are stored before the button is looked at, because a colour or for-all button
        // rebuilds the dialog from p and would otherwise lose what was typed.
        for (int k = 1; k >= 0; --k) {
            const Spalte& s = spalten[k];
            const Ids& i = id[k];
            d.getdoub(i.abstand, *s.abstand);
            *s.standard = *s.abstand;
            *s.lmr = d.getbool(i.links) ? 0 : d.getbool(i.mitte) ? 1 : 2;
            *s.rahmen = quint8(d.getbool56(i.rahmen));
            *s.fuellen = quint8(d.getbool56(i.fuellen));
            *s.unterstrich = quint8(d.getbool56(i.unterstrich));
            *s.abshoehe = d.getbool(i.nurabs) ? 1 : d.getbool(i.plusabs) ? 2 : 0;
        }
        bool farbe = false;
        for (int k = 0; k < 2; ++k) {
            const QString n = QString::number(k + 1);
            rcolor_ext* c = nullptr;
            QString titel;
            if (b == id[k].farbe) {
                c = spalten[k].fuellfarbe;
                titel = QStringLiteral("Texte \"links\" ") + n;
            } else if (b == id[k].textfarbe) {
                c = spalten[k].textfarbe;
                titel = QStringLiteral("Textfarbe \"links\" ") + n;
            }
            // c stays null unless a colour button of either column was pressed.
            if (c) {
                farbdialog(c->r, c->g, c->b, titel, 0);
                farbe = true;
            }
        }
        // Starts the next pass, in which the colour buttons are built anew from the colours in p.
        if (farbe)
            continue;
        if (b == alle) {
            if (meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Einstellungen für alle übernehmen ?|"),
                            QStringLiteral("ja      |nein    |"), 0, 1) == 1)
                fueralle = true;
            // Confirming only sets the flag; the dialog returns and still has to be closed with
            // OK.
            continue;
        }
        if (b == ok)
            return true;
    }
}
