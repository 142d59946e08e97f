#include "KelvoCADAppLib/docks/CADRaumbuchKurzlistePanel.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string>
#include <utility>

namespace kelvo::app {

CADRaumbuchKurzlistePanel::CADRaumbuchKurzlistePanel(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(6, 0, 6, 0);
    spalte_->setSpacing(4);
    spalte_->setAlignment(Qt::AlignTop);
    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADRaumbuchKurzlistePanel::aktualisiere);
    aktualisiere();
}

void CADRaumbuchKurzlistePanel::aktualisiere() {
    // Every pointer move publishes: rows are made again only when what they show changed.
    const cad::CADDocument& d = controller_.dokument();
    std::vector<std::string> stand;
    stand.reserve(d.raeume.size() * 2);
    for (const auto& raum : d.raeume) {
        stand.push_back(raum.name);
        stand.push_back(raum.nummer);
    }
    if (gebaut_ && stand == stand_) return;
    gebaut_ = true;
    stand_ = std::move(stand);
    for (auto& z : zeilen_) {
        z.flaeche->hide();
        z.flaeche->deleteLater();
    }
    zeilen_.clear();
    if (leer_) {
        leer_->hide();
        leer_->deleteLater();
        leer_ = nullptr;
    }
    if (d.raeume.empty()) {
        leer_ = new ui::SidebarEmptyState(inspektorText("cad.raumbuch.keineRaeume"), this);
        spalte_->addWidget(leer_);
        return;
    }
    const QFont caption = ui::kelvoFont(ui::DesignTokens::Typography::caption);
    for (const auto& raum : d.raeume) {
        Zeile z;
        z.flaeche = new QWidget(this);
        auto* reihe = new QHBoxLayout(z.flaeche);
        reihe->setContentsMargins(0, 0, 0, 0);
        reihe->setSpacing(6);
        auto* name = new QLabel(QString::fromStdString(raum.name), z.flaeche);
        name->setTextFormat(Qt::PlainText);
        name->setFont(caption);
        name->setMinimumWidth(0);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        z.name = name;
        reihe->addWidget(name, 1);
        if (!raum.nummer.empty()) {
            z.nummer = new ui::KelvoThemenText(QString::fromStdString(raum.nummer),
                                               &ui::DesignTokens::Theme::textSecondary, z.flaeche);
            z.nummer->setFont(caption);
            reihe->addWidget(z.nummer, 0, Qt::AlignRight);
        }
        spalte_->addWidget(z.flaeche);
        zeilen_.push_back(z);
    }
}

} // namespace kelvo::app
