/*
 * Shows one clickable tile per pattern and keeps the tiles in step with the controller's document.
 * Each change reported by the bridge runs neuAufbauen, which does nothing, refreshes the existing
 * tiles or replaces them, depending on how far the list differs from liste_. Tiles hold an index
 * into liste_ rather than a pattern, so tile order and list order must stay the same. A click goes
 * through waehle to the target or the callback.
 */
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

#include <algorithm>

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

// Builds a new list on each call, so the result does not follow later document changes.
// neuAufbauen compares it with liste_ to find out what changed.
std::vector<CADMuster> CADMusterKatalogView::alleMuster() const {
    std::vector<CADMuster> alle = cad::listenzugriff::alle<CADMuster>(controller_.dokument().muster);
    const auto& eingebaut = cad::CADMusterKatalog::alle();
    alle.insert(alle.end(), eingebaut.begin(), eingebaut.end());
    return alle;
}

// The static_cast relies on neuAufbauen being the one place that fills this grid, and on it adding
// nothing but BildKachel objects.
std::vector<BildKachel*> CADMusterKatalogView::kacheln() const {
    std::vector<BildKachel*> out;
    for (QWidget* k : gitter_->kacheln())
        out.push_back(static_cast<BildKachel*>(k));
    return out;
}

void CADMusterKatalogView::neuAufbauen() {
    // aufgebaut_ matters for a first list that is empty: it would equal the empty liste_, and the
    // method would return before the hint and the scroll area got their visibility.
    std::vector<CADMuster> neu = alleMuster();
    // A tile is known by its pattern's id: while the ids stay as they are, the tiles stay too and draw
    // their pattern's new state at their next paint.
    const bool gleicheIds =
        aufgebaut_ && std::equal(neu.begin(), neu.end(), liste_.begin(), liste_.end(),
                                 [](const CADMuster& a, const CADMuster& b) { return a.id == b.id; });
    if (gleicheIds) {
        // The controller publishes on every cursor move, mostly with the list unchanged.
        if (neu == liste_) return;
        // Equal ids in equal order mean equal length, so each tile's index stays valid. The list
        // is replaced before update(), as the tiles draw from liste_[i].
        liste_ = std::move(neu);
        const auto kacheln = this->kacheln();
        for (std::size_t i = 0; i < kacheln.size(); ++i) {
            kacheln[i]->setzeName(QString::fromStdString(liste_[i].name));
            kacheln[i]->update();
        }
        return;
    }
    aufgebaut_ = true;
    liste_ = std::move(neu);
    std::vector<QWidget*> kacheln;
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        // The preview is drawn from the pattern as it is when the tile paints.
        auto* k = new BildKachel([this, i] { return bildAusPng(cad::CADMusterVorschau::png(liste_[i], 96)); },
                                 QString::fromStdString(liste_[i].name), 56, 72, false);
        connect(k, &QAbstractButton::clicked, this, [this, i] {
            // A copy: the callback may change the document and with it the list.
            const CADMuster m = liste_[i];
            waehle(m);
        });
        kacheln.push_back(k);
    }
    gitter_->setzeKacheln(std::move(kacheln));
    // Hint and scroll area take turns: exactly one of them is set visible, depending on whether
    // the list is empty.
    keine_->setVisible(liste_.empty());
    rollbereich_->setVisible(!liste_.empty());
}

void CADMusterKatalogView::waehle(const CADMuster& m) {
    // The callback is used just for a picker without a target; with a target it is not called,
    // even if one was given. The target receives the pattern's id, not the pattern itself.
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
