// Between Qt's colour value and the design-token colour, and Qt colours to and from hex colour texts.
// Qt colours do not change with the appearance, so nothing is resolved before writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QColor>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui::KelvoFarbBruecke {

// A valid colour through its sRGB components and opacity; an invalid one is opaque black.
DesignTokens::KelvoColor kelvoColor(const QColor& farbe);
// The sRGB colour with the alpha as opacity; components held to 0...1.
QColor qtFarbe(const DesignTokens::KelvoColor& farbe);

// The lenient reader: opaque, black when the text holds no hex digits; never Qt's parser, which
// would expand "#FFF".
QColor ausHex(std::string_view hex);
// "#RRGGBB" of the sRGB components, opacity left out; none for an invalid colour.
std::optional<std::string> hexText(const QColor& farbe);

} // namespace kelvo::ui::KelvoFarbBruecke
