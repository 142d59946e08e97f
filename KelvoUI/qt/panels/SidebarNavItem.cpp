#include "KelvoUI/qt/panels/SidebarNavItem.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

using DesignTokens::Layout::GlyphSize;

SidebarNavItem::SidebarNavItem(const QString& title, KelvoGlyph icon, std::optional<KelvoGlyph> badge,
                               bool isSelected, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , isSelected_(isSelected) {
    einrichten();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setText(title);
    setAccessibleName(title);
    setObjectName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(6, 5, 6, 5);
    zeile->setSpacing(10);
    icon_ = new KelvoThemenGlyph(icon, GlyphSize::toolbar, &DesignTokens::Theme::textPrimary, {20, 16}, this);
    KelvoZugangsMarken::verbergen(icon_);
    zeile->addWidget(icon_);
    titel_ = new KelvoThemenText(title, &DesignTokens::Theme::textPrimary, this);
    titel_->setFont(kelvoFont(DesignTokens::Typography::body));
    titel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // One line: a long title ends in an ellipsis rather than wrap or widen the column.
    titel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titel_->setMinimumWidth(0);
    titel_->setAuslassen(true);
    zeile->addWidget(titel_, 0);
    if (badge) {
        badge_ = new KelvoThemenGlyph(*badge, GlyphSize::status, &DesignTokens::Theme::accent, {}, this);
        KelvoZugangsMarken::verbergen(badge_);
        zeile->addWidget(badge_);
    }
    zeile->addStretch(1);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    faerbe();
}

void SidebarNavItem::setSelected(bool selected) {
    if (selected == isSelected_) return;
    isSelected_ = selected;
    faerbe();
    update();
}

void SidebarNavItem::faerbe() {
    const KelvoThemenFarbe vorne =
        isSelected_ ? &DesignTokens::Theme::accent : &DesignTokens::Theme::textPrimary;
    icon_->setFarbe(vorne);
    titel_->setFarbe(vorne);
}

void SidebarNavItem::zugangsZustand(QAccessible::State& zustand) const {
    zustand.selected = isSelected_;
}

void SidebarNavItem::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
    if (isSelected_) {
        DesignTokens::KelvoColor tint = theme.accent;
        tint.alpha *= 0.12;
        painter.fillPath(form, qColor(tint));
    } else if (isHovering_) {
        painter.fillPath(form, qColor(theme.surfaceOverlay));
    }
    if (hasFocus()) {
        painter.setPen(QPen(qColor(theme.accent), 1));
        painter.drawPath(stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6));
    }
}

void SidebarNavItem::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarNavItem::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarNavItem::hideEvent(QHideEvent* event) {
    isHovering_ = false;
    QAbstractButton::hideEvent(event);
}

} // namespace kelvo::ui
