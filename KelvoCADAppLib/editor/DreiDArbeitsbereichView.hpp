// The 3D work area: the 3D view alone, filling the area, with its own defaults.
#pragma once

#include <QWidget>

#include <memory>

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class DreiDView;

class DreiDArbeitsbereichView : public QWidget {
    Q_OBJECT
public:
    explicit DreiDArbeitsbereichView(std::shared_ptr<cad::CADWerkzeugController> controller,
                                     QWidget* parent = nullptr);

    // Null on a platform without OpenGL (the offscreen tests), where a stand-in shows.
    DreiDView* dreiD() const { return dreiD_; }

private:
    std::shared_ptr<cad::CADWerkzeugController> controller_;
    DreiDView* dreiD_ = nullptr;
};

} // namespace kelvo::app
