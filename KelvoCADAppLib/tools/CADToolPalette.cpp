#include "KelvoCADAppLib/tools/CADToolPalette.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/CADToolPaletteInhalt.hpp"
#include "KelvoCADAppLib/tools/CADWerkzeugWahl.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/palettes/ToolPalette.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassenView.hpp"

#include <QEvent>
#include <QVBoxLayout>

namespace kelvo::app {

namespace {
std::optional<cad::CADZweck> zweckVon(const std::shared_ptr<cad::CADWerkzeugController>& c) {
    return c ? c->dokument().zweck : std::nullopt;
}
} // namespace

CADToolPalette::CADToolPalette(std::shared_ptr<cad::CADWerkzeugController> controller, QWidget* parent)
    : CADToolPalette(std::move(controller), nullptr, parent) {}

CADToolPalette::CADToolPalette(std::shared_ptr<cad::CADWerkzeugController> controller,
                               ui::ToolPaletteAnpassung* anpassung, QWidget* parent)
    : QWidget(parent) {
    // A container of the tiles, named for accessibility.
    ui::KelvoZugangsMarken::einrichten(this);
    ui::KelvoZugangsMarken::setzeRolle(this, QAccessible::Grouping);
    const auto zweck = zweckVon(controller);
    wahl_ = new CADWerkzeugWahl(std::move(controller), this);
    palette_ = new ui::ToolPalette(CADToolPaletteInhalt::items(zweck), wahl_->selection(), anpassung, this);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(palette_);
    setObjectName(QStringLiteral("werkzeugpalette"));
    setAccessibleName(werkzeugText("cad.toolbar.werkzeug"));
    connect(wahl_, &CADWerkzeugWahl::controllerGeaendert, this, &CADToolPalette::folgen);
}

void CADToolPalette::setController(std::shared_ptr<cad::CADWerkzeugController> controller) {
    wahl_->setController(std::move(controller));
}

const std::vector<ui::ToolPaletteItem>& CADToolPalette::items() const {
    return palette_->items();
}

ui::ToolSelection& CADToolPalette::selection() {
    return wahl_->selection();
}

void CADToolPalette::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    setAccessibleName(werkzeugText("cad.toolbar.werkzeug"));
    folgen();
}

void CADToolPalette::folgen() {
    auto neu = CADToolPaletteInhalt::items(zweckVon(wahl_->controller()));
    if (neu == palette_->items()) return;
    palette_->setItems(std::move(neu));
    emit itemsGeaendert();
}

} // namespace kelvo::app
