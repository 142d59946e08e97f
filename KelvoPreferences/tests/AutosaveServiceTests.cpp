#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <type_traits>
#include <unistd.h>

#include "KelvoPreferences/AutosaveService.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace autosave_service_tests {

using namespace kelvo::preferences;
using kelvo::ui::KelvoDokumentSperre;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The product's service takes nothing; a clock comes only together with the lock.
static_assert(std::is_default_constructible_v<AutosaveService>);
static_assert(!std::is_constructible_v<AutosaveService, AutosaveService::Clock>);

struct Uhr {
    std::chrono::system_clock::time_point jetzt{std::chrono::sys_days{std::chrono::year{2026} / 3 / 4}};
    AutosaveService::Clock clock() {
        return [this] { return jetzt; };
    }
};

TEST(AutosaveServiceTest, DueAfterTheIntervalSinceTheLastMark) {
    Uhr uhr;
    AutosaveService dienst(uhr.clock(), nullptr);
    auto doc = std::make_shared<int>(1);
    EXPECT_FALSE(dienst.shouldAutosave(doc, false, 5));
    EXPECT_TRUE(dienst.shouldAutosave(doc, true, 5)); // never marked
    EXPECT_EQ(dienst.entryCount(), 0u);               // asking makes no entry

    const auto t = uhr.jetzt;
    dienst.markAutosaved(doc);
    EXPECT_FALSE(dienst.shouldAutosave(doc, false, 5));
    for (const auto& [nach, intervall, faellig] :
         std::vector<std::tuple<std::chrono::seconds, std::int64_t, bool>>{
             {299s, 5, false},
             {300s, 5, true},
             {59s, 0, false},
             {60s, 0, true},
             {60s, -3, true},
             {59s, -3, false},
             // Far beyond any clock: never due, not wrapped round to due at once.
             {std::chrono::hours(24 * 366), std::numeric_limits<std::int64_t>::max(), false},
             {std::chrono::hours(24 * 366), std::numeric_limits<std::int64_t>::max() / 60, false}}) {
        uhr.jetzt = t + nach;
        EXPECT_EQ(dienst.shouldAutosave(doc, true, intervall), faellig)
            << nach.count() << " s, " << intervall;
    }

    uhr.jetzt = t + 1s;
    dienst.markSaved(doc);
    EXPECT_TRUE(dienst.shouldAutosave(doc, true, 5));

    // A released document leaves no entry; a new one counts as never marked.
    dienst.markAutosaved(doc);
    EXPECT_EQ(dienst.entryCount(), 1u);
    doc.reset();
    EXPECT_EQ(dienst.entryCount(), 0u);
    auto neu = std::make_shared<int>(2);
    EXPECT_TRUE(dienst.shouldAutosave(neu, true, 5));
}

TEST(AutosaveServiceTest, RevisionsMakeACopyDueAtOnce) {
    Uhr uhr;
    AutosaveService dienst(uhr.clock(), nullptr);
    auto doc = std::make_shared<int>(1);
    const auto t = uhr.jetzt;
    dienst.markAutosaved(doc, 7);
    uhr.jetzt = t + 1s;
    EXPECT_TRUE(dienst.shouldAutosave(doc, std::uint64_t{8}, 5));
    EXPECT_FALSE(dienst.shouldAutosave(doc, std::uint64_t{7}, 5));
    uhr.jetzt = t + 300s;
    EXPECT_TRUE(dienst.shouldAutosave(doc, std::uint64_t{7}, 5));

    // A mark without a revision is due for any revision.
    uhr.jetzt = t;
    dienst.markAutosaved(doc);
    uhr.jetzt = t + 1s;
    EXPECT_TRUE(dienst.shouldAutosave(doc, std::uint64_t{7}, 5));
    EXPECT_FALSE(dienst.shouldAutosave(doc, true, 5));
}

TEST(AutosaveServiceTest, ReadOnlyDocumentsBlockTheCopyAndAreReportedOnce) {
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-autosave");
    const fs::path datei = ordner / "Plan.qvcad";
    std::ofstream(datei) << "x";

    KelvoDokumentSperre sperre("rechner", "geraet", getpid(), "nutzer");
    int meldungen = 0;
    KelvoDokumentSperre::setzeAutosaveMeldung(
        [&](const fs::path&, const KelvoDokumentSperre::Blockade&, std::function<void()>) { ++meldungen; });
    AutosaveService dienst({}, &sperre);

    EXPECT_FALSE(dienst.isFileLocked(std::nullopt));
    EXPECT_FALSE(dienst.dateiGesperrt(std::nullopt, {}));
    EXPECT_FALSE(dienst.isFileLocked(datei));

    sperre.schreibgeschuetztMerken(datei);
    const auto grund = dienst.sperrgrund(datei);
    ASSERT_TRUE(grund);
    EXPECT_EQ(grund->art, KelvoDokumentSperre::Blockade::Art::schreibgeschuetzt);
    EXPECT_TRUE(dienst.dateiGesperrt(datei, {}));
    EXPECT_TRUE(dienst.dateiGesperrt(datei, {}));
    EXPECT_EQ(meldungen, 1);

    // Once free, the next block is reported again.
    sperre.aktiv = false;
    EXPECT_FALSE(dienst.dateiGesperrt(datei, {}));
    sperre.aktiv = true;
    EXPECT_TRUE(dienst.dateiGesperrt(datei, {}));
    EXPECT_EQ(meldungen, 2);

    KelvoDokumentSperre::setzeAutosaveMeldung(nullptr);
}

} // namespace autosave_service_tests
