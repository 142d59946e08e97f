// The thumbnail service with stand-in drawers and disk cache: which drawer a file reaches, joined requests,
// the disk cache by pixel size, the time limit, and errors that are never remembered. Also the Qt-free
// image drawer's orientation and fitting.
#include "KelvoAssetKit/tests/thumbnails/ThumbnailTestSupport.hpp"
#include "KelvoAssetKit/thumbnails/PlatformImageThumbnailer.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailService.hpp"
#include "KelvoAssetKit/thumbnails/VideoFrameChoice.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <future>
#include <limits>
#include <map>
#include <stdexcept>

using namespace kelvo;
using namespace kelvo::assets;
using namespace kelvo::assets::thumbnail_test;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Answers a solid bitmap of the pixel size, after `gate` opens when one is set.
struct FakeDrawer : ThumbnailDrawing {
    // Guards the flags and kinds while draw() runs; open() and seen() take it too, because
    // drawings run on the service's threads while the test thread looks on.
    std::mutex mutex;
    std::condition_variable opened;
    // While true, draw() blocks and ignores its Deadline, so a test can hold a drawing in flight
    // or imitate a hang.
    bool gateClosed = false;
    bool answersNone = false;
    bool throws = false;
    std::vector<ThumbnailFileKind> kinds;
    std::atomic<int> calls{0};

    std::optional<platform::RGBAImage> draw(ThumbnailFileKind kind, const fs::path&, ThumbnailSize size,
                                            double scale, Deadline) override {
        // Counted before the gate, so a test that polls calls knows the drawing has begun although
        // it is still held.
        ++calls;
        std::unique_lock lock(mutex);
        kinds.push_back(kind);
        // The wait gives up the mutex while it sleeps, which is what lets open() lock it. With the
        // gate already open it returns at once.
        opened.wait(lock, [&] { return !gateClosed; });
        // Checked after the gate, so a failure can be held back until a second request has joined
        // the first.
        if (throws) throw std::runtime_error("kein Bild");
        if (answersNone) return std::nullopt;
        // Points times scale, fractions cut off: {40, 30} at scale 2 becomes 80 × 60 pixels.
        return solidImage(static_cast<uint32_t>(size.width * scale),
                          static_cast<uint32_t>(size.height * scale));
    }
    void open() {
        {
            // The flag changes under the mutex; otherwise a drawer that has just tested it but not
            // yet gone to sleep could miss the notification and wait on.
            std::lock_guard lock(mutex);
            gateClosed = false;
        }
        opened.notify_all();
    }
    std::vector<ThumbnailFileKind> seen() {
        std::lock_guard lock(mutex);
        return kinds;
    }
};

// Files under the folder, one per source file and pixel size.
struct FolderCache : ThumbnailDiskCache {
    fs::path folder;
    std::atomic<int> stores{0};
    // The name depends on pixels and not on scale, so {100, 100} at 2 and {200, 200} at 1 both
    // give "b.png_200x200.jpg". The source's folder is not part of it, so sources need different
    // file names.
    fs::path place(const fs::path& source, ThumbnailPixels p) const {
        return folder /
               (source.filename().string() + "_" + ThumbnailGeometry::sizeText(p.width, p.height) + ".jpg");
    }
    std::optional<fs::path> cachedImageURL(const fs::path& source, ThumbnailPixels p) override {
        if (fs::exists(place(source, p))) return place(source, p);
        return std::nullopt;
    }
    void store(std::string_view jpeg, const fs::path& source, ThumbnailPixels p) override {
        // Counted before the file is written, so seeing the count rise does not yet prove that the
        // file is complete.
        ++stores;
        std::ofstream(place(source, p), std::ios::binary) << jpeg;
    }
    // Fails on purpose, so a test can see that clearCache() hands the error on to its caller.
    void clear() override { throw std::runtime_error("gesperrt"); }
};

// Gives the service four separate drawers and one cache, and keeps a share of each, so a test can
// set their flags and read their counters while the service uses them. Separate counters show
// which drawer a file reached.
class ThumbnailServiceTest : public ::testing::Test {
protected:
    ThumbnailServiceTest() {
        // Members are initialised before this body runs, so the temporary folder and the cache
        // object already exist here.
        cache->folder = folder / "cache";
        fs::create_directories(cache->folder);
    }
    // The limit only guards against a hang, unless a test is about it.
    std::unique_ptr<ThumbnailService> makeService(milliseconds limit = milliseconds(60000)) {
        ThumbnailService::Parts parts;
        parts.cache = cache;
        parts.images = images;
        parts.video = video;
        parts.previews = previews;
        parts.fallback = fallback;
        parts.timeLimit = limit;
        return std::make_unique<ThumbnailService>(std::move(parts));
    }
    // Writes one byte, since the fake drawers go by kind and size and never open the file. The
    // temporary stream closes at the end of its statement, so the file is complete when the path
    // is returned.
    fs::path file(const std::string& name) {
        std::ofstream(folder / name) << "x";
        return folder / name;
    }

    // Declared first and therefore destroyed last, after the fixture has let go of the cache that
    // writes into it.
    testwerkzeuge::TempOrdner folder{"kelvo-thumbnail-service"};
    std::shared_ptr<FolderCache> cache = std::make_shared<FolderCache>();
    std::shared_ptr<FakeDrawer> images = std::make_shared<FakeDrawer>();
    std::shared_ptr<FakeDrawer> video = std::make_shared<FakeDrawer>();
    std::shared_ptr<FakeDrawer> previews = std::make_shared<FakeDrawer>();
    std::shared_ptr<FakeDrawer> fallback = std::make_shared<FakeDrawer>();
};

TEST_F(ThumbnailServiceTest, EveryCommonExtensionReachesTheDrawerOfItsKind) {
    struct Case {
        const char* name;
        ThumbnailFileKind kind;
    };
    // Upper case, a double ending, a name without an ending and an unknown ending are mixed in,
    // because the kind must not depend on tidy names.
    const std::vector<Case> cases{
        {"photo.JPG", ThumbnailFileKind::image},     {"scan.tiff", ThumbnailFileKind::image},
        {"logo.svg", ThumbnailFileKind::image},      {"art.psd", ThumbnailFileKind::image},
        {"clip.mov", ThumbnailFileKind::video},      {"clip.mkv", ThumbnailFileKind::video},
        {"clip.webm", ThumbnailFileKind::video},     {"clip.mp4", ThumbnailFileKind::video},
        {"song.wav", ThumbnailFileKind::audio},      {"song.flac", ThumbnailFileKind::audio},
        {"song.mp3", ThumbnailFileKind::audio},      {"pack.zip", ThumbnailFileKind::archive},
        {"pack.tar.gz", ThumbnailFileKind::archive}, {"face.woff2", ThumbnailFileKind::font},
        {"face.OTF", ThumbnailFileKind::font},       {"x.json", ThumbnailFileKind::color},
        {"theme.css", ThumbnailFileKind::color},     {"a.pdf", ThumbnailFileKind::pdf},
        {"part.stl", ThumbnailFileKind::model3D},    {"house.blend", ThumbnailFileKind::model3D},
        {"X.ABR", ThumbnailFileKind::brush},         {"notes.xyz", ThumbnailFileKind::other},
        {"README", ThumbnailFileKind::other},
    };
    // With the fallback answering none, a missing image marks exactly the files of kind other,
    // which the loop checks with has_value().
    fallback->answersNone = true;
    const auto service = makeService();
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailFileKinds::kind(fs::path(c.name)), c.kind) << c.name;
        const auto image = service->thumbnail(file(c.name), {40, 30}, 2);
        EXPECT_EQ(image.has_value(), c.kind != ThumbnailFileKind::other) << c.name;
        if (image) {
            EXPECT_EQ(image->width, 80u);
        }
    }
    const auto count = [&](ThumbnailFileKind k) {
        return std::count_if(cases.begin(), cases.end(), [&](const Case& c) { return c.kind == k; });
    };
    EXPECT_EQ(images->calls.load(), count(ThumbnailFileKind::image));
    EXPECT_EQ(video->calls.load(), count(ThumbnailFileKind::video));
    EXPECT_EQ(fallback->calls.load(), count(ThumbnailFileKind::other));
    // thumbnail() blocks until its drawing is done, so the preview drawer must have seen the kinds
    // in the order of the table, not merely in the right numbers.
    std::vector<ThumbnailFileKind> previewKinds;
    for (const auto& c : cases)
        if (c.kind != ThumbnailFileKind::image && c.kind != ThumbnailFileKind::video &&
            c.kind != ThumbnailFileKind::other)
            previewKinds.push_back(c.kind);
    EXPECT_EQ(previews->seen(), previewKinds);
    // Only pictures were stored.
    EXPECT_EQ(cache->stores.load(), static_cast<int>(cases.size() - count(ThumbnailFileKind::other)));
}

TEST_F(ThumbnailServiceTest, ConcurrentRequestsForOneKeyShareOneDrawing) {
    // Must be closed before the first request, or the drawing could finish before the second one
    // arrives.
    images->gateClosed = true;
    const auto service = makeService();
    const fs::path photo = file("a.png");
    auto first = std::async(std::launch::async, [&] { return service->thumbnail(photo, {80, 80}, 2); });
    ASSERT_TRUE(eventually([&] { return images->calls.load() == 1; }));
    // The fractions are dropped in the key, so 80.9 × 80.2 joins the work for 80 × 80.
    auto second = std::async(std::launch::async, [&] { return service->thumbnail(photo, {80.9, 80.2}, 2); });
    const std::string key = ThumbnailService::cacheKey(photo, {80, 80}, 2);
    // The gate may open only once both callers wait on the key. Opened earlier, the second could
    // be served from disk, and one drawer call would then prove nothing about joining.
    ASSERT_TRUE(eventually([&] { return service->requestsWaiting(key) == 2; }));
    EXPECT_EQ(service->workInFlight(), 1u);
    images->open();
    const auto a = first.get(), b = second.get();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->width, 160u);
    EXPECT_EQ(images->calls.load(), 1);
    // Path, whole points and the scale with one decimal, parted by bars.
    EXPECT_EQ(ThumbnailService::cacheKey(photo, {80.9, 80}, 2), photo.string() + "|80x80|2.0");
    // Polled, because the entry may still be listed for a moment after both callers have their
    // picture.
    EXPECT_TRUE(eventually([&] { return service->workInFlight() == 0; }));
}

TEST_F(ThumbnailServiceTest, SamePixelsAtAnotherScaleComeFromTheOneFileOnDisk) {
    const auto service = makeService();
    const fs::path photo = file("b.png");
    ASSERT_TRUE(service->thumbnail(photo, {100, 100}, 2));
    // 100 × 2 and 200 × 1 are both 200 pixels, but the request keys differ ("100x100|2.0" and
    // "200x200|1.0"). The two can therefore meet only in the disk cache, and the drawer count must
    // stay at 1.
    const auto again = service->thumbnail(photo, {200, 200}, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(images->calls.load(), 1);
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(cache->folder))
        files.push_back(e.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"b.png_200x200.jpg"});
    EXPECT_EQ(again->width, 200u);
}

TEST_F(ThumbnailServiceTest, AHangingDrawerGivesNoImageAfterTheLimitAndTheKeyStartsAnew) {
    video->gateClosed = true;
    const auto service = makeService(milliseconds(200));
    const fs::path clip = file("c.mp4");
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(service->thumbnail(clip, {80, 80}, 2));
    // Just a lower bound: returning early would mean that something other than the limit ended the
    // request, while a busy machine may well take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(200));
    // The timed-out key must be free as soon as the caller returns. Otherwise the next request
    // would join the hanging drawing instead of starting its own.
    EXPECT_EQ(service->workInFlight(), 0u);
    EXPECT_FALSE(service->thumbnail(clip, {80, 80}, 2));
    // The second drawing may not have begun by its limit on a busy machine.
    EXPECT_TRUE(eventually([&] { return video->calls.load() == 2; }));
    // Late work still lands on disk.
    video->open();
    // Both held drawings now finish although their callers are long gone. Each one stores, so the
    // count reaches 2 even though they share one file name.
    EXPECT_TRUE(eventually([&] { return cache->stores.load() == 2; }));
}

TEST_F(ThumbnailServiceTest, AbsenceAndErrorsAreNeverRemembered) {
    const auto service = makeService();
    const fs::path other = file("d.unknown");
    fallback->throws = true;
    // Holds the failing drawing until the second request has joined, so that one exception has to
    // reach two callers.
    fallback->gateClosed = true;
    auto first = std::async(std::launch::async, [&] { return service->thumbnail(other, {80, 80}, 2); });
    ASSERT_TRUE(eventually([&] { return fallback->calls.load() == 1; }));
    auto second = std::async(std::launch::async, [&] { return service->thumbnail(other, {80, 80}, 2); });
    ASSERT_TRUE(eventually([&] {
        return service->requestsWaiting(ThumbnailService::cacheKey(other, {80, 80}, 2)) == 2;
    }));
    fallback->open();
    EXPECT_THROW(first.get(), std::runtime_error);
    EXPECT_THROW(second.get(), std::runtime_error);
    EXPECT_EQ(fallback->calls.load(), 1);

    // The failed work must be gone before the flags change: a request that came sooner could still
    // join it and receive the old error.
    ASSERT_TRUE(eventually([&] { return service->workInFlight() == 0; }));
    fallback->throws = false;
    fallback->answersNone = true;
    EXPECT_FALSE(service->thumbnail(other, {80, 80}, 2));
    EXPECT_FALSE(service->thumbnail(other, {80, 80}, 2));
    // One failed drawing and two that answered none: had either outcome been kept, a later request
    // would not have reached the drawer and the count would be below 3.
    EXPECT_EQ(fallback->calls.load(), 3);
    EXPECT_EQ(cache->stores.load(), 0);

    // A preview drawer that throws only gives no image; sizes that cannot be drawn give none at once.
    previews->throws = true;
    // Unlike the fallback's exception above, which reaches the caller, one from the preview drawer
    // ends as no image.
    EXPECT_FALSE(service->thumbnail(file("e.ttf"), {80, 80}, 2));
    EXPECT_FALSE(service->thumbnail(file("f.png"), {0, 80}, 2));
    EXPECT_FALSE(service->thumbnail(file("f.png"), {80, 80}, std::nan("")));
    // Zero width and a NaN scale were turned away before any drawer was asked; file f.png would
    // otherwise have gone to this one.
    EXPECT_EQ(images->calls.load(), 0);
    EXPECT_THROW(service->clearCache(), std::runtime_error);
}

TEST(PlatformImageThumbnailer, OrientationsTurnThePictureUpright) {
    // 3 × 2 pixels numbered 0…5 row by row in the red channel.
    platform::RGBAImage image{3, 2, {}};
    // The rows are 0 1 2 and 3 4 5, so the order of red values in the result shows where each
    // pixel went.
    for (uint8_t i = 0; i < 6; ++i)
        image.pixels.insert(image.pixels.end(), {i, 0, 0, 255});
    struct Case {
        int orientation;
        uint32_t width;
        std::vector<uint8_t> order;
    };
    // Orientations 5 to 8 swap the sides, so 3 × 2 becomes 2 × 3. For 6, a clockwise turn, the
    // left column read upwards becomes the top row: 3 0, then 4 1, then 5 2. Exif defines 1 to 8,
    // and 9 must leave the picture as it is.
    for (const Case& c :
         {Case{1, 3, {0, 1, 2, 3, 4, 5}}, Case{2, 3, {2, 1, 0, 5, 4, 3}}, Case{3, 3, {5, 4, 3, 2, 1, 0}},
          Case{4, 3, {3, 4, 5, 0, 1, 2}}, Case{5, 2, {0, 3, 1, 4, 2, 5}}, Case{6, 2, {3, 0, 4, 1, 5, 2}},
          Case{7, 2, {5, 2, 4, 1, 3, 0}}, Case{8, 2, {2, 5, 1, 4, 0, 3}}, Case{9, 3, {0, 1, 2, 3, 4, 5}}}) {
        const auto out = PlatformImageThumbnailer::upright(image, c.orientation);
        EXPECT_EQ(out.width, c.width) << c.orientation;
        std::vector<uint8_t> order;
        for (size_t i = 0; i < out.pixels.size(); i += 4)
            order.push_back(out.pixels[i]);
        EXPECT_EQ(order, c.order) << c.orientation;
    }
}

TEST(PlatformImageThumbnailer, JPEGWithExifOrientationComesOutUprightAndFitted) {
    if (!testwerkzeuge::programmVorhanden("exiftool")) KELVO_WERKZEUG_FEHLT("exiftool missing");
    const testwerkzeuge::TempOrdner folder("kelvo-image-thumbnailer");
    // 400 × 200: red left half, blue right half, stored sideways (Orientation 6: turn clockwise).
    platform::RGBAImage wide{400, 200, {}};
    for (uint32_t y = 0; y < 200; ++y)
        for (uint32_t x = 0; x < 400; ++x)
            wide.pixels.insert(wide.pixels.end(),
                               {uint8_t(x < 200 ? 220 : 0), 0, uint8_t(x < 200 ? 0 : 220), 255});
    const fs::path photo = folder / "sideways.jpg";
    std::ofstream(photo, std::ios::binary) << platform::ImageReader::encodeJPEG(wide);
    // The # makes exiftool take 6 as the raw tag value instead of a description. The pixels stay
    // sideways; just the tag is added.
    ASSERT_EQ(
        std::system(("exiftool -q -overwrite_original -Orientation#=6 '" + photo.string() + "'").c_str()), 0);

    PlatformImageThumbnailer drawer;
    // Upright the picture is 200 × 400 and the box is 160 × 160 pixels, so it shrinks by 160/400
    // to 80 × 160. Fitting before turning would give the sides the other way round.
    const auto image = drawer.draw(ThumbnailFileKind::image, photo, {80, 80}, 2, {});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 80u);
    EXPECT_EQ(image->height, 160u);
    const auto at = [&](uint32_t x, uint32_t y) {
        return image->pixels.data() + (size_t{y} * image->width + x) * 4;
    };
    // The stored red is 220; 180 leaves room for what JPEG compression and scaling change.
    EXPECT_GT(at(40, 10)[0], 180); // the red half is on top
    EXPECT_GT(at(40, 150)[2], 180);

    // Smaller pictures are not enlarged; what is no PNG or JPEG gives none.
    const fs::path small = folder / "small.png";
    std::ofstream(small, std::ios::binary) << platform::ImageReader::encodePNG(solidImage(50, 30));
    EXPECT_EQ(drawer.draw(ThumbnailFileKind::image, small, {80, 80}, 2, {})->width, 50u);
    // The box is 4,000,000 pixels a side, and its area of 1.6e13 does not fit into 32 bits. The
    // result must still follow the small picture.
    const auto inHugeBox = drawer.draw(ThumbnailFileKind::image, small, {2e6, 2e6}, 2, {});
    ASSERT_TRUE(inHugeBox);
    EXPECT_EQ(inHugeBox->width, 50u);
    std::ofstream(folder / "fake.png") << "not a picture";
    EXPECT_FALSE(drawer.draw(ThumbnailFileKind::image, folder / "fake.png", {80, 80}, 2, {}));
}

TEST(PlatformImageThumbnailer, TIFFGIFBMPAndWebPThroughLibavcodec) {
    if (!testwerkzeuge::programmVorhanden("convert")) KELVO_WERKZEUG_FEHLT("ImageMagick missing");
    const testwerkzeuge::TempOrdner folder("kelvo-image-thumbnailer");
    // 400 × 200, red left half, blue right half.
    const auto convert = [&](const std::string& options, const std::string& name) {
        // +append sets the two squares side by side, giving 400 × 200; dc is 220, the same
        // strength as in the JPEG test.
        return std::system(("convert -size 200x200 xc:'#dc0000' -size 200x200 xc:'#0000dc' +append " +
                            options + " '" + (folder / name).string() + "'")
                               .c_str()) == 0;
    };
    ASSERT_TRUE(convert("", "a.tiff") && convert("", "a.gif") && convert("", "a.bmp") &&
                convert("-define webp:lossless=true", "a.webp") && convert("-orient RightTop", "turned.tif"));
    PlatformImageThumbnailer drawer;
    struct Case {
        const char* name;
        uint32_t width, height;
        uint32_t redX, redY; // a point on the red half
    };
    // The box is 100 × 100 pixels, so 400 × 200 shrinks to 100 × 50, and the turned file, 200 ×
    // 400 once upright, to 50 × 100.
    for (const Case& c : {Case{"a.tiff", 100, 50, 20, 25}, Case{"a.gif", 100, 50, 20, 25},
                          Case{"a.bmp", 100, 50, 20, 25}, Case{"a.webp", 100, 50, 20, 25},
                          // Orientation 6: turned clockwise, the red half on top.
                          Case{"turned.tif", 50, 100, 25, 20}}) {
        const auto image = drawer.draw(ThumbnailFileKind::image, folder / c.name, {50, 50}, 2, {});
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
        const uint8_t* red = image->pixels.data() + (size_t{c.redY} * image->width + c.redX) * 4;
        // The red point mirrored through the centre, which lies in the blue half whichever way the
        // picture is turned: (20, 25) in 100 × 50 gives (79, 24), and (25, 20) in 50 × 100 gives
        // (24, 79).
        const uint8_t* blue =
            image->pixels.data() +
            (size_t{image->height - 1 - c.redY} * image->width + image->width - 1 - c.redX) * 4;
        EXPECT_GT(red[0], 180) << c.name;
        EXPECT_LT(red[2], 60) << c.name;
        EXPECT_GT(blue[2], 180) << c.name;
    }
    // Bytes that only start like a bitmap give none.
    std::ofstream(folder / "fake.bmp") << "BM and then nothing a decoder could use";
    EXPECT_FALSE(drawer.draw(ThumbnailFileKind::image, folder / "fake.bmp", {80, 80}, 2, {}));
    // A named pipe without a writer must not hold the drawer.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer comes. The drawer is called
    // directly here, so no service limit would end the wait.
    EXPECT_FALSE(drawer.draw(ThumbnailFileKind::image, folder / "pipe.png", {80, 80}, 2, {}));
}

} // namespace

namespace {

TEST(VideoFrameChoice, FrameNearTheStartUprightAndFitted) {
    using namespace VideoFrameChoice;
    // A tenth of the duration, at most one second: 5 s gives 0.5, while 10 s and an hour both give
    // 1. A duration that is zero, missing, negative or infinite gives the first frame.
    EXPECT_EQ(frameTime(5.0), 0.5);
    EXPECT_EQ(frameTime(10.0), 1.0);
    EXPECT_EQ(frameTime(3600.0), 1.0);
    EXPECT_EQ(frameTime(0.0), 0.0);
    EXPECT_EQ(frameTime(std::nullopt), 0.0);
    EXPECT_EQ(frameTime(-2.0), 0.0);
    EXPECT_EQ(frameTime(std::numeric_limits<double>::infinity()), 0.0);

    // Display matrices hold 16.16 fixed-point numbers, so 1.0 is 1 << 16; the last entry alone is
    // 2.30, where 1.0 is 1 << 30.
    constexpr int32_t one = 1 << 16;
    constexpr int32_t w = 1 << 30;
    EXPECT_EQ(clockwiseQuarterTurns({one, 0, 0, 0, one, 0, 0, 0, w}), 0);
    // The x axis maps to (0, 1), and y grows downwards, so what pointed right now points down: one
    // quarter turn clockwise.
    EXPECT_EQ(clockwiseQuarterTurns({0, one, 0, -one, 0, 0, 0, 0, w}), 1); // as "rotate=90" writes it
    EXPECT_EQ(clockwiseQuarterTurns({-one, 0, 0, 0, -one, 0, 0, 0, w}), 2);
    EXPECT_EQ(clockwiseQuarterTurns({0, -one, 0, one, 0, 0, 0, 0, w}), 3);
    EXPECT_EQ(clockwiseQuarterTurns({}), 0);

    // 80 × 80 points at scale 2: at most 160 × 160 pixels, aspect kept, never enlarged.
    EXPECT_EQ(fitted(1920, 1080, {160, 160}), (ThumbnailPixels{160, 90}));
    EXPECT_EQ(fitted(1080, 1920, {160, 160}), (ThumbnailPixels{90, 160}));
    EXPECT_EQ(fitted(100, 50, {160, 160}), (ThumbnailPixels{100, 50}));
    // The short side would be 0.016 pixels and is raised to 1, so a very thin picture still has
    // something to draw. A source side of zero, below, gives 0 × 0 instead.
    EXPECT_EQ(fitted(10000, 1, {160, 160}), (ThumbnailPixels{160, 1}));
    EXPECT_EQ(fitted(0, 10, {160, 160}), (ThumbnailPixels{0, 0}));
}

} // namespace
