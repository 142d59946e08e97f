// The cell editor's tools: how one drag on the drawing surface becomes one pattern element.
#pragma once

#include "KelvoCAD/patterns/CADMuster.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace kelvo::app {

struct CADMusterEditorLogik {
    enum class Werkzeug { linie, bogen, kreis };
    static constexpr std::array<Werkzeug, 3> alleWerkzeuge{Werkzeug::linie, Werkzeug::bogen, Werkzeug::kreis};

    explicit CADMusterEditorLogik(Werkzeug werkzeug_)
        : werkzeug(werkzeug_) {}

    Werkzeug werkzeug;

    // linie: from press to release, none for an unmoved click; bogen: a three-quarter arc (0° to 270°)
    // about the press point through the release distance; kreis: a circle so. None without a length.
    std::optional<cad::CADMuster::Element> element(const cad::CADPoint& von, const cad::CADPoint& bis) const;

    bool operator==(const CADMusterEditorLogik&) const = default;
};

// "linie", "bogen", "kreis".
std::string_view rohwert(CADMusterEditorLogik::Werkzeug werkzeug);
// The text key of the tool's button.
std::string_view titelSchluessel(CADMusterEditorLogik::Werkzeug werkzeug);

} // namespace kelvo::app
