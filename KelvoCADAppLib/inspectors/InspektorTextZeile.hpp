// An inspector's text row made from a field of its record's table: label and text come from the
// table's row, and a finished entry goes through the table's setter as one controller change.
#pragma once

#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/operations/CADTextFeld.hpp"
#include "KelvoCADAppLib/inspectors/CADFokusWunsch.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}

namespace kelvo::app {

class CommitTextField;

// The row of `feld` showing `element`'s text, its label also its accessible name; the controller and
// `feld` (the tables' rows are static) must outlive it. Made for rooms.
template <typename R>
CommitTextField* inspektorTextZeile(cad::CADWerkzeugController& controller, const R& element,
                                    const cad::CADTextFeld<R>& feld,
                                    std::optional<CADFokusZiel> fokusZiel = {}, QWidget* parent = nullptr);

// The row shows a new model text (CommitTextField::setWert, without its header here).
void zeigeText(CommitTextField& zeile, const std::string& text);

// An inspector's text rows of one table: each made by option, all refreshed through the table's
// getters. Used only while the rows (the inspector's widgets) live.
template <typename R> class InspektorTextZeilen {
public:
    InspektorTextZeilen(cad::CADWerkzeugController& controller, std::span<const cad::CADTextFeld<R>> tabelle)
        : controller_(&controller)
        , tabelle_(tabelle) {}

    // The row of the field with that option (which the table must have).
    CommitTextField* zeile(const R& element, std::string_view option,
                           std::optional<CADFokusZiel> fokusZiel = {}, QWidget* parent = nullptr) {
        const cad::CADTextFeld<R>& feld = cad::textFeldMit(tabelle_, option);
        CommitTextField* z = inspektorTextZeile(*controller_, element, feld, fokusZiel, parent);
        zeilen_.push_back({z, &feld});
        return z;
    }

    void aktualisiere(const R& element) const {
        for (const auto& [z, feld] : zeilen_)
            zeigeText(*z, feld->lies(element));
    }

private:
    cad::CADWerkzeugController* controller_;
    std::span<const cad::CADTextFeld<R>> tabelle_;
    std::vector<std::pair<CommitTextField*, const cad::CADTextFeld<R>*>> zeilen_;
};

} // namespace kelvo::app
