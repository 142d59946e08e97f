/*
 * Builds a row from two KelvoBeschriftung widgets, the second holding the value, and lets
 * KelvoZeilenLayout choose between one line and two. setValue renews text, tooltip and geometry
 * together.
 */
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZeilenLayout.hpp"

namespace kelvo::ui {

KelvoValueRow::KelvoValueRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    beschriftung_ = new KelvoBeschriftung(label, this);
    wert_ = new KelvoBeschriftung(value, this, DesignTokens::Typography::fieldValue);
    wert_->setPrimaer(true);
    kelvoTooltip(wert_, value);
    setLayout(new KelvoZeilenLayout(KelvoZeilenLayout::Art::wert, beschriftung_, wert_, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KelvoValueRow::setValue(const QString& value) {
    wert_->setText(value);
    kelvoTooltip(wert_, value);
    // A value of another length shifts the width from which one line fits, so both this layout and
    // the parent's must work out their sizes again.
    layout()->invalidate();
    updateGeometry();
}

bool KelvoValueRow::istGestapelt() const {
    return !static_cast<const KelvoZeilenLayout*>(layout())->einzeilig(width());
}

} // namespace kelvo::ui
