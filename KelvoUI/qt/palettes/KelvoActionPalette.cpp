#include "KelvoUI/qt/palettes/KelvoActionPalette.hpp"

#include <algorithm>

#include "KelvoUI/qt/palettes/KelvoActionPaletteButton.hpp"

namespace kelvo::ui {

namespace {

constexpr int seite = KelvoActionPaletteButton::seite;
constexpr int schritt = seite + KelvoActionPalette::abstand;

int zeilenFuer(std::size_t anzahl, int spalten) {
    return static_cast<int>((anzahl + static_cast<std::size_t>(spalten) - 1) /
                            static_cast<std::size_t>(spalten));
}

} // namespace

KelvoActionPalette::KelvoActionPalette(std::vector<KelvoActionItem> items, QWidget* parent)
    : QWidget(parent) {
    setObjectName("actionPalette");
    QSizePolicy politik(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    setItems(std::move(items));
}

void KelvoActionPalette::setItems(std::vector<KelvoActionItem> items) {
    for (auto* b : buttons_)
        b->deleteLater();
    buttons_.clear();
    items_ = std::move(items);
    for (const auto& item : items_) {
        auto* b = new KelvoActionPaletteButton(item, this);
        b->show();
        buttons_.push_back(b);
    }
    anordnen();
    updateGeometry();
}

int KelvoActionPalette::spalten(int breite) {
    return std::max(1, (breite + abstand) / schritt);
}

int KelvoActionPalette::zeilen() const {
    return zeilenFuer(items_.size(), spalten());
}

int KelvoActionPalette::heightForWidth(int breite) const {
    const int n = zeilenFuer(items_.size(), spalten(breite));
    return n == 0 ? 0 : n * schritt - abstand;
}

QSize KelvoActionPalette::sizeHint() const {
    // One row by default; the layout asks heightForWidth for the width it gives.
    const int n = static_cast<int>(items_.size());
    return {n == 0 ? 0 : n * schritt - abstand, n == 0 ? 0 : seite};
}

QSize KelvoActionPalette::minimumSizeHint() const {
    return items_.empty() ? QSize(0, 0) : QSize(seite, seite);
}

void KelvoActionPalette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

void KelvoActionPalette::anordnen() {
    const int n = spalten();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int spalte = static_cast<int>(i) % n;
        const int zeile = static_cast<int>(i) / n;
        buttons_[i]->move(spalte * schritt, zeile * schritt);
    }
}

} // namespace kelvo::ui
