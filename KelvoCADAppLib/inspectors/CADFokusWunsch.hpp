// The receiving end of the controller's focus wish: a field that carries a focus target consumes a
// matching wish once and takes the keyboard focus. The check runs when the field comes on screen and
// whenever the wish changes; the consuming step follows one event-loop turn later, so of two fields
// with the same target only the first to run takes it.
#pragma once

#include "KelvoCAD/controller/CADInspektorFeld.hpp"
#include "KelvoReactiveKit/Published.hpp"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

// The target a field answers to: the document's controller (which must outlive the field) and the
// field kind.
struct CADFokusZiel {
    CADFokusZiel(cad::CADWerkzeugController* controller_, cad::CADInspektorFeld feld_)
        : controller(controller_)
        , feld(feld_) {}

    cad::CADWerkzeugController* controller;
    cad::CADInspektorFeld feld;
};

class CADFokusWunschModifier : public QObject {
    Q_OBJECT
public:
    // Owned by `feld`; `fokussieren` gives the field the keyboard focus.
    CADFokusWunschModifier(QWidget* feld, const CADFokusZiel& ziel, std::function<void()> fokussieren);

    // The check: a pending wish for this field enqueues the consuming step.
    void einloesen();
    const CADFokusZiel& ziel() const { return ziel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* feld_;
    CADFokusZiel ziel_;
    std::function<void()> fokussieren_;
    reactive::Subscription abo_;
};

// Without a target nothing is attached; with one the modifier is, and returned.
CADFokusWunschModifier* cadFokusWunsch(QWidget* feld, const std::optional<CADFokusZiel>& ziel,
                                       std::function<void()> fokussieren);

} // namespace kelvo::app
