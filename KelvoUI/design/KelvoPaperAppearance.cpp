#include "KelvoUI/design/KelvoPaperAppearance.hpp"

#include "KelvoUI/design/ThemeManager.hpp"

namespace kelvo::ui {

namespace {

thread_local std::optional<AppearanceName> papierErscheinung;

} // namespace

KelvoPaperAppearance::Umschaltung::Umschaltung()
    : vorher(papierErscheinung) {
    papierErscheinung = AppearanceName::aqua;
}

KelvoPaperAppearance::Umschaltung::~Umschaltung() {
    papierErscheinung = vorher;
}

AppearanceName KelvoPaperAppearance::zeichenErscheinung(const ThemeManager& themen) {
    if (papierErscheinung) return *papierErscheinung;
    return themen.theme().isDark() ? AppearanceName::darkAqua : AppearanceName::aqua;
}

AppearanceName KelvoPaperAppearance::zeichenErscheinung() {
    if (papierErscheinung) return *papierErscheinung;
    return zeichenErscheinung(ThemeManager::sharedDefault());
}

const PlattformFarben& KelvoPaperAppearance::farben() {
    return PlattformFarben::fuer(zeichenErscheinung());
}

} // namespace kelvo::ui
