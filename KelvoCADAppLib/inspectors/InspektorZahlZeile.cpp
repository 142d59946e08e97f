/*
 * Turns one row of a number-field table into an MMEingabe and computes the value that row shows.
 * The table row decides which of two forms is built: one with step buttons, or a plain field with
 * optional unit and symbol. Both forms send a finished entry to the controller's setzeZahlFeld by
 * element id. anzeigeWert serves the first display as well as later refreshes, so both show the
 * same number.
 */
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
    case cad::CADFeldEinheit::m:
        return QStringLiteral("m");
    case cad::CADFeldEinheit::grad:
        return QStringLiteral("°");
    case cad::CADFeldEinheit::keine:
        return {};
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// A field without a unit gets no suffix at all, which is not the same as an empty suffix text.
std::optional<QString> einheitAnhang(cad::CADFeldEinheit einheit) {
    if (einheit == cad::CADFeldEinheit::keine) return std::nullopt;
    return einheitText(einheit);
}

// A literal label is shown as it stands; any other is a key looked up by inspektorText. The size
// is passed along because a string_view need not end in a null character.
QString titel(std::string_view label, bool woertlich) {
    return woertlich ? QString::fromUtf8(label.data(), qsizetype(label.size())) : inspektorText(label);
}

} // namespace inspektor_zahl_zeile

template <typename R>
double anzeigeWert(const cad::CADWerkzeugController& controller, const R& element,
                   const cad::CADZahlFeld<R>& feld) {
    // A field with its own path is read through it alone: feld.lies is not called and no angle
    // conversion is added here.
    if (feld.weg) return feld.weg->lies(controller, element);
    const double wert = feld.lies(element);
    return feld.zeile.anzeige == cad::CADFeldAnzeige::benutzerWinkel ? controller.winkelAnzeige(wert) : wert;
}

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
    // Passes on the number as the row holds it, so an angle shown in the user's system also goes
    // to the controller in that system.
    const auto setze = [c, id, f](double wert) { c->setzeZahlFeld(id, *f, wert); };
    const QString titel = inspektor_zahl_zeile::titel(feld.labelSchluessel, feld.zeile.titelWoertlich);
    // A raster kind selects the form with step buttons. It returns early, so the focus target,
    // symbol, unit suffix and fixed step of the field play no part in it.
    if (!feld.zeile.rasterArt.empty()) {
        const std::string art(feld.zeile.rasterArt);
        const std::string option(feld.option);
        MMEingabe::Rasterschritte r;
        // Asked anew at each button press, so a changed grid step applies at once. With a step of
        // 50, plus takes 100 to 150, or to 600 with Shift held.
        r.raster = [c] { return c->rasterSchrittMm(); };
        r.grad = feld.einheit == cad::CADFeldEinheit::grad;
        // Makes the row itself refuse 0 and negative numbers, before the controller is called.
        r.positiv = feld.pruefung == cad::CADFeldPruefung::positiv;
        // An art of x and an option of y give the log prefix cad_xfeld and the object name
        // kelvocad.x.y.
        r.meldung = "cad_" + art + "feld";
        r.name = option;
        r.objektName = QString::fromStdString("kelvocad." + art + "." + option);
        return new MMEingabe(titel, anzeigeWert(controller, element, feld), setze, std::move(r), parent);
    }
    // The length glyph wins over a symbol text. With neither, symbol stays empty and MMEingabe
    // builds its labelled number field, which does not use schritt.
    std::optional<ui::KelvoFieldSymbol> symbol;
    if (feld.zeile.glyph == cad::CADFeldGlyph::laenge)
        symbol = ui::KelvoFieldSymbol::glyph(ui::KelvoGlyph::arrowLeftRight);
    else if (!feld.zeile.symbol.empty())
        symbol = ui::KelvoFieldSymbol::zeichen(
            QString::fromUtf8(feld.zeile.symbol.data(), qsizetype(feld.zeile.symbol.size())));
    return new MMEingabe(titel, anzeigeWert(controller, element, feld), setze, fokusZiel,
                         inspektor_zahl_zeile::einheitAnhang(feld.einheit), symbol, feld.zeile.schritt,
                         parent);
}

#define KELVO_ZAHL_ZEILE(Typ)                                                                                \
    template MMEingabe* inspektorZahlZeile(cad::CADWerkzeugController&, const Typ&,                          \
                                           const cad::CADZahlFeld<Typ>&, std::optional<CADFokusZiel>,        \
                                           QWidget*);                                                        \
    template double anzeigeWert(const cad::CADWerkzeugController&, const Typ&, const cad::CADZahlFeld<Typ>&);

// A kind whose number fields are to be shown needs a line here, since the template bodies are
// visible only in this file.
KELVO_ZAHL_ZEILE(cad::Wand)
KELVO_ZAHL_ZEILE(cad::Oeffnung)
KELVO_ZAHL_ZEILE(cad::Raum)
KELVO_ZAHL_ZEILE(cad::CADLinie)
KELVO_ZAHL_ZEILE(cad::CADBogen)
KELVO_ZAHL_ZEILE(cad::CADPolylinie)
KELVO_ZAHL_ZEILE(cad::CADSymbol)
KELVO_ZAHL_ZEILE(cad::CADTreppe)
KELVO_ZAHL_ZEILE(cad::CADDach)
KELVO_ZAHL_ZEILE(cad::CADSchnitt)
KELVO_ZAHL_ZEILE(cad::Bemassung)
KELVO_ZAHL_ZEILE(cad::CADKoerper)

#undef KELVO_ZAHL_ZEILE

} // namespace kelvo::app
