/*
 * Draws one flyout row by hand: glyph, name, optional shortcut and, for the active member, a check
 * mark. sizeHint adds up the same margins, gaps and parts that paintEvent lays out, so a change to
 * one has to be made in the other or names get cut short. Clicks from the mouse or from
 * Space/Return leave through the clicked signal of the base class.
 */
#include "KelvoUI/qt/palettes/ToolPaletteFlyoutRow.hpp"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/controls/SpaceOrReturnModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr int randH = 6;
constexpr int randV = 4;
constexpr int abstand = 6;
// The glyph is centred in a column of this width, so names start at 6 + 18 + 6 = 30 whatever the
// glyph size.
constexpr int glyphRahmen = 18;
constexpr double glyphSeite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::toolbar);
constexpr double hakenSeite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::status);

} // namespace

ToolPaletteFlyoutRow::ToolPaletteFlyoutRow(ToolPaletteItem sub, bool isActive, QWidget* parent)
    : QAbstractButton(parent)
    , sub_(std::move(sub))
    , isActive_(isActive) {
    KelvoZugangsMarken::einrichten(this);
    setObjectName(QString::fromStdString("werkzeugpalette.flyoutzeile." + sub_.id));
    setAccessibleName(QString::fromStdString(sub_.help));
    setText(QString::fromStdString(sub_.help));
    // Text and font are set here because the flyout asks for sizeHint right after construction and
    // measures with both.
    setFont(kelvoFont(DesignTokens::Typography::body));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    onSpaceOrReturn(this, true, [this] { click(); });
}

QSize ToolPaletteFlyoutRow::sizeHint() const {
    const QFontMetrics text(font());
    // The local variable text hides the member function, hence this->text(). A name 100 px wide
    // without shortcut or check mark needs 6 + 18 + 6 + 100 + 6 = 136 before the minimum width
    // applies.
    int breite = randH + glyphRahmen + abstand + text.horizontalAdvance(this->text());
    if (const auto kuerzel = sub_.kuerzelText())
        breite +=
            abstand + QFontMetrics(kelvoFont(DesignTokens::Typography::caption)).horizontalAdvance(*kuerzel);
    if (isActive_) breite += abstand + int(hakenSeite);
    breite += randH;
    // The row is as high as the taller of text and glyph, plus the vertical margin above and
    // below.
    const int hoehe = std::max(text.height(), int(glyphSeite)) + 2 * randV;
    return {std::max(breite, mindestBreite), hoehe};
}

void ToolPaletteFlyoutRow::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovering_) {
        QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
        painter.fillPath(form, qColor(theme.surfaceOverlay));
    }
    const double mitte = height() / 2.0;
    const QColor textFarbe = qColor(theme.textPrimary);
    painter.save();
    painter.translate(randH + (glyphRahmen - glyphSeite) / 2, mitte - glyphSeite / 2);
    KelvoGlyphView::zeichne(painter, sub_.glyph, false, glyphSeite, textFarbe, theme);
    painter.restore();

    // Trailing parts first, so the name gets what is left.
    double rechts = width() - randH;
    if (isActive_) {
        rechts -= hakenSeite;
        painter.save();
        painter.translate(rechts, mitte - hakenSeite / 2);
        KelvoGlyphView::zeichne(painter, KelvoGlyph::check, false, hakenSeite, textFarbe, theme);
        painter.restore();
        rechts -= abstand;
    }
    if (const auto kuerzel = sub_.kuerzelText()) {
        const QFont klein = kelvoFont(DesignTokens::Typography::caption);
        const int breite = QFontMetrics(klein).horizontalAdvance(*kuerzel);
        rechts -= breite;
        painter.setFont(klein);
        painter.setPen(qColor(theme.textSecondary));
        painter.drawText(QRectF(rechts, 0, breite, height()), Qt::AlignVCenter | Qt::AlignLeft, *kuerzel);
        rechts -= abstand;
    }
    const double links = randH + glyphRahmen + abstand;
    // The shortcut may have left its small font and secondary colour in the painter, so both are
    // set again for the name.
    painter.setFont(font());
    painter.setPen(textFarbe);
    // The width is kept at 0 or above, because trailing parts in a very narrow row can push rechts
    // left of links; a name that does not fit ends in an ellipsis.
    const QRectF name(links, 0, std::max(0.0, rechts - links), height());
    painter.drawText(name, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font()).elidedText(text(), Qt::ElideRight, int(name.width())));
    if (hasFocus()) {
        painter.setPen(QPen(qColor(theme.accent), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6));
    }
}

void ToolPaletteFlyoutRow::enterEvent(QEnterEvent* event) {
    isHovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToolPaletteFlyoutRow::leaveEvent(QEvent* event) {
    isHovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace kelvo::ui
