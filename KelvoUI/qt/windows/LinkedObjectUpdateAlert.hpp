// Shows the update coordinator's presented request as an alert with four answers. What is shown and what
// closing does are the coordinator's; this only presents it.
#pragma once

#include "KelvoInteropKit/linked/LinkedObjectUpdateCoordinator.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvo::ui {

class LinkedObjectUpdateAlert : public QObject {
    Q_OBJECT

public:
    // Attached to `view` (its parent and the alert's); shows itself whenever requests wait.
    explicit LinkedObjectUpdateAlert(QWidget* view, interop::LinkedObjectUpdateCoordinator& coordinator =
                                                        interop::LinkedObjectUpdateCoordinator::shared());
    ~LinkedObjectUpdateAlert() override;

    // The alert on screen, if any.
    QMessageBox* dialog() const { return dialog_; }

private:
    void scheduleRefresh();
    void refresh();
    void closed();

    QWidget* view_;
    interop::LinkedObjectUpdateCoordinator& coordinator_;
    reactive::Subscription subscription_;
    QPointer<QMessageBox> dialog_;
    UUID shownRequestID_;
    bool refreshScheduled_ = false;
};

// The alert attached to the view, owned by it.
LinkedObjectUpdateAlert* linkedObjectUpdateAlert(QWidget* view);

} // namespace kelvo::ui
