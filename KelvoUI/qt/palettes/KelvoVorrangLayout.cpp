#include "KelvoUI/qt/palettes/KelvoVorrangLayout.hpp"

#include <algorithm>

#include <QSpacerItem>
#include <QWidget>

namespace kelvo::ui {

KelvoVorrangLayout::KelvoVorrangLayout(QWidget* parent)
    : QLayout(parent) {}

KelvoVorrangLayout::~KelvoVorrangLayout() {
    for (auto& e : eintraege_)
        delete e.item;
}

void KelvoVorrangLayout::addWidget(QWidget* widget, Vorrang vorrang) {
    addChildWidget(widget);
    eintraege_.push_back({new QWidgetItem(widget), vorrang});
    invalidate();
}

void KelvoVorrangLayout::addFlexibel() {
    eintraege_.push_back(
        {new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), Vorrang::flexibel});
    invalidate();
}

void KelvoVorrangLayout::addItem(QLayoutItem* item) {
    eintraege_.push_back({item, Vorrang::normal});
}

int KelvoVorrangLayout::count() const {
    return static_cast<int>(eintraege_.size());
}

QLayoutItem* KelvoVorrangLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return eintraege_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* KelvoVorrangLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = eintraege_[static_cast<std::size_t>(index)].item;
    eintraege_.erase(eintraege_.begin() + index);
    return item;
}

namespace {
bool sichtbar(QLayoutItem* item) {
    return !item->isEmpty() || item->spacerItem() != nullptr;
}
} // namespace

QSize KelvoVorrangLayout::sizeHint() const {
    int breite = 0;
    int hoehe = 0;
    int teile = 0;
    for (const auto& e : eintraege_) {
        if (!sichtbar(e.item)) continue;
        const QSize s = e.vorrang == Vorrang::flexibel ? QSize(0, 0) : e.item->sizeHint();
        breite += s.width();
        hoehe = std::max(hoehe, s.height());
        ++teile;
    }
    const QMargins m = contentsMargins();
    return {breite + std::max(0, teile - 1) * spacing() + m.left() + m.right(), hoehe + m.top() + m.bottom()};
}

QSize KelvoVorrangLayout::minimumSize() const {
    int breite = 0;
    int hoehe = 0;
    int teile = 0;
    for (const auto& e : eintraege_) {
        if (!sichtbar(e.item)) continue;
        int w = 0;
        if (e.vorrang == Vorrang::fest)
            w = e.item->sizeHint().width();
        else if (e.vorrang == Vorrang::normal)
            w = e.item->minimumSize().width();
        breite += w;
        hoehe = std::max(hoehe, e.item->minimumSize().height());
        ++teile;
    }
    const QMargins m = contentsMargins();
    return {breite + std::max(0, teile - 1) * spacing() + m.left() + m.right(), hoehe + m.top() + m.bottom()};
}

void KelvoVorrangLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect innen = rect.marginsRemoved(contentsMargins());
    std::vector<Eintrag*> teile;
    for (auto& e : eintraege_)
        if (sichtbar(e.item)) teile.push_back(&e);
    std::vector<int> breiten(teile.size(), 0);
    int summe = 0;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (teile[i]->vorrang != Vorrang::flexibel) breiten[i] = teile[i]->item->sizeHint().width();
        summe += breiten[i];
    }
    int fehlt = summe + std::max(0, static_cast<int>(teile.size()) - 1) * spacing() - innen.width();
    // Who gives way first, then the ordinary items in equal shares down to their minimum.
    for (std::size_t i = 0; i < teile.size() && fehlt > 0; ++i) {
        if (teile[i]->vorrang != Vorrang::zuerst) continue;
        const int weg = std::min(fehlt, breiten[i]);
        breiten[i] -= weg;
        fehlt -= weg;
    }
    while (fehlt > 0) {
        std::vector<std::size_t> nachgiebig;
        for (std::size_t i = 0; i < teile.size(); ++i)
            if (teile[i]->vorrang == Vorrang::normal && breiten[i] > teile[i]->item->minimumSize().width())
                nachgiebig.push_back(i);
        if (nachgiebig.empty()) break;
        const int anteil = std::max(1, fehlt / static_cast<int>(nachgiebig.size()));
        for (const std::size_t i : nachgiebig) {
            const int weg = std::min({anteil, fehlt, breiten[i] - teile[i]->item->minimumSize().width()});
            breiten[i] -= weg;
            fehlt -= weg;
            if (fehlt <= 0) break;
        }
    }
    if (fehlt < 0)
        for (std::size_t i = 0; i < teile.size(); ++i)
            if (teile[i]->vorrang == Vorrang::flexibel) {
                breiten[i] = -fehlt;
                break;
            }
    int x = innen.left();
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const int h = std::min(innen.height(), teile[i]->item->sizeHint().height());
        teile[i]->item->setGeometry(QRect(x, innen.top() + (innen.height() - h) / 2, breiten[i], h));
        x += breiten[i] + spacing();
    }
}

} // namespace kelvo::ui
