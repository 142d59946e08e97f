/*
 * Fills in the updater's outside world: standard() builds one shared instance on first use, and
 * the accessors return a set path or else work out the default, with the default key file's path
 * looked up once and kept.
 */
#include "KelvoUpdaterKit/UpdateUmgebung.hpp"

#include "KelvoPlatform/DetachedProcess.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/localisation/KelvoResourceBundle.hpp"

namespace kelvo::update {

namespace fs = std::filesystem;

const UpdateUmgebung& UpdateUmgebung::standard() {
    static const UpdateUmgebung umgebung = [] {
        UpdateUmgebung u;
        u.server = KELVO_UPDATE_SERVER;
        u.starte = [](const fs::path& programm) { return platform::startDetached(programm); };
        return u;
    }();
    return umgebung;
}

fs::path UpdateUmgebung::schluessel() const {
    // A key file that is set keeps the resource bundle from being looked up, so a missing bundle
    // does not matter then.
    return schluesselDatei ? *schluesselDatei : standardSchluesselDatei();
}

fs::path UpdateUmgebung::downloads() const {
    if (downloadBasis) return *downloadBasis;
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    // Also reached when the environment names a temporary folder that does not exist.
    return ec ? fs::path("/tmp") : tmp;
}

fs::path UpdateUmgebung::entpackOrdner() const {
    if (entpackBasis) return *entpackBasis;
    return platform::PlatformFolders::caches() / "kelvocreate" / "updates";
}

fs::path standardSchluesselDatei() {
    static const fs::path datei = [] {
        try {
            const auto bundle = ui::KelvoResourceBundle::moduleBundle("KelvoUpdaterKit_KelvoUpdaterKit");
            return bundle->path() / "license-public.pem";
        } catch (const ui::ResourceBundleError& fehler) {
            ui::KelvoResourceBundle::stopWithoutBundle(fehler);
        }
    }();
    return datei;
}

} // namespace kelvo::update
