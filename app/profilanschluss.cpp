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

/// The profiles of the open document while a load reads another one.
struct Beiseitegelegteprofile {
    OneBased<std::unique_ptr<rks>, kProfileMax> profile; ///< the records, null where none was made
    int anzahl = 0;                                     ///< profiles in use
    int gelaendeliniedarstellen = 0;                    ///< terrain line switch, stored in profile blocks
    double gelaendelinielinks = 0;                      ///< terrain line overhang on the left
    double gelaendelinierechts = 0;                     ///< terrain line overhang on the right
    bool gekuerzt = false;                              ///< the profiles were read shortened
};

/// The probings of the open document while a load reads another one.
struct Beiseitegelegtesondierungen {
    OneBased<std::unique_ptr<lrs>, kSondierungenMax> sondierungen; ///< the records, null where none was made
    int anzahl = 0;                                                ///< probings in use
};

void warnungenweitergeben(Schreibkontext& s, const std::vector<Blockmeldung>& w)
{
    if (!s.warnungen)
        return;
    for (const Blockmeldung& m : w)
        s.warnungen->push_back({m.titel, m.text, m.knoepfe});
}

/// After a foreign data set: the side texts and level texts of every profile
/// are dropped and every layer marked as holding a SEP short text is
/// interpreted afresh from its SEP line. Layers without one keep what was
/// read: their own short text is no SEP short text.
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
        if (!p.sepdat)
            continue;
        for (int n = 1; n <= p.schct && n <= p.maxschct; ++n) {
            if (!p.sepdat->mitsepkurz(n))
                continue;
            const QString kurz = p.sepdat->getsep(n);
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
    p.beiseitelegen = [] {
        auto b = std::make_shared<Beiseitegelegteprofile>();
        for (int nr = 1; nr <= kProfileMax; ++nr)
            b->profile[nr] = std::move(bohrprofile[nr]);
        b->anzahl = std::exchange(anzbohrprofile, 0);
        b->gelaendeliniedarstellen = gelaendeliniedarstellen;
        b->gelaendelinielinks = gelaendelinielinks;
        b->gelaendelinierechts = gelaendelinierechts;
        b->gekuerzt = std::exchange(g_gekuerzt, false);
        profildokumentwertezuruecksetzen();
        return std::shared_ptr<void>(b);
    };
    p.zuruecklegen = [](std::shared_ptr<void> beiseite) {
        auto& b = *static_cast<Beiseitegelegteprofile*>(beiseite.get());
        for (int nr = 1; nr <= kProfileMax; ++nr)
            bohrprofile[nr] = std::move(b.profile[nr]);
        anzbohrprofile = b.anzahl;
        gelaendeliniedarstellen = b.gelaendeliniedarstellen;
        gelaendelinielinks = b.gelaendelinielinks;
        gelaendelinierechts = b.gelaendelinierechts;
        g_gekuerzt = b.gekuerzt;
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
    r.beiseitelegen = [] {
        auto b = std::make_shared<Beiseitegelegtesondierungen>();
        for (int nr = 1; nr <= kSondierungenMax; ++nr)
            b->sondierungen[nr] = std::move(rammsondierungen[nr]);
        b->anzahl = std::exchange(anzrammsondierungen, 0);
        return std::shared_ptr<void>(b);
    };
    r.zuruecklegen = [](std::shared_ptr<void> beiseite) {
        auto& b = *static_cast<Beiseitegelegtesondierungen*>(beiseite.get());
        for (int nr = 1; nr <= kSondierungenMax; ++nr)
            rammsondierungen[nr] = std::move(b.sondierungen[nr]);
        anzrammsondierungen = b.anzahl;
    };
    satztabelleeintragen(Satzart::Rammsondierungen, r);
    dokumentdienste.fremdinterpretieren = fremdinterpretieren;
}
