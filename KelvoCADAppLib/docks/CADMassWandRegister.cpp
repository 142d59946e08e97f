#include "KelvoCADAppLib/docks/CADMassWandRegister.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QHBoxLayout>
#include <QMetaObject>

#include <algorithm>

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
    hoehe_ =
        new PaletteFeld(werkzeugText("cad.inspektor.hoeheMm"), festkomma(w->hoehe, 0), [c, id](double v) {
            c->aktualisiereWand(id, [v](cad::Wand& x) { x.hoehe = std::max(v, mindestens); });
        });
    dicke_ =
        new PaletteFeld(werkzeugText("cad.inspektor.dickeMm"), festkomma(w->dicke, 0), [c, id](double v) {
            c->aktualisiereWand(id, [v](cad::Wand& x) { x.dicke = std::max(v, mindestens); });
        });
    zeile_->addWidget(hoehe_);
    zeile_->addWidget(dicke_);
}

} // namespace kelvo::app
