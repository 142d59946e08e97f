// The document's scene as a PNG picture drawn offscreen (no window system).
#pragma once

#include "KelvoCAD/scene/CADSceneBild.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvo::cad::CADSceneBild {

// The scene for the aspect ratio breite / max(1, hoehe), without symbol geometries, drawn at the
// given size (each side clamped to 1 … the renderer's maximum) with 4× multisampling. None when no
// context or framebuffer can be had or the picture cannot be encoded; `grund` then says why.
std::optional<std::vector<std::uint8_t>> png(const CADDocument& dokument,
                                             const std::set<UUID>& ausgeblendeteGeschosse, int breite,
                                             int hoehe, Kamera kamera, bool deckenAusblenden,
                                             std::string* grund = nullptr);

} // namespace kelvo::cad::CADSceneBild
