#include "KelvoPlatform/UUID.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <vector>

using kelvo::UUID;

TEST(UUID, ReadsEitherCaseWritesUpperCase) {
    const auto lower = UUID::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    const auto upper = UUID::parse("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(*lower, *upper);
    EXPECT_EQ(lower->uuidString(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    EXPECT_EQ(upper->lowercaseString(), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
}

TEST(UUID, RefusesNonCanonicalText) {
    for (const char* bad : {"", "0A1B2C3D4E5F4A6B8C7D9E0F1A2B3C4D", "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4",
                            "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4DX", "0A1B2C3D+4E5F-4A6B-8C7D-9E0F1A2B3C4D",
                            "GA1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"})
        EXPECT_FALSE(UUID::parse(bad)) << bad;
}

// Every byte value at every position: a dash where the dashes go, a hex digit of either case elsewhere.
TEST(UUID, EachPositionTakesOnlyItsCharacters) {
    const std::string good = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    const std::string hex = "0123456789abcdefABCDEF";
    for (size_t at = 0; at < good.size(); ++at) {
        const bool dash = at == 8 || at == 13 || at == 18 || at == 23;
        for (int c = 0; c < 256; ++c) {
            std::string text = good;
            text[at] = static_cast<char>(c);
            const bool valid =
                dash ? c == '-' : c != 0 && hex.find(static_cast<char>(c)) != std::string::npos;
            const auto parsed = UUID::parse(text);
            ASSERT_EQ(parsed.has_value(), valid) << "position " << at << ", byte " << c;
            if (valid && !dash) {
                const int value = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
                EXPECT_EQ(parsed->lowercaseString()[at], "0123456789abcdef"[value]) << text;
            }
        }
    }
}

// Ids sort by their bytes from the first, as their canonical texts do; a byte decides wherever it
// stands, and only equal bytes are equal.
TEST(UUID, OrderIsThatOfTheBytes) {
    std::vector<UUID> ids;
    for (int i = 0; i < 200; ++i)
        ids.push_back(UUID::generate());
    for (std::size_t at = 0; at < 16; ++at) {
        for (const std::uint8_t wert : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            UUID u = ids[at];
            u.bytes[at] = wert;
            ids.push_back(u);
            UUID v = u; // differs from u in the byte after only
            if (at + 1 < 16) v.bytes[at + 1] ^= 0x80;
            ids.push_back(v);
        }
    }
    for (const auto& a : ids) {
        for (const auto& b : ids) {
            ASSERT_EQ(a < b, a.uuidString() < b.uuidString()) << a.uuidString() << " " << b.uuidString();
            ASSERT_EQ(a == b, a.bytes == b.bytes) << a.uuidString() << " " << b.uuidString();
            ASSERT_EQ((a <=> b) == 0, a == b);
        }
    }
}

TEST(UUID, GeneratedAreVersion4AndDistinct) {
    std::unordered_set<UUID> seen;
    for (int i = 0; i < 1000; ++i) {
        const UUID u = UUID::generate();
        EXPECT_EQ(u.uuidString()[14], '4');
        EXPECT_TRUE(seen.insert(u).second);
        EXPECT_EQ(UUID::parse(u.uuidString()), u);
    }
}

TEST(UUID, ForkedChildDrawsItsOwnIds) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const UUID parentBefore = UUID::generate();
    (void)parentBefore;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const UUID child = UUID::generate();
        (void)!write(pipeFds[1], child.bytes.data(), child.bytes.size());
        _exit(0);
    }
    const UUID parent = UUID::generate();
    UUID child;
    ASSERT_EQ(read(pipeFds[0], child.bytes.data(), child.bytes.size()), 16);
    waitpid(pid, nullptr, 0);
    close(pipeFds[0]);
    close(pipeFds[1]);
    EXPECT_NE(parent, child);
}

namespace {

// Kilobytes of address space the process holds.
long adressraumKB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

} // namespace

// Each thread keeps a page of randomness of its own; a thread that ends gives it back.
TEST(UUID, ThreadsThatEndLeaveNoPagesBehind) {
    std::unordered_set<UUID> seen;
    const auto runde = [&](int threads) {
        for (int i = 0; i < threads; ++i) {
            UUID u;
            std::thread([&u] { u = UUID::generate(); }).join();
            EXPECT_TRUE(seen.insert(u).second);
        }
    };
    runde(10); // the first threads' stacks stay cached for the later ones
    const long vorher = adressraumKB();
    runde(400);
    EXPECT_LT(adressraumKB() - vorher, 400 * 4 / 2);
}
