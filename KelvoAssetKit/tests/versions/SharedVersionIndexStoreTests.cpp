// The process-wide version index store: one attempt per process. Only this test reads the instance.
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoAssetKit/versions/SharedVersionIndexStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::assets;
namespace fs = std::filesystem;

namespace shared_version_index_store_tests {

TEST(SharedVersionIndexStoreTest, AFolderThatCannotBeMadeLeavesNoStoreForTheRestOfTheProcess) {
    assets::testing::TestFolder ordner;
    platform::PlatformFolders::setOverrideRoot(ordner.path);
    // A regular file where the data folder belongs; permission bits would not stop root.
    assets::testing::writeFile(ordner / "data", "kein Ordner");
    EXPECT_THROW(SharedVersionIndexStore::openDefault(), std::exception);
    EXPECT_EQ(SharedVersionIndexStore::instance(), nullptr);

    fs::remove(ordner / "data");
    fs::create_directories(ordner / "data");
    EXPECT_NE(SharedVersionIndexStore::openDefault(), nullptr); // the cause is gone …
    EXPECT_TRUE(fs::exists(SharedVersionIndexStore::defaultLocation()));
    EXPECT_EQ(SharedVersionIndexStore::instance(), nullptr); // … but the first answer stays
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

} // namespace shared_version_index_store_tests
