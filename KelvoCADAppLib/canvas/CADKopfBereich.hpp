// The content of the canvas' top overlay: the step bar, the demonstration tile shown while the pointer
// rests on the bar's title, and the command palette, with the keys that open and close it. It follows
// the controller's changes and every redraw of the canvas (gestures change the pending points), one
// event-loop turn later, and rebuilds only what changed.
#pragma once

#include "KelvoCADAppLib/canvas/ZeichenPalette.hpp"

#include <QObject>

class QWidget;

namespace kelvo::app {

class CADBefehlsPaletteBox;
class CADDemoKachelRahmen;
class CADKopfTasten;
class CADSchrittLeiste;
class ZeichenflaecheView;

class CADKopfBereich : public QObject {
    Q_OBJECT
public:
    // Adds its widgets to `slot`, the canvas' top overlay.
    CADKopfBereich(ZeichenflaecheView& canvas, QWidget* slot);

    CADSchrittLeiste* schrittLeiste() const { return leiste_; }
    CADDemoKachelRahmen* demoKachel() const { return demo_; }
    CADBefehlsPaletteBox* befehlsPalette() const { return palette_; }
    CADKopfTasten* tasten() const { return tasten_; }

    // Everything follows the canvas state and the controller now.
    void aktualisiere();
    // Opening keeps an open palette open; either way its search field takes the keyboard.
    void paletteOeffnen();
    void paletteSchliessen();

    ZeichenPalette::BefehlAusfuehrer befehlAusfuehrer;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void planen();
    void schweben(bool an);
    void gemeldet();

    ZeichenflaecheView& canvas_;
    CADSchrittLeiste* leiste_;
    CADDemoKachelRahmen* demo_;
    CADBefehlsPaletteBox* palette_;
    CADKopfTasten* tasten_;
    bool geplant_ = false;
};

} // namespace kelvo::app
