#include "KelvoUI/qt/panels/KelvoDockPanel.hpp"

#include "KelvoUI/localisation/L10n.hpp"

namespace kelvo::ui {

std::string_view rawValue(KelvoStandardGruppe gruppe) {
    switch (gruppe) {
    case KelvoStandardGruppe::ebenen:
        return "ebenen";
    case KelvoStandardGruppe::schrift:
        return "schrift";
    case KelvoStandardGruppe::farbe:
        return "farbe";
    }
    return {};
}

std::optional<KelvoStandardGruppe> standardGruppe(std::string_view raw) {
    for (const auto g : alleStandardGruppen)
        if (rawValue(g) == raw) return g;
    return std::nullopt;
}

std::string kennung(KelvoStandardGruppe gruppe, const std::string& app) {
    return app + ".panel." + std::string(rawValue(gruppe));
}

KelvoDockPanel KelvoDockPanel::gruppe(KelvoStandardGruppe gruppe, const std::string& app,
                                      KelvoDockSeite seite, bool initiallyExpanded,
                                      std::vector<KelvoTabReiter> reiter,
                                      std::vector<KelvoTabMenuEintrag> menue) {
    const std::string raw(rawValue(gruppe));
    const std::string schluessel = "tabgroup.gruppe." + raw;
    KelvoDockPanel panel(
        kennung(gruppe, app), QString::fromStdString(L10n::resolve(schluessel)), seite, initiallyExpanded,
        [name = app + "." + raw, reiter = std::move(reiter), menue = std::move(menue)]() -> QWidget* {
            return new KelvoTabGroup(name, reiter, menue);
        });
    panel.titelSchluessel = schluessel;
    return panel;
}

} // namespace kelvo::ui
