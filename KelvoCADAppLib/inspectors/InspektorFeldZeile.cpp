#include "KelvoCADAppLib/inspectors/InspektorFeldZeile.hpp"

#include "KelvoUI/core/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"

#include <QHBoxLayout>

namespace kelvo::app {

InspektorFeldZeile::InspektorFeldZeile(const QString& titel, QWidget* inhalt, QWidget* parent)
    : QWidget(parent)
    , inhalt_(inhalt) {
    setFixedHeight(20);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    beschriftung_ = new ui::KelvoBeschriftung(titel, this);
    beschriftung_->setFixedWidth(static_cast<int>(ui::DesignTokens::Layout::fieldLabelWidth));
    ui::kelvoTooltip(beschriftung_, titel);
    zeile->addWidget(beschriftung_, 0, Qt::AlignVCenter);
    inhalt_->setParent(this);
    inhalt_->setAccessibleName(titel);
    zeile->addWidget(inhalt_, 1);
}

} // namespace kelvo::app
