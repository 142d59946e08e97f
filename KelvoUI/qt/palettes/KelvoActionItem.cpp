#include "KelvoUI/qt/palettes/KelvoActionItem.hpp"

namespace kelvo::ui {

QString KelvoActionItem::helpWithShortcut() const {
    const QString text = QString::fromStdString(help);
    if (!shortcut || shortcut->empty()) return text;
    return text + QStringLiteral(" (") + QString::fromStdString(*shortcut).toUpper() + QStringLiteral(")");
}

} // namespace kelvo::ui
