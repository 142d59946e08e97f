#include "KelvoCADAppLib/canvas/CADKopfBereich.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/canvas/CADBefehlsPaletteBox.hpp"
#include "KelvoCADAppLib/canvas/CADDemoKachelRahmen.hpp"
#include "KelvoCADAppLib/canvas/CADKopfTasten.hpp"
#include "KelvoCADAppLib/canvas/CADPalettenAktion.hpp"
#include "KelvoCADAppLib/canvas/CADSchrittLeiste.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace kelvo::app {

CADKopfBereich::CADKopfBereich(ZeichenflaecheView& canvas, QWidget* slot)
    : QObject(&canvas)
    , canvas_(canvas)
    , leiste_(new CADSchrittLeiste(canvas, slot))
    , demo_(new CADDemoKachelRahmen(slot))
    , palette_(new CADBefehlsPaletteBox(canvas, slot))
    , tasten_(new CADKopfTasten(canvas)) {
    auto* stapel = static_cast<QBoxLayout*>(slot->layout());
    stapel->addWidget(leiste_);
    stapel->addWidget(demo_, 0, Qt::AlignHCenter);
    stapel->addWidget(palette_, 0, Qt::AlignHCenter);
    // Moves over the overlay's empty parts reach the canvas below it.
    slot->setMouseTracking(true);

    leiste_->schwebt = [this](bool an) { schweben(an); };
    leiste_->geaendert = [this] { gemeldet(); };
    palette_->geaendert = [this] { gemeldet(); };
    tasten_->geaendert = [this] { gemeldet(); };
    connect(canvas.bruecke(), &CADControllerBruecke::geaendert, this, &CADKopfBereich::planen);
    canvas.installEventFilter(this);
}

void CADKopfBereich::aktualisiere() {
    geplant_ = false;
    leiste_->aktualisiere();
    demo_->zeige(canvas_.zeichenZustand().demoWerkzeug);
    palette_->aktualisiere();
}

void CADKopfBereich::planen() {
    if (geplant_) return;
    geplant_ = true;
    QTimer::singleShot(0, this, [this] {
        if (geplant_) aktualisiere();
    });
}

void CADKopfBereich::paletteOeffnen() {
    ZeichenPalette::oeffnen(canvas_.zeichenZustand());
    aktualisiere();
    palette_->suchfeld()->setFocus(Qt::ShortcutFocusReason);
}

void CADKopfBereich::paletteSchliessen() {
    ZeichenPalette::schliessen(canvas_.zeichenZustand());
    aktualisiere();
}

void CADKopfBereich::schweben(bool an) {
    auto& z = canvas_.zeichenZustand();
    if (an) {
        z.demoWerkzeug = canvas_.controller().aktivesWerkzeug();
    } else {
        z.demoWerkzeug.reset();
    }
    demo_->zeige(z.demoWerkzeug);
}

void CADKopfBereich::gemeldet() {
    aktualisiere();
    canvas_.update();
}

bool CADKopfBereich::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt != &canvas_) return QObject::eventFilter(objekt, event);
    switch (event->type()) {
    case QEvent::Paint:
        // Every state change of the canvas redraws it; the bar follows one turn later.
        planen();
        break;
    case QEvent::Show:
        tasten_->installieren();
        CADPalettenAktion::fuer(canvas_.window());
        aktualisiere();
        break;
    case QEvent::Hide:
        tasten_->entfernen();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objekt, event);
}

} // namespace kelvo::app
