// The bodies of the object clipboard as the paste hands them to each kind
// (after the header line that chose the kind): borehole profile, probing,
// sheet table, layer polygon and penetrologger diagram. A body that reads is
// put back into a buffer, which must read again.
//
// QUOR_FUZZ_SAAT=<folder> makes the replay write one body of each kind into
// that folder (the seeds in tests/fuzz/seeds). QUOR_FUZZ_PRUEFEN=1 makes it
// compare every kept object after its reset with a new one and abort where
// they differ.
#include "fuzz.h"

#include "base/klemmbrett.h"
#include "diagrams/penetro.h"
#include "legends/tabelle.h"
#include "profiles/profildaten.h"
#include "profiles/profilklemmbrett.h"
#include "sep/blockzeilen.h"
#include "tests/fuzz/rundlauf.h"
#include "sheet/schichtpolygone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

[[noreturn]] void liestnichtzurueck(const char* was)
{
    std::fprintf(stderr, "%s: the body put back does not read again\n", was);
    std::abort();
}

/// What of a table list a paste or a read-back can tell: its count and of
/// slot 1 (when made) the document block, the clipboard body, every row and
/// the fields outside both.
QStringList tabellenzustand(thandletab& h)
{
    QStringList z{QString::number(h.anztabellen)};
    const ttabelle* t = h.vorhanden(1);
    if (!t)
        return z;
    Speicherziel block;
    t->save(block);
    tklemmbrett ck;
    h.putklemmbrett(1, ck);
    z << QString::fromLatin1(block.daten()) << ck.zeichenketten;
    for (double w : {double(t->selek), double(t->mynr), t->mybreite, t->mysumhoehe, t->myhoehe, t->undodx,
                     t->undody, double(t->h_1800_2400), double(t->vorhandene_entzugsleistung_aendern),
                     double(t->nr_rkserdwaerme), t->deltaxposerdwaerme, t->std_spez_entzugsleistung})
        z << QString::number(w);
    for (double w : t->breiten)
        z << QString::number(w);
    for (const ttabzeile& r : t->tabzeile)
        z << QString::number(r.tiefe) << QStringList(r.wert.begin(), r.wert.end()).join(QLatin1Char('|'));
    return z;
}

/// A table list as a new one is once its slot 1 is made. A new list makes
/// a table of 251 rows of 21 texts (125 KB), more than all the reading
/// of an input; so the harness keeps two lists and gives slot 1 back what a
/// paste changes: the head's fields, the headings, the selection and the
/// rows up to the pasted count.
thandletab& tabellenwieneu(int platz)
{
    static thandletab plaetze[2];
    static const ttabelle neu(1);
    thandletab& h = plaetze[platz];
    ttabelle& t = h.tabelle(1);
    for (int r = 1; r <= std::clamp(t.anzzeilen, 0, kTabellenzeilenMax); ++r)
        t.tabzeile[size_t(r)] = neu.tabzeile[size_t(r)];
    t.anzspalten = neu.anzspalten;
    t.anzzeilen = neu.anzzeilen;
    t.myname = neu.myname;
    t.xleg = neu.xleg;
    t.yleg = neu.yleg;
    t.dyleg = neu.dyleg;
    t.abshoehe = neu.abshoehe;
    t.stellen = neu.stellen;
    t.mittiefen = neu.mittiefen;
    t.vertikalzentrieren = neu.vertikalzentrieren;
    t.binerdwaerme = neu.binerdwaerme;
    t.mitmaechtigkeit = neu.mitmaechtigkeit;
    t.rmagueb = neu.rmagueb;
    t.rmagtab = neu.rmagtab;
    t.rcueb = neu.rcueb;
    t.rctab = neu.rctab;
    t.rctie = neu.rctie;
    t.rcbez = neu.rcbez;
    t.tabuberschrift1 = neu.tabuberschrift1;
    t.tabuberschrift2 = neu.tabuberschrift2;
    t.selek = neu.selek;
    h.anztabellen = 0;
    if (fuzzpruefen()) {
        thandletab frisch;
        (void)frisch.tabelle(1);
        if (tabellenzustand(h) != tabellenzustand(frisch))
            nichtwieneu("table");
    }
    return h;
}

/// A penetrologger set as a new one is. A new set makes 30 records; the
/// harness keeps two and gives back the set's own values and the records
/// up to one past its count (a paste fills the record after the last).
tpenetro& penetrowieneu(int platz)
{
    static const tpenetro neu;
    static tpenetro plaetze[2];
    tpenetro& p = plaetze[platz];
    for (int n = 1; n <= std::min(p.anzpenetrometer + 1, kMaxDiagramme); ++n)
        p.rec(n) = neu.rec(n);
    p.anzpenetrometer = neu.anzpenetrometer;
    p.maxbez = neu.maxbez;
    p.maxbezmess = neu.maxbezmess;
    p.ascipfad = neu.ascipfad;
    p.asciname = neu.asciname;
    p.save = neu.save;
    if (fuzzpruefen()) {
        const auto zustand = [](tpenetro& q) { return diagrammzustand(q) + QStringList{q.ascipfad, q.asciname}; };
        tpenetro frisch;
        if (zustand(p) != zustand(frisch))
            nichtwieneu("penetrologger");
    }
    return p;
}

lrs& sondierung()
{
    if (!rammsondierungen[1])
        erzeugelrs(1);
    setzelrsgrundwerte(*rammsondierungen[1]);
    return *rammsondierungen[1];
}

void saatschreiben(const QString& ordner)
{
    const auto schreiben = [&ordner](const char* name, const QStringList& zeilen) {
        fuzzsaatdatei(ordner, name, zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    };
    {
        auto p = neuesrks(1);
        reserviereschichten(*p, 2);
        p->schct = 2;
        tklemmbrett ck;
        rksputklemmbrett(*p, ck);
        schreiben("profil.txt", ck.zeichenketten);
    }
    {
        lrs& q = sondierung();
        q.sztab[3] = 12;
        tklemmbrett ck;
        lrsputklemmbrett(q, ck);
        schreiben("sondierung.txt", ck.zeichenketten);
    }
    {
        thandletab h;
        h.anztabellen = 1;
        h.tabelle(1).null();
        h.tabelle(1).anzspalten = 2;
        h.tabelle(1).anzzeilen = 1;
        tklemmbrett ck;
        h.putklemmbrett(1, ck);
        schreiben("tabelle.txt", ck.zeichenketten);
    }
    {
        tschichtpolygone s;
        s.setzeanzahl(1);
        s.polygon(1).anzpkte = 3;
        s.polygon(1).x[2] = 4;
        s.polygon(1).y[3] = 2;
        Speicherziel z;
        s.putklemmbrett(1, z);
        fuzzsaatdatei(ordner, "polygon.txt", z.daten());
    }
    {
        tpenetro p;
        p.anzpenetrometer = 1;
        tklemmbrett ck;
        p.putklemmbrett(1, ck);
        schreiben("penetro.txt", ck.zeichenketten);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    fuzzsaat(saatschreiben);
    const QByteArray bytes = fuzzbytes(daten, groesse);
    const QStringList zeilen = klemmbrettzeilen(fuzztext(daten, groesse));

    {
        auto p = neuesrks(1);
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (rksgetklemmbrett(*p, ck)) {
            tklemmbrett aus;
            rksputklemmbrett(*p, aus);
            auto z = neuesrks(1);
            tklemmbrett ein = fuzzpuffer(aus.zeichenketten);
            if (!rksgetklemmbrett(*z, ein))
                liestnichtzurueck("profile");
        }
    }
    {
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (lrsgetklemmbrett(sondierung(), ck)) {
            tklemmbrett aus;
            lrsputklemmbrett(*rammsondierungen[1], aus);
            tklemmbrett ein = fuzzpuffer(aus.zeichenketten);
            if (!lrsgetklemmbrett(sondierung(), ein))
                liestnichtzurueck("probing");
        }
    }
    {
        thandletab& h = tabellenwieneu(0);
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (h.getklemmbrett(ck))
            klemmbrettrundlauf(h, tabellenwieneu(1), h.anztabellen, "table");
    }
    {
        // (Two lists kept for every input and emptied: a new one costs 12 MB.)
        static tschichtpolygone s, z;
        s.nullen();
        Speicherquelle q(bytes);
        if (s.getklemmbrett(q) && q.ok()) {
            Speicherziel aus;
            s.putklemmbrett(s.getanzschichtpolygone(), aus);
            z.nullen();
            Speicherquelle ein(aus.daten());
            if (!z.getklemmbrett(ein) || !ein.ok())
                liestnichtzurueck("polygon");
        }
    }
    {
        tpenetro& p = penetrowieneu(0);
        tklemmbrett ck = fuzzpuffer(zeilen);
        if (p.getklemmbrett(ck))
            klemmbrettrundlauf(p, penetrowieneu(1), p.anzpenetrometer, "penetrologger");
    }
    return 0;
}
