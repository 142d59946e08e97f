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

// Drags in the 3D view. The view hands a left press over first; a press the controller takes runs a
// drag until its release or Escape. Points are view coordinates of a view of the given size.
class DreiDZugSteuerung {
public:
    virtual ~DreiDZugSteuerung() = default;
    // True while a drag runs.
    virtual bool zugLaeuft() const = 0;
    // Starts a drag when the first hit under the point yields a target; false when it does not.
    virtual bool druecken(DreiDPunkt punkt, double breite, double hoehe) = 0;
    virtual void aktualisiere(DreiDPunkt punkt, double breite, double hoehe) = 0;
    // The release; commits the value.
    virtual void beende(bool commit) = 0;
    // Escape; puts everything back.
    virtual void abbruch() = 0;
    // A press and release without movement that started no drag.
    virtual void geklickt(DreiDPunkt punkt, double breite, double hoehe) = 0;
};

} // namespace kelvo::app
