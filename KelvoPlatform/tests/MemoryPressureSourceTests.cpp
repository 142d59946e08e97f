// The memory-pressure source: no source without the kernel's triggers, and a prompt stop.
#include "KelvoPlatform/MemoryPressureSource.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

using kelvo::platform::MemoryPressureSource;

TEST(MemoryPressureSource, StartsOnlyWhereTheSystemReportsAndStopsAtOnce) {
    const auto fehlt =
        std::filesystem::temp_directory_path() / ("kelvo-keine-druckdatei-" + std::to_string(::getpid()));
    EXPECT_FALSE(MemoryPressureSource::start([](auto) {}, fehlt));
    auto source = MemoryPressureSource::start([](auto) {});
    if (!source) GTEST_SKIP() << "this kernel gives no memory-pressure triggers to this user";
    source.reset(); // returns: the watcher thread was woken and joined
}
