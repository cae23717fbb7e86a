// "Statistik" (command 315) seen from the user's side once more: the input
// dialog's texts and layout in every length unit, what it keeps after OK,
// "Abbruch" and Escape, numbers it refuses, documents with no, one and many
// profiles and probings, depths right at the band limits, costs that are
// rounded only where they are written, and a printout cut into small pages.
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "tests/app/kostendialog.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;
using kostendialog::felder;
using kostendialog::Felder;
using kostendialog::istknopf;
using kostendialog::knopfmit;
using kostendialog::profil;
using kostendialog::s;
using kostendialog::werkswerte;

/// One dialog or box as it was shown: title, box text, and for a dialog its
/// rows (texts of one line left to right, blanks simplified, " | " between).
struct Schritt {
    bool box = false;
    QString titel;
    QString text;
    QStringList zeilen;
};
using Verlauf = std::vector<Schritt>;

std::string zeige(const Verlauf& v)
{
    std::string r;
    for (const Schritt& sch : v)
        r += "{" + s(sch.titel) + (sch.box ? ": " + s(sch.text) : "") + "} ";
    return r;
}

/// Queues the answer to the next dialog or box: notes it, lets `tun` act on
/// a dialog, then presses `knopf` (empty: Escape; a box: its first button).
void schritt(Verlauf* v, const QString& knopf, std::function<void(Dialog&)> tun = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Schritt sch;
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            sch.box = true;
            sch.titel = r.title;
            sch.text = r.text;
            if (v)
                v->push_back(sch);
            return 1;
        }
        auto& d = *static_cast<Dialog*>(r.object);
        sch.titel = d.title();
        std::map<int, std::vector<std::pair<int, QString>>> reihen;
        for (int id : d.ids()) {
            if (istknopf(d, id) || d.type(id) == DialogControlType::GroupBox || d.text(id).trimmed().isEmpty())
                continue;
            reihen[d.rect(id).y].push_back({d.rect(id).x, d.text(id)});
        }
        for (auto& [y, teile] : reihen) {
            std::sort(teile.begin(), teile.end(), [](auto& a, auto& b) { return a.first < b.first; });
            QStringList z;
            for (auto& [x, t] : teile)
                z << t.simplified();
            sch.zeilen << z.join(QStringLiteral(" | "));
        }
        if (v)
            v->push_back(sch);
        if (tun)
            tun(d);
        if (d.isEnded())
            return 0;
        if (knopf.isEmpty())
            d.pressEscape();
        else if (const int id = knopfmit(d, knopf))
            d.click(id);
        return 0;
    });
}

/// The four band rows and the sum of a result, as "L | P | K" per band and
/// "L | K" for the sum; empty when the result does not have them.
QStringList baender(const Schritt& e)
{
    QStringList z;
    for (const QString& zeile : e.zeilen) {
        const QStringList t = zeile.split(QStringLiteral(" | "));
        if (t.size() == 4 && (zeile.contains(QStringLiteral(" - ")) || zeile.startsWith(QLatin1Char('>'))) &&
            !zeile.startsWith(QStringLiteral("von")))
            z << t.mid(1).join(QStringLiteral(" | "));
        else if (t.size() == 3 && t[0] == QStringLiteral("Summe"))
            z << t.mid(1).join(QStringLiteral(" | "));
    }
    return z;
}

class KostenPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        befehlohnedokument(101);
        schnappschussdiensteeintragen();
        datengesichert = true;
        werkswerte();
        druckrandlinks = druckrandoben = druckrandunten = 0;
        druckzeilenproseite = 60;
        kopffusstexte = {};
        laengeneinheit = 0;
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
        kopffusstexte = {};
        druckzeilenproseite = 60;
        werkswerte();
        schnappschussdienste = {};
        programmabbauen();
    }
    static std::vector<double> einstellungen()
    {
        return {bohrgrenze1, bohrgrenze2, bohrgrenze3, bohrpreis1, bohrpreis2, bohrpreis3, bohrpreis4,
                rammgrenze1, rammgrenze2, rammgrenze3, rammpreis1, rammpreis2, rammpreis3, rammpreis4,
                double(bohrvollemeter), double(rammvollemeter)};
    }
    /// A probing with readings in its first `lesungen` steps of 10 cm.
    static void sondierung(int i, int lesungen)
    {
        ASSERT_TRUE(erzeugelrs(i));
        for (int k = 1; k <= kSchlagzahlenMax; ++k)
            rammsondierungen[i]->sztab[k] = k <= lesungen ? 4 : -1;
    }
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }
    /// Runs the command and drops answers it left unused (with a failure).
    static void ausfuehren()
    {
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0) << "the command showed fewer dialogs than expected";
        platform::clearResponders();
    }

    QString ordner;
};

using KostenPruefDialog = KostenPruef;
using KostenPruefZaehlung = KostenPruef;
using KostenPruefBaender = KostenPruef;
using KostenPruefPreise = KostenPruef;
using KostenPruefDruck = KostenPruef;

// The input dialog in each length unit: its texts, the two frames, the two
// boxes showing the stored switches, the buttons, the limits with the
// prices offset beside the gaps between them, and the stored values.
TEST_F(KostenPruefDialog, InputDialogTextsLayoutAndValuesInEveryUnit)
{
    struct Fall {
        int einheit;
        const char* u;
        int bvoll, rvoll;
    };
    const Fall faelle[] = {{0, "m", NEIN, JA}, {1, "yd", JA, NEIN}, {2, "yd", NEIN, NEIN}, {3, "ft", JA, JA}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.u);
        laengeneinheit = f.einheit;
        bohrvollemeter = f.bvoll;
        rammvollemeter = f.rvoll;
        bohrpreis3 = 60.25;
        rammgrenze2 = 7.5;
        schritt(nullptr, QStringLiteral("&Abbruch"), [f](Dialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Statistik"));
            QStringList texte, rahmen, knoepfe, boxen;
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if (t == DialogControlType::Text && !d.text(id).trimmed().isEmpty())
                    texte << d.text(id).trimmed();
                else if (t == DialogControlType::GroupBox)
                    rahmen << d.text(id).trimmed();
                else if (istknopf(d, id))
                    knoepfe << lesbar(d.text(id));
                else if (t == DialogControlType::CheckBox)
                    boxen << d.text(id).trimmed();
            }
            const QString preis = QStringLiteral("Preis / ") + QString::fromLatin1(f.u);
            texte.sort();
            EXPECT_EQ(texte, (QStringList{preis, preis, QStringLiteral("Tiefe"), QStringLiteral("Tiefe")}));
            rahmen.sort();
            EXPECT_EQ(rahmen, (QStringList{QStringLiteral("Bohrprofile"), QStringLiteral("Rammsondierungen")}));
            EXPECT_EQ(boxen,
                      (QStringList{QStringLiteral("volle Meter abrechnen"), QStringLiteral("volle Meter abrechnen")}));
            knoepfe.sort();
            EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Abbruch"), QStringLiteral("OK")}));

            const Felder e = felder(d);
            ASSERT_TRUE(e.gefunden);
            // Left column boreholes, right column probings.
            EXPECT_LT(d.rect(e.bpreis[0]).x, d.rect(e.rgrenze[0]).x);
            // Each price stands beside the gap between the limits of its band.
            for (const auto& [g, p] : {std::pair{e.bgrenze, e.bpreis}, std::pair{e.rgrenze, e.rpreis}}) {
                EXPECT_LT(d.rect(p[0]).y, d.rect(g[0]).y);
                for (int i = 0; i < 3; ++i) {
                    EXPECT_LT(d.rect(g[size_t(i)]).y, d.rect(p[size_t(i) + 1]).y);
                    if (i < 2) {
                        EXPECT_LT(d.rect(p[size_t(i) + 1]).y, d.rect(g[size_t(i) + 1]).y);
                    }
                }
                EXPECT_LT(d.rect(g[0]).x, d.rect(p[0]).x);
            }
            QStringList werte;
            for (int id : e.bgrenze)
                werte << d.text(id).trimmed();
            for (int id : e.bpreis)
                werte << d.text(id).trimmed();
            for (int id : e.rgrenze)
                werte << d.text(id).trimmed();
            for (int id : e.rpreis)
                werte << d.text(id).trimmed();
            EXPECT_EQ(werte, (QStringList{"5.00", "10.00", "15.00", "40.00", "50.00", "60.25", "70.00", "5.00", "7.50",
                                          "15.00", "30.00", "32.00", "34.00", "36.00"}));
            EXPECT_EQ(d.isChecked(e.bvoll), f.bvoll == JA);
            EXPECT_EQ(d.isChecked(e.rvoll), f.rvoll == JA);
        });
        ausfuehren();
        werkswerte();
    }
}

// "Abbruch" and Escape in the first dialog store nothing of what was typed
// or ticked and show nothing more. OK stores everything at once, also when
// the round that follows is cancelled, and the next dialog shows it.
TEST_F(KostenPruefDialog, WhatTheDialogKeepsAfterOkAbbruchAndEscape)
{
    const auto tippen = [](Dialog& d) {
        const Felder e = felder(d);
        ASSERT_TRUE(e.gefunden);
        const char* bg[] = {"1.5", "3", "4.75"};
        const char* bp[] = {"11", "12.5", "13", "14"};
        const char* rg[] = {"2", "20", "200"};
        const char* rp[] = {"21", "22", "23.25", "0"};
        for (size_t i = 0; i < 3; ++i) {
            d.typeText(e.bgrenze[i], QString::fromLatin1(bg[i]));
            d.typeText(e.rgrenze[i], QString::fromLatin1(rg[i]));
        }
        for (size_t i = 0; i < 4; ++i) {
            d.typeText(e.bpreis[i], QString::fromLatin1(bp[i]));
            d.typeText(e.rpreis[i], QString::fromLatin1(rp[i]));
        }
        d.click(e.bvoll);
        d.click(e.rvoll);
    };
    const auto vorher = einstellungen();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        Verlauf v;
        schritt(&v, escape ? QString() : QStringLiteral("&Abbruch"), tippen);
        ausfuehren();
        EXPECT_EQ(v.size(), 1u) << zeige(v);
        EXPECT_EQ(einstellungen(), vorher);
    }

    // OK in an empty document: no result, the dialog comes back at once
    // with what was typed; Escape there keeps what OK stored.
    Verlauf v;
    schritt(&v, QStringLiteral("&OK"), tippen);
    schritt(&v, QString());
    ausfuehren();
    ASSERT_EQ(v.size(), 2u) << zeige(v);
    EXPECT_EQ(v[1].titel, QStringLiteral("Statistik"));
    EXPECT_TRUE(v[1].zeilen.filter(QStringLiteral("1.50")).size() == 1) << s(v[1].zeilen.join("\n"));
    EXPECT_TRUE(v[1].zeilen.filter(QStringLiteral("23.25")).size() == 1) << s(v[1].zeilen.join("\n"));
    EXPECT_EQ(einstellungen(), (std::vector<double>{1.5, 3, 4.75, 11, 12.5, 13, 14, 2, 20, 200, 21, 22, 23.25, 0,
                                                    double(JA), double(JA)}));
    EXPECT_TRUE(datengesichert) << "the costing changes nothing in the document";
}

// Fields that are not numbers are refused with the message of the engine
// and the dialog stays open; an expression is worked out in the field; a
// number beyond 1E38 is refused. Nothing goes on until every field is good.
TEST_F(KostenPruefDialog, RefusedNumbersKeepTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {8.0f}));
    anzbohrprofile = 1;
    Verlauf boxen;
    QStringList nachausdruck;
    bool offen1 = false, offen2 = false, offen3 = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const Felder e = felder(d);
        if (!e.gefunden)
            return 0;
        d.typeText(e.bgrenze[0], QStringLiteral("abc"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        offen1 = !d.isEnded();
        d.typeText(e.bgrenze[0], QStringLiteral("2e39"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        offen2 = !d.isEnded();
        d.typeText(e.bgrenze[0], QStringLiteral("2*3"));
        d.click(knopfmit(d, QStringLiteral("&OK")));
        offen3 = !d.isEnded();
        nachausdruck << d.text(e.bgrenze[0]).trimmed();
        if (!d.isEnded())
            d.click(knopfmit(d, QStringLiteral("&OK")));
        return 0;
    });
    schritt(&boxen, QString());
    schritt(&boxen, QString());
    Verlauf v;
    schritt(&v, QStringLiteral("&OK"));
    schritt(&v, QStringLiteral("&Abbruch"));
    ausfuehren();
    EXPECT_TRUE(offen1 && offen2 && offen3) << offen1 << offen2 << offen3;
    ASSERT_EQ(boxen.size(), 2u) << zeige(boxen);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_TRUE(boxen[0].text.startsWith(QStringLiteral("Eingabefehler in Eingabebox Nr. "))) << s(boxen[0].text);
    EXPECT_EQ(boxen[1].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_TRUE(boxen[1].text.contains(QStringLiteral("Zahl ist zu groß (maximal 1E38)"))) << s(boxen[1].text);
    EXPECT_EQ(nachausdruck, QStringList{QStringLiteral("6.00")});
    EXPECT_EQ(bohrgrenze1, 6);
    ASSERT_EQ(v.size(), 2u) << zeige(v);
    EXPECT_EQ(v[0].titel, QStringLiteral("Statistik: 1 Bohrprofil"));
    // 8 below 6, 10, 15: 6 in band 1, 2 in band 2.
    EXPECT_EQ(baender(v[0]).value(0), QStringLiteral("6.00 | 40.00 | 240.00"));
    EXPECT_EQ(baender(v[0]).value(1), QStringLiteral("2.00 | 50.00 | 100.00"));
}

// Documents with no, one and many profiles and probings: which results are
// shown, with which titles and totals; objects without layers or readings
// count but add nothing. The costing takes no undo step and leaves the
// document unchanged.
TEST_F(KostenPruefZaehlung, ObjectsAtZeroOneAndMany)
{
    struct Fall {
        const char* was;
        int profile;      ///< each 20 deep, or without layers
        bool ohneschicht; ///< the profiles have no layers
        int sondierungen; ///< each with `lesungen` readings
        int lesungen;
        std::vector<const char*> titel;
        const char* bohrsumme;
        const char* rammsumme;
    };
    const Fall faelle[] = {
        {"nothing", 0, false, 0, 0, {}, nullptr, nullptr},
        {"one profile without layers", 1, true, 0, 0, {"Statistik: 1 Bohrprofil"}, "0.00 | 0.00", nullptr},
        {"one probing without readings", 0, false, 1, 0, {"Statistik: 1 Rammsondierung"}, nullptr, "0.00 | 0.00"},
        {"twelve probings", 0, false, 12, 10, {"Statistik: 12 Rammsondierungen"}, nullptr, "12.00 | 360.00"},
        {"two profiles, one probing",
         2,
         false,
         1,
         1,
         {"Statistik: 2 Bohrprofile", "Statistik: 1 Rammsondierung"},
         "40.00 | 2200.00",
         "0.10 | 3.00"},
        {"a hundred of each, the probings full",
         100,
         false,
         100,
         kSchlagzahlenMax,
         {"Statistik: 100 Bohrprofile", "Statistik: 100 Rammsondierungen"},
         "2000.00 | 110000.00",
         // 100 x 50.1: 5, 5, 5 and 35.1 each.
         "5010.00 | 174360.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        for (int i = 1; i <= f.profile; ++i)
            ASSERT_NO_FATAL_FAILURE(profil(i, f.ohneschicht ? std::vector<float>{} : std::vector<float>{3.0f, 20.0f}));
        anzbohrprofile = f.profile;
        for (int i = 1; i <= f.sondierungen; ++i)
            ASSERT_NO_FATAL_FAILURE(sondierung(i, f.lesungen));
        anzrammsondierungen = f.sondierungen;
        datengesichert = true;
        const int schritte = undoschritte();

        Verlauf v;
        schritt(&v, QStringLiteral("&OK"));
        for (size_t i = 0; i < f.titel.size(); ++i)
            schritt(&v, QStringLiteral("&OK"));
        schritt(&v, QStringLiteral("&Abbruch"));
        ausfuehren();

        QStringList titel;
        for (const Schritt& sch : v)
            titel << sch.titel;
        QStringList erwartet{QStringLiteral("Statistik")};
        for (const char* t : f.titel)
            erwartet << QString::fromUtf8(t);
        erwartet << QStringLiteral("Statistik");
        EXPECT_EQ(titel, erwartet);
        if (titel != erwartet)
            continue;
        size_t n = 1;
        if (f.bohrsumme) {
            EXPECT_EQ(baender(v[n++]).value(4), QString::fromLatin1(f.bohrsumme)) << s(v[n - 1].zeilen.join("\n"));
        }
        if (f.rammsumme) {
            EXPECT_EQ(baender(v[n++]).value(4), QString::fromLatin1(f.rammsumme)) << s(v[n - 1].zeilen.join("\n"));
        }
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(undoschritte(), schritte);
    }
}

// One object at a time right at and around the band limits, as measured and
// in full units: a depth on a limit fills the bands above it only, one a
// little below a limit is lifted onto it in full units.
TEST_F(KostenPruefBaender, DepthsAtAndAroundTheLimits)
{
    struct Fall {
        const char* was;
        bool sondierung;
        float tiefe;  ///< of the profile
        int lesungen; ///< of the probing
        int voll;
        std::array<double, 3> grenzen;
        std::array<double, 4> laengen;
    };
    const std::array<double, 3> g{5, 10, 15};
    const Fall faelle[] = {
        {"on g1", false, 5.0f, 0, NEIN, g, {5, 0, 0, 0}},
        {"on g2", false, 10.0f, 0, JA, g, {5, 5, 0, 0}},
        {"on g3", false, 15.0f, 0, NEIN, g, {5, 5, 5, 0}},
        {"just below g1, full units", false, 4.2f, 0, JA, g, {5, 0, 0, 0}},
        {"a little above g3, full units", false, 15.5f, 0, JA, g, {5, 5, 5, 1}},
        {"a tenth, full units", false, 0.1f, 0, JA, g, {1, 0, 0, 0}},
        {"a layer at depth 0, full units", false, 0.0f, 0, JA, g, {0, 0, 0, 0}},
        {"fractional limits, full units", false, 2.3f, 0, JA, {2.5, 7.25, 20}, {2.5, 0.5, 0, 0}},
        {"fractional limits, deep", false, 30.0f, 0, NEIN, {2.5, 7.25, 20}, {2.5, 4.75, 12.75, 10}},
        {"probing on g1", true, 0, 50, NEIN, g, {5, 0, 0, 0}},
        {"probing on g1, full units", true, 0, 50, JA, g, {5, 0, 0, 0}},
        {"probing one reading, full units", true, 0, 1, JA, g, {1, 0, 0, 0}},
        {"probing a tenth past g3", true, 0, 151, NEIN, g, {5, 5, 5, 0.1}},
        {"probing a tenth past g3, full units", true, 0, 151, JA, g, {5, 5, 5, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        werkswerte();
        anzbohrprofile = anzrammsondierungen = 0;
        if (f.sondierung) {
            ASSERT_NO_FATAL_FAILURE(sondierung(1, f.lesungen));
            anzrammsondierungen = 1;
            rammgrenze1 = f.grenzen[0], rammgrenze2 = f.grenzen[1], rammgrenze3 = f.grenzen[2];
            rammvollemeter = f.voll;
        } else {
            ASSERT_NO_FATAL_FAILURE(profil(1, {f.tiefe}));
            anzbohrprofile = 1;
            bohrgrenze1 = f.grenzen[0], bohrgrenze2 = f.grenzen[1], bohrgrenze3 = f.grenzen[2];
            bohrvollemeter = f.voll;
        }
        const std::array<double, 4> preise = f.sondierung ? std::array<double, 4>{30, 32, 34, 36}
                                                          : std::array<double, 4>{40, 50, 60, 70};
        Verlauf v;
        schritt(&v, QStringLiteral("&OK"));
        schritt(&v, QStringLiteral("&OK"));
        schritt(&v, QStringLiteral("&Abbruch"));
        ausfuehren();
        ASSERT_EQ(v.size(), 3u) << zeige(v);
        QStringList erwartet;
        double summe = 0, kosten = 0;
        for (size_t i = 0; i < 4; ++i) {
            erwartet << QString::asprintf("%.2f | %.2f | %.2f", f.laengen[i], preise[i], f.laengen[i] * preise[i]);
            summe += f.laengen[i];
            kosten += f.laengen[i] * preise[i];
        }
        erwartet << QString::asprintf("%.2f | %.2f", summe, kosten);
        EXPECT_EQ(baender(v[1]), erwartet) << s(v[1].zeilen.join("\n"));
        EXPECT_EQ(v[1].zeilen.value(0).contains(QStringLiteral("(volle Meter abgerechnet)")), f.voll == JA)
            << s(v[1].zeilen.value(0));
    }
}

// Costs are the exact products; they are rounded only where they are
// written, and the sum is the rounded sum of the exact costs, not the sum
// of the rounded lines. Prices typed with more decimals than the dialog
// shows are stored as typed.
TEST_F(KostenPruefPreise, CostsAreRoundedOnlyWhereWritten)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {20.0f}));
    anzbohrprofile = 1;
    Verlauf v;
    QString text;
    schritt(&v, QStringLiteral("&OK"), [](Dialog& d) {
        const Felder e = felder(d);
        ASSERT_TRUE(e.gefunden);
        for (size_t i = 0; i < 3; ++i)
            d.typeText(e.bpreis[i], QStringLiteral("0.3332"));
        d.typeText(e.bpreis[3], QStringLiteral("0.0002"));
    });
    schritt(&v, QStringLiteral("&drucken"));
    schritt(nullptr, QStringLiteral("&Fenster"));
    platform::queueResponder([&text](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        text = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
    schritt(&v, QStringLiteral("&Abbruch"));
    ausfuehren();
    ASSERT_EQ(v.size(), 3u) << zeige(v);
    // 5 units each: 1.666, 1.666, 1.666 and 0.001; together 4.999.
    EXPECT_EQ(baender(v[1]), (QStringList{"5.00 | 0.33 | 1.67", "5.00 | 0.33 | 1.67", "5.00 | 0.33 | 1.67",
                                          "5.00 | 0.00 | 0.00", "20.00 | 5.00"}))
        << s(v[1].zeilen.join("\n"));
    EXPECT_EQ(bohrpreis1, 0.3332);
    EXPECT_EQ(bohrpreis4, 0.0002);
    bool summe = false;
    for (const QString& z : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (z.trimmed().startsWith(QStringLiteral("Summe"))) {
            summe = true;
            EXPECT_EQ(z.trimmed(), QStringLiteral("Summe                 20.00") + QString(18, QLatin1Char(' ')) +
                                       QStringLiteral("   5.00"));
        }
    EXPECT_TRUE(summe) << s(text);
}

// A printout on pages of ten lines with a header line: it is cut into whole
// pages, each headed with its number, and its lines come in their order.
TEST_F(KostenPruefDruck, PrintoutOnSmallPagesKeepsItsLinesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    druckzeilenproseite = 10;
    kopffusstexte[1] = QStringLiteral("Seite #");
    const QString datei = QDir(ordner).filePath(QStringLiteral("seiten.erg"));
    Verlauf v;
    schritt(&v, QStringLiteral("&OK"));
    schritt(&v, QStringLiteral("&drucken"));
    schritt(nullptr, QStringLiteral("&Datei"));
    antwort::dateiwaehlen(datei);
    schritt(&v, QStringLiteral("&Abbruch"));
    ausfuehren();
    ASSERT_EQ(v.size(), 3u) << zeige(v);

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << s(datei);
    const QString text = QString::fromLatin1(f.readAll());
    QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    EXPECT_EQ(zeilen.size() % 10, 0) << "whole pages of ten lines:\n" << s(text);
    EXPECT_GE(zeilen.size(), 20) << s(text);
    QStringList kopf, inhalt;
    for (const QString& z : zeilen) {
        if (z.trimmed().startsWith(QStringLiteral("Seite ")))
            kopf << z.trimmed();
        else if (!z.trimmed().isEmpty())
            inhalt << z.trimmed().simplified();
    }
    EXPECT_EQ(kopf, (QStringList{QStringLiteral("Seite 1"), QStringLiteral("Seite 2")})) << s(text);
    EXPECT_EQ(inhalt, (QStringList{
                          QStringLiteral("1 Bohrprofil"),
                          QStringLiteral("von - bis lfd. m Preis / m Kosten"),
                          QStringLiteral("0.00 - 5.00 m 5.00 40.00 200.00"),
                          QStringLiteral("5.00 - 10.00 m 5.00 50.00 250.00"),
                          QStringLiteral("10.00 - 15.00 m 2.30 60.00 138.00"),
                          QStringLiteral("> 15.00 m 0.00 70.00 0.00"),
                          QString(54, QLatin1Char('-')),
                          QStringLiteral("Summe 12.30 588.00"),
                      }))
        << s(text);
}

} // namespace
