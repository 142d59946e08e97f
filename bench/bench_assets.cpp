// Asset store throughput: 100,000 assets with tags inserted in batched transactions, then filtered queries,
// beside the sqlite3 shell importing the same rows.
#include "store/AssetStore.hpp"

#include <benchmark/benchmark.h>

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
    Asset a;
    a.id = UUID::generate();
    a.name = "Asset " + std::to_string(i) + (i % 100 == 0 ? " Grundriss" : "");
    a.url = "/bench/asset-" + std::to_string(i) + ".png";
    a.type = i % 3 == 0 ? AssetType::image : AssetType::vector;
    a.tags = {"tag-" + std::to_string(i % 50), i % 10 == 0 ? "plan" : "foto"};
    a.metadata.format = "png";
    a.createdAt = a.modifiedAt = timeFromSeconds(1.7e9 + i);
    return a;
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

void BM_InsertBatched(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        auto path = benchFolder() / ("insert-" + std::to_string(run++) + ".sqlite");
        AssetStore store(path);
        for (int start = 0; start < assetCount; start += batchSize)
            store.inTransaction([&] {
                for (int i = start; i < start + batchSize; ++i)
                    store.save(benchAsset(i));
            });
    }
    state.SetItemsProcessed(state.iterations() * assetCount);
    state.counters["per_asset_us"] = benchmark::Counter(
        static_cast<double>(state.iterations() * assetCount),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_InsertBatched)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows through the sqlite3 shell (one transaction per batch), for comparison.
void BM_Sqlite3ShellImport(benchmark::State& state) {
    if (std::system("command -v sqlite3 >/dev/null 2>&1") != 0) {
        state.SkipWithError("sqlite3 shell not installed");
        return;
    }
    auto sqlFile = benchFolder() / "rows.sql";
    {
        AssetStore schema(benchFolder() / "schema.sqlite"); // makes the schema to copy
        std::ofstream out(sqlFile);
        for (int start = 0; start < assetCount; start += batchSize) {
            out << "BEGIN;\n";
            for (int i = start; i < start + batchSize; ++i) {
                auto a = benchAsset(i);
                auto id = a.id.uuidString();
                out << "INSERT INTO assets "
                       "(id,name,url,type,source,tags,metadata,created_at,modified_at,sync_status)"
                       " VALUES ('"
                    << id << "','" << a.name << "','" << a.url.string() << "','" << rawValue(a.type)
                    << "','local','[]','{\"format\":\"png\"}',1,1,'local');\n";
                for (const auto& t : a.tags)
                    out << "INSERT OR IGNORE INTO asset_tags VALUES ('" << id << "','" << t << "');\n";
            }
            out << "COMMIT;\n";
        }
    }
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = benchFolder() / ("shell-" + std::to_string(run++) + ".sqlite");
        std::filesystem::copy_file(benchFolder() / "schema.sqlite", db);
        std::string command = "sqlite3 '" + db.string() + "' < '" + sqlFile.string() + "'";
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 import failed");
    }
    state.SetItemsProcessed(state.iterations() * assetCount);
}
BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->Iterations(1);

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
