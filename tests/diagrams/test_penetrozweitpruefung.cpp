// A second look at the penetrologger diagrams as the user meets them: the
// export import (forms of the file, the page shown afterwards, refused
// files keeping what was typed, cancel after an import, the file dialog
// starting from the last choice), the editor's limits and ways out
// (duplicating into a full set, answering "nein", deleting from the menu,
// undo, a new diagram in a freed place, closing a window), the copy
// made by "duplizieren" standing on its own, the base data as undo steps
// and through save-as and open, diagrams appended from a document, and
// selecting everything with one rod hidden.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/messlatte.h"
#include "diagrams/penetro.h"
#include "diagrams/penetroimport.h"
#include "dialogs/statusbar.h"
#include "platform/templatedialog.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;

/// One row of the values table as shown.
struct Reihe {
    int nr = 0;
    QString tiefe, mittel, minimum, maximum;
    int idmittel = 0;
};

/// The rows of the values dialog: number, depth and the three edits.
std::vector<Reihe> reihen(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    std::vector<Reihe> r;
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 4 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i])).hasMatch() ||
            d.type(ids[i + 1]) != DialogControlType::Text || d.type(ids[i + 2]) != DialogControlType::Edit ||
            d.type(ids[i + 3]) != DialogControlType::Edit || d.type(ids[i + 4]) != DialogControlType::Edit)
            continue;
        r.push_back({d.text(ids[i]).trimmed().toInt(), d.text(ids[i + 1]).trimmed(), d.text(ids[i + 2]).trimmed(),
                     d.text(ids[i + 3]).trimmed(), d.text(ids[i + 4]).trimmed(), ids[i + 2]});
        i += 4;
    }
    return r;
}

/// The caption of the button that names the count of steps.
QString zaehlknopf(TemplateDialog& d)
{
    for (int id : d.ids()) {
        const auto t = d.type(id);
        if ((t == DialogControlType::PushButton || t == DialogControlType::DefaultButton) &&
            d.text(id).contains(QStringLiteral("Messwerte ändern")))
            return d.text(id).trimmed();
    }
    return QString();
}

/// n readings a + b * i (i = 1..n), written with two decimals.
QStringList lesungen(int n, double a, double b)
{
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QString::number(a + b * i, 'f', 2);
    return w;
}

/// An export of the viewer with one plot whose penetrations are `linien`
/// (name, then the readings); `kopf` is the first line.
QByteArray export_(const std::vector<std::pair<QString, QStringList>>& linien,
                   const QString& kopf = QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.08"))
{
    QString t = kopf + QStringLiteral("\r\nPlotname\tWeide7\r\nAnzahl Pen./Plot\t%1\r\n\r\nPENETRATION DATA\r\n")
                           .arg(linien.size());
    for (const auto& [name, werte] : linien)
        t += name + QStringLiteral("\t52.1\t13.4\t") + werte.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return t.toLatin1();
}

/// The three penetrations of plot Weide7 with 120, 118 and 115 readings.
std::vector<std::pair<QString, QStringList>> weide7()
{
    return {{QStringLiteral("Weide7-1"), lesungen(120, 1, 0.01)},
            {QStringLiteral("Weide7-2"), lesungen(118, 2.5, -0.01)},
            {QStringLiteral("Weide7-3"), lesungen(115, 0.5, 0.02)}};
}

class PenetroZweit : public InclinoFall
{
  protected:
    /// Command 313 on diagram `wahl`: `tun` in its dialog, then "fertig"
    /// and back to the menu bar.
    void editor(const QString& wahl, const std::function<void(Nutzer&)>& tun)
    {
        befehl(313, [&](Nutzer& n) {
            n.knopf(wahl);
            tun(n);
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    /// The values dialog of diagram `wahl`; `tun` plans its steps.
    void werte(const QString& wahl, const std::function<void(Nutzer&)>& tun)
    {
        editor(wahl, [&](Nutzer& n) {
            n.knopf(QStringLiteral("Messwerte ändern / ASCII-Datei lesen"));
            tun(n);
        });
    }
    void rueckgaengig() { befehl(201, [](Nutzer&) {}); }
    /// Save as `name`, a new document, and that file opened again.
    void durchdiedatei(const QString& name)
    {
        const QString dok = pfad(name);
        speichernunter(dok);
        hclientfenster->sendCommand(101);
        ASSERT_EQ(penetro->anzpenetrometer, 0);
        laden(dok);
    }
};

using PenetroZweitImport = PenetroZweit;
using PenetroZweitEditor = PenetroZweit;
using PenetroZweitDatei = PenetroZweit;
using PenetroZweitLatte = PenetroZweit;

} // namespace

// ---------------------------------------------------------------------------
// Import from the values dialog

// Importing from the second page of a 130-step diagram: the dialog comes
// back titled with the plot, naming 115 steps, still on the page of row 61
// (which now ends at the last step, 56..115); the means, minima and maxima
// are those of the three penetrations; step 101 lies 1.00 below the top.
// After "&fertig" the record and a saved and reopened document hold them.
TEST_F(PenetroZweitImport, ImportFromTheSecondPageAndThroughTheDocument)
{
    neuepenetrologger(1);
    penetrostufen(penetro->rec(1), 130);
    const auto linien = weide7();
    const QString datei = schreiben(QStringLiteral("weide7.txt"), export_(linien));

    QString titel, zaehler;
    std::vector<Reihe> nachimport, ersteseite;
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"));
        n.knopf(QStringLiteral("ASCII-Datei lesen"));
        n.datei(datei);
        n.knopf(QStringLiteral("&zurück"), [&](TemplateDialog& d) {
            titel = d.title();
            zaehler = zaehlknopf(d);
            nachimport = reihen(d);
        });
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { ersteseite = reihen(d); });
    });

    auto v = [&](int k, int i) { return linien[size_t(k)].second[i - 1].toDouble(); };
    auto mittel = [&](int i) { return (v(0, i) + v(1, i) + v(2, i)) / 3; };
    auto minimum = [&](int i) { return std::min({v(0, i), v(1, i), v(2, i)}); };
    auto maximum = [&](int i) { return std::max({v(0, i), v(1, i), v(2, i)}); };

    EXPECT_EQ(titel.trimmed(), QStringLiteral("Weide7")) << verlauf(p);
    EXPECT_EQ(zaehler, QStringLiteral("115 Messwerte ändern"));
    ASSERT_FALSE(nachimport.empty());
    EXPECT_EQ(nachimport.front().nr, 56);
    EXPECT_EQ(nachimport.back().nr, 115);
    for (const Reihe& z : nachimport)
        if (z.nr == 101) {
            EXPECT_EQ(z.tiefe, QStringLiteral("1.00"));
            EXPECT_EQ(z.mittel, QString::number(mittel(101), 'f', 2));
            EXPECT_EQ(z.minimum, QString::number(minimum(101), 'f', 2));
            EXPECT_EQ(z.maximum, QString::number(maximum(101), 'f', 2));
        }
    ASSERT_EQ(ersteseite.size(), 60u);
    EXPECT_EQ(ersteseite.front().nr, 1);
    EXPECT_EQ(ersteseite.front().mittel, QString::number(mittel(1), 'f', 2));

    auto pruefen = [&](const twerte_penetro& r, const char* wo) {
        SCOPED_TRACE(wo);
        EXPECT_EQ(r.diagrammname.trimmed(), QStringLiteral("Weide7"));
        ASSERT_EQ(r.anzwerte, 115);
        for (int i : {1, 2, 60, 101, 115}) {
            EXPECT_NEAR(r.mwmit[size_t(i)], mittel(i), 0.0051) << i;
            EXPECT_NEAR(r.mwaa[size_t(i)], minimum(i), 1e-9) << i;
            EXPECT_NEAR(r.mwbb[size_t(i)], maximum(i), 1e-9) << i;
        }
        EXPECT_EQ(r.deltatiefe, 0.01) << "the import keeps the depth step";
    };
    pruefen(penetro->rec(1), "after the editor");
    EXPECT_FALSE(datengesichert);

    durchdiedatei(QStringLiteral("weide7.kzq"));
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    pruefen(penetro->rec(1), "after save-as and open");
}

// Forms of an export as files come: lines ending in LF only, blanks around
// the count and the readings, a plot name with an ANSI umlaut, a field that
// is no number ending a line's readings, a trailing TAB, and the name
// shortened by the digits of a two-digit count.
TEST(PenetroZweitLesen, FormsOfAnExport)
{
    const QByteArray kopf("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t2\r\nPENETRATION DATA\r\n");
    struct Fall {
        const char* name;
        QByteArray datei;
        QString plot;
        std::vector<double> mittel;
    };
    const Fall faelle[] = {
        {"LF only",
         QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\nAnzahl Pen./Plot\t2\nPENETRATION DATA\n"
                    "Acker-1\tx\ty\t1.0\t2.0\nAcker-2\tx\ty\t3.0\t4.0\n"),
         QStringLiteral("Acker"), {2.0, 3.0}},
        {"blanks around the count and the readings",
         QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t 2 \r\nPENETRATION DATA\r\n"
                    "Acker-1\tx\ty\t 1,5 \t 2.5\r\nAcker-2\tx\ty\t0.5 \t1,5\r\n"),
         QStringLiteral("Acker"), {1.0, 2.0}},
        {"an ANSI umlaut in the plot name",
         kopf + QByteArray("W\xfcste-1\tx\ty\t1\t2\r\nW\xfcste-2\tx\ty\t3\t4\r\n"),
         QStringLiteral("Wüste"), {2.0, 3.0}},
        {"a field that is no number ends the readings",
         kopf + QByteArray("P-1\tx\ty\t1\t2\t5\r\nP-2\tx\ty\t3\tn.a.\t7\r\n"), QStringLiteral("P"), {2.0}},
        {"a trailing TAB adds no reading",
         kopf + QByteArray("P-1\tx\ty\t1\t2\t\r\nP-2\tx\ty\t3\t4\t\r\n"), QStringLiteral("P"), {2.0, 3.0}},
        {"a two-digit count shortens the name by three",
         [] {
             QByteArray b("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t10\r\nPENETRATION DATA\r\n");
             for (int k = 1; k <= 10; ++k)
                 b += QStringLiteral("Feld 12-%1\tx\ty\t%2\r\n").arg(k, 2, 10, QLatin1Char('0')).arg(k).toLatin1();
             return b;
         }(),
         QStringLiteral("Feld 12"), {5.5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Penetroimport imp = penetroauswerten(f.datei);
        ASSERT_TRUE(imp.ok) << s(imp.meldung);
        EXPECT_EQ(imp.name, f.plot);
        ASSERT_EQ(imp.mittel.size(), f.mittel.size());
        for (size_t i = 0; i < f.mittel.size(); ++i)
            EXPECT_DOUBLE_EQ(imp.mittel[i], f.mittel[i]) << i;
    }
}

// A cancelled file choice shows the values dialog again with what was typed
// (taken over by the button). A file the import refuses shows one message
// and ends the values dialog; the typed value stays, the count, the other
// values and the name are those of before.
TEST_F(PenetroZweitImport, RefusedFilesKeepWhatWasTypedBefore)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);

    std::vector<Reihe> nachabbruch;
    penetrostufen(r, 3);
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("ASCII-Datei lesen"),
                [](TemplateDialog& d) { d.setText(reihen(d).at(1).idmittel, QStringLiteral("6.25")); });
        n.datei(QString());
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) { nachabbruch = reihen(d); });
    });
    ASSERT_EQ(nachabbruch.size(), 3u) << verlauf(p);
    EXPECT_EQ(nachabbruch[1].mittel, QStringLiteral("6.25"));
    EXPECT_TRUE(meldungen(p).isEmpty()) << s(meldungen(p).join(QStringLiteral("; ")));
    EXPECT_EQ(r.mwmit[2], 6.25);

    const QString kurz = QStringLiteral("Weide7-1\t1\t2\t1.5\t2.5\r\n");
    struct Fall {
        const char* name;
        QByteArray datei;
    };
    const Fall faelle[] = {
        {"another version", export_(weide7(), QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.07"))},
        {"a count that is no whole number",
         QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\tdrei\r\nPENETRATION DATA\r\n") +
             kurz.toLatin1()},
        {"no count line", QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nPENETRATION DATA\r\n") + kurz.toLatin1()},
        {"no marker", QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t1\r\n") + kurz.toLatin1()},
        {"501 readings", export_({{QStringLiteral("P-1"), lesungen(501, 0, 0.01)}})},
        {"an earlier penetration shorter than the last",
         export_({{QStringLiteral("P-1"), lesungen(2, 1, 1)}, {QStringLiteral("P-2"), lesungen(4, 1, 1)}})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        penetrostufen(r, 3);
        r.diagrammname = QStringLiteral("Penetrologger 1");
        datengesichert = true;
        p.clear();
        const QString datei = schreiben(QStringLiteral("falsch.txt"), f.datei);
        werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("ASCII-Datei lesen"),
                    [](TemplateDialog& d) { d.setText(reihen(d).at(1).idmittel, QStringLiteral("7.5")); });
            n.datei(datei);
            n.meldung(1);
            // the values dialog has ended: the diagram's dialog follows
        });
        const QStringList m = meldungen(p);
        ASSERT_EQ(m.size(), 1) << verlauf(p);
        EXPECT_TRUE(m[0].contains(QStringLiteral("Datei ungeeignet !")) || m[0].contains(QStringLiteral("Zu viele")))
            << s(m[0]);
        EXPECT_EQ(r.anzwerte, 3);
        EXPECT_EQ(r.mwmit[2], 7.5) << "typed before the button, taken over";
        EXPECT_EQ(r.mwmit[3], 9.0 / 8.0);
        EXPECT_EQ(r.mwbb[1], 0.5);
        EXPECT_EQ(r.diagrammname.trimmed(), QStringLiteral("Penetrologger 1"));
        EXPECT_FALSE(datengesichert);
    }
}

// "&Abbruch" after an import gives back the count and every value of the
// start of the dialog.
TEST_F(PenetroZweitImport, CancelAfterAnImportGivesBackCountAndValues)
{
    neuepenetrologger(1);
    twerte_penetro& r = penetro->rec(1);
    penetrostufen(r, 5);
    const auto vorher = std::make_unique<twerte_penetro>(r);
    const QString datei = schreiben(QStringLiteral("weide7.txt"), export_(weide7()));
    int gezeigt = 0;
    werte(QStringLiteral("Penetrologger 1"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("ASCII-Datei lesen"));
        n.datei(datei);
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { gezeigt = int(reihen(d).size()); });
    });
    EXPECT_EQ(gezeigt, 60) << verlauf(p);
    ASSERT_EQ(r.anzwerte, 5);
    for (int i = 1; i <= 115; ++i) {
        EXPECT_EQ(r.mwmit[size_t(i)], vorher->mwmit[size_t(i)]) << i;
        EXPECT_EQ(r.mwaa[size_t(i)], vorher->mwaa[size_t(i)]) << i;
        EXPECT_EQ(r.mwbb[size_t(i)], vorher->mwbb[size_t(i)]) << i;
    }
}

// ---------------------------------------------------------------------------
// The editor

// "duplizieren" in a full set of 30: the error box, the count stays 30, no
// base-data dialog opens, the editor ends, and diagram 30 is not
// overwritten by the copy.
TEST_F(PenetroZweitEditor, DuplicatingIntoAFullSetIsRefused)
{
    neuepenetrologger(1);
    penetro->anzpenetrometer = kMaxDiagramme;
    penetro->rec(30).maxmesswert = 3;
    penetro->rec(5).maxmesswert = 17;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 5"));
        n.knopf(QStringLiteral("duplizieren"));
        n.meldung(1);
    });
    const QStringList m = meldungen(p);
    ASSERT_EQ(m.size(), 1) << verlauf(p);
    EXPECT_EQ(m[0], QStringLiteral("Fehler: Zu viele Diagramme !!"));
    EXPECT_EQ(penetro->anzpenetrometer, kMaxDiagramme);
    EXPECT_EQ(penetro->rec(30).diagrammname.trimmed(), QStringLiteral("Penetrologger 30"));
    EXPECT_EQ(penetro->rec(30).maxmesswert, 3);
    EXPECT_EQ(penetro->rec(5).maxmesswert, 17);
}

// Answering "nein" to the delete question keeps the diagram and shows its
// dialog again; the question names the kind and the diagram.
TEST_F(PenetroZweitEditor, DeleteAnsweredNoKeepsTheDiagram)
{
    neuepenetrologger(2);
    penetrostufen(penetro->rec(1), 4);
    QString titelnachher;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("löschen"));
        n.meldung(2);
        n.knopf(QStringLiteral("fertig"), [&](TemplateDialog& d) { titelnachher = d.title(); });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    const Gezeigt* frage = nullptr;
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::MessageBox)
            frage = &g;
    ASSERT_NE(frage, nullptr) << verlauf(p);
    EXPECT_EQ(frage->titel.trimmed(), QStringLiteral("Bestätigen"));
    EXPECT_TRUE(frage->enthaelt(QStringLiteral("Penetrologger Penetrologger 1 wirklich löschen ?")))
        << s(frage->texte.join(QStringLiteral(" / ")));
    EXPECT_EQ(frage->knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(titelnachher, QStringLiteral("Penetrologger: Penetrologger 1"));
    ASSERT_EQ(penetro->anzpenetrometer, 2);
    EXPECT_EQ(penetro->rec(1).anzwerte, 4);
    EXPECT_EQ(penetro->rec(2).diagrammname.trimmed(), QStringLiteral("Penetrologger 2"));
}

// Deleting from the menu ends the editor (the menu does not come back); one
// undo brings the diagram back. A new diagram in the freed place starts
// from the clearing defaults with its place's name, and the set is kept
// through save-as and open.
TEST_F(PenetroZweitEditor, DeleteFromTheMenuUndoAndANewDiagramInTheFreedPlace)
{
    neuepenetrologger(3);
    penetro->rec(2).maxmesswert = 20;
    penetrostufen(penetro->rec(2), 6);
    penetrostufen(penetro->rec(3), 10);
    penetro->rec(3).dmesswert = 0.5;
    datengesichert = true;

    auto loeschen2 = [&] {
        befehl(313, [&](Nutzer& n) {
            n.knopf(QStringLiteral("Penetrologger 2"));
            n.knopf(QStringLiteral("löschen"));
            n.meldung(1);
        });
    };
    loeschen2();
    ASSERT_EQ(penetro->anzpenetrometer, 2) << verlauf(p);
    EXPECT_EQ(penetro->rec(2).diagrammname.trimmed(), QStringLiteral("Penetrologger 3"));
    EXPECT_EQ(penetro->rec(2).anzwerte, 10);
    EXPECT_FALSE(datengesichert);

    rueckgaengig();
    ASSERT_EQ(penetro->anzpenetrometer, 3);
    EXPECT_EQ(penetro->rec(2).diagrammname.trimmed(), QStringLiteral("Penetrologger 2"));
    EXPECT_EQ(penetro->rec(2).maxmesswert, 20);
    EXPECT_EQ(penetro->rec(2).anzwerte, 6);
    EXPECT_EQ(penetro->rec(3).anzwerte, 10);

    loeschen2();
    ASSERT_EQ(penetro->anzpenetrometer, 2);
    QString titel;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&neuer"));
        n.knopf(QStringLiteral("fertig"), [&](TemplateDialog& d) { titel = d.title(); });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    ASSERT_EQ(penetro->anzpenetrometer, 3);
    EXPECT_EQ(titel, QStringLiteral("Penetrologger: Penetrologger 3"));
    {
        const twerte_penetro& r = penetro->rec(3);
        EXPECT_EQ(r.anzwerte, 0);
        EXPECT_EQ(r.dmesswert, 2);
        EXPECT_EQ(r.maxmesswert, 10);
        EXPECT_EQ(r.mwmit[10], 0);
    }

    durchdiedatei(QStringLiteral("geloescht.kzq"));
    ASSERT_EQ(penetro->anzpenetrometer, 3) << verlauf(p);
    EXPECT_EQ(penetro->rec(1).diagrammname.trimmed(), QStringLiteral("Penetrologger 1"));
    EXPECT_EQ(penetro->rec(2).diagrammname.trimmed(), QStringLiteral("Penetrologger 3"));
    EXPECT_EQ(penetro->rec(2).anzwerte, 10);
    EXPECT_EQ(penetro->rec(2).dmesswert, 0.5);
    EXPECT_EQ(penetro->rec(3).diagrammname.trimmed(), QStringLiteral("Penetrologger 3"));
    EXPECT_EQ(penetro->rec(3).anzwerte, 0);
}

// While the diagram's dialog is up the status bar names it. Closing that
// window in menu mode ends the editor (no menu again); so does closing the
// menu. Nothing changes and the status bar is cleared.
TEST_F(PenetroZweitEditor, ClosingAWindowEndsTheEditor)
{
    neuepenetrologger(2);
    datengesichert = true;
    QString status;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 2"));
        n.knopf(QString(), [&](TemplateDialog&) { status = statusbar->holetext(1); });
    });
    EXPECT_EQ(status.trimmed(), QStringLiteral("Penetrologger: Penetrologger 2"));
    EXPECT_TRUE(statusbar->holetext(1).trimmed().isEmpty()) << s(statusbar->holetext(1));
    befehl(313, [&](Nutzer& n) { n.knopf(QString()); });
    EXPECT_EQ(penetro->anzpenetrometer, 2) << verlauf(p);
    EXPECT_TRUE(meldungen(p).isEmpty());
    EXPECT_TRUE(datengesichert);
}

// The copy made by "duplizieren" stands on its own: what is typed into its
// base data (which opens at once) and its values changes the copy only; it
// keeps the source's settings, and both are kept through save-as and open.
TEST_F(PenetroZweitEditor, DuplicateIsAnIndependentDiagram)
{
    neuepenetrologger(1);
    twerte_penetro& q = penetro->rec(1);
    penetrostufen(q, 8);
    q.boolrechts = 6;
    q.fuellfarbe = {10, 20, 30};
    q.linienstift[1].penwidth = 1.5f;
    QString basistitel, kopietitel;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("duplizieren"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            basistitel = d.title();
            tippen(d, QStringLiteral("Bezeichnung Penetrologger"), QStringLiteral("Kopie"));
            tippen(d, QStringLiteral("maximaler Messwert [MPa]"), QStringLiteral("20"));
        });
        n.knopf(QStringLiteral("Messwerte ändern / ASCII-Datei lesen"),
                [&](TemplateDialog& d) { kopietitel = d.title(); });
        n.knopf(QStringLiteral("&fertig"),
                [](TemplateDialog& d) { d.setText(reihen(d).at(0).idmittel, QStringLiteral("9.99")); });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(basistitel.trimmed(), QStringLiteral("Penetrologger: NEU")) << verlauf(p);
    EXPECT_EQ(kopietitel.trimmed(), QStringLiteral("Penetrologger: Kopie"));

    auto pruefen = [](const char* wo) {
        SCOPED_TRACE(wo);
        ASSERT_EQ(penetro->anzpenetrometer, 2);
        const twerte_penetro& a = penetro->rec(1);
        const twerte_penetro& b = penetro->rec(2);
        EXPECT_EQ(a.diagrammname.trimmed(), QStringLiteral("Penetrologger 1"));
        EXPECT_EQ(a.maxmesswert, 10);
        EXPECT_EQ(a.mwmit[1], 3.0 / 8.0);
        EXPECT_EQ(b.diagrammname.trimmed(), QStringLiteral("Kopie"));
        EXPECT_EQ(b.maxmesswert, 20);
        EXPECT_NEAR(b.mwmit[1], 9.99, 1e-6);
        EXPECT_EQ(b.anzwerte, 8);
        EXPECT_EQ(b.mwbb[8], 4);
        EXPECT_EQ(b.boolrechts, 6);
        EXPECT_EQ((std::tuple{int(b.fuellfarbe.r), int(b.fuellfarbe.g), int(b.fuellfarbe.b)}),
                  (std::tuple{10, 20, 30}));
        EXPECT_EQ(b.linienstift[1].penwidth, 1.5f);
    };
    pruefen("after the editor");
    durchdiedatei(QStringLiteral("kopie.kzq"));
    pruefen("after save-as and open");
}

// ---------------------------------------------------------------------------
// Base data as undo steps and through the document

// "Farbe" takes over what was typed and opens the colour dialog named
// "Füllfarbe"; what "&OK" then takes is a step of its own: the first undo
// takes back only the second showing, the second undo everything.
TEST_F(PenetroZweitEditor, BaseDataColourAndOkAreSeparateUndoSteps)
{
    neuepenetrologger(1);
    const twerte_penetro& r = penetro->rec(1);
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("Farbe"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("x [m]"), QStringLiteral("5"));
            tippen(d, QStringLiteral("Diagrammbreite [m]"), QStringLiteral("6"));
        });
        n.farbe(0x112233);
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) { tippen(d, QStringLiteral("x [m]"), QStringLiteral("7")); });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    QString farbtitel;
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::ColorDialog)
            farbtitel = g.titel;
    EXPECT_TRUE(farbtitel.trimmed().endsWith(QStringLiteral("Füllfarbe"))) << s(farbtitel);
    auto fuell = [&] { return std::tuple{int(r.fuellfarbe.r), int(r.fuellfarbe.g), int(r.fuellfarbe.b)}; };
    EXPECT_EQ(r.g.links, 7);
    EXPECT_EQ(r.g.breite, 6);
    EXPECT_EQ(fuell(), (std::tuple{0x11, 0x22, 0x33}));

    rueckgaengig();
    EXPECT_EQ(r.g.links, 5) << "the first undo takes back what \"&OK\" took over";
    EXPECT_EQ(r.g.breite, 6);
    EXPECT_EQ(fuell(), (std::tuple{0x11, 0x22, 0x33}));
    rueckgaengig();
    EXPECT_EQ(r.g.links, 0);
    EXPECT_EQ(r.g.breite, 4);
    EXPECT_EQ(fuell(), (std::tuple{157, 255, 157}));
    ASSERT_EQ(penetro->anzpenetrometer, 1);
}

// Every field of the base-data dialog, typed and taken by "&OK", comes back
// after save-as, a new document and open, and the dialog then shows it.
TEST_F(PenetroZweitDatei, BaseDataThroughSaveAsAndOpen)
{
    neuepenetrologger(1);
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Penetrologger 1"));
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            tippen(d, QStringLiteral("Bezeichnung Penetrologger"), QStringLiteral("Acker 3"));
            tippen(d, QStringLiteral("Zusatz"), QStringLiteral("Nord#2"));
            tippen(d, QStringLiteral("Bezeichnung Messwert"), QStringLiteral("qc [MPa]"));
            tippen(d, QStringLiteral("x [m]"), QStringLiteral("3.5"));
            tippen(d, QStringLiteral("Höhe  [m]"), QStringLiteral("101.25"));
            tippen(d, QStringLiteral("Höhenversatz  [m]"), QStringLiteral("-0.5"));
            tippen(d, QStringLiteral("Diagrammbreite [m]"), QStringLiteral("5"));
            tippen(d, QStringLiteral("Diagrammtiefe [m]"), QStringLiteral("2"));
            tippen(d, QStringLiteral("Delta Tiefe [m]"), QStringLiteral("0.25"));
            tippen(d, QStringLiteral("maximaler Messwert [MPa]"), QStringLiteral("8"));
            tippen(d, QStringLiteral("Delta Messwert [MPa]"), QStringLiteral("0.5"));
            ankreuzen(d, QStringLiteral("&Diagramm nach rechts"), false);
            ankreuzen(d, QStringLiteral("&Tiefe beschriften"), true);
            tippen(d, QStringLiteral("&Tiefe beschriften"), QStringLiteral("3.5"));
            tippen(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("0.6"), 1);
            tippen(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("0.3"), 2);
            tippen(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("1.2"), 3);
            ankreuzen(d, QStringLiteral("Zwischen Minimum und Maximum"), false);
        });
        n.knopf(QStringLiteral("fertig"), [](TemplateDialog& d) {
            d.setText(erstesedit(d), QStringLiteral("unter#zwei"));
        });
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    auto pruefen = [](const char* wo) {
        SCOPED_TRACE(wo);
        ASSERT_EQ(penetro->anzpenetrometer, 1);
        const twerte_penetro& r = penetro->rec(1);
        EXPECT_EQ(r.diagrammname.trimmed(), QStringLiteral("Acker 3"));
        EXPECT_EQ(r.diagrammnamezusatz.trimmed(), QStringLiteral("Nord#2"));
        EXPECT_EQ(r.messname.trimmed(), QStringLiteral("qc [MPa]"));
        EXPECT_EQ(r.textunter.trimmed(), QStringLiteral("unter#zwei"));
        EXPECT_EQ(r.g.links, 3.5);
        EXPECT_EQ(r.g.oben, 101.25);
        EXPECT_EQ(r.g.doben, -0.5);
        EXPECT_EQ(r.g.breite, 5);
        EXPECT_EQ(r.g.hoehe, 2);
        EXPECT_EQ(r.dhoehe, 0.25);
        EXPECT_EQ(r.maxmesswert, 8);
        EXPECT_EQ(r.dmesswert, 0.5);
        EXPECT_EQ(r.booldianame, 5);
        EXPECT_EQ(r.boolrechts, 6);
        EXPECT_EQ(r.booltiefe, 5);
        EXPECT_NEAR(r.rmag_achsen, 35, 1e-9);
        EXPECT_NEAR(r.linienstift[0].penwidth, 0.6, 1e-6);
        EXPECT_NEAR(r.linienstift[1].penwidth, 0.3, 1e-6);
        EXPECT_NEAR(r.linienstift[2].penwidth, 1.2, 1e-6);
        EXPECT_EQ(r.farbfuellen, 6);
    };
    pruefen("after the editor");
    durchdiedatei(QStringLiteral("grunddaten.kzq"));
    pruefen("after save-as and open");

    QString x, groesse;
    bool rechts = true;
    befehl(313, [&](Nutzer& n) {
        n.knopf(QStringLiteral("Acker 3"));
        n.knopf(QStringLiteral("Grunddaten"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            x = d.text(nach(d, QStringLiteral("x [m]"))).trimmed();
            groesse = d.text(nach(d, QStringLiteral("&Tiefe beschriften"))).trimmed();
            rechts = d.isChecked(kasten(d, QStringLiteral("&Diagramm nach rechts")));
        });
        n.knopf(QStringLiteral("fertig"));
        n.knopf(QStringLiteral("zur &Menüleiste"));
    });
    EXPECT_EQ(x, QStringLiteral("3.500")) << verlauf(p);
    EXPECT_EQ(groesse, QStringLiteral("3.5"));
    EXPECT_FALSE(rechts);
}

// A document of two diagrams appended to a set of 29: the first is taken
// as diagram 30, the other is read over, and the rest of the appended
// document (the rods after it) is still read from its own lines.
TEST_F(PenetroZweitDatei, AppendingToAnAlmostFullSet)
{
    neuepenetrologger(2);
    penetro->rec(1).diagrammname = QStringLiteral("Anhang A");
    penetrostufen(penetro->rec(1), 7);
    penetro->rec(2).diagrammname = QStringLiteral("Anhang B");
    penetrostufen(penetro->rec(2), 9);
    messlatte2->darstellen = 5;
    messlatte2->txt = QStringLiteral("m ü. NN");
    messlatte2->oben = 44.5f;
    const QString dok = pfad(QStringLiteral("anhang.kzq"));
    speichernunter(dok);
    QFile f(dok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    hclientfenster->sendCommand(101);
    EXPECT_EQ(messlatte2->darstellen, 6) << "a new document hides the rods again";
    EXPECT_EQ(messlatte2->txt, QStringLiteral("mNN"));
    neuepenetrologger(1);
    penetro->anzpenetrometer = 29;
    const Leseergebnis e = dokumentauslesen(bytes, QStringLiteral("anhang.kzq"), true);
    EXPECT_EQ(e.fehler, QString());
    ASSERT_EQ(penetro->anzpenetrometer, kMaxDiagramme);
    EXPECT_EQ(penetro->rec(30).diagrammname.trimmed(), QStringLiteral("Anhang A"));
    EXPECT_EQ(penetro->rec(30).anzwerte, 7);
    EXPECT_EQ(penetro->rec(29).diagrammname.trimmed(), QStringLiteral("Penetrologger 29"));
    EXPECT_EQ(messlatte2->darstellen, 5);
    EXPECT_EQ(messlatte2->txt, QStringLiteral("m ü. NN"));
    EXPECT_EQ(messlatte2->oben, 44.5f);
}

// The file dialog of the import first proposes "Ascii.txt"; the next import
// starts from the file chosen last, and a cancelled choice keeps it.
TEST_F(PenetroZweitImport, FileDialogStartsFromTheLastChoice)
{
    neuepenetrologger(1);
    penetrostufen(penetro->rec(1), 3);
    const QString datei = schreiben(QStringLiteral("weide7.txt"), export_(weide7()));
    QStringList vorschlaege;
    auto knopf = [](const QString& text) {
        platform::queueResponder([text](ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::TemplateDialog) << s(r.title);
            if (r.kind != ModalKind::TemplateDialog || !r.object)
                return 0;
            auto& d = *static_cast<TemplateDialog*>(r.object);
            for (int id : d.ids())
                if (antwort::ohneblanks(d.text(id)).startsWith(antwort::ohneblanks(text)) &&
                    (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)) {
                    d.click(id);
                    return 0;
                }
            ADD_FAILURE() << "no button " << s(text) << " in " << s(d.title());
            d.pressEscape();
            return 0;
        });
    };
    auto dateiwahl = [&vorschlaege](const QString& pfad) {
        platform::queueResponder([&vorschlaege, pfad](ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::FileDialog);
            if (r.kind != ModalKind::FileDialog || !r.object)
                return 0;
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            const QString ganz =
                QFileInfo(f->fileText).isAbsolute() ? f->fileText : QDir(f->directory).filePath(f->fileText);
            vorschlaege << QDir::cleanPath(ganz);
            if (pfad.isEmpty())
                return 0;
            f->selectedFiles = QStringList{pfad};
            return 1;
        });
    };
    knopf(QStringLiteral("ASCII-Datei lesen"));
    dateiwahl(datei);
    knopf(QStringLiteral("ASCII-Datei lesen"));
    dateiwahl(QString());
    knopf(QStringLiteral("ASCII-Datei lesen"));
    dateiwahl(QString());
    knopf(QStringLiteral("&fertig"));
    penetro->messwerteeingabe(1);
    ASSERT_EQ(vorschlaege.size(), 3);
    EXPECT_EQ(QFileInfo(vorschlaege[0]).fileName(), QStringLiteral("Ascii.txt")) << s(vorschlaege[0]);
    EXPECT_EQ(vorschlaege[1], QDir::cleanPath(datei));
    EXPECT_EQ(vorschlaege[2], QDir::cleanPath(datei)) << "a cancelled choice keeps the last one";
    EXPECT_EQ(penetro->rec(1).anzwerte, 115);
}

// Selecting everything on the sheet takes the penetrologger diagrams and a
// shown rod, but not a hidden one.
TEST_F(PenetroZweitLatte, SelectAllTakesOnlyAShownRod)
{
    neuepenetrologger(2);
    for (const auto& [eins, zwei] : {std::pair{5, 6}, std::pair{6, 5}}) {
        SCOPED_TRACE(eins == 5 ? "rod 1 shown" : "rod 2 shown");
        messlatte1->darstellen = eins;
        messlatte2->darstellen = zwei;
        messlatte1->selek = messlatte2->selek = false;
        hclientfenster->sendCommand(208);
        EXPECT_EQ(messlatte1->selek, eins == 5);
        EXPECT_EQ(messlatte2->selek, zwei == 5);
        EXPECT_TRUE(penetro->istselektiert(1));
        EXPECT_TRUE(penetro->istselektiert(2));
    }
}
