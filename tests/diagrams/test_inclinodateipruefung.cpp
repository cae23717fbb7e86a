// Inclinometer files as the user meets them through command 312: the pens
// file written and read back, hand-made pens files, the values dialog with
// values only looked at, hand-made value files, and the diagram block in
// the document and on the sheet clipboard with values at the edges of what
// the fields hold.

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "dialogs/statusbar.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
using namespace inclinotest;

// ---------------------------------------------------------------------------
class InclinoDateiPruefung : public inclinotest::InclinoFall
{
  protected:
    /// Command 312, diagram `wahl`, "Messwerte ändern ", measurement k;
    /// `imdialog` plans the values dialog until it ends.
    void werte312(const QString& wahl, int k, const std::function<void(Nutzer&)>& imdialog)
    {
        befehl(312, [&](Nutzer& n) {
            n.knopf(wahl);
            n.knopf(QStringLiteral("Messwerte ändern"));
            n.knopf(QStringLiteral("Messung %1").arg(k, 2));
            imdialog(n);
            n.knopf(QStringLiteral("&OK"));
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
};

/// Values of the first page of the values dialog, as the edits show them.
int werteedit(TemplateDialog& d, int zeile, int spalte)
{
    // Row label "i" right-aligned in two places, the depth, then the A and B edits.
    const std::vector<int> ids = d.ids();
    const QString marke = QStringLiteral("%1").arg(zeile, 2);
    for (size_t i = 0; i + 1 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || d.text(ids[i]) != marke)
            continue;
        int n = spalte;
        for (size_t j = i + 1; j < ids.size(); ++j)
            if (d.type(ids[j]) == DialogControlType::Edit && --n == 0)
                return ids[j];
    }
    ADD_FAILURE() << "no row " << zeile << " in " << s(d.title());
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Pens file

// Pens at the edges of what they hold (colour parts 0 and 255, widths 0,
// 5 and widths with more digits than the dialog shows) saved from the
// pens dialog and loaded into another diagram: all 60 pens exactly, and
// the first diagram keeps its own exactly too, since nobody typed a width.
TEST_F(InclinoDateiPruefung, EdgePensThroughTheFileExactly)
{
    neueinclinos(2);
    twerte_inclino& r = inclino->rec(1);
    const float breiten[] = {0.0f, 5.0f, 1.0f / 3.0f, 0.001f, 4.999f, 2.675f, 0.125f, 1.0f / 7.0f};
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.stifta[k].r = quint8(k % 2 ? 0 : 255);
        r.stifta[k].g = quint8(k % 3 ? 255 : 0);
        r.stifta[k].b = quint8(k * 8);
        r.stifta[k].penwidth = breiten[k % 8];
        r.stiftb[k].r = quint8(255 - k);
        r.stiftb[k].g = quint8(k % 5 ? 0 : 255);
        r.stiftb[k].b = quint8(255 - 8 * k);
        r.stiftb[k].penwidth = breiten[(k + 3) % 8];
    }
    const auto vorher = std::make_unique<twerte_inclino>(r);
    const QString datei = pfad(QStringLiteral("Rand.incli_vrd"));
    inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("speichern"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    stiftegleich(r, *vorher, "the diagram whose pens were only looked at");
    const QStringList z = zeilenvon(datei);
    ASSERT_EQ(z.size(), 271);
    // Width of pen A of measurement 2 (1/3 mm) in the long form, not cut to the two shown decimals.
    EXPECT_EQ(z[1 + 9 * 1 + 3], QStringLiteral(" 3.33333343267441E-0001"));

    inclino312(QStringLiteral("Inklinometer 2"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("laden"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    stiftegleich(inclino->rec(2), *vorher, "loaded into diagram 2");
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
}

// Hand-made pens files. A file with Unix line ends and a second blue of
// pen B that differs from the first is read whole (the second blue wins).
// A file that holds the identification line only is reported and changes
// no pen; an empty one (no identification line) changes nothing without a
// word. A colour part that no byte holds (300, -1) is either reported with
// the pens left as they were, or held at 255 or 0; it never wraps round
// into another colour.
TEST_F(InclinoDateiPruefung, HandMadePensFiles)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    auto gutedatei = [](const char* ende, int blau2) {
        QByteArray b = QByteArray("Inklinomter Stifte 01") + ende;
        for (int k = 1; k <= 30; ++k)
            b += QByteArray::number(k) + ende + "100" + ende + "200" + ende + "1.5" + ende + "7" + ende + "8" + ende +
                 "9" + ende + QByteArray::number(blau2) + ende + "2.5" + ende;
        return b;
    };
    // LF only, the second blue 99.
    {
        const QString datei = schreiben(QStringLiteral("lf.incli_vrd"), gutedatei("\n", 99));
        p.clear();
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Linienstifte"));
            n.knopf(QStringLiteral("laden"));
            n.datei(datei);
            n.knopf(QStringLiteral("&OK"));
        });
        for (int k = 1; k <= 30; ++k) {
            EXPECT_EQ(r.stifta[k].r, k) << k;
            EXPECT_EQ(r.stifta[k].g, 100) << k;
            EXPECT_EQ(r.stifta[k].b, 200) << k;
            EXPECT_EQ(r.stifta[k].penwidth, 1.5f) << k;
            EXPECT_EQ(r.stiftb[k].r, 7) << k;
            EXPECT_EQ(r.stiftb[k].g, 8) << k;
            EXPECT_EQ(r.stiftb[k].b, 99) << k << ": the second blue replaces the first";
            EXPECT_EQ(r.stiftb[k].penwidth, 2.5f) << k;
        }
        EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    }

    // Known pens before each damaged file.
    for (int k = 1; k <= 30; ++k) {
        r.stifta[k] = rstifttype_ext{0.75f, 11, 22, 33, 0};
        r.stiftb[k] = rstifttype_ext{1.25f, 44, 55, 66, 0};
    }
    const auto vorher = std::make_unique<twerte_inclino>(r);
    QByteArray dreihundert = gutedatei("\r\n", 9);
    dreihundert.replace(dreihundert.indexOf("\r\n100\r\n"), 7, "\r\n300\r\n"); // green of pen A, measurement 1
    QByteArray minus = gutedatei("\r\n", 9);
    minus.replace(minus.lastIndexOf("\r\n7\r\n"), 5, "\r\n-1\r\n"); // red of pen B, measurement 30
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool meldung;
    };
    const std::vector<Fall> faelle = {
        {"nur Kennung", "Inklinomter Stifte 01\r\n", true},
        {"leer", QByteArray(), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = schreiben(QString::fromLatin1(f.name) + QStringLiteral(".incli_vrd"), f.inhalt);
        p.clear();
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Linienstifte"));
            n.knopf(QStringLiteral("laden"));
            n.datei(datei);
            n.knopf(QStringLiteral("&OK"));
        });
        EXPECT_EQ(!meldungen(p).isEmpty(), f.meldung) << s(meldungen(p).join('\n')) << "; shown: " << verlauf(p);
        stiftegleich(r, *vorher, f.name);
    }

    for (const auto& [name, inhalt] : {std::pair{"Farbe 300", dreihundert}, std::pair{"Farbe -1", minus}}) {
        SCOPED_TRACE(name);
        for (int k = 1; k <= 30; ++k) {
            r.stifta[k] = vorher->stifta[k];
            r.stiftb[k] = vorher->stiftb[k];
        }
        const QString datei = schreiben(QString::fromLatin1(name) + QStringLiteral(".incli_vrd"), inhalt);
        p.clear();
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Linienstifte"));
            n.knopf(QStringLiteral("laden"));
            n.datei(datei);
            n.knopf(QStringLiteral("&OK"));
        });
        if (!meldungen(p).isEmpty()) {
            stiftegleich(r, *vorher, name);
            continue;
        }
        EXPECT_NE(r.stifta[1].g, 44) << "300 wrapped round";
        EXPECT_NE(r.stiftb[30].r, 255) << "-1 wrapped round";
        if (std::string(name) == "Farbe 300")
            EXPECT_EQ(r.stifta[1].g, 255);
        else
            EXPECT_EQ(r.stiftb[30].r, 0);
    }
}

// ---------------------------------------------------------------------------
// Values dialog

// Values with more digits than the dialog shows, only looked at on every
// page ("&vor", "&zurück", then "&fertig"), come back exactly; a value
// typed over a shown one is taken as typed; the document stays saved when
// nothing changed.
TEST_F(InclinoDateiPruefung, ValuesOnlyLookedAtStayExact)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    r.anzwerteab[1] = 130;
    for (int i = 1; i <= 130; ++i) {
        r.mwaa[1][size_t(i)] = 1.23456f * float(i) - 50.0f;
        r.mwbb[1][size_t(i)] = i % 2 ? 1e-6f * float(i) : -0.005f;
    }
    const auto vorher = std::make_unique<twerte_inclino>(r);
    datengesichert = true;
    werte312(QStringLiteral("Inklinometer 1"), 1, [](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"));
        n.knopf(QStringLiteral("&vor"));
        n.knopf(QStringLiteral("&zurück"));
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[1], 130);
    for (int i = 1; i <= 130; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], vorher->mwaa[1][size_t(i)]) << "A " << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], vorher->mwbb[1][size_t(i)]) << "B " << i;
    }

    // Typed over the shown values of row 2: taken as typed, the rest untouched.
    werte312(QStringLiteral("Inklinometer 1"), 1, [](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            d.setText(werteedit(d, 2, 1), QStringLiteral("2.345"));
            d.setText(werteedit(d, 2, 2), QStringLiteral("-0.07"));
        });
    });
    EXPECT_EQ(r.mwaa[1][2], 2.345f);
    EXPECT_EQ(r.mwbb[1][2], -0.07f);
    EXPECT_EQ(r.mwaa[1][1], vorher->mwaa[1][1]);
    EXPECT_EQ(r.mwbb[1][3], vorher->mwbb[1][3]);
    EXPECT_EQ(r.mwaa[1][130], vorher->mwaa[1][130]);

    // Typing on the second page and cancelling: every value as before the dialog.
    const auto zwischen = std::make_unique<twerte_inclino>(r);
    werte312(QStringLiteral("Inklinometer 1"), 1, [](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) { d.setText(werteedit(d, 5, 1), QStringLiteral("9")); });
        n.knopf(QStringLiteral("&Abbruch"),
                [](TemplateDialog& d) { d.setText(werteedit(d, 70, 2), QStringLiteral("9")); });
    });
    for (int i = 1; i <= 130; ++i) {
        EXPECT_EQ(r.mwaa[1][size_t(i)], zwischen->mwaa[1][size_t(i)]) << "A " << i;
        EXPECT_EQ(r.mwbb[1][size_t(i)], zwischen->mwbb[1][size_t(i)]) << "B " << i;
    }
}

// Hand-made value files. Only tab-separated lines are read: a file of
// semicolons or blanks gives no line and changes nothing, without a word.
// Headings between the data are passed over; the depth step comes from the
// second line taken only when its first field is a number.
TEST_F(InclinoDateiPruefung, HandMadeValueFiles)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int anzahl;
        std::vector<float> a, b;
        double deltatiefe;
    };
    const std::vector<Fall> faelle = {
        {"semicolons", "0;x;x;1.5;x;2\r\n0.5;x;x;2.5;x;3\r\n", 2, {7.0f, 8.0f}, {-7.0f, -8.0f}, 0.75},
        {"blanks", "0 x x 1.5 x 2\r\n0.5 x x 2.5 x 3\r\n", 2, {7.0f, 8.0f}, {-7.0f, -8.0f}, 0.75},
        {"headings between the data",
         "Tiefe\t\t\tA\t\tB\r\n0.0\t\t\t1,5\t\t-2\r\nZwischenkopf\r\n\r\n1.0\tx\tx\t2.5\tx\t3\r\nEnde\t\t\tA\t\tB\r\n2.0\t\t\t-1\t\t0\r\n",
         3,
         {1.5f, 2.5f, -1.0f},
         {-2.0f, 3.0f, 0.0f},
         1.0},
        {"second line without a depth",
         "0.0\t\t\t1\t\t2\r\nx\t\t\t3\t\t4\r\n1.5\t\t\t5\t\t6\r\n",
         3,
         {1.0f, 3.0f, 5.0f},
         {2.0f, 4.0f, 6.0f},
         0.75},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.deltatiefe = 0.75;
        r.anzwerteab[1] = 2;
        r.mwaa[1][1] = 7;
        r.mwaa[1][2] = 8;
        r.mwbb[1][1] = -7;
        r.mwbb[1][2] = -8;
        const QString datei = schreiben(QString::fromLatin1(f.name) + QStringLiteral(".txt"), f.inhalt);
        p.clear();
        werte312(QStringLiteral("Inklinometer 1"), 1, [&](Nutzer& n) {
            n.knopf(QStringLiteral("ASCII-Datei"));
            n.datei(datei);
            n.knopf(QStringLiteral("&fertig"));
        });
        EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
        ASSERT_EQ(r.anzwerteab[1], f.anzahl);
        for (size_t i = 0; i < f.a.size(); ++i) {
            EXPECT_EQ(r.mwaa[1][i + 1], f.a[i]) << "A " << i + 1;
            EXPECT_EQ(r.mwbb[1][i + 1], f.b[i]) << "B " << i + 1;
        }
        EXPECT_EQ(r.deltatiefe, f.deltatiefe);
    }
}

// ---------------------------------------------------------------------------
// Document block and clipboard

namespace
{
/// A diagram whose fields sit at the edges: tiny, huge and negative
/// values, empty and "#"-holding texts, colour parts 0 and 255.
void randdiagramm(twerte_inclino& r)
{
    r.minmesswert = -123.456;
    r.maxmesswert = 1e-3;
    r.dmesswert = 0.0001;
    r.g.links = -1e6;
    r.g.oben = 0;
    r.g.doben = 1e-9;
    r.g.breite = 0.125;
    r.g.hoehe = 500;
    r.dhoehe = 0.01;
    r.rmag_messwerte = 5;
    r.rmag_buchstaben = 99;
    r.textunter = QStringLiteral("a#b#c");
    r.mitmesswerten = 5;
    r.mitbuchstaben = 6;
    r.booldianame = 5;
    r.boolrechts = 5;
    r.booltiefe = 5;
    r.diagrammname1 = QStringLiteral("Ä #1");
    r.diagrammnamezusatz = QString();
    r.messname = QString();
    r.deltatiefe = 0.001;
    r.alpha = 359.75;
    for (int k = 1; k <= kMaxMessungen; ++k) {
        r.stifta[k] = rstifttype_ext{k % 2 ? 0.0f : 5.0f, 0, 255, quint8(k), 0};
        r.stiftb[k] = rstifttype_ext{1.0f / 3.0f, 255, 0, 255, 0};
        r.messwertbezeichnung[k] = k == 2 ? QString() : QStringLiteral("M#%1").arg(k);
        r.bucha[k] = k == 3 ? QString() : QStringLiteral("ä");
        r.buchb[k] = QStringLiteral("#");
        r.darsta[k] = 6;
        r.darstb[k] = 5;
    }
    const float werte[] = {0.0f, -0.0f, 1e-7f, 1.2345678e-5f, -3.4e38f, 3.4e38f, 1.17549435e-38f, 1e-45f,
                           0.1f, -1234.5678f, 1.0f / 3.0f, 65504.0f};
    r.anzwerteab[1] = 12;
    for (int i = 1; i <= 12; ++i) {
        r.mwaa[1][size_t(i)] = werte[i - 1];
        r.mwbb[1][size_t(i)] = -werte[12 - i];
    }
    r.anzwerteab[30] = 1;
    r.mwaa[30][1] = 1e-9f;
    r.mwbb[30][1] = 123456.79f;
}
} // namespace

// Saved and loaded: every edge field as it was.
TEST_F(InclinoDateiPruefung, EdgeDiagramThroughTheDocument)
{
    neueinclinos(1);
    randdiagramm(inclino->rec(1));
    const auto vorher = std::make_unique<twerte_inclino>(inclino->rec(1));
    const QString dok = pfad(QStringLiteral("rand.kzq"));
    speichernunter(dok);
    hclientfenster->sendCommand(101);
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    inclinogleich(inclino->rec(1), *vorher, "loaded");
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
}

// Copied and pasted: the copy holds every edge field of the original;
// small values are not cut to a few decimals on the way.
TEST_F(InclinoDateiPruefung, EdgeDiagramThroughTheClipboard)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    randdiagramm(r);
    r.g.selek = true;
    hclientfenster->sendCommand(204);
    r.g.selek = false;
    p.clear();
    befehl(205, [](Nutzer&) {});
    ASSERT_EQ(inclino->anzinklinometer, 2) << verlauf(p);
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join('\n'));
    twerte_inclino erwartet(r);
    erwartet.rmag_achsen = inclino->rec(2).rmag_achsen;
    erwartet.g.selek = true;
    // The clipboard block carries the readings with 9 decimals (its
    // format): what is finer comes back rounded to them.
    const auto neun = [](float v) { return float(QString::number(double(v), 'f', 9).toDouble()); };
    for (const int k : {1, 30})
        for (int i = 1; i <= erwartet.anzwerteab[k]; ++i) {
            erwartet.mwaa[k][size_t(i)] = neun(erwartet.mwaa[k][size_t(i)]);
            erwartet.mwbb[k][size_t(i)] = neun(erwartet.mwbb[k][size_t(i)]);
        }
    inclinogleich(inclino->rec(2), erwartet, "pasted");
}
