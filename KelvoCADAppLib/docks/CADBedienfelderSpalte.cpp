#include "KelvoCADAppLib/docks/CADBedienfelderSpalte.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/panels/KelvoDockHost.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"

#include <QAction>
#include <QFrame>
#include <QPalette>
#include <QScrollArea>
#include <QSizePolicy>
#include <QVBoxLayout>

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
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    // Panels taller than the window scroll rather than squeeze: a squeezed panel loses its texts.
    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("cadBedienfelder.rollen"));
    rollen->setFrameShape(QFrame::NoFrame);
    rollen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rollen->setWidgetResizable(true);
    for (QWidget* w : {static_cast<QWidget*>(rollen), rollen->viewport()}) {
        QPalette durchsichtig = w->palette();
        durchsichtig.setColor(QPalette::Window, Qt::transparent);
        w->setPalette(durchsichtig);
        w->setAutoFillBackground(false);
    }
    // As wide as the column, whatever the panels' own minimum: only the height scrolls.
    host_->setSizePolicy(QSizePolicy::Ignored, host_->sizePolicy().verticalPolicy());
    rollen->setWidget(host_);
    spalte->addWidget(rollen);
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
