// The "Drucken" dialog of the line printouts and its two sub-dialogs, and
// the font of the Windows texts, driven in the running program as the user
// meets them: what each control shows when a dialog opens, the orientation
// boxes click by click, numbers the dialogs refuse, what a choice, a
// cancel and Escape take, and what the next opening shows.
#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/schriften.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;

std::string s8(const QString& t) { return t.toStdString(); }

/// A message text with its line breaks as "\n", whichever the box used.
QString zeilen(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    while (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t;
}

/// The edit that follows the text `label` (0 and a failure when none).
int feld(Dialog& d, const QString& label)
{
    bool gefunden = false;
    for (int id : d.ids()) {
        if (gefunden && d.type(id) == DialogControlType::Edit)
            return id;
        if (d.type(id) == DialogControlType::Text && d.text(id).trimmed() == label.trimmed())
            gefunden = true;
    }
    ADD_FAILURE() << "no field after " << s8(label) << " in " << s8(d.title());
    return 0;
}

QString wert(Dialog& d, const QString& label) { return d.text(feld(d, label)).trimmed(); }

void tippen(Dialog& d, const QString& label, const QString& text)
{
    if (const int id = feld(d, label))
        d.typeText(id, text);
}

const QString kSchrift = QStringLiteral("Schriftgröße (pts):");
const QString kVon = QStringLiteral("von Seite Nr.");
const QString kBis = QStringLiteral("bis Seite Nr.");
const QString kOffset = QStringLiteral("Offset für Seitennummer:");

/// The four numbers of the "Drucken" dialog as it shows them.
std::array<QString, 4> zahlen(Dialog& d)
{
    return {wert(d, kSchrift), wert(d, kVon), wert(d, kBis), wert(d, kOffset)};
}

void zahlentippen(Dialog& d, const std::array<QString, 4>& z)
{
    tippen(d, kSchrift, z[0]);
    tippen(d, kVon, z[1]);
    tippen(d, kBis, z[2]);
    tippen(d, kOffset, z[3]);
}

/// The ticks of "Hochformat" and "Querformat".
std::pair<bool, bool> lage(Dialog& d)
{
    return {d.isChecked(antwort::steuerung(d, QStringLiteral("&Hochformat"))),
            d.isChecked(antwort::steuerung(d, QStringLiteral("&Querformat")))};
}

/// The next dialog titled `titel`: `tun` acts, then `knopf` is pressed
/// (empty: Escape; "-": `tun` ends the dialog itself).
void imDialog(const QString& titel, const QString& knopf, std::function<void(Dialog&)> tun = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Dialog& d = antwort::fenster(r);
        EXPECT_EQ(d.title(), titel);
        if (tun)
            tun(d);
        if (d.isEnded() || knopf == QStringLiteral("-"))
            return 0;
        if (knopf.isEmpty()) {
            d.pressEscape();
        } else {
            const int id = antwort::knopf(d, knopf);
            EXPECT_NE(id, 0) << "no button " << s8(knopf) << " in " << s8(titel);
            d.click(id);
        }
        return 0;
    });
}

void drucken(const QString& knopf, std::function<void(Dialog&)> tun = {})
{
    imDialog(QStringLiteral("Drucken"), knopf, std::move(tun));
}

/// One message box: its title and text are noted, button 1 is pressed.
struct Box {
    QString titel, text;
};
void box(std::vector<Box>& boxen)
{
    platform::queueResponder([&boxen](platform::ModalRequest& r) {
        boxen.push_back({r.title, zeilen(r.text)});
        return 1;
    });
}

QStringList dateizeilen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<not readable>")};
    QString t = QString::fromUtf8(f.readAll());
    t.remove(QLatin1Char('\r'));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The program started on a new document, the printer a PDF file in the
/// test's folder, and a known page format; every print setting is put back
/// afterwards.
class SchriftDruckPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlohnedokument(101);
        merken();
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("liste.pdf");
        s.resolution = 300;
        druckerdevnames() = s;
        druckerhochformat = true;
        ergebnisfenstererlaubt = true;
        druckschriftgroesse = 8;
        druckzeilenproseite = 20;
        druckrandlinks = 3;
        druckrandoben = 2;
        druckrandunten = 2;
        kopffusstexte = {QString(), QStringLiteral("Kopf A"), QStringLiteral("Kopf B"), QString(), QString(),
                         QString(), QStringLiteral("Seite #")};
        druckvonseite = 1;
        druckbisseite = 99;
        druckseitenoffset = 0;
        textdruckziel = kTextdruckDrucker;
        druckeinstellungenmuster = ordner + QStringLiteral("*.DRK");
        druckeinstellungendatei = ordner + QStringLiteral("VIREROVOV.DRK");
        muster = ordner + QStringLiteral("*.txt");
        name = ordner + QStringLiteral("liste.txt");
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        if (textdruckspooldatei.size())
            QFile::remove(textdruckspooldatei);
        zuruecklegen();
        programmabbauen();
    }

    /// Ends an opened printout with one line and removes a window spool.
    void beenden()
    {
        textdruckzeile(QStringLiteral("Zeile"), true);
        textdruckbeenden(QStringLiteral("Liste"));
        loeschetextdruckspool();
    }

    QString ordner, muster, name;

  private:
    void merken()
    {
        alt = {druckschriftgroesse, druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten,
               druckvonseite,       druckbisseite,       druckseitenoffset, textdruckziel};
        alttexte = kopffusstexte;
        altdatei = druckeinstellungendatei;
        altmuster = druckeinstellungenmuster;
        althoch = druckerhochformat;
        altdrucker = druckerdevnames();
        altfenster = ergebnisfenstererlaubt;
    }
    void zuruecklegen()
    {
        druckschriftgroesse = alt[0];
        druckzeilenproseite = alt[1];
        druckrandlinks = alt[2];
        druckrandoben = alt[3];
        druckrandunten = alt[4];
        druckvonseite = alt[5];
        druckbisseite = alt[6];
        druckseitenoffset = alt[7];
        textdruckziel = alt[8];
        kopffusstexte = alttexte;
        druckeinstellungendatei = altdatei;
        druckeinstellungenmuster = altmuster;
        druckerhochformat = althoch;
        druckerdevnames() = altdrucker;
        ergebnisfenstererlaubt = altfenster;
    }
    std::array<int, 9> alt{};
    std::array<QString, 7> alttexte;
    QString altdatei, altmuster;
    bool althoch = true, altfenster = true;
    std::optional<platform::PrinterSetup> altdrucker;
};

// --- "Drucken" --------------------------------------------------------------------

using SchriftDruckPruefDialog = SchriftDruckPruef;

// On opening the four number fields show the held values and every control
// of the dialog can be used; the orientation follows the kept printer
// setting.
TEST_F(SchriftDruckPruefDialog, OpeningShowsTheHeldValuesWithEveryControlUsable)
{
    druckschriftgroesse = 11;
    druckvonseite = 2;
    druckbisseite = 7;
    druckseitenoffset = 5;
    for (const int ausrichtung : {1, 2}) {
        SCOPED_TRACE(ausrichtung);
        druckerdevnames()->orientation = ausrichtung;
        std::array<QString, 4> gezeigt;
        std::pair<bool, bool> gesehen;
        QStringList gesperrt;
        drucken(QStringLiteral("&Abbruch"), [&](Dialog& d) {
            gezeigt = zahlen(d);
            gesehen = lage(d);
            for (int id : d.ids())
                if (!d.isEnabled(id))
                    gesperrt << d.text(id);
        });
        EXPECT_FALSE(textdruckstarten(muster, name));
        EXPECT_EQ(gezeigt, (std::array<QString, 4>{QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("7"),
                                                   QStringLiteral("5")}));
        EXPECT_EQ(gesehen, std::make_pair(ausrichtung == 1, ausrichtung == 2));
        EXPECT_TRUE(gesperrt.isEmpty()) << s8(gesperrt.join(QLatin1Char('|')));
    }
}

// Only one of "Hochformat" and "Querformat" is ticked, click by click. A
// choice takes the ticked box into the kept printer setting and the next
// opening shows it; Escape takes neither the box nor anything typed, and
// leaves the printer as the target.
TEST_F(SchriftDruckPruefDialog, OrientationBoxesTickOneAtATimeAndEscapeTakesNothing)
{
    std::vector<std::pair<bool, bool>> klicks;
    drucken(QStringLiteral("&Fenster"), [&](Dialog& d) {
        klicks.push_back(lage(d));
        for (const char* k : {"&Querformat", "&Hochformat", "&Querformat"}) {
            d.click(antwort::steuerung(d, QString::fromUtf8(k)));
            klicks.push_back(lage(d));
        }
    });
    ASSERT_TRUE(textdruckstarten(muster, name));
    beenden();
    EXPECT_EQ(klicks, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}, {false, true}}));
    EXPECT_FALSE(druckerhochformat);
    ASSERT_TRUE(druckerdevnames().has_value());
    EXPECT_EQ(druckerdevnames()->orientation, 2);

    // Escape after changing everything.
    textdruckziel = kTextdruckDatei;
    std::pair<bool, bool> zweite;
    drucken(QString(), [&](Dialog& d) {
        zweite = lage(d);
        d.click(antwort::steuerung(d, QStringLiteral("&Hochformat")));
        zahlentippen(d, {QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("9")});
    });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(zweite, std::make_pair(false, true));
    EXPECT_FALSE(druckerhochformat);
    EXPECT_EQ(druckerdevnames()->orientation, 2);
    EXPECT_EQ((std::array<int, 4>{druckschriftgroesse, druckvonseite, druckbisseite, druckseitenoffset}),
              (std::array<int, 4>{8, 1, 99, 0}));
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);

    std::pair<bool, bool> dritte;
    std::array<QString, 4> dritteZahlen;
    drucken(QStringLiteral("&Abbruch"), [&](Dialog& d) {
        dritte = lage(d);
        dritteZahlen = zahlen(d);
    });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(dritte, std::make_pair(false, true));
    EXPECT_EQ(dritteZahlen, (std::array<QString, 4>{QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("99"),
                                                     QStringLiteral("0")}));
}

// What a choice takes shows at the next opening: the font size cut to
// 3..20, the page range and the offset as typed, zero and negative values
// included. A negative offset numbers the first page below 1.
TEST_F(SchriftDruckPruefDialog, ValuesTakenByAChoiceShowAtTheNextOpening)
{
    struct Fall {
        std::array<QString, 4> getippt;
        std::array<QString, 4> danach;
        QString fuss; ///< the footer of page 1
    };
    const Fall faelle[] = {
        {{QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("-2")},
         {QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("-2")},
         QStringLiteral("   Seite -1")},
        {{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")},
         {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")},
         QStringLiteral("   Seite 1")},
        {{QStringLiteral("-4"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("-1")},
         {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("99"), QStringLiteral("-1")},
         QStringLiteral("   Seite 0")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(s8(f.getippt[0] + QLatin1Char('/') + f.getippt[3]));
        const QString datei = ordner + QStringLiteral("seiten.txt");
        drucken(QStringLiteral("&Datei"), [&f](Dialog& d) { zahlentippen(d, f.getippt); });
        antwort::dateiwaehlen(datei);
        ASSERT_TRUE(textdruckstarten(muster, name));
        EXPECT_EQ(textdruckziel, kTextdruckDatei);
        textdruckzeile(QStringLiteral("eins"), true);
        textdruckbeenden(QStringLiteral("Liste"));
        const QStringList z = dateizeilen(datei);
        ASSERT_EQ(z.size(), 20) << s8(z.join(QLatin1Char('|')));
        EXPECT_EQ(z[4], QStringLiteral("   eins"));
        EXPECT_EQ(z[17], f.fuss);

        std::array<QString, 4> gezeigt;
        drucken(QStringLiteral("&Abbruch"), [&gezeigt](Dialog& d) { gezeigt = zahlen(d); });
        EXPECT_FALSE(textdruckstarten(muster, name));
        EXPECT_EQ(gezeigt, f.danach);
    }
}

// Numbers the dialog cannot take keep it open: an expression is worked
// out and shown first, a number too large and a text that is no number
// each give the builder's message naming the field; the other fields keep
// what was typed, and the corrected values are taken.
TEST_F(SchriftDruckPruefDialog, RefusedNumbersKeepTheDialogOpenWithWhatWasTyped)
{
    QString vonNachErstemKlick;
    std::vector<bool> offen;
    std::array<QString, 4> vorDemSchluss;
    drucken(QStringLiteral("-"), [&](Dialog& d) {
        zahlentippen(d, {QStringLiteral("12"), QStringLiteral("2*3"), QStringLiteral("40000"), QStringLiteral("abc")});
        const int fenster = antwort::knopf(d, QStringLiteral("&Fenster"));
        d.click(fenster); // the expression is shown
        offen.push_back(!d.isEnded());
        vonNachErstemKlick = wert(d, kVon);
        d.click(fenster); // 40000 is too large
        offen.push_back(!d.isEnded());
        tippen(d, kBis, QStringLiteral("9"));
        d.click(fenster); // "abc" is no number
        offen.push_back(!d.isEnded());
        tippen(d, kOffset, QStringLiteral("1"));
        vorDemSchluss = zahlen(d);
        d.click(fenster);
        offen.push_back(!d.isEnded());
    });
    std::vector<Box> boxen;
    box(boxen);
    box(boxen);
    ASSERT_TRUE(textdruckstarten(muster, name));
    EXPECT_TRUE(textdruckinfenster());
    beenden();
    EXPECT_EQ(offen, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(vonNachErstemKlick, QStringLiteral("6"));
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(boxen[0].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 3!\nZahl ist zu groß (maximal  32767)"));
    EXPECT_EQ(boxen[1].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(boxen[1].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 4 !\nZahl ist zu groß (maximal  32767)"));
    EXPECT_EQ(vorDemSchluss, (std::array<QString, 4>{QStringLiteral("12"), QStringLiteral("6"), QStringLiteral("9"),
                                                      QStringLiteral("1")}));
    EXPECT_EQ((std::array<int, 4>{druckschriftgroesse, druckvonseite, druckbisseite, druckseitenoffset}),
              (std::array<int, 4>{12, 6, 9, 1}));
}

// "Datei": cancelling the file dialog brings the dialog back with what was
// typed (already taken, so a later "Abbruch" keeps it) and the printer as
// target; choosing a file opens the printout there.
TEST_F(SchriftDruckPruefDialog, DateiCancelledReturnsToTheDialogWithTheTypedValues)
{
    drucken(QStringLiteral("&Datei"), [](Dialog& d) {
        zahlentippen(d, {QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("3")});
    });
    antwort::dateiwaehlen(QString());
    std::array<QString, 4> zurueck;
    drucken(QStringLiteral("&Abbruch"), [&zurueck](Dialog& d) { zurueck = zahlen(d); });
    const QString vorher = name;
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(zurueck, (std::array<QString, 4>{QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("6"),
                                                QStringLiteral("3")}));
    EXPECT_EQ((std::array<int, 4>{druckschriftgroesse, druckvonseite, druckbisseite, druckseitenoffset}),
              (std::array<int, 4>{14, 2, 6, 3}));
    EXPECT_EQ(textdruckziel, kTextdruckDrucker);
    EXPECT_EQ(name, vorher);
    EXPECT_FALSE(QFile::exists(vorher));

    const QString datei = ordner + QStringLiteral("gewaehlt.txt");
    drucken(QStringLiteral("&Datei"));
    antwort::dateiwaehlen(datei);
    ASSERT_TRUE(textdruckstarten(muster, name));
    EXPECT_EQ(textdruckziel, kTextdruckDatei);
    EXPECT_EQ(QDir::cleanPath(name), QDir::cleanPath(datei));
    textdruckzeile(QStringLiteral("Inhalt"), true);
    textdruckbeenden(QStringLiteral("Liste"));
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_FALSE(QFile::exists(druckerdevnames()->pdfFile));
}

// "speichern" and "laden" act on the values as the dialog took them: a
// font size typed too large is saved cut; a file that is no settings file
// is refused with the note and leaves the typed values and the page format.
TEST_F(SchriftDruckPruefDialog, SettingsFileButtonsActOnTheTypedValues)
{
    const QString datei = ordner + QStringLiteral("format.DRK");
    drucken(QStringLiteral("&speichern"), [](Dialog& d) { tippen(d, kSchrift, QStringLiteral("25")); });
    antwort::dateiwaehlen(datei);
    QString nachSpeichern;
    drucken(QStringLiteral("&Abbruch"), [&nachSpeichern](Dialog& d) { nachSpeichern = wert(d, kSchrift); });
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(nachSpeichern, QStringLiteral("20"));
    const QStringList z = dateizeilen(datei);
    ASSERT_EQ(z.size(), 13) << s8(z.join(QLatin1Char('|')));
    EXPECT_EQ(z[0], QStringLiteral("DRUCKER (neu)"));
    EXPECT_EQ(z[1], QStringLiteral("20"));
    EXPECT_EQ(z.mid(2, 5), (QStringList{QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("2"),
                                        QStringLiteral("2"), QStringLiteral("6")}));

    const QString fremd = ordner + QStringLiteral("fremd.DRK");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("DRUCKER (alt)\r\n9\r\n40\r\n1\r\n1\r\n1\r\n6\r\nA\r\nB\r\nC\r\nD\r\nE\r\nF\r\n");
    }
    drucken(QStringLiteral("&laden"), [](Dialog& d) {
        tippen(d, kSchrift, QStringLiteral("12"));
        tippen(d, kVon, QStringLiteral("4"));
    });
    antwort::dateiwaehlen(fremd);
    std::vector<Box> boxen;
    box(boxen);
    std::array<QString, 4> zurueck;
    drucken(QStringLiteral("&Abbruch"), [&zurueck](Dialog& d) { zurueck = zahlen(d); });
    EXPECT_FALSE(textdruckstarten(muster, name));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(boxen[0].text.startsWith(QStringLiteral("Datei mit Einstellungsdaten:\n"))) << s8(boxen[0].text);
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("fremd.DRK"))) << s8(boxen[0].text);
    EXPECT_TRUE(boxen[0].text.endsWith(QStringLiteral("\nungeeignet !"))) << s8(boxen[0].text);
    EXPECT_EQ(zurueck[0], QStringLiteral("12"));
    EXPECT_EQ(zurueck[1], QStringLiteral("4"));
    EXPECT_EQ((std::array<int, 5>{druckschriftgroesse, druckzeilenproseite, druckrandlinks, druckrandoben,
                                  druckrandunten}),
              (std::array<int, 5>{12, 20, 3, 2, 2}));
    EXPECT_EQ(kopffusstexte[1], QStringLiteral("Kopf A"));
    EXPECT_EQ(kopffusstexte[6], QStringLiteral("Seite #"));
}

// --- "Ränder" ---------------------------------------------------------------------

using SchriftDruckPruefRaender = SchriftDruckPruef;

/// Runs "Seitenformat" from the "Drucken" dialog with `getippt` (lines,
/// left, top, bottom) typed and `knopf` pressed (empty: Escape); the values
/// the dialog showed on opening go to `gezeigt`.
void seitenformat(const std::array<const char*, 4>& getippt, const QString& knopf, std::array<double, 4>& gezeigt)
{
    drucken(QStringLiteral("S&eitenformat"));
    imDialog(QStringLiteral("Ränder"), knopf, [getippt, &gezeigt](Dialog& d) {
        const QString l[] = {QStringLiteral("Zeilen pro Seite"), QStringLiteral("Linker Rand"),
                             QStringLiteral("Rand oben [Zeilen]"), QStringLiteral("Rand unten [Zeilen]")};
        for (int i = 0; i < 4; ++i) {
            gezeigt[size_t(i)] = wert(d, l[i]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            tippen(d, l[i], QString::fromUtf8(getippt[size_t(i)]));
        }
    });
}

// The page format dialog shows the held values and takes whole numbers
// typed (a comma counts as a point); fewer than 10 lines give the note and
// the safe format; Escape and "Abbruch" take nothing.
TEST_F(SchriftDruckPruefRaender, ShowsTheHeldValuesAndTakesWholeNumbers)
{
    struct Fall {
        const char* name;
        std::array<const char*, 4> getippt; // lines, left, top, bottom
        QString knopf;                      // empty: Escape
        std::array<int, 4> ergebnis;
        bool hinweis;
    };
    const Fall faelle[] = {
        {"whole", {"45", "2,0", "0", "7"}, QStringLiteral("&OK"), {45, 2, 0, 7}, false},
        {"ten lines", {"10", "1", "1", "1"}, QStringLiteral("&OK"), {10, 1, 1, 1}, false},
        {"nine lines", {"9", "1", "1", "1"}, QStringLiteral("&OK"), {10, 5, 4, 4}, true},
        {"escape", {"40", "7", "7", "7"}, QString(), {20, 3, 2, 2}, false},
        {"abbruch", {"5", "7", "7", "7"}, QStringLiteral("&Abbruch"), {20, 3, 2, 2}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        druckzeilenproseite = 20;
        druckrandlinks = 3;
        druckrandoben = 2;
        druckrandunten = 2;
        std::array<double, 4> gezeigt{};
        seitenformat(f.getippt, f.knopf, gezeigt);
        std::vector<Box> boxen;
        if (f.hinweis)
            box(boxen);
        drucken(QStringLiteral("&Abbruch"));
        EXPECT_FALSE(textdruckstarten(muster, name));
        EXPECT_EQ(gezeigt, (std::array<double, 4>{20, 3, 2, 2}));
        EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
                  f.ergebnis);
        if (f.hinweis) {
            ASSERT_EQ(boxen.size(), 1u);
            EXPECT_EQ(boxen[0].titel, QStringLiteral("Hinweis"));
            EXPECT_EQ(boxen[0].text, QStringLiteral("Zu wenig Druckzeilen !\nWerte wurden geändert !"));
        }
    }
}

// Numbers with a fraction typed into the page format are turned into whole
// numbers by rounding, halves to the even neighbour: 45.6 lines are 46,
// and 9.6 lines are 10, so no note.
TEST_F(SchriftDruckPruefRaender, FractionsAreRoundedToWholeNumbers)
{
    struct Fall {
        std::array<const char*, 4> getippt;
        std::array<int, 4> ergebnis;
    };
    const Fall faelle[] = {
        {{"45.6", "2,4", "3.5", "0.5"}, {46, 2, 4, 0}},
        {{"9.6", "1.5", "2.5", "1"}, {10, 2, 2, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt[0]);
        druckzeilenproseite = 20;
        druckrandlinks = 3;
        druckrandoben = 2;
        druckrandunten = 2;
        std::array<double, 4> gezeigt{};
        seitenformat(f.getippt, QStringLiteral("&OK"), gezeigt);
        std::vector<Box> boxen;
        platform::queueResponder([&boxen](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::TemplateDialog && r.title == QStringLiteral("Drucken")) {
                auto& d = *static_cast<Dialog*>(r.object);
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
                return 0;
            }
            boxen.push_back({r.title, zeilen(r.text)}); // an unexpected note
            imDialog(QStringLiteral("Drucken"), QStringLiteral("&Abbruch"));
            return 1;
        });
        EXPECT_FALSE(textdruckstarten(muster, name));
        platform::clearResponders();
        EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
                  f.ergebnis);
        EXPECT_TRUE(boxen.empty()) << s8(boxen.empty() ? QString() : boxen[0].text);
    }
}

// A margin that is no number keeps the page format dialog open with the
// builder's message; the other fields keep what was typed and are taken
// once the margin is corrected.
TEST_F(SchriftDruckPruefRaender, ANonNumberKeepsTheDialogOpen)
{
    bool offen = false;
    QString zeilenDanach;
    drucken(QStringLiteral("S&eitenformat"));
    imDialog(QStringLiteral("Ränder"), QStringLiteral("&OK"), [&](Dialog& d) {
        tippen(d, QStringLiteral("Zeilen pro Seite"), QStringLiteral("33"));
        tippen(d, QStringLiteral("Linker Rand"), QStringLiteral("abc"));
        tippen(d, QStringLiteral("Rand oben [Zeilen]"), QStringLiteral("1"));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        offen = !d.isEnded();
        zeilenDanach = wert(d, QStringLiteral("Zeilen pro Seite"));
        tippen(d, QStringLiteral("Linker Rand"), QStringLiteral("6"));
    });
    std::vector<Box> boxen;
    box(boxen);
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_TRUE(offen);
    EXPECT_EQ(zeilenDanach, QStringLiteral("33"));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(boxen[0].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 2 !\nReelle Zahl erwartet !"));
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{33, 6, 1, 2}));
}

// --- "Kopftexte und Fußtext" ----------------------------------------------------------

using SchriftDruckPruefKopf = SchriftDruckPruef;

// The six labels in order; each field shows its text with its leading
// blanks; Escape takes nothing typed.
TEST_F(SchriftDruckPruefKopf, LabelsFieldsAndEscape)
{
    kopffusstexte[4] = QStringLiteral("  vier  ");
    QStringList labels, felder;
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    imDialog(QStringLiteral("Kopftexte und Fußtext"), QString(), [&](Dialog& d) {
        for (int id : d.ids()) {
            const QString t = d.text(id).trimmed();
            if (d.type(id) == DialogControlType::Text && (t.startsWith(QStringLiteral("Kopftext ")) ||
                                                           t == QStringLiteral("Fußtext:")))
                labels << t;
            if (d.type(id) == DialogControlType::Edit)
                felder << d.text(id);
        }
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                d.typeText(id, QStringLiteral("verworfen"));
    });
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Kopftext 1:"), QStringLiteral("Kopftext 2:"),
                                   QStringLiteral("Kopftext 3:"), QStringLiteral("Kopftext 4:"),
                                   QStringLiteral("Kopftext 5:"), QStringLiteral("Fußtext:")}));
    ASSERT_EQ(felder.size(), 6);
    // Trailing blanks cannot be seen in a field and are left aside.
    const QString erwartet[] = {QStringLiteral("Kopf A"), QStringLiteral("Kopf B"), QString(),
                                QStringLiteral("  vier"), QString(), QStringLiteral("Seite #")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(QString(felder[i]).remove(QRegularExpression(QStringLiteral(" +$"))), erwartet[i])
            << "field " << i + 1;
    EXPECT_EQ(kopffusstexte[1], QStringLiteral("Kopf A"));
    EXPECT_EQ(kopffusstexte[4], QStringLiteral("  vier  "));
    EXPECT_EQ(kopffusstexte[6], QStringLiteral("Seite #"));
}

// "OK" checks the page format: a held format of fewer than 10 lines gives
// the note and the safe format; "Abbruch" leaves it alone.
TEST_F(SchriftDruckPruefKopf, OkChecksTheLinesPerPage)
{
    druckzeilenproseite = 7;
    drucken(QStringLiteral("&Kopf-/Fußtext"));
    imDialog(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&Abbruch"));
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    EXPECT_EQ(druckzeilenproseite, 7);

    drucken(QStringLiteral("&Kopf-/Fußtext"));
    imDialog(QStringLiteral("Kopftexte und Fußtext"), QStringLiteral("&OK"),
             [](Dialog& d) { tippen(d, QStringLiteral("Kopftext 3:"), QStringLiteral("Neu")); });
    std::vector<Box> boxen;
    box(boxen);
    drucken(QStringLiteral("&Abbruch"));
    EXPECT_FALSE(textdruckstarten(muster, name));
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(boxen[0].text, QStringLiteral("Zu wenig Druckzeilen !\nWerte wurden geändert !"));
    EXPECT_EQ((std::array<int, 4>{druckzeilenproseite, druckrandlinks, druckrandoben, druckrandunten}),
              (std::array<int, 4>{10, 5, 4, 4}));
    EXPECT_EQ(kopffusstexte[3].trimmed(), QStringLiteral("Neu"));
}

// --- The font of the Windows texts -------------------------------------------------------

using SchriftDruckPruefSchrift = SchriftDruckPruef;

std::string beschreibung(const platform::LogFont& f)
{
    return "\"" + s8(f.faceName) + "\" w" + std::to_string(f.width) + " e" + std::to_string(f.escapement) + " o" +
           std::to_string(f.orientation) + " g" + std::to_string(f.weight) + " i" + std::to_string(f.italic) +
           " u" + std::to_string(f.underline) + " s" + std::to_string(f.strikeOut) + " c" +
           std::to_string(f.charSet) + " f" + std::to_string(f.pitchAndFamily);
}

// Undo and redo of a chosen font carry its whole description, and the font
// dialog opens on what the document holds after each.
TEST_F(SchriftDruckPruefSchrift, UndoAndRedoCarryTheWholeDescription)
{
    ASSERT_TRUE(schriftarten[0].has_value());
    const std::string vorher = beschreibung(*schriftarten[0]);
    platform::LogFont wahl = *schriftarten[0];
    wahl.faceName = QStringLiteral("Liberation Mono");
    wahl.weight = 700;
    wahl.italic = 1;
    wahl.underline = 1;
    wahl.strikeOut = 1;
    wahl.charSet = 238;
    wahl.pitchAndFamily = 49;
    const std::string gewaehlt = beschreibung(wahl);

    platform::queueResponder([wahl](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
        if (r.kind != platform::ModalKind::FontDialog || !r.object)
            return 0;
        auto* lf = static_cast<platform::LogFont*>(r.object);
        const qint32 hoehe = lf->height;
        *lf = wahl;
        lf->height = hoehe;
        return 1;
    });
    const int undos = rueckgaengig->anzahlundo();
    hclientfenster->sendCommand(503);
    ASSERT_EQ(beschreibung(*schriftarten[0]), gewaehlt);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);

    hclientfenster->sendCommand(201);
    EXPECT_EQ(beschreibung(*schriftarten[0]), vorher);
    hclientfenster->sendCommand(202);
    EXPECT_EQ(beschreibung(*schriftarten[0]), gewaehlt);

    // The dialog (cancelled here) opens on the font the document holds.
    platform::LogFont gezeigt;
    gezeigt.faceName = QStringLiteral("<none>");
    platform::queueResponder([&gezeigt](platform::ModalRequest& r) {
        if (r.kind == platform::ModalKind::FontDialog && r.object)
            gezeigt = *static_cast<platform::LogFont*>(r.object);
        return 0;
    });
    hclientfenster->sendCommand(503);
    EXPECT_EQ(beschreibung(gezeigt), gewaehlt);
    EXPECT_EQ(gezeigt.height, 20);
}

} // namespace
