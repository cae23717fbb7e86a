#include "app/profilanschluss.h"

#include "app/dokument.h"
#include "app/dokumentquelle.h"
#include "app/dokumentregister.h"
#include "dialogs/meldungsbox.h"
#include "profiles/profilbloecke.h"
#include "profiles/schichttexte.h"

namespace
{

bool g_gekuerzt = false;

void warnungenweitergeben(Schreibkontext& s, const std::vector<Blockmeldung>& w)
{
    if (!s.warnungen)
        return;
    for (const Blockmeldung& m : w)
        s.warnungen->push_back({m.titel, m.text, m.knoepfe});
}

/// After a foreign data set: the side texts and level texts of every profile
/// are dropped and every layer with a SEP short text is interpreted afresh.
void fremdinterpretieren()
{
    for (int nr = 1; nr <= anzbohrprofile; ++nr) {
        if (!bohrprofile[nr])
            continue;
        rks& p = *bohrprofile[nr];
        p.txtct1 = p.txtct2 = 0;
        p.gwartedavor_str.clear();
        p.gwgefaldavor_str.clear();
        p.gwgespdavor_str.clear();
        for (int n = 1; n <= p.schct && n <= p.maxschct; ++n) {
            const QString kurz = p.lage(n).sktxt1;
            if (kurz.trimmed().isEmpty() || interpretiereschicht(p, n, kurz))
                continue;
            if (meldungsboxmitton(QStringLiteral("Bestätigen"), QStringLiteral("Weiter interpretieren ?|"),
                                  QStringLiteral("ja      |nein    |"), 0, 1) != 1)
                return;
        }
    }
}

} // namespace

bool profilelesengekuerzt() { return g_gekuerzt; }

void dokumentblocklesen(Lesekontext& l, const std::function<void(Zeilenquelle&)>& lesen)
{
    Dokumentquelle q(l);
    lesen(q);
}

void dokumentblockschreiben(Schreibkontext& s, const std::function<void(Zeilenziel&)>& schreiben)
{
    Dokumentziel z(s.datei);
    schreiben(z);
}

void profileanmelden()
{
    Satztabelle p;
    p.anzahl = [] { return anzbohrprofile; };
    p.setzeanzahl = [](int n) { anzbohrprofile = std::clamp(n, 0, kProfileMax); };
    p.grenze = [] { return kProfileMax; };
    p.erzeugen = [](int nr) {
        if (nr < 1 || nr > kProfileMax)
            return false;
        if (!bohrprofile[nr])
            bohrprofile[nr] = neuesrks(nr);
        return bool(bohrprofile[nr]);
    };
    p.lesen = [](Lesekontext& l, int nr) {
        Dokumentquelle q(l, &g_gekuerzt);
        return profileinlesen(q, *bohrprofile[nr], l.version);
    };
    p.verwerfen = [](Lesekontext& l) {
        Dokumentquelle q(l, &g_gekuerzt);
        profilverwerfen(q, l.version);
    };
    p.schreiben = [](Schreibkontext& s, int nr) {
        Dokumentziel z(s.datei);
        std::vector<Blockmeldung> w;
        profilschreiben(z, *bohrprofile[nr], &w);
        warnungenweitergeben(s, w);
    };
    p.lesen2 = [](Lesekontext& l, int nr) {
        Dokumentquelle q(l, &g_gekuerzt);
        profiltexteinlesen(q, *bohrprofile[nr], l.version);
    };
    p.schreiben2 = [](Schreibkontext& s, int nr) {
        Dokumentziel z(s.datei);
        profiltexteschreiben(z, *bohrprofile[nr]);
    };
    p.zuruecksetzen = [] {
        // A document without profiles must not keep the terrain line of the
        // previous one: these settings are stored only inside profile blocks.
        anzbohrprofile = 0;
        profildokumentwertezuruecksetzen();
        // The records stay allocated for the next profiles, with their defaults.
        for (int nr = 1; nr <= kProfileMax; ++nr)
            if (bohrprofile[nr])
                setzerksgrundwerte(*bohrprofile[nr]);
        g_gekuerzt = false;
    };
    satztabelleeintragen(Satzart::Profile, p);

    Satztabelle r;
    r.anzahl = [] { return anzrammsondierungen; };
    r.setzeanzahl = [](int n) { anzrammsondierungen = std::clamp(n, 0, kSondierungenMax); };
    r.grenze = [] { return kSondierungenMax; };
    r.erzeugen = [](int nr) {
        if (nr < 1 || nr > kSondierungenMax)
            return false;
        if (!rammsondierungen[nr]) {
            rammsondierungen[nr].reset(new (std::nothrow) lrs);
            if (rammsondierungen[nr])
                setzelrsgrundwerte(*rammsondierungen[nr]);
        }
        return bool(rammsondierungen[nr]);
    };
    r.lesen = [](Lesekontext& l, int nr) {
        Dokumentquelle q(l, &g_gekuerzt);
        lrseinlesen(q, *rammsondierungen[nr], l.version);
        return true;
    };
    r.verwerfen = [](Lesekontext& l) {
        Dokumentquelle q(l, &g_gekuerzt);
        lrsverwerfen(q, l.version);
    };
    r.schreiben = [](Schreibkontext& s, int nr) {
        Dokumentziel z(s.datei);
        std::vector<Blockmeldung> w;
        lrsschreiben(z, *rammsondierungen[nr], &w);
        warnungenweitergeben(s, w);
    };
    r.zuruecksetzen = [] {
        anzrammsondierungen = 0;
        for (int nr = 1; nr <= kSondierungenMax; ++nr)
            if (rammsondierungen[nr])
                setzelrsgrundwerte(*rammsondierungen[nr]);
    };
    satztabelleeintragen(Satzart::Rammsondierungen, r);
    dokumentdienste.fremdinterpretieren = fremdinterpretieren;
}
