#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

namespace kelvo::ui {

SidebarEmptyState::SidebarEmptyState(const QString& text, QWidget* parent)
    : KelvoBeschriftung(text, parent, DesignTokens::Typography::caption) {
    setEineZeile(false);
    setContentsMargins(6, 6, 6, 6);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

} // namespace kelvo::ui
