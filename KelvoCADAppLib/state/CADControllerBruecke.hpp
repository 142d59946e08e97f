// The Qt side of one tool controller. The controller announces a change before it stores it, so views
// must not read on the announcement: the bridge collects every announcement of one event-loop turn and
// emits `geaendert` once on the next turn, when all values are stored.
#pragma once

#include "KelvoReactiveKit/Published.hpp"

#include <QObject>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CADControllerBruecke : public QObject {
    Q_OBJECT
public:
    // The controller must outlive the bridge.
    explicit CADControllerBruecke(cad::CADWerkzeugController& controller, QObject* parent = nullptr);

    cad::CADWerkzeugController& controller() const { return controller_; }

signals:
    void geaendert();

private:
    cad::CADWerkzeugController& controller_;
    reactive::Subscription abo_;
    bool angemeldet_ = false;
};

} // namespace kelvo::app
