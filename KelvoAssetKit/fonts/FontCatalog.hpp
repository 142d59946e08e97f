// The sectioned list a font picker shows: the caller's priority families (a brand kit's fonts), the
// managed favourites, the other managed fonts and the installed families, filtered by the picker's
// search and filter. A pure function of its inputs.
#pragma once

#include "KelvoAssetKit/fonts/InstalledFontFamily.hpp"
#include "KelvoAssetKit/fonts/ManagedFont.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::assets {

namespace FontCatalog {

struct Entry {
    Entry(std::string familyName, std::optional<ManagedFont> managed,
          std::optional<InstalledFontFamily> installed)
        : familyName(std::move(familyName))
        , managed(std::move(managed))
        , installed(std::move(installed)) {}

    std::string familyName; // also its identity
    std::optional<ManagedFont> managed;
    std::optional<InstalledFontFamily> installed;

    const std::string& id() const { return familyName; }
    bool operator==(const Entry&) const = default;
};

enum class SectionKind { brandkit, favorites, managed, installed };
std::string_view rawValue(SectionKind kind);
std::optional<SectionKind> sectionKindFromRaw(std::string_view raw);

struct Section {
    Section(SectionKind kind, std::vector<Entry> entries)
        : kind(kind)
        , entries(std::move(entries)) {}

    SectionKind kind;
    std::vector<Entry> entries;

    std::string_view id() const { return rawValue(kind); }
    bool operator==(const Section&) const = default;
};

struct Filter {
    enum class Kind { collection, all, favorites };
    Kind kind;
    std::string collectionName; // only for `collection`

    static Filter all() { return {Kind::all, {}}; }
    static Filter favorites() { return {Kind::favorites, {}}; }
    static Filter collection(std::string name) { return {Kind::collection, std::move(name)}; }
    bool operator==(const Filter&) const = default;

private:
    // Only the three cases above make a filter, so a collection always names its collection.
    Filter(Kind kind, std::string collectionName)
        : kind(kind)
        , collectionName(std::move(collectionName)) {}
};

// Sections in the order brandkit, favorites, managed, installed; only those with entries. Search
// and display order follow the collator of `localeID` (the user's locale when empty) at secondary
// strength: case is ignored, accents count.
std::vector<Section> sections(const std::vector<ManagedFont>& managedFonts,
                              const std::vector<InstalledFontFamily>& installedFamilies,
                              const std::vector<std::string>& priorityFamilies, std::string_view search,
                              const Filter& filter, std::string_view localeID = {});

} // namespace FontCatalog

} // namespace kelvo::assets
