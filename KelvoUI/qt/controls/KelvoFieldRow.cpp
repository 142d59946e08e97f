#include "KelvoUI/qt/controls/KelvoFieldRow.hpp"

#include <QHBoxLayout>

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZeilenLayout.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"

namespace kelvo::ui {

KelvoFieldRow::KelvoFieldRow(const QString& label, std::optional<KelvoFieldSymbol> symbol,
                             std::optional<QString> help, QWidget* content, QWidget* parent)
    : QWidget(parent)
    , content_(content)
    , kompakt_(symbol.has_value()) {
    content->setAccessibleName(label);
    // The part that takes the focus is what assistive tools announce.
    if (QWidget* proxy = content->focusProxy(); proxy != nullptr && proxy->accessibleName().isEmpty())
        proxy->setAccessibleName(label);
    const QString tipp = help.value_or(label);
    if (symbol) {
        // The symbol only stands in for the caption, which the content's name already says.
        KelvoZugangsMarken::einrichten(this);
        KelvoZugangsMarken::setzeRolle(this, QAccessible::Client);
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->setSpacing(KelvoZeilenLayout::abstand);
        beschriftung_ = symbol->view(this);
        beschriftung_->setFixedWidth(14);
        KelvoZugangsMarken::verbergen(beschriftung_);
        kelvoTooltip(beschriftung_, tipp);
        zeile->addWidget(beschriftung_);
        zeile->addWidget(content, 1);
        setFixedHeight(KelvoZeilenLayout::zeilenHoehe);
        return;
    }
    auto* caption = new KelvoBeschriftung(label, this);
    kelvoTooltip(caption, tipp);
    beschriftung_ = caption;
    auto* layout = new KelvoZeilenLayout(KelvoZeilenLayout::Art::feld, caption, content, this);
    setLayout(layout);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool KelvoFieldRow::istGestapelt() const {
    if (kompakt_) return false;
    return !static_cast<const KelvoZeilenLayout*>(layout())->einzeilig(width());
}

} // namespace kelvo::ui
