#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

namespace kelvo::ui {

SidebarEmptyState::SidebarEmptyState(const QString& text, QWidget* parent)
    : KelvoBeschriftung(text, parent, DesignTokens::Typography::caption) {
    setEineZeile(false);
    setContentsMargins(6, 6, 6, 6);
    // Height for width, so columns give it every line it wraps to (a plain policy would drop that).
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Minimum);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
}

} // namespace kelvo::ui
