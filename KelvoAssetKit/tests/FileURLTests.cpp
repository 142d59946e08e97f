/*
 * Checks that a path survives encoding to a file URL and decoding back, and that URLs with an
 * encoded NUL, a query or no absolute path give nullopt.
 */
#include "KelvoAssetKit/FileURL.hpp"

#include <gtest/gtest.h>

namespace file_url_tests {

using namespace kelvo::assets;

TEST(FileURL, RoundTripsAndRejects) {
    EXPECT_EQ(fileURLText("/a b/c%d/ü#?.ttf"), "file:///a%20b/c%25d/%C3%BC%23%3F.ttf");
    EXPECT_EQ(pathFromFileURL("file:///a%20b/c%25d/%C3%BC%23%3F.ttf"),
              std::filesystem::path("/a b/c%d/ü#?.ttf"));
    EXPECT_EQ(pathFromFileURL("file://localhost/x.ttf"), std::filesystem::path("/x.ttf"));
    // The scheme is matched without regard to case.
    EXPECT_EQ(pathFromFileURL("FILE:///x.ttf"), std::filesystem::path("/x.ttf"));
    EXPECT_EQ(pathFromFileURL("file:///a%00b"), std::nullopt);
    EXPECT_EQ(pathFromFileURL("file:///a?b"), std::nullopt);
    EXPECT_EQ(pathFromFileURL("file:relative.ttf"), std::nullopt);
}

} // namespace file_url_tests
