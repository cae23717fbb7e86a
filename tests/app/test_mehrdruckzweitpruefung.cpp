// The multi-file print ("Mehrere Dateien drucken", command 111) and the abort
// boxes of long runs, looked at once more from the user's side: the sheet
// size each file is fitted by, the zoom for all files, files that changed
// between adding and printing, the list kept between two runs, every object
// whose unsaved changes refuse the print, the current document's file,
// saved state, undo steps and recent files after a run, and what the abort
// boxes show and ask.
#include "app/ausgabebefehle.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentregister.h"
#include "app/mehrfachdruck.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/abbruchdialog.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenindex.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/app/mehrfachdruckhilfe.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/mehrfachdruckblaetter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using mehrfachdruckhilfe::kEinstellungstitel;
using mehrfachdruckhilfe::kListentitel;
using mehrfachdruckhilfe::knopfdruecken;
using mehrfachdruckhilfe::listeneintraege;
using mehrfachdruckhilfe::meldungstext;
using mehrfachdruckhilfe::naechstes;
using mehrfachdruckhilfe::pdfseiten;
using mehrfachdruckhilfe::txt;

// Locates the zoom edit through its label: the control captioned "Zoomfaktor:" is looked up first,
// then the next edit field after it in the dialog is taken. The test that uses it checks the
// result against 0 before it reads or types anything.
int zoomfeld(platform::TemplateDialog& d)
{
    return naechstes(d, platform::DialogControlType::Edit, antwort::steuerung(d, QStringLiteral("Zoomfaktor:")));
}

/// Plays the user through one or more runs of the list dialog: the list
/// rounds take the given steps (then "&Abbruch"), the settings `einstellen`
/// (then "&OK"), the file dialogs the given selections; every message box
/// is recorded and acknowledged.
class Nutzer
{
  public:
    using Schritt = std::function<void(platform::TemplateDialog&)>;
    // Indexed by listenrunden, so one entry stands for one showing of the list dialog, not for one
    // button press. The list comes up again after files were added, which is why adding and then
    // printing takes two entries. Rounds beyond the end get no step and are closed with
    // "&Abbruch".
    std::vector<Schritt> listenschritte;
    // Called with the round counted from 0, and for the first ten rounds at most. The settings
    // come back after a changed zoom, so a step that changes something in each round would
    // otherwise keep the dialog returning without end.
    std::function<void(platform::TemplateDialog&, int runde)> einstellen;
    // Used up from the front, one entry per file dialog. With none left the file dialog is
    // answered with 0, which is how a test plays a user who cancels it.
    std::vector<QStringList> dateiauswahlen;
    QString auswahlordner; ///< the folder the user went to in the file dialog

    // meldungen holds the message boxes and the template dialogs that carry buttons, as "title:
    // text". fremde holds requests that no branch of antworten knows, so the tests expect it
    // empty. startordner holds the folder each file dialog opened in.
    QStringList meldungen, fremde, startordner;
    int listenrunden = 0, einstellungsrunden = 0;

    // The responder in the queue holds a pointer to this object, so the queue is emptied before
    // the object dies. For the same reason it cannot be copied. Clearing at the start keeps
    // leftovers from answering in its place.
    Nutzer() { platform::clearResponders(); }
    ~Nutzer() { platform::clearResponders(); }
    Nutzer(const Nutzer&) = delete;
    Nutzer& operator=(const Nutzer&) = delete;

    // Queues an answer for a single request; antworten calls it again each time, which keeps the
    // player in service for the whole run. A test calls it once, after the steps are set and
    // before the command that opens the dialogs.
    void bereit()
    {
        platform::queueResponder([this](platform::ModalRequest& r) { return antworten(r); });
    }

  private:
    int antworten(platform::ModalRequest& r)
    {
        // Queued again before the request is dealt with, not after: a click further down can open
        // another modal dialog while this call is still running, and that one needs an answer as
        // well.
        bereit();
        if (r.kind == platform::ModalKind::MessageBox) {
            meldungen << r.title + QStringLiteral(": ") + meldungstext(r.text);
            return 1;
        }
        if (r.kind == platform::ModalKind::FileDialog) {
            auto* f = static_cast<platform::FileDialogRequest*>(r.object);
            // Noted before the directory is overwritten below, so that it tells where the program
            // opened the dialog and not where the user went.
            startordner << QDir::cleanPath(f->directory);
            if (dateiauswahlen.empty())
                return 0;
            f->selectedFiles = dateiauswahlen.front();
            dateiauswahlen.erase(dateiauswahlen.begin());
            if (!auswahlordner.isEmpty())
                f->directory = auswahlordner;
            return 1;
        }
        // Guards the cast below: from here on the object has to be a template dialog and must not
        // be null. Everything else is noted in fremde and answered with 0.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            fremde << r.title + QStringLiteral(": ") + r.text;
            return 0;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        const QString titel = d.title();
        if (titel.startsWith(kListentitel)) {
            const int runde = listenrunden++;
            if (runde < int(listenschritte.size()))
                listenschritte[size_t(runde)](d);
            // A step may have ended the dialog already, for instance with "&Drucken". Only a
            // dialog that is still open gets "&Abbruch".
            if (!d.isEnded())
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
        } else if (titel == kEinstellungstitel) {
            const int runde = einstellungsrunden++;
            if (einstellen && runde < 10)
                einstellen(d, runde);
            if (!d.isEnded())
                d.click(antwort::knopf(d, QStringLiteral("&OK")));
            // Reached with the dialog still open if "&OK" did not end it. Cancelling then lets the
            // run come to an end instead of waiting for input.
            if (!d.isEnded())
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
        } else if (!r.buttons.isEmpty()) {
            // A template dialog that comes with a button list is treated as a message: its text is
            // recorded and it is acknowledged with 1, as a message box is.
            meldungen << r.title + QStringLiteral(": ") + meldungstext(r.text);
            return 1;
        } else {
            fremde << titel;
        }
        // The last way out for dialogs none of the branches has closed, above all the ones noted
        // in fremde. A dialog left open would block the test.
        if (!d.isEnded())
            d.pressEscape();
        return 0;
    }
};

// pdfinfo counts the pages of the finished PDF. Where it is not installed the page counts are left
// out, while the other expectations of the test still run.
bool pdfinfoda() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

// Gives an empty array if the file cannot be opened; no failure is reported here.
QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves only this function: the test is marked as failed, but its caller goes on. The
// file is closed when f goes out of scope, so the bytes are on hand for a read right after the
// call.
void schreibe(const QString& name, const QByteArray& daten)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(daten);
}

/// The sheet values the tests change, kept and given back.
struct Blattwerte {
    // The defaults read the global variables at the moment the object is built. As a member of a
    // fixture that is before SetUp and the test body, so the values of before the test are caught.
    // The underscores keep the members from hiding the globals of the same name.
    double blatthoehe_ = blatthoehe, bezugsblatthoehe_ = bezugsblatthoehe, rechterrand_ = rechterrand,
           massstabx_ = massstabx, links = blattrandlinks, rechts = blattrandrechts, oben = blattrandoben,
           unten = blattrandunten, zoom = druckzoom;
    int einheit = laengeneinheit;
    // Writes back each value kept above. A further value needs both its member and its line here,
    // or the change leaks into the tests that run afterwards in the same process.
    void zurueck() const
    {
        blatthoehe = blatthoehe_;
        bezugsblatthoehe = bezugsblatthoehe_;
        rechterrand = rechterrand_;
        massstabx = massstabx_;
        blattrandlinks = links;
        blattrandrechts = rechts;
        blattrandoben = oben;
        blattrandunten = unten;
        laengeneinheit = einheit;
        druckzoom = zoom;
    }
};

/// The multi-file print with a PDF file as the target (150 pixels per inch,
/// A4 less 5 mm on every side: 200 x 287 mm) and documents of known sheets.
class MehrDruckZweitDruck : public ::testing::Test
{
  protected:
    // The settings folder is switched to a new one first, so that fetching the printer and
    // creating the print object already work with it and not with the settings of the machine.
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::clearResponders();
        standarddruckerholen();
        allesdruckenanlegen();
    }
    // Undoes SetUp and what the tests set: the responders, the print object, the chosen printer
    // and the registered documents go, the two document flags return to "no document, saved", and
    // the sheet values come back last.
    void TearDown() override
    {
        platform::clearResponders();
        allesdruckenfreigeben();
        druckerdevnames().reset();
        dokumentregisterleeren();
        keindokument = true;
        datengesichert = true;
        werte.zurueck();
    }

    /// Documents for the right margins (sheets 297 mm high), the PDF target
    /// alle.pdf, an empty list; the current document never saved (Noname1.kzq).
    QStringList blaetter(std::initializer_list<double> raender)
    {
        // The trailing slash is part of the value, because file names are appended to it directly.
        ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
        const QStringList d = mehrfachdruckblaetter(ordner, raender);
        platform::PrinterSetup s;
        s.pdfFile = ordner + QStringLiteral("alle.pdf");
        s.resolution = 150;
        // Makes the PDF file the current printer. One test calls this function once per case, and
        // then each case gets a folder and a PDF of its own, so a PDF found afterwards cannot stem
        // from the case before.
        druckerdevnames() = s;
        pdf = s.pdfFile;
        allesdrucken->alleloeschen();
        return d;
    }

    /// One more document in the folder, of the sheet height and right margin given.
    QString blattdazu(const QString& name, double hoehe, double rand)
    {
        // dokumentbytes() writes out whatever the globals hold, so the wanted sheet is set for a
        // moment, saved, and taken back. Without the return the current document would no longer
        // have the 55.5 and 297 mm that dokumentzurueck expects.
        const double h = blatthoehe, b = bezugsblatthoehe, r = rechterrand;
        blatthoehe = bezugsblatthoehe = hoehe;
        rechterrand = rand;
        schreibe(ordner + name, dokumentbytes());
        blatthoehe = h;
        bezugsblatthoehe = b;
        rechterrand = r;
        return ordner + name;
    }

    // Checks that a run has brought the current document back. Its right margin of 55.5 occurs in
    // none of the printed files (10, 15, 38.7 and 80 in these tests), so a printed file left open
    // shows at once. Also covered: the name, the saved flag, the plot device and the copy put
    // aside during the run.
    void dokumentzurueck()
    {
        EXPECT_DOUBLE_EQ(rechterrand, 55.5) << "the document of the print is left open";
        EXPECT_DOUBLE_EQ(blatthoehe, 297.0);
        EXPECT_EQ(txt(dokumentname), txt(ordner + QStringLiteral("Noname1.kzq")));
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(plotgeraet, 0);
        EXPECT_TRUE(QDir(holetempverzeichnis()).entryList({QStringLiteral("Noname*")}).isEmpty())
            << "the document saved aside is left in the temporary folder";
    }

    // Two rounds of the list dialog: the first adds the given files in a single selection, the
    // second prints. Overwrites both lists of the player, so further steps have to be added after
    // this call.
    static void hinzufuegenunddrucken(Nutzer& n, const QStringList& dateien)
    {
        n.listenschritte = {knopfdruecken(QStringLiteral("&Hinzufügen")), knopfdruecken(QStringLiteral("&Drucken"))};
        n.dateiauswahlen = {dateien};
    }

    Blattwerte werte;
    QString ordner, pdf;
};

/// A file of the list, told by the right margin the document was written with.
int dateinummer(const std::vector<double>& raender)
{
    // Compares the doubles exactly, so the margin has to come back from the file as the very value
    // that was written. Counts from 1 and takes the first match: with {38.7, 15.0} a margin of
    // 15.0 gives 2. The margins of one test must therefore differ.
    for (size_t i = 0; i < raender.size(); ++i)
        if (rechterrand == raender[i])
            return int(i) + 1;
    // No file of the list is loaded. The 0 then stands in the recorded order and breaks the
    // comparison there.
    return 0;
}

/// The sheet size the print works with, as the overrides hand it over.
struct Blattmasse : tmyallesdrucken {
    using tallesdrucken::breite;
    using tallesdrucken::hoehe;
};

} // namespace

// --- The sheet size and the zoom ------------------------------------------------------

TEST_F(MehrDruckZweitDruck, TheSheetWidthFollowsTheLengthUnitTheScaleAndBothMargins)
{
    // Width = right margin in millimetres on paper plus both sheet margins. 40 m at 1:100 are 400
    // mm, with 20 and 10 this makes 430; at 1:200 it is 200 + 30 = 230. 100 ft are 30.48 m, so
    // 304.8 + 30 = 334.8. 50 yards are 45.72 m, at 1:250 182.88 mm.
    const struct {
        const char* name;
        int einheit;
        double rand, massstab, links, rechts, hoehe, breite;
    } faelle[] = {
        {"metres, 40 at 1:100, margins 20 and 10", 0, 40.0, 100.0, 20.0, 10.0, 297.0, 430.0},
        {"metres, 40 at 1:200", 0, 40.0, 200.0, 20.0, 10.0, 297.0, 230.0},
        {"feet, 100 at 1:100", 3, 100.0, 100.0, 20.0, 10.0, 420.0, 334.8},
        {"US yards, 50 at 1:250, no margins", 1, 50.0, 250.0, 0.0, 0.0, 210.0, 182.88},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each value that differs between the cases is set anew in each round, so no case inherits
        // one from the case before. TearDown gives the original values back.
        laengeneinheit = f.einheit;
        rechterrand = f.rand;
        massstabx = f.massstab;
        blattrandlinks = f.links;
        blattrandrechts = f.rechts;
        blatthoehe = f.hoehe;
        Blattmasse m;
        m.getbreitehoehe();
        EXPECT_NEAR(m.breite, f.breite, 1e-3);
        EXPECT_DOUBLE_EQ(m.hoehe, f.hoehe);
    }
}

TEST_F(MehrDruckZweitDruck, EachFileIsFittedOnItsOwnButNeverEnlarged)
{
    // On 200 x 287 mm: 420 x 297 mm at min(200/420, 287/297) x 0.995; 183 x
    // 297 mm bound by its height; a small sheet of 133 x 140 mm stays at 1.
    // The zoom of the printer's own print is untouched afterwards.
    QStringList dateien = blaetter({38.7, 15.0});
    ASSERT_EQ(dateien.size(), 2);
    // The widths follow from the right margin as margin x 10 + 33 mm: 38.7 gives 420, 15 gives
    // 183, 10 gives 133. The third sheet could grow to min(200/133, 287/140), about 1.5, and so
    // shows the limit of 1.
    dateien << blattdazu(QStringLiteral("klein.kzq"), 140.0, 10.0);
    const std::vector<double> raender = {38.7, 15.0, 10.0};
    const double erwartet[] = {200.0 / 420.0 * 0.995, 287.0 / 297.0 * 0.995, 1.0};
    // A value none of the three files is printed with, so a zoom left over from the print cannot
    // pass for the one given back.
    druckzoom = 0.777;

    Nutzer n;
    hinzufuegenunddrucken(n, dateien);
    n.bereit();
    std::vector<int> gemalt;
    std::vector<double> zooms;
    // Stands in for the drawing routine and notes file and zoom at the moment of drawing, since
    // the globals belong to the printed file only during the run. It still calls allesplotten, so
    // that the PDF gets its pages.
    const auto malen = [&](const QString& name, bool fett) {
        gemalt.push_back(dateinummer(raender));
        zooms.push_back(druckzoom);
        allesplotten(name, fett);
    };
    int geraet = 0;
    // The whole dialogue, list, file selection, settings and printing, happens inside this call.
    // The player must be ready before it.
    allesdrucken->editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
    EXPECT_TRUE(n.meldungen.isEmpty()) << n.meldungen.join(QLatin1Char('\n')).toStdString();
    // Fatal on purpose: the loop below reads three entries of zooms, and gemalt and zooms grow
    // together.
    ASSERT_EQ(gemalt, (std::vector<int>{1, 2, 3}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(zooms[i], erwartet[i], 5e-4) << "file " << i + 1;
    // The same zoom as a plain number: 200/420 = 0.47619, times 0.995 = 0.4738. It holds the table
    // above to a fixed value.
    EXPECT_NEAR(zooms[0], 0.4738, 5e-4);
    EXPECT_DOUBLE_EQ(druckzoom, 0.777) << "the zoom of before is not given back";
    if (pdfinfoda()) {
        EXPECT_EQ(pdfseiten(pdf), 3);
    }
    dokumentzurueck();
}

TEST_F(MehrDruckZweitDruck, AZoomTypedForAllIsShownAgainAndUsedForEveryFile)
{
    // Unticked and 0.5 typed: the settings come again with 0.5 in the edit;
    // "&OK" then prints every file at 0.5, the 420 x 297 mm sheet on
    // 2 x 1 pages, the 183 x 297 mm one on one page (each file is drawn
    // once, whatever its pages).
    const QStringList dateien = blaetter({38.7, 15.0});
    ASSERT_EQ(dateien.size(), 2);
    const std::vector<double> raender = {38.7, 15.0};
    druckzoom = 1.0;
    Nutzer n;
    hinzufuegenunddrucken(n, dateien);
    QStringList gezeigt;
    // An ASSERT in here leaves only this lambda, not the test. The text is noted before anything
    // is typed, so gezeigt[0] is the zoom first offered and gezeigt[1] the one shown after the
    // change.
    n.einstellen = [&gezeigt](platform::TemplateDialog& d, int runde) {
        const int haken = antwort::knopf(d, QStringLiteral("automatisch ein&passen"));
        ASSERT_NE(haken, 0);
        const int edit = zoomfeld(d);
        ASSERT_NE(edit, 0);
        gezeigt << d.text(edit).trimmed();
        // Changed in the first round only. The second leaves the dialog as it comes, and "&OK" on
        // unchanged settings starts the print.
        if (runde == 0) {
            // A click switches the tick over, so it is made only if the tick is set; otherwise it
            // would turn the automatic fitting on.
            if (d.isChecked(haken))
                d.click(haken);
            EXPECT_TRUE(d.typeText(edit, QStringLiteral("0.5")));
        }
    };
    n.bereit();
    std::vector<int> gemalt;
    std::vector<double> zooms;
    const auto malen = [&](const QString& name, bool fett) {
        gemalt.push_back(dateinummer(raender));
        zooms.push_back(druckzoom);
        allesplotten(name, fett);
    };
    int geraet = 0;
    allesdrucken->editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
    EXPECT_TRUE(n.meldungen.isEmpty()) << n.meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(n.einstellungsrunden, 2) << "a changed zoom is not shown again";
    ASSERT_EQ(gezeigt.size(), 2);
    EXPECT_NEAR(QString(gezeigt[1]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), 0.5, 1e-9)
        << gezeigt[1].toStdString();
    EXPECT_EQ(gemalt, (std::vector<int>{1, 2}));
    for (double z : zooms)
        EXPECT_NEAR(z, 0.5, 1e-9);
    if (pdfinfoda()) {
        // At 0.5 the first sheet is 210 x 148.5 mm, wider than the 200 mm of the paper, and takes
        // two pages side by side. The second is 91.5 x 148.5 mm and takes one: 2 + 1 = 3.
        EXPECT_EQ(pdfseiten(pdf), 3);
    }
    dokumentzurueck();
}

// --- Files that changed after they were added -------------------------------------------

namespace
{

/// A print whose loading of one file fails, as a reader error would.
class Ladefehler : public tmyallesdrucken
{
  public:
    // The full name as getname returns it, that is, as the file was added to the list.
    QString nichtladbar;
    // Refuses the one file without touching it: it stays a sound document on disk, so only the
    // loading step fails. Other files go through the real loading.
    bool myeinlesen(int nr) override
    {
        if (getname(nr) == nichtladbar)
            return false;
        return tmyallesdrucken::myeinlesen(nr);
    }
};

} // namespace

TEST_F(MehrDruckZweitDruck, FilesChangedAfterAddingAreSkippedAndOneThatCannotBeLoadedEndsTheRun)
{
    // The first three spoil the file itself, the last one only its loading. That is the difference
    // under test: a spoilt file is passed over and file 3 still printed, while a failed load stops
    // the run, so file 3 is missing although nothing is wrong with it.
    enum class Stoerung { KeinDokument, Geloescht, Nachgestellt, Unladbar };
    const struct {
        const char* name;
        Stoerung stoerung; // what happens to file 2 once it is in the list
        std::vector<int> gemalt;
        int seiten;
    } faelle[] = {
        {"no longer a document", Stoerung::KeinDokument, {1, 3}, 2},
        {"removed", Stoerung::Geloescht, {1, 3}, 2},
        {"a blank after the identification line", Stoerung::Nachgestellt, {1, 3}, 2},
        {"cannot be loaded", Stoerung::Unladbar, {1}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList dateien = blaetter({15.0, 38.7, 80.0});
        ASSERT_EQ(dateien.size(), 3);
        const std::vector<double> raender = {15.0, 38.7, 80.0};
        // An object of its own instead of the global allesdrucken, because the override is needed.
        // The files are added by a direct call while still intact, so the player needs just the
        // one list round for "&Drucken".
        Ladefehler druck;
        druck.hinzufuegen(dateien);
        ASSERT_EQ(druck.anzahl(), 3);
        switch (f.stoerung) {
        case Stoerung::KeinDokument:
            schreibe(dateien[1], "Kein Dokument\r\n");
            break;
        case Stoerung::Geloescht:
            ASSERT_TRUE(QFile::remove(dateien[1]));
            break;
        case Stoerung::Nachgestellt: {
            QByteArray b = dateiinhalt(dateien[1]);
            // The place of the first carriage return is the end of the identification line. The
            // blank goes in front of it, so the line grows by one character and the rest of the
            // file stays as it was. The check for > 0 catches a missing line end (-1) and an empty
            // line (0).
            const qsizetype ende = b.indexOf('\r');
            ASSERT_GT(ende, 0);
            b.insert(ende, ' ');
            schreibe(dateien[1], b);
            break;
        }
        case Stoerung::Unladbar:
            druck.nichtladbar = dateien[1];
            break;
        }
        Nutzer n;
        n.listenschritte = {knopfdruecken(QStringLiteral("&Drucken"))};
        n.bereit();
        std::vector<int> gemalt;
        const auto malen = [&](const QString& name, bool fett) {
            gemalt.push_back(dateinummer(raender));
            allesplotten(name, fett);
        };
        int geraet = 0;
        druck.editmulti(malen, geraet, QStringLiteral("Quor"), dokumentname);
        // A file passed over or not loadable is not reported in a box: the run ends without a
        // message in all four cases.
        EXPECT_TRUE(n.meldungen.isEmpty()) << n.meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(n.fremde.isEmpty()) << n.fremde.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(gemalt, f.gemalt);
        // What was printed before is kept.
        EXPECT_TRUE(QFile::exists(pdf));
        if (pdfinfoda()) {
            // Each file is fitted onto one page, so the number of pages equals the number of files
            // drawn: two where file 2 is passed over, one where the run ends at it.
            EXPECT_EQ(pdfseiten(pdf), f.seiten);
        }
        EXPECT_EQ(druck.anzahl(), 3) << "the list is changed by the print";
        // The abort box may not exist at all, hence the pointer test first; if it does, it must be
        // closed, also after a run that ended early.
        EXPECT_FALSE(abbruchdialog2 && abbruchdialog2->binaktiv());
        dokumentzurueck();
    }
}

// --- The list between runs -------------------------------------------------------------

TEST_F(MehrDruckZweitDruck, TheListOutlivesItsDialogAndAbbruchLeavesEverythingAsItWas)
{
    // The documents lie in a folder below the current document's. The first
    // "Hinzufügen" opens in the current document's folder, the next in the
    // folder the files came from. "&Abbruch" prints nothing and says
    // nothing; the next run shows the same list.
    blaetter({});
    // The empty call above writes no files for the list; it supplies the folder, the PDF printer
    // and an empty list. The documents are then written one level deeper, so that the two start
    // folders can be told apart.
    const QString unter = ordner + QStringLiteral("sub/");
    ASSERT_TRUE(QDir().mkpath(unter));
    const QStringList dateien = mehrfachdruckblaetter(unter, {15.0, 38.7});
    ASSERT_EQ(dateien.size(), 2);
    // Set again after the second call of the helper, so that the current document certainly lies
    // in the upper folder, the one the first file dialog has to open in.
    dokumentname = ordner + QStringLiteral("Noname1.kzq");

    QStringList titel;
    std::vector<QStringList> eintraege;
    const auto ansehen = [&](platform::TemplateDialog& d) {
        titel << d.title();
        QStringList e;
        // Keeps the file name alone, whichever slash the entry uses: in "sub/blatt1.kzq" the slash
        // is at 3, so the text from 4 on remains. Without a slash lastIndexOf gives -1 and the
        // entire entry is kept.
        for (const QString& s : listeneintraege(d))
            e << s.mid(s.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
        eintraege.push_back(e);
    };
    {
        // Each player lives in a block of its own. If the first one lived on, its destructor would
        // run after the second was set up and empty the queue shared by both.
        Nutzer n;
        n.auswahlordner = QDir::cleanPath(unter);
        // The first step looks at the empty list and then adds, the second only looks. As that one
        // presses nothing, the player closes the list with "&Abbruch".
        n.listenschritte = {[&](platform::TemplateDialog& d) {
                                ansehen(d);
                                knopfdruecken(QStringLiteral("&Hinzufügen"))(d);
                            },
                            [&](platform::TemplateDialog& d) { ansehen(d); }};
        n.dateiauswahlen = {dateien};
        n.bereit();
        befehlausfuehren(111);
        EXPECT_TRUE(n.meldungen.isEmpty()) << n.meldungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(n.fremde.isEmpty()) << n.fremde.join(QLatin1Char('\n')).toStdString();
        // The settings come after "&Drucken"; none shown means that the cancelled list led no
        // further.
        EXPECT_EQ(n.einstellungsrunden, 0);
        ASSERT_EQ(n.startordner.size(), 1);
        EXPECT_EQ(txt(n.startordner[0]), txt(QDir::cleanPath(ordner)));
    }
    EXPECT_FALSE(QFile::exists(pdf));
    dokumentzurueck();
    {
        Nutzer n;
        // No selection is prepared this time, so the file dialog is cancelled. It is opened just
        // to learn its start folder; the list round that may follow has no step and adds nothing
        // to titel.
        n.listenschritte = {[&](platform::TemplateDialog& d) {
            ansehen(d);
            knopfdruecken(QStringLiteral("&Hinzufügen"))(d);
        }};
        n.bereit();
        befehlausfuehren(111);
        ASSERT_EQ(n.startordner.size(), 1);
        EXPECT_EQ(txt(n.startordner[0]), txt(QDir::cleanPath(unter))) << "not where the files were taken from";
    }
    // One entry before adding, one after it, and one from the second run. The last has to show the
    // count 2 although its dialog is a new one.
    ASSERT_EQ(titel.size(), 3);
    EXPECT_EQ(txt(titel[1]), txt(QStringLiteral("Mehrere Dateien drucken (2)")));
    EXPECT_EQ(txt(titel[2]), txt(QStringLiteral("Mehrere Dateien drucken (2)"))) << "the list is lost";
    EXPECT_EQ(txt(eintraege[2]), txt(QStringList{QStringLiteral("blatt1.kzq"), QStringLiteral("blatt2.kzq")}));
    EXPECT_FALSE(QFile::exists(pdf));
    dokumentzurueck();
}

// --- With the whole program -----------------------------------------------------------

namespace
{

class MehrDruckZweitProgramm : public korpus::ProgrammTest
{
  protected:
    // The sheet values go back first, while the program the base class takes down is still there.
    void TearDown() override
    {
        werte.zurueck();
        korpus::ProgrammTest::TearDown();
    }
    Blattwerte werte;
};

} // namespace

TEST_F(MehrDruckZweitProgramm, UnsavedChangesInAnyPartOfTheDocumentRefuseThePrint)
{
    // Each entry switches the saved flag of a single object: true marks it as changed, false as
    // saved. The lambdas read the global pointers when called, not when the table is built.
    const struct {
        const char* name;
        std::function<void(bool)> ungesichert;
    } faelle[] = {
        {"the soil and consistency legend", [](bool u) { bodkonlegende->gesichert = !u; }},
        {"the probing legend", [](bool u) { lrslegende->gesichert = !u; }},
        {"the CPT legend", [](bool u) { cptlegende->gesichert = !u; }},
        {"the friction-ratio legend", [](bool u) { rflegende->gesichert = !u; }},
        {"the soil identification chart", [](bool u) { bodenindex->gesichert = !u; }},
    };
    ASSERT_TRUE(bodkonlegende && lrslegende && cptlegende && rflegende && bodenindex);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The document's own flag must say "saved", otherwise the refusal could come from there
        // and the case would prove nothing about its object.
        ASSERT_TRUE(datengesichert);
        f.ungesichert(true);
        Nutzer n;
        n.bereit();
        befehlausfuehren(111);
        // Taken back before the expectations are checked, so that the next case starts with
        // exactly one unsaved object.
        f.ungesichert(false);
        EXPECT_EQ(txt(n.meldungen), txt(QStringList{QStringLiteral("Fehler: Aktuelle Daten noch nicht gesichert !|")}));
        EXPECT_EQ(n.listenrunden, 0) << "the list dialog was shown";
        EXPECT_TRUE(n.fremde.isEmpty()) << n.fremde.join(QLatin1Char('\n')).toStdString();
    }
    // All saved: the list comes.
    Nutzer n;
    // The counterpart to the cases above: with the flags restored the same command opens the list.
    // This shows that the refusals came from the flags. Without steps the list is closed at once.
    n.bereit();
    befehlausfuehren(111);
    EXPECT_TRUE(n.meldungen.isEmpty()) << n.meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(n.listenrunden, 1);
}

TEST_F(MehrDruckZweitProgramm, ARunLeavesTheFileSavedStateUndoAndRecentFilesOfTheDocumentAlone)
{
    // The current document has its own file: it is not written again, it
    // is what is open afterwards, and the printed files reach neither the
    // recent-file list nor the undo steps.
    ASSERT_NE(rueckgaengig, nullptr);
    const QString ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
    korpus::pdfdrucker(ordner + QStringLiteral("alle.pdf"));
    keindokument = false;
    blatthoehe = bezugsblatthoehe = 297;
    massstabx = 100;
    laengeneinheit = 0;
    QStringList dateien;
    // The two files differ in their right margin alone. The name takes its number from the files
    // so far: blatt1 with 15.0, blatt2 with 38.7.
    for (double rand : {15.0, 38.7}) {
        rechterrand = rand;
        dateien << ordner + QStringLiteral("blatt%1.kzq").arg(dateien.size() + 1);
        schreibe(dateien.back(), dokumentbytes());
    }
    // Differs from both printed files, so a wrong document left open after the run can be
    // recognised by it.
    rechterrand = 55.5;
    const QString aktuell = ordner + QStringLiteral("aktuell.kzq");
    schreibe(aktuell, dokumentbytes());
    dokumentname = aktuell;
    datengesichert = true;
    dateilistehinzu(aktuell);
    // The undo step and the recent-file entry are made before the counts, list, bytes and time are
    // taken. These are the state to compare with, so nothing may change the document between here
    // and the command.
    rueckgaengig->undospeichern(true);
    const auto liste = dateiliste;
    const int undo = rueckgaengig->anzahlundo(), redo = rueckgaengig->anzahlredo();
    const QByteArray vorher = dateiinhalt(aktuell);
    // Compared besides the content, because writing the same bytes again would leave the content
    // equal and show only in the time.
    const QDateTime zeit = QFileInfo(aktuell).lastModified();

    Nutzer n;
    n.listenschritte = {knopfdruecken(QStringLiteral("&Hinzufügen")), knopfdruecken(QStringLiteral("&Drucken"))};
    n.dateiauswahlen = {dateien};
    n.bereit();
    befehlausfuehren(111);
    EXPECT_TRUE(n.meldungen.isEmpty()) << n.meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("alle.pdf")));

    EXPECT_DOUBLE_EQ(rechterrand, 55.5) << "the document of the print is left open";
    EXPECT_EQ(txt(dokumentname), txt(aktuell));
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(dateiinhalt(aktuell), vorher);
    EXPECT_EQ(QFileInfo(aktuell).lastModified(), zeit) << "the document's file was written";
    EXPECT_TRUE(QDir(holetempverzeichnis()).entryList({QStringLiteral("Noname*")}).isEmpty());
    // Compared place by place, so a changed order is noticed as well as a new entry.
    for (size_t i = 0; i < liste.size(); ++i)
        EXPECT_EQ(txt(dateiliste[i]), txt(liste[i])) << "recent file " << i + 1;
    EXPECT_EQ(rueckgaengig->anzahlundo(), undo);
    EXPECT_EQ(rueckgaengig->anzahlredo(), redo);
}

// --- The abort boxes ---------------------------------------------------------------------

namespace
{

class MehrDruckZweitDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The abort boxes work with a client window behind them, which has to accept input again
        // once a box is closed. The fixture therefore provides a real frame window and enters its
        // client in the global pointer.
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Test"), &rahmen, &client);
        hclientfenster = &fenster->client();
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        // Checked before the queue is emptied. An answer left over means that a question the test
        // counted on was never asked.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        // Cleared before the window goes, so that the global pointer at no time refers to a
        // destroyed window.
        hclientfenster = nullptr;
        fenster.reset();
    }
    /// Answers the next question with button k (1 "ja", 2 "nein"), recording it.
    void frage(int k)
    {
        // Serves exactly one question and has to be queued before the abbrechen() that asks it. k
        // is captured by value, because frage has long returned when the answer is fetched.
        platform::queueResponder([this, k](platform::ModalRequest& r) {
            fragen << r.title + QStringLiteral(": ") + r.text;
            return k;
        });
    }
    // Both handlers are handed to the window by address. Declared before it, they are destroyed
    // after it.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> fenster;
    QStringList fragen;
};

} // namespace

TEST_F(MehrDruckZweitDialog, CaptionAndQuestionTakeEffectOnlyWhileTheBoxIsOpen)
{
    tabbruchdialog d(QStringLiteral("DXF-Import"), QString(), QString());
    // Before the opening: ignored; the opening sets the standard question.
    d.setzefenstertext(QStringLiteral("Vorher"), 1);
    // The 1 at the end means "take the text as it is"; 0 would send it through the translation.
    // The call has no effect here, as the first recorded question below proves.
    d.setzefragetext(QStringLiteral("Import wirklich beenden ?"), 1);
    d.starten(2);
    ASSERT_TRUE(d.binaktiv());
    EXPECT_EQ(txt(d.gethwnd()->title()), "DXF-Import");
    EXPECT_EQ(txt(d.gethwnd()->dialog().text(kAbbruchKnopf)), "Abbrechen");
    // The click only notes the wish to stop; no question comes yet. It is asked by the next
    // abbrechen(), which is why the answer can still be queued after the click.
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    // While open: both change.
    d.setzefenstertext(QStringLiteral("Layer lesen"), 1);
    d.setzefragetext(QStringLiteral("Import wirklich beenden ?"), 1);
    EXPECT_EQ(txt(d.gethwnd()->title()), "Layer lesen");
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(1);
    EXPECT_TRUE(d.abbrechen());
    // One question per press: the first is the standard one although another was set before the
    // opening, the second the one set while the box was open.
    EXPECT_EQ(txt(fragen), txt(QStringList{QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?"),
                                          QStringLiteral("Bestätigen: Import wirklich beenden ?")}));
    d.beenden();
    // Opened again: the standard question once more.
    fragen.clear();
    d.starten(2);
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    EXPECT_EQ(txt(fragen), txt(QStringList{QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?")}));
    d.beenden();
}

TEST_F(MehrDruckZweitDialog, UnusedLinesCloseTheirGapAndControlsMoveAndHide)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    // One line in use on the two-line template: line 2 is hidden, the
    // button rises and the box shrinks by 20 pixels.
    d.starten(1);
    platform::ModelessDialog& w = *d.gethwnd();
    // Measured after the opening and before the rearranging, since starten alone leaves the gap of
    // the unused line in place.
    const int hoehe = w.windowRect().height, knopfy = w.dialog().rect(kAbbruchKnopf).y;
    const int breite = w.windowRect().width;
    d.dialog_elemente_neusetzen();
    EXPECT_FALSE(w.isControlVisible(2));
    EXPECT_EQ(w.windowRect().height, hoehe - 20);
    EXPECT_EQ(w.windowRect().width, breite);
    EXPECT_EQ(w.dialog().rect(kAbbruchKnopf).y, knopfy - 20);
    d.beenden();

    d.starten(3);
    // A new reference for the new opening: w belongs to the box closed by beenden and must not be
    // used any more.
    platform::ModelessDialog& w3 = *d.gethwnd();
    const int hoehe3 = w3.windowRect().height, knopfy3 = w3.dialog().rect(kAbbruchKnopf).y;
    d.dialog_elemente_neusetzen(); // every line of the template in use: nothing moves
    EXPECT_EQ(w3.windowRect().height, hoehe3);
    EXPECT_EQ(w3.dialog().rect(kAbbruchKnopf).y, knopfy3);
    // One control moved by 5, 7 pixels, its size kept.
    const platform::PixelRect zeile = w3.dialog().rect(1);
    // The two numbers are offsets to the present place, not coordinates: the line goes from x, y
    // to x + 5, y + 7.
    d.setzeneueposition_dia_element(1, 5, 7);
    EXPECT_EQ(w3.dialog().rect(1).x, zeile.x + 5);
    EXPECT_EQ(w3.dialog().rect(1).y, zeile.y + 7);
    EXPECT_EQ(w3.dialog().rect(1).width, zeile.width);
    // Hidden controls and a hidden box: still open.
    d.verbergen_dia_element(3);
    EXPECT_FALSE(w3.isControlVisible(3));
    EXPECT_TRUE(w3.isControlVisible(2));
    d.verbergen();
    EXPECT_FALSE(w3.isVisible());
    // Hiding does not end the box. It counts as active until beenden, after which the client
    // window takes input again.
    EXPECT_TRUE(d.binaktiv());
    d.beenden();
    EXPECT_FALSE(d.binaktiv());
    EXPECT_TRUE(hclientfenster->isEnabled());
}

TEST_F(MehrDruckZweitDialog, LineTextsAreCutAt255AndIgnoredWhileClosed)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(2);
    const QString lang(300, QLatin1Char('x'));
    d.setzetext(lang, 1, 1);
    // Of the 300 characters the first 255 are kept; the longer text is shortened, not refused.
    EXPECT_EQ(d.holetext(1).size(), 255);
    d.setzetext(QStringLiteral("vier"), 4, 1);
    EXPECT_TRUE(d.holetext(4).isEmpty());
    EXPECT_TRUE(d.holetext(0).isEmpty());
    d.beenden();
    d.setzetext(QStringLiteral("zu"), 1, 1);
    EXPECT_TRUE(d.holetext(1).isEmpty());
    d.starten(2);
    EXPECT_TRUE(d.holetext(1).isEmpty()) << "a new opening shows empty lines";
    d.beenden();
}

TEST_F(MehrDruckZweitDialog, TheTwoLineBoxAsksAgainAfterNeinAndOpensWithItsOwnTexts)
{
    tabbruchdialog2 d(QStringLiteral("Drucken"), QStringLiteral("Drucker"), QStringLiteral("a.kzq"));
    // Tells whether a press is waiting, without asking the user. abbrechen(), in contrast, puts
    // the question and returns true only after "ja".
    EXPECT_FALSE(d.abbrechenohnedia());
    d.setzetext(QStringLiteral("zu"), 1, 1); // closed: nothing
    EXPECT_TRUE(d.holetext(1).isEmpty());
    d.starten();
    ASSERT_TRUE(d.binaktiv());
    EXPECT_EQ(txt(d.gethwnd()->title()), "Drucken");
    d.setzetext(QStringLiteral("b.kzq"), 2, 1);
    EXPECT_EQ(txt(d.holetext(2)), "b.kzq");
    EXPECT_TRUE(d.holetext(3).isEmpty());

    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen()) << "\"nein\" stops the run";
    EXPECT_FALSE(d.abbrechenohnedia()) << "the press is still pending after \"nein\"";
    // "nein" has used up the first press, so a second question needs a new click.
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(1);
    EXPECT_TRUE(d.abbrechen());
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_EQ(fragen[0], fragen[1]);
    d.beenden();
    EXPECT_FALSE(d.binaktiv());
    // Closing forgets the press, even one confirmed with "ja"; the next opening starts without it.
    EXPECT_FALSE(d.abbrechenohnedia());

    // Opened again: the lines given at creation, not those of the last run.
    d.starten();
    EXPECT_EQ(txt(d.holetext(1)), "Drucker");
    EXPECT_EQ(txt(d.holetext(2)), "a.kzq");
    EXPECT_FALSE(d.abbrechenohnedia()) << "an old press counts in the new run";
    d.beenden();
}

TEST_F(MehrDruckZweitDialog, TextsAreTranslatedUnlessTheCallerSaysNot)
{
    // An English table for the program's texts.
    const QString daten = platform::newTestFolder();
    platform::setDataFolderForTests(daten);
    {
        // Pairs of lines: D: the German text, F: its translation. The button appears in two
        // spellings because the two kinds of box caption it differently, "Abbrechen" and
        // "&abbrechen". The block closes the file, so the table is complete on disk before
        // ttranslate is created.
        QFile f(daten + QStringLiteral("Units.vrd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("D:Abbrechen\nF:Cancel\n"
                "D:&abbrechen\nF:&cancel\n"
                "D:Stopp\nF:Stop\n"
                "D:Berechnung wirklich abbrechen ?\nF:Really stop the calculation ?\n"
                "D:Drucken abbrechen ?\nF:Stop printing ?\n"
                "D:Datei wird gelesen\nF:Reading the file\n"
                "D:Mehrere Dateien\nF:Several files\n");
    }
    translate = new ttranslate(QStringLiteral("Units"));
    setTranslationServices({uebersetzedialogtext, {}, {}});
    // Takes the translation down again even if an ASSERT leaves the test early. Declared before
    // the two boxes, it is destroyed after them, so they never outlive the table. The service is
    // unhooked before the object it relies on is deleted.
    struct Aufraeumen {
        ~Aufraeumen()
        {
            setTranslationServices({});
            delete translate;
            translate = nullptr;
            uebersetzungsdateien.clear();
            platform::setDataFolderForTests(QString());
        }
    } aufraeumen;
    // Makes sure that the table is really in use; otherwise each following comparison would fail
    // for the wrong reason.
    ASSERT_EQ(uebersetzedialogtext(QStringLiteral("Stopp")), QStringLiteral("Stop"));

    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(2);
    ASSERT_TRUE(d.binaktiv());
    EXPECT_EQ(txt(d.gethwnd()->dialog().text(kAbbruchKnopf)), "Cancel");
    // The last argument decides: 0 translates ("Stopp" becomes "Stop"), 1 takes the text
    // literally. The line texts and the caption follow the same rule.
    d.setzeabbruchbuttontext(QStringLiteral("Stopp"), 0);
    EXPECT_EQ(txt(d.gethwnd()->dialog().text(kAbbruchKnopf)), "Stop");
    d.setzeabbruchbuttontext(QStringLiteral("Stopp"), 1);
    EXPECT_EQ(txt(d.gethwnd()->dialog().text(kAbbruchKnopf)), "Stopp");
    d.setzetext(QStringLiteral("Datei wird gelesen"), 1, 0);
    d.setzetext(QStringLiteral("Datei wird gelesen"), 2, 1);
    EXPECT_EQ(txt(d.holetext(1)), "Reading the file");
    EXPECT_EQ(txt(d.holetext(2)), "Datei wird gelesen");
    d.setzefenstertext(QStringLiteral("Mehrere Dateien"), 0);
    EXPECT_EQ(txt(d.gethwnd()->title()), "Several files");
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    d.beenden();

    tabbruchdialog2 d2(QStringLiteral("Drucken"), QString(), QString());
    // Set before the opening and still asked afterwards: the two-line box keeps its question,
    // whereas tabbruchdialog returns to the standard one with each opening. The field holds the
    // German text, and translation happens when the question is shown.
    d2.setzefragetext(QStringLiteral("Drucken abbrechen ?"));
    EXPECT_EQ(txt(d2.fragetext), "Drucken abbrechen ?") << "the question box translates it";
    d2.starten();
    EXPECT_EQ(txt(d2.gethwnd()->dialog().text(kAbbruchKnopf)), "&cancel");
    d2.setzetext(QStringLiteral("Datei wird gelesen"), 1, 0);
    d2.setzetext(QStringLiteral("Datei wird gelesen"), 2, 1);
    EXPECT_EQ(txt(d2.holetext(1)), "Reading the file");
    EXPECT_EQ(txt(d2.holetext(2)), "Datei wird gelesen");
    d2.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d2.abbrechen());
    d2.beenden();

    ASSERT_EQ(fragen.size(), 2);
    // Only the end is compared, because the recorded text begins with the title of the question
    // box.
    EXPECT_TRUE(fragen[0].endsWith(QStringLiteral("Really stop the calculation ?"))) << txt(fragen[0]);
    EXPECT_TRUE(fragen[1].endsWith(QStringLiteral("Stop printing ?"))) << txt(fragen[1]);
}
