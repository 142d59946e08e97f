// The ruler corner's settings: the unit of the rulers and whether they show. A change takes effect at
// once through the bindings; there is no confirm or cancel.
#pragma once

#include <QWidget>

#include "KelvoUI/qt/canvas/CanvasRulerSettings.hpp"

class QButtonGroup;
class QCheckBox;

namespace kelvo::ui {

class RulerSettingsForm : public QWidget {
    Q_OBJECT
public:
    explicit RulerSettingsForm(CanvasRulerSettings einstellungen, QWidget* parent = nullptr);

    QButtonGroup* einheiten() const { return einheiten_; }
    QCheckBox* sichtbar() const { return sichtbar_; }

private:
    CanvasRulerSettings einstellungen_;
    QButtonGroup* einheiten_;
    QCheckBox* sichtbar_;
};

} // namespace kelvo::ui
