/*
 * Turns the controller's selection into a small context value and hands it to a tabbed palette,
 * whose tabs decide by that value whether they are offered. Each change notice queues
 * aktualisieren, which passes on a fresh context. The pages are made by factories and follow the
 * controller through subscriptions of their own, so only the context is pushed from here.
 */
#include "KelvoCADAppLib/docks/CADMasspaletteView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/CADMassHome.hpp"
#include "KelvoCADAppLib/docks/CADMassKSAktionen.hpp"
#include "KelvoCADAppLib/docks/CADMassWandRegister.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/palettes/KelvoTextBindung.hpp"

#include <QAccessible>
#include <QEvent>
#include <QMetaObject>
#include <QVBoxLayout>

#include <vector>

namespace kelvo::app {

// No selection and a selection of another kind, such as a room, both give keine; the home register
// still tells them apart, since it reads the selection itself.
CADMassKontext CADMasspaletteView::kontext(const cad::CADWerkzeugController& controller) {
    const auto a = controller.auswahl();
    if (!a) return CADMassKontext{CADMassKontext::Art::keine};
    // The palette measures walls and lines only.
    if (a->art == cad::CADAuswahl::Art::wand) return CADMassKontext{CADMassKontext::Art::wand};
    if (a->art == cad::CADAuswahl::Art::linie) return CADMassKontext{CADMassKontext::Art::linie};
    return CADMassKontext{CADMassKontext::Art::keine};
}

CADMasspaletteView::CADMasspaletteView(cad::CADWerkzeugController& controller, std::optional<int> maxWidth,
                                       QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , register_(ui::KelvoTextBindung::mitWert("home", this)) {
    // register_ is set up in the initialiser list because the palette below takes it; "home" is
    // the register chosen at the start.
    werkzeugTexteBereit();
    auto* c = &controller_;
    const auto immer = [](const CADMassKontext&) { return true; };
    std::vector<ui::MeasurementTab<CADMassKontext>> tabs;
    // The factory stores the page as it returns it, so home() is null until the palette has called
    // it; the same holds for wandRegister().
    tabs.emplace_back("home", "cad.masspalette.home", ui::KelvoGlyph::squaresFour, immer,
                      [this, c] { return home_ = new CADMassHome(*c); });
    tabs.emplace_back(
        "wand", "cad.masspalette.wand", ui::KelvoGlyph::rows,
        [](const CADMassKontext& k) { return k.art == CADMassKontext::Art::wand; },
        [this, c] { return wand_ = new CADMassWandRegister(*c); });
    tabs.emplace_back("ks", "cad.masspalette.ks", ui::KelvoGlyph::crosshair, immer,
                      [c] { return new CADMassKSAktionen(*c); });
    palette_ = new Palette(std::move(tabs), register_, kontext(controller_), ui::MeasurementUnit::millimeters,
                           maxWidth, this);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(palette_);
    setAccessibleName(werkzeugText("cad.masspalette.home"));
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        // Queued, so the palette is not rearranged in the middle of a controller change.
        QMetaObject::invokeMethod(this, &CADMasspaletteView::aktualisieren, Qt::QueuedConnection);
    });
}

void CADMasspaletteView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) setAccessibleName(werkzeugText("cad.masspalette.home"));
}

std::string CADMasspaletteView::gewaehltesRegister() const {
    return register_->wert();
}

void CADMasspaletteView::aktualisieren() {
    palette_->setContext(kontext(controller_));
}

} // namespace kelvo::app
