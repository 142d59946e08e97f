// The parts of a 3D drag the pane needs: the read-out the drag fills (value, angle or length, and
// the pointer in view coordinates, y downwards) and the interface of whoever runs drags in a view.
#pragma once

#include <optional>
#include <string>

namespace kelvo::app {

struct DreiDPunkt {
    double x = 0;
    double y = 0;
    bool operator==(const DreiDPunkt&) const = default;
};

struct CADDreiDZugAnzeige {
    std::optional<double> wert; // the running value; the label shows only while it is set
    bool istWinkel = false;
    std::optional<DreiDPunkt> ort; // the pointer, in the pane's coordinates

    // The label's centre: 56 right of and 28 above the pointer, never nearer the top-left edges than
    // (70, 30); (136, 32) before the pointer is known.
    DreiDPunkt labelMitte() const;
};

class DreiDSzenenWidget;

// Drags in the 3D view. The view asks for a target under a press and hands the drag on.
class DreiDZugSteuerung {
public:
    virtual ~DreiDZugSteuerung() = default;
    // True while a drag runs.
    virtual bool zugLaeuft() const = 0;
    // Starts a drag on the node named `knoten` when it offers one; false when it does not.
    virtual bool zugBeginnen(const std::string& knoten) = 0;
    virtual void zugAktualisieren(DreiDPunkt ort, DreiDSzenenWidget& ansicht) = 0;
    virtual void zugBeenden(bool uebernehmen) = 0;
};

} // namespace kelvo::app
