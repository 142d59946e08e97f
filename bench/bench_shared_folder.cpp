// Shared-folder sync of an unchanged folder: 10,000 files of 1 GiB in all (KELVO_BENCH_SHARED_MIB sets
// another total). Goal: a sync within 1.2 times the time sha256sum takes over the same files, and peak
// memory under 64 MiB plus the largest file. Counters: "vs_sha256sum" (the ratio) and "peak_MiB".
#include "KelvoAssetKit/SharedDirectory/SharedDirectoryEngine.hpp"
#include "bench/SpeicherSpitze.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;

namespace {

// Divides the total in Folder and is also the number of files written, so changing it alters the
// file size but not the volume.
constexpr int fileCount = 10000;

// Accepts everything and keeps entries but never bytes, so memory is the engine's alone.
class CountingClient : public SharedDirectoryClientProtocol {
public:
    std::function<void()> probe;
    SharedDirectory createDirectory(const std::string&, const std::optional<std::string>&) override {
        return {};
    }
    std::vector<SharedDirectory> listDirectories() override { return {}; }
    void deleteDirectory(const std::string&) override {}
    SharedDirectoryPushResult pushEntries(const std::string&,
                                          const std::vector<SharedDirectoryEntry>& entries) override {
        // The entries are still alive here, so a sample taken now counts them too. The timed
        // client leaves probe empty, and the check skips it.
        if (probe) probe();
        return {static_cast<int64_t>(entries.size()), {}};
    }
    std::vector<SharedDirectoryEntry> pullEntries(const std::string&, int64_t) override { return {}; }
    void uploadBinary(const std::string&, const std::string&) override {}
    std::string downloadBinary(const std::string&) override { return {}; }
};

struct Folder {
    // The fresh UUID keeps runs apart, so the destructor's remove_all deletes this run's files
    // only.
    fs::path path = fs::temp_directory_path() / ("KelvoSharedFolderBench-" + UUID::generate().uuidString());
    size_t fileSize = 0;

    Folder() {
        const char* mib = std::getenv("KELVO_BENCH_SHARED_MIB");
        const size_t total = size_t(mib ? std::atoi(mib) : 1024) << 20;
        // Integer division drops the rest: 1024 MiB / 10000 gives 107374 bytes a file, 1824 bytes
        // short of 1 GiB in all.
        fileSize = total / fileCount;
        std::string bytes(fileSize, '\0');
        for (int i = 0; i < fileCount; ++i) {
            // k is a multiple of 4096, so the cast leaves the low byte of i: file 300 is marked
            // with 44 every 4 KiB, the same as file 44.
            for (size_t k = 0; k < bytes.size(); k += 4096)
                bytes[k] = static_cast<char>(i + k);
            // A hundred files per folder: file 1234 becomes ordner-12/datei-1234.bin.
            const auto folder = path / ("ordner-" + std::to_string(i / 100));
            fs::create_directories(folder);
            std::ofstream(folder / ("datei-" + std::to_string(i) + ".bin"), std::ios::binary) << bytes;
        }
    }
    ~Folder() { fs::remove_all(path); }
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_UnchangedFolderSync(benchmark::State& state) {
    // Static, so the files are written once even if the benchmark function is entered again, and
    // removed at normal exit.
    static Folder folder;
    const std::string command =
        "find '" + folder.path.string() + "' -type f -print0 | xargs -0 sha256sum >/dev/null";
    auto client = std::make_shared<CountingClient>();
    SharedDirectoryEngine engine(client, "Bench");
    engine.sync("d", folder.path).get(); // learns every file
    // Taken once, after the learning sync, so the reference and the timed syncs both come after
    // the files have been written.
    const double reference = secondsOf([&] { [[maybe_unused]] const int rc = std::system(command.c_str()); });
    double synced = 0;
    for (auto _ : state) {
        const double s = secondsOf([&] { benchmark::DoNotOptimize(engine.sync("d", folder.path).get()); });
        synced += s;
        state.SetIterationTime(s);
    }
    // Mean seconds per sync over the reference: three syncs of 3.6 s in all against 1.0 s give
    // 1.2.
    state.counters["vs_sha256sum"] = synced / static_cast<double>(state.iterations()) / reference;
    state.counters["peak_MiB"] = bench::spitzeImKindMiB([&](const std::function<void()>& probe) {
        auto probing = std::make_shared<CountingClient>();
        probing->probe = probe;
        // A new engine with its own client: its first sync learns the files and the second meets
        // them unchanged, so the peak covers both cases.
        SharedDirectoryEngine measured(probing, "Bench");
        measured.sync("d", folder.path).get();
        measured.sync("d", folder.path).get();
    });
    state.counters["largest_file_MiB"] = static_cast<double>(folder.fileSize) / (1 << 20);
}
// Manual time takes only what SetIterationTime reports.
BENCHMARK(BM_UnchangedFolderSync)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
