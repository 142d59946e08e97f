#include "KelvoUI/localisation/L10n.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace kelvo::ui {

namespace {

// The tables resolve asks, in order, as found for one language and one list of preferred languages
// (which pick the folder of a bundle without a table of its own). Looking them up touches the file
// system, so they are kept until the language or the registered bundles change.
struct Lookup {
    std::vector<std::string> preferred;
    std::vector<BundlePtr> bundles; // keep the tables alive
    std::vector<const StringsTable*> tables;
};

struct State {
    std::mutex lock;
    std::vector<BundlePtr> registered;
    AppLanguage overrideLanguage = AppLanguage::system;
    std::function<void()> menuTitleScheduler;
    std::shared_ptr<const Lookup> lookup;
    // Counts invalidations, so a lookup built while one happened is not kept.
    std::uint64_t generation = 0;
};

void invalidateLocked(State& s) {
    s.lookup.reset();
    ++s.generation;
}

State& state() {
    static State instance;
    return instance;
}

} // namespace

AppLanguage L10n::overrideLanguage() {
    std::lock_guard guard(state().lock);
    return state().overrideLanguage;
}

void L10n::setOverrideLanguage(AppLanguage language) {
    std::lock_guard guard(state().lock);
    state().overrideLanguage = language;
    invalidateLocked(state());
}

void L10n::apply(AppLanguage language) {
    setOverrideLanguage(language);
}

std::vector<BundlePtr> L10n::registeredBundles() {
    std::lock_guard guard(state().lock);
    return state().registered;
}

void L10n::registerBundle(const BundlePtr& bundle) {
    if (!bundle) return;
    std::function<void()> schedule;
    {
        std::lock_guard guard(state().lock);
        auto& list = state().registered;
        if (std::find(list.begin(), list.end(), bundle) == list.end()) {
            list.push_back(bundle);
            invalidateLocked(state());
        }
        schedule = state().menuTitleScheduler;
    }
    if (schedule) schedule();
}

void L10n::setMenuTitleScheduler(std::function<void()> schedule) {
    std::lock_guard guard(state().lock);
    state().menuTitleScheduler = std::move(schedule);
}

BundlePtr L10n::registerModuleBundle(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, BundlePtr, std::less<>> located;
    BundlePtr bundle;
    {
        std::lock_guard guard(mutex);
        auto it = located.find(name);
        if (it == located.end()) {
            BundlePtr found =
                KelvoResourceBundle::locate(name, [&] { return KelvoResourceBundle::moduleBundle(name); });
            it = located.emplace(std::string(name), found).first;
        }
        bundle = it->second;
    }
    registerBundle(bundle);
    return bundle;
}

BundlePtr L10n::registerRequiredModuleBundle(std::string_view name) {
    try {
        return registerModuleBundle(name);
    } catch (const ResourceBundleError& error) {
        KelvoResourceBundle::stopWithoutBundle(error);
    }
}

BundlePtr L10n::uiBundle() {
    // A failed search throws and is tried again by the next caller.
    static const BundlePtr bundle = KelvoResourceBundle::locate(
        "KelvoUI_KelvoUI", [] { return KelvoResourceBundle::moduleBundle("KelvoUI_KelvoUI"); });
    return bundle;
}

std::optional<BundlePtr> L10n::languageBundle(const BundlePtr& bundle, std::string_view code) {
    if (!bundle) return std::nullopt;
    const auto folder = bundle->resourcePath(code, "lproj");
    if (!folder) return std::nullopt;
    if (auto opened = ResourceBundle::open(*folder)) return opened;
    return std::nullopt;
}

std::vector<BundlePtr> L10n::candidateBundles() {
    const std::vector<BundlePtr> registered = registeredBundles();
    const AppLanguage language = overrideLanguage();
    const BundlePtr ui = uiBundle();
    std::vector<BundlePtr> candidates;
    auto addLanguage = [&](std::string_view code) {
        for (const auto& bundle : registered)
            if (auto sub = languageBundle(bundle, code)) candidates.push_back(*sub);
        if (auto sub = languageBundle(ui, code)) candidates.push_back(*sub);
    };
    if (const auto code = AppLanguages::languageCode(language)) {
        addLanguage(*code);
    } else {
        candidates = registered;
        candidates.push_back(ui);
    }
    addLanguage("en");
    return candidates;
}

std::string L10n::resolve(std::string_view key) {
    std::vector<std::string> preferred = KelvoResourceBundle::preferredLanguages();
    std::shared_ptr<const Lookup> lookup;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(state().lock);
        if (state().lookup && state().lookup->preferred == preferred) lookup = state().lookup;
        generation = state().generation;
    }
    if (!lookup) {
        auto fresh = std::make_shared<Lookup>();
        fresh->bundles = candidateBundles();
        fresh->tables.reserve(fresh->bundles.size());
        for (const auto& bundle : fresh->bundles)
            fresh->tables.push_back(bundle->localizedTable());
        fresh->preferred = std::move(preferred);
        lookup = fresh;
        std::lock_guard guard(state().lock);
        if (state().generation == generation) state().lookup = lookup;
    }
    const std::string wanted(key);
    for (const StringsTable* table : lookup->tables) {
        if (!table) continue;
        // A table answering with the key itself leaves the question to the next one.
        if (auto it = table->find(wanted); it != table->end() && it->second != wanted) return it->second;
    }
    return wanted;
}

Locale L10n::locale() {
    if (const auto code = AppLanguages::languageCode(overrideLanguage())) return Locale{*code};
    return Locale::current();
}

} // namespace kelvo::ui
