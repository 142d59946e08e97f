// The clamp of floating panel frames in the dock model's terms; the rule is the window layer's
// (KelvoFensterKlemme), one for windows and panels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QRectF>

#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"

namespace kelvo::ui {

// A screen as the clamp sees it: its usable rectangle in the frames' coordinate space, and its name
// when the caller matches frames to screens by name (unnamed for the window set).
struct KlemmBildschirm {
    std::optional<std::string> name;
    QRectF rect;
};

// The target screen is the one the frame overlaps most (ties keep the earlier one); without overlap
// the screen named by the frame's `bildschirm`, else the first. The frame becomes at least 160×120
// and at most the screen's size, is pushed inside from the edges it crosses, and carries the target's
// name. With no screens the frame comes back unchanged.
KelvoDockRahmen klemme(const KelvoDockRahmen& rahmen, const std::vector<KlemmBildschirm>& bildschirme);

} // namespace kelvo::ui
