// The print system's library is opened on the first print job, not linked:
// linked, it and the twenty libraries it pulls in were loaded at every start.
// The program's own entries of the library forward to the library's.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <string>
#include <vector>

namespace
{

/// The libraries this executable names as needed (its DT_NEEDED entries).
std::vector<std::string> benoetigtebibliotheken()
{
    const char* namen = nullptr;
    std::vector<ElfW(Addr)> versaetze;
    for (const ElfW(Dyn)* d = _DYNAMIC; d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_STRTAB)
            namen = reinterpret_cast<const char*>(d->d_un.d_ptr);
        else if (d->d_tag == DT_NEEDED)
            versaetze.push_back(d->d_un.d_val);
    }
    std::vector<std::string> ergebnis;
    if (namen)
        for (ElfW(Addr) v : versaetze)
            ergebnis.emplace_back(namen + v);
    return ergebnis;
}

TEST(Druckdienst, TheLibraryIsNotLinkedAndOpensOnItsFirstUse)
{
    const std::vector<std::string> benoetigt = benoetigtebibliotheken();
    ASSERT_FALSE(benoetigt.empty());
    for (const std::string& name : benoetigt)
        EXPECT_EQ(name.find("libcups"), std::string::npos) << name;

    // The options of a job go through the library: it is open afterwards.
    cups_option_t* optionen = nullptr;
    int anzahl = cupsAddOption("copies", "3", 0, &optionen);
    anzahl = cupsAddOption("media", "A3", anzahl, &optionen);
    anzahl = cupsAddOption("copies", "2", anzahl, &optionen); // replaces the first
    ASSERT_EQ(anzahl, 2);
    ASSERT_NE(optionen, nullptr);
    for (int i = 0; i < anzahl; ++i) {
        const std::string name = optionen[i].name;
        EXPECT_STREQ(optionen[i].value, name == "copies" ? "2" : "A3") << name;
    }
    cupsFreeOptions(anzahl, optionen);
    EXPECT_NE(dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

} // namespace
