// A second look at the measured-value diagrams as the user meets them: what
// the item dialog takes over before its buttons act (also when the action
// is cancelled), the copy that a duplicate makes the edited diagram, the
// spreadsheet paste with rows that are not pairs, a paste followed by a
// cancel or made on a later page, typed values kept across pages, and the
// document and the sheet clipboard after deletes, duplicates, a full and an
// empty diagram and a paste that only partly fits.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/messwert.h"
#include "dialogs/statusbar.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sep/blockzeilen.h"
#include "sheet/auswahl.h"

#include "tests/diagrams/messnutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using messnutzer::klick;
using messnutzer::s;
using messnutzer::tippen;
using messnutzer::zeilen;

/// The measured-value block as the document would hold it now (the saved
/// mark is left as it was).
QByteArray block()
{
    const bool vorher = messwert->save;
    Speicherziel z;
    messwert->speichern(z, false);
    messwert->save = vorher;
    return z.daten();
}

/// "first..last" of the pairs a values dialog shows ("" when none).
QString seite(TemplateDialog& d)
{
    const auto z = zeilen(d);
    return z.empty() ? QString() : QStringLiteral("%1..%2").arg(z.front().nr).arg(z.back().nr);
}

/// The caption of the count button ("n Messwerte ändern"), trimmed.
QString zaehler(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.text(id).contains(QStringLiteral("Messwerte ändern")) &&
            d.type(id) != DialogControlType::Edit)
            return d.text(id).trimmed();
    return QString();
}

/// The text edit of the item dialog (the text under the diagram).
int textunterfeld(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no text edit in " << s(d.title());
    return 0;
}

/// A table of `n` rows, depth 0.1·i and value i for i = n..1 (unsorted).
QString tabelle(int n)
{
    QString t;
    for (int i = n; i >= 1; --i)
        t += QStringLiteral("%1\t%2\r\n").arg(0.1 * i, 0, 'f', 1).arg(i);
    return t;
}

class MessZweitBasis : public messnutzer::MessTest
{
  protected:
    /// Pairs set into diagram `k` as a document could hold them.
    void paare(int k, const std::vector<std::pair<float, float>>& z)
    {
        twerte_umesswer& r = messwert->rec(k);
        r.anzwerte = int(z.size());
        for (size_t i = 0; i < z.size(); ++i) {
            r.t[int(i) + 1] = z[i].first;
            r.mw[int(i) + 1] = z[i].second;
        }
    }

    /// The next dialog: `vorher` acts on it, then Escape (or the close box).
    void escape(std::function<void(TemplateDialog&)> vorher = {})
    {
        platform::queueResponder([this, vorher](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            Gezeigt g;
            g.art = r.kind;
            g.titel = d.title();
            for (int id : d.ids())
                g.texte << d.text(id);
            p.push_back(g);
            if (vorher)
                vorher(d);
            d.pressEscape();
            return 0;
        });
    }

    /// Boxes and dialogs shown whose title or text contains `teil`.
    std::vector<Gezeigt> gezeigt(const QString& teil) const
    {
        std::vector<Gezeigt> g;
        for (const Gezeigt& x : p)
            if (x.enthaelt(teil))
                g.push_back(x);
        return g;
    }
};

class MessZweitEditor : public MessZweitBasis
{
};
class MessZweitWerte : public MessZweitBasis
{
};
class MessZweitDokument : public MessZweitBasis
{
};
class MessZweitKlemmbrett : public MessZweitBasis
{
};

// ---------------------------------------------------------------------------
// Item dialog and duplicate

// The item dialog takes over the form, the axis and the text under the
// diagram before any of its buttons acts, so they are kept when the action
// is then cancelled ("nein" to the delete, a cancelled colour dialog, the
// pen, base-data and values dialogs left with "&Abbruch") and the item
// dialog, shown again, is left with Escape. The item dialog shown again
// shows the choice taken over.
TEST_F(MessZweitEditor, ChoicesAreTakenBeforeTheButtonActs)
{
    neue(1);
    paare(1, {{0.5f, 5.0f}, {1.5f, 15.0f}});
    struct Fall {
        const char* knopf;
        std::function<void()> danach; // answers what the button opens
    };
    const Fall faelle[] = {
        {"&löschen", [&] { dann(QStringLiteral("nein")); }},
        {"Balken&farbe",
         [&] {
             platform::queueResponder([](platform::ModalRequest& r) {
                 EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
                 return 0;
             });
         }},
        {"L&inienstift", [&] { dann(QStringLiteral("&Abbruch")); }},
        {"&Grunddaten", [&] { dann(QStringLiteral("&Abbruch")); }},
        {"&Messwerte ändern", [&] { dann(QStringLiteral("&Abbruch")); }},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        ++n;
        twerte_umesswer& r = messwert->rec(1);
        r.liniendiagramm = 6;
        r.logarithmisch = 6;
        r.textunter.clear();
        const QString text = QStringLiteral("Probe %1#Labor").arg(n);
        p.clear();
        bool linie = false, log = false;
        QString wieder;
        dann(QStringLiteral("Nr. 1"));
        dann(QString::fromUtf8(f.knopf), [&](TemplateDialog& d) {
            klick(d, QStringLiteral("L&iniendiagramm"));
            klick(d, QStringLiteral("l&ogarithmisch"));
            EXPECT_TRUE(d.typeText(textunterfeld(d), text));
        });
        f.danach();
        escape([&](TemplateDialog& d) {
            linie = d.isChecked(steuerelement(d, QStringLiteral("L&iniendiagramm")));
            log = d.isChecked(steuerelement(d, QStringLiteral("l&ogarithmisch")));
            wieder = d.text(textunterfeld(d)).trimmed();
        });
        befehl(310);
        ASSERT_EQ(messwert->anzdiagramme, 1) << verlauf(p);
        EXPECT_EQ(r.liniendiagramm, 5);
        EXPECT_EQ(r.logarithmisch, 5);
        EXPECT_EQ(r.textunter.trimmed(), text);
        EXPECT_TRUE(linie) << "the item dialog shown again lost the polyline choice";
        EXPECT_TRUE(log) << "the item dialog shown again lost the axis choice";
        EXPECT_EQ(wieder, text);
        EXPECT_EQ(r.anzwerte, 2) << "a cancelled action changed the pairs";
        EXPECT_EQ(r.mw[2], 15.0f);
    }
}

// Duplicating in an editor started on one diagram (as from the sheet): the
// copy is the diagram edited from then on, so its renamed base data, the
// status bar and the values typed next belong to the copy, while the
// original keeps its name and values. "&fertig" ends the editor, and the
// chooser then offers both diagrams by their names.
TEST_F(MessZweitEditor, CopyIsTheDiagramEditedAfterDuplicating)
{
    neue(1);
    paare(1, {{0.5f, 5.0f}, {1.5f, 15.0f}, {2.5f, 25.0f}});
    messwert->rec(1).g.breite = 3;
    p.clear();
    QString statusimkopie, titel;
    dann(QStringLiteral("&duplizieren"));
    dann(QStringLiteral("&OK"), [&](TemplateDialog& d) {
        titel = d.title();
        EXPECT_TRUE(d.typeText(102, QStringLiteral("Kopie")));
        tippen(d, QStringLiteral("Diagrammbreite [m]"), QStringLiteral("5"));
    });
    dann(QStringLiteral("&Messwerte ändern"), [&](TemplateDialog&) { statusimkopie = statusbar->holetext(1); });
    dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
        const auto z = zeilen(d);
        ASSERT_EQ(z.size(), 3u);
        EXPECT_TRUE(d.typeText(z[0].wert, QStringLiteral("99")));
    });
    dann(QStringLiteral("&fertig"));
    messwert->welchesdiagramm(1);
    EXPECT_EQ(platform::pendingResponders(), 0) << "the editor did not end after \"&fertig\": " << verlauf(p);
    platform::clearResponders();

    ASSERT_EQ(messwert->anzdiagramme, 2);
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Messwertdiagramm: NEU"))) << s(titel);
    EXPECT_TRUE(statusimkopie.startsWith(QStringLiteral("Messwertdiagramm: "))) << s(statusimkopie);
    EXPECT_FALSE(statusimkopie.contains(QStringLiteral("Nr. 1")))
        << "the status bar still names the original: " << s(statusimkopie);
    const twerte_umesswer& a = messwert->rec(1);
    const twerte_umesswer& k = messwert->rec(2);
    EXPECT_EQ(a.diagrammname.trimmed(), QStringLiteral("Nr. 1"));
    EXPECT_DOUBLE_EQ(a.g.breite, 3);
    EXPECT_EQ(a.mw[1], 5.0f) << "the values typed after the duplicate went into the original";
    EXPECT_EQ(k.diagrammname, QStringLiteral("Kopie"));
    EXPECT_DOUBLE_EQ(k.g.breite, 5);
    ASSERT_EQ(k.anzwerte, 3);
    EXPECT_EQ(k.mw[1], 99.0f);
    EXPECT_EQ(k.mw[3], 25.0f);
    EXPECT_EQ(statusbar->holetext(1).trimmed(), QString()) << "cleared when the editor ends";

    QStringList knoepfe;
    dann(QStringLiteral("zur &Menüleiste"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                knoepfe << d.text(id).trimmed();
    });
    befehl(310);
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Nr. 1"))) << s(knoepfe.join(QLatin1Char('|')));
    EXPECT_TRUE(knoepfe.contains(QStringLiteral("Kopie"))) << s(knoepfe.join(QLatin1Char('|')));
}

// ---------------------------------------------------------------------------
// Values dialog: the spreadsheet paste

// Spreadsheet text as users copy it: only rows whose first two fields are
// numbers become pairs (a heading, a remark row, a third column and a unit
// after the numbers aside); decimal commas, negative values, rows ended by
// a bare line feed and a last row without one are read. Fewer than two
// such rows, or one column only, are refused with the error box and the
// pairs are kept.
TEST_F(MessZweitWerte, PasteTakesOnlyRowsOfTwoNumbers)
{
    struct Fall {
        const char* name;
        QString text;
        std::vector<std::pair<float, float>> erwartet; // empty: refused
    };
    const Fall faelle[] = {
        {"heading, remark and a third column",
         QStringLiteral("Tiefe [m]\tWassergehalt [%]\r\n0,5\t12,5\r\nBemerkung: trocken\r\n1.5\t-2\t99\r\n"),
         {{0.5f, 12.5f}, {1.5f, -2.0f}}},
        {"line feeds only, no final one", QStringLiteral("2\t20\n1\t10"), {{1.0f, 10.0f}, {2.0f, 20.0f}}},
        {"semicolons with blanks", QStringLiteral("0.25 ; 3,5\r\n0.75;4\r\n"), {{0.25f, 3.5f}, {0.75f, 4.0f}}},
        {"one pair among text", QStringLiteral("Tiefe\tWert\r\n1\t10\r\nx\ty\r\n3\tcm\r\n"), {}},
    };
    neue(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        paare(1, {{7.0f, 70.0f}, {8.0f, 80.0f}, {9.0f, 90.0f}});
        p.clear();
        ASSERT_TRUE(platform::clipboardSetText(f.text));
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("&Messwerte ändern"));
            dann(QStringLiteral("Klemmbrett lesen"));
            dann(QStringLiteral("OK"));
            dann(QStringLiteral("&fertig"));
        });
        const twerte_umesswer& r = messwert->rec(1);
        if (f.erwartet.empty()) {
            const auto fehler = gezeigt(QStringLiteral("Klemmbrett enthält inkompatible Daten !"));
            ASSERT_EQ(fehler.size(), 1u) << verlauf(p);
            EXPECT_EQ(fehler[0].titel, QStringLiteral("Fehler"));
            ASSERT_EQ(r.anzwerte, 3);
            EXPECT_EQ(r.mw[1], 70.0f);
            EXPECT_EQ(r.mw[3], 90.0f);
            continue;
        }
        const auto frage = gezeigt(QStringLiteral("Wertepaare vorhanden."));
        ASSERT_EQ(frage.size(), 1u) << verlauf(p);
        EXPECT_EQ(frage[0].titel, QStringLiteral("Bestätigen"));
        EXPECT_TRUE(frage[0].enthaelt(QStringLiteral("%1 Wertepaare vorhanden.").arg(f.erwartet.size())))
            << frage[0].alles();
        ASSERT_EQ(r.anzwerte, int(f.erwartet.size()));
        for (size_t i = 0; i < f.erwartet.size(); ++i) {
            EXPECT_FLOAT_EQ(r.t[int(i) + 1], f.erwartet[i].first) << "pair " << i + 1;
            EXPECT_FLOAT_EQ(r.mw[int(i) + 1], f.erwartet[i].second) << "pair " << i + 1;
        }
    }
}

// A confirmed paste of more than 500 rows followed by "&Abbruch": while the
// dialog is open it shows the 500 pasted pairs; after the cancel the
// diagram has the count and the pairs it had on entry, and the document
// block is as before.
TEST_F(MessZweitWerte, PasteThenCancelGivesBackTheEntry)
{
    neue(1);
    paare(1, {{0.5f, 5.0f}, {1.5f, 15.0f}});
    const QByteArray vorher = block();
    ASSERT_TRUE(platform::clipboardSetText(tabelle(620)));
    QString zaehlerimdialog, seiteimdialog, ersterwert;
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("Klemmbrett lesen"));
        dann(QStringLiteral("OK"));
        dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            zaehlerimdialog = zaehler(d);
            seiteimdialog = seite(d);
            const auto z = zeilen(d);
            if (!z.empty())
                ersterwert = d.text(z[0].wert).trimmed();
        });
    });
    EXPECT_EQ(zaehlerimdialog, QStringLiteral("500 Messwerte ändern"));
    EXPECT_EQ(seiteimdialog, QStringLiteral("1..40"));
    EXPECT_EQ(ersterwert, QStringLiteral("620.0000"));
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, 2) << "cancel did not give back the count";
    EXPECT_EQ(r.t[1], 0.5f);
    EXPECT_EQ(r.mw[1], 5.0f);
    EXPECT_EQ(r.t[2], 1.5f);
    EXPECT_EQ(r.mw[2], 15.0f);
    EXPECT_EQ(s(QString::fromUtf8(block())), s(QString::fromUtf8(vorher)));
}

// A paste made while a later page is shown: the page is brought back into
// the new, shorter set, so the pasted pairs are shown at once (in the
// order pasted), with the new count and the page start 1; they are sorted
// by depth when the dialog ends.
TEST_F(MessZweitWerte, PasteOnALaterPageShowsThePastedPairs)
{
    neue(1);
    std::vector<std::pair<float, float>> z;
    for (int i = 1; i <= 45; ++i)
        z.push_back({0.5f * float(i), float(i)});
    paare(1, z);
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("3\t30\r\n1\t10\r\n2\t20\r\n")));
    QString vorher, danach, zaehlerdanach, gehezu;
    QStringList werte;
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("&vor"));
        dann(QStringLiteral("Klemmbrett lesen"), [&](TemplateDialog& d) { vorher = seite(d); });
        dann(QStringLiteral("OK"));
        dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            danach = seite(d);
            zaehlerdanach = zaehler(d);
            gehezu = d.text(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1).trimmed();
            for (const auto& zeile : zeilen(d))
                werte << d.text(zeile.wert).trimmed();
        });
    });
    EXPECT_EQ(vorher, QStringLiteral("6..45"));
    EXPECT_EQ(danach, QStringLiteral("1..3"));
    EXPECT_EQ(zaehlerdanach, QStringLiteral("3 Messwerte ändern"));
    EXPECT_EQ(gehezu, QStringLiteral("1"));
    EXPECT_EQ(werte, (QStringList{QStringLiteral("30.0000"), QStringLiteral("10.0000"), QStringLiteral("20.0000")}));
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, 3);
    EXPECT_EQ(r.mw[1], 10.0f);
    EXPECT_EQ(r.mw[2], 20.0f);
    EXPECT_EQ(r.mw[3], 30.0f);
    EXPECT_FALSE(messwert->gesichert());
}

// A new diagram without pairs: the page buttons and "&Gehe zu Nr.:" with a
// number beyond the count show no rows and keep the count 0; a paste then
// shows its pairs from the first one.
TEST_F(MessZweitWerte, EmptyDiagramPagesThenPastes)
{
    neue(1);
    ASSERT_EQ(messwert->rec(1).anzwerte, 0);
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("0.5\t5\r\n1.5\t15\r\n")));
    QStringList seiten;
    auto merken = [&](TemplateDialog& d) { seiten << seite(d) + QLatin1Char('|') + zaehler(d); };
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("&vor"), merken);
        dann(QStringLiteral("&zurück"), merken);
        dann(QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
            merken(d);
            d.typeText(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1, QStringLiteral("7"));
        });
        dann(QStringLiteral("Klemmbrett lesen"), merken);
        dann(QStringLiteral("OK"));
        dann(QStringLiteral("&fertig"), merken);
    });
    const QString leer = QStringLiteral("|0 Messwerte ändern");
    EXPECT_EQ(seiten, (QStringList{leer, leer, leer, leer, QStringLiteral("1..2|2 Messwerte ändern")}));
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, 2);
    EXPECT_EQ(r.t[1], 0.5f);
    EXPECT_EQ(r.mw[2], 15.0f);
}

// ---------------------------------------------------------------------------
// Values dialog: typing across pages

// Values typed on one page are taken over by the page buttons: a value
// typed on the first page is shown again after "&vor" and "&zurück", a
// depth and value typed on the last page are kept, and "&fertig" keeps both
// and sorts the pairs. The page-start edit shows the page's first number.
TEST_F(MessZweitWerte, ValuesTypedOnEveryPageAreKept)
{
    neue(1);
    std::vector<std::pair<float, float>> z;
    for (int i = 1; i <= 45; ++i)
        z.push_back({0.5f * float(i), float(i)});
    paare(1, z);
    messwert->save = true;
    QString gehezu2, wert1wieder;
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Messwerte ändern"));
        dann(QStringLiteral("&vor"), [](TemplateDialog& d) {
            const auto r = zeilen(d);
            ASSERT_FALSE(r.empty());
            ASSERT_EQ(r[0].nr, 1);
            EXPECT_TRUE(d.typeText(r[0].wert, QStringLiteral("111")));
        });
        dann(QStringLiteral("&zurück"), [&](TemplateDialog& d) {
            gehezu2 = d.text(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1).trimmed();
            const auto r = zeilen(d);
            ASSERT_FALSE(r.empty());
            ASSERT_EQ(r.back().nr, 45);
            EXPECT_TRUE(d.typeText(r.back().tiefe, QStringLiteral("0,1")));
            EXPECT_TRUE(d.typeText(r.back().wert, QStringLiteral("4545")));
        });
        dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            const auto r = zeilen(d);
            ASSERT_FALSE(r.empty());
            wert1wieder = d.text(r[0].wert).trimmed();
        });
    });
    EXPECT_EQ(gehezu2, QStringLiteral("6"));
    EXPECT_EQ(wert1wieder, QStringLiteral("111.0000"));
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, 45);
    EXPECT_FLOAT_EQ(r.t[1], 0.1f);
    EXPECT_EQ(r.mw[1], 4545.0f);
    EXPECT_EQ(r.t[2], 0.5f);
    EXPECT_EQ(r.mw[2], 111.0f);
    EXPECT_EQ(r.t[45], 22.0f);
    EXPECT_EQ(r.mw[45], 44.0f);
    EXPECT_FALSE(messwert->gesichert());
}

// ---------------------------------------------------------------------------
// Document after editor runs

// Delete the middle of three diagrams and duplicate the last through the
// editor, then save: the block counts three diagrams in their new order,
// and a reload gives back names, boxes and pairs of each, saved.
TEST_F(MessZweitDokument, DeleteAndDuplicateSurviveSaveAndLoad)
{
    neue(3);
    for (int k = 1; k <= 3; ++k) {
        messwert->rec(k).g.breite = k;
        paare(k, {{0.5f, 10.0f * float(k)}, {1.0f * float(k), 11.0f * float(k)}});
    }
    p.clear();
    dann(QStringLiteral("Nr. 2"));
    dann(QStringLiteral("&löschen"));
    dann(QStringLiteral("ja"));
    befehl(310);
    ASSERT_EQ(messwert->anzdiagramme, 2) << verlauf(p);
    editor(QStringLiteral("Nr. 3"), [&] {
        dann(QStringLiteral("&duplizieren"));
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) { tippen(d, QStringLiteral("x [m]"), QStringLiteral("9")); });
    });
    ASSERT_EQ(messwert->anzdiagramme, 3);

    const QString datei = pfad(QStringLiteral("geaendert.kzq"));
    speichernunter(datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << verlauf(p);
    const QList<QByteArray> z = f.readAll().split('\n');
    f.close();
    qsizetype kopf = -1;
    for (qsizetype i = 0; i < z.size(); ++i)
        if (z[i].trimmed() == "15 UMESSWERT04")
            kopf = i;
    ASSERT_GE(kopf, 0);
    ASSERT_LT(kopf + 2, z.size());
    EXPECT_EQ(z[kopf + 2].trimmed(), QByteArray("3")) << "the block does not count the diagrams left";

    hclientfenster->sendCommand(101);
    ASSERT_EQ(messwert->anzdiagramme, 0);
    laden(datei);
    ASSERT_EQ(messwert->anzdiagramme, 3) << verlauf(p);
    struct Erwartet {
        const char* name;
        double breite, links;
        float w1, t2, w2;
    };
    const Erwartet e[] = {{"Nr. 1", 1, 0, 10, 1, 11}, {"Nr. 3", 3, 0, 30, 3, 33}, {"NEU", 3, 9, 30, 3, 33}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const twerte_umesswer& r = messwert->rec(k);
        const Erwartet& x = e[k - 1];
        EXPECT_EQ(r.diagrammname.trimmed(), QString::fromLatin1(x.name));
        EXPECT_DOUBLE_EQ(r.g.breite, x.breite);
        EXPECT_DOUBLE_EQ(r.g.links, x.links);
        ASSERT_EQ(r.anzwerte, 2);
        EXPECT_EQ(r.t[1], 0.5f);
        EXPECT_EQ(r.mw[1], x.w1);
        EXPECT_EQ(r.t[2], x.t2);
        EXPECT_EQ(r.mw[2], x.w2);
    }
    EXPECT_TRUE(messwert->gesichert());
}

// ---------------------------------------------------------------------------
// Sheet clipboard

// A diagram with the full 500 pairs and one with none, both selected, are
// copied and pasted: the two copies follow the others, selected, with
// every pair and the style of their originals; after a save and a reload
// the four diagrams are as before and none is selected.
TEST_F(MessZweitKlemmbrett, FullAndEmptyDiagramsCrossTheClipboardAndTheDocument)
{
    neue(2);
    std::vector<std::pair<float, float>> z;
    for (int i = 1; i <= kMaxWertepaare; ++i)
        z.push_back({0.02f * float(i), 1.5f * float(i) - 100.0f});
    paare(1, z);
    twerte_umesswer& a = messwert->rec(1);
    a.logarithmisch = 5;
    a.liniendiagramm = 5;
    a.minlogmesswert = 0.001;
    a.maxmesswert = 1000;
    a.mitmesswerten = 5;
    a.textunter = QStringLiteral("oben#unten");
    a.messname = QStringLiteral("kf [m/s]");
    a.stift.r = 1;
    a.stift.g = 2;
    a.stift.b = 3;
    a.stift.penwidth = 1.25f;
    a.ro = 9;
    a.gr = 8;
    a.bl = 7;
    messwert->rec(2).anzwerte = 0;
    messwert->rec(2).g.breite = 6;

    auswahl().info(false);
    messwert->deselektieren();
    messwert->rec(1).g.selek = true;
    messwert->rec(2).g.selek = true;
    befehl(204);
    messwert->deselektieren();
    befehl(205);
    ASSERT_EQ(messwert->anzdiagramme, 4) << verlauf(p);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(messwert->istselektiert(k), k >= 3) << k;
    const twerte_umesswer& k3 = messwert->rec(3);
    ASSERT_EQ(k3.anzwerte, kMaxWertepaare);
    for (int j = 1; j <= kMaxWertepaare; ++j) {
        ASSERT_EQ(k3.t[j], a.t[j]) << j;
        ASSERT_EQ(k3.mw[j], a.mw[j]) << j;
    }
    EXPECT_EQ(k3.logarithmisch, 5);
    EXPECT_EQ(k3.liniendiagramm, 5);
    EXPECT_EQ(k3.mitmesswerten, 5);
    EXPECT_DOUBLE_EQ(k3.minlogmesswert, 0.001);
    EXPECT_DOUBLE_EQ(k3.maxmesswert, 1000);
    EXPECT_EQ(k3.textunter, a.textunter);
    EXPECT_EQ(k3.messname, a.messname);
    EXPECT_EQ(k3.stift.r, 1);
    EXPECT_EQ(k3.stift.b, 3);
    EXPECT_FLOAT_EQ(k3.stift.penwidth, 1.25f);
    EXPECT_EQ(k3.ro, 9);
    EXPECT_EQ(k3.bl, 7);
    EXPECT_EQ(messwert->rec(4).anzwerte, 0);
    EXPECT_DOUBLE_EQ(messwert->rec(4).g.breite, 6);

    const QByteArray vorher = block();
    const QString datei = pfad(QStringLiteral("kopien.kzq"));
    speichernunter(datei);
    hclientfenster->sendCommand(101);
    laden(datei);
    ASSERT_EQ(messwert->anzdiagramme, 4) << verlauf(p);
    EXPECT_EQ(s(QString::fromUtf8(block())), s(QString::fromUtf8(vorher)));
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(messwert->istselektiert(k)) << k;
}

// Two diagrams pasted into 29: the first takes place 30, selected; the
// second is refused with one "Zu viele Diagramme !!" box; the 29 keep
// their data.
TEST_F(MessZweitKlemmbrett, PasteOfTwoIntoTwentyNineKeepsWhatFits)
{
    neue(kMaxDiagramme - 1);
    for (int k = 1; k < kMaxDiagramme; ++k)
        messwert->rec(k).g.breite = k;
    auswahl().info(false);
    messwert->deselektieren();
    messwert->rec(4).g.selek = true;
    messwert->rec(7).g.selek = true;
    befehl(204);
    messwert->deselektieren();
    p.clear();
    dann(QStringLiteral("OK"));
    befehl(205);
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme) << verlauf(p);
    EXPECT_EQ(gezeigt(QStringLiteral("Zu viele Diagramme !!")).size(), 1u) << verlauf(p);
    EXPECT_DOUBLE_EQ(messwert->rec(30).g.breite, 4);
    EXPECT_TRUE(messwert->istselektiert(30));
    for (int k = 1; k < kMaxDiagramme; ++k) {
        EXPECT_DOUBLE_EQ(messwert->rec(k).g.breite, k) << k;
        EXPECT_FALSE(messwert->istselektiert(k)) << k;
    }
}

} // namespace
