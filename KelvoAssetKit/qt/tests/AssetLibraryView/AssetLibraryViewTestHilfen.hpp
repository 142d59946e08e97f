// A browser view over a temporary store and defaults, with desktop services the test answers.
#pragma once

#include "KelvoAssetKit/qt/AssetLibraryView/AssetLibraryView.hpp"
#include "KelvoAssetKit/tests/AssetLibrary/AssetLibraryTestHilfen.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace kelvo::assets::testing {

// Stands in for the desktop and builds browser views on a temporary store. The service object
// returns whatever the test put into its answer fields and records each call, so an unset answer
// comes back as nullopt. BrowserFixture gives the same services and defaults to each view made by
// ansicht, so views within a test share flags and records. A test acts on a view, lets queued work
// run with pumpe, then reads the records or the store.
struct TestDienste : AssetLibraryDienste {
    std::optional<ImportAuswahl> importAntwort;
    int importAufrufe = 0;
    std::optional<std::filesystem::path> ordnerAntwort;
    int ordnerAufrufe = 0;
    QString ordnerKnopf;
    std::vector<QString> fehler;
    std::vector<std::filesystem::path> gezeigt;

    std::optional<ImportAuswahl> importDateienWaehlen(QWidget*) override {
        ++importAufrufe;
        return importAntwort;
    }
    std::optional<std::filesystem::path> exportOrdnerWaehlen(QWidget*, const QString& knopf) override {
        ++ordnerAufrufe;
        ordnerKnopf = knopf;
        return ordnerAntwort;
    }
    void fehlerZeigen(QWidget*, const QString&, const QString& text, const QString&) override {
        fehler.push_back(text);
    }
    void imDateimanagerZeigen(const std::filesystem::path& datei) override { gezeigt.push_back(datei); }
};

// Runs Qt's queued work and the main executor's until nothing is left.
inline void pumpe() {
    // A fixed number of rounds lets work queue further work without a self-requeuing task hanging
    // the test.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        if (reactive::MainExecutor::main().runOneTurn() == 0) QCoreApplication::processEvents();
    }
}

struct BrowserFixture : BibliothekFixture {
    std::shared_ptr<TestDienste> dienste = std::make_shared<TestDienste>();
    std::unique_ptr<platform::UserDefaults> defaults;

    BrowserFixture() {
        // Set before the defaults are opened and cleared in the destructor, so the redirection
        // ends with the test.
        platform::PlatformFolders::setOverrideRoot(ordner.path);
        defaults = std::make_unique<platform::UserDefaults>("browser-test");
    }
    ~BrowserFixture() override { platform::PlatformFolders::setOverrideRoot(std::nullopt); }

    Asset gespeichert(const std::string& name, AssetType type = AssetType::image) {
        Asset a = bibliotheksAsset(name, type);
        a.url = ordner / name;
        // The file's content is just its own name, so "a.png" holds no real image data.
        writeFile(a.url, name);
        store->save(a);
        return a;
    }

    std::unique_ptr<AssetLibraryView> ansicht(const std::shared_ptr<AssetLibraryViewModel>& vm, bool titel) {
        AssetLibraryViewTeile teile;
        teile.dienste = dienste;
        // The view borrows this pointer, so it has to be destroyed before the fixture.
        teile.defaults = defaults.get();
        auto view = std::make_unique<AssetLibraryView>(vm, titel, std::move(teile));
        view->resize(360, 560);
        return view;
    }

    std::optional<Asset> gelesen(const UUID& id) { return store->asset(id); }
};

} // namespace kelvo::assets::testing
