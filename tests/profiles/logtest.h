#pragma once
// Shared set-up of the log drawing tests: the kernel on the text trace with
// both stroke fonts, a sheet at 1:100 whose world y runs from 75 to 104.7
// (a log top at 100 stands near the upper edge), the named pens, the
// display settings at their start values and a fixed random seed; and
// golden-file comparison in tests/data/profiles.
#include "tests/graphics/kerneltest.h"

#include "base/blatt.h"
#include "graphics/boden.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "graphics/zufall.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/signaturen.h"

#include <QStringList>

namespace logtest
{

/// The fixed seed of every drawing test.
constexpr quint32 kSeed = 4711;

/// Profile slot nr as a new profile starts: the slots keep what earlier tests
/// in this process left in them.
inline rks& neuesprofilimslot(int nr)
{
    EXPECT_TRUE(erzeugerks(nr));
    setzerksgrundwerte(*bohrprofile[nr]);
    return *bohrprofile[nr];
}

class LogTest : public kerneltest::KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        ASSERT_TRUE(ladezeichensatz(true, 2, QStringLiteral("Boden.stz")));
        texthintergrundloeschen = JA;
        stifteanlegen();
        profildarstellungstartwerte();
        profilvorgabenstartwerte();
        profildokumentwertezuruecksetzen();
        massstabx = massstaby = 100;
        laengeneinheit = 0;
        randomSeed = kSeed;
        // The signature fill's context as at program start: a paint run
        // before leaves the last layer's in it.
        sigk = tsignaturkontext{};
        // The hatching and soil pattern tables as at program start: a
        // program started earlier in the same test binary leaves its loaded
        // tables in them.
        schraffur = tschraffur{};
        bodenwieneu();
        start();
    }
    /// The soil pattern table as the program's global starts out.
    static void bodenwieneu()
    {
        const tboden neu;
        boden.bitmapsfreigeben();
        boden.dateiname = neu.dateiname;
        boden.dateipfad = neu.dateipfad;
        boden.muster = neu.muster;
        boden.breite = neu.breite;
        boden.hoehe = neu.hoehe;
        boden.r = neu.r;
        boden.g = neu.g;
        boden.b = neu.b;
    }
    void TearDown() override
    {
        bodenmustermalen = nullptr;
        messlattenkasten = nullptr;
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }

    /// A trace picture whose world window is 41.58 by 29.7 metres at 1:100.
    void start()
    {
        traceStart();
        pspace(0, 1.4, 0, 1);
        cspace(0, 1.4, 0, 1);
        map(0, 41.58, 75, 104.7);
        trace.clear();
    }

  public:
    /// A profile at x with its top at level 100 and the layers (depth, codes).
    static std::unique_ptr<rks> profil(double x,
                                       std::initializer_list<std::pair<float, std::array<int, 4>>> lagen)
    {
        auto p = neuesrks(1);
        p->xpos = float(x);
        p->myhoehe = 100;
        p->hoehetext = QStringLiteral("100.00");
        p->bez = QStringLiteral("BS 1");
        p->bohrbreite = 1.0f;
        p->profilnachrechts = JA;
        p->tiefelinks = NEIN;
        p->kurztextnehmen = NEIN;
        p->artbezeichnunghoehe = QStringLiteral("1#3#2#");
        reserviereschichten(*p, int(lagen.size()));
        int i = 0;
        for (const auto& [tiefe, codes] : lagen) {
            lag& s = p->lage(++i);
            s.tiefe = tiefe;
            for (int k = 0; k < 4; ++k)
                s.bodart[k + 1] = codes[size_t(k)];
        }
        p->schct = i;
        return p;
    }

  protected:
    /// The trace's lines with the given keyword.
    QStringList zeilen(const QString& wort) const
    {
        QStringList r;
        for (const QString& z : trace.lines())
            if (z.startsWith(wort + QLatin1Char(' ')))
                r << z;
        return r;
    }
};

/// Types the texts with a Windows font, so the trace holds them as text
/// lines, and gives them back in drawing order.
class Textprotokoll
{
  public:
    explicit Textprotokoll(const TextTraceDevice& trace) : m_trace(trace) { setwindowsschriften(true); }
    ~Textprotokoll() { setwindowsschriften(false); }
    /// The typed texts in drawing order: the characters of one text follow
    /// each other on the trace on one baseline.
    QStringList texte() const
    {
        QStringList r;
        QString linie;
        bool imtext = false;
        for (const QString& z : m_trace.lines()) {
            if (!z.startsWith(QStringLiteral("text "))) {
                imtext = false;
                continue;
            }
            const QStringList f = z.split(u' ');
            const QString basis = f[4] == QStringLiteral("90.000") ? f[1] : f[2];
            const int a = int(z.indexOf(u'"'));
            const QString zeichen = z.mid(a + 1, z.size() - a - 2);
            if (imtext && basis == linie)
                r.last() += zeichen;
            else
                r << zeichen;
            imtext = true;
            linie = basis;
        }
        return r;
    }

  private:
    const TextTraceDevice& m_trace;
};

/// Compares a trace with tests/data/<ordner>/<name>.trace; with
/// QUOR_UPDATE_GOLDENS set the file is written instead.
inline void expectGolden(const QString& name, const QString& trace,
                         const QString& ordner = QStringLiteral("profiles"))
{
    expectgoldentrace(ordner, name, trace);
}

} // namespace logtest
