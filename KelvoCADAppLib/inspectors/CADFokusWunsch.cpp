/*
 * Couples a field to the controller's focus wish through two triggers, the field's Show event and
 * a subscription, which both end in einloesen. That method only compares; the lambda it queues
 * consumes the wish and sets the focus.
 */
#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace kelvo::app {

CADFokusWunschModifier::CADFokusWunschModifier(QWidget* feld, const CADFokusZiel& ziel,
                                               std::function<void()> fokussieren)
    : QObject(feld)
    , feld_(feld)
    , ziel_(ziel)
    , fokussieren_(std::move(fokussieren)) {
    feld_->installEventFilter(this);
    // Told after the new wish is stored, whatever it is.
    abo_ = ziel_.controller->inspektorFokus.beobachte(
        [this](const std::optional<cad::CADInspektorFeld>&) { einloesen(); });
}

void CADFokusWunschModifier::einloesen() {
    if (ziel_.controller->inspektorFokus() != ziel_.feld) return;
    // With this as context, Qt drops the queued call if the field and its modifier are destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Another field may have taken the wish since the comparison, so the focus moves only
            // if consuming succeeds.
            if (ziel_.controller->fokusEinloesen(ziel_.feld) && fokussieren_) fokussieren_();
        },
        Qt::QueuedConnection);
}

bool CADFokusWunschModifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == feld_ && event->type() == QEvent::Show) einloesen();
    return QObject::eventFilter(watched, event);
}

CADFokusWunschModifier* cadFokusWunsch(QWidget* feld, const std::optional<CADFokusZiel>& ziel,
                                       std::function<void()> fokussieren) {
    if (!ziel || !ziel->controller) return nullptr;
    return new CADFokusWunschModifier(feld, *ziel, std::move(fokussieren));
}

} // namespace kelvo::app
