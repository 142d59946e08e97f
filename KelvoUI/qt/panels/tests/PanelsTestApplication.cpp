// One QApplication for every test of this program, on an offscreen screen of 1440×875.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "AppLanguage.hpp"
#include "L10n.hpp"

namespace {

class PanelsTestApplication : public ::testing::Environment {
public:
    void SetUp() override {
        // Must come before the QApplication is constructed, as Qt chooses its platform plugin
        // there.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KELVO_FIXTURES_DIR "/bildschirm.json");
        setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
        // Static because QApplication keeps referring to argc and argv for its whole life, beyond
        // the end of SetUp.
        static int argc = 1;
        static char name[] = "KelvoUIPanelsTests";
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

// Initialising this variable registers the environment before main runs the tests; googletest then
// owns and deletes the object.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PanelsTestApplication);

} // namespace
