// Asset store throughput: 100,000 assets with tags inserted in batched transactions, then filtered queries,
// beside the sqlite3 shell importing the same rows.
#include "KelvoAssetKit/AssetCoding.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

constexpr int assetCount = 100000;
constexpr int batchSize = 1000;

std::filesystem::path benchFolder() {
    static auto folder = [] {
        auto f =
            std::filesystem::temp_directory_path() / ("KelvoAssetBench-" + UUID::generate().uuidString());
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

Asset benchAsset(int i) {
    AssetMetadata metadata;
    metadata.format = "png";
    return Asset(UUID::generate(), "Asset " + std::to_string(i) + (i % 100 == 0 ? " Grundriss" : ""),
                 "/bench/asset-" + std::to_string(i) + ".png",
                 i % 3 == 0 ? AssetType::image : AssetType::vector, AssetSource::local,
                 {"tag-" + std::to_string(i % 50), i % 10 == 0 ? "plan" : "foto"}, std::move(metadata),
                 timeFromSeconds(1.7e9 + i), timeFromSeconds(1.7e9 + i), AssetSyncStatus::local);
}

double secondsOf(const auto& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::filesystem::path populatedDatabase() {
    static auto db = [] {
        auto path = benchFolder() / "query.sqlite";
        AssetStore store(path);
        for (int start = 0; start < assetCount; start += batchSize)
            store.inTransaction([&] {
                for (int i = start; i < start + batchSize; ++i)
                    store.save(benchAsset(i));
            });
        return path;
    }();
    return db;
}

void insertAll(const std::filesystem::path& path) {
    AssetStore store(path);
    for (int start = 0; start < assetCount; start += batchSize)
        store.inTransaction([&] {
            for (int i = start; i < start + batchSize; ++i)
                store.save(benchAsset(i));
        });
}

std::string sqlText(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string seconds(AssetTime t) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, secondsSince1970(t)).ptr;
    std::string text(buffer, end);
    // A real, as the store binds it, not an integer.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The rows the store writes for the same assets (column values as it binds them), one transaction per
// batch, as the sqlite3 shell reads them.
std::filesystem::path shellScript() {
    static auto sqlFile = [] {
        auto file = benchFolder() / "rows.sql";
        std::ofstream out(file);
        for (int start = 0; start < assetCount; start += batchSize) {
            out << "BEGIN;\n";
            for (int i = start; i < start + batchSize; ++i) {
                const auto a = benchAsset(i);
                const auto id = sqlText(a.id.uuidString());
                out << "INSERT INTO assets (id, name, url, type, source, client_id, project_id, tags, "
                       "metadata, "
                       "created_at, modified_at, last_synced_at, sync_status, content_hash) VALUES ("
                    << id << ", " << sqlText(a.name) << ", " << sqlText(a.url.string()) << ", "
                    << sqlText(rawValue(a.type)) << ", " << sqlText(rawValue(a.source)) << ", NULL, NULL, "
                    << sqlText(coding::textsValue(a.tags).serialized()) << ", "
                    << sqlText(a.metadata.toJSON(DateCoding::iso8601).serialized()) << ", "
                    << seconds(a.createdAt) << ", " << seconds(a.modifiedAt) << ", NULL, "
                    << sqlText(rawValue(a.syncStatus)) << ", NULL);\n";
                for (const auto& t : a.tags)
                    out << "INSERT OR IGNORE INTO asset_tags (asset_id, tag_name) VALUES (" << id << ", "
                        << sqlText(t) << ");\n";
            }
            out << "COMMIT;\n";
        }
        return file;
    }();
    return sqlFile;
}

// A database file with the journal files beside it.
void removeDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path.string() + suffix, ec);
}

// Each iteration inserts the rows through the store and has the sqlite3 shell import the same rows
// into a fresh copy of the same schema; the counter is our time over the shell's.
void BM_InsertBatched(benchmark::State& state) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        state.SkipWithError("sqlite3 shell not installed");
        return;
    }
    { AssetStore schema(benchFolder() / "schema.sqlite"); } // the empty schema each shell run starts from
    const auto script = shellScript();
    int run = 0;
    double ours = 0, shell = 0;
    for (auto _ : state) {
        const auto path = benchFolder() / ("insert-" + std::to_string(run) + ".sqlite");
        ours += secondsOf([&] { insertAll(path); });
        state.PauseTiming();
        const auto db = benchFolder() / ("shell-" + std::to_string(run) + ".sqlite");
        std::filesystem::copy_file(benchFolder() / "schema.sqlite", db);
        const std::string command = "sqlite3 '" + db.string() + "' < '" + script.string() + "'";
        shell += secondsOf([&] {
            if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 import failed");
        });
        // Repetitions start again from run 0: each starts from no database, and the disk is not filled.
        removeDatabase(path);
        removeDatabase(db);
        ++run;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * assetCount);
    state.counters["shell_ms"] = shell * 1e3 / static_cast<double>(state.iterations());
    state.counters["vs_sqlite3_shell"] = ours / shell;
}
BENCHMARK(BM_InsertBatched)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_QueryByTag(benchmark::State& state) {
    AssetStore store(populatedDatabase());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.assets(std::string_view("plan")));
}
BENCHMARK(BM_QueryByTag)->Unit(benchmark::kMillisecond);

void BM_QueryByText(benchmark::State& state) {
    AssetStore store(populatedDatabase());
    AssetFilter filter;
    filter.searchText = "grundriss";
    filter.types = std::vector{AssetType::image, AssetType::vector};
    for (auto _ : state)
        benchmark::DoNotOptimize(store.assets(filter));
}
BENCHMARK(BM_QueryByText)->Unit(benchmark::kMillisecond);

// Tag and text together: the store selects by text, the tag is checked on the rows it returns.
void BM_QueryByTagAndText(benchmark::State& state) {
    AssetStore store(populatedDatabase());
    AssetFilter filter;
    filter.searchText = "grundriss";
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const auto& a : store.assets(filter))
            hits += std::find(a.tags.begin(), a.tags.end(), "plan") != a.tags.end();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_QueryByTagAndText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(benchFolder(), ec);
    return 0;
}
