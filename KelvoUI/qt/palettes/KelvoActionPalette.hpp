// A compact block of 35 px icon buttons, filled row by row from the leading edge: as many columns as
// the width holds, 4 px between columns and rows. It does not scroll.
#pragma once

#include <vector>

#include <QWidget>

#include "KelvoUI/qt/palettes/KelvoActionItem.hpp"

namespace kelvo::ui {

class KelvoActionPaletteButton;

class KelvoActionPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int abstand = 4;

    explicit KelvoActionPalette(std::vector<KelvoActionItem> items, QWidget* parent = nullptr);

    // Rebuilds every button.
    void setItems(std::vector<KelvoActionItem> items);
    const std::vector<KelvoActionItem>& items() const { return items_; }
    const std::vector<KelvoActionPaletteButton*>& buttons() const { return buttons_; }

    // At least one column, also when the width holds none.
    static int spalten(int breite);
    int spalten() const { return spalten(width()); }
    int zeilen() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int breite) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void anordnen();

    std::vector<KelvoActionItem> items_;
    std::vector<KelvoActionPaletteButton*> buttons_;
};

} // namespace kelvo::ui
