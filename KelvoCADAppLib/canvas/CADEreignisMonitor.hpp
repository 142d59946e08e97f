// The canvas' keys and shift-click, taken before the widgets see them: one application event filter
// per canvas that acts only on events for its own, active window (other windows' documents are left
// alone, and events without a window pass). Escape first cancels what runs, then keys go into the
// typed measure field, then the selection keys act; a shift-click adds to or removes from the
// selection before the drag gesture sees it. Keys typed into a text input stay there.
#pragma once

#include "KelvoCADAppLib/canvas/CADAnwendungsFilter.hpp"

#include <QPointer>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class ZeichenflaecheView;
class ZeichenMassFeld;

class CADEreignisMonitor : public CADAnwendungsFilter {
    Q_OBJECT
public:
    CADEreignisMonitor(ZeichenflaecheView& canvas, ZeichenMassFeld& massFeld);

protected:
    bool eventFilter(QObject* empfaenger, QEvent* event) override;

private:
    // The action a key press would take, or none when the key passes; deciding changes nothing.
    std::function<void()> tastenAktion(const QKeyEvent& taste) const;
    std::function<void()> auswahlTaste(const QKeyEvent& taste) const;
    bool shiftKlick(QObject* empfaenger, const QMouseEvent& klick);
    // Whether an action of the canvas' window holds the key sequence (then it acts, not the canvas).
    bool fensterAktionHaelt(int tasten) const;

    ZeichenflaecheView& canvas_;
    cad::CADWerkzeugController& c_;
    ZeichenMassFeld& massFeld_;
};

} // namespace kelvo::app
