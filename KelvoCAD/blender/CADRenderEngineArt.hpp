// The two Blender render engines a user can pick.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::cad {

enum class CADRenderEngineArt { zyklen, eevee };

namespace CADRenderEngineArten {
inline constexpr std::array<CADRenderEngineArt, 2> alle{CADRenderEngineArt::zyklen,
                                                        CADRenderEngineArt::eevee};
// "zyklen" or "eevee".
std::string_view rawValue(CADRenderEngineArt art);
// Exactly a raw value (case-sensitive); Blender's own identifiers are not accepted.
std::optional<CADRenderEngineArt> ausRawValue(std::string_view text);
// Blender's engine identifier: "CYCLES" or "BLENDER_EEVEE".
std::string_view blenderEngine(CADRenderEngineArt art);
std::string l10nKey(CADRenderEngineArt art);
} // namespace CADRenderEngineArten

} // namespace kelvo::cad
