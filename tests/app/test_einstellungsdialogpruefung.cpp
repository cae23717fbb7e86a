// The document-wide settings dialogs as the user meets them in the running
// program: "Darstellungsform", the soil colour editor with its colour file,
// "Statistik", "Blatt", "Schriftgrößen", "Grundwasser einstellen",
// "Stifte ändern" and "Geländelinie einstellen". Each is reached through its
// command, answered as a user would, and checked in what the document then
// holds, in what comes back after the document is saved and loaded, and in
// the files and printouts it writes.
#include "app/befehl.h"
#include "app/bodenfarben.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/einstellungen.h"
#include "app/einstellungsdialoge.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/ergebnisfenster.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textdruck.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/dateibytes.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;

// GoogleTest prints a std::string as readable text, so failure messages and several comparisons
// pass their QStrings through here first.
std::string s(const QString& t) { return t.toStdString(); }

// Cuts file content into lines, whichever line end was written. A final line end does not count as
// a line of its own: "a\r\nb\r\n" gives two lines, and empty input gives an empty list. Just one
// trailing empty piece is dropped, so a real blank line at the end of a file still shows up in the
// count.
QStringList zeilenvon(const QByteArray& daten)
{
    // Latin-1 turns each byte into exactly one character, so character positions in a line equal
    // byte positions, even in a damaged file.
    QString t = QString::fromLatin1(daten);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList z = t.split(QLatin1Char('\n'));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Brings a check box into a wanted state. A click toggles, so it is sent only when the box is not
// yet as wanted; calling this twice with the same value changes nothing the second time. The
// change goes through a real click, so whatever the dialog switches on or off with the box
// follows.
void setze(Dialog& w, int id, bool an)
{
    if (w.isChecked(id) != an)
        w.click(id);
}

/// Answers the next builder or record dialog with `tun`, after checking its
/// title.
void antwort(const QString& titel, std::function<void(Dialog&)> tun)
{
    // The answer runs later, while a command has its dialog open, long after this function has
    // returned. Title and action are therefore copied into it. Whatever `tun` itself captured by
    // reference has to live until the command is finished.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // EXPECT_EQ notes the wrong kind but carries on, so this check has to stop before the
        // cast: another kind of request carries another object, or none.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        // A dialog without a title of its own is judged by the title of the request.
        EXPECT_EQ(d.title().isEmpty() ? r.title : d.title(), titel);
        tun(d);
        return 0;
    });
}

/// Answers the next colour dialog: `rgb` chosen, or cancelled when empty.
void farbwahl(std::optional<quint32> rgb, QString* kopf = nullptr)
{
    // Returning 1 with `rgb` filled in stands for a chosen colour, 0 for a cancelled dialog. The
    // pointer `kopf` is written when the dialog opens, so the string behind it must outlive the
    // command.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        // The caption is taken before the cancel branch, so a test can check the heading of a
        // colour dialog it then cancels.
        if (kopf)
            *kopf = q.caption;
        if (!rgb)
            return 0;
        q.rgb = *rgb;
        return 1;
    });
}

// Gives each test a started program with its own folder. The settings under test are global
// variables, which the tests set and read directly, while the dialogs are served from a queue of
// answers. The queue is filled before a command runs, in the order in which the dialogs will
// appear, because the command returns only after its last dialog has closed.
class EinstDlgPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        // The folder has to be set before the program starts, so that the start already works with
        // the test's own configuration folder.
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        // Starts every test as "saved", so that a later look at the flag tells whether the dialog
        // marked the document as changed.
        datengesichert = true;
    }
    // An answer left over means that a dialog expected by the test never opened. It is reported
    // first and then removed, so that it cannot answer a dialog of the next test.
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    // Returns -1 while there is no undo object, which keeps that case apart from an empty undo
    // list. Tests compare the number before and after a command instead of relying on an absolute
    // one.
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }

    /// "Speichern" of the new document under `pfad`.
    void dokumentspeichern(const QString& pfad)
    {
        // The file name is queued before the command, which opens its file dialog while it runs.
        // The assertions below leave just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(104);
        ASSERT_EQ(platform::pendingResponders(), 0) << "the save asks for no name";
        platform::clearResponders();
        ASSERT_TRUE(QFileInfo::exists(pfad));
    }
    /// "Laden" of `pfad`, the current state counting as saved.
    void dokumentladen(const QString& pfad)
    {
        // Tests spoil the global values just before loading. With the state marked as saved, no
        // question about unsaved changes can come up and use the file answer queued next.
        datengesichert = true;
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(102);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    /// A profile with layers of the given lower depths.
    static void profil(int i, std::vector<float> tiefen)
    {
        // Layers are counted from 1 while the vector starts at 0, hence k - 1 below. Depths are
        // lower edges: {4.0, 12.3} means one layer from 0 to 4.0 and a second one down to 12.3.
        ASSERT_TRUE(erzeugerks(i));
        rks& p = *bohrprofile[i];
        // The count goes to 0 first, so a profile number used again by a later case carries no old
        // layers; an empty list stops right here with a profile that has none. The count is raised
        // again only after the space for the layers has been reserved.
        p.schct = 0;
        if (tiefen.empty())
            return;
        ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
        p.schct = int(tiefen.size());
        for (int k = 1; k <= p.schct; ++k)
            p.lage(k).tiefe = tiefen[size_t(k - 1)];
    }
    /// A probing with readings in its first `lesungen` steps.
    static void sondierung(int i, int lesungen)
    {
        // A step with a reading holds 4, one without holds -1. The whole array is written, up to
        // kSchlagzahlenMax, so nothing stays from an earlier case. A step is 10 cm, so 95 readings
        // make a probing 9.5 m deep.
        ASSERT_TRUE(erzeugelrs(i));
        for (int k = 1; k <= kSchlagzahlenMax; ++k)
            rammsondierungen[i]->sztab[k] = k <= lesungen ? 4 : -1;
    }

    // Used as a prefix, with file names appended directly, so it has to end with a path separator.
    QString ordner;
};

// --- "Darstellungsform" ---------------------------------------------------------

namespace df
{
// Control numbers of this dialog that the tests use directly. The lists are found by their order
// and the check boxes by their caption, so those two need no numbers here.
constexpr int waehlen = 103, vortext = 129, abbruch = 136, ok = 137;
int fuellung(Dialog& d) { return antwort::liste(d, 1); }
int zufall(Dialog& d) { return antwort::liste(d, 2); }
int stellen(Dialog& d) { return antwort::liste(d, 3); }
int einheit(Dialog& d) { return antwort::liste(d, 4); }
// The caption must match including its "&" mark. The edit belonging to a level box has the next
// number after the box, which is why the tests write `b + 1` and `h + 1`.
int box(Dialog& d, const char* text) { return antwort::steuerung(d, QString::fromUtf8(text)); }
} // namespace df

// The colour button stores the dialog's values, opens the colour dialog and then shows the
// settings dialog again. The later cancel may therefore drop only what was chosen in that second
// showing: entry 9 is lost, entry 5 stays. For undo, both showings together count as a single
// step.
TEST_F(EinstDlgPruef, DisplayFormColourButtonKeepsWhatWasStoredAfterALaterCancel)
{
    zufallsgenerator = -1;
    stellentiefe = 2;
    fuellungsgrad = 1;
    textvorhoehen.clear();
    hintergrundfarbeein = JA;
    hintergrundfarbe = {255, 255, 210};
    const int schritte = undoschritte();

    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        w.selectItem(df::zufall(w), 5);
        w.selectItem(df::stellen(w), 0);
        w.selectItem(df::fuellung(w), 4);
        w.typeText(df::vortext, QStringLiteral("GOK"));
        // Ends this showing of the dialog. The next two queued answers belong to the colour dialog
        // and to the settings dialog that comes back.
        w.click(df::waehlen);
    });
    QString kopf;
    farbwahl(std::nullopt, &kopf);
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        EXPECT_EQ(w.currentIndex(df::zufall(w)), 5) << "the dialog comes back with the stored values";
        EXPECT_EQ(w.itemText(df::zufall(w), 5), QStringLiteral("V 5"));
        EXPECT_EQ(w.currentIndex(df::stellen(w)), 0);
        EXPECT_EQ(w.currentIndex(df::fuellung(w)), 4);
        EXPECT_EQ(w.text(df::vortext).trimmed(), QStringLiteral("GOK"));
        w.selectItem(df::zufall(w), 9);
        w.click(df::abbruch);
    });
    befehlausfuehren(501);
    EXPECT_EQ(kopf, QStringLiteral("Farbe: Hintergrund"));
    EXPECT_EQ(zufallsgenerator, 5) << "the later cancel keeps the values stored before the colour dialog";
    // The list of decimals stores its index plus one: entry 0 gives 1 here, and entry 2 gives 3 in
    // the document test further down. The random and filling lists store the index itself, so 5
    // and 4 come back unchanged.
    EXPECT_EQ(stellentiefe, 1);
    EXPECT_EQ(fuellungsgrad, 4);
    EXPECT_EQ(textvorhoehen, QStringLiteral("GOK"));
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{255, 255, 210})) << "a cancelled colour dialog keeps the colour";
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(undoschritte(), schritte + 1);
    // Command 201 is undo. A single step has to bring back the starting values, although the
    // dialog was shown twice.
    befehlausfuehren(201);
    EXPECT_EQ(zufallsgenerator, -1) << "undo gives back the values from before the dialog";
    EXPECT_EQ(fuellungsgrad, 1);
}

// A box that is greyed out when OK is pressed must not overwrite its stored value, whatever tick
// it still shows. Densities depend on consistencies, and the hollow circle depends on densities.
TEST_F(EinstDlgPruef, DisplayFormDensitySwitchesFollowTheConsistencyBox)
{
    struct Fall {
        const char* was;
        bool konsistenz, dichte, hohlkreis; // boxes as left by the user
        int erwkonsistenz, erwdichte, erwhohlkreis;
    };
    // Start: consistencies on, densities on, hollow circle off.
    const Fall faelle[] = {
        {"consistencies off: density switches left alone", false, false, true, NEIN, JA, NEIN},
        {"consistencies on: both taken", true, true, true, JA, JA, JA},
        {"density off: hollow circle left alone", true, false, false, JA, NEIN, JA},
    };
    // Set once for all cases, so each case starts from the result of the one before and the order
    // of the table matters. The stored triple goes from JA, JA, NEIN to NEIN, JA, NEIN, then to
    // JA, JA, JA, and finally to JA, NEIN, JA, where the hollow circle keeps the JA of the second
    // case.
    konsistenzeneintragen = JA;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        antwort(QStringLiteral("Darstellungsform"), [f](Dialog& w) {
            const int k = df::box(w, "&Konsistenzen eintragen");
            const int d = df::box(w, "Lagerungsdichten nach DIN 4023:2006-02");
            const int h = df::box(w, "Lockere Lagerung mit \"Hohlkreis\" (nicht DIN-konform)");
            // Both upper boxes are ticked first, because the hollow circle can be clicked only
            // while they are on. The wanted states are then set from the innermost box outwards,
            // since switching off an outer box disables the ones that depend on it.
            setze(w, k, true);
            setze(w, d, true);
            setze(w, h, f.hohlkreis);
            setze(w, d, f.dichte);
            EXPECT_EQ(w.isEnabled(h), f.dichte) << "the hollow circle only with densities";
            setze(w, k, f.konsistenz);
            EXPECT_EQ(w.isEnabled(d), f.konsistenz) << "densities only with consistencies";
            w.click(df::ok);
        });
        befehlausfuehren(501);
        EXPECT_EQ(konsistenzeneintragen, f.erwkonsistenz);
        EXPECT_EQ(lagerungsdichtedin, f.erwdichte);
        EXPECT_EQ(lockerelagerunghohlkreis, f.erwhohlkreis);
        platform::clearResponders();
    }
}

// Covers the two level edits, which are usable only with their box ticked, and the limit of 25
// characters for the text before heights, once for typed text and once for text that was already
// stored longer.
TEST_F(EinstDlgPruef, DisplayFormLevelsAndHeightPrefixAsTheUserSeesThem)
{
    benennungauf = NEIN;
    benennungaufwert = 3.5;
    hoehenangabeauf = JA;
    hoehenangabeaufwert = 1.0;
    textvorhoehen = QStringLiteral("NN");
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        const int b = df::box(w, "&Benennung auf");
        const int h = df::box(w, "&Höhenangabe auf");
        EXPECT_FALSE(w.isEnabled(b + 1)) << "the level edit is off while its box is unticked";
        EXPECT_TRUE(w.isEnabled(h + 1));
        EXPECT_EQ(w.text(h + 1).trimmed(), QStringLiteral("1.00"));
        EXPECT_EQ(w.text(df::vortext).trimmed(), QStringLiteral("NN"));
        w.typeText(h + 1, QStringLiteral("-12.75"));
        // A prefix longer than the edit takes.
        w.typeText(df::vortext, QStringLiteral("über Normalhöhennull gemessen"));
        w.click(df::ok);
    });
    befehlausfuehren(501);
    EXPECT_EQ(benennungauf, NEIN);
    EXPECT_EQ(benennungaufwert, 3.5) << "the disabled level keeps its value";
    EXPECT_EQ(hoehenangabeaufwert, -12.75);
    // The typed prefix has 29 characters. The test leaves open where exactly the edit stops taking
    // them, but what is stored must be at most 25 characters and an unaltered beginning of the
    // typed text.
    EXPECT_LE(textvorhoehen.size(), 25) << s(textvorhoehen);
    EXPECT_TRUE(QStringLiteral("über Normalhöhennull gemessen").startsWith(textvorhoehen)) << s(textvorhoehen);

    // A prefix of more than 25 characters from elsewhere (a document) is
    // shown cut to 25 and, confirmed unchanged, stored so.
    textvorhoehen = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        // The stored text has 30 characters, 26 letters and 4 digits, so the 25 that are shown end
        // with "y".
        EXPECT_EQ(w.text(df::vortext), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
        w.click(df::ok);
    });
    befehlausfuehren(501);
    EXPECT_EQ(s(textvorhoehen), "abcdefghijklmnopqrstuvwxy") << "at most 25 characters";
}

TEST_F(EinstDlgPruef, DisplayFormExplanationAndUnchangedConfirmation)
{
    zufallsgenerator = -1;
    stellentiefe = 2;
    laengeneinheit = 0;
    Protokoll p;
    antwort(QStringLiteral("Darstellungsform"), [&p](Dialog& w) {
        // Queued from inside the running dialog, so it is the next answer in line when "?" opens
        // the explanation on top of it.
        antworten(&p, QString());
        const int farbe = df::box(w, "&Hintergrundfarbe");
        setze(w, farbe, false);
        EXPECT_FALSE(w.isEnabled(df::waehlen)) << "no colour while the background is off";
        setze(w, farbe, true);
        EXPECT_TRUE(w.isEnabled(df::waehlen));
        w.click(antwort::steuerung(w, QStringLiteral("?")));
        // The explanation must not end the dialog beneath it. The check before the click on OK
        // keeps the test from clicking in a dialog that has already ended.
        EXPECT_FALSE(w.isEnded()) << "the explanation leaves the dialog open";
        if (!w.isEnded())
            w.click(df::ok);
    });
    befehlausfuehren(501);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    const QStringList erwartet = {
        QStringLiteral("Bei aktiviertem Schalter werden im Bodenprofil die Bodenfarben"),
        QStringLiteral("der beiden Hauptbodenarten verwendet (Farbteilung)."),
        QString(),
        QStringLiteral("Um die Kompatibilität zu wahren, wird beim Laden alter Dateien"),
        QStringLiteral("der Schalter deaktiviert. Die farbgeteilte Profildarstellung bei zwei"),
        QStringLiteral("Hauptbodenarten erfolgt dann nur nach einer programminternen Prüfung,"),
        QStringLiteral("ob zwei großgeschriebene Bodenartbeschreibungen am Anfang und"),
        QStringLiteral("Ende der Langtextzeile A1 vorhanden sind."),
    };
    QString text = p[0].text;
    // Line ends are brought to a single form so that only the wording is compared. The pair has to
    // be replaced first; turning single line feeds into carriage returns beforehand would make two
    // line ends out of each pair.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('|')))
        text.chop(1);
    EXPECT_EQ(s(text), s(erwartet.join(QLatin1Char('\r'))));
    // "immer neu" confirmed unchanged stores 0; the other lists keep their values.
    EXPECT_EQ(zufallsgenerator, 0);
    EXPECT_EQ(stellentiefe, 2);
    EXPECT_EQ(laengeneinheit, 0);
}

// Switching on the two-colour display asks whether old layers should take over the division. Only
// the step from off to on asks, and only a confirmed question marks layers, and then just those
// whose codes and long text both pass.
TEST_F(EinstDlgPruef, DisplayFormOldColourDivisionOnlyWhenConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {1.0f, 2.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {3.0f}));
    anzbohrprofile = 2;
    struct Schicht {
        int profil, nr, c1, c2;
        const char* text;
        int erwartet; // after a confirmed switch-on
    };
    // Each of the two rejected layers fails for a reason of its own: one lacks the second code
    // although its text has two capitalised words, the other has two codes but no blank in its
    // text. The accepted text has outer and double blanks, so these must not disturb the search
    // for its last word.
    const Schicht schichten[] = {
        {1, 1, 32, 45, "  Sand, schluffig Ton  ", JA},   // groups 3 and 4, capital last word
        {1, 2, 45, 0, "Ton Sand", NEIN},                 // no second soil type
        {2, 1, 21, 32, "Kies,sandig", NEIN},             // no blank in the long text
    };
    // Writes the table into the layers and clears the marks, so that a mark found later can come
    // only from the dialog.
    const auto vorbereiten = [&] {
        for (const Schicht& l : schichten) {
            lag& x = bohrprofile[l.profil]->lage(l.nr);
            x.bodart[1] = l.c1;
            x.bodart[2] = l.c2;
            x.ftxt = QString::fromUtf8(l.text);
            x.myzweihauptbodenartenvonhand = NEIN;
        }
    };
    // Reads the marks in the order of the table, so that a whole result can be compared with a
    // list of three values.
    const auto markiert = [&] {
        std::vector<int> m;
        for (const Schicht& l : schichten)
            m.push_back(bohrprofile[l.profil]->lage(l.nr).myzweihauptbodenartenvonhand);
        return m;
    };
    const std::vector<int> keine(3, NEIN);

    // Switched on, the question answered with its second button: no layer changes.
    vorbereiten();
    bodenfarbenhauptbodenarten = NEIN;
    Protokoll p;
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        setze(w, df::box(w, "Bodenfarben der zwei Hauptbodenarten verwenden"), true);
        w.click(df::ok);
    });
    // Queued after the answer to the settings dialog, because the question appears only once OK
    // has been pressed there.
    antworten(&p, QString());
    befehlausfuehren(501);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alte Farbteilung übernehmen ?"))) << verlauf(p);
    // There must be a real choice; a box with a single button could not be declined.
    EXPECT_GE(p[0].knoepfe.size(), 2) << verlauf(p);
    // Declining concerns the old layers alone. The setting itself stays switched on.
    EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
    EXPECT_EQ(markiert(), keine);

    // Switched off again: no question, no layer changes.
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        setze(w, df::box(w, "Bodenfarben der zwei Hauptbodenarten verwenden"), false);
        w.click(df::ok);
    });
    befehlausfuehren(501);
    EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
    EXPECT_EQ(markiert(), keine);

    // Left on as it was: no question either.
    bodenfarbenhauptbodenarten = JA;
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) { w.click(df::ok); });
    befehlausfuehren(501);
    EXPECT_EQ(markiert(), keine);

    // Switched on and confirmed: exactly the layers that pass the test.
    bodenfarbenhauptbodenarten = NEIN;
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        setze(w, df::box(w, "Bodenfarben der zwei Hauptbodenarten verwenden"), true);
        w.click(df::ok);
    });
    antwort::meldung(nullptr, 1);
    befehlausfuehren(501);
    EXPECT_EQ(markiert(), (std::vector<int>{JA, NEIN, NEIN}));
}

// Sets nearly every control of the dialog to a chosen value, checks the globals, saves, spoils all
// of them and loads. The same table serves for all three steps, so a value added there is checked,
// spoiled and checked again without further code.
TEST_F(EinstDlgPruef, DisplayFormValuesComeBackWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {2.5f}));
    anzbohrprofile = 1;
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) {
        setze(w, df::box(w, "&Hintergrundfarbe"), true);
        setze(w, df::box(w, "&Farbfüllung für Profile"), false);
        setze(w, df::box(w, "mit &Plotkanten"), false);
        setze(w, df::box(w, "Hintergrund unter Text löschen"), true);
        setze(w, df::box(w, "Schlagzahlen > max. Schlagzahl beschriften"), true);
        setze(w, df::box(w, "Grundwasser bei Rammsondierungen eintragen"), true);
        setze(w, df::box(w, "S&ignaturen eintragen"), false);
        setze(w, df::box(w, "Messlatten &vor Schichtpolygonen zeichnen"), true);
        const int b = df::box(w, "&Benennung auf");
        setze(w, b, true);
        w.typeText(b + 1, QStringLiteral("12.5"));
        const int h = df::box(w, "&Höhenangabe auf");
        setze(w, h, true);
        w.typeText(h + 1, QStringLiteral("-3.25"));
        // The outer blanks are typed on purpose: the stored prefix is expected without them, as
        // "ü. NHN".
        w.typeText(df::vortext, QStringLiteral(" ü. NHN "));
        w.selectItem(df::fuellung(w), 3);
        w.selectItem(df::zufall(w), 40);
        w.selectItem(df::stellen(w), 2);
        // Leaving through the colour button stores all values typed so far. The second showing is
        // merely confirmed and must not change them again.
        w.click(df::waehlen);
    });
    farbwahl(0x102030u);
    antwort(QStringLiteral("Darstellungsform"), [](Dialog& w) { w.click(df::ok); });
    befehlausfuehren(501);

    // Holds the address of the global, so that the loops can read the value and also overwrite it.
    struct Wert {
        const char* name;
        int* ort;
        int erwartet;
    };
    const Wert werte[] = {
        {"hintergrundfarbeein", &hintergrundfarbeein, JA},
        {"farbfuellungprofile", &farbfuellungprofile, NEIN},
        {"mitplotkanten", &mitplotkanten, NEIN},
        {"textuntergrundloeschen", &textuntergrundloeschen, JA},
        {"schlagzahluebermaxbeschriften", &schlagzahluebermaxbeschriften, JA},
        {"grundwasserbeirammsondierungen", &grundwasserbeirammsondierungen, JA},
        {"signatureneintragen", &signatureneintragen, NEIN},
        {"messlattenvorschichtpolygonen", &messlattenvorschichtpolygonen, JA},
        {"benennungauf", &benennungauf, JA},
        {"hoehenangabeauf", &hoehenangabeauf, JA},
        {"fuellungsgrad", &fuellungsgrad, 3},
        {"zufallsgenerator", &zufallsgenerator, 40},
        {"stellentiefe", &stellentiefe, 3},
    };
    // Run after the dialog and again after loading; the trace text tells which of the two failed.
    // The chosen colour 0x102030 splits into red 0x10, green 0x20 and blue 0x30.
    const auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        for (const Wert& v : werte)
            EXPECT_EQ(*v.ort, v.erwartet) << v.name;
        EXPECT_EQ(benennungaufwert, 12.5);
        EXPECT_EQ(hoehenangabeaufwert, -3.25);
        EXPECT_EQ(textvorhoehen, QStringLiteral("ü. NHN"));
        EXPECT_EQ(hintergrundfarbe, (rcolor_ext{0x10, 0x20, 0x30}));
    };
    pruefen("after the dialog");

    const QString datei = ordner + QStringLiteral("darstellung.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    // Every value is moved away from what is expected, so that loading has to restore it: JA and
    // NEIN are swapped, and the numbers 3, 40 and 3 become 1. Without this, a value that loading
    // skips would go unnoticed.
    for (const Wert& v : werte)
        *v.ort = v.erwartet == JA ? NEIN : v.erwartet == NEIN ? JA : 1;
    benennungaufwert = hoehenangabeaufwert = 0;
    textvorhoehen.clear();
    hintergrundfarbe = {1, 1, 1};
    dokumentladen(datei);
    pruefen("after the document was saved and loaded");
}

// --- Soil colour editor ------------------------------------------------------------

/// The 47 colour buttons of the editor: entry, short label, long name.
struct Farbknopf {
    // Index into `farbtabelle`, which is used from 1. The buttons cover 1 to 40 and 50 to 56,
    // which makes 47; the entries between and above have no button.
    int eintrag;
    // Caption of the button, filled with blanks or cut to ten characters. The tests find the
    // button by it, so it has to match the editor's own spelling.
    const char* kurz;
    // Name shown behind "Farbe: " in the caption of the colour dialog.
    const char* lang;
};
const Farbknopf farbknoepfe[] = {
    {1, "Ton       ", "Ton"},           {2, "Schluff   ", "Schluff"},
    {3, "Sand      ", "Sand"},          {4, "Kies      ", "Kies"},
    {5, "Steine    ", "Steine"},        {6, "Blöcke    ", "Blöcke"},
    {7, "Torf      ", "Torf"},          {8, "Mutterb.  ", "Mutterboden"},
    {9, "Auffüll.  ", "Auffüllung"},    {10, "Mudde     ", "Mudde"},
    {11, "Hanglehm  ", "Hanglehm"},     {12, "Gesch.Lehm", "Geschiebelehm"},
    {13, "Lößlehm   ", "Lößlehm"},      {14, "Klei      ", "Klei"},
    {15, "Hangschutt", "Hangschutt"},   {16, "Löß       ", "Löß"},
    {17, "Wiesenkalk", "Wiesenkalk"},   {18, "Bänderton ", "Bänderton"},
    {19, "Vulk Asche", "Vulkanische Asche"}, {20, "Braunkohle", "Braunkohle"},
    {21, "Fels      ", "Fels"},         {22, "Fels verw.", "Fels verwittert"},
    {23, "Konglomera", "Konglomerat"},  {24, "Sandstein ", "Sandstein"},
    {25, "Schluffst.", "Schluffstein"}, {26, "Tonstein  ", "Tonstein"},
    {27, "Mergelst. ", "Mergelstein"},  {28, "Kalkstein ", "Kalkstein"},
    {29, "Dolomitst.", "Dolomitstein"}, {30, "Kreidest. ", "Kreidestein"},
    {31, "Kalktuff  ", "Kalktuff"},     {32, "Anhydrit  ", "Anhydrit"},
    {33, "Gips      ", "Gips"},         {34, "Salzgest. ", "Salzgestein"},
    {35, "v.v. Asche", "verfest. vulk. Asche"}, {36, "Steinkohle", "Steinkohle"},
    {37, "Quarzit   ", "Quarzit"},      {38, "Granit    ", "Granit"},
    {39, "Glimmersch", "Glimmerschiefer"}, {40, "Gesch-Merg", "Geschiebemergel"},
    {50, "Filterrohr", "Filterrohr"},   {51, "Vertikal..", "Vertikal"},
    {52, "Horizontal", "Horizontal"},   {53, "Kreuz.....", "Kreuz"},
    {54, "Deckel    ", "Deckel"},       {55, "Sumpf     ", "Sumpf"},
    {56, "Außenstr. ", "Außenstrich"},
};

/// A table with 100 different colours, entry n being (n, 2n mod 256, 255 - n).
void mustertabelle()
{
    // Red equals the entry number, so no two entries are alike and a mix-up of entries shows at
    // once. Entry 100 becomes (100, 200, 155). The table is filled from 1; element 0 is left as it
    // is.
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = rcolor_ext{quint8(n), quint8((2 * n) % 256), quint8(255 - n)};
}

// Runs the command once for each of the 47 buttons. Comparing all 100 entries afterwards shows
// both that the right entry changed and that no other one did.
TEST_F(EinstDlgPruef, SoilColourEditorEachButtonChangesItsOwnEntry)
{
    for (const Farbknopf& k : farbknoepfe) {
        SCOPED_TRACE(k.kurz);
        // Filled anew for each button, so that the colour set in the round before cannot hide a
        // wrong entry.
        mustertabelle();
        const auto vorher = farbtabelle;
        builderknopf(QString::fromUtf8(k.kurz), [](Dialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Farben ändern"));
        });
        QString kopf;
        farbwahl(0xA0B0C0u, &kopf);
        // After the colour dialog the editor comes back and has to be ended. The queue therefore
        // holds three answers per round: the button, the colour and "Ende".
        builderknopf(QStringLiteral("&Ende      "));
        befehlausfuehren(515);
        platform::clearResponders();
        EXPECT_EQ(kopf, QStringLiteral("Farbe: ") + QString::fromUtf8(k.lang));
        auto erwartet = vorher;
        erwartet[size_t(k.eintrag)] = rcolor_ext{0xA0, 0xB0, 0xC0};
        for (int n = 1; n <= 100; ++n)
            EXPECT_EQ(farbtabelle[size_t(n)], erwartet[size_t(n)]) << "entry " << n;
    }
}

// Besides the way out, this checks that opening and ending the editor without a choice leaves no
// trace: no undo step, no changed colour and no mark as changed.
TEST_F(EinstDlgPruef, SoilColourEditorHasNoWayOutButEnde)
{
    mustertabelle();
    const auto tabelle = farbtabelle;
    const int schritte = undoschritte();
    antwort(QStringLiteral("Farben ändern"), [](Dialog& w) {
        int farbknoepfe = 0;
        // Counts both kinds of push button, so the result does not depend on which button is the
        // default one. 4 + 47 makes 51.
        for (int id : w.ids())
            if (w.type(id) == platform::DialogControlType::PushButton ||
                w.type(id) == platform::DialogControlType::DefaultButton)
                ++farbknoepfe;
        EXPECT_EQ(farbknoepfe, 4 + 47) << "Ende, laden, speichern, Palette and 47 colours";
        // Without a close box, Escape does nothing: only "Ende" leaves.
        w.pressEscape();
        EXPECT_FALSE(w.isEnded());
        if (!w.isEnded())
            w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Ende")));
    });
    befehlausfuehren(515);
    EXPECT_EQ(undoschritte(), schritte);
    EXPECT_EQ(farbtabelle, tabelle);
    EXPECT_TRUE(datengesichert);
}

// The file holds the whole table, including entries that no button reaches. Two saves run in a
// single editor session, the second one cancelled, to see which file name the dialog proposes
// after the first.
TEST_F(EinstDlgPruef, SoilColourEditorSaveWritesTheWholeTable)
{
    mustertabelle();
    // An entry without a button, set to white, so that its line is known exactly: three fields of
    // four characters, " 255 255 255".
    farbtabelle[57] = {255, 255, 255};
    const auto tabelle = farbtabelle;
    const QString datei = ordner + QStringLiteral("meine farben.col");
    Protokoll p;
    builderknopf(QStringLiteral("&speichern "));
    dateiwahl(&p, datei);
    builderknopf(QStringLiteral("&speichern "));
    dateiwahl(&p, QString()); // the second save is cancelled
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);

    // Two heading lines come first, so entry n stands at index n + 1: entry 57 at 58, and entry
    // 100 at 101, the last of the 102 lines.
    const QStringList z = zeilenvon(lies(datei));
    ASSERT_EQ(z.size(), 102) << "identification, count and all 100 entries";
    EXPECT_EQ(z[0], QStringLiteral("RIZIRIZ"));
    EXPECT_EQ(z[1], QStringLiteral("100"));
    for (int n = 1; n <= 100; ++n) {
        const rcolor_ext c = tabelle[size_t(n)];
        EXPECT_EQ(z[n + 1], QString::asprintf("%4d%4d%4d", int(c.r), int(c.g), int(c.b))) << "entry " << n;
    }
    EXPECT_EQ(z[58], QStringLiteral(" 255 255 255"));
    EXPECT_EQ(farbtabelle, tabelle) << "saving leaves the table alone";
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].vorschlag, QStringLiteral("meine farben.col")) << "the next save starts at the chosen file";
    EXPECT_EQ(farbdateiname, datei);
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("*.col")}, QDir::Files).size(), 1)
        << "the cancelled save wrote nothing";
}

// First writes a good file, then lets a second save onto the same name fail halfway. The old file
// must survive byte for byte, the failure must be reported and the colours in memory must stay.
TEST_F(EinstDlgPruef, SoilColourFileThatCannotBeWrittenKeepsTheGoodOne)
{
    mustertabelle();
    const QString datei = ordner + QStringLiteral("gut.col");
    builderknopf(QStringLiteral("&speichern "));
    antwort::dateiwaehlen(datei);
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    // The bytes are kept for the comparison at the end. Checking for 102 lines makes sure that the
    // reference itself is complete.
    const QByteArray gut = lies(datei);
    ASSERT_EQ(zeilenvon(gut).size(), 102);

    // A second save with other colours fails on the way (the disk is full
    // after 200 bytes).
    for (int n = 1; n <= 100; ++n)
        farbtabelle[size_t(n)] = {7, 8, 9};
    const auto tabelle = farbtabelle;
    // Shared by the answers below, which capture it by reference: the file dialog's answer creates
    // the limit and the returning editor's answer lifts it. It must therefore be declared outside
    // both and live until the command has ended.
    std::shared_ptr<Dateigrenze> grenze;
    Protokoll p;
    builderknopf(QStringLiteral("&speichern "));
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {datei};
        // Set only when the file has been chosen, so the write that follows is the one that meets
        // it. A full table has 100 lines of 12 characters plus line ends, so 200 bytes run out
        // early in the list of colours.
        grenze = std::make_shared<Dateigrenze>(200);
        EXPECT_TRUE(grenze->ok());
        return 1;
    });
    // Whatever comes next: a message is noted, the editor is ended.
    for (int i = 0; i < 3; ++i)
        platform::queueResponder([&](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<Dialog*>(r.object);
                if (d.title() == QStringLiteral("Farben ändern")) {
                    // The limit is lifted as soon as the editor is back, before it is ended, so
                    // that it affects the save alone.
                    grenze.reset();
                    d.click(100 + buildersteuerungohneblanks(QStringLiteral("&Ende")));
                    return 0;
                }
            }
            Gezeigt g;
            g.art = r.kind;
            g.titel = r.title;
            g.text = r.text;
            p.push_back(g);
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<Dialog*>(r.object);
                // A message may also come as a template dialog; Escape closes it. Other kinds of
                // box are answered with 1 below.
                d.pressEscape();
                return 0;
            }
            return 1;
        });
    befehlausfuehren(515);
    // Lifts the limit also when the editor never came back; otherwise reading the files and the
    // rest of the test would run under it.
    grenze.reset();
    platform::clearResponders();
    EXPECT_FALSE(p.empty()) << "the failed write is reported";
    const QByteArray jetzt = lies(datei);
    EXPECT_TRUE(jetzt == gut) << "a half-written colour file took the place of the good one: "
                              << zeilenvon(jetzt).size() << " lines";
    EXPECT_EQ(farbtabelle, tabelle);
}

/// Queues answers for what follows a button of the colour editor: the file
/// dialog choosing `datei`, then any boxes (noted in `p`) until the editor
/// shows again, which is ended.
void nachdateiwahl(const QString& datei, Protokoll& p)
{
    // Has to be called after the button's own answer has been queued, since answers are used in
    // order. `p` is captured by reference and must outlive the command. The three answers cover up
    // to two boxes and the returning editor; the caller removes what is left over.
    antwort::dateiwaehlen(datei);
    for (int i = 0; i < 3; ++i)
        platform::queueResponder([&p](platform::ModalRequest& r) {
            if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
                auto& d = *static_cast<Dialog*>(r.object);
                if (d.title() == QStringLiteral("Farben ändern")) {
                    // Seeing the editor again is the sign that no more boxes are coming, so it is
                    // ended here and not noted in `p`.
                    d.click(100 + buildersteuerungohneblanks(QStringLiteral("&Ende")));
                    return 0;
                }
                p.push_back({r.kind, d.title(), r.text, {}, {}, {}});
                d.pressEscape();
                return 0;
            }
            p.push_back({r.kind, r.title, r.text, {}, {}, {}});
            return 1;
        });
}

// One save and three loads go wrong in different ways. Each has to give exactly one message, and
// none may alter the table in memory.
TEST_F(EinstDlgPruef, SoilColourFilesThatCannotBeUsedAreReported)
{
    mustertabelle();
    const auto tabelle = farbtabelle;
    // Saving into a folder that does not exist.
    const QString fehlt = ordner + QStringLiteral("gibtsnicht/farben.col");
    Protokoll p;
    builderknopf(QStringLiteral("&speichern "));
    nachdateiwahl(fehlt, p);
    befehlausfuehren(515);
    platform::clearResponders();
    EXPECT_EQ(p.size(), 1u) << "one message for the failed save: " << verlauf(p);
    EXPECT_FALSE(QFileInfo::exists(fehlt));
    EXPECT_EQ(farbtabelle, tabelle);

    // Loading a damaged colour file through the editor's button.
    const struct {
        const char* was;
        // The three contents fail at different points: the first announces 100 colours but has
        // two, the second has the right count but no numbers, and the third already differs in its
        // identification.
        QByteArray inhalt;
    } faelle[] = {
        {"cut short", "RIZIRIZ\r\n100\r\n   1   2   3\r\n   4   5   6\r\n"},
        {"letters as colour", "RIZIRIZ\r\n1\r\n rot gruen blau\r\n"},
        {"another kind of file", "Einst QUOR 12\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString datei = ordner + QStringLiteral("kaputt.col");
        schreibe(datei, f.inhalt);
        Protokoll q;
        builderknopf(QStringLiteral("&laden     "));
        nachdateiwahl(datei, q);
        befehlausfuehren(515);
        platform::clearResponders();
        EXPECT_EQ(q.size(), 1u) << "one message for the damaged file: " << verlauf(q);
        // For the file that is cut short this means that its two readable colours must not be
        // taken over either: the table changes completely or not at all.
        EXPECT_EQ(farbtabelle, tabelle) << "a damaged file changes no colour";
    }
}

// Two entries are set through buttons and one directly in the table, since entry 99 has no button.
// The document has to carry the whole table, not just the entries that the editor can reach.
TEST_F(EinstDlgPruef, SoilColoursComeBackWithTheDocument)
{
    mustertabelle();
    builderknopf(QStringLiteral("Außenstr. "));
    farbwahl(0x0A0B0Cu);
    builderknopf(QStringLiteral("Ton       "));
    farbwahl(0xFFFFFFu);
    builderknopf(QStringLiteral("&Ende      "));
    befehlausfuehren(515);
    farbtabelle[99] = {1, 2, 3}; // an entry without a button
    const auto tabelle = farbtabelle;
    // Makes sure the edit arrived before it is saved: 0x0A0B0C is (10, 11, 12), and "Außenstr." is
    // entry 56.
    ASSERT_EQ(tabelle[56], (rcolor_ext{10, 11, 12}));

    const QString datei = ordner + QStringLiteral("farben.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    // None of the saved colours is black, so each entry that loading leaves out fails the
    // comparison.
    farbtabelle.fill({0, 0, 0});
    dokumentladen(datei);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(farbtabelle[size_t(n)], tabelle[size_t(n)]) << "entry " << n;
}

// --- "Statistik" -------------------------------------------------------------------

namespace stat
{
// Record-dialog items: borehole limits and prices, probing limits and prices.
constexpr int bgrenze1 = 103, bpreis1 = 106, bvoll = 110, rgrenze1 = 113, rpreis1 = 116, rvoll = 120;

// Looks a button up by its caption, with outer blanks ignored but the "&" required. If there is
// none, the failure is noted and 0 returned; the test itself goes on, so the message names the
// button that was not found.
int knopf(Dialog& d, const char* text)
{
    for (int id : d.ids())
        if (d.text(id).trimmed() == QString::fromUtf8(text))
            return id;
    ADD_FAILURE() << "no button " << text;
    return 0;
}

/// The input dialog: `tun`, then the button `text`.
void eingabe(const char* text, std::function<void(Dialog&)> tun = {})
{
    antwort(QStringLiteral("Statistik"), [=](Dialog& d) {
        // Calling an empty std::function throws an exception, so the optional action is tested
        // first.
        if (tun)
            tun(d);
        d.click(knopf(d, text));
    });
}

/// A result printed into the result window: its dialog title and the text.
void drucken(QString& titel, QString& text)
{
    // Three dialogs follow one another: the result, the choice of the output, and the window with
    // the finished text. `titel` and `text` are filled while the command runs, so the caller's
    // variables must still exist then.
    platform::queueResponder([&titel](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        titel = d.title();
        d.click(knopf(d, "&drucken"));
        return 0;
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        d.click(knopf(d, "&Fenster"));
        return 0;
    });
    platform::queueResponder([&text](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        // Read before the click, because the window ends with it.
        text = d.text(kErgebnisText);
        d.click(kErgebnisBeenden);
        return 0;
    });
}

/// A result closed with OK; its title is kept.
void schliessen(QString& titel)
{
    // The short way for tests that need no printout: a single dialog, ended with OK.
    platform::queueResponder([&titel](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        titel = d.title();
        d.click(knopf(d, "&OK"));
        return 0;
    });
}
} // namespace stat

// Fixes limits, prices and page layout, so that the sums can be worked out by hand. Metres up to 5
// cost the first price, those up to 10 the second, up to 15 the third and deeper ones the fourth.
// A borehole of 12.3 m costs 5 * 40 + 5 * 50 + 2.3 * 60 = 588.
class EinstDlgPruefStatistik : public EinstDlgPruef
{
  protected:
    void SetUp() override
    {
        // Has to come first: it starts the program, and the values below are meant to replace
        // whatever the start has set.
        EinstDlgPruef::SetUp();
        bohrgrenze1 = rammgrenze1 = 5;
        bohrgrenze2 = rammgrenze2 = 10;
        bohrgrenze3 = rammgrenze3 = 15;
        bohrpreis1 = 40, bohrpreis2 = 50, bohrpreis3 = 60, bohrpreis4 = 70;
        rammpreis1 = 30, rammpreis2 = 32, rammpreis3 = 34, rammpreis4 = 36;
        bohrvollemeter = rammvollemeter = NEIN;
        // No margins, and below no texts at the head and foot of the page, so the printout
        // consists of little more than the result itself.
        druckrandlinks = druckrandoben = druckrandunten = 0;
        druckzeilenproseite = 60;
        kopffusstexte = {};
        laengeneinheit = 0;
    }
};

TEST_F(EinstDlgPruefStatistik, PrintoutOfOneProfileLineByLine)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f, 12.3f}));
    anzbohrprofile = 1;
    anzrammsondierungen = 0;
    QString titel, text;
    stat::eingabe("&OK");
    stat::drucken(titel, text);
    // After the result the input dialog appears again, so each run needs a final "Abbruch" to end
    // the command.
    stat::eingabe("&Abbruch");
    befehlausfuehren(315);
    EXPECT_EQ(titel, QStringLiteral("Statistik: 1 Bohrprofil"));
    QStringList z = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Blank lines and the page frame of the printout aside, from the title on.
    while (!z.isEmpty() && z.first().trimmed() != QStringLiteral("1 Bohrprofil"))
        z.removeFirst();
    // Nine lines are compared below; this keeps the loop from reaching past the end of a shorter
    // printout.
    ASSERT_GE(z.size(), 9) << s(text);
    // Builds a line the way the printout sets it out, with the cost computed from length and
    // price: 2.3 m at 60 gives 138.00.
    const auto zeile = [](double von, double bis, double l, double p) {
        return QString::asprintf("%6.2f - %6.2f m   %7.2f     %7.2f      %7.2f", von, bis, l, p, l * p);
    };
    const QStringList erwartet = {
        QStringLiteral("1 Bohrprofil"),
        QString(),
        QStringLiteral("    von - bis         lfd. m    Preis / m    Kosten"),
        zeile(0, 5, 5, 40),
        zeile(5, 10, 5, 50),
        zeile(10, 15, 2.3, 60),
        QStringLiteral("       >  15.00 m      0.00       70.00         0.00"),
        QString(54, QLatin1Char('-')),
        QStringLiteral("Summe               ") + QString::asprintf("%7.2f", 12.3) + QString(18, QLatin1Char(' ')) +
            QString::asprintf("%7.2f", 200.0 + 250.0 + 138.0),
    };
    // Outer blanks are ignored on both sides, so the indentation of the page plays no part; the
    // spacing between the columns does.
    for (int i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(z[i].trimmed(), erwartet[i].trimmed()) << "line " << i << " of\n" << s(text);
}

// Runs the whole way from the input dialog to the printout for small documents and checks the
// title and the sum line. The cases sit on the edges of the bands, of full-unit rounding and of
// gaps in the readings.
TEST_F(EinstDlgPruefStatistik, TitlesAndBandsOfSmallDocuments)
{
    struct Fall {
        const char* was;
        std::vector<std::vector<float>> profile; // layer depths of each profile
        // A number from 0 up is the count of readings from the top. Two negative values stand for
        // a gap within 50 readings: -1 leaves out step 1, and -2 leaves out step 21.
        std::vector<int> sondierungen;           // readings of each probing
        int vollemeter;
        const char* bohrtitel;  // empty: no borehole result
        const char* rammtitel;  // empty: no probing result
        double bohrlaenge, bohrkosten, rammlaenge, rammkosten;
    };
    // In the last case 7.0 m and 13.0 m are priced one by one and then added: 5 * 30 + 2 * 32 =
    // 214 and 5 * 30 + 5 * 32 + 3 * 34 = 412, together 626 for 20 m. Pricing 20 m as one depth
    // would give a different sum.
    const Fall faelle[] = {
        // 5.0 is exactly g1: band 1 only; full units leave a whole depth alone.
        {"exactly the first limit", {{2.0f, 5.0f}}, {}, JA, "1 Bohrprofil", "", 5, 200, 0, 0},
        // 20 deep: 5, 5, 5 and 5 below g3 = 200 + 250 + 300 + 350.
        {"below the last limit", {{20.0f}}, {}, NEIN, "1 Bohrprofil", "", 20, 1100, 0, 0},
        // 12.3 counts as 13 in full units: 200 + 250 + 180.
        {"full units", {{12.3f}}, {}, JA, "1 Bohrprofil", "", 13, 630, 0, 0},
        // A profile without layers counts in the title but adds nothing.
        {"empty profile", {{}, {3.0f}}, {}, NEIN, "2 Bohrprofile", "", 3, 120, 0, 0},
        // 12 probings: eleven without readings, one of 95 readings = 9.5:
        // 5 * 30 + 4.5 * 32.
        {"twelve probings", {}, {95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, NEIN, "", "12 Rammsondierungen", 0, 0, 9.5,
         294},
        {"one probing, full units", {}, {95}, JA, "", "1 Rammsondierung", 0, 0, 10, 310},
        // A probing whose first step has no reading has no depth, whatever
        // follows.
        {"gap at the top", {}, {-1}, NEIN, "", "1 Rammsondierung", 0, 0, 0, 0},
        // Readings down to 2.0, a step without, more below: 2.0 deep.
        {"gap below 2 m", {}, {-2}, NEIN, "", "1 Rammsondierung", 0, 0, 2, 60},
        // Whole depths in full units stay as they are: 3.0 and 10.0, not
        // one more for a rounding remainder of the 10 cm steps.
        {"3 m in full units", {}, {30}, JA, "", "1 Rammsondierung", 0, 0, 3, 90},
        {"10 m in full units", {}, {100}, JA, "", "1 Rammsondierung", 0, 0, 10, 310},
        {"two whole depths in full units", {}, {70, 130}, JA, "", "2 Rammsondierungen", 0, 0, 20,
         150 + 150 + 2 * 32 + 160 + 3 * 34},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        for (size_t i = 0; i < f.profile.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(profil(int(i) + 1, f.profile[i]));
        // The count decides what belongs to the document. Profiles and probings left by an earlier
        // case may still exist behind it.
        anzbohrprofile = int(f.profile.size());
        for (size_t i = 0; i < f.sondierungen.size(); ++i) {
            if (f.sondierungen[i] == -2) {
                ASSERT_NO_FATAL_FAILURE(sondierung(int(i) + 1, 50));
                // Steps 1 to 20 reach down to 2.0 m. With step 21 empty the depth ends there,
                // although steps 22 to 50 have readings.
                rammsondierungen[i + 1]->sztab[21] = -1;
            } else if (f.sondierungen[i] < 0) {
                ASSERT_NO_FATAL_FAILURE(sondierung(int(i) + 1, 50));
                rammsondierungen[i + 1]->sztab[1] = -1;
            } else {
                ASSERT_NO_FATAL_FAILURE(sondierung(int(i) + 1, f.sondierungen[i]));
            }
        }
        anzrammsondierungen = int(f.sondierungen.size());
        bohrvollemeter = rammvollemeter = f.vollemeter;

        QString bt, btext, rt, rtext;
        stat::eingabe("&OK");
        // A kind without entries shows no result at all, so an answer is queued only where a title
        // is expected. Boreholes come before probings, and the queue has to follow that order.
        if (*f.bohrtitel)
            stat::drucken(bt, btext);
        if (*f.rammtitel)
            stat::drucken(rt, rtext);
        stat::eingabe("&Abbruch");
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // Takes the first line beginning with "Summe" and shrinks its gaps to single blanks, so
        // that it can be compared with a short text such as "Summe 13.00 630.00". Without such a
        // line the result is empty and the comparison fails.
        const auto summe = [](const QString& t) {
            for (const QString& z : t.split(QRegularExpression(QStringLiteral("\r?\n"))))
                if (z.trimmed().startsWith(QStringLiteral("Summe")))
                    return z.simplified();
            return QString();
        };
        const auto erwartet = [](double l, double k) {
            return QString::asprintf("Summe %.2f %.2f", l, k);
        };
        if (*f.bohrtitel) {
            EXPECT_EQ(bt, QStringLiteral("Statistik: ") + QString::fromUtf8(f.bohrtitel));
            EXPECT_EQ(summe(btext), erwartet(f.bohrlaenge, f.bohrkosten)) << s(btext);
            // The note about full units has to be there when they are switched on and must be
            // absent otherwise.
            EXPECT_EQ(btext.contains(QStringLiteral("(volle Meter abgerechnet)")), f.vollemeter == JA);
        }
        if (*f.rammtitel) {
            EXPECT_EQ(rt, QStringLiteral("Statistik: ") + QString::fromUtf8(f.rammtitel));
            EXPECT_EQ(summe(rtext), erwartet(f.rammlaenge, f.rammkosten)) << s(rtext);
        }
    }
}

// Unit 3 is feet. The input dialog must name it for both price columns, boreholes and probings,
// which is why two hits are expected; the result names it in the heading of its lengths.
TEST_F(EinstDlgPruefStatistik, UnitOfTheDocumentInTheDialogs)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {12.3f}));
    anzbohrprofile = 1;
    laengeneinheit = 3;
    Protokoll p;
    antworten(&p, QStringLiteral("&OK      "));
    antworten(&p, QStringLiteral("&OK      "));
    antworten(&p, QStringLiteral("&Abbruch "));
    befehlausfuehren(315);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[0].texte.count(QStringLiteral("Preis / ft")), 2) << p[0].alles();
    EXPECT_EQ(p[1].titel, QStringLiteral("Statistik: 1 Bohrprofil"));
    EXPECT_TRUE(p[1].texte.contains(QStringLiteral("lfd. ft"))) << p[1].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Summe"))) << p[1].alles();
    // The unit is a global variable that the base fixture does not set itself, so it is put back
    // to metres here.
    laengeneinheit = 0;
}

// With neither profiles nor probings, OK leads straight back to the input. The one dialog noted in
// `p` is that second showing, recognised by its plain title without a count.
TEST_F(EinstDlgPruefStatistik, EmptyDocumentShowsNoResult)
{
    anzbohrprofile = 0;
    anzrammsondierungen = 0;
    Protokoll p;
    stat::eingabe("&OK");
    antworten(&p, QStringLiteral("&Abbruch "));
    befehlausfuehren(315);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Statistik")) << "the input dialog comes back at once";
}

// Three runs of the command: the first is cancelled, the second confirmed, the third just looks.
// The values belong to the program's settings and not to the document, so the document stays
// marked as saved even after OK.
TEST_F(EinstDlgPruefStatistik, TypedValuesStayForTheNextRunButNotOnCancel)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {8.0f}));
    anzbohrprofile = 1;
    // Typed, then cancelled: the settings stay as they were.
    stat::eingabe("&Abbruch", [](Dialog& d) {
        d.typeText(stat::bgrenze1, QStringLiteral("2"));
        d.typeText(stat::bpreis1, QStringLiteral("99"));
        d.typeText(stat::rpreis1 + 3, QStringLiteral("77"));
        setze(d, stat::bvoll, true);
    });
    befehlausfuehren(315);
    EXPECT_EQ(bohrgrenze1, 5);
    EXPECT_EQ(bohrpreis1, 40);
    EXPECT_EQ(rammpreis4, 36);
    EXPECT_EQ(bohrvollemeter, NEIN);

    // Typed and confirmed: the result uses them, and the dialog of the next
    // run of the command shows them.
    QString titel;
    stat::eingabe("&OK", [](Dialog& d) {
        // Still the starting values, which shows that the cancelled run before left nothing behind
        // in the dialog either.
        EXPECT_EQ(d.text(stat::bgrenze1).trimmed(), QStringLiteral("5.00"));
        EXPECT_EQ(d.text(stat::bpreis1).trimmed(), QStringLiteral("40.00"));
        EXPECT_EQ(d.text(stat::rgrenze1 + 2).trimmed(), QStringLiteral("15.00"));
        EXPECT_EQ(d.text(stat::rpreis1 + 3).trimmed(), QStringLiteral("36.00"));
        d.typeText(stat::bgrenze1, QStringLiteral("2"));
        d.typeText(stat::bpreis1, QStringLiteral("99.5"));
        d.typeText(stat::rpreis1 + 3, QStringLiteral("77"));
        setze(d, stat::rvoll, true);
    });
    stat::schliessen(titel);
    stat::eingabe("&Abbruch");
    befehlausfuehren(315);
    EXPECT_EQ(titel, QStringLiteral("Statistik: 1 Bohrprofil"));
    EXPECT_EQ(bohrgrenze1, 2);
    EXPECT_EQ(bohrpreis1, 99.5);
    EXPECT_EQ(rammpreis4, 77);
    EXPECT_EQ(rammvollemeter, JA);
    EXPECT_TRUE(datengesichert) << "the statistics change nothing in the document";

    stat::eingabe("&Abbruch", [](Dialog& d) {
        EXPECT_EQ(d.text(stat::bgrenze1).trimmed(), QStringLiteral("2.00"));
        EXPECT_EQ(d.text(stat::bpreis1).trimmed(), QStringLiteral("99.50"));
        EXPECT_EQ(d.text(stat::rpreis1 + 3).trimmed(), QStringLiteral("77.00"));
        EXPECT_TRUE(d.isChecked(stat::rvoll));
        EXPECT_FALSE(d.isChecked(stat::bvoll));
    });
    befehlausfuehren(315);
}

// Limits have to start at 1 or more and rise from one to the next. A limit that does not lie above
// its predecessor becomes the predecessor plus one, and each correction brings a message of its
// own. From 10, 5, 20 comes 10, 11, 20 with one message; from 0, 0, 0 comes 1, 2, 3 with three.
TEST_F(EinstDlgPruefStatistik, OneMessagePerCorrection)
{
    struct Fall {
        const char* was;
        std::vector<const char*> grenzen; // boreholes; probings stay 5, 10, 15
        std::vector<double> danach;
        int meldungen;
    };
    const Fall faelle[] = {
        {"all zero", {"0", "0", "0"}, {1, 2, 3}, 3},
        {"second below first", {"10", "5", "20"}, {10, 11, 20}, 1},
        {"negative first, rest in order", {"-4", "6", "7"}, {1, 6, 7}, 1},
        {"equal second and third", {"2", "8", "8"}, {2, 8, 9}, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Set back for each case, because a confirmed input stays in the globals.
        bohrgrenze1 = 5, bohrgrenze2 = 10, bohrgrenze3 = 15;
        stat::eingabe("&OK", [f](Dialog& d) {
            for (int i = 0; i < 3; ++i)
                d.typeText(stat::bgrenze1 + i, QString::fromLatin1(f.grenzen[size_t(i)]));
        });
        Protokoll boxen;
        // The messages come between OK and the returning input dialog, so their answers are queued
        // in between. Too few messages would leave an answer over, which the check after the
        // command reports.
        for (int i = 0; i < f.meldungen; ++i)
            antworten(&boxen, QStringLiteral("OK"));
        std::vector<double> wieder;
        stat::eingabe("&Abbruch", [&wieder](Dialog& d) {
            for (int i = 0; i < 3; ++i)
                wieder.push_back(d.text(stat::bgrenze1 + i).trimmed().toDouble());
        });
        befehlausfuehren(315);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        ASSERT_EQ(boxen.size(), size_t(f.meldungen));
        for (const Gezeigt& g : boxen) {
            EXPECT_EQ(g.titel, QStringLiteral("Fehler")) << g.alles();
            EXPECT_TRUE(g.enthaelt(QStringLiteral("Fehlerhafte Eingabe wurde korrigiert!"))) << g.alles();
        }
        // What the dialog shows again and what is stored must both be the corrected values.
        EXPECT_EQ(wieder, f.danach);
        EXPECT_EQ(bohrgrenze1, f.danach[0]);
        EXPECT_EQ(bohrgrenze2, f.danach[1]);
        EXPECT_EQ(bohrgrenze3, f.danach[2]);
    }
}

// --- "Blatt" ------------------------------------------------------------------------

namespace blatt
{
// `selbst` is the box for a typed right edge, and `rechts` the edit that goes with it. The box
// carries the unit in its own caption, while the unit of the lower edge stands in the label just
// before its edit.
constexpr int unten = 102, rechts = 103, selbst = 104, mx = 111, my = 113, ok = 114, abbruch = 115;
}

// Choosing a paper width works out the right edge from it: width less both margins, times the
// scale. For A2 at 1:250 this is (594 - 30) * 250 / 1000 = 141 m; in feet the result is divided by
// 0.3048 as well.
TEST_F(EinstDlgPruef, SheetPaperWidthsInMetresAndFeet)
{
    struct Fall {
        const char* papier;
        int einheit;
        double massstab;
        double erwartet;
        int format;
    };
    // Side margins 20 and 10 mm: the picture is the paper width less 30 mm.
    const Fall faelle[] = {
        {"A4-Breite", 0, 100, 18.0, 1},
        {"A3-Breite", 0, 100, 39.0, 2},
        {"A2-Breite", 0, 250, 141.0, 3},
        {"A1-Breite", 0, 100, 81.1, 4},
        {"A0-Breite", 0, 1000, 1159.0, 5},
        // In feet, 1:100 on 180 mm is 18 m = 59.055 ft.
        {"A4-Breite", 3, 100, 18.0 / 0.3048, 1},
    };
    blattrandlinks = 20;
    blattrandrechts = 10;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.papier) + " unit " + std::to_string(f.einheit));
        laengeneinheit = f.einheit;
        massstabx = f.massstab;
        massstaby = 50;
        rechterrand = 5;
        // Format 0 is the typed edge, so the dialog has to open with that box ticked; choosing a
        // paper must then take the tick away.
        rechterrandformat = 0;
        antwort(QStringLiteral("Blatt"), [f](Dialog& w) {
            const QString u = f.einheit == 3 ? QStringLiteral("ft") : QStringLiteral("m");
            EXPECT_EQ(s(w.text(blatt::unten - 1).trimmed()), s(QStringLiteral("Unterer Bildrand [") + u + "]:"));
            EXPECT_EQ(s(w.text(blatt::selbst).trimmed()), s(QStringLiteral("selbstdefiniert [") + u + "]:"));
            EXPECT_TRUE(w.isChecked(blatt::selbst));
            w.click(antwort::steuerung(w, QString::fromUtf8(f.papier)));
            EXPECT_FALSE(w.isChecked(blatt::selbst)) << "one box of the group only";
            EXPECT_FALSE(w.isEnabled(blatt::rechts)) << "the typed edge is off while a paper is chosen";
            w.click(blatt::ok);
        });
        befehlausfuehren(2001);
        EXPECT_NEAR(rechterrand, f.erwartet, 1e-9);
        EXPECT_EQ(rechterrandformat, f.format);
        EXPECT_EQ(massstabx, f.massstab);
        // The sheet is as wide as the paper.
        EXPECT_NEAR(rechterrand * 1000 / holemassstabx() + blattrandlinks + blattrandrechts,
                    f.format == 1 ? 210 : f.format == 2 ? 420 : f.format == 3 ? 594 : f.format == 4 ? 841 : 1189,
                    1e-6);
        platform::clearResponders();
    }
    laengeneinheit = 0;
}

// The right edge is not typed but follows from the paper: (420 - 30) * 100 / 1000 = 39. The typed
// vertical scale of 250 must not enter into it.
TEST_F(EinstDlgPruef, SheetValuesComeBackWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {3.0f}));
    anzbohrprofile = 1;
    blattrandlinks = 20;
    blattrandrechts = 10;
    massstabx = 100;
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        w.typeText(blatt::unten, QStringLiteral("-17.5"));
        w.click(antwort::steuerung(w, QStringLiteral("A3-Breite")));
        w.typeText(blatt::my, QStringLiteral("250"));
        w.click(blatt::ok);
    });
    befehlausfuehren(2001);
    ASSERT_EQ(rechterrandformat, 2);
    ASSERT_EQ(rechterrand, 39.0);

    // The dialog shows them as stored.
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        EXPECT_EQ(w.text(blatt::unten).trimmed(), QStringLiteral("-17.50"));
        EXPECT_TRUE(w.isChecked(antwort::steuerung(w, QStringLiteral("A3-Breite"))));
        EXPECT_EQ(w.text(blatt::my).trimmed(), QStringLiteral("250.00"));
        w.click(blatt::abbruch);
    });
    befehlausfuehren(2001);

    const QString datei = ordner + QStringLiteral("blatt.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    // Overwritten with other values, so that the checks below can succeed only through loading.
    unterebildrand = 0;
    rechterrand = 1;
    rechterrandformat = 0;
    massstaby = 1;
    dokumentladen(datei);
    EXPECT_EQ(unterebildrand, -17.5);
    EXPECT_EQ(rechterrand, 39.0);
    EXPECT_EQ(massstaby, 250.0);
}

// A right edge of 0 and two scales below 1 are three wrong inputs but two messages, because both
// scales share one. The edge is reported first, and each wrong value is replaced by 1.
TEST_F(EinstDlgPruef, SheetBothFaultsGiveTwoMessages)
{
    Protokoll p;
    antwort(QStringLiteral("Blatt"), [](Dialog& w) {
        // The right edge can be typed only while this box is ticked, so it is set before the edit
        // is used.
        setze(w, blatt::selbst, true);
        w.typeText(blatt::rechts, QStringLiteral("0"));
        w.typeText(blatt::mx, QStringLiteral("0"));
        w.typeText(blatt::my, QStringLiteral("0.25"));
        w.click(blatt::ok);
    });
    antworten(&p, QString());
    antworten(&p, QString());
    befehlausfuehren(2001);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(lesbar(p[0].text), QStringLiteral("rechter Rand <= 0 !!"));
    EXPECT_EQ(lesbar(p[1].text), QStringLiteral("Maßstäbe < 1.0 !!"));
    EXPECT_EQ(rechterrand, 1.0);
    EXPECT_EQ(massstabx, 1.0);
    EXPECT_EQ(massstaby, 1.0);
}

TEST_F(EinstDlgPruef, LettersInNumberFieldsChangeNoValue)
{
    // Letters typed into a number field do not reach the values: OK does
    // not take them, and the value stays as it was.
    unterebildrand = -4.5;
    massstabx = 200;
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.5;
    grundwasserstiftbreite = 0.5;
    schriftgroessetiefen = 25;
    struct Fall {
        int befehl;
        const char* titel;
        int feld, ok, abbruch;
        // A function instead of an address, since the values are not all of the same type; each is
        // handed over as a double.
        std::function<double()> wert;
        double vorher;
    };
    const Fall faelle[] = {
        {2001, "Blatt", blatt::unten, blatt::ok, blatt::abbruch, [] { return unterebildrand; }, -4.5},
        {2001, "Blatt", blatt::mx, blatt::ok, blatt::abbruch, [] { return massstabx; }, 200},
        {507, "Geländelinie einstellen", 103, 106, 107, [] { return gelaendelinielinks; }, 1.5},
        {506, "Grundwasser einstellen", 105, 109, 110, [] { return double(grundwasserstiftbreite); }, 0.5},
        {504, "Schriftgrößen", 114, 120, 119, [] { return schriftgroessetiefen; }, 25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        antwort(QString::fromUtf8(f.titel), [&f](Dialog& w) {
            w.typeText(f.feld, QStringLiteral("abc"));
            w.click(f.ok);
            // The test accepts both ways of refusing: OK may close the dialog or leave it open. In
            // the second case it is cancelled, so that the command can end.
            if (!w.isEnded()) // the letters are refused: the user gives up
                w.click(f.abbruch);
        });
        Protokoll p;
        // Room for up to two messages. Whether any come is left open, so unused answers are
        // removed after the command.
        for (int i = 0; i < 2; ++i)
            antworten(&p, QString());
        befehlausfuehren(f.befehl);
        platform::clearResponders();
        EXPECT_NEAR(f.wert(), f.vorher, 1e-6) << verlauf(p);
    }
}

// --- "Schriftgrößen" ----------------------------------------------------------------

namespace groesse
{
// Edits of the eight sizes, in table order.
constexpr int feld[8] = {104, 106, 108, 110, 112, 114, 116, 118};
constexpr int ok = 120;
} // namespace groesse

// Sizes are typed in millimetres and stored in tenths: 3.7 becomes 37. Each size has its own
// range; the first one runs from 2 to 10 mm, so 1.9 is stored as 20 and 10.5 as 100. However many
// values are corrected, a single message appears.
TEST_F(EinstDlgPruef, TextSizesArePulledIntoTheirRanges)
{
    // The order has to match `groesse::feld` and the columns of the table, since the same index is
    // used for all of them.
    double* const ort[8] = {&schriftgroessebezeichnung, &schriftgroessehoehen, &schriftgroessetexta1,
                            &schriftgroessetexta2,      &schriftgroesseverfuellung, &schriftgroessetiefen,
                            &schriftgroessetextelinks,  &schriftgroessehomogenbereiche};
    struct Fall {
        const char* was;
        const char* eingabe[8];
        double erwartet[8];
        bool meldung;
    };
    const Fall faelle[] = {
        {"all in range, taken as typed",
         {"2", "6", "0", "0", "0", "1", "4", "1.5"},
         {20, 60, 0, 0, 0, 10, 40, 15},
         false},
        {"every one below its minimum",
         {"1.9", "1", "-1", "-2", "-0.5", "0.5", "0", "1"},
         {20, 20, 0, 0, 0, 10, 10, 15},
         true},
        {"every one above its maximum",
         {"10.5", "6.5", "7", "6", "9", "3.5", "4.5", "5"},
         {100, 60, 60, 60, 60, 30, 40, 40},
         true},
        {"in range off the half steps",
         {"3.7", "2.2", "3.1", "2.9", "2.4", "1.3", "3.3", "2.6"},
         {37, 22, 31, 29, 24, 13, 33, 26},
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        antwort(QStringLiteral("Schriftgrößen"), [f](Dialog& w) {
            for (int i = 0; i < 8; ++i)
                w.typeText(groesse::feld[i], QString::fromLatin1(f.eingabe[i]));
            w.click(groesse::ok);
        });
        QStringList meldungen;
        // An answer is queued only where a correction is expected. In the other cases a message
        // that came up anyway would find none prepared for it.
        if (f.meldung)
            antwort::meldung(meldungen, 1);
        befehlausfuehren(504);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(*ort[i], f.erwartet[i], 1e-9) << "size " << i + 1;
        if (f.meldung) {
            ASSERT_EQ(meldungen.size(), 1);
            EXPECT_EQ(lesbar(meldungen[0]), QStringLiteral("Eingabewert(e) korrigiert !!"));
        }
    }
}

// A placement holds two distances: the first goes with the caption size, the second with the size
// of the heights. Each is multiplied by old size over new size, so "1 #3.0#2.0#" becomes 3.0 * 4/5
// = 2.400 and 2.0 * 3/6 = 1.000. All profiles and the default placement are rewritten this way.
TEST_F(EinstDlgPruef, TextSizeOfHeightsRewritesEveryPlacement)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {1.0f}));
    ASSERT_NO_FATAL_FAILURE(profil(2, {1.0f}));
    anzbohrprofile = 2;
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    bohrprofile[2]->artbezeichnunghoehe = QStringLiteral("4 #1.5#3.0#");
    artbezeichnunghoehestandard = QStringLiteral("2 #2.0#4.0#");
    schriftgroessebezeichnung = 40;
    schriftgroessehoehen = 30;
    // Heights 3 -> 6 mm: the height distances halve; captions 4 -> 5 mm:
    // the caption distances become 4/5.
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        EXPECT_EQ(w.text(groesse::feld[1]).trimmed(), QStringLiteral("3.0"));
        w.typeText(groesse::feld[0], QStringLiteral("5"));
        w.typeText(groesse::feld[1], QStringLiteral("6"));
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessehoehen, 60.0);
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #2.400#1.000#"));
    EXPECT_EQ(bohrprofile[2]->artbezeichnunghoehe, QStringLiteral("4 #1.200#1.500#"));
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("2 #1.600#2.000#"));

    // A caption size pulled into its range: the distances follow the size
    // actually stored (5 -> 10 mm, not the 12 typed).
    antwort(QStringLiteral("Schriftgrößen"), [](Dialog& w) {
        w.typeText(groesse::feld[0], QStringLiteral("12"));
        w.click(groesse::ok);
    });
    antwort::meldung(nullptr, 1);
    befehlausfuehren(504);
    EXPECT_EQ(schriftgroessebezeichnung, 100.0);
    // Going from 5 to 10 mm halves the first distance from 2.400 to 1.200. With the typed 12 it
    // would have become 1.000. The second distance stays, because the size of the heights did not
    // change.
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #1.200#1.000#");
    EXPECT_EQ(s(artbezeichnunghoehestandard), "2 #0.800#2.000#");
    // Undo gives back the placements with the sizes.
    befehlausfuehren(201);
    EXPECT_EQ(schriftgroessebezeichnung, 50.0);
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #2.400#1.000#");

    // The placements travel with the document.
    const QString datei = ordner + QStringLiteral("schrift.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    bohrprofile[1]->artbezeichnunghoehe.clear();
    bohrprofile[2]->artbezeichnunghoehe.clear();
    dokumentladen(datei);
    // Checked before the profiles are used, because loading builds them anew and the lines below
    // need both.
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[1]->artbezeichnunghoehe, QStringLiteral("1 #2.400#1.000#"));
    EXPECT_EQ(bohrprofile[2]->artbezeichnunghoehe, QStringLiteral("4 #1.200#1.500#"));
}

// Eight different sizes, so that two exchanged fields would be noticed in the globals, in the file
// or in the dialog.
TEST_F(EinstDlgPruef, TextSizesComeBackWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {1.0f}));
    anzbohrprofile = 1;
    double* const ort[8] = {&schriftgroessebezeichnung, &schriftgroessehoehen, &schriftgroessetexta1,
                            &schriftgroessetexta2,      &schriftgroesseverfuellung, &schriftgroessetiefen,
                            &schriftgroessetextelinks,  &schriftgroessehomogenbereiche};
    const char* eingabe[8] = {"4.5", "3.5", "3.3", "2.7", "2.2", "2.6", "3.8", "3.1"};
    const double erwartet[8] = {45, 35, 33, 27, 22, 26, 38, 31};
    antwort(QStringLiteral("Schriftgrößen"), [&](Dialog& w) {
        for (int i = 0; i < 8; ++i)
            w.typeText(groesse::feld[i], QString::fromLatin1(eingabe[i]));
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
    for (int i = 0; i < 8; ++i)
        ASSERT_NEAR(*ort[i], erwartet[i], 1e-9) << "size " << i + 1;

    const QString datei = ordner + QStringLiteral("groessen.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    // 20 is none of the expected values, so each size has to come from the file.
    for (int i = 0; i < 8; ++i)
        *ort[i] = 20;
    dokumentladen(datei);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(*ort[i], erwartet[i], 1e-6) << "size " << i + 1;
    // The stored tenths must be shown in millimetres with one decimal again: 45 appears as "4.5",
    // exactly as it was typed.
    antwort(QStringLiteral("Schriftgrößen"), [&](Dialog& w) {
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(s(w.text(groesse::feld[i]).trimmed()), eingabe[i]) << "size " << i + 1;
        w.click(groesse::ok);
    });
    befehlausfuehren(504);
}

// --- "Grundwasser einstellen", "Stifte ändern", "Geländelinie einstellen" --------------

namespace gw
{
constexpr int farbig = 101, farbe = 103, breite = 105, nur = 106, plus = 107, ausbau = 108, ok = 109;
}
namespace gl
{
constexpr int zeigen = 101, links = 103, rechts = 105, ok = 106;
}
namespace st
{
constexpr int fertig = 127, breite1 = 128; // the width of row k is breite1 + k - 1
}

// The two height boxes exclude each other but may both be off, and together they are stored as one
// number; with the second one ticked it is 2. The colour button again stores the values and brings
// the dialog back, which the second answer verifies.
TEST_F(EinstDlgPruef, GroundwaterModesAreExclusiveAndComeBackWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f}));
    anzbohrprofile = 1;
    grundwasserfarbig = NEIN;
    grundwasserhoehenangabe = 0;
    grundwasserabstichokausbau = NEIN;
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        EXPECT_FALSE(w.isEnabled(gw::farbe)) << "no colour while the marks are not coloured";
        w.click(gw::nur);
        w.click(gw::plus);
        EXPECT_FALSE(w.isChecked(gw::nur)) << "at most one of the two boxes";
        EXPECT_TRUE(w.isChecked(gw::plus));
        // The colour button can be used only while the marks are coloured, so this box is ticked
        // before the button is clicked.
        setze(w, gw::farbig, true);
        EXPECT_TRUE(w.isEnabled(gw::farbe));
        setze(w, gw::ausbau, true);
        w.typeText(gw::breite, QStringLiteral("0.35"));
        w.click(gw::farbe);
    });
    farbwahl(0x0000C0u);
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        EXPECT_EQ(w.text(gw::breite).trimmed(), QStringLiteral("0.35"));
        EXPECT_TRUE(w.isChecked(gw::plus));
        EXPECT_TRUE(w.isChecked(gw::ausbau));
        w.click(gw::ok);
    });
    befehlausfuehren(506);
    // Out of range: shown clamped at the next opening.
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        // 3.5 is above the upper limit of the pen width and is stored as 2.00. The next opening
        // shows the limited value, and the test then types 0.35 again for the checks that follow.
        w.typeText(gw::breite, QStringLiteral("3.5"));
        w.click(gw::ok);
    });
    antwort(QStringLiteral("Grundwasser einstellen"), [](Dialog& w) {
        EXPECT_EQ(s(w.text(gw::breite).trimmed()), "2.00");
        w.typeText(gw::breite, QStringLiteral("0.35"));
        w.click(gw::ok);
    });
    // Two runs, one for each of the two answers queued above: the first takes in 3.5, the second
    // shows what became of it.
    befehlausfuehren(506);
    befehlausfuehren(506);
    EXPECT_EQ(grundwasserhoehenangabe, 2);
    EXPECT_EQ(grundwasserfarbig, JA);
    EXPECT_EQ(grundwasserabstichokausbau, JA);
    EXPECT_NEAR(grundwasserstiftbreite, 0.35, 1e-6);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0, 0, 0xC0}));

    const QString datei = ordner + QStringLiteral("grundwasser.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    grundwasserhoehenangabe = 0;
    grundwasserfarbig = NEIN;
    grundwasserabstichokausbau = NEIN;
    grundwasserstiftbreite = 1;
    grundwasserfarbe = {1, 1, 1};
    dokumentladen(datei);
    EXPECT_EQ(grundwasserhoehenangabe, 2);
    EXPECT_EQ(grundwasserfarbig, JA);
    EXPECT_EQ(grundwasserabstichokausbau, JA);
    EXPECT_NEAR(grundwasserstiftbreite, 0.35, 1e-6);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0, 0, 0xC0}));
}

// The rows of the dialog are in a different order from the pens, so each row is tied to its pen
// twice: through a width of its own and through a colour of its own.
TEST_F(EinstDlgPruef, PenRowsReachTheirOwnPens)
{
    // Row k of the dialog and the pen it sets (0: the standard pen).
    struct Zeile {
        const char* knopf;
        int stift;
    };
    const Zeile zeilen[12] = {
        {"&Standard            ", 0}, {"&Schneidkanten       ", 10}, {"&Blattrand           ", 6},
        {"&Bohrprofile         ", 1}, {"&Verfüllungen        ", 8},  {"&Ausbauten           ", 9},
        {"&Rammsondierungen    ", 2}, {"&Drucksondierungen   ", 3},  {"&Messwertdiagramme   ", 4},
        {"&Mehrfachpegel       ", 5}, {"&Gelände             ", 7},  {"&Legenden            ", 11},
    };
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(stifte[i]) << i;
    // The standard pen lives in `stifttabelle[1]`, while the others are objects in `stifte`,
    // numbered from 1 to 11.
    const auto breite = [](int stift) {
        return stift == 0 ? double(stifttabelle[1].penwidth) : double(stifte[stift]->getbreite());
    };
    // Widths 0.05, 0.10, ... 0.60 by row; no range, so 0 and 5.5 too.
    antwort(QStringLiteral("Stifte ändern"), [&](Dialog& w) {
        for (int k = 1; k <= 12; ++k) {
            EXPECT_EQ(s(w.text(100 + buildersteuerungohneblanks(QString::fromUtf8(zeilen[k - 1].knopf))).trimmed()),
                      s(QString::fromUtf8(zeilen[k - 1].knopf).trimmed()))
                << "row " << k;
            w.typeText(st::breite1 + k - 1, QString::number(0.05 * k, 'f', 2));
        }
        // Rows 2 and 12 are typed over with values far apart, 0 and 5.5. Both have to be stored as
        // typed, because pen widths are not limited here, unlike the groundwater pen.
        w.typeText(st::breite1 + 1, QStringLiteral("0"));
        w.typeText(st::breite1 + 11, QStringLiteral("5.5"));
        w.click(st::fertig);
    });
    befehlausfuehren(505);
    for (int k = 1; k <= 12; ++k) {
        const double erwartet = k == 2 ? 0.0 : k == 12 ? 5.5 : 0.05 * k;
        EXPECT_NEAR(breite(zeilen[k - 1].stift), erwartet, 1e-6) << zeilen[k - 1].knopf;
    }
    EXPECT_FALSE(datengesichert);

    // Each colour button opens the colour of its own pen.
    for (int k = 2; k <= 12; ++k) {
        SCOPED_TRACE(zeilen[k - 1].knopf);
        const int stift = zeilen[k - 1].stift;
        // The row number as the red part marks the pen. The colour dialog must then open with k <<
        // 16, for row 3 that is 0x030000; any other value would mean that the button belongs to
        // another pen.
        stifte[stift]->setfarbe({quint8(k), 0, 0});
        antwort(QStringLiteral("Stifte ändern"), [&](Dialog& w) {
            w.click(100 + buildersteuerungohneblanks(QString::fromUtf8(zeilen[k - 1].knopf)));
        });
        platform::queueResponder([k](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
            if (r.kind != platform::ModalKind::ColorDialog)
                return 0;
            auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
            EXPECT_EQ(q.rgb, quint32(k) << 16);
            // The answer carries the row number too, now as the blue part: row 3 gets (0, 255, 3),
            // so that a colour stored in the wrong pen is noticed.
            q.rgb = 0x00FF00u + quint32(k);
            return 1;
        });
        antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) { w.click(st::fertig); });
        befehlausfuehren(505);
        platform::clearResponders();
        EXPECT_EQ(stifte[stift]->getfarbe(), (rcolor_ext{0, 0xFF, quint8(k)}));
    }
}

// Covers both places where pens are kept, the table entry of the standard pen and the pen objects,
// each with a width and a colour. The widths typed are those of rows 1, 4 and 12, which belong to
// the standard pen and to pens 1 and 11.
TEST_F(EinstDlgPruef, PensComeBackWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f}));
    anzbohrprofile = 1;
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        w.typeText(st::breite1, QStringLiteral("0.45"));
        w.typeText(st::breite1 + 3, QStringLiteral("0.7"));
        w.typeText(st::breite1 + 11, QStringLiteral("1.25"));
        w.click(st::fertig);
    });
    befehlausfuehren(505);
    // Two colours are changed within one run of the command: the dialog comes back after each
    // colour dialog, and the last showing is ended with its own button.
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Standard")));
    });
    farbwahl(0x112233u);
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Gelände")));
    });
    farbwahl(0x445566u);
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) { w.click(st::fertig); });
    befehlausfuehren(505);
    ASSERT_EQ(stifte[7]->getfarbe(), (rcolor_ext{0x44, 0x55, 0x66}));
    const QString datei = ordner + QStringLiteral("stifte.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    // All values checked below are changed directly, without the dialog, so that loading has to
    // bring them back into the table as well as into the pen objects.
    stifttabelle[1].penwidth = 0.1f;
    stifte[1]->setbreite(0.1f);
    stifte[11]->setbreite(0.1f);
    stifttabelle[1].r = stifttabelle[1].g = stifttabelle[1].b = 0;
    stifte[7]->setfarbe({0, 0, 0});
    dokumentladen(datei);
    EXPECT_EQ((rcolor_ext{stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b}), (rcolor_ext{0x11, 0x22, 0x33}));
    EXPECT_EQ(stifte[7]->getfarbe(), (rcolor_ext{0x44, 0x55, 0x66}));
    EXPECT_NEAR(stifttabelle[1].penwidth, 0.45, 1e-6);
    EXPECT_NEAR(stifte[1]->getbreite(), 0.7, 1e-6);
    EXPECT_NEAR(stifte[11]->getbreite(), 1.25, 1e-6);
    antwort(QStringLiteral("Stifte ändern"), [](Dialog& w) {
        EXPECT_EQ(w.text(st::breite1).trimmed(), QStringLiteral("0.45"));
        EXPECT_EQ(w.text(st::breite1 + 11).trimmed(), QStringLiteral("1.25"));
        w.pressEscape();
    });
    befehlausfuehren(505);
}

// The dialog runs in feet here, which shows in its labels, while the typed number is stored as it
// stands: 3.25 stays 3.25 and is not converted.
TEST_F(EinstDlgPruef, TerrainLineInFeetAndWithTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(profil(1, {4.0f}));
    anzbohrprofile = 1;
    laengeneinheit = 3;
    gelaendeliniedarstellen = NEIN;
    gelaendelinielinks = 1.5;
    gelaendelinierechts = 2.5;
    antwort(QStringLiteral("Geländelinie einstellen"), [](Dialog& w) {
        EXPECT_NE(antwort::knopf(w, QStringLiteral("Geländelinie (links) [ft]  =")), 0);
        EXPECT_NE(antwort::knopf(w, QStringLiteral("Geländelinie (rechts) [ft] =")), 0);
        EXPECT_FALSE(w.isEnabled(gl::links)) << "the lengths are off while the line is not drawn";
        EXPECT_EQ(w.text(gl::links).trimmed(), QStringLiteral("1.5"));
        // Both lengths can be typed only while the line is switched on, so the box comes first.
        setze(w, gl::zeigen, true);
        EXPECT_TRUE(w.isEnabled(gl::links));
        w.typeText(gl::links, QStringLiteral("3.25"));
        // A negative length is not accepted as it is; it is stored as 0.
        w.typeText(gl::rechts, QStringLiteral("-0.5"));
        w.click(gl::ok);
    });
    befehlausfuehren(507);
    EXPECT_EQ(gelaendeliniedarstellen, JA);
    EXPECT_EQ(gelaendelinielinks, 3.25);
    EXPECT_EQ(gelaendelinierechts, 0.0);

    const QString datei = ordner + QStringLiteral("gelaende.kzq");
    ASSERT_NO_FATAL_FAILURE(dokumentspeichern(datei));
    gelaendeliniedarstellen = NEIN;
    // 9 differs from both saved lengths, including the 0 on the right, so a length that is not
    // loaded is noticed.
    gelaendelinielinks = gelaendelinierechts = 9;
    dokumentladen(datei);
    EXPECT_EQ(gelaendeliniedarstellen, JA);
    EXPECT_EQ(gelaendelinielinks, 3.25);
    EXPECT_EQ(gelaendelinierechts, 0.0);
    laengeneinheit = 0;
}

} // namespace
