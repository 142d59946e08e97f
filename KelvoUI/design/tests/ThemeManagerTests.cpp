/*
 * These tests drive a ThemeManager through a SettableAppearance that stands in for the system and
 * check which theme results, which properties are published and how often the host is written to.
 * A change on the host reaches the manager either at once or, when a poster is passed, as a task
 * in ManualQueue that runs only on drain(). Tests that pass a poster can therefore look at the
 * state before and after the main-queue turn. The queue is declared before the manager, so it
 * outlives the manager that posts into it.
 */
#include <gtest/gtest.h>

#include <deque>

#include "KelvoUI/design/ThemeManager.hpp"

using namespace kelvo::ui;
using DesignTokens::ColorScheme;
namespace Themes = DesignTokens::Themes;

namespace {

// A main queue the test turns by hand.
struct ManualQueue {
    std::deque<std::function<void()>> work;
    // The returned function captures this, so the queue must stay alive and in place for as long
    // as a copy of the poster may be called.
    ThemeManager::MainQueue poster() {
        return [this](std::function<void()> f) { work.push_back(std::move(f)); };
    }
    void drain() {
        while (!work.empty()) {
            // The task is moved out and popped before it runs, so it may post more work without
            // disturbing the entry being executed. The loop runs such late additions too, in
            // posting order.
            auto f = std::move(work.front());
            work.pop_front();
            f();
        }
    }
};

AppIdentity identityWithAccent(DesignTokens::KelvoColor accent) {
    return AppIdentity{"KelvoCAD", "KelvoCAD", accent, KelvoGlyph::ruler, "com.kelvocreative.kelvocad"};
}

} // namespace

TEST(ThemeManagerTest, FollowsTheSystemWithoutOutsideCalls) {
    auto host = std::make_shared<SettableAppearance>(AppearanceName::darkAqua);
    ManualQueue queue;
    ThemeManager manager(Themes::light(), ColorScheme::system, std::nullopt, false, host, queue.poster());
    EXPECT_EQ(manager.theme(), Themes::dark()); // resolved at once, whatever start theme was given

    int themeChanges = 0;
    // The comparison adds 1 for a theme event and 0 for any other property, so colour scheme
    // events do not count.
    manager.subscribe([&](ThemeManager::Property p) { themeChanges += p == ThemeManager::Property::theme; });
    host->setSystemAppearance(AppearanceName::aqua);
    EXPECT_EQ(manager.theme(), Themes::dark()); // only on the next main-queue turn
    queue.drain();
    EXPECT_EQ(manager.theme(), Themes::light());
    EXPECT_EQ(themeChanges, 1);

    host->setSystemAppearance(std::nullopt); // no match counts as light
    queue.drain();
    EXPECT_EQ(manager.theme(), Themes::light());
    // Light was already in force, so resolving to light again publishes nothing and the count
    // stays at 1.
    EXPECT_EQ(themeChanges, 1);
}

TEST(ThemeManagerTest, SameSchemeAgainPublishesNoTheme) {
    auto host = std::make_shared<SettableAppearance>(AppearanceName::aqua);
    ThemeManager manager(Themes::dark(), ColorScheme::dark, std::nullopt, false, host);
    std::vector<ThemeManager::Property> published;
    manager.subscribe([&](ThemeManager::Property p) { published.push_back(p); });
    manager.setColorScheme(ColorScheme::dark);
    // Setting the scheme is published even when the value is unchanged, but the equal theme behind
    // it is not, hence exactly one entry.
    EXPECT_EQ(published, (std::vector{ThemeManager::Property::colorScheme}));
    manager.setColorScheme(ColorScheme::light);
    // The theme event must come last, after anything published for the scheme itself.
    EXPECT_EQ(published.back(), ThemeManager::Property::theme);
    EXPECT_EQ(manager.theme(), Themes::light());
}

TEST(ThemeManagerTest, IdentityReplacesOnlyTheAccent) {
    auto host = std::make_shared<SettableAppearance>(AppearanceName::aqua);
    const DesignTokens::KelvoColor orange{1.0, 0.5, 0.0, 0.8};
    ThemeManager manager(Themes::dark(), ColorScheme::light, identityWithAccent(orange), false, host);
    DesignTokens::Theme expected = Themes::light();
    expected.accent = orange;
    EXPECT_EQ(manager.theme(), expected);
    EXPECT_EQ(manager.theme().textPrimary, Themes::light().textPrimary);
    // Dropping the identity has to rebuild the theme from the scheme, otherwise the orange accent
    // would linger.
    manager.setIdentity(std::nullopt);
    EXPECT_EQ(manager.theme(), Themes::light());
}

TEST(ThemeManagerTest, SteeringTheAppearance) {
    auto host = std::make_shared<SettableAppearance>(AppearanceName::aqua);
    // Starting from an explicit dark appearance makes the later clearing visible. The write count
    // is read afterwards, so this setup does not enter the comparisons.
    host->setExplicitAppearance(AppearanceName::darkAqua);
    const int before = host->explicitAppearanceWrites();
    {
        ThemeManager off(Themes::dark(), ColorScheme::light, std::nullopt, false, host);
        off.setColorScheme(ColorScheme::system);
        EXPECT_EQ(host->explicitAppearanceWrites(), before); // never touched without steering
    }
    ThemeManager manager(Themes::dark(), ColorScheme::system, std::nullopt, true, host);
    EXPECT_EQ(host->explicitAppearance(), std::nullopt); // cleared once …
    EXPECT_EQ(host->explicitAppearanceWrites(), before + 1);
    manager.aktualisiere();
    EXPECT_EQ(host->explicitAppearanceWrites(), before + 1); // … and not again
    manager.setColorScheme(ColorScheme::dark);
    EXPECT_EQ(host->explicitAppearance(), AppearanceName::darkAqua);
    EXPECT_EQ(manager.theme(), Themes::dark());
    manager.setColorScheme(ColorScheme::dark);
    // Two writes in total: one clearing at construction and one for the first switch to dark. The
    // refresh and the repeated dark add none.
    EXPECT_EQ(host->explicitAppearanceWrites(), before + 2);
}

TEST(ThemeManagerTest, DirectThemeWriteHoldsUntilNextChange) {
    auto host = std::make_shared<SettableAppearance>(AppearanceName::aqua);
    ThemeManager manager(Themes::dark(), ColorScheme::system, std::nullopt, false, host);
    DesignTokens::Theme custom = Themes::light();
    // The new name sets this copy apart from the light theme the manager had already resolved for
    // aqua.
    custom.name = "custom";
    manager.setTheme(custom);
    EXPECT_EQ(manager.theme().name, "custom");
    host->setSystemAppearance(AppearanceName::darkAqua); // no main queue: recomputes at once
    EXPECT_EQ(manager.theme(), Themes::dark());
}

TEST(ThemeManagerTest, QueuedWorkForADestroyedManagerIsDropped) {
    auto host = std::make_shared<SettableAppearance>(AppearanceName::aqua);
    ManualQueue queue;
    {
        ThemeManager manager(Themes::dark(), ColorScheme::system, std::nullopt, false, host, queue.poster());
        host->setSystemAppearance(AppearanceName::darkAqua);
        // One task is now pending, and it is still in the queue when the manager goes out of
        // scope.
        EXPECT_EQ(queue.work.size(), 1u);
    }
    queue.drain(); // must not touch the destroyed manager (ASan would report it)
    host->setSystemAppearance(AppearanceName::aqua);
    EXPECT_TRUE(queue.work.empty()); // the observation ended with the manager
}

TEST(ThemeManagerTest, SharedDefaultManager) {
    ThemeManager& shared = ThemeManager::sharedDefault();
    // Comparing addresses shows that both calls return the same object, not two equal ones. The
    // test only reads from it, since a change would be seen by other users of the shared manager.
    EXPECT_EQ(&shared, &ThemeManager::sharedDefault());
    EXPECT_EQ(shared.colorScheme(), ColorScheme::system);
    EXPECT_FALSE(shared.identity());
    EXPECT_FALSE(shared.steuertAppKit());
}
