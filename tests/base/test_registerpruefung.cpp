// The per-user stores: the recent-file list pruned at start-up and full at
// its limit, the number store over several runs and under its own suffixes,
// all three stores sharing one file that may be damaged or cut short, the
// length units with out-of-range numbers, and the what's-new box's layout
// and its "Nicht mehr anzeigen" switch.
#include "app/wasistneu.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlenspeicher.h"
#include "dateilistetest.h"
#include "dialogs/diajobu.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "tests/support/dateibytes.h"
#include "tests/support/programmtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QSet>

#include <climits>
#include <map>
#include <cstring>
#include <optional>
#include <vector>

namespace
{

// Takes the program's stored settings through write and read cycles and compares what comes back
// with what was stored. The fixtures prepare the globals involved, such as the recent-file array
// and the program name, while helpers write or damage the store directly. Some checks read the raw
// keys through UserStore, beside the program's own reading. Dialog answers are queued before the
// modal box opens, because the call that shows it returns only when it is closed. The length-unit
// test works on globals alone.
const QString kFirma = QStringLiteral("VRD-Software");
const QString kProg = QStringLiteral("RegisterPruefProg");

// Compares the stored bits, so 0.0 and -0.0 differ and a NaN equals itself, unlike with ==.
bool bitgleich(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Copies every place, empty ones included, so that a comparison also notices an entry that moved
// or a gap that closed.
QStringList listeJetzt()
{
    QStringList l;
    for (const QString& e : dateiliste)
        l << e;
    return l;
}

// ======================================================== recent-file list

class RegisterPruefDateiliste : public DateilisteTest
{
  protected:
    /// Stores a list as an earlier run left it; an absent entry is not
    /// written at all.
    void speichere(const QString& kennung, const std::vector<std::optional<QString>>& werte)
    {
        platform::UserStore store(kFirma, kProg);
        store.writeString(QStringLiteral("Kennung"), kennung);
        // Keys count from 1 while the vector counts from 0: werte[0] goes to "Datei1". An empty
        // string is written as a key of its own, unlike an absent entry.
        for (size_t i = 0; i < werte.size(); ++i)
            if (werte[i])
                store.writeString(QStringLiteral("Datei") + QString::number(i + 1), *werte[i]);
    }
    // Only puts the path together and creates nothing, so the name stands for a file that is gone.
    QString weg(const QString& name) const { return ordner + name; }
};

TEST_F(RegisterPruefDateiliste, StartUpEmptiesGoneFilesAroundGapsAndKeepsFloppyNames)
{
    const QString a = datei(QStringLiteral("a.kzq")), b = datei(QStringLiteral("b.kzq")),
                  c = datei(QStringLiteral("c.kzq"));
    // A name on drive B: is kept without looking at the disk; the one on C: below is looked up and
    // counts as gone.
    const QString floppy = QStringLiteral("B:\\alt.kzq");
    const QString laufwerk = QStringLiteral("C:\\weg\\weg.kzq");
    const QString weg1 = weg(QStringLiteral("weg1.kzq")), weg2 = weg(QStringLiteral("weg2.kzq")),
                  weg3 = weg(QStringLiteral("weg3.kzq"));
    // Entry 2 was never written: it reads as empty and the entries after it
    // are read all the same.
    speichere(kProg + QStringLiteral("#####"), {a, std::nullopt, floppy, laufwerk, b, weg1, c, weg2, weg3});
    // Place 4 is gone and takes b, place 6 takes c, and place 8 takes weg3, which stays although
    // its file is missing too. Places 5, 7 and 9 are left empty.
    ladedateiliste(kProg);
    EXPECT_EQ(dateilistenlaenge, 9);
    // A gone entry takes the one after it, which is not looked at again; the
    // place it came from stays empty.
    const QStringList erwartet{a, QString(), floppy, b, QString(), c, QString(), weg3, QString()};
    EXPECT_EQ(listeJetzt(), erwartet);

    // What was pruned is what the end of the run stores.
    speicheredateiliste(kProg);
    platform::UserStore store(kFirma, kProg);
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kProg + QStringLiteral("#####"));
    // The substitute text tells a key that is missing from one stored with an empty value; the
    // empty places must be written as well.
    for (int i = 0; i < kDateilisteMax; ++i)
        EXPECT_EQ(store.readString(QStringLiteral("Datei") + QString::number(i + 1)).value_or(QStringLiteral("<fehlt>")),
                  erwartet[i])
            << i + 1;
}

TEST_F(RegisterPruefDateiliste, GoneFilesAtTheEndAndBeforeAnEmptyPlace)
{
    // One stored list and what loading must make of it; an absent entry means that its key is not
    // written.
    struct Fall {
        const char* name;
        std::vector<std::optional<QString>> gespeichert;
        QStringList erwartet;
    };
    QStringList acht;
    for (int i = 1; i <= 8; ++i)
        acht << datei(QStringLiteral("f%1.kzq").arg(i));
    const QString x = weg(QStringLiteral("x.kzq")), y = weg(QStringLiteral("y.kzq"));
    std::vector<std::optional<QString>> volleliste(acht.begin(), acht.end());
    volleliste.push_back(x);
    // Seven existing files, then two missing ones: x at place 8 is replaced by y from place 9, and
    // y is not tested again.
    std::vector<std::optional<QString>> zweiweg(acht.begin(), acht.begin() + 7);
    zweiweg.push_back(x);
    zweiweg.push_back(y);
    // In the third case x takes the empty text from place 2, so places 1 and 2 are both empty. The
    // file at place 3 stays there: gaps are not closed up.
    const Fall faelle[] = {
        {"the last entry gone: nothing follows it", volleliste, acht + QStringList{QString()}},
        {"the last two gone: the ninth moves up untested", zweiweg,
         acht.mid(0, 7) + QStringList{y, QString()}},
        {"a gone entry before an empty place", {x, QString(), acht[0]},
         QStringList{QString(), QString(), acht[0]} + QStringList(6, QString())},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case needs its own store. The third case writes only three keys and would otherwise
        // read "Datei4" to "Datei9" from the case before.
        platform::setConfigFolderForTests(platform::newTestFolder());
        dateilisteleeren();
        // Starts from the short length, so the nine places expected below must come from the load
        // itself.
        dateilistenlaenge = 4;
        speichere(kProg + QStringLiteral("#####"), f.gespeichert);
        ladedateiliste(kProg);
        EXPECT_EQ(listeJetzt(), f.erwartet);
    }
}

TEST_F(RegisterPruefDateiliste, FullListAtItsLimit)
{
    setzedateilisteneun();
    QStringList f; // f[0] is the newest
    // Prepending turns the order round: f[0] is f9.kzq and f[8] is f1.kzq.
    for (int i = 1; i <= 9; ++i)
        f.prepend(datei(QStringLiteral("f%1.kzq").arg(i)));
    // Adding runs from f[8] down to f[0], because each added file goes to the top and the last one
    // must end up first.
    for (int i = 8; i >= 0; --i)
        dateilistehinzu(f[i]);
    ASSERT_EQ(listeJetzt(), f);

    // The oldest opened again moves to the top; nothing drops out.
    dateilistehinzu(f[8]);
    // Only the part above the old place shifts: f[8] goes to the top and f[0] to f[7] each move
    // down by one.
    QStringList soll = QStringList{f[8]} + f.mid(0, 8);
    EXPECT_EQ(listeJetzt(), soll);
    dateilistehinzu(f[8]); // already on top
    EXPECT_EQ(listeJetzt(), soll);

    // Neither an empty name nor a folder is a file: the list stays.
    dateilistehinzu(QString());
    EXPECT_EQ(listeJetzt(), soll);
    dateilistehinzu(ordner);
    EXPECT_EQ(listeJetzt(), soll);
    QString ohneStrich = ordner;
    // Without its closing slash the folder name looks like a file name, so the refusal cannot rest
    // on the spelling alone.
    while (ohneStrich.endsWith(QLatin1Char('/')))
        ohneStrich.chop(1);
    dateilistehinzu(ohneStrich);
    EXPECT_EQ(listeJetzt(), soll);

    // A tenth file pushes the oldest out; opened again, it comes back on top.
    const QString neu = datei(QStringLiteral("neu.kzq"));
    dateilistehinzu(neu);
    // At this point soll is f[8] followed by f[0] to f[7], so the entry pushed out is f[7], which
    // is f2.kzq.
    const QString raus = soll[8];
    soll = QStringList{neu} + soll.mid(0, 8);
    EXPECT_EQ(listeJetzt(), soll);
    EXPECT_FALSE(listeJetzt().contains(raus));
    dateilistehinzu(raus);
    soll = QStringList{raus} + soll.mid(0, 8);
    EXPECT_EQ(listeJetzt(), soll);
    EXPECT_EQ(listeJetzt().size(), 9);
    EXPECT_EQ(QSet<QString>(soll.begin(), soll.end()).size(), 9) << "no name twice";
}

// ============================================================= number store

class RegisterPruefZahlen : public ::testing::Test
{
  protected:
    // A fresh configuration folder means that the first object in each test finds no earlier run.
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
};

TEST_F(RegisterPruefZahlen, EachRunReadsExactlyWhatTheRunBeforeWrote)
{
    // Runs that write 5, then 2, then none, then 7 values: each run sees
    // precisely what the one before left, never stale values of an earlier
    // and longer run.
    const int anzahlen[] = {5, 2, 0, 7, 1};
    int vorher = -1; // no run yet
    for (int lauf = 0; lauf < int(std::size(anzahlen)); ++lauf) {
        SCOPED_TRACE(lauf);
        // One object plays one run: it offers the values of the run before through getwert,
        // collects new ones through wertesetzen and stores them with schreiben.
        tmyregistry r(kProg, QString());
        if (vorher < 0) {
            EXPECT_FALSE(r.wasvorhanden());
            EXPECT_EQ(r.anzahlgelesen(), 0);
        } else {
            // A run that stored nothing still counts as present: in lauf 3 vorher is 0, yet
            // wasvorhanden must be true.
            EXPECT_TRUE(r.wasvorhanden());
            EXPECT_EQ(r.anzahlgelesen(), vorher);
            for (int i = 1; i <= vorher; ++i) {
                double w = -1;
                ASSERT_TRUE(r.getwert(i, w)) << i;
                // The run number is part of the value, so a stale one gives itself away: value 2
                // of run 0 is 2.25, of run 1 it is 102.25. Quarters are exact in binary, so == is
                // enough.
                EXPECT_EQ(w, (lauf - 1) * 100 + i + 0.25) << i;
            }
        }
        double w = -1;
        // On the first run vorher is -1; the maximum turns that into 0, so place 1 is asked for.
        EXPECT_FALSE(r.getwert(std::max(vorher, 0) + 1, w)) << "one past the count";
        EXPECT_EQ(w, -1) << "a refused fetch leaves the value alone";
        for (int i = 1; i <= anzahlen[lauf]; ++i)
            r.wertesetzen(lauf * 100 + i + 0.25);
        ASSERT_TRUE(r.schreiben());
        vorher = anzahlen[lauf];
    }
}

TEST_F(RegisterPruefZahlen, SuffixesKeepTheirListsApart)
{
    struct Liste {
        QString zusatz;
        std::vector<double> werte;
    };
    const Liste listen[] = {{QString(), {1.5, 2.5}}, {QStringLiteral("A"), {-7.0}}, {QStringLiteral("Zwei"), {3.0, 4.0, 5.0}}};
    // All three lists are written before any is read back, so a later write that touched an
    // earlier list would show in the second loop.
    for (const Liste& l : listen) {
        tmyregistry r(kProg, l.zusatz);
        // The empty suffix is stored first and its key is the beginning of the other two keys, so
        // it must not be mistaken for theirs.
        EXPECT_FALSE(r.wasvorhanden()) << l.zusatz.toStdString() << ": nothing of the others is read";
        for (double v : l.werte)
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
    }
    platform::UserStore store(kFirma, kProg);
    for (const Liste& l : listen) {
        SCOPED_TRACE(l.zusatz.toStdString());
        const QString kennung = kProg + QStringLiteral("tmyregistry") + l.zusatz;
        // The plain key holds the count and the values follow under the same key with 1, 2 and so
        // on appended.
        EXPECT_EQ(store.readInt(kennung), int(l.werte.size()));
        const auto erster = store.readBytes(kennung + QStringLiteral("1"));
        ASSERT_TRUE(erster.has_value());
        // Each number is stored as the 8 raw bytes of a double, not as text, so no digits are
        // lost.
        EXPECT_EQ(erster->size(), 8);
        tmyregistry r(kProg, l.zusatz);
        EXPECT_TRUE(r.wasvorhanden());
        EXPECT_EQ(r.anzahlgelesen(), int(l.werte.size()));
        for (size_t i = 0; i < l.werte.size(); ++i) {
            double w = 0;
            ASSERT_TRUE(r.getwert(int(i) + 1, w));
            EXPECT_EQ(w, l.werte[i]);
        }
    }
}

// ============================================== the stores' common file

/// The recent list, the number store and the what's-new switch live in one
/// per-user store of the program: every write must leave the others alone,
/// and a damaged store must neither stop the start nor the next write.
class RegisterPruefDatei : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        ordner = platform::newTestFolder();
        // Saved after the base set-up and put back before the base tear-down, so the base class
        // finds the name it left.
        altesprogramm = programmname;
        programmname = kProg;
        dateilisteleeren();
        setzedateilisteneun();
    }
    void TearDown() override
    {
        programmname = altesprogramm;
        dateilisteleeren();
        setzedateilisteneun();
        ProgrammTest::TearDown();
    }
    /// Nine names on the floppy drives: kept in the list without a look at
    /// the disk.
    static QStringList diskettennamen()
    {
        QStringList l;
        for (int i = 1; i <= 9; ++i)
            l << QStringLiteral("A:\\Projekt %1\\Bohrung-%1.kzq").arg(i);
        return l;
    }
    static void listesetzen(const QStringList& l)
    {
        // Places beyond the given names are emptied; otherwise names from a longer list set before
        // would be stored again.
        for (int i = 0; i < kDateilisteMax; ++i)
            dateiliste[size_t(i)] = i < l.size() ? l[i] : QString();
    }
    static QStringList listegeladen()
    {
        // Clears the list in memory and shortens its length first, so whatever is returned was
        // read from the store. The limit of nine is restored afterwards.
        dateilisteleeren();
        dateilistenlaenge = 4;
        ladedateiliste(kProg);
        const QStringList l = listeJetzt();
        setzedateilisteneun();
        return l;
    }
    /// Ticks "Nicht mehr anzeigen" on the box of version `version` and
    /// closes it.
    static void abschalten(const QString& version)
    {
        twasistneu box(kProg, version);
        box.myadd(QStringLiteral("Zeile eins"));
        box.myadd(QStringLiteral("Zeile zwei"));
        // The answer must be queued before whatsnew is called, since that call blocks until the
        // box is closed. It ticks first and closes second, because the closing button is what
        // takes the tick over.
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            d.click(feld(d, QStringLiteral("Nicht mehr anzeigen")));
            d.click(feld(d, QStringLiteral("&Schliessen")));
            return 0;
        });
        box.whatsnew(false);
        // In these tests 5 comes back once the box's version is switched off, and 6 as long as it
        // is not.
        EXPECT_EQ(box.nichtmehrangezeigt(), 5);
    }
    static int feld(platform::TemplateDialog& d, const QString& text)
    {
        // Group boxes are passed over, so a frame with the same caption is not clicked. Both texts
        // are trimmed, so spaces around a caption do not matter.
        for (int id : d.ids())
            if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
                return id;
        // A missing control fails the test here, since the callers click whatever id they get.
        ADD_FAILURE() << "no control " << text.toStdString();
        return 0;
    }
    QString storedatei() const { return platform::UserStore(kFirma, kProg).fileName(); }
    QString ordner;
    QString altesprogramm;
};

TEST_F(RegisterPruefDatei, EachStoreWriteLeavesTheOthersAlone)
{
    const QStringList namen = diskettennamen();
    listesetzen(namen);
    speicheredateiliste(kProg);
    {
        tmyregistry r(kProg, QString());
        for (double v : {1.0, 2.0, 3.0, 4.0, 5.0})
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
    }
    abschalten(QStringLiteral("7"));

    // Later writes: a shorter number list, a shorter recent list.
    {
        // Replaces five values by one. The count must go down with it, so that the old values 2 to
        // 5 are no longer offered.
        tmyregistry r(kProg, QString());
        r.wertesetzen(9.5);
        ASSERT_TRUE(r.schreiben());
    }
    listesetzen(namen.mid(0, 2));
    speicheredateiliste(kProg);

    // Two names remain and the other seven places read as empty, although the earlier write had
    // filled all nine.
    EXPECT_EQ(listegeladen(), namen.mid(0, 2) + QStringList(7, QString()));
    tmyregistry r(kProg, QString());
    EXPECT_TRUE(r.wasvorhanden());
    EXPECT_EQ(r.anzahlgelesen(), 1);
    double w = 0;
    ASSERT_TRUE(r.getwert(1, w));
    EXPECT_EQ(w, 9.5);
    twasistneu box(kProg, QStringLiteral("7"));
    EXPECT_EQ(box.nichtmehrangezeigt(), 5) << "the what's-new switch survived both writes";

    // And the switch written last keeps the list and the numbers.
    listesetzen(namen);
    speicheredateiliste(kProg);
    // A tick for version 8 follows the last write of the list, so this checks the opposite
    // direction: the switch must not disturb the names or the number.
    abschalten(QStringLiteral("8"));
    EXPECT_EQ(listegeladen(), namen);
    tmyregistry s(kProg, QString());
    ASSERT_TRUE(s.getwert(1, w));
    EXPECT_EQ(w, 9.5);
}

TEST_F(RegisterPruefDatei, AGarbledStoreReadsAsAFirstStartAndCanBeWrittenAgain)
{
    // The first sample passes its length because it starts with a zero byte, where a plain C
    // string would end. The second begins like a readable settings file and breaks off inside a
    // value; the third is one byte repeated.
    const QByteArray muell[] = {
        QByteArray("\x00\xff\xfe[[[\x01=\n\x7f\x80Kennung\n=====\r\n]\n", 24),
        QByteArray("[General]\nKennung=@Variant(\\0\\0\\0\\x7f\\0\\0\nDatei1=\"offen\n"),
        QByteArray(4096, '\xa7'),
    };
    for (const QByteArray& m : muell) {
        // Shown in hex, because the samples contain bytes that cannot be printed.
        SCOPED_TRACE(m.left(20).toHex().toStdString());
        // A store first written in full, then overwritten with garbage.
        listesetzen(diskettennamen());
        speicheredateiliste(kProg);
        {
            tmyregistry r(kProg, QString());
            r.wertesetzen(1.0);
            ASSERT_TRUE(r.schreiben());
        }
        const QString datei = storedatei();
        ASSERT_TRUE(QFileInfo::exists(datei));
        schreibe(datei, m);

        const QStringList geladen = listegeladen();
        // Recovering an entry is allowed, inventing one is not: each place must be empty or hold
        // the name that was stored at exactly that place.
        for (int i = 0; i < kDateilisteMax; ++i)
            EXPECT_TRUE(geladen[i].isEmpty() || geladen[i] == diskettennamen()[i]) << i << " " << geladen[i].toStdString();
        {
            tmyregistry r(kProg, QString());
            double w = -1;
            // A refused fetch is fine. If a value does come back, only the stored 1.0 or a plain
            // zero is accepted.
            if (r.getwert(1, w))
                EXPECT_TRUE(w == 1.0 || w == 0.0) << w;
        }
        twasistneu box(kProg, QStringLiteral("7"));
        // A damaged store must not look as if this version had been switched off, so the box would
        // still be shown.
        EXPECT_EQ(box.nichtmehrangezeigt(), 6);

        // The end of the run stores everything afresh.
        const QStringList neu = diskettennamen().mid(3, 3);
        listesetzen(neu);
        speicheredateiliste(kProg);
        {
            tmyregistry r(kProg, QString());
            r.wertesetzen(42.0);
            EXPECT_TRUE(r.schreiben());
        }
        EXPECT_EQ(listegeladen(), neu + QStringList(6, QString()));
        tmyregistry r(kProg, QString());
        EXPECT_TRUE(r.wasvorhanden());
        double w = 0;
        EXPECT_TRUE(r.getwert(1, w));
        EXPECT_EQ(w, 42.0);
    }
}

TEST_F(RegisterPruefDatei, AStoreCutShortGivesOnlyWhatItStillHolds)
{
    const QStringList namen = diskettennamen();
    listesetzen(namen);
    speicheredateiliste(kProg);
    // The mix covers a fraction with no exact binary form, a negative number and a very large one,
    // so a loss of precision or range would be noticed.
    const double werte[] = {0.1, -2.75, 1e300, 123456.0, 5.0};
    {
        tmyregistry r(kProg, QString());
        for (double v : werte)
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
    }
    const QString datei = storedatei();
    // The intact bytes are kept, so every cut starts from the full file and not from the previous,
    // shorter one.
    const QByteArray ganz = lies(datei);
    ASSERT_FALSE(ganz.isEmpty());
    // The cuts run from an empty file to one that lacks only its last byte. The casts give the
    // braced list a single element type, the one that size() returns.
    for (qsizetype laenge : {qsizetype(0), qsizetype(1), ganz.size() / 4, ganz.size() / 3, ganz.size() / 2,
                             ganz.size() * 2 / 3, ganz.size() - 7, ganz.size() - 1}) {
        SCOPED_TRACE(laenge);
        schreibe(datei, ganz.left(laenge));
        const QStringList geladen = listegeladen();
        for (int i = 0; i < kDateilisteMax; ++i)
            EXPECT_TRUE(geladen[i].isEmpty() || geladen[i] == namen[i])
                << "entry " << i + 1 << " is a name that was never stored: " << geladen[i].toStdString();
        tmyregistry r(kProg, QString());
        for (int i = 1; i <= 5; ++i) {
            double w = -1;
            // Bits are compared, so a number put together from half its bytes is caught; only a
            // refusal, the exact value or zero passes.
            if (r.getwert(i, w))
                EXPECT_TRUE(bitgleich(w, werte[i - 1]) || w == 0.0) << i << ": " << w;
        }
        if (laenge == 0) {
            EXPECT_EQ(geladen, QStringList(9, QString())) << "an empty store is a first start";
            EXPECT_FALSE(r.wasvorhanden());
        }
        // Present means complete: if the store reports an earlier run at all, the count is 5 and
        // each value is exact. A partly readable number list must count as absent.
        if (r.wasvorhanden()) {
            EXPECT_EQ(r.anzahlgelesen(), 5);
            for (int i = 1; i <= 5; ++i) {
                double w = -1;
                EXPECT_TRUE(r.getwert(i, w) && bitgleich(w, werte[i - 1])) << "a complete read gives every value: " << i;
            }
        }
    }
    // The whole file again reads in full.
    schreibe(datei, ganz);
    EXPECT_EQ(listegeladen(), namen);
    tmyregistry r(kProg, QString());
    EXPECT_TRUE(r.wasvorhanden());
}

// ======================================================= length units

TEST(RegisterPruefEinheiten, OutOfRangeNumbersCountAsMetresAndScalesFollowTheUnit)
{
    const double altx = massstabx, alty = massstaby;
    // The two scales differ, so a function that used the wrong one would give a wrong result.
    massstabx = 500.0;
    massstaby = 100.0;
    const QStringList namen = holeeinheitenliste().split(QLatin1Char('|'));
    // Four names that each end in a bar split into five parts, the last one empty.
    ASSERT_EQ(namen.size(), 5) << "four units and the closing bar";
    EXPECT_TRUE(namen.last().isEmpty());
    // Anything outside 0 to 3 means metres. 256 and 259 guard against looking at the low byte
    // only: 259 would then be 3 and come out as feet.
    struct Fall {
        int einheit;
        const char* kurz;
        double faktor;
        int listenplatz; // 0-based place in the drop-down
    } const faelle[] = {
        {0, "m", 1.0, 0},      {1, "yd", 0.9144, 1}, {2, "yd", 0.91339, 2}, {3, "ft", 0.3048, 3},
        {4, "m", 1.0, 0},      {-1, "m", 1.0, 0},    {INT_MAX, "m", 1.0, 0}, {INT_MIN, "m", 1.0, 0},
        {256, "m", 1.0, 0},    {259, "m", 1.0, 0},
    };
    const char* const listennamen[] = {"Meter", "Yard (USA)", "Yard (UK)", "Feet"};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.einheit);
        laengeneinheit = f.einheit;
        EXPECT_EQ(holeeinheitkurz(), QString::fromLatin1(f.kurz));
        EXPECT_EQ(holeeinheitfaktor(), f.faktor);
        // The position in the drop-down must agree with the unit number, and numbers out of range
        // point to the first entry.
        EXPECT_EQ(namen[f.listenplatz], QString::fromLatin1(listennamen[f.listenplatz]));
        // World units per metre of paper: the scale divided by metres per unit.
        EXPECT_DOUBLE_EQ(holemassstabx(), 500.0 / f.faktor);
        // With feet, for example, 100 / 0.3048 gives about 328.08.
        EXPECT_DOUBLE_EQ(holemassstaby(), 100.0 / f.faktor);
    }
    laengeneinheit = 0;
    massstabx = altx;
    massstaby = alty;
}

// ======================================================= what's-new box

class RegisterPruefWasistneu : public ProgrammTest
{
  protected:
    void TearDown() override
    {
        // These tests use the program's own name, so the switch and the mode are taken out of its
        // store again; otherwise they would reach the next test.
        platform::UserStore store(kFirma, programmname);
        store.remove(QStringLiteral("Wasistneu"));
        store.writeInt(kUebersetzermodus, 0);
        ProgrammTest::TearDown();
    }
    /// Place of one builder control, found by its text.
    struct Platz {
        // Stays false when the text is not found, which keeps a missing control apart from one
        // standing at 0, 0.
        bool da = false;
        int x = 0, y = 0;
    };
    static Platz platz(const QString& text)
    {
        // Controls are counted from 1. The builder is a global that describes the box on screen,
        // so this is called from inside a responder.
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
                return {true, int(mydiajobu->control(i).x), int(mydiajobu->control(i).y)};
        return {};
    }
    static int feld(platform::TemplateDialog& d, const QString& text)
    {
        for (int id : d.ids())
            if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
                return id;
        // Returns 0 without failing, because a missing check box is a valid finding here; seite
        // does its own check before a click.
        return 0;
    }
    // What one answered page looked like. The test owns it, and the responder fills it in while
    // the box is open.
    struct Seite {
        QString titel;
        std::map<QString, Platz> plaetze;
        bool haken = false;
    };
    /// Answers one page: notes where the controls named stand, then clicks
    /// the boxes in `klicks` in turn (empty text: Escape).
    static void seite(Seite* s, QStringList namen, QStringList klicks)
    {
        // The lists are captured by value, since the responder runs after this function has
        // returned. Only the pointer s is copied, so the Seite behind it must live until whatsnew
        // is done.
        platform::queueResponder([=](platform::ModalRequest& r) {
            auto& d = *static_cast<platform::TemplateDialog*>(r.object);
            s->titel = d.title().isEmpty() ? r.title : d.title();
            // Positions are noted before the first click, because a click can close the page or
            // change to another.
            for (const QString& n : namen)
                s->plaetze[n] = platz(n);
            const int h = feld(d, QStringLiteral("Nicht mehr anzeigen"));
            s->haken = h != 0;
            for (const QString& k : klicks) {
                // Escape closes the box, so any clicks listed after it are not carried out.
                if (k.isEmpty()) {
                    d.pressEscape();
                    break;
                }
                const int id = feld(d, k);
                EXPECT_NE(id, 0) << k.toStdString();
                if (id)
                    d.click(id);
            }
            return 0;
        });
    }
};

TEST_F(RegisterPruefWasistneu, EveryPageHasTheSizeOfTheLongestAndTheButtonsMoveBelowTheCheckBox)
{
    twasistneu box(programmname, QStringLiteral("5.1"));
    for (int i = 1; i <= 5; ++i)
        box.myadd(QStringLiteral("alt %1").arg(i));
    // Ends the page with five lines and begins the next; the lines added after this belong to page
    // 2.
    box.neuer();
    box.myadd(QStringLiteral("neu"));
    const QStringList namen{QStringLiteral("neu"),          QStringLiteral("- Allgemeine Kosmetik"),
                            QStringLiteral("alt 1"),        QStringLiteral("alt 5"),
                            QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("&Zurück"),
                            QStringLiteral("&Vorwärts"),    QStringLiteral("&Schliessen")};
    Seite neu, alt;
    // Responders are used in the order they are queued. The box opens on the newest page, so the
    // first answer belongs to page 2 and the second to page 1.
    seite(&neu, namen, {QStringLiteral("&Zurück")});
    seite(&alt, namen, {QStringLiteral("&Schliessen")});
    box.whatsnew(false);

    // Five lines at most: the check box at 5 × 20 + 36, the buttons 36 lower,
    // on the short page as on the long one.
    EXPECT_EQ(neu.titel, QStringLiteral("Was ist neu ? (Nr 2 von 2)"));
    ASSERT_TRUE(neu.plaetze[QStringLiteral("neu")].da);
    EXPECT_EQ(neu.plaetze[QStringLiteral("neu")].y, 0);
    ASSERT_TRUE(neu.plaetze[QStringLiteral("- Allgemeine Kosmetik")].da);
    // A page with a single line gets this text as its second one, 20 lower. The five-line page
    // does not get it, as checked further down.
    EXPECT_EQ(neu.plaetze[QStringLiteral("- Allgemeine Kosmetik")].y, 20);
    for (const Seite* s : {&neu, &alt}) {
        SCOPED_TRACE(s->titel.toStdString());
        const Platz k = s->plaetze.at(QStringLiteral("Nicht mehr anzeigen"));
        ASSERT_TRUE(k.da);
        EXPECT_EQ(k.x, 0);
        // The longest page decides for both: 5 × 20 + 36 = 136, although page 2 has only two
        // lines.
        EXPECT_EQ(k.y, 136);
        const char* knoepfe[] = {"&Zurück", "&Vorwärts", "&Schliessen"};
        for (int i = 0; i < 3; ++i) {
            const Platz p = s->plaetze.at(QString::fromUtf8(knoepfe[i]));
            ASSERT_TRUE(p.da) << knoepfe[i];
            // The buttons are 150 apart, at 0, 150 and 300.
            EXPECT_EQ(p.x, 150 * i) << knoepfe[i];
            EXPECT_EQ(p.y, 172) << knoepfe[i];
        }
    }
    EXPECT_EQ(alt.titel, QStringLiteral("Was ist neu ? (Nr 1 von 2)"));
    EXPECT_EQ(alt.plaetze[QStringLiteral("alt 1")].y, 0);
    // The first line stands at 0, so the fifth is at 4 × 20 = 80.
    EXPECT_EQ(alt.plaetze[QStringLiteral("alt 5")].y, 80);
    EXPECT_FALSE(alt.plaetze[QStringLiteral("- Allgemeine Kosmetik")].da);

    // From the menu there is no check box: the buttons stand at 5 × 20 + 36.
    Seite menue;
    seite(&menue, namen, {QStringLiteral("&Schliessen")});
    // With true the box is opened as from the menu; the same object can be shown again with its
    // pages intact.
    box.whatsnew(true);
    EXPECT_FALSE(menue.haken);
    EXPECT_EQ(menue.plaetze[QStringLiteral("&Schliessen")].y, 136);
    EXPECT_EQ(menue.plaetze[QStringLiteral("&Schliessen")].x, 300);

    // A box of one one-line page is two lines high at least.
    twasistneu klein(programmname, QStringLiteral("5.1"));
    klein.myadd(QStringLiteral("neu"));
    Seite eine;
    seite(&eine, namen, {QStringLiteral("&Schliessen")});
    klein.whatsnew(true);
    // The added second line counts in the height: 2 × 20 + 36 = 76.
    EXPECT_EQ(eine.plaetze[QStringLiteral("&Schliessen")].y, 76);
    EXPECT_EQ(eine.plaetze[QStringLiteral("- Allgemeine Kosmetik")].y, 20);
}

TEST_F(RegisterPruefWasistneu, OnlyATickLeftOnAtAButtonSwitchesTheVersionOff)
{
    platform::UserStore store(kFirma, programmname);
    // The switch holds one version as text. Starting from "6" shows whether an unfinished tick for
    // version 7 overwrites or deletes it.
    ASSERT_TRUE(store.writeString(QStringLiteral("Wasistneu"), QStringLiteral("6")));
    const QStringList keine;
    struct Fall {
        const char* name;
        std::vector<QStringList> seiten; // the clicks on each page shown
    } const faelle[] = {
        {"ticked and unticked again, then closed",
         {{QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("&Schliessen")}}},
        {"ticked, paged back, then Escape", {{QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("&Zurück")}, {QString()}}},
        {"paged back, ticked, paged forward, unticked, closed",
         {{QStringLiteral("&Zurück")},
          {QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("&Vorwärts")},
          {QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("&Schliessen")}}},
    };
    // The tick belongs to the box and not to a page. In the third case it is set on page 1, is
    // still there on page 2, and the second click clears it before the box closes.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        twasistneu box(programmname, QStringLiteral("7"));
        EXPECT_EQ(box.nichtmehrangezeigt(), 6) << "switched off for another version only";
        box.myadd(QStringLiteral("Version 6"));
        box.neuer();
        box.myadd(QStringLiteral("Version 7"));
        // Sized in advance and not enlarged later, because the queued responders keep pointers to
        // its elements.
        std::vector<Seite> seiten(f.seiten.size());
        for (size_t i = 0; i < f.seiten.size(); ++i)
            seite(&seiten[i], keine, f.seiten[i]);
        box.whatsnew(false);
        // Nothing left in the queue proves that as many pages came up as the case lists.
        EXPECT_EQ(platform::pendingResponders(), 0);
        EXPECT_EQ(box.nichtmehrangezeigt(), 6);
        EXPECT_EQ(store.readString(QStringLiteral("Wasistneu")), std::optional<QString>(QStringLiteral("6")))
            << "the older version's switch is neither replaced nor removed";
        // A box for version 6 still finds itself switched off, so the old entry also works and is
        // not merely present.
        twasistneu alte(programmname, QStringLiteral("6"));
        EXPECT_EQ(alte.nichtmehrangezeigt(), 5);
    }

    // Ticked on one page and closed on another: this version is off now.
    twasistneu box(programmname, QStringLiteral("7"));
    box.myadd(QStringLiteral("Version 6"));
    box.neuer();
    box.myadd(QStringLiteral("Version 7"));
    Seite a, b;
    // The tick is set on page 2 and the box is closed on page 1, where the check box is not
    // touched again.
    seite(&a, keine, {QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("&Zurück")});
    seite(&b, keine, {QStringLiteral("&Schliessen")});
    box.whatsnew(false);
    EXPECT_EQ(box.nichtmehrangezeigt(), 5);
    EXPECT_EQ(store.readString(QStringLiteral("Wasistneu")), std::optional<QString>(QStringLiteral("7")));
    box.whatsnew(false); // off: no page comes up, none is queued
    // A new object has to learn the state from the store, so this shows that it was saved and not
    // just remembered in the box.
    twasistneu wieder(programmname, QStringLiteral("7"));
    EXPECT_EQ(wieder.nichtmehrangezeigt(), 5);
}

TEST_F(RegisterPruefWasistneu, TheClipboardButtonAlsoEndsTheBoxAndTakesTheTick)
{
    platform::UserStore store(kFirma, programmname);
    // This test presses the clipboard button with kUebersetzermodus set to 1; TearDown puts it
    // back to 0.
    store.writeInt(kUebersetzermodus, 1);
    twasistneu box(programmname, QStringLiteral("9"));
    box.myadd(QStringLiteral("01.01.2024 Version 9"));
    box.myadd(QStringLiteral(" - neu"));
    Seite s;
    seite(&s, {}, {QStringLiteral("Nicht mehr anzeigen"), QStringLiteral("Ins Klemmbrett")});
    QString bestaetigung;
    // The second answer is for the message that follows the copy. It writes into a local variable
    // by reference, which is fine because whatsnew returns before that variable ends.
    platform::queueResponder([&](platform::ModalRequest& r) {
        bestaetigung = r.text;
        return 1;
    });
    box.whatsnew(false);
    EXPECT_TRUE(s.haken);
    EXPECT_TRUE(bestaetigung.contains(QStringLiteral("Ins Klemmbrett kopiert."))) << bestaetigung.toStdString();
    // Splitting at either kind of line end and dropping empty parts leaves just the lines, in
    // order and with the leading space of the second one kept.
    EXPECT_EQ(platform::clipboardText().split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("01.01.2024 Version 9"), QStringLiteral(" - neu")}));
    // This button closes the box like "&Schliessen", so the tick made just before it counts and
    // version 9 is stored.
    EXPECT_EQ(box.nichtmehrangezeigt(), 5);
    EXPECT_EQ(store.readString(QStringLiteral("Wasistneu")), std::optional<QString>(QStringLiteral("9")));
}

} // namespace
