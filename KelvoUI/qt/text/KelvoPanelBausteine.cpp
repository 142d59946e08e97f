/*
 * Lays the given widgets out from left to right in a row of fixed height; the list overload
 * forwards to the vector one.
 */
#include "KelvoUI/qt/text/KelvoPanelBausteine.hpp"

#include <QHBoxLayout>

#include "KelvoUI/qt/text/KelvoPanelMass.hpp"

namespace kelvo::ui::KelvoPanelBausteine {

QWidget* reihe(const std::vector<QWidget*>& teile) {
    // Has no parent yet, so the caller must place it; it becomes the parent of the added widgets.
    auto* w = new QWidget;
    w->setFixedHeight(KelvoPanelMass::zeilenHoehe);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    for (QWidget* t : teile) {
        if (t)
            l->addWidget(t, 0, Qt::AlignVCenter);
        else
            l->addStretch(1);
    }
    return w;
}

QWidget* reihe(std::initializer_list<QWidget*> teile) {
    return reihe(std::vector<QWidget*>(teile));
}

} // namespace kelvo::ui::KelvoPanelBausteine
