#include "KelvoCADAppLib/materials/CADMusterKatalogView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/patterns/CADMusterKatalog.hpp"
#include "KelvoCAD/plan/CADMusterVorschau.hpp"
#include "KelvoCADAppLib/materials/BildKachel.hpp"
#include "KelvoCADAppLib/materials/KachelGitter.hpp"
#include "KelvoCADAppLib/materials/MaterialTexte.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvo::app {

namespace DT = ui::DesignTokens;
using cad::CADMuster;

CADMusterKatalogView::CADMusterKatalogView(cad::CADWerkzeugController& controller, std::optional<Ziel> ziel,
                                           std::function<void(const CADMuster&)> onMusterGewaehlt,
                                           QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , ziel_(ziel)
    , onMusterGewaehlt_(std::move(onMusterGewaehlt)) {
    setObjectName(QStringLiteral("musterKatalog"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(10, 10, 10, 10);
    spalte->setSpacing(6);
    spalte->addWidget(new ui::KelvoThemaText(materialText("cad.muster.titel"), DT::Typography::headline,
                                             ui::KelvoThemaText::Rolle::textPrimary, this));
    keine_ = new ui::KelvoThemaText(materialText("cad.muster.keine"), DT::Typography::body,
                                    ui::KelvoThemaText::Rolle::textSecondary, this);
    spalte->addWidget(keine_);
    auto* rollbereich = new QScrollArea(this);
    rollbereich->setWidgetResizable(true);
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gitter_ = new KachelGitter(76, 10);
    rollbereich->setWidget(gitter_);
    rollbereich_ = rollbereich;
    spalte->addWidget(rollbereich, 1);

    auto* bruecke = new CADControllerBruecke(controller_, this);
    connect(bruecke, &CADControllerBruecke::geaendert, this, [this] { neuAufbauen(); });
    neuAufbauen();
}

std::vector<CADMuster> CADMusterKatalogView::alleMuster() const {
    std::vector<CADMuster> alle = cad::listenzugriff::alle<CADMuster>(controller_.dokument().muster);
    const auto& eingebaut = cad::CADMusterKatalog::alle();
    alle.insert(alle.end(), eingebaut.begin(), eingebaut.end());
    return alle;
}

std::vector<BildKachel*> CADMusterKatalogView::kacheln() const {
    std::vector<BildKachel*> out;
    for (QWidget* k : gitter_->kacheln())
        out.push_back(static_cast<BildKachel*>(k));
    return out;
}

void CADMusterKatalogView::neuAufbauen() {
    // The controller publishes on every cursor move; previews are drawn again only for a new list.
    std::vector<CADMuster> neu = alleMuster();
    if (aufgebaut_ && neu == liste_) return;
    aufgebaut_ = true;
    liste_ = std::move(neu);
    std::vector<QWidget*> kacheln;
    for (const auto& m : liste_) {
        auto* k = new BildKachel(bildAusPng(cad::CADMusterVorschau::png(m, 96)),
                                 QString::fromStdString(m.name), 56, 72, false);
        connect(k, &QAbstractButton::clicked, this, [this, m] { waehle(m); });
        kacheln.push_back(k);
    }
    gitter_->setzeKacheln(std::move(kacheln));
    keine_->setVisible(liste_.empty());
    rollbereich_->setVisible(!liste_.empty());
}

void CADMusterKatalogView::waehle(const CADMuster& m) {
    if (!ziel_) {
        if (onMusterGewaehlt_) onMusterGewaehlt_(m);
        return;
    }
    if (ziel_->art == Ziel::Art::raum)
        controller_.raumMusterSetzen(ziel_->id, m.id);
    else
        controller_.schnittMusterIdSetzen(ziel_->id, m.id);
}

} // namespace kelvo::app
