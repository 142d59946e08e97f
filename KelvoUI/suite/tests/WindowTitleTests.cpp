/*
 * Checks that a window title is the document name without outer white space, then an en dash and
 * the app's name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "KelvoUI/suite/WindowTitle.hpp"

using namespace kelvo::ui;

TEST(WindowTitleTest, TrimsTheNameAndFallsBackToTheUntitledText) {
    const auto vorher = L10n::overrideLanguage();
    L10n::setOverrideLanguage(AppLanguage::en);
    const AppIdentity& app = AppIdentity::cad();
    EXPECT_EQ(WindowTitle::title("  Plan.qvcad \n", app), "Plan.qvcad \u2013 " + app.name);
    // White space alone, an empty name and no name share this text. It is localised, hence the
    // pinned language.
    const std::string ohne = "Untitled \u2013 " + app.name;
    EXPECT_EQ(WindowTitle::title(" \n\t ", app), ohne);
    EXPECT_EQ(WindowTitle::title("", app), ohne);
    EXPECT_EQ(WindowTitle::title(std::optional<std::string>{}, app), ohne);
    L10n::setOverrideLanguage(vorher);
}
