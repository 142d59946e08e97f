#include "KelvoUI/qt/controls/KelvoFieldPair.hpp"

#include "KelvoUI/qt/controls/KelvoPairLayout.hpp"

namespace kelvo::ui {

KelvoFieldPair::KelvoFieldPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent)
    , first_(first)
    , second_(second) {
    auto* layout = new KelvoPairLayout(this);
    layout->addWidget(first);
    layout->addWidget(second);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace kelvo::ui
