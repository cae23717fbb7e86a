// The CPT on the log tests' sheet (297 mm without margins, world y 75 at
// its lower edge), drawn on the text trace: the program started with an
// empty document and one CPT at x 10 (qc 10..14), its top at 100, 6 m
// deep; the texts of the trace parsed after each drawing.
#pragma once

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/profiles/logtest.h"
#include "tests/support/protokoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace cptlayouttest
{

inline std::string s(const QString& t) { return t.toStdString(); }

/// A text line of the trace: where its first character stands and what it reads.
struct Spurtext {
    double x = 0, y = 0;
    QString text;
};

inline bool nahe(double a, double b, double tol = 2.5) { return std::abs(a - b) <= tol; }

/// The program started with an empty document; one CPT drawn on the trace.
class Zeichenbasis : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        LogTest::SetUp();
        blatthoehe = bezugsblatthoehe = 297;
        blattfaktor = 1;
        relrandlinks = relrandrechts = relrandunten = relrandoben = 0;
        unterebildrand = 75;
        rechterrand = 100;
        alt = {benennungauf, hoehenangabeauf};
        benennungauf = hoehenangabeauf = 6;
        if (!drucksondierung->slot(1)) {
            ASSERT_TRUE(drucksondierung->cptanlegen(1));
        }
        drucksondierung->cptct = 1;
        c = drucksondierung->slot(1);
        c->bez = QStringLiteral("DS 1");
        c->hoehetext = QStringLiteral("NN");
        c->hoehe = 100;
        c->dhoehe = 0;
        c->xpos = 10;
        c->szb = 4;
        c->szt = 6;
        c->dszt = 1;
        c->textunter.clear();
        drucksondierung->reibungfarbig = kCptNein;
        drucksondierung->esfarbig = kCptNein;
        datengesichert = true;
    }
    void TearDown() override
    {
        benennungauf = alt[0];
        hoehenangabeauf = alt[1];
        LogTest::TearDown();
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
    }

    /// Shows exactly the diagrams named (qc, fs, Rf, u, Es, phi, cu).
    static void zeigen(cpt& k, std::initializer_list<Cptdiagramm> welche)
    {
        auto an = [&](Cptdiagramm d) {
            return std::find(welche.begin(), welche.end(), d) != welche.end() ? kCptJa : kCptNein;
        };
        k.mitspitzendruck = an(Cptdiagramm::Qc);
        k.mitreibung = an(Cptdiagramm::Fs);
        k.mitverhaeltnis = an(Cptdiagramm::Rf);
        k.mitporenwasserdruck = an(Cptdiagramm::U);
        k.mites = an(Cptdiagramm::Es);
        k.mitphi = an(Cptdiagramm::Phi);
        k.mitcu = an(Cptdiagramm::Cu);
    }

    /// Draws the CPTs on the trace with the texts as text lines.
    void zeichnen()
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        EXPECT_TRUE(drucksondierung->paint());
        texte.clear();
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            texte.push_back({f[1].toDouble(), f[2].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
    }

    cpt* c = nullptr;
    std::vector<Spurtext> texte;
    std::array<int, 2> alt{};
};

} // namespace cptlayouttest
