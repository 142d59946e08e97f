// The clamp that windows and floating panels share.
#include "KelvoUI/qt/windows/KelvoFensterKlemme.hpp"

#include <gtest/gtest.h>

using namespace kelvo::ui;
namespace K = kelvo::ui::KelvoFensterKlemme;

TEST(KelvoFensterKlemme, GrowsShrinksAndShifts) {
    const KelvoRechteck bildschirm{0, 0, 1440, 875};
    struct Fall {
        KelvoRechteck rahmen, erwartet;
    };
    const Fall faelle[] = {
        {{100, 100, 100, 50}, {100, 100, 160, 120}},    // too small: grows at its origin
        {{0, 0, 3000, 2000}, {0, 0, 1440, 875}},        // too large: the screen at its minimum corner
        {{500, 300, 2000, 100}, {0, 300, 1440, 120}},   // wider than the screen: its left edge
        {{1400, 800, 200, 200}, {1240, 675, 200, 200}}, // hanging over: shifted in, not scaled
        {{200, 200, 400, 300}, {200, 200, 400, 300}},   // inside: unchanged
        {{-5000, -5000, 400, 300}, {0, 0, 400, 300}},   // nowhere: onto the first screen
    };
    for (const auto& f : faelle)
        EXPECT_EQ(K::klemme(f.rahmen, {bildschirm}), f.erwartet);
    EXPECT_EQ(K::klemme(KelvoRechteck{5, 5, 10, 10}, std::vector<KelvoRechteck>{}),
              (KelvoRechteck{5, 5, 10, 10}));
}

TEST(KelvoFensterKlemme, TargetIsLargestOverlapEarlierWinsTies) {
    const std::vector<K::Ziel> ziele{{"A", {0, 0, 1000, 800}}, {"B", {1000, 0, 1000, 800}}};
    // Half on each: the earlier screen.
    auto r = K::klemme({900, 100, 200, 200}, std::nullopt, ziele);
    EXPECT_EQ(r.bildschirm, "A");
    EXPECT_EQ(r.rahmen, (KelvoRechteck{800, 100, 200, 200}));
    // Mostly on B.
    EXPECT_EQ(K::klemme({950, 100, 200, 200}, std::nullopt, ziele).bildschirm, "B");
    // Off all screens: the named one, else the first.
    EXPECT_EQ(K::klemme({5000, 5000, 200, 200}, std::string("B"), ziele).bildschirm, "B");
    EXPECT_EQ(K::klemme({5000, 5000, 200, 200}, std::string("C"), ziele).bildschirm, "A");
}
