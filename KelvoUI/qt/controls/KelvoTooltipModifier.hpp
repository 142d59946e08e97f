// Gives any widget a hover tooltip through the shared presenter: shown 0.6 s after the pointer
// enters, taken away at once when it leaves. The text also becomes the widget's accessible
// description.
#pragma once

#include <QObject>

#include "KelvoUI/qt/controls/KelvoTooltipContent.hpp"

class QWidget;

namespace kelvo::ui {

class KelvoTooltipModifier : public QObject {
    Q_OBJECT
public:
    // Owned by the element; replaces Qt's own tooltip, which would show caller text as rich text.
    KelvoTooltipModifier(QWidget* element, const KelvoTooltipContent& content);

    const KelvoTooltipContent& inhalt() const { return inhalt_; }
    void setInhalt(const KelvoTooltipContent& content);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* element_;
    KelvoTooltipContent inhalt_;
};

// Attaches (or updates) the element's tooltip; also for empty text, which then shows nothing.
KelvoTooltipModifier* kelvoTooltip(QWidget* element, const QString& text);
KelvoTooltipModifier* kelvoTooltip(QWidget* element, const KelvoTooltipContent& content);

} // namespace kelvo::ui
