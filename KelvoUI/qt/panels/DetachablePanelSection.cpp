#include "KelvoUI/qt/panels/DetachablePanelSection.hpp"

#include <QPointer>

#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"

namespace kelvo::ui {

DetachablePanelSection::DetachablePanelSection(std::string panelID, QString titel, bool initiallyExpanded,
                                               PanelSection::Aktion onAdd, PanelSection::Aktion onEdit,
                                               PanelSection::Aktion onDuplicate,
                                               PanelSection::Aktion onDelete, KelvoPanelDetachState& zustand,
                                               PanelInhalt inhalt, PanelLayoutStore* layout, QWidget* parent)
    : KelvoAbkoppelSektion(std::move(panelID), std::move(titel), zustand, parent)
    , initiallyExpanded_(initiallyExpanded)
    , onAdd_(std::move(onAdd))
    , onEdit_(std::move(onEdit))
    , onDuplicate_(std::move(onDuplicate))
    , onDelete_(std::move(onDelete))
    , inhalt_(std::move(inhalt))
    , layout_(layout ? *layout : PanelLayoutStore::shared()) {
    aktualisiere();
}

void DetachablePanelSection::angedocktBetiteln(QWidget* angedockt) {
    static_cast<PanelSection*>(angedockt)->kopf()->setTitel(titel_);
}

QWidget* DetachablePanelSection::baueAngedockt(bool imDock) {
    // The section asks for its body on every search change; one body per section is enough.
    PanelSection::Inhalt koerper = [inhalt = inhalt_, gebaut = QPointer<QWidget>()](const QString&) mutable {
        if (!gebaut && inhalt) gebaut = inhalt();
        return gebaut.data();
    };
    return new PanelSection(
        titel_, panelID(), initiallyExpanded_, false, onAdd_, onEdit_, onDuplicate_, onDelete_,
        [this] { abkoppeln(); },
        imDock ? std::optional<QString>(QString::fromStdString(panelID())) : std::nullopt, std::move(koerper),
        &layout_, this);
}

void DetachablePanelSection::weitereEintraege(std::vector<MenueEintrag>& eintraege) const {
    auto* self = const_cast<DetachablePanelSection*>(this);
    eintraege.push_back({"panel.hide", [self] { self->verbergen(); }});
}

void DetachablePanelSection::verbergen() {
    layout_.setzeSichtbar(panelID(), false);
}

} // namespace kelvo::ui
