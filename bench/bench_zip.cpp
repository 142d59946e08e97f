// Writing and reading a ~100 MB archive of mixed entries, with `unzip -p` on the same file as the yardstick.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "bench/SpeicherSpitze.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using kelvo::archive::Bytes;
using kelvo::archive::ZIPArchiveReader;
using kelvo::archive::ZIPArchiveWriter;

namespace {

struct Input {
    std::string name;
    Bytes data;
};

Bytes wordsText(size_t size, uint32_t seed) {
    static const char* const words[] = {"wall ", "slab ",   "door ",     "window ", "storey ",  "roof ",
                                        "beam ", "column ", "0.2400 ",   "3.125 ",  "\n",       "stair ",
                                        "room ", "area ",   "material ", "brick ",  "{\"x\": ", "12.5}, "};
    std::mt19937 gen(seed);
    Bytes out;
    out.reserve(size + 16);
    while (out.size() < size) {
        const char* w = words[gen() % std::size(words)];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
    }
    out.resize(size);
    return out;
}

Bytes noise(size_t size, uint32_t seed) {
    std::mt19937_64 gen(seed);
    Bytes out(size);
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint64_t v = gen();
        for (int k = 0; k < 8; ++k)
            out[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return out;
}

// 40 MB text in 4 entries, 40 MB random bytes in 4 entries, 20,000 small files of ~1 KB.
const std::vector<Input>& inputs() {
    static const std::vector<Input> all = [] {
        std::vector<Input> v;
        for (uint32_t i = 0; i < 4; ++i)
            v.push_back({"text/part" + std::to_string(i) + ".txt", wordsText(10 << 20, i)});
        for (uint32_t i = 0; i < 4; ++i)
            v.push_back({"media/blob" + std::to_string(i) + ".bin", noise(10 << 20, i)});
        for (uint32_t i = 0; i < 20000; ++i) {
            v.push_back({"small/f" + std::to_string(i) + ".json", wordsText(512 + (i % 1024), 100 + i)});
        }
        return v;
    }();
    return all;
}

int64_t totalBytes() {
    int64_t sum = 0;
    for (const auto& in : inputs())
        sum += static_cast<int64_t>(in.data.size());
    return sum;
}

ZIPArchiveWriter filledWriter() {
    ZIPArchiveWriter writer;
    for (const auto& in : inputs())
        writer.addFile(in.name, std::span<const uint8_t>(in.data), true);
    return writer;
}

// Set once the archive exists; main removes it after the run.
std::optional<std::filesystem::path> writtenArchive;

const std::filesystem::path& archivePath() {
    if (!writtenArchive) {
        auto p =
            std::filesystem::temp_directory_path() / ("kelvo-bench-" + std::to_string(::getpid()) + ".zip");
        writtenArchive = p;
        if (!filledWriter().write(p)) {
            std::error_code ec;
            std::filesystem::remove(p, ec);
            std::abort();
        }
    }
    return *writtenArchive;
}

double secondsOf(const auto& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ZipWrite(benchmark::State& state) {
    inputs();
    size_t archiveSize = 0;
    for (auto _ : state) {
        Bytes archive = filledWriter().finalize();
        archiveSize = archive.size();
        benchmark::DoNotOptimize(archive.data());
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
    state.counters["archive_MB"] = static_cast<double>(archiveSize) / 1e6;
}
BENCHMARK(BM_ZipWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read the file and extract every entry, as `unzip -p file > /dev/null` does.
void BM_ZipRead(benchmark::State& state) {
    const auto& path = archivePath();
    const std::string command = "unzip -p '" + path.string() + "' > /dev/null";
    const bool haveUnzip = std::filesystem::exists("/usr/bin/unzip");
    if (haveUnzip) std::system(command.c_str()); // warm the page cache like our first iteration does
    double ours = 0;
    for (auto _ : state) {
        ours += secondsOf([&] {
            const auto reader = ZIPArchiveReader::fromFile(path);
            for (const auto& entry : reader.entries()) {
                Bytes bytes = reader.extract(entry);
                benchmark::DoNotOptimize(bytes.data());
            }
        });
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
    if (haveUnzip) {
        const double unzip = secondsOf([&] { std::system(command.c_str()); });
        state.counters["unzip_p_ms"] = unzip * 1e3;
        state.counters["ours_vs_unzip_p"] = ours / static_cast<double>(state.iterations()) / unzip;
    }
}
BENCHMARK(BM_ZipRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// Growth of the resident set while reading every entry, in a child process whose high-water mark is
// reset first (the parent holds the inputs). Each entry's bytes are dropped before the next, so the
// budget is the archive plus its largest entry. MiB, negative when not measurable.
double readPeakMiB(const std::filesystem::path& path) {
    return kelvo::bench::spitzeImKindMiB([&](const std::function<void()>& probe) {
        const auto reader = ZIPArchiveReader::fromFile(path);
        for (const auto& entry : reader.entries()) {
            Bytes bytes = reader.extract(entry);
            benchmark::DoNotOptimize(bytes.data());
            probe();
        }
    });
}

// The counter is the peak over its budget (archive size plus largest entry); at most 1 meets it.
void BM_ZipReadPeakMemory(benchmark::State& state) {
    const auto& path = archivePath();
    int64_t largest = 0;
    for (const auto& in : inputs())
        largest = std::max(largest, static_cast<int64_t>(in.data.size()));
    const double archiveMiB = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    const double budgetMiB = archiveMiB + static_cast<double>(largest) / (1 << 20);
    double peak = -1;
    for (auto _ : state)
        peak = readPeakMiB(path);
    if (peak < 0) state.SkipWithError("peak memory not measurable");
    state.counters["archive_MiB"] = archiveMiB;
    state.counters["peak_MiB"] = peak;
    state.counters["peak_vs_budget"] = peak / budgetMiB;
}
BENCHMARK(BM_ZipReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (writtenArchive) {
        std::error_code ec;
        std::filesystem::remove(*writtenArchive, ec);
    }
    return 0;
}
