#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoFieldSymbol.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kelvo::app {

namespace inspektor_zahl_zeile {

// One controller change per record kind.
void aendere(cad::CADWerkzeugController& c, const UUID& id, const std::function<void(cad::Wand&)>& f) {
    c.aktualisiereWand(id, f);
}
void aendere(cad::CADWerkzeugController& c, const UUID& id, const std::function<void(cad::Oeffnung&)>& f) {
    c.aktualisiereOeffnung(id, f);
}
void aendere(cad::CADWerkzeugController& c, const UUID& id, const std::function<void(cad::Raum&)>& f) {
    c.aktualisiereRaum(id, f);
}

QString einheitText(cad::CADFeldEinheit einheit) {
    switch (einheit) {
    case cad::CADFeldEinheit::mm:
        return mmSuffix();
    }
    return {};
}

} // namespace inspektor_zahl_zeile

template <typename R>
MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController& controller, const R& element,
                              const cad::CADZahlFeld<R>& feld, std::optional<CADFokusZiel> fokusZiel,
                              QWidget* parent) {
    cad::CADWerkzeugController* c = &controller;
    const UUID id = element.id;
    const double untergrenze = feld.zeile.untergrenze;
    const auto setze = feld.setze;
    std::optional<ui::KelvoFieldSymbol> symbol;
    if (!feld.zeile.symbol.empty())
        symbol = ui::KelvoFieldSymbol::zeichen(
            QString::fromUtf8(feld.zeile.symbol.data(), qsizetype(feld.zeile.symbol.size())));
    return new MMEingabe(
        inspektorText(feld.labelSchluessel), feld.lies(element),
        [c, id, untergrenze, setze](double wert) {
            // A field open downwards takes the value as typed.
            const double v = std::isfinite(untergrenze) ? std::max(untergrenze, wert) : wert;
            inspektor_zahl_zeile::aendere(*c, id, std::function<void(R&)>([v, setze](R& r) { setze(r, v); }));
        },
        fokusZiel, inspektor_zahl_zeile::einheitText(feld.einheit), symbol, feld.zeile.schritt, parent);
}

template MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController&, const cad::Wand&,
                                       const cad::CADZahlFeld<cad::Wand>&, std::optional<CADFokusZiel>,
                                       QWidget*);
template MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController&, const cad::Oeffnung&,
                                       const cad::CADZahlFeld<cad::Oeffnung>&, std::optional<CADFokusZiel>,
                                       QWidget*);
template MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController&, const cad::Raum&,
                                       const cad::CADZahlFeld<cad::Raum>&, std::optional<CADFokusZiel>,
                                       QWidget*);

} // namespace kelvo::app
