// One QApplication for every test of this program, on two offscreen screens side by side
// (1440×900 and 1920×1080); user defaults go to a temporary folder.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "AppLanguage.hpp"
#include "L10n.hpp"

namespace {

class FensterTestApplication : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KELVO_FIXTURES_DIR "/zwei-bildschirme.json");
        setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
        static int argc = 1;
        static char name[] = "KelvoUIWindowsTests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
        kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    QApplication* application_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FensterTestApplication);

} // namespace
