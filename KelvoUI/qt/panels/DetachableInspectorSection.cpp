#include "KelvoUI/qt/panels/DetachableInspectorSection.hpp"

namespace kelvo::ui {

DetachableInspectorSection::DetachableInspectorSection(std::string panelID, QString titel,
                                                       bool initiallyExpanded, KelvoPanelDetachState& zustand,
                                                       PanelInhalt inhalt, QWidget* parent)
    : KelvoAbkoppelSektion(std::move(panelID), std::move(titel), zustand, parent)
    , initiallyExpanded_(initiallyExpanded)
    , inhalt_(std::move(inhalt)) {
    aktualisiere();
}

QWidget* DetachableInspectorSection::baueAngedockt(bool) {
    return fensterInhalt()();
}

PanelInhalt DetachableInspectorSection::fensterInhalt() const {
    return [titel = titel_, expanded = initiallyExpanded_, id = panelID(), inhalt = inhalt_]() -> QWidget* {
        return new InspectorSection(titel, expanded, id, {}, inhalt ? inhalt() : nullptr);
    };
}

} // namespace kelvo::ui
