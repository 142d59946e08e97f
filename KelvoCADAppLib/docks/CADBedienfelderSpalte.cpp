#include "KelvoCADAppLib/docks/CADBedienfelderSpalte.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"

#include <QAction>
#include <QEvent>

#include <algorithm>
#include <vector>

namespace kelvo::app {

CADBedienfelderSpalte::CADBedienfelderSpalte(cad::CADWerkzeugController& controller,
                                             CADDock::KatalogSymbol katalogSymbolId, CADAppState* ablage,
                                             QWidget* parent)
    : QWidget(parent)
    , host_(new ui::KelvoDockHost(ui::KelvoDockSeite::links,
                                  CADDock::panels(controller, std::move(katalogSymbolId), ablage),
                                  ui::KelvoPanelDetachState::shared(), nullptr, this)) {
    // The host is placed by hand, not by a layout, and the column asks for no size of its own: a layout
    // would either squeeze panels taller than the column (cutting their texts) or make the window as
    // tall as all panels together. Panels below the column's lower edge are cut off there.
    platzieren();
}

bool CADBedienfelderSpalte::event(QEvent* e) {
    // The host's own layout changed (a panel expanded, hidden or moved in).
    if (e->type() == QEvent::LayoutRequest) {
        platzieren();
        updateGeometry();
    }
    return QWidget::event(e);
}

void CADBedienfelderSpalte::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    platzieren();
}

void CADBedienfelderSpalte::platzieren() {
    // As wide as the column; as tall as the column or the panels, whichever is taller, from the top.
    const int breite = width();
    const int noetig =
        host_->hasHeightForWidth() ? host_->heightForWidth(breite) : host_->minimumSizeHint().height();
    host_->setGeometry(0, 0, breite, std::max(height(), noetig));
}

namespace CADBedienfelderCommands {

std::optional<UUID> nachbar(const cad::CADDocument& dokument, const UUID& aktiv, int richtung) {
    std::vector<const cad::Geschoss*> geordnet;
    for (const auto& g : dokument.geschosse)
        geordnet.push_back(&g);
    // Stable, so storeys at the same elevation keep their document order.
    std::stable_sort(geordnet.begin(), geordnet.end(), [](const cad::Geschoss* a, const cad::Geschoss* b) {
        return a->hoehenlage < b->hoehenlage;
    });
    const auto it = std::find_if(geordnet.begin(), geordnet.end(),
                                 [&](const cad::Geschoss* g) { return g->id == aktiv; });
    if (it == geordnet.end()) return std::nullopt;
    const auto pos = static_cast<long>(it - geordnet.begin()) + richtung;
    if (pos < 0 || pos >= static_cast<long>(geordnet.size())) return std::nullopt;
    return geordnet[static_cast<std::size_t>(pos)]->id;
}

void geschossRunter(cad::CADWerkzeugController& controller) {
    const auto aktiv = controller.aktivesGeschoss();
    if (!aktiv) return;
    if (const auto id = nachbar(controller.dokument(), aktiv->id, -1)) controller.geschossWaehlen(*id);
}

QAction* geschossRunterAktion(cad::CADWerkzeugController& controller, QObject* parent) {
    auto* a = new QAction(werkzeugText("cad.menue.geschossRunter"), parent);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Down));
    QObject::connect(a, &QAction::triggered, a, [&controller] { geschossRunter(controller); });
    return a;
}

} // namespace CADBedienfelderCommands

} // namespace kelvo::app
