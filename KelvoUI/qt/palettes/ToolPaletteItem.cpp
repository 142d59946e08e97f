#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

namespace kelvo::ui {

std::optional<QString> ToolPaletteItem::kuerzelText() const {
    if (!shortcut || shortcut->empty()) return std::nullopt;
    return QString::fromStdString(*shortcut).toUpper();
}

QString ToolPaletteItem::helpWithShortcut() const {
    const QString name = QString::fromStdString(help);
    const auto kuerzel = kuerzelText();
    return kuerzel ? name + QStringLiteral(" (") + *kuerzel + QStringLiteral(")") : name;
}

} // namespace kelvo::ui
