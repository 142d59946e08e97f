// Video thumbnails from clips ffmpeg makes on the spot (red for the first 0.75 s, blue after): the frame
// time, the turn of the display matrix judged against ffmpeg's own upright frame, files that are no video,
// and a pipe that stalls mid-clip, which must end at the limit.
#include "KelvoAssetKit/thumbnails/ThumbnailService.hpp"
#include "KelvoAssetKit/thumbnails/VideoThumbnailRenderer.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const uint8_t* at(const platform::RGBAImage& image, uint32_t x, uint32_t y) {
    return image.pixels.data() + (size_t{y} * image.width + x) * 4;
}

bool reddish(const uint8_t* p) {
    return p[0] > 180 && p[2] < 80;
}
bool bluish(const uint8_t* p) {
    return p[2] > 180 && p[0] < 80;
}

class VideoThumbnailRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testwerkzeuge::programmVorhanden("ffmpeg")) return;
        folder = new testwerkzeuge::TempOrdner("kelvo-video-thumbnails");
        const auto clip = [](double seconds, const std::string& name) {
            const std::string blue = std::to_string(seconds - 0.75);
            return run(
                "-f lavfi -i color=c=red:s=320x240:r=25:d=0.75 -f lavfi -i color=c=blue:s=320x240:r=25:d=" +
                blue + " -filter_complex '[0][1]concat=n=2:v=1:a=0' -c:v mpeg4 -q:v 3 -g 600 '" +
                (*folder / name).string() + "'");
        };
        made =
            clip(5, "five.mp4") && clip(12, "twelve.mp4") && clip(5, "five.ts") &&
            // Red left half, blue right half, stored landscape; the turn is set on a copy (ffmpeg
            // writes it as the display matrix only when it copies the stream).
            run("-f lavfi -i 'color=c=red:s=64x48:r=25:d=1[l];color=c=blue:s=64x48:r=25:d=1[r];[l][r]hstack' "
                "-c:v mpeg4 -q:v 3 '" +
                (*folder / "landscape.mp4").string() + "'") &&
            run("-i '" + (*folder / "landscape.mp4").string() + "' -c copy -metadata:s:v rotate=90 '" +
                (*folder / "turned.mp4").string() + "'") &&
            run("-i '" + (*folder / "turned.mp4").string() + "' -frames:v 1 '" +
                (*folder / "turned-by-ffmpeg.png").string() + "'");
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    static bool run(const std::string& arguments) {
        return std::system(("ffmpeg -nostdin -v error -y " + arguments).c_str()) == 0;
    }
    void SetUp() override {
        if (!folder) KELVO_WERKZEUG_FEHLT("ffmpeg missing");
        ASSERT_TRUE(made) << "ffmpeg could not make the clips";
    }
    static fs::path path(const std::string& name) { return *folder / name; }

    static inline testwerkzeuge::TempOrdner* folder = nullptr;
    static inline bool made = false;
    VideoThumbnailRenderer renderer;
};

TEST_F(VideoThumbnailRendererTest, FrameNearTheStartFittedIntoTheBox) {
    // 5 s: the frame at 0.5 s, still red; 12 s: at 1 s, blue, decoded on from the only key frame at 0.
    const auto five = renderer.draw(ThumbnailFileKind::video, path("five.mp4"), {80, 80}, 2, {});
    const auto twelve = renderer.draw(ThumbnailFileKind::video, path("twelve.mp4"), {80, 80}, 2, {});
    ASSERT_TRUE(five && twelve);
    EXPECT_EQ(five->width, 160u);
    EXPECT_EQ(five->height, 120u);
    EXPECT_TRUE(reddish(at(*five, 80, 60)));
    EXPECT_TRUE(bluish(at(*twelve, 80, 60)));
    // The same stream in MPEG-TS, where seeking works by bytes.
    const auto ts = renderer.draw(ThumbnailFileKind::video, path("five.ts"), {80, 80}, 2, {});
    ASSERT_TRUE(ts);
    EXPECT_TRUE(reddish(at(*ts, 80, 60)));
    // Never enlarged.
    EXPECT_EQ(renderer.draw(ThumbnailFileKind::video, path("five.mp4"), {400, 400}, 2, {})->width, 320u);
    const auto wide = renderer.draw(ThumbnailFileKind::video, path("five.mp4"), {2e6, 2e6}, 2, {});
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 320u);
}

TEST_F(VideoThumbnailRendererTest, DisplayMatrixTurnsTheFrameAsFfmpegShowsIt) {
    const auto ours = renderer.draw(ThumbnailFileKind::video, path("turned.mp4"), {200, 200}, 1, {});
    const auto theirs = platform::ImageReader::decodeFile(path("turned-by-ffmpeg.png"));
    ASSERT_TRUE(ours);
    ASSERT_EQ(theirs.width, 48u) << "ffmpeg did not turn the clip";
    EXPECT_EQ(ours->width, 48u);
    EXPECT_EQ(ours->height, 128u);
    for (const uint32_t y : {10u, 118u}) {
        EXPECT_EQ(reddish(at(*ours, 24, y)), reddish(at(theirs, 24, y))) << y;
        EXPECT_EQ(bluish(at(*ours, 24, y)), bluish(at(theirs, 24, y))) << y;
    }
}

TEST_F(VideoThumbnailRendererTest, FilesThatAreNoVideoGiveNoImage) {
    std::ofstream(path("x.mp4")) << "just some text that claims to be a video\n";
    // An image is no video: its demuxer is not on the video list.
    ASSERT_TRUE(run("-f lavfi -i color=c=red:s=32x32 -frames:v 1 '" + path("still.png").string() + "'"));
    fs::copy_file(path("still.png"), path("still.mp4"), fs::copy_options::overwrite_existing);
    // The first half of a clip.
    {
        std::ifstream in(path("five.mp4"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path("cut.mp4"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    fs::create_directories(path("folder.mp4"));
    for (const char* name : {"x.mp4", "still.mp4", "cut.mp4", "folder.mp4", "missing.mp4"})
        EXPECT_NO_THROW(EXPECT_FALSE(renderer.draw(ThumbnailFileKind::video, path(name), {80, 80}, 2, {})))
            << name;
    EXPECT_FALSE(renderer.draw(ThumbnailFileKind::video, "/dev/zero", {80, 80}, 2, {}));
}

TEST_F(VideoThumbnailRendererTest, StalledDecodeEndsAtTheLimit) {
    // A pipe holding the first kilobyte of a clip, whose writer stays but sends nothing more.
    const fs::path pipe = path("stalled.ts");
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    {
        std::ifstream in(path("five.ts"), std::ios::binary);
        std::string head(1024, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        ASSERT_EQ(::write(writer, head.data(), head.size()), ssize_t(head.size()));
    }
    const auto limit = 300ms;
    VideoThumbnailRenderer limited(limit);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(limited.draw(ThumbnailFileKind::video, pipe, {80, 80}, 2, {}));
    // Nothing else could have ended it: no more data comes, and the writer never leaves.
    EXPECT_GE(std::chrono::steady_clock::now() - started, limit);

    // Through the service, whose own deadline the drawer follows.
    ThumbnailService::Parts parts;
    parts.video = std::make_shared<VideoThumbnailRenderer>();
    parts.timeLimit = limit;
    ThumbnailService service(parts);
    ASSERT_EQ(ThumbnailFileKinds::kind(pipe), ThumbnailFileKind::video);
    EXPECT_FALSE(service.thumbnail(pipe, {80, 80}, 2));
    EXPECT_EQ(service.workInFlight(), 0u);
    ::close(writer);
}

} // namespace
