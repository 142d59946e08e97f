// The offload folder: digest names checked by Python and pngcheck, stores that write once,
// damaged files, refused keys and exact round trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/qt/canvas/PixelOffloadCache.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace pixel_offload_cache_tests {

using namespace kelvo::ui;
namespace fs = std::filesystem;

// A reference has no empty state: width, height and byte count must be given together, so a
// missing one is expressed as std::nullopt, as fromJSON does further down.
static_assert(!std::is_default_constructible_v<RasterOffloadRef>);

namespace {

// Declaration order matters here: ordner is built from temp_, so temp_ must stay above it. The
// fixture itself only forms the path and makes no folder there.
class PixelOffloadCacheTest : public ::testing::Test {
protected:
    // The injected failure is set through a static call, so it would outlive the test that set it.
    // TearDown also runs after a failed ASSERT, which keeps the next test from inheriting it.
    void TearDown() override { kelvo::platform::AtomicFile::setFailureForTesting(std::nullopt); }
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-offload"};
    fs::path ordner = temp_ / "wurzel";
};

// Binary mode keeps the bytes unchanged. A file that can't be opened reads as an empty string, not
// as an error.
std::string lesen(const fs::path& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary and closes at the end of the statement, so the bytes can be read back
// on the next line. Existing content is truncated.
void schreiben(const fs::path& pfad, std::string_view bytes) {
    std::ofstream(pfad, std::ios::binary) << bytes;
}

RasterSurface bemalt(RasterColor farbe, double opacity = 1) {
    RasterSurface s(64, 48);
    s.stroke({4, 4}, {60, 40}, 12, 0.2, opacity, farbe, RasterPaintMode::paint);
    return s;
}

// Lays one hard dab of radius 0.5 on each pixel centre. Neighbouring centres are 1 away, so no
// dabs overlap and a colour with alpha 127 lands as exactly that, which a stroke with its
// overlapping dabs would not give.
RasterSurface flaeche(int64_t w, int64_t h, RasterColor farbe) {
    RasterSurface s(w, h);
    for (int64_t y = 0; y < h; ++y)
        for (int64_t x = 0; x < w; ++x)
            s.dab({x + 0.5, y + 0.5}, 0.5, 1, 1, farbe, RasterPaintMode::paint);
    return s;
}

} // namespace

TEST(PixelOffloadCache, DigestIsFNV1a64InShortHex) {
    struct Fall {
        std::string_view bytes, key;
    };
    // The "10" case has 15 digits, not 16: the leading zero is dropped. Code that handles keys
    // must not count on a fixed length.
    for (const Fall& f : std::vector<Fall>{{"", "cbf29ce484222325"},
                                           {"a", "af63dc4c8601ec8c"},
                                           {"foobar", "85944171f73967e8"},
                                           {"10", "7f89207b4ba08a4"}})
        EXPECT_EQ(PixelOffloadCache::fnv1aHex(f.bytes), f.key) << f.bytes;
}

TEST_F(PixelOffloadCacheTest, StoredFileIsNamedByItsDigestAndWrittenOnce) {
    const PixelOffloadCache cache(ordner / "tief" / "innen");
    const auto surface = bemalt({200, 100, 50, 255}, 0.6);
    const auto stored = cache.store(surface);
    const fs::path datei = cache.directory() / (stored.key + ".png");
    ASSERT_TRUE(fs::is_regular_file(datei));
    // The byte count is the size of the encoded PNG on disk, not the 64 × 48 × 4 = 12288 bytes of
    // raw pixels.
    EXPECT_EQ(stored.reference, (RasterOffloadRef{64, 48, static_cast<int64_t>(fs::file_size(datei))}));
    // Encoding without a cache must give the very bytes that store wrote, since the file name is
    // the digest of those bytes.
    EXPECT_EQ(offloaded(surface)->data, lesen(datei));
    EXPECT_TRUE(cache.contains(stored.key));

    if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("pngcheck");
    EXPECT_EQ(std::system(("pngcheck -q '" + datei.string() + "'").c_str()), 0);
    if (std::system("command -v /usr/bin/python3 >/dev/null 2>&1") != 0) KELVO_WERKZEUG_FEHLT("python3");
    // Recomputes the digest from the file on disk, independently of fnv1aHex. Python integers
    // don't wrap, hence the explicit modulo 2^64, and format(h,'x') drops leading zeros just as
    // the key does. The line breaks are needed because a for statement can't follow a semicolon.
    const std::string python =
        "/usr/bin/python3 -c \"import sys\nh=0xcbf29ce484222325\nfor b in open(sys.argv[1],'rb').read(): "
        "h=((h^b)*0x100000001b3)%2**64\nprint(format(h,'x'),end='')\" '" +
        datei.string() + "'";
    EXPECT_EQ(kelvo::testwerkzeuge::befehlsAusgabe(python), stored.key);

    // A second store of equal content touches nothing.
    const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // A full day back, so a rewrite would show even where file times are coarse.
    fs::last_write_time(datei, alt);
    const auto nochmal = cache.store(surface.snapshot());
    EXPECT_EQ(nochmal.key, stored.key);
    EXPECT_EQ(nochmal.reference, stored.reference);
    EXPECT_EQ(fs::last_write_time(datei), alt);

    const auto andere = cache.store(bemalt({200, 100, 50, 255}, 0.7));
    EXPECT_NE(andere.key, stored.key);
    // Two contents give two files. This also fails if a write leaves a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(cache.directory()), fs::directory_iterator()), 2);
}

TEST_F(PixelOffloadCacheTest, RoundTripsSemiTransparentPixelsExactly) {
    const PixelOffloadCache cache(ordner);
    for (const auto& surface : {flaeche(7, 5, {200, 100, 50, 127}), bemalt({30, 200, 90, 255}, 0.45),
                                flaeche(3, 3, {9, 8, 7, 255})}) {
        const auto loaded = cache.load(cache.store(surface).key);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, surface);
    }
    // (6, 4) is the last pixel of the 7 × 5 surface, so a wrong row length would show here.
    // Premultiplied storage would hold about 200 · 127 / 255 ≈ 100 for red and could not promise
    // the exact value back.
    const auto key = cache.store(flaeche(7, 5, {200, 100, 50, 127})).key;
    EXPECT_EQ(cache.load(key)->pixel(6, 4), (RasterColor{200, 100, 50, 127}));

    // Another decoder reads the same straight colour, not one multiplied by alpha.
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0) KELVO_WERKZEUG_FEHLT("python3-pil");
    const std::string python = "/usr/bin/python3 -c \"import sys; from PIL import Image; "
                               "print(Image.open(sys.argv[1]).getpixel((6, 4)), end='')\" '" +
                               (ordner / (key + ".png")).string() + "'";
    // Four values also show that the file carries its own alpha channel.
    EXPECT_EQ(kelvo::testwerkzeuge::befehlsAusgabe(python), "(200, 100, 50, 127)");
}

TEST_F(PixelOffloadCacheTest, KeysWithAPathSeparatorFindNothing) {
    const PixelOffloadCache cache(ordner / "innen");
    const auto key = cache.store(bemalt({1, 2, 3, 255})).key;
    // Files the cache did not write: one outside its folder, one inside under a name no digest has.
    schreiben(ordner / "x.png", *bemalt({1, 2, 3, 255}).pngData());
    // Both files hold decodable PNGs, so a miss for "../x" comes from the refused key and not from
    // bad content.
    schreiben(ordner / "innen" / "Bild.png", *bemalt({4, 5, 6, 255}).pngData());
    // The explicit length 6 keeps the zero byte and the x after it. Without it the view would end
    // at "Bild", a key that is found below. "/x" matters because appending an absolute path to a
    // std::filesystem path replaces the folder.
    for (std::string_view k : {std::string_view("../x"), std::string_view("a/b"), std::string_view("/x"),
                               std::string_view("Bild\0x", 6)}) {
        EXPECT_EQ(cache.load(k), std::nullopt) << k;
        EXPECT_FALSE(cache.contains(k)) << k;
    }
    EXPECT_EQ(cache.load("1234abcd"), std::nullopt);
    EXPECT_FALSE(cache.contains("1234abcd"));
    EXPECT_TRUE(cache.load(key));
    // Existence alone decides, whatever the name looks like.
    EXPECT_TRUE(cache.contains("Bild"));
    // load hands back the picture although "Bild" is not the digest of its bytes, so the name is
    // not checked against the content.
    EXPECT_EQ(cache.load("Bild"), bemalt({4, 5, 6, 255}));

    // contains looks at existence and load at content, so a caller must still handle std::nullopt
    // after contains returned true.
    schreiben(ordner / "innen" / "abc.png", "kein Bild");
    EXPECT_TRUE(cache.contains("abc"));
    EXPECT_EQ(cache.load("abc"), std::nullopt);
}

TEST_F(PixelOffloadCacheTest, DamagedFileIsReplaced) {
    const PixelOffloadCache cache(ordner);
    const auto surface = bemalt({5, 6, 7, 255});
    const auto png = *surface.pngData();
    const fs::path datei = ordner / (PixelOffloadCache::fnv1aHex(png) + ".png");
    // The file has the right name but lacks its last 10 bytes. store therefore can't skip writing
    // just because the name exists; an intact file, by contrast, keeps its time in the write-once
    // test.
    schreiben(datei, png.substr(0, png.size() - 10));
    const auto stored = cache.store(surface);
    EXPECT_EQ(lesen(datei), png);
    EXPECT_EQ(cache.load(stored.key), surface);
}

TEST_F(PixelOffloadCacheTest, FailuresWriteNothing) {
    const PixelOffloadCache cache(ordner);
    // A try block instead of EXPECT_THROW, because the kind has to be read from the error.
    try {
        cache.store(RasterSurface(0, 10));
        ADD_FAILURE() << "no error";
    } catch (const PixelOffloadError& e) {
        EXPECT_EQ(e.kind, PixelOffloadError::Kind::encodingFailed);
    }
    // For the same lack of pixels, offloaded answers with std::nullopt where store throws.
    EXPECT_EQ(offloaded(RasterSurface(10, 0)).has_value(), false);

    // Stays in force until it is cleared below. Left set, it would make the folder case throw for
    // the wrong reason.
    kelvo::platform::AtomicFile::setFailureForTesting(kelvo::platform::AtomicFileError::Kind::write);
    EXPECT_THROW(cache.store(bemalt({1, 1, 1, 255})), kelvo::platform::AtomicFileError);
    EXPECT_TRUE(fs::is_empty(ordner));

    // A folder in place of the file is never overwritten.
    kelvo::platform::AtomicFile::setFailureForTesting(std::nullopt);
    const auto key = PixelOffloadCache::fnv1aHex(*bemalt({2, 2, 2, 255}).pngData());
    // Occupies the exact name that store will want for this surface.
    fs::create_directory(ordner / (key + ".png"));
    EXPECT_THROW(cache.store(bemalt({2, 2, 2, 255})), kelvo::platform::AtomicFileError);
    EXPECT_TRUE(fs::is_directory(ordner / (key + ".png")));
}

TEST(PixelOffloadCache, ReferenceJSONDecodesStrictly) {
    using kelvo::json::JSONValue;
    const RasterOffloadRef ref{4096, 2048, 123456};
    EXPECT_EQ(ref.json().serialized(), R"({"width":4096,"height":2048,"byteCount":123456})");
    EXPECT_EQ(RasterOffloadRef::fromJSON(JSONValue::parse(ref.json().serialized())), ref);
    // A missing field, a null, a fraction and a non-object each give std::nullopt, with no default
    // filled in.
    for (const char* text : {R"({"width":1,"height":2})", R"({"width":1,"height":2,"byteCount":null})",
                             R"({"width":1,"height":2.5,"byteCount":3})", R"("x")"})
        EXPECT_EQ(RasterOffloadRef::fromJSON(JSONValue::parse(text)), std::nullopt) << text;
}

} // namespace pixel_offload_cache_tests
