#include "KelvoCADAppLib/view3d/DreiDKontextMenue.hpp"

#include "KelvoCADAppLib/tools/CADKontextEintraege.hpp"

#include <QMenu>

namespace kelvo::app::DreiDKontextMenue {

QMenu* erstellen(cad::CADWerkzeugController& c, QWidget* eltern) {
    // The 3D view shows the shared entries as its rows of 240 × 26 px.
    QMenu* menue = cadKontextmenueZeilen(CADKontextZiel::dreiD(), &c, eltern);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    return menue;
}

} // namespace kelvo::app::DreiDKontextMenue
