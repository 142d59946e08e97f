// A stand-alone asset browser on a real X server, for the end-to-end test:
//   AssetBrowserProbe FOLDER   a library of three images in FOLDER; prints the tiles' screen centres
//                              ("kachel I X Y"), then "bereit", then every selection ("auswahl N") and
//                              editor opening ("editor NAME"); grabs the grid into FOLDER in both themes
//                              and quits after ten seconds.
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetGridView.hpp"
#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryView.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/qt/tests/ProbeAblauf.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

struct ProbeDienste : AssetLibraryDienste {
    std::optional<ImportAuswahl> importDateienWaehlen(QWidget*) override { return std::nullopt; }
    std::optional<std::filesystem::path> exportOrdnerWaehlen(QWidget*, const QString&) override {
        return std::nullopt;
    }
    void fehlerZeigen(QWidget*, const QString&, const QString&, const QString&) override {}
    void imDateimanagerZeigen(const std::filesystem::path&) override {}
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: AssetBrowserProbe FOLDER\n");
        return 2;
    }
    const std::filesystem::path ordner = argv[1];
    platform::PlatformFolders::setOverrideRoot(ordner);
    auto store = std::make_shared<AssetStore>(ordner / "KelvoAssetKit.sqlite");
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        Asset a(UUID::generate(), name, ordner / name, AssetType::image, AssetSource::local, {}, {},
                AssetTime{}, AssetTime{}, AssetSyncStatus::local);
        std::ofstream(a.url) << name;
        store->save(a);
    }
    auto vm = AssetLibraryViewModel::erstelle(store, std::nullopt, std::nullopt, {});
    platform::UserDefaults defaults("asset-browser-probe");
    AssetLibraryViewTeile teile;
    teile.dienste = std::make_shared<ProbeDienste>();
    teile.defaults = &defaults;
    AssetLibraryView view(vm, true, teile);
    view.setWindowFlag(Qt::FramelessWindowHint);
    view.setGeometry(0, 0, 400, 600);
    view.show();

    QTimer pumpe;
    QObject::connect(&pumpe, &QTimer::timeout, [] { reactive::MainExecutor::main().runOneTurn(); });
    pumpe.start(10);
    auto auswahl = vm->selectedIDs.subscribe([](const auto& ids) {
        std::printf("auswahl %zu\n", ids.size());
        std::fflush(stdout);
    });
    auto editor = vm->editingAsset.subscribe([](const std::optional<Asset>& asset) {
        if (!asset) return;
        std::printf("editor %s\n", asset->name.c_str());
        std::fflush(stdout);
    });

    // Ready once the window shows all three tiles.
    ui::probe::sobaldSichtbar(view, 1500, [&] {
        ui::probe::sobald(
            &view, [&] { return vm->filteredAssets.value().size() == 3; },
            [&] {
                AssetGridView* grid = view.grid();
                for (size_t i = 0; i < vm->filteredAssets.value().size(); ++i) {
                    const QPoint mitte = grid->viewport()->mapToGlobal(grid->kachelRahmen(i)->center());
                    std::printf("kachel %zu %d %d\n", i, mitte.x(), mitte.y());
                }
                std::printf("bereit\n");
                std::fflush(stdout);
            });
    });
    ui::probe::endeAufZuruf([&] {
        for (const bool hell : {true, false}) {
            ui::setKelvoTheme(&view,
                              hell ? ui::DesignTokens::Themes::light() : ui::DesignTokens::Themes::dark());
            const auto datei = ordner / (hell ? "grid-hell.png" : "grid-dunkel.png");
            view.grid()->grab().save(QString::fromStdString(datei.string()));
        }
    });
    return app.exec();
}
