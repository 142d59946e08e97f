// The control positions of the context text row, in the row's order; stored by case name.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class KelvoContextTextElement {
    familie,
    schnitt,
    groesse,
    fett,
    kursiv,
    unterstrichen,
    farbe,
    zeichenstil,
    absatzstil,
    links,
    zentriert,
    rechts,
    block,
    liste,
    zeilenabstand
};

template <> struct TextEnumFaelle<KelvoContextTextElement> {
    using E = KelvoContextTextElement;
    static constexpr std::array<std::pair<E, std::string_view>, 15> faelle{{
        {E::familie, "familie"},
        {E::schnitt, "schnitt"},
        {E::groesse, "groesse"},
        {E::fett, "fett"},
        {E::kursiv, "kursiv"},
        {E::unterstrichen, "unterstrichen"},
        {E::farbe, "farbe"},
        {E::zeichenstil, "zeichenstil"},
        {E::absatzstil, "absatzstil"},
        {E::links, "links"},
        {E::zentriert, "zentriert"},
        {E::rechts, "rechts"},
        {E::block, "block"},
        {E::liste, "liste"},
        {E::zeilenabstand, "zeilenabstand"},
    }};
};

} // namespace kelvo::ui
