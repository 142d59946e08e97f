// An application's description of one dockable panel, and the three standard group panels any
// application can put into a dock as tab groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "KelvoUI/qt/panels/KelvoDockZustand.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoTabGroup.hpp"

namespace kelvo::ui {

enum class KelvoStandardGruppe { ebenen, schrift, farbe };

inline constexpr KelvoStandardGruppe alleStandardGruppen[] = {
    KelvoStandardGruppe::ebenen, KelvoStandardGruppe::schrift, KelvoStandardGruppe::farbe};

std::string_view rawValue(KelvoStandardGruppe gruppe);
std::optional<KelvoStandardGruppe> standardGruppe(std::string_view rawValue);
// The app id, ".panel." and the raw value.
std::string kennung(KelvoStandardGruppe gruppe, const std::string& app);

struct KelvoDockPanel {
    KelvoDockPanel(std::string id, QString titel, KelvoDockSeite standardSeite, bool initiallyExpanded,
                   PanelInhalt inhalt)
        : id(std::move(id))
        , titel(std::move(titel))
        , standardSeite(standardSeite)
        , initiallyExpanded(initiallyExpanded)
        , inhalt(std::move(inhalt)) {}

    std::string id;
    QString titel;
    KelvoDockSeite standardSeite;
    bool initiallyExpanded;
    PanelInhalt inhalt;
    // When set, the title is this key's text, taken again at each language change.
    std::string titelSchluessel;

    // A tab group named app id + "." + raw value, titled by "tabgroup.gruppe." + raw value.
    static KelvoDockPanel gruppe(KelvoStandardGruppe gruppe, const std::string& app, KelvoDockSeite seite,
                                 bool initiallyExpanded, std::vector<KelvoTabReiter> reiter,
                                 std::vector<KelvoTabMenuEintrag> menue);
};

} // namespace kelvo::ui
