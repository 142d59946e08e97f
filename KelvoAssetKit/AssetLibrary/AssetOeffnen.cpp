/*
 * Maps asset types to the programs offered for them and launches one through GIO. mitWorkspace
 * finds the desktop entry, turns the paths into a list of URIs and passes them in a single launch
 * request. The entry, the URI list and any error belong to this code and are released before it
 * returns.
 */
#include "KelvoAssetKit/AssetLibrary/AssetOeffnen.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <cctype>

namespace kelvo::assets::AssetOeffnen {

namespace asset_oeffnen {

// The caller owns the returned reference and must unref it. Null means that neither name has a
// desktop entry.
GDesktopAppInfo* eintrag(const std::string& bundleIdentifier) {
    if (GDesktopAppInfo* info = g_desktop_app_info_new((bundleIdentifier + ".desktop").c_str())) return info;
    const auto identitaet = ui::AppIdentity::identityForBundleIdentifier(bundleIdentifier);
    if (!identitaet) return nullptr;
    const std::string id = asciiKlein(identitaet->id);
    return g_desktop_app_info_new((id + ".desktop").c_str());
}

} // namespace asset_oeffnen

std::vector<ui::AppIdentity> ziele(AssetType type) {
    using ui::AppIdentity;
    switch (type) {
    case AssetType::image:
        return {AppIdentity::photo(), AppIdentity::design(), AppIdentity::publish(), AppIdentity::motion()};
    case AssetType::vector:
        return {AppIdentity::design(), AppIdentity::publish(), AppIdentity::photo()};
    case AssetType::template_:
        return {AppIdentity::publish(), AppIdentity::design()};
    case AssetType::document:
        return {AppIdentity::publish(), AppIdentity::text(), AppIdentity::office()};
    case AssetType::video:
    case AssetType::audio:
        return {AppIdentity::motion()};
    case AssetType::model3D:
        return {AppIdentity::cad()};
    default:
        return {};
    }
}

bool mitWorkspace(const std::vector<std::filesystem::path>& urls, const std::string& bundleIdentifier) {
    // A slash is refused so that the identifier stays a plain entry name and cannot form a path.
    if (bundleIdentifier.empty() || bundleIdentifier.find('/') != std::string::npos) return false;
    GDesktopAppInfo* info = asset_oeffnen::eintrag(bundleIdentifier);
    if (!info) return false;
    GList* uris = nullptr;
    for (const auto& url : urls) {
        // g_filename_to_uri accepts only absolute paths. A path it cannot convert is left out, and
        // the others are still launched.
        const std::filesystem::path absolut = std::filesystem::absolute(url);
        if (gchar* uri = g_filename_to_uri(absolut.c_str(), nullptr, nullptr))
            uris = g_list_append(uris, uri);
    }
    GError* fehler = nullptr;
    const gboolean gestartet = g_app_info_launch_uris(G_APP_INFO(info), uris, nullptr, &fehler);
    if (fehler) g_error_free(fehler);
    g_list_free_full(uris, g_free);
    g_object_unref(info);
    return gestartet == TRUE;
}

} // namespace kelvo::assets::AssetOeffnen
