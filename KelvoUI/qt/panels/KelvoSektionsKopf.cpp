/*
 * Lays out a section header from child widgets, a wrapping title and a chevron, and paints only
 * the hover fill and the focus ring itself. The expanded flag decides both the chevron's glyph and
 * the accessible value, and setAufgeklappt() keeps them in step. Enter, leave and hide events
 * maintain the hover flag that paintEvent() reads.
 */
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoSektionsKopf::KelvoSektionsKopf(const QString& titel, bool aufgeklappt, const Form& form,
                                     QWidget* parent)
    : QAbstractButton(parent)
    , aufgeklappt_(aufgeklappt)
    , zugangsRolle_(form.zugangsRolle) {
    einrichten();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy politik(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The title wraps, so a narrower column needs a taller row.
    politik.setHeightForWidth(true);
    setSizePolicy(politik);
    setText(titel);
    setAccessibleName(titel);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(form.innen);
    zeile->setSpacing(form.abstand);
    if (form.platzVorne > 0) {
        // A widget, not a spacing, so the row's spacing also follows it.
        auto* platz = new QWidget(this);
        // With platzVorne 16 and the default abstand of 6 the title starts 22 pixels after the
        // left inset. The height of 1 keeps the spacer from making the row taller.
        platz->setFixedSize(form.platzVorne, 1);
        platz->setAttribute(Qt::WA_TransparentForMouseEvents);
        zeile->addWidget(platz);
    }
    titel_ = new KelvoThemenText(titel, form.farbe, this);
    titel_->setFont(kelvoFont(form.schrift));
    // Presses on the title must reach the button beneath, or the text would be a dead area in the
    // row.
    titel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A long title wraps onto further lines rather than widen the column or lose its end.
    titel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titel_->setUmbrechen(true);
    titel_->setMinimumWidth(0);
    zeile->addWidget(titel_, 1);
    chevron_ = new KelvoThemenGlyph(aufgeklappt ? KelvoGlyph::caretDown : KelvoGlyph::caretRight,
                                    DesignTokens::Layout::GlyphSize::status,
                                    &DesignTokens::Theme::textSecondary, {}, this);
    KelvoZugangsMarken::verbergen(chevron_);
    zeile->addWidget(chevron_);
    // The taller child plus the insets: a title of 17 and a chevron of 12 with the default insets
    // of 3 and 3 give 23.
    setMinimumHeight(std::max(titel_->sizeHint().height(), chevron_->height()) + form.innen.top() +
                     form.innen.bottom());
}

void KelvoSektionsKopf::setAufgeklappt(bool aufgeklappt) {
    // Without this return, assistive tools would be told of a change that did not happen.
    if (aufgeklappt == aufgeklappt_) return;
    aufgeklappt_ = aufgeklappt;
    chevron_->setGlyph(aufgeklappt ? KelvoGlyph::caretDown : KelvoGlyph::caretRight);
    // The flag has to be set by now, since zugangsWert() derives the announced text from it.
    QAccessibleValueChangeEvent ereignis(this, zugangsWert());
    QAccessible::updateAccessibility(&ereignis);
}

void KelvoSektionsKopf::setTitel(const QString& titel) {
    setAccessibleName(titel);
    titel_->setText(titel);
}

QString KelvoSektionsKopf::zugangsWert() const {
    return QString::fromStdString(
        L10n::resolve(aufgeklappt_ ? "shell.section.expanded" : "shell.section.collapsed"));
}

void KelvoSektionsKopf::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill is painted before the focus ring, so the ring stays visible on a hovered header.
    if (isHovering_) {
        QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
        painter.fillPath(form, qColor(theme.surfaceOverlay));
    }
    if (hasFocus()) {
        painter.setPen(QPen(qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on its path, so the half-pixel inset keeps the whole line
        // inside the widget. For a width of 200 the path runs from 0.5 to 199.5 and the line
        // covers 0 to 200.
        painter.drawPath(stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6));
    }
}

void KelvoSektionsKopf::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void KelvoSektionsKopf::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// A header hidden under the pointer may get no leave event; without the reset it could reappear
// with the hover fill. No update() is needed, as showing it paints it anew.
void KelvoSektionsKopf::hideEvent(QHideEvent* event) {
    isHovering_ = false;
    QAbstractButton::hideEvent(event);
}

} // namespace kelvo::ui
