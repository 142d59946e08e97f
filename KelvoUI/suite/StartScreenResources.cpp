/*
 * Finds an app's documents in the resource folders and builds start-screen entries that open them.
 * The overloads without folders fill in ressourcenOrdner() and the interface language, then call
 * the full ones; these pick one resource root and look for documents only there. An entry's click
 * ends in open, which checks the path again and passes it to the installed opener. That opener is
 * the only shared state, guarded by a mutex; everything else is looked up anew at each call.
 */
#include "KelvoUI/suite/StartScreenResources.hpp"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "KelvoUI/localisation/KelvoResourceBundle.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/Locale.hpp"
#include "KelvoUI/suite/ContentPackLibrary.hpp"

namespace kelvo::ui {

namespace fs = std::filesystem;

std::vector<fs::path> StartScreenResources::ressourcenOrdner() {
    const KelvoResourceBundle::SearchContext kontext = KelvoResourceBundle::processContext();
    std::vector<fs::path> ordner;
    for (const auto& kandidat :
         {kontext.overrideFolder, std::optional<fs::path>(kontext.frameworkResources)}) {
        std::error_code fehler;
        if (!kandidat || !fs::is_directory(*kandidat, fehler)) continue;
        // The override folder is listed first and so wins in resourceRoot. If both settings name
        // the same path, it is kept once.
        if (std::find(ordner.begin(), ordner.end(), *kandidat) == ordner.end()) ordner.push_back(*kandidat);
    }
    return ordner;
}

std::vector<std::string> StartScreenResources::handbuchSprachen(AppLanguage sprache) {
    std::string erste;
    if (const auto code = AppLanguages::languageCode(sprache))
        erste = *code;
    else
        erste = Locale::current().languageCode();
    if (erste.empty()) erste = "en";
    std::vector<std::string> sprachen{erste};
    // "fr" gives fr, en, de; "de" gives de, en; "en" gives en, de.
    for (const char* weitere : {"en", "de"})
        if (std::find(sprachen.begin(), sprachen.end(), weitere) == sprachen.end())
            sprachen.emplace_back(weitere);
    return sprachen;
}

namespace {

// Shared by manuals and tutorials; bereich is the folder name under "docs". Only the first root
// with "docs/manuals" is searched: a document missing there is not looked for in later roots, and
// a root holding tutorials alone is passed over.
std::optional<fs::path> dokument(std::string_view bereich, const AppIdentity& identity,
                                 const std::vector<fs::path>& wurzeln, AppLanguage sprache) {
    const auto wurzel = StartScreenResources::resourceRoot(wurzeln);
    if (!wurzel) return std::nullopt;
    for (const auto& code : StartScreenResources::handbuchSprachen(sprache)) {
        // ".md" is appended to the id as text, so an id containing a dot keeps all of it.
        const fs::path kandidat = *wurzel / "docs" / std::string(bereich) / code / (identity.id + ".md");
        std::error_code fehler;
        // Only a file is handed to the desktop opener, so a folder with the file's name is no manual.
        if (fs::is_regular_file(kandidat, fehler)) return kandidat;
    }
    return std::nullopt;
}

// Held for every access to oeffnerPlatz(), which hands out a reference and does not lock by
// itself.
std::mutex oeffnerSperre;
StartScreenResources::Oeffner& oeffnerPlatz() {
    static StartScreenResources::Oeffner oeffner;
    return oeffner;
}

} // namespace

std::optional<fs::path> StartScreenResources::resourceRoot(const std::vector<fs::path>& wurzeln) {
    for (const auto& w : wurzeln) {
        std::error_code fehler;
        if (fs::is_directory(w / "docs" / "manuals", fehler)) return w;
    }
    return std::nullopt;
}

std::optional<fs::path> StartScreenResources::resourceRoot() {
    return resourceRoot(ressourcenOrdner());
}

std::optional<fs::path> StartScreenResources::manualURL(const AppIdentity& identity,
                                                        const std::vector<fs::path>& wurzeln,
                                                        AppLanguage sprache) {
    return dokument("manuals", identity, wurzeln, sprache);
}

std::optional<fs::path> StartScreenResources::manualURL(const AppIdentity& identity) {
    return manualURL(identity, ressourcenOrdner(), L10n::overrideLanguage());
}

std::optional<fs::path> StartScreenResources::tutorialURL(const AppIdentity& identity,
                                                          const std::vector<fs::path>& wurzeln,
                                                          AppLanguage sprache) {
    return dokument("tutorials", identity, wurzeln, sprache);
}

std::optional<fs::path> StartScreenResources::tutorialURL(const AppIdentity& identity) {
    return tutorialURL(identity, ressourcenOrdner(), L10n::overrideLanguage());
}

std::optional<fs::path> StartScreenResources::examplesDirectoryURL(const std::vector<fs::path>& wurzeln) {
    const auto wurzel = resourceRoot(wurzeln);
    if (!wurzel) return std::nullopt;
    const fs::path beispiele = *wurzel / "docs" / "examples";
    std::error_code fehler;
    // Unlike the manuals, the examples have no language folders, so one test settles it.
    if (!fs::is_directory(beispiele, fehler)) return std::nullopt;
    return beispiele;
}

std::optional<fs::path> StartScreenResources::examplesDirectoryURL() {
    return examplesDirectoryURL(ressourcenOrdner());
}

void StartScreenResources::setOpener(Oeffner oeffner) {
    const std::lock_guard sperre(oeffnerSperre);
    // An empty function takes the opener away again; hasOpener then returns false.
    oeffnerPlatz() = std::move(oeffner);
}

bool StartScreenResources::hasOpener() {
    const std::lock_guard sperre(oeffnerSperre);
    return static_cast<bool>(oeffnerPlatz());
}

bool StartScreenResources::open(const std::optional<fs::path>& url) {
    if (!url) return false;
    std::error_code fehler;
    // The extension is compared exactly, so "x.MD" is dropped.
    const bool markdown = url->extension() == ".md" && fs::is_regular_file(*url, fehler);
    // Looks at the last two components only. A path with a trailing slash has an empty filename
    // and does not match.
    const bool beispiele = url->filename() == "examples" && url->parent_path().filename() == "docs" &&
                           fs::is_directory(*url, fehler);
    if (!markdown && !beispiele) return false;
    // The opener is copied under the lock and called after its release. The mutex is not
    // recursive, so an opener that itself called setOpener, hasOpener or open would otherwise lock
    // up.
    Oeffner oeffner;
    {
        const std::lock_guard sperre(oeffnerSperre);
        oeffner = oeffnerPlatz();
    }
    if (!oeffner) return false;
    oeffner(*url);
    return true;
}

// sprache chooses only the documents; the titles come from L10n::resolve, which is not given it.
// An entry is made only if its target exists now, so the result may be empty.
std::vector<StartAction> StartScreenResources::resourceActions(const AppIdentity& identity,
                                                               const std::optional<fs::path>& packWurzel,
                                                               const std::vector<fs::path>& wurzeln,
                                                               AppLanguage sprache) {
    std::vector<StartAction> eintraege;
    // The action is empty because the kind routes this click to the view's content-pack callback.
    // A pack folder without a usable manifest does not bring up the entry.
    if (ContentPackLibrary::hatPakete(identity, packWurzel))
        eintraege.emplace_back(L10n::resolve("start.packs"), L10n::resolve("start.packs.hint"),
                               KelvoGlyph::package, StartActionKind::contentPacks, [] {});
    // The location found now is opened at the click, not looked up again.
    auto oeffnen = [](fs::path pfad) { return [pfad = std::move(pfad)] { open(pfad); }; };
    // The path is copied into the entry, so a later change of language does not alter what it
    // opens. If the file has gone by the time of the click, open drops it and nothing happens.
    if (const auto tutorial = tutorialURL(identity, wurzeln, sprache))
        eintraege.emplace_back(L10n::resolve("start.tutorial"), L10n::resolve("start.tutorial.hint"),
                               KelvoGlyph::bookOpen, StartActionKind::default_, oeffnen(*tutorial));
    if (const auto handbuch = manualURL(identity, wurzeln, sprache))
        eintraege.emplace_back(L10n::resolve("start.manual"), L10n::resolve("start.manual.hint"),
                               KelvoGlyph::bookOpen, StartActionKind::default_, oeffnen(*handbuch));
    if (const auto beispiele = examplesDirectoryURL(wurzeln))
        eintraege.emplace_back(L10n::resolve("start.examples"), L10n::resolve("start.examples.hint"),
                               KelvoGlyph::squaresFour, StartActionKind::default_, oeffnen(*beispiele));
    return eintraege;
}

std::vector<StartAction> StartScreenResources::resourceActions(const AppIdentity& identity,
                                                               const std::optional<fs::path>& packWurzel) {
    // Folders and language are read at this call, so entries built earlier do not follow a later
    // change.
    return resourceActions(identity, packWurzel, ressourcenOrdner(), L10n::overrideLanguage());
}

} // namespace kelvo::ui
