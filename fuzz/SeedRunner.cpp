// Runs a fuzz target's entry point once on the empty input and on every file of the seed folders it
// is given, without libFuzzer: the test build checks that each target links and that no seed crashes.
// A crash, an uncaught exception or a sanitizer report ends the program; the name printed last is the
// seed that caused it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The bytes in a block of exactly their size, so the address sanitizer sees any read past the end.
void einmal(const std::vector<char>& bytes) {
    const auto block = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), block.get());
    LLVMFuzzerTestOneInput(block.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <seed folder>...\n", argv[0]);
        return 2;
    }
    einmal({});
    std::size_t gelaufen = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path ordner = argv[i];
        std::error_code fehler;
        std::vector<std::filesystem::path> seeds;
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner, fehler)) {
            if (eintrag.is_regular_file()) seeds.push_back(eintrag.path());
        }
        if (fehler || seeds.empty()) {
            std::fprintf(stderr, "%s: no seeds readable in %s\n", argv[0], argv[i]);
            return 1;
        }
        std::sort(seeds.begin(), seeds.end());
        for (const auto& seed : seeds) {
            std::ifstream datei(seed, std::ios::binary);
            if (!datei) {
                std::fprintf(stderr, "%s: cannot open %s\n", argv[0], seed.c_str());
                return 1;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(datei),
                                          std::istreambuf_iterator<char>()};
            std::printf("%s (%zu bytes)\n", seed.c_str(), bytes.size());
            std::fflush(stdout);
            einmal(bytes);
            ++gelaufen;
        }
    }
    std::printf("%zu seeds run\n", gelaufen);
    return 0;
}
