// The features the paragraph panel can offer; the host enables a set of them.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "KelvoUI/text/TextEnum.hpp"

namespace kelvo::ui {

enum class KelvoAbsatzMerkmal {
    ausrichtung,
    ausrichtungRuecken,
    stil,
    zeilenabstand,
    abstandDavor,
    abstandDanach,
    einzugErsteZeile,
    einzugLinks,
    einzugRechts,
    tabstopps,
    silbentrennung,
    minWortlaenge,
    zeichenVorTrennung,
    zeichenNachTrennung,
    trennungenInFolge,
    zeilenZusammenhalten,
    witwenWaisen
};

template <> struct TextEnumFaelle<KelvoAbsatzMerkmal> {
    using M = KelvoAbsatzMerkmal;
    static constexpr std::array<std::pair<M, std::string_view>, 17> faelle{{
        {M::ausrichtung, "ausrichtung"},
        {M::ausrichtungRuecken, "ausrichtungRuecken"},
        {M::stil, "stil"},
        {M::zeilenabstand, "zeilenabstand"},
        {M::abstandDavor, "abstandDavor"},
        {M::abstandDanach, "abstandDanach"},
        {M::einzugErsteZeile, "einzugErsteZeile"},
        {M::einzugLinks, "einzugLinks"},
        {M::einzugRechts, "einzugRechts"},
        {M::tabstopps, "tabstopps"},
        {M::silbentrennung, "silbentrennung"},
        {M::minWortlaenge, "minWortlaenge"},
        {M::zeichenVorTrennung, "zeichenVorTrennung"},
        {M::zeichenNachTrennung, "zeichenNachTrennung"},
        {M::trennungenInFolge, "trennungenInFolge"},
        {M::zeilenZusammenhalten, "zeilenZusammenhalten"},
        {M::witwenWaisen, "witwenWaisen"},
    }};
};

} // namespace kelvo::ui
