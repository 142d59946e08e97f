#include "KelvoUI/suite/templates/BrandkitChoice.hpp"

#include <functional>

namespace kelvo::ui {

const BrandkitChoice& BrandkitChoice::none() {
    static const BrandkitChoice keine{"none", "\u2013 Kein Brandkit gew\u00e4hlt \u2013", {}};
    return keine;
}

} // namespace kelvo::ui

size_t
std::hash<kelvo::ui::BrandkitChoice>::operator()(const kelvo::ui::BrandkitChoice& choice) const noexcept {
    const std::hash<std::string> text;
    size_t h = text(choice.id) * 31 + text(choice.name);
    for (const auto& [rolle, wert] : choice.brand)
        h = (h * 31 + text(rolle)) * 31 + text(wert);
    return h;
}
