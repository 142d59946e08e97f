/*
 * Paints a colour square that behaves as a button. Marking and keyboard focus both feed the
 * outline chosen in paintEvent(), and setMarkiert() requests the repaint when the mark changes.
 */
#include "KelvoUI/qt/colour/KelvoFarbKachel.hpp"

#include <QPainter>

#include "KelvoUI/colour/KelvoSwatchMass.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

namespace kelvo::ui {

KelvoFarbKachel::KelvoFarbKachel(const DesignTokens::KelvoColor& farbe, const QString& name, QWidget* parent)
    : QAbstractButton(parent)
    , farbe_(farbe)
    , name_(name) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    kelvoTooltip(this, name);
}

void KelvoFarbKachel::setMarkiert(bool markiert) {
    // Setting the same state again costs no repaint.
    if (markiert_ == markiert) return;
    markiert_ = markiert;
    update();
}

QSize KelvoFarbKachel::sizeHint() const {
    const int seite = static_cast<int>(KelvoSwatchMass::kachel);
    return {seite, seite};
}

void KelvoFarbKachel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    const QRectF quadrat(0, 0, width(), height());
    // Drawn before the outline, which would otherwise be covered along the edge.
    maler.fillRect(quadrat, qColor(farbe_));
    // The line is centred on the edge, so half of it lies outside and is cut off.
    const bool akzent = markiert_ || hasFocus();
    maler.setPen(QPen(akzent ? plattformAkzent() : qColor(kelvoTheme(this).separator), akzent ? 2 : 0.5));
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(quadrat);
}

} // namespace kelvo::ui
