// Template previews: one making per template, memory and disk cache, failures and cleanup.
#include "KelvoInteropKit/container/KelvoContainer.hpp"
#include "KelvoInteropKit/container/TemplatePreviewLoader.hpp"
#include "KelvoInteropKit/tests/TestSupport.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <type_traits>

#include <thread>

using namespace kelvo::interop;
using namespace kelvo::interop::test;
using Loader = TemplatePreviewLoader;

// The product's loader takes its executor and Caches folder; the rest comes only all together.
using CachesFolder = std::function<std::optional<std::filesystem::path>()>;
static_assert(std::is_constructible_v<Loader, kelvo::reactive::Executor&, CachesFolder>);
// A version string without the temp folder and the pressure source must not compile. Giving those
// last two parameters defaults would turn this check false and stop the build.
static_assert(!std::is_constructible_v<Loader, kelvo::reactive::Executor&, CachesFolder, std::string>);

namespace {

// An 8×8 RGBA PNG.
Bytes png8() {
    const std::string hex =
        "89504e470d0a1a0a0000000d4948445200000008000000080806000000c40fbe8b0000005e49444154789c15ca3101043108"
        "00"
        "b02aa91294a084f155a0042518ba4f876c39e7fcbe4b9014cdb09c730582a46886bd2f84409014cdb0f1420a0449d10c9b2f"
        "94"
        "409014cdb0f5420b0449d10cdb2f8c409014cdb0f3c20a0449d10ccb1f8a229441ef32dd560000000049454e44ae426082";
    // Handles digits and lowercase letters: '9' - '0' is 9 and 'e' - 'a' + 10 is 14. An uppercase
    // 'A' would come out as -22.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    Bytes out;
    // Two digits form one byte, high half first: "5e" gives 5 * 16 + 14 = 94. The text must have
    // an even number of digits, since hex[i + 1] is read without a check.
    for (size_t i = 0; i < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    return out;
}

// Gives the loader its folders and pressure source through callbacks, so a test can steer and
// count what the loader does. The loader is declared after the folders, the executor and the
// pressure fields because members are built in order and destroyed in reverse: what its callbacks
// use exists before it and outlives it.
struct TemplatePreviewLoaderTest : ::testing::Test {
    ScratchFolder caches;
    ScratchFolder temp;
    kelvo::reactive::MainExecutor executor;
    bool withCaches = true;
    // The memory-pressure sources started, with the handler the last one reports to.
    int pressureSources = 0;
    kelvo::platform::MemoryPressureSource::Handler pressure;
    Loader loader{executor,
                  [this]() -> std::optional<std::filesystem::path> {
                      // The flag is read at each call, so a test can take the Caches folder away
                      // after the loader has been built.
                      if (!withCaches) return std::nullopt;
                      return caches.path;
                  },
                  std::string(Loader::frameworkVersion), [this] { return temp.path; },
                  [this](kelvo::platform::MemoryPressureSource::Handler h) {
                      ++pressureSources;
                      pressure = std::move(h);
                      // No real source is started; the handler kept above lets a test send the
                      // reports itself.
                      return std::unique_ptr<kelvo::platform::MemoryPressureSource>();
                  }};
    // Raised when a template's writer runs. A value that stays the same across a request shows
    // that the picture came from a cache.
    int created = 0;

    // A template writing a CAD container, with or without a thumbnail.
    Loader::Template cadTemplate(std::string id, bool thumbnail = true) {
        // The closure keeps `this` for the count, so a template must not be used after its fixture
        // is gone.
        return {std::move(id), "qvcad", [this, thumbnail](const std::filesystem::path& url) {
                    ++created;
                    auto c = KelvoContainer::make(*DocumentFormatRegistry::format("qvcad"), "KelvoCAD", "1",
                                                  "V", kelvo::UUID::generate());
                    // Without this entry the loader has to turn to a rasteriser, and with neither
                    // there is no picture.
                    if (thumbnail) c.entries.set("thumbnail.png", png8());
                    c.write(url);
                }};
    }

    // Makes the requests back to back before the executor gets its turn, so they overlap, then
    // returns the answers in the order they arrived. Indexing the result relies on that one turn
    // having brought the answer.
    std::vector<std::optional<TemplatePreviewPicture>> request(const Loader::Template& t, int times,
                                                               Loader::Rasterizer r = nullptr) {
        // Shared with the callbacks, so one that is called after this function has returned still
        // writes to a living vector.
        auto results = std::make_shared<std::vector<std::optional<TemplatePreviewPicture>>>();
        for (int i = 0; i < times; ++i)
            loader.preview(t, r, [results](const auto& p) { results->push_back(p); });
        executor.runOneTurn();
        return *results;
    }

    // Looks at the top level of the temp folder. A count of 0 after a request means the loader has
    // removed the folder it worked in.
    size_t workFolders() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(temp.path))
            if (e.path().filename().string().starts_with(Loader::workFolderPrefix)) ++n;
        return n;
    }
};

std::string sha256(const std::string& s) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    // The length is passed along, so a zero byte inside an id is hashed too instead of ending it.
    SHA256(reinterpret_cast<const unsigned char*>(s.data()), s.size(), d);
    std::string out;
    for (unsigned char c : d) {
        // Two lowercase digits per byte with the leading zero kept: 0x0a gives '0' and 'a', so the
        // 32 bytes become 64 characters.
        out.push_back("0123456789abcdef"[c >> 4]);
        out.push_back("0123456789abcdef"[c & 15]);
    }
    return out;
}

} // namespace

TEST_F(TemplatePreviewLoaderTest, ConcurrentRequestsShareOneMakingAndTheDiskCacheServesLater) {
    const auto t = cadTemplate("../../böse/vorlage");
    // Both requests wait for the same turn, so one run of the writer has to answer them both with
    // equal pictures.
    const auto results = request(t, 2);
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->bytes, png8());
    EXPECT_EQ(results[0]->width, 8u);
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(workFolders(), 0u);

    // An id that could leave the cache folder is named by its hash, inside the version folder.
    const auto file = caches.path / "KelvoVorlagenVorschau" / "0.7.6-beta" / (sha256(t.id) + ".png");
    EXPECT_EQ(*loader.cacheFile(t), file);
    EXPECT_EQ(readFile(file), png8());

    // From memory at once, then after clearing from disk, never writing the document again.
    bool immediate = false;
    // No turn runs before the check below, so the callback must have been called within preview()
    // itself.
    loader.preview(t, nullptr, [&](const auto& p) { immediate = p.has_value(); });
    EXPECT_TRUE(immediate);
    // Drops the memory copy but leaves the file, which is why the next request leaves `created` at
    // 1.
    loader.clearMemory();
    EXPECT_FALSE(loader.isCached(t.id));
    EXPECT_TRUE(request(t, 1)[0]);
    EXPECT_EQ(created, 1);
}

TEST_F(TemplatePreviewLoaderTest, APlainIdNamesItsCacheFile) {
    const auto version = caches.path / "KelvoVorlagenVorschau" / "0.7.6-beta";
    const auto t = cadTemplate("wohnung-3-zimmer");
    ASSERT_TRUE(request(t, 1)[0]);
    EXPECT_EQ(*loader.cacheFile(t), version / "wohnung-3-zimmer.png");
    EXPECT_EQ(readFile(version / "wohnung-3-zimmer.png"), png8());
    // Dots, an empty id and a name too long to write stay plain: with ".png" none names another file.
    for (const std::string& id : std::vector<std::string>{"", ".", "..", std::string(252, 'x')})
        EXPECT_EQ(*loader.cacheFile(cadTemplate(id)), version / (id + ".png")) << id;
    // The explicit length 3 keeps the zero byte; built from the bare literal, the string would end
    // after "a".
    for (const std::string& id : std::vector<std::string>{"a/b", "../x", std::string("a\0b", 3)})
        EXPECT_EQ(*loader.cacheFile(cadTemplate(id)), version / (sha256(id) + ".png")) << id;
    EXPECT_TRUE(request(cadTemplate(std::string(300, 'x')), 1)[0])
        << "a name too long to write still gives a picture";
}

TEST_F(TemplatePreviewLoaderTest, FailuresGiveNoPictureAndAreNotRemembered) {
    const auto bare = cadTemplate("ohne", false);
    // Two separate calls, since overlapping requests for one template share a making and could not
    // show a second try.
    EXPECT_FALSE(request(bare, 1)[0]);
    EXPECT_FALSE(request(bare, 1)[0]);
    EXPECT_EQ(created, 2) << "a failed making is tried again";
    EXPECT_FALSE(std::filesystem::exists(*loader.cacheFile(bare)));

    // A rasteriser stands in for the missing thumbnail; bytes that are no picture give none.
    int rasterized = 0;
    auto raster = [&](const std::filesystem::path& p) -> std::optional<Bytes> {
        ++rasterized;
        // The rasteriser gets the document the template has just written, and the file must still
        // be on disk while it runs.
        EXPECT_EQ(p.filename(), "vorschau.qvcad");
        EXPECT_TRUE(std::filesystem::exists(p));
        return png8();
    };
    // The same id failed twice above, so success here also shows that no failure was kept for it.
    EXPECT_TRUE(request(bare, 1, raster)[0]);
    EXPECT_EQ(rasterized, 1);
    const auto junk = cadTemplate("junk", false);
    EXPECT_FALSE(request(junk, 1, [](const auto&) { return std::optional<Bytes>(bytes("no picture")); })[0]);

    // Leaves a half-written file behind before throwing, so the loader has something to clean up
    // and must turn the exception into an empty result.
    Loader::Template throwing{"wirft", "qvcad", [](const std::filesystem::path& url) {
                                  writeFile(url, bytes("halb"));
                                  throw std::runtime_error("kaputt");
                              }};
    EXPECT_FALSE(request(throwing, 1)[0]);
    // Put behind a file name, this extension would lead out of the work folder; such a request
    // ends without a picture.
    Loader::Template escaping{"flucht", "../x", [this](const auto&) { ++created; }};
    EXPECT_FALSE(request(escaping, 1)[0]);
    EXPECT_EQ(workFolders(), 0u);
}

TEST_F(TemplatePreviewLoaderTest, WithoutCachesFolderPicturesStayInMemoryOnly) {
    withCaches = false;
    const auto t = cadTemplate("nur-speicher");
    EXPECT_FALSE(loader.cacheFile(t));
    EXPECT_TRUE(request(t, 1)[0]);
    EXPECT_TRUE(loader.isCached(t.id));
    // The folder itself exists, so a file written into it in spite of the empty answer would show
    // up here.
    EXPECT_TRUE(std::filesystem::is_empty(caches.path));
}

TEST_F(TemplatePreviewLoaderTest, MemoryPressureClearsButARunningTaskStillStores) {
    const auto t = cadTemplate("druck");
    std::optional<TemplatePreviewPicture> got;
    loader.preview(t, nullptr, [&](const auto& p) { got = p; });
    // The task is registered at once but answers in the executor's turn, so the reports below
    // arrive while it is pending.
    EXPECT_TRUE(loader.isRunning(t.id));
    loader.memoryPressure(Loader::MemoryPressure::normal);
    EXPECT_TRUE(loader.isRunning(t.id));
    // A warning drops the loader's record of the task, not the task itself: its answer still comes
    // in the next turn and is stored.
    loader.memoryPressure(Loader::MemoryPressure::warning);
    EXPECT_FALSE(loader.isRunning(t.id));
    executor.runOneTurn();
    EXPECT_TRUE(got) << "the waiting request still gets its picture";
    EXPECT_TRUE(loader.isCached(t.id));
    loader.memoryPressure(Loader::MemoryPressure::critical);
    EXPECT_FALSE(loader.isCached(t.id));
}

// The first request starts the source; its reports come from its own thread and clear the memory
// cache on the main executor.
TEST_F(TemplatePreviewLoaderTest, TheFirstRequestListensForMemoryPressure) {
    const auto t = cadTemplate("quelle");
    // Building the loader must not start a source; the first request does.
    EXPECT_EQ(pressureSources, 0);
    EXPECT_TRUE(request(t, 1)[0]);
    EXPECT_EQ(pressureSources, 1);
    EXPECT_TRUE(request(t, 1)[0]);
    EXPECT_EQ(pressureSources, 1);
    ASSERT_TRUE(pressure);
    for (const auto level : {kelvo::platform::MemoryPressureSource::Level::warning,
                             kelvo::platform::MemoryPressureSource::Level::critical}) {
        ASSERT_TRUE(loader.isCached(t.id));
        // join() ends the thread before the next check, so the report has been delivered by then
        // and the captured references stay valid.
        std::thread([&] { pressure(level); }).join();
        EXPECT_TRUE(loader.isCached(t.id)) << "cleared on the main executor, not on the source's thread";
        executor.runOneTurn();
        EXPECT_FALSE(loader.isCached(t.id));
        // Fills the cache again so that the next level has something to clear.
        EXPECT_TRUE(request(t, 1)[0]);
    }
}

// Only bytes that decode form a picture; a header that states a size is not enough.
TEST(TemplatePreviewPicture, OnlyBytesThatDecodeFormAPicture) {
    const auto p = TemplatePreviewPicture::from(png8());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 8u);
    // 16 × 32 pixels of four bytes each, 2048 bytes in all.
    kelvo::platform::RGBAImage image{16, 32, std::vector<uint8_t>(16 * 32 * 4, 200)};
    const std::string jpegText = kelvo::platform::ImageReader::encodeJPEG(image);
    const Bytes jpeg(jpegText.begin(), jpegText.end());
    const auto j = TemplatePreviewPicture::from(jpeg);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width, 16u);
    EXPECT_EQ(j->height, 32u);
    // The picture keeps the bytes it was given and does not encode them anew.
    EXPECT_EQ(j->bytes, jpeg);

    const auto png = png8();
    const Bytes headerOnlyJPEG{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                               0x0B, 0x08, 0x00, 0x20, 0x00, 0x10, 0x01, 0x01, 0x11, 0x00};
    Bytes damagedPNG = png;
    // XOR with 0xFF flips all eight bits, so the byte changes whatever its value was.
    damagedPNG[45] ^= 0xFF;
    for (const Bytes& b : {headerOnlyJPEG, Bytes(png.begin(), png.begin() + 33), damagedPNG,
                           Bytes(png.begin(), png.begin() + 20), bytes("\xFF\xD8"), Bytes{}})
        EXPECT_FALSE(TemplatePreviewPicture::from(b)) << b.size();
}

// A cache file must load as a picture to be served; bytes that do not form one are neither returned
// nor cached.
TEST_F(TemplatePreviewLoaderTest, UndecodableBytesAreNoPictureInTheCacheOrFromTheRasteriser) {
    const auto png = png8();
    const Bytes headerOnly(png.begin(), png.begin() + 33);
    const auto t = cadTemplate("kaputt-im-cache");
    // No request has been made yet, so the version folder has to be created before a file can be
    // planted in it.
    std::filesystem::create_directories(loader.cacheFile(t)->parent_path());
    writeFile(*loader.cacheFile(t), headerOnly);
    // The planted bytes do not decode, so the loader makes the picture from the template and then
    // overwrites the file.
    const auto made = request(t, 1)[0];
    ASSERT_TRUE(made);
    EXPECT_EQ(made->bytes, png);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(readFile(*loader.cacheFile(t)), png);

    const auto bare = cadTemplate("nur-kopf", false);
    // What a rasteriser returns must decode as well before anything is written, so no cache file
    // appears.
    EXPECT_FALSE(request(bare, 1, [&](const auto&) { return std::optional<Bytes>(headerOnly); })[0]);
    EXPECT_FALSE(std::filesystem::exists(*loader.cacheFile(bare)));
}
