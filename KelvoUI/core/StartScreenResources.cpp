/*
 * Finds an app's manual by combining resource folders with a list of fallback languages. The short
 * manualURL gathers both inputs from the process and passes them to the long one, which settles on
 * one root first and then tries the languages within it.
 */
#include "StartScreenResources.hpp"

#include <algorithm>
#include <system_error>

#include "KelvoResourceBundle.hpp"
#include "L10n.hpp"
#include "Locale.hpp"

namespace kelvo::ui {

namespace fs = std::filesystem;

std::vector<fs::path> StartScreenResources::ressourcenOrdner() {
    const KelvoResourceBundle::SearchContext kontext = KelvoResourceBundle::processContext();
    std::vector<fs::path> ordner;
    // The override folder comes first, so its manuals take precedence.
    for (const auto& kandidat :
         {kontext.overrideFolder, std::optional<fs::path>(kontext.frameworkResources)}) {
        std::error_code fehler;
        // With an error code, a folder that can't be examined is skipped instead of throwing.
        if (!kandidat || !fs::is_directory(*kandidat, fehler)) continue;
        if (std::find(ordner.begin(), ordner.end(), *kandidat) == ordner.end()) ordner.push_back(*kandidat);
    }
    return ordner;
}

std::vector<std::string> StartScreenResources::handbuchSprachen(AppLanguage sprache) {
    std::string erste;
    // Without a code of its own, the language is taken from the current locale.
    if (const auto code = AppLanguages::languageCode(sprache))
        erste = *code;
    else
        erste = Locale::current().languageCode();
    if (erste.empty()) erste = "en";
    std::vector<std::string> sprachen{erste};
    // "fr" gives fr, en, de; "de" gives de, en.
    for (const char* weitere : {"en", "de"})
        if (std::find(sprachen.begin(), sprachen.end(), weitere) == sprachen.end())
            sprachen.emplace_back(weitere);
    return sprachen;
}

std::optional<fs::path> StartScreenResources::manualURL(const AppIdentity& identity,
                                                        const std::vector<fs::path>& wurzeln,
                                                        AppLanguage sprache) {
    std::error_code fehler;
    const auto wurzel = std::find_if(wurzeln.begin(), wurzeln.end(), [&](const fs::path& w) {
        return fs::exists(w / "docs" / "manuals", fehler);
    });
    // Only the first root with docs/manuals is searched: a manual missing there isn't looked for
    // in later roots.
    if (wurzel == wurzeln.end()) return std::nullopt;
    for (const auto& code : handbuchSprachen(sprache)) {
        const fs::path kandidat = *wurzel / "docs" / "manuals" / code / (identity.id + ".md");
        if (fs::exists(kandidat, fehler)) return kandidat;
    }
    return std::nullopt;
}

std::optional<fs::path> StartScreenResources::manualURL(const AppIdentity& identity) {
    return manualURL(identity, ressourcenOrdner(), L10n::overrideLanguage());
}

} // namespace kelvo::ui
