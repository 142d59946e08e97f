/*
 * Draws a toggle whose state lives with the caller. A press reaches nextCheckState(), then
 * umschalten(), which writes the inverse and lets auffrischen() copy the resulting state into the
 * button's checked flag. Painting and accessibility ask the read callback directly, and the face
 * is a stored drawing function that gets its colour from paintEvent().
 */
#include "KelvoUI/qt/text/KelvoSymbolSchalter.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr QSize groesse{26, 20};

QFont gesichtsSchrift(bool klein) {
    QFont f;
    f.setPixelSize(11);
    if (klein)
        f.setCapitalization(QFont::SmallCaps);
    else
        f.setWeight(QFont::Medium);
    return f;
}

} // namespace

KelvoSymbolSchalter::KelvoSymbolSchalter(const QString& label, std::function<bool()> an,
                                         std::function<void(bool)> setzen, Inhalt inhalt, QWidget* parent)
    : QAbstractButton(parent)
    , an_(std::move(an))
    , setzen_(std::move(setzen))
    , inhalt_(std::move(inhalt)) {
    einrichten();
    setFixedSize(groesse);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    kelvoTooltip(this, label);
    auffrischen();
}

void KelvoSymbolSchalter::umschalten() {
    setzen_(!an_());
    // The state is read back, not assumed: if the setter ignores the request, the button stays as
    // it was.
    auffrischen();
}

void KelvoSymbolSchalter::auffrischen() {
    const QSignalBlocker sperre(this);
    // The flag still holds the old state here, because nextCheckState() does not flip it. That
    // makes the comparison below find real changes only.
    const bool vorher = isChecked();
    setChecked(an_());
    if (isChecked() != vorher) auswahlGeaendert(this);
    // Needed even with an unchanged flag, as it is the bound state that is painted.
    update();
}

// Replaces the default, which would flip the checked flag without asking the bound state.
void KelvoSymbolSchalter::nextCheckState() {
    umschalten();
}

KelvoSymbolSchalter::Inhalt KelvoSymbolSchalter::textInhalt(const QString& text, bool klein) {
    return textInhalt(text, gesichtsSchrift(klein));
}

KelvoSymbolSchalter::Inhalt KelvoSymbolSchalter::textInhalt(const QString& text, const QFont& schrift) {
    // Text and font are captured by value, since the function is called long after this one has
    // returned.
    return [text, schrift](QPainter& p, const QRectF& r, const QColor& farbe, const DesignTokens::Theme&) {
        p.setFont(schrift);
        p.setPen(farbe);
        p.drawText(r, Qt::AlignCenter, text);
    };
}

KelvoSymbolSchalter::Inhalt KelvoSymbolSchalter::glyphInhalt(KelvoGlyph glyph) {
    return [glyph](QPainter& p, const QRectF& r, const QColor& farbe, const DesignTokens::Theme& theme) {
        const double seite = DesignTokens::Layout::punkte(DesignTokens::Layout::GlyphSize::status);
        p.save();
        // Centres the glyph: in 26 × 20 the centre is (13, 10), so a side of 11 starts at (7.5,
        // 4.5).
        p.translate(r.center() - QPointF(seite / 2, seite / 2));
        KelvoGlyphView::zeichne(p, glyph, false, seite, farbe, theme);
        p.restore();
    };
}

void KelvoSymbolSchalter::zugangsZustand(QAccessible::State& zustand) const {
    zustand.selectable = true;
    zustand.selected = an_();
}

QSize KelvoSymbolSchalter::sizeHint() const {
    return groesse;
}

void KelvoSymbolSchalter::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    const bool ein = an_();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a unit inwards, so the border of width 1 lies wholly inside the widget instead of being
    // cut at its edge.
    const QRectF flaeche = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath form = stetigesRundRechteck(flaeche, 4);
    QColor akzent = qColor(theme.accent);
    if (ein) {
        QColor fuellung = akzent;
        // Scales the accent's own opacity: 1 becomes 0.18, and 0.5 becomes 0.09.
        fuellung.setAlphaF(akzent.alphaF() * 0.18);
        p.fillPath(form, fuellung);
    } else {
        p.fillPath(form, qColor(theme.backgroundPrimary));
    }
    p.setPen(QPen(ein ? akzent : qColor(theme.separator), 1));
    p.drawPath(form);
    const QColor vorne = ein ? akzent : qColor(theme.textSecondary);
    // Without a drawing function only the frame appears; calling an empty std::function would
    // throw.
    if (inhalt_) inhalt_(p, QRectF(rect()), vorne, theme);
    if (hasFocus()) {
        p.setPen(QPen(akzent, 1, Qt::DotLine));
        p.drawPath(form);
    }
}

} // namespace kelvo::ui
