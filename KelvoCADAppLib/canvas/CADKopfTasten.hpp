// The canvas keys of the step bar and the command palette, taken before the widgets see them and only
// for the canvas' own active window: "/" opens the palette unless a text input has the keyboard (the
// slash stays text there); Ctrl+Escape closes an open palette, and otherwise aborts a running arc or
// mirror while the step bar offers that abort.
#pragma once

#include "KelvoCADAppLib/canvas/CADAnwendungsFilter.hpp"

#include <functional>

class QKeyEvent;

namespace kelvo::app {

class ZeichenflaecheView;

class CADKopfTasten : public CADAnwendungsFilter {
    Q_OBJECT
public:
    explicit CADKopfTasten(ZeichenflaecheView& canvas);

    // The action a key press takes, or none when the key passes; deciding changes nothing.
    std::function<void()> tastenAktion(const QKeyEvent& taste) const;

    // Whether another part of the canvas takes typed characters first (the typed measure field): then
    // the slash is its input and does not open the palette.
    std::function<bool()> zeichenGehenVor;

protected:
    bool eventFilter(QObject* empfaenger, QEvent* event) override;

private:
    ZeichenflaecheView& canvas_;
};

} // namespace kelvo::app
