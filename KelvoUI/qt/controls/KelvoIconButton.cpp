#include "KelvoUI/qt/controls/KelvoIconButton.hpp"

#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoIconButton::KelvoIconButton(KelvoGlyph glyph, bool aktiv, std::string_view l10nKey,
                                 const std::optional<QString>& shortcut, bool gespiegelt,
                                 std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
    , aktiv_(aktiv)
    , gespiegelt_(gespiegelt)
    , tooltipText_(tooltipText(l10nKey, shortcut)) {
    setFixedSize(seite, seite);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(tooltipText_);
    kelvoTooltip(this, tooltipText_);
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QString KelvoIconButton::tooltipText(std::string_view l10nKey, const std::optional<QString>& shortcut) {
    QString text = QString::fromStdString(L10n::resolve(l10nKey));
    if (shortcut) text += QStringLiteral(" (") + *shortcut + QStringLiteral(")");
    return text;
}

void KelvoIconButton::setAktiv(bool aktiv) {
    if (aktiv_ == aktiv) return;
    aktiv_ = aktiv;
    update();
}

void KelvoIconButton::setGespiegelt(bool gespiegelt) {
    if (gespiegelt_ == gespiegelt) return;
    gespiegelt_ = gespiegelt;
    update();
}

void KelvoIconButton::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A step that would change nothing shows faded, as the standard controls do.
    if (!isEnabled()) painter.setOpacity(0.45);
    if (isHovering_ && isEnabled()) {
        QPainterPath form = stetigesRundRechteck(QRectF(0, 0, seite, seite), 6);
        painter.fillPath(form, qColor(theme.surfaceOverlay));
    }
    const double glyphSeite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::toolbar);
    // Mirrored about the cell's centre, so the glyph keeps its place.
    painter.translate(seite / 2.0, seite / 2.0);
    if (gespiegelt_) painter.scale(-1, 1);
    painter.translate(-glyphSeite / 2, -glyphSeite / 2);
    KelvoGlyphView::zeichne(painter, glyph_, aktiv_, glyphSeite,
                            qColor(aktiv_ ? theme.textPrimary : theme.textSecondary), theme);
    // Qt draws no focus ring for a painted button, as the system does for focusable controls elsewhere.
    if (hasFocus()) {
        painter.resetTransform();
        painter.setPen(QPen(qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stetigesRundRechteck(QRectF(0.5, 0.5, seite - 1, seite - 1), 6));
    }
}

void KelvoIconButton::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void KelvoIconButton::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void KelvoIconButton::hideEvent(QHideEvent* event) {
    // Starts afresh each time it is put on screen.
    isHovering_ = false;
    QAbstractButton::hideEvent(event);
}

} // namespace kelvo::ui
