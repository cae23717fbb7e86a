// The values dialogs of the inclinometer and penetrologger diagrams as the
// user meets them: what the inclinometer values dialog and its measurement
// chooser show when they open, what the next opening shows after "&fertig",
// "&Abbruch " and Escape, undo after the dialog and after an import, a word
// typed into a value, the count question at its edges, the axis and depth
// range fitted to imported values, and the viewer export read into a
// penetrologger diagram (what the dialog shows afterwards, a refused file,
// undo, and a file that holds more than one plot).
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "diagrams/penetro.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/templatedialog.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;

/// One value row of the inclinometer values dialog: number, depth and the
/// ids of its texts and edits.
struct IZeile {
    int nr = 0;
    QString tiefe;
    int nrid = 0, a = 0, b = 0;
};

std::vector<IZeile> inclinozeilen(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    const std::vector<int> ids = d.ids();
    std::vector<IZeile> r;
    for (size_t i = 0; i + 3 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i])).hasMatch() ||
            d.type(ids[i + 1]) != DialogControlType::Text || d.type(ids[i + 2]) != DialogControlType::Edit ||
            d.type(ids[i + 3]) != DialogControlType::Edit)
            continue;
        r.push_back({d.text(ids[i]).trimmed().toInt(), d.text(ids[i + 1]).trimmed(), ids[i], ids[i + 2], ids[i + 3]});
        i += 3;
    }
    return r;
}

/// One step row of the penetrologger values dialog.
struct PZeile {
    int nr = 0;
    QString tiefe;
    int mittel = 0, minimum = 0, maximum = 0;
};

std::vector<PZeile> penetrozeilen(TemplateDialog& d)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*\\d+$"));
    const std::vector<int> ids = d.ids();
    std::vector<PZeile> r;
    for (size_t i = 0; i + 4 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i])).hasMatch() ||
            d.type(ids[i + 1]) != DialogControlType::Text || d.type(ids[i + 2]) != DialogControlType::Edit ||
            d.type(ids[i + 3]) != DialogControlType::Edit || d.type(ids[i + 4]) != DialogControlType::Edit)
            continue;
        r.push_back({d.text(ids[i]).trimmed().toInt(), d.text(ids[i + 1]).trimmed(), ids[i + 2], ids[i + 3],
                     ids[i + 4]});
        i += 4;
    }
    return r;
}

/// The buttons of a dialog as the user reads them, in their order.
QStringList knoepfe(TemplateDialog& d)
{
    QStringList k;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
            k << lesbar(d.text(id));
    return k;
}

/// The other controls' texts (blanks aside), in their order.
QStringList texte(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::PushButton && d.type(id) != DialogControlType::DefaultButton &&
            d.type(id) != DialogControlType::Edit)
            t << d.text(id).trimmed();
    return t;
}

/// The id of the button whose caption, read by the user, is `text`.
int knopfid(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            lesbar(d.text(id)) == lesbar(text))
            return id;
    ADD_FAILURE() << "no button " << s(text) << " in " << s(d.title());
    return 0;
}

/// The caption (trimmed) of the first button holding `teil`.
QString knopfmit(TemplateDialog& d, const QString& teil)
{
    for (int id : d.ids())
        if ((d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) &&
            d.text(id).contains(teil))
            return d.text(id).trimmed();
    return QString();
}

/// `anzahl` values in measurement k: A = 0.25 i - 3, B = -0.5 i.
void reihe(twerte_inclino& r, int k, int anzahl)
{
    r.anzwerteab[k] = anzahl;
    for (int i = 1; i <= anzahl; ++i) {
        r.mwaa[k][size_t(i)] = 0.25f * float(i) - 3.0f;
        r.mwbb[k][size_t(i)] = -0.5f * float(i);
    }
}

class WerteImportPruefBasis : public InclinoFall
{
  protected:
    /// A click into the body of inclinometer 1: measurement k in the
    /// chooser, `imdialog` plans the values dialog until it ends, then the
    /// chooser's "&OK".
    void klick(int k, const std::function<void(Nutzer&)>& imdialog)
    {
        Nutzer n(p);
        n.knopf(QStringLiteral("Messung %1").arg(k, 2));
        imdialog(n);
        n.knopf(QStringLiteral("&OK"));
        n.los([] { inclino->messwerteeingabe(1); });
    }
    /// The penetrologger editor on the diagram `wahl`, its values dialog,
    /// `imdialog` until that dialog ends, then "fertig" and the menu bar.
    void penetrowerte(const QString& wahl, const std::function<void(Nutzer&)>& imdialog)
    {
        befehl(313, [&](Nutzer& n) {
            n.knopf(wahl);
            n.knopf(QStringLiteral("Messwerte ändern / ASCII-Datei lesen"));
            imdialog(n);
            n.knopf(QStringLiteral("fertig"));
            n.knopf(QStringLiteral("zur &Menüleiste"));
        });
    }
    void rueckgaengig() { befehl(201, [](Nutzer&) {}); }
};

using WerteImportPruefDialog = WerteImportPruefBasis;
using WerteImportPruefDatei = WerteImportPruefBasis;
using WerteImportPruefPenetro = WerteImportPruefBasis;

} // namespace

// ---------------------------------------------------------------------------
// The inclinometer values dialog and its chooser

// The values dialog of a measurement with 35 values: its title, its buttons
// in their order with "&fertig" as the default, the name and the letters in
// their edits, the display switches as stored, the column heads, every row
// with its depth and its two values with two decimals, rows 31.. in a
// second column beside the first, the cursor keys moving between the rows,
// and the note behind "? ".
TEST_F(WerteImportPruefDialog, WhatTheValuesDialogShowsWhenItOpens)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 3, 35);
    r.mwaa[3][7] = 1.234f;
    r.deltatiefe = 0.5;
    r.messwertbezeichnung[3] = QStringLiteral("Nullmessung");
    r.bucha[3] = QStringLiteral("P");
    r.buchb[3] = QStringLiteral("QQ");
    r.darsta[3] = 6;
    r.darstb[3] = 5;

    QString titel;
    QStringList k, t;
    bool fertigvorgabe = false, boxa = true, boxb = false, offen = false;
    QString name, ka, kb;
    std::vector<IZeile> z;
    std::vector<QString> werte;
    std::vector<std::pair<int, int>> wege;
    const size_t ab = p.size();
    klick(3, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            titel = d.title();
            k = knoepfe(d);
            t = texte(d);
            fertigvorgabe = d.isDefaultButton(knopfid(d, QStringLiteral("&fertig")));
            name = d.text(nach(d, QStringLiteral("Bezeichnung:"))).trimmed();
            ka = d.text(nach(d, QStringLiteral("Kürzel A:"))).trimmed();
            kb = d.text(nach(d, QStringLiteral("Kürzel B:"))).trimmed();
            boxa = d.isChecked(kasten(d, QStringLiteral("Messwert A darstellen")));
            boxb = d.isChecked(kasten(d, QStringLiteral("Messwert B darstellen")));
            z = inclinozeilen(d);
            ASSERT_EQ(z.size(), 35u);
            for (const IZeile& zeile : z)
                werte.push_back(d.text(zeile.a).trimmed() + QStringLiteral(" / ") + d.text(zeile.b).trimmed());
            // Layout: rows 1..30 one under the other, 31.. beside them.
            EXPECT_GT(d.rect(z[29].nrid).y, d.rect(z[0].nrid).y);
            EXPECT_EQ(d.rect(z[30].nrid).y, d.rect(z[0].nrid).y) << "row 31 heads the second column";
            EXPECT_GT(d.rect(z[30].nrid).x, d.rect(z[0].b).x);
            // Cursor keys between the rows' edits.
            auto weg = [&](int von, int taste, int soll) {
                d.setFocus(von);
                d.pressKey(von, taste);
                wege.push_back({soll, d.focusId()});
            };
            weg(z[0].a, platform::VK_DOWN, z[1].a);
            weg(z[2].b, platform::VK_UP, z[1].b);
            weg(z[29].a, platform::VK_DOWN, z[30].a);
            weg(z[31].b, platform::VK_UP, z[30].b);
            d.click(knopfid(d, QStringLiteral("? ")));
            offen = !d.isEnded();
        });
    });
    EXPECT_EQ(titel, QStringLiteral("Inklinometer"));
    EXPECT_EQ(k, (QStringList{QStringLiteral("vor"), QStringLiteral("zurück"), QStringLiteral("Abbruch"),
                              QStringLiteral("fertig"), QStringLiteral("löschen"), QStringLiteral("Klemmbrett lesen"),
                              QStringLiteral("?"), QStringLiteral("35 Messwerte ändern"),
                              QStringLiteral("A und B mit alpha umrechnen nach W und V"),
                              QStringLiteral("ASCII-Datei")}));
    EXPECT_TRUE(fertigvorgabe) << "\"&fertig\" is the default button";
    EXPECT_EQ(name, QStringLiteral("Nullmessung"));
    EXPECT_EQ(ka, QStringLiteral("P"));
    EXPECT_EQ(kb, QStringLiteral("QQ"));
    EXPECT_FALSE(boxa);
    EXPECT_TRUE(boxb);
    for (const char* kopf : {"Bezeichnung:", "Kürzel A:", "Kürzel B:", "Nr", "t [m]", "A [cm]", "B [cm]"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(kopf))) << kopf << " in " << s(t.join('|'));
    ASSERT_EQ(z.size(), 35u);
    for (size_t i = 0; i < z.size(); ++i)
        EXPECT_EQ(z[i].nr, int(i + 1));
    EXPECT_EQ(z[0].tiefe, QStringLiteral("0.00"));
    EXPECT_EQ(z[34].tiefe, QStringLiteral("17.00"));
    EXPECT_EQ(werte[0], QStringLiteral("-2.75 / -0.50"));
    EXPECT_EQ(werte[6], QStringLiteral("1.23 / -3.50"));
    EXPECT_EQ(werte[34], QStringLiteral("5.75 / -17.50"));
    for (size_t i = 0; i < wege.size(); ++i)
        EXPECT_EQ(wege[i].second, wege[i].first) << "cursor move " << i;
    EXPECT_TRUE(offen) << "the note leaves the dialog open";
    const QStringList m = meldungen(Protokoll(p.begin() + long(ab), p.end()));
    ASSERT_EQ(m.size(), 1) << verlauf(p);
    EXPECT_TRUE(m[0].contains(QStringLiteral(
        "Vorab in Excel oder einem Texteditor Werte (A und B => 4. und 6. Spalte) markieren und kopieren.")))
        << s(m[0]);
    EXPECT_EQ(r.mwaa[3][7], 1.234f) << "cancelled";
}

// The chooser of a diagram without values: its title, "&OK" as the default,
// thirty buttons four to a row without a mark, and neither of the two lines
// about measurements held. "&Abbruch " and Escape end it like "&OK", and
// nothing of the document changes.
TEST_F(WerteImportPruefDialog, ChooserWithoutValues)
{
    neueinclinos(1);
    datengesichert = true;
    const bool gesichert = inclino->gesichert();
    const QByteArray vorher = dokumentbytes();
    QString titel;
    QStringList k, t;
    bool okvorgabe = false;
    std::vector<platform::PixelRect> lage;
    for (const QString& ende : {QStringLiteral("&OK"), QStringLiteral("&Abbruch"), QString()}) {
        SCOPED_TRACE(s(ende.isEmpty() ? QStringLiteral("Escape") : ende));
        Nutzer n(p);
        n.knopf(ende, [&](TemplateDialog& d) {
            titel = d.title();
            k = knoepfe(d);
            t = texte(d);
            okvorgabe = d.isDefaultButton(knopfid(d, QStringLiteral("&OK")));
            lage.clear();
            for (int nr : {1, 4, 5})
                lage.push_back(d.rect(knopfid(d, QStringLiteral("Messung %1").arg(nr, 2))));
        });
        n.los([] { inclino->messwerteeingabe(1); });
        EXPECT_EQ(titel, QStringLiteral("Messung auswählen"));
        EXPECT_TRUE(okvorgabe);
        EXPECT_TRUE(k.contains(QStringLiteral("Abbruch"))) << s(k.join('|'));
        EXPECT_EQ(k.filter(QStringLiteral("Messung")).size(), 30) << s(k.join('|'));
        EXPECT_TRUE(k.filter(QStringLiteral("*")).isEmpty()) << s(k.join('|'));
        EXPECT_TRUE(k.contains(QStringLiteral("Messung  1")) && k.contains(QStringLiteral("Messung 30")))
            << s(k.join('|'));
        EXPECT_TRUE(t.filter(QStringLiteral("vorhanden")).isEmpty()) << s(t.join('|'));
        ASSERT_EQ(lage.size(), 3u);
        EXPECT_EQ(lage[0].y, lage[1].y) << "measurements 1 to 4 in one row";
        EXPECT_GT(lage[1].x, lage[0].x);
        EXPECT_GT(lage[2].y, lage[0].y) << "measurement 5 opens the next row";
        EXPECT_EQ(lage[2].x, lage[0].x);
    }
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(inclino->gesichert(), gesichert);
}

// What the next opening shows after each way of closing: "&fertig" keeps
// the typed name, letters, switches and value; "&Abbruch " and Escape give
// back the name and the value, and take neither the letters nor the
// switches typed in that same pass; the document stays as it was.
TEST_F(WerteImportPruefDialog, NextOpeningAfterFertigCancelAndEscape)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 2, 3);
    r.messwertbezeichnung[2] = QStringLiteral("Nullmessung");
    r.bucha[2] = QStringLiteral("A");
    r.buchb[2] = QStringLiteral("B");
    struct Fall {
        const char* name;
        QString knopf; // empty: Escape
        bool genommen;
    };
    const Fall faelle[] = {
        {"Abbruch", QStringLiteral("&Abbruch"), false},
        {"Escape", QString(), false},
        {"fertig", QStringLiteral("&fertig"), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datengesichert = true;
        const QByteArray vorher = dokumentbytes();
        const auto alt = std::make_unique<twerte_inclino>(r);
        klick(2, [&](Nutzer& n) {
            n.knopf(f.knopf, [](TemplateDialog& d) {
                tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Folgemessung"));
                tippen(d, QStringLiteral("Kürzel A:"), QStringLiteral("X"));
                tippen(d, QStringLiteral("Kürzel B:"), QStringLiteral("Y"));
                ankreuzen(d, QStringLiteral("Messwert A darstellen"), false);
                const auto z = inclinozeilen(d);
                ASSERT_EQ(z.size(), 3u);
                d.setText(z[1].a, QStringLiteral("4.5"));
            });
        });
        QString name, ka, kb, wert;
        bool boxa = false;
        klick(2, [&](Nutzer& n) {
            n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
                name = d.text(nach(d, QStringLiteral("Bezeichnung:"))).trimmed();
                ka = d.text(nach(d, QStringLiteral("Kürzel A:"))).trimmed();
                kb = d.text(nach(d, QStringLiteral("Kürzel B:"))).trimmed();
                boxa = d.isChecked(kasten(d, QStringLiteral("Messwert A darstellen")));
                const auto z = inclinozeilen(d);
                if (z.size() >= 2)
                    wert = d.text(z[1].a).trimmed();
            });
        });
        if (f.genommen) {
            EXPECT_EQ(name, QStringLiteral("Folgemessung"));
            EXPECT_EQ(ka, QStringLiteral("X"));
            EXPECT_EQ(kb, QStringLiteral("Y"));
            EXPECT_FALSE(boxa);
            EXPECT_EQ(wert, QStringLiteral("4.50"));
            EXPECT_EQ(r.mwaa[2][2], 4.5f);
            EXPECT_FALSE(datengesichert);
        } else {
            EXPECT_EQ(name, QStringLiteral("Nullmessung"));
            EXPECT_EQ(ka, QStringLiteral("A"));
            EXPECT_EQ(kb, QStringLiteral("B"));
            EXPECT_TRUE(boxa);
            EXPECT_EQ(wert, QStringLiteral("-2.50"));
            inclinogleich(r, *alt, f.name);
            EXPECT_EQ(dokumentbytes(), vorher) << "nothing of the document changes";
            EXPECT_TRUE(datengesichert);
        }
    }
}

// "&fertig" after typing is one undo step for the values; after "&vor" and "&fertig" each
// button is a step of its own: the first undo takes back the second page,
// the second the first page.
TEST_F(WerteImportPruefDialog, EachClosingButtonIsOneUndoStep)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 1, 100);
    klick(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            d.setText(inclinozeilen(d)[1].a, QStringLiteral("4.5"));
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Folgemessung"));
        });
    });
    ASSERT_EQ(r.mwaa[1][2], 4.5f);
    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).mwaa[1][2], -2.5f);
    // The name is taken from the dialog before the snapshot, so it stays.
    EXPECT_EQ(inclino->rec(1).messwertbezeichnung[1].trimmed(), QStringLiteral("Folgemessung"));
    EXPECT_EQ(inclino->rec(1).anzwerteab[1], 100);

    klick(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("&vor"), [](TemplateDialog& d) { d.setText(inclinozeilen(d)[2].b, QStringLiteral("7.25")); });
        n.knopf(QStringLiteral("&fertig"), [](TemplateDialog& d) {
            const auto z = inclinozeilen(d);
            ASSERT_FALSE(z.empty());
            ASSERT_EQ(z.back().nr, 100);
            d.setText(z.back().a, QStringLiteral("-9.75"));
        });
    });
    ASSERT_EQ(inclino->rec(1).mwbb[1][3], 7.25f);
    ASSERT_EQ(inclino->rec(1).mwaa[1][100], -9.75f);
    rueckgaengig();
    EXPECT_EQ(inclino->rec(1).mwaa[1][100], 22.0f) << "the second page is taken back";
    EXPECT_EQ(inclino->rec(1).mwbb[1][3], 7.25f) << "what \"&vor\" took over is a step of its own";
    rueckgaengig();
    EXPECT_EQ(inclino->rec(1).mwbb[1][3], -1.5f);
    EXPECT_EQ(inclino->anzinklinometer, 1);
}

// A word in a value edit: "&fertig" is refused with the builder's message,
// the dialog stays open with everything else typed still in place, and its
// "&Abbruch " then leaves the measurement as it was.
TEST_F(WerteImportPruefDialog, AWordInAValueIsRefused)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 1, 4);
    const auto alt = std::make_unique<twerte_inclino>(r);
    bool offen = false;
    QString name, wert;
    const size_t ab = p.size();
    klick(1, [&](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            const auto z = inclinozeilen(d);
            ASSERT_EQ(z.size(), 4u);
            tippen(d, QStringLiteral("Bezeichnung:"), QStringLiteral("Folgemessung"));
            d.setText(z[0].a, QStringLiteral("4.5"));
            d.setText(z[2].b, QStringLiteral("viel"));
            d.click(knopfid(d, QStringLiteral("&fertig")));
            offen = !d.isEnded();
            name = d.text(nach(d, QStringLiteral("Bezeichnung:"))).trimmed();
            wert = d.text(z[0].a).trimmed();
        });
    });
    EXPECT_TRUE(offen) << "the dialog stays";
    EXPECT_EQ(name, QStringLiteral("Folgemessung"));
    EXPECT_EQ(wert, QStringLiteral("4.5"));
    const QStringList m = meldungen(Protokoll(p.begin() + long(ab), p.end()));
    ASSERT_EQ(m.size(), 1) << verlauf(p);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Reelle Zahl: Eingabefehler in Eingabebox Nr. "))) << s(m[0]);
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("Reelle Zahl erwartet !"))) << s(m[0]);
    inclinogleich(r, *alt, "after the refused word and the cancel");
}

// The count question: its title and prompt; 0 and -3 are too small and 501
// too large, each said and asked again; 500 into an empty measurement gives
// 500 rows of 0 with the last page 441..500, and "&Abbruch " gives back the
// empty measurement. Raised from 10 to 500, the ten values stand in rows
// 491..500.
TEST_F(WerteImportPruefDialog, CountQuestionAtItsEdges)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    QString frage;
    QStringList aufprompt;
    QString knopf500, letzte;
    auto eintippen = [](const QString& zahl) {
        return [zahl](TemplateDialog& d) { tippen(d, QStringLiteral("Anzahl Messwerte"), zahl); };
    };
    const size_t ab = p.size();
    klick(4, [&](Nutzer& n) {
        n.knopf(QStringLiteral("0 Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            frage = d.title();
            aufprompt = texte(d);
            tippen(d, QStringLiteral("Anzahl Messwerte"), QStringLiteral("0"));
        });
        n.knopf(QStringLiteral("&OK"), eintippen(QStringLiteral("-3")));
        n.knopf(QStringLiteral("&OK"), eintippen(QStringLiteral("501")));
        n.knopf(QStringLiteral("&OK"), eintippen(QStringLiteral("500")));
        for (int i = 0; i < 8; ++i)
            n.knopf(QStringLiteral("&vor"));
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            knopf500 = knopfmit(d, QStringLiteral("Messwerte ändern"));
            const auto z = inclinozeilen(d);
            if (!z.empty())
                letzte = QStringLiteral("%1..%2 %3").arg(z.front().nr).arg(z.back().nr).arg(d.text(z.back().a).trimmed());
        });
    });
    EXPECT_EQ(frage, QStringLiteral("Messwerte"));
    EXPECT_TRUE(aufprompt.filter(QStringLiteral("Anzahl Messwerte")).size() == 1) << s(aufprompt.join('|'));
    const QStringList m = meldungen(Protokoll(p.begin() + long(ab), p.end()));
    ASSERT_EQ(m.size(), 3) << verlauf(p);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Zahl ist zu klein !"))) << s(m[0]);
    EXPECT_TRUE(m[1].contains(QStringLiteral("Zahl ist zu klein !"))) << s(m[1]);
    EXPECT_TRUE(m[2].contains(QStringLiteral("Zahl ist zu groß !"))) << s(m[2]);
    EXPECT_EQ(knopf500, QStringLiteral("500 Messwerte ändern"));
    EXPECT_EQ(letzte, QStringLiteral("441..500 0.00"));
    EXPECT_EQ(r.anzwerteab[4], 0) << "cancelled";

    reihe(r, 4, 10);
    klick(4, [&](Nutzer& n) {
        n.knopf(QStringLiteral("10 Messwerte ändern"));
        n.knopf(QStringLiteral("&OK"), eintippen(QStringLiteral("500")));
        n.knopf(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(r.anzwerteab[4], 500);
    EXPECT_EQ(r.mwaa[4][490], 0.0f);
    EXPECT_EQ(r.mwbb[4][490], 0.0f);
    EXPECT_EQ(r.mwaa[4][491], -2.75f);
    EXPECT_EQ(r.mwaa[4][500], -0.5f);
    EXPECT_EQ(r.mwbb[4][500], -5.0f);
}

// ---------------------------------------------------------------------------
// Values brought in from the clipboard and from files

// Rows pasted from the clipboard: the question's title, text and buttons;
// the import and the "&fertig" after it are undo steps of their own, and
// two undos give back the measurement, the depth step, the axis and the
// depth range exactly as they were.
TEST_F(WerteImportPruefDatei, ClipboardImportAndItsUndo)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    reihe(r, 1, 2);
    r.deltatiefe = 0.75;
    klick(1, [](Nutzer& n) { n.knopf(QStringLiteral("&fertig")); });
    const QByteArray vorher = dokumentbytes();
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Tiefe\tDatum\tNr\tA\tx\tB\ty\r\n"
                                                          "0\t1\t2\t-1.5\t3\t7.5\t4\r\n"
                                                          "0.5\t1\t2\t2.25\t3\t0\t4\r\n"
                                                          "1.0\t1\t2\t0.5\t3\t-0.25\t4\r\n"
                                                          "12.5\t1\t2\t1\t3\t1\t4\r\n")));
    p.clear();
    klick(1, [](Nutzer& n) {
        n.knopf(QStringLiteral("Klemmbrett lesen"));
        n.meldung(1);
        n.knopf(QStringLiteral("&fertig"));
    });
    Gezeigt frage;
    for (const Gezeigt& g : p)
        if (g.art == ModalKind::MessageBox)
            frage = g;
    EXPECT_EQ(frage.titel.trimmed(), QStringLiteral("Bestätigen")) << verlauf(p);
    EXPECT_EQ(frage.texte.join(QStringLiteral(" / ")), QStringLiteral("4 Messungen vorhanden. / Jetzt einlesen ?"));
    EXPECT_EQ(frage.knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")}));
    ASSERT_EQ(r.anzwerteab[1], 4);
    EXPECT_EQ(r.mwaa[1][1], -1.5f);
    EXPECT_EQ(r.mwbb[1][1], 7.5f);
    EXPECT_EQ(r.mwaa[1][4], 1.0f);
    EXPECT_EQ(r.deltatiefe, 0.5);
    EXPECT_EQ(r.g.hoehe, 12.5);
    EXPECT_EQ(r.minmesswert, -8);
    EXPECT_EQ(r.maxmesswert, 8);
    EXPECT_EQ(r.dmesswert, 4);

    rueckgaengig();
    rueckgaengig();
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    EXPECT_EQ(inclino->rec(1).anzwerteab[1], 2);
    EXPECT_EQ(inclino->rec(1).deltatiefe, 0.75);
    EXPECT_EQ(inclino->rec(1).maxmesswert, 5);
    EXPECT_EQ(inclino->rec(1).g.hoehe, 10);
    EXPECT_EQ(dokumentbytes(), vorher) << "two undos give back the document of before the import";
}

// The axis and the depth range after a file import, from axes and data
// that the other cases leave out: negative values only, an axis already
// wider than the data (its spacing kept), an axis wider on one side only,
// whole-number extremes, a box already deeper than the data, and files
// whose first fields hold no depth.
TEST_F(WerteImportPruefDatei, AxisAndDepthRangeFittedToFileValues)
{
    neueinclinos(1);
    twerte_inclino& r = inclino->rec(1);
    struct Achse {
        double min, max, d, hoehe, deltatiefe;
    };
    struct Fall {
        const char* name;
        QByteArray datei;
        Achse vorher, nachher;
        int anzahl;
    };
    const std::vector<Fall> faelle = {
        {"negative values only: the minimum widens, the spacing follows the maximum",
         "0\tx\tA\t-7.5\tB\t-1\r\n0.5\tx\tA\t-0.5\tB\t-2\r\n", {-5, 5, 1.5, 10, 0.75}, {-8, 5, 2, 10, 0.5}, 2},
        {"an axis wider than the data stays with its spacing",
         "0\tx\tA\t-3.2\tB\t1\r\n1\tx\tA\t2.5\tB\t0\r\n", {-20, 20, 7, 10, 0.75}, {-20, 20, 7, 10, 1}, 2},
        {"a minimum already wider stays, the maximum widens",
         "0\tx\tA\t7.5\tB\t-1\r\n0.25\tx\tA\t0\tB\t0\r\n", {-20, 3, 1, 10, 0.75}, {-20, 8, 4, 10, 0.25}, 2},
        {"whole-number extremes go one further",
         "0\tx\tA\t3\tB\t-2\r\n0.5\tx\tA\t1\tB\t1\r\n", {-2, 3, 1, 10, 0.75}, {-4, 4, 2, 10, 0.5}, 2},
        {"a box deeper than the data keeps its depth",
         "0\tx\tA\t1\tB\t1\r\n2\tx\tA\t1\tB\t1\r\n4\tx\tA\t1\tB\t1\r\n", {-5, 5, 2, 30, 0.75}, {-5, 5, 2, 30, 2}, 3},
        {"no depths at all: step and depth range stay",
         "BK1\tx\tA\t1\tB\t1\r\nBK2\tx\tA\t2\tB\t2\r\nBK3\tx\tA\t3\tB\t3\r\n", {-5, 5, 2, 10, 0.75},
         {-5, 5, 2, 10, 0.75}, 3},
        {"the last depth found counts, also before a line without one",
         "0\tx\tA\t1\tB\t1\r\n12\tx\tA\t1\tB\t1\r\nBK\tx\tA\t1\tB\t1\r\n", {-5, 5, 2, 10, 0.75},
         {-5, 5, 2, 12, 12}, 3},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.minmesswert = f.vorher.min;
        r.maxmesswert = f.vorher.max;
        r.dmesswert = f.vorher.d;
        r.g.hoehe = f.vorher.hoehe;
        r.deltatiefe = f.vorher.deltatiefe;
        reihe(r, 1, 1);
        const QString datei = schreiben(QStringLiteral("achse%1.txt").arg(++nr), f.datei);
        p.clear();
        klick(1, [&](Nutzer& n) {
            n.knopf(QStringLiteral("ASCII-Datei"));
            n.datei(datei);
            n.knopf(QStringLiteral("&fertig"));
        });
        EXPECT_TRUE(meldungen(p).isEmpty()) << verlauf(p);
        EXPECT_EQ(r.anzwerteab[1], f.anzahl);
        EXPECT_EQ(r.minmesswert, f.nachher.min);
        EXPECT_EQ(r.maxmesswert, f.nachher.max);
        EXPECT_EQ(r.dmesswert, f.nachher.d);
        EXPECT_EQ(r.g.hoehe, f.nachher.hoehe);
        EXPECT_EQ(r.deltatiefe, f.nachher.deltatiefe);
    }
}

// ---------------------------------------------------------------------------
// The viewer export read into a penetrologger diagram

namespace
{
/// An export of the viewer program with the given lines after the count.
QByteArray penetroexport(const QString& nachkopf)
{
    return (QStringLiteral("Eijkelkamp Penetro Viewer Vs. 6.08\t13.12.2026\r\nProjekt\tWeide\r\n") + nachkopf)
        .toLatin1();
}

/// Diagram 1 of the penetrologger named "Alt" with three steps.
void altdiagramm()
{
    penetro->anzpenetrometer = 1;
    twerte_penetro& r = penetro->rec(1);
    r.diagrammname = QStringLiteral("Alt");
    r.anzwerte = 3;
    for (int i = 1; i <= 3; ++i) {
        r.mwmit[size_t(i)] = i + 0.25;
        r.mwaa[size_t(i)] = i - 0.5;
        r.mwbb[size_t(i)] = i + 0.75;
    }
}
} // namespace

// After an import the values dialog opens again under the plot's name with
// the imported steps; a plot whose last penetration has no readings gives
// its name and no rows. Undo goes back past the import to the former name
// and steps.
TEST_F(WerteImportPruefPenetro, ImportedPlotShownAndUndone)
{
    altdiagramm();
    penetrowerte(QStringLiteral("Alt"), [](Nutzer& n) { n.knopf(QStringLiteral("&fertig")); });
    const QByteArray vorher = dokumentbytes();
    const QString datei = schreiben(QStringLiteral("wiese3.txt"),
                                    penetroexport(QStringLiteral("Anzahl Pen./Plot\t2\r\nPENETRATION DATA\r\n"
                                                                 "Wiese3-1\t52.3\t13.1\t0.5\t1.25\t2\t3.5\r\n"
                                                                 "Wiese3-2\t52.3\t13.1\t1.5\t0.75\t2\t4.5\r\n")));
    QString titel, knopf;
    std::vector<QStringList> gezeigt;
    penetrowerte(QStringLiteral("Alt"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("ASCII-Datei lesen"));
        n.datei(datei);
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            titel = d.title();
            knopf = knopfmit(d, QStringLiteral("Messwerte ändern"));
            for (const PZeile& z : penetrozeilen(d))
                gezeigt.push_back({QString::number(z.nr), z.tiefe, d.text(z.mittel).trimmed(),
                                   d.text(z.minimum).trimmed(), d.text(z.maximum).trimmed()});
        });
    });
    EXPECT_TRUE(meldungen(p).isEmpty()) << verlauf(p);
    EXPECT_EQ(titel.trimmed(), QStringLiteral("Wiese3"));
    EXPECT_EQ(knopf, QStringLiteral("4 Messwerte ändern"));
    ASSERT_EQ(gezeigt.size(), 4u) << verlauf(p);
    EXPECT_EQ(gezeigt[0], (QStringList{"1", "0.00", "1.00", "0.50", "1.50"}));
    EXPECT_EQ(gezeigt[1], (QStringList{"2", "0.01", "1.00", "0.75", "1.25"}));
    EXPECT_EQ(gezeigt[3], (QStringList{"4", "0.03", "4.00", "3.50", "4.50"}));
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_EQ(r.diagrammname, QStringLiteral("Wiese3"));
    ASSERT_EQ(r.anzwerte, 4);
    EXPECT_EQ(r.mwmit[2], 1.0);
    EXPECT_EQ(r.deltatiefe, 0.01);

    rueckgaengig();
    rueckgaengig();
    ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
    EXPECT_EQ(penetro->rec(1).diagrammname, QStringLiteral("Alt"));
    EXPECT_EQ(penetro->rec(1).anzwerte, 3);
    EXPECT_EQ(penetro->rec(1).mwmit[2], 2.25);
    EXPECT_EQ(dokumentbytes(), vorher);

    // The last penetration without readings: the name, and no rows.
    const QString leer = schreiben(QStringLiteral("leer.txt"),
                                   penetroexport(QStringLiteral("Anzahl Pen./Plot\t2\r\nPENETRATION DATA\r\n"
                                                                "Acker9-1\t52.3\t13.1\t0.5\t1.25\r\n"
                                                                "Acker9-2\t52.3\t13.1\t\t1.5\r\n")));
    size_t zeilen = 99;
    titel.clear();
    knopf.clear();
    p.clear();
    penetrowerte(QStringLiteral("Alt"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("ASCII-Datei lesen"));
        n.datei(leer);
        n.knopf(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            titel = d.title();
            knopf = knopfmit(d, QStringLiteral("Messwerte ändern"));
            zeilen = penetrozeilen(d).size();
        });
    });
    EXPECT_TRUE(meldungen(p).isEmpty()) << verlauf(p);
    EXPECT_EQ(titel.trimmed(), QStringLiteral("Acker9"));
    EXPECT_EQ(knopf, QStringLiteral("0 Messwerte ändern"));
    EXPECT_EQ(zeilen, 0u);
    EXPECT_EQ(penetro->rec(1).anzwerte, 0);
    EXPECT_EQ(penetro->rec(1).diagrammname, QStringLiteral("Acker9"));
}

// A refused export: "Fehler" / "Datei ungeeignet !", the values dialog ends
// (the editor's menu comes next), the diagram keeps its name and steps, but
// what was typed on the shown page before the button stays taken over; an
// undo takes that back too.
TEST_F(WerteImportPruefPenetro, RefusedExportKeepsTheTypedPage)
{
    struct Fall {
        const char* name;
        QByteArray datei;
    };
    const Fall faelle[] = {
        {"another version",
         QByteArray("Eijkelkamp Penetro Viewer Vs. 6.07\r\nAnzahl Pen./Plot\t1\r\nPENETRATION DATA\r\n"
                    "P-1\t0\t0\t1\t2\r\n")},
        {"a count that is no whole number",
         penetroexport(QStringLiteral("Anzahl Pen./Plot\tzwei\r\nPENETRATION DATA\r\nP-1\t0\t0\t1\t2\r\n"))},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        altdiagramm();
        const QString datei = schreiben(QStringLiteral("falsch%1.txt").arg(++nr), f.datei);
        p.clear();
        penetrowerte(QStringLiteral("Alt"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("ASCII-Datei lesen"), [](TemplateDialog& d) {
                const auto z = penetrozeilen(d);
                ASSERT_EQ(z.size(), 3u);
                d.setText(z[0].mittel, QStringLiteral("8.5"));
                d.setText(z[2].maximum, QStringLiteral("9.25"));
            });
            n.datei(datei);
        });
        const QStringList m = meldungen(p);
        ASSERT_EQ(m.size(), 1) << verlauf(p);
        EXPECT_EQ(m[0].trimmed(), QStringLiteral("Fehler: Datei ungeeignet !"));
        const twerte_penetro& r = penetro->rec(1);
        EXPECT_EQ(r.diagrammname, QStringLiteral("Alt"));
        ASSERT_EQ(r.anzwerte, 3);
        EXPECT_EQ(r.mwmit[1], 8.5) << "taken over before the file was read";
        EXPECT_EQ(r.mwbb[3], 9.25);
        EXPECT_EQ(r.mwmit[2], 2.25);

        rueckgaengig();
        ASSERT_EQ(penetro->anzpenetrometer, 1) << verlauf(p);
        EXPECT_EQ(penetro->rec(1).mwmit[1], 1.25);
        EXPECT_EQ(penetro->rec(1).mwbb[3], 3.75);
    }
}

// Only the plot after the first marker is read: a second plot further down
// the file changes nothing; a count line given twice before the marker
// counts with its last value; a single penetration is its own mean,
// minimum and maximum.
TEST_F(WerteImportPruefPenetro, WhatOfTheFileIsRead)
{
    struct Fall {
        const char* name;
        QByteArray datei;
        QString plot;
        std::vector<std::array<double, 3>> schritte; // mean, minimum, maximum
    };
    const std::vector<Fall> faelle = {
        {"a second plot after the first",
         penetroexport(QStringLiteral("Anzahl Pen./Plot\t2\r\nPENETRATION DATA\r\n"
                                      "Nord-1\t0\t0\t1\t3\r\n"
                                      "Nord-2\t0\t0\t2\t1\r\n"
                                      "Anzahl Pen./Plot\t1\r\nPENETRATION DATA\r\n"
                                      "Sued-1\t0\t0\t9\t9\t9\t9\r\n")),
         QStringLiteral("Nord"),
         {{1.5, 1, 2}, {2, 1, 3}}},
        {"the count given twice before the marker",
         penetroexport(QStringLiteral("Anzahl Pen./Plot\t5\r\nKonus\t1 cm2\r\nAnzahl Pen./Plot\t2\r\n"
                                      "PENETRATION DATA\r\n"
                                      "Ost-1\t0\t0\t1\t3\r\n"
                                      "Ost-2\t0\t0\t2\t1\r\n")),
         QStringLiteral("Ost"),
         {{1.5, 1, 2}, {2, 1, 3}}},
        {"one penetration",
         penetroexport(QStringLiteral("Anzahl Pen./Plot\t1\r\nPENETRATION DATA\r\nWest-1\t0\t0\t0.75\t2,5\t1\r\n")),
         QStringLiteral("West"),
         {{0.75, 0.75, 0.75}, {2.5, 2.5, 2.5}, {1, 1, 1}}},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        altdiagramm();
        const QString datei = schreiben(QStringLiteral("plot%1.txt").arg(++nr), f.datei);
        p.clear();
        penetrowerte(QStringLiteral("Alt"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("ASCII-Datei lesen"));
            n.datei(datei);
            n.knopf(QStringLiteral("&fertig"));
        });
        EXPECT_TRUE(meldungen(p).isEmpty()) << verlauf(p);
        const twerte_penetro& r = penetro->rec(1);
        EXPECT_EQ(r.diagrammname, f.plot);
        ASSERT_EQ(r.anzwerte, int(f.schritte.size()));
        for (size_t i = 0; i < f.schritte.size(); ++i) {
            EXPECT_DOUBLE_EQ(r.mwmit[i + 1], f.schritte[i][0]) << "step " << i + 1;
            EXPECT_DOUBLE_EQ(r.mwaa[i + 1], f.schritte[i][1]) << "step " << i + 1;
            EXPECT_DOUBLE_EQ(r.mwbb[i + 1], f.schritte[i][2]) << "step " << i + 1;
        }
    }
}
