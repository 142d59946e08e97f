// Whether a key press is one of the four panel toggles, by the keymap's bindings or the defaults.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <Qt>

class QKeyEvent;

namespace kelvo::ui {

class KeymapManager;

namespace KelvoPanelTaste {

// In the order in which they are tried; the first match wins.
inline const std::array<std::string, 4> aktionen{"view.toggleSidebar", "view.toggleInspector",
                                                 "view.toggleMeasurementPalette", "view.toggleToolPalette"};

// The event's key, lower-cased, with its modifiers; no answer for a key without a character.
std::optional<std::string> aktion(const QKeyEvent& event, const KeymapManager* keymap);

// Only Ctrl, Shift, Alt and Meta take part; they must equal the binding's exactly. With a keymap an
// unbound action never matches (no fall-back to its default).
std::optional<std::string> aktion(const std::string& zeichen, Qt::KeyboardModifiers flags,
                                  const KeymapManager* keymap);

} // namespace KelvoPanelTaste

} // namespace kelvo::ui
