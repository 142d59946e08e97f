#include "KelvoUI/qt/palettes/KelvoBefehlKategorie.hpp"

namespace kelvo::ui::KelvoBefehlKategorien {

std::string_view rawValue(KelvoBefehlKategorie kategorie) {
    switch (kategorie) {
    case KelvoBefehlKategorie::menue:
        return "menue";
    case KelvoBefehlKategorie::werkzeug:
        return "werkzeug";
    case KelvoBefehlKategorie::panel:
        return "panel";
    }
    return "menue";
}

std::optional<KelvoBefehlKategorie> ausRawValue(std::string_view text) {
    for (const auto k : alle)
        if (rawValue(k) == text) return k;
    return std::nullopt;
}

std::string titelSchluessel(KelvoBefehlKategorie kategorie) {
    return "palette.category." + std::string(rawValue(kategorie));
}

} // namespace kelvo::ui::KelvoBefehlKategorien
