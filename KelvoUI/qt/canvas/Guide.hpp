// One guide line of a page: the host keeps a list of them; the overlay draws them and the editor
// sheet edits them. Lengths are page points from the page's top-left corner, y downwards.
#pragma once

#include <string>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/canvas/GuideLineStyle.hpp"
#include "KelvoUI/qt/canvas/GuideOrientation.hpp"

namespace kelvo::ui {

// Nothing is validated or clamped: a position may lie off the page and the colour text may be
// anything. Lists key their rows on `id`.
struct Guide {
    kelvo::UUID id;
    std::string name;
    GuideOrientation orientation;
    double position;
    std::string colorHex;
    GuideLineStyle lineStyle;
    bool isVisible;
    // Stored and edited only; nothing here consults it.
    bool isLocked;

    // Every field given: a guide has no defaults of its own.
    Guide(kelvo::UUID id, std::string name, GuideOrientation orientation, double position,
          std::string colorHex, GuideLineStyle lineStyle, bool isVisible, bool isLocked);

    // The line colour as the lenient hex reader makes it of `colorHex` (black when unreadable).
    DesignTokens::KelvoColor color() const;

    bool operator==(const Guide&) const = default;
};

// Keys as the field names in field order, the UUID in upper-case text form. Throws GuidesError for
// a non-finite position.
json::JSONValue toJSON(const Guide& guide);
// Strict: every key present with its type, stored texts exactly as written, a finite position;
// anything else throws GuidesError. Further keys are ignored.
Guide guideFromJSON(const json::JSONValue& value);

} // namespace kelvo::ui
