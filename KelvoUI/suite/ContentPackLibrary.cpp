/*
 * Turns a program's folder on disk into a name-sorted list of packs and, from that, a list of
 * their files. The other operations all go through the pakete that takes a program id: it lists
 * the folder, tries each entry as a pack through manifest and sorts the hits. Nothing is cached,
 * so each call, hatPakete included, lists the folder and parses the manifests again.
 */
#include "KelvoUI/suite/ContentPackLibrary.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UnicodeNormalization.hpp"
#include "KelvoPlatform/UnicodeText.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

namespace kelvo::ui {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> lies(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

// A missing file, a failed read, broken JSON and unfit members all come back as none, so one
// damaged pack drops out without hiding its neighbours.
std::optional<ContentPack> manifest(const fs::path& ordner) {
    std::error_code fehler;
    // A folder named "pack.json" cannot be read as a manifest.
    if (!fs::is_regular_file(ordner / ContentPack::manifestName, fehler)) return std::nullopt;
    const auto text = lies(ordner / ContentPack::manifestName);
    if (!text) return std::nullopt;
    try {
        return ContentPack::fromJSON(json::JSONValue::parse(*text));
    } catch (const json::JSONValue::ParseError&) {
        return std::nullopt;
    } catch (const ContentPackError&) {
        return std::nullopt;
    }
}

} // namespace

fs::path ContentPackLibrary::wurzel() {
    return platform::PlatformFolders::applicationSupport() / SuiteNamespace::supportNameFolderName() /
           "Packs";
}

std::vector<InstalliertesPack> ContentPackLibrary::pakete(std::string_view fuerApp,
                                                          const std::optional<fs::path>& wurzel) {
    const fs::path programm = wurzel.value_or(ContentPackLibrary::wurzel()) / fs::path(std::string(fuerApp));
    std::vector<fs::path> eintraege;
    std::error_code fehler;
    for (fs::directory_iterator it(programm, fehler), ende; !fehler && it != ende; it.increment(fehler))
        eintraege.push_back(it->path());
    // A missing program folder sets the error before the first step, a failed increment sets it
    // midway. Either way the result is empty, not a partial list.
    if (fehler) return {};
    // The listing's own order depends on the file system; byte order makes equal names sort alike.
    std::sort(eintraege.begin(), eintraege.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().native() < b.filename().native();
    });

    std::vector<InstalliertesPack> gefunden;
    std::vector<std::string> schluessel;
    for (const auto& eintrag : eintraege)
        if (auto pack = manifest(eintrag)) {
            // Must precede the move in the next line, which gives the name away. Index i means the
            // same pack in both vectors. NFC gives a composed and a decomposed "é" the same key.
            schluessel.push_back(platform::UnicodeNormalization::nfc(pack->name));
            gefunden.emplace_back(std::move(*pack), eintrag);
        }
    // UTF-8 byte order is code-point order: case-sensitive and independent of the locale.
    std::vector<std::size_t> reihenfolge(gefunden.size());
    for (std::size_t i = 0; i < reihenfolge.size(); ++i)
        reihenfolge[i] = i;
    // Indices are sorted because the const members of InstalliertesPack rule out the assignments a
    // sort needs. The keys "b", "a", "B" give the order 2, 1, 0.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](std::size_t a, std::size_t b) { return schluessel[a] < schluessel[b]; });
    std::vector<InstalliertesPack> liste;
    liste.reserve(gefunden.size());
    for (const std::size_t i : reihenfolge)
        liste.push_back(gefunden[i]);
    return liste;
}

std::vector<InstalliertesPack> ContentPackLibrary::pakete(const AppIdentity& fuer,
                                                          const std::optional<fs::path>& wurzel) {
    return pakete(fuer.id, wurzel);
}

bool ContentPackLibrary::hatPakete(const AppIdentity& fuer, const std::optional<fs::path>& wurzel) {
    return !pakete(fuer, wurzel).empty();
}

std::vector<fs::path> ContentPackLibrary::dateien(const AppIdentity& fuer,
                                                  const std::set<std::string>& endungen,
                                                  const std::optional<fs::path>& wurzel) {
    std::vector<fs::path> alle;
    for (const auto& pack : pakete(fuer, wurzel))
        for (auto& url : pack.dateiURLs())
            alle.push_back(std::move(url));
    if (endungen.empty()) return alle;
    std::vector<fs::path> passend;
    for (auto& url : alle) {
        std::string endung = url.extension().string();
        // "Bild.PNG" yields ".PNG", then "PNG", then "png" for the lookup; "a.tar.gz" counts as
        // "gz" only.
        if (!endung.empty()) endung.erase(0, 1);
        if (endungen.contains(platform::UnicodeText::lowercased(endung))) passend.push_back(std::move(url));
    }
    return passend;
}

} // namespace kelvo::ui
