#include "KelvoCADAppLib/window/CADDock.hpp"

namespace kelvo::app::CADDock {

const std::vector<std::string>& panelIDs() {
    static const std::vector<std::string> ids{
        "cad.panel.geschosse",  "cad.panel.ansichten",  "cad.panel.ebenen",
        "cad.panel.bibliothek", "cad.panel.raumbuch",   "cad.panel.unterlage",
        "cad.panel.inspektor",  "cad.panel.baustellen", "cad.panel.gelaende"};
    return ids;
}

const std::vector<std::string>& rechtePanelIDs() {
    static const std::vector<std::string> ids{"cad.panel.inspektor", "cad.panel.baustellen",
                                              "cad.panel.gelaende"};
    return ids;
}

const ui::KelvoPanelBelegung& belegung() {
    static const ui::KelvoPanelBelegung wert = [] {
        const auto mitRechten = [](std::vector<std::string> eigene) {
            eigene.insert(eigene.end(), rechtePanelIDs().begin(), rechtePanelIDs().end());
            return eigene;
        };
        return ui::KelvoPanelBelegung(
            panelIDs(),
            mitRechten(
                {"cad.panel.geschosse", "cad.panel.ebenen", "cad.panel.bibliothek", "cad.panel.raumbuch"}),
            {{ui::KelvoAufgabe::zeichnen,
              mitRechten({"cad.panel.geschosse", "cad.panel.ebenen", "cad.panel.bibliothek"})},
             {ui::KelvoAufgabe::pruefen, mitRechten({"cad.panel.raumbuch", "cad.panel.geschosse"})}});
    }();
    return wert;
}

} // namespace kelvo::app::CADDock
