/*
 * Remembers under one mutex which paths fontconfig accepted, because that set is what gets
 * replayed into the current configuration after a clear.
 */
#include "KelvoAssetKit/fonts/FontconfigFontRegistry.hpp"

#include <fontconfig/fontconfig.h>

namespace kelvo::assets {

namespace {
const FcChar8* fc(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}
} // namespace

ui::FontRegistry::Result FontconfigFontRegistry::registerFile(const std::filesystem::path& file) {
    std::lock_guard lock(schranke_);
    const std::string pfad = file.string();
    if (pfade_.contains(pfad)) return {Outcome::alreadyRegistered, -1};
    if (!FcConfigAppFontAddFile(nullptr, fc(pfad))) return {Outcome::failed, -1};
    // Entered after fontconfig took the file, so a failed path can be tried again.
    pfade_.insert(pfad);
    return {Outcome::registered, 0};
}

bool FontconfigFontRegistry::unregisterFile(const std::filesystem::path& file) {
    std::lock_guard lock(schranke_);
    // The path leaves the set before the replay, which is how it stays out.
    if (pfade_.erase(file.string()) == 0) return false;
    FcConfigAppFontClear(nullptr);
    for (const auto& pfad : pfade_)
        FcConfigAppFontAddFile(nullptr, fc(pfad));
    return true;
}

} // namespace kelvo::assets
