#include "KelvoPreferences/StyleDefaultsState.hpp"

namespace kelvo::preferences {

std::string joinedStyleNames(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty() || &name != &names.front()) text += ", ";
        text += name;
    }
    return text;
}

StyleDefaultsState::StyleDefaultsState(Load load, Reset reset)
    : load_(std::move(load))
    , reset_(std::move(reset))
    , summary_(load_()) {}

void StyleDefaultsState::reload() {
    summary_.set(load_());
}

bool StyleDefaultsState::resetToStandard() {
    const bool ok = reset_();
    resetFailed_.set(!ok);
    if (ok) reload();
    return ok;
}

} // namespace kelvo::preferences
