/*
 * Turns a burst of controller announcements into one queued Qt signal, using a flag that marks a
 * delivery as pending.
 */
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <QMetaObject>

namespace kelvo::app {

CADControllerBruecke::CADControllerBruecke(cad::CADWerkzeugController& controller, QObject* parent)
    : QObject(parent)
    , controller_(controller) {
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        if (angemeldet_) return;
        angemeldet_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the emit, so a change made by a receiver queues another delivery.
                angemeldet_ = false;
                emit geaendert();
            },
            Qt::QueuedConnection);
    });
}

} // namespace kelvo::app
