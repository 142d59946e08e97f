// The 3D work area: the scene view filling the pane, its viewport coordinator fed by every change the
// controller publishes, the drag handling its clicks and presses go to, and, while a drag value is
// set, a small read-out of it near the pointer.
#pragma once

#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"
#include "KelvoCADAppLib/view3d/DreiDZug.hpp"
#include "KelvoCADAppLib/view3d/DreiDZugFuehrung.hpp"

#include <QWidget>

#include <memory>

class QLabel;

namespace kelvo::app {

class CADControllerBruecke;
class DreiDSzenenWidget;

class DreiDView : public QWidget {
    Q_OBJECT
public:
    // The controller must outlive the view.
    explicit DreiDView(cad::CADWerkzeugController& controller, QWidget* parent = nullptr);
    // So, and `koordinatorVorbereiten` runs before the first update cycle (tests give their own library
    // geometries there).
    DreiDView(cad::CADWerkzeugController& controller, QWidget* parent,
              const std::function<void(DreiDViewportKoordinator&)>& koordinatorVorbereiten);
    ~DreiDView() override;

    DreiDSzenenWidget& szenenWidget() const { return *widget_; }
    DreiDViewportKoordinator& koordinator() { return koordinator_; }
    CADDreiDZugAnzeige& zugAnzeige() { return zugAnzeige_; }
    DreiDZugFuehrung& zugFuehrung() { return zugFuehrung_; }
    QLabel& messLabel() const { return *label_; }
    // Shown while a big document's scene is built in the background.
    QLabel& aufbauLabel() const { return *aufbau_; }

public slots:
    // One update cycle now (also run for every change the controller publishes).
    void aktualisieren();
    // Shows, moves or hides the read-out after the drag changed it.
    void zugAnzeigeAktualisieren();
    void aufbauAnzeigen();

protected:
    void changeEvent(QEvent* event) override;

private:
    void themaAnwenden();
    // The read-out's name and the build note, again after a language change.
    void beschriften();
    cad::CADWerkzeugController& controller_;
    CADDreiDZugAnzeige zugAnzeige_;
    DreiDViewportKoordinator koordinator_;
    DreiDZugFuehrung zugFuehrung_;
    DreiDSzenenWidget* widget_;
    QLabel* label_;
    QLabel* aufbau_;
    CADControllerBruecke* bruecke_;
    DreiDSzenenBauer bauer_;
};

} // namespace kelvo::app
