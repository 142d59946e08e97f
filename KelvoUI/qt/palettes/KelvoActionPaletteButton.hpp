// One 35 px button of an action palette: the item's icon, a hover fill, its tooltip. A disabled item
// is drawn at 40 % opacity, takes no focus and does nothing on a click, a key or the assistive action.
#pragma once

#include <QAbstractButton>

#include "KelvoUI/qt/palettes/KelvoActionItem.hpp"

namespace kelvo::ui {

class SpaceOrReturnModifier;

class KelvoActionPaletteButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int seite = 35;

    explicit KelvoActionPaletteButton(KelvoActionItem item, QWidget* parent = nullptr);

    const KelvoActionItem& item() const { return item_; }
    bool isHovering() const { return isHovering_; }

    QSize sizeHint() const override { return {seite, seite}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    KelvoActionItem item_;
    bool isHovering_ = false;
};

} // namespace kelvo::ui
