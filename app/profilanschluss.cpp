#include "app/profilanschluss.h"

#include "app/blockstroeme.h"
#include "profiles/profilbloecke.h"

namespace
{

bool g_gekuerzt = false;

/// The document stream that also notes, for the profile reader, whether
/// data were dropped.
class Profilquelle : public Dokumentquelle
{
  public:
    using Dokumentquelle::Dokumentquelle;
    void melden(const Blockmeldung& m, bool gekuerzt) override
    {
        Dokumentquelle::melden(m, gekuerzt);
        g_gekuerzt = g_gekuerzt || gekuerzt;
    }
};

void warnungenweitergeben(Schreibkontext& s, const std::vector<Blockmeldung>& w)
{
    if (!s.warnungen)
        return;
    for (const Blockmeldung& m : w)
        s.warnungen->push_back({m.titel, m.text, m.knoepfe});
}

} // namespace

bool profilelesengekuerzt() { return g_gekuerzt; }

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
        Profilquelle q(l);
        return profileinlesen(q, *bohrprofile[nr], l.version);
    };
    p.verwerfen = [](Lesekontext& l) {
        Profilquelle q(l);
        profilverwerfen(q, l.version);
    };
    p.schreiben = [](Schreibkontext& s, int nr) {
        Dokumentziel z(s.datei);
        std::vector<Blockmeldung> w;
        profilschreiben(z, *bohrprofile[nr], &w);
        warnungenweitergeben(s, w);
    };
    p.lesen2 = [](Lesekontext& l, int nr) {
        Profilquelle q(l);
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
        Profilquelle q(l);
        lrseinlesen(q, *rammsondierungen[nr], l.version);
        return true;
    };
    r.verwerfen = [](Lesekontext& l) {
        Profilquelle q(l);
        lrsverwerfen(q, l.version);
    };
    r.schreiben = [](Schreibkontext& s, int nr) {
        Dokumentziel z(s.datei);
        std::vector<Blockmeldung> w;
        lrsschreiben(z, *rammsondierungen[nr], &w);
        warnungenweitergeben(s, w);
    };
    r.zuruecksetzen = [] { anzrammsondierungen = 0; };
    satztabelleeintragen(Satzart::Rammsondierungen, r);
}
