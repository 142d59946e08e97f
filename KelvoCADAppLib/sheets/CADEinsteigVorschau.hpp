// The start assistant's two preview pictures of the starter document its answers give: the plan at
// 210 × 150 and the 3D view from the iso camera, ceilings hidden, at 140 × 105. Runs on every change
// of an input, so the 3D context is made once and kept.
#pragma once

#include "KelvoCADAppLib/sheets/CADEinsteigAuswahl.hpp"

#include <QImage>

#include <memory>
#include <optional>
#include <string>

namespace kelvo::render {
class OffscreenRenderer;
}

namespace kelvo::app {

struct CADEinsteigVorschauBilder {
    std::optional<QImage> plan;
    std::optional<QImage> dreiD;
    std::string mass;
};

class CADEinsteigVorschau {
public:
    static constexpr int planBreite = 210, planHoehe = 150;
    static constexpr int dreiDBreite = 140, dreiDHoehe = 105;

    CADEinsteigVorschau();
    ~CADEinsteigVorschau();
    CADEinsteigVorschau(const CADEinsteigVorschau&) = delete;
    CADEinsteigVorschau& operator=(const CADEinsteigVorschau&) = delete;

    // Nothing at all without build parameters or when the builder refuses them; otherwise each
    // picture that could be drawn and the dimension line.
    CADEinsteigVorschauBilder erstelle(const CADEinsteigAuswahl& auswahl);
    // The same without the 3D picture; `dokument` receives the starter document it would show, for
    // dreiD() elsewhere (none when there is no picture to draw).
    CADEinsteigVorschauBilder erstelleOhneDreiD(const CADEinsteigAuswahl& auswahl,
                                                std::optional<cad::CADDocument>& dokument);
    // Any thread, one at a time: the first call makes the 3D context.
    std::optional<QImage> dreiD(const cad::CADDocument& dokument);

private:
    std::unique_ptr<render::OffscreenRenderer> renderer_;
    bool ohneKontext_ = false;
};

} // namespace kelvo::app
