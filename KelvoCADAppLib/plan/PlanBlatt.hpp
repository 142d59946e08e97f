// The frame the room schedule and area calculation sheets share: a window-modal dialog of the window
// it is made for, painted in the theme of that window and following it while open (a window does not
// take its parent's palette on its own).
#pragma once

#include "KelvoUI/design/DesignTokens.hpp"

#include <QDialog>

#include <optional>

namespace kelvo::app {

class PlanBlatt : public QDialog {
    Q_OBJECT
public:
    explicit PlanBlatt(QWidget* fenster);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void themaAbgleichen();

    std::optional<ui::DesignTokens::Theme> angewandt_;
};

} // namespace kelvo::app
