/*
 * Ties an element's hover to the shared tooltip presenter. The modifier is a child of the element
 * and filters its events: Enter hands the current content, theme and frame to the presenter, Leave
 * cancels. The kelvoTooltip functions are the way in and keep one modifier per element by updating
 * the one they find.
 */
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "KelvoUI/qt/controls/KelvoTooltipWindow.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoTooltipModifier::KelvoTooltipModifier(QWidget* element, const KelvoTooltipContent& content)
    : QObject(element)
    , element_(element)
    , inhalt_(content) {
    setObjectName(QStringLiteral("kelvo.tooltipModifier"));
    element->installEventFilter(this);
    setInhalt(content);
}

// A tooltip already pending or visible keeps the content it was scheduled with; the next Enter
// takes the new one.
void KelvoTooltipModifier::setInhalt(const KelvoTooltipContent& content) {
    inhalt_ = content;
    element_->setAccessibleDescription(content.text);
}

bool KelvoTooltipModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == element_) {
        if (event->type() == QEvent::Enter) {
            std::optional<QRect> rahmen;
            QWindow* fenster = nullptr;
            // Only a widget shown in a window has a frame on screen; otherwise the pointer anchors it.
            if (element_->isVisible() && element_->window()->windowHandle() != nullptr) {
                // Global coordinates, because the tooltip is a window of its own outside the
                // element's tree.
                rahmen = QRect(element_->mapToGlobal(QPoint(0, 0)), element_->size());
                fenster = element_->window()->windowHandle();
            }
            KelvoTooltipWindow::shared().scheduleShow(inhalt_, kelvoTheme(element_), rahmen, fenster,
                                                      KelvoTooltipWindow::verzoegerungMs);
        } else if (event->type() == QEvent::Leave) {
            KelvoTooltipWindow::shared().cancel();
        }
    }
    // The base returns false, so the element still receives its own Enter and Leave.
    return QObject::eventFilter(watched, event);
}

KelvoTooltipModifier* kelvoTooltip(QWidget* element, const KelvoTooltipContent& content) {
    // Direct children only: a deeper search could find the modifier of a nested widget, and a
    // tooltip set on a row would overwrite the one on its caption.
    if (auto* vorhanden = element->findChild<KelvoTooltipModifier*>(QStringLiteral("kelvo.tooltipModifier"),
                                                                    Qt::FindDirectChildrenOnly)) {
        vorhanden->setInhalt(content);
        return vorhanden;
    }
    return new KelvoTooltipModifier(element, content);
}

KelvoTooltipModifier* kelvoTooltip(QWidget* element, const QString& text) {
    return kelvoTooltip(element, KelvoTooltipContent::simple(text));
}

} // namespace kelvo::ui
