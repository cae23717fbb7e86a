// The editors of the soil polygons 1 to 11 of the soil identification
// chart, each reached as the user reaches it: "Legenden" (2002), the chart
// ("Drucksondierungen (Bodenindex)"), "Polygone", the polygon's button in
// the overview. Their titles differ only by the number and the name, so the
// dialog walks that tell dialogs apart by title and buttons without digits
// only ever reach the first; here every one of them is taken on its own:
//   - what the editor shows: its title, the name, the point count, the rows;
//   - cancelled (in the editor, or only in the chart dialog after the
//     editor and the overview were confirmed) the document stays as it was;
//   - confirmed all the way up, undo gives the bytes back and redo the edit;
//   - each number field (alpha, Rf and qc of a row, the point count) given
//     "-1", "1e309", "nan" and "2147483648": refused with a message or taken
//     and kept sane (the sheet paints, no "nan" or "inf" in the document,
//     saved, read back and saved again as the same bytes);
//   - a typed name comes back after the document is saved and read back;
//   - a changed point and colour land in that polygon and no other, in the
//     document and in the settings file.
//   - twenty points: the second page writes to points 6 to 20.
// The demo document shows the chart with polygons 1 to 10; 11 is empty.
// QUOR_BODENINDEX_PROTOKOLL=1 writes what each number field made of its
// value to stderr.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "legends/bodenindex.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dialogrundgang.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/einstellungstexte.h"
#include "tests/support/wache.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;

constexpr int kLegenden = 2002;
constexpr int kEinstSpeichern = 509;
constexpr int kEinstLaden = 510;

std::string s8(const QString& t) { return t.toStdString(); }

/// Presses the button whose caption starts with `text` (leading blanks
/// aside); a failure when there is none.
void druecke(TemplateDialog& d, const QString& text)
{
    const int id = antwort::knopf(d, text);
    EXPECT_NE(id, 0) << "no button " << s8(text) << " in " << s8(d.title());
    if (id)
        d.click(id);
}

/// The button of the polygon editor that sets the point count.
int punkteknopf(TemplateDialog& d)
{
    for (int id : d.ids())
        if (rundgang::istknopf(d.type(id)) && d.text(id).contains(QStringLiteral("Punkte ändern")))
            return id;
    return 0;
}

/// The edits of the polygon editor: the name, alpha, then Rf and qc of each
/// shown row.
struct Editorfelder {
    int name = 0;
    int alpha = 0;
    std::vector<std::pair<int, int>> zeilen;
};

Editorfelder felder(TemplateDialog& d)
{
    Editorfelder f;
    f.name = einstellungstext::feldnach(d, QStringLiteral("Name:"));
    f.alpha = einstellungstext::feldnach(d, QStringLiteral("alpha ="));
    const std::vector<int> e = einstellungstext::allevon(d, DialogControlType::Edit);
    std::vector<int> rest;
    for (int id : e)
        if (id != f.name && id != f.alpha)
            rest.push_back(id);
    for (size_t i = 0; i + 1 < rest.size(); i += 2)
        f.zeilen.emplace_back(rest[i], rest[i + 1]);
    return f;
}

/// One trip to the editor of polygon `nr` and back up. The editor, each time
/// it shows, goes to `editor` (with how often it showed before), which
/// presses one of its buttons; the point count prompt goes to `zahl`; the
/// overview and the chart dialog are left with the buttons given. Colour
/// dialogs take `farbe`; message boxes are noted and answered with OK.
struct Fahrt {
    int nr = 1;
    std::function<void(TemplateDialog&, int)> editor;
    std::function<void(TemplateDialog&, int)> zahl;
    QString uebersichtende = QStringLiteral("&Abbruch");
    QString diagrammende = QStringLiteral("&Abbruch");
    quint32 farbe = 0;
    bool mitfarbe = false;

    // What was seen.
    QStringList titel;     ///< the editor's titles, in order
    QStringList meldungen; ///< title and text of every message shown
    QStringList uebersicht; ///< the overview's polygon buttons, the first time
    int zahlgezeigt = 0;    ///< how often the point count prompt showed

    void fahren()
    {
        int diagramm = 0, ueber = 0, ed = 0;
        for (int i = 0; i < 80; ++i)
            platform::queueResponder([&](platform::ModalRequest& r) -> int {
                if (r.kind == platform::ModalKind::MessageBox) {
                    meldungen << r.title + QStringLiteral(": ") + r.text;
                    return 1;
                }
                if (r.kind == platform::ModalKind::ColorDialog) {
                    if (!mitfarbe)
                        return 0;
                    static_cast<platform::ColorDialogRequest*>(r.object)->rgb = farbe;
                    return 1;
                }
                if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
                    return rundgang::antworten(r);
                TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
                const QString t = d.title();
                if (t == QStringLiteral("Legenden")) {
                    druecke(d, QStringLiteral("Drucksondierungen (Bodeninde&x)"));
                } else if (t.startsWith(QStringLiteral("Bodenidentifikations-Diagramm"))) {
                    druecke(d, diagramm++ == 0 ? QStringLiteral("&Polygone") : diagrammende);
                } else if (t.startsWith(QStringLiteral("Polygonzüge ändern"))) {
                    if (ueber++ == 0) {
                        const std::vector<int> b = einstellungstext::allevon(d, DialogControlType::PushButton);
                        for (int id : b)
                            uebersicht << d.text(id);
                        EXPECT_GE(b.size(), size_t(nr));
                        if (b.size() >= size_t(nr))
                            d.click(b[size_t(nr - 1)]);
                    } else {
                        druecke(d, uebersichtende);
                    }
                } else if (antwort::knopf(d, QStringLiteral("&fertig")) != 0) {
                    titel << t;
                    if (editor)
                        editor(d, ed++);
                } else if (t == QStringLiteral("Polygonpunkte")) {
                    if (zahl)
                        zahl(d, zahlgezeigt);
                    ++zahlgezeigt;
                } else {
                    // The program's own message box, built as a dialog.
                    QStringList texte;
                    for (int id : d.ids())
                        if (d.type(id) == DialogControlType::Text)
                            texte << d.text(id);
                    meldungen << t + QStringLiteral(": ") + texte.join(QLatin1Char('|'));
                    const int ok = rundgang::okknopf(d);
                    if (ok)
                        d.click(ok);
                }
                if (!d.isEnded())
                    rundgang::schliessen(d);
                return 0;
            });
        befehlausfuehren(kLegenden);
        platform::clearResponders();
    }
};

/// A polygon as the chart holds it.
struct Polygonstand {
    QString name;
    int r = 0, g = 0, b = 0;
    double alpha = 0;
    std::vector<std::pair<double, double>> punkte;
    bool operator==(const Polygonstand&) const = default;
};

Polygonstand polygon(int n)
{
    const rbodpoly& p = bodenindex->bodpoly[size_t(n)];
    Polygonstand s{p.bodname, p.bodr, p.bodg, p.bodb, p.alpha_es, {}};
    for (int i = 1; i <= p.apyr.getanz(); ++i)
        s.punkte.emplace_back(p.apyr.getxwert(i), p.apyr.getywert(i));
    return s;
}

std::vector<Polygonstand> allepolygone()
{
    std::vector<Polygonstand> v;
    for (int n = 1; n <= kMaxBodenpolygone; ++n)
        v.push_back(polygon(n));
    return v;
}

std::string beschreiben(const Polygonstand& p)
{
    std::string t = "\"" + s8(p.name) + "\" " + std::to_string(p.r) + " " + std::to_string(p.g) + " " +
                    std::to_string(p.b) + " alpha " + std::to_string(p.alpha) + " points";
    for (const auto& [x, y] : p.punkte)
        t += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return t;
}

QString drei(double v) { return QString::number(v, 'f', 3); }

class BodenindexPolygonPruefung : public ::testing::TestWithParam<int>
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        programmstarten({});
        ASSERT_TRUE(rueckgaengig);
        platform::setModelessShowObserver([](TemplateDialog&) {});
        wache = std::make_unique<Wache>(120);
        ASSERT_TRUE(laden());
    }
    void TearDown() override
    {
        wache.reset();
        platform::setModelessShowObserver({});
        platform::clearResponders();
        programmabbauen();
    }

    bool laden()
    {
        if (!rundgang::demokopieladen(ordner + QStringLiteral("demo.kzq")))
            return false;
        eingabemodus = 0;
        rueckgaengig->setaktiv(1);
        rueckgaengig->init();
        return true;
    }

    QByteArray stand() { return ohneendblanks(dokumentstand()); }

    int nr() const { return GetParam(); }

    /// An editor step that gives an empty polygon three points first (the
    /// count prompt answered with 3), so that it has rows to type into;
    /// `dann` runs on the editor that shows rows, `mal` counted from there.
    Fahrt mitpunkten(std::function<void(TemplateDialog&, int)> dann)
    {
        Fahrt f;
        f.nr = nr();
        const bool leer = bodenindex->bodpoly[size_t(nr())].apyr.getanz() == 0;
        f.editor = [leer, dann](TemplateDialog& d, int mal) {
            if (leer && mal == 0) {
                const int k = punkteknopf(d);
                EXPECT_NE(k, 0);
                if (k)
                    d.click(k);
                return;
            }
            dann(d, leer ? mal - 1 : mal);
        };
        f.zahl = [](TemplateDialog& d, int mal) {
            if (mal == 0) {
                const std::vector<int> e = einstellungstext::allevon(d, DialogControlType::Edit);
                EXPECT_FALSE(e.empty());
                if (!e.empty())
                    d.typeText(e.front(), QStringLiteral("3"));
                rundgang::bestaetigen(d);
            }
        };
        return f;
    }

    /// Types a new name, alpha and first point (for an empty polygon after
    /// three points were made: a valid triangle) into the editor.
    static void eintragen(TemplateDialog& d, int n)
    {
        const Editorfelder f = felder(d);
        EXPECT_TRUE(d.typeText(f.name, QStringLiteral("Prüfboden %1").arg(n)));
        EXPECT_TRUE(d.typeText(f.alpha, QStringLiteral("7.25")));
        ASSERT_FALSE(f.zeilen.empty());
        if (f.zeilen.size() == 3 && d.text(f.zeilen[0].first).toDouble() == 0.0) {
            const char* p[3][2] = {{"1.000", "1.000"}, {"2.000", "1.000"}, {"1.500", "3.000"}};
            for (size_t i = 0; i < 3; ++i) {
                d.typeText(f.zeilen[i].first, QString::fromLatin1(p[i][0]));
                d.typeText(f.zeilen[i].second, QString::fromLatin1(p[i][1]));
            }
        } else {
            const double rf = d.text(f.zeilen[0].first).toDouble();
            const double qc = d.text(f.zeilen[0].second).toDouble();
            d.typeText(f.zeilen[0].first, drei(rf + 0.125));
            d.typeText(f.zeilen[0].second, drei(qc + 0.25));
        }
    }

    QString ordner;
    std::unique_ptr<Wache> wache;
};

} // namespace

// The editor shows its polygon: the title "Polygon-Nr. " with the number,
// ":  " and the name; the name in its field; the point count on its button;
// the first rows' values with 3 decimals. Left with "Abbruch" everywhere,
// the document stays as it was; only the empty polygon is reported, for
// its points.
TEST_P(BodenindexPolygonPruefung, TheEditorShowsItsPolygonAndCancelChangesNothing)
{
    const Polygonstand p = polygon(nr());
    const QByteArray vor = stand();
    QString name, knopf;
    std::vector<std::pair<QString, QString>> zeilen;
    Fahrt f;
    f.nr = nr();
    f.editor = [&](TemplateDialog& d, int) {
        const Editorfelder e = felder(d);
        name = d.text(e.name);
        const int k = punkteknopf(d);
        knopf = k ? d.text(k) : QString();
        for (const auto& [x, y] : e.zeilen)
            zeilen.emplace_back(d.text(x), d.text(y));
        druecke(d, QStringLiteral("&Abbruch"));
    };
    f.fahren();
    ASSERT_EQ(f.titel.size(), 1) << s8(f.titel.join('/'));
    EXPECT_EQ(s8(f.titel[0]), s8(QStringLiteral("Polygon-Nr. %1:  ").arg(nr()) + p.name));
    EXPECT_EQ(s8(name.trimmed()), s8(p.name));
    EXPECT_EQ(s8(knopf.trimmed()), s8(QStringLiteral("%1 Punkte ändern").arg(p.punkte.size())));
    EXPECT_EQ(s8(knopf.left(4)), s8(QStringLiteral("%1").arg(p.punkte.size(), 4)));
    ASSERT_EQ(zeilen.size(), std::min<size_t>(15, p.punkte.size()));
    for (size_t i = 0; i < zeilen.size(); ++i) {
        EXPECT_EQ(s8(zeilen[i].first.trimmed()), s8(drei(p.punkte[i].first))) << "row " << i + 1;
        EXPECT_EQ(s8(zeilen[i].second.trimmed()), s8(drei(p.punkte[i].second))) << "row " << i + 1;
    }
    if (p.punkte.empty()) {
        ASSERT_EQ(f.meldungen.size(), 1) << s8(f.meldungen.join('\n'));
        EXPECT_TRUE(f.meldungen[0].contains(QStringLiteral("Polygon besitzt nur 0 Aufpunkte !")))
            << s8(f.meldungen[0]);
        EXPECT_TRUE(f.meldungen[0].startsWith(f.titel[0].trimmed())) << s8(f.meldungen[0]);
    } else {
        EXPECT_TRUE(f.meldungen.isEmpty()) << s8(f.meldungen.join('\n'));
    }
    EXPECT_TRUE(gleich(stand(), vor));
    EXPECT_EQ(polygon(nr()), p);
}

// Name, alpha and a point typed in: the editor's "Abbruch" with the
// overview's and the chart's, or "fertig" and the overview's "OK" and then
// the chart's "Abbruch": the chart's cancel takes everything back.
TEST_P(BodenindexPolygonPruefung, EditedThenCancelledTheDocumentStaysAsItWas)
{
    struct Weg {
        const char* name;
        const char* editor;
        const char* uebersicht;
    };
    const Weg wege[] = {
        {"cancelled in the editor", "&Abbruch", "&Abbruch"},
        {"confirmed in the editor and the overview", "&fertig", "&OK"},
    };
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(laden());
        const QByteArray vor = stand();
        const std::vector<Polygonstand> alle = allepolygone();
        Fahrt f = mitpunkten([&](TemplateDialog& d, int mal) {
            if (mal == 0)
                eintragen(d, nr());
            druecke(d, QString::fromLatin1(w.editor));
        });
        f.uebersichtende = QString::fromLatin1(w.uebersicht);
        f.diagrammende = QStringLiteral("&Abbruch");
        f.fahren();
        ASSERT_FALSE(f.titel.isEmpty());
        EXPECT_TRUE(gleich(stand(), vor));
        const std::vector<Polygonstand> nachher = allepolygone();
        for (int n = 1; n <= kMaxBodenpolygone; ++n)
            EXPECT_EQ(nachher[size_t(n - 1)], alle[size_t(n - 1)])
                << "polygon " << n << ": " << beschreiben(nachher[size_t(n - 1)]);
    }
}

// Confirmed all the way up: the polygon holds what was typed, the document
// changed, undo gives the bytes back and redo the edited ones.
TEST_P(BodenindexPolygonPruefung, ConfirmedThenUndoneGivesTheBytesBack)
{
    const QByteArray vor = stand();
    const int vorher = rueckgaengig->anzahlundo();
    Fahrt f = mitpunkten([&](TemplateDialog& d, int mal) {
        if (mal == 0)
            eintragen(d, nr());
        druecke(d, QStringLiteral("&fertig"));
    });
    f.uebersichtende = QStringLiteral("&OK");
    f.diagrammende = QStringLiteral("&OK");
    f.fahren();
    ASSERT_FALSE(f.titel.isEmpty());
    EXPECT_EQ(s8(bodenindex->bodpoly[size_t(nr())].bodname), s8(QStringLiteral("Prüfboden %1").arg(nr())));
    EXPECT_EQ(bodenindex->bodpoly[size_t(nr())].alpha_es, 7.25);
    const QByteArray nach = stand();
    ASSERT_FALSE(nach == vor) << "the edit did not reach the document";
    const int schritte = rueckgaengig->anzahlundo() - vorher;
    ASSERT_GT(schritte, 0) << "the edit left no undo step";
    for (int i = 0; i < schritte; ++i)
        befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(stand(), vor)) << "after undo";
    for (int i = 0; i < schritte; ++i)
        befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleich(stand(), nach)) << "after redo";
}

namespace
{

struct Randwert {
    const char* name;
    const char* text;
};

const Randwert kRandwerte[] = {
    {"minus one", "-1"}, {"overflow", "1e309"}, {"not a number", "nan"}, {"beyond int", "2147483648"}};

} // namespace

// Each number field of the editor given a value beyond its edges and
// confirmed all the way up: refused with a message, or taken and kept sane.
// Where the editor's own rules say what becomes of -1 (alpha 0, Rf 0, qc
// the chart's qc minimum), that is what it holds; the point count takes
// only 0 to 5000.
TEST_P(BodenindexPolygonPruefung, EveryNumberFieldRefusesOrKeepsTheValueSane)
{
    enum Feld { Alpha, Rf, Qc, Anzahl };
    const char* feldnamen[] = {"alpha", "Rf of row 1", "qc of row 1", "point count"};
    QStringList fehler;
    for (const Randwert& w : kRandwerte) {
        for (Feld feld : {Alpha, Rf, Qc, Anzahl}) {
            const QString wo = QStringLiteral("polygon %1, %2 = %3")
                                   .arg(nr())
                                   .arg(QString::fromLatin1(feldnamen[feld]), QString::fromLatin1(w.text));
            SCOPED_TRACE(s8(wo));
            wache->schritt(wo);
            if (!laden()) {
                ADD_FAILURE() << "the demo does not load";
                return;
            }
            const Polygonstand vor = polygon(nr());
            const double minspitze = bodenindex->minspitze;
            const QString wert = QString::fromLatin1(w.text);
            Fahrt f = mitpunkten([&](TemplateDialog& d, int mal) {
                if (mal == 0) {
                    const Editorfelder e = felder(d);
                    if (feld == Alpha)
                        EXPECT_TRUE(d.typeText(e.alpha, wert));
                    else if (feld == Rf && !e.zeilen.empty())
                        EXPECT_TRUE(d.typeText(e.zeilen[0].first, wert));
                    else if (feld == Qc && !e.zeilen.empty())
                        EXPECT_TRUE(d.typeText(e.zeilen[0].second, wert));
                    else if (feld == Anzahl) {
                        d.click(punkteknopf(d));
                        return;
                    }
                }
                druecke(d, QStringLiteral("&fertig"));
            });
            int zahlgetippt = 0;
            if (feld == Anzahl) {
                const auto vorher = f.zahl;
                const bool leer = vor.punkte.empty();
                f.zahl = [&, vorher, leer](TemplateDialog& d, int mal) {
                    if (leer && mal == 0)
                        return vorher(d, mal);
                    if (zahlgetippt++ == 0) {
                        const std::vector<int> e = einstellungstext::allevon(d, DialogControlType::Edit);
                        EXPECT_FALSE(e.empty());
                        if (!e.empty())
                            d.typeText(e.front(), wert);
                        rundgang::bestaetigen(d);
                    } else {
                        rundgang::schliessen(d); // asked again: the value was refused
                    }
                };
            }
            f.uebersichtende = QStringLiteral("&OK");
            f.diagrammende = QStringLiteral("&OK");
            f.fahren();
            if (f.titel.isEmpty()) {
                fehler << wo + QStringLiteral(": the editor was not reached");
                continue;
            }
            if (feld == Anzahl && zahlgetippt == 0)
                fehler << wo + QStringLiteral(": the point count prompt was not reached");
            const Polygonstand nach = polygon(nr());
            if (qEnvironmentVariableIsSet("QUOR_BODENINDEX_PROTOKOLL"))
                std::fprintf(stderr, "%s: %lld messages [%s], %s\n", qPrintable(wo), (long long)f.meldungen.size(), qPrintable(f.meldungen.join(QStringLiteral(" // "))),
                             beschreiben(nach).c_str());
            if (!std::isfinite(nach.alpha))
                fehler << wo + QStringLiteral(": alpha became %1").arg(nach.alpha);
            for (const auto& [x, y] : nach.punkte)
                if (!std::isfinite(x) || !std::isfinite(y)) {
                    fehler << wo + QStringLiteral(": a point became (%1, %2)").arg(x).arg(y);
                    break;
                }
            if (w.text == std::string("-1")) {
                if (feld == Alpha && nach.alpha != 0.0)
                    fehler << wo + QStringLiteral(": alpha holds %1, not 0").arg(nach.alpha);
                if (feld == Rf && !nach.punkte.empty() && nach.punkte[0].first != 0.0)
                    fehler << wo + QStringLiteral(": Rf holds %1, not 0").arg(nach.punkte[0].first);
                if (feld == Qc && !nach.punkte.empty() && nach.punkte[0].second != minspitze)
                    fehler << wo + QStringLiteral(": qc holds %1, not %2").arg(nach.punkte[0].second).arg(minspitze);
            }
            if (feld == Anzahl) {
                const size_t soll = vor.punkte.empty() ? 3 : vor.punkte.size();
                if (nach.punkte.size() != soll)
                    fehler << wo + QStringLiteral(": the polygon has %1 points, not %2")
                                       .arg(nach.punkte.size())
                                       .arg(soll);
            }
            fehler << rundgang::rundreise(wo, ordner, true, wache.get());
        }
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " faults:\n" << s8(fehler.join(QLatin1Char('\n')));
}

// A name typed into the editor and confirmed is held by the polygon, stands
// on the polygon's button of the overview and in the editor's title and
// name field again after the document is saved and read back.
TEST_P(BodenindexPolygonPruefung, ATypedNameComesBackAfterSaveAndLoad)
{
    const QString name = QStringLiteral("Qz-Bodenä %1").arg(nr());
    Fahrt f = mitpunkten([&](TemplateDialog& d, int mal) {
        if (mal == 0) {
            EXPECT_TRUE(d.typeText(felder(d).name, name));
        }
        druecke(d, QStringLiteral("&fertig"));
    });
    f.uebersichtende = QStringLiteral("&OK");
    f.diagrammende = QStringLiteral("&OK");
    f.fahren();
    ASSERT_FALSE(f.titel.isEmpty());
    const QStringList fehler = rundgang::rundreise(QStringLiteral("name"), ordner, true);
    EXPECT_TRUE(fehler.isEmpty()) << s8(fehler.join('\n'));
    EXPECT_TRUE(lies(ordner + QStringLiteral("erste.kzq")).contains(name.toLatin1()))
        << "the name is not in the saved document";
    EXPECT_EQ(s8(bodenindex->bodpoly[size_t(nr())].bodname), s8(name));

    QString gezeigt;
    Fahrt g;
    g.nr = nr();
    g.editor = [&](TemplateDialog& d, int) {
        gezeigt = d.text(felder(d).name);
        druecke(d, QStringLiteral("&Abbruch"));
    };
    g.fahren();
    ASSERT_FALSE(g.titel.isEmpty());
    EXPECT_EQ(s8(g.titel[0]), s8(QStringLiteral("Polygon-Nr. %1:  ").arg(nr()) + name));
    EXPECT_EQ(s8(gezeigt.trimmed()), s8(name));
    ASSERT_GE(int(g.uebersicht.size()), nr());
    EXPECT_EQ(s8(g.uebersicht[nr() - 1].trimmed()), s8(name));
}

// A point and the colour of one polygon changed: after the document is
// saved and read back, and after the settings are saved, the program
// started afresh and the settings loaded, that polygon holds them and
// every other polygon is as it was.
TEST_P(BodenindexPolygonPruefung, AChangedPointAndColourLandInThatPolygonOnly)
{
    const std::vector<Polygonstand> vor = allepolygone();
    const quint32 rgb = 0x103050u + quint32(nr()) * 0x010203u;
    Fahrt f = mitpunkten([&](TemplateDialog& d, int mal) {
        if (mal == 0) {
            const Editorfelder e = felder(d);
            ASSERT_FALSE(e.zeilen.empty());
            if (bodenindex->bodpoly[size_t(nr())].apyr.getanz() == 3 && vor[size_t(nr() - 1)].punkte.empty()) {
                const char* p[3][2] = {{"1.000", "1.000"}, {"2.000", "1.000"}, {"1.500", "3.000"}};
                for (size_t i = 0; i < 3 && i < e.zeilen.size(); ++i) {
                    d.typeText(e.zeilen[i].first, QString::fromLatin1(p[i][0]));
                    d.typeText(e.zeilen[i].second, QString::fromLatin1(p[i][1]));
                }
            } else {
                d.typeText(e.zeilen[0].first, drei(d.text(e.zeilen[0].first).toDouble() + 0.125));
                d.typeText(e.zeilen[0].second, drei(d.text(e.zeilen[0].second).toDouble() + 0.25));
            }
            druecke(d, QStringLiteral("&Farbe"));
            return;
        }
        druecke(d, QStringLiteral("&fertig"));
    });
    f.mitfarbe = true;
    f.farbe = rgb;
    f.uebersichtende = QStringLiteral("&OK");
    f.diagrammende = QStringLiteral("&OK");
    f.fahren();
    ASSERT_GE(f.titel.size(), 2) << s8(f.titel.join('/'));

    // What polygon nr must hold now.
    Polygonstand soll = vor[size_t(nr() - 1)];
    soll.r = int((rgb >> 16) & 0xff);
    soll.g = int((rgb >> 8) & 0xff);
    soll.b = int(rgb & 0xff);
    if (soll.punkte.empty()) {
        soll.punkte = {{1.0, 1.0}, {2.0, 1.0}, {1.5, 3.0}};
    } else {
        soll.punkte[0].first = drei(soll.punkte[0].first + 0.125).toDouble();
        soll.punkte[0].second = drei(soll.punkte[0].second + 0.25).toDouble();
    }
    auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        const std::vector<Polygonstand> jetzt = allepolygone();
        for (int n = 1; n <= kMaxBodenpolygone; ++n) {
            const Polygonstand& erwartet = n == nr() ? soll : vor[size_t(n - 1)];
            const Polygonstand& ist = jetzt[size_t(n - 1)];
            EXPECT_EQ(s8(ist.name), s8(erwartet.name)) << "polygon " << n;
            EXPECT_EQ(std::tie(ist.r, ist.g, ist.b), std::tie(erwartet.r, erwartet.g, erwartet.b)) << "polygon " << n;
            EXPECT_DOUBLE_EQ(ist.alpha, erwartet.alpha) << "polygon " << n;
            ASSERT_EQ(ist.punkte.size(), erwartet.punkte.size()) << "polygon " << n << ": " << beschreiben(ist);
            for (size_t i = 0; i < ist.punkte.size(); ++i) {
                EXPECT_NEAR(ist.punkte[i].first, erwartet.punkte[i].first, 1e-9) << "polygon " << n << " point " << i + 1;
                EXPECT_NEAR(ist.punkte[i].second, erwartet.punkte[i].second, 1e-9)
                    << "polygon " << n << " point " << i + 1;
            }
        }
    };
    pruefen("after the editor");
    const QStringList fehler = rundgang::rundreise(QStringLiteral("point and colour"), ordner, true);
    EXPECT_TRUE(fehler.isEmpty()) << s8(fehler.join('\n'));
    pruefen("after the document was saved and read back");

    // The settings file.
    const QString datei = ordner + QStringLiteral("bodenindex.alg");
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstSpeichern);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(datei));
    wache.reset();
    programmabbauen();
    platform::setConfigFolderForTests(platform::newTestFolder());
    programmstarten({});
    wache = std::make_unique<Wache>(120);
    befehlausfuehren(kNeu);
    datengesichert = true;
    antwort::dateiwaehlen(datei);
    befehlausfuehren(kEinstLaden);
    platform::clearResponders();
    pruefen("after the settings were saved and loaded");
}


// Twenty points, more than a page holds: the first page shows points 1 to
// 15, "vor" points 6 to 20. A value typed on the first page is taken when
// "vor" is pressed and shows on the second page in the row of its point; a
// value typed in the last row lands in point 20; the other polygons keep
// what they had.
TEST_P(BodenindexPolygonPruefung, TheSecondPageWritesToItsOwnPoints)
{
    const std::vector<Polygonstand> vor = allepolygone();
    std::vector<size_t> zeilen;
    QString zweitesblatt;
    Fahrt f;
    f.nr = nr();
    f.editor = [&](TemplateDialog& d, int mal) {
        const Editorfelder e = felder(d);
        zeilen.push_back(e.zeilen.size());
        switch (mal) {
        case 0:
            d.click(punkteknopf(d));
            return;
        case 1:
            ASSERT_EQ(e.zeilen.size(), 15u);
            d.typeText(e.zeilen[14].first, QStringLiteral("4.444"));
            d.typeText(e.zeilen[14].second, QStringLiteral("44.400"));
            druecke(d, QStringLiteral("&vor"));
            return;
        case 2:
            ASSERT_EQ(e.zeilen.size(), 15u);
            zweitesblatt = d.text(e.zeilen[9].first).trimmed() + QLatin1Char(' ') + d.text(e.zeilen[9].second).trimmed();
            d.typeText(e.zeilen[14].first, QStringLiteral("5.555"));
            d.typeText(e.zeilen[14].second, QStringLiteral("55.500"));
            druecke(d, QStringLiteral("&fertig"));
            return;
        default:
            druecke(d, QStringLiteral("&Abbruch"));
        }
    };
    f.zahl = [](TemplateDialog& d, int mal) {
        if (mal == 0) {
            const std::vector<int> e = einstellungstext::allevon(d, DialogControlType::Edit);
            ASSERT_FALSE(e.empty());
            d.typeText(e.front(), QStringLiteral("20"));
            rundgang::bestaetigen(d);
        }
    };
    f.uebersichtende = QStringLiteral("&OK");
    f.diagrammende = QStringLiteral("&OK");
    f.fahren();
    ASSERT_EQ(f.titel.size(), 3) << s8(f.titel.join('/'));
    EXPECT_EQ(s8(zweitesblatt), "4.444 44.400") << "the tenth row of the second page is not point 15";
    const Polygonstand p = polygon(nr());
    ASSERT_EQ(p.punkte.size(), 20u) << beschreiben(p);
    EXPECT_NEAR(p.punkte[14].first, 4.444, 1e-9);
    EXPECT_NEAR(p.punkte[14].second, 44.4, 1e-9);
    EXPECT_NEAR(p.punkte[19].first, 5.555, 1e-9);
    EXPECT_NEAR(p.punkte[19].second, 55.5, 1e-9);
    const size_t alt = vor[size_t(nr() - 1)].punkte.size();
    for (size_t i = 0; i < alt && i < 14; ++i)
        EXPECT_EQ(p.punkte[i], vor[size_t(nr() - 1)].punkte[i]) << "point " << i + 1;
    for (int n = 1; n <= kMaxBodenpolygone; ++n) {
        if (n != nr()) {
            EXPECT_EQ(polygon(n), vor[size_t(n - 1)]) << "polygon " << n;
        }
    }
    const QStringList fehler = rundgang::rundreise(QStringLiteral("twenty points"), ordner, true);
    EXPECT_TRUE(fehler.isEmpty()) << s8(fehler.join('\n'));
    EXPECT_EQ(polygon(nr()), p) << beschreiben(polygon(nr()));
}

INSTANTIATE_TEST_SUITE_P(BodenindexPolygon, BodenindexPolygonPruefung, ::testing::Range(1, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nr" + std::to_string(info.param);
                         });
