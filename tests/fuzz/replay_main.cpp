// Replays inputs through a harness without libFuzzer: every file named on
// the command line and every file below every folder named there is run
// once, in a fixed order. A path that does not exist fails the run, so a
// seed that was moved away is noticed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> dateien;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        std::error_code fehler;
        if (fs::is_directory(p, fehler)) {
            for (const auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file())
                    dateien.push_back(e.path());
        } else if (fs::is_regular_file(p, fehler)) {
            dateien.push_back(p);
        } else {
            std::fprintf(stderr, "missing input: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(dateien.begin(), dateien.end());
    for (const fs::path& p : dateien) {
        std::ifstream f(p, std::ios::binary);
        const std::vector<char> daten((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(daten.data()), daten.size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", dateien.size());
    return 0;
}
