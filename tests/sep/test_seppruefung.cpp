// The SEP data of a borehole as the user meets it: SEP files read and
// written through the profile editor ("SEP-Datei" "&laden" and
// "s&peichern"), the head data inside the document and through the object
// clipboard, and what happens with files the reader must refuse or cannot
// take whole, and with targets the writer cannot write.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "dialogs/diajobu.h"
#include "platform/clipboard.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sheet/auswahl.h"
#include "tests/sep/sep_testhilfe.h"
#include "tests/sep/sepbedienung.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <deque>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

// ---------------------------------------------------------------------------
// Files of our own, in the OEM code page and in fixed columns

/// The OEM (code page 850) bytes of a text of plain letters and German umlauts.
QByteArray oem(const QString& s)
{
    // Each QChar becomes exactly one byte, so a column counted in the QString is the same column
    // in the file. A character outside ASCII and the seven listed becomes "?", so a test text that
    // needs another letter has to get its own case here first.
    QByteArray b;
    for (QChar c : s) {
        switch (c.unicode()) {
        case 0x00E4: b += char(0x84); break; // ä
        case 0x00F6: b += char(0x94); break; // ö
        case 0x00FC: b += char(0x81); break; // ü
        case 0x00C4: b += char(0x8E); break; // Ä
        case 0x00D6: b += char(0x99); break; // Ö
        case 0x00DC: b += char(0x9A); break; // Ü
        case 0x00DF: b += char(0xE1); break; // ß
        default: b += char(c.unicode() < 128 ? c.unicode() : '?');
        }
    }
    return b;
}

/// One head line: the prefix, the line number right-aligned in 3 columns,
/// then the values at their columns (1-based); padded to 80 columns unless
/// `kurz`.
QString kopfzeile(const QString& praefix, int n, const std::vector<std::pair<int, QString>>& felder,
                  bool kurz = false)
{
    // With the ten-character prefix used here the number ends at column 13, so the first value can
    // stand at column 14. A number of four digits would push that start one column further.
    QString s = praefix + QString::number(n).rightJustified(3, QLatin1Char(' '));
    for (const auto& [spalte, wert] : felder) {
        // The line is stretched to the end of the value before it is set, because QString::replace
        // does nothing at a position beyond the end. For {14, "1"} on a fresh line of 13
        // characters it is padded to 14 and the character at index 13 is replaced. A value set
        // later overwrites what an earlier one left in the same columns.
        if (s.size() < spalte - 1 + wert.size())
            s = s.leftJustified(spalte - 1 + wert.size(), QLatin1Char(' '));
        s.replace(spalte - 1, wert.size(), wert);
    }
    // leftJustified pads but does not cut, so values that reach past column 80 would give a longer
    // line.
    if (!kurz)
        s = s.leftJustified(80, QLatin1Char(' '));
    return s;
}

/// A SEP file: the comment, 25 head lines and the physical layer lines.
struct Sepdatei {
    // Put before the head lines when bytes() runs, but before a layer line already when schicht()
    // is called. A test that changes the prefix for the whole file must therefore clear the layer
    // lines and add them again afterwards.
    QString praefix = QStringLiteral("5824IG0042");
    QString kommentar = QStringLiteral("Erkundung Nordfeld, Bohrgut geprüft");
    // Head line number (1 to 25) to its values, each with a 1-based column. A line without an
    // entry is still written, with prefix and number alone, since the reader counts on the
    // position of the lines.
    std::map<int, std::vector<std::pair<int, QString>>> kopf;
    QStringList schichtzeilen; ///< the physical lines after the head, prefix included
    QByteArray zeilenende = "\r\n";
    bool kurzekopfzeilen = false;

    /// Adds a record split into physical lines at the given texts.
    void schicht(const QStringList& teile)
    {
        // The number follows from the lines already collected, so it runs on across calls. In
        // nordfeld() the second call adds two lines, and the three records take the numbers 100,
        // 101 and 102, and 103. The "$" that ends a record is part of the text the caller passes,
        // which is how a test can leave it out.
        for (const QString& t : teile)
            schichtzeilen << praefix + QString::number(100 + int(schichtzeilen.size())) + t;
    }
    // Builds the file anew on each call from the current fields, so a test may change a field of a
    // copy of nordfeld() and write it at once. The comment line carries neither prefix nor number.
    QByteArray bytes() const
    {
        QByteArray b = oem(kommentar) + zeilenende;
        for (int n = 1; n <= 25; ++n) {
            const auto it = kopf.find(n);
            b += oem(kopfzeile(praefix, n, it == kopf.end() ? std::vector<std::pair<int, QString>>{} : it->second,
                               kurzekopfzeilen || n > 21)) +
                 zeilenende;
        }
        for (const QString& z : schichtzeilen)
            b += oem(z) + zeilenende;
        return b;
    }
    // A failed ASSERT leaves this function alone; the calling test goes on and meets the missing
    // file in its own checks. The QFile closes at the end of the function, so the bytes are on
    // disk before the program reads them.
    void schreiben(const QString& pfad) const
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes());
    }
};

/// The file of the first tests: an IG borehole with a filled head and three
/// layers, the second split over two physical lines.
Sepdatei nordfeld()
{
    Sepdatei d;
    // Several values touch without a blank between them, for example 16 to 22 and 23 to 29, so a
    // reader that is one column off gets wrong digits in both. The height fills its seven columns
    // 32 to 38 with leading blanks.
    d.kopf[1] = {{14, QStringLiteral("1")},        {15, QStringLiteral("L")},       {16, QStringLiteral("3512345")},
                 {23, QStringLiteral("5798765")},  {30, QStringLiteral("1")},       {31, QStringLiteral("K")},
                 {32, QStringLiteral("  12.50")},  {54, QStringLiteral("BK")},      {56, QStringLiteral("0")},
                 {57, QStringLiteral("1")},        {58, QStringLiteral("Hinweis A")}, {73, QStringLiteral("B")}};
    // This is 29 characters long on purpose: a profile name keeps 25, so it comes back as "Bohrung
    // Nordfeld Abschnit".
    d.kopf[2] = {{15, QStringLiteral("Bohrung Nordfeld Abschnitt 17")}};
    d.kopf[3] = {{15, QStringLiteral("Musterstadt")}};
    d.kopf[5] = {{15, QStringLiteral("Stadtwerke")}, {60, QStringLiteral("1")}, {61, QStringLiteral("0")}};
    d.kopf[6] = {{15, QStringLiteral("Neubau Brücke Süd")}, {56, QStringLiteral("Müller")}};
    d.kopf[8] = {{15, QStringLiteral("01032021")}, {24, QStringLiteral("05032021")}, {42, QStringLiteral("Schäfer")}};
    d.kopf[12] = {{15, QStringLiteral("Bohr GmbH")}};
    d.kopf[13] = {{15, QStringLiteral("Rammkern")}, {56, QStringLiteral("5.0")}, {62, QStringLiteral("100")},
                  {68, QStringLiteral("0")}, {71, QStringLiteral("0")}};
    // The groundwater depth is given with a comma and is written back with a point. The bytes of
    // this file therefore differ from what the program writes for the same profile.
    d.kopf[20] = {{15, QStringLiteral("  2,5")}, {21, QStringLiteral("05032021")}};
    d.kopf[21] = {{14, QStringLiteral("150321")}, {34, QStringLiteral("Deutung 2021")}};
    d.kopf[24] = {{14, QStringLiteral("Bearbeiterin A")}};
    d.schicht({QStringLiteral("1.20/qh/fS;u2/f/br$")});
    d.schicht({QStringLiteral("3.50/qh/fS;"), QStringLiteral("u2/f/br/feu4,wu2$")});
    d.schicht({QStringLiteral("5.00//S///kos5,et$")});
    return d;
}

// A file that cannot be opened gives the same empty array as an empty file. Tests that compare two
// results should first make sure that one of them holds something.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

/// The lines of a file without their line ends.
QList<QByteArray> zeilen(const QByteArray& b)
{
    // Splitting "a\r\nb\r\n" gives "a\r", "b\r" and an empty rest; the rest goes and the CRs are
    // cut. One empty element at most is removed, so blank lines before it still count. For a SEP
    // file index 0 is the comment, which makes index n head line n and index 26 the first layer
    // line.
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    return z;
}

/// What the program showed while a command ran.
struct Gesehen {
    QStringList meldungen; ///< title + "/" + text of each box
    QStringList vorschlaege; ///< the names the file dialogs proposed
    QStringList dialoge;   ///< titles of the dialogs
    QString alles() const
    {
        return meldungen.join(QStringLiteral(" || ")) + QStringLiteral(" ## ") + dialoge.join(QStringLiteral(" | "));
    }
};

using sepbedienung::eintrag;
using sepbedienung::istmeldung;
using sepbedienung::knopf;
using sepbedienung::Schritt;

/// Chooses `pfad` in a file dialog; an empty path cancels it.
Schritt datei(const QString& pfad, Gesehen* g = nullptr)
{
    // The step keeps the bare pointer `g`, so the object behind it must live until the command has
    // run. A return of 0 cancels the dialog and 1 accepts it.
    return [pfad, g](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << r.title.toStdString() << " / " << r.text.toStdString();
        // EXPECT notes the failure but goes on, and the cast below is valid for a file dialog
        // alone. ASSERT cannot be used here because the lambda returns a value.
        if (r.kind != platform::ModalKind::FileDialog)
            return 0;
        auto* f = static_cast<platform::FileDialogRequest*>(r.object);
        // The proposal is noted before the dialog is cancelled or accepted. Without a "/"
        // lastIndexOf gives -1, and mid(0) then takes the whole text.
        if (g)
            g->vorschlaege << f->fileText.mid(f->fileText.lastIndexOf(u'/') + 1);
        if (pfad.isEmpty())
            return 0;
        f->selectedFiles = QStringList{pfad};
        return 1;
    };
}

/// Notes a box (title "/" its lines, each ending in "|") and presses the
/// button whose caption starts with `knopf` (empty: the first one).
int meldungbeantworten(platform::ModalRequest& r, QStringList& meldungen, const QString& knopf)
{
    if (r.kind == platform::ModalKind::MessageBox) {
        meldungen << r.title + QLatin1Char('/') + r.text;
        // Buttons of a message box are answered by their 1-based position, so 1 is the first.
        if (knopf.isEmpty())
            return 1;
        // The caption is copied before the "&" is taken out, which leaves the request as it was.
        // `knopf` itself has to be given without "&": "Abbruch" finds "&Abbruch" as well as
        // "Abbruch".
        for (int i = 0; i < r.buttons.size(); ++i)
            if (QString(r.buttons[i]).remove(QLatin1Char('&')).trimmed().startsWith(knopf))
                return i + 1;
        ADD_FAILURE() << "no button " << knopf.toStdString() << " in " << r.text.toStdString();
        return 1;
    }
    // What is not a message box here must be a dialog built from a template. Such boxes have no
    // text of their own, so it is gathered from the controls that are not push buttons and hold
    // more than blanks. The first text stands directly behind the "/" of the title, which a test
    // can use to check how a message begins.
    auto* d = static_cast<platform::TemplateDialog*>(r.object);
    QString text;
    QList<int> knoepfe;
    for (int id : d->ids()) {
        const auto typ = d->type(id);
        if (typ == platform::DialogControlType::PushButton || typ == platform::DialogControlType::DefaultButton)
            knoepfe << id;
        else if (!d->text(id).trimmed().isEmpty())
            text += d->text(id) + QLatin1Char('|');
    }
    meldungen << d->title() + QLatin1Char('/') + text;
    // value(0) gives 0 if there is no button at all, and 0 stands for "none" from here on: the box
    // is then left with Escape, so that the command cannot hang.
    int id = knoepfe.value(0);
    if (!knopf.isEmpty()) {
        id = 0;
        // The condition on `id` keeps the first match when several captions start with `knopf`.
        for (int k : knoepfe)
            if (d->text(k).remove(QLatin1Char('&')).trimmed().startsWith(knopf) && id == 0)
                id = k;
        EXPECT_NE(id, 0) << "no button " << knopf.toStdString() << " in " << text.toStdString();
    }
    // A template dialog is ended by the click itself; the 0 returned afterwards is not a choice of
    // button, unlike the value returned for a message box.
    if (id)
        d->click(id);
    else
        d->pressEscape();
    return 0;
}

/// Runs `befehl` with the user's steps; every message box in between is
/// noted and answered with its button `knopf` (empty: the first) without
/// taking a step. Steps left over, or dialogs beyond the steps, fail the
/// test; a dialog beyond the steps is closed the way out ("fe&rtig",
/// "zur &Menüleiste", Escape).
Gesehen bedienen(int befehl, std::vector<Schritt> schritte, const QString& knopf = QString())
{
    Gesehen g;
    // Steps and notes are held through shared pointers because the queued responders are copies of
    // one lambda. They all have to take from the same list of steps and write into the same
    // record.
    auto rest = std::make_shared<std::deque<Schritt>>(schritte.begin(), schritte.end());
    auto gesehen = std::make_shared<Gesehen>();
    for (int i = 0; i < 60; ++i)
        platform::queueResponder([rest, gesehen, knopf](platform::ModalRequest& r) {
            // Boxes are sorted out before the steps are touched. A question such as the one about
            // unsaved data thus does not shift the steps; it shows up in `meldungen`, where the
            // test has to look for it.
            if (istmeldung(r))
                return meldungbeantworten(r, gesehen->meldungen, knopf);
            gesehen->dialoge << r.title;
            if (!rest->empty()) {
                // The step is taken off the list before it runs. If its click opens the next
                // dialog from inside the call, that dialog then meets the following step and not
                // this one again.
                Schritt s = rest->front();
                rest->pop_front();
                return s(r);
            }
            ADD_FAILURE() << "a dialog beyond the steps: " << r.title.toStdString();
            // The failure is already noted; this merely finds a way out so that the run ends. The
            // lookup gives 0 if the entry is not there, otherwise its number, to which 100 is
            // added for the control. The editor's exit is tried before that of the selection
            // dialog.
            if (r.kind == platform::ModalKind::TemplateDialog) {
                auto* d = static_cast<platform::TemplateDialog*>(r.object);
                if (int n = buildersteuerungohneblanks(QStringLiteral("fe&rtig")))
                    d->click(100 + n);
                else if (int m = buildersteuerungohneblanks(QStringLiteral("zur &Menüleiste")))
                    d->click(100 + m);
                else
                    d->pressEscape();
            }
            return 0;
        });
    // The command returns after its dialogs have been answered, so the list of steps can be judged
    // right behind it. What is left in the queue is cleared first, or it would answer dialogs of
    // the next command.
    befehlausfuehren(befehl);
    platform::clearResponders();
    EXPECT_TRUE(rest->empty()) << rest->size() << " steps were not reached; shown: "
                               << gesehen->alles().toStdString();
    g = *gesehen;
    return g;
}

/// The profile editor: entry `profil` of the selection dialog (4 a new
/// profile, 5 the first one), then `schritte` in its menu, then out.
Gesehen imeditor(int profil, std::vector<Schritt> schritte, const QString& meldungsknopf = QString())
{
    // Profile n has entry 4 + n, so 5 is the first and 6 the second. After "fe&rtig" the selection
    // dialog appears once more, which is why a last step leaves it by entry 2. A test whose steps
    // end early, say at a cancelled file dialog, still passes through both exits.
    schritte.insert(schritte.begin(), eintrag(profil));
    schritte.push_back(knopf("fe&rtig"));
    schritte.push_back(eintrag(2)); // "zur &Menüleiste"
    return bedienen(305, std::move(schritte), meldungsknopf);
}

/// "&laden" of the SEP file in the editor menu.
std::vector<Schritt> sepladen(const QString& pfad)
{
    return {knopf("&laden"), datei(pfad)};
}

/// "s&peichern" of the SEP file: the type, its head page with OK, the file.
std::vector<Schritt> sepspeichern(const char* typ, const QString& pfad, Gesehen* g = nullptr)
{
    // There is one "&OK" here, which fits a type with a single head page. Types with more pages
    // need a list of their own with one "&OK" for each page, or the file step would meet a head
    // page.
    return {knopf("s&peichern"), knopf(typ), knopf("&OK"), datei(pfad, g)};
}

/// Everything of a profile that a SEP read may change, as text.
QString profilbild(const rks& p)
{
    // The name comes first and so forms the first line of the picture;
    // AFailedOrCancelledWriteLeavesNoHalfFileAndSaysSo takes it from there.
    QStringList s;
    s << p.bez << p.hoehetext << p.gwpnb_str << QString::number(p.schct) << QString::number(double(p.myhoehe));
    for (int i = 1; i <= p.schct; ++i)
        s << QString::number(double(p.lage(i).tiefe)) + QLatin1Char(' ') + p.lage(i).ftxt;
    // Runs over all the lines the SEP data can hold and not just up to `schct`, so that text left
    // behind the last layer shows up too. The line number goes into the picture, which makes a
    // line that moved differ from one that stayed.
    for (int i = 1; i <= kSepZeilenMax; ++i)
        if (!p.sepdat->getsep(i).isEmpty())
            s << QStringLiteral("%1:%2:").arg(i).arg(p.sepdat->holemitsep(i)) + p.sepdat->getsep(i);
    // An entry of the table points either to a text member or to a single-character member;
    // `w.text` is null in the second case.
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte())
        s << (w.text ? (*p.sepdat).*w.text : QString((*p.sepdat).*w.zeichen));
    return s.join(QLatin1Char('\n'));
}

/// The 121 head values of a SEP data object.
QStringList kopfwerte(const tsepdat& d)
{
    // The order is that of the table, so two lists can be compared by index, and index i is head
    // value i + 1 in the failure messages.
    QStringList s;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte())
        s << (w.text ? d.*w.text : QString(d.*w.zeichen));
    return s;
}

/// Gives every head value of `d` a text (or character) of its own; `zusatz`
/// is appended to the texts.
void kopffuellen(tsepdat& d, const QString& zusatz)
{
    int i = 0;
    for (const tsepdat::Kopfwert& w : tsepdat::kopfwerte()) {
        ++i;
        // The number in the text tells two values apart if a reader or writer mixes them up. Value
        // 12 with the addition " Grün " becomes "W12 Grün ", whose last blank also shows whether
        // blanks at the end are kept.
        if (w.text)
            d.*w.text = QStringLiteral("W%1%2").arg(i).arg(zusatz);
        else
            d.*w.zeichen = QChar(u'A' + (i % 26));
    }
}

// Each test gets a program started afresh with its own configuration folder and its own folder for
// files, so no test sees the profiles or settings of another. The tests drive it through command
// numbers and answered dialogs and then look at the global profile list, which counts from 1.
class SepPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the program starts, so that the start already works with the test folder and
        // not with the settings of the user.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        // The pointer is checked before it is used in the next line. Without the table of short
        // texts loaded there the layers could not be interpreted, and the tests expect an
        // interpreted text for each of them.
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        ordner = platform::newTestFolder();
        // Tests append file names directly, so the folder has to end in exactly one slash.
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
        // With this flag false, loading asks about unsaved data first, and that box would count
        // among the messages. The tests set it again before most commands because what ran before
        // may have changed it.
        datengesichert = true;
    }
    void TearDown() override
    {
        // Done here because TearDown also runs after a failed ASSERT. A file still marked
        // unchangeable could not be deleted with its folder.
        for (const QString& f : gesperrt)
            unveraenderlich(f, false);
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    /// A new profile read from `pfad` through the editor.
    Gesehen neuesprofil(const QString& pfad)
    {
        // Entry 4 makes a new profile, which lands at the end of the list. Tests that call this
        // repeatedly find their result at bohrprofile[anzbohrprofile].
        datengesichert = true;
        return imeditor(4, sepladen(pfad));
    }
    QString ordner;
    // Files made unchangeable by a test. A path belongs in here as soon as the lock is set, before
    // the next check that may end the test.
    QStringList gesperrt;
};

} // namespace

// ---------------------------------------------------------------------------
// Reading a SEP file into a profile

TEST_F(SepPruefung, AFileOfOurOwnLandsInTheProfile)
{
    const QString pfad = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(pfad);
    const Gesehen g = neuesprofil(pfad);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& p = *bohrprofile[1];

    // Name (the first 25 characters), height and groundwater depth.
    EXPECT_EQ(p.bez.toStdString(), "Bohrung Nordfeld Abschnit");
    EXPECT_EQ(p.hoehetext.trimmed().toStdString(), "12.50 mNN");
    EXPECT_FLOAT_EQ(p.myhoehe, 12.5f);
    EXPECT_EQ(p.gwpnb_str.trimmed().toStdString(), "2.5") << "the comma of the file becomes a point";
    EXPECT_FLOAT_EQ(p.gwpnb, 2.5f);

    // Three layers, the second joined from its two physical lines, all of
    // them SEP short texts and interpreted.
    ASSERT_EQ(p.schct, 3);
    EXPECT_EQ(p.sepdat->getsep(1).toStdString(), "1.20/qh/fS;u2/f/br$");
    EXPECT_EQ(p.sepdat->getsep(2).toStdString(), "3.50/qh/fS;u2/f/br/feu4,wu2$");
    EXPECT_EQ(p.sepdat->getsep(3).toStdString(), "5.00//S///kos5,et$");
    EXPECT_TRUE(p.sepdat->getsep(4).isEmpty());
    // The array counts from 0 and the layers from 1, hence the i - 1 below.
    const float tiefen[] = {1.2f, 3.5f, 5.0f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(p.sepdat->mitsepkurz(i)) << i;
        EXPECT_FLOAT_EQ(p.lage(i).tiefe, tiefen[i - 1]) << i;
        EXPECT_FALSE(p.lage(i).ftxt.isEmpty()) << "layer " << i << " was not interpreted";
    }

    // The head as it stands in the file's columns, blanks included.
    const tsepdat& d = *p.sepdat;
    EXPECT_EQ(d.artderdatei, ig_);
    EXPECT_EQ(d.comment.toStdString(), "Erkundung Nordfeld, Bohrgut geprüft");
    // Map number and archive number are cut out of the line prefix "5824IG0042": characters 1 to 4
    // and 7 to 10, with the type code between them.
    EXPECT_EQ(d.tk.toStdString(), "5824");
    EXPECT_EQ(d.arnum.toStdString(), "0042");
    EXPECT_EQ(d.koordsystem, QLatin1Char('1'));
    EXPECT_EQ(d.koordfindung, QLatin1Char('L'));
    EXPECT_EQ(d.rechtswert.toStdString(), "3512345");
    EXPECT_EQ(d.hochwert.toStdString(), "5798765");
    EXPECT_EQ(d.hoehenfindung, QLatin1Char('K'));
    EXPECT_EQ(d.hoehezuNN.toStdString(), "  12.50");
    EXPECT_EQ(d.aufschlussart.toStdString(), "BK");
    EXPECT_EQ(d.datensicherheit, QLatin1Char('1'));
    // Fields keep the full width of their columns: 15 characters for 58 to 72 here, and 8 for 73
    // to 80 in the next line. Comparing them untrimmed shows that no neighbour was cut into.
    EXPECT_EQ(d.dateihinweise.toStdString(), "Hinweis A      ");
    EXPECT_EQ(d.aufschlussbez.toStdString(), "B       ");
    EXPECT_EQ(d.ortderbohrung.trimmed().toStdString(), "Musterstadt");
    EXPECT_EQ(d.ortderbohrung.size(), 40);
    EXPECT_EQ(d.kopfok, QLatin1Char('1'));
    EXPECT_EQ(d.schichtok, QLatin1Char('0'));
    EXPECT_EQ(d.projekt.trimmed().toStdString(), "Neubau Brücke Süd") << "head lines come from the OEM code page";
    EXPECT_EQ(d.autor.trimmed().toStdString(), "Müller");
    EXPECT_EQ(d.bohrzeitvon.toStdString(), "01032021");
    EXPECT_EQ(d.bohrzeitbis.toStdString(), "05032021");
    EXPECT_EQ(d.bearbeiter.trimmed().toStdString(), "Schäfer");
    EXPECT_EQ(d.bohrfirma.trimmed().toStdString(), "Bohr GmbH");
    EXPECT_EQ(d.endteufe.toStdString(), "5.0  ");
    EXPECT_EQ(d.enddurchmesser.toStdString(), "100  ");
    EXPECT_EQ(d.datumdergwmessung.toStdString(), "05032021");
    EXPECT_EQ(d.z21datumderbearbeitung.toStdString(), "150321");
    EXPECT_EQ(d.namejahrderinterpretation.toStdString(), "Deutung 2021   ");
    EXPECT_EQ(d.z24bearbeiter1.toStdString(), "Bearbeiterin A   ");
}

TEST_F(SepPruefung, EachSurveyTypeIsTakenFromColumnFiveOfTheFirstHeadLine)
{
    // The cases cover each code in columns 5 and 6, a line that holds a second code behind the
    // first ("5824SEIG42" is SE, not IG), and a first head line without a known code that begins
    // with "1". The last is accepted and leaves the type alone, which is IG for a new profile.
    struct Fall {
        const char* praefix;
        tartderdatei typ;
    };
    // The type of the line that begins with "1" is the one the profile had.
    const Fall faelle[] = {
        {"5824GE0042", ge_}, {"5824SE0042", se_}, {"5824HY0042", hy_}, {"5824BV0042", bv_},
        {"5824IG0042", ig_}, {"5824SEIG42", se_}, {"1824XX0042", ig_},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.praefix);
        Sepdatei d = nordfeld();
        d.praefix = QString::fromLatin1(f.praefix);
        // The layer lines of nordfeld() already carry its IG prefix. They are built again so that
        // the whole file has the prefix of the case.
        d.schichtzeilen.clear();
        d.schicht({QStringLiteral("1.20/qh/fS;u2/f/br$")});
        d.schicht({QStringLiteral("2.00//S///kos5,et$")});
        const QString pfad = ordner + QStringLiteral("typ.txt");
        d.schreiben(pfad);
        const Gesehen g = neuesprofil(pfad);
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        // Every case adds one more profile, so the count is just a lower limit and the last
        // profile is the one to look at.
        ASSERT_GE(anzbohrprofile, 1);
        const rks& p = *bohrprofile[anzbohrprofile];
        EXPECT_EQ(p.sepdat->artderdatei, f.typ);
        EXPECT_EQ(p.schct, 2);
        EXPECT_EQ(p.sepdat->getsep(2).toStdString(), "2.00//S///kos5,et$");
    }
}

TEST_F(SepPruefung, ShortHeadLinesAndUnixLineEndsAreRead)
{
    struct Fall {
        const char* name;
        std::function<void(Sepdatei&)> aendern;
    };
    // Without padding, a head line that has no values ends right after its number at column 13.
    // The reader must then supply the missing columns and must not run on into the next line.
    const Fall faelle[] = {
        {"head lines not padded to 80 columns", [](Sepdatei& d) { d.kurzekopfzeilen = true; }},
        {"line ends of a single LF", [](Sepdatei& d) { d.zeilenende = "\n"; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Sepdatei d = nordfeld();
        f.aendern(d);
        const QString pfad = ordner + QStringLiteral("fall.IG");
        d.schreiben(pfad);
        const Gesehen g = neuesprofil(pfad);
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        ASSERT_GE(anzbohrprofile, 1);
        const rks& p = *bohrprofile[anzbohrprofile];
        EXPECT_EQ(p.bez.toStdString(), "Bohrung Nordfeld Abschnit");
        EXPECT_FLOAT_EQ(p.myhoehe, 12.5f);
        ASSERT_EQ(p.schct, 3);
        EXPECT_EQ(p.sepdat->getsep(2).toStdString(), "3.50/qh/fS;u2/f/br/feu4,wu2$");
        EXPECT_EQ(p.sepdat->getsep(3).toStdString(), "5.00//S///kos5,et$");
        EXPECT_EQ(p.sepdat->projekt.trimmed().toStdString(), "Neubau Brücke Süd");
        EXPECT_EQ(p.sepdat->kopfok, QLatin1Char('1'));
    }
}

// ---------------------------------------------------------------------------
// Writing it back

TEST_F(SepPruefung, FileWrittenReadAndWrittenAgainIsTheSameByteForByte)
{
    // The document has a name: the save dialog proposes it with the type's
    // extension.
    const QString dokument = ordner + QStringLiteral("baufeld.kzq");
    // Command 105 saves the document under the path chosen in the dialog, which also gives it its
    // name.
    bedienen(105, {datei(dokument)});
    ASSERT_EQ(QDir::cleanPath(dokumentname), QDir::cleanPath(dokument));

    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);

    Gesehen g1;
    const QString eins = ordner + QStringLiteral("eins.IG");
    datengesichert = true;
    Gesehen g = imeditor(5, sepspeichern("Ingenieurgeologie (&IG)", eins, &g1));
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    EXPECT_EQ(g1.vorschlaege.value(0).toStdString(), "baufeld.IG");
    const QByteArray a = inhalt(eins);
    // Without this, two failed writes would compare as equal at the end, since inhalt() gives an
    // empty array for a missing file.
    ASSERT_FALSE(a.isEmpty());

    // The layout: comment, 25 head lines (1 to 21 of 80 columns), then the
    // layer records numbered from 100 without gaps, every line carrying the
    // prefix with the type code.
    const QList<QByteArray> z = zeilen(a);
    // 26 lines are the comment and the head; the three records need at least one line each. How
    // many lines the writer breaks them into is left open.
    ASSERT_GE(z.size(), 26 + 3);
    EXPECT_EQ(z[0], oem(nordfeld().kommentar));
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(z[n].left(13), "5824IG0042" + QByteArray::number(n).rightJustified(3, ' ')) << n;
        if (n <= 21)
            EXPECT_EQ(z[n].size(), 80) << n;
        else
            EXPECT_LE(z[n].size(), 80) << n;
    }
    // mid() counts from 0, so index 31 with length 7 is columns 32 to 38 of the file.
    EXPECT_EQ(z[1].mid(31, 7), "  12.50");
    EXPECT_EQ(z[2].mid(14, 40).trimmed(), "Bohrung Nordfeld Abschnit");
    EXPECT_EQ(z[6].mid(14, 40).trimmed(), oem(QStringLiteral("Neubau Brücke Süd")));
    // The file that was read had "  2,5" here. Because of this, and the name cut to 25 characters,
    // the test compares the first written file with the second and not with the source.
    EXPECT_EQ(z[20].mid(14, 5), "  2.5");
    QByteArray schichten;
    for (int i = 26; i < z.size(); ++i) {
        EXPECT_EQ(z[i].left(13), "5824IG0042" + QByteArray::number(100 + i - 26)) << i;
        EXPECT_LE(z[i].size(), 80) << i;
        // The "|" marks where a physical line ended. Below, "$|" is the end of a record and
        // becomes a line break, while a "|" left over is a break inside a record and is dropped:
        // "3.50/…/feu4,|wu2$|" becomes one line. The layer texts must not contain "|" themselves
        // for this to work.
        schichten += z[i].mid(13) + '|';
    }
    // Each record is the layer as it was read, ending in "$"; the last one
    // carries the final-depth mark once.
    EXPECT_EQ(schichten.replace("$|", "$\n").replace("|", "").toStdString(),
              "1.20/qh/fS;u2/f/br$\n3.50/qh/fS;u2/f/br/feu4,wu2$\n5.00//S///kos5,et$\n");

    // Read into a second profile and written from there: the same bytes.
    neuesprofil(eins);
    ASSERT_EQ(anzbohrprofile, 2);
    const QString zwei = ordner + QStringLiteral("zwei.IG");
    datengesichert = true;
    // Entry 6 is the second profile, the one that was read from the file just written.
    g = imeditor(6, sepspeichern("Ingenieurgeologie (&IG)", zwei));
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    const QByteArray b = inhalt(zwei);
    EXPECT_EQ(b.toStdString(), a.toStdString());
}

TEST_F(SepPruefung, UmlautsOfAFreeTextInALayerSurviveTheRoundTrip)
{
    Sepdatei d = nordfeld();
    d.schichtzeilen.clear();
    d.schicht({QStringLiteral("1.20/qh/fS;u2/f/br/'Gerölle, Wurzelreste'$")});
    d.schicht({QStringLiteral("5.00//S///kos5,et$")});
    const QString quelle = ordner + QStringLiteral("frei.IG");
    d.schreiben(quelle);
    Gesehen g = neuesprofil(quelle);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    ASSERT_EQ(anzbohrprofile, 1);
    // The free text in quotes holds a comma and a blank, and "ö" must have been converted from its
    // code page byte.
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(1).toStdString(), "1.20/qh/fS;u2/f/br/'Gerölle, Wurzelreste'$");

    const QString eins = ordner + QStringLiteral("eins.IG");
    datengesichert = true;
    g = imeditor(5, sepspeichern("Ingenieurgeologie (&IG)", eins));
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    const QByteArray a = inhalt(eins);
    // Checked on the raw bytes: "ö" has to be 0x94. A file in another encoding that the program
    // could read back itself would pass the comparison of the profiles and fail here.
    EXPECT_TRUE(a.contains(oem(QStringLiteral("'Gerölle, Wurzelreste'")))) << "written in the OEM code page";
    neuesprofil(eins);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->sepdat->getsep(1).toStdString(), bohrprofile[1]->sepdat->getsep(1).toStdString());
    const QString zwei = ordner + QStringLiteral("zwei.IG");
    datengesichert = true;
    imeditor(6, sepspeichern("Ingenieurgeologie (&IG)", zwei));
    EXPECT_EQ(inhalt(zwei).toStdString(), a.toStdString());
}

TEST_F(SepPruefung, HeightAndGroundwaterDepthInTheirColumnsAndBack)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    // Each case gives the texts as typed, the columns expected in the file and the numbers
    // expected after reading. The last two may differ from the input because the file holds two
    // decimals of the height and one of the depth: 123.456 is written as " 123.46" and read as
    // 123.46, 12.25 is written as " 12.3" and read as 12.3.
    struct Fall {
        const char* hoehe;
        const char* gw;
        const char* spalten32bis38; ///< the height as written
        const char* spalten15bis19; ///< the groundwater depth as written (line 20)
        float gelesenhoehe;
        float gelesengw; ///< -1: no groundwater
    };
    const Fall faelle[] = {
        {"0", "0", "  -0.00", "  0.0", 0.0f, 0.0f},
        {"123.456", "2,5", " 123.46", "  2.5", 123.46f, 2.5f},
        {"-12.5", "12.25", " -12.50", " 12.3", -12.5f, 12.3f},
        {"101.5", "", " 101.50", "     ", 101.5f, -1.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.hoehe);
        rks& p = *bohrprofile[1];
        p.hoehetext = QString::fromUtf8(f.hoehe);
        p.gwpnb_str = QString::fromUtf8(f.gw);
        // As the basic-data dialog leaves them: the number beside its text.
        p.myhoehe = QString::fromUtf8(f.hoehe).toFloat();
        // toFloat accepts a point alone, so "2,5" would give 0 without the replacement. An empty
        // text means no groundwater, which the number expresses as -1 and the file as five blanks.
        p.gwpnb = p.gwpnb_str.isEmpty() ? -1.0f : QString(p.gwpnb_str).replace(u',', u'.').toFloat();
        const QString ziel = ordner + QStringLiteral("h.IG");
        // Removed so that a write that did not happen leaves no file of the previous case to be
        // measured.
        QFile::remove(ziel);
        datengesichert = true;
        const Gesehen g = imeditor(5, sepspeichern("Ingenieurgeologie (&IG)", ziel));
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        const QList<QByteArray> z = zeilen(inhalt(ziel));
        ASSERT_GE(z.size(), 21);
        EXPECT_EQ(z[1].mid(31, 7).toStdString(), f.spalten32bis38);
        EXPECT_EQ(z[20].mid(14, 5).toStdString(), f.spalten15bis19);

        neuesprofil(ziel);
        // Each pass reads into a further new profile, while profile 1 stays the source for all
        // cases.
        const rks& q = *bohrprofile[anzbohrprofile];
        EXPECT_NEAR(q.myhoehe, f.gelesenhoehe, 1e-4);
        EXPECT_NEAR(q.gwpnb, f.gelesengw, 1e-4) << q.gwpnb_str.toStdString();
    }
}

TEST_F(SepPruefung, AFileWithoutLayersGivesAProfileWithoutLayers)
{
    Sepdatei d = nordfeld();
    d.schichtzeilen.clear();
    const QString pfad = ordner + QStringLiteral("kopf.IG");
    d.schreiben(pfad);
    const Gesehen g = neuesprofil(pfad);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    ASSERT_EQ(anzbohrprofile, 1);
    // The SEP data count their own lines, independently of `schct`, which may be 1 because of the
    // placeholder layer.
    EXPECT_EQ(bohrprofile[1]->sepdat->getanzahl(), 0);
    // The layout step gives a profile without layers its one placeholder.
    EXPECT_LE(bohrprofile[1]->schct, 1);
    if (bohrprofile[1]->schct == 1) {
        EXPECT_FLOAT_EQ(bohrprofile[1]->lage(1).tiefe, 0.01f);
    }
    EXPECT_EQ(bohrprofile[1]->bez.toStdString(), "Bohrung Nordfeld Abschnit");
    EXPECT_TRUE(bohrprofile[1]->sepdat->getsep(1).isEmpty());
}

TEST_F(SepPruefung, EveryTypeIsWrittenWithItsCodeReadAndWrittenAgainTheSame)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    struct Fall {
        const char* knopf;
        const char* code;
        tartderdatei typ;
        int seiten; ///< head pages of the type
    };
    const Fall faelle[] = {
        {"Allgemeine Geologie (&GE)", "GE", ge_, 1},
        {"Rohstofferkundung (&SE)", "SE", se_, 1},
        {"Hydrogeologie (&HY)", "HY", hy_, 6},
        {"Erdölgeologie (&BV)", "BV", bv_, 3},
    };
    // The number of "&OK" steps follows the head pages of the type, 6 for HY and 1 for GE. With
    // one too few, the file step would meet a head page and fail; with one too many, the step
    // would meet the file dialog.
    auto speichern = [](const Fall& f, const QString& ziel) {
        std::vector<Schritt> s{knopf("s&peichern"), knopf(f.knopf)};
        for (int i = 0; i < f.seiten; ++i)
            s.push_back(knopf("&OK"));
        s.push_back(datei(ziel));
        return s;
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        const QString ziel = ordner + QStringLiteral("typ.") + QLatin1String(f.code);
        datengesichert = true;
        Gesehen g = imeditor(5, speichern(f, ziel));
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        const QByteArray a = inhalt(ziel);
        const QList<QByteArray> z = zeilen(a);
        ASSERT_GE(z.size(), 29);
        // Starts at 1 because the comment line has no prefix. Index 4 with length 2 is the type
        // code in columns 5 and 6.
        for (int i = 1; i < z.size(); ++i)
            EXPECT_EQ(z[i].mid(4, 2).toStdString(), f.code) << i;
        neuesprofil(ziel);
        const int nr = anzbohrprofile;
        ASSERT_GE(nr, 2);
        const rks& p = *bohrprofile[nr];
        EXPECT_EQ(p.sepdat->artderdatei, f.typ);
        EXPECT_EQ(p.schct, 3);
        EXPECT_EQ(p.sepdat->getsep(3).toStdString(), "5.00//S///kos5,et$");

        // Written again from the profile that read it: the same bytes.
        const QString wieder = ordner + QStringLiteral("wieder.") + QLatin1String(f.code);
        datengesichert = true;
        // Entry 4 + nr is the profile that has just read the file: with two profiles that is entry
        // 6. Profile 1 remains the source for the next type.
        g = imeditor(4 + nr, speichern(f, wieder));
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        EXPECT_EQ(inhalt(wieder).toStdString(), a.toStdString());
    }
}

TEST_F(SepPruefung, AShorterFileReadOverALongerOneLeavesNoOldLines)
{
    // Eight layers in steps of half a metre, from "0.50//S$" to "4.00//S$", so that five lines
    // would be left over if the three of nordfeld() were simply written over the first ones.
    Sepdatei lang = nordfeld();
    lang.schichtzeilen.clear();
    for (int i = 1; i <= 8; ++i)
        lang.schicht({QStringLiteral("%1//S$").arg(i * 0.5, 0, 'f', 2)});
    const QString eins = ordner + QStringLiteral("lang.IG");
    lang.schreiben(eins);
    neuesprofil(eins);
    ASSERT_EQ(anzbohrprofile, 1);
    ASSERT_EQ(bohrprofile[1]->schct, 8);
    bohrprofile[1]->sepdat->setzemitsepkurz(6, 6);

    // Read over it with unsaved data, answered "ja".
    const QString zwei = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(zwei);
    // Brings up the question about unsaved data. No button is named, so the first one is pressed,
    // which goes on with loading.
    datengesichert = false;
    const Gesehen g = imeditor(5, sepladen(zwei));
    ASSERT_EQ(g.meldungen.size(), 1) << g.alles().toStdString();
    EXPECT_TRUE(g.meldungen[0].startsWith(QStringLiteral("Bestätigen/"))) << g.meldungen[0].toStdString();
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 3);
    for (int i = 4; i <= 8; ++i) {
        EXPECT_TRUE(p.sepdat->getsep(i).isEmpty()) << i << " " << p.sepdat->getsep(i).toStdString();
        EXPECT_TRUE(p.sepdat->mitsepkurz(i)) << i;
    }
    // One undo step brings the longer profile back.
    befehlausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->schct, 8);
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(8).toStdString(), "4.00//S$");
    EXPECT_EQ(bohrprofile[1]->sepdat->holemitsep(6), 6);
    befehlausfuehren(202);
    ASSERT_EQ(bohrprofile[1]->schct, 3);

    // Nor do they come back when the document is saved and read again.
    const QString dok = ordner + QStringLiteral("d.kzq");
    bedienen(105, {datei(dok)});
    datengesichert = true;
    // Command 102 opens the document chosen in the dialog. Old lines that were merely hidden
    // behind the smaller `schct` could come back through the file.
    bedienen(102, {datei(dok)});
    ASSERT_EQ(bohrprofile[1]->schct, 3);
    EXPECT_TRUE(bohrprofile[1]->sepdat->getsep(4).isEmpty());
}

// ---------------------------------------------------------------------------
// Files the reader refuses or cannot take whole

TEST_F(SepPruefung, AnUnsuitableFileIsRefusedAndTheProfileKeepsEverything)
{
    const QString gut = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(gut);
    neuesprofil(gut);
    ASSERT_EQ(anzbohrprofile, 1);
    // A name that is in no file: if a refused file had touched the profile before the refusal, the
    // name would be among the first things lost.
    bohrprofile[1]->bez = QStringLiteral("BK 1 von Hand");
    const QString vorher = profilbild(*bohrprofile[1]);

    struct Fall {
        const char* name;
        std::function<QByteArray()> bytes; ///< null: no file at all
        bool fehlerhaftesformat;          ///< "Fehlerhaftes Dateiformat !" expected
    };
    // Wraps a change to nordfeld() into a function that builds the bytes when the case runs. The
    // inner lambda holds `f` by value because it outlives this call. A new prefix reaches the head
    // lines alone here, as the layer lines are already built, and it is the first head line that
    // decides.
    auto mit = [](std::function<void(Sepdatei&)> f) {
        return [f] {
            Sepdatei d = nordfeld();
            f(d);
            return d.bytes();
        };
    };
    const Fall faelle[] = {
        {"an empty file", [] { return QByteArray(); }, true},
        {"only the comment line", [] { return QByteArray("Nur ein Kommentar\r\n"); }, true},
        {"head line 1 empty",
         [] {
             QByteArray b = nordfeld().bytes();
             const int i = b.indexOf("\r\n") + 2;
             return b.left(i) + "\r\n" + b.mid(i);
         },
         true},
        {"no type code", mit([](Sepdatei& d) { d.praefix = QStringLiteral("5824XY0042"); }), true},
        {"a type code in small letters", mit([](Sepdatei& d) { d.praefix = QStringLiteral("5824ig0042"); }), true},
        {"the type code one column late", mit([](Sepdatei& d) { d.praefix = QStringLiteral("05824IG042"); }), true},
        {"a file of another kind", [] { return QByteArray("PK\x03\x04\x14\0\0\0\r\nx\x01\x02\x03\xff\xfe\r\n", 18); },
         true},
        {"a document file", [] { return QByteArray("QUOR-Datei V 1.00\r\nBohrprofile 2\r\n"); }, true},
        {"no file where the dialog pointed", nullptr, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QStringLiteral("schlecht.IG");
        // All cases use the same path. For the one without bytes there must be no file left from
        // the case before.
        QFile::remove(pfad);
        if (f.bytes) {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            // The file is closed at the end of this block, before the editor opens it.
            d.write(f.bytes());
        }
        datengesichert = true;
        const Gesehen g = imeditor(5, sepladen(pfad));
        // Exactly one box: none would mean that the file was taken or refused in silence, and more
        // would report the same refusal twice.
        ASSERT_EQ(g.meldungen.size(), 1) << g.alles().toStdString();
        if (f.fehlerhaftesformat) {
            EXPECT_TRUE(g.meldungen[0].startsWith(QStringLiteral("Fehler/"))) << g.meldungen[0].toStdString();
            EXPECT_TRUE(g.meldungen[0].contains(QStringLiteral("Fehlerhaftes Dateiformat !")))
                << g.meldungen[0].toStdString();
        } else
            EXPECT_GT(g.meldungen[0].size(), 12) << "a message that says what went wrong";
        ASSERT_EQ(anzbohrprofile, 1);
        // The picture covers layers, SEP lines and head values, so a file refused after part of it
        // was already stored in the profile would be noticed.
        EXPECT_EQ(profilbild(*bohrprofile[1]).toStdString(), vorher.toStdString())
            << "the profile lost what it held";
    }

    // A cancelled choice, likewise.
    datengesichert = true;
    const Gesehen g = imeditor(5, sepladen(QString()));
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    EXPECT_EQ(profilbild(*bohrprofile[1]).toStdString(), vorher.toStdString());

    // Unsaved data and "Abbruch" to "Dennoch laden ?": nothing read.
    datengesichert = false;
    // The sole step is the button. A file dialog appearing in spite of "Abbruch" would be answered
    // by the next exit step and fail the test.
    const Gesehen abbruch = imeditor(5, {knopf("&laden")}, QStringLiteral("Abbruch"));
    ASSERT_EQ(abbruch.meldungen.size(), 1) << abbruch.alles().toStdString();
    EXPECT_TRUE(abbruch.meldungen[0].startsWith(QStringLiteral("Bestätigen/")));
    EXPECT_TRUE(abbruch.meldungen[0].contains(QStringLiteral("Aktuelle Daten noch nicht gesichert !")))
        << abbruch.meldungen[0].toStdString();
    EXPECT_EQ(profilbild(*bohrprofile[1]).toStdString(), vorher.toStdString());
}

TEST_F(SepPruefung, AtMost250LayersAndMoreAreNotTakenSilently)
{
    // Inside this test `datei` is this function and hides the dialog step of the same name. Each
    // record fits on one physical line, so 250 layers take the numbers 100 to 349.
    auto datei = [](int anzahl) {
        Sepdatei d = nordfeld();
        d.schichtzeilen.clear();
        for (int i = 1; i <= anzahl; ++i)
            d.schicht({QStringLiteral("%1//S$").arg(i * 0.1, 0, 'f', 2)});
        return d;
    };
    const QString genau = ordner + QStringLiteral("genau.IG");
    datei(250).schreiben(genau);
    Gesehen g = neuesprofil(genau);
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->schct, 250);
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(250).toStdString(), "25.00//S$");
    EXPECT_FLOAT_EQ(bohrprofile[1]->lage(250).tiefe, 25.0f);

    // One layer more than a profile holds: the user is told.
    const QString zuviel = ordner + QStringLiteral("zuviel.IG");
    datei(251).schreiben(zuviel);
    g = neuesprofil(zuviel);
    EXPECT_EQ(g.meldungen.size(), 1) << "251 layers were read without a word: " << g.alles().toStdString();
    if (!g.meldungen.isEmpty()) {
        EXPECT_TRUE(g.meldungen[0].contains(QStringLiteral("/Zu viele"))) << g.meldungen[0].toStdString();
    }
    ASSERT_GE(anzbohrprofile, 1);
    const rks& p = *bohrprofile[anzbohrprofile];
    // How many of the layers are kept is left open. Those that are kept must be the first ones of
    // the file in their order, each with its own depth.
    EXPECT_LE(p.schct, 250);
    for (int i = 1; i <= p.schct; ++i)
        EXPECT_FLOAT_EQ(p.lage(i).tiefe, float(i * 0.1)) << i;
}

TEST_F(SepPruefung, LayerLinesNumberedFrom1000OnKeepTheirText)
{
    // Records of four physical lines each: 250 of them run the line numbers
    // past 999, and the text of those lines starts one column later.
    Sepdatei d = nordfeld();
    d.schichtzeilen.clear();
    for (int i = 1; i <= 250; ++i)
        d.schicht({QStringLiteral("%1").arg(i * 0.1, 0, 'f', 2), QStringLiteral("//"), QStringLiteral("S"),
                   QStringLiteral("$")});
    // 250 records of four lines make 1000 lines, numbered 100 to 1099. The check makes sure that
    // the file built here really gets beyond 999 before the reader is judged by it.
    ASSERT_EQ(d.schichtzeilen.last().left(14), QStringLiteral("5824IG00421099"));
    const QString pfad = ordner + QStringLiteral("lang.IG");
    d.schreiben(pfad);
    const Gesehen g = neuesprofil(pfad);
    ASSERT_EQ(anzbohrprofile, 1);
    const rks& p = *bohrprofile[1];
    ASSERT_EQ(p.schct, 250) << g.alles().toStdString();
    for (int i : {1, 225, 226, 250}) {
        EXPECT_EQ(p.sepdat->getsep(i).toStdString(),
                  QStringLiteral("%1//S$").arg(i * 0.1, 0, 'f', 2).toStdString())
            << "layer " << i;
        EXPECT_FLOAT_EQ(p.lage(i).tiefe, float(i * 0.1)) << "layer " << i;
    }
}

TEST_F(SepPruefung, ARecordCutShortOrTrailingBlankLinesEndTheReadAtTheEndOfTheFile)
{
    struct Fall {
        const char* name;
        std::function<QByteArray()> bytes;
    };
    const Fall faelle[] = {
        {"the last record has no \"$\"",
         [] {
             Sepdatei d = nordfeld();
             // The last record fills a single line, so removing one line removes all of it. The
             // new one gets the freed number 103.
             d.schichtzeilen.removeLast();
             d.schicht({QStringLiteral("5.00//S///kos5,et")});
             return d.bytes();
         }},
        {"the file ends in the middle of a line",
         [] {
             QByteArray b = nordfeld().bytes();
             b.chop(6); // ",et$" and the line end
             return b;
         }},
        {"blank lines after the last record",
         [] { return nordfeld().bytes() + "\r\n\r\n   \r\n"; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QStringLiteral("kurz.IG");
        {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(f.bytes());
        }
        const int vorher = anzbohrprofile;
        neuesprofil(pfad);
        // A damaged end does not make the file unsuitable: a profile must come of it in all three
        // cases. Messages are allowed and not checked.
        ASSERT_EQ(anzbohrprofile, vorher + 1);
        const rks& p = *bohrprofile[anzbohrprofile];
        // The whole records come in; a record cut short may or may not.
        EXPECT_GE(p.schct, 2);
        EXPECT_LE(p.schct, 3);
        EXPECT_EQ(p.sepdat->getsep(1).toStdString(), "1.20/qh/fS;u2/f/br$");
        EXPECT_EQ(p.sepdat->getsep(2).toStdString(), "3.50/qh/fS;u2/f/br/feu4,wu2$");
        // The text compared is what all three files have in common, since the second case loses
        // ",et$".
        if (p.schct == 3) {
            EXPECT_TRUE(p.sepdat->getsep(3).startsWith(QStringLiteral("5.00//S///kos5")))
                << "no empty layer: " << p.sepdat->getsep(3).toStdString();
        }
        EXPECT_TRUE(p.sepdat->getsep(4).isEmpty());
    }
}

// ---------------------------------------------------------------------------
// Targets the writer cannot write

TEST_F(SepPruefung, AFailedOrCancelledWriteLeavesNoHalfFileAndSaysSo)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    const QString vorher = profilbild(*bohrprofile[1]);

    // A folder that is a regular file.
    const QString keinordner = ordner + QStringLiteral("kein_ordner");
    {
        QFile f(keinordner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    datengesichert = true;
    // A path below a regular file cannot be created by any user, which makes the write fail
    // without the need for special rights.
    Gesehen g = imeditor(5, sepspeichern("Ingenieurgeologie (&IG)", keinordner + QStringLiteral("/x.IG")));
    ASSERT_EQ(g.meldungen.size(), 1) << "a write that failed was not reported: " << g.alles().toStdString();
    EXPECT_FALSE(QFileInfo(keinordner).isDir());

    // A good file that cannot be replaced stays as it was, and no part of
    // the new one is left beside it.
    const QString gut = ordner + QStringLiteral("gut.IG");
    // These bytes differ from what the program would write, for instance "2,5" instead of "2.5". A
    // replacement that went through would thus be seen in the comparison below.
    const QByteArray gutbytes = nordfeld().bytes();
    {
        QFile f(gut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gutbytes);
    }
    // Ordinary write permission would not stop a test run as root, but the unchangeable mark does.
    // If it cannot be set, the rest of the test is skipped, while the checks above have already
    // counted.
    if (!unveraenderlich(gut, true))
        GTEST_SKIP() << "the file system cannot make a file unchangeable";
    gesperrt << gut;
    // Listed with the lock in place, so any temporary file the writer leaves in the folder makes
    // the lists differ.
    const QStringList dateienvorher = QDir(ordner).entryList(QDir::Files);
    datengesichert = true;
    g = imeditor(5, sepspeichern("Ingenieurgeologie (&IG)", gut));
    EXPECT_EQ(g.meldungen.size(), 1) << "a write that failed was not reported: " << g.alles().toStdString();
    EXPECT_EQ(inhalt(gut), gutbytes);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), dateienvorher) << "a half-written file was left";
    unveraenderlich(gut, false);

    // Cancelled at the head page or at the file: nothing written, no box.
    const QString nicht = ordner + QStringLiteral("nicht.IG");
    datengesichert = true;
    // After "&Abbruch" on the head page the editor menu has to be back, as the exit steps that
    // imeditor() adds expect it. A file dialog in between would meet the wrong step.
    g = imeditor(5, {knopf("s&peichern"), knopf("Ingenieurgeologie (&IG)"), knopf("&Abbruch")});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    datengesichert = true;
    g = imeditor(5, {knopf("s&peichern"), knopf("Ingenieurgeologie (&IG)"), knopf("&OK"), datei(QString())});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), dateienvorher);
    EXPECT_FALSE(QFile::exists(nicht));

    // The profile itself is as before (the head page may pad the head
    // fields, which the profile picture does not hold apart from them).
    EXPECT_EQ(bohrprofile[1]->schct, 3);
    EXPECT_EQ(bohrprofile[1]->sepdat->getsep(3).toStdString(), "5.00//S///kos5,et$");
    // The first line of the picture is the name; the rest is not compared because of the head
    // fields.
    EXPECT_EQ(bohrprofile[1]->bez, vorher.section(QLatin1Char('\n'), 0, 0));
}

// ---------------------------------------------------------------------------
// The head data in the document and through the object clipboard

TEST_F(SepPruefung, HeadDataAndLayerLinesSurviveTheDocument)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    tsepdat& d = *bohrprofile[1]->sepdat;
    // The read left the texts padded with blanks; some get umlauts and a
    // few stay empty, as the head pages leave them.
    kopffuellen(d, QStringLiteral(" Grün "));
    // The numbered texts are replaced by values of the shape a real file has. Leading blanks as in
    // "  12.50" and blanks at the end as in the project name have to survive unchanged.
    d.tk = QStringLiteral("5824");
    d.arnum = QStringLiteral("0042");
    d.projekt = QStringLiteral("Neubau Brücke Süd                       ");
    d.gebiet.clear();
    d.bohrzweck.clear();
    d.hoehezuNN = QStringLiteral("  12.50");
    d.geogrlaenge = QStringLiteral("   7.12345");
    d.sepaufnull(3, 6);
    d.setzesep(QStringLiteral("von Hand"), 3);
    // Copied now, because opening the document below builds the profiles anew.
    const QStringList kopf = kopfwerte(d);
    // Hides the function of the same name within this test. Each entry is the marking followed by
    // the text, so both are compared at once.
    QStringList zeilen;
    for (int i = 1; i <= 3; ++i)
        zeilen << QString::number(d.holemitsep(i)) + d.getsep(i);

    const QString eins = ordner + QStringLiteral("eins.kzq");
    Gesehen g = bedienen(105, {datei(eins)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    datengesichert = true;
    g = bedienen(102, {datei(eins)});
    EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    ASSERT_EQ(anzbohrprofile, 1);
    const tsepdat& e = *bohrprofile[1]->sepdat;
    const QStringList gelesen = kopfwerte(e);
    // An ASSERT, since the loop below uses the fixed number as its index limit.
    ASSERT_EQ(gelesen.size(), kSepKopfwerte);
    for (int i = 0; i < kSepKopfwerte; ++i)
        EXPECT_EQ(gelesen[i].toStdString(), kopf[i].toStdString()) << "head value " << i + 1;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ((QString::number(e.holemitsep(i)) + e.getsep(i)).toStdString(), zeilen[i - 1].toStdString()) << i;

    // Written again, the document has the same bytes.
    const QString zwei = ordner + QStringLiteral("zwei.kzq");
    bedienen(105, {datei(zwei)});
    // Comparing the bytes also finds differences in parts of the document that the values checked
    // above do not cover.
    EXPECT_EQ(inhalt(zwei).toStdString(), inhalt(eins).toStdString());
}

TEST_F(SepPruefung, AProjectNameWithATabFromASepFileSurvivesTheDocument)
{
    // Line 2 of the head block carries the archive number and the project
    // name, each followed by a TAB; a SEP file may hold a TAB in the
    // project's columns.
    Sepdatei mittab = nordfeld();
    // The TAB stands inside the columns of the project, so it reaches the profile as part of the
    // text. In the document the same character ends a value, and a plain write would make the
    // reader stop after "Los 3".
    mittab.kopf[6] = {{15, QStringLiteral("Los 3\tNeubau")}};
    const QString quelle = ordner + QStringLiteral("tab.IG");
    mittab.schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    // A copy for the comparison, taken before the document is opened again.
    const QString projekt = bohrprofile[1]->sepdat->projekt;
    ASSERT_TRUE(projekt.startsWith(QStringLiteral("Los 3\tNeubau"))) << projekt.toStdString();
    const QString eins = ordner + QStringLiteral("eins.kzq");
    bedienen(105, {datei(eins)});
    datengesichert = true;
    bedienen(102, {datei(eins)});
    ASSERT_EQ(anzbohrprofile, 1);
    // The TAB may become a blank in the document; no text is lost.
    EXPECT_EQ(QString(bohrprofile[1]->sepdat->projekt).replace(QLatin1Char('\t'), QLatin1Char(' ')).toStdString(),
              QString(projekt).replace(QLatin1Char('\t'), QLatin1Char(' ')).toStdString());
    EXPECT_EQ(bohrprofile[1]->sepdat->arnum.toStdString(), "0042");
}

TEST_F(SepPruefung, ADocumentCutShortInTheHeadBlockLeavesTheOpenDocumentWhole)
{
    // A document whose profile is read from a SEP file, cut off in the
    // middle of the profile's head block.
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    // A text that occurs nowhere else, so that its position in the saved file marks a place inside
    // the head block.
    bohrprofile[1]->sepdat->namejahrderinterpretation = QStringLiteral("Marke Deutung 2019");
    const QString abgeschnitten = ordner + QStringLiteral("abgeschnitten.kzq");
    bedienen(105, {datei(abgeschnitten)});
    {
        QByteArray b = inhalt(abgeschnitten);
        const qsizetype i = b.indexOf("Marke Deutung 2019");
        // Without the check a text that was not found would give -1 and the file would be cut
        // after 39 bytes, far before the head block.
        ASSERT_GT(i, 0);
        // The mark is 18 characters long, so 22 bytes remain behind it. The reader gets well into
        // the head values before the file ends.
        b.truncate(i + 40);
        QFile f(abgeschnitten);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    // The open document: the profile read again and renamed.
    datengesichert = true;
    // Reading the SEP file again also replaces the mark, so the open profile and the one in the
    // cut file differ in name and in head values.
    imeditor(5, sepladen(quelle));
    bohrprofile[1]->bez = QStringLiteral("Offen");
    const QString offen = ordner + QStringLiteral("offen.kzq");
    bedienen(105, {datei(offen)});
    const QString vorher = profilbild(*bohrprofile[1]);

    datengesichert = true;
    const Gesehen g = bedienen(102, {datei(abgeschnitten)});
    EXPECT_FALSE(g.meldungen.isEmpty()) << "a document cut short was read without a word";
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(profilbild(*bohrprofile[1]).toStdString(), vorher.toStdString());
    // The name has to stay as well. If it had changed to the cut file, the next save would go to
    // the wrong document.
    EXPECT_EQ(QDir::cleanPath(dokumentname), QDir::cleanPath(offen));
}

TEST_F(SepPruefung, OlderHeadBlocksInTheDocumentAreRead)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    tsepdat& d = *bohrprofile[1]->sepdat;
    kopffuellen(d, QString());
    d.namejahrderinterpretation = QStringLiteral("Marke Deutung 2019");
    // A copy of the whole object, as the loads below replace the profile that `d` refers to.
    const tsepdat vorher = d;
    const QString eins = ordner + QStringLiteral("eins.kzq");
    bedienen(105, {datei(eins)});
    const QByteArray original = inhalt(eins);
    // The altered files get the line end of the original, so the version of the block is the one
    // thing that differs.
    const QByteArray nl = original.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QList<QByteArray> z = original.split('\n');
    for (QByteArray& s : z)
        if (s.endsWith('\r'))
            s.chop(1);
    // The identification line stands right before the marked line 26.
    int k = -1;
    // Starts at 1 because the line before the match is wanted. `k` stays -1 if the mark is
    // missing, and the ASSERT below stops the test before it is used as an index.
    for (int i = 1; i < z.size(); ++i)
        if (z[i] == "Marke Deutung 2019")
            k = i - 1;
    ASSERT_GT(k, 0);
    const QByteArray kennung02 = QByteArray("SEP V. 2 zus\xe4tzlich {[]}\\");
    ASSERT_TRUE(z[k] == kennung02 || z[k] == QByteArray("SEP V. 2 zus\xc3\xa4tzlich {[]}\\")) << z[k].toStdString();
    // The identification line contains an umlaut and may stand in the file in one byte or in
    // UTF-8. The older line made below must use the same encoding as the rest of the document.
    const bool utf8 = z[k] != kennung02;
    for (int i = k + 97; i <= k + 99; ++i)
        ASSERT_TRUE(z[i].isEmpty()) << "line " << i - k + 25 << " of the block";

    auto laden = [&](const QList<QByteArray>& zeilen) {
        const QString pfad = ordner + QStringLiteral("alt.kzq");
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(zeilen.join(nl) + nl);
        // Closed by hand, since `f` lives until the end of the function and the load comes before
        // that.
        f.close();
        datengesichert = true;
        const Gesehen g = bedienen(102, {datei(pfad)});
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
    };

    // Version 1: lines 26-31, then the three empty lines.
    QList<QByteArray> v1 = z;
    v1[k] = utf8 ? QByteArray("zus\xc3\xa4tzlich {[]}\\") : QByteArray("zus\xe4tzlich {[]}\\");
    v1.remove(k + 7, 90);
    laden(v1);
    ASSERT_EQ(anzbohrprofile, 1);
    {
        const tsepdat& e = *bohrprofile[1]->sepdat;
        EXPECT_EQ(e.namejahrderinterpretation.toStdString(), "Marke Deutung 2019");
        EXPECT_EQ(e.archivnr.toStdString(), vorher.archivnr.toStdString());
        EXPECT_EQ(e.lfdnr.toStdString(), vorher.lfdnr.toStdString());
        // Values that version 1 does not hold must get their defaults and not keep what
        // kopffuellen() had put there. The texts written before began with "W", so they cannot be
        // mistaken for these.
        EXPECT_EQ(e.endteufe.toStdString(), "10");
        EXPECT_EQ(e.enddurchmesser.toStdString(), "100");
        EXPECT_EQ(e.messbezpktbez.toStdString(), " ");
        EXPECT_EQ(e.ausbau, QLatin1Char('0'));
        EXPECT_EQ(e.bohrfirma.toStdString(), vorher.bohrfirma.toStdString()) << "line 22 is read in every version";
        EXPECT_EQ(e.projekt.toStdString(), vorher.projekt.toStdString()) << "line 2 after its TAB";
        EXPECT_TRUE(e.ortderbohrung.isEmpty());
        EXPECT_EQ(bohrprofile[1]->schct, 3) << "the blocks after the head are read in their places";
        EXPECT_EQ(e.getsep(3).toStdString(), "5.00//S///kos5,et$");
    }

    // Version 0: line 25 is the name of the interpretation and ends the block.
    QList<QByteArray> v0 = z;
    v0[k] = "Alte Deutung 1999";
    v0.remove(k + 1, 99);
    laden(v0);
    ASSERT_EQ(anzbohrprofile, 1);
    {
        const tsepdat& e = *bohrprofile[1]->sepdat;
        EXPECT_EQ(e.namejahrderinterpretation.toStdString(), "Alte Deutung 1999");
        EXPECT_TRUE(e.abisz.isEmpty());
        EXPECT_EQ(e.lfdnr.toStdString(), "0");
        EXPECT_EQ(e.gwflur.toStdString(), "0.0");
        EXPECT_EQ(e.archivnr.toStdString(), "0");
        EXPECT_EQ(bohrprofile[1]->schct, 3);
        EXPECT_EQ(e.getsep(2).toStdString(), "3.50/qh/fS;u2/f/br/feu4,wu2$");
    }
}

TEST_F(SepPruefung, CopyAndPasteOfAProfileCarryAllHeadValues)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    tsepdat& d = *bohrprofile[1]->sepdat;
    // "Ω" is not in the usual western one-byte code pages, so it comes through if the clipboard
    // carries Unicode text.
    kopffuellen(d, QStringLiteral(" Grün Ω "));
    d.gebiet.clear();
    // Here the TAB has to come back as it is, unlike in the document, where it may turn into a
    // blank.
    d.projekt = QStringLiteral("Projekt mit\tTabulator");
    d.setzemitsepkurz(2, 6);
    const QStringList kopf = kopfwerte(d);

    auswahl().info(false);
    bohrprofile[1]->selek = true;
    // Command 204 copies the selected profile and 205 pastes it. The clipboard is read in between
    // to look at the form of the block itself.
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    EXPECT_FALSE(ck.zeichenketten.join(QLatin1Char('\n')).contains(QStringLiteral("SEP V. 2")))
        << "the clipboard form has no identification line";
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    // The copy is compared with `kopf`, taken before the copying, and its layer lines with those
    // of the first profile.
    const tsepdat& e = *bohrprofile[2]->sepdat;
    const QStringList gelesen = kopfwerte(e);
    for (int i = 0; i < kSepKopfwerte; ++i)
        EXPECT_EQ(gelesen[i].toStdString(), kopf[i].toStdString()) << "head value " << i + 1;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(e.getsep(i).toStdString(), d.getsep(i).toStdString()) << i;
        EXPECT_EQ(e.holemitsep(i), d.holemitsep(i)) << i;
    }
    EXPECT_EQ(bohrprofile[2]->schct, 3);
}

TEST_F(SepPruefung, AClipboardBlockCutShortInTheHeadValuesAddsNoProfile)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    bohrprofile[1]->sepdat->tk = QStringLiteral("Marke TK");
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    // indexOf on the list looks for an entry that is equal as a whole; each entry is one line of
    // the block.
    const qsizetype i = ck.zeichenketten.indexOf(QStringLiteral("Marke TK"));
    ASSERT_GE(i, 0);
    // Another program's text that ends in the middle of the head values.
    ck.zeichenketten = ck.zeichenketten.mid(0, i + 50);
    ASSERT_TRUE(ck.schreiben(false));
    QStringList meldungen;
    // Boxes are answered but not demanded: what matters is that no profile is added. The
    // responders hold a reference to `meldungen`, and clearing them after the command makes sure
    // that none of them outlives it.
    for (int n = 0; n < 5; ++n)
        platform::queueResponder([&meldungen](platform::ModalRequest& r) {
            if (istmeldung(r))
                return meldungbeantworten(r, meldungen, QString());
            ADD_FAILURE() << "a dialog: " << r.title.toStdString();
            return 0;
        });
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(anzbohrprofile, 1) << "a profile was made of half a block; shown: "
                                 << meldungen.join(QStringLiteral(" || ")).toStdString();
}

TEST_F(SepPruefung, ArchiveNumberAndProjectShareOneDocumentLine)
{
    const QString quelle = ordner + QStringLiteral("nordfeld.IG");
    nordfeld().schreiben(quelle);
    neuesprofil(quelle);
    ASSERT_EQ(anzbohrprofile, 1);
    struct Fall {
        const char* arnum;
        const char* projekt;
    };
    // The line holds both values with a TAB behind each, so an empty one leaves just its TAB: with
    // both empty, the line is two TABs. The last case shows that blanks around the values are
    // kept.
    const Fall faelle[] = {{"", "Neubau Süd"}, {"0042", ""}, {"", ""}, {" 42 ", "  Los 1  "}};
    for (const Fall& f : faelle) {
        // One operand has to be a std::string, as two character pointers cannot be added.
        SCOPED_TRACE(std::string(f.arnum) + "|" + f.projekt);
        bohrprofile[1]->sepdat->arnum = QString::fromUtf8(f.arnum);
        bohrprofile[1]->sepdat->projekt = QString::fromUtf8(f.projekt);
        const QString dok = ordner + QStringLiteral("d.kzq");
        bedienen(105, {datei(dok)});
        datengesichert = true;
        const Gesehen g = bedienen(102, {datei(dok)});
        EXPECT_TRUE(g.meldungen.isEmpty()) << g.alles().toStdString();
        ASSERT_EQ(anzbohrprofile, 1);
        EXPECT_EQ(bohrprofile[1]->sepdat->arnum.toStdString(), f.arnum);
        EXPECT_EQ(bohrprofile[1]->sepdat->projekt.toStdString(), f.projekt);
        // If the shared line were read as more or fewer lines than were written, everything behind
        // it would shift, and the layers would no longer be found.
        EXPECT_EQ(bohrprofile[1]->schct, 3);
    }
}
