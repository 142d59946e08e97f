#include "KelvoCADAppLib/docks/DockBlatt.hpp"

#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

DockBlatt::DockBlatt(cad::CADWerkzeugController& controller, const char* kopfSchluessel, QWidget* parent)
    : QDialog(parent)
    , controller_(controller) {
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(12, 12, 12, 12);
    spalte_->setSpacing(9);
    auto* kopf = new QLabel(werkzeugText(kopfSchluessel), this);
    kopf->setFont(ui::kelvoFont(ui::DesignTokens::Typography::headline));
    spalte_->addWidget(kopf);
}

void DockBlatt::knoepfeAnfuegen(const char* speichernSchluessel) {
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* abbrechen = new QPushButton(werkzeugText("common.cancel"), this);
    abbrechen->setAutoDefault(false);
    speichern_ = new QPushButton(werkzeugText(speichernSchluessel), this);
    speichern_->setDefault(true);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(speichern_);
    spalte_->addLayout(knoepfe);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(speichern_, &QPushButton::clicked, this, &DockBlatt::speichernGedrueckt);
    pruefen();
}

void DockBlatt::speichernGedrueckt() {
    pruefen();
    if (!speichern_->isEnabled()) return;
    sichern();
    accept();
}

} // namespace kelvo::app
