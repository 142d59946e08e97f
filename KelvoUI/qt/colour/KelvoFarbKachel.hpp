// One swatch: a sharp 14 px square in the colour at its own opacity (nothing behind it), outlined in
// the system accent at 2 px while marked, else in the theme's separator at 0.5 px. Its name is the
// tooltip and the accessible name; a click hands the colour to the grid.
#pragma once

#include <QAbstractButton>

#include "KelvoUI/design/DesignTokens.hpp"

namespace kelvo::ui {

class KelvoFarbKachel : public QAbstractButton {
    Q_OBJECT
public:
    KelvoFarbKachel(const DesignTokens::KelvoColor& farbe, const QString& name, QWidget* parent = nullptr);

    const DesignTokens::KelvoColor& farbe() const { return farbe_; }
    const QString& name() const { return name_; }
    bool markiert() const { return markiert_; }
    void setMarkiert(bool markiert);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DesignTokens::KelvoColor farbe_;
    QString name_;
    bool markiert_ = false;
};

} // namespace kelvo::ui
