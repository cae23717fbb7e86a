// The number store over the per-user store: values written and read back
// bit-exactly, a first start without values, and a missing or wrong-typed
// entry that stops the read with the earlier values kept.
#include "base/zahlenspeicher.h"
#include "platform/folders.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Serves twice: it names the store and also begins each entry's key inside it.
const QString kName = QStringLiteral("Zahlentest");

class Zahlenspeicher : public ::testing::Test
{
  protected:
    // A new folder for each test keeps values written by one test out of the next; it has to be
    // set before a store is opened.
    void SetUp() override { platform::setConfigFolderForTests(platform::newTestFolder()); }
};
} // namespace

TEST_F(Zahlenspeicher, FirstStartReadsNothing)
{
    tmyregistry r(kName, QString());
    EXPECT_FALSE(r.wasvorhanden());
    EXPECT_EQ(r.anzahlgelesen(), 0);
    // Starts at 7 so that a refused read can be seen to leave the variable alone.
    double w = 7;
    EXPECT_FALSE(r.getwert(1, w));
    EXPECT_EQ(w, 7);
}

TEST_F(Zahlenspeicher, ValuesRoundTripBitExactly)
{
    // -0.0 and the smallest denormal would show a lost sign or a flush to zero.
    const double werte[] = {1.0, 0.1, -0.0, std::numeric_limits<double>::denorm_min(), 300.0};
    {
        tmyregistry r(kName, QString());
        for (double v : werte)
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
    }
    // Looks past the class at the raw entries: the count under the bare key, each value as 8 bytes
    // under the key plus its number from 1.
    platform::UserStore store(QStringLiteral("VRD-Software"), kName);
    EXPECT_EQ(store.readInt(kName + QStringLiteral("tmyregistry")), 5);
    EXPECT_EQ(store.readBytes(kName + QStringLiteral("tmyregistry5"))->size(), 8);
    tmyregistry r(kName, QString());
    EXPECT_TRUE(r.wasvorhanden());
    EXPECT_EQ(r.anzahlgueltig(), 5);
    for (int i = 1; i <= 5; ++i) {
        double w = 99;
        ASSERT_TRUE(r.getwert(i, w));
        // Compares bytes because == takes -0.0 and 0.0 for equal.
        EXPECT_EQ(std::memcmp(&w, &werte[i - 1], sizeof w), 0) << i;
    }
    double w = 0;
    EXPECT_FALSE(r.getwert(6, w));
    EXPECT_FALSE(r.getwert(0, w));
}

TEST_F(Zahlenspeicher, MissingOrWrongTypedEntryStopsTheRead)
{
    {
        tmyregistry r(kName, QString());
        for (double v : {4.0, 5.0, 6.0})
            r.wertesetzen(v);
        ASSERT_TRUE(r.schreiben());
    }
    platform::UserStore store(QStringLiteral("VRD-Software"), kName);
    const QString n = kName + QStringLiteral("tmyregistry");
    // The count entry still says 3, so the read expects a third value and finds none.
    ASSERT_TRUE(store.remove(n + QStringLiteral("3")));
    {
        tmyregistry r(kName, QString());
        EXPECT_FALSE(r.wasvorhanden());
        double w = 0;
        ASSERT_TRUE(r.getwert(2, w));
        EXPECT_EQ(w, 5.0);
        // Position 3 still exists, and w held 5.0 until here, so the 0 comes from getwert itself.
        ASSERT_TRUE(r.getwert(3, w));
        EXPECT_EQ(w, 0.0) << "a value not read is 0";
        EXPECT_EQ(r.anzahlgueltig(), 2) << "only the values before the gap were read";
    }
    // A count stored as text is of the wrong type: nothing is read.
    ASSERT_TRUE(store.writeString(n, QStringLiteral("3")));
    // Values 1 and 2 are still stored, but without a usable count not even the first is reached.
    tmyregistry r(kName, QString());
    EXPECT_FALSE(r.wasvorhanden());
    double w = 0;
    EXPECT_FALSE(r.getwert(1, w));
}
