/*
 * Reads assets and collections from the store through imHintergrund, keeps what this browser may
 * show and derives the filtered list from it. Each job returns a plain value, and its second
 * callback puts that into the observable values. A changed filter choice runs applyFilter, which
 * rebuilds the result from the full visible list instead of narrowing the previous result.
 * Selection and opening work on the visible list too, so a selected asset stays a target while a
 * filter hides it.
 */
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"

#include "KelvoAssetKit/AssetLibrary/AssetLibraryFehler.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryTexte.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetNamensSuche.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetOeffnen.hpp"
#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoAssetKit/thumbnails/ThumbnailRepository.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"

namespace kelvo::assets {

namespace asset_library_view_model {

// Result of one load. An absent assets value means the read failed and fehler says why; an empty
// vector means the store holds no assets.
struct Geladen {
    std::optional<std::vector<Asset>> assets;
    std::vector<AssetCollection> sammlungen;
    FehlerHerkunft fehler;
};

} // namespace asset_library_view_model

std::shared_ptr<AssetLibraryViewModel>
AssetLibraryViewModel::erstelle(std::shared_ptr<AssetStore> store,
                                std::optional<AssetLibraryFilterContext> filterContext,
                                std::optional<UUID> importDokumentID, SammlungLeser afassetsSammlungLeser) {
    if (!store) {
        try {
            store = std::make_shared<AssetStore>(std::nullopt);
        } catch (const std::exception&) {
            // No store: the browser stays empty, without an error text.
        }
    }
    std::shared_ptr<AssetLibraryViewModel> vm(new AssetLibraryViewModel(
        std::move(store), filterContext ? std::move(*filterContext) : AssetLibraryFilterContext::leer(),
        std::move(importDokumentID), std::move(afassetsSammlungLeser)));
    // Asks the library on each call instead of keeping a list, so kits added later are included.
    vm->brandkitIDs = [] {
        std::vector<UUID> ids;
        for (const auto& kit : BrandkitLibrary::shared().brandkits())
            ids.push_back(kit.id);
        return ids;
    };
    return vm;
}

AssetLibraryViewModel::AssetLibraryViewModel(std::shared_ptr<AssetStore> store,
                                             AssetLibraryFilterContext filterContext,
                                             std::optional<UUID> importDokumentID,
                                             SammlungLeser afassetsSammlungLeser)
    : oeffner(&AssetOeffnen::mitWorkspace)
    , afassetsSammlungLeser(std::move(afassetsSammlungLeser))
    , store_(std::move(store))
    , filterContext_(std::move(filterContext))
    , importDokumentID_(std::move(importDokumentID))
    , queue_(std::make_unique<reactive::SerialQueue>("kelvo.assetLibrary.store")) {
    // Runs after all member initialisers, since the callbacks read those members through
    // applyFilter.
    beobachteFilter();
}

// The queue finishes its jobs before the members it works with go.
AssetLibraryViewModel::~AssetLibraryViewModel() {
    queue_.reset();
}

void AssetLibraryViewModel::beobachteFilter() {
    // Captures a bare this, so the subscriptions collected in beobachter_ must not outlive the
    // view model.
    const auto neuFiltern = [this](const auto&) { applyFilter(); };
    beobachter_.push_back(searchText.subscribe(neuFiltern));
    beobachter_.push_back(selectedChip.subscribe(neuFiltern));
    beobachter_.push_back(selectedTag.subscribe(neuFiltern));
    beobachter_.push_back(selectedProject.subscribe(neuFiltern));
    beobachter_.push_back(minRating.subscribe(neuFiltern));
    beobachter_.push_back(selectedColorLabel.subscribe(neuFiltern));
    beobachter_.push_back(nurDubletten.subscribe(neuFiltern));
    beobachter_.push_back(selectedClient.subscribe([this](const std::optional<Client>& client) {
        const auto& projekt = selectedProject.value();
        // A project survives only if it belongs to the chosen client; clearing the client clears
        // the project as well. This happens before filtering, so the list is not filtered by
        // another client's project.
        if (!client || (projekt && projekt->clientID != client->id)) selectedProject.set(std::nullopt);
        applyFilter();
    }));
}

std::shared_ptr<ThumbnailRepository> AssetLibraryViewModel::vorschauRepository() const {
    // A repository set on this object takes precedence over the shared one.
    return vorschauen ? vorschauen : ThumbnailRepository::shared();
}

// Reads the store in one job, fills the observable values, then queues thumbnails in a second job.
// If given, fertig is called at once when there is no store, after the error text when reading
// fails, and otherwise after the thumbnail job.
void AssetLibraryViewModel::loadAssets(Fertig fertig) {
    if (!store_) {
        if (fertig) fertig();
        return;
    }
    // The job gets its own shared pointers, so it does not touch the view model while reading.
    auto store = store_;
    auto vorschauen = vorschauRepository();
    imHintergrund(
        [store, vorschauen] {
            asset_library_view_model::Geladen geladen;
            vorschauen->setStore(store);
            try {
                geladen.assets = store->allAssets();
            } catch (...) {
                // Without assets there is nothing to show, so the load ends here and the
                // collections are not read.
                geladen.fehler = fehlerHerkunft(std::current_exception());
                return geladen;
            }
            try {
                geladen.sammlungen = store->allCollections();
            } catch (...) {
                // Saved searches are optional: if they cannot be read, the assets still appear and
                // the list of searches is empty.
                geladen.sammlungen.clear();
            }
            return geladen;
        },
        [fertig = std::move(fertig)](AssetLibraryViewModel& vm, asset_library_view_model::Geladen geladen) {
            // On failure the previously loaded assets and searches stay as they are; only the
            // error text changes.
            if (!geladen.assets) {
                diagnostics::KelvoLog::shared().error("Assets konnten nicht geladen werden",
                                                      {{"errorDomain", geladen.fehler.domain},
                                                       {"errorCode", std::to_string(geladen.fehler.code)}});
                vm.errorMessage.set("Assets konnten nicht geladen werden.");
                if (fertig) fertig();
                return;
            }
            std::vector<Asset> sichtbar;
            std::vector<UUID> alleIDs;
            alleIDs.reserve(geladen.assets->size());
            for (auto& asset : *geladen.assets) {
                // The id is copied first because the next line may move the asset away.
                alleIDs.push_back(asset.id);
                if (vm.istSichtbar(asset)) sichtbar.push_back(std::move(asset));
            }
            vm.assets.set(std::move(sichtbar));
            std::vector<AssetCollection> suchen;
            // A collection with a filter is a saved search; manual collections are left out.
            for (auto& sammlung : geladen.sammlungen)
                if (sammlung.filter) suchen.push_back(std::move(sammlung));
            vm.gespeicherteSuchen.set(std::move(suchen));
            // beobachteFilter does not subscribe to assets, so the filtered list has to be rebuilt
            // explicitly after a load.
            vm.applyFilter();
            // Every loaded asset gets its thumbnails, also those this browser does not list.
            auto vorschauen = vm.vorschauRepository();
            vm.imHintergrund(
                [vorschauen, alleIDs = std::move(alleIDs)] {
                    vorschauen->enqueueBackground(alleIDs);
                    return true;
                },
                [fertig](AssetLibraryViewModel&, bool) {
                    if (fertig) fertig();
                });
        });
}

bool AssetLibraryViewModel::istSichtbar(const Asset& asset) const {
    switch (asset.source) {
    case AssetSource::local:
    case AssetSource::server:
    case AssetSource::shared:
        return true;
    case AssetSource::import:
    case AssetSource::bundle:
        // Imported and bundled assets show only in a browser opened for their own document. The
        // first test is needed because two empty optionals compare equal: without it, a browser
        // with no document would show each such asset that names none.
        return importDokumentID_ && asset.metadata.importDocumentID == importDokumentID_;
    }
    return false;
}

// The criteria are joined by "and", and one that is not set lets the asset pass. With a client or
// project chosen, an asset that has none is rejected, because an empty optional never equals a
// value.
bool AssetLibraryViewModel::bestehtFilter(const Asset& asset, const AssetNamensSuche& suche,
                                          const std::unordered_set<UUID>& dubletten) const {
    if (!admits(selectedChip.value(), asset.type)) return false;
    if (!suche.passt(asset.name)) return false;
    if (const auto& tag = selectedTag.value();
        tag && std::find(asset.tags.begin(), asset.tags.end(), *tag) == asset.tags.end())
        return false;
    if (const auto& client = selectedClient.value(); client && asset.clientID != client->id) return false;
    if (const auto& projekt = selectedProject.value(); projekt && asset.projectID != projekt->id)
        return false;
    // An unrated asset counts as 0: a minimum of 3 rejects it along with ratings 1 and 2. A
    // minimum of 0 switches the criterion off.
    if (minRating.value() > 0 && asset.metadata.rating.value_or(0) < minRating.value()) return false;
    if (const auto& marke = selectedColorLabel.value(); marke && asset.metadata.colorLabel != marke)
        return false;
    if (nurDubletten.value() && !dubletten.contains(asset.id)) return false;
    return true;
}

void AssetLibraryViewModel::applyFilter() {
    // The duplicate groups are flattened into one set of ids, so each asset needs a single lookup
    // instead of a walk through the groups.
    std::unordered_set<UUID> dubletten;
    for (const auto& gruppe : dublettenGruppen.value())
        for (const auto& asset : gruppe)
            dubletten.insert(asset.id);
    // Prepared once per pass and shared by all assets, with the language of the current locale.
    const AssetNamensSuche suche(searchText.value(), ui::L10n::locale().languageCode());
    std::vector<Asset> ergebnis;
    for (const auto& asset : assets.value())
        if (bestehtFilter(asset, suche, dubletten)) ergebnis.push_back(asset);
    filteredAssets.set(std::move(ergebnis));
}

// Without erweitern the asset becomes the whole selection. With it the asset is toggled: a new one
// is added and takes the focus, a selected one is removed. If the removed asset had the focus, the
// focus moves to the first asset in list order that is still selected; with A, B and C selected
// and the focus on C, removing C focuses A.
void AssetLibraryViewModel::waehle(const Asset& asset, bool erweitern) {
    if (!erweitern) {
        selectedIDs.set({asset.id});
        selectedAsset.set(asset);
        return;
    }
    auto ids = selectedIDs.value();
    if (ids.contains(asset.id)) {
        ids.erase(asset.id);
        selectedIDs.set(ids);
        const auto& fokus = selectedAsset.value();
        if (fokus && fokus->id == asset.id) {
            std::optional<Asset> naechstes;
            for (const auto& kandidat : assets.value())
                if (ids.contains(kandidat.id)) {
                    naechstes = kandidat;
                    break;
                }
            // When nothing else is selected, naechstes is empty and this clears the focus.
            selectedAsset.set(std::move(naechstes));
        }
        return;
    }
    ids.insert(asset.id);
    selectedIDs.set(std::move(ids));
    selectedAsset.set(asset);
}

std::vector<Project> AssetLibraryViewModel::availableProjects() const {
    const auto& kunde = selectedClient.value();
    if (!kunde) return filterContext_.projects;
    std::vector<Project> projekte;
    // Once a client is chosen, a project without a client is not offered.
    for (const Project& p : filterContext_.projects)
        if (p.clientID && *p.clientID == kunde->id) projekte.push_back(p);
    return projekte;
}

// Targets come in list order, not in the order of selection. Selected ids missing from assets are
// skipped, and the focused asset is used only when no id is selected at all.
std::vector<Asset> AssetLibraryViewModel::zielAssets() const {
    const auto& ids = selectedIDs.value();
    if (!ids.empty()) {
        std::vector<Asset> ziele;
        for (const auto& asset : assets.value())
            if (ids.contains(asset.id)) ziele.push_back(asset);
        return ziele;
    }
    if (selectedAsset.value()) return {*selectedAsset.value()};
    return {};
}

bool AssetLibraryViewModel::oeffneAuswahl(const ui::AppIdentity& app) {
    std::vector<std::filesystem::path> urls;
    for (const auto& asset : zielAssets())
        urls.push_back(asset.url);
    // Nothing to open is not treated as an error, so no text is set.
    if (urls.empty()) return false;
    // A missing oeffner and one that returns false end the same way, with the text naming the app.
    if (oeffner && oeffner(urls, app.bundleIdentifier)) return true;
    errorMessage.set(asset_library_texte::text("assetLibrary.oeffnen.appFehlt", app.name));
    return false;
}

} // namespace kelvo::assets
