// A small on/off switch: a track in the accent colour when on, with a round knob.
#pragma once

#include <QAbstractButton>

namespace kelvo::ui {

class KelvoSchalter : public QAbstractButton {
    Q_OBJECT
public:
    explicit KelvoSchalter(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {26, 15}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvo::ui
