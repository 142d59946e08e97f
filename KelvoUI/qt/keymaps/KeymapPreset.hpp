// The keymap presets a user can pick in the keyboard settings, and which of them an application offers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KelvoUI/qt/keymaps/Keymap.hpp"

namespace kelvo::ui {

enum class KeymapPreset { kelvoDefault, affinityLike, quarkXPress };

namespace KeymapPresets {

// All presets in the order of the picker.
const std::vector<KeymapPreset>& alle();
// "kelvoDefault", "affinityLike", "quarkXPress".
std::string_view identifier(KeymapPreset preset);
// Exact match of an identifier; anything else gives none.
std::optional<KeymapPreset> fromIdentifier(std::string_view identifier);
// The localisation key of the preset's row.
std::string_view labelKey(KeymapPreset preset);
// The preset's keymap for the application.
Keymap keymap(KeymapPreset preset, const std::string& appID);
// The publishing application gets all three; every other application the default and Affinity-like.
std::vector<KeymapPreset> angebotenFuer(const std::string& appID);
// The first preset whose keymap carries exactly this preset name.
std::optional<KeymapPreset> matching(const std::string& presetName);

} // namespace KeymapPresets

} // namespace kelvo::ui
