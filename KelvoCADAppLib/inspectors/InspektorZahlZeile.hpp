// An inspector's number row made from a field of its record's table: label, unit, value, step and
// symbol come from the table's row, and a finished entry goes to the controller's setter of that
// field. The inspectors hold no rule of such a field.
#pragma once

#include "KelvoCAD/operations/CADZahlFeld.hpp"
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

class MMEingabe;

// The row of `feld` showing `element`'s value; the controller and `feld` (the tables' rows are
// static) must outlive it. Made for every kind whose table has rows.
template <typename R>
MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController& controller, const R& element,
                              const cad::CADZahlFeld<R>& feld, std::optional<CADFokusZiel> fokusZiel = {},
                              QWidget* parent = nullptr);

// The row shows a new model value (MMEingabe::setWert, without its header here).
void zeigeWert(MMEingabe& zeile, double wert);

// The value as the field's row shows it (an angle in the user's system).
template <typename R>
double anzeigeWert(const cad::CADWerkzeugController& controller, const R& element,
                   const cad::CADZahlFeld<R>& feld);

// An inspector's rows of one table: each made by option, all refreshed through the table's getters,
// so a refresh names no field. Used only while the rows (the inspector's widgets) live.
template <typename R> class InspektorZahlZeilen {
public:
    InspektorZahlZeilen(cad::CADWerkzeugController& controller, std::span<const cad::CADZahlFeld<R>> tabelle)
        : controller_(&controller)
        , tabelle_(tabelle) {}

    // The row of the field with that option (which the table must have).
    MMEingabe* zeile(const R& element, std::string_view option, std::optional<CADFokusZiel> fokusZiel = {},
                     QWidget* parent = nullptr) {
        const cad::CADZahlFeld<R>& feld = cad::zahlFeldMit(tabelle_, option);
        MMEingabe* z = inspektorZahlZeile(*controller_, element, feld, fokusZiel, parent);
        zeilen_.push_back({z, &feld});
        return z;
    }

    // The row made for the option; null when none was.
    MMEingabe* gemacht(std::string_view option) const {
        for (const auto& [z, feld] : zeilen_)
            if (feld->option == option) return z;
        return nullptr;
    }

    void aktualisiere(const R& element) const {
        for (const auto& [z, feld] : zeilen_)
            zeigeWert(*z, anzeigeWert(*controller_, element, *feld));
    }

private:
    cad::CADWerkzeugController* controller_;
    std::span<const cad::CADZahlFeld<R>> tabelle_;
    std::vector<std::pair<MMEingabe*, const cad::CADZahlFeld<R>*>> zeilen_;
};

} // namespace kelvo::app
