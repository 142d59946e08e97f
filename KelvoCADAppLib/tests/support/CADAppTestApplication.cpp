// One QApplication for every test of this program, on the offscreen platform.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"

#include "KelvoCADAppLib/sheets/CADEinsteigAssistentView.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"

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

[[maybe_unused]] const bool spracheZurueck = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SpracheZurueck);
    return true;
}();

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoCADAppTests",
        [] {
            setenv("KELVO_RESOURCES_DIR", KELVO_SOURCE_RESOURCES_DIR, 1);
            setenv("LC_ALL", "C", 1);
        },
        [] { kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de); }));

// Work left on threads of its own by a test (a scene, a read, an assistant's 3D picture) is done
// before the application and the statics it uses go.
class NebenherFertig : public ::testing::Environment {
    void TearDown() override {
        QElapsedTimer uhr;
        uhr.start();
        while ((kelvo::app::DreiDSzenenBauer::laufende() > 0 ||
                kelvo::app::CADAppState::laufendeLesungen() > 0 ||
                kelvo::app::CADEinsteigAssistentView::laufendeVorschauen() > 0) &&
               uhr.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// Registered after the application's, so torn down before it.
[[maybe_unused]] ::testing::Environment* const nebenherFertig =
    ::testing::AddGlobalTestEnvironment(new NebenherFertig);

} // namespace
