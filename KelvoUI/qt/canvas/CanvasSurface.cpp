/*
 * Turns a tone choice into the colour around a canvas and keeps that choice for the application.
 * The colour is computed from the theme at each call, so the state holds just the tone and an
 * optional hex text. The setters change surface_ and then go through publishAndSave, which tells
 * the listeners first and writes the JSON to the store afterwards. Nothing is saved until
 * configure has supplied an application ID, because the store key is built from it.
 */
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"

#include <algorithm>

#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

using DesignTokens::KelvoColor;

// These texts are written to the store and also form the title keys. Changing one makes saved
// choices unreadable, since fromRawValue no longer finds them.
std::string_view CanvasSurfaceTones::rawValue(CanvasSurfaceTone tone) {
    switch (tone) {
    case CanvasSurfaceTone::soft:
        return "soft";
    case CanvasSurfaceTone::strong:
        return "strong";
    case CanvasSurfaceTone::custom:
        return "custom";
    case CanvasSurfaceTone::theme:
        break;
    }
    return "theme";
}

// Searches allCases, so a tone left out of that array could be saved but not read back.
std::optional<CanvasSurfaceTone> CanvasSurfaceTones::fromRawValue(std::string_view raw) {
    for (const auto tone : allCases)
        if (rawValue(tone) == raw) return tone;
    return std::nullopt;
}

double CanvasSurfaceTones::factor(CanvasSurfaceTone tone) {
    switch (tone) {
    case CanvasSurfaceTone::soft:
        return 0.5;
    case CanvasSurfaceTone::strong:
        return 1.9;
    default:
        return 1.0;
    }
}

std::string CanvasSurfaceTones::titleKey(CanvasSurfaceTone tone) {
    return "canvas.surface.tone." + std::string(rawValue(tone));
}

std::string CanvasSurfaceTones::title(CanvasSurfaceTone tone) {
    return L10n::resolve(titleKey(tone));
}

KelvoColor CanvasSurface::referencePageColor() {
    static const KelvoColor page = *KelvoColor::fromHex("#FFFFFF");
    return page;
}

double CanvasSurface::baseDarkening(const DesignTokens::Theme& theme) {
    return theme.isDark() ? 0.25 : 0.16;
}

KelvoColor CanvasSurface::kelvoColor(const DesignTokens::Theme& theme) const {
    // A custom tone whose hex is missing or does not parse falls through and gets the same colour
    // as the theme tone.
    if (tone == CanvasSurfaceTone::custom && customColorHex)
        if (const auto own = KelvoColor::fromHex(*customColorHex)) return *own;
    double d = baseDarkening(theme);
    // Strong on a light theme gives 0.16 * 1.9 = 0.304, so each channel is multiplied by 0.696.
    // Soft on a dark theme gives 0.25 * 0.5 = 0.125 and a multiplier of 0.875.
    if (tone == CanvasSurfaceTone::soft || tone == CanvasSurfaceTone::strong)
        d = std::clamp(d * CanvasSurfaceTones::factor(tone), 0.0, 0.95);
    const double k = std::max(0.0, 1 - d);
    KelvoColor color = theme.backgroundPrimary;
    color.red *= k;
    color.green *= k;
    color.blue *= k;
    return color;
}

double CanvasSurface::luminanceGap(const KelvoColor& page, const DesignTokens::Theme& theme) const {
    return page.luminance() - kelvoColor(theme).luminance();
}

json::JSONValue CanvasSurface::toJSON() const {
    json::JSONObject object;
    object.set("tone", json::JSONValue(std::string(CanvasSurfaceTones::rawValue(tone))));
    if (customColorHex) object.set("customColorHex", json::JSONValue(*customColorHex));
    return json::JSONValue(std::move(object));
}

std::optional<CanvasSurface> CanvasSurface::fromJSON(const json::JSONValue& value) {
    const json::JSONObject* object = value.asObject();
    if (object == nullptr) return std::nullopt;
    CanvasSurface surface = CanvasSurface::defaultSurface();
    if (const json::JSONValue* tone = object->get("tone")) {
        const auto* text = tone->asString();
        if (text == nullptr) return std::nullopt;
        const auto parsed = CanvasSurfaceTones::fromRawValue(*text);
        if (!parsed) return std::nullopt;
        surface.tone = *parsed;
    }
    // An explicit null counts as absent. The text is not checked as a colour here; kelvoColor
    // deals with one that does not parse.
    if (const json::JSONValue* hex = object->get("customColorHex"); hex != nullptr && !hex->isNull()) {
        const auto* text = hex->asString();
        if (text == nullptr) return std::nullopt;
        surface.customColorHex = *text;
    }
    return surface;
}

KelvoColor canvasSurfaceColor(const DesignTokens::Theme& theme) {
    return CanvasSurface::defaultSurface().kelvoColor(theme);
}

KelvoCanvasSurfaceState& KelvoCanvasSurfaceState::shared() {
    static KelvoCanvasSurfaceState state;
    return state;
}

platform::UserDefaults& KelvoCanvasSurfaceState::store() const {
    return store_ != nullptr ? *store_ : platform::UserDefaults::standard();
}

void KelvoCanvasSurfaceState::setSurface(CanvasSurface surface) {
    surface_ = std::move(surface);
    publishAndSave();
}

// Leaves customColorHex in place, so the colour survives a switch to another tone and is saved
// along with it.
void KelvoCanvasSurfaceState::setTone(CanvasSurfaceTone tone) {
    surface_.tone = tone;
    publishAndSave();
}

void KelvoCanvasSurfaceState::setCustomColorHex(std::optional<std::string> hex) {
    surface_.customColorHex = std::move(hex);
    publishAndSave();
}

void KelvoCanvasSurfaceState::configure(std::string appID) {
    // Must come before the read, because defaultsKey() uses it: "notes" gives
    // "kelvo.notes.canvasSurface".
    appID_ = std::move(appID);
    std::optional<CanvasSurface> loaded;
    if (const auto data = store().data(defaultsKey())) {
        try {
            loaded = CanvasSurface::fromJSON(json::JSONValue::parse(*data));
        } catch (const std::exception&) {
            // A foreign or damaged entry falls back to the default and is kept until the next change.
        }
    }
    // While the flag is set, publishAndSave tells the listeners but skips the write. Without it, a
    // damaged entry would be replaced by the default right here.
    isLoading_ = true;
    setSurface(loaded.value_or(CanvasSurface::defaultSurface()));
    isLoading_ = false;
}

void KelvoCanvasSurfaceState::publishAndSave() {
    // A copy: a listener may remove itself or another one while being told.
    const auto listeners = listeners_;
    for (const auto& eintrag : listeners)
        eintrag.second(surface_);
    if (isLoading_ || appID_.empty()) return;
    store().setData(defaultsKey(), surface_.toJSON().serialized());
}

} // namespace kelvo::ui
