// The waveform preview of a long recording: a 10-minute 48 kHz stereo WAV at 256 px should take under
// 300 ms, with memory that stays flat in the file's length (one streaming pass, no whole-file buffer).
#include "KelvoAssetKit/thumbnails/AudioWaveformRenderer.hpp"
#include "bench/SpeicherSpitze.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

void schreibe32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    out.write(b, 4);
}

// A 16-bit PCM stereo WAV of a slowly swelling tone.
fs::path aufnahme(int minuten) {
    const fs::path datei =
        fs::temp_directory_path() / ("kelvo-bench-welle-" + std::to_string(minuten) + ".wav");
    const uint32_t frames = 48000u * 60u * static_cast<uint32_t>(minuten);
    std::ofstream out(datei, std::ios::binary);
    out.write("RIFF", 4);
    schreibe32(out, 36 + frames * 4);
    out.write("WAVEfmt ", 8);
    schreibe32(out, 16);
    schreibe32(out, 1 | (2u << 16));  // PCM, two channels
    schreibe32(out, 48000);           // frames per second
    schreibe32(out, 48000 * 4);       // bytes per second
    schreibe32(out, 4 | (16u << 16)); // bytes per frame, bits per sample
    out.write("data", 4);
    schreibe32(out, frames * 4);
    std::vector<int16_t> block(2 * 48000);
    for (uint32_t f = 0; f < frames; f += 48000) {
        for (uint32_t i = 0; i < 48000; ++i) {
            const double t = (f + i) / 48000.0;
            const auto s =
                static_cast<int16_t>(12000 * std::sin(t * 2 * M_PI * 440) * (0.5 + 0.5 * std::sin(t / 7)));
            block[2 * i] = s;
            block[2 * i + 1] = static_cast<int16_t>(-s);
        }
        out.write(reinterpret_cast<const char*>(block.data()),
                  static_cast<std::streamsize>(block.size() * 2));
    }
    return datei;
}

void BM_WellenformZehnMinutenBei256(benchmark::State& state) {
    const fs::path datei = aufnahme(10);
    for (auto _ : state) {
        auto bild = kelvo::assets::AudioWaveformRenderer::thumbnail(datei, {256, 128}, 1);
        if (!bild) state.SkipWithError("no waveform");
        benchmark::DoNotOptimize(bild);
    }
    // Peak growth for the 10-minute file beside a 1-minute one: equal when memory is flat in the length.
    const auto spitze = [](const fs::path& f) {
        return kelvo::bench::spitzeImKindMiB([&](const std::function<void()>& probe) {
            auto bild = kelvo::assets::AudioWaveformRenderer::thumbnail(f, {256, 128}, 1);
            probe();
            benchmark::DoNotOptimize(bild);
        });
    };
    state.counters["spitzeMiB_10min"] = spitze(datei);
    const fs::path kurz = aufnahme(1);
    state.counters["spitzeMiB_1min"] = spitze(kurz);
    // The recordings take 130 MB of the temporary folder.
    fs::remove(datei);
    fs::remove(kurz);
}
BENCHMARK(BM_WellenformZehnMinutenBei256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
