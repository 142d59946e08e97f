// Asset thumbnails: 320 points at scale 2 of a 24-megapixel JPEG photo through the thumbnail service
// (Qt-free image drawer, no disk cache, so every iteration decodes). Goal: under 250 ms in a release build.
// And of a 10 s 1080p H.264 video (made with ffmpeg; the frame at 1 s). Goal: under 300 ms.
#include "KelvoAssetKit/thumbnails/ThumbnailService.hpp"
#include "KelvoAssetKit/thumbnails/VideoThumbnailRenderer.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/UUID.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

// 6000 × 4000 with smooth gradients and some detail, so the JPEG is of a photo's size.
std::filesystem::path photo() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("KelvoThumbnailBench-" + UUID::generate().uuidString() + ".jpg");
        platform::RGBAImage image{6000, 4000, {}};
        image.pixels.resize(size_t{6000} * 4000 * 4);
        for (uint32_t y = 0; y < 4000; ++y)
            for (uint32_t x = 0; x < 6000; ++x) {
                uint8_t* p = image.pixels.data() + (size_t{y} * 6000 + x) * 4;
                p[0] = static_cast<uint8_t>(x / 24);
                p[1] = static_cast<uint8_t>(y / 16);
                p[2] = static_cast<uint8_t>((x ^ y) & 0x3F);
                p[3] = 255;
            }
        std::ofstream(path, std::ios::binary) << platform::ImageReader::encodeJPEG(image, 90);
        return path;
    }();
    return file;
}

void BM_JPEGPhotoThumbnail(benchmark::State& state) {
    const auto file = photo();
    ThumbnailService service({});
    for (auto _ : state) {
        auto image = service.thumbnail(file, {320, 320}, 2);
        if (!image || image->width != 640) state.SkipWithError("no thumbnail");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_JPEGPhotoThumbnail)->Unit(benchmark::kMillisecond);

// Empty when ffmpeg is missing.
std::filesystem::path video() {
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("KelvoThumbnailBench-" + UUID::generate().uuidString() + ".mp4");
        const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=s=1920x1080:r=30:d=10 "
                                    "-c:v libx264 -pix_fmt yuv420p '" +
                                    path.string() + "'";
        return std::system(command.c_str()) == 0 ? path : std::filesystem::path();
    }();
    return file;
}

void BM_VideoThumbnail(benchmark::State& state) {
    const auto file = video();
    if (file.empty()) {
        state.SkipWithError("ffmpeg missing");
        return;
    }
    ThumbnailService::Parts parts;
    parts.video = std::make_shared<VideoThumbnailRenderer>();
    ThumbnailService service(parts);
    for (auto _ : state) {
        auto image = service.thumbnail(file, {320, 320}, 2);
        if (!image || image->width != 640) state.SkipWithError("no thumbnail");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_VideoThumbnail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(photo());
    if (const auto file = video(); !file.empty()) std::filesystem::remove(file);
    return 0;
}
