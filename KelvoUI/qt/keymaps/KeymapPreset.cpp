#include "KelvoUI/qt/keymaps/KeymapPreset.hpp"

#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo::ui {

namespace KeymapPresets {

const std::vector<KeymapPreset>& alle() {
    static const std::vector<KeymapPreset> presets{KeymapPreset::kelvoDefault, KeymapPreset::affinityLike,
                                                   KeymapPreset::quarkXPress};
    return presets;
}

std::string_view identifier(KeymapPreset preset) {
    switch (preset) {
    case KeymapPreset::kelvoDefault:
        return "kelvoDefault";
    case KeymapPreset::affinityLike:
        return "affinityLike";
    case KeymapPreset::quarkXPress:
        return "quarkXPress";
    }
    return {};
}

std::optional<KeymapPreset> fromIdentifier(std::string_view text) {
    for (KeymapPreset p : alle())
        if (identifier(p) == text) return p;
    return std::nullopt;
}

std::string_view labelKey(KeymapPreset preset) {
    switch (preset) {
    case KeymapPreset::kelvoDefault:
        return "keymap.preset.kelvo";
    case KeymapPreset::affinityLike:
        return "keymap.preset.affinity";
    case KeymapPreset::quarkXPress:
        return "keymap.preset.quark";
    }
    return {};
}

Keymap keymap(KeymapPreset preset, const std::string& appID) {
    switch (preset) {
    case KeymapPreset::affinityLike:
        return Keymap::affinityLike(appID);
    case KeymapPreset::quarkXPress:
        return Keymap::quarkXPress(appID);
    case KeymapPreset::kelvoDefault:
        break;
    }
    return Keymap::kelvoDefault(appID);
}

std::vector<KeymapPreset> angebotenFuer(const std::string& appID) {
    if (appID == AppIdentity::publish().id) return alle();
    return {KeymapPreset::kelvoDefault, KeymapPreset::affinityLike};
}

std::optional<KeymapPreset> matching(const std::string& presetName) {
    for (KeymapPreset p : alle())
        if (keymap(p, {}).presetName == presetName) return p;
    return std::nullopt;
}

} // namespace KeymapPresets

} // namespace kelvo::ui
