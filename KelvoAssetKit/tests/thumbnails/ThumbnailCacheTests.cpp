/*
 * Checks a thumbnail cache on real files in a temporary folder. A key is made from the source's
 * path, modification time and pixel size, and it decides where the picture lies. Storing and
 * looking up both derive it afresh, so touching the source is enough to lose its old entries
 * without deleting them. The remaining tests cover failing writes and the two ways of emptying the
 * folder, which both spare the "Assets" subfolder. Expected keys come from the basenc tool, so the
 * encoding is compared with an independent one.
 */
#include "KelvoAssetKit/thumbnails/ThumbnailCache.hpp"

#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <type_traits>

namespace kelvo::assets {
namespace {

namespace fs = std::filesystem;

// The folder is always named, absent or not.
static_assert(!std::is_default_constructible_v<ThumbnailCache>);
using Size = ThumbnailCache::Size;

// Creates the parent folders as needed and replaces existing content. The temporary stream closes
// at the end of the statement, so the bytes can be read at once.
void schreibe(const fs::path& p, std::string_view inhalt = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << inhalt;
}

// Sets access and modification time alike. A failed assertion leaves this helper but not the
// calling test, which goes on with the old time.
void setzeMtime(const fs::path& p, time_t sekunden, long nano = 0) {
    const timespec zeiten[2] = {{sekunden, nano}, {sekunden, nano}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), zeiten, 0), 0);
}

// basenc's URL-safe Base64 of the text, padding removed.
std::string basenc(const std::string& text) {
    // The single quotes keep the shell from treating the | in a key text as a pipe, so the text
    // itself must not contain one. -w0 turns off line wrapping, which would otherwise split long
    // keys.
    std::string aus = testwerkzeuge::befehlsAusgabe("printf '%s' '" + text + "' | basenc --base64url -w0");
    while (!aus.empty() && (aus.back() == '=' || aus.back() == '\n'))
        aus.pop_back();
    return aus;
}

// The order of the members matters: the cache and the source path are built from the folder
// declared before them. The source gets a fixed time, so that its key text can be written down in
// a test.
struct ThumbnailCacheTest : ::testing::Test {
    testwerkzeuge::TempOrdner ordner{"ThumbnailCacheTest"};
    ThumbnailCache cache{ordner / "Thumbnails"};
    fs::path quelle = ordner / "a.png";
    void SetUp() override {
        schreibe(quelle);
        setzeMtime(quelle, 1700000000);
    }
};

TEST_F(ThumbnailCacheTest, KeysAreURLSafeBase64OfPathTimeAndSize) {
    if (!testwerkzeuge::programmVorhanden("basenc")) KELVO_WERKZEUG_FEHLT("basenc is not installed");
    // The text of "/tmp/a.png" with that time, as a fixed reference.
    EXPECT_EQ(basenc("/tmp/a.png|1700000000.0|256x256"), "L3RtcC9hLnBuZ3wxNzAwMDAwMDAwLjB8MjU2eDI1Ng");
    const std::string key = ThumbnailCache::cacheKey(quelle, {256, 256});
    EXPECT_EQ(key, basenc(quelle.string() + "|1700000000.0|256x256"));
    // The first two characters of the key name a subfolder, and the full key with .jpg names the
    // file in it.
    EXPECT_EQ(cache.location(key), cache.cacheDirectory() / key.substr(0, 2) / (key + ".jpg"));
    // Base64 takes six bits at a time: "/t" begins with 001011 and 110111, which are 11 and 55, or
    // "L" and "3".
    EXPECT_EQ(key.substr(0, 2), "L3"); // under /tmp
    // A missing file still has a key, with the fixed past date.
    EXPECT_EQ(ThumbnailCache::cacheKey("/nirgends/b.png", {8, 8}),
              basenc("/nirgends/b.png|-62135596800.0|8x8"));
}

TEST_F(ThumbnailCacheTest, SecondsAreWrittenInTheirShortestForm) {
    // Whole numbers keep a ".0", fractions get no more digits than needed, and very large values
    // change to exponent form.
    const std::vector<std::pair<double, std::string>> faelle{
        {1700000000.0, "1700000000.0"},
        {1700000000.25, "1700000000.25"},
        {0.0, "0.0"},
        {ThumbnailCache::fixedPastDate, "-62135596800.0"},
        {0.1, "0.1"},
        {1e20, "1e+20"}};
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(ThumbnailCache::secondsText(wert), text) << wert;
    // Nanoseconds of the file time take part.
    const std::string ganz = ThumbnailCache::cacheKey(quelle, {1, 1});
    // The half second changes the number in the key text from 1700000000.0 to 1700000000.5.
    setzeMtime(quelle, 1700000000, 500000000);
    EXPECT_NE(ThumbnailCache::cacheKey(quelle, {1, 1}), ganz);
}

TEST_F(ThumbnailCacheTest, StoredThumbnailsAreFoundPerSizeUntilTheSourceChanges) {
    EXPECT_FALSE(cache.cachedImageURL(quelle, {256, 256}));
    cache.store("jpeg-256", quelle, {256, 256});
    cache.store("jpeg-512", quelle, {512, 512});
    // The fraction of a size is cut off, so 256.9 finds what was stored for 256.
    const auto klein = cache.cachedImageURL(quelle, {256.9, 256});
    ASSERT_TRUE(klein);
    EXPECT_EQ(*klein, cache.location(ThumbnailCache::cacheKey(quelle, {256, 256})));
    std::ifstream in(*klein);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "jpeg-256");
    const auto gross = cache.cachedImageURL(quelle, {512, 512});
    ASSERT_TRUE(gross);
    EXPECT_NE(*gross, *klein);
    // A new modification time misses for every size.
    setzeMtime(quelle, 1700000001);
    EXPECT_FALSE(cache.cachedImageURL(quelle, {256, 256}));
    EXPECT_FALSE(cache.cachedImageURL(quelle, {512, 512}));
}

TEST_F(ThumbnailCacheTest, AKeyTooLongForAFileNameIsNeverStored) {
    fs::path lang = ordner.path;
    // Single components of 40 characters are allowed, so the source itself can be created. Base64
    // makes the path a third longer, 300 bytes becoming 400 characters, and the key has to fit
    // into one file name.
    while (lang.string().size() < 300)
        lang /= std::string(40, 'd');
    lang /= "bild.png";
    schreibe(lang);
    const std::string key = ThumbnailCache::cacheKey(lang, {64, 64});
    // The 4 stands for ".jpg"; 255 is the usual limit for one name.
    EXPECT_GT(key.size() + 4, 255u);
    try {
        cache.store("jpeg", lang, {64, 64});
        FAIL() << "stored under a name the file system refuses";
    } catch (const ThumbnailCacheError& e) {
        EXPECT_EQ(e.kind, ThumbnailCacheError::Kind::writeFailed);
        EXPECT_EQ(e.code, std::errc::filename_too_long);
    }
    // The lookup treats the overlong name as a plain miss and does not throw as the store does.
    EXPECT_FALSE(cache.cachedImageURL(lang, {64, 64}));
}

TEST_F(ThumbnailCacheTest, AStoreThatCannotWriteThrows) {
    schreibe(ordner / "Datei");
    // The cache folder is a regular file here, so no subfolder can be made in it. Constructing the
    // cache still succeeds; the error comes with the first write.
    ThumbnailCache kaputt(ordner / "Datei");
    try {
        kaputt.store("jpeg", quelle, {1, 1});
        FAIL() << "no error";
    } catch (const ThumbnailCacheError& e) {
        EXPECT_EQ(e.kind, ThumbnailCacheError::Kind::writeFailed);
    }
    EXPECT_FALSE(kaputt.cachedImageURL(quelle, {1, 1}));
}

TEST_F(ThumbnailCacheTest, CleanupRemovesWhatIsOlderThanTheAgeAndKeepsHiddenFiles) {
    cache.store("jpeg", quelle, {256, 256});
    schreibe(cache.cacheDirectory() / ".behalten");
    // The entry was written a moment ago, well within the hour, so it has to survive.
    cache.cleanup(3600);
    EXPECT_TRUE(cache.cachedImageURL(quelle, {256, 256}));
    // A negative age puts the cut-off after now: everything not hidden goes, folders included.
    // The thumbnail repository's folder stays however old.
    fs::create_directories(cache.cacheDirectory() / "Assets" / "AB");
    schreibe(cache.cacheDirectory() / "Assets" / "AB" / "a.jpg");
    cache.cleanup(-60);
    EXPECT_FALSE(cache.cachedImageURL(quelle, {256, 256}));
    std::vector<std::string> rest;
    for (const auto& e : fs::directory_iterator(cache.cacheDirectory()))
        rest.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, hence the sort before comparing.
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{".behalten", "Assets"}));
    EXPECT_TRUE(fs::exists(cache.cacheDirectory() / "Assets" / "AB" / "a.jpg"));
    ThumbnailCache(ordner / "fehlt").cleanup(0); // nothing to walk, nothing thrown
}

TEST_F(ThumbnailCacheTest, ClearEmptiesTheFolderButTheRepositorysOne) {
    cache.clear(); // empty: nothing happens
    cache.store("jpeg", quelle, {256, 256});
    schreibe(cache.cacheDirectory() / ".versteckt");
    fs::create_directories(cache.cacheDirectory() / "Assets" / "AB");
    schreibe(cache.cacheDirectory() / "Assets" / "AB" / "a.jpg");
    // Unlike a cleanup, clearing takes hidden files as well.
    cache.clear();
    // All but the thumbnail repository's folder.
    std::vector<fs::path> rest;
    for (const auto& e : fs::recursive_directory_iterator(cache.cacheDirectory()))
        rest.push_back(fs::relative(e.path(), cache.cacheDirectory()));
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<fs::path>{"Assets", "Assets/AB", "Assets/AB/a.jpg"}));
    EXPECT_FALSE(cache.cachedImageURL(quelle, {256, 256}));
    const fs::path weg = ordner / "weg";
    ThumbnailCache verschwunden(weg);
    // Removed after construction, so that the folder is gone whether or not the constructor made
    // it. Clearing then reports that it cannot list it, where a cleanup stays quiet.
    fs::remove_all(weg);
    try {
        verschwunden.clear();
        FAIL() << "no error";
    } catch (const ThumbnailCacheError& e) {
        EXPECT_EQ(e.kind, ThumbnailCacheError::Kind::listFailed);
    }
}

TEST(ThumbnailCacheOrt, TheDefaultFolderHoldsTheRepositorysAssetsFolder) {
    EXPECT_EQ(ThumbnailCache::defaultDirectory().filename(), "Thumbnails");
}

} // namespace
} // namespace kelvo::assets
