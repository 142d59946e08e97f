#include "KelvoCADAppLib/docks/CADMassWandRegister.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QMetaObject>

namespace kelvo::app {

CADMassWandRegister::CADMassWandRegister(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , zeile_(new QHBoxLayout(this)) {
    zeile_->setContentsMargins(0, 0, 0, 0);
    zeile_->setSpacing(9);
    aktualisieren();
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        QMetaObject::invokeMethod(this, &CADMassWandRegister::aktualisieren, Qt::QueuedConnection);
    });
}

void CADMassWandRegister::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // The fields' labels are set when they are built: built again.
    wand_.reset();
    aktualisieren();
}

void CADMassWandRegister::aktualisieren() {
    const auto auswahl = controller_.auswahl();
    const cad::Wand* w = auswahl && auswahl->art == cad::CADAuswahl::Art::wand
                             ? controller_.dokument().wand(auswahl->id)
                             : nullptr;
    if (w != nullptr && wand_ == w->id && hoehe_ != nullptr) {
        hoehe_->setText(festkomma(w->hoehe, 0));
        dicke_->setText(festkomma(w->dicke, 0));
        return;
    }
    delete hoehe_;
    delete dicke_;
    hoehe_ = nullptr;
    dicke_ = nullptr;
    wand_.reset();
    if (w == nullptr) return;
    auto* c = &controller_;
    const UUID id = w->id;
    wand_ = id;
    // The inspector's fields: a value is raised to 1 mm, and the wall's own rules still refuse a top
    // below its lower edge or a value outside the model, which would store a wall that cannot be drawn.
    // The palette's thickness is the wall's alone and leaves its type as it is.
    const auto felder = cad::wandZahlFelder();
    const auto* hoeheFeld = &cad::zahlFeldMit(felder, "hoehe");
    static const cad::CADZahlFeld<cad::Wand> nurDicke = [] {
        auto f = cad::zahlFeldMit(cad::wandZahlFelder(), "dicke");
        f.setze = [](cad::Wand& x, double v) { x.dicke = v; };
        return f;
    }();
    const auto* dickeFeld = &nurDicke;
    hoehe_ = new PaletteFeld(
        werkzeugText("cad.inspektor.hoeheMm"), festkomma(w->hoehe, 0),
        [c, id, hoeheFeld](double v) { c->setzeZahlFeld(id, *hoeheFeld, v); }, true);
    dicke_ = new PaletteFeld(
        werkzeugText("cad.inspektor.dickeMm"), festkomma(w->dicke, 0),
        [c, id, dickeFeld](double v) { c->setzeZahlFeld(id, *dickeFeld, v); }, true);
    zeile_->addWidget(hoehe_);
    zeile_->addWidget(dicke_);
}

} // namespace kelvo::app
