/*
 * Builds the pop-up, segment and switch rows for one choice field and wires each to the
 * controller. What ties the parts together is the index of a choice in the field's table:
 * eintraege gives it to each entry, feld.lies returns it for the element, and setzer sends the
 * picked one back. The zeigeWahl overloads carry a model change the other way, into an existing
 * row. The templates are defined here and instantiated at the end for the listed kinds.
 */
#include "KelvoCADAppLib/inspectors/InspektorWahlZeile.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"

namespace kelvo::app {

namespace inspektor_wahl_zeile {

// The choices by their labels, each standing for its place in the table.
template <typename R> std::vector<ui::KelvoAuswahl> eintraege(const cad::CADWahlFeld<R>& feld) {
    std::vector<ui::KelvoAuswahl> e;
    // The value of an entry is its position, so the third choice carries 2 and a pick of it comes
    // back as 2.
    for (std::size_t i = 0; i < feld.wahlen.size(); ++i)
        e.push_back({inspektorText(feld.wahlen[i].labelSchluessel), static_cast<int>(i)});
    return e;
}

// A picked entry's value back to the controller's setter of the field.
template <typename R>
auto setzer(cad::CADWerkzeugController& controller, const R& element, const cad::CADWahlFeld<R>& feld) {
    cad::CADWerkzeugController* c = &controller;
    // The id is kept rather than the element, because the reference may be gone by the time the
    // user picks something.
    const UUID id = element.id;
    const cad::CADWahlFeld<R>* f = &feld; // a row of a static table
    return [c, id, f](const QVariant& wert) {
        // toInt undoes the cast made in eintraege; the switch row passes its 0 or 1 through the
        // same path.
        c->setzeWahlFeld(id, *f, static_cast<std::size_t>(wert.toInt()));
    };
}

} // namespace inspektor_wahl_zeile

template <typename R>
ui::KelvoSelectRow* inspektorWahlMenue(cad::CADWerkzeugController& controller, const R& element,
                                       const cad::CADWahlFeld<R>& feld, QWidget* parent) {
    auto* zeile =
        new ui::KelvoSelectRow(inspektorText(feld.labelSchluessel), inspektor_wahl_zeile::eintraege(feld),
                               static_cast<int>(feld.lies(element)), parent);
    // With the row itself as context object, the connection ends when the row is destroyed.
    QObject::connect(zeile, &ui::KelvoSelectRow::selectionChanged, zeile,
                     inspektor_wahl_zeile::setzer(controller, element, feld));
    return zeile;
}

template <typename R>
ui::KelvoSegmentRow* inspektorWahlSegmente(cad::CADWerkzeugController& controller, const R& element,
                                           const cad::CADWahlFeld<R>& feld, QWidget* parent) {
    auto* zeile =
        new ui::KelvoSegmentRow(inspektorText(feld.labelSchluessel), inspektor_wahl_zeile::eintraege(feld),
                                static_cast<int>(feld.lies(element)), parent);
    QObject::connect(zeile, &ui::KelvoSegmentRow::selectionChanged, zeile,
                     inspektor_wahl_zeile::setzer(controller, element, feld));
    return zeile;
}

// Fits only a field of two choices, since the switch can send no index but 0 and 1.
template <typename R>
ui::KelvoToggleRow* inspektorWahlSchalter(cad::CADWerkzeugController& controller, const R& element,
                                          const cad::CADWahlFeld<R>& feld, QWidget* parent) {
    // Choice 0 shows as on and any other index as off.
    auto* zeile = new ui::KelvoToggleRow(inspektorText(feld.labelSchluessel), feld.lies(element) == 0,
                                         std::nullopt, parent);
    const auto setze = inspektor_wahl_zeile::setzer(controller, element, feld);
    // Turns the switch state back into an index: on sends 0, off sends 1, the reverse of the
    // comparison above.
    QObject::connect(zeile, &ui::KelvoToggleRow::toggled, zeile,
                     [setze](bool an) { setze(QVariant(an ? 0 : 1)); });
    return zeile;
}

void zeigeWahl(ui::KelvoSelectRow& zeile, std::size_t wahl) {
    zeile.setSelection(static_cast<int>(wahl));
}

void zeigeWahl(ui::KelvoSegmentRow& zeile, std::size_t wahl) {
    zeile.setSelection(static_cast<int>(wahl));
}

// Uses the same mapping as inspektorWahlSchalter; the two must change together, or a refresh would
// show the opposite of what was picked.
void zeigeWahl(ui::KelvoToggleRow& zeile, std::size_t wahl) {
    zeile.setOn(wahl == 0);
}

// Callers see only the declarations in the header, so a kind without an instantiation here
// compiles but fails to link.
#define KELVO_WAHL_ZEILE(Typ)                                                                                \
    template ui::KelvoSelectRow* inspektorWahlMenue(cad::CADWerkzeugController&, const Typ&,                 \
                                                    const cad::CADWahlFeld<Typ>&, QWidget*);                 \
    template ui::KelvoSegmentRow* inspektorWahlSegmente(cad::CADWerkzeugController&, const Typ&,             \
                                                        const cad::CADWahlFeld<Typ>&, QWidget*);             \
    template ui::KelvoToggleRow* inspektorWahlSchalter(cad::CADWerkzeugController&, const Typ&,              \
                                                       const cad::CADWahlFeld<Typ>&, QWidget*);

KELVO_WAHL_ZEILE(cad::Wand)
KELVO_WAHL_ZEILE(cad::Oeffnung)
KELVO_WAHL_ZEILE(cad::Raum)
KELVO_WAHL_ZEILE(cad::CADPolylinie)
KELVO_WAHL_ZEILE(cad::CADSchnitt)

#undef KELVO_WAHL_ZEILE

} // namespace kelvo::app
