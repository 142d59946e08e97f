// The colour of the area around a document canvas: one of four tones darkened from the theme's main
// background, or the user's own colour. Derived on demand, so a theme change needs no stored change.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::platform {
class UserDefaults;
}

namespace kelvo::ui {

enum class CanvasSurfaceTone { theme, soft, strong, custom };

namespace CanvasSurfaceTones {
inline constexpr std::array<CanvasSurfaceTone, 4> allCases{
    CanvasSurfaceTone::theme, CanvasSurfaceTone::soft, CanvasSurfaceTone::strong, CanvasSurfaceTone::custom};
std::string_view rawValue(CanvasSurfaceTone tone);
// Case-sensitive.
std::optional<CanvasSurfaceTone> fromRawValue(std::string_view raw);
double factor(CanvasSurfaceTone tone);
std::string titleKey(CanvasSurfaceTone tone);
std::string title(CanvasSurfaceTone tone);
inline bool usesCustomColor(CanvasSurfaceTone tone) {
    return tone == CanvasSurfaceTone::custom;
}
} // namespace CanvasSurfaceTones

struct CanvasSurface {
    CanvasSurface(CanvasSurfaceTone tone, std::optional<std::string> customColorHex)
        : tone(tone)
        , customColorHex(std::move(customColorHex)) {}

    CanvasSurfaceTone tone;
    // Read only for the custom tone; six or eight hex digits (alpha last).
    std::optional<std::string> customColorHex;

    static CanvasSurface defaultSurface() { return {CanvasSurfaceTone::theme, std::nullopt}; }
    static DesignTokens::KelvoColor referencePageColor();
    static constexpr double minimumLuminanceGap = 0.05;

    // 0.25 for a dark theme, 0.16 for a light one.
    static double baseDarkening(const DesignTokens::Theme& theme);
    DesignTokens::KelvoColor kelvoColor(const DesignTokens::Theme& theme) const;
    // Page luminance minus surface luminance (plain weighted sum, alpha ignored).
    double luminanceGap(const DesignTokens::KelvoColor& page, const DesignTokens::Theme& theme) const;
    bool isDarkerThanPage(const DesignTokens::KelvoColor& page, const DesignTokens::Theme& theme) const {
        return luminanceGap(page, theme) >= minimumLuminanceGap;
    }

    // {"tone"} plus "customColorHex" only when present.
    json::JSONValue toJSON() const;
    // None for a non-object, a wrongly typed member or a tone that names no tone; missing members
    // take their defaults.
    static std::optional<CanvasSurface> fromJSON(const json::JSONValue& value);

    bool operator==(const CanvasSurface&) const = default;
};

// The surface colour of the theme tone from the theme alone.
DesignTokens::KelvoColor canvasSurfaceColor(const DesignTokens::Theme& theme);

// One choice per application, saved on each change once configured.
class KelvoCanvasSurfaceState {
public:
    KelvoCanvasSurfaceState() = default;
    explicit KelvoCanvasSurfaceState(platform::UserDefaults& store)
        : store_(&store) {}

    static KelvoCanvasSurfaceState& shared();

    const CanvasSurface& surface() const { return surface_; }
    void setSurface(CanvasSurface surface);
    void setTone(CanvasSurfaceTone tone);
    void setCustomColorHex(std::optional<std::string> hex);
    void reset() { setSurface(CanvasSurface::defaultSurface()); }

    // Loads the stored choice without writing it back; an unreadable entry gives the default and
    // stays in the store until the next change.
    void configure(std::string appID);
    const std::string& appID() const { return appID_; }
    bool isConfigured() const { return !appID_.empty(); }
    std::string defaultsKey() const { return "kelvo." + appID_ + ".canvasSurface"; }

    // Called after every change of the surface, the load included. Views that live shorter than the
    // state remove themselves with the returned id.
    std::size_t onChange(std::function<void(const CanvasSurface&)> listener) {
        listeners_.emplace_back(++letzteID_, std::move(listener));
        return letzteID_;
    }
    void removeOnChange(std::size_t id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }

private:
    void publishAndSave();
    platform::UserDefaults& store() const;

    platform::UserDefaults* store_ = nullptr;
    CanvasSurface surface_ = CanvasSurface::defaultSurface();
    std::string appID_;
    bool isLoading_ = false;
    std::size_t letzteID_ = 0;
    std::vector<std::pair<std::size_t, std::function<void(const CanvasSurface&)>>> listeners_;
};

} // namespace kelvo::ui
