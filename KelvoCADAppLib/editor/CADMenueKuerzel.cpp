#include "KelvoCADAppLib/editor/CADMenueKuerzel.hpp"

#include "KelvoUI/qt/keymaps/KelvoKuerzelVergabe.hpp"

#include <QAction>

namespace kelvo::app::CADMenueKuerzel {

void keymap(QAction& aktion, const std::string& aktionId, ui::KeymapManager* keymap) {
    ui::KelvoKuerzelVergabe::shared().registriere(aktion, aktionId, keymap);
}

void fest(QAction& aktion, const std::string& kennung, ui::KeyboardShortcut taste) {
    // Not tied to a manager: the fixed key stands whichever keymap is in use.
    ui::KelvoKuerzelVergabe::shared().registriere(aktion, kennung, nullptr, {std::move(taste)});
}

} // namespace kelvo::app::CADMenueKuerzel
