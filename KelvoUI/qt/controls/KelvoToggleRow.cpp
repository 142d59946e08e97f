/*
 * Joins a caption and a switch into one row, passes the switch's toggled signal on as its own and
 * leaves the choice between one line and two to KelvoZeilenLayout. The switch holds the only
 * on/off state, so isOn and setOn go straight to it.
 */
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"

#include <QSignalBlocker>

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZeilenLayout.hpp"

namespace kelvo::ui {

KelvoToggleRow::KelvoToggleRow(const QString& label, bool isOn, std::optional<QString> help, QWidget* parent)
    : QWidget(parent) {
    beschriftung_ = new KelvoBeschriftung(label, this);
    kelvoTooltip(beschriftung_, help.value_or(label));
    schalter_ = new KelvoSchalter(this);
    schalter_->setChecked(isOn);
    schalter_->setAccessibleName(label);
    connect(schalter_, &QAbstractButton::toggled, this, &KelvoToggleRow::toggled);
    setLayout(new KelvoZeilenLayout(KelvoZeilenLayout::Art::schalter, beschriftung_, schalter_, this));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool KelvoToggleRow::isOn() const {
    return schalter_->isChecked();
}

void KelvoToggleRow::setOn(bool on) {
    // Silences the switch for this scope, so the connection made in the constructor has nothing to
    // pass on; direct listeners of the switch miss the change too.
    const QSignalBlocker still(schalter_);
    schalter_->setChecked(on);
}

bool KelvoToggleRow::istGestapelt() const {
    // The cast holds only while the layout set in the constructor stays in place.
    return !static_cast<const KelvoZeilenLayout*>(layout())->einzeilig(width());
}

} // namespace kelvo::ui
