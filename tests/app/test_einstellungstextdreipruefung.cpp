// The texts of the legends and the measuring rods that the settings file
// carries, each followed on the user's whole way: typed into its dialog and
// confirmed, "Einstellungen speichern", a new start in an empty settings
// folder, "Einstellungen laden"; the dialog must then show exactly what it
// showed before the save. Here: the general legend ("Allgemein"), the text
// legend with its groundwater entries, sample entries and free lines, the
// soil and consistency legend with its two sub-dialogs, the user's own
// soil-type list of "Bodenlegende definieren", and the texts of the two
// measuring rods. Each text is tried at its longest, one character longer,
// with umlauts, blanks at its ends, the separators other lines of the file
// are split at ("#", TAB, "|"), as a number, as a file's first line and
// empty.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "diagrams/messlatte.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/textlegende.h"
#include "platform/colordialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/einstellungstexte.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QFile>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{

using namespace einstellungstext;
using platform::DialogControlType;
using platform::TemplateDialog;

constexpr int kLegenden = 2002;
constexpr int kMesslatten = 304;

/// A text in the files' code page.
QByteArray ansi(const QString& t)
{
    QStringEncoder e("windows-1252");
    return e.encode(t);
}

/// The lines of a file, CR LF taken off.
QList<QByteArray> dateizeilen(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& l : z)
        if (l.endsWith('\r'))
            l.chop(1);
    return z;
}

/// Answers the next colour dialog with `rgb`.
void farbwahl(quint32 rgb)
{
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s8(r.title);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

/// A text as a field keeps it: blanks at its end and the difference
/// between a TAB and a blank aside.
QString wiegetippt(QString t)
{
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

/// Whether one of the fields of `a` shows `text` (as `wiegetippt` reads it).
bool zeigt(const Anzeige& a, const QString& text)
{
    for (const auto& [k, v] : a)
        if (k.endsWith(QStringLiteral("[Feld]")) && wiegetippt(v) == wiegetippt(text))
            return true;
    return false;
}

/// The texts that single-line fields are tried with (those that fit any
/// field of at least 30 characters).
struct Textfall {
    const char* name;
    QString text;
};

std::vector<Textfall> kurzetexte()
{
    return {
        {"umlauts", QStringLiteral("Zeichenerklärung ÄÖÜ äöü ß")},
        {"blanks at both ends", QStringLiteral("  Blanks vorn und hinten  ")},
        {"number signs", QStringLiteral("Nr. # 12 # Tiefe #")},
        {"tab", QStringLiteral("Spalte 1\tSpalte 2")},
        {"bars", QStringLiteral("A | B | C|")},
        {"a real", QStringLiteral(" 3.00000000000000E+0000")},
        {"an integer", QStringLiteral("6")},
        {"a first line", QStringLiteral("Einst QUOR 12")},
        {"empty", QString()},
    };
}

class EinstTextDreiPruefung : public Rundgang
{
  protected:
    /// Saves into `name`, starts anew and loads again.
    QString rundgang(const QString& name)
    {
        const QString datei = ordner + name;
        speichern(datei);
        neustart();
        laden(datei);
        return datei;
    }
    /// Runs the legend chooser's `knopf` with the queued answers; the
    /// document's saved flag is set back afterwards.
    void legendenbefehl()
    {
        befehl(kLegenden);
    }
};

// ---------------------------------------------------------------------------
// The general legend ("Allgemein (Werte in mm)")

class EinstTextDreiPruefungAllgemein : public EinstTextDreiPruefung
{
  protected:
    void bearbeiten(std::function<void(TemplateDialog&)> tun, const QString& knopf = QStringLiteral("&OK"))
    {
        imdialog(QStringLiteral("Legenden"), QStringLiteral("A&llgemein (Dateiname)"));
        imdialog(QStringLiteral("Allgemein (Werte in mm)"), knopf, std::move(tun));
        if (knopf.startsWith(QStringLiteral("Hintergrund"))) {
            farbwahl(0x3366CCu);
            imdialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&OK"));
        }
        legendenbefehl();
    }
    Anzeige zeigen()
    {
        Anzeige a;
        bearbeiten([&a](TemplateDialog& d) { a = allesgezeigt(d); }, QStringLiteral("&Abbruch"));
        return a;
    }
};

// Every field of the dialog at once: the heading at its longest (120, with
// umlauts), the anchor and the size at their edges, no frame, the full
// path, date and time, a background colour. After the round trip the
// dialog shows all of it again, and the heading stands whole on its own
// line of the file.
TEST_F(EinstTextDreiPruefungAllgemein, EveryFieldOfTheDialogComesBackFromTheSettingsFile)
{
    Wache wache(120);
    const QString kopf = langertext(120);
    bearbeiten(
        [&](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("Legende \"Allgemein\" darstellen"), true);
            EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf));
            d.typeText(feldnach(d, QStringLiteral("x-Wert:")), QStringLiteral("0.01"));
            d.typeText(feldnach(d, QStringLiteral("y-Wert:")), QStringLiteral("1189.99"));
            d.typeText(feldnach(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("12.5"));
            setzehaken(d, QStringLiteral("&Mit Rahmen"), false);
            std::vector<int> listen;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::DropDownList)
                    listen.push_back(id);
            ASSERT_EQ(listen.size(), 2u);
            d.selectItem(listen[0], 2);
            d.selectItem(listen[1], 3);
        },
        QStringLiteral("Hintergrundfarbe"));
    EXPECT_EQ(allgemeinlegende->boollegende, JA);
    EXPECT_EQ(s8(allgemeinlegende->ueberschrift.trimmed()), s8(kopf));
    EXPECT_EQ(allgemeinlegende->mitdateinamen, 2);
    EXPECT_EQ(allgemeinlegende->mitdatumuhrzeit, 3);
    EXPECT_EQ(allgemeinlegende->mitrahmen, NEIN);
    EXPECT_EQ(allgemeinlegende->myrgb, (rcolor_ext{0x33, 0x66, 0xCC}));
    const Anzeige vorher = zeigen();
    EXPECT_TRUE(zeigt(vorher, kopf));

    const QString datei = rundgang(QStringLiteral("allgemein.alg"));
    EXPECT_TRUE(dateizeilen(lies(datei)).contains(ansi(kopf)) ||
                dateizeilen(lies(datei)).contains(ansi(allgemeinlegende->ueberschrift)))
        << "the heading does not stand whole on a line of its own";
    EXPECT_EQ(s8(allgemeinlegende->ueberschrift.trimmed()), s8(kopf));
    EXPECT_EQ(allgemeinlegende->boollegende, JA);
    EXPECT_DOUBLE_EQ(allgemeinlegende->xleg, 0.01);
    EXPECT_DOUBLE_EQ(allgemeinlegende->yleg, 1189.99);
    EXPECT_DOUBLE_EQ(allgemeinlegende->imag_leg, 125.0);
    EXPECT_EQ(allgemeinlegende->mitrahmen, NEIN);
    EXPECT_EQ(allgemeinlegende->mitdateinamen, 2);
    EXPECT_EQ(allgemeinlegende->mitdatumuhrzeit, 3);
    EXPECT_EQ(allgemeinlegende->myrgb, (rcolor_ext{0x33, 0x66, 0xCC}));
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// The heading with each awkward text: what the dialog showed after "OK" it
// shows again after the round trip, and the lines after the heading (frame,
// date and the colour on their TAB line) are not disturbed by it.
TEST_F(EinstTextDreiPruefungAllgemein, AwkwardHeadingsComeBackAsTheDialogShowedThem)
{
    Wache wache(300);
    bool erster = true;
    for (const Textfall& f : kurzetexte()) {
        SCOPED_TRACE(f.name);
        wache.schritt(QString::fromUtf8(f.name));
        if (!erster)
            neustart();
        erster = false;
        bearbeiten([&](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("Legende \"Allgemein\" darstellen"), true);
            d.typeText(feldnach(d, QStringLiteral("Überschrift:")), f.text);
            setzehaken(d, QStringLiteral("&Mit Rahmen"), false);
            std::vector<int> listen;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::DropDownList)
                    listen.push_back(id);
            ASSERT_EQ(listen.size(), 2u);
            d.selectItem(listen[1], 2);
        });
        const QString gesetzt = allgemeinlegende->ueberschrift;
        // The edit shows the heading padded with blanks; what is taken
        // over has the blanks at both ends removed.
        EXPECT_EQ(s8(wiegetippt(gesetzt)), s8(wiegetippt(f.text.trimmed()))) << "the heading was not taken as typed";
        const Anzeige vorher = zeigen();
        EXPECT_TRUE(zeigt(vorher, f.text.trimmed()));
        rundgang(QStringLiteral("kopf.alg"));
        EXPECT_EQ(s8(allgemeinlegende->ueberschrift), s8(gesetzt));
        EXPECT_EQ(allgemeinlegende->mitrahmen, NEIN);
        EXPECT_EQ(allgemeinlegende->mitdatumuhrzeit, 2);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// One character more than the heading takes: the beginning is kept, the
// rest reaches neither the legend nor the file, and the frame switch on
// the next line of the block keeps its value.
TEST_F(EinstTextDreiPruefungAllgemein, AnOverlongHeadingIsCutAndKeptSo)
{
    Wache wache(120);
    const QString zulang = langertext(121);
    bearbeiten([&](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("Legende \"Allgemein\" darstellen"), true);
        d.typeText(feldnach(d, QStringLiteral("Überschrift:")), zulang);
        setzehaken(d, QStringLiteral("&Mit Rahmen"), false);
    });
    const QString gesetzt = allgemeinlegende->ueberschrift;
    EXPECT_LE(gesetzt.size(), 120);
    EXPECT_TRUE(zulang.startsWith(gesetzt.trimmed())) << s8(gesetzt);
    const Anzeige vorher = zeigen();
    const QString datei = ordner + QStringLiteral("zulang.alg");
    speichern(datei);
    EXPECT_FALSE(lies(datei).contains(ansi(zulang)));
    neustart();
    laden(datei);
    EXPECT_EQ(s8(allgemeinlegende->ueberschrift), s8(gesetzt));
    EXPECT_EQ(allgemeinlegende->mitrahmen, NEIN);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// ---------------------------------------------------------------------------
// The text legend: the main dialog, "GW-Symbole", "Proben-Symbole" and the
// free lines' editor

class EinstTextDreiPruefungTextlegende : public EinstTextDreiPruefung
{
  protected:
    static constexpr const char* kTitel = "Legende GW-Symbole";

    /// What the main dialog, both sub-dialogs and the editor show; every
    /// one left without taking anything over.
    Anzeige zeigen()
    {
        Anzeige a;
        const QString titel = QString::fromUtf8(kTitel);
        imdialog(QStringLiteral("Legenden"), QStringLiteral("GW-Symbole, Proben + Freie Te&xte"));
        imdialog(titel, QStringLiteral("Grundwassers&ymbole"), [&a](TemplateDialog& d) {
            for (const auto& [k, v] : allesgezeigt(d))
                a[QStringLiteral("Legende ") + k] = v;
        });
        imdialog(QStringLiteral("GW-Symbole"), QStringLiteral("&Abbruch"), [&a](TemplateDialog& d) {
            for (const auto& [k, v] : allesgezeigt(d))
                a[QStringLiteral("GW ") + k] = v;
        });
        imdialog(titel, QStringLiteral("Probensymbole"));
        imdialog(QStringLiteral("Proben-Symbole"), QStringLiteral("&Abbruch"), [&a](TemplateDialog& d) {
            for (const auto& [k, v] : allesgezeigt(d))
                a[QStringLiteral("Proben ") + k] = v;
        });
        imdialog(titel, QStringLiteral("\"&Freie Texte\" ändern"));
        antwort::imDialog([&a](TemplateDialog& d) {
            a[QStringLiteral("Freie Texte")] = d.text(10);
            d.click(13);
        });
        imdialog(titel, QStringLiteral("&Abbruch"));
        legendenbefehl();
        return a;
    }

    /// Fills the legend through its dialogs: `haupt` acts on the main
    /// dialog (before every button), `gw` on "GW-Symbole", `frei` is typed
    /// into the editor; the sample entries are all switched on.
    void fuellen(std::function<void(TemplateDialog&)> haupt, std::function<void(TemplateDialog&)> gw,
                 const QString& frei)
    {
        const QString titel = QString::fromUtf8(kTitel);
        imdialog(QStringLiteral("Legenden"), QStringLiteral("GW-Symbole, Proben + Freie Te&xte"));
        imdialog(titel, QStringLiteral("Grundwassers&ymbole"), haupt);
        imdialog(QStringLiteral("GW-Symbole"), QStringLiteral("&OK"), gw);
        imdialog(titel, QStringLiteral("Probensymbole"));
        imdialog(QStringLiteral("Proben-Symbole"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("Sonderprobe"), true);
            setzehaken(d, QStringLiteral("gestörte Probe"), true);
        });
        imdialog(titel, QStringLiteral("\"&Freie Texte\" ändern"));
        antwort::imDialog([frei](TemplateDialog& d) {
            d.typeText(10, frei);
            d.click(13);
        });
        imdialog(titel, QStringLiteral("&OK"));
        legendenbefehl();
    }

    /// The five rows of "GW-Symbole": (depth, date, text) edits.
    static std::vector<std::array<int, 3>> gwzeilen(TemplateDialog& d)
    {
        std::vector<int> e;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                e.push_back(id);
        EXPECT_EQ(e.size(), 15u);
        std::vector<std::array<int, 3>> z;
        for (size_t k = 0; k + 2 < e.size(); k += 3)
            z.push_back({e[k], e[k + 1], e[k + 2]});
        return z;
    }
};

// The main dialog's heading at its longest (the edit takes 253 of the 255
// asked for), the sizes, the anchor and
// the lines per column; the five groundwater rows with the awkward texts in
// depth, date and explanation (one at its longest, 60), the art lists and
// one row switched off; two sample entries; free lines with umlauts, an
// indented line, an empty line in the middle, a number, the legend file's
// and the settings file's first lines, a TAB and bars. The dialogs and the
// editor show all of it again after the round trip.
TEST_F(EinstTextDreiPruefungTextlegende, EveryDialogOfTheLegendShowsItsValuesAgainAfterTheRoundTrip)
{
    Wache wache(120);
    const QString kopf = langertext(253);
    const QStringList frei = {QStringLiteral("Höhen in m NHN, Maßstab 1:100"),
                              QStringLiteral("   eingerückt"),
                              QString(),
                              QStringLiteral("3"),
                              QStringLiteral("QUOR txtlegende_01"),
                              QStringLiteral("Einst QUOR 12"),
                              QStringLiteral("a\tb | c # d"),
                              QStringLiteral("Ende  ")};
    const QStringList tiefe = {langertext(60), QStringLiteral("  2,45 m  "), QString(), QStringLiteral("5"),
                               QStringLiteral("-1.5 # x")};
    const QStringList datum = {QStringLiteral("30.04.14"), QStringLiteral("Tab\there"), QStringLiteral("|||"),
                               QString(), QStringLiteral("Einst QUOR 12")};
    const QStringList text = {QStringLiteral("GW Ruhe äöü ß"), QStringLiteral("6"), langertext(60),
                              QStringLiteral("  versickert  "), QString()};
    fuellen(
        [&](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("&Legende eintragen"), true);
            setzehaken(d, QStringLiteral("mit &Rahmen"), false);
            d.typeText(feldnach(d, QStringLiteral("x [mm]:")), QStringLiteral("0.1"));
            d.typeText(feldnach(d, QStringLiteral("y [mm]:")), QStringLiteral("841.5"));
            EXPECT_TRUE(d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf));
            d.typeText(feldnach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("4.5"));
            d.typeText(feldnach(d, QStringLiteral("Schriftgröße Texte [mm]:")), QStringLiteral("1.5"));
            d.typeText(feldnach(d, QStringLiteral("max. Anzahl Zeilen")), QStringLiteral("7"));
        },
        [&](TemplateDialog& d) {
            const auto z = gwzeilen(d);
            ASSERT_EQ(z.size(), 5u);
            for (size_t k = 0; k < 5; ++k) {
                EXPECT_TRUE(d.typeText(z[k][0], tiefe[int(k)])) << k;
                EXPECT_TRUE(d.typeText(z[k][1], datum[int(k)])) << k;
                EXPECT_TRUE(d.typeText(z[k][2], text[int(k)])) << k;
            }
            std::vector<int> listen, kaesten;
            for (int id : d.ids()) {
                if (d.type(id) == DialogControlType::DropDownList)
                    listen.push_back(id);
                if (d.type(id) == DialogControlType::CheckBox)
                    kaesten.push_back(id);
            }
            ASSERT_EQ(listen.size(), 5u);
            ASSERT_EQ(kaesten.size(), 5u);
            for (size_t k = 0; k < 5; ++k)
                d.selectItem(listen[k], int(4 - k));
            d.click(kaesten[3]);
        },
        frei.join(QStringLiteral("\r\n")));
    EXPECT_EQ(textlegende->boollegende, JA);
    EXPECT_EQ(s8(textlegende->ueberschrift), s8(kopf));
    EXPECT_EQ(textmemo->zeilen.size(), frei.size());
    EXPECT_EQ(textlegende->gwsymbol[1].txttiefe, tiefe[0]);
    EXPECT_EQ(textlegende->probensymbol[3].darstellen, JA);
    const Anzeige vorher = zeigen();
    EXPECT_TRUE(zeigt(vorher, kopf) && zeigt(vorher, text[0]) && zeigt(vorher, datum[4]));
    EXPECT_EQ(s8(vorher.at(QStringLiteral("Freie Texte"))), s8(frei.join(QStringLiteral("\r\n"))));
    const QStringList zeilenvorher = textmemo->zeilen;
    std::vector<rgwsymbol> gwvorher(textlegende->gwsymbol.begin(), textlegende->gwsymbol.end());

    wache.schritt(QStringLiteral("round trip"));
    const QString datei = rundgang(QStringLiteral("textlegende.alg"));
    EXPECT_TRUE(dateizeilen(lies(datei)).contains(ansi(kopf))) << "the heading stands whole on its own line";
    EXPECT_EQ(s8(textlegende->ueberschrift), s8(kopf));
    EXPECT_EQ(textmemo->zeilen, zeilenvorher);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s8(textlegende->gwsymbol[size_t(i)].txttiefe), s8(gwvorher[size_t(i)].txttiefe));
        EXPECT_EQ(s8(textlegende->gwsymbol[size_t(i)].txtdatum), s8(gwvorher[size_t(i)].txtdatum));
        EXPECT_EQ(s8(textlegende->gwsymbol[size_t(i)].txttext), s8(gwvorher[size_t(i)].txttext));
        EXPECT_EQ(textlegende->gwsymbol[size_t(i)].art, gwvorher[size_t(i)].art);
        EXPECT_EQ(textlegende->gwsymbol[size_t(i)].zch, gwvorher[size_t(i)].zch);
        EXPECT_EQ(textlegende->gwsymbol[size_t(i)].darstellen, gwvorher[size_t(i)].darstellen);
    }
    EXPECT_EQ(textlegende->probensymbol[1].darstellen, JA);
    EXPECT_EQ(textlegende->probensymbol[2].darstellen, NEIN);
    EXPECT_EQ(textlegende->probensymbol[3].darstellen, JA);
    EXPECT_EQ(textlegende->anzzeilen, 7);
    EXPECT_EQ(textlegende->legendemitrahmen, NEIN);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// Each awkward text in the heading and in the first groundwater row's
// three fields at once, and as the only free line: after the round trip
// the dialogs show what they showed after "OK".
TEST_F(EinstTextDreiPruefungTextlegende, AwkwardTextsComeBackAsTheDialogsShowedThem)
{
    Wache wache(400);
    bool erster = true;
    for (const Textfall& f : kurzetexte()) {
        SCOPED_TRACE(f.name);
        wache.schritt(QString::fromUtf8(f.name));
        if (!erster)
            neustart();
        erster = false;
        fuellen(
            [&](TemplateDialog& d) {
                setzehaken(d, QStringLiteral("&Legende eintragen"), true);
                d.typeText(feldnach(d, QStringLiteral("Überschrift:")), f.text);
            },
            [&](TemplateDialog& d) {
                const auto z = gwzeilen(d);
                ASSERT_EQ(z.size(), 5u);
                for (int j = 0; j < 3; ++j)
                    d.typeText(z[0][size_t(j)], f.text);
            },
            f.text);
        EXPECT_EQ(s8(wiegetippt(textlegende->ueberschrift)), s8(wiegetippt(f.text)));
        EXPECT_EQ(s8(wiegetippt(textlegende->gwsymbol[1].txttiefe)), s8(wiegetippt(f.text)));
        EXPECT_EQ(s8(wiegetippt(textlegende->gwsymbol[1].txtdatum)), s8(wiegetippt(f.text)));
        EXPECT_EQ(s8(wiegetippt(textlegende->gwsymbol[1].txttext)), s8(wiegetippt(f.text)));
        const Anzeige vorher = zeigen();
        EXPECT_TRUE(zeigt(vorher, f.text));
        const QStringList zeilen = textmemo->zeilen;
        rundgang(QStringLiteral("awkward.alg"));
        EXPECT_EQ(textmemo->zeilen, zeilen);
        EXPECT_EQ(textlegende->boollegende, JA);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// One character more than the heading (253) and the groundwater fields
// (60) take: each is cut to its beginning, and the cut texts come back.
TEST_F(EinstTextDreiPruefungTextlegende, OverlongHeadingAndGroundwaterTextsAreCutAndKeptSo)
{
    Wache wache(120);
    const QString kopf = langertext(254);
    const QString feld = langertext(61);
    fuellen(
        [&](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("&Legende eintragen"), true);
            d.typeText(feldnach(d, QStringLiteral("Überschrift:")), kopf);
        },
        [&](TemplateDialog& d) {
            const auto z = gwzeilen(d);
            ASSERT_EQ(z.size(), 5u);
            for (int j = 0; j < 3; ++j)
                d.typeText(z[1][size_t(j)], feld);
        },
        QStringLiteral("frei"));
    EXPECT_LE(textlegende->ueberschrift.size(), 253);
    EXPECT_TRUE(kopf.startsWith(textlegende->ueberschrift));
    EXPECT_LE(textlegende->gwsymbol[2].txttext.size(), 60);
    EXPECT_TRUE(feld.startsWith(textlegende->gwsymbol[2].txttext));
    const QString gesetzt = textlegende->ueberschrift;
    const QString gwtext = textlegende->gwsymbol[2].txttext;
    const Anzeige vorher = zeigen();
    rundgang(QStringLiteral("zulang.alg"));
    EXPECT_EQ(s8(textlegende->ueberschrift), s8(gesetzt));
    EXPECT_EQ(s8(textlegende->gwsymbol[2].txttext), s8(gwtext));
    EXPECT_EQ(s8(textlegende->gwsymbol[3].txttiefe), "2,45") << "the next row keeps its own text";
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// ---------------------------------------------------------------------------
// The soil and consistency legend and the soil-type form

class EinstTextDreiPruefungBodkon : public EinstTextDreiPruefung
{
  protected:
    static constexpr const char* kTitel = "Legende Bodenarten und Konsistenzen";

    /// What the legend dialog and its two sub-dialogs show (and, with
    /// `mitform`, the list of the soil-type form); nothing taken over.
    Anzeige zeigen(bool mitform = false)
    {
        Anzeige a;
        const QString titel = QString::fromUtf8(kTitel);
        auto merken = [&a](const QString& wo) {
            return [&a, wo](TemplateDialog& d) {
                for (const auto& [k, v] : allesgezeigt(d))
                    a[wo + k] = v;
            };
        };
        imdialog(QStringLiteral("Legenden"), QStringLiteral("&Bodenarten und Konsistenzen"));
        imdialog(titel, QStringLiteral("&Konsistenzen"), merken(QStringLiteral("Legende ")));
        imdialog(QStringLiteral("Legende Konsistenzen"), QStringLiteral("&Abbruch"), merken(QStringLiteral("Kon ")));
        if (mitform) {
            imdialog(titel, QStringLiteral("&Bodenarten"));
            imdialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&Bodenarten selbst definieren"),
                     merken(QStringLiteral("Boden ")));
            antwort::imDialog([&a](TemplateDialog& d) {
                QStringList e;
                for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
                    e << d.itemText(idBlLegendenwerte, i);
                a[QStringLiteral("Form")] = e.join(QStringLiteral("\n"));
                d.click(idBlAbbruch);
            });
            imdialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&Abbruch"));
        } else {
            imdialog(titel, QStringLiteral("&Bodenarten"));
            imdialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&Abbruch"), merken(QStringLiteral("Boden ")));
        }
        imdialog(titel, QStringLiteral("&Abbruch"));
        legendenbefehl();
        return a;
    }
};

// The legend dialog with the heading at its longest (120), the heading size
// at its top (4 mm), fixed width and height; the consistency dialog with
// its switches and the signature height; the soil-type dialog with columns
// and sizes; the background colour. All of it shows again after the round
// trip.
TEST_F(EinstTextDreiPruefungBodkon, TheLegendAndItsSubDialogsShowTheirValuesAgain)
{
    Wache wache(120);
    const QString kopf = langertext(120);
    const QString titel = QString::fromUtf8(kTitel);
    auto haupt = [&](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("Legende &darstellen"), true);
        EXPECT_TRUE(d.typeText(feldnr(d, QStringLiteral("Überschrift:"), 1), kopf));
        d.typeText(feldnr(d, QStringLiteral("Überschrift:"), 2), QStringLiteral("4"));
        d.typeText(feldnach(d, QStringLiteral("links:")), QStringLiteral("12.25"));
        d.typeText(feldnach(d, QStringLiteral("oben:")), QStringLiteral("280.5"));
        std::vector<int> auto_;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::CheckBox && lesbar(d.text(id)) == QStringLiteral("automatisch"))
                auto_.push_back(id);
        ASSERT_EQ(auto_.size(), 2u);
        for (int id : auto_)
            if (d.isChecked(id))
                d.click(id);
        d.typeText(feldnach(d, QStringLiteral("Breite:")), QStringLiteral("77.5"));
        d.typeText(feldnach(d, QStringLiteral("Höhe:")), QStringLiteral("123.45"));
    };
    imdialog(QStringLiteral("Legenden"), QStringLiteral("&Bodenarten und Konsistenzen"));
    imdialog(titel, QStringLiteral("&Konsistenzen"), haupt);
    imdialog(QStringLiteral("Legende Konsistenzen"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("nur &vorhandene Konsistenzen"), true);
        setzehaken(d, QStringLiteral("alle &Lagerungsdichten"), true);
        d.typeText(feldnach(d, QStringLiteral("Höhe Signatur [mm]:")), QStringLiteral("9.25"));
    });
    imdialog(titel, QStringLiteral("&Bodenarten"));
    imdialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("&Langtext"), true);
        setzehaken(d, QStringLiteral("&Kurztext"), true);
        setzehaken(d, QStringLiteral("&Nebenbodenarten"), true);
        d.typeText(feldnach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("12"));
        d.typeText(feldnach(d, QStringLiteral("Säulenbreite [mm]:")), QStringLiteral("3.75"));
        d.typeText(feldnach(d, QStringLiteral("Säulenhöhe [mm]:")), QStringLiteral("0.5"));
    });
    imdialog(titel, QStringLiteral("&Hintergrundfarbe"));
    farbwahl(0x102030u);
    imdialog(titel, QStringLiteral("&OK"));
    legendenbefehl();
    EXPECT_EQ(s8(bodkonlegende->ueberschrift.trimmed()), s8(kopf));
    EXPECT_DOUBLE_EQ(bodkonlegende->maghoeheueber, 40.0);
    EXPECT_EQ(bodkonlegende->mitvorhkon, JA);
    EXPECT_EQ(bodkonlegende->mitallelag, JA);
    const Anzeige vorher = zeigen();
    EXPECT_TRUE(zeigt(vorher, kopf));
    EXPECT_TRUE(zeigt(vorher, QStringLiteral("123.45")) || zeigt(vorher, QStringLiteral("  123.45")))
        << "the height typed is not shown";

    const QString datei = rundgang(QStringLiteral("bodkon.alg"));
    EXPECT_EQ(s8(bodkonlegende->ueberschrift.trimmed()), s8(kopf));
    EXPECT_EQ(bodkonlegende->mitlegende, JA);
    EXPECT_DOUBLE_EQ(bodkonlegende->maghoeheueber, 40.0);
    EXPECT_EQ(bodkonlegende->mitallelag, JA);
    EXPECT_EQ(bodkonlegende->mitvorhkon, JA);
    const Anzeige nachher = zeigen();
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// The heading with each awkward text, one character too many among them,
// and a heading that reads like the block's own first line: after the
// round trip the dialog shows what it showed, and the lines after the
// heading are read where they stand.
TEST_F(EinstTextDreiPruefungBodkon, AwkwardHeadingsComeBackAsTheDialogShowedThem)
{
    Wache wache(400);
    std::vector<Textfall> faelle = kurzetexte();
    faelle.push_back({"the block's first line", QStringLiteral("Legende für QUOR-Datei")});
    faelle.push_back({"one character too many", langertext(121)});
    const QString titel = QString::fromUtf8(kTitel);
    bool erster = true;
    for (const Textfall& f : faelle) {
        SCOPED_TRACE(f.name);
        wache.schritt(QString::fromUtf8(f.name));
        if (!erster)
            neustart();
        erster = false;
        imdialog(QStringLiteral("Legenden"), QStringLiteral("&Bodenarten und Konsistenzen"));
        imdialog(titel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            setzehaken(d, QStringLiteral("Legende &darstellen"), true);
            d.typeText(feldnr(d, QStringLiteral("Überschrift:"), 1), f.text);
            d.typeText(feldnr(d, QStringLiteral("Überschrift:"), 2), QStringLiteral("2.5"));
        });
        legendenbefehl();
        const QString gesetzt = bodkonlegende->ueberschrift;
        EXPECT_LE(gesetzt.size(), 120);
        EXPECT_EQ(s8(wiegetippt(gesetzt)), s8(wiegetippt(f.text.left(120).trimmed())));
        const Anzeige vorher = zeigen();
        EXPECT_TRUE(zeigt(vorher, f.text.left(120).trimmed()));
        rundgang(QStringLiteral("kopf.alg"));
        EXPECT_EQ(s8(bodkonlegende->ueberschrift), s8(gesetzt));
        EXPECT_EQ(bodkonlegende->mitlegende, JA);
        EXPECT_DOUBLE_EQ(bodkonlegende->maghoeheueber, 25.0);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// The user's own soil-type list, composed by loading a legend file in the
// form "Bodenlegende definieren" and confirmed: entries with umlauts,
// blanks at both ends, separators, an entry that reads like a count and
// one that reads like the legend file's first line, an empty entry, and
// codes that are not plain numbers. After the round trip the form lists
// the same entries in the same order and every code is the same; the
// settings after the list (the soil legend's heading) are read in place.
TEST_F(EinstTextDreiPruefungBodkon, TheOwnSoilTypeListComesBackEntryByEntry)
{
    Wache wache(120);
    const QStringList texte = {QStringLiteral("S (Sand, schluffig, Körnung ß)"),
                               QStringLiteral("  G (Kies)  "),
                               QStringLiteral("3"),
                               QStringLiteral("QUORBodenartlegende"),
                               QStringLiteral("T # (Ton | fett\tplastisch)"),
                               QString(),
                               QStringLiteral("Einst QUOR 12")};
    const QStringList codes = {QStringLiteral("12"), QStringLiteral("14"),  QStringLiteral("-3"),
                               QStringLiteral("7"),  QStringLiteral("abc"), QStringLiteral("0"),
                               QStringLiteral("300")};
    QByteArray boa = "QUORBodenartlegende\r\n" + QByteArray::number(texte.size()) + "\r\n";
    for (int i = 0; i < texte.size(); ++i)
        boa += ansi(texte[i]) + "\r\n" + ansi(codes[i]) + "\r\n";
    const QString boadatei = ordner + QStringLiteral("eigen.boa");
    {
        QFile f(boadatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(boa);
    }
    const QString titel = QString::fromUtf8(kTitel);
    imdialog(QStringLiteral("Legenden"), QStringLiteral("&Bodenarten und Konsistenzen"));
    imdialog(titel, QStringLiteral("&Bodenarten"), [](TemplateDialog& d) {
        setzehaken(d, QStringLiteral("Legende &darstellen"), true);
        d.typeText(feldnr(d, QStringLiteral("Überschrift:"), 1), QStringLiteral("Nach der Liste"));
    });
    imdialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&Bodenarten selbst definieren"),
             [](TemplateDialog& d) { setzehaken(d, QStringLiteral("&vorhandene Bodenarten nehmen"), false); });
    QStringList geladen;
    // The form's own file dialog comes up while the form is open.
    antwort::imDialog([&geladen](TemplateDialog& d) {
        d.click(idBlLaden);
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            geladen << d.itemText(idBlLegendenwerte, i);
        d.click(idBlOK);
    });
    antwort::dateiwaehlen(boadatei);
    imdialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&OK"));
    imdialog(titel, QStringLiteral("&OK"));
    befehl(kLegenden);
    ASSERT_EQ(geladen.size(), texte.size()) << "the legend file was not taken";
    EXPECT_EQ(Bodenlegende->aktliststr, geladen);
    EXPECT_EQ(bodkonlegende->vorhandenenehmen, NEIN);
    const QStringList str = Bodenlegende->aktliststr;
    const QStringList code = Bodenlegende->aktlistcode;
    const Anzeige vorher = zeigen(true);
    EXPECT_EQ(s8(vorher.at(QStringLiteral("Form"))), s8(geladen.join(QStringLiteral("\n"))));

    rundgang(QStringLiteral("bodenliste.alg"));
    EXPECT_EQ(Bodenlegende->aktliststr, str);
    EXPECT_EQ(Bodenlegende->aktlistcode, code);
    for (int i = 1; i <= texte.size(); ++i)
        EXPECT_EQ(Bodenlegende->getaktlistcode(i), codes[i - 1].toInt()) << i;
    EXPECT_EQ(s8(bodkonlegende->ueberschrift.trimmed()), "Nach der Liste");
    EXPECT_EQ(bodkonlegende->vorhandenenehmen, NEIN);
    const Anzeige nachher = zeigen(true);
    EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
}

// ---------------------------------------------------------------------------
// The two measuring rods' texts ("Messlatte 1", "Messlatte 2")

class EinstTextDreiPruefungMesslatte : public EinstTextDreiPruefung
{
  protected:
    /// Opens rod n's editor through the choice box; `tun` acts on it before
    /// `knopf` is pressed.
    void latte(int n, std::function<void(TemplateDialog&)> tun, const QString& knopf)
    {
        platform::queueResponder([n](platform::ModalRequest& r) {
            EXPECT_EQ(r.title, QStringLiteral("Auswählen"));
            return n;
        });
        imdialog(QStringLiteral("Messlatte %1").arg(n), knopf, std::move(tun));
        befehl(kMesslatten);
    }
    void setzen(int n, const QString& text)
    {
        latte(
            n,
            [&](TemplateDialog& d) {
                setzehaken(d, QStringLiteral("Messlatte &darstellen"), true);
                d.typeText(feldnach(d, QStringLiteral("Text:")), text);
            },
            QStringLiteral("&OK"));
    }
    Anzeige zeigen()
    {
        Anzeige a;
        for (int n : {1, 2})
            latte(
                n,
                [&a, n](TemplateDialog& d) {
                    for (const auto& [k, v] : allesgezeigt(d))
                        a[QStringLiteral("Latte %1 ").arg(n) + k] = v;
                },
                QStringLiteral("&Abbruch"));
        return a;
    }
};

// Each rod gets its own awkward text (rod 2 the next one of the list, so a
// text that slips into the other rod shows); the longest text (15) and one
// character more, and the word the block's last line is split at. After
// the round trip both editors show what they showed after "OK".
TEST_F(EinstTextDreiPruefungMesslatte, RodTextsComeBackAsTheEditorsShowedThem)
{
    Wache wache(400);
    std::vector<QString> texte;
    for (const Textfall& f : kurzetexte())
        texte.push_back(f.text.left(15));
    texte.push_back(langertext(15));
    texte.push_back(langertext(16));
    texte.push_back(QStringLiteral("schriftgroesse"));
    texte.push_back(QStringLiteral("mNN ü. NHN"));
    bool erster = true;
    for (size_t i = 0; i + 1 < texte.size(); ++i) {
        SCOPED_TRACE(s8(texte[i]) + " / " + s8(texte[i + 1]));
        wache.schritt(texte[i]);
        if (!erster)
            neustart();
        erster = false;
        setzen(1, texte[i]);
        setzen(2, texte[i + 1]);
        EXPECT_LE(messlatte1->txt.size(), 15);
        EXPECT_LE(messlatte2->txt.size(), 15);
        const QString t1 = messlatte1->txt;
        const QString t2 = messlatte2->txt;
        EXPECT_EQ(s8(wiegetippt(t1)), s8(wiegetippt(texte[i].left(15))));
        EXPECT_EQ(s8(wiegetippt(t2)), s8(wiegetippt(texte[i + 1].left(15))));
        const Anzeige vorher = zeigen();
        EXPECT_TRUE(zeigt(vorher, t1) && zeigt(vorher, t2));
        rundgang(QStringLiteral("latten.alg"));
        EXPECT_EQ(s8(messlatte1->txt), s8(t1));
        EXPECT_EQ(s8(messlatte2->txt), s8(t2));
        EXPECT_EQ(messlatte1->darstellen, JA);
        EXPECT_EQ(messlatte2->darstellen, JA);
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

// ---------------------------------------------------------------------------
// The qc legend ("Drucksondierungen (Spitzenwider)"): heading and class texts

class EinstTextDreiPruefungQc : public EinstTextDreiPruefung
{
  protected:
    void bearbeiten(std::function<void(TemplateDialog&)> legende, const QString& knopf,
                    std::function<void(TemplateDialog&)> klassen, const QString& klassenknopf,
                    const QString& danach)
    {
        imdialog(QStringLiteral("Legenden"), QStringLiteral("Drucksondierungen (Spitzenwider)"));
        imdialog(QStringLiteral("Drucksondierung"), knopf, std::move(legende));
        imdialog(QStringLiteral("Spitzenwiderstand qc einstellen"), klassenknopf, std::move(klassen));
        imdialog(QStringLiteral("Drucksondierung"), danach);
        legendenbefehl();
    }
    Anzeige zeigen()
    {
        Anzeige a;
        bearbeiten(
            [&a](TemplateDialog& d) {
                for (const auto& [k, v] : allesgezeigt(d))
                    a[QStringLiteral("Legende ") + k] = v;
            },
            QStringLiteral("&Werte"),
            [&a](TemplateDialog& d) {
                for (const auto& [k, v] : allesgezeigt(d))
                    a[QStringLiteral("Klassen ") + k] = v;
            },
            QStringLiteral("&Abbruch"), QStringLiteral("&Abbruch"));
        return a;
    }
};

// The heading with each awkward text (48 characters at most) and the ten
// rows' density and consistency texts with the awkward texts, one at its
// longest (40): after the round trip both dialogs show what they showed.
TEST_F(EinstTextDreiPruefungQc, HeadingAndClassTextsComeBackAsTheDialogsShowedThem)
{
    Wache wache(400);
    std::vector<Textfall> faelle = kurzetexte();
    faelle.push_back({"longest", langertext(40)});
    faelle.push_back({"one too many", langertext(49)});
    bool erster = true;
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Textfall& f = faelle[i];
        SCOPED_TRACE(f.name);
        wache.schritt(QString::fromUtf8(f.name));
        if (!erster)
            neustart();
        erster = false;
        bearbeiten(
            [&](TemplateDialog& d) {
                for (int id : d.ids())
                    if (d.type(id) == DialogControlType::CheckBox) {
                        if (!d.isChecked(id))
                            d.click(id);
                        break;
                    }
                d.typeText(feldnach(d, QStringLiteral("Überschrift:")), f.text);
            },
            QStringLiteral("&Werte"),
            [&](TemplateDialog& d) {
                setzehaken(d, QStringLiteral("Konsistenz-Werte verwenden"), true);
                std::vector<int> e;
                for (int id : d.ids())
                    if (d.type(id) == DialogControlType::Edit)
                        e.push_back(id);
                ASSERT_EQ(e.size(), 41u) << "the limit, then bound, text, bound, text of ten rows";
                for (int r = 0; r < 10; ++r) {
                    const QString t = faelle[(i + size_t(r)) % faelle.size()].text;
                    d.typeText(e[size_t(1 + 4 * r + 1)], t);
                    d.typeText(e[size_t(1 + 4 * r + 3)], faelle[(i + size_t(r) + 3) % faelle.size()].text);
                }
            },
            QStringLiteral("&OK"), QStringLiteral("&OK"));
        const Anzeige vorher = zeigen();
        EXPECT_TRUE(zeigt(vorher, f.text.left(48).trimmed()) || zeigt(vorher, f.text.left(48)));
        EXPECT_TRUE(zeigt(vorher, f.text.left(25))) << "the first row's text is not shown";
        rundgang(QStringLiteral("qc.alg"));
        const Anzeige nachher = zeigen();
        EXPECT_EQ(nachher, vorher) << unterschiede(vorher, nachher);
    }
}

} // namespace
