// Zstandard decoding through the wrapper and the qvz_ exports, on frames the zstd program makes.
#include "KelvoCoreKit/KelvoZstd.hpp"
#include "kelvo_zstd/include/qvz.h"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>
#include <type_traits>

#include <fstream>
#include <iterator>
#include <unordered_set>

namespace {

using kelvo::corekit::KelvoZstd;
using ZstdBytes = std::vector<std::uint8_t>;
using Fehler = KelvoZstd::Fehler;

// A range names where it begins and ends.
static_assert(!std::is_default_constructible_v<KelvoZstd::Bereich>);

ZstdBytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The zstd program's output for a shell command's bytes (such as "head -c 10 /dev/zero").
ZstdBytes compressed(const kelvo::testwerkzeuge::TempOrdner& folder, const std::string& input) {
    const std::filesystem::path out = folder / "frame.zst";
    std::filesystem::remove(out);
    EXPECT_EQ(std::system((input + " | zstd -q -c > '" + out.string() + "'").c_str()), 0);
    return fileBytes(out);
}

Fehler thrown(const ZstdBytes& data) {
    try {
        KelvoZstd::entpacke(data);
    } catch (const Fehler& error) {
        return error;
    }
    ADD_FAILURE() << "decoded";
    return Fehler(Fehler::Kind::leer);
}

// Decoded size through the C interface, or nothing when it answers null.
std::optional<std::size_t> nativeSize(const ZstdBytes& frame) {
    std::size_t length = 0;
    std::uint8_t* decoded = qvz_decompress(frame.data(), frame.size(), &length);
    if (decoded == nullptr) return std::nullopt;
    qvz_data_free(decoded, length);
    return length;
}

TEST(KelvoZstd, ErrorsAndTheirTexts) {
    EXPECT_FALSE(KelvoZstd::traegtMagie({}));
    const ZstdBytes magic(KelvoZstd::magie.begin(), KelvoZstd::magie.end());
    EXPECT_TRUE(KelvoZstd::traegtMagie(magic));
    EXPECT_EQ(thrown({}).kind(), Fehler::Kind::leer);
    EXPECT_EQ(thrown({0x28, 0xB5}).kind(), Fehler::Kind::keineMagie);
    EXPECT_EQ(thrown(ZstdBytes(8, 0x11)).kind(), Fehler::Kind::keineMagie);
    ZstdBytes cut = magic;
    cut.push_back(0x20);
    EXPECT_EQ(thrown(cut).kind(), Fehler::Kind::abbruch);

    EXPECT_EQ(Fehler(Fehler::Kind::leer).description(), "leerer Puffer");
    EXPECT_EQ(Fehler(Fehler::Kind::keineMagie).description(), "kein Zstandard-Rahmen (Magie fehlt)");
    EXPECT_EQ(Fehler(Fehler::Kind::abbruch).description(), "Zstandard-Strom ließ sich nicht entpacken");
    EXPECT_EQ(Fehler(Fehler::Kind::leer), Fehler(Fehler::Kind::leer));
    EXPECT_FALSE(Fehler(Fehler::Kind::leer) == Fehler(Fehler::Kind::abbruch));
    const std::unordered_set<Fehler> kinds{Fehler(Fehler::Kind::leer), Fehler(Fehler::Kind::leer),
                                           Fehler(Fehler::Kind::abbruch)};
    EXPECT_EQ(kinds.size(), 2U);
}

TEST(KelvoZstd, FrameRanges) {
    using Bereich = KelvoZstd::Bereich;
    const ZstdBytes magic(KelvoZstd::magie.begin(), KelvoZstd::magie.end());
    EXPECT_TRUE(KelvoZstd::rahmenBereiche({}).empty());
    EXPECT_TRUE(KelvoZstd::rahmenBereiche(ZstdBytes{1, 2, 3, 4, 5}).empty());
    ZstdBytes twice = magic;
    twice.insert(twice.end(), magic.begin(), magic.end());
    EXPECT_EQ(KelvoZstd::rahmenBereiche(twice), (std::vector<Bereich>{{0, 4}, {4, 8}}));
    ZstdBytes after{7, 7, 7};
    after.insert(after.end(), magic.begin(), magic.end());
    after.insert(after.end(), {0x20, 0x00, 0x01, 0x00, 0x00});
    EXPECT_EQ(KelvoZstd::rahmenBereiche(after), (std::vector<Bereich>{{3, after.size()}}));
}

TEST(KelvoZstd, FramesOfTheZstdProgram) {
    if (!kelvo::testwerkzeuge::programmVorhanden("zstd")) KELVO_WERKZEUG_FEHLT("zstd not installed");
    const kelvo::testwerkzeuge::TempOrdner folder("kelvo-core-zstd");

    ZstdBytes two = compressed(folder, "printf erster");
    const ZstdBytes second = compressed(folder, "printf zweiter");
    two.insert(two.end(), second.begin(), second.end());
    EXPECT_EQ(KelvoZstd::entpacke(two), (ZstdBytes{'e', 'r', 's', 't', 'e', 'r'}));
    EXPECT_EQ(KelvoZstd::rahmenBereiche(two).size(), 2U);

    const ZstdBytes empty = compressed(folder, "printf ''");
    EXPECT_TRUE(KelvoZstd::entpacke(empty).empty());
    EXPECT_EQ(nativeSize(empty), 0U);

    ZstdBytes cut = compressed(folder, "seq 1 100000");
    cut.resize(cut.size() / 2);
    EXPECT_EQ(thrown(cut).kind(), Fehler::Kind::abbruch);

    // The output limit: 256 MiB pass, one byte more fails.
    EXPECT_EQ(nativeSize(compressed(folder, "head -c 268435456 /dev/zero")), 268435456U);
    const ZstdBytes over = compressed(folder, "head -c 268435457 /dev/zero");
    EXPECT_FALSE(nativeSize(over));
    EXPECT_EQ(thrown(over).kind(), Fehler::Kind::abbruch);

    // 110 MiB from a file: with a 128 MiB window the frame is single-segment and its window is the
    // whole content, above the limit; plain zstd's window is small.
    const std::filesystem::path input = folder / "110MiB";
    ASSERT_EQ(std::system(("head -c 115343360 /dev/zero > '" + input.string() + "'").c_str()), 0);
    ASSERT_EQ(
        std::system(("zstd -q --long=27 '" + input.string() + "' -o '" + (folder / "long.zst").string() + "'")
                        .c_str()),
        0);
    EXPECT_EQ(thrown(fileBytes(folder / "long.zst")).kind(), Fehler::Kind::abbruch);
    ASSERT_EQ(std::system(
                  ("zstd -q '" + input.string() + "' -o '" + (folder / "plain.zst").string() + "'").c_str()),
              0);
    EXPECT_EQ(nativeSize(fileBytes(folder / "plain.zst")), 115343360U);
}

} // namespace
