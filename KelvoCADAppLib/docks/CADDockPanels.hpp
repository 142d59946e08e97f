// The nine dock panels of a document window, built fresh for the window's current document. Panels
// whose own view has not landed yet show a titled placeholder; the frame actions are real.
#pragma once

#include "KelvoUI/qt/panels/KelvoDockPanel.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADAppState;

namespace CADDock {

// The buttons a panel frame shows: one per action that is set.
struct RahmenAktionen {
    std::function<void()> hinzufuegen;
    std::function<void()> bearbeiten;
    std::function<void()> loeschen;
};

// The catalogue symbol chosen for placing, shared two-way between the window and its catalogue panel.
using KatalogSymbol = std::shared_ptr<std::string>;

// The frame actions the registry sets for a panel id; none for panels without a frame.
RahmenAktionen rahmenAktionen(const std::string& panelID, cad::CADWerkzeugController& controller,
                              CADAppState* ablage);

// Adds a storey named "cad.geschoss.standardName" with the number the document's storey count + 1;
// the controller chooses its elevation.
void geschossAnlegen(cad::CADWerkzeugController& controller);

// The nine panels in registry order. No side effect: each content is built when the dock host asks.
// The controller and app state (may be null) must outlive the panels' contents.
std::vector<ui::KelvoDockPanel> panels(cad::CADWerkzeugController& controller, KatalogSymbol katalogSymbolId,
                                       CADAppState* ablage);

} // namespace CADDock
} // namespace kelvo::app
