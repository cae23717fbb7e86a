// Recent-file list in the per-user store, length units and the system
// language tests.
#include "base/dateiliste.h"
#include "dateilistetest.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// These tests drive the recent-file list through its globals: a test seeds the store or creates
// files, runs the load, fill-up, add or save calls, then reads dateiliste or the store back. Text
// seeded under one program name is found again only under the same name, so kProg serves for
// seeding, loading and saving and also begins the Kennung value. The last two tests share the
// fixture but check unit and system language lookups.
const QString kProg = QStringLiteral("Listenprogramm");

class Dateiliste : public DateilisteTest
{
  protected:
    // Store names count from 1 while dateiliste counts from 0, so werte[3] is written as Datei4
    // and expected back in dateiliste[3]. An empty string in werte still uses up its number.
    void speichere(const QString& kennung, const QStringList& werte)
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kProg);
        store.writeString(QStringLiteral("Kennung"), kennung);
        for (int i = 0; i < werte.size(); ++i)
            store.writeString(QStringLiteral("Datei") + QString::number(i + 1), werte[i]);
    }
};

TEST_F(Dateiliste, FirstStartGivesNineEmptyEntriesAndWritesNine)
{
    ladedateiliste(kProg);
    setzedateilisteneun();
    for (const QString& e : dateiliste)
        EXPECT_TRUE(e.isEmpty());
    speicheredateiliste(kProg);
    platform::UserStore store(QStringLiteral("VRD-Software"), kProg);
    // The marks after the name encode the list length, but not one for one: "####" is read as four
    // entries, "#####" as nine.
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kProg + QStringLiteral("#####"));
    EXPECT_EQ(store.readString(QStringLiteral("Datei9")), QString());
}

TEST_F(Dateiliste, FourEntryListIsReadAndWrittenBackAsNine)
{
    const QString a = datei(QStringLiteral("a.kzq"));
    // The fifth value names the same existing file as the first, so an empty dateiliste[4] shows
    // that the length stopped the reading, not a missing file.
    speichere(kProg + QStringLiteral("####"), {a, QString(), QString(), QStringLiteral("A:\\alt.kzq"), a});
    ladedateiliste(kProg);
    EXPECT_EQ(dateilistenlaenge, 4);
    EXPECT_EQ(dateiliste[0], a);
    EXPECT_EQ(dateiliste[3], QStringLiteral("A:\\alt.kzq")); // floppy names are kept unseen
    EXPECT_TRUE(dateiliste[4].isEmpty());                    // only four are read
    setzedateilisteneun();
    speicheredateiliste(kProg);
    platform::UserStore store(QStringLiteral("VRD-Software"), kProg);
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kProg + QStringLiteral("#####"));
    EXPECT_EQ(store.readString(QStringLiteral("Datei4")), QStringLiteral("A:\\alt.kzq"));
    EXPECT_EQ(store.readString(QStringLiteral("Datei9")), QString());
}

TEST_F(Dateiliste, MissingFilesDropOutAndTheNextMovesUpOnce)
{
    const QString z = datei(QStringLiteral("z.kzq"));
    const QString x = ordner + QStringLiteral("x.kzq");
    const QString y = ordner + QStringLiteral("y.kzq");
    // Only z exists on disk. Slot 0 loses x and takes y, slot 1 is left empty, and z stays in slot
    // 2 instead of closing the gap.
    speichere(kProg + QStringLiteral("#####"), {x, y, z});
    ladedateiliste(kProg);
    EXPECT_EQ(dateilistenlaenge, 9);
    EXPECT_EQ(dateiliste[0], y); // moved up, not tested again
    EXPECT_TRUE(dateiliste[1].isEmpty());
    EXPECT_EQ(dateiliste[2], z);
}

TEST_F(Dateiliste, AddingMovesAnEqualEntryUpOrAddsAnExistingFile)
{
    setzedateilisteneun();
    const QString a = datei(QStringLiteral("a.kzq"));
    const QString b = datei(QStringLiteral("b.kzq"));
    dateilistehinzu(a);
    dateilistehinzu(b);
    EXPECT_EQ(dateiliste[0], b);
    EXPECT_EQ(dateiliste[1], a);
    // A name in another case is another file: missing, it changes nothing;
    // existing, it is an entry of its own.
    dateilistehinzu(ordner + QStringLiteral("A.KZQ"));
    EXPECT_EQ(dateiliste[0], b);
    EXPECT_TRUE(dateiliste[2].isEmpty());
    // Needs a file system that keeps a.kzq and A.KZQ apart; elsewhere the earlier add would
    // already have found a file.
    const QString gross = datei(QStringLiteral("A.KZQ"));
    dateilistehinzu(gross);
    // The order goes from A.KZQ, b, a to a, A.KZQ, b; the empty slot 3 shows that the old place of
    // a was given up.
    dateilistehinzu(a); // an equal entry moves up
    EXPECT_EQ(dateiliste[0], a);
    EXPECT_EQ(dateiliste[1], gross);
    EXPECT_EQ(dateiliste[2], b);
    EXPECT_TRUE(dateiliste[3].isEmpty());
    dateilistehinzu(ordner + QStringLiteral("fehlt.kzq")); // missing: nothing changes
    EXPECT_EQ(dateiliste[0], a);
    EXPECT_TRUE(dateiliste[3].isEmpty());
    // Twelve adds overfill nine slots: slot k ends with n(11-k), so slot 8 holds n3, and n0 to n2
    // are pushed out with the three older entries.
    for (int i = 0; i < 12; ++i)
        dateilistehinzu(datei(QStringLiteral("n%1.kzq").arg(i)));
    EXPECT_EQ(dateiliste[0], ordner + QStringLiteral("n11.kzq"));
    EXPECT_EQ(dateiliste[8], ordner + QStringLiteral("n3.kzq")); // the last drops out
}

TEST_F(Dateiliste, LengthUnits)
{
    // 7 and -1 lie outside the units 0 to 3 and must fall back to metres.
    struct Fall {
        int einheit;
        const char* kurz;
        double faktor;
    } faelle[] = {{0, "m", 1.0},     {1, "yd", 0.9144}, {2, "yd", 0.91339},
                  {3, "ft", 0.3048}, {7, "m", 1.0},     {-1, "m", 1.0}};
    for (const Fall& f : faelle) {
        laengeneinheit = f.einheit;
        EXPECT_EQ(holeeinheitkurz(), QString::fromLatin1(f.kurz)) << f.einheit;
        // Compared exactly, without tolerance, so the two yard factors cannot be mixed up.
        EXPECT_EQ(holeeinheitfaktor(), f.faktor) << f.einheit;
    }
    EXPECT_EQ(holeeinheitenliste(), QStringLiteral("Meter|Yard (USA)|Yard (UK)|Feet|"));
}

TEST_F(Dateiliste, SystemLanguageTests)
{
    // The ids marked deutsch all leave 7 when divided by 1024, for example 2055 = 2 * 1024 + 7.
    // Both flags may be false, as for 1033.
    struct Fall {
        int id;
        bool deutsch;
        bool nichtwesteuropaeisch;
    } faelle[] = {{1031, true, false}, {2055, true, false},  {3079, true, false},  {4103, true, false},
                  {5127, true, false}, {1033, false, false}, {2057, false, false}, {1049, false, true},
                  {1045, false, true}, {1078, false, false}, {0x7f, false, true}};
    for (const Fall& f : faelle) {
        platform::setSystemLanguageIdForTests(f.id);
        EXPECT_EQ(systemsprachedeutsch(), f.deutsch) << f.id;
        EXPECT_EQ(keinwesteuropsprache(), f.nichtwesteuropaeisch) << f.id;
    }
    // The last id of the table, 0x7f, was set just before, and even then a language text is
    // expected.
    EXPECT_FALSE(holesystemsprache().isEmpty());
    EXPECT_FALSE(holewindowsversion().isEmpty());
    EXPECT_TRUE(abwindows7);
}

} // namespace
