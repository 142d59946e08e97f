/*
 * Stacks the layer list, the pen row of the active layer and the delete hint in one content widget
 * and keeps them in step with the controller. The add and delete actions, the bridge's signal and
 * a language change all end in aktualisiere(), which returns early when nothing it shows has
 * changed. The frame fetches the content through inhalt(), which hands the search text to the list
 * on the way.
 */
#include "KelvoCADAppLib/docks/CADEbenenSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/docks/CADDockPanelInhalt.hpp"
#include "KelvoCADAppLib/docks/CADEbenenPanel.hpp"
#include "KelvoCADAppLib/docks/EbenenStiftZeile.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/PanelSection.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QEvent>
#include <QVBoxLayout>

namespace kelvo::app {

CADEbenenSektion::CADEbenenSektion(cad::CADWerkzeugController& controller, bool imDock, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    // The content and the list come before the frame, because inhalt() uses both as soon as the
    // frame asks.
    inhalt_ = new QWidget;
    stapel_ = new QVBoxLayout(inhalt_);
    stapel_->setContentsMargins(0, 0, 0, 0);
    stapel_->setSpacing(0);
    stapel_->setAlignment(Qt::AlignTop);
    panel_ = new CADEbenenPanel(controller_, inhalt_);
    stapel_->addWidget(panel_);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto hinzu = [this] { anlegen(); };
    auto weg = [this] { loescheAktive(); };
    auto fn = [this](const QString& text) { return inhalt(text); };
    if (imDock) {
        rahmen_ = new CADDockPanelInhalt(true, hinzu, {}, weg, fn, this);
    } else {
        rahmen_ = new ui::PanelSection(inspektorText("cad.panel.ebenen"), std::string("cad.panel.ebenen"),
                                       true, true, hinzu, {}, {}, weg, {}, std::nullopt, fn, nullptr, this);
    }
    aussen->addWidget(rahmen_);

    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADEbenenSektion::aktualisiere);
    // The signal reports later changes; the first state has to be read here.
    aktualisiere();
}

QWidget* CADEbenenSektion::inhalt(const QString& suchText) {
    panel_->setSuchfilter(suchText);
    return inhalt_;
}

void CADEbenenSektion::anlegen() {
    // A hint about an earlier refused delete no longer applies once a layer is added.
    hinweisSchluessel_.reset();
    const int nummer = int(controller_.dokument().ebenen.size()) + 1;
    controller_.ebeneAnlegen(inspektorText("cad.ebene.standardName", nummer).toStdString());
    // Shows the result without waiting for the bridge; its later signal then finds nothing new and
    // returns early.
    aktualisiere();
}

void CADEbenenSektion::loescheAktive() {
    const auto aktive = controller_.aktiveEbene();
    if (!aktive) return;
    // The controller can refuse. The layer then stays, and the key of the hint is kept for
    // aktualisiere() to show.
    if (controller_.ebeneLoeschen(aktive->id))
        hinweisSchluessel_.reset();
    else
        hinweisSchluessel_ = "cad.ebene.loeschenNicht";
    aktualisiere();
}

std::optional<QString> CADEbenenSektion::hinweis() const {
    if (!hinweisSchluessel_) return std::nullopt;
    return inspektorText(*hinweisSchluessel_);
}

void CADEbenenSektion::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // In a dock the frame is no PanelSection, the cast gives null and there is no heading to set
    // here.
    if (auto* sektion = qobject_cast<ui::PanelSection*>(rahmen_))
        sektion->kopf()->setTitel(inspektorText("cad.panel.ebenen"));
    // The pen row's texts are set when it is built: built again.
    if (stift_) {
        stift_->hide();
        stift_->deleteLater();
        stift_ = nullptr;
    }
    // A language change alters none of the values aktualisiere() compares, so without this it
    // would return early and leave the old texts.
    gebaut_ = false;
    aktualisiere();
}

void CADEbenenSektion::aktualisiere() {
    // Every pointer move publishes: nothing to do while the layers, the active one and the hint stay.
    const auto& ebenen = controller_.dokument().ebenen;
    const auto aktive = controller_.aktiveEbene();
    const std::optional<UUID> aktivId = aktive ? std::optional<UUID>(aktive->id) : std::nullopt;
    // Lists sharing their storage count as unchanged, which spares comparing layer by layer.
    if (gebaut_ && ebenen.teiltSpeicherMit(letzteEbenen_) && aktivId == letzteAktive_ &&
        hinweisSchluessel_ == letzterHinweis_)
        return;
    gebaut_ = true;
    letzteEbenen_ = ebenen;
    letzteAktive_ = aktivId;
    letzterHinweis_ = hinweisSchluessel_;
    panel_->aktualisiere();
    // A pen row belongs to one layer: another active layer gets a new row, the same one is updated
    // in place.
    if (stift_ && (!aktive || aktive->id != stift_->ebenenId())) {
        stift_->hide();
        stift_->deleteLater();
        stift_ = nullptr;
    }
    if (aktive) {
        if (!stift_) {
            stift_ = new EbenenStiftZeile(controller_, *aktive, inhalt_);
            // Position 1 is right below the list; a hint already showing moves down.
            stapel_->insertWidget(1, stift_);
        } else {
            stift_->aktualisiere(*aktive);
        }
    }
    const auto text = hinweis();
    if (text && !hinweisAnzeige_) {
        hinweisAnzeige_ = new ui::SidebarEmptyState(*text, inhalt_);
        stapel_->addWidget(hinweisAnzeige_);
    } else if (text) {
        hinweisAnzeige_->setText(*text);
    } else if (hinweisAnzeige_) {
        hinweisAnzeige_->hide();
        hinweisAnzeige_->deleteLater();
        hinweisAnzeige_ = nullptr;
    }
}

} // namespace kelvo::app
