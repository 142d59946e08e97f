// One QApplication for every test of this program, on the offscreen platform.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoCADAppLib/canvas/ZeichenMaler.hpp"
#include "KelvoCADAppLib/view3d/DreiDTreiberVorlauf.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"
#include "KelvoUI/qt/shell/KelvoHauptSchleife.hpp"

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdlib>

namespace {

// A preferences store applies its stored language when it is made; a test that makes one must not
// leave later tests in another language, so every test ends with the tests' language again.
class SpracheZurueck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (kelvo::ui::L10n::overrideLanguage() != kelvo::ui::AppLanguage::de)
            kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    }
};

// Work a test left on threads of its own (a scene, a read, an assistant's 3D picture, a canvas layer,
// the driver's shaders) is done, and all it held destroyed, before the next test: it would otherwise
// log into that test, hold a lock a death test's fork inherits taken, or meet the application's
// destruction after the last one.
class NebenherFertig : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        using namespace kelvo::app;
        QElapsedTimer uhr;
        uhr.start();
        while ((kelvo::reactive::BackgroundWorker::inFlight() > 0 || ZeichenMaler::laufende() > 0 ||
                DreiDTreiberVorlauf::laufende() > 0) &&
               uhr.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

[[maybe_unused]] const bool spracheZurueck = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SpracheZurueck);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NebenherFertig);
    return true;
}();

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoCADAppTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            setenv("LC_ALL", "C", 1);
        },
        [] {
            kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
            // Results of work beside the loop come back through the main queue, as in the program.
            kelvo::ui::KelvoHauptSchleife::anbinden();
        }));

} // namespace
