// The tool palette beside the plan: the UI kit's tile grid over the tiles of the document's purpose,
// its selection bound to the active editing controller. The editor hands `items()` and `selection()`
// to the single-key tool switching, so the tiles' letters work as keys.
#pragma once

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class ToolPalette;
class ToolPaletteAnpassung;
class ToolSelection;
} // namespace kelvo::ui

namespace kelvo::app {

class CADWerkzeugWahl;

class CADToolPalette : public QWidget {
    Q_OBJECT
public:
    // The palette uses the shared customisation.
    explicit CADToolPalette(std::shared_ptr<cad::CADWerkzeugController> controller,
                            QWidget* parent = nullptr);
    // With another customisation (tests keep theirs apart); none: the shared one.
    CADToolPalette(std::shared_ptr<cad::CADWerkzeugController> controller,
                   ui::ToolPaletteAnpassung* anpassung, QWidget* parent = nullptr);

    void setController(std::shared_ptr<cad::CADWerkzeugController> controller);

    const std::vector<ui::ToolPaletteItem>& items() const;
    ui::ToolSelection& selection();
    ui::ToolPalette* palette() const { return palette_; }

signals:
    // The tiles changed with the document's purpose (the tool keys take the new ones).
    void itemsGeaendert();

protected:
    // Tile help texts and the container's name are texts of the interface language.
    void changeEvent(QEvent* event) override;

private:
    void folgen();

    CADWerkzeugWahl* wahl_;
    ui::ToolPalette* palette_;
};

} // namespace kelvo::app
