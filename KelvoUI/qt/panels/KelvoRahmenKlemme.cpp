/*
 * Translates a panel frame and the screens into the window layer's types, lets its clamp decide,
 * and translates the result back.
 */
#include "KelvoUI/qt/panels/KelvoRahmenKlemme.hpp"

#include "KelvoUI/qt/windows/KelvoFensterKlemme.hpp"

namespace kelvo::ui {

KelvoDockRahmen klemme(const KelvoDockRahmen& rahmen, const std::vector<KlemmBildschirm>& bildschirme) {
    // The window layer's clamp, so windows and floating panels follow one rule.
    std::vector<KelvoFensterKlemme::Ziel> ziele;
    // The order of the screens is kept, because ties and the last fallback go to the earlier one.
    ziele.reserve(bildschirme.size());
    for (const auto& b : bildschirme)
        ziele.push_back({b.name, {b.rect.x(), b.rect.y(), b.rect.width(), b.rect.height()}});
    const auto e = KelvoFensterKlemme::klemme({rahmen.x, rahmen.y, rahmen.width, rahmen.height},
                                              rahmen.bildschirm, ziele);
    // The screen name comes from the result, not from the input, so it can differ from the one
    // passed in.
    return {e.rahmen.x, e.rahmen.y, e.rahmen.width, e.rahmen.height, e.bildschirm};
}

} // namespace kelvo::ui
