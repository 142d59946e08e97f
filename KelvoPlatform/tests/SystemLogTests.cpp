/*
 * Posts one message with a capture installed and one after its removal, then checks that only the
 * first was recorded, with its line break and tab turned into spaces.
 */
#include "KelvoPlatform/SystemLog.hpp"

#include <gtest/gtest.h>
#include <vector>

using namespace kelvo::platform;

TEST(SystemLog, CaptureReceivesOneLineRecords) {
    std::vector<SystemLogRecord> records;
    SystemLog::setCaptureForTesting([&](const SystemLogRecord& r) { records.push_back(r); });
    const SystemLog log("com.kelvocreative.kelvocad", "diagnostics");
    EXPECT_TRUE(log.isEnabled(SystemLogType::debug));
    log.post(SystemLogType::error, "two\nlines\t%s");
    // The callback refers to the local vector, so it must be removed before the test returns.
    SystemLog::setCaptureForTesting({});
    log.post(SystemLogType::debug, "%s%s%n goes to syslog as text"); // must not be read as a format

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].subsystem, "com.kelvocreative.kelvocad");
    EXPECT_EQ(records[0].category, "diagnostics");
    EXPECT_EQ(records[0].type, SystemLogType::error);
    EXPECT_EQ(records[0].message, "two lines %s");
}
