// The inspector of one selected dimension: its drawing style (with the hint on its handles), its
// terminator or the style's own, its text height, the level of a level mark, and the measure it shows.
#pragma once

#include "KelvoCAD/model/Bemassung.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"

namespace kelvo::app {

class BemassungsInspektor : public ElementInspektor<cad::Bemassung> {
    Q_OBJECT
public:
    BemassungsInspektor(cad::CADWerkzeugController& controller, const cad::Bemassung& bemassung,
                        QWidget* parent = nullptr);

    void aktualisiere(const cad::Bemassung& bemassung);

    ui::KelvoSegmentRow* stil() const { return stil_; }
    // Values: -1 for the style's own terminator, else the form's index.
    ui::KelvoSelectRow* pfeilform() const { return pfeilform_; }
    MMEingabe* texthoehe() const { return texthoehe_; }
    // Only for level marks, else null.
    MMEingabe* kote() const { return kote_; }
    ui::KelvoValueRow* mass() const { return mass_; }

private:
    ui::KelvoSegmentRow* stil_;
    ui::KelvoSelectRow* pfeilform_;
    MMEingabe* texthoehe_;
    MMEingabe* kote_ = nullptr;
    ui::KelvoValueRow* mass_;
};

} // namespace kelvo::app
