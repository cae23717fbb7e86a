#include "profiles/profileinstellungen.h"

#include "dialogs/diajobu.h"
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
    p.maxanschlaege = quint8(std::clamp(n, 0, 255));
    p.texteeng = eng && d.getbool(eng) ? 5 : 6;
}
