// The window's left dock column: one dock host for the left side with the registry's panels, and the
// View menu's storey-down command.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCADAppLib/docks/CADDockPanels.hpp"

#include <QWidget>

#include <optional>

class QAction;

namespace kelvo::ui {
class KelvoDockHost;
}

namespace kelvo::app {

class CADBedienfelderSpalte : public QWidget {
    Q_OBJECT
public:
    // The controller and the app state (may be null) must outlive the column.
    CADBedienfelderSpalte(cad::CADWerkzeugController& controller, CADDock::KatalogSymbol katalogSymbolId,
                          CADAppState* ablage, QWidget* parent = nullptr);

    ui::KelvoDockHost* host() const { return host_; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void platzieren();

    ui::KelvoDockHost* host_;
};

namespace CADBedienfelderCommands {

// The storey next to `aktiv` in elevation order, one step in `richtung` (−1 down, +1 up); none at
// either end or for an unknown storey.
std::optional<UUID> nachbar(const cad::CADDocument& dokument, const UUID& aktiv, int richtung);
// Makes the storey below the active one active; on the lowest storey nothing happens.
void geschossRunter(cad::CADWerkzeugController& controller);
// The View menu's item for it.
QAction* geschossRunterAktion(cad::CADWerkzeugController& controller, QObject* parent);

} // namespace CADBedienfelderCommands

} // namespace kelvo::app
