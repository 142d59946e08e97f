#include "KelvoCADAppLib/inspectors/InspektorZahlZeile.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/controls/KelvoFieldSymbol.hpp"

namespace kelvo::app {

namespace inspektor_zahl_zeile {

QString einheitText(cad::CADFeldEinheit einheit) {
    switch (einheit) {
    case cad::CADFeldEinheit::mm:
        return mmSuffix();
    }
    return {};
}

} // namespace inspektor_zahl_zeile

void zeigeWert(MMEingabe& zeile, double wert) {
    zeile.setWert(wert);
}

template <typename R>
MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController& controller, const R& element,
                              const cad::CADZahlFeld<R>& feld, std::optional<CADFokusZiel> fokusZiel,
                              QWidget* parent) {
    cad::CADWerkzeugController* c = &controller;
    const UUID id = element.id;
    const cad::CADZahlFeld<R>* f = &feld; // a row of a static table
    std::optional<ui::KelvoFieldSymbol> symbol;
    if (!feld.zeile.symbol.empty())
        symbol = ui::KelvoFieldSymbol::zeichen(
            QString::fromUtf8(feld.zeile.symbol.data(), qsizetype(feld.zeile.symbol.size())));
    return new MMEingabe(
        inspektorText(feld.labelSchluessel), feld.lies(element),
        [c, id, f](double wert) { c->setzeZahlFeld(id, *f, wert); }, fokusZiel,
        inspektor_zahl_zeile::einheitText(feld.einheit), symbol, feld.zeile.schritt, parent);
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
