// The user's managed fonts: files copied into the suite's Fonts folder, registered for this process,
// and recorded in "managed-fonts.json" beside that folder, which every suite program of the user
// shares. Main thread only. Failures are logged, never thrown; the list in memory keeps each change.
#pragma once

#include "KelvoAssetKit/fonts/ManagedFont.hpp"
#include "KelvoReactiveKit/Published.hpp"
#include "KelvoUI/design/fonts/FontRegistry.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::assets {

class ManagedFontLibrary {
public:
    enum class FontImportIssueReason { unsupportedFormat, unreadable, duplicate };
    struct FontImportIssue {
        FontImportIssue(std::string fileName, FontImportIssueReason reason)
            : fileName(std::move(fileName))
            , reason(reason) {}

        std::string fileName;
        FontImportIssueReason reason;
        bool operator==(const FontImportIssue&) const = default;
    };
    struct FontImportSummary {
        std::vector<std::string> importedFamilies;
        std::vector<FontImportIssue> issues;
        bool isClean() const { return issues.empty(); }
        bool operator==(const FontImportSummary&) const = default;
    };
    struct Face {
        std::string familyName;
        std::string styleName;
        bool operator==(const Face&) const = default;
    };

    // Lower case, compared with the file's lower-cased extension.
    static const std::set<std::string>& supportedFontExtensions();

    // Without locations: "managed-fonts.json" in the suite data folder, and "Fonts" beside the file.
    // Registers with the process default (fontconfig unless the application plugged in another).
    explicit ManagedFontLibrary(std::optional<std::filesystem::path> fileURL = std::nullopt,
                                std::optional<std::filesystem::path> fontsDirectoryURL = std::nullopt);
    // With the registry a test hands in; none stands for the process default.
    ManagedFontLibrary(std::optional<std::filesystem::path> fileURL,
                       std::optional<std::filesystem::path> fontsDirectoryURL,
                       std::shared_ptr<ui::FontRegistry> registry);
    ManagedFontLibrary(const ManagedFontLibrary&) = delete;
    ManagedFontLibrary& operator=(const ManagedFontLibrary&) = delete;

    static ManagedFontLibrary& shared();
    // The registry libraries made later use by default; the application sets its Qt one at start.
    static void setDefaultRegistry(std::shared_ptr<ui::FontRegistry> registry);
    static std::shared_ptr<ui::FontRegistry> defaultRegistry();

    const std::vector<ManagedFont>& fonts() const { return fonts_.value(); }
    // Observers are told after the new list is stored, not before: a Qt widget redraws inside the
    // call, with no later redraw pass, and reading fonts() there must give the list it is told about.
    [[nodiscard]] reactive::Subscription
    observeFonts(std::function<void(const std::vector<ManagedFont>&)> f) {
        return fonts_.subscribe(std::move(f));
    }

    // Copies: a later change replaces the list they come from.
    std::optional<ManagedFont> font(const UUID& id) const;
    // Case-insensitive by Unicode case folding, not by locale.
    std::optional<ManagedFont> font(std::string_view familyName) const;
    // Each collection name once, by code point (upper-case ASCII before lower case).
    std::vector<std::string> allCollections() const;

    // Stored as given (modifiedAt untouched). Arguments are taken by value: callers may pass a record
    // or id of `fonts()` itself, which the change replaces.
    void addOrUpdate(ManagedFont font);
    // Unregisters and deletes the record's files that lie directly in the Fonts folder (a link there
    // is removed itself), then drops every record with the id and saves, also for an unknown id.
    void remove(UUID id);
    void setFavorite(bool favorite, UUID id);
    void setCollections(std::vector<std::string> collections, UUID id);

    FontImportSummary importFonts(const std::vector<std::filesystem::path>& files);
    // Returns how many files failed to register.
    int registerLoadedFonts();

    // The faces FreeType reads from a file; none when it reads none. A face without a style name
    // is "Regular"; one without a family name is left out.
    static std::optional<std::vector<Face>> fontFaces(const std::filesystem::path& file);

    const std::filesystem::path& fileURL() const { return fileURL_; }
    const std::filesystem::path& fontsDirectoryURL() const { return fontsDirectoryURL_; }

private:
    struct Aenderung {
        std::optional<ManagedFont> ersetzt; // added or updated record
        std::optional<UUID> entfernt;       // removed id
    };

    static std::optional<std::vector<ManagedFont>> loadFromFile(const std::filesystem::path& file);
    void persist(const Aenderung& aenderung);
    std::optional<std::filesystem::path> copyIntoLibrary(const std::filesystem::path& file);
    bool registerFont(const std::filesystem::path& file);
    bool liegtImSchriftenOrdner(const std::filesystem::path& file, std::filesystem::path& bereinigt) const;

    reactive::Published<std::vector<ManagedFont>> fonts_;
    std::filesystem::path fileURL_;
    std::filesystem::path fontsDirectoryURL_;
    std::set<std::string> registeredFontPaths_;
    std::shared_ptr<ui::FontRegistry> registry_;
};

std::string_view rawValue(ManagedFontLibrary::FontImportIssueReason reason);

} // namespace kelvo::assets
