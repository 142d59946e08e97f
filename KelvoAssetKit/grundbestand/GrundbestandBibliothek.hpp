// The built-in stock library: a read-only catalogue of element trees and templates in the asset kit's
// resource bundle, accepted only when its version, entry count and id checksum hold, and the user's
// favourites and recently used entries in a small state file.
//
// Every member may be called from any thread: one mutex guards the library's state (the asset image cache
// resolves stock ids on its own threads, the first load included). Change notices go out on the thread that
// made the change, after the lock is released; observers that touch widgets hop to the main thread.
#pragma once

#include "KelvoAssetKit/grundbestand/GrundbestandFehler.hpp"
#include "KelvoAssetKit/grundbestand/GrundbestandIndex.hpp"
#include "KelvoAssetKit/rendering/KelvoShowElement.hpp"
#include "KelvoAssetKit/store/AssetImageCache.hpp"
#include "KelvoPlatform/ImageReader.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoUI/colour/KelvoColor.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/KelvoResourceBundle.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::assets {

class GrundbestandBibliothek {
public:
    static constexpr std::int64_t indexVersion = 1;
    static constexpr std::string_view bundleName = "KelvoAssetKit_KelvoAssetKit";
    static constexpr std::string_view zustandDateiName = "grundbestand-zustand.json";
    static constexpr std::string_view bilderOrdnerName = "de.kelvocreate.grundbestand-bilder";
    static constexpr std::size_t zuletztGrenze = 12;
    static constexpr double einbettungsGroesse = 512;

    // (entry, edge length in pixels, background) to PNG bytes; replaces the built-in drawing when set.
    using Renderer = std::function<std::optional<std::string>(const GrundbestandElement&, double,
                                                              const ui::DesignTokens::KelvoColor&)>;
    // A picture reference of an image node to the picture's bytes.
    using BildLager = std::function<std::optional<std::string>(const std::string&)>;

    // Which published members one change touched.
    struct Aenderung {
        bool index = false;
        bool favoriten = false;
        bool zuletzt = false;
        bool fehler = false;
    };

    // Reads the state file once; loads no catalogue.
    GrundbestandBibliothek(ui::BundlePtr bundle, std::filesystem::path zustandURL, Renderer renderer);
    // The asset kit's bundle (the program stops with "unable to find bundle named …" without it) and the
    // state file in the suite data folder.
    GrundbestandBibliothek();
    explicit GrundbestandBibliothek(std::filesystem::path zustandURL);
    ~GrundbestandBibliothek();
    GrundbestandBibliothek(const GrundbestandBibliothek&) = delete;
    GrundbestandBibliothek& operator=(const GrundbestandBibliothek&) = delete;

    // Made on first use like GrundbestandBibliothek(); alive until the process ends.
    static GrundbestandBibliothek& shared();
    // Where embedding pictures are written: <Caches>/de.kelvocreate.grundbestand-bilder.
    static std::filesystem::path einbettungsOrdner();

    // Published state, each read as one consistent copy.
    std::shared_ptr<const GrundbestandIndex> index() const;
    std::set<std::string> favoriten() const;
    std::vector<std::string> zuletztVerwendet() const;
    std::optional<GrundbestandFehler> fehler() const;
    bool istGeladen() const;
    std::vector<GrundbestandElement> elemente() const;
    std::vector<GrundbestandKategorie> kategorien() const;

    const ui::BundlePtr& bundle() const;
    const std::filesystem::path& zustandURL() const;
    void setRenderer(Renderer renderer);
    // The observer is called after every change, on the changing thread, never with the lock held.
    [[nodiscard]] reactive::Subscription beobachte(std::function<void(const Aenderung&)> observer);

    // Reads and checks the catalogue again. Success replaces the catalogue and empties the definitions;
    // a failure is logged and published and keeps the earlier catalogue. Never throws.
    void lade();
    // Count, then checksum, of the given catalogue or else the published one; throws GrundbestandFehler.
    void pruefeKonsistenz(const GrundbestandIndex* index = nullptr) const;
    // The ids sorted by their NFC forms' UTF-8 bytes, each followed by a line feed, hashed with SHA-256 and
    // written as one text of 64 lower-case hexadecimal digits.
    static std::vector<std::string> pruefsumme(const std::vector<std::string>& kennungen);

    // Queries on the published catalogue; empty or none while none is loaded.
    std::optional<GrundbestandElement> element(std::string_view kennung) const;
    std::vector<GrundbestandElement> elemente(std::string_view kategorie) const;
    // Every entry one of whose names or keywords (any language) contains the query; all for an empty one.
    std::vector<GrundbestandElement> suche(std::string_view text) const;
    // The query as suche compares it: Unicode space separators and tabs trimmed at both ends (line breaks
    // stay), lower-cased by the locale-free full case mapping.
    static std::string suchForm(std::string_view text);
    // For the system choice the current locale's language, else "de".
    static std::string name(const GrundbestandElement& element, ui::AppLanguage sprache);

    // The entry's element tree, read once per catalogue; none for templates and unknown ids.
    std::optional<KelvoShowElement> definition(std::string_view kennung);
    // The stored thumbnail (the preview of a template); never rendered.
    std::optional<platform::RGBAImage> vorschau(std::string_view kennung) const;
    // The embedding picture as PNG: the element tree drawn on white, a template's stored preview.
    std::optional<std::string> einbettungsBild(std::string_view kennung, double groesse);
    // Pictures of the entry's image nodes: the file named like the reference's last path component in
    // "Grundbestand/bilder/<id>", else the folder's only file.
    BildLager bildLager(std::string_view kennung) const;

    // SHA-256 of "kelvo-grundbestand:" + id, first 16 bytes, version 5 and RFC 4122 variant bits: the same
    // on every machine.
    static UUID assetID(std::string_view kennung);
    // The id of the entry with that asset id; loads the catalogue first when none is loaded.
    std::optional<std::string> kennung(const UUID& assetID);
    // The 512-pixel embedding picture as a file in einbettungsOrdner(), written only when it changed.
    std::optional<std::filesystem::path> einbettungsDatei(std::string_view kennung);
    // The asset image cache's stock lookup: nothing for an id of no entry, else the embedding file.
    std::optional<std::optional<std::filesystem::path>> bestandsDatei(const UUID& assetID);
    // bestandsDatei of the shared library, the stock lookup of AssetImageCache: the image cache lies below
    // what draws, so this library installs it as the program starts (tests may replace it). The shared
    // library is made, and its catalogue loaded, by the first lookup.
    static AssetImageCache::StockLookup bildCacheLookup();

    bool istFavorit(std::string_view kennung) const;
    // Entries only; then the state file is written.
    void toggleFavorit(std::string_view kennung);
    std::vector<GrundbestandElement> favoritenElemente() const;
    // Moves the id to the front, keeps at most 12, writes the state file; ids of no entry change nothing.
    void merkeVerwendet(std::string_view kennung);
    std::vector<GrundbestandElement> zuletztElemente() const;

private:
    // The state file's default place: <Application Support>/<suite data folder>/grundbestand-zustand.json.
    static std::filesystem::path standardZustandURL();
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kelvo::assets
