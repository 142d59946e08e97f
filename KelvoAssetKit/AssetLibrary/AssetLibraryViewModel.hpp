// The state behind one asset library browser: the assets it may show, the filter inputs and their
// result, the selection, saved searches, duplicate groups and the texts for the user.
//
// Everything here lives on the main thread. Store work runs on the view model's own serial queue; its
// results come back through the main executor, and each asynchronous operation then calls its `fertig`
// (when given) on the main thread. Hold the object in a shared_ptr (`erstelle`): work still running when
// the last owner lets go is finished on the queue and its results are dropped.
#pragma once

#include "KelvoAssetKit/AFImportedCollection.hpp"
#include "KelvoAssetKit/Asset.hpp"
#include "KelvoAssetKit/AssetCollection.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetFilterChip.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetLibraryFilterContext.hpp"
#include "KelvoAssetKit/AssetLibrary/AssetStapelAenderung.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

namespace kelvo::assets {

class AssetStore;
class ThumbnailRepository;

namespace asset_library_dateien {
struct Importauftrag;
struct Importlauf;
} // namespace asset_library_dateien

class AssetLibraryViewModel : public std::enable_shared_from_this<AssetLibraryViewModel> {
public:
    using Fertig = std::function<void()>;
    // Opens files in the suite program with that bundle identifier; true when it was found and asked.
    using Oeffner = std::function<bool(const std::vector<std::filesystem::path>&, const std::string&)>;
    // Reads an ".afassets" collection file; throws when the file is no readable collection.
    using SammlungLeser = std::function<AFImportedCollection(const std::filesystem::path&)>;

    // Without a store the default one is opened; when that fails the browser stays empty. Without a
    // context the empty one is used. Nothing is loaded here.
    static std::shared_ptr<AssetLibraryViewModel>
    erstelle(std::shared_ptr<AssetStore> store, std::optional<AssetLibraryFilterContext> filterContext,
             std::optional<UUID> importDokumentID, SammlungLeser afassetsSammlungLeser);
    ~AssetLibraryViewModel();
    AssetLibraryViewModel(const AssetLibraryViewModel&) = delete;
    AssetLibraryViewModel& operator=(const AssetLibraryViewModel&) = delete;

    // Published state. Changing a filter input re-runs applyFilter (also when the value is unchanged);
    // changing the client first clears a project that does not belong to it. Observers hear of a change
    // once the value is stored: the declarative platform announced it before and redrew afterwards by
    // itself, while a Qt observer that reads the value at once needs the new one.
    reactive::Published<std::vector<Asset>> assets;
    reactive::Published<std::vector<Asset>> filteredAssets;
    reactive::Published<std::string> searchText;
    reactive::Published<AssetFilterChip> selectedChip{AssetFilterChip::all};
    reactive::Published<std::optional<std::string>> selectedTag;
    reactive::Published<std::optional<Client>> selectedClient;
    reactive::Published<std::optional<Project>> selectedProject;
    reactive::Published<int64_t> minRating{0};
    reactive::Published<std::optional<AssetColorLabel>> selectedColorLabel;
    reactive::Published<bool> nurDubletten{false};
    reactive::Published<std::vector<std::vector<Asset>>> dublettenGruppen;
    reactive::Published<std::vector<AssetCollection>> gespeicherteSuchen;
    reactive::Published<std::optional<std::string>> hinweis;
    reactive::Published<bool> isImporting{false};
    reactive::Published<std::optional<std::string>> errorMessage;
    reactive::Published<std::optional<Asset>> editingAsset;
    reactive::Published<std::optional<Asset>> selectedAsset;
    reactive::Published<std::unordered_set<UUID>> selectedIDs;

    // Replaceable: by default AssetOeffnen::mitWorkspace.
    Oeffner oeffner;
    SammlungLeser afassetsSammlungLeser;

    const std::shared_ptr<AssetStore>& store() const { return store_; }
    const AssetLibraryFilterContext& filterContext() const { return filterContext_; }
    const std::optional<UUID>& importDokumentID() const { return importDokumentID_; }

    // Loading and filtering.
    void loadAssets(Fertig fertig = {});
    void applyFilter();

    // Selection: a plain click selects one asset; `erweitern` adds or removes it.
    void waehle(const Asset& asset, bool erweitern);
    // The assets an action applies to, in `assets` order; the focused asset alone when none is selected.
    std::vector<Asset> zielAssets() const;

    // Opens the target assets' files; false (and the "assetLibrary.oeffnen.appFehlt" text) when the
    // program is missing; false without a text when there is nothing to open.
    bool oeffneAuswahl(const ui::AppIdentity& app);

    // Ratings below 1 remove the rating, above 5 store 5. Stock assets keep their values.
    void setzeBewertung(int64_t wert, const std::vector<UUID>& ids, Fertig fertig = {});
    void setzeFarbmarke(std::optional<AssetColorLabel> marke, const std::vector<UUID>& ids,
                        Fertig fertig = {});
    // Adds the tags (trimmed, each once) and sets the non-empty texts on zielAssets, creates the tags the
    // store lacks and calls the context's onUpdate. An empty change does nothing.
    void wendeStapelAn(const AssetStapelAenderung& aenderung, Fertig fertig = {});

    // Saved searches: the current filter under a trimmed name (a name saved before is updated).
    void speichereSuche(const std::string& name, Fertig fertig = {});
    void wendeSucheAn(const AssetCollection& suche);
    void loescheSuche(const AssetCollection& suche, Fertig fertig = {});
    // The filter bar's choices: the host's lists as handed in; the projects narrowed to the chosen client's
    // (a project without client is left out while one is chosen).
    const std::vector<Tag>& availableTags() const { return filterContext_.tags; }
    const std::vector<Client>& availableClients() const { return filterContext_.clients; }
    std::vector<Project> availableProjects() const;
    // The filter the current inputs make, as a saved search stores it.
    AssetFilter aktuellerFilter() const;

    // Groups the assets (stock ones left out) by the SHA-256 of their files; hashing runs on the queue.
    void findeDubletten(Fertig fertig = {});
    // Lower-case hex digest, read in 1 MiB chunks; none when the file cannot be opened.
    static std::optional<std::string> sha256(const std::filesystem::path& url);

    // Imports files: ".afassets" collections first (when a reader is set; an unreadable one as a plain
    // file), then every other file as a copy in suiteDatenOrdner()/assets, one after another, each with
    // the client, project and brand kit chosen when its turn comes; reloads and calls onUpdate. An import
    // runs to its last file also when the browser is let go meanwhile.
    void importURLs(const std::vector<std::filesystem::path>& urls, Fertig fertig = {});
    // The file chooser's answer: the chosen files, or the error text it reported.
    void importAssets(const std::variant<std::vector<std::filesystem::path>, std::string>& auswahl,
                      Fertig fertig = {});
    // The local files among dropped URIs ("file:" with no host or "localhost"), decoded; others are left out.
    static std::vector<std::filesystem::path> lokaleDateien(const std::vector<std::string>& uris);
    // Removes the row, then the thumbnails, and the file only when it is the library's own copy that no
    // other row uses; stock assets are refused.
    void deleteAsset(const Asset& asset, Fertig fertig = {});
    // Puts the stored state of the asset (the given one when the store cannot be read) in place of the
    // first entry with its id; calls onUpdate.
    void reloadAsset(const Asset& asset, Fertig fertig = {});
    // Copies the target assets' files into the folder under free names (nothing is overwritten or written
    // through a link) and returns their number. Throws AssetLibraryFehler; copies made stay.
    int64_t exportiereAuswahl(const std::filesystem::path& ordner);

    // The brand kits of new imports' automatic link; by default BrandkitLibrary::shared()'s.
    std::function<std::vector<UUID>()> brandkitIDs;
    // The thumbnail repository the browser hands its store to, queues thumbnails with, files collection
    // previews in and drops a deleted asset's thumbnails from; ThumbnailRepository::shared() when unset.
    std::shared_ptr<ThumbnailRepository> vorschauen;

private:
    bool istSichtbar(const Asset& asset) const;
    AssetLibraryViewModel(std::shared_ptr<AssetStore> store, AssetLibraryFilterContext filterContext,
                          std::optional<UUID> importDokumentID, SammlungLeser afassetsSammlungLeser);
    void beobachteFilter();
    std::shared_ptr<ThumbnailRepository> vorschauRepository() const;
    // The choices a file is imported with: the selected client and project, else the context's
    // defaults, and the default brand kit, else the only one there is.
    asset_library_dateien::Importauftrag importAuftrag() const;
    // The import's plain files one after another, each with the choices in force when its turn comes.
    void importiereEinzeln(std::shared_ptr<const std::vector<std::filesystem::path>> dateien, size_t naechste,
                           asset_library_dateien::Importlauf lauf, Fertig fertig);
    // After an import or a deletion: the list read again, then the host told, then `fertig`.
    void neuLadenUndMelden(Fertig fertig);
    bool bestehtFilter(const Asset& asset, const class AssetNamensSuche& suche,
                       const std::unordered_set<UUID>& dubletten) const;

    // Runs `arbeit` on the store queue, then `danach` with its result on the main thread (dropped when
    // the view model is gone by then). `arbeit` must not throw.
    template <typename Arbeit, typename Danach> void imHintergrund(Arbeit arbeit, Danach danach);
    // The shared update loop of ratings, labels and batches: each listed asset (stock ones and those this
    // browser does not list skipped) is read again from the store, changed, stamped and saved; the first
    // failure stops the loop without a reload. Then `danach` on the main thread.
    void aendere(std::vector<UUID> ids, std::function<void(Asset&)> aenderung,
                 std::function<void(AssetLibraryViewModel&)> danach);

    std::shared_ptr<AssetStore> store_;
    AssetLibraryFilterContext filterContext_;
    std::optional<UUID> importDokumentID_;
    std::unique_ptr<reactive::SerialQueue> queue_;
    std::vector<reactive::Subscription> beobachter_;
};

template <typename Arbeit, typename Danach>
void AssetLibraryViewModel::imHintergrund(Arbeit arbeit, Danach danach) {
    std::weak_ptr<AssetLibraryViewModel> selbst = weak_from_this();
    queue_->post([arbeit = std::move(arbeit), danach = std::move(danach), selbst]() mutable {
        auto ergebnis = std::make_shared<decltype(arbeit())>(arbeit());
        reactive::MainExecutor::main().post([danach = std::move(danach), selbst, ergebnis]() mutable {
            if (auto vm = selbst.lock()) danach(*vm, std::move(*ergebnis));
        });
    });
}

} // namespace kelvo::assets
