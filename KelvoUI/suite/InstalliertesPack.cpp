/*
 * Resolves a manifest's file list against the pack's folder, with the check on the text of each
 * path done before the file system is asked.
 */
#include "KelvoUI/suite/InstalliertesPack.hpp"

#include <system_error>

namespace kelvo::ui {

namespace {

// The root test comes first because joining an absolute path would replace the folder. Any ".."
// component fails, even in "a/../b"; "a..b" passes.
bool innerhalbDesPakets(const std::filesystem::path& relativ) {
    // An empty entry names the pack's folder itself.
    if (relativ.has_root_path()) return false;
    for (const auto& teil : relativ)
        if (teil == "..") return false;
    return true;
}

} // namespace

std::vector<std::filesystem::path> InstalliertesPack::dateiURLs() const {
    std::vector<std::filesystem::path> urls;
    for (const auto& datei : pack.dateien) {
        const std::filesystem::path relativ(datei);
        if (!innerhalbDesPakets(relativ)) continue;
        const std::filesystem::path url = ordner / relativ;
        std::error_code fehler;
        if (std::filesystem::exists(url, fehler)) urls.push_back(url);
    }
    return urls;
}

} // namespace kelvo::ui
