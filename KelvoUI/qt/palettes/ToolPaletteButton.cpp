/*
 * Turns mouse, keyboard and flyout input into one callback that receives the id of the chosen
 * tool. A left press starts a single-shot timer; release, too much movement or hiding stops it,
 * and if it runs out the press is cancelled and a group's members open in a popup. A click or
 * Space/Return reports the current face, while a flyout row reports its own id. The tile does not
 * change its face or selection by itself: the owner passes the new values to setzen, which renews
 * the descriptions and repaints.
 */
#include "KelvoUI/qt/palettes/ToolPaletteButton.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/controls/SpaceOrReturnModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteFlyout.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

ToolPaletteButton::ToolPaletteButton(ToolPaletteItem item, ToolPaletteItem face, bool isSelected,
                                     std::function<void(const std::string&)> onSelect, QWidget* parent)
    : QAbstractButton(parent)
    , item_(std::move(item))
    , face_(std::move(face))
    , isSelected_(isSelected)
    , onSelect_(std::move(onSelect)) {
    KelvoZugangsMarken::einrichten(this);
    setFixedSize(seite, seite);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    druck_.setSingleShot(true);
    druck_.setInterval(langDruckMs);
    connect(&druck_, &KelvoZeitgeber::timeout, this, &ToolPaletteButton::langerDruck);
    // Mouse clicks and the key handler's click() both arrive here. face_ is read at the time of
    // the click, so a face set later through setzen is the one reported.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onSelect_) onSelect_(face_.id);
    });
    tasten_ = onSpaceOrReturn(this, true, [this] { click(); });
    beschreiben();
}

void ToolPaletteButton::setzen(ToolPaletteItem item, ToolPaletteItem face, bool isSelected) {
    // Unchanged values return early, so an owner can call this for every tile after any change
    // without causing repaints or new tooltips.
    if (item == item_ && face == face_ && isSelected == isSelected_) return;
    item_ = std::move(item);
    face_ = std::move(face);
    isSelected_ = isSelected;
    beschreiben();
    update();
}

void ToolPaletteButton::beschreiben() {
    // The object name follows the item and so stays the same when a group shows another member;
    // the accessible name and the tooltip follow the face.
    setObjectName(QString::fromStdString("werkzeugpalette.kachel." + item_.id));
    setAccessibleName(QString::fromStdString(face_.help));
    kelvoTooltip(this, face_.helpWithShortcut());
    // The active tile says so as its hint, read after its name; it carries no selected state.
    setAccessibleDescription(isSelected_ ? QString::fromStdString(L10n::string("toolpalette.aktiv"))
                                         : QString());
}

ToolPaletteFlyout* ToolPaletteButton::flyout() const {
    // The visibility test matters because a closed flyout is deleted only later by the event loop:
    // until then flyout_ is still set, although nothing is open.
    return flyout_ && flyout_->isVisible() ? flyout_.data() : nullptr;
}

void ToolPaletteButton::flyoutOeffnen() {
    if (!item_.istGruppe() || flyout()) return;
    // The rows report back here; the group's face memory changes as for a click on the tile.
    auto* fenster = new ToolPaletteFlyout(item_.subItems, face_.id, this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    connect(fenster, &ToolPaletteFlyout::gewaehlt, this, [this](const std::string& id) {
        // Closing comes first, so the popup is gone and the tile's keys are on again before the
        // owner reacts. The id stays valid meanwhile, since WA_DeleteOnClose defers the deletion
        // of the row that holds it.
        if (flyout_) flyout_->close();
        if (onSelect_) onSelect_(id);
    });
    connect(fenster, &ToolPaletteFlyout::geschlossen, this, [this] { tasten_->setAktiv(true); });
    flyout_ = fenster;
    // The tile's own key handling is off while the flyout is up; geschlossen turns it on again
    // however the popup was hidden.
    tasten_->setAktiv(false);
    fenster->zeigeNeben(*this);
}

void ToolPaletteButton::langerDruck() {
    // The press is used up: its release must not click.
    setDown(false);
    flyoutOeffnen();
}

void ToolPaletteButton::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    druckPunkt_ = event->position().toPoint();
    druck_.start();
}

void ToolPaletteButton::mouseMoveEvent(QMouseEvent* event) {
    if (druck_.isActive()) {
        const QPointF weg = event->position() - QPointF(druckPunkt_);
        // Compares squared lengths, which needs no root. A move by (6, 8) gives 100 and keeps the
        // timer running, (8, 7) gives 113 and stops it. Only the long press is given up; the base
        // class still decides about the click.
        if (QPointF::dotProduct(weg, weg) > double(langDruckSpiel) * langDruckSpiel) druck_.stop();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ToolPaletteButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) druck_.stop();
    QAbstractButton::mouseReleaseEvent(event);
}

void ToolPaletteButton::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF kachel(0, 0, seite, seite);
    // Selection wins over hovering: a selected tile keeps the accent fill under the pointer.
    if (isSelected_ || isHovering_) {
        QPainterPath form = stetigesRundRechteck(kachel, 6);
        painter.fillPath(form, qColor(isSelected_ ? theme.accent : theme.surfaceOverlay));
    }
    const double glyphSeite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::toolbar);
    // The translation centres the glyph and must be undone, since the corner mark and the focus
    // ring are drawn in tile coordinates.
    painter.save();
    painter.translate((seite - glyphSeite) / 2, (seite - glyphSeite) / 2);
    KelvoGlyphView::zeichne(painter, face_.glyph, isSelected_, glyphSeite,
                            isSelected_ ? QColor(Qt::white) : qColor(theme.textPrimary), theme);
    painter.restore();
    if (item_.istGruppe()) {
        // The lower-right half of a 6 px box, 2 px inside the tile's corner.
        QColor farbe = isSelected_ ? QColor(Qt::white) : qColor(theme.textSecondary);
        if (isSelected_) farbe.setAlphaF(0.9f);
        // With a side of 35, r is 33 and the triangle has its corners at (33, 27), (33, 33) and
        // (27, 33).
        const double r = seite - 2;
        QPainterPath marke;
        marke.moveTo(r, r - 6);
        marke.lineTo(r, r);
        marke.lineTo(r - 6, r);
        marke.closeSubpath();
        painter.fillPath(marke, farbe);
    }
    if (hasFocus()) {
        painter.setPen(QPen(isSelected_ ? QColor(Qt::white) : qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        // The inset of half a pixel puts the 1 px pen fully inside the tile; on the bare edge half
        // of it would be cut off.
        painter.drawPath(stetigesRundRechteck(kachel.adjusted(0.5, 0.5, -0.5, -0.5), 6));
    }
}

void ToolPaletteButton::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToolPaletteButton::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToolPaletteButton::hideEvent(QHideEvent* event) {
    isHovering_ = false;
    // A timer left running would open a flyout beside a tile that is no longer shown.
    druck_.stop();
    QAbstractButton::hideEvent(event);
}

} // namespace kelvo::ui
