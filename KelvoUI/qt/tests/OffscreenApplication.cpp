// The test program's one QApplication, on the offscreen platform.
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"
#include "KelvoUI/qt/update/KelvoUpdateMeldungen.hpp"

namespace {

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new kelvo::ui::test::OffscreenTestUmgebung(
        "offscreen", "KelvoUIQtTests",
        [] {
            // The program's bundles lie in the build tree, not beside this test program; the interop
            // library stops the program without its bundle.
            qputenv("KELVO_RESOURCES_DIR", KELVO_BINARY_DIR "/share/kelvocad");
        },
        [] {
            // Menus built here start the launch update check: it must neither ask a server nor show alerts.
            auto& dienste = kelvo::ui::KelvoUpdateMeldungen::shared().dienste();
            dienste.installationsStand = [](const kelvo::ui::AppIdentity&) { return std::nullopt; };
            dienste.pruefe = [](const kelvo::ui::KelvoUpdateMeldungen::PruefAuftrag&) {
                return kelvo::update::KelvoAppUpdate::Ergebnis::nichtFaellig();
            };
        }));

} // namespace
