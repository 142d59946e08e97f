#include "KelvoUI/qt/palettes/KelvoActionPaletteButton.hpp"

#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/controls/SpaceOrReturnModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoActionPaletteButton::KelvoActionPaletteButton(KelvoActionItem item, QWidget* parent)
    : QAbstractButton(parent)
    , item_(std::move(item)) {
    KelvoZugangsMarken::einrichten(this);
    setObjectName(QString::fromStdString("actionPalette." + item_.id));
    setFixedSize(seite, seite);
    setAttribute(Qt::WA_Hover);
    // Kept enabled for Qt, so the tooltip still shows; the item's flag guards every way in.
    setFocusPolicy(item_.isEnabled ? Qt::StrongFocus : Qt::NoFocus);
    setAccessibleName(QString::fromStdString(item_.help));
    kelvoTooltip(this, item_.helpWithShortcut());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (item_.isEnabled && item_.action) item_.action();
    });
    onSpaceOrReturn(this, item_.isEnabled, [this] { click(); });
}

void KelvoActionPaletteButton::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(item_.isEnabled ? 1.0 : 0.4);
    const QRectF kachel(0, 0, seite, seite);
    if (isHovering_ && item_.isEnabled) {
        QPainterPath form = stetigesRundRechteck(kachel, 6);
        painter.fillPath(form, qColor(theme.surfaceOverlay));
    }
    const double glyphSeite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::toolbar);
    painter.save();
    painter.translate((seite - glyphSeite) / 2, (seite - glyphSeite) / 2);
    KelvoGlyphView::zeichne(painter, item_.glyph, false, glyphSeite,
                            qColor(item_.isEnabled ? theme.textPrimary : theme.textSecondary), theme);
    painter.restore();
    // A painted button gets no focus ring from the style, which other desktops draw by themselves.
    if (hasFocus()) {
        painter.setPen(QPen(qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stetigesRundRechteck(kachel.adjusted(0.5, 0.5, -0.5, -0.5), 6));
    }
}

void KelvoActionPaletteButton::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void KelvoActionPaletteButton::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void KelvoActionPaletteButton::hideEvent(QHideEvent* event) {
    isHovering_ = false;
    QAbstractButton::hideEvent(event);
}

} // namespace kelvo::ui
