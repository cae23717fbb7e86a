// The measured-value diagrams as the user meets them: the editor command
// 310 with its chooser, item, base-data, values, count and pen dialogs
// answered as a user would (values typed, cancelled, out of range, at the
// limits of the record), the clipboard paste of a spreadsheet table, the
// sheet clipboard (copy 204, paste 205) and the document (save 105, load
// 102), and the scene paint where its labels can be read off the trace.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "diagrams/messwert.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "dialogs/statusbar.h"
#include "sheet/auswahl.h"

#include "tests/diagrams/messnutzer.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;
using messnutzer::feld;
using messnutzer::klick;
using messnutzer::s;
using messnutzer::tippen;

/// One row of the values dialog: number, depth edit, value edit.
struct Paar {
    int nr = 0;
    QString tiefe, wert;
    int tiefeid = 0, wertid = 0;
};

/// The rows of the values dialog in control order.
std::vector<Paar> paare(TemplateDialog& d)
{
    std::vector<Paar> z;
    const std::vector<int> ids = d.ids();
    static const QRegularExpression zahl(QStringLiteral("^\\d+$"));
    for (size_t i = 0; i + 2 < ids.size(); ++i) {
        if (d.type(ids[i]) != DialogControlType::Text || !zahl.match(d.text(ids[i]).trimmed()).hasMatch())
            continue;
        if (d.type(ids[i + 1]) != DialogControlType::Edit || d.type(ids[i + 2]) != DialogControlType::Edit)
            continue;
        z.push_back({d.text(ids[i]).trimmed().toInt(), d.text(ids[i + 1]).trimmed(),
                     d.text(ids[i + 2]).trimmed(), ids[i + 1], ids[i + 2]});
        i += 2;
    }
    return z;
}

/// The first and last pair number a values dialog shows ("" when none).
QString seite(TemplateDialog& d)
{
    const auto z = paare(d);
    if (z.empty())
        return QString();
    return QStringLiteral("%1..%2").arg(z.front().nr).arg(z.back().nr);
}

/// The row of pair `nr` on the page (null when not shown).
const Paar* paar(const std::vector<Paar>& z, int nr)
{
    for (const Paar& p : z)
        if (p.nr == nr)
            return &p;
    return nullptr;
}

/// A spreadsheet table of `n` rows: depth 0.1·i, value i (i = n..1, so the
/// rows come unsorted), TAB-separated.
QString tabelle(int n)
{
    QString t;
    for (int i = n; i >= 1; --i)
        t += QStringLiteral("%1\t%2\r\n").arg(0.1 * i, 0, 'f', 1).arg(i);
    return t;
}

/// The texts of a scene trace ("text x y ... "quoted"").
QStringList texte(const QString& trace)
{
    QStringList t;
    static const QRegularExpression re(QStringLiteral("^text .*\"(.*)\"$"));
    for (const QString& z : trace.split(QLatin1Char('\n'))) {
        const auto m = re.match(z);
        if (m.hasMatch())
            t << m.captured(1);
    }
    return t;
}

/// The x range of every fill in colour (r, g, b) of a trace, in device units.
std::vector<std::pair<int, int>> fuellungen(const QString& trace, const QString& farbe)
{
    std::vector<std::pair<int, int>> b;
    for (const QString& z : trace.split(QLatin1Char('\n'))) {
        if (!z.startsWith(QStringLiteral("fill ") + farbe + QLatin1Char(' ')))
            continue;
        const QStringList f = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int lo = INT_MAX, hi = INT_MIN;
        for (qsizetype i = 5; i + 1 < f.size(); i += 2) {
            lo = std::min(lo, f[i].toInt());
            hi = std::max(hi, f[i].toInt());
        }
        b.push_back({lo, hi});
    }
    return b;
}

/// The size a trace wrote the text `wort` in (-1 when it is not there).
double textgroesse(const QString& trace, const QString& wort)
{
    for (const QString& z : trace.split(QLatin1Char('\n'))) {
        if (!z.startsWith(QStringLiteral("text ")) || !z.endsWith(QLatin1Char('"') + wort + QLatin1Char('"')))
            continue;
        const QStringList f = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 6)
            return f[5].toDouble();
    }
    return -1;
}

class Messdiagrammpruefung : public messnutzer::MessTest
{
  protected:
    /// The base data of diagram `diagramm`: `eingeben` types, then `knopf`.
    void grunddaten(const QString& diagramm, std::function<void(TemplateDialog&)> eingeben,
                    const QString& knopf = QStringLiteral("&OK"))
    {
        editor(diagramm, [&] {
            dann(QStringLiteral("&Grunddaten"));
            dann(knopf, eingeben);
        });
    }

    /// The values dialog of diagram 1: `imdialog` plans its steps, the
    /// last one ending it.
    void messwerte(const std::function<void()>& imdialog)
    {
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("&Messwerte ändern"));
            imdialog();
        });
    }

    /// Message boxes shown, as "title: text".
    QStringList meldungen() const
    {
        QStringList m;
        for (const Gezeigt& g : p)
            if (g.art == platform::ModalKind::MessageBox || g.titel == QStringLiteral("Fehler") ||
                g.titel == QStringLiteral("Bestätigen"))
                m << g.titel + QStringLiteral(": ") + g.text + g.texte.join(QLatin1Char('/'));
        return m;
    }

    /// Answers what comes next: a file dialog with `datei`, every box or
    /// dialog with its first button (noted in the protocol). The unused
    /// answers are cleared after the command.
    void allesja(const QString& datei)
    {
        for (int i = 0; i < 8; ++i)
            platform::queueResponder([this, datei](platform::ModalRequest& r) {
                Gezeigt g;
                g.art = r.kind;
                g.titel = r.title;
                g.text = r.text;
                if (r.kind == platform::ModalKind::FileDialog) {
                    p.push_back(g);
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
                    return 1;
                }
                if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                    auto& d = *static_cast<TemplateDialog*>(r.object);
                    g.titel = d.title();
                    int erster = 0;
                    for (int id : d.ids()) {
                        g.texte << d.text(id);
                        const auto t = d.type(id);
                        if (!erster && (t == DialogControlType::PushButton || t == DialogControlType::DefaultButton))
                            erster = id;
                    }
                    p.push_back(g);
                    if (erster)
                        d.click(erster);
                    else
                        d.pressEscape();
                    return 0;
                }
                p.push_back(g);
                return 1;
            });
    }

};

// ---------------------------------------------------------------------------
// Editor, item and base data

// A new diagram edited through every field of its base data and the item
// dialog: the record holds what was typed, the document is marked unsaved,
// and a save and a reload of the document give every field back.
TEST_F(Messdiagrammpruefung, NewDiagramTypedByTheUserSurvivesSaveAndReload)
{
    dann(QStringLiteral("&neues"));
    dann(QStringLiteral("&Grunddaten"), [](TemplateDialog& d) {
        klick(d, QStringLiteral("L&iniendiagramm"));
        EXPECT_TRUE(d.typeText(112, QStringLiteral("Probe#Labor")));
    });
    dann(QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(102, QStringLiteral("BK 12")));
        EXPECT_TRUE(d.typeText(104, QStringLiteral("Glühverlust [%]")));
        tippen(d, QStringLiteral("x [m]"), QStringLiteral("12.5"));
        tippen(d, QStringLiteral("Höhe  [m]"), QStringLiteral("101.25"));
        tippen(d, QStringLiteral("Höhenversatz  [m]"), QStringLiteral("-0.5"));
        tippen(d, QStringLiteral("Diagrammbreite [m]"), QStringLiteral("3"));
        tippen(d, QStringLiteral("Diagrammtiefe [m]"), QStringLiteral("6"));
        tippen(d, QStringLiteral("Delta Tiefe [m]"), QStringLiteral("1"));
        tippen(d, QStringLiteral("minimaler Messwert"), QStringLiteral("5"));
        tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("45"));
        tippen(d, QStringLiteral("Delta Messwert"), QStringLiteral("10"));
        tippen(d, QStringLiteral("Balkenbreite [m]"), QStringLiteral("0,3"));
        klick(d, QStringLiteral("&Diagramm nach rechts"));
        const int tiefe = steuerelement(d, QStringLiteral("&Tiefe beschriften"));
        EXPECT_TRUE(d.typeText(tiefe + 2, QStringLiteral("1.8")));
        const int werte = steuerelement(d, QStringLiteral("&Messwerte beschriften"));
        EXPECT_FALSE(d.isEnabled(werte + 2)) << "the size is off while the box is not ticked";
        d.click(werte);
        EXPECT_TRUE(d.isEnabled(werte + 2));
        EXPECT_TRUE(d.typeText(werte + 2, QStringLiteral("3.5")));
    });
    dann(QStringLiteral("&fertig"));
    dann(QStringLiteral("zur &Menüleiste"));
    befehl(310);

    ASSERT_EQ(messwert->anzdiagramme, 1);
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.diagrammname, QStringLiteral("BK 12"));
    EXPECT_EQ(r.messname, QStringLiteral("Glühverlust [%]"));
    EXPECT_EQ(r.liniendiagramm, 5);
    EXPECT_EQ(r.logarithmisch, 6);
    EXPECT_EQ(r.textunter, QStringLiteral("Probe#Labor"));
    EXPECT_DOUBLE_EQ(r.g.links, 12.5);
    EXPECT_DOUBLE_EQ(r.g.oben, 101.25);
    EXPECT_DOUBLE_EQ(r.g.doben, -0.5);
    EXPECT_DOUBLE_EQ(r.g.breite, 3);
    EXPECT_DOUBLE_EQ(r.g.hoehe, 6);
    EXPECT_DOUBLE_EQ(r.dhoehe, 1);
    EXPECT_DOUBLE_EQ(r.minmesswert, 5);
    EXPECT_DOUBLE_EQ(r.maxmesswert, 45);
    EXPECT_DOUBLE_EQ(r.dmesswert, 10);
    EXPECT_DOUBLE_EQ(r.balkenbreite, 0.3) << "a decimal comma is a point";
    EXPECT_EQ(r.boolrechts, 6);
    EXPECT_EQ(r.booltiefe, 5);
    EXPECT_DOUBLE_EQ(r.rmag_achsen, 18);
    EXPECT_EQ(r.mitmesswerten, 5);
    EXPECT_DOUBLE_EQ(r.rmag_messwerte, 35);
    EXPECT_FALSE(datengesichert);

    einfuegen(QStringLiteral("0.5\t12.25\r\n2.0\t40\r\n1,25\t7,5\r\n"), QStringLiteral("BK 12"));
    ASSERT_EQ(messwert->rec(1).anzwerte, 3);

    const twerte_umesswer vorher = messwert->rec(1);
    const QString datei = pfad(QStringLiteral("diagramm.kzq"));
    speichernunter(datei);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(p);
    EXPECT_TRUE(messwert->gesichert());
    hclientfenster->sendCommand(101);
    ASSERT_EQ(messwert->anzdiagramme, 0);
    laden(datei);
    ASSERT_EQ(messwert->anzdiagramme, 1) << verlauf(p);
    const twerte_umesswer& n = messwert->rec(1);
    EXPECT_EQ(n.diagrammname, vorher.diagrammname);
    EXPECT_EQ(n.messname, vorher.messname);
    EXPECT_EQ(n.textunter, vorher.textunter);
    EXPECT_EQ(n.liniendiagramm, 5);
    EXPECT_EQ(n.boolrechts, 6);
    EXPECT_EQ(n.mitmesswerten, 5);
    for (auto [a, b] : {std::pair{n.g.links, vorher.g.links}, {n.g.oben, vorher.g.oben},
                        {n.g.doben, vorher.g.doben}, {n.g.breite, vorher.g.breite}, {n.g.hoehe, vorher.g.hoehe},
                        {n.dhoehe, vorher.dhoehe}, {n.minmesswert, vorher.minmesswert},
                        {n.maxmesswert, vorher.maxmesswert}, {n.dmesswert, vorher.dmesswert},
                        {n.balkenbreite, vorher.balkenbreite}, {n.rmag_achsen, vorher.rmag_achsen},
                        {n.rmag_messwerte, vorher.rmag_messwerte}})
        EXPECT_DOUBLE_EQ(a, b);
    ASSERT_EQ(n.anzwerte, 3);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(n.t[j], vorher.t[j]) << j;
        EXPECT_EQ(n.mw[j], vorher.mw[j]) << j;
    }
    EXPECT_EQ(n.t[2], 1.25f) << "pairs are sorted by depth when the values dialog ends";
    EXPECT_EQ(n.mw[2], 7.5f);
}

// "&Abbruch " in the base data leaves every field as it was.
TEST_F(Messdiagrammpruefung, BaseDataCancelKeepsEverything)
{
    neue(1);
    const twerte_umesswer vorher = messwert->rec(1);
    grunddaten(
        QStringLiteral("Nr. 1"),
        [](TemplateDialog& d) {
            EXPECT_TRUE(d.typeText(102, QStringLiteral("anders")));
            tippen(d, QStringLiteral("x [m]"), QStringLiteral("33"));
            tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("0"));
            tippen(d, QStringLiteral("Diagrammtiefe [m]"), QStringLiteral("9"));
            klick(d, QStringLiteral("&Diagramm nach rechts"));
        },
        QStringLiteral("&Abbruch"));
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.diagrammname, vorher.diagrammname);
    EXPECT_EQ(r.g.links, vorher.g.links);
    EXPECT_EQ(r.g.hoehe, vorher.g.hoehe);
    EXPECT_EQ(r.maxmesswert, vorher.maxmesswert);
    EXPECT_EQ(r.boolrechts, vorher.boolrechts);
}

// The repairs of the base data on OK, for a linear and for a logarithmic
// axis; no message is shown for any of them.
TEST_F(Messdiagrammpruefung, BaseDataRepairsOutOfRangeValues)
{
    struct Fall {
        const char* name;
        bool log;
        const char *min, *max, *delta;
        double minwert, maxwert, deltawert; // expected minmesswert or minlogmesswert
    };
    const Fall faelle[] = {
        {"max 0 on 0 step 2", false, "0", "0", "2", 0, 2, 2},
        {"max below min", false, "5", "3", "2", 5, 7, 2},
        {"negative max", false, "0", "-4", "2", 0, 2, 2},
        {"step 0", false, "0", "10", "0", 0, 10, 0.001},
        {"negative step, max 0", false, "1", "0", "-2", 1, 1.001, 0.001},
        {"log min 0, tiny max", true, "0", "0.000001", nullptr, 1e-5, 1e-4, 0},
        {"log min 0, max 0", true, "0", "0", nullptr, 1e-5, 0.001, 0},
        {"log max below min", true, "2", "1", nullptr, 2, 20, 0},
        {"log plain", true, "0.01", "100", nullptr, 0.01, 100, 0},
    };
    neue(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.clear();
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("&Grunddaten"), [&](TemplateDialog& d) {
                klick(d, f.log ? QStringLiteral("l&ogarithmisch") : QStringLiteral("l&inear"));
            });
            dann(QStringLiteral("&OK"), [&](TemplateDialog& d) {
                if (f.log && messwert->rec(1).logarithmisch == 5) {
                    const QString gezeigt = d.text(feld(d, QStringLiteral("minimaler Messwert")));
                    EXPECT_TRUE(gezeigt.contains(QLatin1Char('E'), Qt::CaseInsensitive))
                        << "the logarithmic minimum is shown in exponent form: " << s(gezeigt);
                }
                tippen(d, QStringLiteral("minimaler Messwert"), QString::fromLatin1(f.min));
                tippen(d, QStringLiteral("maximaler Messwert"), QString::fromLatin1(f.max));
                if (f.delta)
                    tippen(d, QStringLiteral("Delta Messwert"), QString::fromLatin1(f.delta));
                else
                    EXPECT_EQ(steuerelement(d, QStringLiteral("Delta Messwert")), 0)
                        << "no step on a logarithmic axis";
            });
        });
        const twerte_umesswer& r = messwert->rec(1);
        EXPECT_EQ(r.logarithmisch, f.log ? 5 : 6);
        if (f.log) {
            EXPECT_NEAR(r.minlogmesswert, f.minwert, f.minwert * 1e-9);
        } else {
            EXPECT_NEAR(r.minmesswert, f.minwert, 1e-9);
            EXPECT_NEAR(r.dmesswert, f.deltawert, 1e-9);
        }
        EXPECT_NEAR(r.maxmesswert, f.maxwert, f.maxwert * 1e-9);
        EXPECT_TRUE(meldungen().isEmpty()) << s(meldungen().join(QStringLiteral(" || ")));
    }
}

// Text sizes: a negative size becomes 0, a size is stored in tenths of a
// millimetre; the dialog shows the stored size again.
TEST_F(Messdiagrammpruefung, BaseDataTextSizes)
{
    neue(1);
    grunddaten(QStringLiteral("Nr. 1"), [](TemplateDialog& d) {
        const int tiefe = steuerelement(d, QStringLiteral("&Tiefe beschriften"));
        EXPECT_TRUE(d.typeText(tiefe + 2, QStringLiteral("-1")));
        const int werte = steuerelement(d, QStringLiteral("&Messwerte beschriften"));
        d.click(werte);
        EXPECT_TRUE(d.typeText(werte + 2, QStringLiteral("4.2")));
    });
    EXPECT_DOUBLE_EQ(messwert->rec(1).rmag_achsen, 0);
    EXPECT_NEAR(messwert->rec(1).rmag_messwerte, 42, 1e-9);
    QString gezeigt;
    grunddaten(
        QStringLiteral("Nr. 1"),
        [&](TemplateDialog& d) {
            gezeigt = d.text(steuerelement(d, QStringLiteral("&Messwerte beschriften")) + 2).trimmed();
        },
        QStringLiteral("&Abbruch"));
    EXPECT_EQ(gezeigt, QStringLiteral("4.2"));
}

// ---------------------------------------------------------------------------
// New, duplicate, delete and the limit of 30

// Delete asks first ("nein" keeps the diagram); "ja" deletes it and marks
// the document unsaved. A new diagram in the freed place starts from the
// deleted diagram's settings with a blank name padded to 15 characters and
// no values.
TEST_F(Messdiagrammpruefung, DeleteAsksAndANewDiagramStartsFromTheLeftover)
{
    neue(2);
    grunddaten(QStringLiteral("Nr. 2"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("Diagrammbreite [m]"), QStringLiteral("7"));
        tippen(d, QStringLiteral("maximaler Messwert"), QStringLiteral("60"));
    });
    einfuegen(QStringLiteral("1\t2\r\n3\t4\r\n"), QStringLiteral("Nr. 2"));
    messwert->save = true;
    datengesichert = true;

    p.clear();
    editor(QStringLiteral("Nr. 2"), [&] {
        dann(QStringLiteral("&löschen"));
        dann(QStringLiteral("nein"));
    });
    ASSERT_EQ(messwert->anzdiagramme, 2);
    const QStringList frage = meldungen();
    ASSERT_FALSE(frage.isEmpty());
    EXPECT_TRUE(frage.front().contains(QStringLiteral("Diagramm Nr. 2"))) << s(frage.front());
    EXPECT_TRUE(frage.front().contains(QStringLiteral("wirklich löschen ?"))) << s(frage.front());

    messwert->save = true;
    datengesichert = true;
    // "ja" deletes and ends the editor.
    dann(QStringLiteral("Nr. 2"));
    dann(QStringLiteral("&löschen"));
    dann(QStringLiteral("ja"));
    befehl(310);
    ASSERT_EQ(messwert->anzdiagramme, 1);
    EXPECT_FALSE(datengesichert) << "a deletion must not be lost without a prompt";
    // Loading another document now asks first; "nein" keeps this one.
    QString ladefrage;
    platform::queueResponder([&](platform::ModalRequest& r) {
        ladefrage = r.text;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            static_cast<TemplateDialog*>(r.object)->pressEscape();
            return 0;
        }
        return 2;
    });
    hclientfenster->sendCommand(102);
    platform::clearResponders();
    EXPECT_TRUE(ladefrage.contains(QStringLiteral("noch nicht gesichert"))) << s(ladefrage);
    ASSERT_EQ(messwert->anzdiagramme, 1);

    dann(QStringLiteral("&neues"));
    dann(QStringLiteral("&fertig"));
    dann(QStringLiteral("zur &Menüleiste"));
    befehl(310);
    ASSERT_EQ(messwert->anzdiagramme, 2);
    const twerte_umesswer& r = messwert->rec(2);
    EXPECT_EQ(r.diagrammname, QString(15, QLatin1Char(' ')));
    EXPECT_DOUBLE_EQ(r.g.breite, 7);
    EXPECT_DOUBLE_EQ(r.maxmesswert, 60);
    EXPECT_EQ(r.anzwerte, 0);
}

// Duplicate: the copy is named "NEU" padded to 15, its base data opens at
// once, and it carries every value of the original.
TEST_F(Messdiagrammpruefung, DuplicateCopiesAndOpensTheBaseData)
{
    neue(1);
    einfuegen(QStringLiteral("0.5\t3\r\n1.5\t4\r\n2.5\t5\r\n"));
    QString titel;
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&duplizieren"));
        dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { titel = d.title(); });
    });
    ASSERT_EQ(messwert->anzdiagramme, 2);
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Messwertdiagramm: NEU"))) << s(titel);
    const twerte_umesswer& k = messwert->rec(2);
    EXPECT_EQ(k.diagrammname, QStringLiteral("NEU") + QString(12, QLatin1Char(' ')));
    ASSERT_EQ(k.anzwerte, 3);
    EXPECT_EQ(k.mw[3], 5.0f);
    EXPECT_EQ(k.t[3], 2.5f);
    EXPECT_EQ(messwert->rec(1).diagrammname.trimmed(), QStringLiteral("Nr. 1"));
}

// With 30 diagrams "&neues" and "&duplizieren" show "Zu viele Diagramme !!"
// and the count stays 30.
TEST_F(Messdiagrammpruefung, ThirtyDiagramsRefuseAnother)
{
    neue(kMaxDiagramme);
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    p.clear();
    dann(QStringLiteral("&neues"));
    dann(QStringLiteral("OK"));
    befehl(310);
    EXPECT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    ASSERT_EQ(meldungen().size(), 1) << verlauf(p);
    EXPECT_TRUE(meldungen().front().contains(QStringLiteral("Zu viele Diagramme !!"))) << s(meldungen().front());

    p.clear();
    dann(QStringLiteral("Nr. 30"));
    dann(QStringLiteral("&duplizieren"));
    dann(QStringLiteral("OK"));
    befehl(310);
    EXPECT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    ASSERT_EQ(meldungen().size(), 1) << verlauf(p);
    EXPECT_TRUE(meldungen().front().contains(QStringLiteral("Zu viele Diagramme !!")));
}

// ---------------------------------------------------------------------------
// Values dialog

// 45 pairs: the first page shows 1..40, "&vor" 6..45, "&zurück" 1..40,
// "&Gehe zu Nr.:" with 30 shows 6..45, with 0 the first page again, with
// 999 the last page.
TEST_F(Messdiagrammpruefung, ValuesDialogPagesThroughFortyFivePairs)
{
    neue(1);
    einfuegen(tabelle(45));
    ASSERT_EQ(messwert->rec(1).anzwerte, 45);
    std::vector<QString> seiten;
    QString zaehler;
    auto merken = [&](TemplateDialog& d) { seiten.push_back(seite(d)); };
    messwerte([&] {
        dann(QStringLiteral("&vor"), [&](TemplateDialog& d) {
            merken(d);
            for (int id : d.ids())
                if (d.text(id).contains(QStringLiteral("Messwerte ändern")))
                    zaehler = d.text(id).trimmed();
        });
        dann(QStringLiteral("&zurück"), merken);
        dann(QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
            merken(d);
            d.typeText(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1, QStringLiteral("30"));
        });
        dann(QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
            merken(d);
            d.typeText(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1, QStringLiteral("0"));
        });
        dann(QStringLiteral("&Gehe zu Nr.:"), [&](TemplateDialog& d) {
            merken(d);
            d.typeText(steuerelement(d, QStringLiteral("&Gehe zu Nr.:")) + 1, QStringLiteral("999"));
        });
        dann(QStringLiteral("&fertig"), merken);
    });
    EXPECT_EQ(zaehler, QStringLiteral("45 Messwerte ändern"));
    const std::vector<QString> erwartet = {"1..40", "6..45", "1..40", "6..45", "1..40", "6..45"};
    EXPECT_EQ(seiten, erwartet);
    EXPECT_EQ(messwert->rec(1).anzwerte, 45);
}

// Typed pairs are taken over and sorted by depth when the dialog ends;
// "&Abbruch " gives back the pairs and the count of the entry, also after a
// page change had taken over typed values and the count was changed.
TEST_F(Messdiagrammpruefung, ValuesDialogTypingSortsAndCancelRestores)
{
    neue(1);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n3\t30\r\n"));
    messwert->save = true;
    std::vector<Paar> gezeigt;
    messwerte([&] {
        dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            gezeigt = paare(d);
            ASSERT_EQ(gezeigt.size(), 3u);
            d.typeText(gezeigt[0].tiefeid, QStringLiteral("2,5"));
            d.typeText(gezeigt[2].wertid, QStringLiteral("33.75"));
        });
    });
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, 3);
    EXPECT_EQ(r.t[1], 2.0f);
    EXPECT_EQ(r.mw[1], 20.0f);
    EXPECT_EQ(r.t[2], 2.5f);
    EXPECT_EQ(r.mw[2], 10.0f) << "the value moves with its depth";
    EXPECT_EQ(r.t[3], 3.0f);
    EXPECT_EQ(r.mw[3], 33.75f);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(gezeigt[0].tiefe, QStringLiteral("1.0000")) << "depths are shown with 4 decimals";

    // Cancel after a page change took over typed values and the count grew.
    messwerte([&] {
        dann(QStringLiteral("&vor"), [&](TemplateDialog& d) {
            const auto z = paare(d);
            ASSERT_EQ(z.size(), 3u);
            d.typeText(z[1].wertid, QStringLiteral("999"));
        });
        dann(QStringLiteral("3 Messwerte ändern"));
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) { d.typeText(feld(d, "Anzahl Messwerte"), "7"); });
        dann(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            EXPECT_EQ(paare(d).size(), 7u) << "the count was changed";
            const auto* z = paar(paare(d), 2);
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(z->wert.toDouble(), 999.0);
        });
    });
    ASSERT_EQ(r.anzwerte, 3) << "cancel gives back the count";
    EXPECT_EQ(r.mw[2], 10.0f) << "cancel gives back the values";
    EXPECT_EQ(r.mw[3], 33.75f);

    // Pairs a document holds out of depth order are sorted when the dialog
    // ends, also by "&Abbruch ".
    twerte_umesswer& u = messwert->rec(1);
    u.t[1] = 3;
    u.mw[1] = 30;
    u.t[2] = 1;
    u.mw[2] = 10;
    u.t[3] = 2;
    u.mw[3] = 20;
    messwerte([&] { dann(QStringLiteral("&Abbruch")); });
    EXPECT_EQ(u.t[1], 1.0f);
    EXPECT_EQ(u.mw[1], 10.0f);
    EXPECT_EQ(u.t[2], 2.0f);
    EXPECT_EQ(u.mw[2], 20.0f);
    EXPECT_EQ(u.t[3], 3.0f);
    EXPECT_EQ(u.mw[3], 30.0f);
}

// The count dialog takes 1..500: 0 and 501 are refused with "Zahl ist zu
// klein" / "Zahl ist zu groß" and asked again; a new count shows that many
// rows, the new ones at 0.
TEST_F(Messdiagrammpruefung, CountDialogKeepsToItsRange)
{
    neue(1);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n"));
    p.clear();
    int zeilen = 0;
    messwerte([&] {
        dann(QStringLiteral("2 Messwerte ändern"));
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) { d.typeText(feld(d, "Anzahl Messwerte"), "0"); });
        dann(QStringLiteral("OK"));
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) { d.typeText(feld(d, "Anzahl Messwerte"), "501"); });
        dann(QStringLiteral("OK"));
        dann(QStringLiteral("&OK"), [](TemplateDialog& d) { d.typeText(feld(d, "Anzahl Messwerte"), "4"); });
        dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) { zeilen = int(paare(d).size()); });
    });
    const QStringList m = meldungen();
    ASSERT_EQ(m.size(), 2) << verlauf(p);
    EXPECT_TRUE(m[0].contains(QStringLiteral("Zahl ist zu klein"))) << s(m[0]);
    EXPECT_TRUE(m[1].contains(QStringLiteral("Zahl ist zu groß"))) << s(m[1]);
    EXPECT_EQ(zeilen, 4);
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, 4);
    // The new pairs at depth 0 sort before the old ones.
    EXPECT_EQ(r.t[1], 0.0f);
    EXPECT_EQ(r.t[2], 0.0f);
    EXPECT_EQ(r.mw[3], 10.0f);
    EXPECT_EQ(r.mw[4], 20.0f);
}

// The clipboard paste: text that holds no two rows of two numbers is
// refused; "Abbruch" in the confirmation keeps the pairs; more than 500
// rows give 500 pairs; blanks and semicolons separate as TABs do.
TEST_F(Messdiagrammpruefung, ClipboardPasteRefusesBadTextAndKeepsToFiveHundred)
{
    neue(1);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n"));

    for (const QString& schlecht :
         {QStringLiteral("Tiefe\tWert\r\nabc\tdef\r\n"), QStringLiteral("1.5\t20\r\n"), QString()}) {
        SCOPED_TRACE(s(schlecht));
        p.clear();
        ASSERT_TRUE(platform::clipboardSetText(schlecht.isEmpty() ? QStringLiteral(" ") : schlecht));
        messwerte([&] {
            dann(QStringLiteral("Klemmbrett lesen"));
            dann(QStringLiteral("OK"));
            dann(QStringLiteral("&fertig"));
        });
        ASSERT_EQ(meldungen().size(), 1) << verlauf(p);
        EXPECT_TRUE(meldungen().front().contains(QStringLiteral("Klemmbrett enthält inkompatible Daten !")))
            << s(meldungen().front());
        EXPECT_EQ(messwert->rec(1).anzwerte, 2);
    }

    p.clear();
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("5 50\r\n6;60\r\n7  70\r\n")));
    messwerte([&] {
        dann(QStringLiteral("Klemmbrett lesen"));
        dann(QStringLiteral("Abbruch"));
        dann(QStringLiteral("&fertig"));
    });
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen().front().contains(QStringLiteral("3 Wertepaare vorhanden."))) << s(meldungen().front());
    EXPECT_TRUE(meldungen().front().contains(QStringLiteral("Jetzt einlesen ?")));
    EXPECT_EQ(messwert->rec(1).anzwerte, 2) << "Abbruch keeps the pairs";
    EXPECT_EQ(messwert->rec(1).mw[2], 20.0f);

    einfuegen(QStringLiteral("5 50\r\n6;60\r\n7  70\r\n"));
    ASSERT_EQ(messwert->rec(1).anzwerte, 3);
    EXPECT_EQ(messwert->rec(1).mw[2], 60.0f);
    EXPECT_EQ(messwert->rec(1).mw[3], 70.0f);

    p.clear();
    einfuegen(tabelle(620));
    const twerte_umesswer& r = messwert->rec(1);
    ASSERT_EQ(r.anzwerte, kMaxWertepaare);
    // The table ran from row 620 down; its first 500 rows are 620..121.
    EXPECT_NEAR(r.t[1], 12.1f, 1e-4);
    EXPECT_EQ(r.mw[1], 121.0f);
    EXPECT_EQ(r.mw[kMaxWertepaare], 620.0f);
}

// The pen dialog holds the width to 0..6 mm; "&Abbruch" keeps it.
TEST_F(Messdiagrammpruefung, PenWidthIsHeldToZeroToSixMillimetres)
{
    neue(1);
    struct Fall {
        const char* eingabe;
        const char* knopf;
        float breite;
    };
    const Fall faelle[] = {{"7", "&OK", 6.0f},       {"-1", "&OK", 0.0f},  {"1,25", "&OK", 1.25f},
                           {"3", "&Abbruch", 1.25f}, {"6", "&OK", 6.0f},   {"0", "&OK", 0.0f}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        editor(QStringLiteral("Nr. 1"), [&] {
            dann(QStringLiteral("L&inienstift"));
            dann(QString::fromLatin1(f.knopf),
                 [&](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QString::fromLatin1(f.eingabe)); });
        });
        EXPECT_NEAR(messwert->rec(1).stift.penwidth, f.breite, 1e-6);
    }
}

// A pen width and a frame finer than the dialogs show are kept when the
// dialogs are merely confirmed.
TEST_F(Messdiagrammpruefung, ConfirmedDialogsKeepExactNumbers)
{
    neue(1);
    messwert->rec(1).stift.penwidth = 0.333f;
    messwert->rec(1).g.links = 12.345678;
    messwert->rec(1).g.breite = 40.98765;
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("L&inienstift"));
        dann(QStringLiteral("&OK"));
    });
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("&Grunddaten"));
        dann(QStringLiteral("&OK"));
    });
    EXPECT_EQ(messwert->rec(1).stift.penwidth, 0.333f);
    EXPECT_EQ(messwert->rec(1).g.links, 12.345678);
    EXPECT_EQ(messwert->rec(1).g.breite, 40.98765);

    // A width typed is taken as typed, also one close to the value shown.
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("L&inienstift"));
        dann(QStringLiteral("&OK"),
             [](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("0.3")); });
    });
    EXPECT_EQ(messwert->rec(1).stift.penwidth, 0.3f);
}

// Every change made through the diagram's own dialogs marks the diagrams
// unsaved (and the document with them), whatever snapshot the change took
// before.
TEST_F(Messdiagrammpruefung, EditsThroughTheDialogsMarkTheDiagramsUnsaved)
{
    neue(2);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n"));
    struct Fall {
        const char* name;
        std::function<void()> plan;
    };
    const Fall faelle[] = {
        {"base data OK",
         [&] {
             editor(QStringLiteral("Nr. 1"), [&] {
                 dann(QStringLiteral("&Grunddaten"));
                 dann(QStringLiteral("&OK"), [](TemplateDialog& d) {
                     tippen(d, QStringLiteral("x [m]"), QStringLiteral("3"));
                 });
             });
         }},
        {"values typed",
         [&] {
             messwerte([&] {
                 dann(QStringLiteral("&fertig"), [](TemplateDialog& d) {
                     const auto z = paare(d);
                     ASSERT_FALSE(z.empty());
                     d.typeText(z[0].wertid, QStringLiteral("11"));
                 });
             });
         }},
        {"pen width",
         [&] {
             editor(QStringLiteral("Nr. 1"), [&] {
                 dann(QStringLiteral("L&inienstift"));
                 dann(QStringLiteral("&OK"),
                      [](TemplateDialog& d) { tippen(d, QStringLiteral("Breite [mm]:"), QStringLiteral("1.5")); });
             });
         }},
        {"duplicate",
         [&] {
             editor(QStringLiteral("Nr. 1"), [&] {
                 dann(QStringLiteral("&duplizieren"));
                 dann(QStringLiteral("&Abbruch"));
             });
         }},
        {"delete",
         [&] {
             dann(QStringLiteral("Nr. 2"));
             dann(QStringLiteral("&löschen"));
             dann(QStringLiteral("ja"));
             befehl(310);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messwert->save = true;
        datengesichert = true;
        f.plan();
        EXPECT_FALSE(datengesichert);
        EXPECT_FALSE(messwert->gesichert()) << "the diagrams still count as saved";
        EXPECT_GE(messwert->anzdiagramme, 1);
    }
}

// The bar colour and the polyline colour come from the colour dialog,
// preloaded with the diagram's colour; a cancelled colour dialog keeps it;
// the pen table entry the pen dialog lends is given back.
TEST_F(Messdiagrammpruefung, ColoursComeFromTheColourDialog)
{
    neue(1);
    const rstifttype_ext geliehen = stifttabelle[100];
    std::vector<quint32> angeboten;
    auto farbe = [&](quint32 neu, bool ok) {
        platform::queueResponder([&angeboten, neu, ok](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
            auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
            angeboten.push_back(q.rgb);
            if (ok)
                q.rgb = neu;
            return ok ? 1 : 0;
        });
    };
    editor(QStringLiteral("Nr. 1"), [&] {
        dann(QStringLiteral("Balken&farbe"));
        farbe(0x0A141E, true);
        dann(QStringLiteral("Balken&farbe"));
        farbe(0x999999, false);
        dann(QStringLiteral("L&inienstift"));
        dann(QStringLiteral("&Stiftfarbe ändern"));
        farbe(0x405060, true);
        dann(QStringLiteral("&Stiftfarbe ändern"));
        farbe(0x111111, false);
        dann(QStringLiteral("&OK"));
    });
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.ro, 10);
    EXPECT_EQ(r.gr, 20);
    EXPECT_EQ(r.bl, 30);
    EXPECT_EQ(r.stift.r, 0x40);
    EXPECT_EQ(r.stift.g, 0x50);
    EXPECT_EQ(r.stift.b, 0x60);
    const std::vector<quint32> erwartet = {0xFF0000, 0x0A141E, 0xFF0000, 0x405060};
    EXPECT_EQ(angeboten, erwartet) << "the dialog starts from the diagram's colour";
    EXPECT_EQ(stifttabelle[100].r, geliehen.r);
    EXPECT_EQ(stifttabelle[100].g, geliehen.g);
    EXPECT_EQ(stifttabelle[100].b, geliehen.b);
    EXPECT_EQ(stifttabelle[100].penwidth, geliehen.penwidth);
}

// The texts keep to their edits' lengths: the diagram name at most 25
// characters, the measured name 50, the text under the diagram 110.
TEST_F(Messdiagrammpruefung, TextsKeepToTheirLengths)
{
    neue(1);
    const QString lang = QStringLiteral("abcdefghij").repeated(15);
    grunddaten(QStringLiteral("Nr. 1"), [&](TemplateDialog& d) {
        d.typeText(102, lang);
        d.typeText(104, lang);
    });
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.diagrammname, lang.left(25));
    EXPECT_EQ(r.messname, lang.left(50));
    // The chooser's button shows the name cut to 15 characters.
    dann(lang.left(15));
    dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) { d.typeText(112, lang); });
    dann(QStringLiteral("zur &Menüleiste"));
    befehl(310);
    EXPECT_EQ(messwert->rec(1).textunter, lang.left(110));
}

// The status bar: part 1 names the diagram while it is edited and is
// cleared when the editor ends; part 3 names what lies under the mouse
// (the values in the body, the base data above it, the diagram below it).
TEST_F(Messdiagrammpruefung, StatusBarNamesTheDiagram)
{
    neue(1);
    QString waehrend;
    dann(QStringLiteral("Nr. 1"));
    dann(QStringLiteral("&fertig"), [&](TemplateDialog&) { waehrend = statusbar->holetext(1); });
    dann(QStringLiteral("zur &Menüleiste"));
    befehl(310);
    EXPECT_EQ(waehrend, QStringLiteral("Messwertdiagramm: ") + messwert->rec(1).diagrammname);
    EXPECT_EQ(statusbar->holetext(1).trimmed(), QString()) << "cleared when the editor ends";

    // Put the diagram in the middle of the sheet and find a pixel in each
    // zone through the diagrams' own mapping.
    szenentrace();
    const Diagrammabbildung& a = messwert->abb;
    twerte_umesswer& r = messwert->rec(1);
    r.g.links = (a.xma + a.xmb) / 2 - 2;
    r.g.oben = (a.yma + a.ymb) / 2 + 1;
    messwert->calcxypp();
    struct Zone {
        const char* text;
        bool koerper;
        std::function<bool(double, double)> drin;
    };
    const Diagrammgeometrie g = r.g;
    const Zone zonen[] = {
        {"Messwertdiagramm 1: Messwerte", true,
         [&](double x, double y) { return g.enthaelt(x, y); }},
        {"Messwertdiagramm 1: Grunddaten", false,
         [&](double x, double y) { return x > g.links + 0.5 && x < g.links + g.breite - 0.5 && y > g.obenkante() + 0.5; }},
        {"Messwertdiagramm 1", false,
         [&](double x, double y) { return x > g.links + 0.5 && x < g.links + g.breite - 0.5 && y < g.untenkante() - 0.5; }},
    };
    for (const Zone& z : zonen) {
        SCOPED_TRACE(z.text);
        int px = -1, py = -1;
        for (int i = 0; i < 4000 && px < 0; i += 3)
            for (int j = 0; j < 4000; j += 3) {
                double x = 0, y = 0;
                messwert->mauszuwelt(i, j, x, y);
                if (z.drin(x, y)) {
                    px = i;
                    py = j;
                    break;
                }
            }
        ASSERT_GE(px, 0) << "no pixel in the zone";
        statusbar->setzetext(QString(), 3, 1);
        bool getroffen = !z.koerper;
        EXPECT_TRUE(messwert->finden(getroffen, px, py, true));
        EXPECT_EQ(getroffen, z.koerper);
        EXPECT_EQ(statusbar->holetext(3), QString::fromUtf8(z.text));
    }
}

// ---------------------------------------------------------------------------
// Sheet clipboard

// Copy (204) of a selected diagram and paste (205): a selected copy after
// the existing diagrams with equal geometry, style and values.
TEST_F(Messdiagrammpruefung, SheetCopyAndPasteAddsASelectedCopy)
{
    neue(2);
    grunddaten(QStringLiteral("Nr. 2"), [](TemplateDialog& d) {
        tippen(d, QStringLiteral("x [m]"), QStringLiteral("8.5"));
        tippen(d, QStringLiteral("Höhenversatz  [m]"), QStringLiteral("1.5"));
        tippen(d, QStringLiteral("Diagrammbreite [m]"), QStringLiteral("3"));
    });
    messwert->rec(2).textunter = QStringLiteral("unter#zwei");
    messwert->rec(2).anzwerte = 3;
    for (int j = 1; j <= 3; ++j) {
        messwert->rec(2).t[j] = 0.3f * j;
        messwert->rec(2).mw[j] = 1.1f * j;
    }
    auswahl().info(false);
    messwert->deselektieren();
    messwert->rec(2).g.selek = true;
    befehl(204);
    messwert->deselektieren();
    befehl(205);
    ASSERT_EQ(messwert->anzdiagramme, 3) << verlauf(p);
    const twerte_umesswer& a = messwert->rec(2);
    const twerte_umesswer& k = messwert->rec(3);
    EXPECT_TRUE(k.g.selek);
    EXPECT_FALSE(messwert->istselektiert(1));
    EXPECT_FALSE(messwert->istselektiert(2));
    EXPECT_EQ(k.diagrammname, a.diagrammname);
    EXPECT_EQ(k.textunter, a.textunter);
    EXPECT_DOUBLE_EQ(k.g.links, a.g.links);
    EXPECT_DOUBLE_EQ(k.g.doben, a.g.doben);
    EXPECT_DOUBLE_EQ(k.g.breite, a.g.breite);
    EXPECT_DOUBLE_EQ(k.maxmesswert, a.maxmesswert);
    ASSERT_EQ(k.anzwerte, 3);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(k.t[j], a.t[j]);
        EXPECT_EQ(k.mw[j], a.mw[j]);
    }
    EXPECT_FALSE(datengesichert);
}

// Two selected diagrams copied and pasted come after the others in their
// order, both selected, the originals no longer selected.
TEST_F(Messdiagrammpruefung, SheetCopyOfTwoDiagramsKeepsTheirOrder)
{
    neue(3);
    for (int k = 1; k <= 3; ++k)
        messwert->rec(k).g.breite = k;
    auswahl().info(false);
    messwert->deselektieren();
    messwert->rec(1).g.selek = true;
    messwert->rec(3).g.selek = true;
    befehl(204);
    befehl(205);
    ASSERT_EQ(messwert->anzdiagramme, 5) << verlauf(p);
    EXPECT_DOUBLE_EQ(messwert->rec(4).g.breite, 1);
    EXPECT_DOUBLE_EQ(messwert->rec(5).g.breite, 3);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(messwert->istselektiert(k), k >= 4) << k;
}

// Paste into a full set shows "Zu viele Diagramme !!" and adds nothing.
TEST_F(Messdiagrammpruefung, SheetPasteIntoThirtyDiagramsIsRefused)
{
    neue(kMaxDiagramme);
    auswahl().info(false);
    messwert->deselektieren();
    messwert->rec(5).g.selek = true;
    befehl(204);
    messwert->deselektieren();
    p.clear();
    dann(QStringLiteral("OK"));
    befehl(205);
    EXPECT_EQ(messwert->anzdiagramme, kMaxDiagramme);
    ASSERT_EQ(meldungen().size(), 1) << verlauf(p);
    EXPECT_TRUE(meldungen().front().contains(QStringLiteral("Zu viele Diagramme !!")));
}

// Damaged clipboard bodies (cut short in the middle, a value count beyond
// the record or negative): no half-read or broken diagram joins the sheet,
// the diagrams there keep their data, and nothing crashes.
TEST_F(Messdiagrammpruefung, DamagedClipboardBodyAddsNoBrokenDiagram)
{
    neue(1);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n3\t30\r\n"));
    auswahl().info(false);
    messwert->deselektieren();
    messwert->rec(1).g.selek = true;
    befehl(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    const QStringList gut = ck.zeichenketten;
    const qsizetype kopf = gut.indexOf(QStringLiteral("Klemmbrett Messwert"));
    ASSERT_GE(kopf, 0) << s(gut.join(QLatin1Char('|')));
    // Body line 23 (after the header) is the value count.
    const qsizetype anz = kopf + 23;
    ASSERT_LT(anz, gut.size());
    ASSERT_EQ(gut[anz].trimmed(), QStringLiteral("3"));

    struct Fall {
        const char* name;
        QStringList zeilen;
    };
    QStringList kurz = gut.mid(0, kopf + 12);
    QStringList mitten = gut.mid(0, anz + 3); // only one and a half pairs
    QStringList gross = gut;
    gross[anz] = QStringLiteral("100000");
    QStringList negativ = gut;
    negativ[anz] = QStringLiteral("-5");
    for (const Fall& f : {Fall{"cut in the head", kurz}, Fall{"cut in the pairs", mitten},
                          Fall{"count 100000", gross}, Fall{"count -5", negativ}}) {
        SCOPED_TRACE(f.name);
        ck.zeichenketten = f.zeilen;
        ASSERT_TRUE(ck.schreiben(false));
        messwert->deselektieren();
        p.clear();
        for (int i = 0; i < 4; ++i)
            dann(QString());
        hclientfenster->sendCommand(205);
        platform::clearResponders();
        ASSERT_GE(messwert->anzdiagramme, 1);
        EXPECT_EQ(messwert->anzdiagramme, 1) << "a diagram was made of a damaged block; shown: " << verlauf(p);
        for (int k = 2; k <= messwert->anzdiagramme; ++k) {
            EXPECT_GE(messwert->rec(k).anzwerte, 0) << k;
            EXPECT_LE(messwert->rec(k).anzwerte, kMaxWertepaare) << k;
        }
        EXPECT_EQ(messwert->rec(1).anzwerte, 3);
        EXPECT_EQ(messwert->rec(1).mw[3], 30.0f);
        // Back to one diagram for the next case.
        while (messwert->anzdiagramme > 1)
            messwert->loeschen(messwert->anzdiagramme);
    }
}

// ---------------------------------------------------------------------------
// Document

// A document whose measured-value block is damaged (no version identifier,
// a value count far beyond the record): the load says so and the document
// that was open keeps its diagrams, or, where the load goes on, the
// diagrams read are whole.
TEST_F(Messdiagrammpruefung, DamagedBlockInADocumentIsReportedAndLosesNothing)
{
    neue(2);
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n"));
    const QString gut = pfad(QStringLiteral("gut.kzq"));
    speichernunter(gut);
    QFile f(gut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const qsizetype i = bytes.indexOf("15 UMESSWERT04\r\n");
    ASSERT_GE(i, 0);

    QByteArray ohnekennung = bytes;
    ohnekennung.replace(i, 16, "15 UMESSWERTXX\r\n");
    const QString d1 = pfad(QStringLiteral("ohnekennung.kzq"));
    QFile a(d1);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(ohnekennung);
    a.close();

    // The open document: three diagrams, the third named.
    dann(QStringLiteral("&neues"));
    dann(QStringLiteral("&fertig"));
    dann(QStringLiteral("zur &Menüleiste"));
    befehl(310);
    messwert->rec(3).diagrammname = QStringLiteral("offen");
    speichernunter(pfad(QStringLiteral("offen.kzq")));
    ASSERT_EQ(messwert->anzdiagramme, 3);

    p.clear();
    dateiwahl(&p, d1);
    for (int n = 0; n < 4; ++n)
        dann(QString());
    hclientfenster->sendCommand(102);
    platform::clearResponders();
    const QStringList m = meldungen();
    EXPECT_FALSE(m.isEmpty()) << "the damaged block was read without a word; diagrams now: "
                              << messwert->anzdiagramme;
    if (messwert->anzdiagramme != 2) {
        // Not loaded: the open document stays whole.
        EXPECT_EQ(messwert->anzdiagramme, 3) << verlauf(p);
        EXPECT_EQ(messwert->rec(3).diagrammname, QStringLiteral("offen"));
    }
}

// Closing the item dialog without a button ends the editor and takes
// nothing over; the information button of the values dialog shows its text
// and the dialog stays open.
TEST_F(Messdiagrammpruefung, ClosingWithoutAButtonTakesNothingOver)
{
    neue(1);
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        klick(d, QStringLiteral("Nr. 1"));
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        klick(d, QStringLiteral("l&ogarithmisch"));
        klick(d, QStringLiteral("L&iniendiagramm"));
        d.typeText(112, QStringLiteral("weg"));
        d.pressEscape();
        return 0;
    });
    befehl(310);
    const twerte_umesswer& r = messwert->rec(1);
    EXPECT_EQ(r.logarithmisch, 6);
    EXPECT_EQ(r.liniendiagramm, 6);
    EXPECT_EQ(r.textunter, QString());

    // "?" in the values dialog: the text is shown and the values dialog
    // stays open (it is ended with "&fertig").
    p.clear();
    bool offen = false;
    messwerte([&] {
        dann(QStringLiteral("&fertig"), [&](TemplateDialog& d) {
            klick(d, QStringLiteral("?"));
            offen = !d.isEnded();
        });
        dann(QStringLiteral("OK"));
    });
    bool info = false;
    for (const Gezeigt& g : p)
        info = info || g.enthaelt(QStringLiteral(
                           "Vorab in Excel oder einem Texteditor Wertepaare (Tiefe/Messwert) markieren und kopieren."));
    EXPECT_TRUE(info) << verlauf(p);
    EXPECT_TRUE(offen) << "the values dialog did not stay open after \"?\"";
}

// Appending a document (command 103) to one with 28 diagrams: the first two
// of the file's five diagrams fill places 29 and 30, the others are left
// out, and the rest of the file is read in step.
TEST_F(Messdiagrammpruefung, AppendPastThirtyKeepsWhatFits)
{
    neue(5);
    for (int k = 1; k <= 5; ++k)
        messwert->rec(k).g.breite = 10 + k;
    einfuegen(QStringLiteral("1\t10\r\n2\t20\r\n"), QStringLiteral("Nr. 5"));
    const QString datei = pfad(QStringLiteral("fuenf.kzq"));
    speichernunter(datei);
    hclientfenster->sendCommand(101);
    neue(28);
    messwert->rec(28).diagrammname = QStringLiteral("alt 28");
    p.clear();
    allesja(datei);
    hclientfenster->sendCommand(103);
    platform::clearResponders();
    ASSERT_EQ(messwert->anzdiagramme, kMaxDiagramme) << verlauf(p);
    EXPECT_EQ(messwert->rec(28).diagrammname, QStringLiteral("alt 28"));
    EXPECT_DOUBLE_EQ(messwert->rec(29).g.breite, 11);
    EXPECT_DOUBLE_EQ(messwert->rec(30).g.breite, 12);
    for (const QString& m : meldungen())
        EXPECT_FALSE(m.contains(QStringLiteral("Fehler"))) << "the rest of the file was not read in step: " << s(m);
}

// A document with a value count beyond the record (its surplus pairs
// present) or a negative one: the load keeps 500 pairs and reads the next
// diagram whole, or it is refused with a message and the open document
// stays as it was.
TEST_F(Messdiagrammpruefung, DocumentValueCountsBeyondTheRecord)
{
    neue(2);
    einfuegen(tabelle(kMaxWertepaare));
    messwert->rec(2).diagrammname = QStringLiteral("zwei");
    messwert->rec(2).g.breite = 9;
    const QString gut = pfad(QStringLiteral("gut.kzq"));
    speichernunter(gut);
    QFile f(gut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    f.close();
    qsizetype kopf = -1;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith("15 UMESSWERT04"))
            kopf = i;
    ASSERT_GE(kopf, 0);
    const qsizetype anz = kopf + 3 + 14; // line 15 of the first diagram
    ASSERT_EQ(zeilen[anz].trimmed(), QByteArray("500"));
    const qsizetype letzterwert = kopf + 3 + 23 + kMaxWertepaare - 1;

    struct Fall {
        const char* name;
        QByteArray anzahl;
        int extra;
    };
    for (const Fall& fall : {Fall{"502 with its pairs", "502\r", 2}, Fall{"-1", "-1\r", -kMaxWertepaare}}) {
        SCOPED_TRACE(fall.name);
        QList<QByteArray> z = zeilen;
        z[anz] = fall.anzahl;
        if (fall.extra > 0)
            for (int e = 0; e < fall.extra; ++e)
                z.insert(letzterwert + 1, " 9.90000000000000E+0001  7.00000000000000E+0000\r");
        else
            z.erase(z.begin() + kopf + 3 + 23, z.begin() + letzterwert + 1);
        const QString datei = pfad(QStringLiteral("kaputt.kzq"));
        QFile a(datei);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly | QIODevice::Truncate));
        a.write(z.join('\n'));
        a.close();

        // The open document: one diagram named "offen".
        hclientfenster->sendCommand(101);
        neue(1);
        messwert->rec(1).diagrammname = QStringLiteral("offen");
        speichernunter(pfad(QStringLiteral("offen.kzq")));
        p.clear();
        allesja(datei);
        hclientfenster->sendCommand(102);
        platform::clearResponders();
        if (messwert->anzdiagramme == 2) {
            EXPECT_GE(messwert->rec(1).anzwerte, 0);
            EXPECT_LE(messwert->rec(1).anzwerte, kMaxWertepaare);
            EXPECT_EQ(messwert->rec(2).diagrammname, QStringLiteral("zwei")) << "the next diagram was read in step";
            EXPECT_DOUBLE_EQ(messwert->rec(2).g.breite, 9);
        } else {
            EXPECT_FALSE(meldungen().isEmpty()) << "refused without a word";
            ASSERT_EQ(messwert->anzdiagramme, 1) << verlauf(p);
            EXPECT_EQ(messwert->rec(1).diagrammname, QStringLiteral("offen")) << "the open document was lost";
        }
    }
}

// ---------------------------------------------------------------------------
// Drawing, read off the scene paint

/// A diagram on the sheet with labels that the trace shows as texts.
class Messdiagrammzeichnung : public Messdiagrammpruefung
{
  protected:
    void SetUp() override
    {
        Messdiagrammpruefung::SetUp();
        neue(1);
        // The scene paint hands the diagrams the sheet's world window: the
        // diagram goes to its middle.
        szenentrace();
        const Diagrammabbildung& a = messwert->abb;
        ASSERT_LT(a.xma, a.xmb);
        ASSERT_LT(a.yma, a.ymb);
        twerte_umesswer& r = messwert->rec(1);
        r.g.links = (a.xma + a.xmb) / 2 - 2;
        r.g.oben = (a.yma + a.ymb) / 2 + 1;
        r.booldianame = 6;
    }
    QStringList gezeichnet() { return texte(szenentrace()); }
};

// The default diagram: value labels 0.0 .. 10.0, depth labels 0.0 .. 2.0 in
// five characters, the axis title.
TEST_F(Messdiagrammzeichnung, DefaultDiagramLabels)
{
    const QStringList t = gezeichnet();
    for (const char* w : {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0", "Wassergehalt [%]"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(w))) << w << " in " << s(t.join(QStringLiteral(" | ")));
    EXPECT_FALSE(t.contains(QStringLiteral("12.0")));
    for (const char* w : {"  0.0", "  0.5", "  1.0", "  1.5", "  2.0"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(w))) << "[" << w << "] in " << s(t.join(QStringLiteral(" | ")));
    EXPECT_FALSE(t.contains(QStringLiteral("  2.5")));
}

// Label decimals follow the step; the logarithmic axis labels its decades.
TEST_F(Messdiagrammzeichnung, AxisLabelsFollowTheStepAndTheDecades)
{
    twerte_umesswer& r = messwert->rec(1);
    r.booltiefe = 6;
    struct Fall {
        int log;
        double min, max, d, minlog;
        std::vector<const char*> ja, nein;
    };
    const Fall faelle[] = {
        {6, 0, 1, 0.25, 0.01, {"0.00", "0.25", "0.50", "0.75", "1.00"}, {"1.25", "0.0"}},
        {6, 0, 0.5, 0.125, 0.01, {"0.000", "0.125", "0.250", "0.375", "0.500"}, {"0.625"}},
        {5, 0, 100, 2, 0.01, {"0.01", "0.1", "1", "10", "100"}, {"1000", "0.001"}},
        {5, 0, 1e6, 2, 1, {"1", "10", "100", "1000", "10000"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ja.back());
        r.logarithmisch = f.log;
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.dmesswert = f.d;
        r.minlogmesswert = f.minlog;
        const QStringList t = gezeichnet();
        for (const char* w : f.ja)
            EXPECT_TRUE(t.contains(QString::fromLatin1(w))) << w << " in " << s(t.join(QStringLiteral(" | ")));
        for (const char* w : f.nein)
            EXPECT_FALSE(t.contains(QString::fromLatin1(w))) << w;
    }
    // Beyond 10000 the labels take the exponent form: 100000 is not written
    // as a whole number.
    const QStringList t = gezeichnet();
    EXPECT_FALSE(t.contains(QStringLiteral("100000")));
    EXPECT_FALSE(t.contains(QStringLiteral("1000000")));
}

// Value labels carry their significant decimals; a value at the axis start
// draws no bar but is labelled; the text under the diagram splits at "#".
TEST_F(Messdiagrammzeichnung, ValueLabelsAndTextUnder)
{
    twerte_umesswer& r = messwert->rec(1);
    r.mitmesswerten = 5;
    r.textunter = QStringLiteral("Probe#Labor");
    r.anzwerte = 4;
    const float t[] = {0.25f, 0.75f, 1.25f, 1.75f};
    const float w[] = {7.5f, 0.0f, 3.125f, 4.0f};
    for (int j = 1; j <= 4; ++j) {
        r.t[j] = t[j - 1];
        r.mw[j] = w[j - 1];
    }
    const QString trace = szenentrace();
    const QStringList x = texte(trace);
    for (const char* e : {"7.5", "0.0", "3.125", "4.0", "Probe", "Labor"})
        EXPECT_TRUE(x.contains(QString::fromLatin1(e))) << e << " in " << s(x.join(QStringLiteral(" | ")));
    EXPECT_FALSE(x.contains(QStringLiteral("Probe#Labor")));
    // Three bars in the bar colour (the value 0 at the axis start has none).
    const qsizetype balken = trace.count(QStringLiteral("fill 255 0 0 "));
    EXPECT_EQ(balken, 3) << s(trace);
}

// Bars grow from the left edge, or with "Diagramm nach rechts" off from the
// right edge leftward; a bar whose depth lies below the box ends the bars
// of the diagram; a polyline is drawn in the diagram's pen, not as bars.
TEST_F(Messdiagrammzeichnung, BarsGrowFromTheirSideAndEndBelowTheBox)
{
    twerte_umesswer& r = messwert->rec(1);
    r.anzwerte = 2;
    r.t[1] = 0.5f;
    r.mw[1] = 5;
    r.t[2] = 1.0f;
    r.mw[2] = 10;
    const QString rot = QStringLiteral("255 0 0");
    const auto rechts = fuellungen(szenentrace(), rot);
    ASSERT_EQ(rechts.size(), 2u);
    const int links = rechts[1].first, ende = rechts[1].second;
    ASSERT_LT(links + 100, ende) << "the full-scale bar spans the box";
    EXPECT_NEAR(rechts[0].first, links, 2) << "growing rightward from the left edge";
    EXPECT_NEAR(rechts[0].second, (links + ende) / 2.0, 2);

    r.boolrechts = 6;
    const auto nachlinks = fuellungen(szenentrace(), rot);
    ASSERT_EQ(nachlinks.size(), 2u);
    EXPECT_NEAR(nachlinks[1].first, links, 2);
    EXPECT_NEAR(nachlinks[1].second, ende, 2);
    EXPECT_NEAR(nachlinks[0].second, ende, 2) << "growing leftward from the right edge";
    EXPECT_NEAR(nachlinks[0].first, (links + ende) / 2.0, 2);

    // Depths 0.5, 1.95 (cut at the foot), 3.0 (below the 2 m box: the end)
    // and 1.0 (not drawn any more).
    r.boolrechts = 5;
    r.anzwerte = 4;
    const float t[] = {0.5f, 1.95f, 3.0f, 1.0f};
    for (int j = 1; j <= 4; ++j) {
        r.t[j] = t[j - 1];
        r.mw[j] = 5;
    }
    EXPECT_EQ(fuellungen(szenentrace(), rot).size(), 2u);

    // Values at or below the axis start draw no bar.
    r.anzwerte = 3;
    r.mw[1] = -1;
    r.mw[2] = 0;
    r.t[3] = 1.5f;
    EXPECT_EQ(fuellungen(szenentrace(), rot).size(), 1u);

    r.liniendiagramm = 5;
    r.stift = {0.7f, 0, 128, 0, 0};
    const QString linie = szenentrace();
    EXPECT_TRUE(fuellungen(linie, rot).empty()) << "a polyline draws no bars";
    EXPECT_TRUE(linie.contains(QStringLiteral("pen 0 128 0 0.700"))) << "the polyline is drawn in its pen";
}

// Text sizes: the axis and depth labels in the axis size, the value labels
// in theirs, the titles at 2.5 mm, the text under the diagram at 2.5 mm or,
// with value labels, in the value labels' size.
TEST_F(Messdiagrammzeichnung, TextSizes)
{
    twerte_umesswer& r = messwert->rec(1);
    r.rmag_achsen = 18;
    r.rmag_messwerte = 35;
    r.textunter = QStringLiteral("unten");
    r.anzwerte = 1;
    r.t[1] = 0.5f;
    r.mw[1] = 7.25f;
    QString trace = szenentrace();
    EXPECT_NEAR(textgroesse(trace, QStringLiteral("4.0")), 18, 0.1);
    EXPECT_NEAR(textgroesse(trace, QStringLiteral("  1.0")), 18, 0.1);
    EXPECT_NEAR(textgroesse(trace, QStringLiteral("Wassergehalt [%]")), 25, 0.1);
    EXPECT_NEAR(textgroesse(trace, QStringLiteral("unten")), 25, 0.1);
    EXPECT_EQ(textgroesse(trace, QStringLiteral("7.25")), -1) << "no value labels";
    r.mitmesswerten = 5;
    trace = szenentrace();
    EXPECT_NEAR(textgroesse(trace, QStringLiteral("7.25")), 35, 0.1);
    EXPECT_NEAR(textgroesse(trace, QStringLiteral("unten")), 35, 0.1);
}

// On a logarithmic axis a bar starts at the left edge and reaches the
// value's decade position; a value below the axis start draws no bar and
// gets no label.
TEST_F(Messdiagrammzeichnung, LogarithmicBars)
{
    twerte_umesswer& r = messwert->rec(1);
    r.logarithmisch = 5;
    r.minlogmesswert = 0.01;
    r.maxmesswert = 100;
    r.mitmesswerten = 5;
    r.anzwerte = 3;
    const float t[] = {0.25f, 0.75f, 1.25f};
    const float w[] = {0.005f, 1.0f, 100.0f};
    for (int j = 1; j <= 3; ++j) {
        r.t[j] = t[j - 1];
        r.mw[j] = w[j - 1];
    }
    const QString trace = szenentrace();
    const auto b = fuellungen(trace, QStringLiteral("255 0 0"));
    ASSERT_EQ(b.size(), 2u) << "no bar below the axis start";
    const int links = b[1].first, rechts = b[1].second;
    EXPECT_NEAR(b[0].first, links, 2);
    EXPECT_NEAR(b[0].second, (links + rechts) / 2.0, 2) << "1 lies half way between 0.01 and 100";
    const QStringList x = texte(trace);
    EXPECT_FALSE(x.contains(QStringLiteral("0.005"))) << s(x.join(QStringLiteral(" | ")));
    EXPECT_TRUE(x.contains(QStringLiteral("100.0"))) << s(x.join(QStringLiteral(" | ")));
}

// Non-positive steps from a document do not hang the paint.
TEST_F(Messdiagrammzeichnung, NonPositiveStepsDoNotHang)
{
    twerte_umesswer& r = messwert->rec(1);
    for (auto [d, dh] : {std::pair{0.0, 0.5}, {2.0, 0.0}, {-1.0, -0.5}, {1e-300, 1e-300}}) {
        r.dmesswert = d;
        r.dhoehe = dh;
        const QStringList t = gezeichnet();
        EXPECT_LT(t.size(), 100000);
    }
}

} // namespace
