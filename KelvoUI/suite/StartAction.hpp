// One entry tile of the start screen: what it shows and what its click does.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

namespace kelvo::ui {

// How the start screen routes a click: the entry's own action, or the view's template-picker or
// content-pack callback when it has one.
enum class StartActionKind { default_, templatePicker, contentPacks };

struct StartAction {
    UUID id; // fresh for every construction
    std::string title;
    std::optional<std::string> subtitle;
    KelvoGlyph glyph;
    StartActionKind kind;
    std::function<void()> action;

    StartAction(std::string title, std::optional<std::string> subtitle, KelvoGlyph glyph,
                StartActionKind kind, std::function<void()> action)
        : id(UUID::generate())
        , title(std::move(title))
        , subtitle(std::move(subtitle))
        , glyph(glyph)
        , kind(kind)
        , action(std::move(action)) {}
};

} // namespace kelvo::ui
