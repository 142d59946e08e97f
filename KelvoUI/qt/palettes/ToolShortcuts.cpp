#include "KelvoUI/qt/palettes/ToolShortcuts.hpp"

#include <QString>

namespace kelvo::ui::ToolShortcuts {

namespace {

QString vergleichsform(const std::string& text) {
    return QString::fromStdString(text).toLower().normalized(QString::NormalizationForm_C);
}

bool passt(const ToolPaletteItem& item, const QString& taste) {
    return item.shortcut && vergleichsform(*item.shortcut) == taste;
}

} // namespace

std::optional<std::string> werkzeug(const std::string& fuer, const std::vector<ToolPaletteItem>& in) {
    const QString taste = vergleichsform(fuer);
    if (taste.isEmpty()) return std::nullopt;
    for (const auto& item : in) {
        if (passt(item, taste)) return item.id;
        for (const auto& sub : item.subItems)
            if (passt(sub, taste)) return sub.id;
    }
    return std::nullopt;
}

} // namespace kelvo::ui::ToolShortcuts
