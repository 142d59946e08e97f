/*
 * Resolves the library folder on each request, with the process-wide override ahead of the
 * default, and opens the library there. Failures that arrive as standard exceptions become an
 * empty result, so callers test for a value instead of catching.
 */
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"

#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <mutex>

namespace kelvo::app::BibliotheksZugriff {

namespace {

std::mutex sperre;
std::optional<std::filesystem::path> uebersteuerung;

} // namespace

void basisUebersteuerungSetzen(std::optional<std::filesystem::path> ordner) {
    std::lock_guard lock(sperre);
    uebersteuerung = std::move(ordner);
}

std::optional<std::filesystem::path> basisUebersteuerung() {
    std::lock_guard lock(sperre);
    return uebersteuerung;
}

std::optional<std::filesystem::path> ordner() {
    if (auto o = basisUebersteuerung()) return o;
    try {
        const auto basis = platform::PlatformFolders::applicationSupport();
        // An empty base would leave a bare relative folder name, which would be looked up in the
        // current working directory.
        if (basis.empty()) return std::nullopt;
        return basis / ui::SuiteNamespace::dataFolderName();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<assets::CADBibliothek> oeffnen() {
    const auto o = ordner();
    if (!o) return std::nullopt;
    try {
        return assets::CADBibliothek::bestandOeffnen(*o);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace kelvo::app::BibliotheksZugriff
