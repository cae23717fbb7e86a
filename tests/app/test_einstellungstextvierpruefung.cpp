// Settings that live in the settings file, each followed on the user's
// whole way: typed into its dialog and confirmed, "Einstellungen speichern",
// a new start in an empty settings folder, "Einstellungen laden"; the
// dialog must then show exactly what it showed before the save. Here: the
// Rf legend (legend dialog and class dialog), the soil identification
// chart (chart dialog and the names of its soil polygons) and the font of
// the Windows texts. Texts are tried at their longest, one character
// longer, with umlauts, blanks at their ends, "#", TAB and "|", as a
// number, as a file's first line and empty.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "graphics/schriften.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/colordialog.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/einstellungstexte.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using namespace einstellungstext;
using platform::DialogControlType;
using platform::TemplateDialog;

constexpr int kLegenden = 2002;
constexpr int kSchriftart = 503;

struct Textfall {
    const char* name;
    QString text;
};

/// The awkward texts; `laenge` is the longest text the field takes.
std::vector<Textfall> textfaelle(int laenge)
{
    return {
        {"umlauts", QStringLiteral("Grüße ÄÖÜ äöü ß")},
        {"blanks at both ends", QStringLiteral("  Blanks vorn  ")},
        {"number signs", QStringLiteral("Nr. # 12 # x #")},
        {"tab", QStringLiteral("Spalte1\tSpalte2")},
        {"bars", QStringLiteral("A | B | C|")},
        {"a real", QStringLiteral(" 3.00000000000000E+0000")},
        {"an integer", QStringLiteral("6")},
        {"a first line", QStringLiteral("Einst QUOR 12")},
        {"empty", QString()},
        {"longest", langertext(laenge)},
        {"one too many", langertext(laenge + 1)},
    };
}

/// How many lines of a file are exactly `zeile` (CR LF aside).
int zeilenzahl(const QString& datei, const QString& zeile)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (QString::fromLatin1(l) == zeile)
            ++n;
    }
    return n;
}

class EinstTextVierPruefung : public Rundgang
{
  protected:
    /// Runs the legend chooser with the answers queued; the document counts
    /// as saved again afterwards.
    void legendenbefehl()
    {
        befehl(kLegenden);
    }
};

// ---------------------------------------------------------------------------
// The Rf legend ("Drucksondierungen (Reibungsverh.)")

class EinstTextVierPruefungRf : public EinstTextVierPruefung
{
  protected:
    static constexpr const char* kKlassen = "Reibungsverhältnis einstellen";

    /// The legend dialog with `legende`, then "Werte" and the class dialog
    /// with `klassen` ended by `klassenknopf`, then the legend dialog ended
    /// by `danach`.
    void bearbeiten(std::function<void(TemplateDialog&)> legende, std::function<void(TemplateDialog&)> klassen,
                    const QString& klassenknopf = QStringLiteral("&OK"),
                    const QString& danach = QStringLiteral("&OK"))
    {
        imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Reibungsverh.)"));
        imdialog(QStringLiteral("Drucksondierung"), QStringLiteral("&Werte"), std::move(legende));
        imdialog(QString::fromUtf8(kKlassen), klassenknopf, std::move(klassen));
        imdialog(QStringLiteral("Drucksondierung"), danach);
        legendenbefehl();
    }
    /// What both dialogs show; both are left by cancelling.
    Anzeige zeigen()
    {
        Anzeige a;
        bearbeiten(
            [&a](TemplateDialog& d) {
                for (const auto& [k, v] : allesgezeigt(d))
                    a[QStringLiteral("Legende ") + k] = v;
            },
            [&a](TemplateDialog& d) {
                for (const auto& [k, v] : allesgezeigt(d))
                    a[QStringLiteral("Klassen ") + k] = v;
            },
            QStringLiteral("&Abbruch"), QStringLiteral("&Abbruch"));
        return a;
    }
    static std::string zeilenunterschiede(const std::array<rcptklasse, kCptKlassen + 1>& a,
                                          const std::array<rcptklasse, kCptKlassen + 1>& b)
    {
        std::string t;
        for (int r = 1; r <= kCptKlassen; ++r)
            if (!(a[size_t(r)] == b[size_t(r)]))
                t += "\n  row " + std::to_string(r) + ": " + std::to_string(a[size_t(r)].cptbis1) + " \"" +
                     s8(a[size_t(r)].cpttxtleg1) + "\" " + std::to_string(a[size_t(r)].rcol1.r) + "/" +
                     std::to_string(a[size_t(r)].rcol1.g) + "/" + std::to_string(a[size_t(r)].rcol1.b) + " -> " +
                     std::to_string(b[size_t(r)].cptbis1) + " \"" + s8(b[size_t(r)].cpttxtleg1) + "\" " +
                     std::to_string(b[size_t(r)].rcol1.r) + "/" + std::to_string(b[size_t(r)].rcol1.g) + "/" +
                     std::to_string(b[size_t(r)].rcol1.b);
        return t;
    }
};

// Every value of the legend dialog (the heading at its longest, the box with
// both "automatisch" off, the two text sizes at their edges 5 and 1 mm, a
// background colour) and of the class dialog (colouring on, ten bounds from
// 0.01 to 999, ten texts one of them at its longest, a row colour): after
// the round trip both dialogs show it again and the rows are the same. The
// legend's block stands twice in the file (at the end of the CPT block and
// among the legends).
TEST_F(EinstTextVierPruefungRf, EveryValueOfBothDialogsComesBackFromTheSettingsFile)
{
    Wache wache(120);
    const QString kopf = langertext(48);
    const QStringList grenzen = {"0.01", "0.5", "1.4", "2.25", "4", "10", "50.5", "100", "998.99", "999"};
    const QStringList texte = {langertext(28), "Kies", "Sand ÄÖÜ", "Schluff ß", "Ton", "Torf",
                               "Mudde",        "Fels", "Rest",     "kein"};
    imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Reibungsverh.)"));
    imdialog(QStringLiteral("Drucksondierung"), QStringLiteral("&Hintergrund"), [&](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("Rf-Legende darstellen"), true);
        for (int n = 1; n <= 2; ++n) {
            const int id = beginntmitnr(d, QStringLiteral("automatisch"), n);
            ASSERT_NE(id, 0) << "no box \"automatisch\" " << n;
            if (d.isChecked(id))
                d.click(id);
        }
        EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf));
        d.typeText(feldnach(d, QStringLiteral("links:")), QStringLiteral("12.34"));
        d.typeText(feldnach(d, QStringLiteral("Breite:")), QStringLiteral("40.5"));
        d.typeText(feldnach(d, QStringLiteral("oben:")), QStringLiteral("156.78"));
        d.typeText(feldnach(d, QStringLiteral("Höhe:")), QStringLiteral("70.25"));
        d.typeText(feldnach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("5"));
        d.typeText(feldnach(d, QStringLiteral("Schriftgröße Rest [mm]:")), QStringLiteral("1"));
    });
    farbantwort(0x336699u);
    imdialog(QStringLiteral("Drucksondierung"), QStringLiteral("&Werte"));
    imdialog(QString::fromUtf8(kKlassen), QStringLiteral("ändern"), [&](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("Reibungsverhältnis Rf farbig"), true);
        const std::vector<int> e = allevon(d, DialogControlType::Edit);
        ASSERT_EQ(e.size(), 20u) << "bound and text of ten rows";
        for (int r = 0; r < 10; ++r) {
            d.typeText(e[size_t(2 * r)], grenzen[r]);
            d.typeText(e[size_t(2 * r + 1)], texte[r]);
        }
    });
    farbantwort(0xA1B2C3u);
    imdialog(QString::fromUtf8(kKlassen), QStringLiteral("&OK"));
    imdialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"));
    legendenbefehl();

    EXPECT_EQ(rflegende->cptfarbig, 5);
    EXPECT_EQ(s8(rflegende->cptfarbe[1].cpttxtleg1), s8(langertext(28)));
    EXPECT_EQ(rflegende->cptfarbe[1].rcol1, (rcolor_ext{0xA1, 0xB2, 0xC3}));
    EXPECT_EQ(rflegende->cptfarbe[9].cptbis1, 998.99);
    EXPECT_EQ((rcolor_ext{rflegende->ro, rflegende->gr, rflegende->bl}), (rcolor_ext{0x33, 0x66, 0x99}));
    const auto zeilen = rflegende->cptfarbe;
    const QString ueberschrift = rflegende->ueberschrift;
    const Anzeige vorher = zeigen();

    const QString datei = ueberdatei(QStringLiteral("rf.alg"));
    EXPECT_EQ(zeilenzahl(datei, ueberschrift), 2) << "the Rf legend's heading \"" << s8(ueberschrift)
                                                  << "\" should stand in both of its blocks";
    EXPECT_EQ(rflegende->cptfarbig, 5);
    EXPECT_EQ(s8(rflegende->ueberschrift), s8(ueberschrift));
    EXPECT_EQ((rcolor_ext{rflegende->ro, rflegende->gr, rflegende->bl}), (rcolor_ext{0x33, 0x66, 0x99}));
    EXPECT_TRUE(rflegende->cptfarbe == zeilen) << zeilenunterschiede(zeilen, rflegende->cptfarbe);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// The heading and the ten class texts with the awkward texts (each case in
// the heading once, the rows taking the cases in turn): after the round
// trip both dialogs show what they showed, and the stored rows are the same.
TEST_F(EinstTextVierPruefungRf, AwkwardHeadingAndClassTextsComeBackAsTheDialogsShowedThem)
{
    Wache wache(120);
    const std::vector<Textfall> faelle = textfaelle(28);
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Textfall& f = faelle[i];
        SCOPED_TRACE(f.name);
        wache.schritt(QString::fromUtf8(f.name));
        if (i > 0)
            neustart();
        bearbeiten(
            [&](TemplateDialog& d) {
                setzehaken(d, QStringLiteral("Rf-Legende darstellen"), true);
                d.typeText(feldnach(d, QStringLiteral("Überschrift:")), f.text);
            },
            [&](TemplateDialog& d) {
                const std::vector<int> e = allevon(d, DialogControlType::Edit);
                ASSERT_EQ(e.size(), 20u);
                for (int r = 0; r < 10; ++r)
                    d.typeText(e[size_t(2 * r + 1)], faelle[(i + size_t(r)) % faelle.size()].text);
            });
        const auto zeilen = rflegende->cptfarbe;
        const QString ueberschrift = rflegende->ueberschrift;
        const Anzeige vorher = zeigen();
        ueberdatei(QStringLiteral("rftexte.alg"));
        EXPECT_EQ(s8(rflegende->ueberschrift), s8(ueberschrift));
        EXPECT_TRUE(rflegende->cptfarbe == zeilen) << zeilenunterschiede(zeilen, rflegende->cptfarbe);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// ---------------------------------------------------------------------------
// The soil identification chart ("Drucksondierungen (Bodenindex)")

class EinstTextVierPruefungBodenindex : public EinstTextVierPruefung
{
  protected:
    static constexpr const char* kDiagramm = "Bodenidentifikations-Diagramm";

    void bearbeiten(std::function<void(TemplateDialog&)> tun, const QString& knopf = QStringLiteral("&OK"))
    {
        imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Bodenindex)"));
        imdialog(QString::fromUtf8(kDiagramm), knopf, std::move(tun));
        legendenbefehl();
    }
    Anzeige zeigen()
    {
        Anzeige a;
        bearbeiten([&a](TemplateDialog& d) { a = allesgezeigt(d); }, QStringLiteral("&Abbruch"));
        return a;
    }
    /// What the overview of the polygons shows (the buttons carry the
    /// names) and what the editors of polygons 1..n show; everything is left
    /// by cancelling.
    Anzeige polygonezeigen(int n)
    {
        Anzeige a;
        imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Bodenindex)"));
        imdialog(QString::fromUtf8(kDiagramm), QStringLiteral("&Polygone"), [](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("darstellen + Drucksondierung einfärben"), true);
        });
        for (int k = 1; k <= n; ++k) {
            platform::queueResponder([&a, k](platform::ModalRequest& r) {
                TemplateDialog& d = antwort::fenster(r);
                EXPECT_TRUE(d.title().startsWith(QStringLiteral("Polygonzüge ändern"))) << s8(d.title());
                const std::vector<int> b = allevon(d, DialogControlType::PushButton);
                if (k == 1)
                    for (size_t j = 0; j < b.size(); ++j)
                        a[QStringLiteral("Übersicht %1").arg(j, 2, 10, QLatin1Char('0'))] = d.text(b[j]);
                EXPECT_GE(b.size(), size_t(k));
                if (b.size() >= size_t(k))
                    d.click(b[size_t(k - 1)]);
                return 0;
            });
            imdialog(QStringLiteral("Polygon-Nr. %1").arg(k), QStringLiteral("&Abbruch"), [&a, k](TemplateDialog& d) {
                a[QStringLiteral("Editor %1 Titel").arg(k, 2, 10, QLatin1Char('0'))] = d.title();
                for (const auto& [key, v] : allesgezeigt(d))
                    if (key.contains(QStringLiteral("Name")) || key.contains(QStringLiteral("alpha")))
                        a[QStringLiteral("Editor %1 ").arg(k, 2, 10, QLatin1Char('0')) + key] = v;
            });
        }
        imdialog(QStringLiteral("Polygonzüge ändern"), QStringLiteral("&Abbruch"));
        imdialog(QString::fromUtf8(kDiagramm), QStringLiteral("&Abbruch"));
        legendenbefehl();
        return a;
    }
};

// Every field of the chart dialog: the three texts at their longest (150),
// the box, the three text sizes at the edges 0 and 5 mm, the axis maxima,
// the marks of the readings, a background colour. After the round trip
// the dialog shows all of it again.
TEST_F(EinstTextVierPruefungBodenindex, EveryFieldOfTheChartDialogComesBackFromTheSettingsFile)
{
    Wache wache(120);
    const QString kopf = langertext(150);
    const QString x = QStringLiteral("x ") + langertext(148);
    const QString y = QStringLiteral("y ") + langertext(148);
    imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Bodenindex)"));
    imdialog(QString::fromUtf8(kDiagramm), QStringLiteral("&Hintergrundfarbe"), [&](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("darstellen + Drucksondierung einfärben"), true);
        EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf));
        EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("x-Achse:")), x));
        EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("y-Achse:")), y));
        d.typeText(feldnach(d, QStringLiteral("links:")), QStringLiteral("21.5"));
        d.typeText(feldnach(d, QStringLiteral("Breite:")), QStringLiteral("120.25"));
        d.typeText(feldnach(d, QStringLiteral("oben:")), QStringLiteral("33.75"));
        d.typeText(feldnach(d, QStringLiteral("Höhe:")), QStringLiteral("99.99"));
        d.typeText(feldnach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("5"));
        d.typeText(feldnach(d, QStringLiteral("Schriftgröße Achsen [mm]:")), QStringLiteral("0"));
        d.typeText(feldnach(d, QStringLiteral("Schriftgröße Böden [mm]:")), QStringLiteral("2.5"));
        d.typeText(feldnach(d, QStringLiteral("max Rf [-]:")), QStringLiteral("12.34"));
        d.typeText(feldnach(d, QStringLiteral("max qc [MN/m²]:")), QStringLiteral("500.5"));
        setzehaken(d, QStringLiteral("Messwerte eintragen"), true);
    });
    farbantwort(0x224466u);
    imdialog(QString::fromUtf8(kDiagramm), QStringLiteral("&OK"));
    legendenbefehl();

    EXPECT_EQ(s8(bodenindex->ueberschrift), s8(kopf));
    EXPECT_EQ(s8(bodenindex->sxachse), s8(x));
    EXPECT_EQ(s8(bodenindex->syachse), s8(y));
    EXPECT_EQ(bodenindex->treffereinzeichnen, 5);
    EXPECT_EQ((rcolor_ext{bodenindex->ro, bodenindex->gr, bodenindex->bl}), (rcolor_ext{0x22, 0x44, 0x66}));
    const Anzeige vorher = zeigen();
    ueberdatei(QStringLiteral("bodenindex.alg"));
    EXPECT_EQ(s8(bodenindex->ueberschrift), s8(kopf));
    EXPECT_EQ(s8(bodenindex->sxachse), s8(x));
    EXPECT_EQ(s8(bodenindex->syachse), s8(y));
    EXPECT_EQ((rcolor_ext{bodenindex->ro, bodenindex->gr, bodenindex->bl}), (rcolor_ext{0x22, 0x44, 0x66}));
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// The heading and the two axis titles with the awkward texts, each case in
// each of the three fields: after the round trip the dialog shows what it
// showed after confirming.
TEST_F(EinstTextVierPruefungBodenindex, AwkwardTextsComeBackAsTheChartDialogShowedThem)
{
    Wache wache(120);
    const std::vector<Textfall> faelle = textfaelle(150);
    for (size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        wache.schritt(QString::fromUtf8(faelle[i].name));
        if (i > 0)
            neustart();
        bearbeiten([&](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("darstellen + Drucksondierung einfärben"), true);
            d.typeText(feldnach(d, QStringLiteral("Überschrift:")), faelle[i].text);
            d.typeText(feldnach(d, QStringLiteral("x-Achse:")), faelle[(i + 1) % faelle.size()].text);
            d.typeText(feldnach(d, QStringLiteral("y-Achse:")), faelle[(i + 2) % faelle.size()].text);
        });
        const QStringList gespeichert = {bodenindex->ueberschrift, bodenindex->sxachse, bodenindex->syachse};
        const Anzeige vorher = zeigen();
        ueberdatei(QStringLiteral("bodenindextexte.alg"));
        const QStringList geladen = {bodenindex->ueberschrift, bodenindex->sxachse, bodenindex->syachse};
        EXPECT_EQ(geladen, gespeichert) << s8(gespeichert.join('/')) << " -> " << s8(geladen.join('/'));
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// The names (20 characters at most), alpha values and colours of soil
// polygons 1..10, typed into the polygon editor through the overview: after
// the round trip the overview and the editors show them again.
TEST_F(EinstTextVierPruefungBodenindex, PolygonNamesAlphasAndColoursComeBackFromTheSettingsFile)
{
    Wache wache(120);
    std::vector<Textfall> faelle = textfaelle(20);
    faelle.push_back({"an identification line", QStringLiteral("QUOR Kennung Alle Poly")});
    const QStringList alphas = {"0", "-1", "12.34", "0.01", "999.99"};
    for (size_t runde = 0; runde * 10 < faelle.size(); ++runde) {
        SCOPED_TRACE(runde);
        wache.schritt(QStringLiteral("round %1").arg(runde));
        if (runde > 0)
            neustart();
        imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Bodenindex)"));
        imdialog(QString::fromUtf8(kDiagramm), QStringLiteral("&Polygone"), [](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("darstellen + Drucksondierung einfärben"), true);
        });
        for (int k = 1; k <= 10; ++k) {
            const size_t fall = (runde * 10 + size_t(k) - 1) % faelle.size();
            platform::queueResponder([k](platform::ModalRequest& r) {
                TemplateDialog& d = antwort::fenster(r);
                const std::vector<int> b = allevon(d, DialogControlType::PushButton);
                EXPECT_GE(b.size(), size_t(k));
                if (b.size() >= size_t(k))
                    d.click(b[size_t(k - 1)]);
                return 0;
            });
            const QString name = faelle[fall].text;
            const QString alpha = alphas[size_t(k) % size_t(alphas.size())];
            imdialog(QStringLiteral("Polygon-Nr. %1").arg(k), QStringLiteral("&Farbe"), [=](TemplateDialog& d) {
                d.typeText(feldnach(d, QStringLiteral("Name:")), name);
                d.typeText(feldnach(d, QStringLiteral("alpha =")), alpha);
            });
            farbantwort(0x102030u * quint32(k));
            imdialog(QStringLiteral("Polygon-Nr. %1").arg(k), QStringLiteral("&fertig"));
        }
        imdialog(QStringLiteral("Polygonzüge ändern"), QStringLiteral("&OK"));
        imdialog(QString::fromUtf8(kDiagramm), QStringLiteral("&OK"));
        legendenbefehl();

        EXPECT_EQ(s8(bodenindex->bodpoly[1].bodname), s8(rechtsgetrimmt(faelle[runde * 10].text.left(20))))
            << "the name typed for polygon 1 was not taken";
        std::vector<rbodpoly> gespeichert;
        for (int k = 1; k <= 10; ++k)
            gespeichert.push_back(bodenindex->bodpoly[size_t(k)]);
        const Anzeige vorher = polygonezeigen(10);
        ueberdatei(QStringLiteral("polygone.alg"));
        for (int k = 1; k <= 10; ++k) {
            const rbodpoly& a = gespeichert[size_t(k - 1)];
            const rbodpoly& b = bodenindex->bodpoly[size_t(k)];
            EXPECT_EQ(s8(b.bodname), s8(a.bodname)) << "polygon " << k;
            EXPECT_EQ(b.alpha_es, a.alpha_es) << "polygon " << k;
            EXPECT_EQ((rcolor_ext{b.bodr, b.bodg, b.bodb}), (rcolor_ext{a.bodr, a.bodg, a.bodb})) << "polygon " << k;
            EXPECT_TRUE(tbodenindex::polygleich(a, b)) << "polygon " << k;
        }
        const Anzeige nachher = polygonezeigen(10);
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// ---------------------------------------------------------------------------
// The font of the Windows texts (character-set slot 0, command 503)

class EinstTextVierPruefungSchrift : public EinstTextVierPruefung
{
  protected:
    /// Runs 503 and answers the font dialog with `wahl` (OK).
    void waehlen(const platform::LogFont& wahl)
    {
        platform::queueResponder([wahl](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FontDialog) << s8(r.title);
            if (r.kind != platform::ModalKind::FontDialog || !r.object)
                return 0;
            auto* lf = static_cast<platform::LogFont*>(r.object);
            const qint32 hoehe = lf->height;
            *lf = wahl;
            lf->height = hoehe;
            return 1;
        });
        befehl(kSchriftart);
    }
    /// What the font dialog of 503 shows (it is cancelled).
    platform::LogFont zeigen()
    {
        platform::LogFont gezeigt;
        gezeigt.faceName = QStringLiteral("<keine>");
        platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::FontDialog) << s8(r.title);
            if (r.kind == platform::ModalKind::FontDialog && r.object)
                gezeigt = *static_cast<platform::LogFont*>(r.object);
            return 0;
        });
        befehl(kSchriftart);
        return gezeigt;
    }
    static std::string beschreibung(const platform::LogFont& f)
    {
        return "\"" + s8(f.faceName) + "\" w" + std::to_string(f.width) + " e" + std::to_string(f.escapement) +
               " o" + std::to_string(f.orientation) + " g" + std::to_string(f.weight) + " i" +
               std::to_string(f.italic) + " u" + std::to_string(f.underline) + " s" + std::to_string(f.strikeOut) +
               " c" + std::to_string(f.charSet) + " p" + std::to_string(f.outPrecision) + "/" +
               std::to_string(f.clipPrecision) + "/" + std::to_string(f.quality) + " f" +
               std::to_string(f.pitchAndFamily);
    }
};

// The face name with the awkward texts (31 characters the longest, the
// font block's own first line among them) and the other values of the
// description at their edges: after the round trip the font dialog opens
// on what it showed after confirming; the height is not stored and is left
// aside.
TEST_F(EinstTextVierPruefungSchrift, TheChosenFontComesBackFromTheSettingsFile)
{
    Wache wache(120);
    // The font dialog itself never gives more than 31 characters.
    std::vector<Textfall> faelle = textfaelle(platform::kMaxFaceName);
    faelle.pop_back();
    faelle.push_back({"the font block's first line", QStringLiteral("RIVARUZ Vers. 3.11")});
    faelle.push_back({"a real face", QStringLiteral("Liberation Serif")});
    for (size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        wache.schritt(QString::fromUtf8(faelle[i].name));
        if (i > 0)
            neustart();
        platform::LogFont wahl;
        wahl.faceName = faelle[i].text;
        wahl.weight = i % 2 ? 700 : 1000;
        wahl.italic = 1;
        wahl.underline = quint8(i % 2);
        wahl.strikeOut = quint8(1 - i % 2);
        wahl.charSet = i % 2 ? 238 : 255;
        wahl.pitchAndFamily = 18;
        waehlen(wahl);
        const platform::LogFont vorher = zeigen();
        ASSERT_TRUE(schriftarten[0].has_value());
        const platform::LogFont gespeichert = *schriftarten[0];
        ueberdatei(QStringLiteral("schrift.alg"));
        ASSERT_TRUE(schriftarten[0].has_value());
        EXPECT_EQ(beschreibung(*schriftarten[0]), beschreibung(gespeichert));
        const platform::LogFont nachher = zeigen();
        EXPECT_EQ(beschreibung(nachher), beschreibung(vorher));
    }
}

} // namespace
