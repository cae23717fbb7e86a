// Processor identification from identification-instruction answers, the
// clock rounding, and the rows of the "Info" box.
#include "base/sysinfo.h"
#include "platform/modal.h"

#include <gtest/gtest.h>
#include <cstring>
#include <map>

namespace {

// Answers of a made-up processor, leaf by leaf.
struct FakeCpu {
    std::map<quint32, std::array<quint32, 4>> leaves;
    // The returned function refers to this object instead of copying the leaves. The FakeCpu must
    // outlive it, and leaves added later are still seen.
    CpuidQuery query() const
    {
        return [this](quint32 leaf, quint32 regs[4]) {
            const auto it = leaves.find(leaf);
            if (it == leaves.end()) {
                regs[0] = regs[1] = regs[2] = regs[3] = 0;
                // Only a missing leaf 0 counts as a processor that cannot be identified. Any other
                // missing leaf succeeds with four zeros, so a test needs to fill in just the
                // leaves it cares about.
                return leaf == 0 ? false : true;
            }
            for (int i = 0; i < 4; ++i)
                regs[i] = it->second[size_t(i)];
            return true;
        };
    }
    // Expects a name of at least 12 characters, since exactly 12 bytes are copied. "GenuineIntel"
    // is cut into "Genu", "ineI" and "ntel"; the registers are stored as EAX, EBX, ECX, EDX, so
    // the third piece comes before the second.
    void vendor(const char* v, quint32 maxLeaf)
    {
        quint32 r[3] = {};
        std::memcpy(r, v, 12);
        leaves[0] = {maxLeaf, r[0], r[2], r[1]}; // EBX, EDX, ECX order of the name
    }
    // Family 6, model 5 gives 0x650. Both values must stay below 16 to keep to their own four
    // bits; the lowest four bits remain 0.
    static quint32 signature(int family, int model) { return quint32(family << 8 | model << 4); }
};

} // namespace

// Rounding to the nearest ten would explain 2394, 2397 and 1995, but not the rest: 1666 and 733
// must stay as they are, and 1910 must rise to 1920. A simpler formula would break these rows.
TEST(Sysinfo, ClockRounding)
{
    const std::pair<int, int> cases[] = {{2394, 2390}, {2397, 2400}, {1666, 1666}, {1910, 1920},
                                         {1995, 2000}, {2000, 2000}, {733, 733},   {0, 0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(rundetakt(in), out) << in;
}

// Family and model alone do not settle the name. Intel 6/5 is a Celeron without cache, a Pentium
// II with 512 and a Xeon with 2048, while 6/8 is decided by the brand index. Gaps in the tables
// end differently per vendor: a built name such as "P6 (Model 14)", an empty string or an
// "Unknown" text.
TEST(Sysinfo, ModelNameTables)
{
    const struct {
        int vendor, family, model, brandIndex, cache;
        const char* name;
    } cases[] = {
        {1, 4, 1, 0, 0, "Intel 486DX Processor"}, {1, 4, 9, 0, 0, "Intel 486 Processor"},
        {1, 5, 2, 0, 0, "Pentium"},               {1, 6, 5, 0, 0, "Celeron"},
        {1, 6, 5, 0, 2048, "Pentium II Xeon"},    {1, 6, 5, 0, 512, "Pentium II"},
        {1, 6, 6, 0, 128, "Celeron"},             {1, 6, 7, 0, 1024, "Pentium III Xeon"},
        {1, 6, 8, 1, 0, "Celeron"},               {1, 6, 8, 3, 0, "Pentium III Xeon"},
        {1, 6, 14, 0, 0, "P6 (Model 14)"},        {1, 15, 0, 14, 0, "Xeon"},
        {1, 15, 0, 2, 0, "Pentium 4"},            {1, 7, 0, 0, 0, "P7"},
        {2, 5, 4, 0, 0, "Cyrix GXm"},             {2, 5, 3, 0, 0, ""},
        {2, 7, 0, 0, 0, "7x86"},                  {3, 5, 2, 0, 0, "AMD-K5 (Model 2)"},
        {3, 5, 8, 0, 0, "AMD-K6(R) -2"},          {3, 5, 12, 0, 0, "Unknown AMD Model"},
        {3, 6, 0, 0, 0, "Unknown AMD Chip"},      {4, 5, 0, 0, 0, "Crusoe"},
    };
    for (const auto& c : cases) {
        tprozessorinfo p;
        p.hersteller = c.vendor;
        p.familie = c.family;
        p.modell = c.model;
        p.markenindex = c.brandIndex;
        p.l2cache = c.cache;
        EXPECT_EQ(prozessorname(p), QString::fromLatin1(c.name)) << c.vendor << " " << c.family << " " << c.model;
    }
}

TEST(Sysinfo, Identification)
{
    // The same record is used for all four processors, so each identification must overwrite what
    // the previous one left behind.
    tprozessorinfo p;
    identifiziereprozessor(p, CpuidQuery());
    EXPECT_FALSE(p.kennungverfuegbar);
    EXPECT_EQ(p.modellname, QStringLiteral("Unknown"));

    // An Intel family 6 model 5 with a 512 KB second-level cache descriptor.
    FakeCpu intel;
    intel.vendor("GenuineIntel", 2);
    // The brand index 2 comes from the second register and the feature bits 0x10 from the fourth.
    intel.leaves[1] = {FakeCpu::signature(6, 5), 0x00000002, 0, 0x10};
    // Descriptor 0x43 stands in the first register and 0x41 in the fourth, which is read later and
    // so replaces the 512 by 128.
    intel.leaves[2] = {0x43020101, 0, 0, 0x00000041};
    identifiziereprozessor(p, intel.query());
    EXPECT_EQ(p.hersteller, 1);
    EXPECT_EQ(p.l2cache, 128); // the last matching descriptor byte wins
    EXPECT_EQ(p.markenindex, 2);
    EXPECT_EQ(p.merkmale, 0x10u);
    EXPECT_EQ(p.modellname, QStringLiteral("Pentium II"));

    // An AMD with a brand string takes it unchanged.
    FakeCpu amd;
    amd.vendor("AuthenticAMD", 1);
    amd.leaves[0x80000000u] = {0x80000004u, 0, 0, 0};
    // Leaf 1 is not filled and answers zeros, so the family 15 expected below can only come from
    // this extended leaf.
    amd.leaves[0x80000001u] = {FakeCpu::signature(15, 1), 0, 0, 0x10};
    // 48 bytes, the room of three leaves with four registers each. The text fills 23 of them, and
    // the zeros behind it end the string.
    quint32 brand[12] = {};
    std::memcpy(brand, "AMD Test Processor 9000", 23);
    for (quint32 k = 0; k < 3; ++k)
        amd.leaves[0x80000002u + k] = {brand[4 * k], brand[4 * k + 1], brand[4 * k + 2], brand[4 * k + 3]};
    identifiziereprozessor(p, amd.query());
    EXPECT_TRUE(p.markenname);
    EXPECT_EQ(p.familie, 15);
    EXPECT_EQ(p.modellname, QStringLiteral("AMD Test Processor 9000"));

    FakeCpu other;
    other.vendor("SomeoneElse!", 1);
    // The record still holds the AMD data here; vendor 0 and "Unknown" show that none of it
    // survives.
    identifiziereprozessor(p, other.query());
    EXPECT_EQ(p.hersteller, 0);
    EXPECT_EQ(p.modellname, QStringLiteral("Unknown"));
}

TEST(Sysinfo, ThisMachine)
{
    tprozessorinfo p;
    EXPECT_TRUE(holeprozessorinfo(p));
    EXPECT_FALSE(p.modellname.trimmed().isEmpty());
    // The real clock depends on the host, so it is checked only where identification works and
    // feature bit 0x10 is set, and then only for being above 0.
    if (p.kennungverfuegbar && (p.merkmale & 0x10)) {
        EXPECT_GT(p.rohtakt, 0);
    }
    EXPECT_FALSE(istwindows10());
    EXPECT_EQ(windowsversionsnummer(), 0);
    EXPECT_FALSE(holebetriebssystem().isEmpty());
}

TEST(Sysinfo, BoxRows)
{
    tprozessorinfo unknown;
    identifiziereprozessor(unknown, CpuidQuery());
    std::vector<SystemInfoRow> rows;
    std::vector<SystemInfoFrame> frames;
    systeminfozeilen(&unknown, rows, frames);
    // Stops the test before the fixed indexes below could reach past the end.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(rows[0].text.startsWith(QStringLiteral("Windows-Version: ")));
    EXPECT_EQ(rows[1].y, 20);
    EXPECT_EQ(rows[1].text, QStringLiteral("CPU: Unknown"));
    EXPECT_EQ(rows[2].y, 40);
    EXPECT_EQ(rows[2].text, QStringLiteral("CPU-Speed: 0.00 MHz"));
    const bool named = !holecomputername().isEmpty();
    // A computer name takes a row of its own and moves everything below it down by 20: the first
    // frame starts at 168 instead of 148, and the last row stands at 400 instead of 380.
    const int c = named ? 100 : 80;
    EXPECT_EQ(rows.back().y, c + 300);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].title, QStringLiteral("Verzeichnisse"));
    EXPECT_EQ(frames[0].top, c + 68);

    // Without a processor record both processor lines are left out.
    systeminfozeilen(nullptr, rows, frames);
    EXPECT_TRUE(rows[1].text.startsWith(QStringLiteral("Sprache: ")));
    EXPECT_EQ(rows[1].y, 20);

    platform::ModalRequest seen;
    // Must be queued before the box is opened, because it stands in for the user's answer. The
    // request is copied so that it can be examined after the call has returned.
    platform::queueResponder([&](platform::ModalRequest& r) {
        seen = r;
        return 1;
    });
    zeigesysteminfo();
    EXPECT_EQ(seen.title, QStringLiteral("Info"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("CPU-Speed: ")));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Verzeichnisse")));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK      ")});
}
