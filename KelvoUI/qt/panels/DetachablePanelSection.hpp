// One dock panel in a dock: a collapsible panel section while docked (draggable to the other dock by
// its grip), the placeholder row while it floats. Its menu adds hiding the panel while docked.
#pragma once

#include "KelvoUI/qt/panels/KelvoAbkoppelSektion.hpp"
#include "KelvoUI/qt/panels/PanelSection.hpp"

namespace kelvo::ui {

class PanelLayoutStore;

class DetachablePanelSection : public KelvoAbkoppelSektion {
    Q_OBJECT
public:
    // Empty item actions give no button; no store means the shared one. Main thread only.
    DetachablePanelSection(std::string panelID, QString titel, bool initiallyExpanded,
                           PanelSection::Aktion onAdd, PanelSection::Aktion onEdit,
                           PanelSection::Aktion onDuplicate, PanelSection::Aktion onDelete,
                           KelvoPanelDetachState& zustand, PanelInhalt inhalt,
                           PanelLayoutStore* layout = nullptr, QWidget* parent = nullptr);

    PanelSection* sektion() const { return static_cast<PanelSection*>(angedockt()); }
    void verbergen();

protected:
    QWidget* baueAngedockt(bool imDock) override;
    PanelInhalt fensterInhalt() const override { return inhalt_; }
    void weitereEintraege(std::vector<MenueEintrag>& eintraege) const override;
    void angedocktBetiteln(QWidget* angedockt) override;

private:
    bool initiallyExpanded_;
    PanelSection::Aktion onAdd_, onEdit_, onDuplicate_, onDelete_;
    PanelInhalt inhalt_;
    PanelLayoutStore& layout_;
};

} // namespace kelvo::ui
