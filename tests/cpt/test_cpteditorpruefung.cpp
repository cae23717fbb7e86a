// The CPT menu and the dialogs behind its buttons that change readings by
// hand, write them out and set what all CPTs share: the menu's buttons and
// the text below the CPT, the paged readings editor as it shows the
// readings, the count dialog with its questions, the manipulation with its
// remembered choices, the text export's file dialog and its fs switch, the
// fill colours and the captions. Everything is driven through the CPT
// command (309) and answered in the order the program shows it.
#include "app/befehl.h"
#include "app/shell.h"
#include "cpt/drucksondierung.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/picture.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{

using namespace cpttest;
using platform::DialogControlType;

const QString kDs = QStringLiteral("DS 1");
const QString kManip = QStringLiteral("\"manipulieren\"");
const QString kTitel = QStringLiteral("Beschriftungen ändern");

/// The list or edit right after the label `text`.
int nachlabel(TemplateDialog& d, const QString& text)
{
    const int id = knopfnr(d, text);
    EXPECT_NE(id, 0) << "no label " << s(text) << " in " << s(d.title());
    return id ? id + 1 : 0;
}

/// One row of the readings editor: the number text and the four edits.
struct Zeile {
    QString nr, tiefe, qc, fs, u;
};

/// The rows of the editor page, read from the controls after the column
/// head "Porenwasserdruck".
std::vector<Zeile> zeilenderseite(TemplateDialog& d)
{
    std::vector<Zeile> z;
    const int kopf = nter(d, QStringLiteral("Porenwasserdruck"), 1);
    if (!kopf)
        return z;
    std::vector<int> danach;
    for (int id : d.ids())
        if (id > kopf)
            danach.push_back(id);
    for (size_t i = 0; i + 4 < danach.size(); i += 5) {
        if (d.type(danach[i]) != DialogControlType::Text)
            break;
        bool ok = false;
        d.text(danach[i]).trimmed().toInt(&ok);
        if (!ok)
            break;
        bool edits = true;
        for (size_t k = 1; k <= 4; ++k)
            edits &= d.type(danach[i + k]) == DialogControlType::Edit;
        EXPECT_TRUE(edits) << "row " << s(d.text(danach[i])) << " does not hold four edits";
        z.push_back({d.text(danach[i]), d.text(danach[i + 1]), d.text(danach[i + 2]), d.text(danach[i + 3]),
                     d.text(danach[i + 4])});
    }
    return z;
}

std::vector<int> nummern(const std::vector<Zeile>& z)
{
    std::vector<int> n;
    for (const Zeile& r : z)
        n.push_back(r.nr.trimmed().toInt());
    return n;
}

/// The colours (0xRRGGBB) of the swatches the dialog paints, in their order.
std::vector<quint32> farbfelder(TemplateDialog& d, const QString& ordner)
{
    std::vector<quint32> f;
    const QString bild = ordner + QStringLiteral("/dialog.png");
    EXPECT_TRUE(d.savePicture(bild));
    const platform::PictureLoad l = platform::loadRasterPicture(bild);
    const platform::Picture& b = l.picture;
    EXPECT_FALSE(b.isNull()) << s(l.error);
    if (b.isNull())
        return f;
    for (int id : d.ids()) {
        const platform::PixelRect p = d.paintedRect(id);
        if (d.type(id) != DialogControlType::Anchor || p.width < 3 || p.height < 3)
            continue;
        f.push_back(b.pixel(p.x + p.width / 2, p.y + p.height / 2) & 0xFFFFFFu);
    }
    return f;
}

/// The seven captions in the order of their dialog.
std::array<QString, 7> ueberschriften()
{
    const tdrucksondierung& c = *drucksondierung;
    return {c.ueberspitzendruck, c.uebermantelreibung, c.ueberrf, c.ueberes, c.ueberphi, c.uebercu, c.ueberpwdr};
}

const std::array<QString, 7> kLabels = {
    QStringLiteral("Spitzenwiderstand:"), QStringLiteral("Mantelreibung:"),  QStringLiteral("Reibungsverhältnis:"),
    QStringLiteral("Steifemodul:"),       QStringLiteral("Reibungswinkel:"), QStringLiteral("Undränierte Scherf.:"),
    QStringLiteral("Porenwasserdruck:")};

const std::array<QString, 7> kVorgaben = {
    QStringLiteral("Spitzenwiderstand qc [MN/m²]"), QStringLiteral("Mantelreibung fs [MN/m²]"),
    QStringLiteral("Rf [%]"),                       QStringLiteral("Steifemodul [MN/m²]"),
    QStringLiteral("Reibungswinkel [°]"),           QStringLiteral("Undränierte Scherf. [kN/m²]"),
    QStringLiteral("Porenwasserdruck [MN/m²]")};

/// What a file dialog proposed at its start, and its kind.
struct Vorschlag {
    platform::FileDialogMode modus = platform::FileDialogMode::Open;
    QString name;
    bool gezeigt = false;
};

/// A file dialog: notes its proposal and chooses `name` (empty: cancels).
void dateidialog(Vorschlag& v, const QString& name)
{
    platform::queueResponder([&v, name](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::FileDialog || !r.object) {
            if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                static_cast<TemplateDialog*>(r.object)->pressEscape();
            return 0;
        }
        auto& f = *static_cast<platform::FileDialogRequest*>(r.object);
        v.gezeigt = true;
        v.modus = f.mode;
        v.name = QDir::cleanPath(QFileInfo(f.fileText).isAbsolute() || f.directory.isEmpty()
                                     ? f.fileText
                                     : f.directory + QLatin1Char('/') + f.fileText);
        if (name.isEmpty())
            return 0;
        f.selectedFiles = QStringList{name};
        return 1;
    });
}

class CptEditPruefMenue : public CptFall
{
};
class CptEditPruefDialog : public CptFall
{
};
class CptEditPruefDatei : public CptFall
{
};
class CptEditPruefFarben : public CptFall
{
};

/// Three readings: depth, qc, fs.
const std::vector<Lesung> kDrei = {{0.5f, 12.25f, 0.1f}, {1.5f, 3.0f, 0.0625f}, {2.0f, 0.001f, 1.5f}};

/// n readings i = 1..n: depth 0.5 i, qc i, fs 0.01 i.
std::vector<Lesung> reihe(int n)
{
    std::vector<Lesung> w;
    for (int i = 1; i <= n; ++i)
        w.push_back({0.5f * float(i), float(i), 0.01f * float(i)});
    return w;
}

void gleicheLesungen(const cpt& c, const std::vector<Lesung>& soll, const char* wo)
{
    SCOPED_TRACE(wo);
    ASSERT_EQ(c.anzwerte, int(soll.size()));
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_FLOAT_EQ(c.tiefe[i + 1], soll[i][0]) << "reading " << i + 1;
        EXPECT_FLOAT_EQ(c.druck[i + 1], soll[i][1]) << "reading " << i + 1;
        EXPECT_FLOAT_EQ(c.reib[i + 1], soll[i][2]) << "reading " << i + 1;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The CPT menu

// The menu of one CPT: its title, its buttons from "fertig" down to
// "duplizieren" in the order the user meets them, an "Info" beside the
// friction-ratio and the Es(Rf) row, and the text below the CPT, which
// shows the stored one and takes what was typed.
TEST_F(CptEditPruefMenue, ButtonsInTheirOrderAndTheTextBelow)
{
    cpt& c = messcpt(1, kDs, kDrei);
    c.textunter = QStringLiteral("Bohrhindernis bei 2 m");
    QString titel, unter;
    QStringList knoepfe;
    int infos = 0;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) {
        titel = d.title();
        for (int id : d.ids()) {
            const auto t = d.type(id);
            if (t != DialogControlType::PushButton && t != DialogControlType::DefaultButton)
                continue;
            if (lesbar(d.text(id)) == QStringLiteral("Info"))
                ++infos;
            else
                knoepfe << lesbar(d.text(id));
        }
        EXPECT_TRUE(d.isDefaultButton(knopfnr(d, QStringLiteral("&fertig"))));
        const int e = feld(d, QStringLiteral("Text unter Sondierung:"));
        unter = d.text(e);
        EXPECT_TRUE(d.typeText(e, QStringLiteral("Spitze abgebrochen")));
    });
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();

    EXPECT_EQ(titel, QStringLiteral("Drucksondierung: DS 1"));
    EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("fertig"), QStringLiteral("Grunddaten"),
                                    QStringLiteral("Messwerte einlesen"), QStringLiteral("löschen"),
                                    QStringLiteral("Mantelreibung"), QStringLiteral("Reibungsverhältnis"),
                                    QStringLiteral("Porenwasserdruck"), QStringLiteral("Es / phi / cu"),
                                    QStringLiteral("Steifemodul = f(Rf)"), QStringLiteral("als ASCII-Datei speichern"),
                                    QStringLiteral("Farben Reibung + Es, phi, cu"), QStringLiteral("Beschriftungen"),
                                    QStringLiteral("Messwerte ändern"), QStringLiteral("manipulieren"),
                                    QStringLiteral("duplizieren")}));
    EXPECT_EQ(infos, 2);
    EXPECT_EQ(unter.trimmed(), QStringLiteral("Bohrhindernis bei 2 m"));
    EXPECT_EQ(c.textunter.trimmed(), QStringLiteral("Spitze abgebrochen"));
}

// ---------------------------------------------------------------------------
// Readings editor and count

// The editor's page: its title, the column heads, one row per reading with
// its number in 4 places, the depth with 3 decimals in 8 places and qc, fs
// and u with 6 decimals in 12 places; "Gehe zu" holds the first number and
// the count button names the count in 4 places.
TEST_F(CptEditPruefDialog, EditorShowsEveryReadingInItsFormat)
{
    cpt& c = messcpt(1, kDs, kDrei);
    c.pwdr[1] = 0.015625f;
    c.pwdr[2] = -0.5f;
    c.pwdr[3] = 0.0f;
    QString titel, gehezu, zaehler;
    std::vector<Zeile> z;
    std::vector<int> koepfe;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    a.dialog(kMenue, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        titel = d.title();
        for (const char* k : {"Nr", "Tiefe", "Spitzenwiderstand", "Mantelreibung", "Porenwasserdruck"})
            koepfe.push_back(nter(d, QString::fromUtf8(k), 1));
        z = zeilenderseite(d);
        gehezu = d.text(nachlabel(d, QStringLiteral("&Gehe zu Nr.:")));
        zaehler = d.text(knopfnr(d, QStringLiteral("Anzahl Messwerte ändern")));
        EXPECT_TRUE(d.isDefaultButton(knopfnr(d, QStringLiteral("&fertig"))));
        for (const char* k : {"&vor", "&zurück", "&Abbruch"})
            EXPECT_NE(knopfnr(d, QString::fromUtf8(k)), 0) << k;
    });
    hinaus();
    laufen();

    EXPECT_EQ(titel, QStringLiteral("Drucksondierung: DS 1"));
    ASSERT_EQ(koepfe.size(), 5u);
    for (size_t i = 1; i < koepfe.size(); ++i)
        EXPECT_LT(koepfe[i - 1], koepfe[i]) << "column heads out of order";
    ASSERT_EQ(z.size(), 3u) << a.alles();
    EXPECT_EQ(z[0].nr, QStringLiteral("   1"));
    EXPECT_EQ(z[0].tiefe, QStringLiteral("   0.500"));
    EXPECT_EQ(z[0].qc, QStringLiteral("   12.250000"));
    EXPECT_EQ(z[0].fs, QStringLiteral("    0.100000"));
    EXPECT_EQ(z[0].u, QStringLiteral("    0.015625"));
    EXPECT_EQ(z[1].tiefe, QStringLiteral("   1.500"));
    EXPECT_EQ(z[1].fs, QStringLiteral("    0.062500"));
    EXPECT_EQ(z[1].u, QStringLiteral("   -0.500000"));
    EXPECT_EQ(z[2].nr, QStringLiteral("   3"));
    EXPECT_EQ(z[2].qc, QStringLiteral("    0.001000"));
    EXPECT_EQ(z[2].u, QStringLiteral("    0.000000"));
    EXPECT_EQ(gehezu.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(zaehler, QStringLiteral("   3 Anzahl Messwerte ändern"));
    gleicheLesungen(c, kDrei, "after looking");
}

// The count dialog shows the count under its heading; "Abbruch" and Escape
// leave it, "Abbruch" in the question after a larger number too, the same
// number asks nothing, a text that is no whole number is refused by the
// dialog itself, and more than 7000 is refused with its one button.
TEST_F(CptEditPruefDialog, CountDialogAsksAndRefusesWithoutChange)
{
    cpt& c = messcpt(1, kDs, reihe(5));
    QStringList gezeigt;
    QString ueberschrift;
    auto zaehlen = [&](const QString& n, const QString& knopf) {
        a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
        a.dialog(kWahl, knopf, [&, n, knopf](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Drucksondierung"));
            for (int id : d.ids())
                if (lesbar(d.text(id)) == QStringLiteral("Anzahl Messwerte ändern"))
                    ueberschrift = d.text(id);
            gezeigt << d.text(feld(d, QStringLiteral("Anzahl Messwerte =")));
            EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), n));
            if (knopf.isEmpty())
                d.pressEscape();
        });
    };
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    zaehlen(QStringLiteral("2"), QStringLiteral("&Abbruch"));
    zaehlen(QStringLiteral("2"), QString());
    zaehlen(QStringLiteral("9"), QStringLiteral("&OK"));
    a.box(QStringLiteral("Abbruch"));
    zaehlen(QStringLiteral("5"), QStringLiteral("&OK"));
    // A text that is no whole number is refused where it was typed; the
    // dialog stays and is then cancelled.
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
    a.dialog(kWahl, QString(), [&](TemplateDialog& d) {
        gezeigt << d.text(feld(d, QStringLiteral("Anzahl Messwerte =")));
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("viele")));
        d.click(knopfnr(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded()) << "the dialog went away after a refused number";
        if (!d.isEnded())
            d.click(knopfnr(d, QStringLiteral("&Abbruch")));
    });
    a.box(QStringLiteral("OK"));
    zaehlen(QStringLiteral("7001"), QStringLiteral("&OK"));
    a.box(QStringLiteral("Abbruch"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    hinaus();
    laufen();

    EXPECT_EQ(lesbar(ueberschrift), QStringLiteral("Anzahl Messwerte ändern"));
    ASSERT_EQ(gezeigt.size(), 6);
    for (const QString& g : gezeigt)
        EXPECT_EQ(g.trimmed(), QStringLiteral("5"));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].text, QStringLiteral("Durch diese Eingabe vergrößern Sie die aktuelle|Anzahl der Messwerte!"));
    EXPECT_EQ(b[0].knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")}));
    EXPECT_EQ(b[1].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_TRUE(b[1].text.startsWith(QStringLiteral("Eingabefehler in Eingabebox Nr. "))) << s(b[1].text);
    EXPECT_EQ(b[2].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[2].text, QStringLiteral("Zu viele Messwerte|maximal = 7000"));
    EXPECT_EQ(b[2].knoepfe, QStringList{QStringLiteral("Abbruch")});
    gleicheLesungen(c, reihe(5), "after the refused counts");
}

// Fewer readings hide the last ones without clearing them: raised again in
// the same run, the page shows the old values and they are kept.
TEST_F(CptEditPruefDialog, ReadingsHiddenByASmallerCountComeBackWithALargerOne)
{
    cpt& c = messcpt(1, kDs, reihe(5));
    std::vector<int> klein;
    std::vector<Zeile> gross;
    auto zaehlen = [&](const QString& n) {
        a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
        a.dialog(kWahl, QStringLiteral("&OK"), [n](TemplateDialog& d) {
            EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), n));
        });
        a.box(QStringLiteral("OK"));
    };
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    zaehlen(QStringLiteral("2"));
    a.dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"),
             [&](TemplateDialog& d) { klein = nummern(zeilenderseite(d)); });
    a.dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Anzahl Messwerte =")), QStringLiteral("5")));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kMenue, QStringLiteral("&fertig"), [&](TemplateDialog& d) { gross = zeilenderseite(d); });
    hinaus();
    laufen();

    EXPECT_EQ(klein, (std::vector<int>{1, 2}));
    ASSERT_EQ(gross.size(), 5u) << a.alles();
    EXPECT_EQ(gross[3].tiefe.trimmed(), QStringLiteral("2.000"));
    EXPECT_EQ(gross[4].qc.trimmed(), QStringLiteral("5.000000"));
    gleicheLesungen(c, reihe(5), "hidden and shown again");
}

// ---------------------------------------------------------------------------
// Manipulation

// At its first opening the manipulation shows "+ Konstante", the constant
// 1 with 5 decimals in 10 places and qc, with its lists complete; Escape
// changes neither readings nor choices, and the next opening shows the
// same again.
TEST_F(CptEditPruefDialog, ManipulationAtFirstAndEscape)
{
    cpt& c = messcpt(1, kDs, kDrei);
    struct Anzeige {
        QString titel, konstante;
        int art = -1, groesse = -1;
        QStringList arten, groessen;
    };
    Anzeige erst, zweit;
    auto ablesen = [](TemplateDialog& d, Anzeige& z) {
        z.titel = d.title();
        const int art = nachlabel(d, QStringLiteral("Art der Veränderung:"));
        const int gr = nachlabel(d, QStringLiteral("Welche Größe:"));
        z.art = d.currentIndex(art);
        z.groesse = d.currentIndex(gr);
        z.konstante = d.text(nachlabel(d, QStringLiteral("Konstante:")));
        for (int i = 0; i < d.itemCount(art); ++i)
            z.arten << d.itemText(art, i);
        for (int i = 0; i < d.itemCount(gr); ++i)
            z.groessen << d.itemText(gr, i);
        EXPECT_TRUE(d.isDefaultButton(knopfnr(d, QStringLiteral("&OK"))));
    };
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("manipulieren"));
    a.dialog(kManip, QString(), [&](TemplateDialog& d) {
        ablesen(d, erst);
        EXPECT_TRUE(d.selectItem(nachlabel(d, QStringLiteral("Art der Veränderung:")), 2));
        EXPECT_TRUE(d.typeText(nachlabel(d, QStringLiteral("Konstante:")), QStringLiteral("7")));
        EXPECT_TRUE(d.selectItem(nachlabel(d, QStringLiteral("Welche Größe:")), 1));
        d.pressEscape();
    });
    a.dialog(kMenue, QStringLiteral("manipulieren"));
    a.dialog(kManip, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { ablesen(d, zweit); });
    hinaus();
    laufen();

    EXPECT_EQ(erst.titel, kManip);
    EXPECT_EQ(erst.arten, (QStringList{QStringLiteral("+(plus) Konstante"), QStringLiteral("minus(-) Konstante"),
                                       QStringLiteral("*(mal) Konstante"), QStringLiteral("/(geteilt) Konstante"),
                                       QStringLiteral("Konstante / Wert")}));
    EXPECT_EQ(erst.groessen, (QStringList{QStringLiteral("Spitzenwiderstand"), QStringLiteral("Mantelreibung"),
                                          QStringLiteral("Porenwasserdruck")}));
    EXPECT_EQ(erst.art, 0);
    EXPECT_EQ(erst.groesse, 0);
    EXPECT_EQ(erst.konstante, QStringLiteral("   1.00000"));
    EXPECT_EQ(zweit.art, 0);
    EXPECT_EQ(zweit.groesse, 0);
    EXPECT_EQ(zweit.konstante.trimmed(), QStringLiteral("1.00000"));
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_EQ(drucksondierung->artmanipulate, 1);
    EXPECT_EQ(drucksondierung->welchwertmani, 1);
    EXPECT_EQ(drucksondierung->konstante, 1.0);
    gleicheLesungen(c, kDrei, "after Escape");
}

// A division by 0 is refused, but OK has stored the choices: cancelling
// the dialog that comes back leaves the readings and keeps division, 0 and
// u as the next choices.
TEST_F(CptEditPruefDialog, RefusedDivisionThenCancelKeepsTheReadings)
{
    cpt& c = messcpt(1, kDs, kDrei);
    c.pwdr[1] = 0.25f;
    c.pwdr[2] = 0.5f;
    c.pwdr[3] = 1.0f;
    int art = -1, groesse = -1;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("manipulieren"));
    a.dialog(kManip, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.selectItem(nachlabel(d, QStringLiteral("Art der Veränderung:")), 3));
        EXPECT_TRUE(d.typeText(nachlabel(d, QStringLiteral("Konstante:")), QStringLiteral("0")));
        EXPECT_TRUE(d.selectItem(nachlabel(d, QStringLiteral("Welche Größe:")), 2));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(kManip, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        art = d.currentIndex(nachlabel(d, QStringLiteral("Art der Veränderung:")));
        groesse = d.currentIndex(nachlabel(d, QStringLiteral("Welche Größe:")));
    });
    hinaus();
    laufen();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Konstante = 0.0 bei Division !"));
    EXPECT_EQ(art, 3);
    EXPECT_EQ(groesse, 2);
    EXPECT_EQ(drucksondierung->artmanipulate, 4);
    EXPECT_EQ(drucksondierung->welchwertmani, 3);
    EXPECT_EQ(drucksondierung->konstante, 0.0);
    gleicheLesungen(c, kDrei, "after the refused division");
    EXPECT_FLOAT_EQ(c.pwdr[1], 0.25f);
    EXPECT_FLOAT_EQ(c.pwdr[2], 0.5f);
    EXPECT_FLOAT_EQ(c.pwdr[3], 1.0f);
}

// ---------------------------------------------------------------------------
// Readings export

// "mit Mantelreibung" unticked in the export's dialog and then cancelled
// (button or Escape) writes nothing and leaves the switch as it was; the
// next export shows it ticked and writes fs.
TEST_F(CptEditPruefDatei, CancelledExportKeepsTheFsSwitch)
{
    messcpt(1, kDs, kDrei);
    ASSERT_EQ(drucksondierung->mitmantelreibung, kCptJa);
    const QString eins = ordner + QStringLiteral("/eins.txt");
    const QString zwei = ordner + QStringLiteral("/zwei.txt");
    const QString drei = ordner + QStringLiteral("/drei.txt");
    std::vector<bool> angekreuzt;
    auto ausfuehren = [&](const QString& pfad, const QString& knopf, bool abwaehlen) {
        a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
        a.datei(pfad);
        a.dialog(kMenue, knopf, [&, knopf, abwaehlen](TemplateDialog& d) {
            const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
            ASSERT_NE(box, 0);
            EXPECT_EQ(d.type(box), DialogControlType::CheckBox);
            angekreuzt.push_back(d.isChecked(box));
            if (abwaehlen && d.isChecked(box))
                d.click(box);
            if (knopf.isEmpty())
                d.pressEscape();
        });
    };
    a.dialog(kWahl, kDs);
    ausfuehren(eins, QStringLiteral("&Abbruch"), true);
    ausfuehren(zwei, QString(), true);
    ausfuehren(drei, QStringLiteral("&OK"), false);
    hinaus();
    laufen();

    EXPECT_EQ(angekreuzt, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(drucksondierung->mitmantelreibung, kCptJa);
    EXPECT_FALSE(QFileInfo::exists(eins));
    EXPECT_FALSE(QFileInfo::exists(zwei));
    EXPECT_EQ(lesen(drei), QByteArray("   0.500    12.250000     0.100000\r\n"
                                      "   1.500     3.000000     0.062500\r\n"
                                      "   2.000     0.001000     1.500000\r\n"));
}

// The export's save dialog and the readings import share their file: the
// import starts from the exported file, a cancelled dialog keeps it, and
// the export after an import starts from the file read.
TEST_F(CptEditPruefDatei, ExportAndImportStartFromTheFileChosenLast)
{
    messcpt(1, kDs, kDrei);
    const QString aus = ordner + QStringLiteral("/aus.txt");
    const QString ein = datei(ordner, QStringLiteral("ein.txt"), "0.3 9.5 0.07\n");
    Vorschlag erster, import1, import2, export2;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    dateidialog(erster, aus);
    a.dialog(kMenue, QStringLiteral("&OK"));
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    dateidialog(import1, QString());
    a.dialog(kMenue, QStringLiteral("Me&sswerte einlesen"));
    dateidialog(import2, ein);
    // The form and the question that follow an opened file are left with
    // Escape and their last button: nothing is read.
    platform::queueResponder([](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::TemplateDialog && r.object && r.buttons.isEmpty()) {
            static_cast<TemplateDialog*>(r.object)->pressEscape();
            return 0;
        }
        return int(std::max<qsizetype>(r.buttons.size(), 1));
    });
    a.boxenbis(kMenue, QStringLiteral("als AS&CII-Date&i speichern"), [&] {
        dateidialog(export2, QString());
        hinaus();
    });
    laufen();
    platform::clearResponders();

    EXPECT_TRUE(erster.gezeigt);
    EXPECT_EQ(erster.modus, platform::FileDialogMode::Save);
    EXPECT_TRUE(QFileInfo::exists(aus));
    EXPECT_EQ(import1.modus, platform::FileDialogMode::Open);
    EXPECT_EQ(import1.name, aus);
    EXPECT_EQ(import2.name, aus) << "a cancelled dialog keeps the file chosen last";
    EXPECT_TRUE(export2.gezeigt) << a.alles();
    EXPECT_EQ(export2.modus, platform::FileDialogMode::Save);
    EXPECT_EQ(export2.name, ein);
}

// ---------------------------------------------------------------------------
// Fill colours and captions

// The fill dialog at its first opening: heading and rows, both fills
// ticked and both swatches in the grey of 192. A switch changed before
// "ändern" is kept when the dialog comes back; the colour dialog of the fs
// row starts from the fs colour under the name "Mantelreibung", and the
// colour chosen there shows in its swatch and lands in the fs bytes only.
TEST_F(CptEditPruefFarben, FillDialogFirstShownAndAfterAChosenFsColour)
{
    messcpt(1, kDs, kDrei);
    tdrucksondierung& d = *drucksondierung;
    QStringList texte;
    std::vector<bool> vorher, nachher;
    std::vector<quint32> farbenvorher, farbennachher;
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&Farben Reibung + Es, phi, cu"));
    a.dialog(QStringLiteral("Drucksondierung"), QString(), [&](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Drucksondierung"));
        for (int id : w.ids())
            texte << lesbar(w.text(id));
        vorher = {w.isChecked(nter(w, QStringLiteral("farbig darstellen"), 1)),
                  w.isChecked(nter(w, QStringLiteral("farbig darstellen"), 2))};
        farbenvorher = farbfelder(w, ordner);
        w.click(nter(w, QStringLiteral("farbig darstellen"), 2));
        w.click(nter(w, QStringLiteral("ändern"), 1));
    });
    QString name;
    quint32 start = 0;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        auto& f = *static_cast<platform::ColorDialogRequest*>(r.object);
        name = f.caption + QLatin1Char(' ') + r.title + QLatin1Char(' ') + r.text;
        start = f.rgb;
        f.rgb = 0xA01020;
        return 1;
    });
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"), [&](TemplateDialog& w) {
        nachher = {w.isChecked(nter(w, QStringLiteral("farbig darstellen"), 1)),
                   w.isChecked(nter(w, QStringLiteral("farbig darstellen"), 2))};
        farbennachher = farbfelder(w, ordner);
    });
    hinaus();
    laufen();

    for (const char* t : {"Farben ändern", "Farbe Mantelreibung", "Farbe Es, phi, cu", "OK"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << " not in " << s(texte.join(QLatin1Char('/')));
    EXPECT_EQ(texte.count(QStringLiteral("ändern")), 2);
    EXPECT_EQ(vorher, (std::vector<bool>{true, true}));
    EXPECT_EQ(farbenvorher, (std::vector<quint32>{0xC0C0C0u, 0xC0C0C0u}));
    EXPECT_TRUE(name.contains(QStringLiteral("Mantelreibung"))) << s(name);
    EXPECT_EQ(start, 0xC0C0C0u);
    EXPECT_EQ(nachher, (std::vector<bool>{true, false}));
    EXPECT_EQ(farbennachher, (std::vector<quint32>{0xA01020u, 0xC0C0C0u}));
    EXPECT_EQ(d.reibrot, 0xA0);
    EXPECT_EQ(d.reibgruen, 0x10);
    EXPECT_EQ(d.reibblau, 0x20);
    EXPECT_EQ(d.esrot, 192);
    EXPECT_EQ(d.esgruen, 192);
    EXPECT_EQ(d.esblau, 192);
    EXPECT_EQ(d.reibungfarbig, kCptJa);
    EXPECT_EQ(d.esfarbig, kCptNein);
}

// The caption dialog shows the seven captions in their rows; Escape keeps every caption, and after OK the next opening shows
// what was typed.
TEST_F(CptEditPruefFarben, CaptionDialogShowsTheCaptionsAndEscapeKeepsThem)
{
    messcpt(1, kDs, kDrei);
    std::array<QString, 7> erst, danach;
    std::vector<int> reihen;
    auto ablesen = [](TemplateDialog& w, std::array<QString, 7>& z, std::vector<int>* r) {
        for (size_t i = 0; i < 7; ++i) {
            const int e = feld(w, kLabels[i]);
            z[i] = w.text(e);
            if (r)
                r->push_back(e);
        }
    };
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&Beschriftungen"));
    a.dialog(kTitel, QString(), [&](TemplateDialog& w) {
        EXPECT_EQ(w.title(), kTitel);
        ablesen(w, erst, &reihen);
        EXPECT_TRUE(w.isDefaultButton(knopfnr(w, QStringLiteral("&OK"))));
        EXPECT_NE(knopfnr(w, QStringLiteral("&Abbruch")), 0);
        for (const QString& l : kLabels)
            EXPECT_TRUE(w.typeText(feld(w, l), QStringLiteral("weg")));
        w.pressEscape();
    });
    a.dialog(kMenue, QStringLiteral("&Beschriftungen"));
    a.dialog(kTitel, QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Mantelreibung:"), QStringLiteral("fs [kN/m²]"));
        eingeben(w, QStringLiteral("Steifemodul:"), QStringLiteral("Es [MN/m²] nach Tabelle"));
    });
    a.dialog(kMenue, QStringLiteral("&Beschriftungen"));
    a.dialog(kTitel, QStringLiteral("&Abbruch"), [&](TemplateDialog& w) { ablesen(w, danach, nullptr); });
    hinaus();
    laufen();

    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(erst[i].trimmed(), kVorgaben[i]) << s(kLabels[i]);
        EXPECT_LE(erst[i].size(), 50) << s(kLabels[i]);
    }
    for (size_t i = 1; i < reihen.size(); ++i)
        EXPECT_LT(reihen[i - 1], reihen[i]) << "rows out of order";
    EXPECT_EQ(danach[1].trimmed(), QStringLiteral("fs [kN/m²]"));
    EXPECT_EQ(danach[3].trimmed(), QStringLiteral("Es [MN/m²] nach Tabelle"));
    const auto jetzt = ueberschriften();
    for (size_t i = 0; i < 7; ++i) {
        const QString soll = i == 1   ? QStringLiteral("fs [kN/m²]")
                             : i == 3 ? QStringLiteral("Es [MN/m²] nach Tabelle")
                                      : kVorgaben[i];
        EXPECT_EQ(jetzt[i].trimmed(), soll) << s(kLabels[i]);
        EXPECT_EQ(danach[i].trimmed(), soll) << s(kLabels[i]);
    }
}

// Captions and fills changed in one pass of the CPT menu are one step:
// undo brings back the captions, switches and colours of before, redo the
// new ones.
TEST_F(CptEditPruefFarben, CaptionsAndFillsAreOneUndoStep)
{
    messcpt(1, kDs, kDrei);
    tdrucksondierung& d = *drucksondierung;
    const auto vorher = ueberschriften();
    a.dialog(kWahl, kDs);
    a.dialog(kMenue, QStringLiteral("&Beschriftungen"));
    a.dialog(kTitel, QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Spitzenwiderstand:"), QStringLiteral("qc neu"));
        eingeben(w, QStringLiteral("Undränierte Scherf.:"), QStringLiteral("cu neu"));
        eingeben(w, QStringLiteral("Porenwasserdruck:"), QStringLiteral("u neu"));
    });
    a.dialog(kMenue, QStringLiteral("&Farben Reibung + Es, phi, cu"));
    a.dialog(QStringLiteral("Drucksondierung"), QString(),
             [](TemplateDialog& w) { w.click(nter(w, QStringLiteral("ändern"), 2)); });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x0A0B0C;
        return 1;
    });
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"),
             [](TemplateDialog& w) { w.click(nter(w, QStringLiteral("farbig darstellen"), 1)); });
    hinaus();
    laufen();

    auto pruefen = [&](bool neu, const char* wo) {
        SCOPED_TRACE(wo);
        const auto jetzt = ueberschriften();
        EXPECT_EQ(jetzt[0].trimmed(), neu ? QStringLiteral("qc neu") : vorher[0]);
        EXPECT_EQ(jetzt[5].trimmed(), neu ? QStringLiteral("cu neu") : vorher[5]);
        EXPECT_EQ(jetzt[6].trimmed(), neu ? QStringLiteral("u neu") : vorher[6]);
        EXPECT_EQ(d.reibungfarbig, neu ? kCptNein : kCptJa);
        EXPECT_EQ(d.esrot, neu ? 0x0A : 192);
        EXPECT_EQ(d.esgruen, neu ? 0x0B : 192);
        EXPECT_EQ(d.esblau, neu ? 0x0C : 192);
    };
    pruefen(true, "changed");
    befehlausfuehren(201);
    pruefen(false, "undone");
    befehlausfuehren(202);
    pruefen(true, "redone");
}
