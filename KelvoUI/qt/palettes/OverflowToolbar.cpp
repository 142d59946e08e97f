#include "KelvoUI/qt/palettes/OverflowToolbar.hpp"

#include <algorithm>

#include <QMenu>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/palettes/KelvoGlyphKnopf.hpp"

namespace kelvo::ui {

namespace {
constexpr auto toolbarGroesse = DesignTokens::Layout::GlyphSize::toolbar;
} // namespace

OverflowToolbar::OverflowToolbar(std::vector<OverflowToolbarItem> items, QWidget* parent)
    : QWidget(parent)
    , items_(std::move(items)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    aufbauen(0);
}

std::array<int, 4> OverflowToolbar::overflowSteps(int n) {
    if (n < 2) return {0, 0, 0, std::max(n, 0)};
    if (n < 4) return {0, 1, 2, n};
    return {0, n / 4, n / 2, n};
}

OverflowToolbar::Aufteilung OverflowToolbar::split(const std::vector<OverflowToolbarItem>& items,
                                                   int hidden) {
    const auto m =
        static_cast<std::size_t>(std::clamp<long long>(hidden, 0, static_cast<long long>(items.size())));
    const auto grenze = items.begin() + static_cast<std::ptrdiff_t>(items.size() - m);
    return {std::vector<OverflowToolbarItem>(items.begin(), grenze),
            std::vector<OverflowToolbarItem>(grenze, items.end())};
}

void OverflowToolbar::setItems(std::vector<OverflowToolbarItem> items) {
    items_ = std::move(items);
    versteckt_ = -1;
    waehlen();
    updateGeometry();
}

void OverflowToolbar::setItemEnabled(const std::string& id, bool enabled) {
    for (auto& item : items_)
        if (item.id == id) item.isEnabled = enabled;
    const int k = versteckt_;
    versteckt_ = -1;
    aufbauen(k);
}

int OverflowToolbar::natuerlicheBreite(int hidden) const {
    const auto teile = split(items_, hidden);
    int teileAnzahl = static_cast<int>(teile.visible.size());
    int breite = teileAnzahl * knopfSeite;
    if (!teile.overflow.empty()) {
        breite += knopfSeite;
        ++teileAnzahl;
    }
    return breite + std::max(0, teileAnzahl - 1) * abstand;
}

std::vector<QAbstractButton*> OverflowToolbar::knoepfe() const {
    return knoepfe_;
}

QAbstractButton* OverflowToolbar::mehrKnopf() const {
    return mehr_;
}

QSize OverflowToolbar::sizeHint() const {
    return {natuerlicheBreite(0), knopfSeite};
}

QSize OverflowToolbar::minimumSizeHint() const {
    // The all-hidden candidate is shown even where it does not fit.
    return {0, knopfSeite};
}

void OverflowToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    waehlen();
}

void OverflowToolbar::waehlen() {
    const auto schritte = overflowSteps(static_cast<int>(items_.size()));
    int gewaehlt = schritte.back();
    for (const int k : schritte)
        if (natuerlicheBreite(k) <= width()) {
            gewaehlt = k;
            break;
        }
    aufbauen(gewaehlt);
}

void OverflowToolbar::aufbauen(int hidden) {
    if (hidden == versteckt_) return;
    versteckt_ = hidden;
    // Later: a button's own click may have led here.
    for (auto* k : knoepfe_) {
        k->hide();
        k->deleteLater();
    }
    knoepfe_.clear();
    if (mehr_) {
        mehr_->hide();
        mehr_->deleteLater();
    }
    mehr_ = nullptr;
    if (menue_) menue_->deleteLater();
    menue_ = nullptr;

    const auto teile = split(items_, hidden);
    int x = 0;
    for (const auto& item : teile.visible) {
        auto* knopf = new KelvoGlyphKnopf(item.glyph, toolbarGroesse, knopfSeite, this);
        knopf->setObjectName(QString::fromStdString("overflowToolbar." + item.id));
        knopf->setAccessibleName(item.title);
        knopf->setEnabled(item.isEnabled);
        kelvoTooltip(knopf, item.title);
        connect(knopf, &QAbstractButton::clicked, this, [action = item.action] {
            if (action) action();
        });
        knopf->move(x, 0);
        knopf->show();
        x += knopfSeite + abstand;
        knoepfe_.push_back(knopf);
    }
    if (teile.overflow.empty()) return;
    menue_ = new QMenu(this);
    for (const auto& item : teile.overflow) {
        QAction* eintrag = menue_->addAction(templateIcon(item.glyph, toolbarGroesse), item.title);
        eintrag->setEnabled(item.isEnabled);
        connect(eintrag, &QAction::triggered, this, [action = item.action] {
            if (action) action();
        });
    }
    auto* knopf = new KelvoGlyphKnopf(KelvoGlyph::dotsThree, toolbarGroesse, knopfSeite, this);
    const QString mehrText = QString::fromStdString(L10n::resolve("toolbar.more"));
    knopf->setObjectName(QStringLiteral("overflowToolbar.more"));
    knopf->setAccessibleName(mehrText);
    kelvoTooltip(knopf, mehrText);
    connect(knopf, &QAbstractButton::clicked, this, [this, knopf] {
        if (menue_) menue_->popup(knopf->mapToGlobal(QPoint(0, knopf->height())));
    });
    knopf->move(x, 0);
    knopf->show();
    mehr_ = knopf;
}

} // namespace kelvo::ui
