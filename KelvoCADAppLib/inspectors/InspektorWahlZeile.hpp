// An inspector's choice rows made from a field of its record's table: label and choices come from the
// table's row, and a picked choice goes to the controller's setter of that field. Shown as a pop-up
// menu, as segments, or (a field of two choices) as a switch that is on for the first choice.
#pragma once

#include "KelvoCAD/model/Oeffnung.hpp"
#include "KelvoCAD/model/Raum.hpp"
#include "KelvoCAD/operations/CADWahlFeld.hpp"

#include <span>
#include <string_view>
#include <vector>

class QWidget;

namespace kelvo::cad {
class CADWerkzeugController;
}
namespace kelvo::ui {
class KelvoSegmentRow;
class KelvoSelectRow;
class KelvoToggleRow;
} // namespace kelvo::ui

namespace kelvo::app {

// The rows of `feld` showing `element`'s choice; the controller and `feld` (the tables' rows are
// static) must outlive them. Made for every kind with a choice table.
template <typename R>
ui::KelvoSelectRow* inspektorWahlMenue(cad::CADWerkzeugController& controller, const R& element,
                                       const cad::CADWahlFeld<R>& feld, QWidget* parent = nullptr);
template <typename R>
ui::KelvoSegmentRow* inspektorWahlSegmente(cad::CADWerkzeugController& controller, const R& element,
                                           const cad::CADWahlFeld<R>& feld, QWidget* parent = nullptr);
template <typename R>
ui::KelvoToggleRow* inspektorWahlSchalter(cad::CADWerkzeugController& controller, const R& element,
                                          const cad::CADWahlFeld<R>& feld, QWidget* parent = nullptr);

// The rows show a new model choice, without emitting a change.
void zeigeWahl(ui::KelvoSelectRow& zeile, std::size_t wahl);
void zeigeWahl(ui::KelvoSegmentRow& zeile, std::size_t wahl);
void zeigeWahl(ui::KelvoToggleRow& zeile, std::size_t wahl);

// An inspector's choice rows of one table: each made by option, all refreshed through the table's
// getters. Used only while the rows (the inspector's widgets) live.
template <typename R> class InspektorWahlZeilen {
public:
    InspektorWahlZeilen(cad::CADWerkzeugController& controller, std::span<const cad::CADWahlFeld<R>> tabelle)
        : controller_(&controller)
        , tabelle_(tabelle) {}

    // The row of the field with that option (which the table must have).
    ui::KelvoSelectRow* menue(const R& element, std::string_view option) {
        return merke(menues_, inspektorWahlMenue(*controller_, element, feld(option)), option);
    }
    ui::KelvoSegmentRow* segmente(const R& element, std::string_view option) {
        return merke(segmente_, inspektorWahlSegmente(*controller_, element, feld(option)), option);
    }
    ui::KelvoToggleRow* schalter(const R& element, std::string_view option) {
        return merke(schalter_, inspektorWahlSchalter(*controller_, element, feld(option)), option);
    }

    void aktualisiere(const R& element) const {
        zeige(menues_, element);
        zeige(segmente_, element);
        zeige(schalter_, element);
    }

private:
    template <typename Z> struct Zeile {
        Z* zeile;
        const cad::CADWahlFeld<R>* feld;
    };

    const cad::CADWahlFeld<R>& feld(std::string_view option) const {
        return cad::wahlFeldMit(tabelle_, option);
    }
    template <typename Z> Z* merke(std::vector<Zeile<Z>>& zeilen, Z* z, std::string_view option) {
        zeilen.push_back({z, &feld(option)});
        return z;
    }
    template <typename Z> static void zeige(const std::vector<Zeile<Z>>& zeilen, const R& element) {
        for (const auto& z : zeilen)
            zeigeWahl(*z.zeile, z.feld->lies(element));
    }

    cad::CADWerkzeugController* controller_;
    std::span<const cad::CADWahlFeld<R>> tabelle_;
    std::vector<Zeile<ui::KelvoSelectRow>> menues_;
    std::vector<Zeile<ui::KelvoSegmentRow>> segmente_;
    std::vector<Zeile<ui::KelvoToggleRow>> schalter_;
};

} // namespace kelvo::app
