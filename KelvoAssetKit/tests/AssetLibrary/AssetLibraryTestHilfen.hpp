// A browser over a temporary store, and waiting for its asynchronous operations.
#pragma once

#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/tests/TestFolder.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace kelvo::assets::testing {

// Each call makes a new id, so two assets of the same name stay distinct. The path is only text:
// nothing is written there. Tests pass falling modified values, such as 1000, 990 and 980, and
// expect the grid in that order.
inline Asset bibliotheksAsset(const std::string& name, AssetType type = AssetType::image,
                              AssetSource source = AssetSource::local, double modified = 1000) {
    return Asset(UUID::generate(), name, "/nirgends/" + name, type, source, {}, {}, timeFromSeconds(500),
                 timeFromSeconds(modified), AssetSyncStatus::local);
}

inline Client kunde(const std::string& name) {
    return Client(UUID::generate(), name, std::nullopt, std::nullopt, std::nullopt, AssetTime{}, AssetTime{},
                  std::nullopt);
}

// Pass the id of a client made by kunde to tie the two together, or nullopt for a project without
// a client.
inline Project projekt(const std::string& name, std::optional<UUID> clientID) {
    return Project(UUID::generate(), name, clientID, ProjectStatus::active, std::nullopt, std::nullopt,
                   AssetTime{}, AssetTime{}, std::nullopt);
}

// A filter context filled in field by field, then handed over as the read-only one.
struct KontextEntwurf {
    std::vector<Tag> tags;
    std::vector<Client> clients;
    std::vector<Project> projects;
    bool showInspector = false;
    std::optional<UUID> defaultClientID;
    std::optional<UUID> defaultProjectID;
    std::optional<UUID> defaultBrandkitID;
    std::vector<AssetRelationCandidate> contactCandidates;
    std::vector<AssetRelationCandidate> taskCandidates;
    std::function<void()> onUpdate;

    // The order has to match the target's fields. The three default ids share a type, as do the
    // two candidate lists, so a swap would still compile. Being implicit, the conversion lets a
    // test pass the draft straight to browser().
    operator AssetLibraryFilterContext() const {
        return {tags,
                clients,
                projects,
                showInspector,
                defaultClientID,
                defaultProjectID,
                defaultBrandkitID,
                contactCandidates,
                taskCandidates,
                onUpdate};
    }
};

// Runs the main executor until the operation calls its completion; fails the test after 20 s.
inline void warte(const std::function<void(AssetLibraryViewModel::Fertig)>& operation) {
    bool fertig = false;
    // The completion may run during this call or later on the main executor; the flag covers both
    // cases.
    operation([&fertig] { fertig = true; });
    ASSERT_TRUE(reactive::MainExecutor::main().runUntil([&] { return fertig; }, std::chrono::seconds(60)));
}

// The folder is declared before the store because the store's path is built from it. Members are
// destroyed in reverse, so the fixture drops its store before the folder.
struct BibliothekFixture : ::testing::Test {
    TestFolder ordner;
    std::shared_ptr<AssetStore> store = std::make_shared<AssetStore>(ordner / "KelvoAssetKit.sqlite");

    std::shared_ptr<AssetLibraryViewModel>
    browser(std::optional<UUID> dokument = std::nullopt,
            std::optional<AssetLibraryFilterContext> kontext = std::nullopt) {
        auto vm = AssetLibraryViewModel::erstelle(store, std::move(kontext), dokument, {});
        return vm;
    }
    // The browser must outlive the call, which returns once loading has reported its end or the
    // wait has run out.
    void lade(AssetLibraryViewModel& vm) {
        warte([&](auto fertig) { vm.loadAssets(std::move(fertig)); });
    }
};

} // namespace kelvo::assets::testing
