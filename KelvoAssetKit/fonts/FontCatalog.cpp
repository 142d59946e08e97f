/*
 * Groups font families into at most four sections, searched and sorted by the rules of a locale.
 * One Sprachvergleich per call holds the search text and answers both whether a name matches and
 * where it sorts. Identity is decided separately by lowercased names, which link managed,
 * installed and priority families to each other. sections filters the managed fonts once, splits
 * them into favourites and the rest, then adds the families that are only installed and the
 * priority names. The results hold copies, so they do not depend on the input lists afterwards.
 */
#include "KelvoAssetKit/fonts/FontCatalog.hpp"

#include "KelvoAssetKit/fonts/FontNameText.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/localisation/Locale.hpp"

#include <unicode/coll.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace kelvo::assets::FontCatalog {

namespace {

icu::UnicodeString utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Key for deciding that two names mean the same family, so "Arial" and "ARIAL" meet in one entry.
// It takes no locale, unlike the search and the display order.
std::string schluessel(std::string_view name) {
    return platform::UnicodeText::lowercased(name);
}

// The locale's collator at secondary strength, for the search and the display order.
class Sprachvergleich {
public:
    Sprachvergleich(std::string_view localeID, std::string_view suche)
        : suche_(utf16(suche)) {
        const std::string id = localeID.empty() ? ui::Locale::current().identifier : std::string(localeID);
        icu::Locale ort(id.c_str());
        // The POSIX locale's tailoring orders upper before lower case at primary strength, so no strength
        // ignores case there; its language has the root rules otherwise.
        if (std::string_view(ort.getVariant()) == "POSIX") ort = icu::Locale::getRoot();
        UErrorCode status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(ort, status));
        // Without a collator the object still works: matching and sorting both fall back to
        // lowercased text.
        if (U_FAILURE(status)) collator_.reset();
        // Secondary strength ignores case but not accents: under the root rules "arial" finds
        // "Arial", while "cafe" does not find "Café".
        if (collator_) collator_->setStrength(icu::Collator::SECONDARY);
        auto* regeln = dynamic_cast<icu::RuleBasedCollator*>(collator_.get());
        // StringSearch needs a rule-based collator and refuses an empty pattern. In either case
        // finder_ stays null and passt decides by other means.
        if (regeln != nullptr && !suche_.isEmpty()) {
            status = U_ZERO_ERROR;
            // The first argument is the pattern and the second the text to search. The search text
            // only fills the second place here, because passt sets the real name before each
            // search.
            finder_ = std::make_unique<icu::StringSearch>(suche_, suche_, regeln, nullptr, status);
            if (U_FAILURE(status)) finder_.reset();
        }
    }

    bool passt(std::string_view name) {
        if (suche_.isEmpty()) return true;
        const icu::UnicodeString text = utf16(name);
        // An empty name cannot contain a non-empty search text, and StringSearch rejects an empty
        // text as an error.
        if (text.isEmpty()) return false;
        // Fallback without a finder: a plain substring test on the lowercased forms.
        if (!finder_) return schluessel(name).find(schluessel(ungekuerzt(suche_))) != std::string::npos;
        UErrorCode status = U_ZERO_ERROR;
        finder_->setText(text, status);
        if (U_FAILURE(status)) return false;
        status = U_ZERO_ERROR;
        const int32_t treffer = finder_->first(status);
        return U_SUCCESS(status) && treffer != USEARCH_DONE;
    }

    // Turns a name into bytes whose plain comparison gives the collator's order, so sorting needs
    // no further collator calls.
    std::string sortierschluessel(std::string_view name) const {
        if (!collator_) return schluessel(name);
        const icu::UnicodeString text = utf16(name);
        std::string bytes(64, '\0');
        int32_t n = collator_->getSortKey(text, reinterpret_cast<uint8_t*>(bytes.data()),
                                          static_cast<int32_t>(bytes.size()));
        // getSortKey returns the length it needs, even when the buffer is too small. For a key of
        // 90 bytes the first call returns 90, the buffer grows from 64 to 90 and the second call
        // fills it completely.
        if (n > static_cast<int32_t>(bytes.size())) {
            bytes.resize(static_cast<size_t>(n));
            n = collator_->getSortKey(text, reinterpret_cast<uint8_t*>(bytes.data()), n);
        }
        // Drops the unused rest of the buffer, whose zeros are not part of the key. A result of 0
        // leaves an empty key, which sorts first.
        bytes.resize(static_cast<size_t>(std::max(n, 0)));
        return bytes;
    }

    // Stable: names that compare equal keep their input order.
    template <typename T, typename Name> void ordne(std::vector<T>& liste, Name name) const {
        // Each sort key is computed once and paired with the element's position, instead of being
        // rebuilt in every comparison.
        std::vector<std::pair<std::string, size_t>> schluessel;
        schluessel.reserve(liste.size());
        for (size_t i = 0; i < liste.size(); ++i)
            schluessel.emplace_back(sortierschluessel(name(liste[i])), i);
        std::stable_sort(schluessel.begin(), schluessel.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> geordnet;
        geordnet.reserve(liste.size());
        // Every index occurs exactly once in the sorted pairs, so no element is moved from twice.
        for (const auto& [k, i] : schluessel)
            geordnet.push_back(std::move(liste[i]));
        liste = std::move(geordnet);
    }

private:
    static std::string ungekuerzt(const icu::UnicodeString& text) {
        std::string utf8;
        text.toUTF8String(utf8);
        return utf8;
    }

    icu::UnicodeString suche_;
    std::unique_ptr<icu::Collator> collator_;
    // Borrows the collator without owning it. Members are destroyed in reverse order, so it must
    // stay declared after collator_ to be gone before the collator is.
    std::unique_ptr<icu::StringSearch> finder_;
};

} // namespace

std::string_view rawValue(SectionKind kind) {
    switch (kind) {
    case SectionKind::brandkit:
        return "brandkit";
    case SectionKind::favorites:
        return "favorites";
    case SectionKind::managed:
        return "managed";
    case SectionKind::installed:
        return "installed";
    }
    // Reached only for a value outside the enumerators.
    return "installed";
}

// Searches through rawValue, so the two directions cannot drift apart. The match is exact,
// including case; a new kind must be added to this list as well to be recognised.
std::optional<SectionKind> sectionKindFromRaw(std::string_view raw) {
    for (const SectionKind k :
         {SectionKind::brandkit, SectionKind::favorites, SectionKind::managed, SectionKind::installed})
        if (rawValue(k) == raw) return k;
    return std::nullopt;
}

std::vector<Section> sections(const std::vector<ManagedFont>& managedFonts,
                              const std::vector<InstalledFontFamily>& installedFamilies,
                              const std::vector<std::string>& priorityFamilies, std::string_view search,
                              const Filter& filter, std::string_view localeID) {
    Sprachvergleich vergleich(localeID, search);

    std::unordered_set<std::string> prioritaet;
    for (const auto& name : priorityFamilies)
        prioritaet.insert(schluessel(name));
    std::unordered_map<std::string, const InstalledFontFamily*> installiert;
    // The map points into installedFamilies, which outlives it here. emplace does not overwrite,
    // so the first of several families with the same key is used.
    for (const auto& familie : installedFamilies)
        installiert.emplace(schluessel(familie.familyName), &familie);
    const auto installierteVon = [&](std::string_view name) -> std::optional<InstalledFontFamily> {
        const auto it = installiert.find(schluessel(name));
        if (it == installiert.end()) return std::nullopt;
        return *it->second;
    };

    std::vector<const ManagedFont*> passend;
    for (const auto& font : managedFonts) {
        if (!vergleich.passt(font.familyName)) continue;
        // The filter applies on top of the search, so a font must pass both. Collection names are
        // compared exactly, unlike family names.
        const bool durchFilter = filter.kind == Filter::Kind::all ||
                                 (filter.kind == Filter::Kind::favorites && font.isFavorite) ||
                                 (filter.kind == Filter::Kind::collection &&
                                  std::find(font.collections.begin(), font.collections.end(),
                                            filter.collectionName) != font.collections.end());
        if (durchFilter) passend.push_back(&font);
    }
    // Sorting before the split gives favourites and the remaining fonts their order in one pass.
    vergleich.ordne(passend, [](const ManagedFont* f) -> const std::string& { return f->familyName; });

    std::vector<Entry> favoriten;
    std::vector<Entry> verwaltet;
    for (const ManagedFont* f : passend)
        (f->isFavorite ? favoriten : verwaltet)
            .push_back({f->familyName, *f, installierteVon(f->familyName)});

    // Built from all managed fonts, not just the matching ones, so whether a family counts as
    // managed does not depend on the search.
    std::unordered_set<std::string> verwalteteSchluessel;
    for (const auto& f : managedFonts)
        verwalteteSchluessel.insert(schluessel(f.familyName));

    std::vector<Entry> installierte;
    // Favourites and collections are properties of managed fonts, so families that are only
    // installed appear just in the unfiltered view.
    if (filter.kind == Filter::Kind::all) {
        for (const auto& familie : installedFamilies) {
            const std::string k = schluessel(familie.familyName);
            // With "Roboto" managed, "Inter" a priority name and "INTER", "Roboto" and "Georgia"
            // installed, only "Georgia" is left for this section.
            if (verwalteteSchluessel.contains(k) || prioritaet.contains(k)) continue;
            if (!vergleich.passt(familie.familyName)) continue;
            installierte.push_back({familie.familyName, std::nullopt, familie});
        }
        vergleich.ordne(installierte, [](const Entry& e) -> const std::string& { return e.familyName; });
    }

    std::vector<Entry> marke;
    if (filter.kind == Filter::Kind::all) {
        // Not sorted: priority names keep the caller's order. A name gets an entry even if it is
        // neither managed nor installed, and a managed one also remains in its favourites or
        // managed section.
        for (const auto& name : priorityFamilies) {
            if (!vergleich.passt(name)) continue;
            Entry e{name, std::nullopt, installierteVon(name)};
            for (const auto& f : managedFonts)
                if (equalIgnoringCase(f.familyName, name)) {
                    e.managed = f;
                    break;
                }
            marke.push_back(std::move(e));
        }
    }

    std::vector<Section> ergebnis;
    // The order of these lines is the order of the sections. Empty ones are left out, so a search
    // without matches returns an empty list.
    if (!marke.empty()) ergebnis.push_back({SectionKind::brandkit, std::move(marke)});
    if (!favoriten.empty()) ergebnis.push_back({SectionKind::favorites, std::move(favoriten)});
    if (!verwaltet.empty()) ergebnis.push_back({SectionKind::managed, std::move(verwaltet)});
    if (!installierte.empty()) ergebnis.push_back({SectionKind::installed, std::move(installierte)});
    return ergebnis;
}

} // namespace kelvo::assets::FontCatalog
