// Version index listings: a search text and two tags over 10,000 entries with 100,000 version rows.
// Goal: under 100 ms per query in a release build.
#include "KelvoAssetKit/versions/SQLiteVersionIndexStore.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

// Fills a temporary SQLite index once and then times one combined listing query against it. The
// first call of filled() builds the data, outside the timed loop, and later calls reuse the same
// store. The query only reads, so iterations do not change each other's input, and the database
// file is removed when the static data is destroyed at normal process exit.
constexpr int entryCount = 10000;
constexpr int versionsPerEntry = 10;

// tmpfs where there is one: the fill commits every row on its own.
std::filesystem::path benchDatabase() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
    return base / ("KelvoVersionIndexBench-" + UUID::generate().uuidString() + ".sqlite");
}

struct Filled {
    // Must stay declared before store: members are initialised in this order, and store opens the
    // path held here.
    std::filesystem::path file = benchDatabase();
    std::unique_ptr<SQLiteVersionIndexStore> store = std::make_unique<SQLiteVersionIndexStore>(file);

    Filled() {
        for (int i = 0; i < entryCount; ++i) {
            const UUID id = UUID::generate();
            // Every tenth title starts with Dachgeschoss and every third entry is tagged statik,
            // so both hold for i = 0, 30, 60 and so on, 334 entries. Every seventh author name
            // also contains "Dach".
            const VersionIndexEntry e(
                id, id, "plan-" + std::to_string(i) + ".kvd",
                (i % 10 == 0 ? "Dachgeschoss " : "Erdgeschoss ") + std::to_string(i), "cad",
                VersionAuthor::local(i % 7 == 0 ? "Ana Dachs" : "Bea Berg"), timeFromSeconds(1.7e9 + i),
                versionsPerEntry, std::nullopt, std::nullopt, 0, VersionOfficeLink::empty(),
                {"bau", i % 3 == 0 ? "statik" : "ausbau", "los-" + std::to_string(i % 40)}, false,
                std::nullopt);
            store->upsert(e);
            for (int v = 0; v < versionsPerEntry; ++v) {
                const DocumentVersion version(UUID::generate(), e.id, e.id, v + 1,
                                              "V" + std::to_string(v + 1), VersionKind::autoSave,
                                              timeFromSeconds(1.7e9 + i + v), e.lastModifiedBy, std::nullopt,
                                              std::nullopt, std::nullopt, false, std::nullopt);
                store->upsertVersion(version, e.id);
            }
        }
    }
    ~Filled() {
        // Members are destroyed only after this body, so without the reset the file would be
        // removed while the store still exists.
        store.reset();
        std::filesystem::remove(file);
    }
};

Filled& filled() {
    // The benchmark function may be entered several times while the library settles on an
    // iteration count; a static keeps the slow fill to one.
    static Filled data;
    return data;
}

void BM_QuerySearchAndTwoTags(benchmark::State& state) {
    auto& store = *filled().store;
    VersionIndexQuery query = VersionIndexQuery::standard();
    query.searchText = "dach";
    query.tags = {"bau", "statik"};
    size_t found = 0;
    for (auto _ : state) {
        auto entries = store.query(query);
        // Kept for the counter, which shows that the query really matched something; an empty
        // result would make the time meaningless.
        found = entries.size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(found);
}
BENCHMARK(BM_QuerySearchAndTwoTags)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
