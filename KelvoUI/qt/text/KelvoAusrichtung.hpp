// The nine paragraph alignments of the text panels: the text model's four plus the last-line rules
// of justified text and the two alignments relative to the spine. Stored by case name.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextAlignment.hpp"
#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class KelvoAusrichtung {
    links,
    zentriert,
    rechts,
    blockLinks,
    blockZentriert,
    blockRechts,
    blockAlle,
    zumRuecken,
    vomRuecken
};

template <> struct TextEnumFaelle<KelvoAusrichtung> {
    static constexpr std::array<std::pair<KelvoAusrichtung, std::string_view>, 9> faelle{{
        {KelvoAusrichtung::links, "links"},
        {KelvoAusrichtung::zentriert, "zentriert"},
        {KelvoAusrichtung::rechts, "rechts"},
        {KelvoAusrichtung::blockLinks, "blockLinks"},
        {KelvoAusrichtung::blockZentriert, "blockZentriert"},
        {KelvoAusrichtung::blockRechts, "blockRechts"},
        {KelvoAusrichtung::blockAlle, "blockAlle"},
        {KelvoAusrichtung::zumRuecken, "zumRuecken"},
        {KelvoAusrichtung::vomRuecken, "vomRuecken"},
    }};
};

// Loses the last-line rule and the spine reference.
constexpr TextAlignment textAlignment(KelvoAusrichtung a) {
    switch (a) {
    case KelvoAusrichtung::zentriert:
        return TextAlignment::center;
    case KelvoAusrichtung::rechts:
    case KelvoAusrichtung::vomRuecken:
        return TextAlignment::trailing;
    case KelvoAusrichtung::blockLinks:
    case KelvoAusrichtung::blockZentriert:
    case KelvoAusrichtung::blockRechts:
    case KelvoAusrichtung::blockAlle:
        return TextAlignment::justified;
    case KelvoAusrichtung::links:
    case KelvoAusrichtung::zumRuecken:
        break;
    }
    return TextAlignment::leading;
}

constexpr bool istRuecken(KelvoAusrichtung a) {
    return a == KelvoAusrichtung::zumRuecken || a == KelvoAusrichtung::vomRuecken;
}

// One case per TextAlignment value, in its order.
inline constexpr std::array<KelvoAusrichtung, 4> textAlignmentFaehig{
    KelvoAusrichtung::links, KelvoAusrichtung::zentriert, KelvoAusrichtung::rechts,
    KelvoAusrichtung::blockLinks};

} // namespace kelvo::ui
