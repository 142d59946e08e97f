/*
 * Builds a text row that reads and writes its record through one table field. The row shows the
 * field's getter at first; a committed text is wrapped in the field's setter and handed to the
 * controller with the record's id.
 */
#include "KelvoCADAppLib/inspectors/InspektorTextZeile.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"

#include <functional>

namespace kelvo::app {

namespace inspektor_text_zeile {

// One controller change per record kind, one undo step.
void aendere(cad::CADWerkzeugController& c, const UUID& id, const std::function<void(cad::Raum&)>& f) {
    c.aktualisiereRaum(id, f);
}

} // namespace inspektor_text_zeile

void zeigeText(CommitTextField& zeile, const std::string& text) {
    zeile.setWert(QString::fromStdString(text));
}

template <typename R>
CommitTextField* inspektorTextZeile(cad::CADWerkzeugController& controller, const R& element,
                                    const cad::CADTextFeld<R>& feld, std::optional<CADFokusZiel> fokusZiel,
                                    QWidget* parent) {
    cad::CADWerkzeugController* c = &controller;
    // The callback keeps the id and not `element`, so a later commit does not depend on that
    // reference still being alive.
    const UUID id = element.id;
    const cad::CADTextFeld<R>* f = &feld;
    const QString titel = inspektorText(feld.labelSchluessel);
    auto* zeile = new CommitTextField(
        titel, QString::fromStdString(feld.lies(element)),
        [c, id, f](const QString& t) {
            const std::string text = t.toStdString();
            // `text` is captured by reference, so the setter may only run before this call
            // returns.
            inspektor_text_zeile::aendere(*c, id,
                                          std::function<void(R&)>([f, &text](R& r) { f->setze(r, text); }));
        },
        fokusZiel, parent);
    zeile->setAccessibleName(titel);
    return zeile;
}

// The template's body is visible only in this file: another record type needs its own
// instantiation here and a matching `aendere`.
template CommitTextField* inspektorTextZeile(cad::CADWerkzeugController&, const cad::Raum&,
                                             const cad::CADTextFeld<cad::Raum>&, std::optional<CADFokusZiel>,
                                             QWidget*);

} // namespace kelvo::app
