#include "KelvoUI/qt/controls/KelvoGefuehrterAblauf.hpp"

#include <cstdint>

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

namespace {

void pruefe(const std::vector<KelvoGefuehrterSchritt>& schritte) {
    if (schritte.empty())
        throw KelvoGefuehrterAblaufError(KelvoGefuehrterAblaufError::Kind::keineSchritte,
                                         "a guided flow needs at least one step");
}

} // namespace

KelvoGefuehrterAblauf::KelvoGefuehrterAblauf(std::vector<KelvoGefuehrterSchritt> schritte)
    : schritte_(std::move(schritte)) {
    pruefe(schritte_);
}

void KelvoGefuehrterAblauf::setSchritte(std::vector<KelvoGefuehrterSchritt> schritte) {
    pruefe(schritte);
    schritte_ = std::move(schritte);
    if (index_ >= schritte_.size()) index_ = schritte_.size() - 1;
}

std::string KelvoGefuehrterAblauf::fortschritt() const {
    return L10n::string("ui.guided.stepOf", static_cast<std::int64_t>(index_ + 1),
                        static_cast<std::int64_t>(schritte_.size()));
}

bool KelvoGefuehrterAblauf::weiter() {
    if (!aktuell().erfuellt) return false;
    if (istLetzter()) return true;
    ++index_;
    return false;
}

void KelvoGefuehrterAblauf::zurueck() {
    if (index_ > 0) --index_;
}

} // namespace kelvo::ui
