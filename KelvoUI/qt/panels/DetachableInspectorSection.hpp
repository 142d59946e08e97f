// An inspector section of a dock panel that moves between the docks and floats: the inspector section
// while docked, the placeholder row while floating. The floating window holds its own inspector
// section over the same stored expansion.
#pragma once

#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/KelvoAbkoppelSektion.hpp"

namespace kelvo::ui {

class DetachableInspectorSection : public KelvoAbkoppelSektion {
    Q_OBJECT
public:
    DetachableInspectorSection(std::string panelID, QString titel, bool initiallyExpanded,
                               KelvoPanelDetachState& zustand, PanelInhalt inhalt, QWidget* parent = nullptr);

    InspectorSection* sektion() const { return static_cast<InspectorSection*>(angedockt()); }

protected:
    QWidget* baueAngedockt(bool imDock) override;
    PanelInhalt fensterInhalt() const override;

private:
    bool initiallyExpanded_;
    PanelInhalt inhalt_;
};

} // namespace kelvo::ui
