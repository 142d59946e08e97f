// The inspector of one selected stair: name, foot point, direction, width, risers, rise and tread as
// rows, the riser, step measure, run length and the opening in the storey above as read-outs, and the
// comfort warnings in orange. Every edit is one controller call that the controller normalises.
#pragma once

#include "KelvoCAD/model/CADTreppe.hpp"
#include "KelvoCADAppLib/inspectors/ElementInspektor.hpp"
#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

#include <cstdint>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace kelvo::app {

namespace TreppeInspektorRechnung {

// The typed riser count as the stair stores it: rounded half away from zero, at most the count a
// document keeps when it is read back; none for a value that is not finite.
std::optional<std::int64_t> steigungenAusEingabe(double wert);
// "175,00 mm", "630 mm", "4200 mm".
QString steigungText(const cad::CADTreppe& t, const cad::CADDocument& d);
QString schrittmassText(const cad::CADTreppe& t, const cad::CADDocument& d);
QString lauflaengeText(const cad::CADTreppe& t, const cad::CADDocument& d);
// "1,23 m² · OG"; none without a storey above.
std::optional<QString> oeffnungText(const cad::CADTreppe& t, const cad::CADDocument& d);
// One text per warning, in the model's order, the value filled in without a locale.
std::vector<QString> warnungTexte(const cad::CADTreppe& t, const cad::CADDocument& d);

} // namespace TreppeInspektorRechnung

class TreppeInspektor : public ElementInspektor<cad::CADTreppe> {
    Q_OBJECT
public:
    TreppeInspektor(cad::CADWerkzeugController& controller, const cad::CADTreppe& treppe,
                    QWidget* parent = nullptr);

    // The stair as it now stands in the document.
    void aktualisiere(const cad::CADTreppe& treppe);
    const cad::CADTreppe& treppe() const { return element_; }

    ui::InspectorSection* sektion() const { return sektion_; }
    CommitTextField* name() const { return name_; }
    MMEingabe* x() const { return x_; }
    MMEingabe* y() const { return y_; }
    MMEingabe* winkel() const { return winkel_; }
    MMEingabe* laufbreite() const { return laufbreite_; }
    MMEingabe* steigungen() const { return steigungen_; }
    MMEingabe* hoehe() const { return hoehe_; }
    MMEingabe* auftritt() const { return auftritt_; }
    QPushButton* auftrittNachRegel() const { return nachRegel_; }
    ui::KelvoValueRow* steigung() const { return steigung_; }
    ui::KelvoValueRow* schrittmass() const { return schrittmass_; }
    ui::KelvoValueRow* lauflaenge() const { return lauflaenge_; }
    // Exactly one of the two is visible: the opening with a storey above, else the note.
    ui::KelvoValueRow* oeffnung() const { return oeffnung_; }
    ui::SidebarEmptyState* keinOberesGeschoss() const { return keinOberes_; }
    // The warning texts as shown, top to bottom.
    std::vector<QLabel*> warnungen() const { return warnungen_; }
    QPushButton* loeschen() const { return loeschen_; }

private:
    void werteZeigen();

    InspektorZahlZeilen<cad::CADTreppe> zahlZeilen_;
    ui::InspectorSection* sektion_;
    CommitTextField* name_;
    MMEingabe* x_;
    MMEingabe* y_;
    MMEingabe* winkel_;
    MMEingabe* laufbreite_;
    MMEingabe* steigungen_;
    MMEingabe* hoehe_;
    MMEingabe* auftritt_;
    QPushButton* nachRegel_;
    ui::KelvoValueRow* steigung_;
    ui::KelvoValueRow* schrittmass_;
    ui::KelvoValueRow* lauflaenge_;
    ui::KelvoValueRow* oeffnung_;
    ui::SidebarEmptyState* keinOberes_;
    QVBoxLayout* warnungsSpalte_;
    std::vector<QLabel*> warnungen_;
    QPushButton* loeschen_;
};

} // namespace kelvo::app
