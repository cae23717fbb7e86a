/*
 * Keeps the pages of the change history and shows them in a paged dialog, from command 806 or
 * through whatsnew(false). wasistneuanlegen makes the object and fills the pages oldest first with
 * neuer and myadd; whatsnew opens on the newest. A call without the menu flag shows no pages once
 * the user has ticked the switch for the same version string, which whatsnew writes to the user
 * store and the constructor compares on the next start. A message about an old program version can
 * precede the pages.
 */
#include "app/wasistneu.h"

#include "app/befehl.h"
#include "base/dateidienste.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/translate.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "platform/keys.h"
#include "platform/userstore.h"

#include <algorithm>
#include <array>

twasistneu* wasistneu = nullptr;

namespace
{
const QString kFirma = QStringLiteral("VRD-Software");
}

// The list starts with one empty entry that is not a page, so page k lies at index k and the valid
// pages are 1 to anza.
twasistneu::twasistneu(const QString& nprogname, const QString& nversionsnr)
    : progname(nprogname), versionsnr(nversionsnr), regkennung(QStringLiteral("Wasistneu")), liste(1)
{
    const platform::UserStore store(kFirma, progname);
    const auto aus = store.readString(regkennung);
    // The switch states are 5 for ticked and 6 for clear. Only a stored string equal to versionsnr
    // gives 5, so a new version string brings the pages back.
    nichtmehr = aus && *aus == versionsnr ? 5 : 6;
    wenkdateivorhanden = store.readInt(kUebersetzermodus).value_or(0) == 1;
}

void twasistneu::neueversionvorhanden(bool aktuelleversion)
{
    // Two flags from one answer: whatsnew clears the first after its message, while the second
    // stays set and lets the menu show the message again.
    esgibteineneueversion = hinweis_esgibteineneueversion = !aktuelleversion;
}

void twasistneu::neuer()
{
    ++anza;
    liste.emplace_back();
}

void twasistneu::myadd(const QString& ns)
{
    // The first line opens page 1 by itself, so a caller needs neuer only from the second page on.
    if (anza == 0)
        neuer();
    liste.back().append(ns);
}

void twasistneu::myaddvrd(const QString& ns)
{
    // The Shift key counts at the moment the line is added, not when the pages are shown.
    if (platform::keyState().shift())
        myadd(ns);
}

void twasistneu::whatsnew(bool menue)
{
    // Without the menu flag the message appears at most once per neueversionvorhanden(false); from
    // the menu it appears each time.
    if ((menue || esgibteineneueversion) && hinweis_esgibteineneueversion) {
        const QChar cr = QLatin1Char('\r');
        meldungbestaetigen(
            uebersetzedialogtext(QStringLiteral("Sie arbeiten mit einer alten Programmversion!")) + cr +
                uebersetzedialogtext(QStringLiteral("Für dieses Programm gibt es bereits eine neue "
                                                    "Hauptversion mit erweiterten Funktionalitäten.")) +
                cr + cr +
                uebersetzedialogtext(
                    QStringLiteral("Informationen zum aktuellen Versionsstand erhalten Sie auf")) +
                QLatin1Char(' ') + kWebseite + QStringLiteral("/versionen") + cr + cr +
                uebersetzedialogtext(QStringLiteral("Bitte überprüfen Sie, ob es innerhalb Ihrer "
                                                    "Hauptversion eine neuere Nebenversion gibt.")) +
                cr +
                uebersetzedialogtext(QStringLiteral("Die aktuelle Installationsroutine erhalten Sie auf")) +
                QLatin1Char(' ') + kWebseite + QStringLiteral("/download"),
            1);
        esgibteineneueversion = false;
    }
    // The menu overrides a ticked switch, but without pages there is nothing to show either way.
    if (anza < 1 || !(menue || nichtmehr != 5))
        return;
    // The frame is measured over all pages, not the current one, so that frame and buttons keep
    // their place while the user turns pages.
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
    // Each pass of the loop builds the dialog anew for page p, starting with the newest.
    int p = anza;
    bool insklemmbrett = false;
    for (;;) {
        // A table entry for the whole title takes the page numbers; without
        // one the title is translated like any dialog title, part by part.
        const QString vorlage = QStringLiteral("Was ist neu ? (Nr %1 von %2)");
        const QString ganz = uebersetzedialogtext(vorlage);
        if (ganz != vorlage)
            d.init(nullptr, ganz.arg(p).arg(anza), 1);
        else
            d.init(nullptr, vorlage.arg(p).arg(anza));
        const QStringList& seite = liste[size_t(p)];
        int y = 0;
        for (const QString& z : seite) {
            d.add(0, y, z, 1);
            y += 20;
        }
        // A page holding only its heading gets this line on the screen alone; it is not put into
        // liste and so does not reach the clipboard.
        if (seite.size() == 1)
            d.add(0, y, QStringLiteral("- Allgemeine Kosmetik"), 1);
        // With the longest page at 2 lines, hoehe is 40, the frame 20 high and the buttons start
        // at 76, or at 112 below the switch.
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
        // 0 stands for a button that was not added; the test for klemmbrett > 0 below keeps it
        // from matching a result of 0.
        const int klemmbrett =
            wenkdateivorhanden ? d.add(450, knopfy, QStringLiteral("Ins Klemmbrett   "), 9) : 0;
        const int knopf = d.doit();
        insklemmbrett = klemmbrett > 0 && knopf == klemmbrett;
        // Escape or the close box: nothing is stored.
        if (knopf != zurueck && knopf != vor && knopf != schliessen && !insklemmbrett)
            return;
        // The tick is carried over by hand, since the next page's dialog is built with a new
        // switch.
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
    if (insklemmbrett) {
        // Every page, the oldest first, for the translator.
        ttextklemmbrett text;
        text.init();
        for (int k = 1; k <= anza; ++k)
            for (const QString& z : liste[size_t(k)])
                text.add(z, 0);
        text.kopieren(true);
    }
    // Only a ticked switch is written. Calls from the menu have no switch and leave nichtmehr as
    // it was.
    if (mitschalter) {
        nichtmehr = angekreuzt ? 5 : 6;
        if (nichtmehr == 5) {
            platform::UserStore store(kFirma, progname);
            store.writeString(regkennung, versionsnr);
        }
    }
}

namespace
{

/// The headings of the change history's pages, oldest first: the release
/// date, and from the third page on the version.
// clang-format off
constexpr std::array<const char*, 98> kSeitenkoepfe = {
    "18.12.1998", "04.01.1999", "17.02.1999  Version 5.41", "01.03.1999  Version 6.00", "30.05.1999  Version 6.10",
    "06.10.1999  Version 6.20", "30.11.1999  Version 7.00", "01.04.2000  Version 7.10", "18.04.2000  Version 7.11",
    "07.09.2000  Version 7.12", "14.11.2000  Version 7.14", "19.11.2000  Version 7.15", "15.12.2000  Version 7.16",
    "23.03.2001  Version 7.20", "25.06.2001  Version 7.21", "08.10.2001  Version 7.22", "21.11.2001  Version 7.23",
    "16.12.2001  Version 7.24", "19.01.2002  Version 7.25", "14.10.2002  Version 7.26", "17.10.2002  Version 7.27",
    "12.11.2003  Version 7.28", "23.02.2004  Version 7.30", "22.03.2004  Version 7.31", "29.04.2004  Version 7.32",
    "30.04.2004  Version 7.33", "22.04.2005  Version 7.34", "14.12.2005  Version 7.35", "16.01.2006  Version 7.36",
    "10.05.2006  Version 7.37", "11.10.2006  Version 7.38", "27.04.2007  Version 7.39", "06.11.2007  Version 7.40",
    "22.09.2008  Version 7.41", "18.03.2008  Version 7.42", "24.09.2008 Version 8.00", "20.04.2009 Version 8.01",
    "02.11.2009 Version 8.02", "18.02.2010 Version 8.03", "12.03.2010 Version 8.04", "16.10.2010 Version 9.00",
    "16.11.2010 Version 9.01", "20.01.2011 Version 9.02", "07.02.2011 Version 9.03", "13.12.2011 Version 9.04",
    "28.03.2012 Version 9.05", "29.03.2013 Version 9.06", "20.06.2013 Version 9.07", "15.09.2013 Version 9.08",
    "23.09.2013 Version 9.09", "30.09.2013 Version 9.10", "04.11.2013 Version 9.11", "28.01.2014 Version 9.12",
    "02.04.2014 Version 9.13", "28.09.2014 Version 9.14", "01.02.2015 Version 10.00", "25.04.2015 Version 10.01",
    "17.08.2015 Version 10.02", "16.10.2015 Version 10.03", "06.03.2016 Version 10.04", "23.05.2016 Version 10.05",
    "31.05.2016 Version 10.06", "20.10.2016 Version 10.07", "31.10.2016 Version 10.08", "03.12.2016 Version 10.09",
    "16.01.2017 Version 10.10", "18.04.2017 Version 10.11", "16.10.2017 Version 11.00", "14.11.2017 Version 11.01",
    "06.12.2017 Version 11.02", "01.04.2018 Version 11.03", "15.08.2018 Version 11.04", "15.08.2018 Version 11.05",
    "16.08.2018 Version 11.06", "06.09.2018 Version 11.07", "19.11.2018 Version 11.08", "08.12.2018 Version 11.09",
    "29.01.2019 Version 11.10", "12.02.2019 Version 11.11", "20.06.2019 Version 11.12", "22.07.2019 Version 11.13",
    "15.01.2020 Version 11.14", "20.02.2020 Version 11.15", "23.03.2020 Version 11.16", "28.05.2020 Version 11.17",
    "18.09.2020 Version 11.18", "08.10.2020 Version 11.19", "21.10.2020 Version 11.20", "29.11.2020 Version 11.21",
    "03.12.2020 Version 11.22", "08.01.2021 Version 11.23", "12.01.2021 Version 11.24", "19.01.2021 Version 11.25",
    "11.03.2021 Version 11.26", "17.04.2021 Version 11.27", "07.06.2021 Version 11.28", "15.06.2021 Version 11.29",
    "01.11.2021 Version 12.00",
};
// clang-format on

} // namespace

void wasistneuanlegen()
{
    delete wasistneu;
    wasistneu = new twasistneu(programmname, QStringLiteral("1"));
    // true clears both flags, so whatsnew goes straight to the pages.
    wasistneu->neueversionvorhanden(true);
    // One page per release, oldest first, each opened by its heading; only
    // the newest page has a description line.
    for (size_t i = 0; i < kSeitenkoepfe.size(); ++i) {
        // Page 1 is opened by myadd; calling neuer here as well would leave an empty page in
        // front.
        if (i > 0)
            wasistneu->neuer();
        wasistneu->myadd(QLatin1String(kSeitenkoepfe[i]));
    }
    // Goes to the last page opened, which then has two lines and does not get the substitute line
    // in whatsnew.
    wasistneu->myadd(QStringLiteral(" - smartwork Import"));
    // The command stays attached after wasistneufreigeben, hence the test of the pointer at each
    // call.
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
