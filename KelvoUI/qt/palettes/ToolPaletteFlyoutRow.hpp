// One member of a group in the flyout: glyph, name, the upper-cased shortcut and, on the tile's
// face, a check mark. A plain button without chrome; hovering lays a rounded overlay under it.
#pragma once

#include <QAbstractButton>

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

namespace kelvo::ui {

class ToolPaletteFlyoutRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int mindestBreite = 140;

    ToolPaletteFlyoutRow(ToolPaletteItem sub, bool isActive, QWidget* parent = nullptr);

    const ToolPaletteItem& sub() const { return sub_; }
    bool isActive() const { return isActive_; }
    bool isHovering() const { return isHovering_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ToolPaletteItem sub_;
    bool isActive_;
    bool isHovering_ = false;
};

} // namespace kelvo::ui
