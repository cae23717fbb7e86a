#include "app/wasistneu.h"

#include "app/befehl.h"
#include "base/globale.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "platform/keys.h"
#include "platform/userstore.h"

#include <algorithm>

twasistneu* wasistneu = nullptr;

namespace
{
const QString kFirma = QStringLiteral("VRD-Software");
}

twasistneu::twasistneu(const QString& nprogname, const QString& nversionsnr)
    : progname(nprogname), versionsnr(nversionsnr), regkennung(QStringLiteral("Wasistneu")), liste(1)
{
    const platform::UserStore store(kFirma, progname);
    const auto aus = store.readString(regkennung);
    nichtmehr = aus && *aus == versionsnr ? 5 : 6;
}

void twasistneu::neueversionvorhanden(bool aktuelleversion)
{
    esgibteineneueversion = hinweis_esgibteineneueversion = !aktuelleversion;
}

void twasistneu::neuer()
{
    ++anza;
    liste.emplace_back();
}

void twasistneu::myadd(const QString& ns)
{
    if (anza == 0)
        neuer();
    liste.back().append(ns);
}

void twasistneu::myaddvrd(const QString& ns)
{
    if (platform::keyState().shift())
        myadd(ns);
}

void twasistneu::whatsnew(bool menue)
{
    if ((menue || esgibteineneueversion) && hinweis_esgibteineneueversion) {
        const QChar cr = QLatin1Char('\r');
        meldungbestaetigen(uebersetzedialogtext(QStringLiteral("Sie arbeiten mit einer alten Programmversion!")) +
                           cr +
                           uebersetzedialogtext(QStringLiteral("Für dieses Programm gibt es bereits eine neue "
                                                               "Hauptversion mit erweiterten Funktionalitäten.")) +
                           cr + cr +
                           uebersetzedialogtext(QStringLiteral("Bitte überprüfen Sie, ob es innerhalb Ihrer "
                                                               "Hauptversion eine neuere Nebenversion gibt.")),
                           1);
        esgibteineneueversion = false;
    }
    if (anza < 1 || !(menue || nichtmehr != 5))
        return;
    qsizetype w = 60;
    qsizetype h = 2;
    for (const QStringList& seite : liste) {
        h = std::max(h, seite.size());
        for (const QString& z : seite)
            w = std::max(w, z.size());
    }
    const bool mitschalter = !menue && nichtmehr == 6;
    bool angekreuzt = false;
    tdiajobu& d = *mydiajobu;
    int p = anza;
    for (;;) {
        d.init(nullptr, QStringLiteral("Was ist neu ? (Nr ") + QString::number(p) + QStringLiteral(" von ") +
                            QString::number(anza) + QStringLiteral(")"));
        const QStringList& seite = liste[size_t(p)];
        int y = 0;
        for (const QString& z : seite) {
            d.add(0, y, z, 1);
            y += 20;
        }
        if (seite.size() == 1)
            d.add(0, y, QStringLiteral("- Allgemeine Kosmetik"), 1);
        const int hoehe = int(h) * 20;
        d.addumrahmung(0, 0, int(w), hoehe - 20, QStringLiteral("Was ist neu ?"));
        int knopfy = hoehe + 36;
        int schalter = 0;
        if (mitschalter) {
            schalter = d.add(0, knopfy, QStringLiteral("Nicht mehr anzeigen"), angekreuzt ? 5 : 6);
            knopfy += 36;
        }
        const int zurueck = d.add(0, knopfy, QStringLiteral("&Zurück       "), 9);
        d.setzeaktiv(zurueck, p > 1);
        const int vor = d.add(150, knopfy, QStringLiteral("&Vorwärts     "), 9);
        d.setzeaktiv(vor, p < anza);
        const int schliessen = d.add(300, knopfy, QStringLiteral("&Schliessen   "), 8);
        const int knopf = d.doit();
        // Escape or the close box: nothing is stored.
        if (knopf != zurueck && knopf != vor && knopf != schliessen)
            return;
        if (schalter > 0)
            angekreuzt = d.getbool(schalter);
        if (knopf == zurueck && p > 1) {
            --p;
            continue;
        }
        if (knopf == vor && p < anza) {
            ++p;
            continue;
        }
        break;
    }
    if (mitschalter) {
        nichtmehr = angekreuzt ? 5 : 6;
        if (nichtmehr == 5) {
            platform::UserStore store(kFirma, progname);
            store.writeString(regkennung, versionsnr);
        }
    }
}

void wasistneuanlegen()
{
    delete wasistneu;
    wasistneu = new twasistneu(programmname, QStringLiteral("1"));
    wasistneu->neueversionvorhanden(true);
    wasistneu->myadd(QStringLiteral("01.11.2021  Version 12.00"));
    wasistneu->myadd(QStringLiteral(" - smartwork Import"));
    befehlersetzen(806, [] {
        if (wasistneu)
            wasistneu->whatsnew(true);
    });
}

void wasistneufreigeben()
{
    delete wasistneu;
    wasistneu = nullptr;
}
