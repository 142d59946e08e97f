/*
 * Shows a coordinator's waiting requests one at a time in a message box that does not block. Each
 * published change queues a refresh, which opens a box unless one is already up. A pressed button
 * hands its decision to the coordinator, and the end of the box reports the shown id and queues
 * the next refresh. dialog_ and refreshScheduled_ keep it to one box and one pending refresh.
 */
#include "KelvoUI/qt/windows/LinkedObjectUpdateAlert.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QString>

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

LinkedObjectUpdateAlert::LinkedObjectUpdateAlert(QWidget* view,
                                                 interop::LinkedObjectUpdateCoordinator& coordinator)
    : QObject(view)
    , view_(view)
    , coordinator_(coordinator) {
    subscription_ =
        coordinator_.pendingRequestsPublisher().subscribe([this](const auto&) { scheduleRefresh(); });
    // Covers requests that were waiting before the subscription; a second call in the same turn
    // collapses into one refresh.
    scheduleRefresh();
}

LinkedObjectUpdateAlert::~LinkedObjectUpdateAlert() {
    // The callback captures this, so it is cancelled before anything else is torn down.
    subscription_.cancel();
    if (dialog_) {
        // Going with the view is no answer: leave the request waiting.
        dialog_->disconnect(this);
        // The box is a child of the view, not of this object, so it has to be deleted here.
        delete dialog_.data();
    }
}

void LinkedObjectUpdateAlert::scheduleRefresh() {
    // Coordinator changes arrive inside button handlers; act once the event loop is back.
    if (refreshScheduled_) return;
    refreshScheduled_ = true;
    // With this as the context object, Qt drops the queued call if the object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

void LinkedObjectUpdateAlert::refresh() {
    // Cleared before any work, so a change arriving during the refresh can queue another.
    refreshScheduled_ = false;
    if (dialog_ || !coordinator_.isAlertPresented()) return;
    const auto request = *coordinator_.presentedRequest();
    const auto content = interop::LinkedObjectUpdateCoordinator::alertContent(request);
    // closed reports this stored id, not whatever the coordinator presents by then.
    shownRequestID_ = request.id;

    auto* box = new QMessageBox(view_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(qt(content.title));
    box->setText(qt(content.title));
    box->setInformativeText(qt(content.message));
    KelvoMeldungsTexte::schlicht(*box);
    QPushButton* first = nullptr;
    for (const auto& button : content.buttons) {
        const bool cancel = button.role == interop::LinkedObjectUpdateAlertContent::Role::cancel;
        QPushButton* pushButton =
            box->addButton(qt(button.title), cancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        pushButton->setProperty("kelvoDecision", static_cast<int>(button.decision));
        if (cancel) box->setEscapeButton(pushButton);
        if (!first) first = pushButton;
        const auto decision = button.decision;
        // The request is captured by value because the box outlives this call.
        connect(pushButton, &QAbstractButton::clicked, this,
                [this, request, decision] { coordinator_.decide(decision, request); });
    }
    box->setDefaultButton(first);
    connect(box, &QDialog::finished, this, [this] { closed(); });
    dialog_ = box;
    box->open();
}

void LinkedObjectUpdateAlert::closed() {
    // WA_DeleteOnClose deletes the box only later. Left set, the pointer would make the next
    // refresh return early.
    dialog_ = nullptr;
    coordinator_.alertDidClose(shownRequestID_);
    scheduleRefresh(); // the next waiting request, if any
}

LinkedObjectUpdateAlert* linkedObjectUpdateAlert(QWidget* view) {
    return new LinkedObjectUpdateAlert(view);
}

} // namespace kelvo::ui
