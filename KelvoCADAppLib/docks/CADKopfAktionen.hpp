// The header's action row: undo and redo following the controller, render and share through the
// window's application commands, and the settings.
#pragma once

#include "KelvoReactiveKit/Published.hpp"
#include "KelvoUI/qt/palettes/OverflowToolbar.hpp"

#include <QWidget>

#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADAppState;

class CADKopfAktionen : public QWidget {
    Q_OBJECT
public:
    // The items in order: undo, redo, render, share, settings.
    static std::vector<ui::OverflowToolbarItem> headerItems(CADAppState& ablage,
                                                            cad::CADWerkzeugController& controller);

    // Both must outlive the view.
    CADKopfAktionen(CADAppState& ablage, cad::CADWerkzeugController& controller, QWidget* parent = nullptr);

    ui::OverflowToolbar* leiste() const { return leiste_; }
    // Builds the items again: titles in the language in force, undo and redo as the controller
    // stands. Runs after every change of the window state or the controller and a language change.
    void aktualisieren();

protected:
    void changeEvent(QEvent* event) override;

private:
    CADAppState& ablage_;
    cad::CADWerkzeugController& controller_;
    ui::OverflowToolbar* leiste_;
    reactive::Subscription abo_;
};

} // namespace kelvo::app
