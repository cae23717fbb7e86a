// "Statistik" (command 315) and the emptying of the document once more,
// along the user's longer paths: a document priced, saved, emptied with
// "Neu" and opened again; a smaller document opened over a larger one; the
// limits corrected and the round after it cancelled; the values kept in the
// program's own settings file over a restart; a printout to the printer and
// the repaint after a printout; undo around the costing; and the gauges and
// the maximum-sizes box after "Neu".
#include "app/befehl.h"
#include "app/einstellungen.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/drucken.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/textdruck.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "tests/app/kostendialog.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;
using platform::DialogControlType;
using kostendialog::felder;
using kostendialog::Felder;
using kostendialog::istknopf;
using kostendialog::knopfmit;
using kostendialog::profil;
using kostendialog::s;
using kostendialog::werkswerte;

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// What the input dialog shows: the fourteen numbers as written, boreholes'
/// limits and prices first, then the probings'; and the two boxes.
struct Eingabe {
    QStringList werte;
    bool bvoll = false, rvoll = false;
};

Eingabe ablesen(Dialog& d)
{
    Eingabe e;
    const Felder f = felder(d);
    if (!f.gefunden)
        return e;
    for (int id : f.bgrenze)
        e.werte << d.text(id).trimmed();
    for (int id : f.bpreis)
        e.werte << d.text(id).trimmed();
    for (int id : f.rgrenze)
        e.werte << d.text(id).trimmed();
    for (int id : f.rpreis)
        e.werte << d.text(id).trimmed();
    e.bvoll = d.isChecked(f.bvoll);
    e.rvoll = d.isChecked(f.rvoll);
    return e;
}

/// Types the fourteen numbers (in the order of `Eingabe::werte`) and sets
/// the two boxes.
void eintippen(Dialog& d, const QStringList& werte, bool bvoll, bool rvoll)
{
    const Felder f = felder(d);
    ASSERT_TRUE(f.gefunden);
    ASSERT_EQ(werte.size(), 14);
    std::vector<int> ids;
    ids.insert(ids.end(), f.bgrenze.begin(), f.bgrenze.end());
    ids.insert(ids.end(), f.bpreis.begin(), f.bpreis.end());
    ids.insert(ids.end(), f.rgrenze.begin(), f.rgrenze.end());
    ids.insert(ids.end(), f.rpreis.begin(), f.rpreis.end());
    for (size_t i = 0; i < ids.size(); ++i)
        d.typeText(ids[i], werte[qsizetype(i)]);
    if (d.isChecked(f.bvoll) != bvoll)
        d.click(f.bvoll);
    if (d.isChecked(f.rvoll) != rvoll)
        d.click(f.rvoll);
}

/// One dialog or box as it was shown: its title, a box's text and buttons,
/// a dialog's rows (texts of one line left to right, blanks simplified,
/// " | " between) and, for the input dialog, what it showed.
struct Schritt {
    bool box = false;
    QString titel;
    QString text;
    QStringList knoepfe;
    QStringList zeilen;
    Eingabe eingabe;
};
using Verlauf = std::vector<Schritt>;

std::string zeige(const Verlauf& v)
{
    std::string r;
    for (const Schritt& sch : v)
        r += "{" + s(sch.titel) + (sch.box ? ": " + s(sch.text) : "") + "} ";
    return r;
}

Schritt notieren(platform::ModalRequest& r)
{
    Schritt sch;
    if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
        sch.box = true;
        sch.titel = r.title;
        sch.text = r.text;
        for (const QString& k : r.buttons)
            sch.knoepfe << lesbar(k);
        return sch;
    }
    auto& d = *static_cast<Dialog*>(r.object);
    sch.titel = d.title();
    std::map<int, std::vector<std::pair<int, QString>>> reihen;
    for (int id : d.ids()) {
        if (istknopf(d, id)) {
            sch.knoepfe << lesbar(d.text(id));
            continue;
        }
        if (d.type(id) == DialogControlType::GroupBox || d.text(id).trimmed().isEmpty())
            continue;
        reihen[d.rect(id).y].push_back({d.rect(id).x, d.text(id)});
    }
    for (auto& [y, teile] : reihen) {
        std::sort(teile.begin(), teile.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList z;
        for (auto& [x, t] : teile)
            z << t.simplified();
        sch.zeilen << z.join(QStringLiteral(" | "));
    }
    if (sch.titel == QStringLiteral("Statistik"))
        sch.eingabe = ablesen(d);
    return sch;
}

/// Queues the answer to the next dialog or box: notes it, lets `tun` act on
/// a dialog, then presses `knopf` (empty: Escape; a box: its button `nr`).
void schritt(Verlauf* v, const QString& knopf, std::function<void(Dialog&)> tun = {}, int nr = 1)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Schritt sch = notieren(r);
        if (v)
            v->push_back(sch);
        if (sch.box)
            return nr;
        auto& d = *static_cast<Dialog*>(r.object);
        if (tun)
            tun(d);
        if (d.isEnded())
            return 0;
        if (knopf.isEmpty())
            d.pressEscape();
        else if (const int id = knopfmit(d, knopf))
            d.click(id);
        return 0;
    });
}

/// One run of the command with the input dialog confirmed once (after
/// `tun`), every result closed with "&OK" and the input dialog that comes
/// back cancelled; what was shown, in order.
Verlauf kostenlauf(std::function<void(Dialog&)> tun = {})
{
    auto v = std::make_shared<Verlauf>();
    auto bestaetigt = std::make_shared<bool>(false);
    for (int i = 0; i < 6; ++i)
        platform::queueResponder([v, bestaetigt, tun](platform::ModalRequest& r) {
            Schritt sch = notieren(r);
            v->push_back(sch);
            if (sch.box)
                return 1;
            auto& d = *static_cast<Dialog*>(r.object);
            if (sch.titel == QStringLiteral("Statistik")) {
                if (*bestaetigt) {
                    d.click(knopfmit(d, QStringLiteral("&Abbruch")));
                    return 0;
                }
                *bestaetigt = true;
                if (tun)
                    tun(d);
            }
            d.click(knopfmit(d, QStringLiteral("&OK")));
            return 0;
        });
    befehlausfuehren(315);
    EXPECT_LT(platform::pendingResponders(), 6) << "the command showed nothing";
    platform::clearResponders();
    return *v;
}

/// The titles of what was shown.
QStringList titel(const Verlauf& v)
{
    QStringList t;
    for (const Schritt& sch : v)
        t << sch.titel;
    return t;
}

/// A probing with readings in its first `lesungen` steps of 10 cm.
void sondierung(int i, int lesungen)
{
    ASSERT_TRUE(erzeugelrs(i));
    for (int k = 1; k <= kSchlagzahlenMax; ++k)
        rammsondierungen[i]->sztab[k] = k <= lesungen ? 6 : -1;
}

std::vector<double> kostenwerte()
{
    return {bohrgrenze1, bohrgrenze2, bohrgrenze3, bohrpreis1, bohrpreis2, bohrpreis3, bohrpreis4,
            rammgrenze1, rammgrenze2, rammgrenze3, rammpreis1, rammpreis2, rammpreis3, rammpreis4,
            double(bohrvollemeter), double(rammvollemeter)};
}

/// The program started with an empty new document in a settings folder of
/// its own; the page format of the printouts is plain.
class StatistikZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        einstellungsordner = platform::newTestFolder();
        ordner = platform::newTestFolder();
        starten();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        druckerdevnames().reset();
        textdruckziel = kTextdruckDrucker;
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        laengeneinheit = 0;
        kopffusstexte = {};
        werkswerte();
        schnappschussdienste = {};
        programmabbauen();
    }
    void starten()
    {
        platform::setConfigFolderForTests(einstellungsordner);
        programmstarten({});
        befehlohnedokument(kNeu);
        schnappschussdiensteeintragen();
        datengesichert = true;
        druckrandlinks = druckrandoben = druckrandunten = 0;
        druckzeilenproseite = 60;
        kopffusstexte = {};
        laengeneinheit = 0;
    }
    /// Runs a document command whose only dialog is a file dialog.
    static void mitdatei(int befehl, const QString& datei)
    {
        antwort::dateiwaehlen(datei);
        hclientfenster->sendCommand(befehl);
        EXPECT_EQ(platform::pendingResponders(), 0) << "command " << befehl << " did not ask for a file";
        platform::clearResponders();
    }

    QString einstellungsordner;
    QString ordner;
};

using StatistikZweitDokument = StatistikZweit;
using StatistikZweitEinstellungen = StatistikZweit;
using StatistikZweitDruck = StatistikZweit;

// A document priced, saved, emptied with "Neu" and opened again: after
// "Neu" there is nothing to price, the input dialog comes straight back,
// although the records of the old profiles and probings are still kept for
// reuse; opened again, the document is priced exactly as before. A smaller
// document opened over it is priced with its own objects only.
TEST_F(StatistikZweitDokument, SavedEmptiedAndReopenedDocumentsArePricedByWhatTheyHold)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {1.0f, 12.3f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {4.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(3, {2.5f, 20.0f}));
    anzbohrprofile = 3;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    ASSERT_NO_FATAL_FAILURE(sondierung(2, 0));
    anzrammsondierungen = 2;
    datengesichert = false;

    const Verlauf vorher = kostenlauf();
    ASSERT_EQ(titel(vorher), (QStringList{"Statistik", "Statistik: 3 Bohrprofile", "Statistik: 2 Rammsondierungen",
                                          "Statistik"}));
    // 12.3 + 4 + 20 (5, 5, 2.3; 4; 5, 5, 5, 5) and 9.5 + 0.
    EXPECT_TRUE(vorher[1].zeilen.contains(QStringLiteral("Summe | 36.30 | 1848.00"))) << s(vorher[1].zeilen.join("\n"));
    EXPECT_TRUE(vorher[2].zeilen.contains(QStringLiteral("Summe | 9.50 | 294.00"))) << s(vorher[2].zeilen.join("\n"));

    const QString gross = ordner + QStringLiteral("gross.kzq");
    mitdatei(kSpeichernunter, gross);
    ASSERT_TRUE(QFileInfo::exists(gross));

    hclientfenster->sendCommand(kNeu);
    platform::clearResponders();
    ASSERT_EQ(anzbohrprofile, 0);
    EXPECT_TRUE(bohrprofile[3]) << "the record is kept for reuse";
    const Verlauf leer = kostenlauf();
    EXPECT_EQ(titel(leer), (QStringList{"Statistik", "Statistik"})) << zeige(leer);

    mitdatei(kOeffnen, gross);
    ASSERT_EQ(anzbohrprofile, 3);
    const Verlauf wieder = kostenlauf();
    ASSERT_EQ(titel(wieder), titel(vorher)) << zeige(wieder);
    EXPECT_EQ(wieder[1].zeilen, vorher[1].zeilen);
    EXPECT_EQ(wieder[2].zeilen, vorher[2].zeilen);

    // A document of one profile, 7 deep, without probings.
    hclientfenster->sendCommand(kNeu);
    platform::clearResponders();
    ASSERT_NO_FATAL_FAILURE(profil(1, {7.0f}));
    anzbohrprofile = 1;
    const QString klein = ordner + QStringLiteral("klein.kzq");
    mitdatei(kSpeichernunter, klein);
    mitdatei(kOeffnen, gross);
    ASSERT_EQ(anzbohrprofile, 3);
    mitdatei(kOeffnen, klein);
    const Verlauf kleinlauf = kostenlauf();
    ASSERT_EQ(titel(kleinlauf), (QStringList{"Statistik", "Statistik: 1 Bohrprofil", "Statistik"}))
        << zeige(kleinlauf);
    EXPECT_TRUE(kleinlauf[1].zeilen.contains(QStringLiteral("Summe | 7.00 | 300.00")))
        << s(kleinlauf[1].zeilen.join("\n"));
}

// Limits corrected, then the round that shows them cancelled: the corrected
// limits and the prices typed with them stay the settings, and the next run
// of the command opens with them. Every correction is the same message with
// its one button.
TEST_F(StatistikZweitEinstellungen, CorrectedLimitsStayWhenTheRoundAfterIsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {8.0f}));
    anzbohrprofile = 1;
    const QStringList getippt = {"0",  "0",  "0",  "41", "51", "61", "71",
                                 "8",  "4",  "4",  "31", "32.5", "33", "37"};
    Verlauf v;
    schritt(&v, QStringLiteral("&OK"), [&](Dialog& d) { eintippen(d, getippt, false, true); });
    for (int i = 0; i < 5; ++i)
        schritt(&v, QStringLiteral("OK"));
    schritt(&v, QStringLiteral("&Abbruch"));
    befehlausfuehren(315);
    EXPECT_EQ(platform::pendingResponders(), 0) << zeige(v);
    platform::clearResponders();

    // Boreholes 0, 0, 0 -> 1, 2, 3 (three messages); probings 8, 4, 4 ->
    // 8, 9, 10 (two messages). No result in that round.
    ASSERT_EQ(v.size(), 7u) << zeige(v);
    for (size_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(v[i].zeilen, QStringList{QStringLiteral("Fehlerhafte Eingabe wurde korrigiert!")});
        EXPECT_EQ(v[i].knoepfe, QStringList{QStringLiteral("OK")});
    }
    EXPECT_EQ(v[6].titel, QStringLiteral("Statistik"));
    EXPECT_EQ(v[6].eingabe.werte, (QStringList{"1.00", "2.00", "3.00", "41.00", "51.00", "61.00", "71.00", "8.00",
                                               "9.00", "10.00", "31.00", "32.50", "33.00", "37.00"}));
    EXPECT_EQ(kostenwerte(), (std::vector<double>{1, 2, 3, 41, 51, 61, 71, 8, 9, 10, 31, 32.5, 33, 37, double(NEIN),
                                                  double(JA)}));

    // The next run opens with them and prices by them: 8 below 1, 2, 3.
    const Verlauf naechster = kostenlauf();
    ASSERT_EQ(titel(naechster), (QStringList{"Statistik", "Statistik: 1 Bohrprofil", "Statistik"}))
        << zeige(naechster);
    EXPECT_EQ(naechster[0].eingabe.werte, v[6].eingabe.werte);
    EXPECT_TRUE(naechster[0].eingabe.rvoll);
    EXPECT_TRUE(naechster[1].zeilen.contains(QStringLiteral("> 3.00 m | 5.00 | 71.00 | 355.00")))
        << s(naechster[1].zeilen.join("\n"));
    EXPECT_TRUE(datengesichert) << "the costing changes nothing in the document";
}

// The values of the costing saved into the program's own settings file are
// there again after the program was ended and started anew; the settings
// file holds the numbers as typed.
TEST_F(StatistikZweitEinstellungen, SavedInTheProgramsSettingsFileTheyComeBackAfterARestart)
{
    const QStringList getippt = {"2.5", "7",  "12.75", "44", "55", "66", "77.25",
                                 "3",   "6",  "9",     "33", "34", "35", "36.5"};
    const Verlauf erster = kostenlauf([&](Dialog& d) { eintippen(d, getippt, true, false); });
    ASSERT_EQ(titel(erster), (QStringList{"Statistik", "Statistik"})) << zeige(erster);

    const QString datei = einstellungsdateiname;
    ASSERT_FALSE(datei.isEmpty());
    mitdatei(509, datei);
    ASSERT_TRUE(QFileInfo::exists(datei)) << s(datei);

    schnappschussdienste = {};
    programmabbauen();
    werkswerte(); // nothing of the old run is left in memory
    starten();
    ASSERT_EQ(einstellungsdateiname, datei) << "the restart uses another settings file";

    const Verlauf zweiter = kostenlauf();
    ASSERT_FALSE(zweiter.empty());
    EXPECT_EQ(zweiter[0].eingabe.werte, (QStringList{"2.50", "7.00", "12.75", "44.00", "55.00", "66.00", "77.25",
                                                     "3.00", "6.00", "9.00", "33.00", "34.00", "35.00", "36.50"}));
    EXPECT_TRUE(zweiter[0].eingabe.bvoll);
    EXPECT_FALSE(zweiter[0].eingabe.rvoll);
    EXPECT_EQ(kostenwerte(), (std::vector<double>{2.5, 7, 12.75, 44, 55, 66, 77.25, 3, 6, 9, 33, 34, 35, 36.5,
                                                  double(JA), double(NEIN)}));
}

// An edit, then the costing with new values, then undo and redo: undo takes
// back the edit and nothing of the costing; the costing itself is no step.
TEST_F(StatistikZweitEinstellungen, UndoAroundTheCostingTakesBackTheEditOnly)
{
    schnappschussdienste = {};
    programmabbauen();
    const QString datei = ordner + QStringLiteral("demo.kzq");
    ASSERT_TRUE(QFile::copy(kDemo, datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    platform::setConfigFolderForTests(einstellungsordner);
    programmstarten({datei});
    ASSERT_FALSE(keindokument);
    const double hoehevorher = blatthoehe;
    ASSERT_NE(hoehevorher, 500.0);
    const QByteArray geladen = dokumentstand();

    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
        if (!d.isChecked(box))
            d.click(box);
        d.typeText(box + 1, QStringLiteral("500.00"));
        d.click(builderfeld(QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(318);
    platform::clearResponders();
    ASSERT_EQ(blatthoehe, 500.0);
    const QByteArray bearbeitet = dokumentstand();
    const int stufen = rueckgaengig ? rueckgaengig->anzahlundo() : -1;

    const QStringList getippt = {"4", "8", "16", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    const Verlauf lauf = kostenlauf([&](Dialog& d) { eintippen(d, getippt, true, true); });
    ASSERT_GE(lauf.size(), 2u);
    const std::vector<double> kosten = kostenwerte();
    EXPECT_EQ(kosten, (std::vector<double>{4, 8, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, double(JA), double(JA)}));
    EXPECT_EQ(rueckgaengig ? rueckgaengig->anzahlundo() : -1, stufen) << "the costing took an undo step";
    EXPECT_EQ(dokumentstand(), bearbeitet);

    hclientfenster->sendCommand(kRueckgaengig);
    platform::clearResponders();
    EXPECT_EQ(blatthoehe, hoehevorher);
    EXPECT_EQ(dokumentstand(), geladen);
    EXPECT_EQ(kostenwerte(), kosten);

    hclientfenster->sendCommand(kWiederholen);
    platform::clearResponders();
    EXPECT_EQ(blatthoehe, 500.0);
    EXPECT_EQ(kostenwerte(), kosten);
}

/// The output of `programm` with `argumente`; none when it is not installed.
std::optional<QString> werkzeug(const QString& programm, const QStringList& argumente)
{
    if (QStandardPaths::findExecutable(programm).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "&drucken" to the printer: the question "Drucker bereit ?" comes first;
// "ja" prints the lines as one job named "QUORPREIS", and the command goes
// on with the next result. "nein" brings the "Drucken" dialog back, where
// "&Abbruch" prints nothing.
TEST_F(StatistikZweitDruck, PrintoutToThePrinterIsOneJobNamedQuorpreis)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    ASSERT_NO_FATAL_FAILURE(sondierung(1, 95));
    anzrammsondierungen = 1;
    for (const bool bereit : {false, true}) {
        SCOPED_TRACE(bereit ? "ja" : "nein");
        const QString pdf = ordner + (bereit ? QStringLiteral("ja.pdf") : QStringLiteral("nein.pdf"));
        platform::PrinterSetup drucker; // A4
        drucker.pdfFile = pdf;
        drucker.resolution = 300;
        druckerdevnames() = drucker;
        druckerhochformat = true;
        druckschriftgroesse = 8;
        druckvonseite = 1;
        druckbisseite = 99;
        druckseitenoffset = 0;

        Verlauf v;
        schritt(&v, QStringLiteral("&OK"));
        schritt(&v, QStringLiteral("&drucken"));
        schritt(&v, QStringLiteral("D&rucker"));
        schritt(&v, bereit ? QStringLiteral("ja") : QStringLiteral("nein"));
        if (!bereit)
            schritt(&v, QStringLiteral("&Abbruch"));
        schritt(&v, QStringLiteral("&OK"));
        schritt(&v, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0) << zeige(v);
        platform::clearResponders();

        QStringList erwartet{"Statistik", "Statistik: 1 Bohrprofil", "Drucken", "Frage"};
        if (!bereit)
            erwartet << QStringLiteral("Drucken");
        erwartet << QStringLiteral("Statistik: 1 Rammsondierung") << QStringLiteral("Statistik");
        ASSERT_EQ(titel(v), erwartet) << zeige(v);
        EXPECT_EQ(v[3].zeilen, QStringList{QStringLiteral("Drucker bereit ?")});
        EXPECT_EQ(v[3].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
        if (!bereit) {
            EXPECT_FALSE(QFileInfo::exists(pdf));
            continue;
        }
        ASSERT_TRUE(QFileInfo::exists(pdf)) << "nothing reached the printer";
        const auto info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
        if (!info)
            GTEST_SKIP() << "pdfinfo is not installed";
        static const QRegularExpression titelzeile(QStringLiteral("^Title:\\s*(.*)$"),
                                                   QRegularExpression::MultilineOption);
        EXPECT_EQ(titelzeile.match(*info).captured(1).trimmed(), QStringLiteral("QUORPREIS")) << s(*info);
        EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("Pages:\\s*1\\b")))) << s(*info);
        const auto text = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.has_value());
        QStringList zeilen;
        for (const QString& z : text->split(QLatin1Char('\n')))
            if (!z.trimmed().isEmpty())
                zeilen << z.simplified();
        EXPECT_EQ(zeilen, (QStringList{
                              QStringLiteral("1 Bohrprofil"),
                              QStringLiteral("von - bis lfd. m Preis / m Kosten"),
                              QStringLiteral("0.00 - 5.00 m 5.00 40.00 200.00"),
                              QStringLiteral("5.00 - 10.00 m 5.00 50.00 250.00"),
                              QStringLiteral("10.00 - 15.00 m 2.30 60.00 138.00"),
                              QStringLiteral("> 15.00 m 0.00 70.00 0.00"),
                              QString(54, QLatin1Char('-')),
                              QStringLiteral("Summe 12.30 588.00"),
                          }))
            << s(*text);
    }
}

// After a run in which a result was printed, to a file or to the window,
// the drawing is painted anew.
TEST_F(StatistikZweitDruck, TheDrawingIsPaintedAnewAfterAPrintout)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    for (const bool fenster : {false, true}) {
        SCOPED_TRACE(fenster ? "window" : "file");
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        const int vorher = platform::paintCount(*hclientfenster);
        Verlauf v;
        schritt(&v, QStringLiteral("&OK"));
        schritt(&v, QStringLiteral("&drucken"));
        if (fenster) {
            schritt(&v, QStringLiteral("&Fenster"));
            platform::queueResponder([](platform::ModalRequest& r) {
                auto& d = antwort::fenster(r);
                d.click(kErgebnisBeenden);
                return 0;
            });
        } else {
            schritt(&v, QStringLiteral("&Datei"));
            antwort::dateiwaehlen(ordner + QStringLiteral("preise.erg"));
        }
        schritt(&v, QStringLiteral("&Abbruch"));
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0) << zeige(v);
        platform::clearResponders();
        hclientfenster->paintPending();
        EXPECT_GT(platform::paintCount(*hclientfenster), vorher) << "the drawing was not painted after the printout";
    }
}

/// The demo document opened at start, with its gauge.
class StatistikZweitDemo : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        const QString ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        programmabbauen();
    }
    QString datei;
};

// The box of maximum sizes states the gauge objects made at start, also
// while a gauge is in use; after "Neu" the demo's gauge object is empty
// again, so that the next gauge made in it starts blank; and the box still
// says the same.
TEST_F(StatistikZweitDemo, GaugesAfterNeuAndTheBoxThatStatesThem)
{
    ASSERT_GE(anzmehrfachpegel, 1) << "the demo has a gauge";
    ASSERT_EQ(anzpegelobjekte, 20);
    const Protokoll mit = befehlbeantwortet(kMaximalwerte, QString(), 1);
    ASSERT_EQ(mit.size(), 1u);
    EXPECT_TRUE(mit[0].enthaelt(QStringLiteral("Anzahl Mehrfachpegel = 20"))) << mit[0].alles();
    const tpegel& alt = *mehrfachpegel[1];
    ASSERT_FALSE(alt.bez.trimmed().isEmpty());

    hclientfenster->sendCommand(kNeu);
    platform::clearResponders();
    ASSERT_EQ(anzmehrfachpegel, 0);
    const tpegel frisch(1);
    for (int i = 1; i <= anzpegelobjekte; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(mehrfachpegel[size_t(i)]);
        const tpegel& p = *mehrfachpegel[size_t(i)];
        EXPECT_EQ(p.bez, frisch.bez);
        EXPECT_EQ(p.hoehe, frisch.hoehe);
        EXPECT_EQ(p.hoehetext, frisch.hoehetext);
        EXPECT_EQ(p.textunter, frisch.textunter);
        EXPECT_EQ(p.xpos, frisch.xpos);
        EXPECT_EQ(p.verfuellwerte.anzahlschichten, frisch.verfuellwerte.anzahlschichten);
        EXPECT_EQ(p.verfuellwerte.darstellen, frisch.verfuellwerte.darstellen);
        for (int k = 1; k <= kPegelAusbauten; ++k) {
            EXPECT_EQ(p.ausbauwerte[size_t(k)].anzahlschichten, frisch.ausbauwerte[size_t(k)].anzahlschichten) << k;
            EXPECT_EQ(p.ausbauwerte[size_t(k)].darstellen, frisch.ausbauwerte[size_t(k)].darstellen) << k;
        }
        EXPECT_FALSE(p.selek);
    }
    const Protokoll ohne = befehlbeantwortet(kMaximalwerte, QString(), 1);
    ASSERT_EQ(ohne.size(), 1u);
    EXPECT_TRUE(ohne[0].enthaelt(QStringLiteral("Anzahl Mehrfachpegel = 20"))) << ohne[0].alles();
    EXPECT_TRUE(datengesichert);
}

} // namespace
