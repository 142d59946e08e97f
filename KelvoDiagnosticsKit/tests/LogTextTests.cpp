/*
 * Checks the text rules behind a log entry without touching the disk: the timestamp format, which
 * detail keys are accepted, how long values may be, and the suffix that shows details in the
 * mirrored message.
 */
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoDiagnosticsKit/LogText.hpp"

#include <gtest/gtest.h>

using namespace kelvo::diagnostics;

TEST(LogText, TimestampsAreUTCInternetDates) {
    struct Case {
        std::time_t seconds;
        const char* expected;
    };
    // The second and third cases lie 86,401 seconds apart, so 29 February 2000 must exist between
    // them. The case -1 covers times before 1970, and the last one is the final second with a
    // four-digit year.
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},         {951782399, "2000-02-28T23:59:59Z"},
        {951868800, "2000-03-01T00:00:00Z"}, {1709208000, "2024-02-29T12:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},        {253402300799, "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        char out[LogText::timestampLength];
        LogText::formatTimestamp(c.seconds, out);
        // The buffer is filled completely and has no room for a closing zero, so the length is
        // passed explicitly.
        EXPECT_EQ(std::string(out, sizeof out), c.expected);
    }
}

TEST(LogText, DetailFilterKeepsTheFirstTwentyAcceptableKeys) {
    LogDetails details;
    for (int i = 0; i < 25; ++i)
        details[std::string("k") + static_cast<char>('a' + i)] = "v";
    const LogDetails kept = KelvoLog::sanitized(details);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.begin()->first, "ka");
    // The keys run from ka to ky; the first twenty in sorted order end at kt.
    EXPECT_EQ(kept.rbegin()->first, "kt");

    // Dropped keys do not use up places.
    const LogDetails mixed = {{"Email", "a@b"},
                              {"user-id", "1"},
                              {"", "x"},
                              {std::string(65, 'a'), "x"},
                              {std::string(64, 'b'), "kept"},
                              {"file.size", "12"},
                              {"Password", "x"},
                              {"FilePath", "/x"},
                              {"password_hint", "h"},
                              {"user_id", "7"},
                              {"gr\xC3\xBC\xC3\x9F", "x"},
                              {"a b", "x"},
                              {"value", std::string(300, 'v')}};
    // A key may have 64 bytes but not 65. Underscore and dot are accepted, while a hyphen, a space
    // or an umlaut drops the key. Long values are shortened to 256 characters, not dropped.
    const LogDetails expected = {{std::string(64, 'b'), "kept"},
                                 {"file.size", "12"},
                                 {"password_hint", "h"},
                                 {"user_id", "7"},
                                 {"value", std::string(256, 'v')}};
    EXPECT_EQ(KelvoLog::sanitized(mixed), expected);
}

TEST(LogText, ValuesAreCutByCharactersAndRepaired) {
    std::string emoji;
    for (int i = 0; i < 300; ++i)
        emoji += "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"; // thumbs up with skin tone: one cluster
    const LogDetails kept = KelvoLog::sanitized({{"a", emoji}, {"b", "bad\xFF"}});
    // Thumb and skin tone take 4 bytes each and count as one character, so 256 of them are 2048
    // bytes. Counting code points instead would keep only 128 pairs.
    EXPECT_EQ(kept.at("a").size(), 256u * 8);
    EXPECT_EQ(kept.at("b"), "bad\xEF\xBF\xBD");
    EXPECT_EQ(LogText::mirrorSuffix({{"b", "2"}, {"a", "1"}}), " {a=1 b=2}");
    // The suffix brings its own leading space, so a message without details gets nothing added.
    EXPECT_EQ(LogText::mirrorSuffix({}), "");
}
