/*
 * Builds the plan work area as a splitter with the sheet list on the left and the preview on the
 * right. Both views work on the one shared controller, and the list also draws on the thumbnail
 * cache, which therefore has to exist first.
 */
#include "KelvoCADAppLib/plan/PlanBereichView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/plan/PlanSeitenleiste.hpp"
#include "KelvoCADAppLib/plan/PlanThumbnailCache.hpp"
#include "KelvoCADAppLib/plan/PlanVorschauBereich.hpp"

namespace kelvo::app {

PlanBereichView::PlanBereichView(std::shared_ptr<cad::CADWerkzeugController> controller, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
    , controller_(std::move(controller)) {
    setObjectName(QStringLiteral("PlanBereichView"));
    setChildrenCollapsible(false);
    thumbnails_ = new PlanThumbnailCache(this);
    liste_ = new PlanSeitenleiste(*controller_, *thumbnails_, this);
    liste_->setMinimumWidth(listeMin);
    liste_->setMaximumWidth(listeMax);
    bereich_ = new PlanVorschauBereich(*controller_, this);
    addWidget(liste_);
    addWidget(bereich_);
    // Stretch factors and sizes go by index, so both widgets must be added before. Extra width
    // goes to the preview.
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({listeIdeal, 10000});
}

} // namespace kelvo::app
