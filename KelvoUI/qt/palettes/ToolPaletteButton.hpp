// One square tile of the tool palette. It shows its face (the item itself, or the chosen member of a
// group) and a corner mark for a group. A click chooses the face; holding the button for a second
// without moving more than 10 px opens the group's flyout beside the tile.
#pragma once

#include <functional>
#include <string>

#include <QAbstractButton>
#include <QPoint>
#include <QPointer>

#include "KelvoUI/qt/controls/KelvoZeitgeber.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

namespace kelvo::ui {

class SpaceOrReturnModifier;
class ToolPaletteFlyout;

class ToolPaletteButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int seite = 35;
    static constexpr int langDruckMs = 1000;
    static constexpr int langDruckSpiel = 10;

    ToolPaletteButton(ToolPaletteItem item, ToolPaletteItem face, bool isSelected,
                      std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);

    const ToolPaletteItem& item() const { return item_; }
    const ToolPaletteItem& face() const { return face_; }
    bool isSelected() const { return isSelected_; }
    bool isHovering() const { return isHovering_; }
    void setzen(ToolPaletteItem item, ToolPaletteItem face, bool isSelected);

    // The open flyout, null while none is shown.
    ToolPaletteFlyout* flyout() const;
    // Opens the flyout of a group; does nothing for a single tool.
    void flyoutOeffnen();
    // Runs from a left press until the long press is used up or given up; tests drive it by hand.
    KelvoZeitgeber& langDruckZeitgeber() { return druck_; }

    QSize sizeHint() const override { return {seite, seite}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void langerDruck();
    void beschreiben();

    ToolPaletteItem item_;
    ToolPaletteItem face_;
    bool isSelected_;
    std::function<void(const std::string&)> onSelect_;
    bool isHovering_ = false;
    KelvoZeitgeber druck_;
    QPoint druckPunkt_;
    QPointer<ToolPaletteFlyout> flyout_;
    SpaceOrReturnModifier* tasten_;
};

} // namespace kelvo::ui
