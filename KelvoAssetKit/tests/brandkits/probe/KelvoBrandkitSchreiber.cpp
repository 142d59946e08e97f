// A second suite program for the tests between processes: saves <count> new kits named
// "<prefix> <n>" one by one into the given brand kit file.
#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoPlatform/UserDefaults.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: KelvoBrandkitSchreiber <file> <count> <prefix>\n");
        return 2;
    }
    using namespace kelvo;
    platform::UserDefaults defaults("kelvo.test.schreiber." + UUID::generate().uuidString());
    assets::BrandkitLibrary bibliothek(std::string(argv[1]), defaults, false);
    const int anzahl = std::stoi(argv[2]);
    for (int i = 0; i < anzahl; ++i) {
        assets::Brandkit kit = kelvo::assets::test::leeresBrandkit();
        kit.id = UUID::generate();
        kit.name = std::string(argv[3]) + " " + std::to_string(i);
        if (!bibliothek.addOrUpdate(kit)) return 1;
    }
    return 0;
}
