// What the 3D pane shows, without the window: the installed scene, which camera looks (the scene's
// own or the focus camera), whether the user has moved the camera since the scene came, and the size
// the scene camera was last fitted for. The pane widget draws it; the viewport coordinator changes it.
#pragma once

#include "KelvoCAD/scene/CADSzene.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace kelvo::app {

class DreiDSzenenAnsicht {
public:
    enum class Blickpunkt { keiner, szenenKamera, fokusKamera };

    // Installs a scene: the camera counts as neither moved nor fitted, the focus camera goes, the
    // scene's camera looks, and a layout pass is asked for.
    void szeneSetzen(cad::CADSzene szene);
    const std::optional<cad::CADSzene>& szene() const { return szene_; }
    // For writing: counts as a change of the picture.
    cad::CADSzene* szeneZeiger() {
        ++stand_;
        return szene_ ? &*szene_ : nullptr;
    }

    Blickpunkt blickpunkt() const { return blickpunkt_; }
    // The camera that looks now; none without a scene.
    const cad::CADSzenenKamera* blickKamera() const;
    // For writing: counts as a change of the picture.
    cad::CADSzenenKamera* blickKamera();

    // Makes the given camera the focus camera and the one that looks. Needs a scene.
    void fokusSetzen(const cad::CADSzenenKamera& kamera);
    const std::optional<cad::CADSzenenKamera>& fokusKamera() const { return fokusKamera_; }

    // The fit after a layout pass: nothing once the user moved the camera, for a size of 10 or less
    // on either side, for the size fitted last, or while the focus camera looks. True when fitted.
    bool einpassen(double breite, double hoehe);
    bool kameraBewegt() const { return kameraBewegt_; }
    void kameraBewegtMelden() { kameraBewegt_ = true; }
    std::pair<double, double> eingepasstFuer() const { return eingepasstFuer_; }
    // The installed scene's camera was fitted for this size already, where the scene was built: the fit
    // walks every vertex, so a big scene brings it along rather than making the main thread do it.
    void eingepasstMelden(double breite, double hoehe) { eingepasstFuer_ = {breite, hoehe}; }

    // Goes up with everything that can change the picture: a new scene, a fit, a focus camera and
    // every hand-out of the scene or the looking camera for writing. The pane does not draw the same
    // picture twice.
    std::uint64_t stand() const { return stand_; }
    // Names the installed scene, unique in the process: changes only with `szeneSetzen`.
    std::uint64_t szenenNummer() const { return szenenNummer_; }

    // Called when a scene is installed (the widget schedules its layout pass there).
    std::function<void()> layoutAngefordert;

private:
    std::optional<cad::CADSzene> szene_;
    std::optional<cad::CADSzenenKamera> fokusKamera_;
    Blickpunkt blickpunkt_ = Blickpunkt::keiner;
    bool kameraBewegt_ = false;
    std::pair<double, double> eingepasstFuer_{0, 0};
    std::uint64_t stand_ = 0;
    std::uint64_t szenenNummer_ = 0;
};

} // namespace kelvo::app
