#include "KelvoCADAppLib/inspectors/InspektorFeldZeile.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

namespace kelvo::app {

InspektorFeldZeile::InspektorFeldZeile(const QString& titel, QWidget* inhalt, QWidget* parent)
    : QWidget(parent)
    , inhalt_(inhalt) {
    setFixedHeight(20);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(4);
    beschriftung_ = new ui::KelvoBeschriftung(titel, this);
    // At least the 64-point label column, wider where a caption needs it: captions cut to
    // "Position o…" in the longer languages left the user guessing which field is which.
    beschriftung_->setFixedWidth(
        std::max(static_cast<int>(ui::DesignTokens::Layout::fieldLabelWidth), beschriftung_->volleBreite()));
    ui::kelvoTooltip(beschriftung_, titel);
    zeile->addWidget(beschriftung_, 0, Qt::AlignVCenter);
    inhalt_->setParent(this);
    inhalt_->setAccessibleName(titel);
    zeile->addWidget(inhalt_, 1);
}

bool InspektorFeldZeile::event(QEvent* e) {
    // The rows of one column share the width of their longest caption, so the controls line up.
    if (e->type() == QEvent::Show && parentWidget()) {
        int breite = static_cast<int>(ui::DesignTokens::Layout::fieldLabelWidth);
        const auto geschwister =
            parentWidget()->findChildren<InspektorFeldZeile*>(Qt::FindDirectChildrenOnly);
        for (const auto* z : geschwister)
            breite = std::max(breite, z->beschriftung_->volleBreite());
        for (auto* z : geschwister)
            if (z->beschriftung_->minimumWidth() != breite) z->beschriftung_->setFixedWidth(breite);
    }
    return QWidget::event(e);
}

} // namespace kelvo::app
