/*
 * Lays out one list line and turns mouse clicks and the accessibility press into calls of the same
 * action. Selection and hover are kept as two flags that `hintergrund` turns into a colour at
 * paint time, so the handlers set a flag and ask for a repaint rather than draw. The caller owns
 * the selection: a click runs the action, and a new state comes back through setSelected.
 */
#include "KelvoUI/qt/controls/KelvoPaletteRow.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoPaletteRow::KelvoPaletteRow(std::optional<KelvoSymbol> symbol, const QString& title,
                                 const std::optional<QString>& subtitle, bool isSelected,
                                 std::function<void()> action, QWidget* leading, QWidget* trailing,
                                 QWidget* parent)
    : QWidget(parent)
    , title_(title)
    , subtitle_(subtitle)
    , isSelected_(isSelected)
    , action_(std::move(action)) {
    using Rolle = KelvoThemaText::Rolle;
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // Before anything asks Qt for the row's accessibility (setting a name does).
    KelvoZugangsMarken::einrichten(this);
    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(6, 0, 6, 0);
    reihe->setSpacing(4);
    if (leading != nullptr) reihe->addWidget(leading);
    if (symbol) {
        symbol_ = new KelvoThemaGlyph(symbol->glyph(), DesignTokens::Layout::GlyphSize::status,
                                      Rolle::textSecondary, QSize(16, hoehe), this);
        KelvoZugangsMarken::verbergen(symbol_);
        reihe->addWidget(symbol_);
    }
    titel_ = new KelvoThemaText(title, DesignTokens::Typography::body,
                                isSelected ? Rolle::accent : Rolle::textPrimary, this);
    // Presses over the text go to the row itself, whose handlers need both the press and the
    // release to recognise a click.
    titel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    reihe->addWidget(titel_, 0);
    // An empty subtitle counts as absent, here and in zugangsText, so the label doesn't end in a
    // bare comma.
    if (subtitle && !subtitle->isEmpty()) {
        untertitel_ =
            new KelvoThemaText(*subtitle, DesignTokens::Typography::caption, Rolle::textSecondary, this);
        untertitel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        reihe->addWidget(untertitel_, 0);
    }
    // Takes the spare width, which holds the texts at the left and pushes the trailing widget to
    // the right edge.
    reihe->addStretch(1);
    if (trailing != nullptr) reihe->addWidget(trailing);

    // The title carries the row's label; the row itself only holds its texts, its selected state and
    // its press action.
    titel_->setAccessibleName(zugangsText());
    KelvoZugangsMarken::markiereAusgewaehlt(this, isSelected_);
    // Set once here, as the action stays the same after construction; the selected mark is renewed
    // in setSelected.
    KelvoZugangsMarken::setzeDrueckbar(this, hatAktion());
}

QString KelvoPaletteRow::zugangsText() const {
    if (subtitle_ && !subtitle_->isEmpty()) return title_ + QStringLiteral(", ") + *subtitle_;
    return title_;
}

// Title colour, accessibility mark and fill all depend on the flag and have to change together. An
// unchanged state returns early and costs no repaint.
void KelvoPaletteRow::setSelected(bool isSelected) {
    if (isSelected_ == isSelected) return;
    isSelected_ = isSelected;
    titel_->setRolle(isSelected ? KelvoThemaText::Rolle::accent : KelvoThemaText::Rolle::textPrimary);
    KelvoZugangsMarken::markiereAusgewaehlt(this, isSelected_);
    update();
}

QColor KelvoPaletteRow::hintergrund() const {
    const auto theme = kelvoTheme(this);
    if (isSelected_) {
        QColor akzent = qColor(theme.accent);
        // Scales the theme's own alpha instead of replacing it: an accent at 0.5 ends up at 0.06.
        akzent.setAlphaF(akzent.alphaF() * 0.12f);
        return akzent;
    }
    if (isHovering_) return qColor(theme.surfaceOverlay);
    return Qt::transparent;
}

QSize KelvoPaletteRow::sizeHint() const {
    return {QWidget::sizeHint().width(), hoehe};
}

// Doesn't depend on `gedrueckt_`, as no mouse press precedes it. The check matters because calling
// an empty std::function throws.
void KelvoPaletteRow::drueckeZugaenglich() {
    if (action_) action_();
}

void KelvoPaletteRow::paintEvent(QPaintEvent*) {
    const QColor farbe = hintergrund();
    if (farbe.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
    painter.fillPath(form, farbe);
}

void KelvoPaletteRow::mousePressEvent(QMouseEvent* event) {
    // Another button clears the flag, so a right press while the left button is held cancels the
    // click.
    gedrueckt_ = event->button() == Qt::LeftButton;
    event->accept();
}

void KelvoPaletteRow::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release inside the row, as with buttons.
    const bool klick =
        gedrueckt_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the action runs, so one press gives at most one call even if the action opens
    // a nested event loop.
    gedrueckt_ = false;
    event->accept();
    if (klick && action_) action_();
}

void KelvoPaletteRow::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QWidget::enterEvent(event);
}

void KelvoPaletteRow::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QWidget::leaveEvent(event);
}

void KelvoPaletteRow::hideEvent(QHideEvent* event) {
    // A row hidden under the pointer would otherwise still carry its hover tint when shown again.
    // No repaint is requested, as nothing is visible.
    isHovering_ = false;
    QWidget::hideEvent(event);
}

} // namespace kelvo::ui
