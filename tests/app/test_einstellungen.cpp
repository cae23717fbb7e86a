// The settings file: the round trip, one fixture per settings version, the
// reading rules, a damaged line, and the two loaders and the save command.
#include "app/cptanschluss.h"
#include "app/diagrammanschluss.h"
#include "app/einstellungen.h"
#include "app/einstellungsvorhalt.h"
#include "app/rammanschluss.h"
#include "app/sepanschluss.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "graphics/quorstif.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/lrslegende.h"
#include "legends/textlegende.h"
#include "profiles/profildaten.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "sep/quorseptexte.h"
#include "sep/sep.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <gtest/gtest.h>


namespace
{

// Opens without the Text flag, so "\r\n" arrives as stored and the byte comparisons stay exact. If
// the file can't be opened the failure is recorded but the test goes on with an empty array.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

// Replaces the whole content of the file. No line ends are translated, so callers supply "\r\n"
// themselves. The ASSERT leaves this helper alone; the calling test continues after it.
void schreibe(const QString& pfad, const QByteArray& daten)
{
    // The destructor closes the file on return, so what was written is on disk before a reader
    // opens it.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

QString fixture(int version)
{
    // The version is padded to two digits: 4 gives einstellungen_v04.alg, 13 gives
    // einstellungen_v13.alg.
    return QStringLiteral(QUOR_TEST_DATA_DIR "/app/einstellungen_v%1.alg")
        .arg(version, 2, 10, QLatin1Char('0'));
}

/// Reads a settings file through the body reader as the loaders do.
bool lesedatei(const QString& pfad, TextFileReader& datei)
{
    // The return value says just that the identification line was accepted. Damage further down
    // shows up in the caller's reader, which is why datei comes in by reference: tests check
    // hasError(), errorLine() and atEnd() after a true result.
    QString kennung;
    if (!datei.open(pfad) || !datei.readLine(kennung))
        return false;
    // 0 stands for an identification line that is not accepted; accepted lines give 1 to 13.
    const int version = einstellungsversion(kennung);
    if (version == 0)
        return false;
    einstellungenlesen(datei, version);
    return true;
}

class Einstellungen : public ::testing::Test
{
  protected:
    // Several tests call this again inside their loops without a TearDown in between, so each step
    // must also work on a state already in use. Such a call assigns ordner anew; a path built from
    // it earlier keeps its old value.
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        kernelstartwerte();
        stifteanlegen();
        schriftenanlegen();
        // Emptied so that has_value() in the version test shows that something set the entry after
        // this point.
        schriftarten[0].reset();
        // sep is owned through a plain global pointer. Deleting before the new object is made
        // covers the repeated calls from loops; on a null pointer, as TearDown leaves it, delete
        // does nothing.
        delete sep;
        sep = new tsep;
        QuorSepTexte.standard(false);
        // Must come before the calls below that attach owners, since clearing the registry
        // afterwards would detach them again. Tests that want a file without attached blocks do
        // exactly that once SetUp is through.
        einstellungsregisterleeren();
        vorhaltbloeckevergessen();
        einstellungsbloeckestandard();
        // The measuring rods attach their blocks (items 90 and 91).
        messlattenfreigeben();
        messlattenanlegen();
        drucksondierungenanmelden();
        sepeinstellungenanmelden();
        // The probing legend reads and writes its block (item 85), as in
        // the running program.
        rammsondierungenfreigeben();
        rammsondierungenanmelden();
        einstellungsstartwerte();
        // Fixed by hand because a settings file does not change these four. The version test
        // relies on it: after each load it still expects NEIN, 300 and JA from here.
        autosaveaktiv = NEIN;
        autosaveintervall = 300;
        zoomnachladenzuruecksetzen = NEIN;
        bildschirmsignaturen = JA;
    }
    void TearDown() override
    {
        // A responder still queued means that a dialog the test counted on did not open. Clearing
        // afterwards keeps a leftover from answering a dialog in the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // The SEP settings are detached while sep still exists; the object is deleted below.
        sepeinstellungenabmelden();
        rammsondierungenfreigeben();
        einstellungsregisterleeren();
        delete sep;
        // The next SetUp deletes sep again, so a pointer left standing here would be freed twice.
        sep = nullptr;
        stiftefreigeben();
    }

    QString ordner;
};

// Every setting of the file set away from its start-up value.
void alleaendern()
{
    // Item 1, stored as it stands in the line after the identification.
    artbezeichnunghoehestandard = QStringLiteral("3 #5.0#1.0#");
    stifte[4]->uebergebe(9, 8, 7, 1.5f);
    QuorSepTexte.settextnr(2, 3, 6);
    txtabstd1standard = 0.125;
    txtabstd2standard = 2.5;
    grundwasserabstichokausbau = JA;
    laengeneinheit = 3;
    sep->hauptbodenmitundtrennen = 2;
    sep->altecodenummernvergabe = NEIN;
    // This value and the next two share the line of item 15. JA is stored as 5 and NEIN as 6, so
    // the three come out as "6 # 5 # 6 # ".
    lagerungsdichtedin = NEIN;
    lockerelagerunghohlkreis = JA;
    bodenfarbenhauptbodenarten = NEIN;
    grundwasserbeirammsondierungen = JA;
    mittiefestandard = NEIN;
    stifttabelle[1] = {0.35f, 10, 20, 30, 0};
    rammsondierungfarbig = JA;
    kurztextnehmenstandard = JA;
    gwabstdvomprofilstandard = 0.4;
    bodengruppenehmenstandard = JA;
    artabshoeherksstandard = 2;
    mehrzeiligstandard = 103;
    maxanschlaegestandard = 60;
    texteengstandard = JA;
    profilnachrechtsstandard = NEIN;
    tiefelinksstandard = JA;
    mitsepstandard = NEIN;
    bohrgrenze2 = 12.5;
    bohrpreis4 = 99.0;
    bohrvollemeter = JA;
    rammgrenze1 = 3.0;
    rammpreis3 = 44.0;
    rammvollemeter = JA;
    schriftgroessetexta1 = 35.0;
    // Shares the line of item 67 with schriftgroessehomogenbereiche below; the round trip looks
    // for 18 and 27 side by side.
    schriftgroessetextelinks = 18.0;
    schriftgroessehomogenbereiche = 27.0;
    stiftbreitenstufe = 3;
    reservewert3 = 77;
    fuellungsgrad = 4;
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.5;
    gelaendelinierechts = 2.5;
    // The reader sets JA whatever the line of item 77 holds, so another value here would not be
    // there after reading.
    windowsschriften = JA;
    grundwasserhoehenangabe = 1;
    farbfuellungprofile = NEIN;
    hintergrundfarbeein = JA;
    hintergrundfarbe = {1, 2, 3};
    grundwasserfarbe = {4, 5, 6};
    grundwasserstiftbreite = 0.5;
    grundwasserfarbig = JA;
}

// Writes changed settings to a, takes memory back to the start values, reads a and writes b. Equal
// bytes mean that reader and writer agree on the order and form of the lines.
TEST_F(Einstellungen, WriteReadWriteGivesTheSameBytes)
{
    alleaendern();
    const QString a = ordner + QStringLiteral("a.alg"), b = ordner + QStringLiteral("b.alg");
    ASSERT_EQ(einstellungenschreiben(a), QString());
    const QByteArray erst = lies(a);
    // Memory is taken back before the read so that matching bytes in b come from the file and not
    // from what alleaendern left behind. The pen, the SEP texts and the pen table are reset
    // separately.
    einstellungsstartwerte();
    stifte[4]->null();
    QuorSepTexte.standard(false);
    stifttabelle[1] = {};
    TextFileReader datei;
    ASSERT_TRUE(lesedatei(a, datei));
    EXPECT_FALSE(datei.hasError()) << datei.errorMessage().toStdString();
    EXPECT_TRUE(datei.atEnd()) << "the reader takes exactly the lines the writer wrote";
    ASSERT_EQ(einstellungenschreiben(b), QString());
    EXPECT_EQ(lies(b), erst);

    // A few values checked by name, and the pieces of the file's form.
    EXPECT_EQ(stifte[4]->getfarbe().g, 8);
    EXPECT_EQ(QuorSepTexte.gettextnr(2, 3), 6);
    EXPECT_EQ(bohrpreis4, 99.0);
    EXPECT_EQ(hintergrundfarbe.b, 3);
    EXPECT_EQ(sep->altecodenummernvergabe, NEIN);
    // The newest layout, version 13, carries the number 12 in its identification line. Item 1
    // follows directly.
    EXPECT_TRUE(erst.startsWith("Einst QUOR 12\r\n3 #5.0#1.0#\r\n"));
    EXPECT_TRUE(erst.contains("\r\n6 # 5 # 6 # \r\n")) << "item 15";
    // Reals are written with 14 decimals and a four-digit exponent, with a blank in front of a
    // positive number; in this item a tab closes each value. 18.0 thus becomes "
    // 1.80000000000000E+0001".
    EXPECT_TRUE(erst.contains("\r\n 1.80000000000000E+0001\t 2.70000000000000E+0001\t\r\n")) << "item 67";
    // Three lines: the background flag JA with its tab and no legend text, the background colour 1
    // 2 3, then groundwater colour, pen width 0.5 and the flag JA together in one line.
    EXPECT_TRUE(erst.contains("\r\n5\t\r\n1 2 3\r\n4 5 6  5.00000000000000E-0001 5\r\n")) << "items 81..83";
    // Of items 84..93 the probing legend (85, 11 lines), the rods (90, 91,
    // 14 lines each), the hatching table (92), the qc and Rf legends (86, 87,
    // 45 lines each) and the chart (88: 22 lines of values and 20 polygon
    // records, 133 lines with the default polygons) have their owners
    // attached; the blocks whose owners are not built yet are written as
    // stand-ins that read as "no change": the hidden legend 84 one line, the
    // general legend (89) 9 lines, the text legend (93) 8 values and no
    // entries.
    const QByteArray schluss = "4 5 6  5.00000000000000E-0001 5\r\n\r\n";
    // The count below needs a hit: without one indexOf gives -1 and the part before the match
    // would mean nothing.
    ASSERT_TRUE(erst.contains(schluss));
    // Subtracting the line ends before item 83 leaves those from item 83 to the end of the file.
    // The terms follow the item order: 83 itself, 84, 85, the two legends 86 and 87, 88, 89, the
    // rods 90 and 91, the table 92 with 51 lines and 93 with 10, together 334.
    EXPECT_EQ(erst.count("\r\n") - erst.left(erst.indexOf(schluss)).count("\r\n"),
              1 + 1 + 11 + 2 * 45 + 133 + 9 + 28 + 51 + 10);
}

TEST_F(Einstellungen, SavingNeverChangesWhatIsStoredInTheNumberStore)
{
    // Autosave, zoom and screen signatures are written but never read back.
    autosaveaktiv = JA;
    autosaveintervall = 600;
    zoomnachladenzuruecksetzen = JA;
    bildschirmsignaturen = NEIN;
    const QString a = ordner + QStringLiteral("a.alg");
    ASSERT_EQ(einstellungenschreiben(a), QString());
    // Memory now differs from the file: the file was written while the interval was 600, memory
    // holds 120. Finding 120 after the read shows that the stored line is passed over and not
    // taken.
    autosaveaktiv = NEIN;
    autosaveintervall = 120;
    zoomnachladenzuruecksetzen = NEIN;
    bildschirmsignaturen = JA;
    windowsschriften = NEIN;
    TextFileReader datei;
    ASSERT_TRUE(lesedatei(a, datei));
    EXPECT_EQ(autosaveaktiv, NEIN);
    EXPECT_EQ(autosaveintervall, 120);
    EXPECT_EQ(zoomnachladenzuruecksetzen, NEIN);
    EXPECT_EQ(bildschirmsignaturen, JA);
    EXPECT_EQ(windowsschriften, JA) << "always 5 after a settings file";
}

// One fixture per settings version, read by the program's own settings
// load with the probing legend attached: a file that does not load whole
// shows the message of a partial read, which fails the test. The fixtures
// used to lack the probing legend's block, which every version holds, and
// were refused as soon as the legend was attached.
TEST_F(Einstellungen, EachVersionReadsItsItemsAndKeepsTheRest)
{
    for (int v = 1; v <= 13; ++v) {
        SCOPED_TRACE(v);
        // Puts back the start values and owners, so that a value read from the previous version
        // cannot pass for one that this version keeps.
        SetUp();
        // This value and the heading below are marks that the load has to replace; the checks
        // further down expect JA and the heading from the fixture.
        windowsschriften = NEIN;
        lrslegende->ueberschrift = QStringLiteral("vorher");
        einstellungsdateiname = fixture(v);
        einstellungenladen();
        EXPECT_EQ(platform::pendingResponders(), 0);
        {
            // einstellungenladen() hands out no reader, so the same file is read a second time
            // with one whose error state and end position can be checked.
            TextFileReader datei;
            ASSERT_TRUE(lesedatei(fixture(v), datei));
            EXPECT_FALSE(datei.hasError()) << datei.errorMessage().toStdString();
            EXPECT_TRUE(datei.atEnd()) << "the reader takes exactly the lines of the file";
        }
        EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Legende DPL eigen")) << "item 85";
        EXPECT_EQ(lrslegende->mitlegende, 5);
        EXPECT_EQ(lrslegende->ro, 250);

        // Item 1 is in the file from version 10 on. Version 9 and older leave the preset "1
        // #3.0#2.0#".
        EXPECT_EQ(artbezeichnunghoehestandard,
                  v >= 10 ? QStringLiteral("2 #4.0#1.5#") : QStringLiteral("1 #3.0#2.0#"));
        EXPECT_EQ(stifte[3]->getfarbe().b, v >= 8 ? 9 : 0);
        // For files before version 5 the expected value comes from a freshly built object, so the
        // test does not depend on what the default number is.
        EXPECT_EQ(QuorSepTexte.gettextnr(2, 1), v >= 5 ? 7 : TQuorSepTexte().gettextnr(2, 1));
        // The two text distances come with version 11; older files leave 0.5 and 1.0.
        EXPECT_EQ(txtabstd1standard, v >= 11 ? 0.75 : 0.5);
        EXPECT_EQ(txtabstd2standard, v >= 11 ? 1.25 : 1.0);
        // Items 8..18 from version 3; without them the presets hold.
        EXPECT_EQ(grundwasserabstichokausbau, v >= 3 ? JA : NEIN);
        EXPECT_EQ(laengeneinheit, v >= 3 ? 2 : 0);
        EXPECT_EQ(sep->hauptbodenmitundtrennen, v >= 3 ? 3 : 0);
        EXPECT_EQ(sep->altecodenummernvergabe, v >= 3 ? NEIN : JA);
        EXPECT_EQ(lagerungsdichtedin, v >= 3 ? NEIN : JA) << "no preset: keeps its value";
        // Item 22: the SEP options, grown with the versions.
        EXPECT_EQ(sep->sktxtmitfreiemtext, JA);
        EXPECT_EQ(sep->sktxtmitstrati, NEIN);
        // An older file leaves the fields it lacks at their start values. Version 6, for example,
        // gives "m" from the file but still "kp" and "gwg", because those two fields are read from
        // versions 12 and 13 on.
        EXPECT_EQ(sep->txtmittel, v >= 5 ? QStringLiteral("m") : QStringLiteral("mittel"));
        EXPECT_EQ(sep->qualitaet_ohneueberstrich, v >= 5 ? JA : NEIN);
        EXPECT_EQ(sep->kurztextefuergekernteprobe, v >= 12 ? QStringLiteral("kp1") : QStringLiteral("kp"));
        EXPECT_EQ(sep->gwgespstr_, v >= 13 ? QStringLiteral("gwg1") : QStringLiteral("gwg"));
        EXPECT_EQ(lockerelagerunghohlkreis, v >= 3 ? JA : NEIN);
        EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
        // Read from version 7 on, later than the settings around it, so versions 3 to 6 keep NEIN
        // here while mittiefestandard is already taken from the file.
        EXPECT_EQ(grundwasserbeirammsondierungen, v >= 7 ? JA : NEIN);
        EXPECT_EQ(mittiefestandard, v >= 3 ? NEIN : JA);
        EXPECT_EQ(autosaveaktiv, NEIN);
        EXPECT_EQ(autosaveintervall, 300);
        // Items 19..92 in every version.
        EXPECT_EQ(drucksondierung->ueberspitzendruck, QStringLiteral("qc eigen"));
        EXPECT_EQ(drucksondierung->uebercu, QStringLiteral("cu eigen"));
        EXPECT_EQ(drucksondierung->esblau, 6);
        EXPECT_EQ(stifttabelle[1].penwidth, 0.35f);
        EXPECT_EQ(stifttabelle[1].g, 20);
        EXPECT_EQ(rammsondierungfarbig, JA);
        EXPECT_EQ(kurztextnehmenstandard, JA);
        EXPECT_EQ(gwabstdvomprofilstandard, 0.4);
        EXPECT_EQ(mehrzeiligstandard, 103);
        EXPECT_EQ(mitsepstandard, NEIN);
        EXPECT_EQ(bohrgrenze1, 6.0);
        EXPECT_EQ(bohrpreis4, 71.0);
        EXPECT_EQ(rammpreis4, 37.0);
        EXPECT_EQ(rammvollemeter, JA);
        EXPECT_EQ(schriftgroessebezeichnung, 61.0);
        EXPECT_EQ(schriftgroessetiefen, 21.0);
        EXPECT_EQ(schriftgroessetextelinks, 22.0);
        EXPECT_EQ(schriftgroessehomogenbereiche, 33.0);
        EXPECT_EQ(quorschrift(QStringLiteral("Tiefen"))->getrmag(), 21.0) << "the named fonts take the sizes";
        EXPECT_EQ(quorschrift(QStringLiteral("Texte links"))->getrmag(), 22.0);
        ASSERT_TRUE(schriftarten[0].has_value());
        EXPECT_EQ(schriftarten[0]->weight, 700);
        EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
        EXPECT_EQ(stiftbreitenstufe, 3);
        EXPECT_EQ(reservewert4, 10);
        EXPECT_EQ(fuellungsgrad, 2);
        EXPECT_EQ(gelaendeliniedarstellen, JA);
        EXPECT_EQ(gelaendelinierechts, 5.5);
        EXPECT_EQ(windowsschriften, JA);
        EXPECT_EQ(grundwasserhoehenangabe, 2);
        EXPECT_EQ(bildschirmsignaturen, JA);
        EXPECT_EQ(farbfuellungprofile, NEIN);
        EXPECT_EQ(hintergrundfarbeein, JA);
        EXPECT_EQ(hintergrundfarbe.g, 2);
        EXPECT_EQ(grundwasserfarbe.r, 4);
        EXPECT_EQ(grundwasserstiftbreite, 0.5);
        EXPECT_EQ(grundwasserfarbig, JA);
    }
}

TEST_F(Einstellungen, BlocksWithoutOwnerAreSteppedOverAndWrittenBackUnchanged)
{
    // The custom colours (item 2), the soil-type legend form (5) and the
    // legends 84, 89 and 93 have no owner yet: their lines are kept as read,
    // and every item after them is read.
    for (int v : {4, 8, 9, 13}) {
        SCOPED_TRACE(v);
        SetUp();
        TextFileReader datei;
        ASSERT_TRUE(lesedatei(fixture(v), datei));
        ASSERT_FALSE(datei.hasError()) << datei.errorMessage().toStdString();
        EXPECT_TRUE(datei.atEnd());
        EXPECT_EQ(grundwasserfarbig, JA) << "item 83, after the blocks without owner";
        const QString a = ordner + QStringLiteral("a.alg");
        ASSERT_EQ(einstellungenschreiben(a), QString());
        // Latin-1 turns each byte into one character, which the comparisons need: the "ü" in the
        // legend heading searched for below is a single byte in the file.
        const QString geschrieben = QString::fromLatin1(lies(a));
        for (Einstellungsblock b : {Einstellungsblock::Eigenefarben, Einstellungsblock::Bodenlegende,
                                    Einstellungsblock::Bodkonlegende, Einstellungsblock::Allgemeinlegende,
                                    Einstellungsblock::Textlegende}) {
            // The lines of the block as they were kept by the read above; an empty list means that
            // nothing was kept for it.
            const QStringList z = vorhaltblockzeilen(b);
            if (b == Einstellungsblock::Eigenefarben && v >= 4) {
                // Item 2 takes 17 lines, so index 16 is its last. value() gives an empty string if
                // the list is shorter, which fails the check without reading past the end.
                EXPECT_EQ(z.value(16), QStringLiteral("16007"));
            }
            if (b == Einstellungsblock::Bodenlegende) {
                // The form is in the file from version 6 on, so of the versions tried here version
                // 4 alone has no lines.
                EXPECT_EQ(z.size(), v >= 6 ? 7 : 0);
            }
            if (b == Einstellungsblock::Bodkonlegende) {
                EXPECT_EQ(z.size(), 20) << "written back in the newest layout";
            }
            if (b == Einstellungsblock::Textlegende) {
                EXPECT_EQ(z.value(z.size() - 1), QStringLiteral(" zweite mit Leerzeichen"));
            }
            // An empty block has no text to look for, and the lines of Bodkonlegende are compared
            // from version 9 on.
            if (!z.isEmpty() && (b != Einstellungsblock::Bodkonlegende || v >= 9)) {
                // The leading line end makes the match start at the beginning of a line, and
                // joining with "\r\n" requires the kept lines to follow each other without a gap.
                EXPECT_TRUE(geschrieben.contains(QStringLiteral("\r\n") + z.join(QStringLiteral("\r\n")) +
                                                 QStringLiteral("\r\n")))
                    << int(b);
            }
        }
        // The qc and Rf legends write their blocks inside the CPT block and
        // again as items 86 and 87.
        EXPECT_EQ(geschrieben.count(QStringLiteral("CPT-Legende für DS-Datei")), 4);
        // What was written reads back in step.
        TextFileReader zurueck;
        ASSERT_TRUE(lesedatei(a, zurueck));
        EXPECT_FALSE(zurueck.hasError()) << zurueck.errorMessage().toStdString();
        EXPECT_TRUE(zurueck.atEnd());
    }
}

TEST_F(Einstellungen, ABlockWithoutOwnerThatBreaksItsLayoutEndsTheRead)
{
    // A count outside its range marks the count's line; the items before it
    // are read and nothing after it is.
    QList<QByteArray> z = lies(fixture(13)).split('\n');
    // Splitting at '\n' leaves the '\r' on each element, so the text searched for has to carry it
    // too.
    qsizetype text = z.indexOf("Textlegende eigen\r");
    // Stops the test when the heading is not found (-1), since the next line uses the index to
    // write into the list.
    ASSERT_GT(text, 0);
    z[text + 8] = "9\r"; // nine groundwater entries: five at most
    const QString a = ordner + QStringLiteral("a.alg");
    schreibe(a, z.join('\n'));
    TextFileReader datei;
    // Still true for the damaged file, because its identification line is accepted; the damage is
    // reported by the reader alone.
    ASSERT_TRUE(lesedatei(a, datei));
    EXPECT_TRUE(datei.hasError());
    // List indexes start at 0, error lines at 1: the count changed at index text + 8 stands in
    // line text + 9.
    EXPECT_EQ(datei.errorLine(), int(text) + 9);
    EXPECT_EQ(grundwasserfarbig, JA) << "item 83 was read";
    EXPECT_TRUE(vorhaltblockzeilen(Einstellungsblock::Textlegende).isEmpty()) << "a broken block is not kept";
}

TEST_F(Einstellungen, OlderFilesHaveOneLinePerBlowCountClass)
{
    // Classes are numbered from 1, so the vector has one element more and element 0 stays unused.
    std::vector<Lrsklasse> gelesen(kLrsklassen + 1);
    // Attaches a pair of functions: the first supplies class k for writing, the second receives
    // class k from a read.
    einstellungslrsklasseneintragen(
        {[&](int k) { return gelesen[k]; }, [&](int k, const Lrsklasse& c) { gelesen[k] = c; }});
    // SetUp is not called in this loop, because it clears the registry and would detach the
    // receiver entered above.
    for (int v : {6, 7}) {
        SCOPED_TRACE(v);
        TextFileReader datei;
        ASSERT_TRUE(lesedatei(fixture(v), datei));
        for (int k = 1; k <= kLrsklassen; ++k) {
            EXPECT_EQ(gelesen[k].lrsbis1, 10 * k);
            // From version 7 a class has a second limit of its own; in version 6 it takes the
            // value of the first. Class 3 gives 30 and 35 in version 7, but 30 and 30 in version
            // 6.
            EXPECT_EQ(gelesen[k].lrsbis2, v >= 7 ? 10 * k + 5 : 10 * k);
            EXPECT_EQ(gelesen[k].lrstxtleg, QStringLiteral("Klasse %1").arg(k)) << "trimmed";
            EXPECT_EQ(gelesen[k].lrsblau, 3 * k);
        }
    }
}

/// The lines a file written without attached blocks holds, by item; the
/// reading rules are tried by replacing one item's line.
int zeilevon(int item)
{
    // line 0: identification; items 3, 4 and 19..22 have no lines here,
    // items 2 and 5 their stand-ins (17 lines and 1).
    if (item == 1)
        return 1;
    // The items after item 5 that take one line each, in file order. A new item in this stretch
    // has to be entered here, or the lines of all later items are counted wrongly.
    const int vor[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24, 25};
    // Index of item 6: two lines for identification and item 1, 17 for item 2 and one for item 5
    // make 20. The 16 items of the list then fill 20 to 35.
    int zeile = 2 + 17 + 1;
    for (int i : vor) {
        if (i == item)
            return zeile;
        ++zeile;
    }
    // Ten lines are skipped as a group, so these items cannot be asked for singly. Item 36 follows
    // at index 46, which puts item 40 at 50 and item 83 at 93.
    zeile += 10; // items 26..35
    for (int i = 36; i <= 83; ++i) {
        if (i == item)
            return zeile;
        ++zeile;
    }
    // For items without a line of their own here, such as 2 or 26. The callers use the result
    // directly as a list index, so they must pass an item that the function knows.
    return -1;
}

// One try of a reading rule: the item whose line is replaced, the new text without its line end,
// and the check to run after the read.
struct Regelfall {
    int item;
    const char* zeile;
    std::function<void()> pruefe;
};

TEST_F(Einstellungen, ReadingRulesRepairAndSplitTheirLines)
{
    // The file must be written without attached blocks, since zeilevon() counts lines for exactly
    // that form.
    einstellungsregisterleeren();
    const QString a = ordner + QStringLiteral("a.alg");
    ASSERT_EQ(einstellungenschreiben(a), QString());
    const QList<QByteArray> zeilen = lies(a).split('\n');

    const std::vector<Regelfall> faelle = {
        {8, "-3", [] { EXPECT_EQ(grundwasserabstichokausbau, NEIN); }},
        {9, "-1", [] { EXPECT_EQ(laengeneinheit, 0); }},
        {10, "egal", [] { EXPECT_EQ(autosaveaktiv, NEIN); }},
        {13, "-1", [] { EXPECT_EQ(sep->hauptbodenmitundtrennen, 0); }},
        {14, "-1", [] { EXPECT_EQ(sep->altecodenummernvergabe, JA); }},
        {15, "6",
         [] {
             // A single number without separators fills the first field; the other two hold their
             // presets.
             EXPECT_EQ(lagerungsdichtedin, 6);
             EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
             EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
         }},
        {15, "x # 5 # y # ",
         [] {
             // The first two fields and the third differ here: a first field that is not a number
             // becomes 0, while the third keeps its preset. The negative number in the next case
             // becomes NEIN instead.
             EXPECT_EQ(lagerungsdichtedin, 0);
             EXPECT_EQ(lockerelagerunghohlkreis, 5);
             EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN) << "preset, field 3 not a number";
         }},
        {15, "-4 # 5 # 5 # ",
         [] {
             EXPECT_EQ(lagerungsdichtedin, NEIN);
             EXPECT_EQ(bodenfarbenhauptbodenarten, JA);
         }},
        {17, "-2", [] { EXPECT_EQ(mittiefestandard, JA); }},
        {18, "12345", [] { EXPECT_EQ(mittiefestandard, JA); }},
        {36, "5",
         [] {
             // Without a separator the whole line counts as the first value, and the missing
             // second one becomes 0.0.
             EXPECT_EQ(kurztextnehmenstandard, 5);
             EXPECT_EQ(gwabstdvomprofilstandard, 0.0);
         }},
        {36, "a # b # ",
         [] {
             EXPECT_EQ(kurztextnehmenstandard, 0);
             EXPECT_EQ(gwabstdvomprofilstandard, 0.0);
         }},
        {67, "17.5",
         [] {
             // The old form with one size is accepted too: 17.5 goes to the first value and the
             // second is 30.0.
             EXPECT_EQ(schriftgroessetextelinks, 17.5);
             EXPECT_EQ(schriftgroessehomogenbereiche, 30.0);
         }},
        {67, "x\t12\t",
         [] {
             // The fields are judged one by one: the unreadable first gives 20.0, and the 12
             // behind it is still taken.
             EXPECT_EQ(schriftgroessetextelinks, 20.0);
             EXPECT_EQ(schriftgroessehomogenbereiche, 12.0);
         }},
        {77, "6", [] { EXPECT_EQ(windowsschriften, JA); }},
        {78, "3", [] { EXPECT_EQ(grundwasserhoehenangabe, 0); }},
        {78, "-1", [] { EXPECT_EQ(grundwasserhoehenangabe, 0); }},
        {79, "beliebig", [] { EXPECT_EQ(bildschirmsignaturen, JA); }},
        {81, "abc", [] { EXPECT_EQ(hintergrundfarbeein, 0); }},
        {81, "x\tLegende", [] { EXPECT_EQ(hintergrundfarbeein, NEIN) << "field 1 not a number: kept"; }},
        {83, "300 5 6  2.50000000000000E-0001 5",
         [] {
             // 300 is 256 + 44, so 44 remains.
             EXPECT_EQ(grundwasserfarbe.r, 44) << "a colour keeps its low byte";
             EXPECT_EQ(grundwasserstiftbreite, 0.25);
         }},
    };
    for (const Regelfall& f : faelle) {
        SCOPED_TRACE(std::string("item ") + std::to_string(f.item) + ": " + f.zeile);
        SetUp();
        // SetUp has just attached the owners again. They are removed because the lines being read
        // were written without their blocks.
        einstellungsregisterleeren();
        QList<QByteArray> neu = zeilen;
        // Each case works on a fresh copy of the lines, so replacements do not add up. The '\r' is
        // put back because it went with the old line.
        neu[zeilevon(f.item)] = QByteArray(f.zeile) + '\r';
        schreibe(a, neu.join('\n'));
        TextFileReader datei;
        ASSERT_TRUE(lesedatei(a, datei));
        EXPECT_FALSE(datei.hasError()) << datei.errorMessage().toStdString();
        EXPECT_TRUE(datei.atEnd());
        f.pruefe();
    }
}

TEST_F(Einstellungen, TheHomogeneousZoneLegendReceivesTheWholeLine)
{
    QString gegeben;
    // The first function supplies the text that the writer puts behind the flag and its tab; the
    // second receives what the reader finds.
    einstellungshomogenlegendeeintragen(
        {[] { return QStringLiteral("1.000\t5\t"); }, [&](const QString& s) { gegeben = s; }});
    const QString a = ordner + QStringLiteral("a.alg");
    hintergrundfarbeein = JA;
    ASSERT_EQ(einstellungenschreiben(a), QString());
    EXPECT_TRUE(lies(a).contains("\r\n5\t1.000\t5\t\r\n"));
    // Switched over after writing, so that JA below has to come from the file.
    hintergrundfarbeein = NEIN;
    TextFileReader datei;
    ASSERT_TRUE(lesedatei(a, datei));
    EXPECT_EQ(hintergrundfarbeein, JA);
    // The receiver gets the flag "5" and its tab as well, not just the text that the first
    // function supplied. An owner has to step over that first field itself.
    EXPECT_EQ(gegeben, QStringLiteral("5\t1.000\t5\t"));
}

TEST_F(Einstellungen, ADamagedLineEndsTheReadAndKeepsWhatWasRead)
{
    einstellungsregisterleeren();
    const QString a = ordner + QStringLiteral("a.alg");
    ASSERT_EQ(einstellungenschreiben(a), QString());
    QList<QByteArray> zeilen = lies(a).split('\n');
    // Values of the file differ from those in memory before the read.
    zeilen[zeilevon(39)] = "104\r";
    // The damage sits between two good lines: item 39 before it must be taken, item 41 behind it
    // must not.
    zeilen[zeilevon(40)] = "vierzig\r";
    zeilen[zeilevon(41)] = "5\r";
    schreibe(a, zeilen.join('\n'));
    TextFileReader datei;
    ASSERT_TRUE(lesedatei(a, datei));
    EXPECT_TRUE(datei.hasError());
    EXPECT_EQ(datei.errorLine(), zeilevon(40) + 1);
    EXPECT_EQ(mehrzeiligstandard, 104) << "read before the damaged line";
    // The start value stays, as the word could not be read as a number.
    EXPECT_EQ(maxanschlaegestandard, 50);
    EXPECT_EQ(texteengstandard, NEIN) << "not read after it";
    // Holds although the line of item 77 lies behind the damage.
    EXPECT_EQ(windowsschriften, JA);
}

TEST_F(Einstellungen, AFieldThatIsNotANumberOfItsKindIsNotTaken)
{
    // Whole numbers and reals, alone on a line or inside one, go through one
    // reader: a field that is not a number of its kind marks its line and
    // leaves its value as it was.
    const Regelfall faelle[] = {
        {40, "4.5", [] { EXPECT_EQ(maxanschlaegestandard, 77); }},
        {45, "fuenf", [] { EXPECT_EQ(bohrgrenze1, 99.0); }},
        {83, "0 0 255 breit 6",
         [] {
             // The fields of one line are taken from left to right: the colour before the bad
             // width is already stored, while the width keeps the 9.0 set in the loop.
             EXPECT_EQ(grundwasserfarbe, (rcolor_ext{0, 0, 255}));
             EXPECT_EQ(grundwasserstiftbreite, 9.0);
         }},
        {83, "0 0 255 0.5 sechs",
         [] {
             // Here the width in front of the bad flag is taken, and the flag keeps 77. The plain
             // form 0.5 is read just like the one with an exponent.
             EXPECT_EQ(grundwasserstiftbreite, 0.5);
             EXPECT_EQ(grundwasserfarbig, 77);
         }},
    };
    einstellungsregisterleeren();
    const QString a = ordner + QStringLiteral("a.alg");
    ASSERT_EQ(einstellungenschreiben(a), QString());
    const QList<QByteArray> zeilen = lies(a).split('\n');
    for (const Regelfall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        QList<QByteArray> neu = zeilen;
        neu[zeilevon(f.item)] = QByteArray(f.zeile) + '\r';
        schreibe(a, neu.join('\n'));
        // Marks set after the file was written and again for each case, since this loop does
        // without SetUp. If one of them is still there after the read, the field was not taken.
        maxanschlaegestandard = grundwasserfarbig = 77;
        bohrgrenze1 = 99.0;
        grundwasserstiftbreite = 9.0;
        TextFileReader datei;
        ASSERT_TRUE(lesedatei(a, datei));
        EXPECT_TRUE(datei.hasError());
        EXPECT_EQ(datei.errorLine(), zeilevon(f.item) + 1);
        f.pruefe();
    }
}

TEST_F(Einstellungen, AcceptedIdentificationLines)
{
    // The first version has a line of its own; after it "Einst QUOR n" stands for version n + 1,
    // so 7 means version 8. Case, number and length must match exactly: a trailing blank already
    // gives 0.
    EXPECT_EQ(einstellungsversion(QStringLiteral("Quoreinstellungen V 5.10")), 1);
    EXPECT_EQ(einstellungsversion(QStringLiteral("Einst QUOR 1")), 2);
    EXPECT_EQ(einstellungsversion(QStringLiteral("Einst QUOR 7")), 8);
    EXPECT_EQ(einstellungsversion(QStringLiteral("Einst QUOR 12")), 13);
    EXPECT_EQ(einstellungsversion(QStringLiteral("einst quor 12")), 0);
    EXPECT_EQ(einstellungsversion(QStringLiteral("Einst QUOR 13")), 0);
    EXPECT_EQ(einstellungsversion(QStringLiteral("Einst QUOR 12 ")), 0);
    EXPECT_EQ(einstellungskennungen().size(), 13);
}

TEST_F(Einstellungen, StartUpLoaderFallsBackToTheFactoryValues)
{
    // No such file exists. The load has to work without a message, as no responder is queued for
    // one.
    einstellungsdateiname = ordner + QStringLiteral("fehlt.alg");
    schriftgroessebezeichnung = 99.0;
    hintergrundfarbeein = JA;
    einstellungenladen();
    EXPECT_EQ(schriftgroessebezeichnung, 60.0);
    EXPECT_EQ(hintergrundfarbeein, NEIN);

    // Another case of the identification line is not accepted, silently.
    QByteArray daten = lies(fixture(13));
    daten.replace("Einst QUOR 12", "einst quor 12");
    einstellungsdateiname = ordner + QStringLiteral("klein.alg");
    schreibe(einstellungsdateiname, daten);
    // Set off its factory value again, so that 60.0 below shows this load resetting it and not the
    // one before.
    schriftgroessebezeichnung = 99.0;
    einstellungenladen();
    EXPECT_EQ(schriftgroessebezeichnung, 60.0);
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #3.0#2.0#"));

    // "Einst QUOR 7" is version 8: pens read, the height-label format not.
    einstellungsdateiname = fixture(8);
    einstellungenladen();
    EXPECT_EQ(stifte[3]->getfarbe().b, 9);
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("1 #3.0#2.0#"));
    EXPECT_EQ(schriftgroessebezeichnung, 61.0);
}

TEST_F(Einstellungen, LoadCommandRefusesUnsuitableFilesAndRemembersTheChoice)
{
    einstellungsdateiname = ordner + QStringLiteral("VRD-LAMINORViewer.alg");
    einstellungsdateimuster = ordner + QStringLiteral("*.alg");
    const QString fremd = ordner + QStringLiteral("fremd.alg");
    schreibe(fremd, "Kein Einstellungsfile\r\n1\r\n");
    // Two dialogs are answered in the order they open: the file choice first, then the message
    // about the file.
    antwort::dateiwaehlen(fremd);
    QString meldung;
    platform::queueResponder([&](platform::ModalRequest& m) {
        meldung = m.title + QStringLiteral(": ") + m.text;
        return 1;
    });
    EXPECT_FALSE(einstellungenladendialog());
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler: Datei ungeeignet !"))) << meldung.toStdString();

    // An empty name stands for cancelling the file dialog; the command then returns false without
    // a message.
    antwort::dateiwaehlen(QString());
    EXPECT_FALSE(einstellungenladendialog());

    antwort::dateiwaehlen(fixture(13));
    EXPECT_TRUE(einstellungenladendialog());
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("2 #4.0#1.5#"));
    EXPECT_EQ(einstellungsdateiname, fixture(13));

    // The next save proposes the file loaded last.
    QString vorgeschlagen;
    platform::queueResponder([&](platform::ModalRequest& m) {
        // The cast holds because the next dialog to open is the file dialog of the save command,
        // whose request carries this type.
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        vorgeschlagen = r->fileText;
        // Reads the proposed name and leaves the dialog without a choice. The proposal is the
        // fixture itself, which must not be overwritten.
        return 0;
    });
    einstellungenspeichern();
    EXPECT_TRUE(vorgeschlagen.endsWith(QStringLiteral("einstellungen_v13.alg")))
        << vorgeschlagen.toStdString();
}

TEST_F(Einstellungen, SaveCommandWritesTheChosenFileOnly)
{
    einstellungsdateiname = ordner + QStringLiteral("VRD-LAMINORViewer.alg");
    einstellungsdateimuster = ordner + QStringLiteral("*.alg");
    antwort::dateiwaehlen(QString());
    einstellungenspeichern();
    EXPECT_FALSE(QFile::exists(einstellungsdateiname)) << "cancel writes nothing";

    const QString ziel = ordner + QStringLiteral("meine.alg");
    antwort::dateiwaehlen(ziel);
    einstellungenspeichern();
    EXPECT_TRUE(lies(ziel).startsWith("Einst QUOR 12\r\n"));
    // After a save the chosen file becomes the current one, as after a load.
    EXPECT_EQ(einstellungsdateiname, ziel);
}

TEST_F(Einstellungen, AFailedSaveKeepsThePreviousFileAndSaysSo)
{
    const QString ziel = ordner + QStringLiteral("schreibgeschuetzt.alg");
    schreibe(ziel, "Einst QUOR 12\r\nalt\r\n");
    // Without write permission the save has to fail; the message box and the unchanged bytes below
    // are the result to check.
    QFile::setPermissions(ziel, QFile::ReadOwner);
    einstellungsdateiname = ziel;
    einstellungsdateimuster = ordner + QStringLiteral("*.alg");
    antwort::dateiwaehlen(ziel);
    QString titel;
    platform::queueResponder([&](platform::ModalRequest& m) {
        titel = m.title;
        return 1;
    });
    einstellungenspeichern();
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_EQ(lies(ziel), QByteArray("Einst QUOR 12\r\nalt\r\n"));
    // Gives the write permission back once the content has been checked, so the file can be
    // cleared away like others.
    QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

namespace
{

TEST(EinstellungenStart, TheProgramReadsItsSettingsFileFromTheConfigFolder)
{
    // Old and new versions, each read whole by the start-up (a partial read
    // would show its message, which no responder answers).
    for (int v : {1, 6, 12, 13}) {
        SCOPED_TRACE(v);
        const QString ordner = platform::newTestFolder();
        // Must precede programmstarten(), which builds the path and the search pattern of the
        // settings file from this folder.
        platform::setConfigFolderForTests(ordner);
        ASSERT_TRUE(QFile::copy(fixture(v), ordner + QStringLiteral("VRD-LAMINORViewer.alg")));
        programmstarten({});
        EXPECT_EQ(einstellungsdateiname, ordner + QStringLiteral("VRD-LAMINORViewer.alg"));
        EXPECT_EQ(einstellungsdateimuster, ordner + QStringLiteral("*.alg"));
        EXPECT_EQ(artbezeichnunghoehestandard,
                  v >= 10 ? QStringLiteral("2 #4.0#1.5#") : QStringLiteral("1 #3.0#2.0#"));
        EXPECT_EQ(quorschrift(QStringLiteral("Bezeichnung"))->getrmag(), 61.0);
        if (v >= 4) {
            // In the running program the custom colours have an owner, so the block arrives in
            // eigenefarben. In the fixture tests above its lines are merely kept.
            EXPECT_EQ(eigenefarben[0], 1007u) << "the fixture's first custom colour";
        }
        EXPECT_EQ(lrslegende->ueberschrift, QStringLiteral("Legende DPL eigen")) << "the probing legend";
        EXPECT_EQ(blattrandlinks, 25.0) << "values set after the settings file override it";
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // Each turn starts the whole program again, so the previous one has to be taken down
        // first.
        programmabbauen();
    }
}

} // namespace

namespace
{

TEST(EinstellungenStart, StartValuesOverrideTheFileAndADamagedFileSaysSoOnce)
{
    // The fixture stores grundwasserabstichokausbau 5: the start-up forces 6,
    // and pen 2 of the kernel's table is magenta.
    const QString ordner = platform::newTestFolder();
    platform::setConfigFolderForTests(ordner);
    QByteArray daten = lies(fixture(13));
    // A letter where the pen width of item 23 stands: the read stops there.
    daten.replace(" 3.50000000000000E-0001\r\n", "x\r\n");
    QFile f(ordner + QStringLiteral("VRD-LAMINORViewer.alg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
    // f stays in scope during the start-up, so the file is closed by hand; otherwise data still in
    // the buffer might be missing when the program reads it.
    f.close();
    int boxen = 0;
    QString text;
    // One responder for one message. The counter shows that it was really called, and a second box
    // would find no answer.
    platform::queueResponder([&](platform::ModalRequest& m) {
        ++boxen;
        text = m.text;
        return 1;
    });
    programmstarten({});
    EXPECT_EQ(boxen, 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Einstellungsdatei nur teilweise gelesen")))
        << text.toStdString();
    EXPECT_EQ(artbezeichnunghoehestandard, QStringLiteral("2 #4.0#1.5#"))
        << "items before it are read";
    // Item 8 stands before the damage and is read as 5, so NEIN here can come only from the
    // start-up setting it afterwards.
    EXPECT_EQ(grundwasserabstichokausbau, NEIN);
    EXPECT_EQ(stifttabelle[2].r, 255);
    EXPECT_EQ(stifttabelle[2].g, 0);
    EXPECT_EQ(stifttabelle[2].b, 255);
    platform::clearResponders();
    programmabbauen();
}

} // namespace
